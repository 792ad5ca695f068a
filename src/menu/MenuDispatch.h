#pragma once
// The menu-code dispatcher: one table of (menu code, menu function), searched in its order
// with an exact, case-sensitive comparison. Group codes name submenus and do nothing here.
#include <QString>
#include <vector>

namespace MenuDispatch {

// A handler gets the code it runs for.
using Handler = void (*)(const QString& menuCode);
struct MenuCommand {
    const char* code;
    Handler handler; // nullptr for a group code
};

// The handler of every code whose screen belongs to a forms library: it opens the screen
// registered under the code (qv::screens()), or says "not available" when none is.
void OpenRegisteredScreen(const QString& menuCode);

// The table, in dispatch order.
const std::vector<MenuCommand>& Commands();
// The handler the dispatcher would run for the code; nullptr for a group code or an unknown one.
Handler HandlerOf(const QString& menuCode);
bool IsKnownCode(const QString& menuCode);

} // namespace MenuDispatch

namespace CommonRoutines {

// Runs the menu function of the code. The main menu has already made the rights test; an
// unknown code does nothing. "EXIT", "BACK", "CHGSYSLANG" and "CHANGLOGIN" belong to the menu
// form and are never passed here.
void RunMenuFunction(const QString& menuCode);

} // namespace CommonRoutines
