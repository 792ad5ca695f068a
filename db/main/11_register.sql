-- Register sessions: one row per sign-in of a register, with the payment figures of the session.
CREATE TABLE IF NOT EXISTS P_CashRegHistory (
    id                      INTEGER PRIMARY KEY,
    CashRegisterId          INTEGER NOT NULL,
    CashInCashierID         INTEGER,
    CashInDate              TEXT,
    CashInAmount            REAL NOT NULL DEFAULT 0,
    SignIOStatus            TEXT COLLATE NOCASE,
    CashOutCashierID        INTEGER,
    CashOutDate             TEXT,
    CashOutAmount           REAL NOT NULL DEFAULT 0,
    PayOut                  REAL NOT NULL DEFAULT 0,
    CalCashPaymentReceived  REAL NOT NULL DEFAULT 0,
    CalSlipsPaymentReceived REAL NOT NULL DEFAULT 0,
    CalSlipsCount           INTEGER NOT NULL DEFAULT 0,
    CalCCPaymentReceived    REAL NOT NULL DEFAULT 0,
    CalCCCount              INTEGER NOT NULL DEFAULT 0,
    ActSlipsPaymentReceived REAL NOT NULL DEFAULT 0,
    ActSlipsCount           INTEGER NOT NULL DEFAULT 0,
    ActCCPaymentReceived    REAL NOT NULL DEFAULT 0,
    ActCCCount              INTEGER NOT NULL DEFAULT 0,
    LastUpdated             TEXT,
    LastUpdatedBy           INTEGER,
    Posted                  INTEGER NOT NULL DEFAULT 0,
    ChangePosted            INTEGER NOT NULL DEFAULT 0,
    SourceSiteId            REAL
);
CREATE INDEX IF NOT EXISTS ix_p_cashreghistory_register ON P_CashRegHistory (CashRegisterId, id);
-- One open session per register: a second sign-in of the same register can never be written,
-- whatever two workstations do at the same moment.
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_cashreghistory_open ON P_CashRegHistory (CashRegisterId) WHERE CashOutDate IS NULL;

-- The register's latest denomination count ("I" sign-in, "O" sign-out): twelve slots, the
-- denomination and the pieces counted, from the largest denomination down.
CREATE TABLE IF NOT EXISTS P_CashRegCashItems (
    id              INTEGER PRIMARY KEY,
    CashRegisterId  INTEGER NOT NULL,
    InOutType       TEXT COLLATE NOCASE NOT NULL,
    CashUnitAmount1 REAL NOT NULL DEFAULT 0, UnitCount1 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount2 REAL NOT NULL DEFAULT 0, UnitCount2 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount3 REAL NOT NULL DEFAULT 0, UnitCount3 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount4 REAL NOT NULL DEFAULT 0, UnitCount4 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount5 REAL NOT NULL DEFAULT 0, UnitCount5 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount6 REAL NOT NULL DEFAULT 0, UnitCount6 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount7 REAL NOT NULL DEFAULT 0, UnitCount7 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount8 REAL NOT NULL DEFAULT 0, UnitCount8 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount9 REAL NOT NULL DEFAULT 0, UnitCount9 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount10 REAL NOT NULL DEFAULT 0, UnitCount10 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount11 REAL NOT NULL DEFAULT 0, UnitCount11 INTEGER NOT NULL DEFAULT 0,
    CashUnitAmount12 REAL NOT NULL DEFAULT 0, UnitCount12 INTEGER NOT NULL DEFAULT 0,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_cashregcashitems_register ON P_CashRegCashItems (CashRegisterId, InOutType);

-- Money taken out of the drawer during a session. PayOutDate is the database clock at the
-- insert; the session's PayOut is the sum of its rows.
CREATE TABLE IF NOT EXISTS P_PayOut (
    id              INTEGER PRIMARY KEY,
    CashRegHistId   INTEGER NOT NULL,
    PayOutTypeId    INTEGER,
    PayOutAmount    REAL NOT NULL DEFAULT 0,
    PayTo           TEXT COLLATE NOCASE,
    EmployeeIdPayTo INTEGER,
    PayDescription  TEXT COLLATE NOCASE,
    PayOutDate      TEXT DEFAULT (qv_now()),
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_payout_session ON P_PayOut (CashRegHistId);

-- The cash denominations the count screens list, largest first; at most twelve, each unique.
CREATE TABLE IF NOT EXISTS P_CashUnit (
    id            INTEGER PRIMARY KEY,
    CashUnitAmt   REAL NOT NULL,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_cashunit_amount ON P_CashUnit (CashUnitAmt);

-- The sign-out refuses while a check of the register is open.
CREATE INDEX IF NOT EXISTS ix_p_check_register ON P_Check (CashRegisterId, CheckStatus);

-- One row per register session with the register's name and status and the cashiers' names.
-- ExpectedBalance is what the drawer and the slips should hold (float, payments, less the
-- pay-outs); ActBalance what was counted and ticked at sign-out; BalanceDiscrepancies the
-- difference. The last two are Null while the session is open.
CREATE VIEW IF NOT EXISTS qryCashRegHistory AS
SELECT h.id, h.id AS ID, h.CashRegisterId, r.CashRegisterName, r.rec_status,
       h.CashInCashierID, ei.EmployeeName AS CashInEmployee, h.CashInDate, h.CashInAmount, h.SignIOStatus,
       h.CashOutCashierID, eo.EmployeeName AS CashOutEmployee, h.CashOutDate, h.CashOutAmount, h.PayOut,
       h.CalCashPaymentReceived, h.CalSlipsPaymentReceived, h.CalSlipsCount, h.CalCCPaymentReceived, h.CalCCCount,
       h.ActSlipsPaymentReceived, h.ActSlipsCount, h.ActCCPaymentReceived, h.ActCCCount,
       ROUND(h.CashInAmount + h.CalCashPaymentReceived + h.CalSlipsPaymentReceived + h.CalCCPaymentReceived - h.PayOut, 4)
           AS ExpectedBalance,
       CASE WHEN h.CashOutDate IS NULL THEN NULL
            ELSE ROUND(h.CashOutAmount + h.ActSlipsPaymentReceived + h.ActCCPaymentReceived, 4) END AS ActBalance,
       CASE WHEN h.CashOutDate IS NULL THEN NULL
            ELSE ROUND((h.CashOutAmount + h.ActSlipsPaymentReceived + h.ActCCPaymentReceived)
                       - (h.CashInAmount + h.CalCashPaymentReceived + h.CalSlipsPaymentReceived + h.CalCCPaymentReceived
                          - h.PayOut), 4) END AS BalanceDiscrepancies
FROM P_CashRegHistory h
LEFT JOIN P_CashRegister r ON r.CashRegisterId = h.CashRegisterId
LEFT JOIN P_Employee ei ON ei.EmployeeId = h.CashInCashierID
LEFT JOIN P_Employee eo ON eo.EmployeeId = h.CashOutCashierID;

-- Every pay-out with its type's name (empty when the type is gone).
CREATE VIEW IF NOT EXISTS qryPayOut AS
SELECT p.id, p.CashRegHistId, p.PayOutDate, t.PayoutName AS PayOutName, p.PayOutAmount, p.PayOutTypeId,
       p.PayTo, p.EmployeeIdPayTo, p.PayDescription
FROM P_PayOut p
LEFT JOIN P_PayoutType t ON t.id = p.PayOutTypeId;

