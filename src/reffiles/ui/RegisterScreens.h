#pragma once
// The reference files' screens and the hook through which the set-up checklist opens the
// editor on a page.
namespace qv {
class ScreenRegistry;
}

namespace reffiles_ui {
void RegisterScreens(qv::ScreenRegistry& registry);
}
