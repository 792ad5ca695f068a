#include "menu/ui/frmLockScreen.h"

#include "core/AppState.h"
#include "menu/SysFunction.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

frmLockScreen::frmLockScreen(QWidget* parent) : TouchDialog(parent)
{
    setObjectName(QStringLiteral("frmLockScreen"));
    // No close box: only the unlock button ends the lock.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    qvui::Colour(this, QColor(64, 64, 64));
    setMinimumSize(qvui::Px(6000), qvui::Px(4500));
    auto* root = new QVBoxLayout(this);
    lblLocked_ = new QLabel(this);
    lblLocked_->setObjectName(QStringLiteral("lblLocked"));
    lblLocked_->setFont(qvui::TouchFont(24));
    lblLocked_->setAlignment(Qt::AlignCenter);
    lblLocked_->setWordWrap(true);
    QPalette p = lblLocked_->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    lblLocked_->setPalette(p);
    cmdUnlock_ = qvui::TouchButton(QStringLiteral("cmdUnlock"), QString(), this, qvui::Px(3000), qvui::Px(1200));
    cmdUnlock_->setFont(qvui::TouchFont(18));
    qvui::Colour(cmdUnlock_, QColor(0, 192, 192));
    root->addStretch();
    root->addWidget(lblLocked_);
    root->addWidget(cmdUnlock_, 0, Qt::AlignHCenter);
    root->addStretch();
    connect(cmdUnlock_, &QPushButton::clicked, this, &frmLockScreen::OnUnlock);
}

void frmLockScreen::Load()
{
    // The screen behind stays hidden while it is locked, with or without a window manager.
    qvui::FillScreen(this, true);
    if (!tryUnlock_) lockedEmployeeId_ = qv::g().gLoginEmployeeId;
    setWindowTitle(qvui::Text(4002));
    lblLocked_->setText(qvui::Text(4002));
    cmdUnlock_->setText(qvui::Text(4068));
}

void frmLockScreen::OnUnlock()
{
    // A second press while the login pads are up would stack another login.
    if (busy_) return;
    busy_ = true;
    const bool unlocked =
        tryUnlock_ ? tryUnlock_() : SysFunction::TryUnlock(lockedEmployeeId_) == SysFunction::UnlockResult::Unlocked;
    busy_ = false;
    if (unlocked) Finish(false);
}
