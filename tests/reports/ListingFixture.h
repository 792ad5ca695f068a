#pragma once
// The listing reports on the sales fixture's restaurant (SalesFixture.h), with what they read
// beyond it:
//   members  M001 Ann Lee (checks 1001, 1003), M002 Ben (1002, and the open 1004 of 07-07)
//   employees Alice (E01, groups Managers and Servers in slots 1 and 3, locked) and Bob (E02,
//            "Bar;Floor" in slot 2); Alice's two time cards of 07-06 (the second open), Bob's of 07-07
//   meal periods Daily - Lunch (11) and Daily - Dinner (12)
//   bookings  Ann's dinner 07-06 19:30 (two phones, ARRIVED), guest Tom's lunch 07-07 12:00, Ben's
//            lunch 07-06 12:30 (CANCEL), Tom's waiting entry for lunch 07-07 13:00
//   waiting   07-06 lunch: Small 3 tickets (2 assigned), Large 1 (0); 07-06 dinner: Small 1 (1);
//            07-07 lunch: Small 2 (1)
//   tables    Main Hall: plan "Ground" T10, T2; plan "Terrace" T1; Garden: plan "Lawn" G1
//   menus     Lunch menu (meal period 11): Mains > Beef (Noodles under it), Tea; Drinks menu
//   food      Beef (102, Mains) with two sub-items, Tea (201, Drinks, inactive), Noodles (103)
#include "SalesFixture.h"

namespace listingtest {

using namespace salestest;

class ListingTest : public SalesTest {
protected:
    static void Run(std::initializer_list<const char*> statements)
    {
        for (const char* sql : statements) qv::g().gConn->Execute(QString::fromUtf8(sql));
    }
    static void AddCustomers()
    {
        Run({"INSERT INTO P_Customer (cust_id, membership_no, title, cust_name, cust_lastname, contact_phone1, "
             "contact_phone2) VALUES (1, 'M001', 'Ms', 'Ann', 'Lee', '555-0101', '555-0102'), "
             "(2, 'M002', 'Mr', 'Ben', '', '555-0201', NULL), (3, 'M003', NULL, 'Cat', NULL, NULL, NULL)",
             "UPDATE P_Check SET Cust_id = 1 WHERE id IN (1, 3)", "UPDATE P_Check SET Cust_id = 2 WHERE id IN (2, 4)"});
    }
    static void AddStaff()
    {
        Run({"INSERT INTO P_LoginGroup (id, LoginGroupName) VALUES (11, 'Managers'), (12, 'Servers'), (13, 'Bar;Floor')",
             "UPDATE P_Employee SET Sex = 'F', DOB = '1990-05-01 00:00:00', DateJoin = '2020-01-15 00:00:00', "
             "LoginId = 'alice', isLocked = -1, LoginGroupID = 11, LoginGroupId3 = 12 WHERE EmployeeId = 1",
             "UPDATE P_Employee SET isLocked = NULL, LoginGroupID2 = 13 WHERE EmployeeId = 2",
             "INSERT INTO P_EmployeeClockInOut (EmployeeID, ClockInDateTime, ClockOutDateTime) VALUES "
             "(1, '2026-07-06 17:00:00', NULL), (1, '2026-07-06 09:00:00', '2026-07-06 13:00:00'), "
             "(2, '2026-07-07 10:30:00', '2026-12-31 18:45:00')"});
    }
    static void AddMealPeriods()
    {
        Run({"INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Daily')",
             "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item) VALUES (11, 1, 'Lunch'), "
             "(12, 2, 'Dinner')"});
    }
    static void AddBookings()
    {
        Run({"INSERT INTO P_NonMbrCustomer (id, title, cust_name, contact_phone1) VALUES (2, 'Mr', 'Tom', '555-0300')",
             "INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, ReservedCovers, service_item_id, "
             "reservedtables, reserveCustomerType, cust_id, nonmember_id, handle_status, book_date) VALUES "
             "(1, '2026-07-06 00:00:00', '1899-12-30 19:30:00', 4, 12, 'T1', 0, 1, NULL, 'ARRIVED', '2026-07-01 10:15:00'), "
             "(2, '2026-07-07 00:00:00', '1899-12-30 12:00:00', 2, 11, 'T2, T3', 1, NULL, 2, 'SET', '2026-07-02 18:05:00'), "
             "(3, '2026-07-06 00:00:00', '1899-12-30 12:30:00', 3, 11, NULL, 0, 2, NULL, 'CANCEL', '2026-07-03 09:00:00')",
             "INSERT INTO P_ResWaiting (booking_id, calendar_date, schedule_time, ReservedCovers, service_item_id, "
             "reserveCustomerType, nonmember_id, handle_status, book_date) VALUES "
             "(4, '2026-07-07 00:00:00', '1899-12-30 13:00:00', 5, 11, 1, 2, 'SET', '2026-07-04 11:00:00')"});
    }
    static void AddTickets()
    {
        Run({"INSERT INTO P_WaitingQueue (id, QueueName, MinCovers, MaxCovers) VALUES (1, 'Small', 1, 4), "
             "(2, 'Large', 5, 20), (3, 'Also small', 1, 4)",
             "INSERT INTO P_WaitingList (service_item_id, Covers, isAssigned, RecCreationDate) VALUES "
             "(11, 2, -1, '2026-07-06 11:05:00'), (11, 3, -1, '2026-07-06 12:10:00'), (11, 4, 0, '2026-07-06 12:40:00'), "
             "(11, 6, 0, '2026-07-06 12:45:00'), (12, 2, -1, '2026-07-06 19:00:00'), "
             "(11, 2, 0, '2026-07-07 11:30:00'), (11, 1, -1, '2026-07-07 12:00:00')"});
    }
    static void AddFloorPlans()
    {
        Run({"INSERT INTO P_Tables (id, VenueId, TableName, Covers, Notes) VALUES (11, 1, '10', 6, 'By the window'), "
             "(12, 1, '2', 2, NULL), (13, 1, 'T1', 4, NULL), (14, 2, 'G1', 8, NULL)",
             "INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId) VALUES (1, 'Ground', 1), (2, 'Terrace', 1), (3, 'Lawn', 2)",
             "INSERT INTO P_FloorTables (Table_Id, FloorPlanId, Covers, Smoke, Notes) VALUES (11, 1, NULL, 0, NULL), "
             "(12, 1, 3, -1, 'Corner'), (13, 2, NULL, 0, NULL), (14, 3, NULL, -1, NULL)"});
    }
    static void AddMenus()
    {
        Run({"UPDATE P_FoodItem SET descriptionLang1 = 'Beef', defaultprice = 12, ShowPriceMode = 'A' WHERE id = 8",
             "UPDATE P_FoodItem SET descriptionLang1 = 'Tea', defaultprice = 3, ShowPriceMode = 'M' WHERE id = 9",
             "INSERT OR IGNORE INTO P_FoodItem (id, FoodCode, descriptionLang1) VALUES (10, 103, 'Noodles')",
             "INSERT INTO P_OrderMenu (id, MenuName, ServiceItemId, isDefault, isEveryMon, isEveryTue, isEveryWed, "
             "isEveryThu, isEveryFri, EffectiveFrom, EffectiveTo) VALUES "
             "(1, 'Lunch menu', 11, -1, -1, -1, -1, -1, -1, '2026-01-01 00:00:00', NULL), "
             "(2, 'Drinks menu', NULL, 0, 0, 0, 0, 0, 0, NULL, '2026-12-31 00:00:00')",
             "INSERT INTO P_ItemMenu (id, MenuId, ItemId, MenuLevel, ParentId, ButtonText, Price, Adjustment, PriceMethod, "
             "ShowPriceMode, IsSetMeal) VALUES "
             "(1, 1, NULL, 1, NULL, 'Mains', 0, 0, 0, NULL, 0), "
             "(2, 1, 8, 2, 1, '', 14, 0, 0, NULL, -1), "
             "(3, 1, 10, 3, 2, 'Extra noodles', 0, 1.5, 0, NULL, 0), "
             "(4, 1, 9, 1, NULL, NULL, 0, 0, 1, 'M', 0), "
             "(5, 2, 9, 1, NULL, 'Hot tea', 3, 0, 0, NULL, 0), "
             "(6, 2, 8, 1, NULL, 'Beef set', 0, 0, 1, 'A', -1)"});
    }
    // Everything each report reads.
    static void AddAll()
    {
        AddSalesDetail();
        AddCustomers();
        AddStaff();
        AddMealPeriods();
        AddBookings();
        AddTickets();
        AddFloorPlans();
        AddMenus();
        AddFoodItems();
    }
    static void AddFoodItems()
    {
        Run({"INSERT INTO P_FoodCategory (Id, CategoryName) VALUES (1, 'Mains'), (2, 'Drinks')",
             "INSERT INTO P_Printer (id, PrinterName) VALUES (1, 'Kitchen 1')",
             "INSERT INTO P_Kitchen (id, KitchenName) VALUES (1, 'Hot line')",
             "UPDATE P_FoodItem SET CategoryId = 1, descriptionLang1 = 'Beef', descriptionLang2 = 'Niu rou', "
             "KitchenDescription = 'BEEF', itemlevel = 2, ItemType = 'F', cooktime = 12, PrinterId = 1, KitchenId = 1, "
             "ShowPriceMode = 'A', IsAskQuantity = -1, UnitName = 'plate' WHERE id = 8",
             "UPDATE P_FoodItem SET CategoryId = 2, descriptionLang1 = 'Tea', ItemType = 'P', ShowPriceMode = 'Q', "
             "isPending = -1, rec_status = 'I' WHERE id = 9",
             "INSERT OR IGNORE INTO P_FoodItem (id, FoodCode, descriptionLang1) VALUES (10, 103, 'Noodles')",
             "UPDATE P_FoodItem SET CategoryId = 1, ItemType = 'F' WHERE id = 10",
             "INSERT INTO P_ItemSubItem (ItemId, SubItemId, SubItemQuantity) VALUES (8, 10, 2), (8, 9, 0.5)"});
    }
};

// Right-aligned in a column of `width` characters, as the reports print amounts and counts.
inline QString R(const QString& text, int width) { return text.rightJustified(width); }
inline QString R(const char* text, int width) { return R(QString::fromUtf8(text), width); }

// The lines of a report without its page headers (page line, titles, range and the column
// titles down to their dashes) and page footers, pages joined.
inline QStringList Listing(const QStringList& lines)
{
    QStringList out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& l = lines[i];
        if (l.trimmed().startsWith(QStringLiteral("Page : "))) {
            for (qsizetype j = i + 1; j < lines.size() && j <= i + 6; ++j)
                if (lines[j].startsWith(QStringLiteral("----"))) {
                    i = j;
                    break;
                }
            continue;
        }
        if (l.startsWith(QStringLiteral("Printed: ")) || l == QStringLiteral("--")) continue;
        out << l;
    }
    return out;
}

} // namespace listingtest
