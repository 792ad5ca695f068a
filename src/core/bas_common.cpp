#include "core/bas_common.h"

#include "core/Clock.h"
#include "core/CoreHooks.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"

#include <QDir>
#include <QFile>
#include <QLocale>

namespace bas_common {

namespace {

IConnection* Resolve(IConnection* conn) { return conn ? conn : qv::g().gConn.get(); }

IConnection& Require(IConnection* conn)
{
    IConnection* c = Resolve(conn);
    if (!c || !c->IsOpen()) throw qv::DbError(3709, QStringLiteral("The connection is not open."));
    return *c;
}

void Touch(bool noActivity)
{
    if (!noActivity) qv::g().gLastDbAccessTime = qv::clock::Now();
}

} // namespace

Value GetSingleValue(const QString& sql, const Params& params, const QString& moduleName, const QString& procName,
                     bool noActivity, IConnection* conn)
{
    if (sql.trimmed().isEmpty()) return Value();
    try {
        Recordset rs = Require(conn).Query(sql, params);
        Value v = rs.eof() || rs.FieldCount() == 0 ? Value() : rs[0];
        Touch(noActivity);
        return v;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e.code(), e.message(), sql);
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
        ReportDbError(moduleName, procName, e.code(), e.message(), sql);
        return Recordset();
    }
}

bool RecFound(const QString& sql, const Params& params, const QString& moduleName, const QString& procName, bool noActivity,
              IConnection* conn)
{
    // One report under the caller's names is enough: the original reported a failed test twice.
    try {
        Recordset rs = Require(conn).Query(sql, params);
        Touch(noActivity);
        return !rs.eof();
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e.code(), e.message(), sql);
        return false;
    }
}

long ExecuteSQL(const QString& sql, const Params& params, const QString& moduleName, const QString& procName, bool noActivity,
                IConnection* conn, int64_t* rowsAffected)
{
    if (rowsAffected) *rowsAffected = 0;
    try {
        const int64_t n = Require(conn).Execute(sql, params);
        if (rowsAffected) *rowsAffected = n;
        Touch(noActivity);
        return 0;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e.code(), e.message(), sql);
        return e.code() != 0 ? e.code() : -1;
    }
}

void ReportDbError(const QString& moduleName, const QString& procName, long errNo, const QString& description, const QString& sql)
{
    int answer = qv::vbNo;
    try {
        QString text = ExpandTextMarks(2110);
        text.replace(QStringLiteral("%s1"), ErrLogPath());
        text.replace(QStringLiteral("%s2"), QString::number(errNo));
        text.replace(QStringLiteral("%s3"), description);
        text.replace(QStringLiteral("%s4"), moduleName);
        text.replace(QStringLiteral("%s5"), procName);
        answer = qv::ui().ShowMsg(text, qv::vbYesNo | qv::vbQuestion | qv::vbDefaultButton2, QStringLiteral("Error!"), 0);
    } catch (...) {}
    ErrLog(errNo, description, moduleName, procName, sql);
    if (answer == qv::vbYes) {
        qv::RunBeforeEndProgram();
        qv::ui().EndProgram(1);
    }
}

bool RunInTransaction(const QString& moduleName, const QString& procName, const std::function<bool()>& work)
{
    try {
        // The transaction's scope ends before the report, so nothing stays locked while it is shown.
        qv::Transaction tx(Require(nullptr));
        if (!work()) return false;
        tx.Commit();
        return true;
    } catch (const qv::DbError& e) {
        ReportDbError(moduleName, procName, e.code(), e.message(), QString());
        return false;
    }
}

Value NVL(const Value& value, const Value& def)
{
    if (value.isNothing()) return def;
    if (value.type() == Value::Type::Text && value.toString().trimmed().isEmpty()) return def;
    return value;
}

QString QuoteSQL(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return t;
}

QString ToSQLStr(const Value& value)
{
    const Value blank = Value::null();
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
    const Value v = GetSingleValue(sql, {}, QStringLiteral("bas_common"), QStringLiteral("GetCurrentTime"), true);
    const QDateTime t = v.toDateTime();
    return t.isValid() ? t : QDateTime(QDate(1899, 12, 30), QTime(0, 0));
}

QString ErrLogPath() { return GetAppFilePath(QStringLiteral("resterr.log")); }

void ErrLog(long errNo, const QString& description, const QString& moduleName, const QString& procName, const QString& statement)
{
    const QDateTime now = qv::clock::Now();
    const QLocale loc = QLocale::system();
    const QString crlf = QStringLiteral("\r\n");
    QString block;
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
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
    f.write(block.toUtf8());
}

QString GetAppFilePath(const QString& name)
{
    QString folder = qv::g().gAppPath.trimmed();
    if (!folder.isEmpty() && !folder.endsWith(u'/')) folder += u'/';
    return folder + name;
}

} // namespace bas_common
