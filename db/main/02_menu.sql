-- Workstations of the site and the broadcast messages the main menu shows.

-- One row per named workstation; the name is unique across the site (kept in upper case, at
-- most 30 characters).
CREATE TABLE IF NOT EXISTS S_Workstation (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    ComputerName TEXT COLLATE NOCASE NOT NULL UNIQUE CHECK (length(ComputerName) <= 30),
    SiteID       INTEGER
);

-- A message shown from ShowDateTime to ExpireDateTime, both ends included.
CREATE TABLE IF NOT EXISTS P_Message (
    id             INTEGER PRIMARY KEY,
    MessageBody    TEXT COLLATE NOCASE,
    ShowDateTime   TEXT,
    ExpireDateTime TEXT,
    LastUpdated    TEXT,
    LastUpdatedBy  INTEGER,
    Posted         INTEGER NOT NULL DEFAULT 0,
    ChangePosted   INTEGER NOT NULL DEFAULT 0,
    SourceSiteId   REAL
);
