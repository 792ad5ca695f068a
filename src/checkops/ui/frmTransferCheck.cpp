/*
 * Lists checks with a tick box on each line and hands the ticked ones to TransferCheckLogic. The
 * constructor builds the widgets with blank captions and wires the signals; Load then sets the
 * texts and fills the list through RefreshList, which the later reloads use too. RefreshList
 * rebuilds rows_ and the tree together, because the transfer finds the record of a ticked line by
 * its position alone.
 */
#include "checkops/ui/frmTransferCheck.h"

#include "core/AppState.h"
#include "menu/CommonRoutines.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Pixels that RefreshList adds to a column after fitting it.
constexpr int kColumnGap = 24;
} // namespace

frmTransferCheck::frmTransferCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmTransferCheck"));
    auto* root = new QVBoxLayout(this);
    lvChecks_ = new QTreeWidget(this);
    lvChecks_->setObjectName(QStringLiteral("lvChecks"));
    lvChecks_->setRootIsDecorated(false);
    lvChecks_->setColumnCount(5);
    lvChecks_->setFont(qvui::TouchFont(12));
    lvChecks_->setMinimumSize(700, 380);
    lvChecks_->setColumnHidden(1, true);
    root->addWidget(lvChecks_, 1);
    auto* row = new QHBoxLayout;
    ckShowAllServers_ = new QCheckBox(this);
    ckShowAllServers_->setObjectName(QStringLiteral("ckShowAllServers"));
    ckShowAllServers_->setFont(qvui::TouchFont(12));
    ckShowAllServers_->setMinimumHeight(qvui::kMinTouch);
    row->addWidget(ckShowAllServers_);
    row->addStretch();
    cmdSelect_ = qvui::TouchButton(QStringLiteral("cmdSelect"), QString(), this, 130);
    cmdSelectAll_ = qvui::TouchButton(QStringLiteral("cmdSelectAll"), QString(), this, 130);
    cmdTransfer_ = qvui::TouchButton(QStringLiteral("cmdTransfer"), QString(), this, 170);
    cmdRefreshList_ = qvui::TouchButton(QStringLiteral("cmdRefreshList"), QString(), this, 130);
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this, 130);
    for (QPushButton* b : {cmdSelect_, cmdSelectAll_, cmdTransfer_, cmdRefreshList_, cmdClose_}) row->addWidget(b);
    root->addLayout(row);

    connect(ckShowAllServers_, &QCheckBox::toggled, this, [this] {
        // RefreshList reads the box itself, so the new state need not be passed on; the reload
        // waits for the VIEWSERVER right.
        if (CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWSERVER"), true, true)) RefreshList();
    });
    connect(cmdRefreshList_, &QPushButton::clicked, this, [this] { RefreshList(); });
    connect(cmdSelect_, &QPushButton::clicked, this, [this] {
        // With no current line, as in an empty list, the button does nothing.
        if (auto* item = lvChecks_->currentItem())
            item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
    connect(cmdSelectAll_, &QPushButton::clicked, this, [this] {
        // The flag flips first, as both the caption and the ticks follow it; text 3529, which Load
        // also sets, goes with false.
        allTicked_ = !allTicked_;
        cmdSelectAll_->setText(qvui::Text(allTicked_ ? 3021 : 3529));
        for (int i = 0; i < lvChecks_->topLevelItemCount(); ++i)
            lvChecks_->topLevelItem(i)->setCheckState(0, allTicked_ ? Qt::Checked : Qt::Unchecked);
    });
    connect(cmdTransfer_, &QPushButton::clicked, this, [this] {
        std::vector<qv::checkops::TransferRow> ticked;
        // Line i of the tree stands for rows_[i]. This holds while the tree keeps the order in
        // which RefreshList added the lines; sorting it would transfer the wrong checks.
        for (int i = 0; i < lvChecks_->topLevelItemCount(); ++i)
            if (lvChecks_->topLevelItem(i)->checkState(0) == Qt::Checked) ticked.push_back(rows_[static_cast<size_t>(i)]);
        qv::checkops::TransferCheckLogic::TransferTicked(ticked);
        // The reload also clears the ticks, so a second press does not hand over the same rows
        // again.
        RefreshList();
    });
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmTransferCheck::RefreshList()
{
    rows_ = qv::checkops::TransferCheckLogic::List(ckShowAllServers_->isChecked());
    lvChecks_->clear();
    for (const auto& r : rows_) {
        // The values follow the order of the headings in Load. Giving the tree as parent appends
        // the line at the end, which keeps it level with its record in rows_.
        auto* item = new QTreeWidgetItem(lvChecks_, {r.serial, QString::number(r.id), r.created, r.totalText, r.employee});
        item->setCheckState(0, Qt::Unchecked);
        item->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
        item->setSizeHint(0, QSize(0, 44));
    }
    // A gap after every column's widest text, so neighbouring headings never run together.
    for (int c = 0; c < 5; ++c) {
        // Fitting first drops the gap of the previous reload: a column fitted to 100 becomes 124
        // each time, not 148 the second time.
        lvChecks_->resizeColumnToContents(c);
        lvChecks_->setColumnWidth(c, lvChecks_->columnWidth(c) + kColumnGap);
    }
}

void frmTransferCheck::Load()
{
    setWindowTitle(qvui::Text(3528));
    lvChecks_->setHeaderLabels({qvui::Text(3531), QStringLiteral("Id"), qvui::Text(3532), qvui::Text(3533), qvui::Text(3534)});
    lvChecks_->setColumnHidden(1, true);
    cmdTransfer_->setText(qvui::Text(3528));
    cmdSelect_->setText(qvui::Text(3467));
    cmdSelectAll_->setText(qvui::Text(3529));
    ckShowAllServers_->setText(qvui::Text(3414));
    cmdRefreshList_->setText(qvui::Text(38000));
    cmdClose_->setText(qvui::Text(113));
    ckShowAllServers_->setEnabled(qv::g().gIsSuperUser);
    // Comes last because the widths are fitted to the headings as well as to the rows.
    RefreshList();
}
