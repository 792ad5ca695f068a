#pragma once
// The host stand (frmGreeting) without its screen: the date, venue and meal period shown, the
// meal period's window on that date, the list of either mode built from one query per filler,
// the summary line, the buttons the selected row allows, and the actions' writes.
//
// Every action takes the values of the selected row before it asks anything or opens a dialog,
// writes in one transaction that checks again the state the row showed, and tells the caller
// whether the list must be read again. Another workstation's change found by that check is
// told to the user (text 12001) and the list is read again.
#include "hoststand/GreetingRows.h"
#include "hoststand/HoststandHooks.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>
#include <vector>

namespace qv::hoststand {

// The meal period's hours on the shown date.
struct PeriodState {
    QDateTime from, to; // times of day
    bool nextDay = false;
    bool restDay = false;
    QDate effectiveFrom{1900, 1, 1};
    QDate effectiveTo{2999, 12, 31};
    bool inRange = true;
};

// The values of the selected row an action works on, taken before anything is asked.
struct RowSnapshot {
    bool valid = false;
    RowKind kind = RowKind::Table;
    long tableId = 0;
    long recordId = 0;
    QString status; // column 16
    int keepCount = 0;
    int customerType = 0;
    long custId = 0;
    bool isReservation = false; // column 20 "Y"
    double markFlag = 0;        // as stored
    double shownFlag = 0;       // column 21 (the host stand's flags only)
    QString flagDate;
    bool hasRecord = false;
};

// The status buttons act as their state says, never as their captions read.
enum class CancelAction { Cancel, UndoCancel };
enum class ArriveAction { Arrive, UndoArrive };

struct ButtonStates {
    bool cancel = false;
    CancelAction cancelAction = CancelAction::Cancel;
    bool keep = false;
    bool arrive = false;
    ArriveAction arriveAction = ArriveAction::Arrive;
    bool edit = false;
    bool remove = false;
    bool newWalkin = false;
    bool waitingList = false;
    bool setFlag = false;
    bool printTicket = false;
    bool timePastList = false;
    bool reReserve = false;
    bool pastArrive = false;
    bool venue = false;
    bool operator==(const ButtonStates&) const = default;
};

// What the buttons depend on besides the row.
struct DayFacts {
    bool listMode = false;
    bool noticeShown = false; // the period notice covers the list
    bool restDay = false;
    bool pastDay = false;   // the shown date is before today
    bool futureDay = false; // the shown date is after today
    bool autoNoShow = false;
};
// The one decision table of the buttons: a button is enabled only when the day, the period
// notice and the selected row all allow it.
ButtonStates DecideButtons(const DayFacts& day, const RowSnapshot& row);

// How an action ended, and so whether the list must be read again.
enum class Outcome {
    Done,    // written (or the dialog saved): read the list again
    Nothing, // nothing to do, cancelled or refused with a message: nothing written
    Changed, // another workstation changed the row: told, nothing written, read the list again
    Failed,  // a write failed: rolled back and reported; read the list again
};
inline bool NeedsRefresh(Outcome o) { return o != Outcome::Nothing; }

class GreetingLogic {
public:
    // `now` is the database clock as the program last read it (gCurrentTime by default).
    explicit GreetingLogic(std::function<QDateTime()> now = {});

    // The opening state: the business date, the workstation's default venue and the current
    // meal period, and their floor plan. Reads nothing else.
    void Open();

    // ---- what is shown ----
    QDate Date() const { return date_; }
    long VenueId() const { return venueId_; }
    long MealPeriodId() const { return mealPeriodId_; }
    long FloorPlanId() const { return floorPlanId_; }
    bool ListMode() const { return listMode_; }
    bool ShowAllTables() const { return showAllTables_; }
    bool ShowCancelled() const { return showCancelled_; }
    void SetDate(const QDate& date);
    void SetVenue(long venueId);
    void SetMealPeriod(long mealPeriodId);
    void SetListMode(bool on);
    void SetShowAllTables(bool on);
    void SetShowCancelled(bool on) { showCancelled_ = on; }

    // ---- the meal period on the shown date ----
    // Reads the period's hours for the shown date.
    void ReadPeriod();
    const PeriodState& Period() const { return period_; }
    QDateTime WindowStart() const;
    QDateTime WindowEnd() const;
    // "hh:mm am/pm(date) - hh:mm am/pm (end date)".
    QString PeriodLabel() const;
    // The notice over the list (texts 3998, 3999, 4000, 4360); empty when none is shown.
    QString NoticeText() const;

    // ---- the list ----
    // Reads the period and fills the current mode. False, with the shown list kept, when a
    // query failed; that failure is reported once, not again until a refresh succeeds.
    bool Refresh();
    // The no-show sweep, skipped (false) when another workstation is writing at that moment.
    bool Sweep();
    const std::vector<GreetingRow>& Rows() const { return rows_; }
    // Summary line (text 3980 filled); empty in list mode.
    QString Summary() const { return summary_; }

    // ---- selection and sorting ----
    int CurrentRow() const { return current_; }
    void SetCurrentRow(int row);
    RowSnapshot Selected() const;
    // The booking of the selected row: a booking row or a no-show; -1 for any other row.
    long SelectedBookingId() const;
    // A header click: sorts by the column (the times by their keys), ascending first, the
    // same column again descending. The current row number stays.
    void HeaderClicked(int column);
    int SortColumn() const { return sortColumn_; }
    bool SortAscending() const { return sortAscending_; }
    bool Sorted() const { return sortColumn_ >= 0; }

    ButtonStates Buttons() const;
    DayFacts Day() const;

    // ---- actions on the selected row ----
    Outcome Cancel();
    Outcome UndoCancel();
    Outcome Keep();
    Outcome Arrive();
    Outcome UndoArrive();
    Outcome Edit();
    Outcome Remove();
    Outcome SetFlag();
    Outcome PastArrive();
    Outcome ReReserve();
    Outcome NewWalkin();
    Outcome WaitingList();
    Outcome PrintTableTicket();
    Outcome ViewFloorPlan();

    // The refresh skipped because the list's data could not be read (tests).
    bool FailureReported() const { return failureReported_; }

private:
    bool BuildTableRows(std::vector<GreetingRow>& out, int& tables, int& waiting);
    bool BuildNoShowRows(std::vector<GreetingRow>& out);
    void ApplyVisibilityAndSort();
    void RestoreSelection(const std::optional<RowIdentity>& before, int beforeRow);
    QDateTime Now() const;
    Outcome StatusAction(const char* proc, bool undo, bool arrive);
    Outcome ArriveBooking(long bookingId, long tableId, const QString& shownStatus, bool undo);
    // The late party's arrival, written inside the walk-in form's save; false rolls it back.
    bool MarkLateArrival(long bookingId);
    // The walk-in form opened on the booking of a row (to edit it, or to seat a no-show).
    WalkinRequest BookingRequest(const RowSnapshot& row, long bookingId, bool noShow) const;

    std::function<QDateTime()> now_;
    QDate date_;
    // The business day now: a meal period past midnight still counts as the day it began on.
    // Read at each refresh, so every button decision of it compares with the same day.
    QDate accountDate_;
    long venueId_ = 0;
    long mealPeriodId_ = 0;
    long floorPlanId_ = -1;
    bool listMode_ = false;
    bool showAllTables_ = false;
    bool showCancelled_ = false;
    PeriodState period_;
    std::vector<GreetingRow> rows_;
    QString summary_;
    int current_ = -1;
    int sortColumn_ = -1;
    bool sortAscending_ = true;
    bool failureReported_ = false;
};

} // namespace qv::hoststand
