#pragma once
// The type of the kitchen screens' order texts: a fixed-pitch face, as the printed tickets
// have, at a size a cook reads from the line. The order list and the ticket boxes share it.
#include <QFont>

namespace kitchen_ui {
QFont KitchenTextFont();
}
