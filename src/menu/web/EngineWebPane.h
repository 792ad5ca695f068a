#pragma once
// The portal window's page on Qt WebEngine (Chromium). The engine itself is a module loaded
// when the first portal window opens (EngineModule.cpp); only the program and the engine's
// test install it.
#include "menu/ui/WebPane.h"

namespace menu_web {

// Call before the QApplication is made: the engine shares its graphics contexts with the
// program's windows.
void PrepareEngine();
// Installs the engine's page as the page of every portal window. Where the engine's module
// cannot be loaded the portal is "not available".
void InstallEngine();

// The module's functions.
struct Engine {
    QWidget* (*make)(QWidget* parent, QObject* receiver) = nullptr;
    void (*post)(QWidget* pane, const QUrl& url, const QByteArray& form) = nullptr;
    void (*go)(QWidget* pane, int action) = nullptr;
};
// The engine's module beside the program, loaded once and kept; null when it cannot be loaded.
const Engine* LoadEngine();

class EngineWebPane : public menu_ui::WebPane {
    Q_OBJECT
public:
    explicit EngineWebPane(const Engine& engine, QWidget* parent = nullptr);

    void Post(const QUrl& url, const QByteArray& form) override;
    void Back() override;
    void Forward() override;
    void Stop() override;
    void Reload() override;
    bool Busy() const override { return loading_; }

private Q_SLOTS:
    void EngineLoadStarted();
    void EngineLoadFinished(bool ok);

private:
    const Engine& engine_;
    QWidget* page_;
    bool loading_ = false;
};

} // namespace menu_web
