/*
 * Walks the user through picking a venue and then a table for one check, while a MoveCheckLogic
 * object holds both choices and decides which buttons may be pressed. ShowMoveCheck hands over the
 * check id before exec, because Load passes control to the logic. Each chooser runs a modal
 * picker, gives the resulting id to the logic and calls ShowChoice, which redraws the buttons from
 * the logic alone.
 */
#include "checkops/ui/frmMoveCheck.h"

#include "core/CommonCaptions.h"
#include "core/ui/PanelPickers.h"
#include "tables/ui/frmSelectTable.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using qv::checkops::MoveCheckLogic;

frmMoveCheck::frmMoveCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmMoveCheck"));
    auto* root = new QVBoxLayout(this);
    lbpPrompt_ = new QLabel(this);
    lbpPrompt_->setObjectName(QStringLiteral("lbpPrompt"));
    lbpPrompt_->setFont(qvui::TouchFont(14));
    lbpPrompt_->setWordWrap(true);
    root->addWidget(lbpPrompt_);
    auto* choices = new QHBoxLayout;
    cmdVenue_ = qvui::TouchButton(QStringLiteral("cmdVenue"), QString(), this, qvui::Px(2800), qvui::Px(1100));
    cmdTable_ = qvui::TouchButton(QStringLiteral("cmdTable"), QString(), this, qvui::Px(2800), qvui::Px(1100));
    cmdVenue_->setFont(qvui::TouchFont(14));
    cmdTable_->setFont(qvui::TouchFont(14));
    choices->addWidget(cmdVenue_);
    choices->addWidget(cmdTable_);
    root->addLayout(choices);
    auto* buttons = new QHBoxLayout;
    cmdOk_ =
        qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(1600), qvui::Px(900));
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::Px(1600), qvui::Px(900));
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    connect(cmdVenue_, &QPushButton::clicked, this, &frmMoveCheck::ChooseVenue);
    connect(cmdTable_, &QPushButton::clicked, this, &frmMoveCheck::ChooseTable);
    connect(cmdOk_, &QPushButton::clicked, this, &frmMoveCheck::Ok);
    // The logic is told first, then the dialog finishes with true, so CancelForm reports a cancel
    // and ShowMoveCheck returns false.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        Finish(true);
    });
}

void frmMoveCheck::Load()
{
    setWindowTitle(qvui::Text(3566));
    cmdCancel_->setText(qvui::Text(3164));
    // Both captions are kept because ShowChoice puts them back whenever an id is 0; they must be
    // set before its first call below.
    venueCaption_ = qvui::Text(4160);
    tableCaption_ = qvui::Text(4156);
    logic_.Load();
    lbpPrompt_->setText(logic_.Prompt());
    ShowChoice();
    adjustSize();
}

void frmMoveCheck::ShowChoice()
{
    cmdVenue_->setText(logic_.VenueID() != 0 ? logic_.VenueName() : venueCaption_);
    cmdTable_->setText(logic_.TableId() != 0 ? logic_.TableName() : tableCaption_);
    cmdTable_->setEnabled(logic_.TableChoiceEnabled());
    cmdOk_->setEnabled(logic_.OkEnabled());
}

void frmMoveCheck::ChooseVenue()
{
    // 0 means no venue. A cancelled picker leaves it at 0, and that 0 still goes to the logic.
    long venue = 0;
    {
        frmSelectVenue picker(this);
        picker.SetAllButton(false);
        picker.exec();
        if (!picker.CancelForm()) venue = picker.VenueIdSelected();
    }
    logic_.ChooseVenue(venue);
    ShowChoice();
}

void frmMoveCheck::ChooseTable()
{
    long table = 0;
    {
        frmSelectTable picker(this);
        // The table picker works from the venue and service item the logic holds, so both are set
        // before exec.
        picker.SetVenueID(logic_.VenueID());
        picker.SetServiceItemId(logic_.ServiceItemId());
        picker.SetVenueFixed(true);
        picker.exec();
        if (!picker.CancelForm()) table = picker.TableIdSelected();
    }
    logic_.ChooseTable(table);
    ShowChoice();
}

void frmMoveCheck::Ok()
{
    // Only NotChosen keeps the dialog open. Any other result closes it as not cancelled, so a true
    // from ShowMoveCheck does not prove that the check moved.
    if (logic_.Confirm() == MoveCheckLogic::Result::NotChosen) return;
    Finish(false);
}

bool ShowMoveCheck(long checkId, QWidget* parent)
{
    frmMoveCheck dialog(parent);
    dialog.SetCheckId(checkId);
    dialog.exec();
    return !dialog.CancelForm();
}
