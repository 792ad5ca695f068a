#pragma once
// A small floor for the check operations: check 31 at table "2" with a booking holding every
// kind of line (an item with a modifier, an instruction and an item discount, a set meal with
// its component, a priced extra item, a surcharge, a check discount and an adjustment), check 32
// with one item at table "1", and check 33 with one item and a payment at table "T5".
#include "checkops/CheckOpsHooks.h"
#include "rules/Totals.h"
#include "tables/TablesFixture.h"

namespace checkopstest {

using namespace tablestest;

class CheckOpsTest : public TablesTest {
protected:
    void SetUp() override
    {
        TablesTest::SetUp();
        qv::checkops::hooks() = qv::checkops::CheckOpsHooks();
        auto& s = qv::g();
        s.gLoginGroupId = qvtest::gSuper;
        s.gIsSuperUser = true;
        s.gLoginEmployeeId = qvtest::kServer;
        AddBooking({.id = 101, .tables = {3}, .tableStatus = "ORDERED"});
        AddCheck({.id = 31, .table = 3, .booking = 101});
        item = Line(31, "B", 2, 10);
        modifier = Line(31, "F", 1, 1, 0, item);
        instruction = Line(31, "I", 0, 0, 0, 0, item);
        itemDiscount = Line(31, "D", 1, -2, 0, item);
        setMeal = Line(31, "C", 1, 20);
        component = Line(31, "B", 1, 0, 0, setMeal);
        extraItem = Line(31, "P", 3, 4);
        surcharge = Line(31, "S", 0, 1.5);
        checkDiscount = Line(31, "Z", 0, -1);
        adjustment = Line(31, "A", 1, 0.5);
        AddCheck({.id = 32, .table = 1});
        other = Line(32, "B", 1, 8);
        AddCheck({.id = 33, .table = 5});
        paidItem = Line(33, "B", 1, 5);
        Exec("INSERT INTO P_Payment (id, CheckID, Amount, PaymentStatus) VALUES (1, 33, 5, 'C')");
        for (long c : {31, 32, 33}) qv::rules::WriteCheckTotals(c);
    }
    void TearDown() override
    {
        qv::checkops::hooks() = qv::checkops::CheckOpsHooks();
        TablesTest::TearDown();
    }
    long Line(long check, const char* type, double qty, double price, double adj = 0, long parent = 0, long subParent = 0)
    {
        const long id = static_cast<long>(One("SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtls").toInt());
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,SubParentId,itemLevel,"
             "Printed) VALUES (?,?,?,?,?,?,?,?,?,?,-1)",
             {id, check, QStringLiteral("Line %1").arg(id), type, qty, price, adj, parent ? qv::Value(parent) : qv::Value::null(),
              subParent ? qv::Value(subParent) : qv::Value::null(), parent || subParent ? 1 : 0});
        return id;
    }
    static qv::Currency Total(long check)
    {
        qv::rules::CheckTotals t;
        qv::rules::getTotals(t, check);
        return t.Total;
    }
    long CheckOf(long line) { return static_cast<long>(One("SELECT CheckId FROM P_CheckDtls WHERE id=?", {line}).toInt()); }
    int64_t Rows(const char* table, const char* where, const qv::Params& p = {})
    {
        return One((QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(table) + QStringLiteral(" WHERE ") +
                    QString::fromLatin1(where))
                       .toUtf8()
                       .constData(),
                   p)
            .toInt();
    }
    // Nothing left behind by a deleted or emptied check: no line, link or payment on a check
    // that is gone.
    void ExpectNoOrphans()
    {
        EXPECT_EQ(Rows("P_CheckDtls", "CheckId NOT IN (SELECT id FROM P_Check)"), 0);
        EXPECT_EQ(Rows("P_ResTableCheck", "CheckId NOT IN (SELECT id FROM P_Check)"), 0);
        EXPECT_EQ(Rows("P_Payment", "CheckID NOT IN (SELECT id FROM P_Check)"), 0);
    }
    // A snapshot of every check row and line, to show that a refused or failed write changed
    // nothing.
    QString Snapshot()
    {
        QString s;
        for (const char* sql : {"SELECT group_concat(id||':'||CheckStatus||':'||COALESCE(NumberOfGuest,'')||':'||ItemSubTotal||"
                                "':'||COALESCE(ServerId,''),'|') FROM (SELECT * FROM P_Check ORDER BY id)",
                                "SELECT group_concat(id||':'||CheckId||':'||Quantity||':'||Price,'|') FROM (SELECT * FROM "
                                "P_CheckDtls ORDER BY id)",
                                "SELECT group_concat(id||':'||CheckId||':'||COALESCE(table_id,''),'|') FROM (SELECT * FROM "
                                "P_ResTableCheck ORDER BY id)",
                                "SELECT group_concat(id||':'||COALESCE(TableStatus,''),'|') FROM (SELECT * FROM P_Tables "
                                "ORDER BY id)"})
            s += One(sql).toString() + QStringLiteral("\n");
        return s;
    }
    // A write to the table that fails from now on.
    void FailWrites(const char* table, const char* when = "1")
    {
        Exec((QStringLiteral("CREATE TEMP TRIGGER qv_fail BEFORE UPDATE ON ") + QString::fromLatin1(table) +
              QStringLiteral(" WHEN ") + QString::fromLatin1(when) + QStringLiteral(" BEGIN SELECT RAISE(ABORT,'injected'); END"))
                 .toUtf8()
                 .constData());
    }

public:
    // The fixture's lines, public so that tables of cases can name them.
    long item = 0, modifier = 0, instruction = 0, itemDiscount = 0, setMeal = 0, component = 0, extraItem = 0, surcharge = 0,
         checkDiscount = 0, adjustment = 0, other = 0, paidItem = 0;
};

} // namespace checkopstest
