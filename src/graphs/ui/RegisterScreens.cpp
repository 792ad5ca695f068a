#include "graphs/ui/RegisterScreens.h"

#include "core/LangText.h"
#include "core/Screens.h"
#include "graphs/GraphLogic.h"
#include "graphs/ui/frmGraph.h"

#include <QApplication>

namespace graphs_ui {

void RegisterScreens(qv::ScreenRegistry& registry)
{
    for (int kind = 0; kind <= 16; ++kind) {
        const QString code = qv::graphs::MenuCodeOfKind(kind);
        registry.Register(code, [kind, code] {
            ShowStatGraph(kind, bas_common::GetMenuDescription(code), QApplication::activeWindow());
        });
    }
}

} // namespace graphs_ui
