#pragma once
// The pictures the program draws itself that several screens show, by the resource names the
// records and screens use: the flags of bookings and waiting tickets ("FLAGRED", "FLAGGREEN",
// "FLAGBLUE", "FLAGCYAN", "FLAGDGREEN", "FLAGGREY", "FLAGPINK", "FLAGYELLOW", "FLAGWHITE"), a
// smoking table "SMOKE", a members-only table or a member "MEMBERONLY", and a special date
// "SPECIALDATE". Each is drawn once per size and shared, so it looks the same everywhere.
// Names compare without regard to case.
#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>
#include <functional>

class QPainter;

namespace qvui {

bool HasPicture(const QString& name);
// `pixels` wide and high (32 is the design size); a null pixmap for another name.
QPixmap Picture(const QString& name, int pixels = 32);
QIcon PictureIcon(const QString& name, int pixels = 32);
// The cloth of a flag; invalid for another name.
QColor FlagColour(const QString& name);

// What every program-drawn picture is made with: `paint` draws on a 32 × 32 design square,
// scaled to `pixels`, once per key and size; later calls get the same pixmap.
QPixmap DrawnPicture(const QString& key, int pixels, const std::function<void(QPainter&)>& paint);

} // namespace qvui
