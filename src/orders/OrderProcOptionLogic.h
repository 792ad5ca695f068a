#pragma once
// The table options of the floor plan without their widgets: lock or unlock the table, mark a
// shared table full, the customer and the number of guests of the table's open check.
#include <QString>
#include <functional>

namespace qv::orders {

struct OrderProcOptionView {
    bool LockEnabled = false;
    QString LockCaption; // 3022 lock, 3023 unlock
    bool FullVisible = false;
    QString FullCaption;              // 4356 set full, 4357 unset full
    bool CheckOptionsEnabled = false; // customer and guests
};

class OrderProcOptionLogic {
public:
    // blockTable asks the floor plan to block (true) or free the table and answers whether it
    // did; requery has it read its tables again.
    OrderProcOptionLogic(long tableId, long tableStatus, bool isBlockDate, std::function<bool(bool)> blockTable,
                         std::function<void()> requery);

    void Load();
    const OrderProcOptionView& View() const { return view_; }

    void LockClicked();
    // Switches the stored full mark (read again first) under the right "SETTABFULL"; the caption
    // follows what was stored.
    bool FullClicked();
    // The table's open check; 0 when there is none (3646 told) or the choice was cancelled.
    long GetCheckId();
    // The number of guests of the open check, under the right "CHGGUESTNO"; the check's
    // totals are recomputed in the same transaction. True when stored; a check closed meanwhile
    // is told (95001).
    bool GuestsClicked();
    // The customer of the open check through the customer dialog. False when there is no check.
    bool CustomerClicked();

private:
    bool IsFull() const;
    void SetLockCaption();

    long tableId_;
    long tableStatus_;
    bool isBlockDate_;
    std::function<bool(bool)> blockTable_;
    std::function<void()> requery_;
    OrderProcOptionView view_;
};

} // namespace qv::orders
