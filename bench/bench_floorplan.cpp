// Figures of the table screen on a busy year: 200 tables on one plan, 250,000 closed checks
// with 2,000,000 lines, 40 open checks with 500 open lines, 110,000 bookings and a year of
// dated blocks. One refresh (its queries and the table model), the day's time grid drawn from it,
// and one redraw (200 tables updated, one paint of a 1920 × 1080 view) are measured apart.
#include "LendConnection.h"
#include "BenchTable.h"
#include "core/AppState.h"
#include "core/Clock.h"
#include "core/Schema.h"
#include "floorplan/TableLayoutLogic.h"
#include "floorplan/ui/FloorView.h"
#include "rules/TableColors.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <utility>

namespace {

// Today is the last day of the year of data.
const QDate kToday(2026, 3, 4);
// 20:00 lies within the Dinner hours of the fixture (05:00 PM to 11:00 PM), after the day's open
// checks were created (18:01 to 18:40) and its billed ones closed (19:01 to 19:30).
const QDateTime kNow(kToday, QTime(20, 0));

// The directory comes first among the members, so it is destroyed last, after both connections are
// closed.
struct Fixture {
    QTemporaryDir dir;
    std::unique_ptr<qv::IConnection> conn;
    std::unique_ptr<qv::IConnection> lang;
    // Builds the file once in fixed id ranges that the later statements rely on: closed checks
    // from 1, today's open checks from 300001, today's billed checks from 300101, and today's open
    // lines from 3000001. Changing one range means changing the conditions that select by it.
    Fixture()
    {
        auto& s = qv::g();
        // Set only when nothing has set it before; the slash is added because
        // QTemporaryDir::path() ends without one.
        if (s.gAppPath.isEmpty()) s.gAppPath = dir.path() + u'/';
        const QString path = dir.path() + QStringLiteral("/busyyear.mdb");
        {
            auto c = qv::OpenDatabase(path, qv::OpenMode::Create);
            qv::schema::BuildMainDatabase(*c, QStringLiteral(QV_DB_SOURCE_DIR));
            // One transaction around the whole script, as SQLite would otherwise commit after each
            // statement.
            c->Begin();
            c->ExecuteScript(QStringLiteral(
                "INSERT INTO P_MealPeriodCategory (MealPeriodCategoryId, category_name) VALUES (1,'Daily');"
                "INSERT INTO P_MealPeriod (Service_id, MealPeriodCategoryId) VALUES (1,1);"
                "INSERT INTO P_MealPeriodItem (Service_Item_Id, Service_id, service_item,"
                " mon_from_time, mon_to_time, tue_from_time, tue_to_time, wed_from_time, wed_to_time,"
                " thu_from_time, thu_to_time, fri_from_time, fri_to_time, sat_from_time, sat_to_time,"
                " sun_from_time, sun_to_time) VALUES (1,1,'Lunch','11:00 AM','03:00 PM','11:00 AM','03:00 PM',"
                " '11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM','11:00 AM','03:00 PM'),"
                " (2,1,'Dinner','05:00 PM','11:00 PM','05:00 PM','11:00 PM','05:00 PM','11:00 PM','05:00 PM','11:00 PM',"
                " '05:00 PM','11:00 PM','05:00 PM','11:00 PM','05:00 PM','11:00 PM');"
                "INSERT INTO P_Venue (id, VenueName) VALUES (1,'Hall');"
                "INSERT INTO P_FloorPlan (Id, FloorPlanName, VenueId, LayoutImageWidth, LayoutImageHeight) VALUES "
                "(1,'Hall',1,30000,18000);"
                "INSERT INTO P_MealPeriodFloorPlan (Id, service_item_id, FloorPlanId) VALUES (1,1,1),(2,2,1);"
                // 200 tables in a grid of 20 × 10.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                " INSERT INTO P_Tables (id, VenueId, TableName, Covers) SELECT i, 1, 'T'||i, 2+i%4 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<200)"
                " INSERT INTO P_FloorTables (Id, Table_Id, FloorPlanId, Covers, Smoke, XPos, YPos, Shape, ShapeWidth, "
                "ShapeHeight)"
                " SELECT i, i, 1, 2+i%4, i%9=0, 300+((i-1)%20)*1450, 300+((i-1)/20)*1700, i%3, 3, 3 FROM n;"
                // A year of closed checks, 685 a day, each on a table and with 8 lines.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<250000)"
                " INSERT INTO P_Check (id, CheckDate, CheckSerial, CheckStatus, service_item_id, NumberOfGuest, ExpectedDuration,"
                " CheckCreationTime, CloseCheckTime)"
                " SELECT i, date('2026-03-03', '-'||((i-1)/685)||' days')||' 00:00:00', i, 'C', 1+i%2, 2, 60,"
                " datetime('2026-03-03', '-'||((i-1)/685)||' days', '+'||(11*60+(i%600))||' minutes'),"
                " datetime('2026-03-03', '-'||((i-1)/685)||' days', '+'||(12*60+(i%600))||' minutes') FROM n;"
                "INSERT INTO P_ResTableCheck (id, table_id, CheckId) SELECT id, 1+id%200, id FROM P_Check;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<2000000)"
                " INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, OrderItemStatus,"
                " ToServeQuantity) SELECT i, (i-1)/8+1, 1+i%50, 'x', 'F', 1, 10, 'S', 0 FROM n;"
                // Today: 40 open checks with 500 lines to serve, 30 checks already billed.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<40)"
                " INSERT INTO P_Check (id, CheckDate, CheckSerial, CheckStatus, service_item_id, NumberOfGuest, ExpectedDuration,"
                " CheckCreationTime) SELECT 300000+i, '2026-03-04 00:00:00', 300000+i, 'O', 2, 2, 60,"
                " '2026-03-04 18:'||printf('%02d', i)||':00' FROM n;"
                "INSERT INTO P_ResTableCheck (id, table_id, CheckId) SELECT id, id-300000, id FROM P_Check WHERE id>300000;"
                "UPDATE P_Tables SET TableStatus='ORDERED' WHERE id<=40;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<500)"
                " INSERT INTO P_CheckDtls (id, CheckId, ItemId, ItemName, ItemType, Quantity, Price, OrderItemStatus,"
                " ToServeQuantity) SELECT 3000000+i, 300001+(i-1)%40, 1+i%50, 'x', 'F', 1, 10, 'N', i%2 FROM n;"
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<30)"
                " INSERT INTO P_Check (id, CheckDate, CheckSerial, CheckStatus, service_item_id, NumberOfGuest, ExpectedDuration,"
                " CheckCreationTime, CloseCheckTime) SELECT 300100+i, '2026-03-04 00:00:00', 300100+i, 'C', 2, 2, 60,"
                " '2026-03-04 17:00:00', '2026-03-04 19:'||printf('%02d', i)||':00' FROM n;"
                "INSERT INTO P_ResTableCheck (id, table_id, CheckId) SELECT id, 40+id-300100, id FROM P_Check WHERE id>300100;"
                "UPDATE P_Tables SET TableStatus='BILLED' WHERE id BETWEEN 41 AND 70;"
                // 110,000 bookings, 300 a day; the year's table rows were ordered or cancelled,
                // today's are booked, arrived or seated.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<110000)"
                " INSERT INTO P_Reservation (booking_id, calendar_date, schedule_time, duration, ReservedCovers, service_item_id,"
                " handle_status, MarkFlag, isConfirmed)"
                " SELECT i, date('2026-03-04', '-'||((110000-i)/300)||' days')||' 00:00:00',"
                " '1899-12-30 '||printf('%02d', 11+i%11)||':'||printf('%02d', (i*7)%60)||':00', 90, 2+i%6, 1+(i%11>=6),"
                " CASE WHEN i%17=0 THEN 'CANCEL' ELSE 'SET' END, i%10, i%3=0 FROM n;"
                "INSERT INTO P_TableReserved (id, booking_id, table_id, covers, ReserveStatus, ArrivalTime)"
                " SELECT booking_id, booking_id, 1+booking_id%200, ReservedCovers,"
                " CASE WHEN calendar_date < '2026-03-04' THEN CASE WHEN booking_id%17=0 THEN 'CANCEL' ELSE 'ORDERED' END"
                " WHEN booking_id%10=1 THEN 'ARRIVED' WHEN booking_id%10=2 THEN 'SEATED' ELSE 'SET' END,"
                " CASE WHEN calendar_date = '2026-03-04 00:00:00' AND booking_id%10 IN (1,2) THEN '2026-03-04 19:30:00' END"
                " FROM P_Reservation;"
                // Dated blocks: two tables a day for the year, and today's.
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i+1 FROM n WHERE i<730)"
                " INSERT INTO P_BlockedServiceTableDate (calendar_date, service_item_id, table_id, BlockFromTime, BlockToTime, "
                "Status)"
                " SELECT date('2026-03-04', '-'||(i/2)||' days')||' 00:00:00', CASE WHEN i%2=0 THEN NULL ELSE 2 END,"
                " 100+i%100, NULL, NULL, 1-(i%5=0) FROM n;"
                "INSERT INTO P_Service_Table (table_id, floorplan_id, status) VALUES (150,1,1),(151,1,1),(152,1,1);"));
            // Has to come before the block ends: closing the connection with the transaction open
            // would lose the rows.
            c->Commit();
        }
        conn = qv::OpenDatabase(path);
        lang = qvbench::LanguageDatabase();
    }
};

// Adds to the lent connection the settings and the fixed time that the table screen works with.
// Each benchmark creates one before Screen() and keeps it until its end.
class Lend : public qvbench::LendConnection {
public:
    explicit Lend(Fixture& f) : LendConnection(f.conn, &f.lang)
    {
        auto& s = qv::g();
        s.gSystemType = qv::enDineIn;
        s.gCurrentTime = kNow;
        // The stored time and the clock get the same moment, so code reading either one sees the
        // fixture's day and not the day of the run.
        qv::clock::SetOverride(kNow);
    }
    // Runs before the base destructor, so the real clock is back before the base class does its
    // own clean-up.
    ~Lend() { qv::clock::SetOverride(std::nullopt); }
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// Makes a screen ready for its first refresh, outside any timed loop. It sets the service and
// venue, then the date, then loads the plan, and marks the screen ready only after that. It needs
// a Lend in place, as the data and the time come from there.
std::unique_ptr<qv::floorplan::TableLayoutLogic> Screen()
{
    menu::TableLayoutRequest r;
    r.AppMode = qv::floorplan::kModeDineIn;
    // Service item 2 is the fixture's Dinner, the one today's open and billed checks carry, and
    // venue 1 is its only hall.
    r.ServiceItemId = 2;
    r.VenueID = 1;
    r.IsWalkin = true;
    auto l = std::make_unique<qv::floorplan::TableLayoutLogic>(r);
    l->InitService();
    l->InitVenue();
    l->SetShownDate(kToday);
    l->LoadFloorPlan();
    l->SetReady(true);
    // Called here, ahead of the loops that ask for a colour per table.
    qv::rules::GetTableColorScheme();
    return l;
}

// The 60-second refresh: the window, the readers, tags, captions, colours and counters.
void BM_FloorPlanRefresh200Tables(benchmark::State& st)
{
    Lend lend(F());
    auto l = Screen();
    for (auto _ : st) {
        if (l->RefreshModel() != qv::floorplan::TableLayoutLogic::RefreshResult::Done) st.SkipWithError("refresh failed");
        // The sum has no meaning of its own; it gives the colour lookups a result that the
        // compiler may not discard.
        long colours = 0;
        for (const auto& t : l->Tables()) colours += qv::rules::GetTableStateColor(static_cast<int>(t.DisplayState)).toInt();
        benchmark::DoNotOptimize(colours);
    }
    // Taken from the last refresh, after the loop, so reading the sizes costs the figure nothing.
    st.counters["tables"] = static_cast<double>(l->Tables().size());
    st.counters["dayRows"] = static_cast<double>(l->Model().reservedRows.size());
}
QV_FIGURE(BM_FloorPlanRefresh200Tables, "floor plan refresh, 200 tables", qvbench::AtMost(20));

// The time grid of the refreshed day: 200 table columns of 96 quarter-hour rows, its bars,
// lines and blocks, from the rows the refresh read (no painting).
void BM_FloorPlanGrid200Tables(benchmark::State& st)
{
    Lend lend(F());
    auto l = Screen();
    // One refresh outside the loop supplies the rows; the loop then rebuilds only the grid from
    // them.
    if (l->RefreshModel() != qv::floorplan::TableLayoutLogic::RefreshResult::Done) st.SkipWithError("refresh failed");
    for (auto _ : st) {
        l->RefreshGrid(true);
        // Reading one cell keeps the grid's work in use. The indexes must lie inside the grid: 80
        // of 96 rows, 100 of 200 columns.
        benchmark::DoNotOptimize(l->Grid().Cell(80, 100).colourState);
    }
    // The cast comes before the product, so it is formed as a double. 96 rows by 200 columns would
    // give 19200.
    st.counters["cells"] = static_cast<double>(l->Grid().Rows()) * l->Grid().Cols();
}
// Registered with the benchmark library directly, with no caption or target time.
BENCHMARK(BM_FloorPlanGrid200Tables)->Unit(benchmark::kMillisecond);

// The redraw: 200 tables updated in place and one paint of a full-HD view.
void BM_FloorPlanDraw200Tables(benchmark::State& st)
{
    Lend lend(F());
    auto l = Screen();
    if (l->RefreshModel() != qv::floorplan::TableLayoutLogic::RefreshResult::Done) st.SkipWithError("refresh failed");
    floorplan_ui::FloorPlanView view;
    view.resize(1920, 1080);
    view.show();
    // The image has the size of the view, and Qt's raster painter works fastest on the
    // premultiplied format.
    QImage image(1920, 1080, QImage::Format_ARGB32_Premultiplied);
    // A reference into the model. It stays usable through the loop because nothing in there
    // refreshes the model.
    const auto& tables = l->Tables();
    // Must come before the loop, which reaches the items by index up to this count.
    view.SetTableCount(static_cast<int>(tables.size()));
    // Changes the looks from one pass to the next, so no pass merely sets again what the items
    // already show.
    int round = 0;
    for (auto _ : st) {
        ++round;
        for (int i = 0; i < static_cast<int>(tables.size()); ++i) {
            const auto& t = tables[i];
            floorplan_ui::TableLook look;
            // Shifts each table to another of the states 0 to 10: state 3 in round 9 gives 12 % 11
            // = 1.
            const long bgr = qv::rules::GetTableStateColor(static_cast<int>((t.DisplayState + round) % 11)).toInt();
            // The colour number holds red in its lowest byte, then green, then blue: 255 becomes
            // QColor(255, 0, 0). Passing the number to QColor whole would swap red and blue.
            look.fill = QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
            look.caption = t.TableName + QStringLiteral("\n(") + QString::number(t.Covers) + u')';
            // Present in odd rounds and empty in even ones, so the caption text really changes
            // between paints.
            look.diningTime = round % 2 ? t.DiningTimeCaption : QString();
            look.reserveTag = t.ReservedTag ? t.ReserveTagCaption : QString();
            look.reservedIcon = t.ReservedTag ? QStringLiteral("RESERVEFLAG") : QString();
            look.smoke = t.Smoke;
            look.tabStatus = t.KitchenPending;
            // The remainder is taken before the comparison, so one table of the 200 is selected in
            // a round: table 1 in round 1, table 0 in round 200.
            look.selected = i == round % 200;
            view.Item(i)->Set(qv::floorplan::SizeTableShape(t.PosLeft, t.PosTop, t.ShapeWidth, t.ShapeHeight),
                              qv::floorplan::ShapeOf(t.Shape), look);
        }
        // Follows the placing of all the items, so that the scene's bounds are current when the
        // view is painted.
        view.UpdateSceneRect();
        QPainter p(&image);
        // Paints into the image at once, within the timed pass, without waiting for the event
        // loop.
        view.render(&p);
        // Ends the painting before the pixels are read. constBits() then gives them without
        // detaching, so no copy of the image is timed.
        p.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}
QV_FIGURE(BM_FloorPlanDraw200Tables, "floor plan redraw, 200 tables", qvbench::NoTarget());

} // namespace
