-- Payments: one row per tender on one check. Amount is what the tender paid of the check (a
-- cash row without the change handed back, so register figures never count the change);
-- TenderedAmount is what the guest handed over, from which the receipt prints the change.
-- VoidedWithCheck marks the payments that a check void turned void, so that reverting the
-- void restores exactly those and leaves payments voided on their own as they were.
CREATE TABLE IF NOT EXISTS P_Payment (
    id              INTEGER PRIMARY KEY,
    PayMethodId     INTEGER,
    CashRegHistId   INTEGER,
    CheckID         INTEGER NOT NULL,
    Amount          REAL NOT NULL DEFAULT 0,
    TenderedAmount  REAL,
    byMember        INTEGER NOT NULL DEFAULT 0,
    Tips            REAL NOT NULL DEFAULT 0,
    PaymentStatus   TEXT COLLATE NOCASE NOT NULL DEFAULT 'C',
    VoidDate        TEXT,
    VoidBy          INTEGER,
    VoidedWithCheck INTEGER NOT NULL DEFAULT 0,
    Verified        INTEGER NOT NULL DEFAULT 0,
    VerifiedDate    TEXT,
    VerifiedBy      INTEGER,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_payment_check ON P_Payment (CheckID);
CREATE INDEX IF NOT EXISTS ix_p_payment_session ON P_Payment (CashRegHistId);

-- Check discounts and item discounts offered by the discount pad. DiscountMethod: 0 percent,
-- 1 fixed price, 2 adjustment; DiscountType: 0 check, 1 item, 2 both.
CREATE TABLE IF NOT EXISTS P_PromotionDiscount (
    id              INTEGER PRIMARY KEY,
    DiscountName    TEXT COLLATE NOCASE NOT NULL,
    DiscountPercent REAL NOT NULL DEFAULT 0,
    FixPrice        REAL NOT NULL DEFAULT 0,
    Adjustment      REAL NOT NULL DEFAULT 0,
    DiscountMethod  INTEGER NOT NULL DEFAULT 0,
    DiscountType    INTEGER NOT NULL DEFAULT 0,
    ButtonColor     INTEGER,
    rec_status      TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);

-- Surcharges offered by the surcharge pad. SurchargeMethod: 0 percent, 1 amount.
CREATE TABLE IF NOT EXISTS P_Surcharge (
    id               INTEGER PRIMARY KEY,
    SurchargeName    TEXT COLLATE NOCASE NOT NULL,
    SurchargePercent REAL NOT NULL DEFAULT 0,
    SurchargeAmount  REAL NOT NULL DEFAULT 0,
    SurchargeMethod  INTEGER NOT NULL DEFAULT 0,
    ButtonColor      INTEGER,
    rec_status       TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated      TEXT,
    LastUpdatedBy    INTEGER,
    Posted           INTEGER NOT NULL DEFAULT 0,
    ChangePosted     INTEGER NOT NULL DEFAULT 0,
    SourceSiteId     REAL
);

-- The payment void filters checks by their opening time through ix_p_check_created (12_hoststand.sql).

-- One row per check and table it stands on (the first link row of that pair), with the check's
-- money, request and split columns, its table's name and venue and its guest: the member's name
-- in title, cust_name and cust_lastname, the non-member's in nonmbrtitle, nonmbrcustname and
-- nonmbrcustlastname. A check without a table link has no row. The host stand reads it too.
CREATE VIEW IF NOT EXISTS qryCheckTable AS
SELECT rc.table_id, t.VenueId AS venueid, t.TableName, k.id, k.CheckSerial, k.CheckDate, k.CheckCreationTime,
       k.CheckStatus, k.CheckType, k.RequestCheck, k.RequestCheckTime, k.NumberOfGuest, k.service_item_id,
       rc.booking_id, k.ServerId, k.ItemSubTotal, k.DiscountTotal, k.ExtraTotal, k.isCombinedCheck,
       k.SplitFromCheckID,
       c.title, c.cust_name, c.cust_lastname,
       n.title AS nonmbrtitle, n.cust_name AS nonmbrcustname, n.cust_lastname AS nonmbrcustlastname
  FROM P_Check k
  JOIN P_ResTableCheck rc ON rc.CheckId = k.id
       AND rc.id = (SELECT MIN(x.id) FROM P_ResTableCheck x WHERE x.CheckId = rc.CheckId AND x.table_id = rc.table_id)
  LEFT JOIN P_Tables t ON t.id = rc.table_id
  LEFT JOIN P_Customer c ON c.cust_id = k.Cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = k.NonMember_Id;

-- The check header with its table link, one row per link: id, CheckSerial, NumberOfGuest,
-- RequestCheck, CheckStatus, table_id.
CREATE VIEW IF NOT EXISTS qryCheckHdr2 AS
SELECT k.id, k.CheckSerial, k.NumberOfGuest, k.RequestCheck, k.CheckStatus, rc.table_id
  FROM P_Check k JOIN P_ResTableCheck rc ON rc.CheckId = k.id;

-- Closed checks that still hold a current payment, with their total and the server's name:
-- Id, CheckSerial, CheckCreationTime, TotalPrice, EmployeeName.
CREATE VIEW IF NOT EXISTS qryPaidCheck AS
SELECT k.id AS Id, k.CheckSerial, k.CheckCreationTime,
       d.AmountDue AS TotalPrice, e.EmployeeName
  FROM P_Check k JOIN qryCheckAmountDue d ON d.CheckId = k.id
  LEFT JOIN P_Employee e ON e.EmployeeId = k.ServerId
 WHERE k.CheckStatus = 'C'
   AND EXISTS (SELECT 1 FROM P_Payment p WHERE p.CheckID = k.id AND p.PaymentStatus <> 'V');
