/*
 * Draws the shown day as a grid with a row for each time slot and a column for each table, row 0
 * and column 0 being headings. GridRowOfTime and GridMarkRow turn moments into rows, and
 * GridBarRows finds the span of a booking or check. TimeGrid::Build runs Frame, Bars and Blocks
 * over the same cells, later drawing lying over earlier, and PaintBookingWindow then changes the
 * built cells in place. Only CheckSerialsOfBookings queries the database.
 */
#include "floorplan/TimeGrid.h"

#include "core/AppState.h"
#include "core/ShownTimes.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "floorplan/TableReaders.h"

#include <algorithm>

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");

// Hours times 100 plus minutes, the form in which slot keys are compared: 19:30 gives 1930.
int Hhmm(const QDateTime& t) { return t.time().hour() * 100 + t.time().minute(); }

QString Number(double v) { return QString::number(v, 'g', 12); }

QString Upper(const QString& s) { return s.trimmed().toUpper(); }

// Expects text that has been through Upper. -1 stands for no status colour, as in a cell
// PaintBookingWindow has emptied.
long ColourOfTableStatus(const QString& ts)
{
    if (ts == QLatin1String("ORDERED")) return kStateOrdered;
    if (ts == QLatin1String("REQCHECK")) return kStateBillRequest;
    if (ts == QLatin1String("BILLED")) return kStateBilled;
    if (ts == QLatin1String("SEATED")) return kStateSeated;
    return -1;
}

bool CarriesCheckText(const QString& ts)
{
    return ts == QLatin1String("ORDERED") || ts == QLatin1String("REQCHECK") || ts == QLatin1String("BILLED");
}

} // namespace

GridFrame MakeGridFrame(const QDate& shownDate, const PeriodWindow& w)
{
    GridFrame f;
    f.shownDate = shownDate;
    f.keys = w.TimeSlotKeys;
    f.labels = w.TimeSlotLabels;
    GetShownDayWindow(shownDate, w, f.dayStart, f.dayEnd);
    f.periodNextDay = w.PeriodNextDay;
    f.periodClosed = w.PeriodClosed;
    return f;
}

// Row i + 1 covers k[i] up to k[i + 1], so the keys must ascend; next-day times count 10000
// higher, 01:30 being 10130. With keys 1000, 1030, 1100 a start at 10:30 gives row 2 but an end at
// 10:30 row 1, so bars that follow each other share no row. An end on the first key gives 0, which
// leaves no bar.
long GridRowOfTime(const GridFrame& f, const QDateTime& t, bool isEnd, bool nextDay)
{
    if (f.Rows() <= 1 || !t.isValid()) return 0;
    // Without this, 23:00 of the day before would land among the evening slots.
    if (t.date() < f.shownDate) return 1;
    const int key = Hhmm(t) + (nextDay ? 10000 : 0);
    const auto& k = f.keys;
    const int last = static_cast<int>(k.size()) - 1;
    const long lastRow = f.Rows() - 1;
    if (key > k[last]) return lastRow;
    if (key == k[last]) return isEnd ? lastRow - 1 : lastRow;
    if (!f.periodNextDay && key < k[0]) return 1;
    for (int i = 0; i < last; ++i)
        if (k[i + 1] > key) return isEnd && key == k[i] ? i : 1 + i;
    return lastRow;
}

// Counts both ends of a slot, so a moment on a boundary belongs to the earlier row: with keys
// 1000, 1030, 1100, 10:30 gives row 1. Outside the day window, or before the first key, the result
// is 0.
long GridMarkRow(const GridFrame& f, const QDateTime& t)
{
    if (f.Rows() <= 1 || !t.isValid()) return 0;
    const int key = Hhmm(t) + (t.date() != f.shownDate ? 10000 : 0);
    if (t < f.dayStart || t > f.dayEnd) return 0;
    const auto& k = f.keys;
    const int n = static_cast<int>(k.size());
    for (int r = 1; r <= n - 1; ++r)
        if (key >= k[r - 1] && key <= k[r]) return r;
    if (key >= k[n - 1]) return n;
    return 0;
}

// Column 0 holds the time labels, so a table's column is its slot plus one and 0 is free to mean
// not on the plan.
long GridColumnOfTable(const std::vector<TableStateRecord>& tables, long tableId)
{
    for (size_t i = 0; i < tables.size(); ++i)
        if (tables[i].TableId == tableId) return static_cast<long>(i) + 1;
    return 0;
}

// The rows are not yet cut to the grid; Bars does that. A bar starts at the arrival if there is
// one, else at the booked moment.
BarRows GridBarRows(const GridFrame& f, const ReservedRow& row, const QDateTime& now)
{
    BarRows b;
    const QDateTime start = row.arrivalTime.isValid() ? row.arrivalTime : row.scheduleTime;
    if (f.Rows() <= 1 || !start.isValid()) return b;
    const QDate& shown = f.shownDate;
    b.first = GridRowOfTime(f, start, false, start.date() > shown);
    const QString rs = Upper(row.reserveStatus);
    const QString ts = Upper(row.tableStatus);
    const bool set = rs == QLatin1String("SET");
    const long lastRow = f.Rows() - 1;
    // A party of a day gone by still at its table when the day was closed runs to the end.
    if (!set && !f.periodNextDay && shown < now.date()) {
        b.last = lastRow;
        return b;
    }
    // An arrival at 18:00 with 90 minutes ends at 19:30; at 20:10 the shown end moves to 20:10. A
    // SET booking and an end after midnight keep the planned time.
    const QDateTime end = start.addSecs(static_cast<qint64>(row.duration) * 60);
    QDateTime shownEnd = end;
    bool endNextDay = end.date() > shown;
    // A party still at its table past its planned end is drawn up to now.
    if (!(set || end > now || end.date() > shown)) {
        shownEnd = now;
        endNextDay = now.date() > shown;
    }
    // The first case that fits decides. An arrived party, or a row with a table status, runs to
    // the shown end while now lies in the day window and to the last row otherwise. What is left,
    // such as a KEEP booking without a table status, gets its planned end.
    if (ts == QLatin1String("ORDERED") && !set && now >= f.dayStart)
        b.last = GridRowOfTime(f, shownEnd, true, endNextDay);
    else if (end.date() > shown)
        b.last = GridRowOfTime(f, end, true, endNextDay);
    else if (set || rs == QLatin1String("ARRIVED") || !ts.isEmpty())
        b.last = (f.dayStart <= now && now <= f.dayEnd) || set ? GridRowOfTime(f, shownEnd, true, endNextDay) : lastRow;
    else
        b.last = GridRowOfTime(f, end, true, false);
    return b;
}

BarRows BookingWindowRows(const GridFrame& f, long mode, const QDateTime& start, const QDateTime& end)
{
    // These modes ignore both times; of rows 0 to 1 only row 1 is a time slot.
    if (mode == 3 || mode == 4) return {0, 1};
    BarRows b;
    b.first = GridRowOfTime(f, start, false, start.date() > f.shownDate);
    b.last = GridRowOfTime(f, end, true, end.date() > f.shownDate);
    return b;
}

// ---- the grid ----

const GridCell& TimeGrid::Cell(int r, int c) const
{
    // Outside the grid the shared empty cell is returned, so ShownText and other readers need no
    // range check.
    if (r < 0 || c < 0 || r >= rows_ || c >= cols_) return empty_;
    return cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
}

// Has no range check, so clamp first. Cells lie row after row: with 5 columns, row 2 and column 3
// is index 13.
GridCell& TimeGrid::CellAt(int r, int c)
{
    return cells_[static_cast<size_t>(r) * static_cast<size_t>(cols_) + static_cast<size_t>(c)];
}

// Bars repeats its text in each cell of a bar; only the topmost shows it. Row 1 has no slot above
// it and shows its own.
QString TimeGrid::ShownText(int r, int c) const
{
    const QString& text = Cell(r, c).text;
    return r > 1 && Cell(r - 1, c).text == text ? QString() : text;
}

QString TimeGrid::RowLabel(int r) const { return r >= 1 && r - 1 < labels_.size() ? labels_[r - 1] : QString(); }

QString TimeGrid::Header(int c) const { return c >= 1 && c < cols_ ? headers_[static_cast<size_t>(c)] : QString(); }

QString TimeGrid::HeaderPicture(int c) const { return c >= 1 && c < cols_ ? headerPictures_[static_cast<size_t>(c)] : QString(); }

// Frame comes first because it sizes and empties the cells. Blocks comes last so that its crosses
// and colour cover the bars.
void TimeGrid::Build(const GridInput& in)
{
    Frame(in);
    if (rows_ <= 1) return;
    Bars(in);
    Blocks(in);
}

void TimeGrid::Frame(const GridInput& in)
{
    const auto& tables = *in.tables;
    rows_ = in.frame.Rows();
    cols_ = 1 + static_cast<int>(tables.size());
    cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(cols_), GridCell());
    hidden_.assign(static_cast<size_t>(cols_), false);
    labels_ = in.frame.periodClosed ? QStringList() : in.frame.labels;
    headers_.assign(static_cast<size_t>(cols_), QString());
    headerPictures_.assign(static_cast<size_t>(cols_), QString());
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableStateRecord& t = tables[i];
        headers_[i + 1] = t.TableName + QStringLiteral("\n (") + Number(t.Covers) + u')';
        // A header has room for one picture, so a full table that is also a smoking one shows
        // FULL.
        if (t.IsFull)
            headerPictures_[i + 1] = QStringLiteral("FULL");
        else if (t.Smoke)
            headerPictures_[i + 1] = QStringLiteral("SMOKE");
    }
    firstVisibleRow_ = 0;
    if (rows_ <= 1) return;
    auto line = [this](long r, const char* picture) {
        for (int c = 1; c < cols_; ++c) {
            GridCell& cell = CellAt(static_cast<int>(r), c);
            cell.picture = QString::fromLatin1(picture);
            cell.pictureAlignment = kPictureCentre;
        }
    };
    // A cell holds one picture, so a period line drawn below on the same row replaces this one.
    const long nowRow = GridMarkRow(in.frame, in.now);
    if (nowRow >= 1) line(nowRow, "LINE");
    // The mark row is the slot that ends at or after the moment: the line lies on the next one,
    // the first that starts at or after it.
    const long startRow = GridMarkRow(in.frame, in.periodStart) + 1;
    // With keys 1000, 1030, 1100, 1130 a start at 10:30 marks row 1, and the line goes on row 2,
    // the slot from 10:30.
    if (startRow >= 1 && startRow < rows_) {
        line(startRow, "LINE2");
        firstVisibleRow_ = startRow;
    }
    const long endRow = GridMarkRow(in.frame, in.periodEnd) + 1;
    if (endRow >= 1 && endRow < rows_) line(endRow, "LINE3");
}

// Rows are painted in the order given, so where two bars overlap the later one wins in the fields
// it sets.
void TimeGrid::Bars(const GridInput& in)
{
    const auto& tables = *in.tables;
    for (const ReservedRow& row : *in.rows) {
        BarRows b = GridBarRows(in.frame, row, in.now);
        const long col = GridColumnOfTable(tables, row.tableId);
        b.first = std::max<long>(b.first, 1);
        b.last = std::min<long>(b.last, rows_ - 1);
        if (col == 0 || b.first > b.last) continue;
        const QString rs = Upper(row.reserveStatus);
        const QString ts = Upper(row.tableStatus);
        const bool booked = rs == QLatin1String("SET") || rs == QLatin1String("KEEP") || rs == QLatin1String("PAST");
        QString text;
        // Stays false for arrived parties, whose cells then keep the text of an earlier bar.
        bool setText = false;
        if (booked) {
            text = u'(' + Number(row.covers) + QStringLiteral(") ") +
                   (row.scheduleTime.isValid() ? vb::Format(row.scheduleTime, QStringLiteral("hh:mm")) : QString());
            setText = true;
        } else if (rs != QLatin1String("ARRIVED") && in.systemType == enDineIn && CarriesCheckText(ts)) {
            // A check row carries its own number; a seated party the numbers of its booking's checks.
            const QString serials = row.bookingId > 0 ? in.bookingSerials.value(row.bookingId) : row.checkSerial;
            text = serials + QStringLiteral(" (") + Number(row.covers) + QStringLiteral(") \n") + ShowDate(row.calendarDate) +
                   u' ' + ShowTime(row.scheduleTime);
            setText = true;
        }
        for (long r = b.first; r <= b.last; ++r) {
            GridCell& cell = CellAt(static_cast<int>(r), static_cast<int>(col));
            if (rs == QLatin1String("ARRIVED")) {
                cell.colourState = kStateArrived;
            } else if (booked) {
                // A booking sets only the flag, so the colour of a party already at the table
                // stays visible beneath it.
                cell.picture = row.confirmed ? QStringLiteral("RESERVEFLAGCONF") : QStringLiteral("RESERVEFLAG");
                cell.pictureAlignment = kPictureLeftBottom;
            } else {
                cell.colourState = ColourOfTableStatus(ts);
            }
            if (setText) cell.text = text;
        }
    }
}

void TimeGrid::Blocks(const GridInput& in)
{
    const auto& tables = *in.tables;
    for (size_t i = 0; i < tables.size(); ++i) {
        const TableStateRecord& t = tables[i];
        const int col = static_cast<int>(i) + 1;
        // Hiding applies to a blocked table with dated blocks as well. When shown, such a table is
        // not coloured all day but gets crosses in its blocked hours only.
        if (!in.showBlockedTables && t.DisplayState == kStateBlocked) {
            hidden_[static_cast<size_t>(col)] = true;
        } else if (t.DisplayState == kStateBlocked && !t.DatedBlock) {
            for (int r = 1; r < rows_; ++r) CellAt(r, col).colourState = kStateBlocked;
        }
    }
    if (in.noDatedBlocks || !in.datedBlocks) return;
    const QDate& shown = in.frame.shownDate;
    for (const DatedBlockEntry& e : *in.datedBlocks) {
        const long col = GridColumnOfTable(tables, e.tableId);
        if (col < 1 || !e.blockFrom.isValid() || !e.blockTo.isValid()) continue;
        // On keys 1400, 1430, 1500, 1530 a block from 14:00 to 15:00 crosses rows 1 and 2. Only
        // the picture changes: the cross replaces a booking flag, while colour and text stay.
        const long from = std::max<long>(1, GridRowOfTime(in.frame, e.blockFrom, false, e.blockFrom.date() > shown));
        const long to = std::min<long>(rows_ - 1, GridRowOfTime(in.frame, e.blockTo, true, e.blockTo.date() > shown));
        for (long r = from; r <= to; ++r) {
            GridCell& cell = CellAt(static_cast<int>(r), static_cast<int>(col));
            cell.picture = QStringLiteral("CROSS3");
            cell.pictureAlignment = kPictureLeftBottom;
        }
    }
}

// Marking leaves the text in place. Unmarking empties the cells, so whatever Build drew in those
// rows returns only with the next Build.
void TimeGrid::PaintBookingWindow(long column, bool mark, bool bookingMark)
{
    if (column < 1 || column >= cols_) return;
    const long first = std::max<long>(1, window_.first);
    const long last = std::min<long>(rows_ - 1, window_.last);
    for (long r = first; r <= last; ++r) {
        GridCell& cell = CellAt(static_cast<int>(r), static_cast<int>(column));
        if (mark) {
            cell.colourState = kStateAssigned;
            cell.picture = bookingMark ? QStringLiteral("RESERVEFLAG") : QString();
            cell.pictureAlignment = kPictureLeftBottom;
        } else {
            cell.colourState = -1;
            cell.text.clear();
            cell.picture.clear();
        }
    }
}

QHash<long, QString> CheckSerialsOfBookings(const std::vector<long>& bookingIds)
{
    QHash<long, QString> serials;
    std::vector<long> ids;
    // Drops the 0 of check rows and repeats; a repeat falling into another chunk would append the
    // same serials twice.
    for (long id : bookingIds)
        if (id > 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    // Bounds the number of values bound to one query: 900 ids go out as 400, 400 and 100.
    constexpr size_t kChunk = 400;
    for (size_t at = 0; at < ids.size(); at += kChunk) {
        QStringList marks;
        Params p;
        for (size_t i = at; i < std::min(ids.size(), at + kChunk); ++i) {
            marks << QStringLiteral("?");
            p.emplace_back(ids[i]);
        }
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT r.booking_id, c.CheckSerial FROM P_ResTableCheck r JOIN P_Check c ON c.id = r.CheckId "
                           "WHERE r.booking_id IN (") +
                marks.join(u',') + QStringLiteral(") ORDER BY r.id"),
            p, kModule, QStringLiteral("refreshGrid"));
        for (; !rs.eof(); rs.MoveNext()) {
            // The lookup adds an empty entry on first sight, so a booking without checks has none
            // in the result.
            QString& s = serials[static_cast<long>(rs[0].toInt())];
            if (!s.isEmpty()) s += u',';
            s += rs[1].toString();
        }
    }
    return serials;
}

} // namespace qv::floorplan
