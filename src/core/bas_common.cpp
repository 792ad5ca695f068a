/*
 * Runs SQL for the rest of the program and turns database failures into log entries, message boxes
 * and plain return values. The query and execute functions take a connection, or fall back to the
 * shared one in qv::g(), and catch qv::DbError themselves, so a caller sees an empty value, false
 * or an error code instead of that exception. Failures go through ReportDbError, which logs first
 * and then shows the box, or puts it off while the shared connection is in a transaction. The
 * remaining functions prepare values for SQL, check required input, read the database clock and
 * build the log path.
 */
#include "core/bas_common.h"

#include "core/Clock.h"
#include "core/CoreHooks.h"
#include "core/LangText.h"
#include "core/SqliteConnection.h"
#include "core/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace bas_common {

namespace {

// A null argument means the shared connection, which may itself be null, so the result still needs
// a check.
IConnection* Resolve(IConnection* conn) { return conn ? conn : qv::g().gConn.get(); }

IConnection& Require(IConnection* conn)
{
    IConnection* c = Resolve(conn);
    // Throwing DbError here sends a missing or closed connection through the same catch blocks as
    // a failed statement.
    if (!c || !c->IsOpen()) throw qv::DbError(3709, QStringLiteral("The connection is not open."));
    return *c;
}

void Touch(bool noActivity)
{
    // Callers get here only after their statement has succeeded, so a failed one leaves the last
    // access time as it was.
    if (!noActivity) qv::g().gLastDbAccessTime = qv::clock::Now();
}

// The file last reported as one that cannot be written: every statement after it fails the
// same way, and one plain message says all there is to say. Another file is reported anew.
QString& CannotWriteReported()
{
    static QString path;
    return path;
}

// Holds its own copies of the texts, because the box may be shown after the DbError and the
// caller's strings are gone.
struct DbFailure {
    QString moduleName, procName;
    long errNo;
    QString description;
    qv::DbFault fault;
};

void ShowDbFailure(const DbFailure& f)
{
    // Starts as No, so an exception while the text is built or shown cannot end the program.
    int answer = qv::vbNo;
    try {
        switch (f.fault) {
        case qv::DbFault::CannotWrite: {
            IConnection* conn = Resolve(nullptr);
            const QString path = conn ? conn->Path() : qv::g().gDbPath;
            if (CannotWriteReported() == path) return;
            CannotWriteReported() = path;
            qv::ui().ShowMsg(ExpandTextMarks(13001).replace(QStringLiteral("%s1"), path), qv::vbCritical, QString(), 0);
            return;
        }
        case qv::DbFault::Duplicate: qv::ui().ShowMsg(ExpandTextMarks(13002), qv::vbExclamation, QString(), 0); return;
        case qv::DbFault::Busy:
        case qv::DbFault::Other: break;
        }
        QString text = ExpandTextMarks(2110);
        text.replace(QStringLiteral("%s1"), ErrLogPath());
        text.replace(QStringLiteral("%s2"), QString::number(f.errNo));
        text.replace(QStringLiteral("%s3"), f.description);
        text.replace(QStringLiteral("%s4"), f.moduleName);
        text.replace(QStringLiteral("%s5"), f.procName);
        // The second button is the default, so confirming the box without choosing keeps the
        // program running.
        answer = qv::ui().ShowMsg(text, qv::vbYesNo | qv::vbCritical | qv::vbDefaultButton2, QStringLiteral("Error!"), 0);
    } catch (...) {
        // The language database itself failed: the log holds the failure.
    }
    if (answer == qv::vbYes) {
        qv::RunBeforeEndProgram();
        qv::ui().EndProgram(1);
    }
}

} // namespace

Value GetSingleValue(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
                     bool noActivity, IConnection* conn)
{
    // Blank SQL gives an empty value without needing a connection and without a log entry.
    if (sql.trimmed().isEmpty()) return Value();
    try {
        Recordset rs = Require(conn).Query(sql, params);
        // No row gives the same empty value as a failed query, so the caller cannot tell them
        // apart by the result.
        Value v = rs.eof() || rs.FieldCount() == 0 ? Value() : rs[0];
        Touch(noActivity);
        return v;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e, sql);
        return Value();
    }
}

Recordset OpenRecordset(const QString& sql, const Params& params, const QString& moduleName, const QString& procName, int,
                        IConnection* conn, bool noActivity)
{
    try {
        Recordset rs = Require(conn).Query(sql, params);
        Touch(noActivity);
        return rs;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e, sql);
        // After a failure the caller gets a default-constructed Recordset, not an exception.
        return Recordset();
    }
}

bool RecFound(const QString& sql, const Params& params, const QString& moduleName, const QString& procName, bool noActivity,
              IConnection* conn)
{
    // One report under the caller's names is enough: the original reported a failed test twice.
    try {
        // The first row answers: the rest of a large result is never read.
        bool found = false;
        qv::QueryForward(Require(conn), sql, params, [&](const QStringList&, const std::vector<Value>&) {
            found = true;
            return false;
        });
        Touch(noActivity);
        return found;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e, sql);
        // False means either that no row was found or that the query failed; only the log and the
        // box tell which.
        return false;
    }
}

long ExecuteSQL(const QString& sql, const Params& params, const QString& moduleName, const QString& procName, bool noActivity,
                IConnection* conn, int64_t* rowsAffected)
{
    // Cleared before anything can throw, so a failed statement leaves 0 here and not an old count.
    if (rowsAffected) *rowsAffected = 0;
    try {
        const int64_t n = Require(conn).Execute(sql, params);
        if (rowsAffected) *rowsAffected = n;
        Touch(noActivity);
        // The file takes writes again: a later fault of the file is news once more.
        CannotWriteReported().clear();
        return 0;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e, sql);
        // 0 is kept for success: an error that carries code 0 is returned as -1.
        return e.code() != 0 ? e.code() : -1;
    }
}

void ReportDbError(const QString& moduleName, const QString& procName, long errNo, const QString& description, const QString& sql)
{
    ReportDbError(moduleName, procName, qv::DbError(static_cast<int>(errNo), description, sql), sql);
}

void ReportDbError(const QString& moduleName, const QString& procName, const qv::DbError& error, const QString& sql)
{
    // The log line is written at once, whatever happens to the box.
    ErrLog(error.code(), error.message(), moduleName, procName, sql.isEmpty() ? error.sql() : sql);
    DbFailure failure{moduleName, procName, error.code(), error.message(), error.fault()};
    IConnection* conn = Resolve(nullptr);
    // Id 0 stands for no open transaction, and also for no connection, so in both cases the box is
    // shown at once.
    const uint64_t transaction = conn ? conn->TransactionId() : 0;
    if (transaction == 0) {
        ShowDbFailure(failure);
        return;
    }
    // Inside a transaction the box waits until it has ended: every other workstation would
    // wait on the write lock for as long as the box stood unanswered. The transaction is one
    // operation, so its first failure is the one the user is told of.
    static uint64_t reportedTransaction = 0;
    // Only the box is dropped for later failures in the same transaction; their log entries are
    // already written above.
    if (reportedTransaction == transaction) return;
    reportedTransaction = transaction;
    // The failure is captured by value because this function has returned by the time the callback
    // runs.
    conn->AfterTransaction([failure] { ShowDbFailure(failure); });
}

bool RunInTransaction(const QString& moduleName, const QString& procName, const std::function<bool()>& work)
{
    try {
        // The transaction's scope ends before the report, so nothing stays locked while it is shown.
        qv::Transaction tx(Require(nullptr));
        // ExecuteSQL and the query functions swallow their DbError, so work must check their
        // results and return false itself; otherwise the commit below still goes ahead.
        if (!work()) return false;
        tx.Commit();
        return true;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e, QString());
        return false;
    }
}

Value NVL(const Value& value, const Value& def)
{
    if (value.isNothing()) return def;
    // Text made only of blanks counts as missing, while " a " comes back with its blanks intact.
    if (value.type() == Value::Type::Text && value.toString().trimmed().isEmpty()) return def;
    return value;
}

// Only doubles the single quotes, O'Brien becoming O''Brien; the caller adds the enclosing quotes,
// as ToSQLStr does.
QString QuoteSQL(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return t;
}

QString ToSQLStr(const Value& value)
{
    const Value blank = Value::null();
    // With null as the default, missing values and blank text both end up as the bare word null,
    // without quotes.
    if (NVL(value, blank).isNull()) return QStringLiteral("null");
    return u'\'' + QuoteSQL(value.toString()) + u'\'';
}

bool CheckRequired(const QString& fieldLabel, const Value& value)
{
    if (!value.toString().trimmed().isEmpty()) return true;
    qv::ui().ShowMsg(fieldLabel + u' ' + GetLangText(340), qv::vbExclamation, qv::g().gLangCap305, 0);
    return false;
}

QDateTime GetCurrentTime()
{
    IConnection* conn = Resolve(nullptr);
    const QString sql =
        QStringLiteral("SELECT ") + (conn ? conn->Dialect().Now() : QStringLiteral("NULL")) + QStringLiteral(" FROM sdummy");
    // Passes noActivity as true, so asking for the time does not move the last access time.
    // Without a connection this call reports error 3709 and gives an empty value.
    const Value v = GetSingleValue(sql, {}, QStringLiteral("bas_common"), QStringLiteral("GetCurrentTime"), true);
    const QDateTime t = v.toDateTime();
    // The caller always gets a valid date-time: when the query fails or its result is no date, it
    // is midnight on 1899-12-30.
    return t.isValid() ? t : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString ErrLogPath() { return GetAppFilePath(QStringLiteral("resterr.log")); }

void ErrLog(long errNo, const QString& description, const QString& moduleName, const QString& procName, const QString& statement)
{
    const QDateTime now = qv::clock::Now();
    const QLocale loc = QLocale::system();
    const QString crlf = QStringLiteral("\r\n");
    QString block;
    // The date follows the system's short format, but the time has a fixed 12-hour pattern, so
    // 19:30 is written as 07:30 with the afternoon mark.
    block += QStringLiteral("An error occured! Date:") + loc.toString(now.date(), QLocale::ShortFormat) +
             QStringLiteral("   Time: ") + loc.toString(now.time(), QStringLiteral("hh:mm AP")) + crlf;
    block += QStringLiteral("Error: ") + QString::number(errNo) + crlf;
    block += QStringLiteral("Description:") + description + crlf;
    block += QStringLiteral("ModuleName: ") + moduleName + crlf;
    block += QStringLiteral("Procedure: ") + procName + crlf;
    block += QStringLiteral("Version : ") + qv::g().gVersionText + crlf;
    block += QStringLiteral("DB Version : ") + qv::g().gDbVersion + crlf;
    block += QStringLiteral("Lang : ") + QString::number(qv::g().gLangIndex) + crlf;
    if (!statement.isEmpty()) block += QStringLiteral("Statement:") + statement + crlf;
    block += crlf + crlf;

    QFile f(ErrLogPath());
    // A log that cannot be opened is passed over silently; reporting it from here would lead back
    // into this function. Append mode keeps the earlier entries.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write(block.toUtf8());
}

QString GetAppFilePath(const QString& name)
{
    QString folder = qv::g().gAppPath.trimmed();
    // An empty folder gets no slash, so the bare name stays relative to the working directory
    // instead of pointing at the root. "/opt/app" and "/opt/app/" both give
    // "/opt/app/resterr.log".
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}

} // namespace bas_common
