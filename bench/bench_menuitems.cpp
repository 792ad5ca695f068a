// The menu-item screens on the busy year: saving a food item with three sub-items and a new
// price mode pushed to its menu buttons, in one commit, is to cost at most two bare single-row
// commits; the food item list (the query and the grid's rows) is to open within 20 ms; the
// test a meal period's delete makes for bookings naming it, over the year's bookings, within
// 2 ms. The item saved is put back as it was.
#include "BenchTable.h"
#include "LendConnection.h"
#include "core/ui/ListGrid.h"
#include "menuitems/FoodItem.h"
#include "menuitems/FoodItemList.h"
#include "menuitems/MealPeriods.h"

#include <QTableWidget>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct Fixture {
    std::unique_ptr<qv::IConnection> conn = qv::OpenDatabase(qvbench::BusyYearPath());
    std::unique_ptr<qv::IConnection> lang = qvbench::LanguageDatabase();
};

Fixture& F()
{
    static Fixture f;
    return f;
}

// Lent as a super user: the screens' modify rights pass.
class Lend : public qvbench::LendConnection {
public:
    Lend() : LendConnection(F().conn, &F().lang)
    {
        wasSuper_ = qv::g().gIsSuperUser;
        qv::g().gIsSuperUser = true;
    }
    ~Lend() { qv::g().gIsSuperUser = wasSuper_; }

private:
    bool wasSuper_ = false;
};

long One(const QString& sql, const qv::Params& p = {})
{
    qv::Recordset rs = qv::g().gConn->Query(sql, p);
    return rs.eof() ? 0 : static_cast<long>(rs[0].toInt());
}

void BM_FoodItemSave(benchmark::State& st)
{
    Lend lend;
    if (!qvbench::WaitForWriters(*qv::g().gConn, st, "BM_FoodItemSave")) return;
    // The food item with the most menu buttons, so the price-mode push writes the most rows.
    const long id = One(QStringLiteral("SELECT i.id FROM P_FoodItem i LEFT JOIN P_ItemMenu m ON m.ItemId=i.id"
                                       " WHERE i.ItemType='F' AND i.CategoryId IS NOT NULL GROUP BY i.id"
                                       " ORDER BY COUNT(m.ItemId) DESC, i.id LIMIT 1"));
    const auto loaded = menuitems::LoadFoodItem(id);
    if (!loaded) {
        st.SkipWithError("no food item to save");
        return;
    }
    menuitems::FoodItemRecord r = loaded->record;
    if (r.KitchenId <= 0) r.KitchenId = One(QStringLiteral("SELECT MIN(id) FROM P_Kitchen"));
    if (r.PrinterId <= 0) r.PrinterId = One(QStringLiteral("SELECT MIN(id) FROM P_Printer"));
    std::vector<long> keys;
    qv::Recordset others = qv::g().gConn->Query(
        QStringLiteral("SELECT id FROM P_FoodItem WHERE ItemType='F' AND id<>? ORDER BY id LIMIT 3"), {id});
    for (; !others.eof(); others.MoveNext()) keys.push_back(static_cast<long>(others[0].toInt()));
    const auto subItems = menuitems::MergeSubItems(loaded->subItems, keys);
    const menuitems::RequiredLabels labels{QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Kitchen"),
                                           QStringLiteral("Printer")};
    QString stored = loaded->priceMode;
    int n = 0;
    for (auto _ : st) {
        // Price mode A and M in turn: every save pushes a changed mode to the buttons.
        r.ShowPriceModeIndex = ++n % 2;
        const auto saved = menuitems::SaveFoodItem(r, subItems, stored, labels);
        if (saved.outcome != menuitems::SaveOutcome::Saved) {
            st.SkipWithError("the save failed: see resterr.log");
            break;
        }
        stored = menuitems::PriceModeCode(r.ShowPriceModeIndex);
    }
    st.counters["buttons"] =
        static_cast<double>(One(QStringLiteral("SELECT COUNT(*) FROM P_ItemMenu WHERE ItemId=?"), {id}));
    // Put back as it was loaded.
    menuitems::SaveFoodItem(loaded->record, loaded->subItems, stored, labels);
}
QV_FIGURE(BM_FoodItemSave, "food item save (three sub-items, price-mode push)", qvbench::RatioOf(2, "bare single-row commit"));

// The list as the screen opens it: every item with its captions, put in the grid.
void BM_FoodItemList(benchmark::State& st)
{
    Lend lend;
    QTableWidget* grid = qvui::NewListGrid(QStringLiteral("flex"), nullptr);
    qvui::SetFormatString(grid, QStringLiteral("Id|1|2|3|4|5|6|7|8|9|10|11|12|13"));
    size_t shown = 0;
    for (auto _ : st) {
        const auto rows = menuitems::ReadFoodItemList(false);
        std::vector<QStringList> cells;
        cells.reserve(rows.size());
        for (const auto& r : rows)
            cells.push_back({QString::number(r.id), r.category, r.code, r.name, r.level, r.type,
                             QString::number(r.price.toDouble(), 'f', 2), QString(), r.kitchen, r.printer, r.priceMode, r.group,
                             r.cookTime, r.status});
        qvui::SetRows(grid, cells);
        shown = rows.size();
    }
    st.counters["items"] = static_cast<double>(shown);
    delete grid;
}
QV_FIGURE(BM_FoodItemList, "food item list opening", qvbench::AtMost(20));

// The bookings test of a meal period's delete, on the period with the fewest bookings (none
// found is the longest answer to give) and on the one with the most.
void BM_MealPeriodDeleteTest(benchmark::State& st)
{
    Lend lend;
    const long fewest = One(QStringLiteral("SELECT p.Service_Item_Id FROM P_MealPeriodItem p LEFT JOIN P_Reservation r"
                                           " ON r.service_item_id=p.Service_Item_Id GROUP BY p.Service_Item_Id"
                                           " ORDER BY COUNT(r.booking_id), p.Service_Item_Id LIMIT 1"));
    const long most = One(QStringLiteral("SELECT service_item_id FROM P_Reservation GROUP BY service_item_id"
                                         " ORDER BY COUNT(*) DESC LIMIT 1"));
    bool booked = false;
    for (auto _ : st) {
        booked = menuitems::PeriodBooked(fewest);
        benchmark::DoNotOptimize(menuitems::PeriodBooked(most));
    }
    st.counters["bookings"] = static_cast<double>(One(QStringLiteral("SELECT COUNT(*) FROM P_Reservation")));
    st.counters["leastBooked"] = booked ? 1 : 0;
}
QV_FIGURE(BM_MealPeriodDeleteTest, "meal-period delete test, year of bookings", qvbench::AtMost(2));

} // namespace
