-- The lists the sales reports read. A sale is a closed check (CheckStatus 'C'); its money is
-- its amount due (qryCheckAmountDue), never a sum of its total columns made here. CheckDate is
-- the check's business day, the column the report picker's date range filters on, so that one
-- day finds its checks through ix_p_check_date. A payment keeps no time of its own: its time is
-- its check's CloseCheckTime. A payment method Null or 0 is cash (PaymentMethod Null; the
-- reports print "Cash").

-- Voided checks, one row per check: CheckId, CheckSerial, CheckDate, VoidDate, TotalPrice (the
-- amount due when it was voided), EmployeeName (who voided it), VoidReason.
CREATE VIEW IF NOT EXISTS qrptVoidCheck AS
SELECT c.id AS CheckId, c.CheckSerial, c.CheckDate, c.VoidDate, d.AmountDue AS TotalPrice,
       e.EmployeeName, r.VoidReason
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_Employee e ON e.EmployeeId = c.VoidBy
  LEFT JOIN P_VoidReason r ON r.id = c.VoidReasonId
 WHERE +c.CheckStatus = 'V';

-- Voided order lines (items, drinks, combos and sets; not their modifiers or instructions), one
-- row per line: CheckSerial, CheckDate, VoidDate, FoodCode, ItemName, Quantity, TotalPrice (the
-- line's quantity times its price with adjustment), EmployeeName (who voided it), VoidReason.
CREATE VIEW IF NOT EXISTS qrptVoidItem AS
SELECT c.CheckSerial, c.CheckDate, l.VoidDate, f.FoodCode, l.ItemName, l.Quantity,
       ROUND(l.Quantity * (l.Price + l.Adjustment), 4) AS TotalPrice, e.EmployeeName, r.VoidReason
  FROM P_Check c
  JOIN P_CheckDtls l ON l.CheckId = c.id
  LEFT JOIN P_FoodItem f ON f.id = l.ItemId
  LEFT JOIN P_Employee e ON e.EmployeeId = l.VoidBy
  LEFT JOIN P_VoidReason r ON r.id = l.VoidReasonId
 WHERE l.OrderItemStatus = 'V' AND l.ItemType IN ('B', 'F', 'C', 'P');

-- Voided payments, one row per payment: CheckSerial, CheckDate, VoidDate, PaymentMethod (Null
-- for cash), Amount, VoidBy and VerifiedBy (employee names), VoidReason (a payment keeps no
-- reason of its own: its check's).
CREATE VIEW IF NOT EXISTS qrptVoidPayment AS
SELECT c.CheckSerial, c.CheckDate, p.VoidDate, m.PaymentMethod, p.Amount, ev.EmployeeName AS VoidBy,
       r.VoidReason, ef.EmployeeName AS VerifiedBy
  FROM P_Check c
  JOIN P_Payment p ON p.CheckID = c.id
  LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId
  LEFT JOIN P_Employee ev ON ev.EmployeeId = p.VoidBy
  LEFT JOIN P_Employee ef ON ef.EmployeeId = p.VerifiedBy
  LEFT JOIN P_VoidReason r ON r.id = c.VoidReasonId
 WHERE p.PaymentStatus = 'V';

-- Closed checks with their venue and meal period, one row per check: Id (the venue of the
-- check's first table; 0 for a check without a table), VenueName (Null for venue 0), CheckDate,
-- MealPeriodDesc, TotalPrice (amount due), NumberOfGuest.
CREATE VIEW IF NOT EXISTS qrptPeriodicSalesBreakdown AS
SELECT COALESCE(t.VenueId, 0) AS Id, v.VenueName, c.CheckDate, mp.Service_desc AS MealPeriodDesc,
       d.AmountDue AS TotalPrice, c.NumberOfGuest
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
        AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck x WHERE x.CheckId = c.id AND x.id < l.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Venue v ON v.id = t.VenueId
  LEFT JOIN P_MealPeriod mp ON mp.Service_id = c.service_item_id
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
