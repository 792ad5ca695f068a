/*
 * Holds the fixed table of settings rows and turns a stored value into a typed member of the
 * program state. A row ties a table, group and name to a default, a conversion and a member
 * pointer; Find picks one by key, Convert works out its typed value, and Apply runs Convert and
 * then writes the result into the AppState that g() gives. Conversion ends before anything is
 * stored, so a failed row leaves the state as it was. Rows with a monostate target can be
 * converted and checked, but Apply stores nothing for them.
 */
#include "core/SettingsCatalogue.h"

#include "core/VbFunctions.h"

#include <cmath>
#include <limits>

namespace qv::settings {

namespace {

// Table, group, name, Null-or-blank default, conversion, member, loaded at start-up, delivered value.
const Row kRows[] = {
    {Table::sysinfo, "VER", "DB_VERSION", nullptr, Conv::Text, &AppState::gDbVersion, true, "R1.3.4"},
    {Table::sysinfo, "INET", "CONNECT_TIMEOUT", "60", Conv::Integer, &AppState::gInetConnectTimeout, true, "60"},
    {Table::sysinfo, "INET", "LOGIN_ID", "", Conv::Text, &AppState::gInetLoginId, true, ""},
    {Table::sysinfo, "INET", "PASSWORD", "", Conv::Text, &AppState::gInetPassword, true, ""},
    {Table::sysinfo, "INET", "ENCRYPT_PASSWORD", "N", Conv::YFlag, &AppState::gEncryptPassword, true, "N"},
    {Table::sysinfo, "INET", "GET_INETMSG", "N", Conv::YFlag, &AppState::gGetInetMsg, true, "N"},
    {Table::sysinfo, "INET", "RESV_AUTOSYNC_INTERVAL", "30", Conv::Integer, &AppState::gResvAutoSyncInterval, true, "30"},
    {Table::sysinfo, "INET", "XOR_KEY", "4817263950", Conv::Text, &AppState::gInetXorKey, true, "4817263950"},
    {Table::sysinfo, "SYS", "DATE_FORMAT", "MM/dd/yy", Conv::Text, &AppState::gDateFormat, true, "MM/dd/yy"},
    {Table::sysinfo, "SYS", "BUSINESS_START_TIME", nullptr, Conv::Date, &AppState::gBusinessStartTime, true, "06:00 AM"},
    {Table::sysinfo, "SYS", "BUSINESS_END_TIME", nullptr, Conv::Date, &AppState::gBusinessEndTime, true, "11:45 PM"},
    {Table::sysinfo, "SYS", "APPT_UPLOAD_LOG_RETENTION_DAYS", nullptr, Conv::Text, &AppState::gApptUploadLogRetentionDays, true,
     "30"},
    {Table::sysinfo, "SYS", "APPT_INTERVAL", "30", Conv::Integer, &AppState::gApptInterval, true, "30"},
    {Table::sysinfo, "SYS", "TIMEBAR_FORMAT", "0", Conv::Long, &AppState::gTimebarFormat, true, "0"},
    {Table::sysinfo, "SYS", "MEMBERSHIP_NO_FORMAT", "AAAAAA", Conv::MaskText, &AppState::gMembershipNoFormat, true, "AAAAAA"},
    {Table::sysinfo, "SYS", "PHONE_NO_FORMAT", "", Conv::Text, &AppState::gPhoneNoFormat, true, ""},
    {Table::sysinfo, "SYS", "MEMBERSHIP_NO_FIX_LENGTH", "N", Conv::YFlag, &AppState::gMembershipNoFixLength, true, "N"},
    {Table::sysinfo, "SYS", "MEMBERSHIP_NO_AUTO_GENERATE", "N", Conv::YFlag, &AppState::gMembershipNoAutoGenerate, true, "N"},
    {Table::sysinfo, "SYS", "NEXT_MEMBERSHIP_NO", "0", Conv::Kept, &AppState::gNextMembershipNo, true, "1"},
    {Table::sysinfo, "SYS", "CHECK_NO_FIX_LENGTH", "N", Conv::YFlag, &AppState::gCheckNoFixLength, true, "N"},
    {Table::sysinfo, "SYS", "CHECK_NO_DIGITS", "4", Conv::Single, &AppState::gCheckNoDigits, true, "4"},
    {Table::sysinfo, "SYS", "ORDERMENU_SIZE", "0", Conv::Long, &AppState::gOrderMenuSize, true, "0"},
    {Table::sysinfo, "SYS", "RESLIST_REF_SEC", "1", Conv::Integer, &AppState::gResListRefSec, true, "60"},
    {Table::sysinfo, "SYS", "DINEIN_DEFAULT_DURATION", "1", Conv::Integer, &AppState::gDineInDefaultDuration, true, "90"},
    {Table::sysinfo, "SYS", "PAST_MAX_MIN", "1", Conv::Integer, &AppState::gPastMaxMin, true, "15"},
    {Table::sysinfo, "SYS", "KEEP_MAX_MIN", "1", Conv::Integer, &AppState::gKeepMaxMin, true, "15"},
    {Table::sysinfo, "SYS", "MAX_KEEP_COUNT", "1", Conv::Integer, &AppState::gMaxKeepCount, true, "1"},
    {Table::sysinfo, "SYS", "WAITINGLIST_REF_SEC", "30", Conv::Integer, &AppState::gWaitingListRefSec, true, "30"},
    {Table::sysinfo, "SYS", "IDLE_LOGOUT_MIN", "0", Conv::Integer, &AppState::gIdleLogoutMin, true, "0"},
    {Table::sysinfo, "SYS", "REPORT_PRINT_DEVICE", "", Conv::Text, &AppState::gReportPrintDevice, true, ""},
    {Table::sysinfo, "SYS", "INTERNET_ENABLE", "False", Conv::Boolean, &AppState::gInternetEnable, true, "False"},
    {Table::sysinfo, "SYS", "3G_ENABLE", "False", Conv::Boolean, &AppState::g3GEnable, true, "False"},
    {Table::sysinfo, "SYS", "RESET_WAITINGLIST_TICKET_PER_DAY", nullptr, Conv::Boolean, &AppState::gResetWaitingListTicketPerDay,
     true, "True"},
    {Table::sysinfo, "SYS", "RES_TABLESTAT_RESET_BY_PERIOD", nullptr, Conv::Boolean, &AppState::gResTableStatResetByPeriod, true,
     "False"},
    {Table::sysinfo, "SYS", "SHOW_CUST_LASTNAME", "True", Conv::Boolean, &AppState::gShowCustLastname, true, "True"},
    {Table::sysinfo, "SYS", "LASTNAME_FIRST", "True", Conv::Boolean, &AppState::gLastnameFirst, true, "False"},
    {Table::sysinfo, "SYS", "PHONE_NO_NEWRESV_MANDATORY", "True", Conv::Boolean, &AppState::gPhoneNoNewResvMandatory, true,
     "True"},
    {Table::sysinfo, "SYS", "AUTO_NOSHOW_MGT", "True", Conv::Boolean, &AppState::gAutoNoShowMgt, true, "True"},
    {Table::sysinfo, "SYS", "ALLOW_TABLE_SHARING", "False", Conv::Boolean, &AppState::gAllowTableSharing, true, "False"},
    {Table::sysinfo, "SYS", "ALLOW_OPEN_TABLE_NO_RES", "False", Conv::Boolean, &AppState::gAllowOpenTableNoRes, true, "True"},
    {Table::sysinfo, "SYS", "CONFIRM_OPEN_TABLE_NO_RES", "False", Conv::Boolean, &AppState::gConfirmOpenTableNoRes, true,
     "False"},
    {Table::sysinfo, "SYS", "ALL_SERVE_BEFORE_CHECK", "False", Conv::Boolean, &AppState::gAllServeBeforeCheck, true, "False"},
    {Table::sysinfo, "SYS", "AUTO_DEPLETE_INVENTORY", "False", Conv::Boolean, &AppState::gAutoDepleteInventory, true, "False"},
    {Table::sysinfo, "SYS", "DEPLETE_INV_WHEN_CLOSECHECK", "False", Conv::Boolean, &AppState::gDepleteInvWhenCloseCheck, true,
     "False"},
    {Table::sysinfo, "SYS", "DEPLETE_INV_WHEN_SERVE", "False", Conv::Boolean, &AppState::gDepleteInvWhenServe, true, "False"},
    {Table::sysinfo, "SYS", "MANUAL_DAY_CLOSE", "False", Conv::Boolean, &AppState::gManualDayClose, true, "False"},
    {Table::sysinfo, "SYS", "MANUAL_PERIOD_CLOSE", "False", Conv::Boolean, &AppState::gManualPeriodClose, true, "False"},
    {Table::sysinfo, "SYS", "TABLESTAT_RESET_BY_DAYCLOSE", "False", Conv::Boolean, &AppState::gTableStatResetByDayClose, true,
     "False"},
    {Table::sysinfo, "SYS", "LAYOUT_SHOW_ARRIVE", "False", Conv::Boolean, &AppState::gLayoutShowArrive, true, "False"},
    {Table::sysinfo, "SYS", "WAITLIST_SELECT_MULTI_TABLES", "False", Conv::Boolean, &AppState::gWaitListSelectMultiTables, true,
     "False"},
    {Table::sysinfo, "SYS", "WAITLIST_PRINT_ESTIMATE_WAIT", "False", Conv::Boolean, &AppState::gWaitListPrintEstimateWait, true,
     "False"},
    {Table::sysinfo, "SYS", "WAITLIST_SELECT_VENUE", "False", Conv::Boolean, &AppState::gWaitListSelectVenue, true, "False"},
    {Table::sysinfo, "SYS", "SHOW_SETTLE_CHECK_LAYOUT", "False", Conv::Boolean, &AppState::gShowSettleCheckLayout, true, "False"},
    {Table::sysinfo, "SYS", "REQCHECK_PRINT_INVOICE", "False", Conv::Boolean, &AppState::gReqCheckPrintInvoice, true, "False"},
    {Table::sysinfo, "SYS", "MAXIMIZE_WINDOWS", "False", Conv::Boolean, &AppState::gMaximizeWindows, true, "False"},
    {Table::sysinfo, "SYS", "BLIND_SETTLE_CASH_TENDER", "N", Conv::YFlag, &AppState::gBlindSettleCashTender, true, "N"},
    {Table::sysinfo, "SYS", "SHOW_EXTRA", "N", Conv::YFlag, &AppState::gShowExtra, true, "N"},
    {Table::sysinfo, "SYS", "SHOW_SURCHARGE", "N", Conv::YFlag, &AppState::gShowSurcharge, true, "N"},
    {Table::sysinfo, "OPT", "RESV_SHOW_SPECIAL_DATE", nullptr, Conv::Boolean, &AppState::gResvShowSpecialDate, true, "False"},
    {Table::sysinfo, "OPT", "RESV_SHOW_ROOM_NO", nullptr, Conv::Boolean, &AppState::gResvShowRoomNo, true, "False"},
    {Table::sysinfo, "OPT", "RESV_SHOW_DEPOSIT", nullptr, Conv::Boolean, &AppState::gResvShowDeposit, true, "False"},
    {Table::sysinfo, "OPT", "RESV_SHOW_ADULT", nullptr, Conv::Boolean, &AppState::gResvShowAdult, true, "False"},
    {Table::sysinfo, "OPT", "RESV_SHOW_CCINFO", nullptr, Conv::Boolean, &AppState::gResvShowCCInfo, true, "False"},
    {Table::sysinfo, "SETUP", "STATUS", "", Conv::OkFlag, &AppState::gSetupDone, true, ""},
    {Table::sysinfo, "UDF", "CUST_UDF1", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF2", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF3", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF4", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF5", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF6", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF7", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "CUST_UDF8", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "SVRI_UDF1", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "SVRI_UDF2", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "RESV_UDF1", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "UDF", "RESV_UDF2", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "COLOR", "TABLE_AVAILABLE", "0", Conv::Long, &AppState::gColorTableAvailable, false, "65280"},
    {Table::sysinfo, "COLOR", "TABLE_BLOCKED", "0", Conv::Long, &AppState::gColorTableBlocked, false, "8421504"},
    {Table::sysinfo, "COLOR", "TABLE_RESERVED", "0", Conv::Long, &AppState::gColorTableReserved, false, "65535"},
    {Table::sysinfo, "COLOR", "TABLE_ARRIVED", "0", Conv::Long, &AppState::gColorTableArrived, false, "33023"},
    {Table::sysinfo, "COLOR", "TABLE_ORDERED", "0", Conv::Long, &AppState::gColorTableOrdered, false, "255"},
    {Table::sysinfo, "COLOR", "TABLE_ASSIGNED", "0", Conv::Long, &AppState::gColorTableAssigned, false, "16776960"},
    {Table::sysinfo, "COLOR", "TABLE_BILLREQUEST", "0", Conv::Long, &AppState::gColorTableBillRequest, false, "16711935"},
    {Table::sysinfo, "COLOR", "TABLE_BILLED", "0", Conv::Long, &AppState::gColorTableBilled, false, "16711680"},
    {Table::sysinfo, "COLOR", "TABLE_SEATED", "0", Conv::Long, &AppState::gColorTableSeated, false, "8421631"},
    {Table::sysinfo, "UPL", "COMPANY_INFO", "", Conv::Text, std::monostate{}, false, "N"},
    {Table::sysinfo, "UPL", "SERVICE_INFO", "", Conv::Text, std::monostate{}, false, "N"},
    {Table::sysinfo, "UPL", "EMAIL_TEMPLATE", "", Conv::Text, std::monostate{}, false, "N"},
    {Table::sysinfo, "UPL", "CUST_INFO", "", Conv::Text, std::monostate{}, false, "N"},
    {Table::sysinfo, "UPL", "APPT_COPY_APPT", "", Conv::Text, std::monostate{}, false, "Y"},
    {Table::sysinfo, "UPL", "APPT_UPDATE_STAT", "", Conv::Text, std::monostate{}, false, "N"},
    {Table::sysinfo, "REST", "CASHREGISTRY_STATUS", "", Conv::Text, std::monostate{}, false, ""},
    {Table::sysinfo, "SYS", "BK_REMIND_INTERVAL", "", Conv::Text, std::monostate{}, false, "7"},
    {Table::sysinfo, "SYS", "LAST_BACKUP_TIME", "", Conv::Text, std::monostate{}, false, ""},
    {Table::l_sysinfo, "STAT", "CURRENT_PERIOD", "0", Conv::Long, &AppState::gCurrentPeriodId, true, "0"},
    {Table::l_sysinfo, "STAT", "NEXT_CHECK_NO", "0", Conv::Kept, &AppState::gNextCheckNo, true, nullptr},
    {Table::l_sysinfo, "SYS", "NEXT_CHECK_NO", "0", Conv::Kept, &AppState::gNextCheckNo, true, "1"},
    {Table::l_sysinfo, "SYS", "ENABLE_KITCHEN_SYSTEM", "False", Conv::Boolean, &AppState::gEnableKitchenSystem, true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_RECEIPT", "False", Conv::Boolean, &AppState::gDinePrintPreviewReceipt, true,
     "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_INVOICE", "False", Conv::Boolean, &AppState::gDinePrintPreviewInvoice, true,
     "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_KITCHEN_TICKET", "False", Conv::Boolean,
     &AppState::gDinePrintPreviewKitchenTicket, true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_ORDER_LIST", "False", Conv::Boolean, &AppState::gDinePrintPreviewOrderList,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_WAITING_LIST", "False", Conv::Boolean, &AppState::gDinePrintPreviewWaitingList,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_TABLE_TICKET", "False", Conv::Boolean, &AppState::gDinePrintPreviewTableTicket,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_PRINT_PREVIEW_ORDER_SERVE_TICKET", "False", Conv::Boolean,
     &AppState::gDinePrintPreviewOrderServeTicket, true, "False"},
    {Table::l_sysinfo, "PRN", "QS_PRINT_PREVIEW_RECEIPT", "False", Conv::Boolean, &AppState::gQsPrintPreviewReceipt, true,
     "False"},
    {Table::l_sysinfo, "PRN", "QS_PRINT_PREVIEW_INVOICE", "False", Conv::Boolean, &AppState::gQsPrintPreviewInvoice, true,
     "False"},
    {Table::l_sysinfo, "PRN", "QS_PRINT_PREVIEW_KITCHEN_TICKET", "False", Conv::Boolean, &AppState::gQsPrintPreviewKitchenTicket,
     true, "False"},
    {Table::l_sysinfo, "PRN", "QS_PRINT_PREVIEW_ORDER_LIST", "False", Conv::Boolean, &AppState::gQsPrintPreviewOrderList, true,
     "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_RECEIPT", "False", Conv::Boolean, &AppState::gDineDisablePrintReceipt, true,
     "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_INVOICE", "False", Conv::Boolean, &AppState::gDineDisablePrintInvoice, true,
     "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_KITCHEN_TICKET", "False", Conv::Boolean,
     &AppState::gDineDisablePrintKitchenTicket, true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_ORDER_LIST", "False", Conv::Boolean, &AppState::gDineDisablePrintOrderList,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_WAITING_LIST", "False", Conv::Boolean, &AppState::gDineDisablePrintWaitingList,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_TABLE_TICKET", "False", Conv::Boolean, &AppState::gDineDisablePrintTableTicket,
     true, "False"},
    {Table::l_sysinfo, "PRN", "DINE_DISABLE_PRINT_ORDER_SERVE_TICKET", "False", Conv::Boolean,
     &AppState::gDineDisablePrintOrderServeTicket, true, "False"},
    {Table::l_sysinfo, "PRN", "QS_DISABLE_PRINT_RECEIPT", "False", Conv::Boolean, &AppState::gQsDisablePrintReceipt, true,
     "False"},
    {Table::l_sysinfo, "PRN", "QS_DISABLE_PRINT_INVOICE", "False", Conv::Boolean, &AppState::gQsDisablePrintInvoice, true,
     "False"},
    {Table::l_sysinfo, "PRN", "QS_DISABLE_PRINT_KITCHEN_TICKET", "False", Conv::Boolean, &AppState::gQsDisablePrintKitchenTicket,
     true, "False"},
    {Table::l_sysinfo, "PRN", "QS_DISABLE_PRINT_ORDER_LIST", "False", Conv::Boolean, &AppState::gQsDisablePrintOrderList, true,
     "False"},
    {Table::l_sysinfo, "SYS", "CURRENT_ACCOUNT_DATE", "", Conv::Text, std::monostate{}, false, ""},
    {Table::l_sysinfo, "SYS", "LOCATE_TABLE_BY_DINEIN", "0", Conv::Long, &AppState::gLocateTableByDineIn, false, "0"},
    {Table::l_sysinfo, "SYS", "LOCATE_TABLE_BY_RESERVATION", "0", Conv::Long, &AppState::gLocateTableByReservation, false, "0"},
    {Table::l_sysinfo, "SYS", "LOCATE_TABLE_BY_VIEWSTATUS", "0", Conv::Long, &AppState::gLocateTableByViewStatus, false, "0"},
    {Table::l_sysinfo, "SYS", "LOCATE_TABLE_BY_SETTLECHECK", "0", Conv::Long, &AppState::gLocateTableBySettleCheck, true, "0"},
};

// Null, empty text and text of spaces alone all count as blank. Null is tested first, so the text
// of a Null value never decides the answer.
bool Blank(const Value& v) { return v.isNothing() || v.toString().trimmed().isEmpty(); }

// Reads the whole text or nothing: outer spaces are dropped, but "12abc" or blank text gives no
// value rather than 12 or 0. An exponent is accepted, so "1e3" is 1000.
std::optional<double> ReadNumber(const QString& text)
{
    bool ok = false;
    const double d = text.trimmed().toDouble(&ok); // C locale: "1.5", never "1,5"
    // QString's number reader also accepts "inf" and "nan", so `ok` alone is not enough. A NaN
    // would pass both range comparisons in ReadWhole, since each is false for it, and then reach a
    // cast with no defined result.
    if (!ok || !std::isfinite(d)) return std::nullopt;
    return d;
}

// Whole numbers round half to even, as the original's integer conversion did.
std::optional<long long> ReadWhole(const QString& text, long long lo, long long hi)
{
    const auto d = ReadNumber(text);
    if (!d) return std::nullopt;
    // nearbyint follows the floating-point rounding mode in force, and half to even is its
    // default: "2.5" gives 2 and "3.5" gives 4. Code that changes the mode would change how
    // settings are read.
    const double r = std::nearbyint(*d);
    // The range is checked on the rounded number, not on the text's own. With the 16-bit limits
    // "32767.4" becomes 32767 and passes, while "32767.5" becomes 32768 and is refused.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) return std::nullopt;
    // The cast is exact: r is already whole, and the limits used in this file are at most 32 bits
    // wide, which a double holds without loss.
    return static_cast<long long>(r);
}

} // namespace

// The span looks straight into the constant array, so rows and pointers to them stay valid for the
// whole run. Table order is kept, and it matters where two rows fill one member: l_sysinfo
// STAT/NEXT_CHECK_NO stands before SYS/NEXT_CHECK_NO and both target gNextCheckNo, so of two
// successful Apply calls made in this order the SYS row has the last word.
std::span<const Row> Catalogue() { return kRows; }

// Walks the table from the top and returns the address of the first match, which the caller must
// not free.
const Row* Find(Table table, const QString& type, const QString& name)
{
    // All three parts are needed for a match: the group SYS occurs in both tables, and
    // NEXT_CHECK_NO occurs under both STAT and SYS.
    for (const Row& r : kRows)
        if (r.table == table && type == QLatin1String(r.type) && name == QLatin1String(r.name)) return &r;
    // A key outside the table is an ordinary outcome, so a caller has to test the pointer before
    // handing the row to Convert or Apply.
    return nullptr;
}

// Works in three stages: the two flag conversions answer at once, then a blank value is swapped
// for the row's default, then the text is converted. A default takes the same path as stored text,
// so a blank APPT_INTERVAL becomes "30" and then the int 30, and a default that did not fit its
// conversion would fail like a bad stored value.
bool Convert(const Row& row, const Value& stored, Converted& out, QString* error)
{
    // Gives false back so that each failing branch can report and leave in one return statement.
    // `error` may be null when the caller only wants the outcome.
    auto fail = [&](const QString& why) {
        // The three parts go in through one arg call, which replaces its markers in a single pass.
        // Stored text quoted inside `why` may therefore hold "%1" without being taken for a
        // marker.
        if (error) *error = QStringLiteral("Setting %1/%2: %3").arg(QLatin1String(row.type), QLatin1String(row.name), why);
        return false;
    };
    // Flags never fail: anything but the exact text is False.
    if (row.conv == Conv::YFlag) {
        // Compared without trimming or case folding, so "y" and "Y " are both False. The row's
        // default is not looked at: a Null or blank flag is False whatever the table says.
        out.value = !stored.isNothing() && stored.toString() == QLatin1String("Y");
        return true;
    }
    if (row.conv == Conv::OkFlag) {
        // Same rule as for "Y": "ok" or "OK " gives False, and no stored value makes the load fail
        // here.
        out.value = !stored.isNothing() && stored.toString() == QLatin1String("OK");
        return true;
    }

    QString text;
    if (Blank(stored)) {
        // Tests the pointer, not the text behind it: an empty default is still a default and
        // yields empty text, while nullptr means that the row has none.
        if (row.def) {
            text = QString::fromUtf8(row.def);
        } else if (stored.isNothing()) {
            // Rows without a default, such as DB_VERSION, must hold something other than Null;
            // with no text to fall back on the conversion stops here.
            return fail(QStringLiteral("invalid use of Null"));
        } else if (row.conv == Conv::Boolean || row.conv == Conv::Date) {
            // A blank but non-Null value can't be read as a flag or a date. Stopping here gives a
            // message that says so, before the parsers below see the text.
            return fail(QStringLiteral("type mismatch (blank)"));
        } else {
            // Reached by the Text rows without a default, DB_VERSION and
            // APPT_UPLOAD_LOG_RETENTION_DAYS, when the stored value is blank but not Null. The
            // text is kept as stored, spaces included.
            text = stored.toString();
        }
    } else {
        // Not trimmed here, because Text rows keep their outer spaces; the number, date and
        // Boolean conversions trim for themselves.
        text = stored.toString();
    }

    // Each successful case sets one alternative of the variant and returns. The alternative chosen
    // decides which members Apply can store it in.
    switch (row.conv) {
    case Conv::Text: out.value = text; return true;
    // The mark also goes in front of a default: a blank MEMBERSHIP_NO_FORMAT gives ">AAAAAA".
    case Conv::MaskText: out.value = QStringLiteral(">") + text; return true;
    // A blank value becomes the number 0, not the text of the row's default; that default only
    // carries a Null past the check above. Anything else is wrapped as text with no check of
    // digits or range, so "1024" stays the text "1024".
    case Conv::Kept: out.value = Blank(stored) ? Value(0) : Value(text); return true;
    case Conv::Integer: {
        // The limits are those of a 16-bit number although the result is kept in an int: "32767"
        // passes and "32768" is refused.
        const auto n = ReadWhole(text, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max());
        // Bad text and a number out of range both come back as no value, so one message covers the
        // two. It quotes the text that was used, which can be the default.
        if (!n) return fail(QStringLiteral("type mismatch or overflow (\"%1\")").arg(text));
        out.value = static_cast<int>(*n);
        return true;
    }
    case Conv::Long: {
        // The limits come from int32_t and not from long, whose width differs between platforms,
        // so a row accepts the same values everywhere.
        const auto n = ReadWhole(text, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        if (!n) return fail(QStringLiteral("type mismatch or overflow (\"%1\")").arg(text));
        out.value = static_cast<long>(*n);
        return true;
    }
    case Conv::Single: {
        const auto d = ReadNumber(text);
        // The size is checked while the number is still a double, because casting one beyond the
        // float range has no defined result. Too small a fraction is no error; it is only rounded.
        if (!d || std::fabs(*d) > std::numeric_limits<float>::max())
            return fail(QStringLiteral("type mismatch (\"%1\")").arg(text));
        out.value = static_cast<float>(*d);
        return true;
    }
    case Conv::Date: {
        // The text may be a time of day alone, as in the delivered "06:00 AM" of
        // BUSINESS_START_TIME; the member still receives a full QDateTime.
        const auto d = vb::ParseDate(text.trimmed());
        if (!d) return fail(QStringLiteral("type mismatch (\"%1\")").arg(text));
        out.value = *d;
        return true;
    }
    case Conv::Boolean: {
        // The trimmed copy serves the comparisons, while the message below quotes the text
        // untrimmed.
        const QString t = text.trimmed();
        // The words are tried before numbers. " TRUE " gives True, "-1" is no word but a number
        // other than 0 and so True as well, "0.0" gives False, and "Yes" fails. Unlike the flag
        // conversions, unknown text is an error here and not a silent False.
        if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
            out.value = true;
        else if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            out.value = false;
        else if (const auto d = ReadNumber(t))
            out.value = *d != 0.0;
        else
            return fail(QStringLiteral("type mismatch (\"%1\")").arg(text));
        return true;
    }
    // Both flags have returned above. They are listed so that the switch names every Conv value,
    // which lets a compiler warn when a new one is added without a case.
    case Conv::YFlag:
    case Conv::OkFlag: break;
    }
    // Keeps a Conv value with no conversion of its own from leaving the function without a result;
    // `out` is not set.
    return fail(QStringLiteral("unknown conversion"));
}

// Two nested visits join the row's member type with the converted value's type, so adding a
// setting of a known kind takes a table row and no new code here.
bool Apply(const Row& row, const Value& stored, QString* error)
{
    // A local result stands between conversion and state, so nothing half converted can reach a
    // member.
    Converted c;
    if (!Convert(row, stored, c, error)) return false;
    AppState& s = g();
    // The outer visit finds which kind of member pointer the row holds. The lambdas are compiled
    // for every pairing of member and value type, including ones no row uses, so the choices
    // inside must be `if constexpr`: an ordinary `if` would need assignments such as a QDateTime
    // into a bool to compile.
    std::visit(
        [&](auto member) {
            using M = decltype(member);
            // A monostate target has no member to write. The row's value has still been through
            // Convert, so a bad one was reported before this point.
            if constexpr (!std::is_same_v<M, std::monostate>) {
                auto& field = s.*member;
                using F = std::remove_reference_t<decltype(field)>;
                // The inner visit finds the type that Convert produced. Only one of the branches
                // below exists in each compiled pairing.
                std::visit(
                    [&](const auto& v) {
                        using V = std::decay_t<decltype(v)>;
                        if constexpr (std::is_same_v<F, Value>) {
                            // A Value member takes only a Value, the result of Conv::Kept. Any
                            // other result would be passed over without an error, so a new row has
                            // to pair its conversion with a fitting member type.
                            if constexpr (std::is_same_v<V, Value>) field = v;
                        } else if constexpr (std::is_same_v<F, V>) {
                            // The exact match comes before the arithmetic branch, so a bool, int,
                            // long or float of the member's own type is copied without a cast.
                            // Text and dates can be stored only this way.
                            field = v;
                        } else if constexpr (std::is_arithmetic_v<F> && std::is_arithmetic_v<V>) {
                            // Lets a number fill a member of another arithmetic type, for example
                            // an Integer result in a long member. No range is checked again here;
                            // the limits applied in Convert are the only ones. With a bool member
                            // any number other than 0 would give True.
                            field = static_cast<F>(v);
                        }
                    },
                    c.value);
            }
        },
        row.target);
    // True means that the value converted; for a monostate row it does not mean that anything was
    // stored.
    return true;
}

} // namespace qv::settings
