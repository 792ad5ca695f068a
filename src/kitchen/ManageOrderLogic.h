#pragma once
// Order tracking (frmManageOrder) without its screen: every line of a table's open checks with
// its kitchen progress, the function buttons a line allows, and the eleven actions a waiter
// takes on a line, each written in one transaction and then sent to the kitchen on the check's
// order-status tickets by the print pass.
#include <QDateTime>
#include <QString>
#include <array>
#include <vector>

namespace qv::kitchen {

// The row colours, which are also the legend's.
enum class RowColour { None, Served, Ready, Preparing };
inline constexpr unsigned kRgbServed = 0xE0E0E0;    // RGB (224, 224, 224)
inline constexpr unsigned kRgbReady = 0x9EE7AD;     // RGB (158, 231, 173)
inline constexpr unsigned kRgbPreparing = 0xFFFFC0; // RGB (255, 255, 192)

// The columns of a row; the hidden ones are the screen's picture of the line.
namespace TrackCol {
enum : int {
    Marker = 0,
    LineId,
    CheckSerial,
    ItemType,
    ReadyQty,
    ServedQty,
    Quantity,
    ItemText,
    Minutes,
    CookTime,
    VoidReason,
    Status,
    Changed,
    CancelPrinted,
    ParentId,
    InstructionType,
    Prepared,
    PreparedTime,
    ReadyMark,
    ReadyTime,
    ServedMark,
    ServedTime,
    Server,
    CheckId,
    MealPeriodId,
    Printed,
    ItemId,
    Count
};
}

struct TrackRow {
    std::array<QString, TrackCol::Count> cells;
    bool bold = false;   // item text of an item or set line
    bool struck = false; // a void line
    RowColour colour = RowColour::None;

    long LineId() const { return cells[TrackCol::LineId].toLong(); }
    long CheckId() const { return cells[TrackCol::CheckId].toLong(); }
    bool Blank() const { return cells[TrackCol::CheckSerial].isEmpty(); }
};

// The function buttons, by index.
enum Function : int {
    kCancelItem = 0,
    kCancelOrder,
    kRemind,
    kHoldItem,
    kHoldOrder,
    kRelease,
    kAddComment,
    kRemoveComment,
    kRush,
    kChangeQty,
    kServe,
    kBlank,
    kFunctionCount
};

struct FunctionButtons {
    std::array<bool, kFunctionCount> enabled{};
    long cancelCaption = 0; // the text of button 0; 0 keeps the one it has
};
// Which buttons the line allows. A blank row (an empty list) allows none.
FunctionButtons SetFunctionButtons(const TrackRow& row);
// The kitchen status of the line: prepared, ready or served with its time; empty otherwise.
QString KitchenStatusText(const TrackRow& row);
// The icon resource of each function button (button 11 has none).
QString FunctionIcon(int index);
long FunctionCaption(int index);
// Whether the action of the button is followed by the print pass.
bool PrintPassAfter(int index);

class ManageOrderLogic {
public:
    void SetTableId(long tableId) { tableId_ = tableId; }
    long TableId() const { return tableId_; }

    // Rebuilds the rows from one query. The selected line (by id) and the top row stay where
    // they were when they still exist, so a touch never acts on a line that moved.
    const std::vector<TrackRow>& RefreshList(const QDateTime& now);
    const std::vector<TrackRow>& Rows() const { return rows_; }
    int Selected() const { return selected_; }
    void Select(int row);
    int TopRow() const { return topRow_; }
    void SetTopRow(int row) { topRow_ = row; }
    // The selected row; a blank row when the list is empty.
    TrackRow Current() const;

    enum class Result { Done, Nothing, Cancelled, Refused, Stale, Failed };
    // Runs the action of a function button on the selected row (captured by the caller before
    // any dialog opens).
    Result RunFunction(int index, const TrackRow& line);

    // The print pass: the check's order-status tickets, then, only when they reached the
    // printer or there was nothing to print, the lines captured before printing are marked
    // sent and their cancellations printed. True when the lines were marked.
    bool SendPrint(long checkId);
    // The print pass for every open check of the table with a change waiting: one left by an
    // earlier pass that failed goes out too. True when every check's lines were marked.
    bool SendPrintTable();

    // Exit: refused (text 3676) while a listed line has a change waiting.
    bool CanClose() const;

    // The actions (public for the tests; RunFunction dispatches).
    Result CancelOrderItem(const TrackRow& line);
    Result CancelWholeOrder(const TrackRow& line);
    Result RemindOrder(const TrackRow& line);
    Result HoldItem(const TrackRow& line);
    Result HoldAllItems(const TrackRow& line);
    Result ReleaseHold(const TrackRow& line);
    Result ChooseKitchenComment(const TrackRow& line);
    Result RemoveKitchenComment(const TrackRow& line);
    Result SetOrdStatus(int code, const TrackRow& line, double holdMinutes);
    Result ChangeQuantity(const TrackRow& line);
    Result SetServe(const TrackRow& line);

private:
    long tableId_ = 0;
    std::vector<TrackRow> rows_;
    int selected_ = 0;
    int topRow_ = 0;
};

} // namespace qv::kitchen
