#include "orders/FunctionButtons.h"

#include "orders/OrderTypes.h"

namespace qv::orders {

namespace {

// Indexed by function number.
const FunctionDef kCatalogue[kFunctionCount] = {
    {3130, "RIGHTARROW", nullptr}, // 0 next page
    {3108, "ORDERMENU", nullptr},  // 1 another order menu
    {3109, "DISCOUNT", nullptr},   // 2 check discount
    {3110, "PRINTER", nullptr},    // 3 send the order
    {3111, nullptr, "PRNINVOICE"}, // 4 invoice
    {3112, "VISA", "ACCEPTPAY"},   // 5 settle with tenders
    {3113, "CHANGEPRICE", "CHGPRICE"},
    {38001, "CHANGEQTY", "CHGQTY"}, // 7 change the quantity
    {3115, "ENTERCODE", nullptr}, // 8 food-code pad
    {0, "HOME", nullptr},         // 9 top of the menu
    {3118, "COMMENTS", "KITCHEMCMT"},
    {3119, "CHECK", nullptr},     // 11 further check on the table
    {3120, "NEXTCHECK", nullptr}, // 12 next check of the table
    {3121, "SURCHARGE", "ENTERSURCH"},
    {3122, "HOLDORDER", nullptr},
    {3123, "RUSHORDER", nullptr},
    {3129, "EXIT", nullptr}, // 16 leave
    {3124, "GUESTNO", "CHGGUESTNO"},
    {3127, "PRINTER", nullptr},     // 18 invoice, send, top of the menu
    {3128, "MANAGECHECK", nullptr}, // 19 the called screen tests MGTCHECK
    {3116, "ENTERITEM", nullptr},   // 20 item buttons again
    {3125, "CUSTOMER", nullptr},
    {3126, "VOIDCHECK", nullptr}, // 22 a fresh login, then VOIDCHECK
    {3764, "SETLANG", nullptr},
    {3765, nullptr, nullptr}, // 24 item-name language
    {4003, nullptr, nullptr}, // 25 nothing
    {4002, "LOCKSCREEN", nullptr},
    {4135, "LASTCHECK", nullptr},
    {4136, "LISTCHECKS", nullptr},   // 28 quick-service checks of the register
    {4136, "LISTCHECKS", nullptr},   // 29 open dine-in checks
    {4137, "CURRENTCHECK", nullptr}, // 30 back to the home check
    {0, nullptr, nullptr},           // 31 quick cash: the pay caption
    {3131, "LEFTARROW", nullptr},    // 32 previous page
    {4782, "SPEAKER", nullptr},
    {4796, "HOLDENTRY", nullptr},
};

} // namespace

FunctionDef FunctionCatalogue(int functionNo)
{
    if (functionNo < 0 || functionNo >= kFunctionCount) return {};
    return kCatalogue[functionNo];
}

std::array<int, kFunctionButtons> PageFunctions(long mode, int page, const PageFlags& f)
{
    constexpr int _ = kNoFunction;
    const int pad = f.codePadShown ? kFnItemButtons : kFnCodePad;
    std::array<int, kFunctionButtons> none;
    none.fill(_);
    switch (mode) {
    case kModeFromBill: return {1, 2, 13, 7, 6, 10, pad, 26, 3, 5};
    case kModeTable:
        switch (page) {
        case 0: return {11, 2, 13, 14, 15, 10, pad, f.tableCheckCount > 1 ? kFnNextCheck : _, 3, 0};
        case 1: return {32, 1, 7, 6, 17, 19, 29, 5, 22, 0};
        case 2: return {32, 21, 33, 23, 24, _, _, _, _, _};
        default: return none;
        }
    case kModeQuickService:
        switch (page) {
        case 0: return {2, 7, 34, pad, 1, 27, 18, 5, 16, 0};
        case 1: return {32, f.showSurcharge ? kFnSurcharge : _, 10, 6, 22, 19, 28, 33, 26, 0};
        case 2: return {32, 23, 24, _, _, _, _, _, _, _};
        default: return none;
        }
    default: return none;
    }
}

EnableResult ApplyEnableRule(const std::array<int, kFunctionButtons>& functions,
                             const std::array<bool, kFunctionButtons>& enabled, bool fixExitEnabled, const EnableInput& in)
{
    EnableResult r;
    r.functions = functions;
    r.enabled = enabled;
    for (int i = 0; i < kFunctionButtons; ++i) {
        // A blank button counts as function 0.
        const int fn = functions[static_cast<size_t>(i)] < 0 ? 0 : functions[static_cast<size_t>(i)];
        bool& on = r.enabled[static_cast<size_t>(i)];
        if (fn == kFnExit) {
            if (in.allowHome) {
                // The exit becomes the way back to the home check.
                r.functions[static_cast<size_t>(i)] = kFnCurrentCheck;
                on = true;
            } else {
                on = in.enable;
            }
        } else if (fn == kFnHoldEntry) {
            if (in.browsing) on = false;
        } else if (fn == kFnSend || fn == kFnPrintAndSend || fn == kFnLastCheck || fn == kFnCurrentCheck) {
            // left as they are
        } else {
            on = in.enable;
        }
        const int now = r.functions[static_cast<size_t>(i)];
        if ((now == kFnSend || now == kFnPrintAndSend) && !in.allowPrint) on = false;
    }
    r.fixExitEnabled = fixExitEnabled;
    if (in.allowHome)
        r.fixExitEnabled = in.enable;
    else if (!in.allowPrint)
        r.fixExitEnabled = true;
    return r;
}

QString NextCheckCaption(const QString& text, double position, double count)
{
    return text + QStringLiteral("\r\n") + QString::number(position) + u'/' + QString::number(count);
}

bool IsPagingFunction(int functionNo)
{
    return functionNo == kNoFunction || functionNo == kFnNextPage || functionNo == kFnPrevPage;
}

} // namespace qv::orders
