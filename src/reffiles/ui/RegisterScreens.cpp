#include "reffiles/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "menu/MenuHooks.h"
#include "reffiles/ui/frmListFormula.h"
#include "reffiles/ui/frmMntRefFiles.h"

#include <QApplication>

namespace reffiles_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("REFFILES"), [] { ShowMntRefFiles(0, Owner()); });
    registry.Register(QStringLiteral("AUTOEXTRA"), [] { ShowListFormula(Owner()); });
    menu::hooks().ShowMntRefFiles.Install([](int tab) { ShowMntRefFiles(tab, Owner()); });
}

} // namespace reffiles_ui
