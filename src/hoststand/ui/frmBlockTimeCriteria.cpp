/*
 * Asks whether a table block covers the whole meal period or a range of times within it. The
 * constructor builds and connects the controls without captions; Load adds the texts and fills
 * both time lists from logic_, using the window set before exec(). OK passes the mode and the two
 * list positions to logic_.Confirm, and the getters afterwards return what logic_ holds, not what
 * the controls show.
 */
#include "hoststand/ui/frmBlockTimeCriteria.h"
#include "core/ui/TouchStyle.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using qv::hoststand::BlockTimeCriteriaLogic;

frmBlockTimeCriteria::frmBlockTimeCriteria(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmBlockTimeCriteria"));
    setMinimumSize(qvui::Px(4800) + 120, qvui::Px(3720) + 80);
    auto* root = new QVBoxLayout(this);
    for (int i = 0; i < 2; ++i) {
        auto* o = new QRadioButton(this);
        o->setObjectName(QStringLiteral("optBlockMode_%1").arg(i));
        o->setMinimumHeight(qvui::kMinTouch);
        // The minimum height enlarges only the button's area; the round mark itself has to be
        // enlarged through the style sheet.
        o->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: %1px; height: %1px; }").arg(qvui::kTouchMark));
        root->addWidget(o);
        optBlockMode_[static_cast<size_t>(i)] = o;
    }
    auto* grid = new QGridLayout;
    lbpBlockFromTime_ = new QLabel(this);
    lbpBlockFromTime_->setObjectName(QStringLiteral("lbpBlockFromTime"));
    lbpBlockToTime_ = new QLabel(this);
    lbpBlockToTime_->setObjectName(QStringLiteral("lbpBlockToTime"));
    cboBlockFromTime_ = new QComboBox(this);
    cboBlockFromTime_->setObjectName(QStringLiteral("cboBlockFromTime"));
    cboBlockToTime_ = new QComboBox(this);
    cboBlockToTime_->setObjectName(QStringLiteral("cboBlockToTime"));
    for (QComboBox* c : {cboBlockFromTime_, cboBlockToTime_}) {
        c->setMinimumHeight(qvui::kMinTouch);
        // With an explicit QListView the popup follows the item height set below; the default
        // popup may ignore it, depending on the style.
        c->setView(new QListView(c));
        c->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { min-height: 40px; }"));
    }
    grid->addWidget(lbpBlockFromTime_, 0, 0);
    grid->addWidget(cboBlockFromTime_, 0, 1);
    grid->addWidget(lbpBlockToTime_, 1, 0);
    grid->addWidget(cboBlockToTime_, 1, 1);
    root->addLayout(grid);
    auto* foot = new QHBoxLayout;
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), QString(), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    foot->addStretch(1);
    foot->addWidget(cmdOk_);
    foot->addWidget(cmdCancel_);
    root->addLayout(foot);
    // The two radio buttons share a parent and so exclude each other. Choosing the range unchecks
    // button 0, so this one connection sees the change in both directions.
    connect(optBlockMode_[0], &QRadioButton::toggled, this, [this](bool whole) {
        cboBlockFromTime_->setEnabled(!whole);
        cboBlockToTime_->setEnabled(!whole);
    });
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        const auto mode =
            optBlockMode_[0]->isChecked() ? BlockTimeCriteriaLogic::kWholePeriod : BlockTimeCriteriaLogic::kTimeRange;
        // Confirm gets positions and not times, so both lists must stay in the order of
        // TimeList(). When it returns false the dialog stays open for another choice.
        if (logic_.Confirm(mode, cboBlockFromTime_->currentIndex(), cboBlockToTime_->currentIndex())) Finish(false);
    });
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmBlockTimeCriteria::Load()
{
    setWindowTitle(qvui::Text(3022));
    optBlockMode_[0]->setText(qvui::Text(4790));
    optBlockMode_[1]->setText(qvui::Text(4292));
    lbpBlockFromTime_->setText(qvui::Text(4293));
    lbpBlockToTime_->setText(qvui::Text(4294));
    cmdOk_->setText(qvui::Text(12012));
    cmdCancel_->setText(qvui::Text(3164));
    // The window must be set first, because the list of times is asked for right after it.
    logic_.SetWindow(from_, to_);
    const QStringList times = logic_.TimeList();
    cboBlockFromTime_->addItems(times);
    cboBlockToTime_->addItems(times);
    cboBlockFromTime_->setCurrentIndex(0);
    // First and last entry together span the whole list: with 13 times the positions are 0 and 12.
    // An empty list gives -1, which means no selection.
    cboBlockToTime_->setCurrentIndex(times.size() - 1);
    optBlockMode_[0]->setChecked(true);
    // Set directly as well, because toggled is not sent if the button was checked already.
    cboBlockFromTime_->setEnabled(false);
    cboBlockToTime_->setEnabled(false);
}
