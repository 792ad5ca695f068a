/*
 * Edits a copy of one table's settings: Set stores the caller's details and shows them, Ok
 * overwrites the copy from the fields, and Details hands it out. Nothing is stored or checked
 * beyond this dialog, so the caller applies the result itself. Set has to run before the dialog is
 * shown, because there is no Load here to fill the fields.
 */
#include "floorsetup/ui/frmEditFloorTable.h"

#include "core/LangText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
QLabel* NewLabel(const QString& name, const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}
QCheckBox* NewCheck(const QString& name, const QString& text, QWidget* parent)
{
    auto* c = new QCheckBox(text, parent);
    c->setObjectName(name);
    c->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // The style sheet enlarges only the box that is ticked, as the minimum height alone would
    // leave it at its default size.
    c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 32px; height: 32px; }"));
    return c;
}
} // namespace

frmEditFloorTable::frmEditFloorTable(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmEditFloorTable"));
    resize(560, 480);
    auto* g = new QGridLayout(this);
    g->addWidget(NewLabel(QStringLiteral("lbpTableName"), qvui::Text(3748), this), 0, 0);
    lblTableName_ = NewLabel(QStringLiteral("lblTableName"), QString(), this);
    g->addWidget(lblTableName_, 0, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpVenue"), qvui::Text(3009), this), 1, 0);
    lblVenue_ = NewLabel(QStringLiteral("lblVenue"), QString(), this);
    g->addWidget(lblVenue_, 1, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpNoCovers"), qvui::Text(3264), this), 2, 0);
    cboCovers_ = new QComboBox(this);
    cboCovers_->setObjectName(QStringLiteral("cboCovers"));
    cboCovers_->setMinimumHeight(qvui::kMinTouch * 3 / 4);
    // Each number is also the item's data, and number n sits at index n - 1: 1 at index 0, 99 at
    // index 98. Set relies on this position, Ok on the data.
    for (int n = 1; n <= 99; ++n) cboCovers_->addItem(QString::number(n), n);
    g->addWidget(cboCovers_, 2, 1);
    ckSmoke_ = NewCheck(QStringLiteral("ckSmoke"), qvui::Text(3269), this);
    ckMemberOnly_ = NewCheck(QStringLiteral("ckMemberOnly"), qvui::Text(4266), this);
    g->addWidget(ckSmoke_, 3, 1);
    g->addWidget(ckMemberOnly_, 4, 1);
    g->addWidget(NewLabel(QStringLiteral("lbpNotes"), qvui::Text(3262), this), 5, 0, Qt::AlignTop);
    txtNotes_ = new QPlainTextEdit(this);
    txtNotes_->setObjectName(QStringLiteral("txtNotes"));
    g->addWidget(txtNotes_, 5, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = qvui::TouchButton(QStringLiteral("OKButton"), qvui::Text(13003), this);
    auto* cancel = qvui::TouchButton(QStringLiteral("CancelButton"), qvui::Text(3164), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    g->addLayout(buttons, 6, 0, 1, 2);
    connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
    // Finish(true) marks the dialog as cancelled, and details_ still holds what Set was given,
    // since edits stay in the widgets until Ok.
    connect(cancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmEditFloorTable::Set(const QString& venueName, const QString& floorPlanName, const QString& tableName,
                            const qv::floorsetup::FloorTableDetails& details)
{
    details_ = details;
    lblVenue_->setText(venueName);
    lblTableName_->setText(tableName);
    // OfferedCovers turns the stored figure into one the list offers, and the list starts at 1, so
    // 4 covers select index 3. A result of 0 would give index -1, which clears the selection.
    cboCovers_->setCurrentIndex(qv::floorsetup::OfferedCovers(details.Covers) - 1);
    ckSmoke_->setChecked(details.Smoke);
    ckMemberOnly_->setChecked(details.MemberOnly);
    txtNotes_->setPlainText(details.Notes);
    setWindowTitle(bas_common::FillPercentMarks(qvui::Text(42004), {floorPlanName}));
}

void frmEditFloorTable::Ok()
{
    // The number comes from the item's data, not its index, so no 1 has to be added back. It
    // replaces the stored figure even when the list was not touched.
    details_.Covers = cboCovers_->currentData().toInt();
    details_.Smoke = ckSmoke_->isChecked();
    details_.MemberOnly = ckMemberOnly_->isChecked();
    details_.Notes = txtNotes_->toPlainText();
    Finish(false);
}
