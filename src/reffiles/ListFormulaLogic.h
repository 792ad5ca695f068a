#pragma once
// The list of extra-charge formula sets (P_Formula): one row per set with its name and seven
// item and formula pairs, in name order. Edit and Delete act on the set of the data row
// chosen; after a header sort no row is chosen until the user picks one.
#include "core/MaintenanceLogic.h"

#include <QStringList>

namespace reffiles {

class ListFormulaLogic {
public:
    ListFormulaLogic();
    qv::MaintenanceLogic& List() { return list_; }
    const qv::MaintenanceLogic& List() const { return list_; }

    // Reads the sets again in name order; the set `reselect` is chosen when listed.
    bool Refresh(long reselect = 0);
    // Headings: "id", the name, then item n and formula n for n = 1 to 7.
    QStringList Titles() const;
    // The set of a data row's key cell; 0 (a heading, nothing chosen) chooses none.
    void Choose(long key);
    long Chosen() const { return list_.CurrentKey(); }
    // Edit and Delete are offered only while a set is chosen.
    bool CanEditOrDelete() const { return Chosen() > 0; }

    // The formula editor on a new set; true when it saved one (the list is read again).
    bool New();
    // The editor on the chosen set; without one, text 3152. True when it saved.
    bool Edit();
    // Typed-YES, then the chosen set goes and its meal periods lose it, in one transaction.
    qv::MaintenanceLogic::DeleteOutcome Delete();

private:
    qv::MaintenanceLogic list_;
};

} // namespace reffiles
