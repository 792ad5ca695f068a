/*
 * Draws a print layout sample on a picture and shows it until the user closes it. The setters fill
 * sample_ and must run before the dialog is shown: Load draws from it, and nothing here redraws
 * when sample_ changes later.
 */
#include "printing/ui/frmPreviewPrintSample.h"

#include "printing/ui/PreviewPicture.h"

#include <QPushButton>
#include <QVBoxLayout>

frmPreviewPrintSample::frmPreviewPrintSample(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPreviewPrintSample"));
    auto* root = new QVBoxLayout(this);
    picture_ = new printing_ui::PreviewPicture(4000, this);
    picture_->setMinimumHeight(qvui::Px(6735));
    root->addWidget(picture_, 1);
    auto* cmdClose = qvui::TouchButton(QStringLiteral("cmdClose"), QString(), this);
    root->addWidget(cmdClose, 0, Qt::AlignRight);
    connect(cmdClose, &QPushButton::clicked, this, [this] { Finish(false); });
}

void frmPreviewPrintSample::Load()
{
    setWindowTitle(qvui::Text(3736));
    findChild<QPushButton*>(QStringLiteral("cmdClose"))->setText(qvui::Text(243));
    qv::printing::DrawLayoutSample(picture_->Output(), sample_);
    picture_->Refresh();
}
