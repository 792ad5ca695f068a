#pragma once
// The host stand's list as plain rows of 25 text columns, with the pictures and colours of each
// row, and the rules that place records on their tables, count them and order them. The forms
// library shows the rows in a table view; nothing here needs a screen.
#include <QString>
#include <array>
#include <bitset>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv::hoststand {

// Both modes use the same column numbers; what a column holds differs by mode.
enum GreetingColumn : int {
    kColLabel = 0,  // table label (table mode); the booking picture; the current-row marker
    kColTableId,    // table id
    kColSeats,      // the table's seats
    kColId,         // booking id, or check id on a check row; empty on a bare table row
    kColVenue,      // venue name
    kColGuest,      // guest name
    kColCovers,     // covers booked, or guests of the check
    kColTables,     // booked tables (text)
    kColStatus,     // status caption, billed or blocked text
    kColTime,       // booking time; "Chk# " and serial on a check row
    kColLateness,   // lateness, arrival time or check opening time
    kColSince,      // time since arrival
    kColPeriod,     // meal period name
    kColPreference, // preference
    kColTimeKey,    // sort key of the booking time
    kColCustType,   // customer type
    kColStatusCode, // booking-table status code, or "LOCKED" / "TMLOCKED"
    kColPeriodId,   // meal period id
    kColKeepCount,  // keep count
    kColKind,       // "R" booking row, "C" check row
    kColIsBooking,  // "Y" booking, "N" walk-in
    kColFlag,       // flag number
    kColFlagDate,   // flag date
    kColCustId,     // customer id
    kColArrivalKey, // sort key of the arrival time
    kColumnCount
};

// What a row stands for. A block mark is a table row with a status code.
enum class RowKind { Table, Booking, Check, Bill, NoShow };

struct GreetingRow {
    RowKind kind = RowKind::Table;
    long tableId = 0;
    long recordId = 0; // the booking (Booking, NoShow) or the check (Check); 0 otherwise
    std::array<QString, kColumnCount> cells;
    // Picture resource drawn in a cell ("MEMBER", "EXCLAIM", "RESERVEFLAG", "RESERVEFLAGCONF",
    // "FLAGRED" ...); empty for none.
    std::array<QString, kColumnCount> icons;
    std::bitset<kColumnCount> smallFont;
    // The status word the row is coloured by ("SET", "PAST", "BLOCKED" ...); empty for none.
    QString paint;
    double markFlag = 0;  // the booking's flag as stored, whatever group it is in
    long nonMemberId = 0; // the booking's guest row
    bool hidden = false;

    bool HasRecord() const { return !cells[kColId].isEmpty(); }
    bool operator==(const GreetingRow&) const = default;
};

// Which row this is, across refreshes: the selection follows it, not its row number.
struct RowIdentity {
    RowKind kind = RowKind::Table;
    long tableId = 0;
    long recordId = 0;
    bool operator==(const RowIdentity&) const = default;
};
RowIdentity IdentityOf(const GreetingRow& row);

// Colours of a status word, BGR as the settings keep them.
struct RowPaint {
    std::optional<long> back;
    std::optional<long> fore;
    bool strikeOut = false;
    // "KEEP": the status column's picture sits at the bottom right.
    bool iconBottomRight = false;
};
RowPaint PaintOf(const QString& statusWord);

// The table rows of table mode and the placing of records on them. Each table keeps its rows
// top first; Rows() lists the tables in the order they were added.
class TableGrid {
public:
    void AddTable(long tableId, const QString& label, const QString& seats);
    bool Has(long tableId) const { return index_.count(tableId) > 0; }
    // The row a record of the table is written into: the table's top row when it shows no
    // booking, check or bill yet, otherwise a new row inserted above it. Null when the table
    // is not listed (the record is skipped).
    GreetingRow* Place(long tableId);
    // The table's top row; null when the table is not listed.
    GreetingRow* Top(long tableId);
    std::vector<GreetingRow> Rows() const;
    int TableCount() const { return static_cast<int>(tables_.size()); }

private:
    struct Table {
        long id = 0;
        QString label, seats;
        std::vector<GreetingRow> rows; // bottom first: the newest record is at the back
    };
    std::vector<Table> tables_;
    std::unordered_map<long, size_t> index_;
};

// The figures of the summary line: A tables whose first row has a guest and is no booking
// (walk-ins and check rows), B tables whose first row has a guest and is a booking, L block
// marks. Each table counts once, by its first row from the top; hidden rows count too.
struct TableCounts {
    int walkinsAndChecks = 0;
    int bookings = 0;
    int locked = 0;
};
TableCounts CountTableRows(const std::vector<GreetingRow>& rows);
// Text 3980 filled: "#1" (T - L) "/" T, "#2" A, "#3" B, "#4" T - (A + B) - L, "#5" W, "<br>" a
// line break.
QString SummaryText(const QString& templ, int tables, int waiting, const TableCounts& counts);

// The column widths of a mode in twips of the design: a percentage is of the grid's width,
// 0 hides the column. The venue column shows only while all venues are listed.
std::vector<int> ColumnWidths(bool listMode, bool allVenues, int gridWidthTwips);
// The widths the grid shows, in the units of its room: each shown column (designed above 0)
// gets at least what its texts need, so no table name, guest or time is cut; room left over
// goes to the columns in proportion to their design, so a wide screen's grid is filled; room
// short is taken from the columns wider than their need, in proportion to their slack. A
// hidden column stays 0.
std::vector<int> FitColumnWidths(const std::vector<int>& designed, const std::vector<int>& needs, int room);

// Orders the rows by the key column: numbers as numbers when both keys are numbers, else the
// texts without regard to case. Equal keys keep their order.
void SortRows(std::vector<GreetingRow>& rows, int keyColumn, bool ascending);
// The column a header click sorts by: the times sort by their hidden keys.
int SortKeyColumn(int clickedColumn);

} // namespace qv::hoststand
