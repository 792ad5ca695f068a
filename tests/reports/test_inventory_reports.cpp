// The listings and stock reports on the small restaurant of InventoryFixture.h, figures added up
// by hand: each report's lines with their blank lines, an empty database, the preview printed
// again in whole, the order printed by its key, Null amounts, expiry marks on a fixed clock, the
// rounding of unit costs and a failed statement.
#include "InventoryFixture.h"
#include "reports/InventoryReports.h"

namespace {

using namespace invtest;
using InventoryReports = InventoryReportTest;

struct Golden {
    int number;
    int headingLines; // lines of column titles in the page header
    QStringList body;
    ReportFilter filter = ReportFilter();
};

const int kReports[] = {23, 24, 26, 27, 35, 36, 37, 38, 39};

int HeadingLines(int number)
{
    if (number == 23 || number == 24) return 3;
    if (number == 36 || number == 39) return 0;
    return 2;
}

QStringList Body(InventoryReportTest& t, int number, const ReportFilter& filter = ReportFilter())
{
    std::shared_ptr<PrintJournal> journal;
    t.Preview(number, filter, false, nullptr, &journal);
    return journal ? Spaced(*journal, HeadingLines(number)) : QStringList();
}

// Every report over the whole restaurant: groups and their breaks, blank lines, subtotals,
// totals, cut columns and the default forms of dates and quantities.
TEST_F(InventoryReports, EachReportPrintsItsRows)
{
    AddAll();
    const Golden cases[] = {
        // Every filled pair of the seven; pair 1 even when empty; an empty pair skipped.
        {27, 2,
         {"Banquet", "", "Service charge for the wh|SubTotal*0.1+Guests*2+Tables*10+Corkage*50", "Cake|Guests*5", "Flowers|100",
          "Band|800", "Parking|Cars*20", "Lanterns|60", "Late|200", "", "Lunch set", "", "", "Service|SubTotal*0.1", "", "",
          "*** End of report ***"}},
        // A day off prints no hours; Null flags print "No"; an empty date adds no effective text.
        {24, 3,
         {"", "Dinner", "Early dinner|90|05:00 PM-|05:00 PM-|05:00 PM-|05:00 PM-|05:00 PM-|05:00 PM-|Yes|Yes",
          "effective from 2026/01/01|07:00 PM|07:00 PM|07:00 PM|07:00 PM|07:00 PM|07:00 PM", "", "Late dinner|120|No|No",
          "effective to 2026/12/31", "", "", "Lunch", "Lunch|60|11:30 AM-|No|No", "02:30 PM", "", "", "*** End of report ***"}},
        // An item without prices is followed directly by the next one.
        {26, 2,
         {" *** Drinks ***", "", "201|Jasmine tea|Beverage|Enter pric|              3.0", " *** Mains ***", "",
          "101|Fried rice with shrimp an|Food|Automatic|             50.0", "Meal period                           Price",
          "------------------------------  ------------", "Dinner - Early dinner|             55.0",
          "Dinner - Late dinner|             60.0", "Lunch - Lunch|             45.0", "",
          "102|Beef noodles|Food|Automatic|             12.5", "", "*** End of report ***"}},
        // Expired yesterday "*", expires today "+" (whatever the hour), later or never: no mark.
        {23, 3,
         {"M000000000|Ho Ka Yan|/", "", "",
          "*|M001|Chan Tai Man|Mr|5/4/1980|chan@example.com|9123 4567/2345 6789|2025/01/10|2026/07/16",
          "Friend|VIP|2026/07/01", "", "+|M002|Lee Siu Ming and fam|Profes|lee.siu.ming@example-mail|/|2025/02/01|2026/07/17",
          "", "", "M003|Wong Mei|Ms|9000 0001/|2025/03/01|2026/07/18", "", "", "", "*** End of report ***"}},
        // Each order on a page of its own, its subtotal its own lines only; no end line, no footer.
        {39, 0,
         {"1 Main Street Central", "", "PO #: 1|PO Date : 7/6/2026", "Reference: A-100|Mr Wong",
          "Phone: 2111 2222 | 2345 1111", "Mill & Co", "Unit 5", "Harbour Road", "",
          "Item    Inventory            Unit description   Unit Price   Ordered Qty    SubTotal",
          "------  ------------------- ------------------ ------------  ------------ -----------",
          "1|Flour|Sack 25kg|         4.0|         2.5|        10.0", "2|Rice|Bag|        12.0|           2|        24.0", "",
          "", "", "      SubTotal : |           34.0", "Delivery charge: |           15.0", "         Total : |           49.0",
          "", "", "**** END ****", "--", "1 Main Street Central", "", "PO #: 2|PO Date : 7/7/2026",
          "Reference: A-101|Mr Wong", "Phone: 2111 2222 | 2345 1111", "Mill & Co", "Unit 5", "Harbour Road", "",
          "Item    Inventory            Unit description   Unit Price   Ordered Qty    SubTotal",
          "------  ------------------- ------------------ ------------  ------------ -----------", "", "", "",
          "      SubTotal : |            0.0", "Delivery charge: |            0.0", "         Total : |            0.0", "",
          "", "**** END ****"}},
        // At the reorder level is low already; two groups of one name are two groups; "$" kept.
        {37, 2,
         {"", "Dry goods", "", "1|* Flour|      Sack 25kg|    40.00|cup|         $10.00|        5.00|        5.00|       50.00",
          "2|Rice|            Bag|    24.00|bowl|         $12.00|        5.00|        6.00|       72.00", "",
          "***  Subtotal  ***|       122.0", "", "", "Dairy", "",
          "3|* Milk|          Crate|     3.00|carton|      $1,234.50|        1.00|         .00|         .00", "",
          "***  Subtotal  ***|         0.0", "", "", "Dairy", "",
          "4|Cream|            Tub|     3.00|spoon|         $10.00|         .00|        2.50|       25.00", "",
          "***  Subtotal  ***|        25.0", "", "", "*** Grand total ***|       147.0", "", "* - Quantity below reorder level",
          "*** End of report ***"}},
        // A new location names its group again.
        {35, 2,
         {"", "Cellar", "", "Dry goods", "", "1|Flour|Sack 25kg|        5.00|      5.00|___________",
          "2|Rice|Bag|        5.00|      6.00|___________", "", "Cold room", "", "Dairy", "",
          "3|Milk|Crate|        1.00|       .00|___________", "", "Dairy", "", "4|Cream|Tub|         .00|      2.50|___________",
          "", "", "*** End of report ***"}},
        // Three blank lines before the recipe of an item with meal-period prices, one without;
        // only active meal periods; 12.50 of 50 is 25.00%.
        {36, 0,
         {"", "Code   Food item name              Default price", "------ -------------------------   -------------",
          "101|Fried rice with shrimp an|        50.0", "", "", "",
          "Item Id Name                      Quantity     Unit    Unit cost   Ext. Cost",
          "------- ------------------------- ---------  --------- ---------- -----------", "",
          "1|Flour|       40|cup|      $.25|    $10.00", "2|Rice|        5|bowl|      $.50|     $2.50", "",
          "***  Total Cost :|      $12.50", "*** Cost/Default price :|      25.00%", "",
          "Meal period                     Price      Cost%", "-------------------------  ------------   ---------",
          "Dinner - Early dinner|        55.0|    22.73%", "Lunch - Lunch|        45.0|    27.78%", "", "",
          "Code   Food item name              Default price", "------ -------------------------   -------------",
          "102|Beef noodles|        12.5", "", "Item Id Name                      Quantity     Unit    Unit cost   Ext. Cost",
          "------- ------------------------- ---------  --------- ---------- -----------", "",
          "1|Flour|      0.5|cup|      $.25|      $.13", "", "***  Total Cost :|        $.13",
          "*** Cost/Default price :|       1.00%", "", "", "*** End of report ***"},
         Days(36, QDate(2026, 7, 6), QDate(2026, 7, 7))},
        // A period's days of one item make one line: 1 + 2 bowls of rice; June's flour left out.
        {38, 2,
         {"", "Dry goods", "", "2|Rice|           3.00|bowl|         .50|        1.50", "", "***  Subtotal  ***|         1.5", "",
          "", "Dairy", "", "4|Cream|           3.00|spoon|        3.33|       10.00", "", "***  Subtotal  ***|        10.0",
          "", "", "*** Grand total ***|        11.5", "", "", "*** End of report ***"},
         Days(38, QDate(2026, 7, 6), QDate(2026, 7, 7))},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_EQ(HeadingLines(c.number), c.headingLines);
        EXPECT_EQ(Body(*this, c.number, c.filter), c.body);
        EXPECT_TRUE(ok);
    }
    EXPECT_TRUE(user.shown.empty());
}

// A dish whose recipe was entered over two days is listed whole when the range holds either
// day: all its lines, and its cost and share over all of them.
TEST_F(InventoryReports, ADishIsListedWithItsWholeRecipe)
{
    AddAll();
    Exec("INSERT INTO P_FoodItemInventory (id, FoodItemId, InventoryItemId, UnitUse, LastUpdated) VALUES "
         "(4, 7, 4, 1, '2026-07-08 09:00:00')");
    const QStringList friedRice{"4|Cream|        1|spoon|     $3.33|     $3.33", "1|Flour|       40|cup|      $.25|    $10.00",
                                "2|Rice|        5|bowl|      $.50|     $2.50", "", "***  Total Cost :|      $15.83",
                                "*** Cost/Default price :|      31.67%"};
    for (const auto& [from, to] : {std::pair(QDate(2026, 7, 6), QDate(2026, 7, 7)), std::pair(QDate(2026, 7, 8), QDate(2026, 7, 8))}) {
        SCOPED_TRACE(from.toString(Qt::ISODate).toStdString());
        const QStringList body = Body(*this, 36, Days(36, from, to));
        EXPECT_TRUE(ok);
        const qsizetype at = body.indexOf(friedRice[0]);
        ASSERT_GE(at, 0) << body.join(u'\n').toStdString();
        EXPECT_EQ(body.mid(at, friedRice.size()), friedRice) << body.join(u'\n').toStdString();
        // Beef noodles' recipe was entered on 7 July alone.
        EXPECT_EQ(body.contains(QStringLiteral("102|Beef noodles|        12.5")), from.day() == 6);
    }
}

// A database without formulas, meal periods, food, members, stock or orders: the page header and
// what each report prints at its end, no error.
TEST_F(InventoryReports, AnEmptyDatabasePrintsTheHeaderAndEnd)
{
    const Golden cases[] = {
        {23, 3, {"", "*** End of report ***"}},
        {24, 3, {"", "*** End of report ***"}},
        {26, 2, {"", "*** End of report ***"}},
        {27, 2, {"", "*** End of report ***"}},
        // The count sheet ends its last line once more.
        {35, 2, {"", "", "*** End of report ***"}},
        {36, 0, {"", "*** End of report ***"}},
        {37, 2, {"* - Quantity below reorder level", "*** End of report ***"}},
        {38, 2, {"", "*** End of report ***"}},
        // An order print-out ends with its orders: with none, the page header alone.
        {39, 0, {}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList body = Body(*this, c.number);
        EXPECT_TRUE(ok);
        EXPECT_EQ(body, c.body);
    }
    EXPECT_TRUE(user.shown.empty());
}

// Print All runs the report again on the printer: the same pages, totals counted from zero and
// group headings printed again.
TEST_F(InventoryReports, PrintAllRepeatsThePreview)
{
    AddAll();
    for (int n : kReports) {
        SCOPED_TRACE(n);
        EXPECT_GT(PreviewThenPrintAll(n).size(), 6);
    }
}

// The order screen prints one order by its key; the picker prints a period's orders. The
// statement joins either filter with its own " where ", and a key that matches nothing prints
// the page header only.
TEST_F(InventoryReports, APurchaseOrderPrintsByItsKey)
{
    AddAll();
    ReportFilter one;
    one.Add(QStringLiteral("P_PO.id = ?"), {2L});
    QStringList body = Body(*this, 39, one);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(body.contains(QStringLiteral("PO #: 2|PO Date : 7/7/2026")));
    EXPECT_FALSE(body.contains(QStringLiteral("--")));
    EXPECT_FALSE(body.join(u'\n').contains(QStringLiteral("PO #: 1")));

    body = Body(*this, 39, Days(39, QDate(2026, 7, 6), QDate(2026, 7, 6)));
    EXPECT_TRUE(body.contains(QStringLiteral("PO #: 1|PO Date : 7/6/2026")));
    EXPECT_FALSE(body.contains(QStringLiteral("--")));

    ReportFilter none;
    none.Add(QStringLiteral("P_PO.id = ?"), {99L});
    const QStringList lines = Preview(39, none);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines, (QStringList{"Page : 1|Golden Dragon|Fri. Jul. 17, 2026 @ 8:54 AM", "Report 39", "(Range)"}));
    EXPECT_TRUE(user.shown.empty());
}

// The reference files delete a vendor that orders still name: such an order still prints, with
// its lines and totals, and a blank vendor block.
TEST_F(InventoryReports, AnOrderOfADeletedVendorStillPrints)
{
    AddAll();
    Exec("DELETE FROM P_InventoryVendor WHERE id = 1");
    ReportFilter one;
    one.Add(QStringLiteral("P_PO.id = ?"), {1L});
    const QStringList body = Body(*this, 39, one);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(body.contains(QStringLiteral("PO #: 1|PO Date : 7/6/2026"))) << body.join(u'\n').toStdString();
    EXPECT_TRUE(body.contains(QStringLiteral("2|Rice|Bag|        12.0|           2|        24.0")));
    EXPECT_TRUE(body.contains(QStringLiteral("         Total : |           49.0")));
    EXPECT_TRUE(user.shown.empty());
}

// A Null price, quantity or cost adds 0 to the sums and prints blank where it would have
// formed an amount; the report goes on.
TEST_F(InventoryReports, NullAmountsAddNothingAndPrintBlank)
{
    AddAll();
    // Lists of another engine or an older file may hold Nulls where these tables keep 0.
    Exec("DROP VIEW qryPOLineInventory");
    Exec("CREATE VIEW qryPOLineInventory AS SELECT l.Id, l.POId, i.InventoryItemName, i.PackSizeDescription, "
         "CASE WHEN l.Id = 2 THEN NULL ELSE l.Price END AS Price, l.Quantity FROM P_POLine l "
         "JOIN P_InventoryItem i ON i.id = l.InventoryItemId");
    Exec("DROP VIEW qrptInventoryLevel");
    Exec("CREATE VIEW qrptInventoryLevel AS SELECT 1 AS GroupId, 'Dry goods' AS InventoryGroupName, 1 AS DisplaySequence, "
         "1 AS Id, 'Flour' AS InventoryItemName, 'Sack' AS PackSizeDescription, NULL AS RecipeUnitPerPack, "
         "'cup' AS RecipeUnitName, NULL AS CostPerPackSizeQty, NULL AS PackSizeReorderPoint, 4 AS PackSizeQtyOnHand "
         "UNION ALL SELECT 1, 'Dry goods', 2, 2, 'Rice', 'Bag', 24, 'bowl', 12, 5, 6");
    Exec("DROP VIEW qrptRecipeCostListing");
    Exec("CREATE VIEW qrptRecipeCostListing AS SELECT f.id AS Id, f.id AS FoodItemId, f.FoodCode, f.descriptionLang1 AS "
         "DescriptionLang1, NULL AS DefaultPrice, i.id AS InventoryItemId, i.InventoryItemName, CASE WHEN r.id = 2 THEN NULL ELSE r.UnitUse END AS UnitUse, i.RecipeUnitName, "
         "i.CostPerPackSizeQty, i.RecipeUnitPerPack, r.LastUpdated AS RptDate FROM P_FoodItemInventory r "
         "JOIN P_FoodItem f ON f.id = r.FoodItemId JOIN P_InventoryItem i ON i.id = r.InventoryItemId WHERE f.id = 7");
    Exec("DROP VIEW qrptInventoryUsage");
    Exec("CREATE VIEW qrptInventoryUsage AS SELECT i.InventoryGroupId AS GroupId, g.InventoryGroupName, i.DisplaySequence, "
         "i.id AS InventoryItemId, i.InventoryItemName, CASE WHEN u.Id = 3 THEN NULL ELSE u.UnitUse END AS UnitUse, "
         "i.RecipeUnitName, i.CostPerPackSizeQty, i.RecipeUnitPerPack, u.AccountDate AS RptDate FROM P_InventoryUsage u "
         "JOIN P_InventoryItem i ON i.id = u.InventoryItemId LEFT JOIN P_InventoryGroup g ON g.id = i.InventoryGroupId");

    const QStringList order = Body(*this, 39, Days(39, QDate(2026, 7, 6), QDate(2026, 7, 6)));
    EXPECT_TRUE(order.contains(QStringLiteral("2|Rice|Bag|           2")));
    EXPECT_TRUE(order.contains(QStringLiteral("      SubTotal : |           10.0")));
    EXPECT_TRUE(order.contains(QStringLiteral("         Total : |           25.0")));

    const QStringList level = Body(*this, 37);
    // No reorder level: no mark; no cost: no value.
    EXPECT_TRUE(level.contains(QStringLiteral("1|Flour|           Sack|cup|        4.00")));
    EXPECT_TRUE(level.contains(QStringLiteral("***  Subtotal  ***|        72.0")));

    const QStringList recipe = Body(*this, 36);
    EXPECT_TRUE(recipe.contains(QStringLiteral("101|Fried rice with shrimp an")));
    EXPECT_TRUE(recipe.contains(QStringLiteral("2|Rice|bowl|      $.50")));
    EXPECT_TRUE(recipe.contains(QStringLiteral("***  Total Cost :|      $10.00")));
    EXPECT_TRUE(recipe.contains(QStringLiteral("*** Cost/Default price :|       0.00%")));

    const QStringList usage = Body(*this, 38, Days(38, QDate(2026, 7, 6), QDate(2026, 7, 7)));
    EXPECT_TRUE(usage.contains(QStringLiteral("4|Cream|spoon|        3.33")));
    EXPECT_TRUE(usage.contains(QStringLiteral("*** Grand total ***|         1.5")));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(user.shown.empty());
}

// On the order and the count sheet a stock item's name and pack size of the 30 characters
// their fields take are cut to the dashes of their columns: neither runs into the next one.
TEST_F(InventoryReports, LongItemNamesAndPackSizesStayInTheirColumns)
{
    AddAll();
    Exec("UPDATE P_InventoryItem SET InventoryItemName = 'Unbleached flour, stone-ground', "
         "PackSizeDescription = 'Sack of 25 kg, paper, 4 layers' WHERE id = 1");
    struct Case {
        int number;
        QString line;
        ReportFilter filter;
    };
    const Case cases[] = {
        {39, QStringLiteral("1|Unbleached flour, s|Sack of 25 kg, pap|         4.0|         2.5|        10.0"),
         Days(39, QDate(2026, 7, 6), QDate(2026, 7, 6))},
        {35, QStringLiteral("1|Unbleached flour,|Sack of 25 kg, paper|        5.00|      5.00|___________"), ReportFilter()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList body = Body(*this, c.number, c.filter);
        EXPECT_TRUE(body.contains(c.line)) << body.join(u'\n').toStdString();
    }
    EXPECT_TRUE(ok);
}

// The stock level's pack size, set to the right of its 15 characters, keeps its first 15 of a
// longer one instead of running back over the item's name.
TEST_F(InventoryReports, ALongPackSizeStaysInItsColumn)
{
    AddStock();
    Exec("UPDATE P_InventoryItem SET PackSizeDescription = 'Sack of 25 kg, paper, 4 layers' WHERE id = 1");
    Exec("UPDATE P_InventoryItem SET PackSizeDescription = 'Bag 5 kg' WHERE id = 2");
    const QStringList body = Body(*this, 37);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(body.contains(
        QStringLiteral("1|* Flour|Sack of 25 kg, |    40.00|cup|         $10.00|        5.00|        5.00|       50.00")))
        << body.join(u'\n').toStdString();
    EXPECT_TRUE(body.contains(
        QStringLiteral("2|Rice|       Bag 5 kg|    24.00|bowl|         $12.00|        5.00|        6.00|       72.00")));
}

// The marks follow the computer's day: a day later, yesterday's "+" is "*" and tomorrow's
// expiry is today's.
TEST_F(InventoryReports, ExpiryMarksFollowTheDay)
{
    AddMembers();
    struct Case {
        QDateTime clock;
        QStringList marked;
    };
    const Case cases[] = {
        {QDateTime(QDate(2026, 7, 17), QTime(0, 0, 1)), {"*|M001", "+|M002"}},
        {QDateTime(QDate(2026, 7, 18), QTime(23, 59)), {"*|M001", "*|M002", "+|M003"}},
        {QDateTime(QDate(2026, 7, 15), QTime(12, 0)), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock.toString().toStdString());
        qv::clock::SetOverride(c.clock);
        QStringList marked;
        for (const QString& l : Preview(23))
            if (l.startsWith(u'*') || l.startsWith(u'+')) marked << l.left(6);
        // The end line is no mark.
        marked.removeAll(QStringLiteral("*** En"));
        EXPECT_EQ(marked, c.marked);
    }
}

// A unit cost is rounded to the ten-thousandth before it is multiplied: 10 for 3 units is
// 3.3333, 3 units cost 9.9999 (shown as 10.00) and the sums add 9.9999.
TEST_F(InventoryReports, UnitCostsAreRoundedBeforeTheyAreMultiplied)
{
    AddStock();
    AddUsage();
    currencyFormat = QStringLiteral("0.0000");
    const QStringList usage = Body(*this, 38, Days(38, QDate(2026, 7, 6), QDate(2026, 7, 6)));
    EXPECT_TRUE(usage.contains(QStringLiteral("4|Cream|           3.00|spoon|        3.33|       10.00")));
    EXPECT_TRUE(usage.contains(QStringLiteral("***  Subtotal  ***|      9.9999")));
    EXPECT_TRUE(usage.contains(QStringLiteral("*** Grand total ***|     10.4999")));
    EXPECT_EQ(qv::reports::RecipeUnitCost(10.0, 3.0).toString(), QStringLiteral("3.3333"));
    EXPECT_EQ(qv::reports::RecipeUnitCost(10.0, 0.0), qv::Currency());
    EXPECT_EQ(qv::reports::RecipeUnitCost(qv::Value::null(), 3.0), qv::Currency());
}

// Receiving leaves an average cost of more than four decimals: 10 packs at 2.00 and 5 received at
// 3.00 cost 2.3333... each, and the 15 on hand are worth 35.00, not 15 times a cost cut first.
TEST_F(InventoryReports, AStockValueIsTheQuantityTimesTheAverageCostAsStored)
{
    AddStock();
    Exec("UPDATE P_InventoryItem SET CostPerPackSizeQty = (2.0 * 10 + 15) / 15, PackSizeQtyOnHand = 15 WHERE id = 2");
    currencyFormat = QStringLiteral("0.0000");
    const QStringList level = Body(*this, 37);
    EXPECT_TRUE(level.contains(QStringLiteral("***  Subtotal  ***|     85.0000"))) << level.join(u'\n').toStdString();
    EXPECT_TRUE(level.contains(QStringLiteral("*** Grand total ***|    110.0000")));
    EXPECT_TRUE(ok);
}

// The fixed patterns: "$" printed as such, grouping in threes wherever the commas stand, no
// digit before the point unless the pattern asks for one.
TEST_F(InventoryReports, FixedPatternsKeepTheirDollarAndDecimals)
{
    struct Case {
        double value;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {{1234.5, "$#,###,##.00", "$1,234.50"}, {0, "$#,###,##.00", "$.00"},
                          {0.25, "$#,###,###.00", "$.25"},        {0.5, "###,###.00", ".50"},
                          {1234567.891, "###,###.00", "1,234,567.89"}, {0.2, "0.00%", "20.00%"}};
    for (const Case& c : cases)
        EXPECT_EQ(qv::reports::NumberText(c.value, QString::fromLatin1(c.pattern)), QString::fromLatin1(c.text)) << c.pattern;
    EXPECT_EQ(qv::reports::NumberText(qv::Value::null(), QStringLiteral("###,###.00")), QString());
}

// A statement that cannot be read ends the run with one message naming the class; no preview.
TEST_F(InventoryReports, AFailedStatementEndsTheRunWithOneMessage)
{
    AddStock();
    Exec("DROP VIEW qrptInventoryLevel");
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_FALSE(RunOneReport(ctx, 37, QStringLiteral("Stock"), ReportFilter(), QString(), false));
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("clsInventoryLevel.PrintReport")))
        << user.shown[0].message.toStdString();
}

} // namespace
