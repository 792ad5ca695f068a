// Combining checks and handing them to another server: all or nothing, and never on a check
// that changed since it was listed.
#include "checkops/CheckOps.h"
#include "checkops/CheckOpsFixture.h"
#include "checkops/CombineCheckLogic.h"
#include "checkops/TransferCheckLogic.h"
#include "core/Db.h"

using namespace checkopstest;
using qv::Currency;
using qv::checkops::CombineCheckLogic;
using qv::checkops::TransferCheckLogic;
using Result = CombineCheckLogic::Result;

namespace {

// Runs the combine and transfer logic against the fixture's database and checks the outcome by
// reading the tables back with SQL. Where a refusal or a failure is expected, the test takes a
// Snapshot first and compares it afterwards, so a write left behind shows up. The trouble is made
// from outside the logic: a change between listing and writing, a write that FailWrites blocks, or
// a second connection to the same file. An installed hook takes the place of the server picker,
// and messages to the user are looked up with Shown.
class Combine : public CheckOpsTest {};

// The list opens on the meal period running, whatever its place by name; without one running
// (or with it not offered) on the first.
TEST_F(Combine, TheListOpensOnTheMealPeriodRunning)
{
    const auto periods = CombineCheckLogic::MealPeriods();
    // The cases below index periods[0] and periods[1], so the test must stop here if fewer are
    // listed.
    ASSERT_GE(periods.size(), 2u);
    struct Case {
        long running;
        int opened;
    };
    // Each case is a running period id and the list index expected for it: the second entry's id
    // gives 1, while 0 (none running) and 9999 (not in the list) both fall back to index 0.
    const Case cases[] = {{periods[1].first, 1}, {periods[0].first, 0}, {0, 0}, {9999, 0}};
    for (const Case& c : cases) {
        qv::g().gCurrentPeriodId = c.running;
        EXPECT_EQ(CombineCheckLogic::OpeningPeriod(periods), c.opened) << c.running;
    }
}

TEST_F(Combine, OffersOpenUncombinedDineInChecksOfThePeriodOnePerTable)
{
    // 32 also at "T5": table names in their natural order, numbers by value before letters.
    Exec("INSERT INTO P_ResTableCheck (id, table_id, CheckId) VALUES (50, 5, 32)");
    // Flagged as combined, 33 must stay out of the list below.
    Exec("UPDATE P_Check SET isCombinedCheck=-1 WHERE id=33");
    std::vector<QString> listed;
    for (const auto& r : CombineCheckLogic::Available(kLunch, 0)) listed.push_back(r.tableName + QLatin1Char('/') + r.serial);
    // Rows are per table, so 1032 is listed twice, at "1" and at "T5". The serials show that the
    // table name sets the order: 1032 comes before 1031.
    EXPECT_EQ(listed, (std::vector<QString>{"1/1032", "2/1031", "T5/1032"}));
    EXPECT_TRUE(CombineCheckLogic::Available(kDinner, 0).empty());
    EXPECT_TRUE(CombineCheckLogic::Available(kLunch, kTerrace).empty());
}

TEST_F(Combine, TheNewCheckTakesLinesGuestsAndLinksAndTheOldOnesGo)
{
    // Read before combining, because the old checks and their lines are gone afterwards.
    const Currency before = Total(31) + Total(32);
    long created = 0;
    ASSERT_EQ(CombineCheckLogic().Combine({31, 32}, kLunch, created), Result::Combined);
    // The queries below look the new check up by this id, so they mean nothing unless it is a real
    // one.
    ASSERT_GT(created, 0);
    EXPECT_EQ(Total(created), before);
    EXPECT_EQ(One("SELECT NumberOfGuest FROM P_Check WHERE id=?", {created}).toDouble(), 4);
    EXPECT_NE(One("SELECT isCombinedCheck FROM P_Check WHERE id=?", {created}).toInt(), 0);
    EXPECT_EQ(One("SELECT ServerId FROM P_Check WHERE id=?", {created}).toInt(), qvtest::kServer);
    EXPECT_EQ(Rows("P_Check", "id IN (31,32)"), 0);
    EXPECT_EQ(Rows("P_CheckDtls", "CheckId=?", {created}), 11);
    // One link per (booking, table) of the old checks, and no empty one.
    EXPECT_EQ(One("SELECT group_concat(COALESCE(booking_id,0)||'@'||table_id) FROM (SELECT * FROM P_ResTableCheck WHERE "
                  "CheckId=? ORDER BY table_id)",
                  {created})
                  .toString(),
              "0@1,101@3");
    // Counted over the whole table, so an empty link left on some other check would fail here too.
    EXPECT_EQ(Rows("P_ResTableCheck", "booking_id IS NULL AND table_id IS NULL"), 0);
    // The table status follows the new check.
    EXPECT_EQ(Status(1), "ORDERED");
    ExpectNoOrphans();
    // A combined check is not offered again.
    for (const auto& r : CombineCheckLogic::Available(kLunch, 0)) EXPECT_NE(r.id, created);
}

TEST_F(Combine, RefusalsWriteNothingAndSayWhy)
{
    struct Case {
        const char* name;
        const char* change;
        std::vector<long> ids;
        Result result;
        long text;
    };
    const Case cases[] = {
        {"no check", "", {}, Result::Nothing, 0},
        {"one check", "", {31}, Result::TooFew, 3966},
        {"a check with a payment", "", {31, 33}, Result::Refused, qv::checkops::kTextHasPayments},
        {"a check closed since listed",
         "UPDATE P_Check SET CheckStatus='C' WHERE id=32",
         {31, 32},
         Result::Refused,
         qv::checkops::kTextChangedElsewhere},
        {"a check combined since listed",
         "UPDATE P_Check SET isCombinedCheck=-1 WHERE id=32",
         {31, 32},
         Result::Refused,
         qv::checkops::kTextChangedElsewhere},
        {"a check deleted since listed",
         "DELETE FROM P_Check WHERE id=32",
         {31, 32},
         Result::Refused,
         qv::checkops::kTextCheckGone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh floor, otherwise the change made for the case before would
        // still be there. Tearing down first keeps the calls paired with the SetUp and TearDown
        // that the framework makes around the test.
        TearDown();
        SetUp();
        if (*c.change) Exec(c.change);
        // Taken after the case's own change, so that a difference at the end can come only from
        // Combine.
        const QString before = Snapshot();
        long created = 0;
        EXPECT_EQ(CombineCheckLogic().Combine(c.ids, kLunch, created), c.result);
        EXPECT_EQ(created, 0);
        // A text of 0 marks a case for which no message is looked up.
        if (c.text) {
            EXPECT_TRUE(Shown(c.text));
        }
        EXPECT_EQ(Snapshot(), before);
    }
}

TEST_F(Combine, AFailureAtTheLastWriteLeavesEverythingAsItWas)
{
    const QString before = Snapshot();
    const int64_t keysBefore = Rows("P_Check", "1=1");
    // The table status is brought up to date last.
    FailWrites("P_Tables");
    long created = 0;
    EXPECT_EQ(CombineCheckLogic().Combine({31, 32}, kLunch, created), Result::Failed);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(Rows("P_Check", "1=1"), keysBefore);
}

class Transfer : public CheckOpsTest {
protected:
    // Keeps the order of the rows, so comparing the result with a list of ids checks the sorting
    // as well.
    std::vector<long> Ids(const std::vector<qv::checkops::TransferRow>& rows)
    {
        std::vector<long> ids;
        for (const auto& r : rows) ids.push_back(r.id);
        return ids;
    }
};

TEST_F(Transfer, ListsTheUsersOpenChecksOrEveryServers)
{
    Exec("UPDATE P_Check SET ServerId=? WHERE id=32", {qvtest::kManager});
    Exec("UPDATE P_Check SET ServerId=NULL WHERE id=33");
    // Only 31 is left for the user: 32 now belongs to the manager and 33 to nobody. The full list
    // still has all three.
    EXPECT_EQ(Ids(TransferCheckLogic::List(false)), (std::vector<long>{31}));
    const auto all = TransferCheckLogic::List(true);
    EXPECT_EQ(Ids(all), (std::vector<long>{31, 32, 33}));
    EXPECT_EQ(all[1].employee, "Mia Manager");
    EXPECT_EQ(all[2].employee, ""); // no server on file: listed, blank
    qv::g().gIsSuperUser = false;
    // Without super user rights the user's own id is the one excluded; with them it is 0, as the
    // hand-over test below sees.
    EXPECT_EQ(TransferCheckLogic::ExcludedServer(), qvtest::kServer);
}

TEST_F(Transfer, TheOpeningTimeIsShownAsTheLanguageShowsTimes)
{
    Exec("UPDATE P_Check SET CheckCreationTime='2026-03-04 19:05:00' WHERE id=31");
    Exec("UPDATE P_Check SET CheckCreationTime='2026-03-04 09:30:00' WHERE id=32");
    const struct {
        long lang;
        const char* evening;
        const char* morning;
    } cases[] = {{0, "07:05 PM", "09:30 AM"}, {1, "下午 07:05", "上午 09:30"}, {2, "下午 07:05", "上午 09:30"}};
    for (const auto& c : cases) {
        qv::g().gLangIndex = c.lang;
        const auto rows = TransferCheckLogic::List(true);
        ASSERT_GE(rows.size(), 2u);
        // Only the end of the text is compared, which leaves the date part in front of the time
        // open.
        EXPECT_TRUE(rows[0].created.endsWith(QString::fromUtf8(c.evening))) << rows[0].created.toStdString();
        EXPECT_TRUE(rows[1].created.endsWith(QString::fromUtf8(c.morning))) << rows[1].created.toStdString();
        EXPECT_FALSE(rows[0].created.contains(QStringLiteral("pm"))) << "lang " << c.lang;
    }
    qv::g().gLangIndex = 0;
}

TEST_F(Transfer, HandsTheTickedChecksOverInOneGo)
{
    const auto rows = TransferCheckLogic::List(true);
    long excluded = -1;
    // Stands in for the picker: it notes which server it was told to leave out and answers with
    // the manager.
    qv::checkops::hooks().PickServer.Install([&](long exclude) {
        excluded = exclude;
        return static_cast<long>(qvtest::kManager);
    });
    EXPECT_TRUE(TransferCheckLogic::TransferTicked({rows[0], rows[2]}));
    EXPECT_EQ(excluded, 0); // a super user may choose anyone
    EXPECT_TRUE(Shown(3535));
    // Two rows at the manager are the two that were ticked; the next line shows that the unticked
    // 32 stayed where it was.
    EXPECT_EQ(Rows("P_Check", "ServerId=?", {qvtest::kManager}), 2);
    EXPECT_EQ(One("SELECT ServerId FROM P_Check WHERE id=32").toInt(), qvtest::kServer);
}

TEST_F(Transfer, NothingTickedOrPickerCancelledWritesNothing)
{
    const QString before = Snapshot();
    int picks = 0;
    // An answer of 0 means the picker was cancelled. The counter tells the two refusals apart:
    // with nothing ticked the picker is not even opened, with rows ticked it is opened once.
    qv::checkops::hooks().PickServer.Install([&](long) {
        ++picks;
        return 0L;
    });
    EXPECT_FALSE(TransferCheckLogic::TransferTicked({}));
    EXPECT_TRUE(Shown(3536));
    EXPECT_EQ(picks, 0);
    EXPECT_FALSE(TransferCheckLogic::TransferTicked(TransferCheckLogic::List(true)));
    EXPECT_EQ(picks, 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(Shown(3535));
}

TEST_F(Transfer, AFailedOrRefusedCheckUndoesTheWholeTransfer)
{
    const auto rows = TransferCheckLogic::List(true);
    const QString before = Snapshot();
    // Only the write to 33, the last row of the list, is blocked. Writes to 31 and 32 may already
    // have gone through by then and must be rolled back with it.
    FailWrites("P_Check", "NEW.id=33");
    EXPECT_NE(TransferCheckLogic::Transfer(rows, qvtest::kManager), 0);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(Shown(3535));
}

// A second workstation on the same file settles a listed check between the list and the
// transfer: the transfer sees it in its WHERE and writes nothing.
TEST_F(Transfer, AChangeByAnotherWorkstationIsDetected)
{
    const QString path = dir.path() + QStringLiteral("/Quorvane134.mdb");
    // A second connection needs a real file to open, so the current database is copied into one
    // and the program's connection is switched to the copy before the list is read.
    Exec("VACUUM INTO ?", {path});
    qv::g().gConn = qv::OpenDatabase(path);
    const auto rows = TransferCheckLogic::List(true);
    const QString before = Snapshot();
    long result = 0;
    {
        // The block limits the other workstation's life to the transfer, so it is gone before the
        // checks below read the file.
        qvtest::OtherWorkstation other(path, {QStringLiteral("UPDATE P_Check SET CheckStatus='C' WHERE id=32")});
        result = TransferCheckLogic::Transfer(rows, qvtest::kManager);
    }
    EXPECT_EQ(result, qv::checkops::kTextChangedElsewhere);
    // Checks 31 and 33 were still open, yet they must not be handed over either: one stale row
    // undoes the whole transfer.
    EXPECT_EQ(Rows("P_Check", "ServerId=?", {qvtest::kManager}), 0);
    EXPECT_NE(Snapshot(), before); // only the other workstation's change
    EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=32").toString(), "C");
}

} // namespace
