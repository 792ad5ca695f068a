/*
 * Turns a table's state, the calling mode and a few settings into plain structs of flags and
 * language text ids. The button functions each judge one table record, while the set-up and legend
 * functions depend on mode and system type. Nothing is kept between calls, so they can be called
 * in any order. Within a function the order of the tests matters, because a dated block can
 * coincide with another display state.
 */
#include "floorplan/ButtonRules.h"

#include <algorithm>

#include "core/AppState.h"

namespace qv::floorplan {

// The first matching branch wins. A seated table with a dated block therefore keeps all its
// service buttons, while a free one with such a block gets openCheck only if allowOpenTableNoRes
// is set; otherwise it falls through to the block branch and loses them.
ServiceButtons TableServiceButtons(const TableStateRecord& t, bool allowOpenTableNoRes)
{
    const long s = t.DisplayState;
    ServiceButtons b;
    b.options = true;
    b.change = s != kStateBlocked;
    b.markFlag = true;
    // The helper leaves options and markFlag alone, so options stays true in each branch and
    // markFlag changes only where it is set separately.
    auto set = [&b](bool change, bool clear, bool order, bool open, bool request) {
        b.change = change;
        b.clear = clear;
        b.order = order;
        b.openCheck = open;
        b.request = request;
    };
    if (s == kStateOrdered || s == kStateSeated) {
        set(true, true, true, true, true);
    } else if (s == kStateArrived || (s == kStateAvailable && allowOpenTableNoRes)) {
        // An arrived or free table opens its check even when a dated block stands on it.
        set(b.change, s == kStateArrived, false, true, false);
    } else if (s == kStateBlocked || t.DatedBlock) {
        set(false, false, false, false, false);
    } else if (s == kStateBilled) {
        set(false, true, false, false, false);
    } else if (s == kStateBillRequest) {
        set(false, false, false, false, true);
    } else {
        set(false, false, false, false, false);
        // Reached, for example, by a free table without a dated block when allowOpenTableNoRes is
        // false.
        b.markFlag = false;
    }
    return b;
}

BookingButtons BookingButtonStates(const TableStateRecord& t, bool allowTableSharing)
{
    const long s = t.DisplayState;
    BookingButtons b;
    // A free table returns the defaults, all false, even with a dated block on it.
    if (s == kStateAvailable) return b;
    if (s == kStateBlocked || t.DatedBlock) {
        // With a dated block, a party that is already there can still be seated or depart, but
        // change and markFlag stay off. Table sharing is not considered here, so a seated table
        // gets no seated button. For kStateBlocked itself both expressions are false.
        b.seated = s == kStateArrived;
        b.depart = s == kStateArrived || s == kStateSeated;
        return b;
    }
    b.change = true;
    // With sharing on, a seated table can take a further party, so the button stays enabled.
    b.seated = s == kStateArrived || (s == kStateSeated && allowTableSharing);
    b.depart = true;
    b.markFlag = true;
    return b;
}

FlipButtons FlipButtonStates(const TableStateRecord& t)
{
    FlipButtons f;
    f.setFullEnabled = t.DisplayState == kStateArrived || t.DisplayState == kStateOrdered || t.DisplayState == kStateSeated;
    // Tied to setFullEnabled, so a full table in the billed state does not report markNotFull.
    f.markNotFull = f.setFullEnabled && t.IsFull;
    // A table whose state is not blocked can still offer unblock when it shows a block date.
    f.unblock = t.DisplayState == kStateBlocked || t.ShowsBlockDate();
    f.cancelRequest = t.DisplayState == kStateBillRequest;
    return f;
}

// Starts from the ModeSetup defaults, and each case writes only what differs, so changing a
// default in the header changes every mode that does not set that field. A mode without a case
// returns early, before the derived fields below the switch.
ModeSetup SetupForMode(long mode, bool isWalkin, bool showEstimateWait, long systemType, bool layoutShowArrive,
                       bool allowTableSharing)
{
    ModeSetup m;
    // The booking buttons' new walk-in shows in a reservation system only with LAYOUT_SHOW_ARRIVE.
    if (systemType == enReservation) m.resvVisible[1] = layoutShowArrive;
    switch (mode) {
    case kModeDineIn:
        m.captionText = 3018;
        m.shareCaption = true;
        m.counterVisible = true;
        m.periodStartVisible = false;
        m.genInfoVisible = true;
        m.genInfoCaptionUnticked = 4229;
        m.genInfoCaptionTicked = 4230;
        m.dineInExtras = true;
        break;
    case kModeChooser:
        m.captionText = 3019;
        m.chooserCaption = true;
        m.dateIsBusinessDate = isWalkin;
        m.periodStartVisible = false;
        m.currentTimeVisible = false;
        m.reserveVisible = true;
        m.closeVisible = false;
        break;
    case kModeStatusView:
    case kModeStatusChange:
        m.captionText = 3463;
        m.shareCaption = true;
        m.dateIsBusinessDate = false;
        m.dateVisible = true;
        m.dateEnabled = true;
        m.upDownVisible = true;
        m.upDownEnabled = true;
        m.serviceEnabled = true;
        // The two status modes differ only in whether the booking buttons are shown and enabled.
        m.resvActionsVisible = mode == kModeStatusChange;
        m.resvCaptions = {3028, 0, 4610, 3344};
        // Overrides the layoutShowArrive setting made above; button 1 has no caption in these
        // modes.
        m.resvVisible[1] = false;
        m.resvEnabled = mode == kModeStatusChange;
        m.tableActionVisible = true;
        break;
    case kModeChangeStatus:
        m.captionText = 4358;
        m.shareCaption = true;
        m.periodStartVisible = false;
        m.resvActionsVisible = true;
        m.resvCaptions = {3028, 4334, 4610, 3344};
        m.tableActionVisible = true;
        break;
    default: return m;
    }
    // These must follow the switch, since they build on tableActionVisible. Mode 5 can show the
    // flag button; modes 3, 4 and 5 show the set-full button when sharing is on.
    m.markFlagVisible = m.tableActionVisible && mode == kModeChangeStatus;
    m.setFullVisible = m.tableActionVisible && allowTableSharing;
    if (mode != kModeDineIn) {
        m.infoPromptText = 4429;
        // Replaces whatever the case set, so outside dine-in the panel depends on showEstimateWait
        // alone. When that is false, both tick captions stay 0.
        m.genInfoVisible = showEstimateWait;
        if (showEstimateWait) {
            m.genInfoCaptionUnticked = 4431;
            m.genInfoCaptionTicked = 4430;
        }
    }
    return m;
}

// A dine-in system gets six entries and others four, plus one more for the chooser.
std::vector<LegendEntry> LegendEntries(long mode, long systemType)
{
    std::vector<LegendEntry> e{{kStateAvailable, 3036}, {kStateBlocked, 3037}, {kStateArrived, 3039}};
    if (systemType == enDineIn) {
        e.push_back({kStateOrdered, 3040});
        e.push_back({kStateBillRequest, 3041});
        e.push_back({kStateBilled, 3042});
    } else {
        e.push_back({kStateSeated, 4610});
    }
    if (mode == kModeChooser) e.push_back({kStateAssigned, 3035});
    return e;
}

// Repeats the text ids of LegendEntries, so a changed caption must be changed in both places. The
// result 0 also keeps a state out of the extended legend.
long LegendTextId(long state)
{
    switch (state) {
    case kStateAvailable: return 3036;
    case kStateBlocked: return 3037;
    case kStateArrived: return 3039;
    case kStateOrdered: return 3040;
    case kStateAssigned: return 3035;
    case kStateBillRequest: return 3041;
    case kStateBilled: return 3042;
    case kStateSeated: return 4610;
    default: return 0;
    }
}

std::vector<LegendEntry> LegendEntries(long mode, long systemType, const std::vector<long>& statesShown)
{
    std::vector<LegendEntry> e = LegendEntries(mode, systemType);
    for (const long state : statesShown) {
        // The test runs against the growing list, so duplicates in statesShown are dropped too:
        // seated given twice on a dine-in plan adds one entry.
        const bool listed = std::any_of(e.begin(), e.end(), [state](const LegendEntry& x) { return x.state == state; });
        if (!listed && LegendTextId(state) != 0) e.push_back({state, LegendTextId(state)});
    }
    return e;
}

} // namespace qv::floorplan
