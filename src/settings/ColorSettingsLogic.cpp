/*
 * Loads the table-state colours from sysinfo, converts between stored numbers and QColor, and
 * writes back the changed ones. SetColor touches an entry's value alone; loaded and initial stay
 * the baseline that Save compares with. AfterCommit moves that baseline, so it is to follow a
 * committed Save.
 */
#include "settings/ColorSettingsLogic.h"

#include "core/bas_common.h"
#include "rules/TableColors.h"

namespace qv::syssettings {

namespace {

struct State {
    const char* key;
    long captionId;
};
// A key absent from this table still loads as an entry, with caption 0.
const State kStates[] = {
    {"TABLE_AVAILABLE", 3036}, {"TABLE_BLOCKED", 3037},  {"TABLE_RESERVED", 3038},
    {"TABLE_ARRIVED", 3348},   {"TABLE_ORDERED", 3349},  {"TABLE_BILLREQUEST", 3352},
    {"TABLE_BILLED", 3353},    {"TABLE_ASSIGNED", 3602}, {"TABLE_SEATED", 4610},
};

} // namespace

long ColorSettingsLogic::CaptionId(const QString& key)
{
    for (const State& s : kStates)
        if (key.compare(QLatin1String(s.key), Qt::CaseInsensitive) == 0) return s.captionId;
    return 0;
}

// Red sits in the lowest byte: 33023 is 0x80FF, giving red 255, green 128, blue 0. Text that is no
// number, a negative one or one above 0xFFFFFF gives white.
QColor ColorSettingsLogic::ToColor(const QString& value)
{
    bool ok = false;
    const long n = value.trimmed().toLong(&ok);
    if (!ok || n < 0 || n > 0xFFFFFF) return QColor(Qt::white);
    return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

// The inverse of ToColor for opaque colours; alpha is dropped.
long ColorSettingsLogic::FromColor(const QColor& color)
{
    return static_cast<long>(color.red()) + 256L * color.green() + 65536L * color.blue();
}

bool ColorSettingsLogic::Load(long systemType)
{
    entries_.clear();
    QString sql = QStringLiteral("SELECT ParaName, ParaValue FROM sysinfo WHERE ParaType='COLOR'");
    if (systemType == 2)
        sql += QStringLiteral(
            " AND ParaName IN ('TABLE_ARRIVED','TABLE_ASSIGNED','TABLE_AVAILABLE','TABLE_BLOCKED','TABLE_SEATED')");
    else
        sql += QStringLiteral(" AND ParaName <> 'TABLE_SEATED'");
    // The order fixes the row numbers by which CanChange and SetColor address the entries.
    sql += QStringLiteral(" ORDER BY id");
    bas_common::Recordset rs =
        bas_common::OpenRecordset(sql, {}, QStringLiteral("frmSystemSettings"), QStringLiteral("SetColorGrid"));
    if (!rs.IsOpen()) return false;
    for (; !rs.eof(); rs.MoveNext()) {
        Entry e;
        e.key = rs[0].toString();
        e.captionId = CaptionId(e.key);
        e.loaded = rs[1];
        // Trimming before the baseline is taken keeps stray blanks from counting as a change,
        // while loaded keeps the value as read.
        e.value = e.loaded.isNothing() ? QString() : e.loaded.toString().trimmed();
        e.initial = e.value;
        entries_.push_back(e);
    }
    return true;
}

bool ColorSettingsLogic::CanChange(int row) const
{
    if (row < 0 || row >= static_cast<int>(entries_.size())) return false;
    return entries_[static_cast<size_t>(row)].key.compare(QLatin1String("TABLE_RESERVED"), Qt::CaseInsensitive) != 0;
}

bool ColorSettingsLogic::SetColor(int row, const QColor& color)
{
    // CanChange also checks the range, so the indexing below needs no test of its own. A cancelled
    // QColorDialog returns an invalid colour, refused here too.
    if (!CanChange(row) || !color.isValid()) return false;
    const long n = FromColor(color);
    // Black is what an unreadable colour becomes; it is never chosen.
    if (n == 0) return false;
    entries_[static_cast<size_t>(row)].value = QString::number(n);
    return true;
}

bool ColorSettingsLogic::Save(SaveOutcome& outcome) const
{
    for (const Entry& e : entries_) {
        if (e.value == e.initial) continue;
        // Stops at the first failure; rows before it have already been handed to WriteSetting, so
        // undoing them is left to the caller.
        if (!WriteSetting(QStringLiteral("sysinfo"), QStringLiteral("COLOR"), e.key, e.value, e.loaded, outcome)) return false;
    }
    return true;
}

void ColorSettingsLogic::AfterCommit()
{
    bool any = false;
    for (Entry& e : entries_) {
        if (e.value == e.initial) continue;
        e.loaded = Value(e.value);
        e.initial = e.value;
        any = true;
    }
    // The floor plans paint from these on their next opening.
    if (any) qv::rules::GetTableColorScheme();
}

} // namespace qv::syssettings
