#pragma once
// The menu functions of the main menu that need no screen of another subsystem, the hooks
// through which the forms layer supplies the screens the others open, and the steps the main
// menu's timers and exit share with the rest of the program.
#include <QDateTime>
#include <QString>
#include <functional>

namespace SysFunction {

// ---- screens supplied by the forms layer ----
// The logic library opens no window. The forms layer installs, at start-up, one opener per
// menu code whose screen it owns (a modal dialog that returns when closed).
using ScreenOpener = std::function<void()>;
void SetScreen(const QString& menuCode, ScreenOpener opener); // an empty opener removes it
bool HasScreen(const QString& menuCode);
// Opens the installed screen; without one the user is told the function is missing.
void OpenScreen(const QString& menuCode);
// Drops every installed screen and hook of this file (tests, end of the main menu).
void ClearScreens();

// The database-location dialog: opened on a folder, with or without its login option.
// False when it was cancelled or when no dialog is installed.
using DbLocationDialog = std::function<bool(const QString& folder, bool withLogin)>;
void SetDbLocationDialog(DbLocationDialog dialog);
bool ShowDBLocation(const QString& folder, bool withLogin);
bool ShowDBLocationInstalled();

// The venue chooser of the default-venue function: false when closed with its exit button;
// otherwise venueId holds the venue pressed.
using VenuePicker = std::function<bool(long& venueId)>;
void SetVenuePicker(VenuePicker picker);

// The initial-setup checklist, shown modally at start-up while the set-up is incomplete.
// Until that screen is installed the start-up goes on without it.
void SetInitialSetupChecklist(ScreenOpener opener);
void ShowInitialSetupChecklist();

// What the menu functions change on the main menu.
class IMainMenuView {
public:
    virtual ~IMainMenuView() = default;
    virtual void SetDefaultVenueName(const QString& name) = 0;
};
void SetMainMenuView(IMainMenuView* view);

// ---- menu functions ----
// The text shown for a function whose screen this version does not have.
void NotAvailable();

// The settings load and the workstation name. False when the settings could not be loaded;
// a workstation left without a name ends the program.
bool InitSystem();
// Menu code ENTERWSTAT: the workstation-name dialog.
void ShowEnterWorkstation();
// Menu code SETVENUE. A chooser closed with its exit button keeps the default venue.
void SetDefaultVenue();
// The next interface language: 0 to 1, 1 to 2, 2 to 0; any other index is left alone.
// Refreshing the captions is the caller's business.
void ChangeSysLang();
// Menu code NOSALE: opening the drawer without a sale records nothing and shows nothing.
void NoSale();

// ---- timers and exit ----
// Idle logout is due when more minute boundaries than idleMinutes lie between the last
// database activity and the database clock; idleMinutes 0 turns it off.
bool IdleLogoutDue(const QDateTime& lastActivity, const QDateTime& now, int idleMinutes);
// Logs the current session off and releases this workstation's register. Runs before the
// program ends on the error report's "end the program" answer.
void EndSessionBeforeExit();
// Installs EndSessionBeforeExit as the step run before an end of the program.
void InstallEndOfProgramStep();

} // namespace SysFunction
