#pragma once
// The pictures the host stand draws by resource name: the member, special-date and booking
// marks and the nine flag colours.
#include <QPixmap>
#include <QString>

namespace hoststand_ui {

// A square picture of that size; a null pixmap for an unknown name.
QPixmap IconPixmap(const QString& name, int size);

} // namespace hoststand_ui
