#include "core/ui/MaintenanceFrame.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/ui/HeaderSort.h"
#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QEvent>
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
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace qvui {

using Outcome = qv::MaintenanceLogic::SaveOutcome;

void MaintenanceFrame::BuildGrid(const QString& gridName)
{
    grid_ = NewListGrid(gridName, this);
    grid_->setMinimumWidth(Px(4500));
    grid_->horizontalHeader()->setStretchLastSection(true);
}

MaintenanceFrame::MaintenanceFrame(qv::MaintenanceLogic& logic, const Names& names, QWidget* parent)
    : QWidget(parent), logic_(logic)
{
    auto* root = new QHBoxLayout(this);
    BuildGrid(names.grid);
    root->addWidget(grid_, 3);

    auto* right = new QVBoxLayout;
    fields_ = new QGridLayout;
    right->addLayout(fields_);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    cmdNew_ = TouchButton(names.newButton, Text(248), this);
    cmdUpdate_ = TouchButton(names.updateButton, Text(3259), this);
    cmdDelete_ = TouchButton(names.deleteButton, Text(250), this);
    buttons->addWidget(cmdNew_);
    buttons->addWidget(cmdUpdate_);
    buttons->addWidget(cmdDelete_);
    buttons->addStretch(1);
    buttonRow_ = buttons;
    right->addLayout(buttons);
    root->addLayout(right, 4);

    connect(cmdNew_, &QPushButton::clicked, this, &MaintenanceFrame::New);
    connect(cmdUpdate_, &QPushButton::clicked, this, &MaintenanceFrame::Update);
    connect(cmdDelete_, &QPushButton::clicked, this, &MaintenanceFrame::Delete);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row != previous) RowChosen(row);
    });
    ApplyStates();
}

void MaintenanceFrame::SetColumns(std::vector<Column> columns) { columns_ = std::move(columns); }

void MaintenanceFrame::AddField(QWidget* field)
{
    fieldWidgets_.push_back(field);
    fieldsStale_ = true;
    auto enter = [this] {
        if (!filling_ && !editMode_ && !records_) SetEditMode(true);
    };
    // Only what the user does counts: the frame's own filling of the fields never does.
    if (auto* e = qobject_cast<QLineEdit*>(field)) connect(e, &QLineEdit::textEdited, this, enter);
    else if (auto* p = qobject_cast<QPlainTextEdit*>(field)) connect(p, &QPlainTextEdit::textChanged, this, enter);
    else if (auto* c = qobject_cast<QComboBox*>(field)) connect(c, &QComboBox::activated, this, enter);
    else if (auto* b = qobject_cast<QAbstractButton*>(field)) connect(b, &QAbstractButton::clicked, this, enter);
}

void MaintenanceFrame::Reload(long key)
{
    logic_.Reload(key);
    Refill();
}

void MaintenanceFrame::Refill()
{
    filling_ = true;
    {
        const QSignalBlocker block(grid_);
        grid_->clearContents();
        grid_->setColumnCount(static_cast<int>(columns_.size()));
        QStringList titles;
        for (const Column& c : columns_) titles << c.caption;
        grid_->setHorizontalHeaderLabels(titles);
        std::vector<int> index;
        for (const Column& c : columns_) {
            int i = -1;
            for (int k = 0; k < logic_.ColumnNames().size(); ++k)
                if (logic_.ColumnNames()[k].compare(c.name, Qt::CaseInsensitive) == 0) i = k;
            index.push_back(i);
        }
        const auto& rows = logic_.Rows();
        grid_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
                const int i = index[static_cast<size_t>(c)];
                const qv::Value v = i >= 0 && i < static_cast<int>(rows[static_cast<size_t>(r)].size())
                                        ? rows[static_cast<size_t>(r)][static_cast<size_t>(i)]
                                        : qv::Value();
                const QString text = cellText ? cellText(columns_[static_cast<size_t>(c)].name, v) : v.toString();
                auto* item = new QTableWidgetItem(text);
                // A date shown in the settings' form sorts as its stored form: as shown,
                // "01/05/2027" would come before "12/20/2026".
                if (text != v.toString() && v.toDateTime().isValid())
                    item->setData(kSortKeyRole, qv::ToDbDateTime(v.toDateTime()));
                grid_->setItem(r, c, item);
            }
        }
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            const int twips = columns_[static_cast<size_t>(c)].twips;
            grid_->setColumnHidden(c, twips <= 0);
            if (twips > 0) grid_->setColumnWidth(c, Px(twips) * 5 / 4);
        }
        if (logic_.CurrentRow() >= 0) SelectGridRow(grid_, logic_.CurrentRow());
        // The rows stand in the list's order again: no heading keeps a sort mark.
        if (records_) ClearHeaderMarks(grid_);
    }
    if (showRecord) showRecord();
    filling_ = false;
    ApplyStates();
}

void MaintenanceFrame::RowChosen(int row)
{
    // After a header sort the grid's order is not the list's: the key cell names the record.
    logic_.SetCurrentRow(records_ ? logic_.RowOfKey(qv::MaintenanceLogic::KeyOfCell(CellText(grid_, row, 0))) : row);
    filling_ = true;
    if (showRecord) showRecord();
    filling_ = false;
    ApplyStates();
}

void MaintenanceFrame::SetEditMode(bool edit)
{
    if (edit == editMode_) return;
    editMode_ = edit;
    ApplyStates();
    Q_EMIT editModeChanged(edit);
}

void MaintenanceFrame::EnableFields(bool on)
{
    fieldsOn_ = on;
    for (QWidget* w : fieldWidgets_) w->setEnabled(on);
}

// One table of states for every page: browse offers the list, New and Delete; edit only
// Update; the fields are open whenever there is a record to show or one being added. A list
// that could not be read offers nothing.
void MaintenanceFrame::ApplyStates()
{
    if (records_) {
        ApplyRecordStates();
        return;
    }
    const bool failed = logic_.LoadFailed();
    grid_->setEnabled(!editMode_ && !failed);
    cmdNew_->setEnabled(!editMode_ && !failed);
    cmdDelete_->setEnabled(!editMode_ && !failed);
    cmdUpdate_->setEnabled(editMode_ && !failed);
    EnableFields(!failed && (editMode_ || logic_.IsNew() || logic_.CurrentRow() >= 0));
}

void MaintenanceFrame::New()
{
    if (records_) {
        actionTaken_ = true;
        if (!logic_.MayAddRecord()) return;
        SetEditMode(true);
    }
    logic_.StartNew();
    filling_ = true;
    if (clearForNew) clearForNew();
    filling_ = false;
    ApplyStates();
    if (focusName) focusName();
}

void MaintenanceFrame::Update()
{
    if (records_) {
        Save();
        return;
    }
    if (!save) return;
    switch (save()) {
    case Outcome::Saved:
        SetEditMode(false);
        Refill();
        break;
    case Outcome::Gone:
        SetEditMode(false);
        Refill();
        break;
    default:
        // Refused or failed: the input stays for correction, in edit mode.
        SetEditMode(true);
        if (focusName) focusName();
        break;
    }
}

void MaintenanceFrame::Delete()
{
    if (records_) actionTaken_ = true;
    const auto outcome = deleteRecord ? deleteRecord() : logic_.Delete(deleteDependants);
    if (outcome == qv::MaintenanceLogic::DeleteOutcome::NoRecord || outcome == qv::MaintenanceLogic::DeleteOutcome::Cancelled)
        return;
    Refill();
}

// ---- records ----

MaintenanceFrame::MaintenanceFrame(qv::MaintenanceLogic& logic, const RecordNames& names, QWidget* parent)
    : QWidget(parent), logic_(logic), records_(true)
{
    pickColour = [this](QColor& colour) {
        const QColor c = QColorDialog::getColor(colour, this);
        if (!c.isValid()) return false;
        colour = c;
        return true;
    };
    auto* outer = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    BuildGrid(names.grid);
    grid_->horizontalHeader()->setSectionsClickable(true);
    top->addWidget(grid_, 3);
    auto* right = new QVBoxLayout;
    fields_ = new QGridLayout;
    right->addLayout(fields_);
    right->addStretch(1);
    top->addLayout(right, 4);
    outer->addLayout(top, 1);

    auto* buttons = new QHBoxLayout;
    cmdNew_ = TouchButton(names.newButton, Text(3153), this);
    cmdEdit_ = TouchButton(names.editButton, Text(3154), this);
    cmdDelete_ = TouchButton(names.deleteButton, Text(3155), this);
    cmdUpdate_ = TouchButton(names.saveButton, Text(3163), this);
    cmdCancel_ = TouchButton(names.cancelButton, Text(3164), this);
    cmdClose_ = TouchButton(names.closeButton, Text(3007), this);
    for (QPushButton* b : {cmdNew_, cmdEdit_, cmdDelete_, cmdUpdate_, cmdCancel_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose_);
    buttonRow_ = buttons;
    outer->addLayout(buttons);

    connect(cmdNew_, &QPushButton::clicked, this, &MaintenanceFrame::New);
    connect(cmdEdit_, &QPushButton::clicked, this, &MaintenanceFrame::Edit);
    connect(cmdDelete_, &QPushButton::clicked, this, &MaintenanceFrame::Delete);
    connect(cmdUpdate_, &QPushButton::clicked, this, &MaintenanceFrame::Save);
    connect(cmdCancel_, &QPushButton::clicked, this, &MaintenanceFrame::Cancel);
    connect(cmdClose_, &QPushButton::clicked, this, &MaintenanceFrame::closeRequested);
    connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int, int previous, int) {
        if (!filling_ && row != previous) RowChosen(row);
    });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionClicked, this, &MaintenanceFrame::HeaderClicked);
    ApplyStates();
}

void MaintenanceFrame::Load()
{
    actionTaken_ = false;
    editMode_ = false;
    Reload();
}

// Browse: the list and its buttons; New and Edit: the fields, Save and Cancel. Edit and
// Delete want a record; a list that could not be read offers nothing but Close.
void MaintenanceFrame::ApplyRecordStates()
{
    const bool failed = logic_.LoadFailed();
    const bool browse = !editMode_;
    const bool any = logic_.HasRows();
    grid_->setEnabled(browse && !failed);
    cmdNew_->setEnabled(browse && !failed);
    cmdEdit_->setEnabled(browse && !failed && any);
    cmdDelete_->setEnabled(browse && !failed && any);
    cmdUpdate_->setEnabled(editMode_);
    cmdCancel_->setEnabled(editMode_);
    cmdClose_->setEnabled(browse);
    if (cmdColour_) cmdColour_->setEnabled(editMode_);
    // Only on a change of mode: in between the screen narrows which fields are open (the
    // amount of the method chosen), and that must stand.
    if (fieldsStale_ || fieldsOn_ != editMode_) {
        fieldsStale_ = false;
        EnableFields(editMode_);
        for (QRadioButton* o : methods_) o->setEnabled(editMode_);
    }
}

void MaintenanceFrame::ShowCurrent()
{
    filling_ = true;
    if (showRecord) showRecord();
    filling_ = false;
}

void MaintenanceFrame::Edit()
{
    if (editAsksOnCancel) actionTaken_ = true;
    if (logic_.CurrentKey() <= 0) return;
    logic_.SetCurrentRow(logic_.CurrentRow()); // an edit of the stored record, not a new one
    SetEditMode(true);
    if (focusName) focusName();
}

void MaintenanceFrame::Save()
{
    if (!save || !editMode_) return;
    const Outcome outcome = save();
    if (outcome != Outcome::Saved && outcome != Outcome::Gone) return; // refused: mode and input stay
    SetEditMode(false);
    Refill();
    if (logic_.CurrentRow() >= 0) grid_->scrollToItem(grid_->item(logic_.CurrentRow(), 0));
    if (outcome == Outcome::Saved) qv::ui().ShowMsg(Text(3171), qv::vbInformation, QString(), 0);
    grid_->setFocus();
}

void MaintenanceFrame::Cancel()
{
    if (!editMode_) return;
    if (actionTaken_ && qv::ui().ShowMsg(Text(3170), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes) {
        // A refused save keeps the mode and the input, so nothing typed is lost unseen.
        Save();
        return;
    }
    SetEditMode(false);
    // A new record that was not stored: the last row; an edit: the record as stored.
    if (logic_.IsNew()) logic_.SetCurrentRow(logic_.RowCount() - 1);
    Refill();
    grid_->setFocus();
}

void MaintenanceFrame::HeaderClicked(int column)
{
    if (editMode_) return;
    const int row = grid_->currentRow();
    filling_ = true;
    SortByHeader(grid_, column, sort_);
    filling_ = false;
    // The current row keeps its number; the fields show the record that now stands in it.
    if (row >= 0 && row < grid_->rowCount()) {
        filling_ = true;
        SelectGridRow(grid_, row);
        filling_ = false;
        RowChosen(row);
    }
}

void MaintenanceFrame::UseColour(QPushButton* button, QLabel* swatch)
{
    cmdColour_ = button;
    swatch_ = swatch;
    swatch_->setAutoFillBackground(true);
    swatch_->setMinimumSize(kMinTouch, kMinTouch * 3 / 4);
    SetColourValue(colour_);
    connect(button, &QPushButton::clicked, this, [this] {
        QColor c = QColor(static_cast<int>(colour_ & 0xFF), static_cast<int>((colour_ >> 8) & 0xFF),
                          static_cast<int>((colour_ >> 16) & 0xFF));
        // Black is what the dialog gives when it is closed: it never becomes a colour, unless
        // the screen's dialog tells a cancel apart (colourAllowsBlack).
        if (!pickColour || !pickColour(c) || !c.isValid()) return;
        if (c.red() == 0 && c.green() == 0 && c.blue() == 0 && !colourAllowsBlack) return;
        SetColourValue(static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) | (static_cast<long>(c.blue()) << 16));
    });
    ApplyStates();
}

void MaintenanceFrame::SetColourValue(long bgr)
{
    colour_ = bgr;
    if (!swatch_) return;
    const QColor c(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
    swatch_->setStyleSheet(QStringLiteral("background-color: %1; border: 1px solid gray;").arg(c.name()));
}

namespace {
const char* const kPlain = "qvPlainNumber";
const char* const kTypingLimit = "qvTypingLimit";

// A number is shown whole even where it is longer than the box's limit: the limit is for
// typing, and a stored figure cut to it would be read back as another number. The limit comes
// back as soon as what the user types fits it.
void ShowWhole(QLineEdit* field, const QString& text)
{
    const QVariant kept = field->property(kTypingLimit);
    const int typing = kept.isValid() ? kept.toInt() : field->maxLength();
    const int room = std::max(typing, static_cast<int>(text.size()));
    field->setProperty(kTypingLimit, room > typing ? QVariant(typing) : QVariant());
    if (room > field->maxLength()) field->setMaxLength(room);
    field->setText(text);
    field->setMaxLength(room);
}
} // namespace

void MaintenanceFrame::AddNumberField(QLineEdit* field, const QString& displayFormat, std::function<long(double)> leaveCheck)
{
    numbers_.push_back({field, displayFormat, std::move(leaveCheck)});
    fieldWidgets_.push_back(field);
    fieldsStale_ = true;
    field->installEventFilter(this);
    // A typed text is what the field holds until it is left.
    connect(field, &QLineEdit::textEdited, this, [field] {
        field->setProperty(kPlain, QVariant());
        const QVariant limit = field->property(kTypingLimit);
        if (limit.isValid() && field->text().size() <= limit.toInt()) {
            field->setMaxLength(limit.toInt());
            field->setProperty(kTypingLimit, QVariant());
        }
    });
    SetNumber(field, 0);
}

double MaintenanceFrame::NumberValue(const QLineEdit* field)
{
    const QVariant plain = field->property(kPlain);
    return plain.isValid() ? plain.toDouble() : qv::MaintenanceLogic::FieldNumber(field->text());
}

void MaintenanceFrame::SetNumber(QLineEdit* field, double value)
{
    field->setProperty(kPlain, value);
    QString format;
    for (const NumberField& n : numbers_)
        if (n.field == field) format = n.format;
    const QString plain = qv::MaintenanceLogic::PlainNumber(QString::number(value, 'f', 10));
    ShowWhole(field, field->hasFocus() || format.isEmpty() ? plain : qv::vb::FormatNumber(value, format));
}

void MaintenanceFrame::LeaveNumberField(QLineEdit* field)
{
    // A field only passed through keeps its number to the last digit: read back from the ten
    // decimals it shows, 19.958333333333332 would become 19.9583333333, a change nobody made.
    // A text put in by other means than typing (a form's own setText) no longer shows the kept
    // number, and is read as it stands.
    const QVariant kept = field->property(kPlain);
    const QString text = qv::MaintenanceLogic::PlainNumber(field->text());
    const bool untouched = kept.isValid() && text == qv::MaintenanceLogic::PlainNumber(QString::number(kept.toDouble(), 'f', 10));
    const double value = untouched ? kept.toDouble() : qv::MaintenanceLogic::FieldNumber(text);
    SetNumber(field, value);
    for (const NumberField& n : numbers_) {
        if (n.field != field || !n.leaveCheck) continue;
        const long refusal = n.leaveCheck(value);
        if (refusal == 0) return;
        // After the focus change has ended, so the box and the return of the focus do not
        // fight the widget that is taking the focus.
        QTimer::singleShot(0, field, [field, refusal] {
            qv::ui().ShowMsg(Text(refusal), qv::vbExclamation, QString(), 0);
            FocusField(field);
        });
    }
}

void MaintenanceFrame::FocusField(QWidget* field)
{
    if (!field) return;
    field->setFocus();
    if (auto* e = qobject_cast<QLineEdit*>(field)) e->selectAll();
}

void MaintenanceFrame::AddMethodOptions(const std::vector<QRadioButton*>& options, std::function<void(int)> chosen)
{
    methods_ = options;
    methodChosen_ = std::move(chosen);
    fieldsStale_ = true;
    for (int i = 0; i < static_cast<int>(options.size()); ++i) {
        QRadioButton* o = options[static_cast<size_t>(i)];
        o->setAutoExclusive(true);
        // clicked comes only from the user (a touch, a key), never from the screen setting
        // the option while it shows a record.
        connect(o, &QRadioButton::clicked, this, [this, i] {
            if (!filling_ && editMode_ && methodChosen_) methodChosen_(i);
        });
    }
    ApplyStates();
}

int MaintenanceFrame::MethodIndex() const
{
    for (int i = 0; i < static_cast<int>(methods_.size()); ++i)
        if (methods_[static_cast<size_t>(i)]->isChecked()) return i;
    return -1;
}

void MaintenanceFrame::SetMethodIndex(int index)
{
    if (index < 0 || index >= static_cast<int>(methods_.size())) return;
    const bool was = filling_;
    filling_ = true;
    methods_[static_cast<size_t>(index)]->setChecked(true);
    filling_ = was;
}

bool MaintenanceFrame::eventFilter(QObject* watched, QEvent* event)
{
    auto* field = qobject_cast<QLineEdit*>(watched);
    if (field && event->type() == QEvent::FocusIn) {
        const QVariant plain = field->property(kPlain);
        if (plain.isValid()) ShowWhole(field, qv::MaintenanceLogic::PlainNumber(QString::number(plain.toDouble(), 'f', 10)));
        QTimer::singleShot(0, field, [field] { field->selectAll(); });
    } else if (field && event->type() == QEvent::FocusOut) {
        LeaveNumberField(field);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace qvui
