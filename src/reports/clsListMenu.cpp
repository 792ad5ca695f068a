// The order menus: per menu (each after the first on a new page) its name, meal period,
// validity, default flag and weekdays, then its buttons as an indented tree with their price or
// adjustment, the item's own price where it differs, the combo flag and the price mode.
#include "reports/ListingReports.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <numeric>
#include <optional>

namespace qv::reports {

namespace {

// A button as the tree prints it.
struct Button {
    int64_t id = 0;
    Value parentId;
    Value menuId;
    int64_t level = 0;
    QString name;
    Value price, adjustment, defaultPrice, priceMethod, showPriceMode, isSetMeal;
    // The menu's header, kept with its top-level buttons.
    QString menuName;
    Value mealPeriodId, effectiveFrom, effectiveTo, isDefault;
    QString weekdays;
};

class clsListMenu : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.09 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListMenu"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override
    {
        buttons_.clear();
        children_.clear();
        columns_.reset();
        prices_.clear();
        mealPeriods_.clear();
    }
    void PrintRow(const ReportRow& row) override;
    void EndRows() override;

private:
    void ReadMealPeriods();
    void PrintMenuHeader(const Button& b) const;
    void PrintMenuLine(const Button& b) const;
    void ShowMenuListTree(const Button& top, QSet<int64_t>& printed) const;
    // An amount in the currency format. A menu repeats a few prices over all its buttons, so
    // each is formatted once a pass.
    const QString& Price(const Value& amount) const;

    // The positions of the statement's columns, found on the first row of a pass.
    struct Columns {
        int id, parentId, menuId, level, text, description, price, adjustment, defaultPrice, priceMethod, showPriceMode,
            isSetMeal, menuName, mealPeriodId, effectiveFrom, effectiveTo, isDefault;
        int weekdays[7];
        explicit Columns(const ReportRow& r);
    };
    std::optional<Columns> columns_;
    // Every button of the pass, as read by one statement; the tree is
    // walked here rather than by a statement per button.
    std::vector<Button> buttons_;
    QHash<QString, std::vector<size_t>> children_; // parent key (as text) -> buttons, in key order
    QHash<int64_t, QString> mealPeriods_;          // meal period key -> its name
    mutable QHash<int64_t, QString> prices_;       // amount (ten-thousandths) -> its text
};

bool NonZero(const Value& v) { return !v.isNothing() && v.toCurrency() != Currency(); }

} // namespace

PagedReport::PageSetup clsListMenu::Setup() const
{
    PageSetup p = PageSetup::Of(1, 11, 0.5,
                                QStringLiteral("Item name                      Price      Original   Combo Meal?  Price Mode \r\n"
                                               "------------------------------ ---------- ---------- ----------- -----------"));
    p.bodyFontSize = 10;
    p.fontBeforeHeader = true;
    return p;
}

QString clsListMenu::Statement() const
{
    // The buttons alone, in no order: the few meal periods the menus name are read once
    // (ReadMealPeriods) rather than joined to every button, and the buttons are put in menu and
    // key order here. Joined and sorted, the statement cost several times the reading of them.
    return JoinFilter(QStringLiteral("select MenuId,MenuName,id,ParentId,ServiceItemId,EffectiveFrom,EffectiveTo,isDefault,"
                                     "MenuStatus,isEverySun,isEveryMon,isEveryTue,isEveryWed,isEveryThu,isEveryFri,isEverySat,"
                                     "ButtonText,DescriptionLang1,MenuLevel,Price,Adjustment,ShowPriceMode,PriceMethod,"
                                     "DefaultPrice,IsSetMeal from qryItemMenu"),
                      Criteria());
}

clsListMenu::Columns::Columns(const ReportRow& r)
    : id(r.Position("id")), parentId(r.Position("ParentId")), menuId(r.Position("MenuId")), level(r.Position("MenuLevel")),
      text(r.Position("ButtonText")), description(r.Position("DescriptionLang1")), price(r.Position("Price")),
      adjustment(r.Position("Adjustment")), defaultPrice(r.Position("DefaultPrice")), priceMethod(r.Position("PriceMethod")),
      showPriceMode(r.Position("ShowPriceMode")), isSetMeal(r.Position("IsSetMeal")), menuName(r.Position("MenuName")),
      mealPeriodId(r.Position("ServiceItemId")), effectiveFrom(r.Position("EffectiveFrom")),
      effectiveTo(r.Position("EffectiveTo")), isDefault(r.Position("isDefault")),
      weekdays{r.Position("isEverySun"), r.Position("isEveryMon"), r.Position("isEveryTue"), r.Position("isEveryWed"),
               r.Position("isEveryThu"), r.Position("isEveryFri"), r.Position("isEverySat")}
{
}

void clsListMenu::PrintRow(const ReportRow& row)
{
    if (!columns_) columns_.emplace(row);
    const Columns& c = *columns_;
    Button b;
    b.id = row.At(c.id).toInt();
    b.parentId = row.At(c.parentId);
    b.menuId = row.At(c.menuId);
    b.level = row.At(c.level).toInt();
    const QString text = AsStored(row.At(c.text));
    b.name = text.isEmpty() ? AsStored(row.At(c.description)) : text;
    b.price = row.At(c.price);
    b.adjustment = row.At(c.adjustment);
    b.defaultPrice = row.At(c.defaultPrice);
    b.priceMethod = row.At(c.priceMethod);
    b.showPriceMode = row.At(c.showPriceMode);
    b.isSetMeal = row.At(c.isSetMeal);
    if (b.level == 1) {
        b.menuName = AsStored(row.At(c.menuName));
        b.mealPeriodId = row.At(c.mealPeriodId);
        b.effectiveFrom = row.At(c.effectiveFrom);
        b.effectiveTo = row.At(c.effectiveTo);
        b.isDefault = row.At(c.isDefault);
        for (int day : c.weekdays) b.weekdays += row.At(day).toBool() ? u'Y' : u'N';
    }
    buttons_.push_back(std::move(b));
}

void clsListMenu::ReadMealPeriods()
{
    ForEachRow(QStringLiteral("select service_item_id,MealPeriodDesc from qryMealPeriod"), {}, [this](const ReportRow& row) {
        const Value& id = row["service_item_id"];
        if (!id.isNothing()) mealPeriods_.insert(id.toInt(), AsStored(row["MealPeriodDesc"]));
    });
}

void clsListMenu::EndRows()
{
    if (buttons_.empty()) return;
    // Menu and key order, by the buttons' places: a button is too big to be moved about.
    std::vector<size_t> order(buttons_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(), [this](size_t i, size_t j) {
        const Button &a = buttons_[i], &b = buttons_[j];
        const int64_t x = a.menuId.toInt(), y = b.menuId.toInt();
        return x != y ? x < y : a.id < b.id;
    });
    for (const size_t i : order)
        if (!buttons_[i].parentId.isNothing()) children_[buttons_[i].parentId.toString()].push_back(i);
    ReadMealPeriods();

    GroupKey menu;
    // A button is printed once: a parent chain that loops back on itself ends there.
    QSet<int64_t> printed;
    for (const size_t i : order) {
        const Button& b = buttons_[i];
        if (b.level != 1 || printed.contains(b.id)) continue;
        const bool inMenu = menu.IsOpen();
        if (menu.Starts(b.menuId)) {
            if (inMenu) NextPageWithHeader();
            PrintMenuHeader(b);
        }
        ShowMenuListTree(b, printed);
    }
}

void clsListMenu::PrintMenuHeader(const Button& b) const
{
    Item(QStringLiteral(" *** ") + b.menuName + QStringLiteral(" ***"), 0.5);
    // A menu whose meal period is gone has none, as one without.
    const auto period = b.mealPeriodId.isNothing() ? mealPeriods_.cend() : mealPeriods_.constFind(b.mealPeriodId.toInt());
    Item(period == mealPeriods_.cend() ? Text(3926) : *period, TabPos(30), -1, false);
    const QString from = b.effectiveFrom.isNothing() ? QString(8, u' ') : Date(b.effectiveFrom);
    Item(Text(3927) + QStringLiteral(" : ") + from + QStringLiteral(" - ") + Date(b.effectiveTo), 1.0);
    Item(Text(3928) + u' ' + (b.isDefault.toBool() ? Text(341) : Text(342)), TabPos(40), -1, false);
    Item(QStringLiteral("SuMoTuWeThFrSa  : ") + b.weekdays, 1.0, -1, false);
}

void clsListMenu::ShowMenuListTree(const Button& top, QSet<int64_t>& printed) const
{
    // Depth first with a stack of its own: a deep tree needs no deep recursion.
    std::vector<const Button*> stack{&top};
    while (!stack.empty()) {
        const Button* b = stack.back();
        stack.pop_back();
        if (printed.contains(b->id)) continue;
        printed.insert(b->id);
        PrintMenuLine(*b);
        const auto it = children_.constFind(QString::number(b->id));
        if (it == children_.constEnd()) continue;
        for (auto c = it->rbegin(); c != it->rend(); ++c)
            if (!printed.contains(buttons_[*c].id)) stack.push_back(&buttons_[*c]);
    }
}

const QString& clsListMenu::Price(const Value& amount) const
{
    const Currency c = amount.toCurrency();
    auto it = prices_.find(c.raw());
    if (it == prices_.end()) it = prices_.insert(c.raw(), Money(c));
    return *it;
}

void clsListMenu::PrintMenuLine(const Button& b) const
{
    if (b.level == 1) E().pReportLF();
    // The indent follows the level as stored, and counts in the 30 characters.
    Item(QString(static_cast<qsizetype>(std::max<int64_t>(0, 2 * b.level)), u' ') + b.name, 0.5, 30);
    const bool method0 = !b.priceMethod.isNothing() && b.priceMethod.toInt() == 0;
    const bool method1 = !b.priceMethod.isNothing() && b.priceMethod.toInt() == 1;
    if (method0) {
        if (NonZero(b.adjustment)) {
            Item(Price(b.adjustment) + QStringLiteral("(A)"), TabPos(32), 10, true, 1);
        } else if (NonZero(b.price)) {
            Item(Price(b.price), TabPos(32), 10, true, 1);
            if (!b.defaultPrice.isNothing() && b.price.toCurrency() != b.defaultPrice.toCurrency())
                Item(Price(b.defaultPrice), TabPos(43), 10, true, 1);
        }
    } else if (method1) {
        const QString mode = b.showPriceMode.toString();
        if (mode == QLatin1String("A") && NonZero(b.defaultPrice)) Item(Price(b.defaultPrice), TabPos(32), 10, true, 1);
        Item(reportlib::GetPriceModeDesc(mode), TabPos(68));
    }
    Item(b.isSetMeal.toBool() ? QStringLiteral("Yes") : QStringLiteral("No"), TabPos(60), 5);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListMenu() { return std::make_unique<clsListMenu>(); }

} // namespace qv::reports
