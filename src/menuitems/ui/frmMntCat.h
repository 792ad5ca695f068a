#pragma once
// A meal-period category: its name under the edit bar (New, Edit, Find and the moves through
// the categories; Save and Cancel while adding or editing), and the grid of its meal periods
// with Add, Modify and Delete. A new category's first save adds its service row and asks for
// its first meal period. The bar's rules live in menuitems::MntCatLogic.
#include "core/ui/TouchUi.h"
#include "menuitems/MealPeriods.h"
#include "menuitems/MntCatLogic.h"

#include <QVariant>
#include <array>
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
    // The category shown (0 while a new one is being added).
    long CategoryId() const { return logic_.CurrentId(); }
    // The meal-period screen (period key, 0 new; service row); tests replace it.
    std::function<void(long periodId, long serviceId)> openPeriod;
    // The picker of Find: the chosen category's key, or an empty value; tests replace it.
    std::function<QVariant()> pickCategory;

protected:
    void Load() override;
    // The close box, Escape and Exit while a category is being added or edited: text 307,
    // and the screen stays with the typed name.
    void reject() override;

private:
    void Press(int button);
    void ShowRow();
    void ShowBar();
    void Refresh();
    void SetButtons();
    long CurrentPeriod() const;

    long startId_;
    menuitems::MntCatLogic logic_;
    long serviceId_ = -1;
    std::vector<menuitems::ServiceRow> rows_;
    QLineEdit* name_;
    QTableWidget* grid_;
    std::array<QPushButton*, qv::ButtonBar::kButtons> bar_{};
    QPushButton* cmdAdd_;
    QPushButton* cmdModify_;
    QPushButton* cmdDelete_;
};
