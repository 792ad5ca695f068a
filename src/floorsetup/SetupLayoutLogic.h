#pragma once
// The layout editor's model of one floor plan: the plan row, up to 1001 placed tables (a
// removed one keeps its index until the editor closes), the selection and the unsaved-changes
// flag; reading a plan, the table actions, blocking, the picture and the save. Positions and
// sizes are twips on the canvas; the model holds each figure's live place, shape and steps,
// which the canvas draws and the save stores.
#include "core/Value.h"
#include "floorsetup/EditFloorTableLogic.h"

#include <QString>
#include <functional>
#include <utility>
#include <vector>

namespace qv::floorsetup {

struct LayoutPlan {
    long Id = 0;
    QString FloorPlanName;
    QString LayoutImageFileName; // base name; "" no picture
    long LayoutImageWidth = 7755;
    long LayoutImageHeight = 4725;
    long XPos = 0;
    long YPos = 0;
};

struct LayoutTable {
    long TableId = 0;
    QString TableName;
    double Covers = 2;
    bool Smoke = false;
    bool MemberOnly = false;
    long XPos = 0; // the label's left and top
    long YPos = 0;
    long Shape = 0;
    int ShapeWidth = 1; // size steps
    int ShapeHeight = 1;
    QString Notes;
    long State = 0; // 0 available, 1 blocked on this plan
    bool Removed = false;
};

class SetupLayoutLogic {
public:
    static constexpr int kMaxTables = 1001;

    // Set by the caller before Open.
    long VenueID = 0;
    long ServiceItemId = 0;
    long ActionMode = 0; // 0 a new plan, 1 the plan FloorPlanID
    long FloorPlanID = 0;
    long SetupMode = 0; // 1 from the meal-period screen: the name is read-only

    // Told each time the flag is set (the save button follows it).
    std::function<void(bool dirty)> dirtyChanged;

    LayoutPlan& Plan() { return plan_; }
    const LayoutPlan& Plan() const { return plan_; }
    const std::vector<LayoutTable>& Tables() const { return tables_; }
    LayoutTable& Table(int index) { return tables_[static_cast<size_t>(index)]; }
    int TableCount() const { return static_cast<int>(tables_.size()); }
    bool Dirty() const { return dirty_; }
    void SetDirty(bool dirty);
    const QString& OriginalImageFileName() const { return originalImage_; }

    // ---- opening ----
    QString VenueName() const;
    QString MealPeriodName() const;
    // The plan's stored name (edit mode).
    QString StoredPlanName() const;
    // An existing plan: the plan, its tables and their blocks. False when a read failed; the
    // save then refuses (42010), so the plan is not written from what could not be read.
    bool Open();
    bool ReadFloorPlan();
    bool ReadTables();
    bool ReadBlockedStatus();

    // ---- selection ----
    int SelectedIndex() const { return selected_; }
    // A shown entry becomes the selection; a removed one or an index out of range changes nothing.
    bool Select(int index);
    // The first entry of the table, removed ones included; -1 none.
    int FindTableIndex(long tableId) const;
    // Selects the shown entry of the table (the table list's pick); false when it is not on the plan.
    bool SelectTableById(long tableId);
    // The tables on the plan, for the picker to leave out.
    std::vector<long> ExcludedTableIDs() const;

    // ---- table actions ----
    // False, after text 42000, when the plan holds its limit of entries.
    bool MayAdd() const;
    // A picked table as a new entry at the place that stacks on no earlier label, with the
    // chosen shape and steps; its index, or -1 at the limit.
    int AddTable(long tableId, const QString& name, double covers, long shape, int widthSteps, int heightSteps);
    FloorTableDetails DetailsOf(int index) const;
    void ApplyDetails(int index, const FloorTableDetails& d);
    // The right, the question 4641, then refused for a set booking (4259) or an open check
    // (4265); otherwise the entry is marked removed. True when it was.
    bool RemoveTable(int index);
    // Blocks or unblocks the entry on this plan at once; the right is needed too. True when written.
    bool ToggleBlock(int index);

    // ---- picture ----
    // A file chosen in this session: its base name becomes the plan's picture, copied at save.
    void ChoosePicture(const QString& path);
    void RemovePicture();
    // The copy the editor shows for the current picture; "" none.
    QString PictureCopy() const;
    const QString& ChosenPicture() const { return chosenPath_; }

    // ---- save ----
    enum class SaveOutcome { Saved, NoTables, NoRight, BlankName, Duplicate, Gone, Changed, Failed };
    // The checks (4514, the right, the name, 4258), then SaveLayout and 3067. An existing plan
    // saved at another workstation since it was read here is not overwritten (42011); a new plan
    // of a venue deleted there meanwhile is not stored (42013, Gone).
    SaveOutcome Save(const QString& name);

private:
    bool SaveLayout(const QString& name, bool& gone, bool& venueGone, bool& changed, bool& copyFailed, QString& newCopy,
                    std::pair<long, long>& inUse, const std::function<bool()>& nameFree);
    // The plan row and its placements as stored, in the columns the save writes; empty when the
    // plan row is gone. False when the read failed.
    bool ReadStored(std::vector<std::vector<Value>>& stored) const;
    bool WriteTable(const LayoutTable& t);
    bool CopyPicture(long planId, QString& newCopy);

    LayoutPlan plan_;
    std::vector<LayoutTable> tables_;
    int selected_ = -1;
    bool dirty_ = false;
    QString originalImage_;
    QString chosenPath_;
    bool unread_ = false;
    std::vector<std::vector<Value>> stored_; // as last read or saved here
};

} // namespace qv::floorsetup
