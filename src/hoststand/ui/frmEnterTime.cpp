#include "hoststand/ui/frmEnterTime.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

frmEnterTime::frmEnterTime(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEnterTime"));
    setMinimumSize(qvui::Px(6420), qvui::Px(2265) + 2 * qvui::kMinTouch);
    auto* grid = new QGridLayout(this);
    lbpUtilTime_ = new QLabel(this);
    lbpUtilTime_->setObjectName(QStringLiteral("lbpUtilTime"));
    lbpUtilTime_->setFont(qvui::TouchFont(13));
    txtUntilTime_ = new QLineEdit(this);
    txtUntilTime_->setObjectName(QStringLiteral("txtUntilTime"));
    txtUntilTime_->setReadOnly(true);
    txtUntilTime_->setFocusPolicy(Qt::NoFocus);
    txtUntilTime_->setAlignment(Qt::AlignCenter);
    txtUntilTime_->setFont(qvui::TouchFont(22));
    txtUntilTime_->setMinimumHeight(qvui::kMinTouch + 10);
    for (int i = 0; i < 2; ++i) {
        const int sign = i == 0 ? 1 : -1;
        const QStyle::StandardPixmap arrow = i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown;
        auto* hour = qvui::TouchButton(QStringLiteral("cmdHour_%1").arg(i), QString(), this);
        auto* minute = qvui::TouchButton(QStringLiteral("cmdMinute_%1").arg(i), QString(), this);
        hour->setIcon(style()->standardIcon(arrow));
        minute->setIcon(style()->standardIcon(arrow));
        connect(hour, &QPushButton::clicked, this, [this, sign] {
            logic_.AddHours(sign);
            txtUntilTime_->setText(logic_.TimeText());
        });
        connect(minute, &QPushButton::clicked, this, [this, sign] {
            logic_.AddMinutes(sign);
            txtUntilTime_->setText(logic_.TimeText());
        });
        cmdHour_[static_cast<size_t>(i)] = hour;
        cmdMinute_[static_cast<size_t>(i)] = minute;
    }
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    grid->addWidget(lbpUtilTime_, 0, 0, 1, 3);
    grid->addWidget(cmdHour_[0], 1, 0);
    grid->addWidget(txtUntilTime_, 1, 1, 2, 1);
    grid->addWidget(cmdMinute_[0], 1, 2);
    grid->addWidget(cmdHour_[1], 2, 0);
    grid->addWidget(cmdMinute_[1], 2, 2);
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
    logic_.Load();
    txtUntilTime_->setText(logic_.TimeText());
}
