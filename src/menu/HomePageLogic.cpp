/*
 * Keeps the portal window's caption and wait timer, and turns a tool-bar button into the action
 * the page must carry out. Loading or a button starts the wait; Stop, or a tick that finds the
 * page idle, ends it.
 */
#include "menu/HomePageLogic.h"

#include "core/InetService.h"
#include "core/LangText.h"

namespace menu {

bool HomePageLogic::ShowsToolBar() const { return toolBar_ != QLatin1String("N") && toolBar_ != QLatin1String("n"); }

QByteArray HomePageLogic::PostedQuery() const { return qv::inet::PortalQuery().toLatin1(); }

void HomePageLogic::Load()
{
    caption_ = bas_common::GetLangText(199);
    timerOn_ = true;
}

HomePageLogic::PageAction HomePageLogic::Press(Button button)
{
    timerOn_ = true;
    switch (button) {
    case Button::Back: return PageAction::Back;
    case Button::Forward: return PageAction::Forward;
    case Button::Refresh: return PageAction::Reload;
    case Button::Home: return PageAction::OpenHome;
    case Button::Stop: break;
    }
    Idle();
    return PageAction::Stop;
}

// The timer is left running here; the next tick that finds the page idle stops it.
void HomePageLogic::PageFinished() { caption_ = HostName(); }

void HomePageLogic::Tick(bool pageBusy)
{
    if (timerOn_ && !pageBusy) Idle();
}

void HomePageLogic::Idle()
{
    timerOn_ = false;
    caption_ = HostName();
}

} // namespace menu
