#pragma once
// Named labels and text boxes at touch size, as the ticket dialog and the walk-in screen build
// them; each screen gives its own type size and height.
#include "core/ui/TouchUi.h"

#include <QLabel>
#include <QLineEdit>

namespace waitinglist_ui {

inline QLabel* NamedLabel(const QString& name, QWidget* parent, double points = 12)
{
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setFont(qvui::TouchFont(points));
    return l;
}

inline QLineEdit* NamedEdit(const QString& name, int maxLength, QWidget* parent, double points, int height)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(maxLength);
    e->setFont(qvui::TouchFont(points));
    e->setMinimumHeight(height);
    return e;
}

} // namespace waitinglist_ui
