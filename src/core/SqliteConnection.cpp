#include "core/SqliteConnection.h"
#include "core/NaturalOrder.h"

#include "core/AwakeWait.h"
#include "core/Clock.h"
#include "core/OpenAhead.h"
#include "core/VbFunctions.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QThreadPool>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

namespace qv {

namespace {

constexpr int kBusyTimeoutMs = 10000;
constexpr int kStatementCacheSize = 128;

// Waits for another workstation's lock in steps of a fraction of a millisecond, then of two,
// up to the timeout. SQLite's own handler sleeps the longer the longer it has waited (up to
// 100 ms a try), so in a rush a writer that had waited a while kept losing the freed lock to
// those that came after it, and some waited out the whole timeout. One wait at a time on a
// thread: its start is the thread's own.
int WaitForLock(void*, int tries)
{
    thread_local std::chrono::steady_clock::time_point since;
    const auto now = std::chrono::steady_clock::now();
    if (tries == 0) since = now;
    if (now - since >= std::chrono::milliseconds(kBusyTimeoutMs)) return 0;
    std::this_thread::sleep_for(std::chrono::microseconds(tries < 20 ? 500 : 2000));
    return 1;
}

void WaitForLocks(sqlite3* db, bool wait) { sqlite3_busy_handler(db, wait ? WaitForLock : nullptr, nullptr); }

QString Quoted(const QString& text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("''"));
    return u'\'' + t + u'\'';
}

} // namespace

// ---- dialect -------------------------------------------------------------------------

QString SqliteDialect::Now() const { return QStringLiteral("qv_now()"); }

QString SqliteDialect::Iif(const QString& cond, const QString& a, const QString& b) const
{
    return QStringLiteral("(CASE WHEN %1 THEN %2 ELSE %3 END)").arg(cond, a, b);
}

QString SqliteDialect::Nvl(const QString& expr, const QString& repl) const
{
    return QStringLiteral("COALESCE(%1,%2)").arg(expr, repl);
}

QString SqliteDialect::DateLiteral(const QDateTime& dt) const
{
    return vb::HasValue(dt) ? Quoted(ToDbDateTime(dt)) : QStringLiteral("NULL");
}

QString SqliteDialect::Format(const QString& expr, const QString& pattern) const
{
    return QStringLiteral("qv_format(%1,%2)").arg(expr, Quoted(pattern));
}

QString SqliteDialect::DatePart(const QString& code, const QString& expr) const
{
    return QStringLiteral("qv_datepart(%1,%2)").arg(code, expr);
}

QString SqliteDialect::DateDiff(const QString& code, const QString& a, const QString& b) const
{
    return QStringLiteral("qv_datediff(%1,%2,%3)").arg(code, a, b);
}

QString SqliteDialect::DateAdd(const QString& code, const QString& n, const QString& expr) const
{
    return QStringLiteral("qv_dateadd(%1,%2,%3)").arg(code, n, expr);
}

QString SqliteDialect::DateTime(const QString& date, const QString& time) const
{
    return QStringLiteral("qv_datetime(%1,%2)").arg(date, time);
}

QString SqliteDialect::TimeValue(const QString& expr) const { return QStringLiteral("qv_timevalue(%1)").arg(expr); }
QString SqliteDialect::DateValue(const QString& expr) const { return QStringLiteral("qv_datevalue(%1)").arg(expr); }
// A cast to a number reads the number at the start of the text and gives 0 for none.
QString SqliteDialect::Val(const QString& expr) const { return QStringLiteral("CAST(%1 AS REAL)").arg(expr); }
QString SqliteDialect::Weekday(const QString& expr) const { return QStringLiteral("qv_weekday(%1)").arg(expr); }

QString SqliteDialect::Round(const QString& expr, const QString& decimals) const
{
    return QStringLiteral("qv_round(%1,%2)").arg(expr, decimals);
}

QString SqliteDialect::Limit(const QString& select, int n) const
{
    return select + QStringLiteral(" LIMIT ") + QString::number(n);
}

// ---- connection ----------------------------------------------------------------------

// Taken by each use of the connection while a read-ahead runs; nothing otherwise.
class SqliteConnection::Use {
public:
    explicit Use(SqliteConnection& c) : lock_(c.readingAhead_ > 0 ? &c.use_ : nullptr)
    {
        if (lock_) lock_->lock();
    }
    ~Use()
    {
        if (lock_) lock_->unlock();
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;

private:
    std::recursive_mutex* lock_;
};

SqliteConnection::SqliteConnection(const QString& path, OpenMode mode) : path_(path)
{
    const bool memory = path == QLatin1String(":memory:");
    // A URI name ("file:...?mode=ro", a file only to be read) names its file after the scheme;
    // it is read as a URI whatever the library was built with.
    const QString file = path.startsWith(QLatin1String("file:")) ? QUrl(path).toLocalFile() : path;
    if (mode == OpenMode::Existing && !memory && !QFileInfo(file).isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("The database file does not exist."));
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_URI;
    if (mode == OpenMode::Create) flags |= SQLITE_OPEN_CREATE;
    const QByteArray p = path.toUtf8();
    const int rc = sqlite3_open_v2(p.constData(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("out of memory");
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw DbError(rc, msg);
    }
    sqlite3_extended_result_codes(db_, 1);
    WaitForLocks(db_, true);
    RegisterSqlFunctions(db_);
    try {
        // Reading the schema proves the file is a database of ours and not damaged.
        Execute(QStringLiteral("PRAGMA foreign_keys=OFF"));
        Query(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (!memory && sqlite3_db_readonly(db_, "main") != 1) Query(QStringLiteral("PRAGMA journal_mode=DELETE"));
        // A sort too large for memory (a report's year of sold lines) is helped by two more
        // threads: on a workstation of two cores or more it takes up to a quarter less time.
        Query(QStringLiteral("PRAGMA threads=2"));
    } catch (...) {
        Close();
        throw;
    }
}

SqliteConnection::~SqliteConnection() { Close(); }

bool SqliteConnection::BeginWithoutWaiting()
{
    Use use(*this);
    if (!db_) throw DbError(SQLITE_MISUSE, QStringLiteral("The connection is not open."));
    WaitForLocks(db_, false);
    try {
        Execute(Dialect().BeginTransaction());
    } catch (const DbError& e) {
        WaitForLocks(db_, true);
        if ((e.code() & 0xff) == SQLITE_BUSY) return false;
        throw;
    }
    WaitForLocks(db_, true);
    return true;
}

void SqliteConnection::ClearCache(bool all)
{
    // A statement a read is stepping through stays: finalizing it would pull its rows away. So
    // does one a read has stepped to its end while its rows are still being handed over: its
    // reset at the end of the read would touch a statement no longer there.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (!all && (sqlite3_stmt_busy(it.value()) || held_.contains(it.value()))) {
            ++it;
            continue;
        }
        sqlite3_finalize(it.value());
        it = cache_.erase(it);
    }
}

void SqliteConnection::Close()
{
    if (!db_) return;
    if (readingAhead_ > 0) throw DbError(SQLITE_MISUSE, QStringLiteral("The connection is still reading."));
    ClearCache(true);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

DbFault SqliteFault(int code)
{
    switch (code & 0xff) {
    case SQLITE_READONLY: // also a file deleted or moved while open (SQLITE_READONLY_DBMOVED)
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_FULL: return DbFault::CannotWrite;
    case SQLITE_BUSY:
    case SQLITE_LOCKED: return DbFault::Busy;
    default: break;
    }
    if (code == SQLITE_CONSTRAINT_UNIQUE || code == SQLITE_CONSTRAINT_PRIMARYKEY) return DbFault::Duplicate;
    return DbFault::Other;
}

void SqliteConnection::Fail(const QString& sql)
{
    int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_MISUSE;
    if (code == SQLITE_OK) code = SQLITE_ERROR;
    const QString msg = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QStringLiteral("The connection is closed.");
    throw DbError(code, msg, sql, SqliteFault(code));
}

void SqliteConnection::RequireOpenTransaction(const QString& sql, sqlite3_stmt* st, bool own) const
{
    // A disk that is full or fails makes the engine drop the whole transaction, savepoints and
    // all. A write run after that would be committed at once on its own, and a scope whose first
    // writes were undone would keep its later ones: it fails instead, as the commit will. So does
    // a savepoint, which would begin a transaction of its own. A read answers from what is
    // committed, as it would for any other workstation.
    if (TransactionDepth() == 0 || !sqlite3_get_autocommit(db_)) return;
    if (st && sqlite3_stmt_readonly(st) && sqlite3_column_count(st) > 0) return;
    if (st && own) sqlite3_finalize(st);
    throw DbError(SQLITE_ABORT_ROLLBACK, QStringLiteral("The transaction was rolled back by an earlier failure."), sql);
}

sqlite3_stmt* SqliteConnection::Prepare(const QString& sql, bool& own)
{
    sqlite3_stmt* st = PrepareText(sql, own);
    RequireOpenTransaction(sql, st, own);
    return st;
}

sqlite3_stmt* SqliteConnection::PrepareText(const QString& sql, bool& own)
{
    own = false;
    if (!db_) Fail(sql);
    sqlite3_stmt* cached = cache_.value(sql, nullptr);
    if (cached && !sqlite3_stmt_busy(cached) && !held_.contains(cached)) return cached;
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v3(db_, text.constData(), static_cast<int>(text.size()), SQLITE_PREPARE_PERSISTENT, &st, &tail) !=
        SQLITE_OK)
        Fail(sql);
    if (!st) throw DbError(SQLITE_ERROR, QStringLiteral("The statement is empty."), sql);
    if (tail && QByteArray(tail).trimmed().size() > 0 && QByteArray(tail).trimmed() != ";") {
        sqlite3_finalize(st);
        throw DbError(SQLITE_ERROR, QStringLiteral("Only one statement may be run at a time."), sql);
    }
    // The same statement run again from its own rows gets one of its own, not kept.
    if (cached) {
        own = true;
        return st;
    }
    if (cache_.size() >= kStatementCacheSize) ClearCache(false);
    cache_.insert(sql, st);
    return st;
}

void SqliteConnection::Bind(sqlite3_stmt* st, const QString& sql, const Params& params)
{
    const int count = sqlite3_bind_parameter_count(st);
    if (count != static_cast<int>(params.size()))
        throw DbError(SQLITE_RANGE, QStringLiteral("The statement takes %1 values; %2 were given.").arg(count).arg(params.size()),
                      sql);
    for (int i = 0; i < count; ++i) {
        const Value& v = params[static_cast<size_t>(i)];
        int rc = SQLITE_OK;
        switch (v.type()) {
        case Value::Type::Empty:
        case Value::Type::Null: rc = sqlite3_bind_null(st, i + 1); break;
        case Value::Type::Integer: rc = sqlite3_bind_int64(st, i + 1, v.toInt()); break;
        case Value::Type::Real: rc = sqlite3_bind_double(st, i + 1, v.toDouble()); break;
        case Value::Type::Text: {
            const QByteArray b = v.toString().toUtf8();
            rc = sqlite3_bind_text64(st, i + 1, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT,
                                     SQLITE_UTF8);
            break;
        }
        case Value::Type::Blob: {
            const QByteArray b = v.toBlob();
            rc = sqlite3_bind_blob64(st, i + 1, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK) Fail(sql);
    }
}

namespace {

// A text or blob column's value from its bytes, however they were read: an empty text is an
// empty text, an empty blob a null one.
Value TextValue(const char* bytes, int size)
{
    return Value(size > 0 ? QString::fromUtf8(bytes, size) : QString::fromUtf8("", 0));
}
Value BlobValue(const char* bytes, int size) { return Value(size > 0 ? QByteArray(bytes, size) : QByteArray()); }

Value ColumnValue(sqlite3_stmt* st, int i)
{
    switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER: return Value(static_cast<long long>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, i));
    case SQLITE_TEXT: return TextValue(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
    case SQLITE_BLOB: return BlobValue(static_cast<const char*>(sqlite3_column_blob(st, i)), sqlite3_column_bytes(st, i));
    default: return Value::null();
    }
}

// Resets a cached statement, or finalizes one of the caller's own, whatever way the caller leaves.
// A cached statement is marked held meanwhile, so the cache neither hands it out again nor
// finalizes it.
struct StatementGuard {
    sqlite3_stmt* st;
    bool own;
    QSet<sqlite3_stmt*>& held;
    StatementGuard(sqlite3_stmt* s, bool o, QSet<sqlite3_stmt*>& h) : st(s), own(o), held(h)
    {
        if (!own) held.insert(st);
    }
    StatementGuard(const StatementGuard&) = delete;
    StatementGuard& operator=(const StatementGuard&) = delete;
    ~StatementGuard()
    {
        if (own) {
            sqlite3_finalize(st);
            return;
        }
        held.remove(st);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
    }
};

} // namespace

namespace {

QStringList ColumnNames(sqlite3_stmt* st)
{
    const int n = sqlite3_column_count(st);
    QStringList names;
    names.reserve(n);
    for (int i = 0; i < n; ++i) names << QString::fromUtf8(sqlite3_column_name(st, i));
    return names;
}

} // namespace

Recordset SqliteConnection::Query(const QString& sql, const Params& params)
{
    Use use(*this);
    bool own = false;
    sqlite3_stmt* st = Prepare(sql, own);
    StatementGuard guard(st, own, held_);
    Bind(st, sql, params);
    const int n = sqlite3_column_count(st);
    QStringList names = ColumnNames(st);
    std::vector<std::vector<Value>> rows;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(sql);
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(ColumnValue(st, i));
        rows.push_back(std::move(row));
    }
    return Recordset(std::move(names), std::move(rows));
}

void SqliteConnection::QueryForward(const QString& sql, const Params& params, const RowReader& onRow)
{
    Use use(*this);
    bool own = false;
    sqlite3_stmt* st = Prepare(sql, own);
    StatementGuard guard(st, own, held_);
    Bind(st, sql, params);
    const int n = sqlite3_column_count(st);
    QStringList names = ColumnNames(st);
    std::vector<Value> row;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) Fail(sql);
        row.clear();
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(ColumnValue(st, i));
        if (!onRow(names, row)) break;
    }
}

void QueryForward(IConnection& conn, const QString& sql, const Params& params, const RowReader& onRow)
{
    if (auto* sqlite = dynamic_cast<SqliteConnection*>(&conn)) {
        sqlite->QueryForward(sql, params, onRow);
        return;
    }
    const Recordset rs = conn.Query(sql, params);
    for (const auto& row : rs.Rows())
        if (!onRow(rs.FieldNames(), row)) return;
}

// ---- reading ahead -------------------------------------------------------------------

namespace {

// Rows a batch: few enough that a short list is read without a second thread and that a call
// of the reader's own waits little, many enough that handing a batch over costs nothing much.
constexpr int kAheadRows = 128;
// Batches read and not yet handled, at most: the reader does not run away with the memory.
constexpr size_t kAheadBatches = 8;
// How long the caller watches for the reader's next batch before it sleeps: about two batches'
// reading of a report's list.
constexpr std::chrono::microseconds kAwakeWait{300};

// Rows read in one go, as the engine gave them: numbers as they are, texts and blobs as bytes
// in one buffer. The values are made by the thread that hands the rows over, so the memory of
// a row is taken and given back on one thread, and the reader only copies bytes.
struct Batch {
    struct Cell {
        int type;
        int size;
        union {
            long long whole;
            double real;
            size_t at;
        };
    };
    std::vector<Cell> cells;
    std::vector<char> bytes;
    size_t rows = 0;
};

// Steps up to kAheadRows rows into `into`, `n` values a row; true when the statement is done.
// Gives the step's code in `rc` (SQLITE_ROW or SQLITE_DONE unless it failed).
bool StepBatch(sqlite3_stmt* st, int n, Batch& into, int& rc)
{
    into.cells.clear();
    into.bytes.clear();
    into.rows = 0;
    for (int r = 0; r < kAheadRows; ++r) {
        rc = sqlite3_step(st);
        if (rc != SQLITE_ROW) return true;
        for (int i = 0; i < n; ++i) {
            Batch::Cell c;
            c.type = sqlite3_column_type(st, i);
            c.size = 0;
            switch (c.type) {
            case SQLITE_INTEGER: c.whole = sqlite3_column_int64(st, i); break;
            case SQLITE_FLOAT: c.real = sqlite3_column_double(st, i); break;
            case SQLITE_TEXT:
            case SQLITE_BLOB: {
                const auto* b = static_cast<const char*>(c.type == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(st, i))
                                                                                : sqlite3_column_blob(st, i));
                c.size = sqlite3_column_bytes(st, i);
                c.at = into.bytes.size();
                if (c.size > 0) into.bytes.insert(into.bytes.end(), b, b + c.size);
                break;
            }
            default: c.whole = 0; break;
            }
            into.cells.push_back(c);
        }
        ++into.rows;
    }
    return false;
}

// The texts of a read made once for their repeats: a report's list repeats names (employees,
// registers, items) row after row, and a repeat shares the text made before instead of making a
// copy of its own, to be freed again with its row. A column whose texts hardly repeat (times,
// numbers kept as text) is soon left to make each of its own.
class TextMemo {
public:
    explicit TextMemo(int columns) : columns_(static_cast<size_t>(columns)) {}

    Value Text(int column, const char* bytes, int size)
    {
        Column& c = columns_[static_cast<size_t>(column)];
        if (size <= 0 || size > kMostBytes || c.off) return TextValue(bytes, size);
        if (!c.slots) c.slots = std::make_unique<Slot[]>(kSlots);
        // FNV-1a over the bytes.
        quint32 h = 2166136261u;
        for (int i = 0; i < size; ++i) h = (h ^ static_cast<unsigned char>(bytes[i])) * 16777619u;
        // Open addressing: a text is looked for from its hash's place on, up to a free place.
        size_t at = h & (kSlots - 1);
        for (;; at = (at + 1) & (kSlots - 1)) {
            const Slot& s = c.slots[at];
            if (s.size == 0) break;
            if (s.size == size && s.hash == h && std::memcmp(s.bytes, bytes, static_cast<size_t>(size)) == 0) {
                ++c.repeats;
                return Value(s.text);
            }
        }
        // Judged once some texts are seen: a column that repeats few of them is left alone.
        if (++c.made + c.repeats >= kJudgedAfter && !c.judged) {
            c.judged = true;
            if (c.repeats < c.made / 4) {
                c.off = true;
                c.slots.reset();
                return TextValue(bytes, size);
            }
        }
        // Kept at most half full, so a look-up soon meets a free place; later texts are not kept.
        if (c.kept >= kSlots / 2) return TextValue(bytes, size);
        ++c.kept;
        Slot& s = c.slots[at];
        s.hash = h;
        s.size = size;
        std::memcpy(s.bytes, bytes, static_cast<size_t>(size));
        s.text = QString::fromUtf8(bytes, size);
        return Value(s.text);
    }

private:
    static constexpr int kMostBytes = 40;
    static constexpr size_t kSlots = 256;
    static constexpr int kJudgedAfter = 128;
    struct Slot {
        quint32 hash = 0;
        int size = 0;
        char bytes[kMostBytes];
        QString text;
    };
    struct Column {
        std::unique_ptr<Slot[]> slots; // made with the column's first text
        int made = 0;
        int repeats = 0;
        size_t kept = 0;
        bool judged = false;
        bool off = false;
    };
    std::vector<Column> columns_;
};

// Hands each row of a batch to the reader; false when it asked to stop.
bool HandOver(const Batch& batch, int n, const QStringList& names, std::vector<Value>& row, const RowReader& onRow,
              TextMemo& texts)
{
    const Batch::Cell* c = batch.cells.data();
    for (size_t r = 0; r < batch.rows; ++r) {
        row.clear();
        for (int i = 0; i < n; ++i, ++c) {
            switch (c->type) {
            case SQLITE_INTEGER: row.emplace_back(c->whole); break;
            case SQLITE_FLOAT: row.emplace_back(c->real); break;
            case SQLITE_TEXT: row.push_back(texts.Text(i, batch.bytes.data() + c->at, c->size)); break;
            case SQLITE_BLOB: row.push_back(BlobValue(batch.bytes.data() + c->at, c->size)); break;
            default: row.push_back(Value::null()); break;
            }
        }
        if (!onRow(names, row)) return false;
    }
    return true;
}

// The fault of the statement as the engine tells it now, to be thrown later.
template <typename FailFn>
std::exception_ptr Fault(FailFn fail)
{
    try {
        fail();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

} // namespace

namespace {

// The threads that read ahead, kept between reads: a report's list is read by a thread that is
// there already, not one started and ended for it.
Q_GLOBAL_STATIC(QThreadPool, aheadThreads)

} // namespace

// The second thread of a read-ahead: it steps the statement batch by batch, each under the
// connection's lock, and queues the batches for the caller. Stopped and waited for when
// destroyed, before the statement is reset.
class SqliteConnection::Ahead {
public:
    Ahead(SqliteConnection& conn, sqlite3_stmt* st, int n, const QString& sql) : conn_(conn)
    {
        ++conn_.readingAhead_;
        const auto read = [this, st, n, sql] {
            Read(st, n, sql);
            std::lock_guard<std::mutex> l(m_);
            finished_ = true;
            cv_.notify_all();
        };
        try {
            // A kept thread when one is free; never a queue behind other reads, whose callers
            // may be waiting for this one's rows.
            QThreadPool* kept = aheadThreads();
            if (!kept || !kept->tryStart(read)) worker_ = std::thread(read);
        } catch (...) {
            --conn_.readingAhead_;
            throw;
        }
    }
    ~Ahead()
    {
        std::unique_lock<std::mutex> l(m_);
        stop_ = true;
        cv_.notify_all();
        cv_.wait(l, [this] { return finished_; });
        l.unlock();
        if (worker_.joinable()) worker_.join();
        --conn_.readingAhead_;
    }
    Ahead(const Ahead&) = delete;
    Ahead& operator=(const Ahead&) = delete;

    // The next batch into `batch` (the one handled goes back to the reader); false at the end.
    // Throws the reader's fault once the batches read before it are handled.
    bool Next(Batch& batch)
    {
        std::unique_lock<std::mutex> l(m_);
        spare_.push_back(std::move(batch));
        batch = Batch();
        WakeReader();
        if (ready_.empty() && !done_) {
            // The reader is seldom far behind: its next batch is watched for awake before the
            // caller sleeps, whose wake-up would cost more than the wait.
            const uint64_t seen = news_.load(std::memory_order_relaxed);
            l.unlock();
            WaitAwake([&] { return news_.load(std::memory_order_acquire) != seen; }, kAwakeWait);
            l.lock();
        }
        if (ready_.empty() && !done_) {
            callerWaits_ = true;
            cv_.wait(l, [this] { return !ready_.empty() || done_; });
            callerWaits_ = false;
        }
        if (ready_.empty()) {
            if (error_) std::rethrow_exception(error_);
            return false;
        }
        batch = std::move(ready_.front());
        ready_.pop_front();
        WakeReader();
        return true;
    }

private:
    // The reader, stopped with the queue full, goes on once half of it is handled: a wake-up is
    // a system call, not to be paid on every batch. Under m_.
    void WakeReader()
    {
        if (readerWaits_ && ready_.size() <= kAheadBatches / 2) cv_.notify_all();
    }

    void Read(sqlite3_stmt* st, int n, const QString& sql)
    {
        for (;;) {
            Batch batch;
            {
                std::unique_lock<std::mutex> l(m_);
                if (!stop_ && ready_.size() >= kAheadBatches) {
                    readerWaits_ = true;
                    cv_.wait(l, [this] { return stop_ || ready_.size() <= kAheadBatches / 2; });
                    readerWaits_ = false;
                }
                if (stop_) return;
                if (!spare_.empty()) {
                    batch = std::move(spare_.back());
                    spare_.pop_back();
                }
            }
            bool end = true;
            std::exception_ptr error;
            try {
                std::lock_guard<std::recursive_mutex> use(conn_.use_);
                int rc = SQLITE_DONE;
                end = StepBatch(st, n, batch, rc);
                if (end && rc != SQLITE_DONE) error = Fault([&] { conn_.Fail(sql); });
            } catch (...) {
                error = std::current_exception();
            }
            std::lock_guard<std::mutex> l(m_);
            if (batch.rows > 0) ready_.push_back(std::move(batch));
            error_ = error;
            done_ = end;
            news_.fetch_add(1, std::memory_order_release);
            if (callerWaits_) cv_.notify_all();
            if (end) return;
        }
    }

    SqliteConnection& conn_;
    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Batch> ready_;
    std::vector<Batch> spare_;
    bool done_ = false;
    // Counts the batches queued and the end, for the caller that watches for them unlocked.
    std::atomic<uint64_t> news_{0};
    bool stop_ = false;
    bool readerWaits_ = false;
    bool callerWaits_ = false;
    std::exception_ptr error_;
    bool finished_ = false;
    std::thread worker_;
};

void SqliteConnection::QueryForwardAhead(const QString& sql, const Params& params, const RowReader& onRow)
{
    // One reader a connection: a read-ahead started from another's rows reads on this thread.
    if (readingAhead_ > 0) return QueryForward(sql, params, onRow);
    bool own = false;
    sqlite3_stmt* st = Prepare(sql, own);
    StatementGuard guard(st, own, held_);
    Bind(st, sql, params);
    const int n = sqlite3_column_count(st);
    const QStringList names = ColumnNames(st);
    std::vector<Value> row;
    row.reserve(static_cast<size_t>(n));
    TextMemo texts(n);
    // A batch read on this thread; true at its end, with the fault to throw once the rows before
    // it are handed over, taken as the engine told it before the reader's own statements can
    // overwrite it.
    Batch batch;
    std::exception_ptr fault;
    const auto stepHere = [&] {
        int rc = SQLITE_DONE;
        const bool end = StepBatch(st, n, batch, rc);
        if (end && rc != SQLITE_DONE) fault = Fault([&] { Fail(sql); });
        return end;
    };
    // The first batch is read here: a list that ends within it needs no second thread.
    bool end = stepHere();
    std::optional<Ahead> ahead;
    if (!end) {
        try {
            ahead.emplace(*this, st, n, sql);
        } catch (const std::system_error&) {
            // No thread to be had: the rest is read here too.
        }
    }
    for (;;) {
        if (!HandOver(batch, n, names, row, onRow, texts)) return;
        if (end) break;
        if (ahead) {
            if (!ahead->Next(batch)) return;
        } else {
            end = stepHere();
        }
    }
    if (fault) std::rethrow_exception(fault);
}

void QueryForwardAhead(IConnection& conn, const QString& sql, const Params& params, const RowReader& onRow)
{
    if (auto* sqlite = dynamic_cast<SqliteConnection*>(&conn)) {
        sqlite->QueryForwardAhead(sql, params, onRow);
        return;
    }
    QueryForward(conn, sql, params, onRow);
}

int64_t SqliteConnection::Execute(const QString& sql, const Params& params)
{
    Use use(*this);
    bool own = false;
    sqlite3_stmt* st = Prepare(sql, own);
    StatementGuard guard(st, own, held_);
    Bind(st, sql, params);
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {}
    if (rc != SQLITE_DONE) Fail(sql);
    return sqlite3_changes64(db_);
}

void SqliteConnection::ExecuteScript(const QString& sql)
{
    Use use(*this);
    if (!db_) Fail(QString());
    RequireOpenTransaction(QString(), nullptr, false);
    char* err = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(db_, text.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const QString msg = QString::fromUtf8(err ? err : "error");
        sqlite3_free(err);
        const int code = sqlite3_extended_errcode(db_);
        throw DbError(code, msg, QString(), SqliteFault(code));
    }
}

int64_t SqliteConnection::LastInsertId()
{
    Use use(*this);
    return db_ ? sqlite3_last_insert_rowid(db_) : 0;
}

namespace {

// Connections opened ahead at start-up, each handed over through its future: the worker
// opens them in the order given, the main thread takes each when it reaches its open.
struct PreOpened {
    std::mutex lock;
    std::thread worker;
    std::vector<std::pair<QString, std::future<std::unique_ptr<IConnection>>>> pending;
    ~PreOpened()
    {
        if (worker.joinable()) worker.join();
    }
};

PreOpened& Ahead()
{
    static PreOpened p;
    return p;
}

std::unique_ptr<IConnection> TakePreOpened(const QString& path)
{
    std::future<std::unique_ptr<IConnection>> f;
    {
        auto& p = Ahead();
        const std::lock_guard<std::mutex> hold(p.lock);
        const auto it = std::find_if(p.pending.begin(), p.pending.end(), [&](const auto& e) { return e.first == path; });
        if (it == p.pending.end()) return nullptr;
        f = std::move(it->second);
        p.pending.erase(it);
    }
    try {
        return f.get();
    } catch (const std::future_error&) {
        return nullptr; // the worker never ran: open as usual
    }
}

} // namespace

void PreOpenDatabases(const QStringList& paths)
{
    DropPreOpenedDatabases();
    auto& p = Ahead();
    const std::lock_guard<std::mutex> hold(p.lock);
    std::vector<std::promise<std::unique_ptr<IConnection>>> promises(static_cast<size_t>(paths.size()));
    for (qsizetype i = 0; i < paths.size(); ++i) p.pending.emplace_back(paths[i], promises[static_cast<size_t>(i)].get_future());
    try {
        p.worker = std::thread([paths, promises = std::move(promises)]() mutable {
            for (qsizetype i = 0; i < paths.size(); ++i) {
                std::unique_ptr<IConnection> c;
                try {
                    c = std::make_unique<SqliteConnection>(paths[i], OpenMode::Existing);
                } catch (...) {
                    // The open at its turn tries again and reports the error.
                }
                promises[static_cast<size_t>(i)].set_value(std::move(c));
            }
        });
    } catch (const std::system_error&) {
        p.pending.clear(); // no thread to be had: every open happens at its turn
    }
}

int DropPreOpenedDatabases()
{
    auto& p = Ahead();
    std::vector<std::pair<QString, std::future<std::unique_ptr<IConnection>>>> left;
    std::thread worker;
    {
        const std::lock_guard<std::mutex> hold(p.lock);
        left.swap(p.pending);
        worker = std::move(p.worker);
    }
    for (auto& e : left) {
        try {
            e.second.get();
        } catch (const std::future_error&) {}
    }
    if (worker.joinable()) worker.join();
    return static_cast<int>(left.size());
}

std::unique_ptr<IConnection> OpenDatabase(const QString& path, OpenMode mode)
{
    if (mode == OpenMode::Existing)
        if (auto c = TakePreOpened(path)) return c;
    return std::make_unique<SqliteConnection>(path, mode);
}

// ---- SQL functions -------------------------------------------------------------------

namespace {

QString ArgText(sqlite3_value* v)
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(v));
    return t ? QString::fromUtf8(t, sqlite3_value_bytes(v)) : QString();
}

bool IsNull(sqlite3_value* v) { return sqlite3_value_type(v) == SQLITE_NULL; }

std::optional<QDateTime> ArgDate(sqlite3_value* v)
{
    if (IsNull(v)) return std::nullopt;
    return vb::ParseDate(ArgText(v));
}

void ResultText(sqlite3_context* ctx, const QString& s)
{
    const QByteArray b = s.toUtf8();
    sqlite3_result_text64(ctx, b.constData(), static_cast<sqlite3_uint64>(b.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void FnNow(sqlite3_context* ctx, int, sqlite3_value**)
{
    // A statement writing many rows stamps each with the time: formatted once while it stays the same.
    thread_local QDateTime shown;
    thread_local QByteArray text;
    const QDateTime now = clock::Now();
    if (text.isEmpty() || now != shown) {
        shown = now;
        text = vb::ToDbText(now).toUtf8();
    }
    sqlite3_result_text64(ctx, text.constData(), static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void FnFormat(sqlite3_context* ctx, int, sqlite3_value** a)
{
    if (IsNull(a[0])) return sqlite3_result_null(ctx);
    const QString pattern = ArgText(a[1]);
    const int t = sqlite3_value_type(a[0]);
    if (t == SQLITE_INTEGER || t == SQLITE_FLOAT) return ResultText(ctx, vb::FormatNumber(sqlite3_value_double(a[0]), pattern));
    ResultText(ctx, vb::FormatText(ArgText(a[0]), pattern));
}

void FnDatePart(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[1]);
    if (!d) return sqlite3_result_null(ctx);
    auto r = vb::DatePart(ArgText(a[0]), *d);
    if (!r) return sqlite3_result_error(ctx, "qv_datepart: unknown interval", -1);
    sqlite3_result_int64(ctx, *r);
}

void FnDateDiff(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto x = ArgDate(a[1]);
    auto y = ArgDate(a[2]);
    if (!x || !y) return sqlite3_result_null(ctx);
    auto r = vb::DateDiff(ArgText(a[0]), *x, *y);
    if (!r) return sqlite3_result_error(ctx, "qv_datediff: unknown interval", -1);
    sqlite3_result_int64(ctx, *r);
}

void FnDateAdd(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[2]);
    if (!d || IsNull(a[1])) return sqlite3_result_null(ctx);
    auto r = vb::DateAdd(ArgText(a[0]), sqlite3_value_int64(a[1]), *d);
    if (!r) return sqlite3_result_error(ctx, "qv_dateadd: unknown interval", -1);
    ResultText(ctx, vb::ToDbText(*r));
}

void FnWeekday(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[0]);
    if (!d) return sqlite3_result_null(ctx);
    sqlite3_result_int(ctx, vb::Weekday(*d));
}

void FnTimeValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[0]);
    if (!d) return sqlite3_result_null(ctx);
    ResultText(ctx, vb::ToDbText(QDateTime(QDate(1899, 12, 30), d->time(), Qt::UTC)));
}

void FnDateValue(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[0]);
    if (!d) return sqlite3_result_null(ctx);
    // Built without a time zone: a day whose midnight the local clock skips (a change to summer
    // time at midnight) would give no date-time at all.
    ResultText(ctx, vb::ToDbText(QDateTime(d->date(), QTime(0, 0), Qt::UTC)));
}

void FnDateTime(sqlite3_context* ctx, int, sqlite3_value** a)
{
    auto d = ArgDate(a[0]);
    auto t = ArgDate(a[1]);
    if (!d || !t) return sqlite3_result_null(ctx);
    ResultText(ctx, vb::ToDbText(QDateTime(d->date(), t->time(), Qt::UTC)));
}

void FnRound(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    if (IsNull(a[0])) return sqlite3_result_null(ctx);
    const int decimals = argc > 1 && !IsNull(a[1]) ? sqlite3_value_int(a[1]) : 0;
    sqlite3_result_double(ctx, vb::RoundHalfEven(sqlite3_value_double(a[0]), decimals));
}

struct Provided {
    std::string name;
    int argc;
    ProvidedSqlFunction fn;
};

// Filled as the libraries above are loaded; read at every open, on any thread.
std::mutex& ProvidedLock()
{
    static std::mutex lock;
    return lock;
}
// A deque: a connection keeps the address of each entry.
std::deque<Provided>& ProvidedFunctions()
{
    static std::deque<Provided> fns;
    return fns;
}

void FnProvided(sqlite3_context* ctx, int argc, sqlite3_value** a)
{
    const auto* p = static_cast<const Provided*>(sqlite3_user_data(ctx));
    const std::optional<double> r = p->fn(SqlArgs(a, argc));
    if (!r) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, *r);
}

} // namespace

bool SqlArgs::IsNull(int i) const { return sqlite3_value_type(values_[i]) == SQLITE_NULL; }

double SqlArgs::Number(int i) const { return sqlite3_value_double(values_[i]); }

QByteArrayView SqlArgs::Text(int i) const
{
    const auto* t = reinterpret_cast<const char*>(sqlite3_value_text(values_[i]));
    return t ? QByteArrayView(t, sqlite3_value_bytes(values_[i])) : QByteArrayView();
}

void ProvideSqlFunction(const char* name, int argc, ProvidedSqlFunction fn)
{
    const std::lock_guard<std::mutex> hold(ProvidedLock());
    auto& fns = ProvidedFunctions();
    for (Provided& p : fns)
        if (p.name == name && p.argc == argc) {
            p.fn = fn;
            return;
        }
    fns.push_back({name, argc, fn});
}

void RegisterSqlFunctions(sqlite3* db)
{
    struct Fn {
        const char* name;
        int argc;
        bool deterministic;
        void (*fn)(sqlite3_context*, int, sqlite3_value**);
    };
    static const Fn fns[] = {
        {"qv_now", 0, false, FnNow},
        {"qv_format", 2, true, FnFormat},
        {"qv_datepart", 2, true, FnDatePart},
        {"qv_datediff", 3, true, FnDateDiff},
        {"qv_dateadd", 3, true, FnDateAdd},
        {"qv_weekday", 1, true, FnWeekday},
        {"qv_timevalue", 1, true, FnTimeValue},
        {"qv_datevalue", 1, true, FnDateValue},
        {"qv_datetime", 2, true, FnDateTime},
        {"qv_round", 1, true, FnRound},
        {"qv_round", 2, true, FnRound},
    };
    for (const Fn& f : fns) {
        const int flags = SQLITE_UTF8 | (f.deterministic ? SQLITE_DETERMINISTIC : 0);
        sqlite3_create_function_v2(db, f.name, f.argc, flags, nullptr, f.fn, nullptr, nullptr, nullptr);
    }
    const std::lock_guard<std::mutex> hold(ProvidedLock());
    for (Provided& p : ProvidedFunctions())
        sqlite3_create_function_v2(db, p.name.c_str(), p.argc, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                   &p, FnProvided, nullptr, nullptr, nullptr);
    // Names of tables and the like in the order people read them (SQLNaturalOrder).
    sqlite3_create_collation_v2(
        db, "qv_natural", SQLITE_UTF8, nullptr,
        [](void*, int na, const void* a, int nb, const void* b) {
            return NaturalCompare(QString::fromUtf8(static_cast<const char*>(a), na),
                                  QString::fromUtf8(static_cast<const char*>(b), nb));
        },
        nullptr);
}

} // namespace qv
