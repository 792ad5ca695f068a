/*
 * Keeps one page factory per tab number: registering a tab again replaces its factory, and looking
 * up a tab without one gives an empty function.
 */
#include "settings/ui/SettingsPage.h"

#include <map>

namespace settings_ui {

namespace {
std::map<int, PageFactory>& Pages()
{
    static std::map<int, PageFactory> pages;
    return pages;
}
} // namespace

void RegisterSettingsPage(int tab, PageFactory factory)
{
    if (factory)
        Pages()[tab] = std::move(factory);
    else
        Pages().erase(tab);
}

PageFactory SettingsPageFactory(int tab)
{
    const auto it = Pages().find(tab);
    return it == Pages().end() ? PageFactory() : it->second;
}

} // namespace settings_ui
