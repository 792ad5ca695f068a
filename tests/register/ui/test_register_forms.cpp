// The register forms on the offscreen platform, driven through their buttons, with a screenshot
// per language.
#include "RegisterFixture.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "printing/ui/PreviewPicture.h"
#include "register/RegisterHooks.h"
#include "register/ui/frmCashIn.h"
#include "register/ui/frmCashOut.h"
#include "register/ui/frmGetCloseDate.h"
#include "register/ui/frmMntCashUnit.h"
#include "register/ui/frmMntPayOut.h"
#include "register/ui/frmPayOut.h"
#include "register/ui/frmPreviewPrnList.h"
#include "register/ui/frmSelectRegister.h"
#include "register/ui/frmStatusCR.h"
#include "register/ui/frmStatusCRHistory.h"
#include "support/TouchStyleScope.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The index here is the same number the tests put into gLangIndex, and the text becomes the suffix
// of the screenshot's name: 0 gives "-en.png", 2 gives "-zh-Hans.png". Index 0 is the one language
// whose captions may hold Latin letters, which is why the tests guard ExpectChinese with lang > 0.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Holds what the form tests share. A language loop sets gLangIndex first, then constructs the
// form, shows it, works its buttons and reads captions, message numbers and the database. Messages
// and questions go through the fixture's user object, so answers are queued before the click that
// needs them, and shown messages are read after it. The rows a test writes outlive one pass of its
// loop, so a pass that changes them clears or restores them.
class RegisterForms : public qvtest::RegisterTest {
protected:
    // Static, so that the dialog handlers, which capture no this, can call it too. It returns void
    // because ASSERT_TRUE leaves by a plain return; a failure here ends the helper and is
    // recorded, but the calling test goes on. The value of lang must be 0 to 2, since it indexes
    // kLanguages unchecked.
    static void Screenshot(QWidget& form, const char* name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        // mkpath also returns true when the folder already exists, so every screenshot can ask for
        // it.
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path =
            folder + u'/' + QString::fromLatin1(name) + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        // The lists fit their columns on the next turn of the event loop, as on the screen.
        QCoreApplication::processEvents();
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    // Events are processed once after show(), so that what the form posts while opening has run
    // before a test reads a caption or clicks a key.
    static void Show(QWidget& form)
    {
        form.show();
        QApplication::processEvents();
    }
    // Brought down to a 1024x768 terminal, the window and every key it shows stay on the screen.
    static void ExpectReachableOnATerminal(QWidget& form, const char* shot, int lang)
    {
        // Taken before the check, which may leave the form at another size. The screenshot comes
        // before the size is put back, so it shows the form as the check left it, and the test
        // then continues at the designed size.
        const QSize designed = form.size();
        const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(form);
        EXPECT_TRUE(outside.isEmpty()) << shot << ' ' << qPrintable(outside.join(u' '));
        Screenshot(form, shot, lang);
        form.resize(designed);
    }
    // Checks for the absence of the letters A-Z and a-z and for nothing else: digits, signs and
    // spaces are accepted, and an empty caption gives the loop nothing to test.
    static void ExpectChinese(const QString& text)
    {
        for (QChar c : text) EXPECT_FALSE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << text.toStdString();
    }
    // Enters a count as a cashier does, through the pad on the screen and not by setting the text.
    // The box is found as "name_row", for example txtCashQty_1, and is given the focus first,
    // because the pad's keys carry no hint of the box they are meant for.
    static void Type(QWidget& form, const char* box, int row, const QString& keys)
    {
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QString::fromLatin1(box)).arg(row));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QApplication::processEvents();
        // A pad key is numbered by the digit's place in "789456123": '7' is cmdNumPad_0, '4' is
        // cmdNumPad_3, '2' is cmdNumPad_7. A character not found there falls to key 9, which is
        // how '0' is reached, so keys should hold digits only.
        for (QChar k : keys)
            qvtest::Click(form,
                          QStringLiteral("cmdNumPad_%1")
                              .arg(QStringLiteral("789456123").indexOf(k) >= 0 ? QStringLiteral("789456123").indexOf(k) : 9));
    }
};

} // namespace

TEST_F(RegisterForms, ThePickerOffersOnlyRegistersThatSuitThePurpose)
{
    // Register 2 gets an open session, while register 1 has no history at all and so counts as
    // signed out. That gives the picker one register of each kind.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInDate, SignIOStatus) VALUES (1,2,'2026-12-14 09:00:00','C');");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmSelectRegister f;
        f.FormCaption = bas_common::GetLangText(3695);
        // Mode 1 asks for a register to sign in, so the one already signed in is the one refused.
        f.CashIOMode = 1;
        Show(f);
        // Sorted by name: Bar (signed in, off for a sign-in) then Front (signed out).
        auto* bar = f.findChild<QPushButton*>(QStringLiteral("cmdCashRegistry_0"));
        auto* front = f.findChild<QPushButton*>(QStringLiteral("cmdCashRegistry_1"));
        ASSERT_TRUE(bar && front);
        // The refusal is a property of the button and not its disabled state: a disabled button
        // would take no touch and could not explain itself, which the click further down relies
        // on.
        EXPECT_TRUE(bar->property("refused").toBool());
        EXPECT_FALSE(front->property("refused").toBool());
        EXPECT_FALSE(qvtest::Shows(f, QStringLiteral("cmdCashRegistry_2")));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("cmdExit")));
        Screenshot(f, "frmSelectRegister", lang);
        // A touch on the signed-in register says why it cannot be chosen; the picker stays.
        user.shown.clear();
        qvtest::Click(f, QStringLiteral("cmdCashRegistry_0"));
        // The list was emptied just before the touch, so the single message must come from it.
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(38100));
        EXPECT_TRUE(f.isVisible());
        qvtest::Click(f, QStringLiteral("cmdCashRegistry_1"));
        // Choosing a suitable register ends the picker without a cancel and leaves the chosen id
        // to be read from the form.
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.CashRegisterIdSelected(), 1);
    }
}

TEST_F(RegisterForms, TheSignInCountsThroughThePadAndSignsIn)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // The pass before has signed the register in and stored its counts. Without this the next
        // language would open on a register that is already signed in.
        Exec("DELETE FROM P_CashRegHistory; DELETE FROM P_CashRegCashItems;");
        frmCashIn f;
        Show(f);
        // Rows run from the largest denomination down, so row 1 is 20 and row 3 is 0.25. Two and
        // four pieces give 40 and 1, together the 41.0 expected below.
        Type(f, "txtCashQty", 1, QStringLiteral("2"));
        Type(f, "txtCashQty", 3, QStringLiteral("4"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblCashTotal_1")), QStringLiteral("40"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash")), QStringLiteral("41.0"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("cmdSave")));
        Screenshot(f, "frmCashIn", lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.SignedIn());
        // The amount is compared with the stored value, not with the caption, so "41" here and
        // "41.0" on the screen are the same sum in two forms.
        EXPECT_EQ(One("SELECT CashInAmount FROM P_CashRegHistory WHERE SignIOStatus='C'").toCurrency().toString(),
                  QStringLiteral("41"));
    }
}

TEST_F(RegisterForms, ASignInTakenByAnotherWorkstationSaysSoAndOffersNoSave)
{
    const char* const otherSignIn = "INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, "
                                    "CashInAmount, SignIOStatus) VALUES (3,1,6,'2026-12-13 09:00:00',80,'C');";
    // The other workstation signs the register in before this screen opens, or while it is open.
    for (const bool beforeOpening : {true, false}) {
        // Frees the register and the id 3, which the other workstation's row uses in both passes.
        Exec("DELETE FROM P_CashRegHistory;");
        if (beforeOpening) Exec(otherSignIn);
        frmCashIn f;
        user.shown.clear();
        Show(f);
        // In the first pass the conflict is found while the form opens. In the second the form has
        // opened on a free register and a count is typed, so the conflict can only be found when
        // OK tries to write.
        if (!beforeOpening) {
            Type(f, "txtCashQty", 0, QStringLiteral("1"));
            Exec(otherSignIn);
            qvtest::ClickEnabled(f, QStringLiteral("cmdOk"));
        }
        ASSERT_FALSE(user.shown.empty()) << beforeOpening;
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3639)) << beforeOpening;
        // Both keys must be off afterwards, or the cashier could try again to store a count for a
        // session that belongs to someone else.
        EXPECT_FALSE(qvtest::Child<QPushButton>(f, QStringLiteral("cmdOk"))->isEnabled()) << beforeOpening;
        EXPECT_FALSE(qvtest::Child<QPushButton>(f, QStringLiteral("cmdSave"))->isEnabled()) << beforeOpening;
        EXPECT_FALSE(f.SignedIn());
        // The one row is the other workstation's: the refused sign-in has added none of its own.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory").toInt(), 1);
    }
}

TEST_F(RegisterForms, TheSignOutTicksCountsAndCloses)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // OpenSessionWithPayments writes session 7 and its payments anew in each pass, so the rows
        // of the pass before, signed out by now, have to go first.
        Exec("DELETE FROM P_CashRegHistory; DELETE FROM P_Payment; DELETE FROM P_CashRegCashItems;");
        OpenSessionWithPayments();
        frmCashOut f;
        f.resize(1280, 800);
        Show(f);
        auto* cards = f.findChild<QListWidget*>(QStringLiteral("lvCreditCard"));
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->count(), 2);
        qvtest::Click(f, QStringLiteral("cmdSlipsBtn_0")); // verify every card
        // The third label of a group is the difference, counted less expected. With both cards
        // ticked it is 2 - 2, shown as (0).
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCC_2")), QStringLiteral("(0)"));
        Type(f, "txtCashQty", 1, QStringLiteral("3"));
        // The drawer should hold the float of 50 and 15 of cash payments, 65 in all, as there is
        // no pay-out here. Three pieces of 20 make 60, so the difference is -5.0.
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash_2")), QStringLiteral("-5.0"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpExpected")));
        // The session's start reads as the screens show times, not in its stored form.
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblCashInDateTime")),
                  qv::ShowDateTime(QDateTime(QDate(2026, 12, 13), QTime(9, 0))));
        Screenshot(f, "frmCashOut", lang);
        ExpectReachableOnATerminal(f, "frmCashOut-1024", lang);
        // Both answers are queued before the click because OK asks its questions while the click
        // is still running. The second is needed only because the count is 5 short.
        user.Answer(qv::vbYes);
        user.Answer(qv::vbYes); // the discrepancy
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.SignedOut());
        // The form's own word is not enough: session 7 must have got its sign-out date in the
        // database.
        EXPECT_FALSE(One("SELECT CashOutDate FROM P_CashRegHistory WHERE id=7").isNothing());
    }
}

TEST_F(RegisterForms, ASignOutReadAgainAfterAChangeElsewhereKeepsTheCountAndTheTicks)
{
    OpenSessionWithPayments();
    frmCashOut f;
    f.resize(1280, 800);
    Show(f);
    auto* cards = f.findChild<QListWidget*>(QStringLiteral("lvCreditCard"));
    ASSERT_NE(cards, nullptr);
    ASSERT_EQ(cards->count(), 2);
    qvtest::Click(f, QStringLiteral("cmdSlipsBtn_0")); // verify every card
    Type(f, "txtCashQty", 1, QStringLiteral("3"));     // three of 20
    // Another workstation pays out 5 from the drawer while the cashier counts.
    Exec("INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, PayTo) VALUES (1,7,1,5,'Market');"
         "UPDATE P_CashRegHistory SET PayOut=5 WHERE id=7;");
    // The form was loaded before the pay-out was written, so this save meets a session that has
    // changed. It must be refused with a message instead of storing figures worked out from the
    // old total.
    qvtest::Click(f, QStringLiteral("cmdSave"));
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(96003));
    // The session is shown again with the new pay-out, and what was counted and ticked stays.
    EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblCashPayoutTotal")), QStringLiteral("5.0"));
    // Reading the session again replaces what came from the database, but not the cashier's
    // unsaved work: the quantity 3 still gives 60.0, and both cards still count as found.
    EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtCashQty_1"))->text(), QStringLiteral("3"));
    EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash_1")), QStringLiteral("60.0"));
    EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCC_2")), QStringLiteral("(0)"));
    for (int i = 0; i < cards->count(); ++i) EXPECT_EQ(cards->item(i)->checkState(), Qt::Checked);
    // Saved now, the count and the ticks reach the database.
    qvtest::Click(f, QStringLiteral("cmdSave"));
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3222));
    // InOutType 'O' picks the sign-out count, kept apart from the sign-in count of the same
    // register.
    EXPECT_EQ(One("SELECT UnitCount2 FROM P_CashRegCashItems WHERE CashRegisterId=1 AND InOutType='O'").toInt(), 3);
    // Compared with 0 and not with 1, since a true flag may be stored as another non-zero number
    // such as -1.
    EXPECT_NE(One("SELECT Verified FROM P_Payment WHERE id=4").toInt(), 0);
}

TEST_F(RegisterForms, APayOutIsEnteredWithItsTypeAndReceiver)
{
    // Written once, outside the loop, so the pay-outs of the three passes add up in the same
    // session.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInDate, SignIOStatus) VALUES (7,1,'2026-12-14 09:00:00','C');");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmPayOut f;
        f.CashRegHistId = 7;
        Show(f);
        // The pick is queued before the click that opens the list. The number is the id of the
        // type chosen, 2 for Tips, as 6 below is the id of an employee.
        user.pickAnswers.push_back(2);
        qvtest::Click(f, QStringLiteral("cmdListPayoutType"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblPayOutType")), QStringLiteral("Tips"));
        // No receiver yet: refused, nothing written.
        auto* amount = f.findChild<QLineEdit*>(QStringLiteral("medPayOutAmount"));
        amount->setText(QStringLiteral("12.5"));
        qvtest::Click(f, QStringLiteral("cmdOk"));
        // Type and amount are already valid here, so the missing receiver is the only ground for
        // the refusal. The form stays open with its entries, and the same OK succeeds once an
        // employee is picked.
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3689));
        user.pickAnswers.push_back(6);
        qvtest::Click(f, QStringLiteral("cmdListEmployee"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpPayOutType")));
        Screenshot(f, "frmPayOut", lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.CancelForm());
    }
    // Three languages with one pay-out of 12.5 each give 37.5. A refused OK that had written
    // something would make the sum larger.
    EXPECT_EQ(One("SELECT PayOut FROM P_CashRegHistory WHERE id=7").toCurrency().toString(), QStringLiteral("37.5"));
}

TEST_F(RegisterForms, TheCloseDateMovesOnAndTheRevertGoesBack)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmGetCloseDate f;
        f.FormCaption = bas_common::GetLangText(4054);
        // The date is both input and result: the caller sets it before the form is shown, and
        // showing it moves it on by one day. The 28th of February in a leap year makes the steps
        // pass the 29th and then the month's end.
        f.AccountDate = QDate(2024, 2, 28);
        Show(f);
        EXPECT_EQ(f.AccountDate, QDate(2024, 2, 29));
        qvtest::Click(f, QStringLiteral("cmdNav"));
        EXPECT_EQ(f.AccountDate, QDate(2024, 3, 1));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpNextAccountDate")));
        Screenshot(f, "frmGetCloseDate", lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.CancelForm());

        frmGetCloseDate r;
        // Action 2 is the way back: the same opening step now takes 1 March to 29 February, and
        // the key for moving on is not shown.
        r.DayCloseAction = 2;
        r.AccountDate = QDate(2024, 3, 1);
        Show(r);
        EXPECT_EQ(r.AccountDate, QDate(2024, 2, 29));
        EXPECT_FALSE(qvtest::Shows(r, QStringLiteral("cmdNav")));
    }
}

namespace {
// Session 7 of the payment fixture with its checks and a pay-out, signed out short by one card.
void SignedOutSession(qvtest::RegisterTest& t)
{
    (void)t;
    // Needs OpenSessionWithPayments to have run, since the UPDATE changes an existing session 7
    // and would otherwise touch no row. The figures are written directly: 42.26 in two cards
    // expected and 30 in one counted leave -12.26 and -1, while the cash agrees, 50 + 15 - 5 = 60.
    // The payments' Verified flags are left as they were.
    qv::g().gConn->ExecuteScript(QStringLiteral(
        "INSERT INTO P_Check (id, CheckSerial, CheckStatus, CashRegisterId) VALUES (1,'A001','C',1),(2,'A002','C',1),"
        "(3,'A003','C',1),(4,'A004','C',1),(5,'A005','C',1);"
        "INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, PayTo, PayDescription, PayOutDate)"
        " VALUES (1,7,1,5,'Market','Eggs','2026-12-13 11:15:00');"
        "UPDATE P_CashRegHistory SET PayOut=5, CashOutCashierID=6, CashOutDate='2026-12-13 22:30:00', CashOutAmount=60,"
        " CalCashPaymentReceived=15, CalCCPaymentReceived=42.26, CalCCCount=2, CalSlipsPaymentReceived=10, CalSlipsCount=2,"
        " ActCCPaymentReceived=30, ActCCCount=1, ActSlipsPaymentReceived=10, ActSlipsCount=2, SignIOStatus='O' WHERE id=7;"));
}
} // namespace

TEST_F(RegisterForms, TheStatusShowsTheSessionListsItsChecksAndPrints)
{
    OpenSessionWithPayments();
    SignedOutSession(*this);
    std::vector<std::pair<long, long>> listed;
    // The hook is global and the lambda refers to the local list, so the hooks have to be reset
    // before this test ends.
    qv::cashreg::hooks().ListSessionChecks.Install([&](long reg, long hist) { listed.emplace_back(reg, hist); });
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmStatusCR f;
        f.CashRegisterId = 1;
        f.resize(1280, 760);
        Show(f);
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblCashRegisterName")), QStringLiteral("Front"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash_0")), QStringLiteral("60.0"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash_2")), QStringLiteral("0.0"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCC_2")), QStringLiteral("(-1)"));
        // Counted 60 + 30 + 10 = 100 against 112.26 expected gives -12.26, shown with one decimal.
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalAmount_2")), QStringLiteral("-12.3"));
        // The sum is 14.26: the card of 12.26 and a slip of 2, neither marked as verified. The
        // caption is trimmed because its amount may be padded for alignment.
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblNoVerifyTotal")).trimmed(), QStringLiteral("14.3"));
        // One row for each method with payments that count: cash, Visa and voucher.
        EXPECT_EQ(f.findChild<QTableWidget*>(QStringLiteral("fxgPayment"))->rowCount(), 3);
        EXPECT_EQ(f.findChild<QTableWidget*>(QStringLiteral("fxgNonVerifyPayment"))->rowCount(), 2);
        if (lang > 0) {
            ExpectChinese(qvtest::Caption(f, QStringLiteral("lblCurrentStatus")));
            ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpExpectedCCAmount")));
        }
        Screenshot(f, "frmStatusCR", lang);
        qvtest::Click(f, QStringLiteral("cmdListCheck"));
        {
            // The handler must be registered before cmdPrint is clicked, because the preview runs
            // inside that click and the test gets control back only when the handler has closed
            // it. The inner block ends the script with the dialog it serves.
            qvtest::DialogScript script;
            script.On<frmPreviewPrnList>([lang](frmPreviewPrnList& p) {
                EXPECT_FALSE(p.Picture()->Surface().IsEmpty());
                // The picture ends below what was drawn: it scrolls to the end of the list, no further.
                EXPECT_LT(p.Picture()->Surface().Height(), 30000);
                Screenshot(p, "frmPreviewPrnList", lang);
                qvtest::Click(p, QStringLiteral("cmdClose"));
            });
            qvtest::Click(f, QStringLiteral("cmdPrint"));
        }
        qvtest::Click(f, QStringLiteral("cmdClose"));
    }
    // Three equal pairs, one for each language. The form was given only register 1, so the session
    // number 7 is what it found itself.
    EXPECT_EQ(listed, (std::vector<std::pair<long, long>>(3, {1, 7})));
    // Puts back an empty set of hooks, so that later tests do not call into the list that dies
    // with this one.
    qv::cashreg::hooks() = qv::cashreg::RegisterHooks();
}

TEST_F(RegisterForms, AStatusWithoutASessionSaysSoAndListsNothing)
{
    frmStatusCR f;
    f.CashRegisterId = 2;
    Show(f);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3412));
    // Without a session there are no checks to ask for, so the key must not reach the hook.
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdListCheck"))->isEnabled());
}

TEST_F(RegisterForms, PayOutMaintenanceEditsAndDeletesAndTheTotalFollows)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    OpenSessionWithPayments();
    // A pay-out of a retired type by an employee, then one paid to a name.
    Exec("UPDATE P_PayoutType SET rec_status='I' WHERE id=1;"
         "INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, PayOutDate) VALUES"
         " (1,7,1,5,6,'2026-12-13 11:15:00'),(2,7,2,7,NULL,'2026-12-13 12:00:00');"
         "UPDATE P_PayOut SET PayTo='Market' WHERE id=2; UPDATE P_CashRegHistory SET PayOut=99 WHERE id=7;");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmMntPayOut f;
        Show(f);
        auto* grid = f.findChild<QTableWidget*>(QStringLiteral("flex"));
        ASSERT_EQ(grid->rowCount(), 2);
        // Each row shows its own type and employee, the retired type too.
        auto* type = f.findChild<QComboBox*>(QStringLiteral("cboPayOutType"));
        auto* employee = f.findChild<QComboBox*>(QStringLiteral("cboPayToEmployee"));
        // The first row is shown without being touched. Its type is inactive, so a list filled
        // with active types alone would leave this box blank or on a wrong entry.
        EXPECT_EQ(type->currentText(), QStringLiteral("Supplies"));
        EXPECT_EQ(employee->currentText(), QStringLiteral("Bob"));
        grid->setCurrentCell(1, 2);
        EXPECT_EQ(type->currentText(), QStringLiteral("Tips"));
        // This pay-out went to a name, so the employee box has to be emptied and not keep Bob from
        // the row before.
        EXPECT_EQ(employee->currentText(), QString());
        EXPECT_FALSE(qvtest::Caption(f, QStringLiteral("lblCR")).isEmpty());
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpCashInDate")));
        // The pay-out's number and time have captions; its time reads as the list's and as
        // every time of the screens does.
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lbpPayoutId")), bas_common::GetLangText(61600));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblId")), QStringLiteral("2"));
        const QString paid = qv::ShowDateTime(QDateTime(QDate(2026, 12, 13), QTime(12, 0)));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblPayoutDate")), paid);
        EXPECT_EQ(qvui::CellText(grid, 1, 2), paid);
        Screenshot(f, "frmMntPayOut", lang);
        ExpectReachableOnATerminal(f, "frmMntPayOut-1024", lang);
        // Editing is tried in the first language alone; the other passes check captions and layout
        // on the same two rows.
        if (lang > 0) continue;
        qvtest::Click(f, QStringLiteral("cmdEdit"));
        auto* amount = f.findChild<QLineEdit*>(QStringLiteral("medPayOutAmount"));
        // Above the largest amount accepted. The refusal leaves the edit open, so the next amount
        // is typed into the same entry.
        amount->setText(QStringLiteral("100000"));
        qvtest::Click(f, QStringLiteral("cmdSave"));
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3165));
        amount->setText(QStringLiteral("8.5"));
        qvtest::Click(f, QStringLiteral("cmdSave"));
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3171));
        // The drifted total is the sum of the rows again.
        EXPECT_EQ(One("SELECT PayOut FROM P_CashRegHistory WHERE id=7").toCurrency().toString(), QStringLiteral("13.5"));
        user.safeConfirmAnswers.push_back(true);
        qvtest::Click(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(grid->rowCount(), 1);
        // The edited row 2 is gone and the 5 of row 1 remains.
        EXPECT_EQ(One("SELECT PayOut FROM P_CashRegHistory WHERE id=7").toCurrency().toString(), QStringLiteral("5"));
        user.safeConfirmAnswers.push_back(true);
        qvtest::Click(f, QStringLiteral("cmdDelete"));
        // With the last row deleted there is nothing left to edit or delete.
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdEdit"))->isEnabled());
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdDelete"))->isEnabled());
        // Puts the two rows back under their old ids for the next languages. The session's total
        // is not restored, as the later passes do not read it.
        Exec("INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, PayOutDate) VALUES"
             " (1,7,1,5,6,'2026-12-13 11:15:00'),(2,7,2,7,NULL,'2026-12-13 12:00:00');"
             "UPDATE P_PayOut SET PayTo='Market' WHERE id=2;");
    }
}

TEST_F(RegisterForms, PayOutsSortedByTheirTimeComeInTheOrderTheyWerePaidOverAYearEnd)
{
    OpenSessionWithPayments();
    // Paid at 1 p.m. and at 11 a.m. on New Year's Eve, and on 2 January.
    Exec("INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, PayTo, PayOutDate) VALUES"
         " (1,7,1,5,'A','2026-12-31 13:00:00'),(2,7,1,6,'B','2027-01-02 09:00:00'),(3,7,1,7,'C','2026-12-31 11:00:00');");
    frmMntPayOut f;
    Show(f);
    auto* grid = f.findChild<QTableWidget*>(QStringLiteral("flex"));
    ASSERT_EQ(grid->rowCount(), 3);
    // Joins the ids of column 0 from top to bottom, so that a whole order is compared in one line.
    const auto ids = [grid] {
        QStringList l;
        for (int r = 0; r < grid->rowCount(); ++r) l << qvui::CellText(grid, r, 0);
        return l.join(u',').toStdString();
    };
    // Emits the header's signal as a touch on the heading would. The first gives ascending order:
    // 11:00 and 13:00 on 31 December, then 2 January, which are the ids 3, 1, 2. The second
    // reverses it.
    grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(ids(), "3,1,2");
    grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(ids(), "2,1,3");
    // The row touched after the sort is the one shown.
    grid->setCurrentCell(2, 2);
    // Row 2 is the bottom line after the descending sort, the payment of 11:00. Taken as a place
    // in the list before sorting, it could name another pay-out.
    EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblId")), QStringLiteral("3"));
}

TEST_F(RegisterForms, APayOutToAnEmployeeDeletedSinceKeepsItsEmployeeThroughASave)
{
    OpenSessionWithPayments();
    // Employee 99 is not among the employees of the fixture, which stands for one deleted after
    // the pay-out.
    Exec("INSERT INTO P_PayOut (id, CashRegHistId, PayOutTypeId, PayOutAmount, EmployeeIdPayTo, PayOutDate) VALUES"
         " (1,7,2,5,99,'2026-12-13 11:15:00');");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmMntPayOut f;
        Show(f);
        auto* employee = f.findChild<QComboBox*>(QStringLiteral("cboPayToEmployee"));
        // The box shows a text with the id filled in, so the missing employee can still be told
        // from no employee at all.
        EXPECT_EQ(employee->currentText(), bas_common::FillPercentMarks(bas_common::GetLangText(37004), {QStringLiteral("99")}));
        if (lang > 0) continue;
        qvtest::Click(f, QStringLiteral("cmdEdit"));
        f.findChild<QLineEdit*>(QStringLiteral("medPayOutAmount"))->setText(QStringLiteral("6"));
        qvtest::Click(f, QStringLiteral("cmdSave"));
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3171));
        // Only the amount was changed. A save that took the employee from a list without 99 would
        // lose the link, so the stored id is checked along with the new amount.
        EXPECT_EQ(One("SELECT EmployeeIdPayTo FROM P_PayOut WHERE id=1").toInt(), 99);
        EXPECT_EQ(One("SELECT PayOutAmount FROM P_PayOut WHERE id=1").toCurrency().toString(), QStringLiteral("6"));
    }
}

TEST_F(RegisterForms, TheHistoryFiltersByRegisterAndOpensTheStatus)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    OpenSessionWithPayments();
    SignedOutSession(*this);
    // A session of the other register gives the filter something to leave out.
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount, SignIOStatus) "
         "VALUES (8,2,5,'2026-12-13 10:00:00',20,'C');");
    // Fixes today as 14 December 2026, a day after both sessions, so the date filter below has a
    // known result. The clock is global and is released at the end of the test.
    qv::clock::SetOverride(QDateTime(QDate(2026, 12, 14), QTime(9, 0)));
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmStatusCRHistory f;
        Show(f);
        auto* grid = f.findChild<QTableWidget*>(QStringLiteral("hfxg"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_FALSE(grid->isColumnHidden(1));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("cmdPrintStatus")));
        Screenshot(f, "frmStatusCRHistory", lang);
        ExpectReachableOnATerminal(f, "frmStatusCRHistory-1024", lang);
        auto* reg = f.findChild<QComboBox*>(QStringLiteral("cboRegister"));
        // Setting the index is enough to refill the list; no further key is pressed before the row
        // count is read.
        reg->setCurrentIndex(reg->findText(QStringLiteral("Front")));
        ASSERT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(qvui::CellText(grid, 0, 0), QStringLiteral("7"));
        {
            qvtest::DialogScript script;
            script.On<frmStatusCR>([](frmStatusCR& s) {
                EXPECT_EQ(qvtest::Caption(s, QStringLiteral("lblCashRegisterName")), QStringLiteral("Front"));
                qvtest::Click(s, QStringLiteral("cmdClose"));
            });
            qvtest::Click(f, QStringLiteral("cmdShowStatus"));
        }
        // A day with no session: nothing to open or print.
        f.findChild<QCheckBox*>(QStringLiteral("lbpFrom"))->setChecked(true);
        // Ticking the box makes the start date count. With the clock on 14 December, both sessions
        // of the 13th fall before it and no row is left.
        EXPECT_EQ(grid->rowCount(), 0);
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdShowStatus"))->isEnabled());
        EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdPrintStatus"))->isEnabled());
        qvtest::Click(f, QStringLiteral("cmdExit"));
    }
    qv::clock::SetOverride(std::nullopt);
}

TEST_F(RegisterForms, DenominationsAreAddedChangedAndDeleted)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_CashUnit; INSERT INTO P_CashUnit (id, CashUnitAmt) VALUES (1,100),(2,20),(3,1),(4,0.25);");
        frmMntCashUnit f;
        Show(f);
        auto* grid = f.findChild<QTableWidget*>(QStringLiteral("flex"));
        ASSERT_EQ(grid->rowCount(), 4);
        EXPECT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("0.25"));
        qvtest::Click(f, QStringLiteral("cmdNew"));
        auto* amount = f.findChild<QLineEdit*>(QStringLiteral("medCashUnitAmt"));
        amount->setText(QStringLiteral("20"));
        qvtest::Click(f, QStringLiteral("cmdSave"));
        // The 20 is already there, so it is refused. Only a part of the message is compared,
        // because the text shown may hold more than this caption.
        EXPECT_TRUE(user.shown.back().message.contains(bas_common::GetLangText(4530)));
        amount->setText(QStringLiteral("0.05"));
        qvtest::Click(f, QStringLiteral("cmdSave"));
        // The refused entry is still open, so the new amount is saved without touching cmdNew
        // again: four rows become five, with 0.05 sorted to the top.
        EXPECT_EQ(grid->rowCount(), 5);
        EXPECT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("0.05"));
        // The last line, the largest denomination, is current after a new entry.
        EXPECT_EQ(grid->currentRow(), 4);
        grid->setCurrentCell(0, 1);
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpCashUnitAmt")));
        Screenshot(f, "frmMntCashUnit", lang);
        user.safeConfirmAnswers.push_back(true);
        qvtest::Click(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(grid->rowCount(), 4);
        // The new denomination was made current before the delete. Checking the value and not just
        // the row count shows that this row went, and not the 100 that had been current after the
        // save.
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashUnit WHERE CashUnitAmt=0.05").toInt(), 0);
    }
}

TEST_F(RegisterForms, ADenominationSortedByItsHeadingIsTheOneShownAndDeleted)
{
    Exec("DELETE FROM P_CashUnit; INSERT INTO P_CashUnit (id, CashUnitAmt) VALUES (1,100),(2,20),(3,1),(4,0.25);");
    frmMntCashUnit f;
    Show(f);
    auto* grid = f.findChild<QTableWidget*>(QStringLiteral("flex"));
    auto* amount = f.findChild<QLineEdit*>(QStringLiteral("medCashUnitAmt"));
    ASSERT_EQ(grid->rowCount(), 4);
    // Ascending, then descending: the largest denomination comes to the top.
    grid->horizontalHeader()->sectionClicked(1);
    grid->horizontalHeader()->sectionClicked(1);
    ASSERT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("100"));
    // Row 0 is 100 as sorted, but was 0.25 before. The box must follow the row on the screen.
    grid->setCurrentCell(0, 1);
    EXPECT_EQ(amount->text(), QStringLiteral("100"));
    user.safeConfirmAnswers.push_back(true);
    qvtest::Click(f, QStringLiteral("cmdDelete"));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashUnit WHERE CashUnitAmt=100").toInt(), 0);
    // Had the delete used the row number in the unsorted list, 0.25 would be gone and 100 still
    // there, so both are checked.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashUnit WHERE CashUnitAmt=0.25").toInt(), 1);
}
