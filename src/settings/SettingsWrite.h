#pragma once
// The one write of every settings part: an update of a row as it was loaded. The settings
// dialog saves all its parts in one transaction; a row that another workstation changed since
// it was loaded (or that is gone) rolls the whole save back.
#include "core/Value.h"

#include <QString>
#include <functional>
#include <vector>

namespace qv::syssettings {

struct SaveOutcome {
    bool conflict = false; // a row was changed elsewhere since the dialog loaded it
    bool failed = false;   // a statement failed or was refused
};

// UPDATE <table> SET paravalue=? WHERE paratype=? AND paraname=? AND paravalue IS <loaded>,
// with the audit columns. False (outcome marked) when the statement failed or changed no row.
bool WriteSetting(const QString& table, const QString& type, const QString& name, const QString& value, const Value& loaded,
                  SaveOutcome& outcome);
// Runs an audited UPDATE ("&s1" marker) that must change exactly one row; false (outcome
// marked) otherwise.
bool WriteOneRow(const QString& sql, const Params& params, SaveOutcome& outcome);

// Runs the steps in one transaction on the main connection; the first step that returns false
// rolls everything back. Nothing is shown: the caller tells the user from the outcome, once the
// write lock is released.
bool SaveInOneTransaction(const std::vector<std::function<bool(SaveOutcome&)>>& steps, SaveOutcome& outcome);

// The text that tells the user why nothing was saved (changed elsewhere, or a failure).
QString SaveFailureText(const SaveOutcome& outcome);

} // namespace qv::syssettings
