// Money on the demo restaurant at dinner, as a guest and a cashier meet it: a check charged tea
// and condiments per guest shows them on the order screen and on the bill, a split of a party of
// four still bills four covers, and the receipt names every tender.
#include "DemoData.h"
#include "checkops/SplitCheckLogic.h"
#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/SqliteConnection.h"
#include "orders/OrderGrid.h"
#include "payment/PaymentWrites.h"
#include "printing/PrintRoutines.h"
#include "printing/RecordingOutput.h"
#include "rules/Totals.h"
#include "support/TestSupport.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::Currency;

// The demo database is written once for the suite and SetUp reopens the same file for each test.
// Rows that one test changes, such as a split or a closed check, therefore stay in the file for a
// test that runs after it.
class DemoMoney : public qvtest::QvTest {
protected:
    static void SetUpTestSuite()
    {
        qvdbgen::Options o;
        o.seed = 11;
        // Date, time and seed are all fixed, so the rows and the hour they are written for don't
        // depend on when the suite runs.
        o.today = QDate(2026, 3, 14);
        o.now = QTime(19, 30); // dinner
        o.days = 3;
        o.scale = 0.05;
        o.cheapHashes = true;
        // The directory must outlive the fixture objects, since every test opens the file inside
        // it. Deleting it in TearDownTestSuite removes the folder and the database from disk.
        folder = new QTemporaryDir;
        path = folder->path() + QStringLiteral("/demo.mdb");
        QString error;
        // The result is only stored here. SetUp asserts it, and a fatal failure there keeps the
        // test body from running on a database that was not written.
        made = qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error);
        if (!made) qWarning("%s", qPrintable(error));
    }
    static void TearDownTestSuite() { delete folder; }
    void SetUp() override
    {
        QvTest::SetUp();
        ASSERT_TRUE(made);
        OpenDatabases();
        auto& s = qv::g();
        // The connection is set before InitApp, and One reads through the same global, so the
        // queries look at the file the application code works on.
        s.gConn = qv::OpenDatabase(path);
        ASSERT_TRUE(bas_common::InitApp());
        s.gLoginEmployeeId = 1;
        s.gTicketPrinter = QStringLiteral("TICKET");
        // The device name has to match gTicketPrinter above and the name Print reads the journal
        // by; with another name the printed lines would not be found.
        devices = std::make_shared<qv::printing::RecordingDevices>(QStringList{"TICKET"}, QStringLiteral("TICKET"));
        PrintRoutines::SetPrintDevices(devices);
    }
    void TearDown() override
    {
        // The recorder is installed outside the fixture, so it is taken out here, or it would stay
        // in place after the test.
        PrintRoutines::SetPrintDevices(nullptr);
        PrintRoutines::ResetPrintJob();
        QvTest::TearDown();
    }
    // Gives the first column of the first row, or a default Value when no row matches. Callers
    // that depend on a row being there check that the id is above zero.
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    QStringList Print(int kind, long check)
    {
        // Without clearing, the receipt's lines would be returned together with those of the bill
        // printed before it.
        devices->journal->Clear();
        PrintRoutines::SetCheckPrintJob(check, 0, false, 0);
        // EXPECT is used because the function returns a value, and gtest's ASSERT macros compile
        // only in functions returning void.
        EXPECT_TRUE(PrintRoutines::GoPrint(PrintRoutines::Printer(), kind).reachedPrinter);
        return devices->journal->Lines(QStringLiteral("TICKET"));
    }
    // What the check is charged for tea and condiments.
    static Currency Extra(long check, const char* name)
    {
        // Voided lines are left out, and COALESCE turns the sum over no lines into 0, so a check
        // without the charge adds nothing to a total.
        return One("SELECT COALESCE(SUM(Price),0) FROM P_CheckDtls WHERE CheckId=? AND ItemType='X' AND ItemName=? AND "
                   "OrderItemStatus<>'V'",
                   {check, QString::fromLatin1(name)})
            .toCurrency();
    }
    static bool Contains(const QStringList& lines, const QString& start)
    {
        // Matches the start of a trimmed line. The bar parts the cells, so "Tea|8.0" ties the
        // price to its own item.
        for (const QString& l : lines)
            if (l.trimmed().startsWith(start)) return true;
        return false;
    }

    static inline QTemporaryDir* folder = nullptr;
    static inline QString path;
    static inline bool made = false;
    std::shared_ptr<qv::printing::RecordingDevices> devices;
};

TEST_F(DemoMoney, ADinnerPartyOfFourSeesItsTeaSplitsByCoverAndPaysByNamedTenders)
{
    auto& s = qv::g();
    // The demo charges tea and condiments per guest, and shows them.
    ASSERT_TRUE(s.gShowExtra);
    ASSERT_TRUE(s.gShowSurcharge);
    // Takes the lowest id among open checks of type D that carry condiments. Two unvoided
    // top-level lines are required so that one can be moved and the other stays behind.
    const long check = static_cast<long>(
        One("SELECT c.id FROM P_Check c WHERE c.CheckStatus='O' AND c.CheckType='D' AND "
            "(SELECT COUNT(*) FROM P_CheckDtls d WHERE d.CheckId=c.id AND d.ItemType IN ('B','F','C') AND d.ParentId IS NULL "
            "AND d.OrderItemStatus<>'V') >= 2 AND EXISTS (SELECT 1 FROM P_CheckDtls x WHERE x.CheckId=c.id AND "
            "x.ItemName='Condiments') ORDER BY c.id LIMIT 1")
            .toInt());
    ASSERT_GT(check, 0) << "no open dinner check with tea and condiments at 19:30";
    // The guest count is written before any amount is read, as the charges follow it: four guests
    // give tea 4 x 2 = 8 and condiments 4 x 1 = 4.
    ASSERT_EQ(qv::rules::WriteCheckGuests(check, 4), qv::rules::GuestsWrite::Done);
    EXPECT_EQ(Extra(check, "Tea"), Currency::fromUnits(8));
    EXPECT_EQ(Extra(check, "Condiments"), Currency::fromUnits(4));
    // Kept from before the split, to be compared with the bill and later with the sum of both
    // checks.
    Currency due;
    ASSERT_TRUE(qv::rules::ReadAmountDue(check, due));

    // The order screen lists both charges and their total.
    qv::orders::OrderGrid grid;
    ASSERT_TRUE(grid.Load(check, 0, 20));
    EXPECT_TRUE(grid.ExtrasShown());
    QStringList shown;
    for (const auto& row : grid.Rows()) shown << row.cells[qv::orders::kColItem].trimmed() + u'=' + row.cells[qv::orders::kColPrice];
    EXPECT_TRUE(shown.contains(QStringLiteral("Tea=8.0"))) << shown.join(u',').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Condiments=4.0"))) << shown.join(u',').toStdString();
    EXPECT_EQ(grid.Totals().ExtraTotal, Currency::fromUnits(12));

    // So does the bill, whose labelled total is what is due.
    const QStringList bill = Print(PrintRoutines::kInvoice, check);
    EXPECT_TRUE(Contains(bill, QStringLiteral("Tea|8.0"))) << bill.join(u'\n').toStdString();
    EXPECT_TRUE(Contains(bill, QStringLiteral("Condiments|4.0"))) << bill.join(u'\n').toStdString();
    // Here the whole line must match, label and amount, not just its start.
    EXPECT_TRUE(bill.contains(bas_common::GetLangText(3542) + u'|' + qv::FormatAmount(due))) << bill.join(u'\n').toStdString();

    // A split to a new check bills the party's four covers, no more.
    qv::checkops::SplitCheckLogic split;
    split.CheckId = check;
    ASSERT_TRUE(split.Load());
    ASSERT_TRUE(split.NextCheck(false));
    // Read only after NextCheck, which settles the check the item moves to.
    const long part = split.ToCheckId();
    // ParentId IS NULL picks a line of its own, not one that hangs under another item.
    const long item = static_cast<long>(One("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F') AND ParentId "
                                            "IS NULL AND OrderItemStatus<>'V' ORDER BY id DESC LIMIT 1",
                                            {check})
                                            .toInt());
    const qv::checkops::SplitCheckLogic::Row row{item, One("SELECT ItemType FROM P_CheckDtls WHERE id=?", {item}).toString(),
                                                 One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {item}).toDouble()};
    // The full quantity is moved, so the line is not divided between the checks; 0 means success.
    ASSERT_EQ(split.WriteMove(check, part, row, row.quantity), 0);
    EXPECT_EQ(One("SELECT SUM(NumberOfGuest) FROM P_Check WHERE id IN (?,?)", {check, part}).toDouble(), 4);
    // However the four covers are shared, the sum must hold: 3 and 1 give 6 + 2 = 8. If both
    // checks kept four guests, tea would come to 16.
    EXPECT_EQ(Extra(check, "Tea") + Extra(part, "Tea"), Currency::fromUnits(8));
    EXPECT_EQ(Extra(check, "Condiments") + Extra(part, "Condiments"), Currency::fromUnits(4));
    Currency first, second;
    ASSERT_TRUE(qv::rules::ReadAmountDue(check, first));
    ASSERT_TRUE(qv::rules::ReadAmountDue(part, second));
    // The two parts must add up exactly to the earlier amount, so rounding may neither lose nor
    // add anything.
    EXPECT_EQ(first + second, due);

    // The new check paid partly by card, the rest in cash: the receipt names both tenders.
    const long session = static_cast<long>(
        One("SELECT id FROM P_CashRegHistory WHERE CashOutDate IS NULL ORDER BY id LIMIT 1").toInt());
    // Both payments are booked to this register session, which has not been cashed out yet.
    ASSERT_GT(session, 0);
    const long card = static_cast<long>(One("SELECT id FROM P_PaymentMethod WHERE isCreditCard<>0 ORDER BY id LIMIT 1").toInt());
    const QString cardName = One("SELECT PaymentMethod FROM P_PaymentMethod WHERE id=?", {card}).toString();
    qv::payment::PaymentRow byCard;
    byCard.methodId = card;
    byCard.amount = byCard.tendered = Currency::fromUnits(1);
    qv::payment::PaymentRow cash;
    // Cash covers what the card leaves, so the two amounts add up to the check's due. Tendered is
    // 10 more: with 50 due, card pays 1, cash 49, and 59 is handed over.
    cash.amount = second - byCard.amount;
    cash.tendered = cash.amount + Currency::fromUnits(10);
    ASSERT_TRUE(qv::payment::InsertPayment(part, session, byCard, QStringLiteral("test")));
    ASSERT_TRUE(qv::payment::InsertPayment(part, session, cash, QStringLiteral("test")));
    ASSERT_EQ(qv::payment::CloseCheck(part, Currency(), QStringLiteral("O"), false, QStringLiteral("test")),
              qv::payment::SettleResult::Ok);
    const QStringList receipt = Print(PrintRoutines::kReceipt, part);
    // The method's name is compared cut to ten characters with the bar directly after it, so a
    // longer name printed in full would fail.
    EXPECT_TRUE(Contains(receipt, cardName.left(10) + u'|')) << receipt.join(u'\n').toStdString();
    EXPECT_TRUE(Contains(receipt, bas_common::GetLangText(3210) + u'|')) << receipt.join(u'\n').toStdString();
    EXPECT_TRUE(Contains(receipt, bas_common::GetLangText(3099) + u'|')) << receipt.join(u'\n').toStdString();
}

} // namespace
