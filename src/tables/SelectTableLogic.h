#pragma once
// The touch table picker (frmSelectTable): the tables of the floor plan a venue uses in a meal
// period, in name order, less the tables the caller excludes, on pages of 35 buttons laid out
// in seven columns.
#include "core/ListPickerLogic.h"

#include <QString>
#include <optional>
#include <set>
#include <vector>

namespace qv::tables {

class SelectTableLogic {
public:
    static constexpr int kPageSize = 35;
    static constexpr int kColumns = 7;
    static constexpr int kButtons = 36; // the last one takes the sixth row and is never shown

    struct Table {
        long id = 0;
        QString name;
    };

    // Where button `index` of the page stands, in twips: seven columns from 350 twips, each
    // button the size of the design button with 200 twips between buttons.
    struct Place {
        int column = 0;
        int row = 0;
        int left = 0;
        int top = 0;
    };
    static constexpr int kButtonWidth = 1290;
    static constexpr int kButtonHeight = 915;
    static constexpr int kFirstLeft = 350;
    static constexpr int kGap = 200;
    static Place SlotPlace(int index, int firstTop = 0, int buttonWidth = kButtonWidth, int buttonHeight = kButtonHeight);

    // ---- properties the caller sets before Load ----
    long VenueID = 0;
    long ServiceItemId = 0;
    // The tables not to offer: ids separated by commas, empty for none. False when the text
    // is not such a list: then no table is offered at all, rather than one the caller meant
    // to keep out.
    bool SetExcludeTableList(const QString& ids);

    // Page 1 of the venue's tables.
    void Load();
    // Another venue (0: none chosen, nothing changes): its name, page 1, its tables.
    bool SwitchVenue(long venueId);

    // The caption of the venue button: the venue of the tables shown, else "" (the button
    // keeps its caption).
    const QString& VenueName() const { return venueName_; }
    // No table to offer: the prompt says so (text 4019).
    bool NothingToOffer() const { return tables_.empty(); }
    const std::vector<Table>& Tables() const { return tables_; }

    // Pages, from 1.
    int Page() const { return pager_.Page() + 1; }
    bool HasNextPage() const { return pager_.HasNext(); }
    bool HasPreviousPage() const { return pager_.HasPrevious(); }
    void NextPage() { pager_.Next(); }
    void PreviousPage() { pager_.Previous(); }
    // The table on button `slot` (0 to 34) of the current page.
    std::optional<Table> Slot(int slot) const;

    // A table button pressed: its table is the choice. False for an empty slot.
    bool Press(int slot);
    void Exit() { cancelForm_ = true; }
    bool CancelForm() const { return cancelForm_; }
    long TableIdSelected() const { return tableIdSelected_; }

private:
    void Read();

    std::set<long> excluded_;
    bool exclusionRefused_ = false;
    std::vector<Table> tables_;
    QString venueName_;
    PanelPager pager_{0, kPageSize};
    long tableIdSelected_ = 0;
    bool cancelForm_ = false;
};

// Parses "4, 7,12" into ids; nullopt when a part is not a whole number (empty parts are skipped).
std::optional<std::set<long>> ParseTableIdList(const QString& ids);

} // namespace qv::tables
