#pragma once
// A meal-period category: its name, and the grid of its meal periods with Add, Modify and
// Delete. A new category's first save adds its service row and asks for its first meal period.
#include "core/ui/TouchUi.h"
#include "menuitems/MealPeriods.h"

#include <functional>
#include <vector>

class QLineEdit;
class QTableWidget;

class frmMntCat : public qvui::TouchDialog {
    Q_OBJECT
public:
    // categoryId 0: a new category.
    explicit frmMntCat(long categoryId, QWidget* parent = nullptr);
    ~frmMntCat() override;
    long CategoryId() const { return categoryId_; }
    // The meal-period screen (period key, 0 new; service row); tests replace it.
    std::function<void(long periodId, long serviceId)> openPeriod;

protected:
    void Load() override;

private:
    void Refresh();
    void SetButtons();
    void Save();
    long CurrentPeriod() const;

    long categoryId_;
    long serviceId_ = -1;
    std::vector<menuitems::ServiceRow> rows_;
    QLineEdit* name_;
    QTableWidget* grid_;
    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdDelete_;
};
