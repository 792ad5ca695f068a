/*
 * Offers one list of checks without filters and keeps the id of the row selected. The caller sets
 * the type and the excluded check first, since the list is read in Load with these values and not
 * again while the dialog is open. CheckIdSelected() stays 0 until Select finds a current row.
 */
#include "checkops/ui/frmListCheck2.h"

#include "checkops/ui/CheckGrids.h"

#include <QTableWidget>
#include <QVBoxLayout>

frmListCheck2::frmListCheck2(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListCheck2"));
    auto* root = new QVBoxLayout(this);
    hfxgCheck_ = checkops_ui::NewCheckGrid(this);
    hfxgCheck_->setMinimumSize(620, 380);
    root->addWidget(hfxgCheck_, 1);
    auto* buttons = checkops_ui::NavButtons(hfxgCheck_, this, "cmdNav0", "cmdNav1");
    buttons->addStretch();
    auto* select = qvui::TouchButton(QStringLiteral("cmdSelect"), QString(), this, 140);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, 140);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(select, &QPushButton::clicked, this, [this] {
        const auto* row = checkops_ui::CurrentCheck(hfxgCheck_, logic_.Rows());
        // With no current check the key does nothing and the dialog waits.
        if (!row) return;
        selected_ = row->id;
        Finish(false);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListCheck2::Load()
{
    setWindowTitle(qvui::Text(4139));
    findChild<QPushButton*>(QStringLiteral("cmdSelect"))->setText(qvui::Text(3309));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(qvui::Text(3164));
    // Comes first because the grid is drawn from the rows it leaves in logic_.
    logic_.RefreshList();
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
}
