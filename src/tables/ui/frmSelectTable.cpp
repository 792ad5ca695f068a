/*
 * Shows one page of a venue's tables as touch buttons and lets the user press one, turn the page
 * or change the venue. The form owns the widgets, while logic_ keeps the venue, the page and the
 * choice. The constructor builds a fixed set of buttons once, Load reads the data, and ShowPage
 * copies the current page onto those buttons. A handler that moves the logic to another page or
 * venue has to call ShowPage afterwards, or the buttons go on showing the old tables.
 */
#include "tables/ui/frmSelectTable.h"

#include "core/ui/PanelPickers.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using qv::tables::SelectTableLogic;

frmSelectTable::frmSelectTable(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectTable"));
    auto* root = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(14));
    lbpPrompt_->setWordWrap(true);
    cmdVenue_ = qvui::TouchButton(QStringLiteral("cmdVenue"), QString(), this, qvui::Px(2400), qvui::Px(915));
    cmdVenue_->setFont(qvui::TouchFont(12));
    head->addWidget(lbpPrompt_, 1);
    head->addWidget(cmdVenue_);
    root->addLayout(head);

    // Seven columns 200 twips apart, the places the layout calculator gives.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(qvui::Px(SelectTableLogic::kGap));
    grid->setVerticalSpacing(qvui::Px(SelectTableLogic::kGap));
    // The root layout already indents by its own left margin, so that much is taken off to bring
    // the first column to kFirstLeft.
    grid->setContentsMargins(qvui::Px(SelectTableLogic::kFirstLeft) - root->contentsMargins().left(), 0, 0, 0);
    for (int i = 0; i < SelectTableLogic::kButtons; ++i) {
        // A tile: a long table name wraps and shrinks inside the design size, where a plain key
        // cut both ends off and two names of one prefix ("Window 12", "Window 15") looked alike.
        auto* b = new qvui::TileButton(QStringLiteral("cmdTable_%1").arg(i), this, qvui::Px(SelectTableLogic::kButtonWidth),
                                       qvui::Px(SelectTableLogic::kButtonHeight));
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        b->setFont(qvui::TouchFont(12));
        qvui::Colour(b, QColor(224, 224, 224));
        const auto place = SelectTableLogic::SlotPlace(i);
        grid->addWidget(b, place.row, place.column);
        b->hide();
        // The handler keeps the slot on the page, not a table id, so it stays right when the page
        // turns. The form stays open when Press returns false.
        connect(b, &QPushButton::clicked, this, [this, i] {
            if (logic_.Press(i)) Finish(false);
        });
        // Buttons are added in slot order: cmdTable_[i] must belong to Slot(i), as ShowPage relies
        // on it.
        cmdTable_.push_back(b);
    }
    // Every row keeps its height, shown or not, so the pages do not jump.
    for (int r = 0; r < (SelectTableLogic::kButtons + SelectTableLogic::kColumns - 1) / SelectTableLogic::kColumns; ++r)
        grid->setRowMinimumHeight(r, qvui::Px(SelectTableLogic::kButtonHeight));
    // A grid layout gives hidden buttons no room, so without this a column with no table would
    // collapse.
    for (int c = 0; c < SelectTableLogic::kColumns; ++c) grid->setColumnMinimumWidth(c, qvui::Px(SelectTableLogic::kButtonWidth));
    root->addLayout(grid, 1);

    auto* foot = new QHBoxLayout;
    cmdLastPage_ = qvui::TouchButton(QStringLiteral("cmdLastPage"), QString(), this, qvui::Px(1290), qvui::Px(915));
    cmdNextPage_ = qvui::TouchButton(QStringLiteral("cmdNextPage"), QString(), this, qvui::Px(1290), qvui::Px(915));
    cmdLastPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    cmdNextPage_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    cmdLastPage_->setIconSize(QSize(32, 32));
    cmdNextPage_->setIconSize(QSize(32, 32));
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this, qvui::Px(1600), qvui::Px(915));
    foot->addWidget(cmdLastPage_);
    foot->addWidget(cmdNextPage_);
    foot->addStretch();
    foot->addWidget(cmdExit_);
    root->addLayout(foot);

    connect(cmdVenue_, &QPushButton::clicked, this, &frmSelectTable::SwitchVenue);
    connect(cmdNextPage_, &QPushButton::clicked, this, [this] {
        logic_.NextPage();
        ShowPage();
    });
    connect(cmdLastPage_, &QPushButton::clicked, this, [this] {
        logic_.PreviousPage();
        ShowPage();
    });
    // The logic hears of the exit before Finish(true) closes the form as cancelled.
    connect(cmdExit_, &QPushButton::clicked, this, [this] {
        logic_.Exit();
        Finish(true);
    });
}

// Works before exec(), since the button exists from the constructor on. Load and ShowPage change
// its text but not its enabled state.
void frmSelectTable::SetVenueFixed(bool fixed) { cmdVenue_->setEnabled(!fixed); }

void frmSelectTable::Load()
{
    setWindowTitle(qvui::Text(4156));
    // A general caption, which ShowPage replaces once the logic knows a venue name.
    cmdVenue_->setText(qvui::Text(4160));
    cmdExit_->setText(qvui::Text(113));
    logic_.Load();
    ShowPage();
    adjustSize();
}

void frmSelectTable::ShowPage()
{
    lbpPrompt_->setText(qvui::Text(logic_.NothingToOffer() ? 4019 : 4155));
    if (!logic_.VenueName().isEmpty()) cmdVenue_->setText(logic_.VenueName());
    for (int i = 0; i < static_cast<int>(cmdTable_.size()); ++i) {
        // A slot without a table is empty: with tables in slots 0 to 4, the buttons from 5 on are
        // hidden and lose their text and tag.
        const auto table = logic_.Slot(i);
        cmdTable_[static_cast<size_t>(i)]->setVisible(table.has_value());
        cmdTable_[static_cast<size_t>(i)]->setText(table ? table->name : QString());
        cmdTable_[static_cast<size_t>(i)]->setProperty("tag", table ? QString::number(table->id) : QString());
    }
    cmdNextPage_->setVisible(logic_.HasNextPage());
    cmdLastPage_->setVisible(logic_.HasPreviousPage());
}

void frmSelectTable::SwitchVenue()
{
    // Stays 0 when the venue picker is cancelled. The page is redrawn only if the logic reports a
    // change.
    long venue = 0;
    {
        frmSelectVenue picker(this);
        picker.SetAllButton(false);
        picker.exec();
        if (!picker.CancelForm()) venue = picker.VenueIdSelected();
    }
    if (logic_.SwitchVenue(venue)) ShowPage();
}
