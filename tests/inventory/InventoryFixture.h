/*
 * Gives each inventory test a freshly filled database and a clock fixed at noon on 4 March 2026.
 * SetUp opens the databases and then writes the master data; orders and their lines are left to
 * the tests, which add them with AddOrder and AddLine. The SQL helpers all go through the
 * program's shared connection, so they work only after SetUp has opened it. Results are read back
 * with One and Count, or from the messages collected in `user`.
 */
#pragma once
// A small store room: two groups (one inactive), two vendors, a location, three stock items,
// a category with a dish, a drink and a modifier, and helpers to read what was written.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

#include <QDateTime>

namespace inventorytest {

class InventoryTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        now = QDateTime(QDate(2026, 3, 4), QTime(12, 0));
        // The time is set in two places, the clock and the global copy, and both have to agree. A
        // test that moves the time must change both.
        qv::clock::SetOverride(now);
        qv::g().gCurrentTime = now;
        qv::g().gAutoDepleteInventory = true;
        Exec("INSERT INTO P_InventoryGroup (id,InventoryGroupName,rec_status) VALUES (1,'Dry goods','A'),(2,'Old stock','I')");
        Exec("INSERT INTO P_InventoryVendor (id,InventoryVendorName) VALUES (1,'Mill & Co'),(2,'Dairy Farm')");
        Exec("INSERT INTO P_InventoryLocation (id,InventoryLocationName) VALUES (1,'Cellar')");
        // Flour: sacks of 40 cups at 2.50; milk: crates of 24 cartons at 12.00; salt: no pack factor.
        Exec("INSERT INTO P_InventoryItem (id,InventoryItemName,PackSizeDescription,RecipeUnitPerPack,RecipeUnitName,"
             "DisplaySequence,PackSizeReOrderPoint,PackSizeReOrderQty,PackSizeQtyOnHand,CostPerPackSizeQty,"
             "PackSizePurchasePrice,InventoryGroupId,InventoryVendorId,rec_status) VALUES"
             " (1,'Flour','Sack',40,'cup',1,2,10,3,2.5,2.4,1,1,'A'),"
             " (2,'Milk','Crate',24,'carton',2,1,4,10,12,12,1,2,'A'),"
             " (3,'Salt','Bag',0,'pinch',3,1,1,1,1,1,2,1,'A')");
        Exec("INSERT INTO P_FoodCategory (Id,CategoryName,rec_status) VALUES (1,'Bakery','A')");
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType,CategoryId) VALUES"
             " (10,101,'Bread','F',1),(11,102,'Latte','B',1),(12,103,'Extra butter','M',1)");
    }

    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    // Gives the first column of the first row, or an empty Value when nothing is found.
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Table and condition go into the SQL as text, so quotes inside a value must be written the
    // SQL way.
    static long Count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return static_cast<long>(
            One(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt());
    }
    // The order date is stored as midnight of the day, without a time.
    static void AddOrder(long id, const QString& ref, const QDate& date, long vendor = 1, double delivery = 0)
    {
        Exec("INSERT INTO P_PO (id,RefNumber,PODate,InventoryVendorId,DeliveryCharge) VALUES (?,?,?,?,?)",
             {id, ref, QDateTime(date, QTime(0, 0)), vendor, delivery});
    }
    static void AddLine(long id, long po, long item, double qty, double price, int received = 0)
    {
        Exec("INSERT INTO P_POLine (Id,POId,InventoryItemId,Quantity,Price,IsReceived) VALUES (?,?,?,?,?,?)",
             {id, po, item, qty, price, received});
    }
    bool Said(long text) const { return SaidText(bas_common::GetLangText(text)); }
    // Part of a message is enough, so a text with more around it is found too.
    bool SaidText(const QString& t) const
    {
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // A write of `table` that fails, for as long as the test runs.
    static void RefuseWrites(const char* table, const char* op = "UPDATE")
    {
        Exec(QStringLiteral("CREATE TEMP TRIGGER refuse_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT,'refused'); END")
                 .arg(QString::fromLatin1(table), QString::fromLatin1(op)));
    }

    QDateTime now;
};

} // namespace inventorytest
