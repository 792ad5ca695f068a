#pragma once
// The queries of the customer lists and of the customer search. Every typed value is bound:
// a quote is an ordinary character, and a "%" the user types stays the search's wildcard.
#include "core/Db.h"

#include <QString>

namespace qv::customers {

// ---- the member list ----
struct MemberFilter {
    QString membershipNo; // the whole number
    QString name;         // part of the name
    QString lastName;     // part of the last name
};
// Columns: cust_id, membership_no, cust_name, cust_lastname, title, id_number, registration
// date (display form), contact_phone1, contact_phone2, city, email, last booking (display
// form), sort_regdate (yyyymmdd key). In membership-number order.
Recordset ListMembers(const MemberFilter& filter);

// ---- the non-member list ----
struct NonMemberFilter {
    QString name;
    QString lastName;
    QString phone;       // either phone, exactly
    bool byName = false; // in name order; else in the order the guests were entered
};
// Columns: id, cust_name, cust_lastname, title, contact_phone1, contact_phone2, email,
// isDefault, notes.
Recordset ListNonMembers(const NonMemberFilter& filter);

// ---- the customer search ----
struct SearchFields {
    QString membershipNo; // members: numbers starting with it
    QString name;         // part of the name
    QString lastName;     // part of the last name (only while last names are shown)
    QString phone;        // non-members: either phone, exactly
};
// Members whose membership has not expired (columns cust_id, membership_no, cust_name,
// cust_lastname, title, contact_phone1, contact_phone2), by number; or non-members other than
// the default guest (id, cust_name, cust_lastname, title, contact_phone1, contact_phone2), by
// name.
Recordset SearchCustomers(bool isMember, const SearchFields& fields);

} // namespace qv::customers
