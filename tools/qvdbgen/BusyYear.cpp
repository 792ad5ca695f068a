// The busy year on top of the demo restaurant: checks with their lines, payments and register
// sessions, bookings, waiting tickets, customers, logins, time cards and stock usage, and
// today's business day in progress. Every row as the program would have written it.
#include "BulkRows.h"
#include "DemoData.h"
#include "rules/Formulas.h"
#include "rules/Money.h"
#include "rules/Totals.h"

#include <QHash>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <list>
#include <map>
#include <vector>

namespace qvdbgen {

namespace {

using qv::Currency;
using qv::IConnection;
using qv::rules::FormulaNumber;
using qv::rules::LineAmount;
using qv::rules::RoundAmount;

// A formula priced as the check rules price it: tags replaced by numbers in formula text, the
// rest by our own evaluator; 0 when it cannot be evaluated.
Currency Evaluate(QString formula, Currency total, double guests)
{
    formula.replace(QStringLiteral("<TOTAL>"), FormulaNumber(total));
    formula.replace(QStringLiteral("<NO_OF_GUEST>"), FormulaNumber(guests));
    double v = 0;
    if (!qv::rules::EvalFormulaExpr(formula, v)) return Currency();
    return Currency::fromDouble(v);
}

struct Item {
    int64_t id;
    QByteArray name;
    char type;
    Currency price;
    bool restricted;
};

struct Extra {
    QByteArray name, formula;
    bool suppressZero;
};

// A discount or surcharge of the pads: its name and the formula its line carries.
struct Charge {
    QByteArray name, formula;
};

struct PeriodRef {
    int id;
    int from, to; // minutes from midnight; past 24*60 runs into the next day
    int duration;
    double share;  // of a day's checks
    bool bookings; // takes bookings and keeps a waiting list's history
    bool bar;      // settled at the bar's register
    std::vector<Item> items;        // orderable (B, F, C) at this period's price
    std::vector<Extra> extras;      // the formula set's named extras, by slot
    std::vector<int64_t> tables;    // tables on the period's plans
    std::vector<int64_t> barTables; // (unused for other periods)
};

struct Line {
    int64_t id = 0;
    int64_t itemId = 0;
    QByteArray name;
    char type = 'F';
    double qty = 1;
    Currency price, adj;
    int64_t parent = 0;
    bool isSet = false;
    double extraId = 0;
    double level = 0;
    bool suppressZero = false;
    QByteArray formula; // the line's own formula row (D, Z, S)
    char formulaType = 0;
    char status = 'S'; // OrderItemStatus
    bool printed = true, prepared = true, ready = true;
    bool hold = false;
    int64_t voidReason = 0;
};

struct Totals {
    Currency sub, itemDisc, checkDisc, disc, extra, surcharge, total;
};

// The sums getTotals makes of a check's stored lines, made here of the lines before they are
// written, as the check rules sum them (the test of the busy year compares the two on a sample of
// checks).
Totals TotalsOf(const std::vector<Line>& lines)
{
    qv::rules::LineSums sums;
    for (const Line& l : lines) {
        if (l.status == 'V') continue;
        const QChar type = QLatin1Char(l.type);
        sums.Add(QStringView(&type, 1), l.qty, l.price + l.adj);
    }
    const qv::rules::CheckTotals c = sums.Totals();
    return {c.SubTotal, c.ItemDiscountTotal, c.CheckDiscountTotal, c.DiscountTotal, c.ExtraTotal, c.SurchargeTotal, c.Total};
}

struct RegisterDay {
    int64_t histId = 0;
    Currency cash, slips, cards, actSlips, actCards;
    int slipCount = 0, cardCount = 0, actSlipCount = 0, actCardCount = 0;
};

class Year {
public:
    Year(IConnection& c, const Options& o, Outcome& out)
        : c_(c), o_(o), out_(out), rng_(o.seed), today_(o.today.isValid() ? o.today : QDate::currentDate()),
          nowMinutes_(MinutesOf(o.now.isValid() ? o.now : QTime::currentTime()))
    {
        // Before the day's first opening the business in progress is the day before's, its late
        // bar running past midnight: the program takes that day's period and date at one in the
        // morning, so its open checks, its queue and its registers belong to that day.
        if (nowMinutes_ < kDemoDayStart) {
            today_ = today_.addDays(-1);
            nowMinutes_ += 24 * 60;
        }
    }

    // beforeRecentDays runs once before the last `recentDays` days are written.
    void Run(int recentDays, const std::function<void()>& beforeRecentDays)
    {
        Load();
        Customers();
        OpenWriters();
        for (int d = o_.days; d >= 0; --d) {
            if (d == std::min(recentDays, o_.days)) beforeRecentDays();
            Day(today_.addDays(-d), d == 0);
        }
        FutureBookings();
        Finish();
    }

private:
    static int MinutesOf(const QTime& t) { return t.hour() * 60 + t.minute(); }

    // ---- what the demo restaurant holds ----
    void Load()
    {
        const qv::Recordset mp = c_.Query(QStringLiteral("SELECT Service_Item_Id, duration FROM P_MealPeriodItem ORDER BY 1"));
        for (const auto& r : mp.Rows()) {
            PeriodRef p;
            p.id = static_cast<int>(r[0].toInt());
            const auto* demo = std::find_if(std::begin(kDemoPeriods), std::end(kDemoPeriods),
                                            [&](const DemoPeriod& d) { return d.id == p.id; });
            if (demo == std::end(kDemoPeriods)) continue;
            p.from = demo->from;
            p.to = demo->to;
            p.share = demo->share;
            p.bookings = demo->bookings;
            p.bar = demo->service == 2;
            p.duration = static_cast<int>(r[1].toInt());
            periods_.push_back(p);
        }
        if (periods_.empty()) throw qv::DbError(-1, QStringLiteral("The busy year needs the demo restaurant's meal periods."));
        for (PeriodRef& p : periods_) {
            const qv::Recordset it = c_.Query(
                QStringLiteral("SELECT f.id, f.descriptionLang1, f.ItemType, l.Price, f.RestrictedQtyMax FROM P_FoodItem f"
                               " JOIN P_PriceLevel l ON l.FoodItemId=f.id AND l.service_item_id=?"
                               " WHERE f.ItemType IN ('B','F','C') ORDER BY f.id"),
                {p.id});
            for (const auto& r : it.Rows())
                p.items.push_back({r[0].toInt(), r[1].toString().toUtf8(), r[2].toString().toLatin1().at(0), r[3].toCurrency(),
                                   r[4].toDouble() > 0});
            const qv::Recordset f =
                c_.Query(QStringLiteral("SELECT b.Item1,b.Formula1,b.SuppressZero1,b.Item2,b.Formula2,b.SuppressZero2 FROM"
                                        " P_MealPeriodItem a JOIN P_Formula b ON a.formula_id=b.id WHERE a.Service_Item_Id=?"),
                         {p.id});
            if (!f.eof())
                for (int n = 0; n < 2; ++n)
                    if (!f[3 * n].toString().isEmpty())
                        p.extras.push_back(
                            {f[3 * n].toString().toUtf8(), f[3 * n + 1].toString().toUtf8(), f[3 * n + 2].toBool()});
            const qv::Recordset t = c_.Query(QStringLiteral("SELECT DISTINCT ft.Table_Id FROM P_MealPeriodFloorPlan m"
                                                            " JOIN P_FloorTables ft ON ft.FloorPlanId=m.FloorPlanId"
                                                            " WHERE m.service_item_id=? ORDER BY 1"),
                                             {p.id});
            for (const auto& r : t.Rows()) p.tables.push_back(r[0].toInt());
            if (p.items.empty() || p.tables.empty())
                throw qv::DbError(-1, QStringLiteral("The busy year needs the demo restaurant's items and tables."));
        }
        // An item's modifiers are the members of its modifier group.
        if (HasTable(c_, QStringLiteral("P_Modifier"))) {
            QHash<int64_t, std::vector<Item>> members;
            for (const auto& r : Select(QStringLiteral("SELECT m.ModifierGroupId, f.id, f.descriptionLang1, f.defaultprice"
                                                       " FROM P_Modifier m JOIN P_FoodItem f ON f.id=m.ItemId ORDER BY m.Id"))
                                     .Rows())
                members[r[0].toInt()].push_back({r[1].toInt(), r[2].toString().toUtf8(), 'P', r[3].toCurrency(), false});
            for (const auto& r :
                 Select(QStringLiteral("SELECT id, ModifierGroupId FROM P_FoodItem WHERE ModifierGroupId IS NOT NULL")).Rows())
                if (members.contains(r[1].toInt())) modifiers_[r[0].toInt()] = members.value(r[1].toInt());
        }
        for (const auto& r : Select(QStringLiteral("SELECT s.ItemId, s.SubItemId, f.descriptionLang1 FROM P_ItemSubItem s"
                                                   " JOIN P_FoodItem f ON f.id=s.SubItemId ORDER BY s.id"))
                                 .Rows())
            setParts_[r[0].toInt()].push_back({r[1].toInt(), r[2].toString().toUtf8(), 'F', Currency(), false});
        for (const auto& r : Select(QStringLiteral("SELECT id, TableName, VenueId FROM P_Tables")).Rows()) {
            tableName_[r[0].toInt()] = r[1].toString().toUtf8();
            tableVenue_[r[0].toInt()] = static_cast<int>(r[2].toInt());
        }
        auto group = [&](int g) {
            std::vector<int64_t> ids;
            for (const auto& r :
                 Select(QStringLiteral("SELECT EmployeeId FROM P_Employee WHERE LoginGroupID=? ORDER BY 1"), {g}).Rows())
                ids.push_back(r[0].toInt());
            if (ids.empty()) ids.push_back(1);
            return ids;
        };
        managers_ = group(2);
        cashiers_ = group(3);
        servers_ = group(4);
        hosts_ = group(5);
        kitchen_ = group(6);
        for (const auto& r : Select(QStringLiteral("SELECT id, isCreditCard FROM P_PaymentMethod ORDER BY id")).Rows())
            (r[1].toBool() ? cardMethods_ : otherMethods_).push_back(r[0].toInt());
        for (const auto& r : Select(QStringLiteral("SELECT CashRegisterId FROM P_CashRegister ORDER BY 1")).Rows())
            registers_.push_back(r[0].toInt());
        if (registers_.empty()) throw qv::DbError(-1, QStringLiteral("The busy year needs the demo restaurant's registers."));
        for (const auto& r :
             Select(QStringLiteral("SELECT FoodItemId, InventoryItemId, UnitUse FROM P_FoodItemInventory")).Rows())
            recipes_[r[0].toInt()].push_back({r[1].toInt(), r[2].toDouble()});
        for (const auto& r :
             Select(QStringLiteral("SELECT id, MinCovers, MaxCovers, TicketStartNumber FROM P_WaitingQueue")).Rows())
            queues_.push_back({static_cast<int>(r[1].toInt()), static_cast<int>(r[2].toInt()), static_cast<int>(r[3].toInt())});
        nonMemberNext_ = c_.Query(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 FROM P_NonMbrCustomer"))[0].toInt();
        // The percentage discounts and surcharges of the pads, with the formulas the pads write.
        auto percent = [](const QString& name, double pct) {
            return Charge{name.toUtf8(), (QStringLiteral("<TOTAL> * ") + FormulaNumber(pct) + QStringLiteral("/100")).toUtf8()};
        };
        if (HasTable(c_, QStringLiteral("P_PromotionDiscount"))) {
            for (const auto& r :
                 Select(QStringLiteral("SELECT DiscountName, DiscountPercent, DiscountType FROM P_PromotionDiscount"
                                       " WHERE DiscountMethod=0 AND DiscountPercent>0 ORDER BY id"))
                     .Rows()) {
                const int type = static_cast<int>(r[2].toInt());
                if (type != 0) itemDiscounts_.push_back(percent(r[0].toString(), r[1].toDouble()));
                if (type != 1) checkDiscounts_.push_back(percent(r[0].toString(), r[1].toDouble()));
            }
        }
        if (HasTable(c_, QStringLiteral("P_Surcharge")))
            for (const auto& r : Select(QStringLiteral("SELECT SurchargeName, SurchargePercent FROM P_Surcharge"
                                                       " WHERE SurchargeMethod=0 AND SurchargePercent>0 ORDER BY id"))
                                     .Rows())
                surcharges_.push_back(percent(r[0].toString(), r[1].toDouble()));
        if (itemDiscounts_.empty()) itemDiscounts_.push_back(percent(QStringLiteral("Item discount 10%"), 10));
        if (checkDiscounts_.empty()) checkDiscounts_.push_back(percent(QStringLiteral("Member discount 5%"), 5));
        if (surcharges_.empty()) surcharges_.push_back(percent(QStringLiteral("Service charge 10%"), 10));
        auto count = [&](const char* table) {
            return HasTable(c_, QString::fromLatin1(table))
                       ? static_cast<int>(
                             c_.Query(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)))[0].toInt())
                       : 0;
        };
        voidReasons_ = count("P_VoidReason");
        payoutTypes_ = count("P_PayoutType");
        custTypes_ = count("P_CustType");
        referrals_ = count("P_ReferralSource");
        specialDates_ = count("P_SpecialDate");
    }

    // Keeps the recordset of a range-for alive for the whole loop.
    const qv::Recordset& Select(const QString& sql, const qv::Params& p = {})
    {
        kept_.push_back(c_.Query(sql, p));
        return kept_.back();
    }

    int64_t VoidReason() { return voidReasons_ > 0 ? rng_.range(1, voidReasons_) : 0; }

    int Scaled(double n) const { return std::max(1, static_cast<int>(n * o_.scale + 0.5)); }

    QByteArray Phone()
    {
        const QByteArray first = QByteArray::number(rng_.range(5000, 9999));
        return first + ' ' + QByteArray::number(rng_.range(1000, 9999));
    }

    void Customers()
    {
        static const char* const first[] = {"Alice",   "Brian",  "Cindy",   "David",  "Emily", "Frank",  "Grace",
                                            "Henry",   "Irene",  "Jason",   "Karen",  "Louis", "Maggie", "Nathan",
                                            "Olivia",  "Peter",  "Queenie", "Ryan",   "Sandy", "Tommy",  "Ursula",
                                            "Vincent", "Winnie", "Xavier",  "Yvonne", "Zack"};
        static const char* const last[] = {"Chan", "Wong", "Lee", "Cheung", "Lau",   "Ng",    "Ho",    "Leung",
                                           "Lam",  "Tam",  "Yip", "Chow",   "Tang",  "Kwok",  "Fung",  "Mak",
                                           "Chiu", "Lo",   "Yu",  "Tsang",  "Smith", "Brown", "Taylor"};
        // Every other first name is a woman's (Alice, Cindy, ...): her title is one of a woman's.
        static const char* const titlesOfWomen[] = {"Mrs.", "Ms.", "Miss", "Dr."};
        auto title = [&](int firstName) {
            if (firstName % 2 == 0) return titlesOfWomen[rng_.range(0, 3)];
            return rng_.chance(0.9) ? "Mr." : "Dr.";
        };
        const int members = Scaled(12000), guests = Scaled(8000);
        Rows m(c_, QStringLiteral("P_Customer"),
               {"cust_id", "membership_no", "title", "cust_name", "cust_lastname", "email", "contact_phone1", "city", "country",
                "registration_date", "memb_expiry_date", "creation_date", "created_by", "upload", "cust_type_id",
                "referral_source_id"});
        m.stamp(DbDateTime(QDateTime(today_.addDays(-o_.days - 20), QTime(10, 0), Qt::UTC)));
        for (int k = 1; k <= members; ++k) {
            const int firstName = rng_.range(0, 25);
            const char* f = first[firstName];
            const char* l = last[rng_.range(0, 22)];
            const QDate joined = today_.addDays(-rng_.range(0, o_.days + 700));
            const char* t = title(firstName);
            m.i(k).t(QByteArray("M") + QByteArray::number(k).rightJustified(6, '0')).t(t).t(f).t(l);
            m.t(QByteArray(f).toLower() + '.' + QByteArray(l).toLower() + QByteArray::number(k) + "@mail.example").t(Phone());
            m.t("Harbour City")
                .t("Hong Kong")
                .t(DbDate(joined))
                .t(DbDate(joined.addYears(2)))
                .t(DbDateTime(QDateTime(joined, QTime(12, 0), Qt::UTC)));
            m.t("ADMIN").i(0);
            const int64_t type = custTypes_ > 0 ? (rng_.chance(0.8) ? 1 : rng_.range(1, custTypes_)) : 0;
            const int64_t referral = referrals_ > 0 && rng_.chance(0.7) ? rng_.range(1, referrals_) : 0;
            m.iOrNull(type).iOrNull(referral).done();
        }
        members_ = members;
        out_.rows[QStringLiteral("P_Customer")] += m.written();
        Rows n(c_, QStringLiteral("P_NonMbrCustomer"),
               {"id", "title", "cust_name", "cust_lastname", "contact_phone1", "email", "isDefault"});
        n.stamp(DbDateTime(QDateTime(today_.addDays(-o_.days - 20), QTime(10, 0), Qt::UTC)));
        firstNonMember_ = nonMemberNext_;
        for (int k = 0; k < guests; ++k) {
            const int firstName = rng_.range(0, 25);
            const char* t = title(firstName);
            const char* l = last[rng_.range(0, 22)];
            n.i(nonMemberNext_++).t(t).t(first[firstName]).t(l)
                .t(Phone())
                .t("")
                .i(0);
            n.done();
        }
        out_.rows[QStringLiteral("P_NonMbrCustomer")] += n.written();
    }

    void OpenWriters()
    {
        check_ = std::make_unique<Rows>(c_, QStringLiteral("P_Check"),
                                        QStringList{"id",
                                                    "CheckDate",
                                                    "CheckSerial",
                                                    "CheckType",
                                                    "CheckStatus",
                                                    "LastCheckStatus",
                                                    "service_item_id",
                                                    "Cust_id",
                                                    "NonMember_Id",
                                                    "NumberOfGuest",
                                                    "ExpectedDuration",
                                                    "ItemSubTotal",
                                                    "SurchargeTotal",
                                                    "DiscountTotal",
                                                    "ExtraTotal",
                                                    "isCombinedCheck",
                                                    "SplitFromCheckID",
                                                    "MobileLoginPasscode",
                                                    "ServerId",
                                                    "SessionId",
                                                    "CashRegisterId",
                                                    "CashierID",
                                                    "RequestCheck",
                                                    "RequestCheckTime",
                                                    "VoidDate",
                                                    "VoidBy",
                                                    "VoidReasonId",
                                                    "Tips",
                                                    "CloseCheckTime",
                                                    "CheckCreationTime"});
        line_ = std::make_unique<Rows>(c_, QStringLiteral("P_CheckDtls"),
                                       QStringList{"id",
                                                   "CheckId",
                                                   "ItemId",
                                                   "ItemName",
                                                   "ItemType",
                                                   "Quantity",
                                                   "Price",
                                                   "Adjustment",
                                                   "ParentId",
                                                   "itemLevel",
                                                   "ExtraId",
                                                   "IsSet",
                                                   "HoldUntilTime",
                                                   "SuppressZeroPrice",
                                                   "StatusChanged",
                                                   "EmployeeId",
                                                   "OrderItemStatus",
                                                   "OldOrderItemStatus",
                                                   "VoidDate",
                                                   "VoidBy",
                                                   "VoidReasonId",
                                                   "RequestAction",
                                                   "Printed",
                                                   "OrderedTime",
                                                   "IsPrepared",
                                                   "PreparedTime",
                                                   "ReadyTime",
                                                   "ServedTime",
                                                   "ToServeQuantity",
                                                   "TotalReadyQuantity",
                                                   "TotalServedQuantity"});
        formula_ = std::make_unique<Rows>(c_, QStringLiteral("P_CheckDtlFormula"),
                                          QStringList{"id", "CheckDtlId", "DtlItemFormula", "DtlItemType"});
        link_ =
            std::make_unique<Rows>(c_, QStringLiteral("P_ResTableCheck"), QStringList{"id", "booking_id", "table_id", "CheckId"});
        pay_ = std::make_unique<Rows>(c_, QStringLiteral("P_Payment"),
                                      QStringList{"id", "PayMethodId", "CashRegHistId", "CheckID", "Amount", "byMember", "Tips",
                                                  "PaymentStatus", "VoidDate", "VoidBy", "VoidedWithCheck", "Verified",
                                                  "VerifiedDate", "VerifiedBy"});
        hist_ = std::make_unique<Rows>(c_, QStringLiteral("P_CashRegHistory"),
                                       QStringList{"id", "CashRegisterId", "CashInCashierID", "CashInDate", "CashInAmount",
                                                   "SignIOStatus", "CashOutCashierID", "CashOutDate", "CashOutAmount", "PayOut",
                                                   "CalCashPaymentReceived", "CalSlipsPaymentReceived", "CalSlipsCount",
                                                   "CalCCPaymentReceived", "CalCCCount", "ActSlipsPaymentReceived",
                                                   "ActSlipsCount", "ActCCPaymentReceived", "ActCCCount"});
        booking_ = std::make_unique<Rows>(
            c_, QStringLiteral("P_Reservation"),
            QStringList{
                "booking_id",      "calendar_date",  "schedule_time",       "arrival_time",   "duration",    "ReservedCovers",
                "service_item_id", "reservedtables", "reserveCustomerType", "Contact_Phone1", "cust_id",     "nonmember_id",
                "handle_status",   "TakenBy",        "ConfirmBy",           "CancelBy",       "cancel_date", "isWalkin",
                "book_type",       "book_date",      "SpecialDateId"});
        tableRes_ = std::make_unique<Rows>(
            c_, QStringLiteral("P_TableReserved"),
            QStringList{"id", "booking_id", "table_id", "covers", "ReserveStatus", "ArrivalTime", "curKeepCount"});
        waiting_ = std::make_unique<Rows>(
            c_, QStringLiteral("P_WaitingList"),
            QStringList{"id",           "QueueSequence",  "VenueId",        "AccountDate",         "service_item_id", "Cust_id",
                        "nonmember_id", "Cust_Name",      "Contact_Phone1", "ReserveCustomerType", "Covers",          "duration",
                        "EstimateWait", "CalculatedWait", "WaitTableId",    "ArrivalTime",         "isWalkin",        "RecStatus",
                        "isAssigned",   "AssignTime",     "RecCreationDate"});
        session_ =
            std::make_unique<Rows>(c_, QStringLiteral("P_Session"),
                                   QStringList{"id", "EmployeeID", "LoginTime", "LogoutTime", "WorkStationName", "SessStatus"});
        clock_ = std::make_unique<Rows>(c_, QStringLiteral("P_EmployeeClockInOut"),
                                        QStringList{"id", "EmployeeID", "ClockInDateTime", "ClockOutDateTime"});
        usage_ = std::make_unique<Rows>(c_, QStringLiteral("P_InventoryUsage"),
                                        QStringList{"Id", "InventoryItemId", "AccountDate", "UnitUse"});
        payout_ = std::make_unique<Rows>(c_, QStringLiteral("P_PayOut"),
                                         QStringList{"id", "CashRegHistId", "PayOutTypeId", "PayOutAmount", "PayTo",
                                                     "EmployeeIdPayTo", "PayDescription", "PayOutDate"});
    }

    // ---- one business day ----
    // What happened after a moment of today happened at the latest now: the day being written
    // goes no further.
    QDateTime Past(const QDateTime& t) const { return t > now_ ? now_ : t; }

    QDateTime At(const QDate& day, int minutes) const
    {
        return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(static_cast<qint64>(minutes) * 60);
    }

    void Day(const QDate& day, bool isToday)
    {
        // Today's business stands at the hour the demo is written at: nothing of it lies ahead.
        const QDateTime now = At(day, isToday ? nowMinutes_ : 72 * 60); // a past day: nothing lies ahead
        now_ = now;
        // The staff come in half an hour before breakfast, or as the demo is written at the
        // opening.
        constexpr int kStaffIn = kDemoDayStart - 30;
        const int opening = isToday ? std::max(0, std::min(kStaffIn, nowMinutes_ - 60)) : kStaffIn;
        // Logins, time cards and register sessions.
        std::map<int64_t, int64_t> sessionOf;
        const int workingServers = std::min<int>(static_cast<int>(servers_.size()), 20);
        std::vector<int64_t> staff;
        for (int k = 0; k < workingServers; ++k)
            staff.push_back(servers_[static_cast<size_t>((k + day.dayOfYear()) % servers_.size())]);
        for (int k = 0; k < 6 && k < static_cast<int>(cashiers_.size()); ++k)
            staff.push_back(cashiers_[static_cast<size_t>((k + day.dayOfYear()) % cashiers_.size())]);
        for (int k = 0; k < 4 && k < static_cast<int>(hosts_.size()); ++k) staff.push_back(hosts_[static_cast<size_t>(k)]);
        staff.push_back(managers_[static_cast<size_t>(day.dayOfYear() % managers_.size())]);
        for (int k = 0; k < 5 && k < static_cast<int>(kitchen_.size()); ++k) staff.push_back(kitchen_[static_cast<size_t>(k)]);
        const QByteArray dayStamp = DbDateTime(At(day, opening));
        session_->stamp(dayStamp);
        clock_->stamp(dayStamp);
        int ws = 0;
        for (int64_t emp : staff) {
            const QDateTime in = At(day, opening + rng_.range(0, 40));
            const QDateTime out = At(day, 23 * 60 + rng_.range(0, 90));
            if (isToday && in >= now) continue; // not come in yet
            clock_->i(++clockId_).i(emp).t(DbDateTime(in));
            if (isToday)
                clock_->null();
            else
                clock_->t(DbDateTime(out));
            clock_->done();
            sessionOf[emp] = ++sessionId_;
            // The program purges logins older than 30 days when it exits.
            if (day.daysTo(today_) > 30) continue;
            // Today's logins have ended a moment ago: an active one would refuse its employee's
            // login at every other workstation, and a person trying the demo logs in as anyone.
            const QDateTime login = in.addSecs(300);
            const QDateTime logout = isToday ? now.addSecs(-60) : out.addSecs(-300);
            if (logout <= login) continue;
            session_->i(sessionId_).i(emp).t(DbDateTime(login)).t(DbDateTime(logout));
            static const char* const stations[] = {"DEMO1", "DEMO2", "DEMO3", "DEMO4", "BAR1"};
            session_->t(stations[ws++ % 5]).t("O").done();
        }
        // Register sessions: each register's day is two shifts, the cashier changing at
        // kShiftChange; today only the registers signed in, and the second shift only once it has
        // begun.
        const bool secondShift = !isToday || nowMinutes_ >= kShiftChange;
        std::vector<RegisterDay> regs(registers_.size() * 2);
        std::vector<int64_t> regCashier(registers_.size() * 2);
        const size_t cashiers = cashiers_.size();
        for (size_t r = 0; r < registers_.size(); ++r) {
            regs[2 * r].histId = ++histId_;
            if (secondShift) regs[2 * r + 1].histId = ++histId_;
            // Today's cashiers are others than the first, whose login the README gives: that one
            // signs in to a free register.
            const size_t dayOffset = static_cast<size_t>(day.dayOfYear());
            for (size_t s = 0; s < 2; ++s)
                regCashier[2 * r + s] = isToday && cashiers > 1 ? cashiers_[1 + (r + 3 * s) % (cashiers - 1)]
                                                                : cashiers_[(r + 3 * s + dayOffset) % cashiers];
        }

        // Checks of each meal period; weekends are busier.
        static const double weekday[] = {0, 0.8, 0.85, 0.9, 0.95, 1.2, 1.3, 1.0};
        const double season = 1.0 + 0.08 * std::sin(day.dayOfYear() / 365.0 * 6.2832);
        QHash<int64_t, double> usage;
        int openToMake = isToday ? 40 : 0;
        int openLinesLeft = isToday ? 500 : 0;
        for (const PeriodRef& p : periods_) {
            const int n = Scaled(411.0 * p.share * weekday[day.dayOfWeek()] * season);
            for (int k = 0; k < n; ++k) {
                const int start = p.from + (p.to - p.from - 45) * k / n + rng_.range(0, 20);
                const QDateTime created = At(day, start);
                if (isToday && created > now) break; // the rest of today has not happened yet
                // A check belongs to the period the program runs at its opening.
                if (PeriodAt(start).id != p.id) continue;
                // A party that would still be seated now has an open check, as many as today keeps.
                const bool open = isToday && created.addSecs(static_cast<qint64>(p.duration - 20) * 60) > now;
                if (open && openToMake == 0) continue;
                int lines = 0;
                if (open) {
                    lines = openLinesLeft / openToMake;
                    openLinesLeft -= lines;
                    --openToMake;
                }
                MakeCheck(day, p, created, open, lines, isToday, sessionOf, regs, regCashier, usage);
            }
            Waiting(day, p, isToday, now);
            if (p.bookings) OtherBookings(day, p, isToday, now);
        }
        // Open checks still owed (a small scale, or a short dinner so far) are made now, in the
        // period running, within its hours.
        while (isToday && openToMake > 0) {
            const PeriodRef& p = PeriodAt(nowMinutes_);
            const int lines = openLinesLeft / openToMake;
            openLinesLeft -= lines;
            --openToMake;
            // Opened in the last hour and a half, never before the period opened nor after it closed.
            const int last = std::min(nowMinutes_, p.to);
            const int latest = std::max(0, std::min(90, last - p.from));
            const QDateTime created = At(day, last - rng_.range(std::min(5, latest), latest));
            MakeCheck(day, p, created, true, lines, true, sessionOf, regs, regCashier, usage);
        }
        // Register sessions with the figures their payments give, counted as CalcCashRegPayments
        // counts them (compared by the test of the busy year).
        for (size_t r = 0; r < registers_.size(); ++r) {
            if (isToday && r >= SignedInToday()) continue; // free for a cashier to sign in to
            const Currency cashIn = Currency::fromUnits(2000);
            // Pay-outs from the drawer on some days: each session's PayOut is the sum of those of
            // its shift.
            Currency paidOut[2];
            const int payouts = payoutTypes_ > 0 && rng_.chance(0.3) ? rng_.range(1, 2) : 0;
            for (int k = 0; k < payouts; ++k) {
                const int type = rng_.range(1, payoutTypes_);
                const Currency amount = Currency::fromUnits(rng_.range(2, 40) * 10);
                const bool staffMeal = type == 3;
                const int64_t to = staffMeal ? rng_.pick(servers_) : 0;
                const QDateTime when =
                    isToday ? At(day, rng_.range(opening, std::max(opening, nowMinutes_ - 1))) : At(day, rng_.range(11 * 60, 23 * 60));
                const size_t shift = ShiftOf(day, when);
                payout_->stamp(DbDateTime(when));
                payout_->i(++payoutId_)
                    .i(regs[2 * r + shift].histId)
                    .i(type)
                    .money(amount)
                    .t(staffMeal ? QByteArray() : QByteArray("Harbour Supplies"));
                payout_->iOrNull(to).t("").t(DbDateTime(when)).done();
                paidOut[shift] += amount;
            }
            for (size_t s = 0; s < (secondShift ? 2u : 1u); ++s) {
                const RegisterDay& g = regs[2 * r + s];
                const int64_t cashier = regCashier[2 * r + s];
                const int from = s == 0 ? opening : kShiftChange, to = s == 0 ? kShiftChange : 26 * 60 + 30;
                // "C": the sign-in (and, once the shift is over, the sign-out) completed; open
                // while CashOutDate is Null.
                const bool over = !isToday || (s == 0 && secondShift);
                hist_->stamp(DbDateTime(At(day, over ? to : from)));
                hist_->i(g.histId).i(registers_[r]).i(cashier).t(DbDateTime(At(day, from))).money(cashIn);
                if (over)
                    hist_->t("C").i(cashier).t(DbDateTime(At(day, to))).money(cashIn + g.cash - paidOut[s]);
                else
                    hist_->t("C").null().null().d(0);
                hist_->money(paidOut[s]).money(g.cash).money(g.slips).i(g.slipCount).money(g.cards).i(g.cardCount);
                hist_->money(g.actSlips).i(g.actSlipCount).money(g.actCards).i(g.actCardCount).done();
            }
        }
        // Stock used by the day's served lines.
        if (!usage.isEmpty()) {
            std::vector<int64_t> keys(usage.keyBegin(), usage.keyEnd());
            std::sort(keys.begin(), keys.end());
            usage_->stamp(DbDateTime(At(day, 23 * 60 + 59)));
            for (int64_t inv : keys) usage_->i(++usageId_).i(inv).t(DbDate(day)).d(usage.value(inv)).done();
        }
    }

    // The shift of a moment of the business day: 0 before the cashiers change, 1 after.
    size_t ShiftOf(const QDate& day, const QDateTime& t) const
    {
        return At(day, 0).secsTo(t) >= static_cast<qint64>(kShiftChange) * 60 ? 1 : 0;
    }

    // What a check is written with besides its lines.
    struct CheckHead {
        int64_t id = 0, serial = 0;
        int guests = 1;
        int64_t table = 0, secondTable = 0, booking = 0, cust = 0, nonMember = 0, server = 0, session = 0;
        QDateTime created, closed;
        bool open = false, voided = false, combined = false;
        int64_t voidReason = 0, splitFrom = 0;
        size_t reg = 0; // the register that settles
    };

    int64_t Add(std::vector<Line>& lines, Line l)
    {
        l.id = ++lineId_;
        lines.push_back(l);
        return l.id;
    }

    // The formula set's extras, first on every check.
    void AddExtras(const PeriodRef& p, int guests, std::vector<Line>& lines)
    {
        for (size_t n = 0; n < p.extras.size(); ++n) {
            Line x;
            x.name = p.extras[n].name;
            x.type = 'X';
            x.qty = 0;
            x.price = Evaluate(QString::fromUtf8(p.extras[n].formula), Currency(), guests);
            x.level = 1;
            x.extraId = static_cast<double>(n + 1);
            x.suppressZero = p.extras[n].suppressZero;
            x.status = 'N';
            x.printed = x.prepared = x.ready = false;
            Add(lines, x);
        }
    }

    // The check discount and the surcharge priced on the items net of item discounts, as the
    // check rules price them; then the check's totals.
    static Totals PriceCharges(std::vector<Line>& lines, int guests)
    {
        const Totals t = TotalsOf(lines);
        const Currency base = t.sub + t.itemDisc;
        for (Line& l : lines) {
            if (l.type == 'Z') l.price = -Evaluate(QString::fromLatin1(l.formula), base, guests);
            if (l.type == 'S') l.price = Evaluate(QString::fromLatin1(l.formula), base, guests);
        }
        return TotalsOf(lines);
    }

    // A party's split of its check: one portion of the first line of several whole portions with
    // nothing under it goes to a check of its own, the two parts priced as the split prices them
    // (their amounts add up to the line's). The portion moved; none when no line can be cut.
    static std::vector<Line> CutLine(std::vector<Line>& lines)
    {
        for (Line& l : lines) {
            if ((l.type != 'B' && l.type != 'F') || l.status == 'V' || l.qty < 2 || l.qty != std::floor(l.qty)) continue;
            if (std::any_of(lines.begin(), lines.end(), [&](const Line& under) { return under.parent == l.id; })) continue;
            const std::vector<Currency> prices = qv::rules::PartUnitPrices(l.qty, l.price, {l.qty - 1, 1});
            Line moved = l;
            moved.qty = 1;
            moved.price = prices[1];
            l.qty -= 1;
            l.price = prices[0];
            return {moved};
        }
        return {};
    }

    void MakeCheck(const QDate& day, const PeriodRef& p, const QDateTime& created, bool open, int openLines, bool isToday,
                   std::map<int64_t, int64_t>& sessionOf, std::vector<RegisterDay>& regs, const std::vector<int64_t>& regCashier,
                   QHash<int64_t, double>& usage)
    {
        CheckHead h;
        h.id = ++checkId_;
        h.serial = ++serial_;
        h.guests = rng_.range(1, 4);
        const int more = rng_.range(0, 3);
        if (rng_.chance(0.4)) h.guests = std::min(12, h.guests + more);
        h.table = PickTable(p, open);
        h.server = servers_[static_cast<size_t>(rng_.range(0, int(servers_.size()) - 1))];
        h.session = sessionOf.count(h.server) ? sessionOf[h.server] : 0;
        h.created = created;
        h.open = open;
        h.closed = created.addSecs(static_cast<qint64>(p.duration - 20 + rng_.range(0, 40)) * 60);
        if (isToday && !open) h.closed = std::min(h.closed, now_.addSecs(-60));
        h.voided = !open && rng_.chance(0.01);
        h.voidReason = h.voided ? VoidReason() : 0;
        // Now and then the parties of two tables had their checks combined into one, which keeps
        // both tables, both parties' guests and lines.
        h.combined = !open && !h.voided && rng_.chance(0.02);
        if (h.combined) {
            h.secondTable = rng_.pick(p.tables);
            h.guests = std::min(12, h.guests + rng_.range(1, 3));
        }

        // Lines in the order the screens write them: extras first, then items with their
        // modifiers, set parts and discounts, then the check's own discount and surcharge.
        std::vector<Line> lines;
        AddExtras(p, h.guests, lines);
        const int items = open ? 1 << 30 : rng_.range(2, 5) + (h.combined ? rng_.range(2, 4) : 0);
        for (int k = 0; k < items; ++k) {
            if (open && static_cast<int>(lines.size()) >= openLines) break;
            const Item& it = rng_.pick(p.items);
            Line l;
            l.itemId = it.id;
            l.name = it.name;
            l.type = it.type;
            l.qty = it.type == 'B' ? rng_.range(1, 3) : rng_.chance(0.15) ? 2 : 1;
            // A half portion now and then: the bill counts it at the tenth, as it rounds a line.
            if (it.type == 'F' && l.qty == 1 && rng_.chance(0.05)) l.qty = 0.5;
            l.price = it.price;
            l.level = 1;
            l.isSet = it.type == 'C';
            if (open) KitchenState(l);
            const bool voided = !open && rng_.chance(0.03);
            if (voided) {
                l.status = 'V';
                l.voidReason = VoidReason();
            }
            const int64_t parent = Add(lines, l);
            if (l.status == 'V') continue; // a voided item carries nothing under it
            if (l.isSet)
                for (const Item& part : setParts_[it.id]) {
                    if (open && static_cast<int>(lines.size()) >= openLines) break;
                    Line s = l;
                    s.itemId = part.id;
                    s.name = part.name;
                    s.type = 'F';
                    s.price = Currency();
                    s.parent = parent;
                    s.level = 2;
                    s.isSet = true;
                    Add(lines, s);
                }
            // An item discount takes from the item and what hangs under it, each as a line.
            Currency base = LineAmount(l.qty, l.price);
            const auto offered = modifiers_.constFind(it.id);
            if (rng_.chance(0.3) && offered != modifiers_.cend() && !(open && static_cast<int>(lines.size()) >= openLines)) {
                const Item& m = rng_.pick(*offered);
                Line mod = l;
                mod.itemId = m.id;
                mod.name = m.name;
                mod.type = 'P';
                mod.price = m.price;
                mod.parent = parent;
                mod.level = 2;
                mod.isSet = false;
                Add(lines, mod);
                base += LineAmount(mod.qty, mod.price);
            }
            if (rng_.chance(0.03) && !(open && static_cast<int>(lines.size()) >= openLines)) {
                const Charge& disc = rng_.pick(itemDiscounts_);
                Line d;
                d.name = disc.name;
                d.type = 'D';
                d.parent = parent;
                d.level = 2;
                d.formula = disc.formula;
                d.formulaType = 'D';
                // Priced as the check rules price an item discount: as a line, never a charge.
                d.price = std::min(Currency(), -RoundAmount(Evaluate(QString::fromLatin1(d.formula), base, h.guests)));
                d.status = 'N';
                d.printed = d.prepared = d.ready = false;
                Add(lines, d);
            }
        }
        // A check discount or a surcharge line: no kitchen, priced by its own formula below.
        auto charge = [&](const Charge& what, char type, char formulaType) {
            Line c;
            c.name = what.name;
            c.type = type;
            c.formula = what.formula;
            c.formulaType = formulaType;
            c.status = 'N';
            c.printed = c.prepared = c.ready = false;
            Add(lines, c);
        };
        if ((!open || static_cast<int>(lines.size()) < openLines) && rng_.chance(0.05))
            charge(rng_.pick(checkDiscounts_), 'Z', 'C');
        if ((!open || static_cast<int>(lines.size()) < openLines) && rng_.chance(0.08)) charge(rng_.pick(surcharges_), 'S', 'S');
        // A party that splits its check in two: one portion cut off to a check of its own.
        std::vector<Line> portion;
        if (!open && !h.voided && !h.combined && h.guests > 1 && rng_.chance(0.05)) portion = CutLine(lines);
        const int splitGuests = portion.empty() ? 0 : h.guests / 2;
        h.guests -= splitGuests;
        const Totals t = PriceCharges(lines, h.guests);

        // A booking for most parties at lunch and dinner.
        if (p.bookings && rng_.chance(0.6)) {
            h.booking = ++bookingId_;
            const bool member = rng_.chance(0.6);
            h.cust = member ? rng_.range(1, static_cast<int>(members_)) : 0;
            h.nonMember = member ? 0 : rng_.range(static_cast<int>(firstNonMember_), static_cast<int>(nonMemberNext_ - 1));
            const QDateTime booked = At(day, (created.time().hour() * 60 + created.time().minute()) / 15 * 15);
            Booking(h.booking, day, p, booked, created, h.guests + splitGuests, h.table, member ? 0 : 1, h.cust, h.nonMember,
                    "ARRIVED", open ? "ORDERED" : "DEPART");
        }
        link_->stamp(DbDateTime(created));
        link_->i(++linkId_).iOrNull(h.booking).i(h.table).i(h.id).done();
        if (h.combined) link_->i(++linkId_).null().i(h.secondTable).i(h.id).done();
        if (open) openTables_.push_back(h.table);

        // The register that settles: the table's venue, the bar at night.
        const int venue = tableVenue_.value(h.table, 1);
        size_t reg = p.bar ? 5 : venue == 2 ? 3 : venue == 3 ? 4 : static_cast<size_t>(rng_.range(0, 2));
        reg = std::min(reg, registers_.size() - 1);
        if (isToday) reg %= SignedInToday(); // only the registers signed in today take payments
        h.reg = reg;
        WriteCheck(day, p, h, lines, t, isToday, regs, regCashier, usage);

        if (portion.empty()) return;
        // The split's check: the same table, party and register, its own extras and the portion.
        CheckHead s = h;
        s.id = ++checkId_;
        s.serial = ++serial_;
        s.splitFrom = h.id;
        s.guests = splitGuests;
        std::vector<Line> second;
        AddExtras(p, s.guests, second);
        for (const Line& l : portion) Add(second, l);
        const Totals st = PriceCharges(second, s.guests);
        link_->i(++linkId_).iOrNull(s.booking).i(s.table).i(s.id).done();
        WriteCheck(day, p, s, second, st, isToday, regs, regCashier, usage);
    }

    // The payments, the check row and the lines of a check.
    void WriteCheck(const QDate& day, const PeriodRef& p, const CheckHead& h, const std::vector<Line>& lines, const Totals& t,
                    bool isToday, std::vector<RegisterDay>& regs, const std::vector<int64_t>& regCashier,
                    QHash<int64_t, double>& usage)
    {
        // Payments in one to three tenders; tips ride on cards. A party still at its table when
        // the cashiers change pays its first tender then and the rest at the close: the check is
        // in both drawers. The check's cashier is the one who took its last payment.
        Currency tips;
        int64_t cashier = regCashier[2 * h.reg];
        if (!h.open) {
            const int tenders = rng_.chance(0.6) ? 1 : rng_.chance(0.75) ? 2 : 3;
            const QDateTime change = At(day, kShiftChange);
            const bool acrossShifts = tenders > 1 && h.created < change && change <= h.closed;
            Currency left = t.total;
            for (int k = 0; k < tenders; ++k) {
                const QDateTime paidAt = acrossShifts && k == 0 ? std::max(h.created, change.addSecs(-600)) : h.closed;
                const size_t session = 2 * h.reg + ShiftOf(day, paidAt);
                cashier = regCashier[session];
                Currency amount = left;
                if (k < tenders - 1) amount = Currency::fromRaw(left.raw() / (tenders - k) / 10000 * 10000);
                left -= amount;
                const double r = rng_.unit();
                const int64_t method = r < 0.35 ? 0 : r < 0.85 ? rng_.pick(cardMethods_) : rng_.pick(otherMethods_);
                const bool card =
                    method != 0 && std::find(cardMethods_.begin(), cardMethods_.end(), method) != cardMethods_.end();
                const Currency tip = card && rng_.chance(0.2) ? Currency::fromUnits(rng_.range(1, 5) * 10) : Currency();
                tips += tip;
                const bool verified = method != 0 && rng_.chance(0.9);
                pay_->stamp(DbDateTime(paidAt));
                pay_->i(++paymentId_).iOrNull(method).i(regs[session].histId).i(h.id).money(amount).i(h.cust != 0 ? kTrue : 0);
                pay_->money(tip);
                if (h.voided)
                    pay_->t("V").t(DbDateTime(Past(h.closed.addSecs(600)))).i(managers_[0]).i(kTrue);
                else
                    pay_->t("C").null().null().i(0);
                if (verified)
                    pay_->i(kTrue).t(DbDateTime(Past(paidAt.addSecs(3600)))).i(cashier);
                else
                    pay_->i(0).null().null();
                pay_->done();
                if (h.voided) continue;
                RegisterDay& g = regs[session];
                if (method == 0) {
                    g.cash += amount;
                } else if (card) {
                    g.cards += amount;
                    ++g.cardCount;
                    if (verified) {
                        g.actCards += amount;
                        ++g.actCardCount;
                    }
                } else {
                    g.slips += amount;
                    ++g.slipCount;
                    if (verified) {
                        g.actSlips += amount;
                        ++g.actSlipCount;
                    }
                }
            }
        }

        // The check row: totals as the order screen stores them after every change (the
        // extra total carries the surcharges, so that items + discounts + extras is the net).
        const bool requested = h.open && rng_.chance(0.12);
        check_->stamp(DbDateTime(h.open ? h.created : h.closed));
        check_->i(h.id).t(DbDate(day)).t(QByteArray::number(h.serial)).t("D");
        check_->t(h.voided ? "V" : h.open ? "O" : "C");
        if (h.voided)
            check_->t("C");
        else
            check_->null();
        check_->i(p.id).iOrNull(h.cust).iOrNull(h.nonMember).d(h.guests).i(p.duration).money(t.sub).money(t.surcharge).money(t.disc);
        check_->money(t.extra + t.surcharge).i(h.combined ? kTrue : 0).iOrNull(h.splitFrom);
        check_->t(QByteArray::number(rng_.range(1000, 9999))).i(h.server).iOrNull(h.session);
        if (h.open)
            check_->null().null();
        else
            check_->i(registers_[h.reg]).i(cashier);
        if (h.open)
            check_->i(requested ? kTrue : 0).tOrNull(requested ? DbDateTime(Past(h.created.addSecs(3000))) : QByteArray());
        else
            check_->i(kTrue).t(DbDateTime(h.closed.addSecs(-300)));
        if (h.voided)
            check_->t(DbDateTime(Past(h.closed.addSecs(600)))).i(managers_[0]).iOrNull(h.voidReason);
        else
            check_->null().null().null();
        check_->money(tips);
        if (h.open)
            check_->null();
        else
            check_->t(DbDateTime(h.closed));
        check_->t(DbDateTime(h.created)).done();
        if (h.open && requested) requestedTables_.push_back(h.table);

        // The lines, and the stock their served food used.
        line_->stamp(DbDateTime(h.open ? h.created : h.closed));
        int minute = 0;
        for (const Line& l : lines) {
            const QDateTime ordered = Past(h.created.addSecs(static_cast<qint64>(minute) * 60));
            if (l.type == 'B' || l.type == 'F' || l.type == 'C') minute += rng_.range(0, 3);
            const bool kitchenLine = l.type == 'B' || l.type == 'F' || l.type == 'C' || l.type == 'P';
            const char status = h.voided ? 'V' : l.status;
            line_->i(l.id).i(h.id).iOrNull(l.itemId).t(l.name).t(QByteArray(1, l.type)).d(l.qty).money(l.price).money(l.adj);
            line_->iOrNull(l.parent).d(l.level).d(l.extraId).i(l.isSet ? kTrue : 0);
            if (l.hold)
                line_->t(DbDateTime(h.created.addSecs(3600)));
            else
                line_->null();
            line_->i(l.suppressZero ? kTrue : 0).i(0).i(h.server).t(QByteArray(1, status));
            // A void of the check marks its lines with the check's reason, as the void does.
            if (status == 'V')
                line_->t(h.voided ? QByteArray(1, l.status) : QByteArray("N"))
                    .t(DbDateTime(Past(ordered.addSecs(300))))
                    .i(managers_[0])
                    .iOrNull(h.voided && l.status != 'V' ? h.voidReason : l.voidReason);
            else
                line_->null().null().null().null();
            line_->i(l.status == 'R' ? 1 : 0).i(kitchenLine && l.printed ? kTrue : 0).t(DbDateTime(ordered));
            line_->i(kitchenLine && l.prepared ? kTrue : 0);
            if (kitchenLine && l.prepared)
                line_->t(DbDateTime(Past(ordered.addSecs(600))));
            else
                line_->null();
            if (kitchenLine && l.ready)
                line_->t(DbDateTime(Past(ordered.addSecs(900))));
            else
                line_->null();
            if (kitchenLine && l.status == 'S')
                line_->t(DbDateTime(Past(ordered.addSecs(1200))));
            else
                line_->null();
            const bool served = kitchenLine && l.status == 'S';
            line_->d(kitchenLine && !served && l.status != 'V' ? l.qty : 0).d(kitchenLine && l.ready ? l.qty : 0);
            line_->d(served ? l.qty : 0).done();
            if (!l.formula.isEmpty()) formula_->i(++formulaId_).i(l.id).t(l.formula).t(QByteArray(1, l.formulaType)).done();
            if (served && !h.voided && !isToday)
                for (const auto& r : recipes_.value(l.itemId)) usage[r.first] += r.second * l.qty;
        }
    }

    // The state of a line of a check still open today, spread over every kitchen state.
    void KitchenState(Line& l)
    {
        const int s = rng_.range(0, 99);
        l.printed = l.prepared = l.ready = false;
        if (s < 15) {
            l.status = 'N'; // not yet sent
        } else if (s < 40) {
            l.status = 'N';
            l.printed = true; // sent, cooking
        } else if (s < 55) {
            l.status = 'N';
            l.printed = l.prepared = true;
        } else if (s < 65) {
            l.status = 'N';
            l.printed = l.prepared = l.ready = true;
        } else if (s < 73) {
            l.status = 'H';
            l.hold = true;
        } else if (s < 80) {
            l.status = 'R';
            l.printed = true;
        } else if (s < 95) {
            l.status = 'S';
            l.printed = l.prepared = l.ready = true;
        } else {
            l.status = 'V';
            l.printed = true;
            l.voidReason = VoidReason();
        }
    }

    int64_t PickTable(const PeriodRef& p, bool open)
    {
        if (!open) return rng_.pick(p.tables);
        for (int tries = 0; tries < 1000; ++tries) {
            const int64_t t = rng_.pick(p.tables);
            if (std::find(openTables_.begin(), openTables_.end(), t) == openTables_.end()) return t;
        }
        return rng_.pick(p.tables);
    }

    // A table for a booking still to come: the one drawn unless a booking still to come holds it
    // for part of the same time, for a table is promised to one party at a time (the booking
    // screens refuse a second). The table taken is held for the booking's duration.
    int64_t FreeTable(const PeriodRef& p, const QDateTime& booked, int64_t drawn)
    {
        const qint64 from = booked.toSecsSinceEpoch(), to = from + static_cast<qint64>(p.duration) * 60;
        auto taken = [&](int64_t t) {
            const auto held = held_.constFind(t);
            if (held == held_.cend()) return false;
            for (const auto& h : *held)
                if (from < h.second && h.first < to) return true;
            return false;
        };
        int64_t table = drawn;
        for (int tries = 0; taken(table) && tries < 1000; ++tries) table = rng_.pick(p.tables);
        held_[table].push_back({from, to});
        return table;
    }

    void Booking(int64_t id, const QDate& day, const PeriodRef& p, const QDateTime& booked, const QDateTime& arrived, int covers,
                 int64_t table, int customerType, int64_t cust, int64_t nonMember, const char* status, const char* tableStatus)
    {
        const int64_t host = hosts_[static_cast<size_t>(rng_.range(0, int(hosts_.size()) - 1))];
        // One draw per statement: the order of a call's arguments is the compiler's choice.
        const int daysBefore = rng_.range(0, 20);
        const int hour = rng_.range(10, 20);
        const QDateTime madeAt = QDateTime(day.addDays(-daysBefore), QTime(hour, rng_.range(0, 59)), Qt::UTC);
        booking_->stamp(DbDateTime(arrived.isValid() ? arrived : madeAt));
        booking_->i(id).t(DbDate(day)).t(DbTimeOfDay(booked.time().hour(), booked.time().minute()));
        if (arrived.isValid())
            booking_->t(DbDateTime(arrived));
        else
            booking_->null();
        booking_->i(p.duration).i(covers).i(p.id).t(table ? tableName_.value(table) : QByteArray()).i(customerType).t(Phone());
        booking_->iOrNull(cust).iOrNull(nonMember).t(status).i(host).iOrNull(rng_.chance(0.5) ? host : 0);
        const bool cancelled = qstrcmp(status, "CANCEL") == 0 || qstrcmp(status, "DELETED") == 0;
        if (cancelled)
            booking_->i(host).t(DbDateTime(madeAt.addSecs(7200)));
        else
            booking_->null().null();
        booking_->i(0).t("P").t(DbDateTime(madeAt));
        booking_->iOrNull(specialDates_ > 0 && rng_.chance(0.06) ? rng_.range(1, specialDates_) : 0).done();
        if (table) {
            tableRes_->stamp(DbDateTime(arrived.isValid() ? arrived : madeAt));
            tableRes_->i(++tableResId_).i(id).i(table).i(covers).t(tableStatus);
            if (arrived.isValid())
                tableRes_->t(DbDateTime(arrived));
            else
                tableRes_->null();
            tableRes_->i(0).done();
        }
    }

    // Bookings that brought no check: cancelled, no-shows, deleted, unassigned; today's later
    // bookings still to come.
    void OtherBookings(const QDate& day, const PeriodRef& p, bool isToday, const QDateTime& now)
    {
        const int n = Scaled(76 * BookingShare(p));
        for (int k = 0; k < n; ++k) {
            const int minute = p.from + (p.to - p.from - 30) * k / n;
            const QDateTime booked = At(day, minute / 15 * 15);
            const int covers = rng_.range(1, 8);
            const bool member = rng_.chance(0.6);
            const int64_t cust = member ? rng_.range(1, static_cast<int>(members_)) : 0;
            const int64_t nonMember =
                member ? 0 : rng_.range(static_cast<int>(firstNonMember_), static_cast<int>(nonMemberNext_ - 1));
            int64_t table = rng_.pick(p.tables);
            const char* status;
            const char* tableStatus;
            if (isToday && booked > now) {
                status = "SET";
                tableStatus = "SET";
                table = FreeTable(p, booked, table);
            } else {
                const int r = rng_.range(0, 99);
                status = r < 45 ? "CANCEL" : r < 80 ? "NOSHOW" : r < 90 ? "DELETED" : "UNASSIGN";
                tableStatus = r < 45 ? "CANCEL" : r < 80 ? "NOSHOW" : "CANCEL";
            }
            const bool unassigned = qstrcmp(status, "UNASSIGN") == 0;
            Booking(++bookingId_, day, p, booked, QDateTime(), covers, unassigned ? 0 : table, member ? 0 : 1, cust, nonMember,
                    status, tableStatus);
        }
    }

    void FutureBookings()
    {
        for (int d = 1; d <= 14; ++d) {
            const QDate day = today_.addDays(d);
            for (const PeriodRef& p : periods_) {
                if (!p.bookings) continue;
                const int n = Scaled(40 * BookingShare(p));
                for (int k = 0; k < n; ++k) {
                    const QDateTime booked = At(day, (p.from + (p.to - p.from - 30) * k / n) / 15 * 15);
                    const bool member = rng_.chance(0.6);
                    const int covers = rng_.range(1, 8);
                    const int64_t table = FreeTable(p, booked, rng_.pick(p.tables));
                    const int64_t cust = member ? rng_.range(1, static_cast<int>(members_)) : 0;
                    const int64_t guest =
                        member ? 0 : rng_.range(static_cast<int>(firstNonMember_), static_cast<int>(nonMemberNext_ - 1));
                    Booking(++bookingId_, day, p, booked, QDateTime(), covers, table, member ? 0 : 1, cust, guest, "SET", "SET");
                }
            }
        }
    }

    // Waiting tickets of one meal period, numbered per queue from its start number.
    void Waiting(const QDate& day, const PeriodRef& p, bool isToday, const QDateTime& now)
    {
        const int n = Scaled(150 * p.share);
        std::vector<int> next;
        for (const auto& q : queues_) next.push_back(q[2]);
        auto ticket = [&](const QDateTime& arrived, const char* status, bool assigned) {
            const int covers = rng_.range(1, 8);
            size_t q = 0;
            while (q + 1 < queues_.size() && !(covers >= queues_[q][0] && covers <= queues_[q][1])) ++q;
            const int number = queues_.empty() ? static_cast<int>(waitingId_ + 1) : next[q]++;
            const int64_t table = rng_.pick(p.tables);
            const int wait = rng_.range(5, 40);
            const int64_t guest = rng_.range(static_cast<int>(firstNonMember_), static_cast<int>(nonMemberNext_ - 1));
            waiting_->stamp(DbDateTime(assigned ? Past(arrived.addSecs(wait * 60)) : arrived));
            waiting_->i(++waitingId_).i(number).i(tableVenue_.value(table, 1)).t(DbDate(day)).i(p.id).null().i(guest);
            waiting_->t(QByteArray("Guest ") + QByteArray::number(number))
                .t(Phone())
                .i(2)
                .i(covers)
                .i(p.duration)
                .i(wait)
                .i(wait);
            waiting_->i(table).t(DbTimeOfDay(arrived.time().hour(), arrived.time().minute())).i(kTrue).t(status);
            waiting_->i(assigned ? kTrue : 0);
            if (assigned)
                waiting_->t(DbDateTime(Past(arrived.addSecs(wait * 60))));
            else
                waiting_->null();
            waiting_->t(DbDateTime(arrived)).done();
        };
        for (int k = 0; k < n; ++k) {
            const QDateTime arrived = At(day, p.from + (p.to - p.from - 60) * k / n + rng_.range(0, 10));
            if (isToday && arrived > now.addSecs(-30 * 60)) break;
            const int r = rng_.range(0, 99);
            ticket(arrived, r < 75 ? "SET" : r < 90 ? "CANCEL" : "DELETED", r < 75);
        }
        // The queue at this moment of the period running: parties who came in the last half
        // hour, none before the period opened.
        if (isToday && PeriodAt(nowMinutes_).id == p.id && p.from <= nowMinutes_ && nowMinutes_ <= p.to)
            for (int k = 0, m = PartiesWaitingNow(); k < m; ++k)
                ticket(std::max(At(day, p.from), now.addSecs(-60 * (30 - 30 * k / m))), "SET", false);
    }

    // A full house at the height of dinner: sixty parties wait for the tables the open checks
    // hold, the figure the waiting list is measured at.
    int PartiesWaitingNow() const { return std::max(3, Scaled(60)); }

    // The minute of the day the cashiers change shift at every register: in the middle of dinner.
    static constexpr int kShiftChange = 20 * 60;

    // The registers signed in today (the first ones); the others are free.
    size_t SignedInToday() const { return std::max<size_t>(1, std::min<size_t>(3, registers_.size() / 2)); }

    // This period's part of the bookings of the periods that take them.
    double BookingShare(const PeriodRef& p) const
    {
        double all = 0;
        for (const PeriodRef& q : periods_)
            if (q.bookings) all += q.share;
        return all > 0 ? p.share / all : 0;
    }

    // The meal period the program runs at this minute of the business day (the one of the lowest
    // id whose hours hold it, its end included), else the last one begun, else the first.
    const PeriodRef& PeriodAt(int minute) const
    {
        for (const PeriodRef& p : periods_)
            if (p.from <= minute && minute <= p.to) return p;
        const PeriodRef* begun = nullptr;
        for (const PeriodRef& p : periods_)
            if (p.from <= minute && (!begun || p.from > begun->from)) begun = &p;
        return begun ? *begun : periods_.front();
    }

    void Finish()
    {
        const std::vector<std::unique_ptr<Rows>*> all = {&check_,    &line_,    &formula_, &link_,  &pay_,   &hist_,  &booking_,
                                                         &tableRes_, &waiting_, &session_, &clock_, &usage_, &payout_};
        for (auto* r : all) out_.rows[(*r)->table()] += (*r)->written();
        // Tables with a check still open are ordered, or asked for their bill.
        for (int64_t t : openTables_) {
            const bool req = std::find(requestedTables_.begin(), requestedTables_.end(), t) != requestedTables_.end();
            c_.Execute(QStringLiteral("UPDATE P_Tables SET TableStatus=? WHERE id=?"),
                       {req ? QStringLiteral("REQCHECK") : QStringLiteral("ORDERED"), static_cast<long long>(t)});
        }
        // The key sequences stand past every key handed out, as GetPk leaves them.
        const struct {
            const char* table;
            const char* column;
        } keyed[] = {{"P_Check", "id"},
                     {"P_CheckDtls", "id"},
                     {"P_CheckDtlFormula", "id"},
                     {"P_ResTableCheck", "id"},
                     {"P_Payment", "id"},
                     {"P_CashRegHistory", "id"},
                     {"P_Reservation", "booking_id"},
                     {"P_TableReserved", "id"},
                     {"P_WaitingList", "id"},
                     {"P_Session", "id"},
                     {"P_EmployeeClockInOut", "id"},
                     {"P_InventoryUsage", "Id"},
                     {"P_Customer", "cust_id"},
                     {"P_NonMbrCustomer", "id"},
                     {"P_PayOut", "id"}};
        for (const auto& k : keyed) {
            const int64_t next = c_.Query(QStringLiteral("SELECT COALESCE(MAX(%1),0)+1 FROM %2")
                                              .arg(QLatin1String(k.column), QLatin1String(k.table)))[0]
                                     .toInt();
            SetKeySequence(c_, QString::fromLatin1(k.table), QString::fromLatin1(k.column), next);
        }
        SetKeySequence(c_, QStringLiteral("P_Check"), QStringLiteral("CheckSerial"), serial_ + 1);
        c_.Execute(QStringLiteral("UPDATE l_sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname='NEXT_CHECK_NO'"),
                   {QString::number(serial_ + 1)});
    }

    IConnection& c_;
    const Options& o_;
    Outcome& out_;
    Rng rng_;
    QDate today_;
    int nowMinutes_;   // of today, the moment the business is in progress at
    QDateTime now_;    // of the day being written

    std::list<qv::Recordset> kept_;
    std::vector<PeriodRef> periods_;
    QHash<int64_t, std::vector<Item>> modifiers_; // by item
    QHash<int64_t, std::vector<Item>> setParts_;
    QHash<int64_t, QByteArray> tableName_;
    QHash<int64_t, int> tableVenue_;
    std::vector<int64_t> managers_, cashiers_, servers_, hosts_, kitchen_;
    std::vector<int64_t> cardMethods_, otherMethods_, registers_;
    QHash<int64_t, std::vector<std::pair<int64_t, double>>> recipes_;
    std::vector<std::array<int, 3>> queues_;
    int64_t members_ = 0, firstNonMember_ = 0, nonMemberNext_ = 0;
    std::vector<int64_t> openTables_, requestedTables_;
    QHash<int64_t, std::vector<std::pair<qint64, qint64>>> held_; // bookings still to come, by table: from, to
    std::vector<Charge> itemDiscounts_, checkDiscounts_, surcharges_;
    int voidReasons_ = 0, payoutTypes_ = 0, custTypes_ = 0, referrals_ = 0, specialDates_ = 0;

    std::unique_ptr<Rows> check_, line_, formula_, link_, pay_, hist_, booking_, tableRes_, waiting_, session_, clock_, usage_,
        payout_;
    int64_t checkId_ = 0, serial_ = 0, lineId_ = 0, formulaId_ = 0, linkId_ = 0, paymentId_ = 0, histId_ = 0;
    int64_t bookingId_ = 0, tableResId_ = 0, waitingId_ = 0, sessionId_ = 0, clockId_ = 0, usageId_ = 0, payoutId_ = 0;
};

} // namespace

// Days before today written with the indexes in place.
constexpr int kDaysWrittenIndexed = 28;

void WriteBusyYear(IConnection& conn, const Options& opts, Outcome& out)
{
    qv::Transaction tx(conn);
    // Written in bulk: the indexes are built once from the loaded rows (sorting a million keys
    // is cheaper than a million inserts into four indexes), and the daily item sales, kept by
    // triggers on every check and line the program writes, are summed once at the end; then the
    // indexes and triggers come back as the schema made them. The year reads nothing while it
    // writes, so it needs none of them.
    // An index built from sorted keys has full pages, where one a restaurant wrote row by row
    // has room at the places its new rows go (the end of each item's lines, today's checks):
    // in a built one, nearly every item's first press of the day would split a page. So the
    // indexes are built before the last weeks, which then go in row by row as the program's
    // writes do.
    QStringList indexes, triggers;
    const qv::Recordset rs = conn.Query(
        QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE sql IS NOT NULL AND (type='index' OR (type='trigger'"
                       " AND name LIKE 'tr_dailyitemsales_%'))"));
    for (const auto& r : rs.Rows()) {
        const bool index = r[0].toString() == QLatin1String("index");
        (index ? indexes : triggers) << r[2].toString();
        conn.Execute((index ? QStringLiteral("DROP INDEX ") : QStringLiteral("DROP TRIGGER ")) + r[1].toString());
    }
    Year(conn, opts, out).Run(kDaysWrittenIndexed, [&] {
        for (const QString& sql : std::as_const(indexes)) conn.ExecuteScript(sql);
    });
    if (HasTable(conn, QStringLiteral("S_DailyItemSales"))) {
        conn.Execute(QStringLiteral("DELETE FROM S_DailyItemSales"));
        out.rows[QStringLiteral("S_DailyItemSales")] =
            conn.Execute(QStringLiteral("INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)"
                                        " SELECT SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id FROM qryDailyItemSalesOfLines"));
    }
    for (const QString& sql : std::as_const(triggers)) conn.ExecuteScript(sql);
    tx.Commit();
}

} // namespace qvdbgen
