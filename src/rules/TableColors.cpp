/*
 * Turns stored codes, flags and times into the colours, captions and SQL that screens show.
 * GetTableColorScheme copies the colour rows of sysinfo into the AppState that g() returns, and
 * GetTableStateColor reads them from there, so the scheme has to be loaded before stored colours
 * appear. Most captions come from the same state or from GetLangText. An unknown code gives an
 * empty result, not an error.
 */
#include "rules/TableColors.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <cmath>
#include <cstdlib>

namespace qv::rules {

namespace {
const QString kModule = QStringLiteral("CommonRoutines");

// Answers with a pointer to the AppState member, not its value, so the caller can write through
// it; nullptr for a name not in the table.
long AppState::*ColorOf(const QString& key)
{
    struct Entry {
        const char* key;
        long AppState::*member;
    };
    static const Entry entries[] = {
        {"TABLE_ASSIGNED", &AppState::gColorTableAssigned},       {"TABLE_AVAILABLE", &AppState::gColorTableAvailable},
        {"TABLE_BLOCKED", &AppState::gColorTableBlocked},         {"TABLE_RESERVED", &AppState::gColorTableReserved},
        {"TABLE_ORDERED", &AppState::gColorTableOrdered},         {"TABLE_ARRIVED", &AppState::gColorTableArrived},
        {"TABLE_BILLREQUEST", &AppState::gColorTableBillRequest}, {"TABLE_BILLED", &AppState::gColorTableBilled},
        {"TABLE_SEATED", &AppState::gColorTableSeated},
    };
    for (const auto& e : entries)
        if (key == QLatin1String(e.key)) return e.member;
    return nullptr;
}
} // namespace

void GetTableColorScheme()
{
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='COLOR'"), {},
                                             kModule, QStringLiteral("GetTableColorScheme"));
    auto& s = g();
    // Only colours that have a row are overwritten; the others keep the value they had. Unknown
    // names are skipped.
    for (; !rs.eof(); rs.MoveNext()) {
        // Names compare exactly, as the keys are written.
        if (auto member = ColorOf(rs["paraname"].toString())) s.*member = static_cast<long>(rs["paravalue"].toInt());
    }
}

// States 1 and 2 share the blocked colour. A state without a case, such as 9, gives an empty
// string instead of a number, so test for that before using the result as a colour.
Value GetTableStateColor(int displayState)
{
    const auto& s = g();
    switch (displayState) {
    case 0: return Value(s.gColorTableAvailable);
    case 1:
    case 2: return Value(s.gColorTableBlocked);
    case 3: return Value(s.gColorTableReserved);
    case 4: return Value(s.gColorTableArrived);
    case 5: return Value(s.gColorTableOrdered);
    case 6: return Value(s.gColorTableAssigned);
    case 7: return Value(s.gColorTableBillRequest);
    case 8: return Value(s.gColorTableBilled);
    case 10: return Value(s.gColorTableSeated);
    default: return Value(QString());
    }
}

QString GetFlagColorKey(float flag)
{
    static const char* const keys[] = {"FLAGRED",  "FLAGGREEN", "FLAGBLUE",   "FLAGCYAN", "FLAGDGREEN",
                                       "FLAGGREY", "FLAGPINK",  "FLAGYELLOW", "FLAGWHITE"};
    // Fractions and values outside 1 to 9 are refused before the cast, which would otherwise turn
    // 2.5 into 2 or index outside the table. Flag 4 reads keys[3], FLAGCYAN.
    if (flag != std::floor(flag) || flag < 1 || flag > 9) return QString();
    return QString::fromLatin1(keys[static_cast<int>(flag) - 1]);
}

// Flags fall into three groups of three: 1 to 3 are group 0, 4 to 6 group 1, 7 to 9 group 2. Flag
// 6 gives (6 - 1) / 3 = 1. Another group number matches nothing.
bool FlagInGroup(int group, float flag)
{
    if (flag != std::floor(flag) || flag < 1 || flag > 9) return false;
    return group == (static_cast<int>(flag) - 1) / 3;
}

QString GetCheckStatusName(const QString& code)
{
    const auto& s = g();
    if (code == QLatin1String("V")) return s.gLangCap3341;
    if (code == QLatin1String("O")) return s.gLangCap3342;
    if (code == QLatin1String("C")) return s.gLangCap3343;
    return QString();
}

QString GetResvStatusName(const QString& code)
{
    const auto& s = g();
    struct Entry {
        const char* code;
        const QString AppState::*caption;
    };
    // The static table holds which member to read, not its text, so captions loaded or changed
    // after the first call are still picked up.
    static const Entry entries[] = {
        {"DEPART", &AppState::gLangCap3344}, {"SET", &AppState::gLangCap3345},     {"KEEP", &AppState::gLangCap3346},
        {"NOSHOW", &AppState::gLangCap3347}, {"ARRIVED", &AppState::gLangCap3348}, {"ORDERED", &AppState::gLangCap3349},
        {"CANCEL", &AppState::gLangCap3350}, {"PAST", &AppState::gLangCap3351},    {"REQCHECK", &AppState::gLangCap3352},
        {"BILLED", &AppState::gLangCap3353}, {"SEATED", &AppState::gLangCap4610},
    };
    for (const auto& e : entries)
        if (code == QLatin1String(e.code)) return s.*(e.caption);
    return QString();
}

QString GetMenuStatusName(const QString& code)
{
    if (code == QLatin1String("A")) return g().gLangCap3287;
    if (code == QLatin1String("M")) return g().gLangCap3288;
    return QString();
}

QString GetItemTypeName(const QString& code)
{
    const auto& s = g();
    if (code == QLatin1String("C")) return s.gLangCap3335;
    if (code == QLatin1String("F")) return s.gLangCap3336;
    if (code == QLatin1String("B")) return s.gLangCap3337;
    if (code == QLatin1String("P")) return s.gLangCap3338;
    if (code == QLatin1String("G")) return s.gLangCap3339;
    if (code == QLatin1String("M")) return s.gLangCap3340;
    return QString();
}

Value GetCustTypeName(int custType)
{
    switch (custType) {
    case 0: return Value(bas_common::GetLangText(3484));
    case 1: return Value(bas_common::GetLangText(3483));
    case 2: return Value(g().gLangCap3441);
    case 3: return Value(bas_common::GetLangText(168));
    default: return Value();
    }
}

// Builds a column expression, not a whole query: the statement using it must have P_Reservation
// under that name. Only a booking still NEW whose date and time have passed becomes
// kResvStatusExpired; GetResvStatusCaption knows that code.
QString GetResvStatusSqlExpr()
{
    const QString moment =
        modSQLConv::SQLDateTime(QStringLiteral("P_Reservation.calendar_date"), QStringLiteral("P_Reservation.schedule_time"));
    return QStringLiteral("CASE WHEN ") + moment + QStringLiteral(" < ") + modSQLConv::SQLNow() +
           QStringLiteral(" AND P_Reservation.handle_status='NEW' THEN '") + QLatin1String(kResvStatusExpired) +
           QStringLiteral("' ELSE P_Reservation.handle_status END");
}

QString GetResvStatusCaption(const QString& code)
{
    if (code == QLatin1String(kResvStatusExpired)) return bas_common::GetLangText(344);
    // Each row holds the caption in [0] and its code in [1]. Rows with a blank code are passed
    // over, so an empty code finds no caption.
    for (const auto& row : g().gResvStatus)
        if (!row[1].isEmpty() && row[1] == code) return row[0];
    return QString();
}

QString FormatAmPmTime(const QDateTime& time, int style)
{
    return vb::Format(time, style == 2 ? QStringLiteral("AM/PM hh:mm") : QStringLiteral("hh:mm AM/PM"));
}

QString HhmmToTime(int16_t hhmm, int style)
{
    // Splits by hundreds: 1830 becomes hour 18 and minute 30, and style 1 gives "6:30 PM" with a
    // leading zero, "06:30 PM". The local copy is needed because FormatHourMinute changes its
    // hour.
    int16_t hour = static_cast<int16_t>(hhmm / 100);
    return FormatHourMinute(hour, static_cast<int16_t>(hhmm % 100), style);
}

// Rewrites the caller's hour to the 12-hour clock as well as returning the text. Passing the same
// variable twice goes wrong: 18 becomes 6 with PM, and a second call would read 6 as AM.
QString FormatHourMinute(int16_t& hour, int16_t minute, int style)
{
    QString suffix;
    // Tested before the afternoon branch, which would label 24 as PM; it becomes 12 AM.
    if (hour == 24) {
        hour = 12;
        suffix = QStringLiteral("AM");
    } else if (hour >= 12) {
        suffix = QStringLiteral("PM");
        if (hour != 12) hour = static_cast<int16_t>(hour - 12);
    } else {
        suffix = QStringLiteral("AM");
    }
    const QString text = (hour < 10 ? QStringLiteral("0") : QString()) + QString::number(hour) + u':' +
                         (minute < 10 ? QStringLiteral("0") : QString()) + QString::number(minute);
    // Style 1 puts the suffix behind the time; any other value puts it in front.
    return style == 1 ? text + u' ' + suffix : suffix + u' ' + text;
}

// The sign is taken off first, so FormatMinutes gets the absolute value: -90 is a minus sign
// followed by its text for 90.
QString FormatSignedMinutes(long minutes)
{
    return (minutes < 0 ? QStringLiteral("-") : QString()) + bas_common::FormatMinutes(std::labs(minutes));
}

bool SafeConfirm(const QString& prompt) { return ui().SafeConfirm(prompt); }

} // namespace qv::rules
