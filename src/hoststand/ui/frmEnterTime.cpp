/*
 * Lets the user step a time of day up and down with hour and minute buttons. The time is kept in
 * logic_: each press changes it there and writes the text again, and the text field is never read
 * back. Load sets the starting time before the pad is used.
 */
#include "hoststand/ui/frmEnterTime.h"

#include "hoststand/ui/TimeStepper.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

frmEnterTime::frmEnterTime(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEnterTime"));
    setMinimumSize(qvui::Px(6420), qvui::Px(2265) + 2 * qvui::kMinTouch);
    auto* grid = new QGridLayout(this);
    // The callback uses txtUntilTime_, which is set only after this call returns. That works
    // because the callback runs on a press and not while the stepper is built.
    const auto stepper = hoststand_ui::AddTimeStepper(this, grid, 0, [this](int hours, int minutes) {
        if (hours != 0) logic_.AddHours(hours);
        if (minutes != 0) logic_.AddMinutes(minutes);
        txtUntilTime_->setText(logic_.TimeText());
    });
    lbpUtilTime_ = stepper.label;
    txtUntilTime_ = stepper.time;
    cmdHour_ = stepper.hour;
    cmdMinute_ = stepper.minute;
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    // The stepper fills columns 0 to 2, so OK and Cancel stand in column 3 beside the upper and
    // lower arrows.
    grid->addWidget(cmdOk_, 1, 3);
    grid->addWidget(cmdCancel_, 2, 3);
    connect(cmdOk_, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEnterTime::Load()
{
    setWindowTitle(qvui::Text(12011));
    lbpUtilTime_->setText(qvui::Text(4547));
    for (auto* b : cmdHour_) b->setText(qvui::Text(4548));
    for (auto* b : cmdMinute_) b->setText(qvui::Text(3299));
    cmdOk_->setText(qvui::Text(12012));
    cmdCancel_->setText(qvui::Text(3164));
    // Comes before TimeText(), so that the field shows the starting time and not the state before
    // it.
    logic_.Load();
    txtUntilTime_->setText(logic_.TimeText());
}
