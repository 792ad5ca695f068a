#include "settings/DataImportLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "rules/Bookings.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <array>
#include <optional>

namespace qv::datamaint {

namespace {

const QString kModule = QStringLiteral("frmDataImport");
QString Text(long n) { return bas_common::GetLangText(n); }

// The member layout: the table's column for each of the file's 35 columns, in order.
// clang-format off
const std::array<const char*, 35> kMemberColumns = {
    "membership_no", "cust_name", "cust_lastname", "title", "dob", "id_number", "email", "contact_phone1", "contact_phone2",
    "fax", "jobtitle", "CompanyName", "address", "city", "state", "zip", "Country", "registration_date", "memb_expiry_date",
    "remark", "CCNumber", "CCName", "CCTypeID", "CCExpiry", "spouse_firstname", "spouse_lastname", "spouse_title",
    "user_field1", "user_field2", "user_field3", "user_field4", "user_field5", "user_field6", "user_field7", "user_field8"};
// clang-format on
constexpr int kDob = 4, kRegistered = 17, kExpiry = 18, kCardNumber = 20, kCardType = 22;

// The non-member layout: file column → table column (column 0 is not used).
const std::array<std::pair<int, const char*>, 7> kNonMemberColumns = {{{1, "cust_name"},
                                                                       {2, "cust_lastname"},
                                                                       {3, "title"},
                                                                       {4, "contact_phone1"},
                                                                       {5, "contact_phone2"},
                                                                       {6, "email"},
                                                                       {7, "notes"}}};

// A date exactly as year, month and day: four digits, then one or two for the month and the
// day, parted by two slashes or two hyphens; nothing the platform might read another way. Read
// by hand, as a file of members holds three dates a row and a format parser per date made the
// check of 10,000 rows take longer than their insert.
std::optional<QDate> StrictDate(const QString& text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    const auto number = [&](int minDigits, int maxDigits, int& value) {
        value = 0;
        int digits = 0;
        while (i < t.size() && digits < maxDigits && t[i] >= u'0' && t[i] <= u'9') {
            value = value * 10 + (t[i].unicode() - u'0');
            ++i;
            ++digits;
        }
        return digits >= minDigits;
    };
    int y = 0, m = 0, d = 0;
    if (!number(4, 4, y) || i >= t.size() || (t[i] != u'/' && t[i] != u'-')) return std::nullopt;
    const QChar separator = t[i++];
    if (!number(1, 2, m) || i >= t.size() || t[i] != separator) return std::nullopt;
    ++i;
    if (!number(1, 2, d) || i != t.size()) return std::nullopt;
    const QDate date(y, m, d);
    if (!date.isValid()) return std::nullopt;
    return date;
}

// A membership number as the table's NOCASE column compares it: ASCII letters folded, nothing else.
QString NoCaseKey(const QString& no)
{
    QString key = no;
    for (QChar& c : key)
        if (c >= u'A' && c <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
    return key;
}

QString Line(long text, int line, const QString& value = QString())
{
    return bas_common::FillAmpMarks(Text(text), {QString::number(line), value});
}

QString MembershipNo(const qv::Value& v) { return v.isNothing() ? QString() : v.toString().remove(u'"').trimmed(); }

} // namespace

QString DataImportLogic::ColumnList() const
{
    if (!members_) return Text(4634);
    QString list;
    for (long n = 4628; n <= 4632; ++n) list += Text(n);
    return list;
}

QString DataImportLogic::Hints() const
{
    return Text(4627) + QStringLiteral("\r\n\r\n") + ColumnList() + QStringLiteral("\r\n\r\n") + Text(4635);
}

bool DataImportLogic::Load(const QString& path)
{
    csv_ = ReadCsv(path, Columns(), qv::g().gLangIndex);
    if (!csv_.ok()) {
        qv::ui().ShowMsg(CsvFaultText(csv_), qv::vbExclamation, QString(), 0);
        return false;
    }
    return true;
}

QStringList DataImportLogic::CheckRow(const std::vector<qv::Value>& row, int line, long& cardTypeId,
                                      QHash<QString, long>& typeIds) const
{
    QStringList faults;
    if (row[1].isNothing() || row[1].toString().trimmed().isEmpty()) faults << Line(4560, line);
    if (!members_) return faults;
    for (int c : {kDob, kRegistered, kExpiry})
        if (!row[static_cast<size_t>(c)].isNothing() && !StrictDate(row[static_cast<size_t>(c)].toString()))
            faults << Line(49041, line, row[static_cast<size_t>(c)].toString());
    cardTypeId = 0;
    const qv::Value& type = row[kCardType];
    if (!type.isNothing()) {
        const QString name = type.toString().trimmed();
        auto known = typeIds.constFind(name);
        if (known == typeIds.constEnd()) {
            const qv::Value id =
                bas_common::GetSingleValue(QStringLiteral("SELECT id FROM P_PaymentMethod WHERE PaymentMethod=?"), {name},
                                           kModule, QStringLiteral("CheckRow"));
            known = typeIds.insert(name, id.isNothing() || id.toInt() < 1 ? 0 : static_cast<long>(id.toInt()));
        }
        if (*known < 1)
            faults << Line(49042, line, type.toString());
        else
            cardTypeId = *known;
    }
    return faults;
}

DataImportLogic::Outcome DataImportLogic::Proceed()
{
    Outcome out;
    const auto& rows = csv_.records;
    if (rows.empty()) return out;
    std::vector<long> cardTypes(rows.size(), 0);
    QHash<QString, long> typeIds;
    for (size_t i = 0; i < rows.size(); ++i) out.errors << CheckRow(rows[i], csv_.lines[i], cardTypes[i], typeIds);
    if (!out.errors.isEmpty()) {
        // A file of another layout faults on every row: near the reader's limit of rows a box
        // listing every fault held the workstation for minutes while it was laid out, and no
        // one reads that far. The first faults show what is wrong.
        constexpr qsizetype kShownFaults = 20;
        QString text = Text(49043) + QStringLiteral("\r\n") + out.errors.mid(0, kShownFaults).join(QStringLiteral("\r\n"));
        if (out.errors.size() > kShownFaults)
            text += QStringLiteral("\r\n") +
                    bas_common::FillAmpMarks(Text(49045), {QString::number(out.errors.size() - kShownFaults)});
        qv::ui().ShowMsg(text, qv::vbExclamation, QString(), 0);
        return out;
    }
    // A card number is never stored in the clear: without a site key nothing is imported.
    if (members_ && std::any_of(rows.begin(), rows.end(), [](const auto& row) { return !row[kCardNumber].isNothing(); }) &&
        qv::rules::SealCardNumber(QStringLiteral("0")).isEmpty()) {
        qv::ui().ShowMsg(Text(49044), qv::vbExclamation, QString(), 0);
        return out;
    }
    // The question comes before the write lock is taken: a member already there, or one that
    // an earlier row of the file brings, is updated only after Yes.
    // The members' numbers are read once: a file of 10,000 members asked the table twice a row.
    // The set is read again inside the transaction, where no other workstation can add to it.
    bool update = false;
    QSet<QString> numbers;
    const auto readNumbers = [&] {
        numbers.clear();
        Recordset rs =
            bas_common::OpenRecordset(QStringLiteral("SELECT membership_no FROM P_Customer WHERE membership_no IS NOT NULL"), {},
                                      kModule, QStringLiteral("UpdateMbrCust"));
        if (!rs.IsOpen()) return false;
        numbers.reserve(static_cast<qsizetype>(rs.Rows().size()));
        for (const auto& r : rs.Rows()) numbers.insert(NoCaseKey(r[0].toString()));
        return true;
    };
    if (members_) {
        if (!readNumbers()) return out;
        QSet<QString> seen;
        QString firstDuplicate;
        for (const auto& row : rows) {
            const QString no = MembershipNo(row[0]);
            if (no.isEmpty()) continue;
            const QString key = NoCaseKey(no);
            if (seen.contains(key) || numbers.contains(key)) {
                firstDuplicate = no;
                break;
            }
            seen.insert(key);
        }
        if (!firstDuplicate.isEmpty())
            update = qv::ui().ShowMsg(bas_common::FillAmpMarks(Text(4561), {firstDuplicate}), qv::vbYesNo | qv::vbQuestion,
                                      QString(), 0) == qv::vbYes;
    }
    int inserted = 0, updated = 0, skipped = 0;
    const bool ok = bas_common::RunInTransaction(
        kModule, members_ ? QStringLiteral("UpdateMbrCust") : QStringLiteral("UpdateNonMbrCust"), [&] {
            if (members_ && !readNumbers()) return false;
            if (rows.empty()) return true;
            // One step of the key sequence for the whole file; rows that update a member leave
            // their keys unused, as a deleted row would.
            long nextId = members_ ? modDBRtn::GetPkBlock(QStringLiteral("P_Customer"), long(rows.size()), QStringLiteral("cust_id"))
                                   : modDBRtn::GetPkBlock(QStringLiteral("P_NonMbrCustomer"), long(rows.size()));
            if (nextId == 0) return false;
            for (size_t i = 0; i < rows.size(); ++i) {
                const auto& row = rows[i];
                modDBRtn::Columns cols;
                if (!members_) {
                    cols.add("id", nextId++);
                    for (const auto& [c, name] : kNonMemberColumns) cols.add(name, row[static_cast<size_t>(c)]);
                    if (!modDBRtn::SaveRecord(cols.insertSql(QStringLiteral("P_NonMbrCustomer")), cols.values, kModule,
                                              QStringLiteral("UpdateNonMbrCust"))
                             .ok())
                        return false;
                    ++inserted;
                    continue;
                }
                const QString no = MembershipNo(row[0]);
                for (size_t c = 1; c < kMemberColumns.size(); ++c) {
                    qv::Value v = row[c];
                    if (!v.isNothing()) {
                        if (c == kDob || c == kRegistered || c == kExpiry)
                            v = qv::Value(StrictDate(v.toString())->startOfDay());
                        else if (c == kCardNumber)
                            v = qv::Value(qv::rules::SealCardNumber(v.toString()));
                        else if (c == kCardType)
                            v = qv::Value(cardTypes[i]);
                    }
                    cols.add(kMemberColumns[c], v);
                }
                const QString key = NoCaseKey(no);
                if (!no.isEmpty() && numbers.contains(key)) {
                    if (!update) {
                        ++skipped;
                        continue;
                    }
                    qv::Params params = cols.values;
                    params.push_back(no);
                    if (!modDBRtn::SaveRecord(cols.updateSql(QStringLiteral("P_Customer"), QStringLiteral("membership_no=?")),
                                              params, kModule, QStringLiteral("UpdateMbrCust"))
                             .ok())
                        return false;
                    ++updated;
                    continue;
                }
                cols.add("cust_id", nextId++);
                cols.add("membership_no", no.isEmpty() ? qv::Value::null() : qv::Value(no));
                if (!modDBRtn::SaveRecord(cols.insertSql(QStringLiteral("P_Customer")), cols.values, kModule,
                                          QStringLiteral("UpdateMbrCust"))
                         .ok())
                    return false;
                if (!no.isEmpty()) numbers.insert(key);
                ++inserted;
            }
            return true;
        });
    if (!ok) return out; // reported by the failing step, rolled back
    out.written = true;
    out.inserted = inserted;
    out.updated = updated;
    out.skipped = skipped;
    const QString summary = members_ ? bas_common::FillAmpMarks(Text(4563), {QString::number(inserted), QString::number(updated)})
                                     : bas_common::FillAmpMarks(Text(4569), {QString::number(inserted)});
    qv::ui().ShowMsg(summary, qv::vbInformation, QString(), 0);
    return out;
}

} // namespace qv::datamaint
