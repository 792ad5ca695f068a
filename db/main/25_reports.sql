-- The lists the sales reports read. A sale is a closed check (CheckStatus 'C'); its money is
-- its amount due (qryCheckAmountDue), never a sum of its total columns made here, and a line's
-- money is the amount its check's totals count for it (qv_lineamount, the check rules' rule),
-- never a product rounded here. CheckDate is
-- the check's business day, the column the report picker's date range filters on, so that one
-- day finds its checks through ix_p_check_date. A payment keeps no time of its own: its time is
-- its check's CloseCheckTime. A payment method Null or 0 is cash (PaymentMethod Null; the
-- reports print "Cash").

-- Voided checks, one row per check: CheckId, CheckSerial, CheckDate (the business day, which the
-- range filters), CheckTime (when the check was opened: its creation, else its day), VoidDate,
-- TotalPrice (the amount due when it was voided), EmployeeName (who voided it), VoidReason.
CREATE VIEW IF NOT EXISTS qrptVoidCheck AS
SELECT c.id AS CheckId, c.CheckSerial, c.CheckDate, COALESCE(c.CheckCreationTime, c.CheckDate) AS CheckTime, c.VoidDate,
       d.AmountDue AS TotalPrice, e.EmployeeName, r.VoidReason
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_Employee e ON e.EmployeeId = c.VoidBy
  LEFT JOIN P_VoidReason r ON r.id = c.VoidReasonId
 WHERE +c.CheckStatus = 'V';

-- Voided order lines (items, drinks, combos and sets; not their modifiers or instructions), one
-- row per line: CheckSerial, CheckDate, VoidDate, FoodCode, ItemName, Quantity, TotalPrice (what
-- the line counted on the check before its void), EmployeeName (who voided it), VoidReason.
CREATE VIEW IF NOT EXISTS qrptVoidItem AS
SELECT c.CheckSerial, c.CheckDate, l.VoidDate, f.FoodCode, l.ItemName, l.Quantity,
       qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) AS TotalPrice, e.EmployeeName, r.VoidReason
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  LEFT JOIN P_FoodItem f ON f.id = l.ItemId
  LEFT JOIN P_Employee e ON e.EmployeeId = l.VoidBy
  LEFT JOIN P_VoidReason r ON r.id = l.VoidReasonId
 WHERE l.OrderItemStatus = 'V' AND l.ItemType IN ('B', 'F', 'C', 'P');

-- Voided payments, one row per payment: CheckSerial, CheckDate, VoidDate, PaymentMethod (Null
-- for cash), Amount, VoidBy and VerifiedBy (employee names), VoidReason (a payment keeps no
-- reason of its own: its check's, for the payments that the check's void voided; a payment
-- voided on its own before, as a reverted settlement, has none, whatever the check was voided for
-- later).
CREATE VIEW IF NOT EXISTS qrptVoidPayment AS
SELECT c.CheckSerial, c.CheckDate, p.VoidDate, m.PaymentMethod, p.Amount, ev.EmployeeName AS VoidBy,
       r.VoidReason, ef.EmployeeName AS VerifiedBy
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
  LEFT JOIN P_Employee ev ON ev.EmployeeId = p.VoidBy
  LEFT JOIN P_Employee ef ON ef.EmployeeId = p.VerifiedBy
  LEFT JOIN P_VoidReason r ON r.id = c.VoidReasonId AND p.VoidedWithCheck <> 0
 WHERE p.PaymentStatus = 'V';

-- Closed checks with their venue and meal period, one row per check: Id (the venue of the
-- check's first table; 0 for a check without a table), VenueName (Null for venue 0), CheckDate,
-- MealPeriodDesc, TotalPrice (amount due), NumberOfGuest. A check keeps the meal period item it
-- was opened in (service_item_id, a P_MealPeriodItem key); its meal period is that item's.
CREATE VIEW IF NOT EXISTS qrptPeriodicSalesBreakdown AS
SELECT COALESCE(t.VenueId, 0) AS Id, v.VenueName, c.CheckDate, mp.Service_desc AS MealPeriodDesc,
       d.AmountDue AS TotalPrice, c.NumberOfGuest
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
        AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck x WHERE x.CheckId = c.id AND x.id < l.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Venue v ON v.id = t.VenueId
  LEFT JOIN P_MealPeriodItem mi ON mi.Service_Item_Id = c.service_item_id
  LEFT JOIN P_MealPeriod mp ON mp.Service_id = mi.Service_id
 WHERE +c.CheckStatus = 'C';

-- Sales per business day, one row per day with closed checks: CheckDate, ChkDate2 (the same
-- day, the sort key), TotalPrice (the sum of the amounts due), NumberOfCheck, NumberOfGuest.
-- A filter on CheckDate reaches the checks' index: it names the grouping column.
CREATE VIEW IF NOT EXISTS qrptSalesHistory AS
SELECT c.CheckDate, c.CheckDate AS ChkDate2, SUM(d.AmountDue) AS TotalPrice, COUNT(*) AS NumberOfCheck,
       SUM(c.NumberOfGuest) AS NumberOfGuest
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
 WHERE +c.CheckStatus = 'C'
 GROUP BY c.CheckDate;

-- Surcharges per business day, one row per day with closed checks: CheckDate, TotalSurcharge
-- (the sum of the surcharges the check rules stored, SurchargeTotal, the surcharges' share of the
-- amount due), NumberOfCheck, NumberOfGuest.
CREATE VIEW IF NOT EXISTS qrptSurchargeHistory AS
SELECT c.CheckDate, ROUND(SUM(c.SurchargeTotal), 4) AS TotalSurcharge, COUNT(*) AS NumberOfCheck,
       SUM(c.NumberOfGuest) AS NumberOfGuest
  FROM P_Check c
 WHERE +c.CheckStatus = 'C'
 GROUP BY c.CheckDate;

-- The payments of closed checks that are not void, one row per payment: Id (the payment method;
-- 0 for cash), PaymentMethod (Null for cash), CheckId, CheckSerial, CheckDate, PaymentAmount,
-- Tips, PayDate (the check's close time).
CREATE VIEW IF NOT EXISTS qrptCheckListingByPayType AS
SELECT COALESCE(m.id, 0) AS Id, m.PaymentMethod, c.id AS CheckId, c.CheckSerial, c.CheckDate,
       p.Amount AS PaymentAmount, p.Tips, c.CloseCheckTime AS PayDate
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
 WHERE +c.CheckStatus = 'C' AND p.PaymentStatus <> 'V';

-- The payments of closed checks that are not void, with the check's server, one row per payment:
-- EmployeeId (the check's ServerId; 0 without one), EmpID, EmployeeName, Title, PaymentMethod
-- (Null for cash), Amount, Tips, CheckID, TotalPrice (the check's amount due), CheckDate.
CREATE VIEW IF NOT EXISTS qrptServerPerformance AS
SELECT COALESCE(c.ServerId, 0) AS EmployeeId, e.EmpId AS EmpID, e.EmployeeName, et.Title, m.PaymentMethod,
       p.Amount, p.Tips, c.id AS CheckID, d.AmountDue AS TotalPrice, c.CheckDate
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  JOIN P_Payment p ON p.CheckID = c.id
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
  LEFT JOIN P_Employee e ON e.EmployeeId = c.ServerId
  LEFT JOIN P_EmployeeTitle et ON et.id = e.TitleID
 WHERE +c.CheckStatus = 'C' AND p.PaymentStatus <> 'V';

-- Pay-outs with their register, type and the employee paid, one row per pay-out: EmpId,
-- EmployeeName (EmployeeIdPayTo's), PayOutDate, PayOutAmount, PayOutName, CashRegisterId,
-- CashRegisterName, PayDescription.
CREATE VIEW IF NOT EXISTS qrptPayOut AS
SELECT e.EmpId, e.EmployeeName, o.PayOutDate, o.PayOutAmount, t.PayoutName AS PayOutName, h.CashRegisterId,
       r.CashRegisterName, o.PayDescription
  FROM P_PayOut o
  LEFT JOIN P_CashRegHistory h ON h.id = o.CashRegHistId
  LEFT JOIN P_CashRegister r ON r.CashRegisterId = h.CashRegisterId
  LEFT JOIN P_PayoutType t ON t.id = o.PayOutTypeId
  LEFT JOIN P_Employee e ON e.EmployeeId = o.EmployeeIdPayTo;
-- A period's pay-outs.
CREATE INDEX IF NOT EXISTS ix_p_payout_date ON P_PayOut (PayOutDate);

-- Check discounts granted on closed checks (discount lines of type Z that are not void), one row
-- per discount: CheckDate (the business day), ChkDate2 (the same day as text, the group key),
-- CheckSerial, DiscountAmt (the line's amount: negative, as the check's totals count it),
-- DiscountName, EmployeeName (who granted it), DiscountLineId (the order within a day).
CREATE VIEW IF NOT EXISTS qrptCheckDiscount AS
SELECT c.CheckDate, substr(c.CheckDate, 1, 10) AS ChkDate2, c.CheckSerial,
       qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) AS DiscountAmt, l.ItemName AS DiscountName, e.EmployeeName,
       l.id AS DiscountLineId
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  LEFT JOIN P_Employee e ON e.EmployeeId = l.EmployeeId
 WHERE +c.CheckStatus = 'C' AND l.ItemType = 'Z' AND l.OrderItemStatus <> 'V';

-- Item discounts granted on closed checks (discount lines of type D under an item, not void),
-- one row per discount: CheckDate, ChkDate2 (the day as text, the group key), Item (the
-- discounted item's name), CheckSerial, DiscountAmt (negative, as the check's totals count it),
-- DiscountName, EmployeeName, DiscountLineId (the order within a day).
CREATE VIEW IF NOT EXISTS qrptItemDiscount AS
SELECT c.CheckDate, substr(c.CheckDate, 1, 10) AS ChkDate2, i.ItemName AS Item, c.CheckSerial,
       qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) AS DiscountAmt, l.ItemName AS DiscountName, e.EmployeeName,
       l.id AS DiscountLineId
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  LEFT JOIN P_CheckDtls i ON i.id = l.ParentId
  LEFT JOIN P_Employee e ON e.EmployeeId = l.EmployeeId
 WHERE +c.CheckStatus = 'C' AND l.ItemType = 'D' AND l.OrderItemStatus <> 'V';

-- Card payments of closed checks that are not void (pay methods marked as credit cards), one row
-- per slip: Id (the pay method), PaymentMethod, CheckSerial, PaymentAmount, Tips, PayDate (the
-- check's close time), CheckDate.
CREATE VIEW IF NOT EXISTS qrptCreditCard AS
SELECT m.id AS Id, m.PaymentMethod, c.CheckSerial, p.Amount AS PaymentAmount, p.Tips,
       c.CloseCheckTime AS PayDate, c.CheckDate, p.id AS PaymentId
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  JOIN P_PaymentMethod m ON m.id = p.PayMethodId
 WHERE +c.CheckStatus = 'C' AND p.PaymentStatus <> 'V' AND m.isCreditCard <> 0;

-- The payments of closed checks that are not void, one row per payment: CheckYear and
-- CheckMonth (of the check's business day, the month range filters them), PaymentMethod (Null
-- for cash), Amount, Tips, CheckDate.
CREATE VIEW IF NOT EXISTS qrptPaymentHistory AS
SELECT CAST(substr(c.CheckDate, 1, 4) AS INTEGER) AS CheckYear, CAST(substr(c.CheckDate, 6, 2) AS INTEGER) AS CheckMonth,
       m.PaymentMethod, p.Amount, p.Tips, c.CheckDate
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
 WHERE +c.CheckStatus = 'C' AND p.PaymentStatus <> 'V';

-- Closed checks by venue and the hour they were opened in, one row per check: VenueId (the
-- venue of the check's first table; 0 without a table), VenueName, StartTime and EndTime (the
-- hour's bounds as times of day, "hh:00"), SumTotal (the amount due), NumCheck (1), NumGuest,
-- CheckCreationTime (the range filters it), CheckDate.
CREATE VIEW IF NOT EXISTS qrpthoursalesbreakdown AS
SELECT COALESCE(t.VenueId, 0) AS VenueId, v.VenueName, substr(c.CheckCreationTime, 12, 2) || ':00' AS StartTime,
       printf('%02d:00', (CAST(substr(c.CheckCreationTime, 12, 2) AS INTEGER) + 1) % 24) AS EndTime,
       d.AmountDue AS SumTotal, 1 AS NumCheck, COALESCE(c.NumberOfGuest, 0) AS NumGuest, c.CheckCreationTime,
       c.CheckDate
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
        AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck x WHERE x.CheckId = c.id AND x.id < l.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Venue v ON v.id = t.VenueId
 WHERE +c.CheckStatus = 'C';
-- A period's checks by the time they were opened.
CREATE INDEX IF NOT EXISTS ix_p_check_created ON P_Check (CheckCreationTime);

-- The payments of closed checks with their check's figures, one row per payment that is not
-- void: CheckType ('D' dine in, others quick service), CheckId, CheckSerial, CheckDate,
-- ItemSubTotal, SurchargeTotal, DiscountTotal (the totals the check rules stored), ExtraTotal (the
-- extras alone: the surcharges have their own column), TotalPrice (the amount due), Amount,
-- PaymentMethod (Null for cash), PaymentId. A closed check without a payment gives one row with
-- Amount 0.
CREATE VIEW IF NOT EXISTS qrptDailyCheck AS
SELECT c.CheckType, c.id AS CheckId, c.CheckSerial, c.CheckDate, c.ItemSubTotal, c.SurchargeTotal, c.DiscountTotal,
       d.Extras AS ExtraTotal, d.AmountDue AS TotalPrice, COALESCE(p.Amount, 0) AS Amount, m.PaymentMethod, p.id AS PaymentId
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_Payment p ON p.CheckID = c.id AND p.PaymentStatus <> 'V'
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
 WHERE +c.CheckStatus = 'C';

-- The items sold on closed checks (item, drink, combo and set lines that are not void), one row
-- per line: ItemId (0 for a line without an item), FoodCode, ItemName, CheckSerial, CheckDate,
-- Quantity, Price (the line's amount as its check's item total counts it: quantity times price
-- with adjustment, rounded as a line), EmployeeName (who ordered it), LineId.
CREATE VIEW IF NOT EXISTS qrptDetailItem AS
SELECT COALESCE(l.ItemId, 0) AS ItemId, f.FoodCode, l.ItemName, c.CheckSerial, c.CheckDate, l.Quantity,
       qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) AS Price, e.EmployeeName, l.id AS LineId
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  LEFT JOIN P_FoodItem f ON f.id = l.ItemId
  LEFT JOIN P_Employee e ON e.EmployeeId = l.EmployeeId
 WHERE +c.CheckStatus = 'C' AND l.ItemType IN ('B', 'F', 'C', 'P') AND l.OrderItemStatus <> 'V';

-- The discounts and voided items of closed checks, one row per line: CheckYear, CheckMonth (of
-- the business day; the month range filters them), CheckDiscount and CheckDiscountCount (a
-- check discount's amount and 1), ItemDiscount and ItemDiscountCount (an item discount's), and
-- VoidItemAmount (what a voided item counted before its void), each 0 where the line is of
-- another kind; amounts as the check's totals count the lines.
CREATE VIEW IF NOT EXISTS qrptDiscountVoid AS
SELECT CAST(substr(c.CheckDate, 1, 4) AS INTEGER) AS CheckYear, CAST(substr(c.CheckDate, 6, 2) AS INTEGER) AS CheckMonth,
       CASE WHEN l.ItemType = 'Z' THEN qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) ELSE 0 END
           AS CheckDiscount,
       CASE WHEN l.ItemType = 'Z' THEN 1 ELSE 0 END AS CheckDiscountCount,
       CASE WHEN l.ItemType = 'D' THEN qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) ELSE 0 END
           AS ItemDiscount,
       CASE WHEN l.ItemType = 'D' THEN 1 ELSE 0 END AS ItemDiscountCount,
       CASE WHEN l.ItemType IN ('B', 'F', 'C', 'P') THEN qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment)
           ELSE 0 END AS VoidItemAmount,
       c.CheckDate
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
 WHERE +c.CheckStatus = 'C'
   AND ((l.ItemType IN ('Z', 'D') AND l.OrderItemStatus <> 'V')
        OR (l.ItemType IN ('B', 'F', 'C', 'P') AND l.OrderItemStatus = 'V'));

-- The venue of a check: its first table's, 0 for a check without a table. Columns: CheckId, VenueId.
CREATE VIEW IF NOT EXISTS qrptCheckVenue AS
SELECT c.id AS CheckId, COALESCE(t.VenueId, 0) AS VenueId
  FROM P_Check c
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
        AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck x WHERE x.CheckId = c.id AND x.id < l.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id;

-- Closed checks with their venue, one row per check: VenueId, VenueName (Null for venue 0),
-- SumItemTotal, SumDiscountTotal, SumSurchargeTotal (the totals the check rules stored),
-- SumExtraTotal (the extras alone: the surcharges have their own column), SumTotalPrice (the
-- amount due), SumNumberOfGuest, SumNumberOfCheck (1), CheckDate.
CREATE VIEW IF NOT EXISTS qrptDailySales1 AS
SELECT cv.VenueId, v.VenueName, c.ItemSubTotal AS SumItemTotal, c.DiscountTotal AS SumDiscountTotal,
       c.SurchargeTotal AS SumSurchargeTotal, d.Extras AS SumExtraTotal, d.AmountDue AS SumTotalPrice,
       COALESCE(c.NumberOfGuest, 0) AS SumNumberOfGuest, 1 AS SumNumberOfCheck, c.CheckDate
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  JOIN qrptCheckVenue cv ON cv.CheckId = c.id
  LEFT JOIN P_Venue v ON v.id = cv.VenueId
 WHERE +c.CheckStatus = 'C';

-- The payments of closed checks that are not void, with their venue and register, one row per
-- payment: VenueId, CashRegisterId (the register of the payment's session, else the check's; 0
-- for none), CashRegisterName, PaymentMethodId (0 for cash), PaymentMethod (Null for cash),
-- SumAmount, SumTips, CheckDate.
CREATE VIEW IF NOT EXISTS qrptDailySales2 AS
SELECT cv.VenueId, COALESCE(h.CashRegisterId, c.CashRegisterId, 0) AS CashRegisterId, r.CashRegisterName,
       COALESCE(m.id, 0) AS PaymentMethodId, m.PaymentMethod, p.Amount AS SumAmount, p.Tips AS SumTips, c.CheckDate
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  JOIN qrptCheckVenue cv ON cv.CheckId = c.id
  LEFT JOIN P_CashRegHistory h ON h.id = p.CashRegHistId
  LEFT JOIN P_CashRegister r ON r.CashRegisterId = COALESCE(h.CashRegisterId, c.CashRegisterId)
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
 WHERE +c.CheckStatus = 'C' AND p.PaymentStatus <> 'V';

-- The discounts of closed checks that are not void, with their venue and the check's register,
-- one row per discount: VenueId, CashRegisterId (0 for none), CashRegisterName, DiscountType
-- ("Check" or "Item"), DiscountName, SumTotalDiscount (negative, as the totals count it), CheckDate.
CREATE VIEW IF NOT EXISTS qrptDailySales3 AS
SELECT cv.VenueId, COALESCE(c.CashRegisterId, 0) AS CashRegisterId, r.CashRegisterName,
       CASE WHEN l.ItemType = 'Z' THEN 'Check' ELSE 'Item' END AS DiscountType, l.ItemName AS DiscountName,
       qv_lineamount(l.ItemType, l.Quantity, l.Price, l.Adjustment) AS SumTotalDiscount, c.CheckDate
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  JOIN qrptCheckVenue cv ON cv.CheckId = c.id
  LEFT JOIN P_CashRegister r ON r.CashRegisterId = c.CashRegisterId
 WHERE +c.CheckStatus = 'C' AND l.ItemType IN ('Z', 'D') AND l.OrderItemStatus <> 'V';

-- The items sold on closed checks, from the kept day rows (one row per business day, item and
-- meal period, never the lines): CategoryId (0 for an item without a category), CategoryName,
-- ItemId (0 for a line without an item), FoodCode, DescriptionLang1, Quantity, SalesTotal (the
-- lines' amount, never Null), MealPeriodDesc (Null for a check without a meal period),
-- CheckDate. The day rows' key leads with the day, so a range of days reads only its own rows.
CREATE VIEW IF NOT EXISTS qrptItemSales AS
SELECT COALESCE(f.CategoryId, 0) AS CategoryId, g.CategoryName, s.ItemId, f.FoodCode, f.descriptionLang1 AS DescriptionLang1,
       s.Quantity, COALESCE(s.Amount, 0) AS SalesTotal, mp.Service_desc AS MealPeriodDesc, s.SalesDate AS CheckDate
  FROM S_DailyItemSales s
  LEFT JOIN P_FoodItem f ON f.id = s.ItemId
  LEFT JOIN P_FoodCategory g ON g.Id = f.CategoryId
  LEFT JOIN P_MealPeriodItem mi ON mi.Service_Item_Id = s.service_item_id
  LEFT JOIN P_MealPeriod mp ON mp.Service_id = mi.Service_id;

-- The sales history of each food category from the kept day rows (one row per business day,
-- item and meal period, never the lines): Id (the category, 0 for an item without one),
-- CategoryName, CheckYear, CheckMonth (of the business day; the month range filters them),
-- MealPeriodDesc (Null for a check without a meal period), SumQty, SumTotalPrice (never Null),
-- CheckDate. The report groups them by category, year, month and meal period.
CREATE VIEW IF NOT EXISTS qrptHistoryOnItemAnalysis AS
SELECT COALESCE(f.CategoryId, 0) AS Id, g.CategoryName, CAST(substr(s.SalesDate, 1, 4) AS INTEGER) AS CheckYear,
       CAST(substr(s.SalesDate, 6, 2) AS INTEGER) AS CheckMonth, mp.Service_desc AS MealPeriodDesc, s.Quantity AS SumQty,
       COALESCE(s.Amount, 0) AS SumTotalPrice, s.SalesDate AS CheckDate
  FROM S_DailyItemSales s
  LEFT JOIN P_FoodItem f ON f.id = s.ItemId
  LEFT JOIN P_FoodCategory g ON g.Id = f.CategoryId
  LEFT JOIN P_MealPeriodItem mi ON mi.Service_Item_Id = s.service_item_id
  LEFT JOIN P_MealPeriod mp ON mp.Service_id = mi.Service_id;
