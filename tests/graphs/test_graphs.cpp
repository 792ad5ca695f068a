// The statistics graphs without a screen: the condition, every statistic's statement on a small
// restaurant whose figures are counted by hand, the grid, what the chart draws of it, the turn
// of the 3D view, the print page and where it is printed.
#include "core/AppState.h"
#include "core/LangText.h"
#include "graphs/ChartPrinter.h"
#include "graphs/GraphLogic.h"
#include "printing/PrintRoutines.h"
#include "printing/RecordingOutput.h"
#include "support/TestSupport.h"

#include <QFile>
#include <algorithm>
#include <functional>

using namespace qv::graphs;

namespace {

// Takes the graph code through the path a statistic follows: criteria become a condition, the
// condition is put into a statement's tokens, the query's rows become a grid and the grid becomes
// chart data. The database tests share one small set of rows, so a change to one inserted figure
// shifts the expected results of several tests. The axis, rotation, print page and print queue
// tests start from values made on the spot. The two dates are neighbouring days, which lets a
// limit that is off by one day show up as a wrong sum.
const QDate kMon(2026, 3, 2); // a Monday
const QDate kTue(2026, 3, 3);

// googletest makes a new fixture object for each test, and the databases are opened anew in SetUp.
// The restaurant's rows are not part of that: a test that needs them calls Restaurant() first, and
// the criterion list test relies on the venues being empty until it does. The members user and
// dir, used further down, come from the base class.
class GraphsTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    // Writes through the same connection that Rows() queries, so a row added in the middle of a
    // test is seen by the next statistic.
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }

    // Two days of a small restaurant. Amounts due: check 1 95 (100 - 10 + 5 of extras, the 5 of
    // surcharge being part of the extras), check 2 50, check 3 30; check 4 is open and check 5
    // voided, so neither counts.
    void Restaurant()
    {
        // Ids are written out because later rows and criteria refer to them by number: table 10
        // stands in venue 1, and Criterion(kVenue, 2) means Terrace. A test that adds rows of its
        // own continues after the ids used here, as with check 6 or venue 3.
        Exec("INSERT INTO P_Venue (id, VenueName) VALUES (1, 'Main Hall'), (2, 'Terrace')");
        Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (10, 1, 'T1'), (11, 2, 'T2')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, service_item) VALUES (5, 'Lunch'), (6, 'Dinner')");
        Exec("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName) VALUES (7, 'A', 'Ann'), (8, 'B', 'Bob')");
        Exec("INSERT INTO P_ReferralSource (id, SourceName) VALUES (1, 'Web'), (2, 'Friend')");
        Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, referral_source_id) VALUES (20, 'M1', 'Lee', 1)");
        Exec("INSERT INTO P_NonMbrCustomer (id, cust_name, referral_source_id) VALUES (30, 'Wong', 2)");
        // The discount is stored as a negative figure, so check 1 is due 100 + (-10) + 5 = 95;
        // adding the surcharge column as well would make it 100. The times matter too: checks 1, 2
        // and 3 last 14, 15 and 30 minutes, which puts them around the edges of the dining time
        // buckets. Check 4 has no closing time at all.
        Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, Cust_id, CashierID, ItemSubTotal, "
             "DiscountTotal, SurchargeTotal, ExtraTotal, CheckCreationTime, CloseCheckTime) VALUES "
             "(1, '2026-03-02 00:00:00', 'C', 5, 20, 7, 100, -10, 5, 5, '2026-03-02 12:00:00', '2026-03-02 12:14:00'),"
             "(2, '2026-03-03 00:00:00', 'C', 6, NULL, 8, 50, 0, 0, 0, '2026-03-03 18:00:00', '2026-03-03 18:15:00'),"
             "(3, '2026-03-03 00:00:00', 'C', 5, 20, 7, 30, 0, 0, 0, '2026-03-03 12:00:00', '2026-03-03 12:30:00'),"
             "(4, '2026-03-03 00:00:00', 'O', 5, 20, 7, 1000, 0, 0, 0, '2026-03-03 13:00:00', NULL),"
             "(5, '2026-03-02 00:00:00', 'V', 5, 20, 7, 500, 0, 0, 0, '2026-03-02 13:00:00', '2026-03-02 14:00:00')");
        // With check 3 counted at its first table, Main Hall gets 95 + 30 = 125 and Terrace 50.
        // Counted at its last table the split would be 95 and 80, and counted at both, the venues
        // would add up to more than the 175 that is due.
        Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (1, 10, 1), (2, 11, 2), (3, 10, 3), (4, 11, 4), "
             "(5, 11, 3)"); // check 3 moved on to T2 later: its first table counts
        Exec("INSERT INTO P_PaymentMethod (id, PaymentMethod, isCreditCard) VALUES (1, 'Cash', 0), (2, 'Visa', -1)");
        // Payments 4 and 5 must stay out for different reasons: the first is itself voided
        // although its check is closed, the second is good but belongs to the open check 4. What
        // remains is Cash 95 + 30 = 125 and Visa 50, with tips of 5 for cashier 7 and 3 for
        // cashier 8.
        Exec("INSERT INTO P_Payment (id, PayMethodId, CheckID, Amount, Tips, PaymentStatus) VALUES "
             "(1, 1, 1, 95, 5, 'C'), (2, 2, 2, 50, 3, 'C'), (3, 1, 3, 30, 0, 'C'), (4, 2, 3, 99, 9, 'V'), (5, 1, 4, 100, 0, 'C')");
        Exec("INSERT INTO P_FoodCategory (Id, CategoryName) VALUES (1, 'Starters'), (2, 'Drinks'), (3, 'Desserts')");
        Exec("INSERT INTO P_FoodItem (id, descriptionLang1, CategoryId, ItemType) VALUES (100, 'Soup', 1, 'F'), "
             "(101, 'Tea', 2, 'B'), (102, 'Cake', 3, 'F')");
        // Item sales are figures of their own, not derived from the checks above: they add up to
        // 155 while the three counted checks add up to 175. Soup has sales on both days (60 + 40),
        // which is what the date limits and the weekday statistic split.
        Exec("INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount) VALUES "
             "('2026-03-02 00:00:00', 100, 6, 60, 6), ('2026-03-02 00:00:00', 101, 7, 35, 7), "
             "('2026-03-03 00:00:00', 100, 4, 40, 4), ('2026-03-03 00:00:00', 102, 2, 20, 2)");
        // Bookings: 1 member, 2 non-member, 3 member cancelled, 4 a walk-in, 5 deleted.
        Exec("INSERT INTO P_Reservation (booking_id, calendar_date, service_item_id, reserveCustomerType, cust_id, "
             "nonmember_id, handle_status, isWalkin) VALUES "
             "(1, '2026-03-02 00:00:00', 5, 0, 20, NULL, 'SET', 0), (2, '2026-03-02 00:00:00', 5, 1, NULL, 30, 'ARRIVED', 0), "
             "(3, '2026-03-03 00:00:00', 6, 0, 20, NULL, 'CANCEL', 0), (4, '2026-03-03 00:00:00', 5, 1, NULL, 30, 'ARRIVED', -1), "
             "(5, '2026-03-02 00:00:00', 5, 0, 20, NULL, 'DELETED', 0)");
        Exec("INSERT INTO P_InventoryGroup (id, InventoryGroupName) VALUES (1, 'Dry')");
        Exec("INSERT INTO P_InventoryItem (id, InventoryItemName, InventoryGroupId) VALUES (40, 'Flour', 1), (41, 'Rice', 1)");
        // Rice is used on the same Monday as Flour, so a stock statistic that lost its item
        // criterion would show the 7 as well as the 2.5.
        Exec("INSERT INTO P_InventoryUsage (Id, InventoryItemId, AccountDate, UnitUse) VALUES "
             "(1, 40, '2026-03-02 00:00:00', 2.5), (2, 40, '2026-03-03 00:00:00', 1.5), (3, 41, '2026-03-02 00:00:00', 7)");
    }

    // The grid rows of a statistic under a condition.
    std::vector<QStringList> Rows(int kind, const ConditionInput& in = {})
    {
        // An unknown kind is reported by EXPECT and then answered with no rows. ASSERT cannot be
        // used here, because googletest's fatal checks return without a value and this function
        // returns a table; the explicit return is what keeps the empty optional from being
        // dereferenced.
        auto graph = MakeStatGraph(kind);
        EXPECT_TRUE(graph.has_value());
        if (!graph) return {};
        const Statement s = ExpandStatement(graph->templ, graph->values, BuildCondition(in));
        const qv::Recordset rs = qv::g().gConn->Query(s.sql, s.values);
        // MakeGrid fills a missing heading with the field's own name, so a statement with one
        // column too many would still give a grid. Comparing the counts here is what makes that
        // mismatch fail.
        EXPECT_EQ(rs.FieldCount(), graph->headings.size()) << kind;
        return MakeGrid(rs, graph->headings, graph->gridColWidth).rows;
    }
    // Leaves both dates empty; callers that need a range set from and to on the returned value, as
    // the date limit test does.
    static ConditionInput Criterion(int type, long value)
    {
        ConditionInput in;
        in.criteriaType = type;
        in.criterionValue = value;
        return in;
    }
};

using Table = std::vector<QStringList>;

TEST_F(GraphsTest, TheConditionIsMadeOfBoundTermsForTheDatesAndTheCriterion)
{
    // Dates are bound as midnight date-times, so the expected values must be QDateTime too for the
    // parameter lists to compare equal. The upper limit for "to Tuesday 3 March" is Wednesday 4
    // March 00:00 with a strict "<".
    const QDateTime mon(kMon, QTime(0, 0));
    const QDateTime wed(kTue.addDays(1), QTime(0, 0));
    struct Case {
        std::optional<QDate> from, to;
        int type;
        std::optional<long> value;
        QString text;
        qv::Params values;
    } cases[] = {
        {{}, {}, kNoCriterion, {}, "", {}},
        {kMon, {}, kNoCriterion, {}, "CheckDate >= ?", {mon}},
        // "to" takes the whole day: every date before the day after.
        {{}, kTue, kNoCriterion, {}, "CheckDate < ?", {wed}},
        {kMon, kTue, kVenue, 3L, "CheckDate >= ? and CheckDate < ? and Venueid = ?", {mon, wed, 3L}},
        {{}, {}, kMealPeriod, 5L, "service_item_id = ?", {5L}},
        {{}, {}, kMenuItem, 100L, "id = ?", {100L}},
        {kMon, {}, kFoodCategory, 1L, "CheckDate >= ? and Categoryid = ?", {mon, 1L}},
        {{}, {}, kInventoryItem, 40L, "id = ?", {40L}},
        {{}, {}, kCustomerType, 0L, "CustType = ?", {0L}},
        {{}, {}, kCustomerType, 1L, "CustType = ?", {1L}},
        // The third customer entry means every type: no term.
        {{}, {}, kCustomerType, 2L, "", {}},
        // A list without a selection adds nothing.
        {{}, {}, kVenue, {}, "", {}},
    };
    // Text and values are compared separately because a term and its value have to appear or
    // vanish together: a "?" without a value, or the reverse, would shift the parameters bound
    // after it.
    for (const Case& c : cases) {
        ConditionInput in;
        in.from = c.from;
        in.to = c.to;
        in.criteriaType = c.type;
        in.criterionValue = c.value;
        const Condition cond = BuildCondition(in);
        EXPECT_EQ(cond.text, c.text);
        EXPECT_EQ(cond.values, c.values) << c.text.toStdString();
    }
}

TEST_F(GraphsTest, EveryTokenTakesTheConditionAndItsValuesInPlaceholderOrder)
{
    // Two values for the condition and one for each half of the union make six placeholders,
    // enough to tell a correct interleaving from a plain concatenation.
    Condition cond{QStringLiteral("CheckDate >= ? and Venueid = ?"), {QStringLiteral("d"), 3L}};
    const Statement s = ExpandStatement(QStringLiteral("select ?, x from a &s1 union select ?, y from b &s1 group by 1"),
                                        {QStringLiteral("one"), QStringLiteral("two")}, cond);
    // The token is replaced by " where " and the condition's text, while the blanks around it in
    // the template stay. That is where the double blank before "where" comes from, and why the
    // statement without a condition keeps two blanks before "union" and one at its end.
    EXPECT_EQ(s.sql, QStringLiteral("select ?, x from a  where CheckDate >= ? and Venueid = ? union select ?, y from b  "
                                    "where CheckDate >= ? and Venueid = ? group by 1"));
    // Placeholders are bound by position, so the condition's values must be repeated after each
    // template value that precedes its token. Listing the template's values first would bind "two"
    // to the first CheckDate.
    EXPECT_EQ(s.values, (qv::Params{QStringLiteral("one"), QStringLiteral("d"), 3L, QStringLiteral("two"),
                                     QStringLiteral("d"), 3L}));
    // Without a condition every token goes.
    const Statement bare = ExpandStatement(QStringLiteral("select x from a &s1 union select y from b &s1"), {}, Condition{});
    EXPECT_EQ(bare.sql, QStringLiteral("select x from a  union select y from b "));
    EXPECT_TRUE(bare.values.empty());
}

TEST_F(GraphsTest, EachStatisticCountsTheSmallRestaurant)
{
    Restaurant();
    // Ann's 125 is 95 + 30 with a tip of 5, Bob's 50 comes with a tip of 3. The voided Visa
    // payment of 99 with its tip of 9 would show here at once, since it hangs on Ann's closed
    // check 3.
    EXPECT_EQ(Rows(0), (Table{{"7", "Ann", "125.0", "5.0"}, {"8", "Bob", "50.0", "3.0"}}));
    EXPECT_EQ(Rows(1), (Table{{"Dinner", "50.0"}, {"Lunch", "125.0"}}));
    // Check 2 has no customer, so its 50 is missing from the customer statistic instead of forming
    // a row without a name.
    EXPECT_EQ(Rows(2), (Table{{"M1", "Lee", "125.0"}}));
    EXPECT_EQ(Rows(3), (Table{{"Main Hall", "125.0"}, {"Terrace", "50.0"}}));
    EXPECT_EQ(Rows(4, Criterion(kFoodCategory, 1)), (Table{{"Soup", "100.0"}}));
    EXPECT_EQ(Rows(5), (Table{{"Desserts", "20.0"}, {"Drinks", "35.0"}, {"Starters", "100.0"}}));
    // Weekday names are read from the language texts, so the expectation follows whatever wording
    // the database delivers. The key column in front of the name holds 2 for Monday and 3 for
    // Tuesday.
    const QString monday = bas_common::GetLangText(560), tuesday = bas_common::GetLangText(561);
    EXPECT_EQ(Rows(6, Criterion(kMealPeriod, 5)), (Table{{"2", monday, "95.0"}, {"3", tuesday, "30.0"}}));
    // Only check 2 belongs to Terrace on Tuesday. Check 3 was also seated there later, and if that
    // counted the figure would be 80.
    EXPECT_EQ(Rows(7, Criterion(kVenue, 2)), (Table{{"3", tuesday, "50.0"}}));
    EXPECT_EQ(Rows(8), (Table{{"Cash", "125.0"}, {"Visa", "50.0"}}));
    EXPECT_EQ(Rows(9, Criterion(kVenue, 1)), (Table{{"T1", "125.0"}}));
    EXPECT_EQ(Rows(11, Criterion(kMenuItem, 100)), (Table{{"2", monday, "60.0"}, {"3", tuesday, "40.0"}}));
    EXPECT_EQ(Rows(12, Criterion(kMealPeriod, 5)),
              (Table{{bas_common::GetLangText(51002), "2"}, {bas_common::GetLangText(51001), "1"}}));
    EXPECT_EQ(Rows(15, Criterion(kInventoryItem, 40)), (Table{{"2026/03/02", "2.5"}, {"2026/03/03", "1.5"}}));
    // Walk-ins count here: Friend's 2 are the non-member bookings 2 and 4, the latter being the
    // walk-in. Web has three member bookings, of which 2 are counted.
    EXPECT_EQ(Rows(16, Criterion(kCustomerType, 2)), (Table{{"Friend", "2"}, {"Web", "2"}}));
    EXPECT_EQ(Rows(16, Criterion(kCustomerType, 0)), (Table{{"Web", "2"}}));
}

// Two items of one name are two rows, even when they sold alike: the blank first row is added
// to the statistic's rows, which are never merged into one.
TEST_F(GraphsTest, ItemsOfOneNameThatSoldAlikeAreTwoRows)
{
    Restaurant();
    // A second Tea in the same category, with the same amount of 35 as the first, gives two rows
    // that are equal in the shown columns. SQL's plain UNION removes equal rows, also those within
    // one of its halves, so the blank row has to be joined on in a way that keeps duplicates.
    Exec("INSERT INTO P_FoodItem (id, descriptionLang1, CategoryId, ItemType) VALUES (103, 'Tea', 2, 'B')");
    Exec("INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount) VALUES "
         "('2026-03-03 00:00:00', 103, 7, 35, 7)");
    EXPECT_EQ(Rows(4, Criterion(kFoodCategory, 2)), (Table{{"Tea", "35.0"}, {"Tea", "35.0"}}));
    Exec("INSERT INTO P_Venue (id, VenueName) VALUES (3, 'Main Hall')");
    Exec("INSERT INTO P_Tables (id, VenueId, TableName) VALUES (12, 3, 'T3')");
    // The added check is due 125, exactly what venue 1 reaches with 95 + 30, so the two venues
    // called Main Hall agree in both name and amount. Cashier, customer and meal period are left
    // out because the venue statistic does not need them.
    Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, ItemSubTotal, DiscountTotal, SurchargeTotal, ExtraTotal) VALUES "
         "(6, '2026-03-03 00:00:00', 'C', 125, 0, 0, 0)");
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (6, 12, 6)");
    EXPECT_EQ(Rows(3), (Table{{"Main Hall", "125.0"}, {"Main Hall", "125.0"}, {"Terrace", "50.0"}}));
}

TEST_F(GraphsTest, TheDatesLimitTheSalesToWholeBusinessDays)
{
    Restaurant();
    ConditionInput tue;
    tue.from = kTue;
    // From Tuesday on, Lunch keeps only check 3 and falls from 125 to 30, while Dinner's single
    // check is a Tuesday one and stays at 50.
    EXPECT_EQ(Rows(1, tue), (Table{{"Dinner", "50.0"}, {"Lunch", "30.0"}}));
    ConditionInput mon;
    mon.to = kMon;
    EXPECT_EQ(Rows(1, mon), (Table{{"Lunch", "95.0"}}));
    // A range that starts and ends on the same day must hold that whole day: Soup gives 40,
    // neither nothing nor the 100 of both days.
    ConditionInput both = Criterion(kFoodCategory, 1);
    both.from = kTue;
    both.to = kTue;
    EXPECT_EQ(Rows(4, both), (Table{{"Soup", "40.0"}}));
    ConditionInput none;
    // Beyond the last check the query still yields its blank first row, which the grid drops, so
    // no sales means an empty table.
    none.from = kTue.addDays(1);
    EXPECT_TRUE(Rows(0, none).empty());
}

// The tips graph reads its own narrow list of payments; per cashier it must sum what the cashier
// report's list sums, over several pay methods, days of closing and cashiers, with voided
// payments, open and voided checks, a check without a cashier and a payment of a register
// session in the mix.
TEST_F(GraphsTest, TheTipsGraphSumsWhatTheCashierReportSums)
{
    Restaurant();
    // Check 8 is closed at 00:20 on 3 March but carries the date of 2 March. Cashier 8 has no
    // other check on the 2nd, so the two rows expected for that day hold only if the check's date
    // decides and not its closing time.
    Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, CashierID, ItemSubTotal, CheckCreationTime, "
         "CloseCheckTime) VALUES "
         "(8, '2026-03-02 00:00:00', 'C', 6, 8, 40, '2026-03-02 23:30:00', '2026-03-03 00:20:00'),"
         "(9, '2026-03-03 00:00:00', 'C', 5, NULL, 12, '2026-03-03 12:00:00', '2026-03-03 12:40:00'),"
         "(10, '2026-03-04 00:00:00', 'C', 5, 7, 9, '2026-03-04 12:00:00', '2026-03-04 12:30:00')");
    // The amounts include cents and one value with four decimals, which the grid's one-decimal
    // text would round away. Payment 8 has neither a pay method nor a cashier on its check, yet
    // must still be summed in a row of its own.
    Exec("INSERT INTO P_Payment (id, PayMethodId, CheckID, Amount, Tips, PaymentStatus) VALUES "
         "(6, 1, 8, 10.15, 0.35, 'C'), (7, 2, 8, 29.85, 1.2, 'C'), (8, NULL, 9, 12, 0, 'C'), (9, 2, 10, 9.0001, 0.5, 'C'),"
         "(10, 1, 10, 50, 5, 'V'), (11, 1, 5, 500, 0, 'C')");
    // A payment of check 8 taken in cashier 7's register session is cashier 7's.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID) VALUES (1, 1, 7)");
    // Check 8's payments are thereby split between two people: 10.15 stays with cashier 8, and
    // 29.85 goes to cashier 7. On 2 March cashier 7 thus has 95 + 29.85 = 124.85.
    Exec("UPDATE P_Payment SET CashRegHistId = 1 WHERE id = 7");
    // Built with the same &s1 token and the same blank first row as the graph's own statement, so
    // both go through ExpandStatement and MakeGrid alike and differ only in the list they read.
    const QString cashierReport = QStringLiteral(
        "select EmployeeID, EmployeeName, sum(SumAmount), sum(SumTips) from qrptCashierReport &s1 group by EmployeeID, "
        "EmployeeName union select null, null, null, null from sdummy order by 1");
    auto day = [](int d) { return std::optional<QDate>(QDate(2026, 3, d)); };
    // The row counts are fixed by hand so that two equally empty results cannot pass as agreement.
    // Without limits there are three rows: cashier 7, cashier 8 and the payment without a cashier.
    // On 4 March only cashier 7 is left, and from the 5th on there is nobody.
    const struct {
        std::optional<QDate> from, to;
        size_t rows;
    } ranges[] = {{{}, {}, 3}, {day(2), day(2), 2}, {day(3), {}, 3}, {day(4), day(4), 1}, {day(5), {}, 0}};
    for (const auto& r : ranges) {
        ConditionInput in;
        in.from = r.from;
        in.to = r.to;
        const Condition cond = BuildCondition(in);
        const auto graph = MakeStatGraph(0);
        ASSERT_TRUE(graph.has_value());
        const Statement tips = ExpandStatement(graph->templ, graph->values, cond);
        const Statement report = ExpandStatement(cashierReport, {}, cond);
        const GridModel got = MakeGrid(qv::g().gConn->Query(tips.sql, tips.values), graph->headings, graph->gridColWidth);
        const GridModel want = MakeGrid(qv::g().gConn->Query(report.sql, report.values), graph->headings, graph->gridColWidth);
        const std::string range = (r.from ? r.from->toString(Qt::ISODate) : QString("-")).toStdString() + " to " +
                                  (r.to ? r.to->toString(Qt::ISODate) : QString("-")).toStdString();
        // Both sizes are asserted, not just expected, because the loop below indexes the two grids
        // up to r.rows.
        ASSERT_EQ(got.rows.size(), r.rows) << range;
        ASSERT_EQ(want.rows.size(), r.rows) << range;
        for (size_t i = 0; i < r.rows; ++i) {
            EXPECT_EQ(got.rows[i], want.rows[i]) << range;
            // Comparing the text alone would let differences below a tenth pass: 9.0001 and 9.04
            // both show as 9.0. Columns 2 and 3 are the amount and the tips; the sums may be added
            // up in a different order, hence the small tolerance.
            for (size_t col : {2u, 3u}) {
                ASSERT_TRUE(got.numbers[i][col].has_value() && want.numbers[i][col].has_value()) << range;
                EXPECT_NEAR(*got.numbers[i][col], *want.numbers[i][col], 1e-6) << range << " row " << i;
            }
        }
    }
}

// A year of sales graphs reads the checks, their payments and their first tables from indexes
// alone, and the range of days reaches an index: a year is 150,000 checks, and a read of their
// rows, or of every closed check through the status, is what made a year's graph take seconds.
TEST_F(GraphsTest, TheSalesGraphsReadTheirRangeFromIndexesAlone)
{
    // Restaurant() is not called, because EXPLAIN QUERY PLAN describes how SQLite would run a
    // statement without running it. Kinds missing from this list are not held to these index
    // rules.
    for (int kind : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}) {
        SCOPED_TRACE(kind);
        const auto graph = MakeStatGraph(kind);
        ASSERT_TRUE(graph.has_value());
        // The criterion type is the one the statistic itself names, so its extra term is part of
        // the plan examined. The dates run over 365 days, the first and the last included.
        ConditionInput in = Criterion(graph->criteriaType, 1);
        in.from = kMon;
        in.to = kMon.addDays(364);
        const Statement s = ExpandStatement(graph->templ, graph->values, BuildCondition(in));
        QStringList plan;
        for (qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("EXPLAIN QUERY PLAN ") + s.sql, s.values); !rs.eof();
             rs.MoveNext())
            plan << rs.Field(QStringLiteral("detail")).toString();
        const std::string text = plan.join(u'\n').toStdString();
        // SQLite begins a step with SCAN or SEARCH and the table's alias. The blank after each
        // alias below keeps "c " from matching a longer name that merely starts with c. Whole
        // scans are refused for the listed tables; "s " is on that list but not on the next one,
        // so a search in it may still read the rows themselves.
        for (const QString& step : plan) {
            for (const char* alias : {"c ", "p ", "rt ", "s ", "P_Check ", "P_Payment "})
                EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN ") + QLatin1String(alias))) << text;
            for (const char* alias : {"c ", "p ", "rt "}) {
                if (step.startsWith(QStringLiteral("SEARCH ") + QLatin1String(alias))) {
                    EXPECT_TRUE(step.contains(QStringLiteral("COVERING INDEX"))) << text;
                }
            }
        }
        // A ">?" in a step's detail means an index is entered at the lower limit of a range. Were
        // the dates only checked after a lookup by status, the searches would show nothing but
        // "=?" and the whole history would be read.
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const QString& step) {
            return step.startsWith(QStringLiteral("SEARCH ")) && step.contains(QStringLiteral(">?"));
        })) << text;
    }
}

TEST_F(GraphsTest, BookingStatusesAreNamedAndLimitedByGuestType)
{
    Restaurant();
    auto named = [](const char* code) { return bas_common::GetResvStatusText(QString::fromLatin1(code)); };
    // Bookings 2 and 4 both have the status ARRIVED but the count is 1, so the walk-in is left out
    // here. The deleted booking, on the other hand, has a row. Both tables are sorted first, so
    // the order of the rows is not part of what is checked.
    Table all = Rows(14, Criterion(kCustomerType, 2));
    std::sort(all.begin(), all.end());
    Table expected{{named("ARRIVED"), "1"}, {named("CANCEL"), "1"}, {named("DELETED"), "1"}, {named("SET"), "1"}};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    EXPECT_EQ(Rows(14, Criterion(kCustomerType, 1)), (Table{{named("ARRIVED"), "1"}}));
}

TEST_F(GraphsTest, AQuoteInTheGuestTypeTextIsJustText)
{
    Restaurant();
    // The doubled quote is SQL's way of writing one quote inside a literal, so the stored text is
    // Member's. The statistic has to bind this text as a value: pasted into the statement, the
    // quote would end the literal early and the query would fail.
    qv::g().gLangConn->Execute(QStringLiteral("UPDATE SysLang SET Lang1 = 'Member''s' WHERE id = 3484"));
    EXPECT_EQ(Rows(10, Criterion(kMealPeriod, 5)), (Table{{"Member's", "1"}, {bas_common::GetLangText(3810), "1"}}));
}

// 14 minutes is short of 15; 15, 30 and 90 each open their bucket and are counted once.
TEST_F(GraphsTest, DiningTimesFallInHalfOpenBucketsWithOrWithoutACondition)
{
    Restaurant();
    // These two last 90 and 91 minutes and both belong in the last bucket. Both are dinners, which
    // the run with a criterion uses.
    Exec("INSERT INTO P_Check (id, CheckDate, CheckStatus, service_item_id, CheckCreationTime, CloseCheckTime) VALUES "
         "(6, '2026-03-02 00:00:00', 'C', 6, '2026-03-02 19:00:00', '2026-03-02 20:30:00'),"
         "(7, '2026-03-02 00:00:00', 'C', 6, '2026-03-02 19:00:00', '2026-03-02 20:31:00')");
    const Table rows = Rows(13);
    // Seven rows come back whatever was sold: a bucket without a check is a row with "0", not a
    // gap. Bucket 0 holds check 1 (14 minutes), bucket 1 check 2 (15), bucket 2 check 3 (30) and
    // bucket 6 the two added ones. The voided check 5 lasted an hour, and the zeros in buckets 3
    // to 5 show that it is not counted.
    ASSERT_EQ(rows.size(), 7u);
    const char* counts[] = {"1", "1", "1", "0", "0", "0", "2"};
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_TRUE(rows[i][0].startsWith(QString::number(i) + u':')) << rows[i][0].toStdString();
        EXPECT_EQ(rows[i][1], QString::fromLatin1(counts[i])) << i;
    }
    // Limited to Dinner, checks 1 and 3 drop out and 2, 6 and 7 stay. The size is asserted again
    // because buckets 1 and 6 are read by index.
    const Table dinner = Rows(13, Criterion(kMealPeriod, 6));
    ASSERT_EQ(dinner.size(), 7u);
    EXPECT_EQ(dinner[1][1], "1"); // check 2: 15 minutes
    EXPECT_EQ(dinner[6][1], "2");
}

// In the delivered month-first date format the text of a January day sorts before December's.
TEST_F(GraphsTest, StockUseFollowsTheDaysAcrossTheTurnOfTheYear)
{
    Restaurant();
    // Set before the query, since the day's text is made in this format. "01/02/26" sorts before
    // "12/30/25" as text although it is the later day, so ordering by the shown column would put
    // the year's end last.
    qv::g().gDateFormat = QStringLiteral("MM/dd/yy");
    Exec("INSERT INTO P_InventoryUsage (Id, InventoryItemId, AccountDate, UnitUse) VALUES "
         "(4, 40, '2026-01-02 00:00:00', 4), (5, 40, '2025-12-30 00:00:00', 3)");
    EXPECT_EQ(Rows(15, Criterion(kInventoryItem, 40)),
              (Table{{"12/30/25", "3.0"}, {"01/02/26", "4.0"}, {"03/02/26", "2.5"}, {"03/03/26", "1.5"}}));
    // The range must be applied to the dates, not to their text: 30 December falls out before it
    // and 3 March after it, which leaves the two days in between.
    ConditionInput fromNewYear = Criterion(kInventoryItem, 40);
    fromNewYear.from = QDate(2026, 1, 1);
    fromNewYear.to = QDate(2026, 3, 2);
    EXPECT_EQ(Rows(15, fromNewYear), (Table{{"01/02/26", "4.0"}, {"03/02/26", "2.5"}}));
}

// Kinds run from 0 to 16, and both neighbours of that range give no graph. An unknown menu code
// becomes -1, which MakeStatGraph refuses as well, so a caller may pass the result on and test
// only the graph.
TEST_F(GraphsTest, AKindOutsideTheMenuHasNoStatement)
{
    EXPECT_FALSE(MakeStatGraph(-1).has_value());
    EXPECT_FALSE(MakeStatGraph(17).has_value());
    EXPECT_EQ(KindOfMenuCode(QStringLiteral("GPHDURATIO")), 13);
    EXPECT_EQ(MenuCodeOfKind(16), QStringLiteral("GPHRESVREF"));
    EXPECT_EQ(KindOfMenuCode(QStringLiteral("REPORT")), -1);
}

TEST_F(GraphsTest, CriterionListsSelectTheirFirstEntryOrNone)
{
    // An empty table is not an error: failed stays false and the selection is -1, so no index
    // points into the empty list.
    CriterionList empty = LoadCriterionList(kVenue);
    EXPECT_FALSE(empty.failed);
    EXPECT_TRUE(empty.entries.empty());
    EXPECT_EQ(empty.selected, -1);
    Restaurant();
    // A record with the status 'I' disappears from the choices, which leaves Main Hall alone and
    // selected at index 0.
    Exec("UPDATE P_Venue SET rec_status = 'I' WHERE id = 2");
    CriterionList venues = LoadCriterionList(kVenue);
    ASSERT_EQ(venues.entries.size(), 1u);
    EXPECT_EQ(venues.entries[0].text, "Main Hall");
    EXPECT_EQ(venues.selected, 0);
    // Menu items are listed as category and name and sorted by that text, so Cake, under Desserts,
    // comes before Tea and Soup despite its higher id.
    CriterionList items = LoadCriterionList(kMenuItem);
    ASSERT_EQ(items.entries.size(), 3u);
    EXPECT_EQ(items.entries[0].text, "Desserts-Cake");
    EXPECT_EQ(items.entries[0].value, 102);
    CriterionList stock = LoadCriterionList(kInventoryItem);
    ASSERT_EQ(stock.entries.size(), 2u);
    EXPECT_EQ(stock.entries[0].text, "Dry - Flour");
    // The customer types do not come from the restaurant's rows and start on their third entry,
    // value 2. That is the value for which BuildCondition adds no term, so the list begins with
    // nothing filtered out.
    CriterionList types = LoadCriterionList(kCustomerType);
    ASSERT_EQ(types.entries.size(), 3u);
    EXPECT_EQ(types.selected, 2);
    EXPECT_EQ(types.entries[2].value, 2);
    EXPECT_TRUE(LoadCriterionList(kNoCriterion).entries.empty());
}

TEST_F(GraphsTest, TheGridSkipsTheBlankFirstRowAndFormatsAmounts)
{
    qv::Recordset rs({"k", "name", "amount", "n"},
                     {{qv::Value::null(), qv::Value::null(), qv::Value::null(), qv::Value::null()},
                      {1L, QStringLiteral("a"), 1234.56, 3L},
                      {2L, qv::Value::null(), 0.0, qv::Value::null()}});
    // Three headings and three widths meet four fields: the last column takes the field name "n"
    // as its heading, and the widths stay at the three that were given.
    const GridModel m = MakeGrid(rs, {"", "Name", "Amount"}, QStringLiteral("0,70,30"));
    EXPECT_EQ(m.widths, (std::vector<int>{0, 70, 30}));
    EXPECT_EQ(m.headings, (QStringList{"", "Name", "Amount", "n"}));
    ASSERT_EQ(m.rows.size(), 2u);
    // Fractional numbers get a thousands separator and one decimal, whole numbers are left plain
    // and a null becomes empty text. The numbers table keeps the unrounded 1234.56 beside the
    // text, which is what the chart draws from.
    EXPECT_EQ(m.rows[0], (QStringList{"1", "a", "1,234.6", "3"}));
    EXPECT_EQ(m.rows[1], (QStringList{"2", "", "0.0", ""}));
    EXPECT_EQ(m.numbers[0][2], 1234.56);
    EXPECT_FALSE(m.numbers[1][3].has_value());
    // Only the blank row: headings, no rows.
    qv::Recordset blank({"a", "b"}, {{qv::Value::null(), qv::Value::null()}});
    EXPECT_TRUE(MakeGrid(blank, {"A", "B"}, "70,30").rows.empty());
    // A first row with a value is data.
    qv::Recordset full({"a", "b"}, {{QStringLiteral("x"), qv::Value::null()}});
    EXPECT_EQ(MakeGrid(full, {"A", "B"}, "70,30").rows.size(), 1u);
    EXPECT_EQ(ColumnPixels({0, 70, 30}, 1100, 100), (std::vector<int>{0, 700, 300}));
    EXPECT_EQ(ParseWidths("15, x,"), (std::vector<int>{15, 0, 0}));
}

TEST_F(GraphsTest, ColoursZoomAndPan)
{
    // Colours hold red in the lowest byte and blue in the highest, the reverse of the usual RRGGBB
    // spelling. Reading the value the other way round would swap FF and 30 and leave green
    // unchanged.
    const long bgr = 0x30A0FF; // red FF, green A0, blue 30
    EXPECT_EQ(RedFromRGB(bgr), 0xFF);
    EXPECT_EQ(GreenFromRGB(bgr), 0xA0);
    EXPECT_EQ(BlueFromRGB(bgr), 0x30);
    EXPECT_EQ(ZoomedSize(QSizeF(1000, 500), 0), QSizeF(1000, 500));
    EXPECT_EQ(ZoomedSize(QSizeF(1000, 500), 100), QSizeF(2000, 1000));
    EXPECT_EQ(PanLeft(0), 840);
    EXPECT_EQ(PanLeft(1), -400);
    EXPECT_EQ(PanTop(50), -10000);
}

TEST_F(GraphsTest, ChartCategoriesKeepOneEntryPerRow)
{
    // A repeated label gets trailing blanks until it is unlike the others. In the last case "Tea "
    // is already a label of its own, so the second plain Tea must go on to two blanks. A null
    // label comes out as empty text that is no longer null.
    const struct {
        QStringList labels;
        QStringList expected;
    } cases[] = {
        {{"Tea", "Coffee"}, {"Tea", "Coffee"}},
        {{"Tea", "Tea", "Tea"}, {"Tea", "Tea ", "Tea  "}},
        {{QString(), "", "Tea"}, {"", " ", "Tea"}},
        {{"Tea ", "Tea", "Tea"}, {"Tea ", "Tea", "Tea  "}},
    };
    for (const auto& c : cases) {
        const QStringList got = ChartCategories(c.labels);
        EXPECT_EQ(got, c.expected) << qPrintable(c.labels.join(u'|'));
        for (const QString& t : got) EXPECT_FALSE(t.isNull());
    }
}

TEST_F(GraphsTest, TheValueAxisHoldsEveryValueNegativeOnesToo)
{
    using Range = std::pair<double, double>;
    // Zero is part of the axis in these cases, and the ends get a tenth of their own value as
    // headroom: 50 gives 55 and -20 gives -22. A tenth of the whole span of 70 would give 57
    // instead. Without values, or with zeros only, the range is 0 to 1, so the axis never has zero
    // height.
    const struct {
        std::vector<std::vector<double>> values;
        Range expected;
    } cases[] = {
        {{}, {0, 1}}, {{{0, 0}}, {0, 1}}, {{{10, 50}, {20}}, {0, 55}}, {{{-20, 50}}, {-22, 55}}, {{{-20, -10}}, {-22, 0}},
    };
    for (const auto& c : cases) {
        const Range r = ValueAxisRange(c.values);
        EXPECT_DOUBLE_EQ(r.first, c.expected.first);
        EXPECT_DOUBLE_EQ(r.second, c.expected.second);
    }
}

TEST_F(GraphsTest, ThePrintPageIsArrangedInTwips)
{
    // A row holds the action and the state expected after it. The actions run on one page in this
    // order, so a row's expectation includes what the earlier ones did, and a new row in the
    // middle changes those below it.
    struct Step {
        const char* what;
        std::function<void(PrintPage&)> act;
        QRectF box;
        QSizeF page;
    };
    const QSizeF a4(11906, 16838);
    const Step steps[] = {
        {"opened", [](PrintPage&) {}, QRectF(120, 120, 11906 * 0.8, 16838 * 0.6), a4},
        {"portrait again: no turn", [](PrintPage& p) { p.SetOrientation(1); }, QRectF(120, 120, 11906 * 0.8, 16838 * 0.6), a4},
        {"landscape turns the page", [](PrintPage& p) { p.SetOrientation(2); }, QRectF(120, 120, 11906 * 0.8, 16838 * 0.6),
         a4.transposed()},
        {"landscape again: no turn", [](PrintPage& p) { p.SetOrientation(2); }, QRectF(120, 120, 11906 * 0.8, 16838 * 0.6),
         a4.transposed()},
        {"dragged by (400, -50)",
         [](PrintPage& p) {
             // Each position is measured from the box, which moves along with the pointer, and its
             // distance from the pressed point is added to where the box stands. The move adds
             // (100, 0) and the release (300, -50), together (400, -50), so the box goes from
             // (120, 120) to (520, 70).
             p.Press(QPointF(10, 10));
             p.MoveTo(QPointF(110, 10));
             p.Release(QPointF(310, -40));
         },
         QRectF(520, 70, 11906 * 0.8, 16838 * 0.6), a4.transposed()},
        {"a move without a press stays", [](PrintPage& p) { p.MoveTo(QPointF(999, 999)); },
         QRectF(520, 70, 11906 * 0.8, 16838 * 0.6), a4.transposed()},
        {"height bar at 25: the base height", [](PrintPage& p) { p.SetHeightBar(25); },
         QRectF(520, 70, 11906 * 0.8, 16838 - 200), a4.transposed()},
        {"width bar at 100: four times the base", [](PrintPage& p) { p.SetWidthBar(100); },
         QRectF(520, 70, (11906 - 200) * 4, 16838 - 200), a4.transposed()},
        {"zoom 25: natural size and a quarter", [](PrintPage& p) { p.SetZoom(QSizeF(4000, 2000), 25); },
         QRectF(520, 70, 5000, 2500), a4.transposed()},
        {"then the bars start from the zoomed size", [](PrintPage& p) { p.SetWidthBar(50); },
         QRectF(520, 70, 10000, 2500), a4.transposed()},
    };
    PrintPage page(a4);
    // A bar at 25 means once the base size, so at 100 the width is (11906 - 200) * 4 = 46824; the
    // base keeps the upright page's width although the page has been turned. Zooming replaces the
    // base: 4000 x 2000 with 25 added per cent is 5000 x 2500, and the width bar at 50 then
    // doubles 5000 to 10000.
    for (const Step& s : steps) {
        s.act(page);
        EXPECT_EQ(page.ChartBox(), s.box) << s.what;
        EXPECT_EQ(page.PageSize(), s.page) << s.what;
    }
    EXPECT_EQ(page.Orientation(), 2);
    EXPECT_EQ(page.Quality(), -2);
    EXPECT_EQ(page.Dpi(), 150);
    page.SetQuality(-4);
    EXPECT_EQ(page.Dpi(), 600);
    // A quality that is not known is ignored and the previous one stays, whereas too many copies
    // are cut down to the limit of 10.
    page.SetQuality(7);
    EXPECT_EQ(page.Quality(), -4);
    page.SetCopies(12);
    EXPECT_EQ(page.Copies(), 10);
}

TEST_F(GraphsTest, APrintPictureOfTheLargestBoxStaysWithinMemory)
{
    struct Case {
        const char* what;
        int quality;
        int heightBar, widthBar;
        int dpi; // 0: lowered to the largest picture allowed
    };
    // The limit has to lie between two of these cases. The whole page at 600 dpi is about 4878 x
    // 6933, or 33.8 million pixels, and must be allowed; four times the page each way at 600 dpi
    // would be about 541 million and must be lowered. At 150 dpi that same large box is back at
    // 33.8 million and keeps its resolution.
    const Case cases[] = {
        {"the box as opened, high", -4, 0, 0, 600},
        {"a box of the whole page, high", -4, 25, 25, 600},
        {"four times the page each way, high", -4, 100, 100, 0},
        {"four times the page each way, medium", -3, 100, 100, 0},
        {"four times the page each way, low", -2, 100, 100, 150},
    };
    for (const Case& c : cases) {
        PrintPage page(QSizeF(11906, 16838));
        page.SetQuality(c.quality);
        // A 0 means the bar is not touched, so the box keeps the size it opened with. Calling the
        // setter would resize it from the base size instead.
        if (c.heightBar) page.SetHeightBar(c.heightBar);
        if (c.widthBar) page.SetWidthBar(c.widthBar);
        const QRectF box = page.ChartBox();
        const double pixels = (box.width() / 1440.0 * page.Dpi()) * (box.height() / 1440.0 * page.Dpi());
        EXPECT_LE(pixels, PrintPage::kMaxPrintPixels) << c.what;
        if (c.dpi)
            EXPECT_EQ(page.Dpi(), c.dpi) << c.what;
        else
            EXPECT_GT(page.Dpi(), 96) << c.what; // still no coarser than the screen
    }
}

TEST_F(GraphsTest, TheChartTakesItsSeriesFromTheColumnsOrTheRows)
{
    // A hidden key column, the names, two figures; a missing figure counts as 0.
    GridModel grid;
    // Width 0 hides the key column, so it is neither a category nor a series although it holds
    // numbers. Names are taken from the texts in rows and figures from numbers, which is why the
    // name column has no number.
    grid.headings = {"", "Cashier", "Amount", "Tips"};
    grid.widths = {0, 50, 20, 20};
    grid.rows = {{"7", "Ann", "95.0", "5.0"}, {"8", "Bob", "50.0", ""}};
    grid.numbers = {{7.0, std::nullopt, 95.0, 5.0}, {8.0, std::nullopt, 50.0, std::nullopt}};
    struct Case {
        bool rows;
        QStringList categories, series;
        std::vector<std::vector<double>> values;
        QString categoryTitle, seriesTitle, valueTitle;
    };
    // The outer list of values goes by series. Taken from the columns that is {95, 50} for Amount
    // and {5, 0} for Tips; taken from the rows the same figures are transposed, and the heading
    // Cashier moves from the category title to the series title.
    const Case cases[] = {
        {false, {"Ann", "Bob"}, {"Amount", "Tips"}, {{95, 50}, {5, 0}}, "Cashier", "", ""},
        {true, {"Amount", "Tips"}, {"Ann", "Bob"}, {{95, 5}, {50, 0}}, "", "Cashier", ""},
    };
    for (const Case& c : cases) {
        const ChartData d = MakeChartData(grid, c.rows);
        EXPECT_EQ(d.categories, c.categories) << c.rows;
        EXPECT_EQ(d.seriesNames, c.series) << c.rows;
        EXPECT_EQ(d.values, c.values) << c.rows;
        EXPECT_EQ(d.categoryTitle, c.categoryTitle) << c.rows;
        EXPECT_EQ(d.seriesTitle, c.seriesTitle) << c.rows;
        EXPECT_EQ(d.valueTitle, c.valueTitle) << c.rows;
    }
    // One series names the value axis; a grid without widths shows every column.
    GridModel one;
    one.headings = {"Period", "Amount"};
    one.rows = {{"Lunch", "1.0"}};
    one.numbers = {{std::nullopt, 1.0}};
    const ChartData d = MakeChartData(one, false);
    EXPECT_EQ(d.valueTitle, "Amount");
    EXPECT_EQ(d.categoryTitle, "Period");
    EXPECT_EQ(d.values, (std::vector<std::vector<double>>{{1.0}}));
}

TEST_F(GraphsTest, TheValueAxisOfA3DChartGoesInRoundSteps)
{
    // An expected axis lists its low end, high end, number of segments and decimals. For -22 to 55
    // the step is 20, so -40 to 60 takes five segments and zero falls on a line; for 0 to 0.033
    // the step is 0.005, which needs seven segments and three decimals to label.
    const struct {
        double low, high;
        RoundAxis expected;
    } cases[] = {
        {0, 231, {0, 250, 5, 0}},   // a tenth above the largest sale of 210
        {-22, 55, {-40, 60, 5, 0}}, // a refund below zero
        {0, 1, {0, 1, 5, 1}},       // nothing sold
        {0, 0.033, {0, 0.035, 7, 3}},
    };
    for (const auto& c : cases) {
        const RoundAxis a = RoundValueAxis(c.low, c.high);
        EXPECT_DOUBLE_EQ(a.min, c.expected.min) << c.low << ".." << c.high;
        EXPECT_DOUBLE_EQ(a.max, c.expected.max) << c.low << ".." << c.high;
        EXPECT_EQ(a.segments, c.expected.segments) << c.low << ".." << c.high;
        EXPECT_EQ(a.decimals, c.expected.decimals) << c.low << ".." << c.high;
        EXPECT_LE(a.min, c.low);
        EXPECT_GE(a.max, std::max(c.low, c.high) - 1e-9);
    }
}

TEST_F(GraphsTest, AutoRotateTurnsAtASteadyPaceAndStopKeepsTheAngle)
{
    AutoRotation turn;
    // Not started: time does not turn the view.
    EXPECT_EQ(turn.Advance(1000), std::make_pair(0.0, 0.0));
    // At 30 degrees a second, 20 ticks of 50 ms turn 170 into 200, which is shown as -160. The
    // other rotation covers the same second in steps of 150, 150 and seven times 100 ms, and its
    // reading after 300 ms is 170 + 9 = 179.
    turn.Start(170, 25);
    EXPECT_TRUE(turn.Running());
    // Two ticks of half a second or twenty of 50 ms: the same angle.
    AutoRotation fine;
    fine.Start(170, 25);
    for (int i = 0; i < 20; ++i) fine.Advance(50);
    turn.Advance(150);
    const auto coarse = turn.Advance(150);
    for (int i = 0; i < 7; ++i) turn.Advance(100);
    EXPECT_NEAR(turn.View().first, fine.View().first, 1e-9);
    // 30 degrees past 170 comes round to -160; the elevation stays.
    EXPECT_NEAR(fine.View().first, -160, 1e-9);
    EXPECT_EQ(fine.View().second, 25);
    EXPECT_NEAR(coarse.first, 179, 1e-9);
    // A second Start while turning does not jump.
    turn.Start(0, 0);
    EXPECT_NEAR(turn.View().first, -160, 1e-9);
    // A tick after a long stall turns no further than the longest step.
    turn.Advance(5000);
    EXPECT_NEAR(turn.View().first, -160 + AutoRotation::kDegreesPerSecond * AutoRotation::kLongestStepMs / 1000.0, 1e-9);
    // Stop keeps the angle reached; the next turn starts from the view as it then stands.
    const auto reached = turn.View();
    turn.Stop();
    EXPECT_FALSE(turn.Running());
    EXPECT_EQ(turn.Advance(1000), reached);
    turn.Start(90, 10);
    EXPECT_EQ(turn.View(), std::make_pair(90.0, 10.0));
    // Angles are kept from -180 up to but not including 180, so 180 itself becomes -180, and
    // several full turns are removed at once: 725 - 720 = 5.
    EXPECT_NEAR(WrapDegrees(-190), 170, 1e-9);
    EXPECT_NEAR(WrapDegrees(180), -180, 1e-9);
    EXPECT_NEAR(WrapDegrees(725), 5, 1e-9);
}

TEST_F(GraphsTest, ASeriesKeepsTheColourChosenElseThePalettesInTurn)
{
    ChartState state;
    EXPECT_NE(SeriesColour(state, 0), SeriesColour(state, 1));
    EXPECT_EQ(SeriesColour(state, 0), SeriesColour(state, 8)); // the palette comes round
    // The chosen colour applies to series 1 alone; series 0 still gets what an untouched state
    // gives it.
    state.seriesColours[1] = 0x30A0FF;
    EXPECT_EQ(SeriesColour(state, 1), 0x30A0FF);
    EXPECT_EQ(SeriesColour(state, 0), SeriesColour(ChartState(), 0));
    EXPECT_TRUE(Is3D(ChartType::Bar3D) && Is3D(ChartType::Line3D) && Is3D(ChartType::Step3D));
    EXPECT_FALSE(Is3D(ChartType::Bar2D) || Is3D(ChartType::Pie2D) || Is3D(ChartType::Line2D));
}

// Queues whose pages differ: the office's A4-like page, the wide plotter's.
class TwoQueues : public qv::printing::RecordingDevices {
public:
    // Office is the default queue, and Kitchen stands in for the ticket printer in the test below.
    // Orientation 2 swaps the sides of the sheet, so the plotter is 20000 x 30000 upright and
    // 30000 x 20000 in landscape.
    TwoQueues() : RecordingDevices({"Kitchen", "Office", "Plotter"}, "Office") {}
    QSizeF PrintableSize(const QString& device, int orientation) const override
    {
        const QSizeF size = device == "Plotter" ? QSizeF(20000, 30000) : QSizeF(11000, 16000);
        return orientation == 2 ? size.transposed() : size;
    }
};

TEST_F(GraphsTest, TheChartPrintsOnTheDefaultQueueOnItsOwnPageNeverOnTheTicketPrinter)
{
    auto devices = std::make_shared<TwoQueues>();
    // The devices are set for the whole program, not for this fixture, so the test puts nullptr
    // back at its end.
    PrintRoutines::SetPrintDevices(devices);
    // The ticket printer points at the kitchen in landscape, as the last ticket left it.
    ASSERT_TRUE(PrintRoutines::Printer().SelectDevice("Kitchen"));
    PrintRoutines::Printer().SetDocOptions({2, 3, 1});
    ChartPrinter printer(PrintRoutines::InstalledPrintDevices());
    EXPECT_EQ(printer.Queue(), "Office");
    EXPECT_EQ(printer.PageSize(1), QSizeF(11000, 16000));
    PrintPage page(printer.PageSize(1));
    page.SetCopies(2);
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(printer.Print(page, picture));
    const auto& records = devices->journal->records;
    using Kind = qv::printing::PrintRecord::Kind;
    // Two copies are one job: the picture is drawn twice with one new page between and one end.
    // The ticket printer's landscape must not leak into it, so the job is begun with orientation
    // 1, and the picture's place is the page's chart box unchanged.
    EXPECT_EQ(devices->journal->Count(Kind::Begin, "Kitchen"), 0);
    EXPECT_EQ(devices->journal->Count(Kind::Picture, "Office"), 2);
    EXPECT_EQ(devices->journal->Count(Kind::NewPage, "Office"), 1);
    EXPECT_EQ(devices->journal->Count(Kind::End, "Office"), 1);
    for (const auto& r : records) {
        if (r.kind == Kind::Begin) {
            EXPECT_EQ(r.options.orientation, 1);
        }
        if (r.kind == Kind::Picture) {
            EXPECT_EQ(QRectF(r.x, r.y, r.width, r.height), page.ChartBox());
        }
    }
    // The ticket printer is as it was.
    EXPECT_EQ(PrintRoutines::Printer().CurrentDevice(), "Kitchen");
    EXPECT_EQ(PrintRoutines::Printer().Options(), (qv::printing::DocOptions{2, 3, 1}));
    // The plotter picked, in landscape: its own page, turned.
    EXPECT_FALSE(printer.SelectQueue("Nowhere"));
    ASSERT_TRUE(printer.SelectQueue("Plotter"));
    EXPECT_EQ(printer.PageSize(2), QSizeF(30000, 20000));
    page.SetOrientation(2);
    page.SetCopies(1);
    // Emptied so that the counts below are the second job's alone; Office's two pictures from the
    // first job would otherwise still be there.
    devices->journal->Clear();
    ASSERT_TRUE(printer.Print(page, picture));
    EXPECT_EQ(devices->journal->Count(Kind::Picture, "Plotter"), 1);
    EXPECT_EQ(devices->journal->Count(Kind::Picture, "Office"), 0);
    EXPECT_EQ(devices->journal->records.front().options.orientation, 2);
    PrintRoutines::SetPrintDevices(nullptr);
}

TEST_F(GraphsTest, AQueueThatRefusesOrNoneAtAllIsSaidAndNothingCountsAsPrinted)
{
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    {
        // With no queue to ask, the page is A4 less 5 mm on each side: 210 - 10 = 200 mm wide
        // upright and 297 - 10 = 287 mm wide in landscape, converted to twips at 1440 an inch.
        // Printing then fails with one message.
        ChartPrinter none(std::make_shared<qv::printing::NoPrintDevices>());
        EXPECT_TRUE(none.Queue().isEmpty());
        // A4 less its margins when no queue tells its page.
        EXPECT_NEAR(none.PageSize(1).width(), 200 / 25.4 * 1440, 1e-6);
        EXPECT_NEAR(none.PageSize(2).width(), 287 / 25.4 * 1440, 1e-6);
        EXPECT_FALSE(none.Print(PrintPage(none.PageSize(1)), picture));
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(96001));
    }
    user.shown.clear();
    auto devices = std::make_shared<TwoQueues>();
    // The refusal comes only when the job is ended, after the picture has been handed over. Print
    // must still answer false, and the user is told once, not once per step.
    devices->refuseEnd.insert("Office");
    ChartPrinter printer(devices);
    EXPECT_FALSE(printer.Print(PrintPage(printer.PageSize(1)), picture));
    EXPECT_EQ(user.shown.size(), 1u);
}

TEST_F(GraphsTest, SavePdfWritesThePageOnTheQueuesPaperOrNoFileAtAll)
{
    auto devices = std::make_shared<TwoQueues>();
    ChartPrinter printer(devices);
    PrintPage page(printer.PageSize(1));
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    const QString pdf = dir.filePath("chart.pdf");
    QString message;
    ASSERT_TRUE(printer.SavePdf(page, picture, pdf, &message)) << qPrintable(message);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    // The text "/Type /Page" is also the beginning of "/Type /Pages", the page tree's entry, so
    // those hits are taken off to leave the real pages.
    EXPECT_EQ(bytes.count("/Type /Page") - bytes.count("/Type /Pages"), 1);
    // The office's 11000 x 16000 twips with 5 mm around, in points.
    const QList<QByteArray> box = bytes.mid(bytes.indexOf("/MediaBox [") + 11, 40).split(']').value(0).simplified().split(' ');
    // MediaBox holds left, bottom, right and top in points, so entries 2 and 3 are the paper's
    // width and height. A twip is a twentieth of a point: 11000 gives 550 and 16000 gives 800, and
    // 10 mm of margins add about 28.3, making roughly 578 x 828.
    ASSERT_EQ(box.size(), 4);
    const double mm = 72 / 25.4;
    EXPECT_NEAR(box[2].toDouble(), (11000 / 1440.0 * 25.4 + 10) * mm, 1.0);
    EXPECT_NEAR(box[3].toDouble(), (16000 / 1440.0 * 25.4 + 10) * mm, 1.0);
    // A folder that is not there: said, and no file.
    const QString nowhere = dir.filePath("no/such/chart.pdf");
    // The missing folder is not created. The message is compared only up to the first colon of the
    // language text, because what follows that lead may vary.
    EXPECT_FALSE(printer.SavePdf(page, picture, nowhere, &message));
    EXPECT_TRUE(message.startsWith(bas_common::GetLangText(50005).section(u':', 0, 0))) << qPrintable(message);
    EXPECT_FALSE(QFile::exists(nowhere));
}

} // namespace
