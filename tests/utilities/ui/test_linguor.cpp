// The language switcher: what it preselects, what OK stores after each answer, and Cancel.
#include "core/Registry.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"
#include "utilities/LinguorLogic.h"
#include "utilities/ui/frmLinguor.h"

#include <QDir>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTemporaryDir>

using qv::utilities::LinguorLogic;

namespace {

// Clicks through the language switcher and checks which mode is stored, which messages appear and
// whether the window stays open. Mode 0 is English only and mode 1 multi-language, and the buttons
// optLang0 and optLang1 carry the same numbers. OK on mode 0 stores at once, while mode 1 first
// asks a yes/no question, so its answer is queued in the user object before the click. The result
// is read back from the settings store and not from the window.
class Linguor : public qvtest::QvTest {
protected:
    QString Stored()
    {
        // The default differs from "0" and "1", so a setting that was never written cannot pass
        // for a mode.
        return qv::registry::GetSetting(QStringLiteral("Quorvane"), QStringLiteral("1.3.4"), QStringLiteral("LanguageVersion"),
                                        QStringLiteral("<none>"));
    }
    bool Checked(frmLinguor& f, int i) { return f.findChild<QRadioButton*>(QStringLiteral("optLang%1").arg(i))->isChecked(); }
};

TEST_F(Linguor, OkAtOnceStoresEnglishOnly)
{
    frmLinguor f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(Checked(f, 0));
    // Each choice's mark is large enough for a finger.
    for (int i = 0; i < 2; ++i) {
        auto* choice = f.findChild<QRadioButton*>(QStringLiteral("optLang%1").arg(i));
        QStyleOptionButton opt;
        // Copies the button's own state and size into the option, so the style measures the mark
        // as it would draw it for this button.
        opt.initFrom(choice);
        EXPECT_GE(choice->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &opt, choice).height(), 40) << i;
    }
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    // The switcher has no language database: one screenshot serves every language.
    for (const char* lang : {"en", "zh-Hant", "zh-Hans"})
        ASSERT_TRUE(f.grab().save(folder + QStringLiteral("/frmLinguor-") + QString::fromLatin1(lang) + QStringLiteral(".png")));
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(Stored(), QStringLiteral("0"));
    // Exactly one message: English only is confirmed without a question before it.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, LinguorLogic::EnglishOnlyMessage());
}

TEST_F(Linguor, TheStoredModeIsPreselectedAndNoKeepsTheWindow)
{
    LinguorLogic::StoreMode(1);
    frmLinguor f;
    f.show();
    QApplication::processEvents();
    EXPECT_TRUE(Checked(f, 1)); // what is stored, not always English only
    user.Answer(qv::vbNo);
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_TRUE(f.isVisible());
    // No moves the choice back to English only but stores nothing: the setting is still 1 while
    // button 0 is checked.
    EXPECT_TRUE(Checked(f, 0));
    EXPECT_EQ(Stored(), QStringLiteral("1"));

    // The No above left button 0 checked, so multi-language has to be chosen again before OK asks
    // its question.
    f.findChild<QRadioButton*>(QStringLiteral("optLang1"))->setChecked(true);
    user.Answer(qv::vbYes);
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_EQ(Stored(), QStringLiteral("1"));
    EXPECT_EQ(f.LangVersion, 1);
    EXPECT_EQ(user.shown.back().message, LinguorLogic::MultiLanguageMessage());
}

TEST_F(Linguor, AModeThatCannotBeStoredIsNotAnnouncedAsSet)
{
    // The store's file is a folder: nothing can be written there.
    QTemporaryDir dir;
    // This local folder hides the fixture's own dir, and the settings root is pointed at it before
    // the windows are created.
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Quorvane.ini")));
    qv::registry::SetRootForTests(dir.path());
    for (int option : {0, 1}) {
        user.shown.clear();
        frmLinguor f;
        f.show();
        QApplication::processEvents();
        f.findChild<QRadioButton*>(QStringLiteral("optLang%1").arg(option))->setChecked(true);
        // Only multi-language asks; an answer queued for option 0 would be left unused.
        if (option == 1) user.Answer(qv::vbYes);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.isVisible()) << option;
        ASSERT_FALSE(user.shown.empty()) << option;
        // For option 1 the question is shown first, so the last message is the one that counts;
        // the loop then makes sure that no success message came at any point.
        EXPECT_EQ(user.shown.back().message, LinguorLogic::NotStoredMessage()) << option;
        for (const auto& s : user.shown) {
            EXPECT_NE(s.message, LinguorLogic::EnglishOnlyMessage()) << option;
            EXPECT_NE(s.message, LinguorLogic::MultiLanguageMessage()) << option;
        }
    }
}

TEST_F(Linguor, CancelStoresNothing)
{
    LinguorLogic::StoreMode(1);
    frmLinguor f;
    f.show();
    // The choice must differ from the stored 1, or a Cancel that stored it by mistake would not be
    // noticed.
    f.findChild<QRadioButton*>(QStringLiteral("optLang0"))->setChecked(true);
    qvtest::Click(f, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(f.CancelForm());
    EXPECT_EQ(Stored(), QStringLiteral("1"));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Linguor, TheQuestionNamesTheFontPackageOnlyWhenNoChineseFontIsThere)
{
    // Whether a Chinese font is there is passed in, so both wordings can be checked whatever fonts
    // the machine has.
    EXPECT_TRUE(LinguorLogic::MultiLanguageQuestion(false).contains(QStringLiteral("fonts-noto-cjk")));
    EXPECT_FALSE(LinguorLogic::MultiLanguageQuestion(true).contains(QStringLiteral("fonts-noto-cjk")));
}

} // namespace
