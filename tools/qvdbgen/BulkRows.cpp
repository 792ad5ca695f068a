/*
 * Fills SQLite tables with large numbers of rows through one prepared INSERT per table. A Rows
 * object checks the table, adds the audit columns if the table has them and prepares the statement
 * once. Values are then bound from left to right in the order of the given columns, and done()
 * writes the row and makes the statement ready for the next. The formatting functions give the
 * text stored for dates and times. No transaction is opened here, so that is left to the caller.
 */
#include "BulkRows.h"

#include "core/SqliteConnection.h"

#include <sqlite3.h>

namespace qvdbgen {

// Formatted by hand: QDateTime::toString is a large share of a million lines' time.
QByteArray DbDateTime(const QDateTime& dt)
{
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                  t.second());
    return QByteArray(buf);
}

QByteArray DbDate(const QDate& d) { return DbDateTime(QDateTime(d, QTime(0, 0), Qt::UTC)); }

QByteArray DbTimeOfDay(int hour, int minute)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "1899-12-30 %02d:%02d:00", hour % 24, minute);
    return QByteArray(buf);
}

// Hours wrap at 24 and are shown on a 12-hour clock: 0 and 24 give 12 AM, 12 gives 12 PM and 25
// gives 01 AM.
QByteArray HoursText(int hour, int minute)
{
    const int h = hour % 24;
    const int h12 = h % 12 == 0 ? 12 : h % 12;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d %s", h12, minute, h < 12 ? "AM" : "PM");
    return QByteArray(buf);
}

bool HasTable(qv::IConnection& conn, const QString& table)
{
    return !conn.Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=? COLLATE NOCASE"), {table}).eof();
}

QStringList ColumnsOf(qv::IConnection& conn, const QString& table)
{
    QStringList names;
    const qv::Recordset rs = conn.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    for (const auto& row : rs.Rows()) names << row[0].toString();
    return names;
}

namespace {

sqlite3* HandleOf(qv::IConnection& conn)
{
    auto* s = dynamic_cast<qv::SqliteConnection*>(&conn);
    if (!s || !s->Handle()) throw qv::DbError(SQLITE_MISUSE, QStringLiteral("The generator writes SQLite databases only."));
    return s->Handle();
}

// done() binds five values in exactly this order, so the two must be changed together.
const QStringList kAudit{QStringLiteral("LastUpdated"), QStringLiteral("LastUpdatedBy"), QStringLiteral("Posted"),
                         QStringLiteral("ChangePosted"), QStringLiteral("SourceSiteId")};

} // namespace

// columns_ counts only the caller's columns, so that done() can check them apart from the audit
// values. A missing table is recognised by its empty column list.
Rows::Rows(qv::IConnection& conn, const QString& table, const QStringList& columns)
    : db_(HandleOf(conn)), table_(table), columns_(static_cast<int>(columns.size()))
{
    const QStringList present = ColumnsOf(conn, table);
    if (present.isEmpty()) throw qv::DbError(SQLITE_ERROR, QStringLiteral("No table %1.").arg(table));
    audited_ = present.contains(QStringLiteral("LastUpdated"), Qt::CaseInsensitive) &&
               present.contains(QStringLiteral("SourceSiteId"), Qt::CaseInsensitive);
    QStringList names = columns;
    if (audited_) names += kAudit;
    QStringList marks;
    for (int k = 0; k < names.size(); ++k) marks << QStringLiteral("?");
    const QByteArray sql = (QStringLiteral("INSERT INTO ") + table + QStringLiteral(" (") + names.join(u',') +
                            QStringLiteral(") VALUES (") + marks.join(u',') + u')')
                               .toUtf8();
    if (sqlite3_prepare_v2(db_, sql.constData(), static_cast<int>(sql.size()), &st_, nullptr) != SQLITE_OK) Fail("prepare");
    stamp_ = "2000-01-01 00:00:00";
}

Rows::~Rows()
{
    if (st_) sqlite3_finalize(st_);
}

void Rows::Fail(const char* what)
{
    throw qv::DbError(sqlite3_extended_errcode(db_),
                      QStringLiteral("%1 (%2 of %3)").arg(QString::fromUtf8(sqlite3_errmsg(db_)), QLatin1String(what), table_));
}

Rows& Rows::i(int64_t v)
{
    if (sqlite3_bind_int64(st_, next_++, v) != SQLITE_OK) Fail("bind");
    return *this;
}

Rows& Rows::d(double v)
{
    if (sqlite3_bind_double(st_, next_++, v) != SQLITE_OK) Fail("bind");
    return *this;
}

Rows& Rows::t(const QByteArray& v)
{
    // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary may be passed.
    if (sqlite3_bind_text(st_, next_++, v.constData(), static_cast<int>(v.size()), SQLITE_TRANSIENT) != SQLITE_OK) Fail("bind");
    return *this;
}

Rows& Rows::null()
{
    if (sqlite3_bind_null(st_, next_++) != SQLITE_OK) Fail("bind");
    return *this;
}

void Rows::done()
{
    // The count is checked before the audit values are bound, since those move next_ too. With 3
    // columns, next_ must be 4 here.
    if (next_ != columns_ + 1)
        throw qv::DbError(SQLITE_RANGE,
                          QStringLiteral("%1 values for the %2 columns of %3").arg(next_ - 1).arg(columns_).arg(table_));
    if (audited_) {
        t(stamp_);
        i(by_);
        i(0);
        i(0);
        i(1);
    }
    if (sqlite3_step(st_) != SQLITE_DONE) Fail("insert");
    // A reset keeps the old bindings, but the count check above ensures that each is overwritten
    // before the next insert.
    sqlite3_reset(st_);
    next_ = 1;
    ++written_;
}

void SetKeySequence(qv::IConnection& conn, const QString& table, const QString& column, int64_t nextKey)
{
    conn.Execute(QStringLiteral("INSERT OR REPLACE INTO S_KeySequence (TableName,ColumnName,NextKey) VALUES (?,?,?)"),
                 {table, column, static_cast<long long>(nextKey)});
}

} // namespace qvdbgen
