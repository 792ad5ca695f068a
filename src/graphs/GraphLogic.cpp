/*
 * Turns a statistic's number and the user's choices into SQL, and the result into a grid, a chart
 * and a page to print, without touching a screen. MakeStatGraph supplies a template with its own
 * bound values, BuildCondition the date and criterion terms, and ExpandStatement merges both so
 * that the values stand in placeholder order. MakeGrid then drops the leading blank row and keeps
 * texts and numbers side by side, from which MakeChartData picks categories and series.
 * AutoRotation and PrintPage hold the changing state of the 3D view and of the print preview; the
 * other functions mostly compute from their arguments.
 */
#include "graphs/GraphLogic.h"

#include "core/AmountText.h"
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <QSet>
#include <QtMath>
#include <algorithm>
#include <array>
#include <cmath>

namespace qv::graphs {

namespace {

const char* const kModule = "GraphLogic";

QString T(long n) { return bas_common::GetLangText(n); }

// The position in this array is the kind, so its order must match the cases of MakeStatGraph.
const std::array<const char*, 17> kMenuCodes = {
    "GPHSVRTIPS", "GPHPERSALE", "GPHTOPCUST", "GPHVNUSALE", "GPHITMSALE", "GPHCATSALE",
    "GPHWPSALE",  "GPHWVSALE",  "GPHPAYMETH", "GPHTBLSALE", "GPHRESTYPE", "GPHWISALE",
    "GPHRESWALK", "GPHDURATIO", "GPHMBREVST", "GPHINVDEP",  "GPHRESVREF"};

// The blank row each statement begins with, which the grid skips: sorted first, as Null sorts
// before every value. Added with "union all": a plain union would merge equal rows, so two
// items or venues of one name that sold alike would show as one. The rows are ordered on
// every column, so a row whose first column is Null too (sales without a cashier) still
// follows the blank row.
QString WithBlankRow(const QString& select, int columns)
{
    // For three columns this appends "union all select null,null,null from sdummy order by 1,2,3".
    // The column count must equal that of the given select, or the union is invalid SQL.
    QStringList nulls, order;
    for (int i = 0; i < columns; ++i) {
        nulls << QStringLiteral("null");
        order << QString::number(i + 1);
    }
    return select + QStringLiteral(" union all select ") + nulls.join(u',') + QStringLiteral(" from sdummy order by ") +
           order.join(u',');
}

// The sales by weekday of kinds 6, 7 and 11: the weekday number (hidden), its name in the
// current language, the sum. The names are bound, so the grouping is on the number alone.
StatGraph Weekly(const QString& source, int criteriaType)
{
    const QString wd = modSQLConv::SQLWeekday(QStringLiteral("CheckDate"));
    StatGraph g;
    QString names = QStringLiteral("CASE ") + wd;
    // Seven placeholders and seven values are added in the same order; they stand before "&s1", so
    // they bind ahead of the condition's values.
    for (int d = 1; d <= 7; ++d) {
        names += QStringLiteral(" WHEN %1 THEN ?").arg(d);
        g.values.push_back(T(558 + d)); // 559 Sunday .. 565 Saturday, weekday 1 = Sunday
    }
    names += QStringLiteral(" END");
    // The three texts go into one arg call on purpose: Qt then replaces the markers in a single
    // pass and does not look for markers inside the inserted SQL.
    g.templ = WithBlankRow(QStringLiteral("select %1, %2, sum(TotalPrice) from %3 &s1 group by %1").arg(wd, names, source), 3);
    g.headings = {QString(), T(3809), T(3806)};
    g.gridColWidth = QStringLiteral("0,70,30");
    g.criteriaType = criteriaType;
    return g;
}

// Leaves the statistic's own values empty. A select that contains "?" needs its values set by the
// caller afterwards, one for each and in order.
StatGraph Simple(const QString& select, int columns, const QStringList& headings, const QString& widths, int criteriaType)
{
    StatGraph g;
    g.templ = WithBlankRow(select, columns);
    g.headings = headings;
    g.gridColWidth = widths;
    g.criteriaType = criteriaType;
    return g;
}

// Dining time in half-open buckets: 15 minutes is in "15-30", never in "< 15" as well. Each
// bucket counts over an inner select that holds the condition, so the statement stands with
// or without one.
StatGraph Duration()
{
    struct Bucket {
        long text;
        int from; // minutes, inclusive; -1 none
        int to;   // minutes, exclusive; -1 none
    };
    static const Bucket buckets[] = {{51010, -1, 15}, {51011, 15, 30}, {51012, 30, 45}, {51013, 45, 60},
                                     {51014, 60, 75}, {51015, 75, 90}, {51016, 90, -1}};
    StatGraph g;
    QStringList selects;
    int i = 0;
    for (const Bucket& b : buckets) {
        QStringList terms;
        if (b.from >= 0) terms << QStringLiteral("duration >= %1").arg(b.from);
        if (b.to >= 0) terms << QStringLiteral("duration < %1").arg(b.to);
        // Each bucket brings one "?" and one "&s1", so the final values alternate: a label, the
        // condition's values, the next label, and so on.
        selects << QStringLiteral("select ?, count(*) from (select duration from qStatDiningDuration &s1) where %1")
                       .arg(terms.join(QStringLiteral(" and ")));
        // The number in front makes the sort on the label text follow the bucket order, "0: " to
        // "6: ". It also keeps the rows distinct, so the plain "union" cannot merge two buckets
        // with equal counts.
        g.values.push_back(QStringLiteral("%1: ").arg(i++) + T(b.text));
    }
    g.templ = WithBlankRow(selects.join(QStringLiteral(" union ")), 2);
    g.headings = {T(51003), T(51004)};
    g.gridColWidth = QStringLiteral("15,15");
    g.criteriaType = kMealPeriod;
    return g;
}

// Booking statuses named in the current language; a code no caption knows shows as stored.
StatGraph Statuses()
{
    static const char* const codes[] = {"SET", "ARRIVED", "CANCEL", "NOSHOW", "DELETED", "UNASSIGN", "NEW", "DENY"};
    StatGraph g;
    QString e = QStringLiteral("CASE handle_status");
    // The codes are fixed literals and can stand in the SQL; the captions are bound, pushed in the
    // order of their WHEN branches.
    for (const char* c : codes) {
        e += QStringLiteral(" WHEN '%1' THEN ?").arg(QString::fromLatin1(c));
        g.values.push_back(bas_common::GetResvStatusText(QString::fromLatin1(c)));
    }
    e += QStringLiteral(" ELSE handle_status END");
    // Grouped on the stored code rather than the caption, so two statuses with the same caption
    // remain two rows.
    g.templ = WithBlankRow(QStringLiteral("select %1, count(*) from qStatResvStatus &s1 group by handle_status").arg(e), 2);
    g.headings = {T(51005), T(51006)};
    g.gridColWidth = QStringLiteral("70,30");
    g.criteriaType = kCustomerType;
    return g;
}

} // namespace

// ---- criterion lists ----

CriterionList LoadCriterionList(int criteriaType)
{
    CriterionList list;
    // This list needs no database. Its value 2 means no restriction, which BuildCondition
    // recognises, so the two places must change together.
    if (criteriaType == kCustomerType) {
        list.entries = {{T(3484), 0}, {T(3483), 1}, {T(4612), 2}};
        list.selected = 2;
        return list;
    }
    QString sql;
    QString proc;
    switch (criteriaType) {
    case kVenue:
        sql = QStringLiteral("select id, VenueName from P_Venue where rec_status = 'A' order by VenueName");
        proc = QStringLiteral("InitVenue");
        break;
    case kMealPeriod:
        sql = QStringLiteral("select Service_Item_Id, MealPeriodDesc from qryServiceDtls "
                             "where rec_status = 'A' and Service_Item_Id is not null order by MealPeriodDesc");
        proc = QStringLiteral("InitPeriod");
        break;
    case kMenuItem:
        // The coalesce calls matter because joining a Null with || gives Null, which would lose
        // the whole label when one part is missing.
        sql = QStringLiteral("select id, coalesce(Categoryname, '') || '-' || coalesce(descriptionLang1, '') "
                             "from qryFoodCategoryItem where ItemType in ('C', 'B', 'F') and rec_status = 'A' order by 2");
        proc = QStringLiteral("InitItem");
        break;
    case kFoodCategory:
        sql = QStringLiteral("select Id, CategoryName from P_FoodCategory where rec_status = 'A' order by CategoryName");
        proc = QStringLiteral("InitFoodCategory");
        break;
    case kInventoryItem:
        sql = QStringLiteral("select i.id, g.InventoryGroupName || ' - ' || coalesce(i.InventoryItemName, '') "
                             "from P_InventoryGroup g join P_InventoryItem i on i.InventoryGroupId = g.id "
                             "where g.rec_status = 'A' and i.rec_status = 'A' "
                             "order by g.InventoryGroupName, i.DisplaySequence");
        proc = QStringLiteral("InitInventoryItem");
        break;
    // An unlisted type returns an empty list that is not marked as failed, so a caller can tell
    // "nothing to choose" from a database error.
    default: return list;
    }
    Recordset rs = bas_common::OpenRecordset(sql, {}, QString::fromLatin1(kModule), proc);
    if (!rs.IsOpen()) {
        list.failed = true;
        return list;
    }
    for (const auto& row : rs.Rows()) list.entries.push_back({row[1].toString(), static_cast<long>(row[0].toInt())});
    // With no rows the selection stays -1, since there is no entry 0 to select.
    if (!list.entries.empty()) list.selected = 0;
    return list;
}

// ---- the condition ----

Condition BuildCondition(const ConditionInput& in)
{
    // Indexed by CriteriaType, so the order follows that enum. The null entry for kNoCriterion is
    // kept out of reach by the range check below.
    static const char* const columns[] = {nullptr, "Venueid", "service_item_id", "id", "Categoryid", "id", "CustType"};
    QStringList terms;
    Condition c;
    if (in.from) {
        terms << QStringLiteral("CheckDate >= ?");
        c.values.push_back(QDateTime(*in.from, QTime(0, 0)));
    }
    // The upper bound is exclusive and one day on: "to" 31 January gives CheckDate before 1
    // February 00:00, so rows with a time later on the 31st would count too.
    if (in.to) {
        terms << QStringLiteral("CheckDate < ?");
        c.values.push_back(QDateTime(in.to->addDays(1), QTime(0, 0)));
    }
    // For customer types the value 2 adds no term; for the other criterion types 2 is an ordinary
    // id and does filter.
    const bool allTypes = in.criteriaType == kCustomerType && in.criterionValue && *in.criterionValue == 2;
    if (in.criteriaType >= kVenue && in.criteriaType <= kCustomerType && in.criterionValue && !allTypes) {
        terms << QString::fromLatin1(columns[in.criteriaType]) + QStringLiteral(" = ?");
        c.values.push_back(*in.criterionValue);
    }
    // Each term was added together with its value, so the "?" marks in the joined text match the
    // order of the values. Without terms the text is empty and ExpandStatement writes no "where".
    c.text = terms.join(QStringLiteral(" and "));
    return c;
}

// Walks the template from left to right and collects values as their placeholders are met. With
// own value A and a condition "CheckDate >= ?" holding D, "select ?, count(*) from q &s1" ends in
// " where CheckDate >= ?" and binds A, then D.
Statement ExpandStatement(const QString& templ, const Params& ownValues, const Condition& condition)
{
    static const QString token = QStringLiteral("&s1");
    const QString where = condition.text.isEmpty() ? QString() : QStringLiteral(" where ") + condition.text;
    Statement s;
    size_t own = 0;
    for (qsizetype i = 0; i < templ.size();) {
        if (templ.mid(i, token.size()) == token) {
            // The condition is appended to the output and not scanned, so its "?" marks do not use
            // up the statistic's own values.
            s.sql += where;
            if (!where.isEmpty()) s.values.insert(s.values.end(), condition.values.begin(), condition.values.end());
            i += token.size();
            continue;
        }
        // A "?" met after the own values have run out is copied without a value, so a template
        // must supply exactly as many values as it has marks.
        if (templ[i] == u'?' && own < ownValues.size()) s.values.push_back(ownValues[own++]);
        s.sql += templ[i++];
    }
    return s;
}

// ---- the statistics ----

QString MenuCodeOfKind(int kind)
{
    if (kind < 0 || kind >= static_cast<int>(kMenuCodes.size())) return {};
    return QString::fromLatin1(kMenuCodes[static_cast<size_t>(kind)]);
}

int KindOfMenuCode(const QString& code)
{
    for (size_t i = 0; i < kMenuCodes.size(); ++i)
        if (code.compare(QString::fromLatin1(kMenuCodes[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

std::optional<StatGraph> MakeStatGraph(int kind)
{
    const QString ab = QStringLiteral("70,30");
    switch (kind) {
    // The left join keeps the sums of an EmployeeID without an employee row, with a Null name. The
    // id column has width 0, which hides it from the grid and the chart.
    case 0:
        // Summed per cashier first and named after, so the year's payments are grouped on a
        // number and the employee row is read once per cashier, not once per payment.
        return Simple(QStringLiteral("select t.EmployeeID, e.EmployeeName, t.Amount, t.Tips from (select EmployeeID, "
                                     "sum(Amount) as Amount, sum(Tips) as Tips from qStatServerTips &s1 group by EmployeeID) t "
                                     "left join P_Employee e on e.EmployeeId = t.EmployeeID"),
                      4, {QString(), T(3504), T(3805), T(4542)}, QStringLiteral("0,50,20,20"), kNoCriterion);
    case 1:
        return Simple(QStringLiteral("select Period, sum(TotalPrice) from qStatSalesByPeriod &s1 group by Period"), 2,
                      {T(3182), T(3805)}, ab, kNoCriterion);
    // The inner "order by 3 desc limit 10" picks the customers; the outer ordering only arranges
    // the chosen ten, so moving the limit outward would change who is shown.
    case 2:
        // The ten customers of the largest sums; the ordering of the blank row sorts them by number.
        return Simple(QStringLiteral("select membership_no, Cust_name, TotalPrice from (select membership_no, Cust_name, "
                                     "sum(TotalPrice) as TotalPrice from qStatTop10Customer &s1 "
                                     "group by membership_no, Cust_name order by 3 desc limit 10)"),
                      3, {T(3807), T(252), T(3806)}, QStringLiteral("0,70,30"), kNoCriterion);
    // Grouping on the id as well as the name keeps two venues of the same name apart, although the
    // id is not selected.
    case 3:
        return Simple(QStringLiteral("select VenueName, sum(TotalPrice) from qStatSalesByVenue &s1 group by Venueid, VenueName"),
                      2, {T(3009), T(3806)}, ab, kNoCriterion);
    case 4:
        return Simple(QStringLiteral("select ItemName, sum(TotalPrice) from qStatSalesByItem &s1 group by id, ItemName"), 2,
                      {T(3238), T(3806)}, ab, kFoodCategory);
    case 5:
        return Simple(QStringLiteral("select CategoryName, sum(TotalPrice) from qStatSalesByFoodCategory &s1 "
                                     "group by id, CategoryName"),
                      2, {T(3254), T(3806)}, ab, kNoCriterion);
    case 6: return Weekly(QStringLiteral("qStatSalesByPeriod"), kMealPeriod);
    case 7: return Weekly(QStringLiteral("qStatSalesByVenue"), kVenue);
    case 8:
        return Simple(QStringLiteral("select PaymentMethod, sum(Amount) from qStatPaymentMethod &s1 group by PaymentMethod"), 2,
                      {T(3252), T(407)}, ab, kNoCriterion);
    case 9:
        return Simple(QStringLiteral("select TableName, sum(TotalPrice) from qStatSalesByTable &s1 group by TableName"), 2,
                      {T(3066), T(3806)}, ab, kVenue);
    // Grouping on the comparison, not on the type itself, puts every non-zero type into one row.
    // The two values follow the THEN and ELSE order.
    case 10: {
        StatGraph g = Simple(QStringLiteral("select CASE WHEN ReserveCustomerType = 0 THEN ? ELSE ? END, count(*) "
                                            "from qStatReservationType &s1 group by ReserveCustomerType = 0"),
                             2, {T(264), T(4326)}, ab, kMealPeriod);
        g.values = {T(3484), T(3810)};
        return g;
    }
    case 11: return Weekly(QStringLiteral("qStatSalesByItem"), kMenuItem);
    // Here the test is "<> 0", so the first value names the walk-ins, the reverse of the zero test
    // in kind 10.
    case 12: {
        StatGraph g = Simple(QStringLiteral("select CASE WHEN isWalkin <> 0 THEN ? ELSE ? END, count(*) "
                                            "from qStatResvWalkin &s1 group by isWalkin <> 0"),
                             2, {T(117), T(582)}, ab, kMealPeriod);
        g.values = {T(51001), T(51002)};
        return g;
    }
    case 13: return Duration();
    case 14: return Statuses();
    case 15: {
        // The days follow the stored date, not their shown text: in the delivered "MM/dd/yy"
        // the text of 2 January would sort before that of 30 December of the year before.
        // The blank row's Null date still sorts first.
        StatGraph g = Simple(QString(), 2, {T(3897), T(4458)}, ab, kInventoryItem);
        // Replaces the template Simple made from an empty select; of Simple's work the headings,
        // widths and criterion type are kept. The outer select orders by DayKey but does not
        // return it, so the grid has two columns.
        g.templ = QStringLiteral("select DayText, UnitUse from (select %1 as DayText, UnitUse, CheckDate as DayKey "
                                 "from qstatRecipeUnitUse &s1 union all select null, null, null from sdummy) order by DayKey")
                      .arg(modSQLConv::SQLFormatDate(QStringLiteral("CheckDate")));
        return g;
    }
    case 16:
        return Simple(QStringLiteral("select SourceName, count(*) from qstatReferral &s1 group by SourceName"), 2,
                      {T(269), T(582)}, ab, kCustomerType);
    default: return std::nullopt;
    }
}

// ---- the grid ----

std::vector<int> ParseWidths(const QString& gridColWidth)
{
    std::vector<int> widths;
    if (gridColWidth.trimmed().isEmpty()) return widths;
    // A part that is empty or no number still yields an entry, so later widths stay aligned with
    // their columns. Negative widths become 0 and so hide the column.
    for (const QString& part : gridColWidth.split(u',')) widths.push_back(std::max(0, part.trimmed().toInt()));
    return widths;
}

std::vector<int> ColumnPixels(const std::vector<int>& percents, int usableWidth, int reserve)
{
    std::vector<int> px;
    // A reserve wider than the grid gives no room rather than negative widths.
    const double room = std::max(0, usableWidth - reserve);
    // Under the default rounding mode halves go to the even neighbour: with a room of 25, 70
    // percent is 17.5 and gives 18, 30 percent is 7.5 and gives 8. Each column is rounded on its
    // own, so the sum can differ slightly from the room.
    for (int p : percents) px.push_back(static_cast<int>(std::nearbyint(room * p / 100.0)));
    return px;
}

GridModel MakeGrid(const Recordset& result, const QStringList& headings, const QString& gridColWidth)
{
    GridModel m;
    m.headings = headings;
    m.widths = ParseWidths(gridColWidth);
    const int columns = result.FieldCount();
    while (m.headings.size() < columns) m.headings << result.FieldName(static_cast<int>(m.headings.size()));
    // A column counts as numeric as soon as one of its cells holds a number; Null cells do not
    // change that.
    m.numericColumn.assign(static_cast<size_t>(columns), false);
    bool first = true;
    for (const auto& row : result.Rows()) {
        const bool blank = std::all_of(row.begin(), row.end(), [](const Value& v) { return v.isNothing(); });
        // Just the first row can be the template's blank row. An entirely Null row further down is
        // data and stays in the grid.
        if (first && blank) {
            first = false;
            continue;
        }
        first = false;
        QStringList cells;
        std::vector<std::optional<double>> numbers;
        for (int c = 0; c < columns; ++c) {
            const Value& v = row[static_cast<size_t>(c)];
            if (v.type() == Value::Type::Real) {
                cells << qv::FormatAmount(v.toDouble());
                m.numericColumn[static_cast<size_t>(c)] = true;
            } else {
                cells << v.toString();
                if (v.type() == Value::Type::Integer) m.numericColumn[static_cast<size_t>(c)] = true;
            }
            // Cells without a number get an empty entry instead of being skipped, so texts and
            // numbers share the same column index.
            numbers.push_back(v.isNumber() ? std::optional<double>(v.toDouble()) : std::nullopt);
        }
        m.rows.push_back(cells);
        m.numbers.push_back(numbers);
    }
    return m;
}

// ---- the chart ----

std::pair<double, double> ValueAxisRange(const std::vector<std::vector<double>>& values)
{
    // Starting both ends at 0 keeps zero on the axis. Values 50 and 210 give 0 to about 231, while
    // -10 alone gives about -11 to 0.
    double low = 0, high = 0;
    for (const auto& v : values)
        for (double d : v) {
            low = std::min(low, d);
            high = std::max(high, d);
        }
    // Without this the axis would have no length when there are no values or all are 0.
    if (low == 0 && high == 0) return {0, 1};
    return {low * 1.1, high * 1.1};
}

// For 0 to 231 the rough step is 46.2 and the power 10. Steps of 10 and 20 need 24 and 12
// segments, more than 8; 50 needs 5, so the axis runs from 0 to 250 in 5 segments without
// decimals.
RoundAxis RoundValueAxis(double low, double high)
{
    RoundAxis a;
    // Written as a negation so that NaN also ends here. An empty or reversed range keeps the
    // default axis of 0 to 1, and the logarithm below gets a positive number.
    if (!(high > low)) return a;
    // About five steps: the smallest round step that covers the range in at most eight.
    const double rough = (high - low) / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    double step = power;
    // The factor 10 makes sure a step is found: it exceeds the rough step, so the range spans
    // fewer than five of them.
    for (double m : {1.0, 2.0, 5.0, 10.0}) {
        step = m * power;
        if ((std::ceil(high / step) - std::floor(low / step)) <= 8) break;
    }
    a.min = std::floor(low / step) * step;
    a.max = std::ceil(high / step) * step;
    a.segments = std::max(1, static_cast<int>(std::lround((a.max - a.min) / step)));
    // The small addend guards against a logarithm that lands just below a whole number, which
    // would add a decimal. A step of 0.2 gives 1 decimal, a step of 50 gives 0.
    a.decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
    return a;
}

ChartData MakeChartData(const GridModel& grid, bool seriesInRows)
{
    ChartData d;
    const int columns = static_cast<int>(grid.headings.size());
    // A column beyond the widths list counts as shown, so an empty list hides nothing.
    auto shown = [&grid](int c) { return c >= static_cast<int>(grid.widths.size()) || grid.widths[static_cast<size_t>(c)] > 0; };
    int label = 0;
    while (label < columns && !shown(label)) ++label;
    // With widths 0,50,20,20 column 1 becomes the label and columns 2 and 3 the series. If no
    // column is shown, label equals columns and there are no series.
    std::vector<int> seriesCols;
    for (int c = label + 1; c < columns; ++c)
        if (shown(c)) seriesCols.push_back(c);
    auto number = [&grid](size_t row, int c) {
        const auto& nums = grid.numbers[row];
        return static_cast<size_t>(c) < nums.size() ? nums[static_cast<size_t>(c)].value_or(0) : 0.0;
    };
    const QString labelTitle = grid.headings.value(label);
    // The value axis gets a title only when there is a single figure column; with several, no one
    // heading describes all the numbers.
    const QString onlySeries = seriesCols.size() == 1 ? grid.headings.value(seriesCols.front()) : QString();
    if (!seriesInRows) {
        for (const QStringList& row : grid.rows) d.categories << row.value(label);
        for (int c : seriesCols) {
            d.seriesNames << grid.headings.value(c);
            std::vector<double> v;
            for (size_t r = 0; r < grid.rows.size(); ++r) v.push_back(number(r, c));
            d.values.push_back(std::move(v));
        }
        d.categoryTitle = labelTitle;
    } else {
        // The swapped layout: headings become the categories and each grid row a series, so values
        // is still indexed by series first, then category.
        for (int c : seriesCols) d.categories << grid.headings.value(c);
        for (size_t r = 0; r < grid.rows.size(); ++r) {
            d.seriesNames << grid.rows[r].value(label);
            std::vector<double> v;
            for (int c : seriesCols) v.push_back(number(r, c));
            d.values.push_back(std::move(v));
        }
        d.seriesTitle = labelTitle;
    }
    d.valueTitle = onlySeries;
    return d;
}

QStringList ChartCategories(const QStringList& labels)
{
    QStringList out;
    QSet<QString> taken;
    for (const QString& label : labels) {
        // A Null label becomes an empty but non-null text, which the axis can keep as a category.
        QString text = label.isNull() ? QStringLiteral("") : label;
        while (taken.contains(text)) text += u' ';
        // The altered text is remembered too, so "A", "A", "A " become "A", "A " and "A" with two
        // blanks, and all stay distinct.
        taken.insert(text);
        out << text;
    }
    return out;
}

// Red is in the lowest byte: 0xDF9F20 gives red 32, green 159 and blue 223.
int RedFromRGB(long colour) { return static_cast<int>(colour & 0xFF); }
int GreenFromRGB(long colour) { return static_cast<int>((colour >> 8) & 0xFF); }
int BlueFromRGB(long colour) { return static_cast<int>((colour >> 16) & 0xFF); }

long SeriesColour(const ChartState& state, int series)
{
    if (auto it = state.seriesColours.find(series); it != state.seriesColours.end()) return it->second;
    // Blue, green, orange, violet, brick, teal, gold, grey: told apart on screen and on paper.
    static const long palette[] = {0xDF9F20, 0x53CA99, 0x25A6F6, 0xD55F6D, 0x3E59BF, 0x9C9C1F, 0x2BC3E8, 0x808080};
    const auto n = static_cast<int>(std::size(palette));
    // The second remainder brings a negative index into range: -1 gives entry 7, and 8 starts
    // again at entry 0.
    return palette[((series % n) + n) % n];
}

bool Is3D(ChartType type) { return type == ChartType::Bar3D || type == ChartType::Line3D || type == ChartType::Step3D; }

double WrapDegrees(double degrees)
{
    double d = std::fmod(degrees + 180.0, 360.0);
    // fmod keeps the sign of its first argument, so this is needed for negative input: -190 gives
    // -10, then 350, and finally 170. An angle of exactly 180 comes out as -180.
    if (d < 0) d += 360.0;
    return d - 180.0;
}

void AutoRotation::Start(double rotation, double elevation)
{
    // A second Start while turning must not jump by what was turned already.
    if (running_) return;
    running_ = true;
    rotation_ = rotation;
    elevation_ = elevation;
    turned_ = 0;
}

void AutoRotation::Stop()
{
    if (!running_) return;
    // The turned angle is folded into the base before it is cleared, so View returns the same
    // angle before and after Stop.
    rotation_ = WrapDegrees(rotation_ + turned_);
    turned_ = 0;
    running_ = false;
}

std::pair<double, double> AutoRotation::Advance(qint64 elapsedMs)
{
    if (running_) {
        // Clamping limits one tick to 200 ms, or 6 degrees, and a negative time turns nothing.
        const qint64 step = std::clamp<qint64>(elapsedMs, 0, kLongestStepMs);
        turned_ = std::fmod(turned_ + kDegreesPerSecond * static_cast<double>(step) / 1000.0, 360.0);
    }
    return View();
}

std::pair<double, double> AutoRotation::View() const { return {WrapDegrees(rotation_ + turned_), elevation_}; }

QSizeF ZoomedSize(const QSizeF& natural, int v) { return natural * (1.0 + std::clamp(v, 0, 100) / 100.0); }

// The left offset jumps from 840 at 0 to -400 at 1; it is not one straight line through both.
double PanLeft(int v) { return v <= 0 ? 840.0 : -400.0 * v; }
double PanTop(int v) { return -200.0 * std::max(0, v); }

// ---- the print page ----

PrintPage::PrintPage(const QSizeF& pageSize) : page_(pageSize)
{
    box_ = QRectF(120, 120, std::max(0.0, page_.width() - 200), std::max(0.0, page_.height() - 200));
    // The base is taken before FitChartToPage shrinks the box, so the size bars start from nearly
    // the whole page. A page of 12000 by 16000 gives a base of 11800 by 15800 and a first box of
    // 9600 by 9600.
    base_ = box_.size();
    FitChartToPage();
}

int PrintPage::Dpi() const
{
    int dpi = 150;
    if (quality_ == -4)
        dpi = 600;
    else if (quality_ == -3)
        dpi = 300;
    // The picture is drawn whole before it is printed. The size bars make the box up to four
    // times the page each way, which at 600 dpi is a picture of two gigabytes and more: the
    // terminal would run out of memory. A larger box gets a lower resolution instead; a box the
    // size of a page keeps the one chosen.
    const double squareInches = (box_.width() / 1440.0) * (box_.height() / 1440.0);
    // A box of 20 by 20 inches at 600 dpi would need 144 million pixels, so the resolution falls
    // to 316. Rounding down keeps the picture within the limit.
    if (squareInches > 0 && squareInches * dpi * dpi > kMaxPrintPixels)
        dpi = std::max(1, static_cast<int>(std::sqrt(kMaxPrintPixels / squareInches)));
    return dpi;
}

void PrintPage::SetOrientation(int orientation)
{
    if (orientation != 1 && orientation != 2) return;
    // Transposing is its own inverse, so turning the page again for the same orientation would
    // undo it. The chart box is left as it is.
    if (orientation == orientation_) return;
    orientation_ = orientation;
    page_.transpose();
}

void PrintPage::SetQuality(int quality)
{
    if (quality == -2 || quality == -3 || quality == -4) quality_ = quality;
}

void PrintPage::SetCopies(int copies) { copies_ = std::clamp(copies, 1, 10); }

// Changes the size but not the top left corner or base_, so the next use of a size bar still
// counts from the old base.
void PrintPage::FitChartToPage() { box_.setSize(QSizeF(page_.width() * 0.8, page_.height() * 0.6)); }

void PrintPage::Press(const QPointF& p)
{
    dragging_ = true;
    grab_ = QPointF(std::round(p.x()), std::round(p.y()));
}

void PrintPage::MoveTo(const QPointF& p)
{
    if (!dragging_) return;
    // The point is relative to the box, so grab_ stays fixed while the box follows the pointer.
    // Pressed at 100 and moved to 130, the box shifts by 30 and the pointer is at 100 within it
    // again.
    box_.translate(p - grab_);
}

void PrintPage::Release(const QPointF& p)
{
    // The last offset must be applied while dragging_ is still set, as MoveTo ignores it
    // otherwise. A release without a press thus moves nothing.
    MoveTo(p);
    dragging_ = false;
}

// Computed from base_ and not from the present height, so repeated calls do not add up: 25 gives
// the base, 50 twice and 100 four times it.
void PrintPage::SetHeightBar(int v) { box_.setHeight(std::clamp(v, 25, 100) / 100.0 * base_.height() / 0.25); }
void PrintPage::SetWidthBar(int v) { box_.setWidth(std::clamp(v, 25, 100) / 100.0 * base_.width() / 0.25); }

void PrintPage::SetZoom(const QSizeF& natural, int v)
{
    box_.setSize(natural * (1.0 + std::clamp(v, 25, 100) / 100.0));
    // Later use of the size bars scales from this zoomed size, so a zoom discards what the bars
    // had set before.
    base_ = box_.size();
}

} // namespace qv::graphs
