#pragma once
// The page of the portal window. The window drives it through this small interface, so its
// rules are the same whatever shows the page: the program's web engine (a library of its own,
// which only the program and the engine's test load) or a test's recording pane.
#include "core/Hook.h"

#include <QByteArray>
#include <QUrl>
#include <QWidget>

namespace menu_ui {

class WebPane : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    // Shows the page of `url`, with `form` (form-encoded pairs) posted to it.
    virtual void Post(const QUrl& url, const QByteArray& form) = 0;
    virtual void Back() = 0;
    virtual void Forward() = 0;
    virtual void Stop() = 0;
    // The page again, a posted page posted again.
    virtual void Reload() = 0;
    // A page is loading.
    virtual bool Busy() const = 0;

Q_SIGNALS:
    void LoadFinished(bool ok);
};

// Makes the page of a portal window. The program installs its web engine's; while none is
// installed the portal is "not available".
qv::Hook<WebPane*(QWidget* parent)>& webPaneMaker();

} // namespace menu_ui
