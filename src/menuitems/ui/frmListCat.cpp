/*
 * Shows the categories in a list and keeps the key of the one picked. Load fills the list, each
 * entry carrying its key as item data; Pick copies that key to selectedValue_ and closes the
 * dialog. The caller runs the dialog first and reads SelectedValue afterwards.
 */
#include "menuitems/ui/frmListCat.h"

#include "menuitems/MntCatLogic.h"
#include "menuitems/ui/ScreenParts.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace menuitems_ui;

frmListCat::frmListCat(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListCat"));
    setWindowTitle(qvui::Text(501));
    resize(480, 560);
    auto* root = new QVBoxLayout(this);
    root->addWidget(NewLabel(QStringLiteral("lbpCategory"), qvui::Text(502), this));
    dblCategory_ = new QListWidget(this);
    dblCategory_->setObjectName(QStringLiteral("dblCategory"));
    dblCategory_->setFont(qvui::TouchFont(12));
    dblCategory_->setStyleSheet(QStringLiteral("QListWidget::item { min-height: %1px; }").arg(qvui::kMinTouch));
    root->addWidget(dblCategory_, 1);
    auto* buttons = new QHBoxLayout;
    auto* pick = qvui::TouchButton(QStringLiteral("cmdPick"), qvui::Text(535), this);
    auto* exit = qvui::TouchButton(QStringLiteral("cmdExit"), qvui::Text(3007), this);
    buttons->addStretch();
    buttons->addWidget(pick);
    buttons->addWidget(exit);
    root->addLayout(buttons);
    connect(pick, &QPushButton::clicked, this, &frmListCat::Pick);
    // The signal passes the item, which Pick does not take: it reads the list's current item, so
    // button and double-click share one path.
    connect(dblCategory_, &QListWidget::itemDoubleClicked, this, &frmListCat::Pick);
    connect(exit, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListCat::Load()
{
    for (const auto& [id, name] : menuitems::CategoriesForPicker()) {
        auto* item = new QListWidgetItem(name, dblCategory_);
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(id)));
    }
}

void frmListCat::Pick()
{
    const QListWidgetItem* item = dblCategory_->currentItem();
    // With no entry chosen the dialog stays open.
    if (!item) return;
    // Set before Finish, so the value is in place once the dialog has ended.
    selectedValue_ = item->data(Qt::UserRole);
    Finish(false);
}
