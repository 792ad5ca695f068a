// The hand-over of check lines between order tracking, tickets and the kitchen screens.
#include "RulesFixture.h"
#include "rules/KitchenProgress.h"

#include <gtest/gtest.h>

namespace {

using namespace qv::rules;

// Each test starts from the same nine lines on two checks and compares the ids a condition finds
// with the exact list expected, so a row marked by mistake fails as surely as one left out.
class KitchenProgress : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddCheck(1);
        AddCheck(2);
        // An item with a modifier and an instruction, a set with a component and the set's
        // modifier, a void line, a formula extra, and a line of another check.
        item = AddLine(1, 0, "B", 1, 10);           // 1
        // The last argument is the parent line's id, so the modifier hangs under the item.
        mod = AddLine(1, 0, "P", 1, 0, 2, item);    // 2
        note = AddLine(1, 0, "I", 0, 0, 0, item);   // 3
        set = AddLine(1, 0, "C", 1, 30);            // 4
        part = AddLine(1, 0, "F", 1, 0, 0, set);    // 5
        setMod = AddLine(1, 0, "P", 1, 0, 1, set);  // 6
        // With a status given, the parent has to be passed too: 0 here, as this line hangs under
        // nothing.
        dead = AddLine(1, 0, "B", 1, 5, 0, 0, "V"); // 7
        extra = AddLine(1, 0, "X", 1, 2);           // 8
        other = AddLine(2, 0, "B", 1, 10);          // 9
        // The first value bound is the new SubParentId, the rest are the rows: the item points at
        // itself.
        Exec("UPDATE P_CheckDtls SET SubParentId=? WHERE id IN (?,?)", {item, mod, note});
        // The set's modifier has the set as its parent but the component as its sub-parent, so it
        // can be reached from either.
        Exec("UPDATE P_CheckDtls SET SubParentId=? WHERE id=?", {part, setMod});
    }
    // Sorted by id, so expected lists must be written in ascending order, which is the order SetUp
    // adds the lines.
    static std::vector<long> Where(const QString& condition)
    {
        std::vector<long> ids;
        qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("SELECT id FROM P_CheckDtls WHERE ") + condition +
                                                QStringLiteral(" ORDER BY id"));
        for (; !rs.eof(); rs.MoveNext()) ids.push_back(static_cast<long>(rs[0].toInt()));
        return ids;
    }
    long item, mod, note, set, part, setMod, dead, extra, other;
};

TEST_F(KitchenProgress, AChangeMarksTheLineWithItsDependantsThatAreNotVoid)
{
    // Starts every line as printed, so that Printed=0 afterwards can only come from the mark.
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {note});
    ChangeMark m;
    m.id = item;
    m.action = RequestAction::Comment;
    ASSERT_TRUE(MarkChanged(m, QStringLiteral("test"), QStringLiteral("test")).ok());
    EXPECT_EQ(Where("StatusChanged<>0"), (std::vector<long>{item, mod}));
    EXPECT_EQ(Where("Printed=0"), (std::vector<long>{item, mod}));
    EXPECT_EQ(Where("RequestAction=4"), (std::vector<long>{item, mod}));
    EXPECT_EQ(LineWithDependantsParams(item).size(), 3u);
}

TEST_F(KitchenProgress, ACancellationWritesVoidLinesTooAndAReminderOnlyRowsWithoutAChangeWaiting)
{
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {note});
    ChangeMark cancel;
    cancel.id = item;
    cancel.action = RequestAction::CancelItem;
    cancel.includeVoid = true;
    // The placeholder takes its value from extraParams, here 7.
    cancel.extraSets = QStringLiteral("OrderItemStatus='V',VoidBy=?");
    cancel.extraParams = {7};
    ASSERT_TRUE(MarkChanged(cancel, QStringLiteral("test"), QStringLiteral("test")).ok());
    // The instruction was void beforehand, so only its RequestAction and VoidBy prove that
    // includeVoid reached it.
    EXPECT_EQ(Where("RequestAction=1 AND OrderItemStatus='V' AND VoidBy=7"), (std::vector<long>{item, mod, note}));

    // Gives the set's modifier a waiting change, which onlyUnchanged must pass over. The
    // cancellation above touched only the item's lines, so the set and its component are still
    // unmarked.
    Exec("UPDATE P_CheckDtls SET StatusChanged=-1 WHERE id=?", {setMod});
    ChangeMark remind;
    remind.id = set;
    remind.action = RequestAction::Remind;
    remind.onlyUnchanged = true;
    remind.extraSets = QStringLiteral("RemindOrderCount=RemindOrderCount+1");
    ASSERT_TRUE(MarkChanged(remind, QStringLiteral("test"), QStringLiteral("test")).ok());
    // The count goes from 0 to 1 on the two rows written.
    EXPECT_EQ(Where("RemindOrderCount=1"), (std::vector<long>{set, part}));
}

TEST_F(KitchenProgress, AWholeCheckChangeLeavesFormulaExtrasAndOtherChecks)
{
    ChangeMark m;
    m.scope = ChangeMark::Scope::WholeCheck;
    // With this scope the id is a check's, not a line's.
    m.id = 1;
    m.action = RequestAction::CancelOrder;
    ASSERT_TRUE(MarkChanged(m, QStringLiteral("test"), QStringLiteral("test")).ok());
    EXPECT_EQ(Where("StatusChanged<>0"), (std::vector<long>{item, mod, note, set, part, setMod}));
}

TEST_F(KitchenProgress, MarkingPrintedTakesTheLinesDrawnWithTheirModifiersAndSets)
{
    // The item brings its modifier; the component brings the set above it and the modifier below
    // it.
    ASSERT_TRUE(MarkLinesPrinted(1, {item, part, other}, true, QStringLiteral("test"), QStringLiteral("test")).ok());
    // Not the instruction, not a line of another check.
    EXPECT_EQ(Where("Printed<>0"), (std::vector<long>{item, mod, set, part, setMod}));

    // Clears the marks of the first call, which would otherwise show up in the next lists.
    Exec("UPDATE P_CheckDtls SET Printed=0");
    // The third argument decides about void lines: true leaves this one unmarked, false marks it.
    ASSERT_TRUE(MarkLinesPrinted(1, {dead}, true, QStringLiteral("test"), QStringLiteral("test")).ok());
    EXPECT_TRUE(Where("Printed<>0").empty());
    ASSERT_TRUE(MarkLinesPrinted(1, {dead}, false, QStringLiteral("test"), QStringLiteral("test")).ok());
    EXPECT_EQ(Where("Printed<>0"), std::vector<long>{dead});
    // Nothing drawn, nothing written.
    EXPECT_TRUE(MarkLinesPrinted(1, {}, true, QStringLiteral("test"), QStringLiteral("test")).ok());
}

} // namespace
