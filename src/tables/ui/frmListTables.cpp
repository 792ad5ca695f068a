/*
 * Lists tables in a tree widget used as a flat grid of six columns, with the filters above it. A
 * filter change goes through its handler to logic_, and ShowList then rebuilds the list from the
 * logic's rows. Load presets the filters while loaded_ is still false, which keeps the handlers
 * quiet, and draws the list once at the end. Locate passes the position of the current row to the
 * logic and closes the dialog if that is accepted.
 */
#include "tables/ui/frmListTables.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

frmListTables::frmListTables(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListTables"));
    auto* root = new QVBoxLayout(this);
    auto* filters = new QGridLayout;
    lbpVenue_ = new QLabel(this);
    lbpVenue_->setObjectName(QStringLiteral("lbpVenue"));
    cboVenue_ = new QComboBox(this);
    cboVenue_->setObjectName(QStringLiteral("cboVenue"));
    lbpCoversLarger_ = new QLabel(this);
    lbpCoversLarger_->setObjectName(QStringLiteral("lbpCoversLarger"));
    cboCovers_ = new QComboBox(this);
    cboCovers_->setObjectName(QStringLiteral("cboCovers"));
    // Number n sits at index n - 1 and carries n as its data: 4 is at index 3. Load counts on this
    // when it selects MinCovers() - 1.
    for (int n = 1; n <= qv::tables::ListTablesLogic::kMaxCoversChoice; ++n) cboCovers_->addItem(QString::number(n), n);
    ckSmoke_ = new QCheckBox(this);
    ckSmoke_->setObjectName(QStringLiteral("ckSmoke"));
    ckMemberOnly_ = new QCheckBox(this);
    ckMemberOnly_->setObjectName(QStringLiteral("ckMemberOnly"));
    // The element type is spelled out because combo boxes and check boxes have different pointer
    // types, from which a plain braced list cannot be deduced.
    for (QWidget* w : std::initializer_list<QWidget*>{cboVenue_, cboCovers_, ckSmoke_, ckMemberOnly_})
        w->setMinimumHeight(qvui::kMinTouch);
    cboVenue_->setMinimumWidth(qvui::Px(3000));
    cboCovers_->setMinimumWidth(qvui::Px(1300));
    ckSmoke_->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 28px; height: 28px; }"));
    ckMemberOnly_->setStyleSheet(ckSmoke_->styleSheet());
    filters->addWidget(lbpVenue_, 0, 0);
    filters->addWidget(cboVenue_, 0, 1);
    filters->addWidget(lbpCoversLarger_, 0, 2);
    filters->addWidget(cboCovers_, 0, 3);
    filters->addWidget(ckSmoke_, 1, 1);
    filters->addWidget(ckMemberOnly_, 1, 2, 1, 2);
    // Column 4 holds no widget; it takes the spare width and keeps the filters together on the
    // left.
    filters->setColumnStretch(4, 1);
    root->addLayout(filters);

    lvTables_ = new QTreeWidget(this);
    lvTables_->setObjectName(QStringLiteral("lvTables"));
    lvTables_->setColumnCount(6);
    lvTables_->setRootIsDecorated(false);
    lvTables_->setAllColumnsShowFocus(true);
    lvTables_->setStyleSheet(QStringLiteral("QTreeWidget::item { min-height: 40px; }"));
    lvTables_->setMinimumSize(qvui::Px(9000), qvui::Px(5200));
    root->addWidget(lvTables_, 1);

    auto* buttons = new QHBoxLayout;
    cmdLocate_ = qvui::TouchButton(QStringLiteral("cmdLocate"), QString(), this, qvui::Px(2600), qvui::Px(900));
    cmdClose_ = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this, qvui::Px(1600), qvui::Px(900));
    buttons->addStretch();
    buttons->addWidget(cmdLocate_);
    buttons->addWidget(cmdClose_);
    root->addLayout(buttons);

    // Before loaded_ is set, a change comes from Load and not from the user. The first venue added
    // becomes current, and passing that on would select index 0 over the preset venue.
    connect(cboVenue_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!loaded_) return;
        logic_.SelectVenue(i);
        ShowList();
    });
    connect(cboCovers_, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!loaded_) return;
        logic_.SetMinCovers(cboCovers_->itemData(i).toInt());
        ShowList();
    });
    connect(ckSmoke_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loaded_) return;
        logic_.SetSmokeOnly(on);
        ShowList();
    });
    connect(ckMemberOnly_, &QCheckBox::toggled, this, [this](bool on) {
        if (!loaded_) return;
        logic_.SetMemberOnly(on);
        ShowList();
    });
    // The signal's item and column are dropped, since Locate works from the current item.
    connect(lvTables_, &QTreeWidget::itemDoubleClicked, this, &frmListTables::Locate);
    connect(cmdLocate_, &QPushButton::clicked, this, &frmListTables::Locate);
    connect(cmdClose_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListTables::Load()
{
    setWindowTitle(qvui::Text(3517));
    lbpVenue_->setText(qvui::Text(3009));
    lbpCoversLarger_->setText(qvui::Text(4296));
    ckSmoke_->setText(qvui::Text(3269));
    ckMemberOnly_->setText(qvui::Text(4266));
    cmdLocate_->setText(qvui::Text(3515));
    cmdClose_->setText(qvui::Text(113));
    logic_.Load();
    for (const auto& v : logic_.Venues()) cboVenue_->addItem(v.name, static_cast<qlonglong>(v.id));
    cboVenue_->setCurrentIndex(logic_.VenueIndex());
    cboCovers_->setCurrentIndex(logic_.MinCovers() - 1);
    cboVenue_->setEnabled(!logic_.VenueLocked());
    // Set after the last preset, so the handlers act from here on; the ShowList below makes up for
    // the redraws they skipped.
    loaded_ = true;
    ShowList();
    adjustSize();
}

// Rebuilds the whole list. Clearing deletes the old items, so no item pointer may be kept across a
// call. The items must stay in the order of Rows(), because Locate identifies a table by its
// position.
void frmListTables::ShowList()
{
    lvTables_->clear();
    lvTables_->setHeaderLabels(
        {qvui::Text(3748), qvui::Text(3264), qvui::Text(4198), qvui::Text(4266), qvui::Text(3489), qvui::Text(3199)});
    for (const auto& row : logic_.Rows()) {
        // Giving the tree as parent appends the item at the top level and makes the tree its
        // owner.
        auto* item = new QTreeWidgetItem(lvTables_, {row.name, row.covers, row.smoke, row.memberOnly, row.notes, row.status});
        item->setData(0, Qt::UserRole, static_cast<qlonglong>(row.tableId));
    }
    // Makes the first row current, so Locate has a row to work on without a tap; an empty list has
    // no current item.
    if (lvTables_->topLevelItemCount() > 0) lvTables_->setCurrentItem(lvTables_->topLevelItem(0));
    lvTables_->header()->resizeSections(QHeaderView::ResizeToContents);
    cmdLocate_->setEnabled(logic_.CanLocate());
}

// CanLocate is asked here as well as for the button, because a double click arrives even when the
// button is disabled. If the logic turns the row down, the dialog stays open.
void frmListTables::Locate()
{
    QTreeWidgetItem* item = lvTables_->currentItem();
    if (!item || !logic_.CanLocate()) return;
    if (logic_.Locate(lvTables_->indexOfTopLevelItem(item))) Finish(false);
}
