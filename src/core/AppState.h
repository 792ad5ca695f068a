#pragma once
// The program's public state: product constants, paths, connections, site, login and
// settings, read everywhere and written by the procedures that own each value.
#include "core/Db.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>

// Captions kept in memory, each the language text of the number in its name, in load order.
#define QV_LANG_CAPTIONS(X)                                                                                                      \
    X(2047)                                                                                                                      \
    X(305) X(2042) X(2074) X(453) X(3441) X(3034) X(200) X(202) X(303) X(304) X(236) X(319) X(341) X(342) X(468) X(382) X(540)   \
        X(252) X(4795) X(4572) X(352) X(353) X(523) X(473) X(123) X(211) X(240) X(267) X(274) X(271) X(263) X(262) X(480) X(241) \
            X(113) X(243) X(244) X(3164) X(3219) X(248) X(102) X(250) X(296) X(297) X(298) X(299) X(300) X(301) X(3309) X(3240)  \
                X(3086) X(3087) X(3010) X(302) X(3131) X(420) X(307) X(3009) X(3066) X(208) X(310) X(3344) X(3345) X(3346)       \
                    X(3347) X(3348) X(3349) X(3350) X(4158) X(3351) X(3352) X(3353) X(4610) X(3287) X(3288) X(3341) X(3342)      \
                        X(3343) X(3335) X(3336) X(3337) X(3338) X(3339) X(3340) X(476) X(477) X(276)

namespace qv {

enum enSystemType { enDineIn = 0, enQuickService = 1, enReservation = 2 };

struct AppState {
    // Product constants.
    long gSystemType = QV_SYSTEM_TYPE;
    QString gAppVersion = QStringLiteral("R1.3.4");
    QString gMainDbFile = QStringLiteral("Quorvane134.mdb");
    QString gRegAppName = QStringLiteral("Quorvane");
    QString gExeName = QStringLiteral("qvane134");
    long gLanguageVersion = 0;
    QString gBuildNo;
    QString gLangDbFile;
    QString gSysDbFile;
    QString gVersionText;

    // Paths. gAppPath is the program folder with a trailing separator.
    QString gAppPath;
    QString gDataPath;
    QString gDbPath;
    QString gDbFolder;
    QString gDbVersion;

    // Connections, each empty until opened.
    std::unique_ptr<IConnection> gConn;
    std::unique_ptr<IConnection> gLangConn;
    std::unique_ptr<IConnection> gSysConn;

    // Site of this database.
    double gCurrentSiteId = 0;
    double gRepGroupId = 0;
    QString gSiteName;

    // Login.
    long gLoginEmployeeId = 0;
    long gLangIndex = 0;

    // Activity clock of the idle logout.
    QDateTime gLastDbAccessTime;

    // Settings the SQL fragments read.
    QString gAmountFormat = QStringLiteral("###,###,##0.0");
    QString gDateFormat = QStringLiteral("yyyy/mm/dd");

    // ---- settings (catalogue) ----
    // One member per settings row; a row that is missing leaves its member as it is here.
    // sysinfo "INET"
    int gInetConnectTimeout = 0;
    QString gInetLoginId;
    QString gInetPassword; // as stored: the sealed form (see Secrets.h)
    bool gEncryptPassword = false;
    bool gGetInetMsg = false;
    int gResvAutoSyncInterval = 0;
    QString gInetXorKey; // key of the scrambler the web service shares
    // sysinfo "SYS", values and formats
    QDateTime gBusinessStartTime;
    QDateTime gBusinessEndTime;
    QString gApptUploadLogRetentionDays;
    int gApptInterval = 0;
    long gTimebarFormat = 0;
    QString gMembershipNoFormat;
    QString gPhoneNoFormat;
    bool gMembershipNoFixLength = false;
    bool gMembershipNoAutoGenerate = false;
    Value gNextMembershipNo;
    bool gCheckNoFixLength = false;
    float gCheckNoDigits = 0;
    long gOrderMenuSize = 0;
    int gResListRefSec = 0;
    int gDineInDefaultDuration = 0;
    int gPastMaxMin = 0;
    int gKeepMaxMin = 0;
    int gMaxKeepCount = 0;
    int gWaitingListRefSec = 0;
    int gIdleLogoutMin = 0;
    QString gReportPrintDevice;
    // sysinfo "SYS", switches
    bool gInternetEnable = false;
    bool g3GEnable = false;
    bool gResetWaitingListTicketPerDay = false;
    bool gResTableStatResetByPeriod = false;
    bool gShowCustLastname = false;
    bool gLastnameFirst = false;
    bool gPhoneNoNewResvMandatory = false;
    bool gAutoNoShowMgt = false;
    bool gAllowTableSharing = false;
    bool gAllowOpenTableNoRes = false;
    bool gConfirmOpenTableNoRes = false;
    bool gAllServeBeforeCheck = false;
    bool gAutoDepleteInventory = false;
    bool gDepleteInvWhenCloseCheck = false;
    bool gDepleteInvWhenServe = false;
    bool gManualDayClose = false;
    bool gManualPeriodClose = false;
    bool gTableStatResetByDayClose = false;
    bool gLayoutShowArrive = false;
    bool gWaitListSelectMultiTables = false;
    bool gWaitListPrintEstimateWait = false;
    bool gWaitListSelectVenue = false;
    bool gShowSettleCheckLayout = false;
    bool gReqCheckPrintInvoice = false;
    bool gMaximizeWindows = false;
    bool gBlindSettleCashTender = false;
    bool gShowExtra = false;
    bool gShowSurcharge = false;
    // sysinfo "OPT"
    bool gResvShowSpecialDate = false;
    bool gResvShowRoomNo = false;
    bool gResvShowDeposit = false;
    bool gResvShowAdult = false;
    bool gResvShowCCInfo = false;
    // sysinfo "SETUP"
    bool gSetupDone = false;
    // l_sysinfo "STAT" and "SYS"
    long gCurrentPeriodId = 0;
    Value gNextCheckNo;
    bool gEnableKitchenSystem = false;
    // l_sysinfo "PRN"
    bool gDinePrintPreviewReceipt = false;
    bool gDinePrintPreviewInvoice = false;
    bool gDinePrintPreviewKitchenTicket = false;
    bool gDinePrintPreviewOrderList = false;
    bool gDinePrintPreviewWaitingList = false;
    bool gDinePrintPreviewTableTicket = false;
    bool gDinePrintPreviewOrderServeTicket = false;
    bool gQsPrintPreviewReceipt = false;
    bool gQsPrintPreviewInvoice = false;
    bool gQsPrintPreviewKitchenTicket = false;
    bool gQsPrintPreviewOrderList = false;
    bool gDineDisablePrintReceipt = false;
    bool gDineDisablePrintInvoice = false;
    bool gDineDisablePrintKitchenTicket = false;
    bool gDineDisablePrintOrderList = false;
    bool gDineDisablePrintWaitingList = false;
    bool gDineDisablePrintTableTicket = false;
    bool gDineDisablePrintOrderServeTicket = false;
    bool gQsDisablePrintReceipt = false;
    bool gQsDisablePrintInvoice = false;
    bool gQsDisablePrintKitchenTicket = false;
    bool gQsDisablePrintOrderList = false;
    // Rows read where they are used, not by the start-up load.
    long gColorTableAvailable = 0;
    long gColorTableBlocked = 0;
    long gColorTableReserved = 0;
    long gColorTableArrived = 0;
    long gColorTableOrdered = 0;
    long gColorTableAssigned = 0;
    long gColorTableBillRequest = 0;
    long gColorTableBilled = 0;
    long gColorTableSeated = 0;
    long gLocateTableByDineIn = 0;
    long gLocateTableByReservation = 0;
    long gLocateTableByViewStatus = 0;
    long gLocateTableBySettleCheck = 0;
    QString gTicketPrinter;
    // ---- end of settings (catalogue) ----

    // Workstation, business and code lists.
    QString gWorkstationName;
    long gDefaultVenueId = 0;
    QString gCompanyName;
    QStringList gItemTypeCode;
    QStringList gRecStatusCode;
    QStringList gShowPriceModeCode;

    // Session and register (written by login, logoff and the register binding).
    long gSessionId = 0;
    // The session that has been told this workstation has no print queue: a cook or a host
    // would otherwise be told at every Ready or seating.
    long gNoPrinterToldSession = 0;
    QString gLoginEmpId;
    QString gLoginId;
    long gLoginGroupId = 0;
    bool gIsSuperUser = false;
    long gSysRoleId = 0;
    QString gRoleCode;
    long gCashRegisterId = 0;

    // Clock, business date and meal period.
    QDateTime gCurrentTime;
    bool gAccountDatePrevDay = false;
    QString gCurrentPeriodName;
    QDateTime gPeriodStart;
    QDateTime gPeriodEnd;
    bool gPeriodNextDay = false;
    bool gItemDescLang1 = false;
    long gMainButtonMode = 0;

    // Cached captions (filled by LoadLangCaptions).
#define QV_DECLARE_CAPTION(n) QString gLangCap##n;
    QV_LANG_CAPTIONS(QV_DECLARE_CAPTION)
#undef QV_DECLARE_CAPTION
    QString gLangCap3034b;
    QString gLangCap265a;
    QString gLangCap265b;
    QString gLangCap636_669;
    // Reservation-status captions: [i][0] caption, [i][1] status code.
    QString gResvStatus[11][2];

    // Check lines whose price formula could not be worked out, already told at this
    // workstation ("check id|formula"): each is told once, not on every touch of the check.
    QStringList gUnpricedFormulasTold;

    // Labels of the user-defined fields.
    QString gUdfCust1, gUdfCust2, gUdfCust3, gUdfCust4, gUdfCust5, gUdfCust6, gUdfCust7, gUdfCust8;
    QString gUdfSvri1, gUdfSvri2;
    QString gUdfResv1, gUdfResv2;
};

// The one state object of the program.
AppState& g();
// Drops every connection and returns the state to its start values (tests).
void ResetAppState();

} // namespace qv
