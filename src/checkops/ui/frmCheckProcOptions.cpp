#include "checkops/ui/frmCheckProcOptions.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
constexpr long kCaptions[7] = {3537, 3418, 3566, 3560, 3528, 3128, 113};
// Our own pictures for the options, from the platform's standard set.
constexpr QStyle::StandardPixmap kIcons[7] = {
    QStyle::SP_FileDialogDetailedView, QStyle::SP_DialogDiscardButton, QStyle::SP_ArrowRight,       QStyle::SP_FileDialogListView,
    QStyle::SP_FileDialogContentsView, QStyle::SP_FileDialogInfoView,  QStyle::SP_DialogCloseButton};
} // namespace

frmCheckProcOptions::frmCheckProcOptions(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckProcOptions"));
    qvui::Colour(this, QColor(0xE0, 0xF5, 0xE0));
    auto* root = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* checkBox = new QVBoxLayout;
    lbpSelectedCheck_ = new QLabel(this);
    lbpSelectedCheck_->setObjectName(QStringLiteral("lbpSelectedCheck"));
    lblSelectedCheck_ = new QLabel(this);
    lblSelectedCheck_->setObjectName(QStringLiteral("lblSelectedCheck"));
    lbpSelectedCheck_->setFont(qvui::TouchFont(13));
    lblSelectedCheck_->setFont(qvui::TouchFont(16));
    checkBox->addWidget(lbpSelectedCheck_);
    checkBox->addWidget(lblSelectedCheck_);
    top->addLayout(checkBox);
    auto* grid = new QGridLayout;
    for (int i = 0; i < 7; ++i) {
        cmdOption_[i] = qvui::TouchButton(QStringLiteral("cmdOption%1").arg(i), QString(), this, qvui::Px(1530), qvui::Px(1080));
        cmdOption_[i]->setIcon(style()->standardIcon(kIcons[i]));
        cmdOption_[i]->setIconSize(QSize(28, 28));
        cmdOption_[i]->setFont(qvui::TouchFont(12));
        connect(cmdOption_[i], &QPushButton::clicked, this, [this, i] {
            if (logic_.Run(i)) Finish(false);
        });
    }
    for (int i = 0; i < 3; ++i) top->addWidget(cmdOption_[i]);
    cmdLockScreen_ = qvui::TouchButton(QStringLiteral("cmdLockScreen"), QString(), this, qvui::Px(1530), qvui::Px(1080));
    cmdLockScreen_->setIcon(style()->standardIcon(QStyle::SP_BrowserStop));
    cmdLockScreen_->setFont(qvui::TouchFont(12));
    connect(cmdLockScreen_, &QPushButton::clicked, this, [this] { logic_.LockScreen(); });
    top->addWidget(cmdLockScreen_);
    root->addLayout(top);
    for (int i = 3; i < 7; ++i) grid->addWidget(cmdOption_[i], 0, i - 3);
    root->addLayout(grid);
}

void frmCheckProcOptions::Load()
{
    setWindowTitle(qvui::Text(3839));
    for (int i = 0; i < 7; ++i) cmdOption_[i]->setText(qvui::Text(kCaptions[i]));
    lbpSelectedCheck_->setText(qvui::Text(3204));
    cmdLockScreen_->setText(qvui::Text(4002));
    lblSelectedCheck_->setText(logic_.CheckSerial);
}
