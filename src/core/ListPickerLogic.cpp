/*
 * Turns query rows into picker rows, formats and converts their codes and ids, and works out which
 * entries a paged button panel shows. The pager's counts all derive from the entry count, the page
 * size and the current page.
 */
#include "core/ListPickerLogic.h"

#include <algorithm>
#include <limits>

namespace qv {

std::vector<PickRow> ListPickerLogic::ReadRows(const Recordset& rs, int textColumns)
{
    std::vector<PickRow> rows;
    if (!rs.IsOpen()) return rows;
    for (const auto& r : rs.Rows()) {
        PickRow row;
        if (!r.empty()) row.id = r[0];
        // Every row gets exactly `textColumns` texts: with three asked and two cells in the row,
        // the last two are empty.
        for (int c = 1; c <= textColumns; ++c) row.texts << (c < static_cast<int>(r.size()) ? r[c].toString() : QString());
        rows.push_back(std::move(row));
    }
    return rows;
}

QString ListPickerLogic::CodeLine(const Value& code, const Value& description)
{
    const QString c = code.isNothing() ? QString() : code.toString();
    QString gap;
    if (c.size() < kCodeWidth)
        gap = QString(kCodeWidth - c.size(), u' ');
    else if (c.size() > kCodeWidth)
        gap = QStringLiteral(" ");
    return c + gap + (description.isNothing() ? QString() : description.toString());
}

int32_t ListPickerLogic::IdOf(const Value& id)
{
    int64_t v = 0;
    if (id.isNumber()) {
        v = id.toInt();
    } else if (id.type() == Value::Type::Text) {
        bool ok = false;
        v = id.toString().trimmed().toLongLong(&ok);
        if (!ok) v = 0;
    }
    // The value is held in 64 bits up to here, so 3000000000 gives 0 instead of wrapping to a
    // negative id.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return 0;
    return static_cast<int32_t>(v);
}

// A page size of at least 1 keeps the division in PageCount valid.
PanelPager::PanelPager(int entryCount, int pageSize) : count_(std::max(0, entryCount)), pageSize_(std::max(1, pageSize)) {}

// Rounds up: 25 entries at 10 a page make 3 pages. An empty panel still has one.
int PanelPager::PageCount() const { return count_ == 0 ? 1 : (count_ + pageSize_ - 1) / pageSize_; }

// On the third of those pages First() is 20, so 5 buttons are used.
int PanelPager::CountOnPage() const { return std::clamp(count_ - First(), 0, pageSize_); }

int PanelPager::EntryAt(int slot) const
{
    if (slot < 0 || slot >= CountOnPage()) return -1;
    return First() + slot;
}

// An empty `text` is contained in any name, so it finds the first one.
int ListPickerLogic::FindByName(const QStringList& names, const QString& text)
{
    for (int i = 0; i < names.size(); ++i)
        if (names[i].contains(text, Qt::CaseSensitive)) return i;
    return -1;
}

} // namespace qv
