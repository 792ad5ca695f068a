#pragma once
// What the main menu's routines call of the forms above them: the dialogs they open and the
// labels of the main menu they refresh. The main menu's forms library installs them (the
// dialogs at start-up, the labels while the main menu stands); until then each gives the
// answer written beside it.
#include "core/Hook.h"
#include "menu/CommonRoutines.h"

#include <QString>
#include <functional>

namespace menu {

struct MenuHooks {
    MenuHooks();

    // ---- dialogs ----
    // The database-location dialog on a folder, with or without its login. False when it was
    // cancelled; not installed: "not available", false.
    qv::Hook<bool(const QString& folder, bool withLogin)> ShowDBLocation;
    // The venue chooser of the default-venue function: false when closed with its exit
    // button, otherwise venueId holds the venue pressed. Not installed: "not available", false.
    qv::Hook<bool(long& venueId)> PickVenue;
    // The initial-setup checklist, shown modally at start-up while the set-up is incomplete;
    // not installed, the start-up goes on without it.
    qv::Hook<void()> ShowInitialSetupChecklist;
    // The lock screen: stays until tryUnlock (its unlock button) returns true. Not installed,
    // one attempt is made.
    qv::Hook<void(const std::function<bool()>& tryUnlock)> ShowLockScreen;
    // The step that initialises the program on a database just opened: the settings load and
    // the workstation name. SysFunction::InitSystem unless another is installed.
    qv::Hook<bool()> InitSystem;

    // ---- labels of the main menu ----
    qv::Hook<void(const CommonRoutines::LoginInfo& info)> ShowLoginInfo;
    qv::Hook<void(const QString& venueName)> ShowDefaultVenueName;
    qv::Hook<void(const QString& message)> ShowBroadcast;
    // After the database-location dialog: the caption when `switched`, the meal-period line.
    qv::Hook<void(bool switched)> AfterDbLocation;
};

MenuHooks& hooks();

} // namespace menu
