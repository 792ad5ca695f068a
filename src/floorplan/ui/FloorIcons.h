#pragma once
// The pictures of the table screen, drawn by the program and looked up by their resource
// names: the booking marks "RESERVEFLAG" and "RESERVEFLAGCONF", "OPTION", "PENDING", the time
// grid's "FULL", "LINE", "LINE2", "LINE3" and "CROSS3", the table icon "TABSTATUS", and the
// pictures every screen shares (core/ui/Pictures.h): the flags "FLAGRED" to "FLAGWHITE",
// "SMOKE", "MEMBERONLY" and "SPECIALDATE".
#include <QPixmap>
#include <QString>

namespace floorplan_ui {

// The picture of that name, `pixels` wide and high (32 is the design size); a null pixmap for
// an unknown name.
QPixmap FloorIcon(const QString& name, int pixels = 32);
bool HasFloorIcon(const QString& name);

} // namespace floorplan_ui
