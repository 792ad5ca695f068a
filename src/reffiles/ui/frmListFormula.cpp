/*
 * Shows the formula sets in a grid and passes the user's choices to ListFormulaLogic. The logic
 * holds the chosen key; the grid is a copy of its rows that RefreshGrid rebuilds after a change.
 * Touching a row goes through RowChosen and touching a heading through HeaderClicked, and both end
 * in ApplyStates, which sets the buttons from the logic. The flag filling_ keeps changes made by
 * the code itself from being taken as a choice by the user.
 */
#include "reffiles/ui/frmListFormula.h"

#include "core/ui/ListGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

frmListFormula::frmListFormula(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListFormula"));
    setWindowTitle(qvui::Text(3590));
    resize(1000, 700);
    auto* root = new QVBoxLayout(this);
    auto* lbpTitle = new QLabel(qvui::Text(3591), this);
    lbpTitle->setObjectName(QStringLiteral("lbpTitle"));
    lbpTitle->setFont(qvui::TouchFont(20));
    root->addWidget(lbpTitle);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    // The header reports a touch through sectionClicked only while its sections are clickable, and
    // sorting hangs on that signal.
    flex_->horizontalHeader()->setSectionsClickable(true);
    root->addWidget(flex_, 1);
    auto* buttons = new QHBoxLayout;
    cmdNew_ = qvui::TouchButton(QStringLiteral("cmdNew"), qvui::Text(248), this);
    cmdEdit_ = qvui::TouchButton(QStringLiteral("cmdEdit"), qvui::Text(258), this);
    cmdDelete_ = qvui::TouchButton(QStringLiteral("cmdDelete"), qvui::Text(250), this);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(113), this);
    for (QPushButton* b : {cmdNew_, cmdEdit_, cmdDelete_}) buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);

    connect(cmdNew_, &QPushButton::clicked, this, [this] {
        if (logic_.New()) RefreshGrid();
    });
    connect(cmdEdit_, &QPushButton::clicked, this, [this] {
        if (logic_.Edit()) RefreshGrid();
    });
    connect(cmdDelete_, &QPushButton::clicked, this, [this] {
        const auto outcome = logic_.Delete();
        // These two outcomes leave the list as it was. After the others the grid is read again, so
        // that it matches what is stored.
        if (outcome != qv::MaintenanceLogic::DeleteOutcome::Cancelled && outcome != qv::MaintenanceLogic::DeleteOutcome::NoRecord)
            RefreshGrid();
    });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(false); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, &frmListFormula::HeaderClicked);
    connect(flex_, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!filling_) RowChosen(row);
    });
}

void frmListFormula::Load() { RefreshGrid(); }

// The sets in name order, the headings without a sort mark; the set chosen stays chosen.
void frmListFormula::RefreshGrid()
{
    // Passing the chosen key back in carries the choice over the reload, even if the set now
    // stands in another row.
    logic_.Refresh(logic_.Chosen());
    filling_ = true;
    const QStringList titles = logic_.Titles();
    std::vector<QStringList> rows;
    for (const auto& r : logic_.List().Rows()) {
        QStringList cells;
        for (const qv::Value& v : r) cells << v.toString();
        rows.push_back(cells);
    }
    {
        const QSignalBlocker block(flex_);
        flex_->setColumnCount(titles.size());
        flex_->setHorizontalHeaderLabels(titles);
        qvui::SetRows(flex_, rows);
        qvui::SetColWidth(flex_, 0, 500);
        qvui::SetColWidth(flex_, 1, 2000);
        flex_->clearSelection();
        // The old current cell is dropped first, so that no row stays marked when the logic has
        // none chosen.
        flex_->setCurrentCell(-1, -1);
        if (logic_.List().CurrentRow() >= 0) qvui::SelectGridRow(flex_, logic_.List().CurrentRow());
    }
    filling_ = false;
    // The table's signals were blocked during the fill, so RowChosen did not run and the buttons
    // have to be set here.
    ApplyStates();
}

void frmListFormula::RowChosen(int row)
{
    // The key comes from the text in column 0, not from the row number, because after a sort the
    // grid's rows no longer follow the order of the logic's rows. A negative row clears the choice
    // with key 0.
    logic_.Choose(row >= 0 ? qv::MaintenanceLogic::KeyOfCell(qvui::CellText(flex_, row, 0)) : 0);
    ApplyStates();
}

void frmListFormula::HeaderClicked(int column)
{
    // Sorting can move the current cell, and the flag stops that from reaching RowChosen.
    filling_ = true;
    qvui::SortByHeader(flex_, column, sort_);
    filling_ = false;
    // The sorted list has no chosen row until the user touches one.
    logic_.Choose(0);
    ApplyStates();
}

void frmListFormula::ApplyStates()
{
    const bool chosen = logic_.CanEditOrDelete();
    cmdEdit_->setEnabled(chosen);
    cmdDelete_->setEnabled(chosen);
}

void ShowListFormula(QWidget* parent)
{
    frmListFormula f(parent);
    f.exec();
}
