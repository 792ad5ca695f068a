// The record cycle shared by the set-up screens of a list and one record's fields.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/MaintenanceLogic.h"
#include "support/TestSupport.h"

using qv::MaintenanceLogic;
using Outcome = MaintenanceLogic::SaveOutcome;
using Del = MaintenanceLogic::DeleteOutcome;

namespace {

class MaintenanceTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        Script("CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE NOT NULL, Kind INTEGER DEFAULT 0,"
               " rec_status TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0,"
               " ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL);"
               "CREATE TABLE P_SampleLine (id INTEGER PRIMARY KEY, SampleId INTEGER, Text TEXT);"
               "INSERT INTO P_Sample (id, Name, Kind, rec_status) VALUES (1,'Bar',0,'A'), (2,'Patio',0,'A'), (5,'Hall',1,'I');"
               "INSERT INTO P_SampleLine (id, SampleId, Text) VALUES (1,2,'a'), (2,2,'b'), (3,1,'c');");
    }
    void Script(const char* sql) { qv::g().gConn->ExecuteScript(QString::fromUtf8(sql)); }
    long Count(const QString& sql, const qv::Params& p = {})
    {
        return static_cast<long>(qv::g().gConn->Query(sql, p)[0].toInt());
    }
    static constexpr const char* kColumnList = "SELECT id, Name, Kind, rec_status FROM P_Sample ORDER BY Name";
    // Every column of the table: the list's own read holds what the saves compare against.
    static constexpr const char* kWholeTableList = "SELECT * FROM P_Sample ORDER BY Name";
    // The same in key order: a save shows its row from what it stored, in the place its key gives.
    static constexpr const char* kKeyOrderList = "SELECT * FROM P_Sample ORDER BY id";
    MaintenanceLogic Make(const char* select = kColumnList)
    {
        MaintenanceLogic m({QStringLiteral("P_Sample"), QStringLiteral("id"), QStringLiteral("Name"), true, QString(),
                            QString::fromUtf8(select), QStringLiteral("test")});
        m.Msgs() = {QStringLiteral("Room"), QStringLiteral("dup-new"), QStringLiteral("dup-edit")};
        EXPECT_TRUE(m.Reload());
        return m;
    }
    bool Said(const QString& text) const
    {
        for (const auto& s : user.shown)
            if (s.message.contains(text)) return true;
        return false;
    }
    static MaintenanceLogic::Write Kind(int kind)
    {
        MaintenanceLogic::Write w;
        w.columns.add("Kind", kind);
        return w;
    }
};

TEST_F(MaintenanceTest, RowsKeepTheirKeysAndAGridKeyCellNamesARecordOnlyWhenPositive)
{
    MaintenanceLogic m = Make();
    ASSERT_EQ(m.RowCount(), 3);
    EXPECT_EQ(m.KeyAt(0), 1); // Bar, Hall, Patio
    EXPECT_EQ(m.KeyAt(1), 5);
    EXPECT_EQ(m.RowOfKey(2), 2);
    EXPECT_EQ(m.CurrentRow(), 0);
    EXPECT_EQ(m.CurrentValue(QStringLiteral("name")).toString(), QStringLiteral("Bar"));
    const struct {
        const char* cell;
        long key;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"3 v", 3}, {"ID", 0}, {"", 0}, {"0", 0}, {"-4", 0}, {"ID^", 0}};
    for (const auto& c : cases) EXPECT_EQ(MaintenanceLogic::KeyOfCell(QString::fromUtf8(c.cell)), c.key) << c.cell;
}

TEST_F(MaintenanceTest, ARowChangeClearsTheNewRecordFlag)
{
    MaintenanceLogic m = Make();
    m.StartNew();
    EXPECT_TRUE(m.IsNew());
    m.SetCurrentRow(2);
    EXPECT_FALSE(m.IsNew());
    // So the fields of the row chosen are saved onto that row, not as a refused duplicate.
    EXPECT_EQ(m.Save(QStringLiteral("Patio"), Kind(3)), Outcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT Kind FROM P_Sample WHERE id=2")), 3);
}

TEST_F(MaintenanceTest, ABlankNameIsRefusedWithTheLabel)
{
    MaintenanceLogic m = Make();
    m.StartNew();
    EXPECT_EQ(m.Save(QStringLiteral("   "), Kind(0)), Outcome::BlankName);
    EXPECT_TRUE(Said(QStringLiteral("Room ") + bas_common::GetLangText(340)));
    EXPECT_TRUE(m.IsNew());
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample")), 3);
}

TEST_F(MaintenanceTest, TheDuplicateTestIgnoresCaseAndTheRecordsOwnKey)
{
    MaintenanceLogic m = Make();
    EXPECT_TRUE(m.IsDuplicate(QStringLiteral("bAR"), 0));
    EXPECT_FALSE(m.IsDuplicate(QStringLiteral("bar"), 1));
    EXPECT_TRUE(m.IsDuplicate(QStringLiteral("HALL"), 1)); // an inactive row still holds its name
    EXPECT_FALSE(m.IsDuplicate(QStringLiteral("Terrace"), 0));

    m.StartNew();
    EXPECT_EQ(m.Save(QStringLiteral("PATIO"), Kind(0)), Outcome::Duplicate);
    EXPECT_TRUE(Said(QStringLiteral("dup-new")));
    EXPECT_TRUE(m.IsNew()); // the flag stays: correcting the name still adds

    m.SetCurrentRow(0); // Bar
    EXPECT_EQ(m.Save(QStringLiteral("hall"), Kind(0)), Outcome::Duplicate);
    EXPECT_TRUE(Said(QStringLiteral("dup-edit")));
    EXPECT_EQ(m.Save(QStringLiteral("BAR"), Kind(0)), Outcome::Saved); // its own name, in other letters
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE Name='BAR'")), 1);
}

TEST_F(MaintenanceTest, ANewRecordTakesTheNextKeyAndTheListReselectsIt)
{
    MaintenanceLogic m = Make();
    m.StartNew();
    MaintenanceLogic::Write w = Kind(2);
    std::vector<std::pair<long, bool>> seen;
    w.dependants = [&](long key, bool isNew) {
        seen.emplace_back(key, isNew);
        return bas_common::ExecuteSQL(QStringLiteral("INSERT INTO P_SampleLine (SampleId, Text) VALUES (?, 'x')"), {key},
                                      QStringLiteral("test"), QStringLiteral("dep")) == 0;
    };
    ASSERT_EQ(m.Save(QStringLiteral("Garden"), w), Outcome::Saved);
    EXPECT_EQ(m.SavedKey(), 6);
    EXPECT_FALSE(m.IsNew());
    EXPECT_EQ(m.CurrentKey(), 6);
    EXPECT_EQ(m.CurrentValue(QStringLiteral("Name")).toString(), QStringLiteral("Garden"));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], std::make_pair(6L, true));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_SampleLine WHERE SampleId=6")), 1);
    // The audit columns are written by the data layer.
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE id=6 AND LastUpdated IS NOT NULL")), 1);
}

TEST_F(MaintenanceTest, AFailingWriteOrDependantLeavesNothingWritten)
{
    const struct {
        const char* trigger;
        bool newRecord;
    } cases[] = {
        {"CREATE TEMP TRIGGER t BEFORE INSERT ON P_Sample BEGIN SELECT RAISE(ABORT,'refused'); END", true},
        {"CREATE TEMP TRIGGER t BEFORE UPDATE ON P_Sample BEGIN SELECT RAISE(ABORT,'refused'); END", false},
        {"CREATE TEMP TRIGGER t BEFORE INSERT ON P_SampleLine BEGIN SELECT RAISE(ABORT,'refused'); END", true},
        {"CREATE TEMP TRIGGER t BEFORE INSERT ON P_SampleLine BEGIN SELECT RAISE(ABORT,'refused'); END", false},
    };
    for (const auto& c : cases) {
        Script(c.trigger);
        MaintenanceLogic m = Make();
        if (c.newRecord) m.StartNew();
        MaintenanceLogic::Write w = Kind(9);
        w.dependants = [](long key, bool) {
            return bas_common::ExecuteSQL(QStringLiteral("INSERT INTO P_SampleLine (SampleId, Text) VALUES (?, 'x')"), {key},
                                          QStringLiteral("test"), QStringLiteral("dep")) == 0;
        };
        user.Answer(qv::vbNo); // the error report: do not end the program
        EXPECT_EQ(m.Save(QStringLiteral("Terrace"), w), Outcome::Failed) << c.trigger;
        EXPECT_EQ(m.IsNew(), c.newRecord); // the input is kept for another try
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE Name='Terrace' OR Kind=9")), 0) << c.trigger;
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_SampleLine")), 3) << c.trigger;
        Script("DROP TRIGGER t");
    }
}

TEST_F(MaintenanceTest, AnEditOfARowDeletedElsewhereSaysSoAndReloads)
{
    MaintenanceLogic m = Make();
    m.SetCurrentRow(2); // Patio
    Script("DELETE FROM P_Sample WHERE id=2");
    EXPECT_EQ(m.Save(QStringLiteral("Patio 2"), Kind(0)), Outcome::Gone);
    EXPECT_TRUE(Said(bas_common::GetLangText(39001)));
    EXPECT_EQ(m.RowCount(), 2);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample")), 2);
}

// Another workstation saves the record between this screen's list read and its save: a column
// this save writes no longer holds what was shown, so the save writes nothing, says so and shows
// the stored record. A change to a column the save leaves alone overwrites nothing and is kept.
TEST_F(MaintenanceTest, AnEditOfARowChangedElsewhereIsRefusedAndTheStoredRecordShown)
{
    const struct {
        const char* elsewhere;
        bool refused;
    } cases[] = {
        {"UPDATE P_Sample SET Kind=7 WHERE id=2", true},
        {"UPDATE P_Sample SET Name='Garden' WHERE id=2", true},
        {"UPDATE P_Sample SET Name='PATIO' WHERE id=2", true}, // only the letter case
        {"UPDATE P_Sample SET rec_status=NULL WHERE id=2", false},
        {"UPDATE P_Sample SET Kind=3 WHERE id=1", false}, // another record
    };
    for (const char* list : {kColumnList, kWholeTableList})
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(list) + " / " + c.elsewhere);
        Script("UPDATE P_Sample SET Name='Patio', Kind=0, rec_status='A' WHERE id=2; UPDATE P_Sample SET Kind=0 WHERE id=1");
        user.shown.clear();
        MaintenanceLogic m = Make(list);
        m.SetCurrentRow(2); // Patio, as read
        Script(c.elsewhere);
        const Outcome o = m.Save(QStringLiteral("Patio 2"), Kind(4));
        if (c.refused) {
            EXPECT_EQ(o, Outcome::Gone);
            EXPECT_TRUE(Said(bas_common::GetLangText(41500)));
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE id=2 AND Kind=4")), 0);
            EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE Name='Patio 2'")), 0);
            // The stored record is current again, and the next save of it goes through.
            EXPECT_EQ(m.CurrentKey(), 2);
            EXPECT_EQ(m.Save(QStringLiteral("Patio 2"), Kind(4)), Outcome::Saved);
        } else {
            EXPECT_EQ(o, Outcome::Saved);
            EXPECT_FALSE(Said(bas_common::GetLangText(41500)));
        }
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE id=2 AND Kind=4 AND Name='Patio 2'")), 1);
    }
}

// Two screens on one database file: the second save finds the first one's change.
TEST_F(MaintenanceTest, TheSecondOfTwoWorkstationsEditingOneRecordIsRefused)
{
    MaintenanceLogic first = Make();
    MaintenanceLogic second = Make();
    first.SetCurrentRow(2);
    second.SetCurrentRow(2);
    EXPECT_EQ(first.Save(QStringLiteral("Patio"), Kind(1)), Outcome::Saved);
    EXPECT_EQ(second.Save(QStringLiteral("Patio"), Kind(2)), Outcome::Gone);
    EXPECT_EQ(Count(QStringLiteral("SELECT Kind FROM P_Sample WHERE id=2")), 1);
    EXPECT_EQ(second.CurrentValue(QStringLiteral("Kind")).toInt(), 1);
}

TEST_F(MaintenanceTest, ANameTakenAtAnotherWorkstationDuringTheSaveIsRefused)
{
    const QString path = CreateMainDbFile();
    qv::g().gConn = qv::OpenDatabase(path);
    Script("CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE NOT NULL, Kind INTEGER DEFAULT 0,"
           " rec_status TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0,"
           " ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL);");
    MaintenanceLogic m = Make();
    m.StartNew();
    {
        // The first test passes; the other workstation commits the name before our write lock.
        qvtest::OtherWorkstation other(path, {QStringLiteral("INSERT INTO P_Sample (id, Name) VALUES (40, 'terrace')")});
        EXPECT_EQ(m.Save(QStringLiteral("Terrace"), Kind(0)), Outcome::Duplicate);
    }
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample")), 1);
    EXPECT_TRUE(m.IsNew());
}

TEST_F(MaintenanceTest, AListInKeyOrderShowsTheSavedRowAsStoredAndComparesTheNextEditWithIt)
{
    MaintenanceLogic m = Make(kKeyOrderList); // Bar 1, Patio 2, Hall 5
    m.StartNew();
    ASSERT_EQ(m.Save(QStringLiteral("Garden"), Kind(2)), Outcome::Saved);
    ASSERT_EQ(m.RowCount(), 4);
    EXPECT_EQ(m.CurrentRow(), 3);
    EXPECT_EQ(m.CurrentKey(), 6);
    EXPECT_EQ(m.CurrentValue(QStringLiteral("Name")).toString(), QStringLiteral("Garden"));
    // What the data layer and the table's defaults stored, not only what the screen gave.
    EXPECT_FALSE(m.CurrentValue(QStringLiteral("LastUpdated")).isNothing());
    EXPECT_EQ(m.CurrentValue(QStringLiteral("ChangePosted")).toInt(), 0);

    // An edit keeps its place, and the one after it is compared with what the first stored.
    m.SetCurrentRow(1); // Patio
    for (int kind : {3, 4}) {
        SCOPED_TRACE(kind);
        ASSERT_EQ(m.Save(QStringLiteral("Patio"), Kind(kind)), Outcome::Saved);
        EXPECT_EQ(m.CurrentRow(), 1);
        EXPECT_EQ(m.KeyAt(2), 5);
        EXPECT_EQ(m.CurrentValue(QStringLiteral("Kind")).toInt(), kind);
    }
    // A change made elsewhere after those saves is still caught.
    Script("UPDATE P_Sample SET Kind=7 WHERE id=2");
    EXPECT_EQ(m.Save(QStringLiteral("Patio"), Kind(5)), Outcome::Gone);
    EXPECT_EQ(Count(QStringLiteral("SELECT Kind FROM P_Sample WHERE id=2")), 7);
}

TEST_F(MaintenanceTest, DeleteAsksForYesAndTakesTheDependantsInOneTransaction)
{
    MaintenanceLogic m = Make();
    auto lines = [](long key) {
        return bas_common::ExecuteSQL(QStringLiteral("DELETE FROM P_SampleLine WHERE SampleId=?"), {key}, QStringLiteral("test"),
                                      QStringLiteral("dep")) == 0;
    };
    m.SetCurrentRow(2); // Patio, two lines
    user.safeConfirmAnswers = {false};
    EXPECT_EQ(m.Delete(lines), Del::Cancelled);
    EXPECT_EQ(user.safeConfirmAsked.back(), bas_common::GetLangText(302));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_SampleLine")), 3);

    // A failing delete of the record takes back the dependants' delete too.
    Script("CREATE TEMP TRIGGER t BEFORE DELETE ON P_Sample BEGIN SELECT RAISE(ABORT,'refused'); END");
    user.safeConfirmAnswers = {true};
    user.Answer(qv::vbNo);
    EXPECT_EQ(m.Delete(lines), Del::Failed);
    EXPECT_TRUE(Said(bas_common::GetLangText(3261)));
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_SampleLine")), 3);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample")), 3);
    Script("DROP TRIGGER t");

    user.safeConfirmAnswers = {true};
    m.SetCurrentRow(m.RowOfKey(2));
    EXPECT_EQ(m.Delete(lines), Del::Deleted);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_Sample WHERE id=2")), 0);
    EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM P_SampleLine")), 1);
    EXPECT_EQ(m.RowCount(), 2);
    EXPECT_EQ(m.CurrentRow(), 1); // the row that took its place

    // The key is never handed out again.
    m.StartNew();
    ASSERT_EQ(m.Save(QStringLiteral("Patio"), Kind(0)), Outcome::Saved);
    EXPECT_EQ(m.SavedKey(), 6);
}

TEST_F(MaintenanceTest, DeleteOnAnEmptyListSaysThereIsNothing)
{
    Script("DELETE FROM P_Sample");
    MaintenanceLogic m = Make();
    EXPECT_EQ(m.CurrentRow(), -1);
    EXPECT_EQ(m.Delete(), Del::NoRecord);
    EXPECT_TRUE(Said(bas_common::GetLangText(3260)));
    EXPECT_TRUE(user.safeConfirmAsked.empty());
    // An edit without a data row is refused too.
    EXPECT_EQ(m.Save(QStringLiteral("Bar"), Kind(0)), Outcome::NoRecord);
}

TEST_F(MaintenanceTest, AFailedListReadLeavesTheListEmpty)
{
    MaintenanceLogic m({QStringLiteral("P_Sample"), QStringLiteral("id"), QStringLiteral("Name"), true, QString(),
                        QStringLiteral("SELECT id, Nope FROM P_Sample"), QStringLiteral("test")});
    user.Answer(qv::vbNo);
    EXPECT_FALSE(m.Reload());
    EXPECT_TRUE(m.LoadFailed());
    EXPECT_EQ(m.RowCount(), 0);
    EXPECT_EQ(m.CurrentKey(), 0);
}

} // namespace
