/*
 * Reads and writes the business's own record in P_Company and prepares the entry masks of the
 * phone fields. Loading and saving share one reader, so the copy a page opened with and the copy
 * compared before a write are built the same way. Save checks the name first, then compares,
 * chooses between insert and update, and writes inside one transaction. Nothing is held here
 * between calls: the caller keeps the opened record and passes it back.
 */
#include "reffiles/BusinessInfoLogic.h"

#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"

namespace reffiles {

namespace {
const QString kModule = QStringLiteral("frmMntRefFiles");
// "This record was changed at another workstation after you opened it. ..."
constexpr long kTextChanged = 41500;

// The first row as the page shows it; false when it could not be read.
bool Read(BusinessInfo& info, const QString& proc)
{
    // Emptied before the query, so a failed read leaves no old values in the caller's record.
    info = {};
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT CompanyName,contact_phone,contact_phone2,fax,address,ShippingAddress FROM P_Company "
                       "ORDER BY company_id"),
        {}, kModule, proc);
    if (!rs.IsOpen()) return false;
    // An empty table counts as read: the fields stay empty and a later Save inserts the first row.
    if (rs.eof()) return true;
    auto text = [&](int i) { return bas_common::NVL(rs[i], QString()).toString(); };
    info = {text(0), text(1), text(2), text(3), text(4), text(5)};
    return true;
}
} // namespace

bool operator==(const BusinessInfo& a, const BusinessInfo& b)
{
    return a.name == b.name && a.phone1 == b.phone1 && a.phone2 == b.phone2 && a.fax == b.fax && a.address == b.address &&
           a.shippingAddress == b.shippingAddress;
}

bool BusinessInfoLogic::Load(BusinessInfo& info) { return Read(info, QStringLiteral("LoadBusinessInfo")); }

bool BusinessInfoLogic::Save(const BusinessInfo& info, const QString& nameLabel, const BusinessInfo* opened,
                             bool* changedElsewhere)
{
    if (changedElsewhere) *changedElsewhere = false;
    if (!bas_common::CheckRequired(nameLabel, info.name)) return false;
    const QString proc = QStringLiteral("SaveBusinessInfo");
    // The lambda can only return true or false, so this carries out why it stopped. Kept makes
    // Save return true although the transaction reported false.
    enum class Stop { None, Kept, Changed } stop = Stop::None;
    const bool ok = bas_common::RunInTransaction(kModule, proc, [&] {
        // Another workstation may have stored the record since this page read it: the page,
        // closed with what it read, must not put the old record back over it.
        if (opened) {
            BusinessInfo stored;
            if (!Read(stored, proc)) return false;
            if (!(stored == *opened)) {
                // A page that still equals what it opened with has no edit to lose, so the stored
                // record stands. Example: opened with fax 111, stored is now 222; a page still at
                // 111 gives Kept, a page at 333 gives Changed.
                stop = info == *opened ? Stop::Kept : Stop::Changed;
                return false;
            }
        }
        modDBRtn::Columns c;
        c.add("CompanyName", info.name);
        c.add("contact_phone", info.phone1);
        c.add("contact_phone2", info.phone2);
        c.add("fax", info.fax);
        c.add("address", info.address);
        c.add("ShippingAddress", info.shippingAddress);
        qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT 1 FROM P_Company"), {}, kModule, proc);
        if (!rs.IsOpen()) return false;
        if (rs.eof()) {
            const long key = modDBRtn::GetPk(QStringLiteral("P_Company"), QStringLiteral("company_id"));
            if (key <= 0) return false;
            // The key goes to the front of all three lists, because values are bound to the marks
            // by position.
            c.names.prepend(QStringLiteral("company_id"));
            c.marks.prepend(QStringLiteral("?"));
            c.values.insert(c.values.begin(), qv::Value(static_cast<long long>(key)));
            return modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Company")), c.values, kModule, proc).ok();
        }
        // The table holds the one row; every row takes the page's values.
        return modDBRtn::SaveRecord(c.updateSql(QStringLiteral("P_Company"), QStringLiteral("1=1")), c.values, kModule, proc)
            .ok();
    });
    if (stop == Stop::Kept) return true;
    if (stop == Stop::Changed) {
        qv::ui().ShowMsg(bas_common::GetLangText(kTextChanged), qv::vbExclamation, QString(), 0);
        if (changedElsewhere) *changedElsewhere = true;
    }
    return ok;
}

QString BusinessInfoLogic::InputMask(const QString& phoneFormat)
{
    if (phoneFormat.isEmpty()) return QString();
    static const QString special = QStringLiteral("AaNnXx90Dd#HhBb><!\\[]{};");
    QString mask;
    for (const QChar ch : phoneFormat) {
        if (ch == u'9') mask += ch;
        else {
            // Characters with a meaning in a Qt input mask need a backslash to appear as
            // themselves. Example: "(999) 999-9999" gives "(999) 999-9999;_", while "#999" gives
            // "\#999;_".
            if (special.contains(ch)) mask += u'\\';
            mask += ch;
        }
    }
    return mask + QStringLiteral(";_");
}

QString BusinessInfoLogic::StoredPhone(const QString& shown, const QString& phoneFormat)
{
    if (phoneFormat.isEmpty()) return shown;
    QString blank = phoneFormat;
    // Builds what an untouched mask shows: "(999) 999-9999" becomes "(___) ___-____". One typed
    // digit makes the text differ, and it is then returned as shown.
    blank.replace(u'9', u'_');
    return shown == blank ? QString() : shown;
}

} // namespace reffiles
