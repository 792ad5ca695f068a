/*
 * Lists the employees on the left and shows or edits the current one on the right. Choosing a row
 * loads that employee into shown_ and fills the panel; New and Edit change mode_, and ApplyMode
 * then enables the widgets by the logic's button rules. Saving goes from ReadPanel, which lays the
 * boxes over shown_, to the logic, and a success returns to View and rebuilds the grid. Whoever
 * changes mode_ must see that ApplyMode runs afterwards, directly or through ShowDetail or
 * refreshGrid, or the buttons keep the old mode's state.
 */
#include "staff/ui/frmMntEmployee.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/ui/ListGrid.h"
#include "core/ui/MaintenanceFrame.h"
#include "menu/CommonRoutines.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Role under which the first cell of each grid row holds the employee id.
constexpr int kKey = Qt::UserRole;
using staff::EmployeeMode;

// A maxLength of 0 sets no limit here and leaves Qt's default in force.
QLineEdit* NewLine(const QString& name, int maxLength, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMinimumHeight(qvui::kMinTouch);
    if (maxLength > 0) e->setMaxLength(maxLength);
    return e;
}

QComboBox* NewCombo(const QString& name, QWidget* parent)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch);
    return c;
}

// Refills a box and selects the entry whose id is chosen, with signals held back meanwhile. An id
// not in the list leaves the box blank, unless the list opens with an entry of id 0, which is then
// taken. With entries 0 and 3, a chosen 7 shows entry 0; with entries 3 and 5 it shows nothing.
void FillCombo(QComboBox* box, const std::vector<staff::ListEntry>& entries, long chosen)
{
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& [id, text] : entries) box->addItem(text, qlonglong(id));
    box->setCurrentIndex(box->findData(qlonglong(chosen)));
    if (box->currentIndex() < 0 && !entries.empty() && entries.front().first == 0) box->setCurrentIndex(0);
}

// A blank box reads as 0, the same as an entry whose id is 0, so callers need no separate case for
// nothing chosen.
long ComboId(const QComboBox* box) { return box->currentIndex() < 0 ? 0 : static_cast<long>(box->currentData().toLongLong()); }

} // namespace

// The modify right is asked once, when the form is built, and handed to the logic for its whole
// life.
frmMntEmployee::frmMntEmployee(QWidget* parent)
    : TouchDialog(parent), logic_(CommonRoutines::ModifyAuthOk(QStringLiteral("MNTEMP"), false))
{
    setObjectName(QStringLiteral("frmMntEmployee"));
    setMinimumSize(qvui::Px(15000), qvui::Px(9000));
    auto* root = new QHBoxLayout(this);
    root->addWidget(BuildListSide(), 2);
    root->addWidget(BuildPanel(), 3);
}

QLabel* frmMntEmployee::NewLabel(const QString& name, QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    return l;
}

// Builds a tick with its date box. Toggling the tick runs ApplyMode, because the date box is
// usable only while its tick is on.
frmMntEmployee::DateBox frmMntEmployee::NewDateBox(const QString& name, QWidget* parent)
{
    DateBox d;
    // The tick says whether the date is there: a date may be left empty.
    d.tick = new QCheckBox(parent);
    d.tick->setObjectName(name + QStringLiteral("Set"));
    d.tick->setMinimumSize(qvui::kMinTouch, qvui::kMinTouch);
    d.tick->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
    d.date = new QDateEdit(parent);
    d.date->setObjectName(name);
    d.date->setCalendarPopup(true);
    d.date->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
    d.date->setMinimumHeight(qvui::kMinTouch);
    connect(d.tick, &QCheckBox::toggled, this, [this] { ApplyMode(); });
    return d;
}

QWidget* frmMntEmployee::BuildListSide()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), side);
    box->addWidget(flex_, 1);
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), QString(), side);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), QString(), side);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), QString(), side);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdNew_);
    buttons->addWidget(cmdEdit_);
    buttons->addWidget(cmdDelete_);
    box->addLayout(buttons);
    // Each move to another row loads that employee. Code that moves the row itself blocks this
    // signal and calls ShowDetail once when it is done.
    connect(flex_, &QTableWidget::currentCellChanged, this, [this] { ShowDetail(); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        qvui::SortByHeader(flex_, column, sort_);
        ShowDetail(); // no employee is current until one is chosen
    });
    connect(cmdNew_, &QPushButton::clicked, this, [this] { NewEmployee(); });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] { EditEmployee(); });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] { DeleteEmployee(); });
    return side;
}

QWidget* frmMntEmployee::BuildPanel()
{
    auto* side = new QWidget(this);
    auto* box = new QVBoxLayout(side);
    box->setContentsMargins(0, 0, 0, 0);
    lbpTitle_ = NewLabel(QStringLiteral("lbpTitle"), side);
    lbpTitle_->setFont(qvui::TouchFont(16));
    box->addWidget(lbpTitle_);
    auto* grid = new QGridLayout;
    // Two columns of fields, so the panel fits a 1024x768 screen with every field touch-high.
    const auto add = [&](const char* label, long text, QWidget* field, int row, int column, int span = 1) {
        QLabel* l = NewLabel(QString::fromLatin1(label), side);
        // Captions are not set here: the label is kept with its text number, and Load fills them
        // all in one pass.
        labels_.emplace_back(l, text);
        // Each field column takes two grid columns, label then field. Column 1 therefore lands in
        // grid columns 2 and 3, and a field in column 0 with span 3 covers grid columns 1 to 3,
        // the full width.
        grid->addWidget(l, row, column * 2);
        grid->addWidget(field, row, column * 2 + 1, 1, span);
    };
    txtEmpId_ = NewLine(QStringLiteral("txtEmpId"), 0, side);
    add("lbpEmployeeId", 43004, txtEmpId_, 0, 0);
    txtEmployeeName_ = NewLine(QStringLiteral("txtEmployeeName"), 0, side);
    add("lbpEmployeeName", 3504, txtEmployeeName_, 1, 0);
    txtFamilyName_ = NewLine(QStringLiteral("txtFamilyName"), 0, side);
    txtFamilyName_->hide(); // carries the stored family name through an edit
    // The two radio buttons share this parent, which is what makes them exclude each other.
    auto* gender = new QWidget(side);
    auto* genderBox = new QHBoxLayout(gender);
    genderBox->setContentsMargins(0, 0, 0, 0);
    optGender0_ = new QRadioButton(gender);
    optGender0_->setObjectName(QStringLiteral("optGender0"));
    optGender1_ = new QRadioButton(gender);
    optGender1_->setObjectName(QStringLiteral("optGender1"));
    for (auto* o : {optGender0_, optGender1_}) {
        o->setMinimumHeight(qvui::kMinTouch);
        // Chosen with a finger, as the tick boxes beside it.
        o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
        genderBox->addWidget(o);
    }
    genderBox->addStretch();
    add("lbpGender", 4064, gender, 2, 0);
    txteMail_ = NewLine(QStringLiteral("txteMail"), 50, side);
    add("lbpeMail", 3488, txteMail_, 3, 0);
    const auto addDate = [&](const char* label, long text, DateBox& d, const char* name, int row) {
        d = NewDateBox(QString::fromLatin1(name), side);
        auto* w = new QWidget(side);
        auto* h = new QHBoxLayout(w);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(d.tick);
        h->addWidget(d.date, 1);
        add(label, text, w, row, 1);
    };
    addDate("lbpDOB", 3508, dtpDOB_, "dtpDOB", 0);
    addDate("lbpDateJoin", 3510, dtpDateJoin_, "dtpDateJoin", 1);
    addDate("lbpTerminateDate", 4065, dtpDateTerminate_, "dtpDateTerminate", 2);
    cboTitle_ = NewCombo(QStringLiteral("cboTitle"), side);
    add("lbpJobTitle", 3512, cboTitle_, 3, 1);
    txtNotes_ = new QPlainTextEdit(side);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    txtNotes_->setMaximumHeight(qvui::kMinTouch * 2);
    add("lbpRemark", 3514, txtNotes_, 6, 0, 3);
    txtLoginId_ = NewLine(QStringLiteral("txtLoginId"), 8, side);
    add("lbpLoginId", 3516, txtLoginId_, 4, 0);
    // Lets eventFilter below see the box losing the focus.
    txtLoginId_->installEventFilter(this);
    // Only a hash is stored: the box starts empty, and left empty it keeps the password.
    txtPassword_ = NewLine(QStringLiteral("txtPassword"), 8, side);
    txtPassword_->setEchoMode(QLineEdit::Password);
    add("lbpPassword", 3518, txtPassword_, 4, 1);
    auto* groups = new QWidget(side);
    auto* groupBox = new QGridLayout(groups);
    groupBox->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < 4; ++i) {
        cboLoginGroup_[static_cast<size_t>(i)] = NewCombo(QStringLiteral("cboLoginGroup%1").arg(i), groups);
        groupBox->addWidget(cboLoginGroup_[static_cast<size_t>(i)], 0, i);
    }
    add("lbpLoginGroup", 3520, groups, 5, 0, 3);
    ckisLocked_ = new QCheckBox(side);
    ckisLocked_->setObjectName(QStringLiteral("ckisLocked"));
    ckisLocked_->setMinimumHeight(qvui::kMinTouch);
    ckisLocked_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(qvui::kMinTouch - 8));
    // Row 7 lies under the notes in row 6. The box carries its own caption, so it has no label and
    // begins in the field column.
    grid->addWidget(ckisLocked_, 7, 1, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    box->addLayout(grid);
    box->addStretch();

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

bool frmMntEmployee::eventFilter(QObject* watched, QEvent* event)
{
    // The login id is checked as the box is left, except towards Cancel or Close: the user
    // must always be able to abandon the edit.
    if (watched == txtLoginId_ && event->type() == QEvent::FocusOut && mode_ != EmployeeMode::View &&
        txtLoginId_->isEnabled() && !checkingLoginId_) {
        // The target is looked up both in the application and in this form; finding Cancel or
        // Close in either one skips the check.
        const auto abandoning = [this](const QWidget* next) { return next == cmdCancel_ || next == cmdClose_; };
        if (!abandoning(QApplication::focusWidget()) && !abandoning(focusWidget())) {
            // Blocks a second check if the box reports another focus loss while LoginIdLeft is
            // still running.
            checkingLoginId_ = true;
            // Back into the box once the focus change is through: taken now, the box's own
            // focus-out would clear the selection.
            if (!staff::LoginIdLeft(txtLoginId_->text()))
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        txtLoginId_->setFocus();
                        txtLoginId_->selectAll();
                    },
                    Qt::QueuedConnection);
            checkingLoginId_ = false;
        }
    }
    // The event is passed on in every case, so the box still does its own focus-out work.
    return qvui::TouchDialog::eventFilter(watched, event);
}

void frmMntEmployee::Load()
{
    setWindowTitle(qvui::Text(3502));
    lbpTitle_->setText(qvui::Text(3502));
    for (const auto& [label, text] : labels_) label->setText(qvui::Text(text));
    optGender0_->setText(qvui::Text(4066));
    optGender1_->setText(qvui::Text(4067));
    ckisLocked_->setText(qvui::Text(3522));
    cmdNew_->setText(qvui::Text(248));
    cmdEdit_->setText(qvui::Text(102));
    cmdDelete_->setText(qvui::Text(250));
    cmdSave_->setText(qvui::Text(301));
    cmdCancel_->setText(qvui::Text(3164));
    cmdClose_->setText(qvui::Text(113));
    // The titles and groups must be read before refreshGrid, which ends in ShowDetail and fills
    // the combo boxes from them.
    logic_.LoadLists();
    refreshGrid(0);
}

// Reads the employees again, rebuilds the grid and makes the employee with id current the current
// row. An id that is not in the list, such as the 0 passed by Load, falls back to the first row;
// an empty list leaves no row, and ShowDetail then clears the panel.
void frmMntEmployee::refreshGrid(long current)
{
    logic_.refreshGrid();
    qvui::SetFormatString(flex_, QStringLiteral("id|") + qvui::Text(43004) + QStringLiteral("|<") + qvui::Text(3504) +
                                     u'|' + qvui::Text(3516));
    std::vector<QStringList> rows;
    for (const auto& r : logic_.Rows()) rows.push_back({QString::number(r.employeeId), r.empId, r.name, r.loginId});
    {
        // Filling and selecting would otherwise fire currentCellChanged and load employees along
        // the way. The block ends before the single ShowDetail below.
        const QSignalBlocker block(flex_);
        qvui::SetRows(flex_, rows);
        int currentRow = rows.empty() ? -1 : 0;
        for (int i = 0; i < static_cast<int>(logic_.Rows().size()); ++i) {
            const long id = logic_.Rows()[static_cast<size_t>(i)].employeeId;
            // Grid row and list position agree only just after filling, since a click on a header
            // reorders the grid. The id stored in the item moves with its row.
            if (QTableWidgetItem* item = flex_->item(i, 0)) item->setData(kKey, qlonglong(id));
            if (id == current) currentRow = i;
        }
        // The id column stays in the grid at width 0, because its cells carry the keys.
        qvui::SetColWidth(flex_, 0, 0);
        qvui::SetColWidth(flex_, 2, 2000);
        qvui::FitColumns(flex_);
        if (currentRow >= 0) qvui::SelectGridRow(flex_, currentRow);
    }
    ShowDetail();
}

// Takes the id from the current row's first cell, so it holds after sorting too; 0 when no row is
// current or the cell is missing.
long frmMntEmployee::CurrentEmployee() const
{
    const int row = flex_->currentRow();
    const QTableWidgetItem* item = row < 0 ? nullptr : flex_->item(row, 0);
    return item ? static_cast<long>(item->data(kKey).toLongLong()) : 0;
}

// Each of the four boxes gets its own entries, asked for by its position and the stored group, and
// then selects that group.
void frmMntEmployee::FillGroups(const std::array<long, 4>& stored)
{
    for (int i = 0; i < 4; ++i)
        FillCombo(cboLoginGroup_[static_cast<size_t>(i)], logic_.GroupEntries(i, stored[static_cast<size_t>(i)]),
                  stored[static_cast<size_t>(i)]);
}

// Loads the current employee afresh into shown_ and copies it to the panel. With no current row,
// or when the load fails, the panel is cleared instead. Both ways end in ApplyMode, since the
// buttons depend on which employee is current.
void frmMntEmployee::ShowDetail()
{
    const long id = CurrentEmployee();
    if (id <= 0 || !staff::LoadEmployee(id, shown_)) {
        ClearDetail();
        ApplyMode();
        return;
    }
    txtEmpId_->setText(shown_.EmpId);
    txtEmployeeName_->setText(shown_.EmployeeName);
    txtFamilyName_->setText(shown_.FamilyName);
    txteMail_->setText(shown_.eMail);
    txtLoginId_->setText(shown_.LoginId);
    txtNotes_->setPlainText(shown_.Notes);
    txtPassword_->clear();
    (shown_.Sex.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0 ? optGender0_ : optGender1_)->setChecked(true);
    FillGroups(shown_.LoginGroups);
    for (auto [box, date] : {std::pair{&dtpDOB_, shown_.DOB}, std::pair{&dtpDateJoin_, shown_.DateJoin},
                             std::pair{&dtpDateTerminate_, shown_.DateTerminate}}) {
        box->tick->setChecked(date.isValid());
        // A date box cannot be empty, so a missing date shows today with the tick off; ReadPanel
        // goes by the tick and returns no date.
        box->date->setDate(date.isValid() ? date : QDate::currentDate());
    }
    FillCombo(cboTitle_, logic_.Titles(), shown_.TitleID);
    ckisLocked_->setChecked(shown_.isLocked);
    // Needed even though the ticks call it: a tick that keeps its state sends no toggled signal.
    ApplyMode();
}

// Empties the panel for a new employee or for no employee. The joining date starts ticked at
// today, the other two dates unticked. It does not set the buttons itself, so the callers run
// ApplyMode next.
void frmMntEmployee::ClearDetail()
{
    // ReadPanel starts from shown_, so without this reset a new employee would inherit the values
    // of the one shown before.
    shown_ = staff::EmployeeRecord{};
    for (QLineEdit* e : {txtEmpId_, txtEmployeeName_, txtFamilyName_, txteMail_, txtLoginId_, txtPassword_}) e->clear();
    txtNotes_->clear();
    FillGroups({0, 0, 0, 0});
    dtpDateJoin_.tick->setChecked(true);
    dtpDateJoin_.date->setDate(QDate::currentDate());
    for (DateBox* d : {&dtpDOB_, &dtpDateTerminate_}) {
        d->tick->setChecked(false);
        d->date->setDate(QDate::currentDate());
    }
    FillCombo(cboTitle_, logic_.Titles(), 0);
    ckisLocked_->setChecked(false);
}

// Sets each control from the rules for the present mode and employee. The password box follows the
// panel alone, while the other fields also need onlyPassword to be off; the employee code has a
// rule of its own. Close is not touched, so the form can be left in every mode.
void frmMntEmployee::ApplyMode()
{
    const auto b = logic_.ButtonRules(mode_, CurrentEmployee());
    cmdNew_->setEnabled(b.newButton);
    cmdEdit_->setEnabled(b.edit);
    cmdDelete_->setEnabled(b.del);
    cmdSave_->setEnabled(b.save);
    cmdCancel_->setEnabled(b.cancel);
    flex_->setEnabled(b.grid);
    const bool fields = b.panel && !b.onlyPassword;
    txtPassword_->setEnabled(b.panel);
    txtEmpId_->setEnabled(b.codeBox);
    for (QWidget* w : std::initializer_list<QWidget*>{txtEmployeeName_, txteMail_, txtLoginId_, txtNotes_, optGender0_,
                                                      optGender1_, cboTitle_, ckisLocked_, dtpDOB_.tick, dtpDateJoin_.tick,
                                                      dtpDateTerminate_.tick})
        w->setEnabled(fields);
    for (QComboBox* c : cboLoginGroup_) c->setEnabled(fields);
    // A date needs both an open panel and its own tick.
    for (const DateBox* d : {&dtpDOB_, &dtpDateJoin_, &dtpDateTerminate_}) d->date->setEnabled(fields && d->tick->isChecked());
}

// Builds the record to save from a copy of shown_, so whatever has no box here, such as the
// employee's key, goes through unchanged. The code, name, mail and login id lose their outer
// spaces; the family name, notes and password are taken exactly as they stand.
staff::EmployeeRecord frmMntEmployee::ReadPanel() const
{
    staff::EmployeeRecord r = shown_;
    r.EmpId = txtEmpId_->text().trimmed();
    r.EmployeeName = txtEmployeeName_->text().trimmed();
    r.FamilyName = txtFamilyName_->text();
    r.eMail = txteMail_->text().trimmed();
    r.Sex = optGender0_->isChecked() ? QStringLiteral("M") : QStringLiteral("F");
    // An unticked date becomes an invalid QDate, whatever day the box still displays.
    r.DOB = dtpDOB_.tick->isChecked() ? dtpDOB_.date->date() : QDate();
    r.DateJoin = dtpDateJoin_.tick->isChecked() ? dtpDateJoin_.date->date() : QDate();
    r.DateTerminate = dtpDateTerminate_.tick->isChecked() ? dtpDateTerminate_.date->date() : QDate();
    r.TitleID = ComboId(cboTitle_);
    r.Notes = txtNotes_->toPlainText();
    r.LoginId = txtLoginId_->text().trimmed();
    r.LoginPassword = txtPassword_->text();
    r.isLocked = ckisLocked_->isChecked();
    for (int i = 0; i < 4; ++i) r.LoginGroups[static_cast<size_t>(i)] = ComboId(cboLoginGroup_[static_cast<size_t>(i)]);
    return r;
}

// Asks the rule again, so a call made while New is not allowed does nothing.
void frmMntEmployee::NewEmployee()
{
    if (!logic_.ButtonRules(mode_, CurrentEmployee()).newButton) return;
    // Set before the panel is cleared, because clearing can toggle a date tick, and that runs
    // ApplyMode with whatever mode is set.
    mode_ = EmployeeMode::New;
    ClearDetail();
    ApplyMode();
    txtEmpId_->setFocus();
}

void frmMntEmployee::EditEmployee()
{
    const auto b = logic_.ButtonRules(mode_, CurrentEmployee());
    if (!b.edit) return;
    mode_ = EmployeeMode::Edit;
    ApplyMode();
    // Asked again because the mode has just changed. When only the password may be altered, the
    // name box is disabled and could not take the focus.
    QLineEdit* focus = logic_.ButtonRules(mode_, CurrentEmployee()).onlyPassword ? txtPassword_ : txtEmployeeName_;
    focus->setFocus();
    focus->selectAll();
}

// Saves the panel as a new or an existing employee, depending on mode_. Returns false with the
// mode and input untouched when the logic refuses.
bool frmMntEmployee::SaveDB()
{
    staff::EmployeeRecord r = ReadPanel();
    // A refused or failed save has shown its message; the mode and the input stay, and the box
    // of the rule that refused takes the focus with its text selected, ready to be typed over.
    staff::EmployeeField refused = staff::EmployeeField::None;
    if (!logic_.Save(r, mode_ == EmployeeMode::New, &refused)) {
        // BoxOf gives null when the refusal belongs to no particular field.
        qvui::MaintenanceFrame::FocusField(BoxOf(refused));
        return false;
    }
    // Must come before refreshGrid, whose ShowDetail enables the controls by mode_. The
    // confirmation is shown last, over the list that already holds the saved row.
    mode_ = EmployeeMode::View;
    refreshGrid(r.EmployeeId);
    qv::ui().ShowMsg(bas_common::GetLangText(3171), qv::vbInformation, QString(), 0);
    flex_->setFocus();
    return true;
}

// Maps the field named by a refused save to the widget to focus. Both group refusals lead to the
// first of the four boxes, and a date refusal to the date rather than its tick.
QWidget* frmMntEmployee::BoxOf(staff::EmployeeField field) const
{
    using F = staff::EmployeeField;
    switch (field) {
    case F::Code: return txtEmpId_;
    case F::Name: return txtEmployeeName_;
    case F::LoginId: return txtLoginId_;
    case F::Password: return txtPassword_;
    case F::DateTerminate: return dtpDateTerminate_.date;
    case F::Title: return cboTitle_;
    case F::LoginGroup:
    case F::Groups: return cboLoginGroup_[0];
    case F::None: break;
    }
    return nullptr;
}

// Yes saves just as the Save button does, and a refused save leaves the edit open. Any other
// answer drops the input and goes back to View.
void frmMntEmployee::cmdCancel_Click()
{
    const int answer = qv::ui().ShowMsg(bas_common::GetLangText(3170), qv::vbYesNo | qv::vbQuestion, QString(), 0);
    if (answer == qv::vbYes) {
        SaveDB();
        return;
    }
    // Remembered before mode_ is overwritten, as the row to show depends on it.
    const bool wasNew = mode_ == EmployeeMode::New;
    mode_ = EmployeeMode::View;
    // A new employee not stored: the last of the list is shown, as after a save of one.
    if (wasNew && flex_->rowCount() > 0) {
        // Held back so that the employee is loaded once, by the ShowDetail that follows.
        const QSignalBlocker block(flex_);
        qvui::SelectGridRow(flex_, flex_->rowCount() - 1);
    }
    ShowDetail(); // the stored values again
    flex_->setFocus();
}

// Deletes the current employee after a confirmation. If the logic fails to delete, the list is
// read again with the same employee current.
void frmMntEmployee::DeleteEmployee()
{
    const long id = CurrentEmployee();
    if (!logic_.ButtonRules(mode_, id).del) return;
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(302))) return;
    // Noted before the deletion, while the grid still has the row.
    const int row = flex_->currentRow();
    if (!logic_.Delete(id)) {
        refreshGrid(id);
        return;
    }
    // The list stays where the user was: the employee after the deleted one becomes current.
    const auto& rows = logic_.Rows();
    // The position is held within the rows that remain: if row 4 was deleted and four rows are
    // left, min(4, 3) gives 3, the last one. An empty list passes 0. The id is worked out before
    // refreshGrid reads the list again.
    refreshGrid(rows.empty() ? 0 : rows[std::min(static_cast<size_t>(std::max(row, 0)), rows.size() - 1)].employeeId);
}

namespace staff_ui {

// Runs the form modally: the call returns once the form is closed, and the form goes with it.
void ShowMntEmployee(QWidget* owner)
{
    frmMntEmployee form(owner);
    form.exec();
}

} // namespace staff_ui
