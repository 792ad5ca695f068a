/*
 * Keeps a row source and an edit bar in step for the category screen. Adding, editing, moving,
 * finding, cancelling and saving settle the row position first and then go through Complete, which
 * hands the action and its outcome to the bar and works out the enable mask from the state and row
 * reached. Open has to succeed before the other steps, since it fills the rows they stand on. The
 * button rule and the picker list are free functions that use none of this state.
 */
#include "menuitems/MntCatLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"

#include <algorithm>

namespace menuitems {

using qv::ButtonBar;
using Action = ButtonBar::Action;
using Outcome = ButtonBar::Outcome;

namespace {
// Also the key column given to the row source, so the bookmarks in Open, Save and Find are values
// of this column and the select in Open has to carry it.
const QString kKey = QStringLiteral("MealPeriodCategoryId");
constexpr long kTextFirst = 2168;
constexpr long kTextLast = 2169;
} // namespace

// The braces fill add, modify, remove in that order: editing a stored category while on a period
// row gives {false, false, true}. The first test wins over the row, so an unsaved category gets no
// buttons even when onPeriodRow is true.
PeriodButtons PeriodButtonsFor(ButtonBar::State state, bool categoryStored, bool onPeriodRow)
{
    if (!categoryStored || state == ButtonBar::State::Adding) return {};
    if (state == ButtonBar::State::Editing) return {false, false, onPeriodRow};
    return {true, onPeriodRow, onPeriodRow};
}

std::vector<std::pair<long, QString>> CategoriesForPicker()
{
    std::vector<std::pair<long, QString>> out;
    const qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT MealPeriodCategoryId, category_name FROM P_MealPeriodCategory ORDER BY category_name DESC"), {},
        QStringLiteral("frmListCat"), QStringLiteral("formload"));
    for (const auto& r : rs.Rows()) out.emplace_back(static_cast<long>(r[0].toInt()), r[1].toString());
    return out;
}

MntCatLogic::MntCatLogic() = default;

bool MntCatLogic::Open(long categoryId)
{
    if (rows_.Open(QStringLiteral("SELECT MealPeriodCategoryId, category_name FROM P_MealPeriodCategory "
                                  "ORDER BY MealPeriodCategoryId"),
                   kKey) != 0)
        return false;
    if (categoryId > 0) {
        // A key not on file is passed on as Unchanged and Open still returns true, so a true
        // result does not prove that the requested category is the one shown.
        const bool found = rows_.GotoBookmark(qv::Value(static_cast<long long>(categoryId)));
        Complete(Action::FindRow, found ? Outcome::Done : Outcome::Unchanged);
    } else {
        StartAdd();
    }
    return true;
}

long MntCatLogic::CurrentId() const
{
    // StartAdd leaves the row source where it stood, so without the Adding test the previous
    // category's key would be returned for the new one.
    if (bar_.Adding() || !rows_.OnRow()) return 0;
    return static_cast<long>(rows_.Field(kKey).toInt());
}

QString MntCatLogic::CurrentName() const
{
    if (bar_.Adding() || !rows_.OnRow()) return QString();
    return rows_.Field(QStringLiteral("category_name")).toString();
}

void MntCatLogic::StartAdd() { Complete(Action::StartAdd, Outcome::Done); }

void MntCatLogic::StartEdit()
{
    // Nothing to edit without a category on screen.
    if (rows_.OnRow()) Complete(Action::StartEdit, Outcome::Done);
}

void MntCatLogic::Cancel()
{
    // Read before Complete runs, because that call can end the adding state which decides between
    // the two actions.
    const Action a = bar_.Adding() ? Action::CancelAdd : Action::CancelEdit;
    // What another workstation saved meanwhile is shown, not the name as first read.
    rows_.Requery();
    // The requery can leave no current row, for which Complete would offer only New although
    // categories exist.
    if (!rows_.OnRow() && rows_.Count() > 0) rows_.MoveFirst();
    Complete(a, Outcome::Done);
}

CategorySave MntCatLogic::Save(const QString& typedName, const QString& nameLabel)
{
    const bool adding = bar_.Adding();
    const Action a = adding ? Action::SaveNew : Action::SaveEdit;
    const CategorySave s = SaveCategory(adding ? 0 : CurrentId(), typedName, nameLabel);
    if (!s.saved) {
        Complete(a, Outcome::Failed);
        return s;
    }
    rows_.Requery();
    // For a new category s.id is the key just given. The rows are in key order, so the fallback is
    // the highest key.
    if (!rows_.GotoBookmark(qv::Value(static_cast<long long>(s.id)))) rows_.MoveLast();
    Complete(a, Outcome::Done);
    return s;
}

void MntCatLogic::Move(Action move)
{
    if (Pending() || rows_.Count() == 0) return;
    const int last = rows_.Count() - 1;
    // Positions count from 0. With three rows last is 2: Next on 2 shows the message and min(3, 2)
    // keeps the position at 2.
    int pos = rows_.AbsolutePosition();
    switch (move) {
    case Action::MoveFirst: pos = 0; break;
    case Action::MoveLast: pos = last; break;
    case Action::MovePrevious:
        if (pos <= 0) qv::ui().ShowMsg(bas_common::GetLangText(kTextFirst), qv::vbExclamation, QString(), 0);
        pos = std::max(pos - 1, 0);
        break;
    case Action::MoveNext:
        if (pos >= last) qv::ui().ShowMsg(bas_common::GetLangText(kTextLast), qv::vbExclamation, QString(), 0);
        pos = std::min(pos + 1, last);
        break;
    default: return;
    }
    rows_.Move(pos);
    // With a single row position 0 is both ends and counts as AtFirst; Complete then uses the
    // one-row mask.
    Outcome o = pos == 0 ? Outcome::AtFirst : pos == last ? Outcome::AtLast : Outcome::Done;
    Complete(move, o);
}

bool MntCatLogic::Find(long categoryId)
{
    if (Pending()) return false;
    // The test for a positive key comes first, so 0 or less never reaches the row source.
    const bool found = categoryId > 0 && rows_.GotoBookmark(qv::Value(static_cast<long long>(categoryId)));
    Complete(Action::FindRow, found ? Outcome::Done : Outcome::Unchanged);
    return found;
}

// Takes the bar's mask when it gives one, then corrects it for browsing. With five rows and
// position 4, kMaskAll or no mask becomes kMaskOnLast. The delete character is cleared last
// because each earlier assignment replaces the whole mask.
void MntCatLogic::Complete(Action action, Outcome outcome)
{
    const ButtonBar::Transition t = bar_.Complete(action, outcome);
    if (t.mask) mask_ = *t.mask;
    if (bar_.CurrentState() == ButtonBar::State::Browse) {
        // Without a category on screen only New is offered; moves that ended at an end keep
        // their mask, any other browse step offers what the position allows.
        if (!rows_.OnRow())
            mask_ = ButtonBar::kMaskNoRows;
        else if (rows_.Count() == 1)
            mask_ = QStringLiteral("11010000");
        else if (!t.mask || *t.mask == ButtonBar::kMaskAll)
            mask_ = rows_.AbsolutePosition() == 0                   ? ButtonBar::kMaskOnFirst
                    : rows_.AbsolutePosition() == rows_.Count() - 1 ? ButtonBar::kMaskOnLast
                                                                    : ButtonBar::kMaskAll;
    }
    // The bar has no delete button here.
    mask_[ButtonBar::Delete] = u'0';
}

} // namespace menuitems
