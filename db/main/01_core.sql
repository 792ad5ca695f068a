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
