// The workstation name and the switch to another main database file.
#include "menu/DbLocationLogic.h"
#include "menu/MenuFixture.h"

#include "core/DbConnections.h"
#include "core/DbMaintenance.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/Startup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace qvtest;
using CommonRoutines::DbLocationLogic;
using Ok = CommonRoutines::DbLocationLogic::OkResult;

namespace {

// Tests the workstation's name, which is kept in three places that must agree: the settings file,
// the row in S_Workstation and gWorkstationName. The settings name is what leads the next start to
// its row.
class WorkstationTest : public MenuTest {};

TEST_F(WorkstationTest, NameIsCleanedAndStoredOnceInUpperCase)
{
    // Blanks are removed inside the name as well as around it, and letters become capitals.
    EXPECT_EQ(CommonRoutines::CleanWorkstationName(QStringLiteral(" front desk 2 ")), QStringLiteral("FRONTDESK2"));
    CommonRoutines::WorkstationRecord rec = CommonRoutines::LoadWorkstation();
    EXPECT_TRUE(rec.isNew);
    ASSERT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("bar o'neil"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Saved);
    // The apostrophe is doubled for this SQL literal alone; the stored name is BARO'NEIL, which
    // also shows that the save copes with a quote in the name.
    EXPECT_EQ(Count(QStringLiteral("S_Workstation"), QStringLiteral("ComputerName='BARO''NEIL' AND SiteID=1")), 1);
    EXPECT_EQ(qv::g().gWorkstationName, QStringLiteral("BARO'NEIL"));
    EXPECT_EQ(sysPara::GetWorkstationName(), QStringLiteral("BARO'NEIL"));

    // Loading again finds the row through the stored name, so the record now carries its id and
    // later saves update that row instead of adding one.
    rec = CommonRoutines::LoadWorkstation();
    EXPECT_FALSE(rec.isNew);
    EXPECT_GT(rec.id, 0);
    // Renaming to its own name passes; renaming moves the row, no second row appears.
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("baro'neil"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Saved);
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("kitchen"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Saved);
    EXPECT_EQ(Count(QStringLiteral("S_Workstation")), 1);
    EXPECT_EQ(One(QStringLiteral("SELECT ComputerName FROM S_Workstation")).toString(), QStringLiteral("KITCHEN"));
}

TEST_F(WorkstationTest, ARenameCarriesTheSessionInForceAlong)
{
    CommonRoutines::WorkstationRecord rec = CommonRoutines::LoadWorkstation();
    ASSERT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("ws1"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Saved);
    ASSERT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // The session row carries the workstation's name. If a rename left WS1 there, the program
    // would take its own session for one on another workstation.
    const long session = qv::g().gSessionId;
    rec = CommonRoutines::LoadWorkstation();
    ASSERT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("bar"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Saved);
    EXPECT_EQ(One(QStringLiteral("SELECT WorkStationName FROM P_Session WHERE id=?"), {session}).toString(),
              QStringLiteral("BAR"));
    EXPECT_FALSE(qv::OtherSessionActive());
    // The program stops without logging off; at the next start he resumes his session here.
    qv::g().gSessionId = 0;
    // Clears the login in memory alone and leaves the session row active, as a program that simply
    // stops would.
    qv::g().gLoginEmployeeId = 0;
    user.shown.clear();
    EXPECT_TRUE(LogIn(QStringLiteral("21"), QStringLiteral("2121")));
    // The same id means that the session was resumed, and the empty message list means that it was
    // not taken for a login elsewhere.
    EXPECT_EQ(qv::g().gSessionId, session);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(WorkstationTest, ANameWhoseRowIsNotWrittenIsNotKept)
{
    // The row and the stored name are set up to match, so the record loaded below is an existing
    // one and its save is a rename.
    Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES ('BAR',1)"));
    sysPara::SaveWorkstationName(QStringLiteral("BAR"));
    const auto rec = CommonRoutines::LoadWorkstation();
    ASSERT_FALSE(rec.isNew);
    // Blocks both ways a save can write: the update for a rename and the insert for a new
    // workstation. The triggers are temporary, so they belong to this connection and go away with
    // it.
    for (const char* op : {"INSERT", "UPDATE"})
        Exec(QStringLiteral("CREATE TEMP TRIGGER fail_ws_%1 BEFORE %1 ON S_Workstation BEGIN SELECT RAISE(ABORT,'refused'); END")
                 .arg(QString::fromLatin1(op)));
    // A rename refused by the database: the workstation keeps the name its row carries.
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("kitchen"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Failed);
    EXPECT_EQ(sysPara::GetWorkstationName(), QStringLiteral("BAR"));
    EXPECT_EQ(qv::g().gWorkstationName, QStringLiteral("BAR"));
    // The stored name must still lead to the same row; with KITCHEN in the settings and BAR in the
    // row, this would come back as a new workstation.
    EXPECT_EQ(CommonRoutines::LoadWorkstation().id, rec.id);
    // A new workstation whose row is refused gets no name either.
    CommonRoutines::WorkstationRecord fresh;
    fresh.isNew = true;
    EXPECT_EQ(CommonRoutines::SaveWorkstation(fresh, QStringLiteral("patio"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Failed);
    EXPECT_EQ(sysPara::GetWorkstationName(), QStringLiteral("BAR"));
}

// A name the settings file cannot take is not written to the workstation's row either: the next
// start reads the stored name and must still find its row.
TEST_F(WorkstationTest, ANameThatCannotBeStoredLeavesTheRowAsItWas)
{
    // Row and settings agree on BAR while the settings file can still be written; the file is made
    // unwritable afterwards.
    Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES ('BAR',1)"));
    ASSERT_TRUE(sysPara::SaveWorkstationName(QStringLiteral("BAR")));
    const auto rec = CommonRoutines::LoadWorkstation();
    ASSERT_FALSE(rec.isNew);
    // The settings file is a folder: nothing can be written there.
    QTemporaryDir dir;
    // This local folder hides the fixture's dir, so the settings root can be moved without
    // touching the folder that holds the test files.
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(qv::g().gExeName + QStringLiteral(".ini")));
    // From here on the settings are sought in the new folder, where a directory occupies the name
    // of the .ini file.
    qv::registry::SetRootForTests(dir.path());
    user.shown.clear();
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("kitchen"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Failed);
    // The rename must be undone or never made in the database, because the settings could not
    // follow it.
    EXPECT_EQ(One(QStringLiteral("SELECT ComputerName FROM S_Workstation WHERE id=?"), {rec.id}).toString(), QStringLiteral("BAR"));
    EXPECT_EQ(qv::g().gWorkstationName, QStringLiteral("BAR"));
    ASSERT_EQ(user.shown.size(), 1u);
    // The failure is reported once, with the text for the settings and not a database error.
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(4268));
    CommonRoutines::WorkstationRecord fresh;
    fresh.isNew = true;
    EXPECT_EQ(CommonRoutines::SaveWorkstation(fresh, QStringLiteral("patio"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Failed);
    // A new workstation must leave no row behind either: its name is stored nowhere, so the next
    // start could not find it again.
    EXPECT_EQ(Count(QStringLiteral("S_Workstation"), QStringLiteral("ComputerName='PATIO'")), 0);
}

// The commit is the last step that can fail (another workstation still reading when it comes):
// the name the settings keep is the one the row has, so the next start finds its row.
TEST_F(WorkstationTest, ANameWhoseRowDoesNotCommitIsNotKept)
{
    auto& s = qv::g();
    // Two connections must share the database for a lock to matter, so this test works on a file.
    const QString path = CreateMainDbFile(QStringLiteral("ws.mdb"));
    s.gConn = qv::OpenDatabase(path, qv::OpenMode::Existing);
    Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES ('BAR',1)"));
    ASSERT_TRUE(sysPara::SaveWorkstationName(QStringLiteral("BAR")));
    const auto rec = CommonRoutines::LoadWorkstation();
    ASSERT_FALSE(rec.isNew);
    // Shortens the wait for the lock to 50 milliseconds, so that the two refused commits below do
    // not hold up the test.
    s.gConn->Query(QStringLiteral("PRAGMA busy_timeout=50"));
    auto reader = qv::OpenDatabase(path, qv::OpenMode::Existing);
    // BEGIN alone takes no lock in SQLite; the SELECT after it takes the read lock, which is then
    // held until the COMMIT. A writer can prepare its change meanwhile but cannot commit it.
    reader->Execute(QStringLiteral("BEGIN"));
    reader->Query(QStringLiteral("SELECT COUNT(*) FROM S_Workstation"));
    CommonRoutines::WorkstationRecord fresh;
    fresh.isNew = true;
    // Runs the rename of an existing row and the insert of a new one, as both must take the name
    // back when the commit fails.
    for (const auto& r : {rec, fresh})
        EXPECT_EQ(CommonRoutines::SaveWorkstation(r, QStringLiteral("kitchen"), QStringLiteral("Name")),
                  CommonRoutines::WorkstationSave::Failed);
    reader->Execute(QStringLiteral("COMMIT"));
    EXPECT_EQ(sysPara::GetWorkstationName(), QStringLiteral("BAR"));
    EXPECT_EQ(s.gWorkstationName, QStringLiteral("BAR"));
    // Still one row: the insert for the new workstation was rolled back.
    EXPECT_EQ(Count(QStringLiteral("S_Workstation")), 1);
    EXPECT_EQ(CommonRoutines::LoadWorkstation().id, rec.id);
}

TEST_F(WorkstationTest, ANameIsNoLongerThanItsColumnTakes)
{
    // 300 characters, far beyond the limit, are cut rather than refused, so the save below
    // succeeds.
    const QString typed = QStringLiteral("front").repeated(60);
    EXPECT_EQ(CommonRoutines::CleanWorkstationName(typed).size(), CommonRoutines::kWorkstationNameMax);
    const auto rec = CommonRoutines::LoadWorkstation();
    ASSERT_EQ(CommonRoutines::SaveWorkstation(rec, typed, QStringLiteral("Name")), CommonRoutines::WorkstationSave::Saved);
    // The name in memory must be the shortened one, since it has to equal the name in the row.
    EXPECT_EQ(qv::g().gWorkstationName.size(), CommonRoutines::kWorkstationNameMax);
    // The database itself refuses a longer one.
    EXPECT_THROW(Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES (?,1)"), {QString(31, u'W')}),
                 qv::DbError);
}

TEST_F(WorkstationTest, NameOfAnotherWorkstationOrNoNameIsRefused)
{
    Exec(QStringLiteral("INSERT INTO S_Workstation (ComputerName,SiteID) VALUES ('BAR',1)"));
    // This workstation is known as OLD, so the row BAR belongs to another one and its name cannot
    // be taken.
    sysPara::SaveWorkstationName(QStringLiteral("OLD"));
    const auto rec = CommonRoutines::LoadWorkstation();
    // The comparison is made with the cleaned name: "bar" becomes BAR and meets the existing row.
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("bar"), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Taken);
    EXPECT_TRUE(Shown(4249));
    // Blanks are removed before the test for an empty name, so a name of blanks counts as none.
    EXPECT_EQ(CommonRoutines::SaveWorkstation(rec, QStringLiteral("  "), QStringLiteral("Name")),
              CommonRoutines::WorkstationSave::Empty);
    EXPECT_TRUE(Shown(340));
    EXPECT_EQ(Count(QStringLiteral("S_Workstation")), 1);
    EXPECT_EQ(sysPara::GetWorkstationName(), QStringLiteral("OLD"));
}

// Two database files A and B with the same staff; the program starts on A with the manager
// logged in.
class DbLocationTest : public MenuTest {
protected:
    // The order matters: both files are built while the base fixture's connection is in place,
    // then that connection is dropped and the program connects to A as it would at a start. The
    // session id of this login is kept, because the tests follow what becomes of that session.
    void SetUp() override
    {
        MenuTest::SetUp();
        pathA = MakeFile(QStringLiteral("A.mdb"), "Site A");
        pathB = MakeFile(QStringLiteral("B.mdb"), "Site B");
        auto& s = qv::g();
        s.gConn.reset();
        ASSERT_TRUE(bas_common::ConnectMainDB(pathA));
        bas_common::GetSiteInfo();
        ASSERT_TRUE(LogIn(QStringLiteral("9"), QStringLiteral("5555")));
        sessionA = s.gSessionId;
        ASSERT_GT(sessionA, 0);
        user.shown.clear();
    }

    // Creates a database file with its own site name, so that a test can tell from gSiteName which
    // file is in use. Both files get the same groups and employees, which lets the same login work
    // on either.
    QString MakeFile(const QString& name, const char* siteName)
    {
        const QString path = CreateMainDbFile(name);
        auto conn = qv::OpenDatabase(path, qv::OpenMode::Existing);
        // The helpers that add groups and employees have no connection argument and work on the
        // program's connection, so the new file takes its place for a while.
        std::swap(conn, qv::g().gConn);
        qv::g().gConn->ExecuteScript(QStringLiteral(
            "CREATE TABLE IF NOT EXISTS P_CashRegister (CashRegisterId INTEGER PRIMARY KEY, CashRegisterName TEXT, "
            "CurrentSessionId INTEGER, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0, "
            "ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL);"
            "CREATE TABLE IF NOT EXISTS P_CashRegHistory (id INTEGER PRIMARY KEY, CashRegisterId INTEGER, CashOutDate TEXT, "
            "SignIOStatus TEXT);"));
        Exec(QStringLiteral("UPDATE S_SiteInfo SET SiteName=?"), {siteName});
        AddGroup(gSuper, "Super User", true, 1);
        AddGroup(gManagers, "Managers", false, 2);
        AddEmployee(kAdmin, "ADMIN", "Ada Admin", "1", "1234", {gSuper, 0, 0, 0});
        AddEmployee(kManager, "M01", "Mia Manager", "9", "5555", {gManagers, 0, 0, 0});
        // Gives the program its former connection back; conn now holds the new file again, and
        // that is what gets closed.
        std::swap(conn, qv::g().gConn);
        conn->Close();
        return path;
    }

    // A value read straight from a file, beside the program's connections.
    qv::Value FromFile(const QString& path, const QString& sql, const qv::Params& p = {})
    {
        // Uses a connection of its own, so it reads what has been committed to the file whichever
        // database the program is on. Without a matching row the result is an empty value.
        auto conn = qv::OpenDatabase(path, qv::OpenMode::Existing);
        qv::Recordset rs = conn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // 'A' is a session in force and 'O' one that was ended; a missing session gives an empty text.
    QString SessionStatus(const QString& path, long id)
    {
        return FromFile(path, QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {id}).toString();
    }

    // The previous database, login and registry path are all in force.
    void ExpectStillOnA(qv::IConnection* connA)
    {
        // Compares the connection object itself, so closing A and opening it again would not pass.
        // B must have no session row at all, which means this check suits failures that come
        // before a login on B succeeds.
        const auto& s = qv::g();
        EXPECT_EQ(s.gConn.get(), connA);
        ASSERT_TRUE(s.gConn && s.gConn->IsOpen());
        EXPECT_EQ(s.gSiteName, QStringLiteral("Site A"));
        EXPECT_EQ(s.gDbPath, pathA);
        EXPECT_EQ(s.gDbFolder, bas_common::FolderOf(pathA));
        EXPECT_EQ(sysPara::GetDbName(), pathA);
        EXPECT_EQ(s.gLoginEmployeeId, kManager);
        EXPECT_EQ(s.gSessionId, sessionA);
        EXPECT_EQ(SessionStatus(pathA, sessionA), QStringLiteral("A"));
        EXPECT_EQ(FromFile(pathB, QStringLiteral("SELECT COUNT(*) FROM P_Session")).toInt(), 0);
    }

    // The settings load handed to Ok as its last step; a test can pass another function in its
    // place to make that step fail.
    static bool InitOk() { return bas_common::InitApp(); }

    QString pathA, pathB;
    // The manager's session on A, set by the login in SetUp.
    long sessionA = 0;
};

TEST_F(DbLocationTest, MissingFileIsRefusedWithText3937)
{
    qv::IConnection* connA = qv::g().gConn.get();
    // True asks for a login on the new file; false switches without one.
    DbLocationLogic logic(true);
    EXPECT_EQ(logic.Ok(dir.path() + QStringLiteral("/none.mdb"), InitOk), Ok::FileMissing);
    // An empty path gets the same answer as a missing file, so the text is shown twice in all.
    EXPECT_EQ(logic.Ok(QString(), InitOk), Ok::FileMissing);
    EXPECT_EQ(ShownCount(3937), 2);
    EXPECT_EQ(user.shown[0].style, qv::vbExclamation);
    ExpectStillOnA(connA);
}

// A file that will not open, or has another version, leaves A and its login in force, so a
// Cancel afterwards returns to a working program.
TEST_F(DbLocationTest, FailedSwitchKeepsPreviousDatabaseAndLogin)
{
    qv::IConnection* connA = qv::g().gConn.get();
    const QString notDb = dir.path() + QStringLiteral("/notes.mdb");
    {
        QFile f(notDb);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("this is not a database file, only text");
    }
    const QString older = CreateMainDbFile(QStringLiteral("older.mdb"));
    // Marks a complete database with another version, so it opens but must be refused for its
    // version, unlike the text file, which is no database at all.
    qv::OpenDatabase(older, qv::OpenMode::Existing)
        ->Execute(QStringLiteral("UPDATE sysinfo SET paravalue='R1.3.3' WHERE paraname='DB_VERSION'"));
    for (const QString& path : {notDb, older}) {
        SCOPED_TRACE(path.toStdString());
        DbLocationLogic logic(true);
        EXPECT_EQ(logic.Ok(path, InitOk), Ok::OpenFailed);
        // The one login counted is the fixture's own.
        EXPECT_EQ(user.loginsAsked, 1) << "no login is asked for a file that did not open";
        ExpectStillOnA(connA);
    }
}

TEST_F(DbLocationTest, AnEmptyFileIsRefusedWithAMessageAndTheNextOkWorks)
{
    qv::IConnection* connA = qv::g().gConn.get();
    // SQLite takes a file of zero length for a valid database without tables, so this case gets
    // past the point where the text file fails.
    const QString empty = dir.path() + QStringLiteral("/empty.mdb");
    {
        QFile f(empty);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    DbLocationLogic logic(true);
    EXPECT_EQ(logic.Ok(empty, InitOk), Ok::OpenFailed);
    ASSERT_FALSE(user.shown.empty());
    // The message names the file, which replaces the %s1 mark.
    EXPECT_EQ(user.shown.back().message, bas_common::ExpandTextMarks(13005).replace(QStringLiteral("%s1"), empty));
    ExpectStillOnA(connA);
    // The same dialog, with the right file.
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    // The failed attempt must leave nothing behind in the logic object, since the dialog stays
    // open and the user tries again with it.
    EXPECT_EQ(logic.Ok(pathB, InitOk), Ok::Switched);
    EXPECT_EQ(qv::g().gDbPath, pathB);
}

TEST_F(DbLocationTest, FailedLoginOnNewFileClosesItAndKeepsPrevious)
{
    qv::IConnection* connA = qv::g().gConn.get();
    DbLocationLogic logic(true);
    // A wrong password: the employee exists in B, so the login is refused by the password and not
    // for a missing employee.
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("0000"));
    EXPECT_EQ(logic.Ok(pathB, InitOk), Ok::LoginFailed);
    EXPECT_TRUE(Shown(3655));
    ExpectStillOnA(connA);
    // Cancelling the login pad likewise.
    EXPECT_EQ(logic.Ok(pathB, InitOk), Ok::LoginFailed);
    ExpectStillOnA(connA);
}

TEST_F(DbLocationTest, FailedSettingsLoadEndsTheNewSessionAndKeepsPrevious)
{
    qv::IConnection* connA = qv::g().gConn.get();
    DbLocationLogic logic(true);
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    // The login on B succeeds and opens a session there before the settings load fails, so going
    // back must also end that session.
    EXPECT_EQ(logic.Ok(pathB, [] { return false; }), Ok::InitFailed);
    EXPECT_EQ(qv::g().gConn.get(), connA);
    EXPECT_EQ(qv::g().gLoginEmployeeId, kManager);
    EXPECT_EQ(qv::g().gSessionId, sessionA);
    EXPECT_EQ(SessionStatus(pathA, sessionA), QStringLiteral("A"));
    // Counts active sessions alone: B may keep the row of the ended session, which is why
    // ExpectStillOnA, asking for no rows at all, is not used here.
    EXPECT_EQ(FromFile(pathB, QStringLiteral("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A'")).toInt(), 0);
    EXPECT_EQ(sysPara::GetDbName(), pathA);
}

TEST_F(DbLocationTest, AFileTypedWithoutItsFolderIsHeldWithIt)
{
    const QString workingFolder = QDir::currentPath();
    // Makes the bare file name resolve to the fixture's folder for the duration of the call.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    DbLocationLogic logic(true);
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    const Ok result = logic.Ok(QStringLiteral(" B.mdb "), InitOk);
    // Put back before the result is checked, because a failing ASSERT leaves the test at once and
    // would leave later tests in the wrong folder.
    QDir::setCurrent(workingFolder);
    ASSERT_EQ(result, Ok::Switched);
    const auto& s = qv::g();
    // A relative path would stop leading to the file as soon as the working folder changed, so the
    // full path is what must be held and stored. The blanks around the typed name are dropped as
    // well.
    EXPECT_TRUE(QFileInfo(s.gDbPath).isAbsolute()) << s.gDbPath.toStdString();
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which makes two spellings of one file differ.
    EXPECT_EQ(QFileInfo(s.gDbPath).canonicalFilePath(), QFileInfo(pathB).canonicalFilePath());
    EXPECT_EQ(s.gDbFolder, bas_common::FolderOf(s.gDbPath));
    EXPECT_EQ(QFileInfo(s.gDbFolder).canonicalFilePath(), QFileInfo(dir.path()).canonicalFilePath());
    EXPECT_EQ(sysPara::GetDbName(), s.gDbPath);
}

TEST_F(DbLocationTest, SwitchRunsOnNewFileAndEndsThePreviousSession)
{
    DbLocationLogic logic(true);
    logic.FileChosen(pathB);
    EXPECT_EQ(logic.ChosenFolder(), bas_common::FolderOf(pathB));
    // Logs in as the administrator, not the manager, so that the employee id too shows whose login
    // is in force after the switch.
    user.ScriptLogin(QStringLiteral("1"), QStringLiteral("1234"));
    ASSERT_EQ(logic.Ok(pathB, InitOk), Ok::Switched);
    const auto& s = qv::g();
    EXPECT_EQ(s.gSiteName, QStringLiteral("Site B"));
    EXPECT_EQ(s.gDbPath, pathB);
    EXPECT_EQ(s.gDbFolder, bas_common::FolderOf(pathB));
    EXPECT_EQ(sysPara::GetDbName(), pathB);
    EXPECT_EQ(s.gLoginEmployeeId, kAdmin);
    ASSERT_GT(s.gSessionId, 0);
    // Reads through the program's connection, which is now B, while the next check opens A by
    // itself to see that the manager's session there was ended.
    EXPECT_EQ(One(QStringLiteral("SELECT SessStatus FROM P_Session WHERE id=?"), {s.gSessionId}).toString(), QStringLiteral("A"));
    EXPECT_EQ(SessionStatus(pathA, sessionA), QStringLiteral("O"));
}

// OK with the path the dialog showed (nothing chosen with Browse): the path stays named.
TEST_F(DbLocationTest, OkWithoutChosenFileKeepsThePathInUse)
{
    DbLocationLogic logic(true);
    ASSERT_EQ(DbLocationLogic::PathAtLoad(), pathA);
    // No file has been picked with FileChosen, so Ok has just the path passed to it to go by and
    // must not store an empty one.
    EXPECT_TRUE(logic.ChosenPath().isEmpty());
    // The same employee logs in on the same file, so the new session and the previous one are the
    // same row. Ending the previous session as in a real change of file would log him out of the
    // one just resumed.
    user.ScriptLogin(QStringLiteral("9"), QStringLiteral("5555"));
    ASSERT_EQ(logic.Ok(DbLocationLogic::PathAtLoad(), InitOk), Ok::Switched);
    const auto& s = qv::g();
    EXPECT_EQ(s.gDbPath, pathA);
    EXPECT_EQ(s.gDbFolder, bas_common::FolderOf(pathA));
    EXPECT_EQ(sysPara::GetDbName(), pathA);
    // The same employee on the same file resumes his session; it is not ended by the switch.
    EXPECT_EQ(s.gSessionId, sessionA);
    EXPECT_EQ(SessionStatus(pathA, sessionA), QStringLiteral("A"));
}

TEST_F(DbLocationTest, SwitchWithoutLoginLeavesNobodyLoggedIn)
{
    // Without a login the old one cannot be carried over, since its session belongs to A: the
    // employee and session ids go to 0 and the session on A is ended.
    DbLocationLogic logic(false);
    ASSERT_EQ(logic.Ok(pathB, InitOk), Ok::Switched);
    EXPECT_EQ(user.loginsAsked, 1) << "only the fixture's own login";
    EXPECT_EQ(qv::g().gLoginEmployeeId, 0);
    EXPECT_EQ(qv::g().gSessionId, 0);
    EXPECT_EQ(SessionStatus(pathA, sessionA), QStringLiteral("O"));
}

} // namespace
