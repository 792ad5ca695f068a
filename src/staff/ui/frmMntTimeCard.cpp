/*
 * Drives a two-list editor: choosing an employee loads that employee's time cards, choosing a card
 * puts its two times into the pickers, and a save passes the pickers back to logic_. Control runs
 * down one chain, refreshGrid, flexSelChange, ShowCards, ShowCurrentCard, ApplyButtonRules, which
 * is entered further down when less has changed. Both lists carry the database key in the first
 * cell, so the current row is what says which employee and card are meant. editing_ and the
 * logic's ButtonRules together decide which controls are enabled. The lists are refilled with
 * their signals blocked, so that the rest of the chain runs once per refill.
 */
#include "staff/ui/frmMntTimeCard.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/ListGrid.h"
#include "menu/CommonRoutines.h"

#include <QCheckBox>
#include <QDateTimeEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The first role Qt leaves to applications, so the key does not disturb the cell's displayed text.
constexpr int kKey = Qt::UserRole;

// Gives the key of the current row, or 0 when no row is current or its first cell is missing.
// Callers treat 0 as "nothing chosen".
long KeyOf(const QTableWidget* grid)
{
    const int row = grid->currentRow();
    if (row < 0) return 0;
    const QTableWidgetItem* item = grid->item(row, 0);
    return item ? static_cast<long>(item->data(kKey).toLongLong()) : 0;
}

// Rows of text with the key kept in the first cell's data.
void FillKeyed(QTableWidget* grid, const std::vector<QStringList>& rows, const std::vector<long>& keys)
{
    // The rows must be there before the keys can be attached to their cells.
    qvui::SetRows(grid, rows);
    for (int r = 0; r < static_cast<int>(keys.size()); ++r)
        if (QTableWidgetItem* item = grid->item(r, 0)) item->setData(kKey, qlonglong(keys[static_cast<size_t>(r)]));
}

// Finds a row by its key and not by position, so the answer holds after a header sort. Returns -1
// when the key is not in the grid.
int RowOfKey(const QTableWidget* grid, long key)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        if (const QTableWidgetItem* item = grid->item(r, 0); item && item->data(kKey).toLongLong() == key) return r;
    return -1;
}

} // namespace

// The right to modify is asked once, here, and handed to the logic for the life of the dialog.
// Captions stay empty until Load sets them.
frmMntTimeCard::frmMntTimeCard(QWidget* parent)
    : TouchDialog(parent), logic_(CommonRoutines::ModifyAuthOk(QStringLiteral("EDTIMECARD"), false))
{
    setObjectName(QStringLiteral("frmMntTimeCard"));
    setMinimumSize(qvui::Px(14000), qvui::Px(7800));
    auto* root = new QHBoxLayout(this);
    root->addWidget(BuildEmployeeSide(), 1);
    root->addWidget(BuildCardSide(), 1);
}

// Builds the employee list with Edit and Delete below it. The two buttons act on the current card
// of the other side, not on the employee.
QWidget* frmMntTimeCard::BuildEmployeeSide()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), side);
    box->addWidget(flex_, 1);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), QString(), side);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), QString(), side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDelete_);
    buttons->addStretch();
    box->addLayout(buttons);
    // currentCellChanged also fires when just the column changes, so a tap on another cell of the
    // same row loads the cards again.
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { flexSelChange(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        qvui::SortByHeader(flex_, column, sort_);
        flexSelChange(); // no employee is current until one is chosen
    });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { cmdEdit_Click(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { cmdDelete_Click(); });
    return side;
}

// Builds the employee labels, the card list, the two pickers and the Save, Cancel and Close
// buttons. No widget is enabled or disabled here; ApplyButtonRules does that once the data is in.
QWidget* frmMntTimeCard::BuildCardSide()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    lbpTitle_ = new QLabel(side);
    lbpTitle_->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle_->setFont(qvui::TouchFont(16));
    box->addWidget(lbpTitle_);
    auto* who = new QGridLayout;
    lbpEmployeeID_ = new QLabel(side);
    lbpEmployeeID_->setObjectName(QStringLiteral("lbpEmployeeID"));
    lbpEmployeeName_ = new QLabel(side);
    lbpEmployeeName_->setObjectName(QStringLiteral("lbpEmployeeName"));
    lblEmployeeId_ = new QLabel(side);
    lblEmployeeId_->setObjectName(QStringLiteral("lblEmployeeId"));
    lblEmployeeName_ = new QLabel(side);
    lblEmployeeName_->setObjectName(QStringLiteral("lblEmployeeName"));
    who->addWidget(lbpEmployeeID_, 0, 0);
    who->addWidget(lblEmployeeId_, 0, 1);
    who->addWidget(lbpEmployeeName_, 1, 0);
    who->addWidget(lblEmployeeName_, 1, 1);
    who->setColumnStretch(1, 1);
    box->addLayout(who);
    fxgClockIO_ = qvui::NewListGrid(QStringLiteral("fxgClockIO"), side);
    box->addWidget(fxgClockIO_, 1);
    connect(fxgClockIO_, &QTableWidget::currentCellChanged, this, [this] { ShowCurrentCard(); });

    fraClockIO_ = new QGroupBox(side);
    fraClockIO_->setObjectName(QStringLiteral("fraClockIO"));
    auto* pickers = new QGridLayout(fraClockIO_);
    // Index 0 is the clock-in and 1 the clock-out; SetPicker, PickerValue and SaveDB rely on the
    // same order.
    for (int i = 0; i < 2; ++i) {
        lbpClockIO_[i] = new QLabel(fraClockIO_);
        lbpClockIO_[i]->setObjectName(i == 0 ? QStringLiteral("lbpClockInTime") : QStringLiteral("lbpClockOutTime"));
        // The tick says whether the time is there: a card may have no clock-out yet.
        ckClockIO_[i] = new QCheckBox(fraClockIO_);
        ckClockIO_[i]->setObjectName(QStringLiteral("ckClockIO%1").arg(i));
        ckClockIO_[i]->setMinimumSize(qvui::kMinTouch, qvui::kMinTouch);
        // The indicator is 8 pixels smaller than the box's minimum side, so it fits inside the
        // touch area.
        ckClockIO_[i]->setStyleSheet(
            QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
        dtpClockIOTime_[i] = new QDateTimeEdit(fraClockIO_);
        dtpClockIOTime_[i]->setObjectName(QStringLiteral("dtpClockIOTime%1").arg(i));
        qvui::ShowTimesAsScreens(dtpClockIOTime_[i], true);
        dtpClockIOTime_[i]->setCalendarPopup(true);
        dtpClockIOTime_[i]->setMinimumHeight(qvui::kMinTouch);
        pickers->addWidget(lbpClockIO_[i], i, 0);
        pickers->addWidget(ckClockIO_[i], i, 1);
        pickers->addWidget(dtpClockIOTime_[i], i, 2);
        // A picker is enabled just while its box is ticked, so a toggle has to run the rules
        // again.
        connect(ckClockIO_[i], &QCheckBox::toggled, this, [this] { ApplyButtonRules(); });
    }
    pickers->setColumnStretch(2, 1);
    box->addWidget(fraClockIO_);

    cmdSave_ = qvui::TouchButton(QStringLiteral("cmdSave"), QString(), side);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), side);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), side);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave_);
    buttons->addWidget(cmdCancel_);
    buttons->addWidget(cmdClose_);
    box->addLayout(buttons);
    connect(cmdSave_, &QPushButton::clicked, this, [this] { cmdSave_Click(); });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
    return side;
}

void frmMntTimeCard::Load()
{
    setWindowTitle(qvui::Text(3519));
    lbpTitle_->setText(qvui::Text(3521));
    lbpClockIO_[0]->setText(qvui::Text(3523));
    lbpClockIO_[1]->setText(qvui::Text(3524));
    fraClockIO_->setTitle(qvui::Text(3525));
    lbpEmployeeID_->setText(qvui::Text(3526));
    lbpEmployeeName_->setText(qvui::Text(3504));
    cmdEdit_->setText(qvui::Text(102));
    cmdDelete_->setText(qvui::Text(250));
    cmdSave_->setText(qvui::Text(301));
    cmdCancel_->setText(qvui::Text(3164));
    cmdClose_->setText(qvui::Text(113));
    // Comes last because it runs the whole chain down to the buttons. On opening no row is current
    // yet, so the first employee is chosen if there is one.
    refreshGrid();
}

// Reads the employees again and keeps the same one current by key. If that employee is gone, the
// row now at the old position takes over.
void frmMntTimeCard::refreshGrid()
{
    // Key and row are both taken before the refill, which replaces the rows they are read from.
    const long keep = CurrentEmployee();
    const int keepRow = flex_->currentRow();
    logic_.RefreshEmployees();
    qvui::SetFormatString(flex_, QStringLiteral("id|") + qvui::Text(43004) + QStringLiteral("|<") + qvui::Text(3504));
    std::vector<QStringList> rows;
    std::vector<long> keys;
    for (const auto& e : logic_.Employees()) {
        rows.push_back({QString::number(e.employeeId), e.empId, e.name});
        keys.push_back(e.employeeId);
    }
    {
        // Selecting a row would otherwise fire flexSelChange here and load the cards, and the
        // direct call after this block would load them a second time.
        const QSignalBlocker block(flex_);
        FillKeyed(flex_, rows, keys);
        // The id column is hidden by zero width, but its cells still hold the key.
        qvui::SetColWidth(flex_, 0, 0);
        qvui::SetColWidth(flex_, 2, 3300);
        qvui::FitColumns(flex_);
        int row = RowOfKey(flex_, keep);
        // With the old row 4 and four employees left, min(4, 3) gives row 3, the last. With an
        // empty list, min(0, -1) gives -1 and nothing is selected.
        if (row < 0) row = std::min(std::max(keepRow, 0), flex_->rowCount() - 1);
        if (row >= 0) qvui::SelectGridRow(flex_, row);
    }
    flexSelChange();
}

long frmMntTimeCard::CurrentEmployee() const { return KeyOf(flex_); }
long frmMntTimeCard::CurrentCard() const { return KeyOf(fxgClockIO_); }

// Shows the current employee and that employee's cards. With nobody chosen the key is 0, the id
// label is blank, and the logic is still told, so that it does not stay on the previous employee.
void frmMntTimeCard::flexSelChange()
{
    const long employee = CurrentEmployee();
    QString name;
    for (const auto& e : logic_.Employees())
        if (e.employeeId == employee) name = e.name;
    lblEmployeeId_->setText(employee > 0 ? QString::number(employee) : QString());
    lblEmployeeName_->setText(name);
    // Must come before ShowCards, which takes its rows from the logic's TimeCards().
    logic_.ShowEmployee(employee);
    // 0 asks for no particular card, so the first one becomes current.
    ShowCards(0);
}

// Fills the card list from the logic and makes `currentCard` current, or the first row when that
// card is not in the list. Afterwards the pickers match the current row.
void frmMntTimeCard::ShowCards(long currentCard)
{
    qvui::SetFormatString(fxgClockIO_, QStringLiteral("ID|") + qvui::Text(3523) + u'|' + qvui::Text(3524));
    std::vector<QStringList> rows;
    std::vector<long> keys;
    for (const auto& c : logic_.TimeCards()) {
        rows.push_back({QString::number(c.id), qv::ShowDateTime(c.clockIn), qv::ShowDateTime(c.clockOut)});
        keys.push_back(c.id);
    }
    {
        const QSignalBlocker block(fxgClockIO_);
        FillKeyed(fxgClockIO_, rows, keys);
        qvui::SetColWidth(fxgClockIO_, 0, 0);
        qvui::SetColWidth(fxgClockIO_, 1, 2500);
        qvui::SetColWidth(fxgClockIO_, 2, 2500);
        const int row = RowOfKey(fxgClockIO_, currentCard);
        if (fxgClockIO_->rowCount() > 0) qvui::SelectGridRow(fxgClockIO_, row >= 0 ? row : 0);
    }
    // Called directly because the signal was blocked, and because an empty list must clear the
    // pickers too.
    ShowCurrentCard();
}

// Shows a time in one picker. An invalid time unticks the box. The signal is blocked because
// ShowCurrentCard applies the button rules itself, once, after both pickers are set.
void frmMntTimeCard::SetPicker(int index, const QDateTime& t)
{
    const QSignalBlocker block(ckClockIO_[index]);
    ckClockIO_[index]->setChecked(t.isValid());
    // Today at 00:00 is a starting point for someone who ticks the box; while the box is unticked
    // PickerValue ignores it.
    dtpClockIOTime_[index]->setDateTime(t.isValid() ? t : QDateTime(QDate::currentDate(), QTime(0, 0)));
}

// The reverse of SetPicker: an unticked box gives an invalid QDateTime whatever the picker shows,
// which is how a missing clock-out reaches the logic.
QDateTime frmMntTimeCard::PickerValue(int index) const
{
    return ckClockIO_[index]->isChecked() ? dtpClockIOTime_[index]->dateTime() : QDateTime();
}

void frmMntTimeCard::ShowCurrentCard()
{
    // The pointer is null when no card is found, and both pickers are then emptied.
    const staff::TimeCard* card = logic_.Find(CurrentCard());
    SetPicker(0, card ? card->clockIn : QDateTime());
    SetPicker(1, card ? card->clockOut : QDateTime());
    // Without a card there is nothing to edit, so the edit state ends before the rules are
    // applied.
    if (!card && editing_) editing_ = false;
    ApplyButtonRules();
}

// The one place where these controls are enabled or disabled. It must run after a change to
// editing_, the current card or a tick, as the logic's answer depends on the first two and the
// pickers on the third.
void frmMntTimeCard::ApplyButtonRules()
{
    const auto b = logic_.ButtonRules(editing_, CurrentCard());
    cmdEdit_->setEnabled(b.edit);
    cmdDelete_->setEnabled(b.del);
    cmdSave_->setEnabled(b.save);
    cmdCancel_->setEnabled(b.cancel);
    flex_->setEnabled(b.employees);
    for (int i = 0; i < 2; ++i) {
        ckClockIO_[i]->setEnabled(b.pickers);
        // A picker needs both the rules' consent and its own tick, so a missing time cannot be
        // changed until it is ticked.
        dtpClockIOTime_[i]->setEnabled(b.pickers && ckClockIO_[i]->isChecked());
    }
}

void frmMntTimeCard::cmdEdit_Click()
{
    // The rules are asked again at the click, so that a click which arrives without a card to edit
    // changes nothing.
    if (!logic_.ButtonRules(false, CurrentCard()).edit) return;
    editing_ = true;
    ApplyButtonRules();
    // setFocus does nothing on a disabled widget, so the rules have to be applied first.
    dtpClockIOTime_[0]->setFocus();
}

// Hands the current card and both picker values to the logic. True means stored; callers leave the
// edit state just on true.
bool frmMntTimeCard::SaveDB()
{
    const long card = CurrentCard();
    switch (logic_.SaveDB(card, PickerValue(0), PickerValue(1))) {
    case staff::MntTimeCardLogic::SaveOutcome::Saved:
        // Refilling with the same key shows the stored times and keeps the saved card current.
        ShowCards(card);
        qv::ui().ShowMsg(bas_common::GetLangText(3171), qv::vbInformation, QString(), 0);
        return true;
    case staff::MntTimeCardLogic::SaveOutcome::Reloaded:
        // The refill puts the logic's times in the pickers, replacing what was typed. The false
        // result tells the caller that nothing of it was saved.
        ShowCards(card);
        return false;
    case staff::MntTimeCardLogic::SaveOutcome::Refused:
        break;
    }
    return false;
}

void frmMntTimeCard::cmdSave_Click()
{
    // A refused save keeps the edit state and what was typed.
    if (SaveDB()) LeaveEdit();
}

// The question decides between saving and dropping: Yes saves as the Save button does, another
// answer puts the stored times back.
void frmMntTimeCard::cmdCancel_Click()
{
    const int answer = qv::ui().ShowMsg(bas_common::GetLangText(3170), qv::vbYesNo | qv::vbQuestion, QString(), 0);
    if (answer == qv::vbYes) {
        // When the save does not go through, the dialog stays in the edit state.
        if (!SaveDB()) return;
    } else {
        ShowCurrentCard(); // the stored times again
    }
    LeaveEdit();
}

// Ends the edit state. The rules are applied before the focus moves, because the employee list may
// be locked during an edit and could not take the focus.
void frmMntTimeCard::LeaveEdit()
{
    editing_ = false;
    ApplyButtonRules();
    flex_->setFocus();
}

void frmMntTimeCard::cmdDelete_Click()
{
    // The key is taken once and used for the check and the deletion, so both concern the same
    // card.
    const long card = CurrentCard();
    if (!logic_.ButtonRules(false, card).del) return;
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(302))) return;
    logic_.DeleteTimeCard(card);
    // The first remaining card becomes current; with none left the pickers are cleared.
    ShowCards(0);
}

namespace staff_ui {

void ShowMntTimeCard(QWidget* owner)
{
    // The form lives on the stack, as exec returns when the dialog has closed.
    frmMntTimeCard form(owner);
    form.exec();
}

} // namespace staff_ui
