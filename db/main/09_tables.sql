-- Reservation flags: delivered rows, never inserted or deleted by the program. Ids 1-3 are
-- the booking screen's (group 0), 4-6 the host stand's and floor plan's (1), 7-9 the
-- waiting list's (2); FlagImageName is the icon the flag is drawn with.
CREATE TABLE IF NOT EXISTS P_Flag (
    id              INTEGER PRIMARY KEY,
    FlagType        INTEGER NOT NULL,
    FlagColor       INTEGER NOT NULL,
    FlagDescription TEXT COLLATE NOCASE,
    FlagImageName   TEXT COLLATE NOCASE,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
INSERT OR IGNORE INTO P_Flag (id, FlagType, FlagColor, FlagDescription, FlagImageName) VALUES
    (1, 0, 1, NULL, 'FLAGRED'),
    (2, 0, 2, NULL, 'FLAGGREEN'),
    (3, 0, 3, NULL, 'FLAGBLUE'),
    (4, 1, 1, NULL, 'FLAGCYAN'),
    (5, 1, 2, NULL, 'FLAGDGREEN'),
    (6, 1, 3, NULL, 'FLAGGREY'),
    (7, 2, 1, NULL, 'FLAGPINK'),
    (8, 2, 2, NULL, 'FLAGYELLOW'),
    (9, 2, 3, NULL, 'FLAGWHITE');

-- One row per check with its table (the check's first table link; Null without one), its
-- server and its customers, as the table dialogs and the member's history list them.
-- TotalPrice: the check's amount due (qryCheckAmountDue). MemberCustomer and NonMemberCustomer: the first
-- and last name joined, Null without such a customer; remark is the member's remark, notes
-- the non-member's notes. Columns: id, table_id, booking_id, CheckStatus, CheckSerial,
-- CheckCreationTime, CloseCheckTime, CheckDate, CheckType, NumberOfGuest, ServerId,
-- ServerName, TotalPrice, RequestCheck, ExpectedDuration, service_item_id, cust_id,
-- nonmember_id, MemberCustomer, NonMemberCustomer, remark, notes, Membership_No,
-- memb_expiry_date, CheckRemark.
CREATE VIEW IF NOT EXISTS qryTableCheckStatus AS
SELECT c.id, l.table_id, l.booking_id, c.CheckStatus, c.CheckSerial, c.CheckCreationTime, c.CloseCheckTime,
       c.CheckDate, c.CheckType, c.NumberOfGuest, c.ServerId, e.EmployeeName AS ServerName,
       d.AmountDue AS TotalPrice,
       c.RequestCheck, c.ExpectedDuration, c.service_item_id, c.Cust_id AS cust_id, c.NonMember_Id AS nonmember_id,
       CASE WHEN m.cust_id IS NULL THEN NULL
            ELSE TRIM(COALESCE(m.cust_name, '') || ' ' || COALESCE(m.cust_lastname, '')) END AS MemberCustomer,
       CASE WHEN n.id IS NULL THEN NULL
            ELSE TRIM(COALESCE(n.cust_name, '') || ' ' || COALESCE(n.cust_lastname, '')) END AS NonMemberCustomer,
       m.remark, n.notes, m.membership_no AS Membership_No, m.memb_expiry_date, c.remark AS CheckRemark
  FROM P_Check c
  JOIN qryCheckAmountDue d ON d.CheckId = c.id
  LEFT JOIN P_ResTableCheck l ON l.CheckId = c.id
        AND NOT EXISTS (SELECT 1 FROM P_ResTableCheck x WHERE x.CheckId = c.id AND x.id < l.id)
  LEFT JOIN P_Employee e ON e.EmployeeID = c.ServerId
  LEFT JOIN P_Customer m ON m.cust_id = c.Cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = c.NonMember_Id;
