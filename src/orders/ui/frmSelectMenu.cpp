/*
 * Shows the menus of a meal period as pages of large buttons and closes once one is chosen. The
 * logic object holds the menus, the current page and the choice; the same buttons are reused for
 * each page. SetServiceItemId and SetFormCaption have to come before Load, which loads the logic
 * and calls ShowPage. The arrows move the logic's page and call ShowPage again.
 */
#include "orders/ui/frmSelectMenu.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "orders/ui/MenuButton.h"

#include <QLabel>

using orders_ui::MenuButton;

namespace {

// The design in twips, shown at one and a third its 96-dpi size.
int Px(int twips) { return twips * 4 / 45; }

} // namespace

frmSelectMenu::frmSelectMenu(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectMenu"));
    setFixedSize(Px(9075), Px(7530));
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(13.5));
    lbpPrompt_->setWordWrap(true);
    lbpPrompt_->setGeometry(Px(300), Px(75), Px(8400), Px(705));
    // Four columns of four: the design's grid from its first button.
    for (int i = 0; i < qv::orders::SelectMenuLogic::kPerPage; ++i) {
        auto* b = new MenuButton(QStringLiteral("cmdButton_%1").arg(i), this);
        b->SetPointSize(11);
        const int c = i % 4;
        const int r = i / 4;
        // Positions are worked out in twips and converted last. Button 5 is column 1, row 1: 550 +
        // 1535 = 2085 and 1155 + 1550 = 2705 twips, which gives pixel 185, 240.
        b->setGeometry(Px(550 + c * (1335 + 200)), Px(1155 + r * (1350 + 200)), Px(1335), Px(1350));
        b->hide();
        cmdButton_.push_back(b);
        // The number captured is the place on the page, not a menu id; the logic turns it into a
        // menu. A result of 0 leaves the dialog open.
        connect(b, &QAbstractButton::clicked, this, [this, i] {
            if (logic_.Choose(i) != 0) Finish(false);
        });
    }
    cmdPrevPage_ = new MenuButton(QStringLiteral("cmdPrevPage"), this);
    cmdPrevPage_->setGeometry(Px(7320), Px(1155), Px(1530), Px(1350));
    cmdPrevPage_->SetLook(QString(), 0xFFC0C0, QStringLiteral("LEFTARROW"));
    connect(cmdPrevPage_, &QAbstractButton::clicked, this, [this] {
        logic_.PreviousPage();
        ShowPage();
    });
    cmdNextPage_ = new MenuButton(QStringLiteral("cmdNextPage"), this);
    cmdNextPage_->setGeometry(Px(7320), Px(2705), Px(1530), Px(1350));
    cmdNextPage_->SetLook(QString(), 0xFFC0C0, QStringLiteral("RIGHTARROW"));
    connect(cmdNextPage_, &QAbstractButton::clicked, this, [this] {
        logic_.NextPage();
        ShowPage();
    });
    cmdExit_ = new MenuButton(QStringLiteral("cmdExit"), this);
    cmdExit_->SetPointSize(12);
    cmdExit_->setGeometry(Px(7320), Px(6195), Px(1530), Px(1020));
    connect(cmdExit_, &QAbstractButton::clicked, this, [this] { Finish(true); });
}

void frmSelectMenu::Load()
{
    cmdExit_->SetLook(qv::g().gLangCap113.isEmpty() ? bas_common::GetLangText(113) : qv::g().gLangCap113, -1,
                      QStringLiteral("EXIT"));
    setWindowTitle(formCaption_.isEmpty() ? bas_common::GetLangText(95003) : formCaption_);
    logic_.Load(serviceItemId_);
    lbpPrompt_->setText(logic_.Prompt());
    ShowPage();
}

void frmSelectMenu::ShowPage()
{
    const auto menus = logic_.PageMenus();
    // Places beyond the end of a short page are hidden, so no button from the previous page stays
    // visible.
    for (size_t i = 0; i < cmdButton_.size(); ++i) {
        const bool used = i < menus.size();
        cmdButton_[i]->setVisible(used);
        if (used) {
            cmdButton_[i]->SetLook(menus[i].MenuName, 0xE0E0E0);
            cmdButton_[i]->setProperty("MenuId", static_cast<qlonglong>(menus[i].MenuId));
        }
    }
    const bool paged = logic_.PageCount() > 1;
    cmdPrevPage_->setVisible(paged);
    cmdNextPage_->setVisible(paged);
    cmdPrevPage_->setEnabled(logic_.Page() > 0);
    // Pages count from 0: with three pages, the next arrow works on pages 0 and 1 and is greyed on
    // page 2.
    cmdNextPage_->setEnabled(logic_.Page() + 1 < logic_.PageCount());
}
