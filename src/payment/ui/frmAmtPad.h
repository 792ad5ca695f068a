#pragma once
// The amount pad of every cash desk: a currency amount keyed on large keys.
#include "core/Currency.h"
#include "core/ui/TouchUi.h"
#include "payment/AmtPadLogic.h"

#include <memory>
#include <vector>

class QLineEdit;
class QPushButton;

class frmAmtPad : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmAmtPad(QWidget* parent = nullptr);

    void SetAmountEntered(qv::Currency amount) { preset_ = amount; }
    void SetAllowNegative(bool on) { allowNegative_ = on; }
    // After OK: the amount keyed; after Cancel: the preset.
    qv::Currency AmountEntered() const { return logic_ ? logic_->AmountEntered() : preset_; }
    QPushButton* Key(int index) const { return keys_[static_cast<size_t>(index)]; }

protected:
    void Load() override;

private:
    void OnKey(int key);

    qv::Currency preset_;
    bool allowNegative_ = false;
    std::unique_ptr<qv::payment::AmtPadLogic> logic_;
    QLineEdit* txtNumDisplay_;
    std::vector<QPushButton*> keys_;
};
