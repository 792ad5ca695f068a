#pragma once
// The ten function buttons of the order screen as data: the catalogue of functions (caption,
// icon, right), the pages each screen mode shows, and the rule that enables them for the kind
// of check shown. Pure calculations; OrderFunctions keeps the screen's state and runs them.
#include <QString>
#include <array>

namespace qv::orders {

constexpr int kFunctionButtons = 10;
constexpr int kFunctionCount = 35;
constexpr int kNoFunction = -1; // a blank button: empty Tag

// Function numbers the screen's code names.
enum FunctionNo : int {
    kFnNextPage = 0,
    kFnOrderMenu = 1,
    kFnDiscount = 2,
    kFnSend = 3,
    kFnInvoice = 4,
    kFnSettle = 5,
    kFnChangePrice = 6,
    kFnChangeQty = 7,
    kFnCodePad = 8,
    kFnHome = 9,
    kFnComment = 10,
    kFnNewCheck = 11,
    kFnNextCheck = 12,
    kFnSurcharge = 13,
    kFnHold = 14,
    kFnRush = 15,
    kFnExit = 16,
    kFnGuests = 17,
    kFnPrintAndSend = 18,
    kFnManageCheck = 19,
    kFnItemButtons = 20,
    kFnCustomer = 21,
    kFnVoid = 22,
    kFnSysLang = 23,
    kFnItemLang = 24,
    kFnNothing = 25,
    kFnLockScreen = 26,
    kFnLastCheck = 27,
    kFnListQSChecks = 28,
    kFnListDineChecks = 29,
    kFnCurrentCheck = 30,
    kFnQuickCash = 31,
    kFnPrevPage = 32,
    kFnBroadcast = 33,
    kFnHoldEntry = 34,
};

// One function of the catalogue.
struct FunctionDef {
    long captionId = 0;          // 0: no caption of its own (9 shows none, 31 the pay caption)
    const char* icon = nullptr;  // nullptr: the picture is left as it is
    const char* right = nullptr; // tested before the function runs; nullptr: none here
};
// The catalogue entry; a number outside it gives an empty entry.
FunctionDef FunctionCatalogue(int functionNo);

// What the page depends on besides mode and page.
struct PageFlags {
    bool codePadShown = false;
    int tableCheckCount = 0;
    bool showSurcharge = false;
};
// The function at each button of the page; kNoFunction for a blank one. Mode 0 and pages
// that the mode does not have place nothing. The next-check button (12) stands at index 7 of
// the table-order page 0 when the table has more than one open check.
std::array<int, kFunctionButtons> PageFunctions(long mode, int page, const PageFlags& flags);

// The enabled state of the buttons and of the exit for the kind of check shown.
struct EnableInput {
    bool enable = true;
    bool allowHome = true;
    bool allowPrint = true;
    bool browsing = false;
};
struct EnableResult {
    std::array<int, kFunctionButtons> functions{}; // 16 may have become 30
    std::array<bool, kFunctionButtons> enabled{};
    bool fixExitEnabled = true;
};
// Applies the rule to the buttons as they are: functions and enabled states in, the new ones
// out. fixExitEnabled comes in as it was.
EnableResult ApplyEnableRule(const std::array<int, kFunctionButtons>& functions,
                             const std::array<bool, kFunctionButtons>& enabled, bool fixExitEnabled, const EnableInput& in);

// Caption of the next-check button: its text, a line break and "position/count".
QString NextCheckCaption(const QString& text, double position, double count);

// True for the paging buttons (0, 32 and a blank one), after which the page is not reset.
bool IsPagingFunction(int functionNo);

} // namespace qv::orders
