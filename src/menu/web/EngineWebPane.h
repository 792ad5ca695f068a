#pragma once
// The portal window's page on Qt WebEngine (Chromium). A library of its own: only the program
// and the engine's test load the engine.
#include "menu/ui/WebPane.h"

class QWebEngineProfile;
class QWebEngineView;

namespace menu_web {

// Call before the QApplication is made: the engine shares its graphics contexts with the
// program's windows.
void PrepareEngine();
// Installs the engine's page as the page of every portal window.
void InstallEngine();

class EngineWebPane : public menu_ui::WebPane {
    Q_OBJECT
public:
    explicit EngineWebPane(QWidget* parent = nullptr);
    ~EngineWebPane() override;

    void Post(const QUrl& url, const QByteArray& form) override;
    void Back() override;
    void Forward() override;
    void Stop() override;
    void Reload() override;
    bool Busy() const override { return loading_; }

    QWebEngineView* View() const { return view_; }

private:
    QWebEngineProfile* profile_;
    QWebEngineView* view_;
    bool loading_ = false;
};

} // namespace menu_web
