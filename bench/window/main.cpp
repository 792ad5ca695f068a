// The smallest Qt program with a window: what the start-up of qvane134 is compared with.
#include "FirstWindow.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qvbench::FirstWindowExit::InstallIfAsked();
    QWidget w;
    w.resize(320, 200);
    w.show();
    return app.exec();
}
