#pragma once
// The flag pictures of bookings and waiting tickets, by the icon names the flags carry
// ("FLAGRED", "FLAGGREEN", "FLAGBLUE", "FLAGCYAN", "FLAGDGREEN", "FLAGGREY", "FLAGPINK",
// "FLAGYELLOW", "FLAGWHITE"). Each is drawn once per size and shared by every screen, so a
// flag looks the same wherever it is shown.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qvui {

// The colour of a flag name, compared without regard to case; invalid for another name.
QColor FlagColour(const QString& iconName);
// A square picture of the flag; a null pixmap for another name.
QPixmap FlagPixmap(const QString& iconName, int size = 32);
QIcon FlagIcon(const QString& iconName, int size = 32);

} // namespace qvui
