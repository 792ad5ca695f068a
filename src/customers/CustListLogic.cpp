/*
 * Builds the SELECT statements of the two customer lists and the search, and hands the opened
 * recordset straight to the caller. Each starts from a statement that already has a WHERE, so a
 * filter can be added as a further AND. A filter's text and its parameter are added together,
 * since values are matched to the question marks by their order. Blank filters add nothing, and
 * the ORDER BY comes last.
 */
#include "customers/CustListLogic.h"

#include "core/AppState.h"
#include "core/bas_common.h"
#include "core/modSQLConv.h"

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("CustListLogic");

// The column name goes into the statement as it is, so it must come from the code, not from user
// input.
void Contains(QString& sql, Params& p, const QString& column, const QString& value)
{
    const QString v = value.trimmed();
    // Not only a shortcut: LIKE '%%' is not true for NULL, so a blank filter would drop customers
    // without that name. A value of "an" gives "%an%", which finds Hanna.
    if (v.isEmpty()) return;
    sql += QStringLiteral(" AND ") + column + QStringLiteral(" LIKE ?");
    p.push_back(u'%' + v + u'%');
}
} // namespace

Recordset ListMembers(const MemberFilter& f)
{
    QString sql = QStringLiteral("SELECT cust_id, membership_no, cust_name, cust_lastname, title, id_number, ") +
                  modSQLConv::SQLFormatDate(QStringLiteral("registration_date")) +
                  QStringLiteral(" AS registration, contact_phone1, contact_phone2, city, email, ") +
                  modSQLConv::SQLFormatDate(QStringLiteral("last_reservation_date")) + QStringLiteral(" AS last_booking, ") +
                  modSQLConv::SQLDateKey(QStringLiteral("registration_date")) +
                  QStringLiteral(" AS sort_regdate FROM P_Customer WHERE 1 = 1");
    Params p;
    if (!f.membershipNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND membership_no = ?");
        p.push_back(f.membershipNo.trimmed());
    }
    Contains(sql, p, QStringLiteral("cust_name"), f.name);
    Contains(sql, p, QStringLiteral("cust_lastname"), f.lastName);
    sql += QStringLiteral(" ORDER BY membership_no, cust_id");
    return bas_common::OpenRecordset(sql, p, QStringLiteral("frmListCust"), QStringLiteral("RefreshCustList"));
}

Recordset ListNonMembers(const NonMemberFilter& f)
{
    QString sql = QStringLiteral("SELECT id, cust_name, cust_lastname, title, contact_phone1, contact_phone2, email, isDefault,"
                                 " notes FROM P_NonMbrCustomer WHERE 1 = 1");
    Params p;
    Contains(sql, p, QStringLiteral("cust_name"), f.name);
    Contains(sql, p, QStringLiteral("cust_lastname"), f.lastName);
    if (!f.phone.trimmed().isEmpty()) {
        // The parentheses keep the OR together; AND binds tighter, so without them a match on the
        // second phone would pass whatever the name filters say. The value is pushed twice, once
        // for each question mark.
        sql += QStringLiteral(" AND (contact_phone1 = ? OR contact_phone2 = ?)");
        p.push_back(f.phone.trimmed());
        p.push_back(f.phone.trimmed());
    }
    sql += f.byName ? QStringLiteral(" ORDER BY cust_name, id") : QStringLiteral(" ORDER BY id");
    return bas_common::OpenRecordset(sql, p, QStringLiteral("frmListNonMbr"), QStringLiteral("RefreshList"));
}

Recordset SearchCustomers(bool isMember, const SearchFields& f)
{
    QString sql;
    Params p;
    if (isMember) {
        // A NULL expiry date counts as not expired; the parentheses keep that OR from bypassing
        // the filters added later.
        sql = QStringLiteral("SELECT cust_id, membership_no, cust_name, cust_lastname, title, contact_phone1, contact_phone2"
                             " FROM P_Customer WHERE (memb_expiry_date >= ") +
              modSQLConv::SQLNow() + QStringLiteral(" OR memb_expiry_date IS NULL)");
        if (!f.membershipNo.trimmed().isEmpty()) {
            sql += QStringLiteral(" AND membership_no LIKE ?");
            // Typing 12 finds 12, 120 and 1250 but not 312.
            p.push_back(f.membershipNo.trimmed() + u'%');
        }
    } else {
        sql = QStringLiteral("SELECT id, cust_name, cust_lastname, title, contact_phone1, contact_phone2"
                             " FROM P_NonMbrCustomer WHERE isDefault = 0");
    }
    Contains(sql, p, QStringLiteral("cust_name"), f.name);
    if (g().gShowCustLastname) Contains(sql, p, QStringLiteral("cust_lastname"), f.lastName);
    if (!isMember && !f.phone.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (contact_phone1 = ? OR contact_phone2 = ?)");
        p.push_back(f.phone.trimmed());
        p.push_back(f.phone.trimmed());
    }
    sql += isMember ? QStringLiteral(" ORDER BY membership_no, cust_id") : QStringLiteral(" ORDER BY cust_name, id");
    return bas_common::OpenRecordset(sql, p, QStringLiteral("frmSearchCust"), QStringLiteral("refreshFxg"));
}

} // namespace qv::customers
