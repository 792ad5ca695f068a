/*
 * Holds the state behind the table plan: the venue, meal period and date shown, the tables with
 * their states, the selected table, the tables chosen for a party, and the time grid. Meal period
 * and venue are settled first; LoadFloorPlan then reads plan, picture and tables, RefreshModel
 * fills in the states for the date, and RefreshGrid builds the grid from them. The request is
 * input and working state at once: its venue, meal period and table ids change as the user picks,
 * and Result hands the choice back. A slot is a position in the current table list and an id
 * outlasts it, so slots are looked up again from the ids after a read.
 */
#include "floorplan/TableLayoutLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/Registry.h"
#include "core/Settings.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "floorplan/Chooser.h"
#include "rules/Bookings.h"
#include "rules/TableStatus.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");
// Registry section of the per-user settings. The readers and SaveSettings share it; with another
// text, settings already stored would no longer be found.
const QString kSection = QStringLiteral("frmTableLayout");

// Joins the ids in use with commas and skips the empty entries: {12, 0, 15, 0, 0} gives "12,15",
// and five zeros give an empty string. UpdateSelectedTables counts the tables by the commas, so no
// empty part may get in.
QString Ids(const std::array<long, 5>& ids)
{
    QStringList list;
    for (long id : ids)
        if (id > 0) list << QString::number(id);
    return list.join(u',');
}

} // namespace

// ---- RefreshGate ----

bool RefreshGate::TimerFired(bool screenActive)
{
    // A tick that comes while the gate is held or the screen is inactive is remembered instead of
    // run. due_ is a flag and not a count, so several missed ticks lead to one refresh.
    if (depth_ > 0 || !screenActive) {
        due_ = true;
        return false;
    }
    return true;
}

bool RefreshGate::TakeDue(bool screenActive)
{
    // Hands out the remembered refresh once. While the gate is held or the screen inactive, due_
    // stays set, so a later call can still take it.
    if (!due_ || depth_ > 0 || !screenActive) return false;
    due_ = false;
    return true;
}

// ---- picture ----

QString PlanPicturePath(const QString& dbFolder, long planId, const QString& fileName)
{
    // The stored name may carry a folder from another machine, so only its last part is used,
    // after backslashes become slashes. For plan 7, "C:\pics\hall.png" becomes "lo_7_hall.png" in
    // the database folder. A name that ends in a slash leaves no base and gives an empty path.
    QString name = fileName.trimmed();
    name.replace(u'\\', u'/');
    const QString base = name.section(u'/', -1).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String("..") || dbFolder.trimmed().isEmpty())
        return QString();
    const QDir folder(dbFolder);
    const QString path = folder.filePath(QStringLiteral("lo_") + QString::number(planId) + u'_' + base);
    const QFileInfo info(path);
    if (info.exists()) {
        // Links are resolved on both sides before comparing, so a picture that really lies outside
        // the folder is refused. The added slash keeps a sibling such as "/data/db2" from passing
        // as inside "/data/db". A file that does not exist skips this test, and its path is
        // returned all the same.
        const QString inside = QFileInfo(folder.absolutePath()).canonicalFilePath();
        if (inside.isEmpty() || !info.canonicalFilePath().startsWith(inside + u'/')) return QString();
    }
    return path;
}

// ---- load ----

TableLayoutLogic::TableLayoutLogic(const menu::TableLayoutRequest& request) : request_(request)
{
    const auto& s = g();
    setup_ = SetupForMode(request_.AppMode, request_.IsWalkin, request_.ShowEstimateWait, s.gSystemType, s.gLayoutShowArrive,
                          s.gAllowTableSharing);
    // Duration is in minutes: 90 adds 5400 seconds. The end is worked out once here, and both the
    // reservation test and the booking window on the grid use it.
    bookingEndTime_ = request_.ReservationTime.addSecs(static_cast<qint64>(request_.Duration) * 60);
}

QString TableLayoutLogic::WindowCaption() const
{
    if (setup_.captionText == 0) return QString();
    QString caption = bas_common::GetLangText(setup_.captionText);
    // The chooser's caption ends here with the booking's time and date, so the table-sharing
    // caption below is not applied to it.
    if (setup_.chooserCaption) {
        const QDateTime& t = request_.ReservationTime;
        return caption + QStringLiteral(" - ") + ShowTime(t) + u'(' + ShowDate(t) + u')';
    }
    if (setup_.shareCaption) rules::SetTableShareCaption(caption);
    return caption;
}

QDate TableLayoutLogic::InitialDate() const
{
    // The business date also stands in when the request brings no valid calendar date.
    if (setup_.dateIsBusinessDate || !request_.CalendarDate.isValid()) return bas_common::GetAccountDate();
    return request_.CalendarDate;
}

bool TableLayoutLogic::InitService()
{
    // Fills the meal period list and settles which entry is selected. It returns false, after a
    // message, when the query fails or finds nothing; the list is then empty and the selection -1.
    // On success selectedMealPeriod_ and request_.ServiceItemId name the same entry.
    mealPeriods_.clear();
    selectedMealPeriod_ = -1;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT service_item_id AS id, MealPeriodDesc FROM qryServiceDtls "
                                                            "WHERE rec_status='A' ORDER BY MealPeriodDesc"),
                                             {}, kModule, QStringLiteral("InitService"));
    if (!rs.IsOpen() || rs.eof()) {
        ui().ShowMsg(bas_common::GetLangText(3050), vbExclamation, QString(), 0);
        return false;
    }
    if (request_.ServiceItemId < 1) request_.ServiceItemId = g().gCurrentPeriodId;
    for (; !rs.eof(); rs.MoveNext()) {
        const long id = static_cast<long>(rs["id"].toInt());
        // The index is taken before the entry is added, so the current size is its position. If an
        // id comes twice, the first entry stays selected.
        if (id == request_.ServiceItemId && selectedMealPeriod_ < 0) selectedMealPeriod_ = static_cast<int>(mealPeriods_.size());
        mealPeriods_.push_back({id, rs["MealPeriodDesc"].toString()});
    }
    // A meal period the list does not hold would leave the plan and the counters on one meal
    // period and the window on another: the first entry is shown for all of them.
    if (selectedMealPeriod_ < 0) {
        selectedMealPeriod_ = 0;
        request_.ServiceItemId = mealPeriods_[0].id;
    }
    return true;
}

void TableLayoutLogic::ChooseMealPeriod(int index)
{
    if (index < 0 || index >= static_cast<int>(mealPeriods_.size())) return;
    if (Mode() == kModeChooser) {
        // The tables chosen go with their covers: kept alone, giving one back would take its
        // covers off a sum already zeroed and leave it negative.
        selectedTableName_.clear();
        selectedCovers_ = 0;
        selectedSlots_.fill(-1);
        request_.arrTablesIDSelected.fill(0);
        selectedTableCount_ = 0;
        for (TableStateRecord& t : model_.tables) {
            // A walk-in's choice carries the fill without the mark (see ToggleSelectedTable), so
            // both are tested. Other tables keep their fill.
            if (!t.ChosenMark && t.ChooserFill != kStateAssigned) continue;
            t.ChosenMark = false;
            t.ChooserFill = kStateAvailable;
        }
    }
    selectedMealPeriod_ = index;
    request_.ServiceItemId = mealPeriods_[index].id;
}

bool TableLayoutLogic::InitVenue()
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT id, VenueName FROM P_Venue WHERE rec_status='A' ORDER BY id"),
                                             {}, kModule, QStringLiteral("InitVenue"));
    if (!rs.IsOpen() || rs.eof()) {
        ui().ShowMsg(bas_common::GetLangText(4273), vbExclamation, QString(), 0);
        return false;
    }
    // A venue already in the request is kept. Otherwise the user's default venue is taken, and
    // without one the first row, which is the lowest id because of the ORDER BY.
    if (request_.VenueID == 0)
        request_.VenueID = g().gDefaultVenueId != 0 ? g().gDefaultVenueId : static_cast<long>(rs["id"].toInt());
    venueName_ = rules::GetVenueName(request_.VenueID);
    return true;
}

void TableLayoutLogic::ChooseVenue(long venueId)
{
    request_.VenueID = venueId;
    venueName_ = rules::GetVenueName(venueId);
}

bool TableLayoutLogic::LoadFloorPlan()
{
    floorPlanId_ = rules::GetFloorPlan(request_.VenueID, request_.ServiceItemId);
    // The picture starts empty on each load, so a plan that is not found leaves planFound false
    // and does not keep the previous plan's image or size.
    picture_ = PlanPicture();
    if (request_.VenueID <= 0) InitVenue();
    // A negative id means the venue and meal period have no plan. The user may link one, and the
    // lookup is repeated until a plan is found or the question is not answered with yes. After a
    // refusal the id stays negative, the picture is skipped and the tables are still read below.
    while (floorPlanId_ < 0) {
        const int answer = ui().ShowMsg(bas_common::ExpandTextMarks(4272), vbYesNo | vbQuestion, QString(), 0);
        if (answer != vbYes) break;
        hooks().LinkPeriodFloorPlan();
        floorPlanId_ = rules::GetFloorPlan(request_.VenueID, request_.ServiceItemId);
    }
    if (floorPlanId_ >= 0) {
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT Id, FloorPlanName, LayoutImageFileName, LayoutImageWidth, LayoutImageHeight, XPos, YPos "
                           "FROM P_FloorPlan WHERE Id=?"),
            {floorPlanId_}, kModule, QStringLiteral("ShowLayoutImage"));
        if (rs.IsOpen() && !rs.eof()) {
            picture_.planFound = true;
            picture_.fileName = rs["LayoutImageFileName"].toString().trimmed();
            const Value w = rs["LayoutImageWidth"], h = rs["LayoutImageHeight"];
            // Width and height fall back separately: a record without a width but with height 3000
            // gives 7500 by 3000.
            picture_.rect =
                QRect(static_cast<int>(rs["XPos"].toInt()), static_cast<int>(rs["YPos"].toInt()),
                      w.isNothing() ? 7500 : static_cast<int>(w.toInt()), h.isNothing() ? 4500 : static_cast<int>(h.toInt()));
            if (!picture_.fileName.isEmpty()) picture_.path = PlanPicturePath(g().gDbFolder, floorPlanId_, picture_.fileName);
        }
    }
    return ReQueryTables();
}

bool TableLayoutLogic::ReQueryTables()
{
    const bool ok = model_.ReadTables(request_.VenueID, floorPlanId_);
    // Runs whatever ReadTables answered, so that no slot number from the old list stays in use.
    KeepSelectionAfterRead();
    return ok;
}

void TableLayoutLogic::KeepSelectionAfterRead()
{
    // The selected table is found again by its id. When it is no longer on the list, index and id
    // are cleared together, so that the two do not disagree.
    currentTableIndex_ = selectedTableId_ > 0 ? model_.FindTableSlot(selectedTableId_) : -1;
    if (currentTableIndex_ < 0) selectedTableId_ = 0;
    // The chosen tables' slots follow their ids onto the new list.
    for (int& slot : selectedSlots_) slot = -1;
    int k = 0;
    // Slots are packed from the front, while ids keep their places. With ids {12, 0, 15, 0, 0},
    // table 12 not on this plan and table 15 at slot 3, the first entry becomes 3 and the rest
    // stay -1. Table 12 remains chosen in the request although it has no slot here.
    for (long id : request_.arrTablesIDSelected) {
        const int slot = id > 0 ? model_.FindTableSlot(id) : -1;
        if (slot >= 0 && k < 5) selectedSlots_[k++] = slot;
    }
}

// ---- refresh ----

ShownContext TableLayoutLogic::Context() const
{
    // The time is taken once for the whole context, so the state reads that share it judge by the
    // same moment.
    ShownContext c;
    c.venueId = request_.VenueID;
    c.floorPlanId = floorPlanId_;
    c.mealPeriod = request_.ServiceItemId;
    c.date = shownDate_;
    c.appMode = request_.AppMode;
    c.isWalkin = request_.IsWalkin;
    c.now = g().gCurrentTime;
    return c;
}

TableLayoutLogic::RefreshResult TableLayoutLogic::RefreshModel()
{
    modMealPeriod::MealPeriodHours hours;
    modMealPeriod::GetMealPeriodInfo(hours, request_.ServiceItemId, shownDate_);
    // The window must be worked out first: the closed test, the reservation and kitchen reads and
    // later the grid depend on it.
    CalcPeriodWindow(window_, hours, shownDate_, gridInterval_);
    // States are cleared before the closed test, so a closed meal period does not go on showing
    // the states of the one before. In that case the counters text is not computed again.
    model_.ResetStates();
    if (window_.PeriodClosed) return RefreshResult::Closed;
    const ShownContext c = Context();
    // The reads stop at the first that fails, and the later ones do not run. After Failed the
    // table states may be filled only in part.
    if (!model_.ReadBlockedStatus(c) || !model_.ReadBlockDatedStatus(c) || !model_.ReadReservedStatus(c, window_) ||
        !model_.ReadKitchenStatus(c, window_))
        return RefreshResult::Failed;
    if (request_.ActionMode == 1) LoadSelectedTables();
    // Set after the reads, which would otherwise decide the state shown for a chosen table. The
    // counters follow last and so count the tables with these marks in place.
    if (Mode() == kModeChooser) {
        for (long id : request_.arrTablesIDSelected) {
            const int slot = id > 0 ? model_.FindTableSlot(id) : -1;
            if (slot >= 0) model_.tables[slot].DisplayState = kStateAssigned;
        }
    }
    countersText_ = ComputeCounters();
    return RefreshResult::Done;
}

QString TableLayoutLogic::ComputeCounters()
{
    std::array<int16_t, 2> totals{0, 0};
    // Totals come from two sources: the states of the tables in memory, and the two sums this call
    // fills for the floor plan, meal period and date.
    rules::getTableStatusTotal(floorPlanId_, request_.VenueID, request_.ServiceItemId, shownDate_, totals);
    const QString tmpl = bas_common::ExpandLineMarks(bas_common::GetLangText(4797));
    countersText_ = FormatCounters(tmpl, CountTableStates(model_.tables), totals);
    return countersText_;
}

double TableLayoutLogic::ApplyLayoutScale(bool fit, double viewWidth, double viewHeight)
{
    // Until the screen is ready, the last scale is returned and nothing is resized.
    if (!ready_) return layoutScale_;
    // A plan without a picture fits to its own picture size, never to the last plan's.
    const QSize ref = picture_.planFound ? picture_.rect.size() : QSize(0, 0);
    layoutScale_ = LayoutScaleFactor(fit, viewWidth, viewHeight, ref.width(), ref.height());
    // The namespace must be written out: inside the class the plain name finds this method, which
    // hides the free function.
    floorplan::ApplyLayoutScale(model_.tables, model_.design, layoutScale_);
    return layoutScale_;
}

// ---- selection ----

TableLayoutLogic::Selection TableLayoutLogic::SelectTable(int slot, bool click)
{
    // Records the selection and returns what the screen has to show for it: the previous slot and
    // the button states for the mode. A slot outside the list returns applied = false and leaves
    // the earlier selection alone.
    Selection s;
    if (slot < 0 || slot >= model_.TableCount()) return s;
    const TableStateRecord& t = model_.tables[slot];
    s.applied = true;
    s.previous = currentTableIndex_;
    FlipButtons f = FlipButtonStates(t);
    // A disabled set-full button keeps the meaning it had.
    if (!f.setFullEnabled) f.markNotFull = flip_.markNotFull;
    flip_ = f;
    s.flip = f;
    currentTableIndex_ = slot;
    // The id is kept beside the slot because KeepSelectionAfterRead needs it to find the table on
    // a new list.
    selectedTableId_ = t.TableId;
    switch (Mode()) {
    case kModeDineIn:
        s.serviceButtons = true;
        s.service = TableServiceButtons(t, g().gAllowOpenTableNoRes);
        break;
    case kModeStatusChange:
    case kModeChangeStatus:
        s.bookingButtons = true;
        s.booking = BookingButtonStates(t, g().gAllowTableSharing);
        break;
    // Only a real click asks for a toggle. Selecting from code, as after a reload, must not add or
    // give back a table.
    case kModeChooser: s.toggle = click; break;
    default: break;
    }
    return s;
}

// ---- chooser ----

TableLayoutLogic::Toggle TableLayoutLogic::ToggleSelectedTable()
{
    // Adds the current table to the party's choice or gives it back. It works on
    // currentTableIndex_, so SelectTable has to come first.
    if (Mode() != kModeChooser) return Toggle::None;
    const bool walkin = request_.IsWalkin;
    const int slot = currentTableIndex_;
    if (slot < 0 || slot >= model_.TableCount()) {
        CheckTableAvailable(nullptr, walkin);
        return Toggle::None;
    }
    const long column = GridColumnOfTable(model_.tables, model_.tables[slot].TableId);
    // Giving a chosen table back needs no test: it may since have become full or taken, and
    // the party must still be able to let it go.
    if (IsTableSelected(slot)) {
        UpdateSelectedTables(slot, 2);
        TableStateRecord& t = model_.tables[slot];
        t.ChooserFill = kStateAvailable;
        t.ChosenMark = false;
        grid_.PaintBookingWindow(column, false, false);
        // Takes off the same covers that choosing the table added: with tables of 4 and 2 chosen
        // the sum is 6, and giving back the 4 leaves 2.
        selectedCovers_ = static_cast<int>(RoundEven(selectedCovers_ - static_cast<double>(t.Covers)));
        return Toggle::Removed;
    }
    // Availability, room in the list and the reservation test all come before the first change, so
    // a refused table leaves list, marks and covers as they were.
    if (!CheckTableAvailable(&model_.tables[slot], walkin)) return Toggle::None;
    // The limit is the size of the slot array. With five entries and five tables chosen, 5 + 1 > 5
    // refuses the next one, and the message names the limit.
    if (selectedTableCount_ + 1 > static_cast<int>(selectedSlots_.size())) {
        ui().ShowMsg(bas_common::FillPercentMarks(bas_common::GetLangText(3070), {QString::number(selectedSlots_.size())}),
                     vbInformation, QString(), 0);
        return Toggle::None;
    }
    Party party;
    party.walkin = walkin;
    party.bookingId = request_.BookingId;
    party.mealPeriod = request_.ServiceItemId;
    // Without a valid calendar date in the request, the party is tested against the date on
    // screen.
    party.calendarDate = request_.CalendarDate.isValid() ? request_.CalendarDate : shownDate_;
    party.start = request_.ReservationTime;
    party.end = bookingEndTime_;
    if (!ValidReservation(model_.tables[slot], party)) return Toggle::None;
    UpdateSelectedTables(slot, 1);
    TableStateRecord& t = model_.tables[slot];
    t.ChooserFill = kStateAssigned;
    // A walk-in gets the fill but no mark, here and on the grid; the mark belongs to bookings.
    t.ChosenMark = !walkin;
    grid_.PaintBookingWindow(column, true, !walkin);
    selectedCovers_ = static_cast<int>(RoundEven(selectedCovers_ + static_cast<double>(t.Covers)));
    return Toggle::Added;
}

void TableLayoutLogic::LoadSelectedTables()
{
    // Rebuilds slots, count and names from the ids in the request, which are the lasting record of
    // the choice.
    if (Mode() != kModeChooser) return;
    selectedTableCount_ = 0;
    QStringList list;
    for (int& slot : selectedSlots_) slot = -1;
    for (long id : request_.arrTablesIDSelected) {
        list << QString::number(id);
        if (id <= 0) continue;
        const int slot = model_.FindTableSlot(id);
        if (slot >= 0) AddSelectedSlot(slot);
        // Counts a table even when it is not on the plan shown and so gets no slot; it still takes
        // up one of the party's places.
        ++selectedTableCount_;
    }
    selectedTableName_ = rules::getTableName(list.join(u','));
}

void TableLayoutLogic::MarkPreselectedTables()
{
    // Shows the tables the request came with as chosen. The covers are summed from zero and
    // replace the old sum, so a second call does not double them. Tables that are not on this plan
    // add nothing.
    if (Mode() != kModeChooser || request_.ActionMode == 0) return;
    double covers = 0;
    for (long id : request_.arrTablesIDSelected) {
        const int slot = id > 0 ? model_.FindTableSlot(id) : -1;
        if (slot < 0) continue;
        TableStateRecord& t = model_.tables[slot];
        t.ChooserFill = kStateAssigned;
        t.ChosenMark = true;
        covers += t.Covers;
    }
    selectedCovers_ = static_cast<int>(RoundEven(covers));
}

bool TableLayoutLogic::IsTableSelected(int slot) const
{
    // Free entries hold -1, so a caller must pass a real slot: -1 would be found whenever an entry
    // is free.
    return std::find(selectedSlots_.begin(), selectedSlots_.end(), slot) != selectedSlots_.end();
}

void TableLayoutLogic::AddSelectedSlot(int slot)
{
    // Keeps each slot in the list once; a new one takes the first free entry, and a full list
    // stays unchanged.
    if (IsTableSelected(slot)) return;
    for (int& entry : selectedSlots_) {
        if (entry == -1) {
            entry = slot;
            return;
        }
    }
}

bool TableLayoutLogic::CompleteReserve()
{
    // Decides whether the choice may be accepted. Each refusal returns before cancelReservation_
    // is cleared, so Result reports an accepted choice only after every test has passed.
    const auto& s = g();
    const bool walkin = request_.IsWalkin;
    if (Mode() == kModeChooser && walkin) {
        QDateTime now = s.gCurrentTime;
        if (!modMealPeriod::ValidServiceTime(request_.ServiceItemId, now, s.gCurrentTime.date())) return false;
    }
    if (Mode() == kModeChooser && !walkin && request_.ActionMode != 1) {
        // A booking that lies in the past, to the minute.
        auto minute = [](const QDateTime& t) { return QDateTime(t.date(), QTime(t.time().hour(), t.time().minute())); };
        if (minute(request_.ReservationTime) < minute(s.gCurrentTime)) {
            ui().ShowMsg(bas_common::GetLangText(4199), vbExclamation, QString(), 0);
            return false;
        }
    }
    if (selectedTableName_.isEmpty()) {
        // A walk-in must have a table. A booking may go without one only if the request allows it
        // and the user says yes.
        if (walkin || !request_.AllowNoTables) {
            ui().ShowMsg(bas_common::GetLangText(3043), vbExclamation, QString(), 0);
            return false;
        }
        if (ui().ShowMsg(bas_common::GetLangText(4556), vbYesNo | vbQuestion, QString(), 0) != vbYes) return false;
    }
    cancelReservation_ = false;
    return true;
}

// ---- time grid ----

void TableLayoutLogic::RefreshGrid(bool showBlockedTables)
{
    const auto& s = g();
    GridInput in;
    in.frame = MakeGridFrame(shownDate_, window_);
    in.tables = &model_.tables;
    in.rows = &model_.reservedRows;
    in.datedBlocks = &model_.datedBlocks;
    in.noDatedBlocks = model_.noDatedBlocks;
    in.now = s.gCurrentTime;
    in.periodStart = window_.PeriodStart;
    in.periodEnd = window_.PeriodEnd;
    in.systemType = s.gSystemType;
    in.showBlockedTables = showBlockedTables;
    // Only a seated party's bar on an ordered, bill-requested or billed table carries its
    // booking's check numbers: those bookings' numbers in one query.
    if (s.gSystemType == enDineIn) {
        // Gathers the bookings first, so that CheckSerialsOfBookings is asked once and not for
        // each bar. Statuses are compared in upper case, and rows without a booking id are left
        // out.
        std::vector<long> bookings;
        for (const ReservedRow& r : model_.reservedRows) {
            const QString rs = r.reserveStatus.toUpper();
            const QString ts = r.tableStatus.toUpper();
            if (r.bookingId > 0 && rs != QLatin1String("ARRIVED") && rs != QLatin1String("SET") && rs != QLatin1String("KEEP") &&
                rs != QLatin1String("PAST") &&
                (ts == QLatin1String("ORDERED") || ts == QLatin1String("REQCHECK") || ts == QLatin1String("BILLED")))
                bookings.push_back(r.bookingId);
        }
        in.bookingSerials = CheckSerialsOfBookings(bookings);
    }
    grid_.Build(in);
    // Set after the build and from the same frame, so the rows of the booking window match the
    // time rows of the grid just built.
    grid_.SetBookingWindow(BookingWindowRows(in.frame, Mode(), request_.ReservationTime, bookingEndTime_));
}

void TableLayoutLogic::SetGridInterval(double minutes)
{
    // An interval of zero or less is ignored, as it could not divide the day into slots. The value
    // is kept for the next RefreshModel; here only the labels and keys are rebuilt, not the grid.
    if (minutes <= 0) return;
    gridInterval_ = minutes;
    window_.TimeSlotLabels =
        BuildTimeSlots(window_.DayStart, window_.DayEnd, window_.PeriodNextDay, gridInterval_, window_.TimeSlotKeys);
}

bool TableLayoutLogic::MarkChosenTablesOnGrid()
{
    // Paints the chosen tables' columns and tells whether at least one was painted. A column below
    // 1 means the table has none on this grid. RefreshGrid must have run, since it sets the
    // booking window painted here.
    if (request_.ActionMode == 3) return false;
    bool marked = false;
    const bool bookingMark = Mode() == kModeChooser && !request_.IsWalkin;
    for (long id : request_.arrTablesIDSelected) {
        if (id <= 0) continue;
        const long column = GridColumnOfTable(model_.tables, id);
        if (column < 1) continue;
        grid_.PaintBookingWindow(column, true, bookingMark);
        marked = true;
    }
    return marked;
}

bool TableLayoutLogic::UpdateSelectedTables(int slot, int action)
{
    // Action 1 adds the table, any other value removes it. The slot list and the id list are
    // changed together, then count and names are derived from the ids.
    if (Mode() != kModeChooser || slot < 0 || slot >= model_.TableCount()) return false;
    const long tableId = model_.tables[slot].TableId;
    // A table already chosen is not listed twice.
    const bool listed = std::find(request_.arrTablesIDSelected.begin(), request_.arrTablesIDSelected.end(), tableId) !=
                        request_.arrTablesIDSelected.end();
    if (action == 1 && listed) return true;
    for (int& entry : selectedSlots_) {
        if (action == 1) {
            if (entry == slot) break;
            if (entry == -1) {
                entry = slot;
                break;
            }
        } else if (entry == slot) {
            entry = -1;
            break;
        }
    }
    // Zero marks a free place. Removing 12 from {12, 15, 0, 0, 0} leaves {0, 15, 0, 0, 0}, and the
    // next table added takes the first place again; the ids are not moved up.
    for (long& id : request_.arrTablesIDSelected) {
        if (action == 1 ? id == 0 : id == tableId) {
            id = action == 1 ? tableId : 0;
            break;
        }
    }
    const QString list = Ids(request_.arrTablesIDSelected);
    // One more than the commas: "12,15" has one and gives 2. The empty list is handled apart, or
    // it would count as 1.
    selectedTableCount_ = list.isEmpty() ? 0 : static_cast<int>(list.count(u',')) + 1;
    selectedTableName_ = list.isEmpty() ? QString() : rules::getTableName(list);
    return true;
}

ChooseTablesResult TableLayoutLogic::Result() const
{
    ChooseTablesResult r;
    r.cancelled = cancelReservation_;
    r.tableIds = request_.arrTablesIDSelected;
    r.tableNames = selectedTableName_;
    r.venueId = request_.VenueID;
    return r;
}

// ---- per-user settings ----

int TableLayoutLogic::StoredLocateMethod() const
{
    const long v = registry::GetNumber(g().gExeName, kSection, QStringLiteral("LOCATE_TABLE"), 0);
    // A stored number outside 0 to 3 reads as 0, so callers can rely on the range.
    return v >= 0 && v <= 3 ? static_cast<int>(v) : 0;
}

bool TableLayoutLogic::StoredFitLayout() const
{
    // Only "True", in any letter case and with spaces around it ignored, turns fitting on; a
    // missing or different value means off.
    return registry::GetSetting(g().gExeName, kSection, QStringLiteral("FIT_LAYOUT"), QStringLiteral("False"))
               .trimmed()
               .compare(QLatin1String("True"), Qt::CaseInsensitive) == 0;
}

void TableLayoutLogic::SaveSettings(int locateMethod, bool fit) const
{
    // The method is stored as given; StoredLocateMethod checks the range when it is read.
    registry::SaveSetting(g().gExeName, kSection, QStringLiteral("LOCATE_TABLE"), QString::number(locateMethod));
    registry::SaveSetting(g().gExeName, kSection, QStringLiteral("FIT_LAYOUT"),
                          fit ? QStringLiteral("True") : QStringLiteral("False"));
}

} // namespace qv::floorplan
