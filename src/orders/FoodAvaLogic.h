#pragma once
// Food availability without its widgets: the orderable items with their maximum, remaining
// count and pending mark, the edits of the highlighted row and the save.
#include <QString>
#include <vector>

namespace qv::orders {

struct FoodAvaRow {
    long Id = 0;
    QString FoodCode;
    QString Description;
    double Max = 0;    // 0: no restriction (shown blank)
    double Remain = 0; // maximum - sold; shown blank without a restriction
    bool Edited = false;
    bool Pending = false;
    // As loaded, so a save can see what another workstation changed meanwhile.
    double LoadedMax = 0;
    double LoadedSold = 0;
    bool LoadedPending = false;
};

// What the edit area shows for the highlighted row.
struct FoodAvaEditArea {
    bool Restrict = false; // ckSetRestrictQty, and the quantity controls enabled
    QString MaxText;       // txtMaxQuantity
    QString SoldText;      // txtOrderedQty
    QString RemainText;    // lblRemainQty
    bool Pending = false;  // ckPending
};

class FoodAvaLogic {
public:
    void RefreshList();
    const std::vector<FoodAvaRow>& Rows() const { return rows_; }
    int Current() const { return current_; }
    void SetCurrent(int row);
    bool Filter() const { return filter_; }
    bool EditFlag() const { return edited_; }

    // The edit area of the highlighted row; the form writes typed values back by SetBoxes.
    const FoodAvaEditArea& Area() const { return area_; }
    void SetBoxes(const QString& maxText, const QString& soldText);

    // Column texts of a row.
    static QString MaxCell(const FoodAvaRow& r);
    static QString RemainCell(const FoodAvaRow& r);

    // ---- edits ----
    void PendingClicked(bool ticked);
    void RestrictClicked(bool ticked);
    // cmdUD 0 max+1, 1 max-1, 2 sold+1, 3 sold-1.
    void Step(int index);
    void ResetSold();

    // Writes the edited rows in one transaction: the sold count moves by what this screen
    // changed, so orders taken meanwhile elsewhere are kept. A row whose maximum or pending
    // mark was changed elsewhere since it was loaded is not written (told, 95996). Returns
    // the number of rows refused, or -1 when the save failed.
    int SaveDB();
    // The filter box: unsaved edits are offered for saving first (95999), then the list is
    // read again. A save that fails leaves the filter, the list and its edits as they were.
    void ToggleFilter(bool on);
    // cmdNav 0 up ten, 1 up one, 2 down one, 3 down ten.
    void Navigate(int index);

private:
    void RowEntry();
    void UpdateCurrentRow(bool maxGiven, double max, bool soldGiven, double sold, bool pending);

    std::vector<FoodAvaRow> rows_;
    int current_ = -1;
    bool filter_ = false;
    bool edited_ = false;
    FoodAvaEditArea area_;
};

} // namespace qv::orders
