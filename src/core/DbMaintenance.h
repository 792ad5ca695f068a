#pragma once
// Whole-file work on a database: a copy by the engine's online backup (never a copy of an open
// file, which could catch a half-written page) and a check of a file before it is trusted.
#include <QString>
#include <chrono>
#include <functional>

namespace qv {

// Progress of a copy: pages done and pages in all. Returning false cancels the copy. While the
// copy waits for a file another connection holds, it is called again with the same figures.
using CopyProgress = std::function<bool(int done, int total)>;

struct CopyResult {
    bool ok = false;
    bool cancelled = false;
    bool busy = false; // it gave up waiting: another connection kept a file locked all along
    QString error;     // the engine's message when it failed
};

// How long, all in all, a copy waits for another connection to let go of a file.
inline constexpr std::chrono::milliseconds kCopyBusyLimit{20000};

// Copies the database at `source` into `target` (created or replaced), a step of pages at a
// time so that other connections may write between steps. A copy that fails, is cancelled or
// gives up after waiting `busyLimit` for a lock leaves `target` as SQLite's own rollback
// leaves it: a target that existed keeps its content. The source is opened read-only and never
// created.
CopyResult CopyDatabase(const QString& source, const QString& target, const CopyProgress& progress = {},
                        std::chrono::milliseconds busyLimit = kCopyBusyLimit);

struct DbCheck {
    bool ok = false;            // a sound database of this program's version
    bool isDatabase = false;    // the file opened and holds a settings table
    bool needsRecovery = false; // the journal beside it holds a change cut off halfway
    QString version;            // DB_VERSION found ("" when none)
    QString error;              // what is wrong, for the log and the message
};

// The message for a file whose journal holds a change cut off halfway: opened read-only, as a
// file that is only to be read must be, it cannot be read as it stands.
QString NeedsRecoveryText(const QString& path);
// True for the engine's refusal to read such a file read-only.
bool IsNeedsRecovery(int extendedCode);

// PRAGMA integrity_check and the DB_VERSION row of the file at `path`, opened read-only: a
// missing file is reported, never created, and a change cut off halfway is never rolled back
// into it (needsRecovery). `expectedVersion` empty: any version is accepted.
DbCheck CheckDatabase(const QString& path, const QString& expectedVersion);

// True when an active login session of another workstation, or of another employee, is
// recorded in the main database, or when the sessions cannot be read (already reported):
// whole-file work (compaction, restore) waits for them to end.
bool OtherSessionActive();

} // namespace qv
