#pragma once
// Names as a person reads them: a table list runs R1, R2, R4, R39, not R1, R39, R4.
#include <QString>
#include <QStringView>

namespace qv {

// Runs of digits compare by their value, the rest of the text without regard to case; names
// equal so ("T01" and "t1") fall back to their plain texts, so the order is total.
int NaturalCompare(QStringView a, QStringView b);

// The term of an ORDER BY that sorts a column of names this way (the main database's engine
// knows the comparison under a name of ours).
QString SQLNaturalOrder(const QString& column);

} // namespace qv
