#pragma once
// Recipes: the food and beverage items (of one category or all), the recipe of the current
// one with each stock item's unit cost and use and the portion's cost, and the lines added
// (a stock item picked, its use typed) or deleted. The rules live in FoodItemRecipesLogic.
#include "core/ui/TouchUi.h"
#include "inventory/FoodItemRecipesLogic.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

class frmFoodItemRecipes : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmFoodItemRecipes(QWidget* parent = nullptr);

protected:
    void Load() override;

private:
    void RefreshFxgFoodItem();
    void RefreshFxgRecipe();
    long CurrentFoodItem() const;
    void ClearPending();
    void PickItem();
    void Add();
    void DeleteLine();

    std::vector<inventory::FoodItemRow> foods_;
    std::vector<inventory::RecipeLine> recipe_;
    long pendingItem_ = 0;
    QComboBox* cboCategory_ = nullptr;
    QTableWidget *fxgFoodItem_ = nullptr, *fxgRecipe_ = nullptr;
    QLabel *lblItemName_ = nullptr, *lblUnitName_ = nullptr, *lblTotalCost_ = nullptr;
    QLineEdit* medUnitUsed_ = nullptr;
};

// Menu code FOODINVEN.
void ShowFoodItemRecipes(QWidget* parent = nullptr);
