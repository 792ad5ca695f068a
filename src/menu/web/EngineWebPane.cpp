/*
 * Connects the portal window's page to the web engine's module through three function pointers, so
 * the program itself does not link to the engine. InstallEngine registers a maker; the first page
 * made calls LoadEngine, and the pane then passes its commands to the module and hears of loads
 * through its two slots.
 */
#include "menu/web/EngineWebPane.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QVBoxLayout>
#include <cstdio>

namespace menu_web {

void PrepareEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

const Engine* LoadEngine()
{
    // The initialiser runs once, so a failed load is remembered too: later calls return null
    // without trying again.
    static const Engine* loaded = []() -> const Engine* {
        // By its full path in the program's own folder: no search path can put another in its place.
        static QLibrary module(QCoreApplication::applicationDirPath() + QStringLiteral("/qvwebengine"));
        static Engine e;
        if (module.load()) {
            e.make = reinterpret_cast<decltype(e.make)>(module.resolve("qv_engine_make"));
            e.post = reinterpret_cast<decltype(e.post)>(module.resolve("qv_engine_post"));
            e.go = reinterpret_cast<decltype(e.go)>(module.resolve("qv_engine_go"));
        }
        // All three functions must resolve; a module with only some of them counts as not loaded.
        if (e.make && e.post && e.go) return &e;
        std::fprintf(stderr, "The web engine was not loaded: %s\n", qPrintable(module.errorString()));
        return nullptr;
    }();
    return loaded;
}

void InstallEngine()
{
    menu_ui::webPaneMaker().Install([](QWidget* parent) -> menu_ui::WebPane* {
        const Engine* engine = LoadEngine();
        return engine ? new EngineWebPane(*engine, parent) : nullptr;
    });
}

EngineWebPane::EngineWebPane(const Engine& engine, QWidget* parent) : WebPane(parent), engine_(engine)
{
    // The pane is both parent and receiver. The module connects to its slots by name at run time,
    // so their names and signatures must stay.
    page_ = engine_.make(this, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(page_);
}

void EngineWebPane::EngineLoadStarted() { loading_ = true; }

void EngineWebPane::EngineLoadFinished(bool ok)
{
    loading_ = false;
    Q_EMIT LoadFinished(ok);
}

void EngineWebPane::Post(const QUrl& url, const QByteArray& form)
{
    // Set here already, so Busy() is true before the engine reports its start.
    loading_ = true;
    engine_.post(page_, url, form);
}

void EngineWebPane::Back() { engine_.go(page_, 0); }
void EngineWebPane::Forward() { engine_.go(page_, 1); }
void EngineWebPane::Stop() { engine_.go(page_, 2); }
void EngineWebPane::Reload() { engine_.go(page_, 3); }

} // namespace menu_web
