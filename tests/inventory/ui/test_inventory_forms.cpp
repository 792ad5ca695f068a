// The stock items, purchase orders with their line dialog, receiving and recipes on the
// offscreen platform, driven through their buttons, with a screenshot per language.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "core/ui/ListPickers.h"
#include "core/ui/MaintenanceFrame.h"
#include "inventory/InventoryHooks.h"
#include "inventory/ui/frmFoodItemRecipes.h"
#include "inventory/ui/frmInvReceive.h"
#include "inventory/ui/frmMntInventoryItem.h"
#include "inventory/ui/frmMntPO.h"
#include "inventory/ui/frmMntPOLine.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>

namespace {

// Runs the inventory screens against a database and checks what they show, what they say and what
// they store. A test fills the tables with Seed, opens a form, works it through Press, Type and
// Choose, then reads the outcome from the widgets, from the messages kept in user.shown and, with
// One, from the tables. Connection, language and clock are shared through qv::g(), so rows and
// language are set before the form is built. Another workstation is played by an Exec between two
// steps. The tests that loop over languages repeat their whole run per index of kLanguages, whose
// entries end the screenshot names.
const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class InventoryForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        // The base comes first: the databases and the state in qv::g() are set on top of what it
        // prepares.
        QvTest::SetUp();
        OpenDatabases();
        // A fixed "now" keeps date-dependent lists stable. The order screen lists orders from
        // today on, so an order meant to appear there has to be dated 4 March 2026 or later.
        qv::g().gCurrentTime = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
        qv::g().gAutoDepleteInventory = true;
    }
    void TearDown() override
    {
        // The hooks are global; putting default ones back keeps one test's hooks from reaching the
        // next.
        inventory::hooks() = inventory::InventoryHooks();
        QvTest::TearDown();
    }
    // Brings the tables to the same known rows whenever it is called. The language loops call it
    // once per round inside one test, so it has to clear what the round before stored, or the
    // fixed ids would collide.
    void Seed()
    {
        // Rows that refer to others go first: order lines before orders, recipe lines before stock
        // items, items before their group, vendor and location.
        for (const char* t : {"P_POLine", "P_PO", "P_FoodItemInventory", "P_InventoryItem", "P_InventoryGroup",
                              "P_InventoryVendor", "P_InventoryLocation", "P_FoodItem", "P_FoodCategory"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        Exec("INSERT INTO P_InventoryGroup (id,InventoryGroupName) VALUES (1,'Dry goods')");
        Exec("INSERT INTO P_InventoryVendor (id,InventoryVendorName) VALUES (1,'Mill & Co')");
        Exec("INSERT INTO P_InventoryLocation (id,InventoryLocationName) VALUES (1,'Cellar')");
        // Flour has 10 sacks on hand at an average cost of 2 and a purchase price of 3, 40 cups to
        // the sack; Yeast has 2 tins at 12. The tests' expected totals are worked out from these
        // numbers. Neither item names a location.
        Exec("INSERT INTO P_InventoryItem (id,InventoryItemName,PackSizeDescription,RecipeUnitPerPack,RecipeUnitName,"
             "DisplaySequence,PackSizeReOrderPoint,PackSizeReOrderQty,PackSizeQtyOnHand,CostPerPackSizeQty,"
             "PackSizePurchasePrice,InventoryGroupId,InventoryVendorId) VALUES"
             " (1,'Flour','Sack',40,'cup',1,2,10,10,2,3,1,1),(2,'Yeast','Tin',24,'spoon',2,1,4,2,12,12,1,1)");
        Exec("INSERT INTO P_FoodCategory (Id,CategoryName) VALUES (1,'Bakery')");
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType,CategoryId) VALUES (10,101,'Bread','F',1)");
    }
    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    static void Exec(const char* sql) { Exec(QString::fromLatin1(sql)); }
    // Gives the first column of the first row. Without a row it returns a default Value instead of
    // reading from an empty recordset.
    static qv::Value One(const QString& sql)
    {
        qv::Recordset rs = qv::g().gConn->Query(sql);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Finds a widget at any depth below the form by its object name. A missing one is recorded as
    // a failure but still comes back as null, because ASSERT cannot be used in a function that
    // returns a value; the helpers below therefore check again before they use the pointer.
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        // click() on a disabled button does nothing and reports nothing, so the state is checked
        // first. A failed ASSERT leaves this helper, not the test that called it.
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    // Enters text as key presses, so the box's own key handling and validation take part, which
    // setText would bypass.
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        e->setFocus();
        // With the old content selected, the first key replaces it instead of adding to it.
        e->selectAll();
        QTest::keyClicks(e, text);
        // Typed characters alone do not end an edit: Qt emits this signal on Enter or when the
        // focus leaves. It is sent by hand so that the form takes the value over, as when "5"
        // becomes "5.00" in the receiving box.
        Q_EMIT e->editingFinished();
    }
    static void Choose(QWidget& form, const QString& name, int index)
    {
        auto* c = Child<QComboBox>(form, name);
        ASSERT_NE(c, nullptr);
        c->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user. A
        // handler tied to that signal would otherwise miss the change.
        Q_EMIT c->activated(index);
    }
    // Saves the widget as form-language.png, so "frmMntPO" with lang 1 becomes
    // frmMntPO-zh-Hant.png. The index goes straight into kLanguages and must be 0 to 2.
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        // Pending layout and paint events are handled first, so the picture shows the form's
        // present state.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    // The pick list's first row, picked.
    static void PickFirst(frmListOfValue2& pick)
    {
        auto* list = pick.findChild<QTreeWidget*>(QStringLiteral("lvList"));
        ASSERT_NE(list, nullptr);
        // An empty list would give a null item below, and Pick would then have no row to act on.
        ASSERT_GT(list->topLevelItemCount(), 0);
        list->setCurrentItem(list->topLevelItem(0));
        Press(pick, QStringLiteral("cmdPick"));
    }
    // Looks for the text in all messages kept since the last user.shown.clear(), not just the
    // latest one. The text is fetched in the language set at the time of the call, and it may be a
    // part of a longer message.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

TEST_F(InventoryForms, AStockItemIsRefusedThenStored)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Seed();
        user.shown.clear();
        frmMntInventoryItem f;
        f.show();
        auto* grid = Child<QTableWidget>(f, QStringLiteral("flex"));
        ASSERT_EQ(grid->rowCount(), 2);
        // The first row is Flour: 10 on hand x 2.00.
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblTotalPackCost"))->text(), QStringLiteral("$20.00"));
        Press(f, QStringLiteral("cmdNew"));
        Type(f, QStringLiteral("txtInventoryItemName"), QStringLiteral("Sugar"));
        // This is the value that gets the first save refused; changing it to 3 further down is all
        // it takes for the second one to pass.
        Type(f, QStringLiteral("medDisplaySequence"), QStringLiteral("999"));
        Type(f, QStringLiteral("txtPackSizeDesc"), QStringLiteral("Bag"));
        Type(f, QStringLiteral("medPackSizeReorderPoint"), QStringLiteral("2"));
        Type(f, QStringLiteral("medReorderQty"), QStringLiteral("1,250"));
        Type(f, QStringLiteral("medCostPerPackSizeQty"), QStringLiteral("2.50"));
        Type(f, QStringLiteral("medPackSizeQtyOnHand"), QStringLiteral("3"));
        Type(f, QStringLiteral("medRecipeUnitPerPack"), QStringLiteral("40"));
        Type(f, QStringLiteral("txtRecipeUnitName"), QStringLiteral("spoon"));
        // 2.50 / 40 = 0.0625, shown rounded to cents.
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblRecipeUnitCost"))->text(), QStringLiteral("$0.06"));
        // 3 on hand x 2.50. Both labels follow the typed values before anything is saved.
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblTotalPackCost"))->text(), QStringLiteral("$7.50"));
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(4454));
        // Message 3171 goes with a completed save, so it must be absent after the refusal.
        EXPECT_FALSE(Said(3171));
        EXPECT_TRUE(Child<QPushButton>(f, QStringLiteral("cmdSave"))->isEnabled()); // still editing, input kept
        Type(f, QStringLiteral("medDisplaySequence"), QStringLiteral("3"));
        Shot(f, "frmMntInventoryItem", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        // The box was given "1,250" and the stored number is 1: what follows the comma does not
        // count.
        EXPECT_EQ(
            One(QStringLiteral("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE InventoryItemName='Sugar'")).toDouble(), 1);
        // The two seeded items and Sugar: the open grid has taken in the new row.
        EXPECT_EQ(grid->rowCount(), 3);
        // An edit leaves the average cost closed.
        Press(f, QStringLiteral("cmdEdit"));
        EXPECT_FALSE(Child(f, QStringLiteral("medCostPerPackSizeQty"))->isEnabled());
        EXPECT_TRUE(Child(f, QStringLiteral("medPackSizeQtyOnHand"))->isEnabled());
        Press(f, QStringLiteral("cmdCancel"));
        Press(f, QStringLiteral("cmdClose"));
    }
}

// A stock depleted by sales holds more decimals than its box shows: passing through the box is
// no count, so a sale booked meanwhile at another workstation neither refuses the save nor is
// undone by it. A count typed over such a sale is refused, and what was typed stays on screen.
TEST_F(InventoryForms, AStockBoxPassedThroughIsNoCountAndARefusedCountKeepsTheInput)
{
    Seed();
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=? WHERE id=1", {19.958333333333332});
    frmMntInventoryItem f;
    f.show();
    auto* grid = Child<QTableWidget>(f, QStringLiteral("flex"));
    // The statements below all change id 1, so the form has to stand on Flour before the edit
    // begins.
    ASSERT_EQ(grid->item(grid->currentRow(), 3)->text(), QStringLiteral("Flour"));
    auto* onHand = Child<QLineEdit>(f, QStringLiteral("medPackSizeQtyOnHand"));
    // Sends the two focus events straight to the box, as tabbing through would, without a key
    // typed. It does not depend on the offscreen window being the active one.
    const auto passThrough = [](QLineEdit* box) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &in);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(box, &out);
    };
    Press(f, QStringLiteral("cmdEdit"));
    passThrough(onHand);
    // A real change in another field gives the save something to write while the stock box stays
    // uncounted.
    Type(f, QStringLiteral("medReorderQty"), QStringLiteral("12"));
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=PackSizeQtyOnHand-1 WHERE id=1"); // a sale elsewhere
    user.shown.clear();
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(3171));
    EXPECT_FALSE(Said(46003));
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1")).toDouble(), 12);
    // Compared exactly on purpose: a stock written back from the box's shorter text would lose
    // decimals and fail here, and so would the old stock written over the sale.
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1")).toDouble(), 19.958333333333332 - 1);

    // A count typed while another workstation books a sale: refused, the typed values kept.
    Press(f, QStringLiteral("cmdEdit"));
    Type(f, QStringLiteral("medPackSizeQtyOnHand"), QStringLiteral("5"));
    Type(f, QStringLiteral("medReorderQty"), QStringLiteral("7"));
    // The stock differs now from what the form read when Edit was pressed, which is what the count
    // is checked against.
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=8 WHERE id=1");
    user.shown.clear();
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(46003));
    EXPECT_TRUE(Child(f, QStringLiteral("cmdSave"))->isEnabled());
    // Read as numbers, so the way the boxes format them does not matter.
    EXPECT_EQ(qvui::MaintenanceFrame::NumberValue(onHand), 5);
    EXPECT_EQ(qvui::MaintenanceFrame::NumberValue(Child<QLineEdit>(f, QStringLiteral("medReorderQty"))), 7);
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1")).toDouble(), 8);
    // Still the 12 of the first save, not the typed 7: a refused count holds back the other fields
    // too.
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1")).toDouble(), 12);
    // Saved again once told: the count stands over the sale.
    Press(f, QStringLiteral("cmdSave"));
    EXPECT_TRUE(Said(3171));
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1")).toDouble(), 5);
    EXPECT_EQ(One(QStringLiteral("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1")).toDouble(), 7);
}

// New starts on the first storage place of the list; the blank entry stays to be chosen.
TEST_F(InventoryForms, ANewStockItemStartsInTheFirstLocation)
{
    Seed();
    // Attic has the higher id but comes before Cellar by name, so the test can tell the first
    // entry of the list from the first row stored.
    Exec("INSERT INTO P_InventoryLocation (id,InventoryLocationName) VALUES (2,'Attic')");
    frmMntInventoryItem f;
    f.show();
    auto* location = Child<QComboBox>(f, QStringLiteral("cboInventoryLocation"));
    Press(f, QStringLiteral("cmdNew"));
    EXPECT_EQ(location->currentText(), QStringLiteral("Attic"));
    EXPECT_EQ(location->itemText(0), QString());
    // Entry 0 is the blank one. Going back to it has to undo the default that New had set.
    Choose(f, QStringLiteral("cboInventoryLocation"), 0);
    Type(f, QStringLiteral("txtInventoryItemName"), QStringLiteral("Salt"));
    Type(f, QStringLiteral("medDisplaySequence"), QStringLiteral("3"));
    Type(f, QStringLiteral("txtPackSizeDesc"), QStringLiteral("Box"));
    Type(f, QStringLiteral("medPackSizeReorderPoint"), QStringLiteral("1"));
    Type(f, QStringLiteral("medReorderQty"), QStringLiteral("2"));
    Type(f, QStringLiteral("medRecipeUnitPerPack"), QStringLiteral("10"));
    Type(f, QStringLiteral("txtRecipeUnitName"), QStringLiteral("pinch"));
    Press(f, QStringLiteral("cmdSave"));
    // The blank entry is stored as no location at all, not as an id.
    EXPECT_TRUE(
        One(QStringLiteral("SELECT InventoryLocationId FROM P_InventoryItem WHERE InventoryItemName='Salt'")).isNothing());
}

TEST_F(InventoryForms, AnOrderWithTwoLinesIsSavedAndPrinted)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Seed();
        user.shown.clear();
        frmMntPO f;
        f.show();
        Press(f, QStringLiteral("cmdNew"));
        EXPECT_FALSE(Child(f, QStringLiteral("dtpPODateFrom"))->isEnabled());
        Type(f, QStringLiteral("txtRefNumber"), QStringLiteral("MC-100"));
        Type(f, QStringLiteral("medDeliveryCharge"), QStringLiteral("5"));
        // Both rounds pick the first stock item, Flour, so the same item may stand on two lines of
        // an order.
        for (int line = 0; line < 2; ++line) {
            // The script must exist before the button is pressed, because the dialogs run within
            // the click. The pick list opens above the line dialog, so the script goes by the
            // active modal window; the line dialog is met twice, once to open the list and again
            // for quantity and OK.
            qvtest::DialogScript script(qvtest::DialogScript::Match::ActiveModal);
            script.On<frmMntPOLine>([](frmMntPOLine& d) { Press(d, QStringLiteral("cmdListInventory")); })
                .On<frmListOfValue2>([](frmListOfValue2& p) { PickFirst(p); })
                .On<frmMntPOLine>([](frmMntPOLine& d) {
                    Type(d, QStringLiteral("txtQty"), QStringLiteral("4"));
                    Press(d, QStringLiteral("cmdOK"));
                });
            Press(f, QStringLiteral("cmdSItem0"));
        }
        // The header is stored with the first added line, before Save is pressed, and the second
        // line joins it instead of creating another order.
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_PO")).toInt(), 1);
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_POLine")).toInt(), 2);
        EXPECT_EQ(Child<QTableWidget>(f, QStringLiteral("fxgPOLine"))->rowCount(), 2);
        EXPECT_FALSE(Child(f, QStringLiteral("cmdCancel"))->isEnabled()); // lines written: Save ends the edit
        EXPECT_FALSE(Child(f, QStringLiteral("cboVendorName"))->isEnabled());
        Shot(f, "frmMntPO", lang);
        Press(f, QStringLiteral("cmdSave"));
        EXPECT_TRUE(Said(3171));
        EXPECT_DOUBLE_EQ(One(QStringLiteral("SELECT POTotal FROM P_PO")).toDouble(), 29); // 2 x 4 x 3.00 + 5
        // Ordering at 3.00 leaves the item's purchase price as it was.
        EXPECT_DOUBLE_EQ(One(QStringLiteral("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1")).toDouble(), 3);
        Press(f, QStringLiteral("cmdPrintPO"));
        // Print ends in a message in this setup; the printed report itself is covered by
        // test_po_print.cpp.
        EXPECT_TRUE(Said(9701));
        Press(f, QStringLiteral("cmdClose"));
    }
}

TEST_F(InventoryForms, ALineIsReceivedIntoStock)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Seed();
        Exec("INSERT INTO P_PO (id,RefNumber,PODate,InventoryVendorId) VALUES (1,'MC-1','2026-03-01 00:00:00',1)");
        // Two open lines, so that one is left to receive after the first: 5 sacks of Flour at 3
        // and 1 tin of Yeast at 12.
        Exec("INSERT INTO P_POLine (Id,POId,InventoryItemId,Quantity,Price) VALUES (1,1,1,5,3),(2,1,2,1,12)");
        user.shown.clear();
        frmInvReceive f;
        f.show();
        // The vendor comes first, and the order is then chosen from the order box.
        Choose(f, QStringLiteral("cboVendor"), 1);
        Choose(f, QStringLiteral("cboPONumber"), 0);
        auto* grid = Child<QTableWidget>(f, QStringLiteral("fxgPOLine"));
        ASSERT_EQ(grid->rowCount(), 2);
        Type(f, QStringLiteral("txtQtyReceived"), QStringLiteral("5"));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtQtyReceived"))->text(), QStringLiteral("5.00"));
        // The answer is queued beforehand, since the question comes up while the click is still
        // running.
        user.Answer(qv::vbYes);
        Press(f, QStringLiteral("cmdReceive"));
        EXPECT_TRUE(Said(4494));
        EXPECT_FALSE(Said(4773));
        // 10 on hand + 5 received.
        EXPECT_DOUBLE_EQ(One(QStringLiteral("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1")).toDouble(), 15);
        // The new cost is the average weighted by quantity: (10 x 2 + 5 x 3) / 15 = 2.333... It
        // has no exact binary form, hence the tolerance.
        EXPECT_NEAR(One(QStringLiteral("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=1")).toDouble(), 35.0 / 15.0,
                    1e-9);
        // Line 1 is received: Receive waits for an open line.
        EXPECT_FALSE(Child(f, QStringLiteral("cmdReceive"))->isEnabled());
        // Moving to the Yeast line, which is still open, has to enable the button again.
        grid->setCurrentCell(1, 0);
        EXPECT_TRUE(Child(f, QStringLiteral("cmdReceive"))->isEnabled());
        Shot(f, "frmInvReceive", lang);
        Press(f, QStringLiteral("cmdClose"));
    }
}

TEST_F(InventoryForms, ARecipeLineIsAddedWithItsCost)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Seed();
        user.shown.clear();
        frmFoodItemRecipes f;
        f.show();
        ASSERT_EQ(Child<QTableWidget>(f, QStringLiteral("fxgFoodItem"))->rowCount(), 1);
        {
            // The inner block ends this script before the second pick sets up its own.
            qvtest::DialogScript script;
            script.On<frmListOfValue2>([](frmListOfValue2& p) { PickFirst(p); });
            Press(f, QStringLiteral("cmdListInventory"));
        }
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblInventoryItemName"))->text(), QStringLiteral("Flour"));
        Type(f, QStringLiteral("medUnitUsed"), QStringLiteral("4"));
        Press(f, QStringLiteral("cmdAdd"));
        // Bread, id 10, is the one food item seeded, so the recipe line belongs to it without a
        // choice being made.
        EXPECT_EQ(One(QStringLiteral("SELECT UnitUse FROM P_FoodItemInventory WHERE FoodItemId=10")).toDouble(), 4);
        EXPECT_EQ(Child<QTableWidget>(f, QStringLiteral("fxgRecipe"))->rowCount(), 1);
        EXPECT_EQ(Child<QLabel>(f, QStringLiteral("lblTotalCost"))->text(), QStringLiteral("$0.20")); // 2.00 / 40 x 4
        // The same stock item again: refused at the pick.
        {
            qvtest::DialogScript script;
            script.On<frmListOfValue2>([](frmListOfValue2& p) { PickFirst(p); });
            Press(f, QStringLiteral("cmdListInventory"));
        }
        // Flour is already in the recipe, so picking it a second time brings message 4270.
        EXPECT_TRUE(Said(4270));
        Shot(f, "frmFoodItemRecipes", lang);
        Press(f, QStringLiteral("cmdClose"));
    }
}

TEST_F(InventoryForms, AnOrderChangedElsewhereBeforeAnAddedLineIsNotWrittenOverLater)
{
    // The two ways an order can change under an open edit, with the message that answers each:
    // 41500 for a changed header, 39001 for one that is gone.
    const struct {
        const char* elsewhere;
        long said;
    } cases[] = {{"UPDATE P_PO SET RefNumber='MC-1b' WHERE id=1", 41500}, {"DELETE FROM P_PO WHERE id=1", 39001}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere);
        Seed();
        // Both dates lie after the fixture's 4 March, so the screen lists them. Order 2 is there
        // as the neighbour that a misdirected save would hit once order 1 is deleted.
        Exec("INSERT INTO P_PO (id,RefNumber,PODate,InventoryVendorId) VALUES (1,'MC-1','2026-03-05 00:00:00',1),"
             "(2,'MC-2','2026-03-06 00:00:00',1)");
        user.shown.clear();
        frmMntPO f;
        f.show();
        Press(f, QStringLiteral("cmdEdit")); // order 1
        // Run after Edit has read the order, so the form now holds outdated values.
        Exec(QString::fromLatin1(c.elsewhere));
        Type(f, QStringLiteral("txtRefNumber"), QStringLiteral("X"));
        Press(f, QStringLiteral("cmdSItem0")); // Add writes the header first, and is refused
        EXPECT_TRUE(Said(c.said));
        // Saving now must not write this screen's values over the change, nor onto the next order.
        Child<qvui::MaintenanceFrame>(f, QStringLiteral("fraMaintenance"))->Save();
        // Counted over all orders, so "X" is found whether it landed on order 1, on order 2 or on
        // a new row.
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM P_PO WHERE RefNumber='X'")).toInt(), 0);
        EXPECT_EQ(One(QStringLiteral("SELECT RefNumber FROM P_PO WHERE id=2")).toString(), QStringLiteral("MC-2"));
        EXPECT_NE(Child<QLineEdit>(f, QStringLiteral("txtRefNumber"))->text(), QStringLiteral("X")); // shown as stored
        Press(f, QStringLiteral("cmdClose"));
    }
}

} // namespace
