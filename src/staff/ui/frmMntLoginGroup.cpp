/*
 * Lets the user maintain login groups: a list of groups on the left, and on the right the name,
 * role, function ticks and discount ticks of the current one. The working state sits in logic_,
 * and the widgets are a picture of it: a tick or a role choice goes into logic_ first, then the
 * affected rows are shown again from what its rules left. Choosing a row loads the group through
 * ShowDetail, which redraws the rows and then lets ApplyMode enable the controls for the View, New
 * or Edit mode. Because Qt reports changes made by code just like those of the user, code that
 * fills the combo box, the list or the tick tables blocks their signals first.
 */
#include "staff/ui/frmMntLoginGroup.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "menu/CommonRoutines.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// The item role under which column 0 of the group list keeps the group's id; refreshGrid writes it
// and CurrentGroup reads it back.
constexpr int kKey = Qt::UserRole;

// Makes a cell that is a tick box without editable text. Qt toggles a box only while its item is
// enabled, so leaving that flag out is what makes a row read-only.
QTableWidgetItem* TickItem(bool ticked, bool mayChange)
{
    auto* item = new QTableWidgetItem;
    Qt::ItemFlags flags = Qt::ItemIsUserCheckable | Qt::ItemIsSelectable;
    // A row the user may not change shows its stored tick, read-only.
    if (mayChange) flags |= Qt::ItemIsEnabled;
    item->setFlags(flags);
    item->setCheckState(ticked ? Qt::Checked : Qt::Unchecked);
    return item;
}

// Sets the flags explicitly because a new QTableWidgetItem is editable by default, and a touch on
// a name could otherwise open an editor in the cell.
QTableWidgetItem* TextItem(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

QTableWidget* RowsTable(const QString& name, QWidget* parent)
{
    auto* t = qvui::NewListGrid(name, parent);
    t->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows are ticked on a touch screen with a finger: the tick box fills the row's height.
    t->setStyleSheet(QStringLiteral("QTableView::indicator { width: 40px; height: 40px; }"));
    return t;
}

// The tick column holds its box, the columns after the name their texts, and the name takes
// the rest, cut at its end where it is long: every column stays on the screen, without a
// sideways scroll to reach the modify marks and the categories.
void FitTickRows(QTableWidget* t)
{
    // The mode for all sections comes first and the exceptions for columns 0 and 1 after it; in
    // the reverse order the general call would overwrite them.
    QHeaderView* h = t->horizontalHeader();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::ResizeToContents);
    h->setSectionResizeMode(0, QHeaderView::Fixed);
    t->setColumnHidden(0, false); // its heading is empty
    // The width holds because section 0 is Fixed. The tick indicator is 40 pixels wide in
    // RowsTable, so 50 leaves 10 for the cell's margins.
    t->setColumnWidth(0, 50);
    h->setSectionResizeMode(1, QHeaderView::Stretch);
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

} // namespace

// The answer of ModifyAuthOk goes into logic_ once, when the form is built. The buttons get no
// captions here; Load sets them.
frmMntLoginGroup::frmMntLoginGroup(QWidget* parent)
    : TouchDialog(parent), logic_(CommonRoutines::ModifyAuthOk(QStringLiteral("MNTLOGINGP"), false))
{
    setObjectName(QStringLiteral("frmMntLoginGroup"));
    setMinimumSize(qvui::Px(15000), qvui::Px(10500));
    auto* root = new QHBoxLayout(this);
    root->addWidget(BuildListSide(), 2);
    root->addWidget(BuildPanel(), 5);
}

QWidget* frmMntLoginGroup::BuildListSide()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), side);
    box->addWidget(flex_, 1);
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), QString(), side, 60);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), QString(), side, 60);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), QString(), side, 60);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew_);
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDelete_);
    box->addLayout(buttons);
    // Moving to another row loads that group at once. This needs no check for unsaved input, since
    // ApplyMode disables the list outside View mode.
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { ShowDetail(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        qvui::SortByHeader(flex_, column, sort_);
        ShowDetail(); // no group is current until one is chosen
    });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { cmdNew_Click(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    return side;
}

QWidget* frmMntLoginGroup::BuildPanel()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    auto* head = new QGridLayout;
    lbpName_ = new QLabel(side);
    lbpName_->setObjectName(QStringLiteral("lbpLoginGroupName"));
    txtLoginGroupName_ = new QLineEdit(side);
    txtLoginGroupName_->setObjectName(QStringLiteral("txtLoginGroupName"));
    txtLoginGroupName_->setMinimumHeight(qvui::kMinTouch);
    lbpRole_ = new QLabel(side);
    lbpRole_->setObjectName(QStringLiteral("lbpRole"));
    cboRole_ = new QComboBox(side);
    cboRole_->setObjectName(QStringLiteral("cboRole"));
    cboRole_->setMinimumHeight(qvui::kMinTouch);
    head->addWidget(lbpName_, 0, 0);
    head->addWidget(txtLoginGroupName_, 0, 1);
    head->addWidget(lbpRole_, 0, 2);
    head->addWidget(cboRole_, 0, 3);
    // Says why a super-user group can be neither edited nor deleted.
    lblGroupType_ = new QLabel(side);
    lblGroupType_->setObjectName(QStringLiteral("lblGroupType"));
    head->addWidget(lblGroupType_, 1, 1, 1, 3);
    head->setColumnStretch(1, 1);
    head->setColumnStretch(3, 1);
    box->addLayout(head);
    auto* lists = new QHBoxLayout;
    lvFunction_ = RowsTable(QStringLiteral("lvFunction"), side);
    lvDiscount_ = RowsTable(QStringLiteral("lvDiscount"), side);
    // Index 0 stands for the functions and 1 for the discounts, here and wherever ckCheckAll_ is
    // used. Inside the loop, box is the check box and hides the layout of the same name; after the
    // loop, box means the layout again.
    for (int i = 0; i < 2; ++i) {
        auto* box = new QCheckBox(side);
        box->setObjectName(QStringLiteral("ckCheckAll%1").arg(i));
        box->setMinimumHeight(qvui::kMinTouch);
        // Both places marked %1 are filled by the single arg call, which keeps the indicator
        // square and 8 pixels smaller than the minimum height of the check box.
        box->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
        // A click of the user's only: the box is unticked again when another group is shown.
        connect(box, &QCheckBox::clicked, this, [this, i](bool on) {
            if (i == 0)
                logic_.TickAll(on);
            else
                logic_.TickAllDiscounts(on);
            ShowRows();
        });
        ckCheckAll_[i] = box;
        auto* column = new QVBoxLayout;
        column->addWidget(box);
        column->addWidget(i == 0 ? lvFunction_ : lvDiscount_, 1);
        lists->addLayout(column, i == 0 ? 3 : 2);
    }
    box->addLayout(lists, 1);
    // itemChanged and currentIndexChanged also fire for changes made by code, so any new code that
    // writes to these two tables or to the role box needs a QSignalBlocker, or its own writes
    // arrive in logic_ as input.
    connect(lvFunction_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { FunctionChanged(i); });
    connect(lvDiscount_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { DiscountChanged(i); });
    connect(cboRole_, &QComboBox::currentIndexChanged, this, [this] { RoleChanged(); });

    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), side);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), side);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdClose_);
    box->addLayout(buttons);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { SaveDB(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
    return side;
}

// Sets the captions, prepares logic_, fills the roles and reads the list last, because refreshGrid
// ends in ShowDetail, which needs the others in place. A failure of InitDefaultMenu is reported
// and loading goes on.
void frmMntLoginGroup::Load()
{
    setWindowTitle(qvui::Text(43030));
    lbpName_->setText(qvui::Text(3380));
    lbpRole_->setText(qvui::Text(43031));
    for (QCheckBox* box : ckCheckAll_) box->setText(qvui::Text(3529));
    cmdNew_->setText(qvui::Text(248));
    cmdEdit_->setText(qvui::Text(102));
    cmdDelete_->setText(qvui::Text(250));
    cmdSave_->setText(qvui::Text(301));
    cmdCancel_->setText(qvui::Text(3164));
    cmdClose_->setText(qvui::Text(113));
    if (!logic_.InitDefaultMenu())
        qv::ui().ShowMsg(bas_common::GetLangText(43032), qv::vbExclamation, QString(), 0);
    {
        // The first item added to an empty combo box becomes current and would run RoleChanged,
        // changing the role in logic_ before a group is shown.
        const QSignalBlocker block(cboRole_);
        for (const auto& [id, name] : logic_.Roles()) cboRole_->addItem(name, qlonglong(id));
    }
    refreshGrid(0);
}

// Reads the groups again and picks the current row: the group whose id is current if the list
// holds it, otherwise the row rowIfGone. If the query does not open, the list is empty and
// ShowDetail runs with group 0.
void frmMntLoginGroup::refreshGrid(long current, int rowIfGone)
{
    qvui::SetFormatString(flex_, QStringLiteral("id|<") + qvui::Text(3380));
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,LoginGroupName,isSystem FROM P_LoginGroup ORDER BY id"), {},
                                  QStringLiteral("frmMntLoginGroup"), QStringLiteral("refreshGrid"));
    std::vector<QStringList> rows;
    // Runs parallel to rows: entry r holds the id and the system mark for table row r.
    std::vector<std::pair<long, bool>> keys;
    if (rs.IsOpen()) {
        for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
            rows.push_back({rs[0].toString(), rs[1].toString()});
            keys.emplace_back(static_cast<long>(rs[0].toInt()), rs[2].toBool());
        }
    }
    {
        // Without the block, selecting a row below would run ShowDetail through
        // currentCellChanged, and the call at the end would load the same group a second time.
        const QSignalBlocker block(flex_);
        qvui::SetRows(flex_, rows);
        // Keeps the fallback inside the list. With 4 rows left and rowIfGone 4, min(4, 3) gives
        // row 3, the last; a negative value becomes row 0, and an empty list gives -1, so nothing
        // is selected.
        int currentRow = rows.empty() ? -1 : std::min(std::max(rowIfGone, 0), static_cast<int>(rows.size()) - 1);
        for (int r = 0; r < static_cast<int>(keys.size()); ++r) {
            QTableWidgetItem* item = flex_->item(r, 0);
            if (item) item->setData(kKey, qlonglong(keys[static_cast<size_t>(r)].first));
            // A group delivered with the system is shown in bold.
            if (keys[static_cast<size_t>(r)].second && flex_->item(r, 1)) {
                QFont f = flex_->item(r, 1)->font();
                f.setBold(true);
                flex_->item(r, 1)->setFont(f);
            }
            if (keys[static_cast<size_t>(r)].first == current) currentRow = r;
        }
        qvui::SetColWidth(flex_, 0, 0);
        qvui::FitColumns(flex_);
        if (currentRow >= 0) qvui::SelectGridRow(flex_, currentRow);
    }
    ShowDetail();
}

// Returns 0 when no row is current or the row has no item in column 0; ShowDetail passes that 0 on
// to logic_ as it is.
long frmMntLoginGroup::CurrentGroup() const
{
    const int row = flex_->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : flex_->item(row, 0);
    return item ? static_cast<long>(item->data(kKey).toLongLong()) : 0;
}

// Loads the current group into logic_ again, so changes there that were not saved are dropped;
// cmdCancel_Click relies on this. ApplyMode comes last because it asks logic_ whether the loaded
// group may be edited or deleted.
void frmMntLoginGroup::ShowDetail()
{
    // setChecked does not emit clicked, so unticking the boxes here does not run TickAll or
    // TickAllDiscounts.
    for (QCheckBox* box : ckCheckAll_) box->setChecked(false);
    if (!logic_.ShowDetail(CurrentGroup())) txtLoginGroupName_->clear();
    else txtLoginGroupName_->setText(logic_.Name());
    ShowRows();
    ApplyMode();
}

// Rebuilds both tables from logic_. Table row r is entry r of Functions() or Discounts(), and the
// change handlers use the row number as that index, so these tables must not be sorted or filtered
// on their own.
void frmMntLoginGroup::ShowRows()
{
    {
        const QSignalBlocker block(cboRole_);
        // The ids were stored as qlonglong in Load and are looked up as the same type. A role that
        // is not in the list gives -1, which leaves the box blank.
        cboRole_->setCurrentIndex(cboRole_->findData(qlonglong(logic_.RoleId())));
    }
    const QSignalBlocker blockF(lvFunction_);
    // The text starts with the separator, so column 0 has an empty heading: headings A, B and C
    // make "|<A|B|<C", four columns for tick, name, modify mark and category.
    qvui::SetFormatString(lvFunction_, QStringLiteral("|<") + qvui::Text(43033) + u'|' + qvui::Text(43034) + QStringLiteral("|<") +
                                           qvui::Text(43035));
    lvFunction_->setRowCount(static_cast<int>(logic_.Functions().size()));
    for (int r = 0; r < lvFunction_->rowCount(); ++r) {
        const auto& f = logic_.Functions()[static_cast<size_t>(r)];
        lvFunction_->setItem(r, 0, TickItem(f.ticked, f.mayTick));
        lvFunction_->setItem(r, 1, TextItem(f.name));
        if (staff::IsModifyGroup(f.groupCode)) {
            // The modify mark can be changed only while the function itself is ticked: with
            // mayModify true and ticked false the box is shown but disabled.
            lvFunction_->setItem(r, 2, TickItem(f.allowModify, f.mayModify && f.ticked));
        } else {
            lvFunction_->setItem(r, 2, TextItem(QString()));
        }
        lvFunction_->setItem(r, 3, TextItem(f.category));
    }
    FitTickRows(lvFunction_);
    const QSignalBlocker blockD(lvDiscount_);
    qvui::SetFormatString(lvDiscount_, QStringLiteral("|<") + qvui::Text(43036) + QStringLiteral("|<") + qvui::Text(43037));
    lvDiscount_->setRowCount(static_cast<int>(logic_.Discounts().size()));
    for (int r = 0; r < lvDiscount_->rowCount(); ++r) {
        const auto& d = logic_.Discounts()[static_cast<size_t>(r)];
        lvDiscount_->setItem(r, 0, TickItem(d.ticked, d.mayTick));
        lvDiscount_->setItem(r, 1, TextItem(d.name));
        lvDiscount_->setItem(r, 2, TextItem(d.typeText));
    }
    FitTickRows(lvDiscount_);
    // The reservation edition keeps no discounts per group.
    lvDiscount_->setVisible(staff::DiscountGrantsEdited(qv::g().gSystemType));
    ckCheckAll_[1]->setVisible(staff::DiscountGrantsEdited(qv::g().gSystemType));
}

// Derives the state of the controls from mode_ and logic_, so it must run after either changes.
// Rows that TickItem made read-only stay so even when their table is enabled.
void frmMntLoginGroup::ApplyMode()
{
    const bool viewing = mode_ == Mode::View;
    const bool ok = logic_.ModifyRight() && logic_.SysDbReadable();
    lblGroupType_->setText(logic_.IsSuperUser() ? qvui::Text(3812) : QString());
    cmdNew_->setEnabled(ok && viewing);
    cmdEdit_->setEnabled(ok && viewing && logic_.MayEdit());
    cmdDelete_->setEnabled(ok && viewing && logic_.MayDelete());
    cmdSave_->setEnabled(ok && !viewing);
    // Cancel does not depend on the modify right, unlike Save, so there is a way back to View mode
    // whatever ok says.
    cmdCancel_->setEnabled(!viewing);
    // Closed only from the list: an edit is saved or cancelled first.
    cmdClose_->setEnabled(viewing);
    flex_->setEnabled(viewing);
    txtLoginGroupName_->setEnabled(!viewing);
    cboRole_->setEnabled(!viewing);
    lvFunction_->setEnabled(!viewing);
    lvDiscount_->setEnabled(!viewing);
    for (QCheckBox* box : ckCheckAll_) box->setEnabled(!viewing);
}

// Takes a tick in column 0 as the function itself and one in column 2 as its modify mark. The
// rules in logic_ may settle on something other than what was clicked, so the row is read back
// afterwards.
void frmMntLoginGroup::FunctionChanged(QTableWidgetItem* item)
{
    const size_t row = static_cast<size_t>(item->row());
    const bool on = item->checkState() == Qt::Checked;
    if (item->column() == 0) logic_.Tick(row, on);
    else if (item->column() == 2) logic_.SetAllowModify(row, on);
    ShowFunctionTicks(item->row()); // the row as the rules left it
}

// Changes the existing items in place. Calling ShowRows from FunctionChanged would replace, and so
// delete, the very item whose change is still being handled.
void frmMntLoginGroup::ShowFunctionTicks(int row)
{
    const QSignalBlocker block(lvFunction_);
    const auto& f = logic_.Functions()[static_cast<size_t>(row)];
    lvFunction_->item(row, 0)->setCheckState(f.ticked ? Qt::Checked : Qt::Unchecked);
    QTableWidgetItem* m = lvFunction_->item(row, 2);
    if (m && staff::IsModifyGroup(f.groupCode)) {
        m->setCheckState(f.allowModify ? Qt::Checked : Qt::Unchecked);
        // Ticking or unticking the function also opens or locks its modify box: once ticked is
        // false, the enabled flag is removed and the other flags stay as they were.
        m->setFlags(f.mayModify && f.ticked ? (m->flags() | Qt::ItemIsEnabled) : (m->flags() & ~Qt::ItemIsEnabled));
    }
}

void frmMntLoginGroup::DiscountChanged(QTableWidgetItem* item)
{
    if (item->column() != 0) return;
    const size_t row = static_cast<size_t>(item->row());
    logic_.TickDiscount(row, item->checkState() == Qt::Checked);
    // Writing the settled tick back would otherwise raise itemChanged and enter this method again.
    const QSignalBlocker block(lvDiscount_);
    item->setCheckState(logic_.Discounts()[row].ticked ? Qt::Checked : Qt::Unchecked);
}

// Runs for a choice by the user, since Load and ShowRows block the combo box. ShowRows then sets
// the box from logic_.RoleId(), so it shows the role logic_ holds.
void frmMntLoginGroup::RoleChanged()
{
    logic_.ChangeRole(static_cast<long>(cboRole_->currentData().toLongLong()));
    ckCheckAll_[0]->setChecked(false); // the new role's functions come unticked
    ShowRows();
}

// Empties logic_ before the rows are drawn, so nothing of the group shown before carries over into
// the new one. The focus is set after ApplyMode because a disabled field cannot take it.
void frmMntLoginGroup::cmdNew_Click()
{
    mode_ = Mode::New;
    logic_.Clear();
    for (QCheckBox* box : ckCheckAll_) box->setChecked(false);
    txtLoginGroupName_->clear();
    ShowRows();
    ApplyMode();
    txtLoginGroupName_->setFocus();
}

// Loads nothing, because ShowDetail has already put the current group into logic_ and the panel;
// from here on the ticks change that copy.
void frmMntLoginGroup::cmdEdit_Click()
{
    if (!logic_.MayEdit()) return;
    mode_ = Mode::Edit;
    ApplyMode();
    txtLoginGroupName_->setFocus();
    txtLoginGroupName_->selectAll();
}

bool frmMntLoginGroup::SaveDB()
{
    // A refused or failed save has shown its message; the mode and the input stay.
    if (!logic_.Save(txtLoginGroupName_->text(), mode_ == Mode::New)) return false;
    // The mode changes before the list is read, because refreshGrid reaches ApplyMode, which would
    // otherwise leave the list locked and Save enabled.
    mode_ = Mode::View;
    refreshGrid(logic_.GroupId());
    qv::ui().ShowMsg(bas_common::GetLangText(3171), qv::vbInformation, QString(), 0);
    return true;
}

// Cancel drops what was typed without a question and shows the group as stored; a new group
// not saved gives way to the last group of the list.
void frmMntLoginGroup::cmdCancel_Click()
{
    // Remembered before mode_ is overwritten, because only a cancelled new group moves the
    // selection; a cancelled edit stays on its row.
    const bool wasNew = mode_ == Mode::New;
    mode_ = Mode::View;
    if (wasNew && flex_->rowCount() > 0) {
        // The block leaves the loading to the ShowDetail call below, which is needed in any case:
        // after a cancelled edit the row has not changed, so no signal would come.
        const QSignalBlocker block(flex_);
        qvui::SelectGridRow(flex_, flex_->rowCount() - 1);
    }
    ShowDetail();
    flex_->setFocus();
}

void frmMntLoginGroup::cmdDelete_Click()
{
    if (!logic_.MayDelete()) return;
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(302))) return;
    // The id and the row are taken before Delete and the reload, which can change both.
    const long group = logic_.GroupId();
    const int row = flex_->currentRow();
    logic_.Delete();
    // The list stays where the user was: the group after the deleted one becomes current.
    refreshGrid(group, row);
}

namespace staff_ui {

// exec returns when the dialog is closed. The form lives on the stack, so it is destroyed here and
// removes itself from its owner, and each call starts with a fresh logic_.
void ShowMntLoginGroup(QWidget* owner)
{
    frmMntLoginGroup form(owner);
    form.exec();
}

} // namespace staff_ui
