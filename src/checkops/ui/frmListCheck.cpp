/*
 * Shows a day's checks filtered by status, server and register and keeps the id of the one
 * selected. The filter values live in logic_; the widget handlers change them there and refill the
 * grid from logic_.Rows(). Load goes the other way and copies logic_ into the widgets, with ready_
 * off so that the handlers stay quiet. The caller sets its filters through Logic() before Load and
 * reads CheckIdSelected() afterwards, which is 0 until a row has been selected.
 */
#include "checkops/ui/frmListCheck.h"

#include "checkops/ui/CheckGrids.h"
#include "core/AppState.h"
#include "core/ui/DateEditFormat.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
QCheckBox* Box(const char* name, QWidget* parent)
{
    auto* b = new QCheckBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setFont(qvui::TouchFont(12));
    b->setMinimumHeight(qvui::kMinTouch);
    return b;
}
} // namespace

frmListCheck::frmListCheck(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmListCheck"));
    auto* root = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    lbpCheckDate_ = new QLabel(this);
    lbpCheckDate_->setObjectName(QStringLiteral("lbpCheckDate"));
    lbpCheckDate_->setFont(qvui::TouchFont(12));
    dtpCheckDate_ = new QDateEdit(this);
    dtpCheckDate_->setObjectName(QStringLiteral("dtpCheckDate"));
    dtpCheckDate_->setFont(qvui::TouchFont(14));
    dtpCheckDate_->setMinimumHeight(qvui::kMinTouch);
    auto* down = qvui::TouchButton(QStringLiteral("UDDtpDateDown"), QStringLiteral("-"), this, qvui::kMinTouch);
    auto* up = qvui::TouchButton(QStringLiteral("UDDtpDateUp"), QStringLiteral("+"), this, qvui::kMinTouch);
    lblEmployee_ = new QLabel(this);
    lblEmployee_->setObjectName(QStringLiteral("lblEmployee"));
    lblEmployee_->setFont(qvui::TouchFont(12));
    top->addWidget(lbpCheckDate_, 0, 0);
    top->addWidget(dtpCheckDate_, 0, 1);
    top->addWidget(down, 0, 2);
    top->addWidget(up, 0, 3);
    top->addWidget(lblEmployee_, 0, 4);
    ckOpen_ = Box("ckShowOpenCheck", this);
    ckClosed_ = Box("ckShowClosedCheck", this);
    ckVoid_ = Box("ckShowVoidCheck", this);
    ckAll_ = Box("ckShowAllServers", this);
    top->addWidget(ckOpen_, 1, 0, 1, 2);
    top->addWidget(ckClosed_, 1, 2, 1, 2);
    top->addWidget(ckVoid_, 1, 4);
    top->addWidget(ckAll_, 2, 0, 1, 2);
    cmdCashRegister_ = qvui::TouchButton(QStringLiteral("cmdCashRegister"), QString(), this, 220);
    top->addWidget(cmdCashRegister_, 2, 2, 1, 3);
    root->addLayout(top);
    hfxgCheck_ = checkops_ui::NewCheckGrid(this);
    hfxgCheck_->setMinimumSize(680, 360);
    root->addWidget(hfxgCheck_, 1);
    auto* buttons = checkops_ui::NavButtons(hfxgCheck_, this, "cmdNav0", "cmdNav1");
    buttons->addStretch();
    auto* select = qvui::TouchButton(QStringLiteral("cmdSelect"), QString(), this, 140);
    auto* cancel = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this, 140);
    buttons->addWidget(select);
    buttons->addWidget(cancel);
    root->addLayout(buttons);

    // A toggle copies all three boxes, not just the one that changed, so the boxes must agree with
    // logic_ by the time ready_ is true.
    for (QCheckBox* b : {ckOpen_, ckClosed_, ckVoid_})
        connect(b, &QCheckBox::toggled, this, [this] {
            if (!ready_) return;
            logic_.showOpen = ckOpen_->isChecked();
            logic_.showClosed = ckClosed_->isChecked();
            logic_.showVoid = ckVoid_->isChecked();
            Reload();
        });
    // During Load the first function answers true without calling SetAllServers, so setting the
    // box from logic_ does not count as a user's request; afterwards the logic decides.
    checkops_ui::ConnectAllServersBox(
        ckAll_, [this](bool on) { return !ready_ || logic_.SetAllServers(on); },
        [this] {
            if (ready_) Reload();
        });
    connect(dtpCheckDate_, &QDateEdit::dateChanged, this, [this](const QDate& d) {
        if (!ready_) return;
        logic_.checkDate = d;
        Reload();
    });
    // The two keys only move the date box; its dateChanged signal stores the date and reloads.
    connect(down, &QPushButton::clicked, this, [this] { dtpCheckDate_->setDate(dtpCheckDate_->date().addDays(-1)); });
    connect(up, &QPushButton::clicked, this, [this] { dtpCheckDate_->setDate(dtpCheckDate_->date().addDays(1)); });
    connect(cmdCashRegister_, &QPushButton::clicked, this, [this] {
        // There is no RefreshList here: the grid gets the rows logic_ holds when ChooseRegister
        // returns.
        logic_.ChooseRegister();
        cmdCashRegister_->setText(logic_.RegisterCaption());
        checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
    });
    connect(select, &QPushButton::clicked, this, [this] {
        const auto* row = checkops_ui::CurrentCheck(hfxgCheck_, logic_.Rows());
        // Without a current check the dialog stays open and selected_ is untouched.
        if (!row) return;
        selected_ = row->id;
        Finish(false);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

// The grid is filled from the rows RefreshList leaves. CurrentCheck later matches the grid against
// those same rows, so a refresh must be followed by a refill.
void frmListCheck::Reload()
{
    logic_.RefreshList();
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
}

void frmListCheck::Load()
{
    // With the signals live, ticking ckOpen_ would run the status handler while ckClosed_ is still
    // unticked: a showClosed of true would be overwritten with false before its own box was set.
    // So the flag stays down until the last line.
    ready_ = false;
    setWindowTitle(qvui::Text(4139));
    lbpCheckDate_->setText(qvui::Text(3741));
    ckOpen_->setText(qvui::Text(3415));
    ckClosed_->setText(qvui::Text(3416));
    ckVoid_->setText(qvui::Text(3417));
    ckAll_->setText(qvui::Text(3414));
    // These two keys are not kept as members and are found by the object names given in the
    // constructor. A name changed there must change here too, as findChild returns null for an
    // unknown one.
    findChild<QPushButton*>(QStringLiteral("cmdSelect"))->setText(qvui::Text(3309));
    findChild<QPushButton*>(QStringLiteral("cmdCancel"))->setText(qvui::Text(3164));
    // Must come before the filter widgets are set, as they take their values from logic_.
    logic_.Load();
    dtpCheckDate_->setDisplayFormat(qvui::DateEditFormat(qv::g().gDateFormat));
    dtpCheckDate_->setDate(logic_.checkDate);
    lblEmployee_->setText(logic_.EmployeeName());
    ckOpen_->setChecked(logic_.showOpen);
    ckClosed_->setChecked(logic_.showClosed);
    ckVoid_->setChecked(logic_.showVoid);
    ckAll_->setChecked(logic_.allServers);
    ckOpen_->setEnabled(logic_.EnableOpenCheck);
    ckClosed_->setEnabled(logic_.EnableCloseCheck);
    cmdCashRegister_->setVisible(logic_.ShowCR);
    cmdCashRegister_->setEnabled(logic_.RegisterEnabled());
    cmdCashRegister_->setText(logic_.RegisterCaption());
    checkops_ui::FillCheckGrid(hfxgCheck_, logic_.Rows());
    ready_ = true;
}
