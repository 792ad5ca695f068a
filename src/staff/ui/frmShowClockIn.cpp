/*
 * Lists the employees returned by SysFunction::ClockedInList with id, name and clock-in time. The
 * constructor builds the widgets, and Load adds the captions and fills the list once.
 */
#include "staff/ui/frmShowClockIn.h"

#include "core/ShownTimes.h"
#include "menu/SysFunction.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmShowClockIn::frmShowClockIn(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmShowClockIn"));
    setMinimumSize(qvui::Px(7200), qvui::Px(5400));
    auto* root = new QVBoxLayout(this);
    lvClockIn_ = new QTreeWidget(this);
    lvClockIn_->setObjectName(QStringLiteral("lvClockIn"));
    lvClockIn_->setColumnCount(3);
    lvClockIn_->setRootIsDecorated(false);
    // Lets the tree measure one row and use that height for the rest, which suits these
    // single-line rows.
    lvClockIn_->setUniformRowHeights(true);
    lvClockIn_->setSelectionMode(QAbstractItemView::SingleSelection);
    lvClockIn_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvClockIn_->header()->setStretchLastSection(true);
    // Rows as tall as the other touch lists.
    lvClockIn_->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: %1px; }").arg(qvui::kMinTouch));
    root->addWidget(lvClockIn_, 1);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdExit_);
    root->addLayout(buttons);
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmShowClockIn::Load()
{
    setWindowTitle(qvui::Text(3527));
    lvClockIn_->setHeaderLabels({qvui::Text(3526), qvui::Text(3504), qvui::Text(3523)});
    cmdExit_->setText(qvui::Text(113));
    RefreshList();
    // Follows RefreshList because the widths are taken from the contents.
    lvClockIn_->header()->resizeSections(QHeaderView::ResizeToContents);
}

// Empties the list before filling it, so a second call would not double the rows.
void frmShowClockIn::RefreshList()
{
    // A failed query has been reported by the data layer; the list then stays empty.
    lvClockIn_->clear();
    for (const auto& row : SysFunction::ClockedInList()) {
        // Passing the tree as parent appends the item and gives the tree ownership; clear()
        // deletes it.
        auto* item = new QTreeWidgetItem(lvClockIn_);
        item->setText(0, QString::number(row.employeeId));
        item->setText(1, row.employeeName);
        item->setText(2, qv::ShowDateTime(row.clockIn));
    }
}

namespace staff_ui {

void ShowCurrentClockIn()
{
    // The caller names no owner, so the active window serves as one; if there is none, the dialog
    // opens without a parent.
    frmShowClockIn form(QApplication::activeWindow());
    form.exec();
}

} // namespace staff_ui
