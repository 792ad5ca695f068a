// The menu designer: the header's default rule, placing items with their modifier groups,
// moving and copying button trees, the panel's price labels, the order-menu list, food
// availability and the table options.
#include "OrdersFixture.h"

#include "orders/DesignHooks.h"
#include "orders/FoodAvaLogic.h"
#include "orders/ListOrderMenuLogic.h"
#include "orders/MenuDesignLogic.h"
#include "orders/OrderProcOptionLogic.h"
#include "orders/SelectListFoodItemsLogic.h"

using namespace orderstest;
using qv::orders::MenuDesignLogic;

namespace {

class MenuDesign : public OrdersTest {
protected:
    // Opens the screen in design mode with a menu but no check or table. MenuDesignLogic works on
    // this object by reference, so the caller must keep the returned pointer alive as long as the
    // designer, and can read the page from it after each action.
    std::unique_ptr<qv::orders::OrderItemsLogic> OpenDesigner(long menuId = kMenu)
    {
        auto logic = std::make_unique<qv::orders::OrderItemsLogic>();
        qv::orders::OrderScreenRequest r;
        r.mode = qv::orders::kModeDesign;
        r.menuId = menuId;
        logic->SetRequest(r);
        logic->Load();
        return logic;
    }
    // Leaves the weekday flags out, so these menus suit tests of the default rule and the menu
    // list, not of the days a menu is served.
    void AddMenu(long id, const char* name, qv::Value period, bool isDefault, const char* status = "A")
    {
        Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isDefault,MenuStatus) VALUES (?,?,?,?,?)",
             {id, name, period, qv::Value(isDefault), status});
    }
    bool IsDefault(long id) { return Col("SELECT isDefault FROM P_OrderMenu WHERE id=?", {id}).toBool(); }
    // Counts rows of P_ItemMenu, not what the screen shows; several tests compare the two.
    int64_t Buttons(const QString& where, const qv::Params& p = {})
    {
        return One(QStringLiteral("SELECT COUNT(*) FROM P_ItemMenu WHERE ") + where, p).toInt();
    }
};

// ---- header ----

TEST_F(MenuDesign, DefaultRuleKeepsOneDefaultPerMealPeriodGroup)
{
    struct Case {
        const char* name;
        long open;                  // the menu saved
        bool tickDefault;           // its box at the close
        bool active;                // its Active box
        std::vector<long> defaults; // default menus afterwards, among 2..5
        long periodTo = -1;         // the meal period it is moved to (0: none), -1 kept
    };
    // Menus 2 and 3 serve dinner (2 default); 4 has no meal period and is default; 5 dinner, inactive.
    const Case cases[] = {
        {"clearing the only default leaves it default", 2, false, true, {2, 4}},
        {"ticking B takes the flag from A", 3, true, true, {3, 4}},
        {"the group without a meal period is its own", 4, false, true, {2, 4}},
        {"an inactive menu never becomes default", 5, true, false, {2, 4}},
        {"the default leaving its group leaves the next active one default there", 2, false, true, {3, 4}, 0},
        {"a default joining a group with one gives up the flag; its old group keeps one", 4, false, true, {2}, kDinner},
    };
    // Each case starts from the same menus. In the fifth, menu 2 leaves dinner; 5 is inactive, so
    // 3 becomes the dinner default, while 4 keeps the flag in the group that 2 joins, giving
    // {3,4}. In the sixth, menu 4 joins dinner, where 2 is already the default, so 4 loses its
    // flag and {2} remains.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_OrderMenu WHERE id>=2");
        AddMenu(2, "Dinner A", kDinner, true);
        AddMenu(3, "Dinner B", kDinner, false);
        // Menu 1 has no meal period either. Its flag is cleared so that menu 4 is the only default
        // of that group at the start.
        Exec("UPDATE P_OrderMenu SET isDefault=0 WHERE id=1");
        AddMenu(4, "All day", qv::Value::null(), true);
        AddMenu(5, "Old dinner", kDinner, false, "I");
        auto screen = OpenDesigner(c.open);
        MenuDesignLogic d(*screen);
        qv::orders::MenuHeaderEdit h = d.ShowMenuHeader();
        h.IsDefault = c.tickDefault;
        h.IsActive = c.active;
        if (c.periodTo >= 0) h.ServiceItemId = c.periodTo;
        ASSERT_TRUE(d.SaveSetupData(h));
        std::vector<long> defaults;
        // Walks the ids upwards, so the expected lists must be in ascending order too.
        for (long id = 2; id <= 5; ++id)
            if (IsDefault(id)) defaults.push_back(id);
        EXPECT_EQ(defaults, c.defaults);
        if (c.periodTo == kDinner) {
            // Menu 1 is outside the range collected above, so the flag it takes over from menu 4
            // is checked here.
            EXPECT_TRUE(IsDefault(1)); // the first active menu left without a meal period
        }
    }
}

// The apostrophe in the name must reach the table unchanged, an unset end date must become NULL,
// and a menu without a meal period must keep NULL rather than store 0.
TEST_F(MenuDesign, HeaderSaveStoresDatesWeekdaysAndNullMealPeriod)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    qv::orders::MenuHeaderEdit h = d.ShowMenuHeader();
    EXPECT_TRUE(h.Wkday[0]); // the fixture menu serves every day
    h.MenuName = QStringLiteral("O'Brien's");
    h.EffectiveFrom = QDate(2026, 5, 1);
    // The list starts on Sunday, so Monday and Saturday are ticked here. A ticked day is stored as
    // -1: the sum of Sunday, Monday and Saturday below is 0 - 1 - 1 = -2.
    h.Wkday = {false, true, false, false, false, false, true};
    ASSERT_TRUE(d.SaveSetupData(h));
    EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=1").toString(), QStringLiteral("O'Brien's"));
    EXPECT_EQ(Col("SELECT EffectiveFrom FROM P_OrderMenu WHERE id=1").toString(), QStringLiteral("2026-05-01 00:00:00"));
    EXPECT_TRUE(Col("SELECT EffectiveTo FROM P_OrderMenu WHERE id=1").isNull());
    EXPECT_TRUE(Col("SELECT ServiceItemId FROM P_OrderMenu WHERE id=1").isNull());
    EXPECT_EQ(Col("SELECT isEverySun+isEveryMon+isEverySat FROM P_OrderMenu WHERE id=1").toInt(), -2);
    EXPECT_EQ(Col("SELECT isEveryWed FROM P_OrderMenu WHERE id=1").toInt(), 0);
}

// The header is read first and the row changed afterwards, with a later LastUpdated. Saving the
// old copy must be refused with a message, or the other user's name would be lost without notice.
TEST_F(MenuDesign, HeaderChangedElsewhereIsNotOverwritten)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    qv::orders::MenuHeaderEdit h = d.ShowMenuHeader();
    Exec("UPDATE P_OrderMenu SET MenuName='Theirs',LastUpdated='2026-03-04 12:00:01' WHERE id=1");
    h.MenuName = QStringLiteral("Mine");
    EXPECT_FALSE(d.SaveSetupData(h));
    EXPECT_TRUE(WasShown(9121));
    EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=1").toString(), QStringLiteral("Theirs"));
}

// Both menus have no meal period and so share one default. Saving menu 2 as default takes the flag
// from menu 1, yet that must not count as a change to menu 1's header. Menu 1's designer therefore
// still saves, and because its header was read with the flag set, it takes the flag back: 1, then
// 2, then 1 again.
TEST_F(MenuDesign, TheLaterCloseOfTwoDesignersInOneMealPeriodKeepsItsHeaderAndTheDefault)
{
    AddMenu(2, "Other", qv::Value::null(), false);
    auto mainScreen = OpenDesigner(1);
    MenuDesignLogic mainDesigner(*mainScreen);
    qv::orders::MenuHeaderEdit mine = mainDesigner.ShowMenuHeader();
    // The other menu's designer makes its menu the default and closes first.
    auto otherScreen = OpenDesigner(2);
    MenuDesignLogic otherDesigner(*otherScreen);
    qv::orders::MenuHeaderEdit theirs = otherDesigner.ShowMenuHeader();
    theirs.IsDefault = true;
    ASSERT_TRUE(otherDesigner.SaveSetupData(theirs));
    ASSERT_FALSE(IsDefault(1));

    mine.MenuName = QStringLiteral("Main lunch");
    ASSERT_TRUE(mine.IsDefault);
    EXPECT_TRUE(mainDesigner.SaveSetupData(mine));
    EXPECT_FALSE(WasShown(9121));
    EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=1").toString(), QStringLiteral("Main lunch"));
    EXPECT_TRUE(IsDefault(1));
    EXPECT_FALSE(IsDefault(2));
}

// CheckDefaultActive changes the header it is given and returns true only when it had to tick
// Active, so the second call on the same header returns false.
TEST_F(MenuDesign, DefaultNeedsActiveAndCloseNeedsAFreeName)
{
    qv::orders::MenuHeaderEdit h;
    h.IsDefault = true;
    h.IsActive = false;
    EXPECT_TRUE(MenuDesignLogic::CheckDefaultActive(h));
    EXPECT_TRUE(h.IsActive);
    EXPECT_TRUE(WasShown(3138));
    EXPECT_FALSE(MenuDesignLogic::CheckDefaultActive(h));

    AddMenu(2, "Dinner", kDinner, false);
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    // Differs from the stored name only in case, and still counts as taken.
    EXPECT_FALSE(d.NameFreeForClose(QStringLiteral("dinner")));
    EXPECT_TRUE(WasShown(3959));
    EXPECT_FALSE(d.NameFreeForClose(QStringLiteral("   ")));
    // The menu's own present name is free for it, otherwise a close without renaming would be
    // refused.
    EXPECT_TRUE(d.NameFreeForClose(QStringLiteral("Main")));
}

// ---- placing ----

TEST_F(MenuDesign, ChosenItemsFillTheFollowingButtonsOrNothingWhenNoRoom)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    ASSERT_EQ(d.CategoryId(), 100);
    // Three items from button 39 would need 39, 40 and 41. The choice is refused as a whole: not
    // even the first item is written on 39.
    EXPECT_FALSE(d.SetupFoodItemButton(39, QStringLiteral("10,11,16")));
    EXPECT_TRUE(WasShown(4207));
    EXPECT_EQ(Buttons("ButtonNo>=39"), 0);

    // Items go on consecutive buttons in the order chosen: item 10 on button 10, 11 on 11 and 16
    // on 12.
    ASSERT_TRUE(d.SetupFoodItemButton(10, QStringLiteral("10,11,16")));
    EXPECT_EQ(Col("SELECT group_concat(ItemId) FROM (SELECT ItemId FROM P_ItemMenu WHERE ButtonNo IN (10,11,12) AND MenuLevel=1"
                  " ORDER BY ButtonNo)")
                  .toString(),
              QStringLiteral("10,11,16"));
    // The item's default price is copied to the button when it is placed.
    EXPECT_EQ(Col("SELECT Price FROM P_ItemMenu WHERE ButtonNo=10 AND MenuLevel=1").toDouble(), 4.5);
    EXPECT_EQ(screen->ItemButtons()[11].Caption.left(3), QStringLiteral("Tea"));
}

// Placing the fish also writes a row for each modifier of its group 7, with the new button as
// parent, at level 2, on buttons 0 to 3 and in the same category.
TEST_F(MenuDesign, AnItemBringsTheModifiersOfItsGroupOneLevelBelow)
{
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,30,7),(2,31,7),(3,32,7),(4,33,7)");
    Exec("UPDATE P_FoodItem SET ModifierGroupId=7 WHERE id=?", {kFish});
    Exec("UPDATE P_FoodItem SET defaultprice=1.5 WHERE id=32");
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    ASSERT_TRUE(d.SetupFoodItemButton(12, QString::number(kFish)));
    const long key = static_cast<long>(Col("SELECT id FROM P_ItemMenu WHERE ButtonNo=12 AND MenuLevel=1").toInt());
    qv::Recordset rs = qv::g().gConn->Query("SELECT ItemId,ButtonNo,MenuLevel,Price,Adjustment,IsSetMeal,ItemCatId FROM "
                                            "P_ItemMenu WHERE ParentId=? ORDER BY ButtonNo",
                                            {key});
    ASSERT_EQ(rs.RecordCount(), 4);
    for (int j = 0; j < 4; ++j, rs.MoveNext()) {
        EXPECT_EQ(rs[0].toInt(), 30 + j);
        EXPECT_EQ(rs[1].toInt(), j);
        EXPECT_EQ(rs[2].toInt(), 2);
        EXPECT_EQ(rs[3].toDouble(), 0);
        // A modifier's default price goes into Adjustment while Price stays 0. Only item 32, the
        // third row, was given one, 1.5.
        EXPECT_EQ(rs[4].toDouble(), j == 2 ? 1.5 : 0);
        EXPECT_EQ(rs[5].toInt(), 0);
        EXPECT_EQ(rs[6].toInt(), 100);
    }
}

// Follows the price from the designer to the check. The sauce's NULL price mode must not stop its
// 1.5 from being charged: fish 9 plus sauce 1.5 makes the subtotal 10.5.
TEST_F(MenuDesign, AModifierPlacedWithItsItemIsChargedItsDefaultPrice)
{
    // As the modifier screen stores a modifier: a price, and no price mode of its own.
    Exec("UPDATE P_FoodItem SET ShowPriceMode=NULL, defaultprice=1.5 WHERE id=?", {kSauce});
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,?,7)", {kSauce});
    Exec("UPDATE P_FoodItem SET ModifierGroupId=7 WHERE id=?", {kFish});
    {
        // The designer is closed by the end of this block before order entry opens and reads the
        // page it wrote.
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        ASSERT_TRUE(d.SetupFoodItemButton(12, QString::number(kFish)));
    }
    auto l = Open();
    l->PressItem(12);
    ASSERT_EQ(l->CurMenuLevel(), 2);
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(ButtonOf(*l, "Mod 32"))].Adjustment, C("1.5"));
    l->PressItem(ButtonOf(*l, "Mod 32"));
    // Done closes the modifier page; the stored check line and subtotal are read after that.
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Col("SELECT Adjustment FROM P_CheckDtls WHERE ItemId=?", {kSauce}).toCurrency(), C("1.5"));
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("10.5"));
}

// The button's own amount replaces the item's default price. With 1.5 on the item and 2 on the
// button the charge must be 2, not 3.5.
TEST_F(MenuDesign, AModifierOfAGroupGivenItsOwnAmountIsChargedThatAmountAlone)
{
    Exec("UPDATE P_FoodItem SET defaultprice=1.5 WHERE id=?", {kSauce});
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,?,7)", {kSauce});
    Exec("UPDATE P_FoodItem SET ModifierGroupId=7 WHERE id=?", {kFish});
    {
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        ASSERT_TRUE(d.SetupFoodItemButton(12, QString::number(kFish)));
        // ButtonOf searches the page on show, so the designer must first go down to the modifiers.
        ASSERT_TRUE(d.NextLevel(12));
        // The price dialog of a modifier's button shows the adjustment; the price box stays
        // hidden and writes back what the button holds.
        qv::orders::DefineMenuPriceLogic price(d.PriceRequest(ButtonOf(*screen, "Mod 32"), 0));
        // Fills the dialog's fields from the button, so that PriceText below hands back the
        // present price and only the adjustment changes.
        price.AssignField();
        ASSERT_TRUE(price.SaveDB(true, price.PriceText(), QStringLiteral("2")));
    }
    auto l = Open();
    l->PressItem(12);
    l->PressItem(ButtonOf(*l, "Mod 32"));
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Col("SELECT Adjustment FROM P_CheckDtls WHERE ItemId=?", {kSauce}).toCurrency(), C("2"));
}

// Item 31 is a modifier and button 36 lies in the bottom row, so it is refused and no row is
// written. The second choice places the set meal and then the soup: the mark -1 belongs to button
// 20 alone and must not carry over to 21.
TEST_F(MenuDesign, AModifierIsRefusedInTheBottomRowAndASetMealIsMarked)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    EXPECT_FALSE(d.SetupFoodItemButton(36, QStringLiteral("31")));
    EXPECT_TRUE(WasShown(3892));
    EXPECT_EQ(Buttons("ButtonNo=36"), 0);
    ASSERT_TRUE(d.SetupFoodItemButton(20, QStringLiteral("13,10")));
    EXPECT_EQ(Col("SELECT IsSetMeal FROM P_ItemMenu WHERE ButtonNo=20 AND MenuLevel=1").toInt(), -1);
    EXPECT_EQ(Col("SELECT IsSetMeal FROM P_ItemMenu WHERE ButtonNo=21 AND MenuLevel=1").toInt(), 0);
}

// The two refusals leave different results. Below the steak, items from 35 need 35, 36 and 37,
// which is too many, so nothing is written. Below the group, the soup is written on 35 and stays;
// modifier 31 would then land on 36 and is refused, so one row is kept.
TEST_F(MenuDesign, NoChosenItemGoesIntoTheBottomRowWhereTheStripHidesIt)
{
    struct Case {
        const char* name;
        int opened;       // the button whose sub-level is shown
        const char* ids;  // the items chosen, from button 35 on
        long refusedText; // what the user is told
        int kept;         // rows written on the page for this choice
    };
    const Case cases[] = {
        {"plain items running into the strip of a modifier page", bSteak, "10,16,22", 4207, 0},
        {"a modifier running into the bottom row of a plain page", bGroup, "10,31", 3892, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        ASSERT_TRUE(d.NextLevel(c.opened));
        // The ids of the steak's and the group's rows, the parents of what is written on their
        // pages.
        const long parent = c.opened == bSteak ? 1001 : 1008;
        EXPECT_FALSE(d.SetupFoodItemButton(35, QString::fromLatin1(c.ids)));
        EXPECT_TRUE(WasShown(c.refusedText));
        EXPECT_EQ(Buttons("ParentId=? AND ButtonNo>=35", {parent}), c.kept);
        // Every button written on the page shows on it.
        int shown = 0;
        // Compares what is seen with what is stored; a row hidden under the strip would make the
        // first count smaller. The steak page should give 6 on both sides, its modifiers, and the
        // group page 2, its tea and the soup just placed.
        for (const auto& b : screen->ItemButtons())
            if (b.ItemMenuId >= 1 && !b.Caption.isEmpty()) ++shown;
        EXPECT_EQ(shown, Buttons("ParentId=?", {parent}));
        user.shown.clear();
    }
}

// Choosing an item for a filled button replaces the row there. If the new item is refused or its
// insert fails, the old row must still be stored and still show.
TEST_F(MenuDesign, AnItemThatCannotBePlacedKeepsTheOneItWasToReplace)
{
    struct Case {
        const char* name;
        int button;
        const char* chosen;
        bool failWrite;
        long keptId;
        long textId; // told, 0 none
    };
    const Case cases[] = {
        {"a modifier refused in the bottom row", 36, "31", false, 2000, 3892},
        {"a write that fails", bSoup, "11", true, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_ItemMenu WHERE id=2000");
        AddButton(2000, kTea, 36, 1, 0);
        // Makes each insert into P_ItemMenu on this connection fail. It has to come after
        // AddButton, which inserts there too, and be dropped before the next case or test data is
        // added.
        if (c.failWrite) Exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON P_ItemMenu BEGIN SELECT RAISE(ABORT,'refused'); END");
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        EXPECT_FALSE(d.SetupFoodItemButton(c.button, QString::fromLatin1(c.chosen)));
        if (c.textId) {
            EXPECT_TRUE(WasShown(c.textId));
        }
        if (c.failWrite) Exec("DROP TRIGGER refuse");
        EXPECT_EQ(Buttons("id=?", {c.keptId}), 1);
        EXPECT_FALSE(screen->ItemButtons()[static_cast<size_t>(c.button)].Caption.isEmpty());
        user.shown.clear();
    }
}

// The screen still believes button 15 is empty, so a heading would be inserted as a new row. The
// place has to be looked up in the table at the time of writing, or two rows would share one
// button.
TEST_F(MenuDesign, APlaceFilledElsewhereIsNotWrittenTwice)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    AddButton(2000, kTea, 15, 1, 0); // another workstation, after the page was read
    EXPECT_FALSE(d.EditButtonText(15, QStringLiteral("Heading"), QString()));
    EXPECT_TRUE(WasShown(95998));
    EXPECT_EQ(Buttons("ButtonNo=15"), 1);
}

// The designer remembers row 1001, but the place now holds row 2000. Acting on the place alone
// would delete a button, and one below it, that this user has not seen. Both actions must compare
// the remembered id with the stored one.
TEST_F(MenuDesign, AButtonReplacedElsewhereIsNeitherClearedNorReplacedUnseen)
{
    struct Case {
        const char* name;
        // Runs the action under test and returns its result, which must be false here.
        std::function<bool(MenuDesignLogic&)> act;
    };
    const Case cases[] = {
        {"clear item", [](MenuDesignLogic& d) { return d.ClearItem(bSteak); }},
        {"choose another food item", [](MenuDesignLogic& d) { return d.SetupFoodItemButton(bSteak, QStringLiteral("11")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the steak back as row 1001 after the previous case replaced it with the tea.
        Exec("DELETE FROM P_ItemMenu WHERE id>=2000 OR id=1001");
        AddButton(1001, kSteak, bSteak, 1, 0);
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        ASSERT_EQ(screen->ItemButtons()[bSteak].ItemMenuId, 1001);
        // Another workstation clears the steak, then puts tea with a button below it in its place.
        Exec("DELETE FROM P_ItemMenu WHERE id=1001 OR ParentId=1001");
        AddButton(2000, kTea, bSteak, 1, 0);
        AddButton(2001, kSauce, 0, 2, 2000);
        EXPECT_FALSE(c.act(d));
        EXPECT_TRUE(WasShown(95998));
        EXPECT_EQ(Buttons("id IN (2000,2001)"), 2);
        EXPECT_EQ(Buttons("ButtonNo=? AND MenuLevel=1", {bSteak}), 1);
        // The refusal also reads the page again, so the user now sees the tea that caused it.
        EXPECT_EQ(screen->ItemButtons()[bSteak].ItemMenuId, 2000);
        user.shown.clear();
    }
}

// Category button 5 is empty, so CategoryId is 0 and entering a text means inserting a category.
// The place was taken since the page was read: the insert is refused, and the button then shows
// the other text.
TEST_F(MenuDesign, ACategoryPlaceFilledElsewhereIsNotWrittenTwice)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.ClickCategory(5);
    ASSERT_EQ(d.CategoryId(), 0);
    // Another workstation, after the page was read.
    Exec("INSERT INTO P_ItemCatMenu (Id,MenuId,ButtonText,ButtonNo,PageNo) VALUES (200,1,'Theirs',5,1)");
    EXPECT_FALSE(d.EditCategoryText(QStringLiteral("Mine"), QString()));
    EXPECT_TRUE(WasShown(95998));
    // Were both rows stored, group_concat would return the two names joined by a comma.
    EXPECT_EQ(Col("SELECT group_concat(ButtonText) FROM P_ItemCatMenu WHERE MenuId=1 AND ButtonNo=5 AND PageNo=1").toString(),
              QStringLiteral("Theirs"));
    EXPECT_EQ(screen->CatButtons()[5].Caption, QStringLiteral("Theirs"));
}

// The place itself is free, so testing the place is not enough: the menu row must still exist too.
// Otherwise a category would be left behind for a menu that is gone.
TEST_F(MenuDesign, NoCategoryIsWrittenForAMenuDeletedElsewhere)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.ClickCategory(5);
    ASSERT_EQ(d.CategoryId(), 0);
    // Another workstation deletes the menu from its list while this designer is open.
    Exec("DELETE FROM P_ItemMenu WHERE MenuId=1");
    Exec("DELETE FROM P_ItemCatMenu WHERE MenuId=1");
    Exec("DELETE FROM P_OrderMenu WHERE id=1");
    EXPECT_FALSE(d.EditCategoryText(QStringLiteral("Mine"), QString()));
    EXPECT_TRUE(WasShown(9121));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemCatMenu WHERE MenuId=1").toInt(), 0);
    EXPECT_TRUE(screen->CatButtons()[5].Caption.isEmpty());
}

// The page on show belongs to a button whose row has just been deleted. Anything written there
// would hang below an id that no longer exists and could not be reached on the screen. The cases
// delete different buttons, so the rows are not put back between them.
TEST_F(MenuDesign, NothingIsWrittenOnAPageDeletedElsewhere)
{
    struct Case {
        const char* name;
        int opened;          // the button whose sub-level is shown
        bool moving;         // the soup is lifted for a move before
        const char* deleted; // what another workstation deletes meanwhile
        std::function<bool(MenuDesignLogic&)> act;
    };
    const Case cases[] = {
        {"a heading under a button cleared elsewhere", bSteak, false, "DELETE FROM P_ItemMenu WHERE id=1001 OR ParentId=1001",
         [](MenuDesignLogic& d) { return d.EditButtonText(20, QStringLiteral("Heading"), QString()); }},
        {"an item under a button cleared elsewhere", bSet, false, "DELETE FROM P_ItemMenu WHERE id=1002 OR ParentId=1002",
         [](MenuDesignLogic& d) { return d.SetupFoodItemButton(20, QStringLiteral("11")); }},
        {"a button moved below a button cleared elsewhere", bBurger, true, "DELETE FROM P_ItemMenu WHERE id=1007",
         [](MenuDesignLogic& d) { return d.CompleteOnButton(20); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        // The soup is on the first page, so it must be lifted before the designer goes down a
        // level.
        if (c.moving) d.StartMove(bSoup);
        ASSERT_TRUE(d.NextLevel(c.opened));
        Exec(c.deleted);
        EXPECT_FALSE(c.act(d));
        EXPECT_TRUE(WasShown(95991));
        // No button hangs below a deleted button or category.
        EXPECT_EQ(Buttons("ParentId NOT IN (SELECT id FROM P_ItemMenu) OR ItemCatId NOT IN (SELECT Id FROM P_ItemCatMenu)"), 0);
        // The lifted soup must still be on button 0 of category 100, where the refused move found
        // it.
        EXPECT_EQ(Col("SELECT ItemCatId||'/'||ButtonNo FROM P_ItemMenu WHERE id=1000").toString(), QStringLiteral("100/0"));
        user.shown.clear();
    }
}

// If the designer hid the button as order entry does, its place would look empty although a row
// still fills it. So the caption shows, the menu offers clearing rather than choosing, and after
// clearing the same place takes a new item.
TEST_F(MenuDesign, ADeactivatedItemShowsInTheDesignerAndCanBeCleared)
{
    Exec("UPDATE P_FoodItem SET rec_status='I' WHERE id=?", {kSoup});
    // Order entry leaves it out.
    EXPECT_TRUE(Open()->ItemButtons()[bSoup].Caption.isEmpty());
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    EXPECT_FALSE(screen->ItemButtons()[bSoup].Caption.isEmpty());
    EXPECT_FALSE(d.ItemPopup(bSoup).SelectFoodItem);
    ASSERT_TRUE(d.ItemPopup(bSoup).ClearItem);
    ASSERT_TRUE(d.ClearItem(bSoup));
    EXPECT_EQ(Buttons("id=1000"), 0);
    ASSERT_TRUE(d.SetupFoodItemButton(bSoup, QStringLiteral("11")));
    EXPECT_EQ(Buttons("ButtonNo=? AND MenuLevel=1 AND ItemCatId=100 AND ItemId=11", {bSoup}), 1);
}

// Three kinds of button offer different commands: a heading can have its text edited, a food
// button its item, and an empty one can be given an item.
TEST_F(MenuDesign, TextsColoursAndClearing)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    ASSERT_TRUE(d.EditButtonText(14, QStringLiteral("Mains"), QStringLiteral("主菜")));
    EXPECT_EQ(Col("SELECT ButtonText2 FROM P_ItemMenu WHERE ButtonNo=14").toString(), QStringLiteral("主菜"));
    EXPECT_TRUE(d.ItemPopup(14).Edit);
    EXPECT_FALSE(d.ItemPopup(14).EditItem); // a heading has no food item to edit
    EXPECT_FALSE(d.ItemPopup(bSoup).Edit);
    EXPECT_TRUE(d.ItemPopup(bSoup).EditItem);
    EXPECT_TRUE(d.ItemPopup(20).SelectFoodItem);
    ASSERT_TRUE(d.SetButtonColour(bSoup, 0x00FF00));
    EXPECT_EQ(Col("SELECT ButtonColor FROM P_ItemMenu WHERE id=1000").toInt(), 0x00FF00);
    // Clearing stores NULL rather than 0, because 0 is itself a colour value.
    ASSERT_TRUE(d.ClearButtonColour(bSoup));
    EXPECT_TRUE(Col("SELECT ButtonColor FROM P_ItemMenu WHERE id=1000").isNull());
    // A button goes with its sub-levels; a category with its buttons.
    ASSERT_TRUE(d.ClearItem(bSteak));
    EXPECT_EQ(Buttons("id=1001 OR ParentId=1001"), 0);
    ASSERT_TRUE(d.ClearCategory());
    EXPECT_EQ(Buttons("ItemCatId=100"), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemCatMenu WHERE Id=100").toInt(), 0);
    // No category is left on the selected button after clearing, so this inserts a new one at the
    // same place: button 0, page 1.
    ASSERT_TRUE(d.EditCategoryText(QStringLiteral("Starters"), QString()));
    EXPECT_EQ(Col("SELECT ButtonNo||'/'||PageNo FROM P_ItemCatMenu WHERE ButtonText='Starters'").toString(),
              QStringLiteral("0/1"));
}

// The types offered depend on the level and on the parent's item type. Each item is named by its
// type letter, so joining the listed names gives a string of types: under a set meal, for example,
// "BFG".
TEST_F(MenuDesign, ThePickerOffersTheTypesTheParentButtonMayHold)
{
    // Only the six items added below may be listed, or the joined names would not match.
    Exec("DELETE FROM P_FoodItem");
    // One item of each type, named by its type, on a menu with no button yet.
    const char* types[] = {"C", "G", "F", "B", "P", "M"};
    long id = 1;
    for (const char* t : types) AddItem(id++, 0, QString::fromLatin1(t), t, 1);
    const struct {
        int level;
        const char* parentType;
        const char* parents;
        const char* offered; // the types listed, in the picker's order of types
    } cases[] = {
        {1, "", "0", "BCFGM"},                            // the top level never offers modifiers
        {2, "G", "1", "BCFGM"},                           // under a group: all but modifiers
        {2, "C", "1", "BFG"},                             // under a set meal: food, beverages and groups
        {2, "F", "1", "P"},                               // under food or a beverage: modifiers only
        {2, "B", "1", "P"},      {2, "P", "1", "BCFGMP"}, // under a modifier, or an M item: every type
        {2, "M", "1", "BCFGMP"}, {3, "", "0", "BCFGMP"},  // below the top without a parent type
    };
    for (const auto& c : cases) {
        qv::orders::SelectItemsRequest r;
        // No button exists for this menu id, so none of the items is already in use on it.
        r.MenuId = 77;
        r.MenuLevel = c.level;
        r.ParentItemType = QString::fromLatin1(c.parentType);
        r.ParentIdList = QString::fromLatin1(c.parents);
        QString offered;
        for (const auto& row : qv::orders::SelectListFoodItemsLogic(r).Items(0, false)) offered += row.Description;
        EXPECT_EQ(offered, QString::fromLatin1(c.offered)) << c.level << " " << c.parentType;
    }
}

// Rows 3001 to 3010 form a chain with one button on each level, all on button 0. From level 1,
// nine steps down reach level 10; the tenth must be refused with a message and leave the screen
// where it was.
TEST_F(MenuDesign, NoLevelBelowTheTenth)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    long parent = 0;
    for (int level = 1; level <= 10; ++level) {
        const long id = 3000 + level;
        AddButton(id, 0, 0, level, parent);
        Exec("UPDATE P_ItemMenu SET ButtonText=? WHERE id=?", {QStringLiteral("L%1").arg(level), id});
        parent = id;
    }
    // The rows were added after the page was loaded, so it has to be read again before the chain
    // can be followed.
    screen->RefreshButtons();
    for (int level = 1; level < 10; ++level) ASSERT_TRUE(d.NextLevel(0)) << level;
    EXPECT_EQ(screen->CurMenuLevel(), 10);
    EXPECT_FALSE(d.NextLevel(0));
    EXPECT_TRUE(WasShown(95997));
    EXPECT_EQ(screen->CurMenuLevel(), 10);
}

// ---- moving and copying ----

class MoveCopy : public MenuDesign {
protected:
    // Extends the group to three levels, rows 1008, 1030 and 1040. Only the first and last get a
    // colour and a formula, so a copy has to take these from each row and not hand them down from
    // the top. All 19 rows of menu 1 are then in category 100, a count that later tests rely on.
    void SetUp() override
    {
        MenuDesign::SetUp();
        // A third level under the group's tea, with its own colour and price rule.
        AddButton(1040, kSauce, 3, 3, 1030, "A", 0, 7, 0);
        Exec("UPDATE P_ItemMenu SET ButtonColor=255,PriceFormula='<TOTAL>*2' WHERE id IN (1008,1040)");
    }
};

// The rows of the copy get new ids and hang below each other, not below the source. Completing the
// copy also ends the command, so the pending text goes from 3952 back to 0.
TEST_F(MoveCopy, ACopyDuplicatesTheTreeWithItsPricesAndColours)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartCopy(bGroup);
    EXPECT_EQ(d.PendingTextId(), 3952);
    ASSERT_TRUE(d.CompleteOnButton(20));
    EXPECT_EQ(d.PendingTextId(), 0);
    const long top = static_cast<long>(Col("SELECT id FROM P_ItemMenu WHERE ButtonNo=20 AND MenuLevel=1").toInt());
    // 1040 is the highest id in use before the copy, so a greater one proves that this is a new
    // row.
    ASSERT_GT(top, 1040);
    EXPECT_EQ(Col("SELECT ButtonText||'/'||ButtonColor||'/'||PriceFormula FROM P_ItemMenu WHERE id=?", {top}).toString(),
              QStringLiteral("Drinks group/255/<TOTAL>*2"));
    const long child = static_cast<long>(Col("SELECT id FROM P_ItemMenu WHERE ParentId=?", {top}).toInt());
    EXPECT_EQ(Col("SELECT ItemId||'/'||MenuLevel||'/'||ButtonNo FROM P_ItemMenu WHERE id=?", {child}).toString(),
              QStringLiteral("11/2/0"));
    // In order: sauce 32, level 3, button 3, price method 0, price 7 and colour 255, the values
    // given to row 1040 in SetUp.
    EXPECT_EQ(Col("SELECT ItemId||'/'||MenuLevel||'/'||ButtonNo||'/'||PriceMethod||'/'||Price||'/'||ButtonColor FROM P_ItemMenu"
                  " WHERE ParentId=?",
                  {child})
                  .toString(),
              QStringLiteral("32/3/3/0/7.0/255"));
    // The source is untouched.
    EXPECT_EQ(Buttons("id IN (1008,1030,1040)"), 3);
}

// The set's row 1002 has two members below it, the fish and the salad. Both must come along, and
// the set-meal mark is stored as -1 in the copy as in the source.
TEST_F(MoveCopy, ACopiedSetMealKeepsItsMembersMarked)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartCopy(bSet);
    ASSERT_TRUE(d.CompleteOnButton(21));
    const long top = static_cast<long>(Col("SELECT id FROM P_ItemMenu WHERE ButtonNo=21 AND MenuLevel=1").toInt());
    EXPECT_EQ(Col("SELECT IsSetMeal FROM P_ItemMenu WHERE id=?", {top}).toInt(), -1);
    EXPECT_EQ(Col("SELECT MIN(IsSetMeal) FROM P_ItemMenu WHERE ParentId=?", {top}).toInt(), -1);
    EXPECT_EQ(Buttons("ParentId=?", {top}), 2);
}

// The group moves from level 1 to level 2, so each row below it goes one level deeper too: the tea
// from 2 to 3 and the sauce from 3 to 4. All three change category to 103, but the lower rows keep
// their parents and button numbers.
TEST_F(MoveCopy, AMoveToAnotherCategoryAndLevelRelevelsTheTree)
{
    Exec("INSERT INTO P_ItemCatMenu (Id,MenuId,ButtonText,ButtonNo,PageNo) VALUES (103,1,'Bar',2,1)");
    AddButton(1050, 0, 0, 1, 0, "A", 1, 0, 0, false, 103);
    Exec("UPDATE P_ItemMenu SET ButtonText='Bar heading' WHERE id=1050");
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartMove(bGroup);
    EXPECT_EQ(d.PendingTextId(), 3890);
    // Lifting blanks the button on the screen only; the row stays in place until the move is
    // completed.
    EXPECT_TRUE(screen->ItemButtons()[bGroup].Caption.isEmpty());
    d.ClickCategory(2);
    ASSERT_TRUE(d.NextLevel(0));
    ASSERT_EQ(screen->CurMenuLevel(), 2);
    ASSERT_TRUE(d.CompleteOnButton(5));
    EXPECT_EQ(Col("SELECT ButtonNo||'/'||MenuLevel||'/'||ParentId||'/'||ItemCatId FROM P_ItemMenu WHERE id=1008").toString(),
              QStringLiteral("5/2/1050/103"));
    EXPECT_EQ(Col("SELECT MenuLevel||'/'||ItemCatId||'/'||ParentId FROM P_ItemMenu WHERE id=1030").toString(),
              QStringLiteral("3/103/1008"));
    EXPECT_EQ(Col("SELECT MenuLevel||'/'||ItemCatId||'/'||ButtonNo FROM P_ItemMenu WHERE id=1040").toString(),
              QStringLiteral("4/103/3"));
}

// A move into its own branch would make the group its own descendant and cut it off from the first
// page, and a copy would be placed within what it is copying. Both are refused, and the command
// stays pending so that another target can be chosen.
TEST_F(MoveCopy, ABranchCannotGoIntoItsOwnTree)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy);
        // The round before ended inside the group, so the screen must return to the first page.
        screen->ClickCategory(0);
        copy ? d.StartCopy(bGroup) : d.StartMove(bGroup);
        screen->RefreshButtons();         // a lifted button shows again when its page is read again
        ASSERT_TRUE(d.NextLevel(bGroup)); // into the group's own level
        user.shown.clear();
        EXPECT_FALSE(d.CompleteOnButton(10));
        EXPECT_TRUE(WasShown(3903));
        EXPECT_NE(d.PendingTextId(), 0); // still pending
        d.EndItemMoveCopy();
    }
    EXPECT_EQ(Col("SELECT MenuLevel||'/'||ButtonNo FROM P_ItemMenu WHERE id=1008").toString(), QStringLiteral("1/8"));
    // 19 is the number of rows before the test; a partly made copy would raise it.
    EXPECT_EQ(Buttons("MenuId=1"), 19);
}

// A refused drop leaves the command pending, whereas starting a move or copy replaces the one
// before. An id of -1 means that none is pending.
TEST_F(MoveCopy, TargetsThatAreRefusedKeepTheCommandPending)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartCopy(bSet);
    EXPECT_FALSE(d.CompleteOnButton(bSet)); // a set meal passes the type test, then meets itself
    EXPECT_TRUE(WasShown(3906));
    EXPECT_FALSE(d.CompleteOnButton(bSoup));
    EXPECT_TRUE(WasShown(3903));
    // A new command ends the one before: the move alone is pending now.
    d.StartMove(bSoup);
    EXPECT_EQ(d.CopyItemMenuId(), -1);
    EXPECT_EQ(d.MoveItemMenuId(), 1000);
    // The blanked source place is not free for placing while the move is pending.
    EXPECT_FALSE(d.SetupFoodItemButton(bSoup, QStringLiteral("11")));
    EXPECT_TRUE(WasShown(3903));
    // The button of that number on another page is.
    user.shown.clear();
    d.ClickCategory(1);
    EXPECT_TRUE(d.SetupFoodItemButton(bSoup, QStringLiteral("11")));
    EXPECT_FALSE(WasShown(3903));
    EXPECT_EQ(Buttons("ItemCatId=101 AND ButtonNo=? AND ItemId=11", {bSoup}), 1);
    d.ClickCategory(0);
    // A heading button moved and put back on its own place.
    d.EndItemMoveCopy();
    // Ending the move does not by itself bring the soup's caption back into this test's page, so
    // the page is read again before the next lift.
    screen->RefreshButtons();
    d.StartMove(bGroup);
    // The group's own place counts as free for it: the drop succeeds and the button number stays
    // 8.
    ASSERT_TRUE(d.CompleteOnButton(bGroup));
    EXPECT_EQ(Col("SELECT ButtonNo FROM P_ItemMenu WHERE id=1008").toInt(), bGroup);
}

// Whether a button is a set member depends on the page it stands on, so a move has to set the mark
// anew in both directions.
TEST_F(MoveCopy, AMovedButtonTakesTheSetMealMarkOfItsNewPlace)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    auto setMeal = [this](long id) { return Col("SELECT IsSetMeal FROM P_ItemMenu WHERE id=?", {id}).toInt() != 0; };
    ASSERT_TRUE(d.NextLevel(bSet));
    ASSERT_TRUE(d.SetupFoodItemButton(5, QString::number(kBurger))); // a member of the set
    const long member = static_cast<long>(Col("SELECT id FROM P_ItemMenu WHERE ParentId=1002 AND ButtonNo=5").toInt());
    ASSERT_TRUE(setMeal(member));

    // Out of the set onto the plain first page: sold at its own price there, not as a member.
    d.StartMove(5);
    // Goes back to the first page. The lifted member stays pending while the page changes.
    screen->ClickCategory(0);
    ASSERT_TRUE(d.CompleteOnButton(20));
    EXPECT_FALSE(setMeal(member));
    // The burger's own price. As a plain button it is sold for 8, not at a member's adjustment.
    EXPECT_EQ(screen->ItemButtons()[20].Price.toDouble(), 8);

    // Into the set: a member like the items placed there.
    d.StartMove(bSoup);
    ASSERT_TRUE(d.NextLevel(bSet));
    ASSERT_TRUE(d.CompleteOnButton(6));
    EXPECT_TRUE(setMeal(1000));
}

// The rule for placing modifiers must hold for drops too. The target is a page that is otherwise
// plain, where the bottom row can be used by other items, so only the type of the dropped item
// causes the refusal.
TEST_F(MoveCopy, AModifierIsNotDroppedIntoTheBottomRow)
{
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        ASSERT_TRUE(d.NextLevel(bSteak));
        copy ? d.StartCopy(0) : d.StartMove(0); // the first modifier of the steak
        screen->GoUpOneLevel();
        ASSERT_TRUE(d.NextLevel(bGroup)); // a plain page
        // The first button of the last row, worked out from the page size; the button before it is
        // the last one that takes a modifier.
        const int bottom = screen->ItemButtonCount() - screen->ItemCols();
        EXPECT_FALSE(d.CompleteOnButton(bottom));
        EXPECT_TRUE(WasShown(3892));
        EXPECT_EQ(Buttons("ParentId=1008 AND ButtonNo=?", {bottom}), 0);
        EXPECT_EQ(Col("SELECT ParentId||'/'||ButtonNo FROM P_ItemMenu WHERE id=1010").toString(), QStringLiteral("1001/0"));
        // Still pending: a place above the bottom row takes it.
        ASSERT_TRUE(d.CompleteOnButton(bottom - 1));
        EXPECT_EQ(Buttons("ParentId=1008 AND ButtonNo=? AND ItemId=30", {bottom - 1}), 1);
        EXPECT_FALSE(screen->ItemButtons()[static_cast<size_t>(bottom - 1)].Caption.isEmpty());
        // Puts the steak's modifier back for the copy round. This must come before the delete
        // below: after a move, the row under the group is 1010 itself and would be lost.
        Exec("UPDATE P_ItemMenu SET ParentId=1001,ButtonNo=0,MenuLevel=2 WHERE id=1010");
        Exec("DELETE FROM P_ItemMenu WHERE ParentId=1008 AND ItemId=30");
        user.shown.clear();
    }
}

// Without a category the row would have nothing to belong to. The drop is ignored without a
// message, and the soup remains lifted and stored where it was.
TEST_F(MoveCopy, AButtonIsNotDroppedOnTheEmptyPageOfACategoryButtonWithoutACategory)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartMove(bSoup);
    d.ClickCategory(5);
    ASSERT_EQ(d.CategoryId(), 0);
    EXPECT_FALSE(d.CompleteOnButton(20));
    EXPECT_TRUE(user.shown.empty());
    EXPECT_EQ(d.MoveItemMenuId(), 1000);
    EXPECT_EQ(Col("SELECT ItemCatId||'/'||ButtonNo FROM P_ItemMenu WHERE id=1000").toString(), QStringLiteral("100/0"));
}

// Only the id is held while a button is lifted, so its row can disappear in the meantime. The drop
// must notice this, tell the user, and leave the target empty instead of reporting success.
TEST_F(MoveCopy, AButtonClearedElsewhereWhileLiftedIsNeitherMovedNorCopied)
{
    for (bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        auto screen = OpenDesigner();
        MenuDesignLogic d(*screen);
        copy ? d.StartCopy(bBurger) : d.StartMove(bBurger);
        Exec("DELETE FROM P_ItemMenu WHERE id=1007");
        EXPECT_FALSE(d.CompleteOnButton(20));
        EXPECT_TRUE(WasShown(39001));
        EXPECT_EQ(Buttons("ButtonNo=20 AND MenuLevel=1"), 0);
        // The second round lifts the same button, so its row is restored.
        AddButton(1007, kBurger, bBurger, 1, 0);
        user.shown.clear();
    }
}

// The category row keeps its id and changes only its button and page, so its buttons need no
// update: all 19 rows still point to category 100.
TEST_F(MoveCopy, ACategoryMovesToAnEmptyButtonWithItsButtons)
{
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    d.StartCatMove();
    EXPECT_EQ(d.MoveCatId(), 100);
    d.ClickCategory(1); // occupied: only selects
    EXPECT_EQ(d.MoveCatId(), 100);
    // Turns to the second category page, so button 4 clicked next is stored as button 4 of page 2.
    screen->ClickCategoryArrow();
    d.ClickCategory(4);
    EXPECT_EQ(d.MoveCatId(), -1);
    EXPECT_EQ(Col("SELECT ButtonNo||'/'||PageNo FROM P_ItemCatMenu WHERE Id=100").toString(), QStringLiteral("4/2"));
    EXPECT_EQ(Buttons("ItemCatId=100"), 19);
}

// ---- panel ----

TEST_F(MenuDesign, PriceLabelsOfTheFocusedButton)
{
    // Price method 0 gives the soup a price fixed on the button: that price is shown and there is
    // no price mode. The steak has method 1, so the mode is named and the amount comes from the
    // item, 20.
    Exec("UPDATE P_ItemMenu SET PriceMethod=0,Price=3.5 WHERE id=1000");
    Exec("UPDATE P_ItemMenu SET Adjustment=-2 WHERE id=1021");
    auto screen = OpenDesigner();
    MenuDesignLogic d(*screen);
    EXPECT_FALSE(d.ShowPriceLabels(30).Shown); // a button without a name
    qv::orders::PriceLabels soup = d.ShowPriceLabels(bSoup);
    EXPECT_TRUE(soup.Shown);
    EXPECT_EQ(soup.AdjCaption, bas_common::GetLangText(3285));
    EXPECT_FALSE(soup.ModeShown);
    EXPECT_EQ(soup.Amount, QStringLiteral("3.5"));
    qv::orders::PriceLabels steak = d.ShowPriceLabels(bSteak);
    EXPECT_TRUE(steak.ModeShown);
    EXPECT_EQ(steak.PriceMode, bas_common::GetLangText(3287));
    EXPECT_EQ(steak.AdjCaption, bas_common::GetLangText(3769));
    EXPECT_EQ(steak.Amount, QStringLiteral("20.0")); // the item's own price

    ASSERT_TRUE(d.NextLevel(bSet));
    // Amounts of set members are shown as signed differences. The plus is added for a positive
    // one, while a negative number already has its sign and must not get a second. Zero is shown
    // without a sign.
    EXPECT_EQ(d.ShowPriceLabels(0).Amount, QStringLiteral("+2.0")); // fish: adjustment 2
    EXPECT_EQ(d.ShowPriceLabels(1).Amount, QStringLiteral("-2.0")); // one minus sign
    Exec("UPDATE P_ItemMenu SET Adjustment=0 WHERE id=1020");
    screen->RefreshButtons();
    EXPECT_EQ(d.ShowPriceLabels(0).Amount, QStringLiteral("0"));
    // Lists the set's fixed sub-items from P_ItemSubItem, which are separate from the members on
    // its page: one bread.
    const auto subs = MenuDesignLogic::AssignedItems(kSet);
    ASSERT_EQ(subs.size(), 1u);
    EXPECT_EQ(subs[0].Name, QStringLiteral("Bread"));
    EXPECT_EQ(subs[0].Quantity, QStringLiteral("1"));
}

// ---- order-menu list ----

TEST_F(MenuDesign, NewMenuNamesAreUniqueWithoutRegardToCase)
{
    using L = qv::orders::ListOrderMenuLogic;
    // An inactive menu still holds its name, so it must be part of the comparison.
    AddMenu(2, "Old", kDinner, false, "I");
    const QString cap = bas_common::GetLangText(3310);
    EXPECT_FALSE(L::NameAccepted(QStringLiteral("MAIN"), cap));
    EXPECT_TRUE(WasShown(3172));
    EXPECT_FALSE(L::NameAccepted(QStringLiteral("old"), cap)); // inactive menus count too
    EXPECT_FALSE(L::NameAccepted(QStringLiteral("  "), cap));
    EXPECT_TRUE(L::NameAccepted(QStringLiteral(" Brunch"), cap));
    // Meal period 0 means none and is stored as NULL. The leading space is kept as typed, so blank
    // names are refused by a test, not by trimming what is stored.
    const long id = L::NewMenu(QStringLiteral(" Brunch"), 0);
    ASSERT_GT(id, 2);
    EXPECT_TRUE(WasShown(3171));
    EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=?", {id}).toString(), QStringLiteral(" Brunch"));
    EXPECT_TRUE(Col("SELECT ServiceItemId FROM P_OrderMenu WHERE id=?", {id}).isNull());
    // Every day offers it until the designer says otherwise.
    EXPECT_EQ(Col("SELECT isEverySun+isEveryMon+isEveryTue+isEveryWed+isEveryThu+isEveryFri+isEverySat FROM P_OrderMenu"
                  " WHERE id=?",
                  {id})
                  .toInt(),
              -7);

    // With true the inactive menu is listed as well: Main, Brunch and Old make three. With false
    // Old is left out and two remain.
    const auto setup = L::LoadList(true);
    ASSERT_EQ(setup.size(), 3u);
    EXPECT_EQ(setup[0].MealPeriod, bas_common::GetLangText(3145)); // menus without a meal period first
    EXPECT_EQ(setup.back().StatusText, bas_common::GetLangText(319));
    EXPECT_EQ(L::LoadList(false).size(), 2u);

    // A failed insert opens nothing.
    Exec("CREATE TEMP TRIGGER refuse BEFORE INSERT ON P_OrderMenu BEGIN SELECT RAISE(ABORT,'refused'); END");
    // Returns 0 in place of an id, so the caller can tell that there is no menu to open.
    EXPECT_EQ(L::NewMenu(QStringLiteral("Late"), 0), 0);
}

// A default menu may not be deleted while another menu of its meal period remains, here Dinner 2.
// Main is a default too, but alone in its group, so it can go once the user agrees.
TEST_F(MenuDesign, DeletingAMenuTakesItsPagesAndButtons)
{
    using L = qv::orders::ListOrderMenuLogic;
    AddMenu(2, "Dinner", kDinner, true);
    AddMenu(3, "Dinner 2", kDinner, false);
    qv::orders::OrderMenuRow dinner;
    dinner.Id = 2;
    EXPECT_FALSE(L::DeleteMenu(dinner));
    EXPECT_TRUE(WasShown(3685));
    // The refusal is the only message, so the user is not asked to confirm something that is then
    // turned down.
    EXPECT_TRUE(user.shown.size() == 1); // nothing asked

    qv::orders::OrderMenuRow main;
    main.Id = kMenu; // the default of the menus without a meal period, alone there
    user.Answer(qv::vbNo);
    EXPECT_FALSE(L::DeleteMenu(main));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_OrderMenu WHERE id=1").toInt(), 1);
    user.Answer(qv::vbYes);
    EXPECT_TRUE(L::DeleteMenu(main));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_OrderMenu WHERE id=1").toInt(), 0);
    // Buttons and categories refer to the menu by id and must be deleted with it, or they would
    // stay behind without a menu.
    EXPECT_EQ(Buttons("MenuId=1"), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemCatMenu WHERE MenuId=1").toInt(), 0);
}

// ---- food availability ----

TEST_F(MenuDesign, FoodAvailabilityEditsAndSaves)
{
    // Edits are kept in the list until SaveDB, also when another row is selected, so one save
    // stores both the soup's and the cake's changes.
    qv::orders::FoodAvaLogic f;
    f.RefreshList();
    auto rowOf = [&f](long id) {
        for (int i = 0; i < static_cast<int>(f.Rows().size()); ++i)
            if (f.Rows()[static_cast<size_t>(i)].Id == id) return i;
        return -1;
    };
    EXPECT_EQ(rowOf(30), -1); // modifiers are not listed
    // The soup: no restriction, then one of maximum one.
    f.SetCurrent(rowOf(kSoup));
    EXPECT_FALSE(f.Area().Restrict);
    EXPECT_EQ(f.Area().RemainText, QStringLiteral("0"));
    f.RestrictClicked(true);
    // Step(0) raises the maximum by one. Below, Step(2) raises the sold count and Step(3) lowers
    // it.
    f.Step(0);
    EXPECT_EQ(f.Area().MaxText, QStringLiteral("1"));
    EXPECT_EQ(f.Area().SoldText, QStringLiteral("0"));
    EXPECT_EQ(f.Area().RemainText, QStringLiteral("1"));
    // The cake: maximum 3, sold 1; sold stops at the maximum, pending survives quantity steps.
    f.SetCurrent(rowOf(kCake));
    f.PendingClicked(true);
    // Four steps from 1 would give 5, but the count stops at the maximum of 3.
    for (int i = 0; i < 4; ++i) f.Step(2);
    EXPECT_EQ(f.Area().SoldText, QStringLiteral("3"));
    EXPECT_TRUE(f.Area().Pending);
    // From 3 down to 2, so this user's own change to the sold count is +1 compared with the 1
    // first read.
    f.Step(3);
    // Another workstation sells one cake meanwhile.
    Exec("UPDATE P_FoodItem SET RestrictedQtySold=2 WHERE id=?", {kCake});
    // SaveDB returns 0 when no row was refused. The sold count is saved as a difference added to
    // the stored value, so cakes sold on another workstation are not lost.
    ASSERT_EQ(f.SaveDB(), 0);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 3); // 2 + (2 - 1)
    EXPECT_TRUE(Col("SELECT isPending FROM P_FoodItem WHERE id=?", {kCake}).toBool());
    EXPECT_EQ(Col("SELECT RestrictedQtyMax FROM P_FoodItem WHERE id=?", {kSoup}).toDouble(), 1);
}

// The maximum is handled unlike the sold count: it is not merged. The step here makes it 4, the
// other workstation wrote 10, and so the row is refused, SaveDB returns 1 and the 10 remains.
TEST_F(MenuDesign, FoodAvailabilityRefusesAMaximumChangedElsewhere)
{
    qv::orders::FoodAvaLogic f;
    f.RefreshList();
    for (int i = 0; i < static_cast<int>(f.Rows().size()); ++i)
        if (f.Rows()[static_cast<size_t>(i)].Id == kCake) f.SetCurrent(i);
    f.Step(0);
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10 WHERE id=?", {kCake});
    EXPECT_EQ(f.SaveDB(), 1);
    EXPECT_TRUE(WasShown(95996));
    EXPECT_EQ(Col("SELECT RestrictedQtyMax FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 10);
}

// The reset takes the count from 1 to 0, a difference of -1. Added to a stored count that has
// meanwhile dropped to 0 it would give -1, so the result must be held at 0 and all 3 cakes remain
// for sale.
TEST_F(MenuDesign, FoodAvailabilityResetNeverLeavesTheSoldCountBelowZero)
{
    qv::orders::FoodAvaLogic f;
    f.RefreshList();
    for (int i = 0; i < static_cast<int>(f.Rows().size()); ++i)
        if (f.Rows()[static_cast<size_t>(i)].Id == kCake) f.SetCurrent(i);
    ASSERT_EQ(f.Area().SoldText, QStringLiteral("1"));
    f.ResetSold();
    // Another workstation voids the one cake sold while the screen is open.
    Exec("UPDATE P_FoodItem SET RestrictedQtySold=0 WHERE id=?", {kCake});
    ASSERT_EQ(f.SaveDB(), 0);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 0);
    f.RefreshList();
    for (const auto& r : f.Rows())
        if (r.Id == kCake) {
            EXPECT_EQ(r.Remain, 3);
        }
}

// Changing the filter reloads the list, which would drop unsaved edits, so the user is asked
// first. With No the table keeps the old value, with Yes it gets the new one, and the filter is
// applied either way.
TEST_F(MenuDesign, FoodAvailabilityFilterOffersToSaveFirst)
{
    for (int answer : {qv::vbNo, qv::vbYes}) {
        SCOPED_TRACE(answer);
        qv::orders::FoodAvaLogic f;
        f.RefreshList();
        const size_t all = f.Rows().size();
        f.SetCurrent(0);
        f.PendingClicked(!f.Area().Pending);
        const long id = f.Rows()[0].Id;
        // Read after the click, so this is the edited value; the table still holds the opposite.
        const bool wanted = f.Rows()[0].Pending;
        user.Answer(answer);
        f.ToggleFilter(true);
        EXPECT_TRUE(WasShown(95999));
        EXPECT_LT(f.Rows().size(), all);
        EXPECT_EQ(Col("SELECT isPending<>0 FROM P_FoodItem WHERE id=?", {id}).toBool(), answer == qv::vbYes ? wanted : !wanted);
        // The filtered list keeps only items with a maximum or a pending mark.
        for (const auto& r : f.Rows()) EXPECT_TRUE(r.Max > 0 || r.Pending);
        // Clears the mark that the Yes round may have stored.
        Exec("UPDATE P_FoodItem SET isPending=0 WHERE id=?", {id});
        user.shown.clear();
    }
}

// ---- table options ----

TEST_F(MenuDesign, TableOptionsFollowTheTableState)
{
    struct Case {
        long status;
        bool blockDate;
        bool lockEnabled;
        long lockText;
        bool checkOptions;
    };
    // For status 5 the lock button depends on the block: a blocked table can be unlocked, an
    // unblocked one cannot be locked. Lock and check options are separate, since status 5 offers
    // the latter in both cases and status 8 offers neither.
    const Case cases[] = {{0, false, true, 3022, false}, {1, false, true, 3023, false}, {5, true, true, 3023, true},
                          {5, false, false, 3022, true}, {4, false, false, 3022, true}, {8, false, false, 3022, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        qv::orders::OrderProcOptionLogic o(kTable, c.status, c.blockDate, nullptr, nullptr);
        o.Load();
        EXPECT_EQ(o.View().LockEnabled, c.lockEnabled);
        EXPECT_EQ(o.View().LockCaption, bas_common::GetLangText(c.lockText));
        EXPECT_EQ(o.View().CheckOptionsEnabled, c.checkOptions);
        EXPECT_FALSE(o.View().FullVisible);
    }
    std::vector<bool> blocks;
    qv::orders::OrderProcOptionLogic o(
        kTable, 0, false,
        [&blocks](bool b) {
            // Records what the callback is asked to do. Returning true reports success, and the
            // caption then changes: the first click blocks the table, the second frees it.
            blocks.push_back(b);
            return true;
        },
        nullptr);
    o.Load();
    o.LockClicked();
    EXPECT_EQ(o.View().LockCaption, bas_common::GetLangText(3023));
    o.LockClicked();
    EXPECT_EQ(o.View().LockCaption, bas_common::GetLangText(3022));
    EXPECT_EQ(blocks, (std::vector<bool>{true, false}));
}

// The mark is switched from the value in the table, not from the one on the screen. The options
// were loaded as not full, then another workstation marks the table full, so the click clears the
// mark; going by the screen would have set it again.
TEST_F(MenuDesign, TableFullMarkIsReadBeforeEachSwitch)
{
    qv::g().gAllowTableSharing = true;
    int requeries = 0;
    qv::orders::OrderProcOptionLogic o(kTable, 5, false, nullptr, [&requeries] { ++requeries; });
    o.Load();
    EXPECT_EQ(o.View().FullCaption, bas_common::GetLangText(4356));
    // Without the right nothing is written, and nobody else logs in for it.
    user.ScriptLoginCancel();
    EXPECT_FALSE(o.FullClicked());
    EXPECT_EQ(Col("SELECT isFull FROM P_Tables WHERE id=1").toInt(), 0);
    EXPECT_EQ(requeries, 0);
    Grant(qvtest::gServers, "SETTABFULL");
    Exec("UPDATE P_Tables SET isFull=-1 WHERE id=1"); // another workstation
    ASSERT_TRUE(o.FullClicked());
    EXPECT_EQ(Col("SELECT isFull FROM P_Tables WHERE id=1").toInt(), 0);
    EXPECT_EQ(o.View().FullCaption, bas_common::GetLangText(4356));
    // The caller is asked to reload once, for the switch that was stored and not for the refused
    // one.
    EXPECT_EQ(requeries, 1);
    // The setting is global, so it is switched off again for the tests that follow.
    qv::g().gAllowTableSharing = false;
}

// The conditions are tested before the number pad opens: table 2 has no check, and then the server
// lacks the right. In both cases numPadAsked stays empty.
TEST_F(MenuDesign, GuestsNeedTheRightAndAnOpenCheck)
{
    qv::orders::OrderProcOptionLogic none(2, 4, false, nullptr, nullptr);
    EXPECT_FALSE(none.GuestsClicked());
    EXPECT_TRUE(WasShown(3646));
    EXPECT_TRUE(user.numPadAsked.empty());

    qv::orders::OrderProcOptionLogic o(kTable, 5, false, nullptr, nullptr);
    user.ScriptLoginCancel();
    EXPECT_FALSE(o.GuestsClicked()); // no right, nobody else logs in
    EXPECT_TRUE(user.numPadAsked.empty());

    Grant(qvtest::gServers, "CHGGUESTNO");
    user.numPadAnswers.push_back(QStringLiteral("6"));
    ASSERT_TRUE(o.GuestsClicked());
    // At most two digits and no zero, so the pad limits the guests to 1 to 99.
    EXPECT_EQ(user.numPadAsked.back().maxLength, 2);
    EXPECT_FALSE(user.numPadAsked.back().allowZero);
    EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=?", {kCheck}).toInt(), 6);

    // Two open checks: the chooser decides; cancelled, nothing happens.
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id,NumberOfGuest) VALUES "
         "(501,'0501','D','O',2,2)");
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId) VALUES (2,?,501)", {kTable});
    // The chooser is needed only now that table 1 has two open checks. It returns the chosen
    // check's id, and 0 stands for a cancelled choice.
    qv::orders::designHooks().SelectCheck.Install([](long) { return 0L; });
    EXPECT_FALSE(o.GuestsClicked());
    qv::orders::designHooks().SelectCheck.Install([](long) { return 501L; });
    user.numPadAnswers.push_back(QStringLiteral("4"));
    ASSERT_TRUE(o.GuestsClicked());
    EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=501").toInt(), 4);
    // OrdersTest::TearDown resets the rules and order hooks but not these, so the chooser is
    // removed here.
    qv::orders::designHooks() = qv::orders::DesignHooks();
}

// While the guests were typed another workstation settled the check: told, nothing stored.
TEST_F(MenuDesign, GuestsOfACheckClosedMeanwhileAreRefusedAndTold)
{
    // Settles the check from within the number pad, after GuestsClicked has found it open and
    // before the number is stored. This places the other workstation's change at the one moment
    // the test is about.
    struct SettlingUser : qvtest::ScriptedInteraction {
        bool NumPadEntry(const NumPadRequest& request, QString& entered) override
        {
            qv::g().gConn->Execute(QStringLiteral("UPDATE P_Check SET CheckStatus='C' WHERE id=?"), {kCheck});
            entered = QStringLiteral("6");
            numPadAsked.push_back(request);
            return true;
        }
    } settling;
    Grant(qvtest::gServers, "CHGGUESTNO");
    qv::SetUserInteraction(&settling);
    qv::orders::OrderProcOptionLogic o(kTable, 5, false, nullptr, nullptr);
    const bool stored = o.GuestsClicked();
    // Must come before the assertions: a failing ASSERT leaves the test at once, and the global
    // pointer would then refer to a local object that is gone.
    qv::SetUserInteraction(&user);
    EXPECT_FALSE(stored);
    ASSERT_EQ(settling.numPadAsked.size(), 1u);
    ASSERT_EQ(settling.shown.size(), 1u);
    EXPECT_EQ(settling.shown[0].message, bas_common::GetLangText(95001));
    // The status has to be tested again at the time of writing; the 6 typed must not reach a
    // settled check, which keeps its 3 guests.
    EXPECT_NE(Col("SELECT NumberOfGuest FROM P_Check WHERE id=?", {kCheck}).toInt(), 6);
}

} // namespace
