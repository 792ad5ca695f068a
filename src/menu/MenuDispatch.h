#pragma once
// The menu-code dispatcher: one table of (menu code, menu function), searched in its order
// with an exact, case-sensitive comparison. Group codes name submenus and do nothing here.
#include <QString>
#include <vector>

namespace MenuDispatch {

using Handler = void (*)();
struct MenuCommand {
    const char* code;
    Handler handler; // nullptr for a group code
};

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
