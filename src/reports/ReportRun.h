#pragma once
// The shared base of the paged report classes: the print cycle of one report run, the running
// values of a pass and the formats of their columns.
//
// A run is one or more passes over the report's rows: the preview pass, then a printer pass for
// each "Print All" of the preview (or one printer pass straight away). Every pass starts from a
// cleared run state, so the printed copy repeats the preview instead of adding to its totals.
// A class derived from PagedReport:
//   - keeps every running value (sums, counters, group keys, carried texts) in one struct of
//     its own and clears it in ClearRun, which the cycle calls at the start of each pass;
//   - builds its statement with JoinFilter from the library's bound filter (Criteria());
//   - prints a row in PrintRow and its group trailers and totals in EndRows.
// A statement that fails ends the run: the document is closed unprinted, no preview shows and
// the library tells the one failure message, naming the class.
//
// The running values follow one set of rules, so that a busy year counts right:
//   - money sums are Currency (exact ten-thousandths), added with AddMoney;
//   - counters are 64-bit, added with AddCount;
//   - a Null amount or count adds 0 and prints blank; no run ends on it;
//   - a group key is a GroupKey: unset at the start of a pass, so a first group whose key is 0
//     still prints its heading.
#include "core/Currency.h"
#include "core/Value.h"
#include "core/VbFunctions.h"
#include "reportlib/clsReport.h"

#include <QByteArray>
#include <QLocale>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv::reports {

// The statement with the library's filter joined to it: `statement`, then the filter's terms
// (" where " or, when the statement has a where clause of its own, " and "), then `tail` (a
// group-by or order-by part) after one blank. The filter's values stay bound: they are the
// filter's `values`, in order.
QString JoinFilter(const QString& statement, const reportlib::ReportFilter& filter, const QString& tail = QString(),
                   bool statementHasWhere = false);

// A number in a pattern of the library's formatter ("###,###.00", "$#,###,###.00", "0.00%"), or
// in its general form ("2", "0.5") without one; blank for Null.
QString NumberText(const Value& value, const QString& pattern = QString());

// A stored date-time read once (ReadWallTime) in `pattern`, as PagedReport::Date and
// DefaultDateText write it; blank when it is no date. A list of thousands of rows formats its
// dates through it: the stored day and time are taken as they are, with no time-zone look-up
// per value.
QString WallTimeText(const WallTime& t, const QString& pattern);

// Compares two names as the database's text columns do (COLLATE NOCASE): byte by byte in UTF-8,
// the letters A-Z alike in either case; <0, 0 or >0. A report that sums a list's rows by name
// in C++ groups and orders them as the list itself would.
int CompareNames(const Value& a, const Value& b);
// A name's key for that order: CompareNameKeys(NameOrderKey(a), NameOrderKey(b)) orders as
// CompareNames(a, b) does, for a list that sorts by a name many times.
QByteArray NameOrderKey(const Value& name);
int CompareNameKeys(const QByteArray& a, const QByteArray& b);
// CompareNames(a, b) == 0, read in place: a list asks it of every row.
bool SameName(const Value& a, const Value& b);

// Compares two values as the database's ORDER BY does with its plain (BINARY) collation: Null
// first, then numbers by their value, then texts byte by byte in UTF-8, then blobs; <0, 0 or >0.
// With `noCase`, texts compare as a COLLATE NOCASE column's do (the letters A-Z alike in either
// case). A report that orders a list's rows in C++ lists them as the order by would.
int CompareStored(const Value& a, const Value& b, bool noCase = false);

// Adds a money value to a sum; a Null or empty value adds 0.
void AddMoney(Currency& sum, const Value& value);
// Adds a count to a counter; a Null or empty value adds 0.
void AddCount(int64_t& counter, const Value& value);

// The key of the group a report is printing, for its group breaks. Unset at the start of each
// pass: the first row always starts a group, whatever its key (0 included). A Null key never
// starts a group once one is open; it stays in the group before it. Keys compare as text.
class GroupKey {
public:
    void Reset()
    {
        key_.reset();
        open_ = false;
    }
    bool IsOpen() const { return open_; }
    // True when the row's key starts a new group; the key then becomes the current one.
    bool Starts(const Value& key);

private:
    std::optional<QString> key_; // as text: a number or a day
    bool open_ = false;
};

// The running values of a report that prints a group's figures and the whole report's: the key
// of the group being printed, the group's figures and the report's.
template <class Figures>
struct GroupedRun {
    GroupKey key;
    Figures group;
    Figures report;
};

// The columns of a report's result, found by name (any case) without building a text per
// look-up: a report asks for a handful of names on every row of a year.
class ColumnIndex {
public:
    void Reset(const QStringList& names);
    bool IsEmpty() const { return names_.empty(); }
    // The column's position; -1 when the result has no such column.
    int Find(const char* name) const;

private:
    std::vector<QByteArray> names_; // as the statement names them
    // The names found, by their address, with their column: every row asks with the same
    // literals. A hit is checked against the name, so a reused buffer never finds a stale column.
    mutable std::vector<std::pair<const char*, int>> asked_;
};

// One row of a report's result, its columns by name (any case).
class ReportRow {
public:
    ReportRow(const ColumnIndex& index, const std::vector<Value>& values) : index_(index), values_(values) {}
    // The column's value; Null when the result has no such column.
    const Value& operator[](const char* name) const;
    // The position of a column (any case), -1 when the result has none. A list of thousands of
    // rows finds its columns once per pass and reads each cell with At, not by its name.
    int Position(const char* name) const;
    // The value at a position Position gave; Null for -1.
    const Value& At(int position) const;

private:
    const ColumnIndex& index_;
    const std::vector<Value>& values_;
};

// What a list that orders its rows itself keeps: the room its memory has taken and what it holds
// of it. The room grows by doubling, so it comes to as much as twice what is held.
struct KeptMemory {
    int64_t room = 0;
    int64_t held = 0;
    void Add(int64_t roomBytes, int64_t heldBytes)
    {
        room += roomBytes;
        held += heldBytes;
    }
    template <class Vector>
    void Add(const Vector& v)
    {
        Add(static_cast<int64_t>(v.capacity() * sizeof(typename Vector::value_type)),
            static_cast<int64_t>(v.size() * sizeof(typename Vector::value_type)));
    }
};

class PagedReport : public reportlib::IReport {
public:
    void PrintReport(reportlib::RptContext& ctx) final;
    // The statement a pass reads, with the filter set (for a look at its plan).
    QString StatementText() const { return Statement(); }
    // The most memory a list that orders its rows itself keeps for them (see KeepsTooMuch), in
    // bytes; tests set a small one.
    static int64_t KeptBudget();
    static void SetKeptBudget(int64_t bytes);
    // Whether a list that kept `kept` by the business day `day` keeps more than `budget` once its
    // whole range is read: its room past the budget already, or, from a sixteenth of it held on,
    // what it holds past HeldShare of the budget at the rate of the days read so far. The days
    // are Julian day numbers, the range's first and last among them; -1 where not known.
    static bool KeepsPastBudget(const KeptMemory& kept, int64_t budget, int64_t firstDay, int64_t lastDay, int64_t day);
    // The share of the budget a list kept to its end may hold: its room may come to twice that.
    static constexpr double kHeldShare = 0.75;

protected:
    struct PageSetup {
        int orientation = 1;   // 1 portrait, 2 landscape
        int headFontSize = 11; // points
        int bodyFontSize = 11;
        double headMargin = 0.5; // inches
        QString headline;        // the column titles, lines joined by CR LF
        // The body font is set before the page header (the surcharge history does so).
        bool fontBeforeHeader = false;
        // The end-of-report line and the last page's footer; a document for someone outside
        // (an order to a vendor) ends with a mark of its own instead.
        bool closingLines = true;

        // A page of one font size for its header and its body.
        static PageSetup Of(int orientation, int fontSize, double headMargin, QString headline = QString())
        {
            PageSetup p;
            p.orientation = orientation;
            p.headFontSize = fontSize;
            p.bodyFontSize = fontSize;
            p.headMargin = headMargin;
            p.headline = std::move(headline);
            return p;
        }
    };

    // The class's name, as the failure message names it.
    virtual QString ClassName() const = 0;
    virtual PageSetup Setup() const = 0;
    // The statement of a pass, made with JoinFilter (its values are Criteria().values).
    virtual QString Statement() const = 0;
    // Clears every running value of the class: called at the start of each pass. A list that
    // keeps none leaves it out.
    virtual void ClearRun() {}
    virtual void PrintRow(const ReportRow& row) = 0;
    // After the last row (also when there was none): trailers and totals. A list without them
    // leaves it out.
    virtual void EndRows() {}

    // ---- a list that orders its rows itself ----
    // Such a list keeps what it has read (each line laid out ahead, the texts to print it again)
    // until the last row, then prints it in order: the database then need not sort the range
    // before the first row. A range of years would keep more than any workstation should hold,
    // so the list tells, as it reads, how much it keeps: KeepsTooMuch(bytes) is true past
    // KeptBudget(), and the read then stops. The pass forgets what was kept (ClearRun, the lines
    // laid out ahead) and reads the rows again from OrderedStatement(), which the database gives
    // in the list's order, each printed as it comes (PrintOrderedRow, then EndOrderedRows): the
    // memory of a list stays the budget's however long the range, and a year is read once.
    // `day` is the business day of the row read last (a stored date-time): rows come in the
    // order of their days, and where the list gives the range's first and last day
    // (DaySpanStatement), what it kept over the share of the days read so far tells early what
    // the whole range would keep, so that a range of years is read in order having kept little.
    bool KeepsTooMuch(const KeptMemory& kept, const Value& day);
    // One row of two stored date-times, the first and last business day the range holds rows of,
    // read from an index; its placeholders take the criteria's values twice. Empty: the range is
    // judged by what was kept alone.
    virtual QString DaySpanStatement() const { return QString(); }
    // The DaySpanStatement of a list whose criteria filter on a column of `table` by name, the
    // ends read from that column's index.
    QString DaySpanOf(const QString& table, const QString& column) const;
    virtual QString OrderedStatement() const { return QString(); }
    virtual void PrintOrderedRow(const ReportRow&) {}
    virtual void EndOrderedRows() {}

    reportlib::clsMultiPgPreview& E() const { return *ctx_->gRptPreview; }
    reportlib::RptContext& Ctx() const { return *ctx_; }
    // The rows of the pass read so far (all of them in EndRows).
    int64_t RowCount() const { return rows_; }
    // Reads a further statement of the pass (a total or a table of its own), its values bound in
    // order; a failure ends the run like a failure of the pass's own statement.
    void ForEachRow(const QString& sql, const Params& values, const std::function<void(const ReportRow&)>& onRow) const;
    // Ends the page (its footer) and starts the next one with the page header: a group that
    // begins on a page of its own.
    void NextPageWithHeader() const;
    // The text of the label language.
    QString Text(long id) const;

    // One item of a line through the engine, with page breaks on.
    void Item(const QString& value, double left, double width = -1, bool sameLine = true, int align = 0) const;
    void Item(const QVariant& value, double left, double width = -1, bool sameLine = true, int align = 0) const;
    // The same item (on the line) added to a line laid out ahead (see clsMultiPgPreview::DraftLine).
    void Draft(reportlib::clsMultiPgPreview::DraftLine& line, const QString& value, double left, double width = -1,
               int align = 0) const;
    // The heading " *** name ***" of a list by category, on a line of its own at `left`, when the
    // row's category differs from `current` (the last heading of the pass, which it becomes). A
    // row without a category (Null) stays under the heading above it; rows before the first
    // named category get none.
    void CategoryHeading(QString& current, const Value& category, double left) const;

    // ---- formats of the report columns ----
    // Money in the library's currency format, read once a pass; blank for a Null value.
    QString Money(const Value& value) const;
    QString Money(Currency amount) const;
    QString Money(double amount) const;
    // The day in the library's date format; blank for a Null value.
    QString Date(const Value& value) const;
    // The day in the library's date format followed by `timePattern` (" hh:mmam/pm"). Where the
    // date format holds day fields alone and the time pattern time fields alone, the day's text
    // and the time's are each formatted once on this thread, for this run and the ones after it: a
    // year of pay-outs has few days and times.
    QString DateTime(const Value& value, const QString& timePattern) const;
    // The time of day in `pattern`, a pattern of the time alone ("hh:mm:ss am/pm"); blank for a
    // Null value. Each time of day is formatted once on this thread: a year of slips repeats them.
    QString TimeOfDay(const Value& value, const QString& pattern) const;
    // The name of the day's weekday in the label language, taken from the date itself: in full
    // or abbreviated.
    QString WeekdayName(const Value& value, QLocale::FormatType format = QLocale::LongFormat) const;
    // A value as it comes: a whole number without decimals; blank for Null.
    static QString AsStored(const Value& value);
    // A date or a number in the formatter's default form (a day without its midnight, a
    // quantity without trailing zeros); any other text as it is; blank for Null.
    static QString DefaultForm(const Value& value);

private:
    // Reads the statement's rows while onRow says to go on.
    void ReadRows(const QString& sql, const Params& values, const std::function<bool(const ReportRow&)>& onRow) const;

    reportlib::RptContext* ctx_ = nullptr;
    int64_t rows_ = 0;
    bool keepsTooMuch_ = false;
    // The range's first and last business day (Julian day numbers); -1 when not known.
    int64_t firstDay_ = -1, lastDay_ = -1;
    void ReadDaySpan(const Params& values);
    PageSetup page_;
    vb::NumberFormat moneyFormat_;
    // The amounts of the pass as Money made them.
    mutable std::unordered_map<int64_t, QString> moneyTexts_;
    // The text of a valid day in the date format, from the memo of formatted days.
    const QString& DayText(const WallTime& t) const;
    // The text of a valid day followed by its time to the minute in `timePattern`, from the
    // memo of days and minutes.
    const QString& DayAndMinuteText(const WallTime& t, const QString& timePattern) const;
    static QString Joined(const QString& day, const QString& time);
    // The date format and time pattern DateTime was last given, whether they part the formatting
    // into a day's text and a time's, and whether the time shows the seconds.
    mutable QString splitDay_;
    mutable QString splitTime_;
    mutable bool split_ = false;
    mutable bool splitSeconds_ = true;
    // The text of a valid stored time of day in `pattern`, from the memo of formatted times.
    const QString& TimeText(const WallTime& t, const QString& pattern) const;
};

} // namespace qv::reports
