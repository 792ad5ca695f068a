#pragma once
// Builds databases from the schema and catalogue sources under db/: the build's generator
// writes the delivered files with it, and tests build their fixtures from the same sources.
#include "core/Db.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace qv::schema {

struct LangRow {
    long id = 0;
    QString lang1, lang2, lang3;
    QString origin; // file:line, for messages
};

// Runs every "*.sql" file of the folder in name order. Throws DbError naming the file.
void ApplySqlFolder(IConnection& conn, const QString& folder);
// Reads every "*.tsv" catalogue of the folder (not its subfolders): id, English, Traditional
// Chinese, Simplified Chinese, tab-separated; "#" lines are comments. False with a message
// on a malformed line or an id used twice.
bool ReadCatalogues(const QString& folder, std::vector<LangRow>& rows, QString* error);
void WriteLangTable(IConnection& conn, const QString& table, const std::vector<LangRow>& rows);

// dbRoot is the db/ source folder.
void BuildMainDatabase(IConnection& conn, const QString& dbRoot);
void BuildLangDatabase(IConnection& conn, const QString& dbRoot); // throws DbError on a catalogue fault
void BuildSysDatabase(IConnection& conn, const QString& dbRoot, int systemType);

// The folder of the main database's scripts that travel inside the program.
inline constexpr const char* kProgramMainSql = ":/qvdb/main";
// Brings a main database made by an earlier build to what the program's scripts (mainSqlFolder)
// make, all in one transaction, so a reader never sees a half-upgraded database: a missing
// table is created with its delivered rows, a missing column is added with its default, a
// delivered setting (a row of sysinfo or l_sysinfo by type and name) missing is added, a view
// or trigger missing or defined otherwise is dropped and created anew, a missing index is made.
// Objects the scripts do not make are left alone, and no stored row is changed. A database
// found to match is marked so in its header (its user version); while the mark holds, nothing
// is compared or written. The number of objects written; throws DbError.
int SyncProgramSchema(IConnection& conn, const QString& mainSqlFolder = QString::fromLatin1(kProgramMainSql));

// The system database file of a system type: 0 "qvdnSys.mdb", 1 "qvqsSys.mdb", 2 "qvSys.mdb".
QString SysDbFileName(int systemType);

// A name of a file's own schema in double quotes, a quote inside doubled: spliced so, whatever
// it holds stays one name.
QString QuotedName(const QString& name);
// The tables of the schema `schemaName` of the connection ("main" or an attached one), by name.
QStringList TablesOf(IConnection& conn, const QString& schemaName);

} // namespace qv::schema
