-- The statistics the graph viewer draws. Each view carries the business date as CheckDate (a
-- date at 00:00:00, so a range filters it as CheckDate >= from AND CheckDate < the day after
-- to) and the column the viewer's criterion list tests. Sales are closed checks only, and a
-- check's money is its amount due as qryCheckAmountDue defines it; item and category sales read
-- the day rows of S_DailyItemSales, never the check lines.

-- Payments taken per employee, pay method, business day and day of closing: the cashier report
-- reads it (the server-tips graph reads the narrower qStatServerTips) and picks its day by the
-- checks' close (CloseCheckTime: the day the check closed, at 00:00:00, so a day's range filters
-- it before any sum). EmployeeID is the cashier of the register session that took the payment
-- (a check settled across a change of shift is in both drawers), the check's cashier for a
-- payment taken outside a session; voided payments and payments of checks not closed are left
-- out; the sums are never Null.
-- Columns: EmployeeID, EmployeeName, PaymentMethod, SumAmount, SumTips, CreditSlipsCount, CheckDate,
-- CloseCheckTime.
CREATE VIEW IF NOT EXISTS qrptCashierReport AS
SELECT COALESCE(h.CashInCashierID, c.CashierID) AS EmployeeID, e.EmployeeName, m.PaymentMethod,
       ROUND(COALESCE(SUM(p.Amount), 0), 4) AS SumAmount, ROUND(COALESCE(SUM(p.Tips), 0), 4) AS SumTips,
       SUM(CASE WHEN m.isCreditCard <> 0 THEN 1 ELSE 0 END) AS CreditSlipsCount, c.CheckDate,
       substr(c.CloseCheckTime, 1, 10) || ' 00:00:00' AS CloseCheckTime
FROM P_Payment p
JOIN P_Check c ON c.id = p.CheckID
LEFT JOIN P_CashRegHistory h ON h.id = p.CashRegHistId
LEFT JOIN P_Employee e ON e.EmployeeId = COALESCE(h.CashInCashierID, c.CashierID)
LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
WHERE p.PaymentStatus <> 'V' AND c.CheckStatus = 'C'
GROUP BY COALESCE(h.CashInCashierID, c.CashierID), e.EmployeeName, m.PaymentMethod, c.CheckDate,
         substr(c.CloseCheckTime, 1, 10)
ORDER BY COALESCE(h.CashInCashierID, c.CashierID), m.PaymentMethod, c.CheckDate;

-- Payments taken per cashier, for the server-tips graph: one row per payment of a closed check,
-- voided payments left out. EmployeeID is the cashier as the cashier report counts it (the
-- payment's register session's, else the check's). Unlike the cashier report it keeps no pay
-- method or day of closing, so a year's graph sums the payments as the checks' day index reads
-- them instead of first grouping every cashier, method and day.
-- Columns: EmployeeID, Amount, Tips, CheckDate.
CREATE VIEW IF NOT EXISTS qStatServerTips AS
SELECT COALESCE(h.CashInCashierID, c.CashierID) AS EmployeeID, p.Amount, p.Tips, c.CheckDate
FROM P_Check c
JOIN P_Payment p ON p.CheckID = c.id
LEFT JOIN P_CashRegHistory h ON h.id = p.CashRegHistId
WHERE p.PaymentStatus <> 'V' AND +c.CheckStatus = 'C';

-- The checks of a range of business days with what the sales graphs group them by, read from
-- the index alone rather than from the wide check rows (a year is 150,000 checks). It holds no
-- total, so the totals written on every press of an open check leave it be. The views below test
-- the status as +CheckStatus: nearly every check is closed, and a planner statistic sampled on a
-- few rows must not send a year's range through the status index instead of this one.
CREATE INDEX IF NOT EXISTS ix_p_check_statday ON P_Check (CheckDate, CheckStatus, service_item_id, Cust_id, CashierID);

-- A check's payments with what the tips and pay-method graphs sum and the register session that
-- took each (its cashier's tips), so the year's 220,000 payments are read from the index without
-- their rows.
CREATE INDEX IF NOT EXISTS ix_p_payment_checktaken ON P_Payment (CheckID, PaymentStatus, PayMethodId, Amount, Tips, CashRegHistId);

-- A check's tables in the order they were taken, with the table: the first table of every check
-- of a year (the venue and table graphs) is read from the index without the rows.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_first ON P_ResTableCheck (CheckId, id, table_id);

-- Food items with their category, as the item lists name them ("category-item").
-- Columns: id, descriptionLang1, descriptionLang2, ItemType, rec_status, Categoryid, Categoryname.
CREATE VIEW IF NOT EXISTS qryFoodCategoryItem AS
SELECT f.id, f.descriptionLang1, f.descriptionLang2, f.ItemType, f.rec_status, f.CategoryId AS Categoryid,
       g.CategoryName AS Categoryname
FROM P_FoodItem f LEFT JOIN P_FoodCategory g ON g.Id = f.CategoryId;

-- One row per closed check with its meal period. Columns: Period (the meal period's name),
-- service_item_id, CheckDate, TotalPrice (the amount due).
CREATE VIEW IF NOT EXISTS qStatSalesByPeriod AS
SELECT COALESCE(i.service_item, '') AS Period, c.service_item_id, c.CheckDate, d.AmountDue AS TotalPrice
FROM P_Check c
JOIN qryCheckAmountDue d ON d.CheckId = c.id
LEFT JOIN P_MealPeriodItem i ON i.Service_Item_Id = c.service_item_id
WHERE +c.CheckStatus = 'C';

-- One row per closed check of a member. Columns: membership_no, Cust_name, CheckDate,
-- TotalPrice (the amount due).
CREATE VIEW IF NOT EXISTS qStatTop10Customer AS
SELECT m.membership_no, m.cust_name AS Cust_name, c.CheckDate, d.AmountDue AS TotalPrice
FROM P_Check c
JOIN qryCheckAmountDue d ON d.CheckId = c.id
JOIN P_Customer m ON m.cust_id = c.Cust_id
WHERE +c.CheckStatus = 'C';

-- One row per closed check served at a table, in the venue of the check's first table.
-- Columns: Venueid, VenueName, TableName, CheckDate, TotalPrice (the amount due).
CREATE VIEW IF NOT EXISTS qStatCheckFirstTable AS
SELECT c.id AS CheckId, c.CheckDate, t.VenueId AS Venueid, t.TableName, d.AmountDue AS TotalPrice
FROM P_Check c
JOIN qryCheckAmountDue d ON d.CheckId = c.id
JOIN P_Tables t ON t.id = (SELECT rt.table_id FROM P_ResTableCheck rt WHERE rt.CheckId = c.id ORDER BY rt.id LIMIT 1)
WHERE +c.CheckStatus = 'C';

CREATE VIEW IF NOT EXISTS qStatSalesByVenue AS
SELECT f.Venueid, v.VenueName, f.CheckDate, f.TotalPrice
FROM qStatCheckFirstTable f JOIN P_Venue v ON v.id = f.Venueid;

-- Columns: TableName, Venueid, CheckDate, TotalPrice (the amount due).
CREATE VIEW IF NOT EXISTS qStatSalesByTable AS
SELECT TableName, Venueid, CheckDate, TotalPrice FROM qStatCheckFirstTable;

-- Item sales per business day from the day rows. Columns: id (the food item), ItemName,
-- Categoryid, CheckDate, TotalPrice (the day's amount of the item).
CREATE VIEW IF NOT EXISTS qStatSalesByItem AS
SELECT f.id, f.descriptionLang1 AS ItemName, f.CategoryId AS Categoryid, s.SalesDate AS CheckDate,
       s.Amount AS TotalPrice
FROM S_DailyItemSales s JOIN P_FoodItem f ON f.id = s.ItemId;

-- Category sales per business day and item from the day rows. Columns: id (the category),
-- Categoryid (the same), CategoryName, CheckDate, TotalPrice.
CREATE VIEW IF NOT EXISTS qStatSalesByFoodCategory AS
SELECT g.Id AS id, g.Id AS Categoryid, g.CategoryName, s.SalesDate AS CheckDate, s.Amount AS TotalPrice
FROM S_DailyItemSales s
JOIN P_FoodItem f ON f.id = s.ItemId
JOIN P_FoodCategory g ON g.Id = f.CategoryId;

-- Payments of closed checks, voided ones left out. Columns: PaymentMethod, Amount, CheckDate.
CREATE VIEW IF NOT EXISTS qStatPaymentMethod AS
SELECT m.PaymentMethod, p.Amount, c.CheckDate
FROM P_Payment p
JOIN P_Check c ON c.id = p.CheckID
LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
WHERE p.PaymentStatus <> 'V' AND +c.CheckStatus = 'C';

-- Bookings (not walk-ins) that were not deleted, by their date. Columns: ReserveCustomerType
-- (0 member, 1 non-member), CustType (the same), service_item_id, CheckDate.
CREATE VIEW IF NOT EXISTS qStatReservationType AS
SELECT reserveCustomerType AS ReserveCustomerType, reserveCustomerType AS CustType, service_item_id,
       calendar_date AS CheckDate
FROM P_Reservation
WHERE isWalkin = 0 AND handle_status <> 'DELETED';

-- Bookings and walk-ins that were not deleted. Columns: isWalkin, CustType, service_item_id, CheckDate.
CREATE VIEW IF NOT EXISTS qStatResvWalkin AS
SELECT isWalkin, reserveCustomerType AS CustType, service_item_id, calendar_date AS CheckDate
FROM P_Reservation
WHERE handle_status <> 'DELETED';

-- Closed checks with the whole minutes between opening and closing. Columns: duration,
-- service_item_id, CheckDate.
CREATE VIEW IF NOT EXISTS qStatDiningDuration AS
SELECT CAST(ROUND((julianday(CloseCheckTime) - julianday(CheckCreationTime)) * 1440) AS INTEGER) AS duration,
       service_item_id, CheckDate
FROM P_Check
WHERE +CheckStatus = 'C' AND CloseCheckTime IS NOT NULL AND CheckCreationTime IS NOT NULL;

-- Bookings by status. Columns: handle_status, CustType (0 member, 1 non-member),
-- service_item_id, CheckDate.
CREATE VIEW IF NOT EXISTS qStatResvStatus AS
SELECT handle_status, reserveCustomerType AS CustType, service_item_id, calendar_date AS CheckDate
FROM P_Reservation
WHERE isWalkin = 0;

-- Stock used per inventory item and business day. Columns: id (the inventory item), UnitUse, CheckDate.
CREATE VIEW IF NOT EXISTS qstatRecipeUnitUse AS
SELECT InventoryItemId AS id, UnitUse, AccountDate AS CheckDate FROM P_InventoryUsage;

-- Bookings that were not deleted, with the referral source of their guest (member or
-- non-member); guests without a source are left out. Columns: SourceName, CustType, CheckDate.
CREATE VIEW IF NOT EXISTS qstatReferral AS
SELECT s.SourceName, r.reserveCustomerType AS CustType, r.calendar_date AS CheckDate
FROM P_Reservation r
LEFT JOIN P_Customer c ON r.reserveCustomerType = 0 AND c.cust_id = r.cust_id
LEFT JOIN P_NonMbrCustomer n ON r.reserveCustomerType <> 0 AND n.id = r.nonmember_id
JOIN P_ReferralSource s ON s.id = CASE WHEN r.reserveCustomerType = 0 THEN c.referral_source_id ELSE n.referral_source_id END
WHERE r.handle_status <> 'DELETED';
