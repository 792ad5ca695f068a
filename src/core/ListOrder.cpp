#include "core/ListOrder.h"

#include <cmath>

namespace qv {

namespace {

// Blank cells first, then numbers, then texts. Comparing a number with a text as text while
// two numbers compare as numbers gave no consistent order ("2" < "10" < "1A" < "2"), so a list
// mixing table names like "2", "10" and "1A" came out differently after each sort.
enum class CellKind { Blank, Number, Text };

CellKind Classify(const QString& text, double& number)
{
    const QString plain = QString(text).remove(u',').trimmed();
    if (plain.isEmpty()) return CellKind::Blank;
    bool ok = false;
    number = plain.toDouble(&ok);
    // A name such as "Nan" or "Inf" reads as a number that compares with none.
    return ok && std::isfinite(number) ? CellKind::Number : CellKind::Text;
}

} // namespace

bool ListTextLess(const QString& a, const QString& b)
{
    double x = 0;
    double y = 0;
    const CellKind ka = Classify(a, x);
    const CellKind kb = Classify(b, y);
    if (ka != kb) return ka < kb;
    switch (ka) {
    case CellKind::Blank: return false;
    case CellKind::Number: return x < y;
    case CellKind::Text: break;
    }
    return a.compare(b, Qt::CaseInsensitive) < 0;
}

} // namespace qv
