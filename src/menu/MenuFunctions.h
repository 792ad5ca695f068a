#pragma once
// The menu functions of the main menu that need no screen of another subsystem, and the steps
// the main menu's timers and exit share with the rest of the program. The screens they open
// come through the screen registry (core/Screens.h) and menu::hooks().
#include <QDateTime>
#include <QString>

namespace SysFunction {

// ---- menu functions ----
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
// Menu code GREETING: the host stand (the screen registered under GREETING), only during a
// meal period (else text 4384, and nothing else is checked) and with an active venue (else
// text 3841).
void ShowGreeting();

// Menu code DIRECTSALE: quick-service selling at this workstation's cash register. Binds a
// register when none is, refuses one that is not signed in (text 3682; the register is then
// unbound), warns when another employee signed it in (4025), and opens the order screen in
// quick service on the menu valid for the current meal period (else one without a meal
// period; neither: text 3051).
void DirectSale();

// ---- timers and exit ----
// Idle logout is due when more minute boundaries than idleMinutes lie between the last
// database activity and the database clock; idleMinutes 0 turns it off.
bool IdleLogoutDue(const QDateTime& lastActivity, const QDateTime& now, int idleMinutes);
// Logs the current session off and releases this workstation's register. Runs before the
// program ends on the error report's "end the program" answer.
void EndSessionBeforeExit();
// Installs EndSessionBeforeExit as the step run before an end of the program
// (qv::coreHooks().BeforeEndProgram).
void InstallEndOfProgramStep();
// After the main database was replaced under the program (a restore): the login, its session
// and its register are dropped without a logoff, and the new file is opened and initialised
// as at start-up (menu::hooks().InitSystem). False when it cannot be (the user was told).
bool OpenReplacedDatabase();

// The reservation manager (MGTMBRRES, INETRESMGT), opened only when an active venue exists.
void ShowManageReserve();
// The checks of a booking, or one check when byCheck, under the right VIEWCHKINF. A booking
// without a check link says text 3646 and opens nothing.
void FuncViewCheckInfo(long id, bool byCheck);

} // namespace SysFunction
