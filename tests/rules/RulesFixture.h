#pragma once
// A small restaurant for the check rules: items, a meal period with a formula set, tables,
// a booking, and helpers that write checks and lines directly, so each test states its data.
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Db.h"
#include "rules/RulesHooks.h"
#include "support/TestSupport.h"

#include <QDateTime>
#include <vector>

namespace rulestest {

class RulesTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        now = QDateTime(QDate(2026, 3, 4), QTime(12, 0)); // a Wednesday
        qv::clock::SetOverride(now);
        auto& s = qv::g();
        s.gCurrentTime = now;
        s.gLoginEmployeeId = 7;
        s.gSessionId = 3;
        s.gCashRegisterId = 2;
        auto& h = qv::rules::hooks();
        h = qv::rules::RulesHooks();
        h.SyncTableStatus.Install([this](long t) {
            tablesSynced.push_back(t);
            return true;
        });
        h.UpdateCashRegHistory.Install([this](long hist) {
            sessionsUpdated.push_back(hist);
            return true;
        });
        h.PrintVoidTickets.Install([this](long c, bool) { voidTicketsPrinted.push_back(c); });
        h.AskOpenTableInfo.Install(
            [this](long p, int& covers, int& duration) { return user.AskOpenTableInfo(p, covers, duration); });
        h.ChangeCashRegister.Install([this] { return user.ChangeCashRegister(); });

        // Lunch (1) carries formula set 1 with a cover charge; dinner (2) has no set.
        Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1,SuppressZero1) VALUES "
             "(1,'Lunch','Cover','<NO_OF_GUEST>*5',-1)");
        Exec("INSERT INTO P_MealPeriodItem (service_item_id,Service_id,service_item,formula_id) VALUES (1,1,'Lunch',1)");
        Exec("INSERT INTO P_MealPeriodItem (service_item_id,Service_id,service_item,formula_id) VALUES (2,1,'Dinner',NULL)");
        Exec("INSERT INTO P_Tables (id,TableName) VALUES (1,'T1')");
        Exec("INSERT INTO P_Tables (id,TableName) VALUES (2,'T2')");
        Exec("INSERT INTO p_VoidReason (id,VoidReason,rec_status) VALUES (4,'Wrong table','A')");
    }
    void TearDown() override
    {
        qv::rules::hooks() = qv::rules::RulesHooks();
        QvTest::TearDown();
    }

    static void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    static int64_t Count(const QString& table, const QString& where = QStringLiteral("1=1"), const qv::Params& p = {})
    {
        return One(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, p).toInt();
    }

    static void AddItem(long id, qv::Value code, const QString& type, double price, double max = 0, double sold = 0)
    {
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType,defaultprice,RestrictedQtyMax,RestrictedQtySold)"
             " VALUES (?,?,?,?,?,?,?)",
             {id, code, QStringLiteral("Item %1").arg(id), type, price, max, sold});
    }
    static void AddCheck(long id, double guests = 2, const QString& status = QStringLiteral("O"))
    {
        Exec("INSERT INTO P_Check (id,CheckSerial,NumberOfGuest,CheckStatus) VALUES (?,?,?,?)",
             {id, QString::number(id), guests, status});
    }
    static long AddLine(long check, long item, const QString& type, double qty, double price, double adj = 0, long parent = 0,
                        const QString& status = QStringLiteral("N"))
    {
        const long id = static_cast<long>(One(QStringLiteral("SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtls")).toInt());
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemName,ItemType,Quantity,Price,Adjustment,ParentId,OrderItemStatus)"
             " VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, check, item == 0 ? qv::Value::null() : qv::Value(item), QStringLiteral("line"), type, qty, price, adj,
              parent == 0 ? qv::Value::null() : qv::Value(parent), status});
        return id;
    }
    static void AddFormulaRow(long lineId, const QString& formula, const QString& type)
    {
        Exec("INSERT INTO P_CheckDtlFormula (id,CheckDtlId,DtlItemFormula,DtlItemType) VALUES"
             " ((SELECT COALESCE(MAX(id),0)+1 FROM P_CheckDtlFormula),?,?,?)",
             {lineId, formula, type});
    }
    bool WasShown(long textId) const
    {
        const QString t =
            qv::g()
                .gLangConn->Query(QStringLiteral("SELECT Lang1 FROM SysLang WHERE id=?"), {static_cast<int>(textId)})[0]
                .toString()
                .section(QStringLiteral("%s"), 0, 0); // the text before its first placeholder
        for (const auto& m : user.shown)
            if (m.message.contains(t)) return true;
        return false;
    }

    QDateTime now;
    std::vector<long> tablesSynced;
    std::vector<long> sessionsUpdated;
    std::vector<long> voidTicketsPrinted;
};

} // namespace rulestest
