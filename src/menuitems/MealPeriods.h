#pragma once
// The meal-period records: categories with their one service row, and the meal periods with
// their weekly hours, duration, validity, flags and formula. The rules their saves follow, and
// the deletes with the rows that only make sense with them, refused while live data needs them.
#include "core/RowsInUse.h"
#include "menuitems/StoredRow.h"

#include <QDate>
#include <QString>
#include <array>
#include <optional>
#include <vector>

namespace menuitems {

// One weekday's hours as the lists hold them ("hh:mm AM/PM").
struct DayHours {
    QString from;
    QString to;
    bool nextDay = false;
    bool rest = false;
};
using WeekHours = std::array<DayHours, 7>; // Monday to Sunday

// The first broken rule of the week: its message (4045 start equals end, 4046 end before
// start, 4044 next-day end after start, 4043 next-day end reaching the next weekday's start)
// and its weekday; text 0 when every day keeps the rules. Rest days keep them too.
struct HoursFault {
    long text = 0;
    int day = -1;
};
HoursFault CheckWeekHours(const WeekHours& week);

// The duration field when left: a value that is no number, or 0 or less, becomes the default
// dine-in duration; a value off the five-minute steps is cut down to one; the result lies
// between 15 and 9999.
int NormaliseDuration(const QString& text, int defaultDuration);

struct MealPeriodRecord {
    long id = 0;        // Service_Item_Id; 0 for a new meal period
    long serviceId = 0; // the category's service row
    QString name;       // stored "--" when blank
    QString description;
    QString duration; // as typed
    std::optional<QDate> effectiveFrom;
    std::optional<QDate> effectiveTo;
    bool active = true;
    bool acceptInternet = true;
    bool upload = true;
    long formulaId = 0; // 0 none
    QString userField1;
    QString userField2;
    WeekHours hours;
    // The row as read; when it holds columns, the save writes only while the row still holds them.
    StoredRow stored;
};
// A new meal period: defaults of the settings, every day from the first time to the last.
MealPeriodRecord NewMealPeriod(long serviceId, const QStringList& times);
std::optional<MealPeriodRecord> LoadMealPeriod(long id);

enum class PeriodField { None, Name, Duration, Dates, Hours };
struct PeriodSave {
    bool saved = false;
    PeriodField field = PeriodField::None;
    int day = -1; // the weekday of an hours fault
    long id = 0;
    bool changed = false; // changed at another workstation since it was read (said): shown again
};
// Checks in order (right PERIOD, name unique in its category 2080, duration required, dates
// 2081, hours), then the row in one transaction. Nothing is written after a refusal.
PeriodSave SaveMealPeriod(MealPeriodRecord r, const QString& durationLabel);

struct CategorySave {
    bool saved = false;
    long id = 0;
    long serviceId = 0;
    bool needsFirstPeriod = false; // the category has no meal period yet
};
// The category (name required, unique: 2036) and, for a new one, its service row, in one
// transaction. Needs the modify right of PERIOD.
CategorySave SaveCategory(long id, const QString& name, const QString& nameLabel);
long ServiceOfCategory(long categoryId); // -1 when there is none

// One row of the meal-period list: a category with one of its meal periods (a category
// without any gives one row with no period), captions made here.
struct ServiceRow {
    long categoryId = 0;
    long serviceId = 0;
    long periodId = 0; // 0: the category has no meal period
    QString category, period, duration, status, from, to, formula, internet, upload;
    QString fromKey, toKey; // the validity dates as they sort (yyyy-MM-dd); empty none
    WeekHours hours;
};
std::vector<ServiceRow> ReadServiceList(const QString& dateFormat);
// The line of a weekday in the detail panel: the rest word, or "from-to" with "+" for next day.
QString DayLine(const DayHours& d, const QString& restWord);
// A category's meal periods (for its own screen).
std::vector<ServiceRow> PeriodsOfCategory(long categoryId, const QString& dateFormat);

enum class GuardOutcome { Deleted, LastPeriod, InUse, NoRight, Cancelled, Refused, Failed };
// A meal period with its prices and floor-plan links: refused while it is its category's last
// (2091) or live data still needs it (PeriodInUse), when the user may make it inactive instead;
// asks Yes/No (302).
GuardOutcome DeleteMealPeriod(long periodId);
// A category with its service row, meal periods, their prices and floor-plan links, after the
// typed YES; refused while live data still needs one of its meal periods. Needs PERIOD.
GuardOutcome DeleteCategory(long categoryId);
// What still needs the meal period, or (category) one of its meal periods, told in this order:
// the meal period in service, an open check, a guest waiting for a table from today on, and a
// booking of any status (4170).
qv::FoundUse PeriodInUse(long periodId);
qv::FoundUse CategoryInUse(long categoryId);

} // namespace menuitems
