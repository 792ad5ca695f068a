#include "DemoData.h"
#include "core/Schema.h"

#include <QFile>
#include <QFileInfo>

namespace qvdbgen {

bool WriteDatabase(const QString& path, const QString& dbRoot, bool busyYear, bool overwrite, const Options& opts, QString* error,
                   Outcome* out)
{
    if (QFileInfo::exists(path) && !overwrite) {
        if (error) *error = QStringLiteral("%1 exists; it is kept (--force writes over it)").arg(path);
        return false;
    }
    Outcome local;
    Outcome& o = out ? *out : local;
    Options op = opts;
    if (op.pictureFolder.isEmpty()) op.pictureFolder = QFileInfo(path).absolutePath();
    const QString tmp = path + QStringLiteral(".tmp");
    QFile::remove(tmp);
    try {
        auto conn = qv::OpenDatabase(tmp, qv::OpenMode::Create);
        // A new file nobody else opens yet: a crash leaves only the temporary file behind, so it
        // needs neither syncs nor a journal (a failure removes the file rather than roll back).
        conn->Execute(QStringLiteral("PRAGMA synchronous=OFF"));
        conn->Query(QStringLiteral("PRAGMA journal_mode=OFF"));
        // A year of lines updates four indexes; a large cache keeps their pages from spilling.
        conn->Execute(QStringLiteral("PRAGMA cache_size=-524288"));
        qv::schema::BuildMainDatabase(*conn, dbRoot);
        AddSuperUser(*conn, op.adminLogin, op.adminPassword);
        WriteDemo(*conn, op, o);
        if (busyYear) WriteBusyYear(*conn, op, o);
        // A database that has run for a year has the planner statistics the program's exits
        // gathered (PRAGMA optimize): without them the planner reads a year of checks through the
        // status index (nearly all closed) instead of the date index. Bounded like the exit's.
        conn->Query(QStringLiteral("PRAGMA analysis_limit=1000"));
        conn->Execute(QStringLiteral("ANALYZE"));
        conn->Query(QStringLiteral("PRAGMA journal_mode=DELETE"));
        conn->Close();
    } catch (const qv::DbError& e) {
        if (error) *error = e.message();
        QFile::remove(tmp);
        return false;
    }
    QFile::remove(path);
    if (!QFile::rename(tmp, path)) {
        if (error) *error = QStringLiteral("cannot write %1").arg(path);
        QFile::remove(tmp);
        return false;
    }
    return true;
}

} // namespace qvdbgen
