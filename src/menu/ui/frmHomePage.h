#pragma once
// The portal window: a page of the web reservation service under a tool bar (Back, Forward,
// Stop, Refresh, Home, and Close for a touch screen). The caller sets HPAddress and ToolBar,
// then shows it modally (exec) or not (show; the window then deletes itself when closed).
#include "core/ui/TouchUi.h"
#include "menu/HomePageLogic.h"

#include <QStyle>
#include <QTimer>

class QToolBar;
class QToolButton;

namespace menu_ui {
class WebPane;
}

class frmHomePage : public qvui::TouchDialog {
    Q_OBJECT
public:
    // `page` is taken over; the window shows it under the tool bar.
    frmHomePage(menu_ui::WebPane* page, QWidget* parent = nullptr);

    void SetHPAddress(const QString& address) { logic_.SetHPAddress(address); }
    void SetToolBar(const QString& toolBar) { logic_.SetToolBar(toolBar); }

    menu_ui::WebPane* Page() const { return brwWebBrowser_; }
    const QTimer& Timer() const { return timTimer_; }

protected:
    void Load() override;

private:
    QToolButton* ToolButton(const QString& key, long text, QStyle::StandardPixmap icon, menu::HomePageLogic::Button button);
    void Press(menu::HomePageLogic::Button button);
    void OpenHome();
    void ShowState();

    menu::HomePageLogic logic_;
    QToolBar* tbToolBar_;
    menu_ui::WebPane* brwWebBrowser_;
    QTimer timTimer_;
};

namespace menu_ui {
// Shows the portal window on `address` (menu code INETMGR); false, after saying so, when no
// page can be made.
bool ShowPortal(const QUrl& address, bool modal, QWidget* parent);
} // namespace menu_ui
