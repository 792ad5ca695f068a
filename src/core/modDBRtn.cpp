#include "core/modDBRtn.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/SqliteConnection.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <QHash>
#include <QRegularExpression>
#include <array>
#include <optional>

namespace modDBRtn {

namespace {

const QString kModule = QStringLiteral("modDBRtn");

bool IsAllWritesGroup() { return qv::g().gRepGroupId == 99; }

QString NowText()
{
    auto* conn = qv::g().gConn.get();
    return conn ? conn->Dialect().Now() : qv::SqliteDialect().Now();
}

// A refusal is said once the transaction it happened in has ended, at once outside one: every
// other workstation would wait on the write lock for as long as the box stood unanswered.
void SayRefusal(const QString& text, int style)
{
    auto say = [text, style] { qv::ui().ShowMsg(text, style, QString(), 0); };
    if (auto* conn = qv::g().gConn.get()) {
        conn->AfterTransaction(std::move(say));
        return;
    }
    say();
}

QString ConditionTail(const QString& where)
{
    // Parenthesised so an OR in the caller's condition cannot widen the guard before it.
    return where.trimmed().isEmpty() ? QString() : QStringLiteral(" AND (") + where + u')';
}

QString TableOf(const QString& normalised)
{
    static const QRegularExpression upd(QStringLiteral("^UPDATE\\s+([^\\s]+)\\s+SET\\b"));
    static const QRegularExpression ins(QStringLiteral("^INSERT\\s+INTO\\s+([^\\s(]+)"));
    auto m = upd.match(normalised);
    if (m.hasMatch()) return m.captured(1);
    m = ins.match(normalised);
    if (m.hasMatch()) return m.captured(1);
    return QString();
}

} // namespace

bool IsPlainName(const QString& name)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,127}$"));
    return re.match(name).hasMatch();
}

void Columns::add(const QString& name, const qv::Value& v)
{
    names << name;
    marks << QStringLiteral("?");
    values.push_back(v.isEmpty() ? qv::Value::null() : v);
}

void Columns::addExpr(const char* name, const QString& expr)
{
    names << QString::fromLatin1(name);
    marks << expr;
}

QString Columns::insertSql(const QString& table, bool audited) const
{
    QStringList n = names;
    QStringList m = marks;
    if (audited) {
        n << QStringLiteral("&s1");
        m << QStringLiteral("&s2");
    }
    if (n.isEmpty()) return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" DEFAULT VALUES");
    return QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + n.join(u',') + QStringLiteral(") VALUES (") +
           m.join(u',') + u')';
}

QString Columns::updateSql(const QString& table, const QString& where, bool audited) const
{
    QStringList sets;
    for (int i = 0; i < names.size(); ++i) sets << names[i] + u'=' + marks[i];
    if (audited) sets << QStringLiteral("&s1");
    return QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") + sets.join(u',') + QStringLiteral(" WHERE ") + where;
}

QString ExpandInsertMarks(QString& sql)
{
    const auto& s = qv::g();
    sql.replace(QStringLiteral("&s1"), QStringLiteral("LastUpdated,LastUpdatedBy,Posted,ChangePosted,SourceSiteId"));
    sql.replace(QStringLiteral("&s2"), NowText() + u',' + QString::number(s.gLoginEmployeeId) + QStringLiteral(",0,0,") +
                                           QString::number(s.gCurrentSiteId));
    return sql;
}

QString ExpandUpdateMarks(QString& sql)
{
    sql.replace(QStringLiteral("&s1"), QStringLiteral(" LastUpdated=") + NowText() + QStringLiteral(", LastUpdatedBy=") +
                                           QString::number(qv::g().gLoginEmployeeId) +
                                           QStringLiteral(", Posted=0, ChangePosted=0 "));
    return sql;
}

QString ExpandAuditMarks(QString& sql)
{
    sql = sql.trimmed();
    const QString head = sql.left(6).toLower();
    if (head == QLatin1String("insert")) return ExpandInsertMarks(sql);
    if (head == QLatin1String("update")) return ExpandUpdateMarks(sql);
    return sql;
}

namespace {

// What the replication list says of the tables asked about in the write transaction open now.
// A save of many rows asks for its table once per row; the list cannot change under the
// transaction (it holds the write lock, and no program code writes the list), so the first
// answer stands until the transaction ends.
struct RepGroupAnswers {
    uint64_t transaction = 0;
    double group = 0;
    QHash<QString, bool> forceDelete; // listed tables by name (as asked), with their flag

    // The answers of the transaction open on the program's connection; null outside one.
    static RepGroupAnswers* Current()
    {
        static RepGroupAnswers answers;
        auto* conn = qv::g().gConn.get();
        const uint64_t tx = conn ? conn->TransactionId() : 0;
        if (tx == 0) return nullptr;
        if (answers.transaction != tx || answers.group != qv::g().gRepGroupId) {
            answers.transaction = tx;
            answers.group = qv::g().gRepGroupId;
            answers.forceDelete.clear();
        }
        return &answers;
    }
};

} // namespace

float GetTableRepGroup(const QString& table, bool& forceDelete)
{
    const auto& s = qv::g();
    RepGroupAnswers* known = RepGroupAnswers::Current();
    if (known) {
        const auto it = known->forceDelete.constFind(table);
        if (it != known->forceDelete.constEnd()) {
            forceDelete = it.value();
            return static_cast<float>(s.gRepGroupId);
        }
    }
    QString sql = QStringLiteral("SELECT RepGroupId,isForceDelete FROM S_ReplicationTable WHERE TableName=?");
    Params p{table};
    if (s.gRepGroupId > 0) {
        sql += QStringLiteral(" AND RepGroupId=?");
        p.emplace_back(s.gRepGroupId);
    }
    qv::Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("GetTableRepGroup"));
    if (!rs.IsOpen() || rs.eof()) return -1;
    forceDelete = rs[QStringLiteral("isForceDelete")].toBool();
    // Only a listed table is remembered: a refusal is rare and asks again.
    if (known) known->forceDelete.insert(table, forceDelete);
    return static_cast<float>(s.gRepGroupId);
}

bool CheckTableRepGroup(const QString& table)
{
    bool force = false;
    if (!IsAllWritesGroup() && GetTableRepGroup(table, force) != static_cast<float>(qv::g().gRepGroupId)) {
        SayRefusal(bas_common::GetLangText(4040), qv::vbExclamation);
        return false;
    }
    return true;
}

namespace {

// The last statements SaveRecord was given, read and expanded. A save that writes many rows
// passes one text for every row, and a save with dependants alternates between a few texts
// (the record, its grant): each is read (kind, table) and expanded once, not per row.
struct LastStatement {
    QString sql;
    long employee = 0;
    double site = 0;
    QString table; // upper case; empty when the kind was refused
    QString expanded;

    bool Matches(const QString& text) const
    {
        const auto& s = qv::g();
        return employee == s.gLoginEmployeeId && site == s.gCurrentSiteId && sql == text && !sql.isNull();
    }
};

// The statement kept for `sql`: the one already read, else a slot taken from the oldest.
// `known` tells which.
LastStatement& Last(const QString& sql, bool& known)
{
    static std::array<LastStatement, 4> last;
    static size_t next = 0;
    for (LastStatement& l : last)
        if (l.Matches(sql)) {
            known = true;
            return l;
        }
    known = false;
    LastStatement& slot = last[next];
    next = (next + 1) % last.size();
    return slot;
}

} // namespace

SaveResult SaveRecord(const QString& sql, const Params& params, const QString& moduleName, const QString& procName)
{
    SaveResult result;
    bool known = false;
    LastStatement& last = Last(sql, known);
    if (!known) {
        const QString normalised = sql.trimmed().toUpper();
        const QString head = normalised.left(6);
        if (head != QLatin1String("UPDATE") && head != QLatin1String("INSERT")) {
            SayRefusal(bas_common::GetLangText(4041) + QStringLiteral(" - ") + normalised, qv::vbInformation);
            return result;
        }
        last.sql = sql;
        last.employee = qv::g().gLoginEmployeeId;
        last.site = qv::g().gCurrentSiteId;
        last.table = TableOf(normalised);
        last.expanded = sql;
        ExpandAuditMarks(last.expanded);
    }
    // Copies (shared, not duplicated): a failure's report may save again before this returns.
    const QString table = last.table;
    const QString statement = last.expanded;
    bool force = false;
    if (!IsAllWritesGroup() && (table.isEmpty() || GetTableRepGroup(table, force) != static_cast<float>(qv::g().gRepGroupId))) {
        const QString text = bas_common::GetLangText(4040);
        SayRefusal(text, qv::vbExclamation);
        bas_common::ErrLog(0, text, moduleName, procName, sql);
        return result;
    }
    if (bas_common::ExecuteSQL(statement, params, moduleName, procName, false, nullptr, &result.rows) == 0) result.status = 0;
    return result;
}

bool DeleteOK(const QString& table, const QString& where, const Params& params, float& repGroup, bool& forceDelete)
{
    if (!IsPlainName(table)) return false;
    const QString tail = ConditionTail(where);
    repGroup = GetTableRepGroup(table, forceDelete);
    if (forceDelete) return true;
    if (!IsAllWritesGroup() && repGroup != static_cast<float>(qv::g().gRepGroupId)) {
        const QString text = bas_common::GetLangText(4055);
        SayRefusal(text, qv::vbExclamation);
        bas_common::ErrLog(0, text, kModule, QStringLiteral("DeleteOK"), QString());
        return false;
    }
    if (repGroup == 1) {
        // Nothing matches: nothing to protect, so deleting "if present" is allowed.
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE 1=1") + tail, params, kModule,
                                  QStringLiteral("DeleteRecord")))
            return true;
        if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE NOT Posted") + tail, params,
                                  kModule, QStringLiteral("DeleteRecord"))) {
            SayRefusal(bas_common::GetLangText(4029), qv::vbExclamation);
            return false;
        }
    }
    return true;
}

float DeleteRecord(const QString& table, const QString& where, const Params& params)
{
    float group = -1;
    bool force = false;
    if (!DeleteOK(table, where, params, group, force)) return -1;
    auto* conn = qv::g().gConn.get();
    if (!conn || !conn->IsOpen()) return -1;
    const QString tail = ConditionTail(where);
    const QString proc = QStringLiteral("DeleteRecord");
    try {
        qv::Transaction tx(*conn);
        if (group != 99 && force) {
            qv::Recordset rs = bas_common::OpenRecordset(
                QStringLiteral("SELECT * FROM ") + table + QStringLiteral(" WHERE Posted") + tail, params, kModule, proc);
            if (!rs.IsOpen()) return -1;
            const QString ins =
                QStringLiteral("INSERT INTO S_RepChangeLog (ReplicationTableName,TablePK,UpdateAction) VALUES (?,?,'D')");
            for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
                if (bas_common::ExecuteSQL(ins, {table, rs[0]}, kModule, proc) != 0) return -1;
            }
        }
        const long rc = bas_common::ExecuteSQL(QStringLiteral("DELETE FROM ") + table + QStringLiteral(" WHERE 1=1") + tail,
                                               params, kModule, proc);
        if (rc != 0) return static_cast<float>(rc);
        tx.Commit();
        return 0;
    } catch (const qv::DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, QString());
        return e.code() != 0 ? static_cast<float>(e.code()) : -1.0f;
    }
}

long GetPk(const QString& table, const QString& keyColumn, qv::IConnection* conn)
{
    return GetPkBlock(table, 1, keyColumn, conn);
}

long GetPkBlock(const QString& table, long count, const QString& keyColumn, qv::IConnection* conn)
{
    const QString column = keyColumn.isEmpty() ? QStringLiteral("id") : keyColumn;
    const QString proc = QStringLiteral("GetPk");
    if (!IsPlainName(table) || !IsPlainName(column)) {
        bas_common::ReportDbError(kModule, proc, -1, QStringLiteral("Not a table or column name."), QString());
        return 0;
    }
    if (!conn) conn = qv::g().gConn.get();
    QString sql;
    try {
        if (!conn || !conn->IsOpen()) throw qv::DbError(3709, QStringLiteral("The connection is not open."));
        // The sequence row is read and moved on inside one write transaction, so two
        // workstations asking at once are served one after the other. A caller that holds the
        // write transaction already needs no savepoint: the step reads, then writes one
        // statement, which the database undoes whole when it fails, and the key is taken for
        // good when the caller commits.
        std::optional<qv::Transaction> tx;
        if (conn->TransactionDepth() == 0) tx.emplace(*conn);
        // The table's own largest key also counts, so rows written by other means are never overrun.
        sql = QStringLiteral("SELECT (SELECT NextKey FROM S_KeySequence WHERE TableName=? AND ColumnName=?) AS NextKey,"
                             "(SELECT MAX(") +
              column + QStringLiteral(") FROM ") + table + QStringLiteral(") AS LastKey");
        qv::Recordset rs = conn->Query(sql, {table, column});
        const bool listed = !rs[0].isNothing();
        int64_t next = rs[1].isNothing() ? 1 : rs[1].toInt() + 1;
        if (listed) next = std::max<int64_t>(next, rs[0].toInt());
        if (next < 1) next = 1;
        const int64_t after = next + std::max<long>(count, 1);
        if (!listed) {
            sql = QStringLiteral("INSERT INTO S_KeySequence (TableName,ColumnName,NextKey) VALUES (?,?,?)");
            conn->Execute(sql, {table, column, static_cast<long long>(after)});
        } else {
            sql = QStringLiteral("UPDATE S_KeySequence SET NextKey=? WHERE TableName=? AND ColumnName=?");
            conn->Execute(sql, {static_cast<long long>(after), table, column});
        }
        if (tx) tx->Commit();
        return static_cast<long>(next);
    } catch (const qv::DbError& e) {
        bas_common::ReportDbError(kModule, proc, e, sql);
        return 0;
    }
}

} // namespace modDBRtn
