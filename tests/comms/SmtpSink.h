#pragma once
// An SMTP server for the mail tests on 127.0.0.1 (Debian's python3-aiosmtpd), started for the
// life of the object at a free port; every accepted message is kept for the test to read.
#include "ServerProcess.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>
#include <arpa/inet.h>
#include <cstdio>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace mailtest {

// The server, for the life of the object.
class SmtpSink : public commstest::ServerProcess {
public:
    explicit SmtpSink(const QString& folder, QStringList options = {})
        : ServerProcess(QStringList{QStringLiteral(QV_SMTP_SINK), folder + QStringLiteral("/received.jsonl")} + options),
          out_(folder + QStringLiteral("/received.jsonl"))
    {
    }
    std::vector<QJsonObject> Received() const
    {
        std::vector<QJsonObject> out;
        QFile f(out_);
        if (!f.open(QIODevice::ReadOnly)) return out;
        for (const QByteArray& line : f.readAll().split('\n'))
            if (!line.isEmpty()) out.push_back(QJsonDocument::fromJson(line).object());
        return out;
    }

private:
    QString out_;
};

// A port of 127.0.0.1 that was free a moment ago.
inline int FreePort()
{
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof a;
    int port = 0;
    if (bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
        port = ntohs(a.sin_port);
    close(fd);
    return port;
}


} // namespace mailtest
