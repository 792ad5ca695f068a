#include "reservations/ui/RegisterScreens.h"

#include "reservations/ui/frmApptHist.h"

#include <QApplication>

namespace reservations_ui {

namespace {
QWidget* Owner() { return QApplication::activeWindow(); }
} // namespace

void RegisterScreens(qv::ScreenRegistry& registry)
{
    registry.Register(QStringLiteral("RESVLIST"), [] {
        frmApptHist history(Owner());
        history.exec();
    });
}

} // namespace reservations_ui
