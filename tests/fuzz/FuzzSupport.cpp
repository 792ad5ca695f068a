/*
 * Gives fuzz targets their common ground: it cuts the raw input into fields, opens in-memory
 * databases and installs a user who needs no one at the keyboard. Databases and user are created
 * once per process, so rows written for one input remain for the next unless a target removes
 * them. Digest lets a target compare table contents before and after a step, and Fail ends the run
 * when a rule is broken.
 */
#include "FuzzSupport.h"

#include "core/Schema.h"

#include <QCryptographicHash>
#include <QHash>
#include <QStringList>

namespace qvfuzz {

// Reads up to the separator and steps over it: "ab;c" gives "ab", then "c", then empty results. An
// empty field and used-up input look the same.
QByteArray Input::Bytes(char separator)
{
    const size_t start = at_;
    while (at_ < size_ && data_[at_] != static_cast<uint8_t>(separator)) ++at_;
    QByteArray out(reinterpret_cast<const char*>(data_ + start), static_cast<qsizetype>(at_ - start));
    if (at_ < size_) ++at_; // the separator
    return out;
}

QString Input::Text(char separator) { return QString::fromUtf8(Bytes(separator)); }

QByteArray Input::Rest()
{
    QByteArray out(reinterpret_cast<const char*>(data_ + at_), static_cast<qsizetype>(size_ - at_));
    at_ = size_;
    return out;
}

QString Input::Utf16Rest()
{
    QString out;
    while (at_ + 1 < size_) {
        // Two bytes make one unit, low byte first: 0x41 0x00 is "A". A single byte left over is
        // dropped.
        out.append(QChar(static_cast<char16_t>(data_[at_] | (data_[at_ + 1] << 8))));
        at_ += 2;
    }
    at_ = size_;
    return out;
}

Unattended& User()
{
    // Never deleted, so the pointer handed to SetUserInteraction stays valid until the process
    // ends.
    static Unattended* user = [] {
        auto* u = new Unattended;
        qv::SetUserInteraction(u);
        return u;
    }();
    return *user;
}

void OpenScratchDatabases()
{
    auto& s = qv::g();
    if (s.gConn) return;
    User();
    const QString root = QStringLiteral(QV_DB_SOURCE_DIR);
    s.gConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildMainDatabase(*s.gConn, root);
    s.gLangConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildLangDatabase(*s.gLangConn, root);
    s.gSysConn = qv::OpenDatabase(QStringLiteral(":memory:"), qv::OpenMode::Create);
    qv::schema::BuildSysDatabase(*s.gSysConn, root, static_cast<int>(s.gSystemType));
    s.gCurrentSiteId = 1;
    s.gRepGroupId = 99;
    s.gLoginEmployeeId = 1;
    s.gSessionId = 1;
}

void Exec(const QString& sql, const qv::Params& params) { qv::g().gConn->Execute(sql, params); }

QByteArray Digest(std::initializer_list<const char*> tables)
{
    // One statement per table that quotes every column of every row in the database itself:
    // the rows never pass through the program, which kept the targets' speed at a few dozen
    // inputs a second.
    static QHash<QString, QString> statements;
    QByteArray out;
    for (const char* name : tables) {
        const QString table = QLatin1String(name);
        QString& sql = statements[table];
        if (sql.isEmpty()) {
            QStringList quoted;
            const qv::Recordset columns = qv::g().gConn->Query(QStringLiteral("PRAGMA table_info(%1)").arg(table));
            for (const auto& column : columns.Rows()) quoted << QStringLiteral("quote(%1)").arg(column[1].toString());
            // Sorting by rowid gives a fixed order, and quote() keeps NULL apart from the text
            // 'NULL'.
            sql = QStringLiteral("SELECT group_concat(%1, char(10)) FROM (SELECT * FROM %2 ORDER BY rowid)")
                      .arg(quoted.join(QStringLiteral("||','||")), table);
        }
        const qv::Recordset rs = qv::g().gConn->Query(sql);
        out += rs.eof() ? QByteArray() : rs[0].toString().toUtf8();
        out += '\x01';
    }
    return QCryptographicHash::hash(out, QCryptographicHash::Sha1);
}

void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz rule broken: %s\n", what);
    std::abort();
}

} // namespace qvfuzz
