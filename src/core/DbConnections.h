#pragma once
// The three connections of the program: the shared main database, and the language and
// system databases of the program folder.
#include <QString>

namespace bas_common {

// The main database ConnectMainDB opens for this path: the path itself, else the one the
// settings name, else the data folder's.
QString MainDbPath(const QString& path);
bool ConnectMainDB(const QString& path);
bool ConnectDB(const QString& path);
// True when the main database carries the program's version, character for character.
// Otherwise the user is told (ReportOtherDbVersion, or that the file is not a database of
// this program) and the caller offers another database.
bool CheckDbVersion();
// A main database of another version: with a migration installed, the question whether to
// convert it (Yes converts, names the converted file for the next start and ends the
// program); without one, a message naming the file, its version and the program's, saying
// that this program cannot convert it.
void ReportOtherDbVersion(const QString& path, const QString& version);
void CloseDB();
// Lets SQLite refresh the planner's statistics of the main database where they have grown
// stale (PRAGMA optimize): run where the program exits or closes a day. Without statistics the
// planner can pick an index that reads a whole year for one day. Quietly skipped when the
// database is busy or closed: it only tunes.
void OptimizeDB();
bool OpenLangDB(const QString& path);
bool OpenSysDB(const QString& path);
void CloseLangDB();
void CloseSysDB();
// The password the databases are delivered with. SQLite files carry none; the value is kept
// as a setting and handed on to the programs and libraries that expect one.
QString GetDBPassword();

// The folder part of a path, up to and including its last separator; empty without one.
QString FolderOf(const QString& path);

} // namespace bas_common

namespace sysPara {

QString GetDbName();
void SaveDbName(const QString& path);

} // namespace sysPara
