#include "menu/CashRegisterBinding.h"

#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace CommonRoutines {

namespace {
const QString kModule = QStringLiteral("CommonRoutines");
const QString kProc = QStringLiteral("UpdateDB");
} // namespace

void CalcCashRegPayments(long cashRegHistId, CashRegPayments& f)
{
    f = CashRegPayments();
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id,PayMethodId,Amount,Verified,PayMethod,isCreditCard FROM qryValidPayment"
                       " WHERE PaymentStatus<>'V' AND CashRegHistId=? ORDER BY id"),
        {cashRegHistId}, kModule, kProc);
    for (const auto& row : rs.Rows()) {
        const qv::Currency amount = row[2].toCurrency();
        const bool verified = row[3].toBool();
        if (bas_common::NVL(row[1], 0).toInt() == 0) {
            f.cashAmount += amount;
        } else if (row[5].toBool()) {
            f.cardAmount += amount;
            ++f.cardCount;
            if (verified) {
                f.verifiedCardAmount += amount;
                ++f.verifiedCardCount;
            }
        } else {
            f.slipAmount += amount;
            ++f.slipCount;
            if (verified) {
                f.verifiedSlipAmount += amount;
                ++f.verifiedSlipCount;
            }
        }
    }
}

bool UpdateCashRegHistory(long cashRegHistId)
{
    CashRegPayments f;
    CalcCashRegPayments(cashRegHistId, f);
    QString sql =
        QStringLiteral("UPDATE P_CashRegHistory SET CalCashPaymentReceived=?,CalSlipsPaymentReceived=?,CalSlipsCount=?,"
                       "CalCCPaymentReceived=?,CalCCCount=?,ActSlipsPaymentReceived=?,ActSlipsCount=?,ActCCPaymentReceived=?,"
                       "ActCCCount=?,&s1 WHERE id=?");
    return modDBRtn::SaveRecord(sql,
                                {f.cashAmount, f.slipAmount, f.slipCount, f.cardAmount, f.cardCount, f.verifiedSlipAmount,
                                 f.verifiedSlipCount, f.verifiedCardAmount, f.verifiedCardCount, cashRegHistId},
                                kModule, kProc)
        .ok();
}

} // namespace CommonRoutines
