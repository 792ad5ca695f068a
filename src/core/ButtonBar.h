#pragma once
// The edit bar of a record-bound maintenance form, without widgets: which of its eight
// buttons exist, what a press does in the bar's state (browse, adding, editing), which state
// and enable mask follow, and where the buttons go. The state is held here, never read back
// from a caption, so a caption changed by a form or a translation cannot change an action.
#include <QString>
#include <array>
#include <optional>

namespace qv {

class ButtonBar {
public:
    static constexpr int kButtons = 8;
    enum Index { New = 0, Edit = 1, Delete = 2, Find = 3, First = 4, Previous = 5, Next = 6, Last = 7 };
    enum class State { Browse, Adding, Editing };
    enum class Action {
        None,
        StartAdd,
        SaveNew,
        CancelAdd,
        StartEdit,
        SaveEdit,
        CancelEdit,
        DeleteRow,
        FindRow,
        MoveFirst,
        MovePrevious,
        MoveNext,
        MoveLast
    };
    // How the action the caller carried out ended.
    enum class Outcome {
        Done,     // completed (a move that landed on an inner row)
        Failed,   // refused or failed; the user's input is still on the form
        AtFirst,  // a move that ended on the first row
        AtLast,   // a move that ended on the last row
        NoRows,   // a delete that left the query without rows
        Unchanged // nothing happened (a find whose list gave no choice)
    };

    // The usual masks: one character per button in index order, "1" usable.
    static inline const QString kMaskAll = QStringLiteral("11111111");
    static inline const QString kMaskEditing = QStringLiteral("11000000");
    static inline const QString kMaskNoRows = QStringLiteral("10000000");
    static inline const QString kMaskOnFirst = QStringLiteral("11110011");
    static inline const QString kMaskOnLast = QStringLiteral("11111100");

    ButtonBar(bool recNavigate = true, bool allowDelete = false) : recNavigate_(recNavigate), allowDelete_(allowDelete) {}

    bool RecNavigate() const { return recNavigate_; }
    void SetRecNavigate(bool on) { recNavigate_ = on; }
    bool AllowDelete() const { return allowDelete_; }
    void SetAllowDelete(bool on) { allowDelete_ = on; }

    State CurrentState() const { return state_; }
    // Keys are written only while a new row is being added.
    bool Adding() const { return state_ == State::Adding; }
    // Forms that start adding or editing at once, and tests, may set the state directly.
    void SetState(State s) { state_ = s; }

    // Whether button i is part of the bar: 0 and 1 always, 2 with navigation and delete,
    // 3 to 7 with navigation.
    bool Exists(int index) const;
    // Language text number of button i's caption in the current state; 0 when it has none.
    int CaptionText(int index) const;
    // Captions of the three kinds of button 0 and 1.
    static constexpr int kTextNew = 248, kTextEdit = 102, kTextSave = 301, kTextCancel = 3164;
    static int BrowseCaptionText(int index);

    // What pressing button `index` does now. Buttons 2 to 7 do nothing while adding or
    // editing: a move would leave the pending input behind unsaved.
    Action ActionFor(int index) const;

    struct Transition {
        State state;
        std::optional<QString> mask; // nullopt: the mask is left as it is
    };
    // The state and mask that follow `action` ending with `outcome`, without changing the bar.
    Transition After(Action action, Outcome outcome) const;
    // Applies After() and returns it.
    Transition Complete(Action action, Outcome outcome);

    // Enable and show the buttons by a mask. Without navigation, button 0 is hidden while
    // it stands for "new" (such a form only edits, or adds when it starts adding at once).
    struct ButtonView {
        bool exists = false;
        bool visible = false;
        bool enabled = false;
    };
    using View = std::array<ButtonView, kButtons>;
    void ApplyMask(View& view, const QString& mask) const;

    // Layout in twips of the form's inner area (scale width W, height H).
    struct Geometry {
        int left = 0;
        int top = 0;
        bool hasTop = true; // alignment 4 keeps every button at the designed button 0's top
        int width = 0;
        int height = 0;
    };
    static std::array<Geometry, kButtons> Layout(int align, int scaleWidth, int scaleHeight);
    // num / den rounded to the nearest whole number, halves to even (den > 0).
    static int DivRoundHalfEven(int num, int den);

private:
    bool recNavigate_;
    bool allowDelete_;
    State state_ = State::Browse;
};

} // namespace qv
