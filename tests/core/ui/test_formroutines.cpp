// The routines every form shares that act on widgets, on the offscreen platform.
#include "core/AppState.h"
#include "core/CoreHooks.h"
#include "core/GeneralRoutines.h"
#include "core/Screens.h"
#include "core/ui/FormRoutines.h"
#include "core/ui/RegisterScreens.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrinterInfo>
#include <QSpinBox>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

using namespace FormRoutines;

namespace {

// Q_OBJECT gives the class a meta-object of its own, so Qt reports its class name as frmGuestCard
// and not as QDialog. No object name is set on it, which leaves the class name as the only thing a
// lookup can match.
class frmGuestCard : public QDialog {
    Q_OBJECT
};

class FormRoutinesTest : public qvtest::QvTest {
protected:
    // Removes the printer source before the base class tears down. The sources installed by the
    // tests are lambdas, and one of them holds a reference to a test's local data, so none may
    // outlast its test.
    void TearDown() override
    {
        qv::coreHooks().PrinterNames.Remove();
        QvTest::TearDown();
    }
};

// The parent owns the returned editor. The object name matters because TabOrder reports widgets by
// it.
QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    return e;
}

// The order in which the given widgets come in the window's tab chain.
QStringList TabOrder(QWidget* window, const QList<QWidget*>& of)
{
    QStringList order;
    // The focus chain is a ring, so the walk ends on coming back to the window. Widgets outside
    // the given list are passed over, which lets a test ignore the inner editor of a spin box.
    for (QWidget* w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (of.contains(w)) order << w->objectName();
    return order;
}

} // namespace

TEST_F(FormRoutinesTest, IsFormLoadedMatchesNameOrClassWithoutCase)
{
    // Held by pointer so that the test can destroy it midway and see the form stop counting as
    // loaded.
    auto card = std::make_unique<frmGuestCard>(); // loaded but never shown
    auto named = std::make_unique<QDialog>();
    named->setObjectName(QStringLiteral("frmManageCheck"));
    // Spaces around the name and its case are ignored, but the whole name must match: "frmManage"
    // is only the start of a loaded form's name. The empty name must fail even though the card's
    // own object name is empty.
    const std::pair<const char*, bool> cases[] = {
        {"frmGuestCard", true}, {"  FRMGUESTCARD ", true}, {"frmmanagecheck", true},
        {"frmManage", false},   {"frmOrderItems", false},  {"", false},
    };
    for (const auto& [name, loaded] : cases) EXPECT_EQ(IsFormLoaded(QLatin1String(name)), loaded) << name;
    card.reset();
    EXPECT_FALSE(IsFormLoaded(QStringLiteral("frmGuestCard")));
}

TEST_F(FormRoutinesTest, MaximizeFormFollowsTheSetting)
{
    for (const bool setting : {false, true}) {
        qv::g().gMaximizeWindows = setting;
        QDialog form;
        MaximizeForm(&form);
        EXPECT_EQ(form.windowState().testFlag(Qt::WindowMaximized), setting) << setting;
    }
    // A null form must be accepted without a crash; there is no result to check.
    MaximizeForm(nullptr);
}

TEST_F(FormRoutinesTest, PrinterListInComboAndList)
{
    // With printers installed the list opens with a blank item, so printer n sits at item n + 1:
    // "Kitchen" is printer 0 and item 1. Without printers a single notice stands alone.
    struct Case {
        QStringList printers;
        QStringList items;
    } cases[] = {
        {{"Kitchen", "Bar", "Office"}, {"", "Kitchen", "Bar", "Office"}},
        {{}, {"(No Printer Installed)"}},
    };
    for (const auto& c : cases) {
        // The lambda refers to the current case, so each pass installs its own source before
        // filling.
        qv::coreHooks().PrinterNames.Install([&c] { return c.printers; });
        QComboBox combo;
        // An item left from before must be gone after the fill, or the count check below fails.
        combo.addItem(QStringLiteral("stale"));
        QListWidget list;
        std::vector<QString> comboNames;
        std::vector<QString> listNames;
        ASSERT_TRUE(FillPrinterList(&combo, comboNames));
        ASSERT_TRUE(FillPrinterList(&list, listNames));
        ASSERT_EQ(combo.count(), c.items.size());
        ASSERT_EQ(list.count(), c.items.size());
        for (int i = 0; i < c.items.size(); ++i) {
            EXPECT_EQ(combo.itemText(i), c.items[i]);
            EXPECT_EQ(list.item(i)->text(), c.items[i]);
        }
        // The name of the device behind each printer item sits at the item's index.
        for (int i = 1; i < c.items.size() && !c.printers.isEmpty(); ++i) {
            // Index 0 belongs to the blank item, so the comparison starts at 1. The at() call
            // throws if the names vector is shorter than the list.
            EXPECT_EQ(comboNames.at(static_cast<size_t>(i)), c.items[i]);
            EXPECT_EQ(listNames.at(static_cast<size_t>(i)), c.items[i]);
        }
    }
    // An exception from the source must come back as a false result and not escape to the caller.
    qv::coreHooks().PrinterNames.Install([]() -> QStringList { throw std::runtime_error("print system gone"); });
    QComboBox combo;
    std::vector<QString> names;
    EXPECT_FALSE(FillPrinterList(&combo, names));
    // The cast picks the combo version, since a bare nullptr does not say which kind of list is
    // meant.
    EXPECT_FALSE(FillPrinterList(static_cast<QComboBox*>(nullptr), names));
}

TEST_F(FormRoutinesTest, InstalledSourceListsTheSystemPrinters)
{
    qvui::RegisterScreens(qv::screens());
    qv::SetUserInteraction(&user); // the test answers, not the installed dialogs
    // Read straight from Qt, so the expected items follow whatever printers the machine running
    // the test has.
    const QStringList system = QPrinterInfo::availablePrinterNames();
    QComboBox combo;
    std::vector<QString> names;
    ASSERT_TRUE(FillPrinterList(&combo, names));
    QStringList items;
    for (int i = 0; i < combo.count(); ++i) items << combo.itemText(i);
    EXPECT_EQ(items, system.isEmpty() ? QStringList{"(No Printer Installed)"} : QStringList{""} + system);
}

// The two fields trade places and tab positions whether a layout places them or the form
// positions them itself; a compound control between them keeps its inner editor with it.
TEST_F(FormRoutinesTest, SwapControlsTradesPlacesAndTabOrder)
{
    // Positions has no layout at all, Grid puts the four fields in one layout, and TwoColumns puts
    // the two swapped fields in different nested layouts.
    enum class Arrangement { Positions, Grid, TwoColumns };
    for (const auto arrangement : {Arrangement::Positions, Arrangement::Grid, Arrangement::TwoColumns}) {
        SCOPED_TRACE(static_cast<int>(arrangement));
        QDialog form;
        form.resize(600, 400);
        auto* first = Edit("txtFirstName", &form);
        auto* spin = new QSpinBox(&form);
        spin->setObjectName(QStringLiteral("txtCovers"));
        auto* last = Edit("txtLastName", &form);
        auto* phone = Edit("txtPhone", &form);
        switch (arrangement) {
        case Arrangement::Positions:
            first->setGeometry(10, 10, 100, 30);
            spin->setGeometry(10, 50, 100, 30);
            last->setGeometry(200, 10, 100, 30);
            phone->setGeometry(200, 50, 100, 30);
            break;
        case Arrangement::Grid: {
            auto* grid = new QGridLayout(&form);
            grid->addWidget(first, 0, 0);
            grid->addWidget(spin, 1, 0);
            grid->addWidget(last, 0, 1);
            grid->addWidget(phone, 1, 1);
            break;
        }
        case Arrangement::TwoColumns: {
            auto* row = new QHBoxLayout(&form);
            auto* left = new QVBoxLayout;
            auto* right = new QVBoxLayout;
            row->addLayout(left);
            row->addLayout(right);
            left->addWidget(first);
            left->addWidget(spin);
            right->addWidget(last);
            right->addWidget(phone);
            break;
        }
        }
        // Each call places the second widget right after the first, so the calls run from the
        // front of the chain to its end.
        QWidget::setTabOrder(first, spin);
        QWidget::setTabOrder(spin, last);
        QWidget::setTabOrder(last, phone);
        form.show();
        // Activating the layout places the widgets at once; otherwise the positions read next
        // could be those from before the layout ran. With fixed positions there is no layout to
        // activate.
        if (form.layout()) form.layout()->activate();
        const QPoint firstAt = first->pos();
        const QPoint lastAt = last->pos();
        const QList<QWidget*> fields{first, spin, last, phone};
        ASSERT_EQ(TabOrder(&form, fields), QStringList({"txtFirstName", "txtCovers", "txtLastName", "txtPhone"}));

        SwapControls(first, last);
        // The layout has to be applied again before the new positions can be compared.
        if (form.layout()) form.layout()->activate();
        EXPECT_EQ(first->pos(), lastAt);
        EXPECT_EQ(last->pos(), firstAt);
        // Only the two swapped names trade places; txtCovers stays second and txtPhone stays last.
        EXPECT_EQ(TabOrder(&form, fields), QStringList({"txtLastName", "txtCovers", "txtFirstName", "txtPhone"}));
        // The spin box's own editor still follows it in the chain.
        QWidget* inner = spin->findChild<QLineEdit*>();
        ASSERT_NE(inner, nullptr);
        // The inner editor's name is read from the widget itself, so the check does not depend on
        // what Qt calls it.
        EXPECT_EQ(TabOrder(&form, {spin, inner, first}), QStringList({"txtCovers", inner->objectName(), "txtFirstName"}));
        EXPECT_FALSE(first->isHidden());
        EXPECT_FALSE(last->isHidden());
    }
}

TEST_F(FormRoutinesTest, SwapFieldPairsMovesLabelsWithTheirFields)
{
    QDialog form;
    auto* grid = new QGridLayout(&form);
    auto* lblFirst = new QLabel(QStringLiteral("First name"), &form);
    auto* lblLast = new QLabel(QStringLiteral("Last name"), &form);
    auto* first = Edit("txtFirstName", &form);
    auto* last = Edit("txtLastName", &form);
    auto* phone = Edit("txtPhone", &form);
    grid->addWidget(lblFirst, 0, 0);
    grid->addWidget(first, 0, 1);
    grid->addWidget(lblLast, 1, 0);
    grid->addWidget(last, 1, 1);
    grid->addWidget(phone, 2, 1);
    QWidget::setTabOrder(first, last);
    QWidget::setTabOrder(last, phone);

    SwapFieldPairs(lblFirst, first, lblLast, last);
    // Row and column start at -1, so a widget that has dropped out of the grid yields (-1, -1) and
    // matches no expected cell.
    const auto cell = [grid](QWidget* w) {
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(grid->indexOf(w), &row, &column, &rowSpan, &columnSpan);
        return std::pair(row, column);
    };
    EXPECT_EQ(cell(lblLast), std::pair(0, 0));
    EXPECT_EQ(cell(last), std::pair(0, 1));
    EXPECT_EQ(cell(lblFirst), std::pair(1, 0));
    EXPECT_EQ(cell(first), std::pair(1, 1));
    EXPECT_EQ(TabOrder(&form, {first, last, phone}), QStringList({"txtLastName", "txtFirstName", "txtPhone"}));
}

TEST_F(FormRoutinesTest, UserDefinedFieldShowsOnlyWithACaption)
{
    struct Case {
        const char* caption;
        bool shown;
    } cases[] = {{"Allergies", true}, {"", false}, {" ", true}};
    // Only an empty caption hides the pair; a single space counts as a caption and is shown as it
    // is.
    for (const auto& c : cases) {
        QDialog form;
        auto* label = new QLabel(QStringLiteral("old"), &form);
        auto* box = new QCheckBox(QStringLiteral("old"), &form);
        auto* field = Edit("txtUdf1", &form);
        auto* flag = Edit("chkUdf2", &form);
        FormRoutines::SetUdfControl(label, field, QLatin1String(c.caption));
        FormRoutines::SetUdfControl(box, flag, QLatin1String(c.caption));
        // The form is never shown, so isVisible() would be false for every widget. isHidden()
        // tells whether the widget itself was hidden.
        EXPECT_EQ(!label->isHidden(), c.shown) << c.caption;
        EXPECT_EQ(!field->isHidden(), c.shown) << c.caption;
        EXPECT_EQ(!box->isHidden(), c.shown) << c.caption;
        EXPECT_EQ(!flag->isHidden(), c.shown) << c.caption;
        // With an empty caption the old text stays on the hidden label or check box.
        const QString expected = c.shown ? QLatin1String(c.caption) : QStringLiteral("old");
        EXPECT_EQ(label->text(), expected);
        EXPECT_EQ(box->text(), expected);
    }
}

#include "test_formroutines.moc"
