// The portal window on the web engine (Chromium, in helper processes of its own), against the
// portal page the test serves on 127.0.0.1: the page comes with the account's password posted,
// the caption follows the page, the tool bar drives the engine, and the password reaches no
// other process's command line and no file.
#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Secrets.h"
#include "core/bas_common.h"
#include "menu/InetPortal.h"
#include "menu/MenuHooks.h"
#include "menu/ui/RegisterScreens.h"
#include "menu/ui/frmHomePage.h"
#include "menu/web/EngineWebPane.h"
#include "support/OffscreenScreen.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QUrlQuery>
#include <QUuid>
#include <unistd.h>

// The engine keeps allocations of its own until exit, and its code frees some objects with a
// size other than the one they were made with: both inside the engine's library, which this
// build does not instrument. The checks stay on for every other library of this program.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6WebEngineCore\nleak:libQt6WebEngineWidgets\nleak:libQt6Core\nleak:libQt6Gui\nleak:libQt6Widgets\n"
           "leak:libfontconfig\nleak:libglib\nleak:libdbus\nleak:libnss3\nleak:libnspr4\n";
}
extern "C" const char* __asan_default_options() { return "new_delete_type_mismatch=0"; }

namespace {

// Everything the engine might write goes under this folder, which the test reads afterwards.
QTemporaryDir& Home()
{
    static QTemporaryDir home;
    return home;
}

// The portal as the service serves it: the login page answers a POST, and links to a second page.
class PortalServer : public QObject {
public:
    struct Request {
        QByteArray method;
        QByteArray target;
        QByteArray body;
    };
    PortalServer()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* s = server_.nextPendingConnection()) {
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                connect(s, &QTcpSocket::readyRead, s, [this, s] { Read(s); });
            }
        });
    }
    int Port() const { return server_.serverPort(); }
    std::vector<Request> requests;

private:
    void Read(QTcpSocket* s)
    {
        QByteArray& buffer = buffers_[s];
        buffer += s->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0) return;
        const QList<QByteArray> head = buffer.left(end).split('\n');
        qsizetype length = 0;
        for (const QByteArray& line : head)
            if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
        if (buffer.size() < end + 4 + length) return;
        const QList<QByteArray> first = head.value(0).trimmed().split(' ');
        requests.push_back({first.value(0), first.value(1), buffer.mid(end + 4, length)});
        buffers_.remove(s);
        QByteArray page;
        if (first.value(1).startsWith("/crm/asp/vxl/pcinterface/vxllogin.asp"))
            page = "<html><head><title>Jade Garden on the web</title></head><body><h1>Your bookings</h1>"
                   "<a id='more' href='/more.html'>more</a></body></html>";
        else if (first.value(1) == "/more.html")
            page = "<html><head><title>More</title></head><body>more</body></html>";
        const QByteArray status = page.isEmpty() ? "404 Not Found" : "200 OK";
        s->write("HTTP/1.1 " + status + "\r\nContent-Type: text/html\r\nCache-Control: no-store\r\nContent-Length: " +
                 QByteArray::number(page.size()) + "\r\nConnection: close\r\n\r\n" + page);
        s->flush();
        s->disconnectFromHost();
    }
    QTcpServer server_;
    QHash<QTcpSocket*, QByteArray> buffers_;
};

// The command lines of every process of the machine that holds the text.
QStringList CommandLinesHolding(const QByteArray& text)
{
    QStringList out;
    for (const QString& pid : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile f(QStringLiteral("/proc/%1/cmdline").arg(pid));
        if (!f.open(QIODevice::ReadOnly)) continue;
        QByteArray line = f.readAll();
        if (line.contains(text)) out << QString::fromLocal8Bit(line.replace('\0', ' '));
    }
    return out;
}

// The files under the folder that hold the text.
QStringList FilesHolding(const QString& folder, const QByteArray& text)
{
    QStringList out;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly) && f.readAll().contains(text)) out << f.fileName();
    }
    return out;
}

class PortalEngine : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        auto& s = qv::g();
        s.gDbPath = dir.filePath(QStringLiteral("Quorvane134.mdb"));
        s.gVersionText = QStringLiteral("R1.3.4");
        s.gBuildNo = QStringLiteral("134");
        bas_common::LoadLangCaptions();
        // A password no other process of the machine can hold by chance.
        password = QStringLiteral("pw-") + QUuid::createUuid().toString(QUuid::Id128);
        bas_common::SaveInetPassword(password);
        SetInet("LOGIN_ID", QStringLiteral("jade01"));
        SetInet("SERVICE_URL", QStringLiteral("http://127.0.0.1:%1").arg(server.Port()));
        qv::ScreenRegistry registry;
        menu_ui::RegisterScreens(registry);
        menu_web::InstallEngine();
    }
    void TearDown() override
    {
        menu_ui::webPaneMaker().Remove();
        menu::inetHooks() = menu::InetHooks();
        menu::hooks() = menu::MenuHooks();
        QvTest::TearDown();
    }
    void SetInet(const char* name, const QString& value)
    {
        qv::g().gConn->Execute(QStringLiteral("UPDATE sysinfo SET paravalue=? WHERE paratype='INET' AND paraname=?"),
                               {value, QString::fromLatin1(name)});
    }
    int Posts() const
    {
        return static_cast<int>(std::count_if(server.requests.begin(), server.requests.end(),
                                              [](const auto& r) { return r.method == "POST"; }));
    }

    PortalServer server;
    QString password;
};

TEST_F(PortalEngine, ThePortalPageComesWithThePasswordPostedAndKeptInThisProgram)
{
    ASSERT_EQ(CommonRoutines::OpenInetPortal(false), CommonRoutines::PortalResult::Opened);
    QPointer<frmHomePage> window;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<frmHomePage*>(w); f && f->isVisible()) window = f;
    ASSERT_FALSE(window.isNull());
    EXPECT_EQ(window->windowTitle(), qvui::Text(199));
    // The page has come: the caption is the portal's host.
    QTRY_COMPARE_WITH_TIMEOUT(window->windowTitle(), QStringLiteral("127.0.0.1"), 60000);
    ASSERT_EQ(Posts(), 1);
    const PortalServer::Request login = server.requests.front();
    EXPECT_EQ(login.method, "POST");
    EXPECT_EQ(login.target, "/crm/asp/vxl/pcinterface/vxllogin.asp?id=jade01");
    const QUrlQuery form(QString::fromLatin1(login.body));
    EXPECT_EQ(form.queryItemValue(QStringLiteral("pwd"), QUrl::FullyDecoded), password);
    EXPECT_EQ(form.queryItemValue(QStringLiteral("ver")), QStringLiteral("R1.3.4"));
    // The engine's helper processes run, and none carries the password on its command line.
    EXPECT_FALSE(CommandLinesHolding("QtWebEngineProcess").isEmpty());
    EXPECT_EQ(CommandLinesHolding(password.toUtf8()), QStringList());
    qvtest::SaveScreenshot(*window, QV_SCREENSHOT_DIR, QStringLiteral("frmHomePage-engine"), 0);

    // Refresh and Home post the login form again, each ending with the host in the caption.
    for (const char* key : {"Refresh", "Home"}) {
        const int before = Posts();
        qvtest::Click(*window, QString::fromLatin1(key));
        QTRY_VERIFY_WITH_TIMEOUT(Posts() == before + 1 && !window->Timer().isActive(), 30000);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("127.0.0.1")) << key;
        EXPECT_EQ(server.requests.back().body, login.body) << key;
    }

    window->close();
    QTRY_VERIFY(window.isNull());
    EXPECT_EQ(FilesHolding(Home().path(), password.toUtf8()), QStringList());
    EXPECT_TRUE(user.shown.empty());
}

} // namespace

int main(int argc, char** argv)
{
    // The engine's own folders (profile, cache) would go under the user's home: here they go
    // where the test reads them.
    const QString home = Home().path();
    qputenv("HOME", home.toUtf8());
    qputenv("XDG_DATA_HOME", (home + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/config")).toUtf8());
    // Chromium's sandbox refuses to run as root, which the test machines are.
    if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    std::optional<QTemporaryDir> screen;
    qvtest::UseOffscreenScreen(screen, 1920, 1080);
    menu_web::PrepareEngine();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
