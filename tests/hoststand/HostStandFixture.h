/*
 * Sets up the shared state the host-stand tests start from and gives them short ways to change and
 * read it. SetUp fills the program's globals, logs in, swaps the hook tables for recording ones
 * and then inserts the rows. A test describes a booking with the Booking builder, hands it to
 * AddBooking, and reads the result back through Status, Handle or Val. Time is held in three
 * places that SetNow moves together. The hooks are global and capture the fixture, so TearDown has
 * to put default ones back before the object goes away.
 */
#pragma once
// A small restaurant for the host stand: two venues with a floor plan each, lunch within one
// day and dinner past midnight, a member and a non-member guest, and helpers that write
// bookings, checks and blocks directly so each test states its data. The logged-in user is the
// super user; the clock stands at Wednesday 2026-03-04 12:30, during lunch.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "hoststand/HoststandHooks.h"
#include "menu/MenuFixture.h"
#include "rules/RulesHooks.h"

#include <QDateTime>
#include <deque>
#include <vector>

namespace hoststandtest {

// These values are row ids, and the SQL in SetUp repeats them as plain numbers, so both must
// change together. An id is not the table's name: kT10 is id 4 and is called "10". SetUp inserts
// no row for kClosedT.
enum Venue : long { kMain = 1, kTerrace = 2 };
enum Period : long { kLunch = 1, kDinner = 2 };
enum Table : long { kT1 = 1, kT2 = 2, kT3 = 3, kT10 = 4, kTerraceT = 5, kClosedT = 6 };
constexpr long kMember = 100;
constexpr long kNonMember = 200;

class HostStandTest : public qvtest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        now = QDateTime(QDate(2026, 3, 4), QTime(12, 30));
        SetNow(now);
        auto& s = qv::g();
        s.gCurrentPeriodId = kLunch;
        s.gSystemType = qv::enDineIn;
        s.gMaxKeepCount = 2;
        s.gPastMaxMin = 15;
        s.gKeepMaxMin = 10;
        // Here mm means the month: the ticket test expects 2026-03-04 to come out as 2026/03/04.
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        bas_common::LoadLangCaptions();
        ASSERT_TRUE(LogIn(QStringLiteral("1"), QStringLiteral("1234")));
        // Drops whatever the log-in showed, so that Shown and message counts see only what the
        // test causes.
        user.shown.clear();

        auto& rh = qv::rules::hooks();
        // Starts from a default table, so only the two hooks installed below are recorded, in the
        // order the calls come in.
        rh = qv::rules::RulesHooks();
        rh.PrintTableTicket.Install([this](long booking, bool) { ticketsPrinted.push_back(booking); });
        rh.ResvStatusChanged.Install([this](long booking) { statusChanged.push_back(booking); });
        qv::hoststand::hooks() = qv::hoststand::HoststandHooks();

        Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main','A'),(2,'Terrace','A'),(3,'Old','I')");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'Daily')");
        AddPeriod(kLunch, "Lunch", "11:00 AM", "02:00 PM", false);
        AddPeriod(kDinner, "Dinner", "06:00 PM", "02:00 AM", true);
        Exec("INSERT INTO P_FloorPlan (Id,FloorPlanName,VenueId) VALUES (10,'Main plan',1),(20,'Terrace plan',2)");
        // Both meal periods get both floor plans, so every table inserted below belongs to a plan
        // of lunch and of dinner.
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id,service_item_id,FloorPlanId) VALUES (1,1,10),(2,1,20),(3,2,10),(4,2,20)");
        // The four main tables cover each mix of the two flags: table 1 has neither, 2 is smoking,
        // 3 is members only and 10 is both.
        AddTable(kT1, kMain, "1", 10, 4);
        AddTable(kT2, kMain, "2", 10, 2, true);
        AddTable(kT3, kMain, "3", 10, 6, false, true);
        AddTable(kT10, kMain, "10", 10, 8, true, true);
        AddTable(kTerraceT, kTerrace, "T1", 20, 4);
        Exec("INSERT INTO P_Customer (cust_id,membership_no,title,cust_name,cust_lastname) VALUES (100,'M100','Ms','Ann','Lee')");
        Exec("INSERT INTO P_NonMbrCustomer (id,title,cust_name,cust_lastname) VALUES (200,'Mr','Bob','Ray')");
    }
    void TearDown() override
    {
        // The installed lambdas hold this fixture's address; left in the global tables they would
        // outlive it and write into a destroyed object.
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::hoststand::hooks() = qv::hoststand::HoststandHooks();
        MenuTest::TearDown();
    }

    // The super user logs off and a server, without the host's rights, logs in.
    bool LogInAsServer()
    {
        CommonRoutines::Logoff(0);
        return LogIn(QStringLiteral("21"), QStringLiteral("2121"));
    }
    void SetNow(const QDateTime& t)
    {
        // Code under test may read the member through a lambda, the overridden clock or the
        // global, so a test that moves the time should come through here rather than assign now
        // alone.
        now = t;
        qv::clock::SetOverride(t);
        qv::g().gCurrentTime = t;
    }
    void Exec(const char* sql, const qv::Params& p = {}) { qv::g().gConn->Execute(QString::fromUtf8(sql), p); }
    qv::Value Val(const char* sql, const qv::Params& p = {}) { return One(QString::fromUtf8(sql), p); }

    void AddPeriod(long id, const char* name, const char* from, const char* to, bool nextDay)
    {
        // Parameters follow the column order: id and name, then from, to and next-day for Monday
        // to Sunday, 2 + 7 * 3 = 23 values for 23 placeholders. Service_id is fixed at 1, the
        // P_MealPeriod row from SetUp.
        qv::Params p{id, name};
        for (int d = 0; d < 7; ++d) {
            p.emplace_back(from);
            p.emplace_back(to);
            p.emplace_back(nextDay);
        }
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,"
             "mon_from_time,mon_to_time,mon_to_nextday,tue_from_time,tue_to_time,tue_to_nextday,"
             "wed_from_time,wed_to_time,wed_to_nextday,thu_from_time,thu_to_time,thu_to_nextday,"
             "fri_from_time,fri_to_time,fri_to_nextday,sat_from_time,sat_to_time,sat_to_nextday,"
             "sun_from_time,sun_to_time,sun_to_nextday) VALUES (?,1,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             p);
    }
    void AddTable(long id, long venue, const char* name, long plan, int seats, bool smoke = false, bool memberOnly = false)
    {
        // The table and its place on the floor plan share one id and the same covers, so a test
        // can use the table id for either row.
        Exec("INSERT INTO P_Tables (id,VenueId,TableName,Covers) VALUES (?,?,?,?)", {id, venue, name, seats});
        Exec("INSERT INTO P_FloorTables (Id,Table_Id,FloorPlanId,Covers,Smoke,MemberOnly) VALUES (?,?,?,?,?,?)",
             {id, id, plan, seats, qv::Value(smoke), qv::Value(memberOnly)});
    }

    // A booking as the tests write it: a member's lunch booking on table 1, booked, unless said.
    struct Booking {
        long id = 0;
        QDate date;
        QTime time;
        long period = kLunch;
        int custType = 0; // 0 member, 1 non-member, 2 walk-in
        std::vector<long> tables{kT1};
        QString status = QStringLiteral("SET"); // of the table rows
        QString handle = QStringLiteral("SET"); // of the booking
        QDateTime arrival;
        int covers = 2;
        int keeps = 0;
        double flag = 0;
        bool confirmed = false;

        // Each setter assigns, then the comma operator yields *this, so calls chain. The chain
        // works on the temporary from Bk, which lives until the end of the full statement and so
        // outlasts the AddBooking call around it.
        Booking& Date(const QDate& d) { return date = d, *this; }
        Booking& At(const QTime& t) { return time = t, *this; }
        Booking& Period(long p) { return period = p, *this; }
        Booking& Cust(int type) { return custType = type, *this; }
        Booking& Tables(std::vector<long> t) { return tables = std::move(t), *this; }
        Booking& Status(const QString& s) { return status = s, *this; }
        Booking& Handle(const QString& s) { return handle = s, *this; }
        Booking& Arrival(const QDateTime& t) { return arrival = t, *this; }
        Booking& Covers(int n) { return covers = n, *this; }
        Booking& Keeps(int n) { return keeps = n, *this; }
        Booking& Flag(double f) { return flag = f, *this; }
        Booking& Confirmed(bool on) { return confirmed = on, *this; }
    };
    static Booking Bk(long id)
    {
        Booking b;
        b.id = id;
        return b;
    }
    void AddBooking(const Booking& b)
    {
        // The customer type decides which id is filled: a member gets cust_id 100, a non-member
        // nonmember_id 200, and a walk-in nonmember_id 1 with isWalkin set. Date and time go into
        // separate columns, the date at midnight and the time on 1899-12-30. A booking without a
        // date falls on the fixture's day.
        const bool walkin = b.custType == 2;
        Exec("INSERT INTO P_Reservation (booking_id,calendar_date,schedule_time,service_item_id,ReservedCovers,"
             "reserveCustomerType,cust_id,nonmember_id,handle_status,isWalkin,MarkFlag,isConfirmed,reservedtables,"
             "arrival_time) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {b.id, qv::Value(QDateTime(b.date.isValid() ? b.date : now.date(), QTime(0, 0))),
              qv::Value(QDateTime(QDate(1899, 12, 30), b.time)), b.period, b.covers, b.custType,
              b.custType == 0 ? qv::Value(kMember) : qv::Value::null(),
              b.custType == 1 ? qv::Value(kNonMember) : (walkin ? qv::Value(1) : qv::Value::null()), b.handle, qv::Value(walkin),
              b.flag, qv::Value(b.confirmed), QStringLiteral("T"), qv::Value(b.arrival)});
        // Each table row carries the full covers, not a share: a booking of 2 on two tables writes
        // 2 and 2. The id is one above the highest present, so rows are numbered in the order they
        // are added.
        for (long t : b.tables)
            Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,covers,ReserveStatus,ArrivalTime,curKeepCount) VALUES "
                 "((SELECT COALESCE(MAX(id),0)+1 FROM P_TableReserved),?,?,?,?,?,?)",
                 {b.id, t, b.covers, b.status, qv::Value(b.arrival), b.keeps});
    }
    // An open check of the lunch on a table, opened at the given moment.
    void AddCheck(long id, long table, const QDateTime& opened, bool requested = false, long period = kLunch)
    {
        // CheckDate is the opening day at midnight, while CheckCreationTime keeps the moment
        // itself. The check reaches its table only through the P_ResTableCheck row written next.
        Exec("INSERT INTO P_Check (id,CheckDate,CheckSerial,CheckStatus,service_item_id,NumberOfGuest,RequestCheck,"
             "CheckCreationTime,NonMember_Id) VALUES (?,?,?,'O',?,3,?,?,?)",
             {id, qv::Value(QDateTime(opened.date(), QTime(0, 0))), QString::number(id), period, qv::Value(requested),
              qv::Value(opened), kNonMember});
        Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES ((SELECT COALESCE(MAX(id),0)+1 FROM P_ResTableCheck),?,?)",
             {table, id});
    }
    QString Status(long booking, long table)
    {
        return Val("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=? AND table_id=?", {booking, table}).toString();
    }
    QString Handle(long booking)
    {
        return Val("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {booking}).toString();
    }
    bool Shown(long textId) const
    {
        // Only the part of the text before its first placeholder or written-out \n is compared,
        // since the shown message has the values filled in. "Table %s is taken" would be looked
        // for as "Table ".
        QString t = bas_common::GetLangText(textId).section(QStringLiteral("%s"), 0, 0).section(QStringLiteral("&s"), 0, 0);
        t = t.section(QStringLiteral("\\n"), 0, 0);
        for (const auto& m : user.shown)
            if (m.message.contains(t)) return true;
        return false;
    }

    QDateTime now;
    std::vector<long> ticketsPrinted;
    std::vector<long> statusChanged;
};

} // namespace hoststandtest
