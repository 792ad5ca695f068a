#pragma once
// A row as a screen read it, so a save can write only while the row still holds what was read.
#include "core/Value.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace menuitems {

struct StoredRow {
    QStringList columns;
    std::vector<qv::Value> values;
};

// " AND col IS ? COLLATE BINARY" for each written column the stored row holds, its read value
// appended to `params`.
QString UnchangedCondition(const StoredRow& stored, const QStringList& written, qv::Params& params);

} // namespace menuitems
