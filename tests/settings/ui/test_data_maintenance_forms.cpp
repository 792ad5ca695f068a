// The backup, restore and purge dialogs on the offscreen platform, driven through their
// buttons from the menu codes, with a screenshot per language.
#include "ShownText.h"
#include "core/AppState.h"
#include "core/DbMaintenance.h"
#include "core/LangText.h"
#include "core/Schema.h"
#include "core/Screens.h"
#include "menu/DataMaintenance.h"
#include "menu/MenuHooks.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/frmInitialSetup.h"
#include "settings/ui/DataMaintenanceForms.h"
#include "settings/ui/RegisterScreens.h"
#include "settings/ui/frmDataImport.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace settings_ui;

namespace {

// The dialogs are run with a real database file in a temporary folder and a scripted user that
// records messages. For screens opened by menu code, the handlers are queued in a DialogScript
// first, because Open returns only when its dialogs are done; other tests show the form themselves
// and click its buttons. Results are then read from the database, the copied files or the recorded
// messages. Many tests loop over gLangIndex 0 to 2, which also indexes this array to name the
// screenshots, so the order here must match the program's language order.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// The restore ends the program; here it only records that it would have.
class User : public qvtest::ScriptedInteraction {
public:
    void EndProgram(int exitCode) override { ended = exitCode; }
    // Starts at -1 so that an exit code of 0 can be told from no call at all.
    int ended = -1;
};

class DataMaintenanceForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        // The current folder belongs to the whole process and the backup test changes it, so it is
        // kept for TearDown.
        startDir = QDir::currentPath();
        OpenDatabases();
        qv::SetUserInteraction(&scripted);
        auto& s = qv::g();
        const QString folder = dir.path() + QStringLiteral("/data");
        QDir().mkpath(folder);
        s.gDbPath = folder + QStringLiteral("/Quorvane134.mdb");
        // The handle that creates the file is a temporary and ends with this statement, before the
        // file is opened again as an existing database.
        qv::schema::BuildMainDatabase(*qv::OpenDatabase(s.gDbPath, qv::OpenMode::Create), qvtest::DbSourceDir());
        s.gConn = qv::OpenDatabase(s.gDbPath, qv::OpenMode::Existing);
        s.gLoginEmployeeId = 5;
        // The checklist test turns this off at its end to see the refusal.
        s.gIsSuperUser = true;
        backupRoot = dir.path() + QStringLiteral("/backups");
        QDir().mkpath(backupRoot);
        RegisterScreens(qv::screens());
    }
    void TearDown() override
    {
        // The hooks outlive the fixture, so they go back to their defaults and none set here
        // reaches the next test.
        menu::dataHooks() = menu::DataMaintenanceHooks();
        QDir::setCurrent(startDir);
        // The scripted user is a member of this fixture; the global pointer to it must be cleared
        // before it is destroyed.
        qv::SetUserInteraction(nullptr);
        QvTest::TearDown();
    }
    // An ASSERT in here leaves only this helper; the calling test runs on with the failure
    // recorded.
    static void Screenshot(QWidget& form, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(form.grab().save(path)) << path.toStdString();
        // The form has to fit a screen of 1024 by 768 with 40 pixels of height kept free, so at
        // most 728 high.
        EXPECT_LE(form.width(), 1024);
        EXPECT_LE(form.height(), 768 - 40);
        // Outside English, a Latin word points to a text without translation. The skipped places
        // may rightly hold one: lblBackupSetName, for instance, shows the source path in the
        // restore confirmation, and YES is the word the user has to type.
        if (lang > 0)
            for (const auto& [place, text] : qvtest::VisibleTexts(form)) {
                if (place.contains(QLatin1String("lblFolder")) || place.contains(QLatin1String("lblSelDir")) ||
                    place.contains(QLatin1String("lbpHints")) || place.contains(QLatin1String("lblBackupSetName")) ||
                    place.contains(QLatin1String("Dir1")) || text == QLatin1String("OK") || text == QLatin1String("&Ok") ||
                    text.contains(QLatin1String("YES")))
                    continue;
                EXPECT_FALSE(qvtest::HasLatinWord(text)) << place.toStdString() << ": " << text.toStdString();
            }
    }
    // Looks a text number up among the messages recorded so far, which is why the purge test
    // empties the list before its clicks.
    bool Shown(long text) const { return qvtest::ShownText(scripted.shown, text); }

    User scripted;
    QString backupRoot;
    QString startDir;
};

TEST_F(DataMaintenanceForms, TheBackupMenuCodeMakesACheckedSetThroughItsTwoDialogs)
{
    QDir::setCurrent(backupRoot); // where the folder picker starts
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // Each language makes its own set, set0 to set2, so no round meets the folder of the one
        // before.
        const QString name = QStringLiteral("set%1").arg(lang);
        qvtest::DialogScript script;
        script
            .On<frmSelDir>([lang](frmSelDir& f) {
                // Lets the dialog finish its layout before it is grabbed.
                QApplication::processEvents();
                Screenshot(f, QStringLiteral("frmSelDir"), lang);
                qvtest::Click(f, QStringLiteral("OKButton"));
            })
            .On<frmBkupName>([lang, name](frmBkupName& f) {
                auto* box = f.findChild<QLineEdit*>(QStringLiteral("txtBackupSetName"));
                EXPECT_EQ(box->text().size(), 6); // today as mmddyy
                box->setText(name);
                Screenshot(f, QStringLiteral("frmBkupName"), lang);
                qvtest::Click(f, QStringLiteral("cmdOk"));
            });
        ASSERT_TRUE(qv::screens().Open(QStringLiteral("BACKUPDB")));
        const QString file = backupRoot + u'/' + name + QStringLiteral("/Quorvane134.mdb");
        // The copy is checked as a database of the expected version; that the file exists would
        // not be enough.
        EXPECT_TRUE(qv::CheckDatabase(file, QStringLiteral("R1.3.4")).ok) << file.toStdString();
        EXPECT_TRUE(Shown(2041));
    }
}

TEST_F(DataMaintenanceForms, TheRestoreDialogAsksForYesAndRestoresTheSet)
{
    // The set is made through the logic, without dialogs, so this test depends only on the restore
    // side.
    qv::datamaint::BkupNameLogic(backupRoot).Proceed(QStringLiteral("set"));
    const QString source = backupRoot + QStringLiteral("/set/Quorvane134.mdb");
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        // A round may leave the global connection empty, and the next one needs it again.
        if (!qv::g().gConn) qv::g().gConn = qv::OpenDatabase(qv::g().gDbPath, qv::OpenMode::Existing);
        scripted.ended = -1;
        // Only the last round goes through with the restore, because that ends the program.
        const bool last = lang == 2;
        qvtest::DialogScript script;
        script
            .On<frmRestore>([&, lang](frmRestore& f) {
                f.findChild<QLineEdit*>(QStringLiteral("txtResSetName"))->setText(source);
                Screenshot(f, QStringLiteral("frmRestore"), lang);
                qvtest::Click(f, QStringLiteral("OKButton"));
            })
            .On<frmRestoreConfirm>([&, lang, last](frmRestoreConfirm& f) {
                EXPECT_EQ(qvtest::Caption(f, QStringLiteral("lblBackupSetName")),
                          qv::datamaint::RestoreLogic::ShortSource(source));
                auto* yes = f.findChild<QLineEdit*>(QStringLiteral("txtYes"));
                // Lower case is used on purpose: the confirmation accepts yes as well as YES.
                yes->setText(last ? QStringLiteral("yes") : QString());
                Screenshot(f, QStringLiteral("frmRestoreConfirm"), lang);
                // Cancel on the first two languages: nothing is copied and the program runs on.
                qvtest::Click(f, last ? QStringLiteral("OKButton") : QStringLiteral("CancelButton"));
            });
        ASSERT_TRUE(qv::screens().Open(QStringLiteral("RESTOREDB")));
        // 0 is the exit code passed to EndProgram; -1 means that it was never called.
        EXPECT_EQ(scripted.ended, last ? 0 : -1);
    }
    EXPECT_TRUE(Shown(2136));
}

TEST_F(DataMaintenanceForms, ThePurgeDialogRefusesAnEmptyChoiceAndAnInvertedRange)
{
    // Each system type with the purge boxes it shows: type 0 all five, type 1 all but the first,
    // type 2 only 0 and 3. Box 3 appears in every list, so it can be ticked below for each type.
    const std::pair<long, std::vector<int>> types[] = {{0, {0, 1, 2, 3, 4}}, {1, {1, 2, 3, 4}}, {2, {0, 3}}};
    for (const auto& [type, shown] : types) {
        qv::g().gSystemType = type;
        for (int lang = 0; lang < 3; ++lang) {
            qv::g().gLangIndex = lang;
            frmPurgeData f;
            f.setWindowTitle(bas_common::GetLangText(667));
            // The range is inverted, 1 March to 28 February, and is set before show so that the
            // form opens with it.
            f.FromDate = QDate(2026, 3, 1);
            f.toDate = QDate(2026, 2, 28);
            f.show();
            QApplication::processEvents();
            for (int i = 0; i < 5; ++i) {
                const bool visible = std::find(shown.begin(), shown.end(), i) != shown.end();
                EXPECT_EQ(qvtest::Shows(f, QStringLiteral("ckPurge%1").arg(i)), visible) << type << ' ' << i;
            }
            if (type == 0) Screenshot(f, QStringLiteral("frmPurgeData"), lang);
            // Without this, a message from an earlier round could satisfy the checks below.
            scripted.shown.clear();
            qvtest::Click(f, QStringLiteral("cmdOk"));
            EXPECT_TRUE(Shown(2006));
            EXPECT_TRUE(f.isVisible());
            f.findChild<QDateEdit*>(QStringLiteral("dtpToDate"))->setDate(QDate(2026, 3, 1)); // one day: accepted
            // All five are cleared, the hidden ones included, so the refusal that follows is for
            // an empty choice and not for the dates.
            for (int i = 0; i < 5; ++i) f.findChild<QCheckBox*>(QStringLiteral("ckPurge%1").arg(i))->setChecked(false);
            qvtest::Click(f, QStringLiteral("cmdOk"));
            EXPECT_TRUE(Shown(3914));
            f.findChild<QCheckBox*>(QStringLiteral("ckPurge3"))->setChecked(true);
            qvtest::Click(f, QStringLiteral("cmdOk"));
            // The form was closed by OK: the range is one day long and one box is ticked.
            EXPECT_FALSE(f.CancelForm());
            EXPECT_EQ(f.toDate, QDate(2026, 3, 1));
            EXPECT_EQ(f.Ticked(), (std::array<bool, 5>{false, false, false, true, false}));
        }
    }
}

TEST_F(DataMaintenanceForms, TheImportDialogLoadsReviewsAndImportsAMemberFile)
{
    // The rows of the file carry the word Visa, so a payment method of that name is there before
    // the import.
    qv::g().gConn->Execute(QStringLiteral("INSERT INTO P_PaymentMethod (id, PaymentMethod) VALUES (41, 'Visa')"));
    const QString path = dir.path() + QStringLiteral("/members.csv");
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    for (int i = 1; i <= 3; ++i)
        f.write(QStringLiteral("M%1,陳%1,Chan,Mr,1980/01/0%1,,a%1@example.com,9123456%1,,,,,,,,,,,,,,,Visa,,,,,,,,,,,,\r\n")
                    .arg(i)
                    .toUtf8());
    // Closing flushes the rows to disk before the form reads them.
    f.close();
    for (int lang = 0; lang < 3; ++lang) {
        qv::g().gLangIndex = lang;
        frmDataImport form(0);
        form.show();
        QApplication::processEvents();
        // Nothing can be imported until a file has been loaded.
        EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("cmdProceed"))->isEnabled());
        form.SetPath(path);
        qvtest::Click(form, QStringLiteral("cmdLoadFile"));
        // Three lines give three rows, since the file has no heading line.
        EXPECT_EQ(form.findChild<QTableView*>(QStringLiteral("DataGrid1"))->model()->rowCount(), 3);
        Screenshot(form, QStringLiteral("frmDataImport"), lang);
        // Only the first round imports; the others stop at the loaded grid, so the three members
        // are added once.
        if (lang == 0) {
            qvtest::Click(form, QStringLiteral("cmdProceed"));
            EXPECT_TRUE(Shown(4563));
        }
        qvtest::Click(form, QStringLiteral("CancelButton"));
    }
    // The underscore stands for exactly one character, so this counts M1 to M3.
    EXPECT_EQ(qv::g().gConn->Query(QStringLiteral("SELECT COUNT(*) FROM P_Customer WHERE membership_no LIKE 'M_'"))[0].toInt(), 3);
}

TEST_F(DataMaintenanceForms, TheChecklistFollowsTheDataAndStoresItsStatus)
{
    menu_ui::RegisterScreens(qv::screens());
    // The stub takes the place of the maintenance screen for as long as venue is held. It adds a
    // venue the way a user would, so the checklist has new data to find.
    auto venue = menu::hooks().ShowMntRefFiles.InstallScoped([](int tab) {
        EXPECT_EQ(tab, 9);
        qv::g().gConn->Execute(QStringLiteral("INSERT INTO P_Venue (VenueName, rec_status) VALUES ('Hall', 'A')"));
    });
    for (long type : {0L, 1L, 2L}) {
        qv::g().gSystemType = type;
        for (int lang = 0; lang < 3; ++lang) {
            qv::g().gLangIndex = lang;
            frmInitialSetup form;
            form.show();
            QApplication::processEvents();
            if (type == 0)
                Screenshot(form, QStringLiteral("frmInitialSetup"), lang);
            else if (lang == 0)
                Screenshot(form, QStringLiteral("frmInitialSetup-type%1").arg(type), lang);
            // Type 0 shows both frames, type 1 lacks fraResv and type 2 lacks fraOrdering.
            EXPECT_EQ(qvtest::Shows(form, QStringLiteral("fraResv")), type != 1);
            EXPECT_EQ(qvtest::Shows(form, QStringLiteral("fraOrdering")), type != 2);
            // The floor plan must stay disabled while the table item is not done. Type 1 is left
            // out of this rule.
            EXPECT_FALSE(form.findChild<QPushButton*>(QStringLiteral("lblFloorplan"))->isEnabled() && type != 1 &&
                         !form.LastCheck().items[menu::InitialSetupLogic::Table].done);
            // The added venue stays in the database, so later forms find the item done and skip
            // the click.
            if (type != 1 && !form.LastCheck().items[menu::InitialSetupLogic::Venue].done) {
                qvtest::Click(form, QStringLiteral("lblVenue"));
                EXPECT_TRUE(form.LastCheck().items[menu::InitialSetupLogic::Venue].done);
                EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblVenueStatus")), bas_common::GetLangText(365));
            }
            qvtest::Click(form, QStringLiteral("cmdClose"));
            // Read after the close button, when the form has had its chance to store the status.
            EXPECT_EQ(qv::g()
                          .gConn
                          ->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='SETUP' AND "
                                                 "paraname='STATUS'"))[0]
                          .toString(),
                      QString());
        }
    }
    // A user who is not a super user is told, and no checklist opens.
    qv::g().gIsSuperUser = false;
    menu::hooks().ShowInitialSetupChecklist();
    EXPECT_TRUE(Shown(49020));
}

TEST_F(DataMaintenanceForms, TheFolderLabelShortensLongPaths)
{
    EXPECT_EQ(frmSelDir::ShortPath(QString(35, u'a')), QString(35, u'a'));
    // 36 characters are cut to the first 35 and three dots are added; 35 still pass unchanged.
    EXPECT_EQ(frmSelDir::ShortPath(QString(36, u'a')), QString(35, u'a') + QStringLiteral("..."));
}

} // namespace
