#pragma once
// The screens of the program by menu code. Each forms library registers the screens it owns
// in its RegisterScreens(registry), which the program calls at start-up; the main menu's
// dispatcher opens a code through here, so the menu library never links a screen library. A
// code without a registered screen says "not available".
#include <QString>
#include <functional>
#include <map>

namespace qv {

class ScreenRegistry {
public:
    // Opens the screen (a modal dialog that returns when closed).
    using Opener = std::function<void()>;

    // An empty opener removes the code's screen.
    void Register(const QString& menuCode, Opener open);
    bool Has(const QString& menuCode) const;
    // Opens the code's screen; false after telling the user that there is none (text 9701).
    bool Open(const QString& menuCode) const;
    void Clear();

private:
    std::map<QString, Opener> screens_;
};

// The program's registry.
ScreenRegistry& screens();

// Text 9701, "This function is not available in this version.": the answer of a menu code or
// a hook whose screen is not installed.
void NotAvailable();

} // namespace qv
