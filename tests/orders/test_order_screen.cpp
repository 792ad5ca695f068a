// The order screen's opening and closing per mode, its menu header and caption, the button
// pages, the layout figures, the menu chooser's list and the quick-service menu function.
#include "OrdersFixture.h"

#include "core/Registry.h"
#include "menu/MenuDispatch.h"
#include "menu/MenuFunctions.h"
#include "orders/OrderLayout.h"
#include "orders/SelectMenuLogic.h"

using namespace orderstest;
using qv::orders::ButtonInfo;

namespace {

// Drives the order logic against the fixture's database without opening a window. A test seeds
// rows with Exec, opens the logic in a mode through Open, acts on it, then compares its public
// state and the stored rows. Mode 2 opens a table's check and mode 3 quick service. Rows that the
// opening must see are written before Open, while an Exec after it plays the part of another
// station changing the same check. The layout figures are computed from plain input, and the
// direct-sale tests at the end record the call that would open the screen.
class OrderScreen : public OrdersTest {};

TEST_F(OrderScreen, TableOrderOpensTheGivenCheckWithItsHeader)
{
    // The customer goes on check 500 while 501 is opened first, so the name can only be confirmed
    // in the second half, once the table falls back to 500.
    Exec("INSERT INTO P_NonMbrCustomer (id,cust_name) VALUES (4,'Walk In')");
    Exec("UPDATE P_Check SET NonMember_Id=4 WHERE id=500");
    Exec("INSERT INTO P_Check (id,CheckSerial,CheckStatus,service_item_id) VALUES (501,'0501','O',2)");
    // Booking 77 is stored on the link between table and check, so BookingId has to come from that
    // row and not from the check.
    Exec("INSERT INTO P_ResTableCheck (id,table_id,CheckId,booking_id) VALUES (2,1,501,77)");
    auto l = Open(2, 501);
    EXPECT_EQ(l->CheckId(), 501);
    EXPECT_EQ(l->HomeCheckId(), 501);
    EXPECT_EQ(l->BookingId(), 77);
    // Table 1 now carries checks 500 and 501. The position counts from zero, so the second of the
    // two reports 1.
    EXPECT_EQ(l->TableCheckCount(), 2);
    EXPECT_EQ(l->TableCheckPos(), 1);
    EXPECT_EQ(l->Header().TableName, QStringLiteral("T1"));
    EXPECT_EQ(l->Header().MealPeriod, QStringLiteral("Daily - Dinner"));
    EXPECT_EQ(l->Header().CheckSerial, QStringLiteral("0501"));
    // Without a check the table's first open one; its customer is shown.
    auto first = Open(2, 0);
    EXPECT_EQ(first->CheckId(), 500);
    // The logic reports -1 when the check's table link has no booking, where 501 gave 77.
    EXPECT_EQ(first->BookingId(), -1);
    EXPECT_EQ(first->Header().CustomerName, QStringLiteral("Walk In"));
    EXPECT_EQ(first->Header().NumOfCovers, QStringLiteral("3"));
}

TEST_F(OrderScreen, WithoutATableTheCheckGivesItsTableAndBooking)
{
    // The link row moves to table 2 and booking 9, and the request passes table 0. Both values
    // must therefore be looked up backwards from the check.
    Exec("UPDATE P_ResTableCheck SET booking_id=9, table_id=2 WHERE CheckId=500");
    auto l = Open(2, kCheck, 0);
    EXPECT_EQ(l->TableId(), 2);
    EXPECT_EQ(l->BookingId(), 9);
    EXPECT_EQ(l->Header().TableName, QStringLiteral("T2"));
}

// A combined check keeps the table it is opened at, and lists the tables it took in after it;
// the combined caption only stands in for a check on no table at all.
TEST_F(OrderScreen, ACombinedCheckShowsItsTablesAndNeverTheChooser)
{
    // The flag is set with -1 for true; the same column is cleared with 0 further down.
    Exec("UPDATE P_Check SET isCombinedCheck=-1 WHERE id=500");
    Exec("INSERT INTO P_ResTableCheck (id,booking_id,table_id,CheckId) VALUES (7,NULL,2,?)", {kCheck});
    // Both halves of the test load the same request. Only the combined flag and the extra link
    // differ between them, so the different chooser answer comes from those rows.
    auto logic = std::make_unique<qv::orders::OrderItemsLogic>();
    qv::orders::OrderScreenRequest r;
    r.mode = 2;
    r.checkId = kCheck;
    r.tableId = kTable;
    Exec("UPDATE P_OrderMenu SET ServiceItemId=2"); // no menu without a meal period: none is shown
    logic->SetRequest(r);
    logic->Load();
    EXPECT_EQ(logic->MenuId(), 0);
    EXPECT_EQ(logic->Header().TableName, QStringLiteral("T1 + T2"));
    // With MenuId 0 an ordinary check asks for the chooser, as the second load shows. A combined
    // check in the same state must not.
    EXPECT_FALSE(logic->WantsMenuChooser());
    // Showing the check again has to rebuild the joined name from the rows; appending to the name
    // already held would give the tables twice.
    logic->ShowDineCheckInfo(kCheck);
    EXPECT_EQ(logic->Header().TableName, QStringLiteral("T1 + T2"));
    // Both link rows stay but lose their table, so the check has links and still no table to name.
    Exec("UPDATE P_ResTableCheck SET table_id=NULL WHERE CheckId=?", {kCheck});
    logic->ShowDineCheckInfo(kCheck);
    EXPECT_EQ(logic->Header().TableName, bas_common::GetLangText(3852));
    // Removing the second link and putting the first back on its table makes the check an ordinary
    // one before the second load.
    Exec("DELETE FROM P_ResTableCheck WHERE id=7");
    Exec("UPDATE P_ResTableCheck SET table_id=? WHERE CheckId=?", {kTable, kCheck});
    Exec("UPDATE P_Check SET isCombinedCheck=0 WHERE id=500");
    auto plain = std::make_unique<qv::orders::OrderItemsLogic>();
    plain->SetRequest(r);
    plain->Load();
    EXPECT_TRUE(plain->WantsMenuChooser());
    // Applying a menu fills the buttons at once and ends the need for the chooser, with no further
    // Load.
    EXPECT_TRUE(plain->ApplyChosenMenu(kMenu));
    EXPECT_FALSE(plain->WantsMenuChooser());
    EXPECT_EQ(plain->ItemButtons()[bSoup].Text1, QStringLiteral("Soup"));
    // SelectMenuLogic::Choose returns 0 when nothing was picked, so 0 must be refused here and not
    // loaded as a menu id.
    EXPECT_FALSE(plain->ApplyChosenMenu(0));
}

TEST_F(OrderScreen, QuickServiceOpensTheSessionsOpenCheckOrANewOne)
{
    qv::g().gCurrentPeriodName = QStringLiteral("Dinner");
    // Neither a check nor a table is passed. With no open quick check stored, the logic has to
    // create one and make it both the current and the home check.
    auto l = Open(3, 0, 0);
    const long created = l->CheckId();
    ASSERT_GT(created, 0);
    // Type and status are joined into one value: S for quick service, O for open.
    EXPECT_EQ(Col("SELECT CheckType||CheckStatus FROM P_Check WHERE id=?", {created}).toString(), QStringLiteral("SO"));
    EXPECT_EQ(l->Header().CheckSerial, l->QSCheckSerial());
    EXPECT_EQ(l->Header().MealPeriod, QStringLiteral("Dinner"));
    EXPECT_EQ(l->HomeCheckId(), created);
    // The next opening finds it, also when its meal period is gone.
    Exec("UPDATE P_Check SET service_item_id=99 WHERE id=?", {created});
    auto again = Open(3, 0, 0);
    EXPECT_EQ(again->CheckId(), created);
    // A search that insisted on a matching meal period would miss the check under period 99 and
    // create another. The count of 1 rules that out.
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check WHERE CheckType='S'").toInt(), 1);
}

TEST_F(OrderScreen, ANewQuickCheckBecomesTheHomeCheck)
{
    auto l = Open(3, 0, 0);
    const long first = l->CheckId();
    // The soup puts a line on the first check, so the new one is opened beside a check that is in
    // use.
    l->PressItem(bSoup);
    ASSERT_TRUE(l->OpenNewQSCheck());
    EXPECT_NE(l->CheckId(), first);
    // ShowHomeCheck returns to the home check. If the home stayed on the first check, the new one
    // would count as browsing and the return would leave it.
    EXPECT_EQ(l->HomeCheckId(), l->CheckId());
    EXPECT_FALSE(l->Browsing());
    EXPECT_EQ(l->Header().CheckSerial, l->QSCheckSerial());
    l->ShowHomeCheck();
    EXPECT_EQ(l->CheckId(), l->HomeCheckId());
    // A grid without order lines still has its heading as row 0, which is why the cell below can
    // be read.
    EXPECT_TRUE(l->Grid().HeadingOnly());
    EXPECT_EQ(l->Grid().Rows()[0].cells[qv::orders::kColQty], bas_common::GetLangText(95005));
}

TEST_F(OrderScreen, LeavingACheckWithoutLinesDeletesItWithWhatBelongsToIt)
{
    // The cover is a row of type X in the line table but does not count as an ordered line, so the
    // check is still empty. Its formula row shows that the deletion must reach two levels down,
    // from check to line to formula.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemType,ItemName,Price) VALUES (1,500,'X','Cover',0)");
    Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES (1,1,'2','X')");
    auto l = Open();
    EXPECT_TRUE(l->ExitOrderScreen());
    EXPECT_TRUE(l->NoItem());
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check").toInt(), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtls").toInt(), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtlFormula").toInt(), 0);
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ResTableCheck").toInt(), 0);
    // Leaving also stores EnterCode as the text False under the form's settings.
    EXPECT_EQ(qv::registry::GetSetting(qv::g().gExeName, QStringLiteral("frmOrderItems"), QStringLiteral("EnterCode")),
              QStringLiteral("False"));
}

TEST_F(OrderScreen, LeavingWithUnsentLinesOrAnUnpaidQuickCheckIsRefused)
{
    auto l = Open();
    // Pressing the item writes its line to the database before anything is sent, so a refused exit
    // must leave exactly that one row behind.
    l->PressItem(bSoup);
    EXPECT_FALSE(l->ExitOrderScreen());
    EXPECT_TRUE(WasShown(3140));
    EXPECT_FALSE(l->NoItem());
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_CheckDtls").toInt(), 1);
    // Quick service: the payment comes before the kitchen.
    user.shown.clear();
    // Shown messages accumulate, so the list had to be emptied first: the 3140 from the table
    // order would otherwise spoil the check that quick service reports only 3142.
    auto qs = Open(3, 0, 0);
    qs->PressItem(bSoup);
    EXPECT_FALSE(qs->ExitOrderScreen());
    EXPECT_TRUE(WasShown(3142));
    EXPECT_FALSE(WasShown(3140));
    // Settling lifts the payment test only. The soup is still unsent, so the same call now gets as
    // far as the second refusal, 3140.
    qs->SetSettled(true);
    EXPECT_FALSE(qs->ExitOrderScreen());
    EXPECT_TRUE(WasShown(3140));
}

TEST_F(OrderScreen, ACheckVoidedElsewhereCanBeLeftDespiteUnsentLines)
{
    auto l = Open();
    l->PressItem(bSoup);
    // The screen still holds the soup as an unsent line in memory. Leaving can succeed only if the
    // check's status is read again from the database.
    Exec("UPDATE P_Check SET CheckStatus='V' WHERE id=500");
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE CheckId=500");
    EXPECT_TRUE(l->ExitOrderScreen());
    EXPECT_FALSE(WasShown(3140));
    // A voided check has no live line left, yet it must stay on record. The removal of empty
    // checks may not take it.
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check WHERE id=500 AND CheckStatus='V'").toInt(), 1);
}

TEST_F(OrderScreen, AQuickCheckVoidedElsewhereCanBeLeftUnpaid)
{
    auto qs = Open(3, 0, 0);
    qs->PressItem(bSoup);
    // The check was not marked as settled, so both quick-service refusals would apply. The void
    // has to be tested before payment and before unsent lines.
    Exec("UPDATE P_Check SET CheckStatus='V' WHERE id=?", {qs->CheckId()});
    Exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE CheckId=?", {qs->CheckId()});
    EXPECT_TRUE(qs->ExitOrderScreen());
    EXPECT_FALSE(WasShown(3142));
    EXPECT_FALSE(WasShown(3140));
}

TEST_F(OrderScreen, ALineTestThatCannotBeReadDeletesNothing)
{
    auto l = Open();
    // With the table renamed, the query for lines fails instead of finding none. Reading that
    // failure as zero lines would delete a check that may well have some.
    Exec("ALTER TABLE P_CheckDtls RENAME TO P_CheckDtls_away");
    EXPECT_FALSE(l->ExitOrderScreen());
    Exec("ALTER TABLE P_CheckDtls_away RENAME TO P_CheckDtls");
    EXPECT_TRUE(WasShown(95004));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check WHERE id=500").toInt(), 1);
}

TEST_F(OrderScreen, ALineAddedElsewhereKeepsTheCheckOnLeaving)
{
    auto l = Open();
    // The line is written past the open screen, whose own grid stays empty. The decision to delete
    // must rest on the table, and NoItem must give the same answer.
    Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemType,ItemName,Quantity,Price) VALUES (5,500,10,'F','Soup',1,4.5)");
    EXPECT_TRUE(l->ExitOrderScreen());
    EXPECT_FALSE(l->NoItem());
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_Check").toInt(), 1);
}

TEST_F(OrderScreen, MenuHeaderAndCaptionWithTheBroadcastMessage)
{
    // The start date is stored with a time of day, while the menu header shows the date alone.
    Exec("UPDATE P_OrderMenu SET ServiceItemId=2, EffectiveFrom='2026-01-01 00:00:00' WHERE id=1");
    auto l = Open();
    EXPECT_EQ(l->MenuInfo().MenuName, QStringLiteral("Main"));
    EXPECT_EQ(l->MenuInfo().MealPeriodText, QStringLiteral("Daily-Restaurant(Dinner)"));
    EXPECT_EQ(l->MenuInfo().EffectiveFrom, QStringLiteral("2026-01-01"));
    EXPECT_TRUE(l->MenuInfo().IsShowPrice);
    // The run of spaces between menu name and meal period is part of the expected caption, so the
    // comparison is exact.
    const QString base = bas_common::GetLangText(3843) + QStringLiteral(" : Main       Daily-Restaurant(Dinner)");
    EXPECT_EQ(l->BaseCaption(), base);
    const QString longMessage = QStringLiteral("Line one\r\n") + QString(100, u'x');
    // The line break turns into one space, which makes 'Line one ' 9 characters long. With 71 of
    // the 100 x's after it, the message is cut at 80 characters.
    EXPECT_EQ(l->CaptionWithMessage(longMessage), base + QStringLiteral(" - Line one ") + QString(71, u'x'));
    // An empty message does not clear the caption: the last one is remembered and shown again,
    // already shortened.
    EXPECT_EQ(l->CaptionWithMessage(QString()), base + QStringLiteral(" - Line one ") + QString(71, u'x'));
}

TEST_F(OrderScreen, TheItemNameLanguageComesBackWhenTheScreenCloses)
{
    // Opening sets the flag to true whatever it was, so the earlier value must be remembered.
    // Starting from true, the toggle leaves false and closing has to bring true back.
    for (const bool before : {false, true}) {
        qv::g().gItemDescLang1 = before;
        qv::g().gLangIndex = 0;
        auto l = Open();
        EXPECT_TRUE(qv::g().gItemDescLang1);
        l->ToggleItemLanguage();
        EXPECT_FALSE(qv::g().gItemDescLang1);
        // The caption holds the name, a line break and the price; the section up to the carriage
        // return is the name alone.
        EXPECT_EQ(l->ItemButtons()[bSoup].Caption.section(u'\r', 0, 0), QStringLiteral("Soup 2"));
        EXPECT_EQ(l->CatButtons()[0].Caption, QStringLiteral("食物"));
        EXPECT_EQ(l->CatButtons()[1].Caption, QStringLiteral("Drinks")); // no second text: the first
        // The program's language changes while the screen is open, to show that closing restores
        // this index as well as the name flag.
        qv::g().gLangIndex = 2;
        l->Unload();
        EXPECT_EQ(qv::g().gItemDescLang1, before);
        EXPECT_EQ(qv::g().gLangIndex, 0);
    }
}

// The price and caption of a button, by price method, price mode, kind of item and menu.
TEST_F(OrderScreen, ButtonPricesAndCaptions)
{
    // One button and what must become of it. The method is 0 for the button's own price and 1 or
    // null for the item's; price and adj are stored on the button. The fields price_, adj_ and
    // secondLine hold the expected results.
    struct Case {
        const char* name;
        const char* type;
        qv::Value method;
        const char* mode;
        double price, adj;
        bool setMeal;
        const char *price_, *adj_;
        const char* secondLine; // "" none
    };
    // A stored price of 99 appears in no expected result, so it would show up if the item's price
    // were wrongly passed over. Modes M and Q with method 1 give price 0 and no second line, and
    // adjustments are printed with their sign, as in +5.
    const Case cases[] = {
        {"own price", "F", 0, "A", 7.5, 0, false, "7.5", "0", "7.5"},
        {"own price, mode M", "F", 0, "M", 6, 1, false, "6", "1", "6"},
        {"item price of the meal period", "B", 1, "A", 99, 0, false, "2.5", "0", "2.5"},
        {"no method read as the item's", "B", qv::Value::null(), "A", 99, 0, false, "2.5", "0", "2.5"},
        {"item's default price", "F", 1, "A", 99, 0, false, "4.5", "0", "4.5"},
        {"asked price", "F", 1, "M", 99, 3, false, "0", "0", ""},
        {"quantity mode", "F", 1, "Q", 99, 3, false, "0", "0", ""},
        {"modifier above", "P", 1, "A", 99, 5, false, "0", "5", "+5"},
        {"modifier below", "P", 1, "A", 99, -5, false, "0", "-5", "-5"},
        {"set member", "F", 1, "A", 99, 2, true, "0", "2", "+2"},
        {"set member without adjustment", "F", 1, "A", 99, 0, true, "0", "0", ""},
        {"set meal", "C", 1, "A", 99, 0, true, "12", "0", "12"},
    };
    // Matched to the cases by index, so a case added in one list needs its item at the same place
    // in the other.
    const long items[] = {kSoup, kSoup, kTea, kTea, kSoup, kSoup, kSoup, 30, 30, kFish, kFish, kSet};
    Exec("DELETE FROM P_ItemMenu");
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        const long item = items[i];
        // The type belongs to the item, not to the button, and is read only when the screen opens
        // after the loop. Cases that share an item must agree on it: soup is F in all five of its
        // cases.
        Exec("UPDATE P_FoodItem SET ItemType=? WHERE id=?", {c.type, item});
        // The button number is the case's index, which lets the loop after Open find each result
        // again.
        AddButton(5000 + i, item, i, 1, 0, c.mode, c.method, c.price, c.adj, c.setMeal);
        Exec("UPDATE P_FoodItem SET ItemType=? WHERE id=?", {c.type, item});
    }
    auto l = Open();
    for (int i = 0; i < static_cast<int>(std::size(cases)); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        const ButtonInfo& b = l->ItemButtons()[static_cast<size_t>(i)];
        EXPECT_EQ(b.Price, C(c.price_));
        EXPECT_EQ(b.Adjustment, C(c.adj_));
        // Everything after the first line break is the price line; a caption without a break
        // yields an empty text, which matches the cases that expect none.
        const QString line = b.Caption.section(QStringLiteral("\r\n"), 1);
        EXPECT_EQ(line, QString::fromUtf8(c.secondLine));
        EXPECT_EQ(b.Role, qv::orders::kRoleItem);
    }
    // Without the menu's show-price flag no button has a price line.
    Exec("UPDATE P_OrderMenu SET isShowPrice=0");
    auto plain = Open();
    for (const ButtonInfo& b : plain->ItemButtons()) EXPECT_FALSE(b.Caption.contains(u'\n'));
}

TEST_F(OrderScreen, ButtonCaptionsColoursAndMarks)
{
    Exec("DELETE FROM P_ItemMenu");
    AddButton(6000, kSoup, 0, 1, 0);
    Exec("UPDATE P_ItemMenu SET ButtonText='  ', ButtonColor=255 WHERE id=6000"); // blanks: the item's name
    AddButton(6001, kTea, 1, 1, 0);
    Exec("UPDATE P_ItemMenu SET ButtonText='Hot tea' WHERE id=6001");
    AddButton(6002, kCake, 2, 1, 0);
    // The cake's colour is stored on the item and its button has none. The button's own colour
    // comes first, then the item's, then light grey.
    Exec("UPDATE P_FoodItem SET RestrictedQtySold=3, color='65280' WHERE id=?", {kCake});
    AddButton(6003, kPie, 3, 1, 0);
    AddButton(6004, 0, 4, 1, 0); // a heading without text, and one whose item is gone
    AddButton(6005, 999, 5, 1, 0);
    Exec("UPDATE P_ItemMenu SET ButtonText='Gone' WHERE id=6005");
    AddButton(6006, kBurger, 6, 1, 0);
    Exec("UPDATE P_FoodItem SET rec_status='I' WHERE id=?", {kBurger}); // inactive: not shown
    AddButton(6007, kFries, 41, 1, 0);                                  // the reserved last button
    AddButton(6008, kBread, 50, 1, 0);                                  // beyond a 6 x 7 page
    auto l = Open();
    const auto& b = l->ItemButtons();
    EXPECT_EQ(b[0].Caption.section(u'\r', 0, 0), QStringLiteral("Soup"));
    EXPECT_EQ(b[0].BackColour, 255);
    EXPECT_EQ(b[1].Caption.section(u'\r', 0, 0), QStringLiteral("Hot tea"));
    EXPECT_EQ(b[1].BackColour, qv::orders::kColourLightGrey);
    // The bracketed figure is the quantity still on sale: with three sold, none is left and it
    // reads 0.
    EXPECT_EQ(b[2].Caption, QStringLiteral("Cake\r\n3.3(0)"));
    EXPECT_EQ(b[2].BackColour, 65280);
    EXPECT_TRUE(b[3].Pending);
    EXPECT_EQ(b[4].ItemType, QStringLiteral("G"));
    EXPECT_TRUE(b[4].Caption.isEmpty());
    EXPECT_EQ(b[5].ItemType, QStringLiteral("G"));
    EXPECT_EQ(b[5].Caption, QStringLiteral("Gone"));
    EXPECT_TRUE(b[6].Caption.isEmpty());
    // The 42 places run from 0 to 41, so the fries were put on the last one. It stays blank
    // although a row exists for it, and at level 1 there is nothing to go up to.
    EXPECT_TRUE(b[41].Caption.isEmpty()); // level 1 in an ordering mode: blank
    EXPECT_FALSE(l->UpOneLevelEnabled());
    // The second language: a button text without a second text stays; an item name falls back.
    l->ToggleItemLanguage();
    EXPECT_EQ(l->ItemButtons()[1].Caption.section(u'\r', 0, 0), QStringLiteral("Hot tea"));
    EXPECT_EQ(l->ItemButtons()[1].Text1, QStringLiteral("Hot tea"));
    // Text1 keeps the first-language text after the switch; only the caption follows the chosen
    // language.
    EXPECT_EQ(l->ItemButtons()[0].Text1, QStringLiteral("Soup"));
}

TEST_F(OrderScreen, CategoryPagesAndTheCategoryOfTheSamePlace)
{
    // Both buttons have number 0 on level 1 and differ only in their category, 101 or 102, so a
    // page that ignored the category would mix them up.
    AddButton(7000, kTea, 0, 1, 0, "A", 1, 0, 0, false, 101);
    AddButton(7001, kCake, 0, 1, 0, "A", 1, 0, 0, false, 102);
    auto l = Open();
    EXPECT_EQ(l->CatButtons()[0].Caption, QStringLiteral("Food"));
    // A category place with nothing assigned carries the tag 0.
    EXPECT_EQ(l->CatButtons()[2].Tag, QStringLiteral("0"));
    EXPECT_EQ(l->CatArrowIcon(), QStringLiteral("RIGHTARROW"));
    l->ClickCategory(1);
    EXPECT_EQ(l->ItemButtons()[0].Text1, QStringLiteral("Tea"));
    // Place 0 is selected before the page turns because the turn keeps the place. On the second
    // page that is More, so its cake appears without another click.
    l->ClickCategory(0);
    l->ClickCategoryArrow();
    EXPECT_EQ(l->CatArrowIcon(), QStringLiteral("LEFTARROW"));
    EXPECT_EQ(l->CatButtons()[0].Caption, QStringLiteral("More"));
    EXPECT_EQ(l->ItemButtons()[0].Text1, QStringLiteral("Cake"));
    l->ClickCategory(3); // an empty category: an empty page
    for (const ButtonInfo& b : l->ItemButtons()) EXPECT_TRUE(b.Caption.isEmpty());
    l->ClickCategoryArrow();
    EXPECT_EQ(l->CatPage(), 1);
}

TEST_F(OrderScreen, DeletingAButtonTakesTheButtonsBelowIt)
{
    auto l = Open();
    EXPECT_TRUE(l->DeleteButton(bSteak));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemMenu WHERE id=1001 OR ParentId=1001").toInt(), 0);
    // Deleting steak, row 1001, together with its children must leave the set in row 1002 alone,
    // though both are on the same page.
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemMenu WHERE id=1002").toInt(), 1);
    EXPECT_TRUE(l->DeleteButton(bSet));
    EXPECT_EQ(Col("SELECT COUNT(*) FROM P_ItemMenu WHERE ParentId=1002").toInt(), 0);
}

// Layout figures in twips for the design's inner area and a larger one.
TEST_F(OrderScreen, LayoutFigures)
{
    using namespace qv::orders;
    struct Case {
        int size;
        int buttons, cols;
    };
    // The sizes are 6 by 7, 7 by 7 and 8 by 8, giving 42, 49 and 64 buttons; only the largest has
    // eight rows.
    for (const Case c : {Case{0, 42, 6}, Case{1, 49, 7}, Case{2, 64, 8}}) {
        for (const double scale : {1.0, 1.5}) {
            // The trace number packs size and scale together: 11.5 is size 1 at scale 1.5.
            SCOPED_TRACE(c.size * 10 + scale);
            OrderLayoutInput in;
            in.innerWidth = 11880 * scale;
            in.innerHeight = 8595 * scale;
            in.itemCols = c.cols;
            in.itemRows = c.size == 2 ? 8 : 7;
            const OrderLayout L = ComputeOrderLayout(in);
            EXPECT_EQ(static_cast<int>(L.cmdItem.size()), c.buttons);
            EXPECT_EQ(L.optItemCat.size(), 17u);
            EXPECT_NEAR(L.cmdNavItemCat.left, L.optItemCat[16].left + L.optItemCat[16].width + 50, 1e-6);
            EXPECT_NEAR(L.fraItem.height, 2 * L.fraItemCategory.height, 1e-6);
            // The item frame is twice as high as the category frame. Together with the information
            // strip and 300 twips of gaps they use up exactly the height that the function buttons
            // leave.
            EXPECT_NEAR(L.fraItemCategory.height + L.fraItem.height + kInfoStripHeight + 300,
                        in.innerHeight - L.fraButtons.height, 1e-6);
            EXPECT_NEAR(L.fraListItem.top + L.fraListItem.height, in.innerHeight - kStatusBarHeight, 1e-6);
            // The item buttons of a row and their gaps stay inside the item frame.
            const TwipRect& lastItem = L.cmdItem.back();
            EXPECT_LE(lastItem.left + lastItem.width, L.fraItem.width);
            EXPECT_LE(lastItem.top + lastItem.height, L.fraItem.height);
            double widths = 0;
            for (const TwipRect& f : L.cmdFunction) widths += f.width;
            EXPECT_LE(widths, L.fraButtons.width * 0.94);
            EXPECT_EQ(L.cmdFunction[0].left, 90);
            EXPECT_EQ(L.cmdFunction[1].left, 90 + L.cmdFunction[0].width + 50);
            // Widths are cut to whole twips, which keeps each left edge whole as it is added up
            // from 90, the width before it and a gap of 50.
            EXPECT_EQ(L.cmdFunction[0].width, std::trunc(L.cmdFunction[0].width));
            // Quantity, item and price span the list's whole width.
            EXPECT_EQ(L.gridColumns[0], static_cast<int>(std::nearbyint(L.fraListItem.width * 0.15)));
            // The sum is compared with the whole-number grid width, so rounding a single column
            // may neither leave a gap nor push the price out of view.
            EXPECT_EQ(L.gridColumns[0] + L.gridColumns[1] + L.gridColumns[2], static_cast<int>(std::floor(L.grid.width)));
            EXPECT_EQ(L.gridColumns[9], 100);
            EXPECT_EQ(L.gridColumns[5], 0);
        }
    }
    OrderLayoutInput table;
    OrderLayoutInput bill = table;
    bill.mode = 1;
    // Mode 1 gives the height of the check information to the list, so its grid is taller by
    // exactly that constant and nothing else.
    EXPECT_NEAR(ComputeOrderLayout(bill).grid.height - ComputeOrderLayout(table).grid.height, kCheckInfoHeight, 1e-6);
    OrderLayoutInput design = table;
    design.mode = 0;
    // In mode 0 the number pad gets no place, and the flag tells the caller not to position it.
    EXPECT_FALSE(ComputeOrderLayout(design).numPadPlaced);
    EXPECT_EQ(ComputeOrderLayout(table).cmdNumPad.size(), 15u);

    // Hidden total lines pull the lines below them up; value labels follow their captions.
    struct Tops {
        bool extra, surcharge;
        double surchargeTop, discountTop, netTop, discountValueTop;
    };
    // Hiding the extra line lifts surcharge and discount by 200 and net by 100; hiding the
    // surcharge lifts discount by 200 and net by 100. With both hidden, net goes from 975 to 775.
    // The discount's value sits 15 below its caption only when both lines are shown.
    for (const Tops t : {Tops{true, true, 540, 780, 975, 795}, Tops{false, true, 340, 580, 875, 580},
                         Tops{true, false, 540, 580, 875, 580}, Tops{false, false, 340, 380, 775, 380}}) {
        OrderLayoutInput in;
        in.showExtra = t.extra;
        in.showSurcharge = t.surcharge;
        const OrderLayout L = ComputeOrderLayout(in);
        EXPECT_EQ(L.surcharge.captionTop, t.surchargeTop);
        EXPECT_EQ(L.discount.captionTop, t.discountTop);
        EXPECT_EQ(L.discount.valueTop, t.discountValueTop);
        EXPECT_EQ(L.net.captionTop, t.netTop);
        EXPECT_EQ(L.subTotal.valueTop, 90);
    }
}

TEST_F(OrderScreen, TheChooserListsValidMenusInTheirOrderSixteenToAPage)
{
    // 18 valid menus of dinner or of no meal period, two of them default; one of lunch, one
    // inactive and one off today (a Wednesday) are not offered.
    Exec("DELETE FROM P_OrderMenu");
    // Even ids belong to meal period 2 and odd ones to none, while 9 and 12 are defaults. Id 20
    // fails on the weekday and 21 on its status, which leaves 1 to 19.
    for (int id = 1; id <= 21; ++id)
        Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isDefault,isEveryWed,MenuStatus) VALUES (?,?,?,?,?,?)",
             {id, QStringLiteral("Menu %1").arg(id), id % 2 ? qv::Value::null() : qv::Value(2), qv::Value(id == 9 || id == 12),
              qv::Value(id != 20), id == 21 ? "I" : "A"});
    // This one is active and valid today, so only its meal period can keep it off the list.
    Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isEveryWed,MenuStatus) VALUES (30,'Lunch',1,-1,'A')");
    qv::orders::SelectMenuLogic chooser;
    chooser.Load(kDinner);
    ASSERT_EQ(chooser.Menus().size(), 19u);
    // The defaults 9 and 12 come first in id order, and the remaining menus follow from 1.
    EXPECT_EQ(chooser.Menus()[0].MenuId, 9);
    EXPECT_EQ(chooser.Menus()[1].MenuId, 12);
    EXPECT_EQ(chooser.Menus()[2].MenuId, 1);
    EXPECT_EQ(chooser.Prompt(), bas_common::GetLangText(4642));
    EXPECT_EQ(chooser.PageCount(), 2);
    EXPECT_EQ(chooser.PageMenus().size(), 16u);
    chooser.NextPage();
    ASSERT_EQ(chooser.PageMenus().size(), 3u);
    // The choice counts from zero within the page: place 2 on the second page is 16 + 2 = 18 in
    // the whole list. Place 3 is past the end and gives 0.
    EXPECT_EQ(chooser.Choose(2), chooser.Menus()[18].MenuId);
    EXPECT_EQ(chooser.Choose(3), 0);
    Exec("UPDATE P_OrderMenu SET MenuStatus='I'");
    // Loading again replaces the earlier list; with every menu inactive the prompt changes as
    // well.
    chooser.Load(0);
    EXPECT_TRUE(chooser.NoMenu());
    EXPECT_EQ(chooser.Prompt(), bas_common::GetLangText(4215));
}

// Tests the step before the order screen. The hook that would open it is replaced by a recorder,
// so a test sees which menu, check, meal period and mode were asked for, or that no opening took
// place.
class DirectSaleTest : public OrdersTest {
protected:
    void SetUp() override
    {
        OrdersTest::SetUp();
        // Installed after the base set-up, so the recorder is the hook in force during the test.
        // The entry keeps the order of the hook's arguments, which the comparisons below rely on.
        menu::hooks().ShowOrderItems.Install([this](long menu, long check, long period, long mode) {
            opened.push_back({menu, check, period, mode});
        });
        qv::g().gCurrentPeriodId = kDinner;
    }
    void SignIn(long cashier, const char* status = "I")
    {
        Exec("INSERT INTO P_CashRegHistory (id,CashRegisterId,CashInCashierID,CashInDate,SignIOStatus) VALUES"
             " ((SELECT COALESCE(MAX(id),0)+1 FROM P_CashRegHistory),2,?,'2026-03-04 08:00:00',?)",
             {cashier, status});
    }
    std::vector<std::array<long, 4>> opened;
};

TEST_F(DirectSaleTest, OpensQuickServiceOnTheMenuOfTheCurrentMealPeriod)
{
    qv::g().gCashRegisterId = 2;
    SignIn(qvtest::kServer);
    // Goes through the menu's function name first, to show that DIRECTSALE leads to the same code
    // as the direct call further down.
    CommonRoutines::RunMenuFunction(QStringLiteral("DIRECTSALE"));
    ASSERT_EQ(opened.size(), 1u);
    // Check 0 leaves it to mode 3 to find the open quick check or create one.
    EXPECT_EQ(opened[0], (std::array<long, 4>{kMenu, 0, kDinner, 3}));
    EXPECT_TRUE(user.shown.empty());
    // Signed in by another employee: told, and still opened.
    Exec("UPDATE P_CashRegHistory SET CashInCashierID=?", {qvtest::kManager});
    SysFunction::DirectSale();
    EXPECT_TRUE(WasShown(4025));
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(DirectSaleTest, RefusesARegisterThatIsNotSignedIn)
{
    qv::g().gCashRegisterId = 2;
    SysFunction::DirectSale(); // never signed in
    EXPECT_TRUE(WasShown(3682));
    // A refusal also unbinds the register, which is why the test has to set it again before the
    // second attempt.
    EXPECT_EQ(qv::g().gCashRegisterId, 0);
    qv::g().gCashRegisterId = 2;
    SignIn(qvtest::kServer, "O"); // signed out since
    SysFunction::DirectSale();
    EXPECT_EQ(qv::g().gCashRegisterId, 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DirectSaleTest, BindsARegisterFirstAndNeedsAMenu)
{
    SignIn(qvtest::kServer);
    SysFunction::DirectSale(); // the choice is cancelled: nothing, no message of its own
    EXPECT_EQ(user.cashRegisterAsked, 1);
    EXPECT_TRUE(user.shown.empty());
    EXPECT_TRUE(opened.empty());
    // From here a register can be chosen, so the sale gets past that step and stops at the missing
    // menu instead.
    user.cashRegisterChoices = {2};
    Exec("UPDATE P_OrderMenu SET MenuStatus='I'");
    SysFunction::DirectSale();
    EXPECT_TRUE(WasShown(3051));
    EXPECT_TRUE(opened.empty());
    // The current meal period's default menu comes first.
    Exec("UPDATE P_OrderMenu SET MenuStatus='A'");
    // Menu 1 loses its default flag so that it cannot compete with menu 2, the default of meal
    // period 1.
    Exec("UPDATE P_OrderMenu SET isDefault=0 WHERE id=1");
    Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,isDefault,isEveryWed,MenuStatus) VALUES (2,'Lunch',1,-1,-1,'A')");
    qv::g().gCurrentPeriodId = 1;
    SysFunction::DirectSale();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0][0], 2);
}

} // namespace
