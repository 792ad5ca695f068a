// Check numbers, the three ways a check is opened, and what a failed insert leaves behind.
#include "RulesFixture.h"
#include "core/GeneralRoutines.h"
#include "rules/Checks.h"

#include <QSet>
#include <thread>

using namespace qv::rules;

namespace {

// Needs no rows beyond those of the base fixture; tests that involve bookings or refused inserts
// add their own reservations and triggers.
class Checks : public rulestest::RulesTest {};

TEST_F(Checks, FormatCheckNoPadsOnlyShorterNumbersWhenFixedLengthIsOn)
{
    struct Case {
        bool fixed;
        float digits;
        long n;
        const char* text;
    };
    // True turns padding on: with 4 digits 12 becomes 0012, while 12345 is longer than the width
    // and must not be cut. With false the digit count has no effect.
    const Case cases[] = {
        {true, 4, 1, "0001"},    {true, 4, 12, "0012"}, {true, 4, 12345, "12345"},
        {true, 4, 1234, "1234"}, {false, 4, 12, "12"},  {true, 6, 12, "000012"},
    };
    for (const Case& c : cases) {
        qv::g().gCheckNoFixLength = c.fixed;
        qv::g().gCheckNoDigits = c.digits;
        EXPECT_EQ(FormatCheckNo(c.n), QString::fromLatin1(c.text)) << c.n;
    }
}

TEST_F(Checks, NumbersFollowTheNumericMaximumNotTheTextOne)
{
    qv::g().gCheckNoFixLength = true;
    qv::g().gCheckNoDigits = 4;
    Exec("INSERT OR IGNORE INTO l_sysinfo (paratype,paraname,paravalue) VALUES ('SYS','NEXT_CHECK_NO','1')");
    // With no checks stored, numbering starts at 1, padded to four digits.
    EXPECT_EQ(GetNextCheckNo(), QStringLiteral("0001")); // empty P_Check
    Exec("INSERT INTO P_Check (id,CheckSerial) VALUES (10,'9999'),(11,'10000'),(12,'0012')");
    // "9999" sorts above "10000" as text; the next number is still 10001.
    EXPECT_EQ(GetNextCheckNo(), QStringLiteral("10001"));
    // The setting holds the number that comes after the one just handed out.
    EXPECT_EQ(One("SELECT paravalue FROM l_sysinfo WHERE paraname='NEXT_CHECK_NO'").toString(), QStringLiteral("10002"));
    // A value typed into NEXT_CHECK_NO does not steer the numbering.
    Exec("UPDATE l_sysinfo SET paravalue='500' WHERE paraname='NEXT_CHECK_NO'");
    // 10001 was drawn but never stored in P_Check, whose maximum is still 10000. Getting 10002
    // means that drawn numbers are remembered apart from both the checks and this setting, so an
    // abandoned number is not given out again.
    EXPECT_EQ(GetNextCheckNo(), QStringLiteral("10002"));
}

TEST_F(Checks, TwoWorkstationsNeverGetTheSameCheckNumber)
{
    const QString path = CreateMainDbFile(QStringLiteral("shared.mdb"));
    // Two connections to one file stand in for two workstations, and each thread keeps to its own
    // connection.
    auto a = qv::OpenDatabase(path);
    auto b = qv::OpenDatabase(path);
    a->Execute(QStringLiteral("INSERT INTO P_Check (id,CheckSerial) VALUES (1,'0099')"));
    std::vector<long> na, nb;
    // Each thread fills its own vector, so no lock is needed as long as the results are read only
    // after both joins.
    auto draw = [](qv::IConnection* c, std::vector<long>* out) {
        for (int i = 0; i < 120; ++i) out->push_back(DrawCheckNo(c));
    };
    std::thread ta(draw, a.get(), &na);
    std::thread tb(draw, b.get(), &nb);
    ta.join();
    tb.join();
    QSet<long> all;
    for (long n : na) all.insert(n);
    for (long n : nb) all.insert(n);
    // Two threads draw 120 numbers each; one duplicate would shrink the set below 240.
    EXPECT_EQ(all.size(), 240);
    // A single 0 would still leave 240 different values, so it needs a check of its own.
    EXPECT_FALSE(all.contains(0));
    // The stored serial 0099 sets the floor, so the lowest number drawn must be at least 100.
    EXPECT_GT(*std::min_element(all.begin(), all.end()), 99);
}

TEST_F(Checks, WalkInCheckGetsLinkTableStatusPasscodeAndExtras)
{
    // The dialog's answer has to be queued before the call: accepted, 4 covers, 90 minutes.
    user.tableInfoAnswers.push_back({true, 4, 90});
    CheckRecord rec;
    rec.TableId = 1;
    rec.MealPeriodId = 1;
    long checkId = 0;
    // True as the last argument makes the call ask for covers and duration; with false the guests
    // come from the record.
    ASSERT_TRUE(CrNewCheck(rec, checkId, true));
    ASSERT_GT(checkId, 0);
    EXPECT_EQ(user.tableInfoAsked, std::vector<long>{1});
    qv::Recordset c = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Check WHERE id=?"), {checkId});
    ASSERT_FALSE(c.eof());
    EXPECT_EQ(c["CheckType"].toString(), QStringLiteral("D"));
    EXPECT_EQ(c["CheckStatus"].toString(), QStringLiteral("O"));
    EXPECT_EQ(c["NumberOfGuest"].toDouble(), 4);
    EXPECT_EQ(c["ExpectedDuration"].toInt(), 90);
    EXPECT_EQ(c["ServerId"].toInt(), 7);
    EXPECT_EQ(c["SessionId"].toInt(), 3);
    EXPECT_EQ(c["CheckDate"].toString(), QStringLiteral("2026-03-04 00:00:00"));
    // The test leaves CheckSerial unset in rec, so the drawn number is expected to come back
    // through the record.
    EXPECT_EQ(c["CheckSerial"].toString(), rec.CheckSerial);
    EXPECT_EQ(c["LastUpdatedBy"].toInt(), 7);
    EXPECT_TRUE(c["Cust_id"].isNull());
    const QString code = c["MobileLoginPasscode"].toString();
    EXPECT_EQ(code.size(), 4);
    for (QChar ch : code) EXPECT_TRUE(ch.isDigit());
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), QStringLiteral("ORDERED"));
    // A walk-in still gets a link row, with its table but a NULL booking.
    EXPECT_EQ(Count("P_ResTableCheck", "CheckId=? AND table_id=1 AND booking_id IS NULL", {checkId}), 1);
    // The cover charge of lunch: 4 covers x 5.
    qv::Recordset x =
        qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_CheckDtls WHERE CheckId=? AND ItemType='X'"), {checkId});
    ASSERT_FALSE(x.eof());
    EXPECT_EQ(x["Price"].toCurrency(), qv::Currency::fromUnits(20));
    EXPECT_EQ(x["ItemName"].toString(), QStringLiteral("Cover"));
    EXPECT_EQ(x["ExtraId"].toInt(), 1);
    EXPECT_TRUE(x["SuppressZeroPrice"].toBool());
}

TEST_F(Checks, DineInCheckWithoutLoginStoresNullServer)
{
    // Employee 0 means nobody is logged in, and the check must store that as NULL, not as 0.
    qv::g().gLoginEmployeeId = 0;
    CheckRecord rec;
    rec.TableId = 2;
    rec.MealPeriodId = 2;
    rec.Guests = 1;
    long checkId = 0;
    ASSERT_TRUE(CrNewCheck(rec, checkId, false));
    EXPECT_TRUE(One("SELECT ServerId FROM P_Check WHERE id=?", {checkId}).isNull());
    EXPECT_TRUE(One("SELECT service_item_id FROM P_Check WHERE id=?", {checkId}).toInt() == 2);
    EXPECT_EQ(Count("P_CheckDtls", "CheckId=?", {checkId}), 0); // dinner has no formula set
}

TEST_F(Checks, CancellingTheCoversDialogWritesNothing)
{
    CheckRecord rec;
    rec.TableId = 1;
    rec.MealPeriodId = 1;
    long checkId = 0;
    // No dialog answer is queued, which counts as cancelling. The id becomes -1, which tells a
    // cancel apart from a failed insert, where it becomes 0.
    EXPECT_FALSE(CrNewCheck(rec, checkId, true));
    EXPECT_EQ(checkId, -1);
    EXPECT_EQ(Count("P_Check"), 0);
    EXPECT_TRUE(One("SELECT TableStatus FROM P_Tables WHERE id=1").isNull());
}

TEST_F(Checks, AFailedCheckInsertWritesNothingElse)
{
    Exec("INSERT INTO P_Reservation (booking_id,service_item_id,ReservedCovers,Duration,handle_status) VALUES (5,1,3,60,'SET')");
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,5,1,'SET')");
    // Only the insert into P_Check is blocked. Lines, links and statuses could still be written,
    // so finding them untouched shows that they depend on the check being stored.
    Exec("CREATE TEMP TRIGGER refuse_check BEFORE INSERT ON P_Check BEGIN SELECT RAISE(ABORT,'refused'); END");
    CheckRecord rec;
    rec.TableId = 1;
    rec.MealPeriodId = 1;
    // The preset 99 makes it visible that the failing call resets the id to 0; the serial below
    // starts as x for the same reason.
    long checkId = 99;
    EXPECT_FALSE(CrNewCheck(rec, checkId, false));
    EXPECT_EQ(checkId, 0);
    checkId = 99;
    EXPECT_FALSE(CrNewCheckByRes(5, checkId, 1));
    EXPECT_EQ(checkId, 0);
    long qsId = 99;
    QString serial = QStringLiteral("x");
    EXPECT_FALSE(CreateNewQSCheck(qsId, serial, 1));
    EXPECT_EQ(qsId, 0);
    EXPECT_TRUE(serial.isEmpty());
    EXPECT_EQ(Count("P_CheckDtls"), 0);
    EXPECT_EQ(Count("P_ResTableCheck"), 0);
    EXPECT_TRUE(One("SELECT TableStatus FROM P_Tables WHERE id=1").isNull());
    // The booking and its table row must stay at SET, otherwise the guests would appear to have
    // arrived without a check.
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=5").toString(), QStringLiteral("SET"));
    EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE id=1").toString(), QStringLiteral("SET"));
    EXPECT_TRUE(One("SELECT ArrivalTime FROM P_TableReserved WHERE id=1").isNull());
    EXPECT_FALSE(ErrorLog().isEmpty());
}

TEST_F(Checks, CheckFromABookingTakesItsDataAndKeepsAnEarlierArrival)
{
    Exec("INSERT INTO P_Reservation (booking_id,service_item_id,ReservedCovers,Duration,cust_id,nonmember_id,handle_status)"
         " VALUES (5,2,3,75,NULL,8,'SET')");
    // The guests arrived at 11:40, before the test clock's 12:00, so opening the check must not
    // overwrite that time.
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ArrivalTime,ReserveStatus) VALUES (1,5,2,'2026-03-04 "
         "11:40:00','ARRIVED')");
    long checkId = 0;
    ASSERT_TRUE(CrNewCheckByRes(5, checkId, 2));
    qv::Recordset c = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Check WHERE id=?"), {checkId});
    // Covers and duration come from the reservation, and no dialog answer is queued here.
    EXPECT_EQ(c["NumberOfGuest"].toDouble(), 3);
    EXPECT_EQ(c["ExpectedDuration"].toInt(), 75);
    EXPECT_TRUE(c["Cust_id"].isNull());
    EXPECT_EQ(c["NonMember_Id"].toInt(), 8);
    EXPECT_EQ(c["MobileLoginPasscode"].toString(), QString());
    EXPECT_EQ(One("SELECT ArrivalTime FROM P_TableReserved WHERE id=1").toString(), QStringLiteral("2026-03-04 11:40:00"));
    EXPECT_EQ(One("SELECT ReserveStatus FROM P_TableReserved WHERE id=1").toString(), QStringLiteral("ORDERED"));
    // The two rows move to different states: the table row becomes ORDERED, the reservation itself
    // ARRIVED.
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=5").toString(), QStringLiteral("ARRIVED"));
    EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=2").toString(), QStringLiteral("ORDERED"));
    EXPECT_EQ(Count("P_ResTableCheck", "CheckId=? AND booking_id=5 AND table_id=2", {checkId}), 1);
}

TEST_F(Checks, CheckFromABookingWithoutTableOrWithoutBooking)
{
    Exec("INSERT INTO P_Reservation (booking_id,service_item_id,ReservedCovers,Duration,handle_status) VALUES (6,2,2,60,'SET')");
    // Table 0 means that no table is assigned; the link row must store it as NULL, and no table
    // may change status.
    Exec("INSERT INTO P_TableReserved (id,booking_id,table_id,ReserveStatus) VALUES (1,6,0,'SET')");
    long checkId = 0;
    ASSERT_TRUE(CrNewCheckByRes(6, checkId, 0));
    EXPECT_EQ(Count("P_ResTableCheck", "CheckId=? AND booking_id=6 AND table_id IS NULL", {checkId}), 1);
    EXPECT_EQ(Count("P_Tables", "TableStatus IS NOT NULL"), 0);
    // With no earlier arrival recorded, opening the check stamps the current time.
    EXPECT_EQ(One("SELECT ArrivalTime FROM P_TableReserved WHERE id=1").toString(), QStringLiteral("2026-03-04 12:00:00"));

    long unchanged = 42;
    // An unknown booking leaves the caller's id as it was, unlike a failed insert, which sets it
    // to 0. Callers must therefore go by the return value and not by the id.
    EXPECT_FALSE(CrNewCheckByRes(404, unchanged, 1));
    EXPECT_EQ(unchanged, 42);
}

TEST_F(Checks, QuickServiceCheckCarriesRegisterAndType)
{
    long checkId = 0;
    QString serial;
    ASSERT_TRUE(CreateNewQSCheck(checkId, serial, 1));
    qv::Recordset c = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_Check WHERE id=?"), {checkId});
    EXPECT_EQ(c["CheckType"].toString(), QStringLiteral("S"));
    EXPECT_EQ(c["CashRegisterId"].toInt(), 2);
    EXPECT_EQ(c["CheckSerial"].toString(), serial);
    // A quick service check has no table link and no passcode, but it still gets the extra line of
    // meal period 1.
    EXPECT_TRUE(c["MobileLoginPasscode"].isNull());
    EXPECT_EQ(Count("P_ResTableCheck"), 0);
    EXPECT_EQ(Count("P_CheckDtls", "CheckId=? AND ItemType='X'", {checkId}), 1);
    // The cashier comes first and the check second; both are plain numbers, so the compiler would
    // not notice a swap.
    ASSERT_TRUE(SetCheckCashier(9, checkId));
    EXPECT_EQ(One("SELECT CashierID FROM P_Check WHERE id=?", {checkId}).toInt(), 9);
}

TEST_F(Checks, PasscodesAreRandomDigits)
{
    QSet<QString> seen;
    for (int i = 0; i < 200; ++i) {
        const QString d = bas_common::GetRandomDigits(4);
        ASSERT_EQ(d.size(), 4);
        // The range is compared directly because QChar::isDigit also accepts digits of other
        // scripts.
        for (QChar ch : d) ASSERT_TRUE(ch >= u'0' && ch <= u'9');
        seen.insert(d);
    }
    // 200 draws out of 10000 codes: a handful of repeats at most, never one value.
    EXPECT_GT(seen.size(), 150);
}

} // namespace
