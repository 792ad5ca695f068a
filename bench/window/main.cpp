// The smallest Qt program with a window: what the start-up of qvane134 is compared with.
#include "FirstWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    qvbench::FirstWindowExit::InstallIfAsked();
    // A text and a button, as any first window has: the fonts load as they do for the program.
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Quorvane")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    w.resize(320, 200);
    w.show();
    return app.exec();
}
