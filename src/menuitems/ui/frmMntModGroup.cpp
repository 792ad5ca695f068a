/*
 * Edits modifier groups on the shared maintenance frame, which calls back into this class to show,
 * clear, save and delete a record. Showing a group reads its members into list_ and copies them to
 * loaded_. Add and Remove change list_ alone, and Save hands both lists to the logic together. The
 * grid is only a picture of list_, row for row, so a change to list_ has to be followed by
 * FillMembers.
 */
#include "menuitems/ui/frmMntModGroup.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/ui/ListGrid.h"
#include "menuitems/ui/ScreenParts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace menuitems_ui;

frmMntModGroup::frmMntModGroup(QWidget* parent) : RecordScreen(QStringLiteral("frmMntModGroup"), 4279, parent)
{
    logic_.LoadTexts();
    BuildFrame(logic_.List());
    QGridLayout* g = frame_->Fields();
    int row = 1;
    g->addWidget(NewLabel(QStringLiteral("lbpGroupName"), qvui::Text(4280), this), row, 0);
    name_ = NewEdit(QStringLiteral("txtGroupName"), 30, this);
    g->addWidget(name_, row++, 1, 1, 2);
    g->addWidget(NewLabel(QStringLiteral("lbpStatus"), qvui::Text(3199), this), row, 0);
    status_ = NewStatusList(QStringLiteral("cboStatus"), this);
    g->addWidget(status_, row++, 1, 1, 2);
    members_ = qvui::NewListGrid(QStringLiteral("fxgModifier"), this);
    qvui::SetFormatString(members_, qvui::Text(4271));
    g->addWidget(members_, row++, 0, 1, 3);
    // row has already moved past the grid: name is row 1, status 2, grid 3, so row - 1 is 3 and
    // the member list takes the spare height.
    g->setRowStretch(row - 1, 1);
    cmdAdd_ = qvui::TouchButton(QStringLiteral("cmdAddModifier"), qvui::Text(4281), this);
    cmdRemove_ = qvui::TouchButton(QStringLiteral("cmdDeleteModifier"), qvui::Text(4282), this);
    g->addWidget(cmdAdd_, row, 1);
    g->addWidget(cmdRemove_, row++, 2);
    connect(cmdAdd_, &QPushButton::clicked, this, [this] { AddModifier(); });
    connect(cmdRemove_, &QPushButton::clicked, this, [this] { RemoveModifier(); });
    const auto memberButtons = [this](bool edit) {
        cmdAdd_->setEnabled(edit);
        cmdRemove_->setEnabled(edit);
    };
    connect(frame_, &qvui::MaintenanceFrame::editModeChanged, this, memberButtons);
    // The signal reports later changes only, so the starting state is set by hand.
    memberButtons(false);

    frame_->AddField(name_);
    frame_->AddField(status_);
    const QStringList heads = qvui::Text(4274).split(QLatin1Char('|'));
    // value() gives an empty string for a missing part, so a heading text with too few bars leaves
    // a blank heading instead of reading past the list.
    frame_->SetColumns({{QStringLiteral("Id"), heads.value(0), 0},
                        {QStringLiteral("ModifierGroupName"), heads.value(1), 3000},
                        {QStringLiteral("rec_status"), heads.value(2), 900}});
    frame_->showRecord = [this] { ShowDetail(); };
    frame_->clearForNew = [this] { ClearEntry(); };
    frame_->save = [this] { return SaveDB(); };
    frame_->deleteRecord = [this] { return logic_.Delete(); };
    // Unlike the modifiers, an edit alone is dropped by Cancel without a question.
    frame_->editAsksOnCancel = false;
    frame_->focusName = [this] { qvui::MaintenanceFrame::FocusField(name_); };
}

// With no current row the entry is emptied. Status index 0 stands for "A" in either case and index
// 1 for anything else; SaveDB relies on the same order.
void frmMntModGroup::ShowDetail()
{
    qv::MaintenanceLogic& l = logic_.List();
    if (l.CurrentRow() < 0) {
        ClearEntry();
        return;
    }
    ShowKey(l.CurrentKey());
    name_->setText(l.CurrentValue(QStringLiteral("ModifierGroupName")).toString());
    status_->setCurrentIndex(
        l.CurrentValue(QStringLiteral("rec_status")).toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 0 : 1);
    list_ = menuitems::ModGroupLogic::LoadMembers(l.CurrentKey());
    // Both lists start equal, so on Save the logic has the members as read beside the members as
    // edited.
    loaded_ = list_;
    FillMembers();
}

void frmMntModGroup::ClearEntry()
{
    name_->clear();
    status_->setCurrentIndex(0);
    list_.clear();
    // loaded_ goes too, or a new group would be saved against the members of the group shown
    // before.
    loaded_.clear();
    FillMembers();
}

// Rebuilds the whole grid from list_ in its order. A member with a row id, say 12, shows "12" and
// no mark; one with row id 0 shows a blank id and the mark "A".
void frmMntModGroup::FillMembers()
{
    std::vector<QStringList> rows;
    for (const auto& m : list_)
        rows.push_back({m.rowId > 0 ? QString::number(m.rowId) : QString(), QString::number(m.itemId), m.name, m.price.toString(),
                        m.rowId > 0 ? QString() : QStringLiteral("A")});
    qvui::SetRows(members_, rows);
    qvui::SetColWidth(members_, 0, 0);
    qvui::SetColWidth(members_, 1, 0);
    qvui::SetColWidth(members_, 2, 3000);
    qvui::SetColWidth(members_, 3, 1000);
    qvui::SetColWidth(members_, 4, 600);
    // The last row is selected after each fill: with 4 members that is row 3. An empty list
    // selects nothing.
    if (!rows.empty()) qvui::SelectGridRow(members_, static_cast<int>(rows.size()) - 1);
}

void frmMntModGroup::AddModifier()
{
    long id = 0;
    if (!qv::ui().PickSelection(menuitems::ModGroupLogic::PickerQuery(), qvui::Text(4281), id)) return;
    if (menuitems::ModGroupLogic::AddMember(list_, id) == menuitems::ModGroupLogic::AddOutcome::Added) FillMembers();
}

// The grid row serves directly as the index into list_, which holds only while the grid keeps the
// order FillMembers gave it. Without a current row currentRow() is -1 and nothing is removed.
void frmMntModGroup::RemoveModifier()
{
    const int row = members_->currentRow();
    if (row < 0 || row >= static_cast<int>(list_.size())) return;
    list_.erase(list_.begin() + row);
    FillMembers();
}

qv::MaintenanceLogic::SaveOutcome frmMntModGroup::SaveDB()
{
    const auto outcome = logic_.Save(name_->text(), status_->currentIndex() == 0, list_, &loaded_);
    if (outcome == qv::MaintenanceLogic::SaveOutcome::BlankName) qvui::MaintenanceFrame::FocusField(name_);
    return outcome;
}

void ShowMntModGroup(QWidget* parent)
{
    frmMntModGroup f(parent);
    f.exec();
}
