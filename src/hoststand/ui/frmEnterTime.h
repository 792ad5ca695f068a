#pragma once
// The time entry pad. Protocol: exec(), read CancelForm() and, when it is false, EnterTime()
// (a time of day). Cancel and the close box cancel. No screen opens it yet.
#include "core/ui/TouchUi.h"
#include "hoststand/EnterTimeLogic.h"

#include <QTime>
#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

class frmEnterTime : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmEnterTime(QWidget* parent = nullptr);
    QTime EnterTime() const { return logic_.EnterTime(); }

protected:
    void Load() override;

private:
    qv::hoststand::EnterTimeLogic logic_;
    QLabel* lbpUtilTime_;
    QLineEdit* txtUntilTime_;
    std::array<QPushButton*, 2> cmdHour_{};
    std::array<QPushButton*, 2> cmdMinute_{};
    QPushButton* cmdOk_;
    QPushButton* cmdCancel_;
};
