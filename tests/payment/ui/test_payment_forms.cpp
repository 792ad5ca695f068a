// The payment forms on the offscreen platform, driven through their buttons, with a screenshot
// per language.
#include "core/LangText.h"
#include "PaymentFixture.h"
#include "floorplan/FloorPlanHooks.h"
#include "orders/OrdersHooks.h"
#include "payment/ui/RegisterScreens.h"
#include "payment/ui/frmAmtPad.h"
#include "payment/ui/frmBill.h"
#include "payment/ui/frmCashier.h"
#include "payment/ui/frmDisplayPayment.h"
#include "payment/ui/frmLocateCheck.h"
#include "payment/ui/frmMenuDiscount.h"
#include "payment/ui/frmRequestCheck.h"
#include "payment/ui/frmRevertPayment.h"
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

namespace {

using namespace paymenttest;
using qvtest::Click;

// The position in this list is the value put in gLangIndex, and the text becomes the end of the
// picture's file name. The language loops run to a fixed 3, so a fourth entry is not tested until
// those bounds change as well.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class PaymentForms : public PaymentTest {
protected:
    // The base set-up has to run first: check 10 is updated here, not inserted, and without its
    // row the UPDATE would change nothing. Afterwards there are two checks to choose from: 0010,
    // which owes 80 and has asked for its bill, and 0011 on table 1.
    void SetUp() override
    {
        PaymentTest::SetUp();
        Exec("INSERT INTO P_Session (id,EmployeeID,SessStatus) VALUES (3,7,'A')");
        Exec("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName) VALUES (7,'E7','Amy')");
        Exec("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName) VALUES (2,'Front')");
        Exec("UPDATE P_Check SET ItemSubTotal=80, RequestCheck=-1, RequestCheckTime='2026-03-04 12:30:00' WHERE id=10");
        // The price has more decimals than the screens show on purpose: 42.36 must appear as 42.4
        // in the billing grid and be stored as 42.4 in the payment row.
        AddDineInCheck(11, "0011", {1}, 42.36);
        // With the super user on, the tests need no rows that grant rights. Those about discounts
        // granted to a login group switch it off themselves.
        qv::g().gIsSuperUser = true;
    }
    // These settings are global and outlive the fixture. The language loops end with index 2, and
    // an ASSERT that fails leaves a test before its own resets, so they are put back here.
    void TearDown() override
    {
        qv::g().gIsSuperUser = false;
        qv::g().gLangIndex = 0;
        PaymentTest::TearDown();
    }
    // Saves the form as it looks at the moment of the call, so the place of the call within a
    // script decides what the picture shows. For frmBill and lang 1 the file is
    // frmBill-zh-Hant.png. A failed ASSERT in here returns from this helper alone; the calling
    // script carries on and still reaches the click that closes its form.
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
};

TEST_F(PaymentForms, TheAmountPadTakesKeysAndScreenshots)
{
    // Each pass builds a new pad after the language is set, so its captions are made in that
    // language.
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmAmtPad pad;
        pad.SetAmountEntered(Cur("80"));
        qvtest::DialogScript script;
        // The script is registered before exec(), because exec() blocks until the dialog closes
        // and the clicks have to happen inside it.
        script.On<frmAmtPad>([lang](frmAmtPad& p) {
            EXPECT_EQ(p.findChild<QLineEdit*>("txtNumDisplay")->text(), "80");
            // The first key replaces the 80 the pad opened with instead of adding to it. The keys
            // 1, 0 and .5 therefore give 10.5, not 8010.5.
            Click(p, "cmdNumPad_6");  // 1
            Click(p, "cmdNumPad_10"); // 0
            Click(p, "cmdNumPad_14"); // .5
            Screenshot(p, "frmAmtPad", lang);
            Click(p, "cmdNumPad_20"); // OK
        });
        pad.exec();
        EXPECT_FALSE(pad.CancelForm());
        EXPECT_EQ(pad.AmountEntered(), Cur("10.5"));
    }
}

TEST_F(PaymentForms, ThePaymentDisplayShowsTheChangeOnlyWhenAsked)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmDisplayPayment shown;
        // 100 handed over for 80 leaves 20, which lblChange shows as 20.0. The leading true is
        // what lets the form show the change; the second half of the test passes false.
        shown.SetPayment({true, Cur("80"), Cur("100"), Cur("20")});
        qvtest::DialogScript script;
        script.On<frmDisplayPayment>([lang](frmDisplayPayment& d) {
            EXPECT_EQ(qvtest::Caption(d, "lblChange"), "20.0");
            EXPECT_TRUE(qvtest::Shows(d, "lblPaid"));
            Screenshot(d, "frmDisplayPayment", lang);
            Click(d, "cmdClose");
        });
        shown.exec();
    }
    frmDisplayPayment blind;
    // With the flag off the net amount still shows while the change label is hidden. The form
    // takes the choice from the data it is given, so it must be set before exec().
    blind.SetPayment({false, Cur("80"), Cur("80"), Currency()});
    qvtest::DialogScript script;
    script.On<frmDisplayPayment>([](frmDisplayPayment& d) {
        EXPECT_TRUE(qvtest::Shows(d, "lblNet"));
        EXPECT_FALSE(qvtest::Shows(d, "lblChange"));
        Click(d, "cmdClose");
    });
    blind.exec();
}

TEST_F(PaymentForms, TheTenderFormSettlesByACardAndCash)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The pass before has settled check 10. Its payments are removed and the check is opened
        // again, or PaymentRows would also return the rows of the earlier language.
        Exec("DELETE FROM P_Payment");
        Exec("UPDATE P_Check SET CheckStatus='O' WHERE id=10");
        frmCashier cashier;
        cashier.SetCheckId(kCheck);
        cashier.SetNetPrice(Cur("80"));
        // The pad answers are used in order, one for each tender: the first 50 goes to the card,
        // the second to cash. Clearing displays makes the count of one further down belong to this
        // pass alone.
        padAnswers = {Cur("50"), Cur("50")};
        displays.clear();
        qvtest::DialogScript script;
        script.On<frmCashier>([lang](frmCashier& c) {
            // Methods added on site come first: the card delivered with the system is second.
            EXPECT_EQ(qvtest::Caption(c, "cmdPayType_1"), "Visa");
            Click(c, "cmdPayType_1");
            EXPECT_EQ(qvtest::Caption(c, "lblPaid"), "50.0");
            // Still due, not a change below zero.
            EXPECT_EQ(qvtest::Caption(c, "lblChange"), "30.0");
            // The same label serves for the amount due and for change, so its caption is checked
            // together with its figure. The expected text is looked up in the language of the
            // pass.
            EXPECT_EQ(qvtest::Caption(c, "lbpChange"), bas_common::GetLangText(35506));
            Screenshot(c, "frmCashier", lang);
            // Cash covers the remaining 30, so the form settles and closes by itself; no further
            // click is needed for exec() to return.
            Click(c, "cmdCashPay");
        });
        cashier.exec();
        EXPECT_FALSE(cashier.CancelForm());
        EXPECT_TRUE(cashier.Settled());
        // The amount comes before the tendered sum in each row. The card pays 50 of 50, while cash
        // applies 30 of the 50 handed over, so the amounts add up to the 80 due and not to the 100
        // received.
        EXPECT_EQ(PaymentRows(kCheck), (QStringList{"1 50 50 0 C 5", "0 30 50 0 C 5"}));
        ASSERT_EQ(displays.size(), 1u);
        // The change is what cash brought beyond the rest due: 50 - 30 = 20.
        EXPECT_EQ(displays[0].change, Cur("20"));
    }
}

TEST_F(PaymentForms, TheTenderFormGoesBackWithoutWritingAndClosesWithoutASession)
{
    {
        frmCashier cashier;
        cashier.SetCheckId(kCheck);
        cashier.SetNetPrice(Cur("80"));
        // There is one answer for two clicks on cash. The first click takes the 30, and the second
        // finds none left, which counts as a cancelled pad.
        padAnswers = {Cur("30")};
        qvtest::DialogScript script;
        script.On<frmCashier>([](frmCashier& c) {
            Click(c, "cmdCashPay");
            // Takes the tender of 30 off the list again, so the empty list below shows both that
            // the deletion worked and that the cancelled pad added no row.
            Click(c, "cmdDelPayment");
            Click(c, "cmdCashPay"); // the pad is cancelled: nothing added
            EXPECT_EQ(c.findChild<QTableWidget*>("lvPayment")->rowCount(), 0);
            Click(c, "cmdGoBack");
        });
        cashier.exec();
        EXPECT_TRUE(cashier.CancelForm());
    }
    // Without an open session for the register the form must not take money. No script is
    // installed for this second form, so exec() returns only because the form ends itself.
    sessionOfRegister2 = 0;
    frmCashier cashier;
    cashier.SetCheckId(kCheck);
    cashier.SetNetPrice(Cur("80"));
    cashier.exec(); // closes itself
    EXPECT_TRUE(cashier.CancelForm());
    // Checked once for both forms: neither the tender that was deleted nor the form without a
    // session may leave a payment row or change the status of the check.
    EXPECT_EQ(Count("P_Payment"), 0);
    EXPECT_EQ(CheckStatus(kCheck), "O");
}

// A change of payments whose tenders already pay the check: a voucher above what is still due
// is refused, and the refusal settles nothing; the form stays open until a tender is taken.
TEST_F(PaymentForms, ARefusedTenderDoesNotSettle)
{
    // The check is closed and the payment of 80 covers it completely, so nothing is due when the
    // form opens in the mode for changing payments.
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=10");
    Exec("INSERT INTO P_Payment (id,PayMethodId,CashRegHistId,CheckID,Amount,TenderedAmount) VALUES (1,1,?,10,80,80)",
         {kSession});
    // The rows are noted before the form opens and compared after it closes, which also catches a
    // payment that was rewritten or removed and not just one that was added.
    const QStringList paid = PaymentRows(kCheck);
    frmCashier cashier;
    cashier.SetCheckId(kCheck);
    cashier.SetNetPrice(Cur("80"));
    cashier.SetMntMode(1);
    // The voucher offers 80 while 0 is due, so any amount above zero is too much and must be
    // refused.
    padAnswers = {Cur("80")};
    displays.clear();
    qvtest::DialogScript script;
    script.On<frmCashier>([this](frmCashier& c) {
        Click(c, "cmdPayType_0");
        EXPECT_TRUE(WasShown(35501));
        EXPECT_FALSE(c.Settled());
        EXPECT_TRUE(c.isVisible());
        // The one row is the payment already on file, loaded by the form; the refused voucher has
        // not been added to it.
        EXPECT_EQ(c.findChild<QTableWidget*>("lvPayment")->rowCount(), 1);
        Click(c, "cmdGoBack");
    });
    cashier.exec();
    EXPECT_TRUE(cashier.CancelForm());
    EXPECT_FALSE(cashier.Settled());
    EXPECT_TRUE(displays.empty());
    EXPECT_EQ(PaymentRows(kCheck), paid);
}

TEST_F(PaymentForms, TheBillingScreenTakesQuickCashAndLocatesChecks)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_Payment");
        // There is no WHERE because check 11 was closed by the pass before and has to be back in
        // the grid, which is expected to hold three rows.
        Exec("UPDATE P_Check SET CheckStatus='O'");
        frmBill bill;
        qvtest::DialogScript script;
        script.On<frmBill>([this, lang](frmBill& b) {
            auto* grid = b.Grid();
            ASSERT_EQ(grid->rowCount(), 3); // 0010 on two tables (requested first), then 0011
            EXPECT_EQ(grid->item(0, 0)->text(), "0010");
            EXPECT_EQ(grid->item(2, 3)->text(), "42.4");
            Screenshot(b, "frmBill", lang);
            // Each click moves one row down. Two clicks lead from the first row, past both rows of
            // check 0010, to row 2 with check 0011.
            Click(b, "cmdNav_1");
            Click(b, "cmdNav_1");
            EXPECT_EQ(grid->currentRow(), 2);
            padAnswers = {Cur("50")};
            // Quick cash settles the selected check without the tender form: 50 is taken for 42.4,
            // check 11 closes, and its row leaves the grid, which goes from three rows to two.
            Click(b, "cmdCash");
            EXPECT_EQ(CheckStatus(11), "C");
            EXPECT_EQ(grid->rowCount(), 2);
            Click(b, "cmdExit");
        });
        bill.exec();
        // The row holds 42.4, the amount as charged, and not the 42.36 of the check. The 50 beside
        // it is the sum handed over.
        EXPECT_EQ(PaymentRows(11), QStringList{"0 42.4 50 0 C 5"});
    }
}

TEST_F(PaymentForms, TheLocatorHandsBackANumberOrATableName)
{
    // Each case gives the button to press, the setting that goes with it, what the number pad
    // returns, and the two results. A search fills one of the results and leaves the other empty.
    struct Case {
        const char* button;
        long by;
        QString typed;
        const char* checkNo;
        const char* tableName;
    };
    // The second case confirms the pad with nothing typed. That is still an answer: the form is
    // not cancelled and hands back an empty check number.
    const std::vector<Case> cases = {
        {"cmdByCheckNo", 0, QStringLiteral("12"), "12", ""},
        {"cmdByCheckNo", 0, QString(), "", ""},
        {"cmdByTableName", 1, QStringLiteral("5"), "", "5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // The setting is stored before the locator is built, so the form finds it in place whether
        // it reads it on opening or at the click.
        qv::g().gLocateTableBySettleCheck = c.by;
        user.numPadAnswers = {c.typed};
        frmLocateCheck locator;
        qvtest::DialogScript script;
        const QString button = QString::fromLatin1(c.button);
        script.On<frmLocateCheck>([button](frmLocateCheck& l) { Click(l, button); });
        locator.exec();
        EXPECT_FALSE(locator.CancelForm());
        EXPECT_EQ(locator.CheckNoSelected(), QString::fromLatin1(c.checkNo));
        EXPECT_EQ(locator.TableNameSelected(), QString::fromLatin1(c.tableName));
    }
    // The setting is reset so that the pictures show the form in its default state. The prompt
    // checked next is the last one asked, which belongs to the table name case at the end of the
    // list.
    qv::g().gLocateTableBySettleCheck = 0;
    EXPECT_EQ(user.numPadAsked.back().displayPrompt, qvui::Text(4077));
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmLocateCheck locator;
        qvtest::DialogScript script;
        script.On<frmLocateCheck>([lang](frmLocateCheck& l) {
            Screenshot(l, "frmLocateCheck", lang);
            Click(l, "cmdExit");
        });
        locator.exec();
        EXPECT_TRUE(locator.CancelForm());
    }
}

TEST_F(PaymentForms, TheRequestDialogRequestsAndTheSelectionPicks)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        // The request made in the pass before is withdrawn, so that finding the flag set again
        // proves the click of this pass worked.
        Exec("UPDATE P_Check SET RequestCheck=0 WHERE id=11");
        frmRequestCheck request;
        request.SetTableId(1);
        qvtest::DialogScript script;
        script.On<frmRequestCheck>([lang](frmRequestCheck& r) {
            ASSERT_EQ(r.List()->rowCount(), 2);
            // The list opens on its first check, so one step down selects 0011 before the request
            // is made.
            Click(r, "cmdNav_1");
            Click(r, "cmdFunction_0"); // request 0011
            Screenshot(r, "frmRequestCheck", lang);
            Click(r, "cmdFunction_2");
        });
        request.exec();
        EXPECT_FALSE(request.CancelForm());
        EXPECT_TRUE(One("SELECT RequestCheck FROM P_Check WHERE id=11").toBool());
        // A request is stored in two places, the flag on the check and the status of its table,
        // and both have to be written.
        EXPECT_EQ(One("SELECT TableStatus FROM P_Tables WHERE id=1").toString(), "REQCHECK");
    }
    // The selection dialog changes nothing; it hands back the id of the row picked. One step down
    // from the first row gives check 11.
    frmSelectCheck select;
    select.SetTableId(1);
    qvtest::DialogScript script;
    script.On<frmSelectCheck>([](frmSelectCheck& s) {
        Click(s, "cmdNav_1");
        Click(s, "cmdSelectCheck");
    });
    select.exec();
    EXPECT_FALSE(select.CancelForm());
    EXPECT_EQ(select.IdSelected(), 11);
}

TEST_F(PaymentForms, TheDiscountAndSurchargePadsHandBackTheDefinitionPicked)
{
    // The two discounts differ in DiscountType. The pad is opened for type 0, so Staff gets the
    // first button and the second stays blank although the table has two rows.
    Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountPercent,DiscountMethod,DiscountType,ButtonColor) VALUES "
         "(1,'Staff',10,0,0,65280),(2,'Item only',5,0,1,NULL)");
    Exec("INSERT INTO P_Surcharge (id,SurchargeName,SurchargeAmount,SurchargeMethod) VALUES (1,'Corkage',3.5,1)");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmMenuDiscount pad;
        pad.SetDiscountType(0);
        pad.SetDiscountTypeDesc(qvui::Text(3158));
        qvtest::DialogScript script;
        script.On<frmMenuDiscount>([lang](frmMenuDiscount& p) {
            EXPECT_EQ(p.Item(1)->text(), "");
            EXPECT_FALSE(p.Item(1)->isVisible()); // blank: hidden, nothing to press
            Screenshot(p, "frmMenuDiscount", lang);
            Click(p, "cmdItem_0");
        });
        pad.exec();
        EXPECT_FALSE(pad.CancelForm());
        EXPECT_EQ(pad.DiscountName(), "Staff");
        EXPECT_EQ(pad.DiscountMethod(), 0);
        EXPECT_EQ(pad.Discount().toDouble(), 10.0);
    }
    // The surcharge pad needs no type set first. It hands back the stored amount of 3.5 as it is,
    // and with a single definition its second button is hidden too.
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmMenuSurcharge surcharge;
        qvtest::DialogScript script;
        script.On<frmMenuSurcharge>([lang](frmMenuSurcharge& p) {
            EXPECT_EQ(p.windowTitle(), qvui::Text(3121));
            EXPECT_FALSE(p.Item(1)->isVisible());
            Screenshot(p, "frmMenuSurcharge", lang);
            Click(p, "cmdItem_0");
        });
        surcharge.exec();
        EXPECT_EQ(surcharge.SurchargeName(), "Corkage");
        EXPECT_EQ(surcharge.Surcharge().toCurrency(), Cur("3.5"));
    }
    qv::g().gLangIndex = 0;
    // No discount of the type for this login group: told, and Exit leaves cancelled.
    qv::g().gIsSuperUser = false;
    frmMenuDiscount none;
    // Type 1 does have a definition, 'Item only', but no row grants it to the login group. With
    // the super user off, the list is therefore empty.
    none.SetDiscountType(1);
    qvtest::DialogScript exitScript;
    exitScript.On<frmMenuDiscount>([](frmMenuDiscount& p) { Click(p, "cmdExit"); });
    none.exec();
    EXPECT_TRUE(none.CancelForm());
    EXPECT_TRUE(WasShown(3956));
}

// The pad stays open while a manager works on the definitions at another workstation: a tap
// on a discount changed, deleted or no longer granted meanwhile applies nothing; the pad
// shows the discounts as they now are and the next tap takes what it shows.
TEST_F(PaymentForms, ADiscountChangedElsewhereWhileThePadIsOpenIsNotAppliedAsShown)
{
    // The statement in meanwhile runs while the pad is open. The last two fields tell what the
    // second tap must hand back.
    struct Case {
        const char* name;
        const char* meanwhile;
        const char* picked;
        double value;
    };
    // After the change Staff is still first, now with 15. In the other two cases Staff disappears
    // and Lunch moves up, so the same first button gives 20.
    const Case cases[] = {
        {"changed", "UPDATE P_PromotionDiscount SET DiscountPercent=15 WHERE id=1", "Staff", 15},
        {"deleted", "DELETE FROM P_PromotionDiscount WHERE id=1", "Lunch", 20},
        {"no longer granted", "DELETE FROM P_LoginGroupDiscount WHERE DiscountId=1", "Lunch", 20},
    };
    // Grants are looked at for ordinary users, so the third case would prove nothing with the
    // super user on.
    qv::g().gIsSuperUser = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_PromotionDiscount");
        Exec("DELETE FROM P_LoginGroupDiscount");
        Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,DiscountPercent,DiscountMethod,DiscountType) VALUES "
             "(1,'Staff',10,0,0),(2,'Lunch',20,0,0)");
        Exec("INSERT INTO P_LoginGroupDiscount (id,LoginGroupId,DiscountId) VALUES (1,?,1),(2,?,2)",
             {qv::g().gLoginGroupId, qv::g().gLoginGroupId});
        // Messages pile up over the cases. Without clearing them, message 9814 from an earlier
        // case would satisfy the check in a later one.
        user.shown.clear();
        frmMenuDiscount pad;
        pad.SetDiscountType(0);
        qvtest::DialogScript script;
        script.On<frmMenuDiscount>([&](frmMenuDiscount& p) {
            Exec(c.meanwhile);
            // The button still says Staff at 10 percent, but the row behind it has changed. This
            // tap reports that and refreshes the pad, and it must not close it.
            Click(p, "cmdItem_0");
            EXPECT_TRUE(WasShown(9814));
            EXPECT_TRUE(p.isVisible());
            Click(p, "cmdItem_0");
        });
        pad.exec();
        EXPECT_FALSE(pad.CancelForm());
        EXPECT_EQ(pad.DiscountName(), c.picked);
        EXPECT_EQ(pad.Discount().toDouble(), c.value);
    }
}

TEST_F(PaymentForms, ThePaymentVoidReopensTheCheckPicked)
{
    Exec("UPDATE P_Check SET CheckStatus='C', CheckCreationTime='2026-03-04 10:00:00' WHERE id=10");
    Exec("INSERT INTO P_Payment (id,CashRegHistId,CheckID,Amount) VALUES (1,5,10,80)");
    // The list on the Chinese screens too, its columns whole.
    for (int lang = 1; lang <= 2; ++lang) {
        qv::g().gLangIndex = lang;
        frmRevertPayment look;
        qvtest::DialogScript shot;
        shot.On<frmRevertPayment>([lang](frmRevertPayment& r) {
            ASSERT_EQ(r.List()->rowCount(), 1);
            // Lets pending layout and resize events finish, so that the widths measured next are
            // those the user sees.
            QApplication::processEvents();
            const QFontMetrics fm(r.List()->font());
            for (int c = 1; c < r.List()->columnCount(); ++c)
                EXPECT_GE(r.List()->columnWidth(c), fm.horizontalAdvance(r.List()->item(0, c)->text())) << c;
            Screenshot(r, "frmRevertPayment", lang);
            Click(r, "cmdClose");
        });
        look.exec();
    }
    qv::g().gLangIndex = 0;
    frmRevertPayment revert;
    // The answers are used in order, No for the first question and Yes for the second. The click
    // with no row selected must ask nothing, or it would use up the No.
    user.Answer(qv::vbNo);
    user.Answer(qv::vbYes);
    qvtest::DialogScript script;
    script.On<frmRevertPayment>([this](frmRevertPayment& r) {
        ASSERT_EQ(r.List()->rowCount(), 1);
        // Nothing picked yet: nothing is asked, nothing voided.
        user.shown.clear();
        Click(r, "cmdVoid");
        EXPECT_TRUE(user.shown.empty());
        EXPECT_EQ(CheckStatus(kCheck), "C");
        r.List()->selectRow(0);
        Screenshot(r, "frmRevertPayment", 0);
        Click(r, "cmdVoid"); // No
        EXPECT_EQ(CheckStatus(kCheck), "C");
        Click(r, "cmdVoid"); // Yes
    });
    revert.exec();
    // Voiding keeps the payment row and marks it V, while the check goes back to open and can be
    // paid again.
    EXPECT_EQ(CheckStatus(kCheck), "O");
    EXPECT_EQ(Count("P_Payment", "PaymentStatus='V'"), 1);
}

TEST_F(PaymentForms, TheFloorPlanAndTheOrderScreenReachTheirPaymentDialogs)
{
    qv::ScreenRegistry registry;
    // Registering the screens also installs the hooks of the floor plan and the order screen,
    // which is why the calls below open real payment dialogs.
    payment_ui::RegisterScreens(registry);
    qv::g().gShowSettleCheckLayout = true;
    {
        // Each block gives its script a scope of its own, so one script has ended before the next
        // is installed.
        qvtest::DialogScript script;
        script.On<frmBill>([](frmBill& b) {
            // Table 2 holds only check 0010.
            EXPECT_EQ(b.Grid()->rowCount(), 1);
            Click(b, "cmdExit");
        });
        qv::floorplan::hooks().Bill(2);
    }
    qv::g().gShowSettleCheckLayout = false;
    {
        qvtest::DialogScript script;
        script.On<frmRequestCheck>([](frmRequestCheck& r) {
            EXPECT_EQ(r.List()->rowCount(), 2);
            Click(r, "cmdFunction_2");
        });
        qv::floorplan::RequestCheckRequest request;
        request.TableId = 1;
        // Closing with cmdFunction_2 counts as finished, not cancelled, even though no request was
        // made.
        EXPECT_FALSE(qv::floorplan::hooks().RequestCheck(request).cancelled);
    }
    // The definition stores the reduction as a positive 5. The hook hands it to the order screen
    // as -5, so the sign changes on the way and must not be changed again by the caller.
    Exec("INSERT INTO P_PromotionDiscount (id,DiscountName,Adjustment,DiscountMethod,DiscountType) VALUES (1,'Less5',5,2,0)");
    {
        qvtest::DialogScript script;
        script.On<frmMenuDiscount>([](frmMenuDiscount& p) { Click(p, "cmdItem_0"); });
        qv::orders::DiscountEntry entry;
        ASSERT_TRUE(qv::orders::hooks().MenuDiscount(0, QStringLiteral("Check"), entry));
        EXPECT_EQ(entry.DiscName, "Less5");
        EXPECT_EQ(entry.DiscMethod, 2);
        EXPECT_EQ(entry.DiscValue.toCurrency(), Cur("-5"));
    }
    {
        qvtest::DialogScript script;
        script.On<frmAmtPad>([](frmAmtPad& p) {
            // The $50 key replaces the 12 passed in rather than adding to it, so the result is 50
            // and not 62.
            Click(p, "cmdNumPad_17"); // $50
            Click(p, "cmdNumPad_20");
        });
        Currency amount = Cur("12");
        ASSERT_TRUE(qv::orders::hooks().AmtPad(amount));
        EXPECT_EQ(amount, Cur("50"));
    }
    // The hooks are global. They are replaced by default ones so that later tests do not open
    // payment dialogs through them.
    qv::floorplan::hooks() = qv::floorplan::FloorPlanHooks();
    qv::orders::hooks() = qv::orders::OrdersHooks();
    EXPECT_TRUE(registry.Has(QStringLiteral("CASHIER")));
}

} // namespace
