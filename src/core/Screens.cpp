/*
 * Maps menu codes to callables that open screens; an unknown code ends in a message box and false,
 * so a caller need not ask Has first.
 */
#include "core/Screens.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"

namespace qv {

namespace {
constexpr long kNotAvailableText = 9701;
}

void ScreenRegistry::Register(const QString& menuCode, Opener open)
{
    if (open)
        screens_[menuCode] = std::move(open);
    else
        screens_.erase(menuCode);
}

bool ScreenRegistry::Has(const QString& menuCode) const { return screens_.count(menuCode) > 0; }

bool ScreenRegistry::Open(const QString& menuCode) const
{
    const auto it = screens_.find(menuCode);
    if (it == screens_.end()) {
        NotAvailable();
        return false;
    }
    // A copy: the screen may register or remove screens while it is open.
    const Opener open = it->second;
    open();
    return true;
}

void ScreenRegistry::Clear() { screens_.clear(); }

// A function-local static, built at the first call, so a registration made during static
// initialisation still finds the map constructed.
ScreenRegistry& screens()
{
    static ScreenRegistry registry;
    return registry;
}

void NotAvailable() { ui().ShowMsg(bas_common::GetLangText(kNotAvailableText), vbInformation, QString(), 0); }

} // namespace qv
