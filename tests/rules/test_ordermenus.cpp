// The order menus valid now and default prices.
#include "RulesFixture.h"
#include "rules/OrderMenus.h"

using namespace qv::rules;

namespace {

class OrderMenus : public rulestest::RulesTest {
protected:
    // Menu valid every weekday unless days says otherwise.
    static void AddMenu(long id, qv::Value period, qv::Value from, qv::Value to, bool isDefault = false,
                        const QString& status = QStringLiteral("A"), bool wednesday = true)
    {
        Exec("INSERT INTO P_OrderMenu (id,MenuName,ServiceItemId,EffectiveFrom,EffectiveTo,isDefault,MenuStatus,"
             "isEverySun,isEveryMon,isEveryTue,isEveryWed,isEveryThu,isEveryFri,isEverySat) VALUES "
             "(?,?,?,?,?,?,?,-1,-1,-1,?,-1,-1,-1)",
             {id, QStringLiteral("M%1").arg(id), period, from, to, isDefault, status, wednesday});
    }
};

TEST_F(OrderMenus, ValidByDateWeekdayStatusAndMealPeriod)
{
    const qv::Value none = qv::Value::null();
    AddMenu(1, none, none, none);                                                                // always
    AddMenu(2, 1, QStringLiteral("2026-03-01 00:00:00"), QStringLiteral("2026-03-04 00:00:00")); // ends today
    AddMenu(3, 2, none, none);                                                                   // other meal period
    AddMenu(4, none, QStringLiteral("2026-03-05 00:00:00"), none);                               // starts tomorrow
    AddMenu(5, none, none, QStringLiteral("2026-03-03 00:00:00"));                               // ended yesterday
    AddMenu(6, none, none, none, false, QStringLiteral("I"));                                    // inactive
    AddMenu(7, none, none, none, false, QStringLiteral("A"), false);                             // not on Wednesdays
    AddMenu(8, 1, none, none, true);                                                             // default

    QString ids;
    EXPECT_EQ(GetMenuId(1, ids), 8);
    EXPECT_EQ(ids, QStringLiteral("8,1,2"));
    EXPECT_EQ(GetMenuId(0, ids), 8);
    EXPECT_EQ(ids, QStringLiteral("8,1,2,3"));
    EXPECT_EQ(GetMenuId(-1, ids), 1);
    EXPECT_EQ(ids, QStringLiteral("1"));
    // No menu qualifies: -1, and the list is left as it was.
    Exec("UPDATE P_OrderMenu SET MenuStatus='I'");
    ids = QStringLiteral("kept");
    EXPECT_EQ(GetMenuId(0, ids), -1);
    EXPECT_EQ(ids, QStringLiteral("kept"));
}

TEST_F(OrderMenus, WeekdayFollowsTheBusinessDateAndRangeTheClock)
{
    // Just after midnight on Thursday, the business day is still Wednesday.
    qv::clock::SetOverride(QDateTime(QDate(2026, 3, 5), QTime(0, 20)));
    qv::g().gAccountDatePrevDay = true;
    qv::g().gCurrentTime = QDateTime(QDate(2026, 3, 5), QTime(0, 20));
    const qv::Value none = qv::Value::null();
    AddMenu(1, none, none, QStringLiteral("2026-03-04 00:00:00")); // ended by the clock's date
    AddMenu(2, none, none, none, false, QStringLiteral("A"), true);
    AddMenu(3, none, none, none, false, QStringLiteral("A"), false); // Thursday yes, Wednesday no
    QString ids;
    EXPECT_EQ(GetMenuId(0, ids), 2);
    EXPECT_EQ(ids, QStringLiteral("2"));
}

TEST_F(OrderMenus, DefaultPriceByMealPeriod)
{
    AddItem(10, 12, "F", 8.5);
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,2,10,9.75)");
    EXPECT_EQ(GetDefaultFoodPrice(10, 2), *qv::Currency::parse(QStringLiteral("9.75")));
    EXPECT_EQ(GetDefaultFoodPrice(10, 1), *qv::Currency::parse(QStringLiteral("8.5")));
    EXPECT_EQ(GetDefaultFoodPrice(404, 1), qv::Currency());
}

} // namespace
