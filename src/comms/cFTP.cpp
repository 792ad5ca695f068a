/*
 * Moves files to and from an FTP server and sends it single commands through libcurl.
 * OpenConnection stores the account and tries a login, and the operations after it are refused
 * unless that succeeded. Each operation fills a Request with its own curl handle and passes it to
 * Run, which adds the shared settings and performs it. The handle ends with the operation, so the
 * next one logs in anew; what carries over is the account, the options and directory_, which Url
 * puts before relative names.
 */
#include "comms/cFTP.h"

#include "comms/MailSender.h"

#include <QFile>
#include <QUrl>
#include <curl/curl.h>

namespace qv::comms {

// Owns the curl handle and the command list of one operation and frees both, so it must not be
// copied. The files are borrowed and have to outlive the transfer; the callbacks receive this
// object's address.
struct cFTP::Request {
    CURL* h = nullptr;
    curl_slist* quote = nullptr;
    QFile* upload = nullptr;
    QFile* download = nullptr;
    qint64 size = 0;
    qint64 done = 0;
    cFTP* self = nullptr;
    Request() : h(curl_easy_init()) {}
    ~Request()
    {
        if (quote) curl_slist_free_all(quote);
        if (h) curl_easy_cleanup(h);
    }
};

namespace {

size_t ReadFile(char* buffer, size_t size, size_t count, void* p)
{
    auto* r = static_cast<cFTP::Request*>(p);
    const qint64 n = r->upload->read(buffer, static_cast<qint64>(size * count));
    // A return of 0 would mean the end of the file to libcurl and let a cut upload pass as
    // complete, so a read error aborts instead.
    if (n < 0) return CURL_READFUNC_ABORT;
    if (n > 0) {
        r->done += n;
        // Counts the bytes handed to libcurl, which may be ahead of what the server has received.
        Q_EMIT r->self->FileTransferProgress(r->done, r->size);
    }
    return static_cast<size_t>(n);
}

size_t WriteFile(char* data, size_t size, size_t count, void* p)
{
    auto* r = static_cast<cFTP::Request*>(p);
    const qint64 n = r->download->write(data, static_cast<qint64>(size * count));
    // Any count other than the one offered makes libcurl stop with a write error, so a short write
    // on a full disk ends the download too.
    return n < 0 ? 0 : static_cast<size_t>(n);
}

// Without a write function libcurl would print received data to standard output.
size_t Discard(char*, size_t size, size_t count, void*) { return size * count; }

} // namespace

cFTP::cFTP(QObject* parent) : QObject(parent)
{
    // A static local, so the library is set up once per process, with the first object.
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)ready;
}

cFTP::~cFTP() = default;

int cFTP::Debug(void*, int type, char* data, size_t size, void* p)
{
    // The server's replies: the last one explains a failure. What we send (the password among
    // it) is never kept.
    if (type != CURLINFO_HEADER_IN) return 0;
    auto* self = static_cast<cFTP*>(p);
    // libcurl passes the text with its length and no terminating zero. Blank lines are skipped so
    // that they do not replace the last real reply.
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
    if (!line.isEmpty()) self->lastReply_ = line;
    return 0;
}

int cFTP::XferInfo(void* p, long long, long long, long long, long long)
{
    auto* r = static_cast<Request*>(p);
    // A value other than 0 makes libcurl abort, so a cancellation takes effect at the next
    // progress call and not at once.
    return r->self->cancelled_ ? 1 : 0;
}

QByteArray cFTP::Url(const QString& remote) const
{
    QUrl u;
    u.setScheme(QStringLiteral("ftp"));
    u.setHost(server_);
    if (port_ > 0) u.setPort(port_);
    QString path = remote;
    // With directory_ "in", "a.txt" becomes "in/a.txt"; a name that starts with a slash ignores
    // the directory.
    if (!directory_.isEmpty() && !remote.startsWith(u'/')) path = directory_ + u'/' + remote;
    // The added slash only divides host and path. A name with its own leading slash ends up with
    // two, which libcurl takes as a path from the server's root and not from the login folder.
    u.setPath(u'/' + path, QUrl::DecodedMode);
    // Every byte of the name that is not plain goes percent-encoded, the backslash included.
    return u.toEncoded(QUrl::FullyEncoded);
}

void cFTP::Record(const char* context, int code, const QString& message)
{
    QString text = QString::fromLatin1(context) + QStringLiteral(" error code: ") + QString::number(code) + QStringLiteral(" Message: ") + message;
    if (!lastReply_.isEmpty()) text += QStringLiteral(" (") + lastReply_ + u')';
    lastError_ = WithoutSecret(text, password_);
}

bool cFTP::Run(Request& r, const char* context)
{
    // Callers set options before this test; libcurl answers a null handle there with an error
    // code, and the failure is reported here.
    if (!r.h) {
        Record(context, CURLE_FAILED_INIT, QStringLiteral("no transfer handle"));
        return false;
    }
    r.self = this;
    const QByteArray user = user_.toUtf8(), password = password_.toUtf8();
    curl_easy_setopt(r.h, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(r.h, CURLOPT_PASSWORD, password.constData());
    // Keeps libcurl from using signals for its timeouts, which is needed in a program with several
    // threads.
    curl_easy_setopt(r.h, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(r.h, CURLOPT_CONNECTTIMEOUT, 30L);
    // Limits the whole operation, not just a pause in it. With 0 or less only the 30 seconds for
    // connecting apply.
    if (timeoutSec_ > 0) curl_easy_setopt(r.h, CURLOPT_TIMEOUT, static_cast<long>(timeoutSec_));
    curl_easy_setopt(r.h, CURLOPT_TRANSFERTEXT, binary_ ? 0L : 1L);
    // Active mode: the server connects back to the address of the control connection.
    if (!passive_) curl_easy_setopt(r.h, CURLOPT_FTPPORT, "-");
    // The name is sent whole in one command, never walked folder by folder.
    curl_easy_setopt(r.h, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
    // With this setting the transfer fails when the server offers no TLS, rather than going on
    // unencrypted.
    if (tls_) curl_easy_setopt(r.h, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_ALL));
    curl_easy_setopt(r.h, CURLOPT_DEBUGFUNCTION, &cFTP::Debug);
    curl_easy_setopt(r.h, CURLOPT_DEBUGDATA, this);
    // libcurl calls the debug function only in verbose mode; without it lastReply_ would stay
    // empty, and GetFTPFileSize depends on that reply.
    curl_easy_setopt(r.h, CURLOPT_VERBOSE, 1L);
    // The progress function, and with it cancelling, works only while this is 0.
    curl_easy_setopt(r.h, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(r.h, CURLOPT_XFERINFOFUNCTION, &cFTP::XferInfo);
    curl_easy_setopt(r.h, CURLOPT_XFERINFODATA, &r);
    // A download has set its own writer by now, which this would replace.
    if (!r.download) curl_easy_setopt(r.h, CURLOPT_WRITEFUNCTION, &Discard);
    // Cleared so that a reply from an earlier operation cannot explain this one's failure.
    lastReply_.clear();
    const CURLcode rc = curl_easy_perform(r.h);
    if (rc == CURLE_OK) return true;
    Record(context, rc, cancelled_ ? QStringLiteral("cancelled") : QString::fromUtf8(curl_easy_strerror(rc)));
    return false;
}

bool cFTP::OpenConnection(const QString& server, const QString& user, const QString& password, int port, bool requireTls)
{
    // Drops the folder of the former connection, which need not exist on the new server.
    CloseConnection();
    server_ = server.trimmed();
    user_ = user;
    password_ = password;
    port_ = port;
    tls_ = requireTls;
    cancelled_ = false;
    if (server_.isEmpty()) {
        Record("InternetConnect", CURLE_URL_MALFORMAT, QStringLiteral("no server"));
        return false;
    }
    // Logs in and asks the current folder, so a wrong account is known before any transfer.
    Request r;
    // The temporary may go at the end of the line, since libcurl copies the string.
    curl_easy_setopt(r.h, CURLOPT_URL, Url(QString()).constData());
    curl_easy_setopt(r.h, CURLOPT_NOBODY, 1L);
    open_ = Run(r, "InternetConnect");
    return open_;
}

void cFTP::CloseConnection()
{
    open_ = false;
    directory_.clear();
}

bool cFTP::FTPUploadFile(QString localFile, QString remoteFile)
{
    localFile = localFile.trimmed();
    remoteFile = remoteFile.trimmed();
    if (localFile.isEmpty() || remoteFile.isEmpty()) return false;
    if (!open_) {
        Record("FtpOpenFile:PutFile", CURLE_FAILED_INIT, QStringLiteral("not connected"));
        return false;
    }
    QFile file(localFile);
    if (!file.open(QIODevice::ReadOnly)) {
        Record("FtpOpenFile:PutFile", CURLE_READ_ERROR, file.errorString());
        return false;
    }
    Request r;
    r.upload = &file;
    r.size = file.size();
    const QByteArray url = Url(remoteFile);
    curl_easy_setopt(r.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(r.h, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(r.h, CURLOPT_READFUNCTION, &ReadFile);
    curl_easy_setopt(r.h, CURLOPT_READDATA, &r);
    curl_easy_setopt(r.h, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(r.size));
    cancelled_ = false;
    if (!Run(r, "InternetWriteFile")) return false;
    // ReadFile signals nothing for an empty file, so this gives the listener a final state in that
    // case too.
    Q_EMIT FileTransferProgress(r.size, r.size);
    return true;
}

bool cFTP::FTPDownloadFile(QString localFile, QString remoteFile)
{
    localFile = localFile.trimmed();
    remoteFile = remoteFile.trimmed();
    if (localFile.isEmpty() || remoteFile.isEmpty()) return false;
    if (!open_) {
        Record("FtpOpenFile:GetFile", CURLE_FAILED_INIT, QStringLiteral("not connected"));
        return false;
    }
    QFile file(localFile);
    // An existing local file is emptied before the transfer starts, so after a failed download the
    // old content is gone as well.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        Record("FtpOpenFile:GetFile", CURLE_WRITE_ERROR, file.errorString());
        return false;
    }
    Request r;
    r.download = &file;
    const QByteArray url = Url(remoteFile);
    curl_easy_setopt(r.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(r.h, CURLOPT_WRITEFUNCTION, &WriteFile);
    curl_easy_setopt(r.h, CURLOPT_WRITEDATA, &r);
    cancelled_ = false;
    const bool ok = Run(r, "InternetReadFile");
    file.close();
    if (!ok) {
        file.remove(); // no half file is left behind
        return false;
    }
    Q_EMIT FileTransferProgress(file.size(), file.size());
    return true;
}

bool cFTP::Quote(const QStringList& commands, const char* context)
{
    if (!open_) {
        Record(context, CURLE_FAILED_INIT, QStringLiteral("not connected"));
        return false;
    }
    for (const QString& c : commands) {
        // A name with a line break would smuggle a second command to the server.
        if (c.contains(u'\r') || c.contains(u'\n')) {
            Record(context, CURLE_URL_MALFORMAT, QStringLiteral("line break in a name"));
            return false;
        }
    }
    Request r;
    // The list copies each string. The commands run in this order on one connection, and a refused
    // one ends the operation.
    for (const QString& c : commands) r.quote = curl_slist_append(r.quote, c.toUtf8().constData());
    curl_easy_setopt(r.h, CURLOPT_URL, Url(QString()).constData());
    curl_easy_setopt(r.h, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(r.h, CURLOPT_QUOTE, r.quote);
    return Run(r, context);
}

bool cFTP::RenameFTPFile(const QString& oldName, const QString& newName)
{
    // RNTO is valid only right after RNFR on the same connection, so both go in one request.
    return Quote({QStringLiteral("RNFR ") + oldName, QStringLiteral("RNTO ") + newName}, "RenameFTPFile");
}

bool cFTP::DeleteFTPFile(const QString& remoteFile) { return Quote({QStringLiteral("DELE ") + remoteFile}, "DeleteFTPFile"); }

bool cFTP::CreateFTPDirectory(const QString& remoteDir) { return Quote({QStringLiteral("MKD ") + remoteDir}, "CreateFTPDirectory"); }

bool cFTP::RemoveFTPDirectory(const QString& remoteDir) { return Quote({QStringLiteral("RMD ") + remoteDir}, "RemoveFTPDirectory"); }

bool cFTP::SetFTPDirectory(const QString& remoteDir)
{
    // Tests that the folder can be entered. The login ends with the request, so later transfers
    // reach the folder through directory_, which keeps its old value on failure.
    if (!Quote({QStringLiteral("CWD ") + remoteDir}, "FtpSetCurrentDirectory")) return false;
    directory_ = remoteDir;
    return true;
}

qint64 cFTP::GetFTPFileSize(const QString& remoteFile)
{
    if (!open_) return -2;
    Request r;
    const QByteArray url = Url(remoteFile);
    curl_easy_setopt(r.h, CURLOPT_URL, url.constData());
    curl_easy_setopt(r.h, CURLOPT_NOBODY, 1L);
    // 550 is the server's reply for a file that is not available and gives -1; other failures give
    // -2. An empty file gives 0, so callers must compare with the negative values.
    if (!Run(r, "FtpFindFirstFile")) return lastReply_.startsWith(QStringLiteral("550")) ? -1 : -2;
    curl_off_t size = -1;
    curl_easy_getinfo(r.h, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size);
    return size < 0 ? -1 : static_cast<qint64>(size);
}

} // namespace qv::comms
