// The change of table: the lists, the moves in them, and what OK writes.
#include "TablesFixture.h"
#include "tables/ChangeTableLogic.h"
#include "tables/SelectTableLogic.h"
#include "tables/TableMoves.h"

using namespace qv::tables;
using namespace tablestest;

namespace {

class ChangeTable : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        // Table "1" holds two open checks, "10" one; "T6" is blocked all day.
        AddCheck({.id = 11, .table = 1});
        AddCheck({.id = 12, .table = 1, .guests = 3, .member = kMember});
        AddCheck({.id = 21, .table = 2, .nonMember = kNonMember});
        Exec("INSERT INTO P_BlockedServiceTableDate (id, calendar_date, table_id, Status) VALUES (1,'2026-03-04 00:00:00',6,1)");
    }
    ChangeTableLogic Open(long fromTable = 1)
    {
        ChangeTableLogic l;
        l.VenueID = kGarden;
        l.ServiceItemId = kLunch;
        l.CalendarDate = QDate(2026, 3, 4);
        l.FromTableId = fromTable;
        l.Load();
        return l;
    }
    static std::vector<long> Ids(const std::vector<ChangeTableLogic::CheckRow>& rows)
    {
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.checkId);
        return ids;
    }
};

TEST_F(ChangeTable, DescriptionHasItsEightLines)
{
    ChangeTableLogic::CheckInfo info;
    info.serial = QStringLiteral("1042");
    info.created = QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9));
    info.guests = QStringLiteral("3");
    info.total = qv::Currency::fromDouble(1234.56);
    info.server = QStringLiteral("Sam Server");
    info.duration = QStringLiteral("75");
    const QString label = T(3201) + QStringLiteral(": ");
    struct Case {
        const char* member;
        const char* nonMember;
        QString customer;
    };
    const std::vector<Case> cases = {
        {"Alan Lee", "", QStringLiteral("Alan Lee(") + T(3484) + u')'},
        {"  ", "Bea Wong", QStringLiteral("Bea Wong")},
        {"", " ", T(3441)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.member);
        info.memberName = QString::fromLatin1(c.member);
        info.nonMemberName = QString::fromLatin1(c.nonMember);
        const QStringList lines = ChangeTableLogic::Describe(info).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[0], T(3204) + QStringLiteral(": 1042"));
        EXPECT_EQ(lines[1], T(3897) + QStringLiteral(": 2026/03/04"));
        EXPECT_EQ(lines[2], QStringLiteral("         01:05:09 PM"));
        EXPECT_EQ(lines[3], T(3835) + QStringLiteral(": 3"));
        EXPECT_EQ(lines[4], T(3216) + QStringLiteral(": 1,234.6"));
        EXPECT_EQ(lines[5], T(3534) + QStringLiteral(": Sam Server"));
        EXPECT_EQ(lines[6], label + c.customer);
        EXPECT_EQ(lines[7], T(3898) + QStringLiteral(": 75min"));
    }
    // The opening date and time, and the duration's unit, as the language and the settings show them.
    const struct {
        long lang;
        const char* dateFormat;
        const char* date;
        const char* time;
        const char* duration;
    } shown[] = {
        {0, "dd/mm/yyyy", "04/03/2026", "01:05:09 PM", "75min"},
        {1, "yyyy/mm/dd", "2026/03/04", "下午 01:05:09", "75分鐘"},
        {2, "mm/dd/yy", "03/04/26", "下午 01:05:09", "75分钟"},
    };
    for (const auto& c : shown) {
        SCOPED_TRACE(c.time);
        qv::g().gLangIndex = c.lang;
        qv::g().gDateFormat = QString::fromLatin1(c.dateFormat);
        const QStringList lines = ChangeTableLogic::Describe(info).split(QStringLiteral("\r\n"));
        ASSERT_EQ(lines.size(), 8);
        EXPECT_EQ(lines[1], T(3897) + QStringLiteral(": ") + QString::fromLatin1(c.date));
        EXPECT_EQ(lines[2], QString(9, u' ') + QString::fromUtf8(c.time));
        EXPECT_EQ(lines[7], T(3898) + QStringLiteral(": ") + QString::fromUtf8(c.duration));
    }
}

TEST_F(ChangeTable, ListsHoldTheOpenChecksOfEachSide)
{
    AddCheck({.id = 13, .table = 1, .status = "C"});
    ChangeTableLogic l = Open();
    EXPECT_EQ(l.SourceTableName(), "1");
    EXPECT_EQ(l.SourceVenueName(), "Garden");
    EXPECT_EQ(Ids(l.SourceRows()), (std::vector<long>{11, 12}));
    EXPECT_TRUE(l.TargetRows().empty());
    EXPECT_TRUE(l.SourceRows()[1].description.contains(QStringLiteral("Alan Lee(")));
    // Taken or blocked tables are not offered as target.
    EXPECT_TRUE(ParseTableIdList(l.TargetExclusions())->count(6));
    EXPECT_FALSE(l.PickTarget(1, kGarden)); // the source itself
    EXPECT_TRUE(Shown(3282));
    EXPECT_TRUE(l.PickTarget(2, kGarden));
    EXPECT_EQ(l.TargetTableName(), "10");
    EXPECT_EQ(Ids(l.TargetRows()), std::vector<long>{21});
    EXPECT_TRUE(l.PickSource(5, kGarden));
    EXPECT_TRUE(l.SourceRows().empty());
}

TEST_F(ChangeTable, MovesNeedATargetAndLockTheTables)
{
    ChangeTableLogic l = Open();
    EXPECT_FALSE(l.Move(0));
    EXPECT_TRUE(Shown(4354));
    EXPECT_FALSE(l.Moved());
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    EXPECT_TRUE(l.Move(1));
    EXPECT_EQ(Ids(l.SourceRows()), std::vector<long>{11});
    EXPECT_EQ(Ids(l.TargetRows()), std::vector<long>{12});
    EXPECT_TRUE(l.TablesLocked());
    EXPECT_FALSE(l.PickSource(2, kGarden));
    EXPECT_FALSE(l.PickTarget(7, kTerrace));
    EXPECT_EQ(l.TargetTable(), 5);
}

// The target picked first and then as the source: one table on both sides is refused as the
// reverse order is, and the sides stay as they were.
TEST_F(ChangeTable, TheTargetCannotBecomeTheSource)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(2, kGarden));
    user.shown.clear();
    EXPECT_FALSE(l.PickSource(2, kGarden));
    EXPECT_TRUE(Shown(3282));
    EXPECT_EQ(l.SourceTable(), 1);
    EXPECT_EQ(Ids(l.SourceRows()), (std::vector<long>{11, 12}));
    EXPECT_EQ(Ids(l.TargetRows()), std::vector<long>{21});
}

TEST_F(ChangeTable, MovingEveryCheckFreesTheSource)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0));
    ASSERT_TRUE(l.Move(0));
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Saved);
    EXPECT_FALSE(l.CancelForm());
    EXPECT_EQ(TableOf(11), 5);
    EXPECT_EQ(TableOf(12), 5);
    EXPECT_EQ(Status(5), "ORDERED");
    EXPECT_TRUE(Free(1)); // free, not billed: nothing was paid there
}

// A check of the party paid at the table keeps it billed after the party's open checks move
// off it: the guests who paid may still sit there. One paid by an earlier party does not.
TEST_F(ChangeTable, ATableWhereThePartyPaidAnotherCheckStaysBilled)
{
    struct Case {
        const char* what;
        const char* closed;
        bool billed;
    };
    for (const Case& c : {Case{"paid by the party", "2026-03-04 12:40:00", true},
                          Case{"paid by an earlier party", "2026-03-04 10:50:00", false}}) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        AddCheck({.id = 13, .table = 1, .status = "C", .created = "2026-03-04 10:00:00"});
        Exec("UPDATE P_Check SET CloseCheckTime=? WHERE id=13", {QString::fromLatin1(c.closed)});
        ChangeTableLogic l = Open();
        ASSERT_TRUE(l.PickTarget(5, kGarden));
        ASSERT_TRUE(l.Move(0));
        ASSERT_TRUE(l.Move(0));
        EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Saved);
        EXPECT_EQ(TableOf(11), 5);
        EXPECT_EQ(TableOf(12), 5);
        if (c.billed) {
            EXPECT_EQ(Status(1), "BILLED");
        } else {
            EXPECT_TRUE(Free(1));
        }
    }
}

TEST_F(ChangeTable, MovingOneOfTwoKeepsTheSourceTaken)
{
    Exec("UPDATE P_Check SET RequestCheck=-1 WHERE id=12");
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0)); // check 11
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Saved);
    EXPECT_EQ(TableOf(11), 5);
    EXPECT_EQ(TableOf(12), 1);
    EXPECT_EQ(Status(1), "REQCHECK"); // recomputed from the check left
}

TEST_F(ChangeTable, CancelAndOkWithoutAMoveWriteNothing)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0));
    l.Cancel();
    EXPECT_TRUE(l.CancelForm());
    ChangeTableLogic ok = Open();
    ASSERT_TRUE(ok.PickTarget(5, kGarden));
    EXPECT_EQ(ok.Confirm(), ChangeTableLogic::SaveResult::NothingMoved);
    EXPECT_FALSE(ok.CancelForm());
    EXPECT_EQ(TableOf(11), 1);
    EXPECT_EQ(Status(1), "ORDERED");
    EXPECT_TRUE(Free(5));
    EXPECT_EQ(Count(QStringLiteral("P_ResTableCheck"), QStringLiteral("LastUpdated IS NOT NULL")), 0);
}

TEST_F(ChangeTable, ChangesElsewhereStopTheWholeMove)
{
    struct Case {
        const char* what;
        const char* elsewhere;
        const char* undo;
    };
    const std::vector<Case> cases = {
        {"a check was settled", "UPDATE P_Check SET CheckStatus='C' WHERE id=12",
         "UPDATE P_Check SET CheckStatus='O' WHERE id=12"},
        {"a check was moved", "UPDATE P_ResTableCheck SET table_id=3 WHERE CheckId=12",
         "UPDATE P_ResTableCheck SET table_id=1 WHERE CheckId=12"},
        {"the target was blocked",
         "INSERT INTO P_BlockedServiceTableDate (id, calendar_date, table_id, Status) VALUES (2,'2026-03-04 00:00:00',5,1)",
         "DELETE FROM P_BlockedServiceTableDate WHERE id=2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ChangeTableLogic l = Open();
        ASSERT_TRUE(l.PickTarget(5, kGarden));
        ASSERT_TRUE(l.Move(0));
        ASSERT_TRUE(l.Move(0));
        Exec(c.elsewhere);
        user.shown.clear();
        EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Changed);
        EXPECT_TRUE(Shown(90901));
        EXPECT_EQ(TableOf(11), 1); // nothing written, not even the first check
        EXPECT_TRUE(Free(5));
        EXPECT_FALSE(l.Moved()); // the lists were read again
        EXPECT_FALSE(l.TablesLocked());
        EXPECT_EQ(l.TargetTable(), 5);
        EXPECT_TRUE(l.TargetRows().empty());
        Exec(c.undo);
    }
}

// A check opened on the target since it was picked is another party sitting there, unseen: the
// checks are not moved in beside it. Once the lists show it, the move may be made knowingly.
TEST_F(ChangeTable, ACheckOpenedOnTheTargetMeanwhileStopsTheMove)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0));
    AddCheck({.id = 31, .table = 5}); // a walk-in given the table at another workstation
    user.shown.clear();
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Changed);
    EXPECT_TRUE(Shown(90901));
    EXPECT_EQ(TableOf(11), 1);
    EXPECT_EQ(Ids(l.TargetRows()), std::vector<long>{31});
    ASSERT_TRUE(l.Move(0));
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Saved);
    EXPECT_EQ(TableOf(11), 5);
    EXPECT_EQ(TableOf(31), 5);
}

// A target deleted from the set-up at another workstation: the checks stay where they are,
// where the plans still show them, and a new target is asked for.
TEST_F(ChangeTable, ATargetDeletedMeanwhileStopsTheMove)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0));
    Exec("DELETE FROM P_FloorTables WHERE Table_Id=5");
    Exec("DELETE FROM P_Tables WHERE id=5");
    user.shown.clear();
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Changed);
    EXPECT_TRUE(Shown(90901));
    EXPECT_EQ(TableOf(11), 1);
    EXPECT_EQ(TableOf(12), 1);
    EXPECT_EQ(l.TargetTable(), 0);
    EXPECT_TRUE(l.TargetTableName().isEmpty());
    EXPECT_FALSE(l.Move(0)); // no target until one is picked again
}

TEST_F(ChangeTable, AFailedWriteRollsBackAndKeepsTheLists)
{
    ChangeTableLogic l = Open();
    ASSERT_TRUE(l.PickTarget(5, kGarden));
    ASSERT_TRUE(l.Move(0));
    ASSERT_TRUE(l.Move(0));
    RefuseUpdates("P_Tables");
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Failed);
    EXPECT_EQ(TableOf(11), 1);
    EXPECT_EQ(TableOf(12), 1);
    EXPECT_TRUE(l.Moved());
    EXPECT_EQ(Ids(l.TargetRows()), (std::vector<long>{11, 12}));
    MenuTest::Exec(QStringLiteral("DROP TRIGGER refuse_P_Tables"));
    EXPECT_EQ(l.Confirm(), ChangeTableLogic::SaveResult::Saved); // another try
    EXPECT_EQ(TableOf(12), 5);
}

TEST_F(ChangeTable, FreeingTestsForOpenChecksInTheStatement)
{
    Exec("UPDATE P_Tables SET TableStatus='SEATED' WHERE id=3");
    Exec("UPDATE P_Tables SET TableStatus='BILLED' WHERE id=4");
    EXPECT_TRUE(FreeTableWithoutOpenCheck(1, 11)); // still has open checks
    EXPECT_TRUE(FreeTableWithoutOpenCheck(3, 11)); // a party seated without a check
    EXPECT_TRUE(FreeTableWithoutOpenCheck(4, 11));
    EXPECT_EQ(Status(1), "ORDERED");
    EXPECT_EQ(Status(3), "SEATED");
    EXPECT_TRUE(Free(4));
}

} // namespace
