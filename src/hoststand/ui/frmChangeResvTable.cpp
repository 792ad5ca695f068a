/*
 * Shows the parties of two tables side by side and moves them from the left table to the right
 * one. logic_ holds the tables, the rows and the moves made so far, and the database is written
 * only when OK runs Confirm. After an accepted table choice or move, ShowSides draws both sides
 * again from logic_, so the widgets hold no state worth keeping except the selected row. That row
 * number is what Move receives, so the left list must keep the order of SourceRows().
 */
#include "hoststand/ui/frmChangeResvTable.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using qv::hoststand::ChangeResvTableLogic;

namespace {

constexpr int kRowHeight = 2000; // twips
constexpr int kListWidth = 3270;

// Both lists get the same five columns, which FillList fills as table reservation id, description,
// table id, booking id and covers. The headings are hidden, and FillList decides which columns
// show.
QTableWidget* List(const QString& name, QWidget* parent)
{
    auto* t = new QTableWidget(0, 5, parent);
    t->setObjectName(name);
    t->horizontalHeader()->hide();
    t->verticalHeader()->hide();
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setWordWrap(true);
    t->setMinimumSize(qvui::Px(kListWidth) + 110, qvui::Px(4515));
    t->setFont(qvui::TouchFont(10));
    return t;
}

} // namespace

frmChangeResvTable::frmChangeResvTable(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmChangeResvTable"));
    auto* root = new QVBoxLayout(this);
    auto* sides = new QGridLayout;
    lbpFromTableName_ = new QLabel(this);
    lbpFromTableName_->setObjectName(QStringLiteral("lbpFromTableName"));
    lbpToTableName_ = new QLabel(this);
    lbpToTableName_->setObjectName(QStringLiteral("lbpToTableName"));
    for (int i = 0; i < 2; ++i) {
        cmdTable_[static_cast<size_t>(i)] = qvui::TouchButton(QStringLiteral("cmdTable_%1").arg(i), QString(), this, 180);
        lblVenueName_[static_cast<size_t>(i)] = new QLabel(this);
        lblVenueName_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("lblVenueName_%1").arg(i));
    }
    // Buttons 0 and 1 go up and down in the left list, 2 and 3 in the right one, so an even index
    // is up in both. The click handler below relies on this numbering.
    for (int i = 0; i < 4; ++i) {
        cmdNav_[static_cast<size_t>(i)] = qvui::TouchButton(QStringLiteral("cmdNav_%1").arg(i), QString(), this, qvui::kMinTouch);
        cmdNav_[static_cast<size_t>(i)]->setIcon(style()->standardIcon(i % 2 == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
    }
    fxgFromTable_ = List(QStringLiteral("fxgFromTable"), this);
    fxgToTable_ = List(QStringLiteral("fxgToTable"), this);
    cmdMove_ = qvui::TouchButton(QStringLiteral("cmdMove"), QString(), this, 120);
    auto* fromNav = new QVBoxLayout;
    fromNav->addWidget(cmdNav_[0]);
    fromNav->addWidget(cmdNav_[1]);
    fromNav->addStretch(1);
    auto* toNav = new QVBoxLayout;
    toNav->addWidget(cmdNav_[2]);
    toNav->addWidget(cmdNav_[3]);
    toNav->addStretch(1);
    sides->addWidget(lbpFromTableName_, 0, 0);
    sides->addWidget(cmdTable_[0], 1, 0);
    sides->addWidget(lblVenueName_[0], 2, 0);
    sides->addWidget(fxgFromTable_, 3, 0);
    sides->addLayout(fromNav, 3, 1);
    sides->addWidget(cmdMove_, 3, 2, Qt::AlignVCenter);
    sides->addWidget(lbpToTableName_, 0, 3);
    sides->addWidget(cmdTable_[1], 1, 3);
    sides->addWidget(lblVenueName_[1], 2, 3);
    sides->addWidget(fxgToTable_, 3, 3);
    sides->addLayout(toNav, 3, 4);
    root->addLayout(sides, 1);
    auto* foot = new QHBoxLayout;
    OKButton_ = qvui::TouchButton(QStringLiteral("OKButton"), QString(), this);
    CancelButton_ = qvui::TouchButton(QStringLiteral("CancelButton"), QString(), this);
    foot->addStretch(1);
    foot->addWidget(OKButton_);
    foot->addWidget(CancelButton_);
    root->addLayout(foot);

    // Button 0 chooses the source table and button 1 the target. Any answer other than Chosen
    // leaves the lists and their selections as they are.
    for (int i = 0; i < 2; ++i)
        connect(cmdTable_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            if (logic_.ChooseTable(i) == ChangeResvTableLogic::Choice::Chosen) ShowSides();
        });
    connect(cmdMove_, &QPushButton::clicked, this, [this] {
        // The row is -1 when nothing is selected. When Move returns false, neither list is drawn
        // again.
        if (logic_.Move(fxgFromTable_->currentRow())) {
            ShowSides();
            // ShowSides has just put the selection on row 0 of the target, so the jump to its last
            // row must come after it. Column 1 is used because column 0 is hidden.
            fxgToTable_->setCurrentCell(fxgToTable_->rowCount() - 1, 1);
        }
    });
    // Move is offered only while the left list has a current row. Code that fills the list sets
    // the current cell too, so this also runs without a touch by the user.
    connect(fxgFromTable_, &QTableWidget::currentCellChanged, this,
            [this] { cmdMove_->setEnabled(fxgFromTable_->rowCount() > 0 && fxgFromTable_->currentRow() >= 0); });
    for (int i = 0; i < 4; ++i)
        connect(cmdNav_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            QTableWidget* list = i < 2 ? fxgFromTable_ : fxgToTable_;
            // From row 2, button 3 gives row 3 of the right list. With no current row (-1), down
            // gives row 0, while up gives -2 and is stopped by the range check.
            const int row = list->currentRow() + (i % 2 == 0 ? -1 : 1);
            if (row < 0 || row >= list->rowCount()) return;
            list->setCurrentCell(row, 1);
            list->scrollToItem(list->item(row, 1));
        });
    connect(OKButton_, &QPushButton::clicked, this, [this] {
        // Only two of the three outcomes close the window. A failed save closes it as cancelled,
        // so the caller's CancelForm() is true just as after Cancel.
        const auto saved = logic_.Confirm();
        if (saved == ChangeResvTableLogic::Saved::Done)
            Finish(false);
        else if (saved == ChangeResvTableLogic::Saved::Failed)
            Finish(true); // rolled back and reported: nothing was written
        else
            ShowSides(); // no target yet, or the lists read again after another workstation's change
    });
    connect(CancelButton_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmChangeResvTable::Load()
{
    setWindowTitle(qvui::Text(3280));
    lbpFromTableName_->setText(qvui::Text(3278));
    lbpToTableName_->setText(qvui::Text(3279));
    cmdMove_->setText(qvui::Text(3281) + QStringLiteral(" >>"));
    OKButton_->setText(qvui::Text(12012));
    CancelButton_->setText(qvui::Text(3164));
    // The four setters must have run before exec(), since their values are read here. Three of the
    // arguments are plain long ids, so the compiler would not notice if two were swapped.
    logic_.Open(venueId_, mealPeriodId_, date_, fromTableId_);
    ShowSides();
    // Must follow ShowSides: filling the left list makes row 0 current, and the handler for that
    // switches the button on.
    cmdMove_->setEnabled(false);
}

// Draws everything that depends on logic_, so it has to follow each change there. It refills both
// lists, which puts their selections back on row 0.
void frmChangeResvTable::ShowSides()
{
    cmdTable_[0]->setText(logic_.SourceTableName());
    cmdTable_[1]->setText(logic_.TargetTableName());
    lblVenueName_[0]->setText(logic_.SourceVenueName());
    lblVenueName_[1]->setText(logic_.TargetVenueName());
    // One condition governs both table buttons, so they are locked and released together.
    cmdTable_[0]->setEnabled(logic_.CanChooseTables());
    cmdTable_[1]->setEnabled(logic_.CanChooseTables());
    FillList(fxgFromTable_, logic_.SourceRows(), false);
    FillList(fxgToTable_, logic_.TargetRows(), true);
    // An empty list gets no current cell from FillList, so the button is switched off here without
    // waiting for a signal.
    if (logic_.SourceRows().empty()) cmdMove_->setEnabled(false);
}

// Row r of the list is entry r of rows, and Move depends on that match. The target flag changes
// only which columns show and how wide they are.
void frmChangeResvTable::FillList(QTableWidget* list, const std::vector<ChangeResvTableLogic::Entry>& rows, bool target)
{
    // Going through zero rows removes the old items and the current cell, so making row 0 current
    // below counts as a change even when the number of rows is the same.
    list->setRowCount(0);
    list->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const auto& e = rows[static_cast<size_t>(r)];
        // The table takes ownership of each item and deletes it when its row goes.
        list->setItem(r, 0, new QTableWidgetItem(QString::number(e.tableReservedId)));
        list->setItem(r, 1, new QTableWidgetItem(e.description));
        list->setItem(r, 2, new QTableWidgetItem(QString::number(e.tableId)));
        list->setItem(r, 3, new QTableWidgetItem(QString::number(e.bookingId)));
        list->setItem(r, 4, new QTableWidgetItem(QString::number(e.covers)));
        list->setRowHeight(r, qvui::Px(kRowHeight));
    }
    if (!rows.empty()) list->setCurrentCell(0, 1);
    // Only the description shows; the target list also shows the booking id.
    const int width = qvui::Px(kListWidth - 400) + (target ? 30 : 90);
    list->setColumnHidden(0, true);
    list->setColumnHidden(2, true);
    list->setColumnHidden(4, true);
    list->setColumnHidden(3, !target);
    // The left list has no booking id column, so its description is 60 pixels wider: 90 against 30
    // on top of the same base width.
    list->setColumnWidth(1, width);
    if (target) list->setColumnWidth(3, qvui::Px(1000));
}
