#include "core/CoreHooks.h"

namespace qv {

CoreHooks& coreHooks()
{
    static CoreHooks hooks;
    return hooks;
}

void RunBeforeEndProgram()
{
    const Hook<void()> step = coreHooks().BeforeEndProgram;
    coreHooks().BeforeEndProgram.Remove();
    step();
}

} // namespace qv
