#include "hoststand/ui/RegisterScreens.h"

#include "hoststand/ui/frmGreeting.h"

#include <QApplication>

namespace hoststand_ui {

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("GREETING"), [] {
        frmGreeting form(QApplication::activeWindow());
        form.exec();
    });
}

} // namespace hoststand_ui
