/*
 * Reads and edits the recipes of food and beverage items: it lists the items, loads the lines of
 * one with their unit costs, totals them, and adds or deletes lines. Adding takes two steps: Pick
 * looks up the chosen stock item's name and unit, then Add checks everything again inside a
 * transaction before inserting, since other workstations may write in between. The class keeps no
 * state, so callers carry ids and names from one call to the next.
 */
#include "inventory/FoodItemRecipesLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace inventory {

namespace {
const QString kModule = QStringLiteral("frmFoodItemRecipes");
constexpr long kTextChangedElsewhere = 39001;
// Shared by Pick and Add so that both apply the same duplicate test; the food item id is bound
// first.
const QString kOnRecipe = QStringLiteral("SELECT 1 FROM P_FoodItemInventory WHERE FoodItemId=? AND InventoryItemId=?");

void Tell(long text) { qv::ui().ShowMsg(bas_common::GetLangText(text), qv::vbExclamation, QString(), 0); }
} // namespace

std::vector<FoodItemRow> FoodItemRecipesLogic::FoodItems(long categoryId)
{
    std::vector<FoodItemRow> out;
    // The left join keeps items whose category row is missing; they come back without a category
    // name.
    QString sql = QStringLiteral("SELECT f.id,f.FoodCode,c.CategoryName,f.descriptionLang1 FROM P_FoodItem f"
                                 " LEFT JOIN P_FoodCategory c ON c.Id=f.CategoryId WHERE f.ItemType IN ('F','B')");
    qv::Params p;
    if (categoryId != 0) {
        sql += QStringLiteral(" AND f.CategoryId=?");
        p.emplace_back(static_cast<long long>(categoryId));
    }
    sql += QStringLiteral(" ORDER BY c.CategoryName,f.descriptionLang1");
    qv::Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshFxgFoodItem"));
    if (!rs.IsOpen()) return out;
    // The columns are read by position, so the select list must stay in the order of FoodItemRow's
    // fields.
    for (const auto& row : rs.Rows())
        out.push_back({static_cast<long>(row[0].toInt()), row[1].toString(), row[2].toString(), row[3].toString()});
    return out;
}

qv::Currency FoodItemRecipesLogic::UnitCost(double costPerPack, double recipeUnitPerPack)
{
    // Rows written by other means may lack the pack factor: such a line costs nothing rather
    // than dividing by 0.
    if (recipeUnitPerPack <= 0) return qv::Currency();
    // A pack costing 10 with 3 recipe units gives 3.3333 per unit.
    return qv::Currency::fromDouble(costPerPack / recipeUnitPerPack);
}

std::vector<RecipeLine> FoodItemRecipesLogic::Recipe(long foodItemId)
{
    std::vector<RecipeLine> out;
    // An id below 1 gives an empty recipe without a query.
    if (foodItemId < 1) return out;
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT * FROM qryFoodItemInventory WHERE Id=? ORDER BY FoodItemInventoryId"),
                                  {static_cast<long long>(foodItemId)}, kModule, QStringLiteral("RefreshFxgFoodItem"));
    if (!rs.IsOpen()) return out;
    for (; !rs.eof(); rs.MoveNext()) {
        RecipeLine l;
        l.id = static_cast<long>(rs["FoodItemInventoryId"].toInt());
        l.foodItemId = foodItemId;
        l.inventoryItemId = static_cast<long>(rs["InventoryItemId"].toInt());
        l.groupName = rs["InventoryGroupName"].toString();
        l.itemName = rs["InventoryItemName"].toString();
        l.unitCost = UnitCost(rs["CostPerPackSizeQty"].toDouble(), rs["RecipeUnitPerPack"].toDouble());
        l.unitUse = rs["UnitUse"].toDouble();
        l.unitName = rs["RecipeUnitName"].toString();
        out.push_back(l);
    }
    return out;
}

qv::Currency FoodItemRecipesLogic::TotalCost(const std::vector<RecipeLine>& lines)
{
    qv::Currency total;
    // A unit cost of 3.3333 used 3 times adds 9.9999, not 10, because the unit cost was already
    // rounded.
    for (const auto& l : lines) total += l.unitCost * l.unitUse; // rounded to four decimals line by line
    return total;
}

QString FoodItemRecipesLogic::ItemPickSql()
{
    // The inner join leaves out stock items without a group. The caller gets the query text, not
    // rows, and runs it itself.
    return QStringLiteral("SELECT i.id,i.InventoryItemName,g.InventoryGroupName FROM P_InventoryItem i"
                          " JOIN P_InventoryGroup g ON g.id=i.InventoryGroupId"
                          " ORDER BY g.InventoryGroupName,i.DisplaySequence,i.InventoryItemName");
}

bool FoodItemRecipesLogic::Pick(long foodItemId, long inventoryItemId, QString& itemName, QString& unitName)
{
    const QString proc = QStringLiteral("cmdListInventoryClick");
    if (bas_common::RecFound(kOnRecipe, {static_cast<long long>(foodItemId), static_cast<long long>(inventoryItemId)}, kModule,
                             proc)) {
        Tell(4270);
        return false;
    }
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT InventoryItemName,RecipeUnitName FROM P_InventoryItem WHERE id=?"),
                                  {static_cast<long long>(inventoryItemId)}, kModule, proc);
    // An item that cannot be found returns false without a message from here; both output strings
    // are then left untouched.
    if (!rs.IsOpen() || rs.eof()) return false;
    itemName = rs["InventoryItemName"].toString();
    unitName = rs["RecipeUnitName"].toString();
    return true;
}

FoodItemRecipesLogic::Outcome FoodItemRecipesLogic::Add(long foodItemId, long inventoryItemId, const QString& itemName,
                                                        double unitUse)
{
    // Without a picked id an empty text is checked in place of the name, so a name alone does not
    // pass as a picked item.
    if (!bas_common::CheckRequired(bas_common::GetLangText(4436), inventoryItemId > 0 ? itemName : QString()))
        return Outcome::Invalid;
    if (unitUse <= 0) {
        Tell(4463);
        return Outcome::Invalid;
    }
    // Tested after the user's entries and reported by the outcome alone, with no message here.
    if (foodItemId <= 0) return Outcome::NoFoodItem;
    const QString proc = QStringLiteral("cmdAddClick");
    // The transaction only yields true or false, so these flags carry the reason out of it. The
    // messages wait until it has ended, so no open message box holds it up.
    bool duplicate = false;
    bool gone = false;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // The stock item picked, or the food item, may have been deleted at another workstation
        // since: the line would be stored yet never shown, and the Add look as if it did nothing.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_InventoryItem WHERE id=?"),
                                  {static_cast<long long>(inventoryItemId)}, kModule, proc) ||
            !bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_FoodItem WHERE id=?"), {static_cast<long long>(foodItemId)},
                                  kModule, proc)) {
            gone = true;
            return false;
        }
        // Another workstation may have added the same stock item since the pick.
        if (bas_common::RecFound(kOnRecipe, {static_cast<long long>(foodItemId), static_cast<long long>(inventoryItemId)},
                                 kModule, proc)) {
            duplicate = true;
            return false;
        }
        const long id = modDBRtn::GetPk(QStringLiteral("P_FoodItemInventory"));
        // Without a usable key the insert is given up, and since neither flag is set the outcome
        // is Failed.
        if (id <= 0) return false;
        // The four values bind to the question marks in order: line id, stock item, food item,
        // use.
        return modDBRtn::SaveRecord(
                   QStringLiteral(
                       "INSERT INTO P_FoodItemInventory (id,InventoryItemId,FoodItemId,UnitUse,&s1) VALUES (?,?,?,?,&s2)"),
                   {static_cast<long long>(id), static_cast<long long>(inventoryItemId), static_cast<long long>(foodItemId),
                    unitUse},
                   kModule, proc)
            .ok();
    });
    if (ok) return Outcome::Added;
    if (duplicate) {
        Tell(4270);
        return Outcome::Duplicate;
    }
    if (gone) {
        Tell(kTextChangedElsewhere);
        return Outcome::Gone;
    }
    // Reached when no key was obtained or a database step failed; no text is shown from here.
    return Outcome::Failed;
}

bool FoodItemRecipesLogic::DeleteLine(long lineId)
{
    if (lineId <= 0) return false;
    // A result of 0 from DeleteRecord counts as success; an id of 0 or less never reaches the
    // table.
    return modDBRtn::DeleteRecord(QStringLiteral("P_FoodItemInventory"), QStringLiteral("id=?"),
                                  {static_cast<long long>(lineId)}) == 0;
}

} // namespace inventory
