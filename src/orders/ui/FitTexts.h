#pragma once
#include <QLayout>
#include <QWidget>

namespace orders_ui {

// The texts of a form are set at its first showing, after its layout took the sizes of the
// empty controls: the layout takes them again before the first paint, and a dialog sized by
// its contents grows to hold them.
inline void FitTexts(QWidget* w, bool fitWindow)
{
    if (QLayout* l = w->layout()) {
        l->invalidate();
        l->activate();
    }
    if (fitWindow) w->adjustSize();
}

} // namespace orders_ui
