// Modifiers and modifier groups without a screen: the modifier's columns, the member list and
// the diff a group's save writes, and the deletes with what goes with them.
#include "MenuItemsFixture.h"
#include "menuitems/Modifiers.h"

using namespace menuitems;
using menuitems_test::MenuItemsTest;
using Outcome = qv::MaintenanceLogic::SaveOutcome;

namespace {

// Checks modifiers and modifier groups through their logic classes, then reads the outcome back
// from the tables with SQL. A test seeds rows, places the logic object's list with Reload or
// StartNew, and calls Save or Delete, which act on the record the list stands on. A group's
// members are a plain vector that LoadMembers and AddMember fill in memory; P_Modifier follows
// when the group is saved. Answers to confirmations are queued on the fixture's user before a
// Delete, and messages are looked up by text number afterwards.
class ModifierTest : public MenuItemsTest {
protected:
    void SetUp() override
    {
        MenuItemsTest::SetUp();
        mods.LoadTexts();
        groups.LoadTexts();
    }
    ModifierLogic mods;
    ModGroupLogic groups;
};

TEST_F(ModifierTest, AModifierIsStoredAsAnItemOfTypeP)
{
    ASSERT_TRUE(mods.List().Reload());
    mods.List().StartNew();
    ModifierRecord r;
    // The apostrophe would end a literal early in SQL put together from text, so reading the name
    // back whole shows that it reaches the column intact.
    r.name = QStringLiteral("No onion's");
    r.name2 = QStringLiteral("走洋蔥");
    r.price = qv::Currency::fromDouble(1.5);
    r.color = QStringLiteral("0"); // black is a colour like any other
    r.active = false;
    ASSERT_EQ(mods.Save(r), Outcome::Saved);
    qv::Recordset rs = Query(QStringLiteral("SELECT * FROM P_FoodItem"));
    ASSERT_EQ(rs.RecordCount(), 1);
    EXPECT_EQ(rs["ItemType"].toString(), QStringLiteral("P"));
    EXPECT_EQ(rs["descriptionLang1"].toString(), QStringLiteral("No onion's"));
    EXPECT_EQ(rs["defaultprice"].toCurrency(), qv::Currency::fromDouble(1.5));
    EXPECT_EQ(rs["color"].toString(), QStringLiteral("0"));
    EXPECT_EQ(rs["rec_status"].toString(), QStringLiteral("I"));
    // The food code column stays null for a modifier, rather than becoming 0.
    EXPECT_TRUE(rs["FoodCode"].isNull());
    // Current is read after the save without another Reload, so the list has to stand on the row
    // just written.
    const ModifierRecord back = mods.Current();
    EXPECT_EQ(back.name2, QStringLiteral("走洋蔥"));
    EXPECT_FALSE(back.active);
}

TEST_F(ModifierTest, AModifierWithoutANameIsRefused)
{
    ASSERT_TRUE(mods.List().Reload());
    mods.List().StartNew();
    // A default record has an empty name. The refusal shows in three places: the outcome, message
    // 340 and a table that is still empty.
    EXPECT_EQ(mods.Save(ModifierRecord{}), Outcome::BlankName);
    EXPECT_TRUE(Said(340));
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 0);
}

TEST_F(ModifierTest, DeletingAModifierTakesItsMembershipsAndMenuButtons)
{
    Item(5, "P", 0, "Extra");
    Item(6, "P", 0, "Less");
    // Modifier 5 is in groups 1 and 2 and modifier 6 in group 1, so deleting 5 takes rows 1 and 3
    // and leaves row 2.
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,5,1),(2,6,1),(3,5,2)");
    Exec("INSERT INTO P_ItemMenu (id,MenuId,ItemId) VALUES (1,1,5),(2,2,5),(3,1,6)");
    ASSERT_TRUE(mods.List().Reload(5));
    // Delete asks before it acts, so the yes has to be queued first.
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(mods.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 1);
    // Its order-menu buttons go with it; the other modifier's stays.
    EXPECT_EQ(One(QStringLiteral("SELECT group_concat(id) FROM P_ItemMenu")).toString(), QStringLiteral("3"));
}

TEST_F(ModifierTest, AGroupSaveDeletesRemovedMembersAddsNewOnesAndKeepsTheOthers)
{
    for (long id : {5, 6, 7, 8}) Item(id, "P", 0, qPrintable(QStringLiteral("Mod%1").arg(id)));
    Exec("INSERT INTO P_ModifierGroup (Id,ModifierGroupName,rec_status) VALUES (1,'Steak','A')");
    // Row 13 points at item 99, which has no P_FoodItem row, so LoadMembers gives back three of
    // these four rows.
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (10,5,1),(11,6,1),(12,7,1),(13,99,1)");
    ASSERT_TRUE(groups.List().Reload(1));
    std::vector<GroupMember> members = ModGroupLogic::LoadMembers(1);
    ASSERT_EQ(members.size(), 3u);      // the row of a modifier no longer on file is not listed
    members.erase(members.begin() + 1); // remove Mod6
    EXPECT_EQ(ModGroupLogic::AddMember(members, 8), ModGroupLogic::AddOutcome::Added);
    // The duplicate check works on the vector, where item 5 still stands. Item 404 below has no
    // row in P_FoodItem and is turned away as Gone.
    EXPECT_EQ(ModGroupLogic::AddMember(members, 5), ModGroupLogic::AddOutcome::Duplicate);
    EXPECT_TRUE(Said(4270));
    EXPECT_EQ(ModGroupLogic::AddMember(members, 404), ModGroupLogic::AddOutcome::Gone);
    // The save compares the vector with the table: rows 10 and 12 match and stay, 11 (removed) and
    // 13 (not listed) go, and item 8 gets a new row. That leaves items 5, 7 and 8.
    ASSERT_EQ(groups.Save(QStringLiteral("Steak sides"), true, members), Outcome::Saved);
    qv::Recordset rs = Query(QStringLiteral("SELECT Id, ItemId FROM P_Modifier WHERE ModifierGroupId=1 ORDER BY ItemId"));
    std::vector<std::pair<long long, long long>> rows;
    for (const auto& r : rs.Rows()) rows.push_back({r[0].toInt(), r[1].toInt()});
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::pair<long long, long long>{10, 5})); // kept with its key
    EXPECT_EQ(rows[1], (std::pair<long long, long long>{12, 7}));
    EXPECT_EQ(rows[2].second, 8);
    EXPECT_GT(rows[2].first, 12); // a key of its own

    // Every member removed: the group keeps none.
    ASSERT_EQ(groups.Save(QStringLiteral("Steak sides"), false, {}), Outcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 0);
    EXPECT_EQ(One(QStringLiteral("SELECT rec_status FROM P_ModifierGroup WHERE Id=1")).toString(), QStringLiteral("I"));
}

// The fourth argument of Save is the member list as it was read. If the table no longer agrees
// with it, the save ends as Gone with message 41500 and writes neither the name nor the members.
// The screen here read 5 and 6 and adds 8.
TEST_F(ModifierTest, MembersChangedElsewhereSinceTheGroupWasReadAreNotOverwritten)
{
    const struct {
        const char* elsewhere; // what another workstation did after the screen read the group
        Outcome outcome;
        const char* name;    // the group's name after the save
        const char* members; // the modifiers of the group after the save
    } cases[] = {
        {nullptr, Outcome::Saved, "Steak sides", "5,6,8"},
        {"INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (20,7,1)", Outcome::Gone, "Steak", "5,6,7"},
        {"DELETE FROM P_Modifier WHERE Id=11", Outcome::Gone, "Steak", "5"},
        // The modifier deleted with its rows: nothing the screen showed as on file has changed.
        {"DELETE FROM P_Modifier WHERE ItemId=6; DELETE FROM P_FoodItem WHERE id=6", Outcome::Saved, "Steak sides", "5,8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere ? c.elsewhere : "nothing");
        // The cases reuse the same keys, so each starts from emptied tables. The messages are
        // cleared too, or a 41500 from an earlier case would still be found in a later one.
        Exec("DELETE FROM P_Modifier");
        Exec("DELETE FROM P_ModifierGroup");
        Exec("DELETE FROM P_FoodItem");
        user.shown.clear();
        for (long id : {5, 6, 7, 8}) Item(id, "P", 0, qPrintable(QStringLiteral("Mod%1").arg(id)));
        Exec("INSERT INTO P_ModifierGroup (Id,ModifierGroupName,rec_status) VALUES (1,'Steak','A')");
        Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (10,5,1),(11,6,1)");
        ASSERT_TRUE(groups.List().Reload(1));
        // The list as read is kept apart from the edited copy, because Save needs both.
        const std::vector<GroupMember> loaded = ModGroupLogic::LoadMembers(1);
        std::vector<GroupMember> members = loaded;
        ASSERT_EQ(ModGroupLogic::AddMember(members, 8), ModGroupLogic::AddOutcome::Added);
        // The change has to fall between reading the members and saving them. Its statements are
        // run one at a time, split at the semicolon.
        if (c.elsewhere)
            for (const QString& sql : QString::fromLatin1(c.elsewhere).split(QStringLiteral("; "))) Exec(sql);
        EXPECT_EQ(groups.Save(QStringLiteral("Steak sides"), true, members, &loaded), c.outcome);
        EXPECT_EQ(Said(41500), c.outcome == Outcome::Gone);
        EXPECT_EQ(One(QStringLiteral("SELECT ModifierGroupName FROM P_ModifierGroup WHERE Id=1")).toString(),
                  QString::fromLatin1(c.name));
        // The inner query sorts the rows before they are joined, so the text compares in a fixed
        // order such as 5,6,8.
        EXPECT_EQ(One(QStringLiteral("SELECT group_concat(ItemId, ',') FROM "
                                     "(SELECT ItemId FROM P_Modifier WHERE ModifierGroupId=1 ORDER BY ItemId)"))
                      .toString(),
                  QString::fromLatin1(c.members));
    }
}

TEST_F(ModifierTest, AModifierDeletedElsewhereAfterItWasAddedIsNotWrittenIntoTheGroup)
{
    Item(5, "P", 0, "Extra");
    Item(6, "P", 0, "No salt");
    Exec("INSERT INTO P_ModifierGroup (Id,ModifierGroupName,rec_status) VALUES (1,'Steak','A')");
    ASSERT_TRUE(groups.List().Reload(1));
    std::vector<GroupMember> members;
    ASSERT_EQ(ModGroupLogic::AddMember(members, 5), ModGroupLogic::AddOutcome::Added);
    ASSERT_EQ(ModGroupLogic::AddMember(members, 6), ModGroupLogic::AddOutcome::Added);
    // AddMember accepted item 6 while it was on file. The save looks again, leaves 6 out and still
    // ends as Saved with the row for item 5.
    Exec("DELETE FROM P_FoodItem WHERE id=6");
    ASSERT_EQ(groups.Save(QStringLiteral("Steak"), true, members), Outcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier"), QStringLiteral("ItemId=6")), 0);
}

TEST_F(ModifierTest, AFailedMemberWriteLeavesTheGroupAsItWas)
{
    Item(5, "P", 0, "Extra");
    Exec("INSERT INTO P_ModifierGroup (Id,ModifierGroupName) VALUES (1,'Steak')");
    ASSERT_TRUE(groups.List().Reload(1));
    std::vector<GroupMember> members;
    ModGroupLogic::AddMember(members, 5);
    // The name and the members are in different tables. With writes to P_Modifier failing, the old
    // name in P_ModifierGroup shows that the rename does not stand without its members.
    FailWrites(QStringLiteral("P_Modifier"));
    EXPECT_EQ(groups.Save(QStringLiteral("Renamed"), true, members), Outcome::Failed);
    EXPECT_EQ(One(QStringLiteral("SELECT ModifierGroupName FROM P_ModifierGroup")).toString(), QStringLiteral("Steak"));
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 0);
}

TEST_F(ModifierTest, DeletingAGroupClearsItsItemsAndTakesItsMembers)
{
    Item(5, "P", 0, "Extra");
    Item(7, "F", 3, "Steak");
    // Item 7 uses group 1. The delete has to set this reference to null, or the item would point
    // at a group that is gone.
    Exec("UPDATE P_FoodItem SET ModifierGroupId=1 WHERE id=7");
    Exec("INSERT INTO P_ModifierGroup (Id,ModifierGroupName) VALUES (1,'Steak'),(2,'Fish')");
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,5,1),(2,5,2)");
    ASSERT_TRUE(groups.List().Reload(1));
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(groups.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_TRUE(One(QStringLiteral("SELECT ModifierGroupId FROM P_FoodItem WHERE id=7")).isNull());
    EXPECT_EQ(Count(QStringLiteral("P_ModifierGroup")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 1);
    // A new group never inherits rows of a deleted one.
    ASSERT_TRUE(groups.List().Reload());
    groups.List().StartNew();
    ASSERT_EQ(groups.Save(QStringLiteral("New"), true, {}), Outcome::Saved);
    // SavedKey gives the key the new group was stored under, whichever number that is.
    EXPECT_EQ(ModGroupLogic::LoadMembers(groups.List().SavedKey()).size(), 0u);
}

} // namespace
