#pragma once
// The FTP client of the uploads, on libcurl. One instance holds the account of one
// connection (OpenConnection checks the login), then puts, gets, renames and deletes files
// and makes and removes folders on it. A failure returns false and leaves its explanation
// in GetLastErrorMessage: the operation, libcurl's error and the server's last reply, never
// the password. Nothing here shows a message. Blocking: run it on a worker thread; Cancel()
// from any thread stops a transfer at its next block.
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>

namespace qv::comms {

class cFTP : public QObject {
    Q_OBJECT
public:
    explicit cFTP(QObject* parent = nullptr);
    ~cFTP() override;

    QString GetLastErrorMessage() const { return lastError_; }

    // server: host name or address; port 0 is the FTP port. requireTls: the login and the
    // data go over TLS or not at all.
    bool OpenConnection(const QString& server, const QString& user, const QString& password, int port = 0, bool requireTls = false);
    void CloseConnection();
    bool IsOpen() const { return open_; }

    // Remote names are sent to the server as they are (a name of "\" separated folders
    // included), relative to the account's home or the folder set by SetFTPDirectory.
    bool FTPUploadFile(QString localFile, QString remoteFile);
    bool SimpleFTPPutFile(const QString& localFile, const QString& remoteFile) { return FTPUploadFile(localFile, remoteFile); }
    bool FTPDownloadFile(QString localFile, QString remoteFile);
    bool SimpleFTPGetFile(const QString& localFile, const QString& remoteFile) { return FTPDownloadFile(localFile, remoteFile); }
    bool RenameFTPFile(const QString& oldName, const QString& newName);
    bool DeleteFTPFile(const QString& remoteFile);
    bool CreateFTPDirectory(const QString& remoteDir);
    bool RemoveFTPDirectory(const QString& remoteDir);
    // Size of a remote file: -1 when there is no such file, -2 on another failure.
    qint64 GetFTPFileSize(const QString& remoteFile);
    bool SetFTPDirectory(const QString& remoteDir);
    QString GetFTPDirectory() const { return directory_; }

    // Binary keeps every byte of a file; ASCII lets the server rewrite line ends.
    void SetTransferASCII() { binary_ = false; }
    void SetTransferBinary() { binary_ = true; }
    void SetModeActive() { passive_ = false; }
    void SetModePassive() { passive_ = true; }
    // Seconds a single operation may take (0: no limit).
    void SetTimeout(int seconds) { timeoutSec_ = seconds; }

    // Stops a running transfer; safe from any thread.
    void Cancel() { cancelled_ = true; }

    struct Request; // one libcurl transfer

Q_SIGNALS:
    // After every block and once at the end with both equal to the file's size.
    void FileTransferProgress(qint64 done, qint64 size);

private:
    bool Run(Request& r, const char* context);
    bool Quote(const QStringList& commands, const char* context);
    QByteArray Url(const QString& remote) const;
    void Record(const char* context, int code, const QString& message);

    QString server_, user_, password_;
    int port_ = 0;
    bool tls_ = false;
    bool open_ = false;
    bool binary_ = false;
    bool passive_ = false;
    int timeoutSec_ = 0;
    QString directory_;
    QString lastError_;
    QString lastReply_;
    std::atomic<bool> cancelled_{false};
    static int Debug(void* handle, int type, char* data, size_t size, void* self);
    static int XferInfo(void* self, long long dltotal, long long dlnow, long long ultotal, long long ulnow);
};

} // namespace qv::comms
