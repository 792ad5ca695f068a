/*
 * Offers a fixed set of durations as buttons and closes on the first press. The constructor takes
 * each button's text, minutes and grid position from SelectDurationLogic, which also keeps the
 * choice for the caller to read afterwards. Load only fills in the texts.
 */
#include "reservations/ui/frmSelectDuration.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectDuration::frmSelectDuration(QWidget* parent) : TouchDialog(parent)
{
    using Logic = qv::reservations::SelectDurationLogic;
    setObjectName(QStringLiteral("frmSelectDuration"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(14));
    root->addWidget(lbpPrompt_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(200));
    for (int i = 0; i < Logic::kChoices; ++i) {
        const auto& c = logic_.Choices()[static_cast<std::size_t>(i)];
        auto* b = qvui::TouchButton(QStringLiteral("cmdDuration_%1").arg(i), c.text, this, 120, qvui::kMinTouch + 16);
        b->setFont(qvui::TouchFont(15));
        b->setProperty("tag", QString::number(c.minutes));
        grid->addWidget(b, Logic::Row(i), Logic::Column(i));
        // i is captured by value because the loop variable no longer exists when the button is
        // pressed.
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The choice has to be stored before Finish, since the caller reads it once exec() has
            // returned.
            logic_.Press(i);
            Finish(false);
        });
        cmdDuration_[static_cast<std::size_t>(i)] = b;
    }
    root->addLayout(grid);
    auto* foot = new QHBoxLayout;
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this);
    foot->addStretch(1);
    foot->addWidget(cmdExit_);
    root->addLayout(foot);
    // QDialog's close box also goes through reject(), so both ways out end alike.
    connect(cmdExit_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmSelectDuration::Load()
{
    setWindowTitle(qvui::Text(4802));
    lbpPrompt_->setText(qvui::Text(4621));
    cmdExit_->setText(qvui::Text(113));
}
