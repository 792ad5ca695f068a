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
