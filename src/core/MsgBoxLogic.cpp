/*
 * Turns the style number and text of a message into what a box shows and answers. The style's low
 * bits pick the buttons, and that choice steers the fallback icon, the answer at time-out and the
 * splitting of the text. The functions keep no state between calls, so their order is free.
 */
#include "core/MsgBoxLogic.h"

#include "core/UserInteraction.h"

namespace qv {

MsgBoxLogic::Buttons MsgBoxLogic::ButtonsForStyle(int style)
{
    // The mask drops the icon and default-button bits: 52 & 7 is 4, a Yes/No box.
    switch (style & 7) {
    case vbYesNo: return Buttons::YesNo;
    case vbOKCancel: return Buttons::OkCancel;
    default: return Buttons::OkOnly;
    }
}

MsgBoxLogic::Icon MsgBoxLogic::IconFor(int style)
{
    const Buttons buttons = ButtonsForStyle(style);
    switch (style & 0x70) {
    case vbCritical: return Icon::Critical;
    case vbQuestion: return buttons == Buttons::OkCancel ? Icon::QuestionBubble : Icon::Question;
    case vbExclamation: return Icon::Warning;
    case vbInformation: return Icon::Information;
    default: break;
    }
    switch (buttons) {
    case Buttons::YesNo: return Icon::Question;
    case Buttons::OkCancel: return Icon::QuestionBubble;
    case Buttons::OkOnly: break;
    }
    return Icon::Warning;
}

int MsgBoxLogic::TimeoutAnswer(Buttons buttons)
{
    switch (buttons) {
    case Buttons::YesNo: return vbNo;
    case Buttons::OkCancel: return vbCancel;
    case Buttons::OkOnly: break;
    }
    return vbOK;
}

int MsgBoxLogic::TimeoutSeconds(int intSecTimeOut)
{
    if (intSecTimeOut < 1 || intSecTimeOut > kMaxTimeoutSec) return kDefaultTimeoutSec;
    return intSecTimeOut;
}

MsgBoxLogic::Parts MsgBoxLogic::SplitQuestion(const QString& msg, Buttons buttons)
{
    if (buttons != Buttons::YesNo) return {msg, QString()};
    // Line ends are unified first, so a blank line is two line feeds; trimming keeps blank lines
    // at the end from passing for the gap.
    const QString text = QString(msg).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    const qsizetype gap = text.lastIndexOf(QStringLiteral("\n\n"));
    if (gap < 0) return {msg, QString()};
    const QString body = text.left(gap).trimmed();
    const QString question = text.mid(gap + 2).trimmed();
    if (body.isEmpty() || question.isEmpty()) return {msg, QString()};
    return {body, question};
}

QString MsgBoxLogic::PlaceMessage(const QString& msg)
{
    static const QString crlf = QStringLiteral("\r\n");
    QString text = msg;
    // A break counts as two characters in the next test: 47 characters become 49 and get two more
    // breaks, 48 become 50 and do not.
    if (text.size() < 100) text.prepend(crlf);
    if (text.size() < 50) text.prepend(crlf + crlf);
    return text;
}

} // namespace qv
