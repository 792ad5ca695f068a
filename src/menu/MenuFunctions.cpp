#include "menu/MenuFunctions.h"

#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/DbConnections.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuHooks.h"
#include "menu/PreChecks.h"
#include "rules/OrderMenus.h"
#include "rules/RulesHooks.h"
#include "rules/Settlement.h"

namespace SysFunction {

namespace {
const QString kModule = QStringLiteral("SysFunction");
} // namespace

bool InitSystem()
{
    if (!bas_common::InitApp()) return false;
    if (qv::g().gWorkstationName.isEmpty()) {
        ShowEnterWorkstation();
        if (qv::g().gWorkstationName.isEmpty()) {
            // Said, and the exit steps run (purge, connections closed), before the end.
            qv::ui().ShowMsg(bas_common::GetLangText(13010), qv::vbExclamation, QString(), 0);
            sysPara::ExitApp();
            qv::ui().EndProgram(0);
            return false;
        }
    }
    return true;
}

void ShowEnterWorkstation() { qv::screens().Open(QStringLiteral("ENTERWSTAT")); }

void SetDefaultVenue()
{
    long venueId = 0;
    // Closing the chooser is a change of mind, not a choice of "no venue".
    if (!menu::hooks().PickVenue(venueId)) return;
    sysPara::SaveDefaultVenue(venueId);
    QString name;
    if (venueId > 0)
        name = bas_common::GetSingleValue(QStringLiteral("SELECT venuename FROM p_Venue WHERE id=?"), {venueId}, kModule,
                                          QStringLiteral("SetDefaultVenue"))
                   .toString();
    menu::hooks().ShowDefaultVenueName(name);
}

void ChangeSysLang()
{
    auto& s = qv::g();
    switch (s.gLangIndex) {
    case 0: s.gLangIndex = 1; break;
    case 1: s.gLangIndex = 2; break;
    case 2: s.gLangIndex = 0; break;
    default: break;
    }
}

void NoSale() {}

void ShowGreeting()
{
    if (!CurrentMealPeriodExist() || !VenueExist()) return;
    qv::screens().Open(QStringLiteral("GREETING"));
}

void DirectSale()
{
    auto& s = qv::g();
    if (s.gCashRegisterId < 1) {
        qv::rules::hooks().ChangeCashRegister();
        if (s.gCashRegisterId < 1) return;
    }
    switch (qv::rules::ValidCashierIn(1)) {
    case -1:
    case -3:
        // Not signed in, or signed out since: nothing can be settled at this register.
        qv::ui().ShowMsg(bas_common::GetLangText(3682), qv::vbExclamation, QString(), 0);
        s.gCashRegisterId = 0;
        CommonRoutines::ShowLoginInfo();
        return;
    case -2: qv::ui().ShowMsg(bas_common::GetLangText(4025), qv::vbInformation, QString(), 0); break;
    default: break;
    }
    QString list;
    long menuId = qv::rules::GetMenuId(s.gCurrentPeriodId, list);
    if (menuId < 1) menuId = qv::rules::GetMenuId(-1, list);
    if (menuId < 1) {
        qv::ui().ShowMsg(bas_common::GetLangText(3051), qv::vbExclamation, QString(), 0);
        return;
    }
    menu::hooks().ShowOrderItems(menuId, 0, s.gCurrentPeriodId, 3);
    CommonRoutines::ShowLoginInfo();
}

bool IdleLogoutDue(const QDateTime& lastActivity, const QDateTime& now, int idleMinutes)
{
    if (idleMinutes <= 0 || !lastActivity.isValid() || !now.isValid()) return false;
    const auto minutes = qv::vb::DateDiff(QStringLiteral("n"), lastActivity, now);
    return minutes && *minutes > idleMinutes;
}

void EndSessionBeforeExit()
{
    auto& s = qv::g();
    if (!s.gConn || !s.gConn->IsOpen()) return;
    // Logoff releases every register held by the session along with the session row.
    if (s.gSessionId > 0 || s.gLoginEmployeeId != 0) CommonRoutines::Logoff(0);
    s.gCashRegisterId = 0;
}

void InstallEndOfProgramStep() { qv::coreHooks().BeforeEndProgram.Install(&EndSessionBeforeExit); }

bool OpenReplacedDatabase()
{
    auto& s = qv::g();
    // The login, its session and its register belong to the file that is gone: a logoff would
    // write into the new file under a session number of the old one, which there may be anyone's.
    qv::coreHooks().BeforeEndProgram.Remove();
    CommonRoutines::RestoreLoginState(CommonRoutines::LoginState());
    s.gCashRegisterId = 0;
    bas_common::CloseDB();
    return bas_common::ConnectDB(QString()) && menu::hooks().InitSystem();
}

void ShowManageReserve()
{
    if (!VenueExist()) return;
    menu::hooks().ShowManageReserve();
}

void FuncViewCheckInfo(long id, bool byCheck)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("VIEWCHKINF"), true, true)) return;
    if (byCheck) {
        menu::hooks().ShowReservationInfo(0, id);
        return;
    }
    if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_ResTableCheck WHERE booking_id=?"), {id},
                              QStringLiteral("SysFunction"), QStringLiteral("FuncViewCheckInfo"))) {
        qv::ui().ShowMsg(bas_common::GetLangText(3646), qv::vbInformation, QString(), 0);
        return;
    }
    menu::hooks().ShowReservationInfo(id, 0);
}

} // namespace SysFunction
