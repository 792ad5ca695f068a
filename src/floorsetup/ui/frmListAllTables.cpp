/*
 * Fills a sortable grid from the logic's rows and copies the chosen row into three members that
 * the caller reads after the dialog closes. The logic must know its venue and the tables to leave
 * out before Load runs, since Load reads the rows once.
 */
#include "floorsetup/ui/frmListAllTables.h"

#include "core/ui/ListGrid.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

frmListAllTables::frmListAllTables(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListAllTables"));
    setWindowTitle(qvui::Text(42005));
    resize(640, 560);
    auto* root = new QVBoxLayout(this);
    lblVenueName_ = new QLabel(this);
    lblVenueName_->setObjectName(QStringLiteral("lblVenueName"));
    lblVenueName_->setFont(qvui::TouchFont(16));
    root->addWidget(lblVenueName_);
    flex_ = qvui::NewListGrid(QStringLiteral("flex"), this);
    root->addWidget(flex_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdBtn = qvui::TouchButton(QStringLiteral("cmdBtn"), qvui::Text(3020), this);
    auto* cmdExit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this);
    buttons->addWidget(cmdBtn);
    buttons->addWidget(cmdExit);
    root->addLayout(buttons);
    connect(cmdBtn, &QPushButton::clicked, this, [this] { Select(); });
    connect(cmdExit, &QPushButton::clicked, this, [this] { Finish(true); });
    connect(flex_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The row number is kept, not the table: with row 2 current, whichever table the sort puts
        // in row 2 becomes current.
        const int row = flex_->currentRow();
        qvui::SortByHeader(flex_, column, sort_);
        if (row >= 0) qvui::SelectGridRow(flex_, row);
    });
}

void frmListAllTables::Load()
{
    lblVenueName_->setText(logic_.VenueName());
    logic_.RefreshGrid();
    qvui::SetFormatString(flex_, qvui::Text(4256));
    std::vector<QStringList> rows;
    for (const auto& r : logic_.Rows()) rows.push_back({QString::number(r.id), r.name, QString::number(r.covers), r.notes});
    qvui::SetRows(flex_, rows);
    // The id column gets width 0 but must stay in the grid, because Select reads the id from it.
    const int widths[] = {0, 1600, 1000, 3600};
    for (int c = 0; c < 4; ++c) qvui::SetColWidth(flex_, c, widths[c]);
    if (!rows.empty()) qvui::SelectGridRow(flex_, 0);
}

void frmListAllTables::Select()
{
    const int row = flex_->currentRow();
    if (flex_->rowCount() == 0 || row < 0) return;
    // Read from the cells and not from the logic's rows, whose order no longer matches the grid
    // once a header has sorted it. With no current row the dialog simply stays open.
    tableId_ = qvui::CellText(flex_, row, 0).toLong();
    tableName_ = qvui::CellText(flex_, row, 1);
    covers_ = qvui::CellText(flex_, row, 2).toInt();
    Finish(false);
}
