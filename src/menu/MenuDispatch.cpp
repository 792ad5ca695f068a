/*
 * Turns a menu code into the routine that performs it. RunMenuFunction receives the code of the
 * pressed entry, HandlerOf looks it up in the constant table kCommands, and the handler found is
 * called with that same code. A handler is either a small adapter that calls a routine of
 * SysFunction, CommonRoutines or menu::hooks(), or OpenRegisteredScreen, which uses the code as
 * the key of the screen registry. Group codes stay in the table with a null handler, so they are
 * known but run nothing.
 */
#include "menu/MenuDispatch.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/UserInteraction.h"
#include "menu/CashRegisterBinding.h"
#include "menu/CommonRoutines.h"
#include "menu/DayClose.h"
#include "menu/DineInFunctions.h"
#include "menu/MenuFunctions.h"
#include "menu/MenuHooks.h"
#include "menu/RegisterFunctions.h"
#include "menu/SysFunction.h"

namespace {

// A screen of another forms library is registered under its menu code by the library that owns
// it; codes that share a screen (MGTCHECK and SHOWCHECKS) are
// registered under each. The comment beside each row names the original menu function.
constexpr auto OpenScreen = &MenuDispatch::OpenRegisteredScreen;

// Menu functions of the main menu itself.
void ChangePassword(const QString&) { SysFunction::ChangePassword(); }
// These adapters leave their argument unnamed because they do not need the code. They take it only
// to match Handler, which lets the table hold plain function pointers for both kinds of row.
void ClockIn(const QString&) { SysFunction::ClockInProc(); }
void ClockOut(const QString&) { SysFunction::ClockOutProc(); }
void LockScreen(const QString&) { SysFunction::LockScreen(); }
void ShowEnterWorkstation(const QString&) { SysFunction::ShowEnterWorkstation(); }
void NoSale(const QString&) { SysFunction::NoSale(); }
void ShowGreeting(const QString&) { SysFunction::ShowGreeting(); }
void DirectSale(const QString&) { SysFunction::DirectSale(); }
void SetDefaultVenue(const QString&) { SysFunction::SetDefaultVenue(); }
// The hook's result is dropped, so a cancelled dialog and an accepted one end the same way here.
// The second argument asks for the dialog with its login.
void ShowDBLocation(const QString&) { menu::hooks().ShowDBLocation(qv::g().gDbFolder, true); }
// DINEIN and CHGTABSTAT share OpenDineIn and differ only in this flag: true for seating, false for
// changing a table's status.
void DineInSeating(const QString&) { SysFunction::OpenDineIn(true); }
void DineInChangeStatus(const QString&) { SysFunction::OpenDineIn(false); }
void ShowWaitingListNow(const QString&) { SysFunction::ShowWaitingList(); }
// The day shown comes from gCurrentTime in the shared state; the machine's clock is not read here.
void ShowTableStatusNow(const QString&) { SysFunction::ShowTableStatus(qv::g().gCurrentTime.date(), 0, 0, 0, false, true); }
void ChangeCashRegister(const QString&) { SysFunction::ChangeCashRegister(); }
void CashierSignIn(const QString&) { SysFunction::CashierSignIn(); }
void CashierSignOut(const QString&) { SysFunction::CashierSignOut(); }
void PayOutEntry(const QString&) { SysFunction::PayOutEntry(); }
void RevertCashIn(const QString&) { SysFunction::RevertCashIn(); }
void RevertCashOut(const QString&) { SysFunction::RevertCashOut(); }
void ShowRegisterStatus(const QString&) { SysFunction::ShowRegisterStatus(); }
void LogOffRegister(const QString&) { CommonRoutines::LogOffRegister(); }
// The qualification is needed: a bare DayClose() would find this adapter, which takes a code, and
// not the routine in CommonRoutines. The same holds for the other adapters that share a name with
// their target.
void DayClose(const QString&) { CommonRoutines::DayClose(); }
void RevertDayClose(const QString&) { CommonRoutines::RevertDayClose(); }
void ManualPeriodClose(const QString&) { SysFunction::ManualPeriodClose(); }
void ListDineInChecks(const QString&) { SysFunction::ListDineInChecks(); }
// Runs for two codes, MGTMBRRES and INETRESMGT. The routine behind it opens the manager only when
// VenueExist() agrees.
void ShowManageReserve(const QString&) { SysFunction::ShowManageReserve(); }

// LOGOFF is performed by the dispatcher itself.
void LogOff(const QString&)
{
    // Employee id 0 means that nobody is logged in, so there is nothing to end: the user is told
    // and Logoff is not called.
    if (qv::g().gLoginEmployeeId == 0) {
        qv::ui().ShowMsg(bas_common::GetLangText(3581), qv::vbInformation, QString(), 0);
        return;
    }
    // When Logoff returns false the handler stops without a word of its own, so the message below
    // appears only after a log-off that succeeded.
    if (!CommonRoutines::Logoff(0)) return;
    qv::ui().ShowMsg(bas_common::GetLangText(3583), qv::vbInformation, QString(), 0);
    CommonRoutines::ShowLoginInfo();
}

// The first matching row wins, so a second row with the same code would never run. A row with
// OpenScreen works only if a screen is registered under exactly that code; the remark beside it
// has no effect. The vector is filled during static initialisation, so initialisers of other
// source files must not rely on it.
const std::vector<MenuDispatch::MenuCommand> kCommands = {
    {"DATABASE", nullptr},
    {"SETUP", nullptr},
    {"ACTIVITY", nullptr},
    {"OPERATION", nullptr},
    {"REPORT", OpenScreen}, // OpenReportPicker
    {"ADMIN", nullptr},
    {"SYSSETTING", nullptr},
    {"MNTPRINTER", OpenScreen}, // ShowMntPrinter
    {"CHGPASSWD", &ChangePassword},
    {"CHANGECR", &ChangeCashRegister},
    {"MONITOR", nullptr},
    {"DBLOCATION", &ShowDBLocation},
    {"BACKUPDB", OpenScreen},   // BackupDB
    {"RESTOREDB", OpenScreen},  // RestoreDB
    {"COMPACTDB", OpenScreen},  // CompactMainDB
    {"CUSTOMER", OpenScreen},   // ShowListCust
    {"NONMBR", OpenScreen},     // ShowListNonMbr
    {"PERIOD", OpenScreen},     // ShowListService
    {"MNTFOODITM", OpenScreen}, // ShowListFoodItems
    {"MNTTABLE", OpenScreen},   // ShowMntTables
    {"DISCOUNT", OpenScreen},   // ShowMntDiscnt
    {"SURCHARGE", OpenScreen},  // ShowMntSurCharge
    {"AUTOEXTRA", OpenScreen},  // ShowListFormula
    {"REFFILES", OpenScreen},   // ShowMntRefFiles
    {"ORDERMENU", OpenScreen},  // ShowListOrderMenu
    {"MNTFLPLAN", OpenScreen},  // ShowMntFloorPlan
    {"PRINTFMT", OpenScreen},   // ShowPrintLayoutSetup
    {"DINEIN", &DineInSeating},
    {"CHGTABSTAT", &DineInChangeStatus},
    {"DIRECTSALE", &DirectSale},
    {"CASHIER", OpenScreen}, // ShowBill
    {"GREETING", &ShowGreeting},
    {"KITCHEN", OpenScreen}, // ShowKitchen
    {"CLOCKIN", &ClockIn},
    {"CLOCKOUT", &ClockOut},
    {"CASHIERIN", &CashierSignIn},
    {"CASHIEROUT", &CashierSignOut},
    {"PAYOUT", &PayOutEntry},
    {"TRANSCHECK", OpenScreen}, // ShowTransferCheck
    {"MNTPAYOUT", OpenScreen},
    {"MGTCHECK", OpenScreen},   // ManageChecks
    {"SHOWCHECKS", OpenScreen}, // ManageChecks
    {"RVCASHIN", &RevertCashIn},
    {"RVCASHOUT", &RevertCashOut},
    {"EDTIMECARD", OpenScreen}, // ShowMntTimeCard
    {"SENDEMAIL", nullptr},
    {"PURGEDATA", OpenScreen},  // PurgeData
    {"UDF", OpenScreen},        // ShowUserDefineField
    {"REMAILTMPL", OpenScreen}, // ShowMailTemplate
    {"SETTINGS", OpenScreen},   // ShowSystemSettings
    {"RESVLIST", OpenScreen},   // ShowApptHist
    {"TABLESTAT", &ShowTableStatusNow},
    {"CRSTATUS", &ShowRegisterStatus},
    {"STATISTICS", nullptr},
    {"MNTQUEUE", OpenScreen}, // ShowWaitingQueue
    {"MGTMBRRES", &ShowManageReserve},
    {"DSWAITLIST", OpenScreen}, // ShowWaitingListBoard
    {"MNTEMP", OpenScreen},     // ShowMntEmployee
    {"MNTLOGINGP", OpenScreen}, // ShowMntLoginGroup
    {"MGTCONN", OpenScreen},    // ShowManageConnections
    {"CURCLKIN", OpenScreen},   // ShowCurrentClockIn
    {"LOGOFFREG", &LogOffRegister},
    {"ENTERWSTAT", &ShowEnterWorkstation},
    {"INETMGR", OpenScreen},    // OpenInetPortal
    {"INETULDATA", OpenScreen}, // ShowUpload
    {"INETSYNDAT", nullptr},
    {"INETRESMGT", &ShowManageReserve},
    {"NOSALE", &NoSale},
    {"CRHISTORY", OpenScreen},
    {"LSYSSETUP", OpenScreen}, // ShowLSysInfo
    {"DAYCLOSE", &DayClose},
    {"RVDAYCLOSE", &RevertDayClose},
    {"LISTDCHECK", &ListDineInChecks},
    {"SETMESSAGE", OpenScreen}, // ShowMntMessage
    {"LOCKSCREEN", &LockScreen},
    {"FOODAVA", OpenScreen},   // ShowFoodAva
    {"MNTMODIF", OpenScreen},  // ShowMntModifier
    {"MNTMODGRP", OpenScreen}, // ShowMntModGroup
    {"LNKPERIOD", OpenScreen}, // LinkPeriodFloorPlan
    {"SETDEFDUR", OpenScreen}, // ShowSetExpDuration
    {"PURORDER", OpenScreen},  // ShowMntPO
    {"LOGOFF", &LogOff},
    {"GPHSVRTIPS", OpenScreen}, // ShowStatGraph kind 0
    {"GPHPERSALE", OpenScreen}, // ShowStatGraph kind 1
    {"GPHTOPCUST", OpenScreen}, // ShowStatGraph kind 2
    {"GPHVNUSALE", OpenScreen}, // ShowStatGraph kind 3
    {"GPHITMSALE", OpenScreen}, // ShowStatGraph kind 4
    {"GPHCATSALE", OpenScreen}, // ShowStatGraph kind 5
    {"GPHWPSALE", OpenScreen},  // ShowStatGraph kind 6
    {"GPHWVSALE", OpenScreen},  // ShowStatGraph kind 7
    {"GPHPAYMETH", OpenScreen}, // ShowStatGraph kind 8
    {"GPHTBLSALE", OpenScreen}, // ShowStatGraph kind 9
    {"GPHRESTYPE", OpenScreen}, // ShowStatGraph kind 10
    {"GPHWISALE", OpenScreen},  // ShowStatGraph kind 11
    {"GPHRESWALK", OpenScreen}, // ShowStatGraph kind 12
    {"GPHDURATIO", OpenScreen}, // ShowStatGraph kind 13
    {"GPHMBREVST", OpenScreen}, // ShowStatGraph kind 14
    {"GPHINVDEP", OpenScreen},  // ShowStatGraph kind 15
    {"GPHRESVREF", OpenScreen}, // ShowStatGraph kind 16
    {"PERIODCLOS", &ManualPeriodClose},
    {"SETVENUE", &SetDefaultVenue},
    {"WAITLIST", &ShowWaitingListNow},
    {"INVENTITEM", OpenScreen}, // ShowMntInventoryItem
    {"INVRECEIVE", OpenScreen}, // ShowInvReceive
    {"FOODINVEN", OpenScreen},  // ShowFoodItemRecipes
};

// Returns the row itself, not a copy. The pointer stays valid while the program runs, because the
// table is constant and never grows.
const MenuDispatch::MenuCommand* Find(const QString& menuCode)
{
    // Spelling and case must match: "DAYCLOSE" finds its row, "dayclose" runs through the whole
    // table and finds none.
    for (const auto& c : kCommands)
        if (menuCode == QLatin1String(c.code)) return &c;
    // An empty code also ends here, since no row has one.
    return nullptr;
}

} // namespace

namespace MenuDispatch {

// One function can serve all these rows because the code is the key: GPHPERSALE opens what is
// registered under GPHPERSALE, and MGTCHECK and SHOWCHECKS each need their own registration.
void OpenRegisteredScreen(const QString& menuCode) { qv::screens().Open(menuCode); }

const std::vector<MenuCommand>& Commands() { return kCommands; }

// Null has two meanings here, a group code or an unknown one. A caller that must tell them apart
// asks IsKnownCode as well.
Handler HandlerOf(const QString& menuCode)
{
    const MenuCommand* c = Find(menuCode);
    return c ? c->handler : nullptr;
}

// True for group codes too: "SETUP" is known although HandlerOf("SETUP") gives null.
bool IsKnownCode(const QString& menuCode) { return Find(menuCode) != nullptr; }

} // namespace MenuDispatch

namespace CommonRoutines {

// No rights are tested here, so a caller other than the menu must test them first. "LOGOFF" runs
// LogOff, while "SETUP" yields a null handler and the call ends without effect.
void RunMenuFunction(const QString& menuCode)
{
    if (const MenuDispatch::Handler run = MenuDispatch::HandlerOf(menuCode)) run(menuCode);
}

} // namespace CommonRoutines
