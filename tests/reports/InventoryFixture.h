#pragma once
// The listings and stock reports on the report library's recording fixture, every report class
// registered, and a small restaurant whose figures can be added up by hand (clock: 2026-07-17):
//
//   formulas   Banquet (seven pairs, the first item longer than 25), Lunch set (pair 1 empty,
//              pair 2 empty, pair 3 Service)
//   meals      Dinner: Early dinner (90 min, Mon-Sat 05:00 PM-07:00 PM, Sunday off, from
//              2026-01-01), Late dinner (inactive, rests all week, to 2026-12-31);
//              Lunch: Lunch (60 min, Monday 11:30 AM-02:30 PM only, no dates)
//   food       Mains: 101 Fried rice with shrimp (50; Early dinner 55, Lunch 45, Late dinner 60),
//              102 Beef noodles (12.5); Drinks: 201 Jasmine tea (3, entered price)
//   members    M001 expired yesterday, M002 expires today at 23:00, M003 tomorrow, a 12-character
//              number without expiry date
//   stock      group 1 Dry goods: 1 Flour (40 cups a sack at 10, 5 on hand, reorder at 5),
//              2 Rice (24 bowls a bag at 12, 6 on hand, reorder at 5), both in the Cellar;
//              group 2 Dairy: 3 Milk (3 cartons a crate at 1234.5, none on hand, reorder at 1);
//              group 3 also named Dairy: 4 Cream (3 spoons a tub at 10, 2.5 on hand), both in
//              the Cold room; 5 Old salt inactive
//   recipes    Fried rice: 40 cups of flour + 5 bowls of rice = 12.50; Beef noodles: 0.5 cup of
//              flour = 0.125
//   usage      Rice 1 bowl on 07-06 and 2 on 07-07; Cream 3 spoons on 07-06; Flour 8 cups in June
//   orders     1 (07-06, A-100, delivery 15): 2.5 sacks of flour at 4, 2 bags of rice at 12;
//              2 (07-07, A-101, no lines); vendor Mill & Co (contact Mr Wong, only a second phone)
#include "SalesFixture.h"

#include <cmath>

namespace invtest {

using namespace reporttest;

// The sales reports' fixture (every report class registered, the picker's date filters) with the
// restaurant's menus, members and store room.
class InventoryReportTest : public salestest::SalesTest {
public:
    // The stock report tests read a run's recorded pages from helpers outside the fixture.
    using SalesTest::Preview;
    void SetUp() override
    {
        SalesTest::SetUp();
        range = QStringLiteral("Range");
        // The food item list belongs to the food item listing; the price list reads it too.
        Exec("CREATE VIEW IF NOT EXISTS qlisFoodItem AS SELECT f.id AS Id, f.FoodCode, f.descriptionLang1 AS "
             "DescriptionLang1, f.ItemType, f.ShowPriceMode, f.defaultprice AS DefaultPrice, f.CategoryId, "
             "c.CategoryName, f.rec_status FROM P_FoodItem f LEFT JOIN P_FoodCategory c ON c.Id = f.CategoryId");
    }
    static void Exec(const char* sql) { qv::g().gConn->Execute(QString::fromUtf8(sql)); }
    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }

    static void AddFormulas()
    {
        Exec("INSERT INTO P_Formula (id, FormulaName, Item1, Formula1, Item2, Formula2, Item3, Formula3, Item4, Formula4, "
             "Item5, Formula5, Item6, Formula6, Item7, Formula7) VALUES "
             "(1, 'Lunch set', '', '', '', '', 'Service', 'SubTotal*0.1', '', '', '', '', '', '', '', ''), "
             "(2, 'Banquet', 'Service charge for the whole party', 'SubTotal*0.1+Guests*2+Tables*10+Corkage*50', "
             "'Cake', 'Guests*5', 'Flowers', '100', 'Band', '800', 'Parking', 'Cars*20', 'Lanterns', '60', 'Late', '200')");
    }
    static void AddMealPeriods()
    {
        Exec("INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1, 'Dinner'), (2, 'Lunch')");
        Exec("INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId, Service_desc) VALUES (1, 1, 'Evening'), "
             "(2, 2, 'Midday')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item, duration, effective_from, "
             "effective_to, accept_ibook, upload, rec_status, sun_rest, mon_rest, tue_rest, wed_rest, thu_rest, fri_rest, "
             "sat_rest) VALUES "
             "(10, 1, 'Early dinner', 90, '2026-01-01 00:00:00', NULL, 'Y', -1, 'A', -1, 0, 0, 0, 0, 0, 0), "
             "(11, 1, 'Late dinner', 120, NULL, '2026-12-31 00:00:00', 'N', 0, 'I', -1, -1, -1, -1, -1, -1, -1), "
             "(20, 2, 'Lunch', 60, '', NULL, NULL, 0, 'A', -1, 0, -1, -1, -1, -1, -1)");
        for (const char* day : {"mon", "tue", "wed", "thu", "fri", "sat"})
            Exec(QStringLiteral("UPDATE P_MealPeriodItem SET %1_from_time = '05:00 PM', %1_to_time = '07:00 PM' "
                                "WHERE Service_Item_Id = 10")
                     .arg(QString::fromLatin1(day)));
        Exec("UPDATE P_MealPeriodItem SET mon_from_time = '11:30 AM', mon_to_time = '02:30 PM' WHERE Service_Item_Id = 20");
    }
    static void AddFood()
    {
        Exec("INSERT INTO P_FoodCategory (Id, CategoryName) VALUES (1, 'Mains'), (2, 'Drinks')");
        Exec("INSERT INTO P_FoodItem (id, FoodCode, descriptionLang1, ItemType, ShowPriceMode, defaultprice, CategoryId) "
             "VALUES (7, 101, 'Fried rice with shrimp and egg', 'F', 'A', 50, 1), (8, 102, 'Beef noodles', 'F', 'A', 12.5, 1), "
             "(9, 201, 'Jasmine tea', 'B', 'M', 3, 2)");
        Exec("INSERT INTO P_PriceLevel (id, service_item_id, FoodItemId, Price) VALUES (1, 10, 7, 55), (2, 20, 7, 45), "
             "(3, 11, 7, 60)");
    }
    static void AddMembers()
    {
        Exec("INSERT INTO P_ReferralSource (id, SourceName) VALUES (1, 'Friend')");
        Exec("INSERT INTO P_CustType (id, Description) VALUES (1, 'VIP')");
        Exec("INSERT INTO P_Customer (cust_id, membership_no, cust_name, title, dob, email, contact_phone1, contact_phone2, "
             "registration_date, memb_expiry_date, referral_source_id, cust_type_id, last_reservation_date) VALUES "
             "(1, 'M001', 'Chan Tai Man', 'Mr', '1980-05-04 00:00:00', 'chan@example.com', '9123 4567', '2345 6789', "
             "'2025-01-10 00:00:00', '2026-07-16 00:00:00', 1, 1, '2026-07-01 00:00:00'), "
             "(2, 'M002', 'Lee Siu Ming and family', 'Professor', NULL, 'lee.siu.ming@example-mail.com', NULL, NULL, "
             "'2025-02-01 00:00:00', '2026-07-17 23:00:00', NULL, NULL, NULL), "
             "(3, 'M003', 'Wong Mei', 'Ms', NULL, NULL, '9000 0001', NULL, '2025-03-01 00:00:00', '2026-07-18 00:00:00', "
             "NULL, NULL, NULL), "
             "(4, 'M0000000004X', 'Ho Ka Yan', NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)");
    }
    static void AddStock()
    {
        Exec("INSERT INTO P_InventoryGroup (id, InventoryGroupName) VALUES (1, 'Dry goods'), (2, 'Dairy'), (3, 'Dairy')");
        Exec("INSERT INTO P_InventoryLocation (id, InventoryLocationName) VALUES (1, 'Cellar'), (2, 'Cold room')");
        Exec("INSERT INTO P_InventoryItem (id, InventoryItemName, PackSizeDescription, RecipeUnitPerPack, RecipeUnitName, "
             "DisplaySequence, PackSizeReOrderPoint, PackSizeQtyOnHand, CostPerPackSizeQty, InventoryGroupId, "
             "InventoryLocationId, rec_status) VALUES "
             "(1, 'Flour', 'Sack 25kg', 40, 'cup', 1, 5, 5, 10, 1, 1, 'A'), "
             "(2, 'Rice', 'Bag', 24, 'bowl', 2, 5, 6, 12, 1, 1, 'A'), "
             "(3, 'Milk', 'Crate', 3, 'carton', 1, 1, 0, 1234.5, 2, 2, 'A'), "
             "(4, 'Cream', 'Tub', 3, 'spoon', 1, 0, 2.5, 10, 3, 2, 'A'), "
             "(5, 'Old salt', 'Bag', 1, 'pinch', 1, 0, 9, 1, 1, 1, 'I')");
    }
    static void AddRecipes()
    {
        Exec("INSERT INTO P_FoodItemInventory (id, FoodItemId, InventoryItemId, UnitUse, LastUpdated) VALUES "
             "(1, 7, 1, 40, '2026-07-06 10:00:00'), (2, 7, 2, 5, '2026-07-06 10:00:00'), "
             "(3, 8, 1, 0.5, '2026-07-07 10:00:00')");
    }
    static void AddUsage()
    {
        Exec("INSERT INTO P_InventoryUsage (Id, InventoryItemId, AccountDate, UnitUse) VALUES "
             "(1, 2, '2026-07-06 00:00:00', 1), (2, 2, '2026-07-07 00:00:00', 2), (3, 4, '2026-07-06 00:00:00', 3), "
             "(4, 1, '2026-06-01 00:00:00', 8)");
    }
    static void AddOrders()
    {
        Exec("INSERT INTO P_Company (company_id, CompanyName, contact_phone, contact_phone2, address, ShippingAddress) "
             "VALUES (1, 'Golden Dragon', '2111 2222', NULL, '1 Main Street\r\nCentral', '')");
        Exec("INSERT INTO P_InventoryVendor (id, InventoryVendorName, ContactPerson, VendorPhone1, VendorPhone2, "
             "VendorAddress) VALUES (1, 'Mill & Co', 'Mr Wong', '', '2345 1111', 'Unit 5\r\nHarbour Road')");
        Exec("INSERT INTO P_PO (id, RefNumber, PODate, InventoryVendorId, DeliveryCharge) VALUES "
             "(1, 'A-100', '2026-07-06 00:00:00', 1, 15), (2, 'A-101', '2026-07-07 00:00:00', 1, 0)");
        Exec("INSERT INTO P_POLine (Id, POId, InventoryItemId, Quantity, Price) VALUES (1, 1, 1, 2.5, 4), (2, 1, 2, 2, 12)");
    }
    void AddAll()
    {
        AddFormulas();
        AddMealPeriods();
        AddFood();
        AddMembers();
        AddStock();
        AddRecipes();
        AddUsage();
        AddOrders();
    }
};

// The body of a recorded report: every line after the first page header (its page line, title,
// range line and `headingLines` column titles), blank lines kept as "" (a gap of whole lines of
// the body's font), page breaks as "--", the headers of further pages and the footers left out.
inline QStringList Spaced(const PrintJournal& journal, int headingLines)
{
    struct Line {
        int page;
        double y;
        double size; // points: a line is 1.15 of its font size high
        QString text;
        bool headerEnd = false; // the last line of a page header: only where the gaps start
    };
    std::vector<Line> lines;
    {
        std::vector<std::pair<Line, std::vector<std::pair<double, QString>>>> drawn;
        int page = 1;
        for (const auto& r : journal.records) {
            if (r.kind == PrintRecord::Kind::NewPage) ++page;
            if (r.kind != PrintRecord::Kind::Text) continue;
            auto it = std::find_if(drawn.begin(), drawn.end(),
                                   [&](const auto& l) { return l.first.page == page && std::abs(l.first.y - r.y) < 0.5; });
            if (it == drawn.end()) {
                drawn.push_back({{page, r.y, r.font.size, QString(), false}, {}});
                it = drawn.end() - 1;
            }
            it->second.emplace_back(r.x, r.text);
        }
        for (auto& [line, pieces] : drawn) {
            std::stable_sort(pieces.begin(), pieces.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
            QStringList parts;
            for (const auto& p : pieces) parts << p.second;
            line.text = parts.join(u'|');
            if (!line.text.startsWith(QStringLiteral("Printed: "))) lines.push_back(line);
        }
    }
    // Drops each page's header.
    const int header = 3 + headingLines;
    std::vector<Line> body;
    int page = 0, seen = 0;
    for (const Line& l : lines) {
        if (l.page != page) {
            page = l.page;
            seen = 0;
        }
        if (seen++ < header - 1) continue;
        body.push_back(l); // the header's last line stays as the start of the gaps
        body.back().headerEnd = seen == header;
    }
    QStringList out;
    for (size_t i = 0; i < body.size(); ++i) {
        if (body[i].headerEnd) {
            if (i > 0) out << QStringLiteral("--");
            continue;
        }
        if (i > 0 && body[i - 1].page == body[i].page) {
            const double pitch = body[i].size * 20 * 1.15;
            const long blanks = std::lround((body[i].y - body[i - 1].y) / pitch) - 1;
            for (long b = 0; b < blanks; ++b) out << QString();
        }
        out << body[i].text;
    }
    return out;
}

} // namespace invtest
