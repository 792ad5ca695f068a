#include "core/ListOrder.h"

namespace qv {

bool ListTextLess(const QString& a, const QString& b)
{
    bool na = false;
    bool nb = false;
    const double x = QString(a).remove(u',').trimmed().toDouble(&na);
    const double y = QString(b).remove(u',').trimmed().toDouble(&nb);
    if (na && nb) return x < y;
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace qv
