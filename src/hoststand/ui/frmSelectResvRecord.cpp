/*
 * Builds a touch dialog that lists the bookings of one table and hands back the id of the one
 * chosen. The constructor lays out the list and buttons and wires the clicks; Load sets the
 * captions and fills the rows from the logic object, using the table id and action, which must be
 * set beforehand. The list's current row is the shared state: the arrows move it and Select reads
 * the id from it.
 */
#include "hoststand/ui/frmSelectResvRecord.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>

frmSelectResvRecord::frmSelectResvRecord(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSelectResvRecord"));
    setMinimumSize(qvui::Px(6690) + 120, qvui::Px(3570) + 120);
    auto* root = new QHBoxLayout(this);
    lvArrived_ = new QTreeWidget(this);
    lvArrived_->setObjectName(QStringLiteral("lvArrived"));
    lvArrived_->setColumnCount(5);
    lvArrived_->setRootIsDecorated(false);
    lvArrived_->setUniformRowHeights(true);
    lvArrived_->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 40px; }"));
    lvArrived_->setFont(qvui::TouchFont(12));
    root->addWidget(lvArrived_, 1);
    auto* side = new QVBoxLayout;
    for (int i = 0; i < 2; ++i) {
        cmdNav_[static_cast<size_t>(i)] = qvui::TouchButton(QStringLiteral("cmdNav_%1").arg(i), QString(), this);
        cmdNav_[static_cast<size_t>(i)]->setIcon(style()->standardIcon(i == 0 ? QStyle::SP_ArrowUp : QStyle::SP_ArrowDown));
        cmdFunction_[static_cast<size_t>(i)] = qvui::TouchButton(QStringLiteral("cmdFunction_%1").arg(i), QString(), this);
    }
    side->addWidget(cmdNav_[0]);
    side->addWidget(cmdNav_[1]);
    side->addStretch(1);
    side->addWidget(cmdFunction_[0]);
    side->addWidget(cmdFunction_[1]);
    root->addLayout(side);
    connect(cmdFunction_[0], &QPushButton::clicked, this, [this] {
        QTreeWidgetItem* item = lvArrived_->currentItem();
        if (!item) return; // nothing chosen: no booking is returned
        // The id is read back from the text of column 0, so that column must keep holding the
        // plain booking number that Load writes.
        bookingId_ = item->text(0).toLong();
        Finish(false);
    });
    connect(cmdFunction_[1], &QPushButton::clicked, this, [this] { Finish(true); });
    for (int i = 0; i < 2; ++i)
        connect(cmdNav_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] {
            // With no current row the index is -1, so Down goes to row 0 and Up gives -2, which is
            // ignored. In a list of three, Down on row 2 gives 3 and is ignored too.
            const int row = lvArrived_->indexOfTopLevelItem(lvArrived_->currentItem()) + (i == 0 ? -1 : 1);
            if (row < 0 || row >= lvArrived_->topLevelItemCount()) return;
            lvArrived_->setCurrentItem(lvArrived_->topLevelItem(row));
            lvArrived_->scrollToItem(lvArrived_->currentItem());
        });
}

void frmSelectResvRecord::Load()
{
    setWindowTitle(qvui::Text(4353));
    cmdFunction_[0]->setText(qvui::Text(3309));
    cmdFunction_[1]->setText(qvui::Text(3164));
    lvArrived_->setHeaderLabels({qvui::Text(12006), qvui::Text(3835), qvui::Text(3200), qvui::Text(252), qvui::Text(12007)});
    // Emptied first, or a second load would append to the old rows.
    lvArrived_->clear();
    logic_.Load(tableId_, action_);
    for (const auto& e : logic_.Entries()) {
        auto* item = new QTreeWidgetItem(lvArrived_);
        item->setText(0, QString::number(e.bookingId));
        item->setText(1, e.covers);
        item->setText(2, e.arrivalTime);
        item->setText(3, e.custName);
        item->setText(4, e.status);
    }
    // The first row starts out chosen so Select works at once; an empty list leaves no current
    // row.
    if (lvArrived_->topLevelItemCount() > 0) lvArrived_->setCurrentItem(lvArrived_->topLevelItem(0));
    lvArrived_->header()->resizeSections(QHeaderView::ResizeToContents);
}
