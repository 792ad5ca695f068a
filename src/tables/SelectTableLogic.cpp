#include "tables/SelectTableLogic.h"

#include "core/bas_common.h"
#include "rules/TableStatus.h"

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmSelectTable");
}

std::optional<std::set<long>> ParseTableIdList(const QString& ids)
{
    std::set<long> out;
    for (const QString& part : ids.split(u',')) {
        const QString p = part.trimmed();
        if (p.isEmpty()) continue;
        bool ok = false;
        const long id = p.toLong(&ok);
        if (!ok) return std::nullopt;
        out.insert(id);
    }
    return out;
}

SelectTableLogic::Place SelectTableLogic::SlotPlace(int index, int firstTop, int buttonWidth, int buttonHeight)
{
    Place p;
    p.column = index % kColumns;
    p.row = index / kColumns;
    p.left = kFirstLeft + p.column * (buttonWidth + kGap);
    p.top = firstTop + p.row * (buttonHeight + kGap);
    return p;
}

bool SelectTableLogic::SetExcludeTableList(const QString& ids)
{
    const auto parsed = ParseTableIdList(ids);
    exclusionRefused_ = !parsed;
    excluded_ = parsed.value_or(std::set<long>{});
    return parsed.has_value();
}

void SelectTableLogic::Load()
{
    cancelForm_ = false;
    venueName_.clear();
    Read();
}

bool SelectTableLogic::SwitchVenue(long venueId)
{
    if (venueId <= 0) return false;
    VenueID = venueId;
    venueName_ = bas_common::GetSingleValue(QStringLiteral("SELECT VenueName FROM P_Venue WHERE id=?"), {venueId}, kModule,
                                            QStringLiteral("cmdVenue_Click"))
                     .toString();
    Read();
    return true;
}

void SelectTableLogic::Read()
{
    tables_.clear();
    if (!exclusionRefused_) {
        const long plan = rules::GetFloorPlan(VenueID, ServiceItemId);
        Recordset rs = bas_common::OpenRecordset(
            QStringLiteral("SELECT t.Table_id, t.TableName, v.VenueName FROM qryTables t JOIN P_Venue v ON t.TableVenueid = v.id "
                           "WHERE t.FloorPlanid=? ORDER BY t.TableName"),
            {plan}, kModule, QStringLiteral("FormLoad"));
        for (; !rs.eof(); rs.MoveNext()) {
            const long id = static_cast<long>(rs["Table_id"].toInt());
            if (excluded_.count(id)) continue;
            // The venue of the first table offered names the venue button.
            if (tables_.empty()) venueName_ = rs["VenueName"].toString();
            tables_.push_back({id, rs["TableName"].toString()});
        }
    }
    pager_ = PanelPager(static_cast<int>(tables_.size()), kPageSize);
}

std::optional<SelectTableLogic::Table> SelectTableLogic::Slot(int slot) const
{
    const int e = pager_.EntryAt(slot);
    if (e < 0) return std::nullopt;
    return tables_[static_cast<size_t>(e)];
}

bool SelectTableLogic::Press(int slot)
{
    const auto t = Slot(slot);
    if (!t) return false;
    tableIdSelected_ = t->id;
    cancelForm_ = false;
    return true;
}

} // namespace qv::tables
