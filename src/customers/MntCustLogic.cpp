#include "customers/MntCustLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/RecordSource.h"
#include "core/Secrets.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "customers/MemberRecord.h"
#include "rules/Bookings.h"
#include "rules/CustomerDisplay.h"

#include <QFile>
#include <algorithm>
#include <tuple>

namespace qv::customers {

namespace {
const QString kModule = QStringLiteral("frmMntCust");
const QString kProc = QStringLiteral("cmdBtnClick");

bool IsCardColumn(const QString& column)
{
    return column.compare(QLatin1String("CCName"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("CCTypeID"), Qt::CaseInsensitive) == 0 ||
           column.compare(QLatin1String("CCExpiry"), Qt::CaseInsensitive) == 0;
}

// The card number typed, without the mask's prompt characters and group dashes.
QString TypedCardDigits(const MemberInput& in)
{
    QString digits = in.cardNumber;
    digits.remove(u'_');
    return digits.trimmed().remove(u'-');
}

// The same stored rows with the same kinds and days, whatever their order.
bool SameDates(std::vector<SpecialDateRow> a, std::vector<SpecialDateRow> b)
{
    const auto key = [](const SpecialDateRow& r) { return std::make_tuple(r.id, r.specialDateId, r.month, r.day); };
    const auto byKey = [&](const SpecialDateRow& x, const SpecialDateRow& y) { return key(x) < key(y); };
    if (a.size() != b.size()) return false;
    std::sort(a.begin(), a.end(), byKey);
    std::sort(b.begin(), b.end(), byKey);
    return std::equal(a.begin(), a.end(), b.begin(), [&](const auto& x, const auto& y) { return key(x) == key(y); });
}

bool SameValue(const Value& a, const Value& b)
{
    const bool noA = a.isNothing() || (a.type() == Value::Type::Text && a.toString().isEmpty());
    const bool noB = b.isNothing() || (b.type() == Value::Type::Text && b.toString().isEmpty());
    if (noA || noB) return noA == noB;
    return a.toString() == b.toString();
}
} // namespace

Value MemberInput::Field(const QString& column) const
{
    for (const auto& [name, v] : fields)
        if (name.compare(column, Qt::CaseInsensitive) == 0) return v;
    return Value();
}

void MemberInput::Set(const QString& column, const Value& v)
{
    for (auto& [name, old] : fields)
        if (name.compare(column, Qt::CaseInsensitive) == 0) {
            old = v;
            return;
        }
    fields.emplace_back(column, v);
}

const QStringList& MntCustLogic::Columns()
{
    static const QStringList cols = {"membership_no",
                                     "title",
                                     "cust_name",
                                     "cust_lastname",
                                     "id_number",
                                     "email",
                                     "contact_phone1",
                                     "contact_phone2",
                                     "fax",
                                     "address",
                                     "city",
                                     "state",
                                     "zip",
                                     "country",
                                     "CompanyName",
                                     "JobTitle",
                                     "cust_type_id",
                                     "referral_source_id",
                                     "ReferralDesc",
                                     "dob",
                                     "registration_date",
                                     "memb_expiry_date",
                                     "remark",
                                     "spouse_title",
                                     "spouse_firstname",
                                     "spouse_lastname",
                                     "CCName",
                                     "CCTypeID",
                                     "CCExpiry",
                                     "user_field1",
                                     "user_field2",
                                     "user_field3",
                                     "user_field4",
                                     "user_field5",
                                     "user_field6",
                                     "user_field7",
                                     "user_field8",
                                     "image_comments1",
                                     "image_comments2"};
    return cols;
}

bool MntCustLogic::Load(long custId)
{
    custId_ = custId > 0 ? custId : 0;
    row_ = Recordset();
    readDates_.clear();
    if (IsNew()) return true;
    readDates_ = SpecialDatesLogic::Load(custId_);
    row_ = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_Customer WHERE cust_id = ?"), {custId_}, kModule,
                                     QStringLiteral("Load"));
    return row_.IsOpen() && !row_.eof();
}

Value MntCustLogic::Field(const QString& column) const
{
    if (!row_.IsOpen() || row_.eof() || row_.FieldIndex(column) < 0) return Value();
    return row_[column];
}

QString MntCustLogic::ShownCardNumber() const { return rules::ShownCardNumber(Field(QStringLiteral("CCNumber"))); }

bool MntCustLogic::CardUnreadable() const { return secrets::Unreadable(Field(QStringLiteral("CCNumber")).toString()); }

MntCustLogic::Check MntCustLogic::Validate(const MemberInput& in) const
{
    if (in.Field("cust_name").toString().trimmed().isEmpty() && in.Field("cust_lastname").toString().trimmed().isEmpty())
        return Check::NoName;
    QString number = in.Field("membership_no").toString();
    number.remove(u'_');
    // A proposal shown from the counter is replaced by the counter's number under the write
    // lock when another workstation took it meanwhile, so it is tested there, not here.
    const bool proposal = g().gMembershipNoAutoGenerate && !number.isEmpty() && number.trimmed() == in.proposedNumber;
    if (!proposal && MembershipNoTaken(number.trimmed(), custId_)) return Check::NumberTaken;
    switch (CheckCardExpiry(in.Field("CCExpiry").toString())) {
    case ExpiryFault::WrongLength: return Check::ExpiryLength;
    case ExpiryFault::BadMonth: return Check::ExpiryMonth;
    case ExpiryFault::NotNumeric: return Check::ExpiryNotNumeric;
    case ExpiryFault::None: break;
    }
    if (in.specialDateIncomplete) return Check::SpecialDateIncomplete;
    // Only a date added or changed here is tested for its day: one stored as 31 February by an
    // earlier version stays as it is, and must not stop every later save of the member.
    const auto asRead = [this](const SpecialDateRow& d) {
        return std::any_of(readDates_.begin(), readDates_.end(),
                           [&](const SpecialDateRow& r) { return r.id == d.id && r.month == d.month && r.day == d.day; });
    };
    for (const auto& d : SpecialDatesLogic::WithKind(in.specialDates)) {
        if (d.month <= 0 || d.day <= 0) return Check::SpecialDateIncomplete;
        if ((d.id <= 0 || !asRead(d)) && !SpecialDatesLogic::ValidDay(d.month, d.day)) return Check::SpecialDateIncomplete;
    }
    // A card is never stored in the clear: without the site key it would be stored empty, the
    // stored card gone and the member reported saved.
    if (in.cardNumberEdited && !TypedCardDigits(in).isEmpty() && rules::SealCardNumber(TypedCardDigits(in)).isEmpty())
        return Check::CardNotSealed;
    return Check::Ok;
}

void MntCustLogic::ShowCheck(Check check) const
{
    const QString t2074 = bas_common::GetLangText(2074), t305 = bas_common::GetLangText(305);
    switch (check) {
    case Check::Ok: return;
    case Check::NoName:
        ui().ShowMsg(bas_common::GetLangText(340) + u' ' + rules::GetCustNameLabel(), vbExclamation, t2074, 0);
        return;
    case Check::NumberTaken: ui().ShowMsg(bas_common::GetLangText(2005), vbExclamation, t305, 0); return;
    case Check::ExpiryLength: ui().ShowMsg(bas_common::GetLangText(4664), vbExclamation, QString(), 0); return;
    case Check::ExpiryMonth: ui().ShowMsg(bas_common::GetLangText(4596), vbExclamation, t2074, 0); return;
    case Check::ExpiryNotNumeric: ui().ShowMsg(bas_common::GetLangText(4596), vbExclamation, t305, 0); return;
    case Check::SpecialDateIncomplete: ui().ShowMsg(bas_common::GetLangText(4665), vbExclamation, t2074, 0); return;
    case Check::CardNotSealed: ui().ShowMsg(bas_common::GetLangText(49044), vbExclamation, QString(), 0); return;
    }
}

bool MntCustLogic::WriteRow(MemberInput& in, long& key, bool& changed)
{
    const bool isNew = IsNew();
    key = isNew ? modDBRtn::GetPk(QStringLiteral("P_Customer"), QStringLiteral("cust_id")) : custId_;
    if (key <= 0) return false;

    QString number = in.Field("membership_no").toString();
    number.remove(u'_');
    number = number.trimmed();
    if (g().gMembershipNoAutoGenerate) {
        const QString stored = StoredMembershipProposal();
        const bool savesProposal = !number.isEmpty() && (number == stored || number == in.proposedNumber) &&
                                   number != Field(QStringLiteral("membership_no")).toString();
        if (isNew || savesProposal) {
            const QString taken = TakeMembershipNo();
            if (taken.isEmpty()) return false;
            // The proposal shown may have been taken at another workstation meanwhile: the
            // member gets the number the counter stood at now.
            if (!number.isEmpty() && number == in.proposedNumber) number = taken;
        }
    }
    // Kept before the test, so a refusal is told about the number tested, which may be the
    // counter's and not the one shown.
    in.Set("membership_no", number.isEmpty() ? Value::null() : Value(number));
    // Tested again under the write lock: another workstation may have saved it since.
    if (MembershipNoTaken(number, key)) return false;

    modDBRtn::Columns c;
    for (const QString& col : Columns()) {
        Value v = in.Field(col);
        if (v.type() == Value::Type::Empty) continue;
        if (v.type() == Value::Type::Text && v.toString().isEmpty()) v = Value::null();
        // The booking screen updates the card without touching the member's stamp, so the
        // stamp cannot tell a card entered there meanwhile: a card field left as it was read
        // here keeps what is stored.
        if (!isNew && IsCardColumn(col) && SameValue(v, Field(col))) continue;
        c.add(col, v);
    }
    if (in.cardNumberEdited) {
        const QString digits = TypedCardDigits(in);
        if (digits.isEmpty()) {
            c.add("CCNumber", Value::null());
        } else {
            const QString sealed = rules::SealCardNumber(digits);
            if (sealed.isEmpty()) return false;
            c.add("CCNumber", sealed);
        }
    }
    for (int n = 0; n < 2; ++n)
        c.add(n == 0 ? "image_filename1" : "image_filename2", in.picture[n].isEmpty() ? Value::null() : Value(in.picture[n]));

    const long empId = g().gLoginEmployeeId;
    if (isNew) {
        c.add("cust_id", key);
        c.addExpr("creation_date", modSQLConv::SQLNow());
        c.add("created_by", bas_common::GetSingleValue(QStringLiteral("SELECT EmpId FROM P_Employee WHERE EmployeeId = ?"),
                                                       {empId}, kModule, kProc));
        if (!modDBRtn::SaveRecord(c.insertSql(QStringLiteral("P_Customer")), c.values, kModule, kProc).ok()) return false;
    } else {
        const auto update = [&](const Value& stamp) {
            Params p = c.values;
            p.push_back(key);
            p.push_back(stamp);
            return modDBRtn::SaveRecord(
                c.updateSql(QStringLiteral("P_Customer"), QStringLiteral("cust_id = ? AND LastUpdated IS ?")), p, kModule, kProc);
        };
        auto r = update(Field(QStringLiteral("LastUpdated")));
        if (!r.ok()) return false;
        // A booking taken for the member at another workstation stamps the row when it sets the
        // last booking date, which this screen never writes: refusing then would throw away
        // everything typed here. Only a change to a column written here is a conflict.
        Value stamp;
        if (r.rows != 1 && OnlyOtherColumnsChanged(c.names, key, stamp)) {
            r = update(stamp);
            if (!r.ok()) return false;
        }
        if (r.rows != 1) {
            changed = true;
            return false;
        }
        // The special dates are written as a difference against the rows stored now: dates
        // added, changed or removed at another workstation meanwhile would be undone unseen.
        // Dates left alone here keep theirs; dates edited here over changed ones are refused.
        if (!SameDates(SpecialDatesLogic::Load(key), readDates_)) {
            if (SameDates(SpecialDatesLogic::WithKind(in.specialDates), readDates_)) return true;
            changed = true;
            return false;
        }
    }
    return SpecialDatesLogic::Save(key, in.specialDates);
}

bool MntCustLogic::OnlyOtherColumnsChanged(const QStringList& written, long key, Value& stamp) const
{
    if (!row_.IsOpen() || row_.eof()) return false;
    const auto now = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_Customer WHERE cust_id = ?"), {key}, kModule,
                                               QStringLiteral("OnlyOtherColumnsChanged"));
    if (!now.IsOpen() || now.eof()) return false;
    for (const QString& col : written)
        if (now.FieldIndex(col) < 0 || !SameValue(now[col], Field(col))) return false;
    stamp = now[QStringLiteral("LastUpdated")];
    return true;
}

MntCustLogic::SaveOutcome MntCustLogic::Save(MemberInput& in)
{
    const Check check = Validate(in);
    if (check != Check::Ok) {
        ShowCheck(check);
        return SaveOutcome::Refused;
    }
    if (!modDBRtn::CheckTableRepGroup(QStringLiteral("P_Customer"))) return SaveOutcome::Refused;
    long key = 0;
    bool changed = false;
    bool numberClash = false;
    const bool ok = bas_common::RunInTransaction(kModule, kProc, [&] {
        const bool written = WriteRow(in, key, changed);
        if (!written && !changed && key > 0) {
            QString number = in.Field("membership_no").toString();
            numberClash = MembershipNoTaken(number.remove(u'_').trimmed(), key);
        }
        return written;
    });
    if (!ok) {
        if (changed) {
            ui().ShowMsg(bas_common::GetLangText(RecordSource::kTextConflict), vbExclamation, QString(), 0);
            Load(custId_);
            return SaveOutcome::Changed;
        }
        if (numberClash) ShowCheck(Check::NumberTaken);
        return SaveOutcome::Failed;
    }
    const QString old[2] = {Field(QStringLiteral("image_filename1")).toString(),
                            Field(QStringLiteral("image_filename2")).toString()};
    custId_ = key;
    Load(key);
    // Files follow the committed row; a failure to copy or delete one leaves the member saved.
    // A file chosen in this edit is copied even under the name the picture had: another photo
    // called photo.jpg is shown on the screen, and is what the member must keep.
    for (int n = 0; n < 2; ++n) {
        if (in.picture[n].isEmpty() || in.pictureSource[n].isEmpty()) continue;
        const QString to = PicturePath(key, in.picture[n]);
        if (!to.isEmpty()) {
            QFile::remove(to);
            QFile::copy(in.pictureSource[n], to);
        }
    }
    // Both pictures' copies are named after the chosen file alone, so the two can share one
    // copy: an old copy goes only when neither picture names it any more, else clearing or
    // swapping one picture would take the other's file with it.
    for (int n = 0; n < 2; ++n) {
        if (old[n].isEmpty() || old[n] == in.picture[0] || old[n] == in.picture[1]) continue;
        const QString from = PicturePath(key, old[n]);
        if (!from.isEmpty()) QFile::remove(from);
    }
    return SaveOutcome::Saved;
}

} // namespace qv::customers
