// Bookings, waiting tickets, the no-show sweep, table status and the settlement tests on a
// small restaurant built per test: two venues with a plan each, twelve tables, one meal
// period, three waiting queues, a member and a non-member guest.
#include "core/MealPeriod.h"
#include "support/TestSupport.h"

#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/bas_common.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"
#include "rules/NoShow.h"
#include "rules/RulesHooks.h"
#include "rules/Settlement.h"
#include "rules/TableColors.h"
#include "rules/TableStatus.h"
#include "rules/Waiting.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

using namespace qv::rules;
using qv::Params;
using qv::Value;

namespace {

constexpr long kDinner = 10;
constexpr long kLunch = 11; // no default duration
constexpr long kMember = 5;
constexpr long kGuest = 7;
constexpr long kEmployee = 42;

class RestaurantTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        auto& h = qv::rules::hooks();
        h = qv::rules::RulesHooks();
        h.AskOpenTableInfo.Install(
            [this](long p, int& covers, int& duration) { return user.AskOpenTableInfo(p, covers, duration); });
        h.ChangeCashRegister.Install([this] { return user.ChangeCashRegister(); });
        OpenDatabases();
        auto& s = qv::g();
        s.gLoginEmployeeId = kEmployee;
        s.gDbFolder = dir.path() + u'/';
        s.gDbPath = dir.path() + QStringLiteral("/Quorvane134.mdb");
        SetNow(QDateTime(QDate(2024, 5, 10), QTime(19, 0)));
        bas_common::LoadLangCaptions();

        Exec("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (1,'Main Hall','A'),(2,'Terrace','A')");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1,1,'Service')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration) "
             "VALUES (10,1,'Dinner',90),(11,1,'Lunch',0)");
        Exec("INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId) VALUES (100,'Hall',1),(200,'Terrace',2)");
        Exec("INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (1,10,100),(2,10,200)");
        for (int i = 1; i <= 12; ++i) {
            const long venue = i <= 8 ? 1 : 2;
            const QString name = i <= 8 ? QStringLiteral("T%1").arg(i) : QStringLiteral("P%1").arg(i - 8);
            const int covers = i <= 4 ? 2 : i <= 8 ? 4 : i <= 10 ? 2 : 6;
            const bool smoke = i == 9 || i == 10;
            Exec("INSERT INTO P_Tables (id, VenueId, TableName, Covers) VALUES (?,?,?,?)", {i, venue, name, covers});
            Exec("INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, Smoke) VALUES (?,?,?,?,?)",
                 {i, i, venue == 1 ? 100 : 200, covers, smoke});
        }
        Exec("INSERT INTO P_WaitingQueue (id, QueueName, MinCovers, MaxCovers, TicketStartNumber, isEnable) VALUES "
             "(1,'Small',1,2,100,-1),(2,'Medium',3,4,200,-1),(3,'Large',5,8,300,-1)");
        Exec("INSERT INTO P_Customer (cust_id, title, cust_name, cust_lastname) VALUES (5,'Ms','Ada','Lovelace')");
        Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (7,'Grace')");
    }
    void TearDown() override
    {
        qv::rules::hooks() = qv::rules::RulesHooks();
        QvTest::TearDown();
    }

    void SetNow(const QDateTime& t) { qv::clock::SetOverride(t); }

    void Exec(const char* sql, const Params& p = {}) { qv::g().gConn->Execute(QString::fromUtf8(sql), p); }
    Value Scalar(const QString& sql, const Params& p = {})
    {
        auto rs = qv::g().gConn->Query(sql, p);
        rs.MoveFirst();
        return rs.eof() ? Value() : rs[0];
    }
    Value Scalar(const char* sql, const Params& p = {}) { return Scalar(QString::fromUtf8(sql), p); }
    int64_t Count(const char* sql, const Params& p = {}) { return Scalar(sql, p).toInt(); }

    ReservationRecord Booking(long custType, long custId, std::array<long, 5> tables = {}, int covers = 4)
    {
        ReservationRecord r;
        r.calendarDate = QDate(2024, 5, 10);
        r.scheduleTime = QStringLiteral("PM 07:30");
        r.customerType = custType;
        r.customerId = custId;
        r.mealPeriod = kDinner;
        r.duration = 90;
        r.covers = covers;
        r.tables = tables;
        return r;
    }
    long Make(ReservationRecord r, bool confirm = false)
    {
        long id = 0;
        EXPECT_EQ(NewReservation(r, id, false, false, confirm), kBookingDone);
        return id;
    }
    QString TableStatusOf(long table) { return Scalar("SELECT TableStatus FROM P_Tables WHERE id=?", {table}).toString(); }
    bool TableStatusIsNull(long table) { return Scalar("SELECT TableStatus FROM P_Tables WHERE id=?", {table}).isNull(); }
    void AddCheck(long id, const char* status, bool requested, std::initializer_list<long> tables, long booking = 0)
    {
        Exec("INSERT INTO P_Check (id, CheckStatus, RequestCheck) VALUES (?,?,?)", {id, status, requested});
        for (long t : tables)
            Exec("INSERT INTO P_ResTableCheck (booking_id, table_id, CheckId) VALUES (?,?,?)",
                 {booking ? Value(booking) : Value::null(), t, id});
    }
    bool Asked(int textNo) const
    {
        const QString text = bas_common::ExpandLineMarks(bas_common::GetLangText(textNo));
        for (const auto& m : user.shown)
            if (m.message == text) return true;
        return false;
    }
    // A statement on the table is refused from now on, as a failing disk or a lock would.
    void RefuseInserts(const char* table)
    {
        Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_%1 BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT,'refused'); END")
                 .arg(QString::fromLatin1(table))
                 .toUtf8()
                 .constData());
    }
};

// ---------------------------------------------------------------- booking records

TEST_F(RestaurantTest, MemberBookingStoresOneTimeFormTablesAndLastReservationDate)
{
    auto rec = Booking(kCustMember, kMember, {1, 2, 0, 0, 0}, 4);
    long id = 0;
    ASSERT_EQ(NewReservation(rec, id, false, false, true), kBookingDone);
    ASSERT_GT(id, 0);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs["calendar_date"].toString(), "2024-05-10 00:00:00");
    EXPECT_EQ(rs["schedule_time"].toString(), "1899-12-30 19:30:00");
    EXPECT_EQ(rs["reservedtables"].toString(), "T1, T2");
    EXPECT_EQ(rs["handle_status"].toString(), "SET");
    EXPECT_EQ(rs["cust_id"].toInt(), kMember);
    EXPECT_TRUE(rs["nonmember_id"].isNull());
    EXPECT_EQ(rs["isWalkin"].toInt(), 0);
    EXPECT_EQ(rs["TakenBy"].toInt(), kEmployee);
    EXPECT_TRUE(rs["arrival_time"].isNull());
    EXPECT_TRUE(rs["AdultNo"].isNull());
    EXPECT_EQ(rec.takenBy, kEmployee);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND covers=4 AND ReserveStatus='SET'", {id}), 2);
    EXPECT_EQ(Scalar("SELECT last_reservation_date FROM P_Customer WHERE cust_id=5").toString(), "2024-05-10 19:30:00");
    EXPECT_EQ(ScheduleTimeText(rs["schedule_time"]), "PM 07:30");
}

TEST_F(RestaurantTest, ScheduleTimeIsReadInEveryFormTheScreensUse)
{
    struct Case {
        const char* given;
        const char* stored;
    } cases[] = {
        {"PM 07:30", "1899-12-30 19:30:00"},
        {"07:30 PM", "1899-12-30 19:30:00"},
        {"AM 12:15", "1899-12-30 00:15:00"},
        {"19:30", "1899-12-30 19:30:00"},
        {"1899-12-30 08:05:00", "1899-12-30 08:05:00"},
    };
    for (const auto& c : cases) {
        auto rec = Booking(kCustWalkIn, 0);
        rec.scheduleTime = QString::fromLatin1(c.given);
        const long id = Make(rec);
        EXPECT_EQ(Scalar("SELECT schedule_time FROM P_Reservation WHERE booking_id=?", {id}).toString(), c.stored) << c.given;
    }
    auto bad = Booking(kCustWalkIn, 0);
    bad.scheduleTime = QStringLiteral("half past seven");
    long id = 0;
    EXPECT_EQ(NewReservation(bad, id, false, false, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation WHERE schedule_time IS NULL"), 0);
}

TEST_F(RestaurantTest, CustomerTypesAreStoredAsTheirKind)
{
    struct Case {
        long type;
        long custId;
        long storedType;
        bool walkIn;
    } cases[] = {
        {kCustWalkIn, 0, 2, true},
        {kCustWalkInAlt, 0, 2, true},
        {kCustNonMember, kGuest, 1, false},
    };
    for (const auto& c : cases) {
        auto rec = Booking(c.type, c.custId, {3, 0, 0, 0, 0});
        rec.isBooking = true;
        const long id = Make(rec, true);
        auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
        EXPECT_EQ(rs["reserveCustomerType"].toInt(), c.storedType) << c.type;
        EXPECT_EQ(rs["isWalkin"].toBool(), c.walkIn) << c.type;
        EXPECT_EQ(rs["nonmember_id"].toInt(), c.walkIn ? kAnonymousGuestId : kGuest) << c.type;
        EXPECT_TRUE(rs["cust_id"].isNull()) << c.type;
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(RestaurantTest, NewNonMemberGetsAFreshGuestRowEveryTime)
{
    for (int i = 0; i < 2; ++i) {
        auto rec = Booking(kCustNonMember, 0);
        rec.nmName = QStringLiteral("Linus");
        Make(rec);
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE cust_name='Linus'"), 2);
    EXPECT_EQ(Count("SELECT COUNT(DISTINCT nonmember_id) FROM P_Reservation"), 2);
}

TEST_F(RestaurantTest, BookingWithoutTablesAndWithARepeatedTable)
{
    const long none = Make(Booking(kCustMember, kMember));
    EXPECT_TRUE(Scalar("SELECT reservedtables FROM P_Reservation WHERE booking_id=?", {none}).isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=?", {none}), 0);
    const long twice = Make(Booking(kCustWalkIn, 0, {4, 4, 0, 0, 0}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=4", {twice}), 2);
}

TEST_F(RestaurantTest, FutureWaitingEntryHasItsOwnKeysAndNoTableRows)
{
    auto rec = Booking(kCustMember, kMember, {1, 0, 0, 0, 0});
    long id = 0;
    ASSERT_EQ(NewReservation(rec, id, true, false, false), kBookingDone);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_ResWaiting WHERE booking_id=? AND reservedtables IS NULL", {id}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 0);
}

TEST_F(RestaurantTest, DuplicateBookingIsAskedAndNoWritesNothing)
{
    const long first = Make(Booking(kCustMember, kMember, {1, 0, 0, 0, 0}));
    CancelReservation(first, false, false); // cancelled bookings still count

    auto rec = Booking(kCustMember, kMember, {2, 0, 0, 0, 0});
    long id = 0;
    user.Answer(qv::vbNo);
    EXPECT_EQ(NewReservation(rec, id, false, false, true), kBookingDeclined);
    EXPECT_TRUE(Asked(4626));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 1);

    user.Answer(qv::vbYes);
    EXPECT_EQ(NewReservation(rec, id, false, false, true), kBookingDone);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 2);

    // Another meal period or date is no duplicate; the edited booking itself is left out.
    user.shown.clear();
    auto other = Booking(kCustMember, kMember);
    other.calendarDate = QDate(2024, 5, 11);
    EXPECT_TRUE(ConfirmDuplicateResv(other));
    auto self = Booking(kCustMember, kMember);
    self.bookingId = first;
    EXPECT_EQ(DuplicateReservation(self, false), "Daily - Dinner");
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(RestaurantTest, AnonymousGuestIsAskedAboutWaitingEntriesOnly)
{
    Make(Booking(kCustNonMember, kAnonymousGuestId));
    auto rec = Booking(kCustNonMember, kAnonymousGuestId);
    EXPECT_TRUE(ConfirmDuplicateResv(rec));
    EXPECT_TRUE(user.shown.empty());

    long wid = 0;
    ASSERT_EQ(NewReservation(rec, wid, true, false, false), kBookingDone);
    user.Answer(qv::vbNo);
    EXPECT_FALSE(ConfirmDuplicateResv(rec));
    EXPECT_TRUE(Asked(4625));
}

TEST_F(RestaurantTest, ArrivedPartyHoldsItsTablesAndFillsASharedTable)
{
    qv::g().gAllowTableSharing = true;
    auto rec = Booking(kCustWalkIn, 0, {5, 0, 0, 0, 0}, 4);
    rec.arrived = true;
    rec.arrivalTime = QDateTime(QDate(2024, 5, 10), QTime(19, 0));
    long id = 0;
    ASSERT_EQ(NewReservation(rec, id, false, false, false), kBookingDone);
    EXPECT_EQ(Scalar("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), "ARRIVED");
    EXPECT_EQ(Scalar("SELECT arrival_time FROM P_Reservation WHERE booking_id=?", {id}).toString(), "2024-05-10 19:00:00");
    EXPECT_EQ(Scalar("SELECT ArrivalTime FROM P_TableReserved WHERE booking_id=?", {id}).toString(), "2024-05-10 19:00:00");
    EXPECT_EQ(rec.venueId, 1);
    EXPECT_TRUE(Scalar("SELECT isFull FROM P_Tables WHERE id=5").toBool());
}

TEST_F(RestaurantTest, ValuesWithQuotesAreBoundNotSpliced)
{
    Exec("UPDATE P_Tables SET TableName='Bob''s' WHERE id=6");
    auto rec = Booking(kCustNonMember, 0, {6, 0, 0, 0, 0});
    rec.nmTitle = QStringLiteral("O'");
    rec.nmName = QStringLiteral("Sean");
    rec.nmPhone1 = QStringLiteral("555' OR 1=1 --");
    rec.nmEmail = QStringLiteral("o'neil@example.com");
    rec.ccExpiry = QStringLiteral("12'5");
    rec.preference = QStringLiteral("window'); DROP TABLE P_Tables; --");
    long id = 0;
    ASSERT_EQ(NewReservation(rec, id, false, false, false), kBookingDone);
    EXPECT_EQ(Scalar("SELECT reservedtables FROM P_Reservation WHERE booking_id=?", {id}).toString(), "Bob's");
    EXPECT_EQ(Scalar("SELECT CCExpiry FROM P_Reservation WHERE booking_id=?", {id}).toString(), "12'5");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer WHERE title=? AND contact_phone1=? AND email=?",
                    {"O'", "555' OR 1=1 --", "o'neil@example.com"}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Tables"), 12);
    EXPECT_EQ(getTableName(Value("6,1) OR (1=1")), "Bob's"); // only whole ids are read
}

TEST_F(RestaurantTest, CardNumberIsSealedShownMaskedAndNeverLogged)
{
    const QString card = QStringLiteral("4111-1111-1111-1234");
    auto rec = Booking(kCustMember, kMember);
    rec.ccNumber = card;
    const long id = Make(rec);
    const Value stored = Scalar("SELECT CCNumber FROM P_Reservation WHERE booking_id=?", {id});
    EXPECT_FALSE(stored.toString().contains(QStringLiteral("1234")));
    EXPECT_TRUE(qv::secrets::IsSealed(stored.toString()));
    EXPECT_EQ(ReadCardNumber(stored), card);
    EXPECT_EQ(ShownCardNumber(stored), "************1234");
    EXPECT_EQ(MaskCardNumber(QStringLiteral("123")), "***");
    const QFileInfo key(qv::secrets::SiteKeyPath());
    ASSERT_TRUE(key.exists());
    EXPECT_EQ(key.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);

    RefuseInserts("P_Reservation");
    long failed = 0;
    EXPECT_EQ(NewReservation(rec, failed, false, false, false), kBookingFailed);
    EXPECT_FALSE(ErrorLog().isEmpty());
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("1111")));
}

TEST_F(RestaurantTest, CardNumberThatCannotBeSealedIsNeverDroppedSilently)
{
    // A damaged site key: nothing can be sealed with it.
    QFile key(qv::secrets::SiteKeyPath());
    ASSERT_TRUE(key.open(QIODevice::WriteOnly));
    key.write("bad");
    key.close();
    auto rec = Booking(kCustMember, kMember, {1, 0, 0, 0, 0});
    rec.ccNumber = QStringLiteral("4111111111111234");
    long id = 0;
    EXPECT_EQ(NewReservation(rec, id, false, false, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 0);
    EXPECT_EQ(NewReservation(rec, id, true, false, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_ResWaiting"), 0);

    // An edit that carries the number keeps the stored booking as it was.
    rec.ccNumber.clear();
    const long booked = Make(rec);
    rec.bookingId = booked;
    rec.ccNumber = QStringLiteral("4111111111111234");
    rec.covers = 6;
    EXPECT_EQ(UpdateReservation(rec, 0, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT ReservedCovers FROM P_Reservation WHERE booking_id=?", {booked}), 4);
    rec.ccNumber.clear();
    long waiting = 0;
    ASSERT_EQ(NewReservation(rec, waiting, true, false, false), kBookingDone);
    rec.bookingId = waiting;
    rec.ccNumber = QStringLiteral("4111111111111234");
    rec.covers = 8;
    EXPECT_EQ(UpdateResWaiting(rec), kBookingFailed);
    EXPECT_EQ(Count("SELECT ReservedCovers FROM P_ResWaiting WHERE booking_id=?", {waiting}), 6);
    EXPECT_FALSE(ErrorLog().contains(QStringLiteral("1234")));

    // A walk-in writes no card, so it is not held up by the key.
    auto walkIn = Booking(kCustWalkIn, 0);
    walkIn.ccNumber = QStringLiteral("4111111111111234");
    EXPECT_EQ(NewReservation(walkIn, id, false, false, false), kBookingDone);
}

TEST_F(RestaurantTest, FailedGuestInsertStopsTheBooking)
{
    RefuseInserts("P_NonMbrCustomer");
    auto rec = Booking(kCustNonMember, 0, {1, 0, 0, 0, 0});
    long id = 0;
    EXPECT_EQ(NewReservation(rec, id, false, false, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 0);
}

TEST_F(RestaurantTest, FailedTableRowRollsBackTheWholeBooking)
{
    RefuseInserts("P_TableReserved");
    auto rec = Booking(kCustMember, kMember, {1, 2, 0, 0, 0});
    long id = 0;
    EXPECT_EQ(NewReservation(rec, id, false, false, false), kBookingFailed);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_Reservation"), 0);
    EXPECT_TRUE(Scalar("SELECT last_reservation_date FROM P_Customer WHERE cust_id=5").isNull());
}

TEST_F(RestaurantTest, LookUpsOfNames)
{
    EXPECT_EQ(GetVenueName(2), "Terrace");
    EXPECT_EQ(GetVenueName(99), "");
    EXPECT_EQ(modMealPeriod::GetMealPeriodName(kDinner), "Daily - Dinner");
    EXPECT_EQ(getTableName(Value("1,2,99")), "T1, T2");
    EXPECT_EQ(getTableName(Value::null()), "");
    EXPECT_TRUE(Asked(3877));
}

// ---------------------------------------------------------------- updates, cancel, remove

TEST_F(RestaurantTest, UpdateWithoutTableRewriteLeavesTableRows)
{
    const long id = Make(Booking(kCustMember, kMember, {1, 0, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='KEEP', curKeepCount=1");
    auto rec = Booking(kCustMember, kMember, {1, 2, 0, 0, 0}, 6);
    rec.bookingId = id;
    rec.scheduleTime = QStringLiteral("08:00 PM");
    ASSERT_EQ(UpdateReservation(rec, 0, false), kBookingDone);
    EXPECT_EQ(Scalar("SELECT schedule_time FROM P_Reservation WHERE booking_id=?", {id}).toString(), "1899-12-30 20:00:00");
    EXPECT_EQ(Scalar("SELECT reservedtables FROM P_Reservation WHERE booking_id=?", {id}).toString(), "T1, T2");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND ReserveStatus='KEEP'", {id}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 1);
}

TEST_F(RestaurantTest, TableRewriteKeepsTheRowsOfTablesThatStay)
{
    const long id = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='ARRIVED', ArrivalTime='2024-05-10 19:25:00', curKeepCount=2 "
         "WHERE table_id=1");
    auto rec = Booking(kCustMember, kMember, {1, 3, 0, 0, 0}, 5);
    rec.bookingId = id;
    ASSERT_EQ(UpdateReservation(rec, 0, true), kBookingDone);
    auto rs = qv::g().gConn->Query(
        QStringLiteral("SELECT table_id, ReserveStatus, ArrivalTime, curKeepCount, covers FROM P_TableReserved "
                       "WHERE booking_id=? ORDER BY table_id"),
        {id});
    ASSERT_EQ(rs.RecordCount(), 2);
    rs.MoveFirst();
    EXPECT_EQ(rs["table_id"].toInt(), 1);
    EXPECT_EQ(rs["ReserveStatus"].toString(), "ARRIVED");
    EXPECT_EQ(rs["ArrivalTime"].toString(), "2024-05-10 19:25:00");
    EXPECT_EQ(rs["curKeepCount"].toInt(), 2);
    EXPECT_EQ(rs["covers"].toInt(), 5);
    rs.MoveNext();
    EXPECT_EQ(rs["table_id"].toInt(), 3);
    EXPECT_EQ(rs["ReserveStatus"].toString(), "SET");
    EXPECT_TRUE(rs["ArrivalTime"].isNull());
    EXPECT_EQ(rs["curKeepCount"].toInt(), 0);
}

TEST_F(RestaurantTest, LatePartyMovedToALaterTimeHoldsItsTableAgain)
{
    const long id = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='PAST' WHERE table_id=1");
    Exec("UPDATE P_TableReserved SET ReserveStatus='KEEP', curKeepCount=1 WHERE table_id=2");
    auto rec = Booking(kCustMember, kMember, {1, 2, 0, 0, 0});
    rec.bookingId = id;
    rec.scheduleTime = QStringLiteral("09:00 PM");
    ASSERT_EQ(UpdateReservation(rec, 0, true), kBookingDone);
    // The late mark belonged to the old time; a table the host keeps stays kept.
    EXPECT_EQ(Scalar("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=? AND table_id=1", {id}).toString(), "SET");
    EXPECT_EQ(Scalar("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=? AND table_id=2", {id}).toString(), "KEEP");
}

TEST_F(RestaurantTest, CorrectingAnArrivedPartyKeepsItsBookedMoment)
{
    const long id = Make(Booking(kCustNonMember, kGuest, {1, 0, 0, 0, 0}));
    auto rec = Booking(kCustNonMember, kGuest, {1, 0, 0, 0, 0}, 3);
    rec.bookingId = id;
    rec.arrived = true;
    rec.calendarDate = QDate(2024, 6, 1);
    rec.scheduleTime = QStringLiteral("PM 09:00");
    rec.duration = 120;
    rec.nmPhone1 = QStringLiteral("555-0101");
    rec.nmName = QStringLiteral("Grace H.");
    ASSERT_EQ(UpdateReservation(rec, 0, false), kBookingDone);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
    EXPECT_EQ(rs["calendar_date"].toString(), "2024-05-10 00:00:00");
    EXPECT_EQ(rs["schedule_time"].toString(), "1899-12-30 19:30:00");
    EXPECT_EQ(rs["duration"].toInt(), 120);
    EXPECT_EQ(rs["ReservedCovers"].toInt(), 3);
    EXPECT_EQ(rs["Contact_Phone1"].toString(), "555-0101");
    EXPECT_EQ(Scalar("SELECT cust_name FROM P_NonMbrCustomer WHERE id=7").toString(), "Grace H.");
}

TEST_F(RestaurantTest, ANameTypedForABookingWhoseGuestWasDeletedIsStoredInAGuestOfItsOwn)
{
    // Deleting a guest leaves its bookings and waiting entries of guest type naming nobody.
    enum class Kind { Booking, Arrived, WaitingEntry };
    for (Kind kind : {Kind::Booking, Kind::Arrived, Kind::WaitingEntry}) {
        const bool waiting = kind == Kind::WaitingEntry;
        const QString table = waiting ? QStringLiteral("P_ResWaiting") : QStringLiteral("P_Reservation");
        long id = 0;
        auto made = Booking(kCustNonMember, kGuest, {waiting ? 0L : 2L, 0, 0, 0, 0});
        ASSERT_EQ(NewReservation(made, id, waiting, false, false), kBookingDone);
        if (waiting) {
            WaitingListRecord t;
            t.ticketDate = made.calendarDate;
            t.mealPeriod = kDinner;
            t.covers = 4;
            t.customerType = kCustNonMember;
            t.customerId = kGuest;
            t.bookingId = id;
            ASSERT_GT(NewWaitingList(t), 0);
            Exec("UPDATE P_WaitingList SET nonmember_id=NULL WHERE Booking_Id=?", {id});
        }
        qv::g().gConn->Execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET nonmember_id=NULL WHERE booking_id=?"),
                               {id});
        const long guestsBefore = Count("SELECT COUNT(*) FROM P_NonMbrCustomer");

        auto rec = Booking(kCustNonMember, 0, {waiting ? 0L : 2L, 0, 0, 0, 0});
        rec.bookingId = id;
        rec.arrived = kind == Kind::Arrived;
        rec.nmName = QStringLiteral("Lin");
        rec.nmPhone1 = QStringLiteral("555-0199");
        ASSERT_EQ(waiting ? UpdateResWaiting(rec) : UpdateReservation(rec, 0, false), kBookingDone);

        const Value guest =
            Scalar(QStringLiteral("SELECT nonmember_id FROM ") + table + QStringLiteral(" WHERE booking_id=?"), {id});
        ASSERT_FALSE(guest.isNull()) << static_cast<int>(kind);
        EXPECT_EQ(Scalar("SELECT cust_name FROM P_NonMbrCustomer WHERE id=?", {guest}).toString(), "Lin")
            << static_cast<int>(kind);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer"), guestsBefore + 1) << static_cast<int>(kind);
        EXPECT_EQ(Scalar("SELECT cust_name FROM P_NonMbrCustomer WHERE id=?", {kGuest}).toString(), "Grace");
        if (waiting) {
            EXPECT_EQ(Scalar("SELECT nonmember_id FROM P_WaitingList WHERE Booking_Id=?", {id}).toInt(), guest.toInt());
        }
    }
}

TEST_F(RestaurantTest, ABookingWhoseGuestWasDeletedSavedWithoutANameStillNamesNobody)
{
    const long id = Make(Booking(kCustNonMember, kGuest));
    Exec("UPDATE P_Reservation SET nonmember_id=NULL WHERE booking_id=?", {id});
    const long guestsBefore = Count("SELECT COUNT(*) FROM P_NonMbrCustomer");
    auto rec = Booking(kCustNonMember, 0, {}, 6);
    rec.bookingId = id;
    ASSERT_EQ(UpdateReservation(rec, 0, false), kBookingDone);
    EXPECT_EQ(Count("SELECT ReservedCovers FROM P_Reservation WHERE booking_id=?", {id}), 6);
    EXPECT_TRUE(Scalar("SELECT nonmember_id FROM P_Reservation WHERE booking_id=?", {id}).isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_NonMbrCustomer"), guestsBefore);
}

TEST_F(RestaurantTest, WalkInRewriteIsAlwaysAWalkIn)
{
    const long id = Make(Booking(kCustMember, kMember));
    auto rec = Booking(kCustWalkInAlt, kMember);
    rec.bookingId = id;
    rec.isBooking = true;
    ASSERT_EQ(UpdateReservation(rec, 0, false), kBookingDone);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
    EXPECT_EQ(rs["reserveCustomerType"].toInt(), 2);
    EXPECT_TRUE(rs["isWalkin"].toBool());
    EXPECT_EQ(rs["nonmember_id"].toInt(), kAnonymousGuestId);
}

TEST_F(RestaurantTest, UpdateResWaitingStoresWalkInsAsNonMembers)
{
    struct Case {
        long type;
        long custId;
        bool member;
        long expectedId;
    } cases[] = {
        {kCustMember, kMember, true, kMember},
        {kCustNonMember, kGuest, false, kGuest},
        {kCustWalkIn, 1, false, kAnonymousGuestId},
        {kCustWalkInAlt, 1, false, kAnonymousGuestId},
    };
    for (const auto& c : cases) {
        auto rec = Booking(kCustMember, kMember);
        rec.calendarDate = QDate(2024, 5, 20 + static_cast<int>(c.type));
        long id = 0;
        ASSERT_EQ(NewReservation(rec, id, true, false, false), kBookingDone);
        WaitingListRecord t;
        t.walkIn = false;
        t.ticketDate = rec.calendarDate;
        t.mealPeriod = kDinner;
        t.covers = 4;
        t.bookingId = id;
        ASSERT_GT(NewWaitingList(t), 0);

        rec.bookingId = id;
        rec.customerType = c.type;
        rec.customerId = c.custId;
        rec.scheduleTime = QStringLiteral("PM 08:15");
        rec.smoke = true;
        rec.nmName = QStringLiteral("Waiter");
        ASSERT_EQ(UpdateResWaiting(rec), kBookingDone) << c.type;
        auto rs = qv::g().gConn->Query(QStringLiteral("SELECT cust_id, nonmember_id FROM P_ResWaiting WHERE booking_id=?"), {id});
        EXPECT_EQ(rs["cust_id"].isNull(), !c.member) << c.type;
        EXPECT_EQ(rs["nonmember_id"].isNull(), c.member) << c.type;
        EXPECT_EQ((c.member ? rs["cust_id"] : rs["nonmember_id"]).toInt(), c.expectedId) << c.type;
        auto w = qv::g().gConn->Query(
            QStringLiteral("SELECT ArrivalTime, isSmoke, Cust_Name FROM P_WaitingList WHERE Booking_Id=?"), {id});
        EXPECT_EQ(w["ArrivalTime"].toString(), "1899-12-30 20:15:00");
        EXPECT_TRUE(w["isSmoke"].toBool());
        EXPECT_EQ(w["Cust_Name"].toString() == "Waiter", c.type == kCustNonMember) << c.type;
    }
}

TEST_F(RestaurantTest, CancelUndoAndRemove)
{
    const long id = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='KEEP' WHERE table_id=1");
    CancelReservation(id, false, false);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
    EXPECT_EQ(rs["handle_status"].toString(), "CANCEL");
    EXPECT_EQ(rs["CancelBy"].toInt(), kEmployee);
    EXPECT_EQ(rs["cancel_date"].toString(), "2024-05-10 19:00:00");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='CANCEL'"), 2);

    CancelReservation(id, true, false);
    rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Reservation WHERE booking_id=?"), {id});
    EXPECT_EQ(rs["handle_status"].toString(), "SET");
    EXPECT_TRUE(rs["CancelBy"].isNull());
    EXPECT_TRUE(rs["cancel_date"].isNull());
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='SET'"), 2);

    EXPECT_EQ(RemoveReservation(id), 0);
    EXPECT_EQ(Scalar("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), "DELETED");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 0);

    long wid = 0;
    auto w = Booking(kCustMember, kMember);
    ASSERT_EQ(NewReservation(w, wid, true, false, false), kBookingDone);
    WaitingListRecord t;
    t.walkIn = false;
    t.ticketDate = w.calendarDate;
    t.mealPeriod = kDinner;
    t.covers = 4;
    t.bookingId = wid;
    ASSERT_GT(NewWaitingList(t), 0);
    CancelReservation(wid, false, true);
    EXPECT_EQ(Scalar("SELECT RecStatus FROM P_WaitingList WHERE Booking_Id=?", {wid}).toString(), "CANCEL");
    EXPECT_EQ(RemoveResWaiting(wid), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_WaitingList"), 0);
    EXPECT_EQ(Scalar("SELECT handle_status FROM P_ResWaiting WHERE booking_id=?", {wid}).toString(), "DELETED");
}

// ---------------------------------------------------------------- no-show sweep

TEST_F(RestaurantTest, NoShowSweepMeasuresLatenessFromTheBookingsMoment)
{
    auto& s = qv::g();
    s.gPastMaxMin = 15;
    s.gKeepMaxMin = 10;
    s.gAutoNoShowMgt = true;
    struct Case {
        const char* what;
        QDate date;
        const char* time;
        const char* status;
        int keeps;
        QDateTime now;
        const char* expected; // "" = row released
    } cases[] = {
        {"booked minute not yet passed", {2024, 5, 10}, "PM 07:30", "SET", 0, {{2024, 5, 10}, {19, 30}}, "SET"},
        {"one minute late", {2024, 5, 10}, "PM 07:30", "SET", 0, {{2024, 5, 10}, {19, 31}}, "PAST"},
        {"past, held 15 minutes", {2024, 5, 10}, "PM 07:30", "PAST", 0, {{2024, 5, 10}, {19, 45}}, "PAST"},
        {"past, 16 minutes", {2024, 5, 10}, "PM 07:30", "PAST", 0, {{2024, 5, 10}, {19, 46}}, ""},
        {"kept twice, 35 minutes", {2024, 5, 10}, "PM 07:30", "KEEP", 2, {{2024, 5, 10}, {20, 5}}, "KEEP"},
        {"kept twice, 36 minutes", {2024, 5, 10}, "PM 07:30", "KEEP", 2, {{2024, 5, 10}, {20, 6}}, ""},
        {"late last night, swept after midnight", {2024, 5, 9}, "PM 11:30", "SET", 0, {{2024, 5, 10}, {0, 10}}, "PAST"},
        {"last night's past table after midnight", {2024, 5, 9}, "PM 11:50", "PAST", 0, {{2024, 5, 10}, {0, 10}}, ""},
        {"yesterday, later time of day", {2024, 5, 9}, "PM 09:00", "SET", 0, {{2024, 5, 10}, {12, 0}}, "PAST"},
        {"tomorrow is never swept", {2024, 5, 11}, "AM 08:00", "SET", 0, {{2024, 5, 10}, {23, 0}}, "SET"},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM P_TableReserved");
        Exec("DELETE FROM P_Reservation");
        auto rec = Booking(kCustMember, kMember, {1, 0, 0, 0, 0});
        rec.calendarDate = c.date;
        rec.scheduleTime = QString::fromLatin1(c.time);
        const long id = Make(rec);
        Exec("UPDATE P_TableReserved SET ReserveStatus=?, curKeepCount=?", {c.status, c.keeps});
        SetNow(c.now);
        SetNoShowReservation();
        const Value st = Scalar("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=?", {id});
        if (QString::fromLatin1(c.expected).isEmpty()) {
            EXPECT_TRUE(st.isEmpty()) << c.what;
            EXPECT_EQ(Scalar("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), "NOSHOW") << c.what;
        } else {
            EXPECT_EQ(st.toString(), c.expected) << c.what;
        }
    }
}

TEST_F(RestaurantTest, WithoutAutoNoShowTablesStayHeldAndReleasesMarkEachTable)
{
    auto& s = qv::g();
    s.gPastMaxMin = 15;
    const long id = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='PAST'");
    SetNow(QDateTime(QDate(2024, 5, 10), QTime(23, 0)));
    SetNoShowReservation();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='PAST'"), 2);

    s.gAutoNoShowMgt = true;
    std::vector<long> told;
    const auto listener = hooks().ResvStatusChanged.InstallScoped([&](long b) { told.push_back(b); });
    SetNoShowReservation();
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved"), 0);
    EXPECT_EQ(Scalar("SELECT reservedtables FROM P_Reservation WHERE booking_id=?", {id}).toString(),
              "T1, T2(released)(released)");
    EXPECT_EQ(told.size(), 2u);
}

TEST_F(RestaurantTest, ReleasingALateTableOfAnArrivedPartyKeepsItArrived)
{
    auto& s = qv::g();
    s.gPastMaxMin = 15;
    s.gAutoNoShowMgt = true;
    // The party came and ordered at T1 (a check opened for the booking); T2 of the booking
    // was never used and has run late.
    const long id = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    Exec("UPDATE P_TableReserved SET ReserveStatus='ORDERED' WHERE booking_id=? AND table_id=1", {id});
    Exec("UPDATE P_TableReserved SET ReserveStatus='PAST' WHERE booking_id=? AND table_id=2", {id});
    Exec("UPDATE P_Reservation SET handle_status='ARRIVED' WHERE booking_id=?", {id});
    SetNow(QDateTime(QDate(2024, 5, 10), QTime(20, 0)));
    SetNoShowReservation();

    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=2", {id}), 0);
    EXPECT_EQ(Scalar("SELECT ReserveStatus FROM P_TableReserved WHERE booking_id=? AND table_id=1", {id}).toString(), "ORDERED");
    EXPECT_EQ(Scalar("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), "ARRIVED");
    QDateTime last;
    int visits = 0;
    GetLastVisitCount(kMember, true, last, visits);
    EXPECT_EQ(visits, 1);
}

TEST_F(RestaurantTest, TheSweepFreesTheTableOfACancelledBookingButKeepsItCancelled)
{
    auto& s = qv::g();
    s.gPastMaxMin = 15;
    s.gAutoNoShowMgt = true;
    // Cancelled from the web by its status alone: its table row is still held.
    for (const char* status : {"CANCEL", "DELETED"}) {
        const long id = Make(Booking(kCustMember, kMember, {1, 0, 0, 0, 0}));
        Exec("UPDATE P_Reservation SET handle_status=? WHERE booking_id=?", {status, id});
        SetNow(QDateTime(QDate(2024, 5, 10), QTime(19, 40)));
        SetNoShowReservation();
        SetNow(QDateTime(QDate(2024, 5, 10), QTime(20, 0)));
        SetNoShowReservation();
        EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=?", {id}), 0) << status;
        EXPECT_EQ(Scalar("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {id}).toString(), status);
    }
}

TEST_F(RestaurantTest, OnlyAnArrivedPartyKeepsATableFromBeingCleared)
{
    const long mine = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    const long other = Make(Booking(kCustWalkIn, 0, {2, 0, 0, 0, 0}));
    QString busy;
    for (const char* st : {"SET", "SEATED", "ORDERED"}) {
        Exec("UPDATE P_TableReserved SET ReserveStatus=? WHERE booking_id=?", {st, other});
        EXPECT_TRUE(TableCleared(busy, QDate(2024, 5, 10), mine, kDinner)) << st;
    }
    Exec("UPDATE P_TableReserved SET ReserveStatus='ARRIVED' WHERE booking_id=?", {other});
    EXPECT_FALSE(TableCleared(busy, QDate(2024, 5, 10), mine, kDinner));
    EXPECT_EQ(busy, "T2");
    EXPECT_TRUE(TableCleared(busy, QDate(2024, 5, 11), mine, kDinner));
}

// ---------------------------------------------------------------- customers

TEST_F(RestaurantTest, CustomerNamesAreJoinedAsTheSiteWritesThem)
{
    struct Case {
        bool lastFirst;
        const char* title;
        const char* name;
        const char* last;
        const char* expected;
    } cases[] = {
        {false, "Ms", "Ada", "Lovelace", "Ms. Ada, Lovelace"},
        {false, "  ", "Ada", "Lovelace", "Ada, Lovelace"},
        {false, "Dr", "", "Hopper", "Dr. Hopper"},
        {false, "Mr.", "", "Chan", "Mr. Chan"},
        {false, " Mrs. ", "Mei", "Chan", "Mrs. Mei, Chan"},
        {false, "", "Ada", "", "Ada"},
        {true, "Ms", "Ada", "Lovelace", "Lovelace Ada Ms"},
        {true, "", "Ada", "Lovelace", "Lovelace Ada "},
    };
    for (const auto& c : cases) {
        qv::g().gLastnameFirst = c.lastFirst;
        EXPECT_EQ(FormatCustName(c.title, c.name, c.last), c.expected) << c.expected;
    }
    qv::g().gShowCustLastname = true;
    EXPECT_EQ(GetCustNameLabel(), "First Name");
    qv::g().gShowCustLastname = false;
    EXPECT_EQ(GetCustNameLabel(), "Customer Name");
}

TEST_F(RestaurantTest, VisitHistoryCountsArrivedBookingsOnly)
{
    QDateTime last(QDate(2000, 1, 1), QTime(0, 0));
    int visits = -1;
    GetLastVisitCount(kMember, true, last, visits);
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(last, QDateTime(QDate(2000, 1, 1), QTime(0, 0)));

    struct B {
        QDate date;
        const char* time;
        const char* status;
    } rows[] = {
        {{2024, 5, 1}, "PM 07:00", "ARRIVED"}, {{2024, 5, 1}, "PM 09:00", "ARRIVED"}, {{2024, 4, 30}, "PM 11:00", "ARRIVED"},
        {{2024, 5, 8}, "PM 08:00", "NOSHOW"},  {{2024, 5, 9}, "PM 08:00", "CANCEL"},
    };
    for (const auto& r : rows) {
        auto rec = Booking(kCustMember, kMember);
        rec.calendarDate = r.date;
        rec.scheduleTime = QString::fromLatin1(r.time);
        rec.handleStatus = QString::fromLatin1(r.status);
        Make(rec);
    }
    GetLastVisitCount(kMember, true, last, visits);
    EXPECT_EQ(visits, 3);
    EXPECT_EQ(last, QDateTime(QDate(2024, 5, 1), QTime(21, 0)));
    GetLastVisitCount(kMember, false, last, visits); // as a non-member id: none
    EXPECT_EQ(visits, 0);
}

TEST_F(RestaurantTest, DefaultTitleIsTheFirstActiveSalutation)
{
    EXPECT_EQ(GetDefaultTitle(), "");
    Exec("INSERT INTO P_Salutation (id, salutation, rec_status) VALUES (1,'Sir','I'),(2,'Mr','A'),(3,'Ms','A')");
    EXPECT_EQ(GetDefaultTitle(), "Mr");
}

// ---------------------------------------------------------------- table status

TEST_F(RestaurantTest, TableStatusFollowsEveryCheckEvent)
{
    // A free and a seated table with no checks are left alone.
    Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=2");
    SyncTableStatus(1);
    SyncTableStatus(2);
    EXPECT_TRUE(TableStatusIsNull(1));
    EXPECT_EQ(TableStatusOf(2), "SEATED");

    AddCheck(1, "O", false, {1});
    SyncTableStatus(1);
    EXPECT_EQ(TableStatusOf(1), "ORDERED");
    AddCheck(2, "O", false, {1});
    ASSERT_TRUE(RequestCheckProc(1, true));
    EXPECT_EQ(TableStatusOf(1), "ORDERED"); // one of two has asked
    ASSERT_TRUE(RequestCheckProc(2, true));
    EXPECT_EQ(TableStatusOf(1), "REQCHECK");
    ASSERT_TRUE(RequestCheckProc(2, false));
    EXPECT_EQ(TableStatusOf(1), "ORDERED"); // withdrawn
    Exec("UPDATE P_Check SET CheckStatus='C'");
    SyncTableStatus(1);
    EXPECT_EQ(TableStatusOf(1), "BILLED"); // closed: billed, not free
    SyncTableStatus(1);
    EXPECT_EQ(TableStatusOf(1), "BILLED");
    Exec("UPDATE P_Tables SET TableStatus=NULL WHERE id=1"); // cleared
    SyncTableStatus(1);
    EXPECT_TRUE(TableStatusIsNull(1));
}

// A check deleted unpaid (left empty, or emptied by a move) frees its table, unless a check of
// the same seating was paid: that one leaves the table billed, as a payment does.
TEST_F(RestaurantTest, ADeletedCheckFreesItsTableUnlessItsSeatingPaid)
{
    struct Case {
        const char* name;
        const char* paidClosedAt; // a closed check of the table; nullptr: none
        bool otherOpen;           // another open check stays on the table
        const char* statusAfter;  // nullptr: free
    };
    const Case cases[] = {
        {"its only check", nullptr, false, nullptr},
        {"an earlier party paid", "2026-03-04 11:00:00", false, nullptr},
        {"its seating paid another check", "2026-03-04 12:30:00", false, "BILLED"},
        {"another check still open", nullptr, true, "ORDERED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_ResTableCheck");
        Exec("DELETE FROM P_Check");
        Exec("UPDATE P_Tables SET TableStatus='ORDERED' WHERE id=1");
        if (c.paidClosedAt) {
            AddCheck(1, "C", false, {1});
            Exec("UPDATE P_Check SET CloseCheckTime=? WHERE id=1", {QString::fromLatin1(c.paidClosedAt)});
        }
        if (c.otherOpen) AddCheck(2, "O", false, {1});
        // The deleted check was created at noon; its rows are gone when the table is synced.
        ASSERT_TRUE(SyncTableStatusAfterDelete(1, QStringLiteral("2026-03-04 12:00:00")));
        if (c.statusAfter)
            EXPECT_EQ(TableStatusOf(1), c.statusAfter);
        else
            EXPECT_TRUE(TableStatusIsNull(1));
    }
    // A table that is not held by checks keeps its state; a paid table stays billed.
    Exec("DELETE FROM P_ResTableCheck");
    Exec("DELETE FROM P_Check");
    Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=1");
    ASSERT_TRUE(SyncTableStatusAfterDelete(1, QStringLiteral("2026-03-04 12:00:00")));
    EXPECT_EQ(TableStatusOf(1), "SEATED");
    Exec("UPDATE P_Tables SET TableStatus='BILLED' WHERE id=1");
    ASSERT_TRUE(SyncTableStatusAfterDelete(1, QStringLiteral("2026-03-04 12:00:00")));
    EXPECT_EQ(TableStatusOf(1), "BILLED");
}

TEST_F(RestaurantTest, MovingACheckFollowsItsBookingTables)
{
    const long a = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    const long b = Make(Booking(kCustWalkIn, 0, {3, 0, 0, 0, 0}));
    AddCheck(1, "O", false, {1}, a);
    AddCheck(2, "O", false, {2}, a);
    AddCheck(3, "O", false, {3}, b);
    EXPECT_TRUE(MoveCheckProc(1, 2)); // booking already holds table 2
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=?", {a}), 2);
    EXPECT_TRUE(MoveCheckProc(1, 4)); // a new table: old table 2 still used by check 2
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id IN (2,4)", {a}), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=1", {a}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=?", {b}), 1);
    EXPECT_EQ(TableStatusOf(4), "ORDERED");
    // The party seated at table 3 is seated at table 5 after its check moved there, since the
    // time it arrived and with its covers, not a booking still to come.
    Exec("UPDATE P_TableReserved SET ReserveStatus='SEATED', ArrivalTime='2026-03-04 19:05:00', covers=3 "
         "WHERE booking_id=? AND table_id=3",
         {b});
    EXPECT_TRUE(MoveCheckProc(3, 5));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=5 AND ReserveStatus='SEATED' "
                    "AND ArrivalTime='2026-03-04 19:05:00' AND covers=3",
                    {b}),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=3", {b}), 0);
    EXPECT_TRUE(MoveCheckProc(3, 3));
    EXPECT_FALSE(MoveCheckProc(99, 4));
    // A table status that cannot be written undoes the whole move.
    Exec("CREATE TEMP TRIGGER refuse_status BEFORE UPDATE OF TableStatus ON P_Tables BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(MoveCheckProc(3, 5));
    Exec("DROP TRIGGER refuse_status");
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=3 AND table_id=3", {}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=3", {b}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE table_id=5", {}), 0);
}

// A move of a check a screen listed on a table is made only while it is still open there.
TEST_F(RestaurantTest, GuardedMoveActsOnlyOnTheCheckAsListed)
{
    const long a = Make(Booking(kCustMember, kMember, {1, 2, 0, 0, 0}));
    AddCheck(1, "O", false, {1}, a);
    AddCheck(2, "C", false, {2}, a);
    const int64_t rows = Count("SELECT COUNT(*) FROM P_TableReserved", {});
    EXPECT_FALSE(MoveCheckProc(1, 4, 3)); // listed on 3, now on 1
    EXPECT_FALSE(MoveCheckProc(2, 4, 2)); // closed meanwhile
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_ResTableCheck WHERE table_id=4", {}), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved", {}), rows); // the booking's new row rolled back too
    EXPECT_TRUE(MoveCheckProc(1, 4, 1));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_ResTableCheck WHERE CheckId=1 AND table_id=4", {}), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id=? AND table_id=4", {a}), 1);
}

TEST_F(RestaurantTest, SharedTableIsFullWhenItsSeatsAreTaken)
{
    auto& s = qv::g();
    SetTableFull(100, 5, true, false);
    EXPECT_FALSE(Scalar("SELECT isFull FROM P_Tables WHERE id=5").toBool()); // sharing off: nothing
    s.gAllowTableSharing = true;
    struct Case {
        int covers;
        bool full;
    } cases[] = {{0, false}, {3, false}, {4, true}, {5, true}};
    for (const auto& c : cases) {
        Exec("DELETE FROM P_TableReserved");
        if (c.covers > 0)
            Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, covers, ReserveStatus) VALUES (1,1,5,?,'ARRIVED')",
                 {c.covers});
        SetTableFull(100, 5, false, false);
        EXPECT_EQ(Scalar("SELECT isFull FROM P_Tables WHERE id=5").toBool(), c.full) << c.covers;
    }
    SetTableFull(100, 5, true, true);
    EXPECT_TRUE(Scalar("SELECT isFull FROM P_Tables WHERE id=5").toBool());
    SetTableFull(100, 5, false, true);
    EXPECT_FALSE(Scalar("SELECT isFull FROM P_Tables WHERE id=5").toBool());
    QString caption = QStringLiteral("T5");
    EXPECT_EQ(SetTableShareCaption(caption), "Shared-T5");
}

TEST_F(RestaurantTest, UnavailableTablesOfAMealPeriod)
{
    const QDate day(2024, 5, 10);
    EXPECT_EQ(GetUnavailTableList(kLunch, day), ""); // no duration
    EXPECT_EQ(GetUnavailTableList(-1, day), "");

    // 19:00 now, 90 minutes: a 20:00 booking clashes, a 21:00 one does not.
    auto soon = Booking(kCustMember, kMember, {1, 0, 0, 0, 0});
    soon.scheduleTime = QStringLiteral("PM 08:00");
    Make(soon);
    auto late = Booking(kCustWalkIn, 0, {2, 0, 0, 0, 0});
    late.scheduleTime = QStringLiteral("PM 09:00");
    Make(late);
    auto arrivedElsewhere = Booking(kCustWalkIn, 0, {3, 0, 0, 0, 0});
    arrivedElsewhere.mealPeriod = kLunch;
    arrivedElsewhere.arrived = true;
    Make(arrivedElsewhere);
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "1,3");
    // A booking three days back that still lasts holds its table; one of tomorrow does not.
    Exec("INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, duration, service_item_id, handle_status) "
         "VALUES (901,'2024-05-07 00:00:00','1899-12-30 20:00:00',5000,10,'SET'),"
         "(902,'2024-05-11 00:00:00','1899-12-30 19:00:00',90,10,'SET')");
    Exec("INSERT INTO P_TableReserved (id, booking_id, table_id, ReserveStatus) VALUES (901,901,6,'KEEP'),(902,902,7,'SET')");
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "1,3,6");
    Exec("DELETE FROM P_TableReserved WHERE id IN (901,902)");
    qv::g().gAllowTableSharing = true;
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "1");
    qv::g().gAllowTableSharing = false;

    // Dated blocks: whole day, and a window of this meal period.
    Exec("DELETE FROM P_TableReserved");
    Exec("INSERT INTO P_BlockedServiceTableDate (id, calendar_date, service_item_id, table_id, BlockFromTime, BlockToTime, "
         "Status) "
         "VALUES (1,'2024-05-10 00:00:00',NULL,4,'2024-05-10 00:00:00','2024-05-10 23:59:00',1),"
         "(2,'2024-05-10 00:00:00',10,5,'2024-05-10 20:00:00','2024-05-10 22:00:00',1),"
         "(3,'2024-05-10 00:00:00',10,6,'2024-05-10 22:00:00','2024-05-10 23:00:00',1),"
         "(4,'2024-05-11 00:00:00',NULL,7,NULL,NULL,1)");
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "4,5");

    // Standing blocks: a release row lifts the block only for its own meal period.
    Exec("DELETE FROM P_BlockedServiceTableDate");
    Exec("INSERT INTO P_Service_Table (id, table_id, floorplan_id, status) VALUES (1,8,100,1),(2,9,200,1)");
    Exec("INSERT INTO P_BlockedServiceTableDate (id, calendar_date, service_item_id, table_id, Status) VALUES "
         "(1,'2024-05-10 00:00:00',10,8,0),(2,'2024-05-10 00:00:00',11,9,0),(3,'2024-05-11 00:00:00',10,9,0)");
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "9");
    EXPECT_TRUE(IsTableReleasedOn(8, day, kDinner));
    EXPECT_FALSE(IsTableReleasedOn(9, day, kDinner));
    EXPECT_FALSE(IsTableReleasedOn(8, day, kLunch));
}

// The tables held now are found from the bookings of the last days, whatever other index the
// meal period has: never from every booking of the period.
TEST_F(RestaurantTest, ABookingCancelledOrDeletedWithoutItsTableRowsHoldsNoTable)
{
    // The internet download cancels a booking by its status alone: its table rows stay SET.
    const QDate day(2024, 5, 10);
    auto booked = Booking(kCustMember, kMember, {1, 0, 0, 0, 0});
    booked.scheduleTime = QStringLiteral("PM 08:00");
    const long cancelled = Make(booked);
    const long deleted = Make(Booking(kCustWalkIn, 0, {2, 0, 0, 0, 0}));
    Make(Booking(kCustWalkIn, 0, {3, 0, 0, 0, 0}));
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "1,2,3");
    Exec("UPDATE P_Reservation SET handle_status='CANCEL' WHERE booking_id=?", {cancelled});
    Exec("UPDATE P_Reservation SET handle_status='DELETED' WHERE booking_id=?", {deleted});
    EXPECT_EQ(GetUnavailTableList(kDinner, day), "3");
}

TEST_F(RestaurantTest, UnavailableTablesAreFoundFromTheDaysNotFromTheMealPeriod)
{
    qv::Params p;
    const QString sql = UnavailTablesSql(kDinner, QDate(2024, 5, 10), 90, p);
    QString plan;
    qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, p);
    for (; !rs.eof(); rs.MoveNext()) plan += rs[3].toString() + u'\n';
    // Either index that leads with the booking's date serves the days.
    EXPECT_TRUE(
        plan.contains(QStringLiteral("SEARCH r USING INDEX ix_p_reservation_date (calendar_date>? AND calendar_date<?)")) ||
        plan.contains(QStringLiteral("SEARCH r USING INDEX ix_p_reservation_list (calendar_date>? AND calendar_date<?)")))
        << plan.toStdString();
    EXPECT_FALSE(plan.contains(QStringLiteral("SEARCH r USING INDEX ix_p_reservation_period"))) << plan.toStdString();
}

TEST_F(RestaurantTest, TableAndWaitingTotalsAndFloorPlans)
{
    EXPECT_EQ(GetFloorPlan(1, kDinner), 100);
    EXPECT_EQ(GetFloorPlan(2, kDinner), 200);
    EXPECT_EQ(GetFloorPlan(1, kLunch), -1);
    WaitingListRecord t;
    t.mealPeriod = kDinner;
    t.covers = 2;
    ASSERT_GT(NewWaitingList(t), 0);
    ASSERT_GT(NewWaitingList(t), 0);
    Exec("UPDATE P_WaitingList SET RecStatus='CANCEL' WHERE id=(SELECT MIN(id) FROM P_WaitingList)");
    std::array<int16_t, 2> totals{};
    getTableStatusTotal(100, 1, kDinner, QDate(2024, 5, 10), totals);
    EXPECT_EQ(totals[0], 8);
    EXPECT_EQ(totals[1], 1);
    Exec("UPDATE P_Venue SET rec_status='I' WHERE id=2");
    getTableStatusTotal(0, 0, kDinner, QDate(2024, 5, 10), totals);
    EXPECT_EQ(totals[0], 8);
    Exec("UPDATE P_Venue SET rec_status='A' WHERE id=2");
    getTableStatusTotal(0, 0, kDinner, QDate(2024, 5, 10), totals);
    EXPECT_EQ(totals[0], 12);
}

// ---------------------------------------------------------------- waiting tickets

TEST_F(RestaurantTest, TicketNumbersRunPerQueueBand)
{
    auto ticket = [&](int covers, bool walkIn, long meal, QDate date = QDate(2024, 5, 10)) {
        WaitingListRecord t;
        t.covers = covers;
        t.walkIn = walkIn;
        t.mealPeriod = meal;
        t.ticketDate = date;
        return NewWaitingList(t);
    };
    EXPECT_EQ(ticket(2, true, kDinner), 100);
    EXPECT_EQ(ticket(3, true, kDinner), 200);
    EXPECT_EQ(ticket(1, true, kDinner), 101);
    EXPECT_EQ(ticket(9, true, kDinner), kNoQueueBand);
    // Without the daily reset the series runs across meal periods and days.
    SetNow(QDateTime(QDate(2024, 5, 11), QTime(12, 0)));
    EXPECT_EQ(ticket(2, true, kLunch), 102);
    // With it, the series starts again each business day, within the meal period: the dinner
    // tickets of the day before do not carry on, the lunch ticket of the same day does.
    qv::g().gResetWaitingListTicketPerDay = true;
    EXPECT_EQ(ticket(2, true, kDinner), 100);
    EXPECT_EQ(ticket(1, true, kDinner), 101);
    EXPECT_EQ(ticket(2, true, kLunch), 103);
    EXPECT_EQ(ticket(4, true, kLunch), 200);
    // Tickets for a chosen date count that meal period on that date only; cancelled ones hold their numbers.
    EXPECT_EQ(ticket(2, false, kDinner, QDate(2024, 6, 1)), 100);
    Exec("UPDATE P_WaitingList SET RecStatus='CANCEL'");
    EXPECT_EQ(ticket(2, false, kDinner, QDate(2024, 6, 1)), 101);
}

TEST_F(RestaurantTest, TicketRowAndItsFailure)
{
    WaitingListRecord t;
    t.covers = 2;
    t.mealPeriod = kDinner;
    t.customerType = kCustNonMember;
    t.customerId = kGuest;
    t.title = QStringLiteral("O'");
    t.name = QStringLiteral("D'Arcy");
    t.estimatedWait = 25;
    t.calculatedWait = 30;
    t.waitTableId = 0;
    SetNow(QDateTime(QDate(2024, 5, 10), QTime(19, 5, 30)));
    const int n = NewWaitingList(t);
    ASSERT_EQ(n, 100);
    EXPECT_EQ(t.queueNumber, 100);
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_WaitingList"));
    EXPECT_EQ(rs["AccountDate"].toString(), "2024-05-10 00:00:00");
    EXPECT_EQ(rs["ArrivalTime"].toString(), "1899-12-30 19:05:30");
    EXPECT_EQ(rs["Title"].toString(), "O'");
    EXPECT_EQ(rs["nonmember_id"].toInt(), kGuest);
    EXPECT_TRUE(rs["Cust_id"].isNull());
    EXPECT_TRUE(rs["EstimateWait"].isNull());
    EXPECT_TRUE(rs["WaitTableId"].isNull());
    EXPECT_EQ(rs["RecStatus"].toString(), "SET");

    RefuseInserts("P_WaitingList");
    WaitingListRecord f;
    f.covers = 2;
    f.mealPeriod = kDinner;
    EXPECT_EQ(NewWaitingList(f), kTicketFailed);
    EXPECT_EQ(f.queueNumber, 0);
}

TEST_F(RestaurantTest, EstimatedWaitIsTheEarliestExpectedEnd)
{
    long table = -1;
    EXPECT_EQ(GetCalEstimateWait(false, 2, kDinner, 0, Value::null(), table), kNoTableToWaitFor);
    EXPECT_EQ(table, 0);

    // Queue 2 (3-4 covers) holds tables 5-8 (4 seats). Parties arrived 18:30 (90 min) and 18:00 (45 min).
    auto seat = [&](long t, QTime arrived, long duration, const char* status) {
        auto rec = Booking(kCustWalkIn, 0, {t, 0, 0, 0, 0});
        rec.duration = duration;
        const long id = Make(rec);
        Exec("UPDATE P_TableReserved SET ReserveStatus=?, ArrivalTime=? WHERE booking_id=?",
             {status, qv::ToDbDateTime(QDateTime(QDate(2024, 5, 10), arrived)), id});
    };
    seat(5, QTime(18, 30), 90, "ARRIVED");
    seat(6, QTime(18, 0), 45, "ORDERED");
    seat(7, QTime(18, 0), 10, "SET");                                               // not occupied
    EXPECT_EQ(GetCalEstimateWait(false, 2, kDinner, 0, Value::null(), table), -15); // 18:45, overstayed
    EXPECT_EQ(table, 6);
    EXPECT_EQ(GetCalEstimateWait(false, 2, kDinner, 1, Value("6"), table), 60);
    EXPECT_EQ(table, 5);
    EXPECT_EQ(GetCalEstimateWait(false, 2, kDinner, 2, Value::null(), table), kNoTableToWaitFor);
    EXPECT_EQ(GetCalEstimateWait(true, 2, kDinner, 0, Value::null(), table), kNoTableToWaitFor);
    seat(9, QTime(18, 50), 20, "ARRIVED"); // smoking table of queue 1
    EXPECT_EQ(GetCalEstimateWait(true, 1, kDinner, 0, Value::null(), table), 10);
    EXPECT_EQ(table, 9);
}

TEST_F(RestaurantTest, TicketPrintOutsFollowTheWorkstationSettings)
{
    std::vector<std::pair<long, bool>> printed;
    const auto printing =
        hooks().PrintWaitingTicket.InstallScoped([&](long id, bool preview) { printed.emplace_back(id, preview); });
    WaitingListRecord t;
    t.covers = 2;
    t.mealPeriod = kDinner;
    NewWaitingList(t);
    PrintWaitingTicket(100, kDinner);
    PrintWaitingTicket(999, kDinner);
    qv::g().gDinePrintPreviewWaitingList = true;
    PrintWaitingTicket(100, kDinner);
    qv::g().gDinePrintPreviewWaitingList = false;
    qv::g().gDineDisablePrintWaitingList = true;
    PrintWaitingTicket(100, kDinner);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_FALSE(printed[0].second);
    EXPECT_TRUE(printed[1].second);
}

// ---------------------------------------------------------------- check request and settlement

TEST_F(RestaurantTest, OnlyUnservedOrderableLinesHoldACheckBack)
{
    AddCheck(1, "O", false, {1});
    Exec("INSERT INTO P_CheckDtls (CheckId, ItemType, OrderItemStatus) VALUES (1,'F','S'),(1,'B','V'),(1,'P','N'),(1,'I','N')");
    EXPECT_TRUE(AllServed(1));
    Exec("INSERT INTO P_CheckDtls (CheckId, ItemType, OrderItemStatus) VALUES (1,'C','N')");
    EXPECT_FALSE(AllServed(1));
    EXPECT_TRUE(Asked(4192));
}

TEST_F(RestaurantTest, RequestingACheckSyncsEveryTableItServes)
{
    std::vector<long> invoices;
    const auto printing = hooks().PrintCheckInvoice.InstallScoped([&](long id) { invoices.push_back(id); });
    qv::g().gReqCheckPrintInvoice = true;
    AddCheck(1, "O", false, {1, 2, 0});
    ASSERT_TRUE(RequestCheckProc(1, true));
    EXPECT_EQ(TableStatusOf(1), "REQCHECK");
    EXPECT_EQ(TableStatusOf(2), "REQCHECK");
    EXPECT_EQ(Scalar("SELECT RequestCheckTime FROM P_Check WHERE id=1").toString(), "2024-05-10 19:00:00");
    SetNow(QDateTime(QDate(2024, 5, 10), QTime(19, 10)));
    ASSERT_TRUE(RequestCheckProc(1, false));
    EXPECT_FALSE(Scalar("SELECT RequestCheck FROM P_Check WHERE id=1").toBool());
    EXPECT_EQ(Scalar("SELECT RequestCheckTime FROM P_Check WHERE id=1").toString(), "2024-05-10 19:10:00");
    EXPECT_EQ(invoices, std::vector<long>{1});

    // A request that cannot be written is a failure, not a success.
    EXPECT_FALSE(RequestCheckProc(99, true));
}

TEST_F(RestaurantTest, UnservedItemsRefuseRequestAndWithdrawal)
{
    qv::g().gAllServeBeforeCheck = true;
    AddCheck(1, "O", true, {1});
    Exec("INSERT INTO P_CheckDtls (CheckId, ItemType, OrderItemStatus) VALUES (1,'F','N')");
    EXPECT_FALSE(RequestCheckProc(1, false));
    EXPECT_TRUE(Scalar("SELECT RequestCheck FROM P_Check WHERE id=1").toBool());
    EXPECT_FALSE(ValidSettleCheck(1));
    EXPECT_EQ(user.cashRegisterAsked, 0);
}

TEST_F(RestaurantTest, RegisterReadiness)
{
    auto& s = qv::g();
    s.gCashRegisterId = 3;
    struct Case {
        const char* what;
        Params row;
        int signIn;
        int signOut;
    } cases[] = {
        {"no history", {}, -1, 0},
        {"signed in by me", {3, kEmployee, Value::null(), "2024-05-10 08:00:00", Value::null(), "I"}, 0, -3},
        {"signed in by another", {3, 7, Value::null(), "2024-05-10 08:00:00", Value::null(), "I"}, -2, -3},
        {"signed out", {3, kEmployee, kEmployee, "2024-05-10 08:00:00", "2024-05-10 18:00:00", "O"}, -3, 0},
        {"no cash-out date", {3, kEmployee, Value::null(), "2024-05-10 08:00:00", "", "X"}, 0, -1},
    };
    for (const auto& c : cases) {
        Exec("DELETE FROM P_CashRegHistory");
        if (!c.row.empty())
            Exec("INSERT INTO P_CashRegHistory (CashRegisterId, CashInCashierId, CashOutCashierId, CashInDate, CashOutDate, "
                 "SignIOStatus) VALUES (?,?,?,?,?,?)",
                 c.row);
        EXPECT_EQ(ValidCashierIn(1), c.signIn) << c.what;
        EXPECT_EQ(ValidCashierIn(0), c.signOut) << c.what;
    }
}

TEST_F(RestaurantTest, SettlementAsksForARegisterUntilOneIsReady)
{
    EXPECT_FALSE(ValidSettleCheck(0));
    EXPECT_TRUE(Asked(3647));
    EXPECT_EQ(user.cashRegisterAsked, 0);

    AddCheck(1, "O", false, {1});
    Exec("INSERT INTO P_CashRegHistory (CashRegisterId, CashInCashierId, CashInDate, SignIOStatus) "
         "VALUES (4,?,'2024-05-10 08:00:00','I')",
         {kEmployee});
    user.cashRegisterChoices = {2, 4}; // register 2 has no history, register 4 is mine
    EXPECT_TRUE(ValidSettleCheck(1));
    EXPECT_EQ(user.cashRegisterAsked, 2);
    qv::g().gCashRegisterId = 2;
    EXPECT_FALSE(ValidSettleCheck(1)); // cancelled choice
    EXPECT_TRUE(Asked(3648));
}

TEST_F(RestaurantTest, ReceiptPrintOutByCheckType)
{
    auto& s = qv::g();
    s.gDineDisablePrintReceipt = true;
    s.gDinePrintPreviewReceipt = true;
    EXPECT_EQ(ReceiptActionFor("D"), ReceiptAction::None);
    EXPECT_EQ(ReceiptActionFor("S"), ReceiptAction::Print);
    s.gQsPrintPreviewReceipt = true;
    EXPECT_EQ(ReceiptActionFor("S"), ReceiptAction::Preview);
    s.gDineDisablePrintReceipt = false;
    EXPECT_EQ(ReceiptActionFor("D"), ReceiptAction::Preview);
    EXPECT_EQ(ReceiptActionFor(""), ReceiptAction::Print);
    std::vector<bool> previews;
    const auto printing = hooks().PrintReceipt.InstallScoped([&](long, bool preview) { previews.push_back(preview); });
    AddCheck(1, "O", false, {1});
    PrintReceipt(1);
    EXPECT_EQ(previews, std::vector<bool>{true});
}

// ---------------------------------------------------------------- colours, flags, captions

TEST_F(RestaurantTest, TableColoursComeFromTheSettingsRows)
{
    auto stored = [&](const char* key) {
        return Scalar("SELECT paravalue FROM sysinfo WHERE paratype='COLOR' AND paraname=?", {key}).toInt();
    };
    GetTableColorScheme();
    EXPECT_EQ(GetTableStateColor(0).toInt(), stored("TABLE_AVAILABLE"));
    EXPECT_EQ(GetTableStateColor(1).toInt(), stored("TABLE_BLOCKED"));
    EXPECT_EQ(GetTableStateColor(2).toInt(), stored("TABLE_BLOCKED"));
    EXPECT_EQ(GetTableStateColor(3).toInt(), stored("TABLE_RESERVED"));
    EXPECT_EQ(GetTableStateColor(6).toInt(), stored("TABLE_ASSIGNED"));
    EXPECT_EQ(GetTableStateColor(10).toInt(), stored("TABLE_SEATED"));
    const auto billed = stored("TABLE_BILLED");
    EXPECT_EQ(GetTableStateColor(9).toString(), "");
    EXPECT_EQ(GetTableStateColor(11).toString(), "");
    Exec("UPDATE sysinfo SET paravalue='123' WHERE paratype='COLOR' AND paraname='TABLE_ORDERED'");
    Exec("DELETE FROM sysinfo WHERE paratype='COLOR' AND paraname='TABLE_BILLED'");
    GetTableColorScheme();
    EXPECT_EQ(GetTableStateColor(5).toInt(), 123);
    EXPECT_EQ(GetTableStateColor(8).toInt(), billed); // a missing row keeps the earlier value
    qv::ResetAppState();
    OpenDatabases();
    Exec("DELETE FROM sysinfo WHERE paratype='COLOR'");
    GetTableColorScheme();
    for (int st : {0, 1, 3, 4, 5, 6, 7, 8, 10}) EXPECT_EQ(GetTableStateColor(st).toInt(), 0) << st;
}

TEST_F(RestaurantTest, FlagsAndTheirGroups)
{
    EXPECT_TRUE(FlagInGroup(1, 4));
    EXPECT_FALSE(FlagInGroup(0, 4));
    EXPECT_FALSE(FlagInGroup(2, 0));
    EXPECT_TRUE(FlagInGroup(2, 9));
    EXPECT_FALSE(FlagInGroup(0, 1.5f));
    EXPECT_EQ(GetFlagColorKey(10), "");
    EXPECT_EQ(GetFlagColorKey(0), "");
    auto rs = qv::g().gConn->Query(QStringLiteral("SELECT id, FlagType, FlagImageName FROM P_Flag ORDER BY id"));
    ASSERT_EQ(rs.RecordCount(), 9);
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        const auto flag = static_cast<float>(rs["id"].toInt());
        EXPECT_EQ(GetFlagColorKey(flag), rs["FlagImageName"].toString());
        EXPECT_TRUE(FlagInGroup(static_cast<int>(rs["FlagType"].toInt()), flag));
    }
}

TEST_F(RestaurantTest, CodeCaptionsAndTimeTexts)
{
    EXPECT_EQ(GetResvStatusName("NOSHOW"), "No-show");
    EXPECT_EQ(GetResvStatusName("set"), "");
    EXPECT_EQ(GetResvStatusName("REQCHECK"), "Bill requested");
    EXPECT_EQ(GetCheckStatusName("V"), "Void");
    EXPECT_EQ(GetCheckStatusName("X"), "");
    EXPECT_EQ(GetMenuStatusName("Q"), "");
    EXPECT_EQ(GetItemTypeName("B"), "Beverage");
    EXPECT_EQ(GetCustTypeName(0).toString(), "Member");
    EXPECT_EQ(GetCustTypeName(2).toString(), "Walk-in");
    EXPECT_TRUE(GetCustTypeName(4).isEmpty());

    struct T {
        int16_t n;
        int style;
        const char* text;
    } times[] = {
        {1259, 1, "12:59 PM"}, {2400, 1, "12:00 AM"}, {30, 1, "00:30 AM"}, {1259, 0, "PM 12:59"}, {1345, 1, "01:45 PM"},
    };
    for (const auto& t : times) EXPECT_EQ(HhmmToTime(t.n, t.style), t.text) << t.n;
    EXPECT_EQ(modMealPeriod::TimeToHhmm(QDateTime(QDate(2024, 5, 10), QTime(0, 0))), 2400);
    EXPECT_EQ(modMealPeriod::TimeToHhmm(QDateTime(QDate(2024, 5, 10), QTime(0, 1))), 1);
    EXPECT_EQ(FormatAmPmTime(QDateTime(QDate(2024, 5, 10), QTime(19, 30)), 2), "PM 07:30");
    EXPECT_EQ(FormatAmPmTime(QDateTime(QDate(2024, 5, 10), QTime(19, 30)), 1), "07:30 PM");
    EXPECT_EQ(FormatSignedMinutes(-90), "-1h30m");
    EXPECT_EQ(FormatSignedMinutes(45), "45m");
    user.safeConfirmAnswers = {true};
    EXPECT_TRUE(SafeConfirm(QStringLiteral("Delete the plan?")));
    EXPECT_FALSE(SafeConfirm(QStringLiteral("Delete the plan?")));
}

TEST_F(RestaurantTest, StatusColumnGivesCodesAndCaptionsAreMappedInTheProgram)
{
    // A caption holding a quote would break SQL text; here it never reaches it.
    qv::g().gResvStatus[0][0] = QStringLiteral("Booked 'n ready");
    const long set = Make(Booking(kCustMember, kMember));
    auto internet = Booking(kCustWalkIn, 0);
    internet.handleStatus = QStringLiteral("NEW");
    internet.scheduleTime = QStringLiteral("PM 06:00");
    const long expired = Make(internet);
    internet.scheduleTime = QStringLiteral("PM 09:00");
    const long coming = Make(internet);
    const QString sql = QStringLiteral("SELECT booking_id, ") + GetResvStatusSqlExpr() +
                        QStringLiteral(" AS StatusCode FROM P_Reservation ORDER BY booking_id");
    EXPECT_FALSE(GetResvStatusSqlExpr().contains(QStringLiteral("Booked")));
    auto rs = qv::g().gConn->Query(sql);
    std::map<long, QString> captions;
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext())
        captions[static_cast<long>(rs["booking_id"].toInt())] = GetResvStatusCaption(rs["StatusCode"].toString());
    EXPECT_EQ(captions[set], "Booked 'n ready");
    EXPECT_EQ(captions[expired], "Expired");
    EXPECT_EQ(captions[coming], "");
}

} // namespace
