// The roads of the README's logins on the demo restaurant, written at an hour of each part of its
// day and driven through the logic of each road: the server opens a check on a free table of
// the period running and orders a dish with a modifier and sends it, the kitchen marks it ready,
// a cashier signs in to a free register and takes the bill in cash, and the host seats a walk-in
// and books a table for tonight. Nobody is asked about a printer the demo has not got.
#include "DemoData.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Settings.h"
#include "core/SqliteConnection.h"
#include "floorplan/ScriptedDialogs.h"
#include "floorplan/TableActions.h"
#include "floorplan/TableLayoutLogic.h"
#include "kitchen/KitchenListLogic.h"
#include "menu/CommonRoutines.h"
#include "menu/DayClose.h"
#include "orders/OrderFunctions.h"
#include "orders/OrderItemsLogic.h"
#include "payment/CashierLogic.h"
#include "register/CashInLogic.h"
#include "reservations/MakeReservationLogic.h"
#include "rules/Totals.h"
#include "support/TestSupport.h"
#include "waitinglist/WalkinLogic.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using qv::Currency;

const QDate kToday(2026, 3, 14); // a Saturday

class DemoRoads : public qvtest::QvTest {
protected:
    static qv::Value One(const QString& sql, const qv::Params& p = {})
    {
        qv::Recordset rs = qv::g().gConn->Query(sql, p);
        return rs.eof() ? qv::Value() : rs[0];
    }
    // Logs in on the login pad as the README's login of a group, the session written as the
    // main menu's login does; false when the login is refused.
    bool LogIn(int group)
    {
        CommonRoutines::Logoff(0);
        user.ScriptLogin(QString::fromLatin1(qvdbgen::kDemoLogins[group].loginId),
                         QString::fromLatin1(qvdbgen::kDemoLogins[group].password));
        return CommonRoutines::GetLogin(false);
    }
    // The messages shown since the last call, for the trace of a failure.
    std::string Said()
    {
        std::string all;
        for (const auto& m : user.shown) all += m.message.toStdString() + " | ";
        user.shown.clear();
        return all;
    }
};

class PlanScreen : public qv::floorplan::ITableLayoutScreen {
public:
    void RefreshLayout() override {}
    void ReQueryRefreshLayout() override {}
    bool BlockTable(bool) override { return true; }
};

TEST_F(DemoRoads, EveryLoginsRoadWorksAtAnyHourOfTheDay)
{
    const QTime hours[] = {QTime(7, 30), QTime(10, 0), QTime(15, 0), QTime(19, 30), QTime(1, 0)};
    for (const QTime& hour : hours) {
        SCOPED_TRACE(hour.toString().toStdString());
        QTemporaryDir folder;
        const QString path = folder.path() + QStringLiteral("/demo.mdb");
        qvdbgen::Options o;
        o.seed = 21;
        o.today = kToday;
        o.now = hour;
        o.days = 1;
        o.scale = 0.05;
        o.cheapHashes = true;
        QString error;
        ASSERT_TRUE(qvdbgen::WriteDatabase(path, qvtest::DbSourceDir(), true, false, o, &error)) << error.toStdString();
        OpenDatabases();
        auto& s = qv::g();
        s.gConn = qv::OpenDatabase(path);
        s.gWorkstationName = QStringLiteral("DEMO1");
        ASSERT_TRUE(bas_common::InitApp());
        const QDateTime now(kToday, hour);
        qv::clock::SetOverride(now);
        s.gCurrentTime = now;
        // The main menu's clock finds the period running and the business date.
        QDate business;
        ASSERT_TRUE(SysFunction::AutoClosePeriod(now, business)) << Said();
        ASSERT_GT(s.gCurrentPeriodId, 0) << "no meal period runs";
        bas_common::GetBusinessDayRange();
        const long period = s.gCurrentPeriodId;
        user.shown.clear();

        // ---- the server: a free table of the period's plan, a check, a dish with a modifier ----
        ASSERT_TRUE(LogIn(2)) << Said();
        EXPECT_TRUE(CommonRoutines::MenuAuthOk(QStringLiteral("DINEIN"), false, false));
        const long plan = One("SELECT MIN(FloorPlanId) FROM P_MealPeriodFloorPlan WHERE service_item_id=?", {period}).toInt();
        const long venue = One("SELECT VenueId FROM P_FloorPlan WHERE Id=?", {plan}).toInt();
        menu::TableLayoutRequest r;
        r.AppMode = 1;
        r.ServiceItemId = period;
        r.VenueID = venue;
        r.IsWalkin = true;
        r.ReservationTime = now;
        qv::floorplan::TableLayoutLogic layout(r);
        ASSERT_TRUE(layout.InitService());
        ASSERT_TRUE(layout.InitVenue());
        layout.SetShownDate(business);
        ASSERT_TRUE(layout.LoadFloorPlan());
        layout.SetReady(true);
        ASSERT_NE(layout.RefreshModel(), qv::floorplan::TableLayoutLogic::RefreshResult::Failed);
        // Every table of an open check is shown taken; a free one is there to seat.
        long table = 0;
        for (const auto& t : layout.Tables()) {
            const bool open = One("SELECT COUNT(*) FROM P_ResTableCheck l JOIN P_Check c ON c.id=l.CheckId WHERE l.table_id=?"
                                  " AND c.CheckStatus='O'",
                                  {t.TableId})
                                  .toInt() > 0;
            if (open) {
                EXPECT_NE(t.DisplayState, qv::floorplan::kStateAvailable) << t.TableName.toStdString();
            }
            if (!open && !table && t.DisplayState == qv::floorplan::kStateAvailable && !t.ReservedTag) table = t.TableId;
        }
        ASSERT_GT(table, 0) << "no free table on the plan";
        floorplantest::ScriptedDialogs dialogs;
        dialogs.Install(user);
        PlanScreen screen;
        qv::floorplan::TableActions actions(layout, &screen);
        layout.SelectTable(layout.Model().FindTableSlot(table), false);
        user.tableInfoAnswers.push_back({true, 2, 60});
        actions.TsFunction(5);
        ASSERT_EQ(dialogs.orderItems.size(), 1u) << Said();
        const auto& opened = dialogs.orderItems[0];
        ASSERT_GT(opened.CheckId, 0);
        EXPECT_EQ(One("SELECT service_item_id FROM P_Check WHERE id=?", {opened.CheckId}).toInt(), period);

        qv::orders::OrderItemsLogic order;
        qv::orders::OrderScreenRequest req;
        req.mode = opened.mode;
        req.menuId = opened.MenuId;
        req.checkId = opened.CheckId;
        req.tableId = opened.TableId;
        req.serviceItemId = opened.ServiceItemId;
        order.SetRequest(req);
        order.Load();
        ASSERT_TRUE(order.Loaded()) << Said();
        // The first page holding an item that takes modifiers: the item, a modifier, done.
        bool ordered = false;
        for (int cat = 0; cat < static_cast<int>(order.CatButtons().size()) && !ordered; ++cat) {
            if (order.CatButtons()[static_cast<size_t>(cat)].Caption.isEmpty()) continue;
            order.ClickCategory(cat);
            for (int b = 0; b < order.ItemButtonCount() && !ordered; ++b) {
                const auto& button = order.ItemButtons()[static_cast<size_t>(b)];
                if (button.ItemId == 0 || button.ItemType == QLatin1String("P")) continue;
                if (!One("SELECT 1 FROM P_ItemMenu WHERE ParentId=?", {button.ItemMenuId}).toBool()) continue;
                order.PressItem(b);
                ASSERT_EQ(order.CurMenuLevel(), 2);
                ASSERT_TRUE(order.PageHasModifiers());
                order.PressItem(0);
                order.PressItem(order.ItemButtonCount() - 1);
                ordered = true;
            }
        }
        ASSERT_TRUE(ordered) << "no item with modifiers on the order screen";
        const long dish = One("SELECT id FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F')", {opened.CheckId}).toInt();
        ASSERT_GT(dish, 0) << Said();
        EXPECT_EQ(One("SELECT COUNT(*) FROM P_CheckDtls WHERE ParentId=? AND ItemType='P'", {dish}).toInt(), 1);
        qv::orders::OrderFunctions functions(order);
        functions.SendOrder();
        EXPECT_FALSE(order.Unsent());
        ASSERT_NE(layout.RefreshModel(), qv::floorplan::TableLayoutLogic::RefreshResult::Failed);
        EXPECT_EQ(layout.Tables()[static_cast<size_t>(layout.Model().FindTableSlot(table))].DisplayState,
                  qv::floorplan::kStateOrdered);
        EXPECT_EQ(Said(), "");

        // ---- the kitchen: the dish on its kitchen's list, prepared, then ready ----
        ASSERT_TRUE(LogIn(4)) << Said();
        EXPECT_TRUE(CommonRoutines::MenuAuthOk(QStringLiteral("KITCHEN"), false, false));
        qv::kitchen::KitchenListLogic kitchen;
        kitchen.SetKitchen(One("SELECT f.KitchenId FROM P_CheckDtls d JOIN P_FoodItem f ON f.id=d.ItemId WHERE d.id=?", {dish})
                               .toInt());
        auto listed = [&] {
            for (const auto& row : kitchen.Refresh(now)) {
                if (row.checkDtlId == dish) return true;
            }
            return false;
        };
        ASSERT_TRUE(listed());
        EXPECT_EQ(kitchen.Prepare(dish), qv::kitchen::KitchenListLogic::Result::Done);
        // Being prepared, the dish stays, ahead of every line of its rank not yet begun.
        ASSERT_TRUE(listed());
        for (const auto& row : kitchen.Rows()) {
            if (row.checkDtlId == dish) break;
            EXPECT_TRUE(row.showSeq < 2 || !row.preparedText.isEmpty()) << row.itemText.toStdString();
        }
        EXPECT_EQ(kitchen.Ready(dish, 1), qv::kitchen::KitchenListLogic::Result::Done);
        EXPECT_FALSE(listed());
        EXPECT_EQ(Said(), "");

        // ---- the cashier: a free register signed in, the bill paid in cash ----
        ASSERT_TRUE(LogIn(1)) << Said();
        EXPECT_TRUE(CommonRoutines::MenuAuthOk(QStringLiteral("CASHIERIN"), false, false));
        const long reg = One("SELECT MIN(CashRegisterId) FROM P_CashRegister r WHERE NOT EXISTS (SELECT 1 FROM P_CashRegHistory h"
                             " WHERE h.CashRegisterId=r.CashRegisterId AND h.CashOutDate IS NULL)")
                             .toInt();
        ASSERT_GT(reg, 0) << "no free register";
        qv::cashreg::CashInLogic signIn;
        ASSERT_TRUE(signIn.Load(reg));
        signIn.Count().SetQty(2, 10);
        ASSERT_EQ(signIn.Save(true, s.gLoginEmployeeId), qv::cashreg::SaveOutcome::Saved);
        s.gCashRegisterId = reg;
        Currency due;
        ASSERT_TRUE(qv::rules::ReadAmountDue(opened.CheckId, due));
        EXPECT_GT(due, Currency());
        qv::payment::CashierLogic pay(opened.CheckId, due, 0);
        ASSERT_TRUE(pay.Load()) << Said();
        ASSERT_TRUE(pay.AddCash(due));
        ASSERT_EQ(pay.UpdateDB(false), qv::payment::SettleResult::Ok) << Said();
        EXPECT_EQ(One("SELECT CheckStatus FROM P_Check WHERE id=?", {opened.CheckId}).toString(), QStringLiteral("C"));
        EXPECT_EQ(Said(), "");

        // ---- the host: a walk-in seated, a table booked for tonight ----
        ASSERT_TRUE(LogIn(3)) << Said();
        EXPECT_TRUE(CommonRoutines::MenuAuthOk(QStringLiteral("GREETING"), false, false));
        long free = 0;
        ASSERT_NE(layout.RefreshModel(), qv::floorplan::TableLayoutLogic::RefreshResult::Failed);
        for (const auto& t : layout.Tables())
            if (!free && t.TableId != table && t.DisplayState == qv::floorplan::kStateAvailable && !t.ReservedTag) free = t.TableId;
        ASSERT_GT(free, 0);
        qv::waitinglist::WalkinLogic walkin;
        walkin.VenueID = venue;
        walkin.ServiceItemId = period;
        walkin.Covers = 2;
        walkin.CustomerType = 2;
        walkin.TableId = free;
        walkin.Load();
        ASSERT_TRUE(walkin.SaveWalkin()) << Said();
        EXPECT_EQ(One("SELECT handle_status FROM P_Reservation WHERE booking_id=?", {walkin.newBookingId}).toString(),
                  QStringLiteral("ARRIVED"));
        EXPECT_EQ(One("SELECT service_item_id FROM P_Reservation WHERE booking_id=?", {walkin.newBookingId}).toInt(), period);

        qv::reservations::MakeReservationLogic booking([now] { return now; });
        booking.props.actionMode = 0;
        booking.props.customerType = 1;
        booking.props.venueId = 1;
        booking.noTables = true;
        qv::reservations::BookingFields f;
        // Tonight's dinner, or tomorrow's once tonight's is past.
        f.date = hour >= QTime(20, 0) || hour < QTime(7, 0) ? kToday.addDays(hour < QTime(7, 0) ? 0 : 1) : kToday;
        f.timeText = QStringLiteral("08:30 PM");
        f.mealPeriodId = 2;
        f.durationText = QStringLiteral("120");
        f.coversText = QStringLiteral("4");
        f.custName = QStringLiteral("Grace");
        f.lastName = QStringLiteral("Lau");
        f.phone1 = QStringLiteral("9123 4567");
        f.takenBy = s.gLoginEmployeeId;
        f.confirmBy = s.gLoginEmployeeId;
        booking.BuildTimes(2, f.date);
        const QString night = f.date.toString(Qt::ISODate) + QStringLiteral(" 00:00:00");
        const auto booked = [&] {
            return One("SELECT COUNT(*) FROM P_Reservation WHERE calendar_date=? AND service_item_id=2 AND handle_status='SET'"
                       " AND schedule_time='1899-12-30 20:30:00'",
                       {night})
                .toInt();
        };
        const auto before = booked();
        EXPECT_EQ(booking.Save(f), qv::reservations::SaveOutcome::Saved) << Said();
        EXPECT_EQ(booked(), before + 1);
        EXPECT_EQ(Said(), "");

        qv::clock::SetOverride(std::nullopt);
        s.gConn.reset();
    }
}

} // namespace
