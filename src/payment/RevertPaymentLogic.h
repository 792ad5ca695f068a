#pragma once
// The payment void: the paid checks of a date range, and the void of all current payments of
// one check with the reopening of the check.
#include "core/Currency.h"
#include "payment/PaymentWrites.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

namespace qv::payment {

struct PaidCheck {
    long id = 0;
    QString checkSerial;
    QString checkDate;
    Currency totalPrice;
    QString priceText;
    QString server;
};

// Closed checks with current payments created from the first day's midnight to the last day's
// 23:59:59; a missing date leaves out its bound. Ordered by check number, then opening time.
std::vector<PaidCheck> ListPaidChecks(std::optional<QDate> from, std::optional<QDate> to);

// The fixed confirmation question of the void.
QString RevertQuestion(const QString& checkSerial);

// Needs the right CHGPAYMENT (another login may grant it for this one void). In one
// transaction: every current payment of the check becomes void with the time and the voider,
// the check is open again without close time and tip, every session that held one of its
// payments is recomputed and every table of the check resynchronised. CheckChanged when the
// check is no longer closed. Reports success (text 3678) or failure to the user.
SettleResult VoidPayment(long checkId);

} // namespace qv::payment
