#pragma once
// The order of the cells of a list when the user sorts it by a column: cells that both read as
// numbers (amounts with their group separators too) compare as numbers, any other pair as text
// without regard to case. Shared by the grids' header sort and the lists whose rows a logic
// class keeps.
#include <QString>

namespace qv {

bool ListTextLess(const QString& a, const QString& b);

} // namespace qv
