/*
 * Runs the start-up sequence against small databases created in the fixture's folder: product
 * constants, data path, the parameter load that connects, housekeeping, and exit. The tests work
 * through the program-wide state behind qv::g() and the stored settings, so a test puts both into
 * a known state before it calls in. Order matters in the setup: InitProductVars supplies the file
 * names, InitDataPath the data folder, and the files have to exist before LoadSysPara looks for
 * them. A start-up that gives up arrives as a qvtest::ProgramEnded exception, and user.shown holds
 * the messages put before the user.
 */
#include "core/Clock.h"
#include "core/DbConnections.h"
#include "core/OpenAhead.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Startup.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

namespace {

// First key of the workstation's settings, and also the base name of the .ini file they are kept
// in, which the last test checks on disk. The product values use "Quorvane" and "1.3.4" instead.
const QString kExe = QStringLiteral("qvane134");
const QString kSettingsSection = QStringLiteral("SETTINGS");

class Startup : public qvtest::QvTest {
protected:
    // Reads gSysDbFile and gSystemType, so InitProductVars must have run before the call. Passing
    // false leaves out the system database, for the start-up that has to fail on its absence.
    void BuildProgramFolderDatabases(bool withSysDb)
    {
        auto lang = qv::OpenDatabase(dir.path() + QStringLiteral("/qvLang.mdb"), qv::OpenMode::Create);
        qv::schema::BuildLangDatabase(*lang, qvtest::DbSourceDir());
        // Closed again so that the start-up finds just a file on disk and has to open it by
        // itself.
        lang->Close();
        if (withSysDb) {
            auto sys = qv::OpenDatabase(dir.path() + u'/' + qv::g().gSysDbFile, qv::OpenMode::Create);
            qv::schema::BuildSysDatabase(*sys, qvtest::DbSourceDir(), static_cast<int>(qv::g().gSystemType));
            sys->Close();
        }
    }
};

} // namespace

TEST_F(Startup, ProductConstantsAndSystemDatabaseByType)
{
    // The cases run in this order on the same globals: type 7 follows type 2, so a name left
    // standing from before would show as "qvSys.mdb" instead of the empty text.
    struct Case {
        long type;
        const char* file;
    } cases[] = {{0, "qvdnSys.mdb"}, {1, "qvqsSys.mdb"}, {2, "qvSys.mdb"}, {7, ""}};
    for (const auto& c : cases) {
        qv::g().gSystemType = c.type;
        QuorvaneVar::SetDbFileNames();
        EXPECT_EQ(qv::g().gSysDbFile, QLatin1String(c.file));
    }
    QuorvaneVar::InitProductVars();
    // A reference to the live globals, not a copy, so the checks after InitDataPath see what that
    // call has just written.
    const auto& s = qv::g();
    EXPECT_EQ(s.gAppVersion, QStringLiteral("R1.3.4"));
    EXPECT_EQ(s.gMainDbFile, QStringLiteral("Quorvane134.mdb"));
    EXPECT_EQ(s.gLangDbFile, QStringLiteral("qvLang.mdb"));
    EXPECT_EQ(s.gBuildNo, QStringLiteral("1520"));
    EXPECT_EQ(s.gVersionText, QStringLiteral("1.3.4"));

    bas_common::InitDataPath();
    EXPECT_EQ(s.gDataPath, dir.path() + QStringLiteral("/data"));
    EXPECT_EQ(s.gApptInterval, 30);
    EXPECT_EQ(s.gInetConnectTimeout, 60);
}

// Registry values that are not numbers read as their defaults instead of stopping the start-up.
TEST_F(Startup, RegistryNumbersFallBackToTheirDefaults)
{
    // A null text stands for a value that is absent, which is a different case from one stored
    // empty; both read as 0. Blanks round a number are dropped, but "1.5" is not cut to 1, it
    // falls back to 0.
    struct Case {
        const char* stored;
        long expected;
    } cases[] = {{nullptr, 0}, {"1", 1}, {" 1 ", 1}, {"one", 0}, {"", 0}, {"1.5", 0}};
    for (const auto& c : cases) {
        if (c.stored)
            qv::registry::SaveSetting(QStringLiteral("Quorvane"), QStringLiteral("1.3.4"), QStringLiteral("LanguageVersion"),
                                      QString::fromLatin1(c.stored));
        else
            qv::registry::DeleteSetting(QStringLiteral("Quorvane"), QStringLiteral("1.3.4"), QStringLiteral("LanguageVersion"));
        QuorvaneVar::InitProductVars();
        EXPECT_EQ(qv::g().gLanguageVersion, c.expected) << (c.stored ? c.stored : "(absent)");
    }
}

TEST_F(Startup, LoadSysParaReadsTheWorkstationAndLanguageAndConnects)
{
    QuorvaneVar::InitProductVars();
    bas_common::InitDataPath();
    BuildProgramFolderDatabases(true);
    // The folder has to be there before the main database file can be created inside it.
    QDir().mkpath(qv::g().gDataPath);
    CreateMainDbFile(QStringLiteral("data/Quorvane134.mdb"));
    qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("WORKSTATION_NAME"), QStringLiteral("BAR-1"));
    qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("LANG"), QStringLiteral("two"));
    qv::g().gLanguageVersion = 1;
    // Starts away from the default on purpose: if the load skipped the unreadable "two", the 2
    // would remain and the check for 0 below would fail.
    qv::g().gLangIndex = 2;

    EXPECT_TRUE(sysPara::LoadSysPara());
    const auto& s = qv::g();
    EXPECT_EQ(s.gWorkstationName, QStringLiteral("BAR-1"));
    EXPECT_EQ(s.gLangIndex, 0); // not a number: the default
    // List equality takes the order into account, so these checks fix the position of a code as
    // well as its presence.
    EXPECT_EQ(s.gItemTypeCode, QStringList({"C", "G", "F", "B", "P", "M"}));
    EXPECT_EQ(s.gRecStatusCode, QStringList({"A", "I"}));
    EXPECT_EQ(s.gShowPriceModeCode, QStringList({"A", "M", "Q"}));
    EXPECT_EQ(s.gDbPath, s.gDataPath + QStringLiteral("/Quorvane134.mdb"));
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Startup, TheStartUpTakesEveryDatabaseOpenedAhead)
{
    QuorvaneVar::InitProductVars();
    bas_common::InitDataPath();
    BuildProgramFolderDatabases(true);
    QDir().mkpath(qv::g().gDataPath);
    CreateMainDbFile(QStringLiteral("data/Quorvane134.mdb"));
    CreateMainDbFile(QStringLiteral("elsewhere.mdb"));
    // The main database from the data folder, then the one the settings name.
    for (const QString& named : {QString(), dir.path() + QStringLiteral("/elsewhere.mdb")}) {
        SCOPED_TRACE(named.toStdString());
        if (!named.isEmpty()) sysPara::SaveDbName(named);
        // On the second pass the connections of the first are still open and gDbPath still names
        // its file. Closing and clearing makes LoadSysPara open the databases and work out the
        // path again.
        bas_common::CloseDB();
        bas_common::CloseLangDB();
        bas_common::CloseSysDB();
        qv::g().gDbPath.clear();
        sysPara::PreOpenDatabases();
        ASSERT_TRUE(sysPara::LoadSysPara());
        // Nothing opened ahead was left over: the three paths are those the start-up opens.
        EXPECT_EQ(qv::DropPreOpenedDatabases(), 0);
        EXPECT_EQ(qv::g().gDbPath, named.isEmpty() ? qv::g().gDataPath + QStringLiteral("/Quorvane134.mdb") : named);
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Startup, MissingSystemDatabaseEndsWithAMessage)
{
    QuorvaneVar::InitProductVars();
    bas_common::InitDataPath();
    BuildProgramFolderDatabases(false);
    // The exception stands in for the end of the process, so the messages can still be examined
    // afterwards.
    EXPECT_THROW(sysPara::LoadSysPara(), qvtest::ProgramEnded);
    // Stops the test when the count is wrong, because the lines below index the first message.
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_TRUE(user.shown[0].message.contains(QStringLiteral("system database")));
    EXPECT_TRUE(user.shown[0].message.endsWith(QStringLiteral("qvSys.mdb")));
    EXPECT_EQ(user.shown[0].style, qv::vbCritical);
}

// Neither database is built here. A missing system database alone brings a message, as the test
// above shows, so the silence means that the language database is required first.
TEST_F(Startup, MissingLanguageDatabaseEndsSilently)
{
    QuorvaneVar::InitProductVars();
    EXPECT_THROW(sysPara::LoadSysPara(), qvtest::ProgramEnded);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Startup, SiteInfoAndItsAbsence)
{
    OpenDatabases();
    bas_common::GetSiteInfo();
    EXPECT_EQ(qv::g().gSiteName, QStringLiteral("Main"));
    EXPECT_EQ(qv::g().gRepGroupId, 99);
    // The site rows stay in the table but none is marked current any more, and GetSiteInfo treats
    // that as having no site at all.
    qv::g().gConn->Execute(QStringLiteral("UPDATE S_SiteInfo SET CurrentSite=0"));
    EXPECT_THROW(bas_common::GetSiteInfo(), qvtest::ProgramEnded);
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, QStringLiteral("This database has no site information. The program ends."));
}

TEST_F(Startup, DefaultVenueMustBeActive)
{
    OpenDatabases();
    qv::g().gConn->Execute(
        QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (3, 'Terrace', 'A'), (4, 'Cellar', 'I')"));
    // 0 means no default venue. Venue 4 exists but is inactive, 9 is not among the venues added
    // here, and "terrace" matches a name where an id is expected.
    struct Case {
        const char* stored;
        long expected;
    } cases[] = {{"3", 3}, {"4", 0}, {"9", 0}, {"terrace", 0}};
    for (const auto& c : cases) {
        qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("VENUE"), QLatin1String(c.stored));
        EXPECT_EQ(sysPara::getDefaultVenueId(), c.expected) << c.stored;
    }
    sysPara::SaveDefaultVenue(3);
    EXPECT_EQ(qv::g().gDefaultVenueId, 3);
    EXPECT_EQ(qv::registry::GetSetting(kExe, kSettingsSection, QStringLiteral("VENUE")), QStringLiteral("3"));
    EXPECT_TRUE(user.shown.empty());
}

// Ages at the limit, and retention values that must not widen or break the purge.
TEST_F(Startup, HousekeepingPurgesByWholeCalendarDays)
{
    OpenDatabases();
    auto& c = *qv::g().gConn;
    // With the clock at 09:00, sessions stamped 00:01 and log rows stamped 23:59 tell calendar
    // days from elapsed hours. Thirty times 24 hours back from now is 1 May 09:00, which would
    // remove the session of 1 May 00:01; counted by days it is 30 old and stays.
    qv::clock::SetOverride(QDateTime(QDate(2024, 5, 31), QTime(9, 0)));
    // A row exactly at the limit stays: "5" keeps ages 0, 1 and 5, and "39" loses just the row of
    // 40 days. "0" keeps today's row alone. Text that is not a whole number from 0 up purges no
    // log rows, so all 5 remain.
    struct Case {
        const char* retention;
        int logsLeft; // of rows 0, 1, 5, 6 and 40 days old
    } cases[] = {{"5", 3}, {"0", 1}, {"", 5}, {"abc", 5}, {"-1", 5}, {"5 OR 1=1", 5}, {" 40 ", 5}, {"39", 4}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.retention);
        c.Execute(QStringLiteral("DELETE FROM Internet_log"));
        c.Execute(QStringLiteral("DELETE FROM P_Session"));
        for (int age : {0, 1, 5, 6, 40})
            c.Execute(QStringLiteral("INSERT INTO Internet_log (logType, LogDate) VALUES ('ULRESV', ?)"),
                      {QDateTime(QDate(2024, 5, 31).addDays(-age), QTime(23, 59))});
        // Ids can restart at 1 for each retention value because the table has just been emptied.
        int id = 0;
        for (int age : {29, 30, 31})
            c.Execute(QStringLiteral("INSERT INTO P_Session (id, EmployeeID, LoginTime, SessStatus) VALUES (?, 1, ?, 'A')"),
                      {++id, QDateTime(QDate(2024, 5, 31).addDays(-age), QTime(0, 1))});
        qv::g().gApptUploadLogRetentionDays = QLatin1String(k.retention);
        sysPara::Housekeeping();
        EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM Internet_log"))[0].toInt(), k.logsLeft);
        EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM P_Session"))[0].toInt(), 2); // 31 days back goes
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(Startup, ExitClosesAndSavesTheLanguageOnlyInMultiLanguageMode)
{
    OpenDatabases();
    qv::g().gLangIndex = 2;
    sysPara::ExitApp();
    EXPECT_FALSE(qv::g().gConn);
    EXPECT_FALSE(qv::g().gLangConn);
    EXPECT_FALSE(qv::g().gSysConn);
    // The fourth argument comes back when nothing is stored, so "none" proves that the first exit
    // wrote no LANG at all.
    EXPECT_EQ(qv::registry::GetSetting(kExe, kSettingsSection, QStringLiteral("LANG"), QStringLiteral("none")),
              QStringLiteral("none"));

    // The first exit closed the connections, so they are opened anew. gLangIndex is still 2, and
    // with gLanguageVersion at 1 the second exit stores it.
    OpenDatabases();
    qv::g().gLanguageVersion = 1;
    sysPara::ExitApp();
    EXPECT_EQ(qv::registry::GetSetting(kExe, kSettingsSection, QStringLiteral("LANG")), QStringLiteral("2"));
}

TEST_F(Startup, ASettingAlreadyStoredIsNotWrittenAgain)
{
    qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("WORKSTATION_NAME"), QStringLiteral("BAR-1"));
    const QString file = dir.path() + QStringLiteral("/registry/") + kExe + QStringLiteral(".ini");
    // Without the file both modification times would be invalid and equal, and the comparison
    // below would pass without proving anything.
    ASSERT_TRUE(QFile::exists(file));
    const QDateTime before = QFileInfo(file).lastModified();
    // Lets the clock move on, so that a needless second write would leave a later modification
    // time.
    QThread::msleep(30);
    qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("WORKSTATION_NAME"), QStringLiteral("BAR-1"));
    // A new QFileInfo is made for each look, since one object caches the details it has read.
    EXPECT_EQ(QFileInfo(file).lastModified(), before);
    qv::registry::SaveSetting(kExe, kSettingsSection, QStringLiteral("WORKSTATION_NAME"), QStringLiteral("BAR-2"));
    EXPECT_NE(QFileInfo(file).lastModified(), before);
    EXPECT_EQ(qv::registry::GetSetting(kExe, kSettingsSection, QStringLiteral("WORKSTATION_NAME")), QStringLiteral("BAR-2"));
}
