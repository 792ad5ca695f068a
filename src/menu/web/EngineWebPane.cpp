#include "menu/web/EngineWebPane.h"

#include <QCoreApplication>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>

namespace menu_web {

void PrepareEngine() { QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts); }

void InstallEngine()
{
    menu_ui::webPaneMaker().Install([](QWidget* parent) -> menu_ui::WebPane* { return new EngineWebPane(parent); });
}

EngineWebPane::EngineWebPane(QWidget* parent) : WebPane(parent)
{
    // A profile kept in memory alone: the portal's pages, the form posted to them (the
    // account's password) and their cookies never reach a history, a cache or a file, and go
    // with the window.
    profile_ = new QWebEngineProfile(this);
    view_ = new QWebEngineView(this);
    view_->setPage(new QWebEnginePage(profile_, view_));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    connect(view_, &QWebEngineView::loadStarted, this, [this] { loading_ = true; });
    connect(view_, &QWebEngineView::loadFinished, this, [this](bool ok) {
        loading_ = false;
        Q_EMIT LoadFinished(ok);
    });
}

EngineWebPane::~EngineWebPane()
{
    // The page goes before the profile it was made with.
    delete view_;
    view_ = nullptr;
}

void EngineWebPane::Post(const QUrl& url, const QByteArray& form)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setPostData(form);
    loading_ = true;
    view_->load(request);
}

void EngineWebPane::Back() { view_->back(); }
void EngineWebPane::Forward() { view_->forward(); }
void EngineWebPane::Stop() { view_->stop(); }
void EngineWebPane::Reload() { view_->reload(); }

} // namespace menu_web
