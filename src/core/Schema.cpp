#include "core/Schema.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <sqlite3.h>

namespace qv::schema {

namespace {

QStringList FilesOf(const QString& folder, const QString& pattern)
{
    QDir dir(folder);
    return dir.entryList({pattern}, QDir::Files, QDir::Name);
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
    for (const QString& name : FilesOf(folder, QStringLiteral("*.sql"))) {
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
    QHash<long, QString> seen;
    for (const auto& r : rows) seen.insert(r.id, r.origin);
    for (const QString& name : FilesOf(folder, QStringLiteral("*.tsv"))) {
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

// Whether the statement, past its leading comments, creates a view.
bool CreatesView(const QString& statement)
{
    static const QRegularExpression head(
        QStringLiteral(R"(^(?:\s|--[^\n]*(?:\n|$)|/\*.*?\*/)*CREATE\s+(?:TEMP\s+|TEMPORARY\s+)?VIEW\b)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return head.match(statement).hasMatch();
}

} // namespace

int SyncProgramViews(IConnection& conn, const QString& mainSqlFolder)
{
    // The program's definitions, as the engine itself stores them, come from creating the
    // scripts' views on an empty database in memory (a view needs no table to be created): no
    // parser of ours decides what "the same" means, and the tables are not built at every open.
    auto scratch = OpenDatabase(QStringLiteral(":memory:"), OpenMode::Create);
    for (const QString& name : FilesOf(mainSqlFolder, QStringLiteral("*.sql"))) {
        QFile f(mainSqlFolder + u'/' + name);
        if (!f.open(QIODevice::ReadOnly)) throw DbError(-1, QStringLiteral("Cannot read %1").arg(f.fileName()));
        for (const QString& statement : Statements(QString::fromUtf8(f.readAll())))
            if (CreatesView(statement)) scratch->ExecuteScript(statement);
    }
    const QString views = QStringLiteral("SELECT name, sql FROM sqlite_master WHERE type='view' ORDER BY rowid");
    std::vector<std::pair<QString, QString>> wanted; // in creation order, which follows their uses
    for (Recordset rs = scratch->Query(views); !rs.eof(); rs.MoveNext()) wanted.emplace_back(rs[0].toString(), rs[1].toString());
    QHash<QString, QString> present;
    for (Recordset rs = conn.Query(views); !rs.eof(); rs.MoveNext()) present.insert(rs[0].toString().toLower(), rs[1].toString());
    std::vector<std::pair<QString, QString>> stale;
    for (const auto& v : wanted) {
        const auto it = present.constFind(v.first.toLower());
        if (it == present.constEnd() || it.value() != v.second) stale.push_back(v);
    }
    if (stale.empty()) return 0;
    Transaction tx(conn);
    for (const auto& v : stale) conn.Execute(QStringLiteral("DROP VIEW IF EXISTS \"%1\"").arg(v.first));
    for (const auto& v : stale) conn.Execute(v.second);
    tx.Commit();
    return static_cast<int>(stale.size());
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
