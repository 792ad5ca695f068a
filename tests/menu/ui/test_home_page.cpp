// The portal window on the offscreen platform, with a page that records what the window asks
// of it: the address and the posted query, the tool bar, the caption and the watch timer,
// modal and modeless. The web engine itself is exercised by its own test.
#include "core/AppState.h"
#include "core/InetService.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/bas_common.h"
#include "core/ui/TouchUi.h"
#include "menu/HomePageLogic.h"
#include "menu/InetPortal.h"
#include "menu/MenuHooks.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/WebPane.h"
#include "menu/ui/frmHomePage.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QUrlQuery>
#include <QVBoxLayout>

namespace {

using menu::HomePageLogic;

// A page that shows its last address and records every call.
class RecordingPane : public menu_ui::WebPane {
public:
    // The label fills the pane with the posted address, so the screenshots have something to show
    // in place of a real web page.
    explicit RecordingPane(QWidget* parent = nullptr) : WebPane(parent)
    {
        auto* layout = new QVBoxLayout(this);
        label_ = new QLabel(this);
        layout->addWidget(label_);
        setStyleSheet(QStringLiteral("background: white;"));
    }
    // Marks the page as busy and leaves it so. Loading ends only when Stop or Finish is called or
    // a test clears the flag, which lets each test choose the moment.
    void Post(const QUrl& url, const QByteArray& form) override
    {
        calls << QStringLiteral("Post");
        posted.emplace_back(url, form);
        label_->setText(url.toString());
        busy = true;
    }
    void Back() override { calls << QStringLiteral("Back"); }
    void Forward() override { calls << QStringLiteral("Forward"); }
    void Stop() override
    {
        calls << QStringLiteral("Stop");
        busy = false;
    }
    void Reload() override { calls << QStringLiteral("Reload"); }
    bool Busy() const override { return busy; }
    // The flag is cleared before the signal goes out, so a slot that asks Busy() while handling
    // LoadFinished already finds the page idle.
    void Finish()
    {
        busy = false;
        Q_EMIT LoadFinished(true);
    }

    QStringList calls;
    std::vector<std::pair<QUrl, QByteArray>> posted;
    bool busy = false;

private:
    QLabel* label_;
};

class HomePage : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        // The path has to be set before SaveInetPassword below, because the key is looked for next
        // to the database file. The SetInet calls in turn need the connection that OpenDatabases
        // made.
        s.gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb")); // the site key lies beside it
        s.gLangIndex = 0;
        s.gVersionText = QStringLiteral("R1.3.4");
        s.gBuildNo = QStringLiteral("134");
        // The & and = in the password are chosen on purpose: they are the separators of a posted
        // form, so the value survives only if it is properly encoded.
        bas_common::SaveInetPassword(QStringLiteral("pa55&w=rd"));
        SetInet("LOGIN_ID", QStringLiteral("jade01"));
        SetInet("SERVICE_URL", QStringLiteral("https://booking.example.com:8443"));
        panes.clear();
        // Replaces the maker of web panes, so every portal window gets a recording page. The
        // lambda holds this, so TearDown must release the hook before the fixture goes.
        maker.emplace(menu_ui::webPaneMaker(), [this](QWidget* parent) -> menu_ui::WebPane* {
            auto* p = new RecordingPane(parent);
            // The list does not own the panes; they are created with the parent handed in. A
            // pointer in it is good only while its window lives, so tests touch just the newest
            // one.
            panes.push_back(p);
            return p;
        });
        qv::ScreenRegistry registry;
        menu_ui::RegisterScreens(registry);
    }
    void TearDown() override
    {
        maker.reset();
        menu::inetHooks() = menu::InetHooks();
        menu::hooks() = menu::MenuHooks();
        QvTest::TearDown();
    }
    // An UPDATE, not an insert: the parameter row must already be in sysinfo, otherwise nothing is
    // changed and no error is raised.
    void SetInet(const char* name, const QString& value)
    {
        qv::g().gConn->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?"),
                               {value, QString::fromLatin1(name)});
    }
    // The host without the port: the service address contains :8443, but the window caption is
    // expected to leave it out.
    static QString Host() { return QStringLiteral("booking.example.com"); }

    std::vector<RecordingPane*> panes;
    // An optional, so that the hook can be put in place by SetUp and taken out early by a test
    // that wants no web engine.
    std::optional<qv::Hook<menu_ui::WebPane*(QWidget*)>::Scoped> maker;
};

TEST(HomePageLogic, ToolBarCaptionAndTimerFollowTheWindowsEvents)
{
    HomePageLogic l;
    l.SetHPAddress(QStringLiteral("https://booking.example.com/crm/asp/vxl/pcinterface/vxllogin.asp?id=jade"));
    // Only N, in either case, hides the tool bar. An empty value and even "no" show it, so the
    // whole value is compared and not just its first letter.
    for (const auto& [toolBar, shows] : {std::pair{"N", false}, {"n", false}, {"Y", true}, {"", true}, {"no", true}}) {
        l.SetToolBar(QString::fromLatin1(toolBar));
        EXPECT_EQ(l.ShowsToolBar(), shows) << toolBar;
    }
    l.Load();
    EXPECT_TRUE(l.TimerOn());
    EXPECT_EQ(l.HostName(), QStringLiteral("booking.example.com"));
    // A busy page keeps the caption; an idle one stops the timer and shows the host.
    l.Tick(true);
    EXPECT_TRUE(l.TimerOn());
    EXPECT_NE(l.Caption(), l.HostName());
    l.Tick(false);
    EXPECT_FALSE(l.TimerOn());
    EXPECT_EQ(l.Caption(), l.HostName());
    using B = HomePageLogic::Button;
    using A = HomePageLogic::PageAction;
    // The idle tick above has stopped the timer, so the first press, Back, proves that a press
    // starts it again. Each of these four sets off a page load that has to be watched.
    const std::pair<B, A> presses[] = {{B::Back, A::Back}, {B::Forward, A::Forward}, {B::Refresh, A::Reload}, {B::Home, A::OpenHome}};
    for (const auto& [button, action] : presses) {
        EXPECT_EQ(l.Press(button), action);
        EXPECT_TRUE(l.TimerOn());
    }
    // Stop is the exception: no load follows, so the timer ends and the host name appears at once,
    // without waiting for an idle tick.
    EXPECT_EQ(l.Press(B::Stop), A::Stop);
    EXPECT_FALSE(l.TimerOn());
    EXPECT_EQ(l.Caption(), l.HostName());
}

TEST_F(HomePage, ThePortalOpensInItsWindowWithThePasswordPostedNotInTheAddress)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        bas_common::LoadLangCaptions();
        bool checked = false;
        qvtest::DialogScript script;
        script.On<frmHomePage>([&](frmHomePage& f) {
            // The pane list grows over the three languages, one pane for each window: 1, 2, then
            // 3. Panes of the earlier passes belong to closed windows, so only the last entry is
            // used.
            ASSERT_EQ(panes.size(), static_cast<size_t>(lang + 1));
            RecordingPane& page = *panes.back();
            ASSERT_EQ(page.posted.size(), 1u);
            const auto& [url, form] = page.posted[0];
            EXPECT_EQ(url.toString(QUrl::FullyEncoded),
                      QStringLiteral("https://booking.example.com:8443/crm/asp/vxl/pcinterface/vxllogin.asp?id=jade01"));
            const QUrlQuery posted(QString::fromLatin1(form));
            // With a raw & the value would break off at "pa55". Getting the whole password back
            // therefore proves that it was encoded in the form body, while the address checked
            // above carries only the login id.
            EXPECT_EQ(posted.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), QStringLiteral("pa55&w=rd"));
            EXPECT_EQ(posted.queryItemValue(QStringLiteral("lang")), QString::number(lang));
            EXPECT_EQ(posted.queryItemValue(QStringLiteral("encrypt")), QStringLiteral("N"));
            // Loading: the window's own caption, the timer watching the page.
            EXPECT_EQ(f.windowTitle(), qvui::Text(199));
            EXPECT_TRUE(f.Timer().isActive());
            EXPECT_TRUE(f.findChild<QToolBar*>(QStringLiteral("tbToolBar"))->isVisible());
            for (const char* key : {"Back", "Forward", "Stop", "Refresh", "Home", "cmdClose"}) {
                auto* b = f.findChild<QAbstractButton*>(QString::fromLatin1(key));
                ASSERT_NE(b, nullptr) << key;
                EXPECT_GE(b->height(), 40) << key;
            }
            qvtest::SaveScreenshot(f, QV_SCREENSHOT_DIR, QStringLiteral("frmHomePage"), lang);
            // The caption is checked right after the signal with no waiting, so it has to follow
            // LoadFinished directly rather than the next tick of the timer.
            page.Finish();
            EXPECT_EQ(f.windowTitle(), Host());
            checked = true;
            qvtest::Click(f, QStringLiteral("cmdClose"));
        });
        // Modal: the call returns once the window is closed.
        EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::Opened);
        // Shows that the step ran to its end; an assertion that left the lambda early would leave
        // the flag false.
        EXPECT_TRUE(checked);
    }
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(HomePage, TheToolBarDrivesThePageAndTheTimerWatchesIt)
{
    auto* page = new RecordingPane;
    frmHomePage f(page);
    f.SetHPAddress(QStringLiteral("https://booking.example.com/crm/asp/vxl/pcinterface/vxllogin.asp?id=jade01"));
    f.SetToolBar(QStringLiteral("Y"));
    f.show();
    // The timer gives the host name once the page is no longer busy.
    page->busy = false;
    // No LoadFinished was sent, only the flag was cleared, so nothing but the timer can notice the
    // change. The macro keeps the event loop running until the caption is right or its time is up.
    QTRY_COMPARE(f.windowTitle(), Host());
    EXPECT_FALSE(f.Timer().isActive());
    struct Case {
        const char* key;
        const char* call;
        bool timer;
    };
    const Case cases[] = {{"Back", "Back", true}, {"Forward", "Forward", true}, {"Refresh", "Reload", true},
                          {"Home", "Post", true},  {"Stop", "Stop", false}};
    for (const Case& c : cases) {
        // Set to busy before each click so that a tick cannot switch the timer off before it is
        // checked. In the Stop case the page clears the flag itself.
        page->busy = true;
        qvtest::Click(f, QString::fromLatin1(c.key));
        EXPECT_EQ(page->calls.back(), QString::fromLatin1(c.call)) << c.key;
        EXPECT_EQ(f.Timer().isActive(), c.timer) << c.key;
        if (!c.timer) {
            EXPECT_EQ(f.windowTitle(), Host()) << c.key;
        }
    }
    // Home posts the same address and query again.
    ASSERT_EQ(page->posted.size(), 2u);
    EXPECT_EQ(page->posted[1], page->posted[0]);
}

TEST_F(HomePage, AWindowWithoutToolBarAndAModelessOneThatGoesWhenClosed)
{
    {
        auto* page = new RecordingPane;
        frmHomePage f(page);
        f.SetHPAddress(QStringLiteral("https://booking.example.com/p"));
        f.SetToolBar(QStringLiteral("n"));
        f.show();
        EXPECT_FALSE(f.findChild<QToolBar*>(QStringLiteral("tbToolBar"))->isVisible());
    }
    // Each modeless call opens a window of its own and returns at once.
    EXPECT_EQ(CommonRoutines::OpenInetPortal(false), CommonRoutines::PortalResult::Opened);
    EXPECT_EQ(CommonRoutines::OpenInetPortal(false), CommonRoutines::PortalResult::Opened);
    // Guarded pointers turn null by themselves when the window is deleted, so they can be asked
    // safely after close(). The deletion may need a turn of the event loop, hence the repeated
    // check at the end.
    QList<QPointer<frmHomePage>> open;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmHomePage*>(w); f && f->isVisible()) open << f;
    ASSERT_EQ(open.size(), 2);
    EXPECT_FALSE(open[0]->isModal());
    for (auto& f : open) f->close();
    QTRY_VERIFY(open[0].isNull() && open[1].isNull());
}

TEST_F(HomePage, WithoutAWebEngineThePortalIsNotAvailable)
{
    // Releasing the hook early leaves no maker for web panes, as in a program built without a web
    // engine. The portal must then say so in one message and open no window.
    maker.reset();
    EXPECT_EQ(CommonRoutines::OpenInetPortal(true), CommonRoutines::PortalResult::NotOpened);
    ASSERT_EQ(user.shown.size(), 1u);
}

} // namespace
