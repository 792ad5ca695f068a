#pragma once
// Which controls of the table screen show and which buttons may be pressed: the set-up per
// calling mode, and the buttons that follow the selected table's state. Plain decision tables,
// so the screen only applies them.
#include "floorplan/TableState.h"

#include <array>

namespace qv::floorplan {

// Calling modes of the table screen.
enum AppMode : long {
    kModeNone = 0,
    kModeDineIn = 1,
    kModeChooser = 2,
    kModeStatusView = 3,
    kModeStatusChange = 4, // the status view with the change-status right
    kModeChangeStatus = 5,
};

// ---- the selected table's buttons ----
// Table-service buttons of dine-in operation: cmdTsFunction 0 options, 2 change, 3 clear,
// 4 order, 5 open check, 6 request check; and cmdMarkFlag. Button 1 (information) is not
// decided here.
struct ServiceButtons {
    bool options = true;
    bool change = true;
    bool clear = false;
    bool order = false;
    bool openCheck = false;
    bool request = false;
    bool markFlag = true;
};
ServiceButtons TableServiceButtons(const TableStateRecord& table, bool allowOpenTableNoRes);

// Booking buttons of the status modes 4 and 5: cmdResvFunction 0 change table, 2 seated,
// 3 depart; and cmdMarkFlag. Button 1 (new walk-in) is not decided here.
struct BookingButtons {
    bool change = false;
    bool seated = false;
    bool depart = false;
    bool markFlag = false;
};
BookingButtons BookingButtonStates(const TableStateRecord& table, bool allowTableSharing);

// What the selected table makes of the buttons whose meaning flips. The screen keeps these as
// its state; the captions only show it.
struct FlipButtons {
    bool setFullEnabled = false;
    bool markNotFull = false;   // cmdSetFull would take the full mark off (caption 4357, else 4356)
    bool unblock = false;       // cmdBlockTable lifts the block (caption 3023, else 3022)
    bool cancelRequest = false; // button 6 withdraws the check request (caption 3025, else 3024)
};
FlipButtons FlipButtonStates(const TableStateRecord& table);

// ---- set-up per mode ----
struct ModeSetup {
    long captionText = 0;           // language text of the window caption
    bool shareCaption = false;      // with the shared-table prefix when table sharing is on
    bool chooserCaption = false;    // the caption carries the party's time and date
    bool dateIsBusinessDate = true; // else the caller's CalendarDate
    bool dateVisible = false;
    bool dateEnabled = false;
    bool upDownVisible = false;
    bool upDownEnabled = false;
    bool serviceEnabled = false;
    bool periodStartVisible = true;
    bool currentTimeVisible = true;
    bool reserveVisible = false;        // fraReserve, the chooser
    bool additionalVisible = true;      // fraAdditionalFunction
    bool counterVisible = false;        // fraCounter, the table-service buttons
    bool resvActionsVisible = false;    // fraResActionBtns, the booking buttons
    std::array<long, 4> resvCaptions{}; // language texts of cmdResvFunction 0..3
    std::array<bool, 4> resvVisible{true, true, true, true};
    bool resvEnabled = true;
    bool tableActionVisible = false; // fraTableAction
    bool markFlagVisible = false;
    bool setFullVisible = false;
    bool closeVisible = true;
    bool genInfoVisible = false; // fraGenInfo and ckShowGenInfo
    long genInfoCaptionUnticked = 0;
    long genInfoCaptionTicked = 0;
    long infoPromptText = 0;   // 0: empty
    bool dineInExtras = false; // RefreshList and SetTableFunctionCaptions at set-up
};
ModeSetup SetupForMode(long mode, bool isWalkin, bool showEstimateWait, long systemType, bool layoutShowArrive,
                       bool allowTableSharing);

// ---- colour legend ----
struct LegendEntry {
    long state;  // display state whose colour the swatch shows
    long textId; // caption
};
// In legend order; the chooser adds the assigned colour.
std::vector<LegendEntry> LegendEntries(long mode, long systemType);
// The same, and after them every state the plan shows that they leave out (a seated table on
// a dine-in plan), in the order first met, so every colour on the plan has its swatch. A state
// without a caption of its own is left out.
std::vector<LegendEntry> LegendEntries(long mode, long systemType, const std::vector<long>& statesShown);
// The caption of a display state's swatch; 0 for a state without one.
long LegendTextId(long state);

} // namespace qv::floorplan
