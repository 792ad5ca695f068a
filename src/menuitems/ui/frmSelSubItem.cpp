/*
 * Lets the operator move items between an offered and a chosen list and gives back the keys of the
 * chosen ones. The two list widgets are the only place the choice is held: each row carries its
 * item key as user data, and SelectedIds reads the right-hand list directly. Reload therefore
 * drops the moves made so far. Cancel doesn't undo moves either, so a caller has to look at how
 * the dialog ended before using SelectedIds.
 */
#include "menuitems/ui/frmSelSubItem.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "menuitems/ItemPickers.h"
#include "menuitems/ui/ScreenParts.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>

using namespace menuitems_ui;

frmSelSubItem::frmSelSubItem(long id, double itemLevel, QWidget* parent) : TouchDialog(parent), id_(id), level_(itemLevel)
{
    setObjectName(QStringLiteral("frmSelSubItem"));
    setWindowTitle(qvui::Text(3306));
    resize(1000, 640);
    auto* g = new QGridLayout(this);
    g->addWidget(NewLabel(QStringLiteral("lbpPrompt"), qvui::Text(3846), this), 0, 0, 1, 3);
    g->addWidget(NewLabel(QStringLiteral("lblAvailable"), qvui::Text(3558), this), 1, 0);
    g->addWidget(NewLabel(QStringLiteral("lblSelected"), qvui::Text(3557), this), 1, 2);
    QFont fixed = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    fixed.setPointSizeF(qvui::kDialogPoints);
    // Both lists are made alike; extended selection lets several rows move in one go.
    const auto makeList = [&](const QString& name) {
        auto* l = new QListWidget(this);
        l->setObjectName(name);
        l->setFont(fixed);
        l->setSelectionMode(QAbstractItemView::ExtendedSelection);
        l->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 40px; }"));
        return l;
    };
    list1_ = makeList(QStringLiteral("List1"));
    list2_ = makeList(QStringLiteral("List2"));
    g->addWidget(list1_, 2, 0);
    g->addWidget(list2_, 2, 2);
    auto* arrows = new QVBoxLayout;
    auto* right = qvui::TouchButton(QStringLiteral("cmdMoveRight"), QStringLiteral(">"), this, qvui::kMinTouch);
    auto* left = qvui::TouchButton(QStringLiteral("cmdMoveLeft"), QStringLiteral("<"), this, qvui::kMinTouch);
    arrows->addStretch();
    arrows->addWidget(right);
    arrows->addWidget(left);
    arrows->addStretch();
    g->addLayout(arrows, 2, 1);
    auto* buttons = new QHBoxLayout;
    auto* reload = qvui::TouchButton(QStringLiteral("Command1"), qvui::Text(547), this);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), QStringLiteral("OK"), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(reload);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    g->addLayout(buttons, 3, 0, 1, 3);
    connect(right, &QPushButton::clicked, this, [this] { Move(list1_, list2_); });
    connect(left, &QPushButton::clicked, this, [this] { Move(list2_, list1_); });
    // The touched item itself is not passed on: Move works from the selection, which the first
    // touch of the pair has set.
    connect(list1_, &QListWidget::itemDoubleClicked, this, [this] { Move(list1_, list2_); });
    connect(list2_, &QListWidget::itemDoubleClicked, this, [this] { Move(list2_, list1_); });
    connect(reload, &QPushButton::clicked, this, [this] { Reload(); });
    connect(ok, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmSelSubItem::Load() { Reload(); }

// clear() deletes the old rows, then both lists are filled from one fresh read for this item and
// level.
void frmSelSubItem::Reload()
{
    list1_->clear();
    list2_->clear();
    const menuitems::PickLists lists = menuitems::SubItemOffers(id_, level_);
    const auto fill = [](QListWidget* l, const std::vector<menuitems::PickEntry>& entries) {
        for (const auto& e : entries) {
            // Naming the list as parent appends the row to it and makes the list its owner, so the
            // entries keep their order.
            auto* item = new QListWidgetItem(e.text, l);
            // SelectedIds reads this same role back with toLongLong, so role and type have to
            // match there.
            item->setData(Qt::UserRole, QVariant::fromValue(static_cast<qlonglong>(e.id)));
        }
    };
    fill(list1_, lists.available);
    fill(list2_, lists.selected);
}

// Moves the selected rows to the end of the other list, so the chosen order is the order of
// moving. The target's selection is cleared first; afterwards just the moved rows are selected
// there and the opposite arrow takes them back.
void frmSelSubItem::Move(QListWidget* from, QListWidget* to)
{
    to->clearSelection();
    for (int i = 0; i < from->count();) {
        QListWidgetItem* item = from->item(i);
        if (!item->isSelected()) {
            ++i;
            continue;
        }
        // Taking row i shifts the next one into its place, so i stays: with A and B selected out
        // of A, B, C, A goes at 0, then B at 0, then C is skipped. takeItem gives up ownership
        // until addItem hands the row to the other list, and it can be selected only once it is in
        // there.
        from->takeItem(i);
        to->addItem(item);
        item->setSelected(true);
    }
}

// The check works on the texts of the chosen rows, not on their keys. A refusal shows text 3668
// and returns before Finish, so the lists stay as they are for correction.
void frmSelSubItem::Confirm()
{
    QStringList texts;
    for (int i = 0; i < list2_->count(); ++i) texts << list2_->item(i)->text();
    if (menuitems::MixesNinetyNine(texts)) {
        qv::ui().ShowMsg(qvui::Text(3668), 48, QString(), 0);
        return;
    }
    Finish(false);
}

std::vector<long> frmSelSubItem::SelectedIds() const
{
    std::vector<long> ids;
    for (int i = 0; i < list2_->count(); ++i) ids.push_back(static_cast<long>(list2_->item(i)->data(Qt::UserRole).toLongLong()));
    return ids;
}
