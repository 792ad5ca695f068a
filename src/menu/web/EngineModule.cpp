// The web engine's side of the portal page, a module of its own: Qt WebEngine (Chromium) is
// loaded with it when the first portal window opens, never at the program's start, which it
// would slow by the engine's libraries. Only Qt's types cross its border (EngineWebPane.cpp).
#include <QByteArray>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineHttpRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <QWidget>

namespace {

class EngineView : public QWidget {
public:
    EngineView(QWidget* parent, QObject* receiver) : QWidget(parent)
    {
        // A profile kept in memory alone: the portal's pages, the form posted to them (the
        // account's password) and their cookies never reach a history, a cache or a file, and
        // go with the window.
        profile_ = new QWebEngineProfile(this);
        view_ = new QWebEngineView(this);
        view_->setPage(new QWebEnginePage(profile_, view_));
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(view_);
        QObject::connect(view_, SIGNAL(loadStarted()), receiver, SLOT(EngineLoadStarted()));
        QObject::connect(view_, SIGNAL(loadFinished(bool)), receiver, SLOT(EngineLoadFinished(bool)));
    }
    ~EngineView() override
    {
        // The page goes before the profile it was made with.
        delete view_;
    }
    QWebEngineView* View() const { return view_; }

private:
    QWebEngineProfile* profile_;
    QWebEngineView* view_;
};

QWebEngineView* ViewOf(QWidget* pane) { return static_cast<EngineView*>(pane)->View(); }

} // namespace

extern "C" {

// A page in `parent` whose loads are told to the slots EngineLoadStarted() and
// EngineLoadFinished(bool) of `receiver`.
Q_DECL_EXPORT QWidget* qv_engine_make(QWidget* parent, QObject* receiver) { return new EngineView(parent, receiver); }

Q_DECL_EXPORT void qv_engine_post(QWidget* pane, const QUrl& url, const QByteArray& form)
{
    QWebEngineHttpRequest request(url, QWebEngineHttpRequest::Post);
    request.setHeader(QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setPostData(form);
    ViewOf(pane)->load(request);
}

// 0 back, 1 forward, 2 stop, 3 reload.
Q_DECL_EXPORT void qv_engine_go(QWidget* pane, int action)
{
    QWebEngineView* view = ViewOf(pane);
    switch (action) {
    case 0: view->back(); break;
    case 1: view->forward(); break;
    case 2: view->stop(); break;
    case 3: view->reload(); break;
    default: break;
    }
}
}
