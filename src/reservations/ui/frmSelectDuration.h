#pragma once
// The duration picker: twenty large buttons of 15 minutes to 5 hours. Protocol: exec(), read
// CancelForm(), then MinutesSelected() and MinutesTextSelected(). Exit and the close box cancel.
#include "core/ui/TouchUi.h"
#include "reservations/SelectDurationLogic.h"

#include <array>

class QLabel;
class QPushButton;

class frmSelectDuration : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectDuration(QWidget* parent = nullptr);

    long MinutesSelected() const { return logic_.MinutesSelected(); }
    QString MinutesTextSelected() const { return logic_.MinutesTextSelected(); }

protected:
    void Load() override;

private:
    qv::reservations::SelectDurationLogic logic_;
    QLabel* lbpPrompt_;
    std::array<QPushButton*, qv::reservations::SelectDurationLogic::kChoices> cmdDuration_{};
    QPushButton* cmdExit_;
};
