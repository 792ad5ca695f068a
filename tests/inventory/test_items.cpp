// Stock items without a screen: the checks in their order, the computed cost and value, the
// edit that leaves stock booked elsewhere alone, and the delete that keeps ordered items.
#include "InventoryFixture.h"
#include "inventory/MntInventoryItemLogic.h"

using namespace inventory;
using Outcome = MntInventoryItemLogic::Outcome;
using Field = MntInventoryItemLogic::Field;

namespace {

// Puts item records through MntInventoryItemLogic and reads the rows back with SQL, so that a
// reported outcome is checked against what was stored. The usual path is StartNew or Select, then
// a record from Valid() or Current(), one or more changes to it, then Save or Delete. Where Exec
// changes the row between Current() and Save, it plays another workstation, and the result turns
// on which fields the user changed after the read. Refusals are recognised by the field handed
// back and by the text number shown, so user.shown is cleared wherever an earlier message could
// satisfy a later check.
class Items : public inventorytest::InventoryTest {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Load reads the database the tests work on. A fatal
        // failure here makes googletest skip the test body, so no test runs on a list that did not
        // load.
        InventoryTest::SetUp();
        ASSERT_TRUE(logic.Load());
    }
    // A record that passes every check of Save, so a test that spoils one field knows which check
    // refused it. New required fields or tighter ranges must be met here too, or the table of
    // refusals below would stop at the wrong field.
    static InventoryItemRecord Valid()
    {
        InventoryItemRecord r;
        r.name = QStringLiteral("Sugar");
        r.packDescription = QStringLiteral("Bag");
        r.recipeUnitName = QStringLiteral("spoon");
        r.displaySequence = 4;
        r.reorderPoint = 1;
        r.reorderQty = 5;
        r.recipeUnitPerPack = 100;
        r.qtyOnHand = 2;
        r.cost = 3;
        r.purchasePrice = 3.1;
        r.groupId = 1;
        r.vendorId = 1;
        return r;
    }
    // The key must be listed: RowOfKey answers -1 for one that is not, as the item with the lost
    // group shows further down.
    void Select(long key) { logic.List().SetCurrentRow(logic.List().RowOfKey(key)); }

    // googletest builds a new fixture object for each test, so no selection or pending new record
    // carries over from one test to the next.
    MntInventoryItemLogic logic;
};

TEST_F(Items, RangesRefuseBothBounds)
{
    // Both bounds are outside the range: with an upper bound of 999, 998 passes and 999 is refused
    // with 4454, while 0 against a lower bound of 0 is refused with 4455.
    const struct {
        double value, lower, upper;
        long text; // 0 passes
    } cases[] = {
        {0.01, 0, 99999.99, 0}, {99999.98, 0, 99999.99, 0}, {0, 0, 99999.99, 4455}, {99999.99, 0, 99999.99, 4454},
        {1, 0, 999, 0},         {998, 0, 999, 0},           {999, 0, 999, 4454},    {-3, 0, 999, 4455},
    };
    for (const auto& c : cases) {
        const QString why = MntInventoryItemLogic::RangeRefusal(c.value, c.lower, c.upper);
        if (c.text == 0) {
            EXPECT_TRUE(why.isEmpty()) << c.value;
        } else {
            // Twelve significant digits are needed for the upper bound: with the default of six,
            // 99999.99 would come out as 100000. The lower bound is 0 in every row, hence the
            // fixed text.
            const QString bound = c.text == 4454 ? QString::number(c.upper, 'g', 12) : QStringLiteral("0");
            EXPECT_EQ(why, bas_common::GetLangText(c.text) + bound) << c.value;
        }
    }
    // Reading ends at the comma, so a typed 1,250 counts as 1 and not as 1250.
    EXPECT_EQ(qv::MaintenanceLogic::PlainNumber(QStringLiteral("1,250")), QStringLiteral("1"));
}

TEST_F(Items, ChecksRunInOrderAndWriteNothingOnARefusal)
{
    // Text 340 stands for a required value left out, 4454 and 4455 for the upper and lower bound,
    // 3169 for a negative amount and 3172 for a name in use. A name of two blanks counts as empty,
    // and FLOUR collides with the stored Flour, so names are compared without regard to case.
    const struct {
        void (*spoil)(InventoryItemRecord&);
        Field field;
        long text;
    } cases[] = {
        {[](InventoryItemRecord& r) { r.name = QStringLiteral("  "); }, Field::Name, 340},
        {[](InventoryItemRecord& r) { r.displaySequence = 999; }, Field::DisplaySequence, 4454},
        {[](InventoryItemRecord& r) { r.packDescription.clear(); }, Field::PackDescription, 340},
        {[](InventoryItemRecord& r) { r.reorderPoint = 0; }, Field::ReorderPoint, 4455},
        {[](InventoryItemRecord& r) { r.reorderQty = 99999.99; }, Field::ReorderQty, 4454},
        {[](InventoryItemRecord& r) { r.cost = -0.01; }, Field::Cost, 3169},
        {[](InventoryItemRecord& r) { r.purchasePrice = -0.01; }, Field::PurchasePrice, 3169},
        {[](InventoryItemRecord& r) { r.recipeUnitPerPack = 0; }, Field::RecipeUnitPerPack, 4455},
        {[](InventoryItemRecord& r) { r.recipeUnitName.clear(); }, Field::RecipeUnitName, 340},
        {[](InventoryItemRecord& r) { r.groupId = 0; }, Field::Group, 340},
        {[](InventoryItemRecord& r) { r.vendorId = 0; }, Field::Vendor, 340},
        {[](InventoryItemRecord& r) { r.name = QStringLiteral("FLOUR"); }, Field::Name, 3172},
    };
    for (const auto& c : cases) {
        // Several rows expect the same text, 340 for instance, so a message left from the row
        // before could hide a missing one.
        user.shown.clear();
        logic.List().StartNew();
        InventoryItemRecord r = Valid();
        c.spoil(r);
        Field refused = Field::None;
        // Which kind of refusal it was is left open here; the field and the text tell the checks
        // apart.
        EXPECT_NE(logic.Save(r, &refused), Outcome::Saved);
        EXPECT_EQ(refused, c.field);
        // Text 3172 has a mark to be filled in, so the message shown is compared with the filled
        // text and not with the bare one.
        if (c.text == 3172)
            EXPECT_TRUE(SaidText(bas_common::FillPercentMarks(bas_common::GetLangText(3172), {bas_common::GetLangText(4436)})));
        else
            EXPECT_TRUE(Said(c.text)) << c.text;
        EXPECT_EQ(Count("P_InventoryItem"), 3);
    }
    // A cost and a price of 0 pass.
    logic.List().StartNew();
    InventoryItemRecord r = Valid();
    r.cost = 0;
    r.purchasePrice = 0;
    EXPECT_EQ(logic.Save(r), Outcome::Saved);
}

TEST_F(Items, UnitCostAndStockValue)
{
    // 2.5 for a pack of 40 units is 0.0625 a unit, shown as $0.06. A pack of 0 units is not
    // divided by and gives 0.00 without the dollar sign.
    EXPECT_EQ(MntInventoryItemLogic::UnitCostText(2.5, 40), QStringLiteral("$0.06"));
    EXPECT_EQ(MntInventoryItemLogic::TotalCostText(2.5, 3), QStringLiteral("$7.50"));
    EXPECT_EQ(MntInventoryItemLogic::UnitCostText(2.5, 0), QStringLiteral("0.00"));
    EXPECT_EQ(MntInventoryItemLogic::TotalCostText(1234.5, 1000), QStringLiteral("$1,234,500.00"));
    EXPECT_TRUE(MntInventoryItemLogic::TotalCostText(2.5, -2).startsWith(u'-'));
    // An average cost left by receiving has more decimals than an amount: 300 packs at 3.3333...
    // are worth 1,000.00, not 300 times 3.3333.
    EXPECT_EQ(MntInventoryItemLogic::TotalCostText(10.0 / 3, 300), QStringLiteral("$1,000.00"));
}

TEST_F(Items, ANewItemIsStoredAndBecomesCurrent)
{
    logic.List().StartNew();
    InventoryItemRecord r = Valid();
    r.locationId = 1;
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    const long key = logic.List().SavedKey();
    EXPECT_EQ(logic.List().CurrentKey(), key);
    const InventoryItemRecord stored = logic.Current();
    EXPECT_EQ(stored.name, QStringLiteral("Sugar"));
    EXPECT_EQ(stored.cost, 3);
    EXPECT_EQ(stored.qtyOnHand, 2);
    EXPECT_EQ(stored.locationId, 1);
    EXPECT_TRUE(stored.active);
    // Its own unchanged name is no duplicate.
    Select(key);
    logic.Current();
    EXPECT_EQ(logic.Save(stored), Outcome::Saved);
}

TEST_F(Items, AnEditKeepsTheAverageCostAndStockBookedElsewhere)
{
    Select(1);
    InventoryItemRecord r = logic.Current();
    // Receiving and a sale at other workstations meanwhile.
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=8,CostPerPackSizeQty=2.75,PackSizePurchasePrice=3 WHERE id=1");
    // The cost sent differs from both the one read and the one stored since, so the 2.75 found
    // below proves that Save skips this column.
    r.cost = 99; // never written on an edit
    r.reorderQty = 12;
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    // Stock and purchase price were not touched after the read, so Save leaves the 8 and the 3
    // written meanwhile. Only the reorder quantity, changed to 12, reaches the row.
    EXPECT_EQ(One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(), 8);
    EXPECT_EQ(One("SELECT CostPerPackSizeQty FROM P_InventoryItem WHERE id=1").toDouble(), 2.75);
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1").toDouble(), 3);
    EXPECT_EQ(One("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1").toDouble(), 12);
}

TEST_F(Items, AStockCountOverAChangeMadeElsewhereIsRefused)
{
    Select(1);
    InventoryItemRecord r = logic.Current();
    r.qtyOnHand = 5; // the user counted
    r.reorderQty = 12;
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=8,PackSizePurchasePrice=4 WHERE id=1");
    Field refused = Field::None;
    // The user changed the stock and so did somebody else, so neither figure may silently win. The
    // refusal holds back the whole record: the reorder quantity stays 10 although nobody else
    // touched it.
    EXPECT_EQ(logic.Save(r, &refused), Outcome::Invalid);
    EXPECT_EQ(refused, Field::QtyOnHand);
    EXPECT_TRUE(Said(46003));
    EXPECT_EQ(One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(), 8);
    EXPECT_EQ(One("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1").toDouble(), 10);
    // Saved again as it stands, once told: the count is written over the change, the price the
    // user did not touch keeps the one set elsewhere.
    EXPECT_EQ(logic.Save(r), Outcome::Saved);
    EXPECT_EQ(One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(), 5);
    EXPECT_EQ(One("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1").toDouble(), 12);
    EXPECT_EQ(One("SELECT PackSizePurchasePrice FROM P_InventoryItem WHERE id=1").toDouble(), 4);
}

TEST_F(Items, AStockBoxPassedThroughIsNoCountOverASaleElsewhere)
{
    // Fractions depleted by sales leave a stock the box shows only to its ten decimals.
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=0.1+0.2 WHERE id=1");
    Select(1);
    InventoryItemRecord r = logic.Current();
    // In doubles 0.1+0.2 is 0.30000000000000004, so the value read differs from the 0.3 that comes
    // back from the box. Without that difference the test would prove nothing.
    ASSERT_NE(r.qtyOnHand, 0.3);
    r.qtyOnHand = qv::MaintenanceLogic::FieldNumber(qv::MaintenanceLogic::PlainNumber(QString::number(r.qtyOnHand, 'f', 10)));
    r.reorderQty = 12;
    Exec("UPDATE P_InventoryItem SET PackSizeQtyOnHand=PackSizeQtyOnHand-0.25 WHERE id=1"); // a sale elsewhere
    // The record's 0.3 must count as untouched. Taken for a count, it would be refused with 46003
    // like the one in the test before; written, it would undo the sale and put 0.3 over the 0.05
    // left.
    EXPECT_EQ(logic.Save(r), Outcome::Saved);
    EXPECT_FALSE(Said(46003));
    EXPECT_NEAR(One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(), 0.05, 1e-12);
    EXPECT_EQ(One("SELECT PackSizeReOrderQty FROM P_InventoryItem WHERE id=1").toDouble(), 12);
}

TEST_F(Items, AnInactiveGroupIsKeptAndTheItemListedByGroup)
{
    Select(3);
    InventoryItemRecord r = logic.Current();
    EXPECT_EQ(r.groupId, 2);
    r.barCode = QStringLiteral("123");
    r.recipeUnitPerPack = 10; // stored without a pack factor, which a save must have
    ASSERT_EQ(logic.Save(r), Outcome::Saved);
    EXPECT_EQ(One("SELECT InventoryGroupId FROM P_InventoryItem WHERE id=3").toInt(), 2);
    Exec("UPDATE P_InventoryItem SET InventoryGroupId=77 WHERE id=2");
    logic.List().Reload();
    EXPECT_EQ(logic.List().RowOfKey(2), -1); // its group is gone
    EXPECT_EQ(logic.List().KeyAt(0), 1);     // Dry goods before Old stock
}

TEST_F(Items, AnOrderedItemIsMadeInactiveAndARecipeItemGoesWithItsLines)
{
    AddOrder(1, QString(), QDate(2026, 3, 1));
    AddLine(1, 1, 1, 5, 2.5);
    Exec("INSERT INTO P_FoodItemInventory (id,InventoryItemId,FoodItemId,UnitUse) VALUES (1,1,10,2),(2,2,10,1)");
    Select(1);
    user.safeConfirmAnswers = {true, true};
    // Refused here does not mean unchanged: the item is on an order line, so its row stays but its
    // status becomes I.
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Refused);
    EXPECT_TRUE(Said(46001));
    EXPECT_EQ(One("SELECT rec_status FROM P_InventoryItem WHERE id=1").toString(), QStringLiteral("I"));
    Select(2);
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Count("P_InventoryItem", QStringLiteral("id=2")), 0);
    EXPECT_EQ(Count("P_FoodItemInventory"), 1);
}

} // namespace
