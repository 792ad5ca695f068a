// The CSV reader of the member and non-member import: the bytes of a file from another program,
// decoded in the code page of the interface language and read strictly. Whatever the file
// holds, the reader either gives records as wide as the layout, each with the line it starts
// on, or refuses the file with a fault and a line; and what it gives is what a file written
// back from those records gives again.
//
// Input: the layout's width and the language, then the file's bytes.
#include "FuzzSupport.h"

#include "settings/CsvReader.h"

using qv::datamaint::CsvFault;
using qv::datamaint::CsvLimits;
using qv::datamaint::CsvResult;

namespace {

// The records written back as a file: every value quoted, quotes doubled, Null as "" (a record
// of Nulls written as nothing would be a blank line, which is no record).
QString WriteBack(const CsvResult& r)
{
    QString out;
    for (const auto& record : r.records) {
        for (size_t c = 0; c < record.size(); ++c) {
            if (c > 0) out += u',';
            const QString value = record[c].isNothing() ? QString() : record[c].toString();
            out += u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"';
        }
        out += QStringLiteral("\r\n");
    }
    return out;
}

void Check(const CsvResult& r, int columns, const CsvLimits& limits)
{
    if (!r.ok()) {
        qvfuzz::Require(r.records.empty() && r.lines.empty(), "a refused file kept records");
        qvfuzz::Require(r.line >= 0, "a fault before the first line");
        qvfuzz::Require(!qv::datamaint::CsvFaultText(r).isEmpty(), "a refused file without a message");
        return;
    }
    qvfuzz::Require(r.records.size() == r.lines.size(), "records and their lines differ in number");
    qvfuzz::Require(static_cast<int>(r.records.size()) <= limits.maxRecords, "more records than the limit");
    int previous = 0;
    for (size_t i = 0; i < r.records.size(); ++i) {
        qvfuzz::Require(static_cast<int>(r.records[i].size()) == columns, "a record of another width than the layout");
        qvfuzz::Require(r.lines[i] > previous, "records out of line order");
        previous = r.lines[i];
        for (const auto& v : r.records[i]) {
            if (v.isNothing()) continue;
            qvfuzz::Require(!v.toString().isEmpty(), "an empty value that is not Null");
            qvfuzz::Require(v.toString().size() <= limits.maxValueChars, "a value longer than the limit");
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    qvfuzz::OpenScratchDatabases(); // the fault texts
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    qvfuzz::Input in(data, size);
    const uint8_t head = in.Byte();
    const int columns = 1 + head % 40;
    const long lang = (head >> 6) % 3;
    const QByteArray bytes = in.Rest();

    QString text;
    if (!qv::datamaint::DecodeCsv(bytes, lang, text)) {
        qvfuzz::Require(bytes.contains('\0') || !bytes.isValidUtf8(), "a file of UTF-8 text is refused");
        return 0;
    }
    qvfuzz::Require(!text.contains(QChar(0)), "a decoded file holds a NUL");
    // Small limits, so the limits themselves are reached.
    CsvLimits small;
    small.maxValueChars = 16;
    small.maxRecords = 8;
    for (const CsvLimits& limits : {CsvLimits{}, small}) {
        const CsvResult r = qv::datamaint::ParseCsv(text, columns, limits);
        Check(r, columns, limits);
        if (!r.ok()) continue;
        const CsvResult again = qv::datamaint::ParseCsv(WriteBack(r), columns, CsvLimits{});
        qvfuzz::Require(again.ok(), "a file written back from the records is refused");
        qvfuzz::Require(again.records.size() == r.records.size(), "a file written back gives another number of records");
        for (size_t i = 0; i < r.records.size(); ++i)
            for (size_t c = 0; c < r.records[i].size(); ++c) {
                const auto& a = r.records[i][c];
                const auto& b = again.records[i][c];
                qvfuzz::Require(a.isNothing() == b.isNothing() && (a.isNothing() || a.toString() == b.toString()),
                                "a value written back reads otherwise");
            }
    }
    return 0;
}
