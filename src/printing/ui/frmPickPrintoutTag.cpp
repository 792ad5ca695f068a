/*
 * Shows the print tags in a touch-sized list and hands the chosen one back to the caller. Load
 * fills the list and stores in each row its index into PrintTags; Pick turns that index into the
 * tag and closes the dialog. The caller reads TagSelected afterwards, and it stays empty unless
 * Pick ran with a selected row.
 */
#include "printing/ui/frmPickPrintoutTag.h"

#include "printing/PrintLayoutLogic.h"

#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

frmPickPrintoutTag::frmPickPrintoutTag(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPickPrintoutTag"));
    auto* root = new QVBoxLayout(this);
    lstTag_ = new QListWidget(this);
    lstTag_->setObjectName(QStringLiteral("lstTag"));
    lstTag_->setFont(qvui::TouchFont(13));
    lstTag_->setSpacing(2);
    lstTag_->setMinimumSize(520, 13 * (qvui::kMinTouch * 3 / 4 + 4) + 8);
    lstTag_->verticalScrollBar()->setMinimumWidth(32);
    root->addWidget(lstTag_, 1);
    auto* cmdPick = qvui::TouchButton(QStringLiteral("cmdPick"), QString(), this);
    root->addWidget(cmdPick, 0, Qt::AlignRight);
    connect(cmdPick, &QPushButton::clicked, this, &frmPickPrintoutTag::Pick);
    connect(lstTag_, &QListWidget::itemDoubleClicked, this, &frmPickPrintoutTag::Pick);
}

void frmPickPrintoutTag::Load()
{
    setWindowTitle(qvui::Text(537));
    findChild<QPushButton*>(QStringLiteral("cmdPick"))->setText(qvui::Text(535));
    lstTag_->clear();
    for (int i = 0; i < static_cast<int>(qv::printing::PrintTags().size()); ++i) {
        auto* item = new QListWidgetItem(qv::printing::TagPickerLine(i), lstTag_);
        item->setData(Qt::UserRole, i);
        item->setSizeHint(QSize(0, qvui::kMinTouch * 3 / 4));
    }
}

void frmPickPrintoutTag::Pick()
{
    QListWidgetItem* item = lstTag_->currentItem();
    // A list can have a current item that is not selected, so both are checked; a touch without a
    // highlighted row leaves the dialog open.
    if (!item || !item->isSelected()) return;
    tagSelected_ = qv::printing::TagSelected(item->data(Qt::UserRole).toInt());
    Finish(false);
}
