// Check lines: the writer, quantity changes, deletion, the restricted counter and order status.
#include "RulesFixture.h"
#include "rules/CheckLines.h"

using namespace qv::rules;

namespace {

// Each test starts from one restricted food item, one unrestricted drink and an open check 1.
// Results are read back through SQL, so the assertions cover what was stored as well as what the
// rules returned.
class CheckLines : public rulestest::RulesTest {
protected:
    void SetUp() override
    {
        RulesTest::SetUp();
        AddItem(10, 12, "F", 8, 10, 0); // restricted: at most 10
        AddItem(11, 13, "B", 3);
        AddCheck(1);
    }
    static double Sold(long item) { return One("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {item}).toDouble(); }
    // Builds a record in memory only; the table changes when a test passes it to NewCheckDtl. The
    // quantity is a Value so that a test can also hand over empty text instead of a number.
    static CheckDtlRecord Line(long item, const QString& type, qv::Value qty)
    {
        CheckDtlRecord r;
        r.CheckId = 1;
        r.ItemId = item;
        r.ItemName = QStringLiteral("Fish");
        r.ItemType = type;
        r.Quantity = qty;
        r.Price = qv::Currency::fromUnits(8);
        r.EmployeeId = 7;
        return r;
    }
};

TEST_F(CheckLines, LineWithoutItemAndInstructionStoresNulls)
{
    // Item 0 stands for no item and must be stored as NULL, not as 0. The empty quantity has to
    // read back as 0.
    CheckDtlRecord r = Line(0, QStringLiteral("I"), QStringLiteral(""));
    // The apostrophes would end a quoted SQL literal early if the text were pasted in unescaped,
    // so the name must come back character for character.
    r.ItemName = QStringLiteral("No onions, 'please'");
    const long id = NewCheckDtl(r);
    ASSERT_GT(id, 0);
    qv::Recordset rs = qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_CheckDtls WHERE id=?"), {id});
    EXPECT_TRUE(rs["ItemId"].isNull());
    EXPECT_TRUE(rs["InstructionType"].isNull());
    EXPECT_TRUE(rs["ParentId"].isNull());
    EXPECT_TRUE(rs["HoldUntilTime"].isNull());
    EXPECT_EQ(rs["Quantity"].toDouble(), 0);
    EXPECT_EQ(rs["ItemName"].toString(), QStringLiteral("No onions, 'please'"));
    EXPECT_EQ(rs["OrderItemStatus"].toString(), QStringLiteral("N"));
    EXPECT_EQ(rs["OrderedTime"].toString(), QStringLiteral("2026-03-04 12:00:00"));
    EXPECT_EQ(rs["LastUpdatedBy"].toInt(), 7);
}

TEST_F(CheckLines, RestrictedCountFollowsWrittenLinesOnly)
{
    const long a = NewCheckDtl(Line(10, QStringLiteral("F"), 2));
    ASSERT_GT(a, 0);
    EXPECT_EQ(Sold(10), 2);
    NewCheckDtl(Line(10, QStringLiteral("F"), QStringLiteral(""))); // empty quantity counts 0
    EXPECT_EQ(Sold(10), 2);
    NewCheckDtl(Line(11, QStringLiteral("B"), 5)); // not restricted
    EXPECT_EQ(Sold(11), 0);

    // The third argument is a change, not the new quantity: 2 + 1.5 gives 3.5 on the line and in
    // the counter alike.
    ASSERT_TRUE(UpdateCheckQty(a, 10, 1.5));
    EXPECT_EQ(Sold(10), 3.5);
    EXPECT_EQ(One("SELECT Quantity FROM P_CheckDtls WHERE id=?", {a}).toDouble(), 3.5);
    // Item 10 exists, so a counter updated without regard to the line would reach 7.5 here.
    EXPECT_FALSE(UpdateCheckQty(9999, 10, 4)); // no such line
    EXPECT_EQ(Sold(10), 3.5);

    // A refused line write counts nothing.
    Exec("CREATE TEMP TRIGGER refuse_line BEFORE INSERT ON P_CheckDtls BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The trigger aborts the insert, and NewCheckDtl reports that as id 0. The counter must stay
    // at 3.5 instead of rising to 6.5.
    EXPECT_EQ(NewCheckDtl(Line(10, QStringLiteral("F"), 3)), 0);
    EXPECT_EQ(Sold(10), 3.5);
    Exec("DROP TRIGGER refuse_line");
    // This trigger blocks only updates that name Quantity on the lines table. The counter lives in
    // P_FoodItem and could still be written, so an unchanged 3.5 shows that it depends on the line
    // update succeeding.
    Exec("CREATE TEMP TRIGGER refuse_upd BEFORE UPDATE OF Quantity ON P_CheckDtls BEGIN SELECT RAISE(ABORT,'refused'); END");
    EXPECT_FALSE(UpdateCheckQty(a, 10, 1));
    EXPECT_EQ(Sold(10), 3.5);
    Exec("DROP TRIGGER refuse_upd");

    // Deleting gives back the line's current quantity, including the later change: 3.5 - 3.5 = 0.
    // Returning the original 2 would leave 1.5.
    ASSERT_TRUE(DeleteCheckDtls(a));
    EXPECT_EQ(Sold(10), 0);
    EXPECT_EQ(Count("P_CheckDtls", "id=?", {a}), 0);
}

TEST_F(CheckLines, DeletingALineKeepsItsChildrenAndDropsItsFormula)
{
    const long item = AddLine(1, 11, "B", 1, 3);
    const long mod = AddLine(1, 0, "P", 1, 0, 1, item);
    const long disc = AddLine(1, 0, "D", 1, -1, 0, item);
    AddFormulaRow(disc, "1", "D");
    ASSERT_TRUE(DeleteCheckDtls(disc));
    EXPECT_EQ(Count("P_CheckDtlFormula", "CheckDtlId=?", {disc}), 0);
    // The modifier line outlives its parent, so a caller that wants the children gone has to
    // delete them itself.
    ASSERT_TRUE(DeleteCheckDtls(item));
    EXPECT_EQ(Count("P_CheckDtls", "id=?", {mod}), 1);
}

TEST_F(CheckLines, StatusOnlyForSetFoodAndBeverageLines)
{
    const long food = AddLine(1, 10, "F", 1, 8);
    const long lines[] = {AddLine(1, 0, "P", 1, 0, 1, food), AddLine(1, 0, "D", 1, -1, 0, food),
                          AddLine(1, 0, "I", 0, 0, 0, food), AddLine(1, 0, "S", 1, 2)};
    for (long l : lines) {
        // Modifier, discount, instruction and S lines are refused, and their status stays at N.
        EXPECT_FALSE(setOrderStatus(1, l, 0));
        EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=?", {l}).toString(), QStringLiteral("N"));
    }
    // The one instruction is the line added above; a refused call must not leave a status
    // instruction behind.
    EXPECT_EQ(Count("P_CheckDtls", "ItemType='I'"), 1);
    // The line is a valid food line here, so it is the status number 6 that gets refused.
    EXPECT_FALSE(setOrderStatus(6, food, 0));
}

TEST_F(CheckLines, ReadyTwiceKeepsTheFirstInstructionHoldTwiceRestamps)
{
    const long food = AddLine(1, 10, "F", 1, 8);
    ASSERT_TRUE(setOrderStatus(1, food, 0));
    const qv::Value firstId = One("SELECT id FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'", {food});
    // Both time sources move together to 12:10, so a stamp shows when it was made whichever source
    // the rule reads.
    qv::clock::SetOverride(now.addSecs(600));
    qv::g().gCurrentTime = now.addSecs(600);
    // Repeating ready returns false and leaves the first instruction row, with its id and 12:00
    // stamp, in place.
    EXPECT_FALSE(setOrderStatus(1, food, 0));
    EXPECT_EQ(One("SELECT id FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'", {food}), firstId);
    EXPECT_TRUE(One("SELECT ItemName FROM P_CheckDtls WHERE id=?", {firstId}).toString().endsWith(QStringLiteral("12:00")));

    // Hold replaces the ready instruction, and a second hold is accepted, yet only one instruction
    // remains.
    ASSERT_TRUE(setOrderStatus(0, food, 0));
    ASSERT_TRUE(setOrderStatus(0, food, 0));
    EXPECT_EQ(Count("P_CheckDtls", "SubParentId=? AND ItemType='I'", {food}), 1); // one status instruction
    EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=?", {food}).toString(), QStringLiteral("H"));
    // Zero minutes means a hold without an end, stored as NULL.
    EXPECT_TRUE(One("SELECT HoldUntilTime FROM P_CheckDtls WHERE id=?", {food}).isNull());
    EXPECT_TRUE(One("SELECT ItemName FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'", {food})
                    .toString()
                    .endsWith(QStringLiteral("12:10")));
}

TEST_F(CheckLines, HoldWithMinutesStampsTheEndOnLineAndInstruction)
{
    const long food = AddLine(1, 10, "F", 1, 8);
    ASSERT_TRUE(setOrderStatus(0, food, 15));
    EXPECT_EQ(One("SELECT HoldUntilTime FROM P_CheckDtls WHERE id=?", {food}).toString(), QStringLiteral("2026-03-04 12:15:00"));
    qv::Recordset ins =
        qv::g().gConn->Query(QStringLiteral("SELECT * FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'"), {food});
    ASSERT_FALSE(ins.eof());
    EXPECT_EQ(ins["HoldUntilTime"].toString(), QStringLiteral("2026-03-04 12:15:00"));
    EXPECT_EQ(ins["InstructionType"].toString(), QStringLiteral("H"));
    EXPECT_TRUE(ins["StatusChanged"].toBool());
    EXPECT_EQ(ins["Quantity"].toDouble(), 0);
    // Two times appear in the text: the end of the hold, 12:00 plus 15 minutes, and last the
    // moment the status was set.
    EXPECT_EQ(ins["ItemName"].toString(), QStringLiteral(" <<Hold until - 12:15 pm>> 12:00"));
}

TEST_F(CheckLines, InstructionParentFollowsTheSetAndCommentsSurvive)
{
    const long set = AddLine(1, 0, "C", 1, 20);
    const long part = AddLine(1, 10, "F", 1, 0, 0, set);
    const long food = AddLine(1, 11, "B", 1, 3);
    // A comment typed for the food line, also of type I. Replacing status instructions must spare
    // it, so they cannot be removed by ItemType alone.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemType,InstructionType,SubParentId,ParentId,ItemName) VALUES "
         "(500,1,'I','K',?,?,'no ice')",
         {food, food});
    ASSERT_TRUE(setOrderStatus(3, part, 0));
    ASSERT_TRUE(setOrderStatus(1, set, 0));
    ASSERT_TRUE(setOrderStatus(1, food, 0));
    ASSERT_TRUE(setOrderStatus(5, food, 0));
    // SubParentId names the line whose status changed, while ParentId names the set it belongs to.
    // A set or a standalone line is its own parent, as the next two checks show.
    EXPECT_EQ(One("SELECT ParentId FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'", {part}).toInt(), set);
    EXPECT_EQ(One("SELECT ParentId FROM P_CheckDtls WHERE SubParentId=? AND ItemType='I'", {set}).toInt(), set);
    EXPECT_EQ(One("SELECT ParentId FROM P_CheckDtls WHERE SubParentId=? AND InstructionType='M'", {food}).toInt(), food);
    EXPECT_EQ(Count("P_CheckDtls", "id=500"), 1);
    // Status 5 wrote an M instruction, and the R one from status 1 had to go.
    EXPECT_EQ(Count("P_CheckDtls", "SubParentId=? AND InstructionType='R'", {food}), 0);
    EXPECT_EQ(One("SELECT OrderItemStatus FROM P_CheckDtls WHERE id=?", {part}).toString(), QStringLiteral("P"));
}

TEST_F(CheckLines, AskQuantityCases)
{
    struct Case {
        QString typed;
        double result;
        bool warned;
    };
    // A typed zero warns and gives -1; a null answer gives -1 silently.
    const Case cases[] = {{QStringLiteral("1.5"), 1.5, false}, {QStringLiteral("0"), -1, true}, {QString(), -1, false}};
    for (const Case& c : cases) {
        user.shown.clear();
        user.numPadAnswers.push_back(c.typed);
        EXPECT_EQ(AskQuantity(QStringLiteral("Fish")), c.result) << c.typed.toStdString();
        EXPECT_EQ(WasShown(3881), c.warned);
    }
    ASSERT_FALSE(user.numPadAsked.empty());
    const auto& req = user.numPadAsked.front();
    EXPECT_EQ(req.displayPrompt, QStringLiteral("Quantity of Fish"));
    EXPECT_EQ(req.maxLength, 4);
    EXPECT_EQ(req.maxDecimal, 2);
    EXPECT_TRUE(req.allowDecimal);
    // The pad is told to refuse zero, but the test double returns it anyway, so AskQuantity must
    // also check the answer itself.
    EXPECT_FALSE(req.allowZero || req.allowNegative || req.allowEmpty || req.password);
}

} // namespace
