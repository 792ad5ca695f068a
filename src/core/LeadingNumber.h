#pragma once
#include <QString>

namespace qv {

// The number a typed text starts with, as written ("12.50 each" gives "12.50", " -.5x" "-.5");
// empty when it starts with none. Blanks before it are skipped; nothing after it is read.
QString LeadingNumber(const QString& text);

} // namespace qv
