/*
 * Shows meal periods as a grid of buttons, one page at a time, and keeps the id and caption of the
 * one touched. The buttons are built once and stand for slots, not periods: logic_ decides which
 * entry a slot holds on the current page, and ShowPage relabels them after loading and after each
 * page change. A click asks logic_ again for the slot's entry, so screen and logic_ must be on the
 * same page.
 */
#include "hoststand/ui/frmSelectPeriod.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using qv::hoststand::SelectPeriodLogic;

frmSelectPeriod::frmSelectPeriod(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectPeriod"));
    setMinimumSize(qvui::Px(8280), qvui::Px(6900));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(13.5));
    lbpPrompt_->setWordWrap(true);
    cmdPrevPage_ = qvui::TouchButton(QStringLiteral("cmdPrevPage"), QString(), this);
    cmdPrevPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdNextPage_ = qvui::TouchButton(QStringLiteral("cmdNextPage"), QString(), this);
    cmdNextPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    head->addWidget(lbpPrompt_, 1);
    head->addWidget(cmdPrevPage_);
    head->addWidget(cmdNextPage_);
    root->addLayout(head);
    auto* grid = new QGridLayout;
    grid->setSpacing(qvui::Px(200));
    for (int i = 0; i < SelectPeriodLogic::kSlots; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("cmdMealPeriod_%1").arg(i), QString(), this, qvui::Px(1605), qvui::Px(1215));
        b->setFont(qvui::TouchFont(11));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        // Without this the layout would give the space of hidden buttons to the others on a
        // part-filled page, and they would grow or shift when paging.
        policy.setRetainSizeWhenHidden(true); // the four-by-four panel keeps its shape
        b->setSizePolicy(policy);
        qvui::Colour(b, QColor(224, 224, 224));
        const auto slot = SelectPeriodLogic::Layout(i);
        grid->addWidget(b, slot.row, slot.column);
        // Captures the slot index, not an entry, because the same button stands for another period
        // after paging.
        connect(b, &QPushButton::clicked, this, [this, i] {
            const SelectPeriodLogic::Entry* e = logic_.EntryAt(i);
            // A slot past the last entry has nothing to choose, so the dialog stays open.
            if (!e) return;
            // Id and caption are copied before Finish, so the result does not depend on the entry
            // pointer later.
            idSelected_ = e->id;
            nameSelected_ = e->caption;
            Finish(false);
        });
        cmdMealPeriod_[static_cast<size_t>(i)] = b;
    }
    root->addLayout(grid, 1);
    auto* foot = new QHBoxLayout;
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, qvui::Px(1470), qvui::kMinTouch);
    cmdExit_->setIcon(style()->standardIcon(QStyle::SP_DialogCloseButton));
    foot->addStretch(1);
    foot->addWidget(cmdExit_);
    root->addLayout(foot);
    // Leaves idSelected_ and nameSelected_ as they were and passes true, where a pick passes
    // false.
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(cmdPrevPage_, &QPushButton::clicked, this, [this] {
        logic_.PreviousPage();
        ShowPage();
    });
    connect(cmdNextPage_, &QPushButton::clicked, this, [this] {
        logic_.NextPage();
        ShowPage();
    });
}

void frmSelectPeriod::Load()
{
    setWindowTitle(qvui::Text(3818));
    cmdExit_->setText(qvui::Text(113));
    // The prompt and the first page both come from logic_, so it is loaded before either is shown.
    logic_.Load(allButton_);
    lbpPrompt_->setText(logic_.Prompt());
    ShowPage();
}

void frmSelectPeriod::ShowPage()
{
    for (int i = 0; i < SelectPeriodLogic::kSlots; ++i) {
        const SelectPeriodLogic::Entry* e = logic_.EntryAt(i);
        auto* b = cmdMealPeriod_[static_cast<size_t>(i)];
        // A null entry means an empty slot: its button is hidden and its old caption and tag are
        // cleared, so nothing stays from the page before.
        b->setVisible(e != nullptr);
        b->setText(e ? e->caption : QString());
        b->setProperty("tag", e ? QString::number(e->id) : QString());
    }
    // With a single page, or none, both arrows disappear; from two pages on they stay visible, and
    // the one with no page to go to is disabled.
    const bool paged = logic_.Pager().PageCount() > 1;
    cmdPrevPage_->setVisible(paged);
    cmdNextPage_->setVisible(paged);
    cmdPrevPage_->setEnabled(logic_.Pager().HasPrevious());
    cmdNextPage_->setEnabled(logic_.Pager().HasNext());
}
