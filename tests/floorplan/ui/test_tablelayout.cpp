// The table screen on the offscreen platform: each mode through the controls it offers and a
// table touch, the menu functions and the chooser opening it, the refresh timer's guard, the
// failures of its load, and a screenshot per language.
#include "core/LangText.h"
#include "core/Screens.h"
#include "core/ui/PanelPickers.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/ScriptedDialogs.h"
#include "floorplan/ui/FloorView.h"
#include "floorplan/ui/PeriodBox.h"
#include "floorplan/ui/RegisterScreens.h"
#include "floorplan/ui/TimeGridView.h"
#include "floorplan/ui/frmTableLayout.h"
#include "menu/CommonRoutines.h"
#include "menu/MenuDispatch.h"
#include "rules/TableColors.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTableWidget>
#include <QTest>

using namespace floorplantest;
using namespace qv::floorplan;
using qvtest::Caption;
using qvtest::DialogScript;
using qvtest::Shows;

namespace {

// The scripted user, who can run the screen's status timer from inside a message box.
class TickingUser : public qvtest::ScriptedInteraction {
public:
    int ShowMsg(const QString& message, int style, const QString& title, int timeoutSec) override
    {
        const int answer = ScriptedInteraction::ShowMsg(message, style, title, timeoutSec);
        if (inside) {
            auto f = std::move(inside);
            inside = nullptr;
            f();
        }
        return answer;
    }
    std::function<void()> inside;
};

class TableLayoutForm : public FloorPlanTest {
protected:
    void SetUp() override
    {
        FloorPlanTest::SetUp();
        qv::SetUserInteraction(&ticking);
        qv::rules::GetTableColorScheme();
        // A floor picture for the hall: walls and a bar.
        QImage picture(600, 400, QImage::Format_RGB32);
        picture.fill(QColor(245, 240, 228));
        QPainter p(&picture);
        p.setPen(QPen(QColor(120, 100, 80), 8));
        p.drawRect(4, 4, 592, 392);
        p.fillRect(440, 300, 150, 90, QColor(170, 130, 90));
        p.end();
        ASSERT_TRUE(picture.save(dir.path() + QStringLiteral("/lo_10_hall.png")));
        // The evening: booked, arrived, ordered, blocked and billed tables.
        AddBooking(1, 1, kDinner, today, QTime(20, 30), QStringLiteral("SET"), 4);
        Exec("UPDATE P_Reservation SET isConfirmed=-1, MarkFlag=4 WHERE booking_id=1");
        AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-1500));
        AddCheck(1, 3, QStringLiteral("O"), now.addSecs(-3000));
        SetTableStatus(3, "ORDERED");
        BlockOnPlan(4);
        AddCheck(2, 5, QStringLiteral("C"), now.addSecs(-5400), now.addSecs(-600));
        SetTableStatus(5, "BILLED");
        Exec("UPDATE P_Tables SET isFull=-1 WHERE id=3");
        Exec("UPDATE P_FloorTables SET Smoke=-1, Shape=3 WHERE Table_Id=6");
        // A dish running out and one not yet available, for the panel.
        Exec("INSERT INTO P_FoodItem (id, FoodCode, DescriptionLang1, ItemType, RestrictedQtyMax, RestrictedQtySold, "
             "isPending) VALUES (1, 'L1', 'Lobster', 'F', 10, 7, 0), (2, 'O2', 'Oysters', 'F', 0, 0, -1)");
    }
    // The panel's visible columns lie side by side within its width.
    static int ColumnsWidth(const QTableWidget* grid)
    {
        int sum = 0;
        for (int c = 0; c < grid->columnCount(); ++c)
            if (!grid->isColumnHidden(c)) sum += grid->columnWidth(c);
        return sum;
    }
    void TearDown() override
    {
        form.reset();
        QvTest::TearDown();
    }
    frmTableLayout& Open(long mode, long mealPeriod = kDinner)
    {
        menu::TableLayoutRequest r;
        r.AppMode = mode;
        r.ServiceItemId = mealPeriod;
        r.VenueID = kHall;
        r.CalendarDate = today;
        r.ReservationTime = now;
        r.IsWalkin = mode != kModeChooser;
        r.CoversRequired = 4;
        r.Duration = 90;
        r.ShowEstimateWait = mode == kModeStatusView;
        return Open(r);
    }
    frmTableLayout& Open(const menu::TableLayoutRequest& r)
    {
        form = std::make_unique<frmTableLayout>(r);
        form->resize(1280, 800);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    QColor StateColour(long state) const
    {
        const auto bgr = static_cast<unsigned long>(qv::rules::GetTableStateColor(static_cast<int>(state)).toInt());
        return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF), static_cast<int>((bgr >> 16) & 0xFF));
    }
    const floorplan_ui::TableLook& Look(int tableId) const
    {
        const int slot = form->Logic().Model().FindTableSlot(tableId);
        EXPECT_GE(slot, 0);
        return form->Item(slot)->Look();
    }
    QPoint PointOf(int tableId) const
    {
        const int slot = form->Logic().Model().FindTableSlot(tableId);
        return form->View()->mapFromScene(form->Item(slot)->TouchRect().center());
    }
    void Touch(int tableId) { QTest::mouseClick(form->View()->viewport(), Qt::LeftButton, {}, PointOf(tableId)); }
    void Screenshot(const QString& name)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(form->grab().save(folder + QStringLiteral("/") + name + QStringLiteral(".png")));
    }
    bool ShownText(long n) const
    {
        // The text up to its first placeholder or line break.
        const QString t = bas_common::GetLangText(n)
                              .section(QStringLiteral("%s"), 0, 0)
                              .section(QStringLiteral("&s"), 0, 0)
                              .section(QStringLiteral("\\n"), 0, 0);
        for (const auto& m : ticking.shown)
            if (m.message.startsWith(t)) return true;
        return false;
    }

    TickingUser ticking;
    std::unique_ptr<frmTableLayout> form;
};

// The states, tags and icons of the fixture's evening on the dine-in screen.
TEST_F(TableLayoutForm, DineInShowsEveryTablesStateTagsAndIcons)
{
    auto& f = Open(kModeDineIn);
    ASSERT_TRUE(f.Logic().Ready());
    EXPECT_EQ(f.View()->TableCount(), 6);
    EXPECT_EQ(Look(1).fill, StateColour(kStateAvailable));
    EXPECT_EQ(Look(1).reservedIcon, QStringLiteral("RESERVEFLAGCONF"));
    EXPECT_EQ(Look(1).reserveTag, QStringLiteral("(4)20:30"));
    EXPECT_EQ(Look(1).flagIcon, QStringLiteral("FLAGCYAN"));
    EXPECT_EQ(Look(2).fill, StateColour(kStateArrived));
    EXPECT_EQ(Look(2).diningTime, QStringLiteral("25m"));
    EXPECT_EQ(Look(3).fill, StateColour(kStateOrdered));
    EXPECT_TRUE(Look(3).tableFull);
    EXPECT_EQ(Look(4).fill, StateColour(kStateBlocked));
    EXPECT_EQ(Look(5).fill, StateColour(kStateBilled));
    EXPECT_TRUE(Look(6).smoke);
    EXPECT_EQ(f.Item(5)->Kind(), ShapeKind::Circle);
    EXPECT_EQ(Look(6).caption, QStringLiteral("T6\n(2)"));
    EXPECT_FALSE(f.Logic().Picture().path.isEmpty());
    EXPECT_TRUE(ticking.shown.empty());
    // The counters line: one booked, two walk-in tables (arrived, ordered), one locked of six.
    EXPECT_EQ(Caption(f, QStringLiteral("lblResvWalkinStat")), QStringLiteral("WK:2 RV:1 ST:0 LK:1 AV:2 TT:6 WL:0"));
    // Dine-in controls: the table-service row with its captions; the legend of a dine-in system.
    EXPECT_TRUE(Shows(f, QStringLiteral("fraCounter")));
    EXPECT_FALSE(Shows(f, QStringLiteral("fraResActionBtns")));
    EXPECT_FALSE(Shows(f, QStringLiteral("dtpBookDate")));
    EXPECT_TRUE(Shows(f, QStringLiteral("fraGenInfo")));
    EXPECT_EQ(Caption(f, QStringLiteral("cmdTsFunction_5")), bas_common::GetLangText(3029));
    EXPECT_EQ(Caption(f, QStringLiteral("cmdTsFunction_6")), bas_common::GetLangText(3024));
    EXPECT_TRUE(Shows(f, QStringLiteral("ShpLegend_5")));
    EXPECT_EQ(Caption(f, QStringLiteral("lblColorLegend_3")), bas_common::GetLangText(3040));
    EXPECT_TRUE(f.tmrCheckStatus()->isActive());
    EXPECT_EQ(f.tmrCheckStatus()->interval(), 60000);
    EXPECT_EQ(f.TmrShowTime()->interval(), 30000);
    EXPECT_EQ(f.windowTitle(), bas_common::GetLangText(3018));
}

// A touch selects the table under it, or the nearest within reach, and sets the buttons.
TEST_F(TableLayoutForm, TouchSelectsATableAndItsButtonsFollow)
{
    auto& f = Open(kModeDineIn);
    Touch(3);
    EXPECT_EQ(f.Logic().SelectedTableId(), 3);
    EXPECT_TRUE(Look(3).selected);
    for (int i : {2, 3, 4, 5, 6})
        EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdTsFunction_%1").arg(i))->isEnabled()) << i;
    // Just beside table 5 (billed): clear table only.
    const int slot5 = f.Logic().Model().FindTableSlot(5);
    const QRect r5 = f.View()->mapFromScene(f.Item(slot5)->TouchRect()).boundingRect();
    QTest::mouseClick(f.View()->viewport(), Qt::LeftButton, {}, QPoint(r5.center().x(), r5.bottom() + 15));
    EXPECT_EQ(f.Logic().SelectedTableId(), 5);
    EXPECT_FALSE(Look(3).selected);
    EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdTsFunction_3"))->isEnabled());
    EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("cmdTsFunction_5"))->isEnabled());
    // Far from every table: nothing changes.
    QTest::mouseClick(f.View()->viewport(), Qt::LeftButton, {}, QPoint(r5.center().x(), r5.bottom() + 120));
    EXPECT_EQ(f.Logic().SelectedTableId(), 5);
    // A dialog of a subsystem not yet in the program says so, and nothing changes.
    f.findChild<QPushButton*>(QStringLiteral("cmdTsFunction_1"))->click();
    EXPECT_TRUE(ShownText(9701));
    EXPECT_EQ(f.Logic().SelectedTableId(), 5);
}

// Each mode through the meal-period, venue, date, fit and refresh controls it offers and a touch.
TEST_F(TableLayoutForm, EachModeThroughItsControls)
{
    for (long mode : {kModeDineIn, kModeChooser, kModeStatusView, kModeStatusChange, kModeChangeStatus}) {
        SCOPED_TRACE(mode);
        ticking.shown.clear();
        auto& f = Open(mode);
        ASSERT_TRUE(f.Logic().Ready());
        const ModeSetup& m = f.Logic().Setup();
        EXPECT_EQ(Shows(f, QStringLiteral("fraReserve")), mode == kModeChooser);
        EXPECT_EQ(Shows(f, QStringLiteral("cmdClose")), mode != kModeChooser);
        EXPECT_EQ(Shows(f, QStringLiteral("fraCounter")), mode == kModeDineIn);
        EXPECT_EQ(Shows(f, QStringLiteral("fraResActionBtns")), mode == kModeStatusChange || mode == kModeChangeStatus);
        EXPECT_EQ(Shows(f, QStringLiteral("fraTableAction")), mode >= kModeStatusView);
        auto* service = f.findChild<QComboBox*>(QStringLiteral("cboService"));
        EXPECT_EQ(service->isEnabled(), m.serviceEnabled);

        // The meal period, where it may change: lunch's window and lunch's bookings.
        if (service->isEnabled()) {
            service->setCurrentIndex(1);
            Q_EMIT service->activated(1);
            EXPECT_EQ(f.Logic().Request().ServiceItemId, kLunch);
            EXPECT_TRUE(Look(1).reservedIcon.isEmpty()); // dinner's booking
            service->setCurrentIndex(0);
            Q_EMIT service->activated(0);
            EXPECT_EQ(f.Logic().Request().ServiceItemId, kDinner);
        }
        // The venue: the terrace has no plan (declined), then back to the hall.
        DialogScript script;
        script.On<frmSelectVenue>([](frmSelectVenue& p) { qvtest::Click(p, QStringLiteral("cmdVenue_1")); });
        ticking.Answer(qv::vbNo);
        qvtest::Click(f, QStringLiteral("cmdVenue"));
        EXPECT_EQ(f.Logic().Request().VenueID, kTerrace);
        EXPECT_EQ(f.View()->TableCount(), 0);
        EXPECT_TRUE(ShownText(4272));
        script.On<frmSelectVenue>([](frmSelectVenue& p) { qvtest::Click(p, QStringLiteral("cmdVenue_0")); });
        qvtest::Click(f, QStringLiteral("cmdVenue"));
        EXPECT_EQ(f.Logic().Request().VenueID, kHall);
        EXPECT_EQ(f.View()->TableCount(), 6);
        EXPECT_EQ(Caption(f, QStringLiteral("cmdVenue")), QStringLiteral("Main Hall"));

        // The date, where it may change: tomorrow has no parties yet.
        if (Shows(f, QStringLiteral("UDDtpDate"))) {
            qvtest::Click(f, QStringLiteral("UDDtpDate_1"));
            EXPECT_EQ(f.Logic().ShownDate(), today.addDays(1));
            EXPECT_EQ(Look(2).fill, StateColour(kStateAvailable));
            EXPECT_FALSE(Look(3).tableFull); // the full mark belongs to today
            qvtest::Click(f, QStringLiteral("UDDtpDate_0"));
            EXPECT_EQ(f.findChild<QDateEdit*>(QStringLiteral("dtpBookDate"))->date(), today);
            EXPECT_EQ(Look(2).fill, StateColour(kStateArrived));
        }
        // Fit: the plan's 9000 twips fill the view's width.
        const double before = f.Item(5)->Geometry().label.left();
        qvtest::Click(f, QStringLiteral("ckFit"));
        EXPECT_NE(f.Logic().LayoutScale(), 1.0);
        EXPECT_NE(f.Item(5)->Geometry().label.left(), before);
        qvtest::Click(f, QStringLiteral("ckFit"));
        EXPECT_EQ(f.Logic().LayoutScale(), 1.0);
        EXPECT_EQ(f.Item(5)->Geometry().label.left(), before);
        // Refresh: another workstation seated table 6.
        AddBooking(90 + mode, 6, kDinner, today, QTime(19, 30), QStringLiteral("SEATED"), 2, now);
        SetTableStatus(6, "SEATED");
        qvtest::Click(f, QStringLiteral("cmdRef"));
        EXPECT_EQ(Look(6).fill, StateColour(kStateSeated));
        // The seated colour has its swatch, whatever the mode's own legend.
        bool seatedSwatch = false;
        for (int i = 0; Shows(f, QStringLiteral("ShpLegend_%1").arg(i)); ++i)
            seatedSwatch = seatedSwatch || Caption(f, QStringLiteral("lblColorLegend_%1").arg(i)) == bas_common::GetLangText(4610);
        EXPECT_TRUE(seatedSwatch);
        Exec("DELETE FROM P_TableReserved WHERE booking_id=?", {90 + mode});
        SetTableStatus(6, nullptr);
        // A touch.
        Touch(2);
        EXPECT_EQ(f.Logic().SelectedTableId(), 2);
        if (mode == kModeStatusChange || mode == kModeChangeStatus) {
            // The arrived party may be seated.
            EXPECT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdResvFunction_2"))->isEnabled());
        }
        Screenshot(QStringLiteral("frmTableLayout-mode%1-en").arg(mode));
        f.close();
        // The same mode on the Chinese screens, with a table touched.
        const QString chinese[] = {QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
        for (int lang = 1; lang <= 2; ++lang) {
            qv::g().gLangIndex = lang;
            auto& z = Open(mode);
            Touch(2);
            EXPECT_EQ(z.Logic().SelectedTableId(), 2);
            Screenshot(QStringLiteral("frmTableLayout-mode%1-").arg(mode) + chinese[lang - 1]);
            z.close();
        }
        qv::g().gLangIndex = 0;
    }
}

TEST_F(TableLayoutForm, ScreenshotPerLanguage)
{
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        auto& f = Open(kModeDineIn);
        Touch(3);
        EXPECT_EQ(Caption(f, QStringLiteral("cmdVenue")), QStringLiteral("Main Hall"));
        EXPECT_EQ(Caption(f, QStringLiteral("cmdTsFunction_2")), bas_common::GetLangText(3028));
        auto* items = f.findChild<QTableWidget*>(QStringLiteral("fxgItemStatus"));
        ASSERT_EQ(items->rowCount(), 2);
        EXPECT_EQ(items->item(0, 2)->text(), QStringLiteral("Lobster"));
        EXPECT_EQ(items->item(0, 4)->text(), QStringLiteral("3"));
        EXPECT_LE(ColumnsWidth(items), items->viewport()->width());
        Screenshot(QStringLiteral("frmTableLayout-") + names[lang]);
        f.close();
        auto& s = Open(kModeStatusView);
        auto* waits = s.findChild<QTableWidget*>(QStringLiteral("fxgItemStatus"));
        EXPECT_EQ(waits->columnCount(), 4);
        EXPECT_GT(waits->rowCount(), 0);
        EXPECT_LE(ColumnsWidth(waits), waits->viewport()->width());
        Screenshot(QStringLiteral("frmTableLayout-status-") + names[lang]);
        s.close();
    }
}

// A long meal-period name fits the floor plan's period box, and so its list, on a small
// terminal, as on the host stand and the waiting list: no name is cut. The status view's header
// holds more keys: there the box has the room of "Lounge - Late Bar", and a longer name ends
// with "…" within the box, never cut through a letter.
TEST_F(TableLayoutForm, ALongMealPeriodNameFitsItsListOnASmallScreen)
{
    const struct {
        const char* item;
        long mode;
        bool elided;
    } cases[] = {{"Late Bar", kModeDineIn, false},
                 {"Late Bar", kModeStatusView, false},
                 {"Late Night Bar and Terrace", kModeDineIn, false},
                 {"Late Night Bar and Terrace", kModeStatusView, true}};
    Exec("UPDATE P_MealPeriodCategory SET category_name='Lounge'");
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << ' ' << c.mode);
        Exec("UPDATE P_MealPeriodItem SET service_item=? WHERE Service_Item_Id=?", {QString::fromLatin1(c.item), kDinner});
        for (int lang = 0; lang < 3; ++lang) {
            SCOPED_TRACE(lang);
            qv::g().gLangIndex = lang;
            auto& f = Open(c.mode);
            const QStringList outside = qvtest::OutOfReachOnA1024By768Terminal(f);
            EXPECT_TRUE(outside.isEmpty()) << qPrintable(outside.join(u' '));
            // The header's frames lay out on posted requests, one level at a time: the box
            // has its width only once they are all done, as the event loop does on a terminal.
            for (int level = 0; level < 3; ++level) QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
            auto* box = f.findChild<QComboBox*>(QStringLiteral("cboService"));
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->currentText(), QStringLiteral("Lounge - ") + QString::fromLatin1(c.item));
            QStyleOptionComboBox option;
            option.initFrom(box);
            const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
            auto* period = dynamic_cast<floorplan_ui::PeriodBox*>(box);
            ASSERT_NE(period, nullptr);
            const QString shown = period->ShownText();
            EXPECT_LE(box->fontMetrics().horizontalAdvance(shown), field.width()) << qPrintable(shown);
            if (c.elided) {
                EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << qPrintable(shown);
                EXPECT_TRUE(box->currentText().startsWith(shown.chopped(1))) << qPrintable(shown);
                EXPECT_EQ(box->toolTip(), box->currentText());
            } else {
                EXPECT_EQ(shown, box->currentText());
                for (int i = 0; i < box->count(); ++i)
                    EXPECT_LE(box->fontMetrics().horizontalAdvance(box->itemText(i)), field.width()) << qPrintable(box->itemText(i));
            }
            const QString language = QString::fromLatin1(qvtest::kScreenshotLanguages[lang]);
            if (c.mode == kModeDineIn) Screenshot(QStringLiteral("frmTableLayout-1024-") + language);
            if (c.elided) Screenshot(QStringLiteral("frmTableLayout-status-1024-") + language);
            f.close();
        }
    }
    qv::g().gLangIndex = 0;
}

// A period name wider than its box ends with "…" within the box, cut between letters, and the
// whole name stays in the tip; a name that fits is shown whole.
TEST_F(TableLayoutForm, APeriodNameWiderThanItsBoxEndsWithAnEllipsis)
{
    floorplan_ui::PeriodBox box;
    box.setFont(qvui::TouchFont(12));
    box.addItem(QStringLiteral("Lounge - Late Night Bar and Terrace"));
    box.addItem(QStringLiteral("Lounge - Bar"));
    box.setFixedWidth(180);
    box.setCurrentIndex(0);
    const QString cut = box.ShownText();
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << qPrintable(cut);
    EXPECT_TRUE(box.currentText().startsWith(cut.chopped(1))) << qPrintable(cut);
    EXPECT_LT(cut.size(), box.currentText().size());
    EXPECT_EQ(box.toolTip(), box.currentText());
    box.setCurrentIndex(1);
    EXPECT_EQ(box.ShownText(), QStringLiteral("Lounge - Bar"));
}

// The host stand's table: selected and brought into sight when the venue is given, else not.
TEST_F(TableLayoutForm, TheCallersTableIsSelectedOnlyWithItsVenue)
{
    menu::TableLayoutRequest r;
    r.AppMode = kModeStatusChange;
    r.ServiceItemId = kDinner;
    r.CalendarDate = today;
    r.VenueID = kHall;
    r.InitTableID = 3;
    auto& f = Open(r);
    EXPECT_EQ(f.Logic().SelectedTableId(), 3);
    EXPECT_TRUE(Look(3).selected);
    // Without its own choice of venue the default venue shows, with no table selected.
    qv::g().gDefaultVenueId = kHall;
    r.VenueID = 0;
    auto& g = Open(r);
    EXPECT_EQ(g.Logic().Request().VenueID, kHall);
    EXPECT_EQ(g.Logic().SelectedTableId(), 0);
    // A table of another plan selects nothing.
    r.VenueID = kHall;
    r.InitTableID = 99;
    EXPECT_EQ(Open(r).Logic().CurrentTableIndex(), -1);
}

TEST_F(TableLayoutForm, MenuFunctionsOpenTheScreenInTheirModes)
{
    floorplan_ui::RegisterScreens(qv::screens());
    struct Case {
        const char* code;
        long mode;
    } cases[] = {{"DINEIN", kModeDineIn}, {"CHGTABSTAT", kModeChangeStatus}, {"TABLESTAT", kModeStatusView}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        long seen = -1;
        int tables = -1;
        DialogScript script;
        script.On<frmTableLayout>([&](frmTableLayout& f) {
            seen = f.Logic().Mode();
            tables = f.View()->TableCount();
            qvtest::Click(f, QStringLiteral("cmdClose"));
        });
        CommonRoutines::RunMenuFunction(QString::fromLatin1(c.code));
        EXPECT_EQ(seen, c.mode);
        EXPECT_EQ(tables, 6);
    }
}

TEST_F(TableLayoutForm, ChooserHandsBackTheChosenTablesOrNothing)
{
    floorplan_ui::RegisterScreens(qv::screens());
    menu::TableLayoutRequest r;
    r.CoversRequired = 6;
    r.CalendarDate = today;
    r.ReservationTime = QDateTime(today, QTime(21, 0));
    r.Duration = 90;
    r.ServiceItemId = kDinner;
    r.VenueID = kHall;
    r.arrTablesIDSelected = {6, 0, 0, 0, 0};
    r.ActionMode = 1;
    {
        DialogScript script;
        script.On<frmTableLayout>([&](frmTableLayout& f) {
            EXPECT_EQ(f.Logic().Mode(), kModeChooser);
            EXPECT_EQ(Caption(f, QStringLiteral("lblCoversRequired")), QStringLiteral("6"));
            const int slot = f.Logic().Model().FindTableSlot(6);
            EXPECT_EQ(f.Item(slot)->Look().fill, StateColour(kStateAssigned));
            qvtest::Click(f, QStringLiteral("cmdCompleteReserve"));
        });
        const ChooseTablesResult result = qv::floorplan::hooks().ChooseTables(r);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.TableIdTexts(), (QStringList{"6", "0", "0", "0", "0"}));
        EXPECT_EQ(result.venueId, kHall);
    }
    for (const char* how : {"cmdCancelReserve", "close box"}) {
        SCOPED_TRACE(how);
        DialogScript script;
        script.On<frmTableLayout>([&](frmTableLayout& f) {
            if (QLatin1String(how) == QLatin1String("close box"))
                f.close();
            else
                qvtest::Click(f, QString::fromLatin1(how));
        });
        EXPECT_TRUE(qv::floorplan::hooks().ChooseTables(r).cancelled);
    }
}

// The status timer never runs inside an action, a refresh or a dialog: it marks the refresh
// due, and the refresh runs once the screen is free again.
TEST_F(TableLayoutForm, StatusTimerWaitsForActionsRefreshesAndDialogs)
{
    auto& f = Open(kModeDineIn);
    // During an action (its message is up).
    SetTableStatus(1, "ORDERED");
    AddCheck(7, 1, QStringLiteral("O"), now.addSecs(-60));
    bool ranInside = true;
    ticking.inside = [&] {
        f.StatusTick();
        ranInside = Look(1).fill == StateColour(kStateOrdered);
    };
    qvtest::Click(f, QStringLiteral("cmdTsFunction_0"));
    EXPECT_FALSE(ranInside);
    QApplication::processEvents();
    EXPECT_EQ(Look(1).fill, StateColour(kStateOrdered));

    // During a refresh whose query fails: one report, no refresh inside it; the due refresh
    // runs after it and finds the repaired table.
    Exec("ALTER TABLE P_Service_Table RENAME TO Gone");
    ticking.shown.clear();
    int shownInside = -1;
    ticking.inside = [&] {
        Exec("ALTER TABLE Gone RENAME TO P_Service_Table");
        f.StatusTick();
        shownInside = static_cast<int>(ticking.shown.size());
    };
    f.StatusTick();
    EXPECT_EQ(shownInside, 1);
    EXPECT_EQ(ticking.shown.size(), 1u);
    EXPECT_TRUE(f.Logic().Gate().Due());
    QApplication::processEvents();
    EXPECT_FALSE(f.Logic().Gate().Due());
    EXPECT_EQ(Look(4).fill, StateColour(kStateBlocked));

    // During a dialog of the screen (the venue picker): due, not run.
    SetTableStatus(2, "REQCHECK");
    AddCheck(8, 2, QStringLiteral("O"), now.addSecs(-60));
    bool dueInDialog = false;
    QColor colourInDialog;
    DialogScript script;
    script.On<frmSelectVenue>([&](frmSelectVenue& p) {
        f.StatusTick();
        dueInDialog = f.Logic().Gate().Due();
        colourInDialog = Look(2).fill;
        p.close();
    });
    ticking.Answer(qv::vbNo);
    qvtest::Click(f, QStringLiteral("cmdVenue"));
    EXPECT_TRUE(dueInDialog);
    EXPECT_EQ(colourInDialog, StateColour(kStateArrived));
    QApplication::processEvents();
    EXPECT_FALSE(f.Logic().Gate().Due());
    EXPECT_EQ(Look(2).fill, StateColour(kStateBillRequest));

    // Outside dine-in operation the status timer does nothing.
    f.close();
    auto& status = Open(kModeStatusView);
    SetTableStatus(1, nullptr);
    Exec("DELETE FROM P_ResTableCheck WHERE CheckId=7");
    status.StatusTick();
    EXPECT_FALSE(status.Logic().Gate().Due());
    EXPECT_EQ(Look(1).fill, StateColour(kStateOrdered));
}

TEST_F(TableLayoutForm, WithoutAnActiveMealPeriodTheScreenStaysEmptyAndIdle)
{
    Exec("UPDATE P_MealPeriodItem SET rec_status='I'");
    auto& f = Open(kModeDineIn);
    EXPECT_TRUE(ShownText(3050));
    EXPECT_FALSE(f.Logic().Ready());
    EXPECT_EQ(f.View()->TableCount(), 0);
    ticking.shown.clear();
    qvtest::Click(f, QStringLiteral("cmdRef"));
    qvtest::Click(f, QStringLiteral("cmdVenue"));
    f.StatusTick();
    f.ClockTick();
    EXPECT_TRUE(ticking.shown.empty());
    EXPECT_EQ(f.View()->TableCount(), 0);
}

TEST_F(TableLayoutForm, AnUnreadablePictureIsSaidAndTheTablesAreDrawn)
{
    QFile::remove(dir.path() + QStringLiteral("/lo_10_hall.png"));
    QFile broken(dir.path() + QStringLiteral("/lo_10_hall.png"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    auto& f = Open(kModeDineIn);
    EXPECT_TRUE(ShownText(90401));
    EXPECT_EQ(f.View()->TableCount(), 6);
    EXPECT_TRUE(f.Item(0)->isVisible());
    // A name that leaves the folder is never read: a missing picture.
    Exec("UPDATE P_FloorPlan SET LayoutImageFileName='..'");
    ticking.shown.clear();
    f.close();
    Open(kModeDineIn);
    EXPECT_TRUE(ShownText(90401));
    EXPECT_EQ(form->View()->TableCount(), 6);
}

TEST_F(TableLayoutForm, EveryTableCanBeScrolledTo)
{
    Exec("UPDATE P_FloorTables SET XPos=60000, YPos=40000 WHERE Table_Id=6");
    auto& f = Open(kModeDineIn);
    const int slot = f.Logic().Model().FindTableSlot(6);
    EXPECT_TRUE(f.View()->scene()->sceneRect().contains(f.Item(slot)->sceneBoundingRect()));
    f.View()->ShowTable(slot);
    QApplication::processEvents();
    EXPECT_TRUE(f.View()->viewport()->rect().contains(PointOf(6)));
    Touch(6);
    EXPECT_EQ(f.Logic().SelectedTableId(), 6);
}

// Dine-in service through the buttons: a walk-in's check opened on a free table, its bill
// requested, a billed table cleared.
TEST_F(TableLayoutForm, DineInOpenCheckRequestAndClear)
{
    ScriptedDialogs dialogs;
    dialogs.Install(ticking);
    AddOrderMenu(3, kDinner);
    qv::g().gAllowOpenTableNoRes = true;
    qv::g().gPeriodEnd = QDateTime(today.addDays(1), QTime(2, 0));
    auto& f = Open(kModeDineIn);
    Touch(6);
    ASSERT_TRUE(f.findChild<QPushButton*>(QStringLiteral("cmdTsFunction_5"))->isEnabled());
    ticking.tableInfoAnswers.push_back({true, 2, 60});
    qvtest::Click(f, QStringLiteral("cmdTsFunction_5"));
    ASSERT_EQ(dialogs.orderItems.size(), 1u);
    EXPECT_EQ(dialogs.orderItems[0].TableId, 6);
    EXPECT_EQ(Look(6).fill, StateColour(kStateOrdered));
    EXPECT_TRUE(Look(6).selected);
    // The bill of table 6 requested: the table turns bill-requested, the button withdraws.
    qvtest::Click(f, QStringLiteral("cmdTsFunction_6"));
    EXPECT_EQ(Look(6).fill, StateColour(kStateBillRequest));
    EXPECT_EQ(Caption(f, QStringLiteral("cmdTsFunction_6")), bas_common::GetLangText(3025));
    // The billed table cleared.
    Touch(5);
    qvtest::Click(f, QStringLiteral("cmdTsFunction_3"));
    EXPECT_EQ(Look(5).fill, StateColour(kStateAvailable));
    EXPECT_TRUE(One(QStringLiteral("SELECT TableStatus FROM P_Tables WHERE id=5")).isNull());
    Screenshot(QStringLiteral("frmTableLayout-actions-en"));
    f.close();
    // The action keys of the same tables on the Chinese screens.
    const QString chinese[] = {QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 1; lang <= 2; ++lang) {
        qv::g().gLangIndex = lang;
        auto& z = Open(kModeDineIn);
        Touch(6);
        EXPECT_EQ(Caption(z, QStringLiteral("cmdTsFunction_6")), bas_common::GetLangText(3025));
        Screenshot(QStringLiteral("frmTableLayout-actions-") + chinese[lang - 1]);
        z.close();
    }
    qv::g().gLangIndex = 0;
}

// The plan fills its pane on a small terminal and on a large screen, keeping its shape, and a
// touch still takes the table under it.
TEST_F(TableLayoutForm, ThePlanFillsItsPaneOnSmallAndLargeScreens)
{
    const QSize screens[] = {{1024 - 8, 768 - 36}, {1920, 1080}};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        for (const QSize& size : screens) {
            SCOPED_TRACE(size.width());
            auto& f = Open(kModeDineIn);
            f.resize(size);
            QApplication::processEvents();
            auto* view = f.View();
            const QRect plan = view->mapFromScene(view->sceneRect()).boundingRect();
            const QRect pane = view->viewport()->rect();
            EXPECT_LE(plan.width(), pane.width() + 1);
            EXPECT_LE(plan.height(), pane.height() + 1);
            EXPECT_TRUE(plan.width() >= pane.width() * 0.95 || plan.height() >= pane.height() * 0.95)
                << plan.width() << "x" << plan.height() << " in " << pane.width() << "x" << pane.height();
            EXPECT_GT(view->Zoom(), 1.0);
            Touch(3);
            EXPECT_EQ(f.Logic().SelectedTableId(), 3);
            if (size.width() == 1920)
                Screenshot(QStringLiteral("frmTableLayout-1920-") + QString::fromLatin1(qvtest::kScreenshotLanguages[lang]));
            f.close();
        }
    }
    qv::g().gLangIndex = 0;
}

TEST_F(TableLayoutForm, TheTimeGridShowsTheDayAndATouchSelectsATable)
{
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        auto& f = Open(kModeDineIn);
        qvtest::Click(f, QStringLiteral("cmdViewMode"));
        EXPECT_EQ(f.ViewMode(), 1);
        EXPECT_EQ(Caption(f, QStringLiteral("cmdViewMode")), bas_common::GetLangText(3027));
        auto* grid = f.Grid();
        ASSERT_TRUE(grid->isVisible());
        ASSERT_EQ(grid->model()->rowCount(), 104);
        ASSERT_EQ(grid->model()->columnCount(), 6);
        EXPECT_EQ(grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("T1\n (4)"));
        // The booking of table 1 at 20:30 carries its text; a touch in table 3's column selects it.
        const QModelIndex booked = grid->model()->index(82, 0);
        EXPECT_EQ(booked.data().toString(), QStringLiteral("(4) 20:30"));
        const QModelIndex cell = grid->model()->index(76, 2);
        grid->scrollTo(cell);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
        EXPECT_EQ(f.Logic().SelectedTableId(), 3);
        // A new slot length: half-hour rows.
        auto* interval = f.findChild<QComboBox*>(QStringLiteral("cboGridInterval"));
        interval->setCurrentIndex(1);
        Q_EMIT interval->activated(1);
        EXPECT_EQ(grid->model()->rowCount(), 48 + 4);
        interval->setCurrentIndex(0);
        Q_EMIT interval->activated(0);
        grid->scrollTo(grid->model()->index(72, 0), QAbstractItemView::PositionAtTop);
        Screenshot(QStringLiteral("frmTableLayout-grid-") + names[lang]);
        // Back to the plan, the table still selected.
        qvtest::Click(f, QStringLiteral("cmdViewMode"));
        EXPECT_EQ(f.ViewMode(), 0);
        EXPECT_TRUE(Look(3).selected);
        f.close();
    }
}

// The grid's columns follow its room as the window is resized, and a move to another column by
// the keyboard selects that column's table as a touch would.
TEST_F(TableLayoutForm, TheTimeGridFitsOnResizeAndFollowsTheKeyboard)
{
    auto& f = Open(kModeDineIn);
    qvtest::Click(f, QStringLiteral("cmdViewMode"));
    auto* grid = f.Grid();
    ASSERT_TRUE(grid->isVisible());
    const int wide = grid->columnWidth(0);
    f.resize(f.width() - 300, f.height());
    QApplication::processEvents();
    EXPECT_LT(grid->columnWidth(0), wide);

    const QModelIndex cell = grid->model()->index(76, 1);
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(f.Logic().SelectedTableId(), 2);
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(f.Logic().SelectedTableId(), 3);
    QTest::keyClick(grid, Qt::Key_Down); // the same column: the table stays
    EXPECT_EQ(f.Logic().SelectedTableId(), 3);
    f.close();
}

// In the chooser a click in the grid chooses its table, but moving through the columns with the
// keyboard only selects: the tables passed on the way are not handed to the booking.
TEST_F(TableLayoutForm, TheKeyboardMovesThroughTheChoosersGridWithoutChoosing)
{
    menu::TableLayoutRequest r;
    r.AppMode = kModeChooser;
    r.CoversRequired = 2;
    r.CalendarDate = today;
    r.ReservationTime = QDateTime(today, QTime(21, 0));
    r.Duration = 60;
    r.ServiceItemId = kDinner;
    r.VenueID = kHall;
    auto& f = Open(r);
    qvtest::Click(f, QStringLiteral("cmdViewMode"));
    auto* grid = f.Grid();
    ASSERT_TRUE(grid->isVisible());
    const QModelIndex cell = grid->model()->index(1, f.Logic().Model().FindTableSlot(5));
    grid->scrollTo(cell);
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(cell).center());
    EXPECT_EQ(f.Logic().SelectedTableId(), 5);
    EXPECT_EQ(f.Logic().SelectedTableName(), QStringLiteral("T5"));
    QTest::keyClick(grid, Qt::Key_Right);
    EXPECT_EQ(f.Logic().SelectedTableId(), 6);
    EXPECT_EQ(f.Logic().SelectedTableCount(), 1);
    EXPECT_EQ(f.Logic().SelectedTableName(), QStringLiteral("T5"));
    f.close();
}

// While the meal period is not served on the shown day the plan gives way to a message, and no
// button of the table selected before can act on the table no longer shown.
TEST_F(TableLayoutForm, NoTableButtonActsWhileThePlanGivesWayToTheRestDayMessage)
{
    struct Case {
        long mode;
        int tableId;
        const char* button;
    };
    for (const Case& c : {Case{kModeDineIn, 3, "cmdTsFunction_5"}, Case{kModeStatusChange, 2, "cmdResvFunction_2"}}) {
        SCOPED_TRACE(c.button);
        Exec("UPDATE P_MealPeriodItem SET wed_rest=0 WHERE Service_Item_Id=2");
        auto& f = Open(c.mode);
        Touch(c.tableId);
        auto* button = f.findChild<QPushButton*>(QString::fromLatin1(c.button));
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(button->isEnabled());
        Exec("UPDATE P_MealPeriodItem SET wed_rest=-1 WHERE Service_Item_Id=2");
        qvtest::Click(f, QStringLiteral("cmdRef"));
        EXPECT_EQ(f.findChild<QLabel*>(QStringLiteral("lblInformation"))->text(), bas_common::GetLangText(4360));
        EXPECT_FALSE(button->isEnabled());
        f.close();
    }
}

TEST_F(TableLayoutForm, ATableIsFoundByItsNumber)
{
    AddTable(7, QStringLiteral("12"), kPlan, 600, 3000, 2);
    auto& f = Open(kModeDineIn);
    f.findChild<QRadioButton*>(QStringLiteral("optLocateTableMethod_1"))->setChecked(true);
    ticking.numPadAnswers.push_back(QStringLiteral("12"));
    qvtest::Click(f, QStringLiteral("cmdListTables"));
    EXPECT_EQ(f.Logic().SelectedTableId(), 7);
    EXPECT_TRUE(Look(7).selected);
    // A name nobody has is said.
    ticking.numPadAnswers.push_back(QStringLiteral("77"));
    qvtest::Click(f, QStringLiteral("cmdListTables"));
    EXPECT_TRUE(ShownText(4057));
    EXPECT_EQ(f.Logic().SelectedTableId(), 7);
}

// The chooser for a booking at 21:00: two tables touched, their covers and names, Complete.
TEST_F(TableLayoutForm, TheChooserTakesTwoTablesAndCompletes)
{
    floorplan_ui::RegisterScreens(qv::screens());
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        menu::TableLayoutRequest r;
        r.CoversRequired = 6;
        r.CalendarDate = today;
        r.ReservationTime = QDateTime(today, QTime(21, 0));
        r.Duration = 60;
        r.ServiceItemId = kDinner;
        r.VenueID = kHall;
        DialogScript script;
        script.On<frmTableLayout>([&](frmTableLayout& f) {
            auto touch = [&](int tableId) {
                const int slot = f.Logic().Model().FindTableSlot(tableId);
                const QPoint p = f.View()->mapFromScene(f.Item(slot)->TouchRect().center());
                QTest::mouseClick(f.View()->viewport(), Qt::LeftButton, {}, p);
            };
            touch(5);
            touch(6);
            EXPECT_EQ(Caption(f, QStringLiteral("lblCoversSelected")), QStringLiteral("6"));
            EXPECT_EQ(f.findChild<QLineEdit*>(QStringLiteral("txtSelectedTable"))->text(), QStringLiteral("T5, T6"));
            const int slot = f.Logic().Model().FindTableSlot(6);
            EXPECT_EQ(f.Item(slot)->Look().fill, StateColour(kStateAssigned));
            EXPECT_EQ(f.Item(slot)->Look().reservedIcon, QStringLiteral("RESERVEFLAG"));
            // As on a workstation that opens its screens maximised.
            f.resize(1280, 800);
            QApplication::processEvents();
            const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
            QDir().mkpath(folder);
            f.grab().save(folder + QStringLiteral("/frmTableLayout-chooser-") + names[lang] + QStringLiteral(".png"));
            qvtest::Click(f, QStringLiteral("cmdCompleteReserve"));
        });
        const ChooseTablesResult result = qv::floorplan::hooks().ChooseTables(r);
        EXPECT_FALSE(result.cancelled);
        EXPECT_EQ(result.TableIdTexts(), (QStringList{"5", "6", "0", "0", "0"}));
        EXPECT_EQ(result.tableNames, QStringLiteral("T5, T6"));
        EXPECT_EQ(result.venueId, kHall);
    }
}

// Finding a table in the chooser chooses it once (the plan and the grid both follow it).
TEST_F(TableLayoutForm, FindingATableInTheChooserChoosesItOnce)
{
    AddTable(7, QStringLiteral("12"), kPlan, 600, 3000, 2);
    menu::TableLayoutRequest r;
    r.AppMode = kModeChooser;
    r.CoversRequired = 2;
    r.CalendarDate = today;
    r.ReservationTime = QDateTime(today, QTime(21, 0));
    r.Duration = 60;
    r.ServiceItemId = kDinner;
    r.VenueID = kHall;
    auto& f = Open(r);
    f.findChild<QRadioButton*>(QStringLiteral("optLocateTableMethod_1"))->setChecked(true);
    ticking.numPadAnswers.push_back(QStringLiteral("12"));
    qvtest::Click(f, QStringLiteral("cmdListTables"));
    EXPECT_EQ(f.Logic().SelectedTableId(), 7);
    EXPECT_EQ(f.Logic().SelectedTableName(), QStringLiteral("12"));
    EXPECT_EQ(f.Logic().SelectedTableCount(), 1);
}

} // namespace

namespace {

// A table drawn into an image at the plan's scale of 1/15 (twips to pixels).
QImage DrawTable(const floorplan_ui::TableLook& look, const TableGeometry& g)
{
    floorplan_ui::TableItem item(0);
    item.Set(g, ShapeKind::Rectangle, look);
    QImage image(200, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.scale(1.0 / 15, 1.0 / 15);
    item.paint(&p, nullptr, nullptr);
    return image;
}

// The icons a table carries never cover its name and covers: the name's plate looks the same with
// every icon on as with none, and a dark table's name is written in white.
TEST(TableItemPaint, IconsNeverCoverTheTablesName)
{
    const TableGeometry g = SizeTableShape(600, 600, 1, 1);
    const struct {
        const char* what;
        QColor fill;
    } fills[] = {{"green", QColor(0, 255, 0)}, {"blue", QColor(0, 0, 255)}, {"red", QColor(255, 0, 0)}};
    for (const auto& f : fills) {
        SCOPED_TRACE(f.what);
        floorplan_ui::TableLook plain;
        plain.fill = f.fill;
        plain.caption = QStringLiteral("T1\n(4)");
        floorplan_ui::TableLook marked = plain;
        marked.reservedIcon = QStringLiteral("RESERVEFLAGCONF");
        marked.flagIcon = QStringLiteral("FLAGBLUE");
        marked.tabStatus = marked.smoke = marked.memberOnly = marked.tableFull = marked.specialDate = true;
        marked.blockDate = true;
        const QImage a = DrawTable(plain, g);
        const QImage b = DrawTable(marked, g);
        ASSERT_NE(a, b); // the icons are drawn
        // The caption's own box, in pixels.
        QImage probe(1, 1, QImage::Format_ARGB32);
        QPainter measure(&probe);
        QFont font;
        font.setFamilies({QStringLiteral("Noto Sans"), QStringLiteral("Noto Sans CJK TC"), QStringLiteral("Noto Sans CJK SC"),
                          QStringLiteral("DejaVu Sans")});
        font.setPixelSize(200);
        font.setBold(true);
        measure.setFont(font);
        const QRectF name = measure.boundingRect(g.label, Qt::AlignCenter | Qt::TextWordWrap, plain.caption);
        const QRect box(static_cast<int>(name.left() / 15) + 1, static_cast<int>(name.top() / 15) + 1,
                        static_cast<int>(name.width() / 15) - 2, static_cast<int>(name.height() / 15) - 2);
        ASSERT_GT(box.width(), 5);
        int differing = 0, light = 0, dark = 0;
        for (int y = box.top(); y <= box.bottom(); ++y)
            for (int x = box.left(); x <= box.right(); ++x) {
                if (a.pixel(x, y) != b.pixel(x, y)) ++differing;
                const QColor c = a.pixelColor(x, y);
                if (c.lightnessF() > 0.9) ++light;
                if (c.lightnessF() < 0.1) ++dark;
            }
        EXPECT_EQ(differing, 0);
        // The letters stand out: white ones on blue and red, black ones on green.
        if (f.fill.green() == 255)
            EXPECT_GT(dark, 0);
        else
            EXPECT_GT(light, 0);
    }
}

// A plan's picture given a size far beyond any screen (its size boxes take any size) covers that
// size on the plan without an image of that many pixels; a picture of a usual size keeps its own.
TEST(FloorPlanViewPicture, APictureFarWiderThanAScreenIsStretchedNotDrawnWhole)
{
    floorplan_ui::FloorPlanView view;
    QPixmap source(40, 30);
    source.fill(Qt::blue);
    const auto pixmapOf = [&view] {
        for (QGraphicsItem* item : view.scene()->items())
            if (auto* picture = qgraphicsitem_cast<QGraphicsPixmapItem*>(item)) return picture->pixmap();
        return QPixmap();
    };
    const struct {
        QRect place; // twips
        bool stretched;
    } cases[] = {{QRect(100, 200, 3000, 1500), false}, {QRect(100, 200, 300000, 150), true}, {QRect(0, 0, 150, 2000000), true}};
    for (const auto& c : cases) {
        view.SetPicture(source, c.place, 1.0);
        const QPixmap drawn = pixmapOf();
        ASSERT_FALSE(drawn.isNull());
        EXPECT_LE(drawn.width(), 8192);
        EXPECT_LE(drawn.height(), 8192);
        if (!c.stretched) EXPECT_EQ(drawn.size(), QSize(c.place.width(), c.place.height()) / 15);
        const QRectF shown = view.PictureRect();
        EXPECT_NEAR(shown.left(), c.place.left(), 1);
        EXPECT_NEAR(shown.top(), c.place.top(), 1);
        EXPECT_NEAR(shown.width(), c.place.width(), c.place.width() * 1e-3 + 15);
        EXPECT_NEAR(shown.height(), c.place.height(), c.place.height() * 1e-3 + 15);
    }
}

} // namespace
