#include "orders/OrderFunctions.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuFunctions.h"
#include "menu/SysFunction.h"
#include "orders/OrderItemsLogic.h"
#include "printing/PrintRoutines.h"
#include "rules/Settlement.h"

namespace qv::orders {

namespace {

void Tell(long textId, int style) { ui().ShowMsg(bas_common::GetLangText(textId), style, QString(), 0); }

} // namespace

OrderFunctions::OrderFunctions(OrderItemsLogic& logic) : l_(logic) {}

// ---- the bar ----

void OrderFunctions::SetFunctionButton(int index, int functionNo)
{
    if (index < 0 || index >= kFunctionButtons) return;
    FunctionButton& b = buttons_[static_cast<size_t>(index)];
    b.enabled = true;
    const FunctionDef def = FunctionCatalogue(functionNo);
    if (functionNo == kFnQuickCash)
        b.caption = l_.PayCaption();
    else
        b.caption = def.captionId == 0 ? QString() : bas_common::GetLangText(def.captionId);
    if (def.icon) b.icon = QString::fromLatin1(def.icon);
    b.functionNo = functionNo >= 0 && functionNo < kFunctionCount ? functionNo : kNoFunction;
    ++version_;
}

void OrderFunctions::RefreshFunctionButtons()
{
    for (auto& b : buttons_) {
        // The enabled state is kept: a closed check's bar stays disabled across pages.
        b.caption.clear();
        b.icon.clear();
        b.functionNo = kNoFunction;
        b.backColour = 0xE0E0E0;
    }
    PageFlags f;
    f.codePadShown = l_.CodePadShown();
    f.tableCheckCount = l_.TableCheckCount();
    f.showSurcharge = g().gShowSurcharge;
    const auto page = PageFunctions(l_.Mode(), funcPage_, f);
    for (int i = 0; i < kFunctionButtons; ++i) {
        const int fn = page[static_cast<size_t>(i)];
        if (fn == kFnNextCheck)
            SetNextCheckButton(l_.TableCheckPos(), i);
        else if (fn != kNoFunction)
            SetFunctionButton(i, fn);
    }
    ++version_;
}

void OrderFunctions::SetNextCheckButton(double position, int index)
{
    if (index < 0 || index >= kFunctionButtons) return;
    FunctionButton& b = buttons_[static_cast<size_t>(index)];
    b.caption = NextCheckCaption(bas_common::GetLangText(3120), position, l_.TableCheckCount());
    b.icon = QStringLiteral("NEXTCHECK");
    b.functionNo = kFnNextCheck;
    ++version_;
}

void OrderFunctions::EnableFunctionButtons(bool enable, bool allowHome, bool allowPrint)
{
    std::array<int, kFunctionButtons> fns{};
    std::array<bool, kFunctionButtons> on{};
    for (int i = 0; i < kFunctionButtons; ++i) {
        fns[static_cast<size_t>(i)] = buttons_[static_cast<size_t>(i)].functionNo;
        on[static_cast<size_t>(i)] = buttons_[static_cast<size_t>(i)].enabled;
    }
    const EnableResult r = ApplyEnableRule(fns, on, fixExitEnabled_, {enable, allowHome, allowPrint, l_.Browsing()});
    for (int i = 0; i < kFunctionButtons; ++i) {
        if (r.functions[static_cast<size_t>(i)] != fns[static_cast<size_t>(i)])
            SetFunctionButton(i, r.functions[static_cast<size_t>(i)]);
        buttons_[static_cast<size_t>(i)].enabled = r.enabled[static_cast<size_t>(i)];
    }
    fixExitEnabled_ = r.fixExitEnabled;
    ++version_;
}

void OrderFunctions::ResetFunctionButtons(bool allowHome)
{
    funcPage_ = 0;
    RefreshFunctionButtons();
    if (l_.CheckVoided())
        EnableFunctionButtons(false, false, false);
    else if (l_.CheckClosed())
        // Only quick service has a home check to go back to; a dine-in check closed on the
        // screen (settled from the bar) keeps the fixed Exit, else nothing but Escape leaves.
        // Settled before its order went out (a preview closed unprinted, a printer that
        // refused), it keeps the send: the screen holds the server until the order is out,
        // and with the send off nothing could ever take it out.
        EnableFunctionButtons(false, allowHome && l_.Mode() == kModeQuickService, l_.Unsent());
}

void OrderFunctions::Start()
{
    SyncTablePosition();
    ResetFunctionButtons(false);
}

// ---- dispatch ----

bool OrderFunctions::Right(const char* code) { return CommonRoutines::FunctionAuthOK(QString::fromLatin1(code), true, true); }

OrderFunctions::Outcome OrderFunctions::Click(int index)
{
    if (index < 0 || index >= kFunctionButtons) return Outcome::Stay;
    const FunctionButton& pressed = buttons_[static_cast<size_t>(index)];
    if (!pressed.enabled) return Outcome::Stay;
    const int fn = pressed.functionNo;
    // Sending and paying run several print jobs: a missing printer is said once per press.
    const PrintRoutines::PrintAction printAction;
    // A function that stops (a refused right, a refused line, a message) keeps the page.
    bool ended = true;
    bool close = false;
    switch (fn) {
    case kFnNextPage:
        ++funcPage_;
        RefreshFunctionButtons();
        break;
    case kFnPrevPage:
        if (funcPage_ > 0) --funcPage_;
        RefreshFunctionButtons();
        break;
    case kFnOrderMenu:
        if (screen_.ChooseOrderMenu) screen_.ChooseOrderMenu();
        break;
    case kFnDiscount: CheckDiscount(); break;
    case kFnSurcharge:
        if (!Right("ENTERSURCH")) return Outcome::Stay;
        CheckSurcharge();
        break;
    case kFnGuests:
        if (!Right("CHGGUESTNO")) return Outcome::Stay;
        ChangeGuestNo();
        break;
    case kFnSend:
        SendOrder();
        if (l_.Mode() == kModeQuickService)
            l_.ResetEntry();
        else if (l_.ExitOrderScreen())
            close = true; // an empty check goes, an unsent one keeps the screen
        break;
    case kFnHold:
        if (!l_.CanChangeLine()) return Outcome::Stay;
        HoldLine();
        break;
    case kFnRush:
        if (!l_.CanChangeLine()) return Outcome::Stay;
        RushLine();
        break;
    case kFnInvoice:
        if (!Right("PRNINVOICE")) return Outcome::Stay;
        PrintOrderInvoice();
        break;
    case kFnPrintAndSend:
        PrintAndSend();
        l_.RefreshOrderedItems(false);
        break;
    case kFnSettle:
        if (!SettleWithTenders()) ended = false;
        break;
    case kFnChangePrice:
        if (!Right("CHGPRICE")) return Outcome::Stay;
        l_.ChangePrice();
        break;
    case kFnChangeQty:
        if (!Right("CHGQTY")) return Outcome::Stay;
        l_.EnterItemQuantity();
        break;
    case kFnComment:
        if (!Right("KITCHEMCMT")) return Outcome::Stay;
        KitchenComment();
        break;
    case kFnCodePad:
        l_.ShowCodePad(true);
        SetFunctionButton(index, kFnItemButtons);
        break;
    case kFnItemButtons:
        l_.ShowCodePad(false);
        SetFunctionButton(index, kFnCodePad);
        break;
    case kFnCustomer: EnterCustomer(); break;
    case kFnVoid: {
        // A fresh login confirms who voids and must hold the right itself; the session's
        // login stays. A refused, declined or failed void leaves the check on the screen.
        bool voided = false;
        {
            CommonRoutines::AuthorisedAction confirm(CommonRoutines::AuthorisedAction::Kind::Function,
                                                     QStringLiteral("VOIDCHECK"), CommonRoutines::AuthorisedAction::FreshLogin{});
            if (!confirm) return Outcome::Stay;
            voided = VoidCheck();
        }
        if (!voided) return Outcome::Stay;
        if (l_.Mode() == kModeQuickService) {
            if (!StartNewQSCheck()) return Outcome::Stay;
        } else if (l_.ExitOrderScreen()) {
            close = true;
        }
        break;
    }
    case kFnSysLang:
        SysFunction::ChangeSysLang();
        if (screen_.SetLangCaptions) screen_.SetLangCaptions();
        RefreshFunctionButtons();
        break;
    case kFnItemLang: l_.ToggleItemLanguage(); break;
    case kFnHome: l_.ResetEntry(); break;
    case kFnQuickCash: QuickCashPayment(); break;
    case kFnManageCheck:
        if (l_.Mode() == kModeQuickService) {
            ManageClosedChecks();
        } else {
            if (!Right("MGTCHECK")) return Outcome::Stay;
            ManageCheckRequest r;
            functionHooks().ManageCheck(r);
            // The check shown may have been paid or voided there: the screen takes no more
            // entry on it and shows what it holds now.
            l_.ReadCheckState();
        }
        break;
    case kFnNothing: break;
    case kFnLockScreen: SysFunction::LockScreen(); break;
    case kFnBroadcast: functionHooks().ShowBroadcastMessage(bas_common::GetLangText(4782)); break;
    case kFnLastCheck: ShowLastCheck(); break;
    case kFnListQSChecks: ListQSChecks(); break;
    case kFnListDineChecks:
        if (l_.Unsent()) {
            Tell(3140, vbInformation);
            return Outcome::Stay;
        }
        ListDineChecks();
        break;
    case kFnCurrentCheck: ShowHomeCheck(); break;
    case kFnHoldEntry:
        if (!StartNewQSCheck()) return Outcome::Stay;
        break;
    case kFnExit:
        if (l_.ExitOrderScreen()) close = true;
        break;
    case kFnNewCheck:
        if (ui().ShowMsg(bas_common::GetLangText(3119) + u'?', vbYesNo + vbQuestion, QString(), 0) != vbYes) break;
        if (l_.Unsent()) {
            Tell(3140, vbInformation);
            return Outcome::Stay;
        }
        NewTableCheck();
        break;
    case kFnNextCheck:
        if (l_.Unsent()) {
            Tell(3140, vbInformation);
            return Outcome::Stay;
        }
        ShowNextCheck(false);
        break;
    default: return Outcome::Stay; // a blank button
    }
    if (close) return Outcome::Close;
    if (!ended || IsPagingFunction(fn)) return Outcome::Stay;
    // While an earlier quick-service check is shown the page stays as the function left it.
    if (l_.Mode() == kModeQuickService && l_.CheckId() != l_.HomeCheckId()) return Outcome::Stay;
    ResetFunctionButtons(true);
    return Outcome::Stay;
}

OrderFunctions::Outcome OrderFunctions::FixButtonClick(int index)
{
    const PrintRoutines::PrintAction printAction;
    if (index == 0) {
        l_.ResetEntry();
        return Outcome::Stay;
    }
    if (l_.Mode() == kModeQuickService) {
        QuickCashPayment();
        return Outcome::Stay;
    }
    return l_.ExitOrderScreen() ? Outcome::Close : Outcome::Stay;
}

} // namespace qv::orders
