// Invoice, payment receipt, order list, the layout tags and the item names.
#include "PrintingFixture.h"
#include "core/Locale.h"
#include "rules/Totals.h"

#include <gtest/gtest.h>

namespace {

using namespace printingtest;
using namespace PrintRoutines;

// Adds checks of its own to the small restaurant and reads the result as lines. Pieces drawn in
// the same row are joined by a bar, so " 2 |   Fried rice|10.0" is quantity, name and amount drawn
// separately. Blanks inside a piece are kept, which makes indents and padding part of what is
// compared.
class CheckPrintouts : public PrintingTest {
protected:
    void SetUp() override
    {
        PrintingTest::SetUp();
        qv::g().gItemDescLang1 = true;
        // The locale fixes how dates and amounts are written, such as 3/4/26 and 1,000.0. Without
        // it the expected texts would depend on the machine that runs the tests.
        qv::Locale::SetOverrideForTests(QStringLiteral("en_US"));
    }
    void TearDown() override
    {
        qv::Locale::SetOverrideForTests(QString());
        PrintingTest::TearDown();
    }
    // Prints one document and returns its lines. The journal is cleared first, so a test that
    // prints twice sees the second document alone, and the job has to be set before GoPrint, which
    // takes its check from it.
    QStringList Print(int kind, long check)
    {
        Journal().Clear();
        SetCheckPrintJob(check, 0, false, 0);
        EXPECT_TRUE(GoPrint(Printer(), kind).reachedPrinter);
        return Lines(QStringLiteral("TICKET"));
    }
    // The lines from the one that equals `first`, `count` of them.
    static QStringList From(const QStringList& lines, const QString& first, int count)
    {
        // Takes the first line that equals the text. A separator such as "-----------" can occur
        // several times, so starting from one means starting from the topmost.
        const int at = lines.indexOf(first);
        EXPECT_GE(at, 0) << first.toStdString() << " not in:\n" << lines.join(u'\n').toStdString();
        // Returning an empty list makes the caller's comparison fail as well, instead of reading
        // from a wrong place.
        return at < 0 ? QStringList() : lines.mid(at, count);
    }
    // The serial is 1000 plus the id, so check 2 prints as 1002. The totals are not set here: a
    // test writes them itself, or has WriteCheckTotals work them out.
    static void NewCheck(long id, const QString& type = QStringLiteral("D"))
    {
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,ServerId,CheckCreationTime) VALUES "
             "(?,?,?,'O',7,'2026-03-04 14:05:00')",
             {id, QString::number(1000 + id), type});
    }
    // Adds a line with no item behind it, so its name on paper comes from the line itself. With
    // the default quantity of 0 the invoice shows no quantity in front, as in "Member|-2.0".
    static void Charge(long id, long check, const QString& type, double price, const QString& name, long parent = 0,
                       double quantity = 0, double adjustment = 0, bool suppressZero = false, double level = 0)
    {
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,SuppressZeroPrice,"
             "itemLevel) VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, check, name, type, quantity, price, adjustment, parent > 0 ? qv::Value(parent) : qv::Value::null(),
              suppressZero, level});
    }
};

TEST_F(CheckPrintouts, AnInvoiceShowsEachItemWithItsPriceAndTheTotalInTwelvePoints)
{
    NewCheck(2);
    AddLine(11, 2, 101, "B", 2, 10, 0, 0, 1, QStringLiteral("Fried rice"));
    // The line shows the price of one piece, 10.0, while the total counts both: 2 x 10 = 20.
    Exec("UPDATE P_Check SET ItemSubTotal=20 WHERE id=2");
    const QStringList lines = Print(kInvoice, 2);
    const QStringList expected{" 2 |   Fried rice|10.0", "-----------", "Total|20.0", "Thank you for dining with us!"};
    EXPECT_EQ(From(lines, expected.first(), 4), expected);
    EXPECT_EQ(Journal().Find(QStringLiteral("20.0")).font.size, 12);
    EXPECT_EQ(Journal().Find(QStringLiteral("10.0")).font.size, 10);
    // Right-aligned 300 twips from the right edge.
    const auto total = Journal().Find(QStringLiteral("20.0"));
    // Start plus width is the right end of the text, so this checks the alignment whatever the
    // length of the amount: it ends at 3700 on a width of 4000.
    EXPECT_EQ(total.x + qv::printing::RecordedTextWidth(total.font, total.text), 4000 - 300);
    // The head is the layout's text with the check's values.
    EXPECT_EQ(lines.first(), QStringLiteral("Golden Dragon"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Check: 1002   Table: ")));
}

TEST_F(CheckPrintouts, ChargesComeAfterEveryItemWithRunningTotalsAndEachLineWithoutAnItemShowsItsOwnName)
{
    NewCheck(3);
    // Item ids above 99999 still come before the charges.
    AddLine(100001, 3, 101, "B", 1, 48, 0, 0, 1, QStringLiteral("Fried rice"));
    // The discount hangs under the fried rice, so it prints among the items and lowers the first
    // running total. Its id is lower than that of the extra egg, yet it prints after it.
    Charge(100002, 3, "D", -4.8, QStringLiteral("10% off"), 100001, 0, 0, false, 1);
    // A modifier with a price of 0 still costs its adjustment, so the invoice shows 5.0 for it.
    Charge(100003, 3, "P", 0, QStringLiteral("Extra egg"), 100001, 1, 5, false, 2);
    Charge(100004, 3, "P", 0, QStringLiteral("No onion"), 100001, 1, 0, false, 2); // no adjustment: not on the invoice
    // The charges have lower ids than the items. They must print below them all the same, which
    // shows that the kind of line decides before the id does.
    Charge(50, 3, "X", 4.8, QStringLiteral("Service 10%"), 0, 1);
    // A zero price with the suppress flag keeps the line off the invoice.
    Charge(51, 3, "X", 0, QStringLiteral("Cover"), 0, 1, 0, true); // suppressed
    Charge(52, 3, "Z", -2, QStringLiteral("Member"));
    Charge(53, 3, "S", 3, QStringLiteral("Corkage"));
    // The stored totals as order entry writes them: ExtraTotal holds the extras and the surcharge.
    Exec("UPDATE P_Check SET ItemSubTotal=53, DiscountTotal=-6.8, SurchargeTotal=3, ExtraTotal=7.8 WHERE id=3");
    const QStringList lines = Print(kInvoice, 3);
    // The running totals can be followed by hand: 48 + 5 - 4.8 = 48.2, then 4.8 of extras gives
    // 53.0, then -2 and +3 give 54.0. The stored totals agree: 53 - 6.8 + 7.8 = 54.0. The
    // surcharge of 3 is already inside ExtraTotal and must not be added a second time.
    const QStringList expected{" 1 |   Fried rice|48.0",
                               " 1 |      Extra egg|5.0",
                               "   10% off|-4.8",
                               "-----------",
                               "48.2",
                               "*** Extra Charges ***",
                               " 1 |Service 10%|4.8",
                               "-----------",
                               "4.8",
                               "-----------",
                               "53.0",
                               "Member|-2.0",
                               "Corkage|3.0",
                               "-----------",
                               "Total|54.0"};
    EXPECT_EQ(From(lines, expected.first(), expected.size()), expected);
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("No onion")));
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Cover")));
}

TEST_F(CheckPrintouts, APriceAdjustmentCountsInTheRunningTotalsAfterIt)
{
    NewCheck(6);
    AddLine(21, 6, 101, "B", 2, 48, 0, 0, 1, QStringLiteral("Fried rice"));
    // The adjustment belongs to the check and not to an item, yet it prints above the first
    // running total: 2 x 48 - 5 = 91.0.
    Charge(22, 6, "A", -5, QStringLiteral("Split check adjustment"), 0, 1);
    Charge(23, 6, "X", 9.6, QStringLiteral("Service 10%"), 0, 1);
    Charge(24, 6, "Z", -1, QStringLiteral("Member"));
    // The stored totals count the adjustment with the extras.
    Exec("UPDATE P_Check SET ItemSubTotal=96, DiscountTotal=-1, ExtraTotal=4.6 WHERE id=6");
    const QStringList lines = Print(kInvoice, 6);
    // From 91.0 the service charge leads to 100.6 and the member discount to 99.6. The stored
    // figures give the same, 96 - 1 + 4.6, where 4.6 is the service charge of 9.6 less the
    // adjustment of 5. The name of the adjustment loses its last letter, as 21 characters are
    // kept.
    const QStringList expected{" 2 |   Fried rice|48.0",
                               " 1 |Split check adjustmen|-5.0",
                               "-----------",
                               "91.0",
                               "*** Extra Charges ***",
                               " 1 |Service 10%|9.6",
                               "-----------",
                               "9.6",
                               "-----------",
                               "100.6",
                               "Member|-1.0",
                               "-----------",
                               "Total|99.6"};
    EXPECT_EQ(From(lines, expected.first(), expected.size()), expected);
}

TEST_F(CheckPrintouts, TheInvoiceTotalIsTheAmountBillingCharges)
{
    NewCheck(4);
    // The price is chosen so that the two ways of rounding differ. With 1.02 they would not: 2.04
    // prints as 2.0, and so does 1.0 + 1.0.
    AddLine(12, 4, 101, "B", 1, 1.04, 0, 0, 1, QStringLiteral("Fried rice"));
    AddLine(13, 4, 101, "B", 1, 1.04, 0, 0, 1, QStringLiteral("Fried rice"));
    // Billing charges each line as rounded to the amount format: 1.0 + 1.0.
    Exec("UPDATE P_Check SET ItemSubTotal=2 WHERE id=4");
    const QStringList lines = Print(kInvoice, 4);
    // Summing the prices first would print 2.08 as 2.1.
    EXPECT_EQ(From(lines, QStringLiteral("-----------"), 2), (QStringList{"-----------", "Total|2.0"}));
}

TEST_F(CheckPrintouts, TheRunningTotalsAddUpTheLinesAsTheyAreCharged)
{
    NewCheck(7);
    AddLine(31, 7, 101, "B", 1, 1.04, 0, 0, 1, QStringLiteral("Fried rice"));
    AddLine(32, 7, 101, "B", 1, 1.04, 0, 0, 1, QStringLiteral("Fried rice"));
    Charge(33, 7, "X", 1.04, QStringLiteral("Service"), 0, 1);
    Charge(34, 7, "X", 1.04, QStringLiteral("Cover"), 0, 1);
    Charge(35, 7, "Z", -1, QStringLiteral("Member"));
    // Billing charges each line and each charge as rounded: 1.0 + 1.0, and 1.0 + 1.0 of extras.
    Exec("UPDATE P_Check SET ItemSubTotal=2, DiscountTotal=-1, ExtraTotal=2 WHERE id=7");
    const QStringList lines = Print(kInvoice, 7);
    // Each figure is a sum of rounded lines: 2.0, plus 2.0 of extras is 4.0, less 1.0 is 3.0.
    // Adding the exact prices would print 2.1, 4.2 and 3.2, and the guest could not add up the
    // bill from its lines.
    const QStringList expected{"-----------",
                               "2.0",
                               "*** Extra Charges ***",
                               " 1 |Service|1.0",
                               " 1 |Cover|1.0",
                               "-----------",
                               "2.0",
                               "-----------",
                               "4.0",
                               "Member|-1.0",
                               "-----------",
                               "Total|3.0"};
    EXPECT_EQ(From(lines, expected.first(), expected.size()), expected);
}

TEST_F(CheckPrintouts, AnInvoiceLineWithPriceAndAdjustmentShowsBothTogetherAndALongNameIsCut)
{
    NewCheck(5);
    // The long name goes into the item, while the line itself is called just 'Soup'. The invoice
    // therefore takes its name from the item whenever the line has one.
    Exec("UPDATE P_FoodItem SET descriptionLang1=? WHERE id=102", {QStringLiteral("Soup of the day with extra bread")});
    // The price of 30 and the adjustment of 2 are charged together, so the line must show 32.0 and
    // match the total.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,itemLevel) "
         "VALUES (14,5,102,'Soup','F',1,30,2,1)");
    Exec("UPDATE P_Check SET ItemSubTotal=32 WHERE id=5");
    const QStringList lines = Print(kInvoice, 5);
    // The line shows what the check charges for it, so the lines add up to the total.
    EXPECT_EQ(From(lines, QStringLiteral(" 1 |   Soup of the day with |32.0"), 3),
              (QStringList{" 1 |   Soup of the day with |32.0", "-----------", "Total|32.0"}));
}

TEST_F(CheckPrintouts, AnInvoiceNameNeverPrintsOverItsQuantity)
{
    NewCheck(7);
    // Ordered by its code (no indent), a two-digit quantity, and a line as the buttons write it.
    AddLine(21, 7, 101, "B", 2, 10, 0, 0, 0, QStringLiteral("Fried rice"));
    // A quantity of 12 is wider than the usual single digit and reaches into the place where an
    // indented name would start.
    AddLine(22, 7, 102, "F", 12, 3, 0, 0, 1, QStringLiteral("Soup"));
    AddLine(23, 7, 103, "B", 3, 12, 0, 0, 1, QStringLiteral("Beer"));
    Exec("UPDATE P_Check SET ItemSubTotal=92 WHERE id=7");
    Print(kInvoice, 7);
    // Beer keeps the fixed place of an indented name. The other two must start elsewhere, the
    // fried rice because it has no indent and the soup because its quantity is too wide.
    const struct {
        QString quantity;
        QString name;
        bool indented; // as the buttons' lines always printed: the name after three blanks
    } cases[] = {{QStringLiteral(" 2 "), QStringLiteral("Fried rice"), false},
                 {QStringLiteral(" 12 "), QStringLiteral("Soup"), false},
                 {QStringLiteral(" 3 "), QStringLiteral("Beer"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const PrintRecord quantity = Journal().Find(c.quantity);
        PrintRecord name;
        // The name is found by its row: it has the same y as the quantity, and its text without
        // blanks equals the name.
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("TICKET")))
            if (r.y == quantity.y && r.text.trimmed() == c.name) name = r;
        ASSERT_FALSE(name.text.isEmpty());
        // The quantity is drawn with a blank in front, so its digits end one blank plus their own
        // width after x. The blank behind them does not count as ink.
        const double digitsEnd = quantity.x + qv::printing::RecordedTextWidth(quantity.font, c.quantity.trimmed()) +
                                 qv::printing::RecordedTextWidth(quantity.font, QStringLiteral(" "));
        // The blanks in front of the name are skipped in the same way. The two pieces may overlap
        // in their blanks, but the digits and the letters may not touch.
        const double nameStart =
            name.x + qv::printing::RecordedTextWidth(name.font, name.text.left(name.text.size() - name.text.trimmed().size()));
        EXPECT_GT(nameStart, digitsEnd);
        // An indented name must be drawn exactly as three blanks and the name at x 200. For the
        // other two that combination must not occur.
        EXPECT_EQ(name.text == QStringLiteral("   ") + c.name && name.x == 200, c.indented) << name.text.toStdString();
    }
}

TEST_F(CheckPrintouts, AnInvoiceNameOfWideCharactersStopsBeforeItsAmount)
{
    // Selects the second language, because the test is about characters twice as wide as Latin
    // letters.
    qv::g().gItemDescLang1 = false;
    NewCheck(6);
    // Fifteen Chinese characters take the room of thirty narrow ones.
    const QString longName = QStringLiteral("黑椒牛柳炒意粉配太陽蛋及沙律菜");
    const QString shortName = QStringLiteral("揚州炒飯");
    Exec("UPDATE P_FoodItem SET descriptionLang2=? WHERE id=102", {longName});
    Exec("UPDATE P_FoodItem SET descriptionLang2=? WHERE id=101", {shortName});
    AddLine(15, 6, 102, "F", 1, 128, 0, 0, 1, QStringLiteral("Soup"));
    AddLine(16, 6, 101, "B", 1, 48, 0, 0, 1, QStringLiteral("Fried rice"));
    Exec("UPDATE P_Check SET ItemSubTotal=176 WHERE id=6");
    Print(kInvoice, 6);
    struct Case {
        QString amount;
        QString name;
        bool whole;
    };
    // The long name has to be cut and the short one has to stay whole, so a limit that is too
    // strict fails just as one that is too loose.
    for (const Case& c : {Case{QStringLiteral("128.0"), longName, false}, Case{QStringLiteral("48.0"), shortName, true}}) {
        const PrintRecord amount = Journal().Find(c.amount);
        PrintRecord name;
        // Looks in the row of the amount for a piece to its left. Asking for more than one
        // character skips the quantity, which is the single digit 1.
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("TICKET")))
            if (r.y == amount.y && r.x < amount.x && r.text.trimmed().size() > 1) name = r;
        ASSERT_FALSE(name.text.isEmpty()) << c.amount.toStdString();
        const QString drawn = name.text.trimmed();
        EXPECT_TRUE(c.name.startsWith(drawn)) << drawn.toStdString();
        EXPECT_EQ(drawn == c.name, c.whole) << drawn.toStdString();
        // The right end of the name, measured in its own font, may reach the start of the amount
        // but not pass it.
        EXPECT_LE(name.x + qv::printing::RecordedTextWidth(name.font, name.text), amount.x) << drawn.toStdString();
    }
}

TEST_F(CheckPrintouts, AnInvoiceNameCutBeforeItsAmountLeavesABlankSoItsDigitsNeverJoinTheAmount)
{
    NewCheck(8);
    // Names ending in digits that reach the amount: pressed against it, "...platter 123" and
    // 48.0 read as 12348.0.
    const QString latin = QStringLiteral("Seafood platter 1234");
    const QString chinese = QStringLiteral("黑椒牛柳意粉太陽蛋餐2");
    AddItem(107, 507, latin, "PLATTER", 1, 1);
    AddItem(108, 508, chinese, "SET", 1, 1);
    AddLine(41, 8, 107, "F", 1, 48, 0, 0, 2, QStringLiteral("Platter"));
    AddLine(42, 8, 108, "F", 1, 128, 0, 0, 1, QStringLiteral("Set"));
    Exec("UPDATE P_Check SET ItemSubTotal=176 WHERE id=8");
    Print(kInvoice, 8);
    // The amounts 48.0 and 128.0 differ, so each can be used to find the row of its own name.
    for (const auto& [amountText, name] :
         {std::pair{QStringLiteral("48.0"), latin}, std::pair{QStringLiteral("128.0"), chinese}}) {
        SCOPED_TRACE(name.toStdString());
        const PrintRecord amount = Journal().Find(amountText);
        // An empty device means that no record with this text was found, and the positions
        // compared below would mean nothing.
        ASSERT_FALSE(amount.device.isEmpty());
        PrintRecord drawn;
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("TICKET")))
            if (r.y == amount.y && r.x < amount.x && r.text.trimmed().size() > 1) drawn = r;
        ASSERT_FALSE(drawn.text.isEmpty());
        EXPECT_TRUE(name.startsWith(drawn.text.trimmed())) << drawn.text.toStdString();
        // One blank is added before measuring, so the name must end at least the width of a blank
        // before the amount. Just not overlapping is not enough here.
        EXPECT_LE(drawn.x + qv::printing::RecordedTextWidth(drawn.font, drawn.text + u' '), amount.x) << drawn.text.toStdString();
    }
}

TEST_F(CheckPrintouts, WithoutItsLayoutRowTheInvoiceDrawsNothing)
{
    Exec("DELETE FROM P_CheckPrintLayout WHERE PrintOutName='RECEIPT'");
    Journal().Clear();
    SetCheckPrintJob(1, 0, false, 0);
    // GoPrint is called directly, because Print() expects the job to reach the printer and this
    // test makes no claim about that.
    GoPrint(Printer(), kInvoice);
    EXPECT_TRUE(Journal().Texts().empty());
}

TEST_F(CheckPrintouts, AReceiptShowsTheAmountAppliedTheChangeAndTheAmountTendered)
{
    // The payment row has an amount of 100 and no tendered sum. The receipt then takes 100 as
    // handed over, applies the 95 due and shows 5 as change.
    Exec("UPDATE P_Check SET ItemSubTotal=95 WHERE id=1");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount) VALUES (1,1,100)");
    const QStringList lines = Print(kReceipt, 1);
    const QStringList expected{"Payment", "Method       Paid Chg. Tender", "Cash|     95.0|      5.0|    100.0",
                               "           ------ ---- ------", "     95.0|      5.0|    100.0"};
    EXPECT_EQ(From(lines, expected.first(), 5), expected);
    EXPECT_EQ(lines.last(), QStringLiteral("Thank you. Please come again!"));
    // Amounts are padded with blanks to nine characters, so the text looked for includes the four
    // in front of the digits. The last column starts at 2600.
    EXPECT_EQ(Journal().Find(QStringLiteral("    100.0")).x, 2600);
}

TEST_F(CheckPrintouts, AReceiptsAmountsNeverRunIntoOneAnother)
{
    // 350 paid with a note of 1000: the change needs more room than its column leaves.
    Exec("UPDATE P_Check SET ItemSubTotal=350 WHERE id=1");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount) VALUES (1,1,1000)");
    const QStringList lines = Print(kReceipt, 1);
    const QStringList expected{"Cash|    350.0|    650.0|  1,000.0", "           ------ ---- ------", "    350.0|    650.0|  1,000.0"};
    EXPECT_EQ(From(lines, expected.first(), 3), expected);
    // The width of one blank in the font of the amounts, used below as the smallest gap allowed
    // between two of them.
    const double blank = qv::printing::RecordedTextWidth(qv::printing::PrintFont{QStringLiteral("Courier New"), 10}, " ");
    int rows = 0;
    // The text 350.0 is drawn twice, in the row of the payment and in the row of totals, so the
    // loop checks both rows.
    for (const PrintRecord& paid : Journal().Texts(QStringLiteral("TICKET"))) {
        if (paid.text != QStringLiteral("    350.0")) continue;
        ++rows;
        std::vector<PrintRecord> amounts;
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("TICKET")))
            if (r.y == paid.y && r.x >= paid.x) amounts.push_back(r); // the amounts, not the method's name
        // The journal keeps the order of drawing, which need not run from left to right. The pairs
        // compared below must be neighbours on the paper.
        std::sort(amounts.begin(), amounts.end(), [](const auto& a, const auto& b) { return a.x < b.x; });
        ASSERT_EQ(amounts.size(), 3u);
        for (size_t i = 1; i < amounts.size(); ++i) {
            const PrintRecord& before = amounts[i - 1];
            const PrintRecord& at = amounts[i];
            const QString ink = at.text.trimmed();
            // The blanks that pad an amount may lie over the column before it. What counts is
            // where the digits start, so the width of the blanks is added to x.
            const double inkStart = at.x + qv::printing::RecordedTextWidth(at.font, QString(at.text.size() - ink.size(), u' '));
            EXPECT_GE(inkStart, before.x + qv::printing::RecordedTextWidth(before.font, before.text) + blank)
                << ink.toStdString();
        }
    }
    EXPECT_EQ(rows, 2); // the payment and the totals
}

TEST_F(CheckPrintouts, OnlyTheLastPaymentCarriesChangeAndVoidPaymentsAreLeftOut)
{
    Exec("UPDATE P_Check SET ItemSubTotal=95 WHERE id=1");
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod) VALUES (1,'Visa card')");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,PayMethodId) VALUES (1,1,50,1)");
    // The voided 20 must show neither as a line nor in the totals. With it the tendered sum would
    // be 120 instead of 100.
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,PaymentStatus) VALUES (2,1,20,'V')");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount) VALUES (3,1,50)");
    const QStringList lines = Print(kReceipt, 1);
    // The card counts in full with no change. Cash then covers the remaining 45 of 95, and the 5
    // left of its 50 are the change.
    const QStringList expected{"Visa card|     50.0|      0.0|     50.0", "Cash|     45.0|      5.0|     50.0",
                               "           ------ ---- ------", "     95.0|      5.0|    100.0"};
    EXPECT_EQ(From(lines, expected.first(), 4), expected);
}

TEST_F(CheckPrintouts, TheChangeComesFromWhatEachPaymentNotesAsTendered)
{
    Exec("UPDATE P_Check SET ItemSubTotal=95 WHERE id=1");
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod) VALUES (1,'Visa card')");
    // Cash first: 45 of the check out of 50 handed over; then a card of 50.
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,TenderedAmount) VALUES (1,1,45,50)");
    // This payment comes last but notes 50 tendered for 50, so the change stays with the cash line
    // above it. The rule that gives the change to the last payment applies where no tendered sums
    // are stored.
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,TenderedAmount,PayMethodId) VALUES (2,1,50,50,1)");
    const QStringList lines = Print(kReceipt, 1);
    const QStringList expected{"Cash|     45.0|      5.0|     50.0", "Visa card|     50.0|      0.0|     50.0",
                               "           ------ ---- ------", "     95.0|      5.0|    100.0"};
    EXPECT_EQ(From(lines, expected.first(), 4), expected);
}

TEST_F(CheckPrintouts, AReceiptMethodNameStopsBeforeTheAmountPaid)
{
    // The check is for 1234 so that the two payments of 1000 and 234 cover it exactly and each
    // amount is applied in full.
    Exec("UPDATE P_Check SET ItemSubTotal=1234 WHERE id=1");
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod) VALUES (1,'美國運通信用卡'),(2,'Visa card')");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,PayMethodId) VALUES (1,1,1000,1),(2,1,234,2)");
    Print(kReceipt, 1);
    struct Case {
        QString method;
        QString applied;
    };
    for (const Case& c : {Case{QStringLiteral("美國運通信用卡"), QStringLiteral("  1,000.0")},
                          Case{QStringLiteral("Visa card"), QStringLiteral("    234.0")}}) {
        SCOPED_TRACE(c.method.toStdString());
        const PrintRecord applied = Journal().Find(c.applied);
        ASSERT_FALSE(applied.device.isEmpty());
        PrintRecord method;
        // The method is the piece in the same row to the left of the amount. Its text may be cut,
        // so it is checked to be the beginning of the full name.
        for (const PrintRecord& r : Journal().Texts(QStringLiteral("TICKET")))
            if (r.y == applied.y && r.x < applied.x) method = r;
        ASSERT_FALSE(method.text.isEmpty());
        EXPECT_TRUE(c.method.startsWith(method.text)) << method.text.toStdString();
        // The amount's digits stand after its blanks.
        const double digits = applied.x + qv::printing::RecordedTextWidth(
                                              applied.font, c.applied.left(c.applied.size() - c.applied.trimmed().size()));
        EXPECT_LE(method.x + qv::printing::RecordedTextWidth(method.font, method.text), digits);
    }
    // The shorter name fits and must not lose a letter, which rules out a cut that is always made.
    EXPECT_EQ(Journal().Find(QStringLiteral("Visa card")).text, QStringLiteral("Visa card"));
}

// The guest holding the receipt reads what each tender was (cash named in the print-out's
// language, as a method is), what the amount paid was made of, and when it was paid.
TEST_F(CheckPrintouts, AReceiptNamesEachTenderAndWhatTheCheckCharged)
{
    // The head is reduced to one line with the date and the time, so the first line of the receipt
    // shows which moment it was given.
    Exec("UPDATE P_CheckPrintLayout SET HeadLines='Paid <CHECK_DATE> <CHECK_TIME>' WHERE PrintoutName='PAYMENT'");
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod) VALUES (1,'Visa card')");
    NewCheck(2);
    AddLine(11, 2, 101, "B", 2, 100, 0, 0, 0, QStringLiteral("Fried rice"));
    Charge(12, 2, QStringLiteral("S"), 10, QStringLiteral("Service"));
    Charge(13, 2, QStringLiteral("X"), 8, QStringLiteral("Tea"));
    Charge(14, 2, QStringLiteral("X"), 4, QStringLiteral("Condiments"));
    // Works out the stored totals from the lines, so it has to run after the last of them is
    // added: 2 x 100 + 10 + 8 + 4 = 222.
    ASSERT_TRUE(qv::rules::WriteCheckTotals(2));
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,TenderedAmount,PayMethodId) VALUES (1,2,100,100,1)");
    // Cash covers 122, the rest after the card's 100, out of 130 handed over, which leaves 8 as
    // change. The time on this row is the one the receipt shows while the check is open.
    Exec("INSERT INTO P_Payment (id,CheckID,Amount,TenderedAmount,LastUpdated) VALUES (2,2,122,130,'2026-03-04 21:40:00')");
    const QStringList lines = Print(kReceipt, 2);
    const QStringList expected{"Item total|200.0", "Surcharge|10.0", "Extra total|12.0", "-----------", "Total|222.0"};
    EXPECT_EQ(From(lines, expected.first(), 5), expected);
    EXPECT_TRUE(lines.contains(QStringLiteral("Visa card|    100.0|      0.0|    100.0"))) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("Cash|    122.0|      8.0|    130.0"))) << lines.join(u'\n').toStdString();
    // Dated when paid: the last payment while the check is open, its settlement once closed.
    EXPECT_EQ(lines.first(), QStringLiteral("Paid 3/4/26 09:40 PM"));
    // Closing five minutes after the last payment makes the two times differ, so the head shows
    // which one was taken: 09:45 and no longer 09:40.
    Exec("UPDATE P_Check SET CheckStatus='C', CloseCheckTime='2026-03-04 21:45:00' WHERE id=2");
    EXPECT_EQ(Print(kReceipt, 2).first(), QStringLiteral("Paid 3/4/26 09:45 PM"));
    // The cash line in the language the receipt is made in.
    qv::g().gLangIndex = 1;
    EXPECT_TRUE(Print(kReceipt, 2).contains(QStringLiteral("現金|    122.0|      8.0|    130.0")));
    // Neither this fixture nor PrintingTest puts the language back, so the test does it itself.
    qv::g().gLangIndex = 0;
}

// The bill says which figure is the total, and the party size it is made for: the check's own
// covers, the booking's only where the check has none.
TEST_F(CheckPrintouts, TheInvoiceLabelsItsTotalAndNamesTheCoversOfTheCheck)
{
    Exec("UPDATE P_CheckPrintLayout SET HeadLines='Guests: <NO_OF_GUEST>' WHERE PrintoutName='RECEIPT'");
    NewCheck(2);
    AddLine(11, 2, 101, "B", 2, 10, 0, 0, 1, QStringLiteral("Fried rice"));
    ASSERT_TRUE(qv::rules::WriteCheckTotals(2));
    // Check 2 has no booking, so the 3 can come from the check alone.
    Exec("UPDATE P_Check SET NumberOfGuest=3 WHERE id=2");
    QStringList lines = Print(kInvoice, 2);
    EXPECT_EQ(lines.first(), QStringLiteral("Guests: 3"));
    EXPECT_TRUE(lines.contains(QStringLiteral("Total|20.0"))) << lines.join(u'\n').toStdString();
    EXPECT_EQ(Journal().Find(QStringLiteral("20.0")).font.size, 12);
    struct Case {
        const char* guests;
        const char* expected;
    };
    // Check 1 sits at a booking of 4.
    for (const Case& c : {Case{"2", "2"}, Case{"NULL", "4"}}) {
        // The value is put into the statement as text because one case needs the SQL word NULL.
        // With 2 on the check the booking's 4 is ignored; with NULL it is used.
        Exec(QStringLiteral("UPDATE P_Check SET NumberOfGuest=%1 WHERE id=1").arg(QLatin1String(c.guests)));
        EXPECT_EQ(ReplacePrintTag(1, QStringLiteral("<NO_OF_GUEST>")), QString::fromLatin1(c.expected)) << c.guests;
    }
}

TEST_F(CheckPrintouts, AReceiptWithoutPaymentsHasOnlyItsHeadAndTheNoPaymentLine)
{
    // Check 1 has no payment rows. The notice takes the place of the table and also of the closing
    // thanks.
    const QStringList lines = Print(kReceipt, 1);
    EXPECT_EQ(lines.last(), QStringLiteral("**** No payment ***"));
    EXPECT_FALSE(lines.contains(QStringLiteral("Thank you. Please come again!")));
}

TEST_F(CheckPrintouts, ColumnHeadsWithoutTheirSeparatorPrintAsOneLine)
{
    // This text normally holds the title and the column heads with a separator between them and
    // prints as two lines. A translation without the separator must still print, as a single line
    // directly above the payments.
    qv::g().gLangConn->Execute(QStringLiteral("UPDATE SysLang SET Lang1='Paid by' WHERE id=4528"));
    Exec("UPDATE P_Check SET ItemSubTotal=10 WHERE id=1");
    Exec("INSERT INTO P_Payment (id,CheckID,Amount) VALUES (1,1,10)");
    const QStringList lines = Print(kReceipt, 1);
    EXPECT_EQ(From(lines, QStringLiteral("Paid by"), 2), (QStringList{"Paid by", "Cash|     10.0|      0.0|     10.0"}));
}

TEST_F(CheckPrintouts, AnUnreadableLogoIsLeftOutAndTheHeadStillStartsBelowIt)
{
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='Pn_2_missing.bmp' WHERE id=2");
    Print(kReceipt, 1);
    EXPECT_EQ(Journal().Count(PrintRecord::Kind::Picture), 0);
    // The head starts at 1000, the height kept for a logo, even though no picture was drawn. A
    // missing file therefore does not move the rest of the receipt.
    EXPECT_EQ(Journal().Texts().front().y, 1000);
}

TEST_F(CheckPrintouts, ALogoIsDrawnAboveTheHead)
{
    QImage logo(96, 48, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // The resolution is stored in the picture because the printed width is worked out from it: 96
    // dots at 96 dots an inch are one inch, or 1440 twips.
    logo.setDotsPerMeterX(3780); // 96 dots an inch: 15 twips a dot
    logo.setDotsPerMeterY(3780);
    ASSERT_TRUE(logo.save(dir.path() + QStringLiteral("/Pn_2_logo.png")));
    // A stored name with a folder is reduced to the file in the database's folder.
    Exec("UPDATE P_CheckPrintLayout SET LogoFileName='C:\\Pics\\Pn_2_logo.png' WHERE id=2");
    Print(kReceipt, 1);
    ASSERT_EQ(Journal().Count(PrintRecord::Kind::Picture), 1);
    for (const auto& r : Journal().records)
        if (r.kind == PrintRecord::Kind::Picture) {
            EXPECT_EQ(r.x, 200);
            EXPECT_EQ(r.y, 0);
            // The height is the fixed 1000 of the space above the head, not the 720 that 48 dots
            // would give. The width keeps its natural size.
            EXPECT_EQ(r.height, 1000);
            // A difference of 1 is allowed because 3780 dots a metre is slightly more than 96 an
            // inch, which makes the width a little under 1440.
            EXPECT_NEAR(r.width, 96 * 15, 1);
        }
}

TEST_F(CheckPrintouts, TagsAreReplacedByTheBusinessAndTheCheck)
{
    Exec("UPDATE P_Check SET CashierID=NULL WHERE id=1");
    struct Case {
        const char* text;
        const char* expected;
    };
    // Tags must match in case, and an unknown one stays as written. Values that are NULL, such as
    // the fax number and the cashier, print as nothing and do not leave their tag behind.
    const Case cases[] = {
        {"No tags here", "No tags here"},
        {"<CHECK_NO>/<CHECK_NO>", "1001/1001"},
        {"<check_no> <NOT_A_TAG>", "<check_no> <NOT_A_TAG>"},
        {"<BUSINESS_NAME>|<BUSINESS_ADDRESS>|<PHONE_NO>|<FAX_NO>", "Golden Dragon|1 Harbour Rd|555-1234|"},
        {"<CHECK_DATE> <CHECK_TIME>", "3/4/26 02:05 PM"},
        {"<NO_OF_GUEST>|<TABLE_NAME>|<SERVER_ID>|<SERVER_NAME>|<CASHIER_ID>|<CASHIER_NAME>", "4|T5|00007|Ada||"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReplacePrintTag(1, QString::fromUtf8(c.text)), QString::fromUtf8(c.expected)) << c.text;
    // A check that does not exist leaves its tags; the business's are still filled.
    EXPECT_EQ(ReplacePrintTag(99, QStringLiteral("<BUSINESS_NAME> <CHECK_NO>")), QStringLiteral("Golden Dragon <CHECK_NO>"));
    // A value that holds a tag prints as written: the text typed for a company or a server
    // must not pull in other data.
    Exec("UPDATE P_Company SET CompanyName='<PHONE_NO> Ltd'");
    Exec("UPDATE P_Employee SET EmployeeName='<CASHIER_ID><TABLE_NAME>' WHERE EmployeeId=7");
    // The values put in are not searched for tags again. A replacement that went through the text
    // once for each tag would turn the typed <TABLE_NAME> into T5.
    EXPECT_EQ(ReplacePrintTag(1, QStringLiteral("<BUSINESS_NAME>|<SERVER_NAME>|<TABLE_NAME>")),
              QStringLiteral("<PHONE_NO> Ltd|<CASHIER_ID><TABLE_NAME>|T5"));
    EXPECT_EQ(ReplacePrintTag(99, QStringLiteral("<BUSINESS_NAME>")), QStringLiteral("<PHONE_NO> Ltd"));
    // A business without a name prints an empty name.
    Exec("DELETE FROM P_Company");
    // The brackets make the empty name visible: the tag is gone and nothing stands in its place.
    EXPECT_EQ(ReplacePrintTag(1, QStringLiteral("[<BUSINESS_NAME>]")), QStringLiteral("[]"));
}

TEST_F(CheckPrintouts, AnItemsNameFollowsTheOrderScreensLanguage)
{
    struct Case {
        long id;
        bool firstLanguage;
        const char* expected;
    };
    // An id of zero, below zero or without an item gives an empty name. The soup has no name in
    // the second language, so its first one is used and not a blank.
    const Case cases[] = {{0, true, ""},        {-3, true, ""},      {999, true, ""}, {101, true, "Fried rice"},
                          {101, false, "炒飯"}, {102, false, "Soup"}};
    for (const Case& c : cases) {
        qv::g().gItemDescLang1 = c.firstLanguage;
        EXPECT_EQ(GetItemName(c.id), QString::fromUtf8(c.expected)) << c.id;
    }
}

TEST_F(CheckPrintouts, AnInvoiceNeedsTheRightAndIsPreviewedWhenTheWorkstationSaysSo)
{
    // Refused: the right's message, no other login, nothing printed.
    const PrintResult refused = PrintCheckInvoice(1);
    EXPECT_FALSE(refused.reachedPrinter);
    EXPECT_TRUE(Shown(3554));
    EXPECT_TRUE(Begun().isEmpty());

    // Grants function 20 to group 2, the group of the waiter logged in by PrintingTest. The same
    // call that was refused above now prints.
    Exec("INSERT INTO P_LoginGroupDtl (LoginGroupId,FunctionID) VALUES (2,20)");
    EXPECT_TRUE(PrintCheckInvoice(1).reachedPrinter);
    EXPECT_EQ(Begun(), QStringList{"TICKET"});

    std::vector<PreviewRequest> previews;
    // The hook stands in for the preview window and notes what it is asked to show. It refers to
    // the local list, and PrintingTest removes the hook in its tear-down after the test.
    qv::printing::hooks().ShowPreview.Install([&](const PreviewRequest& r) {
        previews.push_back(r);
        return PrintResult();
    });
    qv::g().gDinePrintPreviewInvoice = true;
    // The print made above left its document in the journal. Without clearing it, the check that
    // the preview starts no document would fail.
    Journal().Clear();
    PrintCheckInvoice(1);
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].printName, kInvoice);
    EXPECT_EQ(previews[0].checkId, 1);
    EXPECT_TRUE(previews[0].showPrint);
    EXPECT_TRUE(Begun().isEmpty());
}

TEST_F(CheckPrintouts, TheOrderListListsTheWholeOrderWithoutPricesAndEveryLineNamed)
{
    const QStringList lines = Print(kOrderList, 1);
    // Parts of the set are indented by their level, and the modifier also gets a star. The
    // instruction has no quantity, and it prints before the modifier although its id is higher.
    // The date follows the yyyy/mm/dd setting and not the locale, which would give 3/4/26.
    const QStringList expected{"<< Order List >>",
                               "Ada",
                               QString(50, u'-'),
                               "Table: T5",
                               "Date:2026/03/04 02:05 PM",
                               "1001",
                               "2|Fried rice",
                               "1|Soup",
                               "3|Beer",
                               "1|Lunch set",
                               "1|  Steak",
                               "    No salt",
                               "1|    * Medium rare",
                               "1|Salad",
                               "Please check your order.",
                               "*** Thank you ***"};
    EXPECT_EQ(lines, expected);
    // The server's name stands at the right.
    const auto server = Journal().Find(QStringLiteral("Ada"));
    // The right end of the name is what is fixed, 140 before the edge at 4000, so a longer name
    // would start further to the left.
    EXPECT_EQ(server.x + qv::printing::RecordedTextWidth(server.font, server.text), 4000 - 140);
}

TEST_F(CheckPrintouts, TheOrderListOfAQuickServiceCheckHasNoServerAndAnEmptyCheckOnlyItsFrame)
{
    // NewCheck does set a server on this check, so the missing name on the print-out comes from
    // the kind of service and not from missing data.
    NewCheck(6, QStringLiteral("S"));
    qv::g().gSystemType = qv::enQuickService;
    const QStringList lines = Print(kOrderList, 6);
    const QStringList expected{"<< Order List >>",         QString(50, u'-'),  "Date:2026/03/04 02:05 PM", "1006",
                               "Please check your order.", "*** Thank you ***"};
    EXPECT_EQ(lines, expected);
}

} // namespace
