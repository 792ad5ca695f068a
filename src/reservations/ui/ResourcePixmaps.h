#pragma once
// The small pictures the booking screens show by resource name ("CANCELREC", "WAITINGLIST",
// "FLAGRED" ... "FLAGWHITE", "RESERVEFLAGCONF", "IRESV", "SPECIALDATE"), drawn by the program.
#include <QPixmap>
#include <QString>

namespace reservations_ui {

// An empty pixmap for a name it does not know.
QPixmap ResourcePixmap(const QString& name, int size = 28);

} // namespace reservations_ui
