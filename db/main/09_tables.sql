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
