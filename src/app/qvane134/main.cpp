// The main program: the main menu runs the start-up (databases, settings, login), shows the
// touch menu, and runs the exit when its window closes.
#include "core/ui/FormRoutines.h"
#include "core/ui/QtUserInteraction.h"
#include "menu/CashRegisterBinding.h"
#include "menu/ui/frmSysMenu.h"
#include "rules/RulesServices.h"
#include "staff/ui/InteractionForms.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtUserInteraction::Install();
    staff_ui::InstallInteractionForms();
    bas_common::InstallPrinterNameSource();
    // A check void recomputes the register sessions of its payments.
    qv::rules::services().UpdateCashRegHistory = [](long histId) { CommonRoutines::UpdateCashRegHistory(histId); };
    int rc = 0;
    {
        frmSysMenu menu;
        // A start-up that ends (no database chosen, a failed login) has done its own exit steps.
        if (!menu.Load()) return 0;
        menu.show();
        rc = app.exec();
    }
    staff_ui::RemoveInteractionForms();
    return rc;
}
