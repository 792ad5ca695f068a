/*
 * Reads, saves and deletes guests who are not members, and turns a guest into a member. Read fills
 * a record together with its change stamp; Save and MoveToMember put that stamp into their SQL, so
 * a row altered since then is not overwritten or moved. Each writing method does its work in one
 * transaction whose steps return false to give up. Delete and MoveToMember both pass through
 * Repoint, so bookings, waiting entries and checks let go of the guest before its row is deleted.
 */
#include "customers/NonMbrLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/RecordSource.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "customers/MemberRecord.h"
#include "rules/CustomerDisplay.h"

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("frmMntNonMbr");

// Blank fields are stored as Null, not as empty text. Nothing is trimmed here, so a text of spaces
// alone is stored as it is.
Value Text(const QString& s) { return s.isEmpty() ? Value::null() : Value(s); }

// The columns a guest and the member it becomes share, by the same names.
void AddContact(modDBRtn::Columns& c, const NonMbrRecord& rec)
{
    c.add("title", Text(rec.title));
    c.add("cust_name", Text(rec.custName));
    c.add("cust_lastname", Text(rec.lastName));
    c.add("contact_phone1", Text(rec.phone1));
    c.add("contact_phone2", Text(rec.phone2));
    // An id of 0 or less means no source chosen and is stored as Null.
    c.add("referral_source_id", rec.referralSourceId > 0 ? Value(rec.referralSourceId) : Value::null());
    c.add("ReferralDesc", Text(rec.referralDesc));
    c.add("email", Text(rec.email));
}

// ExecuteSQL reports success as 0; turning that into true lets Repoint chain its statements with
// &&.
bool Exec(const QString& sql, const Params& p, const QString& proc) { return bas_common::ExecuteSQL(sql, p, kModule, proc) == 0; }
} // namespace

bool NonMbrLogic::Read(long id, NonMbrRecord& rec)
{
    auto rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, cust_name, cust_lastname, title, contact_phone1, contact_phone2, referral_source_id,"
                       " ReferralDesc, email, notes, isDefault, LastUpdated FROM P_NonMbrCustomer WHERE id = ?"),
        {id}, kModule, QStringLiteral("ReadDB"));
    // The record is left untouched when no row is found, so wasRead keeps the value it had.
    if (!rs.IsOpen() || rs.eof()) return false;
    rec.id = id;
    rec.custName = rs["cust_name"].toString();
    rec.lastName = rs["cust_lastname"].toString();
    rec.title = rs["title"].toString();
    rec.phone1 = rs["contact_phone1"].toString();
    rec.phone2 = rs["contact_phone2"].toString();
    rec.referralSourceId = static_cast<long>(rs["referral_source_id"].toInt());
    rec.referralDesc = rs["ReferralDesc"].toString();
    rec.email = rs["email"].toString();
    rec.notes = rs["notes"].toString();
    rec.isDefault = rs["isDefault"].toBool();
    // Kept as text because the later test compares it with COALESCE(LastUpdated, ''), under which
    // a row never stamped counts as an empty text.
    rec.lastUpdated = rs["LastUpdated"].toString();
    rec.wasRead = true;
    return true;
}

// Mode 0 inserts a new guest; any other mode updates the row of rec.id. The name is tested before
// the right to edit, so a nameless record gives NoName even to a user without that right.
NonMbrLogic::SaveOutcome NonMbrLogic::Save(int actionMode, bool allowEdit, NonMbrRecord& rec)
{
    if (rec.custName.trimmed().isEmpty() && rec.lastName.trimmed().isEmpty()) {
        ui().ShowMsg(rules::GetCustNameLabel() + u' ' + bas_common::GetLangText(340), vbExclamation,
                     bas_common::GetLangText(2074), 0);
        return SaveOutcome::NoName;
    }
    if (!allowEdit) {
        ui().ShowMsg(bas_common::GetLangText(4566), vbExclamation, QString(), 0);
        return SaveOutcome::NoRight;
    }
    modDBRtn::Columns c;
    AddContact(c, rec);
    c.add("notes", Text(rec.notes));
    bool gone = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [&] {
        if (actionMode == 0) {
            const long id = modDBRtn::GetPk(QStringLiteral("P_NonMbrCustomer"));
            if (id <= 0) return false;
            // Only an insert writes the key; the update below uses it in its WHERE clause instead.
            c.add("id", id);
            if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_NonMbrCustomer")), c.values, kModule,
                                      QStringLiteral("SaveDB"))
                     .ok())
                return false;
            rec.id = id;
            return true;
        }
        // The values must follow the order of the placeholders: first those of the SET list, then
        // the id, then the stamp if it is tested.
        Params p = c.values;
        p.push_back(rec.id);
        QString where = QStringLiteral("id = ?");
        // A record that did not come from Read has no stamp to compare, so the id alone selects
        // the row.
        if (rec.wasRead) {
            where += QStringLiteral(" AND COALESCE(LastUpdated, '') = ?");
            p.push_back(rec.lastUpdated);
        }
        const auto r =
            modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_NonMbrCustomer"), where), p, kModule, QStringLiteral("SaveDB"));
        // A statement that ran but matched no row means the guest was changed or deleted
        // meanwhile. A statement that failed leaves this false and ends as Failed.
        gone = r.ok() && r.rows != 1;
        return r.ok() && !gone;
    });
    // Tested before ok, since a conflict also makes ok false and would otherwise be told as a
    // plain failure.
    if (gone) {
        ui().ShowMsg(bas_common::GetLangText(RecordSource::kTextConflict), vbExclamation, QString(), 0);
        return SaveOutcome::Changed;
    }
    if (!ok) {
        ui().ShowMsg(bas_common::GetLangText(3649), vbExclamation, QString(), 0);
        return SaveOutcome::Failed;
    }
    return SaveOutcome::Saved;
}

namespace {
// Points every row that names the guest at `custId` (a member), or at nobody when custId is 0.
bool Repoint(long nonMemberId, long custId, const QString& proc)
{
    const Value member = custId > 0 ? Value(custId) : Value::null();
    // A booking or waiting entry of a member is of customer type 0; one that lost its guest
    // stays of type 1 with no guest, as a walk-in booking without a name.
    if (custId > 0) {
        // The first statement to fail ends the chain, and the false result makes the caller's
        // transaction give up, so the tables are moved together or not at all. P_Check gets no
        // customer type here, only the two links.
        return Exec(QStringLiteral("UPDATE P_Reservation SET reserveCustomerType = 0, nonmember_id = NULL, cust_id = ? WHERE "
                                   "nonmember_id = ?"),
                    {member, nonMemberId}, proc) &&
               Exec(QStringLiteral("UPDATE P_ResWaiting SET reserveCustomerType = 0, nonmember_id = NULL, cust_id = ? WHERE "
                                   "nonmember_id = ?"),
                    {member, nonMemberId}, proc) &&
               Exec(QStringLiteral("UPDATE P_WaitingList SET ReserveCustomerType = 0, nonmember_id = NULL, Cust_id = ? WHERE "
                                   "nonmember_id = ?"),
                    {member, nonMemberId}, proc) &&
               Exec(QStringLiteral("UPDATE P_Check SET NonMember_Id = NULL, Cust_id = ? WHERE NonMember_Id = ?"),
                    {member, nonMemberId}, proc);
    }
    return Exec(QStringLiteral("UPDATE P_Reservation SET nonmember_id = NULL WHERE nonmember_id = ?"), {nonMemberId}, proc) &&
           Exec(QStringLiteral("UPDATE P_ResWaiting SET nonmember_id = NULL WHERE nonmember_id = ?"), {nonMemberId}, proc) &&
           Exec(QStringLiteral("UPDATE P_WaitingList SET nonmember_id = NULL WHERE nonmember_id = ?"), {nonMemberId}, proc) &&
           Exec(QStringLiteral("UPDATE P_Check SET NonMember_Id = NULL WHERE NonMember_Id = ?"), {nonMemberId}, proc);
}
} // namespace

bool NonMbrLogic::Delete(long id)
{
    // The default guest is refused before a transaction is opened. The caller gets the same false
    // as for a failed delete, and no message is shown here.
    if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_NonMbrCustomer WHERE id = ? AND isDefault <> 0"), {id}, kModule,
                             QStringLiteral("Delete")))
        return false;
    return bas_common::RunInTransaction(kModule, QStringLiteral("Delete"), [&] {
        return Repoint(id, 0, QStringLiteral("Delete")) &&
               modDBRtn::DeleteRecord(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id = ?"), {id}) == 0;
    });
}

NonMbrLogic::MoveOutcome NonMbrLogic::MoveToMember(const NonMbrRecord& rec, bool withNumber, long& newCustId)
{
    const QString proc = QStringLiteral("MoveToMember");
    long key = 0;
    bool gone = false;
    bool numberTaken = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // The default guest cannot become a member: the outcome is Failed, with neither message
        // below.
        if (rec.isDefault) return false;
        // Moved or deleted at another workstation since it was shown: a member made from the
        // screen now would be a second member of the same guest, or bring back a deleted one.
        // Changed there: the member would be made of the old details and the guest that holds
        // the new ones deleted.
        QString sql = QStringLiteral("SELECT 1 FROM P_NonMbrCustomer WHERE id = ? AND isDefault = 0");
        Params p{rec.id};
        if (rec.wasRead) {
            sql += QStringLiteral(" AND COALESCE(LastUpdated, '') = ?");
            p.push_back(rec.lastUpdated);
        }
        gone = !bas_common::RecFound(sql, p, kModule, proc);
        if (gone) return false;
        // Taken before the number because MembershipNoTaken needs a key to leave out. No stored
        // member has this key yet, so any holder of the number counts as a clash.
        key = modDBRtn::GetPk(QStringLiteral("P_Customer"), QStringLiteral("cust_id"));
        if (key <= 0) return false;
        modDBRtn::Columns c;
        if (withNumber) {
            // This advances the stored counter: standing at 42, with the fixed-length format
            // "999999", it gives "000042" and stores 43. It must stay inside this transaction, so
            // a later step that fails takes the stored advance back too.
            const QString number = TakeMembershipNo();
            if (number.isEmpty()) return false;
            // A member may hold the counter's number, typed in by hand: two members of one
            // number could neither of them be saved again on the member screen.
            numberTaken = MembershipNoTaken(number, key);
            if (numberTaken) return false;
            c.add("membership_no", number);
        }
        c.add("cust_id", key);
        AddContact(c, rec);
        // Added apart from the shared columns because the text is called notes on a guest and
        // remark on a member.
        c.add("remark", Text(rec.notes));
        // The order matters: the member is inserted first, the guest's rows are then pointed at
        // its key, and the guest goes last, when those rows no longer name it.
        return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Customer")), c.values, kModule, proc).ok() &&
               Repoint(rec.id, key, proc) &&
               modDBRtn::DeleteRecord(QStringLiteral("P_NonMbrCustomer"), QStringLiteral("id = ?"), {rec.id}) == 0;
    });
    // At most one of the two messages appears, as a vanished guest ends the work before a number
    // is drawn. Both wait until the transaction is over, and both cases return Failed.
    if (gone) ui().ShowMsg(bas_common::GetLangText(RecordSource::kTextConflict), vbExclamation, QString(), 0);
    if (numberTaken) ui().ShowMsg(bas_common::GetLangText(2005), vbExclamation, bas_common::GetLangText(305), 0);
    if (!ok) return MoveOutcome::Failed;
    // Set only on success; after a failure the caller's variable keeps its old value.
    newCustId = key;
    return MoveOutcome::Moved;
}

} // namespace qv::customers
