/*
 * Matches one pattern, anchored at the start, and returns only its captured part, without the
 * blanks skipped.
 */
#include "core/LeadingNumber.h"

#include <QRegularExpression>

namespace qv {

QString LeadingNumber(const QString& text)
{
    static const QRegularExpression lead(QStringLiteral("^\\s*([-+]?(?:\\d+\\.?\\d*|\\.\\d+))"));
    const QRegularExpressionMatch m = lead.match(text);
    return m.hasMatch() ? m.captured(1) : QString();
}

} // namespace qv
