#pragma once
// The start-up figure's stop mark: with QV_BENCH_FIRST_WINDOW set, a program ends the moment
// its first window is shown, so the time from process start to exit is the time to its first
// window. Used by qvane134 and by the minimal window it is compared with.
#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>
#include <cstdio>
#include <cstdlib>

namespace qvbench {

class FirstWindowExit : public QObject {
public:
    static void InstallIfAsked()
    {
        if (qEnvironmentVariableIsSet("QV_BENCH_FIRST_WINDOW"))
            QCoreApplication::instance()->installEventFilter(new FirstWindowExit);
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
            // Names the window on the error stream, so a figure can tell which window it timed.
            std::fprintf(stderr, "first window: %s\n", o->metaObject()->className());
            std::fflush(stderr);
            std::_Exit(0);
        }
        return false;
    }
};

} // namespace qvbench
