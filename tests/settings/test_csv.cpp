// The strict CSV reader: a table of forms, and generated record sets written by a reference
// writer that must read back equal; mutated files end in records or a refusal naming a line.
#include "settings/CsvReader.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using namespace qv::datamaint;

namespace {

// Each record as its values joined by '|', Null as "~".
QStringList Flat(const CsvResult& r)
{
    QStringList out;
    for (const auto& rec : r.records) {
        QStringList vals;
        for (const auto& v : rec) vals << (v.isNull() ? QStringLiteral("~") : v.toString());
        out << vals.join(u'|');
    }
    return out;
}

TEST(CsvReader, ReadsTheFormsAFileMayTake)
{
    struct Case {
        const char* text;
        std::vector<const char*> records;
    };
    const Case cases[] = {
        {"", {}},
        {"a,b,c\r\nd,e,f\r\n", {"a|b|c", "d|e|f"}},
        {"a,b,c\nd,e,f\n", {"a|b|c", "d|e|f"}},
        {"a,b,c\nd,e,f", {"a|b|c", "d|e|f"}}, // no final line end: nothing lost
        {"a,b", {"a|b|~"}},                   // fewer values: Null in the rest
        {"a,,c\n", {"a|~|c"}},                // empty is Null
        {"a,b,\n", {"a|b|~"}},
        {"  a  , \"  b \" ,c\n", {"a|  b |c"}}, // blanks go around plain values, stay inside quotes
        {"\"x,y\",\"say \"\"hi\"\"\",z\n", {"x,y|say \"hi\"|z"}},
        {"\"two\r\nlines\",b,c\r\nd,e,f\r\n", {"two\r\nlines|b|c", "d|e|f"}},
        {"\"last\ncol\",b,\"c\nc\"\n", {"last\ncol|b|c\nc"}},
        {"a,b,c\n\n\r\nd,e,f\n", {"a|b|c", "d|e|f"}}, // blank lines are no records
        {"\"\",b,c\n", {"~|b|c"}},
        {"陳大文,b,c\n", {"陳大文|b|c"}},
        // A spreadsheet's trailing commas: empty values beyond the last column are dropped.
        {"a,b,c,\r\nd,e,f,,\r\n", {"a|b|c", "d|e|f"}},
        {"a,b,c, ,\"\"\nd,e,f,", {"a|b|c", "d|e|f"}},
    };
    for (const Case& c : cases) {
        const CsvResult r = ParseCsv(QString::fromUtf8(c.text), 3);
        ASSERT_TRUE(r.ok()) << c.text;
        QStringList want;
        for (const char* w : c.records) want << QString::fromUtf8(w);
        EXPECT_EQ(Flat(r), want) << c.text;
    }
}

TEST(CsvReader, RefusesMalformedRecordsNamingTheLine)
{
    struct Case {
        const char* text;
        CsvFault fault;
        int line;
    };
    const Case cases[] = {
        {"a,b,c\nd,e,f,g\n", CsvFault::TooManyValues, 2},
        {"a,b,c,,x\n", CsvFault::TooManyValues, 1}, // a value beyond the columns is no trailing comma
        {"a,b,c,\" \"\n", CsvFault::TooManyValues, 1},
        {"a,b,c\nd,e\"x,f\n", CsvFault::QuoteInsideValue, 2},
        {"a,b,c\n\"d\"x,e,f\n", CsvFault::TextAfterQuote, 2},
        {"a,b,c\n\"open,e,f\n", CsvFault::UnclosedQuote, 2},
        {"a,b,c\rd,e,f\n", CsvFault::BareCarriageReturn, 1},
        {"\"a\nb\nc\",d,e\nf,g,h,i\n", CsvFault::TooManyValues, 4}, // lines inside quotes are counted
    };
    for (const Case& c : cases) {
        const CsvResult r = ParseCsv(QString::fromUtf8(c.text), 3);
        EXPECT_EQ(r.fault, c.fault) << c.text;
        EXPECT_EQ(r.line, c.line) << c.text;
        EXPECT_TRUE(r.records.empty()) << "nothing half-read: " << c.text;
    }
}

TEST(CsvReader, KeepsToItsBounds)
{
    CsvLimits limits;
    EXPECT_TRUE(ParseCsv(QString(2000, u'x') + QStringLiteral(",b\n"), 2, limits).ok());
    EXPECT_EQ(ParseCsv(QString(2001, u'x') + QStringLiteral(",b\n"), 2, limits).fault, CsvFault::ValueTooLong);
    EXPECT_EQ(ParseCsv(u'"' + QString(2001, u'x') + QStringLiteral("\",b\n"), 2, limits).fault, CsvFault::ValueTooLong);
    limits.maxRecords = 2;
    EXPECT_TRUE(ParseCsv(QStringLiteral("a\nb\n"), 1, limits).ok());
    EXPECT_EQ(ParseCsv(QStringLiteral("a\nb\nc\n"), 1, limits).fault, CsvFault::TooManyRecords);
}

TEST(CsvReader, ReadsAFileWholeUpToItsSizeLimit)
{
    QTemporaryDir dir;
    CsvLimits limits;
    limits.maxBytes = 10;
    struct Case {
        QByteArray bytes;
        CsvFault fault;
        size_t records;
    };
    for (const Case& c : {Case{"", CsvFault::None, 0}, Case{"a,b\nc,d\ne\n", CsvFault::None, 3},
                          Case{"a,b\nc,d\nef\n", CsvFault::TooLarge, 0}}) {
        const QString path = dir.filePath(QStringLiteral("file.csv"));
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(c.bytes);
        f.close();
        const CsvResult r = ReadCsv(path, 2, 0, limits);
        EXPECT_EQ(r.fault, c.fault) << c.bytes.constData();
        EXPECT_EQ(r.records.size(), c.records) << c.bytes.constData();
    }
    EXPECT_EQ(ReadCsv(dir.filePath(QStringLiteral("missing.csv")), 2, 0, limits).fault, CsvFault::Unreadable);
}

TEST(CsvReader, DecodesUtf8WithOrWithoutItsMarkElseTheLanguagesCodePage)
{
    QString text;
    ASSERT_TRUE(DecodeCsv(QByteArray("\xEF\xBB\xBF"
                                     "caf\xC3\xA9,b"),
                          0, text));
    EXPECT_EQ(text, QStringLiteral("café,b"));
    ASSERT_TRUE(DecodeCsv(QByteArray("caf\xC3\xA9"), 1, text));
    EXPECT_EQ(text, QStringLiteral("café"));
    ASSERT_TRUE(DecodeCsv(QByteArray("caf\xE9 \x80"), 0, text)); // Windows-1252
    EXPECT_EQ(text, QStringLiteral("café €"));
    EXPECT_FALSE(DecodeCsv(QByteArray("\x81"), 0, text)); // a byte Windows-1252 leaves undefined
    // Big5 and GBK where the platform's converter has them.
    if (DecodeCsv(QByteArray("\xB3\xAF"), 1, text)) {
        EXPECT_EQ(text, QStringLiteral("陳"));
    }
    if (DecodeCsv(QByteArray("\xB3\xC2"), 2, text)) {
        EXPECT_EQ(text, QStringLiteral("陈"));
    }
    // A file saved as UTF-16, with or without its mark, is no file of these pages.
    const QString line = QStringLiteral("M1,Tai Man,Chan\r\n");
    const QByteArray utf16(reinterpret_cast<const char*>(line.utf16()), line.size() * 2);
    for (const QByteArray& bytes : {utf16, QByteArray("\xFF\xFE", 2) + utf16}) {
        for (long lang : {0, 1, 2}) {
            SCOPED_TRACE(lang);
            EXPECT_FALSE(DecodeCsv(bytes, lang, text));
        }
    }
}

// ---- property: what the reference writer writes reads back equal ----

QString Quote(const QString& v) { return u'"' + QString(v).replace(QStringLiteral("\""), QStringLiteral("\"\"")) + u'"'; }

// Quotes a value only when it must (or at random), as other programs do.
QString WriteValue(const QString& v, std::mt19937& rng)
{
    const bool must = v.contains(u',') || v.contains(u'"') || v.contains(u'\n') || v.contains(u'\r') ||
                      (!v.isEmpty() && (v.front() == u' ' || v.back() == u' ' || v.front() == u'\t' || v.back() == u'\t'));
    return must || rng() % 4 == 0 ? Quote(v) : v;
}

TEST(CsvReader, GeneratedRecordSetsReadBackEqual)
{
    std::mt19937 rng(4711);
    const QString alphabet = QStringLiteral("ab 陳,\"\r\nxé\t1");
    for (int round = 0; round < 300; ++round) {
        const int columns = 1 + static_cast<int>(rng() % 6);
        const int records = static_cast<int>(rng() % 8);
        const QString eol = rng() % 2 ? QStringLiteral("\r\n") : QStringLiteral("\n");
        std::vector<std::vector<QString>> want;
        QString text;
        for (int r = 0; r < records; ++r) {
            std::vector<QString> rec;
            QStringList written;
            for (int c = 0; c < columns; ++c) {
                QString v;
                const int len = static_cast<int>(rng() % 7);
                for (int k = 0; k < len; ++k) v.append(alphabet[static_cast<qsizetype>(rng() % alphabet.size())]);
                // A lone CR is no line end of ours; writers pair it with LF.
                v.replace(QRegularExpression(QStringLiteral("\r(?!\n)")), QStringLiteral("\r\n"));
                rec.push_back(v);
                written << WriteValue(v, rng);
            }
            // A record of one empty value would be a blank line: quote it.
            if (columns == 1 && rec[0].isEmpty()) written[0] = QStringLiteral("\"\"");
            want.push_back(rec);
            text += written.join(u',');
            if (r + 1 < records || rng() % 2) text += eol;
        }
        const CsvResult got = ParseCsv(text, columns);
        ASSERT_TRUE(got.ok()) << text.toStdString();
        ASSERT_EQ(got.records.size(), want.size()) << text.toStdString();
        for (size_t r = 0; r < want.size(); ++r)
            for (size_t c = 0; c < want[r].size(); ++c) {
                const QString w = want[r][c];
                const qv::Value& g = got.records[r][c];
                // Plain values written unquoted lose no blanks: the writer quoted those that have them.
                if (w.isEmpty())
                    EXPECT_TRUE(g.isNull()) << text.toStdString();
                else
                    EXPECT_EQ(g.toString(), w) << text.toStdString();
            }
    }
}

TEST(CsvReader, MutatedFilesEndInRecordsOrARefusalNamingALine)
{
    std::mt19937 rng(99);
    const QString base =
        QStringLiteral("1001,\"Chan, Tai Man\",陳,Mr,1980/02/29\r\n1002,Lee,\"say \"\"x\"\"\",,\r\n\"multi\nline\",b,c,d,e\r\n");
    const QString noise = QStringLiteral("\",\r\n a");
    for (int round = 0; round < 2000; ++round) {
        QString text = base;
        const int edits = 1 + static_cast<int>(rng() % 4);
        for (int e = 0; e < edits; ++e) {
            const qsizetype at = static_cast<qsizetype>(rng() % (text.size() + 1));
            switch (rng() % 3) {
            case 0: text.insert(at, noise[static_cast<qsizetype>(rng() % noise.size())]); break;
            case 1:
                if (at < text.size()) text.remove(at, 1);
                break;
            default:
                if (at < text.size()) text[at] = noise[static_cast<qsizetype>(rng() % noise.size())];
            }
        }
        const CsvResult r = ParseCsv(text, 5);
        if (r.ok()) {
            for (const auto& rec : r.records) EXPECT_EQ(rec.size(), 5u);
            EXPECT_EQ(r.lines.size(), r.records.size());
        } else {
            EXPECT_GE(r.line, 1) << text.toStdString();
            EXPECT_LE(r.line, text.count(u'\n') + 1) << text.toStdString();
            EXPECT_TRUE(r.records.empty());
        }
    }
}

} // namespace
