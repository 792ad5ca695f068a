// The ordering engine on the fixture menu: presses that become check lines (merges, sets,
// modifiers, sub-items, asked quantity and price, pending and restricted items, the food-code
// pad), with each write all-or-nothing on an open check.
#include "OrdersFixture.h"

#include "core/Registry.h"
#include "rules/Totals.h"

using namespace orderstest;
using qv::orders::OrderItemsLogic;

namespace {

class OrderEntry : public OrdersTest {};

TEST_F(OrderEntry, TheSameItemTwiceRaisesOneUnprintedLine)
{
    auto l = Open();
    l->PressItem(bSoup);
    l->PressItem(bSoup);
    EXPECT_EQ(Count("CheckId=500"), 1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("9"));
    EXPECT_TRUE(l->Unsent());
    // Once the kitchen has it, or a comment hangs under it, the next press adds a line.
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    l->PressItem(bSoup);
    EXPECT_EQ(Count("ItemId=10"), 2);
    const long unprinted = Col("SELECT id FROM P_CheckDtls WHERE ItemId=10 AND Printed=0").toInt();
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemType,InstructionType,ParentId,SubParentId,ItemName) VALUES"
         " (900,500,'I','K',?,?,' ** hot')",
         {unprinted, unprinted});
    l->PressItem(bSoup);
    EXPECT_EQ(Count("ItemId=10"), 3);
    // A line voided before it was sent takes nothing more either.
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    l->PressItem(bSoup);
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE Printed=0");
    l->PressItem(bSoup);
    EXPECT_EQ(Count("ItemId=10 AND OrderItemStatus<>'V' AND Printed=0 AND Quantity=1"), 1);
    // The grid selects the line just written; the level is back at the top.
    EXPECT_EQ(l->CurMenuLevel(), 1);
    ASSERT_NE(l->Grid().Current(), nullptr);
    EXPECT_EQ(l->Grid().Current()->LineId(),
              Col("SELECT MAX(id) FROM P_CheckDtls WHERE ItemId=10 AND OrderItemStatus<>'V'").toInt());
}

TEST_F(OrderEntry, AnItemDoesNotJoinALineWhosePriceWasChanged)
{
    auto l = Open();
    l->PressItem(bSoup);
    const long comped = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt();
    // The first soup is on the house: its price was changed to nothing.
    qv::orders::hooks().AmtPad.Install([](qv::Currency& amount) {
        amount = qv::Currency();
        return true;
    });
    l->ChangePrice();
    ASSERT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=?", {comped}).toCurrency(), C("0"));
    // The next soups are charged at the menu's price, on a line of their own.
    l->PressItem(bSoup);
    l->PressItem(bSoup);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE id=?", {comped}).toDouble(), 1);
    EXPECT_EQ(Count("ItemId=? AND Price=4.5 AND Quantity=2", {kSoup}), 1);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("9"));
}

TEST_F(OrderEntry, ModifiersWaitInTheStripAndGoUnderANewItemLine)
{
    auto l = Open();
    l->PressItem(bSoup); // a line of soup exists: modifiers waiting never merge into it
    l->PressItem(bSteak);
    ASSERT_EQ(l->CurMenuLevel(), 2);
    EXPECT_TRUE(l->PageHasModifiers());
    const int strip = l->ItemButtonCount() - l->ItemCols();
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(strip)].Role, qv::orders::kRoleStrip);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    l->PressItem(ButtonOf(*l, "Mod 32"));
    l->PressItem(ButtonOf(*l, "Mod 31"));
    l->PressItem(ButtonOf(*l, "Mod 31")); // a second press takes it out again
    EXPECT_EQ(l->StripCount(), 2);
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(strip)].Caption, QStringLiteral("Mod 30"));
    EXPECT_EQ(Count("CheckId=500"), 1); // nothing written before the done button
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(l->CurMenuLevel(), 1);
    const long steak = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    ASSERT_GT(steak, 0);
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=?", {steak}).toCurrency(), C("20"));
    EXPECT_EQ(Count("ParentId=? AND ItemType='P'", {steak}), 2);
    EXPECT_EQ(Col("SELECT Adjustment FROM P_CheckDtls WHERE ItemId=?", {kSauce}).toCurrency(), C("1"));
    EXPECT_EQ(Col("SELECT itemLevel FROM P_CheckDtls WHERE ItemId=?", {kSauce}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("25.5"));
    // A steak with modifiers under it takes no further steak.
    l->PressItem(bSteak);
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("ItemId=?", {kSteak}), 2);
}

TEST_F(OrderEntry, AnotherMenuChosenStartsTheEntryAfresh)
{
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    ASSERT_EQ(l->StripCount(), 1);
    // The server leaves the steak waiting for its modifiers and picks a menu.
    ASSERT_TRUE(l->ApplyChosenMenu(kMenu));
    EXPECT_EQ(l->CurMenuLevel(), 1);
    EXPECT_EQ(l->StripCount(), 0);
    // The modifier picked for the steak does not go to the kitchen under the soup.
    l->PressItem(bSoup);
    EXPECT_EQ(Count("ItemId=?", {kSoup}), 1);
    EXPECT_EQ(Count("ItemType='P'"), 0);
}

TEST_F(OrderEntry, ModifiersWaitingStayInTheStripWhenTheItemNamesChangeLanguage)
{
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    l->PressItem(ButtonOf(*l, "Mod 31"));
    l->ToggleItemLanguage();
    const int strip = l->ItemButtonCount() - l->ItemCols();
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(strip)].Caption, QStringLiteral("Mod 30 2"));
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(strip + 1)].Caption, QStringLiteral("Mod 31 2"));
    EXPECT_EQ(l->StripCount(), 2);
    // The second one taken out again is the one that stays off the steak.
    l->PressItem(ButtonOf(*l, "Mod 31"));
    l->PressItem(DoneButton(*l));
    const long steak = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    EXPECT_EQ(Count("ParentId=? AND ItemType='P'", {steak}), 1);
    EXPECT_EQ(Count("ParentId=? AND ItemId=30", {steak}), 1);
}

TEST_F(OrderEntry, TheDoneButtonMergesByTheItemsOwnButton)
{
    // A manually priced steak ordered through its modifier page: each steak keeps its price.
    Exec("UPDATE P_ItemMenu SET ShowPriceMode='M' WHERE id=1001");
    auto l = Open();
    user.numPadAnswers = {QStringLiteral("20"), QStringLiteral("25")};
    for (int i = 0; i < 2; ++i) {
        l->PressItem(bSteak);
        l->PressItem(DoneButton(*l));
    }
    EXPECT_EQ(Count("ItemId=? AND Quantity=1", {kSteak}), 2);
    EXPECT_EQ(Col("SELECT SUM(Price) FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toCurrency(), C("45"));
    // A plain steak through the same page joins its unprinted line.
    Exec("UPDATE P_ItemMenu SET ShowPriceMode='A' WHERE id=1001");
    Exec("DELETE FROM P_CheckDtls");
    l->RefreshButtons();
    for (int i = 0; i < 2; ++i) {
        l->PressItem(bSteak);
        l->PressItem(DoneButton(*l));
    }
    EXPECT_EQ(Count("ItemId=? AND Quantity=2", {kSteak}), 1);
}

TEST_F(OrderEntry, TheStripHoldsWhatItShowsAndAChoiceComesOutEvenWhenFull)
{
    auto l = Open();
    l->PressItem(bSteak);
    ASSERT_EQ(l->StripCapacity(), 5);
    for (int m = 30; m <= 34; ++m) l->PressItem(ButtonOf(*l, QStringLiteral("Mod %1").arg(m)));
    EXPECT_EQ(l->StripCount(), 5);
    l->PressItem(ButtonOf(*l, "Mod 35"));
    EXPECT_TRUE(WasShown(3132));
    EXPECT_TRUE(user.shown.back().message.contains(u'5'));
    EXPECT_EQ(l->StripCount(), 5);
    l->PressItem(ButtonOf(*l, "Mod 33"));
    EXPECT_EQ(l->StripCount(), 4);
    l->PressItem(ButtonOf(*l, "Mod 35"));
    l->PressItem(DoneButton(*l));
    const long steak = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    EXPECT_EQ(Count("ParentId=? AND ItemType='P'", {steak}), 5);
    EXPECT_EQ(Count("ItemId=33"), 0);
    EXPECT_EQ(Count("ItemId=35"), 1);
}

TEST_F(OrderEntry, ASetMealGetsOneSetLineWithItsMembersAndItsFixedSubItem)
{
    auto l = Open();
    l->PressItem(bSet);
    ASSERT_EQ(l->CurMenuLevel(), 2);
    EXPECT_TRUE(l->InSetMeal());
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(ButtonOf(*l, "Salad"));
    l->PressItem(ButtonOf(*l, "Fish")); // a member joins its unprinted line, as outside a set
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    EXPECT_EQ(Count("ItemType='C'"), 1);
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE id=?", {set}).toCurrency(), C("12"));
    EXPECT_TRUE(Col("SELECT IsSet FROM P_CheckDtls WHERE id=?", {set}).toBool());
    // The set's fixed sub-item hangs under the set line.
    EXPECT_EQ(Count("ItemId=? AND ParentId=? AND SubParentId=?", {kBread, set, set}), 1);
    // Members: price 0, their adjustment, level 2, under the set line.
    EXPECT_EQ(
        Count("ItemId=? AND ParentId=? AND Quantity=2 AND Price=0 AND Adjustment=2 AND itemLevel=2 AND IsSet<>0", {kFish, set}),
        1);
    EXPECT_EQ(Count("ItemId=? AND ParentId=?", {kSalad, set}), 1);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("16"));
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(l->CurMenuLevel(), 1);
    // Choosing a line of the set in the grid makes it the target of the next members.
    for (int r = 0; r < static_cast<int>(l->Grid().Rows().size()); ++r)
        if (l->Grid().Rows()[static_cast<size_t>(r)].LineId() ==
            Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSalad}).toInt())
            l->SelectRow(r);
    EXPECT_EQ(l->SetLineId(), set);
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Salad"));
    EXPECT_EQ(Count("ItemType='C'"), 1);
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kSalad}).toDouble(), 2);
}

TEST_F(OrderEntry, ASetMealOrderedOnACheckReopenedIsANewSet)
{
    {
        auto first = Open();
        first->PressItem(bSet);
        first->PressItem(ButtonOf(*first, "Fish"));
        first->PressItem(DoneButton(*first));
    }
    Exec("UPDATE P_CheckDtls SET Printed=-1");
    ASSERT_EQ(Count("ItemType='C'"), 1);
    // The screen opened on the table again shows the set's member as the last line; the next
    // guest's set meal is a set of its own, charged as one.
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("ItemType='C'"), 2);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("28"));
}

TEST_F(OrderEntry, TheLineSelectedAfterADeleteChoosesNoSet)
{
    auto l = Open();
    l->PressItem(bSoup);
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    // The soup goes; the set's line that followed it is selected by the screen.
    l->SelectRow(0);
    ASSERT_EQ(l->Grid().Current()->LineId(), Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toInt());
    l->DeleteOrderLine();
    ASSERT_EQ(l->Grid().Current()->LineId(), Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt());
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("ItemType='C'"), 2);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("28"));
}

TEST_F(OrderEntry, ASetMealLeftAndOrderedAgainIsANewSet)
{
    // A set meal under the group button, its member one level further down, as well as the
    // set meal of the top page; its page is left by the done button or the up button.
    AddButton(1040, kSet, 1, 2, 1008, "A", 1, 0, 0, true);
    AddButton(1041, kFish, 0, 3, 1040, "A", 0, 0, 2, true);
    const struct {
        const char* name;
        bool underGroup;
        bool up;
    } cases[] = {{"done, under the group", true, false}, {"up, under the group", true, true}, {"up, top page", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        auto l = Open();
        if (c.underGroup) l->PressItem(bGroup);
        const int page = l->CurMenuLevel();
        for (int guest = 0; guest < 2; ++guest) {
            ASSERT_EQ(l->CurMenuLevel(), page);
            l->PressItem(ButtonOf(*l, "Lunch set"));
            ASSERT_EQ(l->CurMenuLevel(), page + 1);
            l->PressItem(ButtonOf(*l, "Fish"));
            if (c.up)
                l->GoUpOneLevel();
            else
                l->PressItem(DoneButton(*l));
        }
        // Each guest's set is a set of its own, charged as one.
        EXPECT_EQ(Count("ItemType='C'"), 2);
        EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("28"));
    }
}

TEST_F(OrderEntry, AMemberChosenIntoASetDoesNotJoinTheSameItemHungUnderAnotherMember)
{
    // The fish comes with a salad of its own; a salad is also a member to choose.
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (3,?,?,1)", {kFish, kSalad});
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(ButtonOf(*l, "Salad"));
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    const long fish = Col("SELECT id FROM P_CheckDtls WHERE ItemId=?", {kFish}).toInt();
    EXPECT_EQ(Count("ItemId=? AND ParentId=? AND SubParentId=? AND Quantity=1", {kSalad, set, fish}), 1);
    EXPECT_EQ(Count("ItemId=? AND ParentId=? AND SubParentId IS NULL AND Quantity=1", {kSalad, set}), 1);
    // The fish taken off the order takes its own salad, not the one chosen beside it.
    l->PressItem(DoneButton(*l));
    for (int r = 0; r < static_cast<int>(l->Grid().Rows().size()); ++r)
        if (l->Grid().Rows()[static_cast<size_t>(r)].LineId() == fish) l->SelectRow(r);
    l->DeleteOrderLine();
    EXPECT_EQ(Count("ItemId=?", {kFish}), 0);
    EXPECT_EQ(Count("ItemId=? AND ParentId=? AND Quantity=1", {kSalad, set}), 1);
}

TEST_F(OrderEntry, ASetLineGoneFromTheCheckSinceItWasChosenTakesNoMembers)
{
    // What became of the chosen set line at another workstation before the next member.
    const struct {
        const char* name;
        const char* change;
    } cases[] = {
        {"deleted", "DELETE FROM P_CheckDtls WHERE id=? OR ParentId=?"},
        {"cancelled in the kitchen", "UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=? OR ParentId=?"},
        {"moved to another check", "UPDATE P_CheckDtls SET CheckId=501 WHERE id=? OR ParentId=?"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        Exec("DELETE FROM P_Check WHERE id=501");
        Exec("INSERT INTO P_Check (id,CheckSerial,CheckType,CheckStatus,service_item_id) VALUES (501,'0501','D','O',2)");
        auto l = Open();
        l->PressItem(bSet);
        l->PressItem(ButtonOf(*l, "Fish"));
        l->PressItem(DoneButton(*l));
        const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
        for (int r = 0; r < static_cast<int>(l->Grid().Rows().size()); ++r)
            if (l->Grid().Rows()[static_cast<size_t>(r)].LineId() == set) l->SelectRow(r);
        ASSERT_EQ(l->SetLineId(), set);
        Exec(c.change, {set, set});

        l->PressItem(bSet);
        l->PressItem(ButtonOf(*l, "Salad"));
        // The member comes with a set line of its own on this check, priced as a set.
        const long newSet =
            Col("SELECT id FROM P_CheckDtls WHERE CheckId=500 AND ItemType='C' AND OrderItemStatus<>'V' AND id<>?", {set})
                .toInt();
        ASSERT_GT(newSet, 0);
        EXPECT_EQ(Count("ItemId=? AND CheckId=500 AND ParentId=?", {kSalad, newSet}), 1);
        EXPECT_EQ(Count("CheckId=500 AND ParentId IS NOT NULL AND OrderItemStatus<>'V'"
                        " AND ParentId NOT IN (SELECT id FROM P_CheckDtls WHERE CheckId=500 AND OrderItemStatus<>'V')"),
                  0);
        qv::Currency due;
        ASSERT_TRUE(qv::rules::ReadAmountDue(kCheck, due));
        EXPECT_EQ(due, C("12")); // the new set with its salad, nothing of the first one
        EXPECT_EQ(l->SetLineId(), newSet);
    }
}

TEST_F(OrderEntry, AskedQuantityAndPriceAreTakenAndAskedItemsNeverMerge)
{
    auto l = Open();
    user.numPadAnswers = {QStringLiteral("3"), QStringLiteral("2")};
    l->PressItem(bDumplings);
    l->PressItem(bDumplings);
    EXPECT_EQ(Count("ItemId=? AND Quantity=3", {kDumplings}), 1);
    EXPECT_EQ(Count("ItemId=? AND Quantity=2", {kDumplings}), 1);
    EXPECT_TRUE(user.numPadAsked[0].displayPrompt.contains(QStringLiteral("pcs")));
    // Cancelled, or zero: nothing is written.
    user.numPadAnswers = {QString(), QStringLiteral("0")};
    l->PressItem(bDumplings);
    l->PressItem(bDumplings);
    EXPECT_TRUE(WasShown(3881));
    EXPECT_EQ(Count("ItemId=?", {kDumplings}), 2);

    user.numPadAnswers = {QStringLiteral("18.5"), QStringLiteral("18.5"), QString()};
    l->PressItem(bMarketFish);
    l->PressItem(bMarketFish);
    l->PressItem(bMarketFish);
    EXPECT_EQ(Count("ItemId=? AND Price=18.5", {kMarketFish}), 2);
    EXPECT_EQ(user.numPadAsked.back().displayPrompt, bas_common::GetLangText(3728));
}

TEST_F(OrderEntry, APriceIsAskedOutsideASetEvenWhileASetLineIsChosen)
{
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    l->PressItem(DoneButton(*l));
    for (int r = 0; r < static_cast<int>(l->Grid().Rows().size()); ++r)
        if (l->Grid().Rows()[static_cast<size_t>(r)].cells[qv::orders::kColType] == QLatin1String("C")) l->SelectRow(r);
    ASSERT_GT(l->SetLineItemId(), 0);
    user.numPadAnswers = {QStringLiteral("7")};
    l->PressItem(bMarketFish);
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemId=?", {kMarketFish}).toCurrency(), C("7"));
    EXPECT_TRUE(Col("SELECT ParentId FROM P_CheckDtls WHERE ItemId=?", {kMarketFish}).isNull());
}

TEST_F(OrderEntry, PendingItemsAreRefusedAndRestrictedOnesCounted)
{
    auto l = Open();
    l->PressItem(bPie);
    EXPECT_TRUE(WasShown(4242));
    EXPECT_EQ(Count("ItemId=?", {kPie}), 0);
    // Two of the cake are left: the third is refused and the button shows what remains.
    EXPECT_TRUE(l->ItemButtons()[bCake].Caption.endsWith(QStringLiteral("(2)")));
    l->PressItem(bCake);
    l->PressItem(bCake);
    EXPECT_TRUE(l->ItemButtons()[bCake].Caption.endsWith(QStringLiteral("(0)")));
    l->PressItem(bCake);
    EXPECT_TRUE(WasShown(4243));
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kCake}).toDouble(), 2);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 3);
    // Giving back needs no stock: minus one on the sold-out cake works.
    l->ChangeItemQuantity(-1);
    EXPECT_EQ(Col("SELECT RestrictedQtySold FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 2);
}

TEST_F(OrderEntry, AGroupButtonOpensItsLevelAndItsItemIsATopLevelLine)
{
    auto l = Open();
    l->PressItem(bGroup);
    ASSERT_EQ(l->CurMenuLevel(), 2);
    EXPECT_EQ(l->MenuLine(), QStringLiteral("Drinks group"));
    const int tea = ButtonOf(*l, "Tea");
    ASSERT_GE(tea, 0);
    // Priced for the screen's meal period.
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(tea)].Price, C("2.5"));
    l->PressItem(tea);
    EXPECT_EQ(Count("ItemId=? AND ParentId IS NULL AND itemLevel=1 AND Price=2.5", {kTea}), 1);
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(l->CurMenuLevel(), 1);
}

TEST_F(OrderEntry, ItemsOrderedByCode)
{
    auto l = Open();
    l->PressItem(bSet); // the screen has a set line of its own current
    l->PressItem(ButtonOf(*l, "Fish"));
    const long setByButton = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    l->ResetEntry();
    for (const int key : {6, 10, 6, 11}) l->CodeKey(key); // "101" OK
    for (const int key : {6, 10, 6, 11}) l->CodeKey(key);
    EXPECT_EQ(Count("ItemId=? AND itemLevel=0 AND Price=4.5", {kSoup}), 2); // never merged
    EXPECT_TRUE(l->CodeDisplay().isEmpty());
    // A set meal by code is the set line of its own contents.
    EXPECT_TRUE(l->PutItemByCode(QStringLiteral("104")));
    const long set = Col("SELECT MAX(id) FROM P_CheckDtls WHERE ItemType='C'").toInt();
    ASSERT_NE(set, setByButton);
    EXPECT_EQ(Count("ItemId=? AND ParentId=? AND SubParentId=?", {kBread, set, set}), 1);
    EXPECT_EQ(Count("ItemId=? AND ParentId=?", {kBread, setByButton}), 1);
    // Unknown, not digits, empty: nothing written.
    const auto before = Count("CheckId=500");
    EXPECT_FALSE(l->PutItemByCode(QStringLiteral("999")));
    EXPECT_FALSE(l->PutItemByCode(QStringLiteral("1 OR 1=1")));
    // A withdrawn item is not sold by its code either.
    Exec("UPDATE P_FoodItem SET rec_status='I' WHERE id=?", {kSoup});
    EXPECT_FALSE(l->PutItemByCode(QStringLiteral("101")));
    Exec("UPDATE P_FoodItem SET rec_status='A' WHERE id=?", {kSoup});
    EXPECT_TRUE(WasShown(3135));
    l->CodeKey(11);
    EXPECT_TRUE(WasShown(3136));
    EXPECT_EQ(Count("CheckId=500"), before);
    // At most ten digits; the last one can be taken back.
    for (int i = 0; i < 12; ++i) l->CodeKey(10);
    EXPECT_EQ(l->CodeDisplay().size(), 10);
    l->CodeKey(13);
    EXPECT_EQ(l->CodeDisplay().size(), 9);
    l->CodeKey(9);
    EXPECT_TRUE(l->CodeDisplay().isEmpty());
    // A pending item is refused by code too; a manual price is asked.
    EXPECT_FALSE(l->PutItemByCode(QStringLiteral("108")));
    user.numPadAnswers = {QStringLiteral("12")};
    EXPECT_TRUE(l->PutItemByCode(QStringLiteral("105")));
    EXPECT_EQ(Col("SELECT Price FROM P_CheckDtls WHERE ItemId=?", {kMarketFish}).toCurrency(), C("12"));
}

TEST_F(OrderEntry, AFailedWriteRollsBackAndKeepsTheChainAndThePicks)
{
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 32"));
    Exec("CREATE TEMP TRIGGER fail_modifier BEFORE INSERT ON P_CheckDtls WHEN NEW.ItemType='P'"
         " BEGIN SELECT RAISE(ABORT,'injected'); END");
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("CheckId=500"), 0); // the steak line went back with the failed modifier
    EXPECT_TRUE(WasShown(95004));
    EXPECT_EQ(l->CurMenuLevel(), 2);
    EXPECT_EQ(l->LevelPath()[1].ItemId, kSteak);
    EXPECT_EQ(l->ModifierPicks()[0].ItemId, kSauce);
    EXPECT_FALSE(l->Unsent());
    Exec("DROP TRIGGER fail_modifier");
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("CheckId=500"), 2);
    EXPECT_EQ(l->CurMenuLevel(), 1);
}

TEST_F(OrderEntry, ACheckClosedElsewhereTakesNoLine)
{
    auto l = Open();
    l->PressItem(bSoup);
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=500");
    l->PressItem(bSoup);
    EXPECT_TRUE(WasShown(95001));
    EXPECT_EQ(Col("SELECT Quantity FROM P_CheckDtls WHERE ItemId=?", {kSoup}).toDouble(), 1);
    // The header was read again: the screen now knows the check is closed.
    EXPECT_TRUE(l->CheckClosed());
    EXPECT_FALSE(l->EntryEnabled());
    EXPECT_FALSE(l->PutItemByCode(QStringLiteral("101")));
    EXPECT_EQ(Count("CheckId=500"), 1);
}

TEST_F(OrderEntry, WithoutACheckNothingIsOrdered)
{
    Exec("UPDATE P_Check SET CheckStatus='C' WHERE id=500");
    auto l = Open(2, 0, kTable); // no open check on the table
    EXPECT_EQ(l->CheckId(), 0);
    EXPECT_FALSE(l->EntryEnabled());
    l->PressItem(bSoup);
    l->PutItemByCode(QStringLiteral("101"));
    EXPECT_EQ(Count("1=1"), 0);
    EXPECT_TRUE(l->ExitOrderScreen());
    EXPECT_TRUE(l->NoItem());
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check").toInt(), 1);
}

TEST_F(OrderEntry, NoLevelBeyondTheTenthIsOpened)
{
    // A chain of group buttons eleven levels deep under the group button.
    long parent = 1008;
    for (int level = 2; level <= 11; ++level) {
        const long id = 2000 + level;
        AddButton(id, 0, 1, level, parent);
        Exec("UPDATE P_ItemMenu SET ButtonText=? WHERE id=?", {QStringLiteral("G%1").arg(level), id});
        parent = id;
    }
    auto l = Open();
    l->PressItem(bGroup);
    for (int level = 2; level <= 10; ++level) l->PressItem(ButtonOf(*l, QStringLiteral("G%1").arg(level)));
    EXPECT_EQ(l->CurMenuLevel(), 10);
    EXPECT_EQ(ButtonOf(*l, "G11"), -1); // the tenth level's button opens nothing further
}

TEST_F(OrderEntry, GoingUpLeavesTheSetOnlyForALevelOfThisMenuWithASetMeal)
{
    // The fish of the set has a page of its own below it; another menu has a set meal on
    // level 2, which must not count for this one.
    AddButton(1040, kNoSalt, 0, 3, 1020, "A", 1, 0, 0, true);
    Exec("INSERT INTO P_OrderMenu (id,MenuName,MenuStatus) VALUES (2,'Other','A')");
    AddButton(3000, kSet, 0, 2, 0, "A", 1, 0, 0, true, 100, 2);
    auto l = Open();
    l->PressItem(bSet);
    l->PressItem(ButtonOf(*l, "Fish"));
    ASSERT_EQ(l->CurMenuLevel(), 3);
    ASSERT_TRUE(l->InSetMeal());
    l->GoUpOneLevel();
    EXPECT_EQ(l->CurMenuLevel(), 2);
    EXPECT_TRUE(l->InSetMeal());
    EXPECT_EQ(l->ItemButtons()[static_cast<size_t>(DoneButton(*l))].Tag, QStringLiteral("C"));
    l->GoUpOneLevel();
    EXPECT_EQ(l->CurMenuLevel(), 1);
    EXPECT_FALSE(l->InSetMeal()); // level 1 of this menu holds the set meal
}

TEST_F(OrderEntry, ShownMenuSizeFollowsTheSettingAndFallsBackToTheFirst)
{
    struct Case {
        long setting;
        int cols, rows;
    };
    for (const Case c : {Case{0, 6, 7}, Case{1, 7, 7}, Case{2, 8, 8}, Case{5, 6, 7}, Case{-1, 6, 7}}) {
        SCOPED_TRACE(c.setting);
        qv::g().gOrderMenuSize = c.setting;
        auto l = Open();
        EXPECT_EQ(l->ItemCols(), c.cols);
        EXPECT_EQ(l->ItemRows(), c.rows);
        EXPECT_EQ(static_cast<int>(l->ItemButtons().size()), c.cols * c.rows);
        EXPECT_EQ(l->StripCapacity(), c.cols - 1);
        EXPECT_EQ(static_cast<int>(l->ModifierPicks().size()), c.cols - 1);
    }
}

} // namespace

TEST_F(OrderEntry, GoingUpDropsTheChoicesOfTheLevelLeft)
{
    struct Case {
        const char* name;
        int first;    // the button pressed on level 1 before going up
        bool pickMod; // a modifier chosen on the page left
    };
    const Case cases[] = {{"steak page", bSteak, true}, {"set page", bSet, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        auto l = Open();
        l->PressItem(c.first);
        ASSERT_EQ(l->CurMenuLevel(), 2);
        if (c.pickMod) l->PressItem(ButtonOf(*l, "Mod 30"));
        l->GoUpOneLevel();
        l->PressItem(bGroup);
        l->PressItem(ButtonOf(*l, "Tea"));
        EXPECT_EQ(Count("CheckId=500"), 1);
        EXPECT_EQ(Count("ItemId=? AND ParentId IS NULL AND Price=2.5", {kTea}), 1);
        EXPECT_EQ(Count("ItemId IN (?,?)", {kSteak, kSet}), 0);
        EXPECT_EQ(Count("ItemType='P'"), 0);
    }
}

TEST_F(OrderEntry, AModifierLeftAfterTheFirstIsTakenOutStillGetsANewLine)
{
    auto l = Open();
    l->PressItem(bSteak);
    l->PressItem(DoneButton(*l)); // a plain unprinted steak
    l->PressItem(bSteak);
    l->PressItem(ButtonOf(*l, "Mod 30"));
    l->PressItem(ButtonOf(*l, "Mod 31"));
    l->PressItem(ButtonOf(*l, "Mod 30")); // the first pick taken out
    l->PressItem(DoneButton(*l));
    EXPECT_EQ(Count("ItemId=? AND Quantity=1", {kSteak}), 2);
    const long plain = Col("SELECT MIN(id) FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    const long second = Col("SELECT MAX(id) FROM P_CheckDtls WHERE ItemId=?", {kSteak}).toInt();
    EXPECT_EQ(Count("ParentId=? AND ItemType='P'", {plain}), 0);
    EXPECT_EQ(Count("ParentId=? AND ItemType='P'", {second}), 1);
    EXPECT_EQ(Count("ItemId=31"), 1);
    EXPECT_EQ(Count("ItemId=30"), 0);
}

TEST_F(OrderEntry, TheModifiersBesideTheSetMemberHeadingTheStripAreTheOnesOrdered)
{
    // The set's page offers its members and five modifiers; the member chosen heads the strip,
    // so four modifiers fill it.
    for (long m = kNoSalt; m <= 34; ++m)
        AddButton(1040 + m, m, static_cast<int>(m - kNoSalt + 2), 2, 1002, "A", 0, 0, m == kSauce ? 1 : 0, true);
    auto l = Open();
    l->PressItem(bSet);
    ASSERT_TRUE(l->PageHasModifiers());
    l->PressItem(ButtonOf(*l, "Fish"));
    for (long m = kNoSalt; m <= 33; ++m) l->PressItem(ButtonOf(*l, QStringLiteral("Mod %1").arg(m)));
    ASSERT_EQ(l->StripCount(), 5);
    l->PressItem(ButtonOf(*l, "Mod 34")); // refused: the strip is full
    EXPECT_TRUE(WasShown(3132));
    l->PressItem(ButtonOf(*l, "Mod 32")); // the sauce taken out again
    l->PressItem(DoneButton(*l));
    const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
    ASSERT_GT(set, 0);
    const long fish = Col("SELECT id FROM P_CheckDtls WHERE ItemId=? AND ParentId=?", {kFish, set}).toInt();
    ASSERT_GT(fish, 0);
    EXPECT_EQ(Count("ItemType='P' AND ParentId=? AND SubParentId=? AND ItemId IN (30,31,33)", {set, fish}), 3);
    EXPECT_EQ(Count("ItemId IN (32,34)"), 0);
    EXPECT_EQ(Col("SELECT ItemSubTotal FROM P_Check WHERE id=500").toCurrency(), C("14"));
}

TEST_F(OrderEntry, TheSetMemberHeadingTheStripIsTheOneOrdered)
{
    for (long m = kNoSalt; m <= 34; ++m) AddButton(1042 + m, m, static_cast<int>(m - kNoSalt + 2), 2, 1002, "A", 0, 0, 0, true);
    struct Case {
        const char* name;
        std::vector<const char*> presses; // "lang": the item names switch language
        long member;                      // the member the strip shows and the one ordered, 0 for none
        int cells;                        // strip cells in use at the end
    };
    const Case cases[] = {
        {"another member chosen takes the place of the first", {"Fish", "Mod 30", "Salad"}, kSalad, 2},
        {"a member taken out again is not ordered", {"Fish", "Mod 30", "Fish"}, 0, 1},
        {"a member chosen again after it was taken out is ordered", {"Salad", "Salad", "Mod 30", "Fish"}, kFish, 2},
        {"the page drawn again keeps one member in the strip", {"Mod 30", "Fish", "lang", "Salad"}, kSalad, 2},
        {"a member refused by a full strip is not ordered", {"Mod 30", "Mod 31", "Mod 32", "Mod 33", "Mod 34", "Fish"}, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Exec("DELETE FROM P_CheckDtls");
        auto l = Open();
        l->PressItem(bSet);
        ASSERT_TRUE(l->PageHasModifiers());
        for (const char* p : c.presses) {
            if (QLatin1String(p) == QLatin1String("lang"))
                l->ToggleItemLanguage();
            else
                l->PressItem(ButtonOf(*l, QString::fromLatin1(p)));
        }
        const int strip = l->ItemButtonCount() - l->ItemCols();
        std::vector<long> shown;
        int cells = 0;
        for (int j = 0; j < l->StripCapacity(); ++j) {
            const auto& cell = l->ItemButtons()[static_cast<size_t>(strip + j)];
            if (cell.ItemId == kFish || cell.ItemId == kSalad) shown.push_back(cell.ItemId);
            if (!cell.Caption.isEmpty()) ++cells;
        }
        EXPECT_EQ(shown, c.member == 0 ? std::vector<long>{} : std::vector<long>{c.member});
        EXPECT_EQ(cells, c.cells);
        l->PressItem(DoneButton(*l));
        const long set = Col("SELECT id FROM P_CheckDtls WHERE ItemType='C'").toInt();
        ASSERT_GT(set, 0);
        EXPECT_EQ(Count("ItemId IN (?,?)", {kFish, kSalad}), c.member == 0 ? 0 : 1);
        if (c.member != 0) EXPECT_EQ(Count("ItemId=? AND ParentId=?", {c.member, set}), 1);
        EXPECT_EQ(Count("ItemId=? AND ParentId=?", {kNoSalt, set}), 1);
    }
}
