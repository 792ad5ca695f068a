/*
 * Lets the user pick one register from pages of large buttons. The buttons are created once and
 * reused: ShowPage dresses them for the current page, and a touch is looked up in logic_ by page_
 * and the button's place. Choosing an enabled register stores its id in selected_ and ends with
 * Finish(false), while the exit button ends with Finish(true).
 */
#include "register/ui/frmSelectRegister.h"

#include "core/UserInteraction.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

frmSelectRegister::frmSelectRegister(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectRegister"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(14));
    root->addWidget(lbpPrompt_);
    grid_ = new QGridLayout;
    grid_->setSpacing(qvui::Px(200));
    for (int i = 0; i < qv::cashreg::SelectRegisterLogic::kPageSize; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdCashRegistry_%1").arg(i), QString(), this, qvui::Px(1335) * 3 / 2,
                                    qvui::Px(1350) * 3 / 2);
        b->setFont(qvui::TouchFont(12));
        // Four buttons to a row: i = 5 lands in row 1, column 1.
        grid_->addWidget(b, i / 4, i % 4);
        // The handler captures the place i, not a register, so one connection serves every page.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const auto page = logic_.Page(page_);
            // A place beyond the end of a short last page has no register behind it, and reading
            // page[i] there would run out of range.
            if (i >= static_cast<int>(page.size())) return;
            // A register that cannot be chosen looks disabled but answers a touch with the reason.
            if (!page[i].enabled) {
                qv::ui().ShowMsg(qvui::Text(page[i].refusal), qv::vbInformation, QString(), 0);
                return;
            }
            selected_ = page[i].cashRegisterId;
            Finish(false);
        });
        buttons_.push_back(b);
    }
    root->addLayout(grid_);
    auto* bottom = new QHBoxLayout;
    cmdPrev_ = qvui::TouchButton(QStringLiteral("cmdPrev"), QStringLiteral("<<"), this);
    cmdNext_ = qvui::TouchButton(QStringLiteral("cmdNext"), QStringLiteral(">>"), this);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, qvui::Px(1530), qvui::Px(1005) * 2 / 3);
    bottom->addWidget(cmdPrev_);
    bottom->addWidget(cmdNext_);
    bottom->addStretch();
    bottom->addWidget(cmdExit_);
    root->addLayout(bottom);
    connect(cmdPrev_, &QPushButton::clicked, this, [this] { ShowPage(page_ - 1); });
    connect(cmdNext_, &QPushButton::clicked, this, [this] { ShowPage(page_ + 1); });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmSelectRegister::Load()
{
    setWindowTitle(FormCaption);
    lbpPrompt_->setText(qvui::Text(3324));
    cmdExit_->setText(qvui::Text(113));
    // The public options are read here once, so setting them after the form has loaded changes
    // nothing.
    logic_.Load(CashIOMode, IgnoreSaved, ShowAllBtn, AllEnable, isLogOff);
    if (logic_.NoRegister()) qv::ui().ShowMsg(qvui::Text(3847), qv::vbExclamation, QString(), 0);
    ShowPage(0);
}

void frmSelectRegister::ShowPage(int page)
{
    // std::clamp needs an upper bound not below the lower one, so Pages() has to be at least 1
    // even with no register to show.
    page_ = std::clamp(page, 0, logic_.Pages() - 1);
    const auto buttons = logic_.Page(page_);
    for (int i = 0; i < static_cast<int>(buttons_.size()); ++i) {
        QPushButton* b = buttons_[i];
        if (i >= static_cast<int>(buttons.size())) {
            b->hide();
            continue;
        }
        b->setText(buttons[i].Caption());
        qvui::Colour(b, QColor::fromRgb(buttons[i].Rgb()));
        if (!buttons[i].enabled) {
            QPalette p = b->palette();
            // Only the text takes the disabled colour. With setEnabled(false) the button would
            // send no click, and the refusal would not be shown.
            p.setColor(QPalette::ButtonText, p.color(QPalette::Disabled, QPalette::ButtonText));
            b->setPalette(p);
        }
        // Set on each pass, true or false, so a reused button does not carry the state of the
        // previous page.
        b->setProperty("refused", !buttons[i].enabled);
        b->show();
    }
    cmdPrev_->setVisible(logic_.Pages() > 1);
    cmdNext_->setVisible(logic_.Pages() > 1);
    // With two pages, "<<" is off on page 0 and ">>" is off on page 1.
    cmdPrev_->setEnabled(page_ > 0);
    cmdNext_->setEnabled(page_ + 1 < logic_.Pages());
}
