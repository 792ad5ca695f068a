// The migration program's start: the language database it cannot work without; and the
// migration window as the main program runs it on an older main database.
#include "core/AppState.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/Schema.h"
#include "staff/Password.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"
#include "utilities/ui/frmConvira.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>

namespace {

// Opens the language database and runs the migration window under scripted dialogs, checking the
// returned value, the global state and what the user was shown. A DialogScript is filled before
// the call that brings up the dialog, because the answer has to be given while that call is still
// running, and it sits in a block of its own so that it is gone before the results are checked.
// Logins and messages of the window go through the fixture's user object instead: logins are
// queued before the run, messages are read from it afterwards. The window's tests build their main
// databases in the temporary folder, each with one super user.
class ConviraStart : public qvtest::QvTest {};

TEST_F(ConviraStart, ALanguageDatabaseThatCannotBeOpenedIsToldBeforeTheProgramEnds)
{
    const QString text = dir.path() + QStringLiteral("/notes.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a database, only some text of no use to the engine at all");
    f.close();
    const QString sound = dir.path() + QStringLiteral("/qvLang.mdb");
    // The test puts nothing into this database: being readable by the engine is enough for the
    // open to succeed.
    qv::OpenDatabase(sound, qv::OpenMode::Create)->Close();
    struct Case {
        QString path;
        bool opens;
    };
    const Case cases[] = {{dir.path() + QStringLiteral("/none.mdb"), false}, {text, false}, {sound, true}};
    for (const Case& c : cases) {
        // The connection is global, so one left over from an earlier case would spoil the null
        // check below.
        qv::g().gLangConn.reset();
        QString shown;
        {
            qvtest::DialogScript script;
            if (!c.opens)
                script.On<QMessageBox>([&shown](QMessageBox& box) {
                    shown = box.text();
                    box.accept();
                });
            EXPECT_EQ(utilities_ui::OpenLanguageDatabase(c.path), c.opens) << c.path.toStdString();
        }
        EXPECT_EQ(qv::g().gLangConn != nullptr, c.opens) << c.path.toStdString();
        if (c.opens) continue;
        // The reason and the file, so the user knows what to put back where.
        EXPECT_TRUE(shown.contains(c.path)) << shown.toStdString();
        // At least six characters beyond the path: a box that showed only the file name would meet
        // the check above without giving a reason.
        EXPECT_GT(shown.size(), c.path.size() + 5) << shown.toStdString();
    }
}

class ConviraWindow : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        // Make hashes a password for every file and the migration checks it again, so the limits
        // are lowered here. TearDown puts the interactive ones back so that they do not carry over
        // into later tests.
        staff::UseMinimalPasswordHashLimits();
    }
    void TearDown() override
    {
        staff::UseInteractivePasswordHashLimits();
        QvTest::TearDown();
    }
    // A main database of the version given whose super user "1" has the password given.
    QString Make(const QString& name, const QString& version, const QString& password)
    {
        const QString path = dir.path() + u'/' + name;
        auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
        qv::schema::BuildMainDatabase(*c, qvtest::DbSourceDir());
        // Both files are built from the same schema. This row alone makes one an older R1.3.3 and
        // the other a current R1.3.4.
        c->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paraname='DB_VERSION' AND paratype='VER'"), {version});
        c->Execute(QStringLiteral("INSERT INTO P_LoginGroup (id, LoginGroupName, isSuperUser) VALUES (900, 'Owners', -1)"));
        // The link to group 900, whose isSuperUser is -1, is what makes login "1" a super user, so
        // the group and the employee must keep the same number.
        c->Execute(QStringLiteral("INSERT INTO P_Employee (EmployeeId, EmpId, EmployeeName, LoginId, LoginPassword, "
                                  "LoginGroupID, IsSystem, isLocked) VALUES (900, 'BOSS', 'Owner', '1', ?, 900, 0, 0)"),
                   {staff::HashPassword(password)});
        return path;
    }
};

TEST_F(ConviraWindow, TheMainProgramLearnsWhichFileNowHoldsTheData)
{
    const QString oldPath = Make(QStringLiteral("Quorvane133.mdb"), QStringLiteral("R1.3.3"), QStringLiteral("oldpw"));
    // Only the old path is handed to the window. This file has to lie in the same folder under
    // this very name, since the dialog handler expects the window to preset it.
    const QString newPath = Make(QStringLiteral("Quorvane134.mdb"), QStringLiteral("R1.3.4"), QStringLiteral("newpw"));
    struct Case {
        const char* name;
        QString button;
        QString newFilePassword;
        QString migratedTo;
        bool toldToWait;
    };
    // The cases share one pair of files, so the one that really copies comes last; the two before
    // it end without a migration.
    const Case cases[] = {
        {"cancelled", QStringLiteral("cmdCancel"), QStringLiteral("newpw"), QString(), false},
        {"wrong password", QStringLiteral("cmdOK"), QStringLiteral("nope"), QString(), false},
        {"migrated", QStringLiteral("cmdOK"), QStringLiteral("newpw"), newPath, true},
    };
    for (const Case& c : cases) {
        user.shown.clear();
        if (c.button == QStringLiteral("cmdOK")) {
            // The order matters: the first login answers for the old file, the second for the
            // current one. Cancel asks for none, so nothing is queued that a later case could pick
            // up.
            user.ScriptLogin(QStringLiteral("1"), QStringLiteral("oldpw"));
            user.ScriptLogin(QStringLiteral("1"), c.newFilePassword);
        }
        // An empty result means that nothing was migrated, so the start value must differ from it.
        QString migratedTo = QStringLiteral("<not run>");
        {
            qvtest::DialogScript script;
            script.On<frmConvira>([&c](frmConvira& f) {
                // Preset on the open database and on the current file beside it.
                EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtDBName"))->text(),
                          QFileInfo(f.findChild<QLineEdit*>(QStringLiteral("txtOldDBName"))->text()).absolutePath() +
                              QStringLiteral("/Quorvane134.mdb"));
                qvtest::Click(f, c.button);
            });
            migratedTo = utilities_ui::RunDatabaseMigration(oldPath, nullptr);
        }
        EXPECT_EQ(migratedTo.toStdString(), c.migratedTo.toStdString()) << c.name;
        // Once both logins are accepted the user is told that the copy may take a while, before
        // the window sits under the hourglass; the outcome follows.
        const bool told = !user.shown.empty() && user.shown.front().message == bas_common::GetLangText(4652) &&
                          user.shown.front().style == qv::vbInformation;
        EXPECT_EQ(told, c.toldToWait) << c.name;
        // Cancel shows no message, a wrong password one (the refusal), a migration two (the notice
        // to wait, then the outcome).
        EXPECT_EQ(user.shown.size(), c.button == QStringLiteral("cmdOK") ? (c.toldToWait ? 2u : 1u) : 0u) << c.name;
    }
}

// The window in each language, as a user opens it over an older file: a screenshot per language.
TEST_F(ConviraWindow, TheWindowIsShownInEachLanguage)
{
    // No current file is made beside it: the window is only opened, photographed and cancelled.
    const QString oldPath = Make(QStringLiteral("Quorvane133.mdb"), QStringLiteral("R1.3.3"), QStringLiteral("oldpw"));
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const char* names[] = {"en", "zh-Hant", "zh-Hans"};
    for (int lang = 0; lang < 3; ++lang) {
        // The index is global and also picks the file name below: 0 is en, 1 zh-Hant, 2 zh-Hans.
        // It is set before the window is created and put back to 0 after the loop.
        qv::g().gLangIndex = lang;
        bool shown = false;
        {
            qvtest::DialogScript script;
            script.On<frmConvira>([&](frmConvira& f) {
                shown = true;
                // Lets pending layout and paint events run, so the picture shows the finished
                // window.
                QApplication::processEvents();
                EXPECT_TRUE(f.grab().save(folder + QStringLiteral("/frmConvira-") + QString::fromLatin1(names[lang]) +
                                          QStringLiteral(".png")));
                qvtest::Click(f, QStringLiteral("cmdCancel"));
            });
            EXPECT_TRUE(utilities_ui::RunDatabaseMigration(oldPath, nullptr).isEmpty());
        }
        // Without this check a window that never opened would go unnoticed, as the checks in the
        // handler would simply not run.
        EXPECT_TRUE(shown) << names[lang];
    }
    qv::g().gLangIndex = 0;
}

} // namespace
