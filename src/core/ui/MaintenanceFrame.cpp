#include "core/ui/MaintenanceFrame.h"

#include "core/ui/ListGrid.h"
#include "core/ui/TouchUi.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qvui {

using Outcome = qv::MaintenanceLogic::SaveOutcome;

MaintenanceFrame::MaintenanceFrame(qv::MaintenanceLogic& logic, const Names& names, QWidget* parent)
    : QWidget(parent), logic_(logic)
{
    auto* root = new QHBoxLayout(this);
    grid_ = NewListGrid(names.grid, this);
    grid_->setMinimumWidth(Px(4500));
    grid_->horizontalHeader()->setStretchLastSection(true);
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
    auto enter = [this] {
        if (!filling_ && !editMode_) SetEditMode(true);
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
                grid_->setItem(r, c, new QTableWidgetItem(text));
            }
        }
        for (int c = 0; c < static_cast<int>(columns_.size()); ++c) {
            const int twips = columns_[static_cast<size_t>(c)].twips;
            grid_->setColumnHidden(c, twips <= 0);
            if (twips > 0) grid_->setColumnWidth(c, Px(twips) * 5 / 4);
        }
        if (logic_.CurrentRow() >= 0) SelectGridRow(grid_, logic_.CurrentRow());
    }
    if (showRecord) showRecord();
    filling_ = false;
    ApplyStates();
}

void MaintenanceFrame::RowChosen(int row)
{
    logic_.SetCurrentRow(row);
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
    const bool failed = logic_.LoadFailed();
    grid_->setEnabled(!editMode_ && !failed);
    cmdNew_->setEnabled(!editMode_ && !failed);
    cmdDelete_->setEnabled(!editMode_ && !failed);
    cmdUpdate_->setEnabled(editMode_ && !failed);
    EnableFields(!failed && (editMode_ || logic_.IsNew() || logic_.CurrentRow() >= 0));
}

void MaintenanceFrame::New()
{
    logic_.StartNew();
    filling_ = true;
    if (clearForNew) clearForNew();
    filling_ = false;
    ApplyStates();
    if (focusName) focusName();
}

void MaintenanceFrame::Update()
{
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
    const auto outcome = logic_.Delete(deleteDependants);
    if (outcome == qv::MaintenanceLogic::DeleteOutcome::NoRecord || outcome == qv::MaintenanceLogic::DeleteOutcome::Cancelled)
        return;
    Refill();
}

} // namespace qvui
