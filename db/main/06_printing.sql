-- Logical printers, the editable check print layouts, and the views the print-outs read.

-- A logical printer (one per kitchen station, say) and the print queue it prints on.
-- DeviceName is the queue's name exactly as the print system gives it; it may be empty.
CREATE TABLE IF NOT EXISTS P_Printer (
    id            INTEGER PRIMARY KEY,
    PrinterName   TEXT COLLATE NOCASE NOT NULL,
    DeviceName    TEXT,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_printer_name ON P_Printer (PrinterName);

-- One row per editable print-out: RECEIPT (the invoice), PAYMENT (the payment receipt),
-- ORDERLIST and KITCHENTICKET. HeadLines and FootLines may hold tags such as <CHECK_NO>;
-- LogoFileName is a file name (no folder) in the folder of the main database.
CREATE TABLE IF NOT EXISTS P_CheckPrintLayout (
    id            INTEGER PRIMARY KEY,
    PrintOutName  TEXT COLLATE NOCASE NOT NULL,
    HeadLines     TEXT,
    FootLines     TEXT,
    LogoFileName  TEXT,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_checkprintlayout_name ON P_CheckPrintLayout (PrintOutName);

-- The four layouts as delivered; the invoice and the receipt start from the English default
-- texts the layout editor restores (report texts 3 to 6).
INSERT OR IGNORE INTO P_CheckPrintLayout (id, PrintOutName, HeadLines, FootLines, LogoFileName, SourceSiteId)
VALUES (1, 'RECEIPT',
        replace('<BUSINESS_NAME>\n<BUSINESS_ADDRESS>\nTel: <PHONE_NO>  Fax: <FAX_NO>\n\nCheck: <CHECK_NO>   Table: <TABLE_NAME>\nDate: <CHECK_DATE> <CHECK_TIME>\nServer: <SERVER_NAME>   Guests: <NO_OF_GUEST>', '\n', char(13, 10)),
        'Thank you for dining with us!', '', 1);
INSERT OR IGNORE INTO P_CheckPrintLayout (id, PrintOutName, HeadLines, FootLines, LogoFileName, SourceSiteId)
VALUES (2, 'PAYMENT',
        replace('<BUSINESS_NAME>\n<BUSINESS_ADDRESS>\nTel: <PHONE_NO>\n\nRECEIPT\nCheck: <CHECK_NO>   Table: <TABLE_NAME>\nDate: <CHECK_DATE> <CHECK_TIME>\nCashier: <CASHIER_NAME>', '\n', char(13, 10)),
        'Thank you. Please come again!', '', 1);
INSERT OR IGNORE INTO P_CheckPrintLayout (id, PrintOutName, HeadLines, FootLines, LogoFileName, SourceSiteId)
VALUES (3, 'ORDERLIST', '', '', '', 1);
INSERT OR IGNORE INTO P_CheckPrintLayout (id, PrintOutName, HeadLines, FootLines, LogoFileName, SourceSiteId)
VALUES (4, 'KITCHENTICKET', '', '', '', 1);

-- Every check line with its check, food item and kitchen, whatever the check's status.
-- Lines without an item, or whose item has no kitchen or no logical printer, are kept (their
-- item and kitchen columns Null). The check's status is not a column, so a statement that
-- also joins P_Check can name CheckStatus without qualifying it.
CREATE VIEW IF NOT EXISTS qryCheckDtls2 AS
SELECT d.id, d.CheckId, d.ItemId, d.ItemName, d.ItemType, d.InstructionType, d.Quantity, d.Price,
       d.Adjustment, d.ParentId, d.SubParentId, d.itemLevel, d.IsSet, d.HoldUntilTime,
       d.SuppressZeroPrice, d.StatusChanged, d.EmployeeId, d.OrderItemStatus, d.OldOrderItemStatus,
       d.VoidReasonId, d.RequestAction, d.RemindOrderCount, d.Printed, d.CancelPrinted,
       d.OrderedTime, d.IsPrepared, d.PreparedTime, d.ReadyTime, d.ServedTime, d.ToServeQuantity,
       d.TotalReadyQuantity, d.TotalServedQuantity, d.OldQuantity,
       i.FoodCode, i.descriptionLang1 AS DescriptionLang1, i.descriptionLang2 AS DescriptionLang2,
       i.KitchenDescription, i.KitchenDescription2, i.PrinterId, i.KitchenId, i.CategoryId,
       k.KitchenName, k.KitchenLangID, k.PageBreakOnNewItem,
       c.CheckSerial, c.CheckCreationTime, c.CheckType, c.OrderTicketNbr, c.OrderProcStatus
  FROM P_CheckDtls d
  JOIN P_Check c ON c.id = d.CheckId
  LEFT JOIN P_FoodItem i ON i.id = d.ItemId
  LEFT JOIN P_Kitchen k ON k.id = i.KitchenId;

-- One row per check with the name of its table (its first table link) and the names of its
-- server and cashier. The staff numbers (EmpId) are the employees' ids shown on paper.
CREATE VIEW IF NOT EXISTS qryCheckEmpl AS
SELECT c.id, c.CheckSerial, c.CheckType, c.CheckStatus, c.CheckCreationTime, c.service_item_id,
       c.NumberOfGuest, c.ServerId, c.CashierID, l.table_id AS TableId, t.TableName,
       s.EmpId AS ServerEmployeeId, s.EmployeeName AS ServerEmployeeName,
       h.EmpId AS CashierEmployeeId, h.EmployeeName AS CashierEmployeeName
  FROM P_Check c
  LEFT JOIN P_ResTableCheck l ON l.id = (SELECT MIN(x.id) FROM P_ResTableCheck x WHERE x.CheckId = c.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Employee s ON s.EmployeeId = c.ServerId
  LEFT JOIN P_Employee h ON h.EmployeeId = c.CashierID;

-- qryCheckEmpl with the booking of the check's first table link and its covers.
CREATE VIEW IF NOT EXISTS qryCheckResEmpl AS
SELECT c.id AS ID, c.CheckSerial, c.CheckType, c.CheckCreationTime, l.booking_id AS BookingId,
       r.ReservedCovers, t.TableName,
       s.EmpId AS ServerEmployeeId, s.EmployeeName AS ServerEmployeeName,
       h.EmpId AS CashierEmployeeId, h.EmployeeName AS CashierEmployeeName
  FROM P_Check c
  LEFT JOIN P_ResTableCheck l ON l.id = (SELECT MIN(x.id) FROM P_ResTableCheck x WHERE x.CheckId = c.id)
  LEFT JOIN P_Tables t ON t.id = l.table_id
  LEFT JOIN P_Reservation r ON r.booking_id = l.booking_id
  LEFT JOIN P_Employee s ON s.EmployeeId = c.ServerId
  LEFT JOIN P_Employee h ON h.EmployeeId = c.CashierID;

-- A booking with each of its table rows (P_TableReserved) and its member or non-member guest:
-- one row per table row, and one row with empty table columns for a booking without a table,
-- so a reader by booking_id finds every booking. arrival_time is the booking's arrival,
-- ArrivalTime the table row's; Calendar_Date is a date at 00:00:00 and schedule_time a time
-- of day, as stored. ReservedTables holds the names of the booked tables, comma-separated.
-- The member's name parts are title, cust_name, cust_lastname; the non-member's nonmbrtitle,
-- nonmbrcustname, nonmbrcustlastname. custremark: the member's remark or the non-member's
-- notes, by the booking's customer type (0 member, 1 non-member, 2 walk-in: Null). Columns:
-- booking_id, Calendar_Date, schedule_time, arrival_time, duration, service_item_id,
-- handle_status, ReserveCustomerType, ReservedCovers, ReservedTables, Preference, smoke,
-- isWalkin, isBirthday, SpecialDateId, CustSpecialDateId, MarkFlag, FlagDate,
-- TableReservedid, table_id, ReserveStatus, ArrivalTime, TableReservedcovers, cust_id, title,
-- cust_name, cust_lastname, Membership_no, Memb_Expiry_date, email, nonmember_id, nonmbrtitle,
-- nonmbrcustname, nonmbrcustlastname, nonmbremail, custremark.
CREATE VIEW IF NOT EXISTS qryReserveCustomer AS
SELECT r.booking_id, r.calendar_date AS Calendar_Date, r.schedule_time, r.arrival_time, r.duration,
       r.service_item_id, r.handle_status, r.reserveCustomerType AS ReserveCustomerType, r.ReservedCovers,
       r.reservedtables AS ReservedTables, r.preference AS Preference, r.Smoke AS smoke, r.isWalkin, r.isBirthday,
       r.SpecialDateId, r.CustSpecialDateId, r.MarkFlag, r.FlagDate,
       tr.id AS TableReservedid, tr.table_id, tr.ReserveStatus, tr.ArrivalTime, tr.covers AS TableReservedcovers,
       r.cust_id, m.title, m.cust_name, m.cust_lastname, m.membership_no AS Membership_no,
       m.memb_expiry_date AS Memb_Expiry_date, m.email,
       r.nonmember_id, n.title AS nonmbrtitle, n.cust_name AS nonmbrcustname, n.cust_lastname AS nonmbrcustlastname,
       n.email AS nonmbremail,
       CASE r.reserveCustomerType WHEN 0 THEN m.remark WHEN 1 THEN n.notes END AS custremark,
       r.email_cc, r.ibook_status
  FROM P_Reservation r
  LEFT JOIN P_TableReserved tr ON tr.booking_id = r.booking_id
  LEFT JOIN P_Customer m ON m.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id;
