/*
 * Holds the one AppState, built on first use; ResetAppState ends references taken from g().
 */
#include "core/AppState.h"

namespace qv {

namespace {
std::unique_ptr<AppState>& Instance()
{
    static std::unique_ptr<AppState> state = std::make_unique<AppState>();
    return state;
}
} // namespace

AppState& g() { return *Instance(); }

void ResetAppState() { Instance() = std::make_unique<AppState>(); }

} // namespace qv
