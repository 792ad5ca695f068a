#pragma once
// What a booking cost (frmReservationInfo): its checks one at a time, each with its header, the
// booking's dine-in details, the check's lines and total, and its valid payments with the tips.
// Everything shown belongs to the check on show; a check of another type shows no dine-in part.
#include "core/Currency.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace qv::reservations {

struct InfoCheck {
    long checkId = 0;
    QString checkSerial, checkStatus, checkType;
    QDateTime requestCheckTime;
    QString cashierName, serverName, custName, membershipNo;
    long customerType = -1;
    QString category, serviceDesc, serviceItem, reservedTables;
    QString covers;
    QDateTime bookDate;
    QDate calendarDate;
    std::optional<QTime> time;
    QDateTime arrival;
    long duration = 0;
};

struct InfoLine {
    long id = 0;
    double quantity = 0;
    QString name;
    Currency amount;
    QString itemType;
    int level = 0;
};

struct InfoPayment {
    QString method;
    Currency amount;
    QString status;
    QString registerName;
};

// The labels of one check as shown.
struct InfoView {
    QString checkNo, custName, custType, mealPeriod, cashierName, checkStatus, reserveType;
    bool dineIn = false;
    QString tables, covers, reserveDate, reserveTime, arrivalTime, server, estimate, actual;
    std::vector<InfoLine> lines;
    std::vector<InfoPayment> payments;
    Currency total, paid, tips;
    QString registerName;
};

class ReservationInfoLogic {
public:
    explicit ReservationInfoLogic(std::function<QDateTime()> now);
    long BookingId = 0;
    long CheckId = 0;

    // Reads the checks and stands on the first; false when the query failed.
    bool Load();
    int Count() const { return static_cast<int>(checks_.size()); }
    int Position() const { return position_ + 1; }
    // The next check; after the last the checks are read again from the first.
    void Next();
    // "Next Check", a line break and "2/3".
    QString NextCaption() const;
    // The check on show; empty view when there is none.
    InfoView View() const;

    // Pieces of the view, for the tests.
    static QString MealPeriodText(const InfoCheck& c);
    QString ArrivalText(const InfoCheck& c) const;
    static QString ActualDuration(const InfoCheck& c);
    static std::vector<InfoLine> Lines(long checkId);
    static std::vector<InfoPayment> Payments(long checkId);

private:
    std::function<QDateTime()> now_;
    std::vector<InfoCheck> checks_;
    int position_ = 0;
};

} // namespace qv::reservations
