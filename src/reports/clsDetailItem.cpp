// Every sale of each item: a heading per item, one line per sale with its check, time, quantity,
// amount and employee, an item total and a grand total. Quantities add exactly and are rounded
// only in print.
#include "reports/SalesReports.h"
#include "reports/SummedRows.h"

#include <optional>

namespace qv::reports {

namespace {

class clsDetailItem : public PagedReport {
protected:
    QString ClassName() const override { return QStringLiteral("clsDetailItem"); }
    PageSetup Setup() const override
    {
        PageSetup p;
        p.headMargin = 1.0;
        p.headline = QStringLiteral("Check#  Date & Time          Quantity      Sales        Employee \r\n"
                                    "------  -------------------  --------  -----------  ---------------");
        return p;
    }
    QString Statement() const override
    {
        return JoinFilter(QStringLiteral("select * from qrptDetailItem"), Criteria(),
                          QStringLiteral("order by ItemId,ItemName,CheckSerial,CheckDate,LineId"));
    }
    void ClearRun() override
    {
        run_ = Run();
        columns_.reset();
    }
    void PrintRow(const ReportRow& row) override
    {
        if (!columns_) columns_.emplace(row);
        const Columns& c = *columns_;
        const bool inItem = run_.item.IsOpen();
        if (run_.item.Starts(row.At(c.item))) {
            if (inItem) PrintItemTotal();
            Item(AsStored(row.At(c.code)), 0.5);
            Item(AsStored(row.At(c.name)), 1.0, -1, false);
        }
        const Value& quantity = row.At(c.quantity);
        const Value& price = row.At(c.price);
        Item(AsStored(row.At(c.serial)), 1.0);
        Item(AsStored(row.At(c.date)), 1.8);
        Item(run_.quantities.Of(quantity), 4.0, 5, true, 1);
        Item(Money(price), 4.5, 12, true, 1);
        Item(AsStored(row.At(c.employee)), 5.8, 12, false);
        for (Figures* f : {&run_.group, &run_.report}) {
            AddMoney(f->quantity, quantity);
            AddMoney(f->sales, price);
        }
    }
    void EndRows() override
    {
        if (run_.item.IsOpen()) PrintItemTotal();
        Item(QStringLiteral("      *** Total ***"), 1.6);
        Item(run_.report.quantity.toString(), 3.7, 12, true, 1);
        Item(Money(run_.report.sales), 5.0, 12, false, 1);
        E().pReportLF();
    }

private:
    struct Figures {
        Currency quantity; // exact to the fourth decimal, as quantities are kept
        Currency sales;
    };
    struct Run {
        StoredTexts quantities; // a year of lines repeats a few quantities
        GroupKey item;
        Figures group;
        Figures report;
    };
    void PrintItemTotal()
    {
        E().pReportLF();
        Item(QStringLiteral("*** Item Total ***"), 1.6);
        Item(run_.group.quantity.toString(), 4.0, 5, true, 1);
        Item(Money(run_.group.sales), 4.5, 12, false, 1);
        E().pReportLF();
        run_.group = Figures();
    }

    // The positions of the list's columns, found on the first row of a pass: a year holds
    // hundreds of thousands of sold lines.
    struct Columns {
        int item, code, name, quantity, price, serial, date, employee;
        explicit Columns(const ReportRow& r)
            : item(r.Position("ItemId")), code(r.Position("FoodCode")), name(r.Position("ItemName")),
              quantity(r.Position("Quantity")), price(r.Position("Price")), serial(r.Position("CheckSerial")),
              date(r.Position("CheckDate")), employee(r.Position("EmployeeName"))
        {}
    };

    Run run_;
    std::optional<Columns> columns_;
};

} // namespace

std::unique_ptr<reportlib::IReport> NewDetailItem() { return std::make_unique<clsDetailItem>(); }

} // namespace qv::reports
