-- Internet sync: one log row per upload run that reached an outcome.
CREATE TABLE IF NOT EXISTS Internet_log (
    Id          INTEGER PRIMARY KEY AUTOINCREMENT,
    logType     TEXT COLLATE NOCASE,
    LogDate     TEXT,
    LogMessage  TEXT COLLATE NOCASE,
    LogStatus   TEXT COLLATE NOCASE,
    BatchNumber INTEGER
);
CREATE INDEX IF NOT EXISTS ix_internet_log_date ON Internet_log (LogDate);
