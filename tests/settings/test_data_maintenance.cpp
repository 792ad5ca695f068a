// Backup sets, restore, compaction and the purge of old records, on a main database file that
// a second connection may write meanwhile.
#include "ShownText.h"
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/DbMaintenance.h"
#include "core/LangText.h"
#include "core/Registry.h"
#include "core/Schema.h"
#include "core/Secrets.h"
#include "menu/DataMaintenance.h"
#include "settings/BackupLogic.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <chrono>
#include <thread>

using namespace qvtest;
using namespace qv::datamaint;

namespace {

// Fixture that puts the main database into a real file, so that it can be copied, replaced,
// compacted or locked by a second connection. Exec, One and Count work through gConn; tests that
// must see what is in the file itself open it again. Backup sets go to backupRoot, which lies
// beside the database folder and not in it.
class DataMaintenanceTest : public QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases(); // language and system databases; the main one is replaced by a file
        dbFolder = dir.path() + QStringLiteral("/data");
        QDir().mkpath(dbFolder);
        auto& s = qv::g();
        s.gDbPath = dbFolder + QStringLiteral("/Quorvane134.mdb");
        // Some tests call SetUp again in their loops, so a file of the round before may be here;
        // the schema is built into a fresh one.
        QFile::remove(s.gDbPath);
        {
            // The block ends the building connection before gConn opens the file.
            auto conn = qv::OpenDatabase(s.gDbPath, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*conn, DbSourceDir());
        }
        s.gConn = qv::OpenDatabase(s.gDbPath, qv::OpenMode::Existing);
        s.gDbFolder = dbFolder + u'/';
        s.gLoginEmployeeId = 5;
        // Sessions of workstation BAR in the tests stand for somebody else, those of FRONT for
        // this workstation.
        s.gWorkstationName = QStringLiteral("FRONT");
        // Restore refuses anybody else; one restore test switches this off to show it.
        s.gIsSuperUser = true;
        backupRoot = dir.path() + QStringLiteral("/backups");
        QDir().mkpath(backupRoot);
    }
    void TearDown() override
    {
        if (HasFailure())
            for (const auto& m : user.shown)
                std::fprintf(stderr, "shown: %s\n", qPrintable(QString(m.message).replace(u'\r', u' ')));
        // The hooks are global and hold lambdas that refer to local variables of a test. They are
        // reset here so that no later test calls into variables that are gone.
        menu::dataHooks() = menu::DataMaintenanceHooks();
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Value One(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p)[0]; }
    // Table and condition are put into the SQL as text. The default condition is true for each
    // row, so it counts the whole table.
    long long Count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return One(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt();
    }
    bool Shown(long text) const { return qvtest::ShownText(user.shown, text); }
    // Rows enough that a copy takes many steps.
    void Fill(int rows)
    {
        // One transaction for all rows, as a commit for each insert would make thousands of rows
        // slow. The workstation name of 200 characters gives the rows their bulk: 12000 rows hold
        // at least 2.4 million characters.
        qv::Transaction tx(*qv::g().gConn);
        for (int i = 0; i < rows; ++i)
            Exec(QStringLiteral("INSERT INTO P_Session (EmployeeID, LoginTime, WorkStationName, SessStatus) VALUES (?,?,?,'C')"),
                 {1, QStringLiteral("2020-01-01 10:00:00"), QString(200, u'x')});
        tx.Commit();
    }
    // Hidden files are listed too, so that a leftover working file shows up in the comparisons.
    // Folders are not listed.
    QStringList Entries(const QString& folder) const
    {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Without a slash at its end, unlike gDbFolder, which SetUp gives one.
    QString dbFolder;
    QString backupRoot;
};

// ---- copy and check ----

TEST_F(DataMaintenanceTest, ACopyTakenWhileAnotherConnectionWritesIsSound)
{
    Fill(12000);
    std::atomic<bool> stop{false};
    std::atomic<int> written{0};
    // The writer opens its own connection inside its thread. While the copy holds the file its
    // insert may fail as busy; that error is dropped and the loop tries again. Only inserts that
    // succeeded are counted.
    std::thread writer([&] {
        auto conn = qv::OpenDatabase(qv::g().gDbPath, qv::OpenMode::Existing);
        while (!stop) {
            try {
                conn->Execute(QStringLiteral("INSERT INTO P_WaitingList (Covers) VALUES (2)"));
                ++written;
            } catch (const qv::DbError&) {}
        }
    });
    const QString target = backupRoot + QStringLiteral("/copy.mdb");
    int steps = 0;
    // Stays -1 if the progress callback is not called at all, which fails the check for more than
    // 0 below.
    int duringCopy = -1;
    const auto r = qv::CopyDatabase(qv::g().gDbPath, target, [&](int, int) {
        // The first step waits (a few seconds at most) for a write of the other connection, so
        // the copy surely runs beside one even on a loaded machine.
        if (++steps == 1) {
            const int before = written.load();
            // At most 500 waits of 10 ms, so five seconds, and it ends as soon as one more insert
            // is counted.
            for (int i = 0; i < 500 && written.load() == before; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            duringCopy = written.load() - before;
        }
        // True lets the copy go on; false would cancel it.
        return true;
    });
    // The thread is stopped and joined before the first ASSERT. A failing ASSERT leaves the
    // function, and destroying a thread that is still joinable ends the whole test program.
    stop = true;
    writer.join();
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_GT(steps, 1); // in steps, not in one read lock
    EXPECT_GT(duringCopy, 0);
    const auto c = qv::CheckDatabase(target, QStringLiteral("R1.3.4"));
    EXPECT_TRUE(c.ok) << c.error.toStdString();
    auto copy = qv::OpenDatabase(target, qv::OpenMode::Existing);
    // The writer adds to P_WaitingList only, so the number of sessions is fixed and shows that the
    // copy is complete.
    EXPECT_EQ(copy->Query(QStringLiteral("SELECT COUNT(*) FROM P_Session"))[0].toInt(), 12000);
}

TEST_F(DataMaintenanceTest, CheckRefusesWhatIsNotASoundDatabaseAndCreatesNothing)
{
    const QString missing = backupRoot + QStringLiteral("/none.mdb");
    EXPECT_FALSE(qv::CheckDatabase(missing, QString()).ok);
    // SQLite creates a missing file when it is opened in the usual way, so a check of a wrong path
    // could leave an empty database behind.
    EXPECT_FALSE(QFileInfo::exists(missing));

    const QString text = backupRoot + QStringLiteral("/text.mdb");
    QFile f(text);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("name,phone\nAda,123\n");
    f.close();
    const auto t = qv::CheckDatabase(text, QString());
    EXPECT_FALSE(t.ok);
    EXPECT_FALSE(t.isDatabase);

    const QString foreign = backupRoot + QStringLiteral("/foreign.mdb");
    // A proper SQLite file, but without this program's tables. isDatabase is false for it as for
    // the text file, so the flag says more than that the file format is right.
    qv::OpenDatabase(foreign, qv::OpenMode::Create)->Execute(QStringLiteral("CREATE TABLE t (a)"));
    const auto fo = qv::CheckDatabase(foreign, QString());
    EXPECT_FALSE(fo.ok);
    EXPECT_FALSE(fo.isDatabase);

    // The same file is now checked twice: against R1.3.4 it fails but still counts as a database
    // and reports its version, and with an empty version no match is asked for and it passes.
    Exec(QStringLiteral("UPDATE sysinfo SET paravalue='R1.2.0' WHERE paraname='DB_VERSION' AND paratype='VER'"));
    const auto old = qv::CheckDatabase(qv::g().gDbPath, QStringLiteral("R1.3.4"));
    EXPECT_FALSE(old.ok);
    EXPECT_TRUE(old.isDatabase);
    EXPECT_EQ(old.version, QStringLiteral("R1.2.0"));
    EXPECT_TRUE(qv::CheckDatabase(qv::g().gDbPath, QString()).ok);
}

// ---- backup sets ----

TEST_F(DataMaintenanceTest, SetNamesAreOneFolderName)
{
    struct Case {
        const char* name;
        bool ok;
    };
    // The backslash is refused like the slash, so a name cannot lead out of the chosen folder on
    // either kind of system. Blanks inside a name are fine, a name of blanks alone is not.
    for (const Case& c :
         {Case{"121426", true}, Case{"before close", true}, Case{"", false}, Case{"   ", false}, Case{".", false},
          Case{"..", false}, Case{"a/b", false}, Case{"..\\x", false}, Case{"../../etc", false}, Case{"tab\there", false}})
        EXPECT_EQ(IsOneComponent(QString::fromUtf8(c.name)), c.ok) << c.name;
    // Month, day and the last two digits of the year: 4 December 2026 gives 12, 04 and 26.
    EXPECT_EQ(DefaultSetName(QDate(2026, 12, 4)), QStringLiteral("120426"));
}

TEST_F(DataMaintenanceTest, ASetNameThatIsNoProperTextIsRefusedAsAnyOther)
{
    // Half of a surrogate pair, as a broken input method may leave it, names no folder.
    for (const QString& name : {QStringLiteral("set") + QChar(char16_t(0xD800)), QString(QChar(char16_t(0xDC00)))}) {
        EXPECT_FALSE(IsOneComponent(name));
        BkupNameLogic logic(backupRoot);
        EXPECT_EQ(logic.Proceed(name), BackupStep::Stay);
        EXPECT_TRUE(Shown(49002));
        // Hidden entries and folders are included, so nothing at all may have been created before
        // the name was refused.
        EXPECT_TRUE(QDir(backupRoot).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    }
}

TEST_F(DataMaintenanceTest, ASetHoldsOneCheckedCopyOfTheDatabaseOnly)
{
    // A journal, other files and a key file that holds no key never go into a set.
    for (const char* other : {"Quorvane134.mdb-journal", "Quorvane134.old", "qvsite.key"}) {
        QFile f(dbFolder + u'/' + QString::fromLatin1(other));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // One byte is no key, so this qvsite.key must be left out although a set does carry a
        // valid one.
        f.write("x");
    }
    // A row with known values, looked up in the copy below to show that it holds the present data.
    Exec(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (77, 4)"));
    BkupNameLogic logic(backupRoot);
    ASSERT_EQ(logic.Proceed(QStringLiteral("121426")), BackupStep::Made);
    const QString set = backupRoot + QStringLiteral("/121426");
    // The whole listing is compared, so a journal or a working file left by the copy would fail
    // here.
    EXPECT_EQ(Entries(set), QStringList{QStringLiteral("Quorvane134.mdb")});
    EXPECT_TRUE(qv::CheckDatabase(set + QStringLiteral("/Quorvane134.mdb"), QStringLiteral("R1.3.4")).ok);
    auto copy = qv::OpenDatabase(set + QStringLiteral("/Quorvane134.mdb"), qv::OpenMode::Existing);
    EXPECT_EQ(copy->Query(QStringLiteral("SELECT Covers FROM P_WaitingList WHERE id=77"))[0].toInt(), 4);
    // A finished backup leaves its time in the live database and the chosen folder in the
    // settings.
    EXPECT_FALSE(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='LAST_BACKUP_TIME'")).toString().isEmpty());
    EXPECT_TRUE(Shown(2041));
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("BACKUP"), QStringLiteral("PATH")), backupRoot);
}

// The card numbers and passwords of a set open with the site key the set carries; a set is
// therefore its owner's alone.
TEST_F(DataMaintenanceTest, ASetCarriesTheSiteKeyAndOnlyItsOwnerMayReadIt)
{
    ASSERT_TRUE(qv::secrets::IsSealed(qv::secrets::Seal(QStringLiteral("4111111111111111")))); // makes the key
    const QString siteKey = qv::secrets::SiteKeyPathOf(qv::g().gDbPath);
    // Makes sure there is a key. Otherwise two missing keys would compare as equal below.
    ASSERT_TRUE(qv::secrets::SiteKeyAt(siteKey));
    ASSERT_EQ(BkupNameLogic(backupRoot).Proceed(QStringLiteral("keyed")), BackupStep::Made);
    const QString set = backupRoot + QStringLiteral("/keyed");
    EXPECT_EQ(Entries(set), (QStringList{QStringLiteral("Quorvane134.mdb"), QStringLiteral("qvsite.key")}));
    EXPECT_EQ(qv::secrets::SiteKeyAt(set + QStringLiteral("/qvsite.key")), qv::secrets::SiteKeyAt(siteKey));
    // Every right of group and others. None of these bits may be set on the folder, the key or the
    // database copy.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                        QFileDevice::WriteOther | QFileDevice::ExeOther;
    for (const QString& path : {set, set + QStringLiteral("/qvsite.key"), set + QStringLiteral("/Quorvane134.mdb")})
        EXPECT_EQ(QFile::permissions(path) & others, QFileDevice::Permissions()) << path.toStdString();
}

TEST_F(DataMaintenanceTest, ASecondSetOfTheSameNameAsksBeforeItReplaces)
{
    BkupNameLogic logic(backupRoot);
    ASSERT_EQ(logic.Proceed(QStringLiteral("daily")), BackupStep::Made);
    const QString file = backupRoot + QStringLiteral("/daily/Quorvane134.mdb");
    // Added after the first set was made, so this row tells which copy the folder holds: none
    // after No, one after Yes.
    Exec(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (78, 6)"));

    user.Answer(qv::vbNo);
    EXPECT_EQ(logic.Proceed(QStringLiteral("daily")), BackupStep::Stay);
    EXPECT_TRUE(Shown(3663));
    EXPECT_EQ(qv::OpenDatabase(file)->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=78"))[0].toInt(), 0);

    user.Answer(qv::vbYes);
    EXPECT_EQ(logic.Proceed(QStringLiteral("daily")), BackupStep::Made);
    EXPECT_EQ(qv::OpenDatabase(file)->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=78"))[0].toInt(), 1);
}

TEST_F(DataMaintenanceTest, RefusedSetNamesKeepTheDialogAndWriteNothing)
{
    BkupNameLogic logic(backupRoot);
    // A plain file already has the name, so no folder can be made there.
    QFile f(backupRoot + QStringLiteral("/taken"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(logic.Proceed(QStringLiteral("taken")), BackupStep::Stay);
    EXPECT_TRUE(Shown(3662));
    EXPECT_EQ(logic.Proceed(QStringLiteral("../escape")), BackupStep::Stay);
    EXPECT_TRUE(Shown(49002));
    EXPECT_EQ(logic.Proceed(QString()), BackupStep::Stay);
    // A chosen folder that is gone: the set folder cannot be made.
    BkupNameLogic gone(backupRoot + QStringLiteral("/removed"));
    EXPECT_EQ(gone.Proceed(QStringLiteral("x")), BackupStep::Stay);
    EXPECT_TRUE(Shown(49003));
    EXPECT_EQ(Entries(backupRoot), QStringList{QStringLiteral("taken")});
    // Attempts that made no set must not leave a backup time, or the site would seem to have a
    // backup it lacks.
    EXPECT_TRUE(One(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paraname='LAST_BACKUP_TIME'")).toString().isEmpty());
}

TEST_F(DataMaintenanceTest, TheDatabaseFolderIsNeverASet)
{
    // Parent folder plus this name is the database folder itself, so a set there would replace the
    // database in use. The second spelling reaches the same folder through "..", which a plain
    // comparison of the two texts would miss.
    const QString parent = QFileInfo(dbFolder).absolutePath(), name = QFileInfo(dbFolder).fileName();
    for (const QString& chosen : {parent, dbFolder + QStringLiteral("/..")}) {
        user.shown.clear();
        user.Answer(qv::vbYes); // to the overwrite question, should it come
        BkupNameLogic logic(chosen);
        EXPECT_EQ(logic.Proceed(name), BackupStep::Stay) << qPrintable(chosen);
        EXPECT_TRUE(Shown(49008)) << qPrintable(chosen);
        EXPECT_FALSE(Shown(2041)) << qPrintable(chosen);
        // What the program writes afterwards is in the file that the next connection opens.
        const int id = chosen == parent ? 81 : 82;
        // If the file had been swapped under the open connection, this insert could go to the old
        // file and a new connection would not find it. Each round uses its own id, so a row of the
        // first cannot satisfy the second.
        Exec(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (?, 2)"), {id});
        EXPECT_EQ(qv::OpenDatabase(qv::g().gDbPath)
                      ->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=?"), {id})[0]
                      .toInt(),
                  1)
            << qPrintable(chosen);
        EXPECT_EQ(Entries(dbFolder), QStringList{QStringLiteral("Quorvane134.mdb")}) << qPrintable(chosen);
    }
}

TEST_F(DataMaintenanceTest, ACancelledCopyLeavesNoPartialFileAndKeepsTheOlderSet)
{
    // Enough rows that the copy is not finished with its first step and can still be cancelled.
    Fill(8000);
    BkupNameLogic logic(backupRoot);
    ASSERT_EQ(logic.Proceed(QStringLiteral("s")), BackupStep::Made);
    const QString file = backupRoot + QStringLiteral("/s/Quorvane134.mdb");
    const qint64 before = QFileInfo(file).size();
    // The live database now differs from the set, and the answer below allows the set to be
    // replaced; only the cancelling keeps it.
    Exec(QStringLiteral("DELETE FROM P_Session"));
    user.Answer(qv::vbYes);
    // A runner is handed the work and calls it with a progress callback. This one answers false at
    // the first report, as a pressed Cancel would.
    const auto cancelAtFirstStep = [](const CopyWork& work) { return work([](int, int) { return false; }); };
    // A cancelled copy closes the dialog without a set, whereas a refused name keeps it open with
    // Stay.
    EXPECT_EQ(logic.Proceed(QStringLiteral("s"), cancelAtFirstStep), BackupStep::CloseEmpty);
    EXPECT_TRUE(Shown(3663));
    EXPECT_EQ(Entries(backupRoot + QStringLiteral("/s")), QStringList{QStringLiteral("Quorvane134.mdb")});
    EXPECT_EQ(QFileInfo(file).size(), before);
    EXPECT_TRUE(qv::CheckDatabase(file, QString()).ok);
}

// ---- the menu's backup and purge ----

TEST_F(DataMaintenanceTest, BackupIsTrueOnlyForACheckedSet)
{
    int setDialogs = 0;
    // The hooks take the place of the dialogs. Three cases follow: the folder dialog cancelled,
    // the name dialog without a set, and a set really made. Only the last may give true, since the
    // purge relies on that result.
    auto& h = menu::dataHooks();
    h.SelectDir.Install([](const QString&, const QString&, QString&) { return false; });
    h.ShowBackupName.Install([&](const QString&) {
        ++setDialogs;
        return false;
    });
    EXPECT_FALSE(SysFunction::BackupDB());
    EXPECT_EQ(setDialogs, 0); // cancelled in the folder dialog

    // The folder is handed back through the reference parameter, and true means it was chosen.
    h.SelectDir.Install([&](const QString&, const QString&, QString& p) {
        p = backupRoot;
        return true;
    });
    EXPECT_FALSE(SysFunction::BackupDB()); // the set dialog made no set
    EXPECT_EQ(setDialogs, 1);
    h.ShowBackupName.Install(
        [](const QString& folder) { return BkupNameLogic(folder).Proceed(QStringLiteral("m")) == BackupStep::Made; });
    EXPECT_TRUE(SysFunction::BackupDB());
}

// Adds rows for the purge: 13 on 10 March and the same 13 on 11 March, plus three older ones that
// must stay. SetUp may be called again inside a test to get the full data back.
class PurgeTest : public DataMaintenanceTest {
protected:
    void SetUp() override
    {
        DataMaintenanceTest::SetUp();
        // One record of each kind on 10 March at 21:00 (the last day of the range), one on 11 March.
        for (int day : {10, 11}) {
            // At 21:00 the row lies after midnight of the last day, so a range that ended at 10
            // March 00:00 would miss it.
            const QString at = QStringLiteral("2026-03-%1 21:00:00").arg(day);
            const QString date = QStringLiteral("2026-03-%1 00:00:00").arg(day);
            // The day is also the key in the linked tables, so id 10 is in the range and id 11
            // outside it, through all child rows.
            const long k = day;
            Exec(QStringLiteral("INSERT INTO P_Reservation (booking_id, calendar_date) VALUES (?,?)"), {k, date});
            Exec(QStringLiteral("INSERT INTO P_TableReserved (booking_id, table_id) VALUES (?,1)"), {k});
            Exec(QStringLiteral("INSERT INTO P_ResWaiting (booking_id, calendar_date) VALUES (?,?)"), {k, date});
            Exec(QStringLiteral("INSERT INTO P_Check (id, CheckStatus, CheckCreationTime) VALUES (?,'C',?)"), {k, at});
            Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId) VALUES (?,?)"), {k, k});
            Exec(QStringLiteral("INSERT INTO P_CheckDtlFormula (CheckDtlId) VALUES (?)"), {k});
            Exec(QStringLiteral("INSERT INTO P_Payment (CheckID, Amount) VALUES (?,1)"), {k});
            Exec(QStringLiteral("INSERT INTO P_ResTableCheck (CheckId, table_id) VALUES (?,1)"), {k});
            Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashOutDate) VALUES (?,1,?)"), {k, at});
            Exec(QStringLiteral("INSERT INTO P_PayOut (CashRegHistId) VALUES (?)"), {k});
            Exec(QStringLiteral("INSERT INTO P_InventoryUsage (InventoryItemId, AccountDate) VALUES (1,?)"), {date});
            Exec(QStringLiteral("INSERT INTO P_Session (EmployeeID, LoginTime, SessStatus) VALUES (9,?,'C')"), {at});
            Exec(QStringLiteral("INSERT INTO P_WaitingList (Covers, RecCreationDate) VALUES (2,?)"), {at});
        }
        // What stays whatever is ticked: an open check and an active login of the range.
        Exec(QStringLiteral("INSERT INTO P_Check (id, CheckStatus, CheckCreationTime) VALUES (99,'O','2026-03-05 12:00:00')"));
        Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId) VALUES (99,99)"));
        Exec(QStringLiteral("INSERT INTO P_Session (EmployeeID, LoginTime, SessStatus) VALUES (9,'2026-03-05 09:00:00','A')"));
    }
    // Rows of the 10th (in the range) left in each kind's tables.
    std::vector<long long> Left()
    {
        // The groups stand in the order of the purge boxes, so index k answers for box k. After
        // SetUp they hold 3, 5, 2, 2 and 1 rows. Sessions, waiting list and inventory use were
        // given no id of their own and are found by date.
        return {Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=10")) +
                    Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=10")) +
                    Count(QStringLiteral("P_ResWaiting"), QStringLiteral("booking_id=10")),
                Count(QStringLiteral("P_Check"), QStringLiteral("id=10")) +
                    Count(QStringLiteral("P_CheckDtls"), QStringLiteral("id=10")) +
                    Count(QStringLiteral("P_CheckDtlFormula"), QStringLiteral("CheckDtlId=10")) +
                    Count(QStringLiteral("P_Payment"), QStringLiteral("CheckID=10")) +
                    Count(QStringLiteral("P_ResTableCheck"), QStringLiteral("CheckId=10")),
                Count(QStringLiteral("P_CashRegHistory"), QStringLiteral("id=10")) +
                    Count(QStringLiteral("P_PayOut"), QStringLiteral("CashRegHistId=10")),
                Count(QStringLiteral("P_Session"), QStringLiteral("LoginTime LIKE '2026-03-10%'")) +
                    Count(QStringLiteral("P_WaitingList"), QStringLiteral("RecCreationDate LIKE '2026-03-10%'")),
                Count(QStringLiteral("P_InventoryUsage"), QStringLiteral("AccountDate LIKE '2026-03-10%'"))};
    }
    // Counts all 13 tables without a condition, so it also notices rows deleted outside the range,
    // which Left does not look at.
    long long Total()
    {
        long long n = 0;
        for (const char* t :
             {"P_Reservation", "P_TableReserved", "P_ResWaiting", "P_Check", "P_CheckDtls", "P_CheckDtlFormula", "P_Payment",
              "P_ResTableCheck", "P_CashRegHistory", "P_PayOut", "P_InventoryUsage", "P_Session", "P_WaitingList"})
            n += Count(QString::fromLatin1(t));
        return n;
    }
};

TEST_F(PurgeTest, EachBoxDeletesItsKindWithItsRowsUpToTheEndOfTheLastDay)
{
    // Taken before the loop, as the measure of what each kind holds when nothing has been purged.
    const std::vector<long long> full = Left();
    for (int box = 0; box < 5; ++box) {
        // Each round deletes rows, so the database is built anew for the next box.
        SetUp();
        menu::PurgeBoxes boxes{};
        // Only this box is ticked; the empty braces above leave the others false.
        boxes[static_cast<size_t>(box)] = true;
        const long long before = Total();
        ASSERT_TRUE(SysFunction::PurgeRows(QDate(2026, 3, 1), QDate(2026, 3, 10), boxes));
        const auto left = Left();
        for (int k = 0; k < 5; ++k) EXPECT_EQ(left[static_cast<size_t>(k)], k == box ? 0 : full[static_cast<size_t>(k)]) << box;
        // For box 1, the checks, the total must fall by exactly 5. A larger fall would mean that
        // rows of the 11th, open rows or another kind went too.
        EXPECT_EQ(before - Total(), full[static_cast<size_t>(box)]) << "the 11th and the open rows stay, box " << box;
        // The open check 99 and its one detail line.
        EXPECT_EQ(Count(QStringLiteral("P_Check"), QStringLiteral("id=99")) +
                      Count(QStringLiteral("P_CheckDtls"), QStringLiteral("id=99")),
                  2);
        EXPECT_EQ(Count(QStringLiteral("P_Session"), QStringLiteral("SessStatus='A'")), 1);
    }
}

// A register session still open counts its payments at the sign-out: a closed check paid into
// it stays whole, while one paid into a closed session goes.
TEST_F(PurgeTest, AClosedCheckPaidIntoAnOpenRegisterSessionStays)
{
    // No CashOutDate means that this register session is still open.
    Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashOutDate) VALUES (30,2,NULL)"));
    for (long id : {30, 31}) {
        Exec(QStringLiteral("INSERT INTO P_Check (id, CheckStatus, CheckCreationTime) VALUES (?,'C','2026-03-10 12:00:00')"),
             {id});
        Exec(QStringLiteral("INSERT INTO P_CheckDtls (id, CheckId) VALUES (?,?)"), {id, id});
        // Check 30 is paid into the open session, check 31 into the session closed on the 10th.
        Exec(QStringLiteral("INSERT INTO P_Payment (CheckID, CashRegHistId, Amount) VALUES (?,?,5)"), {id, id == 30 ? 30 : 10});
    }
    // Only the second box is ticked, so the register sessions themselves stay in either case.
    ASSERT_TRUE(SysFunction::PurgeRows(QDate(2026, 3, 1), QDate(2026, 3, 10), {false, true, false, false, false}));
    EXPECT_EQ(Count(QStringLiteral("P_Check"), QStringLiteral("id=30")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_CheckDtls"), QStringLiteral("CheckId=30")), 1);
    // The whole amount must still be there, since the sign-out of session 30 adds it up.
    EXPECT_EQ(One(QStringLiteral("SELECT SUM(Amount) FROM P_Payment WHERE CashRegHistId=30")).toInt(), 5);
    // Check 10 was paid without a register session, its CashRegHistId being Null. That must not
    // hold it back any more than the closed session holds back check 31.
    EXPECT_EQ(Count(QStringLiteral("P_Check"), QStringLiteral("id IN (10,31)")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_Payment"), QStringLiteral("CheckID IN (10,31)")), 0);
}

// The booking of a party still at its table (an open check points to it) stays with the table
// it holds; a booking whose check is closed goes like any other of the range.
TEST_F(PurgeTest, ABookingAnOpenCheckStillPointsToStays)
{
    // Dated 5 March, so it is inside the range and only its link to the open check 99 can keep it.
    Exec(QStringLiteral("INSERT INTO P_Reservation (booking_id, calendar_date) VALUES (20,'2026-03-05 00:00:00')"));
    Exec(QStringLiteral("INSERT INTO P_TableReserved (booking_id, table_id) VALUES (20,4)"));
    Exec(QStringLiteral("INSERT INTO P_ResTableCheck (CheckId, table_id, booking_id) VALUES (99,4,20)"));
    // Booking 10 gets a link as well, but to a closed check. The link alone must not keep a
    // booking; the state of the check decides.
    Exec(QStringLiteral("UPDATE P_ResTableCheck SET booking_id=10 WHERE CheckId=10"));
    ASSERT_TRUE(SysFunction::PurgeRows(QDate(2026, 3, 1), QDate(2026, 3, 10), {true, false, false, false, false}));
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=20")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=20")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_Reservation"), QStringLiteral("booking_id=10")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_TableReserved"), QStringLiteral("booking_id=10")), 0);
}

// A purge clears this database only: whatever the site's replication group and the tables'
// listing, old posted rows go and nothing is logged for the other sites to delete.
TEST_F(PurgeTest, APurgeAtASiteOfAReplicationGroupDeletesLocallyOnly)
{
    // The tables that the second box, the checks, clears.
    const char* const tables[] = {"P_Check", "P_CheckDtls", "P_CheckDtlFormula", "P_Payment", "P_ResTableCheck"};
    struct Case {
        double group;
        int listedForGroup; // 0: not listed
        bool forceDelete;
    } cases[] = {
        {2, 2, true},  // posted rows would be logged for deletion elsewhere
        {1, 1, false}, // group 1: rows that are all posted would be refused
        {3, 0, false}, // tables of no group of this site would be refused
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.group);
        // Fresh rows for each group, as the round before has purged them.
        SetUp();
        for (const char* t : tables) {
            // Marks all rows as posted, the state in which the rules of replication would step in.
            Exec(QStringLiteral("UPDATE %1 SET Posted=-1").arg(QString::fromLatin1(t)));
            // With 0 no listing is written, so the tables belong to no group at all.
            if (c.listedForGroup)
                Exec(QStringLiteral("INSERT INTO S_ReplicationTable (TableName, RepGroupId, isForceDelete) VALUES (?,?,?)"),
                     {QString::fromLatin1(t), c.listedForGroup, c.forceDelete ? -1 : 0});
        }
        // The group is global state and is set only now, after the rows are prepared. It is
        // changed again right after the purge, so that the next round's SetUp does not run under
        // this case's group.
        qv::g().gRepGroupId = c.group;
        user.shown.clear();
        EXPECT_TRUE(SysFunction::PurgeRows(QDate(2026, 3, 1), QDate(2026, 3, 10), {false, true, false, false, false}));
        qv::g().gRepGroupId = 99;
        EXPECT_EQ(Left()[1], 0);
        EXPECT_EQ(Count(QStringLiteral("P_Check"), QStringLiteral("id=11")), 1);
        // An entry here would make other sites delete the same rows.
        EXPECT_EQ(Count(QStringLiteral("S_RepChangeLog")), 0);
        EXPECT_TRUE(user.shown.empty());
    }
}

TEST_F(PurgeTest, AFailingDeleteLeavesEveryRow)
{
    const long long before = Total();
    // The last kind's delete fails after the others ran: they roll back with it.
    Exec(QStringLiteral("CREATE TEMP TRIGGER fail_wl BEFORE DELETE ON P_WaitingList BEGIN SELECT RAISE(ABORT, 'disk'); END"));
    // The range runs to 31 March and all boxes are ticked, so without the rollback the rows of
    // both days would be gone.
    EXPECT_FALSE(SysFunction::PurgeRows(QDate(2026, 3, 1), QDate(2026, 3, 31), {true, true, true, true, true}));
    EXPECT_EQ(Total(), before);
}

TEST_F(PurgeTest, NothingIsDeletedAfterABackupThatWasNotMade)
{
    const long long before = Total();
    int purgeDialogs = 0;
    auto& h = menu::dataHooks();
    h.SelectDir.Install([&](const QString&, const QString&, QString& p) {
        p = backupRoot;
        return true;
    });
    h.ShowBackupName.Install([](const QString&) { return false; }); // the copy failed
    // Fills in what the user would choose: first day, last day and the boxes. The counter shows
    // whether the purge got as far as this dialog.
    h.PickPurge.Install([&](const QString&, QDate& f, QDate& t, menu::PurgeBoxes& b) {
        ++purgeDialogs;
        f = QDate(2026, 3, 1);
        t = QDate(2026, 3, 31);
        b = {true, true, true, true, true};
        return true;
    });
    // The confirmation is scripted as a yes, so the failed backup is the only thing that can stop
    // the purge.
    user.safeConfirmAnswers = {true};
    user.Answer(qv::vbYes); // back up first
    SysFunction::PurgeData();
    // The purge dialog does not even open once the backup has failed.
    EXPECT_EQ(purgeDialogs, 0);
    EXPECT_EQ(Total(), before);

    // Without a backup asked for, the purge goes on and says so after the commit.
    user.Answer(qv::vbNo);
    user.safeConfirmAnswers = {true};
    SysFunction::PurgeData();
    EXPECT_EQ(purgeDialogs, 1);
    // One confirmation over both calls: the first call ended before it.
    ASSERT_EQ(user.safeConfirmAsked.size(), 1u);
    // The question names the year, so the user sees which range will go.
    EXPECT_TRUE(user.safeConfirmAsked[0].contains(QStringLiteral("2026")));
    EXPECT_TRUE(Shown(3915));
    // Fewer rows, not none: the open check, its detail and the active login are still there.
    EXPECT_LT(Total(), before);
}

TEST_F(PurgeTest, CancelledConfirmationDeletesNothing)
{
    const long long before = Total();
    // The dates stay as the caller passed them; only the boxes are set.
    menu::dataHooks().PickPurge.Install([](const QString&, QDate&, QDate&, menu::PurgeBoxes& b) {
        b = {true, true, true, true, true};
        return true;
    });
    user.Answer(qv::vbNo);
    SysFunction::PurgeData(); // no scripted YES: the confirmation is cancelled
    EXPECT_EQ(Total(), before);
    EXPECT_FALSE(Shown(3915));
}

// ---- compaction ----

TEST_F(DataMaintenanceTest, CompactionWaitsForOtherWorkstationsAndAsks)
{
    // Deleting rows does not shrink a SQLite file. The pages go to its free list, and
    // freelist_count shows below whether a compaction has taken place.
    Fill(3000);
    Exec(QStringLiteral("DELETE FROM P_Session"));
    const auto freePages = [this] { return One(QStringLiteral("PRAGMA freelist_count")).toInt(); };
    const auto before = freePages();
    ASSERT_GT(before, 0);
    // The same employee logged in on another workstation counts.
    Exec(QStringLiteral("INSERT INTO P_Session (id, EmployeeID, WorkStationName, SessStatus) VALUES (1, 5, 'BAR', 'A')"));
    // Refused because of the other login, before any question, so no answer is scripted.
    SysFunction::CompactMainDB();
    EXPECT_TRUE(Shown(4182));
    EXPECT_EQ(freePages(), before);

    Exec(QStringLiteral("UPDATE P_Session SET WorkStationName='FRONT' WHERE id=1")); // this workstation's own
    user.Answer(qv::vbNo);
    SysFunction::CompactMainDB();
    // The number of free pages is unchanged, so No left the file alone.
    EXPECT_EQ(freePages(), before);

    user.Answer(qv::vbYes);
    SysFunction::CompactMainDB();
    EXPECT_TRUE(Shown(2046));
    // Rebuilding the file leaves no free pages.
    EXPECT_EQ(freePages(), 0);
    EXPECT_EQ(Count(QStringLiteral("P_Session")), 1); // the connection still works
}

TEST_F(DataMaintenanceTest, AFailedCompactionIsReportedAndTheProgramRunsOn)
{
    // Another workstation holds the write lock past the busy timeout.
    auto other = qv::OpenDatabase(qv::g().gDbPath, qv::OpenMode::Existing);
    // Takes the write lock at once without writing anything, and holds it until the ROLLBACK
    // below.
    other->Execute(QStringLiteral("BEGIN IMMEDIATE"));
    // The program's connection gives up after 50 ms, so that the test does not sit through the
    // normal waiting time.
    qv::g().gConn->Query(QStringLiteral("PRAGMA busy_timeout=50"));
    user.Answer(qv::vbYes);
    SysFunction::CompactMainDB();
    other->Execute(QStringLiteral("ROLLBACK"));
    EXPECT_TRUE(Shown(2045));
    EXPECT_FALSE(Shown(2046));
    EXPECT_TRUE(qv::g().gConn->IsOpen());
    // A query through gConn, as IsOpen alone would not show that the connection still works.
    EXPECT_GE(Count(QStringLiteral("sysinfo")), 1);
}

// ---- restore ----

class RestoreTest : public DataMaintenanceTest {
protected:
    // A set made now, then a change the restore must undo.
    QString MakeSet()
    {
        // Row 501 is in the set but no longer in the database, and row 502 is in the database but
        // not in the set. A restore therefore leaves 501 alone, and a refused one leaves 502
        // alone.
        Exec(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (501, 3)"));
        EXPECT_EQ(BkupNameLogic(backupRoot).Proceed(QStringLiteral("set")), BackupStep::Made);
        Exec(QStringLiteral("DELETE FROM P_WaitingList WHERE id=501"));
        Exec(QStringLiteral("INSERT INTO P_WaitingList (id, Covers) VALUES (502, 9)"));
        return backupRoot + QStringLiteral("/set/Quorvane134.mdb");
    }
    // Opens the file afresh instead of using gConn, because after a restore the question is what
    // the file at gDbPath holds.
    long long Marker(long id)
    {
        auto c = qv::OpenDatabase(qv::g().gDbPath, qv::OpenMode::Existing);
        return c->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=?"), {id})[0].toInt();
    }
};

TEST_F(RestoreTest, ASetIsRestoredAfterTheCurrentDatabaseIsKeptAndTheProgramEnds)
{
    const QString source = MakeSet();
    RestoreLogic logic;
    ASSERT_TRUE(logic.CheckSource(source));
    // A successful restore does not return: it ends the program, which shows in the tests as this
    // exception.
    EXPECT_THROW(logic.Restore(source), ProgramEnded);
    EXPECT_TRUE(Shown(2136));
    EXPECT_EQ(Marker(501), 1);
    EXPECT_EQ(Marker(502), 0);
    // The working copy beside the database must be gone when the restore is over.
    EXPECT_FALSE(QFileInfo::exists(qv::g().gDbPath + QStringLiteral(".restore")));
    // The database as it was is kept as a set of its own.
    const QStringList kept = QDir(RestoreLogic::KeptSetsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // The test does not know the name of the kept set, so it takes it from the listing, which must
    // hold exactly one.
    ASSERT_EQ(kept.size(), 1);
    auto old = qv::OpenDatabase(RestoreLogic::KeptSetsFolder() + u'/' + kept[0] + QStringLiteral("/Quorvane134.mdb"));
    // Row 502 existed only in the replaced database, so it proves that the kept set was made
    // before the replacement.
    EXPECT_EQ(old->Query(QStringLiteral("SELECT COUNT(*) FROM P_WaitingList WHERE id=502"))[0].toInt(), 1);
}

TEST_F(RestoreTest, SourcesThatAreNotTheDatabaseOfASetAreRefused)
{
    const QString source = MakeSet();
    RestoreLogic logic;
    struct Case {
        QString path;
        long text;
    };
    // This file exists but is not named like the database, so it is refused with another text than
    // the wildcards and the missing file.
    QFile other(backupRoot + QStringLiteral("/set/Quorvane134.old"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.close();
    for (const Case& c :
         {Case{backupRoot + QStringLiteral("/set/*.mdb"), 3937}, Case{backupRoot + QStringLiteral("/set/Q?orvane134.mdb"), 3937},
          Case{backupRoot + QStringLiteral("/none/Quorvane134.mdb"), 3937},
          Case{backupRoot + QStringLiteral("/set/Quorvane134.old"), 49004}}) {
        user.shown.clear();
        EXPECT_FALSE(logic.CheckSource(c.path)) << c.path.toStdString();
        EXPECT_TRUE(Shown(c.text)) << c.path.toStdString();
    }
    EXPECT_FALSE(logic.CheckSource(QString()));
    EXPECT_TRUE(RestoreLogic::ConfirmWord(QStringLiteral("yes")));
    // Upper and lower case are equal, but blanks are not trimmed, so a stray one does not count as
    // a yes.
    EXPECT_FALSE(RestoreLogic::ConfirmWord(QStringLiteral(" YES")));
    // The limit is 50 characters: 51 are cut to 50 and get dots, exactly 50 stay whole.
    EXPECT_EQ(RestoreLogic::ShortSource(QString(51, u'a')), QString(50, u'a') + QStringLiteral("..."));
    EXPECT_EQ(RestoreLogic::ShortSource(QString(50, u'a')), QString(50, u'a'));
    (void)source;
}

TEST_F(RestoreTest, ARefusedOrDamagedRestoreLeavesTheDatabaseAsItWas)
{
    const QString source = MakeSet();
    RestoreLogic logic;
    qv::g().gIsSuperUser = false;
    EXPECT_FALSE(logic.Restore(source));
    EXPECT_TRUE(Shown(49005));

    qv::g().gIsSuperUser = true;
    // Somebody is logged in on another workstation, which blocks a restore as it blocks a
    // compaction.
    Exec(QStringLiteral("INSERT INTO P_Session (EmployeeID, WorkStationName, SessStatus) VALUES (7, 'BAR', 'A')"));
    EXPECT_FALSE(logic.Restore(source));
    EXPECT_TRUE(Shown(4182));
    // Without this the next attempt would be refused for the login again and not for the damaged
    // file.
    Exec(QStringLiteral("DELETE FROM P_Session"));

    // A file of the database's name that is damaged halfway through.
    const QString damaged = backupRoot + QStringLiteral("/bad/Quorvane134.mdb");
    QDir().mkpath(backupRoot + QStringLiteral("/bad"));
    // The copy keeps the database's name in its own folder, so that it is not turned away for the
    // name alone.
    ASSERT_TRUE(QFile::copy(source, damaged));
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    // The damage starts in the middle, so the beginning of the file stays intact and a look at the
    // header would not find it.
    f.seek(f.size() / 2);
    f.write(QByteArray(8192, '\xff'));
    f.close();
    user.shown.clear();
    EXPECT_FALSE(logic.Restore(damaged));
    EXPECT_TRUE(Shown(2043));
    // 502 present and 501 absent: the database in use before the attempts is unchanged.
    EXPECT_EQ(Marker(502), 1);
    EXPECT_EQ(Marker(501), 0);
    EXPECT_FALSE(QFileInfo::exists(qv::g().gDbPath + QStringLiteral(".restore")));
}

// The set brings back the moment it was made, less who was logged in then: nobody is at
// work on the restored file, so no register may stay held by a session of that moment. The
// registers' open cash sessions stay, with their money.
TEST_F(RestoreTest, TheRestoredDatabaseHasNobodyLoggedInAndNoRegisterHeld)
{
    // Sessions 11 and 12 are active when the set is made, 13 has already ended.
    Exec(QStringLiteral("INSERT INTO P_Session (id, EmployeeID, LoginTime, WorkStationName, SessStatus) VALUES "
                        "(11, 5, '2026-03-10 08:00:00', 'FRONT', 'A'), (12, 7, '2026-03-10 09:00:00', 'BAR', 'A'), "
                        "(13, 8, '2026-03-09 09:00:00', 'BAR', 'O')"));
    // A known time of logout, to see that the restore closes open sessions only and does not
    // rewrite ended ones.
    Exec(QStringLiteral("UPDATE P_Session SET LogoutTime='2026-03-09 17:00:00' WHERE id=13"));
    // Registers 1 and 2 are held by the two active sessions, register 3 by nobody.
    Exec(QStringLiteral("INSERT INTO P_CashRegister (CashRegisterId, CashRegisterName, CurrentSessionId) VALUES "
                        "(1, 'Front', 11), (2, 'Bar', 12), (3, 'Spare', NULL)"));
    // Register 2 has an open cash session with 250 in it, which must survive although the login
    // that holds the register is ended.
    Exec(QStringLiteral("INSERT INTO P_CashRegHistory (id, CashRegisterId, CashInCashierID, CashInDate, CashInAmount) "
                        "VALUES (40, 2, 7, '2026-03-10 09:05:00', 250)"));
    const QString source = MakeSet();
    // The other workstation has logged off since.
    Exec(QStringLiteral("UPDATE P_Session SET SessStatus='O' WHERE id=12"));
    RestoreLogic logic;
    // The set still records 12 as active; only the live database has it logged off, which is what
    // lets the restore start.
    EXPECT_THROW(logic.Restore(source), ProgramEnded);
    auto restored = qv::OpenDatabase(qv::g().gDbPath, qv::OpenMode::Existing);
    const auto one = [&](const char* sql) { return restored->Query(QString::fromLatin1(sql))[0]; };
    EXPECT_EQ(Marker(501), 1);
    EXPECT_EQ(one("SELECT COUNT(*) FROM P_Session WHERE SessStatus='A'").toInt(), 0);
    // Ending a session also means giving it a time of logout: both must have one.
    EXPECT_EQ(one("SELECT COUNT(*) FROM P_Session WHERE id IN (11, 12) AND LogoutTime IS NOT NULL").toInt(), 2);
    EXPECT_EQ(one("SELECT LogoutTime FROM P_Session WHERE id=13").toString(), QStringLiteral("2026-03-09 17:00:00"));
    EXPECT_EQ(one("SELECT COUNT(*) FROM P_CashRegister WHERE CurrentSessionId IS NOT NULL").toInt(), 0);
    // Still without CashOutDate and with its amount, so the register can be signed out later.
    EXPECT_EQ(one("SELECT COUNT(*) FROM P_CashRegHistory WHERE id=40 AND CashOutDate IS NULL AND CashInAmount=250").toInt(), 1);
}

// Another workstation still reading the database when the copy is to replace it: the copy
// waits, and either the user cancels or it gives up after its time, naming the cause; the
// database stays as it was and the program goes on with it.
TEST_F(RestoreTest, AReplacementHeldUpByAReaderIsCancelledOrGivenUpAndTheDatabaseStays)
{
    const QString source = MakeSet();
    // The program has opened this database before, which marks it as of the program's schema:
    // opening it again after the failure writes nothing that the reader would hold up.
    qv::schema::SyncProgramSchema(*qv::g().gConn);
    struct Case {
        const char* what;
        bool cancel;
        long text;
    };
    for (const Case& c : {Case{"cancelled while it waits", true, 49012}, Case{"given up after its time", false, 49011}}) {
        SCOPED_TRACE(c.what);
        user.shown.clear();
        // Holds the database open for reading until Release, so the replacement cannot go through
        // in either case.
        ReadingWorkstation reader(qv::g().gDbPath);
        RestoreLogic logic;
        // A short limit keeps the test quick: with nobody cancelling, the restore gives up after
        // 400 ms of waiting.
        logic.busyLimit = std::chrono::milliseconds(400);
        // Cancel is pressed once the bar has stood still a while: the copy is waiting.
        const auto runner = [&c](const CopyWork& work) {
            // Counts repeated reports. Three equal ones in a row give 0, 1 and 2, and the third
            // cancels. The start value of -1 cannot equal a real report, so the first one is not
            // taken for a repeat.
            int same = 0;
            std::pair<int, int> last{-1, -1};
            return work([&](int done, int total) {
                same = std::pair{done, total} == last ? same + 1 : 0;
                last = {done, total};
                return !(c.cancel && same >= 2);
            });
        };
        QElapsedTimer clock;
        clock.start();
        // Starts as true because a successful restore throws. The catch then leaves it true and
        // the check below fails, as it should when the reader did not hold the copy up.
        bool restored = true;
        try {
            restored = logic.Restore(source, runner);
        } catch (const ProgramEnded&) {}
        const qint64 waited = clock.elapsed();
        reader.Release();
        EXPECT_FALSE(restored);
        // A wide bound that only shows the restore ended by itself while the reader was still
        // there.
        EXPECT_LT(waited, 6000);
        EXPECT_TRUE(Shown(c.text));
        EXPECT_EQ(Marker(502), 1);
        EXPECT_EQ(Marker(501), 0);
        EXPECT_FALSE(QFileInfo::exists(qv::g().gDbPath + QStringLiteral(".restore")));
        // The program needs a working connection again after the failure, so gConn itself is
        // tested here and the file through Marker above.
        ASSERT_TRUE(qv::g().gConn && qv::g().gConn->IsOpen());
        EXPECT_EQ(Count(QStringLiteral("P_WaitingList"), QStringLiteral("id=502")), 1);
    }
}

// A new machine after a disk failure: the set restored into a database folder that has a key
// of its own (made when a password was typed there first) or none yet. The card numbers and
// passwords of the set read back there, and the key there keeps opening what it sealed.
TEST_F(RestoreTest, TheSetsSealedValuesReadBackOnAMachineWithAnotherKeyOrNone)
{
    const QString card = QStringLiteral("4111111111111111"), password = QStringLiteral("web-pw");
    // Both values are sealed with the key of the first folder, the one MakeSet then puts into the
    // set.
    Exec(QStringLiteral("INSERT INTO P_Customer (cust_id, cust_name, CCNumber) VALUES (1, 'Ada', ?)"), {qv::secrets::Seal(card)});
    Exec(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname='PASSWORD'"),
         {qv::secrets::Seal(password)});
    const QString source = MakeSet();
    // Read from the set's folder, as the key that a machine without one should end up with.
    const auto setKey = qv::secrets::SiteKeyAt(qv::secrets::SiteKeyPathOf(source));
    ASSERT_TRUE(setKey);
    struct Case {
        const char* what;
        QByteArray keyThere; // empty: none
    };
    int n = 0;
    for (const Case& c : {Case{"another key there", QByteArray(32, 'm')}, Case{"no key there", QByteArray()}}) {
        SCOPED_TRACE(c.what);
        auto& s = qv::g();
        const QString folder = dir.path() + QStringLiteral("/machine%1").arg(++n);
        ASSERT_TRUE(QDir().mkpath(folder));
        // The connection to the first database is let go before the paths move to the new folder,
        // which plays the other machine.
        s.gConn.reset();
        s.gDbPath = folder + QStringLiteral("/Quorvane134.mdb");
        s.gDbFolder = folder + u'/';
        // The connection that builds the schema is a temporary and ends with this statement,
        // before gConn opens the file.
        qv::schema::BuildMainDatabase(*qv::OpenDatabase(s.gDbPath, qv::OpenMode::Create), DbSourceDir());
        s.gConn = qv::OpenDatabase(s.gDbPath, qv::OpenMode::Existing);
        const QString keyPath = qv::secrets::SiteKeyPathOf(s.gDbPath);
        // The key file is written and closed within this block, so it is complete when the restore
        // reads it. Without a key in the case, the folder stays without one.
        if (!c.keyThere.isEmpty()) {
            QFile key(keyPath);
            ASSERT_TRUE(key.open(QIODevice::WriteOnly));
            key.write(c.keyThere);
        }
        RestoreLogic logic;
        EXPECT_THROW(logic.Restore(source), ProgramEnded);
        // A key already there is kept and not replaced by the set's, since other values may depend
        // on it. Where there was none, the set's key takes its place.
        EXPECT_EQ(qv::secrets::SiteKeyAt(keyPath), c.keyThere.isEmpty() ? setKey : std::optional<QByteArray>(c.keyThere));
        auto restored = qv::OpenDatabase(s.gDbPath, qv::OpenMode::Existing);
        // In the first case the key in the folder is not the one that sealed the card, and still
        // the number must open there. The same holds for the password below.
        EXPECT_EQ(
            qv::secrets::Open(restored->Query(QStringLiteral("SELECT CCNumber FROM P_Customer WHERE cust_id=1"))[0].toString()),
            std::optional<QString>(card));
        EXPECT_EQ(qv::secrets::Open(restored
                                        ->Query(QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype='INET' AND "
                                                               "paraname='PASSWORD'"))[0]
                                        .toString()),
                  std::optional<QString>(password));
        EXPECT_EQ(Marker(501), 1);
    }
}

} // namespace
