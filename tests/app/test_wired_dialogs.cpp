// The table screen with the program's own dialogs behind its buttons: the flag picker and the
// order screen open on the selected table and what they answer reaches the table.
#include "ProgramScreens.h"
#include "core/LangText.h"
#include "core/Screens.h"
#include "floorplan/FloorPlanFixture.h"
#include "floorplan/ui/FloorView.h"
#include "floorplan/ui/frmTableLayout.h"
#include "hoststand/ui/frmSelectPeriod.h"
#include "orders/ui/frmOrderItems.h"
#include "rules/TableColors.h"
#include "support/UiTestSupport.h"
#include "tables/TablesHooks.h"
#include "tables/ui/frmSelectFlag.h"

#include <QAbstractButton>
#include <QTest>

using namespace floorplantest;
using namespace qv::floorplan;
using qvtest::DialogScript;

namespace {

class WiredDialogs : public FloorPlanTest {
protected:
    void SetUp() override
    {
        FloorPlanTest::SetUp();
        // The fixture starts from bare hooks; the program's forms libraries fill them.
        RegisterProgramScreens(qv::screens());
        qv::SetUserInteraction(&user);
        qv::rules::GetTableColorScheme();
    }
    void TearDown() override
    {
        form.reset();
        FloorPlanTest::TearDown();
    }
    frmTableLayout& Open(long mode)
    {
        menu::TableLayoutRequest r;
        r.AppMode = mode;
        r.ServiceItemId = kDinner;
        r.VenueID = kHall;
        r.CalendarDate = today;
        r.ReservationTime = now;
        r.IsWalkin = true;
        form = std::make_unique<frmTableLayout>(r);
        form->resize(1280, 800);
        form->show();
        QApplication::processEvents();
        return *form;
    }
    void Touch(int tableId)
    {
        const int slot = form->Logic().Model().FindTableSlot(tableId);
        ASSERT_GE(slot, 0);
        const QPoint at = form->View()->mapFromScene(form->Item(slot)->TouchRect().center());
        QTest::mouseClick(form->View()->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(form->Logic().SelectedTableId(), tableId);
    }

    std::unique_ptr<frmTableLayout> form;
};

// The flag button opens the table dialogs' flag picker on the party's flag; the flag chosen
// there is written to every party at the table.
TEST_F(WiredDialogs, FlagButtonOpensTheFlagPickerAndWritesTheChoice)
{
    AddBooking(1, 2, kDinner, today, QTime(19, 0), QStringLiteral("ARRIVED"), 2, now.addSecs(-600));
    AddBooking(2, 2, kDinner, today, QTime(19, 0), QStringLiteral("SEATED"), 2, now.addSecs(-900));
    Exec("UPDATE P_Reservation SET MarkFlag=5 WHERE booking_id IN (1,2)");
    auto& f = Open(kModeChangeStatus);
    Touch(2);
    bool shownWithFlag = false;
    {
        DialogScript script;
        script.On<frmSelectFlag>([&](frmSelectFlag& d) {
            shownWithFlag = d.findChild<QAbstractButton*>(QStringLiteral("optFlag_1"))->isChecked();
            qvtest::Click(d, QStringLiteral("optFlag_2"));
            qvtest::Click(d, QStringLiteral("cmdOk"));
        });
        qvtest::Click(f, QStringLiteral("cmdMarkFlag"));
    }
    EXPECT_TRUE(shownWithFlag);
    for (long b : {1L, 2L}) {
        EXPECT_EQ(One(QStringLiteral("SELECT MarkFlag FROM P_Reservation WHERE booking_id=?"), {b}).toInt(), 6) << b;
        EXPECT_FALSE(One(QStringLiteral("SELECT FlagDate FROM P_Reservation WHERE booking_id=?"), {b}).isNull()) << b;
    }
    // Cancelled in the picker: the flag stays.
    {
        DialogScript script;
        script.On<frmSelectFlag>([](frmSelectFlag& d) { qvtest::Click(d, QStringLiteral("cmdCancel")); });
        qvtest::Click(f, QStringLiteral("cmdMarkFlag"));
    }
    EXPECT_EQ(One(QStringLiteral("SELECT MarkFlag FROM P_Reservation WHERE booking_id=1")).toInt(), 6);
}

// The order button opens the order screen on the table's open check in table-order mode, with
// the meal period's menu; a check left there without lines goes when the screen closes.
TEST_F(WiredDialogs, OrderButtonOpensTheOrderScreenOnTheTablesCheck)
{
    AddOrderMenu(3, kDinner);
    AddCheck(1, 3, QStringLiteral("O"), now.addSecs(-3000));
    SetTableStatus(3, "ORDERED");
    auto& f = Open(kModeDineIn);
    Touch(3);
    long shownCheck = 0, shownMode = -1, shownMenu = 0;
    {
        DialogScript script;
        script.On<frmOrderItems>([&](frmOrderItems& d) {
            shownCheck = d.Logic().CheckId();
            shownMode = d.Logic().Mode();
            shownMenu = d.Logic().MenuInfo().id;
            // The close box, as the exit function.
            static_cast<QDialog&>(d).reject();
        });
        qvtest::Click(f, QStringLiteral("cmdTsFunction_5"));
    }
    EXPECT_EQ(shownCheck, 1);
    EXPECT_EQ(shownMode, qv::orders::kModeTable);
    EXPECT_EQ(shownMenu, 3);
    EXPECT_TRUE(One(QStringLiteral("SELECT id FROM P_Check WHERE id=1")).isNothing());
}

// The table dialogs' meal-period picker is the host stand's, installed by the program: the
// button touched comes back with its period ("all" as 0); Exit leaves the caller's values alone.
TEST_F(WiredDialogs, TableDialogsPickTheMealPeriodWithTheHostStandsPicker)
{
    struct Case {
        QString button; // the caption touched; empty: Exit
        bool picked;
        long id;
        QString name;
    };
    const QString all = QStringLiteral("<< ") + bas_common::GetLangText(4388) + QStringLiteral(" >>");
    const Case cases[] = {
        {QStringLiteral("Daily - Dinner"), true, kDinner, QStringLiteral("Daily - Dinner")},
        {all, true, 0, all},
        {QString(), false, 99, QStringLiteral("kept")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button.toStdString());
        long id = 99;
        QString name = QStringLiteral("kept");
        DialogScript script;
        script.On<frmSelectPeriod>([&](frmSelectPeriod& d) {
            if (c.button.isEmpty()) {
                qvtest::Click(d, QStringLiteral("cmdExit"));
                return;
            }
            for (auto* b : d.findChildren<QAbstractButton*>())
                if (b->objectName().startsWith(QLatin1String("cmdMealPeriod_")) && b->isVisible() && b->text() == c.button) {
                    b->click();
                    return;
                }
            QStringList shown;
            for (auto* b : d.findChildren<QAbstractButton*>()) shown << b->objectName() + u'=' + b->text();
            ADD_FAILURE() << "no button " << c.button.toStdString() << " in " << shown.join(u',').toStdString();
            qvtest::Click(d, QStringLiteral("cmdExit"));
        });
        EXPECT_EQ(qv::tables::hooks().SelectPeriod(true, id, name), c.picked);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(name, c.name);
    }
}

} // namespace
