#pragma once
// Recipes: which stock items one portion of a food or beverage item uses, in the stock
// item's recipe unit, and what the portion costs. Depletion at every sale reads the same lines
// (P_FoodItemInventory).
#include "core/Currency.h"

#include <QString>
#include <vector>

namespace inventory {

struct FoodItemRow {
    long id = 0;
    QString foodCode;
    QString categoryName;
    QString description;
};

struct RecipeLine {
    long id = 0; // the recipe line
    long foodItemId = 0;
    long inventoryItemId = 0;
    QString groupName;
    QString itemName;
    qv::Currency unitCost; // cost of one recipe unit, to four decimals
    double unitUse = 0;
    QString unitName;
};

class FoodItemRecipesLogic {
public:
    enum class Outcome { Added, Invalid, Duplicate, NoFoodItem, Gone, Failed };

    // Food and beverage items, of one category (0: all), by category and description.
    static std::vector<FoodItemRow> FoodItems(long categoryId);
    // The recipe of a food item and its cost: each line's unit cost to four decimals times its
    // use, the sum kept to four decimals.
    static std::vector<RecipeLine> Recipe(long foodItemId);
    static qv::Currency TotalCost(const std::vector<RecipeLine>& lines);
    // A pack's cost over its recipe units, to four decimals; 0 without a pack factor.
    static qv::Currency UnitCost(double costPerPack, double recipeUnitPerPack);
    // Every stock item that has a group: id, name and group.
    static QString ItemPickSql();

    // A picked stock item already on the recipe: text 4270 and false. Otherwise its name and
    // recipe unit; false when it is not found.
    static bool Pick(long foodItemId, long inventoryItemId, QString& itemName, QString& unitName);
    // Checks (a picked item, 340; a use above 0, 4463), then the line. The duplicate test is
    // repeated inside the insert's transaction (4270). A stock or food item deleted at another
    // workstation since the pick: text 39001, nothing written.
    static Outcome Add(long foodItemId, long inventoryItemId, const QString& itemName, double unitUse);
    static bool DeleteLine(long lineId);
};

} // namespace inventory
