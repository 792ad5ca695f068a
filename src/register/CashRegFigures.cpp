/*
 * Fills a session's figures from two sources: its stored row, and the sums over its payments.
 * LoadSession sets all the figures; SetPayments then replaces only those that come from payments.
 * Callers that want current payment sums therefore call LoadSession first and SetPayments after
 * it.
 */
#include "register/CashRegFigures.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CashRegisterBinding.h"

namespace qv::cashreg {

void CashRegFigures::SetPayments(const CommonRoutines::CashRegPayments& p)
{
    CalCashPaymentReceived = p.cashAmount;
    CalCCPaymentReceived = p.cardAmount;
    CalCCCount = p.cardCount;
    CalSlipsPaymentReceived = p.slipAmount;
    CalSlipsCount = p.slipCount;
    // The verified sums become the actual figures, so an unverified card of 5.00 counts as
    // expected but not as actual and shows as a discrepancy of -5.00.
    ActCCPaymentReceived = p.verifiedCardAmount;
    ActCCCount = p.verifiedCardCount;
    ActSlipsPaymentReceived = p.verifiedSlipAmount;
    ActSlipsCount = p.verifiedSlipCount;
}

QString AmountText(Currency amount) { return qv::FormatAmount(amount); }

QString CountText(int count) { return u'(' + QString::number(count) + u')'; }

bool CashRegFigures::LoadSession(long cashRegHistId)
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_CashRegHistory WHERE id=?"), {cashRegHistId},
                                             QStringLiteral("CashRegFigures"), QStringLiteral("LoadSession"));
    // Without a row the figures keep the values they had; nothing is cleared here.
    if (rs.eof()) return false;
    // Example of what follows from these: float 100.00, cash payments 250.00 and pay-out 20.00
    // make 330.00 expected; a count of 325.00 gives a cash discrepancy of -5.00.
    CashInAmount = rs["CashInAmount"].toCurrency();
    PayOut = rs["PayOut"].toCurrency();
    CalCashPaymentReceived = rs["CalCashPaymentReceived"].toCurrency();
    CalCCPaymentReceived = rs["CalCCPaymentReceived"].toCurrency();
    CalSlipsPaymentReceived = rs["CalSlipsPaymentReceived"].toCurrency();
    CalSlipsCount = static_cast<int>(rs["CalSlipsCount"].toInt());
    CalCCCount = static_cast<int>(rs["CalCCCount"].toInt());
    CashOutAmount = rs["CashOutAmount"].toCurrency();
    ActCCPaymentReceived = rs["ActCCPaymentReceived"].toCurrency();
    ActSlipsPaymentReceived = rs["ActSlipsPaymentReceived"].toCurrency();
    ActSlipsCount = static_cast<int>(rs["ActSlipsCount"].toInt());
    ActCCCount = static_cast<int>(rs["ActCCCount"].toInt());
    return true;
}

} // namespace qv::cashreg
