#pragma once
// An SMTP server for the mail tests on 127.0.0.1 (Debian's python3-aiosmtpd), started for the
// life of the object at a free port; every accepted message is kept for the test to read.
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
class SmtpSink {
public:
    explicit SmtpSink(const QString& folder, QStringList options = {}) : out_(folder + QStringLiteral("/received.jsonl"))
    {
        QStringList args{QStringLiteral(QV_SMTP_SINK), out_};
        args += options;
        int in[2], out[2];
        if (pipe(in) != 0 || pipe(out) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(in[0], 0);
            dup2(out[1], 1);
            close(in[1]);
            close(out[0]);
            std::vector<QByteArray> keep{QByteArray("/usr/bin/python3")};
            for (const QString& a : args) keep.push_back(a.toLocal8Bit());
            std::vector<char*> argv;
            for (auto& k : keep) argv.push_back(k.data());
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        close(in[0]);
        close(out[1]);
        stdin_ = in[1];
        FILE* f = fdopen(out[0], "r");
        if (f && fscanf(f, "%d", &port_) != 1) port_ = 0;
        if (f) fclose(f);
    }
    ~SmtpSink()
    {
        if (pid_ <= 0) return;
        close(stdin_);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
    int Port() const { return port_; }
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
    pid_t pid_ = -1;
    int stdin_ = -1;
    int port_ = 0;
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
