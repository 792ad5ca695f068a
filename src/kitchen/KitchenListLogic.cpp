#include "kitchen/KitchenListLogic.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/ShownTimes.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "core/modDBRtn.h"
#include "core/modSQLConv.h"
#include "kitchen/KitchenTexts.h"
#include "printing/PrintRoutines.h"
#include "rules/KitchenProgress.h"
#include "rules/OrderTickets.h"

#include <QHash>
#include <algorithm>
#include <cmath>
#include <iterator>

namespace qv::kitchen {

namespace {

const QString kModule = QStringLiteral("frmKitchen");

// The past-hold flag: held, and the hold time reached on the database clock.
QString PastHoldExpr(const QString& alias)
{
    return modSQLConv::SQLIif(alias + QStringLiteral("OrderItemStatus='H' AND ") + alias + QStringLiteral("HoldUntilTime<=") +
                                  modSQLConv::SQLNow(),
                              modSQLConv::SQLTrue(), modSQLConv::SQLFalse());
}

struct SubLine {
    long id = 0;
    QString name;
    QString status;
    QString type;
    double quantity = 0;
    long parentId = 0;
    long subParentId = 0;
    bool pastHold = false;
};

// The icon a status puts on the row; empty keeps the one it has.
QString StatusIcon(const QString& status, bool pastHold)
{
    if (status.compare(QLatin1String("M"), Qt::CaseInsensitive) == 0) return QStringLiteral("REMINDORDER");
    if (status.compare(QLatin1String("R"), Qt::CaseInsensitive) == 0) return QStringLiteral("RUSHORDER");
    if (status.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0) return QStringLiteral("BELL");
    if (pastHold) return QStringLiteral("BELL");
    return QString();
}

void ShowStatusIcon(KitchenRow& row, const QString& status, bool pastHold)
{
    const QString icon = StatusIcon(status, pastHold);
    if (!icon.isEmpty()) row.icon = icon;
}

} // namespace

QString FormatQty(double quantity)
{
    // Four decimals at most, as the stored quantities have; then no trailing zeros.
    QString text = QString::number(std::round(quantity * 10000.0) / 10000.0, 'f', 4);
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u'0') --end;
    if (end > 0 && text[end - 1] == u'.') --end;
    text.truncate(end);
    return text;
}

namespace {
long long FloorMinute(long long secs) { return secs / 60 - (secs % 60 < 0 ? 1 : 0); }
constexpr long long kEpochJulianDay = 2440588; // 1970-01-01
} // namespace

MinuteCounter::MinuteCounter(const QDateTime& to) : toMinute_(FloorMinute(to.toSecsSinceEpoch())) {}

long long MinuteCounter::From(const WallTime& from)
{
    const long long day = from.date.toJulianDay();
    const long long key = day * 24 + from.time.hour();
    auto it = offsets_.constFind(key);
    if (it == offsets_.cend()) it = offsets_.insert(key, QDateTime(from.date, QTime(from.time.hour(), 0)).offsetFromUtc());
    const long long local = (day - kEpochJulianDay) * 86400 + from.time.msecsSinceStartOfDay() / 1000;
    return toMinute_ - FloorMinute(local - *it);
}

long long MinutesBetween(const QDateTime& from, const QDateTime& to)
{
    auto minute = [](const QDateTime& t) { return t.toSecsSinceEpoch() / 60 - (t.toSecsSinceEpoch() % 60 < 0 ? 1 : 0); };
    return minute(to) - minute(from);
}

void KitchenListLogic::SetKitchen(long kitchenId)
{
    kitchenId_ = kitchenId;
    Recordset rs = bas_common::OpenRecordset(QStringLiteral("SELECT KitchenName,KitchenLangID FROM P_Kitchen WHERE id=?"),
                                             {kitchenId}, kModule, QStringLiteral("cmdKitchenClick"));
    if (rs.IsOpen() && !rs.eof()) {
        kitchenName_ = rs["KitchenName"].toString();
        kitchenLangId_ = static_cast<float>(rs["KitchenLangID"].toDouble());
    }
}

QString KitchenListLogic::ListSql()
{
    // From the open checks (a partial index) to their lines; the year's closed checks are
    // never read. A line not yet prepared sorts after the prepared ones by an explicit key.
    return QStringLiteral("SELECT ") +
           modSQLConv::SQLIif(
               QStringLiteral("a.OrderItemStatus IN ('R','F','M')"), QStringLiteral("0"),
               modSQLConv::SQLIif(QStringLiteral("a.OrderItemStatus='H' AND a.HoldUntilTime<=") + modSQLConv::SQLNow(),
                                  QStringLiteral("1"), QStringLiteral("2"))) +
           QStringLiteral(" AS ShowSeq,a.id AS CheckDtlId,b.id AS CheckId,b.CheckSerial,a.Quantity,a.ItemType,a.ItemName,"
                          "i.descriptionLang1 AS DescriptionLang1,i.KitchenDescription,i.KitchenDescription2,") +
           PastHoldExpr(QStringLiteral("a.")) +
           QStringLiteral(" AS PastHold,a.OrderItemStatus,a.OrderedTime,a.IsSet,a.PreparedTime,a.ParentId,a.TotalReadyQuantity"
                          " FROM P_Check b JOIN P_CheckDtls a ON a.CheckId=b.id JOIN P_FoodItem i ON i.id=a.ItemId"
                          " LEFT JOIN P_FoodCategory c ON c.id=i.CategoryId"
                          " WHERE b.CheckStatus='O' AND a.ItemType IN ('B','F') AND i.KitchenId=?"
                          " AND a.OrderItemStatus NOT IN ('V','S') AND a.TotalReadyQuantity<a.Quantity"
                          " ORDER BY 1,a.RemindOrderCount DESC,") +
           modSQLConv::SQLIif(QStringLiteral("a.PreparedTime IS NULL"), QStringLiteral("1"), QStringLiteral("0")) +
           QStringLiteral(",a.PreparedTime,b.id,c.DefaultServeSequence,a.OrderedTime DESC");
}

QString KitchenListLogic::SubLinesSql()
{
    // Everything that can hang under a listed line, for all open checks at once: modifiers and
    // instructions not void, and the set meals.
    return QStringLiteral("SELECT s.id,s.ItemName,s.OrderItemStatus,s.ItemType,s.Quantity,s.ParentId,s.SubParentId,") +
           PastHoldExpr(QStringLiteral("s.")) +
           QStringLiteral(" AS PastHold FROM P_Check b JOIN P_CheckDtls s ON s.CheckId=b.id WHERE b.CheckStatus='O'"
                          " AND ((s.ItemType IN ('I','P') AND s.OrderItemStatus<>'V') OR s.ItemType='C') ORDER BY s.id");
}

const std::vector<KitchenRow>& KitchenListLogic::Refresh(const QDateTime& now)
{
    const QString proc = QStringLiteral("RefreshKitchenList");
    const long keep = selected_ >= 0 && selected_ < static_cast<int>(rows_.size()) ? rows_[selected_].checkDtlId : 0;
    rows_.clear();
    selected_ = -1;
    Recordset rs = bas_common::OpenRecordset(ListSql(), {kitchenId_}, kModule, proc);
    if (!rs.IsOpen() || rs.RecordCount() == 0) return rows_;

    Recordset sub = bas_common::OpenRecordset(SubLinesSql(), {}, kModule, proc);
    std::vector<SubLine> subLines;
    QHash<long, std::vector<int>> byParent, bySubParent;
    QHash<long, int> sets;
    for (const auto& r : sub.Rows()) {
        SubLine s;
        s.id = static_cast<long>(r[0].toInt());
        s.name = r[1].toString();
        s.status = r[2].toString();
        s.type = r[3].toString().toUpper();
        s.quantity = r[4].toDouble();
        s.parentId = static_cast<long>(r[5].toInt());
        s.subParentId = static_cast<long>(r[6].toInt());
        s.pastHold = r[7].toBool();
        const int index = static_cast<int>(subLines.size());
        subLines.push_back(s);
        if (s.type == QLatin1String("C")) {
            sets.insert(s.id, index);
            continue;
        }
        if (s.parentId != 0) byParent[s.parentId].push_back(index);
        if (s.subParentId != 0 && s.subParentId != s.parentId) bySubParent[s.subParentId].push_back(index);
    }

    // The modifiers and instructions of a line (or only those noted on a set meal itself), in
    // id order. The row's icon starts again here, so the last line with an icon sets it.
    static const std::vector<int> kNone;
    auto filed = [](const QHash<long, std::vector<int>>& index, long id) -> const std::vector<int>& {
        const auto it = index.constFind(id);
        return it == index.cend() ? kNone : *it;
    };
    std::vector<int> found;
    auto addSubLines = [&](KitchenRow& row, long lineId, bool setFlag) {
        row.icon.clear();
        // Both lists are in id order and never share a line, so merging keeps the order.
        const std::vector<int>& noted = filed(bySubParent, lineId);
        const std::vector<int>& children = filed(byParent, lineId);
        found.clear();
        if (!setFlag) {
            std::merge(noted.begin(), noted.end(), children.begin(), children.end(), std::back_inserter(found));
        } else {
            // Under a set meal only what is noted on it (SubParentId); rows whose parent is
            // also the set were filed under byParent only.
            auto own = noted.begin();
            for (int i : children) {
                if (subLines[i].subParentId != lineId) continue;
                for (; own != noted.end() && *own < i; ++own) found.push_back(*own);
                found.push_back(i);
            }
            found.insert(found.end(), own, noted.end());
        }
        for (int i : found) {
            const SubLine& s = subLines[i];
            if (s.name.isEmpty()) continue;
            row.itemText += QLatin1String("\r\n");
            if (s.type == QLatin1String("P")) {
                row.itemText += QLatin1String(" * ");
                row.itemText += FormatQty(s.quantity);
            }
            row.itemText += s.name;
            ++row.addedLines;
            ShowStatusIcon(row, s.status, s.pastHold);
        }
    };

    // The columns by number, looked up once.
    auto field = [&rs](const char* name) { return rs.FieldIndex(QString::fromLatin1(name)); };
    const int fShowSeq = field("ShowSeq"), fLine = field("CheckDtlId"), fCheck = field("CheckId"), fSerial = field("CheckSerial"),
              fKitchen1 = field("KitchenDescription"), fKitchen2 = field("KitchenDescription2"),
              fDescription = field("DescriptionLang1"), fStatus = field("OrderItemStatus"), fPastHold = field("PastHold"),
              fIsSet = field("IsSet"), fParent = field("ParentId"), fQuantity = field("Quantity"),
              fReady = field("TotalReadyQuantity"), fOrdered = field("OrderedTime"), fPrepared = field("PreparedTime");
    const QString setSuffix = QStringLiteral(" - ") + bas_common::GetLangText(kTextSetSuffix);
    const int fKitchenText = kitchenLangId_ == 1 ? fKitchen1 : fKitchen2;
    const QDate today = now.date();
    MinuteCounter minutes(now);
    rows_.reserve(static_cast<size_t>(rs.RecordCount()));
    for (const auto& r : rs.Rows()) {
        KitchenRow row;
        row.showSeq = static_cast<int>(r[fShowSeq].toInt());
        row.checkDtlId = static_cast<long>(r[fLine].toInt());
        row.checkId = static_cast<long>(r[fCheck].toInt());
        row.checkSerial = r[fSerial].toString();
        const QString kitchenText = r[fKitchenText].toString();
        row.itemText = kitchenText.isEmpty() ? r[fDescription].toString() : kitchenText;
        const QString status = r[fStatus].toString();
        const bool pastHold = r[fPastHold].toBool();
        if (!r[fIsSet].toBool()) {
            addSubLines(row, row.checkDtlId, false);
            ShowStatusIcon(row, status, pastHold);
        } else {
            row.itemText += setSuffix;
            addSubLines(row, row.checkDtlId, false);
            ShowStatusIcon(row, status, pastHold);
            const long parent = static_cast<long>(r[fParent].toInt());
            const auto set = parent != 0 ? sets.constFind(parent) : sets.cend();
            if (set != sets.cend()) {
                row.itemText += QStringLiteral("\r\n(") + subLines[*set].name + u')';
                ++row.addedLines;
                addSubLines(row, parent, true);
            }
        }
        row.toMake = r[fQuantity].toDouble() - r[fReady].toDouble();
        if (!r[fOrdered].isNothing()) {
            const WallTime t = ReadWallTime(r[fOrdered]);
            if (t.IsValid()) {
                // A line of another day carries its day, short, as the list has little room.
                row.orderedText = t.date == today ? ShowTime(t.time) : ShowDayMonth(t.date) + u' ' + ShowTime(t.time);
                row.minutesText = QString::number(minutes.From(t));
            }
        }
        const WallTime prepared = ReadWallTime(r[fPrepared]);
        if (prepared.IsValid()) row.preparedText = ShowTime(prepared.time);
        rows_.push_back(std::move(row));
    }
    selected_ = 0;
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (keep != 0 && rows_[i].checkDtlId == keep) selected_ = i;
    return rows_;
}

void KitchenListLogic::Select(int row)
{
    if (row >= 0 && row < static_cast<int>(rows_.size())) selected_ = row;
}

const KitchenRow* KitchenListLogic::SelectedRow() const
{
    return selected_ >= 0 && selected_ < static_cast<int>(rows_.size()) ? &rows_[selected_] : nullptr;
}

KitchenListLogic::Result KitchenListLogic::Prepare(long checkDtlId)
{
    if (checkDtlId == 0) return Result::Nothing;
    // Only a line still on the list: one another workstation made ready, served or cancelled
    // meanwhile is left as it is.
    const auto r = modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET IsPrepared=") + modSQLConv::SQLTrue() +
                                            QStringLiteral(",PreparedTime=") + modSQLConv::SQLNow() +
                                            QStringLiteral(",&s1 WHERE id=? AND OrderItemStatus NOT IN ('V','S')"
                                                           " AND TotalReadyQuantity<Quantity"),
                                        {checkDtlId}, kModule, QStringLiteral("cmdPrepareClick"));
    if (!r.ok()) return Result::Failed;
    if (r.rows == 0) {
        ui().ShowMsg(bas_common::GetLangText(kTextLineChanged), vbExclamation, QString(), 0);
        return Result::Stale;
    }
    return Result::Done;
}

KitchenListLogic::Result KitchenListLogic::Ready(long checkDtlId, double shownToMake)
{
    const QString proc = QStringLiteral("cmdReadyClick");
    if (checkDtlId == 0) return Result::Nothing;
    const bool whole = shownToMake <= 1;
    double q = shownToMake;
    if (!whole) {
        IUserInteraction::NumPadRequest req;
        req.allowEmpty = false;
        // The rest as the list shows it, to four decimals: a line of a check split among guests
        // holds a third or an eighth of its portions, and a pad of fewer places would leave a
        // sliver of it on the list.
        req.allowDecimal = true;
        req.maxDecimal = 4;
        req.allowNegative = false;
        req.allowZero = false;
        req.maxLength = 8;
        req.displayPrompt = bas_common::GetLangText(kTextReadyPrompt);
        QString entered;
        if (!ui().NumPadEntry(req, entered)) return Result::Cancelled;
        bool ok = false;
        q = entered.trimmed().toDouble(&ok);
        if (!ok || q <= 0) return Result::Cancelled;
        // The rest is shown to four decimals; its stored difference may lie a hair below what is
        // shown (4 - 2.2 is 1.7999999999999998), and typing the rest as shown is not too much.
        if (q > shownToMake + 0.00005) {
            ui().ShowMsg(bas_common::GetLangText(kTextTooMuchReady), vbExclamation, QString(), 0);
            return Result::Refused;
        }
    }
    // A part that makes the rest makes the line whole: added up, the parts can fall a hair short
    // of the quantity (0.7, 1.4 and 1.9 of 4 add up to 3.9999999999999996), which would keep the
    // line listed with nothing to make.
    const QString sets = whole ? QStringLiteral("ReadyTime=") + modSQLConv::SQLNow() +
                                     QStringLiteral(",TotalReadyQuantity=Quantity,ToServeQuantity=Quantity")
                               : QStringLiteral("TotalReadyQuantity=CASE WHEN Quantity-TotalReadyQuantity<?+0.00005 THEN Quantity"
                                                " ELSE TotalReadyQuantity+? END,ToServeQuantity=?,ReadyTime=") +
                                     modSQLConv::SQLNow();
    const Params setParams = whole ? Params{} : Params{q, q, q};
    bool stale = false;
    const bool written = bas_common::RunInTransaction(kModule, proc, [&] {
        // The line itself first, only while it still has what the list showed to make: a mark
        // from a list another workstation's mark made stale writes nothing, so two never add up.
        Params p = setParams;
        p.insert(p.end(), {checkDtlId, shownToMake});
        const auto line = modDBRtn::SaveRecord(
            QStringLiteral("UPDATE P_CheckDtls SET ") + sets +
                QStringLiteral(",&s1 WHERE id=? AND OrderItemStatus NOT IN ('V','S') AND ItemType IN ('B','F')"
                               " AND ABS(Quantity-TotalReadyQuantity-?)<0.00005"),
            p, kModule, proc);
        if (!line.ok()) return false;
        if (line.rows == 0) {
            stale = true;
            return false;
        }
        // Then its item children, with the same quantity.
        p = setParams;
        p.insert(p.end(), {checkDtlId, checkDtlId, checkDtlId});
        if (!modDBRtn::SaveRecord(QStringLiteral("UPDATE P_CheckDtls SET ") + sets +
                                      QStringLiteral(",&s1 WHERE (ParentId=? OR SubParentId=?) AND id<>?"
                                                     " AND OrderItemStatus<>'V' AND ItemType IN ('B','F','C')"),
                                  p, kModule, proc)
                 .ok())
            return false;
        const long checkId = static_cast<long>(
            bas_common::GetSingleValue(QStringLiteral("SELECT CheckId FROM P_CheckDtls WHERE id=?"), {checkDtlId}, kModule, proc)
                .toInt());
        return rules::MarkOrderProcessed(checkId, kModule, proc).ok();
    });
    if (stale) {
        ui().ShowMsg(bas_common::GetLangText(kTextLineChanged), vbExclamation, QString(), 0);
        return Result::Stale;
    }
    if (!written) return Result::Failed;
    const auto& s = g();
    if (!s.gDineDisablePrintOrderServeTicket) {
        PrintRoutines::PreviewRequest req;
        req.printName = PrintRoutines::kFoodServeTicket;
        req.checkDtlId = checkDtlId;
        PrintRoutines::PrintOrPreview(req, s.gDinePrintPreviewOrderServeTicket);
    }
    return Result::Done;
}

void KitchenListLogic::PrintKitchenTicket(long checkId) const
{
    if (checkId == 0) return;
    PrintRoutines::PreviewRequest req;
    req.printName = PrintRoutines::kKitchenTicket;
    req.checkId = checkId;
    req.printAll = true;
    req.kitchenId = kitchenId_;
    PrintRoutines::PrintOrPreview(req, g().gDinePrintPreviewKitchenTicket);
}

void KitchenListLogic::PrintOrderList(long checkId) const
{
    if (checkId == 0) return;
    PrintRoutines::PreviewRequest req;
    req.printName = PrintRoutines::kOrderList;
    req.checkId = checkId;
    PrintRoutines::PrintOrPreview(req, g().gDinePrintPreviewOrderList);
}

} // namespace qv::kitchen
