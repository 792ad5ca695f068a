#pragma once
// The seventeen statistics of the STATISTICS menu, each opening the graph viewer.
namespace qv {
class ScreenRegistry;
}

namespace graphs_ui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
