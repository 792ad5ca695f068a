/*
 * Keeps one hook table, built on first use, whose StartOnReplacedDatabase ends the program until
 * replaced.
 */
#include "core/CoreHooks.h"

#include "core/UserInteraction.h"

namespace qv {

CoreHooks::CoreHooks() : StartOnReplacedDatabase([] { ui().EndProgram(0); }) {}

CoreHooks& coreHooks()
{
    static CoreHooks hooks;
    return hooks;
}

void RunBeforeEndProgram()
{
    // Copied first, so the step survives its removal.
    const Hook<void()> step = coreHooks().BeforeEndProgram;
    coreHooks().BeforeEndProgram.Remove();
    step();
}

} // namespace qv
