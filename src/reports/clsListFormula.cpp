// The formula sets by name: each set's name, then its charge items with their formulas.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

// A set holds seven item and formula pairs; every filled one is listed.
constexpr int kPairs = 7;

class clsListFormula : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.072 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsListFormula"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void PrintRow(const ReportRow& row) override;
};

} // namespace

PagedReport::PageSetup clsListFormula::Setup() const
{
    PageSetup p;
    p.orientation = 1;
    p.headMargin = 0.5;
    p.headline = QStringLiteral("Description                 Formula \r\n"
                                "-------------------------  ------------------------------------------");
    return p;
}

QString clsListFormula::Statement() const
{
    return JoinFilter(QStringLiteral("select * from P_Formula"), Criteria(), QStringLiteral("order by FormulaName"));
}

void clsListFormula::PrintRow(const ReportRow& row)
{
    Item(AsStored(row["FormulaName"]), 0.5, -1, false);
    E().pReportLF();
    for (int k = 1; k <= kPairs; ++k) {
        const QByteArray item = "Item" + QByteArray::number(k);
        const QByteArray formula = "Formula" + QByteArray::number(k);
        const QString text = AsStored(row[item.constData()]);
        // The first pair always stands under the name; an empty pair further down is skipped
        // without ending the list.
        if (k > 1 && text.isEmpty()) continue;
        Item(text, TabPos(2), 25);
        Item(AsStored(row[formula.constData()]), TabPos(35), -1, false);
    }
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewListFormula() { return std::make_unique<clsListFormula>(); }

} // namespace qv::reports
