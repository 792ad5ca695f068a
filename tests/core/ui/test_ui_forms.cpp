// Each touch dialog opened on the offscreen platform and driven through its buttons.
#include "core/KeyboardLogic.h"
#include "core/MaintenanceLogic.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/ui/DateEditFormat.h"
#include "core/ui/ListPickers.h"
#include "core/ui/MaintenanceFrame.h"
#include "core/ui/PanelPickers.h"
#include "core/ui/QtUserInteraction.h"
#include "core/ui/TextEntryDialogs.h"
#include "core/ui/frmKeyBoard.h"
#include "core/ui/frmNumPad.h"
#include "core/ui/frmShowMsg.h"
#include "support/TestSupport.h"
#include "support/UiTestSupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>

namespace {

using Script = qvtest::DialogScript;
using qvtest::Caption;
using qvtest::Click;
using qvtest::Shows;

// Opens the touch dialogs and presses their buttons by object name, then checks what they show and
// what they hand back. A typical test prepares rows or the language, queues handlers in a Script
// by dialog type, and makes a call that blocks until the dialog closes, so the handlers have to be
// queued before it. Handlers of one type are used up in the order they were added, which is how a
// login, with two pads in a row, is scripted. After the call the test reads CancelForm and the
// result getters. The language, its mode and the connection are program-wide state in qv::g(), so
// the tests that walk through the languages set the index back to 0 at their end.
QString T(long n) { return qvui::Text(n); }

// Base of the tests that need the program's databases. The recorded messages in user, the test
// folder dir and ErrorLog are inherited from QvTest, so a handler that looks at user has to
// capture this.
class FormTest : public qvtest::QvTest {
protected:
    void SetUp() override
    {
        // The override replaces the base's set-up, so it has to be called by hand, and before
        // OpenDatabases, which builds on it.
        QvTest::SetUp();
        OpenDatabases();
    }
    // Runs on the program-wide connection, the one the dialogs read through, so tables and rows
    // made here are there when a dialog runs its query.
    void Exec(const QString& sql) { qv::g().gConn->Execute(sql); }
};

// ---- message box ----

TEST_F(FormTest, TheWholeErrorReportCanBeReadAndAnswered)
{
    // The order must follow gLangIndex: 0 English, 1 Traditional Chinese, 2 Simplified Chinese.
    // The name goes into the picture's file name.
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        QString text = T(2110);
        text.replace(QStringLiteral("%s1"), QStringLiteral("/srv/quorvane/program/resterr.log"));
        text.replace(QStringLiteral("%s2"), QStringLiteral("1555"));
        // The repeated sentence is 41 characters long, so twelve of them put 492 characters into
        // the report. That forces the text to scroll; with a short text the checks on height and
        // overlap below would prove little.
        text.replace(QStringLiteral("%s3"), QStringLiteral("UNIQUE constraint failed: P_CheckDtls.id ").repeated(12));
        text.replace(QStringLiteral("%s4"), QStringLiteral("modCheckDtl"));
        text.replace(QStringLiteral("%s5"), QStringLiteral("NewCheckDtl"));
        frmShowMsg box;
        box.SetMsg(text);
        box.SetMsgStyle(qv::vbYesNo | qv::vbCritical | qv::vbDefaultButton2);
        box.show();
        // The box is shown without exec, so no event loop is running. Pending layout work has to
        // be handled here, or the sizes measured below would not be the final ones.
        QApplication::processEvents();
        // The box stays on the screen, and the label is never squeezed: what does not fit scrolls.
        EXPECT_LE(box.frameGeometry().height(), box.screen()->availableGeometry().height());
        auto* label = box.findChild<QLabel*>(QStringLiteral("lblMsg"));
        ASSERT_NE(label, nullptr);
        // A wrapped label needs more height the narrower it is, so its height is held against what
        // it needs at the width it really got. Anything less would cut off lines.
        EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        // Nothing overlaps: the text's area ends above the buttons.
        auto* scroll = box.findChild<QWidget*>(QStringLiteral("scrollMsg"));
        auto* yes = box.findChild<QWidget*>(QStringLiteral("cmdYes"));
        ASSERT_TRUE(scroll && yes);
        // The scroll area and the buttons may have different parents, so both edges are converted
        // to the box's own coordinates before they are compared. The lower edge is the point at
        // the widget's own height.
        EXPECT_LE(scroll->mapTo(&box, QPoint(0, scroll->height())).y(), yes->mapTo(&box, QPoint(0, 0)).y());
        EXPECT_GE(box.height(), box.layout()->minimumSize().height());
        // The question stands whole between the scrolled text and Yes/No, whatever the text's length.
        const QString question = T(2110).section(QStringLiteral("\n"), -1);
        // The question is the last line of the template, since section with -1 takes what follows
        // the final line break. It holds none of the placeholders replaced above, so it can be
        // compared as it stands. It must be missing from lblMsg, or it would be shown twice.
        EXPECT_FALSE(label->text().contains(question));
        auto* asked = box.findChild<QLabel*>(QStringLiteral("lblQuestion"));
        ASSERT_NE(asked, nullptr);
        EXPECT_TRUE(asked->isVisible());
        EXPECT_EQ(asked->text(), question);
        EXPECT_GE(asked->height(), asked->heightForWidth(asked->width()));
        EXPECT_GE(asked->mapTo(&box, QPoint(0, 0)).y(), scroll->mapTo(&box, QPoint(0, scroll->height())).y());
        EXPECT_LE(asked->mapTo(&box, QPoint(0, asked->height())).y(), yes->mapTo(&box, QPoint(0, 0)).y());
        EXPECT_TRUE(Shows(box, QStringLiteral("cmdYes")));
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        // Saving a picture does not create folders, so the folder is made first; mkpath also
        // succeeds when it is already there. The result of save is not checked, so a picture that
        // cannot be written does not fail the test.
        QDir().mkpath(folder);
        box.grab().save(folder + QStringLiteral("/error-report-") + names[lang] + QStringLiteral(".png"));
        box.hide();
    }
    // The index outlives this test's own objects, so it is put back for whatever runs next in the
    // same process.
    qv::g().gLangIndex = 0;
}

// The handler only looks and presses nothing, so the answer has to come from the box's own
// countdown. Style 36 is 4 for Yes and No plus 32 for the question icon, and the empty title is
// replaced by text 4142.
TEST_F(FormTest, ShowMsgAnswersNoByItselfAfterItsTimeout)
{
    QtUserInteraction qtui;
    Script s;
    s.On<frmShowMsg>([](frmShowMsg& box) {
        EXPECT_EQ(box.windowTitle(), T(4142));
        // Read while the full second is still on display, before the countdown ends.
        EXPECT_EQ(Caption(box, QStringLiteral("lblSec")), QStringLiteral("1"));
        EXPECT_TRUE(Shows(box, QStringLiteral("cmdYes")));
        EXPECT_TRUE(Shows(box, QStringLiteral("cmdNo")));
        EXPECT_FALSE(Shows(box, QStringLiteral("cmdOk")));
        EXPECT_FALSE(Shows(box, QStringLiteral("cmdOkOnly")));
        EXPECT_EQ(Caption(box, QStringLiteral("cmdYes")), T(341));
        // A one-line message is set with three line breaks in front of it, and the label's text
        // includes them.
        EXPECT_EQ(Caption(box, QStringLiteral("lblMsg")), QStringLiteral("\n\n\nDelete the row?"));
        // Style 36 carries no flag for a default button, yet the focus is on No, the same answer
        // the timeout gives.
        EXPECT_EQ(box.focusWidget(), box.findChild<QAbstractButton*>(QStringLiteral("cmdNo")));
    });
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(qtui.ShowMsg(QStringLiteral("Delete the row?"), 36, QString(), 1), qv::vbNo);
    // The lower bound shows that the box waited its whole second instead of closing at once. The
    // upper bound leaves about three seconds of slack for opening the box on a slow machine.
    EXPECT_GE(t.elapsed(), 1000);
    EXPECT_LT(t.elapsed(), 4000);
}

TEST_F(FormTest, ShowMsgButtonsGiveTheirAnswers)
{
    struct Case {
        int style;
        const char* press;
        int answer;
        const char* hidden;
    };
    // The low part of the style picks the buttons and the part from 16 upwards the icon, so 52 (4
    // for Yes/No plus 48 for the exclamation mark) must still offer Yes and No. Style 48 alone has
    // 0 in the low part and shows cmdOkOnly, which is a different button from the cmdOk that
    // stands beside Cancel.
    const Case cases[] = {
        {36, "cmdYes", qv::vbYes, "cmdOkOnly"},
        {4, "cmdNo", qv::vbNo, "cmdCancel"},
        {1, "cmdOk", qv::vbOK, "cmdYes"},
        {1, "cmdCancel", qv::vbCancel, "cmdOkOnly"},
        {48, "cmdOkOnly", qv::vbOK, "cmdCancel"},
        // A question with an icon of its own can be answered as asked.
        {qv::vbOKCancel | qv::vbQuestion, "cmdCancel", qv::vbCancel, "cmdOkOnly"},
        {qv::vbYesNo | qv::vbExclamation, "cmdYes", qv::vbYes, "cmdOkOnly"},
    };
    QtUserInteraction qtui;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        Script s;
        s.On<frmShowMsg>([&c](frmShowMsg& box) {
            EXPECT_EQ(box.windowTitle(), QStringLiteral("Title"));
            EXPECT_FALSE(Shows(box, QString::fromLatin1(c.hidden)));
            Click(box, QString::fromLatin1(c.press));
        });
        EXPECT_EQ(qtui.ShowMsg(QStringLiteral("Text"), c.style, QStringLiteral("Title"), 0), c.answer);
    }
}

TEST_F(FormTest, ShowMsgCloseBoxGivesTheAnswerOfABoxLeftAlone)
{
    QtUserInteraction qtui;
    // Closing gives No for Yes/No (4), Cancel for OK/Cancel (1) and OK for an information box with
    // OK alone (64). The casts make all three pairs the same type, which a braced list in a range
    // loop needs.
    for (const auto& [style, answer] :
         {std::pair{4, int(qv::vbNo)}, std::pair{1, int(qv::vbCancel)}, std::pair{64, int(qv::vbOK)}}) {
        Script s;
        s.On<frmShowMsg>([](frmShowMsg& box) { box.close(); });
        EXPECT_EQ(qtui.ShowMsg(QStringLiteral("Text"), style, QString(), 0), answer) << style;
    }
}

TEST_F(FormTest, DataLayerErrorShowsTheRealYesNoBox)
{
    QtUserInteraction qtui;
    // The data layer asks through the registered interaction. Registering the Qt one before the
    // query makes it open a real dialog, where other tests find the message recorded in user.
    qv::SetUserInteraction(&qtui);
    Script s;
    s.On<frmShowMsg>([](frmShowMsg& box) {
        EXPECT_EQ(box.windowTitle(), QStringLiteral("Error!"));
        EXPECT_TRUE(Shows(box, QStringLiteral("cmdYes")));
        // The caller below gives no timeout; the 15 seconds come from the data layer's own error
        // box.
        EXPECT_EQ(Caption(box, QStringLiteral("lblSec")), QStringLiteral("15"));
        Click(box, QStringLiteral("cmdNo"));
    });
    // The column does not exist, so the query fails and the error box opens inside this call.
    // After No is pressed the call returns an empty value, and the module name passed here is
    // found in the error log.
    const qv::Value v = bas_common::GetSingleValue(QStringLiteral("SELECT nosuchcolumn FROM sysinfo"), {},
                                                   QStringLiteral("modTest"), QStringLiteral("Probe"));
    EXPECT_TRUE(v.isEmpty());
    EXPECT_TRUE(ErrorLog().contains(QStringLiteral("modTest")));
}

TEST_F(FormTest, EndProgramEndsAtOnce)
{
    // In this style the child process starts the test program anew and runs this test from its
    // beginning, set-up included, instead of going on from a fork of a process that may already
    // have threads. It must be set before EXPECT_EXIT. The child thus has a test folder of its own
    // to remove, and the 3 handed to EndProgram must come out as its exit code.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child ends at once, past every destructor: it takes its test folder away first.
    EXPECT_EXIT(
        {
            dir.remove();
            QtUserInteraction().EndProgram(3);
        },
        ::testing::ExitedWithCode(3), "");
}

TEST_F(FormTest, MsgBoxDontAskAgainTakesAwayNo)
{
    frmMsgBox box;
    box.SetMsgBody(QStringLiteral("Print the check?"));
    Script s;
    s.On<frmMsgBox>([](frmMsgBox& b) {
        EXPECT_FALSE(Shows(b, QStringLiteral("cmdOk")));
        b.findChild<QAbstractButton*>(QStringLiteral("ckDontAskAgain"))->click();
        // Index 0 is Yes and index 1 is No. Once the box is ticked Yes is the answer left, and
        // Response gives vbYes after it.
        EXPECT_FALSE(b.findChild<QAbstractButton*>(QStringLiteral("cmdYesNo_1"))->isEnabled());
        Click(b, QStringLiteral("cmdYesNo_0"));
    });
    box.exec();
    EXPECT_EQ(box.Response(), qv::vbYes);

    // A message with OK alone has no question to stop asking.
    frmMsgBox note;
    note.SetMsgBody(QStringLiteral("Invalid login ID or password."));
    // Type 1 turns the question into a plain message with a single OK. Without this call, as in
    // the first half, the box offers Yes and No.
    note.SetButtonsType(1);
    s.On<frmMsgBox>([](frmMsgBox& b) {
        EXPECT_TRUE(Shows(b, QStringLiteral("cmdOk")));
        EXPECT_FALSE(Shows(b, QStringLiteral("ckDontAskAgain")));
        Click(b, QStringLiteral("cmdOk"));
    });
    note.exec();
    // OK on a plain message is not recorded as an answer: Response stays 0 and does not become
    // vbOK, so a caller cannot tell from it that OK was pressed.
    EXPECT_EQ(note.Response(), 0);
}

// ---- number pad ----

TEST_F(FormTest, NumPadTakesDecimalsUpToItsLimit)
{
    frmNumPad pad;
    pad.SetAllowDecimal(true);
    pad.SetDisplayPrompt(QStringLiteral("Price"));
    Script s;
    s.On<frmNumPad>([](frmNumPad& p) {
        EXPECT_EQ(p.windowTitle(), T(3919));
        EXPECT_EQ(Caption(p, QStringLiteral("lbpPrompt")), QStringLiteral("Price"));
        // Key 9 has two roles: it is the decimal point when decimals are allowed, and carries text
        // 3147 on a pad without them, as the next test checks.
        EXPECT_EQ(Caption(p, QStringLiteral("cmdNumPad_9")), QStringLiteral("."));
        EXPECT_EQ(Caption(p, QStringLiteral("cmdNumPad_12")), T(3164));
        EXPECT_FALSE(Shows(p, QStringLiteral("cmdLanguage")));
        // The digit keys are numbered from the top row down: 0 to 2 are 7 8 9, 3 to 5 are 4 5 6, 6
        // to 8 are 1 2 3, and 10 is 0. The presses build 1.23; the 4 would be a third decimal and
        // the last key a second point, so both are ignored.
        for (int key : {6, 9, 7, 8, 3, 9}) // 1 . 2 3 4 .
            Click(p, QStringLiteral("cmdNumPad_%1").arg(key));
        EXPECT_EQ(Caption(p, QStringLiteral("lblNumDisplay")), QStringLiteral("1.23"));
        Click(p, QStringLiteral("cmdNumPad_11"));
    });
    pad.exec();
    EXPECT_FALSE(pad.CancelForm());
    EXPECT_EQ(pad.NumberEntered(), QStringLiteral("1.23"));
}

TEST_F(FormTest, NumPadRefusesZeroAndStaysOpen)
{
    frmNumPad pad;
    Script s;
    // A pad with nothing set takes neither decimals nor a sign. The first press of key 11, which
    // accepts the entry, comes before any digit, and nothing entered is refused just as zero is.
    s.On<frmNumPad>([this](frmNumPad& p) {
        EXPECT_EQ(Caption(p, QStringLiteral("cmdNumPad_9")), T(3147));
        EXPECT_EQ(Caption(p, QStringLiteral("cmdNumPad_14")), QString());
        Click(p, QStringLiteral("cmdNumPad_11"));
        // The next lines read the first recorded message, so the handler has to stop here if there
        // is none. ASSERT leaves only the handler, not the test around it.
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_EQ(user.shown[0].message, T(3674));
        EXPECT_EQ(user.shown[0].style, 48);
        EXPECT_TRUE(p.isVisible());
        // The sign key of a pad without negatives is not shown (no blank key on the pad).
        EXPECT_FALSE(Shows(p, QStringLiteral("cmdNumPad_14")));
        Click(p, QStringLiteral("cmdNumPad_10"));
        Click(p, QStringLiteral("cmdNumPad_4"));
        Click(p, QStringLiteral("cmdNumPad_11"));
        EXPECT_EQ(user.shown.size(), 1u); // "05" reads 5: accepted
    });
    pad.exec();
    EXPECT_FALSE(pad.CancelForm());
    // The entry comes back as the text that was keyed, leading zero included; its number is used
    // only to decide whether it is zero.
    EXPECT_EQ(pad.NumberEntered(), QStringLiteral("05"));
}

TEST_F(FormTest, NumPadPasswordHidesTheEntryAndCancelKeepsIt)
{
    frmNumPad pad;
    pad.SetPassword(true);
    Script s;
    s.On<frmNumPad>([](frmNumPad& p) {
        EXPECT_EQ(Caption(p, QStringLiteral("lblNumDisplay")), QString()); // no stars before a key
        for (int key : {6, 7, 8}) Click(p, QStringLiteral("cmdNumPad_%1").arg(key));
        EXPECT_EQ(Caption(p, QStringLiteral("lblNumDisplay")), QString(3, u'*'));
        Click(p, QStringLiteral("cmdNumPad_12"));
    });
    pad.exec();
    EXPECT_TRUE(pad.CancelForm());
    // The stars are for display only, and the getter gives the real digits. Cancel does not clear
    // them either, so a caller has to look at CancelForm before it uses the entry.
    EXPECT_EQ(pad.NumberEntered(), QStringLiteral("123"));
}

// The login pad in each language: an empty password box before a key (no stars), and no blank
// key (the sign key of a pad without negatives is not shown).
TEST_F(FormTest, TheLoginPadStartsEmptyWithoutABlankKey)
{
    const char* names[] = {"en", "zh-Hant", "zh-Hans"};
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmNumPad pad;
        pad.SetIsLogin(true);
        pad.SetPassword(true);
        pad.SetDisplayPrompt(T(3733));
        // The pad is only looked at, so it is shown without exec and needs no Script. It is built
        // anew for each language, after the index is set, so its captions are read in that
        // language.
        pad.show();
        QApplication::processEvents();
        EXPECT_EQ(Caption(pad, QStringLiteral("lblNumDisplay")), QString());
        EXPECT_FALSE(Shows(pad, QStringLiteral("cmdNumPad_14")));
        EXPECT_TRUE(Shows(pad, QStringLiteral("cmdNumPad_13")));
        const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
        QDir().mkpath(folder);
        pad.grab().save(folder + QStringLiteral("/frmNumPad-login-") + names[lang] + QStringLiteral(".png"));
        pad.hide();
    }
    qv::g().gLangIndex = 0;
}

TEST_F(FormTest, NumPadLanguageButtonOnlyAtTheLoginInMultiLanguageMode)
{
    // The button needs both this mode and SetIsLogin; a pad without them hides it, as the decimal
    // test above checks.
    qv::g().gLanguageVersion = 1;
    int switched = 0;
    // The hook is static and so shared by all pads. It changes only the language index; the pad
    // has to read its captions again after calling it, which the second look at cmdLanguage
    // checks.
    frmNumPad::SetChangeSysLang([&switched] {
        ++switched;
        qv::g().gLangIndex = 1;
    });
    frmNumPad pad;
    pad.SetIsLogin(true);
    pad.SetFormCaption(QStringLiteral("Login"));
    Script s;
    s.On<frmNumPad>([](frmNumPad& p) {
        EXPECT_EQ(p.windowTitle(), QStringLiteral("Login"));
        EXPECT_EQ(Caption(p, QStringLiteral("cmdLanguage")), T(4506));
        Click(p, QStringLiteral("cmdLanguage"));
        EXPECT_EQ(Caption(p, QStringLiteral("cmdLanguage")), QStringLiteral("切換語言"));
        p.close();
    });
    pad.exec();
    // The hook holds a reference to the local counter, so it is taken away before the counter goes
    // out of scope. Otherwise a later pad could call into a variable that no longer exists.
    frmNumPad::SetChangeSysLang(nullptr);
    EXPECT_EQ(switched, 1);
    EXPECT_TRUE(pad.CancelForm());
}

// The login pad's language button turns its prompt and title, and the password pad's prompt
// after it, into the language it switched to: English, Traditional, then Simplified Chinese.
TEST_F(FormTest, TheLoginPadsFollowTheLanguageSwitch)
{
    qv::g().gLanguageVersion = 1;
    qv::g().gLangIndex = 0;
    const char* const names[] = {"en", "zh-Hant", "zh-Hans"};
    QStringList seen;
    QtUserInteraction qtui;
    Script s;
    // Serves the ID pad. Three looks with two presses of the button between them walk through
    // indexes 0, 1 and 2, and the pad is left in Simplified Chinese.
    s.On<frmNumPad>([&](frmNumPad& p) {
        for (int lang = 0; lang < 3; ++lang) {
            if (lang > 0) Click(p, QStringLiteral("cmdLanguage"));
            seen << Caption(p, QStringLiteral("lbpPrompt")) + u'|' + p.windowTitle();
            const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
            QDir().mkpath(folder);
            p.grab().save(folder + QStringLiteral("/frmNumPad-login-switched-") + names[lang] + QStringLiteral(".png"));
        }
        Click(p, QStringLiteral("cmdNumPad_10"));
        Click(p, QStringLiteral("cmdNumPad_11"));
    });
    // Serves the password pad, which opens after the first is accepted. It has no language press
    // of its own, so its Simplified Chinese prompt shows that it took over the language chosen on
    // the ID pad.
    s.On<frmNumPad>([&](frmNumPad& p) {
        seen << Caption(p, QStringLiteral("lbpPrompt")) + u'|' + p.windowTitle();
        Click(p, QStringLiteral("cmdNumPad_10"));
        Click(p, QStringLiteral("cmdNumPad_11"));
    });
    QString id, password;
    // The prompts are handed over as text numbers and not as finished strings as in AskLogin, so
    // they can be looked up again after a switch. A ready-made string would stay in the language
    // it was read in.
    EXPECT_TRUE(qtui.AskLoginTexts(3733, 3734, id, password));
    // Three entries from the ID pad and one from the password pad, each as prompt, bar and title.
    // A single 0 is accepted on both pads.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Login ID|Numeric Pad"), QStringLiteral("登入編號|數字鍵盤"),
                                 QStringLiteral("登录编号|数字键盘"), QStringLiteral("密码|数字键盘")}));
    qv::g().gLangIndex = 0;
    qv::g().gLanguageVersion = 0;
}

TEST_F(FormTest, NumPadEntryAndLoginThroughTheInteraction)
{
    QtUserInteraction qtui;
    Script s;
    s.On<frmNumPad>([](frmNumPad& p) {
        EXPECT_EQ(Caption(p, QStringLiteral("lbpPrompt")), QStringLiteral("Id"));
        // Nine presses of 0 leave eight zeros, and the returned ID shows that the ninth was
        // dropped. The pad then accepts an entry worth zero, which a plain pad refuses.
        for (int i = 0; i < 9; ++i) Click(p, QStringLiteral("cmdNumPad_10")); // at most 8 digits
        Click(p, QStringLiteral("cmdNumPad_11"));                             // zero allowed
    });
    s.On<frmNumPad>([](frmNumPad& p) {
        EXPECT_EQ(Caption(p, QStringLiteral("lbpPrompt")), QStringLiteral("Password"));
        for (int i = 0; i < 4; ++i) Click(p, QStringLiteral("cmdNumPad_10"));
        EXPECT_EQ(Caption(p, QStringLiteral("lblNumDisplay")), QString(4, u'*'));
        Click(p, QStringLiteral("cmdNumPad_11"));
    });
    QString id, password;
    EXPECT_TRUE(qtui.AskLogin(QStringLiteral("Id"), QStringLiteral("Password"), id, password));
    EXPECT_EQ(id, QStringLiteral("00000000"));
    EXPECT_EQ(password, QStringLiteral("0000"));

    s.On<frmNumPad>([](frmNumPad& p) {
        // The point comes first, and the result still begins with a digit: the three keys end as
        // -0.1, with a 0 put before the point. The sign key is pressed last and still acts on the
        // whole number.
        for (int key : {9, 6, 14}) Click(p, QStringLiteral("cmdNumPad_%1").arg(key)); // . 1 sign
        Click(p, QStringLiteral("cmdNumPad_11"));
    });
    qv::IUserInteraction::NumPadRequest req;
    req.allowDecimal = true;
    req.allowNegative = true;
    QString number;
    EXPECT_TRUE(qtui.NumPadEntry(req, number));
    EXPECT_EQ(number, QStringLiteral("-0.1"));
}

// ---- on-screen keyboard ----

TEST_F(FormTest, KeyboardEditsAndReturnsTheText)
{
    Script s;
    s.On<frmKeyBoard>([](frmKeyBoard& kb) {
        EXPECT_EQ(kb.windowTitle(), QStringLiteral("Keyboard"));
        // Starting from AB with the typing place at the end, the text grows to ABQ, then a line
        // break and Z, then a blank, which key 12 removes again. A line break is an ordinary
        // character here and comes back in the result.
        for (int key : {13, 38, 39}) Click(kb, QStringLiteral("cmdKey_%1").arg(key)); // Q LF Z
        Click(kb, QStringLiteral("cmdSpace"));
        Click(kb, QStringLiteral("cmdKey_12")); // <- takes the blank away
        Click(kb, QStringLiteral("cmdOk"));
    });
    EXPECT_EQ(GetKeyboardText(QStringLiteral("AB")), QStringLiteral("ABQ\nZ"));
}

TEST_F(FormTest, KeyboardCancelAndCloseBoxReturnTheInitialText)
{
    for (bool closeBox : {false, true}) {
        Script s;
        s.On<frmKeyBoard>([closeBox](frmKeyBoard& kb) {
            Click(kb, QStringLiteral("cmdKey_13"));
            // Both arms of the conditional need the same type. close returns a bool, so its result
            // is cast away to match Click, which returns nothing.
            closeBox ? (void)kb.close() : Click(kb, QStringLiteral("cmdCancel"));
        });
        EXPECT_EQ(GetKeyboardText(QStringLiteral("AB")), QStringLiteral("AB")) << closeBox;
    }
    Script s;
    s.On<frmKeyBoard>([](frmKeyBoard& kb) { Click(kb, QStringLiteral("cmdOk")); });
    // The keys write capitals, but a text handed in and accepted untouched keeps its small
    // letters.
    EXPECT_EQ(GetKeyboardText(QStringLiteral("As typed")), QStringLiteral("As typed"));
}

TEST_F(FormTest, KeyboardKeepsANoteLongerThanItsLimit)
{
    // A reservation's note written on a screen without the keyboard's 200-character limit.
    const QString note = QStringLiteral("TABLE BY THE WINDOW, ").repeated(12);
    ASSERT_GT(note.size(), 200);
    struct Case {
        const char* name;
        std::vector<int> keys;
        QString result;
    };
    // The note has 12 times 21, so 252 characters. Being over the limit must not shorten it: OK
    // returns all 252, a letter is refused, and one backspace gives 251 rather than 200.
    const Case cases[] = {
        {"OK alone", {}, note},
        {"a letter does not fit", {13}, note},
        {"backspace takes one character", {12}, note.left(note.size() - 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Script s;
        s.On<frmKeyBoard>([&c](frmKeyBoard& kb) {
            for (int key : c.keys) Click(kb, QStringLiteral("cmdKey_%1").arg(key));
            Click(kb, QStringLiteral("cmdOk"));
        });
        EXPECT_EQ(GetKeyboardText(note), c.result);
    }
}

TEST_F(FormTest, KeyboardTypingAtTheStartOfAFullNoteKeepsTheNotesEnd)
{
    // Exactly kMaxLength characters, with a recognisable end. If typing at the start were let in
    // and the text then cut to length, the last T would be lost.
    const QString note = QString(qv::KeyboardLogic::kMaxLength - 4, u'N') + QStringLiteral("LAST");
    Script s;
    s.On<frmKeyBoard>([](frmKeyBoard& kb) {
        auto* box = kb.findChild<QPlainTextEdit*>(QStringLiteral("txtOutLine"));
        box->moveCursor(QTextCursor::Start);
        // Typed on the text box itself and not with the on-screen keys, so the limit has to hold
        // for a real keyboard too. The refused character must not move the cursor either.
        QTest::keyClicks(box, QStringLiteral("x"));
        EXPECT_EQ(box->textCursor().position(), 0);
        Click(kb, QStringLiteral("cmdOk"));
    });
    EXPECT_EQ(GetKeyboardText(note), note);
}

TEST_F(FormTest, KeyboardKeysGrowWithTheWindow)
{
    frmKeyBoard kb;
    Script s;
    s.On<frmKeyBoard>([](frmKeyBoard& k) {
        auto* key = k.findChild<QWidget*>(QStringLiteral("cmdKey_0"));
        auto* text = k.findChild<QWidget*>(QStringLiteral("txtOutLine"));
        const QSize keyBefore = key->size();
        const QRect textBefore = text->geometry();
        k.resize(k.width() + 400, k.height() + 300);
        QApplication::processEvents();
        EXPECT_GT(key->width(), keyBefore.width());
        EXPECT_GT(key->height(), keyBefore.height());
        // The text box keeps its place and size, so all the added room goes to the keys.
        EXPECT_EQ(text->geometry(), textBefore);
        Click(k, QStringLiteral("cmdOk"));
    });
    kb.exec();
}

// ---- text entry ----

TEST_F(FormTest, EnterTextKeyboardCancelKeepsTheNoteAndOkTakesIt)
{
    frmEnterText dlg;
    dlg.SetFormCaption(QStringLiteral("Note"));
    dlg.txtNotes()->setPlainText(QStringLiteral("NOTE"));
    Script s;
    // The note and the keyboard take turns, so there are five handlers in the order the dialogs
    // get control: note, keyboard, note, keyboard, note. What a keyboard did to the note is
    // checked in the note's next handler, after the keyboard has closed.
    s.On<frmEnterText>([](frmEnterText& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Note"));
        EXPECT_EQ(Caption(d, QStringLiteral("CancelButton")), T(3164));
        Click(d, QStringLiteral("cmdKeyBoard"));
    });
    s.On<frmKeyBoard>([](frmKeyBoard& kb) {
        Click(kb, QStringLiteral("cmdKey_13"));
        Click(kb, QStringLiteral("cmdCancel"));
    });
    s.On<frmEnterText>([](frmEnterText& d) {
        EXPECT_EQ(d.txtNotes()->toPlainText(), QStringLiteral("NOTE"));
        Click(d, QStringLiteral("cmdKeyBoard"));
    });
    s.On<frmKeyBoard>([](frmKeyBoard& kb) {
        Click(kb, QStringLiteral("cmdKey_13"));
        Click(kb, QStringLiteral("cmdOk"));
    });
    s.On<frmEnterText>([](frmEnterText& d) { Click(d, QStringLiteral("OKButton")); });
    dlg.exec();
    EXPECT_FALSE(dlg.CancelForm());
    EXPECT_EQ(dlg.txtNotes()->toPlainText(), QStringLiteral("NOTEQ"));
}

TEST_F(FormTest, InputBoxCopiesOnOkOnly)
{
    {
        frmInputBox box;
        box.lbpPrompt()->setText(QStringLiteral("Name"));
        box.SetInputValue(QStringLiteral("abc"));
        Script s;
        s.On<frmInputBox>([](frmInputBox& b) {
            EXPECT_EQ(b.windowTitle(), QString()); // no FormCaption set
            // The field does change while the box is open. After Cancel the value given at the
            // start must still be returned, so the copy is made on OK and not while typing.
            QTest::keyClicks(b.findChild<QLineEdit*>(QStringLiteral("txtValue")), QString(60, u'x'));
            Click(b, QStringLiteral("cmdCancel"));
        });
        box.exec();
        EXPECT_TRUE(box.CancelForm());
        EXPECT_EQ(box.InputValue(), QStringLiteral("abc"));
    }
    frmInputBox box;
    box.SetInputValue(QStringLiteral("abc"));
    Script s;
    s.On<frmInputBox>([](frmInputBox& b) {
        auto* edit = b.findChild<QLineEdit*>(QStringLiteral("txtValue"));
        // Moves to the end without selecting, so the typing is added to abc and does not replace
        // it.
        edit->end(false);
        QTest::keyClicks(edit, QString(60, u'x'));
        Click(b, QStringLiteral("cmdOk"));
    });
    box.exec();
    EXPECT_FALSE(box.CancelForm());
    // The field holds 50 characters: the 3 already there leave room for 47 of the 60 typed.
    EXPECT_EQ(box.InputValue(), QStringLiteral("abc") + QString(47, u'x'));
}

TEST_F(FormTest, ButtonTextKeepsALongerTextHandedIn)
{
    // An item's name of up to 50 characters is a button's text until one is set.
    const QString name = QStringLiteral("Braised pork belly with preserved vegetables");
    // The name has 44 characters, more than the usual limit. Were it not longer, the test would
    // pass without showing anything.
    ASSERT_GT(name.size(), frmButtonText::kMaxLength);
    frmButtonText dlg;
    dlg.SetInputValue(name);
    dlg.SetInputValue2(name);
    Script s;
    s.On<frmButtonText>([](frmButtonText& d) {
        // Typing stops at the length the text came with.
        auto* second = d.findChild<QLineEdit*>(QStringLiteral("txtValue_1"));
        second->end(false);
        QTest::keyClick(second, Qt::Key_Backspace);
        // After the backspace 43 characters are left, so x brings the text back to its own 44 and
        // y is refused. With the usual limit neither would fit.
        QTest::keyClicks(second, QStringLiteral("xy"));
        Click(d, QStringLiteral("cmdOk"));
    });
    dlg.exec();
    ASSERT_FALSE(dlg.CancelForm());
    EXPECT_EQ(dlg.InputValue(), name);
    EXPECT_EQ(dlg.InputValue2(), name.left(name.size() - 1) + u'x');
}

TEST_F(FormTest, ButtonTextNeedsAPrimaryTextAndCopiesItToAnEmptySecondary)
{
    frmButtonText dlg;
    // Blanks alone count as no text, so the first OK is refused with a message and the dialog
    // stays open.
    dlg.SetInputValue(QStringLiteral("   "));
    dlg.SetInputValue2(QString());
    Script s;
    s.On<frmButtonText>([this](frmButtonText& d) {
        EXPECT_EQ(Caption(d, QStringLiteral("lbpPrompt")), T(4775));
        EXPECT_EQ(Caption(d, QStringLiteral("lbpPrompt2")), T(4776));
        Click(d, QStringLiteral("cmdOk"));
        ASSERT_EQ(user.shown.size(), 1u);
        EXPECT_TRUE(user.shown[0].message.contains(T(340)));
        EXPECT_TRUE(d.isVisible());
        auto* primary = d.findChild<QLineEdit*>(QStringLiteral("txtValue_0"));
        primary->clear();
        QTest::keyClicks(primary, QStringLiteral(" Soup") + QString(40, u'!'));
        // 45 characters are typed and 30 remain: a text that came in short keeps the usual limit.
        EXPECT_EQ(primary->text().size(), 30);
        primary->setText(QStringLiteral(" Soup"));
        Click(d, QStringLiteral("cmdOk"));
    });
    dlg.exec();
    EXPECT_FALSE(dlg.CancelForm());
    EXPECT_EQ(dlg.InputValue(), QStringLiteral(" Soup"));
    // The empty second text takes over the first as it stands. The leading blank survives in both,
    // so blanks are ignored only when testing for an empty text, not when storing it.
    EXPECT_EQ(dlg.InputValue2(), QStringLiteral(" Soup"));
}

// ---- list pickers ----

TEST_F(FormTest, PickSelectionMovesAndPicks)
{
    Exec(QStringLiteral("CREATE TABLE T_Reason (id INTEGER, txt TEXT)"));
    Exec(QStringLiteral("INSERT INTO T_Reason VALUES (1,'Spilt'),(2,'Cold'),(3,'Wrong dish')"));
    const QString sql = QStringLiteral("SELECT id, txt FROM T_Reason ORDER BY id");
    struct Case {
        std::vector<const char*> presses;
        int32_t id;
    };
    // Button 0 moves up and button 1 down, starting from row 3 of 3. Both stop at the ends without
    // wrapping: four presses up from row 3 end at row 1, and one up with two down ends at row 3
    // again.
    const Case cases[] = {
        {{}, 3}, // filling leaves the last row current
        {{"cmdCashNav_0"}, 2},
        {{"cmdCashNav_0", "cmdCashNav_0", "cmdCashNav_0", "cmdCashNav_0"}, 1},
        {{"cmdCashNav_0", "cmdCashNav_1", "cmdCashNav_1"}, 3},
    };
    for (const auto& c : cases) {
        frmPickSelection pick;
        pick.SetQueryString(sql);
        pick.SetFormCaption(QStringLiteral("Void reason"));
        Script s;
        s.On<frmPickSelection>([&c](frmPickSelection& p) {
            EXPECT_EQ(p.windowTitle(), QStringLiteral("Void reason"));
            EXPECT_EQ(Caption(p, QStringLiteral("cmdSelect")), T(3309));
            EXPECT_EQ(p.findChild<QTableWidget*>(QStringLiteral("fxgList"))->rowCount(), 3);
            for (const char* b : c.presses) Click(p, QString::fromLatin1(b));
            Click(p, QStringLiteral("cmdSelect"));
        });
        pick.exec();
        EXPECT_FALSE(pick.CancelForm());
        EXPECT_EQ(pick.IdSelected(), c.id);
    }
}

TEST_F(FormTest, PickSelectionWithNoRowsClosesOnlyByCancel)
{
    frmPickSelection pick;
    // The condition 0 is false for every row, so the query is valid but gives an empty list. There
    // is then no current row, and Select has nothing to return and does nothing.
    pick.SetQueryString(QStringLiteral("SELECT id, paraname FROM sysinfo WHERE 0"));
    Script s;
    s.On<frmPickSelection>([](frmPickSelection& p) {
        Click(p, QStringLiteral("cmdSelect"));
        EXPECT_TRUE(p.isVisible());
        Click(p, QStringLiteral("cmdCancel"));
    });
    pick.exec();
    EXPECT_TRUE(pick.CancelForm());
    EXPECT_EQ(pick.IdSelected(), 0);
}

TEST_F(FormTest, PickSelectionShowsALongCommentWhole)
{
    Exec(QStringLiteral("CREATE TABLE T_Comment (id INTEGER, comments TEXT)"));
    const QString longComment =
        QStringLiteral("客人對菜式不滿意，要求廚房重新準備一份不加辣、不加蔥、少鹽少油的餐點，並在十五分鐘內送到十二號桌");
    Exec(QStringLiteral("INSERT INTO T_Comment VALUES (1,'No ice'),(2,'%1')").arg(longComment));
    frmPickSelection pick;
    pick.SetQueryString(QStringLiteral("SELECT id, comments FROM T_Comment ORDER BY id"));
    Script s;
    s.On<frmPickSelection>([&](frmPickSelection& p) {
        auto* grid = p.findChild<QTableWidget*>(QStringLiteral("fxgList"));
        // Row heights may be worked out only once the list has been laid out, so pending events
        // are handled before the cell is measured.
        QApplication::processEvents();
        const QRect cell = grid->visualRect(grid->model()->index(1, 1));
        const QRect needed =
            grid->fontMetrics().boundingRect(QRect(0, 0, cell.width() - 8, 10000), Qt::TextWordWrap, longComment);
        // The needed height is measured with the list's own font, wrapped to the cell's width less
        // 8 pixels for the space at its sides. The 10000 only stands for a height without a limit.
        // A smaller cell would hide the comment's last lines.
        EXPECT_GE(cell.height(), needed.height());
        // The row with the short comment keeps the height a finger needs, so rows grow for long
        // texts but do not shrink for short ones.
        EXPECT_GE(grid->rowHeight(0), 44);
        Click(p, QStringLiteral("cmdCancel"));
    });
    pick.exec();
}

// The small confirmations and pickers as staff see them: the box to type YES in stands on the
// line that asks for it, at touch height; a picked name reads from the left.
TEST_F(FormTest, SmallDialogsInEachLanguage)
{
    const QString names[] = {QStringLiteral("en"), QStringLiteral("zh-Hant"), QStringLiteral("zh-Hans")};
    const QString folder = QStringLiteral(QV_SCREENSHOT_DIR);
    QDir().mkpath(folder);
    for (int lang = 0; lang < 3; ++lang) {
        SCOPED_TRACE(lang);
        qv::g().gLangIndex = lang;
        frmSafeConfirm confirm;
        confirm.SetPrompt(T(302));
        confirm.show();
        QApplication::processEvents();
        auto* yes = confirm.findChild<QLineEdit*>(QStringLiteral("txtYes"));
        auto* hint = confirm.findChild<QLabel*>(QStringLiteral("lblPrompt2"));
        ASSERT_TRUE(yes && hint);
        EXPECT_GE(yes->height(), qvui::kMinTouch);
        // The entry field and its hint differ in height, so comparing their tops would not show
        // whether they share a line. The field's middle has to lie between the top and the bottom
        // of the hint, both taken in the dialog's coordinates.
        const int yesMiddle = yes->mapTo(&confirm, yes->rect().center()).y();
        const int hintTop = hint->mapTo(&confirm, QPoint(0, 0)).y();
        EXPECT_TRUE(yesMiddle >= hintTop && yesMiddle <= hintTop + hint->height()) << yesMiddle << " " << hintTop;
        confirm.grab().save(folder + QStringLiteral("/frmSafeConfirm-") + names[lang] + QStringLiteral(".png"));
        confirm.hide();

        frmPickSelection pick;
        pick.SetQueryString(QStringLiteral("SELECT id, paraname FROM sysinfo ORDER BY id LIMIT 3"));
        pick.SetFormCaption(T(4056));
        pick.show();
        QApplication::processEvents();
        auto* list = pick.findChild<QTableWidget*>(QStringLiteral("fxgList"));
        ASSERT_TRUE(list && list->rowCount() > 0);
        // Column 1 holds the name and column 0 the id. The alignment also carries a vertical part,
        // so the left flag is tested by itself.
        EXPECT_TRUE(list->item(0, 1)->textAlignment() & Qt::AlignLeft);
        pick.grab().save(folder + QStringLiteral("/frmPickSelection-") + names[lang] + QStringLiteral(".png"));
        pick.hide();

        frmMsgBox note;
        note.SetMsgBody(T(3655));
        note.SetButtonsType(1);
        note.show();
        QApplication::processEvents();
        EXPECT_FALSE(Shows(note, QStringLiteral("ckDontAskAgain")));
        note.grab().save(folder + QStringLiteral("/frmMsgBox-") + names[lang] + QStringLiteral(".png"));
        note.hide();
    }
    qv::g().gLangIndex = 0;
}

TEST_F(FormTest, ListOfValueKeepsATextCodeAsText)
{
    Exec(QStringLiteral("CREATE TABLE T_Food (code TEXT, descr TEXT)"));
    Exec(QStringLiteral("INSERT INTO T_Food VALUES ('F001','Soup'),('ABCDEFGHIJ','Tea'),(NULL,'Water'),('42','Rice')"));
    frmListOfValue lov;
    // The first column gives the id, the second the code and the third the description, so
    // selecting the code twice makes one text serve as both. Ordering by rowid keeps the rows as
    // they were inserted, which the fixed row numbers below rely on.
    lov.SetListSQL(QStringLiteral("SELECT code, code, descr FROM T_Food ORDER BY rowid"));
    lov.SetFormCaption(QStringLiteral("Food code"));
    Script s;
    s.On<frmListOfValue>([](frmListOfValue& d) {
        auto* list = d.findChild<QListWidget*>(QStringLiteral("List1"));
        ASSERT_EQ(list->count(), 4);
        // The code is filled up with blanks to ten characters so that the descriptions line up:
        // F001 gets six. A missing code becomes ten blanks.
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("F001      Soup"));
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("ABCDEFGHIJTea")); // ten characters: no gap
        EXPECT_EQ(list->item(2)->text(), QStringLiteral("          Water"));
        Click(d, QStringLiteral("OKButton")); // nothing selected: stays open
        EXPECT_TRUE(d.isVisible());
        list->setCurrentRow(0);
        Click(d, QStringLiteral("OKButton"));
    });
    lov.exec();
    EXPECT_FALSE(lov.CancelForm());
    EXPECT_EQ(lov.CodeSelected(), QStringLiteral("F001"));
    // F001 is not a number, so the id is 0 while the code keeps its text. The second run picks 42,
    // where the same column gives both the text and the number.
    EXPECT_EQ(lov.IdSelected(), 0);

    s.On<frmListOfValue>([](frmListOfValue& d) {
        d.findChild<QListWidget*>(QStringLiteral("List1"))->setCurrentRow(3);
        Click(d, QStringLiteral("OKButton"));
    });
    lov.exec();
    EXPECT_EQ(lov.CodeSelected(), QStringLiteral("42"));
    EXPECT_EQ(lov.IdSelected(), 42);
}

TEST_F(FormTest, ListOfValue2PickAfterCancelIsAPick)
{
    Exec(QStringLiteral("CREATE TABLE T_Item (id INTEGER, name TEXT, price REAL)"));
    Exec(QStringLiteral("INSERT INTO T_Item VALUES (7,'Salt',1.5),(9,'Pepper',2.25)"));
    frmListOfValue2 lov;
    lov.SetQueryString(QStringLiteral("SELECT id, name, price FROM T_Item ORDER BY name"));
    // The headings name the columns from the second on, since the first holds the id. Item
    // therefore belongs to column 1 and Price to column 2.
    lov.SetColHeader(QStringLiteral("Item|Price"));
    Script s;
    s.On<frmListOfValue2>([](frmListOfValue2& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("List of values"));
        EXPECT_EQ(Caption(d, QStringLiteral("cmdPick")), T(3020));
        auto* lv = d.findChild<QTreeWidget*>(QStringLiteral("lvList"));
        EXPECT_FALSE(lv->isHeaderHidden());
        EXPECT_EQ(lv->headerItem()->text(1), QStringLiteral("Item"));
        EXPECT_EQ(lv->headerItem()->text(2), QStringLiteral("Price"));
        Click(d, QStringLiteral("cmdCancel"));
    });
    lov.exec();
    EXPECT_TRUE(lov.CancelForm());

    // The same dialog is opened again after a cancel, so the mark left by the first run has to be
    // cleared, or this pick would still read as cancelled. Sorted by name, Pepper (9) comes before
    // Salt (7), so row 1 is id 7.
    s.On<frmListOfValue2>([](frmListOfValue2& d) {
        auto* lv = d.findChild<QTreeWidget*>(QStringLiteral("lvList"));
        ASSERT_EQ(lv->topLevelItemCount(), 2);
        EXPECT_EQ(lv->topLevelItem(0)->text(1), QStringLiteral("Pepper"));
        lv->setCurrentItem(lv->topLevelItem(1));
        Click(d, QStringLiteral("cmdPick"));
    });
    lov.exec();
    EXPECT_FALSE(lov.CancelForm());
    EXPECT_EQ(lov.IdSelected(), 7);

    // No headings are set here, so the list hides its header row.
    frmListOfValue2 plain;
    plain.SetQueryString(QStringLiteral("SELECT id, name, price FROM T_Item"));
    s.On<frmListOfValue2>([](frmListOfValue2& d) {
        EXPECT_TRUE(d.findChild<QTreeWidget*>(QStringLiteral("lvList"))->isHeaderHidden());
        Click(d, QStringLiteral("cmdPick")); // nothing selected: stays open
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    plain.exec();
    EXPECT_TRUE(plain.CancelForm());
}

// ---- set-up list ----

TEST_F(FormTest, ASetUpListSortsItsShownDatesInDateOrder)
{
    Exec(QStringLiteral("CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, RefNumber TEXT, PODate TEXT)"));
    Exec(QStringLiteral("INSERT INTO P_Sample VALUES (1,'A','2026-12-20 00:00:00'),(2,'B','2027-01-05 00:00:00'),"
                        "(3,'C','2026-03-01 00:00:00'),(4,'D',NULL)"));
    qv::MaintenanceLogic logic({QStringLiteral("P_Sample"), QStringLiteral("id"), QStringLiteral("RefNumber"), true, QString(),
                                QStringLiteral("SELECT id, RefNumber, PODate FROM P_Sample ORDER BY id"),
                                QStringLiteral("test"), 0, {}});
    qvui::MaintenanceFrame frame(logic, qvui::MaintenanceFrame::RecordNames());
    frame.SetColumns({{QStringLiteral("id"), QStringLiteral("Id"), 600},
                      {QStringLiteral("RefNumber"), QStringLiteral("Ref"), 1000},
                      {QStringLiteral("PODate"), QStringLiteral("Date"), 1000}});
    // Shown month first, as a site's date setting may ask: as text, January 2027 would come first.
    frame.cellText = [](const QString& column, const qv::Value& v) {
        // A missing date must be caught first and shown as an empty cell, since it cannot be
        // turned into a date to format.
        if (column == QStringLiteral("PODate"))
            return v.isNothing() ? QString() : qv::vb::Format(v.toDateTime(), QStringLiteral("mm/dd/yyyy"));
        return v.toString();
    };
    // The cells are filled here with what cellText returns, so both it and the columns have to be
    // set before this call.
    frame.Reload();
    QTableWidget* grid = frame.Grid();
    ASSERT_EQ(grid->rowCount(), 4);
    EXPECT_EQ(grid->item(1, 2)->text(), QStringLiteral("01/05/2027"));

    // Reads the ids from top to bottom, so one string shows the whole order after a sort.
    auto keys = [grid] {
        QStringList k;
        for (int r = 0; r < grid->rowCount(); ++r) k << grid->item(r, 0)->text();
        return k.join(u',');
    };
    // Sends the header's own signal, as a click on the Date heading would, without depending on
    // where that heading lies on the screen.
    Q_EMIT grid->horizontalHeader()->sectionClicked(2);
    // The missing date comes first, then March 2026, December 2026 and January 2027. Sorting the
    // shown text would give 4,2,3,1, because 01/05/2027 begins with the smallest month. The next
    // click on the same heading turns the order round.
    EXPECT_EQ(keys(), QStringLiteral("4,3,1,2"));
    Q_EMIT grid->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(keys(), QStringLiteral("2,1,3,4"));
}

// A number field only passed through gives back the number it was given, to the last digit,
// and never shows a stored figure cut to its typing limit; what is typed keeps to the limit.
TEST_F(FormTest, ASetUpNumberFieldPassedThroughKeepsItsNumberWholeAndLimitsOnlyTyping)
{
    Exec(QStringLiteral("CREATE TABLE P_Sample (id INTEGER PRIMARY KEY, RefNumber TEXT)"));
    qv::MaintenanceLogic logic({QStringLiteral("P_Sample"),
                                QStringLiteral("id"),
                                QStringLiteral("RefNumber"),
                                true,
                                QString(),
                                QStringLiteral("SELECT id, RefNumber FROM P_Sample ORDER BY id"),
                                QStringLiteral("test"),
                                0,
                                {}});
    qvui::MaintenanceFrame frame(logic, qvui::MaintenanceFrame::RecordNames());
    auto* price = new QLineEdit(&frame);
    price->setMaxLength(12);
    frame.AddNumberField(price, QStringLiteral("$#,##0.00;($#,##0.00)"));
    frame.show();
    // Sends the focus events straight to the field, so the test does not depend on the window
    // being the active one. On focus the field swaps the formatted text for the plain number, and
    // on leaving it formats again.
    const auto focus = [price](QEvent::Type type) {
        QFocusEvent e(type, Qt::TabFocusReason);
        QCoreApplication::sendEvent(price, &e);
    };
    // The sum of 0.1 and 0.2 is stored as 0.30000000000000004 and shown as 0.3 during editing. The
    // first figure needs 13 characters there and the third 13 when formatted, both above the
    // field's 12, so text the frame sets itself must get past the typing limit.
    const struct {
        double stored;
        const char* shown;
        const char* whileFocused;
    } cases[] = {
        {19.958333333333332, "$19.96", "19.9583333333"}, // 13 characters at ten decimals
        {0.1 + 0.2, "$0.30", "0.3"},                     // more digits than the field shows
        {1234567.5, "$1,234,567.50", "1234567.5"},       // formatted wider than the limit
        {-2.5, "($2.50)", "-2.5"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        frame.SetNumber(price, c.stored);
        EXPECT_EQ(price->text(), QString::fromLatin1(c.shown));
        focus(QEvent::FocusIn);
        EXPECT_EQ(price->text(), QString::fromLatin1(c.whileFocused));
        focus(QEvent::FocusOut);
        // An exact comparison on purpose: reading the number back from the text would give 0.3 or
        // 19.9583333333, not the stored value. An untouched field therefore has to return the
        // number it was given, not what it shows.
        EXPECT_EQ(qvui::MaintenanceFrame::NumberValue(price), c.stored);
        EXPECT_EQ(price->text(), QString::fromLatin1(c.shown));
    }
    // A text the form puts in itself, not typed, is read as it stands when the field is left.
    frame.SetNumber(price, 19.958333333333332);
    focus(QEvent::FocusIn);
    price->setText(QStringLiteral("7.25"));
    focus(QEvent::FocusOut);
    EXPECT_EQ(qvui::MaintenanceFrame::NumberValue(price), 7.25);
    EXPECT_EQ(price->text(), QStringLiteral("$7.25"));
    // Typed over a stored figure longer than the limit: the limit holds again.
    focus(QEvent::FocusIn);
    price->selectAll();
    // With everything selected the first digit replaces the old text. Thirteen digits are typed
    // and twelve fit, so the last 3 is dropped, and the number read afterwards is the twelve-digit
    // one.
    QTest::keyClicks(price, QStringLiteral("1234567890123"));
    EXPECT_EQ(price->text(), QStringLiteral("123456789012"));
    focus(QEvent::FocusOut);
    EXPECT_EQ(qvui::MaintenanceFrame::NumberValue(price), 123456789012.0);
}

// ---- button panels ----

TEST_F(FormTest, SelectVenuePagesThroughEveryActiveVenue)
{
    // Twelve active venues fill one page of ten and leave two for the next. The thirteenth, with
    // status I, must not turn up on either.
    for (int i = 1; i <= 12; ++i)
        Exec(QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (%1, 'Venue %1', 'A')").arg(i));
    Exec(QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (13, 'Closed', 'I')"));
    frmSelectVenue dlg;
    Script s;
    s.On<frmSelectVenue>([](frmSelectVenue& d) {
        EXPECT_EQ(d.windowTitle(), T(4056));
        EXPECT_EQ(Caption(d, QStringLiteral("cmdExit")), T(113));
        for (int i = 0; i < 10; ++i) EXPECT_TRUE(Shows(d, QStringLiteral("cmdVenue_%1").arg(i))) << i;
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdPrevPage")) &&
                     d.findChild<QWidget*>(QStringLiteral("cmdPrevPage"))->isEnabled());
        Click(d, QStringLiteral("cmdNextPage"));
        // The venues follow their numbers. Sorted as text, Venue 10 to 12 would come right after
        // Venue 1, and the second page would begin with Venue 8.
        EXPECT_EQ(Caption(d, QStringLiteral("cmdVenue_0")), QStringLiteral("Venue 11"));
        EXPECT_EQ(Caption(d, QStringLiteral("cmdVenue_1")), QStringLiteral("Venue 12"));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdVenue_2")));
        // The buttons are used again on each page, so button 1 on the second page stands for entry
        // 10 + 1 counted from 0, which is venue 12.
        Click(d, QStringLiteral("cmdVenue_1"));
    });
    dlg.exec();
    EXPECT_FALSE(dlg.CancelForm());
    EXPECT_EQ(dlg.VenueIdSelected(), 12);
    EXPECT_EQ(dlg.VenueNameSelected(), QStringLiteral("Venue 12"));
    for (const auto& e : dlg.Entries()) EXPECT_NE(e.name, QStringLiteral("Closed"));
}

TEST_F(FormTest, SelectVenueAllButtonComesFirst)
{
    for (int i = 1; i <= 3; ++i)
        Exec(QStringLiteral("INSERT INTO P_Venue (id, VenueName, rec_status) VALUES (%1, 'Venue %1', 'A')").arg(i));
    frmSelectVenue dlg;
    dlg.SetAllButton(true);
    const QString all = QStringLiteral("<<") + T(3854) + QStringLiteral(">>");
    Script s;
    s.On<frmSelectVenue>([&all](frmSelectVenue& d) {
        // The extra button takes the first place and moves the venues along by one, so three
        // venues fill buttons 1 to 3 and button 4 stays hidden.
        EXPECT_EQ(Caption(d, QStringLiteral("cmdVenue_0")), all);
        EXPECT_TRUE(Shows(d, QStringLiteral("cmdVenue_3")));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdVenue_4")));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdNextPage")));
        Click(d, QStringLiteral("cmdVenue_0"));
    });
    dlg.exec();
    EXPECT_FALSE(dlg.CancelForm());
    // Id 0 is a real pick here, meaning all venues, but it is also what the dialog returns after
    // Exit. A caller has to tell the two apart by CancelForm.
    EXPECT_EQ(dlg.VenueIdSelected(), 0);
    EXPECT_EQ(dlg.VenueNameSelected(), all);
}

TEST_F(FormTest, SelectVenueWithoutVenuesOffersOnlyExit)
{
    frmSelectVenue dlg;
    Script s;
    s.On<frmSelectVenue>([](frmSelectVenue& d) {
        EXPECT_EQ(Caption(d, QStringLiteral("lbpPrompt")), T(4019));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdVenue_0")));
        Click(d, QStringLiteral("cmdExit"));
    });
    dlg.exec();
    EXPECT_TRUE(dlg.CancelForm());
    EXPECT_EQ(dlg.VenueIdSelected(), 0);
}

TEST_F(FormTest, SelectPanelPagesThirtyEmployees)
{
    Exec(QStringLiteral("CREATE TABLE T_Emp (EmployeeId INTEGER, EmployeeName TEXT)"));
    // The name gets its number with two digits because the query sorts by name: without the
    // leading zero, Emp 10 would come before Emp 2 and the last button would not be employee 30.
    for (int i = 1; i <= 30; ++i)
        Exec(QStringLiteral("INSERT INTO T_Emp VALUES (%1, 'Emp %2')").arg(i).arg(i, 2, 10, QChar(u'0')));
    frmSelectPanel dlg;
    dlg.SetSQL(QStringLiteral("SELECT EmployeeId, EmployeeName FROM T_Emp ORDER BY EmployeeName"));
    Script s;
    s.On<frmSelectPanel>([](frmSelectPanel& d) {
        // A page holds twenty buttons, so thirty employees take two pages. The second uses buttons
        // 0 to 9, and its button 9 is the thirtieth employee.
        for (int i = 0; i < 20; ++i) EXPECT_TRUE(Shows(d, QStringLiteral("cmdButton_%1").arg(i))) << i;
        EXPECT_EQ(Caption(d, QStringLiteral("lblPage")), QStringLiteral("1 / 2"));
        Click(d, QStringLiteral("cmdNextPage"));
        EXPECT_TRUE(Shows(d, QStringLiteral("cmdButton_9")));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdButton_10")));
        EXPECT_EQ(Caption(d, QStringLiteral("cmdButton_9")), QStringLiteral("Emp 30"));
        Click(d, QStringLiteral("cmdButton_9"));
    });
    dlg.exec();
    EXPECT_FALSE(dlg.CancelForm());
    EXPECT_EQ(dlg.IdSelected(), 30);
    EXPECT_EQ(dlg.NameSelected(), QStringLiteral("Emp 30"));
}

TEST_F(FormTest, SelectPanelLaysSevenRowsInRowsOfFive)
{
    Exec(QStringLiteral("CREATE TABLE T_Payout (id INTEGER, name TEXT)"));
    for (int i = 1; i <= 7; ++i) Exec(QStringLiteral("INSERT INTO T_Payout VALUES (%1, 'Payout %1')").arg(i));
    frmSelectPanel dlg;
    dlg.SetSQL(QStringLiteral("SELECT id, name FROM T_Payout ORDER BY id"));
    Script s;
    s.On<frmSelectPanel>([](frmSelectPanel& d) {
        auto* b0 = d.findChild<QWidget*>(QStringLiteral("cmdButton_0"));
        auto* b4 = d.findChild<QWidget*>(QStringLiteral("cmdButton_4"));
        auto* b5 = d.findChild<QWidget*>(QStringLiteral("cmdButton_5"));
        // Buttons 0 and 4 share a line, and button 5 begins the next one directly under button 0,
        // so a line holds five. Seven rows give a full line and two more, without paging.
        EXPECT_EQ(b4->y(), b0->y());
        EXPECT_GT(b5->y(), b0->y());
        EXPECT_EQ(b5->x(), b0->x());
        EXPECT_TRUE(Shows(d, QStringLiteral("cmdButton_6")));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdButton_7")));
        EXPECT_FALSE(Shows(d, QStringLiteral("cmdNextPage")));
        EXPECT_EQ(Caption(d, QStringLiteral("lbpPrompt")), T(4056));
        Click(d, QStringLiteral("cmdButton_6"));
    });
    dlg.exec();
    EXPECT_EQ(dlg.IdSelected(), 7);
}

} // namespace

// ---- date editors ----

TEST(DateEditFormat, SettingsFormatBecomesAnEditorFormatShowingTheSameDate)
{
    // In the setting m stands for the month in either case, while in a Qt format MM is the month
    // and mm the minutes. The letters therefore have to change case, and an empty setting falls
    // back to year, month, day. With 5 December a swap of day and month would show.
    struct Case {
        const char* setting;
        const char* editor;
        const char* shown; // 5 December 2026
    } cases[] = {
        {"", "yyyy/MM/dd", "2026/12/05"},           {"yyyy/mm/dd", "yyyy/MM/dd", "2026/12/05"},
        {"DD/MM/YYYY", "dd/MM/yyyy", "05/12/2026"}, {"m/d/yyyy", "M/d/yyyy", "12/5/2026"},
        {"dd-mmm-yy", "dd-MMM-yy", nullptr}, // month name: language-dependent
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        const QString fmt = qvui::DateEditFormat(QString::fromLatin1(c.setting));
        EXPECT_EQ(fmt, QString::fromLatin1(c.editor));
        if (c.shown) {
            EXPECT_EQ(QDate(2026, 12, 5).toString(fmt), QString::fromLatin1(c.shown));
        }
        // Reads the shown text back with the same format; a month taken for minutes would be lost
        // on the way. Only the month is compared, because Qt reads a two-digit year such as 26 as
        // 1926, so the whole date would not match for dd-MMM-yy.
        EXPECT_EQ(QDate::fromString(QDate(2026, 12, 5).toString(fmt), fmt).month(), 12);
    }
}
