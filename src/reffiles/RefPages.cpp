/*
 * Builds the fixed table that describes the code-table pages and answers questions from it: which
 * page belongs to a tab, whether a system type shows it, what statement reads its list and how a
 * cell is shown. Build fills a common pattern through Page and Field and then overrides what
 * differs for a page. Pages keeps the result for the life of the program, and PageOfTab and
 * PageVisible look pages up there. RefPageLogic takes its select statement and its rules for
 * deleting from the same descriptions.
 */
#include "reffiles/RefPages.h"

#include <QStringList>
#include <algorithm>

namespace reffiles {

namespace {

using K = FieldKind;
const QString S; // no control, no label

FieldDesc Field(const char* column, K kind, const char* control, const char* label, long labelText, int gridText,
                int gridTwips, int maxLength, qv::Value def, const char* tail = "", std::vector<long> hiddenIn = {})
{
    // The values go in by position, in the order of FieldDesc's members and not of the parameters:
    // the tail sits between the caption and the list heading. A member moved in the struct must
    // move here too.
    return {QString::fromLatin1(column), kind, QString::fromLatin1(control), QString::fromLatin1(label), labelText,
            QString::fromLatin1(tail),    gridText, gridTwips, maxLength, std::move(def), std::move(hiddenIn)};
}

// A page whose control names follow the common pattern: grid "dg"+suffix, buttons
// "cmdNew"/"cmdUpdate"/"cmdDel"+suffix; the rest named as given.
PageDesc Page(int tab, const char* table, const char* name, const char* suffix, const char* field, const char* label,
              const char* active, long tabText, long labelText, long gridText, const char* orderBy)
{
    // The numbers and the flag of PageDesc have no initial values of their own, so each is set
    // below; the lists and the texts left out start empty. A number added to the struct needs its
    // line here, or pages would carry an undefined value.
    PageDesc p;
    p.tab = tab;
    p.table = QString::fromLatin1(table);
    p.keyColumn = QStringLiteral("id");
    p.nameColumn = QString::fromLatin1(name);
    const QString sfx = QString::fromLatin1(suffix);
    p.grid = QStringLiteral("dg") + sfx;
    p.nameField = QString::fromLatin1(field);
    p.nameLabel = QString::fromLatin1(label);
    p.activeBox = QString::fromLatin1(active);
    p.newButton = QStringLiteral("cmdNew") + sfx;
    p.updateButton = QStringLiteral("cmdUpdate") + sfx;
    p.deleteButton = QStringLiteral("cmdDel") + sfx;
    p.tabText = tabText;
    p.tabTextReservation = 0;
    p.nameLabelText = labelText;
    p.gridNameText = gridText;
    p.nameTwips = 3000;
    p.statusTwips = 1000;
    p.nameMaxLength = 0;
    p.orderBy = QString::fromLatin1(orderBy);
    p.duplicateNewText = 0;
    p.duplicateEditText = 0;
    p.statusLegend = false;
    return p;
}

std::vector<PageDesc> Build()
{
    const std::vector<long> quick{kQuickService};
    const std::vector<long> reservation{kReservation};
    std::vector<PageDesc> pages;

    // One variable serves all the pages; each Page call replaces it whole, so nothing set for one
    // page reaches the next.
    PageDesc p = Page(1, "P_EmployeeTitle", "Title", "EmployeeTitle", "txtEmployeeTitle", "lbpEmployeeTitle",
                      "ckActiveEmployeeTitle", 4024, 4024, 4024, "Title");
    pages.push_back(p);

    p = Page(2, "P_CustType", "Description", "CustType", "txtCustType", "lbpCustType", "ckActiveCustType", 264, 264, 467,
             "Description");
    p.hiddenIn = quick;
    pages.push_back(p);

    p = Page(3, "P_ReferralSource", "SourceName", "ReferralSource", "txtReferralSource", "lbpReferralSource",
             "ckActiveReferralSource", 269, 269, 541, "SourceName");
    p.hiddenIn = quick;
    pages.push_back(p);

    // Void reasons are offered in key order, so the list keeps that order too.
    p = Page(4, "P_VoidReason", "VoidReason", "VoidReason", "txtVoidReason", "lbpVoidReason", "ckActiveVoidReason", 3250,
             3250, 3250, "id");
    p.hiddenIn = reservation;
    pages.push_back(p);

    // Kitchen comments: only comment type 0 is listed and written, but a comment's text is
    // unique over every type.
    p = Page(5, "P_OrderComments", "Comments", "KComments", "txtComments", "lbpKComments", "ckActiveComments", 3251, 3251,
             3251, "id");
    // Of the patterned names only these two differ; New and Delete stay cmdNewKComments and
    // cmdDelKComments.
    p.grid = QStringLiteral("dgKitchenComments");
    p.updateButton = QStringLiteral("cmdUpdateKitchenComments");
    p.nameTwips = 2800;
    p.nameMaxLength = 40;
    // The filter and the fixed column below belong together: a comment stored with another type
    // would not appear in the list after its own save.
    p.listFilter = QStringLiteral("CommentType=0");
    p.fixedOnInsert = {{QStringLiteral("CommentType"), qv::Value(0)}};
    p.hiddenIn = reservation;
    pages.push_back(p);

    // The system's own methods first, each group in key order.
    p = Page(6, "P_PaymentMethod", "PaymentMethod", "PaymentMethod", "txtPaymentMethod", "lbpPaymentMethod",
             "ckActivePaymentMethod", 3252, 3252, 3252, "isSystem, id");
    p.tabTextReservation = 4004;
    p.further = {Field("isCreditCard", K::Check, "ckCreditCard", "", 3961, 3961, 1000, 0, qv::Value(false), "", reservation)};
    p.listedOnly = {QStringLiteral("ImageName"), QStringLiteral("isSystem")};
    p.duplicateNewText = 3874;
    p.statusLegend = true;
    // An open check's payment is still to be settled, voided or changed by its method; the
    // payments a register took while signed in are still to be counted by method at its sign-out.
    p.liveUses = {{QStringLiteral("SELECT c.CheckSerial FROM P_Check c JOIN P_Payment p ON p.CheckID=c.id "
                                  "WHERE c.CheckStatus='O' AND p.PayMethodId=?1 AND p.PaymentStatus<>'V' LIMIT 1"),
                   41052},
                  {QStringLiteral("SELECT r.CashRegisterName FROM P_CashRegHistory h JOIN P_Payment p ON p.CashRegHistId=h.id "
                                  "JOIN P_CashRegister r ON r.CashRegisterId=h.CashRegisterId WHERE h.CashOutDate IS NULL "
                                  "AND p.PayMethodId=?1 AND p.PaymentStatus<>'V' LIMIT 1"),
                   41056}};
    // Voided payments count here though the live checks pass over them, so a method named only by
    // voided payments can be deleted from the page but stays in the table as retired.
    p.historyUse = QStringLiteral("SELECT 1 FROM P_Payment WHERE PayMethodId=?1 LIMIT 1");
    pages.push_back(p);

    p = Page(7, "P_Kitchen", "KitchenName", "Kitchen", "txtKitchenName", "lbpKitchenName", "ckActiveKitchen", 3253, 3968,
             3253, "KitchenName");
    p.nameTwips = 2500;
    p.statusTwips = 700;
    // A new kitchen starts with the page break on and language 1, whatever row was shown before.
    p.further = {Field("PageBreakOnNewItem", K::Check, "ckPageBreakOnNewItem", "", 3969, 3965, 500, 0, qv::Value(true)),
                 Field("KitchenLangID", K::LangOption, "optLang", "fraKitchenDesc", 4786, 4787, 500, 0, qv::Value(1))};
    p.duplicateNewText = 3972;
    p.duplicateEditText = 3875;
    p.hiddenIn = reservation;
    // The kitchen lists and displays find an order by its item's kitchen: without the kitchen
    // a sent order would show in none of them. An inactive kitchen still cooks for its items.
    p.liveUses = {
        {QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE KitchenId=?1 ORDER BY rec_status, id LIMIT 1"), 41051}};
    // The query has no condition on the item's status, so inactive items hold the kitchen too;
    // ordering by rec_status returns an item with "A" before one with "I".
    pages.push_back(p);

    // New keeps the serve sequence shown, so a new category takes the one of the row before.
    p = Page(8, "P_FoodCategory", "CategoryName", "FoodCategory", "txtCategoryName", "lbpFoodCategory",
             "ckActiveFoodCategory", 3254, 3254, 3254, "DefaultServeSequence, CategoryName");
    p.nameTwips = 2000;
    p.further = {
        Field("DefaultServeSequence", K::ServeSequence, "cboServeSequence", "lbpServeSequence", 4183, 4183, 800, 0, qv::Value())};
    p.hiddenIn = reservation;
    // The order of serving and the lists by category read it through the items.
    p.liveUses = {
        {QStringLiteral("SELECT descriptionLang1 FROM P_FoodItem WHERE CategoryId=?1 ORDER BY rec_status, id LIMIT 1"), 41055}};
    pages.push_back(p);

    p = Page(9, "P_Venue", "VenueName", "Venue", "txtVenueName", "lbpVenueName", "ckActiveVenue", 3009, 3257, 3257, "id");
    p.duplicateNewText = 3876;
    p.hiddenIn = quick;
    p.statusLegend = true;
    pages.push_back(p);

    p = Page(10, "P_CashRegister", "CashRegisterName", "Register", "txtCRName", "lbpCRName", "ckActiveCR", 3705, 3842, 3842,
             "CashRegisterId");
    // This table's key is not called id, so ListSql renames it in the result, while updates and
    // the list order use the real name.
    p.keyColumn = QStringLiteral("CashRegisterId");
    p.grid = QStringLiteral("dgCashRegister");
    p.further = {Field("notes", K::MultiLine, "txtCRNotes", "lbpCRNotes", 3262, 3262, 0, 200, qv::Value(QString()))};
    p.duplicateNewText = 3875;
    p.hiddenIn = reservation;
    p.statusLegend = true;
    // Signed in, its float, payments and open checks wait for the sign-out of this register.
    p.liveUses = {
        {QStringLiteral("SELECT COALESCE(e.EmployeeName, '') FROM P_CashRegHistory h LEFT JOIN P_Employee e "
                        "ON e.EmployeeId=h.CashInCashierID WHERE h.CashRegisterId=?1 AND h.CashOutDate IS NULL LIMIT 1"),
         41053},
        {QStringLiteral("SELECT CheckSerial FROM P_Check WHERE CashRegisterId=?1 AND CheckStatus='O' LIMIT 1"), 41054}};
    // A session counts whether open or closed, and so does a check in any status. One key fills
    // both ?1 places, and a single row from either table is enough to retire the register.
    p.historyUse = QStringLiteral("SELECT 1 FROM P_CashRegHistory WHERE CashRegisterId=?1 "
                                  "UNION ALL SELECT 1 FROM P_Check WHERE CashRegisterId=?1 LIMIT 1");
    pages.push_back(p);

    p = Page(11, "P_PayoutType", "PayoutName", "PayoutType", "txtPayOutTypeName", "lbpPayoutTypeName", "ckActivePayoutType",
             3272, 3272, 3272, "PayoutName");
    p.hiddenIn = reservation;
    pages.push_back(p);

    p = Page(12, "P_InventoryGroup", "InventoryGroupName", "InventoryGroup", "txtInventoryGroupName",
             "lbpInventoryGroupName", "ckActiveInventoryGroup", 4446, 4451, 4451, "InventoryGroupName");
    p.hiddenIn = reservation;
    pages.push_back(p);

    const qv::Value none{QString()};
    p = Page(13, "P_InventoryVendor", "InventoryVendorName", "InventoryVendor", "txtInventoryVendorName",
             "lbpInventoryVendorName", "ckActiveInventoryVendor", 4447, 4453, 4453, "InventoryVendorName");
    p.nameTwips = 2700;
    p.statusTwips = 600;
    // A width of 0 keeps these columns unseen in the list, yet they are read with it because
    // Current takes its values from the list's row. The phones share caption 3487 and the
    // addresses 266, so the tails tell them apart.
    p.further = {Field("ContactPerson", K::Text, "txtVendorContact", "lbpVendorContact", 530, 530, 0, 0, none),
                 Field("VendorPhone1", K::Text, "txtVendorPhone1", "lbpVendorPhone1", 3487, 3487, 0, 10, none, "1"),
                 Field("VendorPhone2", K::Text, "txtVendorPhone2", "lbpVendorPhone2", 3487, 3487, 0, 10, none, "2"),
                 Field("VendorFax", K::Text, "txtVendorFax", "lbpVendorFax", 529, 529, 0, 10, none),
                 Field("VendorAddress", K::MultiLine, "txtVendorAddress", "lbpVendorAddress", 266, 266, 0, 200, none),
                 Field("VendorAddress2", K::MultiLine, "txtVendorAddress2", "lbpVendorAddress2", 266, 266, 0, 200, none, "2"),
                 Field("Comments", K::MultiLine, "txtVendorComments", "lbpVendorComments", 284, 284, 0, 200, none)};
    p.hiddenIn = reservation;
    pages.push_back(p);

    p = Page(14, "P_InventoryLocation", "InventoryLocationName", "InventoryLocation", "txtInventoryLocationName",
             "lbpInventoryLocationName", "ckActiveInventoryLocation", 4448, 4452, 4452, "InventoryLocationName");
    p.hiddenIn = reservation;
    pages.push_back(p);

    p = Page(15, "P_SpecialDate", "SpecialDateDesc", "SpecialDate", "txtSpecialDateDesc", "lbpSpecialDateDesc",
             "ckActiveSpecialDate", 4579, 4579, 4579, "SpecialDateDesc");
    p.nameMaxLength = 40;
    p.hiddenIn = quick;
    pages.push_back(p);

    // Salutations in key order, the order every list of them uses.
    p = Page(16, "P_Salutation", "Salutation", "Salutation", "txtSalutation", "lbpSalutation", "ckActiveSalutation", 3486,
             3486, 3486, "id");
    p.nameMaxLength = 20;
    p.hiddenIn = quick;
    pages.push_back(p);
    return pages;
}

} // namespace

const std::vector<PageDesc>& Pages()
{
    // Built on the first call and kept until the program ends. Nothing changes the vector
    // afterwards, so references to its pages and pointers from PageOfTab stay valid, which
    // RefPageLogic relies on.
    static const std::vector<PageDesc> pages = Build();
    return pages;
}

const PageDesc* PageOfTab(int tab)
{
    for (const PageDesc& p : Pages())
        if (p.tab == tab) return &p;
    return nullptr;
}

bool PageVisible(int tab, long systemType)
{
    if (tab == 0) return true;
    // An unknown tab has no page and is not shown. Tab 2 has system type 1 in hiddenIn, so it is
    // hidden there and shown for 0 and 2.
    const PageDesc* p = PageOfTab(tab);
    return p && std::find(p->hiddenIn.begin(), p->hiddenIn.end(), systemType) == p->hiddenIn.end();
}

// Kitchen comments give SELECT id,Comments,rec_status FROM P_OrderComments WHERE CommentType=0
// ORDER BY id. Columns other than the key keep their own names, since RefPageLogic::Current asks
// the list for them by name.
QString ListSql(const PageDesc& page)
{
    QStringList cols;
    // The list gets its key under the name id on every page: cash registers give CashRegisterId AS
    // id.
    cols << (page.keyColumn == QLatin1String("id") ? page.keyColumn : page.keyColumn + QStringLiteral(" AS id"));
    cols << page.nameColumn;
    for (const FieldDesc& f : page.further) cols << f.column;
    cols << QStringLiteral("rec_status");
    for (const QString& c : page.listedOnly) cols << c;
    QString sql = QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") + page.table;
    QStringList filters;
    if (!page.listFilter.isEmpty()) filters << page.listFilter;
    // RefPageLogic retires rows only on pages with a history query, so the others need no such
    // condition.
    if (!page.historyUse.isEmpty()) filters << RetiredLeftOut();
    if (!filters.isEmpty()) sql += QStringLiteral(" WHERE ") + filters.join(QStringLiteral(" AND "));
    return sql + QStringLiteral(" ORDER BY ") + page.orderBy;
}

// The list and the duplicate test both take this text, rec_status<>'D', so a name that is gone
// from the list is free for a new row.
QString RetiredLeftOut() { return QStringLiteral("rec_status<>'") + kRetired + u'\''; }

QString CellText(const PageDesc& page, const QString& column, const qv::Value& value)
{
    for (const FieldDesc& f : page.further)
        if (f.kind == FieldKind::Check && f.column.compare(column, Qt::CaseInsensitive) == 0)
            return value.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    // isSystem is read through listedOnly and not described as a field, so the loop above cannot
    // find it.
    if (column.compare(QLatin1String("isSystem"), Qt::CaseInsensitive) == 0)
        return value.toBool() ? QStringLiteral("Y") : QStringLiteral("N");
    return value.toString();
}

} // namespace reffiles
