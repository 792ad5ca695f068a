#pragma once
// The small pictures of the table information: a smoking table, a members-only table or a
// member, and a special date.
#include <QPixmap>

namespace tables_ui {

QPixmap SmokePicture(int size);
QPixmap MemberPicture(int size);
QPixmap SpecialDatePicture(int size);

} // namespace tables_ui
