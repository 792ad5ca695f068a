// The check and payment reports on the small restaurant of SalesFixture.h, figures added up by
// hand: takings per cashier, check and item discounts, card slips, payments per month, the
// checks with their payments and the sales per hour.
#include "SalesFixture.h"
#include "reports/ReportRun.h"
#include "reports/SalesReports.h"
#include "rules/Totals.h"

#include <QRegularExpression>
#include <algorithm>

namespace {

using namespace salestest;
using CheckReports = SalesTest;

struct Golden {
    int number;
    QStringList body;
};

const int kReports[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 18, 20};

// The lines of a report without its page headers (their page line, title and column titles)
// and page footers, pages joined.
QStringList Listing(const QStringList& lines)
{
    const QStringList headings{"Check#", "Item name", "Year  Month", "Time slot", "Date      Weekday", "Code      Item Name", "Year   Month"};
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.trimmed().startsWith(QStringLiteral("Page : "))) {
            ++i; // the report's title
            if (i + 1 < lines.size() &&
                std::any_of(headings.begin(), headings.end(), [&](const QString& h) { return lines[i + 1].startsWith(h); }))
                i += 2; // the column titles and their dashes
            continue;
        }
        if (l.startsWith(QStringLiteral("Printed: ")) || l == QStringLiteral("--")) continue;
        out << l;
    }
    return out;
}

// Every report over the whole fixture: groups, subtotals, totals and the cash label.
TEST_F(CheckReports, EachReportPrintsItsFigures)
{
    AddSalesDetail();
    const Golden cases[] = {
        {0,
         {"Alice",
          "Pay method|Pay Amount|      Tips|     Total",
          "----------|----------|----------|----------",
          "Cash|      60.0|       5.0|      65.0",
          "Visa|      70.0|       0.0|      70.0",
          "SubTotal:",
          " Cred Slip| All Pay amt|        Tips",
          " ---------| -----------|        ----",
          "         2|         130|           5",
          "Bob",
          "Pay method|Pay Amount|      Tips|     Total",
          "----------|----------|----------|----------",
          "Cash|      45.0|       2.0|      47.0",
          "SubTotal:",
          " Cred Slip| All Pay amt|        Tips",
          " ---------| -----------|        ----",
          "         0|          45|           2",
          "Grand Total:",
          "Pay method|Pay Amount|      Tips|     Total| Slips",
          "----------|----------|----------|----------|------",
          "Cash|     105.0|       7.0|     112.0|     0",
          "Visa|      70.0|       0.0|      70.0|     2",
          "*** End of report ***"}},
        {1,
         {"1002|2026-07-06 00:00:00|        -6.0|Staff|Bob", "*** Date Subtotal ***|        -6.0",
          "      *** Total ***|        -6.0", "*** End of report ***"}},
        {3,
         {"Visa", "1001|        40.0|         0.0|        40.0|12:30:00 pm",
          "1003|        30.0|         0.0|        30.0|01:00:00 pm", "Sub Total : |        70.0|         0.0|        70.0",
          "    Slips : 2", "    Total : |        70.0|         0.0|        70.0", "    Slips : 2", "*** End of report ***"}},
        // Quantities add exactly.
        {5,
         {"102|Beef", "1001|2026-07-06 00:00:00|    1|       100.0|Alice", "1003|2026-07-07 00:00:00|  0.5|        30.0|Alice",
          "*** Item Total ***|  1.5|       130.0", "201|Tea", "1002|2026-07-06 00:00:00|    2|        50.0|Bob",
          "*** Item Total ***|    2|        50.0", "      *** Total ***|         3.5|       180.0", "*** End of report ***"}},
        {6,
         {"2026/07/01|Wed|        -6.0|     1|        -4.0|     1|         9.0",
          "      *** Total ***|        -6.0|     1|        -4.0|     1|         9.0", "*** End of report ***"}},
        {7,
         {"Tea|2026-07-06 00:00:00|1002|        -4.0|Happy hour|Alice", "*** Date Subtotal ***|        -4.0",
          "      *** Total ***|        -4.0", "*** End of report ***"}},
        {9,
         {"2026|7|Cash|       105.0|         7.0", "2026|7|Visa|        70.0|         0.0", "SubTotal:|       175.0|         7.0",
          "Pay Type            Amount Total   Tips Total   Avg Amt/Mon   Avg Tips/Mon",
          "------------------  ------------  ------------  ------------  ------------",
          "Cash|     105.0|       7.0|     105.0|       7.0", "Visa|      70.0|       0.0|      70.0|       0.0",
          "Total Pay Amount     : |     175.0", "Total Pay Tips     : |       7.0", "Total Pay Amt/Month  : |     175.0",
          "Total Pay Tips/Month : |       7.0", "*** End of report ***"}},
        // The discount stands under "Discount", the surcharge under "Surcharge"; the second section
        // on a page of its own.
        {18,
         {"Dine in", "1001|2026-07-06|       100.0|         0.0|         0.0|         0.0|       100.0|        60.0|Cash",
          "        40.0|Visa",
          "1002|2026-07-06|        50.0|       -10.0|         5.0|         0.0|        45.0|        45.0|Cash",
          "*** SubTotal ***|       150.0|       -10.0|         5.0|         0.0|       145.0|       145.0", "Quick Service",
          "1003|2026-07-07|        30.0|         0.0|         0.0|         0.0|        30.0|        30.0|Visa",
          "*** SubTotal ***|        30.0|         0.0|         0.0|         0.0|        30.0|        30.0",
          "*** Total ***|       180.0|       -10.0|         5.0|         0.0|       175.0|       175.0",
          "*** End of report ***"}},
        // Each venue on a page of its own, the checks without a table too.
        {20,
         {"(No table)", "12:00-13:00|        30.0|      1|        30.0|      1|        30.0",
          "  *** Sub Total***|        30.0|      1|        30.0|      1|        30.0", "Main Hall",
          "12:00-13:00|       100.0|      1|       100.0|      2|        50.0",
          "  *** Sub Total***|       100.0|      1|       100.0|      2|        50.0", "Garden",
          "19:00-20:00|        45.0|      1|        45.0|      3|        15.0",
          "  *** Sub Total***|        45.0|      1|        45.0|      3|        15.0",
          "  *** Total***|       175.0|      3|        58.3|      6|        29.2", "*** End of report ***"}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = Preview(c.number);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Listing(lines), c.body);
    }
    EXPECT_EQ(Preview(18).filter(QStringLiteral("Report 18")).size(), 2);
    EXPECT_EQ(Preview(20).filter(QStringLiteral("Report 20")).size(), 3);
    EXPECT_TRUE(user.shown.empty());
}

// An empty period: the headings, zero totals and the end line.
TEST_F(CheckReports, AnEmptyResultPrintsZeroTotals)
{
    AddSalesDetail();
    const Golden cases[] = {
        {0,
         {"Grand Total:", "Pay method|Pay Amount|      Tips|     Total| Slips",
          "----------|----------|----------|----------|------", "*** End of report ***"}},
        {1, {"      *** Total ***|         0.0", "*** End of report ***"}},
        {2, {"*** End of report ***"}},
        {3, {"    Total : |         0.0|         0.0|         0.0", "    Slips : 0", "*** End of report ***"}},
        {4, {"*** End of report ***"}},
        {5, {"      *** Total ***|           0|         0.0", "*** End of report ***"}},
        {6, {"      *** Total ***|         0.0|     0|         0.0|     0|         0.0", "*** End of report ***"}},
        {7, {"      *** Total ***|         0.0", "*** End of report ***"}},
        // Nothing sold: no share of it.
        {8, {"      *** Total ***|      0|         0.0", "*** End of report ***"}},
        {9,
         {"Pay Type            Amount Total   Tips Total   Avg Amt/Mon   Avg Tips/Mon",
          "------------------  ------------  ------------  ------------  ------------", "Total Pay Amount     : |       0.0",
          "Total Pay Tips     : |       0.0", "Total Pay Amt/Month  : |       0.0", "Total Pay Tips/Month : |       0.0",
          "*** End of report ***"}},
        {18,
         {"*** Total ***|         0.0|         0.0|         0.0|         0.0|         0.0|         0.0",
          "*** End of report ***"}},
        {20, {"  *** Total***|         0.0|      0|      0", "*** End of report ***"}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        CriteriaInput in;
        in.fromDate = in.toDate = in.date = QDate(2025, 1, 1);
        in.fromMonth = in.toMonth = QStringLiteral("202501");
        const CriteriaResult none = BuildCriteria(c.number, CriteriaKindOf(c.number), in);
        ASSERT_TRUE(none.ok);
        EXPECT_EQ(Listing(Preview(c.number, none.filter)), c.body);
        EXPECT_TRUE(ok);
    }
}

// The checks come by check type, then serial as its text orders (letters in either case alike,
// a long or non-ASCII serial too), then check, each with its payments in their order, as the
// order by lists them, whatever order the days' index reads them in; over several pages the
// printer's pass prints the preview's lines. Payments of a check read apart from each other (a
// list the database gives in another order) are still listed under their check.
TEST_F(CheckReports, DailyChecksComeAsTheDatabaseOrdersThem)
{
    AddSalesDetail();
    const char* serials[] = {"999", "1001", "a10", "A2", "B1", "b1", "123456789", "é7", "", nullptr, "77"};
    long id = 6;
    for (int round = 0; round < 12; ++round) {
        for (size_t i = 0; i < std::size(serials); ++i, ++id) {
            // Each check's item total is its number, to tell its line.
            AddCheck(id, serials[i], round % 2 ? "2026-07-05" : "2026-07-07", "C", static_cast<double>(id), 0, 0, 0, 1, 1, 1,
                     "2026-07-07 10:00:00");
            Exec(QStringLiteral("UPDATE P_Check SET CheckType = '%1' WHERE id = %2").arg((i + round) % 3 ? "D" : "Q").arg(id));
            // Payments entered in no order of their number; some checks have none.
            const int count = static_cast<int>((i + round) % 4);
            for (int k = 0; k < count; ++k)
                Exec(QStringLiteral("INSERT INTO P_Payment (id, CheckID, PayMethodId, Amount, Tips, PaymentStatus) "
                                    "VALUES (%1, %2, %3, %4, 0, 'C')")
                         .arg(100000 - id * 10 + (k * 3) % 4)
                         .arg(id)
                         .arg(k % 2)
                         .arg(k + 1));
        }
    }
    // The list as the order by gives it: a heading where the check type changes, a check's item
    // total where a check starts, each payment's amount.
    const auto ordered = [] {
        QStringList lines;
        QString type;
        qint64 check = -1;
        qv::QueryForward(*qv::g().gConn,
                         QStringLiteral("SELECT CheckType, CheckId, ItemSubTotal, Amount FROM qrptDailyCheck "
                                        "ORDER BY CheckType, CheckSerial, CheckId, PaymentId"),
                         {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
                             if (r[0].toString() != type) lines << (r[0].toString() == QLatin1String("D") ? "Dine in" : "Quick Service");
                             type = r[0].toString();
                             if (r[1].toInt() != check) lines << QStringLiteral("check %1").arg(r[2].toDouble(), 0, 'f', 1);
                             check = r[1].toInt();
                             lines << QStringLiteral("paid %1").arg(r[3].toDouble(), 0, 'f', 1);
                             return true;
                         });
        return lines;
    };
    // The report's lines read the same way: a check's line holds its day, its item total after
    // it and its first payment's amount six places on; a payment's line under it, an amount and
    // a pay type.
    const auto printed = [](const QStringList& lines) {
        QStringList read;
        for (const QString& line : lines) {
            if (line == QLatin1String("Dine in") || line == QLatin1String("Quick Service")) {
                read << line;
                continue;
            }
            if (line.startsWith(QStringLiteral("***"))) continue;
            const QStringList f = line.split(u'|');
            const qsizetype day = f.indexOf(QRegularExpression(QStringLiteral("^2026-07-0\\d$")));
            if (day >= 0 && f.size() > day + 6) {
                read << QStringLiteral("check %1").arg(f[day + 1].trimmed());
                read << QStringLiteral("paid %1").arg(f[day + 6].trimmed());
            } else if (f.size() == 2) {
                read << QStringLiteral("paid %1").arg(f[0].trimmed());
            }
        }
        return read;
    };
    const QStringList want = ordered();
    ASSERT_GT(want.size(), 200);
    EXPECT_EQ(printed(Listing(PreviewThenPrintAll(18))), want);

    // Every serial short and plain: the checks are ordered on their serials' keys alone.
    Exec(QStringLiteral("UPDATE P_Check SET CheckSerial = 'Z' || id WHERE CheckSerial IS NULL OR length(CheckSerial) > 8 "
                        "OR CheckSerial = 'é7'"));
    const QStringList plain = ordered();
    EXPECT_EQ(printed(Listing(PreviewThenPrintAll(18))), plain);

    // The same list given by the database in an order that parts a check's payments.
    Exec(QStringLiteral("DROP VIEW qrptDailyCheck"));
    Exec(QStringLiteral(
        "CREATE VIEW qrptDailyCheck AS SELECT c.CheckType, c.id AS CheckId, c.CheckSerial, c.CheckDate, c.ItemSubTotal, "
        "c.SurchargeTotal, c.DiscountTotal, c.ExtraTotal, d.AmountDue AS TotalPrice, COALESCE(p.Amount, 0) AS Amount, "
        "m.PaymentMethod, p.id AS PaymentId FROM P_Check c JOIN qryCheckAmountDue d ON d.CheckId = c.id "
        "LEFT JOIN P_Payment p ON p.CheckID = c.id AND p.PaymentStatus <> 'V' LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId "
        "WHERE +c.CheckStatus = 'C' ORDER BY p.Amount DESC, c.id"));
    EXPECT_EQ(printed(Listing(PreviewThenPrintAll(18))), plain);
}

// The card slips come by card (its number, not its name), then by their check's serial as its
// text orders (letters in either case alike, a long or non-ASCII serial too) and their own
// number, as the order by lists them, whatever order the days' index reads them in; the
// printer's pass prints the preview's lines.
TEST_F(CheckReports, CardSlipsComeAsTheDatabaseOrdersThem)
{
    AddSalesDetail();
    Exec(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod, isCreditCard) VALUES (2, 'Amex', 1), (10, 'Diners', 1)"));
    const char* serials[] = {"999", "1001", "a10", "A2", "B1", "b1", "123456789", "é7", "", nullptr, "77"};
    const long cards[] = {1, 2, 10};
    long id = 6;
    for (int round = 0; round < 8; ++round) {
        for (size_t i = 0; i < std::size(serials); ++i, ++id) {
            AddCheck(id, serials[i], round % 2 ? "2026-07-05" : "2026-07-07", "C", 10, 0, 0, 0, 1, 1, 1, "2026-07-07 10:00:00");
            // Slips numbered against the order they are read in, each amount its number.
            for (int k = 0; k < static_cast<int>(1 + (i + round) % 3); ++k) {
                const long slip = 100000 - id * 10 + (k * 3) % 4;
                Exec(QStringLiteral("INSERT INTO P_Payment (id, CheckID, PayMethodId, Amount, Tips, PaymentStatus) "
                                    "VALUES (%1, %2, %3, %1, 1, 'C')")
                         .arg(slip)
                         .arg(id)
                         .arg(cards[(i + k + round) % 3]));
            }
        }
    }
    const auto ordered = [] {
        QStringList lines;
        QString card;
        qv::QueryForward(*qv::g().gConn,
                         QStringLiteral("SELECT PaymentMethod, PaymentAmount FROM qrptCreditCard "
                                        "ORDER BY Id, CheckSerial, PaymentId"),
                         {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
                             if (r[0].toString() != card) lines << r[0].toString();
                             card = r[0].toString();
                             lines << QString::number(r[1].toDouble(), 'f', 1);
                             return true;
                         });
        return lines;
    };
    // A slip's line: its serial (none when blank), amount, tips, total and time.
    const auto printed = [](const QStringList& lines) {
        QStringList read;
        for (const QString& line : lines) {
            const QStringList f = line.split(u'|');
            if (line == QLatin1String("Visa") || line == QLatin1String("Amex") || line == QLatin1String("Diners"))
                read << line;
            else if (f.size() >= 4 && (f.last().endsWith(QStringLiteral(" am")) || f.last().endsWith(QStringLiteral(" pm"))))
                read << f[f.size() - 4].trimmed().remove(u',');
        }
        return read;
    };
    const QStringList want = ordered();
    ASSERT_GT(want.size(), 100);
    EXPECT_EQ(printed(Listing(PreviewThenPrintAll(3))), want);
    // Every serial short and plain: the slips are ordered on their serials' keys alone.
    Exec(QStringLiteral("UPDATE P_Check SET CheckSerial = 'Z' || id WHERE CheckSerial IS NULL OR length(CheckSerial) > 8 "
                        "OR CheckSerial = 'é7'"));
    const QStringList plain = ordered();
    EXPECT_EQ(printed(Listing(PreviewThenPrintAll(3))), plain);
}

// A list whose range holds more than it may keep is read again in the list's order from the
// database and printed as it comes, and prints the very lines the kept list prints, Print All
// included: the card slips, the payments by pay type and the daily checks. Kept, a list lays its
// lines out ahead; read again, it keeps none.
TEST_F(CheckReports, AListTooLongToKeepIsReadAgainInItsOrder)
{
    AddSalesDetail();
    Exec(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod, isCreditCard) VALUES (2, 'Amex', 1), (10, 'Diners', 0)"));
    const char* serials[] = {"999", "1001", "a10", "A2", "B1", "b1", "123456789", "é7", "", nullptr, "77"};
    const char* closed[] = {"2026-07-07 21:00:00", nullptr, "2026-07-06T09:00", "2026-07-07 08:00:00"};
    const long methods[] = {1, 2, 10, 0};
    long id = 6;
    for (int round = 0; round < 6; ++round) {
        for (size_t i = 0; i < std::size(serials); ++i, ++id) {
            AddCheck(id, serials[i], round % 2 ? "2026-07-05" : "2026-07-07", "C", static_cast<double>(id), 0, 0, 0, 1, 1, 1,
                     closed[(i + round) % std::size(closed)]);
            Exec(QStringLiteral("UPDATE P_Check SET CheckType = '%1' WHERE id = %2").arg((i + round) % 3 ? "D" : "Q").arg(id));
            // Each of a check's payments of another pay type, numbered against the order read.
            for (int k = 0; k < static_cast<int>((i + round) % 3); ++k)
                Exec(QStringLiteral("INSERT INTO P_Payment (id, CheckID, PayMethodId, Amount, Tips, PaymentStatus) "
                                    "VALUES (%1, %2, %3, %4, 1, 'C')")
                         .arg(100000 - id * 10 + k)
                         .arg(id)
                         .arg(methods[(i + k) % std::size(methods)])
                         .arg(k + 2));
        }
    }
    const int64_t budget = qv::reports::PagedReport::KeptBudget();
    for (int n : {3, 17, 18}) {
        SCOPED_TRACE(n);
        const QStringList kept = PreviewThenPrintAll(n);
        EXPECT_GT(draftBytes, 0);
        qv::reports::PagedReport::SetKeptBudget(0);
        const QStringList again = PreviewThenPrintAll(n);
        qv::reports::PagedReport::SetKeptBudget(budget);
        EXPECT_EQ(draftBytes, 0);
        EXPECT_GT(Listing(kept).size(), 40);
        EXPECT_EQ(again, kept);
    }
}

// A list is judged early on what its whole range would hold: from a sixteenth of the budget held,
// at the rate of the days read so far. Its room grows by doubling, to as much as twice what it
// holds, so a range is kept only where it would hold at most three quarters of the budget. A year
// whose first five weeks hold a sixteenth of the budget is kept; five years at that rate are read in order
// at once, long before the budget is reached.
TEST(KeptBudget, ARangeIsJudgedAtTheRateOfItsDaysRead)
{
    constexpr int64_t kBudget = 1600;
    constexpr int64_t kFirst = 2461000; // a Julian day
    const struct {
        const char* what;
        int64_t room, held, lastDay, day;
        bool tooMuch;
    } cases[] = {
        {"room past the budget, whatever the days", 1601, 900, -1, -1, true},
        {"within it, the range's days unknown", 1600, 1600, -1, -1, false},
        {"a year, its first five weeks read", 150, 100, kFirst + 364, kFirst + 34, false},
        {"five years at the same rate", 150, 100, kFirst + 5 * 365 - 1, kFirst + 34, true},
        {"too little held yet to judge", 190, 99, kFirst + 5 * 365 - 1, kFirst, false},
        {"a day of the range's last, kept within", 1500, 1100, kFirst + 364, kFirst + 364, false},
        {"a row dated past the last day counts as the last", 1500, 1100, kFirst + 364, kFirst + 400, false},
        // Judged on what is held: a range that would hold more than three quarters of the budget
        // could double its room past the budget before it is stopped there.
        {"a fifth of the range read, over three quarters of the budget held ahead", 260, 241, kFirst + 9, kFirst + 1, true},
        {"a fifth of the range read, under three quarters of the budget held ahead", 460, 239, kFirst + 9, kFirst + 1, false},
        {"a row dated before the first day: not judged", 200, 160, kFirst + 5 * 365 - 1, kFirst - 3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qv::reports::PagedReport::KeepsPastBudget(qv::reports::KeptMemory{c.room, c.held}, kBudget,
                                                            c.lastDay < 0 ? -1 : kFirst, c.lastDay, c.day),
                  c.tooMuch)
            << c.what;
}

// Print All runs the report again on the printer: the same pages, totals counted from zero.
TEST_F(CheckReports, PrintAllRepeatsThePreview)
{
    AddSalesDetail();
    for (int n : kReports) {
        SCOPED_TRACE(n);
        EXPECT_GT(Listing(PreviewThenPrintAll(n)).size(), 2);
    }
}

// A venue per page: its sales, a payment and a tips table per pay type and register (the
// active registers, then a closed one the rows name), its discounts and its check figures.
TEST_F(CheckReports, DailySalesTablesAddUpToTheVenue)
{
    AddSalesDetail();
    Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName, rec_status) VALUES (3, 'Old', 'I')"));
    Exec(QStringLiteral("UPDATE P_Check SET CashRegisterId = 1 WHERE id IN (1, 3)"));
    Exec(QStringLiteral("UPDATE P_Check SET CashRegisterId = 3 WHERE id = 2"));
    Exec(QStringLiteral("UPDATE P_Payment SET CashRegHistId = 2 WHERE CheckID = 1 AND PayMethodId = 1"));
    const QStringList lines = Preview(4);
    EXPECT_TRUE(ok);
    EXPECT_EQ(lines.filter(QStringLiteral("Report 4")).size(), 3);
    const QStringList venue{"Venue               F&B Total     Discount    Surcharge       Extra         Total",
                            "----------------- ------------ ------------ ------------ ------------- -----------"};
    const QStringList checks{"Check Total  No. of check No.of guests   Avg./Check  Avg./Guest",
                             "------------ ------------ ------------ ------------- -----------"};
    const QString pays = QStringLiteral("Pay Type|Front|Bar|Old|   Total"),
                  tips = QStringLiteral("Tips Type|Front|Bar|Old|   Total"),
                  discounts = QStringLiteral("Discount name|Type |Front|Bar|Old|   Total"),
                  dashes = QStringLiteral("------------|----------|----------|----------|----------"),
                  discountDashes = QStringLiteral("-------------|----------|----------|----------|----------|----------");
    QStringList expected;
    expected << venue << "(No table)|        30.0|         0.0|         0.0|         0.0|        30.0" << pays << dashes
             << "Visa|      30.0|      30.0"
             << "** Total **|      30.0|      30.0" << tips << dashes << "Visa|       0.0|       0.0"
             << "** Total **|       0.0" << discounts << discountDashes << "** Total **|       0.0" << checks
             << "        30.0|           1|           1|        30.0|        30.0";
    expected << venue << "Main Hall|       100.0|         0.0|         0.0|         0.0|       100.0" << pays << dashes
             << "Cash|      60.0|      60.0"
             << "Visa|      40.0|      40.0"
             << "** Total **|      60.0|      40.0|     100.0" << tips << dashes << "Cash|       5.0|       5.0"
             << "Visa|       0.0|       0.0"
             << "** Total **|       5.0|       5.0" << discounts << discountDashes << "** Total **|       0.0" << checks
             << "       100.0|           1|           2|       100.0|        50.0";
    expected << venue << "Garden|        50.0|       -10.0|         5.0|         0.0|        45.0" << pays << dashes
             << "Cash|      45.0|      45.0"
             << "** Total **|      45.0|      45.0" << tips << dashes << "Cash|       2.0|       2.0"
             << "** Total **|       2.0|       2.0" << discounts << discountDashes << "Staff|Check|      -6.0|      -6.0"
             << "Happy hour|Item|      -4.0|      -4.0"
             << "** Total **|     -10.0|     -10.0" << checks
             << "        45.0|           1|           3|        45.0|        15.0"
             << "*** End of report ***";
    QStringList listing = Listing(lines);
    for (QString& l : listing) l = l.trimmed();
    for (QString& l : expected) l = l.trimmed();
    EXPECT_EQ(listing, expected);
}

// Without a register the tables have their total column alone; a negative column total prints.
TEST_F(CheckReports, DailySalesWithoutRegisters)
{
    AddSalesDetail();
    Exec(QStringLiteral("UPDATE P_CashRegister SET rec_status = 'I'"));
    Exec(QStringLiteral("UPDATE P_Payment SET Amount = -5 WHERE CheckID = 3"));
    const QStringList lines = Listing(Preview(4, Days(4, QDate(2026, 7, 7), QDate(2026, 7, 7))));
    EXPECT_TRUE(ok);
    EXPECT_TRUE(lines.contains(QStringLiteral("Pay Type|   Total"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Visa|      -5.0")));
    EXPECT_TRUE(lines.contains(QStringLiteral("** Total **|      -5.0")));
    // A closed register the rows name heads its column; its negative total prints.
    Exec(QStringLiteral("UPDATE P_Check SET CashRegisterId = 2 WHERE id = 3"));
    Exec(QStringLiteral(
        "INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price) VALUES (34, 3, 'Staff', 'Z', 0, -2)"));
    const QStringList again = Listing(Preview(4, Days(4, QDate(2026, 7, 7), QDate(2026, 7, 7))));
    EXPECT_TRUE(again.contains(QStringLiteral("Pay Type|Bar|   Total"))) << again.join(u'\n').toStdString();
    EXPECT_TRUE(again.contains(QStringLiteral("** Total **|      -5.0|      -5.0")));
    EXPECT_TRUE(again.contains(QStringLiteral("Discount name|Type |Bar|   Total")));
    EXPECT_TRUE(again.contains(QStringLiteral("** Total **|      -2.0|      -2.0")));
}

// The picker's filter of each report names a column of its list and narrows it before any sum.
TEST_F(CheckReports, ThePickersFilterChoosesTheRows)
{
    AddSalesDetail();
    // Check 1002 closes after midnight: the cashier's day is the day of closing.
    Exec(QStringLiteral("UPDATE P_Check SET CloseCheckTime = '2026-07-07 00:40:00' WHERE id = 2"));
    CriteriaInput in;
    in.date = QDate(2026, 7, 7);
    const CriteriaResult day = BuildCriteria(0, CriteriaKindOf(0), in);
    ASSERT_TRUE(day.ok);
    const QStringList cashier = Listing(Preview(0, day.filter));
    EXPECT_TRUE(ok);
    EXPECT_EQ(cashier.filter(QStringLiteral("Cash|")),
              (QStringList{"Cash|      45.0|       2.0|      47.0", "Cash|      45.0|       2.0|      47.0|     0"}));
    EXPECT_TRUE(cashier.contains(QStringLiteral("Visa|      30.0|       0.0|      30.0|     1")));
    // A month range reads the months of the payments.
    in.fromMonth = in.toMonth = QStringLiteral("202607");
    const CriteriaResult month = BuildCriteria(9, CriteriaKindOf(9), in);
    ASSERT_TRUE(month.ok);
    EXPECT_TRUE(Listing(Preview(9, month.filter)).contains(QStringLiteral("Total Pay Amount     : |     175.0")));
    // The hours report filters on the time the checks were opened.
    const QStringList hours = Listing(Preview(20, Days(20, QDate(2026, 7, 7), QDate(2026, 7, 7))));
    EXPECT_EQ(hours.value(0), QStringLiteral("(No table)"));
    EXPECT_EQ(hours.value(3), QStringLiteral("  *** Total***|        30.0|      1|        30.0|      1|        30.0"));
    for (int n : {1, 7, 18}) {
        SCOPED_TRACE(n);
        const QStringList body = Listing(Preview(n, Days(n, QDate(2026, 7, 7), QDate(2026, 7, 7))));
        EXPECT_EQ(body.size(), n == 18 ? 5 : 2) << body.join(u'\n').toStdString();
    }
}

// Counts past 16 bits: a busy day's card slips of one cashier.
TEST_F(CheckReports, SlipCountsHoldABusyDay)
{
    AddSalesDetail();
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO P_Payment (CheckID, PayMethodId, Amount, Tips) SELECT 3, 1, 1, 0 FROM n"));
    const QStringList cashier = Listing(Preview(0));
    EXPECT_TRUE(cashier.contains(QStringLiteral("     40002|       40130|           5"))) << cashier.join(u'\n').toStdString();
    EXPECT_TRUE(cashier.contains(QStringLiteral("Visa|  40,070.0|       0.0|  40,070.0| 40002")));
}

// A payment is the takings of the cashier whose register session took it, not of the check's last
// cashier: a check settled across a change of shift counts in both drawers. A payment taken
// outside a session stays the check's cashier's.
TEST_F(CheckReports, TakingsBelongToTheCashierOfTheSessionThatTookThem)
{
    AddSalesDetail();
    Exec(QStringLiteral("UPDATE P_CashRegHistory SET CashInCashierID = id"));
    // 1001: the cash in Alice's session, the card in Bob's; 1002 in Bob's; 1003 outside a session.
    Exec(QStringLiteral("UPDATE P_Payment SET CashRegHistId = CASE WHEN CheckID = 1 AND PayMethodId IS NULL THEN 1 "
                        "WHEN CheckID IN (1, 2) THEN 2 END"));
    const QStringList lines = Listing(Preview(0));
    EXPECT_TRUE(ok);
    const QStringList expected{"Alice",
                               "Pay method|Pay Amount|      Tips|     Total",
                               "----------|----------|----------|----------",
                               "Cash|      60.0|       5.0|      65.0",
                               "Visa|      30.0|       0.0|      30.0",
                               "SubTotal:",
                               " Cred Slip| All Pay amt|        Tips",
                               " ---------| -----------|        ----",
                               "         1|          90|           5",
                               "Bob",
                               "Pay method|Pay Amount|      Tips|     Total",
                               "----------|----------|----------|----------",
                               "Cash|      45.0|       2.0|      47.0",
                               "Visa|      40.0|       0.0|      40.0",
                               "SubTotal:",
                               " Cred Slip| All Pay amt|        Tips",
                               " ---------| -----------|        ----",
                               "         1|          85|           2",
                               "Grand Total:",
                               "Pay method|Pay Amount|      Tips|     Total| Slips",
                               "----------|----------|----------|----------|------",
                               "Cash|     105.0|       7.0|     112.0|     0",
                               "Visa|      70.0|       0.0|      70.0|     2",
                               "*** End of report ***"};
    EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();
}

TEST_F(CheckReports, AveragesOverNoGuestsStayEmpty)
{
    AddSalesDetail();
    Exec(QStringLiteral("UPDATE P_Check SET NumberOfGuest = 0 WHERE id = 3"));
    const QStringList hours = Listing(Preview(20));
    EXPECT_EQ(hours.value(1), QStringLiteral("12:00-13:00|        30.0|      1|        30.0|      0"));
    EXPECT_EQ(hours.value(2), QStringLiteral("  *** Sub Total***|        30.0|      1|        30.0|      0"));
}

// Two days of discounts: a subtotal after each day's last discount.
TEST_F(CheckReports, DiscountsSubtotalEachDay)
{
    AddSalesDetail();
    Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price, EmployeeId) VALUES "
                        "(32, 3, 'Staff', 'Z', 0, -2.5, 1), (33, 3, 'Void one', 'Z', 0, -1, 1)"));
    Exec(QStringLiteral("UPDATE P_CheckDtls SET OrderItemStatus = 'V' WHERE id = 33"));
    EXPECT_EQ(Listing(Preview(1)),
              (QStringList{"1002|2026-07-06 00:00:00|        -6.0|Staff|Bob", "*** Date Subtotal ***|        -6.0",
                           "1003|2026-07-07 00:00:00|        -2.5|Staff|Alice", "*** Date Subtotal ***|        -2.5",
                           "      *** Total ***|        -8.5", "*** End of report ***"}));
}

// A check discount's name is cut to the 16 characters before the employee's column.
TEST_F(CheckReports, ACheckDiscountsLongNameStaysOutOfTheEmployeeColumn)
{
    AddSalesDetail();
    Exec(QStringLiteral("UPDATE P_CheckDtls SET ItemName = 'Senior citizen discount' WHERE id = 23"));
    EXPECT_EQ(Listing(Preview(1)).value(0), QStringLiteral("1002|2026-07-06 00:00:00|        -6.0|Senior citizen d|Bob"));
}

// A failing statement of a pass: the library's one message, nothing previewed.
TEST_F(CheckReports, AFailingTotalQueryEndsTheRun)
{
    AddSalesDetail();
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    Exec(QStringLiteral("DROP VIEW qrptPaymentHistory"));
    Exec(QStringLiteral("CREATE VIEW qrptPaymentHistory AS SELECT 2026 AS CheckYear, 7 AS CheckMonth, NULL AS "
                        "PaymentMethod, 1 AS Amount, 0 AS Tips WHERE qv_no_such_function() = 1 OR 1"));
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_FALSE(RunOneReport(ctx, 9, QStringLiteral("Payments"), ReportFilter(), QString(), false));
    EXPECT_EQ(previews, 0);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("clsPaymentHistory.PrintReport")));
}

// Two checks of 8 July totalled by the check rules, whose lines count otherwise than their
// exact products: each has half a portion of dumplings at 4.50 (2.25, counted 2.2), a fish at
// 43.30 and a check discount of 10 % (-4.55, counted -4.6); 2001 has a formula extra of 3, 2002 a
// service charge of 10 % (4.55, counted 4.6) and a half portion voided. The bills: 45.5 of items
// and -4.6 of discount each, 43.9 and 45.5 due, paid in cash and by Visa.
void AddChecksCountedAtTheTenth()
{
    auto exec = [](const QString& sql) { qv::g().gConn->Execute(sql); };
    exec(QStringLiteral("INSERT INTO P_FoodItem (id, FoodCode) VALUES (12, 301), (13, 302)"));
    for (long id : {11, 12}) {
        exec(QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckDate, CheckStatus, NumberOfGuest, ServerId, "
                            "CashierID, service_item_id, CloseCheckTime) VALUES (%1, '%2', '2026-07-08 00:00:00', 'C', 2, 1, "
                            "1, 1, '2026-07-08 13:00:00')")
                 .arg(id)
                 .arg(id + 1990));
        exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, EmployeeId) "
                            "VALUES (%1, %2, 12, 'Dumplings', 'F', 0.5, 4.5, 1), (%1 + 1, %2, 13, 'Fish', 'F', 1, 43.3, 1), "
                            "(%1 + 2, %2, NULL, 'Ten off', 'Z', 0, -4.55, 1)")
                 .arg(id * 10 + 1)
                 .arg(id));
    }
    exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price) VALUES "
                        "(114, 11, 'Tea', 'X', 0, 3), (124, 12, 'Service', 'S', 0, 4.55)"));
    exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, OrderItemStatus, "
                        "VoidBy, VoidReasonId, VoidDate) VALUES (125, 12, 12, 'Dumplings', 'F', 0.5, 4.5, 'V', 1, 1, "
                        "'2026-07-08 12:30:00')"));
    for (long id : {11, 12}) ASSERT_TRUE(qv::rules::WriteCheckTotals(id));
    exec(QStringLiteral("INSERT INTO P_Payment (CheckID, PayMethodId, Amount, Tips) VALUES (11, NULL, 43.9, 0), "
                        "(12, 1, 45.5, 0)"));
}

// Every report counts a line at the amount the bill counted for it, and a check's extras apart
// from its surcharge: its printed figures are the stored checks' to the tenth.
TEST_F(CheckReports, EachLineCountsWhatTheBillCounted)
{
    AddRestaurant();
    AddChecksCountedAtTheTenth();
    const auto stored = qv::g().gConn->Query(
        QStringLiteral("SELECT SUM(ItemSubTotal), SUM(DiscountTotal), SUM(SurchargeTotal), SUM(ExtraTotal) FROM P_Check"));
    ASSERT_EQ(stored[0].toCurrency().toString() + u' ' + stored[1].toCurrency().toString() + u' ' +
                  stored[2].toCurrency().toString() + u' ' + stored[3].toCurrency().toString(),
              QStringLiteral("91 -9.2 4.6 7.6"));
    const Golden cases[] = {
        {1,
         {"2001|2026-07-08 00:00:00|        -4.6|Ten off|Alice", "2002|2026-07-08 00:00:00|        -4.6|Ten off|Alice",
          "*** Date Subtotal ***|        -9.2", "      *** Total ***|        -9.2", "*** End of report ***"}},
        {2, {"2026|7|Lunch|     3|        91.0", "  ***Total***|     3|        91.0", "**Avg/Month**|     3|        91.0"}},
        {4,
         {"(No table)|        91.0|        -9.2|         4.6|         3.0|        89.4", "Visa|      45.5",
          "** Total **|      89.4", "Ten off|Check|      -9.2", "** Total **|      -9.2"}},
        {5,
         {"301|Dumplings", "2001|2026-07-08 00:00:00|  0.5|         2.2|Alice", "2002|2026-07-08 00:00:00|  0.5|         2.2|Alice",
          "*** Item Total ***|    1|         4.4", "302|Fish", "*** Item Total ***|    2|        86.6",
          "      *** Total ***|           3|        91.0"}},
        {6, {"2026/07/01|Wed|        -9.2|     2|         0.0|     0|         2.2"}},
        {8, {"301|      1|         4.4|         4.8", "302|      2|        86.6|        95.2",
             "      *** Total ***|      3|        91.0|       100.0"}},
        {15, {"*** Total ***|   1|Item(s)|         2.2"}},
        {18,
         {"2001|2026-07-08|        45.5|        -4.6|         0.0|         3.0|        43.9|        43.9|Cash",
          "2002|2026-07-08|        45.5|        -4.6|         4.6|         0.0|        45.5|        45.5|Visa",
          "*** Total ***|        91.0|        -9.2|         4.6|         3.0|        89.4|        89.4"}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        QStringList lines = Listing(Preview(c.number));
        EXPECT_TRUE(ok);
        for (QString& l : lines) l = l.trimmed();
        for (const QString& want : c.body) EXPECT_TRUE(lines.contains(want.trimmed())) << want.toStdString() << "\n" << lines.join(u'\n').toStdString();
    }
}

// Beef and tea in categories of their own, check 1003 without a meal period.
void AddCategories()
{
    for (const char* sql : {
             "INSERT INTO P_FoodCategory (Id, CategoryName) VALUES (1, 'Mains'), (2, 'Drinks')",
             "UPDATE P_FoodItem SET CategoryId = 1, descriptionLang1 = 'Beef' WHERE id = 8",
             "UPDATE P_FoodItem SET CategoryId = 2, descriptionLang1 = 'Tea' WHERE id = 9",
             "UPDATE P_Check SET service_item_id = NULL WHERE id = 3",
         })
        qv::g().gConn->Execute(QString::fromUtf8(sql));
}

// An item's sales in the order of the list, which the report keeps itself: the names of an item
// alike but for case together, then the check number compared as text ("1000" before "999"),
// the day and the line; the heading names the item as its first sale does.
TEST_F(CheckReports, DetailItemOrdersTheSalesAsTheListDoes)
{
    AddSalesDetail();
    AddCheck(6, "999", "2026-07-06", "C", 10, 0, 0, 0, 1, 1, 1, "2026-07-06 13:00:00");
    AddCheck(7, "1000", "2026-07-07", "C", 20, 0, 0, 0, 1, 1, 1, "2026-07-07 13:00:00");
    Exec(
        QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, EmployeeId) VALUES "
                       "(61, 6, 8, 'Beef', 'F', 1, 10, 1), (72, 7, 8, 'BEEF', 'F', 1, 15, 2), (71, 7, 8, 'beef', 'F', 1, 5, 1)"));
    const QStringList lines = Listing(Preview(5));
    EXPECT_TRUE(ok);
    const QStringList expected{"102|beef",
                               "1000|2026-07-07 00:00:00|    1|         5.0|Alice",
                               "1000|2026-07-07 00:00:00|    1|        15.0|Bob",
                               "1001|2026-07-06 00:00:00|    1|       100.0|Alice",
                               "1003|2026-07-07 00:00:00|  0.5|        30.0|Alice",
                               "999|2026-07-06 00:00:00|    1|        10.0|Alice",
                               "*** Item Total ***|  4.5|       160.0"};
    EXPECT_EQ(lines.mid(0, expected.size()), expected) << lines.join(u'\n').toStdString();
}

// Items by category with their share of the range's sales, a subtotal and a meal-period split
// per category (a check without a meal period under "Other"), read from the kept day rows.
TEST_F(CheckReports, ItemSalesAnalysisSplitsEachCategoryByMealPeriod)
{
    AddSalesDetail();
    AddCategories();
    const QStringList lines = Listing(Preview(8));
    EXPECT_TRUE(ok);
    const QStringList expected{"Mains",
                               "102|Beef|    1.5|       130.0|        72.2",
                               "*** Subtotal ***|    1.5|       130.0|        72.2",
                               "Lunch|      1|       100.0",
                               "Other|    0.5|        30.0",
                               "Drinks",
                               "201|Tea|      2|        50.0|        27.8",
                               "*** Subtotal ***|      2|        50.0|        27.8",
                               "Dinner|      2|        50.0",
                               "      *** Total ***|    3.5|       180.0|       100.0",
                               "*** End of report ***"};
    EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();
    // The share is of the chosen days' sales alone.
    const QStringList day = Listing(Preview(8, Days(8, QDate(2026, 7, 7), QDate(2026, 7, 7))));
    EXPECT_EQ(day.value(1), QStringLiteral("102|Beef|    0.5|        30.0|       100.0")) << day.join(u'\n').toStdString();
    EXPECT_EQ(day.value(day.size() - 2), QStringLiteral("      *** Total ***|    0.5|        30.0|       100.0"));
}

// Sales that add up to 0 over the range leave every share blank.
TEST_F(CheckReports, ItemSalesAnalysisWithoutSalesLeavesTheSharesBlank)
{
    AddSalesDetail();
    Exec(QStringLiteral("UPDATE P_CheckDtls SET Price = -Price WHERE id = 31"));
    Exec(QStringLiteral("UPDATE P_CheckDtls SET Price = 0 WHERE id = 21"));
    Exec(QStringLiteral("UPDATE P_CheckDtls SET Price = 30 WHERE id = 11"));
    const QStringList lines = Listing(Preview(8));
    EXPECT_TRUE(ok);
    // An item without a category or name heads a nameless category.
    const QStringList expected{"102|    1.5|         0.0",
                               "201|      2|         0.0",
                               "*** Subtotal ***|    3.5|         0.0",
                               "Dinner|      2|         0.0",
                               "Lunch|    1.5|         0.0",
                               "      *** Total ***|    3.5|         0.0",
                               "*** End of report ***"};
    EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();
}

// A category's months, per year and meal period, with its total and its average per month: the
// same month of two years counts as two months.
TEST_F(CheckReports, ItemHistoryCountsMonthsByYearAndMonth)
{
    AddSalesDetail();
    AddCategories();
    AddCheck(6, "0906", "2025-07-20", "C", 30, 0, 0, 0, 1, 1, 1, "2025-07-20 13:00:00");
    Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price) VALUES "
                        "(61, 6, 8, 'Beef', 'F', 3, 10)"));
    const QStringList lines = Listing(Preview(2));
    EXPECT_TRUE(ok);
    // July of 2025 and of 2026 are two months; a check without a meal period has its own line.
    const QStringList expected{"Mains",
                               "2025|7|Lunch|     3|        30.0",
                               "2026|7|   0.5|        30.0",
                               "2026|7|Lunch|     1|       100.0",
                               "  ***Total***|   4.5|       160.0",
                               "**Avg/Month**|  2.25|        80.0",
                               "Drinks",
                               "2026|7|Dinner|     2|        50.0",
                               "  ***Total***|     2|        50.0",
                               "**Avg/Month**|     2|        50.0",
                               "*** End of report ***"};
    EXPECT_EQ(lines, expected) << lines.join(u'\n').toStdString();
    // A month range narrows the day rows before they are grouped.
    CriteriaInput in;
    in.fromMonth = in.toMonth = QStringLiteral("202607");
    const CriteriaResult month = BuildCriteria(2, CriteriaKindOf(2), in);
    ASSERT_TRUE(month.ok);
    const QStringList july = Listing(Preview(2, month.filter));
    EXPECT_EQ(july.value(3), QStringLiteral("  ***Total***|   1.5|       130.0")) << july.join(u'\n').toStdString();
    EXPECT_EQ(july.value(4), QStringLiteral("**Avg/Month**|   1.5|       130.0"));
}

// A category's average quantity per month is written in full, as its total is: one month's
// average is that month's total, however large.
TEST_F(CheckReports, ItemHistoryWritesLargeAveragesInFull)
{
    AddSalesDetail();
    AddCategories();
    const struct {
        const char* quantity;
        const char* total;
    } cases[] = {{"12345.67", "12345.67"}, {"1234567", "1234567"}, {"100000.5", "100000.5"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        Exec(QStringLiteral("UPDATE P_CheckDtls SET Quantity = %1, Price = 1 WHERE id = 21").arg(QLatin1String(c.quantity)));
        const QStringList lines = Listing(Preview(2));
        EXPECT_TRUE(ok);
        const qsizetype drinks = lines.indexOf(QStringLiteral("Drinks"));
        ASSERT_GE(drinks, 0) << lines.join(u'\n').toStdString();
        const QString total = lines.value(drinks + 2), average = lines.value(drinks + 3);
        EXPECT_TRUE(total.startsWith(QStringLiteral("  ***Total***|") + QLatin1String(c.total) + u'|')) << total.toStdString();
        EXPECT_TRUE(average.startsWith(QStringLiteral("**Avg/Month**|") + QLatin1String(c.total) + u'|'))
            << average.toStdString();
    }
}

} // namespace
