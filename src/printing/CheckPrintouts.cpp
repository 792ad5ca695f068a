// The customer print-outs of a check (invoice and payment receipt, from their editable
// layouts), the order list, and the tags of the layouts.
#include "core/AppState.h"
#include "core/bas_common.h"
#include "menu/CommonRoutines.h"
#include "printing/PrintInternals.h"
#include "printing/PrintLayouts.h"
#include "printing/PrintRoutines.h"
#include "printing/PrintingHooks.h"
#include "rules/Totals.h"
#include "rules/Money.h"

#include <QImageReader>

namespace PrintRoutines {

using namespace detail;
using qv::Currency;
using qv::g;

QString ReplacePrintTag(long checkId, const QString& text, bool paidMoment)
{
    const QString proc = QStringLiteral("ReplacePrintTag");
    QString name, phone, fax, address;
    qv::Recordset biz = bas_common::OpenRecordset(
        QStringLiteral("SELECT CompanyName, contact_phone, fax, address FROM P_Company ORDER BY company_id LIMIT 1"), {}, kModule,
        proc);
    if (!biz.eof()) {
        name = Text(biz["CompanyName"]);
        phone = Text(biz["contact_phone"]).trimmed().isEmpty() ? QString() : Text(biz["contact_phone"]);
        fax = Text(biz["fax"]).trimmed().isEmpty() ? QString() : Text(biz["fax"]);
        address = Text(biz["address"]).trimmed().isEmpty() ? QString() : Text(biz["address"]);
    }
    std::vector<qv::printing::TagValue> values{{QStringLiteral("<BUSINESS_NAME>"), name},
                                               {QStringLiteral("<BUSINESS_ADDRESS>"), address},
                                               {QStringLiteral("<FAX_NO>"), fax},
                                               {QStringLiteral("<PHONE_NO>"), phone}};

    qv::Recordset rs = bas_common::OpenRecordset(
        QStringLiteral("SELECT q.CheckSerial, q.CheckCreationTime, q.TableName, q.ReservedCovers, c.NumberOfGuest, "
                       "COALESCE(c.CloseCheckTime, (SELECT MAX(p.LastUpdated) FROM P_Payment p WHERE p.CheckID=c.id AND "
                       "p.PaymentStatus<>'V')) AS PaidTime, q.ServerEmployeeId AS ServerID, q.ServerEmployeeName AS ServerName, "
                       "q.CashierEmployeeId AS CashierID, q.CashierEmployeeName AS CashierName "
                       "FROM qryCheckResEmpl q JOIN P_Check c ON c.id=q.ID WHERE q.ID=?"),
        {checkId}, kModule, proc);
    if (rs.eof()) return qv::printing::ReplaceTags(text, values);
    const auto blankAsEmpty = [](const qv::Value& v) {
        if (v.isNothing() || v.toString().trimmed().isEmpty()) return QString();
        return v.isNumber() ? NumberText(v) : v.toString();
    };
    // A receipt is dated when it was paid: the check's opening time on it told the guest a
    // payment was taken hours before it was.
    const bool paid = paidMoment && !rs["PaidTime"].isNothing() && !rs["PaidTime"].toString().trimmed().isEmpty();
    const QDateTime moment = (paid ? rs["PaidTime"] : rs["CheckCreationTime"]).toDateTime();
    // The covers the check is charged for: a walk-in has no booking, and a check split from a
    // party's booking has its own share of the covers, not the whole party's.
    const qv::Value guests = rs["NumberOfGuest"].isNothing() ? rs["ReservedCovers"] : rs["NumberOfGuest"];
    values.insert(values.end(), {{QStringLiteral("<CHECK_NO>"), Text(rs["CheckSerial"])},
                                 {QStringLiteral("<CHECK_DATE>"), ShortDate(moment)},
                                 {QStringLiteral("<CHECK_TIME>"), TimeText(moment)},
                                 {QStringLiteral("<NO_OF_GUEST>"), blankAsEmpty(guests)},
                                 {QStringLiteral("<TABLE_NAME>"), blankAsEmpty(rs["TableName"])},
                                 {QStringLiteral("<SERVER_ID>"), blankAsEmpty(rs["ServerID"])},
                                 {QStringLiteral("<SERVER_NAME>"), blankAsEmpty(rs["ServerName"])},
                                 {QStringLiteral("<CASHIER_ID>"), blankAsEmpty(rs["CashierID"])},
                                 {QStringLiteral("<CASHIER_NAME>"), blankAsEmpty(rs["CashierName"])}});
    return qv::printing::ReplaceTags(text, values);
}

QString GetItemName(long itemId)
{
    if (itemId <= 0) return QString();
    qv::Recordset rs =
        bas_common::OpenRecordset(QStringLiteral("SELECT DescriptionLang1, DescriptionLang2 FROM P_FoodItem WHERE id=?"),
                                  {itemId}, kModule, QStringLiteral("GetItemName"));
    if (rs.eof()) return QString();
    const QString first = Text(rs["DescriptionLang1"]);
    if (g().gItemDescLang1) return first;
    const QString second = Text(rs["DescriptionLang2"]);
    return second.isEmpty() ? first : second;
}

PrintResult PrintCheckInvoice(long checkId)
{
    if (!CommonRoutines::FunctionAuthOK(QStringLiteral("PRNINVOICE"), true, true)) return PrintResult();
    PreviewRequest r;
    r.printName = kInvoice;
    r.checkId = checkId;
    r.showPrint = true;
    // The dine-in flag decides for every check, as the settings offer no other.
    return PrintOrPreview(r, g().gDinePrintPreviewInvoice);
}

namespace {

struct Layout {
    QString head;
    QString foot;
    QString logo;
};

std::optional<Layout> ReadLayout(const char* printOutName, const QString& proc)
{
    qv::Recordset rs =
        Open(QStringLiteral("SELECT HeadLines, FootLines, LogoFileName FROM P_CheckPrintLayout WHERE PrintOutName=? ORDER BY id"),
             {QString::fromLatin1(printOutName)}, proc);
    if (rs.eof()) return std::nullopt;
    const auto nvl = [](const qv::Value& v) { return v.toString().trimmed().isEmpty() ? QString() : v.toString(); };
    return Layout{nvl(rs["HeadLines"]), nvl(rs["FootLines"]), nvl(rs["LogoFileName"])};
}

// The picture's own width in twips.
double PictureWidth(const QImage& image)
{
    const double dpi = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() * 0.0254 : 96.0;
    return image.width() * 1440.0 / dpi;
}

void DrawLayoutHead(PrintOutput& output, const Layout& layout, bool paidMoment)
{
    const PrintJob& j = job();
    SelectTicketPrinter();
    ClearPreview(output);
    output.SetFontName(QStringLiteral("Courier New"));
    output.SetFontSize(10);
    output.SetFontBold(false);
    output.SetCurrentX(j.gPrnLeft);
    if (!layout.logo.isEmpty()) {
        output.SetCurrentY(0);
        // A logo that cannot be read is left out; the head still starts below its place.
        const QString path = qv::printing::LogoPath(layout.logo);
        QImage picture;
        if (!path.isEmpty()) {
            QImageReader reader(path);
            picture = reader.read();
        }
        if (!picture.isNull()) output.PaintPicture(picture, j.gPrnLeft, 0, PictureWidth(picture), 1000);
        output.SetCurrentY(1000);
    } else {
        output.SetCurrentY(j.gPrnTop);
    }
    for (const QString& line : SplitLines(ReplacePrintTag(j.gPrnCheckId, layout.head, paidMoment))) {
        output.SetCurrentX(j.gPrnLeft);
        output.Print(line, true);
    }
    output.SetFontBold(false);
    output.Print(QString(), true);
    output.SetFontSize(10);
}

void DrawLayoutFoot(PrintOutput& output, const Layout& layout, double extraHeight, bool paidMoment)
{
    const PrintJob& j = job();
    for (const QString& line : SplitLines(ReplacePrintTag(j.gPrnCheckId, layout.foot, paidMoment))) {
        output.SetCurrentX(j.gPrnLeft);
        output.Print(line, true);
    }
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + extraHeight);
}

// Right edge 300 twips from the right edge of the output; ends the line.
void RightAligned(PrintOutput& output, const QString& text)
{
    output.SetCurrentX(output.ScaleWidth() - output.TextWidth(text) - 300);
    output.Print(text, true);
}

void DashLine(PrintOutput& output) { RightAligned(output, QStringLiteral("-----------")); }

// A label at the left margin and its amount right-aligned on the same line, the label cut
// short of the amount.
void LabelledAmount(PrintOutput& output, const QString& label, const QString& amount)
{
    const double amountAt = output.ScaleWidth() - 300 - output.TextWidth(amount);
    output.SetCurrentX(job().gPrnLeft);
    output.Print(FitWithin(output, label, job().gPrnLeft, amountAt - output.TextWidth(QStringLiteral(" "))), false);
    RightAligned(output, amount);
}

// What the check charged, above the payments of its receipt: the items, and each kind of
// charge the check carries on a line of its own, then the total the payments settle. A guest
// holding only the receipt can tell what the amount paid was made of.
void ChargeSummary(PrintOutput& output, long checkId)
{
    qv::rules::CheckTotals t;
    if (!qv::rules::getTotals(t, checkId)) return;
    Currency due;
    if (!qv::rules::ReadAmountDue(checkId, due)) due = t.Total;
    LabelledAmount(output, LangText(3098), Amount(t.SubTotal));
    const std::pair<long, Currency> charges[] = {{3101, t.DiscountTotal}, {3100, t.SurchargeTotal}, {3099, t.ExtraTotal}};
    for (const auto& [label, amount] : charges)
        if (amount != Currency()) LabelledAmount(output, LangText(label), Amount(amount));
    DashLine(output);
    LabelledAmount(output, LangText(3542), Amount(due));
    output.Print(QString(), true);
}

bool Is(const QString& type, const char* code) { return type.compare(QLatin1String(code), Qt::CaseInsensitive) == 0; }

} // namespace

void PrintInvoice(PrintOutput& output)
{
    const QString proc = QStringLiteral("PrintInvoice");
    const auto layout = ReadLayout(qv::printing::kLayoutInvoice, proc);
    if (!layout) return;
    DrawLayoutHead(output, *layout, false);
    const PrintJob& j = job();
    // Items grouped under their parent with their item discounts last; the charges (extras,
    // check discounts, surcharges) after every item, whatever their ids.
    qv::Recordset rs =
        Open(QStringLiteral(
                 "SELECT CASE WHEN ItemType IN ('X','Z','S') THEN 1 ELSE 0 END AS ChargeGroup, "
                 "CASE WHEN ItemType IN ('X','Z','S') THEN 0 ELSE COALESCE(ParentId, id) END AS GroupKey, "
                 "CASE WHEN ItemType='D' THEN 1 ELSE 0 END AS seq, "
                 "SuppressZeroPrice, ItemName, id, Quantity, Price, Adjustment, ItemId, ItemType, itemLevel, DtlItemFormula "
                 "FROM qryCheckDtls WHERE CheckId=? AND (ItemType NOT IN ('P','I') OR (ItemType='P' AND Adjustment<>0)) "
                 "AND OrderItemStatus<>'V' ORDER BY ChargeGroup, GroupKey, seq, id"),
             {j.gPrnCheckId}, proc);
    // Adjustments (a split's price adjustment) stand among the items and are charged with them:
    // left out of the running totals, the total before the extras and before the check
    // discount disagreed with the lines above it and with the total under them.
    Currency sub, itemDiscount, surcharge, extra, checkDiscount, adjustments;
    bool firstExtra = true;
    for (; !rs.eof(); rs.MoveNext()) {
        const QString type = Text(rs["ItemType"]);
        // A line is worth its price and its adjustment together, as the check charges it: an
        // item priced 30 with an adjustment of 2 printed as 30.0 would leave the guest a total
        // of 32.0 that no line explains.
        const Currency amount = rs["Price"].toCurrency() + rs["Adjustment"].toCurrency();
        const double quantity = rs["Quantity"].toDouble();
        if (Is(type, "B") || Is(type, "F") || Is(type, "C") || Is(type, "P")) {
            // Each line as billing charges it, rounded as a line: two lines of 1.04 printed as
            // 1.0 each came to a running total of 2.1 when summed unrounded.
            sub += qv::rules::LineAmount(quantity, amount);
        } else if (Is(type, "D")) {
            itemDiscount += amount;
        } else if (Is(type, "S")) {
            surcharge += qv::rules::RoundAmount(amount);
        } else if (Is(type, "A")) {
            adjustments += amount;
        } else if (Is(type, "X")) {
            if (rs["SuppressZeroPrice"].toBool() && amount == Currency()) continue;
            extra += qv::rules::RoundAmount(amount);
        } else if (Is(type, "Z")) {
            const bool hasAmount = amount != Currency();
            if (extra != Currency()) {
                DashLine(output);
                RightAligned(output, hasAmount ? Amount(extra) : QString());
            }
            checkDiscount += qv::rules::RoundAmount(amount);
            DashLine(output);
            RightAligned(output, hasAmount ? Amount(sub + adjustments + surcharge + itemDiscount + extra) : QString());
        }
        if (Is(type, "X") && firstExtra) {
            DashLine(output);
            RightAligned(output,
                         amount != Currency() ? Amount(sub + adjustments + surcharge + itemDiscount + checkDiscount) : QString());
            output.Print(QStringLiteral("*** ") + LangText(3848) + QStringLiteral(" ***"), true);
            firstExtra = false;
        }
        output.SetCurrentX(j.gPrnLeft);
        double quantityEnd = j.gPrnLeft;
        if (quantity > 0) {
            output.Print(u' ' + NumberText(quantity) + u' ', false);
            quantityEnd = output.CurrentX();
        }
        const long itemId = static_cast<long>(rs["ItemId"].toInt());
        QString name = Text(rs["ItemName"]);
        if (!Is(type, "X")) {
            // A line without an item (a discount, a surcharge) shows its own name.
            if (itemId > 0) {
                const QString itemName = GetItemName(itemId);
                if (!itemName.isEmpty()) name = itemName;
            }
            name = LeftChars(name, 22);
        }
        const int level = std::max(0, static_cast<int>(rs["itemLevel"].toDouble()));
        const QString amountText = amount != Currency() ? Amount(amount) : QString();
        // The indent leaves the quantity its room; where it leaves too little (an item ordered
        // by its code has no indent, a quantity of 12 needs more than one), the name starts
        // after the quantity: drawn over it, "2 Fried rice" printed as "F2ied rice".
        QString text = QString(3 * level, u' ') + name;
        double x = j.gPrnLeft;
        if (quantityEnd > x + output.TextWidth(QString(3 * level, u' '))) {
            text = name;
            x = quantityEnd;
        }
        output.SetCurrentX(x);
        // Cut a blank before the amount: 22 Chinese characters take the room of 44 narrow ones,
        // and printed whole they covered the price; cut right at it, a name ending in digits
        // ran into the amount, "platter 123" and 48.0 reading as 12348.0.
        const double amountAt = output.ScaleWidth() - 300 - output.TextWidth(amountText);
        output.Print(
            FitWithin(output, text, x, amountText.isEmpty() ? amountAt : amountAt - output.TextWidth(QStringLiteral(" "))),
            false);
        RightAligned(output, amountText);
    }
    DashLine(output);
    output.SetFontSize(12);
    // The check's own amount due, which billing charges: summing the printed prices would
    // round differently from the lines (two lines of 1.04 are charged 2.0, not 2.1).
    Currency due;
    if (!qv::rules::ReadAmountDue(j.gPrnCheckId, due))
        due = qv::rules::RoundAmount(sub + adjustments + surcharge + itemDiscount + extra + checkDiscount);
    // Labelled, so the guest reads which figure is the one to pay.
    LabelledAmount(output, LangText(3542), Amount(due));
    output.Print(QString(), true);
    output.SetFontBold(false);
    DrawLayoutFoot(output, *layout, 400, false);
}

void PrintReceipt(PrintOutput& output)
{
    const QString proc = QStringLiteral("PrintReceipt");
    const auto layout = ReadLayout(qv::printing::kLayoutReceipt, proc);
    if (!layout) return;
    DrawLayoutHead(output, *layout, true);
    const PrintJob& j = job();
    // Voided payments are no part of what the guest paid.
    qv::Recordset rs =
        Open(QStringLiteral("SELECT a.AmountDue AS TotalAmount, b.Amount, b.TenderedAmount, b.PayMethod "
                            "FROM qryCheckAmountDue a JOIN qryValidPayment b ON b.CheckID=a.CheckId "
                            "WHERE a.CheckId=? AND b.PaymentStatus<>'V' ORDER BY b.id"),
             {j.gPrnCheckId}, proc);
    if (rs.eof()) {
        PrintCentered(QStringLiteral("**** ") + LangText(4529) + QStringLiteral(" ***"), output);
        return;
    }
    ChargeSummary(output, j.gPrnCheckId);
    const QString heads = LangText(4528);
    const int split = heads.indexOf(QStringLiteral("\\n"));
    for (const QString& line : split < 0 ? QStringList{heads} : QStringList{heads.left(split), heads.mid(split + 2)}) {
        output.SetCurrentX(j.gPrnLeft);
        output.Print(line, true);
    }
    // Nine wide, blanks in front: the columns stand right-aligned; a longer amount shows as "*********".
    const auto nine = [](Currency c) {
        const QString text = Amount(c);
        return text.size() <= 9 ? text.rightJustified(9, u' ') : QString(9, u'*');
    };
    // The change and the amount tendered stand at their columns, or a blank past the amount
    // before them where that reaches into them: the columns leave room for four characters of
    // change, and 350.0 paid with 650.0 change printed as one number, 350.0650.0.
    const auto amountAfter = [&output](double x, const QString& text, bool endLine) {
        const double leading = output.TextWidth(text.left(text.size() - text.trimmed().size()));
        const double earliest = output.CurrentX() + output.TextWidth(QStringLiteral(" "));
        output.SetCurrentX(std::max(x, earliest - leading));
        output.Print(text, endLine);
    };
    const int count = rs.RecordCount();
    int counter = 0;
    Currency legacyPaid, applied, change, tendered;
    const Currency total = rs["TotalAmount"].toCurrency();
    for (; !rs.eof(); rs.MoveNext()) {
        ++counter;
        const Currency amount = rs["Amount"].toCurrency();
        legacyPaid += amount;
        // A payment that notes what was handed over holds only what it paid of the check; one
        // written without it held the change as well, which the last payment gives back.
        Currency rowTendered = amount;
        Currency rowChange;
        if (!rs["TenderedAmount"].isNothing()) {
            rowTendered = rs["TenderedAmount"].toCurrency();
            rowChange = rowTendered - amount;
        } else if (counter == count) {
            rowChange = legacyPaid - total;
        }
        const Currency rowApplied = rowTendered - rowChange;
        applied += rowApplied;
        change += rowChange;
        tendered += rowTendered;
        const QString appliedText = nine(rowApplied);
        // Ten Chinese characters reach far into the amount paid: the name stops at its digits.
        const QString blanks = appliedText.left(appliedText.size() - appliedText.trimmed().size());
        output.SetCurrentX(j.gPrnLeft);
        // A cash payment has no method row: it is named all the same, in the print-out's language.
        const QString method = rs["PayMethod"].isNothing() ? LangText(3210) : Text(rs["PayMethod"]);
        output.Print(FitWithin(output, LeftChars(method, 10), j.gPrnLeft, 1100 + output.TextWidth(blanks)), false);
        output.SetCurrentX(1100);
        output.Print(appliedText, false);
        amountAfter(1700, nine(rowChange), false);
        amountAfter(2600, nine(rowTendered), true);
    }
    output.SetCurrentX(j.gPrnLeft);
    output.Print(QStringLiteral("           ------ ---- ------"), true);
    output.SetCurrentX(1100);
    output.Print(nine(applied), false);
    amountAfter(1700, nine(change), false);
    amountAfter(2600, nine(tendered), true);
    output.SetFontSize(10);
    output.Print(QString(), true);
    output.SetFontBold(false);
    DrawLayoutFoot(output, *layout, 300, true);
}

void PrintOrderList(PrintOutput& output)
{
    const QString proc = QStringLiteral("PrintOrderList");
    const PrintJob& j = job();
    SelectTicketPrinter();
    ClearPreview(output);
    output.SetFontName(QStringLiteral("Courier New"));
    output.SetFontSize(12);
    output.SetFontBold(false);
    const QString heading = QStringLiteral("<< ") + LangText(3356) + QStringLiteral(" >>");
    output.SetCurrentX((output.ScaleWidth() - output.TextWidth(heading)) / 2);
    output.SetCurrentY(j.gPrnTop);
    PrintText(output, heading, true);
    if (j.gPrnCheckType.compare(QStringLiteral("D"), Qt::CaseInsensitive) == 0) {
        output.SetCurrentX(output.ScaleWidth() - output.TextWidth(j.gPrnServerName) - 140);
        output.Print(j.gPrnServerName, true);
    }
    PrintText(output, QString(50, u'-'), true);
    if (g().gSystemType == qv::enDineIn) PrintText(output, LangText(3066) + QStringLiteral(": ") + j.gPrnTableName, true);
    PrintText(output, LangText(352) + u':' + SettingsDate(j.gPrnCheckCreationTime) + u' ' + TimeText(j.gPrnCheckCreationTime),
              true);
    PrintText(output, j.gPrnCheckSerial, true);
    PrintText(output, QString(), true);
    output.SetFontBold(false);
    // Each line under its parent; an instruction right after the line it hangs under.
    qv::Recordset rs = Open(QStringLiteral("SELECT COALESCE(ParentId, id) AS GroupKey, "
                                           "CASE WHEN ItemType='I' THEN COALESCE(SubParentId, id)+0.5 ELSE id END AS LineKey, "
                                           "id, ItemId, ItemName, ItemType, Quantity, Price, Adjustment, itemLevel, IsSet "
                                           "FROM P_CheckDtls WHERE CheckId=? AND ItemType IN ('B','F','C','I','P') "
                                           "AND OrderItemStatus<>'V' ORDER BY GroupKey, LineKey, id"),
                            {j.gPrnCheckId}, proc);
    for (; !rs.eof(); rs.MoveNext()) {
        PrintText(output, QuantityText(rs["Quantity"]), false);
        const long itemId = static_cast<long>(rs["ItemId"].toInt());
        // An instruction (no item) shows its own text.
        QString name = Text(rs["ItemName"]);
        if (itemId > 0) {
            const QString itemName = LeftChars(GetItemName(itemId), 22);
            if (!itemName.isEmpty()) name = itemName;
        }
        const int level = std::max(0, static_cast<int>(rs["itemLevel"].toDouble()));
        const bool modifier = Is(Text(rs["ItemType"]), "P");
        AtColumn(output, 500);
        output.Print(QString(2 * level, u' ') + (modifier ? QStringLiteral("* ") : QString()) + LeftChars(name, 40), true);
    }
    PrintText(output, QString(), true);
    PrintText(output, QString(), true);
    output.SetFontBold(false);
    PrintText(output, LangText(3726), true);
    PrintText(output, QStringLiteral("*** ") + LangText(3727) + QStringLiteral(" ***"), true);
    if (!output.IsPrinter()) output.SetHeight(output.CurrentY() + 1000);
}

} // namespace PrintRoutines
