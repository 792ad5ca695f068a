#pragma once
// The servers of the internet sync tests, both on 127.0.0.1 at a free port: a scripted HTTP
// server in this process (replies by page, slow or cut off on request) and an FTP server
// (Debian's python3-pyftpdlib) in a child process for the life of the object.
#include "InetFixture.h"
#include "ServerProcess.h"
#include "comms/InetAccount.h"

#include <QByteArray>
#include <QDir>
#include <QHash>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <vector>

namespace inettest {

class HttpScript : public QObject {
public:
    struct Reply {
        QByteArray body;
        int status = 200;
        int delayMs = 0;     // before anything is sent
        bool cutOff = false; // announces more than it sends, then closes
    };

    HttpScript() { server_.listen(QHostAddress::LocalHost, 0); QObject::connect(&server_, &QTcpServer::newConnection, this, [this] { Accept(); }); }
    int Port() const { return server_.serverPort(); }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1").arg(Port()); }
    // The reply of every request of the page (the path of the address).
    void On(const QString& path, Reply reply) { replies_[path] = std::move(reply); }
    void On(const char* path, const QByteArray& body) { On(QString::fromLatin1(path), Reply{body}); }
    // The requests received, in order.
    std::vector<QUrl> requests;

private:
    void Accept()
    {
        while (QTcpSocket* s = server_.nextPendingConnection()) {
            auto* buffer = new QByteArray;
            QObject::connect(s, &QTcpSocket::disconnected, s, [s, buffer] { delete buffer; s->deleteLater(); });
            QObject::connect(s, &QTcpSocket::readyRead, s, [this, s, buffer] {
                buffer->append(s->readAll());
                if (!buffer->contains("\r\n\r\n")) return;
                const QList<QByteArray> first = buffer->left(buffer->indexOf("\r\n")).split(' ');
                buffer->clear();
                const QUrl url(QStringLiteral("http://127.0.0.1") + QString::fromLatin1(first.value(1)));
                requests.push_back(url);
                const Reply r = replies_.value(url.path(), Reply{QByteArray(), 404});
                QTimer::singleShot(r.delayMs, s, [s, r] {
                    QByteArray head = "HTTP/1.1 " + QByteArray::number(r.status) + " X\r\nContent-Type: text/html\r\n";
                    head += "Content-Length: " + QByteArray::number(r.body.size() + (r.cutOff ? 500 : 0)) + "\r\n";
                    head += "Connection: close\r\n\r\n";
                    s->write(head + r.body);
                    s->flush();
                    s->disconnectFromHost();
                });
            });
        }
    }
    QTcpServer server_;
    QHash<QString, Reply> replies_;
};

// The FTP server: one account whose home is the folder given.
class FtpServer : public commstest::ServerProcess {
public:
    FtpServer(const QString& home, const QString& user, const QString& password)
        : ServerProcess({QStringLiteral(QV_FTP_SERVER), home, user, password})
    {
    }
};

// The internet fixture with the service's scripted HTTP server and a home folder for the FTP
// account, the bookings' copies of the uploads asked for.
class InetServedFixture : public InetFixture {
protected:
    void SetUp() override
    {
        InetFixture::SetUp();
        ftpHome_ = dir.filePath(QStringLiteral("ftp"));
        QDir().mkpath(ftpHome_);
    }
    // The stored account, sent to the test's servers, with a short time-out.
    qv::comms::InetAccount Account(int ftpPort)
    {
        qv::comms::InetAccount a = qv::comms::InetAccount::Load();
        a.service = QUrl(http.Url());
        a.ftpPort = ftpPort;
        a.timeoutSec = 5;
        return a;
    }

    HttpScript http;
    QString ftpHome_;
};

} // namespace inettest
