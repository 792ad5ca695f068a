/*
 * Shows the names held by the list logic and hands the picked row back to it. Load reads the list
 * first and then fills the widget in the same order, so a widget row number is also the position
 * that Choose expects. Ok and Cancel both end the dialog through Finish, with opposite flags.
 */
#include "staff/ui/frmListServer.h"

#include "core/CommonCaptions.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

frmListServer::frmListServer(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListServer"));
    // The picker's captions read the same in every language.
    setWindowTitle(QStringLiteral("List Server"));
    auto* root = new QHBoxLayout(this);
    lvServer_ = new QListWidget(this);
    lvServer_->setObjectName(QStringLiteral("lvServer"));
    lvServer_->setFont(qvui::TouchFont(12));
    lvServer_->setMinimumSize(qvui::Px(3360), qvui::Px(5160));
    root->addWidget(lvServer_, 1);
    auto* side = new QVBoxLayout;
    auto* ok = qvui::TouchButton(QStringLiteral("cmdButton0"), qv::CommonCaption(qv::CommonKey::Ok), this, qvui::Px(1365),
                                 qvui::Px(885));
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdButton1"), qv::CommonCaption(qv::CommonKey::Cancel), this, qvui::Px(1365),
                                     qvui::Px(885));
    ok->setFont(qvui::TouchFont(12));
    cancel->setFont(qvui::TouchFont(12));
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);
    side->addWidget(ok);
    side->addWidget(cancel);
    side->addStretch();
    root->addLayout(side);
    connect(ok, &QPushButton::clicked, this, [this] {
        // The list's focus makes its first row current without choosing it: only a selected
        // row is a choice.
        const auto chosen = lvServer_->selectedItems();
        // No selection is passed as -1. The dialog closes only when Choose accepts the row;
        // otherwise it stays open for another try.
        if (logic_.Choose(chosen.isEmpty() ? -1 : lvServer_->row(chosen.first()))) Finish(false);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmListServer::Load()
{
    logic_.RefreshList();
    lvServer_->clear();
    for (const auto& s : logic_.Servers()) lvServer_->addItem(s.second);
    // Start with no current row, so no name looks chosen beforehand.
    lvServer_->setCurrentRow(-1);
}
