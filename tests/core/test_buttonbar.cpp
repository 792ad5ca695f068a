/*
 * Checks the rules behind a row of up to eight buttons, each addressed by its position 0 to 7,
 * using plain values and no window. A press goes through ActionFor, which reads the bar's state,
 * and then Complete, which takes the outcome, moves the state on and may hand back a mask of
 * enabled buttons. ApplyMask writes such a mask into a View, again depending on the state, so the
 * state has to be right before each of these calls. Captions are derived from the state too, while
 * the layout and rounding tests call static functions that need no bar.
 */
#include "core/ButtonBar.h"

#include <gtest/gtest.h>

using qv::ButtonBar;
using A = ButtonBar::Action;
using O = ButtonBar::Outcome;
using S = ButtonBar::State;

namespace {

// Used in failure messages only; a state that is neither Browse nor Adding prints as "editing".
const char* Name(S s) { return s == S::Browse ? "browse" : s == S::Adding ? "adding" : "editing"; }

} // namespace

// The bar's whole life as a table: state, button pressed and how its action ended, to the
// action taken, the state that follows and the mask (empty: left as it was).
TEST(ButtonBar, TransitionTable)
{
    struct Row {
        S from;
        int button;
        O outcome;
        A action;
        S to;
        const char* mask;
    };
    // The save button changes place: position 0 saves while adding, position 1 while editing, and
    // the other of the two cancels. A failed save keeps the state and gives no mask, so the input
    // stays pending. Reaching an end disables the two buttons that lead there: 11110011 turns off
    // positions 4 and 5 at the first row, 11111100 turns off 6 and 7 at the last.
    const Row rows[] = {
        {S::Browse, 0, O::Done, A::StartAdd, S::Adding, "11000000"},
        {S::Browse, 1, O::Done, A::StartEdit, S::Editing, "11000000"},
        {S::Adding, 0, O::Done, A::SaveNew, S::Browse, "11111111"},
        {S::Adding, 0, O::Failed, A::SaveNew, S::Adding, ""},
        {S::Adding, 1, O::Done, A::CancelAdd, S::Browse, "11111111"},
        {S::Editing, 1, O::Done, A::SaveEdit, S::Browse, "11111111"},
        {S::Editing, 1, O::Failed, A::SaveEdit, S::Editing, ""},
        {S::Editing, 0, O::Done, A::CancelEdit, S::Browse, "11111111"},
        {S::Browse, 2, O::Done, A::DeleteRow, S::Browse, "11111111"},
        {S::Browse, 2, O::NoRows, A::DeleteRow, S::Browse, "10000000"},
        {S::Browse, 2, O::Failed, A::DeleteRow, S::Browse, "11111111"},
        {S::Browse, 3, O::Done, A::FindRow, S::Browse, "11111111"},
        {S::Browse, 3, O::Unchanged, A::FindRow, S::Browse, ""},
        {S::Browse, 4, O::Done, A::MoveFirst, S::Browse, "11110011"},
        {S::Browse, 5, O::Done, A::MovePrevious, S::Browse, "11111111"},
        {S::Browse, 5, O::AtFirst, A::MovePrevious, S::Browse, "11110011"},
        {S::Browse, 6, O::Done, A::MoveNext, S::Browse, "11111111"},
        {S::Browse, 6, O::AtLast, A::MoveNext, S::Browse, "11111100"},
        {S::Browse, 7, O::Done, A::MoveLast, S::Browse, "11111100"},
        // Moves and deletes are not actions while input is pending.
        {S::Adding, 2, O::Done, A::None, S::Adding, ""},
        {S::Adding, 6, O::Done, A::None, S::Adding, ""},
        {S::Editing, 3, O::Done, A::None, S::Editing, ""},
        {S::Editing, 7, O::Done, A::None, S::Editing, ""},
        {S::Browse, 8, O::Done, A::None, S::Browse, ""},
        {S::Browse, -1, O::Done, A::None, S::Browse, ""},
    };
    for (const Row& r : rows) {
        // A new bar for each row keeps the state left by one row from reaching the next.
        ButtonBar bar(true, true);
        bar.SetState(r.from);
        // Has to come before Complete, which may change the state the button is read against.
        const A action = bar.ActionFor(r.button);
        const auto t = bar.Complete(action, r.outcome);
        const QString where = QStringLiteral("%1 button %2").arg(QString::fromLatin1(Name(r.from))).arg(r.button);
        EXPECT_EQ(action, r.action) << where.toStdString();
        EXPECT_EQ(t.state, r.to) << where.toStdString();
        EXPECT_EQ(bar.CurrentState(), r.to) << where.toStdString();
        // A transition without a mask reads as an empty string here, matching the "" of the table.
        EXPECT_EQ(t.mask.value_or(QString()), QString::fromLatin1(r.mask)) << where.toStdString();
        EXPECT_EQ(bar.Adding(), r.to == S::Adding) << where.toStdString();
    }
}

TEST(ButtonBar, CaptionsFollowTheStateNotTheOtherWayRound)
{
    ButtonBar bar(true, true);
    EXPECT_EQ(bar.CaptionText(0), 248);
    EXPECT_EQ(bar.CaptionText(1), 102);
    // Finishing StartAdd moves the bar to Adding; the captions below change with no call that sets
    // them.
    bar.Complete(bar.ActionFor(0), O::Done);
    EXPECT_EQ(bar.CaptionText(0), 301);  // save
    EXPECT_EQ(bar.CaptionText(1), 3164); // cancel
    bar.SetState(S::Editing);
    EXPECT_EQ(bar.CaptionText(0), 3164);
    EXPECT_EQ(bar.CaptionText(1), 301);
    const int browse[] = {248, 102, 250, 297, 296, 298, 299, 300};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(ButtonBar::BrowseCaptionText(i), browse[i]);
}

TEST(ButtonBar, WhichButtonsExist)
{
    struct Row {
        bool nav, del;
        const char* exists;
    };
    // Without navigation only positions 0 and 1 exist, so the delete flag makes no difference
    // there; with it, the flag decides position 2 alone.
    for (const Row& r : {Row{true, true, "11111111"}, Row{true, false, "11011111"}, Row{false, true, "11000000"},
                         Row{false, false, "11000000"}}) {
        ButtonBar bar(r.nav, r.del);
        QString got;
        for (int i = 0; i < 8; ++i) got += bar.Exists(i) ? u'1' : u'0';
        EXPECT_EQ(got, QString::fromLatin1(r.exists)) << r.nav << r.del;
        for (int i = 0; i < 8; ++i) {
            if (!bar.Exists(i)) {
                EXPECT_EQ(bar.CaptionText(i), 0);
            }
        }
    }
}

namespace {

// One character per button, tested in order: missing gives "-", hidden gives "h" whether enabled
// or not, and only a visible button shows 1 or 0.
QString Render(const ButtonBar::View& v)
{
    QString s;
    for (const auto& b : v) s += !b.exists ? u'-' : !b.visible ? u'h' : b.enabled ? u'1' : u'0';
    return s;
}

// Buttons from the given count upwards keep the View's defaults and render as missing. The count
// must not exceed the size of the View.
ButtonBar::View AllShown(int buttons)
{
    ButtonBar::View v;
    for (int i = 0; i < buttons; ++i) v[static_cast<size_t>(i)] = {true, true, true};
    return v;
}

} // namespace

TEST(ButtonBar, MasksEnableButtonsByPosition)
{
    ButtonBar bar(true, true);
    auto v = AllShown(8);
    // Blanks around the mask are dropped before positions are counted; a blank inside it, as in
    // "1x1 1111" below, takes a position and disables it.
    bar.ApplyMask(v, QStringLiteral("  11110011 "));
    EXPECT_EQ(Render(v), QStringLiteral("11110011"));
    // A shorter mask leaves the rest as they were; an empty one changes nothing.
    bar.ApplyMask(v, QStringLiteral("10"));
    EXPECT_EQ(Render(v), QStringLiteral("10110011"));
    bar.ApplyMask(v, QString());
    EXPECT_EQ(Render(v), QStringLiteral("10110011"));
    // Any character other than "1" disables; a disabled button stays visible.
    bar.ApplyMask(v, QStringLiteral("1x1 1111"));
    EXPECT_EQ(Render(v), QStringLiteral("10101111"));

    // A bar without navigation has two buttons; eight-character masks skip the missing ones.
    ButtonBar two(false, false);
    auto w = AllShown(2);
    two.SetState(S::Editing);
    two.ApplyMask(w, QStringLiteral("11111111"));
    EXPECT_EQ(Render(w), QStringLiteral("11------"));
    // Browsing without navigation, button 0 stands for "new" and is hidden.
    two.SetState(S::Browse);
    two.ApplyMask(w, QStringLiteral("11000000"));
    EXPECT_EQ(Render(w), QStringLiteral("h1------"));
    // The same view is used again, so this also shows that button 0, hidden while browsing,
    // becomes visible once input starts.
    two.SetState(S::Adding);
    two.ApplyMask(w, QStringLiteral("11000000"));
    EXPECT_EQ(Render(w), QStringLiteral("11------"));
}

TEST(ButtonBar, HalvesRoundToEven)
{
    struct Row {
        int num, den, want;
    };
    for (const Row& r : {Row{5940, 8, 742}, Row{5948, 8, 744}, Row{5932, 8, 742}, Row{5941, 8, 743}, Row{5943, 8, 743},
                         Row{4, 8, 0}, Row{12, 8, 2}, Row{-4, 8, 0}, Row{-12, 8, -2}, Row{-13, 8, -2}})
        EXPECT_EQ(ButtonBar::DivRoundHalfEven(r.num, r.den), r.want) << r.num << "/" << r.den;
}

TEST(ButtonBar, LayoutByAlignment)
{
    const int W = 9660, H = 6060; // (W - 60) / 8 = 1200, (H - 60) / 8 = 750
    struct Row {
        int align;
        int i;
        ButtonBar::Geometry g;
    };
    // Alignments 0 and 1 run across in steps of 1200, 2 and 3 run down in steps of 750: button 1
    // at alignment 3 has top 60 + 750 = 810. Alignment 4 gives no top, which hasTop reports.
    // Values outside 0 to 4, here 9 and -1, stack at the left edge in steps of 300.
    const Row rows[] = {
        {0, 0, {0, 60, true, 1200, 300}},
        {0, 3, {3600, 60, true, 1200, 300}},
        {1, 2, {2400, H - 360, true, 1200, 300}},
        {2, 0, {60, 60, true, 660, 750}},
        {2, 5, {60, 60 + 5 * 750, true, 660, 750}},
        {3, 1, {W - 720, 810, true, 660, 750}},
        {4, 2, {60 + 2 * 1200, 0, false, 1200, 300}},
        {9, 4, {0, 60 + 4 * 300, true, 660, 300}},
        {-1, 1, {0, 360, true, 660, 300}},
    };
    for (const Row& r : rows) {
        const auto g = ButtonBar::Layout(r.align, W, H)[static_cast<size_t>(r.i)];
        EXPECT_EQ(g.left, r.g.left) << r.align << "/" << r.i;
        EXPECT_EQ(g.top, r.g.top) << r.align << "/" << r.i;
        EXPECT_EQ(g.hasTop, r.g.hasTop) << r.align << "/" << r.i;
        EXPECT_EQ(g.width, r.g.width) << r.align << "/" << r.i;
        EXPECT_EQ(g.height, r.g.height) << r.align << "/" << r.i;
    }
    // Small forms keep the minimum sizes.
    const auto small = ButtonBar::Layout(0, 3000, 1000);
    // (3000 - 60) / 8 is about 367, below the minimum width of 660; the step follows the raised
    // width, so button 1 starts at 660.
    EXPECT_EQ(small[1].width, 660);
    EXPECT_EQ(small[1].left, 660);
    // (1000 - 60) / 8 is about 117, so the height is raised to 300.
    EXPECT_EQ(ButtonBar::Layout(2, 3000, 1000)[1].height, 300);
}
