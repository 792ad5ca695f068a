/*
 * Reads the show/hide switches of one list's columns, supplies their captions and writes changed
 * switches back. Load puts the stored switch into both shown and read; Save compares the two to
 * find the rows to update. FormId must therefore be set and Load run before Save, with edits made
 * to shown alone.
 */
#include "reservations/DispColBkMgtLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/bas_common.h"

namespace qv::reservations {

namespace {
const QString kModule = QStringLiteral("frmDispColBkMgt");
}

bool DispColBkMgtLogic::Load()
{
    // Emptied before the query, so a failed read leaves no columns of an earlier list for Save to
    // write.
    cols.clear();
    Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT column_name, disp_yn FROM bk_disp_cols WHERE formid=? ORDER BY sort_order"), {FormId}, kModule,
        QStringLiteral("Form_Load"));
    for (; !rs.eof(); rs.MoveNext()) cols.push_back({rs[0].toString(), rs[1].toBool(), rs[1].toBool()});
    return rs.IsOpen();
}

QString DispColBkMgtLogic::Caption(const QString& name)
{
    struct Entry {
        const char* name;
        long text;
    };
    static const Entry kCaptions[] = {
        {"booking_id", 523},
        {"book_date", 540},
        {"cust_name", 252},
        {"zip", 273},
        {"date_indicator", 436},
        {"handle_charge", 310},
        {"handle_status", 208},
        {"ib_status", 211},
        {"ibmark", 437},
        {"item_desc", 473},
        {"membership_no", 240},
        {"schedule_date", 352},
        {"schedule_time", 353},
        {"category_name", 382},
        {"service_name", 3034},
        {"venuename", 3009},
        {"venue_name", 3009},
        {"last_reminder_send_date", 200},
        {"last_notification_send_date", 202},
        {"meal_period", 3034},
        {"ReservedCovers", 3104},
        {"TakenBy", 4285},
        {"duration", 4307},
        {"ReservedTables", 3066},
        {"preference", 3953},
        {"LastUploadDateTime", 4316},
        {"ReferralSource", 269},
        {"CancelBy", 4590},
        {"cancel_date", 4589},
        {"isConfirmed", 520},
        {"SpecialDate", 4579},
    };
    // Both phones share text 265 and differ by the digit added, which the table's plain text
    // numbers cannot express.
    if (name == QLatin1String("contact_phone1")) return bas_common::GetLangText(265) + u'1';
    if (name == QLatin1String("contact_phone2")) return bas_common::GetLangText(265) + u'2';
    // The match is case-sensitive: "duration" finds 4307, while "Duration" would come back as its
    // own caption.
    for (const Entry& e : kCaptions)
        if (name == QLatin1String(e.name)) return bas_common::GetLangText(e.text);
    return name;
}

bool DispColBkMgtLogic::Save()
{
    // The rows are the site's, shared by every workstation: a box left as it was read is not
    // written, or two choosers open at once would each put back what the other had changed.
    const bool ok = bas_common::RunInTransaction(kModule, QStringLiteral("cmdOk_Click"), [this] {
        for (const DispCol& c : cols) {
            // A box ticked and then unticked again has shown equal to read, so it is skipped too.
            if (c.name.isEmpty() || c.shown == c.read) continue;
            if (bas_common::ExecuteSQL(QStringLiteral("UPDATE bk_disp_cols SET disp_yn=? WHERE column_name=? AND formid=?"),
                                       {c.shown ? 1 : 0, c.name, FormId}, kModule, QStringLiteral("cmdOk_Click")) != 0)
                return false;
        }
        return true;
    });
    // Moved on only after success: otherwise a retry after a failed write would find no difference
    // and skip the change.
    if (ok)
        for (DispCol& c : cols) c.read = c.shown;
    return ok;
}

} // namespace qv::reservations
