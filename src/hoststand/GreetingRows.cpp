/*
 * Turns a period's tables and records into ordered list rows and works out how they are painted,
 * counted, sorted and fitted to the grid's width. Tables go into a TableGrid first, records are
 * then placed on them, and Rows() flattens the result into a plain vector. Counting takes the
 * first row it meets for a table as the one that matters, so it belongs before any sorting. The
 * counts feed the summary line, and the designed column widths are the input to the fitting step.
 * Apart from the grid, the only shared state used is the application's table colours, which are
 * read and not changed.
 */
#include "hoststand/GreetingRows.h"

#include "core/AppState.h"

#include <QStringList>
#include <algorithm>
#include <unordered_set>

namespace qv::hoststand {

// Holds no row number or cell text, so it still matches after the list is sorted.
RowIdentity IdentityOf(const GreetingRow& row) { return {row.kind, row.tableId, row.recordId}; }

// An unknown or empty word leaves the default paint. The colour literals carry blue in the high
// byte and red in the low one, so 0x0000FF is red.
RowPaint PaintOf(const QString& word)
{
    const auto& s = g();
    RowPaint p;
    if (word == QLatin1String("SET"))
        p.back = s.gColorTableReserved;
    else if (word == QLatin1String("ARRIVED"))
        p.back = s.gColorTableArrived;
    else if (word == QLatin1String("SEATED"))
        p.back = s.gColorTableSeated;
    else if (word == QLatin1String("ORDERED"))
        p.back = s.gColorTableOrdered;
    else if (word == QLatin1String("REQCHECK"))
        p.back = s.gColorTableBillRequest;
    else if (word == QLatin1String("BILLED"))
        p.back = s.gColorTableBilled;
    else if (word == QLatin1String("BLOCKED"))
        p.back = s.gColorTableBlocked;
    else if (word == QLatin1String("TIMEBLOCKED"))
        p.back = 0xC0C0FF; // light red
    else if (word == QLatin1String("PAST")) {
        p.back = 0xC0FFFF; // light yellow, red text
        p.fore = 0x0000FF;
    } else if (word == QLatin1String("CANCEL"))
        p.strikeOut = true;
    else if (word == QLatin1String("KEEP"))
        p.iconBottomRight = true;
    return p;
}

void TableGrid::AddTable(long tableId, const QString& label, const QString& seats)
{
    if (Has(tableId)) return; // a table on two of the period's plans is listed once
    Table t;
    t.id = tableId;
    t.label = label;
    t.seats = seats;
    GreetingRow row;
    row.tableId = tableId;
    row.cells[kColLabel] = label;
    row.cells[kColTableId] = QString::number(tableId);
    row.cells[kColSeats] = seats;
    t.rows.push_back(row);
    // The position is taken before the push, so it is the index the new table is about to get.
    index_[tableId] = tables_.size();
    tables_.push_back(std::move(t));
}

// Returns the row to fill for a new record, or null for a table that was never added. The table's
// initial empty row is used first; further rows are appended only once the last one has a record.
// Fill the row before placing again on the same table, as a push may move the rows.
GreetingRow* TableGrid::Place(long tableId)
{
    const auto it = index_.find(tableId);
    if (it == index_.end()) return nullptr;
    Table& t = tables_[it->second];
    if (t.rows.back().HasRecord()) {
        GreetingRow row;
        row.tableId = tableId;
        row.cells[kColLabel] = t.label;
        row.cells[kColTableId] = QString::number(tableId);
        t.rows.push_back(row);
    }
    return &t.rows.back();
}

// The last placed row, which Rows() lists first for its table. Unlike Place, it never adds a row.
GreetingRow* TableGrid::Top(long tableId)
{
    const auto it = index_.find(tableId);
    return it == index_.end() ? nullptr : &tables_[it->second].rows.back();
}

// Tables keep the order they were added in, but each table's rows are reversed: records placed as
// A, B, C are listed C, B, A.
std::vector<GreetingRow> TableGrid::Rows() const
{
    std::vector<GreetingRow> out;
    for (const Table& t : tables_)
        for (auto r = t.rows.rbegin(); r != t.rows.rend(); ++r) out.push_back(*r);
    return out;
}

TableCounts CountTableRows(const std::vector<GreetingRow>& rows)
{
    TableCounts c;
    std::unordered_set<long> seen;
    for (const GreetingRow& r : rows) {
        const QString& code = r.cells[kColStatusCode];
        if (code == QLatin1String("TMLOCKED") || code == QLatin1String("LOCKED")) ++c.locked;
        // The table is marked as seen before its guest is checked, so an empty top row keeps the
        // rows below it from being counted.
        if (!seen.insert(r.tableId).second) continue;
        if (r.cells[kColGuest].isEmpty()) continue;
        if (r.cells[kColIsBooking] == QLatin1String("Y"))
            ++c.bookings;
        else
            ++c.walkinsAndChecks;
    }
    return c;
}

// With 20 tables, 2 locked, 5 bookings and 6 others, #1 becomes "18/20" and #4 becomes 20 - 11 - 2
// = 7.
QString SummaryText(const QString& templ, int tables, int waiting, const TableCounts& counts)
{
    QString t = templ;
    t.replace(QStringLiteral("#1"), QStringLiteral("%1/%2").arg(tables - counts.locked).arg(tables));
    t.replace(QStringLiteral("#2"), QString::number(counts.walkinsAndChecks));
    t.replace(QStringLiteral("#3"), QString::number(counts.bookings));
    t.replace(QStringLiteral("#4"), QString::number(tables - (counts.bookings + counts.walkinsAndChecks) - counts.locked));
    t.replace(QStringLiteral("#5"), QString::number(waiting));
    t.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
    return t;
}

std::vector<int> ColumnWidths(bool listMode, bool allVenues, int gridWidthTwips)
{
    // The fixed widths are the design's, widened where the touch font needs the room.
    const auto pct = [&](double p) { return static_cast<int>(gridWidthTwips * p / 100.0 + 0.5); };
    // A width left at 0 means a hidden column, and FitColumnWidths keeps it at 0.
    std::vector<int> w(kColumnCount, 0);
    if (!listMode) {
        w[kColLabel] = 1000;
        w[kColSeats] = 600;
        w[kColId] = pct(4);
        w[kColVenue] = allVenues ? pct(7) : 0;
        w[kColGuest] = pct(12);
        w[kColCovers] = pct(4);
        w[kColTables] = pct(9);
        w[kColStatus] = 1500;
        w[kColTime] = 1200;
        w[kColLateness] = 1700;
        w[kColSince] = 1250;
        w[kColPeriod] = pct(9);
        w[kColPreference] = pct(8);
    } else {
        w[kColLabel] = 1000;
        w[kColId] = pct(5);
        w[kColGuest] = pct(20);
        w[kColCovers] = pct(7);
        w[kColTables] = pct(10);
        w[kColTime] = 1300;
        w[kColPeriod] = pct(12);
        w[kColPreference] = pct(20);
    }
    return w;
}

std::vector<int> FitColumnWidths(const std::vector<int>& designed, const std::vector<int>& needs, int room)
{
    const size_t n = designed.size();
    std::vector<int> w(n, 0);
    long long total = 0, weight = 0;
    for (size_t c = 0; c < n; ++c) {
        if (designed[c] <= 0) continue;
        const int need = c < needs.size() ? needs[c] : 0;
        w[c] = std::max(designed[c], need);
        total += w[c];
        weight += designed[c];
    }
    // No column is shown, so there is nothing to share and the division by weight below is
    // avoided.
    if (weight == 0) return w;
    if (total < room) {
        // Shared by design, the rounding's rest to the last shown column.
        const long long extra = room - total;
        long long given = 0;
        size_t last = 0;
        for (size_t c = 0; c < n; ++c) {
            if (designed[c] <= 0) continue;
            const int more = static_cast<int>(extra * designed[c] / weight);
            w[c] += more;
            given += more;
            last = c;
        }
        // Designs 100 and 300 with no needs and room 501 leave 101 extra: the shares round down to
        // 25 and 75, and the last column takes the remaining 1, giving 125 and 376.
        w[last] += static_cast<int>(extra - given);
    } else if (total > room) {
        long long slack = 0;
        for (size_t c = 0; c < n; ++c)
            if (designed[c] > 0) slack += w[c] - (c < needs.size() ? needs[c] : 0);
        // Every shown column is already at its need, so the total stays wider than the room.
        if (slack <= 0) return w;
        const long long cut = std::min<long long>(total - room, slack);
        long long taken = 0;
        for (size_t c = 0; c < n; ++c) {
            if (designed[c] <= 0) continue;
            const int own = w[c] - (c < needs.size() ? needs[c] : 0);
            // Rounded up, so the room is reached; never below the column's need.
            const int less = static_cast<int>(std::min<long long>(own, (cut * own + slack - 1) / slack));
            // Designs 100 and 200, needs 50 and 190, room 271: the cut is 29 of 60 slack. The
            // first column gives 25; the second could give 5 but only 4 are left, so the widths
            // end at 75 and 196.
            const int take = static_cast<int>(std::min<long long>(less, cut - taken));
            w[c] -= take;
            taken += take;
        }
    }
    return w;
}

namespace {

// -1, 0, 1 as the grid's generic sort compares two cells.
int CompareKeys(const QString& a, const QString& b)
{
    // Two numbers compare by value, so 9 comes before 10; if either cell is not a number, an empty
    // one included, both compare as text. Only the sign of the result matters to the caller.
    bool na = false, nb = false;
    const double x = a.trimmed().toDouble(&na);
    const double y = b.trimmed().toDouble(&nb);
    if (na && nb) return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b, Qt::CaseInsensitive);
}

} // namespace

void SortRows(std::vector<GreetingRow>& rows, int keyColumn, bool ascending)
{
    if (keyColumn < 0 || keyColumn >= kColumnCount) return;
    std::stable_sort(rows.begin(), rows.end(), [&](const GreetingRow& a, const GreetingRow& b) {
        const int c = CompareKeys(a.cells[keyColumn], b.cells[keyColumn]);
        // Descending flips the test instead of reversing the result, so equal rows keep their
        // earlier order both ways.
        return ascending ? c < 0 : c > 0;
    });
}

// Pass the result to SortRows, not the clicked column, so that these two columns sort by their
// keys rather than their displayed text.
int SortKeyColumn(int clickedColumn)
{
    if (clickedColumn == kColTime) return kColTimeKey;
    if (clickedColumn == kColLateness) return kColArrivalKey;
    return clickedColumn;
}

} // namespace qv::hoststand
