/*
 * Builds a seeded database and a fixed moment in time for reservation tests, then offers helpers
 * to change them. Setup resets the global hooks, sets the clock, logs in and only then fills the
 * tables; teardown clears the hooks again. Tests describe a booking as a Row, write it with
 * AddBooking and AddTableRow, and read single columns back with Field. Refuse makes database
 * writes fail, and WithWhileAsked slips in a change while a message box is open. The application
 * state, clock and hooks are process-wide, so they are shared with the code under test.
 */
#pragma once
// A small restaurant for the booking form and the booking history: three meal periods (dinner
// runs past midnight), tables T1, T2 and T11, waiting queues, a member with a special date and a
// birthday in May, a non-member, the code tables, and a manager logged in with the booking right.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/bas_common.h"
#include "floorplan/FloorPlanHooks.h"
#include "reservations/ReservationsHooks.h"
#include "rules/RulesHooks.h"
#include "staff/StaffFixture.h"

#include <QDateTime>
#include <functional>
#include <utility>

namespace restest {

constexpr long kDinner = 10; // 18:00 to 02:00 the next day, every day
constexpr long kLunch = 11;  // 11:00 to 14:00
constexpr long kLate = 12;   // 22:00 to 00:00, not marked as running past midnight
constexpr long kMember = 5;
constexpr long kGuest = 7;
constexpr long kVenue = 1;

class ReservationsTest : public qvtest::StaffTest {
protected:
    void SetUp() override
    {
        StaffTest::SetUp();
        auto& h = qv::rules::hooks();
        // Hooks are globals that outlive a test, so each test starts from default-constructed
        // ones.
        h = qv::rules::RulesHooks();
        qv::reservations::hooks() = qv::reservations::ReservationsHooks();
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        auto& s = qv::g();
        s.gDbFolder = dir.path() + u'/';
        s.gDbPath = dir.path() + QStringLiteral("/Quorvane134.mdb");
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        s.gDineInDefaultDuration = 90;
        SetNow(QDateTime(QDate(2024, 5, 15), QTime(12, 0))); // a Wednesday
        bas_common::LoadLangCaptions();
        LogInAs(qvtest::kManager, qvtest::gManagers);
        Grant(qvtest::gManagers, "MGTMBRRES");
        Grant(qvtest::gManagers, "MNTCUST", qv::Value(-1));

        Exec(QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (1,'Main Hall','A')"));
        Exec(QStringLiteral("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')"));
        Exec(QStringLiteral("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service')"));
        // The flag says that the end time belongs to the next day: 06:00 PM to 02:00 AM needs it
        // to be a span of eight hours.
        AddPeriod(kDinner, "Dinner", "06:00 PM", "02:00 AM", true, 90);
        AddPeriod(kLunch, "Lunch", "11:00 AM", "02:00 PM", false, 60);
        AddPeriod(kLate, "Late", "10:00 PM", "12:00 AM", false, 45);
        Exec(QStringLiteral("INSERT INTO P_Tables (id, VenueId, TableName, rec_status) VALUES "
                            "(1,1,'T1','A'),(2,1,'T2','A'),(11,1,'T11','A'),(3,1,'T3','A'),(4,1,'T4','A'),(5,1,'T5','A')"));
        Exec(QStringLiteral("INSERT INTO P_WaitingQueue (id, QueueName, MinCovers, MaxCovers, TicketStartNumber, isEnable) "
                            "VALUES (1,'Small',1,2,100,-1),(2,'Medium',3,8,200,-1)"));
        Exec(QStringLiteral("INSERT INTO P_SpecialDate (id, SpecialDateDesc, rec_status) VALUES "
                            "(1,'Anniversary','A'),(2,'Wedding','A'),(3,'Retired','I')"));
        Exec(QStringLiteral("INSERT INTO P_ReferralSource (id, SourceName, rec_status) VALUES (1,'Friend','A'),(2,'Web','A')"));
        Exec(
            QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod, rec_status) VALUES (1,'Visa','A'),(2,'Master','A')"));
        Exec(QStringLiteral("INSERT INTO P_Salutation (id, Salutation) VALUES (1,'Mr'),(2,'Ms')"));
        // The card number is bound as a parameter because it is stored sealed, not as plain text.
        Exec(QStringLiteral("INSERT INTO P_Customer (cust_id, membership_no, title, cust_name, cust_lastname, contact_phone1, "
                            "email, remark, dob, CCName, CCNumber, CCTypeID, CCExpiry) VALUES "
                            "(5,'M005','Ms','Ada','Lovelace','555-0101','ada@example.com','Window seat',"
                            "'1990-05-20 00:00:00','A LOVELACE',?,2,'0927')"),
             {qv::secrets::Seal(QStringLiteral("4111111111111111"))});
        // A non-member of the same number as the member, and the guest of the tests.
        Exec(QStringLiteral("INSERT INTO P_NonMbrCustomer (id, cust_name, notes, referral_source_id) VALUES "
                            "(5,'Bob Same-Number','',NULL),(7,'Grace','Prefers quiet',1)"));
        // The member's anniversary and date of birth both fall on 20 May, which is also the
        // default date of a Row, so a default booking given to this member lands on both.
        Exec(QStringLiteral("INSERT INTO P_CustomerSpecialDate (id, cust_id, SpecialDateId, SpecialMM, SpecialDD) VALUES "
                            "(40,5,1,5,20)"));
    }
    void TearDown() override
    {
        // Callbacks installed by a test may refer to its own objects, so they are dropped before
        // the base fixture is torn down.
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::reservations::hooks() = qv::reservations::ReservationsHooks();
        qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
        StaffTest::TearDown();
    }

    // Moves the three copies of the time together: the fixture's own, the clock override and the
    // application state. Setting just one would let code that reads another see a different
    // moment.
    void SetNow(const QDateTime& t)
    {
        now = t;
        qv::clock::SetOverride(t);
        qv::g().gCurrentTime = t;
    }
    // Can be called again to switch user. A session row is added only while no session is set,
    // since its id is fixed at 1; later calls keep that session, with its first employee, and
    // change just the login fields.
    void LogInAs(long employee, long group, bool super = false)
    {
        auto& s = qv::g();
        if (s.gSessionId == 0) {
            AddSession(1, employee, "WS1");
            s.gSessionId = 1;
        }
        s.gLoginEmployeeId = employee;
        s.gLoginGroupId = group;
        s.gIsSuperUser = super;
    }
    // Gives the period the same hours on all seven days. Column names and placeholders grow in
    // step, three per day, so 24 values are bound: id, name and duration, then 21 for the days.
    void AddPeriod(long id, const char* name, const char* from, const char* to, bool nextDay, int duration)
    {
        QString cols, marks;
        // The order follows the column list below, where Service_id is the literal 1 and takes no
        // parameter.
        qv::Params p{id, name, duration};
        for (const char* d : {"mon", "tue", "wed", "thu", "fri", "sat", "sun"}) {
            cols += QStringLiteral(", %1_from_time, %1_to_time, %1_to_nextday").arg(QString::fromLatin1(d));
            marks += QStringLiteral(",?,?,?");
            p.emplace_back(from);
            p.emplace_back(to);
            p.emplace_back(nextDay);
        }
        Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration") + cols +
                 QStringLiteral(") VALUES (?,1,?,?") + marks + u')',
             p);
    }

    // A booking row written directly, so each test states its data.
    struct Row {
        long id = 0;
        QString date = QStringLiteral("2024-05-20");
        QString time = QStringLiteral("19:30");
        // With 0 the nonMember field is ignored and stored as NULL; a member's booking also needs
        // cust set.
        long type = 1; // non-member
        long cust = 0;
        long nonMember = kGuest;
        QString status = QStringLiteral("SET");
        int covers = 2;
        long period = kDinner;
        bool walkIn = false;
        bool confirmed = false;
        // Text for the booking row alone; rows in P_TableReserved come from AddTableRow.
        QString tables;
        QString bookType;
        bool birthday = false;
        long specialDate = 0;
        long custSpecialDate = 0;
        QString bookDate = QStringLiteral("2024-05-01 10:00:00");
    };
    // Zero ids and empty texts are stored as NULL, so a test leaves out what it does not need.
    // Duration is always 90, whatever the period's own duration is.
    void AddBooking(const Row& r)
    {
        // The date gets a midnight time and the time gets the day 1899-12-30, the zero day of OLE
        // dates: 19:30 is stored as 1899-12-30 19:30:00.
        Exec(
            QStringLiteral("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, reserveCustomerType, cust_id, "
                           "nonmember_id, handle_status, ReservedCovers, duration, service_item_id, isWalkin, isConfirmed, "
                           "reservedtables, book_type, isBirthday, SpecialDateId, CustSpecialDateId, book_date, TakenBy, "
                           "LastUpdated, LastUpdatedBy) VALUES (?,?,?,?,?,?,?,?,90,?,?,?,?,?,?,?,?,?,2,'2024-05-01 10:00:00',2)"),
            {r.id, r.date + QStringLiteral(" 00:00:00"), QStringLiteral("1899-12-30 ") + r.time + QStringLiteral(":00"), r.type,
             r.cust ? qv::Value(r.cust) : qv::Value::null(), r.type == 0 ? qv::Value::null() : qv::Value(r.nonMember), r.status,
             r.covers, r.period, r.walkIn, r.confirmed, r.tables.isEmpty() ? qv::Value::null() : qv::Value(r.tables),
             r.bookType.isEmpty() ? qv::Value::null() : qv::Value(r.bookType), r.birthday,
             r.specialDate ? qv::Value(r.specialDate) : qv::Value::null(),
             r.custSpecialDate ? qv::Value(r.custSpecialDate) : qv::Value::null(), r.bookDate});
    }
    void AddTableRow(long booking, long table, const char* status = "SET")
    {
        // The next id is the highest plus one, and COALESCE makes it 1 on an empty table.
        Exec(QStringLiteral("INSERT INTO P_TableReserved (id, booking_id, table_id, covers, ReserveStatus) VALUES "
                            "((SELECT COALESCE(MAX(id),0)+1 FROM P_TableReserved),?,?,2,?)"),
             {booking, table, status});
    }
    // Every later statement of this kind on the table fails, as a full disk or a lock would.
    void Refuse(const char* what, const char* table)
    {
        // `what` is INSERT, UPDATE or DELETE. SQLite runs the trigger per affected row, so an
        // UPDATE or DELETE that matches nothing still succeeds. ABORT undoes the failing statement
        // but keeps earlier ones of the same transaction. The trigger is temporary and ends with
        // the connection, and its name allows one per statement kind and table.
        Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT,'refused'); END")
                 .arg(QString::fromLatin1(what), QString::fromLatin1(table)));
    }
    // Another workstation at work while the next message box stands open: `meanwhile` runs once,
    // as the box is shown; the scripted user answers it as ever.
    struct WhileAsked : qvtest::ScriptedInteraction {
        // Not owned, and must be set before the first box is shown.
        qvtest::ScriptedInteraction* user = nullptr;
        std::function<void()> meanwhile;
        int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
        {
            // The member is emptied before the call, so a message box raised by the callback
            // itself does not start it again.
            if (meanwhile) std::exchange(meanwhile, nullptr)();
            return user->ShowMsg(message, style, title, timeoutSec);
        }
    };
    // Runs `action` with `meanwhile` done at its first message box.
    template <typename F>
    auto WithWhileAsked(std::function<void()> meanwhile, F&& action)
    {
        // Lives on the stack while the global interaction points to it, so it must not be used
        // after `action` returns. If no box appears, `meanwhile` never runs.
        WhileAsked asking;
        asking.user = &user;
        asking.meanwhile = std::move(meanwhile);
        qv::SetUserInteraction(&asking);
        // Restores the scripted user on return and also when `action` throws. Being declared after
        // `asking`, it is destroyed first, so the global pointer never refers to a dead object.
        struct Restore {
            qvtest::ScriptedInteraction* user;
            ~Restore() { qv::SetUserInteraction(user); }
        } restore{&user};
        return action();
    }
    qv::Value Field(const char* table, const char* column, long bookingId)
    {
        // Table and column names cannot be bound as parameters, so they are placed in the text;
        // the table must have a booking_id column.
        return One(
            QStringLiteral("SELECT %1 FROM %2 WHERE booking_id=?").arg(QString::fromLatin1(column), QString::fromLatin1(table)),
            {bookingId});
    }

    // Changed through SetNow, which keeps it equal to the overridden clock.
    QDateTime now;
};

} // namespace restest
