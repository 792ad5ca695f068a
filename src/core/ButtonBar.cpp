/*
 * Runs a record form's buttons as a small state machine, without touching a widget itself.
 * ActionFor turns a pressed index into an action for the current state; the result of that action
 * goes to Complete, which stores the next state and returns the mask, if any, for ApplyMask.
 * Captions and masks depend on the stored state, so they are worked out after Complete. Layout
 * uses only its arguments.
 */
#include "core/ButtonBar.h"

#include <algorithm>

namespace qv {

// New and Edit exist even without record navigation, as they also serve as Save and Cancel. An
// index outside the bar gives false.
bool ButtonBar::Exists(int index) const
{
    if (index == New || index == Edit) return true;
    if (index == Delete) return recNavigate_ && allowDelete_;
    return index > Delete && index < kButtons && recNavigate_;
}

int ButtonBar::BrowseCaptionText(int index)
{
    static constexpr int texts[kButtons] = {248, 102, 250, 297, 296, 298, 299, 300};
    return index >= 0 && index < kButtons ? texts[index] : 0;
}

// The result is 0 for a button that does not exist. Only New and Edit change their text with the
// state.
int ButtonBar::CaptionText(int index) const
{
    if (!Exists(index)) return 0;
    if (index == New) {
        if (state_ == State::Adding) return kTextSave;
        if (state_ == State::Editing) return kTextCancel;
    } else if (index == Edit) {
        if (state_ == State::Adding) return kTextCancel;
        if (state_ == State::Editing) return kTextSave;
    }
    return BrowseCaptionText(index);
}

// The button that began a change also saves it, and its neighbour cancels: New starts and saves an
// add, Edit an edit. Other indexes give None until the state is Browse again.
ButtonBar::Action ButtonBar::ActionFor(int index) const
{
    if (index < 0 || index >= kButtons) return Action::None;
    switch (state_) {
    case State::Adding: return index == New ? Action::SaveNew : index == Edit ? Action::CancelAdd : Action::None;
    case State::Editing: return index == New ? Action::CancelEdit : index == Edit ? Action::SaveEdit : Action::None;
    case State::Browse: break;
    }
    static constexpr Action browse[kButtons] = {Action::StartAdd,  Action::StartEdit,    Action::DeleteRow, Action::FindRow,
                                                Action::MoveFirst, Action::MovePrevious, Action::MoveNext,  Action::MoveLast};
    return browse[index];
}

// Only works out the transition; Complete stores it. An empty mask means the buttons stay as they
// are, as after an Unchanged outcome in any state.
ButtonBar::Transition ButtonBar::After(Action action, Outcome outcome) const
{
    if (outcome == Outcome::Unchanged) return {state_, std::nullopt};
    switch (action) {
    case Action::None: return {state_, std::nullopt};
    case Action::StartAdd: return {State::Adding, kMaskEditing};
    case Action::StartEdit: return {State::Editing, kMaskEditing};
    case Action::SaveNew:
        // A save that did not reach the database keeps the form in its state with the input.
        if (outcome == Outcome::Failed) return {State::Adding, std::nullopt};
        return {State::Browse, kMaskAll};
    case Action::SaveEdit:
        if (outcome == Outcome::Failed) return {State::Editing, std::nullopt};
        return {State::Browse, kMaskAll};
    case Action::CancelAdd:
    case Action::CancelEdit: return {State::Browse, kMaskAll};
    // Deleting the last remaining row needs its own mask, as there is then no row to act on.
    case Action::DeleteRow: return {State::Browse, outcome == Outcome::NoRows ? kMaskNoRows : kMaskAll};
    case Action::FindRow: return {State::Browse, kMaskAll};
    case Action::MoveFirst: return {State::Browse, kMaskOnFirst};
    case Action::MoveLast: return {State::Browse, kMaskOnLast};
    case Action::MovePrevious:
    case Action::MoveNext:
        if (outcome == Outcome::AtFirst) return {State::Browse, kMaskOnFirst};
        if (outcome == Outcome::AtLast) return {State::Browse, kMaskOnLast};
        return {State::Browse, kMaskAll};
    }
    return {state_, std::nullopt};
}

ButtonBar::Transition ButtonBar::Complete(Action action, Outcome outcome)
{
    Transition t = After(action, outcome);
    state_ = t.state;
    return t;
}

// A 1 shows and enables a button; another character disables it but leaves its visibility alone.
// Buttons past the end of a short mask stay untouched: "10" enables button 0, disables button 1
// and skips the rest.
void ButtonBar::ApplyMask(View& view, const QString& mask) const
{
    const QString m = mask.trimmed();
    for (int i = 0; i < m.size() && i < kButtons; ++i) {
        ButtonView& b = view[static_cast<size_t>(i)];
        if (!b.exists) continue;
        if (m[i] == u'1') {
            // Without record navigation New is hidden while browsing and can appear only during an
            // add or edit. The test reads state_, so Complete has to run before the mask is
            // applied.
            if (i == New && !recNavigate_ && state_ == State::Browse) {
                b.visible = false;
            } else {
                b.visible = true;
                b.enabled = true;
            }
        } else {
            b.enabled = false;
        }
    }
}

// Expects a positive den. Ties go to the even quotient: 5/2 gives 2 and 7/2 gives 4, while -5/2 is
// floored to -3 with remainder 1 and then raised to -2.
int ButtonBar::DivRoundHalfEven(int num, int den)
{
    // Floor division first, so negative quotients round the same way as positive ones.
    int q = num / den;
    int r = num % den;
    if (r < 0) {
        --q;
        r += den;
    }
    const int twice = 2 * r;
    if (twice > den || (twice == den && (q % 2 != 0))) ++q;
    return q;
}

std::array<ButtonBar::Geometry, ButtonBar::kButtons> ButtonBar::Layout(int align, int w, int h)
{
    std::array<Geometry, kButtons> out{};
    // Shares the length among eight buttons, less a margin of 60, but never below the minimum
    // size. With w = 9660 a button is 1200 wide; with w = 5000 the share of 617.5 rounds to 618
    // and is raised to 660.
    const int rowWidth = std::max(DivRoundHalfEven(w - 60, 8), 660);
    const int columnHeight = std::max(DivRoundHalfEven(h - 60, 8), 300);
    for (int i = 0; i < kButtons; ++i) {
        Geometry& g = out[static_cast<size_t>(i)];
        switch (align) {
        case 0:
        // At the far edge the offset is button size plus margin: h - 360 leaves 60 below a height
        // of 300, just as w - 720 leaves 60 beside a width of 660.
        case 1: g = {i * rowWidth, align == 0 ? 60 : h - 360, true, rowWidth, 300}; break;
        case 2:
        case 3: g = {align == 2 ? 60 : w - 720, 60 + i * columnHeight, true, 660, columnHeight}; break;
        case 4: g = {60 + i * rowWidth, 0, false, rowWidth, 300}; break;
        default: g = {0, 60 + i * 300, true, 660, 300}; break;
        }
    }
    return out;
}

} // namespace qv
