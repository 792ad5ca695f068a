/*
 * Reads the cash denominations into rows_ and changes single rows of P_CashUnit. The caller passes
 * a row it was shown back to Save or Delete, which compare its id and old amount with the table to
 * notice a change made elsewhere. Both check and write inside one RunInTransaction call; its
 * lambda returns false to give up and leaves the reason in captured variables, from which the
 * outcome is chosen afterwards. Neither touches rows_, so Refresh has to run again before the list
 * shows the result.
 */
#include "register/CashUnitLogic.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace qv::cashreg {

namespace {
const QString kModule = QStringLiteral("frmMntCashUnit");
} // namespace

void MntCashUnitLogic::Refresh()
{
    rows_.clear();
    const Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id,CashUnitAmt FROM P_CashUnit ORDER BY CashUnitAmt"),
                                                   {}, kModule, QStringLiteral("refreshGrid"));
    for (const auto& r : rs.Rows()) rows_.push_back({static_cast<long>(r[0].toInt()), r[1].toCurrency()});
}

long MntCashUnitLogic::ValidateAmount(Currency amount)
{
    if (amount > *Currency::parse(QStringLiteral("99999.99"))) return 3165;
    if (amount <= Currency()) return 3166;
    return 0;
}

SaveOutcome MntCashUnitLogic::Save(const CashUnitRow* shown, Currency amount, long& textNo, long& newId)
{
    textNo = ValidateAmount(amount);
    if (textNo != 0) return SaveOutcome::Refused;
    const QString proc = QStringLiteral("SaveDB");
    bool changed = false;
    // Checked again inside the transaction: another workstation may have added or changed a
    // denomination since the list was read.
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // For a new denomination self is 0, so the search leaves out no stored key, as keys of 0
        // or less are turned down below. For an edit the row's own id is left out, or saving 0.25
        // again as 0.25 would count as a duplicate.
        const long self = shown ? shown->id : 0;
        if (bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CashUnit WHERE CashUnitAmt=? AND id<>?"), {amount, self},
                                 kModule, QStringLiteral("ValidForm"))) {
            textNo = 3172;
            return false;
        }
        if (!shown) {
            // Counted in the table, since rows_ may be out of date: 11 stored rows let one more
            // in, 12 refuse it. An edit adds no row and skips this.
            const qv::Value n = bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_CashUnit"), {}, kModule, proc);
            if (n.toInt() >= kMaxUnits) {
                textNo = 3177;
                return false;
            }
            newId = modDBRtn::GetPk(QStringLiteral("P_CashUnit"));
            if (newId <= 0) return false;
            QString sql = QStringLiteral("INSERT INTO P_CashUnit (id,CashUnitAmt,&s1) VALUES (?,?,&s2)");
            return modDBRtn::SaveRecord(sql, {newId, amount}, kModule, proc).ok();
        }
        newId = shown->id;
        QString sql = QStringLiteral("UPDATE P_CashUnit SET CashUnitAmt=?,&s1 WHERE id=? AND CashUnitAmt=?");
        // The old amount is part of the condition: if 0.25 was shown and the row now holds 0.50,
        // no row matches and the outcome is Changed.
        const auto r = modDBRtn::SaveRecord(sql, {amount, shown->id, shown->amount}, kModule, proc);
        if (!r.ok()) return false;
        if (r.rows != 1) {
            changed = true;
            return false;
        }
        return true;
    });
    if (ok) return SaveOutcome::Saved;
    if (textNo != 0) return SaveOutcome::Refused;
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

SaveOutcome MntCashUnitLogic::Delete(const CashUnitRow& shown)
{
    const QString proc = QStringLiteral("DeleteItem");
    bool changed = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // The amount has to be compared before the delete, which goes by id alone.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_CashUnit WHERE id=? AND CashUnitAmt=?"),
                                  {shown.id, shown.amount}, kModule, proc)) {
            changed = true;
            return false;
        }
        return modDBRtn::DeleteRecord(QStringLiteral("P_CashUnit"), QStringLiteral("id=?"), {shown.id}) == 0;
    });
    if (ok) return SaveOutcome::Saved;
    return changed ? SaveOutcome::Changed : SaveOutcome::Failed;
}

} // namespace qv::cashreg
