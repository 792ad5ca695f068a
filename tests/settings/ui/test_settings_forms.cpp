// The settings forms on the offscreen platform, driven through their buttons, with a
// screenshot per language.
#include "SettingsFixture.h"
#include "comms/MailSettings.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Screens.h"
#include "menu/MenuHooks.h"
#include "settings/ui/MailSettingsTab.h"
#include "settings/ui/RegisterScreens.h"
#include "settings/ui/SettingsPage.h"
#include "settings/ui/frmLSysInfo.h"
#include "settings/ui/frmSystemSettings.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

using namespace settings_ui;

namespace {

// Indexed by gLangIndex, so the order matters: 0 is English, and the tests treat the two above it
// as Chinese. The strings only end up in screenshot file names.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// A page as the internet issue will register one: a box saved in the dialog's transaction.
class TestPage : public SettingsPage {
public:
    explicit TestPage(QWidget* parent) : SettingsPage(parent)
    {
        box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("txtLoginId"));
    }
    // The text is a fixed one, not read from the database, so a test can tell its own input from
    // what the page was loaded with.
    void Load() override { box->setText(QStringLiteral("old")); }
    // False stops OK before anything is written; the dialog then brings this page's tab to the
    // front.
    bool Check() override { return refuse ? false : true; }
    bool Save(qv::syssettings::SaveOutcome& o) override
    {
        // Besides the new text, the call passes the value the row is taken to hold. When a test
        // has put 'someone' there beforehand, the write fails, and the result returned here makes
        // the dialog give up the whole save.
        return qv::syssettings::WriteSetting(QStringLiteral("sysinfo"), QStringLiteral("INET"), QStringLiteral("LOGIN_ID"),
                                             box->text(), qv::Value(QString()), o);
    }
    void AfterCommit() override { committed = true; }
    QLineEdit* box;
    // Both flags are static because the dialog builds the page itself through the registered
    // factory: a test must set refuse before a page exists and read committed after the page is
    // gone. TearDown does not reset them, so a test sets the ones it depends on.
    static inline bool refuse = false;
    static inline bool committed = false;
};

// Adds to the settings fixture what the form tests share: showing a form, checking that it fits
// the screen, listing its tabs and saving a picture of it. The helpers are static and take the
// form, so each test owns its form and decides when it dies.
class SettingsForms : public qvtest::SettingsTest {
protected:
    void TearDown() override
    {
        // Registered pages outlive the test that registered them. A null factory takes them out
        // again; a page left at 3 or 5 would add a tab that EachEditionShowsItsTabs does not
        // expect.
        RegisterSettingsPage(3, nullptr);
        RegisterSettingsPage(5, nullptr);
        qvtest::SettingsTest::TearDown();
    }
    // The ASSERT macros need a void function and leave only this helper: a failed picture marks
    // the test as failed, but the calling test runs on.
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // For tab 4 and lang 2 the name becomes frmSystemSettings-tab4-zh-Hans.png. The language
        // is part of the name, so the rounds of a language loop do not overwrite each other.
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
    }
    static void Show(QWidget& form)
    {
        form.show();
        // Lets the pending layout and paint events run, so that sizes and visibility are final
        // before a test measures or grabs the form.
        QApplication::processEvents();
    }
    // The form has to fit a screen of 1024 by 768 with 40 pixels kept free, which leaves 728 in
    // height. The minimum hint shows whether the contents could fit at all, the actual size
    // whether the form as shown does.
    static void ExpectFits(QWidget& form)
    {
        EXPECT_LE(form.minimumSizeHint().width(), 1024) << qPrintable(form.objectName());
        EXPECT_LE(form.minimumSizeHint().height(), 768 - 40) << qPrintable(form.objectName()); // room for the title bar
        EXPECT_LE(form.width(), 1024);
        EXPECT_LE(form.height(), 768 - 40);
    }
    // Returns tab indices, not positions on the screen. A hidden tab keeps its index, so index 6
    // means the same page in each edition, whatever is hidden before it.
    static std::vector<int> VisibleTabs(frmSystemSettings& f)
    {
        std::vector<int> out;
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int i = 0; i < tabs->count(); ++i)
            if (tabs->isTabVisible(i)) out.push_back(i);
        return out;
    }
};

} // namespace

// Opens a new dialog per language on the same database. Walking through the tabs counts as not
// touching anything, so OK must leave the snapshot as it was and show no message.
TEST_F(SettingsForms, TheSystemSettingsShowEveryTabInEachLanguageAndAnUntouchedOkWritesNothing)
{
    qv::g().gSystemType = 0;
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // Taken before the form is built, so a write made while loading would show up as well as
        // one made by OK.
        const QStringList before = Snapshot();
        frmSystemSettings f;
        Show(f);
        ExpectFits(f);
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        for (int t : VisibleTabs(f)) {
            tabs->setCurrentIndex(t);
            // The page just brought forward is laid out only when its events run; without this the
            // picture and the size check could catch it half arranged.
            QApplication::processEvents();
            Screenshot(f, QStringLiteral("frmSystemSettings-tab%1").arg(t), lang);
            ExpectFits(f);
            // On a Chinese screen only the fixed captions (time-bar formats, "min") stay in English.
            if (lang > 0) {
                for (const auto& [place, text] : qvtest::VisibleTexts(f)) {
                    if (place.contains(QLatin1String("optTimeBar")) || place.contains(QLatin1String("Label1"))) continue;
                    EXPECT_FALSE(qvtest::HasLatinWord(text)) << place.toStdString() << ": " << text.toStdString();
                }
            }
        }
        tabs->setCurrentIndex(0);
        Screenshot(f, QStringLiteral("frmSystemSettings"), lang);
        qvtest::Click(f, QStringLiteral("cmdOk"));
        // CancelForm tells how the dialog ended: true after cmdCancel, false once OK has gone
        // through.
        EXPECT_FALSE(f.CancelForm());
        EXPECT_EQ(Snapshot(), before);
        EXPECT_TRUE(user.shown.empty());
    }
}

TEST_F(SettingsForms, EachEditionShowsItsTabs)
{
    // Each case pairs an edition with the tab indices it shows. Tabs 3 and 5 are in none of them
    // because they appear only with a registered page, and this test registers none.
    const std::pair<long, std::vector<int>> cases[] = {{0, {0, 1, 2, 4, 6, 7, 8}}, {1, {4, 6, 8}}, {2, {0, 1, 2, 4, 6}}};
    for (const auto& [type, tabs] : cases) {
        qv::g().gSystemType = type;
        frmSystemSettings f;
        Show(f);
        EXPECT_EQ(VisibleTabs(f), tabs) << type;
        // Tab 6 is the one index common to all three cases. It must be the current tab, since
        // fraPrint cannot count as shown while its page is hidden.
        f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(6);
        QApplication::processEvents();
        EXPECT_EQ(qvtest::Shows(f, QStringLiteral("fraPrint")), type == 2) << type;
        Screenshot(f, QStringLiteral("frmSystemSettings-type%1").arg(type), 0);
        qvtest::Click(f, QStringLiteral("cmdCancel"));
        EXPECT_TRUE(f.CancelForm());
    }
}

TEST_F(SettingsForms, AChangedBoxAndColourReachTheDatabaseAndTheProgram)
{
    qv::g().gSystemType = 0;
    frmSystemSettings f;
    Show(f);
    // A click toggles the box, so the "True" expected below also relies on the setting having
    // started as False.
    f.findChild<QCheckBox*>(QStringLiteral("ckAllowTableSharing"))->click();
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(2);
    auto* grid = f.findChild<QTableWidget*>(QStringLiteral("fxgColor"));
    // The colour button works on the current row of the grid, so a row is chosen before it is
    // pressed.
    grid->setCurrentCell(1, 0);
    {
        // The colour dialog is modal and holds up the click until it is closed, so its answer has
        // to be in place first. The block ends the script before OK is pressed.
        qvtest::DialogScript script;
        script.On<QColorDialog>([](QColorDialog& d) {
            d.setCurrentColor(QColor(10, 20, 30));
            d.accept();
        });
        qvtest::Click(f, QStringLiteral("cmdChangeColor"));
    }
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(Sys(QStringLiteral("ALLOW_TABLE_SHARING")).toString(), QStringLiteral("True"));
    EXPECT_TRUE(qv::g().gAllowTableSharing);
    // A colour is stored as decimal text, red + green * 256 + blue * 65536: here 10 + 5120 +
    // 1966080 = 1971210. The count of 1 shows that the change reached a single colour row.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM sysinfo WHERE paratype='COLOR' AND paravalue=?"),
                  {qv::Value(QString::number(10 + 20 * 256 + 30 * 65536))})
                  .toInt(),
              1);
}

TEST_F(SettingsForms, ANumberAlreadyACustomersIsRefusedOnTheGeneralTab)
{
    qv::g().gSystemType = 0;
    // Sets up the clash: numbers are generated with a fixed length, and the next one, 000042,
    // already belongs to customer 1.
    Exec("INSERT INTO P_Customer (cust_id, membership_no) VALUES (1,'000042');"
         "UPDATE sysinfo SET paravalue='999999' WHERE paraname='MEMBERSHIP_NO_FORMAT';"
         "UPDATE sysinfo SET paravalue='Y' WHERE paraname IN ('MEMBERSHIP_NO_AUTO_GENERATE','MEMBERSHIP_NO_FIX_LENGTH');"
         "UPDATE sysinfo SET paravalue='000042' WHERE paraname='NEXT_MEMBERSHIP_NO';");
    frmSystemSettings f;
    Show(f);
    // Starts from a tab other than the general one, so that the index 0 expected after OK proves
    // the dialog moved there by itself.
    f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(6);
    // Gives OK a valid change to save next to the bad number; the unchanged snapshot then shows
    // that the refusal holds back the good change too.
    f.findChild<QCheckBox*>(QStringLiteral("ckMaximizeWindows"))->click();
    const QStringList before = Snapshot();
    qvtest::Click(f, QStringLiteral("cmdOk"));
    // An ASSERT, because the next line reads shown[0] and must not run on an empty list.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, qvui::Text(4117));
    EXPECT_EQ(f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex(), 0);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Snapshot(), before);
    // The refused OK left the dialog open, so the test closes it itself.
    qvtest::Click(f, QStringLiteral("cmdCancel"));
}

// A digits box left by changing tab is not tidied on leaving: OK refuses what the start-up
// could not read, as it refuses a number out of range.
TEST_F(SettingsForms, CheckDigitsThatAreNoNumberAreRefusedOnOk)
{
    qv::g().gSystemType = 0;
    // The digits box can be edited only with the fixed length switched on; the ASSERT on isEnabled
    // below guards this.
    Exec("UPDATE sysinfo SET paravalue='Y' WHERE paraname='CHECK_NO_FIX_LENGTH'");
    frmSystemSettings f;
    Show(f);
    auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
    tabs->setCurrentIndex(8);
    auto* digits = f.findChild<QLineEdit*>(QStringLiteral("txtCheckNoDigits"));
    ASSERT_TRUE(digits->isEnabled());
    // With the old text selected, the typed keys replace it instead of being added to it.
    digits->selectAll();
    // 5 alone would lie between the 3 and 12 named in the message, so it is the letter that gets
    // the entry refused.
    QTest::keyClicks(digits, QStringLiteral("5a"));
    // Leaves the box by the tab change the test is about, and puts the dialog on another tab, so
    // that the return to tab 8 can be seen.
    tabs->setCurrentIndex(0);
    const QStringList before = Snapshot();
    // Drops whatever was shown up to here, so that the count of one below belongs to OK alone.
    user.shown.clear();
    qvtest::Click(f, QStringLiteral("cmdOk"));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::FillPercentMarks(qvui::Text(3621), {QStringLiteral("3"), QStringLiteral("12")}));
    EXPECT_EQ(tabs->currentIndex(), 8);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Snapshot(), before);
    qvtest::Click(f, QStringLiteral("cmdCancel"));
}

TEST_F(SettingsForms, ARegisteredPageShowsAtTabFiveAndSavesInTheDialogsTransaction)
{
    qv::g().gSystemType = 0;
    // The factory must be registered before the dialog is built, as the dialog fills tab 5 from
    // it.
    RegisterSettingsPage(5, [](QWidget* parent) { return new TestPage(parent); });
    // Internet has to be on for the tab to be enabled. The radio buttons further down switch the
    // same state: OptInetEnable_1 off, OptInetEnable_0 on again.
    SetSys(QStringLiteral("INTERNET_ENABLE"), QStringLiteral("-1"));
    TestPage::refuse = true;
    TestPage::committed = false;
    {
        frmSystemSettings f;
        Show(f);
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        EXPECT_TRUE(tabs->isTabVisible(5));
        EXPECT_TRUE(tabs->isTabEnabled(5));
        EXPECT_FALSE(tabs->isTabVisible(3)); // no mail page yet
        // The static_cast holds because the factory registered above makes nothing but TestPage
        // for index 5.
        auto* page = static_cast<TestPage*>(f.Page(5));
        ASSERT_NE(page, nullptr);
        page->box->setText(QStringLiteral("portal-user"));
        f.findChild<QCheckBox*>(QStringLiteral("ckAllowTableSharing"))->click();
        // The page refuses: its tab comes to the front, nothing is written.
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_EQ(tabs->currentIndex(), 5);
        // The dialog's own box was ticked too, yet is still stored as False: the page's Check is
        // asked before the dialog writes its own settings.
        EXPECT_EQ(Sys(QStringLiteral("ALLOW_TABLE_SHARING")).toString(), QStringLiteral("False"));
        // Internet off disables the tab.
        tabs->setCurrentIndex(6);
        f.findChild<QRadioButton*>(QStringLiteral("OptInetEnable_1"))->click();
        EXPECT_FALSE(tabs->isTabEnabled(5));
        f.findChild<QRadioButton*>(QStringLiteral("OptInetEnable_0"))->click();
        // The same dialog is used again, so the second OK also shows that a refusal does not spoil
        // the edits already made.
        TestPage::refuse = false;
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.CancelForm());
    }
    // Read after the dialog is gone, so the values come from the database and not from the form.
    // The page's row and the dialog's own switch must both have arrived.
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname='LOGIN_ID'")).toString(),
              QStringLiteral("portal-user"));
    EXPECT_EQ(Sys(QStringLiteral("ALLOW_TABLE_SHARING")).toString(), QStringLiteral("True"));
    EXPECT_TRUE(TestPage::committed);
}

TEST_F(SettingsForms, AFailingPageRollsBackTheWholeSaveAndKeepsTheDialogOpen)
{
    qv::g().gSystemType = 0;
    RegisterSettingsPage(5, [](QWidget* parent) { return new TestPage(parent); });
    TestPage::refuse = false;
    // The page saves on the assumption that the row is as it knew it. With another value there its
    // Save fails, although its Check has passed.
    Exec("UPDATE sysinfo SET paravalue='someone' WHERE paratype='INET' AND paraname='LOGIN_ID';"); // changed elsewhere
    frmSystemSettings f;
    Show(f);
    // A change of the dialog's own, so that the snapshot can show it being undone together with
    // the page's failed write.
    f.findChild<QCheckBox*>(QStringLiteral("ckAllowTableSharing"))->click();
    const QStringList before = Snapshot();
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Snapshot(), before);
    // The program's copy of a setting may change only after the commit; a rolled back save must
    // leave it alone.
    EXPECT_FALSE(qv::g().gAllowTableSharing);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, qvui::Text(44000));
    qvtest::Click(f, QStringLiteral("cmdCancel"));
}

TEST_F(SettingsForms, TheWorkstationSettingsSaveTheirSwitchesAndTheCheckNumberOnEnter)
{
    // These rounds only check size and take pictures, and each form is cancelled. gLangIndex stays
    // at 2 afterwards, so the rest of the test runs in Simplified Chinese.
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmLSysInfo f;
        Show(f);
        ExpectFits(f);
        Screenshot(f, QStringLiteral("frmLSysInfo"), lang);
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        tabs->setCurrentIndex(1);
        QApplication::processEvents();
        Screenshot(f, QStringLiteral("frmLSysInfo-tab1"), lang);
        qvtest::Click(f, QStringLiteral("cmdCancel"));
    }
    // With a fixed length of 4, a typed 57 is padded to 0057, the very number of the check
    // inserted below.
    qv::g().gCheckNoFixLength = true;
    qv::g().gCheckNoDigits = 4;
    Exec("INSERT INTO P_Check (id, CheckSerial) VALUES (1,'0057');");
    frmLSysInfo f;
    Show(f);
    auto* dis = f.findChild<QCheckBox*>(QStringLiteral("ckDisablePrint_2"));
    // Disabling a printout makes its preview pointless, so the preview box with the same suffix
    // must go grey at once.
    dis->click();
    EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("ckPreviewPrint_2"))->isEnabled());
    f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
    f.findChild<QCheckBox*>(QStringLiteral("ckKitchenSystem"))->click();
    auto* box = f.findChild<QLineEdit*>(QStringLiteral("txtNextCheckNo"));
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("57"));
    // Return in this box acts like OK: it tidies the number, checks it and tries to save the whole
    // form.
    QTest::keyClick(box, Qt::Key_Return);
    ASSERT_EQ(user.shown.size(), 1u); // 0057 is taken: refused, nothing written
    EXPECT_EQ(box->text(), QStringLiteral("0057"));
    EXPECT_TRUE(f.isVisible());
    // The kitchen switch was ticked before the refused number and must not have been saved without
    // it.
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='ENABLE_KITCHEN_SYSTEM'")).toString(),
              QStringLiteral("False"));
    // 200 is free and is padded to 0200. This time Return saves the number together with the
    // switches set before the refusal.
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("200"));
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='NEXT_CHECK_NO'")).toString(),
              QStringLiteral("0200"));
    EXPECT_EQ(
        One(QStringLiteral("SELECT paravalue FROM l_sysinfo WHERE paraname='DINE_DISABLE_PRINT_KITCHEN_TICKET'")).toString(),
        QStringLiteral("True"));
    EXPECT_TRUE(qv::g().gEnableKitchenSystem);
}

TEST_F(SettingsForms, BothCodesOpenTheirScreensAndTheMenuOpensTheDialogAtATab)
{
    RegisterScreens(qv::screens());
    EXPECT_TRUE(qv::screens().Has(QStringLiteral("SETTINGS")));
    EXPECT_TRUE(qv::screens().Has(QStringLiteral("LSYSSETUP")));
    qv::g().gSystemType = 0;
    // No tab has the index -1, so the check below fails if the script never met the dialog.
    int tabShown = -1;
    {
        qvtest::DialogScript script;
        script.On<frmSystemSettings>([&](frmSystemSettings& f) {
            tabShown = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"))->currentIndex();
            qvtest::Click(f, QStringLiteral("cmdOk"));
        });
        // The call returns only when the dialog has closed, so the script must be installed first.
        // Tab 4 is asked for because it differs from the first tab, where a dialog would open
        // anyway.
        EXPECT_TRUE(menu::hooks().ShowSystemSettings(4));
    }
    EXPECT_EQ(tabShown, 4);
    {
        qvtest::DialogScript script;
        script.On<frmLSysInfo>([](frmLSysInfo& f) { qvtest::Click(f, QStringLiteral("cmdCancel")); });
        // True says that the screen was found and opened, not that anything was saved: the script
        // cancels it.
        EXPECT_TRUE(qv::screens().Open(QStringLiteral("LSYSSETUP")));
    }
    // The hook is shared by the whole program and would otherwise stay installed for later tests.
    menu::hooks().ShowSystemSettings.Remove();
}

TEST_F(SettingsForms, AMailPasswordThatCannotBeKeptHereKeepsTheDialogOpenAndSavesNothing)
{
    // No site key can be made where the database supposedly lies, so no password can be sealed.
    qv::g().gDbPath = dir.filePath(QStringLiteral("missing/folder/Quorvane134.mdb"));
    qv::g().gSystemType = 0;
    RegisterSettingsPage(3, [](QWidget* parent) { return new MailSettingsTab(parent); });
    const QStringList before = Snapshot();
    frmSystemSettings f;
    // Set before Show, so that the dialog already opens on the mail tab.
    f.InitTab = 3;
    Show(f);
    f.findChild<QLineEdit*>(QStringLiteral("txtServer"))->setText(QStringLiteral("mail.example.com"));
    // The login is switched on so that the user name and password entered next count as part of
    // the account.
    f.findChild<QCheckBox*>(QStringLiteral("ckLogin"))->setChecked(true);
    f.findChild<QLineEdit*>(QStringLiteral("txtUserName"))->setText(QStringLiteral("jade"));
    f.findChild<QLineEdit*>(QStringLiteral("txtPassword"))->setText(QStringLiteral("s3cret"));
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, qvui::Text(44001));
    // The server name needs no sealing, yet it is not kept either: an account is stored whole or
    // not at all.
    EXPECT_TRUE(qv::comms::MailSettings::Load().smtpHost.isEmpty());
    EXPECT_EQ(Snapshot(), before);
    qvtest::Click(f, QStringLiteral("cmdCancel"));
}

// The mail account lies in this user's settings store: where that cannot be written, a changed
// account keeps the dialog open with nothing saved, and an untouched one still closes.
TEST_F(SettingsForms, AMailAccountThatTheStoreCannotKeepKeepsTheDialogOpenAndSavesNothing)
{
    qv::g().gSystemType = 0;
    qv::g().gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb"));
    RegisterSettingsPage(3, [](QWidget* parent) { return new MailSettingsTab(parent); });
    // An ordinary file stands where the store's folder would need a parent folder, so the store
    // cannot be created below it. Unlike taking away write permission, this also works for a user
    // whom permissions do not stop.
    QFile blocker(dir.filePath(QStringLiteral("blocker")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qv::registry::SetRootForTests(dir.filePath(QStringLiteral("blocker/registry")));
    const QStringList before = Snapshot();
    {
        frmSystemSettings f;
        f.InitTab = 3;
        Show(f);
        // A change for the database next to the one for the store: when the store fails, the
        // database must not keep its half.
        f.findChild<QCheckBox*>(QStringLiteral("ckAllowTableSharing"))->click();
        f.findChild<QLineEdit*>(QStringLiteral("txtServer"))->setText(QStringLiteral("mail.example.com"));
        user.shown.clear();
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_TRUE(f.isVisible());
        ASSERT_FALSE(user.shown.empty());
        EXPECT_EQ(user.shown.back().message, qvui::Text(44001));
        EXPECT_EQ(Snapshot(), before);
        EXPECT_FALSE(qv::g().gAllowTableSharing);
        qvtest::Click(f, QStringLiteral("cmdCancel"));
    }
    // A second dialog on the same unwritable store. With nothing changed there is no account to
    // write, so OK must not fail on the store.
    frmSystemSettings f;
    f.InitTab = 3;
    Show(f);
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.isVisible());
}

// The mail password lies sealed with the site key in this workstation's store; where the key
// cannot be read for a moment the box says so, and an untouched OK must not save it empty.
TEST_F(SettingsForms, AnUntouchedMailTabWithoutTheSiteKeyKeepsTheStoredPassword)
{
    qv::g().gSystemType = 0;
    const QString dbPath = dir.filePath(QStringLiteral("Quorvane134.mdb"));
    // The path must be valid before Save, because the key that seals the password is kept with the
    // database.
    qv::g().gDbPath = dbPath;
    qv::comms::MailSettings stored;
    stored.smtpHost = QStringLiteral("mail.example.com");
    stored.smtpLogin = true;
    stored.user = QStringLiteral("jade");
    stored.password = QStringLiteral("s3cret");
    stored.Save();
    // Proves that the password can be sealed and read back while the key is in reach; without this
    // the last check would say nothing about the dialog.
    ASSERT_EQ(qv::comms::MailSettings::Load().password, QStringLiteral("s3cret"));
    RegisterSettingsPage(3, [](QWidget* parent) { return new MailSettingsTab(parent); });
    // Only the key gets out of reach. The account stays in the workstation's store, so the tab
    // finds a password that it cannot open.
    qv::g().gDbPath = dir.filePath(QStringLiteral("missing/folder/Quorvane134.mdb"));
    {
        frmSystemSettings f;
        f.InitTab = 3;
        Show(f);
        auto* password = f.findChild<QLineEdit*>(QStringLiteral("txtPassword"));
        EXPECT_TRUE(password->text().isEmpty());
        EXPECT_EQ(password->placeholderText(), bas_common::GetLangText(13030));
        // The notice is read whole in the box.
        EXPECT_LE(password->fontMetrics().horizontalAdvance(password->placeholderText()), password->contentsRect().width() - 8);
        // The box is empty at this point; taking it at its word would overwrite the stored
        // password with nothing.
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.isVisible());
    }
    // Brings the key back, as the stored password can be compared only once it can be opened
    // again.
    qv::g().gDbPath = dbPath;
    EXPECT_EQ(qv::comms::MailSettings::Load().password, QStringLiteral("s3cret"));
    EXPECT_EQ(qv::comms::MailSettings::Load().user, QStringLiteral("jade"));
}

// The kitchen printers are a menu function with a right of its own: the workstation settings'
// button to them asks it too.
TEST_F(SettingsForms, TheKitchenPrinterButtonAsksThePrinterRight)
{
    // Group 4 starts with no right to the printers, and session 7 stands for the logged-in user.
    // The group is no super user either, which might pass without the right.
    Exec("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSuperUser) VALUES (4,'Hosts',4,0);"
         "INSERT INTO P_Session (id,EmployeeID,LoginTime,WorkStationName,SessStatus) "
         "VALUES (7,5,'2026-03-10 08:00:00','WS1','A');");
    auto& s = qv::g();
    s.gSessionId = 7;
    s.gLoginGroupId = 4;
    s.gIsSuperUser = false;
    frmLSysInfo f;
    Show(f);
    bool opened = false;
    // Presses the button and records whether another modal window came up. The timer is set before
    // the click because a modal dialog keeps the click from returning; its own event loop then
    // runs the timer, which closes it.
    const auto pressAndSee = [&] {
        opened = false;
        QTimer::singleShot(0, [&] {
            // The settings form itself must not be taken for the opened screen, nor closed.
            if (QWidget* modal = QApplication::activeModalWidget(); modal && modal != &f) {
                opened = true;
                modal->close();
            }
        });
        qvtest::Click(f, QStringLiteral("cmdAssignPrinter"));
        // If no dialog came up, the timer is still waiting. It runs here, before the next press
        // resets opened.
        QApplication::processEvents();
    };
    user.shown.clear();
    pressAndSee();
    EXPECT_FALSE(opened);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(3582));
    // The right is granted without permission to modify, which is enough to open the screen.
    Exec("INSERT INTO P_LoginGroupDtl (id,LoginGroupId,FunctionID,IsAllowModify) "
         "SELECT 1,4,id,0 FROM P_FunctionCode WHERE SysMenuCode='MNTPRINTER';");
    // The same form is pressed again without being reopened, so the right must be looked up at
    // each press and not once on loading.
    pressAndSee();
    EXPECT_TRUE(opened);
    qvtest::Click(f, QStringLiteral("cmdCancel"));
}
