/*
 * Picks the broadcast text for a given moment from P_Message, and holds the rules for maintaining
 * and sorting those messages. GetBroadcastMessage looks the text up, keeps it in one static string
 * and passes it to the menu hook; DisplayedBroadcast reads that string back without a query.
 * MntMessageLogic moves between browse and edit mode: New or Edit prepares the state that Save
 * writes from, and Cancel may go through Save. Moments are cut to whole minutes before they are
 * compared or stored.
 */
#include "menu/Broadcast.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/MaintenanceLogic.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/Value.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "menu/MenuHooks.h"

#include <QLocale>

namespace CommonRoutines {

namespace {

const QString kModule = QStringLiteral("CommonRoutines");
const QString kForm = QStringLiteral("frmMntMessage");

// These columns serve both to capture a row when an edit begins and to check it when the edit is
// saved. The stored values carry no names, so both uses must keep this one order.
const QStringList& MessageColumns()
{
    static const QStringList columns{QStringLiteral("MessageBody"), QStringLiteral("ShowDateTime"),
                                     QStringLiteral("ExpireDateTime")};
    return columns;
}

QString& Displayed()
{
    // The string is null until GetBroadcastMessage first stores a text, and DisplayedBroadcast
    // relies on that to tell that nothing has been displayed yet.
    static QString text;
    return text;
}

// Drops seconds and milliseconds, so 10:15:42 becomes 10:15:00.
QDateTime ToMinute(const QDateTime& dt)
{
    const QTime t = dt.time();
    return QDateTime(dt.date(), QTime(t.hour(), t.minute(), 0));
}

BroadcastMessage FromRow(const qv::Recordset& rs)
{
    // The body is left empty because the list query does not select it; Find fills it in
    // afterwards.
    BroadcastMessage m;
    m.id = static_cast<long>(rs["id"].toInt());
    m.show = qv::FromDbDateTime(rs["ShowDateTime"].toString());
    m.expire = qv::FromDbDateTime(rs["ExpireDateTime"].toString());
    return m;
}

} // namespace

QString GetCurrentBroadcast(const QDateTime& moment)
{
    // Both ends included; stored moments and the bound one compare as text of one form. The
    // main menu asks every 30 seconds: that is not the user at work, and counting it would
    // keep the idle logout from ever coming.
    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT MessageBody FROM P_Message WHERE ? BETWEEN ShowDateTime AND ExpireDateTime "
                       "ORDER BY ShowDateTime DESC, id DESC"),
        {qv::ToDbDateTime(moment)}, kModule, QStringLiteral("GetBroadcastMessage"), bas_common::adLockReadOnly, nullptr, true);
    QString body;
    // Only the first row counts. With windows 10:00 to 12:00 and 11:00 to 11:30, the second
    // message wins at 11:15 and the first is back at 11:45. If the winning row has an empty body,
    // the standard text is shown, not the body of an older message.
    if (rs.IsOpen() && !rs.eof()) body = rs["MessageBody"].toString();
    if (body.isEmpty()) body = bas_common::GetLangText(4158);
    return body;
}

QString GetBroadcastMessage(const QDateTime& moment)
{
    const QString text = GetCurrentBroadcast(moment.isValid() ? moment : bas_common::GetCurrentTime());
    Displayed() = text;
    menu::hooks().ShowBroadcast(text);
    return text;
}

QString DisplayedBroadcast()
{
    if (Displayed().isNull()) return bas_common::GetLangText(4158);
    return Displayed();
}

QString FormatMessageMoment(const QDateTime& value)
{
    if (!value.isValid()) return QString();
    const QString& fmt = qv::g().gDateFormat;
    // Without a configured format the date follows the system locale, while the time still comes
    // from ShowTime. An invalid moment has already given an empty text.
    if (fmt.isEmpty()) return QLocale::system().toString(value.date(), QLocale::ShortFormat) + u' ' + qv::ShowTime(value);
    return qv::ShowDateTime(value);
}

std::vector<BroadcastMessage> MntMessageLogic::List() const
{
    std::vector<BroadcastMessage> out;
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT id,ShowDateTime,ExpireDateTime FROM P_Message ORDER BY id ASC"), {},
                                  kForm, QStringLiteral("refreshGrid"));
    if (!rs.IsOpen()) return out;
    for (; !rs.eof(); rs.MoveNext()) out.push_back(FromRow(rs));
    return out;
}

std::optional<BroadcastMessage> MntMessageLogic::Find(long id) const
{
    if (id <= 0) return std::nullopt;
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT * FROM P_Message WHERE id=?"), {id}, kForm,
                                                 QStringLiteral("ShowDetail"));
    if (!rs.IsOpen() || rs.eof()) return std::nullopt;
    BroadcastMessage m = FromRow(rs);
    m.body = rs["MessageBody"].toString();
    return m;
}

void MntMessageLogic::New()
{
    // No stored values are needed here: isNew_ sends Save to the INSERT, which does not look at
    // editStored_.
    changed_ = true;
    isNew_ = true;
    editId_ = 0;
    mode_ = Mode::Edit;
}

void MntMessageLogic::Edit(long id)
{
    changed_ = true;
    isNew_ = false;
    editId_ = id;
    mode_ = Mode::Edit;
    // Cleared first, so that values of an earlier edit cannot be compared with this row if the
    // read finds nothing.
    editStored_.clear();
    qv::Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT ") + MessageColumns().join(u',') +
                                                     QStringLiteral(" FROM P_Message WHERE id=?"),
                                                 {id}, kForm, QStringLiteral("ShowDetail"));
    if (rs.IsOpen() && !rs.eof()) editStored_ = rs.Rows().front();
}

bool MntMessageLogic::Validate(const QString& bodyLabel, const QString& body, const QDateTime& show, const QDateTime& expire)
{
    // Reset on every attempt, so LastInvalid describes the latest one. The checks stop at the
    // first failure, and the body comes before the dates.
    lastInvalid_ = Invalid::None;
    if (!bas_common::CheckRequired(bodyLabel, qv::Value(body))) {
        lastInvalid_ = Invalid::Body;
        return false;
    }
    // Compared in whole minutes, as they will be stored: 10:00:40 to 10:00:10 passes because both
    // become 10:00. Equal moments are accepted.
    if (ToMinute(expire) < ToMinute(show)) {
        qv::ui().ShowMsg(bas_common::GetLangText(4159), qv::vbExclamation, QString(), 0);
        lastInvalid_ = Invalid::ShowDate;
        return false;
    }
    return true;
}

MntMessageLogic::SaveResult MntMessageLogic::Save(const QString& bodyLabel, const QString& body, const QDateTime& show,
                                                  const QDateTime& expire)
{
    if (!Validate(bodyLabel, body, show, expire)) return SaveResult::Invalid;
    const QString showText = qv::ToDbDateTime(ToMinute(show));
    const QString expireText = qv::ToDbDateTime(ToMinute(expire));
    long id = 0;
    QString sql;
    qv::Params params;
    if (isNew_ || editId_ <= 0) {
        // The key is fetched before the INSERT because the row is written with it and savedId_
        // reports it afterwards.
        id = modDBRtn::GetPk(QStringLiteral("P_Message"));
        if (id <= 0) return SaveResult::Failed; // GetPk has reported it
        sql = QStringLiteral("INSERT INTO P_Message (id,MessageBody,ShowDateTime,ExpireDateTime,&s1) VALUES (?,?,?,?,&s2)");
        params = {id, body, showText, expireText};
    } else {
        id = editId_;
        sql = QStringLiteral("UPDATE P_Message SET MessageBody=?,ShowDateTime=?,ExpireDateTime=?,&s1 WHERE id=?");
        // Values follow the order of the question marks, so id comes last here but first in the
        // INSERT.
        params = {body, showText, expireText, id};
        // Another workstation may have changed the message since the edit began: its change
        // must not be overwritten unseen.
        sql += qv::UnchangedCondition(MessageColumns(), editStored_, MessageColumns(), params);
    }
    // A refused or failed write has been reported by SaveRecord; the form keeps the input.
    const auto saved = modDBRtn::SaveRecord(sql, params, kForm, QStringLiteral("SaveDB"));
    if (!saved.ok()) return SaveResult::Failed;
    if (saved.rows != 1) {
        // Changed or deleted at another workstation while it was being edited.
        qv::ui().ShowMsg(bas_common::GetLangText(9121), qv::vbExclamation, QString(), 0);
        return SaveResult::Failed;
    }
    // Reached only after exactly one row was written. Every earlier return leaves mode_, isNew_
    // and editId_ alone, so the user can try again with the same message.
    savedId_ = id;
    qv::ui().ShowMsg(bas_common::GetLangText(3171), qv::vbInformation, QString(), 0);
    mode_ = Mode::Browse;
    isNew_ = false;
    editId_ = 0;
    return SaveResult::Saved;
}

bool MntMessageLogic::Cancel(const QString& bodyLabel, const QString& body, const QDateTime& show, const QDateTime& expire)
{
    // The question comes only when changed_ is set. Any answer but Yes skips Save and returns to
    // browse mode with nothing written.
    if (changed_ && qv::ui().ShowMsg(bas_common::GetLangText(3170), qv::vbYesNo | qv::vbQuestion, QString(), 0) == qv::vbYes) {
        // "Yes, save" with input that does not pass keeps the input for the user to mend.
        if (Save(bodyLabel, body, show, expire) != SaveResult::Saved) return false;
    }
    mode_ = Mode::Browse;
    editId_ = 0;
    return true;
}

bool MntMessageLogic::Delete(long id)
{
    // Set before the checks, so even a delete that is refused or not confirmed makes a later
    // Cancel ask.
    changed_ = true;
    if (id <= 0) return false;
    if (!qv::ui().SafeConfirm(bas_common::GetLangText(302))) return false;
    // DeleteRecord's result is compared with 0, which counts here as success.
    return modDBRtn::DeleteRecord(QStringLiteral("P_Message"), QStringLiteral("id=?"), {id}) == 0;
}

bool HeaderSort::Click(int column)
{
    // Descending results only from clicking the column that is already sorted ascending. Clicks on
    // columns 2, 2, 2, 1 give ascending, descending, ascending, ascending.
    const bool ascending = !(column == lastColumn_ && ascending_);
    ascending_ = ascending;
    lastColumn_ = column;
    return ascending;
}

QStringList HeaderSort::Titles(const QStringList& plain) const
{
    QStringList titles = plain;
    // The marker goes onto a copy of the plain titles, so markers of earlier sorts do not pile up.
    // With no sort yet, or a column outside the list, the titles come back unchanged.
    if (lastColumn_ >= 0 && lastColumn_ < titles.size()) titles[lastColumn_] += ascending_ ? u'v' : u'^';
    return titles;
}

} // namespace CommonRoutines
