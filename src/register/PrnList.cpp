/*
 * Draws the register status list and the menu list on a PrintOutput by setting x, printing a piece
 * of text and ending the line with the last piece. PreviewPrnListLogic picks the list by ListName,
 * and its Print sends the same drawing code to the printer. ShowCashRegStatus loads a
 * CashRegStatus and hands it to one helper per section; ShowMenuList reads its rows in one query,
 * links them by parent and walks them with Tree. Columns line up because both set a fixed-pitch
 * font first and pad figures with blanks, and both finish with EndOutput.
 */
#include "register/PrnList.h"

#include "core/AppState.h"
#include "core/LangText.h"
#include "core/UserInteraction.h"
#include "core/VbFunctions.h"
#include "core/bas_common.h"
#include "register/CashRegStatus.h"
#include "rules/TableColors.h"

#include <map>
#include <tuple>

namespace qv::cashreg {

namespace {

const QString kModule = QStringLiteral("frmPreviewPrnList");

QString T(long n) { return bas_common::GetLangText(n); }

constexpr long kTextNone = 91108; // "(none)"

// Right-aligned in a field of `width` characters; a longer text fills the field with "*", so a
// figure never runs into the next column looking like a smaller one.
QString Right(const QString& text, int width)
{
    // For a width of 8, "12.50" gets three blanks in front, while "123,456.78" with its ten
    // characters becomes eight stars.
    return text.size() <= width ? text.rightJustified(width, u' ') : QString(width, u'*');
}

QString Amount8(Currency amount) { return Right(AmountText(amount), 8); }

// The label and value of a figure line of the status list, at 2550.
void Figure(PrintOutput& out, long label, const QString& value)
{
    // PrintIndented adds to the current x, so x goes back to 0 first and the label starts at 300.
    out.SetCurrentX(0);
    PrintLabelValue(out, T(label), 2550, value, true);
}

// The difference under a counted figure, only when it shows as something other than zero.
void Difference(PrintOutput& out, const QString& text)
{
    bool ok = false;
    const double shown = QString(text).remove(u',').trimmed().toDouble(&ok);
    if (!ok || shown == 0) return;
    // A Courier New character at 8 points is about 96 twips wide. Behind the bracket the field
    // therefore starts near 2746, under the counted value, which starts near 2742 after the ": "
    // printed at 2550.
    out.SetCurrentX(2650);
    out.Print(u'(' + Right(text, 8) + u')', true);
}

void PaymentsByMethod(PrintOutput& out, const CashRegStatus& s)
{
    out.SetCurrentX(0);
    PrintIndented(out, QStringLiteral("*** ") + T(3703) + QStringLiteral(" ***"), true);
    for (const auto& m : s.Methods) {
        PrintIndented(out, m.method, false);
        out.SetCurrentX(4000);
        out.Print(Amount8(m.amount), true);
    }
    // The rule is eight dashes and amounts are eight characters wide, so the rule and the total
    // line up under the column at the same x.
    out.SetCurrentX(4000);
    out.Print(QStringLiteral("--------"), true);
    out.SetCurrentX(4000);
    out.Print(Amount8(s.MethodsTotal()), true);
}

void NonVerifiedPayments(PrintOutput& out, const CashRegStatus& s)
{
    PrintIndented(out, QStringLiteral("*** ") + T(4017) + QStringLiteral(" ***"), true);
    for (const auto& u : s.Unverified) {
        // Cut to 18 characters to stay clear of the serial. PrintIndented adds 300 to each x set
        // here, so the serial starts at 3100 and the amount at 4100, not at 2800 and 3800.
        PrintIndented(out, u.method.left(18), false);
        out.SetCurrentX(2800);
        PrintIndented(out, u.checkSerial, false);
        out.SetCurrentX(3800);
        PrintIndented(out, Amount8(u.amount), true);
    }
    if (s.Unverified.empty()) {
        // The list's own word for an empty section: the pickers' "There is nothing to select."
        // read on paper as a message to the reader.
        out.SetCurrentX(1800);
        out.Print(T(kTextNone), true);
        // Leaves before the rule and the total, which would stand under an empty section.
        return;
    }
    out.SetCurrentX(3800);
    PrintIndented(out, QStringLiteral("--------"), true);
    out.SetCurrentX(3800);
    PrintIndented(out, Amount8(s.UnverifiedTotal()), true);
}

void PayOuts(PrintOutput& out, const CashRegStatus& s)
{
    PrintIndented(out, QStringLiteral("*** ") + T(3702) + QStringLiteral(" ***"), true);
    const QString sep = QStringLiteral(" : ");
    for (const auto& p : s.PayOuts) {
        // Each pay-out prints these four lines, label at 300 and text at 2000, then its
        // description. The texts bring their own colon, and the amount has a field of 10 here
        // instead of the usual 8.
        const std::pair<long, QString> lines[] = {{3698, QStringLiteral(": ") + StatusTime(p.date)},
                                                  {3699, sep + p.type},
                                                  {3700, sep + Right(AmountText(p.amount), 10)},
                                                  {3274, sep + p.payTo}};
        for (const auto& [label, text] : lines) {
            PrintIndented(out, T(label), false);
            out.SetCurrentX(2000);
            out.Print(text, true);
        }
        PrintIndented(out, T(3701) + sep, true);
        QString description = p.description;
        // Puts a tab after each line break, so that further lines of the description start under
        // the first, which gets its own tab below.
        description.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\t"));
        PrintIndented(out, u'\t' + description, true);
        out.Print(QString(), true);
    }
}

} // namespace

void PrintIndented(PrintOutput& out, const QString& text, bool endLine)
{
    // The move is relative: after SetCurrentX(3800) the text starts at 4100. A caller that needs a
    // fixed column has to set x right before.
    out.SetCurrentX(out.CurrentX() + 300);
    out.Print(text, endLine);
}

void PrintLabelValue(PrintOutput& out, const QString& label, double x, const QString& value, bool endLine)
{
    // x is a fixed position, not an offset from the label, so values line up whatever the length
    // of the labels. The label is not cut to end before it.
    PrintIndented(out, label, false);
    out.SetCurrentX(x);
    out.Print(QStringLiteral(": ") + value, endLine);
}

void EndOutput(PrintOutput& out)
{
    if (!out.IsPrinter()) out.SetHeight(out.CurrentY() + 800);
}

QString FormatAmountRight(Currency amount, int width)
{
    const QString text = AmountText(amount);
    return text.size() >= width ? text : text.rightJustified(width, u' ');
}

void ShowCashRegStatus(PrintOutput& out, long cashRegHistoryId, long cashRegisterId)
{
    CashRegStatus s;
    // Just one of the two ids is passed on, and the session wins: session 5 on register 2 calls
    // Load(0, 5), session 0 calls Load(2, 0).
    const bool found = s.Load(cashRegHistoryId != 0 ? 0 : cashRegisterId, cashRegHistoryId);
    out.SetFontName(QStringLiteral("Courier New"));
    out.SetFontSize(12);
    PrintRoutines::PrintCentered(T(3704), out);
    // Switched off explicitly, so that the lines below are not bold whatever the title was printed
    // with.
    out.SetFontBold(false);
    out.SetFontSize(8);
    if (!found) {
        qv::ui().ShowMsg(T(3650), qv::vbInformation, QString(), 0);
        // This early way out needs EndOutput as well, or the preview picture would not be cut to
        // the title.
        EndOutput(out);
        return;
    }
    const CashRegFigures& f = s.Figures;
    out.Print(QString(), true);
    PrintLabelValue(out, T(3705), 1950, s.RegisterName, true);
    // A name made up of blanks counts as no cashier.
    PrintLabelValue(out, T(3706), 1950, s.CurrentCashier.trimmed().isEmpty() ? T(kTextNone) : s.CurrentCashier, true);
    out.Print(QString(), true);
    PrintLabelValue(out, T(3707), 1950, T(s.SignedOut ? 3711 : 3708), true);
    PrintLabelValue(out, T(3709), 1950, s.CashInEmployee, true);
    PrintLabelValue(out, T(3710), 1950, StatusTime(s.CashInDate), true);
    if (s.SignedOut) {
        out.Print(QString(), true);
        PrintLabelValue(out, T(3713), 1950, s.CashOutEmployee, true);
        PrintLabelValue(out, T(3714), 1950, StatusTime(s.CashOutDate), true);
    }
    out.Print(QString(), true);
    Figure(out, 3715, Amount8(f.CashInAmount));
    // Expected and counted figures, payments and pay-outs are printed for a signed-out session;
    // for an open one the list ends with the cash-in amount.
    if (s.SignedOut) {
        Figure(out, 3716, Amount8(f.CalCashPaymentReceived));
        Figure(out, 4010, Amount8(f.CalCCPaymentReceived));
        Figure(out, 4009, Right(QString::number(f.CalCCCount), 8));
        Figure(out, 3717, Amount8(f.CalSlipsPaymentReceived));
        Figure(out, 3718, Right(QString::number(f.CalSlipsCount), 8));
        Figure(out, 3719, Amount8(f.PayOut));
        Figure(out, 3720, Amount8(f.ExpectedTotal()));
        out.Print(QString(), true);
        // Amounts and plain counts are both turned into text here, so that one loop can print
        // them. Value and difference stay unpadded: the loop pads the value, and Difference pads
        // what it prints.
        const std::tuple<long, QString, QString> counted[] = {
            {3721, AmountText(f.CashOutAmount), AmountText(f.CashDiscrepancy())},
            {4012, AmountText(f.ActCCPaymentReceived), AmountText(f.CCDiscrepancy())},
            {4011, QString::number(f.ActCCCount), QString::number(f.CCCountDiscrepancy())},
            {3722, AmountText(f.ActSlipsPaymentReceived), AmountText(f.SlipsDiscrepancy())},
            {3723, QString::number(f.ActSlipsCount), QString::number(f.SlipsCountDiscrepancy())},
            {3724, AmountText(f.ActualTotal()), AmountText(f.TotalDiscrepancy())}};
        for (const auto& [label, value, difference] : counted) {
            Figure(out, label, Right(value, 8));
            Difference(out, difference);
        }
        out.Print(QString(), true);
        PrintIndented(out, QString(28, u'-'), true);
        PaymentsByMethod(out, s);
        out.Print(QString(), true);
        NonVerifiedPayments(out, s);
        out.Print(QString(), true);
        PayOuts(out, s);
    }
    EndOutput(out);
}

namespace {

// One menu item with the data of its menu repeated on it. Level 1 items are the roots of the tree
// and the others hang on parentId. The menu's name, period, dates and days are printed from the
// first root of each menu.
struct MenuRow {
    long menuId = 0;
    long id = 0;
    long parentId = 0;
    int level = 0;
    QString menuName, mealPeriod, name, itemType, showPriceMode;
    Value effectiveFrom, effectiveTo;
    bool isDefault = false;
    QString days; // Sunday to Saturday, "Y" or "N"
    Currency price, adjustment, defaultPrice;
    int priceMethod = 0;
};

// Finishes the line on which the caller has just printed the name, so that name must be printed
// without ending the line; each path through here ends it once. Items of type "G" get no price.
// With method 0 an adjustment hides the price: adjustment 1.50 and price 9.00 print "1.50 Adj",
// and two zeros print nothing. With method 1 the status name is printed, preceded by the default
// price in mode "A" if that is not zero.
void ItemPrice(PrintOutput& out, const MenuRow& r)
{
    if (r.itemType == QStringLiteral("G")) {
        out.Print(QString(), true);
        return;
    }
    if (r.priceMethod == 0) {
        out.SetCurrentX(2500);
        if (r.adjustment != Currency())
            out.Print(FormatAmountRight(r.adjustment, 10) + QStringLiteral(" Adj"), false);
        else if (r.price != Currency())
            out.Print(FormatAmountRight(r.price, 10), false);
    } else if (r.priceMethod == 1) {
        if (r.showPriceMode == QStringLiteral("A") && r.defaultPrice != Currency()) {
            out.SetCurrentX(2500);
            out.Print(FormatAmountRight(r.defaultPrice, 10), false);
        }
        out.SetCurrentX(4200);
        out.Print(qv::rules::GetMenuStatusName(r.showPriceMode), false);
    }
    out.Print(QString(), true);
}

// Prints the items under parentId, each followed by everything below it before its next sibling.
// Items with equal keys keep the order in which they were put into the multimap, so siblings come
// out by id as the query sorted them. The indent is two blanks per level, six for level 3. An item
// without children gives an empty range, which ends the recursion.
void Tree(PrintOutput& out, const std::multimap<long, const MenuRow*>& children, long parentId)
{
    const auto [from, to] = children.equal_range(parentId);
    for (auto it = from; it != to; ++it) {
        const MenuRow& r = *it->second;
        out.SetCurrentX(0);
        out.Print(QString(2 * r.level, u' ') + r.name, false);
        ItemPrice(out, r);
        Tree(out, children, r.id);
    }
}

QString DateText(const Value& v) { return v.isNothing() ? QString() : qv::vb::Format(v.toDateTime(), qv::g().gDateFormat); }

} // namespace

void ShowMenuList(PrintOutput& out, long menuId)
{
    // Every item of the menus listed, read once; the tree is walked in memory by parent, each
    // level in item order.
    QString sql = QStringLiteral(
        "SELECT i.MenuId,i.MenuName,i.id,i.ParentId,i.MenuLevel,p.MealPeriodDesc,i.EffectiveFrom,i.EffectiveTo,i.isDefault,"
        "i.isEverySun,i.isEveryMon,i.isEveryTue,i.isEveryWed,i.isEveryThu,i.isEveryFri,i.isEverySat,i.ButtonText,"
        "i.DescriptionLang1,i.ItemType,i.Price,i.Adjustment,i.DefaultPrice,i.PriceMethod,i.ShowPriceMode"
        " FROM qryItemMenu i LEFT JOIN qryMealPeriod p ON p.service_item_id=i.ServiceItemId");
    std::vector<Value> params;
    if (menuId > 0) {
        sql += QStringLiteral(" WHERE i.MenuId=?");
        params.push_back(menuId);
    }
    // The heading loop below relies on the rows of a menu standing together, and the order by id
    // becomes the order of siblings in the tree.
    sql += QStringLiteral(" ORDER BY i.MenuId,i.id");
    const Recordset rs = bas_common::OpenRecordset(sql, params, kModule, QStringLiteral("ShowMenuList"));
    std::vector<MenuRow> rows;
    rows.reserve(rs.Rows().size());
    // Fields are read by their position in the SELECT, so a column put in the middle there shifts
    // the indexes after it.
    for (const auto& v : rs.Rows()) {
        MenuRow r;
        r.menuId = static_cast<long>(v[0].toInt());
        r.menuName = v[1].toString();
        r.id = static_cast<long>(v[2].toInt());
        r.parentId = static_cast<long>(v[3].toInt());
        r.level = static_cast<int>(v[4].toInt());
        // The LEFT JOIN leaves the description null when no meal period matches; text 3926 stands
        // in for it.
        r.mealPeriod = v[5].isNothing() ? T(3926) : v[5].toString();
        r.effectiveFrom = v[6];
        r.effectiveTo = v[7];
        r.isDefault = v[8].toBool();
        // Columns 9 to 15 are the seven day flags, so an item for Monday to Friday gives
        // "NYYYYYN".
        for (int d = 9; d <= 15; ++d) r.days += v[d].toBool() ? u'Y' : u'N';
        // The button text comes first, and DescriptionLang1 serves when that is empty.
        r.name = v[16].toString().isEmpty() ? v[17].toString() : v[16].toString();
        r.itemType = v[18].toString();
        r.price = v[19].toCurrency();
        r.adjustment = v[20].toCurrency();
        r.defaultPrice = v[21].toCurrency();
        r.priceMethod = static_cast<int>(v[22].toInt());
        r.showPriceMode = v[23].toString();
        rows.push_back(r);
    }
    // Level 1 rows stay out, since the loop over the roots prints them itself. The map holds
    // pointers into rows, so nothing may be added to rows from here on.
    std::multimap<long, const MenuRow*> children;
    for (const auto& r : rows)
        if (r.level != 1) children.emplace(r.parentId, &r);

    out.SetFontName(QStringLiteral("Courier New"));
    out.SetFontSize(12);
    PrintRoutines::PrintCentered(T(3929), out);
    out.SetFontBold(false);
    out.SetFontSize(10);
    out.Print(QString(), true);
    const std::pair<double, long> heads[] = {{0, 3930}, {2500, 3931}, {4500, 3932}};
    for (const auto& [x, text] : heads) {
        out.SetCurrentX(x);
        out.Print(T(text), false);
    }
    out.Print(QString(), true);
    // A heading is printed whenever the menu id differs from this one; starting from 0, the first
    // menu with another id gets its heading too.
    long lastMenu = 0;
    for (const auto& r : rows) {
        if (r.level != 1) continue;
        if (r.menuId != lastMenu) {
            lastMenu = r.menuId;
            out.SetCurrentX(0);
            out.Print(QStringLiteral("\r\n") + T(3090) + u':' + r.menuName, true);
            out.Print(r.mealPeriod, true);
            // Eight blanks hold the place of a missing start date, so the dash is not pulled to
            // the left; a missing end date just leaves the rest of the line empty.
            const QString from = r.effectiveFrom.isNothing() ? QString(8, u' ') : DateText(r.effectiveFrom);
            out.Print(T(3927) + QStringLiteral(" : ") + from + QStringLiteral(" - ") + DateText(r.effectiveTo), true);
            out.Print(T(3928) + u' ' + T(r.isDefault ? 341 : 342), true);
            out.Print(T(4210) + QStringLiteral("  : ") + r.days + QStringLiteral("\r\n"), true);
        }
        out.SetCurrentX(0);
        out.Print(u'*' + r.name, false);
        ItemPrice(out, r);
        Tree(out, children, r.id);
    }
    EndOutput(out);
}

void PreviewPrnListLogic::ShowList(PrintOutput& out) const
{
    if (ListName == 0)
        ShowMenuList(out, MenuId);
    else if (ListName == 1)
        ShowCashRegStatus(out, CashRegHistoryId, CashRegisterId);
}

PrintRoutines::PrintResult PreviewPrnListLogic::Print() const
{
    auto& printer = PrintRoutines::Printer();
    printer.SelectDefault();
    // The lambda reads the public fields while it draws, so ListName and the ids must be set
    // before Print is called.
    const auto r = PrintRoutines::RunPrintOut(printer, [this](PrintOutput& out) { ShowList(out); });
    if (r.reachedPrinter) qv::ui().ShowMsg(T(3321), qv::vbInformation, QString(), 4);
    return r;
}

} // namespace qv::cashreg
