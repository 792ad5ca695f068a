#pragma once
#include "core/Db.h"

#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <mutex>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;
struct sqlite3_value;

namespace qv {

class SqliteDialect : public ISqlDialect {
public:
    QString Now() const override;
    QString TrueValue() const override { return QStringLiteral("-1"); }
    QString FalseValue() const override { return QStringLiteral("0"); }
    QString Iif(const QString& cond, const QString& a, const QString& b) const override;
    QString Nvl(const QString& expr, const QString& repl) const override;
    QString DateLiteral(const QDateTime& dt) const override;
    QString Format(const QString& expr, const QString& pattern) const override;
    QString DatePart(const QString& code, const QString& expr) const override;
    QString DateDiff(const QString& code, const QString& a, const QString& b) const override;
    QString DateAdd(const QString& code, const QString& n, const QString& expr) const override;
    QString DateTime(const QString& date, const QString& time) const override;
    QString TimeValue(const QString& expr) const override;
    QString DateValue(const QString& expr) const override;
    QString Val(const QString& expr) const override;
    QString Weekday(const QString& expr) const override;
    QString Round(const QString& expr, const QString& decimals) const override;
    QString Limit(const QString& select, int n) const override;
    QString BeginTransaction() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    QString CommitTransaction() const override { return QStringLiteral("COMMIT"); }
    QString RollbackTransaction() const override { return QStringLiteral("ROLLBACK"); }
    QString Savepoint(const QString& n) const override { return QStringLiteral("SAVEPOINT ") + n; }
    QString ReleaseSavepoint(const QString& n) const override { return QStringLiteral("RELEASE SAVEPOINT ") + n; }
    QString RollbackToSavepoint(const QString& n) const override { return QStringLiteral("ROLLBACK TO SAVEPOINT ") + n; }
};

// The reader of a forward-only read: the column names and one row; false stops the read.
using RowReader = std::function<bool(const QStringList& names, const std::vector<Value>& row)>;

// Reads the rows of a statement one at a time, as the engine steps through them, without
// keeping them: for readers of many rows (reports). An engine without a stepping cursor reads
// them all first. Throws DbError.
void QueryForward(IConnection& conn, const QString& sql, const Params& params, const RowReader& onRow);

// QueryForward with the rows read ahead on a second thread while `onRow` handles those already
// read: a long list costs about the longer of the two rather than their sum. For readers that
// only read (reports): `onRow` may query the connection, but a row it changes may already have
// been read as it was. A short list is read on the caller's thread alone. Throws DbError after
// the rows read before the fault.
void QueryForwardAhead(IConnection& conn, const QString& sql, const Params& params, const RowReader& onRow);

class SqliteConnection : public IConnection {
public:
    SqliteConnection(const QString& path, OpenMode mode);
    ~SqliteConnection() override;

    bool IsOpen() const override { return db_ != nullptr; }
    void Close() override;
    QString Path() const override { return path_; }
    const ISqlDialect& Dialect() const override { return dialect_; }
    Recordset Query(const QString& sql, const Params& params = {}) override;
    int64_t Execute(const QString& sql, const Params& params = {}) override;
    void ExecuteScript(const QString& sql) override;
    int64_t LastInsertId() override;
    // A forward-only read: each row is handed over as the engine steps to it and is not kept.
    void QueryForward(const QString& sql, const Params& params, const RowReader& onRow);
    void QueryForwardAhead(const QString& sql, const Params& params, const RowReader& onRow);

    sqlite3* Handle() const { return db_; }

protected:
    bool BeginWithoutWaiting() override;

private:
    class Use;
    class Ahead;
    // A statement already being stepped (a read that queries again from its rows) is prepared
    // afresh and `own` set: the caller finalizes it.
    sqlite3_stmt* Prepare(const QString& sql, bool& own);
    sqlite3_stmt* PrepareText(const QString& sql, bool& own);
    // Throws DbError for a statement other than a read (none: a script) while a transaction of
    // ours is open that the engine has already dropped; a statement of the caller's own is
    // finalized first.
    void RequireOpenTransaction(const QString& sql, sqlite3_stmt* st, bool own) const;
    void Bind(sqlite3_stmt* st, const QString& sql, const Params& params);
    [[noreturn]] void Fail(const QString& sql);
    // Keeps the statements being stepped unless `all`.
    void ClearCache(bool all);

    sqlite3* db_ = nullptr;
    QString path_;
    SqliteDialect dialect_;
    QHash<QString, sqlite3_stmt*> cache_;
    // Cached statements a read or write of this connection is using now.
    QSet<sqlite3_stmt*> held_;
    // While a read-ahead's reader steps on its own thread, each use of the connection from its
    // own thread waits for the reader's batch to end: an SQLite connection serves one thread at
    // a time. Counted on the connection's thread.
    std::recursive_mutex use_;
    int readingAhead_ = 0;
};

// What an SQLite result code means to the user.
DbFault SqliteFault(int code);

// The SQL functions the original engine had and SQLite lacks, under names that cannot
// clash with built-ins: qv_now, qv_format, qv_datepart, qv_datediff, qv_dateadd,
// qv_weekday, qv_timevalue, qv_datevalue, qv_datetime, qv_round; and the functions provided
// from above (ProvideSqlFunction).
void RegisterSqlFunctions(sqlite3* db);

// The arguments of a provided SQL function, read where the engine holds them.
class SqlArgs {
public:
    SqlArgs(sqlite3_value** values, int count) : values_(values), count_(count) {}
    int Count() const { return count_; }
    bool IsNull(int i) const;
    // As a number; a text that is none gives 0.
    double Number(int i) const;
    // As UTF-8 text, valid while the call lasts; empty for Null.
    QByteArrayView Text(int i) const;

private:
    sqlite3_value** values_;
    int count_;
};
// A number function of SQL whose rule belongs to a library above the data layer (a check line's
// amount is the check rules'), so that no view, trigger or statement writes that rule a second
// time. The library provides it once as it is loaded, before a database is opened; every
// connection opened from then on knows it by `name` (one of the same name and argument count is
// replaced). The result is a number, or Null for none.
using ProvidedSqlFunction = std::optional<double> (*)(const SqlArgs& args);
void ProvideSqlFunction(const char* name, int argc, ProvidedSqlFunction fn);

} // namespace qv
