-- Employees, login groups with their rights and discounts, sessions and time cards.

CREATE TABLE IF NOT EXISTS P_LoginGroup (
    id             INTEGER PRIMARY KEY,
    LoginGroupName TEXT COLLATE NOCASE,
    SysRoleID      INTEGER,
    isSystem       INTEGER NOT NULL DEFAULT 0,
    -- All rights and no session rules.
    isSuperUser    INTEGER NOT NULL DEFAULT 0,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_p_logingroup_name ON P_LoginGroup (LoginGroupName);

CREATE TABLE IF NOT EXISTS P_Employee (
    EmployeeId     INTEGER PRIMARY KEY,
    EmpId          TEXT COLLATE NOCASE NOT NULL,
    EmployeeName   TEXT COLLATE NOCASE NOT NULL,
    FamilyName     TEXT COLLATE NOCASE,
    eMail          TEXT COLLATE NOCASE,
    TitleID        INTEGER,
    Sex            TEXT COLLATE NOCASE,
    DateJoin       TEXT,
    DOB            TEXT,
    DateTerminate  TEXT,
    Notes          TEXT COLLATE NOCASE,
    LoginId        TEXT COLLATE NOCASE,
    -- A crypto_pwhash_str hash, never the password itself; compared byte for byte.
    LoginPassword  TEXT COLLATE BINARY,
    isLocked       INTEGER DEFAULT 0,
    LoginGroupID   INTEGER,
    LoginGroupID2  INTEGER,
    LoginGroupId3  INTEGER,
    LoginGroupId4  INTEGER,
    IsSystem       INTEGER NOT NULL DEFAULT 0,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
-- Codes, names and login ids are unique: the screens test before they write, and these
-- indexes decide when two workstations save the same one at once. An employee without a
-- login id (null) may stand beside another.
CREATE UNIQUE INDEX IF NOT EXISTS ux_p_employee_empid ON P_Employee (EmpId);
CREATE UNIQUE INDEX IF NOT EXISTS ux_p_employee_name ON P_Employee (EmployeeName);
CREATE UNIQUE INDEX IF NOT EXISTS ux_p_employee_loginid ON P_Employee (LoginId);

-- One row per function a login group may use. FunctionID is the id of the function in the
-- system database's catalogue, which P_FunctionCode repeats with the same ids.
CREATE TABLE IF NOT EXISTS P_LoginGroupDtl (
    id             INTEGER PRIMARY KEY,
    LoginGroupId   INTEGER NOT NULL,
    FunctionID     INTEGER NOT NULL,
    IsAllowModify  INTEGER DEFAULT 0,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
CREATE INDEX IF NOT EXISTS ix_p_logingroupdtl_group ON P_LoginGroupDtl (LoginGroupId, FunctionID);

CREATE TABLE IF NOT EXISTS P_LoginGroupDiscount (
    id             INTEGER PRIMARY KEY,
    LoginGroupId   INTEGER NOT NULL,
    DiscountID     INTEGER NOT NULL,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
CREATE INDEX IF NOT EXISTS ix_p_logingroupdiscount_group ON P_LoginGroupDiscount (LoginGroupId);
-- A deleted discount takes its grants with it.
CREATE INDEX IF NOT EXISTS ix_p_logingroupdiscount_discount ON P_LoginGroupDiscount (DiscountID);

-- The rights vocabulary; read only by the program.
CREATE TABLE IF NOT EXISTS P_FunctionCode (
    id             INTEGER PRIMARY KEY,
    FunctionCode   TEXT COLLATE NOCASE NOT NULL,
    SysMenuCode    TEXT COLLATE NOCASE
);

-- One row per login; SessStatus "A" active, "O" logged off, "K" killed.
CREATE TABLE IF NOT EXISTS P_Session (
    id              INTEGER PRIMARY KEY,
    EmployeeID      INTEGER NOT NULL,
    LoginTime       TEXT,
    LogoutTime      TEXT,
    WorkStationName TEXT COLLATE NOCASE,
    SessStatus      TEXT COLLATE NOCASE NOT NULL DEFAULT 'A'
);
CREATE INDEX IF NOT EXISTS ix_p_session_status ON P_Session (SessStatus, WorkStationName);

-- One row per clock-in; ClockOutDateTime stays null while the employee is clocked in.
CREATE TABLE IF NOT EXISTS P_EmployeeClockInOut (
    id               INTEGER PRIMARY KEY,
    EmployeeID       INTEGER NOT NULL,
    ClockInDateTime  TEXT,
    ClockOutDateTime TEXT,
    LastUpdated      TEXT,
    LastUpdatedBy    INTEGER,
    Posted           INTEGER NOT NULL DEFAULT 0,
    ChangePosted     INTEGER NOT NULL DEFAULT 0,
    SourceSiteId     REAL
);
CREATE INDEX IF NOT EXISTS ix_p_employeeclockinout_emp ON P_EmployeeClockInOut (EmployeeID, ClockOutDateTime);
-- One employee's time cards, newest clock-in first, for the time-card editor.
CREATE INDEX IF NOT EXISTS ix_p_employeeclockinout_empin ON P_EmployeeClockInOut (EmployeeID, ClockInDateTime);

-- One row per right of a login group: the group, the right's code, its menu code and
-- whether the group may change records in that function's maintenance screen.
CREATE VIEW IF NOT EXISTS qryLoginAuth AS
    SELECT a.LoginGroupId AS loginGroupID, b.FunctionCode AS FuncCode, b.SysMenuCode AS SysMenuCode,
           a.IsAllowModify AS IsAllowModify, a.FunctionID AS FunctionID
    FROM P_LoginGroupDtl a INNER JOIN P_FunctionCode b ON a.FunctionID = b.id;

-- Same ids as P_SystemFunction of the system database.
INSERT OR IGNORE INTO P_FunctionCode (id, FunctionCode, SysMenuCode) VALUES
    (1, 'ACCEPTPAY', NULL),
    (2, 'CHFLAGDESC', NULL),
    (3, 'CHGGUESTNO', NULL),
    (4, 'CHGPAYMENT', NULL),
    (5, 'CHGPRICE', NULL),
    (6, 'CHGQTY', NULL),
    (7, 'CHGTABLE', NULL),
    (8, 'CLEARTABLE', NULL),
    (9, 'COMBCHECK', NULL),
    (10, 'DELEXTRA', NULL),
    (11, 'EMAIL', NULL),
    (12, 'ENTERSURCH', NULL),
    (13, 'KITCHEMCMT', NULL),
    (14, 'LOCKTABLE', NULL),
    (15, 'MAILCUST', NULL),
    (16, 'MGTORDER', NULL),
    (17, 'MOVECHK', NULL),
    (18, 'NOTREMMAIL', NULL),
    (19, 'OPENCHECK', NULL),
    (20, 'PRNINVOICE', NULL),
    (21, 'PRNKTICKET', NULL),
    (22, 'PRNRECEIPT', NULL),
    (23, 'REQCHECK', NULL),
    (24, 'SETTABFULL', NULL),
    (25, 'SPLITCHK', NULL),
    (26, 'TABLEINFO', NULL),
    (27, 'VIEWALLRG', NULL),
    (28, 'VIEWCHKINF', NULL),
    (29, 'VIEWSERVER', NULL),
    (30, 'VOIDCHECK', NULL),
    (31, 'VTABLESTAT', NULL),
    (32, 'MNTCUST', NULL),
    (33, 'DINEIN', 'DINEIN'),
    (34, 'CHGTABSTAT', 'CHGTABSTAT'),
    (35, 'DIRECTSALE', 'DIRECTSALE'),
    (36, 'CASHIER', 'CASHIER'),
    (37, 'GREETING', 'GREETING'),
    (38, 'KITCHEN', 'KITCHEN'),
    (39, 'CLOCKIN', 'CLOCKIN'),
    (40, 'CLOCKOUT', 'CLOCKOUT'),
    (41, 'CASHIERIN', 'CASHIERIN'),
    (42, 'CASHIEROUT', 'CASHIEROUT'),
    (43, 'PAYOUT', 'PAYOUT'),
    (44, 'TRANSCHECK', 'TRANSCHECK'),
    (45, 'MGTCHECK', 'MGTCHECK'),
    (46, 'SHOWCHECKS', 'SHOWCHECKS'),
    (47, 'TABLESTAT', 'TABLESTAT'),
    (48, 'MNTQUEUE', 'MNTQUEUE'),
    (49, 'MGTMBRRES', 'MGTMBRRES'),
    (50, 'DSWAITLIST', 'DSWAITLIST'),
    (51, 'CURCLKIN', 'CURCLKIN'),
    (52, 'LOCKSCREEN', 'LOCKSCREEN'),
    (53, 'CHGPASSWD', 'CHGPASSWD'),
    (54, 'CHANGECR', 'CHANGECR'),
    (55, 'CRSTATUS', 'CRSTATUS'),
    (56, 'NOSALE', 'NOSALE'),
    (57, 'FOODAVA', 'FOODAVA'),
    (58, 'RESVLIST', 'RESVLIST'),
    (59, 'LOGOFFREG', 'LOGOFFREG'),
    (60, 'CUSTOMER', 'CUSTOMER'),
    (61, 'NONMBR', 'NONMBR'),
    (62, 'PERIOD', 'PERIOD'),
    (63, 'MNTFOODITM', 'MNTFOODITM'),
    (64, 'MNTTABLE', 'MNTTABLE'),
    (65, 'DISCOUNT', 'DISCOUNT'),
    (66, 'SURCHARGE', 'SURCHARGE'),
    (67, 'AUTOEXTRA', 'AUTOEXTRA'),
    (68, 'REFFILES', 'REFFILES'),
    (69, 'ORDERMENU', 'ORDERMENU'),
    (70, 'MNTFLPLAN', 'MNTFLPLAN'),
    (71, 'PRINTFMT', 'PRINTFMT'),
    (72, 'MNTPAYOUT', 'MNTPAYOUT'),
    (73, 'UDF', 'UDF'),
    (74, 'REMAILTMPL', 'REMAILTMPL'),
    (75, 'MNTMODIF', 'MNTMODIF'),
    (76, 'MNTMODGRP', 'MNTMODGRP'),
    (77, 'LNKPERIOD', 'LNKPERIOD'),
    (78, 'SETDEFDUR', 'SETDEFDUR'),
    (79, 'PURORDER', 'PURORDER'),
    (80, 'EDTIMECARD', 'EDTIMECARD'),
    (81, 'SETMESSAGE', 'SETMESSAGE'),
    (82, 'MNTPRINTER', 'MNTPRINTER'),
    (83, 'SETTINGS', 'SETTINGS'),
    (84, 'LSYSSETUP', 'LSYSSETUP'),
    (85, 'ENTERWSTAT', 'ENTERWSTAT'),
    (86, 'DBLOCATION', 'DBLOCATION'),
    (87, 'BACKUPDB', 'BACKUPDB'),
    (88, 'RESTOREDB', 'RESTOREDB'),
    (89, 'COMPACTDB', 'COMPACTDB'),
    (90, 'PURGEDATA', 'PURGEDATA'),
    (91, 'DAYCLOSE', 'DAYCLOSE'),
    (92, 'RVDAYCLOSE', 'RVDAYCLOSE'),
    (93, 'LISTDCHECK', 'LISTDCHECK'),
    (94, 'RVCASHIN', 'RVCASHIN'),
    (95, 'RVCASHOUT', 'RVCASHOUT'),
    (96, 'CRHISTORY', 'CRHISTORY'),
    (97, 'INETMGR', 'INETMGR'),
    (98, 'INETULDATA', 'INETULDATA'),
    (99, 'INETRESMGT', 'INETRESMGT'),
    (100, 'MNTEMP', 'MNTEMP'),
    (101, 'MNTLOGINGP', 'MNTLOGINGP'),
    (102, 'MGTCONN', 'MGTCONN'),
    (103, 'REPORT', 'REPORT'),
    (104, 'GPHSVRTIPS', 'GPHSVRTIPS'),
    (105, 'GPHPERSALE', 'GPHPERSALE'),
    (106, 'GPHTOPCUST', 'GPHTOPCUST'),
    (107, 'GPHVNUSALE', 'GPHVNUSALE'),
    (108, 'GPHITMSALE', 'GPHITMSALE'),
    (109, 'GPHCATSALE', 'GPHCATSALE');
