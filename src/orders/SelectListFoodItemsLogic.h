#pragma once
// The order-menu item picker without its widgets: the items that may stand at the level being
// filled (by the parent button's item type), less those already placed there, narrowed to one
// food category.
#include "orders/MenuDesignLogic.h"

#include <QString>
#include <utility>
#include <vector>

namespace qv::orders {

struct PickItemRow {
    long Id = 0;
    QString Code, CategoryName, ItemLevel, TypeName, Description, Price, KitchenName;
    long Colour = -1; // stored colour, -1 none
};

class SelectListFoodItemsLogic {
public:
    explicit SelectListFoodItemsLogic(const SelectItemsRequest& request) : r_(request) {}
    // Entry 0 ("-- All --", id 0), then the active food categories.
    static std::vector<std::pair<long, QString>> Categories();
    // The list for the chosen category (0 all) and the exclude box.
    std::vector<PickItemRow> Items(long categoryId, bool excludeSelected) const;
    // The ids of the chosen rows, in the order shown, joined by ",".
    static QString SelectedId(const std::vector<long>& ids);
    // The per-user exclude box.
    static bool ExcludeSelectedSetting();
    static void SaveExcludeSelected(bool on);

private:
    SelectItemsRequest r_;
};

// The price of one menu button: its own amount or the item's default price.
class DefineMenuPriceLogic {
public:
    explicit DefineMenuPriceLogic(const MenuPriceRequest& request) : r_(request) {}
    void AssignField();
    bool ShowAdjustment() const { return r_.IsSetMeal || r_.IsPreference; }
    const QString& ItemName() const { return itemName_; }
    QString DefaultPriceText() const;
    QString PriceModeText() const;
    bool OwnAmount() const { return ownAmount_; } // option 0
    QString PriceText() const;
    QString AdjustmentText() const;
    // A typed amount as the box keeps it: the number at the start, to one decimal.
    static QString Normalise(const QString& text);
    // OK: writes both amounts and the method, zeros too (a button turned back to the default
    // price with both amounts 0 keeps that choice); the amount whose box is hidden goes back as
    // AssignField read it. False, said, when the write failed, the
    // button is no longer stored, or another workstation changed its price since AssignField
    // read it (the price as stored is then read again: ChangedElsewhere).
    bool SaveDB(bool ownAmount, const QString& priceText, const QString& adjustmentText);
    bool ChangedElsewhere() const { return changedElsewhere_; }

private:
    MenuPriceRequest r_;
    long foodItemId_ = 0;
    QString itemName_;
    double price_ = 0, adjustment_ = 0;
    bool ownAmount_ = false;
    QString showPriceMode_ = QStringLiteral("A");
    // The amounts and the method as AssignField read them; empty before it ran.
    std::vector<Value> stored_;
    bool changedElsewhere_ = false;
};

} // namespace qv::orders
