// The menu designer's forms on the offscreen platform: the order-menu list with the new-menu
// dialog, the designer (header, pop-ups, placing, moving), the item picker and the price
// dialog, food availability and the table options; a screenshot of each per language.
#include "OrdersFixture.h"

#include "orders/DesignHooks.h"
#include "orders/ui/DesignerPanel.h"
#include "orders/ui/MenuButton.h"
#include "orders/ui/frmFoodAva.h"
#include "orders/ui/frmListOrderMenu.h"
#include "orders/ui/frmOrderItems.h"
#include "orders/ui/frmOrderProcOption.h"
#include "orders/ui/frmSelectListFoodItems.h"
#include "support/TouchStyleScope.h"
#include "support/UiTestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QTableWidget>

using namespace orderstest;

namespace {

// Shows the designer's forms on the offscreen platform and works them as a user would, by clicks,
// pop-up actions and typed text, then checks the widgets and the database. Modal steps are
// replaced by callbacks or by answers queued in the fixture, which must be in place before the
// click that needs them. Most tests run once per language: the language is loaded before a form is
// built, and rows changed by the previous round are reset. Each entry here names the language at
// the same index in gLangIndex and ends up in the screenshot's file name.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class DesignForms : public OrdersTest {
protected:
    // Saves what the widget shows as name-language.png and creates the folder when needed. The
    // fatal assertions require a void function and leave only this helper, so the calling test
    // carries on after a failure.
    void Screenshot(QWidget& w, const QString& name, int lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + u'/' + name + u'-' + QString::fromLatin1(kLanguages[lang]) + QStringLiteral(".png");
        ASSERT_TRUE(w.grab().save(path)) << path.toStdString();
    }
    // The index is set before the captions are loaded, since loading follows it. Forms are created
    // afterwards so that they pick up the new captions.
    void UseLanguage(int lang)
    {
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
    }
    // Finds an action by its object name among the menu's own entries, without looking into
    // submenus. The result is null when there is none, and the callers use it without a test, so
    // the names have to match exactly.
    static QAction* Action(QMenu* m, const char* name)
    {
        for (QAction* a : m->actions())
            if (a->objectName() == QLatin1String(name)) return a;
        return nullptr;
    }
    // The food-availability grid's row of an item; -1 when it is not listed.
    static int RowOf(frmFoodAva& form, long itemId)
    {
        // Column 0 holds the item's id as text, so the row is found by identity and not by an
        // assumed position in the list.
        for (int r = 0; r < form.fxgFoodItem()->rowCount(); ++r)
            if (form.fxgFoodItem()->item(r, 0)->text() == QString::number(itemId)) return r;
        return -1;
    }
};

TEST_F(DesignForms, OrderMenuListCreatesAMenuAndOpensTheDesigner)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // Removes the menu added in the previous round; the row counts below expect one menu
        // before and two after.
        Exec("DELETE FROM P_OrderMenu WHERE id>1");
        frmListOrderMenu list;
        list.SetIsMenuSetup(true);
        std::vector<long> opened;
        // Records the menu id instead of opening the designer, so the test can count the openings.
        list.showDesigner = [&opened](long id) { opened.push_back(id); };
        // Stands in for the modal name dialog and returns true when it was confirmed. The first OK
        // is refused with message 3172 and keeps the dialog open, so a second name can be typed
        // into the same form.
        list.showNameDialog = [this, lang](frmEnterMenuName& d) {
            d.show();
            d.findChild<QLineEdit*>(QStringLiteral("txtMenuName"))->setText(QStringLiteral("Main"));
            d.OkButton_Click(); // a name the menu list already has
            EXPECT_TRUE(d.isVisible());
            d.findChild<QLineEdit*>(QStringLiteral("txtMenuName"))->setText(QStringLiteral("Brunch %1").arg(lang));
            Screenshot(d, QStringLiteral("frmEnterMenuName"), lang);
            d.OkButton_Click();
            return !d.CancelForm();
        };
        list.show();
        EXPECT_EQ(list.lvMenu()->rowCount(), 1);
        EXPECT_TRUE(qvtest::Shows(list, QStringLiteral("cmdAction_2")));
        EXPECT_FALSE(qvtest::Shows(list, QStringLiteral("fraView")));
        // Creating a menu runs the name dialog and goes straight on to the designer, hence one
        // recorded opening after a single click.
        qvtest::Click(list, QStringLiteral("cmdAction_0"));
        EXPECT_TRUE(WasShown(3172));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=?", {opened[0]}).toString(),
                  QStringLiteral("Brunch %1").arg(lang));
        ASSERT_EQ(list.lvMenu()->rowCount(), 2);
        // The row after the existing menu is the new one. Opening it with the second button adds
        // another entry to the record.
        list.lvMenu()->selectRow(1);
        qvtest::Click(list, QStringLiteral("cmdAction_1"));
        EXPECT_EQ(opened.size(), 2u);
        Screenshot(list, QStringLiteral("frmListOrderMenu"), lang);
        qvtest::Click(list, QStringLiteral("cmdAction_4"));
        EXPECT_FALSE(list.isVisible());
    }
}

TEST_F(DesignForms, ChoosePresentationHandsBackTheMenu)
{
    Exec("INSERT INTO P_OrderMenu (id,MenuName,MenuStatus) VALUES (2,'Retired','I')");
    // Without SetIsMenuSetup the list serves only for choosing: the view frame is shown in place
    // of the action buttons.
    frmListOrderMenu list;
    list.show();
    EXPECT_EQ(list.lvMenu()->rowCount(), 1); // active menus only
    EXPECT_TRUE(qvtest::Shows(list, QStringLiteral("fraView")));
    EXPECT_FALSE(qvtest::Shows(list, QStringLiteral("fraAction")));
    list.lvMenu()->selectRow(0);
    qvtest::Click(list, QStringLiteral("cmdSelect"));
    // CancelForm is false only because a menu was taken, and the id must be read from the form
    // after it has closed.
    EXPECT_FALSE(list.CancelForm());
    EXPECT_EQ(list.MenuIdSelected(), kMenu);
}

TEST_F(DesignForms, DesignerPlacesMovesAndSavesItsHeader)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // Clears what the previous round placed from button 20 onwards, so that 20, 21 and 30 are
        // free again.
        Exec("DELETE FROM P_ItemMenu WHERE ButtonNo>=20");
        frmOrderItems form;
        qv::orders::OrderScreenRequest r;
        r.mode = qv::orders::kModeDesign;
        r.menuId = kMenu;
        form.SetRequest(r);
        form.show();
        orders_ui::DesignerPanel* d = form.Designer();
        ASSERT_NE(d, nullptr);
        EXPECT_TRUE(qvtest::Shows(form, QStringLiteral("fraSetup")));
        EXPECT_FALSE(qvtest::Shows(form, QStringLiteral("fraButtons")));
        EXPECT_EQ(form.findChild<QLineEdit*>(QStringLiteral("txtMenuName"))->text(), QStringLiteral("Main"));
        // Select food item on a free button: the picker's answer is placed.
        d->selectItems = [](const qv::orders::SelectItemsRequest& req, QString& ids) {
            EXPECT_EQ(req.MenuLevel, 1);
            ids = QStringLiteral("10,11");
            return true;
        };
        QMenu* popup = d->PrepareItemPopup(20);
        ASSERT_NE(popup, nullptr);
        // An empty button has nothing to move, so the entry is disabled; it becomes available on
        // button 21 once the tea is there.
        EXPECT_FALSE(Action(popup, "mnuMove")->isEnabled());
        Action(popup, "mnuSelectFoodItem")->trigger();
        // Two ids came back for one pressed button: the first goes on 20 and the second on the
        // next one, 21.
        EXPECT_EQ(form.Logic().ItemButtons()[20].Text1, QStringLiteral("Soup"));
        EXPECT_EQ(form.Logic().ItemButtons()[21].Text1, QStringLiteral("Tea"));
        // Move the tea to button 30 through the pop-up and a click.
        popup = d->PrepareItemPopup(21);
        EXPECT_TRUE(Action(popup, "mnuMove")->isEnabled());
        // Moving takes two steps. The action only marks the tea as pending and shows the label;
        // the next click on an item button is read as the target and ends the pending state.
        Action(popup, "mnuMove")->trigger();
        EXPECT_TRUE(qvtest::Shows(form, QStringLiteral("lblPending")));
        form.cmdItem(30)->click();
        EXPECT_EQ(Col("SELECT ItemId FROM P_ItemMenu WHERE ButtonNo=30 AND MenuLevel=1").toInt(), kTea);
        EXPECT_FALSE(qvtest::Shows(form, QStringLiteral("lblPending")));
        // The category pop-up on the selected category.
        QMenu* cats = d->PrepareCategoryPopup(0);
        EXPECT_TRUE(Action(cats, "mnuMove2")->isEnabled());
        // This click comes after the move is finished, so it selects the set again instead of
        // placing something.
        form.cmdItem(bSet)->click(); // shows the set's panel
        EXPECT_EQ(form.findChild<QTableWidget*>(QStringLiteral("lvAssignedItems"))->rowCount(), 1);
        Screenshot(form, QStringLiteral("frmOrderItems-design"), lang);
        {
            // One background: under the keypad, down to the window's lower edge, the keypad's
            // colour; left of it, the window's; no white or grey band of a strip of its own.
            const QImage shot = form.grab().toImage();
            const QWidget* keypad = form.findChild<QWidget*>(QStringLiteral("fraItem"));
            const QWidget* strip = form.findChild<QWidget*>(QStringLiteral("picInformation"));
            ASSERT_TRUE(keypad && strip);
            // QRect's bottom is the last row inside the rectangle, one less than top plus height,
            // hence the height minus 1.
            EXPECT_EQ(keypad->geometry().bottom(), form.height() - 1);
            const QColor keypadColour = keypad->palette().color(QPalette::Window);
            // The samples lie a few pixels inside the edges so that a border is not hit. They use
            // widget coordinates on the grabbed image, which match only while the device pixel
            // ratio is 1.
            const int underKeypad = keypad->x() + 4;
            for (int y : {strip->y() + 2, form.height() - 2}) EXPECT_EQ(shot.pixelColor(underKeypad, y), keypadColour) << y;
            EXPECT_EQ(shot.pixelColor(4, form.height() - 2), form.palette().color(QPalette::Window));
        }
        // The header is written when the designer closes.
        form.findChild<QCheckBox*>(QStringLiteral("ckShowPrice"))->click();
        form.findChild<QLineEdit*>(QStringLiteral("txtMenuName"))->setText(QStringLiteral("Main %1").arg(lang));
        // The designer's own exit button, on screen while the order screen's exits are hidden.
        ASSERT_TRUE(qvtest::Shows(form, QStringLiteral("cmdExitSetup")));
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("cmdExitSetup")), bas_common::GetLangText(3129));
        qvtest::Click(form, QStringLiteral("cmdExitSetup"));
        EXPECT_FALSE(form.isVisible());
        EXPECT_EQ(Col("SELECT MenuName FROM P_OrderMenu WHERE id=1").toString(), QStringLiteral("Main %1").arg(lang));
        Exec("UPDATE P_OrderMenu SET MenuName='Main',isShowPrice=-1 WHERE id=1");
    }
}

TEST_F(DesignForms, ItemPickerAndPriceDialog)
{
    const qvtest::TouchStyleScope touch; // drawn as the program draws it
    Exec("INSERT INTO P_FoodCategory (Id,CategoryName) VALUES (1,'Mains'),(2,'Drinks')");
    // Steak, fish and salad get the category, but steak already has a button on this menu, so the
    // picker should leave it out.
    Exec("UPDATE P_FoodItem SET CategoryId=1 WHERE id IN (12,14,15)");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        frmSelectListFoodItems picker;
        qv::orders::SelectItemsRequest req;
        req.MenuId = kMenu;
        req.CategoryId = 1;
        picker.SetRequest(req);
        picker.show();
        // Category Mains, less the steak already on the menu: fish and salad.
        ASSERT_EQ(picker.flex()->rowCount(), 2);
        // A touch on the name heading sorts by name, a second one the other way, marked.
        QHeaderView* heads = picker.flex()->horizontalHeader();
        // The header's signal is emitted directly in place of a touch. The first sorts ascending
        // and the second descending, which puts Salad above Fish.
        Q_EMIT heads->sectionClicked(4);
        Q_EMIT heads->sectionClicked(4);
        EXPECT_EQ(picker.flex()->item(0, 4)->text(), QStringLiteral("Salad"));
        EXPECT_TRUE(picker.flex()->horizontalHeaderItem(4)->text().endsWith(u'^'));
        // Sorting moves the rows, so no row may stay current; otherwise OK could hand back an item
        // the user did not pick.
        EXPECT_EQ(picker.flex()->currentRow(), -1);
        // Find by name: the letter case counts, as in the food item list.
        user.inputAnswers = {QStringLiteral("fish"), QStringLiteral("Fis")};
        qvtest::Click(picker, QStringLiteral("cmdLocateFood"));
        EXPECT_TRUE(WasShown(4059));
        qvtest::Click(picker, QStringLiteral("cmdLocateFood"));
        EXPECT_EQ(picker.flex()->currentRow(), 1);
        qvtest::Click(picker, QStringLiteral("OKButton"));
        EXPECT_EQ(picker.SelectedId(), QStringLiteral("14")); // the row's own item, whatever its place
        picker.show();
        Q_EMIT heads->sectionClicked(4); // back to ascending: Fish, Salad
        picker.flex()->setCurrentCell(0, 4);
        // Marks both rows across columns 0 to 7, since the picker returns every selected row. The
        // ids come back in the order shown, 14 before 15.
        picker.flex()->setRangeSelected(QTableWidgetSelectionRange(0, 0, 1, 7), true);
        Screenshot(picker, QStringLiteral("frmSelectListFoodItems"), lang);
        qvtest::Click(picker, QStringLiteral("OKButton"));
        EXPECT_FALSE(picker.CancelForm());
        EXPECT_EQ(picker.SelectedId(), QStringLiteral("14,15"));

        frmDefineMenuPrice price;
        qv::orders::MenuPriceRequest pr;
        pr.ItemMenuId = 1000; // soup
        pr.ServiceItemId = kDinner;
        price.SetRequest(pr);
        price.show();
        EXPECT_TRUE(price.medPrice()->isVisible());
        EXPECT_FALSE(price.medAdjustment()->isVisible());
        // Switches the button to its own price, method 0. Of the typed 12.349 one decimal is kept,
        // so 12.3 is stored.
        price.optPriceMethod(0)->click();
        price.medPrice()->setText(QStringLiteral("12.349"));
        Screenshot(price, QStringLiteral("frmDefineMenuPrice"), lang);
        qvtest::Click(price, QStringLiteral("cmdOk"));
        EXPECT_EQ(Col("SELECT Price||'/'||PriceMethod FROM P_ItemMenu WHERE id=1000").toString(), QStringLiteral("12.3/0"));
        // Puts the soup's button back on the item's price, so the next language starts from the
        // same state.
        Exec("UPDATE P_ItemMenu SET Price=0,PriceMethod=1 WHERE id=1000");
    }
}

// The price dialog's second choice is captioned by what its box holds: an adjustment for a set
// meal's or a preference's button, a special price for any other; the words are the radio's own.
TEST_F(DesignForms, ThePriceChoiceCarriesTheCaptionOfItsBox)
{
    // Each row gives the two request flags, the caption number expected and whether the adjustment
    // box is the one shown. Either flag alone is enough to switch from price to adjustment.
    const struct {
        bool setMeal, preference;
        long caption;
        bool adjustment;
    } cases[] = {{false, false, 3285, false}, {true, false, 3160, true}, {false, true, 3160, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.setMeal << c.preference);
        frmDefineMenuPrice price;
        qv::orders::MenuPriceRequest pr;
        pr.ItemMenuId = 1000;
        pr.ServiceItemId = kDinner;
        pr.IsSetMeal = c.setMeal;
        pr.IsPreference = c.preference;
        price.SetRequest(pr);
        price.show();
        EXPECT_EQ(price.optPriceMethod(0)->text(), bas_common::GetLangText(c.caption));
        // The two boxes are exact opposites: one must be visible and the other hidden, since both
        // belong to the same choice.
        EXPECT_EQ(price.medAdjustment()->isVisible(), c.adjustment);
        EXPECT_EQ(price.medPrice()->isVisible(), !c.adjustment);
        price.close();
    }
}

TEST_F(DesignForms, FoodAvailabilityThroughItsButtons)
{
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        // Resets the cake to a maximum of 3 with 1 sold, because each round saves new figures.
        // Column 4 shows the difference, 2.
        Exec("UPDATE P_FoodItem SET RestrictedQtyMax=3,RestrictedQtySold=1,isPending=0 WHERE id=?", {kCake});
        frmFoodAva form;
        form.show();
        const int cake = RowOf(form, kCake);
        ASSERT_GE(cake, 0);
        EXPECT_EQ(form.fxgFoodItem()->item(cake, 4)->text(), QStringLiteral("2"));
        form.fxgFoodItem()->setCurrentCell(cake, 1);
        // The first button raises the maximum from 3 to 4 and the other one the sold quantity from
        // 1 to 2, so the remainder is still 4 - 2 = 2.
        qvtest::Click(form, QStringLiteral("cmdUD_0"));
        qvtest::Click(form, QStringLiteral("cmdUD_2"));
        EXPECT_EQ(qvtest::Caption(form, QStringLiteral("lblRemainQty")), QStringLiteral("2"));
        form.findChild<QCheckBox*>(QStringLiteral("ckPending"))->click();
        Screenshot(form, QStringLiteral("frmFoodAva"), lang);
        qvtest::Click(form, QStringLiteral("cmdOk"));
        EXPECT_EQ(
            Col("SELECT RestrictedQtyMax||'/'||RestrictedQtySold||'/'||isPending FROM P_FoodItem WHERE id=?", {kCake}).toString(),
            QStringLiteral("4.0/2.0/-1"));
    }
}

TEST_F(DesignForms, FoodAvailabilityKeepsItsEditsWhenTheSaveFails)
{
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=3,RestrictedQtySold=1,isPending=0 WHERE id=?", {kCake});
    frmFoodAva form;
    form.show();
    const int cake = RowOf(form, kCake);
    ASSERT_GE(cake, 0);
    form.fxgFoodItem()->setCurrentCell(cake, 1);
    qvtest::Click(form, QStringLiteral("cmdUD_0"));
    // The trigger makes every later update of the table fail, so the starting figures had to be
    // written before it. A temporary trigger exists only in the connection that created it; the
    // form has to save through that same connection to meet it.
    Exec("CREATE TEMP TRIGGER fail_ava BEFORE UPDATE ON P_FoodItem BEGIN SELECT RAISE(ABORT,'injected'); END");
    qvtest::Click(form, QStringLiteral("cmdOk"));
    EXPECT_TRUE(form.isVisible());
    // The stored maximum is still 3 while the form, left open, holds 4.
    EXPECT_EQ(Col("SELECT RestrictedQtyMax FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 3);
    // The edit is still there: the next OK saves it.
    Exec("DROP TRIGGER fail_ava");
    qvtest::Click(form, QStringLiteral("cmdOk"));
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Col("SELECT RestrictedQtyMax FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 4);
}

TEST_F(DesignForms, FoodAvailabilityFilterKeepsTheEditsWhenTheirSaveFails)
{
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=3,RestrictedQtySold=1,isPending=0 WHERE id=?", {kCake});
    frmFoodAva form;
    form.show();
    const int rows = form.fxgFoodItem()->rowCount();
    const int cake = RowOf(form, kCake);
    ASSERT_GE(cake, 0);
    form.fxgFoodItem()->setCurrentCell(cake, 1);
    qvtest::Click(form, QStringLiteral("cmdUD_0"));
    Exec("CREATE TEMP TRIGGER fail_ava BEFORE UPDATE ON P_FoodItem BEGIN SELECT RAISE(ABORT,'injected'); END");
    // Queued before the click because changing the filter with unsaved edits asks whether to save
    // them. Yes leads to the save that the trigger stops.
    user.Answer(qv::vbYes);
    auto* filter = form.findChild<QCheckBox*>(QStringLiteral("ckFilter"));
    filter->click();
    EXPECT_TRUE(WasShown(95999));
    // Applying the filter would reload the grid and lose the edit. After the failed save the box
    // therefore goes back to unchecked, and the rows and the edited maximum of 4 stay as they
    // were.
    EXPECT_FALSE(filter->isChecked());
    EXPECT_EQ(form.fxgFoodItem()->rowCount(), rows);
    EXPECT_EQ(form.fxgFoodItem()->item(cake, 3)->text(), QStringLiteral("4"));
    // The edit is still there: the next OK saves it.
    Exec("DROP TRIGGER fail_ava");
    qvtest::Click(form, QStringLiteral("cmdOk"));
    EXPECT_EQ(Col("SELECT RestrictedQtyMax FROM P_FoodItem WHERE id=?", {kCake}).toDouble(), 4);
}

TEST_F(DesignForms, TableOptionsLockAndGuests)
{
    // The guest number can be changed only with this right, so the group gets it once, before the
    // rounds begin.
    Grant(qvtest::gServers, "CHGGUESTNO");
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        UseLanguage(lang);
        std::vector<bool> blocks;
        frmOrderProcOption form;
        // The table here has a check, so locking is disabled. The callback only records what the
        // form asks for, and the record should still be empty when this form closes.
        form.SetTable(
            kTable, 5, false,
            [&blocks](bool b) {
                blocks.push_back(b);
                return true;
            },
            nullptr);
        form.show();
        EXPECT_FALSE(form.cmdOption(0)->isEnabled());
        EXPECT_FALSE(qvtest::Shows(form, QStringLiteral("cmdOption_1")));
        // The number pad takes one queued answer per use, so a new 5 is added in each round just
        // before the click.
        user.numPadAnswers.push_back(QStringLiteral("5"));
        qvtest::Click(form, QStringLiteral("cmdOption_3"));
        EXPECT_EQ(Col("SELECT NumberOfGuest FROM P_Check WHERE id=?", {kCheck}).toInt(), 5);
        Screenshot(form, QStringLiteral("frmOrderProcOption"), lang);
        qvtest::Click(form, QStringLiteral("cmdOption_4"));
        EXPECT_FALSE(form.isVisible());

        // Table 2 is free and can be locked. Pressing the button calls the callback with true and
        // changes the caption from text 3022 to 3023.
        frmOrderProcOption free;
        free.SetTable(
            2, 0, false,
            [&blocks](bool b) {
                blocks.push_back(b);
                return true;
            },
            nullptr);
        free.show();
        EXPECT_EQ(free.cmdOption(0)->text(), bas_common::GetLangText(3022));
        qvtest::Click(free, QStringLiteral("cmdOption_0"));
        EXPECT_EQ(free.cmdOption(0)->text(), bas_common::GetLangText(3023));
        // Exactly one entry across both forms: the occupied table asked for no lock, and the free
        // one asked once.
        EXPECT_EQ(blocks, std::vector<bool>{true});
    }
}

} // namespace
