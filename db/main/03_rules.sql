-- Checks, check lines, the check/table/booking links and the stock usage log.

-- One row per check. CheckSerial is the number staff and guests see; it is stored as
-- text (zero-padded when fixed-length numbering is on) and drawn from the key sequence
-- ('P_Check','CheckSerial'), so its numeric value is what orders it, never its text.
CREATE TABLE IF NOT EXISTS P_Check (
    id                  INTEGER PRIMARY KEY,
    CheckDate           TEXT,
    CheckSerial         TEXT COLLATE NOCASE,
    CheckType           TEXT COLLATE NOCASE NOT NULL DEFAULT 'D',
    CheckStatus         TEXT COLLATE NOCASE NOT NULL DEFAULT 'O',
    LastCheckStatus     TEXT COLLATE NOCASE,
    service_item_id     INTEGER,
    Cust_id             INTEGER,
    NonMember_Id        INTEGER,
    NumberOfGuest       REAL,
    ExpectedDuration    INTEGER,
    ItemSubTotal        REAL NOT NULL DEFAULT 0,
    SurchargeTotal      REAL NOT NULL DEFAULT 0,
    DiscountTotal       REAL NOT NULL DEFAULT 0,
    ExtraTotal          REAL NOT NULL DEFAULT 0,
    isCombinedCheck     INTEGER NOT NULL DEFAULT 0,
    SplitFromCheckID    INTEGER,
    MobileLoginPasscode TEXT COLLATE NOCASE,
    ServerId            INTEGER,
    SessionId           INTEGER,
    CashRegisterId      INTEGER,
    CashierID           INTEGER,
    RequestCheck        INTEGER NOT NULL DEFAULT 0,
    RequestCheckTime    TEXT,
    VoidReasonId        INTEGER,
    VoidDate            TEXT,
    VoidBy              INTEGER,
    Tips                REAL NOT NULL DEFAULT 0,
    CloseCheckTime      TEXT,
    CheckCreationTime   TEXT DEFAULT (qv_now()),
    remark              TEXT COLLATE NOCASE,
    OrderTicketNbr      TEXT COLLATE NOCASE,
    OrderProcStatus     TEXT COLLATE NOCASE,
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
-- The serial's numeric value, for drawing the next number. The expression names the binary
-- collation: CAST keeps the column's NOCASE, and an index on that expression is not used to
-- find the largest value, so the draw would read every check inside the write lock.
CREATE INDEX IF NOT EXISTS ix_p_check_serialno ON P_Check (CAST(CheckSerial COLLATE BINARY AS INTEGER));
-- A business day's checks by status. Nearly every check of a year is closed, so a status-first
-- index would make the planner read the whole year for one day: status only after the date.
CREATE INDEX IF NOT EXISTS ix_p_check_date ON P_Check (CheckDate, CheckStatus);
-- The daily sales figures of a period (net sales, discounts, surcharges, covers, checks per
-- business day) read from the index alone, without the 150,000 check rows of a year. Only
-- closed checks are in it, so the totals written on every press of an open check leave it be.
CREATE INDEX IF NOT EXISTS ix_p_check_daysales
    ON P_Check (CheckDate, CheckStatus, ItemSubTotal, DiscountTotal, SurchargeTotal, ExtraTotal, NumberOfGuest)
    WHERE CheckStatus = 'C';
-- The few checks still open, whatever their day. The status leads so that a query naming the
-- open status finds it by equality: the planner then prefers it to scanning the date index.
CREATE INDEX IF NOT EXISTS ix_p_check_open ON P_Check (CheckStatus, CheckType) WHERE CheckStatus = 'O';

-- A check's amount due, the one definition every list, print-out and report joins: ExtraTotal
-- holds the formula extras, adjustments AND surcharges (SurchargeTotal is the surcharges' share
-- of it, shown apart), so adding SurchargeTotal here would count the surcharge twice. Rounded to
-- the four decimals money is stored with, so sums of stored reals compare as amounts.
-- Columns: CheckId, AmountDue, Extras (the extras alone: ExtraTotal without the surcharges it
-- holds, for a list that shows the surcharges in a column of their own).
CREATE VIEW IF NOT EXISTS qryCheckAmountDue AS
SELECT id AS CheckId, ROUND(ItemSubTotal + DiscountTotal + ExtraTotal, 4) AS AmountDue,
       ROUND(ExtraTotal - SurchargeTotal, 4) AS Extras FROM P_Check;

-- One row per check line; ItemType and OrderItemStatus codes as the check rules use them.
-- RequestAction is Null after a cancelled line was restored (rules/KitchenProgress.h).
CREATE TABLE IF NOT EXISTS P_CheckDtls (
    id                  INTEGER PRIMARY KEY,
    CheckId             INTEGER NOT NULL,
    ItemId              INTEGER,
    ItemName            TEXT COLLATE NOCASE,
    ItemType            TEXT COLLATE NOCASE,
    InstructionType     TEXT COLLATE NOCASE,
    Quantity            REAL NOT NULL DEFAULT 0,
    Price               REAL NOT NULL DEFAULT 0,
    Adjustment          REAL NOT NULL DEFAULT 0,
    ParentId            INTEGER,
    SubParentId         INTEGER,
    itemLevel           REAL NOT NULL DEFAULT 0,
    ExtraId             REAL NOT NULL DEFAULT 0,
    IsSet               INTEGER NOT NULL DEFAULT 0,
    HoldUntilTime       TEXT,
    SuppressZeroPrice   INTEGER NOT NULL DEFAULT 0,
    StatusChanged       INTEGER NOT NULL DEFAULT 0,
    EmployeeId          INTEGER,
    OrderItemStatus     TEXT COLLATE NOCASE NOT NULL DEFAULT 'N',
    OldOrderItemStatus  TEXT COLLATE NOCASE,
    VoidReasonId        INTEGER,
    VoidDate            TEXT,
    VoidBy              INTEGER,
    RequestAction       INTEGER DEFAULT 0,
    RemindOrderCount    INTEGER NOT NULL DEFAULT 0,
    Printed             INTEGER NOT NULL DEFAULT 0,
    CancelPrinted       INTEGER NOT NULL DEFAULT 0,
    OrderedTime         TEXT DEFAULT (qv_now()),
    IsPrepared          INTEGER NOT NULL DEFAULT 0,
    PreparedTime        TEXT,
    ReadyTime           TEXT,
    ServedTime          TEXT,
    ToServeQuantity     REAL NOT NULL DEFAULT 0,
    TotalReadyQuantity  REAL NOT NULL DEFAULT 0,
    TotalServedQuantity REAL NOT NULL DEFAULT 0,
    OldQuantity         REAL,
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
-- A check's lines by type. The index also holds what the sales figures of a period read from
-- each line (status, item, quantity, price), so a year of sales joins the lines without
-- reading a million rows of the table itself.
CREATE INDEX IF NOT EXISTS ix_p_checkdtls_check ON P_CheckDtls (CheckId, ItemType, OrderItemStatus, ItemId, Quantity, Price, Adjustment);
-- A line's modifiers, discounts and set parts. Most lines hang under nothing: without their
-- NULL keys the indexes stay small and a press of a top-level item writes two pages fewer.
CREATE INDEX IF NOT EXISTS ix_p_checkdtls_parent ON P_CheckDtls (ParentId) WHERE ParentId IS NOT NULL;
CREATE INDEX IF NOT EXISTS ix_p_checkdtls_subparent ON P_CheckDtls (SubParentId, ItemType) WHERE SubParentId IS NOT NULL;
-- Item sales over a period and an item's lines.
CREATE INDEX IF NOT EXISTS ix_p_checkdtls_item ON P_CheckDtls (ItemId);

-- One row per (check, table, booking) link; the table of a check is its first row.
CREATE TABLE IF NOT EXISTS P_ResTableCheck (
    id            INTEGER PRIMARY KEY,
    booking_id    INTEGER,
    table_id      INTEGER,
    CheckId       INTEGER NOT NULL,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_check ON P_ResTableCheck (CheckId);
-- A table's checks: the check key in the index spares a lookup of every link row.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_table ON P_ResTableCheck (table_id, CheckId);

-- Stock used per inventory item and business day (AccountDate at 00:00:00).
CREATE TABLE IF NOT EXISTS P_InventoryUsage (
    Id              INTEGER PRIMARY KEY,
    InventoryItemId INTEGER NOT NULL,
    AccountDate     TEXT NOT NULL,
    UnitUse         REAL NOT NULL DEFAULT 0,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_inventoryusage_item ON P_InventoryUsage (InventoryItemId, AccountDate);

-- The portions of a check line the close of its check has taken from stock. A check whose
-- payments are voided is open again and closes a second time: only what it sold since (a new
-- line, a larger quantity) is taken then, not the whole check again.
CREATE TABLE IF NOT EXISTS P_CheckStockUse (
    CheckDtlId    INTEGER PRIMARY KEY,
    CheckId       INTEGER NOT NULL,
    Quantity      REAL NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_checkstockuse_check ON P_CheckStockUse (CheckId);

-- Every check line with the formula text of its P_CheckDtlFormula row (Null when the
-- line has none). Columns: the P_CheckDtls columns, DtlItemFormula, DtlItemType.
CREATE VIEW IF NOT EXISTS qryCheckDtls AS
SELECT d.id, d.CheckId, d.ItemId, d.ItemName, d.ItemType, d.InstructionType, d.Quantity, d.Price,
       d.Adjustment, d.ParentId, d.SubParentId, d.itemLevel, d.ExtraId, d.IsSet, d.HoldUntilTime,
       d.SuppressZeroPrice, d.StatusChanged, d.EmployeeId, d.OrderItemStatus, d.OldOrderItemStatus,
       d.VoidReasonId, d.VoidDate, d.VoidBy, d.RequestAction, d.RemindOrderCount, d.Printed,
       d.CancelPrinted, d.OrderedTime,
       f.DtlItemFormula, f.DtlItemType
  FROM P_CheckDtls d
  LEFT JOIN P_CheckDtlFormula f ON f.CheckDtlId = d.id;

-- Check lines that are not void, with the FoodCode of their item; lines without an item
-- (instructions, discounts, surcharges, extras) are included with a Null FoodCode.
CREATE VIEW IF NOT EXISTS qryCheckDtlsNotVoid AS
SELECT d.id, d.CheckId, d.ItemId, d.ItemName, d.ItemType, d.InstructionType, d.Quantity, d.Price,
       d.Adjustment, d.ParentId, d.SubParentId, d.itemLevel, d.ExtraId, d.IsSet, d.HoldUntilTime,
       d.SuppressZeroPrice, d.StatusChanged, d.EmployeeId, d.OrderItemStatus, d.OrderedTime,
       i.FoodCode
  FROM P_CheckDtls d
  LEFT JOIN P_FoodItem i ON i.id = d.ItemId
 WHERE d.OrderItemStatus <> 'V';

-- Daily item sales: per business day, item and meal period of the check (service_item_id, 0
-- for a check without one), the closed checks' item lines that are not voided (quantity,
-- amount, line count). A year of sales joins a million lines over 150,000
-- checks and groups them by day and item, a second and more of work for every report; the
-- triggers below keep this table equal to that grouping (qryDailyItemSalesOfLines) on every
-- write of a check or a line, whatever statement makes it. A line's amount is the one its
-- check's item total counts (qv_lineamount, the check rules' own rule); sums are rounded to 4
-- decimals at every step, so adding and taking away leaves no binary remainder. ItemId 0: a
-- line without an item.
CREATE TABLE IF NOT EXISTS S_DailyItemSales (
    SalesDate TEXT NOT NULL,
    ItemId    INTEGER NOT NULL,
    Quantity  REAL NOT NULL DEFAULT 0,
    Amount    REAL NOT NULL DEFAULT 0,
    LineCount INTEGER NOT NULL DEFAULT 0,
    service_item_id INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (SalesDate, ItemId, service_item_id)
) WITHOUT ROWID;

-- The grouping itself, read from the checks and lines (what S_DailyItemSales holds).
CREATE VIEW IF NOT EXISTS qryDailyItemSalesOfLines AS
SELECT c.CheckDate AS SalesDate, COALESCE(d.ItemId, 0) AS ItemId, SUM(d.Quantity) AS Quantity,
       ROUND(SUM(qv_lineamount(d.ItemType, d.Quantity, d.Price, d.Adjustment)), 4) AS Amount, COUNT(*) AS LineCount,
       COALESCE(c.service_item_id, 0) AS service_item_id
FROM P_Check c JOIN P_CheckDtls d ON d.CheckId = c.id
WHERE c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL AND d.ItemType IN ('B', 'F', 'C', 'P') AND d.OrderItemStatus <> 'V'
GROUP BY c.CheckDate, COALESCE(d.ItemId, 0), COALESCE(c.service_item_id, 0);

CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_line_ins AFTER INSERT ON P_CheckDtls
WHEN NEW.ItemType COLLATE NOCASE IN ('B', 'F', 'C', 'P') AND NEW.OrderItemStatus COLLATE NOCASE <> 'V'
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT c.CheckDate, COALESCE(NEW.ItemId, 0), NEW.Quantity, qv_lineamount(NEW.ItemType, NEW.Quantity, NEW.Price, NEW.Adjustment), 1, COALESCE(c.service_item_id, 0)
    FROM P_Check c WHERE c.id = NEW.CheckId AND c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
END;

CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_line_del AFTER DELETE ON P_CheckDtls
WHEN OLD.ItemType COLLATE NOCASE IN ('B', 'F', 'C', 'P') AND OLD.OrderItemStatus COLLATE NOCASE <> 'V'
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT c.CheckDate, COALESCE(OLD.ItemId, 0), -OLD.Quantity, -qv_lineamount(OLD.ItemType, OLD.Quantity, OLD.Price, OLD.Adjustment), -1, COALESCE(c.service_item_id, 0)
    FROM P_Check c WHERE c.id = OLD.CheckId AND c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    DELETE FROM S_DailyItemSales WHERE LineCount = 0 AND ItemId = COALESCE(OLD.ItemId, 0)
        AND SalesDate = (SELECT CheckDate FROM P_Check WHERE id = OLD.CheckId)
        AND service_item_id = (SELECT COALESCE(service_item_id, 0) FROM P_Check WHERE id = OLD.CheckId);
END;

-- Kitchen states change all day on open checks: the trigger stops at its WHEN unless a closed
-- check is concerned.
CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_line_upd
AFTER UPDATE OF CheckId, ItemId, ItemType, OrderItemStatus, Quantity, Price, Adjustment ON P_CheckDtls
WHEN EXISTS (SELECT 1 FROM P_Check WHERE id IN (OLD.CheckId, NEW.CheckId) AND CheckStatus = 'C')
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT c.CheckDate, COALESCE(OLD.ItemId, 0), -OLD.Quantity, -qv_lineamount(OLD.ItemType, OLD.Quantity, OLD.Price, OLD.Adjustment), -1, COALESCE(c.service_item_id, 0)
    FROM P_Check c WHERE c.id = OLD.CheckId AND c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL
        AND OLD.ItemType COLLATE NOCASE IN ('B', 'F', 'C', 'P') AND OLD.OrderItemStatus COLLATE NOCASE <> 'V'
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT c.CheckDate, COALESCE(NEW.ItemId, 0), NEW.Quantity, qv_lineamount(NEW.ItemType, NEW.Quantity, NEW.Price, NEW.Adjustment), 1, COALESCE(c.service_item_id, 0)
    FROM P_Check c WHERE c.id = NEW.CheckId AND c.CheckStatus = 'C' AND c.CheckDate IS NOT NULL
        AND NEW.ItemType COLLATE NOCASE IN ('B', 'F', 'C', 'P') AND NEW.OrderItemStatus COLLATE NOCASE <> 'V'
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    DELETE FROM S_DailyItemSales WHERE LineCount = 0 AND ItemId = COALESCE(OLD.ItemId, 0)
        AND SalesDate = (SELECT CheckDate FROM P_Check WHERE id = OLD.CheckId)
        AND service_item_id = (SELECT COALESCE(service_item_id, 0) FROM P_Check WHERE id = OLD.CheckId);
END;

-- A check that closes, reopens, is voided or moves to another business day or meal period
-- brings or takes all its lines.
CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_check_upd AFTER UPDATE OF CheckStatus, CheckDate, service_item_id ON P_Check
WHEN (OLD.CheckStatus = 'C' OR NEW.CheckStatus = 'C')
    AND (OLD.CheckStatus IS NOT NEW.CheckStatus COLLATE NOCASE OR OLD.CheckDate IS NOT NEW.CheckDate
         OR COALESCE(OLD.service_item_id, 0) <> COALESCE(NEW.service_item_id, 0))
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT OLD.CheckDate, COALESCE(d.ItemId, 0), -SUM(d.Quantity), -ROUND(SUM(qv_lineamount(d.ItemType, d.Quantity, d.Price, d.Adjustment)), 4),
           -COUNT(*), COALESCE(OLD.service_item_id, 0)
    FROM P_CheckDtls d WHERE d.CheckId = OLD.id AND OLD.CheckStatus = 'C' AND OLD.CheckDate IS NOT NULL
        AND d.ItemType IN ('B', 'F', 'C', 'P') AND d.OrderItemStatus <> 'V'
    GROUP BY COALESCE(d.ItemId, 0)
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT NEW.CheckDate, COALESCE(d.ItemId, 0), SUM(d.Quantity), ROUND(SUM(qv_lineamount(d.ItemType, d.Quantity, d.Price, d.Adjustment)), 4),
           COUNT(*), COALESCE(NEW.service_item_id, 0)
    FROM P_CheckDtls d WHERE d.CheckId = NEW.id AND NEW.CheckStatus = 'C' AND NEW.CheckDate IS NOT NULL
        AND d.ItemType IN ('B', 'F', 'C', 'P') AND d.OrderItemStatus <> 'V'
    GROUP BY COALESCE(d.ItemId, 0)
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    DELETE FROM S_DailyItemSales WHERE LineCount = 0 AND SalesDate = OLD.CheckDate;
END;

CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_check_ins AFTER INSERT ON P_Check
WHEN NEW.CheckStatus = 'C' AND NEW.CheckDate IS NOT NULL
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT NEW.CheckDate, COALESCE(d.ItemId, 0), SUM(d.Quantity), ROUND(SUM(qv_lineamount(d.ItemType, d.Quantity, d.Price, d.Adjustment)), 4),
           COUNT(*), COALESCE(NEW.service_item_id, 0)
    FROM P_CheckDtls d WHERE d.CheckId = NEW.id AND d.ItemType IN ('B', 'F', 'C', 'P') AND d.OrderItemStatus <> 'V'
    GROUP BY COALESCE(d.ItemId, 0)
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
END;

CREATE TRIGGER IF NOT EXISTS tr_dailyitemsales_check_del AFTER DELETE ON P_Check
WHEN OLD.CheckStatus = 'C' AND OLD.CheckDate IS NOT NULL
BEGIN
    INSERT INTO S_DailyItemSales (SalesDate, ItemId, Quantity, Amount, LineCount, service_item_id)
    SELECT OLD.CheckDate, COALESCE(d.ItemId, 0), -SUM(d.Quantity), -ROUND(SUM(qv_lineamount(d.ItemType, d.Quantity, d.Price, d.Adjustment)), 4),
           -COUNT(*), COALESCE(OLD.service_item_id, 0)
    FROM P_CheckDtls d WHERE d.CheckId = OLD.id AND d.ItemType IN ('B', 'F', 'C', 'P') AND d.OrderItemStatus <> 'V'
    GROUP BY COALESCE(d.ItemId, 0)
    ON CONFLICT (SalesDate, ItemId, service_item_id) DO UPDATE SET Quantity = Quantity + excluded.Quantity,
        Amount = ROUND(Amount + excluded.Amount, 4), LineCount = LineCount + excluded.LineCount;
    DELETE FROM S_DailyItemSales WHERE LineCount = 0 AND SalesDate = OLD.CheckDate;
END;
