/*
 * Ties menu codes and two hooks to the functions that open the reference screens. Registering
 * opens nothing: a lambda runs when its code or hook is used and looks up the owner window then.
 */
#include "reffiles/ui/RegisterScreens.h"

#include "core/Screens.h"
#include "menu/MenuHooks.h"
#include "reffiles/RefFilesHooks.h"
#include "reffiles/ui/frmListFormula.h"
#include "reffiles/ui/frmMntDiscnt.h"
#include "reffiles/ui/frmMntFormula.h"
#include "reffiles/ui/frmMntRefFiles.h"
#include "reffiles/ui/frmMntSurCharge.h"

#include <QApplication>

namespace reffiles_ui {

namespace {
// The active window can be null, and the screen then opens without a parent.
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("REFFILES"), [] { ShowMntRefFiles(0, Owner()); });
    registry.Register(QStringLiteral("AUTOEXTRA"), [] { ShowListFormula(Owner()); });
    registry.Register(QStringLiteral("DISCOUNT"), [] { ShowMntDiscnt(Owner()); });
    // The main menu offers it only while SHOW_SURCHARGE is on.
    registry.Register(QStringLiteral("SURCHARGE"), [] { ShowMntSurCharge(Owner()); });
    menu::hooks().ShowMntRefFiles.Install([](int tab) { ShowMntRefFiles(tab, Owner()); });
    // Unlike the menu entries this one passes a result back to its caller.
    reffiles::hooks().ShowMntFormula.Install([](long mode, long id) { return ShowMntFormula(mode, id, Owner()); });
}

} // namespace reffiles_ui
