#pragma once
// Whole-file work on a database: a copy by the engine's online backup (never a copy of an open
// file, which could catch a half-written page) and a check of a file before it is trusted.
#include <QString>
#include <functional>

namespace qv {

// Progress of a copy: pages done and pages in all. Returning false cancels the copy.
using CopyProgress = std::function<bool(int done, int total)>;

struct CopyResult {
    bool ok = false;
    bool cancelled = false;
    QString error; // the engine's message when it failed
};

// Copies the database at `source` into `target` (created or replaced), a step of pages at a
// time so that other connections may write between steps. A copy that fails or is cancelled
// leaves `target` as SQLite's own rollback leaves it: a target that existed keeps its content.
// The source is opened read-only and never created.
CopyResult CopyDatabase(const QString& source, const QString& target, const CopyProgress& progress = {});

struct DbCheck {
    bool ok = false;         // a sound database of this program's version
    bool isDatabase = false; // the file opened and holds a settings table
    QString version;         // DB_VERSION found ("" when none)
    QString error;           // what is wrong, for the log and the message
};

// PRAGMA integrity_check and the DB_VERSION row of the file at `path`, opened read-only: a
// missing file is reported, never created. `expectedVersion` empty: any version is accepted.
DbCheck CheckDatabase(const QString& path, const QString& expectedVersion);

// True when an active login session of another workstation, or of another employee, is
// recorded in the main database, or when the sessions cannot be read (already reported):
// whole-file work (compaction, restore) waits for them to end.
bool OtherSessionActive();

} // namespace qv
