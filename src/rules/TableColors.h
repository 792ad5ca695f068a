#pragma once
// Colours of the table display states, reservation flags, captions of the stored codes and
// a few time texts shared by the table and booking screens.
#include "core/Value.h"

#include <QDateTime>
#include <QString>
#include <cstdint>

namespace qv::rules {

// Reads the "COLOR" settings rows into the colour variables; a missing row keeps its value.
void GetTableColorScheme();
// The colour of a display state (0-8, 10); the empty text for 9 and unlisted states.
Value GetTableStateColor(int displayState);

// Icon resource of flags 1-9; "" otherwise.
QString GetFlagColorKey(float flag);
// Flags 1-3 are group 0, 4-6 group 1, 7-9 group 2; 0, fractions and others belong to none.
bool FlagInGroup(int group, float flag);

// Captions of the stored codes; an unknown code (codes compare exactly) gives "".
QString GetCheckStatusName(const QString& code);
QString GetResvStatusName(const QString& code);
QString GetMenuStatusName(const QString& code);
QString GetItemTypeName(const QString& code);
Value GetCustTypeName(int custType);

// The booking-status column of the booking lists. The SQL gives a status code (handle_status,
// or kResvStatusExpired for an internet booking whose moment has passed unanswered); the
// program turns it into the caption with GetResvStatusCaption, so no caption ever becomes SQL text.
inline constexpr const char* kResvStatusExpired = "EXPIRED";
QString GetResvStatusSqlExpr();
QString GetResvStatusCaption(const QString& code);

// style 2: "AM/PM hh:mm"; any other: "hh:mm AM/PM".
QString FormatAmPmTime(const QDateTime& time, int style);
QString HhmmToTime(int16_t hhmm, int style);
// hour is adjusted to the 12-hour clock in place; style 1: "09:30 AM", else "AM 09:30".
QString FormatHourMinute(int16_t& hour, int16_t minute, int style);
QString FormatSignedMinutes(long minutes);
// The typed confirmation before a destructive set-up step.
bool SafeConfirm(const QString& prompt);

} // namespace qv::rules
