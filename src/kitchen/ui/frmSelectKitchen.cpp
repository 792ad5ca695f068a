/*
 * Builds a fixed set of touch buttons once and reuses it as a window onto slots_, the list of
 * choices. Load fills that list and goes back to the first page, and ShowPage lays the current
 * page over the buttons. A click works out the slot from page and button again, so both places
 * must use the same formula. The dialog ends through Finish, with true from Exit and false from a
 * choice.
 */
#include "kitchen/ui/frmSelectKitchen.h"

#include "kitchen/KitchenTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QVBoxLayout>

using namespace qv::kitchen;

frmSelectKitchen::frmSelectKitchen(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectKitchen"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(14));
    root->addWidget(lbpPrompt_);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(200));
    for (int i = 0; i < kPerPage; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdKitchen_%1").arg(i), QString(), this, qvui::Px(1335), qvui::Px(1350));
        b->setFont(qvui::TouchFont(12));
        grid->addWidget(b, i / 4, i % 4);
        connect(b, &QPushButton::clicked, this, [this, i] {
            // The page is read when the button is clicked, not when it is made: button 0 stands
            // for slot 0 on page 0 and for slot 8 on page 1.
            const size_t slot = static_cast<size_t>(page_ * kPerPage + i);
            kitchenIdSelected_ = slot < slots_.size() ? slots_[slot].id : 0;
            Finish(false);
        });
        cmdKitchen_.push_back(b);
    }
    root->addLayout(grid);
    auto* bottom = new QHBoxLayout;
    cmdMore_ = qvui::TouchButton(QStringLiteral("cmdMore"), QString(), this, qvui::Px(1530), qvui::Px(1020));
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, qvui::Px(1530), qvui::Px(1020));
    bottom->addWidget(cmdMore_);
    bottom->addStretch();
    bottom->addWidget(cmdExit_);
    root->addLayout(bottom);
    connect(cmdMore_, &QPushButton::clicked, this, [this] {
        // Rounds up, so 9 choices give (9 + 7) / 8 = 2 pages, and a press on the last page wraps
        // to page 0. The check for no pages keeps the remainder from dividing by zero.
        const int pages = (static_cast<int>(slots_.size()) + kPerPage - 1) / kPerPage;
        page_ = pages > 0 ? (page_ + 1) % pages : 0;
        ShowPage();
    });
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmSelectKitchen::Load()
{
    setWindowTitle(formCaption_.isEmpty() ? qvui::Text(kTextSelectKitchen) : formCaption_);
    lbpPrompt_->setText(qvui::Text(kTextChooseKitchenPrompt));
    cmdExit_->setText(qvui::Text(kTextExit));
    cmdMore_->setText(qvui::Text(kTextMorePages));
    slots_ = ActiveKitchens();
    // With no active kitchen the first button stays, and choosing it returns 0.
    if (showAllBtn_ || slots_.empty()) slots_.push_back({0, showAllBtn_ ? qvui::Text(kTextAllKitchens) : QString()});
    page_ = 0;
    ShowPage();
    adjustSize();
}

void frmSelectKitchen::ShowPage()
{
    for (int i = 0; i < kPerPage; ++i) {
        const size_t slot = static_cast<size_t>(page_ * kPerPage + i);
        QPushButton* b = cmdKitchen_[static_cast<size_t>(i)];
        // Hidden buttons keep their place, so a page of few kitchens keeps its layout.
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(true);
        b->setSizePolicy(sp);
        b->setVisible(slot < slots_.size());
        if (slot >= slots_.size()) continue;
        b->setText(slots_[slot].name);
        // Load appends the all-kitchens entry after the kitchens, so its place at the end of the
        // list is what identifies it.
        const bool all = showAllBtn_ && slot + 1 == slots_.size();
        qvui::Colour(b, all ? palette().color(QPalette::Button) : QColor(200, 230, 255));
    }
    cmdMore_->setVisible(slots_.size() > static_cast<size_t>(kPerPage));
}
