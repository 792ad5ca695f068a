/*
 * Runs the database-location dialog, then brings the program in line with its result.
 */
#include "menu/ui/DbLocation.h"

#include "core/Startup.h"
#include "menu/MenuHooks.h"
#include "menu/ui/frmDBLocation.h"

namespace menu_ui {

bool ShowDBLocation(const QString& initialFolder, bool showLogin, QWidget* parent)
{
    bool switched = false;
    {
        frmDBLocation f(parent);
        f.SetShowLogin(showLogin);
        f.SetInitPath(initialFolder);
        f.exec();
        // Read before the block ends, because the form is destroyed there.
        switched = !f.CancelForm();
    }
    // The site is read before the hook runs, and the hook also runs after Cancel, with false.
    if (switched) bas_common::GetSiteInfo();
    menu::hooks().AfterDbLocation(switched);
    return switched;
}

} // namespace menu_ui
