#pragma once
// The food item list: set meals, food, beverages and groups with their category, code, price,
// colour, kitchen, printer, price mode, group, cook time and status; New, Edit and Delete on
// the row chosen (its stored key), find by name, active only, and a touch on a heading sorts.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "menuitems/FoodItemList.h"

#include <functional>
#include <vector>

class QCheckBox;
class QTableWidget;

class frmListFoodItems : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListFoodItems(QWidget* parent = nullptr);
    // The item screen (action mode, key); tests replace it.
    std::function<void(long actionMode, long id)> openItem;

protected:
    void Load() override;
    void done(int r) override;

private:
    void RefreshGrid(long keepKey = 0, int keepRow = -1);
    void SetButtons();
    long CurrentKey() const;
    void AddNewItem();
    void EditSelectedItem();
    void DeleteSelectedItem();
    void LocateFood();

    std::vector<menuitems::FoodListRow> rows_;
    QTableWidget* flex_;
    QCheckBox* activeOnly_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
    qvui::HeaderSortState sort_;
};

// Menu code MNTFOODITM.
void ShowListFoodItems(QWidget* parent = nullptr);
