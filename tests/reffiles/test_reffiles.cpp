// The reference files without a screen: the sixteen code-table pages, the business record and
// the list of formula sets.
#include "core/LangText.h"
#include "core/bas_common.h"
#include "reffiles/BusinessInfoLogic.h"
#include "reffiles/ListFormulaLogic.h"
#include "reffiles/RefFilesHooks.h"
#include "reffiles/RefPageLogic.h"
#include "reffiles/RefPages.h"
#include "support/TestSupport.h"

using namespace reffiles;
using Outcome = qv::MaintenanceLogic::SaveOutcome;

namespace {

// Shared fixture for the tests of the code-table pages, the business record and the formula list.
// Exec and Query run on the global connection directly, so a test can plant rows behind the
// logic's back and check what was really stored rather than what the logic reports.
class RefFilesTest : public qvtest::QvTest {
protected:
    // The databases are opened afresh for each test. The tests count rows and expect keys such as
    // 2 for the second row added, so the tables they use must hold no rows at this point.
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    // Matches a whole message, not a part of it, so the caller must have filled in any placeholder
    // first. The search covers everything shown since the test began.
    bool Said(const QString& text) const
    {
        for (const auto& s : user.shown)
            if (s.message == text) return true;
        return false;
    }
};

// The further values a page's row gets in the table of cases.
RefRecord Sample(const PageDesc& page, const QString& name)
{
    // Fills the columns that the page descriptor lists, so a further field added to a descriptor
    // is covered without a change here. Called again with the same page it gives the same values,
    // which lets the tests use it as the expected result too.
    RefRecord r;
    r.name = name;
    r.active = true;
    for (const FieldDesc& f : page.further) {
        switch (f.kind) {
        case FieldKind::Check: r.values[f.column] = qv::Value(true); break;
        case FieldKind::LangOption: r.values[f.column] = qv::Value(2); break;
        case FieldKind::ServeSequence: r.values[f.column] = qv::Value(3); break;
        // Text is the first three letters of the column name plus 'x, so a column Abcdef gets
        // Abc'x. The apostrophe would break a statement that pasted the value in without escaping
        // it.
        default: r.values[f.column] = qv::Value(f.column.left(3) + QStringLiteral("'x")); break;
        }
    }
    return r;
}

// Runs one scenario over each page descriptor. The steps build on each other: the rename works on
// the second row added, and the counts go from 2 after the refused duplicate to 1 after the
// delete.
TEST_F(RefFilesTest, EveryPageAddsRenamesRefusesADuplicateAndDeletes)
{
    // The duplicate message of each page: its own text, or the shared one with the label.
    const std::map<int, long> ownDuplicate{{6, 3874}, {7, 3972}, {9, 3876}, {10, 3875}};
    ASSERT_EQ(Pages().size(), 16u);
    for (const PageDesc& page : Pages()) {
        SCOPED_TRACE(page.table.toStdString());
        RefPageLogic logic(page);
        ASSERT_TRUE(logic.Load(kDineIn));
        EXPECT_EQ(logic.List().RowCount(), 0);

        // Two rows added, with the columns the page writes.
        for (const char* name : {"Zed's", "Alpha"}) {
            // StartNew makes the following Save an insert. Zed's goes in before Alpha so that key
            // order and name order differ, and its apostrophe checks the quoting of names.
            logic.List().StartNew();
            ASSERT_EQ(logic.Save(Sample(page, QString::fromUtf8(name))), Outcome::Saved);
        }
        // The table was empty, so the second insert gets key 2. The later steps find the row by
        // this key because its place in the list depends on the page's sorting.
        const long alpha = logic.List().SavedKey();
        EXPECT_EQ(alpha, 2);
        EXPECT_EQ(logic.Current().name, QStringLiteral("Alpha"));
        qv::Recordset row = Query(QStringLiteral("SELECT * FROM ") + page.table + QStringLiteral(" WHERE ") + page.keyColumn +
                                      QStringLiteral("=?"),
                                  {alpha});
        ASSERT_FALSE(row.eof());
        EXPECT_EQ(row[page.nameColumn].toString(), QStringLiteral("Alpha"));
        EXPECT_EQ(row["rec_status"].toString(), QStringLiteral("A"));
        EXPECT_FALSE(row["LastUpdated"].isNull());
        // The row is read by SQL here, past the logic, and compared as text. Sample gets an empty
        // name because only its values are used.
        for (const FieldDesc& f : page.further) EXPECT_EQ(row[f.column].toString(), Sample(page, QString()).values[f.column].toString()) << f.column.toStdString();
        // These values come from the page descriptor and not from the record handed to Save.
        for (const auto& [column, value] : page.fixedOnInsert) EXPECT_EQ(row[column].toInt(), value.toInt());

        // The current record reads back as it was written.
        const RefRecord back = logic.Current();
        for (const FieldDesc& f : page.further) EXPECT_EQ(back.values.value(f.column).toString(), Sample(page, QString()).values[f.column].toString());

        // A new row named like another, whatever the letter case: the page's message, nothing written.
        logic.List().StartNew();
        // ZED'S differs from the stored Zed's in letter case alone, so the comparison has to
        // ignore case. The count below stays at 2, which shows that the refusal comes before the
        // write.
        EXPECT_EQ(logic.Save(Sample(page, QStringLiteral("ZED'S"))), Outcome::Duplicate);
        // Pages 6, 7, 9 and 10 have a text of their own. The others share text 4026, where &s1
        // gives way to the caption of the name field for the system type in use.
        const QString dup = ownDuplicate.count(page.tab)
                                ? bas_common::GetLangText(ownDuplicate.at(page.tab))
                                : bas_common::GetLangText(4026).replace(QStringLiteral("&s1"), logic.NameCaption(kDineIn));
        EXPECT_TRUE(Said(dup)) << dup.toStdString();
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM ") + page.table)[0].toInt(), 2);

        // Renamed, deactivated; the list is read again on it.
        logic.List().SetCurrentRow(logic.List().RowOfKey(alpha));
        RefRecord renamed = Sample(page, QStringLiteral("Beta"));
        renamed.active = false;
        ASSERT_EQ(logic.Save(renamed), Outcome::Saved);
        // Save reads the list again, and the selection must follow the key, not the row number:
        // going from Alpha to Beta can move the row. The row is now inactive and must still be
        // listed.
        EXPECT_EQ(logic.List().CurrentKey(), alpha);
        EXPECT_EQ(logic.Current().name, QStringLiteral("Beta"));
        EXPECT_FALSE(logic.Current().active);

        // Deleted after YES.
        user.safeConfirmAnswers = {true};
        // Delete asks first and takes the one scripted YES. Only the renamed row goes, which
        // leaves Zed's.
        EXPECT_EQ(logic.List().Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
        EXPECT_EQ(Query(QStringLiteral("SELECT COUNT(*) FROM ") + page.table)[0].toInt(), 1);
    }
}

TEST_F(RefFilesTest, ThePagesListInTheirOwnOrder)
{
    // Expected 2, 4, 1, 3: the system rows (-1) come first, and within each group the key decides.
    // By name, Card (4) would stand before Cash (2).
    Exec("INSERT INTO P_PaymentMethod (id,PaymentMethod,isSystem) VALUES (1,'Visa',0),(2,'Cash',-1),(3,'Amex',0),(4,'Card',-1)");
    // Expected 3, 1, 2: the serve sequence comes first, then the name. Bread and Soup share
    // sequence 2, so Bread leads, and Main with 3 is last.
    Exec("INSERT INTO P_FoodCategory (Id,CategoryName,DefaultServeSequence) VALUES (1,'Soup',2),(2,'Main',3),(3,'Bread',2)");
    // Salutations keep key order, 1, 2, 3, although Dr would lead by name. The referral sources
    // below go by name instead: Ad (3), Friend (2), web (1).
    Exec("INSERT INTO P_Salutation (id,Salutation) VALUES (1,'Mr'),(2,'Dr'),(3,'Ms')");
    Exec("INSERT INTO P_ReferralSource (id,SourceName) VALUES (1,'web'),(2,'Friend'),(3,'Ad')");
    const struct {
        int tab;
        std::vector<long> keys;
    } cases[] = {{6, {2, 4, 1, 3}}, {8, {3, 1, 2}}, {16, {1, 2, 3}}, {3, {3, 2, 1}}};
    for (const auto& c : cases) {
        RefPageLogic logic(*PageOfTab(c.tab));
        ASSERT_TRUE(logic.Load(kDineIn));
        std::vector<long> keys;
        for (int r = 0; r < logic.List().RowCount(); ++r) keys.push_back(logic.List().KeyAt(r));
        EXPECT_EQ(keys, c.keys) << c.tab;
    }
    // Yes/no columns are listed as Y or N.
    EXPECT_EQ(CellText(*PageOfTab(6), QStringLiteral("isCreditCard"), qv::Value(-1)), QStringLiteral("Y"));
    EXPECT_EQ(CellText(*PageOfTab(6), QStringLiteral("isSystem"), qv::Value(0)), QStringLiteral("N"));
}

TEST_F(RefFilesTest, TheDuplicateTestCoversEveryCommentTypeAndInactiveRegisters)
{
    // The second comment has type 3, so the page does not list it, yet its name still blocks a new
    // comment called BIRTHDAY. The duplicate test therefore has to look at the table and not at
    // the listed rows.
    Exec("INSERT INTO P_OrderComments (id,Comments,CommentType) VALUES (1,'No salt',0),(2,'Birthday',3)");
    RefPageLogic comments(*PageOfTab(5));
    ASSERT_TRUE(comments.Load(kDineIn));
    EXPECT_EQ(comments.List().RowCount(), 1); // only kitchen comments are listed
    comments.List().StartNew();
    EXPECT_EQ(comments.Save(Sample(*PageOfTab(5), QStringLiteral("BIRTHDAY"))), Outcome::Duplicate);
    comments.List().SetCurrentRow(0);
    EXPECT_EQ(comments.Save(Sample(*PageOfTab(5), QStringLiteral("no SALT"))), Outcome::Saved); // its own key
    EXPECT_EQ(Query("SELECT CommentType FROM P_OrderComments WHERE id=1")[0].toInt(), 0);

    // Bar is inactive but keeps its name reserved: renaming Front to bar is refused.
    Exec("INSERT INTO P_CashRegister (CashRegisterId,CashRegisterName,rec_status) VALUES (1,'Bar','I'),(2,'Front','A')");
    RefPageLogic registers(*PageOfTab(10));
    ASSERT_TRUE(registers.Load(kDineIn));
    registers.List().SetCurrentRow(registers.List().RowOfKey(2));
    EXPECT_EQ(registers.Save(Sample(*PageOfTab(10), QStringLiteral("bar"))), Outcome::Duplicate);
    EXPECT_TRUE(Said(bas_common::GetLangText(3875)));

    // A kitchen: one text for a new row, another for a rename.
    Exec("INSERT INTO P_Kitchen (id,KitchenName) VALUES (1,'Hot'),(2,'Cold')");
    RefPageLogic kitchens(*PageOfTab(7));
    ASSERT_TRUE(kitchens.Load(kDineIn));
    kitchens.List().StartNew();
    EXPECT_EQ(kitchens.Save(Sample(*PageOfTab(7), QStringLiteral("HOT"))), Outcome::Duplicate);
    // This is the text the table of own messages holds for page 7; it applies to a new row only.
    EXPECT_TRUE(Said(bas_common::GetLangText(3972)));
    kitchens.List().SetCurrentRow(kitchens.List().RowOfKey(2));
    EXPECT_EQ(kitchens.Save(Sample(*PageOfTab(7), QStringLiteral("hot"))), Outcome::Duplicate);
    EXPECT_TRUE(Said(bas_common::GetLangText(3875)));
}

TEST_F(RefFilesTest, StoredValuesOutsideTheChoicesReadAsTheSpareChoiceOrNone)
{
    // Language 0 is not among the choices and reads as 2. The status 'a' is not the exact "A", so
    // the kitchen reads as inactive.
    Exec("INSERT INTO P_Kitchen (id,KitchenName,KitchenLangID,rec_status) VALUES (1,'Hot',0,'a')");
    RefPageLogic kitchens(*PageOfTab(7));
    ASSERT_TRUE(kitchens.Load(kDineIn));
    EXPECT_EQ(kitchens.Current().values.value(QStringLiteral("KitchenLangID")).toInt(), 2);
    EXPECT_FALSE(kitchens.Current().active); // only "A" is active
    // Saving the record just as it was read still changes the row: the values read replace the
    // stored ones, so 0 becomes 2 and 'a' becomes I.
    ASSERT_EQ(kitchens.Save(kitchens.Current()), Outcome::Saved);
    EXPECT_EQ(Query("SELECT KitchenLangID FROM P_Kitchen")[0].toInt(), 2);
    EXPECT_EQ(Query("SELECT rec_status FROM P_Kitchen")[0].toString(), QStringLiteral("I"));

    // A serve sequence outside 1 to 9 shows none, and Update asks for one.
    Exec("INSERT INTO P_FoodCategory (Id,CategoryName,DefaultServeSequence) VALUES (1,'Soup',12)");
    RefPageLogic categories(*PageOfTab(8));
    ASSERT_TRUE(categories.Load(kDineIn));
    RefRecord soup = categories.Current();
    // The stored 12 reads as 0, meaning no choice. Save refuses that as Invalid, and the 12 stays
    // in the table until a sequence from 1 to 9 is given.
    EXPECT_EQ(soup.values.value(QStringLiteral("DefaultServeSequence")).toInt(), 0);
    EXPECT_EQ(categories.Save(soup), Outcome::Invalid);
    EXPECT_TRUE(Said(bas_common::GetLangText(39003)));
    EXPECT_EQ(Query("SELECT DefaultServeSequence FROM P_FoodCategory")[0].toInt(), 12);
    // New keeps the sequence shown; the defaults of the others.
    soup.values[QStringLiteral("DefaultServeSequence")] = qv::Value(4);
    EXPECT_EQ(categories.ForNew(soup).values.value(QStringLiteral("DefaultServeSequence")).toInt(), 4);
    // The current kitchen is inactive with language 2, while the new record is active with
    // language 1. These fields are reset to defaults, unlike the serve sequence above, which is
    // carried over.
    const RefRecord kitchen = kitchens.ForNew(kitchens.Current());
    EXPECT_TRUE(kitchen.active);
    EXPECT_TRUE(kitchen.values.value(QStringLiteral("PageBreakOnNewItem")).toBool());
    EXPECT_EQ(kitchen.values.value(QStringLiteral("KitchenLangID")).toInt(), 1);
}

// Each case lists the tabs that remain visible out of 0 to 16. Quick service loses 2, 3, 9, 15 and
// 16; reservation keeps only 0, 1, 2, 3, 6, 9, 15 and 16. Tabs 0, 1 and 6 show under all three
// types.
TEST_F(RefFilesTest, SystemTypesHideTheirPages)
{
    const struct {
        long type;
        std::vector<int> visible;
    } cases[] = {{kDineIn, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
                 {kQuickService, {0, 1, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14}},
                 {kReservation, {0, 1, 2, 3, 6, 9, 15, 16}}};
    for (const auto& c : cases) {
        std::vector<int> visible;
        for (int tab = 0; tab <= 16; ++tab)
            if (PageVisible(tab, c.type)) visible.push_back(tab);
        EXPECT_EQ(visible, c.visible) << c.type;
    }
    // The payment page names its field after the reservation type's text there.
    RefPageLogic payment(*PageOfTab(6));
    // The caption follows the system type passed in, and no Load is needed before asking for it.
    EXPECT_EQ(payment.NameCaption(kReservation), bas_common::GetLangText(4004));
    EXPECT_EQ(payment.NameCaption(kDineIn), bas_common::GetLangText(3252));
}

TEST_F(RefFilesTest, PhoneFieldsKeepWhatWasTypedAndNothingForAnUntouchedMask)
{
    const QString format = QStringLiteral("9999-9999");
    // The ";_" tells a Qt input mask to show blanks as underscores, the character StoredPhone
    // later has to recognise.
    EXPECT_EQ(BusinessInfoLogic::InputMask(format), QStringLiteral("9999-9999;_"));
    EXPECT_EQ(BusinessInfoLogic::InputMask(QStringLiteral("(99) 9999")), QStringLiteral("(99) 9999;_"));
    // A is itself a mask character in Qt, standing for a letter, so a literal A needs a backslash
    // before it. An empty format gives an empty mask, which Qt takes as no mask.
    EXPECT_EQ(BusinessInfoLogic::InputMask(QStringLiteral("A-99")), QStringLiteral("\\A-99;_"));
    EXPECT_EQ(BusinessInfoLogic::InputMask(QString()), QString());
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {{"", ""}, {"____-____", ""}, {"1234-5678", "1234-5678"}, {"12__-____", "12__-____"}};
    // "____-____" is the mask with nothing typed and is stored as empty. "12__-____" holds two
    // typed digits, so it is stored whole, blanks included.
    for (const auto& c : cases)
        EXPECT_EQ(BusinessInfoLogic::StoredPhone(QString::fromUtf8(c.shown), format), QString::fromUtf8(c.stored)) << c.shown;
    // Without a format the fields are free text.
    EXPECT_EQ(BusinessInfoLogic::StoredPhone(QStringLiteral("____"), QString()), QStringLiteral("____"));
}

TEST_F(RefFilesTest, TheBusinessRowIsInsertedAsOneThenUpdated)
{
    BusinessInfo info;
    // An empty table is not a failure: Load returns true and leaves the fields empty.
    ASSERT_TRUE(BusinessInfoLogic::Load(info));
    EXPECT_TRUE(info.name.isEmpty());
    // The name is required. The caption passed in opens the message, and the refusal comes before
    // any row is written.
    EXPECT_FALSE(BusinessInfoLogic::Save(info, QStringLiteral("Business Name")));
    EXPECT_TRUE(Said(QStringLiteral("Business Name ") + bas_common::GetLangText(340)));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Company")[0].toInt(), 0);

    info = {QStringLiteral("Joe's Diner"), QStringLiteral("1234-5678"), QString(), QStringLiteral("9"), QStringLiteral("1 Main St\nTown"),
            QStringLiteral("Dock 2")};
    ASSERT_TRUE(BusinessInfoLogic::Save(info, QStringLiteral("Business Name")));
    EXPECT_EQ(Query("SELECT company_id FROM P_Company")[0].toInt(), 1);
    // The second Save finds the row and updates it, so the count stays at 1.
    info.name = QStringLiteral("Joe's Bistro");
    ASSERT_TRUE(BusinessInfoLogic::Save(info, QStringLiteral("Business Name")));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Company")[0].toInt(), 1);
    BusinessInfo back;
    ASSERT_TRUE(BusinessInfoLogic::Load(back));
    EXPECT_EQ(back.name, QStringLiteral("Joe's Bistro"));
    EXPECT_EQ(back.address, QStringLiteral("1 Main St\nTown"));
    EXPECT_EQ(back.shippingAddress, QStringLiteral("Dock 2"));

    // A failed write says so and keeps the stored row.
    Exec("CREATE TEMP TRIGGER t BEFORE UPDATE ON P_Company BEGIN SELECT RAISE(ABORT,'refused'); END");
    // The answer is queued before the Save, which the trigger makes fail by aborting the update.
    user.Answer(qv::vbNo);
    info.name = QStringLiteral("Lost");
    EXPECT_FALSE(BusinessInfoLogic::Save(info, QStringLiteral("Business Name")));
    EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Bistro"));
}

TEST_F(RefFilesTest, TheBusinessRowStoredElsewhereMeanwhileIsNotPutBack)
{
    Exec("INSERT INTO P_Company (company_id,CompanyName,address) VALUES (1,'Joe''s Diner','1 Main St')");
    BusinessInfo opened;
    ASSERT_TRUE(BusinessInfoLogic::Load(opened));
    // Another workstation renames the restaurant while this editor is open.
    Exec("UPDATE P_Company SET CompanyName='Joe''s Bistro'");

    // Closed with the page as it was read: the new name stays, and the editor closes.
    bool changed = true;
    // The page equals what was read, so there is nothing to write and Save succeeds although the
    // stored name differs. The flag starts as true, so false here proves that Save set it.
    EXPECT_TRUE(BusinessInfoLogic::Save(opened, QStringLiteral("Business Name"), &opened, &changed));
    EXPECT_FALSE(changed);
    EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Bistro"));

    // Closed with a change of its own: refused, nothing written.
    BusinessInfo mine = opened;
    mine.address = QStringLiteral("2 Side St");
    // The stored name no longer matches the record as opened, so the whole save is refused, even
    // though this change touches only the address. Writing the full record would bring back Joe's
    // Diner.
    EXPECT_FALSE(BusinessInfoLogic::Save(mine, QStringLiteral("Business Name"), &opened, &changed));
    EXPECT_TRUE(changed);
    EXPECT_TRUE(Said(bas_common::GetLangText(41500)));
    EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Bistro"));
    EXPECT_EQ(Query("SELECT address FROM P_Company")[0].toString(), QStringLiteral("1 Main St"));

    // Read again, the change saves.
    ASSERT_TRUE(BusinessInfoLogic::Load(opened));
    // The edit starts again from the fresh copy. The earlier one still carries the old name and
    // would put it back.
    mine = opened;
    mine.address = QStringLiteral("2 Side St");
    EXPECT_TRUE(BusinessInfoLogic::Save(mine, QStringLiteral("Business Name"), &opened, &changed));
    EXPECT_EQ(Query("SELECT CompanyName FROM P_Company")[0].toString(), QStringLiteral("Joe's Bistro"));
    EXPECT_EQ(Query("SELECT address FROM P_Company")[0].toString(), QStringLiteral("2 Side St"));
}

// Adds three formula sets whose name order (Banquet 2, Late 3, Service 1) differs from their key
// order, and meal periods that use them: two use set 2, one uses set 3 and none uses set 1.
class FormulaListTest : public RefFilesTest {
protected:
    void SetUp() override
    {
        // Must come first, since it opens the databases that the inserts below write to.
        RefFilesTest::SetUp();
        Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (1,'Service','Svc','0.1*[SUBTOTAL]'),"
             "(2,'Banquet','Room','50'),(3,'Late','Night','5')");
        Exec("INSERT INTO P_MealPeriodItem (Service_Item_Id,service_item,formula_id) VALUES (1,'Lunch',2),(2,'Dinner',2),"
             "(3,'Supper',3)");
    }
};

TEST_F(FormulaListTest, SetsAreListedByNameWithNumberedHeadings)
{
    ListFormulaLogic logic;
    ASSERT_TRUE(logic.Refresh());
    ASSERT_EQ(logic.List().RowCount(), 3);
    EXPECT_EQ(logic.List().KeyAt(0), 2);
    EXPECT_EQ(logic.List().KeyAt(2), 1);
    const QStringList t = logic.Titles();
    ASSERT_EQ(t.size(), 16);
    EXPECT_EQ(t[0], QStringLiteral("id"));
    // After two leading columns come seven pairs, so pair n stands at 2n and 2n+1: the first
    // heading of pair 3 is at 6 and the second of pair 7 at 15, which makes 16 in all.
    EXPECT_EQ(t[6], bas_common::GetLangText(3238) + QStringLiteral("3"));
    EXPECT_EQ(t[15], bas_common::GetLangText(3239) + QStringLiteral("7"));
}

TEST_F(FormulaListTest, AfterAHeaderSortOnlyAChosenRowIsEditedOrDeleted)
{
    ListFormulaLogic logic;
    ASSERT_TRUE(logic.Refresh());
    // Choose takes the key of a set, not a row number, and 0 is no set's key. Edit then answers
    // with a message, and Delete returns NoRecord before it asks for confirmation.
    logic.Choose(0); // the heading row after a sort names no set
    EXPECT_FALSE(logic.CanEditOrDelete());
    EXPECT_FALSE(logic.Edit());
    EXPECT_TRUE(Said(bas_common::GetLangText(3152)));
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::NoRecord);
    EXPECT_TRUE(user.safeConfirmAsked.empty());

    // The chosen set goes, and its meal periods lose it in the same transaction.
    logic.Choose(2);
    EXPECT_TRUE(logic.CanEditOrDelete());
    user.safeConfirmAnswers = {true};
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Deleted);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula")[0].toInt(), 2);
    // Lunch and Dinner used set 2 and now have no formula; Supper keeps set 3.
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_MealPeriodItem WHERE formula_id IS NULL")[0].toInt(), 2);
    EXPECT_EQ(Query("SELECT formula_id FROM P_MealPeriodItem WHERE Service_Item_Id=3")[0].toInt(), 3);

    // A meal period that cannot be released keeps the set too.
    Exec("CREATE TEMP TRIGGER t BEFORE UPDATE ON P_MealPeriodItem BEGIN SELECT RAISE(ABORT,'refused'); END");
    // Set 3 is used by Supper, so deleting it has to update that meal period, which the trigger
    // aborts. The YES answers the delete question; the vbNo is queued apart from it for the
    // failure.
    logic.Choose(3);
    user.safeConfirmAnswers = {true};
    user.Answer(qv::vbNo);
    EXPECT_EQ(logic.Delete(), qv::MaintenanceLogic::DeleteOutcome::Failed);
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula WHERE id=3")[0].toInt(), 1);
}

TEST_F(FormulaListTest, TheEditorIsNotAvailableUntilInstalledAndReloadsAfterASave)
{
    ListFormulaLogic logic;
    ASSERT_TRUE(logic.Refresh());
    EXPECT_FALSE(logic.New());
    EXPECT_TRUE(Said(bas_common::GetLangText(9701)));

    std::vector<std::pair<long, long>> asked;
    auto scoped = hooks().ShowMntFormula.InstallScoped([&](long mode, long id) {
        asked.emplace_back(mode, id);
        if (mode == 0) Exec("INSERT INTO P_Formula (id,FormulaName) VALUES (9,'Aaa')");
        return true;
    });
    EXPECT_TRUE(logic.New());
    // Returning true makes the list load again, so the set inserted by the hook appears as the
    // fourth row.
    EXPECT_EQ(logic.List().RowCount(), 4);
    logic.Choose(1);
    EXPECT_TRUE(logic.Edit());
    // New passes mode 0 with id 0; Edit passes mode 1 with the chosen key. The choice survives the
    // reload after the edit.
    EXPECT_EQ(asked, (std::vector<std::pair<long, long>>{{0, 0}, {1, 1}}));
    EXPECT_EQ(logic.Chosen(), 1);
}

} // namespace
