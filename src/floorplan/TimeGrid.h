#pragma once
// The day as a grid: one column per table of the plan, one row per time slot. Each booking and
// each open or just billed check is a bar of cells in its table's column; lines mark now and the
// meal period's start and end; blocked tables and dated blocks are painted; in the chooser the
// party's window is marked in the chosen tables' columns. Grid coordinates: row 0 holds the
// tables' headers and column 0 the slot labels, as the screen shows them.
#include "floorplan/LayoutCalc.h"
#include "floorplan/TableState.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <vector>

namespace qv::floorplan {

// Where the grid's rows lie in time: the slots of the shown day (or of none on a rest day).
struct GridFrame {
    QDate shownDate;
    QList<int> keys;    // hhmm of each slot, plus 10000 on the next day
    QStringList labels; // "07:30 PM" of each slot
    QDateTime dayStart, dayEnd;
    bool periodNextDay = false;
    bool periodClosed = false;
    // The header row and one row per slot; only the header on a closed day.
    int Rows() const { return periodClosed ? 1 : 1 + static_cast<int>(keys.size()); }
};
GridFrame MakeGridFrame(const QDate& shownDate, const PeriodWindow& w);

// The row of a bar's start or end. A time before the shown date starts at row 1; one past the
// last slot ends at the last row; an end exactly on a slot's start does not take that slot.
long GridRowOfTime(const GridFrame& f, const QDateTime& t, bool isEnd, bool nextDay);
// The row a marker line of that moment lies on; 0 outside the shown day. A moment on a slot
// boundary belongs to the earlier slot.
long GridMarkRow(const GridFrame& f, const QDateTime& t);
// 1 + the table's slot on the plan; 0 when it is not on the plan.
long GridColumnOfTable(const std::vector<TableStateRecord>& tables, long tableId);

// The rows of one booking's or check's bar; empty (first > last) when it draws nothing.
struct BarRows {
    long first = 1;
    long last = 0;
};
BarRows GridBarRows(const GridFrame& f, const ReservedRow& row, const QDateTime& now);

// The party's window in the chooser: rows 0 and 1 in the status views (no window), else the
// rows of its start and end.
BarRows BookingWindowRows(const GridFrame& f, long mode, const QDateTime& start, const QDateTime& end);

// Picture alignments of the grid's cells.
enum CellPictureAlignment : int { kPictureLeftBottom = 2, kPictureCentre = 4, kPictureRightBottom = 8 };

struct GridCell {
    long colourState = -1; // the display state whose colour fills the cell; -1 the grid's own
    QString picture;       // a picture resource; empty for none
    int pictureAlignment = kPictureLeftBottom;
    QString text;
    bool operator==(const GridCell&) const = default;
};

// What the grid is drawn from: the refresh's tables and rows, the clock and the screen's state.
struct GridInput {
    GridFrame frame;
    const std::vector<TableStateRecord>* tables = nullptr;
    const std::vector<ReservedRow>* rows = nullptr;
    const std::vector<DatedBlockEntry>* datedBlocks = nullptr;
    bool noDatedBlocks = true;
    QDateTime now;
    QDateTime periodStart, periodEnd;
    long systemType = 0;
    bool showBlockedTables = false;
    // The check numbers of the bookings whose bars carry them.
    QHash<long, QString> bookingSerials;
};

class TimeGrid {
public:
    // Clears the grid and draws it anew: the frame, the bars, the blocks. Nothing of an earlier
    // drawing survives.
    void Build(const GridInput& in);

    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    // Cells of the slot rows and table columns (r, c ≥ 1); the fixed ones hold nothing.
    const GridCell& Cell(int r, int c) const;
    GridCell& CellAt(int r, int c);
    // The text a cell shows: a bar's text in its first row only (every row keeps it for its tip),
    // so a bar reads once, not once a slot.
    QString ShownText(int r, int c) const;
    QString RowLabel(int r) const;
    // The table's name, a line break and its covers in brackets.
    QString Header(int c) const;
    // "SMOKE", "FULL" (which replaces it) or none.
    QString HeaderPicture(int c) const;
    // A blocked table's column when blocked tables are not shown.
    bool ColumnHidden(int c) const { return c >= 1 && c < cols_ && hidden_[static_cast<size_t>(c)]; }
    // The row the view scrolls back to: the first slot of the meal period; 0 for none.
    long FirstVisibleRow() const { return firstVisibleRow_; }

    // The party's window in one column: marked (the assigned colour, the booking mark for a
    // booking) or cleared.
    void SetBookingWindow(const BarRows& window) { window_ = window; }
    const BarRows& BookingWindow() const { return window_; }
    void PaintBookingWindow(long column, bool mark, bool bookingMark);

private:
    void Frame(const GridInput& in);
    void Bars(const GridInput& in);
    void Blocks(const GridInput& in);

    int rows_ = 1;
    int cols_ = 1;
    std::vector<GridCell> cells_;
    std::vector<bool> hidden_;
    QStringList labels_;
    std::vector<QString> headers_;
    std::vector<QString> headerPictures_;
    long firstVisibleRow_ = 0;
    BarRows window_;
    GridCell empty_;
};

// The check numbers of each booking's checks in one query, joined by "," in link order.
QHash<long, QString> CheckSerialsOfBookings(const std::vector<long>& bookingIds);

} // namespace qv::floorplan
