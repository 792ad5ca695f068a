// Purchase orders as documents for the vendor: the restaurant's address and phones, the order's
// number, date and reference beside the vendor's contact, name and address, the order's lines,
// a framed block of subtotal, delivery charge and total, and "**** END ****". Each further order
// of a run starts on a page of its own under the page header.
#include "reports/InventoryReports.h"

namespace qv::reports {

namespace {

class clsPurchaseOrder : public PagedReport {
public:
    static double TabPos(int n) { return n * 0.08 + 0.5; }

protected:
    QString ClassName() const override { return QStringLiteral("clsPurchaseOrder"); }
    PageSetup Setup() const override;
    QString Statement() const override;
    void ClearRun() override;
    void PrintRow(const ReportRow& row) override;

private:
    void PrintLines(const Value& orderId, Currency& subtotal) const;
    void TotalLine(const QString& label, const QString& amount) const;

    QString address_;
    QString phone1_;
    QString phone2_;
};

} // namespace

PagedReport::PageSetup clsPurchaseOrder::Setup() const
{
    PageSetup p = PageSetup::Of(1, 10, 0.5);
    // Each order prints its own column titles under its vendor block.
    p.headline = QString();
    p.closingLines = false;
    return p;
}

// The order's own key under Id: the vendor's key never stands in for it. The filter (the
// order's key, or a period of order dates) joins with " where " whatever the caller passed.
// The reference files delete a vendor whatever orders name it: such an order still prints,
// its vendor block blank, rather than vanishing from the print.
QString clsPurchaseOrder::Statement() const
{
    return JoinFilter(QStringLiteral("select P_PO.id AS Id, P_PO.PODate, P_PO.RefNumber, P_PO.DeliveryCharge, "
                                     "v.ContactPerson, v.VendorPhone1, v.VendorPhone2, v.InventoryVendorName, "
                                     "v.VendorAddress from P_PO left join P_InventoryVendor v on v.id = P_PO.InventoryVendorId"),
                      Criteria(), QStringLiteral("order by P_PO.id"));
}

void clsPurchaseOrder::ClearRun()
{
    address_.clear();
    phone1_.clear();
    phone2_.clear();
    ForEachRow(QStringLiteral("select ShippingAddress, address, contact_phone, contact_phone2 from P_Company "
                              "order by company_id limit 1"),
               {}, [this](const ReportRow& c) {
                   address_ = reportlib::RptNVL(c["ShippingAddress"], c["address"]).toString();
                   phone1_ = reportlib::RptNVL(c["contact_phone"], QString()).toString();
                   phone2_ = reportlib::RptNVL(c["contact_phone2"], QString()).toString();
               });
}

void clsPurchaseOrder::PrintRow(const ReportRow& row)
{
    if (RowCount() > 1) {
        E().pNewPage();
        E().pReportHeader(Ctx().Settings().CompanyName, ReportName(), Range(), QString(), 0.5);
    }
    const Value orderId = row["Id"];
    E().pCenterMultiline(address_, 0, -1, true, false);
    E().pReportLF();

    Item(QStringLiteral("PO #: ") + AsStored(orderId), 0.5);
    Item(QStringLiteral("PO Date : ") + DefaultForm(row["PODate"]), TabPos(50));
    E().pReportLF();
    Item(QStringLiteral("Reference: ") + AsStored(row["RefNumber"]), 0.5);
    Item(AsStored(row["ContactPerson"]), TabPos(50), 40);
    E().pReportLF();
    Item(QStringLiteral("Phone: ") + phone1_ + u' ' + phone2_, 0.5);
    Item(AsStored(row["VendorPhone1"]) + u' ' + AsStored(row["VendorPhone2"]), TabPos(50), 50);
    E().pReportLF();
    Item(AsStored(row["InventoryVendorName"]), TabPos(50), 40);
    E().pReportLF();
    E().pMultiline(AsStored(row["VendorAddress"]), TabPos(50), 40, QString(), false, true);
    E().pReportLF();
    E().pMultiline(QStringLiteral("Item    Inventory            Unit description   Unit Price   Ordered Qty    SubTotal\r\n"
                                  "------  ------------------- ------------------ ------------  ------------ -----------"),
                   0.5, -1, QString(), false, true);

    Currency subtotal;
    PrintLines(orderId, subtotal);
    E().pReportLF();
    E().pReportLF();

    E().pBox(TabPos(58), -1, 2.3, 0.75, -1, -1, 1);
    E().pReportLF();
    const Value delivery = row["DeliveryCharge"];
    Currency total = subtotal;
    AddMoney(total, delivery);
    TotalLine(QStringLiteral("      SubTotal : "), Money(subtotal));
    TotalLine(QStringLiteral("Delivery charge: "), Money(delivery));
    TotalLine(QStringLiteral("         Total : "), Money(total));
    E().pReportLF();
    E().pReportLF();
    E().pCenter(QStringLiteral("**** END ****"), false, -1, 0);
}

// The order's lines in the order they were entered; a line without a price or a quantity prints
// its amount blank and adds nothing.
void clsPurchaseOrder::PrintLines(const Value& orderId, Currency& subtotal) const
{
    ForEachRow(QStringLiteral("select Id, InventoryItemName, PackSizeDescription, Price, Quantity from qryPOLineInventory "
                              "where POId = ? order by Id"),
               {orderId}, [&](const ReportRow& line) {
                   const Value price = line["Price"], quantity = line["Quantity"];
                   const bool priced = !price.isNothing() && !quantity.isNothing();
                   const Currency amount = priced ? price.toCurrency() * quantity.toDouble() : Currency();
                   Item(AsStored(line["Id"]), 0.5);
                   // A name or pack size is cut to the dashes of its column: at 30 characters the
                   // name ran over the pack size from the 21st on, and the pack size over the price.
                   Item(AsStored(line["InventoryItemName"]), TabPos(9), 19);
                   Item(AsStored(line["PackSizeDescription"]), TabPos(29), 18);
                   Item(Money(price), TabPos(47), 12, true, 1);
                   Item(DefaultForm(quantity), TabPos(62), 12, true, 1);
                   Item(priced ? Money(amount) : QString(), TabPos(74), 12, true, 1);
                   E().pReportLF();
                   subtotal += amount;
               });
}

void clsPurchaseOrder::TotalLine(const QString& label, const QString& amount) const
{
    Item(label, TabPos(60));
    Item(amount, TabPos(70), 15, true, 1);
    E().pReportLF();
}

std::unique_ptr<reportlib::IReport> NewPurchaseOrder() { return std::make_unique<clsPurchaseOrder>(); }

} // namespace qv::reports
