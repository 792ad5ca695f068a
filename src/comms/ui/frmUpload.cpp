/*
 * Offers the upload's data groups as check boxes and carries their ticks to and from UploadLogic
 * by position. The constructor loads the stored ticks; cmdUpload_Click collects them, passes them
 * to Start and, if that agrees, runs frmULProc on top of this dialog.
 */
#include "comms/ui/frmUpload.h"

#include "comms/UploadLogic.h"
#include "comms/ui/frmULProc.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using qv::comms::UploadLogic;

frmUpload::frmUpload(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmUpload"));
    setWindowTitle(qvui::Text(146));
    resize(640, 420);
    auto* root = new QVBoxLayout(this);
    auto* fraGeneral = new QGroupBox(qvui::Text(629), this);
    fraGeneral->setObjectName(QStringLiteral("fraGeneral"));
    auto* box = new QVBoxLayout(fraGeneral);
    auto* prompt = new QLabel(qvui::Text(630), fraGeneral);
    prompt->setObjectName(QStringLiteral("lbpPrompt1"));
    prompt->setWordWrap(true);
    box->addWidget(prompt);
    // The index ties caption, stored tick and chkUpload_ entry together: box 1 has text 633 and
    // ticked[1]. A new order here must be matched in UploadLogic.
    const long captions[UploadLogic::kBoxes] = {631, 633, 153, 635};
    const auto ticked = UploadLogic::Load();
    for (int i = 0; i < UploadLogic::kBoxes; ++i) {
        auto* c = new QCheckBox(qvui::Text(captions[i]), fraGeneral);
        c->setObjectName(QStringLiteral("chkUpload%1").arg(i));
        c->setMinimumHeight(qvui::kMinTouch);
        c->setStyleSheet(QStringLiteral("QCheckBox::indicator { width: 40px; height: 40px; }"));
        // Set for hidden boxes too: 0 and 2 keep their loaded tick, and cmdUpload_Click hands it
        // back unchanged.
        c->setChecked(ticked[i]);
        // Customers and e-mail templates are not offered.
        c->setVisible(i == 1 || i == 3);
        box->addWidget(c);
        chkUpload_[i] = c;
    }
    box->addStretch();
    root->addWidget(fraGeneral, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* cmdUpload = qvui::TouchButton(QStringLiteral("cmdUpload"), qvui::Text(241), this);
    auto* cmdCancel = qvui::TouchButton(QStringLiteral("cmdCancel"), qvui::Text(3164), this);
    buttons->addWidget(cmdUpload);
    buttons->addWidget(cmdCancel);
    root->addLayout(buttons);
    connect(cmdUpload, &QPushButton::clicked, this, &frmUpload::cmdUpload_Click);
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmUpload::cmdUpload_Click()
{
    std::array<bool, UploadLogic::kBoxes> ticked{};
    for (int i = 0; i < UploadLogic::kBoxes; ++i) ticked[i] = chkUpload_[i]->isChecked();
    // On false the dialog stays open with its ticks, and no upload begins.
    if (!UploadLogic::Start(ticked)) return;
    frmULProc proc(this);
    proc.exec();
    // Closes after the progress dialog however the run ended; trying again means opening this
    // dialog anew.
    Finish(false);
}
