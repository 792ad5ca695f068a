#pragma once
// An item's price in each meal period: the grid of meal periods with the stored price (else the
// default price), a price box taking the chosen row's stored amount, and Update storing it at once.
#include "core/Currency.h"
#include "core/ui/TouchUi.h"
#include "menuitems/ItemPickers.h"

#include <vector>

class QLineEdit;
class QTableWidget;

class frmDefinePriceLevel : public qvui::TouchDialog {
    Q_OBJECT
public:
    frmDefinePriceLevel(long foodItemId, qv::Currency defaultPrice, QWidget* parent = nullptr);
    ~frmDefinePriceLevel() override;

protected:
    void Load() override;

private:
    void RefreshGrid(int keepRow = 0);
    void RowChosen();
    void Update();

    long foodItemId_;
    qv::Currency defaultPrice_;
    std::vector<menuitems::PriceRow> rows_;
    QTableWidget* grid_;
    QLineEdit* price_;
};
