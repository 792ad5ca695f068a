/*
 * Connects the STATISTICS menu to the graph viewer: a hook opens the viewer over the active
 * window, and each kind from 0 to 16 registers its menu code with an action that asks for that
 * kind.
 */
#include "graphs/ui/RegisterScreens.h"

#include "core/LangText.h"
#include "core/Screens.h"
#include "graphs/GraphLogic.h"
#include "graphs/ui/frmGraph.h"
#include "menu/MenuHooks.h"
#include "menu/SysFunction.h"

#include <QApplication>

namespace graphs_ui {

void RegisterScreens(qv::ScreenRegistry& registry)
{
    menu::hooks().ShowStatGraph.Install(
        [](int kind, const QString& title) { ShowStatGraph(kind, title, QApplication::activeWindow()); });
    for (int kind = 0; kind <= 16; ++kind) {
        const QString code = qv::graphs::MenuCodeOfKind(kind);
        registry.Register(code, [kind, code] { SysFunction::ShowStatGraph(kind, bas_common::GetMenuDescription(code)); });
    }
}

} // namespace graphs_ui
