/*
 * Reads the active meal periods into a list of buttons and maps positions on a page to them. Load
 * must run first: it fills the entries and sizes the pager that EntryAt, the page moves and the
 * prompt depend on.
 */
#include "hoststand/SelectPeriodLogic.h"

#include "core/LangText.h"
#include "core/bas_common.h"

namespace qv::hoststand {

namespace {
constexpr int kButtonWidth = 1605;
constexpr int kButtonHeight = 1215;
constexpr int kFirstTop = 840;
constexpr int kFirstLeft = 550;
constexpr int kGap = 200;
} // namespace

// Slots fill row by row: slot 6 is column 2 of row 1, so left is 550 + 2 * 1805 = 4160 and top is
// 840 + 1415 = 2255.
SelectPeriodLogic::Slot SelectPeriodLogic::Layout(int slot)
{
    Slot s;
    s.column = slot % kColumns;
    s.row = slot / kColumns;
    s.left = kFirstLeft + s.column * (kButtonWidth + kGap);
    s.top = kFirstTop + s.row * (kButtonHeight + kGap);
    return s;
}

bool SelectPeriodLogic::Load(bool allButton)
{
    entries_.clear();
    if (allButton) entries_.push_back({0, QStringLiteral("<< ") + bas_common::GetLangText(4388) + QStringLiteral(" >>")});
    const Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT service_item_id, MealPeriodDesc FROM qryMealPeriod WHERE rec_status='A'"), {},
        QStringLiteral("frmSelectPeriod"), QStringLiteral("FormLoad"));
    for (const auto& row : ListPickerLogic::ReadRows(rs, 1))
        entries_.push_back({ListPickerLogic::IdOf(row.id), row.texts.value(0)});
    // Set after the last entry is added, since the count includes the All button.
    pager_ = PanelPager(static_cast<int>(entries_.size()), kSlots);
    return rs.IsOpen();
}

QString SelectPeriodLogic::Prompt() const { return bas_common::GetLangText(entries_.empty() ? 4019 : 3817); }

const SelectPeriodLogic::Entry* SelectPeriodLogic::EntryAt(int slot) const
{
    const int e = pager_.EntryAt(slot);
    return e < 0 ? nullptr : &entries_[static_cast<size_t>(e)];
}

} // namespace qv::hoststand
