/*
 * Builds a filtered list of one venue's tables and turns a chosen row into a table id. Load reads
 * the active venues, selects one and runs the first Refresh; from then on each filter setter
 * stores its value and calls Refresh, which rebuilds the rows from the database and sorts them. A
 * row index given to Locate therefore counts in the rows of the latest Refresh. Load must come
 * first, since it also resets the result and reads the refusal text that Locate compares with.
 */
#include "tables/ListTablesLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "rules/TableStatus.h"

#include <algorithm>
#include <set>

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmListTables");
}

void ListTablesLogic::Load()
{
    // While this is false the filter setters store their value without querying. The smoking and
    // member filters set before Load thus take part in its one Refresh, while the covers go back
    // to the start value.
    loaded_ = false;
    tableId_ = 0;
    refusalText_ = bas_common::GetLangText(3258);
    venues_.clear();
    venueIndex_ = -1;
    Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id, VenueName FROM P_Venue WHERE rec_status='A' ORDER BY VenueName"), {},
                                  kModule, QStringLiteral("InitCombo-Venue"));
    for (; !rs.eof(); rs.MoveNext()) {
        venues_.push_back({static_cast<long>(rs["id"].toInt()), rs["VenueName"].toString()});
        if (venues_.back().id == VenueID) venueIndex_ = static_cast<int>(venues_.size()) - 1;
    }
    // Also catches a VenueID that is no longer active and so is not in the list. With no active
    // venue the index stays -1 and SelectedVenueId gives 0.
    if (venueIndex_ < 0 && !venues_.empty()) venueIndex_ = 0;
    minCovers_ = kStartCovers;
    loaded_ = true;
    Refresh();
}

long ListTablesLogic::SelectedVenueId() const
{
    return venueIndex_ >= 0 && venueIndex_ < static_cast<int>(venues_.size()) ? venues_[static_cast<size_t>(venueIndex_)].id : 0;
}

void ListTablesLogic::SelectVenue(int index)
{
    if (IsSetup || index < 0 || index >= static_cast<int>(venues_.size())) return;
    venueIndex_ = index;
    if (loaded_) Refresh();
}

void ListTablesLogic::SetMinCovers(int covers)
{
    // Out-of-range input is pulled to the nearest bound: 0 becomes 1 and 120 becomes 99.
    minCovers_ = std::clamp(covers, 1, kMaxCoversChoice);
    if (loaded_) Refresh();
}

void ListTablesLogic::SetSmokeOnly(bool on)
{
    smokeOnly_ = on;
    if (loaded_) Refresh();
}

void ListTablesLogic::SetMemberOnly(bool on)
{
    memberOnly_ = on;
    if (loaded_) Refresh();
}

void ListTablesLogic::Refresh()
{
    rows_.clear();
    const long venue = SelectedVenueId();
    const long plan = rules::GetFloorPlan(venue, ServiceItemId);
    QString sql = QStringLiteral("SELECT Table_id, tablename, smoke, MemberOnly, notes, covers FROM qryTables "
                                 "WHERE TableVenueid=? AND covers >= ?");
    Params p{venue, minCovers_};
    // The plan's value must be appended in step with its placeholder, as the parameters match the
    // question marks by order.
    if (plan > 0) {
        sql += QStringLiteral(" AND FloorPlanid=?");
        p.emplace_back(plan);
    }
    if (smokeOnly_) sql += QStringLiteral(" AND smoke <> 0");
    if (memberOnly_) sql += QStringLiteral(" AND MemberOnly <> 0");
    // Without a plan a table placed on several plans is listed once, from its first plan.
    sql += QStringLiteral(" ORDER BY Table_id, FloorPlanid");
    Recordset rs = bas_common::OpenRecordset(sql, p, kModule, QStringLiteral("RefreshList"));
    const QString yes = bas_common::GetLangText(341);
    const QString no = bas_common::GetLangText(342);
    std::set<long> seen;
    for (; !rs.eof(); rs.MoveNext()) {
        const long id = static_cast<long>(rs["Table_id"].toInt());
        if (!seen.insert(id).second) continue;
        Row r;
        r.tableId = id;
        r.name = rs["tablename"].toString();
        r.covers = rs["covers"].toString();
        r.smoke = rs["smoke"].toBool() ? yes : no;
        r.memberOnly = rs["MemberOnly"].toBool() ? yes : no;
        r.notes = bas_common::NVL(rs["notes"], QString()).toString();
        rows_.push_back(std::move(r));
    }
    // The query's order by table id serves only to drop the repeats; the order shown is made here.
    SortByLeadingNumber(rows_);
}

void ListTablesLogic::SortByLeadingNumber(std::vector<Row>& rows)
{
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        const double va = vb::Val(a.name), vb_ = vb::Val(b.name);
        // "2" comes before "10", while "1A" and "1B" tie on 1 and are settled by name.
        if (va != vb_) return va < vb_;
        return a.name.compare(b.name, Qt::CaseInsensitive) < 0;
    });
}

bool ListTablesLogic::Locate(int row)
{
    if (row < 0 || row >= static_cast<int>(rows_.size())) return false;
    // The status column decides, never the notes a user may have typed anything into.
    if (rows_[static_cast<size_t>(row)].status == refusalText_) {
        ui().ShowMsg(bas_common::GetLangText(4196), vbExclamation, QString(), 0);
        return false;
    }
    // A refused or out-of-range row returns earlier, so a table located before stays the result.
    tableId_ = rows_[static_cast<size_t>(row)].tableId;
    return true;
}

} // namespace qv::tables
