#pragma once
// The meal periods by category: the column touched chooses the level New, Edit and Delete act
// on (the category column, or any other for the meal period), and the panel shows the chosen
// meal period's validity, hours and formula. A touch on a heading sorts the list by its column.
#include "core/ui/HeaderSort.h"
#include "core/ui/TouchUi.h"
#include "menuitems/MealPeriods.h"

#include <array>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

class frmListService : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmListService(QWidget* parent = nullptr);
    // The category and meal-period screens (0 new); tests replace them.
    std::function<void(long categoryId)> openCategory;
    std::function<void(long periodId, long serviceId)> openPeriod;

protected:
    void Load() override;

private:
    void RefreshGrid(int keepRow = -1);
    void CellChosen();
    void HeaderTouched(int column);
    void New();
    void Edit();
    void Delete();
    const menuitems::ServiceRow* Current() const;
    bool CategoryLevel() const;

    std::vector<menuitems::ServiceRow> rows_;
    qvui::HeaderSortState sort_;
    QTableWidget* flex_;
    QLabel* level_;
    QLabel* range_;
    QLabel* formula_;
    std::array<QLabel*, 7> times_{};
    QPushButton* cmdNew_;
    QPushButton* cmdEdit_;
    QPushButton* cmdDelete_;
};

// Menu code PERIOD.
void ShowListService(QWidget* parent = nullptr);
