/*
 * Builds plain-text mails and sends them over SMTP with libcurl, reporting progress, dialogue and
 * failures as Qt signals. Connect opens the connection and logs in, after a POP login if the
 * settings ask for one; Send then uses the same handle for one mail after another until Disconnect
 * or the destructor releases it. During a transfer libcurl calls back into the object: ReadBody
 * supplies the built message, XferInfo reports percentages, and Debug passes protocol lines to
 * Dialogue, which keeps the server's last reply for the failure texts.
 */
#include "comms/MailSender.h"

#include "core/LangText.h"

#include <QLocale>
#include <QUuid>
#include <curl/curl.h>

namespace qv::comms {

namespace {

// Control characters become blanks, so a line break inside a name, subject or address cannot begin
// a header line of its own.
QString OneLine(const QString& text)
{
    QString out = text;
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) c = u' ';
    return out;
}

// Tells whether text can stand in a header unencoded. In a phrase, the name before an address,
// characters with a meaning in address syntax rule that out too: "Bar, Grill" is encoded as a name
// but stays plain as a subject.
bool PlainAscii(const QString& text, bool phrase)
{
    static const QString specials = QStringLiteral("()<>[]:;@\\,.\"");
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() > 0x7e) return false;
        if (phrase && specials.contains(c)) return false;
    }
    return true;
}

QByteArray Encode(const QString& text, bool phrase)
{
    const QString line = OneLine(text);
    if (PlainAscii(line, phrase)) return line.toUtf8();
    // Encoded words of at most 75 characters, cut between characters, never inside one.
    QByteArray out;
    QByteArray chunk;
    auto flush = [&] {
        if (chunk.isEmpty()) return;
        // A continued header line must begin with a blank. Mail readers drop the space between two
        // encoded words, so the pieces join up again.
        if (!out.isEmpty()) out += "\r\n ";
        out += "=?UTF-8?B?" + chunk.toBase64() + "?=";
        chunk.clear();
    };
    for (qsizetype i = 0; i < line.size(); ++i) {
        QString one(line[i]);
        // A character outside the basic plane takes two QChars. They are converted together, as
        // half a pair has no UTF-8 form.
        if (line[i].isHighSurrogate() && i + 1 < line.size()) one += line[++i];
        const QByteArray bytes = one.toUtf8();
        // 45 bytes make 60 base64 characters; with the 12 of the frame around them the word is 72
        // long, within the limit of 75.
        if (chunk.size() + bytes.size() > 45) flush();
        chunk += bytes;
    }
    flush();
    return out;
}

QByteArray Mailbox(const QString& name, const QString& address)
{
    if (name.trimmed().isEmpty()) return OneLine(address).toUtf8();
    return Encode(name, true) + " <" + OneLine(address).toUtf8() + ">";
}

QByteArray Base64Lines(const QByteArray& data)
{
    const QByteArray b64 = data.toBase64();
    QByteArray out;
    // MIME allows 76 characters in a base64 line. 100 bytes of data give 136 characters, so one
    // line of 76 and one of 60.
    for (qsizetype i = 0; i < b64.size(); i += 76) out += b64.mid(i, 76) + "\r\n";
    return out;
}

} // namespace

QByteArray EncodeHeaderText(const QString& text) { return Encode(text, false); }

QString WithoutSecret(QString text, const QString& secret)
{
    // An empty secret is skipped, since an empty search text would match at every position.
    if (!secret.isEmpty()) text.replace(secret, QStringLiteral("****"));
    return text;
}

QByteArray BuildMessage(const MailSettings& settings, const MailMessage& mail, const QDateTime& date, const QString& messageId)
{
    const int offset = date.offsetFromUtc() / 60;
    // Sign, hours and minutes are formatted separately from the absolute value: an offset of -210
    // minutes gives "-0330".
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? u'-' : u'+')
                             .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
                             .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
    QByteArray m;
    // Day and month names in a mail date are English whatever the system's language, hence the C
    // locale.
    m += "Date: " + QLocale::c().toString(date, QStringLiteral("ddd, dd MMM yyyy hh:mm:ss ")).toUtf8() + zone.toUtf8() + "\r\n";
    m += "From: " + Mailbox(settings.fromName, settings.from) + "\r\n";
    m += "To: " + Mailbox(mail.toName, mail.toAddress) + "\r\n";
    m += "Reply-To: " + OneLine(settings.from).toUtf8() + "\r\n";
    m += "Subject: " + EncodeHeaderText(mail.subject) + "\r\n";
    m += "Message-ID: <" + OneLine(messageId).toUtf8() + ">\r\n";
    if (settings.receipt) m += "Disposition-Notification-To: " + OneLine(settings.from).toUtf8() + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: text/plain; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: base64\r\n";
    m += "\r\n";
    QString body = mail.body;
    // All line ends are first reduced to LF and then made CRLF. Replacing LF directly would turn
    // an existing CRLF into CR CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n').replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
    m += Base64Lines(body.toUtf8());
    return m;
}

// Owns a libcurl handle together with the recipient list and error buffer set on it. libcurl keeps
// only pointers to those two, so they have to live as long as the transfers that use them.
struct MailSender::Curl {
    CURL* h = nullptr;
    curl_slist* rcpt = nullptr;
    char error[CURL_ERROR_SIZE] = {};
    ~Curl()
    {
        if (rcpt) curl_slist_free_all(rcpt);
        if (h) curl_easy_cleanup(h); // says QUIT on the open connection
    }
};

MailSenderTexts MailSenderTexts::Load()
{
    return {bas_common::GetLangText(509), bas_common::GetLangText(510), bas_common::GetLangText(3667),
            bas_common::GetLangText(48009)};
}

MailSender::MailSender(MailSettings settings, QObject* parent) : MailSender(std::move(settings), MailSenderTexts::Load(), parent)
{}

MailSender::MailSender(MailSettings settings, MailSenderTexts texts, QObject* parent)
    : QObject(parent), settings_(std::move(settings)), texts_(std::move(texts))
{
    // The static makes libcurl's global set-up run once, with the first sender, however many
    // follow.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

MailSender::~MailSender() { Disconnect(); }

// Returns false so that a failing step can report and leave in one statement. The stored text and
// the signal carry the same masked wording.
bool MailSender::Fail(const QString& explanation)
{
    lastError_ = WithoutSecret(explanation, settings_.password);
    Q_EMIT SendFailed(lastError_);
    return false;
}

// Copies the next piece of upload_ into libcurl's buffer and moves uploaded_ on; a return of 0
// marks the end. With 40000 bytes and a buffer of 16384 the calls return 16384, 16384, 7232 and
// then 0.
size_t MailSender::ReadBody(char* buffer, size_t size, size_t count, void* self)
{
    auto* s = static_cast<MailSender*>(self);
    const qsizetype n = std::min<qsizetype>(static_cast<qsizetype>(size * count), s->upload_.size() - s->uploaded_);
    memcpy(buffer, s->upload_.constData() + s->uploaded_, static_cast<size_t>(n));
    s->uploaded_ += n;
    return static_cast<size_t>(n);
}

// Signals a percentage only when it changes; Send resets lastPercent_ to -1 so that even a first 0
// is reported. The total is 0 while it is unknown, and the test also prevents a division by zero.
// A return other than 0 would abort the transfer.
int MailSender::XferInfo(void* self, long long, long long, long long ultotal, long long ulnow)
{
    auto* s = static_cast<MailSender*>(self);
    if (ultotal > 0) {
        const int percent = static_cast<int>(ulnow * 100 / ultotal);
        if (percent != s->lastPercent_) {
            s->lastPercent_ = percent;
            Q_EMIT s->Progress(percent);
        }
    }
    return 0;
}

int MailSender::Debug(void*, int type, char* data, size_t size, void* self)
{
    // Only protocol lines go on to the dialogue; the mail's content and TLS data arrive under
    // other types.
    if (type == CURLINFO_HEADER_IN || type == CURLINFO_HEADER_OUT)
        static_cast<MailSender*>(self)->Dialogue(QByteArray(data, static_cast<qsizetype>(size)), type == CURLINFO_HEADER_IN);
    return 0;
}

// inAuth_ outlasts the call, because a login spans several exchanges. For "AUTH LOGIN", "334",
// name, "334", password, "235", the first line signalled is the 235, which also ends the login.
void MailSender::Dialogue(const QByteArray& data, bool fromServer)
{
    for (const QByteArray& raw : data.split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        if (!fromServer) {
            // The login and everything said inside it stay off the screen. POP's plain PASS line
            // too: read back trimmed, it no longer holds a password that ends in a blank, so
            // masking the password in it would show the password.
            if (line.startsWith(QStringLiteral("AUTH"), Qt::CaseInsensitive) ||
                line.startsWith(QStringLiteral("PASS"), Qt::CaseInsensitive))
                inAuth_ = true;
            if (inAuth_) continue;
        } else {
            // A server's prompt for the next piece of a login (SMTP "334", POP3 "+ ") keeps the
            // login going: the answer to it is the name or the password, encoded.
            if (line.startsWith(QStringLiteral("334")) || line == u"+" || line.startsWith(QStringLiteral("+ "))) continue;
            inAuth_ = false;
            lastReply_ = WithoutSecret(line, settings_.password);
        }
        Q_EMIT Status(WithoutSecret(line, settings_.password));
    }
}

// Sets what the POP and SMTP handles have in common. libcurl copies string options, so the
// temporary byte arrays may go after each call.
void MailSender::Configure(void* handle, const QString& url)
{
    CURL* h = static_cast<CURL*>(handle);
    curl_easy_setopt(h, CURLOPT_URL, url.toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, 20L);
    // Limits each perform as a whole, connecting included, to 120 seconds.
    curl_easy_setopt(h, CURLOPT_TIMEOUT, 120L);
    curl_easy_setopt(h, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(h, CURLOPT_DEBUGFUNCTION, &MailSender::Debug);
    curl_easy_setopt(h, CURLOPT_DEBUGDATA, this);
    // With CURLUSESSL_ALL the transfer fails if the connection cannot be upgraded, instead of
    // going on unencrypted.
    if (settings_.tls == TlsMode::StartTls) curl_easy_setopt(h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    if (!settings_.caFile.isEmpty()) curl_easy_setopt(h, CURLOPT_CAINFO, settings_.caFile.toLocal8Bit().constData());
}

namespace {
// Reports everything as taken. Without a write function libcurl would print the data to standard
// output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }
} // namespace

// Logs in to the POP server for mail hosts that accept mail from a client only after such a login.
// The handle is local, so this session is closed before Connect opens the SMTP one.
bool MailSender::PopBeforeSmtp()
{
    if (settings_.popHost.trimmed().isEmpty()) return Fail(texts_.noPopServer);
    Curl pop;
    pop.h = curl_easy_init();
    if (!pop.h) return Fail(QStringLiteral("libcurl"));
    Configure(pop.h, settings_.PopUrl());
    curl_easy_setopt(pop.h, CURLOPT_ERRORBUFFER, pop.error);
    curl_easy_setopt(pop.h, CURLOPT_USERNAME, settings_.user.toUtf8().constData());
    curl_easy_setopt(pop.h, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
    curl_easy_setopt(pop.h, CURLOPT_NOBODY, 1L); // log in and list nothing
    curl_easy_setopt(pop.h, CURLOPT_WRITEFUNCTION, &Discard);
    const CURLcode rc = curl_easy_perform(pop.h);
    if (rc != CURLE_OK) return Fail(QString::fromUtf8(pop.error[0] ? pop.error : curl_easy_strerror(rc)) + u'\n' + lastReply_);
    return true;
}

// Drops an earlier connection, then checks the settings before anything goes over the network.
// connected_ becomes true only after the command at the end succeeded.
bool MailSender::Connect()
{
    Disconnect();
    lastError_.clear();
    lastReply_.clear();
    if (settings_.smtpHost.trimmed().isEmpty()) return Fail(texts_.noServer);
    if (!IsMailAddress(settings_.from)) return Fail(texts_.badAddress + u' ' + OneLine(settings_.from));
    // A login over a plain connection would hand the password to anyone on the way.
    if ((settings_.smtpLogin || settings_.popLogin) && settings_.tls == TlsMode::None) return Fail(texts_.loginNeedsTls);
    // PopBeforeSmtp has already reported its failure, so Fail is not called a second time.
    if (settings_.popLogin && !PopBeforeSmtp()) return false;

    curl_ = std::make_unique<Curl>();
    curl_->h = curl_easy_init();
    if (!curl_->h) return Fail(QStringLiteral("libcurl"));
    CURL* h = curl_->h;
    Configure(h, settings_.SmtpUrl());
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curl_->error);
    if (settings_.smtpLogin) {
        curl_easy_setopt(h, CURLOPT_USERNAME, settings_.user.toUtf8().constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, settings_.password.toUtf8().constData());
    }
    curl_easy_setopt(h, CURLOPT_WRITEFUNCTION, &Discard);
    // A harmless command opens the connection, says hello, upgrades it and logs in; the mails
    // that follow go over the same connection.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, "NOOP");
    const CURLcode rc = curl_easy_perform(h);
    // Options stay on the handle, so the command has to be cleared before Send uses it for a mail.
    curl_easy_setopt(h, CURLOPT_CUSTOMREQUEST, nullptr);
    if (rc != CURLE_OK) {
        // The error buffer belongs to curl_, so its text is copied before the reset frees it.
        const QString why = QString::fromUtf8(curl_->error[0] ? curl_->error : curl_easy_strerror(rc));
        curl_.reset();
        return Fail(lastReply_.isEmpty() ? why : why + u'\n' + lastReply_);
    }
    connected_ = true;
    return true;
}

// Needs a successful Connect. A mail that fails leaves the handle and connected_ as they are, so
// the next one can be tried without a new Connect.
bool MailSender::Send(const MailMessage& mail)
{
    lastError_.clear();
    if (!connected_) return Fail(texts_.noServer);
    // A copy address that repeats the guest's own or another copy (the booking's copy often
    // holds the office's) is named to the server once: a server takes each RCPT as a delivery.
    QStringList recipients;
    for (const QString& r : QStringList{mail.toAddress.trimmed()} + mail.bcc) {
        // One invalid address stops the whole mail before anything is sent.
        if (!IsMailAddress(r)) return Fail(texts_.badAddress + u' ' + OneLine(r));
        if (!recipients.contains(r, Qt::CaseInsensitive)) recipients << r;
    }

    CURL* h = curl_->h;
    if (curl_->rcpt) curl_slist_free_all(curl_->rcpt);
    curl_->rcpt = nullptr;
    for (const QString& r : recipients) curl_->rcpt = curl_slist_append(curl_->rcpt, ('<' + r + '>').toUtf8().constData());
    // A new UUID makes the message id unique; the domain of the sender's address follows it.
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces) + u'@' + settings_.from.section(u'@', 1);
    upload_ = BuildMessage(settings_, mail, QDateTime::currentDateTime(), id);
    uploaded_ = 0;
    lastPercent_ = -1;
    // Emptied so that the text of an earlier transfer cannot appear as the reason for this one.
    curl_->error[0] = 0;
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, ('<' + settings_.from.trimmed() + '>').toUtf8().constData());
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, curl_->rcpt);
    curl_easy_setopt(h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(h, CURLOPT_READFUNCTION, &MailSender::ReadBody);
    curl_easy_setopt(h, CURLOPT_READDATA, this);
    // The known size gives XferInfo a total to work out percentages from.
    curl_easy_setopt(h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(upload_.size()));
    curl_easy_setopt(h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(h, CURLOPT_XFERINFOFUNCTION, &MailSender::XferInfo);
    curl_easy_setopt(h, CURLOPT_XFERINFODATA, this);
    const CURLcode rc = curl_easy_perform(h);
    upload_.clear();
    if (rc != CURLE_OK) {
        const QString why = QString::fromUtf8(curl_->error[0] ? curl_->error : curl_easy_strerror(rc));
        return Fail(lastReply_.isEmpty() ? why : why + u'\n' + lastReply_);
    }
    Q_EMIT Progress(100);
    Q_EMIT SendSuccesful();
    return true;
}

// Works without an open connection too, as Connect and the destructor rely on; releasing curl_
// does the closing.
void MailSender::Disconnect()
{
    curl_.reset();
    connected_ = false;
}

} // namespace qv::comms
