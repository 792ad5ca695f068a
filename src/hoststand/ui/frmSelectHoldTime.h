#pragma once
// The hold-time picker. Protocol: set UntilNotice (default true: offer "until notice"),
// optionally FormCaption and PromptLine, exec(), read HoldTime(): 0 no choice (Exit or the
// close box), -1 until notice, otherwise the minutes from the database clock to the confirmed
// until-time (at least 1). The presets only set the until-time; OK confirms it. Callers: order
// entry and order tracking (holding lines), the waiting request's wait override.
#include "core/ui/TouchUi.h"
#include "hoststand/HoldTimeLogic.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class frmSelectHoldTime : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmSelectHoldTime(QWidget* parent = nullptr);
    void SetUntilNotice(bool on) { untilNotice_ = on; }
    void SetFormCaption(const QString& caption) { formCaption_ = caption; }
    void SetPromptLine(const QString& prompt) { promptLine_ = prompt; }
    double HoldTime() const { return logic_.HoldTime(); }
    qv::hoststand::HoldTimeLogic& Logic() { return logic_; }

protected:
    void Load() override;
    void reject() override;

private:
    void ShowUntilTime();

    bool untilNotice_ = true;
    QString formCaption_, promptLine_;
    qv::hoststand::HoldTimeLogic logic_;
    QLabel* lbpPrompt_;
    std::array<QPushButton*, 5> cmdTime_{};
    QLabel* lbpUtilTime_;
    QLineEdit* txtUntilTime_;
    std::array<QPushButton*, 2> cmdHour_{};
    std::array<QPushButton*, 2> cmdMinute_{};
    QPushButton* cmdUntilTimeOk_;
    QPushButton* cmdExit_;
    QTimer* Timer1_;
};
