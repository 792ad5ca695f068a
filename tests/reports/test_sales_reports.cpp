// The sales reports on a small restaurant (SalesFixture.h) whose figures are added up by hand:
// each report's lines, its empty result, the preview printed again in whole, a failed
// statement, Null values, the busy day past 16-bit counts, the lists' rules and their plans.
#include "SalesFixture.h"
#include "core/VbFunctions.h"
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

#include <QDateTime>
#include <algorithm>
#include <cstring>

namespace {

using namespace salestest;
using qv::reports::JoinFilter;
using Sales = SalesTest;

struct Golden {
    int number;
    QStringList body;
};

// Every report over the whole fixture: groups, breaks, subtotals, totals, averages and "Cash".
TEST_F(Sales, EachReportPrintsItsFigures)
{
    AddSales();
    const Golden cases[] = {
        {11,
         {"(No table)", "Lunch|        30.0|     1|        30.0|     1|        30.0",
          "  *** Sub Total***|        30.0|     1|        30.0|     1|        30.0", "Main Hall",
          "Lunch|       100.0|     1|       100.0|     2|        50.0",
          "  *** Sub Total***|       100.0|     1|       100.0|     2|        50.0", "Garden",
          "Dinner|        45.0|     1|        45.0|     3|        15.0",
          "  *** Sub Total***|        45.0|     1|        45.0|     3|        15.0",
          "  *** Total***|       175.0|     3|        58.3|     6|        29.2", "*** End of report ***"}},
        {12,
         {"2026/07/06|Monday|       145.0|     2|        72.5|        29.0",
          "2026/07/07|Tuesday|        30.0|     1|        30.0|        30.0", "  *** Total***|       175.0|     3|     6",
          "  *** Avg/Day ***|        87.5|    1.5|        29.2|   3.0|        14.6", "*** End of report ***"}},
        {13,
         {"2026/07/06|Monday|         5.0|     2|         2.5|         1.0",
          "2026/07/07|Tuesday|         0.0|     1|         0.0|         0.0", "  *** Total***|         5.0|     3|     6",
          "  *** Avg/Day ***|         2.5|   1.50|         0.8|  3.00|         0.4", "*** End of report ***"}},
        {14,
         {"1005|2026/07/07 12:20pm|2026/07/07 01:05pm|        40.0|Bob|Wrong order", "*** Total ***|   1|check(s)|        40.0",
          "*** End of report ***"}},
        {15,
         {"1001|2026/07/06 12:10pm|101|Spring roll|   2|      9.0|Alice|Wrong order", "*** Total ***|   1|Item(s)|         9.0",
          "*** End of report ***"}},
        {16,
         {"1005|2026/07/07 01:05pm|Cash|        40.0|Bob|Wrong order|Alice", "*** Total ***|   1|payment(s)|        40.0",
          "*** End of report ***"}},
        {17,
         {"Cash", "1001|        60.0|         5.0|        65.0|12:30:00 pm",
          "1002|        45.0|         2.0|        47.0|07:45:10 pm", "Sub Total  : |       105.0|         7.0|       112.0",
          "# of Checks: 2", "Visa", "1001|        40.0|         0.0|        40.0|12:30:00 pm",
          "1003|        30.0|         0.0|        30.0|01:00:00 pm", "Sub Total  : |        70.0|         0.0|        70.0",
          "# of Checks: 2", "    Total : |       175.0|         7.0|       182.0", "# of Checks: 4", "*** End of report ***"}},
        {29,
         {"E01|Alice|Server|Cash|        60.0|         5.0|    1|       100.0|       100.0",
          "Visa|        70.0|         0.0|    2|       100.0|        30.0", " -----------| -----------|-------",
          "       130.0|         5.0|    3", "E02|Bob|Cash|        45.0|         2.0|    1|        45.0|        45.0",
          " -----------| -----------|-------", "        45.0|         2.0|    1", "*** End of report ***"}},
        {32,
         {"Bar", "Tips|           10.0|2026/07/07 10:00 pm|       E02|Bob|Late shift", "Front",
          "Supplies|           25.5|2026/07/06 10:00 am|       E01|Alice|Napkins", "*** End of report ***"}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        const QStringList lines = Preview(c.number);
        EXPECT_TRUE(ok);
        EXPECT_EQ(Body(lines), c.body);
        EXPECT_TRUE(lines.contains(QStringLiteral("Report %1").arg(c.number)));
    }
    EXPECT_TRUE(user.shown.empty());
}

// An empty period: zero totals, "**** No Record found ****", or the header and the end line.
TEST_F(Sales, AnEmptyResultPrintsAsItsReportSays)
{
    AddSales();
    const ReportFilter none = Days(12, QDate(2025, 1, 1), QDate(2025, 1, 2));
    const Golden cases[] = {
        {11, {"  *** Total***|         0.0|     0|     0", "*** End of report ***"}},
        {12, {"**** No Record found ****", "*** End of report ***"}},
        {13, {"**** No Record found ****", "*** End of report ***"}},
        {14, {"*** Total ***|   0|check(s)|         0.0", "*** End of report ***"}},
        {15, {"*** Total ***|   0|Item(s)|         0.0", "*** End of report ***"}},
        {16, {"*** Total ***|   0|payment(s)|         0.0", "*** End of report ***"}},
        {17, {"    Total : |         0.0|         0.0|         0.0", "# of Checks: 0", "*** End of report ***"}},
        {29, {"*** End of report ***"}},
    };
    for (const Golden& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(Body(Preview(c.number, none)), c.body);
        EXPECT_TRUE(ok);
    }
    // The pay-outs filter on their own date.
    EXPECT_EQ(Body(Preview(32, Days(32, QDate(2025, 1, 1), QDate(2025, 1, 2)))), QStringList{"*** End of report ***"});
}

// Two registers of one name keep their pay-outs apart: each is listed once, under its own heading.
TEST_F(Sales, TwoRegistersOfOneNameListTheirPayOutsApart)
{
    AddSales();
    Exec(QStringLiteral("UPDATE P_CashRegister SET CashRegisterName = 'Front'"));
    Exec(QStringLiteral("INSERT INTO P_PayOut (CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, PayDescription, "
                        "PayOutDate) VALUES (1, 2, 5, 1, 'Night shift', '2026-07-07 23:00:00')"));
    EXPECT_EQ(Body(Preview(32)),
              (QStringList{"Front", "Supplies|           25.5|2026/07/06 10:00 am|       E01|Alice|Napkins",
                           "Tips|            5.0|2026/07/07 11:00 pm|       E01|Alice|Night shift", "Front",
                           "Tips|           10.0|2026/07/07 10:00 pm|       E02|Bob|Late shift", "*** End of report ***"}));
}

// Pay-outs come in the database's order of register name, register and pay-out name (Null
// first, names alike whatever their case), then time: a pay-out of no register session leads,
// and two pay-out names that differ only in case are one run in time order, each line showing
// its own name.
TEST_F(Sales, PayOutsAreOrderedAsTheDatabaseOrdersTheirNames)
{
    AddSales();
    Exec(QStringLiteral("INSERT INTO P_PayoutType (id, PayoutName) VALUES (3, 'TIPS')"));
    Exec(QStringLiteral("INSERT INTO P_PayOut (CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, PayDescription, "
                        "PayOutDate) VALUES (2, 3, 4, 1, 'Early', '2026-07-06 09:00:00'), "
                        "(2, 3, 6, 1, 'Late', '2026-07-08 09:00:00'), (99, 1, 1, 1, 'Lost', '2026-07-07 12:00:00')"));
    EXPECT_EQ(Body(Preview(32)),
              (QStringList{"Supplies|            1.0|2026/07/07 12:00 pm|       E01|Alice|Lost", "Bar",
                           "TIPS|            4.0|2026/07/06 09:00 am|       E01|Alice|Early",
                           "Tips|           10.0|2026/07/07 10:00 pm|       E02|Bob|Late shift",
                           "TIPS|            6.0|2026/07/08 09:00 am|       E01|Alice|Late", "Front",
                           "Supplies|           25.5|2026/07/06 10:00 am|       E01|Alice|Napkins", "*** End of report ***"}));
}

// Payments come by pay type (its number, not its text), then in the order of their time (Null
// first and printed blank, a time in another form as its text orders) and check, as the order by would list them,
// whatever the order the days' index reads them in; over several pages the printer's pass prints
// the preview's lines, and a serial that cannot be laid out ahead (a tab) prints as its values.
TEST_F(Sales, PaymentsByPayTypeComeAsTheDatabaseOrdersThem)
{
    AddSales();
    Exec(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod) VALUES (2, 'Amex'), (10, 'Diners'), (3, 'JCB')"));
    // Checks whose time of payment runs against their day and number.
    const char* closed[] = {"2026-07-06 21:00:00", "2026-07-06 21:00:00", "2026-07-06 08:00:00", nullptr,
                            "2026-07-06T09:00",    "2026-07-07 23:59:59", "2026-07-06 12:30:00"};
    const char* days[] = {"2026-07-06", "2026-07-05", "2026-07-07", "2026-07-06", "2026-07-06", "2026-07-05", "2026-07-07"};
    long id = 6;
    for (int round = 0; round < 20; ++round) {
        for (size_t i = 0; i < std::size(closed); ++i, ++id) {
            const QByteArray serial = (round == 3 && i == 1 ? QByteArray("10\t") : QByteArray()) + QByteArray::number(1000 + id);
            AddCheck(id, serial.constData(), days[(i + round) % std::size(days)], "C", 10, 0, 0, 0, 1, 1, 1, closed[i]);
            const long methods[] = {10, 2, 1, 0};
            AddPayment(id, round % 5 == 4 ? qv::Value::null() : qv::Value(static_cast<long long>(methods[(i + round) % 4])),
                       10 + round, 1);
            if (i % 3 == 0) AddPayment(id, 10, 1, 0);
            // A pay type whose payments all have their time in the stored form, many at one time.
            if (i < 2) AddPayment(id, 3, 2, 0);
        }
    }
    QStringList expected;
    qv::QueryForward(*qv::g().gConn,
                     QStringLiteral("SELECT Id, PaymentMethod, CheckSerial FROM qrptCheckListingByPayType "
                                    "ORDER BY Id, PayDate, CheckId"),
                     {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
                         const QString heading = r[1].isNull() ? QStringLiteral("Cash") : r[1].toString();
                         if (expected.isEmpty() || !expected.contains(heading)) expected << heading;
                         // A serial with a tab prints its part before the tab as a value of its own.
                         expected << r[2].toString().section(u'\t', 0, 0);
                         return true;
                     });
    ASSERT_GT(expected.size(), 200);
    const QStringList body = Body(PreviewThenPrintAll(17));
    const QStringList headings{QStringLiteral("Cash"), QStringLiteral("Visa"), QStringLiteral("Amex"), QStringLiteral("JCB"),
                               QStringLiteral("Diners")};
    QStringList listed;
    for (const QString& line : body) {
        if (headings.contains(line)) listed << line;
        else if (line.count(u'|') >= 3 && !line.contains(QStringLiteral("Total"))) listed << line.section(u'|', 0, 0);
    }
    EXPECT_EQ(listed, expected);
}

// Print All runs the report again on the printer: the same lines, totals counted from zero.
TEST_F(Sales, PrintAllRepeatsThePreview)
{
    AddSales();
    for (int n : {11, 12, 13, 14, 15, 16, 17, 29, 32}) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(Body(PreviewThenPrintAll(n)).isEmpty());
    }
}

// A filter of the picker: its values bound, one day or a range of days.
TEST_F(Sales, ThePickersDatesChooseTheRows)
{
    AddSales();
    EXPECT_EQ(Body(Preview(12, Days(12, QDate(2026, 7, 7), QDate(2026, 7, 7)))),
              (QStringList{"2026/07/07|Tuesday|        30.0|     1|        30.0|        30.0",
                           "  *** Total***|        30.0|     1|     1",
                           "  *** Avg/Day ***|        30.0|    1.0|        30.0|   1.0|        30.0", "*** End of report ***"}));
    CriteriaInput in;
    in.date = QDate(2026, 7, 6);
    const CriteriaResult day = BuildCriteria(29, CriteriaKind::SingleDate, in);
    ASSERT_TRUE(day.ok);
    EXPECT_EQ(
        Body(Preview(29, day.filter)),
        (QStringList{"E01|Alice|Server|Cash|        60.0|         5.0|    1|       100.0|       100.0",
                     "Visa|        40.0|         0.0|    1|       100.0|       100.0", " -----------| -----------|-------",
                     "       100.0|         5.0|    2", "E02|Bob|Cash|        45.0|         2.0|    1|        45.0|        45.0",
                     " -----------| -----------|-------", "        45.0|         2.0|    1", "*** End of report ***"}));
}

// A voided check shows when it was opened, and belongs to its business day: one opened after
// midnight is in the range of the day it was opened for.
TEST_F(Sales, AVoidedCheckShowsWhenItWasOpened)
{
    AddSales();
    AddCheck(6, "1006", "2026-07-07", "V", 12, 0, 0, 0, 1, 2, 2, nullptr);
    Exec(QStringLiteral("UPDATE P_Check SET VoidBy = 1, VoidReasonId = 1, VoidDate = '2026-07-08 00:45:00', "
                        "CheckCreationTime = '2026-07-08 00:30:00' WHERE id = 6"));
    EXPECT_EQ(Body(Preview(14, Days(14, QDate(2026, 7, 7), QDate(2026, 7, 7)))),
              (QStringList{"1005|2026/07/07 12:20pm|2026/07/07 01:05pm|        40.0|Bob|Wrong order",
                           "1006|2026/07/08 12:30am|2026/07/08 12:45am|        12.0|Alice|Wrong order",
                           "*** Total ***|   2|check(s)|        52.0", "*** End of report ***"}));
    EXPECT_EQ(Body(Preview(14, Days(14, QDate(2026, 7, 8), QDate(2026, 7, 8)))),
              (QStringList{"*** Total ***|   0|check(s)|         0.0", "*** End of report ***"}));
}

// A failed statement: one message naming the class, no preview, nothing printed.
TEST_F(Sales, AFailedStatementEndsTheRunWithOneMessage)
{
    AddSales();
    Exec(QStringLiteral("DROP VIEW qrptSurchargeHistory"));
    int previews = 0;
    hooks().ShowPreview.Install([&](clsMultiPgPreview&) { ++previews; });
    RptContext ctx(Settings(), devices);
    ASSERT_TRUE(ctx.Open());
    EXPECT_FALSE(RunOneReport(ctx, 13, QStringLiteral("Surcharges"), ReportFilter(), QString(), false));
    EXPECT_FALSE(RunOneReport(ctx, 13, QStringLiteral("Surcharges"), ReportFilter(), QString(), true));
    EXPECT_EQ(previews, 0);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 0);
    ASSERT_EQ(user.shown.size(), 2u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("clsSurcharge.PrintReport")))
        << user.shown[0].message.toStdString();
}

// The printer refusing the printer pass: the library's one message, the run ends released.
TEST_F(Sales, APrinterFailingInThePrinterPassEndsTheRun)
{
    AddSales();
    devices->refuseBegin.insert(QStringLiteral("RPT"));
    const QStringList preview = Preview(17, ReportFilter(), true);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(Body(preview).isEmpty());
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(devices->journal->Count(PrintRecord::Kind::End, QStringLiteral("RPT")), 0);
}

// A Null count adds 0 and prints blank; the averages stay guarded.
TEST_F(Sales, NullGuestsPrintBlankAndAddNothing)
{
    AddSales();
    Exec(QStringLiteral("UPDATE P_Check SET NumberOfGuest = NULL WHERE id = 3"));
    const QStringList history = Body(Preview(12));
    EXPECT_EQ(history.value(1), QStringLiteral("2026/07/07|Tuesday|        30.0|     1|        30.0|         0.0"));
    EXPECT_EQ(history.value(2), QStringLiteral("  *** Total***|       175.0|     3|     5"));
    const QStringList periods = Body(Preview(11));
    EXPECT_EQ(periods.value(1), QStringLiteral("Lunch|        30.0|     1|        30.0"));
    EXPECT_EQ(periods.value(2), QStringLiteral("  *** Sub Total***|        30.0|     1|        30.0|     0"));
}

// A busy day counts past 32,767 checks.
TEST_F(Sales, CountersHoldABusyDay)
{
    AddSales();
    Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                        "INSERT INTO P_Check (id, CheckSerial, CheckDate, CheckStatus, ItemSubTotal, NumberOfGuest) "
                        "SELECT 100 + i, i, '2026-07-08 00:00:00', 'C', 1, 1 FROM n"));
    const QStringList body = Body(Preview(12, Days(12, QDate(2026, 7, 8), QDate(2026, 7, 8))));
    EXPECT_EQ(body.value(0), QStringLiteral("2026/07/08|Wednesday|    40,000.0| 40000|         1.0|         1.0"));
    EXPECT_EQ(body.value(1), QStringLiteral("  *** Total***|    40,000.0| 40000| 40000"));
}

// Weekday names come from the date, in the label language.
TEST_F(Sales, WeekdayNamesInTheLabelLanguage)
{
    AddSales();
    RptSettings st = Settings();
    st.LabelLanguage = langTradChinese;
    QStringList lines;
    hooks().ShowPreview.Install([&](clsMultiPgPreview& e) { lines = ReplayLines(*e.Pages()); });
    RptContext ctx(st, devices);
    ASSERT_TRUE(ctx.Open());
    ASSERT_TRUE(RunOneReport(ctx, 12, QStringLiteral("Sales"), ReportFilter(), QString(), false));
    EXPECT_TRUE(Body(lines).value(0).startsWith(QStringLiteral("2026/07/06|星期一|")));
}

// A Sunday is Sunday where the week starts on Monday.
TEST_F(Sales, ASundayIsSundayInAMondayFirstLocale)
{
    AddSales();
    AddCheck(9, "1009", "2026-07-05", "C", 12, 0, 0, 0, 1, 1, 1, "2026-07-05 20:00:00");
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QStringList body = Body(Preview(12));
    QLocale::setDefault(before);
    EXPECT_EQ(body.value(0), QStringLiteral("2026/07/05|Sunday|        12.0|     1|        12.0|        12.0"));
    EXPECT_EQ(body.value(1).section(u'|', 0, 1), QStringLiteral("2026/07/06|Monday"));
}

// Texts wider than their column are cut on the right; amounts follow the page engine.
TEST_F(Sales, WideTextsAreCut)
{
    AddSales();
    Exec(QStringLiteral("UPDATE P_VoidReason SET VoidReason = 'The guest changed the whole order twice'"));
    Exec(QStringLiteral("UPDATE P_Employee SET EmployeeName = 'Bartholomew Chan-Wong' WHERE EmployeeId = 2"));
    EXPECT_EQ(
        Body(Preview(14)).value(0),
        QStringLiteral("1005|2026/07/07 12:20pm|2026/07/07 01:05pm|        40.0|Bartholomew Cha|The guest changed the whole or"));
}

// A voided quantity prints as it comes, cut to its four characters: a third of a dish split over
// three checks stays in its column instead of running over the item's name.
TEST_F(Sales, AVoidedQuantityIsCutToItsColumn)
{
    AddSales();
    const struct {
        const char* quantity;
        const char* printed;
    } cases[] = {{"2", "   2"}, {"0.5", " 0.5"}, {"1.0/3", "0.33"}, {"12.25", "12.2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quantity);
        Exec(QStringLiteral("UPDATE P_CheckDtls SET Quantity = %1 WHERE OrderItemStatus = 'V'").arg(QLatin1String(c.quantity)));
        EXPECT_EQ(Body(Preview(15)).value(0).section(u'|', 2, 4), QStringLiteral("101|Spring roll|") + QLatin1String(c.printed));
    }
}

// A pay-out's employee code, name and description are cut on the right to their columns: a long
// code stays out of the date column before it.
TEST_F(Sales, APayOutsWideTextsAreCutToTheirColumns)
{
    AddSales();
    Exec(QStringLiteral("UPDATE P_Employee SET EmpId = 'EMP-2026-00017', EmployeeName = 'Bartholomew Chan-Wong' "
                        "WHERE EmployeeId = 2"));
    Exec(QStringLiteral("UPDATE P_PayOut SET PayDescription = 'Late shift taxi home after the wedding party' "
                        "WHERE CashRegHistId = 2"));
    EXPECT_EQ(Body(Preview(32)).value(1), QStringLiteral("Tips|           10.0|2026/07/07 10:00 pm|EMP-2026-0|Bartholomew Chan-W|"
                                                         "Late shift taxi home after "));
}

// ---- the lists and their rules ----

// Closed checks are sales, at their amount due; open and void checks are not; a payment's
// time is its check's close; cash is a method Null or 0; a check without a table is venue 0.
TEST_F(Sales, ListsFollowTheSalesRules)
{
    AddSales();
    auto rows = [](const QString& sql) {
        QStringList out;
        qv::QueryForward(*qv::g().gConn, sql, {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
            QStringList cells;
            for (const qv::Value& v : r) cells << v.toString();
            out << cells.join(u',');
            return true;
        });
        return out;
    };
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT CheckDate, TotalPrice, NumberOfCheck, NumberOfGuest FROM qrptSalesHistory ORDER BY ChkDate2")),
              (QStringList{"2026-07-06 00:00:00,145,2,5", "2026-07-07 00:00:00,30,1,1"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CheckDate, TotalSurcharge FROM qrptSurchargeHistory ORDER BY CheckDate")),
              (QStringList{"2026-07-06 00:00:00,5", "2026-07-07 00:00:00,0"}));
    // Check 1 stands on T1 (Main Hall) first and G1 (Garden) after: its venue is the first table's.
    EXPECT_EQ(rows(QStringLiteral("SELECT Id, COALESCE(VenueName,'-'), MealPeriodDesc, TotalPrice FROM "
                                  "qrptPeriodicSalesBreakdown ORDER BY TotalPrice")),
              (QStringList{"0,-,Lunch,30", "2,Garden,Dinner,45", "1,Main Hall,Lunch,100"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT Id, COALESCE(PaymentMethod,'-'), CheckSerial, PaymentAmount, PayDate FROM "
                                  "qrptCheckListingByPayType ORDER BY CheckSerial, Id")),
              (QStringList{"0,-,1001,60,2026-07-06 12:30:00", "1,Visa,1001,40,2026-07-06 12:30:00",
                           "0,-,1002,45,2026-07-06 19:45:10", "1,Visa,1003,30,2026-07-07 13:00:00"}));
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT EmployeeId, CheckID, Amount, TotalPrice FROM qrptServerPerformance ORDER BY CheckID, Amount")),
              (QStringList{"1,1,40,100", "1,1,60,100", "2,2,45,45", "1,3,30,30"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT CheckSerial, TotalPrice FROM qrptVoidCheck")), QStringList{"1005,40"});
    EXPECT_EQ(rows(QStringLiteral(
                  "SELECT CheckSerial, COALESCE(PaymentMethod,'-'), VoidBy, VerifiedBy, VoidReason FROM qrptVoidPayment")),
              QStringList{"1005,-,Bob,Alice,Wrong order"});
    // One total for the surcharged check wherever it is read: the sales, the table dialog's list
    // and what its payments paid.
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalPrice FROM qryTableCheckStatus WHERE id = 2")), QStringList{"45"});
    EXPECT_EQ(rows(QStringLiteral("SELECT SUM(PaymentAmount) FROM qrptCheckListingByPayType WHERE CheckId = 2")),
              QStringList{"45"});
}

// A payment voided on its own (a settlement reverted) before its check was voided shows no
// reason: the check's reason belongs to the payments that the check's void voided.
TEST_F(Sales, AVoidedPaymentShowsOnlyTheReasonOfTheVoidThatVoidedIt)
{
    AddSales();
    AddPayment(5, 1, 15, 0, "V");
    Exec(QStringLiteral("UPDATE P_Payment SET VoidBy = 1, VoidDate = '2026-07-07 12:50:00' WHERE CheckID = 5 AND Amount = 15"));
    EXPECT_EQ(Body(Preview(16)), (QStringList{"1005|2026/07/07 01:05pm|Cash|        40.0|Bob|Wrong order|Alice",
                                              "1005|2026/07/07 12:50pm|Visa|        15.0|Alice",
                                              "*** Total ***|   2|payment(s)|        55.0", "*** End of report ***"}));
}

// A check keeps the meal period item it was opened in; the lists name that item's meal period,
// whose key is another number.
TEST_F(Sales, ListsNameTheMealPeriodOfTheChecksMealPeriodItem)
{
    AddSalesDetail();
    Exec(QStringLiteral("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (7, 1, 'Breakfast')"));
    Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES "
                        "(7, 2, 'Late dinner'), (9, 1, 'Weekend lunch')"));
    Exec(QStringLiteral("UPDATE P_Check SET service_item_id = 7 WHERE id = 1"));
    Exec(QStringLiteral("UPDATE P_Check SET service_item_id = 9 WHERE id = 3"));
    auto rows = [](const QString& sql) {
        QStringList out;
        qv::QueryForward(*qv::g().gConn, sql, {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
            QStringList cells;
            for (const qv::Value& v : r) cells << (v.isNothing() ? QStringLiteral("-") : v.toString());
            out << cells.join(u',');
            return true;
        });
        return out;
    };
    EXPECT_EQ(rows(QStringLiteral("SELECT TotalPrice, MealPeriodDesc FROM qrptPeriodicSalesBreakdown ORDER BY TotalPrice")),
              (QStringList{"30,Lunch", "45,Dinner", "100,Dinner"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT ItemId, SalesTotal, MealPeriodDesc FROM qrptItemSales ORDER BY SalesTotal")),
              (QStringList{"8,30,Lunch", "9,50,Dinner", "8,100,Dinner"}));
    EXPECT_EQ(rows(QStringLiteral("SELECT SumTotalPrice, MealPeriodDesc FROM qrptHistoryOnItemAnalysis ORDER BY SumTotalPrice")),
              (QStringList{"30,Lunch", "50,Dinner", "100,Dinner"}));
}

// The steps of the plan of a report's statement under a filter.
QStringList PlanOf(IReport& report, const ReportFilter& filter)
{
    report.SetCriteria(filter);
    const QString sql = static_cast<qv::reports::PagedReport&>(report).StatementText();
    QStringList plan;
    qv::QueryForward(*qv::g().gConn, QStringLiteral("EXPLAIN QUERY PLAN ") + sql, filter.values,
                     [&](const QStringList& names, const std::vector<qv::Value>& r) {
                         plan << r[static_cast<size_t>(names.indexOf(QStringLiteral("detail")))].toString();
                         return true;
                     });
    return plan;
}

// One day of each report (one month of the month reports) is found through the indexes: no
// check, line, payment or day-row table read whole.
TEST_F(Sales, OneDayReadsNoTableWhole)
{
    for (int n : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16, 17, 18, 20, 29, 32}) {
        SCOPED_TRACE(n);
        std::unique_ptr<IReport> report = CreateReportObject(n);
        ASSERT_NE(report, nullptr);
        CriteriaInput in;
        in.fromDate = in.toDate = in.date = QDate(2026, 7, 6);
        in.fromMonth = in.toMonth = QStringLiteral("202607");
        const CriteriaResult c = BuildCriteria(n, CriteriaKindOf(n), in);
        ASSERT_TRUE(c.ok);
        const QStringList plan = PlanOf(*report, c.filter);
        ASSERT_FALSE(plan.isEmpty());
        for (const QString& step : plan)
            EXPECT_FALSE(step.startsWith(QStringLiteral("SCAN ")) && !step.startsWith(QStringLiteral("SCAN qrpt")))
                << step.toStdString();
        // The range itself reaches an index: searching all closed checks for the day's rows is a
        // read of the year too.
        EXPECT_TRUE(std::any_of(plan.begin(), plan.end(), [](const QString& step) {
            return step.startsWith(QStringLiteral("SEARCH ")) && step.contains(QStringLiteral(">?"));
        })) << plan.join(u'\n').toStdString();
    }
}

// The reports that print the sums of a year of day rows or tickets sum and order them themselves,
// and the payments by pay type, the card slips and the daily checks are ordered as their lines are
// laid out: the database is never asked to sort the range, which costs more than reading it.
TEST_F(Sales, SummedListsAreNotSortedByTheDatabase)
{
    for (int n : {2, 3, 8, 17, 18, 31}) {
        SCOPED_TRACE(n);
        std::unique_ptr<IReport> report = CreateReportObject(n);
        ASSERT_NE(report, nullptr);
        CriteriaInput in;
        in.fromDate = QDate(2025, 7, 1);
        in.toDate = in.date = QDate(2026, 6, 30);
        in.fromMonth = QStringLiteral("202507");
        in.toMonth = QStringLiteral("202606");
        const CriteriaResult c = BuildCriteria(n, CriteriaKindOf(n), in);
        ASSERT_TRUE(c.ok);
        const QStringList plan = PlanOf(*report, c.filter);
        ASSERT_FALSE(plan.isEmpty());
        EXPECT_FALSE(std::any_of(plan.begin(), plan.end(), [](const QString& step) {
            return step.contains(QStringLiteral("TEMP B-TREE"));
        })) << plan.join(u'\n').toStdString();
    }
}

// ---- the run helpers ----

TEST(JoinFilter, JoinsTheBoundFilterToAStatement)
{
    ReportFilter f;
    f.Add(QStringLiteral("CheckDate >= ?"), {QStringLiteral("2026-07-06 00:00:00")});
    f.Add(QStringLiteral("Id = 5"));
    const struct {
        ReportFilter filter;
        QString tail;
        bool hasWhere;
        QString sql;
    } cases[] = {
        {ReportFilter(), QString(), false, "select * from v"},
        {ReportFilter(), QStringLiteral("order by x"), false, "select * from v order by x"},
        {f, QString(), false, "select * from v where CheckDate >= ? and Id = 5"},
        // A clause ending in a number still meets "order by" with a blank.
        {f, QStringLiteral("order by x"), false, "select * from v where CheckDate >= ? and Id = 5 order by x"},
        {f, QStringLiteral(" group by a"), true, "select * from v and CheckDate >= ? and Id = 5 group by a"},
    };
    for (const auto& c : cases) EXPECT_EQ(JoinFilter(QStringLiteral("select * from v "), c.filter, c.tail, c.hasWhere), c.sql);
}

// A list of stored date-times, each printed in one time pattern after the date format.
class StampList : public qv::reports::PagedReport {
public:
    static inline QString timePattern;

protected:
    QString ClassName() const override { return QStringLiteral("StampList"); }
    PageSetup Setup() const override { return PageSetup::Of(1, 10, 0.5, QStringLiteral("Stamp\r\n-----")); }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select column1 as Stamp from (values ('2026-07-06 09:05:07'), "
                                         "('2026-07-06 09:05:59'), ('2026-07-06 21:05:00'), ('2026-07-07 00:00:00'), "
                                         "('2026-07-06 09:05:07'), ('2025-12-31 23:59:00'), ('1901-03-04 10:00:00'), "
                                         "('2199-12-31 23:59:59'), ('2026-07-07 00:00:00'))"),
                          Criteria());
    }
    void PrintRow(const qv::reports::ReportRow& row) override { Item(DateTime(row["Stamp"], timePattern), 0.5, -1, false); }
};

// A date-time prints as the formatter writes the date format and the time pattern together,
// whether the day and the time can be formatted apart (and kept for the rows after) or not.
TEST_F(Sales, ADateTimePrintsAsTheFormatterWritesIt)
{
    // The list takes the pay-out report's number for the test; each test registers the reports
    // afresh.
    constexpr int kStampList = 32;
    qv::reportlib::ReportCreators()[kStampList] = [] { return std::make_unique<StampList>(); };
    const struct {
        const char* dateFormat;
        const char* timePattern;
    } cases[] = {
        {"yyyy/mm/dd", " hh:mm am/pm"},
        {"dd/mm/yyyy", " hh:mm am/pm"}, // the same times after another day: no day and time kept from before
        {"dd/mm/yyyy", " hh:mm:ss"},
        {"dddd d mmm yyyy", " h:nn AM/PM"},
        {"mm-dd-yy", ""},
        {"yyyy/mm/dd hh", ":mm"},         // the minute follows an hour of the date format
        {"yyyy/mm/dd", " mm"},            // a month, not a minute
        {"yyyy/mm/dd", " hh am/pm mm"},   // the designator parts the month from the hour
        {"yyyy\"-\"mm\"-\"dd", " hh:mm"}, // quoted texts
        {"yy/mm/dd a", "/p hh"},          // a designator across the two
        {"", " hh:mm"},                   // no date format: the general date
    };
    // Days before the first and centuries apart as well: the days kept for the rows after are
    // found again whatever their spread.
    const QStringList stamps{"2026-07-06 09:05:07", "2026-07-06 09:05:59", "2026-07-06 21:05:00",
                             "2026-07-07 00:00:00", "2026-07-06 09:05:07", "2025-12-31 23:59:00",
                             "1901-03-04 10:00:00", "2199-12-31 23:59:59", "2026-07-07 00:00:00"};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.dateFormat) + "|" + c.timePattern);
        StampList::timePattern = QString::fromUtf8(c.timePattern);
        const QString pattern = QString::fromUtf8(c.dateFormat) + StampList::timePattern;
        QStringList expected;
        for (const QString& stamp : stamps) {
            const QDateTime stored = QDateTime::fromString(stamp, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
            expected << qv::vb::Format(QDateTime(stored.date(), stored.time(), Qt::UTC), pattern);
        }
        expected << QStringLiteral("*** End of report ***");

        QStringList lines;
        hooks().ShowPreview.Install([&](clsMultiPgPreview& e) { lines = ReplayLines(*e.Pages()); });
        RptSettings st = Settings();
        st.DateFormat = QString::fromUtf8(c.dateFormat);
        RptContext ctx(st, devices);
        ASSERT_TRUE(ctx.Open());
        EXPECT_TRUE(RunOneReport(ctx, kStampList, QStringLiteral("Stamps"), ReportFilter(), QString(), false));
        EXPECT_EQ(Body(lines), expected);
    }
    qv::reports::RegisterReports();
}

TEST(GroupKey, TheFirstRowStartsAGroupWhateverItsKey)
{
    qv::reports::GroupKey key;
    EXPECT_TRUE(key.Starts(0)); // a first key of 0 still starts its group
    EXPECT_FALSE(key.Starts(0));
    EXPECT_FALSE(key.Starts(qv::Value::null())); // a Null key stays in the group
    EXPECT_TRUE(key.Starts(3));
    key.Reset();
    EXPECT_TRUE(key.Starts(3)); // each pass starts afresh
}

TEST(ReportRow, FindsAColumnByNameInAnyCase)
{
    qv::reports::ColumnIndex index;
    index.Reset({QStringLiteral("CheckId"), QStringLiteral("PaymentMethod"), QStringLiteral("Amount")});
    const std::vector<qv::Value> values{7, QStringLiteral("Visa"), 12.5};
    const qv::reports::ReportRow row(index, values);
    EXPECT_EQ(row["checkid"].toInt(), 7);
    EXPECT_EQ(row["PAYMENTMETHOD"].toString(), QStringLiteral("Visa"));
    EXPECT_EQ(row["Amount"].toDouble(), 12.5);
    EXPECT_TRUE(row["Tips"].isNull());
    // A name in a buffer that is written again finds the column it now names, not the one found
    // before at that address.
    char name[16] = "Amount";
    EXPECT_EQ(row[name].toDouble(), 12.5);
    std::strcpy(name, "checkId");
    EXPECT_EQ(row[name].toInt(), 7);
    std::strcpy(name, "Tips");
    EXPECT_TRUE(row[name].isNull());
}

// Names compare as the lists' text columns do: letters A-Z alike in either case, anything else
// byte by byte.
TEST(CompareNames, AsTheListsCompareText)
{
    using qv::reports::CompareNames;
    const struct {
        const char* a;
        const char* b;
        int sign;
    } cases[] = {
        {"Visa", "VISA", 0}, {"Amex", "visa", -1}, {"visa", "Amex", 1},         {"Visa", "Visa Gold", -1}, {"_x", "ax", -1},
        {"Zeta", "_x", 1},   {"", "a", -1},        {"\xc3\xa9", "\xc3\x89", 1}, {"信用卡", "信用卡", 0},   {"現金", "信用卡", 1},
    };
    for (const auto& c : cases) {
        const int r = CompareNames(QString::fromUtf8(c.a), QString::fromUtf8(c.b));
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
    }
}

// The texts a report sorts itself take the places the database gives them in its order: Null
// first, the spellings of a NOCASE column that differ in the case of A-Z alone together (each
// keeping its own text), anything else byte by byte.
TEST(TextKeys, PlaceTextsAsTheDatabaseOrdersThem)
{
    const char* texts[] = {nullptr, "",    "beef",     "Beef",     "BEEF",   "apple", "_x",    "Zeta",
                           "1001",  "999", "\xc3\xa9", "\xc3\x89", "信用卡", "現金",  "beef ", "Beef"};
    for (const bool noCase : {true, false}) {
        SCOPED_TRACE(noCase);
        auto db = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        db->ExecuteScript(noCase ? QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT COLLATE NOCASE);")
                                 : QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT);"));
        qv::reports::TextKeys keys(noCase);
        std::vector<int> spellings;
        for (size_t i = 0; i < std::size(texts); ++i) {
            const qv::Value v = texts[i] ? qv::Value(QString::fromUtf8(texts[i])) : qv::Value::null();
            db->Execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"), {static_cast<long long>(i), v});
            spellings.push_back(keys.Of(v));
            EXPECT_EQ(keys.Spelling(spellings.back()).toString(), v.toString());
        }
        // The database's place of each row: the number of distinct texts before it (Null has
        // none and is none), as its own comparison and collation count them.
        const std::vector<int> places = keys.Places();
        qv::QueryForward(*db,
                         QStringLiteral("SELECT id, (SELECT COUNT(DISTINCT u.v) FROM t u WHERE u.v < t.v) + (t.v IS NOT NULL) "
                                        "FROM t"),
                         {}, [&](const QStringList&, const std::vector<qv::Value>& r) {
                             const size_t id = static_cast<size_t>(r[0].toInt());
                             EXPECT_EQ(places[static_cast<size_t>(spellings[id])], r[1].toInt())
                                 << (texts[id] ? texts[id] : "(Null)");
                             return true;
                         });
    }
}

// Values compare as the database's order by orders them: Null, numbers by value (whole or not),
// texts byte by byte in UTF-8 (a character past U+FFFF after U+E000-U+FFFF), then blobs.
TEST(CompareStored, OrdersAsTheDatabaseOrders)
{
    const qv::Value values[] = {qv::Value::null(), qv::Value(), 2, 10, -3, 2.5, -0.5, 1e300, QStringLiteral("10"),
                                QStringLiteral("2"), QStringLiteral(""), QStringLiteral("abc"), QStringLiteral("Abc"),
                                QStringLiteral("ab"), QStringLiteral("ABD"), QStringLiteral("_a"), QStringLiteral("2026-07-06 21:00:00"),
                                QStringLiteral("2026-07-06T09:00"), QString::fromUtf8("\xef\xbf\xbd"), QString::fromUtf8("\xf0\x9f\x8d\x9c"),
                                QString::fromUtf8("現金"), QString::fromUtf8("\xc3\xa9"), QString::fromUtf8("\xc3\x89"),
                                QByteArray("\x01\x02", 2), QByteArray("\x01", 1), QByteArray()};
    // As a plain column orders them, and as a COLLATE NOCASE one (the letters A-Z alike).
    for (const bool noCase : {false, true}) {
        SCOPED_TRACE(noCase);
        auto db = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
        db->ExecuteScript(noCase ? QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v COLLATE NOCASE);")
                                 : QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY, v);"));
        for (size_t i = 0; i < std::size(values); ++i)
            db->Execute(QStringLiteral("INSERT INTO t (id, v) VALUES (?, ?)"),
                        {static_cast<long long>(i), values[i].isEmpty() ? qv::Value::null() : values[i]});
        std::vector<long long> database;
        qv::QueryForward(*db, QStringLiteral("SELECT id FROM t ORDER BY v, id"), {},
                         [&](const QStringList&, const std::vector<qv::Value>& r) {
                             database.push_back(r[0].toInt());
                             return true;
                         });
        std::vector<long long> ours(std::size(values));
        for (size_t i = 0; i < ours.size(); ++i) ours[i] = static_cast<long long>(i);
        std::stable_sort(ours.begin(), ours.end(), [&](long long a, long long b) {
            return qv::reports::CompareStored(values[a], values[b], noCase) < 0;
        });
        EXPECT_EQ(ours, database);
    }
    EXPECT_EQ(qv::reports::CompareStored(2, 2.0), 0);
    EXPECT_EQ(qv::reports::CompareStored(qv::Value(), qv::Value::null()), 0);
    EXPECT_EQ(qv::reports::CompareStored(QStringLiteral("Abc"), QStringLiteral("aBC"), true), 0);
}

// A number's stored form is written once and given again for that number alone.
TEST(StoredTexts, GiveEachNumberItsOwnText)
{
    qv::reports::StoredTexts texts;
    const qv::Value values[] = {1.5, 2.0, 0.1 + 0.2, -0.0, 0.0, 1.5, qv::Value(3), qv::Value("x"), qv::Value::null(), 2.0};
    for (const qv::Value& v : values) EXPECT_EQ(texts.Of(v), v.toString());
}

TEST(AddMoney, NullAddsNothing)
{
    qv::Currency sum;
    qv::reports::AddMoney(sum, 12.5);
    qv::reports::AddMoney(sum, qv::Value::null());
    qv::reports::AddMoney(sum, 0.1);
    EXPECT_EQ(sum, qv::Currency::fromRaw(126000));
    int64_t n = 32767;
    qv::reports::AddCount(n, 1);
    qv::reports::AddCount(n, qv::Value::null());
    EXPECT_EQ(n, 32768);
}

} // namespace
