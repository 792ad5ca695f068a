#include "core/DbMaintenance.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <sqlite3.h>
#include <thread>

namespace qv {

namespace {

struct Handle {
    sqlite3* db = nullptr;
    ~Handle()
    {
        if (db) sqlite3_close_v2(db);
    }
};

int Open(const QString& path, int flags, Handle& h)
{
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &h.db, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) sqlite3_busy_timeout(h.db, 5000);
    return rc;
}

QString Message(sqlite3* db, int rc)
{
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(rc));
}

// Pages per step: small enough that a writer of another workstation waits only a moment.
constexpr int kStepPages = 256;
// A source that other connections keep changing restarts the copy at each step; after this
// many restarts the rest is copied in one step, holding the read lock until it is done.
constexpr int kMaxRestarts = 20;
// A step waits this long for a lock itself; the copy's own loop does the rest of the waiting,
// so Cancel is honoured and the wait as a whole is bounded.
constexpr int kStepWaitMs = 100;

// Notes why a read-only open or read failed: a journal holding a change cut off halfway.
void NoteFailure(DbCheck& c, sqlite3* db, int rc)
{
    c.error = Message(db, rc);
    if (db && IsNeedsRecovery(sqlite3_extended_errcode(db))) c.needsRecovery = true;
}

} // namespace

bool IsNeedsRecovery(int extendedCode)
{
    return extendedCode == SQLITE_READONLY_ROLLBACK || extendedCode == SQLITE_READONLY_RECOVERY;
}

QString NeedsRecoveryText(const QString& path) { return bas_common::FillPercentMarks(bas_common::GetLangText(13031), {path}); }

CopyResult CopyDatabase(const QString& source, const QString& target, const CopyProgress& progress,
                        std::chrono::milliseconds busyLimit)
{
    CopyResult r;
    if (!QFileInfo(source).isFile()) {
        r.error = QStringLiteral("%1: no such file").arg(source);
        return r;
    }
    Handle src, dst;
    int rc = Open(source, SQLITE_OPEN_READONLY, src);
    if (rc != SQLITE_OK) {
        r.error = Message(src.db, rc);
        return r;
    }
    rc = Open(target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, dst);
    if (rc != SQLITE_OK) {
        r.error = Message(dst.db, rc);
        return r;
    }
    // A reader of another workstation on the target (or a writer committing on the source)
    // made each step wait out the busy timeout and the copy retry it for ever: the steps now
    // wait briefly, and the copy gives up once the locks have held it up for busyLimit.
    for (sqlite3* db : {src.db, dst.db}) sqlite3_busy_timeout(db, kStepWaitMs);
    sqlite3_backup* b = sqlite3_backup_init(dst.db, "main", src.db, "main");
    if (!b) {
        r.error = Message(dst.db, sqlite3_errcode(dst.db));
        return r;
    }
    int restarts = 0;
    int lastRemaining = -1;
    QElapsedTimer waiting;
    for (;;) {
        const int pages = restarts >= kMaxRestarts ? -1 : kStepPages;
        rc = sqlite3_backup_step(b, pages);
        const int remaining = sqlite3_backup_remaining(b);
        const int total = sqlite3_backup_pagecount(b);
        if (rc == SQLITE_DONE) break;
        if (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (rc == SQLITE_OK) {
                waiting.invalidate();
            } else if (!waiting.isValid()) {
                waiting.start();
            } else if (waiting.elapsed() >= busyLimit.count()) {
                r.busy = true;
                break;
            }
            if (lastRemaining >= 0 && remaining > lastRemaining) ++restarts;
            lastRemaining = remaining;
            if (progress && !progress(total - remaining, total)) {
                r.cancelled = true;
                break;
            }
            if (rc != SQLITE_OK) std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        break; // a real failure: disk full, I/O error, not a database
    }
    const int pageCount = sqlite3_backup_pagecount(b);
    const int finish = sqlite3_backup_finish(b);
    if (r.cancelled) return r;
    if (r.busy) {
        r.error = QString::fromUtf8(sqlite3_errstr(SQLITE_BUSY));
        return r;
    }
    if (rc != SQLITE_DONE || finish != SQLITE_OK) {
        r.error = Message(dst.db, rc != SQLITE_DONE ? rc : finish);
        return r;
    }
    if (progress) progress(pageCount, pageCount);
    r.ok = true;
    return r;
}

DbCheck CheckDatabase(const QString& path, const QString& expectedVersion)
{
    DbCheck c;
    const QFileInfo file(path);
    if (!file.isFile()) {
        c.error = QStringLiteral("%1: no such file").arg(path);
        return c;
    }
    if (file.size() == 0) {
        c.error = QStringLiteral("%1: empty file").arg(path);
        return c;
    }
    Handle h;
    const int rc = Open(path, SQLITE_OPEN_READONLY, h);
    if (rc != SQLITE_OK) {
        c.error = Message(h.db, rc);
        return c;
    }
    sqlite3_stmt* st = nullptr;
    // The first row of integrity_check is "ok" on a sound file, else the first fault found.
    if (sqlite3_prepare_v2(h.db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK) {
        NoteFailure(c, h.db, sqlite3_errcode(h.db));
        return c;
    }
    QString integrity;
    if (sqlite3_step(st) == SQLITE_ROW)
        integrity = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    else
        NoteFailure(c, h.db, sqlite3_errcode(h.db));
    sqlite3_finalize(st);
    if (integrity != QLatin1String("ok")) {
        if (c.error.isEmpty()) c.error = integrity;
        return c;
    }
    if (sqlite3_prepare_v2(h.db, "SELECT paravalue FROM sysinfo WHERE paraname='DB_VERSION' AND paratype='VER'", -1, &st,
                           nullptr) != SQLITE_OK) {
        c.error = Message(h.db, sqlite3_errcode(h.db));
        return c; // no settings table: not a database of this program
    }
    c.isDatabase = true;
    if (sqlite3_step(st) == SQLITE_ROW) c.version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    if (!expectedVersion.isEmpty() && c.version != expectedVersion) {
        c.error = QStringLiteral("version %1, expected %2").arg(c.version, expectedVersion);
        return c;
    }
    c.ok = true;
    return c;
}

bool OtherSessionActive()
{
    const auto& s = g();
    // The employee's own second session on another workstation counts too: that workstation
    // would keep using the file the operation replaces.
    const Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Session WHERE SessStatus='A' AND (EmployeeID <> ? OR "
                                                 "COALESCE(WorkStationName, '') <> ?) LIMIT 1"),
                                  {Value(static_cast<qlonglong>(s.gLoginEmployeeId)), Value(s.gWorkstationName)},
                                  QStringLiteral("DbMaintenance"), QStringLiteral("OtherSessionActive"));
    // A read that failed (another workstation holding the file locked) proves no one is gone:
    // taken for none, it let a restore or compaction run on a file others still use.
    return !rs.IsOpen() || !rs.eof();
}

} // namespace qv
