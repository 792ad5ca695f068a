#pragma once
// The sales reports on the report library's recording fixture, every report class registered,
// and a small restaurant whose figures can be added up by hand:
//
//   check  day         status  due    surcharge guests server venue (table)   meal    payments
//   1001   Mon 07-06   closed  100.0   0        2      Alice  Main Hall (T1)  Lunch   cash 60 +5 tips, Visa 40
//   1002   Mon 07-06   closed   45.0   5        3      Bob    Garden (G1)     Dinner  cash(0) 45 +2 tips
//   1003   Tue 07-07   closed   30.0   0        1      Alice  no table        Lunch   Visa 30
//   1004   Tue 07-07   open     20.0                                                  -
//   1005   Tue 07-07   void     40.0                                                  cash 40, voided
//          (opened 12:20, voided 13:05)
//
//   check 1002: 50 items, -10 discount, +5 surcharge (inside ExtraTotal as the check rules store it).
//   check 1001: a spring roll (code 101) voided, 2 x 4.5.
//   meal: the meal period item the check was opened in (item 1, Noon, of Lunch; item 2, Evening, of Dinner).
//   pay-outs: register Front 25.5 Supplies (Alice), register Bar 10 Tips (Bob).
#include "../reportlib/ReportFixture.h"
#include "reportlib/MultiPgPreviewLogic.h"
#include "reports/RegisterReports.h"

namespace salestest {

using namespace reporttest;

// The lines of a report under its column titles (after the last line of dashes of the first
// page header), up to and including the end-of-report line.
inline QStringList Body(const QStringList& lines)
{
    qsizetype start = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].startsWith(QStringLiteral("-----")))
            start = i + 1;
        else if (start > 0)
            break;
    }
    QStringList body;
    for (qsizetype i = start; i < lines.size(); ++i) {
        body << lines[i];
        if (lines[i] == QStringLiteral("*** End of report ***")) break;
    }
    return body;
}

class SalesTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        qv::reports::RegisterReports();
    }
    static void Exec(const QString& sql) { qv::g().gConn->Execute(sql); }
    using ReportTest::Exec;

    static void AddRestaurant()
    {
        for (const char* sql : {
                 "INSERT INTO P_EmployeeTitle (id, Title) VALUES (1, 'Server')",
                 "INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName, TitleID) VALUES (1, 'E01', 'Alice', 1), "
                 "(2, 'E02', 'Bob', NULL)",
                 "INSERT INTO P_Venue (id, VenueName) VALUES (1, 'Main Hall'), (2, 'Garden')",
                 "INSERT INTO P_Tables (id, VenueId, TableName) VALUES (10, 1, 'T1'), (20, 2, 'G1')",
                 "INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1, 1, 'Lunch'), "
                 "(2, 1, 'Dinner')",
                 "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES (1, 1, 'Noon'), "
                 "(2, 2, 'Evening')",
                 "INSERT INTO P_PaymentMethod (id, PaymentMethod) VALUES (1, 'Visa')",
                 "INSERT INTO P_VoidReason (id, VoidReason) VALUES (1, 'Wrong order')",
                 "INSERT INTO P_FoodItem (id, FoodCode) VALUES (7, 101)",
             })
            Exec(QString::fromUtf8(sql));
    }
    // What the check and item reports read beyond AddSales: the lines, discounts, cashiers, card
    // methods, the times the checks were opened and a quick-service check:
    //   check 1001: Beef (item 8) 1 x 100, opened 12:05, dine in, cashier Alice
    //   check 1002: Tea (item 9) 2 x 25 with "Happy hour" -4 (by Alice) and the check discount
    //               "Staff" -6 (by Bob), opened 19:10, dine in, cashier Bob
    //   check 1003: Beef 0.5 x 60, opened 12:40, quick service, cashier Alice
    //   Visa is a card.
    static void AddSalesDetail()
    {
        AddSales();
        for (const char* sql : {
                 "UPDATE P_PaymentMethod SET isCreditCard = 1 WHERE id = 1",
                 "UPDATE P_Check SET CashierID = ServerId, CheckType = 'D'",
                 "UPDATE P_Check SET CheckType = 'Q' WHERE id = 3",
                 "UPDATE P_Check SET CheckCreationTime = substr(CheckDate, 1, 10) || CASE id WHEN 1 THEN ' 12:05:00' "
                 "WHEN 2 THEN ' 19:10:00' ELSE ' 12:40:00' END",
                 "INSERT INTO P_FoodItem (id, FoodCode) VALUES (8, 102), (9, 201)",
                 "INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, EmployeeId) VALUES "
                 "(11, 1, 8, 'Beef', 'F', 1, 100, 1), (21, 2, 9, 'Tea', 'B', 2, 25, 2), (31, 3, 8, 'Beef', 'F', 0.5, 60, 1)",
                 "INSERT INTO P_CheckDtls (id, CheckId, ItemName, ItemType, Quantity, Price, ParentId, EmployeeId) VALUES "
                 "(22, 2, 'Happy hour', 'D', 0, -4, 21, 1), (23, 2, 'Staff', 'Z', 0, -6, NULL, 2)",
             })
            Exec(QString::fromUtf8(sql));
    }
    // A check: its day, status, stored totals, guests, server, meal period and close time.
    static void AddCheck(long id, const char* serial, const char* day, const char* status, double items, double discount,
                         double surcharge, double extra, double guests, long server, long meal, const char* closed)
    {
        qv::g().gConn->Execute(
            QStringLiteral("INSERT INTO P_Check (id, CheckSerial, CheckDate, CheckStatus, ItemSubTotal, DiscountTotal, "
                           "SurchargeTotal, ExtraTotal, NumberOfGuest, ServerId, service_item_id, CloseCheckTime) "
                           "VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"),
            {static_cast<long long>(id), serial, QString::fromUtf8(day) + QStringLiteral(" 00:00:00"), status, items, discount,
             surcharge, extra, guests, static_cast<long long>(server), static_cast<long long>(meal),
             closed ? qv::Value(closed) : qv::Value::null()});
    }
    static void AddPayment(long check, qv::Value method, double amount, double tips, const char* status = "C")
    {
        qv::g().gConn->Execute(
            QStringLiteral("INSERT INTO P_Payment (CheckID, PayMethodId, Amount, Tips, PaymentStatus) VALUES (?,?,?,?,?)"),
            {static_cast<long long>(check), method, amount, tips, status});
    }
    static void AddSales()
    {
        AddRestaurant();
        AddCheck(1, "1001", "2026-07-06", "C", 100, 0, 0, 0, 2, 1, 1, "2026-07-06 12:30:00");
        AddCheck(2, "1002", "2026-07-06", "C", 50, -10, 5, 5, 3, 2, 2, "2026-07-06 19:45:10");
        AddCheck(3, "1003", "2026-07-07", "C", 30, 0, 0, 0, 1, 1, 1, "2026-07-07 13:00:00");
        AddCheck(4, "1004", "2026-07-07", "O", 20, 0, 0, 0, 2, 2, 1, nullptr);
        AddCheck(5, "1005", "2026-07-07", "V", 40, 0, 0, 0, 2, 2, 2, nullptr);
        Exec(QStringLiteral("UPDATE P_Check SET VoidBy = 2, VoidReasonId = 1, VoidDate = '2026-07-07 13:05:00', "
                            "CheckCreationTime = '2026-07-07 12:20:00' WHERE id = 5"));
        Exec(QStringLiteral("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (1, 10, 1), (2, 20, 2), (3, 20, 1)"));
        AddPayment(1, qv::Value::null(), 60, 5);
        AddPayment(1, 1, 40, 0);
        AddPayment(2, 0, 45, 2);
        AddPayment(3, 1, 30, 0);
        AddPayment(5, qv::Value::null(), 40, 0, "V");
        // Voided by the check's void, as the void of a check marks its payments.
        Exec(QStringLiteral("UPDATE P_Payment SET VoidBy = 2, VerifiedBy = 1, VoidDate = '2026-07-07 13:05:00', "
                            "VoidedWithCheck = -1 WHERE PaymentStatus = 'V'"));
        Exec(QStringLiteral("INSERT INTO P_CheckDtls (CheckId, ItemId, ItemName, ItemType, Quantity, Price, OrderItemStatus, "
                            "VoidBy, VoidReasonId, VoidDate) VALUES (1, 7, 'Spring roll', 'F', 2, 4.5, 'V', 1, 1, "
                            "'2026-07-06 12:10:00')"));
        Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName) VALUES (1, 'Front'), (2, 'Bar')"));
        Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId) VALUES (1, 1), (2, 2)"));
        Exec(QStringLiteral("INSERT INTO P_PayoutType (id, PayoutName) VALUES (1, 'Supplies'), (2, 'Tips')"));
        Exec(QStringLiteral("INSERT INTO P_PayOut (CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, "
                            "PayDescription, PayOutDate) VALUES (1, 1, 25.5, 1, 'Napkins', '2026-07-06 10:00:00'), "
                            "(2, 2, 10, 2, 'Late shift', '2026-07-07 22:00:00')"));
    }

    // The report library's settings with the main program's money and date formats.
    RptSettings Settings() const
    {
        RptSettings s = ReportTest::Settings();
        s.CurrencyFormat = currencyFormat;
        s.DateFormat = QStringLiteral("yyyy/mm/dd");
        return s;
    }

    // Runs the report as a preview and returns the preview's lines; with printAll the preview
    // asks for the whole report on the printer, whose lines go to `printed`. The pages recorded
    // go to `journal`.
    QStringList Preview(int number, const ReportFilter& filter = ReportFilter(), bool printAll = false,
                        QStringList* printed = nullptr, std::shared_ptr<PrintJournal>* journal = nullptr)
    {
        QStringList lines;
        hooks().ShowPreview.Install([&](clsMultiPgPreview& e) {
            draftBytes = e.DraftBytes();
            auto j = std::make_shared<PrintJournal>();
            qv::printing::RecordingSurface surface(j, QStringLiteral("RPT"), kPaperW, kPaperH);
            for (int p = 0; p < e.Pages()->PageCount(); ++p) {
                if (p > 0) surface.NewPage();
                EXPECT_TRUE(e.Pages()->Replay(p, surface));
            }
            lines = j->Lines();
            if (journal) *journal = j;
            if (printAll) {
                MultiPgPreviewLogic logic(e);
                QString message;
                EXPECT_TRUE(logic.PrintAll(&message)) << message.toStdString();
            }
        });
        RptContext ctx(Settings(), devices);
        EXPECT_TRUE(ctx.Open());
        ok = RunOneReport(ctx, number, QStringLiteral("Report %1").arg(number), filter, range, false);
        if (printed) *printed = devices->journal->Lines(QStringLiteral("RPT"));
        return lines;
    }
    // Runs the report as a preview whose Print All prints it again: the printer's lines must be
    // the preview's, counted from zero. Returns the preview's lines.
    QStringList PreviewThenPrintAll(int number)
    {
        devices->journal->Clear();
        QStringList printed;
        const QStringList preview = Preview(number, ReportFilter(), true, &printed);
        EXPECT_TRUE(ok);
        EXPECT_EQ(printed, preview);
        return preview;
    }
    // The filter of a date range, as the picker builds it.
    static ReportFilter Days(int report, QDate from, QDate to)
    {
        CriteriaInput in;
        in.fromDate = from;
        in.toDate = to;
        const CriteriaResult c = BuildCriteria(report, CriteriaKindOf(report), in);
        EXPECT_TRUE(c.ok);
        return c.filter;
    }

    bool ok = false;
    // The room the lines laid out ahead took in the last preview.
    qsizetype draftBytes = -1;
    // The range line the run prints under the title.
    QString range;
    QString currencyFormat = QStringLiteral("###,###,##0.0");
};

} // namespace salestest
