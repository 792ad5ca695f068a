#pragma once
// The meal-period picker (frmSelectPeriod) without its screen: one button per active meal
// period, optionally an All button first, sixteen buttons to a page in four rows of four.
#include "core/ListPickerLogic.h"

#include <QString>
#include <vector>

namespace qv::hoststand {

class SelectPeriodLogic {
public:
    static constexpr int kSlots = 16;
    static constexpr int kColumns = 4;

    struct Entry {
        long id = 0; // service_item_id; 0 for All
        QString caption;
    };
    // Where the button of a slot stands, in twips of the design (buttons 1605 x 1215, the first
    // row at 840, 200 between buttons).
    struct Slot {
        int column = 0;
        int row = 0;
        int left = 0;
        int top = 0;
    };
    static Slot Layout(int slot);

    // The active meal periods in the order the view gives them; with allButton the All button
    // ("<< " text 4388 " >>", key 0) comes first. False when the query failed (reported).
    bool Load(bool allButton);
    const std::vector<Entry>& Entries() const { return entries_; }
    // The prompt: text 3817, or text 4019 when there is nothing to choose.
    QString Prompt() const;

    // Pages of sixteen; the periods beyond the sixteenth are on the next page.
    const PanelPager& Pager() const { return pager_; }
    void NextPage() { pager_.Next(); }
    void PreviousPage() { pager_.Previous(); }
    // The entry on a button of the current page; null when the button is unused.
    const Entry* EntryAt(int slot) const;

private:
    std::vector<Entry> entries_;
    PanelPager pager_;
};

} // namespace qv::hoststand
