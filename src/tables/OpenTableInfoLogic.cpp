/*
 * Keeps the covers and minutes being edited apart from the results the caller reads. Load sets the
 * starting values, the cover steps and the number pad change the shown ones, and Confirm copies
 * them into the results. Until then Covers and Duration return what was confirmed before, or 0.
 */
#include "tables/OpenTableInfoLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MealPeriod.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

namespace qv::tables {

namespace {
const QString kModule = QStringLiteral("frmGetOpenTableInfo");
}

void OpenTableInfoLogic::Load()
{
    cancelForm_ = false;
    covers_ = kStartCovers;
    // Needs the covers reset above, because the proposal is looked up for the current covers_.
    Propose();
    venues_.clear();
    venueIndex_ = -1;
    if (ShowsVenues()) {
        venues_.push_back({0, bas_common::GetLangText(3854)});
        venueIndex_ = 0;
        Recordset rs =
            bas_common::OpenRecordset(QStringLiteral("SELECT id, VenueName FROM P_Venue WHERE rec_status='A' ORDER BY VenueName"),
                                      {}, kModule, QStringLiteral("InitCombo-Venue"));
        for (; !rs.eof(); rs.MoveNext()) {
            venues_.push_back({static_cast<long>(rs["id"].toInt()), rs["VenueName"].toString()});
            // Counts the "all venues" entry, so the first venue read has index 1. A VenueID not
            // found leaves index 0 selected.
            if (VenueID > 0 && venues_.back().id == VenueID) venueIndex_ = static_cast<int>(venues_.size()) - 1;
        }
    }
    mealPeriodName_ = modMealPeriod::GetMealPeriodName(MealPeriodId);
}

void OpenTableInfoLogic::SelectVenue(int index)
{
    if (index >= 0 && index < static_cast<int>(venues_.size())) venueIndex_ = index;
}

void OpenTableInfoLogic::Propose()
{
    const int d = modMealPeriod::GetExpectedDuration(MealPeriodId, covers_);
    // A meal period without a positive duration for these covers falls back to the general dine-in
    // default.
    duration_ = d > 0 ? d : g().gDineInDefaultDuration;
}

void OpenTableInfoLogic::MoreCovers()
{
    if (covers_ < kMaxCovers) ++covers_;
    Propose();
}

void OpenTableInfoLogic::FewerCovers()
{
    if (covers_ > kMinCovers) --covers_;
    Propose();
}

bool OpenTableInfoLogic::AskDuration()
{
    IUserInteraction::NumPadRequest pad;
    pad.displayPrompt = bas_common::GetLangText(4267);
    pad.maxLength = 3;
    QString entered;
    if (!ui().NumPadEntry(pad, entered)) return false;
    bool ok = false;
    const int minutes = entered.trimmed().toInt(&ok);
    if (!ok || minutes < 1 || minutes > kMaxDuration) return false;
    duration_ = minutes;
    return true;
}

void OpenTableInfoLogic::Confirm()
{
    resultCovers_ = covers_;
    resultDuration_ = duration_;
    // Index 0 is "all venues" and -1 means no venue list; both leave the caller's VenueID as it
    // was.
    if (venueIndex_ > 0) VenueID = venues_[static_cast<size_t>(venueIndex_)].id;
    cancelForm_ = false;
}

} // namespace qv::tables
