#include "tables/ui/RegisterScreens.h"

#include "rules/RulesHooks.h"
#include "tables/ui/frmGetOpenTableInfo.h"

#include <QApplication>

namespace tables_ui {

void RegisterScreens(qv::ScreenRegistry&)
{
    qv::rules::hooks().AskOpenTableInfo.Install([](long mealPeriodId, int& covers, int& duration) {
        return AskOpenTableInfo(mealPeriodId, covers, duration, QApplication::activeWindow());
    });
}

} // namespace tables_ui
