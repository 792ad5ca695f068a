#pragma once
// The order screen's layout: every frame and button placed from the window's inner size, in
// twips, proportions and fixed margins. A pure calculation; the form converts to pixels.
#include <array>
#include <vector>

namespace qv::orders {

struct TwipRect {
    double left = 0, top = 0, width = 0, height = 0;
    // A size the window toolkit would refuse; the form leaves such a control where it was.
    bool Valid() const { return width >= 0 && height >= 0; }
};

struct OrderLayoutInput {
    double innerWidth = 11880; // the design's inner area
    double innerHeight = 8595;
    long mode = 2;
    int itemCols = 6, itemRows = 7;
    int catCols = 6, catRows = 3;
    bool showExtra = true;
    bool showSurcharge = true;
};

// One line of the totals frame: caption and value label.
struct TotalLine {
    double captionLeft = 0, captionTop = 0, valueLeft = 0, valueTop = 0;
};

// Positions are relative to the frame that holds the control: the function and fixed buttons
// to the window (function buttons to fraButtons), the list column's parts to fraListItem, the
// list and navigation buttons to their frames, the totals to fraTotal, the category and item
// buttons to their frames, the pad's keys to fraNumPad2 and its frame and display to fraNumPad.
struct OrderLayout {
    TwipRect fraButtons, fraSetup, fraListItem, fraListButtons, fraNavButtons, fraSetupStatus, grid, fraTotal, shpTotal,
        fraCheckInfo, fraItemCategory, fraItem, fraNumPad, fraNumPad2, lblNumDisplay, picInformation, cmdNavItemCat;
    std::vector<TwipRect> cmdFunction, cmdFixButton, cmdListFunction, cmdNav, optItemCat, cmdItem, cmdNumPad;
    TotalLine subTotal, extra, surcharge, discount, net;
    double lvAssignedItemsWidth = 0;
    std::array<int, 11> gridColumns{}; // whole twips; 0 hides a column; the item column fills the grid
    bool numPadPlaced = false;         // not in the designer
};

// Design values the layout keeps.
constexpr double kNavHeight = 780;    // fraListButtons and fraNavButtons
constexpr double kTotalHeight = 1410; // fraTotal
constexpr double kCheckInfoHeight = 570;
constexpr double kInfoStripHeight = 375; // picInformation
constexpr double kStatusBarHeight = 255;

OrderLayout ComputeOrderLayout(const OrderLayoutInput& in);

} // namespace qv::orders
