#include "core/Schema.h"

#include "core/SqliteConnection.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <optional>
#include <sqlite3.h>

namespace qv::schema {

namespace {

// The files of the folder whose names end in the extension (".sql"), in name order. Matched
// here rather than by a name filter, which compiles a pattern at every listing.
QStringList FilesOf(const QString& folder, QLatin1StringView extension)
{
    QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
    names.removeIf([&](const QString& name) { return !name.endsWith(extension, Qt::CaseInsensitive); });
    return names;
}

const char* SysFolderOf(int systemType)
{
    switch (systemType) {
    case 0: return "dinein";
    case 1: return "quickservice";
    default: return "reservation";
    }
}

} // namespace

QString QuotedName(const QString& name) { return u'"' + QString(name).replace(u'"', QStringLiteral("\"\"")) + u'"'; }

QStringList TablesOf(IConnection& conn, const QString& schemaName)
{
    QStringList out;
    for (auto rs = conn.Query(QStringLiteral("SELECT name FROM ") + QuotedName(schemaName) +
                              QStringLiteral(".sqlite_master WHERE type='table' ORDER BY name"));
         !rs.eof(); rs.MoveNext())
        out << rs[0].toString();
    return out;
}

QString SysDbFileName(int systemType)
{
    switch (systemType) {
    case 0: return QStringLiteral("qvdnSys.mdb");
    case 1: return QStringLiteral("qvqsSys.mdb");
    case 2: return QStringLiteral("qvSys.mdb");
    default: return QString();
    }
}

void ApplySqlFolder(IConnection& conn, const QString& folder)
{
    // A folder that is not there (a mistyped source) would otherwise make an empty database
    // that passes for a built one.
    if (!QFileInfo(folder).isDir()) throw DbError(-1, QStringLiteral("No such folder: %1").arg(folder));
    for (const QString& name : FilesOf(folder, QLatin1StringView(".sql"))) {
        QFile f(folder + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(-1, QStringLiteral("Cannot read %1").arg(f.fileName()));
        try {
            conn.ExecuteScript(QString::fromUtf8(f.readAll()));
        } catch (const DbError& e) {
            throw DbError(e.code(), QStringLiteral("%1: %2").arg(f.fileName(), e.message()));
        }
    }
}

bool ReadCatalogues(const QString& folder, std::vector<LangRow>& rows, QString* error)
{
    if (!QFileInfo(folder).isDir()) {
        if (error) *error = QStringLiteral("No such folder: %1").arg(folder);
        return false;
    }
    QHash<long, QString> seen;
    for (const auto& r : rows) seen.insert(r.id, r.origin);
    for (const QString& name : FilesOf(folder, QLatin1StringView(".tsv"))) {
        QFile f(folder + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) {
            if (error) *error = QStringLiteral("Cannot read %1").arg(f.fileName());
            return false;
        }
        int lineNo = 0;
        while (!f.atEnd()) {
            QString line = QString::fromUtf8(f.readLine());
            ++lineNo;
            while (line.endsWith(u'\n') || line.endsWith(u'\r')) line.chop(1);
            if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
            const QString origin = QStringLiteral("%1:%2").arg(name).arg(lineNo);
            const QStringList cols = line.split(u'\t');
            bool ok = false;
            const long id = cols.value(0).trimmed().toLong(&ok);
            if (cols.size() != 4 || !ok) {
                if (error) *error = QStringLiteral("%1: expected id and three texts separated by tabs").arg(origin);
                return false;
            }
            if (seen.contains(id)) {
                if (error)
                    *error = QStringLiteral("%1: text %2 is already defined at %3").arg(origin).arg(id).arg(seen.value(id));
                return false;
            }
            seen.insert(id, origin);
            rows.push_back({id, cols[1], cols[2], cols[3], origin});
        }
    }
    return true;
}

void WriteLangTable(IConnection& conn, const QString& table, const std::vector<LangRow>& rows)
{
    conn.ExecuteScript(
        QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (id INTEGER PRIMARY KEY, Lang1 TEXT, Lang2 TEXT, Lang3 TEXT);").arg(table));
    Transaction tx(conn);
    const QString sql = QStringLiteral("INSERT OR REPLACE INTO %1 (id, Lang1, Lang2, Lang3) VALUES (?,?,?,?)").arg(table);
    for (const auto& r : rows) conn.Execute(sql, {static_cast<long long>(r.id), r.lang1, r.lang2, r.lang3});
    tx.Commit();
}

void BuildMainDatabase(IConnection& conn, const QString& dbRoot) { ApplySqlFolder(conn, dbRoot + QStringLiteral("/main")); }

namespace {

// The statements of a script, each with the comments before it, split where the engine itself
// sees a statement end (a ";" inside a string, a comment or a trigger body does not).
QStringList Statements(const QString& script)
{
    QStringList out;
    QString current;
    const QStringList pieces = script.split(u';');
    for (int i = 0; i < pieces.size(); ++i) {
        current += pieces[i];
        if (i + 1 == pieces.size()) break;
        current += u';';
        if (sqlite3_complete(current.toUtf8().constData())) {
            out << current;
            current.clear();
        }
    }
    return out;
}

// The kind of object the statement, past its leading comments, creates ("TABLE", "VIEW",
// "INDEX", "TRIGGER"), or the table it fills ("INSERT <table>"); empty for anything else.
QString StatementKind(const QString& statement)
{
    static const QRegularExpression head(
        QStringLiteral(R"(^(?:\s|--[^\n]*(?:\n|$)|/\*.*?\*/)*(?:CREATE\s+(?:TEMP\s+|TEMPORARY\s+|UNIQUE\s+)?(TABLE|VIEW|INDEX|TRIGGER)\b|INSERT\s+(?:OR\s+\w+\s+)?INTO\s+["\[]?(\w+)))"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = head.match(statement);
    if (!m.hasMatch()) return QString();
    if (!m.captured(1).isEmpty()) return m.captured(1).toUpper();
    return QStringLiteral("INSERT ") + m.captured(2).toLower();
}

using Definitions = std::vector<std::pair<QString, QString>>; // name and statement, in creation order

Definitions Objects(IConnection& conn, const char* type)
{
    Definitions out;
    for (Recordset rs = conn.Query(QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type=? AND sql IS NOT NULL "
                                                  "AND name NOT LIKE 'sqlite_%' ORDER BY rowid"),
                                   {QString::fromLatin1(type)});
         !rs.eof(); rs.MoveNext())
        out.emplace_back(rs[0].toString(), rs[1].toString());
    return out;
}

QHash<QString, QString> ByName(const Definitions& defs)
{
    QHash<QString, QString> out;
    for (const auto& d : defs) out.insert(d.first.toLower(), d.second);
    return out;
}

// Summary tables the triggers keep equal to a grouping view: one whose key changed is filled
// again from its view rather than copied, as its old rows are grouped otherwise.
const std::pair<const char*, const char*> kSummaries[] = {{"S_DailyItemSales", "qryDailyItemSalesOfLines"}};

QString SummaryViewOf(const QString& table)
{
    for (const auto& s : kSummaries)
        if (table.compare(QLatin1String(s.first), Qt::CaseInsensitive) == 0) return QString::fromLatin1(s.second);
    return QString();
}

// Settings tables: their rows are the program's own, one a setting, found by type and name. A
// setting a later build delivers is added to an earlier database that lacks it; without its row
// the screens that only update settings would drop the value typed for it.
const char* const kSettingsTables[] = {"sysinfo", "l_sysinfo"};

bool IsSettingsTable(const QString& table)
{
    for (const char* t : kSettingsTables)
        if (table.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

QStringList Columns(IConnection& conn, const QString& table)
{
    QStringList out;
    for (Recordset rs = conn.Query(QStringLiteral("PRAGMA table_info(%1)").arg(QuotedName(table))); !rs.eof(); rs.MoveNext())
        out << rs["name"].toString();
    return out;
}

QString ColumnList(const QStringList& columns)
{
    QStringList quoted;
    for (const QString& c : columns) quoted << QuotedName(c);
    return quoted.join(u',');
}

struct Script {
    QString name;
    QByteArray text;
};

std::vector<Script> ReadScripts(const QString& folder)
{
    std::vector<Script> out;
    for (const QString& name : FilesOf(folder, QLatin1StringView(".sql"))) {
        QFile f(folder + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(-1, QStringLiteral("Cannot read %1").arg(f.fileName()));
        out.push_back({name, f.readAll()});
    }
    return out;
}

long long PragmaNumber(IConnection& conn, const char* pragma)
{
    return conn.Query(QStringLiteral("PRAGMA %1").arg(QLatin1String(pragma)))[0].toInt();
}

QByteArray Digest(const std::vector<Script>& scripts)
{
    QCryptographicHash digest(QCryptographicHash::Sha256);
    for (const Script& s : scripts) {
        const QByteArray name = s.name.toUtf8();
        for (const QByteArray& part : {QByteArray::number(name.size()), name, QByteArray::number(s.text.size()), s.text}) {
            digest.addData(part);
            digest.addData(QByteArrayView("/", 1));
        }
    }
    return digest.result();
}

// The digest of the folder's scripts. Those inside the program cannot change while it runs:
// their digest is taken once. Others are read into `scripts`, for the comparison to use.
QByteArray FolderDigest(const QString& folder, std::optional<std::vector<Script>>& scripts)
{
    if (!folder.startsWith(u':')) {
        scripts = ReadScripts(folder);
        return Digest(*scripts);
    }
    static QMutex guard;
    static QHash<QString, QByteArray> known;
    const QMutexLocker lock(&guard);
    auto it = known.constFind(folder);
    if (it == known.constEnd()) {
        scripts = ReadScripts(folder);
        it = known.insert(folder, Digest(*scripts));
    }
    return it.value();
}

// The mark a database matching the scripts of this digest keeps in its header's user version:
// the digest joined with the engine's schema version, which any change of a table, view,
// trigger or index moves on, whoever makes it. Workstations of one build share one mark, as the
// digest is the same everywhere; 0, an unmarked database, is never a mark.
qint32 SchemaMark(const QByteArray& digest, long long schemaVersion)
{
    QCryptographicHash mixed(QCryptographicHash::Sha256);
    mixed.addData(digest);
    mixed.addData(QByteArray::number(schemaVersion));
    const QByteArray d = mixed.result();
    quint32 mark = 0;
    for (int i = 0; i < 4; ++i) mark = (mark << 8) | static_cast<uchar>(d[i]);
    return mark == 0 ? 1 : static_cast<qint32>(mark);
}

// The collation the scripts give a column, empty for the engine's default one.
QString CollationOf(IConnection& conn, const QString& table, const QString& column)
{
    auto* sqlite = dynamic_cast<SqliteConnection*>(&conn);
    if (!sqlite) return QString();
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(sqlite->Handle(), "main", table.toUtf8().constData(), column.toUtf8().constData(), nullptr,
                                      &collation, nullptr, nullptr, nullptr) != SQLITE_OK ||
        !collation || qstricmp(collation, "BINARY") == 0)
        return QString();
    return QString::fromUtf8(collation);
}

} // namespace

int SyncProgramSchema(IConnection& conn, const QString& mainSqlFolder)
{
    // A database found to match these scripts, and not changed since, is not compared again:
    // the comparison costs every start of the program a large part of its time.
    std::optional<std::vector<Script>> scripts;
    const QByteArray digest = FolderDigest(mainSqlFolder, scripts);
    if (PragmaNumber(conn, "user_version") == SchemaMark(digest, PragmaNumber(conn, "schema_version"))) return 0;
    if (!scripts) scripts = ReadScripts(mainSqlFolder);
    // The program's definitions, as the engine itself stores them, come from running the
    // scripts' definitions on an empty database in memory: no parser of ours decides what "the
    // same" means, and the delivered rows are not written again at every open.
    auto scratch = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    QStringList fills;
    for (const Script& script : *scripts) {
        for (const QString& statement : Statements(QString::fromUtf8(script.text))) {
            const QString kind = StatementKind(statement);
            if (kind.startsWith(QLatin1String("INSERT "))) {
                fills << kind.mid(7) << statement;
                if (IsSettingsTable(kind.mid(7))) scratch->ExecuteScript(statement);
            } else if (!kind.isEmpty()) {
                scratch->ExecuteScript(statement);
            }
        }
    }
    int written = 0;
    Transaction tx(conn);
    // Tables the database lacks come whole, with their delivered rows; columns added to a table
    // since the database was made are added to it, with their defaults.
    const QHash<QString, QString> presentTables = ByName(Objects(conn, "table"));
    QSet<QString> created;
    QStringList refill; // rebuilt summaries, filled once their views are renewed
    for (const auto& t : Objects(*scratch, "table")) {
        if (!presentTables.contains(t.first.toLower())) {
            conn.Execute(t.second);
            created.insert(t.first.toLower());
            ++written;
            continue;
        }
        const QString info = QStringLiteral("PRAGMA table_info(%1)").arg(QuotedName(t.first));
        QSet<QString> have;
        for (Recordset rs = conn.Query(info); !rs.eof(); rs.MoveNext()) have.insert(rs["name"].toString().toLower());
        bool keyChanged = false;
        for (Recordset rs = scratch->Query(info); !rs.eof(); rs.MoveNext())
            keyChanged = keyChanged || (rs["pk"].toInt() != 0 && !have.contains(rs["name"].toString().toLower()));
        if (keyChanged) {
            // A key cannot be altered: the table is made anew and its rows come across, or, for
            // a summary, are counted again. Renamed in the legacy way, so the views and triggers
            // that name it keep naming the new table (they are renewed below).
            const QString earlier = t.first + QStringLiteral("__earlier");
            conn.Execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
            conn.Execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(QuotedName(t.first), QuotedName(earlier)));
            conn.Execute(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
            conn.Execute(t.second);
            if (SummaryViewOf(t.first).isEmpty()) {
                QStringList common;
                const QStringList old = Columns(conn, earlier);
                for (const QString& c : Columns(conn, t.first))
                    if (old.contains(c, Qt::CaseInsensitive)) common << c;
                conn.Execute(QStringLiteral("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3")
                                 .arg(QuotedName(t.first), ColumnList(common), QuotedName(earlier)));
            } else {
                refill << t.first;
            }
            conn.Execute(QStringLiteral("DROP TABLE %1").arg(QuotedName(earlier)));
            ++written;
            continue;
        }
        for (Recordset rs = scratch->Query(info); !rs.eof(); rs.MoveNext()) {
            if (have.contains(rs["name"].toString().toLower()) || rs["pk"].toInt() != 0) continue;
            QString column = QuotedName(rs["name"].toString()) + u' ' + rs["type"].toString();
            // The declared type leaves out the column's collation: without it a text column added
            // here would compare with regard to case, unlike the same column of a new database.
            const QString collation = CollationOf(*scratch, t.first, rs["name"].toString());
            if (!collation.isEmpty()) column += QStringLiteral(" COLLATE ") + collation;
            if (!rs["dflt_value"].isNothing()) {
                column += QStringLiteral(" DEFAULT ") + rs["dflt_value"].toString();
                if (rs["notnull"].toInt() != 0) column += QStringLiteral(" NOT NULL");
            }
            conn.Execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(QuotedName(t.first), column));
            ++written;
        }
    }
    for (int i = 0; i + 1 < fills.size(); i += 2)
        if (created.contains(fills[i])) conn.ExecuteScript(fills[i + 1]);
    for (const char* settings : kSettingsTables) {
        const QString table = QString::fromLatin1(settings);
        if (created.contains(table) || !presentTables.contains(table)) continue;
        QStringList common;
        const QStringList have = Columns(conn, table);
        for (const QString& c : Columns(*scratch, table))
            if (have.contains(c, Qt::CaseInsensitive)) common << c;
        const int idAt = common.indexOf(QRegularExpression(QStringLiteral("^id$"), QRegularExpression::CaseInsensitiveOption));
        QStringList marks;
        for (int i = 0; i < common.size(); ++i) marks << QStringLiteral("?");
        const QString insert =
            QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(QuotedName(table), ColumnList(common), marks.join(u','));
        const QString named = QStringLiteral("SELECT 1 FROM %1 WHERE paratype=? AND paraname=?").arg(QuotedName(table));
        const QString keyed = QStringLiteral("SELECT 1 FROM %1 WHERE id=?").arg(QuotedName(table));
        for (Recordset rs =
                 scratch->Query(QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(ColumnList(common), QuotedName(table)));
             !rs.eof(); rs.MoveNext()) {
            if (!conn.Query(named, {rs["paratype"], rs["paraname"]}).eof()) continue;
            Params values;
            for (int i = 0; i < common.size(); ++i) values.push_back(rs[i]);
            // A key the site has given a row of its own is left to it; the setting takes the next.
            if (idAt >= 0 && !conn.Query(keyed, {rs[idAt]}).eof()) values[static_cast<size_t>(idAt)] = Value::null();
            conn.Execute(insert, values);
            ++written;
        }
    }
    // Views and triggers missing or defined otherwise are dropped and made anew (views in their
    // creation order, which follows their uses); missing indexes are made. Objects the scripts
    // do not make are the site's own and stay.
    for (const char* type : {"view", "trigger"}) {
        const QHash<QString, QString> present = ByName(Objects(conn, type));
        Definitions stale;
        for (const auto& v : Objects(*scratch, type)) {
            const auto it = present.constFind(v.first.toLower());
            if (it == present.constEnd() || it.value() != v.second) stale.push_back(v);
        }
        const QString drop = QStringLiteral("DROP %1 IF EXISTS %2").arg(QString::fromLatin1(type).toUpper());
        for (const auto& v : stale) conn.Execute(drop.arg(QuotedName(v.first)));
        for (const auto& v : stale) conn.Execute(v.second);
        written += static_cast<int>(stale.size());
        // A summary whose grouping view is defined otherwise now (a line counted by another rule)
        // was counted by the old one: its rows are counted again.
        for (const auto& v : stale)
            for (const auto& summary : kSummaries)
                if (v.first.compare(QLatin1String(summary.second), Qt::CaseInsensitive) == 0 &&
                    !refill.contains(QLatin1String(summary.first), Qt::CaseInsensitive)) {
                    conn.Execute(QStringLiteral("DELETE FROM %1").arg(QuotedName(QLatin1String(summary.first))));
                    refill << QLatin1String(summary.first);
                }
    }
    for (const QString& table : refill) {
        const QString view = SummaryViewOf(table);
        const QString columns = ColumnList(Columns(conn, view));
        conn.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(QuotedName(table), columns, QuotedName(view)));
    }
    const QHash<QString, QString> indexes = ByName(Objects(conn, "index"));
    for (const auto& ix : Objects(*scratch, "index")) {
        if (indexes.contains(ix.first.toLower())) continue;
        conn.Execute(ix.second);
        ++written;
    }
    // Marked inside the same transaction: a mark never stands for a half-brought database.
    conn.Execute(QStringLiteral("PRAGMA user_version=%1").arg(SchemaMark(digest, PragmaNumber(conn, "schema_version"))));
    tx.Commit();
    return written;
}

void BuildLangDatabase(IConnection& conn, const QString& dbRoot)
{
    QString error;
    std::vector<LangRow> sys;
    if (!ReadCatalogues(dbRoot + QStringLiteral("/lang"), sys, &error)) throw DbError(-1, error);
    std::vector<LangRow> rpt;
    if (!ReadCatalogues(dbRoot + QStringLiteral("/lang/rpt"), rpt, &error)) throw DbError(-1, error);
    WriteLangTable(conn, QStringLiteral("SysLang"), sys);
    WriteLangTable(conn, QStringLiteral("RptLang"), rpt);
    // Names of menus, functions, groups and roles in three languages, when a folder supplies them.
    ApplySqlFolder(conn, dbRoot + QStringLiteral("/lang"));
}

void BuildSysDatabase(IConnection& conn, const QString& dbRoot, int systemType)
{
    ApplySqlFolder(conn, dbRoot + QStringLiteral("/sys/common"));
    ApplySqlFolder(conn, dbRoot + QStringLiteral("/sys/") + QString::fromLatin1(SysFolderOf(systemType)));
}

} // namespace qv::schema
