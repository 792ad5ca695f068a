#include "settings/ui/RegisterScreens.h"

#include "menu/MenuHooks.h"
#include "settings/ui/frmLSysInfo.h"
#include "settings/ui/frmSystemSettings.h"

#include <QApplication>

namespace settings_ui {

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("SETTINGS"), [] { ShowSystemSettings(0); });
    registry.Register(QStringLiteral("LSYSSETUP"), [] {
        frmLSysInfo f(QApplication::activeWindow());
        f.exec();
    });
    menu::hooks().ShowSystemSettings.Install([](int initTab) { return ShowSystemSettings(initTab); });
}

} // namespace settings_ui
