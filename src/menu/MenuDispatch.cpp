#include "menu/MenuDispatch.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuFunctions.h"
#include "menu/SysFunction.h"

namespace {

using SysFunction::NotAvailable;

// Menu functions whose screens belong to subsystems this version does not have yet. Each
// keeps its own name so that codes sharing a function share it here too; building a screen
// means replacing the body with the real call.
#define QV_NOT_IN_THIS_VERSION(name) \
    void name() { NotAvailable(); }
QV_NOT_IN_THIS_VERSION(OpenReportPicker)
QV_NOT_IN_THIS_VERSION(ShowMntPrinter)
QV_NOT_IN_THIS_VERSION(ChangeCashRegister)
QV_NOT_IN_THIS_VERSION(BackupDB)
QV_NOT_IN_THIS_VERSION(RestoreDB)
QV_NOT_IN_THIS_VERSION(CompactMainDB)
QV_NOT_IN_THIS_VERSION(ShowListCust)
QV_NOT_IN_THIS_VERSION(ShowListNonMbr)
QV_NOT_IN_THIS_VERSION(ShowListService)
QV_NOT_IN_THIS_VERSION(ShowListFoodItems)
QV_NOT_IN_THIS_VERSION(ShowMntTables)
QV_NOT_IN_THIS_VERSION(ShowMntDiscnt)
QV_NOT_IN_THIS_VERSION(ShowMntSurCharge)
QV_NOT_IN_THIS_VERSION(ShowListFormula)
QV_NOT_IN_THIS_VERSION(ShowMntRefFiles)
QV_NOT_IN_THIS_VERSION(ShowListOrderMenu)
QV_NOT_IN_THIS_VERSION(ShowMntFloorPlan)
QV_NOT_IN_THIS_VERSION(ShowPrintLayoutSetup)
QV_NOT_IN_THIS_VERSION(DirectSale)
QV_NOT_IN_THIS_VERSION(ShowBill)
QV_NOT_IN_THIS_VERSION(ShowGreeting)
QV_NOT_IN_THIS_VERSION(ShowKitchen)
QV_NOT_IN_THIS_VERSION(CashierSignIn)
QV_NOT_IN_THIS_VERSION(CashierSignOut)
QV_NOT_IN_THIS_VERSION(PayOutEntry)
QV_NOT_IN_THIS_VERSION(ShowTransferCheck)
QV_NOT_IN_THIS_VERSION(ShowMntPayOut)
QV_NOT_IN_THIS_VERSION(ManageChecks)
QV_NOT_IN_THIS_VERSION(RevertCashIn)
QV_NOT_IN_THIS_VERSION(RevertCashOut)
QV_NOT_IN_THIS_VERSION(ShowMntTimeCard)
QV_NOT_IN_THIS_VERSION(PurgeData)
QV_NOT_IN_THIS_VERSION(ShowUserDefineField)
QV_NOT_IN_THIS_VERSION(ShowMailTemplate)
QV_NOT_IN_THIS_VERSION(ShowSystemSettings)
QV_NOT_IN_THIS_VERSION(ShowApptHist)
QV_NOT_IN_THIS_VERSION(ShowRegisterStatus)
QV_NOT_IN_THIS_VERSION(ShowWaitingQueue)
QV_NOT_IN_THIS_VERSION(ShowManageReserve)
QV_NOT_IN_THIS_VERSION(ShowWaitingListBoard)
QV_NOT_IN_THIS_VERSION(ShowMntEmployee)
QV_NOT_IN_THIS_VERSION(ShowMntLoginGroup)
QV_NOT_IN_THIS_VERSION(ShowManageConnections)
QV_NOT_IN_THIS_VERSION(LogOffRegister)
QV_NOT_IN_THIS_VERSION(OpenInetPortal)
QV_NOT_IN_THIS_VERSION(ShowUpload)
QV_NOT_IN_THIS_VERSION(ShowStatusCRHistory)
QV_NOT_IN_THIS_VERSION(ShowLSysInfo)
QV_NOT_IN_THIS_VERSION(DayClose)
QV_NOT_IN_THIS_VERSION(RevertDayClose)
QV_NOT_IN_THIS_VERSION(ListDineInChecks)
QV_NOT_IN_THIS_VERSION(ShowFoodAva)
QV_NOT_IN_THIS_VERSION(ShowMntModifier)
QV_NOT_IN_THIS_VERSION(ShowMntModGroup)
QV_NOT_IN_THIS_VERSION(LinkPeriodFloorPlan)
QV_NOT_IN_THIS_VERSION(ShowSetExpDuration)
QV_NOT_IN_THIS_VERSION(ShowMntPO)
QV_NOT_IN_THIS_VERSION(ManualPeriodClose)
QV_NOT_IN_THIS_VERSION(ShowWaitingList)
QV_NOT_IN_THIS_VERSION(ShowMntInventoryItem)
QV_NOT_IN_THIS_VERSION(ShowInvReceive)
QV_NOT_IN_THIS_VERSION(ShowFoodItemRecipes)
#undef QV_NOT_IN_THIS_VERSION

// The table and floor-plan screens take a mode; both wait for the floor plan.
void OpenDineIn(bool seating)
{
    (void)seating;
    NotAvailable();
}
void DineInSeating() { OpenDineIn(true); }
void DineInChangeStatus() { OpenDineIn(false); }
void ShowTableStatusNow() { NotAvailable(); }

// The statistics graphs: kind 0 to 16, titled with the menu code's caption.
constexpr const char* kGraphCodes[] = {"GPHSVRTIPS", "GPHPERSALE", "GPHTOPCUST", "GPHVNUSALE", "GPHITMSALE", "GPHCATSALE",
                                       "GPHWPSALE",  "GPHWVSALE",  "GPHPAYMETH", "GPHTBLSALE", "GPHRESTYPE", "GPHWISALE",
                                       "GPHRESWALK", "GPHDURATIO", "GPHMBREVST", "GPHINVDEP",  "GPHRESVREF"};
void ShowStatGraph(long kind, const QString& title)
{
    (void)kind, (void)title;
    NotAvailable();
}
template <long Kind>
void Graph()
{
    ShowStatGraph(Kind, bas_common::GetMenuDescription(QString::fromLatin1(kGraphCodes[Kind])));
}

// Menu functions with their screens in this version.
void ChangePassword() { SysFunction::ChangePassword(); }
void ClockIn() { SysFunction::ClockInProc(); }
void ClockOut() { SysFunction::ClockOutProc(); }
void LockScreen() { SysFunction::LockScreen(); }
void ShowCurrentClockIn() { SysFunction::OpenScreen(QStringLiteral("CURCLKIN")); }
void ShowMntMessage() { SysFunction::OpenScreen(QStringLiteral("SETMESSAGE")); }
void ShowDBLocation()
{
    if (!SysFunction::ShowDBLocationInstalled()) {
        NotAvailable();
        return;
    }
    SysFunction::ShowDBLocation(qv::g().gDbFolder, true);
}

// LOGOFF is performed by the dispatcher itself.
void LogOff()
{
    if (qv::g().gLoginEmployeeId == 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(3581), qv::vbInformation, QString(), 0);
        return;
    }
    if (!CommonRoutines::Logoff(0)) return;
    qv::ui().ShowMsg(bas_common::GetLangText(3583), qv::vbInformation, QString(), 0);
    CommonRoutines::ShowLoginInfo();
}

const std::vector<MenuDispatch::MenuCommand> kCommands = {
    {"DATABASE", nullptr},
    {"SETUP", nullptr},
    {"ACTIVITY", nullptr},
    {"OPERATION", nullptr},
    {"REPORT", &OpenReportPicker},
    {"ADMIN", nullptr},
    {"SYSSETTING", nullptr},
    {"MNTPRINTER", &ShowMntPrinter},
    {"CHGPASSWD", &ChangePassword},
    {"CHANGECR", &ChangeCashRegister},
    {"MONITOR", nullptr},
    {"DBLOCATION", &ShowDBLocation},
    {"BACKUPDB", &BackupDB},
    {"RESTOREDB", &RestoreDB},
    {"COMPACTDB", &CompactMainDB},
    {"CUSTOMER", &ShowListCust},
    {"NONMBR", &ShowListNonMbr},
    {"PERIOD", &ShowListService},
    {"MNTFOODITM", &ShowListFoodItems},
    {"MNTTABLE", &ShowMntTables},
    {"DISCOUNT", &ShowMntDiscnt},
    {"SURCHARGE", &ShowMntSurCharge},
    {"AUTOEXTRA", &ShowListFormula},
    {"REFFILES", &ShowMntRefFiles},
    {"ORDERMENU", &ShowListOrderMenu},
    {"MNTFLPLAN", &ShowMntFloorPlan},
    {"PRINTFMT", &ShowPrintLayoutSetup},
    {"DINEIN", &DineInSeating},
    {"CHGTABSTAT", &DineInChangeStatus},
    {"DIRECTSALE", &DirectSale},
    {"CASHIER", &ShowBill},
    {"GREETING", &ShowGreeting},
    {"KITCHEN", &ShowKitchen},
    {"CLOCKIN", &ClockIn},
    {"CLOCKOUT", &ClockOut},
    {"CASHIERIN", &CashierSignIn},
    {"CASHIEROUT", &CashierSignOut},
    {"PAYOUT", &PayOutEntry},
    {"TRANSCHECK", &ShowTransferCheck},
    {"MNTPAYOUT", &ShowMntPayOut},
    {"MGTCHECK", &ManageChecks},
    {"SHOWCHECKS", &ManageChecks},
    {"RVCASHIN", &RevertCashIn},
    {"RVCASHOUT", &RevertCashOut},
    {"EDTIMECARD", &ShowMntTimeCard},
    {"SENDEMAIL", nullptr},
    {"PURGEDATA", &PurgeData},
    {"UDF", &ShowUserDefineField},
    {"REMAILTMPL", &ShowMailTemplate},
    {"SETTINGS", &ShowSystemSettings},
    {"RESVLIST", &ShowApptHist},
    {"TABLESTAT", &ShowTableStatusNow},
    {"CRSTATUS", &ShowRegisterStatus},
    {"STATISTICS", nullptr},
    {"MNTQUEUE", &ShowWaitingQueue},
    {"MGTMBRRES", &ShowManageReserve},
    {"DSWAITLIST", &ShowWaitingListBoard},
    {"MNTEMP", &ShowMntEmployee},
    {"MNTLOGINGP", &ShowMntLoginGroup},
    {"MGTCONN", &ShowManageConnections},
    {"CURCLKIN", &ShowCurrentClockIn},
    {"LOGOFFREG", &LogOffRegister},
    {"ENTERWSTAT", &SysFunction::ShowEnterWorkstation},
    {"INETMGR", &OpenInetPortal},
    {"INETULDATA", &ShowUpload},
    {"INETSYNDAT", nullptr},
    {"INETRESMGT", &ShowManageReserve},
    {"NOSALE", &SysFunction::NoSale},
    {"CRHISTORY", &ShowStatusCRHistory},
    {"LSYSSETUP", &ShowLSysInfo},
    {"DAYCLOSE", &DayClose},
    {"RVDAYCLOSE", &RevertDayClose},
    {"LISTDCHECK", &ListDineInChecks},
    {"SETMESSAGE", &ShowMntMessage},
    {"LOCKSCREEN", &LockScreen},
    {"FOODAVA", &ShowFoodAva},
    {"MNTMODIF", &ShowMntModifier},
    {"MNTMODGRP", &ShowMntModGroup},
    {"LNKPERIOD", &LinkPeriodFloorPlan},
    {"SETDEFDUR", &ShowSetExpDuration},
    {"PURORDER", &ShowMntPO},
    {"LOGOFF", &LogOff},
    {"GPHSVRTIPS", &Graph<0>},
    {"GPHPERSALE", &Graph<1>},
    {"GPHTOPCUST", &Graph<2>},
    {"GPHVNUSALE", &Graph<3>},
    {"GPHITMSALE", &Graph<4>},
    {"GPHCATSALE", &Graph<5>},
    {"GPHWPSALE", &Graph<6>},
    {"GPHWVSALE", &Graph<7>},
    {"GPHPAYMETH", &Graph<8>},
    {"GPHTBLSALE", &Graph<9>},
    {"GPHRESTYPE", &Graph<10>},
    {"GPHWISALE", &Graph<11>},
    {"GPHRESWALK", &Graph<12>},
    {"GPHDURATIO", &Graph<13>},
    {"GPHMBREVST", &Graph<14>},
    {"GPHINVDEP", &Graph<15>},
    {"GPHRESVREF", &Graph<16>},
    {"PERIODCLOS", &ManualPeriodClose},
    {"SETVENUE", &SysFunction::SetDefaultVenue},
    {"WAITLIST", &ShowWaitingList},
    {"INVENTITEM", &ShowMntInventoryItem},
    {"INVRECEIVE", &ShowInvReceive},
    {"FOODINVEN", &ShowFoodItemRecipes},
};

const MenuDispatch::MenuCommand* Find(const QString& menuCode)
{
    for (const auto& c : kCommands)
        if (menuCode == QLatin1String(c.code)) return &c;
    return nullptr;
}

} // namespace

namespace MenuDispatch {

const std::vector<MenuCommand>& Commands() { return kCommands; }

Handler HandlerOf(const QString& menuCode)
{
    const MenuCommand* c = Find(menuCode);
    return c ? c->handler : nullptr;
}

bool IsKnownCode(const QString& menuCode) { return Find(menuCode) != nullptr; }

} // namespace MenuDispatch

namespace CommonRoutines {

void RunMenuFunction(const QString& menuCode)
{
    if (const MenuDispatch::Handler run = MenuDispatch::HandlerOf(menuCode)) run();
}

} // namespace CommonRoutines
