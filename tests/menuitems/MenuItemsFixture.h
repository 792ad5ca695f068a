/*
 * Rebuilds a small, known set of menu data before a test body runs and offers it short helpers for
 * SQL, stored rows, messages, rights and forced write failures. SetUp opens the databases, empties
 * the listed tables, inserts the shared rows and makes the user a super user. The SQL helpers go
 * through the one global connection, so they need SetUp to have run first. Rights are global as
 * well: a test that takes them away leaves them so until a later SetUp gives them back.
 */
#pragma once
// A main database with a few categories, kitchens, printers, items and meal periods, and the
// user allowed everything unless a test takes the right away.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"
#include "support/TestSupport.h"

namespace menuitems_test {

class MenuItemsTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        // The inserts below and in the tests use fixed keys such as 1 and 7, and the tests count
        // whole tables, so rows left here would clash or upset the counts.
        for (const char* t : {"P_FoodItem", "P_ItemSubItem", "P_PriceLevel", "P_Modifier", "P_ModifierGroup", "P_ItemMenu",
                              "P_FoodCategory", "P_Kitchen", "P_Printer", "P_MealPeriodItem", "P_MealPeriod",
                              "P_MealPeriodCategory", "P_Reservation", "P_MealPeriodFloorPlan"})
            Exec(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t));
        // Category 1 is active and category 2 inactive.
        Exec("INSERT INTO P_FoodCategory (Id,CategoryName,rec_status) VALUES (1,'Mains','A'),(2,'Old','I')");
        Exec("INSERT INTO P_Kitchen (id,KitchenName,rec_status) VALUES (1,'Hot','A')");
        Exec("INSERT INTO P_Printer (id,PrinterName) VALUES (1,'Kitchen printer')");
        qv::g().gIsSuperUser = true;
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    void Exec(const char* sql) { Exec(QString::fromUtf8(sql)); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    // Without a row this gives a default Value, so a test can ask for a row that may have been
    // deleted.
    qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // The condition goes into the SQL as text; left out, 1=1 counts the whole table.
    long Count(const QString& table, const QString& where = QStringLiteral("1=1"))
    {
        return static_cast<long>(
            One(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where).toInt());
    }
    // A message counts when it contains the text, so added words around it do no harm. Messages
    // pile up in user.shown, and a loop over cases must clear it to judge each case alone.
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // A user whose login group holds no right.
    void TakeRightsAway()
    {
        qv::g().gIsSuperUser = false;
        qv::g().gLoginGroupId = 9999;
    }
    // A trigger that makes every insert or update of the table fail.
    void FailWrites(const QString& table)
    {
        // A SQLite trigger answers to one kind of write, hence three, deletes included. They stay
        // on the connection until dropped by name, so a second call for the same table needs them
        // dropped first.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            Exec(QStringLiteral("CREATE TEMP TRIGGER fail_%1_%2 BEFORE %2 ON %1 BEGIN SELECT RAISE(ABORT,'refused'); END")
                     .arg(table, QString::fromLatin1(op)));
    }
    // Code 0 is stored as NULL, an item without a food code. Category, kitchen and printer stay
    // unset.
    void Item(long id, const char* type, double level, const char* name, long code = 0, const char* status = "A")
    {
        Exec(QStringLiteral(
                 "INSERT INTO P_FoodItem (id,ItemType,itemlevel,descriptionLang1,FoodCode,rec_status) VALUES (?,?,?,?,?,?)"),
             {static_cast<long long>(id), type, level, name, code ? qv::Value(static_cast<long long>(code)) : qv::Value::null(),
              status});
    }
    // A category with its service row and meal periods.
    void Period(long category, long service, long period, const char* name = "Lunch")
    {
        // The category and service rows are ignored when they exist, so two calls with the same
        // pair add two periods below one service. The period key itself must be new.
        Exec(QStringLiteral("INSERT OR IGNORE INTO P_MealPeriodCategory (MealPeriodCategoryId,category_name) VALUES (?,?)"),
             {static_cast<long long>(category), QStringLiteral("Cat%1").arg(category)});
        Exec(
            QStringLiteral("INSERT OR IGNORE INTO P_MealPeriod (Service_id,MealPeriodCategoryId,Service_desc) VALUES (?,?,'--')"),
            {static_cast<long long>(service), static_cast<long long>(category)});
        Exec(QStringLiteral("INSERT INTO P_MealPeriodItem (Service_Item_Id,Service_id,service_item,duration) VALUES (?,?,?,90)"),
             {static_cast<long long>(period), static_cast<long long>(service), name});
    }
};

} // namespace menuitems_test
