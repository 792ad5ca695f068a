/*
 * Shows seven operation keys and a lock key beside the serial of the check they act on. The
 * constructor builds the widgets and ties each key to logic_, which does the work; Load fills in
 * the texts. The caller hands over the check through the setters before Load runs, because the
 * serial label is written only there.
 */
#include "checkops/ui/frmCheckProcOptions.h"

#include <QGridLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Text ids by key number: entry i belongs to cmdOption_[i], to kIcons[i] and to logic_.Run(i), so
// a change of order must be made in all of them.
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
    // The keys stand in one grid of equal tiles, the selected check on their left. A tile wraps
    // its caption onto a second line and draws it smaller before it would cut it ("Split Checl").
    auto* grid = new QGridLayout(this);
    auto* checkBox = new QVBoxLayout;
    lbpSelectedCheck_ = new QLabel(this);
    lbpSelectedCheck_->setObjectName(QStringLiteral("lbpSelectedCheck"));
    lblSelectedCheck_ = new QLabel(this);
    lblSelectedCheck_->setObjectName(QStringLiteral("lblSelectedCheck"));
    lbpSelectedCheck_->setFont(qvui::TouchFont(13));
    lblSelectedCheck_->setFont(qvui::TouchFont(16));
    checkBox->addStretch();
    checkBox->addWidget(lbpSelectedCheck_);
    checkBox->addWidget(lblSelectedCheck_);
    checkBox->addStretch();
    grid->addLayout(checkBox, 0, 0, 2, 1);
    auto tile = [this](const QString& name, QStyle::StandardPixmap icon) {
        auto* b = new qvui::TileButton(name, this, qvui::Px(2250), qvui::Px(1080));
        b->setIcon(style()->standardIcon(icon));
        b->setIconSize(QSize(28, 28));
        b->setFont(qvui::TouchFont(12));
        return b;
    };
    for (int i = 0; i < 7; ++i) {
        cmdOption_[i] = tile(QStringLiteral("cmdOption%1").arg(i), kIcons[i]);
        connect(cmdOption_[i], &QPushButton::clicked, this, [this, i] {
            // Run answers true when the menu is to close; on false it stays open for the next
            // operation.
            if (logic_.Run(i)) Finish(false);
        });
    }
    cmdLockScreen_ = tile(QStringLiteral("cmdLockScreen"), QStyle::SP_BrowserStop);
    connect(cmdLockScreen_, &QPushButton::clicked, this, [this] { logic_.LockScreen(); });
    for (int i = 0; i < 3; ++i) grid->addWidget(cmdOption_[i], 0, i + 1);
    grid->addWidget(cmdLockScreen_, 0, 4);
    // Keys 3 to 6 fill columns 1 to 4 of the second row (3 - 2 = 1, 6 - 2 = 4), under keys 0 to 2
    // and the lock key; column 0 belongs to the check's labels in both rows.
    for (int i = 3; i < 7; ++i) grid->addWidget(cmdOption_[i], 1, i - 2);
}

void frmCheckProcOptions::Load()
{
    setWindowTitle(qvui::Text(3839));
    for (int i = 0; i < 7; ++i) cmdOption_[i]->setText(qvui::Text(kCaptions[i]));
    lbpSelectedCheck_->setText(qvui::Text(3204));
    cmdLockScreen_->setText(qvui::Text(4002));
    lblSelectedCheck_->setText(logic_.CheckSerial);
}
