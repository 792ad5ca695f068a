// The demo restaurant and its busy year (at a small scale): rows as the program would write
// them, totals and register figures as the rules compute them, keys past every key, the same
// data for the same seed, no half-written file, and the hot queries on indexes.
#include "DemoData.h"
#include "core/AppState.h"
#include "core/Db.h"
#include "core/LangText.h"
#include "core/SqliteConnection.h"
#include "floorplan/LayoutCalc.h"
#include "core/MealPeriod.h"
#include "menu/CashRegisterBinding.h"
#include "menu/DayClose.h"
#include "menu/CommonRoutines.h"
#include "menuitems/MealPeriods.h"
#include "payment/MenuPadLogic.h"
#include "reffiles/DiscountLogic.h"
#include "reffiles/RefPageLogic.h"
#include "rules/CheckLines.h"
#include "rules/Checks.h"
#include "rules/ItemPress.h"
#include "rules/Settlement.h"
#include "rules/TableStatus.h"
#include "rules/Totals.h"
#include "rules/Voids.h"
#include "staff/Password.h"
#include "support/TestSupport.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

using qv::Currency;

constexpr int kDays = 12;
const QDate kToday(2026, 3, 14); // a Saturday

qvdbgen::Options SmallYear(uint64_t seed = 7)
{
    qvdbgen::Options o;
    o.seed = seed;
    o.today = kToday;
    o.now = QTime(19, 30); // the height of dinner
    o.days = kDays;
    o.scale = 0.05;
    o.cheapHashes = true;
    return o;
}

// One small busy year for the whole program; each test opens its own connection to it.
struct Shared {
    QTemporaryDir dir;
    QString path;
    qvdbgen::Outcome outcome;
    QString error;
    bool ok = false;
    Shared()
    {
        path = dir.path() + QStringLiteral("/year.mdb");
        ok = qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, SmallYear(), &error, &outcome);
    }
};

Shared& Year()
{
    static Shared s;
    return s;
}

class BusyYearTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        ASSERT_TRUE(Year().ok) << Year().error.toStdString();
        OpenDatabases();
        auto& s = qv::g();
        s.gConn = qv::OpenDatabase(Year().path);
        s.gRepGroupId = 99;
        s.gCurrentSiteId = 1;
        s.gLoginEmployeeId = 1;
    }
    static qv::IConnection& C() { return *qv::g().gConn; }
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = C().Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
};

TEST_F(BusyYearTest, TheDemoRestaurantHasItsShape)
{
    struct Case {
        const char* table;
        int64_t atLeast, atMost;
    } cases[] = {{"P_Venue", 3, 3},      {"P_FloorPlan", 4, 4},     {"P_Tables", 200, 200},      {"P_MealPeriodItem", 5, 5},
                 {"P_OrderMenu", 2, 2},  {"P_ItemCatMenu", 20, 40}, {"P_FoodItem", 380, 450},    {"P_CashRegister", 6, 6},
                 {"P_LoginGroup", 6, 6}, {"P_Employee", 55, 65},    {"P_PriceLevel", 400, 2000}, {"P_PaymentMethod", 3, 20}};
    for (const auto& c : cases) {
        const int64_t n = One(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))).toInt();
        EXPECT_GE(n, c.atLeast) << c.table;
        EXPECT_LE(n, c.atMost) << c.table;
    }
    EXPECT_EQ(One("SELECT COUNT(DISTINCT Shape) FROM P_FloorTables").toInt(), 6);
    // The bar runs past midnight; each plan has its picture beside the database.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_MealPeriodItem WHERE fri_to_nextday<>0").toInt(), 1);
    const qv::Recordset plans = C().Query(QStringLiteral("SELECT Id, LayoutImageFileName FROM P_FloorPlan"));
    for (const auto& r : plans.Rows())
        EXPECT_TRUE(QFile::exists(QFileInfo(Year().path).absolutePath() +
                                  QStringLiteral("/lo_%1_%2").arg(r[0].toString(), r[1].toString())));
    // Every part of the demo restaurant is written: nothing waits.
    EXPECT_TRUE(Year().outcome.waiting.isEmpty()) << Year().outcome.waiting.join(u'\n').toStdString();
}

// The floor plan reads a table's size in steps (a side of (steps + 1) × 200 twips): every table
// with its name box and dining time lies inside its plan's picture, and no two of a plan touch.
TEST_F(BusyYearTest, TablesAreDrawnInsideTheirPlanAndApart)
{
    const qv::Recordset rs = C().Query(
        QStringLiteral("SELECT ft.FloorPlanId, ft.XPos, ft.YPos, ft.ShapeWidth, ft.ShapeHeight, p.LayoutImageWidth,"
                       " p.LayoutImageHeight, t.TableName FROM P_FloorTables ft JOIN P_FloorPlan p ON p.Id=ft.FloorPlanId"
                       " JOIN P_Tables t ON t.id=ft.Table_Id ORDER BY ft.FloorPlanId, ft.Id"));
    ASSERT_GT(rs.RecordCount(), 200);
    QHash<int64_t, std::vector<std::pair<QRectF, QString>>> plans;
    for (const auto& r : rs.Rows()) {
        const int w = static_cast<int>(r[3].toInt()), h = static_cast<int>(r[4].toInt());
        ASSERT_GE(w, 1) << r[7].toString().toStdString();
        ASSERT_LE(w, qv::floorplan::kMaxShapeSteps);
        ASSERT_GE(h, 1);
        const qv::floorplan::TableGeometry g = qv::floorplan::SizeTableShape(r[1].toInt(), r[2].toInt(), w, h);
        const QRectF box = g.label | g.shape | g.diningTime;
        EXPECT_TRUE(QRectF(0, 0, r[5].toDouble(), r[6].toDouble()).contains(box)) << r[7].toString().toStdString();
        // A table a guest can touch: at least 400 twips (27 px) a side.
        EXPECT_GE(g.shape.width(), 400);
        auto& drawn = plans[r[0].toInt()];
        for (const auto& other : drawn)
            EXPECT_FALSE(other.first.intersects(box)) << r[7].toString().toStdString() << " on " << other.second.toStdString();
        drawn.push_back({box, r[7].toString()});
    }
}

// The order screen prices a button by the meal period's price level when the button says so
// (price method 1, mode "A"): every orderable button of both menus has a price in each period
// its menu serves, and every page holds the items of one kind, no more than a page shows.
TEST_F(BusyYearTest, MenuButtonsArePricedAndEachItemIsUnderItsOwnPage)
{
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ItemMenu WHERE PriceMethod IS NOT 1 OR ShowPriceMode IS NOT 'A'").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem WHERE ShowPriceMode NOT IN ('A','M','Q')").toInt(), 0);
    // The price the order screen takes: the period's level, else the item's default.
    const struct {
        int menu, period;
    } served[] = {{1, 1}, {1, 2}, {2, 3}};
    for (const auto& c : served) {
        const qv::Recordset r = C().Query(
            QStringLiteral("SELECT COUNT(*), SUM(COALESCE(pl.Price, f.defaultprice) > 0) FROM P_ItemMenu m JOIN P_FoodItem f"
                           " ON f.id=m.ItemId LEFT JOIN P_PriceLevel pl ON pl.FoodItemId=m.ItemId AND pl.service_item_id=?"
                           " WHERE m.MenuId=? AND m.MenuLevel=1"),
            {c.period, c.menu});
        EXPECT_GT(r[0].toInt(), 20) << c.menu;
        EXPECT_EQ(r[1].toInt(), r[0].toInt()) << "menu " << c.menu << ", period " << c.period << ": an item without its price";
    }
    // A page's items are of one food category; a dish's page is named after its main ingredient.
    EXPECT_EQ(One("SELECT COUNT(*) FROM (SELECT m.ItemCatId FROM P_ItemMenu m JOIN P_FoodItem f ON f.id=m.ItemId"
                  " WHERE m.MenuLevel=1 GROUP BY m.ItemCatId HAVING COUNT(DISTINCT f.CategoryId) > 1)")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ItemMenu m JOIN P_ItemCatMenu c ON c.Id=m.ItemCatId"
                  " WHERE c.ButtonText='Beef' AND m.MenuLevel=1 AND m.ButtonText NOT LIKE '%Beef'")
                  .toInt(),
              0);
    EXPECT_GE(One("SELECT COUNT(*) FROM P_ItemMenu m JOIN P_ItemCatMenu c ON c.Id=m.ItemCatId WHERE c.ButtonText='Beef'").toInt(),
              8);
    // A page shows six by seven buttons, the last row kept for the modifiers; a button and a
    // category button have one place each, on the menu of their page (a modifier on the page
    // under its item's button).
    EXPECT_LE(One("SELECT MAX(n) FROM (SELECT COUNT(*) n FROM P_ItemMenu GROUP BY ItemCatId, COALESCE(ParentId, 0))").toInt(), 36);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ItemMenu m JOIN P_ItemCatMenu c ON c.Id=m.ItemCatId WHERE c.MenuId<>m.MenuId").toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) - COUNT(DISTINCT ItemCatId || '/' || COALESCE(ParentId, 0) || '/' || ButtonNo) FROM P_ItemMenu")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) - COUNT(DISTINCT MenuId || '/' || PageNo || '/' || ButtonNo) FROM P_ItemCatMenu").toInt(), 0);
}

// The kitchen login reaches the kitchen list, and its order screen's actions it is given.
TEST_F(BusyYearTest, TheKitchenSystemIsOnAndTheKitchenGroupHasItsScreensRights)
{
    EXPECT_EQ(One("SELECT paravalue FROM l_sysinfo WHERE paratype='SYS' AND paraname='ENABLE_KITCHEN_SYSTEM'").toString(),
              QStringLiteral("True"));
    // No ticket printer in the demo's kitchen: a send is done once the order is on the list.
    for (const char* name : {"DINE_DISABLE_PRINT_KITCHEN_TICKET", "DINE_DISABLE_PRINT_ORDER_LIST",
                             "QS_DISABLE_PRINT_KITCHEN_TICKET", "QS_DISABLE_PRINT_ORDER_LIST"})
        EXPECT_EQ(
            One("SELECT paravalue FROM l_sysinfo WHERE paratype='PRN' AND paraname=?", {QString::fromLatin1(name)}).toString(),
            QStringLiteral("True"))
            << name;
    const QString group = QString::fromLatin1(qvdbgen::kDemoLogins[4].group);
    for (const char* code : {"KITCHEN", "KITCHEMCMT", "CHGQTY", "FOODAVA"})
        EXPECT_EQ(One("SELECT COUNT(*) FROM qryLoginAuth a JOIN P_LoginGroup g ON g.id=a.loginGroupID"
                      " WHERE g.LoginGroupName=? AND a.FuncCode=?",
                      {group, QString::fromLatin1(code)})
                      .toInt(),
                  1)
            << code;
}

// Every item ordered as a dish or drink belongs to a food category (the kitchen's serving
// order) and offers the modifiers of its group; the year's modifier lines are those their item
// offers.
TEST_F(BusyYearTest, ItemsHaveFoodCategoriesAndModifierGroupsTheLinesFollow)
{
    EXPECT_GE(One("SELECT COUNT(*) FROM P_FoodCategory").toInt(), 8);
    EXPECT_EQ(
        One("SELECT COUNT(*) FROM P_FoodCategory WHERE DefaultServeSequence NOT BETWEEN 1 AND 9 OR rec_status<>'A'").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) - COUNT(DISTINCT CategoryName) FROM P_FoodCategory").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem f LEFT JOIN P_FoodCategory c ON c.Id=f.CategoryId"
                  " WHERE f.ItemType IN ('B','F','C') AND c.Id IS NULL")
                  .toInt(),
              0)
        << "an item without its category";
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem WHERE ItemType='P' AND CategoryId IS NOT NULL").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodCategory c WHERE NOT EXISTS (SELECT 1 FROM P_FoodItem f WHERE f.CategoryId=c.Id)")
                  .toInt(),
              0)
        << "a category without items";

    EXPECT_GE(One("SELECT COUNT(DISTINCT ModifierGroupId) FROM P_Modifier").toInt(), 3);
    EXPECT_EQ(
        One("SELECT COUNT(*) FROM P_Modifier m LEFT JOIN P_FoodItem f ON f.id=m.ItemId WHERE f.ItemType IS NOT 'P'").toInt(), 0)
        << "a group member that is no modifier";
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem f WHERE f.ModifierGroupId IS NOT NULL"
                  " AND NOT EXISTS (SELECT 1 FROM P_Modifier m WHERE m.ModifierGroupId=f.ModifierGroupId)")
                  .toInt(),
              0)
        << "an item whose group has no members";
    EXPECT_EQ(One("SELECT COUNT(*) FROM (SELECT DISTINCT ModifierGroupId g FROM P_Modifier)"
                  " WHERE NOT EXISTS (SELECT 1 FROM P_FoodItem WHERE ModifierGroupId=g)")
                  .toInt(),
              0)
        << "a group no item offers";
    EXPECT_GT(One("SELECT COUNT(*) FROM P_FoodItem WHERE ItemType='F' AND ModifierGroupId IS NOT NULL").toInt(), 0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_FoodItem WHERE ItemType='B' AND ModifierGroupId IS NOT NULL").toInt(), 0);

    EXPECT_GT(One("SELECT COUNT(*) FROM P_CheckDtls WHERE ItemType='P'").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls d JOIN P_CheckDtls p ON p.id=d.ParentId JOIN P_FoodItem f ON f.id=p.ItemId"
                  " WHERE d.ItemType='P' AND NOT EXISTS (SELECT 1 FROM P_Modifier m"
                  " WHERE m.ModifierGroupId=f.ModifierGroupId AND m.ItemId=d.ItemId)")
                  .toInt(),
              0)
        << "a modifier line its item does not offer";
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE ItemType='P' AND ParentId IS NULL").toInt(), 0);

    // The order screen offers them: under every button of an item with a group, on its page, the
    // group's members and nothing else, priced by their adjustment as the menu designer places
    // them; each group has its name for the food item screen's list.
    EXPECT_EQ(One("SELECT COUNT(*) FROM (SELECT DISTINCT ModifierGroupId g FROM P_Modifier)"
                  " WHERE NOT EXISTS (SELECT 1 FROM P_ModifierGroup WHERE Id=g AND rec_status='A' AND ModifierGroupName<>'')")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ItemMenu b JOIN P_FoodItem f ON f.id=b.ItemId WHERE b.MenuLevel=1"
                  " AND f.ModifierGroupId IS NOT NULL AND (SELECT COUNT(*) FROM P_Modifier m WHERE m.ModifierGroupId=f.ModifierGroupId)"
                  " <> (SELECT COUNT(*) FROM P_ItemMenu u JOIN P_Modifier m ON m.ItemId=u.ItemId AND m.ModifierGroupId=f.ModifierGroupId"
                  " JOIN P_FoodItem x ON x.id=u.ItemId WHERE u.ParentId=b.id AND u.MenuLevel=2 AND u.ItemCatId=b.ItemCatId"
                  " AND u.MenuId=b.MenuId AND u.Price=0 AND u.Adjustment=x.defaultprice)")
                  .toInt(),
              0)
        << "an item's button without its modifiers";
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ItemMenu u JOIN P_ItemMenu b ON b.id=u.ParentId JOIN P_FoodItem f ON f.id=b.ItemId"
                  " WHERE NOT EXISTS (SELECT 1 FROM P_Modifier m WHERE m.ModifierGroupId=f.ModifierGroupId AND m.ItemId=u.ItemId)")
                  .toInt(),
              0)
        << "a modifier under an item that does not offer it";
    EXPECT_GT(One("SELECT COUNT(*) FROM P_ItemMenu WHERE MenuLevel=2").toInt(), 100);
}

// What a person trying the demo meets on its screens fits: each kind of item cooks in its
// kitchen, a larger drink costs more than a glass, every employee has a title of the work of
// the group (the employee screen saves none without one) and a sex that fits the first name,
// and a guest's title fits the guest's name.
TEST_F(BusyYearTest, TheDemoHoldsWhatItsScreensNeedAndItFits)
{
    const struct {
        const char* category;
        const char* kitchen;
    } kitchens[] = {{"Dim Sum", "Dim Sum"},         {"Seafood", "Hot Kitchen"},       {"Set Meals", "Hot Kitchen"},
                    {"Bar Snacks", "Bar Kitchen"},  {"Soft Drinks and Tea", "Drinks"}, {"Beer, Wine and Cocktails", "Drinks"}};
    for (const auto& k : kitchens)
        EXPECT_EQ(One("SELECT group_concat(DISTINCT k.KitchenName) FROM P_FoodItem f JOIN P_FoodCategory c ON c.Id=f.CategoryId"
                      " JOIN P_Kitchen k ON k.id=f.KitchenId WHERE c.CategoryName=?",
                      {QString::fromLatin1(k.category)})
                      .toString(),
                  QString::fromLatin1(k.kitchen))
            << k.category;
    EXPECT_GE(One("SELECT COUNT(*) FROM P_FoodItem f JOIN P_FoodCategory c ON c.Id=f.CategoryId WHERE c.CategoryName='Dim Sum'"
                  " AND f.descriptionLang1 LIKE '%Dumplings%'")
                  .toInt(),
              30);
    // Sizes of a drink: the glass, the large one, the jug, dearer in that order in every period.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem s JOIN P_FoodItem b ON b.descriptionLang1 IN (s.descriptionLang1 || ' (Large)',"
                  " s.descriptionLang1 || ' (Jug)') JOIN P_PriceLevel ps ON ps.FoodItemId=s.id JOIN P_PriceLevel pb"
                  " ON pb.FoodItemId=b.id AND pb.service_item_id=ps.service_item_id WHERE s.ItemType='B' AND pb.Price<=ps.Price")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_FoodItem l JOIN P_FoodItem j ON replace(j.descriptionLang1, ' (Jug)', ' (Large)')"
                  "=l.descriptionLang1 AND j.descriptionLang1 LIKE '% (Jug)' WHERE j.defaultprice<=l.defaultprice")
                  .toInt(),
              0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_FoodItem WHERE descriptionLang1 LIKE '% (Jug)'").toInt(), 0);

    const struct {
        const char* group;
        const char* title;
    } titles[] = {{"Managers", "Manager"}, {"Cashiers", "Cashier"}, {"Servers", "Server"}, {"Hosts", "Host"}, {"Kitchen", "Cook"}};
    for (const auto& t : titles)
        EXPECT_EQ(One("SELECT group_concat(DISTINCT COALESCE(t.Title, '(none)')) FROM P_Employee e JOIN P_LoginGroup g"
                      " ON g.id=e.LoginGroupID LEFT JOIN P_EmployeeTitle t ON t.id=e.TitleID AND t.rec_status='A'"
                      " WHERE g.LoginGroupName=?",
                      {QString::fromLatin1(t.group)})
                      .toString(),
                  QString::fromLatin1(t.title))
            << t.group;
    const struct {
        const char* name;
        const char* sex;
    } sexes[] = {{"Helen", "F"}, {"Bella", "F"}, {"Wendy", "F"}, {"Gary", "M"}, {"Eric", "M"}, {"Victor", "M"}};
    for (const auto& x : sexes)
        EXPECT_EQ(One("SELECT group_concat(DISTINCT Sex) FROM P_Employee WHERE EmployeeName=? OR EmployeeName LIKE ? || ' %'",
                      {QString::fromLatin1(x.name), QString::fromLatin1(x.name)})
                      .toString(),
                  QString::fromLatin1(x.sex))
            << x.name;
    for (const char* table : {"P_Customer", "P_NonMbrCustomer"}) {
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE title='Mr.' AND cust_name IN ('Alice','Grace','Karen','Winnie')")
                          .arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE title IN ('Mrs.','Ms.','Miss') AND cust_name IN"
                                     " ('Brian','David','Peter','Zack')")
                          .arg(QLatin1String(table)))
                      .toInt(),
                  0)
            << table;
    }
}

TEST_F(BusyYearTest, TheCodeListsDiscountsAndSurchargesAreThoseTheLinesAndSessionsUse)
{
    struct Case {
        const char* table;
        int64_t count;
    } cases[] = {{"P_PromotionDiscount", qvdbgen::kDemoDiscountCount},
                 {"P_Surcharge", qvdbgen::kDemoSurchargeCount},
                 {"P_CashUnit", 12},
                 {"P_VoidReason", qvdbgen::kDemoVoidReasons},
                 {"P_PayoutType", qvdbgen::kDemoPayoutTypes},
                 {"P_CustType", qvdbgen::kDemoCustTypes},
                 {"P_ReferralSource", qvdbgen::kDemoReferralSources},
                 {"P_SpecialDate", qvdbgen::kDemoSpecialDates}};
    for (const auto& c : cases)
        EXPECT_EQ(One(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(c.table))).toInt(), c.count) << c.table;
    EXPECT_GE(One("SELECT COUNT(*) FROM qryKitchenComments").toInt(), 10);
    // The managers give every discount, the cashiers only some.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_LoginGroupDiscount WHERE LoginGroupId=2").toInt(), qvdbgen::kDemoDiscountCount);
    const int64_t cashiers = One("SELECT COUNT(*) FROM P_LoginGroupDiscount WHERE LoginGroupId=3").toInt();
    EXPECT_GT(cashiers, 0);
    EXPECT_LT(cashiers, qvdbgen::kDemoDiscountCount);

    // Each discount and surcharge line carries the name and the percentage formula of a
    // discount of its kind (item: D, check: Z) or of a surcharge; every kind occurs.
    const struct {
        const char* type;
        const char* matching; // name n, percentage p
    } charges[] = {
        {"D", "SELECT DiscountName n, DiscountPercent p FROM P_PromotionDiscount WHERE DiscountMethod=0 AND DiscountType<>0"},
        {"Z", "SELECT DiscountName n, DiscountPercent p FROM P_PromotionDiscount WHERE DiscountMethod=0 AND DiscountType<>1"},
        {"S", "SELECT SurchargeName n, SurchargePercent p FROM P_Surcharge WHERE SurchargeMethod=0"},
    };
    for (const auto& c : charges) {
        const qv::Recordset r =
            C().Query(QStringLiteral("SELECT COUNT(*), SUM(m.n IS NULL), SUM(COALESCE(f.DtlItemFormula,'') <> '<TOTAL> * ' ||"
                                     " CAST(m.p AS INTEGER) || '/100') FROM P_CheckDtls d LEFT JOIN P_CheckDtlFormula f ON"
                                     " f.CheckDtlId=d.id LEFT JOIN (%1) m ON m.n=d.ItemName WHERE d.ItemType=?")
                          .arg(QLatin1String(c.matching)),
                      {QString::fromLatin1(c.type)});
        EXPECT_GT(r[0].toInt(), 0) << c.type;
        EXPECT_EQ(r[1].toInt(), 0) << c.type << ": a line named after no discount or surcharge of its kind";
        EXPECT_EQ(r[2].toInt(), 0) << c.type << ": a formula other than its discount's or surcharge's";
    }
    EXPECT_GT(One("SELECT COUNT(DISTINCT ItemName) FROM P_CheckDtls WHERE ItemType='D'").toInt(), 1);

    // A void names its reason; a check's void gives its lines the check's reason.
    EXPECT_GT(One("SELECT COUNT(*) FROM P_CheckDtls WHERE OrderItemStatus='V'").toInt(), 0);
    EXPECT_EQ(
        One("SELECT COUNT(*) FROM P_CheckDtls WHERE OrderItemStatus='V' AND VoidReasonId NOT IN (SELECT id FROM P_VoidReason)")
            .toInt(),
        0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE OrderItemStatus='V' AND VoidReasonId IS NULL").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id WHERE c.CheckStatus='V'"
                  " AND d.OldOrderItemStatus<>'V' AND d.VoidReasonId IS NOT c.VoidReasonId")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE CheckStatus='V' AND VoidReasonId IS NULL").toInt(), 0);

    // Pay-outs of known types; each session's PayOut is their sum and its drawer was counted net of them.
    EXPECT_GT(One("SELECT COUNT(*) FROM P_PayOut").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_PayOut WHERE PayOutTypeId NOT IN (SELECT id FROM P_PayoutType)").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory h WHERE ROUND(h.PayOut,4) <>"
                  " COALESCE((SELECT ROUND(SUM(PayOutAmount),4) FROM P_PayOut p WHERE p.CashRegHistId=h.id),0)")
                  .toInt(),
              0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory WHERE CashOutDate IS NOT NULL"
                  " AND ROUND(CashOutAmount,4) <> ROUND(CashInAmount + CalCashPaymentReceived - PayOut,4)")
                  .toInt(),
              0);

    // Members have a type and most a referral source; some bookings mark an occasion.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Customer WHERE cust_type_id NOT IN (SELECT id FROM P_CustType)").toInt(), 0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_Customer WHERE referral_source_id IN (SELECT id FROM P_ReferralSource)").toInt(), 0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_Reservation WHERE SpecialDateId IN (SELECT id FROM P_SpecialDate)").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE SpecialDateId NOT IN (SELECT id FROM P_SpecialDate)").toInt(), 0);
}

TEST_F(BusyYearTest, EveryDocumentedDemoLoginOpensWithItsHashedPassword)
{
    for (const auto& login : qvdbgen::kDemoLogins) {
        const QString hash =
            One("SELECT LoginPassword FROM P_Employee WHERE LoginId=?", {QString::fromLatin1(login.loginId)}).toString();
        EXPECT_TRUE(hash.startsWith(QLatin1String("$argon2"))) << login.loginId;
        EXPECT_TRUE(staff::VerifyPassword(hash, QString::fromLatin1(login.password))) << login.loginId;
        EXPECT_FALSE(staff::VerifyPassword(hash, QStringLiteral("0000"))) << login.loginId;
    }
}

TEST_F(BusyYearTest, TodayIsABusinessDayInProgress)
{
    const QString today = kToday.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE CheckStatus='O'").toInt(), 40);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE CheckStatus='O' AND CheckDate<>?", {today}).toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId WHERE c.CheckStatus='O'").toInt(), 500);
    const QString states =
        One("SELECT group_concat(s) FROM (SELECT DISTINCT OrderItemStatus s FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId"
            " WHERE c.CheckStatus='O' AND d.ItemType IN ('B','F','C') ORDER BY 1)")
            .toString();
    EXPECT_EQ(states, QStringLiteral("H,N,R,S,V"));
    EXPECT_GT(One("SELECT COUNT(*) FROM P_CheckDtls d JOIN P_Check c ON c.id=d.CheckId WHERE c.CheckStatus='O'"
                  " AND d.IsPrepared<>0 AND d.ReadyTime IS NULL")
                  .toInt(),
              0);
    // Every table of an open check shows it; today's later bookings and the queue wait.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_ResTableCheck l JOIN P_Check c ON c.id=l.CheckId JOIN P_Tables t ON t.id=l.table_id"
                  " WHERE c.CheckStatus='O' AND COALESCE(t.TableStatus,'') NOT IN ('ORDERED','REQCHECK')")
                  .toInt(),
              0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_Reservation WHERE calendar_date=? AND handle_status='SET'", {today}).toInt(), 0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_WaitingList WHERE AccountDate=? AND RecStatus='SET' AND isAssigned=0", {today}).toInt(),
              0);
    // Nobody is left logged in, so every README login works at once; some registers are signed
    // in to take today's payments, the others free, and none is bound to a login.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Session WHERE SessStatus<>'O' OR LogoutTime IS NULL").toInt(), 0);
    EXPECT_GT(One("SELECT COUNT(*) FROM P_Session WHERE LoginTime>=?", {today}).toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegister WHERE CurrentSessionId IS NOT NULL").toInt(), 0);
    const int64_t signedIn = One("SELECT COUNT(*) FROM P_CashRegHistory WHERE CashOutDate IS NULL").toInt();
    EXPECT_GT(signedIn, 0);
    EXPECT_LT(signedIn, One("SELECT COUNT(*) FROM P_CashRegister").toInt());
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment p JOIN P_Check c ON c.id=p.CheckID JOIN P_CashRegHistory h"
                  " ON h.id=p.CashRegHistId WHERE c.CheckDate=? AND h.CashOutDate IS NOT NULL",
                  {today})
                  .toInt(),
              0)
        << "a payment of today in a register not signed in";
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CashRegHistory h JOIN P_Employee e ON e.EmployeeId=h.CashInCashierID"
                  " WHERE h.CashOutDate IS NULL AND e.LoginId=?",
                  {QString::fromLatin1(qvdbgen::kDemoLogins[1].loginId)})
                  .toInt(),
              0)
        << "the README's cashier has a register of their own to sign in to";
}

// On the demo restaurant at the height of dinner a manager deletes nothing the service still
// uses, and each refusal says what uses it: the kitchen its items cook in, a card a signed-in
// register took, a signed-in register, the meal period of the open checks. A discount he adds
// is on his own pad and on a cashier's.
TEST_F(BusyYearTest, AManagerDeletesNothingInServiceAndHisNewDiscountIsOnTheCashiersPad)
{
    // A copy: the year stays as the other tests read it.
    const QString path = dir.path() + QStringLiteral("/manager.mdb");
    ASSERT_TRUE(QFile::copy(Year().path, path));
    qv::g().gConn = qv::OpenDatabase(path);
    qv::g().gSystemType = qv::enReservation;
    const auto logIn = [](int who) {
        const qvdbgen::DemoLogin& l = qvdbgen::kDemoLogins[who];
        return CommonRoutines::CheckLogin(QString::fromLatin1(l.loginId), QString::fromLatin1(l.password), false);
    };
    ASSERT_TRUE(logIn(0)); // a manager
    ASSERT_FALSE(qv::g().gIsSuperUser);
    const auto said = [this](long text) {
        const QString t = bas_common::GetLangText(text).section(QStringLiteral("%s1"), 0, 0);
        return !user.shown.empty() && user.shown.back().message.contains(t);
    };
    const auto onPage = [this](int tab, long key) {
        reffiles::RefPageLogic logic(*reffiles::PageOfTab(tab));
        EXPECT_TRUE(logic.Load(qv::g().gSystemType));
        logic.List().SetCurrentRow(logic.List().RowOfKey(key));
        user.safeConfirmAnswers = {true};
        return logic.Delete();
    };
    const struct {
        int tab;
        const char* inUse; // the row the service uses
        long text;
        const char* stillThere;
    } pages[] = {
        {7, "SELECT KitchenId FROM P_FoodItem WHERE KitchenId IS NOT NULL AND rec_status='A' LIMIT 1", 41051,
         "SELECT COUNT(*) FROM P_Kitchen WHERE id=? AND rec_status='A'"},
        {6,
         "SELECT p.PayMethodId FROM P_CashRegHistory h JOIN P_Payment p ON p.CashRegHistId=h.id "
         "WHERE h.CashOutDate IS NULL AND p.PayMethodId IS NOT NULL LIMIT 1",
         41056, "SELECT COUNT(*) FROM P_PaymentMethod WHERE id=? AND rec_status='A'"},
        {10, "SELECT CashRegisterId FROM P_CashRegHistory WHERE CashOutDate IS NULL LIMIT 1", 41053,
         "SELECT COUNT(*) FROM P_CashRegister WHERE CashRegisterId=? AND rec_status='A'"},
    };
    for (const auto& c : pages) {
        SCOPED_TRACE(c.tab);
        const long key = static_cast<long>(One(QString::fromLatin1(c.inUse)).toInt());
        ASSERT_GT(key, 0);
        EXPECT_EQ(onPage(c.tab, key), qv::MaintenanceLogic::DeleteOutcome::Refused);
        EXPECT_TRUE(said(c.text));
        EXPECT_EQ(One(QString::fromLatin1(c.stillThere), {static_cast<long long>(key)}).toInt(), 1);
    }
    const long period = static_cast<long>(One("SELECT service_item_id FROM P_Check WHERE CheckStatus='O' LIMIT 1").toInt());
    ASSERT_GT(period, 0);
    EXPECT_EQ(menuitems::DeleteMealPeriod(period), menuitems::GuardOutcome::InUse);
    EXPECT_TRUE(said(41011));
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_MealPeriodItem WHERE Service_Item_Id=? AND rec_status='A'", {period}).toInt(), 1);

    // A new discount, on the manager's pad and on a cashier's.
    reffiles::DiscountLogic discounts;
    ASSERT_TRUE(discounts.Load());
    discounts.List().StartNew();
    reffiles::DiscountRecord r;
    r.name = QStringLiteral("Chef's table");
    r.percent = 15;
    r.type = 2;
    ASSERT_EQ(discounts.Save(r), qv::MaintenanceLogic::SaveOutcome::Saved);
    const auto offered = [] {
        QStringList names;
        for (const auto& e : qv::payment::ReadDiscounts(0)) names << e.name;
        return names;
    };
    EXPECT_TRUE(offered().contains(r.name));
    ASSERT_TRUE(logIn(1)); // a cashier
    EXPECT_TRUE(offered().contains(r.name));
}

// The business in progress is that of the hour the demo is written at, whatever the hour: the
// program finds a meal period running (before breakfast opens, the late bar of the day before,
// whose date is then the business date); nothing of the day lies ahead of the hour (a check
// opened "in the future", a wait of minus five hours); the checks still open, the queue and the
// bookings still to come belong to their meal period and lie inside its hours, and that period
// has its floor plans.
class BusyYearHour : public qvtest::QvTest {};

TEST_F(BusyYearHour, TodayStandsAtTheHourItIsWrittenAtInsideAPeriodRunning)
{
    const struct {
        QTime hour;
        const char* period;
        QDate business;
    } hours[] = {{QTime(7, 30), "Breakfast", kToday},      {QTime(10, 0), "Breakfast", kToday},
                 {QTime(15, 0), "Lunch", kToday},          {QTime(16, 0), "Afternoon Tea", kToday},
                 {QTime(19, 30), "Dinner", kToday},        {QTime(23, 30), "Late Bar", kToday},
                 {QTime(1, 0), "Late Bar", kToday.addDays(-1)}};
    for (const auto& h : hours) {
        SCOPED_TRACE(h.hour.toString().toStdString());
        QTemporaryDir dir;
        const QString path = dir.path() + QStringLiteral("/day.mdb");
        qvdbgen::Options o = SmallYear();
        o.days = 1;
        o.now = h.hour;
        QString error;
        ASSERT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error)) << error.toStdString();
        OpenDatabases();
        qv::g().gConn = qv::OpenDatabase(path);
        auto& c = qv::g().gConn;
        auto one = [&](const char* sql, const qv::Params& p = {}) { return c->Query(QString::fromLatin1(sql), p)[0]; };
        const QDateTime now(kToday, h.hour);
        const QString day = h.business.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const QString nowText = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));

        // The period the program's clock finds, as it finds it.
        SysFunction::FoundPeriod found = SysFunction::FindMealPeriod(now, kToday);
        if (found.id == 0) found = SysFunction::FindMealPeriod(now, kToday.addDays(-1));
        ASSERT_NE(found.id, 0) << "no meal period runs at this hour";
        EXPECT_TRUE(found.name.endsWith(QString::fromLatin1(h.period))) << found.name.toStdString();
        EXPECT_EQ(found.start.date(), h.business);
        EXPECT_GT(one("SELECT COUNT(*) FROM P_MealPeriodFloorPlan WHERE service_item_id=?", {found.id}).toInt(), 0);

        struct Stamp {
            const char* table;
            const char* column;
        } stamps[] = {{"P_Check", "CheckCreationTime"},   {"P_Check", "CloseCheckTime"},
                      {"P_CheckDtls", "OrderedTime"},     {"P_Payment", "LastUpdated"},
                      {"P_CashRegHistory", "CashInDate"}, {"P_EmployeeClockInOut", "ClockInDateTime"},
                      {"P_Session", "LoginTime"},         {"P_Session", "LogoutTime"},
                      {"P_WaitingList", "RecCreationDate"}, {"P_WaitingList", "AssignTime"},
                      {"P_Reservation", "arrival_time"},  {"P_PayOut", "PayOutDate"}};
        for (const auto& s : stamps)
            EXPECT_EQ(c->Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2>?").arg(QLatin1String(s.table), QLatin1String(s.column)),
                               {nowText})[0]
                          .toInt(),
                      0)
                << s.table << "." << s.column << " after the hour";

        // Forty checks open, all of the period running, opened inside its hours.
        EXPECT_EQ(one("SELECT COUNT(*) FROM P_Check WHERE CheckStatus='O'").toInt(), 40);
        const QString from = found.start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        EXPECT_EQ(one("SELECT COUNT(*) FROM P_Check WHERE CheckStatus='O' AND (CheckDate<>? OR service_item_id<>?"
                      " OR CheckCreationTime<?)",
                      {day, found.id, from})
                      .toInt(),
                  0)
            << "an open check of another day or period, or opened before its period";
        // The queue waits in the period running, having come since it opened.
        EXPECT_GT(one("SELECT COUNT(*) FROM P_WaitingList WHERE RecStatus='SET' AND isAssigned=0").toInt(), 0);
        EXPECT_EQ(one("SELECT COUNT(*) FROM P_WaitingList WHERE RecStatus='SET' AND isAssigned=0 AND (AccountDate<>?"
                      " OR service_item_id<>? OR RecCreationDate<?)",
                      {day, found.id, from})
                      .toInt(),
                  0);
        // Every booking of the business day, kept or still to come, at a time its period takes.
        const qv::Recordset bookings =
            c->Query(QStringLiteral("SELECT service_item_id, schedule_time, handle_status FROM P_Reservation WHERE calendar_date=?"),
                     {day});
        EXPECT_GT(bookings.RecordCount(), 0);
        for (const auto& r : bookings.Rows())
            EXPECT_TRUE(modMealPeriod::ValidResvServiceTime(static_cast<long>(r[0].toInt()), r[1].toDateTime(), h.business, false))
                << "a booking of period " << r[0].toInt() << " at " << r[1].toString().toStdString();
        // Bookings still to come are after the hour; those before it were seated or missed.
        EXPECT_EQ(one("SELECT COUNT(*) FROM P_Reservation WHERE calendar_date=? AND handle_status='SET' AND schedule_time<=?",
                      {day, QStringLiteral("1899-12-30 ") + h.hour.toString(QStringLiteral("HH:mm:ss"))})
                      .toInt(),
                  0);
        EXPECT_EQ(one("SELECT COUNT(*) FROM P_Session WHERE SessStatus<>'O'").toInt(), 0);
        EXPECT_GT(one("SELECT COUNT(*) FROM P_CashRegHistory WHERE CashOutDate IS NULL").toInt(), 0);
        qv::g().gConn.reset();
    }
}

TEST_F(BusyYearTest, StoredFormsAreThoseOfTheProgram)
{
    const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"));
    struct Col {
        const char* table;
        const char* column;
    } dates[] = {{"P_Check", "CheckDate"},           {"P_Check", "CloseCheckTime"},      {"P_CheckDtls", "OrderedTime"},
                 {"P_Reservation", "calendar_date"}, {"P_Reservation", "schedule_time"}, {"P_WaitingList", "AccountDate"},
                 {"P_WaitingList", "ArrivalTime"},   {"P_Payment", "LastUpdated"},       {"P_CashRegHistory", "CashInDate"}};
    for (const auto& d : dates) {
        const qv::Recordset rs = C().Query(QStringLiteral("SELECT DISTINCT %1 FROM %2 WHERE %1 IS NOT NULL")
                                               .arg(QLatin1String(d.column), QLatin1String(d.table)));
        ASSERT_GT(rs.RecordCount(), 0) << d.table << "." << d.column;
        for (const auto& r : rs.Rows()) ASSERT_TRUE(stamp.match(r[0].toString()).hasMatch()) << d.table << "." << d.column;
    }
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Check WHERE substr(CheckDate,12)<>'00:00:00'").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Reservation WHERE substr(schedule_time,1,10)<>'1899-12-30'").toInt(), 0);
    // Yes/no as -1 or 0; money to at most four decimals.
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE IsSet NOT IN (-1,0) OR Printed NOT IN (-1,0)").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE abs(Price*10000-round(Price*10000))>1e-6").toInt(), 0);
    EXPECT_EQ(One("SELECT COUNT(*) FROM P_Payment WHERE abs(Amount*10000-round(Amount*10000))>1e-6").toInt(), 0);
}

TEST_F(BusyYearTest, KeySequencesStandPastEveryKey)
{
    const qv::Recordset seq = C().Query(QStringLiteral("SELECT TableName, ColumnName, NextKey FROM S_KeySequence"));
    ASSERT_GE(seq.RecordCount(), 10);
    for (const auto& r : seq.Rows()) {
        const QString expr =
            r[1].toString() == QLatin1String("CheckSerial") ? QStringLiteral("CAST(CheckSerial AS INTEGER)") : r[1].toString();
        const int64_t max = One(QStringLiteral("SELECT COALESCE(MAX(%1),0) FROM %2").arg(expr, r[0].toString())).toInt();
        EXPECT_EQ(r[2].toInt(), max + 1) << r[0].toString().toStdString() << "." << r[1].toString().toStdString();
    }
    const int64_t maxSerial = One("SELECT MAX(CAST(CheckSerial AS INTEGER)) FROM P_Check").toInt();
    EXPECT_EQ(qv::rules::DrawCheckNo(), maxSerial + 1);
    EXPECT_EQ(One("SELECT COUNT(*) - COUNT(DISTINCT CheckSerial) FROM P_Check").toInt(), 0);
}

// The check totals as the order screen leaves them after a change: refreshing and storing
// them again changes nothing, and a settled check is paid its total.
TEST_F(BusyYearTest, CheckTotalsAreThoseTheRulesCompute)
{
    const qv::Recordset sample = C().Query(QStringLiteral(
        "SELECT id, service_item_id, ItemSubTotal, SurchargeTotal, DiscountTotal, ExtraTotal, CheckStatus FROM P_Check"
        " WHERE CheckStatus<>'V' AND (id % 7 = 0 OR CheckStatus='O' OR id IN (SELECT c.CheckId FROM P_CheckDtls c"
        " WHERE c.ItemType IN ('Z','S','D'))) ORDER BY id"));
    ASSERT_GT(sample.RecordCount(), 60);
    qv::Transaction tx(C());
    int withCharges = 0;
    for (const auto& r : sample.Rows()) {
        const long id = static_cast<long>(r[0].toInt());
        qv::rules::CheckTotals t;
        ASSERT_TRUE(qv::rules::getTotals(t, id));
        EXPECT_EQ(r[2].toCurrency(), t.SubTotal) << id;
        EXPECT_EQ(r[3].toCurrency(), t.SurchargeTotal) << id;
        EXPECT_EQ(r[4].toCurrency(), t.DiscountTotal) << id;
        EXPECT_EQ(r[5].toCurrency(), t.ExtraTotal + t.SurchargeTotal) << id;
        if (t.SurchargeTotal != Currency() || t.CheckDiscountTotal != Currency() || t.ItemDiscountTotal != Currency())
            ++withCharges;
        const QString lines = QStringLiteral("SELECT group_concat(id||':'||Price) FROM P_CheckDtls WHERE CheckId=?");
        const QString totals = QStringLiteral("SELECT ItemSubTotal||'/'||DiscountTotal||'/'||SurchargeTotal||'/'||ExtraTotal"
                                              " FROM P_Check WHERE id=?");
        const QString linesBefore = One(lines, {id}).toString(), totalsBefore = One(totals, {id}).toString();
        ASSERT_TRUE(qv::rules::WriteCheckTotals(id, static_cast<long>(r[1].toInt())));
        EXPECT_EQ(One(lines, {id}).toString(), linesBefore) << id;
        EXPECT_EQ(One(totals, {id}).toString(), totalsBefore) << id;
        if (r[6].toString() == QLatin1String("C")) {
            const Currency paid =
                One("SELECT SUM(Amount) FROM P_Payment WHERE CheckID=? AND PaymentStatus<>'V'", {id}).toCurrency();
            EXPECT_EQ(paid, t.Total) << id;
            EXPECT_EQ(paid, r[2].toCurrency() + r[4].toCurrency() + r[5].toCurrency()) << id;
        }
    }
    EXPECT_GT(withCharges, 0);
    tx.Rollback();
}

TEST_F(BusyYearTest, RegisterFiguresAreThoseTheRegisterComputes)
{
    const qv::Recordset sessions = C().Query(QStringLiteral(
        "SELECT id, CalCashPaymentReceived, CalSlipsPaymentReceived, CalSlipsCount, CalCCPaymentReceived, CalCCCount,"
        " ActSlipsPaymentReceived, ActSlipsCount, ActCCPaymentReceived, ActCCCount FROM P_CashRegHistory ORDER BY id"));
    // Two shifts a register a day; today, before the change of shift, the signed-in three.
    ASSERT_EQ(sessions.RecordCount(), 2 * 6 * kDays + 3);
    int withPayments = 0;
    for (const auto& r : sessions.Rows()) {
        CommonRoutines::CashRegPayments f;
        CommonRoutines::CalcCashRegPayments(static_cast<long>(r[0].toInt()), f);
        EXPECT_EQ(r[1].toCurrency(), f.cashAmount);
        EXPECT_EQ(r[2].toCurrency(), f.slipAmount);
        EXPECT_EQ(r[3].toInt(), f.slipCount);
        EXPECT_EQ(r[4].toCurrency(), f.cardAmount);
        EXPECT_EQ(r[5].toInt(), f.cardCount);
        EXPECT_EQ(r[6].toCurrency(), f.verifiedSlipAmount);
        EXPECT_EQ(r[7].toInt(), f.verifiedSlipCount);
        EXPECT_EQ(r[8].toCurrency(), f.verifiedCardAmount);
        EXPECT_EQ(r[9].toInt(), f.verifiedCardCount);
        if (f.cardCount > 0) ++withPayments;
    }
    EXPECT_GT(withPayments, kDays);
}

TEST(BusyYearFile, TheSameSeedGivesTheSameDataAndAnotherSeedOther)
{
    ASSERT_TRUE(Year().ok) << Year().error.toStdString();
    QTemporaryDir dir;
    auto digest = [](const QString& path) {
        auto c = qv::OpenDatabase(path);
        QCryptographicHash h(QCryptographicHash::Sha256);
        for (const char* sql :
             {"SELECT * FROM P_Check ORDER BY id", "SELECT * FROM P_CheckDtls ORDER BY id", "SELECT * FROM P_Payment ORDER BY id",
              "SELECT * FROM P_Reservation ORDER BY booking_id", "SELECT * FROM P_WaitingList ORDER BY id"}) {
            const qv::Recordset rs = c->Query(QString::fromLatin1(sql));
            for (const auto& row : rs.Rows())
                for (const auto& v : row) h.addData(v.toString().toUtf8() + '|');
        }
        return h.result();
    };
    qvdbgen::Options same = SmallYear();
    ASSERT_TRUE(qvdbgen::WriteDatabase(dir.path() + QStringLiteral("/a.mdb"), qvtest::DbSourceDir(), true, false, same, nullptr));
    ASSERT_TRUE(
        qvdbgen::WriteDatabase(dir.path() + QStringLiteral("/b.mdb"), qvtest::DbSourceDir(), true, false, SmallYear(8), nullptr));
    EXPECT_EQ(digest(dir.path() + QStringLiteral("/a.mdb")), digest(Year().path));
    EXPECT_NE(digest(dir.path() + QStringLiteral("/b.mdb")), digest(Year().path));
}

TEST(BusyYearFile, AnExistingFileIsKeptAndAFailureLeavesNoFile)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/kept.mdb");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("a working database");
    }
    QString error;
    qvdbgen::Options o = SmallYear();
    o.days = 1;
    EXPECT_FALSE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), false, false, o, &error));
    EXPECT_TRUE(error.contains(QLatin1String("exists")));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("a working database"));
    f.close();
    // A schema source that fails half-way: neither the file nor its temporary copy remains.
    const QString broken = dir.path() + QStringLiteral("/broken.mdb");
    QDir().mkpath(dir.path() + QStringLiteral("/db/main"));
    QFile bad(dir.path() + QStringLiteral("/db/main/01_bad.sql"));
    ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
    bad.write("CREATE TABLE P_Check (id INTEGER PRIMARY KEY); THIS IS NOT SQL;");
    bad.close();
    EXPECT_FALSE(qvdbgen::WriteDatabase(broken, dir.path() + QStringLiteral("/db"), true, false, o, &error));
    EXPECT_FALSE(QFile::exists(broken));
    EXPECT_FALSE(QFile::exists(broken + QStringLiteral(".tmp")));
    // Told to, it writes over the file.
    EXPECT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), false, true, o, &error)) << error.toStdString();
    EXPECT_GT(qv::OpenDatabase(path)->Query(QStringLiteral("SELECT COUNT(*) FROM P_Tables"))[0].toInt(), 0);
}

// The bookings still to come, at a full day's volume: no table is promised to two parties for
// the same time, as the booking screens would never allow.
TEST(BusyYearBookings, NoTableIsBookedTwiceForTheSameTime)
{
    QTemporaryDir dir;
    const QString path = dir.path() + QStringLiteral("/ahead.mdb");
    qvdbgen::Options o = SmallYear();
    o.days = 0;
    o.scale = 1;
    QString error;
    ASSERT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error)) << error.toStdString();
    auto c = qv::OpenDatabase(path);
    EXPECT_GT(c->Query(QStringLiteral("SELECT COUNT(*) FROM P_TableReserved WHERE ReserveStatus='SET'"))[0].toInt(), 400);
    const qv::Recordset twice = c->Query(
        QStringLiteral("SELECT a.table_id, ra.calendar_date, ra.schedule_time, rb.schedule_time FROM P_TableReserved a"
                       " JOIN P_TableReserved b ON b.table_id=a.table_id AND b.id>a.id"
                       " JOIN P_Reservation ra ON ra.booking_id=a.booking_id JOIN P_Reservation rb ON rb.booking_id=b.booking_id"
                       " WHERE a.ReserveStatus='SET' AND b.ReserveStatus='SET' AND ra.calendar_date=rb.calendar_date"
                       " AND ra.schedule_time < datetime(rb.schedule_time, '+' || rb.duration || ' minutes')"
                       " AND rb.schedule_time < datetime(ra.schedule_time, '+' || ra.duration || ' minutes')"));
    for (const auto& r : twice.Rows())
        ADD_FAILURE() << "table " << r[0].toInt() << " on " << r[1].toString().toStdString() << " at "
                      << r[2].toString().toStdString() << " and " << r[3].toString().toStdString();
}

// ---- the daily item sales the triggers keep ----

// Rows of the kept sums that differ from the grouping of the lines, both ways.
int64_t SummaryDifferences(qv::IConnection& c)
{
    return c
        .Query(QStringLiteral("SELECT COUNT(*) FROM (SELECT * FROM S_DailyItemSales EXCEPT SELECT * FROM qryDailyItemSalesOfLines"
                              " UNION ALL SELECT * FROM qryDailyItemSalesOfLines EXCEPT SELECT * FROM S_DailyItemSales)"))[0]
        .toInt();
}

TEST_F(BusyYearTest, DailyItemSalesStayTheSumsOfTheLinesThroughEveryWrite)
{
    ASSERT_GT(One("SELECT COUNT(*) FROM S_DailyItemSales").toInt(), 100);
    EXPECT_EQ(SummaryDifferences(C()), 0) << "as generated";
    // Each write below, whether through the rules or a statement of its own, leaves the kept
    // sums equal to the lines; all of it is rolled back at the end.
    qv::Transaction tx(C());
    auto closed = [&](int k) {
        return static_cast<long>(
            One("SELECT id FROM P_Check WHERE CheckStatus='C' AND id IN (SELECT CheckId FROM P_CheckDtls WHERE ItemType='F'"
                " AND OrderItemStatus<>'V') ORDER BY id LIMIT 1 OFFSET ?",
                {k * 7})
                .toInt());
    };
    auto lineOf = [&](long check) {
        return static_cast<long>(
            One("SELECT MIN(id) FROM P_CheckDtls WHERE CheckId=? AND ItemType='F' AND OrderItemStatus<>'V'", {check}).toInt());
    };
    const long open = static_cast<long>(One("SELECT MIN(id) FROM P_Check WHERE CheckStatus='O'").toInt());
    auto exec = [&](const char* sql, const qv::Params& p) { C().Execute(QString::fromLatin1(sql), p); };
    user.pickAnswers.push_back(2); // the void reason
    long voidedLine = 0, voidedCheck = 0;
    const struct {
        const char* write;
        std::function<void()> run;
    } writes[] = {
        {"a line added to a closed check",
         [&] {
             qv::rules::CheckDtlRecord line;
             line.CheckId = closed(1);
             line.ItemId = 5;
             line.ItemName = QStringLiteral("Added");
             line.ItemType = QStringLiteral("F");
             line.Quantity = 2;
             line.Price = Currency::fromDouble(12.35);
             line.ItemLevel = 1;
             ASSERT_GT(qv::rules::NewCheckDtl(line), 0);
         }},
        {"a quantity changed",
         [&] {
             const long l = lineOf(closed(2));
             ASSERT_TRUE(qv::rules::UpdateCheckQty(
                 l, static_cast<long>(One("SELECT ItemId FROM P_CheckDtls WHERE id=?", {l}).toInt()), 1.5));
         }},
        {"a line deleted", [&] { ASSERT_TRUE(qv::rules::DeleteCheckDtls(lineOf(closed(3)))); }},
        {"a line voided",
         [&] {
             voidedLine = lineOf(closed(4));
             exec("UPDATE P_CheckDtls SET OrderItemStatus='V' WHERE id=?", {voidedLine});
         }},
        {"a voided line brought back", [&] { exec("UPDATE P_CheckDtls SET OrderItemStatus='S' WHERE id=?", {voidedLine}); }},
        {"a check voided by the rules",
         [&] {
             voidedCheck = closed(5);
             ASSERT_TRUE(qv::rules::VoidCheckProc(voidedCheck, false));
         }},
        {"the void reverted", [&] { ASSERT_TRUE(qv::rules::RevertVoidCheckProc(voidedCheck)); }},
        {"price and item of a line changed",
         [&] { exec("UPDATE P_CheckDtls SET Price=Price+0.05, ItemId=ItemId+1 WHERE CheckId=?", {closed(6)}); }},
        {"a line moved to another closed check",
         [&] {
             exec("UPDATE P_CheckDtls SET CheckId=? WHERE id=?", {closed(8), lineOf(closed(7))});
         }},
        {"a line moved to the open check",
         [&] {
             exec("UPDATE P_CheckDtls SET CheckId=? WHERE id=?", {open, lineOf(closed(9))});
         }},
        {"the open check settled", [&] { exec("UPDATE P_Check SET CheckStatus='C' WHERE id=?", {open}); }},
        {"a closed check reopened", [&] { exec("UPDATE P_Check SET CheckStatus='O' WHERE id=?", {closed(10)}); }},
        {"a check closed in lower case", [&] { exec("UPDATE P_Check SET CheckStatus='c' WHERE id=?", {open}); }},
        {"a check moved to another business day",
         [&] {
             exec("UPDATE P_Check SET CheckDate=? WHERE id=?", {QStringLiteral("2026-03-01 00:00:00"), closed(11)});
         }},
        {"a check moved to another meal period",
         [&] { exec("UPDATE P_Check SET service_item_id=COALESCE(service_item_id, 0)+1 WHERE id=?", {closed(15)}); }},
        {"a check's meal period cleared", [&] { exec("UPDATE P_Check SET service_item_id=NULL WHERE id=?", {closed(16)}); }},
        {"a check deleted before its lines",
         [&] {
             const long k = closed(12);
             exec("DELETE FROM P_Check WHERE id=?", {k});
             exec("DELETE FROM P_CheckDtls WHERE CheckId=?", {k});
         }},
        {"lines deleted before their check",
         [&] {
             const long k = closed(13);
             exec("DELETE FROM P_CheckDtls WHERE CheckId=?", {k});
             exec("DELETE FROM P_Check WHERE id=?", {k});
         }},
        {"a line without an item",
         [&] {
             exec("INSERT INTO P_CheckDtls (id,CheckId,ItemType,Quantity,Price,OrderItemStatus) VALUES (?,?,'F',1,3.3,'S')",
                  {99999901, closed(14)});
         }},
    };
    for (const auto& w : writes) {
        w.run();
        EXPECT_EQ(SummaryDifferences(C()), 0) << w.write;
    }
    tx.Rollback();
}

// ---- the hot queries on indexes ----

// Statements the rules run, collected from the connection while they run.
std::vector<QString>* gStatements = nullptr;
int Collect(unsigned, void*, void* p, void*)
{
    if (gStatements) gStatements->push_back(QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(p))));
    return 0;
}

TEST_F(BusyYearTest, HotQueriesReadNoBigTableWhole)
{
    std::vector<QString> statements = {
        // The year's reports.
        QStringLiteral("SELECT CheckDate, SUM(ItemSubTotal), COUNT(*) FROM P_Check WHERE CheckDate>=? AND CheckDate<? AND"
                       " CheckStatus='C' GROUP BY CheckDate"),
        QStringLiteral("SELECT c.CheckDate, d.ItemId, SUM(d.Quantity) FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id"
                       " WHERE c.CheckDate>=? AND c.CheckDate<? AND c.CheckStatus='C' AND d.ItemType IN ('B','F','C','P')"
                       " GROUP BY c.CheckDate, d.ItemId"),
        QStringLiteral("SELECT SUM(Quantity) FROM P_CheckDtls WHERE ItemId=?"),
        // The open checks and their kitchen lines.
        QStringLiteral("SELECT id, CheckSerial FROM P_Check WHERE CheckStatus='O'"),
        QStringLiteral("SELECT d.id FROM P_Check c JOIN P_CheckDtls d ON d.CheckId=c.id WHERE c.CheckStatus='O'"
                       " AND d.ItemType IN ('B','F','C','P') AND d.OrderItemStatus NOT IN ('S','V')"),
        QStringLiteral(
            "SELECT c.id FROM P_ResTableCheck l JOIN P_Check c ON c.id=l.CheckId WHERE l.table_id=? AND c.CheckStatus='O'"),
        // A day's bookings and waiting tickets.
        QStringLiteral("SELECT booking_id FROM P_Reservation WHERE calendar_date=? AND handle_status IN ('SET','ARRIVED')"),
        QStringLiteral("SELECT id FROM P_WaitingList WHERE AccountDate=? AND RecStatus='SET' AND isAssigned=0"),
    };
    // And what the rules themselves run when a screen refreshes or a check is written.
    std::vector<QString> ran;
    gStatements = &ran;
    auto* handle = dynamic_cast<qv::SqliteConnection&>(C()).Handle();
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, Collect, nullptr);
    const long openCheck = static_cast<long>(One("SELECT MIN(id) FROM P_Check WHERE CheckStatus='O'").toInt());
    const long table = static_cast<long>(One("SELECT table_id FROM P_ResTableCheck WHERE CheckId=?", {openCheck}).toInt());
    {
        qv::Transaction tx(C());
        qv::rules::GetUnavailTableList(2, kToday);
        std::array<int16_t, 2> totals{};
        qv::rules::getTableStatusTotal(1, 1, 2, kToday, totals);
        qv::rules::SyncTableStatus(table);
        qv::rules::WriteCheckTotals(openCheck, 2);
        qv::rules::DrawCheckNo();
        qv::g().gCashRegisterId = 1;
        qv::rules::ValidCashierIn(1);
        tx.Rollback();
    }
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    gStatements = nullptr;
    for (const QString& s : ran)
        if (s.trimmed().startsWith(QLatin1String("SELECT"), Qt::CaseInsensitive)) statements.push_back(s);
    ASSERT_GT(ran.size(), 10u);

    // A full scan of a big table fails; a scan of a partial index (the open checks) reads only its few rows.
    const QRegularExpression bigTable(
        QStringLiteral("^(P_Check|P_CheckDtls|P_Reservation|P_WaitingList|P_TableReserved|P_Payment)$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpression scan(QStringLiteral("^SCAN (\\w+)(?: USING (?:COVERING )?INDEX (\\w+))?"));
    for (const QString& sql : statements) {
        const qv::Recordset plan = C().Query(QStringLiteral("EXPLAIN QUERY PLAN ") + sql,
                                             qv::Params(static_cast<size_t>(sql.count(u'?')), qv::Value::null()));
        QStringList steps;
        for (const auto& r : plan.Rows()) steps << r[3].toString();
        for (const QString& step : steps) {
            const auto m = scan.match(step);
            if (!m.hasMatch()) continue;
            QString table = m.captured(1);
            // "SCAN c" names an alias: its table is the name before it in the statement.
            const auto t = QRegularExpression(QStringLiteral("\\b(\\w+)\\s+(?:AS\\s+)?%1\\b").arg(table)).match(sql);
            if (!bigTable.match(table).hasMatch() && t.hasMatch()) table = t.captured(1);
            if (!bigTable.match(table).hasMatch()) continue;
            const bool partial =
                !m.captured(2).isEmpty() &&
                One("SELECT COUNT(*) FROM sqlite_master WHERE type='index' AND name=? AND sql LIKE '% WHERE %'", {m.captured(2)})
                        .toInt() > 0;
            EXPECT_TRUE(partial) << "reads all of " << table.toStdString() << ":\n  " << sql.toStdString() << "\n  "
                                 << steps.join(QStringLiteral("\n  ")).toStdString();
        }
    }
    // The file carries planner statistics, as a database the program has closed many times does:
    // a year's sales are then read by date, not through the status index that holds every check.
    EXPECT_GT(One("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl='P_Check'").toInt(), 0);
    QString plan;
    const qv::Recordset explained =
        C().Query(QStringLiteral("EXPLAIN QUERY PLAN ") + statements[0], {qv::Value::null(), qv::Value::null()});
    for (const auto& r : explained.Rows()) plan += r[3].toString() + u'\n';
    EXPECT_TRUE(plan.contains(QLatin1String("ix_p_check_date")) || plan.contains(QLatin1String("ix_p_check_daysales")))
        << plan.toStdString();
}

} // namespace
