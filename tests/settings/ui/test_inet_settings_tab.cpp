// The internet connection tab of the system settings on the offscreen platform: shown from the
// rows, saved with OK in the dialog's transaction, a bad login id keeping the dialog open.
#include "SettingsFixture.h"
#include "core/Secrets.h"
#include "settings/ui/InetSettingsTab.h"
#include "settings/ui/SettingsPage.h"
#include "settings/ui/frmSystemSettings.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTabWidget>

using namespace settings_ui;

namespace {

// The tests open frmSystemSettings on page 5 and follow the account both ways: from rows to boxes
// when the dialog shows, and from boxes to rows when OK is clicked. The page comes from a factory
// that the fixture registers, and INTERNET_ENABLE has to be set before a dialog is built for its
// tab to be enabled. Stored values are read back by SQL and not through the form. Passwords are
// looked at in their sealed form, as the rows hold them.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class InetTab : public qvtest::SettingsTest {
protected:
    void SetUp() override
    {
        SettingsTest::SetUp();
        qv::g().gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb")); // the site key lies beside it
        qv::g().gSystemType = 0;
        SetSys(QStringLiteral("INTERNET_ENABLE"), QStringLiteral("-1"));
        // The page is created with the dialog's widget as its Qt parent, which then deletes it.
        RegisterSettingsPage(5, [](QWidget* parent) { return new InetSettingsTab(parent); });
    }
    void TearDown() override
    {
        // The registration outlives the fixture, so the factory is taken out again for the tests
        // that follow.
        RegisterSettingsPage(5, nullptr);
        SettingsTest::TearDown();
    }
    QString Inet(const char* name)
    {
        return One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND paraname=?"), {QString::fromLatin1(name)})
            .toString();
    }
    // The search goes through all nested children and gives null when no line edit has that name.
    static QLineEdit* Box(QWidget& f, const char* name) { return f.findChild<QLineEdit*>(QString::fromLatin1(name)); }
};

} // namespace

TEST_F(InetTab, TheAccountIsShownFromTheRowsAndSavedWithOk)
{
    Exec("UPDATE sysinfo SET paravalue='90' WHERE paratype='INET' AND paraname='CONNECT_TIMEOUT';"
         "UPDATE sysinfo SET paravalue='jade01' WHERE paratype='INET' AND paraname='LOGIN_ID';");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmSystemSettings f;
        // Chosen before show, so the dialog opens on this page.
        f.InitTab = 5;
        f.show();
        QApplication::processEvents();
        auto* tabs = f.findChild<QTabWidget*>(QStringLiteral("SSTab1"));
        ASSERT_EQ(tabs->currentIndex(), 5);
        EXPECT_TRUE(tabs->isTabEnabled(5));
        EXPECT_EQ(Box(f, "txtLoginId")->text(), QStringLiteral("jade01"));
        // Not written by this test: the value was in the rows beforehand.
        EXPECT_EQ(Box(f, "txtFtpUser")->text(), QStringLiteral("shopftp"));
        EXPECT_EQ(Box(f, "txtFtpPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(Box(f, "txtInetPassword")->echoMode(), QLineEdit::Password);
        EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("cboInetTimeOut"))->currentText(), QStringLiteral("90"));
        // The box exists but is hidden, so the pointer is valid while isVisible is false.
        EXPECT_FALSE(f.findChild<QCheckBox*>(QStringLiteral("ckCheckInetMsg"))->isVisible());
        if (lang > 0) {
            // "FTP" stays as it is in every language.
            for (const auto& [place, text] : qvtest::VisibleTexts(*f.findChild<QWidget*>(QStringLiteral("InetSettingsTab")))) {
                EXPECT_FALSE(qvtest::HasLatinWord(text) && !text.contains(QLatin1String("FTP")))
                    << place.toStdString() << ": " << text.toStdString();
            }
        }
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(f.grab().save(folder + QStringLiteral("/InetSettingsTab-") + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
        // Cancel leaves the rows alone, so the next language starts from the same account.
        qvtest::Click(f, QStringLiteral("cmdCancel"));
    }

    // The language is still the last of the loop, and the expected message below is looked up in
    // it as well.
    frmSystemSettings f;
    f.InitTab = 5;
    f.show();
    QApplication::processEvents();
    // A login id that could leave the account keeps the dialog open and writes nothing.
    Box(f, "txtLoginId")->setText(QStringLiteral("../jade"));
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_TRUE(f.isVisible());
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().message, qvui::Text(47500));
    EXPECT_EQ(Inet("LOGIN_ID"), QStringLiteral("jade01"));

    // The same dialog goes on after the refusal. The blanks around the id are trimmed, so jade02
    // is stored.
    Box(f, "txtLoginId")->setText(QStringLiteral(" jade02 "));
    Box(f, "txtInetPassword")->setText(QStringLiteral("pa55"));
    Box(f, "txtServiceUrl")->setText(QStringLiteral("https://booking.example.com"));
    Box(f, "txtFtpPassword")->setText(QStringLiteral("newftp"));
    // The click switches the box on, and the row then holds Y.
    f.findChild<QCheckBox*>(QStringLiteral("ckEncryptPassword"))->click();
    qvtest::Click(f, QStringLiteral("cmdOk"));
    EXPECT_FALSE(f.CancelForm());
    EXPECT_EQ(Inet("LOGIN_ID"), QStringLiteral("jade02"));
    // The timeout was not touched in the dialog and must come through the save unchanged.
    EXPECT_EQ(Inet("CONNECT_TIMEOUT"), QStringLiteral("90"));
    EXPECT_EQ(Inet("ENCRYPT_PASSWORD"), QStringLiteral("Y"));
    EXPECT_EQ(Inet("SERVICE_URL"), QStringLiteral("https://booking.example.com"));
    EXPECT_TRUE(qv::secrets::IsSealed(Inet("PASSWORD")));
    EXPECT_TRUE(qv::secrets::IsSealed(Inet("FTP_PASSWORD")));
    EXPECT_EQ(qv::g().gInetLoginId, QStringLiteral("jade02"));
    // The row is sealed, yet the program gets the plain password back: the site key opens what the
    // save has sealed.
    EXPECT_EQ(bas_common::GetInetPassword(), QStringLiteral("pa55"));
}

// The account's passwords sealed with a key this database's folder does not hold (a file
// brought without its key): each box says so, whole, in every language, and an OK that
// leaves them alone keeps both as stored.
TEST_F(InetTab, PasswordsThatCannotBeReadSaySoAndAreKept)
{
    // A well-formed key of 32 bytes, but not the one of this site, so the values are properly
    // sealed and still cannot be opened here.
    const QByteArray otherKey(32, 'w');
    const QString web = qv::secrets::SealWith(QStringLiteral("web-pw"), otherKey);
    const QString ftp = qv::secrets::SealWith(QStringLiteral("ftp-pw"), otherKey);
    // Written straight to the rows, because a save through the form would seal them with the
    // site's own key.
    for (const auto& [name, value] : {std::pair{"PASSWORD", web}, std::pair{"FTP_PASSWORD", ftp}})
        qv::g().gConn->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?"),
                               {value, QString::fromLatin1(name)});
    // A valid login id, so that OK is not refused for another reason.
    Exec("UPDATE sysinfo SET paravalue='jade01' WHERE paratype='INET' AND paraname='LOGIN_ID';");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmSystemSettings f;
        f.InitTab = 5;
        f.show();
        QApplication::processEvents();
        const QString notice = qvui::Text(13030);
        for (const char* name : {"txtInetPassword", "txtFtpPassword"}) {
            SCOPED_TRACE(name);
            QLineEdit* box = Box(f, name);
            ASSERT_NE(box, nullptr);
            // The notice is only a placeholder and the text stays empty, so the notice cannot be
            // saved as a password.
            EXPECT_TRUE(box->text().isEmpty());
            EXPECT_EQ(box->placeholderText(), notice);
            // Measured in the box's own font, with 8 pixels left over, so that no language has its
            // notice cut off.
            EXPECT_LE(box->fontMetrics().horizontalAdvance(notice), box->contentsRect().width() - 8);
        }
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        EXPECT_TRUE(f.grab().save(folder + QStringLiteral("/InetSettingsTab-unreadable-") +
                                  QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png")));
        // OK is clicked once per language, so the same rows go through three saves.
        qvtest::Click(f, QStringLiteral("cmdOk"));
        EXPECT_FALSE(f.isVisible());
        // Compared with the exact sealed text: an emptied or newly sealed password would differ.
        EXPECT_EQ(Inet("PASSWORD"), web);
        EXPECT_EQ(Inet("FTP_PASSWORD"), ftp);
    }
}
