#pragma once
// The portal window (frmHomePage): a page of the web reservation service with a small tool bar.
// The caller gives the page's address and whether the tool bar shows; the window asks for the
// page with the portal query (language, version, the account's password) and shows, while the
// page loads, its own caption, then the portal's host name.
//
// The query carries the password, so it is posted to the page rather than put in its address:
// an address is kept in the page's history, shown, and sent on as the referrer, none of which a
// posted form is.
#include <QByteArray>
#include <QString>
#include <QUrl>

namespace menu {

class HomePageLogic {
public:
    enum class Button { Back, Forward, Stop, Refresh, Home };
    // What the page does for a button, after the window's own state has changed.
    enum class PageAction { Back, Forward, Stop, Reload, OpenHome };

    // Set before the window loads. Neither can be read back (the address carries the account).
    void SetHPAddress(const QString& address) { address_ = address.trimmed(); }
    void SetToolBar(const QString& toolBar) { toolBar_ = toolBar; }

    // "N" or "n" hides the tool bar; anything else shows it.
    bool ShowsToolBar() const;
    // The page the window opens and goes back to with Home.
    QUrl Address() const { return QUrl(address_, QUrl::StrictMode); }
    // The portal query, posted to the page (form-encoded).
    QByteArray PostedQuery() const;
    // The portal's host name, the caption once a page is shown.
    QString HostName() const { return Address().host(); }

    // The window loads: its caption (text 199) while the first page comes, the timer on.
    void Load();
    // A tool-bar button: the timer is on again, except after Stop, which ends the wait and shows
    // the host name.
    PageAction Press(Button button);
    // The page says it has finished loading.
    void PageFinished();
    // The timer's tick: once the page is no longer busy, the timer stops and the caption is the
    // host name.
    void Tick(bool pageBusy);

    const QString& Caption() const { return caption_; }
    bool TimerOn() const { return timerOn_; }

private:
    void Idle();

    QString address_;
    QString toolBar_;
    QString caption_;
    bool timerOn_ = false;
};

} // namespace menu
