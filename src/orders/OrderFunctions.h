#pragma once
// The function bar of the order screen and the check-level work behind it: the page of ten
// buttons, the dispatcher with its rights, the check header and the moves between checks, the
// check discount, surcharge, void, guests and customer, printing and sending, and the
// quick-service payment. It works on the screen's OrderItemsLogic; the form draws Buttons()
// and does what the dispatcher's outcome says.
#include "core/Currency.h"
#include "orders/FunctionButtons.h"
#include "orders/FunctionHooks.h"
#include "orders/OrderTypes.h"

#include <QString>
#include <array>
#include <functional>

namespace qv::orders {

class OrderItemsLogic;

struct FunctionButton {
    int functionNo = kNoFunction; // the Tag; kNoFunction: empty
    QString caption;
    QString icon; // empty: no picture
    long backColour = 0xE0E0E0;
    bool enabled = true;
    QString Tag() const { return functionNo < 0 ? QString() : QString::number(functionNo); }
};

// What a print-out did for the screen.
enum class PrintOutcome { SwitchedOff, Printed, NotPrinted, NothingToSend };

// Whether a print-out of that kind is made for the mode, and through the preview.
struct PrintDecision {
    bool switchedOff = false;
    bool preview = false;
};
// The workstation settings of dine-in (every mode but 3) or quick service (mode 3).
PrintDecision DecidePrint(long mode, int printKind);

// The formula of a surcharge choice: percent or amount; "" for another method.
QString SurchFormulaFor(long method, const Value& value);

class OrderFunctions {
public:
    // What the form does after a touch.
    enum class Outcome { Stay, Close };
    // Calls into the form for what only it can do.
    struct Screen {
        std::function<bool()> ChooseOrderMenu; // the menu chooser; true when another menu shows
        std::function<void()> SetLangCaptions; // the screen's texts again after a language switch
    };

    explicit OrderFunctions(OrderItemsLogic& logic);
    void SetScreen(Screen screen) { screen_ = std::move(screen); }

    // ---- the bar ----
    const std::array<FunctionButton, kFunctionButtons>& Buttons() const { return buttons_; }
    int FuncPage() const { return funcPage_; }
    // Fixed button 1 (exit, or pay in quick service).
    bool FixExitEnabled() const { return fixExitEnabled_; }
    unsigned Version() const { return version_; }

    void SetFunctionButton(int index, int functionNo);
    void RefreshFunctionButtons();
    void SetNextCheckButton(double position, int index);
    void EnableFunctionButtons(bool enable, bool allowHome, bool allowPrint);
    void ResetFunctionButtons(bool allowHome);
    // The bar as the screen opens: the table's place read, page 0, and a closed or void check
    // (one picked from the list of checks) with its functions off, Exit alone on.
    void Start();

    // ---- dispatch ----
    Outcome Click(int index);
    Outcome FixButtonClick(int index);

    // ---- check header and navigation ----
    void ShowDineCheckInfo(long checkId);
    void ShowQSCheckInfo(long checkId);
    void ShowNextCheck(bool goLast);
    void NewTableCheck();
    void ShowLastCheck();
    void ListQSChecks();
    void ListDineChecks();
    // False when no new check could be opened (told; entry off).
    bool StartNewQSCheck();
    void ShowHomeCheck();
    // The table's open-check count and the shown check's place among them, read again.
    void SyncTablePosition();

    // ---- check operations ----
    // The discount pad's choice as a check discount; false when cancelled or not written.
    bool CheckDiscount();
    bool CheckSurcharge();
    // Writes the check's discount (type "Z") or surcharge (type "S") line and its formula row.
    bool SetCheckDiscount(const QString& name, const QString& formula);
    bool SetCheckSurcharge(const QString& name, const QString& formula);
    // Deletes an unsent check at once, voids a sent one after the question. True when done.
    bool VoidCheck();
    bool ChangeGuestNo();
    void EnterCustomer();
    void ManageClosedChecks();
    void HoldLine();
    void RushLine();
    void KitchenComment();

    // ---- printing and sending ----
    PrintOutcome SendOrderList();
    PrintOutcome SendKitchenTickets();
    PrintOutcome PrintOrderInvoice();
    void PrintAndSend();
    // Order list and kitchen tickets; clears Unsent only when both reached the printer or are
    // switched off for the mode.
    void SendOrder();

    // ---- payment ----
    bool QuickCashPayment();
    bool SettleWithTenders();
    void PayOk();

private:
    PrintOutcome PrintOut(int kind);
    bool Right(const char* code);
    // The shown check still has the status the screen read; otherwise the user is told and the
    // screen shows the check again.
    bool StillOpen();
    void AfterCheckChange();
    // No quick-service check could be opened: every function off but the way out.
    void NoNewCheck();

    OrderItemsLogic& l_;
    Screen screen_;
    std::array<FunctionButton, kFunctionButtons> buttons_{};
    int funcPage_ = 0;
    bool fixExitEnabled_ = true;
    unsigned version_ = 0;
    DiscountEntry discountEntry_;
    SurchargeEntry surchargeEntry_;
};

} // namespace qv::orders
