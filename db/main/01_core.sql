-- Settings, site identity, replication bookkeeping, the clock row and key sequences.

CREATE TABLE IF NOT EXISTS sysinfo (
    id            INTEGER PRIMARY KEY,
    paratype      TEXT COLLATE NOCASE NOT NULL,
    paraname      TEXT COLLATE NOCASE NOT NULL,
    paravalue     TEXT COLLATE NOCASE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_sysinfo_name ON sysinfo (paratype, paraname);

-- Shared by every workstation that opens the same main database.
CREATE TABLE IF NOT EXISTS l_sysinfo (
    id            INTEGER PRIMARY KEY,
    paratype      TEXT COLLATE NOCASE NOT NULL,
    paraname      TEXT COLLATE NOCASE NOT NULL,
    paravalue     TEXT COLLATE NOCASE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_l_sysinfo_name ON l_sysinfo (paratype, paraname);

CREATE TABLE IF NOT EXISTS S_SiteInfo (
    SourceSiteID  REAL PRIMARY KEY,
    SiteName      TEXT COLLATE NOCASE,
    RepGroupID    REAL NOT NULL DEFAULT 99,
    CurrentSite   INTEGER NOT NULL DEFAULT 0
);

CREATE TABLE IF NOT EXISTS S_ReplicationTable (
    id            INTEGER PRIMARY KEY,
    TableName     TEXT COLLATE NOCASE NOT NULL,
    RepGroupId    REAL NOT NULL,
    isForceDelete INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS ix_s_replicationtable_name ON S_ReplicationTable (TableName, RepGroupId);

CREATE TABLE IF NOT EXISTS S_RepChangeLog (
    id                   INTEGER PRIMARY KEY,
    ReplicationTableName TEXT COLLATE NOCASE NOT NULL,
    TablePK              TEXT COLLATE NOCASE,
    UpdateAction         TEXT COLLATE NOCASE NOT NULL DEFAULT 'D',
    ChangeDate           TEXT DEFAULT (strftime('%Y-%m-%d %H:%M:%S','now','localtime')),
    Posted               INTEGER NOT NULL DEFAULT 0
);

-- Exactly one row: statements that need no table read the clock through it.
CREATE TABLE IF NOT EXISTS sdummy (id INTEGER PRIMARY KEY CHECK (id = 1));
INSERT OR IGNORE INTO sdummy (id) VALUES (1);

-- Next key per table and key column; keys are drawn here so none is handed out twice.
CREATE TABLE IF NOT EXISTS S_KeySequence (
    TableName  TEXT COLLATE NOCASE NOT NULL,
    ColumnName TEXT COLLATE NOCASE NOT NULL,
    NextKey    INTEGER NOT NULL,
    PRIMARY KEY (TableName, ColumnName)
);

-- The delivered site writes every table (group 99).
INSERT OR IGNORE INTO S_SiteInfo (SourceSiteID, SiteName, RepGroupID, CurrentSite) VALUES (1, 'Main', 99, -1);

INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, Posted, ChangePosted, SourceSiteId)
VALUES (1, 'VER', 'DB_VERSION', 'R1.3.4', 0, 0, 1);

-- Settings rows with the values the database is delivered with.
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (2, 'INET', 'CONNECT_TIMEOUT', '60', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (3, 'INET', 'LOGIN_ID', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (4, 'INET', 'PASSWORD', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (5, 'INET', 'ENCRYPT_PASSWORD', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (6, 'INET', 'GET_INETMSG', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (7, 'INET', 'RESV_AUTOSYNC_INTERVAL', '30', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (8, 'INET', 'XOR_KEY', '4817263950', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (9, 'SYS', 'DATE_FORMAT', 'MM/dd/yy', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (10, 'SYS', 'BUSINESS_START_TIME', '06:00 AM', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (11, 'SYS', 'BUSINESS_END_TIME', '11:45 PM', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (12, 'SYS', 'APPT_UPLOAD_LOG_RETENTION_DAYS', '30', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (13, 'SYS', 'APPT_INTERVAL', '30', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (14, 'SYS', 'TIMEBAR_FORMAT', '0', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (15, 'SYS', 'MEMBERSHIP_NO_FORMAT', 'AAAAAA', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (16, 'SYS', 'PHONE_NO_FORMAT', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (17, 'SYS', 'MEMBERSHIP_NO_FIX_LENGTH', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (18, 'SYS', 'MEMBERSHIP_NO_AUTO_GENERATE', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (19, 'SYS', 'NEXT_MEMBERSHIP_NO', '1', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (20, 'SYS', 'CHECK_NO_FIX_LENGTH', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (21, 'SYS', 'CHECK_NO_DIGITS', '4', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (22, 'SYS', 'ORDERMENU_SIZE', '0', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (23, 'SYS', 'RESLIST_REF_SEC', '60', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (24, 'SYS', 'DINEIN_DEFAULT_DURATION', '90', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (25, 'SYS', 'PAST_MAX_MIN', '15', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (26, 'SYS', 'KEEP_MAX_MIN', '15', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (27, 'SYS', 'MAX_KEEP_COUNT', '1', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (28, 'SYS', 'WAITINGLIST_REF_SEC', '30', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (29, 'SYS', 'IDLE_LOGOUT_MIN', '0', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (30, 'SYS', 'REPORT_PRINT_DEVICE', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (31, 'SYS', 'INTERNET_ENABLE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (32, 'SYS', '3G_ENABLE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (33, 'SYS', 'RESET_WAITINGLIST_TICKET_PER_DAY', 'True', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (34, 'SYS', 'RES_TABLESTAT_RESET_BY_PERIOD', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (35, 'SYS', 'SHOW_CUST_LASTNAME', 'True', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (36, 'SYS', 'LASTNAME_FIRST', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (37, 'SYS', 'PHONE_NO_NEWRESV_MANDATORY', 'True', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (38, 'SYS', 'AUTO_NOSHOW_MGT', 'True', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (39, 'SYS', 'ALLOW_TABLE_SHARING', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (40, 'SYS', 'ALLOW_OPEN_TABLE_NO_RES', 'True', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (41, 'SYS', 'CONFIRM_OPEN_TABLE_NO_RES', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (42, 'SYS', 'ALL_SERVE_BEFORE_CHECK', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (43, 'SYS', 'AUTO_DEPLETE_INVENTORY', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (44, 'SYS', 'DEPLETE_INV_WHEN_CLOSECHECK', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (45, 'SYS', 'DEPLETE_INV_WHEN_SERVE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (46, 'SYS', 'MANUAL_DAY_CLOSE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (47, 'SYS', 'MANUAL_PERIOD_CLOSE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (48, 'SYS', 'TABLESTAT_RESET_BY_DAYCLOSE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (49, 'SYS', 'LAYOUT_SHOW_ARRIVE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (50, 'SYS', 'WAITLIST_SELECT_MULTI_TABLES', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (51, 'SYS', 'WAITLIST_PRINT_ESTIMATE_WAIT', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (52, 'SYS', 'WAITLIST_SELECT_VENUE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (53, 'SYS', 'SHOW_SETTLE_CHECK_LAYOUT', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (54, 'SYS', 'REQCHECK_PRINT_INVOICE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (55, 'SYS', 'MAXIMIZE_WINDOWS', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (56, 'SYS', 'BLIND_SETTLE_CASH_TENDER', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (57, 'SYS', 'SHOW_EXTRA', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (58, 'SYS', 'SHOW_SURCHARGE', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (59, 'OPT', 'RESV_SHOW_SPECIAL_DATE', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (60, 'OPT', 'RESV_SHOW_ROOM_NO', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (61, 'OPT', 'RESV_SHOW_DEPOSIT', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (62, 'OPT', 'RESV_SHOW_ADULT', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (63, 'OPT', 'RESV_SHOW_CCINFO', 'False', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (64, 'SETUP', 'STATUS', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (65, 'UDF', 'CUST_UDF1', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (66, 'UDF', 'CUST_UDF2', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (67, 'UDF', 'CUST_UDF3', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (68, 'UDF', 'CUST_UDF4', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (69, 'UDF', 'CUST_UDF5', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (70, 'UDF', 'CUST_UDF6', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (71, 'UDF', 'CUST_UDF7', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (72, 'UDF', 'CUST_UDF8', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (73, 'UDF', 'SVRI_UDF1', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (74, 'UDF', 'SVRI_UDF2', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (75, 'UDF', 'RESV_UDF1', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (76, 'UDF', 'RESV_UDF2', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (77, 'COLOR', 'TABLE_AVAILABLE', '65280', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (78, 'COLOR', 'TABLE_BLOCKED', '8421504', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (79, 'COLOR', 'TABLE_RESERVED', '65535', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (80, 'COLOR', 'TABLE_ARRIVED', '33023', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (81, 'COLOR', 'TABLE_ORDERED', '255', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (82, 'COLOR', 'TABLE_ASSIGNED', '16776960', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (83, 'COLOR', 'TABLE_BILLREQUEST', '16711935', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (84, 'COLOR', 'TABLE_BILLED', '16711680', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (85, 'COLOR', 'TABLE_SEATED', '8421631', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (86, 'UPL', 'COMPANY_INFO', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (87, 'UPL', 'SERVICE_INFO', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (88, 'UPL', 'EMAIL_TEMPLATE', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (89, 'UPL', 'CUST_INFO', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (90, 'UPL', 'APPT_COPY_APPT', 'Y', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (91, 'UPL', 'APPT_UPDATE_STAT', 'N', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (92, 'REST', 'CASHREGISTRY_STATUS', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (93, 'SYS', 'BK_REMIND_INTERVAL', '7', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (94, 'SYS', 'LAST_BACKUP_TIME', '', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (1, 'STAT', 'CURRENT_PERIOD', '0', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (2, 'SYS', 'NEXT_CHECK_NO', '1', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (3, 'SYS', 'ENABLE_KITCHEN_SYSTEM', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (4, 'PRN', 'DINE_PRINT_PREVIEW_RECEIPT', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (5, 'PRN', 'DINE_PRINT_PREVIEW_INVOICE', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (6, 'PRN', 'DINE_PRINT_PREVIEW_KITCHEN_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (7, 'PRN', 'DINE_PRINT_PREVIEW_ORDER_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (8, 'PRN', 'DINE_PRINT_PREVIEW_WAITING_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (9, 'PRN', 'DINE_PRINT_PREVIEW_TABLE_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (10, 'PRN', 'DINE_PRINT_PREVIEW_ORDER_SERVE_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (11, 'PRN', 'QS_PRINT_PREVIEW_RECEIPT', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (12, 'PRN', 'QS_PRINT_PREVIEW_INVOICE', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (13, 'PRN', 'QS_PRINT_PREVIEW_KITCHEN_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (14, 'PRN', 'QS_PRINT_PREVIEW_ORDER_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (15, 'PRN', 'DINE_DISABLE_PRINT_RECEIPT', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (16, 'PRN', 'DINE_DISABLE_PRINT_INVOICE', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (17, 'PRN', 'DINE_DISABLE_PRINT_KITCHEN_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (18, 'PRN', 'DINE_DISABLE_PRINT_ORDER_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (19, 'PRN', 'DINE_DISABLE_PRINT_WAITING_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (20, 'PRN', 'DINE_DISABLE_PRINT_TABLE_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (21, 'PRN', 'DINE_DISABLE_PRINT_ORDER_SERVE_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (22, 'PRN', 'QS_DISABLE_PRINT_RECEIPT', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (23, 'PRN', 'QS_DISABLE_PRINT_INVOICE', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (24, 'PRN', 'QS_DISABLE_PRINT_KITCHEN_TICKET', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (25, 'PRN', 'QS_DISABLE_PRINT_ORDER_LIST', 'False', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (26, 'SYS', 'CURRENT_ACCOUNT_DATE', '', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (27, 'SYS', 'LOCATE_TABLE_BY_DINEIN', '0', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (28, 'SYS', 'LOCATE_TABLE_BY_RESERVATION', '0', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (29, 'SYS', 'LOCATE_TABLE_BY_VIEWSTATUS', '0', 1);
INSERT OR IGNORE INTO l_sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (30, 'SYS', 'LOCATE_TABLE_BY_SETTLECHECK', '0', 1);
