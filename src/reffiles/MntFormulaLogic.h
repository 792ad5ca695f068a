#pragma once
// The editor of one extra-charge formula set (P_Formula): a name and seven slots, each the
// name of an extra line, its formula, a note and the suppress-when-zero flag. Formulas are
// built at the caret from operators, tags and food codes, checked one by one with the rules'
// formula check (rules::ValidFormula, never a parser of this library and never the database)
// and the set is stored in one transaction with its name tested again.
#include <QString>
#include <array>

namespace reffiles {

constexpr int kFormulaSlots = 7;
constexpr int kMaxFormulaName = 20;
constexpr int kMaxFormulaItem = 30;
constexpr int kMaxFormula = 100;
constexpr int kMaxFormulaDescription = 50;

struct FormulaSlot {
    QString item;
    QString formula;
    QString description;
    bool suppressZero = false;
};

struct FormulaSet {
    QString name;
    std::array<FormulaSlot, kFormulaSlots> slots;
};

bool operator==(const FormulaSlot& a, const FormulaSlot& b);
bool operator==(const FormulaSet& a, const FormulaSet& b);

// A text with its caret after an insertion.
struct Insertion {
    bool ok = false; // false: refused, the text would pass its limit (text and caret unchanged)
    QString text;
    int caret = 0;
};

class MntFormulaLogic {
public:
    // Where a refusal sends the focus: the name, or row `row`'s (0 to 6) name or formula.
    enum class Box { None, Name, Item, Formula };
    struct Refusal {
        Box box = Box::None;
        int row = 0;
    };
    enum class SaveOutcome { Saved, Invalid, Gone, Changed, Failed };

    // The caller's properties: 0 a new set, 1 the set `id`.
    long actionMode = 0;
    long id = 0;
    // True when the user left with Cancel; false after a save, and until either.
    bool cancelForm = false;
    FormulaSet set;

    // Reads the set when actionMode is 1. False when it does not exist or cannot be read (the
    // boxes stay empty, and a set that could not be read is not saved); a Null or all-blank
    // text reads as empty.
    bool Load();

    // `insert` in place of the selection [selStart, selStart + selLength) of `text`, or at
    // the caret selStart when nothing is selected; the caret ends after the inserted text.
    // Refused when the result would be longer than `maxLength`.
    static Insertion Insert(const QString& text, int selStart, int selLength, const QString& insert, int maxLength = kMaxFormula);
    // The same, telling the user of a refusal.
    static Insertion InsertChecked(const QString& text, int selStart, int selLength, const QString& insert);
    // The texts of the operator buttons 0 to 4.
    static QString OperatorText(int button);
    // The food-code list: the food, beverage and set items that have a code, in code order,
    // each as its code, the code and its first-language name.
    static QString FoodCodeListSql();

    // Rows 1 to 7 in order; each filled formula (any text but the empty one) through the
    // rules' check. The first refused one: text 3248, its row in `refusal`. None filled:
    // text 3249. True when at least one is filled and all pass.
    bool ValidFormula(Refusal* refusal = nullptr) const;
    // Validate formula: ValidFormula, then text 3247 when it passes. Writes nothing.
    bool Validate(Refusal* refusal = nullptr) const;
    // The set's checks in order: unique name (3245), name required, the formulas, pairs (3246).
    bool ValidForm(Refusal* refusal = nullptr) const;
    // OK: ValidForm, then the set in one transaction (the name tested again inside). A set
    // deleted elsewhere since it was opened: text 40001 and nothing written. A set saved
    // elsewhere since it was opened: text 41500, nothing written, and `set` read again as it
    // is stored. cancelForm
    // becomes false only when it was saved.
    SaveOutcome Save(Refusal* refusal = nullptr);
    // Cancel: nothing written.
    void Cancel() { cancelForm = true; }

private:
    bool NameTaken(bool& failed) const;
    bool unread_ = false; // the set could not be read at Load: Save refuses (40003)
    FormulaSet opened_;   // the set as it was read, which the stored one must still be at Save
};

} // namespace reffiles
