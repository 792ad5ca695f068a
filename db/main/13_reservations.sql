-- Expected stay of a party by meal period and size (12 stands for 12 covers or more).
CREATE TABLE IF NOT EXISTS P_MealPeriodDuration (
    id               INTEGER PRIMARY KEY,
    service_item_id  INTEGER NOT NULL,
    Covers           INTEGER NOT NULL,
    ExpectedDuration INTEGER NOT NULL,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL,
    UNIQUE (service_item_id, Covers)
);
