#pragma once
// The table list (frmListTables): the tables of one venue with at least a number of covers,
// optionally only smoking or member-only tables, narrowed to the floor plan of a meal period
// when the venue has one, in the order of the leading number of their names.
#include <QString>
#include <vector>

namespace qv::tables {

class ListTablesLogic {
public:
    static constexpr int kMaxCoversChoice = 99;
    static constexpr int kStartCovers = 2;

    struct Venue {
        long id = 0;
        QString name;
    };
    // One list row; texts as the columns show them.
    struct Row {
        long tableId = 0;
        QString name;
        QString covers;
        QString smoke;      // text 341 or 342
        QString memberOnly; // text 341 or 342
        QString notes;
        QString status; // no status is listed: always empty
    };

    // ---- properties the caller sets before Load ----
    long VenueID = 0;
    long ServiceItemId = 0;
    bool IsSetup = false; // from the floor-plan set-up: the venue cannot be changed

    // The active venues by name, the caller's venue selected (else the first), covers from 2,
    // then the list.
    void Load();
    const std::vector<Venue>& Venues() const { return venues_; }
    int VenueIndex() const { return venueIndex_; }
    bool VenueLocked() const { return IsSetup; }
    int MinCovers() const { return minCovers_; }
    bool SmokeOnly() const { return smokeOnly_; }
    bool MemberOnlyTables() const { return memberOnly_; }

    // Filters; each refreshes the list once loaded.
    void SelectVenue(int index);
    void SetMinCovers(int covers);
    void SetSmokeOnly(bool on);
    void SetMemberOnly(bool on);
    void Refresh();
    const std::vector<Row>& Rows() const { return rows_; }
    bool CanLocate() const { return !rows_.empty(); }

    // Locate: the row's table becomes the result. A row whose status is the refusal text
    // (3258) is refused with text 4196 and the list stays. False when nothing was located.
    bool Locate(int row);
    long TableId() const { return tableId_; }
    // The venue selected in the list.
    long SelectedVenueId() const;

    // Stable order by the leading number of the name as Val reads it ("1A" 1, "2", "10"),
    // names without one (0) first; equal numbers by name.
    static void SortByLeadingNumber(std::vector<Row>& rows);

private:
    std::vector<Venue> venues_;
    int venueIndex_ = -1;
    int minCovers_ = kStartCovers;
    bool smokeOnly_ = false;
    bool memberOnly_ = false;
    bool loaded_ = false;
    QString refusalText_;
    std::vector<Row> rows_;
    long tableId_ = 0;
};

} // namespace qv::tables
