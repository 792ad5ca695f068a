#pragma once
// The rules behind the table screen frmTableLayout: its properties, the meal period, venue and
// date shown, the plan and its picture, the refresh of every table's state, the selection and
// the buttons that follow it, the tables chosen in chooser mode, the per-user settings and the
// guard that keeps the refresh timer from running inside a refresh, an action or a dialog.
// The form only draws what this class decides.
#include "floorplan/ButtonRules.h"
#include "floorplan/FloorPlanHooks.h"
#include "floorplan/LayoutCalc.h"
#include "floorplan/TableReaders.h"
#include "floorplan/TimeGrid.h"
#include "menu/MenuHooks.h"

#include <QDate>
#include <QRect>
#include <QString>
#include <array>
#include <vector>

namespace qv::floorplan {

// The refresh timer's guard. A timer that fires while a refresh or an action runs, or while
// the screen is covered by a dialog, only marks the refresh due; the screen runs it when the
// work is over and it is active again.
class RefreshGate {
public:
    // The timer fired: true when the refresh may run now; otherwise it is marked due.
    bool TimerFired(bool screenActive);
    // Marks work in progress (a refresh or an action) for as long as it lives.
    class Work {
    public:
        explicit Work(RefreshGate& gate) : gate_(gate) { ++gate_.depth_; }
        ~Work() { --gate_.depth_; }
        Work(const Work&) = delete;
        Work& operator=(const Work&) = delete;

    private:
        RefreshGate& gate_;
    };
    bool Busy() const { return depth_ > 0; }
    bool Due() const { return due_; }
    // True (and no longer due) when a marked refresh should run now.
    bool TakeDue(bool screenActive);

private:
    int depth_ = 0;
    bool due_ = false;
};

// The picture of the shown plan: where it lies and what to load. The fit's reference size is
// the plan's own picture size, loaded or not.
struct PlanPicture {
    bool planFound = false;
    QString fileName; // as stored; empty: the plan has no picture
    QString path;     // the copy in the database folder; empty when the name is unsafe
    QRect rect;       // twips: XPos, YPos, LayoutImageWidth, LayoutImageHeight
};

// The copy of a plan's picture in the database folder: "lo_<plan>_<base name>". The stored name
// is cut to its base name; a name that is empty, "." or "..", or a copy that resolves outside
// the folder (a link), gives "" and the plan shows no picture.
QString PlanPicturePath(const QString& dbFolder, long planId, const QString& fileName);

class TableLayoutLogic {
public:
    explicit TableLayoutLogic(const menu::TableLayoutRequest& request = {});

    menu::TableLayoutRequest& Request() { return request_; }
    const menu::TableLayoutRequest& Request() const { return request_; }
    long Mode() const { return request_.AppMode; }
    const ModeSetup& Setup() const { return setup_; }
    // The load got through the meal period and the venue; until then every handler does nothing.
    bool Ready() const { return ready_; }
    void SetReady(bool ready) { ready_ = ready; }

    // ---- load ----
    // The window caption of the mode.
    QString WindowCaption() const;
    // The date the screen opens on: the business date, or the caller's date (modes 2 for a
    // booking, 3 and 4).
    QDate InitialDate() const;
    void SetShownDate(const QDate& date) { shownDate_ = date; }
    QDate ShownDate() const { return shownDate_; }

    struct MealPeriodEntry {
        long id = 0;
        QString desc;
    };
    // The active meal periods by name. ServiceItemId 0 stands for the current meal period; an
    // id not in the list becomes the first entry's. False (text 3050 shown) without any.
    bool InitService();
    const std::vector<MealPeriodEntry>& MealPeriods() const { return mealPeriods_; }
    int SelectedMealPeriod() const { return selectedMealPeriod_; }
    // The user picked another entry of the list.
    void ChooseMealPeriod(int index);

    // The venue shown: the caller's, else the workstation's default, else the first active.
    // False (text 4273 shown) without an active venue.
    bool InitVenue();
    void ChooseVenue(long venueId);
    QString VenueName() const { return venueName_; }

    // The plan of the venue and meal period, its picture and its tables. With no plan linked
    // the user is offered the link (text 4272) until one is found or the offer is declined.
    // The selected table stays selected when it is still on the plan.
    bool LoadFloorPlan();
    // The tables of the plan again (after an action changed them), keeping the selection.
    bool ReQueryTables();
    long CurrentFloorPlanId() const { return floorPlanId_; }
    const PlanPicture& Picture() const { return picture_; }

    // ---- refresh ----
    enum class RefreshResult { Done, Closed, Failed };
    // The meal-period window of the shown date, then every table's state, tags, captions and
    // the counters. Closed: a rest day (every table free, no counters). Failed: a query failed
    // and was reported; the readers after it did not run.
    RefreshResult RefreshModel();
    const PeriodWindow& Window() const { return window_; }
    ShownContext Context() const;
    FloorPlanModel& Model() { return model_; }
    const FloorPlanModel& Model() const { return model_; }
    const std::vector<TableStateRecord>& Tables() const { return model_.tables; }
    // The counters line of the last refresh.
    QString CountersText() const { return countersText_; }
    // The counters line of the current states (the date-change steps write it on a rest day too).
    QString ComputeCounters();

    // ---- fit ----
    // The factor for a view of that inner size, applied to every table's place and size.
    double ApplyLayoutScale(bool fit, double viewWidth, double viewHeight);
    double LayoutScale() const { return layoutScale_; }

    // ---- selection ----
    struct Selection {
        bool applied = false;        // false for a negative index: nothing changed
        bool serviceButtons = false; // mode 1: `service` applies
        bool bookingButtons = false; // modes 4 and 5: `booking` applies
        bool toggle = false;         // mode 2 and a user's touch: the table is added or removed
        ServiceButtons service;
        BookingButtons booking;
        FlipButtons flip;
        int previous = -1; // the slot whose highlight goes
    };
    // Selects the table in that slot and decides the buttons. Only a user's touch (click) hands
    // the table to the chooser; a re-selection after a redraw passes click false.
    Selection SelectTable(int slot, bool click);
    int CurrentTableIndex() const { return currentTableIndex_; }
    long SelectedTableId() const { return selectedTableId_; }
    // What the flip buttons of the selected table do now.
    const FlipButtons& Flip() const { return flip_; }

    // ---- time grid ----
    // The grid of the shown day drawn anew from the last refresh's tables and rows (and the
    // check numbers of the seated parties' bookings, read at once); the party's window follows
    // the slots.
    void RefreshGrid(bool showBlockedTables);
    TimeGrid& Grid() { return grid_; }
    const TimeGrid& Grid() const { return grid_; }
    double GridInterval() const { return gridInterval_; }
    // A new slot length: the day's slots built again (the caller redraws the grid).
    void SetGridInterval(double minutes);
    // The party's window marked in the columns of the chosen tables (not for walk-ins and
    // dine-in entries, ActionMode 3). False when there was nothing to mark.
    bool MarkChosenTablesOnGrid();
    // The end of the party's window: ReservationTime plus Duration.
    QDateTime BookingEndTime() const { return bookingEndTime_; }

    // ---- chooser ----
    // A touch on a table in the chooser: a chosen table is given back (whatever it has become
    // since); another is tested for the party (availability, at most five, clashes) and chosen.
    enum class Toggle { None, Added, Removed };
    Toggle ToggleSelectedTable();
    // The chosen tables of an existing booking (ActionMode 1) from the caller's list: their
    // slots, their count (tables of other plans included) and names.
    void LoadSelectedTables();
    // The caller's tables marked on the plan, and the covers chosen summed again.
    void MarkPreselectedTables();
    bool IsTableSelected(int slot) const;
    void AddSelectedSlot(int slot);
    // "Complete": false (and told why) while the party may not be completed; otherwise the
    // chooser hands back its tables.
    bool CompleteReserve();
    // Adds (action 1) or removes (any other action) the table of the slot in the chosen lists.
    // False outside chooser mode.
    bool UpdateSelectedTables(int slot, int action);
    const std::array<int, 5>& SelectedTableSlots() const { return selectedSlots_; }
    int SelectedTableCount() const { return selectedTableCount_; }
    QString SelectedTableName() const { return selectedTableName_; }
    int SelectedCovers() const { return selectedCovers_; }
    bool CancelReservation() const { return cancelReservation_; }
    void SetCancelReservation(bool cancelled) { cancelReservation_ = cancelled; }
    // The chosen tables as the callers read them.
    ChooseTablesResult Result() const;

    // ---- per-user settings ----
    // The locate option (0-3) and the fit stored for the user; unreadable values give 0 and false.
    int StoredLocateMethod() const;
    bool StoredFitLayout() const;
    void SaveSettings(int locateMethod, bool fit) const;

    RefreshGate& Gate() { return gate_; }

private:
    void KeepSelectionAfterRead();

    menu::TableLayoutRequest request_;
    ModeSetup setup_;
    bool ready_ = false;
    QDate shownDate_;
    std::vector<MealPeriodEntry> mealPeriods_;
    int selectedMealPeriod_ = -1;
    QString venueName_;
    long floorPlanId_ = -1;
    PlanPicture picture_;
    FloorPlanModel model_;
    PeriodWindow window_;
    double gridInterval_ = 15;
    TimeGrid grid_;
    QDateTime bookingEndTime_;
    QString countersText_;
    double layoutScale_ = 1;
    int currentTableIndex_ = -1;
    long selectedTableId_ = 0;
    FlipButtons flip_;
    std::array<int, 5> selectedSlots_{-1, -1, -1, -1, -1};
    int selectedTableCount_ = 0;
    QString selectedTableName_;
    int selectedCovers_ = 0;
    bool cancelReservation_ = false;
    RefreshGate gate_;
};

} // namespace qv::floorplan
