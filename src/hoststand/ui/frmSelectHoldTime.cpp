/*
 * Lets the user pick a hold time from preset buttons or by stepping an end time by hours and
 * minutes. Clicks and timer ticks go to logic_, which holds the chosen time, and ShowUntilTime
 * then copies its text to the screen; the text field is never read back here. Values set by the
 * caller must be in place before Load runs, because captions and button visibility are worked out
 * there.
 */
#include "hoststand/ui/frmSelectHoldTime.h"

#include "hoststand/ui/TimeStepper.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// Minutes for the first four buttons. The constructor takes a button's tag from here and Load its
// caption, so both change together.
constexpr int kPresets[4] = {15, 30, 45, 60};
}

frmSelectHoldTime::frmSelectHoldTime(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectHoldTime"));
    setMinimumSize(qvui::Px(7980), qvui::Px(5295));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(13));
    lbpPrompt_->setWordWrap(true);
    root->addWidget(lbpPrompt_);
    auto* presets = new QHBoxLayout;
    for (int i = 0; i < 5; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdTime_%1").arg(i), QString(), this, 100, qvui::kMinTouch + 10);
        b->setFont(qvui::TouchFont(13));
        // Index 4 lies past the end of kPresets and gets -1 instead: i = 1 gives 30, i = 4 gives
        // -1.
        const int tag = i < 4 ? kPresets[i] : -1;
        b->setProperty("tag", QString::number(tag));
        presets->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, tag] {
            // True ends the dialog at once; false leaves it open, so the changed until-time has to
            // be shown.
            if (logic_.Preset(tag))
                Finish(false);
            else
                ShowUntilTime();
        });
        cmdTime_[static_cast<size_t>(i)] = b;
    }
    root->addLayout(presets);

    auto* until = new QGridLayout;
    const auto stepper = hoststand_ui::AddTimeStepper(this, until, 0, [this](int hours, int minutes) {
        // Hours and minutes arrive together, and a part that is 0 leaves logic_ alone.
        if (hours != 0) logic_.AddHours(hours);
        if (minutes != 0) logic_.AddMinutes(minutes);
        ShowUntilTime();
    });
    lbpUtilTime_ = stepper.label;
    txtUntilTime_ = stepper.time;
    cmdHour_ = stepper.hour;
    cmdMinute_ = stepper.minute;
    cmdUntilTimeOk_ = qvui::TouchButton(QStringLiteral("cmdUntilTimeOk"), QString(), this);
    until->addWidget(cmdUntilTimeOk_, 1, 3, 2, 1);
    root->addLayout(until);
    auto* foot = new QHBoxLayout;
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this);
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    foot->addStretch(1);
    foot->addWidget(cmdExit_);
    root->addLayout(foot);
    Timer1_ = new QTimer(this);
    Timer1_->setInterval(5000);
    connect(Timer1_, &QTimer::timeout, this, [this] {
        logic_.Tick();
        ShowUntilTime();
    });
    connect(cmdUntilTimeOk_, &QPushButton::clicked, this, [this] {
        logic_.Confirm();
        Finish(false);
    });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmSelectHoldTime::Load()
{
    setWindowTitle(formCaption_.isEmpty() ? qvui::Text(3954) : formCaption_);
    lbpPrompt_->setText(promptLine_.isEmpty() ? qvui::Text(3955) : promptLine_);
    lbpUtilTime_->setText(qvui::Text(4547));
    const QString min = qvui::Text(12002);
    for (int i = 0; i < 4; ++i) cmdTime_[static_cast<size_t>(i)]->setText(QStringLiteral("%1 %2").arg(kPresets[i]).arg(min));
    cmdTime_[4]->setText(qvui::Text(3957));
    // The fifth button is created in any case and only hidden here, so index 4 stays valid.
    cmdTime_[4]->setVisible(untilNotice_);
    for (auto* b : cmdHour_) b->setText(qvui::Text(4548));
    for (auto* b : cmdMinute_) b->setText(qvui::Text(3299));
    cmdUntilTimeOk_->setText(qvui::Text(12012));
    cmdExit_->setText(qvui::Text(113));
    logic_.Load();
    ShowUntilTime();
    // Started after logic_.Load(), so a tick finds the logic loaded.
    Timer1_->start();
}

void frmSelectHoldTime::reject()
{
    // Exit and the close box: no choice, even after a preset was touched.
    logic_.Cancel();
    // The steps before the base call matter: once exec() returns, the caller reads HoldTime() from
    // logic_, and no tick should still be changing it.
    Timer1_->stop();
    TouchDialog::reject();
}

void frmSelectHoldTime::ShowUntilTime() { txtUntilTime_->setText(logic_.UntilText()); }
