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
    // Given font families (the program's interface typeface), the window's texts are set in
    // them; without, in Qt's default font.
    if (argc > 1) {
        QFont f = QApplication::font();
        f.setFamilies(QString::fromUtf8(argv[1]).split(u','));
        QApplication::setFont(f);
    }
    // A text and a button, as any first window has.
    QWidget w;
    auto* layout = new QVBoxLayout(&w);
    layout->addWidget(new QLabel(QStringLiteral("Quorvane")));
    layout->addWidget(new QPushButton(QStringLiteral("OK")));
    w.resize(320, 200);
    w.show();
    return app.exec();
}
