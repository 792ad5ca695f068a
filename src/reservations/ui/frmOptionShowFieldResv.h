#pragma once
// The booking form's optional fields: five switches, OK and Cancel. OK stores them (all or
// none) and they apply at once; the caller re-applies its fields after either button.
#include "core/ui/TouchUi.h"

#include <array>

class QCheckBox;
class QPushButton;

class frmOptionShowFieldResv : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmOptionShowFieldResv(QWidget* parent = nullptr);
    const std::array<QCheckBox*, 5>& ckShowField() const { return ckShowField_; }

protected:
    void Load() override;

private:
    std::array<QCheckBox*, 5> ckShowField_{};
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
