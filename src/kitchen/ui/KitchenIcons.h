#pragma once
// The status and button pictures of the kitchen screens, drawn here under their resource
// names (BELL, RUSHORDER, REMINDORDER, CANCELITEM, ...). An unknown name gives a null icon.
#include <QIcon>
#include <QString>

namespace kitchen_ui {
QIcon KitchenIcon(const QString& name, int size = 48);
}
