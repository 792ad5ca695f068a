#pragma once
// Sends mails through the SMTP server of the mail settings, on libcurl. One run is Connect,
// any number of Send and Disconnect, all over one connection (the handle keeps it). A login
// goes only over TLS; the password never appears in a status line or a failure text, and the
// AUTH exchange is left out of the dialogue shown. Not tied to a thread: a form runs it on a
// worker and receives the signals queued.
#include "comms/MailSettings.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <memory>

namespace qv::comms {

struct MailMessage {
    QString toAddress;
    QString toName;
    QString subject;
    QString body;      // line breaks of any kind; sent as CR LF
    QStringList bcc;   // envelope recipients only, never a header
};

// The message as it goes on the wire: UTF-8, headers with non-ASCII words encoded, CR and LF
// of a header value turned into blanks, body in base64. No Bcc header.
QByteArray BuildMessage(const MailSettings& settings, const MailMessage& mail, const QDateTime& date, const QString& messageId);
// A header word: as it is when plain ASCII, else an encoded word (UTF-8, base64).
QByteArray EncodeHeaderText(const QString& text);
// The text with every occurrence of the secret replaced, so no report carries it.
QString WithoutSecret(QString text, const QString& secret);

// The texts a sender explains a failure with. They are read from the language database, whose
// connection serves only the thread that opened it: a sender that runs on a worker is given
// them, read beforehand on the screens' thread.
struct MailSenderTexts {
    QString noServer, noPopServer, badAddress, loginNeedsTls;
    static MailSenderTexts Load();
};

class MailSender : public QObject {
    Q_OBJECT
public:
    // Reads its texts now, on the calling thread.
    explicit MailSender(MailSettings settings, QObject* parent = nullptr);
    MailSender(MailSettings settings, MailSenderTexts texts, QObject* parent = nullptr);
    ~MailSender() override;

    // Checks the settings and opens the connection (with POP-before-SMTP when asked). False,
    // with SendFailed, when the settings are unfit or the server cannot be reached or refuses
    // the login.
    bool Connect();
    // True when the server accepted the mail for every recipient; else SendFailed with the
    // server's reply.
    bool Send(const MailMessage& mail);
    void Disconnect();
    bool Connected() const { return connected_; }
    // The explanation of the last failure (password removed); empty after a success.
    QString LastError() const { return lastError_; }

Q_SIGNALS:
    void Progress(int percent);
    void SendFailed(const QString& explanation);
    void SendSuccesful();
    void Status(const QString& line);

private:
    struct Curl;
    bool Fail(const QString& explanation);
    bool PopBeforeSmtp();
    void Dialogue(const QByteArray& data, bool fromServer);
    void Configure(void* handle, const QString& url);

    MailSettings settings_;
    MailSenderTexts texts_;
    std::unique_ptr<Curl> curl_;
    bool connected_ = false;
    QString lastError_;
    QString lastReply_;
    bool inAuth_ = false;
    static size_t ReadBody(char* buffer, size_t size, size_t count, void* self);
    static int Debug(void* handle, int type, char* data, size_t size, void* self);
    static int XferInfo(void* self, long long dltotal, long long dlnow, long long ultotal, long long ulnow);
    QByteArray upload_;
    qsizetype uploaded_ = 0;
    int lastPercent_ = -1;
};

} // namespace qv::comms
