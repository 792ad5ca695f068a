#pragma once
// The program's touch style for the length of a test, so that a form made inside the scope is
// laid out and drawn as the running program shows it (check marks, rows and fields at touch
// size): its screenshots and its fit on a small terminal are then the program's. The test
// binary's own style comes back when the scope ends.
#include "core/ui/TouchStyle.h"

#include <QApplication>
#include <QString>
#include <QStyle>
#include <QStyleFactory>

namespace qvtest {

class TouchStyleScope {
public:
    TouchStyleScope() : previous_(QApplication::style()->name()) { qvui::UseTouchStyle(); }
    ~TouchStyleScope() { QApplication::setStyle(QStyleFactory::create(previous_)); }
    TouchStyleScope(const TouchStyleScope&) = delete;
    TouchStyleScope& operator=(const TouchStyleScope&) = delete;

private:
    QString previous_;
};

} // namespace qvtest
