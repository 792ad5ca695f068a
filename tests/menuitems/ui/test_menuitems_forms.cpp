// The food item list and screen, the sub-item picker, the price dialog, the modifiers and the
// modifier groups on the offscreen platform, driven through their buttons, with a screenshot
// per language.
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ui/ListGrid.h"
#include "menuitems/MealPeriods.h"
#include "menuitems/ui/RegisterScreens.h"
#include "menuitems/ui/frmDefinePriceLevel.h"
#include "menuitems/ui/frmListCat.h"
#include "menuitems/ui/frmListFoodItems.h"
#include "menuitems/ui/frmListService.h"
#include "menuitems/ui/frmMntCat.h"
#include "menuitems/ui/frmMntFoodItem.h"
#include "core/ShownTimes.h"
#include "menuitems/ui/frmMntItem.h"
#include "menuitems/ui/frmMntModGroup.h"
#include "menuitems/ui/frmMntModifier.h"
#include "menuitems/ui/frmSelSubItem.h"
#include "orders/DesignHooks.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace {

// Drives the menu screens, lists and dialogs as a user would, finding widgets by object name,
// typing into them and pressing their buttons, then checks both what the widgets show and what the
// tables hold. The fixture empties the tables and adds a few lookup rows, and the tests seed the
// rest. Prompts, pickers and child screens are answered by queues on user, by dialog scripts or by
// replaced callbacks, which have to be in place before the press that needs them. Many tests run
// once per language, reseeding what they change, and the language number also picks the name from
// this list for the screenshot.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

// Shared ground for the form tests: a known set of rows, short helpers for SQL and widgets, and a
// search through the messages shown so far.
class MenuItemsForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        // The tables are emptied because several tests count rows without a condition or expect an
        // exact number of lines in a grid. The names are fixed literals, so joining them into the
        // SQL needs no parameters.
        for (const char* t :
             {"P_FoodItem", "P_ItemSubItem", "P_PriceLevel", "P_Modifier", "P_ModifierGroup", "P_ItemMenu", "P_FoodCategory",
              "P_Kitchen", "P_Printer", "P_MealPeriodItem", "P_MealPeriod", "P_MealPeriodCategory"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Food items seeded by the tests refer to these keys: categories 1 and 2, kitchen 1 and
        // printer 1.
        Exec("INSERT INTO P_FoodCategory (Id,CategoryName,rec_status) VALUES (1,'Mains','A'),(2,'Desserts','A')");
        Exec("INSERT INTO P_Kitchen (id,KitchenName,rec_status) VALUES (1,'Hot','A')");
        Exec("INSERT INTO P_Printer (id,PrinterName) VALUES (1,'Kitchen printer')");
        qv::g().gIsSuperUser = true;
        // The captions follow gLangIndex at the moment of loading, so a test that changes the
        // language has to load them again before it creates a form.
        bas_common::LoadLangCaptions();
    }
    void TearDown() override
    {
        // The hooks outlive a single test, and registering the screens fills them in. Setting them
        // back to a default object keeps one test's hooks out of the next.
        qv::orders::designHooks() = qv::orders::DesignHooks();
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    qv::Value One(const QString& sql)
    {
        // The result is the first column of the first row, or a default Value when the query finds
        // no row.
        qv::Recordset rs = qv::g().gConn->Query(sql);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // The search goes through the form's descendants by object name and class. A missing widget is
    // recorded as a failure with its name, but the null still goes back to the caller, which is
    // why Press and Type assert on it before use.
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    // A click on a disabled button does nothing in Qt, so without the check for enabled a test
    // would carry on as if the press had worked. A failed ASSERT leaves this helper, not the test
    // that called it. The click runs its handlers before it returns, including a modal dialog
    // opened by them.
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static bool Enabled(QWidget& form, const QString& name) { return Child(form, name)->isEnabled(); }
    // Selecting the old text first makes the keys replace it instead of adding to it. Sending key
    // events takes the same path as a user's typing, which setText would bypass.
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Pending events are handled before the grab so that layout and captions are up to date in the
    // picture. The language must be 0 to 2, as it indexes kLanguages: frmMntCat with language 1 is
    // saved as frmMntCat-zh-Hant.png.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // Looks for the text in the current language among the messages kept in user.shown. These pile
    // up until a test clears them, so a message expected a second time needs a clear in between.
    bool Said(long text) const
    {
        // A text with a blank to fill is known by what stands before the blank.
        const QString t = bas_common::GetLangText(text).section(QStringLiteral("%s1"), 0, 0);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

TEST_F(MenuItemsForms, AModifierIsAddedInBlackAndDeleted)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        Exec("DELETE FROM P_FoodItem");
        // One modifier with a price of 0 is on file at the start, which gives the grid its single
        // row and its empty price cell.
        Exec("INSERT INTO P_FoodItem (id,ItemType,descriptionLang1,defaultprice,rec_status) VALUES (1,'P','Extra cheese',0,'A')");
        user.shown.clear();
        frmMntModifier f;
        // The colour choice is replaced before the form is used, so no colour dialog opens.
        // Returning true means a colour was chosen; black ends up in the table as 0, which must
        // not be taken for no colour.
        f.Frame()->pickColour = [](QColor& c) {
            c = Qt::black;
            return true;
        };
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 1);
        EXPECT_EQ(flex->item(0, 2)->text(), QString()); // a price of 0 shows empty
        Press(f, QStringLiteral("cmdNew"));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(340)); // the name is required; the screen stays in edit
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSave")));
        Type(f, QStringLiteral("txtDescription0"), QStringLiteral("No onion"));
        // The second name is set directly, without key events, unlike the other boxes.
        Child<QLineEdit>(f, QStringLiteral("txtDescription1"))->setText(QStringLiteral("走洋蔥"));
        Type(f, QStringLiteral("medPrice"), QStringLiteral("2.5"));
        Press(f, QStringLiteral("cmdColor"));
        Shot(f, "frmMntModifier", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        // The saved modifier joins the seeded one in the grid without the form being opened again.
        ASSERT_EQ(flex->rowCount(), 2);
        EXPECT_EQ(One(QStringLiteral("SELECT color FROM P_FoodItem WHERE descriptionLang1='No onion'")).toString(),
                  QStringLiteral("0"));
        EXPECT_EQ(One(QStringLiteral("SELECT ItemType FROM P_FoodItem WHERE descriptionLang1='No onion'")).toString(),
                  QStringLiteral("P"));
        // The yes is queued before the press because the delete asks first. The grid then falls
        // from two rows to one.
        user.safeConfirmAnswers.push_back(true);
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(flex->rowCount(), 1);
        f.close();
    }
}

TEST_F(MenuItemsForms, AGroupGetsMembersAndRefusesOneTwice)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        // Items, groups and members are all cleared for each language, since the round before
        // leaves a saved group and a member behind.
        Exec("DELETE FROM P_FoodItem");
        Exec("DELETE FROM P_ModifierGroup");
        Exec("DELETE FROM P_Modifier");
        Exec("INSERT INTO P_FoodItem (id,ItemType,descriptionLang1,defaultprice) VALUES (1,'P','Extra cheese',1.5),"
             "(2,'P','No onion',0)");
        user.shown.clear();
        frmMntModGroup f;
        f.show();
        // With no group on file there is nothing to edit, and members cannot be added until New or
        // Edit has opened the record.
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit"))); // no group yet
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdAddModifier")));
        Press(f, QStringLiteral("cmdNew"));
        Type(f, QStringLiteral("txtGroupName"), QStringLiteral("Burger"));
        // The answers are used up in order, one for each press of cmdAddModifier. The third picks
        // modifier 1 again, so message 4270 appears and the grid stays at two members.
        user.pickAnswers = {1, 2, 1};
        Press(f, QStringLiteral("cmdAddModifier"));
        Press(f, QStringLiteral("cmdAddModifier"));
        Press(f, QStringLiteral("cmdAddModifier"));
        EXPECT_TRUE(Said(4270));
        auto* members = Child<QTableWidget>(f, QStringLiteral("fxgModifier"));
        EXPECT_EQ(members->rowCount(), 2);
        Shot(f, "frmMntModGroup", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_Modifier")).toInt(), 2);
        // Edit: one member removed, saved: its row goes.
        Press(f, QStringLiteral("cmdEdit"));
        // cmdDeleteModifier works on the current row, so one has to be chosen first. The row in
        // P_Modifier goes with the save that follows.
        members->setCurrentCell(0, 2);
        Press(f, QStringLiteral("cmdDeleteModifier"));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_Modifier")).toInt(), 1);
        EXPECT_EQ(members->rowCount(), 1);
        f.close();
    }
}

TEST_F(MenuItemsForms, CancelAfterAnEditAloneOfAModifierGroupAsksNothingAndWritesNothing)
{
    Exec("INSERT INTO P_ModifierGroup (id,ModifierGroupName,rec_status) VALUES (1,'Burger','A')");
    frmMntModGroup f;
    f.show();
    auto* name = Child<QLineEdit>(f, QStringLiteral("txtGroupName"));
    Press(f, QStringLiteral("cmdEdit"));
    Type(f, QStringLiteral("txtGroupName"), QStringLiteral("Pizza"));
    Press(f, QStringLiteral("cmdCancel"));
    // Cancel puts the stored name back without asking question 3170, although the box held a typed
    // change.
    EXPECT_FALSE(Said(3170));
    EXPECT_EQ(name->text(), QStringLiteral("Burger"));
    EXPECT_EQ(One(QStringLiteral("SELECT ModifierGroupName FROM P_ModifierGroup WHERE id=1")).toString(),
              QStringLiteral("Burger"));
    // Once New has been used, a Cancel asks, after an edit too.
    Press(f, QStringLiteral("cmdNew"));
    Press(f, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(Said(3170));
    // The Cancel after New has already left 3170 among the messages. Without this clear the last
    // check would pass on that old one.
    user.shown.clear();
    Press(f, QStringLiteral("cmdEdit"));
    Press(f, QStringLiteral("cmdCancel"));
    EXPECT_TRUE(Said(3170));
}

TEST_F(MenuItemsForms, AFoodItemIsMadeWithSubItemsAndAPrice)
{
    // The price dialog finds its lines through this chain: a meal period item belongs to a
    // P_MealPeriod row, which belongs to a category. The loop does not change these rows, so they
    // are seeded once.
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
    Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--')");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES "
         "(1,1,'Lunch',90),(2,1,'Dinner',90)");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        Exec("DELETE FROM P_FoodItem");
        Exec("DELETE FROM P_ItemSubItem");
        Exec("DELETE FROM P_PriceLevel");
        // Three items of level 3 are on offer: two foods and a beverage. A set meal is stored on
        // level 2 and can hold them.
        Exec("INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,FoodCode,rec_status) VALUES "
             "(1,'F',3,'Soup',1,'A'),(2,'B',3,'Tea',2,'A'),(3,'F',3,'Cake 99',3,'A')");
        user.shown.clear();

        // A new set meal: the type closes kitchen and printer, the picker adds two sub-items.
        frmMntFoodItem f(0, 0);
        f.show();
        auto* type = Child<QComboBox>(f, QStringLiteral("cboItemType"));
        type->setCurrentIndex(0); // set meal
        // A set meal has no kitchen of its own, so choosing the type closes the box.
        EXPECT_FALSE(Enabled(f, QStringLiteral("cboKitchen")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdPriceLevel"))); // nothing to price before the save
        Type(f, QStringLiteral("txtDescription0"), QStringLiteral("Set lunch"));
        Type(f, QStringLiteral("medPrice"), QStringLiteral("88"));
        {
            // The picker opens inside the press below, and the press returns after the picker has
            // closed, so the handler has to be registered before it.
            qvtest::DialogScript script;
            script.On<frmSelSubItem>([this](frmSelSubItem& p) {
                auto* left = p.findChild<QListWidget*>(QStringLiteral("List1"));
                ASSERT_EQ(left->count(), 3);
                left->item(0)->setSelected(true); // beverage first: Tea
                left->item(1)->setSelected(true);
                left->item(2)->setSelected(true);
                p.findChild<QPushButton*>(QStringLiteral("cmdMoveRight"))->click();
                // With Cake 99 among the three chosen items, OK is refused with 3668 and the
                // picker stays open, so the steps below go on in the same dialog.
                p.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click(); // "99" mixed: refused
                EXPECT_TRUE(Said(3668));
                auto* right = p.findChild<QListWidget*>(QStringLiteral("List2"));
                // The flag passed to setSelected also clears the rows without a 9. Only Cake 99
                // moves back, which leaves Soup and Tea for the second OK.
                for (int i = 0; i < right->count(); ++i) right->item(i)->setSelected(right->item(i)->text().contains(u'9'));
                p.findChild<QPushButton*>(QStringLiteral("cmdMoveLeft"))->click();
                Shot(p, "frmSelSubItem", qv::g().gLangIndex);
                p.findChild<QPushButton*>(QStringLiteral("cmdOk"))->click();
            });
            Press(f, QStringLiteral("cmdAssignSubItems"));
        }
        auto* subs = Child<QTableWidget>(f, QStringLiteral("lvAssignedItems"));
        ASSERT_EQ(subs->rowCount(), 2);
        // The quantity button works on the current row. A sub-item starts at 1, so one press
        // brings the second row to 2.
        subs->setCurrentCell(1, 0);
        Press(f, QStringLiteral("cmdUDSubItemQty0"));
        EXPECT_EQ(subs->item(1, 3)->text(), QStringLiteral("2"));
        // The colour button shows its whole caption, and the screen still fits the terminal.
        QCoreApplication::processEvents();
        auto* colourButton = Child<QPushButton>(f, QStringLiteral("cmdColor"));
        // A button narrower than its size hint would cut its caption, so this is checked in each
        // language, as the captions differ in length.
        EXPECT_GE(colourButton->width(), colourButton->sizeHint().width());
        EXPECT_LE(f.frameGeometry().width(), 1024);
        Shot(f, "frmMntFoodItem", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_FALSE(f.isVisible());
        // The form object outlives its window, so the new key can still be asked for after the
        // save has closed the screen.
        const long id = f.Id();
        ASSERT_GT(id, 0);
        EXPECT_EQ(One(QStringLiteral("SELECT itemlevel FROM P_FoodItem WHERE id=%1").arg(id)).toInt(), 2);
        // One sub-item has quantity 1 and the other was raised to 2, so the sum is 3.
        EXPECT_EQ(One(QStringLiteral("SELECT SUM(SubItemQuantity) FROM P_ItemSubItem WHERE ItemId=%1").arg(id)).toInt(), 3);

        // Its price for dinner, from the price dialog of the stored item.
        frmDefinePriceLevel p(id, qv::Currency::fromUnits(88));
        p.show();
        auto* grid = Child<QTableWidget>(p, QStringLiteral("fxgMealPeriod"));
        ASSERT_EQ(grid->rowCount(), 2);
        grid->setCurrentCell(0, 1);
        // Dinner has no row in P_PriceLevel yet, so the box starts from the default price given to
        // the dialog, 88, written with two decimals.
        EXPECT_EQ(Child<QLineEdit>(p, QStringLiteral("medPrice"))->text(), QStringLiteral("88.00"));
        Type(p, QStringLiteral("medPrice"), QStringLiteral("92.5"));
        Press(p, QStringLiteral("cmdUpdate"));
        // The grid shows 92.5 as 92.50, while the table keeps the number itself.
        EXPECT_EQ(grid->item(0, 2)->text(), QStringLiteral("92.50"));
        Shot(p, "frmDefinePriceLevel", lang);
        EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE FoodItemId=%1").arg(id)).toDouble(), 92.5);
    }
}

TEST_F(MenuItemsForms, TheSubItemsFollowTheTypeOfTheItem)
{
    qv::g().gLangIndex = 0;
    // Set lunch is on level 2 and holds Soup and Tea, both on level 3. This gives the change of
    // type below something to clear.
    Exec("INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,FoodCode,CategoryId,rec_status) VALUES "
         "(1,'F',3,'Soup',1,1,'A'),(2,'B',3,'Tea',2,1,'A'),(4,'C',2,'Set lunch',4,1,'A')");
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (1,4,1,1),(2,4,2,1)");
    frmMntFoodItem f(1, 4);
    f.show();
    auto* type = Child<QComboBox>(f, QStringLiteral("cboItemType"));
    auto* subs = Child<QTableWidget>(f, QStringLiteral("lvAssignedItems"));
    ASSERT_EQ(subs->rowCount(), 2);
    // Counts what the picker offers. Both lists are added together because sub-items already
    // assigned stand in the second one. Cancel leaves the assignment alone, and a result of -1
    // means that the picker did not open.
    const auto offered = [&] {
        int count = -1;
        qvtest::DialogScript script;
        script.On<frmSelSubItem>([&count](frmSelSubItem& p) {
            count = p.findChild<QListWidget*>(QStringLiteral("List1"))->count() +
                    p.findChild<QListWidget*>(QStringLiteral("List2"))->count();
            p.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
        });
        Press(f, QStringLiteral("cmdAssignSubItems"));
        return count;
    };
    EXPECT_EQ(offered(), 2); // a set meal holds the food and the beverage

    // Food stands on the level of its sub-items: asked first; No keeps the set meal and its list.
    type->setCurrentIndex(1);
    // Setting the index in code sends the same change signal as a choice by hand, so the question
    // is asked here. No answer was queued, which counts as No, and the box goes back to set meal.
    EXPECT_TRUE(Said(41016));
    EXPECT_EQ(type->currentIndex(), 0);
    EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblLevel"))->text(), QStringLiteral("2"));
    EXPECT_EQ(subs->rowCount(), 2);
    // Yes clears them, and the picker now offers what food may hold: nothing of level 3.
    user.Answer(qv::vbYes);
    type->setCurrentIndex(1);
    EXPECT_EQ(type->currentIndex(), 1);
    EXPECT_EQ(subs->rowCount(), 0);
    EXPECT_EQ(offered(), 0);
    // These boxes are closed for a set meal. Now that the item is food, a kitchen and a printer
    // are chosen before the save.
    Child<QComboBox>(f, QStringLiteral("cboKitchen"))->setCurrentIndex(0);
    Child<QComboBox>(f, QStringLiteral("cboPrinter"))->setCurrentIndex(0);
    Press(f, QStringLiteral("cmdSave"));
    // Emptying the grid changed the screen alone; the save is what removes the two rows seeded for
    // item 4.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_ItemSubItem WHERE ItemId=4")).toInt(), 0);
}

TEST_F(MenuItemsForms, APriceTypedWithWordsAfterItIsStoredAsItsNumber)
{
    qv::g().gLangIndex = 0;
    frmMntFoodItem f(0, 0);
    f.show();
    Child<QComboBox>(f, QStringLiteral("cboItemType"))->setCurrentIndex(1); // food
    Type(f, QStringLiteral("txtDescription0"), QStringLiteral("Steak"));
    // The number at the start counts and the words after it are dropped, so 12.50 each is stored
    // as 12.5.
    Type(f, QStringLiteral("medPrice"), QStringLiteral("12.50 each"));
    Press(f, QStringLiteral("cmdSave"));
    ASSERT_GT(f.Id(), 0);
    EXPECT_EQ(One(QStringLiteral("SELECT defaultprice FROM P_FoodItem WHERE id=%1").arg(f.Id())).toDouble(), 12.5);

    // The price dialog reads a box the same way, on leaving it and on Update.
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
    Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--')");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES (1,1,'Lunch',90)");
    // The dialog is given 12 as the default, which differs from the price typed below, so 9.5 in
    // the table can only come from the box.
    frmDefinePriceLevel p(f.Id(), qv::Currency::fromUnits(12));
    p.show();
    Child<QTableWidget>(p, QStringLiteral("fxgMealPeriod"))->setCurrentCell(0, 1);
    // The hyphen in the words after the number must not disturb the reading: 9.5 off-peak gives
    // 9.5.
    Type(p, QStringLiteral("medPrice"), QStringLiteral("9.5 off-peak"));
    Press(p, QStringLiteral("cmdUpdate"));
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE FoodItemId=%1").arg(f.Id())).toDouble(), 9.5);
}

// Prices with three decimals have to survive the way from the table through the box and back.
// Taking over the shortened text of the box would lose the last digit.
TEST_F(MenuItemsForms, ThePriceDialogKeepsEveryDecimalOfAPrice)
{
    Exec("INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,defaultprice,rec_status) VALUES "
         "(1,'F',3,'Soup',4.125,'A')");
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
    Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--')");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES "
         "(1,1,'Lunch',90),(2,1,'Dinner',90)");
    // Lunch gets a price of its own, while Dinner has none and falls back on the default of 4.125.
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,1,1,12.345)");
    frmDefinePriceLevel p(1, *qv::Currency::parse(QStringLiteral("4.125")));
    p.show();
    auto* grid = Child<QTableWidget>(p, QStringLiteral("fxgMealPeriod"));
    auto* box = Child<QLineEdit>(p, QStringLiteral("medPrice"));
    // The grid lists Dinner (no price of its own: the default) before Lunch.
    const struct {
        int row;
        long period;
        const char* typed; // nothing: the row's price as it came into the box
        double stored;
    } cases[] = {{1, 1, nullptr, 12.345}, {0, 2, nullptr, 4.125}, {0, 2, "7.125", 7.125}, {1, 1, "12.5", 12.5}};
    // One dialog serves all the cases, and the table carries over from one to the next. Dinner is
    // therefore first stored with its untouched default, 4.125, and after that with the typed
    // 7.125.
    for (const auto& c : cases) {
        // Choosing the row brings its price into the box. Where nothing is typed, Update has to
        // store that price in full: 12.345 for Lunch, not a value rounded to two decimals.
        grid->setCurrentCell(c.row, 1);
        if (c.typed) {
            Type(p, QStringLiteral("medPrice"), QString::fromLatin1(c.typed));
            // The signal is sent by hand to stand for leaving the box, so that whatever the dialog
            // does with the text at that point has run before Update.
            Q_EMIT box->editingFinished();
        }
        Press(p, QStringLiteral("cmdUpdate"));
        EXPECT_DOUBLE_EQ(
            One(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE service_item_id=%1 AND FoodItemId=1").arg(c.period))
                .toDouble(),
            c.stored)
            << c.period << (c.typed ? c.typed : "");
    }
}

TEST_F(MenuItemsForms, ARefusedItemSaveKeepsTheScreenAndItsInput)
{
    qv::g().gLangIndex = 0;
    frmMntFoodItem f(0, 0);
    f.show();
    Child<QComboBox>(f, QStringLiteral("cboItemType"))->setCurrentIndex(1); // food
    // Index -1 means that no kitchen is chosen, which is enough to refuse a food item even though
    // its name is filled in.
    Child<QComboBox>(f, QStringLiteral("cboKitchen"))->setCurrentIndex(-1);
    Type(f, QStringLiteral("txtDescription0"), QStringLiteral("Steak"));
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(340));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtDescription0"))->text(), QStringLiteral("Steak"));
    // The refused save leaves the table empty, not even holding a half-filled row.
    EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_FoodItem")).toInt(), 0);
    // Price mode "M" locks the price at 0.
    Child<QComboBox>(f, QStringLiteral("cboShowPriceMode"))->setCurrentIndex(1);
    EXPECT_FALSE(Enabled(f, QStringLiteral("medPrice")));
    EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("medPrice"))->text(), QStringLiteral("0"));
    f.close();
}

TEST_F(MenuItemsForms, AnItemChangedElsewhereIsShownAsStoredInsteadOfOverwritten)
{
    qv::g().gLangIndex = 0;
    Exec("INSERT INTO P_FoodItem (id,FoodCode,ItemType,itemlevel,descriptionLang1,defaultprice,cooktime,IsAskQuantity,"
         "CategoryId,KitchenId,PrinterId,color,notes,ShowPriceMode,rec_status) VALUES "
         "(7,70,'F',3,'Steak',19.95,15,1,1,1,1,'255','Rare','A','A')");
    frmMntFoodItem f(1, 7);
    f.show();
    // The form has already read item 7, so this stands for another workstation that saves first.
    // The form still holds Steak and 19.95.
    Exec("UPDATE P_FoodItem SET descriptionLang1='Rib steak', defaultprice=21.5 WHERE id=7");
    Type(f, QStringLiteral("medPrice"), QStringLiteral("18"));
    Press(f, QStringLiteral("cmdSave"));
    // The save finds that the stored item differs from what was read, says 41500 and writes
    // nothing. The screen then shows the stored values, so the typed 18 gives way to 21.5.
    EXPECT_TRUE(Said(41500));
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(One(QStringLiteral("SELECT defaultprice FROM P_FoodItem WHERE id=7")).toDouble(), 21.5);
    EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtDescription0"))->text(), QStringLiteral("Rib steak"));
    EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("medPrice"))->text(), QStringLiteral("21.5"));
    // Typed again over what is now shown, the change is saved.
    Type(f, QStringLiteral("medPrice"), QStringLiteral("18"));
    // This save compares with the values read after the refusal, so it goes through. The name
    // stays Rib steak, which shows that the old one is not written back.
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(One(QStringLiteral("SELECT defaultprice FROM P_FoodItem WHERE id=7")).toDouble(), 18);
    EXPECT_EQ(One(QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE id=7")).toString(), QStringLiteral("Rib steak"));
}

TEST_F(MenuItemsForms, TheListEditsTheChosenRowAndDeletesIt)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        Exec("DELETE FROM P_FoodItem");
        // Soup and Tea share category 1, Set lunch stands in category 2, and Tea is inactive. The
        // last row is a modifier, type P, which the list leaves out.
        Exec("INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,FoodCode,CategoryId,KitchenId,PrinterId,"
             "defaultprice,color,cooktime,rec_status) VALUES "
             "(1,'F',3,'Soup',1,1,1,1,12.5,'255',10,'A'),(2,'B',3,'Tea',2,1,1,1,3,'',NULL,'I'),"
             "(3,'C',2,'Set lunch',3,2,1,1,88,'65280',NULL,'A'),(4,'P',NULL,'Extra',NULL,NULL,NULL,NULL,1,'','','A')");
        user.shown.clear();
        frmListFoodItems f;
        std::vector<std::pair<long, long>> opened;
        // The callback is replaced so that Edit notes the mode and the key instead of opening the
        // item screen.
        f.openItem = [&](long mode, long id) { opened.push_back({mode, id}); };
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->rowCount(), 3); // the modifier is not listed
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        // A category shows once over its items: the two items of the first category share one cell.
        const auto widestSpan = [flex] {
            // Qt reports a row span of 1 for a cell that is not merged. A widest span of 2
            // therefore means that Soup and Tea share their category cell, and 1 means that no
            // cell is merged.
            int widest = 0;
            for (int r = 0; r < flex->rowCount(); ++r) widest = std::max(widest, flex->rowSpan(r, 1));
            return widest;
        };
        EXPECT_EQ(widestSpan(), 2);
        // The text to look for is queued before the press. Set leads to Set lunch, and the row
        // found becomes the current one, which is what enables Edit.
        user.inputAnswers.push_back(QStringLiteral("Set"));
        Press(f, QStringLiteral("cmdLocateFood"));
        ASSERT_TRUE(Enabled(f, QStringLiteral("cmdEdit")));
        Press(f, QStringLiteral("cmdEdit"));
        ASSERT_EQ(opened.size(), 1u);
        // Edit passes mode 1 and key 3, the key of Set lunch.
        EXPECT_EQ(opened[0], (std::pair<long, long>{1, 3}));
        Shot(f, "frmListFoodItems", lang);
        Child<QCheckBox>(f, QStringLiteral("ckActiveOnly"))->setChecked(true);
        // Tea drops out as inactive, leaving Soup and Set lunch, one for each category.
        EXPECT_EQ(flex->rowCount(), 2);
        EXPECT_EQ(widestSpan(), 1); // one item per category left: nothing merged
        Child<QCheckBox>(f, QStringLiteral("ckActiveOnly"))->setChecked(false);
        user.safeConfirmAnswers.push_back(true);
        // The filter has refilled the list, so a row is chosen anew before the delete.
        flex->setCurrentCell(0, 3);
        // The name is read before the press because the row is gone afterwards. The check
        // therefore holds for whichever item stands first.
        const QString name = flex->item(0, 3)->text();
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(flex->rowCount(), 2);
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_FoodItem WHERE descriptionLang1='%1'").arg(name)).toInt(), 0);
        f.close();
    }
}

TEST_F(MenuItemsForms, EditItemFromTheDesignerOpensOnlyItemsItKeeps)
{
    qv::ScreenRegistry registry;
    // Besides adding the screens to the registry, this sets the designer hook called below.
    // TearDown takes it out again.
    menuitems_ui::RegisterScreens(registry);
    Exec("INSERT INTO P_FoodItem (id,ItemType,descriptionLang1) VALUES (9,'G','Drinks')");
    qv::orders::designHooks().MntFoodItem(1, 9); // a group: said, not opened
    EXPECT_TRUE(Said(41001));
    for (const char* code : {"MNTFOODITM", "PERIOD", "MNTMODIF", "MNTMODGRP"})
        EXPECT_TRUE(registry.Has(QString::fromLatin1(code)));
}

TEST_F(MenuItemsForms, MealPeriodsAreListedEditedRefusedAndDeleted)
{
    // Only the time of day matters here. 10:00 to 22:00 become the first and last times that a new
    // meal period offers.
    qv::g().gBusinessStartTime = QDateTime(QDate(1899, 12, 30), QTime(10, 0));
    qv::g().gBusinessEndTime = QDateTime(QDate(1899, 12, 30), QTime(22, 0));
    qv::g().gDineInDefaultDuration = 90;
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        Exec("DELETE FROM P_MealPeriodItem");
        Exec("DELETE FROM P_MealPeriod");
        Exec("DELETE FROM P_MealPeriodCategory");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration,mon_from_time,mon_to_time,"
             "mon_rest) VALUES (1,1,'Lunch',90,'11:00 AM','03:00 PM',0),(2,1,'Dinner',120,'06:00 PM','10:00 PM',0)");
        user.shown.clear();

        // A new meal period: every day from the first time to the last; a day refused, then saved.
        {
            // Key 0 asks for a new meal period, and 1 is the P_MealPeriod row it will belong to.
            // The category name on the label is found through that row.
            frmMntItem item(0, 1);
            item.show();
            EXPECT_EQ(Child<QLabel>(item, QStringLiteral("lblCategoryName"))->text(), QStringLiteral("Daily"));
            // Shown as the screens show times, in the screen's language; kept as stored.
            EXPECT_EQ(Child<QComboBox>(item, QStringLiteral("cboFromTime6"))->currentText(), qv::ShowTime(QTime(10, 0)));
            EXPECT_EQ(Child<QComboBox>(item, QStringLiteral("cboToTime6"))->currentText(), qv::ShowTime(QTime(22, 0)));
            // Each entry keeps two values: the text, which follows the language, and the data,
            // which stays in the stored form such as 10:00 AM. Saving can so write the same value
            // in any language.
            EXPECT_EQ(Child<QComboBox>(item, QStringLiteral("cboFromTime6"))->currentData().toString(), QStringLiteral("10:00 AM"));
            EXPECT_EQ(Child<QComboBox>(item, QStringLiteral("cboToTime6"))->currentData().toString(), QStringLiteral("10:00 PM"));
            // The Chinese screens must not show AM or PM, and both of those contain the letter M.
            if (lang > 0) EXPECT_FALSE(Child<QComboBox>(item, QStringLiteral("cboToTime6"))->currentText().contains(u'M'));
            Type(item, QStringLiteral("txtServiceItem"), QStringLiteral("Tea"));
            // The close box before Save or Cancel: said, and the input stays on screen.
            item.close();
            EXPECT_TRUE(Said(307));
            EXPECT_TRUE(item.isVisible());
            EXPECT_EQ(Child<QLineEdit>(item, QStringLiteral("txtServiceItem"))->text(), QStringLiteral("Tea"));
            // Day numbers count from Monday as 0, so box 2 is Wednesday. The first entry leaves
            // that day with an end that is not accepted after its start, and the save is refused
            // with 4045.
            Child<QComboBox>(item, QStringLiteral("cboToTime2"))->setCurrentIndex(0);
            Shot(item, "frmMntItem", lang);
            Press(item, QStringLiteral("cmdSave"));
            EXPECT_TRUE(Said(4045));
            EXPECT_TRUE(item.isVisible());
            // Entry 8 is 12:00 PM, as the stored value below shows, and with it the same open form
            // can be saved.
            Child<QComboBox>(item, QStringLiteral("cboToTime2"))->setCurrentIndex(8);
            Press(item, QStringLiteral("cmdSave"));
            EXPECT_FALSE(item.isVisible());
            EXPECT_EQ(One(QStringLiteral("SELECT wed_to_time FROM P_MealPeriodItem WHERE service_item='Tea'")).toString(),
                      QStringLiteral("12:00 PM"));
        }

        frmListService f;
        std::vector<long> categories;
        // The callback notes the category asked for, so Edit on the category level opens no
        // further screen.
        f.openCategory = [&](long id) { categories.push_back(id); };
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        // Lunch and Dinner were seeded and Tea was saved above, which makes three rows in one
        // category.
        ASSERT_EQ(flex->rowCount(), 3);
        EXPECT_EQ(flex->rowSpan(0, 0), 3); // the category once, over its meal periods
        // The current column decides what Edit works on: column 0 means the category, column 1 the
        // meal period.
        flex->setCurrentCell(0, 0);        // category level
        Press(f, QStringLiteral("cmdEdit"));
        EXPECT_EQ(categories, (std::vector<long>{1}));
        flex->setCurrentCell(1, 1); // meal-period level: Lunch shows its hours
        EXPECT_FALSE(Child<QLabel>(f, QStringLiteral("lblTimeRange0"))->text().isEmpty());
        Shot(f, "frmListService", lang);
        // Each delete that is carried out asks first, so a Yes is queued for it. The rows go from
        // three to two to one.
        user.Answer(qv::vbYes);
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(flex->rowCount(), 2);
        flex->setCurrentCell(0, 1);
        user.Answer(qv::vbYes);
        Press(f, QStringLiteral("cmdDelete"));
        // The last meal period is refused with 2091, so no answer is queued for this press and the
        // row stays.
        flex->setCurrentCell(0, 1);
        Press(f, QStringLiteral("cmdDelete")); // the last one
        EXPECT_TRUE(Said(2091));
        EXPECT_EQ(flex->rowCount(), 1);
        f.close();
    }
}

TEST_F(MenuItemsForms, TheMealPeriodListSortsByAHeadingAndShowsItsBookingColumns)
{
    qv::g().gLangIndex = 0;
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily'),(2,'Weekend')");
    Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--'),(2,2,'--')");
    // Internet booking is held as Y or N and upload as -1 or 0. Brunch has no start date, which
    // matters for the sort by date further down.
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration,accept_ibook,upload,effective_from) "
         "VALUES (1,1,'Lunch',90,'Y',-1,'2024-12-01 00:00:00'),(2,1,'Dinner',120,'N',0,'2025-01-15 00:00:00'),"
         "(3,2,'Brunch',60,'Y',0,NULL)");
    for (long type : {0L, 1L, 2L}) {
        SCOPED_TRACE(type);
        // The system type is set before the form is created, because it decides which columns are
        // hidden.
        qv::g().gSystemType = type;
        frmListService f;
        std::vector<long> periods;
        f.openPeriod = [&](long id, long) { periods.push_back(id); };
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(flex->columnCount(), 9);
        EXPECT_EQ(flex->horizontalHeaderItem(7)->text(), bas_common::GetLangText(480));
        EXPECT_EQ(flex->horizontalHeaderItem(8)->text(), bas_common::GetLangText(276));
        // The list opens by category and then by name: Dinner and Lunch under Daily, then Brunch
        // under Weekend.
        ASSERT_EQ(flex->item(0, 1)->text(), QStringLiteral("Dinner"));
        EXPECT_EQ(flex->item(0, 7)->text(), bas_common::GetLangText(342)); // no internet bookings
        EXPECT_EQ(flex->item(1, 8)->text(), bas_common::GetLangText(341)); // Lunch is uploaded
        // Quick service shows no duration, internet booking or upload; the reservation type no formula.
        for (int c : {2, 7, 8}) EXPECT_EQ(flex->isColumnHidden(c), type == 1) << c;
        EXPECT_EQ(flex->isColumnHidden(6), type == 2);

        // By name twice: descending, marked; no row chosen until one is touched.
        Q_EMIT flex->horizontalHeader()->sectionClicked(1);
        // The signal stands for a click on the heading. The second one on the same column turns
        // the order round: Lunch, Dinner, Brunch.
        Q_EMIT flex->horizontalHeader()->sectionClicked(1);
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));
        // Sorting leaves no current row, so Edit or Delete cannot act on a row that has merely
        // moved into the old place.
        EXPECT_EQ(flex->currentRow(), -1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Lunch"));
        flex->setCurrentCell(0, 1);
        Press(f, QStringLiteral("cmdEdit"));
        EXPECT_EQ(periods, (std::vector<long>{1})); // the row touched, wherever the sort put it
        // By the date it starts, not by its text: December 2024 before January 2025.
        Q_EMIT flex->horizontalHeader()->sectionClicked(4);
        // Brunch has no date and comes first, so the two dated rows stand at 1 and 2.
        EXPECT_EQ(flex->item(1, 1)->text(), QStringLiteral("Lunch"));
        EXPECT_EQ(flex->item(2, 1)->text(), QStringLiteral("Dinner"));
        // The pictures are not repeated for the other system types, which would write to the same
        // name.
        if (type == 0) Shot(f, "frmListService-sorted", 0);
        f.close();
    }
}

TEST_F(MenuItemsForms, AMealPeriodChangedElsewhereIsShownAsStoredInsteadOfOverwritten)
{
    qv::g().gLangIndex = 0;
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
    Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--')");
    // The record is built and saved through the meal period logic instead of by SQL, so it has the
    // day times the screen needs when it is saved again later.
    menuitems::MealPeriodRecord r =
        menuitems::NewMealPeriod(1, {QStringLiteral("10:00 AM"), QStringLiteral("03:00 PM"), QStringLiteral("10:00 PM")});
    r.name = QStringLiteral("Lunch");
    r.duration = QStringLiteral("90");
    const menuitems::PeriodSave made = menuitems::SaveMealPeriod(r, QStringLiteral("Duration"));
    ASSERT_TRUE(made.saved);
    frmMntItem item(made.id, 1);
    item.show();
    // The form has read the record by now. There is a single row in the table, so the update needs
    // no condition.
    Exec("UPDATE P_MealPeriodItem SET service_item='Early lunch', duration=60");
    // The description is a field the other change did not touch. The save is refused all the same,
    // because the stored record as a whole has to be as it was read.
    Type(item, QStringLiteral("txtItemDesc"), QStringLiteral("Set menus"));
    Press(item, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(41500));
    EXPECT_TRUE(item.isVisible());
    // A null description shows that nothing from the refused save reached the table.
    EXPECT_TRUE(One(QStringLiteral("SELECT item_desc FROM P_MealPeriodItem")).isNull());
    EXPECT_EQ(Child<QLineEdit>(item, QStringLiteral("txtServiceItem"))->text(), QStringLiteral("Early lunch"));
    EXPECT_EQ(Child<QLineEdit>(item, QStringLiteral("txtDuration"))->text(), QStringLiteral("60"));
    // Typed again over what is now shown, the change is saved.
    Type(item, QStringLiteral("txtItemDesc"), QStringLiteral("Set menus"));
    // The form now holds the values stored elsewhere, so this second save finds no difference and
    // adds the description to them.
    Press(item, QStringLiteral("cmdSave"));
    EXPECT_FALSE(item.isVisible());
    // Joining with a null gives null in SQL, so one comparison covers both columns: the name saved
    // elsewhere and the description typed here.
    EXPECT_EQ(One(QStringLiteral("SELECT service_item || '/' || item_desc FROM P_MealPeriodItem")).toString(),
              QStringLiteral("Early lunch/Set menus"));
}

TEST_F(MenuItemsForms, ANewCategoryAsksForItsFirstMealPeriod)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        Exec("DELETE FROM P_MealPeriod");
        Exec("DELETE FROM P_MealPeriodCategory");
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily')");
        user.shown.clear();
        // Key 0 opens the screen for a new category.
        frmMntCat f(0);
        std::vector<std::pair<long, long>> asked;
        // The callback notes each request for a meal period screen, which would otherwise open
        // right after the save.
        f.openPeriod = [&](long period, long service) { asked.push_back({period, service}); };
        f.show();
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSItem0"))); // nothing to add to before the save
        // While a new category is unsaved, this button carries the save caption and does the
        // saving.
        EXPECT_EQ(Child<QPushButton>(f, QStringLiteral("cmdBtn_0"))->text(), bas_common::GetLangText(301));
        // The typed name differs from the stored Daily in its capital letter alone and is still
        // refused with 2036, so names are compared without regard to case.
        Type(f, QStringLiteral("txtCategoryName"), QStringLiteral("daily"));
        Press(f, QStringLiteral("cmdBtn_0")); // save
        EXPECT_TRUE(Said(2036));
        // The close box while the new category is unsaved: said, and the typed name stays.
        f.close();
        EXPECT_TRUE(Said(307));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtCategoryName"))->text(), QStringLiteral("daily"));
        Type(f, QStringLiteral("txtCategoryName"), QStringLiteral("Weekend"));
        Press(f, QStringLiteral("cmdBtn_0"));
        ASSERT_GT(f.CategoryId(), 1);
        // One request has come in, from the save that succeeded; the refused one asked for
        // nothing.
        ASSERT_EQ(asked.size(), 1u);
        // Period 0 means a new one. The second number is the key of a P_MealPeriod row that the
        // save created, and the query below checks that it belongs to the new category.
        EXPECT_EQ(asked[0].first, 0);
        EXPECT_EQ(
            One(QStringLiteral("SELECT MealPeriodCategoryId FROM P_MealPeriod WHERE Service_id=%1").arg(asked[0].second)).toInt(),
            f.CategoryId());
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSItem0")));
        f.close(); // saved: the close box closes
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(MenuItemsForms, TheCategoryScreenMovesFindsEditsAndWarnsBeforeClosing)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        for (const char* t : {"P_MealPeriodItem", "P_MealPeriod", "P_MealPeriodCategory"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily'),(2,'Weekend')");
        Exec("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (1,1,'--'),(2,2,'--')");
        // Brunch is stored with status I, which the grid later shows as text 319.
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration,accept_ibook,rec_status) VALUES "
             "(1,1,'Lunch',90,'Y','A'),(2,1,'Dinner',120,'N','A'),(3,2,'Brunch',60,'Y','I')");
        user.shown.clear();
        frmMntCat f(1);
        std::vector<long> opened;
        f.openPeriod = [&](long period, long) { opened.push_back(period); };
        // Find gets key 2 from this callback, so the picker does not open.
        f.pickCategory = [] { return QVariant::fromValue(qlonglong(2)); };
        f.show();
        auto* name = Child<QLineEdit>(f, QStringLiteral("txtCategoryName"));
        auto* grid = Child<QTableWidget>(f, QStringLiteral("DataGrid"));
        EXPECT_EQ(name->text(), QStringLiteral("Daily"));
        // While the screen is only browsing, the name is locked. Edit is what opens it.
        EXPECT_FALSE(name->isEnabled());
        EXPECT_EQ(grid->rowCount(), 2);
        EXPECT_EQ(Child<QPushButton>(f, QStringLiteral("cmdBtn_3"))->text(), bas_common::GetLangText(297));
        EXPECT_FALSE(Child<QPushButton>(f, QStringLiteral("cmdBtn_2"))->isVisible()); // no delete of a category here
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdSItem0")));
        qvui::SelectGridRow(grid, 1); // by name: Dinner, then Lunch
        Press(f, QStringLiteral("cmdSItem1"));
        // Row 1 is Lunch, and the request carries its key, 1.
        EXPECT_EQ(opened, (std::vector<long>{1}));

        // Moving to another category refills the grid as well: Weekend has the single meal period
        // Brunch.
        Press(f, QStringLiteral("cmdBtn_7")); // last
        EXPECT_EQ(name->text(), QStringLiteral("Weekend"));
        EXPECT_EQ(grid->rowCount(), 1);
        EXPECT_EQ(qvui::CellText(grid, 0, 1), QStringLiteral("Brunch"));
        EXPECT_EQ(qvui::CellText(grid, 0, 6), bas_common::GetLangText(319));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdBtn_6"))); // no next after the last
        Press(f, QStringLiteral("cmdBtn_4"));                 // first
        EXPECT_EQ(name->text(), QStringLiteral("Daily"));
        Press(f, QStringLiteral("cmdBtn_3")); // find
        EXPECT_EQ(name->text(), QStringLiteral("Weekend"));

        // Edit: the name opens, the meal periods wait; close is refused while it is open.
        Press(f, QStringLiteral("cmdBtn_1"));
        EXPECT_TRUE(name->isEnabled());
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdSItem0")));
        Type(f, QStringLiteral("txtCategoryName"), QStringLiteral("Weekends"));
        // The refusal leaves the screen in edit with the typed name, so the Cancel below still has
        // something to take back.
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_TRUE(Said(307));
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(name->text(), QStringLiteral("Weekends"));
        // The buttons change their meaning with the state of the screen. While an existing
        // category is edited, cmdBtn_0 cancels and cmdBtn_1 saves, whereas for a new category
        // cmdBtn_0 saves.
        Press(f, QStringLiteral("cmdBtn_0")); // cancel
        EXPECT_EQ(name->text(), QStringLiteral("Weekend"));
        Press(f, QStringLiteral("cmdBtn_1"));
        Type(f, QStringLiteral("txtCategoryName"), QStringLiteral("Weekends"));
        Press(f, QStringLiteral("cmdBtn_1")); // save
        // The name is read from the table because the box alone would also show a change that was
        // not stored.
        EXPECT_EQ(One(QStringLiteral("SELECT category_name FROM P_MealPeriodCategory WHERE MealPeriodCategoryId=2")).toString(),
                  QStringLiteral("Weekends"));
        EXPECT_FALSE(name->isEnabled());
        // Daily has two meal periods to show in the picture. With the edit saved, the close button
        // is accepted.
        Press(f, QStringLiteral("cmdBtn_4"));
        qvui::SelectGridRow(grid, 0);
        Shot(f, "frmMntCat", lang);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
    }
}

TEST_F(MenuItemsForms, TheCategoryPickerHandsBackTheChosenKey)
{
    // The picker changes nothing in the table, so the three categories are seeded once for all
    // languages.
    Exec("DELETE FROM P_MealPeriodCategory");
    Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (1,'Daily'),(2,'Weekend'),(3,'Banquet')");
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        frmListCat picker;
        picker.show();
        auto* list = Child<QListWidget>(picker, QStringLiteral("dblCategory"));
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("Weekend")); // Z to A
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("Banquet"));
        // With no row chosen, the press must neither close the picker nor hand back a key.
        Press(picker, QStringLiteral("cmdPick")); // nothing chosen yet: stays
        EXPECT_TRUE(picker.isVisible());
        // From Z to A the rows are Weekend, Daily and Banquet, so row 1 is Daily with key 1. The
        // key comes from the entry, not from its place in the list.
        list->setCurrentRow(1);
        Shot(picker, "frmListCat", lang);
        Press(picker, QStringLiteral("cmdPick"));
        EXPECT_FALSE(picker.isVisible());
        EXPECT_EQ(picker.SelectedValue().toLongLong(), 1);
        // A caller that knows the picker as a plain widget can reach the key by property name, so
        // both ways have to give the same value.
        EXPECT_EQ(picker.property("SelectedValue").toLongLong(), 1); // as the record bar's Find reads it

        frmListCat closed;
        closed.show();
        Press(closed, QStringLiteral("cmdExit"));
        // Leaving without a choice gives an invalid QVariant, which a caller can tell apart from a
        // key of 0.
        EXPECT_FALSE(closed.SelectedValue().isValid());
    }
}

} // namespace
