/*
 * Seeds a database with a fixed set of venues, meal periods, floor plans, tables and guests before
 * each test, then lets the test add its own parties on top. The set-up resets the hooks and sets
 * the clock and login globals first, then inserts the rows the ID constants refer to. The helpers
 * write straight to the database with SQL, so a test can prepare a state, run the dialog logic,
 * and read back what was written. Checks and bookings need their tables to exist already, as the
 * helpers only refer to them by ID.
 */
#pragma once
// A small restaurant for the table dialogs: two active venues and an old one, lunch with
// expected durations and dinner without, floor plans, tables named to show the orders, a
// member and a non-member guest, special dates, and helpers that write checks and bookings
// directly so each test states its own parties.
#include "core/Clock.h"
#include "menu/MenuFixture.h"
#include "rules/RulesHooks.h"
#include "tables/TablesHooks.h"

#include <QDateTime>
#include <vector>

namespace tablestest {

// These IDs repeat the literals in the SQL of SetUp, so change both together. Plan IDs differ from
// venue IDs, so mixing up the two finds no row.
constexpr long kGarden = 1, kTerrace = 2, kOldVenue = 3;
constexpr long kLunch = 1, kDinner = 2;
constexpr long kGardenPlan = 10, kTerracePlan = 20, kSparePlan = 30;
// The two guests live in different tables under different IDs, so looking one up in the other's
// table finds nothing.
constexpr long kMember = 1, kNonMember = 2;
constexpr long kAnniversary = 1, kGraduation = 2;

class TablesTest : public qvtest::MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // Fresh hook objects drop whatever an earlier test installed. A test may also call
        // TearDown and SetUp again for each of its cases, so both must stay repeatable.
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::tables::hooks() = qv::tables::TablesHooks();
        // Noon fits the defaults of the specs below: a check is 30 minutes old (11:30), and a
        // booking arrived at 11:00 for 12:30.
        SetNow(QDateTime(QDate(2026, 3, 4), QTime(12, 0)));
        auto& s = qv::g();
        AddSession(1, qvtest::kServer, "WS1");
        s.gSessionId = 1;
        s.gLoginEmployeeId = qvtest::kServer;
        s.gLoginGroupId = qvtest::gServers;
        s.gIsSuperUser = false;
        s.gDateFormat = QStringLiteral("yyyy/mm/dd");
        bas_common::LoadLangCaptions();

        Exec("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (1,'Garden','A'),(2,'Terrace','A'),(3,'Old hall','I')");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration) "
             "VALUES (1,1,'Lunch',60),(2,1,'Dinner',0)");
        // Only lunch has rows by covers, with a gap between 3 and 12, so a party of 4 has no row
        // of its own. Dinner has none, and its own duration is 0.
        Exec("INSERT INTO P_MealPeriodDuration (id, service_item_id, Covers, ExpectedDuration) VALUES "
             "(1,1,1,45),(2,1,2,75),(3,1,3,80),(4,1,12,120)");
        Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId) VALUES (10,'Garden',1),(20,'Terrace',2),(30,'Spare',1)");
        // The garden plan serves both lunch and dinner, the terrace plan lunch only, and the spare
        // plan no meal period at all.
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (1,1,10),(2,2,10),(3,1,20)");
        // Garden: "1", "10", "2", "1A", "T5", "T6" (covers 2, 4, 1, 6, 2, 8); table 2 smokes,
        // table 4 smokes and is for members, table 6 is for members. Terrace: P1, P2.
        AddTable(1, kGarden, "1", kGardenPlan, 2);
        AddTable(2, kGarden, "10", kGardenPlan, 4, true);
        AddTable(3, kGarden, "2", kGardenPlan, 1);
        AddTable(4, kGarden, "1A", kGardenPlan, 6, true, true);
        AddTable(5, kGarden, "T5", kGardenPlan, 2);
        AddTable(6, kGarden, "T6", kGardenPlan, 8, false, true);
        AddTable(7, kTerrace, "P1", kTerracePlan, 4);
        AddTable(8, kTerrace, "P2", kTerracePlan, 4);
        // It has 4 covers here against 2 on the garden plan, so covers read from the wrong plan
        // show up.
        Place(1, kSparePlan, 4); // table "1" stands on the spare plan too

        Exec("INSERT INTO P_Customer (cust_id, title, cust_name, cust_lastname, membership_no, memb_expiry_date, remark) "
             "VALUES (1,'Mr','Alan','Lee','M001','2027-01-31 00:00:00','Likes the corner')");
        Exec("INSERT INTO P_NonMbrCustomer (id, title, cust_name, cust_lastname, notes) VALUES (2,'Ms','Bea','Wong','Window "
             "seat')");
        Exec("INSERT INTO P_SpecialDate (id, SpecialDateDesc) VALUES (1,'Anniversary'),(2,'Graduation')");
    }
    void TearDown() override
    {
        qv::rules::hooks() = qv::rules::RulesHooks();
        qv::tables::hooks() = qv::tables::TablesHooks();
        MenuTest::TearDown();
    }

    // The fixture's copy, the clock override and the global time are set together; changing just
    // one would let code under test see two different times.
    void SetNow(const QDateTime& t)
    {
        now = t;
        qv::clock::SetOverride(t);
        qv::g().gCurrentTime = t;
    }
    // Declaring this name hides the base overloads, so callers holding a QString must write
    // MenuTest::Exec.
    void Exec(const char* sql, const qv::Params& p = {}) { MenuTest::Exec(QString::fromUtf8(sql), p); }
    qv::Value One(const char* sql, const qv::Params& p = {}) { return MenuTest::One(QString::fromUtf8(sql), p); }

    void AddTable(long id, long venue, const char* name, long plan, int covers, bool smoke = false, bool memberOnly = false)
    {
        Exec("INSERT INTO P_Tables (id, VenueId, TableName, Covers) VALUES (?,?,?,?)", {id, venue, name, covers});
        Place(id, plan, covers, smoke, memberOnly);
    }
    // The row ID is the highest so far plus one, or 1 in an empty table. Calling this again for
    // the same table puts it on a further plan.
    void Place(long table, long plan, int covers, bool smoke = false, bool memberOnly = false, const char* notes = nullptr)
    {
        Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, Smoke, MemberOnly, Notes) VALUES "
             "((SELECT COALESCE(MAX(Id),0)+1 FROM P_FloorTables),?,?,?,?,?,?)",
             {table, plan, covers, smoke, memberOnly, notes ? qv::Value(notes) : qv::Value::null()});
    }
    QString Status(long table) { return One("SELECT TableStatus FROM P_Tables WHERE id=?", {table}).toString(); }
    // A free table has a NULL status, which is tested here as such and not as a text.
    bool Free(long table) { return One("SELECT TableStatus FROM P_Tables WHERE id=?", {table}).isNull(); }
    long TableOf(long check)
    {
        // If a check has several table rows, the one with the lowest ID counts.
        return static_cast<long>(
            One("SELECT table_id FROM P_ResTableCheck WHERE CheckId=? ORDER BY id LIMIT 1", {check}).toInt());
    }

    // An open check at a table (status ORDERED), with its customer and booking when given.
    struct CheckSpec {
        long id = 0;
        long table = 0;
        const char* status = "O";
        double guests = 2;
        // Zero means none for the booking, member and non-member, and is stored as NULL.
        long booking = 0;
        long member = 0;
        long nonMember = 0;
        double subTotal = 10;
        bool requested = false;
        const char* created = "2026-03-04 11:30:00";
        int duration = 75;
    };
    // The other amounts are fixed: with the default subtotal the parts add up to 10 + 1.5 - 0.5 +
    // 1.75 = 12.75. The serial is 1000 plus the ID, so check 11 gets "1011".
    void AddCheck(const CheckSpec& c)
    {
        Exec("INSERT INTO P_Check (id, CheckSerial, CheckStatus, NumberOfGuest, ServerId, Cust_id, NonMember_Id, ItemSubTotal,"
             " SurchargeTotal, DiscountTotal, ExtraTotal, RequestCheck, CheckCreationTime, ExpectedDuration, service_item_id)"
             " VALUES (?,?,?,?,?,?,?,?,1.5,-0.5,1.75,?,?,?,1)",
             {c.id, QString::number(1000 + c.id), c.status, c.guests, qvtest::kServer,
              c.member ? qv::Value(c.member) : qv::Value::null(), c.nonMember ? qv::Value(c.nonMember) : qv::Value::null(),
              c.subTotal, c.requested, c.created, c.duration});
        Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES "
             "((SELECT COALESCE(MAX(id),0)+1 FROM P_ResTableCheck),?,?,?)",
             {c.booking ? qv::Value(c.booking) : qv::Value::null(), c.table, c.id});
        // A check with another status leaves the table's status as it was. A requested check still
        // marks it ORDERED, so a test wanting another status sets it itself.
        if (QString::fromLatin1(c.status) == QLatin1String("O"))
            Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=?", {c.table});
    }

    // A booking with one table row per table.
    struct BookingSpec {
        long id = 0;
        std::vector<long> tables;
        const char* tableStatus = "ARRIVED";
        const char* handleStatus = "ARRIVED";
        const char* date = "2026-03-04 00:00:00";
        const char* time = "1899-12-30 12:30:00";
        const char* arrival = "2026-03-04 11:00:00"; // the booking's and the table rows' arrival
        long mealPeriod = kLunch;
        int covers = 4;
        // Not derived from the guest IDs below: a non-member's booking needs both type 1 and
        // nonMember set.
        int type = 0; // 0 member, 1 non-member, 2 walk-in
        long member = 0;
        long nonMember = 0;
        long specialDate = 0;
        long custSpecialDate = 0;
        bool birthday = false;
        const char* preference = nullptr;
        bool smoke = false;
        // Free of the tables list above; filling one does not fill the other.
        const char* reservedTables = nullptr;
    };
    // Writes the booking and its table rows but leaves the status in P_Tables alone.
    void AddBooking(const BookingSpec& b)
    {
        Exec("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, arrival_time, duration, ReservedCovers,"
             " service_item_id, reservedtables, reserveCustomerType, cust_id, nonmember_id, handle_status, SpecialDateId,"
             " CustSpecialDateId, isBirthday, preference, Smoke, isWalkin) VALUES (?,?,?,?,90,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {b.id, b.date, b.time, b.arrival ? qv::Value(b.arrival) : qv::Value::null(), b.covers, b.mealPeriod,
              b.reservedTables ? qv::Value(b.reservedTables) : qv::Value::null(), b.type,
              b.member ? qv::Value(b.member) : qv::Value::null(), b.nonMember ? qv::Value(b.nonMember) : qv::Value::null(),
              b.handleStatus, b.specialDate ? qv::Value(b.specialDate) : qv::Value::null(),
              b.custSpecialDate ? qv::Value(b.custSpecialDate) : qv::Value::null(), b.birthday,
              b.preference ? qv::Value(b.preference) : qv::Value::null(), b.smoke, b.type == 2});
        // Each row gets the full covers, not a share: 4 covers on two tables gives two rows of 4.
        for (long t : b.tables)
            Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, covers, ReserveStatus, ArrivalTime) VALUES "
                 "((SELECT COALESCE(MAX(id),0)+1 FROM P_TableReserved),?,?,?,?,?)",
                 {b.id, t, b.covers, b.tableStatus, b.arrival ? qv::Value(b.arrival) : qv::Value::null()});
    }

    // From now on an update of the table fails, as a full disk or a lock would make it.
    void RefuseUpdates(const char* table)
    {
        // ABORT undoes only the failing statement, so earlier writes of a transaction stay until
        // the code under test rolls back. Inserts and deletes still work. Dropping the trigger by
        // its name, such as refuse_P_Tables, allows updates again.
        MenuTest::Exec(
            QStringLiteral("CREATE TEMP TRIGGER refuse_%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT,'refused'); END")
                .arg(QString::fromLatin1(table)));
    }

    // Change it through SetNow, or the program's clock stays behind.
    QDateTime now;
};

} // namespace tablestest
