/*
 * Lets the user choose one of the three flags of a group, or no flag, and edit the three
 * descriptions. The controls report to logic_; ShowGroup redraws the flags from it, and
 * ShowEditing switches the controls between choosing and editing. OK and the group box are
 * disabled during an edit, so the edit has to end before a choice can be confirmed, while Cancel
 * works in both states.
 */
#include "tables/ui/frmSelectFlag.h"

#include "core/CommonCaptions.h"
#include "core/ui/Pictures.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using qv::tables::SelectFlagLogic;

frmSelectFlag::frmSelectFlag(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectFlag"));
    auto* root = new QVBoxLayout(this);
    cboFlagType_ = new QComboBox(this);
    cboFlagType_->setObjectName(QStringLiteral("cboFlagType"));
    cboFlagType_->setMinimumHeight(qvui::kMinTouch);
    cboFlagType_->setFont(qvui::TouchFont(14));
    root->addWidget(cboFlagType_);

    auto* grid = new QGridLayout;
    optGroup_ = new QButtonGroup(this);
    optGroup_->setExclusive(true);
    for (int i = 0; i < 4; ++i) {
        auto* b = qvui::TouchButton(QStringLiteral("optFlag_%1").arg(i), QString(), this, qvui::Px(1300), qvui::Px(900));
        b->setCheckable(true);
        b->setIconSize(QSize(44, 44));
        b->setStyleSheet(QStringLiteral("QPushButton:checked { background: #ffd966; border: 3px solid #a07800; }"));
        // The button id equals its place in optFlag_, and it is the option number that Choose
        // receives.
        optGroup_->addButton(b, i);
        optFlag_[static_cast<size_t>(i)] = b;
        grid->addWidget(b, i, 0);
        // The last button has no flag behind it, so it gets no description box.
        if (i < 3) {
            auto* t = new QLineEdit(this);
            t->setObjectName(QStringLiteral("txtFlagDescription_%1").arg(i));
            t->setMinimumHeight(qvui::kMinTouch);
            t->setMinimumWidth(qvui::Px(5000));
            t->setFont(qvui::TouchFont(13));
            txtFlagDescription_[static_cast<size_t>(i)] = t;
            grid->addWidget(t, i, 1);
        }
    }
    root->addLayout(grid);

    auto* dateRow = new QHBoxLayout;
    lbpFlagDate_ = new QLabel(this);
    lbpFlagDate_->setObjectName(QStringLiteral("lbpFlagDate"));
    lblFlagDate_ = new QLabel(this);
    lblFlagDate_->setObjectName(QStringLiteral("lblFlagDate"));
    dateRow->addWidget(lbpFlagDate_);
    dateRow->addWidget(lblFlagDate_, 1);
    root->addLayout(dateRow);

    auto* buttons = new QHBoxLayout;
    cmdModifyDesc_ = qvui::TouchButton(QStringLiteral("cmdModifyDesc"), QString(), this, qvui::Px(2600), qvui::Px(900));
    cmdOk_ =
        qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(1600), qvui::Px(900));
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, qvui::Px(1600), qvui::Px(900));
    buttons->addWidget(cmdModifyDesc_);
    buttons->addStretch();
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);

    connect(cboFlagType_, &QComboBox::currentIndexChanged, this, [this](int i) {
        logic_.SelectGroup(cboFlagType_->itemData(i).toInt());
        ShowGroup();
    });
    // idClicked comes from clicks only, so the setChecked calls in ShowGroup do not return here as
    // choices.
    connect(optGroup_, &QButtonGroup::idClicked, this, [this](int i) { logic_.Choose(i); });
    connect(cmdModifyDesc_, &QPushButton::clicked, this, &frmSelectFlag::ModifyDescriptions);
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        logic_.Confirm();
        Finish(false);
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] {
        logic_.Cancel();
        Finish(true);
    });
}

void frmSelectFlag::Load()
{
    setWindowTitle(qvui::Text(4289));
    optFlag_[SelectFlagLogic::kNoFlag]->setText(qvui::Text(4306));
    lbpFlagDate_->setText(qvui::Text(4417));
    cmdCancel_->setText(qvui::Text(3164));
    logic_.Load();
    {
        // Adding the first item would otherwise fire SelectGroup for group 0 before Group() is
        // read. The inner braces end the block, so that later changes by the user get through.
        const QSignalBlocker block(cboFlagType_);
        for (int g = 0; g < SelectFlagLogic::kGroups; ++g)
            cboFlagType_->addItem(qvui::Text(SelectFlagLogic::kGroupCaptions[static_cast<size_t>(g)]), g);
        cboFlagType_->setCurrentIndex(logic_.Group());
    }
    cboFlagType_->setEnabled(!logic_.GroupLocked());
    lblFlagDate_->setText(logic_.FlagDate);
    // Needed because the blocked signal did not draw the group.
    ShowGroup();
    ShowEditing();
    adjustSize();
}

// Fills the three flag buttons and their texts from the current group, overwriting whatever the
// boxes hold. A flag id of 0 or less marks an empty place, whose button is disabled.
void frmSelectFlag::ShowGroup()
{
    const auto& flags = logic_.Flags();
    for (size_t i = 0; i < 3; ++i) {
        optFlag_[i]->setIcon(qvui::PictureIcon(flags[i].imageName, 44));
        optFlag_[i]->setProperty("tag", static_cast<qlonglong>(flags[i].id));
        optFlag_[i]->setEnabled(flags[i].id > 0);
        txtFlagDescription_[i]->setText(flags[i].description);
    }
    // The choice is kept within the group; another group shows its flags unchosen.
    const int chosen = logic_.ChosenOption();
    // The chosen option is shown only where the flag at that place is the selected one. With
    // option 1 and flag 12, a group whose second flag is 12 shows it checked, but one with 22
    // there does not. Testing kNoFlag first keeps it from being used as an index into flags.
    if (chosen == SelectFlagLogic::kNoFlag || flags[static_cast<size_t>(chosen)].id == static_cast<long>(logic_.SelectedFlag()))
        optFlag_[static_cast<size_t>(chosen)]->setChecked(true);
    else if (QAbstractButton* b = optGroup_->checkedButton()) {
        // An exclusive group does not let its checked button be unchecked, so exclusivity is
        // lifted for this one step.
        optGroup_->setExclusive(false);
        b->setChecked(false);
        optGroup_->setExclusive(true);
    }
}

// Brings the controls in line with the logic's editing state. One button both starts and saves an
// edit, hence its two captions.
void frmSelectFlag::ShowEditing()
{
    const bool editing = logic_.Editing();
    cmdModifyDesc_->setText(qvui::Text(editing ? 3770 : 4552));
    cmdModifyDesc_->setEnabled(logic_.CanModify());
    // A change of group runs ShowGroup, which would overwrite the texts being typed, so the box is
    // locked during an edit as well as when the logic fixes the group.
    cboFlagType_->setEnabled(!editing && !logic_.GroupLocked());
    cmdOk_->setEnabled(!editing);
    for (QLineEdit* t : txtFlagDescription_) t->setEnabled(editing);
    if (editing) txtFlagDescription_[0]->setFocus();
}

// The first press starts the edit, and the next one sends all three texts to be saved.
void frmSelectFlag::ModifyDescriptions()
{
    if (!logic_.Editing()) {
        logic_.BeginEdit();
    } else {
        std::array<QString, 3> texts;
        for (size_t i = 0; i < 3; ++i) texts[i] = txtFlagDescription_[i]->text();
        // Saved shows the stored texts; a change elsewhere shows them too, still editing; a
        // refusal keeps what was typed.
        if (logic_.SaveDescriptions(texts) != SelectFlagLogic::SaveResult::Refused) ShowGroup();
    }
    // Runs on both paths, since the logic decides whether editing goes on after a save.
    ShowEditing();
}
