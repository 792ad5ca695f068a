#include "menu/MenuFunctions.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/Startup.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"

#include <map>

namespace SysFunction {

namespace {

const QString kModule = QStringLiteral("SysFunction");
// "This function is not available in this version."
constexpr long kNotAvailableText = 9701;

struct Hooks {
    std::map<QString, ScreenOpener> screens;
    DbLocationDialog dbLocation;
    VenuePicker venuePicker;
    ScreenOpener setupChecklist;
    IMainMenuView* view = nullptr;
};

Hooks& H()
{
    static Hooks hooks;
    return hooks;
}

} // namespace

void SetScreen(const QString& menuCode, ScreenOpener opener)
{
    if (opener)
        H().screens[menuCode] = std::move(opener);
    else
        H().screens.erase(menuCode);
}

bool HasScreen(const QString& menuCode) { return H().screens.count(menuCode) > 0; }

void OpenScreen(const QString& menuCode)
{
    const auto it = H().screens.find(menuCode);
    if (it == H().screens.end()) {
        NotAvailable();
        return;
    }
    // A copy: the screen may replace the hooks while it is open.
    const ScreenOpener open = it->second;
    open();
}

void ClearScreens()
{
    auto& h = H();
    h.screens.clear();
    h.dbLocation = nullptr;
    h.venuePicker = nullptr;
    h.setupChecklist = nullptr;
    h.view = nullptr;
}

void SetDbLocationDialog(DbLocationDialog dialog) { H().dbLocation = std::move(dialog); }

bool ShowDBLocation(const QString& folder, bool withLogin)
{
    const DbLocationDialog dialog = H().dbLocation;
    return dialog ? dialog(folder, withLogin) : false;
}

bool ShowDBLocationInstalled() { return static_cast<bool>(H().dbLocation); }

void SetVenuePicker(VenuePicker picker) { H().venuePicker = std::move(picker); }

void SetInitialSetupChecklist(ScreenOpener opener) { H().setupChecklist = std::move(opener); }

void ShowInitialSetupChecklist()
{
    const ScreenOpener open = H().setupChecklist;
    if (open) open();
}

void SetMainMenuView(IMainMenuView* view) { H().view = view; }

void NotAvailable()
{
    qv::ui().ShowMsg(bas_common::GetLangText(kNotAvailableText), qv::vbInformation, QString(), 0);
}

bool InitSystem()
{
    if (!bas_common::InitApp()) return false;
    if (qv::g().gWorkstationName.isEmpty()) {
        ShowEnterWorkstation();
        if (qv::g().gWorkstationName.isEmpty()) {
            qv::ui().EndProgram(0);
            return false;
        }
    }
    return true;
}

void ShowEnterWorkstation() { OpenScreen(QStringLiteral("ENTERWSTAT")); }

void SetDefaultVenue()
{
    const VenuePicker pick = H().venuePicker;
    if (!pick) {
        NotAvailable();
        return;
    }
    long venueId = 0;
    // Closing the chooser is a change of mind, not a choice of "no venue".
    if (!pick(venueId)) return;
    sysPara::SaveDefaultVenue(venueId);
    QString name;
    if (venueId > 0)
        name = bas_common::GetSingleValue(QStringLiteral("SELECT venuename FROM p_Venue WHERE id=?"), {venueId}, kModule,
                                          QStringLiteral("SetDefaultVenue"))
                   .toString();
    if (H().view) H().view->SetDefaultVenueName(name);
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

void InstallEndOfProgramStep() { qv::SetBeforeEndProgram(&EndSessionBeforeExit); }

} // namespace SysFunction
