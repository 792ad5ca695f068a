// The reference-file editor and the formula list on the offscreen platform, driven through
// their buttons, with a screenshot per language.
#include "core/LangText.h"
#include "menu/MenuHooks.h"
#include "reffiles/RefFilesHooks.h"
#include "reffiles/ui/RegisterScreens.h"
#include "reffiles/ui/frmListFormula.h"
#include "reffiles/ui/frmMntRefFiles.h"
#include "core/Screens.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QCheckBox>
#include <QDir>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>

namespace {

const char* const kLanguages[] = {"en", "zh-Hant", "zh-Hans"};

class RefFilesForms : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    void TearDown() override
    {
        menu::hooks() = menu::MenuHooks();
        reffiles::hooks() = reffiles::RefFilesHooks();
        QvTest::TearDown();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    template <class W = QWidget>
    static W* Child(QWidget& form, const QString& name)
    {
        auto* w = form.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << qPrintable(name);
        return w;
    }
    static void Press(QWidget& form, const QString& name)
    {
        auto* b = Child<QAbstractButton>(form, name);
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled()) << qPrintable(name);
        b->click();
    }
    static bool Enabled(QWidget& form, const QString& name) { return Child(form, name)->isEnabled(); }
    static void Type(QWidget& form, const QString& name, const QString& text)
    {
        auto* e = Child<QLineEdit>(form, name);
        ASSERT_NE(e, nullptr);
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    static void Shot(QWidget& w, const char* form, long lang)
    {
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        ASSERT_TRUE(QDir().mkpath(folder));
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + u'/' + QString::fromLatin1(form) + u'-' + QString::fromLatin1(kLanguages[lang]) +
                                  QStringLiteral(".png")));
    }
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
};

TEST_F(RefFilesForms, AVenueIsAddedRenamedRefusedAsADuplicateAndDeleted)
{
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        Exec("DELETE FROM P_Venue");
        Exec("DELETE FROM P_Company");
        Exec("INSERT INTO P_Venue (id,VenueName,rec_status) VALUES (1,'Main hall','A'),(2,'Garden','A')");
        user.shown.clear();
        frmMntRefFiles f;
        f.show();
        QTabWidget* tabs = f.Tabs();
        tabs->setCurrentIndex(9);
        auto* grid = Child<QTableWidget>(f, QStringLiteral("dgVenue"));
        ASSERT_EQ(grid->rowCount(), 2);
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdUpdateVenue"))); // Update only in edit mode

        // New, then typing: edit mode locks the other pages.
        Press(f, QStringLiteral("cmdNewVenue"));
        EXPECT_TRUE(Child<QCheckBox>(f, QStringLiteral("ckActiveVenue"))->isChecked());
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("Terrace"));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdUpdateVenue")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdNewVenue")));
        EXPECT_FALSE(tabs->isTabEnabled(1));
        EXPECT_TRUE(tabs->isTabEnabled(9));
        Shot(f, "frmMntRefFiles", lang);
        Press(f, QStringLiteral("cmdUpdateVenue"));
        EXPECT_TRUE(tabs->isTabEnabled(1));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Terrace' AND rec_status='A'")[0].toInt(), 1);
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(grid->currentRow(), 1)->text(), QStringLiteral("Terrace"));

        // A duplicate: the message, nothing written, still in edit mode with the input.
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("GARDEN"));
        Press(f, QStringLiteral("cmdUpdateVenue"));
        EXPECT_TRUE(Said(3876));
        EXPECT_TRUE(Enabled(f, QStringLiteral("cmdUpdateVenue")));
        EXPECT_EQ(Child<QLineEdit>(f, QStringLiteral("txtVenueName"))->text(), QStringLiteral("GARDEN"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Terrace'")[0].toInt(), 1);

        // Renamed instead, then deleted after YES.
        Type(f, QStringLiteral("txtVenueName"), QStringLiteral("Roof"));
        Press(f, QStringLiteral("cmdUpdateVenue"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue WHERE VenueName='Roof' AND id>2")[0].toInt(), 1);
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelVenue"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Venue")[0].toInt(), 2);
        EXPECT_EQ(grid->rowCount(), 2);

        // The business record is stored by Close, which then closes the editor.
        tabs->setCurrentIndex(0);
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_TRUE(Said(340)); // no name yet: the editor stays open
        EXPECT_TRUE(f.isVisible());
        Child<QLineEdit>(f, QStringLiteral("txtCompanyName"))->setText(QStringLiteral("Joe's Diner"));
        Press(f, QStringLiteral("cmdClose"));
        EXPECT_FALSE(f.isVisible());
        EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Diner"));
    }
}

TEST_F(RefFilesForms, EveryPageOfTheDineInTypeAddsARow)
{
    qv::g().gSystemType = 0;
    frmMntRefFiles f;
    f.show();
    for (const reffiles::PageDesc& d : reffiles::Pages()) {
        SCOPED_TRACE(d.table.toStdString());
        f.Tabs()->setCurrentIndex(d.tab);
        ASSERT_TRUE(f.Tabs()->isTabVisible(d.tab));
        Press(f, d.newButton);
        Type(f, d.nameField, QStringLiteral("Row %1").arg(d.tab));
        Press(f, d.updateButton);
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM ") + d.table + QStringLiteral(" WHERE ") + d.nameColumn +
                        QStringLiteral("=?"),
                        {QStringLiteral("Row %1").arg(d.tab)})[0]
                      .toInt(),
                  1);
        EXPECT_FALSE(Enabled(f, d.updateButton));
    }
}

TEST_F(RefFilesForms, TheChecklistOpensAPageItsSystemTypeHides)
{
    qv::g().gSystemType = 2;
    qv::ScreenRegistry registry;
    reffiles_ui::RegisterScreens(registry);
    qvtest::DialogScript script;
    script.On<frmMntRefFiles>([](frmMntRefFiles& f) {
        EXPECT_EQ(f.Tabs()->currentIndex(), 7);
        EXPECT_TRUE(f.Tabs()->isTabVisible(7));
        EXPECT_FALSE(f.Tabs()->isTabVisible(8));
        EXPECT_FALSE(f.Tabs()->isTabVisible(4));
        EXPECT_TRUE(f.Tabs()->isTabVisible(9));
        f.close();
    });
    menu::hooks().ShowMntRefFiles(7);
}

TEST_F(RefFilesForms, AFormulaSetIsAddedSortedAndDeleted)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Service','Svc','10'),(2,'Banquet','Room','50')");
    Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,service_item,formula_id) VALUES (1,'Lunch',1)");
    auto editor = reffiles::hooks().ShowMntFormula.InstallScoped([this](long mode, long) {
        if (mode == 0) Exec("INSERT INTO P_Formula (id,FormulaName) VALUES (7,'Late night')");
        return true;
    });
    for (long lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmListFormula f;
        f.show();
        auto* flex = Child<QTableWidget>(f, QStringLiteral("flex"));
        if (lang == 0) {
            Press(f, QStringLiteral("cmdNew"));
            ASSERT_EQ(flex->rowCount(), 3);
        }
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Banquet"));

        // A heading touch sorts by it and leaves no set chosen.
        flex->horizontalHeader()->sectionClicked(1);
        flex->horizontalHeader()->sectionClicked(1);
        EXPECT_EQ(flex->item(0, 1)->text(), QStringLiteral("Service"));
        EXPECT_TRUE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdEdit")));
        EXPECT_FALSE(Enabled(f, QStringLiteral("cmdDelete")));
        Shot(f, "frmListFormula", lang);
        if (lang < 2) continue;

        // The row touched is the one deleted, and its meal period lets go of it.
        flex->setCurrentCell(0, 1);
        ASSERT_TRUE(Enabled(f, QStringLiteral("cmdDelete")));
        user.safeConfirmAnswers = {true};
        Press(f, QStringLiteral("cmdDelete"));
        EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula WHERE id=1")[0].toInt(), 0);
        EXPECT_TRUE(Query("SELECT formula_id FROM P_MealPeriodItem")[0].isNull());
        EXPECT_EQ(flex->rowCount(), 2);
        EXPECT_FALSE(flex->horizontalHeaderItem(1)->text().endsWith(u'^'));
    }
}

} // namespace
