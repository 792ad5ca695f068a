#include "core/NaturalOrder.h"

namespace qv {

namespace {

bool Digit(QChar c) { return c >= u'0' && c <= u'9'; }

} // namespace

int NaturalCompare(QStringView a, QStringView b)
{
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (Digit(a[i]) && Digit(b[j])) {
            // Leading zeros aside, the longer run of digits is the larger number; of two runs
            // as long, the first digit that differs decides. No number is read, so no run of
            // digits is too long for it.
            while (i < a.size() && a[i] == u'0') ++i;
            while (j < b.size() && b[j] == u'0') ++j;
            qsizetype ei = i, ej = j;
            while (ei < a.size() && Digit(a[ei])) ++ei;
            while (ej < b.size() && Digit(b[ej])) ++ej;
            if (ei - i != ej - j) return ei - i < ej - j ? -1 : 1;
            for (; i < ei; ++i, ++j)
                if (a[i] != b[j]) return a[i] < b[j] ? -1 : 1;
            continue;
        }
        const QChar x = a[i].toCaseFolded(), y = b[j].toCaseFolded();
        if (x != y) return x < y ? -1 : 1;
        ++i;
        ++j;
    }
    if (i < a.size()) return 1;
    if (j < b.size()) return -1;
    const int plain = a.compare(b, Qt::CaseInsensitive);
    return plain != 0 ? (plain < 0 ? -1 : 1) : (a.compare(b) < 0 ? -1 : (a.compare(b) > 0 ? 1 : 0));
}

QString SQLNaturalOrder(const QString& column) { return column + QStringLiteral(" COLLATE qv_natural"); }

} // namespace qv
