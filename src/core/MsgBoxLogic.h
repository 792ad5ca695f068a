#pragma once
// Rules of the touch message box: which buttons a style shows, what a box left alone
// answers, how long it waits, and where a short message starts.
#include <QString>

namespace qv {

class MsgBoxLogic {
public:
    enum class Buttons { YesNo, OkCancel, OkOnly };
    enum class Icon { Question, QuestionBubble, Warning, Critical, Information };

    static constexpr int kDefaultTimeoutSec = 15;
    static constexpr int kMaxTimeoutSec = 32;

    // The style's button bits decide: Yes/No (4, 36, or 4 with any icon or default-button bit)
    // and OK/Cancel (1 likewise); every other style is an OK box. A question asked with an icon
    // of its own (Yes/No with the warning sign, 52) must keep its Yes: shown with OK alone, it
    // could only ever be answered "not Yes".
    static Buttons ButtonsForStyle(int style);
    // The icon follows the style's icon bits (critical, question, exclamation, information);
    // a style without them takes the icon of its buttons: a question for Yes/No, a question
    // bubble for OK/Cancel, the warning triangle for OK.
    static Icon IconFor(int style);
    // No for Yes/No, Cancel for OK/Cancel, OK for the OK box.
    static int TimeoutAnswer(Buttons buttons);
    // 0 gives the default 15 seconds; a value outside 1..32 also gives the default, since
    // the box counts milliseconds in a 16-bit field that larger values overflow.
    static int TimeoutSeconds(int intSecTimeOut);
    // Short messages start lower on the box: fewer than 100 characters get one line break in
    // front, and if the result is still shorter than 50 characters two more.
    static QString PlaceMessage(const QString& msg);
    // A Yes/No message whose last paragraph follows a blank line ends with its question (the
    // database error report: a long text, then "End the program now?"). The question is shown
    // beside the buttons, so that only the text above it scrolls and Yes is never pressed
    // without the question in sight. Any other message keeps its text whole and no question.
    struct Parts {
        QString text;
        QString question;
    };
    static Parts SplitQuestion(const QString& msg, Buttons buttons);
    // The box answers at the first tick after more than `timeoutSec` whole seconds.
    static bool Expired(qint64 elapsedMs, int timeoutSec) { return elapsedMs / 1000 > timeoutSec; }
};

// The seconds shown on the box: start at the time-out and go down by one per tick, below
// zero if a tick comes late.
class MsgCountdown {
public:
    explicit MsgCountdown(int intSecTimeOut = 0) : timeout_(MsgBoxLogic::TimeoutSeconds(intSecTimeOut)), shown_(timeout_) {}
    int TimeoutSec() const { return timeout_; }
    int Shown() const { return shown_; }
    // One timer tick at `elapsedMs` since the box was loaded; true when the box must answer.
    bool Tick(qint64 elapsedMs)
    {
        --shown_;
        return MsgBoxLogic::Expired(elapsedMs, timeout_);
    }

private:
    int timeout_;
    int shown_;
};

} // namespace qv
