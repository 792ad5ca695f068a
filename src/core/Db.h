#pragma once
// The engine seam: a connection, its SQL dialect and a client-side, static recordset.
// Only SqliteConnection/SqliteDialect know which engine is behind them.
#include "core/Value.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

namespace qv {

// What a failure means to the user, whatever the engine's number for it.
enum class DbFault {
    Other,
    CannotWrite, // the file is read-only, was moved or deleted, cannot be reached, or the disk is full
    Duplicate,   // a unique index refused a second row with the same value
    Busy,        // another workstation kept the database locked for longer than the wait
};

// A failed statement or open. `code` is the engine's error number (never 0), `sql` the
// statement text with its placeholders: bound values are never part of an error.
class DbError : public std::runtime_error {
public:
    DbError(int code, const QString& message, const QString& sql = QString(), DbFault fault = DbFault::Other)
        : std::runtime_error(message.toStdString()), code_(code), message_(message), sql_(sql), fault_(fault)
    {}
    int code() const { return code_; }
    const QString& message() const { return message_; }
    const QString& sql() const { return sql_; }
    DbFault fault() const { return fault_; }

private:
    int code_;
    QString message_;
    QString sql_;
    DbFault fault_;
};

// All rows are read when it is opened; navigation never touches the database again.
class Recordset {
public:
    Recordset() = default;
    Recordset(QStringList names, std::vector<std::vector<Value>> rows);

    bool IsOpen() const { return open_; }
    void Close();

    bool eof() const { return !open_ || pos_ >= static_cast<int>(rows_.size()); }
    bool bof() const { return !open_ || pos_ < 0 || rows_.empty(); }
    void MoveFirst() { pos_ = 0; }
    void MoveNext()
    {
        if (pos_ < static_cast<int>(rows_.size())) ++pos_;
    }
    void MovePrevious()
    {
        if (pos_ >= 0) --pos_;
    }
    void MoveLast() { pos_ = static_cast<int>(rows_.size()) - 1; }
    // 0-based row position; -1 before the first row, RecordCount() after the last.
    int AbsolutePosition() const { return pos_; }
    void Move(int row) { pos_ = row; }

    int RecordCount() const { return static_cast<int>(rows_.size()); }
    int FieldCount() const { return names_.size(); }
    QString FieldName(int i) const { return names_.value(i); }
    const QStringList& FieldNames() const { return names_; }
    // -1 when there is no such field; names compare without regard to case.
    int FieldIndex(const QString& name) const;

    // The current row's value. Throws DbError when there is no current row or no such field,
    // as the original recordset raised an error for the caller to trap.
    const Value& operator[](int i) const;
    const Value& operator[](const QString& name) const;
    const Value& operator[](const char* name) const { return (*this)[QString::fromUtf8(name)]; }
    const Value& Field(const QString& name) const { return (*this)[name]; }

    // Direct access for code that walks every row (grids, reports).
    const std::vector<std::vector<Value>>& Rows() const { return rows_; }

private:
    bool open_ = false;
    int pos_ = 0;
    QStringList names_;
    QHash<QString, int> index_;
    std::vector<std::vector<Value>> rows_;
};

// Engine-specific fragments of SQL text. Callers place them into their statements.
class ISqlDialect {
public:
    virtual ~ISqlDialect() = default;
    virtual QString Now() const = 0; // the local date-time of the database
    virtual QString TrueValue() const = 0;
    virtual QString FalseValue() const = 0;
    virtual QString Iif(const QString& cond, const QString& a, const QString& b) const = 0;
    virtual QString Nvl(const QString& expr, const QString& repl) const = 0;
    virtual QString DateLiteral(const QDateTime& dt) const = 0;
    virtual QString Format(const QString& expr, const QString& pattern) const = 0;
    virtual QString DatePart(const QString& code, const QString& expr) const = 0;
    virtual QString DateDiff(const QString& code, const QString& a, const QString& b) const = 0;
    virtual QString DateAdd(const QString& code, const QString& n, const QString& expr) const = 0;
    virtual QString DateTime(const QString& date, const QString& time) const = 0;
    virtual QString TimeValue(const QString& expr) const = 0;
    virtual QString DateValue(const QString& expr) const = 0;
    // The number a text starts with, 0 when it starts with none ("10A" 10, "A1" 0).
    virtual QString Val(const QString& expr) const = 0;
    virtual QString Weekday(const QString& expr) const = 0;
    virtual QString Round(const QString& expr, const QString& decimals) const = 0;
    virtual QString Limit(const QString& select, int n) const = 0;
    virtual QString BeginTransaction() const = 0;
    virtual QString CommitTransaction() const = 0;
    virtual QString RollbackTransaction() const = 0;
    virtual QString Savepoint(const QString& name) const = 0;
    virtual QString ReleaseSavepoint(const QString& name) const = 0;
    virtual QString RollbackToSavepoint(const QString& name) const = 0;
};

class IConnection {
public:
    virtual ~IConnection() = default;
    virtual bool IsOpen() const = 0;
    virtual void Close() = 0;
    virtual QString Path() const = 0;
    virtual const ISqlDialect& Dialect() const = 0;

    // Both throw DbError. Values bind to "?" placeholders in order.
    virtual Recordset Query(const QString& sql, const Params& params = {}) = 0;
    // Returns the number of rows changed.
    virtual int64_t Execute(const QString& sql, const Params& params = {}) = 0;
    // Runs a script of several statements without parameters (schema files).
    virtual void ExecuteScript(const QString& sql) = 0;
    virtual int64_t LastInsertId() = 0;

    // Nested transactions: the outermost begins a write transaction, inner ones are savepoints.
    void Begin();
    // Begin for work that may skip its turn: the outermost transaction begins only when the
    // write lock can be had at once; false, with nothing begun, while another connection
    // holds it. Inside a transaction it opens a savepoint as Begin does.
    bool TryBegin();
    void Commit();
    void Rollback();
    int TransactionDepth() const { return depth_; }
    // The outermost transaction open now, unique for the whole run; 0 when none is open.
    uint64_t TransactionId() const { return depth_ > 0 ? transactionId_ : 0; }
    // Runs `f` once the outermost transaction has ended, committed or rolled back, so that
    // nothing it does (a message box waiting for an answer) holds the write lock; at once when
    // no transaction is open.
    void AfterTransaction(std::function<void()> f);

protected:
    // Begins the outermost write transaction without waiting for a busy database: false when
    // it is busy; any other failure throws DbError.
    virtual bool BeginWithoutWaiting()
    {
        Execute(Dialect().BeginTransaction());
        return true;
    }

private:
    void RunAfterTransaction();

    int depth_ = 0;
    uint64_t transactionId_ = 0;
    std::vector<std::function<void()>> afterTransaction_;
};

// Tag of a transaction that does not wait for a busy database (IConnection::TryBegin).
struct DontWait {};
inline constexpr DontWait kDontWait{};

// Rolls back unless committed. Nested scopes become savepoints of the outer transaction.
class Transaction {
public:
    explicit Transaction(IConnection& conn) : conn_(conn) { conn_.Begin(); }
    // Active() tells whether it began; one that did not holds nothing and commits nothing.
    Transaction(IConnection& conn, DontWait) : conn_(conn), active_(conn.TryBegin()) {}
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    ~Transaction();
    void Commit();
    void Rollback();
    bool Active() const { return active_; }

private:
    IConnection& conn_;
    bool active_ = true;
};

enum class OpenMode { Existing, Create };

// Opens a database file of the engine in use. Throws DbError; with OpenMode::Existing a
// missing file is an error and no file is created.
std::unique_ptr<IConnection> OpenDatabase(const QString& path, OpenMode mode = OpenMode::Existing);

} // namespace qv
