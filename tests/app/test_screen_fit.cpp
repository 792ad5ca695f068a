// Every screen of the program on a 1024×768 touch terminal: opened through the main menu's
// dispatcher as a super user, each window's frame (title bar and close box) and every button
// it shows lie on the screen. The test binary runs on an offscreen screen of that size.
#include "ProgramScreens.h"
#include "core/AppState.h"
#include "core/Screens.h"
#include "core/ui/TouchStyle.h"
#include "floorplan/FloorPlanFixture.h"
#include "menu/MenuDispatch.h"
#include "support/OffscreenScreen.h"
#include "support/TestSupport.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <set>

extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libQt6Core\nleak:libQt6Gui\nleak:libQt6Widgets\nleak:libfontconfig\nleak:libglib\nleak:libdbus\n";
}

namespace {

constexpr int kWidth = 1024, kHeight = 768;

// What one window showed when it opened.
struct Opened {
    QString code;
    QString window;
    std::vector<QString> faults;
};

bool InScrolledContent(QWidget* w, QWidget* top)
{
    for (QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(p)) return true;
    return false;
}

// The frame and the buttons of the window, each where the screen shows it.
std::vector<QString> Faults(QWidget* w)
{
    std::vector<QString> out;
    const QRect screen(0, 0, kWidth, kHeight);
    if (!screen.contains(w->frameGeometry()))
        out.push_back(QStringLiteral("frame %1,%2 %3x%4")
                          .arg(w->frameGeometry().x())
                          .arg(w->frameGeometry().y())
                          .arg(w->frameGeometry().width())
                          .arg(w->frameGeometry().height()));
    for (auto* b : w->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || b->window() != w || InScrolledContent(b, w)) continue;
        const QRect r(b->mapToGlobal(QPoint(0, 0)), b->size());
        const QRect inside(w->mapToGlobal(QPoint(0, 0)), w->size());
        if (!screen.contains(r) || !inside.contains(r))
            out.push_back(QStringLiteral("%1 at %2,%3 %4x%5")
                              .arg(b->objectName().isEmpty() ? b->text() : b->objectName())
                              .arg(r.x())
                              .arg(r.y())
                              .arg(r.width())
                              .arg(r.height()));
    }
    return out;
}

// The floor plan's small restaurant (two venues, lunch and dinner, six tables), so the table
// screen, the host stand and the booking lists have a meal period and a venue to open on.
class ScreenFit : public floorplantest::FloorPlanTest {
protected:
    void SetUp() override
    {
        FloorPlanTest::SetUp();
        RegisterProgramScreens(qv::screens());
        qv::SetUserInteraction(&user);
        auto& s = qv::g();
        s.gLoginEmployeeId = 1;
        s.gLoginGroupId = 1;
        s.gIsSuperUser = true;
        s.gSessionId = 1;
        s.gSystemType = qv::enReservation;
        s.gCurrentPeriodId = kDinner;
    }

    // Runs the code's menu function; each window it opens is measured once laid out, then
    // closed, the innermost first.
    std::vector<Opened> Run(const QString& code)
    {
        std::vector<Opened> seen;
        std::set<QWidget*> before;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) before.insert(w);
        std::set<QWidget*> measured;
        QTimer poll;
        int ticks = 0;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            ++ticks;
            QWidget* modal = QApplication::activeModalWidget();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (!w->isVisible() || before.count(w) || measured.count(w)) continue;
                if (modal && w != modal) continue;
                measured.insert(w);
                QObject::connect(w, &QObject::destroyed, &poll, [&measured, w] { measured.erase(w); });
                seen.push_back({code, w->objectName(), Faults(w)});
                if (auto* d = qobject_cast<QDialog*>(w))
                    QTimer::singleShot(0, d, [d] { d->reject(); });
                else
                    QTimer::singleShot(0, w, [w] { w->close(); });
                return;
            }
            if (ticks > 500)
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) d->reject();
        });
        poll.start(20);
        MenuDispatch::HandlerOf(code)(code);
        poll.stop();
        return seen;
    }
};

// The codes whose functions open screens or lists without writing anything: every registered
// screen, and the main menu's functions that open the table screen, the host stand, the lists.
std::vector<QString> ScreenCodes()
{
    std::vector<QString> codes;
    for (const auto& c : MenuDispatch::Commands())
        if (c.handler == &MenuDispatch::OpenRegisteredScreen && qv::screens().Has(QString::fromLatin1(c.code)))
            codes.push_back(QString::fromLatin1(c.code));
    for (const char* c : {"GREETING", "DINEIN", "CHGTABSTAT", "MGTMBRRES", "INETRESMGT", "WAITLIST", "TABLESTAT", "LISTDCHECK",
                          "CRSTATUS", "ENTERWSTAT", "DBLOCATION"})
        codes.push_back(QString::fromLatin1(c));
    return codes;
}

TEST_F(ScreenFit, EveryScreenFitsA1024By768Terminal)
{
    std::set<QString> windows;
    for (const QString& code : ScreenCodes()) {
        SCOPED_TRACE(code.toStdString());
        for (const Opened& o : Run(code)) {
            windows.insert(o.window);
            for (const QString& f : o.faults) ADD_FAILURE() << qPrintable(o.window) << ": " << qPrintable(f);
        }
    }
    // The main windows of the floor, the host stand and the managers are among them.
    for (const char* w : {"frmTableLayout", "frmGreeting", "frmManageReserve", "frmApptHist", "frmBill", "frmManageCheck",
                          "frmWaitingList", "frmKitchen", "frmMntRefFiles"})
        EXPECT_TRUE(windows.count(QString::fromLatin1(w))) << w;
}

} // namespace

// The screen of a touch terminal: the offscreen platform is given one 1024×768 screen.
int main(int argc, char** argv)
{
    std::optional<QTemporaryDir> screen;
    qvtest::UseOffscreenScreen(screen, kWidth, kHeight);
    QApplication app(argc, argv);
    // The program's own style, so the controls have the sizes they have there.
    qvui::UseTouchStyle();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
