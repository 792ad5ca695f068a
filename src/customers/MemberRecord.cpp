#include "customers/MemberRecord.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/Settings.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Bookings.h"
#include "settings/SystemSettingsLogic.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("MemberRecord");

QString PlainFormat(QString format)
{
    format.remove(u'>');
    return format;
}
} // namespace

QString MembershipInputMask(const QString& format)
{
    QString mask = QStringLiteral(">");
    for (const QChar c : PlainFormat(format)) {
        if (c == u'A')
            mask += u'n';
        else if (c == u'?')
            mask += u'a';
        else if (c == u'9')
            mask += u'0';
        else if (QStringLiteral("Xx9NnAa0DdHhBb#<>!\\;[]{}").contains(c))
            mask += u'\\' + QString(c);
        else
            mask += c;
    }
    return mask + QStringLiteral(";_");
}

int MembershipMaskLength(const QString& format) { return static_cast<int>(PlainFormat(format).size()); }

QString ProposeMembershipNo(const QString& format, bool fixLength, const Value& counter)
{
    return syssettings::FormatNextMembershipNo(PlainFormat(format), fixLength, counter.toString());
}

QString ProposedMembershipNo()
{
    const auto& s = g();
    if (!s.gMembershipNoAutoGenerate) return QString();
    return ProposeMembershipNo(s.gMembershipNoFormat, s.gMembershipNoFixLength, s.gNextMembershipNo);
}

bool MembershipNoWrongLength(const QString& number)
{
    const auto& s = g();
    return s.gMembershipNoFixLength && !number.isEmpty() && number.size() != MembershipMaskLength(s.gMembershipNoFormat);
}

bool MembershipNoTaken(const QString& number, long custId)
{
    if (number.isEmpty()) return false;
    return bas_common::RecFound(QStringLiteral("SELECT 1 FROM P_Customer WHERE membership_no = ? AND cust_id <> ?"),
                                {number, custId}, kModule, QStringLiteral("MembershipNoTaken"));
}

namespace {
Value StoredCounter()
{
    return bas_common::GetSingleValue(
        QStringLiteral("SELECT paravalue FROM sysinfo WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'"), {}, kModule,
        QStringLiteral("StoredCounter"));
}
} // namespace

QString StoredMembershipProposal()
{
    const auto& s = g();
    return ProposeMembershipNo(s.gMembershipNoFormat, s.gMembershipNoFixLength, bas_common::NVL(StoredCounter(), Value(0)));
}

QString TakeMembershipNo()
{
    // Read from the row, not from this workstation's copy loaded at start-up: two workstations
    // numbering members the same day would otherwise hand out one number twice.
    const Value stored = bas_common::NVL(StoredCounter(), Value(0));
    const auto next = static_cast<long long>(stored.toDouble()) + 1;
    const auto r = modDBRtn::SaveRecord(
        QStringLiteral("UPDATE sysinfo SET paravalue = ?,&s1 WHERE paratype = 'SYS' AND paraname = 'NEXT_MEMBERSHIP_NO'"),
        {QString::number(next)}, kModule, QStringLiteral("TakeMembershipNo"));
    if (!r.ok() || r.rows != 1) return QString();
    auto& s = g();
    s.gNextMembershipNo = Value(QString::number(next));
    return ProposeMembershipNo(s.gMembershipNoFormat, s.gMembershipNoFixLength, stored);
}

ExpiryFault CheckCardExpiry(const QString& text)
{
    if (text.isEmpty()) return ExpiryFault::None;
    if (text.size() != 4) return ExpiryFault::WrongLength;
    bool okMonth = false, okYear = false;
    const int month = text.left(2).toInt(&okMonth);
    text.mid(2).toInt(&okYear);
    for (const QChar c : text)
        if (!c.isDigit()) return ExpiryFault::NotNumeric;
    if (!okMonth || !okYear) return ExpiryFault::NotNumeric;
    return month >= 1 && month <= 12 ? ExpiryFault::None : ExpiryFault::BadMonth;
}

QString PicturePath(long custId, const QString& fileName)
{
    // The name comes from the database, which another program may have written: only its base
    // name counts, so "../x" or "/etc/x" can never point outside the database's folder.
    QString base = fileName;
    base.replace(u'\\', u'/');
    base = QFileInfo(base).fileName();
    if (base.isEmpty() || base == QStringLiteral(".") || base == QStringLiteral("..")) return QString();
    const QString folder = QFileInfo(g().gDbPath).absolutePath();
    const QString path = QDir(folder).filePath(QStringLiteral("cu_%1_%2").arg(custId).arg(base));
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath()) return QString();
    return path;
}

namespace {
// A booking waiting for a table is a booking of the member as well: deleted with the member, it
// would later be confirmed as a member's booking of nobody. So is a place on today's waiting
// list not yet given a table: seating the party books it for the member. A place of an earlier
// day left unseated is history, and keeps nobody; so is a booking deleted from the member's
// history, which no screen shows any more.
bool HasBookings(long custId)
{
    return bas_common::RecFound(
        QStringLiteral("SELECT 1 FROM P_Reservation WHERE cust_id = ? AND handle_status <> 'DELETED'"
                       " UNION ALL SELECT 1 FROM P_ResWaiting WHERE cust_id = ? AND handle_status <> 'DELETED'"
                       " UNION ALL SELECT 1 FROM P_WaitingList WHERE Cust_id = ? AND ReserveCustomerType = 0"
                       " AND isAssigned = 0 AND RecStatus = 'SET' AND AccountDate >= ?"),
        {custId, custId, custId, rules::StoredDate(bas_common::GetAccountDate())}, kModule, QStringLiteral("DeleteMember"));
}
} // namespace

DeleteOutcome DeleteMember(long custId)
{
    const auto pics =
        bas_common::OpenRecordset(QStringLiteral("SELECT image_filename1, image_filename2 FROM P_Customer WHERE cust_id = ?"),
                                  {custId}, kModule, QStringLiteral("DeleteMember"));
    QStringList files;
    if (pics.IsOpen() && !pics.eof())
        for (const char* col : {"image_filename1", "image_filename2"})
            if (!pics[col].toString().isEmpty()) files << PicturePath(custId, pics[col].toString());
    // Tested under the write lock: a booking made at another workstation since the list was
    // shown would otherwise be left naming a member that is gone.
    bool booked = false;
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("DeleteMember"), [&] {
        booked = HasBookings(custId);
        return !booked &&
               modDBRtn::DeleteRecord(QStringLiteral("P_CustomerSpecialDate"), QStringLiteral("cust_id = ?"), {custId}) == 0 &&
               modDBRtn::DeleteRecord(QStringLiteral("P_Customer"), QStringLiteral("cust_id = ?"), {custId}) == 0;
    });
    // Told after the rollback, so no box waits on the write lock.
    if (booked) {
        ui().ShowMsg(bas_common::GetLangText(3901), vbInformation, QString(), 0);
        return DeleteOutcome::HasBookings;
    }
    if (!ok) return DeleteOutcome::Failed;
    // Only after the commit: a rolled-back delete keeps its pictures.
    for (const QString& f : files)
        if (!f.isEmpty()) QFile::remove(f);
    return DeleteOutcome::Deleted;
}

} // namespace qv::customers
