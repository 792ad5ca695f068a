/*
 * Adds up a check's three stored totals in SQL and rounds the sum; due is set to zero first, so it
 * holds zero whenever false is returned.
 */
#include "rules/AmountDue.h"

#include "core/bas_common.h"
#include "rules/Money.h"

namespace qv::rules {

bool ReadAmountDue(long checkId, Currency& due)
{
    due = Currency();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT ItemSubTotal+DiscountTotal+ExtraTotal FROM P_Check WHERE id=?"), {checkId},
        QStringLiteral("modCheckTotal"), QStringLiteral("ReadAmountDue"));
    if (!rs.IsOpen() || rs.eof()) return false;
    due = RoundAmount(rs[0].toCurrency());
    return true;
}

} // namespace qv::rules
