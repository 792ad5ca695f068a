#include "orders/OrderLayout.h"

#include <cmath>

namespace qv::orders {

namespace {

constexpr int kFunctionButtons = 10;
constexpr int kListButtons = 4;
constexpr int kPadKeys = 15;

// Element 0 is placed first, so every later column counts from its new left.
std::vector<TwipRect> GridOfButtons(int count, int cols, double firstTop, double width, double height, double gap)
{
    std::vector<TwipRect> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const int c = i % cols;
        const int r = i / cols;
        TwipRect& b = out[static_cast<size_t>(i)];
        b.width = width;
        b.height = height;
        b.left = c == 0 ? 100 : 100 + c * (width + gap);
        b.top = firstTop + r * (height + gap);
    }
    return out;
}

int HalfEven(double v) { return static_cast<int>(std::nearbyint(v)); }

} // namespace

OrderLayout ComputeOrderLayout(const OrderLayoutInput& in)
{
    OrderLayout L;
    const double SW = in.innerWidth;
    const double SH = in.innerHeight;

    // The function bar along the top and the designer's header centred in the same band.
    L.fraButtons = {60, 45, SW * 0.83, SH * 0.12};
    L.fraSetup = {(SW - 10800) / 2, 0, 10800, 1260};

    // The left column down to the status bar.
    L.fraListItem = {60, L.fraButtons.top + L.fraButtons.height, SW * 0.35, SH - L.fraButtons.height - 300};
    L.fraListButtons = {90, 120, L.fraListItem.width * 0.95, kNavHeight};
    L.fraSetupStatus = {L.fraListButtons.left, L.fraListButtons.top, L.fraListButtons.width, 4755};
    L.lvAssignedItemsWidth = L.fraSetupStatus.width - 500;

    const double listW = L.fraListButtons.width / kListButtons - 5;
    for (auto* row : {&L.cmdListFunction, &L.cmdNav}) {
        row->resize(kListButtons);
        for (int i = 0; i < kListButtons; ++i) {
            TwipRect& b = (*row)[static_cast<size_t>(i)];
            b = {i == 0 ? -15.0 : (*row)[static_cast<size_t>(i - 1)].left + listW + 12, 75, listW, 675};
        }
    }

    // The grid takes what the other parts leave; its height subtracts the function bar's
    // height, not the list buttons', and in table order also the check information.
    L.grid.left = 105;
    L.grid.top = 900;
    L.grid.width = L.fraListItem.width - 200;
    L.grid.height = L.fraListItem.height - kNavHeight - kTotalHeight - L.fraButtons.height + 100;
    if (in.mode == 2) L.grid.height -= kCheckInfoHeight;
    L.fraNavButtons = {105, L.grid.top + L.grid.height, L.fraListButtons.width, kNavHeight};

    const double W = L.fraListItem.width;
    L.gridColumns = {HalfEven(W * 0.15), 0, HalfEven(W * 0.2), 0, 0, 0, 0, 0, 0, 100, 0};
    // The item column takes the rest of the list's width, so the quantity, item and price span
    // the whole list and a selected line is marked across all of it (half a list of fixed
    // proportions left a strip at its right end).
    L.gridColumns[1] = static_cast<int>(std::floor(L.grid.width)) - L.gridColumns[0] - L.gridColumns[2];

    // The bar and its two fixed keys (Exit among them) share the window's width: where the bar
    // would leave the fixed keys no room, the bar and every key of the row are narrowed alike,
    // so the last key ends inside the window.
    const double barRoom = (SW - 220) / (1 + 2 * 0.94 / kFunctionButtons);
    if (L.fraButtons.width > barRoom) L.fraButtons.width = barRoom;
    // Function buttons: widths cut to whole twips.
    const double fnW = std::trunc(L.fraButtons.width / kFunctionButtons * 0.94);
    const double fnH = L.fraButtons.height * 0.85;
    L.cmdFunction.resize(kFunctionButtons);
    for (int i = 0; i < kFunctionButtons; ++i)
        L.cmdFunction[static_cast<size_t>(i)] = {i == 0 ? 90.0 : L.cmdFunction[static_cast<size_t>(i - 1)].left + fnW + 50, 75,
                                                 fnW, fnH};

    // Totals under the navigation row, the check information under the totals.
    L.fraTotal = {90, L.fraNavButtons.top + L.fraNavButtons.height + 20, L.grid.width, kTotalHeight};
    L.shpTotal = {45, 45, L.fraTotal.width - 100, kTotalHeight * 0.95};
    L.fraCheckInfo = {90, L.fraTotal.top + L.fraTotal.height + 20, L.grid.width, kCheckInfoHeight};

    const double valueLeft = L.fraTotal.width - 1365 - 300;
    const double captionLeft = valueLeft - 1350 - 100;
    // A hidden line pulls the lines below it up; a moved value label aligns with its caption.
    const double noExtra = in.showExtra ? 0 : 1;
    const double noSurch = in.showSurcharge ? 0 : 1;
    auto line = [&](double capTop, double valTop, double up) {
        return TotalLine{captionLeft, capTop - up, valueLeft, up != 0 ? capTop - up : valTop};
    };
    L.subTotal = line(105, 90, 0);
    L.extra = line(330, 315, 0);
    L.surcharge = line(540, 540, 200 * noExtra);
    L.discount = line(780, 795, 200 * noExtra + 200 * noSurch);
    L.net = line(975, 915, 100 * noExtra + 100 * noSurch);

    // Fixed buttons right of the function bar, as large as a function button.
    L.cmdFixButton.resize(2);
    L.cmdFixButton[0] = {L.fraButtons.left + L.fraButtons.width + 50, L.fraButtons.top + 100, fnW, fnH};
    L.cmdFixButton[1] = {L.cmdFixButton[0].left + fnW + 50, L.fraButtons.top + 100, fnW, fnH};

    // Categories above the items; the item frame is twice the category frame's height.
    const double rightW = SW - L.fraListItem.width - 300;
    const double belowBar = SH - L.fraButtons.height - kInfoStripHeight - 300;
    L.fraItemCategory = {L.fraListItem.left + L.fraListItem.width + 100, L.fraButtons.top + L.fraButtons.height, rightW,
                         belowBar / 3};
    L.fraItem = {L.fraItemCategory.left, L.fraItemCategory.top + L.fraItemCategory.height, rightW,
                 belowBar - L.fraItemCategory.height};

    if (in.mode != 0) {
        L.numPadPlaced = true;
        L.fraNumPad = {L.fraItemCategory.left, L.fraItemCategory.top, rightW, SH - L.fraButtons.height - kInfoStripHeight - 100};
        L.fraNumPad2 = {0, 900, L.fraNumPad.width * 0.8, L.fraNumPad.height * 0.8};
        L.fraNumPad2.left = (L.fraNumPad.width - L.fraNumPad2.width) / 2;
        L.cmdNumPad =
            GridOfButtons(kPadKeys, 3, 90, L.fraNumPad2.width / 3 - 100, (L.fraNumPad2.height - 630 - 100) / 5 - 100, 50);
    }
    L.picInformation = {L.fraItem.left, L.fraItem.top + L.fraItem.height + 20, L.fraItem.width - 200, kInfoStripHeight};
    L.lblNumDisplay = {(L.fraNumPad.width - 4050) / 2, 225, 4050, 630};

    const int cats = in.catCols * in.catRows - 1;
    L.optItemCat = GridOfButtons(cats, in.catCols, 135, L.fraItemCategory.width / in.catCols - 100,
                                 L.fraItemCategory.height / in.catRows - 100, 50);
    const TwipRect& lastCat = L.optItemCat.back();
    L.cmdNavItemCat = {lastCat.left + lastCat.width + 50, lastCat.top, lastCat.width, lastCat.height};

    L.cmdItem = GridOfButtons(in.itemCols * in.itemRows, in.itemCols, 135, L.fraItem.width / in.itemCols - 80,
                              L.fraItem.height / in.itemRows - 80, 50);
    return L;
}

} // namespace qv::orders
