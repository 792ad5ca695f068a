// The formula editor without a screen: reading a set, insertion at the caret, the checks of
// a set in their order, and the save.
#include "core/LangText.h"
#include "reffiles/MntFormulaLogic.h"
#include "reffiles/PickTagLogic.h"
#include "support/TestSupport.h"

using namespace reffiles;
using Box = MntFormulaLogic::Box;
using SaveOutcome = MntFormulaLogic::SaveOutcome;

namespace {

class FormulaEditorTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        QvTest::SetUp();
        OpenDatabases();
        Exec("DELETE FROM P_Formula");
        Exec("INSERT INTO P_FoodItem (id,FoodCode,descriptionLang1,ItemType) VALUES (1,12,'Soup','F'),(2,13,'Tea','B')");
    }
    void Exec(const QString& sql, const qv::Params& p = {}) { qv::g().gConn->Execute(sql, p); }
    qv::Recordset Query(const QString& sql, const qv::Params& p = {}) { return qv::g().gConn->Query(sql, p); }
    // A message of that text was shown (a text with "%s1" is matched up to the mark).
    bool Said(long text) const
    {
        const QString t = bas_common::GetLangText(text).section(QStringLiteral("%s1"), 0, 0);
        for (const auto& s : user.shown)
            if (s.message.contains(t)) return true;
        return false;
    }
    // An editor of the stored set `id`, not loaded yet.
    static MntFormulaLogic Editing(long id)
    {
        MntFormulaLogic e;
        e.actionMode = 1;
        e.id = id;
        return e;
    }
    static MntFormulaLogic WithFormulas(std::initializer_list<const char*> formulas)
    {
        MntFormulaLogic e;
        e.set.name = QStringLiteral("Dinner");
        int n = 0;
        for (const char* f : formulas) {
            e.set.slots[static_cast<size_t>(n)].formula = QString::fromLatin1(f);
            if (*f) e.set.slots[static_cast<size_t>(n)].item = QStringLiteral("Line %1").arg(n + 1);
            ++n;
        }
        return e;
    }
};

TEST_F(FormulaEditorTest, TheFormulaLanguageExamples)
{
    const struct {
        const char* formula;
        bool valid;
        long message; // a message the check shows, 0 none
    } cases[] = {
        {"<TOTAL_PRICE>*0.1", true, 0},
        {"<total_price>*0.1", false, 0}, // tags are upper case only
        {"iif(<NO_OF_GUEST>>8,<ORDER_SUBTOTAL>*0.1,0)", true, 0},
        {"<PRICE:12>+<PRICE:12>", true, 0},
        {"<PRICE:12>+<PRICE:13>", false, 0}, // one food code per kind
        {"<QUANTITY:13>*2+<PRICE:12>", true, 0},
        {"<PRICE:99>", false, 3691},
        {"<PRICE:ab>", false, 0},
        {"<PRICE:12", false, 0},
        {"<PRICE:0>", false, 3691}, // no item has code 0, and none is ever accepted
        {" ", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.formula);
        user.shown.clear();
        MntFormulaLogic e = WithFormulas({c.formula});
        MntFormulaLogic::Refusal r;
        EXPECT_EQ(e.ValidFormula(&r), c.valid);
        if (c.message) {
            EXPECT_TRUE(Said(c.message));
        } else if (!c.valid) {
            EXPECT_FALSE(Said(3691));
        }
        if (!c.valid) {
            EXPECT_TRUE(Said(3248));
            EXPECT_EQ(r.box, Box::Formula);
            EXPECT_EQ(r.row, 0);
        }
    }
}

TEST_F(FormulaEditorTest, TheSetChecksStopAtTheFirstFault)
{
    // Rows 2 and 5 refused: only row 2 is reported.
    MntFormulaLogic e = WithFormulas({"1", "1+", "2", "3", "*", ""});
    MntFormulaLogic::Refusal r;
    EXPECT_FALSE(e.ValidFormula(&r));
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(std::count_if(user.shown.begin(), user.shown.end(),
                            [](const auto& s) { return s.message == bas_common::GetLangText(3248); }),
              1);

    // Nothing filled, or blanks only.
    user.shown.clear();
    MntFormulaLogic none = WithFormulas({});
    EXPECT_FALSE(none.ValidFormula(&r));
    EXPECT_TRUE(Said(3249));
    EXPECT_EQ(user.shown.back().style & qv::vbInformation, qv::vbInformation);
    user.shown.clear();
    MntFormulaLogic blanks = WithFormulas({"   "});
    EXPECT_FALSE(blanks.ValidFormula(&r));
    EXPECT_TRUE(Said(3248));

    // Pairs: a formula without its name goes to the name, a name without its formula to the formula.
    MntFormulaLogic pairs = WithFormulas({"1", "2"});
    pairs.set.slots[1].item.clear();
    user.shown.clear();
    EXPECT_FALSE(pairs.ValidForm(&r));
    EXPECT_TRUE(Said(3246));
    EXPECT_EQ(r.box, Box::Item);
    EXPECT_EQ(r.row, 1);
    pairs.set.slots[1].item = QStringLiteral("Tip");
    pairs.set.slots[3].item = QStringLiteral("Orphan");
    EXPECT_FALSE(pairs.ValidForm(&r));
    EXPECT_EQ(r.box, Box::Formula);
    EXPECT_EQ(r.row, 3);

    // The name: blank, then taken by another set whatever its case.
    pairs.set.slots[3].item.clear();
    pairs.set.name = QStringLiteral(" ");
    user.shown.clear();
    EXPECT_FALSE(pairs.ValidForm(&r));
    EXPECT_TRUE(Said(340));
    EXPECT_EQ(r.box, Box::Name);
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (5,'Lunch','Svc','10')");
    pairs.set.name = QStringLiteral("LUNCH");
    EXPECT_FALSE(pairs.ValidForm(&r));
    EXPECT_TRUE(Said(3245));
    pairs.set.name = QStringLiteral("Supper");
    EXPECT_TRUE(pairs.ValidForm(&r));
}

TEST_F(FormulaEditorTest, InsertionReplacesTheSelectionOrGoesAtTheCaret)
{
    const struct {
        const char* text;
        int start, length;
        const char* insert;
        bool ok;
        const char* result;
        int caret;
    } cases[] = {
        {"", 0, 0, "<PRICE:>", true, "<PRICE:>", 8},
        {"<PRICE:>", 7, 0, "12", true, "<PRICE:12>", 9},
        {"10*2", 3, 1, "<NO_OF_GUEST>", true, "10*<NO_OF_GUEST>", 16},
        {"abc", 1, 1, "", true, "ac", 1},    // the picker closed without a pick deletes the selection
        {"abc", 9, 0, "+", true, "abc+", 4}, // a caret past the end stands at the end
    };
    for (const auto& c : cases) {
        const Insertion i =
            MntFormulaLogic::Insert(QString::fromLatin1(c.text), c.start, c.length, QString::fromLatin1(c.insert));
        EXPECT_EQ(i.ok, c.ok) << c.text;
        EXPECT_EQ(i.text, QString::fromLatin1(c.result)) << c.text;
        EXPECT_EQ(i.caret, c.caret) << c.text;
    }
    // Past 100 characters: refused with a message, the text as it was.
    const QString full(98, u'1');
    EXPECT_TRUE(MntFormulaLogic::Insert(full, 98, 0, QStringLiteral("+2")).ok);
    const Insertion refused = MntFormulaLogic::InsertChecked(full, 98, 0, QStringLiteral("+23"));
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.text, full);
    EXPECT_TRUE(Said(40002));
    EXPECT_TRUE(MntFormulaLogic::Insert(full, 87, 11, QStringLiteral("<TOTAL_PRICE>")).ok); // the selection makes room
}

TEST_F(FormulaEditorTest, ASetIsSavedReopenedAndUpdated)
{
    MntFormulaLogic e = WithFormulas({"<TOTAL_PRICE>*0.1", "", "<QUANTITY:13>*2"});
    e.set.name = QStringLiteral("Chef's table");
    e.set.slots[0].description = QStringLiteral("ten per cent");
    e.set.slots[2].suppressZero = true;
    ASSERT_EQ(e.Save(), SaveOutcome::Saved);
    EXPECT_FALSE(e.cancelForm);
    const long id = e.id;
    qv::Recordset row = Query("SELECT * FROM P_Formula WHERE id=?", {id});
    ASSERT_FALSE(row.eof());
    EXPECT_EQ(row["FormulaName"].toString(), QStringLiteral("Chef's table"));
    EXPECT_EQ(row["Formula3"].toString(), QStringLiteral("<QUANTITY:13>*2"));
    EXPECT_EQ(row["Description3"].toString(), QString()); // an empty description is the empty text
    EXPECT_FALSE(row["Description3"].isNull());
    EXPECT_TRUE(row["SuppressZero3"].toBool());
    EXPECT_FALSE(row["SuppressZero1"].toBool());

    MntFormulaLogic again = Editing(id);
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.set.name, QStringLiteral("Chef's table"));
    EXPECT_EQ(again.set.slots[0].description, QStringLiteral("ten per cent"));
    EXPECT_TRUE(again.set.slots[2].suppressZero);
    // Saved under its own name, changed.
    again.set.slots[1] = {QStringLiteral("Guests"), QStringLiteral("<NO_OF_GUEST>"), QString(), false};
    ASSERT_EQ(again.Save(), SaveOutcome::Saved);
    EXPECT_EQ(Query("SELECT Formula2 FROM P_Formula WHERE id=?", {id})[0].toString(), QStringLiteral("<NO_OF_GUEST>"));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula")[0].toInt(), 1);
}

TEST_F(FormulaEditorTest, ASetDeletedElsewhereIsNotWrittenBack)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1) VALUES (4,'Lunch','Svc','10')");
    MntFormulaLogic e = Editing(4);
    ASSERT_TRUE(e.Load());
    Exec("DELETE FROM P_Formula");
    e.set.slots[0].formula = QStringLiteral("12");
    EXPECT_EQ(e.Save(), SaveOutcome::Gone);
    EXPECT_TRUE(Said(40001));
    EXPECT_EQ(Query("SELECT COUNT(*) FROM P_Formula")[0].toInt(), 0);
    EXPECT_FALSE(e.cancelForm);

    // A set that no longer exists opens empty.
    MntFormulaLogic gone = Editing(4);
    EXPECT_FALSE(gone.Load());
    EXPECT_TRUE(gone.set.name.isEmpty());
}

TEST_F(FormulaEditorTest, ASetSavedElsewhereMeanwhileIsNotOverwritten)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1,Item2,Formula2) VALUES (4,'Lunch','Svc','10','Tip','5')");
    MntFormulaLogic e = Editing(4);
    ASSERT_TRUE(e.Load());
    // Another manager changes the second line and saves first.
    Exec("UPDATE P_Formula SET Formula2='7' WHERE id=4");
    e.set.slots[0].formula = QStringLiteral("12");
    EXPECT_EQ(e.Save(), SaveOutcome::Changed);
    EXPECT_TRUE(Said(41500));
    EXPECT_FALSE(Said(3171));
    EXPECT_EQ(Query("SELECT Formula1 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("10"));
    EXPECT_EQ(Query("SELECT Formula2 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("7"));
    // The editor now holds the set as stored; the change made again saves over it.
    EXPECT_EQ(e.set.slots[1].formula, QStringLiteral("7"));
    EXPECT_EQ(e.set.slots[0].formula, QStringLiteral("10"));
    e.set.slots[0].formula = QStringLiteral("12");
    ASSERT_EQ(e.Save(), SaveOutcome::Saved);
    EXPECT_EQ(Query("SELECT Formula1 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("12"));
    EXPECT_EQ(Query("SELECT Formula2 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("7"));
}

TEST_F(FormulaEditorTest, ASetThatCouldNotBeReadIsNotSavedOverTheStoredOne)
{
    Exec("INSERT INTO P_Formula (id,FormulaName,Item1,Formula1,Item2,Formula2) VALUES (4,'Lunch','Svc','10','Tip','5')");
    // A table of the set's name in the connection's own schema hides the set while it opens.
    Exec("CREATE TEMP TABLE P_Formula (x INTEGER)");
    MntFormulaLogic e = Editing(4);
    EXPECT_FALSE(e.Load());
    Exec("DROP TABLE temp.P_Formula");
    e.set.name = QStringLiteral("Lunch");
    e.set.slots[0] = {QStringLiteral("Svc"), QStringLiteral("12"), QString(), false};
    EXPECT_EQ(e.Save(), SaveOutcome::Failed);
    EXPECT_TRUE(Said(40003));
    EXPECT_EQ(Query("SELECT Formula1 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("10"));
    EXPECT_EQ(Query("SELECT Formula2 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("5"));

    // Read again whole, the set saves.
    ASSERT_TRUE(e.Load());
    e.set.slots[0].formula = QStringLiteral("12");
    EXPECT_EQ(e.Save(), SaveOutcome::Saved);
    EXPECT_EQ(Query("SELECT Formula2 FROM P_Formula WHERE id=4")[0].toString(), QStringLiteral("5"));
}

TEST_F(FormulaEditorTest, AFailedWriteKeepsTheEditorOpen)
{
    Exec("CREATE TEMP TRIGGER no_formula BEFORE INSERT ON P_Formula BEGIN SELECT RAISE(ABORT,'refused'); END");
    MntFormulaLogic e = WithFormulas({"1"});
    EXPECT_EQ(e.Save(), SaveOutcome::Failed);
    EXPECT_FALSE(Said(3171));
    EXPECT_EQ(e.id, 0);
    Exec("DROP TRIGGER no_formula");
}

TEST_F(FormulaEditorTest, ThePickerOffersTheEightTagsInOrder)
{
    const auto lines = PickTagLogic::Lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].line, QStringLiteral("<TOTAL_FOOD_PRICE> - ") + bas_common::GetLangText(3750));
    EXPECT_EQ(lines[3].line, QStringLiteral("<ORDER_SUBTOTAL> -") + bas_common::GetLangText(3753));
    EXPECT_EQ(lines[7].line, QStringLiteral("<NO_OF_GUEST> - ") + bas_common::GetLangText(3543));
    EXPECT_EQ(PickTagLogic::TagOf(5), QStringLiteral("<PRICE:>"));
    EXPECT_EQ(PickTagLogic::TagOf(8), QString());
    EXPECT_EQ(PickTagLogic::NarrativeOf(6), bas_common::GetLangText(3759));
    EXPECT_EQ(PickTagLogic::NarrativeOf(2), QString());
}

} // namespace
