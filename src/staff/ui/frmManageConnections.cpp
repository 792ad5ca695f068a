/*
 * Draws the active sessions and the cash registers from the lists held by the logic object and
 * passes the button presses on to it. Load sets the captions, asks which parts may be shown and
 * used, reads the lists and draws them. After an action only ShowLists runs, so the screen shows
 * whatever the logic holds once the action returns.
 */
#include "staff/ui/frmManageConnections.h"

#include "core/ShownTimes.h"
#include "menu/RegisterFunctions.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Common set-up for both lists: flat rows, one selection, no editing in place. The column count
// must agree with the header labels set in Load and the columns filled in ShowLists.
QTreeWidget* ReportList(const QString& name, int columns, QWidget* parent)
{
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setColumnCount(columns);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->header()->setStretchLastSection(true);
    // Rows tall enough to be touched.
    list->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: %1px; }").arg(qvui::kMinTouch));
    return list;
}

} // namespace

frmManageConnections::frmManageConnections(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmManageConnections"));
    setMinimumSize(qvui::Px(10500), qvui::Px(7200));
    auto* root = new QVBoxLayout(this);
    lvConnections_ = ReportList(QStringLiteral("lvConnections"), 5, this);
    lvCashRegister_ = ReportList(QStringLiteral("lvCashRegister"), 4, this);
    root->addWidget(lvConnections_, 3);
    root->addWidget(lvCashRegister_, 2);
    cmdFunction0_ = qvui::TouchButton(QStringLiteral("cmdFunction0"), QString(), this, 160);
    cmdFunction1_ = qvui::TouchButton(QStringLiteral("cmdFunction1"), QString(), this, 160);
    cmdFunction3_ = qvui::TouchButton(QStringLiteral("cmdFunction3"), QString(), this, 160);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdFunction0_);
    buttons->addWidget(cmdFunction1_);
    buttons->addStretch();
    buttons->addWidget(cmdFunction3_);
    root->addLayout(buttons);
    // The number passed on is the case in cmdFunction_Click, not the button's position: there is
    // no button 2, and 3 closes the form.
    connect(cmdFunction0_, &QPushButton::clicked, this, [this] { cmdFunction_Click(0); });
    connect(cmdFunction1_, &QPushButton::clicked, this, [this] { cmdFunction_Click(1); });
    connect(cmdFunction3_, &QPushButton::clicked, this, [this] { cmdFunction_Click(3); });
}

void frmManageConnections::Load()
{
    setWindowTitle(qvui::Text(3571));
    cmdFunction0_->setText(qvui::Text(3568));
    cmdFunction1_->setText(qvui::Text(3569));
    cmdFunction3_->setText(qvui::Text(113));
    lvConnections_->setHeaderLabels(
        {qvui::Text(3572), qvui::Text(3573), qvui::Text(3574), qvui::Text(3575), qvui::Text(3576)});
    lvCashRegister_->setHeaderLabels({qvui::Text(43003), qvui::Text(3575), qvui::Text(3577), qvui::Text(3574)});
    // Without registers both the lower list and its log-off button are hidden; the session list
    // stays.
    const bool registers = staff::ManageConnectionsLogic::ShowsRegisters();
    cmdFunction1_->setVisible(registers);
    lvCashRegister_->setVisible(registers);
    // The right is asked once per load and only greys the two action buttons; Close stays usable.
    const bool mayManage = staff::ManageConnectionsLogic::MayManage();
    cmdFunction0_->setEnabled(mayManage);
    cmdFunction1_->setEnabled(mayManage);
    logic_.RefreshList();
    ShowLists();
    // Sized after the rows are in, since the widths come from the contents as well as the
    // headings.
    lvConnections_->header()->resizeSections(QHeaderView::ResizeToContents);
    lvCashRegister_->header()->resizeSections(QHeaderView::ResizeToContents);
}

void frmManageConnections::ShowLists()
{
    lvConnections_->clear();
    for (const auto& s : logic_.Sessions()) {
        auto* item = new QTreeWidgetItem(lvConnections_);
        item->setText(0, QString::number(s.id));
        // The session id is kept as a number beside its text, so the click handler need not parse
        // what is displayed.
        item->setData(0, Qt::UserRole, qlonglong(s.id));
        item->setText(1, s.employeeName);
        item->setText(2, qv::ShowDateTime(s.loginTime));
        item->setText(3, s.registerName);
        item->setText(4, s.workstation);
    }
    lvCashRegister_->clear();
    for (const auto& r : logic_.Registers()) {
        auto* item = new QTreeWidgetItem(lvCashRegister_);
        item->setText(0, QString::number(r.id));
        item->setText(1, r.name);
        item->setText(2, r.usedBy);
        item->setText(3, qv::ShowDateTime(r.loginTime));
    }
}

void frmManageConnections::cmdFunction_Click(int index)
{
    switch (index) {
    case 0: {
        QTreeWidgetItem* item = lvConnections_->currentItem();
        // A tree can have a current item that is not selected, for example after clear and
        // refocus. Only a highlighted row counts as the user's choice.
        if (!item || !item->isSelected()) return;
        logic_.KillSession(static_cast<long>(item->data(0, Qt::UserRole).toLongLong()));
        ShowLists();
        lvConnections_->setFocus();
        break;
    }
    case 1:
        // The form supplies the log-off routine as a callback and leaves its use to the logic.
        logic_.LogOffRegister([] { SysFunction::LogOffRegister(); });
        ShowLists();
        break;
    case 3:
        Finish(true);
        break;
    default:
        break;
    }
}

namespace staff_ui {

void ShowManageConnections(QWidget* owner)
{
    frmManageConnections form(owner);
    form.exec();
}

} // namespace staff_ui
