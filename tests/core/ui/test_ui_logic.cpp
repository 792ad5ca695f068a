// Entry rules of the touch dialogs, tested without a screen.
#include "core/KeyboardLogic.h"
#include "core/ListOrder.h"
#include "core/ListPickerLogic.h"
#include "core/MsgBoxLogic.h"
#include "core/NumberPadLogic.h"
#include "core/UserInteraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using qv::KeyboardLogic;
using qv::ListPickerLogic;
using qv::MsgBoxLogic;
using qv::NumberPadLogic;
using Outcome = NumberPadLogic::Outcome;

// ---- message box ----

TEST(MsgBoxLogic, StylesChooseButtonsIconAndTimeoutAnswer)
{
    // Style is one number that adds up a button set, an icon and a default button. 36 is 4 + 32
    // and must give the same buttons as plain 4, just as 33 must give the same as 1.
    struct Case {
        int style;
        MsgBoxLogic::Buttons buttons;
        int timeoutAnswer;
    };
    const Case cases[] = {
        {4, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        {36, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        {1, MsgBoxLogic::Buttons::OkCancel, qv::vbCancel},
        {0, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        {16, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        {48, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        {64, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        // A question with an icon of its own keeps its buttons.
        {33, MsgBoxLogic::Buttons::OkCancel, qv::vbCancel},
        {20, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        {qv::vbYesNo | qv::vbExclamation, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        {qv::vbYesNo | qv::vbInformation, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        // Button sets the box does not have: OK alone.
        {3, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        {2 | qv::vbCritical, MsgBoxLogic::Buttons::OkOnly, qv::vbOK},
        // The data layer's error question: Yes/No, question, No as default.
        {qv::vbYesNo | qv::vbQuestion | qv::vbDefaultButton2, MsgBoxLogic::Buttons::YesNo, qv::vbNo},
        {qv::vbOKCancel | qv::vbDefaultButton2, MsgBoxLogic::Buttons::OkCancel, qv::vbCancel},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        EXPECT_EQ(MsgBoxLogic::ButtonsForStyle(c.style), c.buttons);
        // The expected buttons go in here, not the result of ButtonsForStyle, so an error in one
        // function does not hide or cause a failure in the other.
        EXPECT_EQ(MsgBoxLogic::TimeoutAnswer(c.buttons), c.timeoutAnswer);
    }
}

// An icon in the style wins over the buttons, so Yes/No with vbCritical shows Critical. The
// question icon has two forms: Question with Yes/No and QuestionBubble with OK/Cancel. The
// default-button flag must not change the choice.
TEST(MsgBoxLogic, IconFollowsTheStyle)
{
    using Icon = MsgBoxLogic::Icon;
    const std::pair<int, Icon> cases[] = {
        {qv::vbInformation, Icon::Information}, // a success message
        {qv::vbExclamation, Icon::Warning},
        {qv::vbCritical, Icon::Critical},
        {qv::vbYesNo | qv::vbQuestion, Icon::Question},
        {qv::vbYesNo | qv::vbCritical | qv::vbDefaultButton2, Icon::Critical},
        {qv::vbOKCancel | qv::vbQuestion | qv::vbDefaultButton2, Icon::QuestionBubble},
        // Without icon bits the buttons decide.
        {qv::vbYesNo, Icon::Question},
        {qv::vbOKCancel, Icon::QuestionBubble},
        {qv::vbOKOnly, Icon::Warning},
    };
    for (const auto& [style, icon] : cases) EXPECT_EQ(MsgBoxLogic::IconFor(style), icon) << style;
}

TEST(MsgBoxLogic, TimeoutSecondsDefaultAndRange)
{
    // Values from 1 to 32 are taken as they are. Zero, negative values and anything from 33 up
    // fall back to 15 seconds instead of being clamped to the nearest bound.
    const std::pair<int, int> cases[] = {{0, 15}, {4, 4}, {1, 1}, {32, 32}, {33, 15}, {-1, 15}, {1000, 15}};
    for (const auto& [in, out] : cases) EXPECT_EQ(MsgBoxLogic::TimeoutSeconds(in), out) << in;
}

TEST(MsgBoxLogic, ShortMessagesStartLower)
{
    const QString crlf = QStringLiteral("\r\n");
    struct Case {
        int length;
        int lineBreaks;
    };
    // The lengths sit on both sides of each step: up to 47 characters get three line breaks in
    // front, 48 to 99 get one, and 100 or more get none. An empty message still gets its three
    // breaks.
    for (const Case c : {Case{0, 3}, Case{47, 3}, Case{48, 1}, Case{99, 1}, Case{100, 0}, Case{250, 0}}) {
        const QString msg(c.length, u'x');
        EXPECT_EQ(MsgBoxLogic::PlaceMessage(msg), crlf.repeated(c.lineBreaks) + msg) << c.length;
    }
}

TEST(MsgBoxLogic, AYesNoMessageEndingInAParagraphKeepsThatQuestionApart)
{
    using B = MsgBoxLogic::Buttons;
    struct Case {
        const char* msg;
        B buttons;
        const char* text;
        // Empty when the message is not split; text then holds the whole message, leading line
        // breaks included.
        const char* question;
    };
    // The last paragraph becomes the question only if a blank line and some text stand before it.
    // The second row shows that \r\n breaks count too and that a break after the question is
    // dropped: "End now?\r\n" gives "End now?".
    const Case cases[] = {
        {"Error 5: locked\nModule: m\n\nEnd the program now?", B::YesNo, "Error 5: locked\nModule: m", "End the program now?"},
        {"Error\r\n\r\nEnd now?\r\n", B::YesNo, "Error", "End now?"},
        // A question alone, or a message without a blank line, stays whole.
        {"Delete the row?", B::YesNo, "Delete the row?", ""},
        {"\n\nDelete the row?", B::YesNo, "\n\nDelete the row?", ""},
        {"One\nTwo?", B::YesNo, "One\nTwo?", ""},
        // Only Yes/No boxes ask a question of their own.
        {"Saved.\n\nPrinted.", B::OkOnly, "Saved.\n\nPrinted.", ""},
        {"Saved.\n\nGo on?", B::OkCancel, "Saved.\n\nGo on?", ""},
    };
    for (const Case& c : cases) {
        const auto parts = MsgBoxLogic::SplitQuestion(QString::fromUtf8(c.msg), c.buttons);
        EXPECT_EQ(parts.text, QString::fromUtf8(c.text)) << c.msg;
        EXPECT_EQ(parts.question, QString::fromUtf8(c.question)) << c.msg;
    }
}

TEST(MsgBoxLogic, CountdownAnswersAfterMoreThanTheTimeoutInWholeSeconds)
{
    // Tick takes the milliseconds elapsed since the start, not the time since the last tick, and
    // cuts them to whole seconds. 4003 ms counts as 4, which is not more than 4, so the box
    // answers only at 5003 ms.
    qv::MsgCountdown fourSeconds(4);
    EXPECT_EQ(fourSeconds.Shown(), 4);
    // Ticks at 1..4 s: not yet; the tick after more than 4 whole seconds answers.
    for (int t = 1; t <= 4; ++t) EXPECT_FALSE(fourSeconds.Tick(t * 1000 + 3)) << t;
    EXPECT_EQ(fourSeconds.Shown(), 0);
    EXPECT_TRUE(fourSeconds.Tick(5003));
    // The shown number is the timeout minus the whole seconds, 4 - 5 here, so it is already below
    // zero once the countdown has answered.
    EXPECT_EQ(fourSeconds.Shown(), -1);

    // A timeout of 0 follows the same default as TimeoutSeconds. 15999 ms is still 15 whole
    // seconds and 16000 ms is the first moment past them; no earlier ticks are needed, as the
    // elapsed time alone decides.
    qv::MsgCountdown byDefault(0);
    EXPECT_EQ(byDefault.TimeoutSec(), 15);
    EXPECT_FALSE(byDefault.Tick(15999));
    EXPECT_TRUE(byDefault.Tick(16000));
}

// ---- number pad ----

namespace {

// Builds a pad that is ready for keys. The setup runs before Load because Load fills in limits
// still at 0 and must see AllowDecimal to do so. As setup is a plain function pointer, a lambda
// passed here cannot capture anything.
NumberPadLogic Pad(void (*setup)(NumberPadLogic&) = nullptr)
{
    NumberPadLogic p;
    if (setup) setup(p);
    p.Load();
    return p;
}

// Presses the keys for a typed string: digits, '.', 'C' clear, 'D' del, 'S' sign.
void Type(NumberPadLogic& p, const char* keys)
{
    // Maps a digit to its key constant through a table, so the tests do not rely on the constants
    // being consecutive.
    static const int digitKey[10] = {NumberPadLogic::Key0, NumberPadLogic::Key1, NumberPadLogic::Key2, NumberPadLogic::Key3,
                                     NumberPadLogic::Key4, NumberPadLogic::Key5, NumberPadLogic::Key6, NumberPadLogic::Key7,
                                     NumberPadLogic::Key8, NumberPadLogic::Key9};
    // '.' and 'C' press the same physical key, and the pad's AllowDecimal decides what it does: a
    // 'C' sent to a decimal pad types a point. Characters without a branch here are skipped
    // without a failure, so a typo in a key string goes unnoticed.
    for (const char* k = keys; *k; ++k) {
        if (*k >= '0' && *k <= '9')
            p.Press(digitKey[*k - '0']);
        else if (*k == '.' || *k == 'C')
            p.Press(NumberPadLogic::KeyPointOrClear);
        else if (*k == 'D')
            p.Press(NumberPadLogic::KeyDel);
        else if (*k == 'S')
            p.Press(NumberPadLogic::KeySign);
    }
}

} // namespace

// A limit left at 0 is replaced by Load: the length becomes 25, and the decimals become 2 if a
// point is allowed and stay 0 otherwise. Limits set beforehand are kept.
TEST(NumberPadLogic, LoadAppliesDefaults)
{
    NumberPadLogic plain = Pad();
    EXPECT_EQ(plain.MaxLength, 25);
    EXPECT_EQ(plain.MaxDecimal, 0);
    NumberPadLogic dec = Pad([](NumberPadLogic& p) { p.AllowDecimal = true; });
    EXPECT_EQ(dec.MaxDecimal, 2);
    NumberPadLogic set = Pad([](NumberPadLogic& p) {
        p.AllowDecimal = true;
        p.MaxDecimal = 1;
        p.MaxLength = 4;
    });
    EXPECT_EQ(set.MaxDecimal, 1);
    EXPECT_EQ(set.MaxLength, 4);
}

TEST(NumberPadLogic, EntryRules)
{
    // A maxLength of 0 means the default from Load, not a pad that accepts nothing.
    struct Case {
        const char* name;
        int maxLength;
        int maxDecimal;
        bool decimal;
        bool negative;
        const char* keys;
        const char* entry;
    };
    // A refused key is dropped and typing goes on: in "1.2.3" the second point is lost but the 3
    // still lands, giving "1.23". With a length of 3, "12." stays "12", since the point would take
    // the last place and leave no room for a decimal. The sign key rewrites the number, so "007"
    // becomes "-7", while digits alone keep their zeros, as in "0012". On an empty entry it sets a
    // lone minus that later digits follow.
    const Case cases[] = {
        {"length limit", 4, 0, false, false, "123456", "1234"},
        {"decimals limit", 0, 2, true, false, "1.234", "1.23"},
        {"one decimal", 0, 1, true, false, "12.55", "12.5"},
        {"second point refused", 0, 2, true, false, "1.2.3", "1.23"},
        {"point needs room for a digit", 3, 2, true, false, "12.", "12"},
        {"point at start", 0, 2, true, false, ".5", ".5"},
        {"clear key without decimals", 0, 0, false, false, "12C3", "3"},
        {"del", 0, 0, false, false, "123D", "12"},
        {"del on empty", 0, 0, false, false, "D", ""},
        {"sign negates", 0, 0, false, true, "5S", "-5"},
        {"sign twice", 0, 0, false, true, "5SS", "5"},
        {"sign gives plain text", 0, 2, true, true, "12.50S", "-12.5"},
        {"sign on zero", 0, 0, false, true, "0S", "-0"},
        {"sign on minus zero takes it away", 0, 0, false, true, "0SS", "0"},
        {"sign on empty then digits", 0, 0, false, true, "S7", "-7"},
        {"sign on lone minus", 0, 0, false, true, "SS", ""},
        {"sign without AllowNegative", 0, 0, false, false, "5S", "5"},
        {"sign keeps leading zeros out", 0, 0, false, true, "007S", "-7"},
        {"zeros of a code are kept", 0, 0, false, false, "0012", "0012"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NumberPadLogic p;
        p.MaxLength = c.maxLength;
        p.MaxDecimal = c.maxDecimal;
        p.AllowDecimal = c.decimal;
        p.AllowNegative = c.negative;
        // Load has to come after the fields are set and before the first key, or the zeros in the
        // table would stand as real limits.
        p.Load();
        Type(p, c.keys);
        EXPECT_EQ(p.Entry(), QString::fromLatin1(c.entry));
    }
}

// The zero check comes first, and an empty entry has the value 0. With allowZero off, an empty
// entry is therefore refused with 3674 even when allowEmpty is on. The refusal 3669 for an empty
// entry can be reached only when zero is allowed.
TEST(NumberPadLogic, OkChecksZeroThenEmpty)
{
    struct Case {
        const char* keys;
        bool allowZero;
        bool allowEmpty;
        Outcome outcome;
        int textId;
        int style;
    };
    // An entry without any digit, such as "-" or ".", also counts as zero, and so does "-0". ".05"
    // passes, which shows that the check looks at the value and not at the leading characters.
    const Case cases[] = {
        {"", false, false, Outcome::Refused, 3674, qv::vbExclamation}, // empty counts as zero
        {"", true, false, Outcome::Refused, 3669, qv::vbInformation},
        {"", true, true, Outcome::Accepted, 0, 0},
        {"", false, true, Outcome::Refused, 3674, qv::vbExclamation},
        {"0", false, false, Outcome::Refused, 3674, qv::vbExclamation},
        {"0S", false, false, Outcome::Refused, 3674, qv::vbExclamation}, // "-0"
        {"S", false, false, Outcome::Refused, 3674, qv::vbExclamation},  // lone minus
        {".", false, false, Outcome::Refused, 3674, qv::vbExclamation},  // lone point
        {"0", true, false, Outcome::Accepted, 0, 0},
        {"5", false, false, Outcome::Accepted, 0, 0},
        {".05", false, false, Outcome::Accepted, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        NumberPadLogic p;
        // Point and sign are both switched on so that the rows with "." and "S" really reach the
        // entry; otherwise the point key would clear and the sign key would be ignored.
        p.AllowDecimal = true;
        p.AllowNegative = true;
        p.AllowZero = c.allowZero;
        p.AllowEmpty = c.allowEmpty;
        p.Load();
        Type(p, c.keys);
        const QString before = p.Entry();
        EXPECT_EQ(p.Press(NumberPadLogic::KeyOk), c.outcome);
        // After an accepted entry both the text id and the style are 0, so a caller can read them
        // without a stale refusal.
        EXPECT_EQ(p.RefusalTextId(), c.textId);
        EXPECT_EQ(p.RefusalStyle(), c.style);
        EXPECT_EQ(p.Entry(), before); // a refusal keeps the entry
    }
}

TEST(NumberPadLogic, PasswordDisplayAndCancel)
{
    NumberPadLogic p = Pad([](NumberPadLogic& q) { q.Password = true; });
    EXPECT_EQ(p.Display(), QString()); // nothing typed, nothing shown
    Type(p, "4711");
    // Masking affects the display alone: one star for each character typed, while Entry keeps the
    // real digits.
    EXPECT_EQ(p.Display(), QString(4, u'*'));
    EXPECT_EQ(p.Entry(), QStringLiteral("4711"));
    EXPECT_EQ(p.Press(NumberPadLogic::KeyCancel), Outcome::Cancelled);
    // Cancel does not clear the entry. A caller has to go by the outcome and not by whether Entry
    // is empty.
    EXPECT_EQ(p.Entry(), QStringLiteral("4711"));
}

TEST(NumberPadLogic, CaptionsAndLanguageButton)
{
    NumberPadLogic plain = Pad();
    EXPECT_EQ(plain.FixedCaption(NumberPadLogic::Key7), QStringLiteral("7"));
    EXPECT_EQ(plain.FixedCaption(NumberPadLogic::Key0), QStringLiteral("0"));
    // A key has either a fixed caption or a text id to look up. The shared key has id 3147 while
    // it clears; once decimals are allowed it has the fixed caption "." and its id becomes 0.
    EXPECT_EQ(plain.CaptionTextId(NumberPadLogic::KeyPointOrClear), 3147);
    EXPECT_EQ(plain.CaptionTextId(NumberPadLogic::KeyCancel), 3164);
    EXPECT_EQ(plain.CaptionTextId(NumberPadLogic::KeyOk), 13003);
    EXPECT_EQ(plain.CaptionTextId(NumberPadLogic::KeyDel), 13012);
    EXPECT_EQ(plain.FixedCaption(NumberPadLogic::KeySign), QString());
    // Without AllowNegative the sign key has no caption and pressing it reports Ignored, which is
    // not the same as Refused: there is no message to show.
    EXPECT_EQ(plain.Press(NumberPadLogic::KeySign), Outcome::Ignored);
    NumberPadLogic full = Pad([](NumberPadLogic& q) {
        q.AllowDecimal = true;
        q.AllowNegative = true;
    });
    EXPECT_EQ(full.FixedCaption(NumberPadLogic::KeyPointOrClear), QStringLiteral("."));
    EXPECT_EQ(full.CaptionTextId(NumberPadLogic::KeyPointOrClear), 0);
    EXPECT_EQ(full.FixedCaption(NumberPadLogic::KeySign), QStringLiteral("-"));

    EXPECT_TRUE(NumberPadLogic::LanguageButtonVisible(1, true));
    EXPECT_FALSE(NumberPadLogic::LanguageButtonVisible(1, false));
    EXPECT_FALSE(NumberPadLogic::LanguageButtonVisible(0, true));
}

TEST(NumberPadLogic, LeadingValueAndNegation)
{
    // The number at the front is read and the rest is ignored, so "3x" gives 3. Text with no
    // number at the front gives 0 and not an error, which is what lets the OK check treat "", "."
    // and "-" as zero.
    const std::pair<const char*, double> values[] = {{"", 0},        {".", 0},   {"-", 0},      {"-0", 0},
                                                     {"12.5", 12.5}, {"-7", -7}, {".25", 0.25}, {"3x", 3}};
    for (const auto& [text, v] : values) EXPECT_DOUBLE_EQ(NumberPadLogic::LeadingValue(QString::fromLatin1(text)), v) << text;
    // Negating also drops trailing zeros and a bare point, so "5." becomes "-5". The 25-digit row
    // is as long as the default limit allows; a double holds only about 17 significant digits, so
    // a round trip through one would change the number.
    const std::pair<const char*, const char*> negated[] = {{"12.50", "-12.5"},
                                                           {"-7", "7"},
                                                           {"5.", "-5"},
                                                           {"0.10", "-0.1"},
                                                           {"1234567890123456789012345", "-1234567890123456789012345"}};
    for (const auto& [in, out] : negated)
        EXPECT_EQ(NumberPadLogic::Negated(QString::fromLatin1(in)), QString::fromLatin1(out)) << in;
}

// ---- on-screen keyboard ----

TEST(KeyboardLogic, FiftyTwoCapitalKeysInFourRows)
{
    const QStringList& keys = KeyboardLogic::Captions();
    ASSERT_EQ(keys.size(), 52);
    // The probes are the first and last key of each row of 13. Index 38 is 2 * 13 + 12, hence row
    // 2 and column 12, both counted from 0. The key tests below address keys by these indexes, so
    // moving a caption breaks them too.
    const std::pair<int, const char*> probes[] = {{0, "1"},  {12, "<-"}, {13, "Q"}, {25, "\\"},
                                                  {26, "A"}, {38, "LF"}, {39, "Z"}, {51, "%"}};
    for (const auto& [i, caption] : probes) EXPECT_EQ(keys[i], QString::fromLatin1(caption)) << i;
    EXPECT_EQ(KeyboardLogic::Row(38), 2);
    EXPECT_EQ(KeyboardLogic::Column(38), 12);
    for (const QString& k : keys) EXPECT_EQ(k, k.toUpper()) << "no lower case on the keys";
}

TEST(KeyboardLogic, KeysEditTheText)
{
    // Key 13 is "Q", key 12 is "<-", which removes the last character, and key 38 is "LF", which
    // adds a line break instead of its caption.
    EXPECT_EQ(KeyboardLogic::Press(QStringLiteral("AB"), 13), QStringLiteral("ABQ"));
    EXPECT_EQ(KeyboardLogic::Press(QStringLiteral("AB"), 12), QStringLiteral("A"));
    EXPECT_EQ(KeyboardLogic::Press(QString(), 12), QString());
    EXPECT_EQ(KeyboardLogic::Press(QStringLiteral("AB"), 38), QStringLiteral("AB\n"));
    EXPECT_EQ(KeyboardLogic::Space(QStringLiteral("AB")), QStringLiteral("AB "));
    // At the limit, letters and spaces leave the text unchanged, but the delete key must still
    // work or a full note could not be shortened.
    const QString full(KeyboardLogic::kMaxLength, u'X');
    EXPECT_EQ(KeyboardLogic::Press(full, 13), full);
    EXPECT_EQ(KeyboardLogic::Space(full), full);
    EXPECT_EQ(KeyboardLogic::Press(full, 12).size(), KeyboardLogic::kMaxLength - 1);
    // An index outside the 52 keys changes nothing.
    EXPECT_EQ(KeyboardLogic::Press(QStringLiteral("A"), 99), QStringLiteral("A"));
}

// The limit is 200 or the length the text had before the edit, whichever is greater. A note of 250
// may go to 249 but not to 251. Cutting it to 200 at the first edit would destroy text that the
// user did not touch.
TEST(KeyboardLogic, TheLimitStopsGrowthButKeepsALongerNoteWhole)
{
    const QString note200(KeyboardLogic::kMaxLength, u'N');
    const QString note250(250, u'N');
    struct Case {
        const char* name;
        QString before;
        QString after;
        QString kept;
    };
    const Case cases[] = {
        {"typing below the limit", QStringLiteral("AB"), QStringLiteral("ABC"), QStringLiteral("ABC")},
        {"a paste past the limit is cut at 200", QStringLiteral("AB"), QStringLiteral("AB") + note250,
         (QStringLiteral("AB") + note250).left(200)},
        {"typing at the limit", note200, note200 + u'X', note200},
        {"a longer note handed in stays whole", note250, note250, note250},
        {"a longer note may shrink", note250, note250.left(249), note250.left(249)},
        {"a longer note does not grow", note250, note250 + u'X', note250},
    };
    for (const auto& c : cases) EXPECT_EQ(KeyboardLogic::Limit(c.before, c.after), c.kept) << c.name;
}

TEST(KeyboardLogic, AnEditInTheMiddleOfAFullNoteLosesWhatDoesNotFitNotTheNotesEnd)
{
    // The distinct ending "LAST" makes a wrong cut visible: if the tail were trimmed instead of
    // the inserted letter, the result would no longer end in it.
    const QString full = QString(KeyboardLogic::kMaxLength - 4, u'N') + QStringLiteral("LAST");
    const QString note250(250, u'P');
    struct Case {
        const char* name;
        QString before;
        QString after;
        QString kept;
        // Position right behind the part of the insertion that was kept. A refused letter leaves
        // the caret where it was before the key, for example at 50.
        int caret;
    };
    // In the third row 3 + 250 + 3 makes 256 characters, 56 too many. They come off the end of the
    // paste, which keeps 194, and the caret lands at 3 + 194 = 197. In the last row the text
    // behind the paste has 4 characters, so 193 fit and the caret is at 196.
    const Case cases[] = {
        {"a letter typed at the start", full, u'X' + full, full, 0},
        {"a letter typed in the middle", full, full.left(50) + u'X' + full.mid(50), full, 50},
        {"a paste in the middle", QStringLiteral("AB END"), QStringLiteral("AB ") + note250 + QStringLiteral("END"),
         QStringLiteral("AB ") + note250.left(194) + QStringLiteral("END"), 197},
        {"a paste over a selection", QStringLiteral("AB xx END"), QStringLiteral("AB ") + note250 + QStringLiteral(" END"),
         QStringLiteral("AB ") + note250.left(193) + QStringLiteral(" END"), 196},
    };
    for (const auto& c : cases) {
        const KeyboardLogic::Kept k = KeyboardLogic::LimitEdit(c.before, c.after);
        EXPECT_EQ(k.text, c.kept) << c.name;
        // This formula holds because no text in the table starts out longer than 200; for such a
        // text the higher limit of its old length would apply.
        EXPECT_EQ(k.text.size(), std::min<qsizetype>(c.after.size(), KeyboardLogic::kMaxLength)) << c.name;
        EXPECT_EQ(k.caret, c.caret) << c.name;
    }
    // A pasted character of two code units that does not fit whole is left out whole.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    // The next check means something only if the character really takes two UTF-16 units, so the
    // test stops here if it does not.
    ASSERT_EQ(face.size(), 2);
    // With 199 units there is room for one more, but the character needs two. A plain cut at 200
    // would leave half a surrogate pair at the end, so the text stays at 199.
    const QString almost(KeyboardLogic::kMaxLength - 1, u'N');
    EXPECT_EQ(KeyboardLogic::Limit(almost, almost + face), almost);
}

// ---- list pickers ----

TEST(ListPickerLogic, CodeLinePadsToTen)
{
    struct Case {
        qv::Value code;
        const char* line;
    };
    // The code is padded to ten characters: "AB" gets eight spaces, and a null code gives ten. A
    // code of exactly ten runs straight into the text, while a longer one is not cut and gets a
    // single space instead.
    const Case cases[] = {
        {qv::Value(QStringLiteral("AB")), "AB        Soup"},
        {qv::Value::null(), "          Soup"},
        {qv::Value(QStringLiteral("ABCDEFGHIJ")), "ABCDEFGHIJSoup"},
        {qv::Value(QStringLiteral("ABCDEFGHIJK")), "ABCDEFGHIJK Soup"},
        {qv::Value(42), "42        Soup"},
    };
    for (const auto& c : cases) EXPECT_EQ(ListPickerLogic::CodeLine(c.code, qv::Value("Soup")), QString::fromLatin1(c.line));
    EXPECT_EQ(ListPickerLogic::CodeLine(qv::Value("A"), qv::Value::null()), QStringLiteral("A         "));
}

TEST(ListPickerLogic, IdOfKeepsCodesApart)
{
    // out is the id as a 32-bit number, or 0 if the value does not fit that form; text is the id
    // as written. Because "F001", null and 5000000000 all give 0, only the text can tell them
    // apart.
    struct Case {
        qv::Value id;
        int32_t out;
        const char* text;
    };
    const Case cases[] = {
        {qv::Value(17), 17, "17"},  {qv::Value(QStringLiteral("17")), 17, "17"}, {qv::Value(QStringLiteral("F001")), 0, "F001"},
        {qv::Value::null(), 0, ""}, {qv::Value(5000000000LL), 0, "5000000000"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ListPickerLogic::IdOf(c.id), c.out) << c.text;
        EXPECT_EQ(ListPickerLogic::IdText(c.id), QString::fromLatin1(c.text));
    }
}

TEST(ListPickerLogic, ReadRowsFillsMissingColumnsAndIgnoresAClosedRecordset)
{
    // The recordset has one text column besides the id, but two are asked for below. The missing
    // one must come back as an empty string, so that each row has the number of texts the caller
    // counts on.
    qv::Recordset rs({QStringLiteral("id"), QStringLiteral("name")},
                     {{qv::Value(1), qv::Value("One")}, {qv::Value(2), qv::Value::null()}});
    const auto rows = ListPickerLogic::ReadRows(rs, 2);
    // Stops the test on a wrong count, as the lines below index into the rows.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].texts, QStringList({QStringLiteral("One"), QString()}));
    EXPECT_EQ(rows[1].id.toInt(), 2);
    EXPECT_TRUE(ListPickerLogic::ReadRows(qv::Recordset(), 1).empty());
}

TEST(PickCursor, StartsOnLastRowAndStopsAtTheEnds)
{
    qv::PickCursor c;
    // Three rows have the indexes 0 to 2, so the cursor starts at 2. Down has no effect there, and
    // the third Up finds it already at 0: there is no wrapping round.
    c.Reset(3);
    EXPECT_EQ(c.Current(), 2);
    c.Down();
    EXPECT_EQ(c.Current(), 2);
    c.Up();
    c.Up();
    c.Up();
    EXPECT_EQ(c.Current(), 0);
    // With no rows there is no current row, and moving must not create one.
    c.Reset(0);
    EXPECT_FALSE(c.HasRow());
    c.Up();
    c.Down();
    EXPECT_FALSE(c.HasRow());
}

TEST(PanelPager, PagesLongListsAndKeepsShortOnesOnOnePage)
{
    struct Case {
        int entries;
        int pageSize;
        int pages;
        int onLastPage;
    };
    // Full and partly filled pages are both covered: 20 entries fill exactly one page without an
    // empty second one, and 41 need three, the last with a single entry. An empty list still has
    // one page.
    for (const Case c : {Case{0, 20, 1, 0}, Case{7, 20, 1, 7}, Case{20, 20, 1, 20}, Case{30, 20, 2, 10}, Case{41, 20, 3, 1},
                         Case{12, 10, 2, 2}}) {
        SCOPED_TRACE(c.entries);
        qv::PanelPager p(c.entries, c.pageSize);
        EXPECT_EQ(p.PageCount(), c.pages);
        EXPECT_FALSE(p.HasPrevious());
        for (int i = 1; i < c.pages; ++i) p.Next();
        EXPECT_FALSE(p.HasNext());
        EXPECT_EQ(p.CountOnPage(), c.onLastPage);
        // An empty list has no last entry to look up; the index would be -1.
        if (c.onLastPage > 0) {
            EXPECT_EQ(p.EntryAt(c.onLastPage - 1), c.entries - 1);
        }
        // The slot behind the last entry gives -1, also when the page is full, so a panel can ask
        // for any slot and leave the ones with -1 blank.
        EXPECT_EQ(p.EntryAt(c.onLastPage), -1);
        // Next on the last page must stay there and not run past the end.
        p.Next();
        EXPECT_EQ(p.Page(), c.pages - 1);
    }
}

// ---- order of a sorted list ----

TEST(ListTextLess, MixedNumbersAndNamesSortTheSameWhateverTheOrderBefore)
{
    // Table names as a floor has them: plain numbers beside names with letters.
    const QStringList names{QStringLiteral("10"),  QStringLiteral("2"),  QStringLiteral("1A"),  QStringLiteral("1"),
                            QStringLiteral("10A"), QStringLiteral("2A"), QStringLiteral("Bar"), QStringLiteral("3"),
                            QStringLiteral("12"),  QStringLiteral("11"), QStringLiteral(""),    QStringLiteral("9")};
    // The empty name comes first, then the plain numbers by value, then everything else as text.
    // That is why "10A" stands before "1A": at the second character '0' sorts before 'A'.
    const QStringList expected{QStringLiteral(""),    QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("3"),
                               QStringLiteral("9"),   QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12"),
                               QStringLiteral("10A"), QStringLiteral("1A"), QStringLiteral("2A"), QStringLiteral("Bar")};
    // A fixed seed makes the generator deliver the same sequence in each run, so a failing round
    // can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 50; ++round) {
        QStringList rows = names;
        std::shuffle(rows.begin(), rows.end(), random);
        // Sorting needs a consistent order. If numbers were compared by value but mixed pairs as
        // text, 2 < 10, "10" < "1A" and "1A" < "2" would form a circle, and the result would
        // depend on the order before. Putting all numbers ahead of the other names avoids that.
        std::stable_sort(rows.begin(), rows.end(), qv::ListTextLess);
        ASSERT_EQ(rows.join(u' '), expected.join(u' ')) << "round " << round;
    }
}

TEST(ListTextLess, PairsCompareAsNumbersOnlyWhenBothAreNumbers)
{
    struct Case {
        const char* a;
        const char* b;
        bool less;
    };
    // "1,200.50" counts as 1200.5 and so is not less than 950, though as text it would be. "apple"
    // before "Banana" shows that case is ignored. "Nan" and "Inf" must be names, although many
    // number parsers accept them: a real NaN compares false with everything and would upset the
    // sort.
    const Case cases[] = {
        {"9", "10", true},    {"1,200.50", "950", false}, {"-5", "2", true},    {"apple", "Banana", true},
        {"", "0", true},      {"12", "Bar", true},        {"Bar", "12", false}, {"Nan", "Lee", false},
        {"Lee", "Nan", true}, {"Inf", "5", false},        {"5", "Inf", true},   {"5", "Nan", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(qv::ListTextLess(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.less) << c.a << " < " << c.b;
}
