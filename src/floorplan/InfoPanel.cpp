/*
 * Prepares what the table screen's information panel displays: items with a quantity limit or a
 * pending mark, estimated waits per table size, and a message when the meal period is not in
 * effect or closed. The two readers clear and refill the caller's rows and return false when a
 * query does not open. ReadEstimateWaits takes a list of sizes to leave without waits, in the form
 * FreeTableSizes returns. The width functions only divide a given grid width among the columns.
 */
#include "floorplan/InfoPanel.h"

#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/LangText.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

#include <algorithm>

namespace qv::floorplan {

namespace {

const QString kModule = QStringLiteral("frmTableLayout");

// Gives up to 12 significant digits without trailing zeros, so 12.0 becomes "12" and 2.5 stays
// "2.5".
QString Number(double v) { return QString::number(v, 'g', 12); }

QString DateText(const QDate& d) { return vb::Format(QDateTime(d, QTime(0, 0)), g().gDateFormat); }

} // namespace

// Reads only the part before the first semicolon. Headings and alignments grow together, so an
// index is valid in both: "<Code|>Qty" gives Code aligned left and Qty aligned right.
GridFormat ParseFormatString(const QString& format)
{
    GridFormat f;
    const QString columns = format.section(u';', 0, 0);
    for (QString heading : columns.split(u'|')) {
        GridFormat::Align a = GridFormat::General;
        if (heading.startsWith(u'<'))
            a = GridFormat::Left;
        else if (heading.startsWith(u'^'))
            a = GridFormat::Centre;
        else if (heading.startsWith(u'>'))
            a = GridFormat::Right;
        // Only a recognised mark is cut off; otherwise the heading would lose its first letter.
        if (a != GridFormat::General) heading.remove(0, 1);
        f.headings << heading;
        f.alignments.push_back(a);
    }
    return f;
}

bool ReadItemStatus(std::vector<ItemStatusRow>& rows)
{
    // Cleared before the query, so a failure leaves no rows from an earlier read.
    rows.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT id, FoodCode, DescriptionLang1, RestrictedQtyMax, RestrictedQtySold, isPending FROM P_FoodItem "
                       "WHERE ItemType IN ('C','F','B') AND (RestrictedQtyMax > 0 OR isPending <> 0) "
                       "ORDER BY FoodCode, DescriptionLang1, id"),
        {}, kModule, QStringLiteral("RefreshList"));
    if (!rs.IsOpen()) return false;
    rows.reserve(rs.RecordCount());
    for (; !rs.eof(); rs.MoveNext()) {
        ItemStatusRow r;
        r.id = static_cast<long>(rs["id"].toInt());
        r.code = rs["FoodCode"].isNothing() ? QString() : rs["FoodCode"].toString();
        r.description = rs["DescriptionLang1"].toString();
        const double max = rs["RestrictedQtyMax"].toDouble();
        // An item listed only because it is pending has no limit, and its maximum and left stay
        // empty. With a limit of 20 and 5.5 sold they read "20" and "14.5".
        if (max > 0) {
            r.maximum = Number(max);
            r.left = Number(max - rs["RestrictedQtySold"].toDouble());
        }
        r.pending = rs["isPending"].toBool();
        rows.push_back(std::move(r));
    }
    return true;
}

std::array<long, 6> ItemStatusWidths(double gridWidth)
{
    // A width of 1000 gives 0, 180, 400, 150, 150 and 0; the remaining 12 percent is not assigned
    // to a column.
    return {0, RoundEven(gridWidth * 0.18), RoundEven(gridWidth * 0.40), RoundEven(gridWidth * 0.15), RoundEven(gridWidth * 0.15),
            0};
}

// The second line holds the table name in angle brackets, with a star before it for smoke:
// "<*T7>".
QString WaitCell(long minutes, bool smoke, const QString& tableName)
{
    return bas_common::FormatMinutes(minutes) + QStringLiteral("\n<") + (smoke ? QStringLiteral("*") : QString()) + tableName +
           u'>';
}

// Returns one entry per free table, so sizes can repeat and are not sorted.
std::vector<double> FreeTableSizes(const std::vector<TableStateRecord>& tables)
{
    std::vector<double> sizes;
    for (const TableStateRecord& t : tables)
        if (t.DisplayState == kStateAvailable && !t.ReservedTag && !t.IsFull && !t.DatedBlock) sizes.push_back(t.Covers);
    return sizes;
}

// Works in two passes: the first query creates one row per table size of the plan, the second
// fills the cells of the row with the same covers. Waits for a size without a row are dropped.
bool ReadEstimateWaits(long floorPlanId, std::vector<WaitRow>& rows, const std::vector<double>& freeSizes)
{
    rows.clear();
    const QString proc = QStringLiteral("RefreshEstimateWait");
    Recordset sizes =
        bas_common::OpenRecordset(QStringLiteral("SELECT DISTINCT Covers FROM P_FloorTables WHERE FloorPlanId=? ORDER BY Covers"),
                                  {floorPlanId}, kModule, proc);
    if (!sizes.IsOpen()) return false;
    for (; !sizes.eof(); sizes.MoveNext()) {
        WaitRow w;
        w.covers = sizes[0].toDouble();
        rows.push_back(w);
    }
    // The query itself computes the time from now to the expected end, which WaitCell later
    // formats as minutes.
    const QString wait =
        modSQLConv::SQLDateDiff(modSQLConv::SQLDatePartCode(7), modSQLConv::SQLNow(), QStringLiteral("w.expectedendtime"));
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT w.Table_id, t.TableName, w.covers, w.smoke, w.reservestarttime, w.expectedendtime, ") + wait +
            QStringLiteral(" AS WaitTime FROM qryTableEstimateWait w JOIN P_Tables t ON t.id = w.Table_id "
                           "WHERE w.FloorPlanId=? ORDER BY w.covers, w.expectedendtime, w.Table_id"),
        {floorPlanId}, kModule, proc);
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        const double covers = rs["covers"].toDouble();
        // A size that has a free table needs no wait, so its row stays but its cells remain empty.
        if (std::find(freeSizes.begin(), freeSizes.end(), covers) != freeSizes.end()) continue;
        for (WaitRow& w : rows) {
            if (w.covers != covers) continue;
            for (QString& cell : w.cells) {
                // Records arrive by expected end within a size, so taking the first empty cell
                // puts the soonest table first. Once the cells are full, later tables are left
                // out. WaitCell's text is never empty, which makes this test reliable.
                if (!cell.isEmpty()) continue;
                cell = WaitCell(static_cast<long>(rs["WaitTime"].toInt()), rs["smoke"].toBool(), rs["TableName"].toString());
                break;
            }
            break;
        }
    }
    return true;
}

std::array<long, 4> EstimateWaitWidths(double gridWidth)
{
    // Three wide columns and a first one a third as wide take about 3.33 of the 3.5 shares: a
    // width of 700 gives 67, 200, 200 and 200.
    const long w = RoundEven(gridWidth / 3.5);
    return {RoundEven(w / 3.0), w, w, w};
}

QString PeriodMessage(const PeriodWindow& w)
{
    if (!w.PeriodEffective) {
        // These two dates stand for an open start and an open end. A period without an end names
        // only its start, one with both limits names both, and one without a start names only its
        // end.
        const QDate noStart(1900, 1, 1), noEnd(2999, 12, 31);
        if (w.PeriodEffectiveTo == noEnd)
            return bas_common::FillAmpMarks(bas_common::GetLangText(3998), {DateText(w.PeriodEffectiveFrom)});
        if (w.PeriodEffectiveFrom != noStart)
            return bas_common::FillAmpMarks(bas_common::GetLangText(4000),
                                            {DateText(w.PeriodEffectiveFrom), DateText(w.PeriodEffectiveTo)});
        return bas_common::FillAmpMarks(bas_common::GetLangText(3999), {DateText(w.PeriodEffectiveTo)});
    }
    // Tested after the effective dates, so a period that is closed and also out of its dates shows
    // the date message. An empty result means there is nothing to report.
    if (w.PeriodClosed) return bas_common::GetLangText(4360);
    return QString();
}

} // namespace qv::floorplan
