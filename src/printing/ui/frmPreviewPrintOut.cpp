/*
 * Draws one print job on a picture, pages through it and prints it on request. The caller sets the
 * request before the dialog is shown, because Load builds the logic from it. The logic draws on
 * the picture's output, and a Refresh has to follow each drawing, in Load as in Navigate. PrintJob
 * keeps the outcome in result_ and closes the dialog.
 */
#include "printing/ui/frmPreviewPrintOut.h"

#include "core/LangText.h"
#include "printing/ui/PreviewPicture.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
// 80 mm paper, the ticket printers' width.
constexpr double kPictureWidth = 4535;
} // namespace

frmPreviewPrintOut::frmPreviewPrintOut(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmPreviewPrintOut"));
    auto* root = new QVBoxLayout(this);
    picture_ = new printing_ui::PreviewPicture(kPictureWidth, this);
    root->addWidget(picture_, 1);
    auto* buttons = new QHBoxLayout;
    cmdPrint_ = qvui::TouchButton(QStringLiteral("cmdPrint"), QString(), this);
    cmdNav0_ = qvui::TouchButton(QStringLiteral("cmdNav0"), QString(), this);
    cmdNav1_ = qvui::TouchButton(QStringLiteral("cmdNav1"), QString(), this);
    cmdExit_ = qvui::TouchButton(QStringLiteral("cmdExit"), QString(), this);
    for (QPushButton* b : {cmdPrint_, cmdNav0_, cmdNav1_, cmdExit_}) buttons->addWidget(b);
    root->addLayout(buttons);
    connect(cmdNav0_, &QPushButton::clicked, this, [this] { Navigate(0); });
    connect(cmdNav1_, &QPushButton::clicked, this, [this] { Navigate(1); });
    connect(cmdPrint_, &QPushButton::clicked, this, &frmPreviewPrintOut::PrintJob);
    // Exit leaves result_ as it was constructed.
    connect(cmdExit_, &QPushButton::clicked, this, [this] { Finish(true); });
    int height = 760;
    // Keeps 40 pixels of the screen free, but the floor of 480 below wins: 768 available gives
    // 728, while 500 gives 460 and so 480.
    if (const QScreen* s = QGuiApplication::primaryScreen()) height = std::min(height, s->availableGeometry().height() - 40);
    resize(picture_->minimumWidth() + 260, std::max(480, height));
}

frmPreviewPrintOut::~frmPreviewPrintOut() = default;

void frmPreviewPrintOut::Load()
{
    setWindowTitle(qvui::Text(3323));
    cmdExit_->setText(qvui::Text(113));
    cmdPrint_->setText(qvui::Text(3127));
    cmdNav0_->setText(QStringLiteral("<< ") + qvui::Text(298));
    cmdNav1_->setText(qvui::Text(299) + QStringLiteral(" >>"));
    cmdPrint_->setVisible(request_.showPrint);
    logic_ = std::make_unique<qv::printing::PreviewPrintOutLogic>(request_);
    logic_->Load(picture_->Output());
    cmdNav0_->setEnabled(logic_->NavEnabled(0));
    cmdNav1_->setEnabled(logic_->NavEnabled(1));
    picture_->Refresh();
}

void frmPreviewPrintOut::Navigate(int index)
{
    // logic_ is null until Load has run, and busy_ keeps a paging touch away from the logic while
    // Print is still running.
    if (!logic_ || busy_) return;
    logic_->Navigate(picture_->Output(), index);
    picture_->Refresh();
}

void frmPreviewPrintOut::PrintJob()
{
    // A second touch while the job runs must not print it twice.
    if (!logic_ || busy_) return;
    busy_ = true;
    result_ = logic_->Print();
    busy_ = false;
    // Closes whatever the outcome was, so the caller has to look at Result().
    Finish(false);
}
