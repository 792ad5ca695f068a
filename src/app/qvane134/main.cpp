// The main program: the main menu runs the start-up (databases, settings, login), shows the
// touch menu, and runs the exit when its window closes.
#include "FirstWindow.h"
#include "ProgramScreens.h"
#include "core/Screens.h"
#include "core/Startup.h"
#include "core/ui/TouchStyle.h"
#include "menu/ui/frmSysMenu.h"
#include "menu/web/EngineWebPane.h"

#include <QApplication>

int main(int argc, char** argv)
{
    menu_web::PrepareEngine();
    QApplication app(argc, argv);
    qvui::UseTouchStyle();
    qvbench::FirstWindowExit::InstallIfAsked();
    // The databases open on a worker while the screens are registered and the main menu built.
    sysPara::PreOpenDatabases();
    RegisterProgramScreens(qv::screens());
    menu_web::InstallEngine();
    frmSysMenu menu;
    // A start-up that ends (no database chosen, a failed login) has done its own exit steps.
    if (!menu.Load()) return 0;
    menu.show();
    return app.exec();
}
