#pragma once
// The message the web reservation service sends inside a reply: the text between "<MESSAGE>"
// and "</MESSAGE>", a web address between "<URL>" and "</URL>", and the user's answer whether
// to show it again (6 yes, also when the dialog is closed another way; 7 no).
#include <QString>

namespace qv::comms {

class InetMsgLogic {
public:
    static constexpr int kYes = 6;
    static constexpr int kNo = 7;

    explicit InetMsgLogic(const QString& reply = QString());

    // The trimmed text between the first opening tag and the first closing tag (each searched
    // from the start; case-sensitive). No opening tag: empty. A closing tag missing or before the
    // opening one: the rest of the reply after the opening tag.
    static QString GetTagText(const QString& reply, const QString& openTag, const QString& closeTag);
    // An address the desktop's browser may be given: http or https with a host. Any other
    // scheme (file, javascript, a program's own) is never opened.
    static bool IsOpenableLink(const QString& url);

    QString Message() const { return message_; }
    QString Url() const { return url_; }
    // Nothing to show: the dialog closes at once, answering yes.
    bool HasMessage() const { return !message_.isEmpty(); }
    // The "more details" link shows while the reply gives an address.
    bool ShowsLink() const { return !url_.isEmpty(); }

    int Answer() const { return answer_; }
    void SetAnswer(bool yes) { answer_ = yes ? kYes : kNo; }

private:
    QString message_;
    QString url_;
    int answer_ = kYes;
};

} // namespace qv::comms
