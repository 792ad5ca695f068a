#include "ProgramScreens.h"

#include "core/ui/RegisterScreens.h"
#include "floorplan/ui/RegisterScreens.h"
#include "menu/ui/RegisterScreens.h"
#include "printing/ui/RegisterScreens.h"
#include "register/ui/RegisterScreens.h"
#include "reservations/ui/RegisterScreens.h"
#include "staff/ui/RegisterScreens.h"

void RegisterProgramScreens(qv::ScreenRegistry& registry)
{
    qvui::RegisterScreens(registry);
    staff_ui::RegisterScreens(registry);
    menu_ui::RegisterScreens(registry);
    floorplan_ui::RegisterScreens(registry);
    printing_ui::RegisterScreens(registry);
    reservations_ui::RegisterScreens(registry);
    register_ui::RegisterScreens(registry);
}
