/*
 * Checks, inserts, edits and deletes pay-outs in P_PayOut and keeps the PayOut figure of their
 * session in P_CashRegHistory equal to their sum. AddPayOut, Edit and Delete share one order
 * inside a transaction: the session must be open, then the row is written, then ResumPayOut runs;
 * a step that fails makes the lambda return false. Captured flags tell a closed session or a
 * changed row from a plain failure. Edit and Delete find the row through kSameRow, so they need a
 * PayOutRow with the values Refresh read, not values edited since.
 */
#include "register/PayOutLogic.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("PayOutLogic");
// The raw value counts ten-thousandths: 999999900 / 10000 = 99999.99.
const Currency kMaxAmount = Currency::fromRaw(999999900); // 99999.99

// Turns the entry's 0 for "none" into a database null. Refresh maps the null back to 0 with NVL,
// and kSameRow does the same with COALESCE, so the three have to agree.
qv::Value IdOrNull(long id) { return id > 0 ? qv::Value(id) : qv::Value(); }

// The row as stored now, for the check that nothing changed since it was shown.
const QString kSameRow = QStringLiteral("id=? AND CashRegHistId=? AND ROUND(PayOutAmount,4)=ROUND(?,4) "
                                        "AND COALESCE(PayOutTypeId,0)=? AND COALESCE(EmployeeIdPayTo,0)=? "
                                        "AND COALESCE(PayTo,'')=? AND COALESCE(PayDescription,'')=?");
// The values must stand in the order of the seven question marks in kSameRow. Missing ids are
// compared as 0 and missing texts as '', the way Refresh delivers them; payOutDate and payOutName
// take no part.
qv::Params SameRowParams(const PayOutRow& r)
{
    return {r.id, r.cashRegHistId, r.entry.amount, r.entry.payOutTypeId, r.entry.employeeId, r.entry.payTo, r.entry.description};
}

// A session takes pay-outs, and changes to them, only until it is signed out.
bool SessionOpen(long cashRegHistId, const QString& proc)
{
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CashRegHistory WHERE id=? AND CashOutDate IS NULL"),
                                {cashRegHistId}, kModule, proc);
}
} // namespace

// The order of the tests decides which text is reported when several things are wrong. A receiver
// is either an employee or a name: employeeId 0 with payTo "Baker" passes. The limit itself passes
// too, so 99999.99 is accepted and 100000.00 gives 3165.
long ValidatePayOut(const PayOutEntry& e, bool typeRequired)
{
    if (typeRequired && e.payOutTypeId <= 0) return 340;
    if (e.employeeId <= 0 && e.payTo.isEmpty()) return 3689;
    if (e.amount <= Currency()) return 3690;
    if (e.amount > kMaxAmount) return 3165;
    return 0;
}

bool ResumPayOut(long cashRegHistId)
{
    const auto r = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE P_CashRegHistory SET PayOut=COALESCE((SELECT ROUND(SUM(PayOutAmount),4) FROM P_PayOut WHERE "
                       "CashRegHistId=?),0),&s1 WHERE id=?"),
        {cashRegHistId, cashRegHistId}, kModule, QStringLiteral("ResumPayOut"));
    return r.ok() && r.rows == 1;
}

SaveOutcome AddPayOut(long cashRegHistId, const PayOutEntry& e, long& textNo)
{
    textNo = ValidatePayOut(e);
    if (textNo != 0) return SaveOutcome::Refused;
    const QString proc = QStringLiteral("SaveDB");
    bool closed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // Asked inside the transaction, because the session may have been signed out elsewhere
        // while the entry was being typed.
        if (!SessionOpen(cashRegHistId, proc)) {
            closed = true;
            return false;
        }
        const long id = modDBRtn::GetPk(QStringLiteral("P_PayOut"));
        // Without a key closed stays false and textNo stays 0, so the caller gets Failed and no
        // text.
        if (id <= 0) return false;
        modDBRtn::Columns c;
        c.add("id", id);
        c.add("CashRegHistId", cashRegHistId);
        c.add("PayOutTypeId", IdOrNull(e.payOutTypeId));
        c.add("PayOutAmount", e.amount);
        c.add("PayTo", e.payTo);
        c.add("EmployeeIdPayTo", IdOrNull(e.employeeId));
        c.add("PayDescription", e.description);
        if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_PayOut")), c.values, kModule, proc).ok()) return false;
        // Has to follow the insert, so that the sum takes in the new row.
        return ResumPayOut(cashRegHistId);
    });
    if (ok) return SaveOutcome::Saved;
    if (closed) {
        textNo = 3642;
        return SaveOutcome::Refused;
    }
    return SaveOutcome::Failed;
}

void MntPayOutLogic::Refresh()
{
    rows_.clear();
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, CashRegHistId, PayOutDate, PayOutName, PayOutAmount, "
                                                            "PayOutTypeId, EmployeeIdPayTo, PayTo, PayDescription FROM qryPayOut "
                                                            "ORDER BY id"),
                                             {}, kModule, QStringLiteral("refreshGrid"));
    for (const auto& row : rs.Rows()) {
        PayOutRow r;
        r.id = static_cast<long>(row[0].toInt());
        r.cashRegHistId = static_cast<long>(row[1].toInt());
        r.payOutDate = row[2].toString();
        r.payOutName = row[3].toString();
        r.entry.amount = row[4].toCurrency();
        // A null type or employee becomes 0, the value the entry uses for none and the one
        // kSameRow compares with.
        r.entry.payOutTypeId = static_cast<long>(bas_common::NVL(row[5], 0).toInt());
        r.entry.employeeId = static_cast<long>(bas_common::NVL(row[6], 0).toInt());
        r.entry.payTo = row[7].toString();
        r.entry.description = row[8].toString();
        rows_.push_back(r);
    }
}

// The pointer leads into rows_ and is good only until the next Refresh, which clears the vector;
// copy the row to keep it longer. Null when no row read has the id.
const PayOutRow* MntPayOutLogic::Find(long id) const
{
    for (const auto& r : rows_)
        if (r.id == id) return &r;
    return nullptr;
}

SaveOutcome MntPayOutLogic::Edit(const PayOutRow& shown, const PayOutEntry& edited, long& textNo)
{
    // A type retired since keeps its pay-out valid; the type is not asked again here.
    textNo = ValidatePayOut(edited, false);
    // Maintenance words two refusals differently from the entry of a pay-out: 3689 becomes 3384
    // and 3690 becomes 3166. Text 3165 passes through as it is.
    if (textNo == 3689) textNo = 3384;
    if (textNo == 3690) textNo = 3166;
    if (textNo != 0) return SaveOutcome::Refused;
    const QString proc = QStringLiteral("SaveDB");
    bool changed = false;
    bool closed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // A signed-out session's figures were counted and closed; its pay-outs stay as they were.
        if (!SessionOpen(shown.cashRegHistId, proc)) {
            closed = true;
            return false;
        }
        modDBRtn::Columns c;
        c.add("PayOutTypeId", IdOrNull(edited.payOutTypeId));
        c.add("PayOutAmount", edited.amount);
        c.add("PayTo", edited.payTo);
        c.add("EmployeeIdPayTo", IdOrNull(edited.employeeId));
        c.add("PayDescription", edited.description);
        // Parameters are matched by position: first the five new values for the SET list, then the
        // seven old ones for the condition. A column added above needs no change here, but one
        // added to kSameRow needs its value in SameRowParams.
        qv::Params p = c.values;
        for (const auto& v : SameRowParams(shown)) p.push_back(v);
        const auto r = modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_PayOut"), kSameRow), p, kModule, proc);
        if (!r.ok()) return false;
        // No row matched, so it was deleted or one of the compared values differs by now. The sum
        // is then left alone.
        if (r.rows != 1) {
            changed = true;
            return false;
        }
        return ResumPayOut(shown.cashRegHistId);
    });
    if (ok) return SaveOutcome::Saved;
    if (closed) {
        textNo = kSessionSignedOut;
        return SaveOutcome::Refused;
    }
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

SaveOutcome MntPayOutLogic::Delete(const PayOutRow& shown)
{
    const QString proc = QStringLiteral("DeleteItem");
    bool changed = false;
    bool closed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        if (!SessionOpen(shown.cashRegHistId, proc)) {
            closed = true;
            return false;
        }
        // The whole row is compared first, since the delete below names just the id and would also
        // remove a pay-out that was edited after it was shown.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_PayOut WHERE ") + kSameRow, SameRowParams(shown), kModule,
                                  proc)) {
            changed = true;
            return false;
        }
        if (modDBRtn::DeleteRecord(QStringLiteral("P_PayOut"), QStringLiteral("id=?"), {shown.id}) != 0) return false;
        return ResumPayOut(shown.cashRegHistId);
    });
    if (ok) return SaveOutcome::Saved;
    // There is no textNo parameter here; the caller shows kSessionSignedOut for Refused, which has
    // this one cause.
    if (closed) return SaveOutcome::Refused;
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

} // namespace qv::cashreg
