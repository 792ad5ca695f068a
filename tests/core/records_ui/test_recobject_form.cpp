// A small maintenance form bound with recObject: tagged controls, button 0 of the bar and a
// table name, driven only through the bar's buttons.
#include "core/Clock.h"
#include "core/LangText.h"
#include "core/ui/recObject.h"
#include "support/TestSupport.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QWidget>

namespace {

class RecObjectForm : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        qv::g().gLoginEmployeeId = 17;
        qv::g().gCurrentSiteId = 3;
        qv::g().gRepGroupId = 1;
        conn().ExecuteScript(QStringLiteral(
            "CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, Name TEXT COLLATE NOCASE, Kind INTEGER, Active INTEGER,"
            " Opened TEXT, Note TEXT, LastUpdated TEXT, LastUpdatedBy INTEGER, Posted INTEGER DEFAULT 0,"
            " ChangePosted INTEGER DEFAULT 0, SourceSiteId REAL);"
            "INSERT INTO S_ReplicationTable (TableName, RepGroupId, isForceDelete) VALUES ('P_Sample', 1, -1);"));

        form.resize(640, 400);
        auto add = [this](QWidget* w, const char* name, const char* tag) {
            w->setParent(&form);
            w->setObjectName(QString::fromLatin1(name));
            w->setProperty("tag", QString::fromLatin1(tag));
            return w;
        };
        pk = static_cast<QLineEdit*>(add(new QLineEdit, "pk_id", "id"));
        name = static_cast<QLineEdit*>(add(new QLineEdit, "txtName", " name "));
        kind = static_cast<QComboBox*>(add(new QComboBox, "cboKind", "Kind"));
        kind->addItem(QStringLiteral("Food"), 1);
        kind->addItem(QStringLiteral("Drink"), 2);
        active = static_cast<QCheckBox*>(add(new QCheckBox, "chkActive", "Active"));
        opened = static_cast<QDateEdit*>(add(new QDateEdit, "dtOpened", "Opened"));
        by = static_cast<QLabel*>(add(new QLabel, "ro_by", "LastUpdatedBy"));
        note = static_cast<QLineEdit*>(add(new QLineEdit, "txtNote", "!"));
        loose = static_cast<QLineEdit*>(add(new QLineEdit, "txtLoose", ""));
        grid = static_cast<QTableWidget*>(add(new QTableWidget, "grdList", "Name"));
        auto* b0 = new QPushButton(&form);
        b0->setObjectName(QStringLiteral("cmdBtn_0"));

        rec.setAllowDelete(true);
        rec.setRSFocus(QStringLiteral("NAME"));
        rec.BBInit(&form);
        rec.setRSName(QStringLiteral("select * from P_Sample order by id"));
        rec.RSOpen(&form);
        form.show();
    }

    qv::IConnection& conn() { return *qv::g().gConn; }
    QPushButton* Btn(int i) { return form.findChild<QPushButton*>(QStringLiteral("cmdBtn_%1").arg(i)); }
    QString Mask()
    {
        QString m;
        for (int i = 0; i < 8; ++i) m += Btn(i) && Btn(i)->isEnabled() ? u'1' : u'0';
        return m;
    }
    qv::Recordset Row(long id) { return conn().Query(QStringLiteral("SELECT * FROM P_Sample WHERE id=?"), {id}); }
    long Rows() { return static_cast<long>(conn().Query(QStringLiteral("SELECT count(*) FROM P_Sample"))[0].toInt()); }

    QWidget form;
    recObject rec;
    QLineEdit* pk = nullptr;
    QLineEdit* name = nullptr;
    QComboBox* kind = nullptr;
    QCheckBox* active = nullptr;
    QDateEdit* opened = nullptr;
    QLabel* by = nullptr;
    QLineEdit* note = nullptr;
    QLineEdit* loose = nullptr;
    QTableWidget* grid = nullptr;
};

TEST_F(RecObjectForm, BarIsBuiltWithCachedCaptionsAndAnEmptyQueryLeavesOnlyNew)
{
    for (int i = 0; i < 8; ++i) ASSERT_NE(Btn(i), nullptr) << i;
    EXPECT_EQ(Btn(0)->text(), bas_common::GetLangText(248));
    EXPECT_EQ(Btn(3)->text(), bas_common::GetLangText(297));
    EXPECT_EQ(Btn(7)->text(), bas_common::GetLangText(300));
    EXPECT_EQ(Mask(), QStringLiteral("10000000"));
    // Moves on an empty query do nothing.
    Btn(6)->setEnabled(true);
    Btn(6)->click();
    EXPECT_EQ(rec.LastClickStatus(), 0);
    EXPECT_TRUE(user.shown.empty());
}

TEST_F(RecObjectForm, AddEditLocateAndDeleteThroughTheBar)
{
    // ---- add two rows ----
    for (const char* text : {"Soup", "Tea"}) {
        Btn(0)->click(); // new
        EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Adding);
        EXPECT_EQ(Mask(), QStringLiteral("11000000"));
        EXPECT_EQ(Btn(0)->text(), bas_common::GetLangText(301));
        EXPECT_EQ(Btn(1)->text(), bas_common::GetLangText(3164));
        EXPECT_TRUE(name->isEnabled());
        EXPECT_TRUE(note->isEnabled()); // "!" follows the edit state
        EXPECT_TRUE(name->text().isEmpty());
        name->setText(QString::fromLatin1(text));
        kind->setCurrentIndex(1);
        active->setChecked(text[0] == 'S');
        opened->setDate(QDate(2024, 5, 6));
        note->setText(QStringLiteral("not bound"));
        Btn(0)->click(); // save
        ASSERT_EQ(rec.LastClickStatus(), 0);
        EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Browse);
        EXPECT_EQ(Mask(), QStringLiteral("11111111"));
        EXPECT_FALSE(name->isEnabled());
    }
    ASSERT_EQ(Rows(), 2);
    auto row = Row(1);
    EXPECT_EQ(row["Name"].toString(), QStringLiteral("Soup"));
    EXPECT_EQ(row["Kind"].toInt(), 2); // the item's code, not its text
    EXPECT_EQ(row["Active"].toInt(), -1);
    EXPECT_EQ(row["Opened"].toString(), QStringLiteral("2024-05-06 00:00:00"));
    EXPECT_TRUE(row["Note"].isNull());
    EXPECT_EQ(row["LastUpdatedBy"].toInt(), 17);
    EXPECT_EQ(row["SourceSiteId"].toInt(), 3);
    EXPECT_TRUE(row["LastUpdated"].toDateTime().isValid());
    EXPECT_EQ(Row(2)["Active"].toInt(), 0); // an unchecked box writes False, never Null
    // The saved row is the one shown, with the key drawn for it.
    EXPECT_EQ(pk->text(), QStringLiteral("2"));
    EXPECT_EQ(name->text(), QStringLiteral("Tea"));
    EXPECT_EQ(by->text(), QStringLiteral("17"));

    // ---- edit ----
    Btn(4)->click(); // first
    EXPECT_EQ(name->text(), QStringLiteral("Soup"));
    EXPECT_EQ(Mask(), QStringLiteral("11110011"));
    qv::g().gLoginEmployeeId = 21;
    Btn(1)->click(); // edit
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Editing);
    EXPECT_EQ(Btn(0)->text(), bas_common::GetLangText(3164));
    EXPECT_EQ(Btn(1)->text(), bas_common::GetLangText(301));
    EXPECT_EQ(form.focusWidget(), name); // RSFocus names the tag, in any case
    name->setText(QStringLiteral("Broth"));
    pk->setText(QStringLiteral("99")); // keys are not written while editing
    Btn(1)->click();                   // save
    ASSERT_EQ(rec.LastClickStatus(), 0);
    row = Row(1);
    EXPECT_EQ(row["Name"].toString(), QStringLiteral("Broth"));
    EXPECT_EQ(row["LastUpdatedBy"].toInt(), 21);
    EXPECT_EQ(pk->text(), QStringLiteral("1"));
    EXPECT_EQ(by->text(), QStringLiteral("21"));

    // ---- cancel an edit: the row is shown again as stored ----
    Btn(1)->click();
    name->setText(QStringLiteral("scrap"));
    Btn(0)->click(); // cancel
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Browse);
    EXPECT_EQ(name->text(), QStringLiteral("Broth"));
    EXPECT_EQ(Row(1)["Name"].toString(), QStringLiteral("Broth"));

    // ---- find: the typed value is compared in the program, the row found stays selected ----
    user.inputAnswers.push_back(QStringLiteral("2"));
    Btn(3)->click();
    ASSERT_EQ(user.inputAsked.size(), 1u);
    EXPECT_EQ(user.inputAsked[0].prompt, bas_common::GetLangText(13018));
    EXPECT_EQ(user.inputAsked[0].title, QStringLiteral("Searching id")); // text 13019
    EXPECT_EQ(name->text(), QStringLiteral("Tea"));
    EXPECT_EQ(rec.RSBookmark().toInt(), 2);
    user.inputAnswers.push_back(QStringLiteral("broth"));
    EXPECT_TRUE(rec.RSLocate(QStringLiteral("Name")));
    EXPECT_EQ(rec.RSBookmark().toInt(), 1);
    user.inputAnswers.push_back(QStringLiteral("x' OR '1'='1"));
    EXPECT_FALSE(rec.RSLocate(QStringLiteral("Name")));
    EXPECT_EQ(rec.RSBookmark().toInt(), 1);
    EXPECT_FALSE(rec.RSLocate(QStringLiteral("Name"))); // no answer: nothing moves
    EXPECT_EQ(rec.RSBookmark().toInt(), 1);
    rec.RSRefresh(&form);
    // A find by criteria that meets no row keeps the row shown and says so.
    user.shown.clear();
    rec.BBProcess(&form, 3, QStringLiteral("Name='nothing'"));
    ASSERT_EQ(user.shown.size(), 1u);
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(4059) + QStringLiteral(" [Name='nothing']"));
    EXPECT_EQ(user.shown[0].title, bas_common::GetLangText(13020));
    EXPECT_EQ(rec.RSBookmark().toInt(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Broth"));

    // ---- delete: No keeps the row, Yes deletes it through the guarded delete ----
    user.Answer(qv::vbNo);
    Btn(2)->click();
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(user.shown.back().message, bas_common::GetLangText(388));
    Btn(4)->click();
    conn().Execute(QStringLiteral("UPDATE P_Sample SET Posted=-1 WHERE id=1"));
    user.Answer(qv::vbYes);
    Btn(2)->click();
    EXPECT_EQ(Rows(), 1);
    EXPECT_TRUE(Row(1).eof());
    EXPECT_EQ(conn().Query(QStringLiteral("SELECT count(*) FROM S_RepChangeLog WHERE TablePK='1'"))[0].toInt(), 1);
    EXPECT_EQ(name->text(), QStringLiteral("Tea"));
    EXPECT_EQ(Mask(), QStringLiteral("11111111"));
    rec.BBProcess(&form, 2, QStringLiteral("NOCONFIRM"));
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(Mask(), QStringLiteral("10000000"));
}

TEST_F(RecObjectForm, AFailedSaveKeepsTheInputAndTheEditState)
{
    Btn(0)->click();
    name->setText(QStringLiteral("Soup"));
    Btn(0)->click();
    ASSERT_EQ(Rows(), 1);

    // This site may not write the table: the save is refused and says so.
    qv::g().gRepGroupId = 2;
    Btn(1)->click();
    name->setText(QStringLiteral("Changed"));
    user.shown.clear();
    Btn(1)->click(); // save
    EXPECT_NE(rec.LastClickStatus(), 0);
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Editing);
    EXPECT_EQ(Btn(1)->text(), bas_common::GetLangText(301));
    EXPECT_EQ(Mask(), QStringLiteral("11000000"));
    EXPECT_EQ(name->text(), QStringLiteral("Changed"));
    EXPECT_TRUE(name->isEnabled());
    EXPECT_EQ(Row(1)["Name"].toString(), QStringLiteral("Soup"));
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown[0].message, bas_common::GetLangText(4040));

    // Another workstation changes the row meanwhile: once the site may write, the stale edit
    // is refused as well, and the input is still there.
    qv::g().gRepGroupId = 1;
    conn().Execute(QStringLiteral("UPDATE P_Sample SET Name='Theirs', LastUpdated='2030-01-01 00:00:00' WHERE id=1"));
    Btn(1)->click();
    EXPECT_EQ(rec.LastClickStatus(), qv::RecordSource::kConflict);
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Editing);
    EXPECT_EQ(name->text(), QStringLiteral("Changed"));
    EXPECT_EQ(Row(1)["Name"].toString(), QStringLiteral("Theirs"));

    // Cancel reads the row again, so the change can be made on what is stored now.
    Btn(0)->click();
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Browse);
    EXPECT_EQ(name->text(), QStringLiteral("Theirs"));
    Btn(1)->click();
    name->setText(QStringLiteral("Mine"));
    Btn(1)->click();
    EXPECT_EQ(rec.LastClickStatus(), 0);
    EXPECT_EQ(Row(1)["Name"].toString(), QStringLiteral("Mine"));

    // A new row refused by the group stays in adding with its input.
    qv::g().gRepGroupId = 2;
    Btn(0)->click();
    name->setText(QStringLiteral("Pie"));
    Btn(0)->click();
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Adding);
    EXPECT_EQ(name->text(), QStringLiteral("Pie"));
    EXPECT_EQ(Rows(), 1);
    qv::g().gRepGroupId = 1;
    Btn(0)->click();
    EXPECT_EQ(rec.LastClickStatus(), 0);
    EXPECT_EQ(rec.BarState(), qv::ButtonBar::State::Browse);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(name->text(), QStringLiteral("Pie"));
}

TEST_F(RecObjectForm, AListValueTheListDoesNotOfferIsKeptByASaveOfTheOtherFields)
{
    conn().Execute(QStringLiteral("INSERT INTO P_Sample (id, Name, Kind) VALUES (5, 'Stew', 3), (6, 'Pie', NULL)"));
    ASSERT_EQ(rec.RSOpen(&form), 0);
    rec.BBEnable(&form, QStringLiteral("11111111"));
    ASSERT_EQ(pk->text(), QStringLiteral("5"));
    EXPECT_EQ(kind->currentIndex(), -1); // kind 3 is not among the choices
    Btn(1)->click();                     // edit
    name->setText(QStringLiteral("Ragout"));
    Btn(1)->click(); // save
    ASSERT_EQ(rec.LastClickStatus(), 0);
    EXPECT_EQ(Row(5)["Name"].toString(), QStringLiteral("Ragout"));
    EXPECT_EQ(Row(5)["Kind"].toInt(), 3);

    // Neither the next row without a kind nor a new row takes it over.
    Btn(6)->click(); // next
    ASSERT_EQ(pk->text(), QStringLiteral("6"));
    Btn(1)->click();
    Btn(1)->click();
    EXPECT_TRUE(Row(6)["Kind"].isNull());
    Btn(4)->click(); // first: kind 3 shown again
    Btn(0)->click(); // new
    name->setText(QStringLiteral("Tart"));
    Btn(0)->click(); // save
    ASSERT_EQ(rec.LastClickStatus(), 0);
    EXPECT_TRUE(conn().Query(QStringLiteral("SELECT Kind FROM P_Sample WHERE Name='Tart'"))[0].isNull());

    // A choice made replaces it.
    Btn(4)->click();
    Btn(1)->click();
    kind->setCurrentIndex(0);
    Btn(1)->click();
    EXPECT_EQ(Row(5)["Kind"].toInt(), 1);
}

TEST_F(RecObjectForm, BindingRulesByKindOfControl)
{
    conn().Execute(QStringLiteral("INSERT INTO P_Sample (id, Name, Kind, Active, Opened) VALUES (7, 'Cake', 1, -1, NULL)"));
    loose->setText(QStringLiteral("left alone"));
    opened->setDate(QDate(2020, 1, 1));
    ASSERT_EQ(rec.RSOpen(&form), 0);
    EXPECT_EQ(name->text(), QStringLiteral("Cake"));
    EXPECT_EQ(kind->currentText(), QStringLiteral("Food"));
    EXPECT_TRUE(active->isChecked());
    EXPECT_TRUE(by->text().isEmpty()); // Null: left as cleared
    EXPECT_EQ(loose->text(), QStringLiteral("left alone"));
    EXPECT_EQ(grid->rowCount(), 0);

    rec.RSEnable(&form, false);
    EXPECT_FALSE(name->isEnabled());
    EXPECT_FALSE(note->isEnabled());
    EXPECT_TRUE(loose->isEnabled()); // untagged
    EXPECT_TRUE(grid->isEnabled());  // grids are never touched
    EXPECT_TRUE(by->isEnabled());    // nor labels

    // A tag that names no field fails with the operation's own message.
    auto* bad = new QLineEdit(&form);
    bad->setProperty("tag", QStringLiteral("NoSuchField"));
    user.shown.clear();
    EXPECT_EQ(rec.RSOpen(&form), 3265);
    ASSERT_FALSE(user.shown.empty());
    EXPECT_EQ(user.shown.back().title, QStringLiteral("RSRead"));
    EXPECT_TRUE(rec.LastError().startsWith(QStringLiteral("3265 - ")));
    delete bad;

    // RSKey picks the row; criteria that meet no row leave the controls cleared.
    conn().Execute(QStringLiteral("INSERT INTO P_Sample (id, Name) VALUES (8, 'Bun')"));
    rec.setRSKey(QStringLiteral("Name='BUN'"));
    ASSERT_EQ(rec.RSOpen(&form), 0);
    EXPECT_EQ(pk->text(), QStringLiteral("8"));
    rec.setRSKey(QStringLiteral("id=100"));
    ASSERT_EQ(rec.RSOpen(&form), 0);
    EXPECT_TRUE(name->text().isEmpty());
    EXPECT_EQ(rec.RSCount(), 0);
}

// An empty date opens its calendar on today's month, not on the January 1900 that stands for no
// date; opening it stores nothing, a day picked there is the field's value.
TEST_F(RecObjectForm, EmptyDateCalendarOpensOnTodaysMonth)
{
    qv::clock::SetOverride(QDateTime(QDate(2026, 7, 14), QTime(10, 0)));
    opened->setProperty("checkBox", true);
    opened->setCalendarPopup(true);
    opened->setMinimumDate(QDate(1900, 1, 1));
    conn().Execute(QStringLiteral("INSERT INTO P_Sample (id, Name, Opened) VALUES (7, 'Cake', NULL)"));
    ASSERT_EQ(rec.RSOpen(&form), 0);
    rec.BBEnable(&form, QStringLiteral("11111111"));
    Btn(1)->click(); // edit
    ASSERT_EQ(rec.BarState(), qv::ButtonBar::State::Editing);
    ASSERT_EQ(opened->date(), QDate(1900, 1, 1));

    QTest::mouseClick(opened, Qt::LeftButton, {}, QPoint(opened->width() - 10, opened->height() / 2));
    QCalendarWidget* calendar = opened->calendarWidget();
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->yearShown(), 2026);
    EXPECT_EQ(calendar->monthShown(), 7);
    calendar->window()->close();
    Btn(1)->click(); // save
    ASSERT_EQ(rec.BarState(), qv::ButtonBar::State::Browse);
    EXPECT_TRUE(Row(7)["Opened"].isNull());

    Btn(1)->click();
    QTest::mouseClick(opened, Qt::LeftButton, {}, QPoint(opened->width() - 10, opened->height() / 2));
    ASSERT_TRUE(calendar->isVisible());
    EXPECT_EQ(calendar->monthShown(), 7);
    Q_EMIT calendar->clicked(QDate(2026, 7, 20));
    Btn(1)->click();
    EXPECT_EQ(Row(7)["Opened"].toString(), QStringLiteral("2026-07-20 00:00:00"));
}

} // namespace
