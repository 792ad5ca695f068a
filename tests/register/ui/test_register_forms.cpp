// The register forms on the offscreen platform, driven through their buttons, with a screenshot
// per language.
#include "RegisterFixture.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "register/ui/frmCashIn.h"
#include "register/ui/frmCashOut.h"
#include "register/ui/frmGetCloseDate.h"
#include "register/ui/frmPayOut.h"
#include "register/ui/frmSelectRegister.h"
#include "support/UiTestSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class RegisterForms : public qvtest::RegisterTest {
protected:
    static void Screenshot(QWidget& form, const char* name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path =
            folder + u'/' + QString::fromLatin1(name) + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    static void Show(QWidget& form)
    {
        form.show();
        QApplication::processEvents();
    }
    static void ExpectChinese(const QString& text)
    {
        for (QChar c : text) EXPECT_FALSE((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')) << text.toStdString();
    }
    static void Type(QWidget& form, const char* box, int row, const QString& keys)
    {
        auto* edit = form.findChild<QLineEdit*>(QStringLiteral("%1_%2").arg(QString::fromLatin1(box)).arg(row));
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        QApplication::processEvents();
        for (QChar k : keys)
            qvtest::Click(form,
                          QStringLiteral("cmdNumPad_%1")
                              .arg(QStringLiteral("789456123").indexOf(k) >= 0 ? QStringLiteral("789456123").indexOf(k) : 9));
    }
};

} // namespace

TEST_F(RegisterForms, ThePickerOffersOnlyRegistersThatSuitThePurpose)
{
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInDate, SignIOStatus) VALUES (1,2,'2026-12-14 09:00:00','C');");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmSelectRegister f;
        f.FormCaption = bas_common::GetLangText(3695);
        f.CashIOMode = 1;
        Show(f);
        // Sorted by name: Bar (signed in, off for a sign-in) then Front (signed out).
        auto* bar = f.findChild<QPushButton*>(QStringLiteral("cmdCashRegistry_0"));
        auto* front = f.findChild<QPushButton*>(QStringLiteral("cmdCashRegistry_1"));
        ASSERT_TRUE(bar && front);
        EXPECT_FALSE(bar->isEnabled());
        EXPECT_TRUE(front->isEnabled());
        EXPECT_FALSE(qvtest::Shows(f, QStringLiteral("cmdCashRegistry_2")));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("cmdExit")));
        Screenshot(f, "frmSelectRegister", lang);
        qvtest::Click(f, QStringLiteral("cmdCashRegistry_1"));
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(f.CashRegisterIdSelected(), 1);
    }
}

TEST_F(RegisterForms, TheSignInCountsThroughThePadAndSignsIn)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_CashRegHistory; DELETE FROM P_CashRegCashItems;");
        frmCashIn f;
        Show(f);
        Type(f, "txtCashQty", 1, QStringLiteral("2"));
        Type(f, "txtCashQty", 3, QStringLiteral("4"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblCashTotal_1")), QStringLiteral("40"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash")), QStringLiteral("41.0"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("cmdSave")));
        Screenshot(f, "frmCashIn", lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.SignedIn());
        EXPECT_EQ(One("SELECT CashInAmount FROM P_CashRegHistory WHERE SignIOStatus='C'").toCurrency().toString(),
                  QStringLiteral("41"));
    }
}

TEST_F(RegisterForms, TheSignOutTicksCountsAndCloses)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_CashRegHistory; DELETE FROM P_Payment; DELETE FROM P_CashRegCashItems;");
        OpenSessionWithPayments();
        frmCashOut f;
        f.resize(1280, 800);
        Show(f);
        auto* cards = f.findChild<QListWidget*>(QStringLiteral("lvCreditCard"));
        ASSERT_NE(cards, nullptr);
        ASSERT_EQ(cards->count(), 2);
        qvtest::Click(f, QStringLiteral("cmdSlipsBtn_0")); // verify every card
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCC_2")), QStringLiteral("(0)"));
        Type(f, "txtCashQty", 1, QStringLiteral("3"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblTotalCash_2")), QStringLiteral("-5.0"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpExpected")));
        Screenshot(f, "frmCashOut", lang);
        user.Answer(qv::vbYes);
        user.Answer(qv::vbYes); // the discrepancy
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.SignedOut());
        EXPECT_FALSE(One("SELECT CashOutDate FROM P_CashRegHistory WHERE id=7").isNothing());
    }
}

TEST_F(RegisterForms, APayOutIsEnteredWithItsTypeAndReceiver)
{
    Exec("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInDate, SignIOStatus) VALUES (7,1,'2026-12-14 09:00:00','C');");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmPayOut f;
        f.CashRegHistId = 7;
        Show(f);
        user.pickAnswers.push_back(2);
        qvtest::Click(f, QStringLiteral("cmdListPayoutType"));
        EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblPayOutType")), QStringLiteral("Tips"));
        // No receiver yet: refused, nothing written.
        auto* amount = f.findChild<QLineEdit*>(QStringLiteral("medPayOutAmount"));
        amount->setText(QStringLiteral("12.5"));
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(3689));
        user.pickAnswers.push_back(6);
        qvtest::Click(f, QStringLiteral("cmdListEmployee"));
        if (lang > 0) ExpectChinese(qvtest::Caption(f, QStringLiteral("lbpPayOutType")));
        Screenshot(f, "frmPayOut", lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.CancelForm());
    }
    EXPECT_EQ(One("SELECT PayOut FROM P_CashRegHistory WHERE id=7").toCurrency().toString(), QStringLiteral("37.5"));
}

TEST_F(RegisterForms, TheCloseDateMovesOnAndTheRevertGoesBack)
{
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmGetCloseDate f;
        f.FormCaption = bas_common::GetLangText(4054);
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
        r.DayCloseAction = 2;
        r.AccountDate = QDate(2024, 3, 1);
        Show(r);
        EXPECT_EQ(r.AccountDate, QDate(2024, 2, 29));
        EXPECT_FALSE(qvtest::Shows(r, QStringLiteral("cmdNav")));
    }
}
