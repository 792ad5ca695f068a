/*
 * Implements the in-memory recordset and the bookkeeping for nested transactions. Recordset finds
 * a field by name through a lower-case index, then reads the current row from memory. IConnection
 * counts open scopes in depth_: the outermost is a real transaction, deeper ones are savepoints
 * named by depth, and steps queued meanwhile run once the count is back at zero. Transaction owns
 * one such scope and undoes it on destruction unless it was ended before.
 */
#include "core/Db.h"

namespace qv {

Recordset::Recordset(QStringList names, std::vector<std::vector<Value>> rows)
    : open_(true), names_(std::move(names)), rows_(std::move(rows))
{
    for (int i = 0; i < names_.size(); ++i) {
        const QString key = names_[i].toLower();
        // With duplicate names the first column wins: of "ID" and "id", only the first is found by
        // name.
        if (!index_.contains(key)) index_.insert(key, i);
    }
}

void Recordset::Close()
{
    open_ = false;
    rows_.clear();
    names_.clear();
    index_.clear();
    pos_ = 0;
}

int Recordset::FieldIndex(const QString& name) const { return index_.value(name.toLower(), -1); }

const Value& Recordset::operator[](int i) const
{
    if (!open_) throw DbError(3704, QStringLiteral("Operation is not allowed when the object is closed."));
    // MoveLast() on an empty set leaves pos_ at -1, where eof() is false, so both tests are
    // needed.
    if (eof() || pos_ < 0)
        throw DbError(3021, QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    if (i < 0 || i >= names_.size())
        throw DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(i));
    return rows_[static_cast<size_t>(pos_)][static_cast<size_t>(i)];
}

const Value& Recordset::operator[](const QString& name) const
{
    const int i = FieldIndex(name);
    // When closed, -1 is passed on so that the error is 3704, not a missing field.
    if (i < 0 && open_) throw DbError(3265, QStringLiteral("Item cannot be found in the collection (field %1).").arg(name));
    return (*this)[i];
}

namespace {
uint64_t NextTransactionId()
{
    static uint64_t last = 0;
    return ++last;
}
} // namespace

void IConnection::AfterTransaction(std::function<void()> f)
{
    if (!f) return;
    if (depth_ == 0) {
        f();
        return;
    }
    afterTransaction_.push_back(std::move(f));
}

void IConnection::RunAfterTransaction()
{
    // Taken first: a step may start a transaction of its own and queue further steps.
    auto steps = std::move(afterTransaction_);
    afterTransaction_.clear();
    for (auto& step : steps) step();
}

void IConnection::Begin()
{
    if (depth_ == 0) {
        Execute(Dialect().BeginTransaction());
        transactionId_ = NextTransactionId();
    } else {
        Execute(Dialect().Savepoint(QStringLiteral("qv_sp%1").arg(depth_)));
    }
    ++depth_;
}

bool IConnection::TryBegin()
{
    if (depth_ > 0) {
        Begin();
        return true;
    }
    if (!BeginWithoutWaiting()) return false;
    transactionId_ = NextTransactionId();
    ++depth_;
    return true;
}

void IConnection::Commit()
{
    if (depth_ <= 0) return;
    // Lowered first, so the name matches the one Begin() used: the scope opened at depth 1 is
    // qv_sp1, and depth 2 drops to 1 here.
    --depth_;
    try {
        if (depth_ == 0)
            Execute(Dialect().CommitTransaction());
        else
            Execute(Dialect().ReleaseSavepoint(QStringLiteral("qv_sp%1").arg(depth_)));
    } catch (...) {
        // A failed commit leaves the transaction open; undo it so the connection stays usable.
        if (depth_ == 0) {
            // A failure of the undo is swallowed so the caller gets the commit's own error.
            try {
                Execute(Dialect().RollbackTransaction());
            } catch (...) {}
            RunAfterTransaction();
        } else {
            // The scope is undone as a failed outermost commit is, so the depth still counts the
            // savepoints open and the outer scope commits or rolls back as it would have.
            const QString name = QStringLiteral("qv_sp%1").arg(depth_);
            try {
                Execute(Dialect().RollbackToSavepoint(name));
                Execute(Dialect().ReleaseSavepoint(name));
            } catch (...) {}
        }
        throw;
    }
    if (depth_ == 0) RunAfterTransaction();
}

void IConnection::Rollback()
{
    if (depth_ <= 0) return;
    --depth_;
    if (depth_ == 0) {
        try {
            Execute(Dialect().RollbackTransaction());
        } catch (...) {
            RunAfterTransaction();
            throw;
        }
        RunAfterTransaction();
    } else {
        const QString name = QStringLiteral("qv_sp%1").arg(depth_);
        // Rolling back to a savepoint undoes its work but leaves it open; the release removes it.
        Execute(Dialect().RollbackToSavepoint(name));
        Execute(Dialect().ReleaseSavepoint(name));
    }
}

Transaction::~Transaction()
{
    if (active_) {
        try {
            conn_.Rollback();
        } catch (...) {}
    }
}

void Transaction::Commit()
{
    if (!active_) return;
    // Cleared before the call: a failing commit has already given up this scope, and a second
    // rollback from the destructor would undo the enclosing one.
    active_ = false;
    conn_.Commit();
}

void Transaction::Rollback()
{
    if (!active_) return;
    active_ = false;
    conn_.Rollback();
}

} // namespace qv
