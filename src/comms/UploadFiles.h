#pragma once
// The two files the web reservation service takes by FTP: the business data
// ("ulresvdata.txt") and the booking changes ("pc2netappt.txt"). Both are UTF-16
// little-endian text with the byte-order mark, every line ended by CR LF, the fields of a
// record joined by "!~@".
#include "core/Value.h"

#include <QDate>
#include <QFile>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

namespace qv::comms {

inline constexpr const char* kGeneralUploadFile = "ulresvdata.txt";
inline constexpr const char* kResvUploadFile = "pc2netappt.txt";

// Writes lines to a new file (an old one is replaced). Open() fails on a path that cannot
// be written; Close() tells whether every byte reached the disk.
class Utf16TextFile {
public:
    explicit Utf16TextFile(const QString& path) : file_(path) {}
    bool Open();
    void WriteLine(const QString& line);
    bool Close();

private:
    QFile file_;
    bool ok_ = false;
};

// A stored upload option as a yes/no: "-1"/"0", "True"/"False" and "Y"/"N" (any case);
// nullopt for anything else, which stops an upload rather than send a guess.
std::optional<bool> UploadOptionValue(const QString& stored);

// A booking as it was when the file was written: it is marked uploaded only while it is still so.
struct UploadedBooking {
    long bookingId = 0;
    QString handleStatus;
    Value lastUpdated;
    bool changeUploaded = false;
};

struct ResvFile {
    bool ok = false;
    QString badOption; // the option name whose value is no yes/no
    std::vector<UploadedBooking> reservations;
    std::vector<UploadedBooking> deleted;
};

// The booking-change file. uploadMode 0: the internet bookings changed since their last
// upload (not the new ones nobody has handled); otherwise those of calendar dates from..to.
// Deleted internet bookings not yet uploaded go in every mode.
ResvFile WriteResvUploadFile(const QString& path, int uploadMode, const QDate& from, const QDate& to);
// The file's two selections with their bound values: the bookings of the mode, and the deleted
// ones not yet uploaded. Both find the web bookings through the index on
// (book_type, handle_status, ChangeUploaded) or the booking date, never by reading every booking.
std::pair<QString, Params> ResvUploadSelectionSql(int uploadMode, const QDate& from, const QDate& to);
QString DeletedUploadSelectionSql();
// Marks the bookings of the file uploaded, in one transaction, each only when it has not
// changed since the file was written. False when the write failed (nothing marked).
bool MarkUploaded(const ResvFile& file);

// The data groups of the business-data file (settings "UPL").
struct GeneralUploadOptions {
    bool custInfo = false;
    bool serviceInfo = false;
    bool emailTemplate = false;
    bool companyInfo = false;
    QString badOption; // an option whose stored value is no yes/no
    // Read from the "UPL" rows; a missing row is off.
    static GeneralUploadOptions Load();
};
// False when the file could not be written.
bool WriteGeneralUploadFile(const QString& path, const GeneralUploadOptions& options);

} // namespace qv::comms
