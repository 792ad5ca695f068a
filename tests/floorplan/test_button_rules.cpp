// Which buttons the selected table allows in each mode, and what each mode shows.
#include "core/AppState.h"
#include "floorplan/ButtonRules.h"
#include "support/TestSupport.h"

using namespace qv::floorplan;

namespace {

// Sets only the fields most rules look at; the others keep their defaults. A test that needs
// BlockByPeriod or BlockTimeKnown sets them on the returned record.
TableStateRecord Table(long state, bool datedBlock = false, bool full = false)
{
    TableStateRecord t;
    t.DisplayState = state;
    t.DatedBlock = datedBlock;
    t.IsFull = full;
    return t;
}

// The first rule that fits decides. A dated block gives way to the available, arrived and ordered
// states but wins over billed: billed alone still allows an order, while billed with a dated block
// leaves only the flag. A free table can be changed, opened and flagged only when opening without
// a reservation is allowed.
TEST(ButtonRules, TableServiceButtonsFollowTheStateInRuleOrder)
{
    struct Case {
        long state;
        bool dated;
        bool allowNoRes;
        // change, clear, order, open, request, flag
        bool c, cl, o, op, r, f;
    } cases[] = {
        {kStateAvailable, false, false, false, false, false, false, false, false},
        {kStateAvailable, false, true, true, false, false, true, false, true},
        {kStateAvailable, true, true, true, false, false, true, false, true}, // a free table opens despite a dated block
        {kStateArrived, false, false, true, true, false, true, false, true},
        {kStateArrived, true, false, true, true, false, true, false, true},
        {kStateOrdered, true, false, true, true, true, true, true, true}, // ordered keeps every button
        {kStateSeated, false, false, true, true, true, true, true, true},
        {kStateBlocked, false, true, false, false, false, false, false, true},
        {kStateBilled, false, false, false, true, false, false, false, true},
        {kStateBilled, true, false, false, false, false, false, false, true}, // a dated block comes first
        {kStateBillRequest, false, false, false, false, false, false, true, true},
        {kStateAssigned, false, false, false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        // All rows share the same expectations below, so the trace is what names the failing row.
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " dated " << c.dated << " allow " << c.allowNoRes);
        const ServiceButtons b = TableServiceButtons(Table(c.state, c.dated), c.allowNoRes);
        // The options button has no column in the table because it is expected in every row, even
        // for blocked and assigned tables.
        EXPECT_TRUE(b.options);
        EXPECT_EQ(b.change, c.c);
        EXPECT_EQ(b.clear, c.cl);
        EXPECT_EQ(b.order, c.o);
        EXPECT_EQ(b.openCheck, c.op);
        EXPECT_EQ(b.request, c.r);
        EXPECT_EQ(b.markFlag, c.f);
    }
}

// Without a dated block, the arrived, seated and billed rows allow change, depart and flag. A
// dated block takes away change and flag but leaves depart to arrived and seated tables, so a
// party already there can still leave. Sharing matters only for seating again: it turns the button
// on for a seated table, not for a billed one, and not under a dated block.
TEST(ButtonRules, BookingButtonsOfTheStatusModes)
{
    struct Case {
        long state;
        bool dated;
        bool sharing;
        // These four are the expected buttons; the three fields above them are the input.
        bool change, seated, depart, flag;
    } cases[] = {
        {kStateAvailable, false, true, false, false, false, false}, {kStateAvailable, true, true, false, false, false, false},
        {kStateArrived, true, false, false, true, true, false},     {kStateSeated, true, true, false, false, true, false},
        {kStateBlocked, false, true, false, false, false, false},   {kStateOrdered, true, true, false, false, false, false},
        {kStateArrived, false, false, true, true, true, true},      {kStateSeated, false, false, true, false, true, true},
        {kStateSeated, false, true, true, true, true, true}, // seated again only with table sharing
        {kStateBilled, false, true, true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "state " << c.state << " dated " << c.dated << " sharing " << c.sharing);
        const BookingButtons b = BookingButtonStates(Table(c.state, c.dated), c.sharing);
        EXPECT_EQ(b.change, c.change);
        EXPECT_EQ(b.seated, c.seated);
        EXPECT_EQ(b.depart, c.depart);
        EXPECT_EQ(b.markFlag, c.flag);
    }
}

TEST(ButtonRules, FlipButtonsKeepTheirMeaningAsState)
{
    // Set full only for arrived, ordered and seated tables; its meaning from the full mark.
    for (long s : {kStateArrived, kStateOrdered, kStateSeated}) {
        // Two separate answers are checked: the state decides whether the button is enabled, the
        // full mark decides which way it works. An ordered table that is not full offers to set it
        // full, a full one offers to take the mark away.
        EXPECT_TRUE(FlipButtonStates(Table(s)).setFullEnabled);
        EXPECT_FALSE(FlipButtonStates(Table(s)).markNotFull);
        EXPECT_TRUE(FlipButtonStates(Table(s, false, true)).markNotFull);
    }
    // The tables are marked full here on purpose, to show that the mark alone does not enable the
    // button.
    for (long s : {kStateAvailable, kStateBlocked, kStateBilled, kStateBillRequest, kStateAssigned})
        EXPECT_FALSE(FlipButtonStates(Table(s, false, true)).setFullEnabled);
    // Unblock for a plan block, a whole-day dated block or one of the shown meal period.
    EXPECT_TRUE(FlipButtonStates(Table(kStateBlocked)).unblock);
    // One record is changed step by step, so each expectation rests on the fields set before it.
    // The table is available, which means that only the dated block can make unblock true.
    TableStateRecord t = Table(kStateAvailable, true);
    t.BlockByPeriod = 1;
    EXPECT_FALSE(FlipButtonStates(t).unblock); // a dated block of another meal period
    // With BlockByPeriod 1 the result follows BlockTimeKnown.
    t.BlockTimeKnown = true;
    EXPECT_TRUE(FlipButtonStates(t).unblock);
    // Taken back before BlockByPeriod becomes 0, so the next expectation shows that a whole-day
    // block is enough without it.
    t.BlockTimeKnown = false;
    t.BlockByPeriod = 0;
    EXPECT_TRUE(FlipButtonStates(t).unblock);
    EXPECT_TRUE(FlipButtonStates(Table(kStateBillRequest)).cancelRequest);
    EXPECT_FALSE(FlipButtonStates(Table(kStateOrdered)).cancelRequest);
}

// The setup is a plain value worked out from the arguments, so each mode is checked without a
// window. m is replaced as a whole for each mode, and nothing carries over from the one before.
TEST(ButtonRules, EachModeShowsItsOwnControls)
{
    // Dine-in: the table-service row, the item panel, no date to change.
    ModeSetup m = SetupForMode(kModeDineIn, true, false, qv::enDineIn, false, false);
    // Captions are compared by text id, so a changed wording or language does not touch the test.
    EXPECT_EQ(m.captionText, 3018);
    EXPECT_TRUE(m.counterVisible);
    EXPECT_FALSE(m.resvActionsVisible);
    EXPECT_FALSE(m.tableActionVisible);
    EXPECT_TRUE(m.genInfoVisible);
    EXPECT_EQ(m.genInfoCaptionUnticked, 4229);
    EXPECT_FALSE(m.dateVisible);
    EXPECT_FALSE(m.serviceEnabled);
    EXPECT_TRUE(m.dineInExtras);
    EXPECT_EQ(m.infoPromptText, 0);

    // Chooser: the chooser frame, no close button; a walk-in on the business date, a booking on its own.
    m = SetupForMode(kModeChooser, true, false, qv::enReservation, false, false);
    EXPECT_TRUE(m.reserveVisible);
    EXPECT_FALSE(m.closeVisible);
    EXPECT_FALSE(m.counterVisible);
    EXPECT_TRUE(m.dateIsBusinessDate);
    EXPECT_FALSE(m.dateVisible);
    EXPECT_FALSE(m.serviceEnabled);
    EXPECT_FALSE(m.shareCaption);
    EXPECT_FALSE(m.genInfoVisible);
    // Only the second argument differs from the call above, so that argument alone decides between
    // the business date and the date of the booking.
    EXPECT_FALSE(SetupForMode(kModeChooser, false, false, qv::enReservation, false, false).dateIsBusinessDate);

    // Status view: date and meal period may change; booking buttons hidden and disabled.
    m = SetupForMode(kModeStatusView, false, true, qv::enReservation, true, true);
    // The four flags go together: the date field, its up and down buttons and the meal period are
    // all open in this mode. A failure means that at least one of them is off.
    EXPECT_TRUE(m.dateVisible && m.dateEnabled && m.upDownVisible && m.serviceEnabled);
    EXPECT_FALSE(m.resvActionsVisible);
    // Hidden and disabled are separate fields, so both are checked.
    EXPECT_FALSE(m.resvEnabled);
    EXPECT_FALSE(m.markFlagVisible);
    EXPECT_TRUE(m.setFullVisible);
    EXPECT_TRUE(m.genInfoVisible);
    EXPECT_EQ(m.genInfoCaptionUnticked, 4431);
    EXPECT_EQ(m.infoPromptText, 4429);
    // With the change right: the row shows buttons 0, 2 and 3.
    m = SetupForMode(kModeStatusChange, false, false, qv::enReservation, true, false);
    EXPECT_TRUE(m.resvActionsVisible);
    EXPECT_TRUE(m.resvEnabled);
    // The extra parentheses are needed because the comma in the template arguments would otherwise
    // split the macro's arguments.
    EXPECT_EQ(m.resvVisible, (std::array<bool, 4>{true, false, true, true}));
    // Position 1 has caption 0 here and is the one button the row hides. In the change of status
    // mode below the same position gets text 4334.
    EXPECT_EQ(m.resvCaptions, (std::array<long, 4>{3028, 0, 4610, 3344}));
    // The full button and the item panel, both present in the status view above, are gone in this
    // mode.
    EXPECT_FALSE(m.setFullVisible);
    EXPECT_FALSE(m.genInfoVisible);

    // Change of status: the booking row with the new walk-in, shown in a reservation system
    // only with LAYOUT_SHOW_ARRIVE.
    m = SetupForMode(kModeChangeStatus, true, false, qv::enReservation, false, false);
    EXPECT_EQ(m.captionText, 4358);
    EXPECT_FALSE(m.counterVisible);
    EXPECT_TRUE(m.resvActionsVisible);
    EXPECT_TRUE(m.markFlagVisible);
    // The caption of position 1 is set even though the button is hidden in this setup; caption and
    // visibility are decided separately.
    EXPECT_EQ(m.resvCaptions, (std::array<long, 4>{3028, 4334, 4610, 3344}));
    EXPECT_FALSE(m.resvVisible[1]);
    // This call differs from the setup above only in the fifth argument, and that is enough to
    // show the button. The next line puts that argument back to false and changes the system type
    // instead, which shows it as well.
    EXPECT_TRUE(SetupForMode(kModeChangeStatus, true, false, qv::enReservation, true, false).resvVisible[1]);
    EXPECT_TRUE(SetupForMode(kModeChangeStatus, true, false, qv::enDineIn, false, false).resvVisible[1]);
}

TEST(ButtonRules, LegendByMode)
{
    // Reduces the entries to their states, so that a whole legend can be compared at once,
    // including its order.
    auto states = [](const std::vector<LegendEntry>& e) {
        std::vector<long> s;
        for (const auto& x : e) s.push_back(x.state);
        return s;
    };
    // The dine-in legend follows a table from ordered to billed, while the reservation one below
    // ends with seated.
    EXPECT_EQ(states(LegendEntries(kModeDineIn, qv::enDineIn)),
              (std::vector<long>{kStateAvailable, kStateBlocked, kStateArrived, kStateOrdered, kStateBillRequest, kStateBilled}));
    EXPECT_EQ(states(LegendEntries(kModeStatusView, qv::enReservation)),
              (std::vector<long>{kStateAvailable, kStateBlocked, kStateArrived, kStateSeated}));
    // Only the caption of the last chooser entry is checked here, not the whole list.
    EXPECT_EQ(LegendEntries(kModeChooser, qv::enReservation).back().textId, 3035);
}

// Every colour a plan shows has its swatch: a state the mode's legend leaves out joins it once.
TEST(ButtonRules, TheLegendHoldsEveryStateOnThePlan)
{
    auto states = [](const std::vector<LegendEntry>& e) {
        std::vector<long> s;
        for (const auto& x : e) s.push_back(x.state);
        return s;
    };
    struct Case {
        const char* what;
        long mode, systemType;
        // The states as they occur on the plan, repeats included; legend is the expected result in
        // order.
        std::vector<long> shown;
        std::vector<long> legend;
    };
    // Missing states are added behind the fixed list in the order they are first met. For billed,
    // available, ordered at a host stand, available is already listed, so billed and then ordered
    // follow seated. Seated twice on a dine-in plan adds one entry, and the states 3 and 9, which
    // have no caption, add none.
    const Case cases[] = {
        {"all listed already", kModeDineIn, qv::enDineIn, {kStateAvailable, kStateBilled, kStateBilled},
         {kStateAvailable, kStateBlocked, kStateArrived, kStateOrdered, kStateBillRequest, kStateBilled}},
        {"a seated table on a dine-in plan", kModeDineIn, qv::enDineIn, {kStateOrdered, kStateSeated, kStateSeated},
         {kStateAvailable, kStateBlocked, kStateArrived, kStateOrdered, kStateBillRequest, kStateBilled, kStateSeated}},
        {"billed and ordered at a host stand, in the order met", kModeStatusView, qv::enReservation,
         {kStateBilled, kStateAvailable, kStateOrdered},
         {kStateAvailable, kStateBlocked, kStateArrived, kStateSeated, kStateBilled, kStateOrdered}},
        {"assigned outside the chooser", kModeStatusView, qv::enReservation, {kStateAssigned},
         {kStateAvailable, kStateBlocked, kStateArrived, kStateSeated, kStateAssigned}},
        {"a state without a caption", kModeDineIn, qv::enDineIn, {3, 9},
         {kStateAvailable, kStateBlocked, kStateArrived, kStateOrdered, kStateBillRequest, kStateBilled}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto legend = LegendEntries(c.mode, c.systemType, c.shown);
        EXPECT_EQ(states(legend), c.legend);
        // Added entries must carry the same text as listed ones, so every entry is compared with
        // the lookup by state.
        for (const auto& e : legend) EXPECT_EQ(e.textId, LegendTextId(e.state));
    }
}

} // namespace
