/*
 * Finds the order menus valid at the moment and the price an item has by default in a meal period.
 * Both routines only read. GetMenuId builds one query from the date, meal period and weekday
 * conditions and takes its answer and the id list from the same rows; GetDefaultFoodPrice tries
 * the period's price before the item's own.
 */
#include "rules/OrderMenus.h"

#include "core/AppState.h"
#include "core/Settings.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <QStringList>

namespace qv::rules {

namespace {

const QString kModule = QStringLiteral("modOrderMenu");

} // namespace

long GetMenuId(long mealPeriodId, QString& idList)
{
    using namespace modSQLConv;
    Params p;
    const auto& s = qv::g();
    // The date range follows the clock's date, the weekday the business date.
    const QDateTime now = s.gCurrentTime.isValid() ? s.gCurrentTime : bas_common::GetCurrentTime();
    const QString today = now.date().toString(QStringLiteral("yyyyMMdd"));
    // Dates are compared as yyyyMMdd text, which sorts like the dates themselves. A missing bound
    // is replaced by a far one, so the menu is open on that side; both end days count as valid.
    QString sql =
        QStringLiteral("SELECT id FROM P_OrderMenu WHERE ? >= ") +
        SQLIif(QStringLiteral("EffectiveFrom IS NULL"), QStringLiteral("'19000101'"),
               SQLDateKey(QStringLiteral("EffectiveFrom"))) +
        QStringLiteral(" AND ? <= ") +
        SQLIif(QStringLiteral("EffectiveTo IS NULL"), QStringLiteral("'20991231'"), SQLDateKey(QStringLiteral("EffectiveTo"))) +
        QStringLiteral(" AND MenuStatus='A'");
    p.emplace_back(today);
    p.emplace_back(today);
    if (mealPeriodId != 0) {
        sql += QStringLiteral(" AND (ServiceItemId=? OR ServiceItemId IS NULL)");
        p.emplace_back(mealPeriodId);
    }
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // The remainder turns Sunday's 7 into 0, the place of "Sun", and leaves Monday at 1, so a
    // Sunday tests isEverySun.
    const int weekday = bas_common::GetAccountDate().dayOfWeek() % 7; // Qt: Monday 1 .. Sunday 7
    sql += QStringLiteral(" AND isEvery") + QString::fromLatin1(days[weekday]) + QStringLiteral("<>0");
    sql += QStringLiteral(" ORDER BY isDefault,id");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("GetMenuId"));
    // On this return idList is not touched.
    if (!rs.IsOpen() || rs.eof()) return -1;
    QStringList ids;
    for (const auto& row : rs.Rows()) ids << row[0].toString();
    idList = ids.join(u',');
    return static_cast<long>(rs[0].toInt());
}

Currency GetDefaultFoodPrice(long foodItemId, long mealPeriodId)
{
    const QString proc = QStringLiteral("GetDefaultFoodPrice");
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE FoodItemId=? AND service_item_id=?"),
                                  {foodItemId, mealPeriodId}, kModule, proc);
    // A row for the period wins whatever price it holds, 0 included; only a missing row leads to
    // the default price.
    if (rs.IsOpen() && !rs.eof()) return rs[0].toCurrency();
    const Value v =
        bas_common::GetSingleValue(QStringLiteral("SELECT DefaultPrice FROM P_FoodItem WHERE id=?"), {foodItemId}, kModule, proc);
    return v.isNothing() ? Currency() : v.toCurrency();
}

} // namespace qv::rules
