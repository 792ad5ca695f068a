// A member's and a guest's booking history without a screen: the order, the sort by a heading
// (dates by their keys, numbers as numbers), the statistics, the delete and its guards, the
// checks, and the indexes each read goes through.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "customers/CustHistoryLogic.h"
#include "support/TestSupport.h"

#include <QRegularExpression>

using namespace qv::customers;
using Col = CustHistoryLogic::Col;

namespace {

// Fixture shared by the tests: each one starts from the rows inserted in SetUp and compares
// booking ids and counts worked out from them. Adding or changing a seed row shifts the expected
// orders, statistics and row counts in several tests at once.
class CustHistory : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        // Pins today to 10 March 2026, so bookings 2, 3 and 7 fall today, 4 and 9 later and the
        // rest earlier. The hour is 11:00 on purpose to note: booking 3, set for 09:00, still
        // counts as upcoming in the statistics, so the day decides there and not the time.
        qv::clock::SetOverride(QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
        // A day-first date shows an order the text does not sort in.
        qv::g().gDateFormat = QStringLiteral("dd/mm/yyyy");
        // The tests compare messages and cells with GetLangText of the same id instead of fixed
        // words, so the captions have to be loaded before a test runs.
        bas_common::LoadLangCaptions();
        Exec("INSERT INTO P_Customer (cust_id, cust_name) VALUES (7, 'Ada'), (8, 'Bo')");
        Exec("INSERT INTO P_NonMbrCustomer (id, cust_name) VALUES (5, 'Guest Cy')");
        // Member 7: bookings on four days, two of them today; one deleted, one of another
        // member, one of a guest that still carries the member's number.
        Exec("INSERT INTO P_Reservation (booking_id, cust_id, nonmember_id, reserveCustomerType, handle_status, calendar_date,"
             " schedule_time, book_date, ReservedCovers) VALUES"
             " (1, 7, NULL, 0, 'ARRIVED', '2026-03-05 00:00:00', '1899-12-30 19:30:00', '2026-02-01 09:00:00', 2),"
             " (2, 7, NULL, 0, 'SET',     '2026-03-10 00:00:00', '1899-12-30 12:00:00', '2026-01-15 10:00:00', 10),"
             " (3, 7, NULL, 0, 'SET',     '2026-03-10 00:00:00', '1899-12-30 09:00:00', '2026-03-01 08:00:00', 4),"
             " (4, 7, NULL, 0, 'CANCEL',  '2026-04-01 00:00:00', '1899-12-30 18:00:00', '2025-12-24 17:00:00', 3),"
             " (5, 7, NULL, 0, 'NOSHOW',  '2026-02-01 00:00:00', '1899-12-30 20:00:00', '2026-01-31 12:00:00', 1),"
             " (6, 7, NULL, 0, 'DELETED', '2026-03-06 00:00:00', '1899-12-30 19:00:00', '2026-03-02 12:00:00', 2),"
             " (7, 7, NULL, 0, 'ORDERED', '2026-03-10 00:00:00', '1899-12-30 13:00:00', '2026-03-09 12:00:00', 6),"
             " (8, 8, NULL, 0, 'SET',     '2026-03-10 00:00:00', '1899-12-30 13:00:00', '2026-03-09 12:00:00', 2),"
             " (9, 7, 5,    1, 'SET',     '2026-03-11 00:00:00', '1899-12-30 13:00:00', '2026-03-09 12:00:00', 2),"
             " (10, NULL, 5, 1, 'NOSHOW', '2026-01-11 00:00:00', '1899-12-30 13:00:00', '2026-01-09 12:00:00', 2)");
        // Booking 2 holds two tables and booking 3 one, so a delete of booking 2 can be seen to
        // free both of its own and leave the other alone.
        Exec("INSERT INTO P_TableReserved (booking_id, table_id) VALUES (2, 11), (2, 12), (3, 13)");
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row, or a default Value when the query finds no row.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        auto rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Booking ids in list order, so one comparison checks which bookings are listed and how they
    // are sorted.
    static std::vector<long> Ids(const CustHistoryLogic& h)
    {
        std::vector<long> ids;
        for (const auto& b : h.Rows()) ids.push_back(b.bookingId);
        return ids;
    }
    // Searches every message shown so far, and accepts the caption as part of a longer message. A
    // test that runs several cases must clear user.shown between them, or an earlier message would
    // satisfy a later case.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

TEST_F(CustHistory, TheHistoryComesNewestDayFirstWithItsIndicatorsAndStatistics)
{
    // Builds the chain the meal period text is read through: booking 1 points to item 3, which
    // belongs to service 2, which belongs to category 1. That gives "Dinner - Early"; booking 5
    // has no item and shows an empty cell.
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Dinner')");
    Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId) VALUES (2, 1)");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES (3, 2, 'Early')");
    Exec("UPDATE P_Reservation SET service_item_id = 3 WHERE booking_id = 1");
    CustHistoryLogic h(CustKind::Member, 7);
    ASSERT_TRUE(h.Load());
    // Within a day by time; the deleted booking, another member's and the guest's are not listed.
    EXPECT_EQ(Ids(h), (std::vector<long>{4, 3, 2, 7, 1, 5}));
    // Positions follow the order checked above: rows[0] is booking 4, rows[1] is 3, rows[3] is 7,
    // rows[4] is 1 and rows[5] is 5.
    const auto& rows = h.Rows();
    EXPECT_EQ(rows[0].cells[Col::kIndicator], QString());
    EXPECT_EQ(rows[1].cells[Col::kIndicator], bas_common::GetLangText(304));
    EXPECT_EQ(rows[4].cells[Col::kIndicator], bas_common::GetLangText(303));
    EXPECT_EQ(rows[4].cells[Col::kDate], QStringLiteral("05/03/2026"));
    // The sort keys are year, month, day, hour, minute and second as 14 digits, so comparing them
    // as text gives time order. The calendar key ends in zeros because the time of day is kept
    // apart in schedule_time; the booking stamp below carries its own 09:00.
    EXPECT_EQ(rows[4].cells[Col::kSortCalDate], QStringLiteral("20260305000000"));
    EXPECT_EQ(rows[4].cells[Col::kSortBookDate], QStringLiteral("20260201090000"));
    EXPECT_EQ(rows[3].cells[Col::kStatus], bas_common::GetLangText(3040));
    EXPECT_EQ(rows[4].cells[Col::kMealPeriod], QStringLiteral("Dinner - Early"));
    EXPECT_EQ(rows[5].cells[Col::kMealPeriod], QString());
    // The date heading carries the descending mark straight after loading, before any heading is
    // touched.
    EXPECT_EQ(h.Headings()[Col::kDate], bas_common::GetLangText(352) + u'^');
    EXPECT_EQ(h.CountCaption(), bas_common::GetLangText(260).replace(QStringLiteral("%s1"), QStringLiteral("6")));
}

// Booking 9 carries both cust_id 7 and nonmember_id 5, so matching on cust_id alone would give
// member 7 a third upcoming booking and a seventh row.
TEST_F(CustHistory, StatisticsCountEachKindOfCustomerByItsOwnKey)
{
    struct Case {
        CustKind kind;
        long key;
        long upcoming, served, noshow, cancelled;
        size_t rows;
    } cases[] = {
        {CustKind::Member, 7, 2, 1, 1, 1, 6},   // the ordered booking counts in no box
        {CustKind::Member, 8, 1, 0, 0, 0, 1},   //
        {CustKind::NonMember, 5, 1, 0, 1, 0, 2}, // the guest's, not the member's, booking 9
        {CustKind::Member, 99, 0, 0, 0, 0, 0},  // no bookings: zeros
        {CustKind::NonMember, 0, 0, 0, 0, 0, 0}, // a new guest
        {CustKind::Member, -1, 0, 0, 0, 0, 0},  // a new member
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        CustHistoryLogic h(c.kind, c.key);
        // Loading must succeed for a customer without bookings too: an empty history is a result,
        // not a failure.
        ASSERT_TRUE(h.Load());
        EXPECT_EQ(h.Stats().upcoming, c.upcoming);
        EXPECT_EQ(h.Stats().served, c.served);
        EXPECT_EQ(h.Stats().noshow, c.noshow);
        EXPECT_EQ(h.Stats().cancelled, c.cancelled);
        // The total is the sum of the four boxes, not the number of rows. For member 7 it is 2 + 1
        // + 1 + 1 = 5 while the list has 6 rows, because the ordered booking 7 is in none of them.
        EXPECT_EQ(h.Stats().Total(), c.upcoming + c.served + c.noshow + c.cancelled);
        EXPECT_EQ(h.Rows().size(), c.rows);
    }
}

// Equal keys keep the order they had before the sort. Bookings 3, 2 and 7 share a day: sorted by
// date from the loaded list they stay 3, 2, 7, but after a sort by covers (4, 6, 10) they stay 3,
// 7, 2. The descending case also keeps 3, 2, 7, so turning the direction must not simply reverse
// the list.
TEST_F(CustHistory, AHeadingSortsByItsKeyAndSwitchesDirectionOnTheSecondTouch)
{
    struct Case {
        const char* name;
        // Headings touched in turn after loading. The first touch sorts ascending even on the
        // date, although the loaded list is already in descending date order; a second touch on
        // the same heading turns it round.
        std::vector<int> touches;
        std::vector<long> order;
        int marked;
        QChar mark;
    } cases[] = {
        // Dates by their keys: the shown day-first text would put 01/02 before 05/03.
        {"date ascending", {Col::kDate}, {5, 1, 3, 2, 7, 4}, Col::kDate, u'v'},
        {"date again: descending", {Col::kDate, Col::kDate}, {4, 3, 2, 7, 1, 5}, Col::kDate, u'^'},
        // The booking stamp, not its shown text (which would start with 01/02/2026).
        {"booked at", {Col::kBookedAt}, {4, 2, 5, 1, 3, 7}, Col::kBookedAt, u'v'},
        // Covers as numbers: 10 after 6.
        {"covers", {Col::kCovers}, {5, 1, 4, 3, 7, 2}, Col::kCovers, u'v'},
        {"covers then date", {Col::kCovers, Col::kDate}, {5, 1, 3, 7, 2, 4}, Col::kDate, u'v'},
        {"covers twice", {Col::kCovers, Col::kCovers}, {2, 7, 3, 4, 1, 5}, Col::kCovers, u'^'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CustHistoryLogic h(CustKind::Member, 7);
        ASSERT_TRUE(h.Load());
        for (int column : c.touches) h.SortBy(column);
        EXPECT_EQ(Ids(h), c.order);
        // One mark, on the touched heading.
        QStringList plain = CustHistoryLogic(CustKind::Member, 7).Headings();
        // An untouched history already marks its date heading, so that one character is cut off to
        // leave bare captions to compare with.
        plain[Col::kDate].chop(1);
        const QStringList headings = h.Headings();
        for (int col = 0; col < CustHistoryLogic::kColumns; ++col)
            EXPECT_EQ(headings[col], col == c.marked ? plain[col] + c.mark : plain[col]) << col;
        // RowOf must follow the new order: the booking expected first has to be found at row 0.
        EXPECT_EQ(h.RowOf(c.order.front()), 0);
    }
}

TEST_F(CustHistory, ADeleteMarksTheBookingDeletedFreesItsTablesAndReadsTheHistoryAgain)
{
    CustHistoryLogic h(CustKind::Member, 7);
    ASSERT_TRUE(h.Load());
    // Sorts ascending first so that the return to newest first after the delete can be seen. It
    // also moves booking 2 from row 2 to row 3, which is why the row is looked up after the sort.
    h.SortBy(Col::kDate);
    const int row = h.RowOf(2);
    ASSERT_TRUE(h.CanDelete(row, true));
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(h.Delete(row, true), CustHistoryLogic::DeleteOutcome::Deleted);
    // The booking row stays in the table with a changed status, while its P_TableReserved rows are
    // really removed.
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = 2").toString(), QStringLiteral("DELETED"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id = 2").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id = 3").toInt(), 1);
    // Read again in the list's order, newest first, one booking fewer in the list and the box.
    EXPECT_EQ(Ids(h), (std::vector<long>{4, 3, 7, 1, 5}));
    EXPECT_EQ(h.SortColumn(), Col::kDate);
    EXPECT_FALSE(h.Ascending());
    // Bookings 2 and 3 were the two upcoming ones, so one is left.
    EXPECT_EQ(h.Stats().upcoming, 1);
}

TEST_F(CustHistory, ADeleteIsRefusedWithoutTheRightOnAnOrderedBookingOrAfterAChangeElsewhere)
{
    struct Case {
        const char* name;
        long booking;
        bool allowEdit;
        std::vector<bool> confirm;
        const char* elsewhere; // run after the list was read
        CustHistoryLogic::DeleteOutcome outcome;
        // Caption id of the message the user must see; 0 skips that check.
        long told;
        const char* status; // of the booking afterwards
    } cases[] = {
        {"no right", 3, false, {true}, "", CustHistoryLogic::DeleteOutcome::Refused, 3878, "SET"},
        {"ordered", 7, true, {true}, "", CustHistoryLogic::DeleteOutcome::Refused, 60400, "ORDERED"},
        {"not confirmed", 3, true, {false}, "", CustHistoryLogic::DeleteOutcome::NotConfirmed, 0, "SET"},
        {"ordered meanwhile", 3, true, {true}, "UPDATE P_Reservation SET handle_status = 'ORDERED' WHERE booking_id = 3",
         CustHistoryLogic::DeleteOutcome::Refused, 60400, "ORDERED"},
        {"deleted meanwhile", 3, true, {true}, "UPDATE P_Reservation SET handle_status = 'DELETED' WHERE booking_id = 3",
         CustHistoryLogic::DeleteOutcome::Refused, 39001, "DELETED"},
        {"moved to another member meanwhile", 3, true, {true}, "UPDATE P_Reservation SET cust_id = 8 WHERE booking_id = 3",
         CustHistoryLogic::DeleteOutcome::Refused, 39001, "SET"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database and some leave booking 3 ordered, deleted or with member 8.
        // Without this reset the next Load could miss it or start from the wrong status.
        Exec("UPDATE P_Reservation SET handle_status = 'SET', cust_id = 7 WHERE booking_id = 3");
        user.shown.clear();
        // Replaces the whole list of answers, so one that a refused delete left unused cannot
        // confirm a later case.
        user.safeConfirmAnswers.assign(c.confirm.begin(), c.confirm.end());
        CustHistoryLogic h(CustKind::Member, 7);
        ASSERT_TRUE(h.Load());
        // Runs between Load and Delete, so the list still shows booking 3 as it was. The refusal
        // can then come only from looking at the stored booking again, not from the row in memory.
        if (*c.elsewhere) Exec(QString::fromLatin1(c.elsewhere));
        EXPECT_EQ(h.Delete(h.RowOf(c.booking), c.allowEdit), c.outcome);
        if (c.told) {
            EXPECT_TRUE(Said(c.told));
        }
        EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = ?", {c.booking}).toString(),
                  QString::fromLatin1(c.status));
        // Booking 3 must keep its table in each case, including the one that tries to delete
        // booking 7.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id = 3").toInt(), 1);
    }
}

TEST_F(CustHistory, ADeleteIsRefusedWhileTheBookingHasAnOpenCheck)
{
    // Opening a check for booking 2 marks it ARRIVED; the party sits at its tables.
    Exec("UPDATE P_Reservation SET handle_status = 'ARRIVED' WHERE booking_id = 2");
    Exec("UPDATE P_TableReserved SET ReserveStatus = 'ORDERED' WHERE booking_id = 2");
    Exec("INSERT INTO P_Check (id, Cust_id, CheckSerial, CheckStatus) VALUES (30, 7, '3001', 'O')");
    // Ties check 30 to booking 2 through table 11. The booking's own status is ARRIVED, not
    // ORDERED, so the refusal has to come from the open check.
    Exec("INSERT INTO P_ResTableCheck (id, booking_id, table_id, CheckId) VALUES (1, 2, 11, 30)");
    CustHistoryLogic h(CustKind::Member, 7);
    ASSERT_TRUE(h.Load());
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(h.Delete(h.RowOf(2), true), CustHistoryLogic::DeleteOutcome::Refused);
    EXPECT_TRUE(Said(60400));
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = 2").toString(), QStringLiteral("ARRIVED"));
    // A refused delete must leave nothing half done: both tables are still reserved.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_TableReserved WHERE booking_id = 2").toInt(), 2);

    // Settled, the booking is history like any other and may go.
    Exec("UPDATE P_Check SET CheckStatus = 'C' WHERE id = 30");
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(h.Delete(h.RowOf(2), true), CustHistoryLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id = 2").toString(), QStringLiteral("DELETED"));
}

TEST_F(CustHistory, TheChecksShowTheirDurationOnceClosed)
{
    Exec("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName) VALUES (3, 'S3', 'Sam')");
    // Check 20 is closed after 90 minutes and check 21 is still open. Check 22 belongs to another
    // member and check 23 to the guest, so neither may appear in member 7's list.
    Exec("INSERT INTO P_Check (id, Cust_id, CheckSerial, CheckCreationTime, CloseCheckTime, CheckStatus, NumberOfGuest, ServerId,"
         " ItemSubTotal, DiscountTotal, ExtraTotal) VALUES"
         " (20, 7, '1001', '2026-03-01 12:00:00', '2026-03-01 13:30:00', 'C', 2, 3, 40, -2.5, 0),"
         " (21, 7, '1002', '2026-03-09 19:00:00', NULL, 'O', 4, 3, 12, 0, 0),"
         " (22, 8, '1003', '2026-03-09 19:00:00', NULL, 'O', 1, 3, 5, 0, 0)");
    Exec("INSERT INTO P_Check (id, NonMember_Id, CheckSerial, CheckCreationTime, CheckStatus) VALUES"
         " (23, 5, '1004', '2026-03-08 19:00:00', 'O')");
    // LoadChecks works on a new object without a Load before it. The newer check 21 comes ahead of
    // 20.
    const auto checks = CustHistoryLogic(CustKind::Member, 7).LoadChecks();
    ASSERT_EQ(checks.size(), 2u);
    EXPECT_EQ(checks[0].checkId, 21);
    EXPECT_EQ(checks[0].cells[7], QString());
    EXPECT_EQ(checks[1].checkId, 20);
    EXPECT_EQ(checks[1].cells[7], QStringLiteral("90 min"));
    EXPECT_EQ(checks[1].cells[4], QStringLiteral("Sam"));
    EXPECT_EQ(checks[1].cells[1], QStringLiteral("1001"));
    // The amount is the subtotal with discount and extras added: 40 + (-2.5) + 0 = 37.5. The
    // discount is stored as a negative number. Looking for a part of the text leaves the currency
    // format open.
    EXPECT_TRUE(checks[1].cells[5].contains(QStringLiteral("37.5"))) << qPrintable(checks[1].cells[5]);
    const auto guest = CustHistoryLogic(CustKind::NonMember, 5).LoadChecks();
    ASSERT_EQ(guest.size(), 1u);
    EXPECT_EQ(guest[0].checkId, 23);
    EXPECT_TRUE(CustHistoryLogic(CustKind::Member, 0).LoadChecks().empty());
}

// The member screen's reads find the customer's rows through an index, never by reading every
// booking or check.
TEST_F(CustHistory, EveryReadGoesThroughAnIndexOfTheCustomer)
{
    // SQLite's query plan starts a step with SCAN when it walks a whole table or index, and with
    // SEARCH when it seeks to matching rows. The capture is the name of what is scanned.
    const QRegularExpression scan(QStringLiteral("^SCAN (\\S+)"));
    // Members and guests are found by different key columns, so each kind needs its own index and
    // is checked separately.
    for (CustKind kind : {CustKind::Member, CustKind::NonMember}) {
        for (const QString& sql : CustHistoryLogic(kind, 7).Statements()) {
            QString plan;
            // Each statement takes the customer's key as its one parameter. Column 3 of a plan row
            // holds the readable text of the step.
            for (auto rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql, {7L}); !rs.eof(); rs.MoveNext())
                plan += rs[3].toString() + u'\n';
            SCOPED_TRACE(plan.toStdString());
            for (const QString& line : plan.split(u'\n')) {
                const auto m = scan.match(line.trimmed());
                // Only the one-row result of a grouped view is read whole.
                if (m.hasMatch()) {
                    EXPECT_TRUE(m.captured(1).startsWith(QStringLiteral("qry"))) << qPrintable(line);
                }
            }
            // Finding no forbidden scan is not enough, since an empty plan would pass that too;
            // the plan must also name an index.
            EXPECT_TRUE(plan.contains(QStringLiteral("USING INDEX")) || plan.contains(QStringLiteral("USING COVERING INDEX")));
        }
    }
}

} // namespace
