#include "menu/ui/DbLocation.h"

#include "core/Startup.h"
#include "menu/ui/frmDBLocation.h"

namespace CommonRoutines {

namespace {

std::function<void(bool)>& Refresh()
{
    static std::function<void(bool)> refresh;
    return refresh;
}

} // namespace

void SetDbLocationRefresh(std::function<void(bool switched)> refresh) { Refresh() = std::move(refresh); }

bool ShowDBLocation(const QString& initialFolder, bool showLogin, QWidget* parent)
{
    bool switched = false;
    {
        frmDBLocation f(parent);
        f.SetShowLogin(showLogin);
        f.SetInitPath(initialFolder);
        f.exec();
        switched = !f.CancelForm();
    }
    if (switched) bas_common::GetSiteInfo();
    if (Refresh()) Refresh()(switched);
    return switched;
}

} // namespace CommonRoutines
