/*
 * Fills a restaurant database with a working demo set-up, from company, floor plans and menu to
 * staff, discounts and kitchens, and can add the super user's login. WriteDemo wraps one run in a
 * transaction; Demo::Run walks a list of sections, writes those whose tables exist, and reports
 * row counts and skipped sections through Outcome. Sections refer to one another by fixed ids,
 * mostly an entry's position in a constant list counted from 1, so inserting in the middle of a
 * list shifts ids used elsewhere. FoodItems has to come before OrderMenus and ModifierGroups,
 * because it fills the modifier ids and menu pages they read.
 */
#include "DemoData.h"

#include "BulkRows.h"
#include "core/Schema.h"
#include "rules/Formulas.h"
#include "rules/Money.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QVector>
#include <functional>
#include <future>
#include <set>
#include <sodium.h>
#include <vector>

namespace qvdbgen {

// Each login id is the first of a run: Employees adds 0, 1, 2 and so on, so ten cashiers get 3001
// to 3010. The order has to match the groups in Employees, which pairs the two lists by index.
const DemoLogin kDemoLogins[5] = {
    {"Managers", "2001", "2468"}, {"Cashiers", "3001", "3579"}, {"Servers", "4001", "4321"},
    {"Hosts", "5001", "5678"},    {"Kitchen", "6001", "6543"},
};

// The method says which figure counts: 0 the percentage, 1 the fixed price, 2 the adjustment; the
// other two stay 0. In the colour the low byte is red, so 0xC0E0FF is blue C0, green E0, red FF.
// The last flag makes Discounts offer the entry to cashiers and servers too.
const DemoDiscount kDemoDiscounts[kDemoDiscountCount] = {
    // id, name, percent, fixed price, adjustment, method, type (0 check, 1 item, 2 both), BGR colour, everyday
    {1, "Member 5%", 5, 0, 0, 0, 0, 0xC0E0FF, true},      {2, "Staff 20%", 20, 0, 0, 0, 2, 0xFFE0C0, false},
    {3, "Item 10%", 10, 0, 0, 0, 1, 0xC0FFC0, true},      {4, "Happy Hour 15%", 15, 0, 0, 0, 1, 0xE0C0FF, true},
    {5, "Birthday 50%", 50, 0, 0, 0, 1, 0xC0C0FF, false}, {6, "Corporate 8%", 8, 0, 0, 0, 0, 0xFFFFC0, true},
    {7, "Set price 88", 0, 88, 0, 1, 1, 0xE0E0E0, false}, {8, "Voucher 50", 0, 0, 50, 2, 0, 0xD0D0D0, false},
};
// The fields are id, name, percent, amount, method and colour. Method 0 goes with a percentage and
// method 1 with an amount, so the unused figure is 0.
const DemoSurcharge kDemoSurcharges[kDemoSurchargeCount] = {
    {1, "Service charge 10%", 10, 0, 0, 0xC0E0FF},
    {2, "Private room 5%", 5, 0, 0, 0xFFE0C0},
    {3, "Corkage", 0, 150, 1, 0xC0FFC0},
    {4, "Cake cutting", 0, 80, 1, 0xE0C0FF},
};

// Times are minutes from midnight and run on past 1440 for the small hours: 26 * 60 is two in the
// morning. The shares add up to 1.00. The ids are repeated as plain numbers in FoodItems and
// OrderMenus, where 2 and 3 mean dinner and the bar, and a formula number refers to the rows
// written by Formulas, with 0 for none.
const DemoPeriod kDemoPeriods[kDemoPeriodCount] = {
    // id, name, from, to, service, duration, formula, share of checks, bookings
    {1, "Lunch", 11 * 60, 15 * 60, 1, 90, 1, 0.34, true},
    {2, "Dinner", 17 * 60 + 30, 22 * 60 + 30, 1, 120, 2, 0.40, true},
    {3, "Late Bar", 22 * 60, 26 * 60, 2, 90, 0, 0.10, false},
    {4, "Breakfast", 7 * 60, 11 * 60, 1, 60, 1, 0.08, true},
    {5, "Afternoon Tea", 15 * 60, 17 * 60 + 30, 1, 75, 1, 0.08, true},
};

// The minute has to be counted on the same scale as the table: one in the morning must arrive as
// 1500, which finds Late Bar, while 60 matches nothing. Callers must expect nullptr for such a
// gap.
const DemoPeriod* DemoPeriodAt(int minute)
{
    // Both ends count as inside and the first entry that fits wins, so the table's order settles
    // shared minutes: 660 is Lunch rather than Breakfast, and 1335 is Dinner rather than Late Bar.
    for (const DemoPeriod& p : kDemoPeriods)
        if (p.from <= minute && minute <= p.to) return &p;
    return nullptr;
}

namespace {

using qv::Currency;
using qv::IConnection;

// The bounds of this list and the four below are constants kept apart from the names. A list
// shorter than its bound still compiles and ends in null pointers, which the writers' loops would
// reach, so change the constant and the names together.
const char* const kVoidReasonNames[kDemoVoidReasons] = {"Wrong order",       "Guest changed mind", "Kitchen delay",
                                                        "Quality complaint", "Entered twice",      "Manager's courtesy"};
const char* const kPayoutTypeNames[kDemoPayoutTypes] = {"Petty cash", "Supplier delivery", "Staff meal", "Cleaning", "Repairs"};
const char* const kCustTypeNames[kDemoCustTypes] = {"Regular", "VIP", "Corporate", "Staff"};
const char* const kReferralNames[kDemoReferralSources] = {"Passing by",   "Friend",          "Website",
                                                          "Social media", "Hotel concierge", "Food guide"};
const char* const kSpecialDateNames[kDemoSpecialDates] = {"Birthday", "Anniversary", "Wedding", "Business dinner", "Graduation"};

// Gives libsodium's password string, which carries the salt and the cost settings along with the
// hash, so one column is enough to check a login later. The cheap form uses the library's minimum
// cost. The function touches no shared data of this program, which lets Employees call it on
// several threads.
QString HashPassword(const QString& password, bool cheap = false)
{
    // sodium_init returns 1 when the library is already running, so only a negative result is a
    // failure and repeated calls are fine.
    if (sodium_init() < 0) throw qv::DbError(-1, QStringLiteral("libsodium cannot start"));
    const QByteArray pw = password.toUtf8();
    char hash[crypto_pwhash_STRBYTES];
    // A result other than 0 usually means that the memory the chosen cost asks for could not be
    // had. Throwing keeps an unusable hash from reaching an employee's row.
    if (crypto_pwhash_str(hash, pw.constData(), static_cast<unsigned long long>(pw.size()),
                          cheap ? crypto_pwhash_OPSLIMIT_MIN : crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          cheap ? crypto_pwhash_MEMLIMIT_MIN : crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        throw qv::DbError(-1, QStringLiteral("cannot hash a password"));
    return QString::fromLatin1(hash);
}

// A valid date in the options fixes "today", so the dates derived from it come out the same on a
// later day; otherwise the computer's date is used.
QDate Today(const Options& o) { return o.today.isValid() ? o.today : QDate::currentDate(); }

// ---- the demo restaurant's shape ------------------------------------------------------

struct Names {
    const char* en;
    const char* zh; // Traditional Chinese: the second description column
};

// The strings are UTF-8 and are read with fromUtf8. Twelve styles with fifteen mains would make
// 180 dishes, of which FoodItems keeps the first 170.
const Names kStyles[] = {{"Braised", "紅燒"},      {"Steamed", "清蒸"},        {"Grilled", "燒烤"},         {"Crispy", "香脆"},
                         {"Stir-fried", "小炒"},   {"Sweet and Sour", "咕嚕"}, {"Spicy", "香辣"},           {"Garlic", "蒜蓉"},
                         {"Black Pepper", "黑椒"}, {"Ginger", "薑蔥"},         {"Salt and Pepper", "椒鹽"}, {"Honey", "蜜汁"}};
// The order matters in three places: kMainCategory is read with the same index, inventory items 1
// to 15 follow it, and the recipes work out a dish's main from its id modulo 15. An added main
// needs all three changed, and the literal 15s with them.
const Names kMains[] = {{"Beef", "牛肉"},     {"Chicken", "雞"}, {"Pork", "豬肉"},       {"Prawns", "大蝦"}, {"Fish", "魚"},
                        {"Tofu", "豆腐"},     {"Lamb", "羊肉"},  {"Duck", "鴨"},         {"Squid", "魷魚"},  {"Scallops", "帶子"},
                        {"Eggplant", "茄子"}, {"Noodles", "麵"}, {"Fried Rice", "炒飯"}, {"Crab", "蟹"},     {"Clams", "蜆"}};
// The food categories (courses): the kitchen and order-tracking lists serve lower sequences
// first.
struct FoodCategory {
    const char* name;
    int serveSequence;
};
// A category's id is its position counted from 1, and FoodCategoryId repeats those numbers for the
// items. Keep the two lists in the same order, or dishes land in the wrong course.
const FoodCategory kFoodCategories[] = {{"Dim Sum", 2},
                                        {"Seafood", 3},
                                        {"Poultry", 3},
                                        {"Meat", 3},
                                        {"Vegetables and Tofu", 4},
                                        {"Rice and Noodles", 5},
                                        {"Set Meals", 3},
                                        {"Soft Drinks and Tea", 1},
                                        {"Beer, Wine and Cocktails", 1},
                                        {"Bar Snacks", 2}};
enum FoodCategoryId {
    // Starts at 1 to match the ids FoodCategories writes; 0 is left free to mean no category, as
    // the modifiers use it.
    kDimSum = 1,
    kSeafood,
    kPoultry,
    kMeat,
    kVegetables,
    kRiceNoodles,
    kSetMeals,
    kSoftDrinks,
    kAlcohol,
    kBarSnacks
};
// The course of each of kMains.
const int kMainCategory[] = {kMeat,    kPoultry, kMeat,       kSeafood,     kSeafood,     kVegetables, kMeat,   kPoultry,
                             kSeafood, kSeafood, kVegetables, kRiceNoodles, kRiceNoodles, kSeafood,    kSeafood};

// The modifier groups an item offers, by the modifiers' English names.
struct ModifierGroup {
    const char* name;
    std::vector<const char*> members;
};
// Members are looked up by exact spelling among the modifiers FoodItems creates, so a name must be
// either "No", "Extra" or "Less" with a word of kModifierWords, or an entry of kModifierExtras. A
// modifier may sit in several groups, as "Less Sugar" does in the first and the last.
const ModifierGroup kModifierGroups[] = {
    {"Seasoning", {"No Salt", "Less Salt", "Extra Salt", "No MSG", "Less Oil", "Extra Oil", "No Sugar", "Less Sugar"}},
    {"Aromatics",
     {"No Onion", "Extra Onion", "No Garlic", "Extra Garlic", "No Chilli", "Less Chilli", "Extra Chilli", "No Coriander",
      "Extra Coriander"}},
    {"Doneness and Portion",
     {"Well Done", "Medium", "Rare", "Large", "Small", "Half Portion", "Add Rice", "Add Noodles", "Add Egg", "Extra Sauce",
      "Takeaway Box"}},
    {"Drinks",
     {"No Ice", "Less Ice", "Extra Ice", "Less Sugar", "No Sugar", "Hot", "Cold", "Add Lemon", "Add Honey", "Oat Milk"}},
};
// Counted from 1, like the group ids. Dishes choose among groups 1 to 3 by arithmetic, so the
// drinks have to stay fourth.
constexpr int kDrinkModifiers = 4; // the group of the drinks

// The first ten are soft drinks and the last ten alcohol. FoodItems tells them apart by position
// alone, so a new drink must not push another across the middle.
const Names kDrinks[] = {
    {"Jasmine Tea", "茉莉花茶"}, {"Oolong Tea", "烏龍茶"}, {"Lemon Tea", "檸檬茶"},    {"Coffee", "咖啡"},
    {"Orange Juice", "橙汁"},    {"Soda Water", "梳打水"}, {"Cola", "可樂"},           {"Mineral Water", "礦泉水"},
    {"Soy Milk", "豆漿"},        {"Milk Tea", "奶茶"},     {"Lager", "啤酒"},          {"Red Wine", "紅酒"},
    {"White Wine", "白酒"},      {"Plum Wine", "梅酒"},    {"Highball", "威士忌蘇打"}, {"Gin Tonic", "金湯力"},
    {"Margarita", "瑪格麗特"},   {"Mojito", "莫希托"},     {"Sake", "清酒"},           {"Lychee Martini", "荔枝馬天尼"}};
// Runs in step with kModifierZh below; FoodItems combines each of the ten words with "No", "Extra"
// and "Less" to make thirty modifiers.
const char* const kModifierWords[] = {"Onion", "Garlic", "Chilli", "Salt", "Sugar", "Ice", "Sauce", "Coriander", "MSG", "Oil"};
const char* const kModifierZh[] = {"洋蔥", "蒜", "辣", "鹽", "糖", "冰", "醬", "芫荽", "味精", "油"};
// The price hangs on the first letter: FoodItems charges 4.00 for a name beginning with "A" and
// nothing for the others, so "Add Egg" costs 4.00 and "Large" is free.
const Names kModifierExtras[] = {{"Add Egg", "加蛋"},      {"Add Cheese", "加芝士"},
                                 {"Large", "大份"},        {"Small", "細份"},
                                 {"Add Rice", "加飯"},     {"Add Noodles", "加麵"},
                                 {"Well Done", "全熟"},    {"Medium", "五成熟"},
                                 {"Rare", "三成熟"},       {"Hot", "熱"},
                                 {"Cold", "凍"},           {"Takeaway Box", "外賣盒"},
                                 {"Add Bacon", "加煙肉"},  {"Add Avocado", "加牛油果"},
                                 {"Half Portion", "半份"}, {"Double Shot", "雙份"},
                                 {"No Ice", "走冰"},       {"Oat Milk", "燕麥奶"},
                                 {"Add Lemon", "加檸檬"},  {"Add Honey", "加蜜糖"}};
const char* const kFirst[] = {"Alex",   "Bella", "Chris", "Dana", "Eric",  "Fiona", "Gary",  "Helen", "Ivan", "Jenny",
                              "Kevin",  "Lily",  "Mark",  "Nina", "Oscar", "Peggy", "Quinn", "Rita",  "Sam",  "Tina",
                              "Victor", "Wendy", "Yan",   "Zoe",  "Leo",   "Mandy", "Ken",   "Joyce", "Ray",  "Ivy"};
// The sex of each of kFirst, so an employee's record fits the name.
const char kFirstSex[] = "MFMFMFMFMFMFMFMFFFMFMFFFMFMFMF";
// sizeof counts the string's closing zero, hence the - 1. The build stops if a first name is added
// without its letter.
static_assert(sizeof kFirstSex - 1 == std::size(kFirst));
const char* const kLast[] = {"Chan", "Wong", "Lee",  "Cheung", "Lau",  "Ng",  "Ho",   "Leung", "Lam", "Tam",
                             "Yip",  "Chow", "Tang", "Kwok",   "Fung", "Mak", "Chiu", "Lo",    "Yu",  "Tsang"};

constexpr int kVenues = 3;
// FloorPlans splits these ids as 100, 60 and 40 and sizes its grids for those counts, so raising
// this number alone would place the extra tables below the private rooms' grid.
constexpr int kTables = 200;
constexpr int kRegisters = 6;

// A section of the demo restaurant: the tables it writes and how. A section without a
// writer names tables other subsystems will bring; it is listed as waiting until it has one.
struct Section {
    const char* what;
    QStringList tables;
    // An empty function marks a section without a writer; Run tests for it before looking at the
    // missing tables.
    std::function<void()> fill;
};

class Demo {
public:
    // Keeps references, not copies, so the connection, the options and the outcome must outlive
    // the object.
    Demo(IConnection& c, const Options& o, Outcome& out) : c_(c), o_(o), out_(out) {}

    void Run()
    {
        const QDate today = Today(o_);
        // The stamp lies thirty days before the period of o_.days begins: with 365 days it is nine
        // in the morning 395 days ago. It has to be set before the first section runs, since Make
        // hands it to each Rows.
        stamp_ = DbDateTime(QDateTime(today.addDays(-o_.days - 30), QTime(9, 0)));
        // The order carries a dependency: the item section fills modifierIds_, menuPages_ and
        // itemPages_, which the order menus and the modifier groups read afterwards. Moved ahead
        // of it, the order menus would find no pages and the modifier groups would throw at their
        // first name.
        const std::vector<Section> sections = {
            {"company and venues", {"P_Company", "P_Venue"}, [this] { Company(); }},
            {"workstations", {"S_Workstation"}, [this] { Workstations(); }},
            {"price formulas", {"P_Formula"}, [this] { Formulas(); }},
            {"meal periods with weekly hours",
             {"P_MealPeriodCategory", "P_MealPeriod", "P_MealPeriodItem", "P_MealPeriodDuration"},
             [this] { MealPeriods(); }},
            {"floor plans with pictures, tables",
             {"P_FloorPlan", "P_Tables", "P_FloorTables", "P_MealPeriodFloorPlan"},
             [this] { FloorPlans(); }},
            {"food items, modifiers, set meals, price levels",
             {"P_FoodItem", "P_ItemSubItem", "P_PriceLevel"},
             [this] { FoodItems(); }},
            {"order menus", {"P_OrderMenu", "P_ItemCatMenu", "P_ItemMenu"}, [this] { OrderMenus(); }},
            {"payment methods and cash registers", {"P_PaymentMethod", "P_CashRegister"}, [this] { Registers(); }},
            {"login groups, rights and employees",
             {"P_LoginGroup", "P_LoginGroupDtl", "P_EmployeeTitle", "P_Employee"},
             [this] { Employees(); }},
            {"waiting queues", {"P_WaitingQueue"}, [this] { Queues(); }},
            {"salutations", {"P_Salutation"}, [this] { Salutations(); }},
            {"inventory items and recipes", {"P_InventoryItem", "P_FoodItemInventory"}, [this] { Inventory(); }},
            {"broadcast message", {"P_Message"}, [this] { Message(); }},
            {"food categories", {"P_FoodCategory"}, [this] { FoodCategories(); }},
            {"modifier groups", {"P_ModifierGroup", "P_Modifier"}, [this] { ModifierGroups(); }},
            {"discounts", {"P_PromotionDiscount", "P_LoginGroupDiscount"}, [this] { Discounts(); }},
            {"surcharges", {"P_Surcharge"}, [this] { Surcharges(); }},
            {"cash denominations", {"P_CashUnit"}, [this] { CashUnits(); }},
            {"kitchens", {"P_Kitchen"}, [this] { Kitchens(); }},
            {"kitchen comments", {"P_OrderComments"}, [this] { KitchenComments(); }},
            {"void reasons", {"p_VoidReason"}, [this] { VoidReasons(); }},
            {"logical printers", {"P_Printer"}, [this] { Printers(); }},
            {"pay-out types", {"P_PayoutType"}, [this] { PayoutTypes(); }},
            {"customer types, referral sources, special dates",
             {"P_CustType", "P_ReferralSource", "P_SpecialDate"},
             [this] { GuestCodes(); }},
        };
        // A missing table is not an error: the section is listed with the tables it lacks and the
        // loop goes on. A section is written whole or not at all, so a writer that starts to fill
        // another table needs that table added to its list here.
        for (const Section& s : sections) {
            QStringList missing;
            for (const QString& t : s.tables)
                if (!HasTable(c_, t)) missing << t;
            if (!s.fill) {
                out_.waiting << QStringLiteral("%1: %2").arg(
                    QLatin1String(s.what), missing.isEmpty() ? QStringLiteral("tables present, no writer yet")
                                                             : QStringLiteral("waits for ") + missing.join(u','));
                continue;
            }
            if (!missing.isEmpty()) {
                out_.waiting << QStringLiteral("%1: waits for %2").arg(QLatin1String(s.what), missing.join(u','));
                continue;
            }
            s.fill();
        }
        // The kitchen works from the kitchen list: its login has a screen to go to. No ticket
        // printer stands in the demo's kitchen, so an order sent is sent once it is on that list
        // (a kitchen ticket that cannot print would keep every order unsent and its server on
        // the order screen); nor at the pass or the host stand, so a dish made ready prints no
        // serve ticket and a party seated or put on the list no table or queue ticket.
        c_.Execute(QStringLiteral("UPDATE l_sysinfo SET paravalue='True' WHERE paratype='SYS' AND paraname='ENABLE_KITCHEN_SYSTEM'"));
        c_.Execute(QStringLiteral("UPDATE l_sysinfo SET paravalue='True' WHERE paratype='PRN' AND paraname IN "
                                  "('DINE_DISABLE_PRINT_KITCHEN_TICKET','DINE_DISABLE_PRINT_ORDER_LIST',"
                                  "'DINE_DISABLE_PRINT_ORDER_SERVE_TICKET','DINE_DISABLE_PRINT_TABLE_TICKET',"
                                  "'DINE_DISABLE_PRINT_WAITING_LIST','QS_DISABLE_PRINT_KITCHEN_TICKET','QS_DISABLE_PRINT_ORDER_LIST')"));
        // The meal periods charge tea and condiments per guest and the pads add surcharges: the
        // screens show both, with their own totals, and their set-up is on the menu.
        c_.Execute(QStringLiteral("UPDATE sysinfo SET paravalue='Y' WHERE paratype='SYS' AND paraname IN "
                                  "('SHOW_EXTRA','SHOW_SURCHARGE')"));
    }

private:
    // Values go into a Rows by position, in the order of cols, and done() ends the row. Adding a
    // column therefore means adding a value at the same place in each chain. The reference
    // returned stays good while rows_ grows, because the vector holds pointers and the Rows
    // themselves do not move.
    Rows& Make(const QString& table, const QStringList& cols)
    {
        rows_.push_back(std::make_unique<Rows>(c_, table, cols));
        rows_.back()->stamp(stamp_);
        return *rows_.back();
    }
    // Adds to the table's total rather than setting it, so several Rows on one table would sum up.
    // Call it after the last done(), as it reads the number written at that moment.
    void Count(const Rows& r) { out_.rows[r.table()] += r.written(); }

    void Company()
    {
        Rows& co = Make("P_Company", {"company_id", "CompanyName", "contact_phone", "fax", "address"});
        co.i(1).t("Harbour Lights Restaurant").t("2345 6789").t("2345 6780").t("88 Seaview Road, Harbour City").done();
        Count(co);
        Rows& v = Make("P_Venue", {"id", "VenueName", "rec_status"});
        // The position gives the venue id, which FloorPlans repeats: 1 for the hall, 2 for the
        // terrace, 3 for the private rooms.
        const char* venues[kVenues] = {"Main Hall", "Garden Terrace", "Private Rooms"};
        for (int k = 0; k < kVenues; ++k) v.i(k + 1).t(venues[k]).t("A").done();
        Count(v);
    }

    void Workstations()
    {
        Rows& w = Make("S_Workstation", {"ComputerName", "SiteID"});
        for (const char* name : {"DEMO1", "DEMO2", "DEMO3", "DEMO4", "BAR1", "KITCHEN1"}) w.t(name).i(1).done();
        Count(w);
    }

    void Formulas()
    {
        // The ids are those kDemoPeriods names: formula 1 for lunch, breakfast and afternoon tea,
        // 2 for dinner. The formula is stored as text with a placeholder for the guests: for a
        // party of four, <NO_OF_GUEST>*2 stands for 8 and <NO_OF_GUEST>*1 for 4.
        Rows& f = Make("P_Formula", {"id", "FormulaName", "Item1", "Formula1", "Description1", "SuppressZero1", "Item2",
                                     "Formula2", "Description2", "SuppressZero2"});
        f.i(1).t("Lunch charges").t("Tea").t("<NO_OF_GUEST>*1.5").t("Tea per guest").i(kTrue).t("").t("").t("").i(0).done();
        f.i(2)
            .t("Dinner charges")
            .t("Tea")
            .t("<NO_OF_GUEST>*2")
            .t("Tea per guest")
            .i(kTrue)
            .t("Condiments")
            .t("<NO_OF_GUEST>*1")
            .t("Condiments per guest")
            .i(kTrue)
            .done();
        Count(f);
    }

    void MealPeriods()
    {
        Rows& cat = Make("P_MealPeriodCategory", {"MealPeriodCategoryId", "category_name"});
        cat.i(1).t("Restaurant").done();
        cat.i(2).t("Lounge").done();
        Count(cat);
        // The service ids 1 and 2 are the ones kDemoPeriods refers to; FloorPlans also tests for
        // service 2 to pick the bar's plans.
        Rows& svc = Make("P_MealPeriod", {"Service_id", "MealPeriodCategoryId", "Service_desc", "Full_desc", "accept_ibook"});
        svc.i(1).i(1).t("Dining").t("Lunch and dinner in the dining rooms").t("Y").done();
        svc.i(2).i(2).t("Bar").t("The late bar").t("Y").done();
        Count(svc);
        QStringList cols{"Service_Item_Id", "Service_id", "service_item", "item_desc",   "duration",
                         "effective_from",  "formula_id", "rec_status",   "isAutoChange"};
        const char* days[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};
        // Adds four columns for each day, from mon_from_time to sun_rest, twenty-eight in all
        // after the nine fixed ones. The loop that writes the values has to follow the same order
        // of days and parts.
        for (const char* d : days)
            for (const char* part : {"_from_time", "_to_time", "_to_nextday", "_rest"})
                cols << QString::fromLatin1(d) + QString::fromLatin1(part);
        Rows& mp = Make("P_MealPeriodItem", cols);
        // The same hours every day of the week: the bar opens every night, so at one in the
        // morning a period is running whatever the day.
        for (const DemoPeriod& p : kDemoPeriods) {
            mp.i(p.id).i(p.service).t(p.name).t(p.name).i(p.duration);
            mp.t(DbDate(Today(o_).addYears(-3))).iOrNull(p.formula).t("A").i(kTrue);
            // Only the late bar reaches past 1440 minutes, so its row alone gets the next-day
            // flag; HoursText is then called with hour 26. The last value is the day's rest flag,
            // 0 because the demo opens every day.
            for (int day = 0; day < 7; ++day)
                mp.t(HoursText(p.from / 60, p.from % 60)).t(HoursText(p.to / 60, p.to % 60)).i(p.to >= 24 * 60 ? kTrue : 0).i(0);
            mp.done();
        }
        Count(mp);
        Rows& dur = Make("P_MealPeriodDuration", {"id", "service_item_id", "Covers", "ExpectedDuration"});
        int id = 1;
        // A guest more means five minutes more, and a party of nine gets exactly the period's own
        // duration. Lunch with 90 minutes gives 50 for one guest, 90 for nine and 105 for twelve.
        // With the 45 taken off, a period has to last longer than 40 minutes for a single guest to
        // come out above zero.
        for (const DemoPeriod& p : kDemoPeriods)
            for (int covers = 1; covers <= 12; ++covers)
                dur.i(id++).i(p.id).i(covers).i(p.duration - 45 + covers * 5).done();
        Count(dur);
        // The business day runs from breakfast to the late bar's close after midnight.
        const QString dayStart = QString::fromLatin1(HoursText(kDemoDayStart / 60, kDemoDayStart % 60));
        const QString dayEnd = QString::fromLatin1(HoursText(kDemoDayEnd / 60, kDemoDayEnd % 60));
        // An UPDATE changes just the rows that are there: this setting must already exist, as
        // nothing is inserted here.
        c_.Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname='BUSINESS_START_TIME'"),
                   {dayStart});
        c_.Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='SYS' AND paraname='BUSINESS_END_TIME'"),
                   {dayEnd});
    }

    // A plan picture: floor, walls, a bar or garden, drawn; the tables are drawn by the program.
    void DrawPlan(int planId, const QString& file, int w, int h)
    {
        // Without a folder no pictures are made, though the floor plan rows still name their
        // files.
        if (o_.pictureFolder.isEmpty()) return;
        QImage img(w, h, QImage::Format_RGB32);
        const QColor floors[] = {QColor(236, 226, 208), QColor(214, 232, 204), QColor(228, 220, 236), QColor(220, 214, 200)};
        img.fill(floors[(planId - 1) % 4]);
        QPainter p(&img);
        p.setPen(QPen(QColor(90, 80, 70), 12));
        p.drawRect(6, 6, w - 12, h - 12);
        p.setPen(QPen(QColor(200, 190, 170), 1));
        for (int x = 40; x < w; x += 40) p.drawLine(x, 12, x, h - 12);
        for (int y = 40; y < h; y += 40) p.drawLine(12, y, w - 12, y);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(150, 110, 80));
        // Plan 2 gets a row of eight round bushes instead of a counter, spread evenly: at a width
        // of 1200 their centres run from 60 to 1140.
        if (planId == 2) {
            p.setBrush(QColor(120, 170, 110));
            for (int k = 0; k < 8; ++k) p.drawEllipse(QPoint(60 + k * (w - 120) / 7, h - 40), 22, 22);
        } else {
            p.drawRect(w - 70, 60, 40, h - 120); // the bar or the service counter
        }
        // Drawn last, because it has to cover a piece of the bottom wall to look like an opening.
        p.setBrush(QColor(250, 250, 250));
        p.drawRect(w / 2 - 60, h - 14, 120, 14); // the entrance
        // The painter has to let go of the image before it is saved.
        p.end();
        // The name on disk carries a prefix and the plan's id, such as lo_1_mainhall.png, while
        // the P_FloorPlan row holds plain mainhall.png. Whatever looks for the picture has to
        // build the same name.
        img.save(o_.pictureFolder + QStringLiteral("/lo_%1_%2").arg(planId).arg(file), "PNG");
    }

    void FloorPlans()
    {
        struct Plan {
            int id, venue;
            const char* name;
            const char* file;
        };
        // Plan 4 is a second view of venue 1. The first three plans are the defaults, one for each
        // venue, which is what the test on id <= 3 below writes.
        const Plan plans[] = {{1, 1, "Main Hall", "mainhall.png"},
                              {2, 2, "Garden Terrace", "garden.png"},
                              {3, 3, "Private Rooms", "rooms.png"},
                              {4, 1, "Main Hall - Bar", "mainbar.png"}};
        const int pw = 1200, ph = 800; // pixels
        Rows& fp = Make("P_FloorPlan", {"Id", "FloorPlanName", "VenueId", "LayoutImageFileName", "LayoutImageWidth",
                                        "LayoutImageHeight", "XPos", "YPos", "isDefault", "rec_status"});
        for (const Plan& p : plans) {
            // Sizes are stored in twips, 15 to a pixel: 1200 by 800 pixels become 18000 by 12000.
            fp.i(p.id).t(p.name).i(p.venue).t(p.file).i(pw * 15).i(ph * 15).i(0).i(0).i(p.id <= 3 ? kTrue : 0).t("A").done();
            DrawPlan(p.id, QString::fromLatin1(p.file), pw, ph);
        }
        Count(fp);
        // Tables 1-100 in the main hall, 101-160 on the terrace, 161-200 in the private rooms.
        Rows& t = Make("P_Tables", {"id", "VenueId", "TableName", "Covers", "rec_status"});
        Rows& ft = Make("P_FloorTables", {"Id", "Table_Id", "FloorPlanId", "Covers", "Smoke", "MemberOnly", "XPos", "YPos",
                                          "Shape", "ShapeWidth", "ShapeHeight"});
        // Seats of each shape (0 rectangle, 1 square, 2 oval, 3 circle, 4 rounded rectangle,
        // 5 rounded square); the long shapes seat the larger parties.
        const int seatsOfShape[6] = {6, 4, 8, 2, 12, 4};
        // Counts placements, not tables: the first forty tables of the hall appear on two plans,
        // so 200 tables give 240 rows.
        int ftId = 1;
        // Each plan is a grid of cells, in twips as stored. A table's size is stored in the steps
        // the floor plan draws (a side of (steps + 1) × 200 twips): it takes most of its cell's
        // width and, with its name box (0.9 of its height) and the dining time under it, most of
        // its height, so no two tables of a plan touch and none leaves the picture.
        auto place = [&](int table, int plan, int slot, int perRow, int count, int shape, int seats) {
            // Trace of table 1, a square for four on plan 1: rows is 10, a cell is 1620 by 1110,
            // room is min(1215, 697) = 697 and side 592. That makes one step each way, so the
            // table is 400 by 400 and lands at x 600 + 610 = 1210, y 450 + 245 = 695.
            const int planW = pw * 15, planH = ph * 15;
            const int rows = (count + perRow - 1) / perRow;
            // Of the 1800 taken from the width, 600 lie on the left and 1200 on the right. The
            // grid thus ends at 16800 twips, pixel 1120, just short of the counter that DrawPlan
            // paints from pixel 1130.
            const int cellW = (planW - 1800) / perRow, cellH = (planH - 900) / rows;
            // The second figure solves for the height: a side of h needs 0.9 h for the table and
            // name box plus 260 for the time, and together they may take 0.8 of the cell. In the
            // hall that is (888 - 260) * 10 / 9 = 697.
            const int room = std::min(cellW * 3 / 4, (cellH * 8 / 10 - 260) * 10 / 9); // the largest side that fits
            const int side = room * (seats >= 8 ? 100 : seats >= 4 ? 85 : 70) / 100;
            const bool wide = shape == 0 || shape == 2 || shape == 4;
            // Dividing rounds down, so the drawn side, (steps + 1) * 200, does not exceed the side
            // worked out above unless the minimum of one step applies, which gives 400.
            const int hSteps = std::max(1, (side - 200) / 200);
            // Long shapes grow to one and a half times their side, but not past nine tenths of the
            // cell, and are never narrower than high. In the hall, table 2, an oval for eight, has
            // side 697, height 600 and width 1000.
            const int wSteps = wide ? std::max(hSteps, (std::min(cellW * 9 / 10, side * 3 / 2) - 200) / 200) : hSteps;
            const int w = (wSteps + 1) * 200, h = (hSteps + 1) * 200;
            const int x = 600 + (slot % perRow) * cellW + (cellW - w) / 2;
            const int y = 450 + (slot / perRow) * cellH + (cellH - (h * 9 / 10 + 260)) / 2;
            // On the terrace every fifth place allows smoking, beginning with the first; in the
            // private rooms the first four tables, R1 to R4, are for members.
            ft.i(ftId++).i(table).i(plan).i(seats).i(plan == 2 && slot % 5 == 0 ? kTrue : 0).i(plan == 3 && slot < 4 ? kTrue : 0);
            ft.i(x).i(y).i(shape).i(wSteps).i(hSteps).done();
        };
        for (int id = 1; id <= kTables; ++id) {
            const int venue = id <= 100 ? 1 : id <= 160 ? 2 : 3;
            // Since 7 leaves 1 when divided by 6, this is the same as id % 6: the shapes, and with
            // them the seats, simply take turns from table to table.
            const int shape = (id * 7) % 6;
            const int seats = seatsOfShape[shape];
            const QString name = venue == 1   ? QStringLiteral("M%1").arg(id)
                                 : venue == 2 ? QStringLiteral("G%1").arg(id - 100)
                                              : QStringLiteral("R%1").arg(id - 160);
            t.i(id).i(venue).t(name).i(seats).t("A").done();
            // The slot is the table's place within its own plan counted from 0, hence the
            // different amounts subtracted. Tables 1 to 40 go on plan 4 as well, with the same
            // shape and seats but a grid of eight to a row.
            if (venue == 1) {
                place(id, 1, id - 1, 10, 100, shape, seats);
                if (id <= 40) place(id, 4, id - 1, 8, 40, shape, seats);
            } else if (venue == 2) {
                place(id, 2, id - 101, 10, 60, shape, seats);
            } else {
                place(id, 3, id - 161, 8, 40, shape, seats);
            }
        }
        Count(t);
        Count(ft);
        Rows& mfp = Make("P_MealPeriodFloorPlan", {"Id", "service_item_id", "FloorPlanId"});
        int id = 1;
        // The dining rooms' periods show the three rooms; the bar shows the hall's bar and the terrace.
        for (const DemoPeriod& p : kDemoPeriods)
            for (int plan : p.service == 2 ? std::vector<int>{4, 2} : std::vector<int>{1, 2, 3}) mfp.i(id++).i(p.id).i(plan).done();
        Count(mfp);
    }

    // Prices are counted in half units to keep them whole numbers, and a raw step is a
    // ten-thousandth of a unit: Price(76) is 380000 raw, or 38.00.
    static Currency Price(int halfUnits) { return Currency::fromRaw(static_cast<int64_t>(halfUnits) * 5000); }

    void FoodItems()
    {
        Rows& fi = Make(
            "P_FoodItem",
            {"id",        "FoodCode",     "descriptionLang1", "descriptionLang2", "KitchenDescription", "KitchenDescription2",
             "itemlevel", "defaultprice", "ItemType",         "ShowPriceMode",    "CategoryId",         "PrinterId",
             "KitchenId", "UnitName",     "ModifierGroupId",  "rec_status",       "RestrictedQtyMax",   "RestrictedQtySold",
             "isPending", "cooktime"});
        Rows& pl = Make("P_PriceLevel", {"id", "service_item_id", "FoodItemId", "Price"});
        Rows& sub = Make("P_ItemSubItem", {"id", "ItemId", "SubItemId", "SubItemQuantity"});
        // Item ids are handed out in the order items are created, and other code counts on the
        // result: 1-170 dishes, 171-250 dim sum, 251-310 drinks, 311-360 modifiers, 361-380 set
        // meals, 381-430 bar plates. Set meals and recipes use the first three ranges as literals,
        // so a new kind of item belongs at the end.
        int id = 1, plId = 1, subId = 1;
        // Writes one item with a price level for each period it is sold in, and returns its id.
        // The kitchen number goes in twice, as printer and as kitchen, so logical printers 1 to 4
        // must match the kitchens. An empty list of periods, as the modifiers have, leaves an item
        // without a price level, which keeps it off the menu buttons.
        auto item = [&](const QString& en, const QString& zh, const char* type, Currency price, int category, int kitchen,
                        int modifierGroup, double restricted, const std::vector<int>& periods) {
            fi.i(id).i(1000 + id).t(en).t(zh).t(en).t(zh).d(1).money(price).t(type).t("A").iOrNull(category).i(kitchen).i(
                kitchen);
            fi.t("").iOrNull(modifierGroup).t("A").d(restricted).d(0).i(0).d(type[0] == 'B' ? 2 : 12).done();
            for (int p : periods) {
                // Dinner and the bar charge a tenth more, to the half unit.
                const Currency level =
                    p == 2 || p == 3 ? Currency::fromRaw((price.raw() * 11 / 10 + 2500) / 5000 * 5000) : price;
                // Adding 2500 before the division rounds to the nearest half unit: 38.00 becomes
                // 41.80 and is stored as 42.00. The item's own default price keeps the lower
                // figure.
                pl.i(plId++).i(p).i(id).money(level).done();
            }
            // insert replaces an earlier entry of the same name. "No Ice" is made twice, first
            // from the word list and then from the extras, so the groups use the later one, item
            // 357.
            if (type[0] == 'P') modifierIds_.insert(en, id);
            return id++;
        };
        // Food: every style with every main, spread over the dining categories, cooked in the
        // hot kitchen.
        int n = 0;
        // Mains run fastest, so dish n has main n % 15. Inventory depends on this when it gives
        // dish 16 the same stock item as dish 1.
        for (const Names& st : kStyles)
            for (const Names& m : kMains) {
                // Leaves just the inner loop, which is enough: the limit falls in the last style,
                // after its fifth main.
                if (n >= 170) break;
                // The range variable refers into kMains itself, so the difference of the two
                // addresses is the main's index. With a copy in place of the reference this would
                // break.
                const int cat = kMainCategory[&m - kMains];
                // Adding n / 15 moves the modifier group on by one with each style. Without it a
                // main would have the same group in each style, because 15 is a multiple of 3.
                // Dishes 0, 45, 90 and 135 get a limited quantity of 30.
                const int food = item(QStringLiteral("%1 %2").arg(QString::fromUtf8(st.en), QString::fromUtf8(m.en)),
                                      QString::fromUtf8(st.zh) + QString::fromUtf8(m.zh), "F", Price(76 + (n * 37) % 200), cat,
                                      1, 1 + (n + n / 15) % 3, n % 45 == 0 ? 30 : 0, {1, 2});
                itemPages_[food] << Page(1, QString::fromUtf8(m.en), QString::fromUtf8(m.zh));
                ++n;
            }
        // Dim sum, from the dim sum kitchen, from breakfast to the afternoon tea.
        for (int k = 0; k < 80; ++k) {
            // Five full rounds of fifteen mains and five more make eighty: number 0 is "Beef
            // Dumplings 1" and number 79 ends in 6.
            const Names& m = kMains[k % 15];
            const int dimSum = item(QStringLiteral("%1 Dumplings %2").arg(QString::fromUtf8(m.en)).arg(k / 15 + 1),
                                    QString::fromUtf8(m.zh) + QStringLiteral("餃 %1").arg(k / 15 + 1), "F", Price(36 + (k * 13) % 60),
                                    kDimSum, 2, 0, 0, {4, 1, 5});
            // Thirty to a page: the series 1-2, 3-4 and 5-6.
            const int series = k / 30;
            // Numbers 0-29 give page "Dim Sum 1-2" and 30-59 "3-4", while the last twenty share
            // "5-6".
            itemPages_[dimSum] << Page(1, QStringLiteral("Dim Sum %1-%2").arg(2 * series + 1).arg(2 * series + 2),
                                       QStringLiteral("點心 %1-%2").arg(2 * series + 1).arg(2 * series + 2));
        }
        // Drinks, from the drinks counter: the soft drinks in every period, the bar's list in the
        // evening. A large one costs half as much again as a glass, a jug three glasses.
        for (int k = 0; k < 60; ++k) {
            // The twenty drinks come round three times, as glass, large and jug, so k % 20 is the
            // same drink each time and the price worked out for the glass carries over.
            const Names& d = kDrinks[k % 20];
            const QString suffix = k < 20 ? QString() : k < 40 ? QStringLiteral(" (Large)") : QStringLiteral(" (Jug)");
            const QString zhSuffix = k < 20 ? QString() : k < 40 ? QStringLiteral("（大）") : QStringLiteral("（壺）");
            const bool alcohol = k % 20 >= 10;
            const int glass = (alcohol ? 70 : 30) + (k % 20 * 7) % 50; // half units
            const int size = k < 20 ? 2 : k < 40 ? 3 : 6;            // halves of a glass
            // size counts halves of a glass, hence the division by 2, which rounds down to a half
            // unit. Oolong Tea at 37 half units costs 18.50 a glass; the large one is 37 * 3 / 2 =
            // 55, or 27.50, and the jug 111, or 55.50.
            const int drink = item(QString::fromUtf8(d.en) + suffix, QString::fromUtf8(d.zh) + zhSuffix, "B",
                                   Price(glass * size / 2), alcohol ? kAlcohol : kSoftDrinks, 4, k % 2 == 0 ? kDrinkModifiers : 0,
                                   0, alcohol ? std::vector<int>{2, 3} : std::vector<int>{1, 2, 3, 4, 5});
            // Pages belong to one menu, so a drink is given two of them and later gets a button on
            // each menu.
            for (int menu : {1, 2})
                itemPages_[drink] << (alcohol ? Page(menu, QStringLiteral("Beer, Wine and Cocktails"), QStringLiteral("酒類"))
                                              : Page(menu, QStringLiteral("Soft Drinks and Tea"), QStringLiteral("飲品及茶")));
        }
        // Plain modifiers are free and have no category, kitchen or periods. They are items like
        // the dishes so that menu rows and groups can refer to them by item id.
        for (int w = 0; w < 10; ++w)
            for (int v = 0; v < 3; ++v) {
                static const char* const how[] = {"No ", "Extra ", "Less "};
                static const char* const howZh[] = {"走", "多", "少"};
                item(QString::fromLatin1(how[v]) + QString::fromLatin1(kModifierWords[w]),
                     QString::fromUtf8(howZh[v]) + QString::fromUtf8(kModifierZh[w]), "P", Currency(), 0, 0, 0, 0, {});
            }
        for (const Names& m : kModifierExtras)
            item(QString::fromUtf8(m.en), QString::fromUtf8(m.zh), "P", Price(m.en[0] == 'A' ? 8 : 0), 0, 0, 0, 0, {});
        // Set meals: a main, a side and a drink each.
        for (int k = 0; k < 20; ++k) {
            // The letter is counted from A, so twenty sets end at T. Prices start at 88.00 and
            // rise by 10.00; the first ten sets are sold at lunch alone, the rest at dinner too.
            const int set =
                item(QStringLiteral("Set Meal %1").arg(QChar(u'A' + k)), QStringLiteral("套餐%1").arg(QChar(u'A' + k)), "C",
                     Price(176 + k * 20), kSetMeals, 1, 0, 0, k < 10 ? std::vector<int>{1} : std::vector<int>{1, 2});
            itemPages_[set] << Page(1, QStringLiteral("Set Meals"), QStringLiteral("套餐"));
            // Picks one id from each of three ranges: a dish, a dim sum and a drink by the glass.
            // Set Meal A gets 1, 171 and 251, which are Braised Beef, Beef Dumplings 1 and Jasmine
            // Tea.
            for (int part : {1 + (k * 7) % 170, 171 + (k * 3) % 80, 251 + k % 20}) sub.i(subId++).i(set).i(part).d(1).done();
        }
        // Bar plates.
        for (int k = 0; k < 50; ++k) {
            const Names& st = kStyles[k % 12];
            const Names& m = kMains[(k * 5) % 15];
            // Sold in period 3 only, so the single price level is the raised one: the first
            // plate's default price is 24.00 and its level 26.50.
            const int plate = item(QStringLiteral("Bar %1 %2 Bites").arg(QString::fromUtf8(st.en), QString::fromUtf8(m.en)),
                                   QStringLiteral("酒吧") + QString::fromUtf8(st.zh) + QString::fromUtf8(m.zh), "F",
                                   Price(48 + (k * 9) % 70), kBarSnacks, 3, 0, 0, {3});
            itemPages_[plate] << Page(2, k < 25 ? QStringLiteral("Bar Plates I") : QStringLiteral("Bar Plates II"),
                                      k < 25 ? QStringLiteral("酒吧小食（一）") : QStringLiteral("酒吧小食（二）"));
        }
        Count(fi);
        Count(pl);
        Count(sub);
    }

    void FoodCategories()
    {
        Rows& fc = Make("P_FoodCategory", {"Id", "CategoryName", "DefaultServeSequence", "rec_status"});
        int id = 0;
        for (const FoodCategory& f : kFoodCategories) fc.i(++id).t(f.name).i(f.serveSequence).t("A").done();
        Count(fc);
    }

    // The groups' members (a group is known by its number; the names here only say what it holds).
    void ModifierGroups()
    {
        Rows& mg = Make("P_ModifierGroup", {"Id", "ModifierGroupName", "rec_status"});
        Rows& m = Make("P_Modifier", {"Id", "ItemId", "ModifierGroupId"});
        int id = 0, group = 0;
        for (const ModifierGroup& g : kModifierGroups) {
            ++group;
            mg.i(group).t(g.name).t("A").done();
            for (const char* name : g.members) {
                const int item = modifierIds_.value(QString::fromUtf8(name));
                // Ids start at 1, so the 0 that value() gives for an unknown name is a safe sign
                // of a misspelt member. Throwing here stops the whole run before WriteDemo
                // commits.
                if (item == 0)
                    throw qv::DbError(-1, QStringLiteral("The modifier group %1 names no modifier %2.")
                                              .arg(QString::fromUtf8(g.name), QString::fromUtf8(name)));
                m.i(++id).i(item).i(group).done();
            }
        }
        Count(mg);
        Count(m);
    }

    // The order screens' pages: each dish under its main ingredient, the dim sum by their
    // series, the set meals, the drinks; the bar's menu has the drinks and its plates. Every
    // item priced as a manager's menu prices it: by the meal period's price level, shown at
    // once (price method 1, mode "A"), the designer's figure the lunch price.
    void OrderMenus()
    {
        Rows& om = Make("P_OrderMenu", {"id", "MenuName", "ServiceItemId", "isDefault", "isShowPrice", "isEverySun", "isEveryMon",
                                        "isEveryTue", "isEveryWed", "isEveryThu", "isEveryFri", "isEverySat", "MenuStatus"});
        // The general menu names no period, while the bar's menu is tied to period 3. The loops
        // fill the seven weekday flags, so their count must match the isEvery columns.
        om.i(1).t("Restaurant Menu").null().i(kTrue).i(kTrue);
        for (int d = 0; d < 7; ++d) om.i(kTrue);
        om.t("A").done();
        om.i(2).t("Bar Menu").i(3).i(0).i(kTrue);
        for (int d = 0; d < 7; ++d) om.i(kTrue);
        om.t("A").done();
        Count(om);
        Rows& cat = Make("P_ItemCatMenu", {"Id", "MenuId", "ButtonText", "ButtonText2", "ButtonNo", "PageNo"});
        // Indexed by menu number, so place 0 stays unused and a third menu would need a longer
        // vector.
        std::vector<int> onPage(3, 0);
        for (size_t k = 0; k < menuPages_.size(); ++k) {
            const MenuPageName& m = menuPages_[k];
            const int no = onPage[static_cast<size_t>(m.menu)]++;
            // The page's place in menuPages_ plus 1 becomes its key, the same number Page
            // returned. Buttons are counted from 0 and twenty-four fill a screen: a menu's
            // twenty-fifth category would be button 0 of page 2.
            cat.i(static_cast<int>(k) + 1).i(m.menu).t(m.en).t(m.zh).i(no % 24).i(no / 24 + 1).done();
        }
        Count(cat);
        Rows& im = Make("P_ItemMenu", {"id", "MenuId", "ItemId", "MenuLevel", "ParentId", "ItemCatId", "ButtonNo", "ButtonText",
                                       "ButtonText2", "Price", "Adjustment", "PriceMethod", "ShowPriceMode", "IsSetMeal"});
        // The join drops the modifiers, which have no price levels. MIN picks the lower, lunch
        // figure for items sold at several levels; for alcohol and bar plates, sold at dinner or
        // in the bar, it is the raised one.
        const qv::Recordset items = c_.Query(QStringLiteral(
            "SELECT f.id, f.descriptionLang1, f.descriptionLang2, f.ItemType, MIN(p.Price), f.ModifierGroupId FROM P_FoodItem f"
            " JOIN P_PriceLevel p ON p.FoodItemId=f.id GROUP BY f.id ORDER BY f.id"));
        const qv::Recordset modifiers = c_.Query(QStringLiteral(
            "SELECT id, descriptionLang1, descriptionLang2, defaultprice FROM P_FoodItem WHERE ItemType='P' ORDER BY id"));
        // Maps a modifier's item id to its row in the result above, so the loop below needs no
        // query for each button.
        QHash<int, int> modifierRow;
        for (int k = 0; k < modifiers.RecordCount(); ++k) modifierRow.insert(static_cast<int>(modifiers.Rows()[k][0].toInt()), k);
        int id = 1;
        // One counter for each page, indexed by the page's id from 1, which is why there is one
        // more than there are pages.
        std::vector<int> buttons(menuPages_.size() + 1, 0);
        for (const auto& r : items.Rows()) {
            const int item = static_cast<int>(r[0].toInt());
            const bool set = r[3].toString() == QLatin1String("C");
            const int group = static_cast<int>(r[5].toInt());
            // An item gets a separate button, with its own modifiers beneath it, for each page it
            // stands on. The page id decides the menu, so the two cannot disagree.
            for (int page : itemPages_.value(item)) {
                const int button = buttons[static_cast<size_t>(page)]++;
                const int menu = menuPages_[static_cast<size_t>(page) - 1].menu;
                // Kept because the modifiers written next take their own numbers from id and point
                // back to this row as their parent.
                const int parent = id++;
                im.i(parent).i(menu).i(item).i(1).null().i(page).i(button);
                im.t(r[1].toString()).t(r[2].toString()).money(r[4].toCurrency()).d(0).i(1).t("A").i(set ? kTrue : 0).done();
                // The item's modifiers on the page under its button, as the menu designer places
                // them: priced by their adjustment, the item's price left alone.
                if (group < 1 || group > static_cast<int>(std::size(kModifierGroups))) continue;
                // Modifier buttons are numbered afresh from 0 under each parent, so they do not
                // use up places on the page itself.
                int j = 0;
                for (const char* name : kModifierGroups[group - 1].members) {
                    // Goes from name to item id to row. value() answers 0 for an unknown name,
                    // which here would mean the first row; it is ModifierGroups that checks the
                    // names and throws.
                    const auto& m = modifiers.Rows()[modifierRow.value(modifierIds_.value(QString::fromUtf8(name)))];
                    im.i(id++).i(menu).i(m[0].toInt()).i(2).i(parent).i(page).i(j++);
                    im.t(m[1].toString()).t(m[2].toString()).money(Currency()).money(m[3].toCurrency()).i(1).t("A").i(0).done();
                }
            }
        }
        Count(im);
    }

    void Registers()
    {
        Rows& pm = Make("P_PaymentMethod", {"id", "PaymentMethod", "isCreditCard", "rec_status", "isSystem"});
        const char* methods[] = {"Visa", "MasterCard", "American Express", "UnionPay", "Octopus", "Voucher", "Room Charge"};
        // The first four methods are the credit cards, so a new card has to be added among them
        // and the 4 raised.
        for (int k = 0; k < 7; ++k) pm.i(k + 1).t(methods[k]).i(k < 4 ? kTrue : 0).t("A").i(0).done();
        Count(pm);
        Rows& cr = Make("P_CashRegister", {"CashRegisterId", "CashRegisterName", "notes", "rec_status"});
        const char* names[kRegisters] = {"Front Desk 1", "Front Desk 2", "Main Hall", "Terrace", "Private Rooms", "Bar"};
        for (int k = 0; k < kRegisters; ++k) cr.i(k + 1).t(names[k]).t("").t("A").done();
        Count(cr);
    }

    void Employees()
    {
        // Group ids 2-6 follow the super user's group 1.
        struct Group {
            int id, role, size;
            std::vector<int> rights; // function ids; empty: all
        };
        // Paired by index with kDemoLogins, which supplies the names, logins and passwords. The
        // sizes add up to 60, giving employees 2 to 61, and the group ids are repeated in
        // Discounts.
        const std::vector<Group> groups = {
            {2, 2, 5, {}},
            {3, 3, 10, {1, 4, 20, 22, 23, 28, 30, 33, 36, 39, 40, 41, 42, 43, 44, 45, 46, 51, 52, 53, 54, 55, 56, 59, 91}},
            {4, 4, 30, {3, 5, 6, 7, 8, 13, 16, 19, 21, 23, 26, 28, 33, 34, 39, 40, 47, 50, 51, 52, 53, 57, 123}},
            {5, 5, 8, {2, 7, 14, 24, 26, 31, 33, 34, 37, 39, 40, 47, 48, 49, 50, 52, 53, 58, 60, 61, 123}},
            // The kitchen list, its order screen's comments and quantity changes, item availability.
            {6, 4, 7, {6, 13, 38, 39, 40, 52, 53, 57}},
        };
        Rows& lg = Make("P_LoginGroup", {"id", "LoginGroupName", "SysRoleID", "isSystem", "isSuperUser"});
        Rows& dtl = Make("P_LoginGroupDtl", {"id", "LoginGroupId", "FunctionID", "IsAllowModify"});
        int dtlId = 1;
        // Managers receive each number from 1 to the highest function id, so P_FunctionCode has to
        // be filled before this runs.
        const int functions = static_cast<int>(c_.Query(QStringLiteral("SELECT MAX(id) FROM P_FunctionCode"))[0].toInt());
        for (size_t g = 0; g < groups.size(); ++g) {
            lg.i(groups[g].id).t(kDemoLogins[g].group).i(groups[g].role).i(0).i(0).done();
            if (groups[g].rights.empty()) {
                for (int f = 1; f <= functions; ++f) dtl.i(dtlId++).i(groups[g].id).i(f).i(kTrue).done();
            } else {
                // Cashiers, like managers, may modify what they can open; the other listed groups
                // get their functions without that right.
                for (int f : groups[g].rights) dtl.i(dtlId++).i(groups[g].id).i(f).i(groups[g].id == 3 ? kTrue : 0).done();
            }
        }
        Count(lg);
        Count(dtl);
        // One hash per group's password, made on several threads: each takes the interactive
        // cost (about half a second), and sixty of them would be most of the year's build. The
        // employees of a group share the password, so they share its hash.
        struct Emp {
            int id, group;
            QString login;
            size_t g;
        };
        std::vector<Emp> emps;
        int id = 2;
        // Ids begin at 2 because AddSuperUser gives the super user employee 1. The login is the
        // group's first number plus the place in the group, so the last of thirty servers is 4030.
        for (size_t g = 0; g < groups.size(); ++g)
            for (int n = 0; n < groups[g].size; ++n)
                emps.push_back({id++, groups[g].id, QString::number(std::atoi(kDemoLogins[g].loginId) + n), g});
        std::vector<std::future<QString>> hashes;
        // The threads get copies of the index and the cost flag and read the constant logins, so
        // they share nothing that changes and leave the connection alone.
        for (size_t g = 0; g < groups.size(); ++g)
            hashes.push_back(std::async(std::launch::async, [g, cheap = o_.cheapHashes] {
                return HashPassword(QString::fromLatin1(kDemoLogins[g].password), cheap);
            }));
        std::vector<QString> hashOf;
        // Collected in the order started, so hashOf[g] belongs to group g whichever thread ends
        // first. get() also passes on an exception thrown while hashing, which then ends the run.
        for (auto& h : hashes) hashOf.push_back(h.get());
        // The titles the employee screen offers (it saves no employee without one); each group's
        // employees hold the title of their work.
        Rows& ti = Make("P_EmployeeTitle", {"id", "Title", "rec_status"});
        const char* titles[] = {"Manager", "Cashier", "Server", "Host", "Cook", "Head Chef", "Bartender"};
        // Ids 1 to 5 stand in the order of groups 2 to 6, which is why an employee's title is the
        // group number minus 1. Head Chef and Bartender are there to be chosen and no demo
        // employee holds them.
        for (int k = 0; k < 7; ++k) ti.i(k + 1).t(titles[k]).t("A").done();
        Count(ti);
        Rows& e = Make("P_Employee", {"EmployeeId", "EmpId", "EmployeeName", "FamilyName", "eMail", "Sex", "DateJoin", "LoginId",
                                      "LoginPassword", "isLocked", "LoginGroupID", "IsSystem", "TitleID"});
        // Employee names are unique in the database: a first name already given takes the family
        // name's initial, then the employee's number.
        std::set<QString> namesGiven;
        for (const Emp& m : emps) {
            // The steps of 7 through thirty first names and 3 through twenty family names repeat
            // together after sixty ids, so the sixty employees have sixty different pairs and
            // their mail names differ as well.
            const int firstNo = (m.id * 7) % 30;
            const char* first = kFirst[firstNo];
            const char* last = kLast[(m.id * 3) % 20];
            QString name = QString::fromLatin1(first);
            // Employee 2 is plain "Oscar"; employee 32 draws the same first name with the family
            // name Chiu and becomes "Oscar C.". With sixty employees a first name comes up twice
            // at most, so the number in the next step is needed only for a larger staff.
            if (namesGiven.count(name)) name += QStringLiteral(" %1.").arg(QLatin1Char(last[0]));
            if (namesGiven.count(name)) name += QStringLiteral(" %1").arg(m.id);
            namesGiven.insert(name);
            e.i(m.id).t(QStringLiteral("E%1").arg(m.id, 3, 10, QChar(u'0'))).t(name).t(last);
            e.t(QStringLiteral("%1.%2@harbourlights.example").arg(QLatin1String(first), QLatin1String(last)).toLower());
            // Joining dates differ by a day from one employee to the next and lie before the
            // stamp: with 365 days, employee 2 joined 427 days ago.
            e.t(QByteArray(1, kFirstSex[firstNo]))
                .t(DbDate(Today(o_).addDays(-o_.days - 60 - m.id)))
                .t(m.login)
                .t(hashOf[m.g])
                .i(0)
                .i(m.group);
            // Group 2 to 6: manager, cashier, server, host, cook.
            e.i(0).i(m.group - 1).done();
        }
        Count(e);
    }

    void Queues()
    {
        // Queues already in the database are kept as they are, and nothing is counted for the
        // table then. Writing the fixed ids 1 to 3 beside existing rows could clash with them.
        if (!c_.Query(QStringLiteral("SELECT 1 FROM P_WaitingQueue")).eof()) return;
        Rows& q = Make("P_WaitingQueue", {"id", "QueueName", "MinCovers", "MaxCovers", "TicketStartNumber", "isEnable"});
        q.i(1).t("A: 1-2").i(1).i(2).i(100).i(kTrue).done();
        q.i(2).t("B: 3-4").i(3).i(4).i(200).i(kTrue).done();
        q.i(3).t("C: 5+").i(5).i(99).i(300).i(kTrue).done();
        Count(q);
    }

    void Salutations()
    {
        // Leaves an existing list alone, for the same reason as the queues.
        if (!c_.Query(QStringLiteral("SELECT 1 FROM P_Salutation")).eof()) return;
        Rows& s = Make("P_Salutation", {"id", "Salutation", "rec_status"});
        int id = 1;
        for (const char* t : {"Mr.", "Mrs.", "Ms.", "Miss", "Dr.", "Prof."}) s.i(id++).t(t).t("A").done();
        Count(s);
    }

    void Inventory()
    {
        Rows& ii = Make("P_InventoryItem",
                        {"id", "InventoryItemName", "SecondaryItemName", "PackSizeDescription", "TotalItemsPerPackSize",
                         "RecipeUnitPerPack", "RecipeUnitName", "DisplaySequence", "PackSizeReOrderPoint", "PackSizeReOrderQty",
                         "PackSizeQtyOnHand", "CostPerPackSizeQty", "PackSizePurchasePrice", "rec_status"});
        // Stock items 1 to 15 are the mains. A case counts as 5000 recipe units of one gram, so a
        // dish that uses 200 g takes a twenty-fifth of a case.
        for (int k = 0; k < 15; ++k) {
            const Names& m = kMains[k];
            ii.i(k + 1).t(QString::fromUtf8(m.en)).t(QString::fromUtf8(m.zh)).t("5 kg case").d(1).d(5000).t("g").d(k + 1);
            ii.d(4).d(10).d(40 + k).d(180 + k * 10).d(180 + k * 10).t("A").done();
        }
        // The drinks follow as items 16 to 35, and the recipes below add the same 16. One pack is
        // 24 servings.
        for (int k = 0; k < 20; ++k) {
            const Names& d = kDrinks[k];
            ii.i(16 + k).t(QString::fromUtf8(d.en)).t(QString::fromUtf8(d.zh)).t("Case of 24").d(24).d(24).t("serving");
            ii.d(16 + k).d(3).d(6).d(20 + k).d(120 + k * 5).d(120 + k * 5).t("A").done();
        }
        Count(ii);
        // Recipes: each dish uses its main (150 g to 300 g), each drink one serving.
        Rows& r = Make("P_FoodItemInventory", {"id", "InventoryItemId", "FoodItemId", "UnitUse"});
        int id = 1;
        // Works backwards from the item ids of FoodItems: dish 1 uses stock item 1 and 200 g, dish
        // 3 takes 300 g, dish 4 drops to 150 g, and dish 16 is back at stock item 1.
        for (int food = 1; food <= 170; ++food) r.i(id++).i(1 + (food - 1) % 15).i(food).d(150 + (food % 4) * 50).done();
        // Drinks 251, 271 and 291 are the glass, the large and the jug of one drink, and the
        // modulo by 20 leads them to the same stock item.
        for (int drink = 251; drink <= 310; ++drink) r.i(id++).i(16 + (drink - 251) % 20).i(drink).d(1).done();
        Count(r);
    }

    // The items' KitchenId and PrinterId name these: three kitchens and the bar.
    void Kitchens()
    {
        Rows& k = Make("P_Kitchen", {"id", "KitchenName", "KitchenLangID", "PageBreakOnNewItem", "rec_status"});
        // The position gives the number used by the items: 1 for dishes and set meals, 2 for dim
        // sum, 3 for bar plates, 4 for drinks.
        const char* names[] = {"Hot Kitchen", "Dim Sum", "Bar Kitchen", "Drinks"};
        for (int n = 0; n < 4; ++n) k.i(n + 1).t(names[n]).i(n == 1 ? 2 : 1).i(0).t("A").done();
        Count(k);
    }

    // Logical printers, not yet mapped to a device of this machine.
    void Printers()
    {
        Rows& p = Make("P_Printer", {"id", "PrinterName", "DeviceName"});
        // The first four repeat the order of the kitchens, since an item carries one number for
        // both; the receipt printer comes after them so that it does not shift those numbers.
        const char* names[] = {"Hot Kitchen", "Dim Sum", "Bar Kitchen", "Drinks", "Receipts"};
        for (int n = 0; n < 5; ++n) p.i(n + 1).t(names[n]).t("").done();
        Count(p);
    }

    // The discount pad's buttons. The busy year applies the percentages (DiscountMethod 0) on its
    // lines; the fixed price and the adjustment are there to be tried.
    void Discounts()
    {
        Rows& d = Make("P_PromotionDiscount", {"id", "DiscountName", "DiscountPercent", "FixPrice", "Adjustment",
                                               "DiscountMethod", "DiscountType", "ButtonColor", "rec_status"});
        for (const DemoDiscount& x : kDemoDiscounts)
            d.i(x.id).t(x.name).d(x.percent).d(x.fixPrice).d(x.adjustment).i(x.method).i(x.type).i(x.color).t("A").done();
        Count(d);
        // Managers (group 2) give every discount; cashiers and servers the everyday ones.
        Rows& g = Make("P_LoginGroupDiscount", {"id", "LoginGroupId", "DiscountID"});
        int id = 1;
        for (const DemoDiscount& x : kDemoDiscounts) {
            // The literals 2, 3 and 4 are the group ids of Employees. Eight discounts for managers
            // and four everyday ones for two more groups make sixteen rows.
            g.i(id++).i(2).i(x.id).done();
            if (x.everyday) {
                g.i(id++).i(3).i(x.id).done();
                g.i(id++).i(4).i(x.id).done();
            }
        }
        Count(g);
    }

    void Surcharges()
    {
        Rows& s = Make("P_Surcharge", {"id", "SurchargeName", "SurchargePercent", "SurchargeAmount", "SurchargeMethod",
                                       "ButtonColor", "rec_status"});
        for (const DemoSurcharge& x : kDemoSurcharges)
            s.i(x.id).t(x.name).d(x.percent).d(x.amount).i(x.method).i(x.color).t("A").done();
        Count(s);
    }

    // Hong Kong dollar notes and coins, largest first as the count screens list them (twelve).
    void CashUnits()
    {
        Rows& u = Make("P_CashUnit", {"id", "CashUnitAmt"});
        const double units[] = {1000, 500, 100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1};
        for (int k = 0; k < 12; ++k) u.i(k + 1).d(units[k]).done();
        Count(u);
    }

    void KitchenComments()
    {
        Rows& k = Make("P_OrderComments", {"id", "Comments", "CommentType", "rec_status"});
        int id = 1;
        for (const char* t :
             {"No onion", "No garlic", "Less spicy", "Extra spicy", "No MSG", "Less oil", "Less salt", "Sauce on the side",
              "No ice", "Serve together", "Rush", "Nut allergy", "Shellfish allergy", "Vegetarian", "Cut in half"})
            k.i(id++).t(t).i(0).t("A").done();
        // One comment no longer offered.
        k.i(id++).t("Old menu").i(0).t("I").done();
        // Counted after the inactive row as well, so the total for the table is sixteen: fifteen
        // comments on offer and the one marked "I".
        Count(k);
    }

    void VoidReasons()
    {
        Rows& v = Make("P_VoidReason", {"id", "VoidReason", "rec_status"});
        for (int k = 0; k < kDemoVoidReasons; ++k) v.i(k + 1).t(kVoidReasonNames[k]).t("A").done();
        Count(v);
    }

    void PayoutTypes()
    {
        Rows& p = Make("P_PayoutType", {"id", "PayoutName", "rec_status"});
        for (int k = 0; k < kDemoPayoutTypes; ++k) p.i(k + 1).t(kPayoutTypeNames[k]).t("A").done();
        Count(p);
    }

    // What the member and booking screens offer: customer types, where guests heard of the
    // restaurant, and the occasions of a booking.
    void GuestCodes()
    {
        Rows& t = Make("P_CustType", {"id", "Description", "rec_status"});
        for (int k = 0; k < kDemoCustTypes; ++k) t.i(k + 1).t(kCustTypeNames[k]).t("A").done();
        Count(t);
        Rows& r = Make("P_ReferralSource", {"id", "SourceName", "rec_status"});
        for (int k = 0; k < kDemoReferralSources; ++k) r.i(k + 1).t(kReferralNames[k]).t("A").done();
        Count(r);
        Rows& s = Make("P_SpecialDate", {"id", "SpecialDateDesc", "rec_status"});
        for (int k = 0; k < kDemoSpecialDates; ++k) s.i(k + 1).t(kSpecialDateNames[k]).t("A").done();
        Count(s);
    }

    void Message()
    {
        Rows& m = Make("P_Message", {"id", "MessageBody", "ShowDateTime", "ExpireDateTime"});
        const QDate today = Today(o_);
        // The message is dated a week back, so it is already showing on the first day, and it runs
        // out a year after today.
        m.i(1)
            .t("Welcome to the Harbour Lights demo restaurant.")
            .t(DbDate(today.addDays(-7)))
            .t(DbDate(today.addYears(1)))
            .done();
        Count(m);
    }

    IConnection& c_;
    const Options& o_;
    Outcome& out_;
    QByteArray stamp_;
    // Holds the Rows of each section until the Demo itself goes, which keeps the references handed
    // out by Make valid throughout.
    std::vector<std::unique_ptr<Rows>> rows_;
    QHash<QString, int> modifierIds_; // the modifiers' keys by English name

    // The category pages of the order menus (ids 1..n in this order) and the pages of each item.
    struct MenuPageName {
        int menu;
        QString en, zh;
    };
    // The index plus 1 is a page's id, so entries may be appended but not removed or reordered
    // once Page has returned a number.
    std::vector<MenuPageName> menuPages_;
    QHash<int, QList<int>> itemPages_;
    // The page of this name on the menu, added when new.
    int Page(int menu, const QString& en, const QString& zh)
    {
        // A page is known by menu and English name together, so the drinks page exists once for
        // each menu. The Chinese name plays no part in the search: the one given first is kept.
        for (size_t k = 0; k < menuPages_.size(); ++k)
            if (menuPages_[k].menu == menu && menuPages_[k].en == en) return static_cast<int>(k) + 1;
        menuPages_.push_back({menu, en, zh});
        return static_cast<int>(menuPages_.size());
    }
};

} // namespace

// Uses group 1 and employee 1, the ids the demo's own groups and employees leave free. It opens no
// transaction itself, so a caller that wants both rows or neither has to provide one.
void AddSuperUser(IConnection& c, const QString& loginId, const QString& password)
{
    // Hashing comes first, at the full cost, so that a failure throws before either row is
    // written.
    const QString hash = HashPassword(password);
    c.Execute(QStringLiteral("INSERT INTO P_LoginGroup (id,LoginGroupName,SysRoleID,isSystem,isSuperUser,LastUpdatedBy,"
                             "SourceSiteId) VALUES (1,'Super User',1,-1,-1,0,1)"));
    // The login and the hash are bound as parameters, so quotes in them need no care. The group
    // written above is the one this row names.
    c.Execute(QStringLiteral("INSERT INTO P_Employee (EmployeeId,EmpId,EmployeeName,FamilyName,eMail,Sex,LoginId,"
                             "LoginPassword,isLocked,LoginGroupID,IsSystem,LastUpdatedBy,SourceSiteId) "
                             "VALUES (1,'ADMIN','Administrator','','','M',?,?,0,1,-1,0,1)"),
              {loginId, hash});
}

void WriteDemo(IConnection& conn, const Options& opts, Outcome& out)
{
    qv::Transaction tx(conn);
    // The Demo is a temporary and is destroyed at the end of this statement, its Rows with it, so
    // whatever they do on the way out falls before the commit. An exception from a section skips
    // the commit, though out may already hold counts by then.
    Demo(conn, opts, out).Run();
    tx.Commit();
}

} // namespace qvdbgen
