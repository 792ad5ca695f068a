#pragma once
// What the core calls of the libraries above it, installed by their forms libraries.
#include "core/Hook.h"

#include <QString>
#include <QStringList>

namespace qv {

struct CoreHooks {
    // A step to run before the program ends on the user's request from an error report (the
    // main menu ends the session there). RunBeforeEndProgram runs it at most once.
    Hook<void()> BeforeEndProgram;
    // The migration of an older main database at start-up: the file that now holds its data,
    // empty when nothing was migrated. Until the migration form is installed nothing is migrated.
    Hook<QString(const QString& dbPath)> RunDatabaseMigration;
    // The names of the system's printers, in the print system's order; none until the forms
    // layer installs its list.
    Hook<QStringList()> PrinterNames;
};

CoreHooks& coreHooks();

// Runs BeforeEndProgram once: it is removed before it runs, so a failure inside the step that
// ends the program again cannot loop.
void RunBeforeEndProgram();

} // namespace qv
