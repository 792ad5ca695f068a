/*
 * Prepares the databases, a fixed clock and the global state for each test, and gives the tests
 * static helpers that write rows through the shared connection gConn. SetUp opens the databases
 * before its first insert, and the helpers can only be used after that. A test adds its own rows,
 * hands a Request to a TableLayoutLogic, and calls Load, which takes the logic through its
 * start-up steps in their fixed order. Select then picks a table by id, while One, Count and Shown
 * read back what reached the database or the user.
 */
#pragma once
// A small restaurant for the table screen: two meal periods (lunch, and a dinner that runs to
// 02:00 of the next day), two venues, a plan of six tables in the main hall used by both meal
// periods, and helpers that write bookings, checks and blocks directly, so each test states
// its data. The clock stands at Wednesday 4 March 2026, 19:30.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/TableLayoutLogic.h"
#include "menu/MenuHooks.h"
#include "rules/RulesHooks.h"
#include "support/TestSupport.h"

#include <QDateTime>

namespace floorplantest {

// The writers are static and work on the global state, so only Load and Shown need the fixture
// object, for today and for the scripted user.
class FloorPlanTest : public qvtest::QvTest {
protected:
    // SetUp repeats these ids as literals in its SQL (1 and 2 for the venues and the meal periods,
    // 10 for the plan), so a change here needs the same change there.
    static constexpr long kLunch = 1;
    static constexpr long kDinner = 2;
    static constexpr long kHall = 1;
    static constexpr long kTerrace = 2;
    static constexpr long kPlan = 10;

    void SetUp() override
    {
        // The base class goes first, then the databases, because every Exec below runs on gConn.
        QvTest::SetUp();
        OpenDatabases();
        // The hook tables are globals that outlive a test. Fresh ones drop any handler an earlier
        // test installed, so a test that scripts nothing starts with the defaults.
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        menu::hooks() = menu::MenuHooks();
        qv::rules::hooks() = qv::rules::RulesHooks();
        today = QDate(2026, 3, 4); // a Wednesday
        now = QDateTime(today, QTime(19, 30));
        // The override and gCurrentTime get the same moment, so code that reads either one sees
        // 19:30. That lies inside dinner (18:00 to 02:00) and after the end of lunch at 15:00.
        qv::clock::SetOverride(now);
        auto& s = qv::g();
        s.gCurrentTime = now;
        s.gLoginEmployeeId = 7;
        s.gDbFolder = dir.path() + u'/';
        s.gSystemType = qv::enDineIn;
        s.gLangIndex = 0;
        // A live session of a user with every right; tests of a refused right take it away.
        s.gSessionId = 1;
        s.gIsSuperUser = true;
        // The row must agree with the globals above: id 1 is gSessionId and EmployeeID 7 is
        // gLoginEmployeeId. The login at 17:00 lies before the fixed clock.
        Exec("INSERT INTO P_Session (id, EmployeeID, LoginTime, SessStatus) VALUES (1, 7, '2026-03-04 17:00:00', 'A')");

        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Daily')");
        // AddMealPeriod writes Service_id 1 as a literal, so the service row above has to exist
        // under that id.
        AddMealPeriod(kLunch, "Lunch", "11:00 AM", "03:00 PM", false);
        AddMealPeriod(kDinner, "Dinner", "06:00 PM", "02:00 AM", true);
        Exec("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (1,'Main Hall','A')");
        Exec("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (2,'Terrace','A')");
        Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId, LayoutImageFileName, LayoutImageWidth, LayoutImageHeight,"
             " XPos, YPos) VALUES (10,'Hall',1,'hall.png',9000,6000,0,0)");
        // One link row per meal period ties lunch and dinner to the same plan. The terrace gets no
        // plan here, so a test that needs tables there adds its own.
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (1,1,10)");
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (2,2,10)");
        // The tables stand in one row, 1400 apart: T1 at 600, T2 at 2000, up to T6 at 600 + 5 *
        // 1400 = 7600, inside the plan width of 9000. Odd tables have 4 covers, even ones 2.
        for (int i = 1; i <= 6; ++i) AddTable(i, QStringLiteral("T%1").arg(i), kPlan, 600 + (i - 1) * 1400, 900, i % 2 ? 4 : 2);
    }
    void TearDown() override
    {
        // Handlers installed by a test may hold pointers to its local objects, as those of
        // ScriptedDialogs do. Dropping them here keeps a later call from reaching an object that
        // is gone.
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        menu::hooks() = menu::MenuHooks();
        qv::rules::hooks() = qv::rules::RulesHooks();
        QvTest::TearDown();
    }

    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    static void Exec(const char* sql, const qv::Params& p = {}) { Exec(QString::fromUtf8(sql), p); }
    // Gives the first column of the first row, or a default Value when the query finds no row.
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    static QString Db(const QDateTime& t) { return qv::ToDbDateTime(t); }
    static QString Day(const QDate& d) { return qv::ToDbDateTime(QDateTime(d, QTime(0, 0))); }
    // A time without a date is stored as a moment on 30 December 1899, the zero day of OLE dates:
    // 19:30 becomes 1899-12-30 19:30.
    static QString TimeOfDay(const QTime& t) { return qv::ToDbDateTime(QDateTime(QDate(1899, 12, 30), t)); }

    // Gives all seven days the same hours, so a test may move to another date without new data.
    // nextDay marks a closing time that belongs to the following day, as with dinner ending at
    // 02:00 AM.
    static void AddMealPeriod(long id, const char* name, const char* from, const char* to, bool nextDay)
    {
        QString cols, vals;
        qv::Params p{id, QString::fromLatin1(name)};
        for (const char* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
            // A single arg call fills every %1, so "mon" yields mon_from_time, mon_to_time and
            // mon_to_nextday. Columns, placeholders and parameters grow together in this loop and
            // must keep the same order: 2 + 7 * 3 = 23 values in the end.
            cols += QStringLiteral(", %1_from_time, %1_to_time, %1_to_nextday").arg(QLatin1String(d));
            vals += QStringLiteral(", ?, ?, ?");
            p.emplace_back(QString::fromLatin1(from));
            p.emplace_back(QString::fromLatin1(to));
            p.emplace_back(nextDay);
        }
        Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item") + cols +
                 QStringLiteral(") VALUES (?, 1, ?") + vals + u')',
             p);
    }
    // Writes the table itself and its place on a plan, with the same covers in both rows. The plan
    // and the venue are separate arguments, so a table on a plan outside the main hall needs its
    // venue passed too.
    static void AddTable(long id, const QString& name, long plan, long x, long y, double covers, long venue = kHall)
    {
        Exec("INSERT INTO P_Tables (id, VenueId, TableName, Covers) VALUES (?,?,?,?)", {id, venue, name, covers});
        // The row id is worked out in SQL as the highest one plus 1, or 1 in an empty table, and
        // takes no parameter. The first placeholder is therefore Table_Id.
        Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, XPos, YPos, Shape, ShapeWidth, ShapeHeight)"
             " VALUES ((SELECT COALESCE(MAX(Id),0)+1 FROM P_FloorTables),?,?,?,?,?,0,4,3)",
             {id, plan, covers, x, y});
    }
    // A booking of one table. ReserveStatus of the table row; arrival is the moment the party
    // arrived (invalid: none).
    static void AddBooking(long bookingId, long tableId, long mealPeriod, const QDate& date, const QTime& time,
                           const QString& reserveStatus, int covers = 4, const QDateTime& arrival = QDateTime(),
                           const QString& handleStatus = QStringLiteral("SET"))
    {
        // Day and time go into separate columns: the date at midnight, the time on the zero day.
        // The duration is fixed at 90, and the covers are repeated in the table row below.
        Exec("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, duration, ReservedCovers, service_item_id,"
             " handle_status) VALUES (?,?,?,90,?,?,?)",
             {bookingId, Day(date), TimeOfDay(time), covers, mealPeriod, handleStatus});
        Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, covers, ReserveStatus, ArrivalTime) VALUES"
             " ((SELECT COALESCE(MAX(id),0)+1 FROM P_TableReserved),?,?,?,?,?)",
             {bookingId, tableId, covers, reserveStatus, arrival.isValid() ? qv::Value(Db(arrival)) : qv::Value::null()});
    }
    // A null pointer clears the status to SQL NULL, which differs from an empty text.
    static void SetTableStatus(long tableId, const char* status)
    {
        Exec("UPDATE P_Tables SET TableStatus=? WHERE id=?",
             {status ? qv::Value(QString::fromLatin1(status)) : qv::Value::null(), tableId});
    }
    static void AddCheck(long checkId, long tableId, const QString& status, const QDateTime& created,
                         const QDateTime& closed = QDateTime(), long mealPeriod = kDinner)
    {
        // CheckDate is taken from the creation time, so a check created at 00:30 on 5 March is
        // dated 5 March even though that dinner began on the 4th. Without a valid closed time
        // CloseCheckTime stays NULL.
        Exec("INSERT INTO P_Check (id, CheckSerial, CheckDate, CheckStatus, service_item_id, NumberOfGuest, ExpectedDuration,"
             " CheckCreationTime, CloseCheckTime) VALUES (?,?,?,?,?,2,60,?,?)",
             {checkId, QString::number(checkId), Day(created.date()), status, mealPeriod, Db(created),
              closed.isValid() ? qv::Value(Db(closed)) : qv::Value::null()});
        // The check reaches its table only through this link row; P_Check itself is written
        // without a table id.
        Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES ((SELECT COALESCE(MAX(id),0)+1 FROM "
             "P_ResTableCheck),?,?)",
             {tableId, checkId});
    }
    // An order menu offered every day (of the meal period, or of none for 0).
    static void AddOrderMenu(long id, long mealPeriod)
    {
        Exec("INSERT INTO P_OrderMenu (id, MenuName, ServiceItemId, isDefault, MenuStatus, isEverySun, isEveryMon, isEveryTue,"
             " isEveryWed, isEveryThu, isEveryFri, isEverySat) VALUES (?,?,?,-1,'A',-1,-1,-1,-1,-1,-1,-1)",
             {id, QStringLiteral("Menu %1").arg(id), mealPeriod ? qv::Value(mealPeriod) : qv::Value::null()});
    }
    // This block carries no date or meal period, only the table and the plan. DatedRow is the
    // counterpart for a single day.
    static void BlockOnPlan(long tableId, long plan = kPlan)
    {
        Exec("INSERT INTO P_Service_Table (table_id, floorplan_id, status) VALUES (?,?,1)", {tableId, plan});
    }
    // A dated row: status 1 blocks (the whole day without a meal period), 0 releases.
    static void DatedRow(long tableId, const QDate& date, long mealPeriod, int status, const QTime& from = QTime(),
                         const QTime& to = QTime())
    {
        // Both times are placed on the given date, so a range has to stay within one calendar day.
        // An invalid time is written as NULL, and so is meal period 0.
        Exec("INSERT INTO P_BlockedServiceTableDate (calendar_date, service_item_id, table_id, BlockFromTime, BlockToTime,"
             " Status) VALUES (?,?,?,?,?,?)",
             {Day(date), mealPeriod ? qv::Value(mealPeriod) : qv::Value::null(), tableId,
              from.isValid() ? qv::Value(Db(QDateTime(date, from))) : qv::Value::null(),
              to.isValid() ? qv::Value(Db(QDateTime(date, to))) : qv::Value::null(), status});
    }
    static menu::TableLayoutRequest Request(long mode = 1, long mealPeriod = kDinner, long venue = kHall)
    {
        menu::TableLayoutRequest r;
        r.AppMode = mode;
        r.ServiceItemId = mealPeriod;
        r.VenueID = venue;
        return r;
    }
    // Loads as the screen does, up to the first refresh.
    void Load(qv::floorplan::TableLayoutLogic& l)
    {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but the caller
        // carries on after Load.
        ASSERT_TRUE(l.InitService());
        ASSERT_TRUE(l.InitVenue());
        // Mode 2 with a valid CalendarDate shows that date. In any other mode, or without a valid
        // date, the shown day is today, 4 March 2026.
        l.SetShownDate(l.Request().AppMode == 2 && l.Request().CalendarDate.isValid() ? l.Request().CalendarDate : today);
        ASSERT_TRUE(l.LoadFloorPlan());
        l.SetReady(true);
        ASSERT_NE(l.RefreshModel(), qv::floorplan::TableLayoutLogic::RefreshResult::Failed);
    }
    // Selects the table as a redraw does (a touch in the chooser is ToggleSelectedTable).
    static void Select(qv::floorplan::TableLayoutLogic& l, long tableId)
    {
        // SelectTable works on slots of the loaded model, not on table ids, so Load has to come
        // first.
        l.SelectTable(l.Model().FindTableSlot(tableId), false);
    }
    static int Count(const QString& sql, const qv::Params& p = {}) { return static_cast<int>(One(sql, p).toInt()); }
    bool Shown(long textId) const
    {
        // Messages are shown with their placeholders filled in, so only the fixed start of the
        // text is looked for: "Table %s is taken" is cut to "Table ", which is found in "Table T1
        // is taken". The last cut is at a written backslash and n, not at a real line break. The
        // text id must name a text that begins with fixed words.
        const QString t =
            qv::g()
                .gLangConn->Query(QStringLiteral("SELECT Lang1 FROM SysLang WHERE id=?"), {static_cast<int>(textId)})[0]
                .toString()
                .section(QStringLiteral("%s"), 0, 0)
                .section(QStringLiteral("&s"), 0, 0)
                .section(QStringLiteral("\\n"), 0, 0);
        for (const auto& m : user.shown)
            if (m.message.contains(t)) return true;
        return false;
    }

    QDate today;
    QDateTime now;
};

} // namespace floorplantest
