/*
 * Loads, checks and saves one formula set of a name and numbered item and formula rows, and edits
 * the text of a formula box. Load fills the public set and keeps a second copy of it, opened_.
 * Save validates the set, then inside a transaction repeats the name check and compares the stored
 * row with opened_ before updating. A refusal shows its message and reports the box and row for
 * the focus. Load must come before Save when an existing set is edited, since Save relies on
 * opened_ and unread_.
 */
#include "reffiles/MntFormulaLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Formulas.h"

#include <algorithm>

namespace reffiles {

namespace {
const QString kModule = QStringLiteral("frmMntFormula");
constexpr long kTextNameLabel = 3237;
constexpr long kTextDuplicate = 3245;
constexpr long kTextPairs = 3246;
constexpr long kTextValid = 3247;
constexpr long kTextRefused = 3248;
constexpr long kTextNone = 3249;
// "This formula set was deleted at another workstation. Nothing was saved."
constexpr long kTextGone = 40001;
// "A formula may hold at most 100 characters."
constexpr long kTextTooLong = 40002;
// "This formula set could not be read when it was opened; nothing was saved."
constexpr long kTextUnread = 40003;
// "This record was changed at another workstation after you opened it. ..."
constexpr long kTextChanged = 41500;

void Tell(long text, int style) { qv::ui().ShowMsg(bas_common::GetLangText(text), style, QString(), 0); }

QString Text(const qv::Value& v) { return bas_common::NVL(v, qv::Value(QString())).toString(); }

// The caller may pass null when it does not need the place of the refusal. Rows are counted from
// 0.
void Refuse(MntFormulaLogic::Refusal* r, MntFormulaLogic::Box box, int row)
{
    if (r) *r = {box, row};
}

// The set `id` as the editor shows it; false when it does not exist or cannot be read.
bool ReadSet(long id, const QString& proc, FormulaSet& set, bool& failed)
{
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_Formula WHERE id=?"),
                                                 {static_cast<long long>(id)}, kModule, proc);
    // Tells the two kinds of false apart: failed is true when the query did not open, and false
    // when it opened but found no such set. Load and Save treat these differently.
    failed = !rs.IsOpen();
    if (failed || rs.eof()) return false;
    set.name = rs["FormulaName"].toString();
    for (int n = 0; n < kFormulaSlots; ++n) {
        // Slots count from 0 and columns from 1, so slot 0 is read from Description1, Item1,
        // Formula1 and SuppressZero1.
        const QString k = QString::number(n + 1);
        FormulaSlot& s = set.slots[static_cast<size_t>(n)];
        s.description = Text(rs[QStringLiteral("Description") + k]);
        s.item = Text(rs[QStringLiteral("Item") + k]);
        s.formula = Text(rs[QStringLiteral("Formula") + k]);
        s.suppressZero = rs[QStringLiteral("SuppressZero") + k].toBool();
    }
    return true;
}
} // namespace

bool operator==(const FormulaSlot& a, const FormulaSlot& b)
{
    // Qt compares a null and an empty string as equal, so a box saved as empty text does not look
    // like a change when it is read back.
    return a.item == b.item && a.formula == b.formula && a.description == b.description && a.suppressZero == b.suppressZero;
}

bool operator==(const FormulaSet& a, const FormulaSet& b) { return a.name == b.name && a.slots == b.slots; }

bool MntFormulaLogic::Load()
{
    set = FormulaSet();
    opened_ = FormulaSet();
    unread_ = false;
    // A new set starts from blank boxes and needs no read.
    if (actionMode != 1) return true;
    bool failed = false;
    const bool found = ReadSet(id, QStringLiteral("ReadDB"), set, failed);
    // Set only for a failed read. A set that was not found leaves it false, and Save then finds
    // the row missing and reports Gone.
    unread_ = failed;
    // The copy Save compares with the stored row; it must hold what was read, not what the user
    // types later.
    opened_ = set;
    return found;
}

Insertion MntFormulaLogic::Insert(const QString& text, int selStart, int selLength, const QString& insert, int maxLength)
{
    // Both ends are forced into the text, so a stale selection cannot reach outside it. Example:
    // in a text of 7 characters, start 10 and length 3 become start 7 and length 0, which appends.
    const int start = std::clamp(selStart, 0, static_cast<int>(text.size()));
    const int length = std::clamp(selLength, 0, static_cast<int>(text.size()) - start);
    Insertion r;
    r.text = text;
    r.caret = start;
    // The length is that of the result, with the selection already taken out. Too long a result
    // returns the original text, the caret at the start of the selection and ok still unset.
    if (text.size() - length + insert.size() > maxLength) return r;
    r.ok = true;
    // Example: "price*2" with start 5, length 1 and insert "+" gives "price+2" and caret 6, just
    // behind the inserted text.
    r.text = text.left(start) + insert + text.mid(start + length);
    r.caret = start + static_cast<int>(insert.size());
    return r;
}

Insertion MntFormulaLogic::InsertChecked(const QString& text, int selStart, int selLength, const QString& insert)
{
    Insertion r = Insert(text, selStart, selLength, insert);
    if (!r.ok) Tell(kTextTooLong, qv::vbExclamation);
    return r;
}

QString MntFormulaLogic::OperatorText(int button)
{
    static const char* const kOps[] = {"+", "-", "*", "/", "iif( , , )"};
    // A number outside 0 to 4 gives an empty text; 4 gives the iif frame with its places left
    // blank.
    return button >= 0 && button < 5 ? QString::fromLatin1(kOps[button]) : QString();
}

QString MntFormulaLogic::FoodCodeListSql()
{
    return QStringLiteral("SELECT FoodCode, FoodCode, DescriptionLang1 FROM P_FoodItem"
                          " WHERE ItemType IN ('F','B','C') AND FoodCode IS NOT NULL ORDER BY FoodCode");
}

bool MntFormulaLogic::ValidFormula(Refusal* refusal) const
{
    int filled = 0;
    for (int n = 0; n < kFormulaSlots; ++n) {
        const QString& f = set.slots[static_cast<size_t>(n)].formula;
        // Empty rows are skipped and may stand between filled ones. The first formula the rules
        // reject ends the check, so one message is shown at a time.
        if (f.isEmpty()) continue;
        ++filled;
        if (!qv::rules::ValidFormula(f)) {
            Tell(kTextRefused, qv::vbExclamation);
            Refuse(refusal, Box::Formula, n);
            return false;
        }
    }
    // A set needs at least one formula; the first row is named so the focus has a place to go.
    if (filled == 0) {
        Tell(kTextNone, qv::vbInformation);
        Refuse(refusal, Box::Formula, 0);
        return false;
    }
    return true;
}

bool MntFormulaLogic::Validate(Refusal* refusal) const
{
    if (!ValidFormula(refusal)) return false;
    Tell(kTextValid, qv::vbInformation);
    return true;
}

// A false result means the name is free only while failed is also false, so callers must test
// both. In NameTaken(failed) || failed the call runs first and sets the flag before it is read.
bool MntFormulaLogic::NameTaken(bool& failed) const
{
    failed = false;
    // The name column compares without regard to case: "Dinner" and "DINNER" are one name.
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Formula WHERE FormulaName=? AND id<>?"),
                                                 {set.name, static_cast<long long>(actionMode == 1 ? id : 0)}, kModule,
                                                 QStringLiteral("ValidForm"));
    if (!rs.IsOpen()) {
        failed = true;
        return false;
    }
    return !rs.eof();
}

bool MntFormulaLogic::ValidForm(Refusal* refusal) const
{
    // The order decides which message the user sees: name taken, name blank, formulas, then pairs.
    // A failed name query also refuses the form, but without the duplicate message, which would be
    // untrue.
    bool failed = false;
    if (NameTaken(failed) || failed) {
        if (!failed) Tell(kTextDuplicate, qv::vbExclamation);
        Refuse(refusal, Box::Name, 0);
        return false;
    }
    if (!bas_common::CheckRequired(bas_common::GetLangText(kTextNameLabel), set.name)) {
        Refuse(refusal, Box::Name, 0);
        return false;
    }
    if (!ValidFormula(refusal)) return false;
    for (int n = 0; n < kFormulaSlots; ++n) {
        const FormulaSlot& s = set.slots[static_cast<size_t>(n)];
        // Passes when item and formula are both empty or both filled. Example: item "A1" without a
        // formula names the Formula box, and a formula without an item names the Item box. A
        // description alone is not checked.
        if (s.item.isEmpty() == s.formula.isEmpty()) continue;
        Tell(kTextPairs, qv::vbExclamation);
        Refuse(refusal, s.item.isEmpty() ? Box::Item : Box::Formula, n);
        return false;
    }
    return true;
}

MntFormulaLogic::SaveOutcome MntFormulaLogic::Save(Refusal* refusal)
{
    // The boxes of a set that could not be read are not the set: saved, they would empty the
    // rows the user never saw.
    if (unread_) {
        Tell(kTextUnread, qv::vbExclamation);
        return SaveOutcome::Failed;
    }
    if (!ValidForm(refusal)) return SaveOutcome::Invalid;
    modDBRtn::Columns cols;
    cols.add("FormulaName", set.name);
    for (int n = 0; n < kFormulaSlots; ++n) {
        const FormulaSlot& s = set.slots[static_cast<size_t>(n)];
        const QString k = QString::number(n + 1);
        // Texts are stored as typed; an empty box is the empty text, never Null.
        cols.add(QStringLiteral("Description") + k, qv::Value(s.description.isNull() ? QStringLiteral("") : s.description));
        cols.add(QStringLiteral("Item") + k, qv::Value(s.item.isNull() ? QStringLiteral("") : s.item));
        cols.add(QStringLiteral("Formula") + k, qv::Value(s.formula.isNull() ? QStringLiteral("") : s.formula));
        cols.add(QStringLiteral("SuppressZero") + k, qv::Value(s.suppressZero));
    }
    // Carries the reason out of the transaction, so messages are shown after it has ended. A plain
    // database failure leaves None, and Save returns Failed.
    enum class Stop { None, Duplicate, Gone, Changed } stop = Stop::None;
    // Held apart from id, so a new set that fails to save does not leave the editor with a key
    // that was not stored.
    long key = id;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("SaveDB"), [&] {
        // Another workstation may have taken the name since the check.
        bool failed = false;
        if (NameTaken(failed) || failed) {
            if (!failed) stop = Stop::Duplicate;
            return false;
        }
        if (actionMode == 0) {
            key = modDBRtn::GetPk(QStringLiteral("P_Formula"));
            if (key <= 0) return false;
            modDBRtn::Columns insert = cols;
            // Works on a copy of the columns and puts the key first in names, marks and values
            // alike, as they are matched by position.
            insert.names.prepend(QStringLiteral("id"));
            insert.marks.prepend(QStringLiteral("?"));
            insert.values.insert(insert.values.begin(), qv::Value(static_cast<long long>(key)));
            return modDBRtn::SaveRecord(insert.insertSql(QStringLiteral("P_Formula")), insert.values, kModule,
                                        QStringLiteral("SaveDB"))
                .ok();
        }
        // Another workstation may have saved this set since it was opened: its change must not
        // be overwritten unseen by the boxes this editor showed.
        FormulaSet stored;
        bool readFailed = false;
        if (!ReadSet(id, QStringLiteral("SaveDB"), stored, readFailed)) {
            if (!readFailed) stop = Stop::Gone;
            return false;
        }
        // Compared with the set as opened, not with the boxes, which may rightly differ. Example:
        // opened as "Lunch", stored as "Lunch 2", boxes "Lunch 3" stops here with Changed.
        if (!(stored == opened_)) {
            stop = Stop::Changed;
            return false;
        }
        qv::Params p = cols.values;
        // The key goes last, because the mark in the WHERE clause follows those of the columns.
        p.emplace_back(static_cast<long long>(id));
        const auto r = modDBRtn::SaveRecord(cols.updateSql(QStringLiteral("P_Formula"), QStringLiteral("id=?")), p, kModule,
                                            QStringLiteral("SaveDB"));
        // The update succeeded but matched no row, so the set went away after the read above.
        if (r.ok() && r.rows == 0) {
            stop = Stop::Gone;
            return false;
        }
        return r.ok();
    });
    if (!ok) {
        if (stop == Stop::Duplicate) {
            Tell(kTextDuplicate, qv::vbExclamation);
            Refuse(refusal, Box::Name, 0);
            return SaveOutcome::Invalid;
        }
        if (stop == Stop::Gone) {
            Tell(kTextGone, qv::vbExclamation);
            return SaveOutcome::Gone;
        }
        if (stop == Stop::Changed) {
            Tell(kTextChanged, qv::vbExclamation);
            // Replaces the boxes, including what the user typed, with the stored set and renews
            // opened_. The next Save then compares with the newer record instead of stopping for
            // the same change.
            Load();
            return SaveOutcome::Changed;
        }
        return SaveOutcome::Failed;
    }
    id = key;
    // The saved set becomes the new basis of comparison; otherwise a second Save from the same
    // editor would take its own first save for another workstation's change.
    opened_ = set;
    cancelForm = false;
    return SaveOutcome::Saved;
}

} // namespace reffiles
