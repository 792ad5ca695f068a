/*
 * Shows a portal page in a window with its own tool bar. ShowPortal obtains a page from the
 * installed maker, wraps it in the window and sets address and tool bar before showing it. From
 * then on HomePageLogic makes the decisions: button presses, load signals and timer ticks go to
 * it, its answers are carried out on the page, and ShowState then brings caption and timer in line
 * with it.
 */
#include "menu/ui/frmHomePage.h"

#include "core/Screens.h"
#include "menu/ui/WebPane.h"

#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using menu::HomePageLogic;

namespace menu_ui {

qv::Hook<WebPane*(QWidget* parent)>& webPaneMaker()
{
    static qv::Hook<WebPane*(QWidget*)> maker;
    return maker;
}

bool ShowPortal(const QUrl& address, bool modal, QWidget* parent)
{
    // The page is made without a parent; the window's constructor adopts it and so becomes
    // responsible for deleting it.
    WebPane* page = webPaneMaker()(nullptr);
    if (!page) {
        qv::NotAvailable();
        return false;
    }
    auto* window = new frmHomePage(page, parent);
    // Both settings must be in place before the window is shown, because Load acts on them. The
    // address is passed fully encoded, so special characters survive the trip through a string.
    window->SetToolBar(QStringLiteral("Y"));
    window->SetHPAddress(address.toString(QUrl::FullyEncoded));
    if (modal) {
        // exec returns after the window has closed, and without the delete-on-close attribute it
        // has to be deleted by hand.
        window->exec();
        delete window;
    } else {
        // Each call opens a window of its own, which lives until the user closes it.
        window->setModal(false);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->show();
    }
    return true;
}

} // namespace menu_ui

frmHomePage::frmHomePage(menu_ui::WebPane* page, QWidget* parent) : TouchDialog(parent), brwWebBrowser_(page)
{
    setObjectName(QStringLiteral("frmHomePage"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    tbToolBar_ = new QToolBar(this);
    tbToolBar_->setObjectName(QStringLiteral("tbToolBar"));
    tbToolBar_->setIconSize(QSize(32, 32));
    tbToolBar_->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    using B = HomePageLogic::Button;
    ToolButton(QStringLiteral("Back"), 47511, QStyle::SP_ArrowBack, B::Back);
    ToolButton(QStringLiteral("Forward"), 47512, QStyle::SP_ArrowForward, B::Forward);
    ToolButton(QStringLiteral("Stop"), 47513, QStyle::SP_BrowserStop, B::Stop);
    ToolButton(QStringLiteral("Refresh"), 47514, QStyle::SP_BrowserReload, B::Refresh);
    ToolButton(QStringLiteral("Home"), 47515, QStyle::SP_DirHomeIcon, B::Home);
    // The expanding blank widget pushes the Close button to the far end of the bar.
    auto* spacer = new QWidget(tbToolBar_);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    tbToolBar_->addWidget(spacer);
    // A touch screen has no close box to aim at: the window closes from its tool bar too.
    auto* close = qvui::TouchButton(QStringLiteral("cmdClose"), qvui::Text(243), tbToolBar_);
    tbToolBar_->addWidget(close);
    connect(close, &QPushButton::clicked, this, [this] { Finish(false); });
    root->addWidget(tbToolBar_);

    brwWebBrowser_->setParent(this);
    brwWebBrowser_->setObjectName(QStringLiteral("brwWebBrowser"));
    root->addWidget(brwWebBrowser_, 1);
    // The success flag is ignored: a failed load counts as finished too.
    connect(brwWebBrowser_, &menu_ui::WebPane::LoadFinished, this, [this](bool) {
        logic_.PageFinished();
        ShowState();
    });

    // Watches the page until it is idle; a tick only reads whether the page still loads.
    timTimer_.setObjectName(QStringLiteral("timTimer"));
    // Sets the pace of 5 milliseconds but does not start the timer; ShowState does that when the
    // logic asks for it.
    timTimer_.setInterval(5);
    connect(&timTimer_, &QTimer::timeout, this, [this] {
        logic_.Tick(brwWebBrowser_->Busy());
        ShowState();
    });
    resize(1000, 700);
}

// The object name comes from the key, and the click handler keeps its own copy of the button's
// identity for Press.
QToolButton* frmHomePage::ToolButton(const QString& key, long text, QStyle::StandardPixmap icon, HomePageLogic::Button button)
{
    auto* b = new QToolButton(tbToolBar_);
    b->setObjectName(key);
    b->setText(qvui::Text(text));
    b->setIcon(style()->standardIcon(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setMinimumSize(qvui::kMinTouch * 2, qvui::kMinTouch);
    tbToolBar_->addWidget(b);
    connect(b, &QToolButton::clicked, this, [this, button] { Press(button); });
    return b;
}

void frmHomePage::Load()
{
    // A page wants all the room the terminal has.
    qvui::FillScreen(this);
    // The logic has to load first, since the tool bar's visibility and the address and form posted
    // by OpenHome are taken from it.
    logic_.Load();
    tbToolBar_->setVisible(logic_.ShowsToolBar());
    OpenHome();
    ShowState();
}

// Used for the first page and for the Home button, so both send the same address and form.
void frmHomePage::OpenHome() { brwWebBrowser_->Post(logic_.Address(), logic_.PostedQuery()); }

void frmHomePage::Press(HomePageLogic::Button button)
{
    using A = HomePageLogic::PageAction;
    // The logic may answer with another action than the button's name suggests, so the page is
    // driven by the answer and not by the button.
    switch (logic_.Press(button)) {
    case A::Back: brwWebBrowser_->Back(); break;
    case A::Forward: brwWebBrowser_->Forward(); break;
    case A::Stop: brwWebBrowser_->Stop(); break;
    case A::Reload: brwWebBrowser_->Reload(); break;
    case A::OpenHome: OpenHome(); break;
    }
    ShowState();
}

void frmHomePage::ShowState()
{
    setWindowTitle(logic_.Caption());
    // Calling start on a running timer would begin its interval anew, so a timer that is already
    // active is left alone. Stopping an idle one does nothing.
    if (logic_.TimerOn() && !timTimer_.isActive()) timTimer_.start();
    if (!logic_.TimerOn()) timTimer_.stop();
}
