/*
 * Fills a list with the formula tags, shows a note for the current line and keeps the tag that is
 * picked. Each item carries its code under Qt::UserRole, and both the note and the tag are looked
 * up by that code, so the displayed text can change freely.
 */
#include "reffiles/ui/frmPickPriceFormulaTag.h"

#include "reffiles/PickTagLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

frmPickPriceFormulaTag::frmPickPriceFormulaTag(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPickPriceFormulaTag"));
    setWindowTitle(qvui::Text(3589));
    resize(720, 560);
    auto* root = new QVBoxLayout(this);
    lstTag_ = new QListWidget(this);
    lstTag_->setObjectName(QStringLiteral("lstTag"));
    lstTag_->setFont(qvui::TouchFont(12));
    lstTag_->setStyleSheet(QStringLiteral("QListWidget::item { min-height: 44px; }"));
    for (const reffiles::TagLine& l : reffiles::PickTagLogic::Lines()) {
        auto* item = new QListWidgetItem(l.line, lstTag_);
        item->setData(Qt::UserRole, l.code);
    }
    // The list starts without a current line, a case that both Pick and the note handler allow
    // for.
    lstTag_->setCurrentRow(-1);
    root->addWidget(lstTag_, 1);
    lbpNarrative_ = new QLabel(this);
    lbpNarrative_->setObjectName(QStringLiteral("lbpNarrative"));
    lbpNarrative_->setWordWrap(true);
    lbpNarrative_->setMinimumHeight(qvui::kMinTouch);
    root->addWidget(lbpNarrative_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cmdPick = qvui::TouchButton(QStringLiteral("cmdPick"), qvui::Text(535), this);
    cmdPick->setDefault(true);
    buttons->addWidget(cmdPick);
    root->addLayout(buttons);

    connect(cmdPick, &QPushButton::clicked, this, &frmPickPriceFormulaTag::Pick);
    // Pick takes no argument, so Qt drops the item; the first press has already made it current.
    connect(lstTag_, &QListWidget::itemDoubleClicked, this, &frmPickPriceFormulaTag::Pick);
    // The item is null when no line is current, and the note is then emptied.
    connect(lstTag_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        lbpNarrative_->setText(item ? reffiles::PickTagLogic::NarrativeOf(item->data(Qt::UserRole).toInt()) : QString());
    });
}

void frmPickPriceFormulaTag::Pick()
{
    const QListWidgetItem* item = lstTag_->currentItem();
    if (!item || lstTag_->currentRow() < 0) return; // no line: the dialog stays open
    // Stored before Finish, so it is in place when the caller reads it.
    tagSelected_ = reffiles::PickTagLogic::TagOf(item->data(Qt::UserRole).toInt());
    Finish(false);
}
