#include "settings/CsvReader.h"

#include "core/LangText.h"

#include <QFile>
#include <QStringDecoder>

namespace qv::datamaint {

namespace {

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Windows-1252's characters for 0x80..0x9F; the rest of the page is Latin-1.
constexpr char16_t kCp1252[32] = {0x20AC, 0xFFFD, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
                                  0x2039, 0x0152, 0xFFFD, 0x017D, 0xFFFD, 0xFFFD, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
                                  0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0xFFFD, 0x017E, 0x0178};

bool DecodeCp1252(const QByteArray& bytes, QString& text)
{
    text.clear();
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        const char16_t c = b >= 0x80 && b < 0xA0 ? kCp1252[b - 0x80] : static_cast<char16_t>(b);
        if (c == 0xFFFD) return false; // a byte the page leaves undefined: not this page
        text.append(QChar(c));
    }
    return true;
}

} // namespace

bool DecodeCsv(const QByteArray& bytes, long langIndex, QString& text)
{
    // No text file of these pages holds a NUL byte. A file saved as UTF-16 has one beside
    // every Latin letter, and read as UTF-8 or Windows-1252 it gave names like "\0T\0a\0i"
    // that were imported as they stood.
    if (bytes.contains('\0')) return false;
    QByteArrayView data(bytes);
    if (data.startsWith("\xEF\xBB\xBF")) data = data.sliced(3);
    {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        text = utf8.decode(data);
        if (!utf8.hasError()) return true;
    }
    if (langIndex == 0) return DecodeCp1252(bytes, text);
    QStringDecoder local(langIndex == 1 ? "Big5" : "GBK", QStringDecoder::Flag::Stateless);
    if (!local.isValid()) return false;
    text = local.decode(bytes);
    return !local.hasError();
}

CsvResult ParseCsv(const QString& text, int columns, const CsvLimits& limits)
{
    CsvResult r;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    const auto fail = [&](CsvFault f, int at) {
        r.fault = f;
        r.line = at;
        r.records.clear();
        r.lines.clear();
        return r;
    };
    while (i < n) {
        // A blank line (nothing before its end) is no record.
        if (text[i] == u'\n') {
            ++i;
            ++line;
            continue;
        }
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n') {
            i += 2;
            ++line;
            continue;
        }
        if (static_cast<int>(r.records.size()) >= limits.maxRecords) return fail(CsvFault::TooManyRecords, line);
        const int recordLine = line;
        std::vector<qv::Value> record(static_cast<size_t>(columns), qv::Value::null());
        int column = 0;
        bool endOfRecord = false;
        while (!endOfRecord) {
            QString value;
            // Leading blanks before an opening quote belong to no value.
            qsizetype j = i;
            while (j < n && IsBlank(text[j])) ++j;
            if (j < n && text[j] == u'"') {
                i = j + 1;
                // The text up to each quote is taken in one piece, not a character at a time.
                for (;;) {
                    const qsizetype quote = text.indexOf(u'"', i);
                    const qsizetype end = quote < 0 ? n : quote;
                    for (qsizetype k = i; k < end; ++k)
                        if (text[k] == u'\n') ++line;
                    if (value.size() + (end - i) > limits.maxValueChars) return fail(CsvFault::ValueTooLong, line);
                    value.append(QStringView(text).sliced(i, end - i));
                    if (quote < 0) return fail(CsvFault::UnclosedQuote, recordLine);
                    i = quote + 1;
                    if (i < n && text[i] == u'"') { // a doubled quote is one quote of the value
                        if (value.size() + 1 > limits.maxValueChars) return fail(CsvFault::ValueTooLong, line);
                        value.append(u'"');
                        ++i;
                        continue;
                    }
                    break;
                }
                while (i < n && IsBlank(text[i])) ++i;
                if (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r') return fail(CsvFault::TextAfterQuote, line);
            } else {
                qsizetype start = i;
                while (i < n && text[i] != u',' && text[i] != u'\n' && text[i] != u'\r') {
                    if (text[i] == u'"') return fail(CsvFault::QuoteInsideValue, line);
                    ++i;
                }
                // Trimmed by its bounds, so an empty value makes no string at all.
                qsizetype end = i;
                while (start < end && IsBlank(text[start])) ++start;
                while (end > start && IsBlank(text[end - 1])) --end;
                if (end - start > limits.maxValueChars) return fail(CsvFault::ValueTooLong, line);
                if (end > start) value = text.sliced(start, end - start);
            }
            // A spreadsheet writes a comma for each empty cell after the last column: empty
            // values beyond the layout are dropped, a value there is refused.
            if (column >= columns && !value.isEmpty()) return fail(CsvFault::TooManyValues, recordLine);
            if (column < columns && !value.isEmpty()) record[static_cast<size_t>(column)] = qv::Value(value);
            ++column;
            // What ends the value: a comma, a line end or the end of the text.
            if (i >= n) {
                endOfRecord = true;
            } else if (text[i] == u',') {
                ++i;
                if (i >= n) { // a comma at the very end: one more empty value
                    ++column;
                    endOfRecord = true;
                }
            } else if (text[i] == u'\n') {
                ++i;
                ++line;
                endOfRecord = true;
            } else { // CR
                if (i + 1 >= n || text[i + 1] != u'\n') return fail(CsvFault::BareCarriageReturn, line);
                i += 2;
                ++line;
                endOfRecord = true;
            }
        }
        r.records.push_back(std::move(record));
        r.lines.push_back(recordLine);
    }
    return r;
}

CsvResult ReadCsv(const QString& path, int columns, long langIndex, const CsvLimits& limits)
{
    CsvResult r;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        r.fault = CsvFault::Unreadable;
        return r;
    }
    if (f.size() > limits.maxBytes) {
        r.fault = CsvFault::TooLarge;
        return r;
    }
    // A buffer of the file's own size, not of the limit (a file of a few members took 32 MB);
    // what a file still growing brings on is read up to one byte past the limit, so it is refused.
    QByteArray bytes = f.read(f.size());
    if (!f.atEnd()) bytes += f.read(limits.maxBytes + 1 - bytes.size());
    if (bytes.size() > limits.maxBytes) {
        r.fault = CsvFault::TooLarge;
        return r;
    }
    QString text;
    if (!DecodeCsv(bytes, langIndex, text)) {
        r.fault = CsvFault::Encoding;
        return r;
    }
    return ParseCsv(text, columns, limits);
}

QString CsvFaultText(const CsvResult& r)
{
    static const long kTexts[] = {0, 49031, 49032, 49033, 49034, 49035, 49036, 49037, 49038, 49039, 49040};
    const QString what = bas_common::GetLangText(kTexts[static_cast<int>(r.fault)]);
    if (r.line <= 0) return what;
    return bas_common::FillAmpMarks(bas_common::GetLangText(4565), {QString::number(r.line)}) + QStringLiteral("\r\n") + what;
}

} // namespace qv::datamaint
