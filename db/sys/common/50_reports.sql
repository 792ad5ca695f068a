-- The report catalogue: the groups of reports and the reports the picker offers, by system
-- type (-1 offered, 0 not). ReportId is the report's number; its code is also the right
-- that lets a login group run it.
CREATE TABLE IF NOT EXISTS ReportGroup (
    id             INTEGER PRIMARY KEY,
    isDinein1      INTEGER NOT NULL DEFAULT -1,
    isQuickService INTEGER NOT NULL DEFAULT -1,
    isReservation  INTEGER NOT NULL DEFAULT -1
);

CREATE TABLE IF NOT EXISTS ReportList (
    ReportId       INTEGER PRIMARY KEY,
    ReportCode     TEXT COLLATE NOCASE NOT NULL UNIQUE,
    ReportGroupid  INTEGER NOT NULL,
    isDinein1      INTEGER NOT NULL DEFAULT -1,
    isQuickService INTEGER NOT NULL DEFAULT -1,
    isReservation  INTEGER NOT NULL DEFAULT -1
);
CREATE INDEX IF NOT EXISTS ix_reportlist_group ON ReportList (ReportGroupid);

INSERT OR IGNORE INTO ReportGroup (id, isDinein1, isQuickService, isReservation) VALUES
    (1, -1, -1, -1),
    (2, -1, -1, -1),
    (3, -1, -1, -1),
    (4, -1, -1, -1);

INSERT OR IGNORE INTO ReportList (ReportId, ReportCode, ReportGroupid, isDinein1, isQuickService, isReservation) VALUES
    (0, 'RPT00', 1, -1, -1, -1),
    (1, 'RPT01', 1, -1, -1, -1),
    (2, 'RPT02', 1, -1, -1, -1),
    (3, 'RPT03', 1, -1, -1, -1),
    (4, 'RPT04', 1, -1, -1, -1),
    (5, 'RPT05', 1, -1, -1, -1),
    (6, 'RPT06', 1, -1, -1, -1),
    (7, 'RPT07', 1, -1, -1, -1),
    (8, 'RPT08', 1, -1, -1, -1),
    (9, 'RPT09', 1, -1, -1, -1),
    (11, 'RPT11', 1, -1, -1, -1),
    (12, 'RPT12', 1, -1, -1, -1),
    (13, 'RPT13', 1, -1, -1, -1),
    (14, 'RPT14', 1, -1, -1, -1),
    (15, 'RPT15', 1, -1, -1, -1),
    (16, 'RPT16', 1, -1, -1, -1),
    (17, 'RPT17', 1, -1, -1, -1),
    (18, 'RPT18', 1, -1, -1, -1),
    (20, 'RPT20', 1, -1, -1, -1),
    (21, 'RPT21', 2, -1, -1, -1),
    (22, 'RPT22', 2, -1, -1, -1),
    (23, 'RPT23', 3, -1, -1, -1),
    (24, 'RPT24', 2, -1, -1, -1),
    (25, 'RPT25', 2, -1, -1, -1),
    (26, 'RPT26', 2, -1, -1, -1),
    (27, 'RPT27', 2, -1, -1, -1),
    (28, 'RPT28', 2, -1, -1, -1),
    (29, 'RPT29', 1, -1, -1, -1),
    (30, 'RPT30', 3, -1, -1, -1),
    (31, 'RPT31', 3, 0, 0, -1),
    (32, 'RPT32', 1, -1, -1, -1),
    (33, 'RPT33', 3, 0, 0, -1),
    (34, 'RPT34', 2, -1, 0, -1),
    (35, 'RPT35', 4, -1, -1, -1),
    (36, 'RPT36', 4, -1, -1, -1),
    (37, 'RPT37', 4, -1, -1, -1),
    (38, 'RPT38', 4, -1, -1, -1),
    (39, 'RPT39', 4, -1, -1, -1);

-- Each report's code is a right of the REPORT group; the main database's P_FunctionCode
-- repeats them with the same ids (5000 + the report's number).
INSERT OR IGNORE INTO P_SystemFunction (id, FunctionCode, FunctionGroupID, SysMenuCode, RoleIdList, isDineIn, isQuickService, isReservation) VALUES
    (5000, 'RPT00', 6, NULL, '1,2', -1, -1, -1),
    (5001, 'RPT01', 6, NULL, '1,2', -1, -1, -1),
    (5002, 'RPT02', 6, NULL, '1,2', -1, -1, -1),
    (5003, 'RPT03', 6, NULL, '1,2', -1, -1, -1),
    (5004, 'RPT04', 6, NULL, '1,2', -1, -1, -1),
    (5005, 'RPT05', 6, NULL, '1,2', -1, -1, -1),
    (5006, 'RPT06', 6, NULL, '1,2', -1, -1, -1),
    (5007, 'RPT07', 6, NULL, '1,2', -1, -1, -1),
    (5008, 'RPT08', 6, NULL, '1,2', -1, -1, -1),
    (5009, 'RPT09', 6, NULL, '1,2', -1, -1, -1),
    (5011, 'RPT11', 6, NULL, '1,2', -1, -1, -1),
    (5012, 'RPT12', 6, NULL, '1,2', -1, -1, -1),
    (5013, 'RPT13', 6, NULL, '1,2', -1, -1, -1),
    (5014, 'RPT14', 6, NULL, '1,2', -1, -1, -1),
    (5015, 'RPT15', 6, NULL, '1,2', -1, -1, -1),
    (5016, 'RPT16', 6, NULL, '1,2', -1, -1, -1),
    (5017, 'RPT17', 6, NULL, '1,2', -1, -1, -1),
    (5018, 'RPT18', 6, NULL, '1,2', -1, -1, -1),
    (5020, 'RPT20', 6, NULL, '1,2', -1, -1, -1),
    (5021, 'RPT21', 6, NULL, '1,2', -1, -1, -1),
    (5022, 'RPT22', 6, NULL, '1,2', -1, -1, -1),
    (5023, 'RPT23', 6, NULL, '1,2', -1, -1, -1),
    (5024, 'RPT24', 6, NULL, '1,2', -1, -1, -1),
    (5025, 'RPT25', 6, NULL, '1,2', -1, -1, -1),
    (5026, 'RPT26', 6, NULL, '1,2', -1, -1, -1),
    (5027, 'RPT27', 6, NULL, '1,2', -1, -1, -1),
    (5028, 'RPT28', 6, NULL, '1,2', -1, -1, -1),
    (5029, 'RPT29', 6, NULL, '1,2', -1, -1, -1),
    (5030, 'RPT30', 6, NULL, '1,2', -1, -1, -1),
    (5031, 'RPT31', 6, NULL, '1,2', 0, 0, -1),
    (5032, 'RPT32', 6, NULL, '1,2', -1, -1, -1),
    (5033, 'RPT33', 6, NULL, '1,2', 0, 0, -1),
    (5034, 'RPT34', 6, NULL, '1,2', -1, 0, -1),
    (5035, 'RPT35', 6, NULL, '1,2', -1, -1, -1),
    (5036, 'RPT36', 6, NULL, '1,2', -1, -1, -1),
    (5037, 'RPT37', 6, NULL, '1,2', -1, -1, -1),
    (5038, 'RPT38', 6, NULL, '1,2', -1, -1, -1),
    (5039, 'RPT39', 6, NULL, '1,2', -1, -1, -1);
