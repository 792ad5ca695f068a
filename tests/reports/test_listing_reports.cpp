// The listing reports on the small restaurant of ListingFixture.h; the goldens are worked out
// by hand from the fixture's rows.
#include "ListingFixture.h"
#include "reports/ListingReports.h"

#include <QRegularExpression>

namespace {

using namespace listingtest;
using ListingReports = ListingTest;

struct Golden {
    int number;
    QStringList body;
};

const int kReports[] = {21, 22, 25, 28, 30, 31, 33, 34};

QString Join(const QStringList& lines) { return lines.join(u'\n'); }

const QString kEnd = QStringLiteral("*** End of report ***");
const QString kWaitRule = QStringLiteral("------------|-------------|-----------");

QString Queue(const char* name, int tickets, int assigned, const char* share)
{
    return QString::fromUtf8(name) + u'|' + R(QString::number(tickets), 10) + u'|' + R(QString::number(assigned), 10) + u'|' +
           R(share, 10);
}

// Every report over the whole fixture: its groups, lines and totals.
TEST_F(ListingReports, EachReportPrintsItsRows)
{
    AddAll();
    const Golden cases[] = {
        {30,
         {"M001|Ann|" + R("130.0", 20) + "|" + R("2", 10) + "|" + R("65.0", 15) + "|2026/07/07",
          "M002|Ben|" + R("45.0", 20) + "|" + R("1", 10) + "|" + R("45.0", 15) + "|2026/07/07",
          R("------------", 20) + "|" + R("---------", 10) + "|" + R("---------", 15),
          "Total : |" + R("175.0", 20) + "|" + R("3", 10) + "|" + R("58.3", 15), kEnd}},
        // Groups in slots 1 and 3: the second one on a line of its own; a name with ";" is two.
        {25, {"E01|Alice|F|5/1/1990|1/15/2020|Server|alice|Managers|Yes", "Servers", "E02|Bob|No", "Bar", "Floor", kEnd}},
        // A time card still open has no clock-out; a longer time loses its end.
        {28,
         {"E01|Alice|7/6/2026 9:00:00 AM|7/6/2026 1:00:00 PM", "E01|Alice|7/6/2026 5:00:00 PM",
          "E02|Bob|7/7/2026 10:30:00 AM|12/31/2026 6:45:00 P", kEnd}},
        // Dinner, then lunch on a page of its own, its days newest first; the status whole.
        {33,
         {"Daily - Dinner", "2026/07/06",
          "7:30:00 PM|M001|Ann Lee|Ms|555-0101|T1|" + R("4", 6) + "|2026/07/01 10:15 am|" + R("ARRIVED", 8), "555-0102",
          "Daily - Lunch", "2026/07/07",
          "12:00:00 PM|Tom|Mr|555-0300|T2, T3|" + R("2", 6) + "|2026/07/02 06:05 pm|" + R("SET", 8),
          "*|1:00:00 PM|Tom|Mr|555-0300|" + R("5", 6) + "|2026/07/04 11:00 am|" + R("SET", 8), "2026/07/06",
          "12:30:00 PM|M002|Ben|Mr|555-0201|" + R("3", 6) + "|2026/07/03 09:00 am|" + R("CANCEL", 8), kEnd}},
        // By day, meal period and queue; a ticket's queue is the first band holding its covers.
        {31,
         {"2026/07/06",
          "Daily - Dinner",
          Queue("Small", 1, 1, "100"),
          kWaitRule,
          Queue("Period Total ", 1, 1, "100"),
          "Daily - Lunch",
          Queue("Large", 1, 0, "0"),
          Queue("Small", 3, 2, "66.67"),
          kWaitRule,
          Queue("Period Total ", 4, 2, "50"),
          kWaitRule,
          Queue("Day Total ", 5, 3, "60"),
          "2026/07/07",
          "Daily - Lunch",
          Queue("Small", 2, 1, "50"),
          kWaitRule,
          Queue("Period Total ", 2, 1, "50"),
          kWaitRule,
          Queue("Day Total ", 2, 1, "50"),
          kEnd}},
        // One section per venue; tables 2 before 10; a floor plan named on its first table.
        {34,
         {"Garden", "Lawn|G1|" + R("8", 6) + "|Yes", "Main Hall", "Ground|2|" + R("3", 6) + "|Yes|Corner",
          "10|" + R("6", 6) + "|No|By the window", "Terrace|T1|" + R("4", 6) + "|No", kEnd}},
        // Each menu on a page of its own, its buttons as a tree.
        {22,
         {" *** Lunch menu ***|Daily - Lunch", "Effective : 2026/01/01 - |Default Yes", "SuMoTuWeThFrSa  : NYYYYYN", "  Mains|No",
          "    Beef|" + R("14.0", 10) + "|" + R("12.0", 10) + "|Yes", "      Extra noodles|" + R("1.5(A)", 10) + "|No",
          "  Tea|No|Enter price", " *** Drinks menu ***|All meal periods", "Effective :          - 2026/12/31|Default No",
          "SuMoTuWeThFrSa  : NNNNNNN", "  Hot tea|" + R("3.0", 10) + "|No", "  Beef set|" + R("12.0", 10) + "|Yes|Automatic",
          kEnd}},
        // Items by category (none first, without a heading), the inactive marked, sub-items below.
        {21,
         {"101|N|N", " *** Drinks ***", "*|201|Tea|N|Y", " *** Mains ***",
          "102|Beef|BEEF|2|Food|12|Kitchen 1|Hot line|Automatic|Y|N|plate", "Niu rou",
          "Subitem:  Food Code   Description              Quantity", "          ---------  ------------------------- --------",
          "103|Noodles|2", "201|Tea|0.5", "103|Noodles|Food|N|N", kEnd}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = Listing(Preview(c.number));
        EXPECT_TRUE(ok);
        EXPECT_EQ(lines, c.body) << Join(lines).toStdString();
    }
    // Page breaks: a page per meal period, venue and menu.
    EXPECT_EQ(Preview(33).filter(QStringLiteral("Report 33")).size(), 2);
    EXPECT_EQ(Preview(34).filter(QStringLiteral("Report 34")).size(), 2);
    EXPECT_EQ(Preview(22).filter(QStringLiteral("Report 22")).size(), 2);
    EXPECT_TRUE(user.shown.empty());
}

// A database without the rows a report reads: the header, the end and the zero totals.
TEST_F(ListingReports, AnEmptyDatabasePrintsTheHeaderAndTheEnd)
{
    for (int n : kReports) {
        SCOPED_TRACE(n);
        const QStringList lines = Listing(Preview(n));
        EXPECT_TRUE(ok);
        if (n == 30)
            EXPECT_EQ(lines, (QStringList{R("------------", 20) + "|" + R("---------", 10) + "|" + R("---------", 15),
                                          "Total : |" + R("0.0", 20) + "|" + R("0", 10) + "|" + R("0.0", 15), kEnd}));
        else
            EXPECT_EQ(lines, QStringList{kEnd}) << Join(lines).toStdString();
    }
    EXPECT_TRUE(user.shown.empty());
}

// Print All runs the report again on the printer: the same pages, counted from zero.
TEST_F(ListingReports, PrintAllRepeatsThePreview)
{
    AddAll();
    for (int n : kReports) {
        SCOPED_TRACE(n);
        EXPECT_GT(Listing(PreviewThenPrintAll(n)).size(), 2);
    }
}

// The picker's filters: the ranking of a period keeps the last visit of all checks; a day of
// time cards, bookings and tickets; the active items of a category; one menu.
TEST_F(ListingReports, ThePickersFilterChoosesTheRows)
{
    AddAll();
    const QStringList top = Listing(Preview(30, Days(30, QDate(2026, 7, 6), QDate(2026, 7, 6))));
    EXPECT_EQ(top.value(0), "M001|Ann|" + R("100.0", 20) + "|" + R("1", 10) + "|" + R("100.0", 15) + "|2026/07/07")
        << Join(top).toStdString();
    EXPECT_EQ(top.value(1), "M002|Ben|" + R("45.0", 20) + "|" + R("1", 10) + "|" + R("45.0", 15) + "|2026/07/07");

    EXPECT_EQ(Listing(Preview(28, Days(28, QDate(2026, 7, 7), QDate(2026, 7, 7)))),
              (QStringList{"E02|Bob|7/7/2026 10:30:00 AM|12/31/2026 6:45:00 P", kEnd}));

    const QStringList day = Listing(Preview(33, Days(33, QDate(2026, 7, 6), QDate(2026, 7, 6))));
    EXPECT_EQ(day.filter(QStringLiteral("2026/07/07")).size(), 0) << Join(day).toStdString();
    EXPECT_EQ(day.filter(QStringLiteral("2026/07/06")).size(), 2);

    const QStringList tickets = Listing(Preview(31, Days(31, QDate(2026, 7, 7), QDate(2026, 7, 7))));
    EXPECT_EQ(tickets.value(0), QStringLiteral("2026/07/07")) << Join(tickets).toStdString();
    EXPECT_EQ(tickets.value(tickets.size() - 2), Queue("Day Total ", 2, 1, "50"));

    CriteriaInput in;
    in.listId = 1;
    const CriteriaResult mains = BuildCriteria(21, CriteriaKindOf(21), in);
    ASSERT_TRUE(mains.ok);
    const QStringList items = Listing(Preview(21, mains.filter));
    EXPECT_EQ(items.value(0), QStringLiteral(" *** Mains ***")) << Join(items).toStdString();
    EXPECT_EQ(items.filter(QStringLiteral("Tea|N|Y")).size(), 0);

    in.listId = 2;
    const CriteriaResult drinks = BuildCriteria(22, CriteriaKindOf(22), in);
    ASSERT_TRUE(drinks.ok);
    const QStringList menu = Listing(Preview(22, drinks.filter));
    EXPECT_EQ(menu.value(0), QStringLiteral(" *** Drinks menu ***|All meal periods")) << Join(menu).toStdString();
    EXPECT_EQ(menu.size(), 6);
}

// Customers tied with the last place of the ranking are all listed, the next ones not.
TEST_F(ListingReports, TopCustomersKeepTheTiesOfTheLastPlace)
{
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 52) "
                        "INSERT INTO P_Customer (cust_id, membership_no, cust_name) SELECT i, printf('M%03d', i), "
                        "printf('Guest %d', i) FROM n"));
    // 48 customers above the tie, four tied at places 49 to 52, none below.
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 52) "
                        "INSERT INTO P_Check (id, CheckSerial, CheckDate, CheckStatus, ItemSubTotal, Cust_id) "
                        "SELECT i, i, '2026-07-06 00:00:00', 'C', CASE WHEN i <= 48 THEN 1000 - i ELSE 10 END, i FROM n"));
    QStringList lines = Listing(Preview(30));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^M0"))).size(), 52);
    // A customer below them falls out; the tied ones stay.
    Exec(QStringLiteral("UPDATE P_Check SET ItemSubTotal = 5 WHERE id = 52"));
    Exec(QStringLiteral("UPDATE P_Check SET ItemSubTotal = 20 WHERE id IN (49, 50)"));
    lines = Listing(Preview(30));
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^M0"))).size(), 50) << Join(lines).toStdString();
    EXPECT_TRUE(lines.filter(QStringLiteral("M052|")).isEmpty());
}

// Visits and tickets past 16 bits, and a sum without a figure: it adds nothing and prints blank.
TEST_F(ListingReports, CountersHoldABusyYearAndNullMoneyPrintsBlank)
{
    AddSalesDetail();
    AddCustomers();
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO P_Check (CheckSerial, CheckDate, CheckStatus, ItemSubTotal, Cust_id) "
                        "SELECT 5000 + i, '2026-08-01 00:00:00', 'C', 1, 3 FROM n"));
    QStringList lines = Listing(Preview(30));
    EXPECT_EQ(lines.value(0), "M003|Cat|" + R("40,000.0", 20) + "|" + R("40000", 10) + "|" + R("1.0", 15) + "|2026/08/01")
        << Join(lines).toStdString();
    EXPECT_EQ(lines.value(lines.size() - 2), "Total : |" + R("40,175.0", 20) + "|" + R("40003", 10) + "|" + R("1.0", 15));

    Exec(QStringLiteral("DROP VIEW qrptTopNCustomer"));
    Exec(QStringLiteral("CREATE VIEW qrptTopNCustomer AS SELECT c.Cust_id AS cust_id, m.membership_no, m.cust_name, "
                        "CASE WHEN c.Cust_id = 2 THEN NULL ELSE d.AmountDue END AS TotalPrice, c.CheckDate FROM P_Check c "
                        "JOIN P_Customer m ON m.cust_id = c.Cust_id JOIN qryCheckAmountDue d ON d.CheckId = c.id "
                        "WHERE c.CheckStatus = 'C'"));
    lines = Listing(Preview(30));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(lines.contains("M002|Ben|" + R("1", 10) + "|2026/07/07")) << Join(lines).toStdString();
    EXPECT_EQ(lines.value(lines.size() - 2), "Total : |" + R("40,130.0", 20) + "|" + R("40003", 10) + "|" + R("1.0", 15));

    AddMealPeriods();
    Exec(QStringLiteral("INSERT INTO P_WaitingQueue (id, QueueName, MinCovers, MaxCovers) VALUES (1, 'Small', 1, 4)"));
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 33000) "
                        "INSERT INTO P_WaitingList (service_item_id, Covers, isAssigned, RecCreationDate) "
                        "SELECT 11, 2, CASE WHEN i % 3 = 0 THEN -1 ELSE 0 END, '2026-07-06 12:00:00' FROM n"));
    const QStringList tickets = Listing(Preview(31));
    EXPECT_EQ(tickets.value(2), Queue("Small", 33000, 11000, "33.33")) << Join(tickets).toStdString();
    EXPECT_EQ(tickets.value(tickets.size() - 2), Queue("Day Total ", 33000, 11000, "33.33"));
}

// The same meal period on two days gets its heading under each day; the day's own totals.
TEST_F(ListingReports, WaitingAnalysisRepeatsTheMealPeriodUnderEachDay)
{
    AddSalesDetail();
    AddMealPeriods();
    AddTickets();
    const QStringList lines = Listing(Preview(31));
    EXPECT_EQ(lines.filter(QStringLiteral("Daily - Lunch")).size(), 2);
    // Tickets taken before midnight and after it fall on their own days.
    Exec(QStringLiteral("INSERT INTO P_WaitingList (service_item_id, Covers, isAssigned, RecCreationDate) VALUES "
                        "(12, 2, 0, '2026-07-06 23:59:59'), (12, 2, 0, '2026-07-07 00:00:00')"));
    const QStringList late = Listing(Preview(31));
    EXPECT_EQ(late.filter(QStringLiteral("Daily - Dinner")).size(), 2) << Join(late).toStdString();
    EXPECT_EQ(late.filter(QStringLiteral("2026/07/0")).size(), 2);
}

// A booking of a member without a number prints as a guest; a lone first name has no blank.
TEST_F(ListingReports, ABookingWithoutMembershipNumberPrintsItsGuest)
{
    AddSalesDetail();
    AddCustomers();
    AddMealPeriods();
    AddBookings();
    Exec(QStringLiteral("UPDATE P_Customer SET membership_no = '' WHERE cust_id = 1"));
    const QStringList lines = Listing(Preview(33));
    EXPECT_EQ(lines.value(2), "7:30:00 PM|Ann Lee|Ms|555-0101|T1|" + R("4", 6) + "|2026/07/01 10:15 am|" + R("ARRIVED", 8))
        << Join(lines).toStdString();
    EXPECT_EQ(lines.value(3), QStringLiteral("555-0102"));
}

// A meal period of key 0 opens its section as any other: its title printed, the next meal
// period on a page of its own.
TEST_F(ListingReports, AMealPeriodOfKeyZeroKeepsItsTitle)
{
    AddSalesDetail();
    AddCustomers();
    AddMealPeriods();
    AddBookings();
    Exec(QStringLiteral("UPDATE P_MealPeriodItem SET Service_Item_Id = 0 WHERE Service_Item_Id = 12"));
    Exec(QStringLiteral("UPDATE P_Reservation SET service_item_id = 0 WHERE service_item_id = 12"));
    const QStringList lines = Listing(Preview(33));
    EXPECT_EQ(lines.mid(0, 2), (QStringList{"Daily - Dinner", "2026/07/06"})) << Join(lines).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Daily - Lunch")).size(), 1);
    EXPECT_EQ(Preview(33).filter(QStringLiteral("Report 33")).size(), 2);
}

// A membership number longer than its column is cut on the right before the name, in the
// ranking and in the bookings alike.
TEST_F(ListingReports, ALongMembershipNumberStaysOutOfTheName)
{
    AddAll();
    Exec(QStringLiteral("UPDATE P_Customer SET membership_no = 'M0000000004X' WHERE cust_id = 1"));
    const struct {
        int number;
        QString line;
    } cases[] = {
        {30, "M0000000004|Ann|" + R("130.0", 20) + "|" + R("2", 10) + "|" + R("65.0", 15) + "|2026/07/07"},
        {33, "7:30:00 PM|M000000000|Ann Lee|Ms|555-0101|T1|" + R("4", 6) + "|2026/07/01 10:15 am|" + R("ARRIVED", 8)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = Listing(Preview(c.number));
        EXPECT_TRUE(lines.contains(c.line)) << Join(lines).toStdString();
    }
}

// A name cut to its field keeps a character of two UTF-16 units whole, counted once, whether it
// ends the field or stands before its end.
TEST_F(ListingReports, ANameCutToItsFieldKeepsEachChineseCharacterWhole)
{
    AddSalesDetail();
    AddStaff();
    const QString wide = QString::fromUtf8("\xF0\xA0\xAE\xB7"); // outside the basic plane
    const QString han = QString::fromUtf8("\xE7\x8E\x8B");      // in it
    struct Case {
        QString stored, printed;
    };
    const Case cases[] = {
        {han.repeated(29) + wide + han, han.repeated(29) + wide},
        {wide + han.repeated(30), wide + han.repeated(29)},
        {han.repeated(30) + wide, han.repeated(30)},
    };
    for (const Case& c : cases) {
        Exec(QStringLiteral("UPDATE P_Employee SET EmployeeName = '%1' WHERE EmployeeId = 2").arg(c.stored));
        const QStringList lines = Listing(Preview(28));
        EXPECT_EQ(lines.value(2), "E02|" + c.printed + "|7/7/2026 10:30:00 AM|12/31/2026 6:45:00 P") << Join(lines).toStdString();
    }
}

// An employee code longer than the room before the name is cut on the right, on the employee
// list and on the time cards alike.
TEST_F(ListingReports, ALongEmployeeCodeStaysOutOfTheName)
{
    AddSalesDetail();
    AddStaff();
    Exec(QStringLiteral("UPDATE P_Employee SET EmpId = 'EMP-2026-00017' WHERE EmployeeId = 2"));
    const struct {
        int number;
        QString line;
    } cases[] = {
        {25, QStringLiteral("EMP-202|Bob|No")},
        {28, QStringLiteral("EMP-2026|Bob|7/7/2026 10:30:00 AM|12/31/2026 6:45:00 P")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = Listing(Preview(c.number));
        EXPECT_TRUE(lines.contains(c.line)) << Join(lines).toStdString();
    }
}

// A login group's name beside the lock flag keeps to the room before it.
TEST_F(ListingReports, ALongLoginGroupNameStaysOutOfTheLockFlag)
{
    AddSalesDetail();
    AddStaff();
    Exec(QStringLiteral("UPDATE P_LoginGroup SET LoginGroupName = 'Restaurant floor supervisors' WHERE id = 11"));
    const QStringList lines = Listing(Preview(25));
    EXPECT_EQ(lines.value(0), QStringLiteral("E01|Alice|F|5/1/1990|1/15/2020|Server|alice|Restaurant floor supe|Yes"))
        << Join(lines).toStdString();
}

// A parent chain that loops back prints each button once and ends; the indent follows the
// stored level and counts in the name's 30 characters.
TEST_F(ListingReports, AMenuTreeThatLoopsPrintsEachButtonOnce)
{
    AddSalesDetail();
    AddMealPeriods();
    AddMenus();
    Exec(QStringLiteral("UPDATE P_ItemMenu SET ParentId = 3 WHERE id = 1"));
    Exec(QStringLiteral("INSERT INTO P_ItemMenu (id, MenuId, MenuLevel, ParentId, ButtonText, PriceMethod) VALUES "
                        "(7, 1, 4, 8, 'Loop A', 0), (8, 1, 4, 7, 'Loop B', 0), "
                        "(9, 1, 3, 2, 'A very long button name of forty chars', 0)"));
    const QStringList lines = Listing(Preview(22));
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines.filter(QStringLiteral("Mains|")).size(), 1) << Join(lines).toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("Extra noodles|")).size(), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("Loop")).isEmpty());
    EXPECT_TRUE(lines.contains(QStringLiteral("      A very long button name |No"))) << Join(lines).toStdString();
}

// A failing statement of a pass (here a sub-item's): the library's one message, no preview.
TEST_F(ListingReports, AFailingStatementEndsTheRun)
{
    AddAll();
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    Exec(QStringLiteral("DROP TABLE P_ItemSubItem"));
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_FALSE(RunOneReport(ctx, 21, QStringLiteral("Food items"), ReportFilter(), QString(), false));
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("clsFoodItem.PrintReport")));
}

// A list reads its cells by the position of their column, found once by name in any case; a
// column the result lacks reads as Null at -1.
TEST(ReportRow, FindsAColumnOnceAndReadsItByPosition)
{
    qv::reports::ColumnIndex index;
    index.Reset({QStringLiteral("membership_no"), QStringLiteral("cust_name")});
    const std::vector<qv::Value> values{qv::Value(QStringLiteral("M001")), qv::Value::null()};
    const qv::reports::ReportRow row(index, values);
    const struct {
        const char* name;
        int position;
        qv::Value value;
    } cases[] = {
        {"Membership_No", 0, qv::Value(QStringLiteral("M001"))},
        {"cust_name", 1, qv::Value::null()},
        {"email", -1, qv::Value::null()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(row.Position(c.name), c.position);
        EXPECT_EQ(row.At(row.Position(c.name)), c.value);
        EXPECT_EQ(row[c.name], c.value);
    }
    // A position beyond the row's values is no cell either.
    EXPECT_EQ(row.At(2), qv::Value::null());
}

} // namespace
