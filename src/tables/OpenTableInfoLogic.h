#pragma once
// The covers and expected duration asked when a table is opened (frmGetOpenTableInfo): a
// party of two with the duration the meal period proposes for it, the covers stepped within
// 1 to 50, another duration typed on the number pad, and in mode 1 a venue choice.
#include <QString>
#include <vector>

namespace qv::tables {

class OpenTableInfoLogic {
public:
    static constexpr int kStartCovers = 2;
    static constexpr int kMinCovers = 1;
    static constexpr int kMaxCovers = 50;
    static constexpr int kMaxDuration = 999; // three digits on the pad

    struct Venue {
        long id = 0; // 0: the first entry, "all venues", which keeps the caller's venue
        QString name;
    };

    // ---- properties the caller sets before Load ----
    long MealPeriodId = 0;
    long OpenTableMode = 0; // 1 offers the venue choice
    long VenueID = 0;       // the caller's venue; OK with a venue chosen replaces it
    QString Prompt;
    QString FormCaption;

    // The meal period's name, two covers and their proposed duration; in mode 1 the venues,
    // the caller's venue selected.
    void Load();
    const QString& MealPeriodName() const { return mealPeriodName_; }
    bool ShowsVenues() const { return OpenTableMode == 1; }
    const std::vector<Venue>& Venues() const { return venues_; }
    int VenueIndex() const { return venueIndex_; }
    void SelectVenue(int index);

    int ShownCovers() const { return covers_; }
    int ShownDuration() const { return duration_; }
    // One cover more or less within the bounds; either press proposes the duration for the
    // covers shown, also when the bound stopped the change (a typed duration is replaced).
    void MoreCovers();
    void FewerCovers();
    // Asks another duration on the number pad; a cancelled pad, an empty entry or zero
    // changes nothing. True when the duration was replaced.
    bool AskDuration();

    // OK: the shown covers and duration become the results, and a venue chosen in mode 1
    // the venue.
    void Confirm();
    void Cancel() { cancelForm_ = true; }
    bool CancelForm() const { return cancelForm_; }
    int Covers() const { return resultCovers_; }
    int Duration() const { return resultDuration_; }

private:
    void Propose();

    QString mealPeriodName_;
    std::vector<Venue> venues_;
    int venueIndex_ = -1;
    int covers_ = kStartCovers;
    int duration_ = 0;
    int resultCovers_ = 0;
    int resultDuration_ = 0;
    bool cancelForm_ = false;
};

} // namespace qv::tables
