#pragma once
// Rows written in bulk straight through SQLite's prepared statements: the generator writes
// millions of rows, and the program's own path (one Value per bound column, a statement
// cache keyed by text) would take most of its time budget.
#include "core/Currency.h"
#include "core/Db.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace qvdbgen {

// The stored forms of the database, as text. Times are wall-clock times: the generator builds
// them as UTC date-times so that adding minutes never goes through a time zone.
QByteArray DbDateTime(const QDateTime& dt);
QByteArray DbDate(const QDate& d);            // the date at 00:00:00
QByteArray DbTimeOfDay(int hour, int minute); // on the day zero 1899-12-30
QByteArray HoursText(int hour, int minute);   // "hh:mm AM" as the meal-period hours keep it
constexpr int64_t kTrue = -1;

// splitmix64: the same numbers for the same seed on every machine and compiler (the standard
// library's distributions are not).
class Rng {
public:
    explicit Rng(uint64_t seed) : s_(seed ^ 0x5bd1e995u) {}
    uint64_t next()
    {
        uint64_t z = (s_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    int range(int lo, int hi) { return lo + static_cast<int>(next() % static_cast<uint64_t>(hi - lo + 1)); }
    double unit() { return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); }
    bool chance(double p) { return unit() < p; }
    template <typename T>
    const T& pick(const std::vector<T>& v)
    {
        return v[static_cast<size_t>(range(0, int(v.size()) - 1))];
    }

private:
    uint64_t s_;
};

// True when the database has this table (a table of a subsystem not built yet is skipped).
bool HasTable(qv::IConnection& conn, const QString& table);
QStringList ColumnsOf(qv::IConnection& conn, const QString& table);

// One INSERT statement of a table. Values are bound in the order of the columns given; the
// audit columns (LastUpdated, LastUpdatedBy, Posted, ChangePosted, SourceSiteId) are added
// when the table has them, with the time set by stamp() and the writer set by by().
class Rows {
public:
    Rows(qv::IConnection& conn, const QString& table, const QStringList& columns);
    ~Rows();
    Rows(const Rows&) = delete;
    Rows& operator=(const Rows&) = delete;

    Rows& i(int64_t v);
    Rows& d(double v);
    Rows& money(qv::Currency v) { return d(v.toDouble()); }
    Rows& t(const QByteArray& v);
    Rows& t(const QString& v) { return t(v.toUtf8()); }
    Rows& t(const char* v) { return t(QByteArray(v)); }
    Rows& null();
    Rows& iOrNull(int64_t v) { return v == 0 ? null() : i(v); }
    Rows& tOrNull(const QByteArray& v) { return v.isEmpty() ? null() : t(v); }
    // Ends the row: checks every column got a value and writes it. Throws DbError.
    void done();

    void stamp(const QByteArray& when) { stamp_ = when; }
    void by(int64_t employeeId) { by_ = employeeId; }
    int64_t written() const { return written_; }
    const QString& table() const { return table_; }

private:
    void Fail(const char* what);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* st_ = nullptr;
    QString table_;
    int columns_ = 0;
    int next_ = 1;
    bool audited_ = false;
    QByteArray stamp_;
    int64_t by_ = 1;
    int64_t written_ = 0;
};

// The next key of each table: the generator hands keys out itself and leaves the key
// sequence past the largest one, as GetPk would have.
void SetKeySequence(qv::IConnection& conn, const QString& table, const QString& column, int64_t nextKey);

} // namespace qvdbgen
