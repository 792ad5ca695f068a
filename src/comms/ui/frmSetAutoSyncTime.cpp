/*
 * Moves a number of minutes between the program's state and a fixed list. The constructor only
 * lays out the widgets; Load fills the list and selects a row from the current interval, and OK
 * passes the selected text on as a number. The entries, the starting row and the storing belong to
 * SetAutoSyncTimeLogic, so the dialog keeps no value of its own.
 */
#include "comms/ui/frmSetAutoSyncTime.h"

#include "comms/SetAutoSyncTimeLogic.h"
#include "core/AppState.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using qv::comms::SetAutoSyncTimeLogic;

frmSetAutoSyncTime::frmSetAutoSyncTime(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmSetAutoSyncTime"));
    setWindowTitle(qvui::Text(4321));
    resize(520, 220);
    auto* root = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(qvui::Text(4335), this);
    label->setObjectName(QStringLiteral("lbpTimeInterval"));
    cboTimeInterval_ = new QComboBox(this);
    cboTimeInterval_->setObjectName(QStringLiteral("cboTimeInterval"));
    // Without typing, the text can only be one of the entries, which cmdOk_Click relies on when it
    // converts it.
    cboTimeInterval_->setEditable(false);
    cboTimeInterval_->setMinimumSize(140, qvui::kMinTouch);
    cboTimeInterval_->setFont(qvui::TouchFont(qvui::kDialogPoints));
    cboTimeInterval_->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: %1px; }").arg(qvui::kMinTouch));
    auto* min = new QLabel(qvui::Text(3299), this);
    min->setObjectName(QStringLiteral("lbpMin"));
    row->addWidget(label);
    row->addWidget(cboTimeInterval_);
    row->addWidget(min);
    row->addStretch(1);
    root->addLayout(row);
    root->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = qvui::TouchButton(QStringLiteral("cmdOk"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    root->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &frmSetAutoSyncTime::cmdOk_Click);
    // Cancel closes without reaching Save, so a changed selection is dropped.
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmSetAutoSyncTime::Load()
{
    // Clearing first keeps a repeated Load from listing the entries twice.
    cboTimeInterval_->clear();
    cboTimeInterval_->addItems(SetAutoSyncTimeLogic::Entries());
    cboTimeInterval_->setCurrentIndex(SetAutoSyncTimeLogic::InitialIndex(qv::g().gResvAutoSyncInterval));
}

// toInt gives 0 for empty text, so a row must be selected for a real interval to be saved.
void frmSetAutoSyncTime::cmdOk_Click()
{
    // A row that cannot be written leaves the interval for this run only; nothing is said.
    SetAutoSyncTimeLogic::Save(cboTimeInterval_->currentText().toInt());
    Finish(false);
}
