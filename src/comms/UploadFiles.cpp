/*
 * Builds the two text files sent to the web reservation service and marks the bookings that went.
 * Database rows become one-line records joined by the separator and go out through Utf16TextFile,
 * which remembers a failed write until Close. A `read` flag gathers failed queries beside it, and
 * a file counts as good only when both hold. WriteResvUploadFile also returns the state of the
 * bookings it wrote; MarkUploaded takes that result afterwards and touches only bookings still in
 * that state.
 */
#include "comms/UploadFiles.h"

#include "comms/DownloadReply.h"
#include "core/AppState.h"
#include "core/GeneralRoutines.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"

namespace qv::comms {

namespace {

const QString kSep = QString::fromLatin1(kFieldSeparator);
const QString kGeneralModule = QStringLiteral("frmULProc");
const QString kResvModule = QStringLiteral("frmInetUlResv");

// A date as eight digits, 5 March 2024 giving "20240305". Null and text that is no date both give
// an empty field, so the record keeps its number of fields.
QString Yyyymmdd(const Value& v)
{
    if (v.isNothing()) return QString();
    const QDateTime dt = FromDbDateTime(v.toString());
    return dt.isValid() ? dt.toString(QStringLiteral("yyyyMMdd")) : QString();
}

// A time of day as "hhmm", empty when there is none.
QString Hhmm(const Value& v)
{
    if (v.isNothing()) return QString();
    const QDateTime dt = FromDbDateTime(v.toString());
    return dt.isValid() ? dt.toString(QStringLiteral("HHmm")) : QString();
}

// A free text in one line: Null empty, every line break as "<br>". The file's records end at
// the line end, so a break left in a field (an address typed on three lines, which the screens
// store with LF alone) would cut its record in two on the service's side.
QString Cleaned(const Value& v)
{
    if (v.isNothing()) return QString();
    // The CR LF pair has to be replaced first; otherwise its two characters would each become a
    // "<br>" and one break would count as two.
    return v.toString()
        .replace(QStringLiteral("\r\n"), QStringLiteral("<br>"))
        .replace(u'\r', QStringLiteral("<br>"))
        .replace(u'\n', QStringLiteral("<br>"));
}

// Null becomes empty, but line breaks stay as they are: meant for codes and ids, while free text
// has to go through Cleaned.
QString Text(const Value& v) { return v.isNothing() ? QString() : v.toString(); }
// Any number but zero is a yes, so 1 and -1 both give "Y"; Null counts as no.
QString YesNo(const Value& v) { return !v.isNothing() && v.toInt() != 0 ? QStringLiteral("Y") : QStringLiteral("N"); }

// The booking's time as the service reads it: the time of day alone for a time on day zero,
// else month/day/year and the time.
QString ScheduleText(const Value& v)
{
    if (v.isNothing()) return QString();
    const QDateTime dt = FromDbDateTime(v.toString());
    // Text that does not parse goes out as stored, where Yyyymmdd and Hhmm would leave the field
    // empty.
    if (!dt.isValid()) return v.toString();
    const QString time = dt.time().toString(QStringLiteral("h:mm:ss AP"));
    // 1899-12-30 18:30 gives "6:30:00 PM"; the same time on 5 March 2024 gives "3/5/2024 6:30:00
    // PM".
    if (dt.date() == QDate(1899, 12, 30)) return time;
    return dt.date().toString(QStringLiteral("M/d/yyyy")) + u' ' + time;
}

Recordset Rows(const QString& sql, const Params& params, const QString& module, const char* proc)
{
    return bas_common::OpenRecordset(sql, params, module, QString::fromLatin1(proc));
}

} // namespace

bool Utf16TextFile::Open()
{
    ok_ = file_.open(QIODevice::WriteOnly | QIODevice::Truncate);
    // The byte-order mark must be the first thing in the file, and it counts as part of opening:
    // if it cannot be written, ok_ is false and later lines are dropped.
    if (ok_) ok_ = file_.write("\xFF\xFE", 2) == 2;
    return ok_;
}

void Utf16TextFile::WriteLine(const QString& line)
{
    // After one failed write nothing more is written. ok_ does not turn true again before the next
    // Open, so Close still reports a failure in the middle of the file.
    if (!ok_) return;
    const QString text = line + QStringLiteral("\r\n");
    QByteArray bytes;
    bytes.reserve(text.size() * 2);
    for (QChar c : text) {
        // Low byte first, whatever the byte order of the machine: "A" (0x0041) becomes 41 00. A
        // character beyond U+FFFF is two QChars and goes out as its surrogate pair.
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    ok_ = file_.write(bytes) == bytes.size();
}

bool Utf16TextFile::Close()
{
    if (file_.isOpen()) {
        // QFile buffers its writes, so a full disk may show only at the flush. It stands left of
        // && so that it runs even after an earlier failure.
        ok_ = file_.flush() && ok_;
        file_.close();
    }
    return ok_;
}

std::optional<bool> UploadOptionValue(const QString& stored)
{
    // Callers must test that there is a value before they use it, as a stored no and an unreadable
    // value are different answers. " y " gives true; "1" and an empty text give nullopt.
    const QString v = stored.trimmed();
    if (v == u"-1" || v.compare(u"True", Qt::CaseInsensitive) == 0 || v.compare(u"Y", Qt::CaseInsensitive) == 0) return true;
    if (v == u"0" || v.compare(u"False", Qt::CaseInsensitive) == 0 || v.compare(u"N", Qt::CaseInsensitive) == 0) return false;
    return std::nullopt;
}

std::pair<QString, Params> ResvUploadSelectionSql(int uploadMode, const QDate& from, const QDate& to)
{
    // An inner join: a booking whose service_item_id matches no meal period item is not selected.
    // The columns up to ibook_status are sent; the last two serve MarkUploaded.
    QString sql = QStringLiteral(
        "SELECT r.book_type, r.booking_id, r.ibooking_id, r.calendar_date, r.schedule_time, i.Service_Item_Id, r.duration, "
        "r.handle_status, r.ibook_status, r.LastUpdated, r.ChangeUploaded FROM P_Reservation r "
        "JOIN P_MealPeriodItem i ON i.Service_Item_Id = r.service_item_id "
        "WHERE r.book_type='I' AND r.handle_status IN ('SET','CANCEL') AND ");
    Params p;
    if (uploadMode != 0) {
        sql += QStringLiteral("r.calendar_date BETWEEN ? AND ?");
        // The values follow the order of the placeholders. Both ends are bound at midnight, so the
        // last day is taken in as long as calendar_date carries no time of day.
        p = {ToDbDateTime(QDateTime(from, QTime(0, 0))), ToDbDateTime(QDateTime(to, QTime(0, 0)))};
    } else {
        sql += QStringLiteral("r.ChangeUploaded=0 AND r.isNewInetResv=0");
    }
    sql += QStringLiteral(" ORDER BY r.booking_id");
    return {sql, p};
}

QString DeletedUploadSelectionSql()
{
    return QStringLiteral("SELECT booking_id, ibooking_id, handle_status, LastUpdated, ChangeUploaded FROM P_Reservation "
                          "WHERE book_type='I' AND handle_status='DELETED' AND ChangeUploaded=0 ORDER BY booking_id");
}

ResvFile WriteResvUploadFile(const QString& path, int uploadMode, const QDate& from, const QDate& to)
{
    ResvFile out;
    Utf16TextFile file(path);
    // `out` starts with ok false, so each early return reports a failure; only an unreadable
    // option also fills badOption.
    if (!file.Open()) return out;

    // The options first: a value that is no yes/no stops the file before anything else goes.
    Recordset opts = Rows(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='UPL' "
                                         "AND paraname IN ('APPT_COPY_APPT','APPT_UPDATE_STAT') ORDER BY id"),
                          {}, kResvModule, "GenResvFile");
    // A read that failed (already reported) would send the service a file without the bookings
    // it should hold, and the run would say they went.
    bool read = opts.IsOpen();
    // Without an APPT_COPY_APPT row this stays false: both booking sections are left out, and the
    // file can still be good.
    bool copyAppt = false;
    QStringList optionLines;
    for (; !opts.eof(); opts.MoveNext()) {
        const QString name = opts[0].toString();
        const auto value = UploadOptionValue(opts[1].toString());
        if (!value) {
            out.badOption = name;
            // Nothing but the byte-order mark is in the file at this point, because the option
            // lines are gathered first and written only after the loop.
            file.Close();
            return out;
        }
        if (name.compare(u"APPT_COPY_APPT", Qt::CaseInsensitive) == 0) copyAppt = *value;
        optionLines << name + kSep + (*value ? QStringLiteral("Y") : QStringLiteral("N"));
    }
    const bool dateMode = uploadMode != 0;
    // Day zero stands in for the missing range: with uploadMode 0 the range line holds 18991230 on
    // both sides of the separator.
    const QDate zero(1899, 12, 30);
    file.WriteLine(QStringLiteral("<UPLOAD OPTIONS>"));
    for (const QString& l : optionLines) file.WriteLine(l);
    file.WriteLine((dateMode ? from : zero).toString(QStringLiteral("yyyyMMdd")) + kSep +
                   (dateMode ? to : zero).toString(QStringLiteral("yyyyMMdd")));
    file.WriteLine(QStringLiteral("</UPLOAD OPTIONS>"));

    if (copyAppt) {
        const auto [sql, p] = ResvUploadSelectionSql(uploadMode, from, to);
        Recordset rs = Rows(sql, p, kResvModule, "GenResvFile2");
        // Joined with the earlier result, so that a query that works does not hide one that failed
        // before it.
        read = read && rs.IsOpen();
        file.WriteLine(QStringLiteral("<RESERVATION>"));
        for (; !rs.eof(); rs.MoveNext()) {
            const Value duration = rs["duration"];
            // Only a Null duration takes the program's default; a stored 0 is sent as 0.
            const QString minutes = duration.isNothing() ? QString::number(g().gDineInDefaultDuration) : QString::number(duration.toInt());
            file.WriteLine(QStringList{Text(rs["book_type"]), QString::number(rs["booking_id"].toInt()), Text(rs["ibooking_id"]),
                                       Yyyymmdd(rs["calendar_date"]), ScheduleText(rs["schedule_time"]),
                                       QString::number(rs["Service_Item_Id"].toInt()), minutes, Text(rs["handle_status"]),
                                       Text(rs["ibook_status"])}
                               .join(kSep));
            // The raw LastUpdated is kept, not a formatted one, since MarkUploaded compares it
            // with the column again.
            out.reservations.push_back({static_cast<long>(rs["booking_id"].toInt()), rs["handle_status"].toString(),
                                        rs["LastUpdated"], rs["ChangeUploaded"].toInt() != 0});
        }
        file.WriteLine(QStringLiteral("</RESERVATION>"));

        Recordset del = Rows(DeletedUploadSelectionSql(), {}, kResvModule, "GenResvFile3");
        read = read && del.IsOpen();
        file.WriteLine(QStringLiteral("<DELETED_RESERVATION>"));
        for (; !del.eof(); del.MoveNext()) {
            file.WriteLine(QString::number(del["booking_id"].toInt()) + kSep + Text(del["ibooking_id"]));
            // changeUploaded can be a plain false here, because the selection takes only rows with
            // ChangeUploaded=0.
            out.deleted.push_back({static_cast<long>(del["booking_id"].toInt()), del["handle_status"].toString(), del["LastUpdated"],
                                   false});
        }
        file.WriteLine(QStringLiteral("</DELETED_RESERVATION>"));
    }
    // Close stands first so that the file is flushed and closed even when a read failed.
    out.ok = file.Close() && read;
    if (!out.ok) {
        // A failed file hands back no bookings, so passing it to MarkUploaded marks nothing and
        // they are selected again next time.
        out.reservations.clear();
        out.deleted.clear();
    }
    return out;
}

bool MarkUploaded(const ResvFile& file)
{
    // An empty result counts as success, and no transaction is opened for it.
    if (file.reservations.empty() && file.deleted.empty()) return true;
    return bas_common::RunInTransaction(kResvModule, QStringLiteral("FormActivate"), [&file] {
        // A booking changed by anyone after the file was written is left for the next run:
        // its new state has not reached the service.
        const QString where = QStringLiteral(" WHERE booking_id=? AND handle_status=? AND ChangeUploaded=? AND "
                                             "COALESCE(LastUpdated,'')=COALESCE(?,'')");
        // The start of the statement is shared by both loops; the live bookings add the &s1 part
        // for SaveRecord between it and the condition.
        const QString set = QStringLiteral("UPDATE P_Reservation SET ChangeUploaded=") + modSQLConv::SQLTrue() +
                            QStringLiteral(", LastUploadDateTime=") + modSQLConv::SQLNow();
        for (const UploadedBooking& b : file.reservations) {
            // The values follow the placeholders of `where`. A booking never updated has a Null
            // LastUpdated; COALESCE on both sides makes two Nulls match, which a plain = would
            // not.
            const Params p{b.bookingId, b.handleStatus, b.changeUploaded, b.lastUpdated.isNothing() ? Value::null() : b.lastUpdated};
            // Only ok() is tested and not the number of rows: a booking changed in the meantime
            // updates no row, and that must not undo the marking of the others.
            if (!modDBRtn::SaveRecord(set + QStringLiteral(",&s1") + where, p, kResvModule, QStringLiteral("FormActivate")).ok())
                return false;
        }
        for (const UploadedBooking& b : file.deleted) {
            const Params p{b.bookingId, b.handleStatus, false, b.lastUpdated.isNothing() ? Value::null() : b.lastUpdated};
            // The same condition without the &s1 part, run by ExecuteSQL, where 0 means success.
            if (bas_common::ExecuteSQL(set + where, p, kResvModule, QStringLiteral("FormActivate")) != 0) return false;
        }
        return true;
    });
}

GeneralUploadOptions GeneralUploadOptions::Load()
{
    GeneralUploadOptions o;
    Recordset rs = Rows(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='UPL' ORDER BY id"), {}, kGeneralModule,
                        "GetUploadPara");
    for (; !rs.eof(); rs.MoveNext()) {
        const QString name = rs[0].toString().toUpper();
        // Points at the member that the row sets, or at nothing for a name that is no data group.
        // The name was put in upper case, so the stored case does not matter.
        bool* flag = name == u"CUST_INFO"        ? &o.custInfo
                     : name == u"SERVICE_INFO"   ? &o.serviceInfo
                     : name == u"EMAIL_TEMPLATE" ? &o.emailTemplate
                     : name == u"COMPANY_INFO"   ? &o.companyInfo
                                                 : nullptr;
        // The "UPL" rows also hold options of the booking file, such as APPT_COPY_APPT. They are
        // passed over before their value is judged, so a bad one there does not count here.
        if (!flag) continue;
        const auto v = UploadOptionValue(rs[1].toString());
        if (!v) {
            // The flag keeps its value and reading goes on; with several bad options the last one
            // is named. It is for the caller to look at badOption before writing the file.
            o.badOption = rs[0].toString();
            continue;
        }
        *flag = *v;
    }
    return o;
}

namespace {

// A section of the file; `read` turns false when its rows could not be read (already reported),
// as the section would go out empty and the service take it for data that is no more.
void WriteRows(Utf16TextFile& file, bool& read, const char* tag, const QString& sql,
               const std::function<QStringList(const Recordset&)>& fields)
{
    // The tag goes out even when the query fails or finds no row. No closing tag is written for
    // these sections, unlike those of the booking file.
    file.WriteLine(QString::fromLatin1(tag));
    Recordset rs = Rows(sql, {}, kGeneralModule, "GenGeneralFile");
    if (!rs.IsOpen()) read = false;
    // `fields` reads the current row by position, so its indexes must change together with the
    // column order of `sql`.
    for (; rs.IsOpen() && !rs.eof(); rs.MoveNext()) file.WriteLine(fields(rs).join(kSep));
}

// The angle brackets must be replaced before Cleaned adds its own: "<b>Hi</b>" and a line break
// give "[b]Hi[/b]<br>", while the other order would turn the break into "[br]".
QString TemplateText(const Value& v) { return Cleaned(Text(v).replace(u'<', u'[').replace(u'>', u']')); }

} // namespace

bool WriteGeneralUploadFile(const QString& path, const GeneralUploadOptions& options)
{
    Utf16TextFile file(path);
    if (!file.Open()) return false;
    bool read = true;
    // Null gives an empty field and not 0. The callbacks below capture this by reference, which
    // works because WriteRows runs them before it returns.
    auto n = [](const Value& v) { return v.isNothing() ? QString() : QString::number(v.toInt()); };
    file.WriteLine(QStringLiteral("<GENERAL>"));
    if (options.companyInfo) {
        WriteRows(file, read, "<RESTAURANT>",
                  QStringLiteral("SELECT CompanyName, fax, address FROM P_Company ORDER BY company_id"), [](const Recordset& r) {
                      return QStringList{Cleaned(r[0]), Cleaned(r[1]), Cleaned(r[2])};
                  });
        WriteRows(file, read, "<VENUE>", QStringLiteral("SELECT id, VenueName FROM P_Venue ORDER BY id"),
                  [&n](const Recordset& r) {
                      return QStringList{n(r[0]), Cleaned(r[1])};
                  });
    }
    if (options.serviceInfo) {
        WriteRows(
            file, read, "<CATEGORY>",
            QStringLiteral("SELECT MealPeriodCategoryId, category_name FROM P_MealPeriodCategory ORDER BY MealPeriodCategoryId"),
            [&n](const Recordset& r) {
                return QStringList{n(r[0]), Cleaned(r[1])};
            });
        WriteRows(
            file, read, "<SERVICE>",
            QStringLiteral("SELECT Service_id, Service_desc, Full_desc, MealPeriodCategoryId, accept_ibook FROM P_MealPeriod "
                           "ORDER BY Service_id"),
            [&n](const Recordset& r) {
                return QStringList{n(r[0]), Cleaned(r[1]), Cleaned(r[2]), n(r[3]), Text(r[4])};
            });
        WriteRows(file, read, "<MEAL_PERIOD_ITEM>",
                  QStringLiteral(
                      "SELECT Service_Item_Id, Service_id, service_item, item_desc, accept_ibook, effective_from, "
                      "effective_to, duration, rec_status FROM P_MealPeriodItem WHERE upload<>0 ORDER BY Service_Item_Id"),
                  [&n](const Recordset& r) {
                      // Eleven fields from nine columns: a constant 15 is put in as the eighth,
                      // before the duration, and a constant "Y" closes the record.
                      return QStringList{n(r[0]),        n(r[1]),        Cleaned(r[2]),       Cleaned(r[3]), Text(r[4]), Yyyymmdd(r[5]),
                                         Yyyymmdd(r[6]), QStringLiteral("15"), n(r[7]), Text(r[8]),    QStringLiteral("Y")};
                  });
        WriteRows(file, read, "<MEAL_PERIOD_SCHEDULE>",
                  QStringLiteral("SELECT Service_Item_Id, sun_rest, mon_rest, tue_rest, wed_rest, thu_rest, fri_rest, sat_rest, "
                                 "mon_from_time, mon_to_time, tue_from_time, tue_to_time, wed_from_time, wed_to_time, "
                                 "thu_from_time, thu_to_time, fri_from_time, fri_to_time, sat_from_time, sat_to_time, "
                                 "sun_from_time, sun_to_time FROM P_MealPeriodItem WHERE upload<>0 ORDER BY Service_Item_Id"),
                  [&n](const Recordset& r) {
                      // Twenty-two fields: the id, seven rest flags from Sunday to Saturday, then
                      // seven pairs of times from Monday to Sunday. The two groups start the week
                      // on different days, so Sunday's flag is r[1] but its times are r[20] and
                      // r[21].
                      QStringList f{n(r[0])};
                      for (int i = 1; i <= 7; ++i) f << YesNo(r[i]);
                      for (int i = 8; i <= 21; ++i) f << Hhmm(r[i]);
                      return f;
                  });
    }
    if (options.custInfo) {
        WriteRows(file, read, "<CUSTOMER>",
                  QStringLiteral("SELECT membership_no, email, contact_phone1, cust_name, title FROM P_Customer WHERE upload<>0 "
                                 "ORDER BY membership_no"),
                  [](const Recordset& r) {
                      QString phone = Cleaned(r[2]);
                      // Only hyphens and parentheses go; spaces and a plus sign stay. "(02)
                      // 555-0100" becomes "02 5550100".
                      phone.remove(u'-').remove(u'(').remove(u')');
                      // The sixth field is always empty, with no column behind it.
                      return QStringList{Cleaned(r[0]), Cleaned(r[1]), phone, Cleaned(r[3]), Cleaned(r[4]), QString()};
                  });
    }
    if (options.emailTemplate) {
        // A template without a subject or text goes with an empty one rather than stop the file.
        WriteRows(file, read, "<EMAIL_TEMPLATE>",
                  QStringLiteral("SELECT template_type, subject, content FROM template WHERE UPPER(template_type) LIKE 'EMAIL%' "
                                 "ORDER BY rowid"),
                  [](const Recordset& r) {
                      return QStringList{Cleaned(r[0]), TemplateText(r[1]), TemplateText(r[2])};
                  });
    }
    // Written whichever groups are chosen, so a file with all options off still carries this
    // section.
    file.WriteLine(QStringLiteral("<DEFAULT>"));
    Recordset hours = Rows(QStringLiteral("SELECT paraname, paravalue FROM sysinfo WHERE paratype='SYS' AND paraname IN "
                                          "('BUSINESS_START_TIME','BUSINESS_END_TIME') ORDER BY id"),
                           {}, kGeneralModule, "GenGeneralFile");
    if (!hours.IsOpen()) read = false;
    for (; hours.IsOpen() && !hours.eof(); hours.MoveNext()) {
        const QString value = hours[1].toString().trimmed();
        // An empty setting gives no line, so the section can hold fewer lines than there are
        // settings.
        if (value.isEmpty()) continue;
        try {
            // The time goes out as a plain number and so without leading zeros, unlike the four
            // digits of Hhmm.
            file.WriteLine(hours[0].toString() + kSep + QString::number(bas_common::TimeToHHMM(value)));
        } catch (const bas_common::ConversionError&) {
            // not a time: left out
        }
    }
    file.WriteLine(QStringLiteral("</GENERAL>"));
    // On false the partly written file stays on disk; only the result tells it from a good one.
    return file.Close() && read;
}

} // namespace qv::comms
