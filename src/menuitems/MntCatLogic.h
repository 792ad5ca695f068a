#pragma once
// The category screen without its widgets: the categories in key order with one current, the
// edit bar's state (browse, adding, editing) and its enable mask, the moves and the find, the
// save through SaveCategory (the category and its service row in one transaction) and the
// rules of the meal-period buttons under the grid.
#include "core/ButtonBar.h"
#include "core/RecordSource.h"
#include "menuitems/MealPeriods.h"

#include <QString>
#include <utility>
#include <vector>

namespace menuitems {

// The meal-period buttons: nothing while a new category is not yet saved; Add for a stored
// category, Modify and Delete only on a meal-period row. While the name is edited only Delete
// stays, on a row.
struct PeriodButtons {
    bool add = false;
    bool modify = false;
    bool remove = false;
};
PeriodButtons PeriodButtonsFor(qv::ButtonBar::State state, bool categoryStored, bool onPeriodRow);

// The picker's entries: key and name, names from Z to A.
std::vector<std::pair<long, QString>> CategoriesForPicker();

class MntCatLogic {
public:
    MntCatLogic();

    // Reads the categories and stands on `categoryId`; 0 or less starts a new category.
    // False when the categories could not be read.
    bool Open(long categoryId);

    const qv::ButtonBar& Bar() const { return bar_; }
    // One character per bar button, "1" usable.
    const QString& Mask() const { return mask_; }
    // An add or edit is open: closing the screen now would drop the typed name.
    bool Pending() const { return bar_.CurrentState() != qv::ButtonBar::State::Browse; }

    // The category shown: 0 while a new one is being added or when there is none.
    long CurrentId() const;
    QString CurrentName() const;

    void StartAdd();
    void StartEdit();
    void Cancel();
    // Saves the typed name for the new or the shown category. A refused or failed save keeps
    // the add or edit open (the message is already shown).
    CategorySave Save(const QString& typedName, const QString& nameLabel);
    // First, previous, next or last; stepping past either end says so (2168, 2169).
    void Move(qv::ButtonBar::Action move);
    // Stands on the chosen category; false (nothing moves) when it is not on file.
    bool Find(long categoryId);

private:
    void Complete(qv::ButtonBar::Action action, qv::ButtonBar::Outcome outcome);

    qv::RecordSource rows_;
    qv::ButtonBar bar_{true, false};
    QString mask_ = qv::ButtonBar::kMaskNoRows;
};

} // namespace menuitems
