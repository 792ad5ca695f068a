/*
 * Offers a venue's tables page by page and records the one pressed. Load and SwitchVenue both go
 * through Read, which looks up the floor plan, drops the excluded tables, sorts the rest by name
 * and starts a new pager. Slot maps a button of the current page to an entry of tables_, and Press
 * builds on it. The venue, the meal period and the exclusions must be set before Load, because
 * Read applies them only while it runs.
 */
#include "tables/SelectTableLogic.h"

#include "core/NaturalOrder.h"
#include "core/bas_common.h"
#include "rules/TableStatus.h"

#include <algorithm>

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmSelectTable");

// Compares two names run by run: digits by their value, other text without regard to case.
int ByNumber(const QString& a, const QString& b)
{
    // Each pass compares one run of digits or non-digits from both names. For "M2" and "M10" the
    // runs "M" are equal, then 2 is less than 10, so M2 comes first.
    int i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        const bool da = a[i].isDigit(), db = b[j].isDigit();
        int ei = i, ej = j;
        while (ei < a.size() && a[ei].isDigit() == da) ++ei;
        while (ej < b.size() && b[ej].isDigit() == db) ++ej;
        const QString ra = a.mid(i, ei - i), rb = b.mid(j, ej - j);
        int c = 0;
        if (da && db) {
            // With leading zeros gone, the longer run is the larger number and equal lengths
            // compare as text. Nothing is converted to an integer, so a long run of digits cannot
            // overflow. One digit is kept so that "00" still reads as 0.
            QString na = ra, nb = rb;
            while (na.size() > 1 && na.startsWith(u'0')) na.remove(0, 1);
            while (nb.size() > 1 && nb.startsWith(u'0')) nb.remove(0, 1);
            c = na.size() != nb.size() ? (na.size() < nb.size() ? -1 : 1) : na.compare(nb);
        } else if (da != db) {
            c = da ? -1 : 1; // a number before a word
        } else {
            c = ra.compare(rb, Qt::CaseInsensitive);
        }
        if (c != 0) return c < 0 ? -1 : 1;
        i = ei;
        j = ej;
    }
    // One name is used up, and the one with less left comes first: "M" before "M1". "M01" and "M1"
    // end equal, and the stable sort leaves them in query order.
    return (a.size() - i) - (b.size() - j) < 0 ? -1 : ((a.size() - i) == (b.size() - j) ? 0 : 1);
}
}

std::optional<std::set<long>> ParseTableIdList(const QString& ids)
{
    std::set<long> out;
    // "4,,7" gives 4 and 7, a repeated id is kept once, and "4,x" refuses the whole list.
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
    // With the default sizes, index 8 is column 1, row 1: left is 350 + 1 * (1290 + 200) = 1840
    // and top is 915 + 200 = 1115.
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
    // Set on each call, so a later valid list lifts an earlier refusal; the tables shown change
    // only with the next Read.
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
    // Named before Read, which sets the name only when it offers a table; a venue with none still
    // shows its own name.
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
                           "WHERE t.FloorPlanid=? ORDER BY ") +
                SQLNaturalOrder(QStringLiteral("t.TableName")),
            {plan}, kModule, QStringLiteral("FormLoad"));
        for (; !rs.eof(); rs.MoveNext()) {
            const long id = static_cast<long>(rs["Table_id"].toInt());
            if (excluded_.count(id)) continue;
            // The venue of the first table offered names the venue button.
            if (tables_.empty()) venueName_ = rs["VenueName"].toString();
            tables_.push_back({id, rs["TableName"].toString()});
        }
        // Names sort by their number, as staff count tables: M2 before M10, M10 before M100.
        std::stable_sort(tables_.begin(), tables_.end(),
                         [](const Table& a, const Table& b) { return ByNumber(a.name, b.name) < 0; });
    }
    // Built last because it needs the final count; a new pager also drops the page reached in the
    // previous list.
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
    // An empty slot leaves both the earlier choice and the cancel state untouched.
    if (!t) return false;
    tableIdSelected_ = t->id;
    cancelForm_ = false;
    return true;
}

} // namespace qv::tables
