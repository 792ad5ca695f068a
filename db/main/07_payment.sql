-- Payments: one row per tender on one check.
-- VoidedWithCheck marks the payments that a check void turned void, so that reverting the
-- void restores exactly those and leaves payments voided on their own as they were.
CREATE TABLE IF NOT EXISTS P_Payment (
    id              INTEGER PRIMARY KEY,
    PayMethodId     INTEGER,
    CashRegHistId   INTEGER,
    CheckID         INTEGER NOT NULL,
    Amount          REAL NOT NULL DEFAULT 0,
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
