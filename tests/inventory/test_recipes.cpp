// Recipes without a screen: the food and beverage items listed, the cost of a portion, the
// lines added once per stock item, and depletion through them at a sale.
#include "InventoryFixture.h"
#include "inventory/FoodItemRecipesLogic.h"
#include "rules/Stock.h"

using namespace inventory;
using Outcome = FoodItemRecipesLogic::Outcome;

namespace {

// Calls FoodItemRecipesLogic, which is used through static calls and the database alone, so no
// list or selection has to be prepared. Pick checks a stock item for a recipe and hands back its
// name and unit, Add stores the line, Recipe reads the lines with their costs and TotalCost sums
// them. Time passes between Pick and Add, so Add has to repeat the checks; several tests change
// the tables in that gap. The last test follows a stored line into DepleteInventory.
class Recipes : public inventorytest::InventoryTest {
protected:
    // Writes the line straight into the table without the checks of Add, as another workstation
    // would seem to do it.
    static void AddRecipeLine(long id, long item, long food, double use)
    {
        Exec("INSERT INTO P_FoodItemInventory (id,InventoryItemId,FoodItemId,UnitUse) VALUES (?,?,?,?)", {id, item, food, use});
    }
};

TEST_F(Recipes, OnlyFoodAndBeverageItemsAreListed)
{
    // 0 sets no limit and gives both items, in order of description. 9 matches nothing and gives
    // an empty list, not an error.
    const auto all = FoodItemRecipesLogic::FoodItems(0);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].description, QStringLiteral("Bread"));
    EXPECT_EQ(all[1].description, QStringLiteral("Latte"));
    EXPECT_EQ(all[0].categoryName, QStringLiteral("Bakery"));
    EXPECT_EQ(FoodItemRecipesLogic::FoodItems(1).size(), 2u);
    EXPECT_TRUE(FoodItemRecipesLogic::FoodItems(9).empty());
}

TEST_F(Recipes, APortionCostsItsLinesToFourDecimals)
{
    // The unit cost is rounded to four decimals before it is multiplied: 1 / 3 becomes 0.3333, and
    // three units cost 0.9999, not 1. A pack of 0 units is not divided by and costs 0.
    const struct {
        double costPerPack, perPack, use;
        double unitCost, total;
    } cases[] = {{12, 24, 3, 0.5, 1.5}, {1, 3, 3, 0.3333, 0.9999}, {5, 0, 3, 0, 0}};
    for (const auto& c : cases) {
        // Without this the line of the case before would still be on the recipe, and the check for
        // a single line would fail.
        Exec("DELETE FROM P_FoodItemInventory");
        Exec("UPDATE P_InventoryItem SET CostPerPackSizeQty=?,RecipeUnitPerPack=? WHERE id=2", {c.costPerPack, c.perPack});
        AddRecipeLine(1, 2, 11, c.use);
        const auto lines = FoodItemRecipesLogic::Recipe(11);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].unitCost, qv::Currency::fromDouble(c.unitCost)) << c.costPerPack << "/" << c.perPack;
        EXPECT_EQ(FoodItemRecipesLogic::TotalCost(lines), qv::Currency::fromDouble(c.total)) << c.costPerPack;
    }
    EXPECT_EQ(FoodItemRecipesLogic::TotalCost(FoodItemRecipesLogic::Recipe(10)), qv::Currency());
}

TEST_F(Recipes, AStockItemIsOnARecipeOnce)
{
    QString name, unit;
    ASSERT_TRUE(FoodItemRecipesLogic::Pick(10, 1, name, unit));
    EXPECT_EQ(name, QStringLiteral("Flour"));
    EXPECT_EQ(unit, QStringLiteral("cup"));
    ASSERT_EQ(FoodItemRecipesLogic::Add(10, 1, name, 2.5), Outcome::Added);
    EXPECT_EQ(One("SELECT UnitUse FROM P_FoodItemInventory WHERE FoodItemId=10").toDouble(), 2.5);
    QString again;
    // A refused pick leaves the name passed in as it was, so again stays empty.
    EXPECT_FALSE(FoodItemRecipesLogic::Pick(10, 1, again, unit));
    EXPECT_TRUE(Said(4270));
    EXPECT_TRUE(again.isEmpty());
    // Added at another workstation after this one's pick: refused inside the insert.
    ASSERT_TRUE(FoodItemRecipesLogic::Pick(11, 1, name, unit));
    AddRecipeLine(50, 1, 11, 1);
    user.shown.clear();
    EXPECT_EQ(FoodItemRecipesLogic::Add(11, 1, name, 1), Outcome::Duplicate);
    EXPECT_TRUE(Said(4270));
    // One line came from Add and one from the plain insert; the refused Add left none.
    EXPECT_EQ(Count("P_FoodItemInventory"), 2);
}

// The stock item picked, or the food item, deleted at another workstation before Add: the line
// is refused as changed elsewhere, where it used to be stored unseen.
TEST_F(Recipes, ALineOfAnItemDeletedElsewhereIsNotStored)
{
    struct Case {
        const char* del;
        long food;
        long item;
    };
    // The first case deletes stock item 1 for good, so the second has to pick item 2. There the
    // food item is the one that disappears.
    const Case cases[] = {{"DELETE FROM P_InventoryItem WHERE id=1", 10, 1}, {"DELETE FROM P_FoodItem WHERE id=11", 11, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.del);
        QString name, unit;
        ASSERT_TRUE(FoodItemRecipesLogic::Pick(c.food, c.item, name, unit));
        Exec(QString::fromLatin1(c.del));
        user.shown.clear();
        // The name is still in hand from Pick, so only a new look at both tables can show that one
        // of the rows is gone.
        EXPECT_EQ(FoodItemRecipesLogic::Add(c.food, c.item, name, 2), Outcome::Gone);
        EXPECT_TRUE(Said(39001));
        EXPECT_EQ(Count("P_FoodItemInventory"), 0);
    }
}

TEST_F(Recipes, AddIsCheckedAndDeleteTakesTheLine)
{
    EXPECT_EQ(FoodItemRecipesLogic::Add(10, 0, QString(), 2), Outcome::Invalid);
    EXPECT_TRUE(Said(340));
    EXPECT_EQ(FoodItemRecipesLogic::Add(10, 1, QStringLiteral("Flour"), 0), Outcome::Invalid);
    EXPECT_TRUE(Said(4463));
    EXPECT_EQ(FoodItemRecipesLogic::Add(0, 1, QStringLiteral("Flour"), 2), Outcome::NoFoodItem);
    EXPECT_EQ(Count("P_FoodItemInventory"), 0);
    RefuseWrites("P_FoodItemInventory", "INSERT");
    // A write the database turns down must come back as Failed and not as a duplicate. The same
    // call succeeds once the trigger is dropped, so nothing else stood in its way.
    EXPECT_EQ(FoodItemRecipesLogic::Add(10, 1, QStringLiteral("Flour"), 2), Outcome::Failed);
    Exec("DROP TRIGGER refuse_P_FoodItemInventory_INSERT");
    ASSERT_EQ(FoodItemRecipesLogic::Add(10, 1, QStringLiteral("Flour"), 2), Outcome::Added);
    const auto lines = FoodItemRecipesLogic::Recipe(10);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(FoodItemRecipesLogic::DeleteLine(lines[0].id));
    EXPECT_TRUE(FoodItemRecipesLogic::Recipe(10).empty());
}

TEST_F(Recipes, ASaleDepletesStockThroughTheRecipe)
{
    ASSERT_EQ(FoodItemRecipesLogic::Add(10, 1, QStringLiteral("Flour"), 4), Outcome::Added);
    ASSERT_TRUE(qv::rules::DepleteInventory(10, 5)); // 5 loaves x 4 cups = half a sack
    // 20 cups are half a sack, so a sack holds 40 and the stock goes from 3 to 2.5. Depletion has
    // to divide by the units in a pack, as the stock is kept in packs and the recipe in units.
    EXPECT_DOUBLE_EQ(One("SELECT PackSizeQtyOnHand FROM P_InventoryItem WHERE id=1").toDouble(), 2.5);
}

} // namespace
