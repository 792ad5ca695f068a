#include "checkops/CheckProcOptionsLogic.h"

#include "checkops/CheckOps.h"
#include "checkops/CheckOpsHooks.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "menu/CommonRoutines.h"
#include "menu/SysFunction.h"
#include "rules/Voids.h"

namespace qv::checkops {

namespace {
// The check of the menu as stored now: its status when it may take the option, else empty
// after the refusal (no check: the option's own text).
QString Usable(long checkId, long noCheckText, std::initializer_list<const char*> statuses)
{
    if (checkId == 0) {
        Say(noCheckText);
        return QString();
    }
    const QString status = StoredStatus(checkId);
    if (status.isEmpty()) {
        Say(noCheckText);
        return QString();
    }
    for (const char* s : statuses)
        if (status == QLatin1String(s)) return status;
    Say(kTextNotOpen);
    return QString();
}
} // namespace

bool CheckProcOptionsLogic::Run(int option)
{
    using CommonRoutines::FunctionAuthOK;
    switch (option) {
    case Split:
        if (!FunctionAuthOK(QStringLiteral("SPLITCHK"), true, true)) return false;
        if (!Usable(CheckId, 3684, {"O"}).isEmpty()) hooks().ShowSplitCheck(CheckId);
        return false;
    case Void: {
        if (!FunctionAuthOK(QStringLiteral("VOIDCHECK"), true, true)) return false;
        // Billing opens the menu on a check it listed open. Settled at another workstation since
        // (or while the question was up), the void would take back the payment taken there; an
        // already void check is not voided again, which would overwrite what a revert restores.
        if (Usable(CheckId, 3670, {"O"}).isEmpty()) return false;
        if (ui().ShowMsg(bas_common::GetLangText(3671), vbYesNo | vbQuestion, QString(), 0) == vbYes &&
            !rules::VoidCheckProc(CheckId, true, true)) {
            // A check found void says so itself; a cancelled reason leaves it open.
            const QString now = StoredStatus(CheckId);
            if (now != QLatin1String("O") && now != QLatin1String("V")) Say(kTextNotOpen);
        }
        return false;
    }
    case Move:
        if (!FunctionAuthOK(QStringLiteral("MOVECHK"), true, true)) return false;
        if (!Usable(CheckId, 3647, {"O"}).isEmpty()) hooks().ShowMoveCheck(CheckId);
        return false;
    case Combine:
        if (FunctionAuthOK(QStringLiteral("COMBCHECK"), true, true)) hooks().ShowCombineCheck();
        return false;
    case Transfer:
        if (FunctionAuthOK(QStringLiteral("TRANSCHECK"), true, true)) hooks().ShowTransferCheck();
        return false;
    case Manage:
        if (FunctionAuthOK(QStringLiteral("MGTCHECK"), true, true)) hooks().ShowManageCheck(ManageCheckRequest());
        return false;
    case Exit: return true;
    default: return false;
    }
}

void CheckProcOptionsLogic::LockScreen() { SysFunction::LockScreen(); }

} // namespace qv::checkops
