/*
 * Lists, checks, saves and deletes meal periods and their categories. A meal period belongs to a
 * service row in P_MealPeriod, and that row belongs to a category, so the way from a category to
 * its periods leads through the service key. Saves and deletes first check and tell the user what
 * is wrong, then repeat the checks that other workstations can upset inside the transaction, and
 * report a late stop once it is over. A loaded record keeps the row as it was read, which the
 * later update compares with the database. The current period held in the global state matters
 * twice: it blocks a delete, and saving that period refreshes what depends on its hours.
 */
#include "menuitems/MealPeriods.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/RowsInUse.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/CommonRoutines.h"
#include "menu/DayClose.h"

#include <QLocale>
#include <cmath>

namespace menuitems {

using qv::Params;
using qv::Value;

namespace {
Value Key(long v) { return Value(static_cast<long long>(v)); }
// An id of 0 or less means nothing is chosen and is stored as null, not as a key that no row has.
Value KeyOrNull(long v) { return v > 0 ? Key(v) : Value::null(); }
// Text of nothing but spaces is stored as null; other text keeps its outer spaces, as the trimming
// serves the test alone.
Value TextOrNull(const QString& s) { return s.trimmed().isEmpty() ? Value::null() : Value(s); }
Value DateOrNull(const std::optional<QDate>& d) { return d && d->isValid() ? Value(QDateTime(*d, QTime(0, 0))) : Value::null(); }
std::optional<QDate> DateOf(const Value& v)
{
    if (v.isNothing()) return std::nullopt;
    // The first ten characters are read as year, month and day, so a time after them is ignored.
    // Text that is no date counts as no date.
    const QDate d = QDate::fromString(v.toString().left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? std::optional<QDate>(d) : std::nullopt;
}

const QString kItemModule = QStringLiteral("frmMntItem");
const QString kCatModule = QStringLiteral("frmMntCat");
const QString kListModule = QStringLiteral("frmListService");
constexpr int vbExclamation = 48;
constexpr int vbYesNoQuestion = 36;
constexpr int vbYes = 6;
constexpr long kTitleCheck = 2074;
constexpr long kTextDupPeriod = 2080;
constexpr long kTextDates = 2081;
constexpr long kTextDupCategory = 2036;
constexpr long kTextLastPeriod = 2091;
constexpr long kTitleLastPeriod = 2042;
constexpr long kTextBooked = 4170;
constexpr long kTitleCannotDelete = 2035; // "Cannot delete"
constexpr long kTextPeriodInService = 41010;
constexpr long kTextPeriodOpenCheck = 41011;
constexpr long kTextPeriodWaiting = 41012;
constexpr long kTextCategoryInService = 41013;
constexpr long kTextCategoryOpenCheck = 41014;
constexpr long kTextCategoryWaiting = 41015;
constexpr long kTextConfirm = 302;
constexpr long kTitleConfirm = 2040;
constexpr long kTextGone = 39001;
constexpr long kTextChanged = 41500;
constexpr long kTextDeleteFailed = 3261;

// Prefixes of the day columns, so index 0 gives "mon_from_time". The same index addresses the
// week's hours and is returned as the day of a fault, so the order must stay Monday to Sunday.
const char* const kDays[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

void Say(long text, long title = 0)
{
    // A title of 0 leaves the box without a title text.
    qv::ui().ShowMsg(bas_common::GetLangText(text), vbExclamation, title ? bas_common::GetLangText(title) : QString(), 0);
}

bool DuplicatePeriod(const MealPeriodRecord& r)
{
    // Names must differ within one service; the same name in another service is allowed. The
    // record's own key is left out, so saving a period under its old name is no duplicate.
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE service_item=? AND Service_Item_Id<>? AND Service_id=?"),
        {r.name, Key(r.id), Key(r.serviceId)}, kItemModule, QStringLiteral("validFields"));
}

bool DuplicateCategory(long id, const QString& name)
{
    // Unlike the names of meal periods, a category name is compared with those of all other
    // categories.
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_MealPeriodCategory WHERE MealPeriodCategoryId<>? AND category_name=?"), {Key(id), name},
        kCatModule, QStringLiteral("validFields"));
}

long PeriodsOfService(long serviceId)
{
    // Inactive meal periods count as well, so a period whose only sibling is inactive is not the
    // last one.
    return static_cast<long>(
        bas_common::GetSingleValue(QStringLiteral("SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_id=?"), {Key(serviceId)},
                                   kListModule, QStringLiteral("DeleteItem"))
            .toInt());
}

long ServiceOfPeriod(long periodId)
{
    const Value v = bas_common::GetSingleValue(QStringLiteral("SELECT Service_id FROM P_MealPeriodItem WHERE Service_Item_Id=?"),
                                               {Key(periodId)}, kListModule, QStringLiteral("DeleteItem"));
    // With -1 for a missing period the count of its siblings comes to 0, which stops a delete at
    // the last-period check.
    return v.isNothing() ? -1 : static_cast<long>(v.toInt());
}

// The rows that only make sense with the meal periods `where` picks (a condition on
// service_item_id), then the meal periods themselves.
bool DeletePeriodRows(const QString& periodsWhere, const Params& p)
{
    // P_MealPeriodItem must come last. DeleteCategory passes a condition that looks the periods up
    // in that very table; with its rows gone first, the condition would match nothing and the
    // prices and floor plans would stay behind. DeleteRecord returns 0 on success, and the first
    // failure ends the chain.
    if (modDBRtn::DeleteRecord(QStringLiteral("P_PriceLevel"), periodsWhere, p) != 0) return false;
    if (modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodFloorPlan"), periodsWhere, p) != 0) return false;
    return modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodItem"), periodsWhere, p) == 0;
}
} // namespace

// Category 0 sets no condition, so rows without a meal period are listed as well.
std::vector<ServiceRow> ReadServiceList(const QString& dateFormat) { return PeriodsOfCategory(0, dateFormat); }

std::vector<ServiceRow> PeriodsOfCategory(long categoryId, const QString& dateFormat)
{
    std::vector<ServiceRow> rows;
    QString sql = QStringLiteral("SELECT * FROM qryServiceDtls");
    qv::Params p;
    // With a category given, rows that have no meal period are left out; the full list keeps them.
    if (categoryId > 0) {
        sql += QStringLiteral(" WHERE MealPeriodCategoryId=? AND Service_Item_Id IS NOT NULL");
        p.push_back(Key(categoryId));
    }
    sql += QStringLiteral(" ORDER BY category_name, service_desc, service_item");
    qv::Recordset rs = bas_common::OpenRecordset(sql, p, kListModule, QStringLiteral("formload"));
    const QString yes = bas_common::GetLangText(341), no = bas_common::GetLangText(342);
    // Gives the date in the caller's format, or empty text when there is none.
    const auto date = [&](const Value& v) {
        const auto d = DateOf(v);
        return d ? qv::vb::Format(QDateTime(*d, QTime(0, 0)), dateFormat) : QString();
    };
    for (rs.MoveFirst(); !rs.eof(); rs.MoveNext()) {
        ServiceRow r;
        r.categoryId = static_cast<long>(rs["MealPeriodCategoryId"].toInt());
        r.serviceId = static_cast<long>(rs["Service_Id"].toInt());
        r.periodId = static_cast<long>(rs["Service_Item_Id"].toInt());
        r.category = rs["category_name"].toString();
        // A row without a meal period keeps its category and service keys but leaves the fields
        // below at their defaults.
        if (r.periodId > 0) {
            r.period = rs["service_item"].toString();
            r.duration = rs["duration"].toString();
            r.status = bas_common::GetLangText(
                rs["rec_status"].toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0 ? 236 : 319);
            r.from = date(rs["effective_from"]);
            r.to = date(rs["effective_to"]);
            // The same dates once more as year-month-day text, which sorts in date order whatever
            // display format the caller chose.
            const auto key = [](const Value& v) {
                const auto d = DateOf(v);
                return d ? d->toString(Qt::ISODate) : QString();
            };
            r.fromKey = key(rs["effective_from"]);
            r.toKey = key(rs["effective_to"]);
            r.formula = rs["FormulaName"].toString();
            // Null or any text other than "Y" in either case reads as no.
            r.internet = rs["accept_ibook"].toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0 ? yes : no;
            r.upload = rs["upload"].toBool() ? yes : no;
            for (int i = 0; i < 7; ++i) {
                const QString d = QString::fromLatin1(kDays[i]);
                r.hours[static_cast<size_t>(i)] = {
                    rs[d + QStringLiteral("_from_time")].toString(), rs[d + QStringLiteral("_to_time")].toString(),
                    rs[d + QStringLiteral("_to_nextday")].toBool(), rs[d + QStringLiteral("_rest")].toBool()};
            }
        }
        rows.push_back(std::move(r));
    }
    return rows;
}

QString DayLine(const DayHours& d, const QString& restWord)
{
    // Rest wins over any hours still stored for the day. Otherwise a plus marks an end on the next
    // day, as in "6:00 PM-2:00 AM+".
    if (d.rest) return restWord;
    return d.from + QLatin1Char('-') + d.to + (d.nextDay ? QStringLiteral("+") : QString());
}

HoursFault CheckWeekHours(const WeekHours& week)
{
    // Stops at the first fault, Monday first, and returns its text number with the day's index. A
    // rest day's own hours are checked too; rest matters only for the overlap with the day before.
    for (int i = 0; i < 7; ++i) {
        const DayHours& d = week[static_cast<size_t>(i)];
        const QTime from = modMealPeriod::ReadAmPmText(d.from);
        const QTime to = modMealPeriod::ReadAmPmText(d.to);
        // The texts are compared as well as the times, so two empty fields are refused whatever
        // they are read as.
        if (d.from.trimmed().compare(d.to.trimmed(), Qt::CaseInsensitive) == 0 || from == to) return {4045, i};
        // From 6 PM to 2 AM without the next-day mark would end before it starts; with the mark it
        // passes this test and the next.
        if (!d.nextDay && to < from) return {4046, i};
        // From 10 AM to 11 AM on the next day would last 25 hours, so a marked end must lie before
        // the start time.
        if (d.nextDay && to > from) return {4044, i};
        if (d.nextDay) {
            // The modulo lets Sunday (6 + 1 = 7, remainder 0) be compared with Monday. An end at 2
            // AM needs the next day to start later than 2 AM; a start at exactly 2 AM is already a
            // fault.
            const DayHours& next = week[static_cast<size_t>((i + 1) % 7)];
            if (!next.rest && !(to < modMealPeriod::ReadAmPmText(next.from))) return {4043, i};
        }
    }
    // The empty result has text 0, which SaveMealPeriod takes as no fault.
    return {};
}

int NormaliseDuration(const QString& text, int defaultDuration)
{
    bool ok = false;
    // Read with the C locale, so the decimal sign is a point whatever language the workstation
    // uses.
    double v = QLocale::c().toDouble(text.trimmed(), &ok);
    // Text that is no number, zero and negative values fall back to the default, which then passes
    // through the same rounding and limits.
    if (!ok || !std::isfinite(v) || v <= 0) v = defaultDuration;
    // Rounds down to a step of five: 92 leaves a remainder of 2, and floor(18.4) * 5 gives 90.
    if (std::llround(v) % 5 != 0) v = std::floor(v / 5) * 5;
    // The limits come after the rounding. An entry of 3 is first rounded to 0 and then raised to
    // 15, while 12000 ends at 9999, which is no multiple of five.
    if (v > 9999) v = 9999;
    if (v < 15) v = 15;
    return static_cast<int>(v);
}

MealPeriodRecord NewMealPeriod(long serviceId, const QStringList& times)
{
    MealPeriodRecord r;
    r.serviceId = serviceId;
    r.duration = QString::number(qv::g().gDineInDefaultDuration);
    // Each day gets the first and the last time of the list. An empty list leaves both empty, and
    // a single time makes them equal; CheckWeekHours refuses either until the user sets real
    // hours.
    for (DayHours& d : r.hours) {
        d.from = times.value(0);
        d.to = times.isEmpty() ? QString() : times.last();
    }
    return r;
}

std::optional<MealPeriodRecord> LoadMealPeriod(long id)
{
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_MealPeriodItem WHERE Service_Item_Id=?"),
                                                 {Key(id)}, kItemModule, QStringLiteral("Form_Load"));
    // A failed read and a deleted period look the same to the caller: no record.
    if (!rs.IsOpen() || rs.eof()) return std::nullopt;
    MealPeriodRecord r;
    r.id = id;
    r.serviceId = static_cast<long>(rs["Service_id"].toInt());
    r.name = rs["service_item"].toString();
    r.description = rs["item_desc"].toString();
    r.duration = rs["duration"].toString();
    r.effectiveFrom = DateOf(rs["effective_from"]);
    r.effectiveTo = DateOf(rs["effective_to"]);
    r.active = rs["rec_status"].toString().compare(QLatin1String("A"), Qt::CaseInsensitive) == 0;
    r.acceptInternet = rs["accept_ibook"].toString().compare(QLatin1String("Y"), Qt::CaseInsensitive) == 0;
    r.upload = rs["upload"].toBool();
    r.formulaId = static_cast<long>(rs["formula_id"].toInt());
    r.userField1 = rs["user_field1"].toString();
    r.userField2 = rs["user_field2"].toString();
    for (int i = 0; i < 7; ++i) {
        const QString p = QString::fromLatin1(kDays[i]);
        DayHours& d = r.hours[static_cast<size_t>(i)];
        d.from = rs[p + QStringLiteral("_from_time")].toString();
        d.to = rs[p + QStringLiteral("_to_time")].toString();
        d.nextDay = rs[p + QStringLiteral("_to_nextday")].toBool();
        d.rest = rs[p + QStringLiteral("_rest")].toBool();
    }
    // The whole row as read, with the columns the screen does not show. SaveMealPeriod needs it to
    // tell whether someone else has changed the period since, so it must not be altered while the
    // record is edited.
    r.stored.columns = rs.FieldNames();
    r.stored.values = rs.Rows().front();
    return r;
}

PeriodSave SaveMealPeriod(MealPeriodRecord r, const QString& durationLabel)
{
    PeriodSave res;
    // The result starts as not saved, so each early return below reports a failure; `field` names
    // the input at fault where there is one.
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("PERIOD"), true)) return res;
    r.name = r.name.trimmed();
    // An empty name becomes "--" before the duplicate check, so a second unnamed period in the
    // same service is refused.
    if (r.name.isEmpty()) r.name = QStringLiteral("--");
    if (DuplicatePeriod(r)) {
        Say(kTextDupPeriod, kTitleCheck);
        res.field = PeriodField::Name;
        return res;
    }
    if (!bas_common::CheckRequired(durationLabel, r.duration)) {
        res.field = PeriodField::Duration;
        return res;
    }
    // Equal dates pass, for a period of one day. If either date is missing, the range is open on
    // that side and there is nothing to compare.
    if (r.effectiveFrom && r.effectiveTo && *r.effectiveTo < *r.effectiveFrom) {
        Say(kTextDates, kTitleCheck);
        res.field = PeriodField::Dates;
        return res;
    }
    const HoursFault fault = CheckWeekHours(r.hours);
    if (fault.text) {
        // The overlap with the next day is told without a title, the other faults with one.
        Say(fault.text, fault.text == 4043 ? 0 : kTitleCheck);
        res.field = PeriodField::Hours;
        res.day = fault.day;
        return res;
    }
    // One set of columns serves both the insert and the update, so a new column needs adding once.
    // The key is not among them: the insert adds it and the update uses it as its condition.
    modDBRtn::Columns c;
    c.add("Service_id", Key(r.serviceId));
    c.add("service_item", r.name);
    c.add("item_desc", TextOrNull(r.description));
    c.add("duration", NormaliseDuration(r.duration, qv::g().gDineInDefaultDuration));
    c.add("effective_from", DateOrNull(r.effectiveFrom));
    c.add("effective_to", DateOrNull(r.effectiveTo));
    c.add("accept_ibook", r.acceptInternet ? QStringLiteral("Y") : QStringLiteral("N"));
    c.add("upload", Value(r.upload));
    c.add("formula_id", KeyOrNull(r.formulaId));
    c.add("user_field1", TextOrNull(r.userField1));
    c.add("user_field2", TextOrNull(r.userField2));
    c.add("rec_status", r.active ? QStringLiteral("A") : QStringLiteral("I"));
    for (int i = 0; i < 7; ++i) {
        const QString p = QString::fromLatin1(kDays[i]);
        const DayHours& d = r.hours[static_cast<size_t>(i)];
        c.add(p + QStringLiteral("_from_time"), d.from);
        c.add(p + QStringLiteral("_to_time"), d.to);
        c.add(p + QStringLiteral("_to_nextday"), Value(d.nextDay));
        c.add(p + QStringLiteral("_rest"), Value(d.rest));
    }
    // Keeps the reason for a stop, as the transaction returns no more than success or failure.
    // None together with a failure means that the database call itself failed.
    enum class Stop { None, Duplicate, Gone, Changed } stop = Stop::None;
    long key = r.id;
    const bool ok = bas_common::RunInTransaction(kItemModule, QStringLiteral("SaveDB"), [&] {
        // The name was free before the transaction, but another workstation may have taken it
        // since.
        if (DuplicatePeriod(r)) {
            stop = Stop::Duplicate;
            return false;
        }
        if (r.id <= 0) {
            // A period of a category deleted at another workstation would be listed nowhere.
            if (!bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_MealPeriod WHERE Service_id=?"), {Key(r.serviceId)},
                                      kItemModule, QStringLiteral("SaveDB"))) {
                stop = Stop::Gone;
                return false;
            }
            key = modDBRtn::GetPk(QStringLiteral("P_MealPeriodItem"), QStringLiteral("Service_Item_Id"));
            if (key <= 0) return false;
            // Works on a copy, so that the key column does not get into the shared set.
            modDBRtn::Columns ins = c;
            ins.add("Service_Item_Id", Key(key));
            return modDBRtn::SaveRecord(ins.insertSql(QStringLiteral("P_MealPeriodItem")), ins.values, kItemModule,
                                        QStringLiteral("SaveDB"))
                .ok();
        }
        // Values must stand in the order of the question marks: the columns first, then the key.
        // The unchanged condition follows the key in the SQL, so the key is pushed before the
        // condition is built.
        Params p = c.values;
        p.push_back(Key(key));
        // Another workstation may have saved the meal period since this screen read it: its
        // change must not be overwritten unseen.
        const QString unchanged = UnchangedCondition(r.stored, c.names, p);
        const auto u =
            modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_MealPeriodItem"), QStringLiteral("Service_Item_Id=?") + unchanged),
                                 p, kItemModule, QStringLiteral("SaveDB"));
        // The update ran but matched no row. If the key is still there, the unchanged condition
        // failed and someone else saved the period; if not, it was deleted.
        if (u.ok() && u.rows == 0) {
            stop = bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE Service_Item_Id=?"), {Key(key)},
                                        kItemModule, QStringLiteral("SaveDB"))
                       ? Stop::Changed
                       : Stop::Gone;
            return false;
        }
        return u.ok();
    });
    // Messages wait until the transaction is over. A plain database failure sets no reason and is
    // not told here.
    if (!ok) {
        if (stop == Stop::Duplicate) {
            Say(kTextDupPeriod, kTitleCheck);
            res.field = PeriodField::Name;
        }
        if (stop == Stop::Gone) Say(kTextGone);
        if (stop == Stop::Changed) Say(kTextChanged);
        // Lets the caller tell a conflict, where the screen holds outdated data, from other
        // failures.
        res.changed = stop == Stop::Changed;
        return res;
    }
    res.saved = true;
    // For a new period this is the key drawn in the transaction, otherwise the one passed in.
    res.id = key;
    // The main menu, the floor plan and the automatic change read the current meal period's
    // window: hours changed for it hold now, not from the next period close on.
    if (r.id > 0 && r.id == qv::g().gCurrentPeriodId) {
        // The test for an id above 0 keeps a new record from matching when no period is current.
        // The business day range is worked out again before the period is shown.
        bas_common::GetBusinessDayRange();
        CommonRoutines::ShowCurrentMealPeriod();
    }
    return res;
}

long ServiceOfCategory(long categoryId)
{
    const Value v = bas_common::GetSingleValue(
        QStringLiteral("SELECT Service_id FROM P_MealPeriod WHERE MealPeriodCategoryId=? ORDER BY Service_id"), {Key(categoryId)},
        kCatModule, QStringLiteral("ServiceKey"));
    // The lowest service key of the category, or -1 when it has none; SaveCategory then creates
    // one.
    return v.isNothing() ? -1 : static_cast<long>(v.toInt());
}

// Renames a category or creates one, and makes sure that it has a service row. Both writes share
// one transaction, so a new category does not stay behind without the row its meal periods hang
// on.
CategorySave SaveCategory(long id, const QString& typedName, const QString& nameLabel)
{
    CategorySave res;
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("PERIOD"), true)) return res;
    const QString name = typedName.trimmed();
    if (!bas_common::CheckRequired(nameLabel, name)) return res;
    if (DuplicateCategory(id, name)) {
        Say(kTextDupCategory, kTitleCheck);
        return res;
    }
    enum class Stop { None, Duplicate, Gone } stop = Stop::None;
    long key = id;
    long service = id > 0 ? ServiceOfCategory(id) : -1;
    const bool ok = bas_common::RunInTransaction(kCatModule, QStringLiteral("cmdBtnClick"), [&] {
        // Asked again because the name may have been taken at another workstation after the first
        // check.
        if (DuplicateCategory(id, name)) {
            stop = Stop::Duplicate;
            return false;
        }
        if (id > 0) {
            const auto u = modDBRtn::SaveRecord(
                QStringLiteral("UPDATE P_MealPeriodCategory SET category_name=?,&s1 WHERE MealPeriodCategoryId=?"),
                {name, Key(id)}, kCatModule, QStringLiteral("cmdBtnClick"));
            // No row matched the key, so the category was deleted while its name was being edited.
            if (u.ok() && u.rows == 0) stop = Stop::Gone;
            if (!u.ok() || u.rows == 0) return false;
        } else {
            key = modDBRtn::GetPk(QStringLiteral("P_MealPeriodCategory"), QStringLiteral("MealPeriodCategoryId"));
            if (key <= 0 || !modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_MealPeriodCategory "
                                                                 "(MealPeriodCategoryId,category_name,&s1) VALUES (?,?,&s2)"),
                                                  {Key(key), name}, kCatModule, QStringLiteral("cmdBtnClick"))
                                 .ok())
                return false;
        }
        // A new category gets here with -1, and so does a stored one that lacks its service row.
        // In both cases a row described as "--" is added under the category's key.
        if (service <= 0) {
            service = modDBRtn::GetPk(QStringLiteral("P_MealPeriod"), QStringLiteral("Service_id"));
            if (service <= 0 ||
                !modDBRtn::SaveRecord(QStringLiteral("INSERT INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc,"
                                                     "Full_desc,&s1) VALUES (?,?,'--',NULL,&s2)"),
                                      {Key(service), Key(key)}, kCatModule, QStringLiteral("cmdBtnClick"))
                     .ok())
                return false;
        }
        return true;
    });
    if (!ok) {
        if (stop == Stop::Duplicate) Say(kTextDupCategory, kTitleCheck);
        if (stop == Stop::Gone) Say(kTextGone);
        return res;
    }
    res.saved = true;
    res.id = key;
    res.serviceId = service;
    // True for a service just created. It tells the caller that the category still has no meal
    // period, a state that DeleteMealPeriod refuses to bring about.
    res.needsFirstPeriod = PeriodsOfService(service) == 0;
    return res;
}

namespace {
// The live uses of the meal periods `periods` picks from P_MealPeriodItem (a condition on
// Service_Item_Id with the key as "?1"), in the order they are told. The meal period in
// service is read as this site stores it; the waiting list from the current business day on,
// as older tickets left open are no longer waited on.
std::vector<qv::LiveUse> UsesOf(const QString& periods, bool category)
{
    // The key is written as the numbered parameter ?1 because the booking query contains this text
    // twice; both places then share one bound value.
    const QString in = QStringLiteral(" IN (SELECT Service_Item_Id FROM P_MealPeriodItem WHERE ") + periods + u')';
    // The business day, not the calendar day. It is bound as ?2 in the waiting-list query and
    // compared with midnight of that day.
    const Value day(QDateTime(bas_common::GetAccountDate(), QTime(0, 0)));
    return {
        {QStringLiteral("SELECT MealPeriodDesc FROM qryMealPeriod WHERE service_item_id") + in +
             QStringLiteral(" AND service_item_id IN (SELECT CAST(paravalue AS INTEGER) FROM l_sysinfo "
                            "WHERE paratype='STAT' AND paraname='CURRENT_PERIOD') LIMIT 1"),
         category ? kTextCategoryInService : kTextPeriodInService, false},
        {QStringLiteral("SELECT CheckSerial FROM P_Check WHERE CheckStatus='O' AND service_item_id") + in +
             QStringLiteral(" LIMIT 1"),
         category ? kTextCategoryOpenCheck : kTextPeriodOpenCheck},
        {QStringLiteral("SELECT TRIM(COALESCE(Cust_Name,'') || ' ' || COALESCE(Cust_LastName,'')) FROM P_WaitingList "
                        "WHERE isAssigned=0 AND RecStatus='SET' AND AccountDate>=?2 AND service_item_id") +
             in + QStringLiteral(" LIMIT 1"),
         category ? kTextCategoryWaiting : kTextPeriodWaiting,
         true,
         {day}},
        // Bookings keep their meal period whatever their status, and a booking waiting for a table
        // counts as one: confirmed later, it would be a booking in a meal period that no longer
        // exists, missing from every list of its meal period.
        {QStringLiteral("SELECT '' FROM P_Reservation WHERE service_item_id") + in +
             QStringLiteral(" UNION ALL SELECT '' FROM P_ResWaiting WHERE service_item_id") + in + QStringLiteral(" LIMIT 1"),
         kTextBooked},
    };
}

// The meal period of this workstation, which may not yet have stored a change of period.
qv::FoundUse InServiceHere(long periodId, long text)
{
    qv::FoundUse found;
    // Without the test for 0 or less, a missing period would match a workstation that has no
    // current period.
    if (periodId <= 0 || periodId != qv::g().gCurrentPeriodId) return found;
    found.message = bas_common::GetLangText(text).replace(QStringLiteral("%s1"), modMealPeriod::GetMealPeriodName(periodId));
    return found;
}
} // namespace

qv::FoundUse PeriodInUse(long periodId)
{
    // The period held in memory is asked first: it needs no search through the tables and catches
    // a change of period that the database does not show yet.
    qv::FoundUse here = InServiceHere(periodId, kTextPeriodInService);
    if (here.Found()) return here;
    return qv::FirstLiveUse(UsesOf(QStringLiteral("Service_Item_Id=?1"), false), periodId, kListModule,
                            QStringLiteral("DeleteItem"));
}

qv::FoundUse CategoryInUse(long categoryId)
{
    const QString periods = QStringLiteral("Service_id IN (SELECT Service_id FROM P_MealPeriod WHERE MealPeriodCategoryId=?1)");
    // Asks whether this workstation's current period belongs to the category. ?2 stands before ?1
    // in the SQL, but values are bound by number, so the category comes first in the list.
    const qv::Value here = bas_common::GetSingleValue(
        QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE Service_Item_Id=?2 AND ") + periods,
        {Key(categoryId), Key(qv::g().gCurrentPeriodId)}, kListModule, QStringLiteral("DeleteCategory"));
    // The row found is the current period itself, so the message names that period under the text
    // for categories.
    if (!here.isNothing()) return InServiceHere(qv::g().gCurrentPeriodId, kTextCategoryInService);
    return qv::FirstLiveUse(UsesOf(periods, true), categoryId, kListModule, QStringLiteral("DeleteCategory"));
}

namespace {
bool MakePeriodInactive(long periodId)
{
    // The row stays, with its prices, checks and bookings still pointing at it; just the status
    // changes.
    return modDBRtn::SaveRecord(QStringLiteral("UPDATE P_MealPeriodItem SET rec_status='I',&s1 WHERE Service_Item_Id=?"),
                                {Key(periodId)}, kListModule, QStringLiteral("DeleteItem"))
        .ok();
}

// Says why the delete stopped, once the transaction is over.
void SayStop(GuardOutcome stop, const qv::FoundUse& use)
{
    // Matches the outcome set inside the transaction. An InUse without a message gets the general
    // text instead of an empty box, and no offer to make the period inactive is made at this late
    // point.
    if (stop == GuardOutcome::LastPeriod)
        Say(kTextLastPeriod, kTitleLastPeriod);
    else if (stop == GuardOutcome::InUse && !use.message.isEmpty())
        qv::TellInUse(use, false, bas_common::GetLangText(kTitleCannotDelete));
    else
        Say(kTextDeleteFailed);
}
} // namespace

// Runs from the cheap refusals to the delete: right, last period of the service, live uses,
// DeleteOK, the user's answer, and then the transaction. A service keeps at least one meal period,
// so the last one can go only with its category.
GuardOutcome DeleteMealPeriod(long periodId)
{
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("PERIOD"), true)) return GuardOutcome::NoRight;
    const long service = ServiceOfPeriod(periodId);
    if (PeriodsOfService(service) <= 1) {
        Say(kTextLastPeriod, kTitleLastPeriod);
        return GuardOutcome::LastPeriod;
    }
    const qv::FoundUse use = PeriodInUse(periodId);
    if (use.Found()) {
        // The offer to make the period inactive instead makes sense just while it is active.
        // Whatever the user answers, nothing is deleted and the outcome is InUse.
        const bool active =
            bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_MealPeriodItem WHERE Service_Item_Id=? AND rec_status='A'"),
                                 {Key(periodId)}, kListModule, QStringLiteral("DeleteItem"));
        if (qv::TellInUse(use, active, bas_common::GetLangText(kTitleCannotDelete))) MakePeriodInactive(periodId);
        return GuardOutcome::InUse;
    }
    const QString where = QStringLiteral("service_item_id=?");
    const Params p{Key(periodId)};
    float group = -1;
    bool force = false;
    if (!modDBRtn::DeleteOK(QStringLiteral("P_MealPeriodItem"), where, p, group, force)) return GuardOutcome::Refused;
    // Any answer but Yes, closing the box included, cancels the delete.
    if (qv::ui().ShowMsg(bas_common::GetLangText(kTextConfirm), vbYesNoQuestion, bas_common::GetLangText(kTitleConfirm), 0) !=
        vbYes)
        return GuardOutcome::Cancelled;
    // Starts as Failed, so a database error that sets no other reason is reported as such.
    GuardOutcome stop = GuardOutcome::Failed;
    qv::FoundUse late;
    const bool ok = bas_common::RunInTransaction(kListModule, QStringLiteral("DeleteItem"), [&] {
        // Again under the write lock: another workstation may have booked, opened a check in it
        // or deleted meanwhile.
        if (PeriodsOfService(service) <= 1) {
            stop = GuardOutcome::LastPeriod;
            return false;
        }
        // Kept outside the body so that SayStop can name the use after the transaction has ended.
        late = PeriodInUse(periodId);
        if (late.Found()) {
            stop = GuardOutcome::InUse;
            return false;
        }
        // Removes the prices and floor plans together with the period, or fails as a whole.
        return DeletePeriodRows(where, p);
    });
    if (ok) return GuardOutcome::Deleted;
    SayStop(stop, late);
    return stop;
}

// Deletes a category with its service rows and meal periods. There is no last-period check here,
// as the periods go with the category, and the user is asked before the uses are looked up.
GuardOutcome DeleteCategory(long categoryId)
{
    if (!CommonRoutines::ModifyAuthOk(QStringLiteral("PERIOD"), true)) return GuardOutcome::NoRight;
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(kTextConfirm))) return GuardOutcome::Cancelled;
    // A category has no active flag of its own: nothing to offer instead.
    const qv::FoundUse use = CategoryInUse(categoryId);
    if (use.Found()) {
        qv::TellInUse(use, false, bas_common::GetLangText(kTitleCannotDelete));
        return GuardOutcome::InUse;
    }
    const Params p{Key(categoryId)};
    float group = -1;
    bool force = false;
    if (!modDBRtn::DeleteOK(QStringLiteral("P_MealPeriodCategory"), QStringLiteral("MealPeriodCategoryId=?"), p, group, force))
        return GuardOutcome::Refused;
    GuardOutcome stop = GuardOutcome::Failed;
    qv::FoundUse late;
    const bool ok = bas_common::RunInTransaction(kListModule, QStringLiteral("DeleteCategory"), [&] {
        // The question and the checks take time in which a check may be opened or a table booked
        // in one of the periods, so the uses are read again here.
        late = CategoryInUse(categoryId);
        if (late.Found()) {
            stop = GuardOutcome::InUse;
            return false;
        }
        // Picks the periods through the service rows, the same way as CategoryInUse, so the rows
        // deleted are those that were checked.
        const QString periods =
            QStringLiteral("service_item_id IN (SELECT c.Service_Item_Id FROM P_MealPeriodItem c JOIN P_MealPeriod b "
                           "ON b.Service_id=c.Service_id WHERE b.MealPeriodCategoryId=?)");
        if (!DeletePeriodRows(periods, p)) return false;
        // The service rows go after the periods, whose condition joins this table, and before the
        // category, whose key they carry. Deleted earlier, they would leave the periods unfound
        // and orphaned.
        if (modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriod"), QStringLiteral("MealPeriodCategoryId=?"), p) != 0)
            return false;
        return modDBRtn::DeleteRecord(QStringLiteral("P_MealPeriodCategory"), QStringLiteral("MealPeriodCategoryId=?"), p) == 0;
    });
    if (ok) return GuardOutcome::Deleted;
    // `late` is empty unless a use turned up inside the transaction; a failed delete then gets the
    // general text.
    SayStop(stop, late);
    return stop;
}

} // namespace menuitems
