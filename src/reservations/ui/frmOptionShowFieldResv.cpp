/*
 * Shows one check box per optional booking field and stores the ticks when OK is pressed. The
 * constructor builds the controls, and Load then gives them their texts and the current settings
 * from OptionShowFieldResvLogic. Box i stands for field i both when loading and when saving.
 */
#include "reservations/ui/frmOptionShowFieldResv.h"

#include "core/CommonCaptions.h"
#include "reservations/OptionShowFieldResvLogic.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using qv::reservations::OptionShowFieldResvLogic;

frmOptionShowFieldResv::frmOptionShowFieldResv(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmOptionShowFieldResv"));
    auto* root = new QVBoxLayout(this);
    // kCount must not exceed 5, the fixed size of ckShowField_, or this loop would write past the
    // end of the array.
    for (int i = 0; i < OptionShowFieldResvLogic::kCount; ++i) {
        ckShowField_[i] = new QCheckBox(this);
        ckShowField_[i]->setObjectName(QStringLiteral("ckShowField_%1").arg(i));
        ckShowField_[i]->setMinimumHeight(qvui::kMinTouch);
        root->addWidget(ckShowField_[i]);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    cmdOk_ = qvui::TouchButton(QStringLiteral("cmdOk"), qv::CommonCaption(qv::CommonKey::Ok), this);
    cmdCancel_ = qvui::TouchButton(QStringLiteral("cmdCancel"), QString(), this);
    buttons->addWidget(cmdOk_);
    buttons->addWidget(cmdCancel_);
    root->addLayout(buttons);
    connect(cmdOk_, &QPushButton::clicked, this, [this] {
        std::array<bool, OptionShowFieldResvLogic::kCount> shown{};
        for (int i = 0; i < OptionShowFieldResvLogic::kCount; ++i) shown[i] = ckShowField_[i]->checkState() == Qt::Checked;
        // A failed write has been reported: the dialog stays with the user's ticks.
        if (OptionShowFieldResvLogic::Save(shown)) Finish(false);
    });
    // Finish(true) leaves without calling Save, so the ticks are dropped; OK uses Finish(false),
    // and only after Save has succeeded.
    connect(cmdCancel_, &QPushButton::clicked, this, [this] { Finish(true); });
}

void frmOptionShowFieldResv::Load()
{
    setWindowTitle(qvui::Text(4615));
    cmdOk_->setText(qvui::Text(13003));
    cmdCancel_->setText(qvui::Text(3164));
    const auto current = OptionShowFieldResvLogic::Current();
    for (int i = 0; i < OptionShowFieldResvLogic::kCount; ++i) {
        ckShowField_[i]->setText(qvui::Text(OptionShowFieldResvLogic::CaptionText(i)));
        ckShowField_[i]->setChecked(current[i]);
    }
}
