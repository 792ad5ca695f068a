#include "customers/CheckCustLogic.h"

#include "core/LangText.h"
#include "core/RecordSource.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/CustomerDisplay.h"

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("frmGetCustInfo");

// Name, last name, phones, e-mail and title, the first six columns of both reads.
void FillContact(const Recordset& rs, CheckCustomer& c)
{
    c.name = rs[0].toString();
    c.lastName = rs[1].toString();
    c.phone1 = rs[2].toString();
    c.phone2 = rs[3].toString();
    c.email = rs[4].toString();
    c.title = rs[5].toString();
}
} // namespace

bool CheckCustLogic::ReadCheck(long checkId, CheckCustomer& c)
{
    const auto rs = bas_common::OpenRecordset(QStringLiteral("SELECT Cust_id, NonMember_Id FROM P_Check WHERE id = ?"), {checkId},
                                              kModule, QStringLiteral("ReadDB"));
    if (!rs.IsOpen() || rs.eof()) return false;
    const long member = static_cast<long>(rs[0].toInt());
    const long guest = static_cast<long>(rs[1].toInt());
    c.checkRead = true;
    c.readCheckMember = member;
    c.readCheckGuest = guest;
    if (member >= 1) return ReadMember(member, c);
    return guest >= 1 && ReadNonMember(guest, c);
}

bool CheckCustLogic::ReadMember(long custId, CheckCustomer& c)
{
    const auto rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, email, title, membership_no, remark"
                       " FROM P_Customer WHERE cust_id = ?"),
        {custId}, kModule, QStringLiteral("GetMemberCustDetails"));
    if (!rs.IsOpen() || rs.eof()) return false;
    c.isMember = true;
    c.memberId = custId;
    FillContact(rs, c);
    c.membershipNo = rs[6].toString();
    c.notes = rs[7].toString();
    c.readNotes = c.notes;
    return true;
}

bool CheckCustLogic::ReadNonMember(long id, CheckCustomer& c)
{
    const auto rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT cust_name, cust_lastname, contact_phone1, contact_phone2, email, title, notes, LastUpdated"
                       " FROM P_NonMbrCustomer WHERE id = ?"),
        {id}, kModule, QStringLiteral("GetNonmbrCustDetails"));
    if (!rs.IsOpen() || rs.eof()) return false;
    c.isMember = false;
    c.nonMemberId = id;
    FillContact(rs, c);
    c.notes = rs[6].toString();
    c.readGuestId = id;
    c.readGuestStamp = rs[7].toString();
    return true;
}

CheckCustLogic::SaveOutcome CheckCustLogic::Save(long checkId, CheckCustomer& c)
{
    if (c.name.isEmpty() && c.lastName.isEmpty()) {
        ui().ShowMsg(rules::GetCustNameLabel() + u' ' + bas_common::GetLangText(340), vbExclamation,
                     bas_common::GetLangText(2074), 0);
        return SaveOutcome::NoName;
    }
    if (c.isMember && c.memberId < 1) {
        ui().ShowMsg(bas_common::GetLangText(45007), vbExclamation, bas_common::GetLangText(2074), 0);
        return SaveOutcome::NoMember;
    }
    const QString proc = QStringLiteral("SaveDB");
    long guest = c.nonMemberId;
    // A member or a check deleted at another workstation since it was shown: nothing is written,
    // so no check is left naming a member that is gone, and no guest is written for no check.
    bool gone = false;
    const auto written = [&](const modDBRtn::SaveResult& r) {
        gone = r.ok() && r.rows == 0;
        return r.ok() && !gone;
    };
    // Another workstation may have given the check another customer since it was shown: this
    // screen's customer would silently replace that one.
    QString checkWhere = QStringLiteral("id = ?");
    Params checkKeys{checkId};
    if (c.checkRead) {
        checkWhere += QStringLiteral(" AND COALESCE(Cust_id, 0) = ? AND COALESCE(NonMember_Id, 0) = ?");
        checkKeys.push_back(c.readCheckMember);
        checkKeys.push_back(c.readCheckGuest);
    }
    const auto pointCheck = [&](const QString& set, const Value& key) {
        Params p{key};
        p.insert(p.end(), checkKeys.begin(), checkKeys.end());
        return written(modDBRtn::SaveRecord(
            QStringLiteral("UPDATE P_Check SET ") + set + QStringLiteral(",&s1 WHERE ") + checkWhere, p, kModule, proc));
    };
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (c.isMember) {
            // The remark may have been changed at another workstation since it was shown: notes
            // left alone here keep it, and notes typed here do not overwrite a changed one.
            if (c.notes == c.readNotes) {
                gone = !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Customer WHERE cust_id = ?"), {c.memberId}, kModule,
                                             proc);
                if (gone) return false;
            } else if (!written(modDBRtn::SaveRecord(
                           QStringLiteral("UPDATE P_Customer SET remark = ?,&s1 WHERE cust_id = ? AND COALESCE(remark, '') = ?"),
                           {c.notes.isEmpty() ? Value::null() : Value(c.notes), c.memberId, c.readNotes}, kModule, proc)))
                return false;
            return pointCheck(QStringLiteral("NonMember_Id = NULL, Cust_id = ?"), Value(c.memberId));
        }
        modDBRtn::Columns cols;
        auto text = [](const QString& s) { return s.isEmpty() ? Value::null() : Value(s); };
        cols.add("cust_name", text(c.name));
        cols.add("cust_lastname", text(c.lastName));
        cols.add("title", text(c.title.trimmed()));
        cols.add("contact_phone1", text(c.phone1));
        cols.add("contact_phone2", text(c.phone2));
        cols.add("email", text(c.email));
        cols.add("notes", text(c.notes));
        if (guest >= 1) {
            Params p = cols.values;
            p.push_back(guest);
            // The shared guest a walk-in's check points at keeps its name: the party typed here
            // becomes a guest of its own, else every walk-in would carry this party's name.
            QString where = QStringLiteral("id = ? AND isDefault = 0");
            // Every field is written back: a phone changed at another workstation since the guest
            // was shown here would be put back to the old one.
            const bool stamped = c.readGuestId == guest;
            if (stamped) {
                where += QStringLiteral(" AND COALESCE(LastUpdated, '') = ?");
                p.push_back(c.readGuestStamp);
            }
            const auto r = modDBRtn::SaveRecord(cols.updateSql(QStringLiteral("P_NonMbrCustomer"), where), p, kModule, proc);
            if (!r.ok()) return false;
            if (r.rows == 0 && stamped) {
                gone = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_NonMbrCustomer WHERE id = ? AND isDefault = 0"),
                                            {guest}, kModule, proc);
                if (gone) return false;
            }
            // A guest deleted meanwhile is written anew rather than pointed at a row that is gone.
            if (r.rows == 0) guest = 0;
        }
        if (guest < 1) {
            guest = modDBRtn::GetPk(QStringLiteral("P_NonMbrCustomer"));
            if (guest < 1) return false;
            cols.add("id", guest);
            if (!modDBRtn::SaveRecord(cols.insertSql(QStringLiteral("P_NonMbrCustomer")), cols.values, kModule, proc).ok())
                return false;
        }
        return pointCheck(QStringLiteral("Cust_id = NULL, NonMember_Id = ?"), Value(guest));
    });
    if (gone) {
        ui().ShowMsg(bas_common::GetLangText(RecordSource::kTextConflict), vbExclamation, QString(), 0);
        return SaveOutcome::Failed;
    }
    if (!ok) {
        ui().ShowMsg(bas_common::GetLangText(3649), vbExclamation, QString(), 0);
        return SaveOutcome::Failed;
    }
    if (!c.isMember) c.nonMemberId = guest;
    if (c.checkRead) {
        c.readCheckMember = c.isMember ? c.memberId : 0;
        c.readCheckGuest = c.isMember ? 0 : guest;
    }
    return SaveOutcome::Saved;
}

} // namespace qv::customers
