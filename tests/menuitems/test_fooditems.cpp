// Food items without a screen: the save of each type with its sub-items and the price-mode
// push, food codes, the sub-item list, the picker's offers and the meal-period prices.
#include "MenuItemsFixture.h"
#include "menuitems/FoodItem.h"
#include "menuitems/ItemPickers.h"

using namespace menuitems;
using menuitems_test::MenuItemsTest;
using qv::Currency;

namespace {

// Captions for the four fields whose absence a save can refuse, matching the Field values the
// result reports.
const RequiredLabels kLabels{QStringLiteral("Name"), QStringLiteral("Category"), QStringLiteral("Kitchen"),
                             QStringLiteral("Printer")};

class FoodItemTest : public MenuItemsTest {
protected:
    // A record that passes the required-field tests for food, drink and set meal alike. Category,
    // kitchen and printer 1 are the fixture's rows. Id and FoodCode keep their defaults, so a save
    // adds a new item and draws a code; a test that updates sets both.
    static FoodItemRecord Record(const char* type, const char* name = "Soup")
    {
        FoodItemRecord r;
        r.ItemTypeIndex = ItemTypeIndex(QString::fromLatin1(type));
        r.DescriptionLang1 = QString::fromUtf8(name);
        r.CategoryId = 1;
        r.KitchenId = 1;
        r.PrinterId = 1;
        r.ModifierGroupId = 3;
        r.DefaultPrice = Currency::fromDouble(12.34);
        r.Color = QStringLiteral("255");
        return r;
    }
};

TEST_F(FoodItemTest, EachTypeWritesItsOwnColumns)
{
    // Every record comes with kitchen and printer 1, so a NULL in the set meal's row shows that
    // the save left them out for type C and not that they were missing.
    const struct {
        const char* type;
        double level;
        bool kitchen; // kitchen and printer written
    } cases[] = {{"C", 2, false}, {"F", 3, true}, {"B", 3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // The apostrophe would end a quoted SQL literal early, so reading the name back whole
        // shows that it reached the table as data.
        FoodItemRecord r = Record(c.type, "O'Brien's plate");
        r.ItemLevel = 9; // the type decides
        // The third argument is the price mode the item had when it was read; a new item has none.
        const SaveResult s = SaveFoodItem(r, {}, QString(), kLabels);
        ASSERT_EQ(s.outcome, SaveOutcome::Saved);
        qv::Recordset rs = Query(QStringLiteral("SELECT * FROM P_FoodItem WHERE id=?"), {static_cast<long long>(s.id)});
        ASSERT_FALSE(rs.eof());
        EXPECT_EQ(rs["ItemType"].toString(), QString::fromLatin1(c.type));
        EXPECT_EQ(rs["itemlevel"].toDouble(), c.level);
        EXPECT_EQ(rs["descriptionLang1"].toString(), QStringLiteral("O'Brien's plate"));
        // The kitchen names default to the primary name, the secondary one too.
        EXPECT_EQ(rs["KitchenDescription"].toString(), QStringLiteral("O'Brien's plate"));
        EXPECT_EQ(rs["KitchenDescription2"].toString(), QStringLiteral("O'Brien's plate"));
        EXPECT_EQ(rs["KitchenId"].isNull(), !c.kitchen);
        EXPECT_EQ(rs["PrinterId"].isNull(), !c.kitchen);
        EXPECT_EQ(rs["ModifierGroupId"].toInt(), 3); // a set meal keeps the group its box shows
        EXPECT_TRUE(rs["cooktime"].isNull());        // 0 is none
        EXPECT_EQ(rs["defaultprice"].toCurrency(), Currency::fromDouble(12.34));
        // The code was drawn during the save, and the result must report the very number stored.
        EXPECT_EQ(rs["FoodCode"].toInt(), s.foodCode);
        EXPECT_GT(s.foodCode, 0);
    }
}

TEST_F(FoodItemTest, AnUpdateKeepsTheRestrictedQuantitiesAndClearsTheTextColour)
{
    Item(7, "F", 3, "Steak", 70);
    // The record built below carries none of these values. The quantities and the pending mark
    // must outlive the update, while the text colour 99 must be emptied.
    Exec("UPDATE P_FoodItem SET RestrictedQtyMax=10, RestrictedQtySold=4, isPending=-1, ButtonTextColor='99', "
         "ShowPriceMode='A' WHERE id=7");
    FoodItemRecord r = Record("F", "Rib steak");
    r.Id = 7;
    r.FoodCode = 70; // its own code is no clash
    ASSERT_EQ(SaveFoodItem(r, {}, QStringLiteral("A"), kLabels).outcome, SaveOutcome::Saved);
    qv::Recordset rs = Query(QStringLiteral("SELECT * FROM P_FoodItem WHERE id=7"));
    EXPECT_EQ(rs["descriptionLang1"].toString(), QStringLiteral("Rib steak"));
    EXPECT_EQ(rs["RestrictedQtyMax"].toInt(), 10);
    EXPECT_EQ(rs["RestrictedQtySold"].toInt(), 4);
    EXPECT_TRUE(rs["isPending"].toBool());
    // Qt treats a null and an empty string as equal, so either form in the column passes.
    EXPECT_EQ(rs["ButtonTextColor"].toString(), QString());
}

TEST_F(FoodItemTest, AChangedPriceModeIsPushedToTheItemsMenuButtons)
{
    Item(7, "F", 3, "Steak", 70);
    // Two buttons belong to item 7 and one to item 8, so a push that forgot to filter by item
    // would change three rows and not two.
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId,ShowPriceMode) VALUES (1,1,7,'A'),(2,1,7,'A'),(3,1,8,'A')");
    FoodItemRecord r = Record("F");
    r.Id = 7;
    r.FoodCode = 70;
    // Index 1 is stored as mode M. The save is told below that the item was read with mode A, and
    // this difference is what makes it push the new mode to the buttons.
    r.ShowPriceModeIndex = 1;
    ASSERT_EQ(SaveFoodItem(r, {}, QStringLiteral("A"), kLabels).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_ItemMenu"), QStringLiteral("ShowPriceMode='M'")), 2);
    EXPECT_EQ(One(QStringLiteral("SELECT ShowPriceMode FROM P_ItemMenu WHERE Id=3")).toString(), QStringLiteral("A"));
}

TEST_F(FoodItemTest, RequiredFieldsAreTestedInOrderAndNothingIsWritten)
{
    // Each case blanks one field of an otherwise complete record, so the field reported can come
    // from that one alone. A name of blanks counts as empty.
    const struct {
        const char* type;
        // A plain function pointer is enough, because the lambdas below capture nothing.
        void (*blank)(FoodItemRecord&);
        Field field;
    } cases[] = {
        {"F", [](FoodItemRecord& r) { r.DescriptionLang1 = QStringLiteral("  "); }, Field::Name},
        {"C", [](FoodItemRecord& r) { r.CategoryId = 0; }, Field::Category},
        {"F", [](FoodItemRecord& r) { r.KitchenId = 0; }, Field::Kitchen},
        {"B", [](FoodItemRecord& r) { r.PrinterId = 0; }, Field::Printer},
    };
    for (const auto& c : cases) {
        FoodItemRecord r = Record(c.type);
        c.blank(r);
        const SaveResult s = SaveFoodItem(r, {}, QString(), kLabels);
        EXPECT_EQ(s.outcome, SaveOutcome::Required);
        EXPECT_EQ(s.field, c.field);
    }
    // A set meal needs no kitchen or printer.
    FoodItemRecord set = Record("C");
    set.KitchenId = set.PrinterId = 0;
    // Counted before the set meal is saved, so 0 proves that the four refusals above wrote
    // nothing.
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 0);
    EXPECT_EQ(SaveFoodItem(set, {}, QString(), kLabels).outcome, SaveOutcome::Saved);
    // The messages were not cleared, so this one comes from the refused saves.
    EXPECT_TRUE(Said(340));
}

TEST_F(FoodItemTest, TypesTheScreenDoesNotKeepAreRefused)
{
    // These types have no rule, and the save refuses them although the rest of the record is
    // complete.
    for (const char* t : {"G", "P", "M"}) {
        EXPECT_EQ(RuleOfType(QString::fromLatin1(t)), nullptr);
        EXPECT_EQ(SaveFoodItem(Record(t), {}, QString(), kLabels).outcome, SaveOutcome::WrongType);
    }
    EXPECT_TRUE(Said(41001));
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 0);
}

TEST_F(FoodItemTest, FoodCodesAreTheLargestPlusOneAndNeverShared)
{
    // The next code is the largest stored one plus one, and rows without a code do not count. With
    // codes 41 and 7 below it is 42; the gaps beneath 41 are not filled.
    EXPECT_EQ(GenFoodCode(), 1); // empty table
    Item(1, "P", 0, "Extra cheese");
    EXPECT_EQ(GenFoodCode(), 1); // no row has a code
    Item(2, "F", 3, "Soup", 41);
    Item(3, "F", 3, "Old soup", 7, "I");
    EXPECT_EQ(GenFoodCode(), 42);
    // The second argument is the item to leave out of the search; 0 leaves none out, as for a new
    // item.
    EXPECT_TRUE(FoodCodeInUse(41, 0));
    EXPECT_FALSE(FoodCodeInUse(41, 2)); // its own row is no clash
    EXPECT_TRUE(FoodCodeInUse(7, 2));   // inactive rows hold their codes too

    FoodItemRecord r = Record("F", "Bread");
    // Code 7 belongs to the inactive soup, so the clash holds against retired items as well.
    r.FoodCode = 7;
    EXPECT_EQ(SaveFoodItem(r, {}, QString(), kLabels).outcome, SaveOutcome::CodeInUse);
    EXPECT_TRUE(Said(3334));
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 3);
    r.FoodCode = 0; // drawn at the save
    // The refused save used up no number: the code drawn is still 41 plus one.
    EXPECT_EQ(SaveFoodItem(r, {}, QString(), kLabels).foodCode, 42);
}

TEST_F(FoodItemTest, TheCodeBoxKeepsItsLeadingDigits)
{
    // Blanks around the text are skipped and reading stops at the first character that is no
    // digit, so 0012ab gives 12. Fourteen nines are cut to the first ten. Text without leading
    // digits gives 0, the value for no code.
    const struct {
        const char* typed;
        long code;
    } cases[] = {{"0012ab", 12},
                 {"abc", 0},
                 {"", 0},
                 {" 7 ", 7},
                 {"9876543210", 9876543210L},
                 {"99999999999999", 9999999999L}}; // the box holds ten digits: a code of ten is kept whole
    for (const auto& c : cases) EXPECT_EQ(CodeOfText(QString::fromLatin1(c.typed)), c.code) << c.typed;
}

TEST_F(FoodItemTest, APriceBoxIsTheAmountItsTextStartsWith)
{
    // Reading stops where the number ends, so "12.5 each" gives 12.5. Amounts keep four decimals
    // and the fifth rounds, 12.34567 becoming 12.3457. Text that does not start with a number,
    // such as one led by a currency sign, gives 0, and so does a number too large for the type.
    const struct {
        const char* typed;
        const char* amount;
    } cases[] = {{"12.50", "12.5"}, {" 12.5 each", "12.5"},          {"8abc", "8"}, {"-3.25", "-3.25"},
                 {".5", "0.5"},     {"12.34567", "12.3457"},         {"abc", "0"},  {"", "0"},
                 {"$12", "0"},      {"99999999999999999999999", "0"}};
    // The expected text must itself be a valid amount, since the parse result is dereferenced
    // unchecked.
    for (const auto& c : cases)
        EXPECT_EQ(PriceOfText(QString::fromLatin1(c.typed)), *Currency::parse(QString::fromLatin1(c.amount))) << c.typed;
}

TEST_F(FoodItemTest, ReassigningSubItemsKeepsTheQuantitiesOfThoseThatStay)
{
    Item(10, "F", 3, "Soup");
    Item(11, "F", 3, "Steak");
    Item(12, "B", 3, "Tea");
    // Merging into an empty list makes a line of quantity 1 for each item picked.
    std::vector<SubItemLine> lines = MergeSubItems({}, {10, 11});
    ASSERT_EQ(lines.size(), 2u);
    // Two steps up take the steak from 1 to 3, while the step down leaves the soup at 1, the
    // lowest quantity a line may have.
    StepQuantity(lines[1], +1);
    StepQuantity(lines[1], +1);
    StepQuantity(lines[0], -1); // stays at 1
    EXPECT_EQ(lines[0].quantity, 1);
    EXPECT_EQ(lines[1].quantity, 3);
    // The soup is not among the new picks and goes; the steak keeps its 3; the tea starts at 1.
    // The pick 999 is dropped because no item has that key.
    lines = MergeSubItems(lines, {11, 12, 999}); // 999 is no item
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].id, 11);
    EXPECT_EQ(lines[0].quantity, 3);
    EXPECT_EQ(lines[1].id, 12);
    EXPECT_EQ(lines[1].quantity, 1);
    // Picking nothing empties the list, whatever it held before.
    EXPECT_TRUE(MergeSubItems(lines, {}).empty());
}

TEST_F(FoodItemTest, SavingASetMealBringsItsSubItemRowsToTheListKeepingTheirKeys)
{
    Item(10, "F", 3, "Soup");
    Item(11, "F", 3, "Steak");
    Item(12, "B", 3, "Tea");
    Item(20, "C", 2, "Set A", 20);
    // Sub-item row 1 is the soup with quantity 1, row 2 the steak with quantity 2.
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (1,20,10,1),(2,20,11,2)");
    std::vector<SubItemLine> lines = LoadSubItems(20);
    ASSERT_EQ(lines.size(), 2u);
    // The soup leaves, the steak stays and the tea joins, so one save has to delete, update and
    // insert sub-item rows.
    lines = MergeSubItems(lines, {11, 12});
    // The steak comes first in the merged list and goes from its stored 2 to 3.
    StepQuantity(lines[0], +1);
    FoodItemRecord r = Record("C", "Set A");
    r.Id = 20;
    r.FoodCode = 20;
    ASSERT_EQ(SaveFoodItem(r, lines, QStringLiteral("A"), kLabels).outcome, SaveOutcome::Saved);
    // Sorted by sub-item, so the steak (11) is read before the tea (12).
    qv::Recordset rs =
        Query(QStringLiteral("SELECT id, SubItemId, SubItemQuantity FROM P_ItemSubItem WHERE ItemId=20 ORDER BY SubItemId"));
    ASSERT_EQ(rs.RecordCount(), 2);
    EXPECT_EQ(rs["id"].toInt(), 2); // the steak's row kept its key
    EXPECT_EQ(rs["SubItemQuantity"].toDouble(), 3);
    rs.MoveNext();
    EXPECT_EQ(rs["SubItemId"].toInt(), 12);
    EXPECT_EQ(rs["SubItemQuantity"].toDouble(), 1);
}

TEST_F(FoodItemTest, AFailedStepLeavesItemSubItemsAndButtonsAsTheyWere)
{
    Item(10, "F", 3, "Soup");
    Item(20, "C", 2, "Set A", 20);
    Exec("UPDATE P_FoodItem SET ShowPriceMode='A' WHERE id=20");
    Exec("INSERT INTO P_ItemMenu (Id,MenuId,ItemId,ShowPriceMode) VALUES (1,1,20,'A')");
    // The save writes to three tables, and each in turn is made to refuse. Whichever one fails,
    // the others must be rolled back too, or the item, its sub-items and its buttons would no
    // longer agree.
    for (const char* table : {"P_ItemSubItem", "P_ItemMenu", "P_FoodItem"}) {
        SCOPED_TRACE(table);
        FailWrites(QString::fromLatin1(table));
        // The new name, the added soup and the changed price mode give the save something to write
        // in each of the three tables. Without such a change a row trigger would not fire and its
        // round would prove nothing.
        FoodItemRecord r = Record("C", "Set B");
        r.Id = 20;
        r.FoodCode = 20;
        r.ShowPriceModeIndex = 1;
        EXPECT_EQ(SaveFoodItem(r, MergeSubItems({}, {10}), QStringLiteral("A"), kLabels).outcome, SaveOutcome::Failed);
        EXPECT_EQ(One(QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE id=20")).toString(), QStringLiteral("Set A"));
        EXPECT_EQ(Count(QStringLiteral("P_ItemSubItem")), 0);
        EXPECT_EQ(Count(QStringLiteral("P_ItemMenu"), QStringLiteral("ShowPriceMode='A'")), 1);
        // Dropped by the names FailWrites gave them, so that the next round fails at its own table
        // and not at this one.
        for (const char* op : {"INSERT", "UPDATE", "DELETE"})
            Exec(QStringLiteral("DROP TRIGGER fail_%1_%2").arg(QString::fromLatin1(table), QString::fromLatin1(op)));
    }
}

TEST_F(FoodItemTest, ASubItemDeletedElsewhereIsNotWrittenIntoTheSetMeal)
{
    Item(20, "C", 2, "Set A", 200);
    Item(21, "F", 3, "Soup", 210);
    Item(22, "B", 3, "Tea", 220);
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (1,20,21,1)");
    // The loaded result carries the record, the sub-item lines, the price mode and the item as
    // stored, and the save takes them back to judge what has changed since.
    const auto loaded = LoadFoodItem(20);
    ASSERT_TRUE(loaded);
    // The tea chosen on the screen, then deleted at another workstation, the soup with it.
    std::vector<SubItemLine> lines = MergeSubItems(loaded->subItems, {21, 22});
    ASSERT_EQ(lines.size(), 2u);
    // The item rows are deleted along with the sub-item rows, so both lines in memory now point at
    // nothing.
    Exec("DELETE FROM P_ItemSubItem WHERE SubItemId IN (21,22)");
    Exec("DELETE FROM P_FoodItem WHERE id IN (21,22)");
    FoodItemRecord r = loaded->record;
    // The Item helper stores no category, and a save without one would be refused as incomplete.
    r.CategoryId = 1;
    // The lines whose items are gone are left out quietly and the set meal itself is still saved.
    // The loaded sub-items are not passed here, so they are not compared with the table.
    EXPECT_EQ(SaveFoodItem(r, lines, loaded->priceMode, kLabels, &loaded->stored).outcome, SaveOutcome::Saved);
    EXPECT_EQ(Count(QStringLiteral("P_ItemSubItem")), 0);
}

TEST_F(FoodItemTest, AnItemDeletedElsewhereIsSaidAndNotWritten)
{
    FoodItemRecord r = Record("F");
    // No row has this key. An update that matches nothing must be reported as gone and must not
    // turn into an insert, hence the count of 0 below.
    r.Id = 55;
    r.FoodCode = 5;
    EXPECT_EQ(SaveFoodItem(r, {}, QStringLiteral("A"), kLabels).outcome, SaveOutcome::Gone);
    EXPECT_TRUE(Said(39001));
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 0);
}

TEST_F(FoodItemTest, AnItemChangedElsewhereSinceItWasReadIsNotOverwritten)
{
    // The first case changes nothing elsewhere and must save, which shows that an untouched row
    // compares equal to its own snapshot. The others alter a text, an amount and a key set to
    // NULL, and the deletion is told apart from a change by its own outcome and message.
    const struct {
        const char* elsewhere; // what another workstation did after the screen read the item
        SaveOutcome outcome;
        long text; // the message said, 0 none
    } cases[] = {
        {nullptr, SaveOutcome::Saved, 0},
        {"UPDATE P_FoodItem SET descriptionLang1='Rib steak' WHERE id=7", SaveOutcome::Changed, 41500},
        {"UPDATE P_FoodItem SET defaultprice=21.5 WHERE id=7", SaveOutcome::Changed, 41500},
        {"UPDATE P_FoodItem SET KitchenId=NULL WHERE id=7", SaveOutcome::Changed, 41500},
        {"DELETE FROM P_FoodItem WHERE id=7", SaveOutcome::Gone, 39001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere ? c.elsewhere : "nothing");
        // Each case inserts item 7 anew, so the one left by the case before has to go first.
        Exec("DELETE FROM P_FoodItem");
        user.shown.clear();
        Item(7, "F", 3, "Steak", 70);
        // Filled with decimals, whole numbers, a flag and texts, so that the comparison meets
        // values of several kinds and must not take a mere difference in form for a change.
        Exec("UPDATE P_FoodItem SET defaultprice=19.95, cooktime=15, IsAskQuantity=1, CategoryId=1, KitchenId=1, PrinterId=1, "
             "color='255', notes='Rare', ShowPriceMode='A' WHERE id=7");
        const auto loaded = LoadFoodItem(7);
        ASSERT_TRUE(loaded);
        // Run between the read and the save, the gap in which another workstation can step in.
        if (c.elsewhere) Exec(c.elsewhere);
        // Taken after the other workstation's write, so a refused save must leave that write
        // standing, not the values first read. For the deleted item it is empty both times.
        const QString before =
            One(QStringLiteral("SELECT descriptionLang1 || '/' || defaultprice FROM P_FoodItem WHERE id=7")).toString();
        FoodItemRecord r = loaded->record;
        r.DescriptionLang1 = QStringLiteral("Steak au poivre");
        const SaveResult s = SaveFoodItem(r, {}, loaded->priceMode, kLabels, &loaded->stored);
        EXPECT_EQ(s.outcome, c.outcome);
        if (c.text) {
            EXPECT_TRUE(Said(c.text));
            EXPECT_EQ(One(QStringLiteral("SELECT descriptionLang1 || '/' || defaultprice FROM P_FoodItem WHERE id=7")).toString(),
                      before);
        } else {
            EXPECT_EQ(One(QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE id=7")).toString(),
                      QStringLiteral("Steak au poivre"));
        }
    }
}

TEST_F(FoodItemTest, ASetMealsSubItemsChangedElsewhereSinceTheyWereReadAreNotOverwritten)
{
    // The screen read one soup and adds one tea. If the stored sub-items differ from what was
    // read, the save is refused as a whole: with the soup raised to 4 elsewhere the rows stay 21x4
    // and the tea is not added.
    const struct {
        const char* elsewhere; // what another workstation did to the sub-items after the screen read them
        SaveOutcome outcome;
        const char* rows; // the set meal's sub-items and quantities after the save
    } cases[] = {
        {nullptr, SaveOutcome::Saved, "21x1,22x1"},
        {"UPDATE P_ItemSubItem SET SubItemQuantity=4 WHERE id=1", SaveOutcome::Changed, "21x4"},
        {"INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (2,20,23,1)", SaveOutcome::Changed, "21x1,23x1"},
        {"DELETE FROM P_ItemSubItem WHERE id=1", SaveOutcome::Changed, ""},
        // The soup deleted with its rows: nothing the screen showed as on file has changed.
        {"DELETE FROM P_ItemSubItem WHERE SubItemId=21; DELETE FROM P_FoodItem WHERE id=21", SaveOutcome::Saved, "22x1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.elsewhere ? c.elsewhere : "nothing");
        Exec("DELETE FROM P_ItemSubItem");
        Exec("DELETE FROM P_FoodItem");
        user.shown.clear();
        Item(20, "C", 2, "Set A", 200);
        Item(21, "F", 3, "Soup", 210);
        Item(22, "B", 3, "Tea", 220);
        Item(23, "B", 3, "Coffee", 230);
        // The save requires a category, and the Item helper leaves it empty.
        Exec("UPDATE P_FoodItem SET CategoryId=1 WHERE id=20");
        Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId,SubItemQuantity) VALUES (1,20,21,1)");
        const auto loaded = LoadFoodItem(20);
        ASSERT_TRUE(loaded);
        const std::vector<SubItemLine> lines = MergeSubItems(loaded->subItems, {21, 22});
        // The last case holds two statements, which are split and run one at a time.
        if (c.elsewhere)
            for (const QString& sql : QString::fromLatin1(c.elsewhere).split(QStringLiteral("; "))) Exec(sql);
        // The final argument is the list as it was loaded, not the merged one. The save compares
        // it with the table, so the tea just added on screen is not mistaken for a change made
        // elsewhere.
        const SaveResult s = SaveFoodItem(loaded->record, lines, loaded->priceMode, kLabels, &loaded->stored, &loaded->subItems);
        EXPECT_EQ(s.outcome, c.outcome);
        // Checked both ways: the message must appear on a refusal and must be absent after a save.
        EXPECT_EQ(Said(41500), c.outcome == SaveOutcome::Changed);
        // The inner query sorts the rows before they are joined, and the cast drops any decimals,
        // so the text reads 21x1. Without rows the join gives NULL, which reads as the empty text
        // expected when the soup's row was deleted.
        EXPECT_EQ(One(QStringLiteral("SELECT group_concat(SubItemId || 'x' || CAST(SubItemQuantity AS INTEGER), ',') FROM "
                                     "(SELECT * FROM P_ItemSubItem WHERE ItemId=20 ORDER BY SubItemId)"))
                      .toString(),
                  QString::fromLatin1(c.rows));
    }
}

TEST_F(FoodItemTest, SavesAndDeletesNeedTheModifyRight)
{
    // Stored before the right is taken away, so there is an item that the delete could have
    // removed.
    Item(7, "F", 3, "Steak", 70);
    TakeRightsAway();
    EXPECT_EQ(SaveFoodItem(Record("F"), {}, QString(), kLabels).outcome, SaveOutcome::NoRight);
    EXPECT_EQ(DeleteFoodItem(7), DeleteOutcome::NoRight);
    // Meal period 1 does not exist in this test, so the answer NoRight also shows that the right
    // is tested before the item and the period are looked up.
    EXPECT_EQ(StorePrice(7, 1, Currency::fromUnits(5)), PriceOutcome::NoRight);
    EXPECT_TRUE(Said(3878));
    // One count covers two refusals: the new item was not added and the steak was not deleted.
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 0);
}

TEST_F(FoodItemTest, DeletingAnItemTakesItsSubItemRowsPricesMembershipsAndMenuButtons)
{
    Item(7, "F", 3, "Steak");
    Item(8, "C", 2, "Set");
    Item(9, "F", 3, "Other");
    // The steak is a sub-item of set 8 in the first row and the holder of a sub-item in the
    // second, and both must go. The third row does not mention it and stays.
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId) VALUES (1,8,7),(2,7,9),(3,8,9)");
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,1,7,5),(2,1,9,6)");
    Exec("INSERT INTO P_Modifier (Id,ItemId,ModifierGroupId) VALUES (1,7,1),(2,9,1)");
    // The steak's button on two menus, a button below one of them and one below that; the other
    // item's button stays.
    Exec("INSERT INTO P_ItemMenu (id,MenuId,ItemId,ParentId) VALUES (1,1,7,NULL),(2,2,7,NULL),(3,1,9,1),(4,1,9,3),"
         "(5,1,9,NULL)");
    // The answer to the confirmation is queued before the call that asks for it. The first answer
    // is no, and all three items must still be there.
    user.safeConfirmAnswers.push_back(false);
    EXPECT_EQ(DeleteFoodItem(7), DeleteOutcome::Cancelled);
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 3);
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(DeleteFoodItem(7), DeleteOutcome::Deleted);
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem"), QStringLiteral("id=7")), 0);
    EXPECT_EQ(Count(QStringLiteral("P_ItemSubItem")), 1); // the set's other sub-item stays
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_Modifier")), 1);
    // Buttons 1 and 2 are the steak's own. Button 3 sits below 1 and button 4 below 3, so they go
    // with it although they carry item 9. That leaves button 5, which has no parent.
    EXPECT_EQ(One(QStringLiteral("SELECT group_concat(id) FROM P_ItemMenu")).toString(), QStringLiteral("5"));
}

TEST_F(FoodItemTest, AnItemOnAnOpenCheckIsNotDeleted)
{
    // Of the three statuses O alone blocks the delete; a line on a check with status C or V does
    // not hold the item.
    const struct {
        const char* status; // the status of the check holding a line of the item
        DeleteOutcome outcome;
    } cases[] = {{"O", DeleteOutcome::Refused}, {"C", DeleteOutcome::Deleted}, {"V", DeleteOutcome::Deleted}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The fixture does not empty the two check tables, so each case clears them itself, the
        // lines before the check they point to.
        Exec("DELETE FROM P_CheckDtls");
        Exec("DELETE FROM P_Check");
        Exec("DELETE FROM P_FoodItem");
        user.shown.clear();
        Item(7, "F", 3, "Steak");
        Exec(QStringLiteral("INSERT INTO P_Check (id,CheckStatus) VALUES (1,'%1')").arg(QString::fromLatin1(c.status)));
        Exec("INSERT INTO P_CheckDtls (id,CheckId,ItemId,ItemType) VALUES (1,1,7,'F')");
        // Queued in the refused case too, so that a lacking answer cannot be what keeps the item.
        user.safeConfirmAnswers.push_back(true);
        EXPECT_EQ(DeleteFoodItem(7), c.outcome);
        EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), c.outcome == DeleteOutcome::Deleted ? 0 : 1);
        EXPECT_EQ(Said(41006), c.outcome == DeleteOutcome::Refused);
        // Clears an answer that a refused delete may not have used, which would otherwise be
        // waiting for the next case.
        user.safeConfirmAnswers.clear();
    }
    // The check rows are removed again at the end, since the fixture's SetUp would not do it for
    // the next test.
    Exec("DELETE FROM P_CheckDtls");
    Exec("DELETE FROM P_Check");
}

TEST_F(FoodItemTest, AFailedDeleteLeavesEveryRow)
{
    Item(7, "F", 3, "Steak");
    Exec("INSERT INTO P_PriceLevel (id,service_item_id,FoodItemId,Price) VALUES (1,1,7,5)");
    // Just the item table refuses writes, so the price row could be deleted on its own. That it is
    // still there afterwards shows that the delete works as one unit.
    FailWrites(QStringLiteral("P_FoodItem"));
    user.safeConfirmAnswers.push_back(true);
    EXPECT_EQ(DeleteFoodItem(7), DeleteOutcome::Failed);
    EXPECT_EQ(Count(QStringLiteral("P_FoodItem")), 1);
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 1);
}

TEST_F(FoodItemTest, ThePickerOffersActiveItemsOfAHigherLevelNotYetChosen)
{
    Item(1, "F", 3, "Soup");
    Item(2, "B", 3, "Tea");
    Item(3, "F", 3, "Gone soup", 0, "I");
    Item(4, "C", 2, "Set");
    Item(5, "P", 0, "Extra");
    Item(6, "F", 3, "Steak");
    // The set holds the active steak and the inactive soup as sub-items.
    Exec("INSERT INTO P_ItemSubItem (id,ItemId,SubItemId) VALUES (1,4,6),(2,4,3)");
    // The arguments are the item and its level. Above level 2 there are the soup, the tea and the
    // steak; the steak is already chosen, which leaves two on offer. The extra at level 0 and the
    // set itself at level 2 do not rank above it.
    const PickLists forSet = SubItemOffers(4, 2);
    std::vector<long> offered, chosen;
    for (const auto& e : forSet.available) offered.push_back(e.id);
    for (const auto& e : forSet.selected) chosen.push_back(e.id);
    EXPECT_EQ(offered, (std::vector<long>{2, 1}));      // type, then name: B before F
    EXPECT_EQ(chosen, (std::vector<long>{6}));          // the inactive sub-item is in neither list
    EXPECT_TRUE(SubItemOffers(0, 3).available.empty()); // nothing ranks above food
    EXPECT_EQ(SubItemOffers(0, 2).selected.size(), 0u); // a new item has none chosen
    // The set meal made food: its courses are no longer what it may hold, chosen or not.
    EXPECT_TRUE(SubItemOffers(4, 3).selected.empty());
    // The 3 agrees with the tea's level, as its key is 2 and it has no code. The blanks around it
    // are part of the text, so the column widths are checked as well.
    EXPECT_TRUE(forSet.available[0].text.startsWith(QStringLiteral("       3    ")));
}

TEST_F(FoodItemTest, AChoiceMixingNinetyNineIsRefused)
{
    // A choice is refused when some texts contain 99 and others do not. It may stand anywhere in
    // the text: "1990 wine 99" counts, so the third case has 99 in both texts and passes. With
    // none at all, or with an empty choice, there is nothing to mix.
    const struct {
        QStringList texts;
        bool refused;
    } cases[] = {{{}, false},
                 {{QStringLiteral("99 Soup"), QStringLiteral("Tea")}, true},
                 {{QStringLiteral("99 Soup"), QStringLiteral("1990 wine 99")}, false},
                 {{QStringLiteral("Soup"), QStringLiteral("Tea")}, false}};
    for (const auto& c : cases) EXPECT_EQ(MixesNinetyNine(c.texts), c.refused) << c.texts.join(QLatin1Char('|')).toStdString();
}

TEST_F(FoodItemTest, APriceIsStoredOncePerMealPeriodAndReadBackAsStored)
{
    // Both periods lie under the same category and service, so their names share the prefix Cat1
    // and differ in the part after it.
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    Item(7, "F", 3, "Steak");
    EXPECT_EQ(StorePrice(7, 2, Currency::fromDouble(12.24)), PriceOutcome::Stored);
    // The second price for the same item and period replaces the first, 12.24 by 14.5, and the
    // table still holds one row.
    EXPECT_EQ(StorePrice(7, 2, Currency::fromDouble(14.5)), PriceOutcome::Stored);
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 1);
    // The second argument is the item's default price, given for periods without a price of their
    // own. The dinner comes first although its key is the higher one.
    const std::vector<PriceRow> rows = PriceRows(7, Currency::fromUnits(10));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].periodName, QStringLiteral("Cat1 - Dinner"));
    EXPECT_EQ(rows[0].price, Currency::fromDouble(14.5));
    EXPECT_TRUE(rows[0].stored);
    EXPECT_EQ(rows[1].price, Currency::fromUnits(10)); // no row: the default price
    EXPECT_FALSE(rows[1].stored);
}

TEST_F(FoodItemTest, NoPriceIsStoredForAnItemOrAMealPeriodDeletedElsewhere)
{
    Period(1, 1, 1);
    Item(7, "F", 3, "Steak");
    // Each pair was on the list when it was opened; one of its two is gone now.
    const std::pair<long, long> gone[] = {{8, 1}, {7, 2}};
    for (const auto& [item, period] : gone) {
        SCOPED_TRACE(QStringLiteral("item %1, meal period %2").arg(item).arg(period).toStdString());
        user.shown.clear();
        EXPECT_EQ(StorePrice(item, period, Currency::fromUnits(5)), PriceOutcome::Failed);
        EXPECT_TRUE(Said(39001));
        EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 0);
    }
    // With both present the same call succeeds, so the refusals above were due to the missing
    // half.
    EXPECT_EQ(StorePrice(7, 1, Currency::fromUnits(5)), PriceOutcome::Stored);
}

// Two managers pricing one item: the later Update must not write over the earlier one unseen,
// whether the earlier one changed a stored price or stored the first one.
TEST_F(FoodItemTest, AMealPeriodPriceStoredElsewhereSinceTheListWasReadIsKept)
{
    Period(1, 1, 1, "Lunch");
    Period(1, 1, 2, "Dinner");
    Item(7, "F", 3, "Steak");
    ASSERT_EQ(StorePrice(7, 2, Currency::fromDouble(12.24)), PriceOutcome::Stored);
    // The list as the slower manager sees it, read before the other one stores anything.
    const std::vector<PriceRow> shown = PriceRows(7, Currency::fromUnits(10));
    ASSERT_EQ(shown.size(), 2u);
    ASSERT_TRUE(shown[0].stored);  // Dinner, 12.24
    ASSERT_FALSE(shown[1].stored); // Lunch, the default price
    // The other manager's list, read at the same moment and so with the same contents.
    const std::vector<PriceRow> elsewhere = PriceRows(7, Currency::fromUnits(10));
    // The row passed along says what the list showed. It still agrees with the table here, so both
    // stores go through: the dinner becomes 13 and the lunch gets its first price, 11.
    ASSERT_EQ(StorePrice(7, 2, Currency::fromUnits(13), &elsewhere[0]), PriceOutcome::Stored);
    ASSERT_EQ(StorePrice(7, 1, Currency::fromUnits(11), &elsewhere[1]), PriceOutcome::Stored);
    // These rows are out of date by now. The dinner was shown at 12.24 but is 13, and the lunch
    // was shown without a price but has one, so both stores of 20 are refused.
    for (const PriceRow& row : shown) {
        SCOPED_TRACE(row.periodName.toStdString());
        user.shown.clear();
        EXPECT_EQ(StorePrice(7, row.periodId, Currency::fromUnits(20), &row), PriceOutcome::Changed);
        EXPECT_TRUE(Said(41500));
    }
    // The service_item_id column holds the meal period's key, so 2 is the dinner and 1 the lunch.
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE service_item_id=2")).toCurrency(),
              Currency::fromUnits(13));
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_PriceLevel WHERE service_item_id=1")).toCurrency(),
              Currency::fromUnits(11));
    // Read again, the list's rows take a new price.
    for (const PriceRow& row : PriceRows(7, Currency::fromUnits(10)))
        EXPECT_EQ(StorePrice(7, row.periodId, Currency::fromUnits(20), &row), PriceOutcome::Stored);
    // Two rows at 20 show that both periods took the new price in place and no further row was
    // added.
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel"), QStringLiteral("Price=20")), 2);
}

TEST_F(FoodItemTest, AnUnsavedItemHasNoPricesAndAFailedWriteKeepsTheOldOne)
{
    Period(1, 1, 1);
    // Key 0 means an item not saved yet; a price row for it would belong to no item.
    EXPECT_EQ(StorePrice(0, 1, Currency::fromUnits(5)), PriceOutcome::NoItem);
    EXPECT_TRUE(Said(41002));
    EXPECT_EQ(Count(QStringLiteral("P_PriceLevel")), 0);
    Item(7, "F", 3, "Steak");
    ASSERT_EQ(StorePrice(7, 1, Currency::fromUnits(5)), PriceOutcome::Stored);
    // Set after the first price is stored, since the triggers would have refused that write as
    // well.
    FailWrites(QStringLiteral("P_PriceLevel"));
    // No row from a list is passed, so there is nothing to compare and the failure comes from the
    // write itself. The price of 5 must remain.
    EXPECT_EQ(StorePrice(7, 1, Currency::fromUnits(6)), PriceOutcome::Failed);
    EXPECT_EQ(One(QStringLiteral("SELECT Price FROM P_PriceLevel")).toCurrency(), Currency::fromUnits(5));
}

} // namespace
