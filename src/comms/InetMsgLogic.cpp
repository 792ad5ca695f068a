/*
 * Cuts the service's notice and its web address out of a reply and decides which addresses may be
 * opened.
 */
#include "comms/InetMsgLogic.h"

#include <QUrl>

namespace qv::comms {

// message_ is declared before url_ and so is ready when url_ tests it; an address without a
// message is dropped.
InetMsgLogic::InetMsgLogic(const QString& reply)
    : message_(GetTagText(reply, QStringLiteral("<MESSAGE>"), QStringLiteral("</MESSAGE>"))),
      url_(message_.isEmpty() ? QString() : GetTagText(reply, QStringLiteral("<URL>"), QStringLiteral("</URL>")))
{}

QString InetMsgLogic::GetTagText(const QString& reply, const QString& openTag, const QString& closeTag)
{
    const qsizetype open = reply.indexOf(openTag);
    if (open < 0) return QString();
    const qsizetype start = open + openTag.size();
    const qsizetype close = reply.indexOf(closeTag);
    if (close == start) return QString();
    // With the closing tag first, as in "</URL>x<URL>y", this test fails and the rest, "y", is
    // returned.
    if (close > start) return reply.mid(start, close - start).trimmed();
    return reply.mid(start).trimmed();
}

bool InetMsgLogic::IsOpenableLink(const QString& url)
{
    const QUrl u(url.trimmed(), QUrl::StrictMode);
    const QString scheme = u.scheme().toLower();
    return u.isValid() && !u.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace qv::comms
