#pragma once
// The import of members or non-members from a CSV file without a header line. The whole file is
// checked first; a single bad row refuses the file with every fault listed by line, and nothing
// is written. Otherwise every row goes in one transaction: new members inserted, existing ones
// (by membership number) updated when the user agrees once for the run, non-members inserted.
#include "settings/CsvReader.h"

#include <QHash>
#include <QString>
#include <QStringList>

namespace qv::datamaint {

class DataImportLogic {
public:
    // 0 members, anything else non-members.
    explicit DataImportLogic(long importDataType) : members_(importDataType == 0) {}
    bool Members() const { return members_; }
    int Columns() const { return members_ ? 35 : 8; }
    // The layout's column names, joined by commas, from the language texts.
    QString ColumnList() const;
    // The hint above the grid: what the file holds, column by column.
    QString Hints() const;

    // Reads the file into the review rows; a refused file is told and leaves no rows.
    bool Load(const QString& path);
    const CsvResult& Loaded() const { return csv_; }

    struct Outcome {
        bool written = false;
        int inserted = 0;
        int updated = 0;
        int skipped = 0;    // existing members left as they were after No
        QStringList errors; // the faults found, by line; nothing written when any
    };
    // Imports the rows loaded and tells the user the outcome.
    Outcome Proceed();

private:
    // Checks one row: the faults it has, each naming the line. Card types already looked up are
    // in typeIds (the text as written → its id, 0 when there is none), so a file of members
    // asks the database once per card type, not once per row.
    QStringList CheckRow(const std::vector<qv::Value>& row, int line, long& cardTypeId, QHash<QString, long>& typeIds) const;
    bool members_;
    CsvResult csv_;
};

} // namespace qv::datamaint
