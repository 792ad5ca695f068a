/*
 * Holds the checks of one booking, or a single check, and builds the display texts of the one on
 * show. Load fills the list with one query and Next moves through it. View then queries the lines,
 * totals and payments of the current check on every call, so those are read fresh while the header
 * fields date from the last Load. BookingId or CheckId has to be set before Load.
 */
#include "reservations/ReservationInfoLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/TableColors.h"
#include "rules/Totals.h"

namespace qv::reservations {

namespace {
const QString kModule = QStringLiteral("frmReservationInfo");
constexpr long kTextNextCheck = 26002;
constexpr long kTextCash = 26004;
constexpr long kTextNotAvailable = 26005;
constexpr long kTextMin = 26003;
constexpr long kTextNoShow = 26006;

} // namespace

// ArrivalText calls the clock without testing it, so it must not be empty: an empty std::function
// throws when called.
ReservationInfoLogic::ReservationInfoLogic(std::function<QDateTime()> now) : now_(std::move(now)) {}

// A BookingId of 1 or more decides which checks are read; CheckId counts only below that. The old
// list is dropped before the query, so after a failure Count() is 0 and View gives an empty view.
bool ReservationInfoLogic::Load()
{
    checks_.clear();
    position_ = 0;
    const bool byCheck = BookingId < 1;
    const QString sql = QStringLiteral("SELECT CheckId, CheckSerial, CheckStatus, CheckType, RequestCheckTime, CashierName, "
                                       "ServerName, Cust_Name, membership_no, ReserveCustomerType, category_name, Service_desc, "
                                       "service_item, ReservedTables, ReservedCovers, Book_date, calendar_date, schedule_time, "
                                       "Arrival_time, BookingDuration FROM qryReservationInfo WHERE ") +
                        (byCheck ? QStringLiteral("CheckId=?") : QStringLiteral("booking_id=?")) +
                        QStringLiteral(" ORDER BY CheckId");
    Recordset rs = bas_common::OpenRecordset(sql, {byCheck ? CheckId : BookingId}, kModule, QStringLiteral("AssignFields"));
    // The columns are read by position, so the select list and these indexes have to change
    // together.
    for (; !rs.eof(); rs.MoveNext()) {
        InfoCheck c;
        c.checkId = static_cast<long>(rs[0].toInt());
        c.checkSerial = rs[1].toString();
        c.checkStatus = rs[2].toString();
        c.checkType = rs[3].toString();
        c.requestCheckTime = rs[4].toDateTime();
        c.cashierName = rs[5].toString();
        c.serverName = rs[6].toString();
        c.custName = rs[7].toString();
        c.membershipNo = rs[8].toString();
        // Null must stay apart from 0 and 1, which View turns into a customer type text; -1 leaves
        // that text empty.
        c.customerType = rs[9].isNull() ? -1 : static_cast<long>(rs[9].toInt());
        c.category = rs[10].toString();
        c.serviceDesc = rs[11].toString();
        c.serviceItem = rs[12].toString();
        c.reservedTables = rs[13].toString();
        c.covers = rs[14].toString();
        c.bookDate = rs[15].toDateTime();
        c.calendarDate = rs[16].toDateTime().date();
        // The time arrives as text and only its time part is kept. If it does not parse, c.time
        // stays unset: ArrivalText then reckons from midnight and View shows the date alone.
        if (const auto t = vb::ParseDate(rs[17].toString()); t) c.time = t->time();
        c.arrival = rs[18].toDateTime();
        c.duration = static_cast<long>(rs[19].toInt());
        checks_.push_back(std::move(c));
    }
    // A query that ran but found no check also returns true; Count() tells the two apart.
    return rs.IsOpen();
}

// With three checks position_ goes 0, 1, 2, and the next call runs Load, which puts it back to 0
// and picks up checks added meanwhile. An empty list goes straight to Load.
void ReservationInfoLogic::Next()
{
    if (position_ + 1 < Count()) {
        ++position_;
        return;
    }
    Load();
}

QString ReservationInfoLogic::NextCaption() const
{
    return bas_common::GetLangText(kTextNextCheck) + QStringLiteral("\n") + QString::number(Position()) + u'/' +
           QString::number(Count());
}

QString ReservationInfoLogic::MealPeriodText(const InfoCheck& c)
{
    return c.category + u'-' + c.serviceDesc + u'(' + c.serviceItem + u')';
}

// A recorded arrival wins over the clock. Without one, at 18:30 a booking for 19:00 today gives an
// empty text and one for 18:00 the no-show text; a booking due exactly now already counts as
// missed.
QString ReservationInfoLogic::ArrivalText(const InfoCheck& c) const
{
    if (c.arrival.isValid()) return ShowDateTime(c.arrival);
    // A booking still to come has not been missed: one later today neither, as long as its
    // time has not come.
    if (c.calendarDate.isValid() && QDateTime(c.calendarDate, c.time.value_or(QTime(0, 0))) > now_()) return QString();
    return bas_common::GetLangText(kTextNoShow);
}

QString ReservationInfoLogic::ActualDuration(const InfoCheck& c)
{
    if (!c.requestCheckTime.isValid() || !c.arrival.isValid()) return bas_common::GetLangText(kTextNotAvailable);
    // Whole minutes of the clock, as a date difference in minutes counts them.
    const auto minuteOf = [](const QDateTime& t) { return t.toSecsSinceEpoch() / 60; };
    // Each time is cut to its minute before subtracting: arrival at 18:00:50 and the check
    // requested at 19:30:10 give 90, although only 89 full minutes passed.
    return QString::number(minuteOf(c.requestCheckTime) - minuteOf(c.arrival)) + u' ' + bas_common::GetLangText(kTextMin);
}

std::vector<InfoLine> ReservationInfoLogic::Lines(long checkId)
{
    std::vector<InfoLine> out;
    // Each item with its own sub-lines, its discounts after them; extras, check discounts and
    // surcharges last.
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT CASE WHEN ItemType IN ('X','Z','S') THEN 99999999 ELSE COALESCE(ParentId, id) END AS grp, "
                       "CASE WHEN ItemType='D' THEN 1 ELSE 0 END AS seq, id, Quantity, ItemName, Price, Adjustment, ItemType, "
                       "itemLevel FROM qryCheckDtls WHERE CheckId=? ORDER BY 1, 2, id"),
        {checkId}, kModule, QStringLiteral("ShowCheckContents"));
    for (; !rs.eof(); rs.MoveNext()) {
        InfoLine l;
        l.id = static_cast<long>(rs[2].toInt());
        l.quantity = rs[3].toDouble();
        l.name = rs[4].toString();
        const Currency price = rs[5].toCurrency(), adjustment = rs[6].toCurrency();
        // A line without a price shows its adjustment instead: price 0 and adjustment -5 give -5.
        // With a price other than zero the adjustment is left out of the amount.
        l.amount = price != Currency() ? price : adjustment;
        l.itemType = rs[7].toString();
        l.level = rs[8].toInt();
        out.push_back(std::move(l));
    }
    return out;
}

// The inner joins drop a payment whose register history or register row is absent. The order by id
// matters to View, which keeps the register name of the last payment.
std::vector<InfoPayment> ReservationInfoLogic::Payments(long checkId)
{
    std::vector<InfoPayment> out;
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT c.CashRegisterName, a.PayMethod, a.Amount, a.PaymentStatus FROM qryValidPayment a "
                       "JOIN P_CashRegHistory b ON a.CashRegHistId = b.id JOIN P_CashRegister c ON b.CashRegisterId = "
                       "c.CashRegisterId WHERE a.CheckID=? AND a.PaymentStatus <> 'V' ORDER BY a.id"),
        {checkId}, kModule, QStringLiteral("SyncPaymentGrid"));
    for (; !rs.eof(); rs.MoveNext()) {
        InfoPayment p;
        p.registerName = rs[0].toString();
        // A payment stored without a method is listed under the cash text.
        p.method = rs[1].isNull() ? bas_common::GetLangText(kTextCash) : rs[1].toString();
        p.amount = rs[2].toCurrency();
        p.status = rs[3].toString();
        out.push_back(std::move(p));
    }
    return out;
}

InfoView ReservationInfoLogic::View() const
{
    InfoView v;
    if (checks_.empty()) return v;
    // Load and Next keep position_ below Count(), so the index is valid once the list is known not
    // to be empty.
    const InfoCheck& c = checks_[static_cast<size_t>(position_)];
    v.checkNo = c.checkSerial;
    v.custName = c.custName;
    v.mealPeriod = MealPeriodText(c);
    v.cashierName = c.cashierName;
    v.checkStatus = rules::GetCheckStatusName(c.checkStatus);
    // Only type 0 gets the membership number behind the name; types other than 0 and 1 leave
    // custType empty.
    if (c.customerType == 0) {
        v.custType = bas_common::GetLangText(3484);
        v.custName += QStringLiteral(" (") + c.membershipNo + u')';
    } else if (c.customerType == 1) {
        v.custType = bas_common::GetLangText(3483);
    }
    // Every check shows its own lines, payments and totals; only the booking's part is a
    // dine-in check's alone.
    v.lines = Lines(c.checkId);
    rules::CheckTotals totals;
    if (rules::getTotals(totals, c.checkId)) v.total = totals.Total;
    v.payments = Payments(c.checkId);
    // Payments of 30 and 25 on a total of 50 give 55 paid and a tip of 5; 50 or less paid gives no
    // tip. The register shown is that of the payment with the highest id.
    for (const InfoPayment& p : v.payments) {
        v.paid += p.amount;
        v.registerName = p.registerName;
    }
    // What was paid above the check's total (surcharges included) is the tip.
    v.tips = v.paid > v.total ? v.paid - v.total : Currency();
    v.dineIn = c.checkType.compare(QLatin1String("D"), Qt::CaseInsensitive) == 0;
    // The money parts have to be filled before this return, or a check of another type would show
    // no lines, total or payments.
    if (!v.dineIn) {
        // Nothing of another check's booking may stay on the screen.
        v.reserveType = bas_common::GetLangText(3866);
        return v;
    }
    v.reserveType = bas_common::GetLangText(3018);
    v.tables = c.reservedTables;
    v.covers = c.covers;
    v.reserveDate = ShowDateTime(c.bookDate);
    v.reserveTime =
        c.calendarDate.isValid() ? ShowDate(c.calendarDate) + (c.time ? u' ' + ShowTime(*c.time) : QString()) : QString();
    v.arrivalTime = ArrivalText(c);
    v.server = c.serverName;
    v.estimate = QString::number(c.duration) + bas_common::GetLangText(kTextMin);
    v.actual = ActualDuration(c);
    return v;
}

} // namespace qv::reservations
