#pragma once
// The lock screen: it covers the screen until the employee who locked it logs in again. It
// only asks; whether a login unlocks it is decided by the logic (SysFunction::TryUnlock),
// which verifies the login without touching the session's login state.
#include "core/ui/TouchUi.h"

#include <functional>

class QLabel;
class QPushButton;

class frmLockScreen : public qvui::TouchDialog {
    Q_OBJECT
public:
    explicit frmLockScreen(QWidget* parent = nullptr);
    // What the unlock button runs; true ends the lock. Without one the button verifies a login
    // against the employee logged in when the screen opened.
    void SetTryUnlock(std::function<bool()> tryUnlock) { tryUnlock_ = std::move(tryUnlock); }
    // The employee the screen waits for (0 when a caller's unlock test decides).
    long LockedEmployeeId() const { return lockedEmployeeId_; }

protected:
    void Load() override;
    // Neither the close box nor Esc leaves the lock screen.
    void reject() override {}

private:
    void OnUnlock();

    std::function<bool()> tryUnlock_;
    long lockedEmployeeId_ = 0;
    bool busy_ = false;
    QLabel* lblLocked_;
    QPushButton* cmdUnlock_;
};
