#pragma once
// The table options the floor plan opens on its selected table: one row of five buttons
// (lock, full, customer, guests, exit). OrderProcOptionLogic decides.
#include "core/ui/TouchUi.h"
#include "orders/OrderProcOptionLogic.h"

#include <array>
#include <memory>

class frmOrderProcOption : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmOrderProcOption(QWidget* parent = nullptr);
    // Set before exec(): the table, its display state, its block for the shown date, and how
    // the floor plan blocks it and reads its tables again.
    void SetTable(long tableId, long tableStatus, bool isBlockDate, std::function<bool(bool)> blockTable,
                  std::function<void()> requery);
    QPushButton* cmdOption(int i) const { return cmdOption_.at(static_cast<size_t>(i)); }

protected:
    void Load() override;

private:
    void Render();
    std::unique_ptr<qv::orders::OrderProcOptionLogic> logic_;
    std::array<QPushButton*, 5> cmdOption_{};
};
