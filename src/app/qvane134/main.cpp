// The main program. It runs the start-up procedures (product constants, folders, language and
// system databases, the main database, the settings) and shows where it stands; login, the
// touch menu and the work screens are built on this.
#include "core/AppState.h"
#include "core/DbConnections.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/ui/QtUserInteraction.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QtUserInteraction::Install();
    auto& s = qv::g();
    QuorvaneVar::InitProductVars();
    bas_common::InitDataPath();
    // Missing language or system databases end the program inside the load.
    if (!sysPara::LoadSysPara()) return 1;
    if (!bas_common::InitApp()) {
        sysPara::ExitApp();
        return 1;
    }

    QLabel label(QStringLiteral("Quorvane %1\n%2\n%3").arg(s.gVersionText, s.gDbPath, s.gWorkstationName));
    label.setMinimumSize(480, 200);
    label.setAlignment(Qt::AlignCenter);
    label.show();
    const int rc = app.exec();
    sysPara::ExitApp();
    return rc;
}
