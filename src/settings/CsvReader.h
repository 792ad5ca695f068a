#pragma once
// Comma-separated files from other programs (member lists), read strictly: a record that is not
// well formed refuses the whole file with the number of its line, so an import never writes
// half a file. Lines end in CR LF or LF; a value may be quoted, and inside quotes commas, line
// ends and doubled quotes are data. Blanks around an unquoted value go; an empty value is Null.
#include "core/Value.h"

#include <QByteArray>
#include <QString>
#include <vector>

namespace qv::datamaint {

struct CsvLimits {
    qint64 maxBytes = 32 * 1024 * 1024; // a larger file is refused unread
    int maxValueChars = 2000;
    int maxRecords = 500000;
};

enum class CsvFault {
    None,
    Unreadable,
    TooLarge,
    Encoding,
    TooManyValues,
    QuoteInsideValue,
    TextAfterQuote,
    UnclosedQuote,
    ValueTooLong,
    TooManyRecords,
    BareCarriageReturn,
};

struct CsvResult {
    CsvFault fault = CsvFault::None;
    int line = 0;                                // the file's line where the fault lies (1 the first); 0 for the file as a whole
    std::vector<std::vector<qv::Value>> records; // each as wide as the layout; Null where empty
    std::vector<int> lines;                      // the line each record starts on
    bool ok() const { return fault == CsvFault::None; }
};

// Parses text already decoded. `columns` is the layout's width: a record with a value beyond
// it is refused, while empty values there (trailing commas) are dropped; a record with fewer
// has Null in the rest. Blank lines are skipped.
CsvResult ParseCsv(const QString& text, int columns, const CsvLimits& limits = {});
// The file's bytes as text: UTF-8 with or without its byte-order mark, else the code page of the
// interface language (0 Windows-1252, 1 Big5, 2 GBK). False when they cannot be read so, and
// for bytes holding a NUL (such as a file saved as UTF-16).
bool DecodeCsv(const QByteArray& bytes, long langIndex, QString& text);
// Reads, decodes and parses the file.
CsvResult ReadCsv(const QString& path, int columns, long langIndex, const CsvLimits& limits = {});
// The message of a refused file, in the interface language, naming the line.
QString CsvFaultText(const CsvResult& r);

} // namespace qv::datamaint
