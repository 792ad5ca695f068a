-- Waiting queues: bands of party sizes, each with its own ticket number series. The
-- queue editor keeps the fixed ids 1, 2 and 3.
CREATE TABLE IF NOT EXISTS P_WaitingQueue (
    id                INTEGER PRIMARY KEY,
    QueueName         TEXT COLLATE NOCASE,
    MinCovers         INTEGER NOT NULL DEFAULT 0,
    MaxCovers         INTEGER NOT NULL DEFAULT 0,
    TicketStartNumber INTEGER NOT NULL DEFAULT 1,
    isEnable          INTEGER NOT NULL DEFAULT 0,
    LastUpdated       TEXT,
    LastUpdatedBy     INTEGER,
    Posted            INTEGER NOT NULL DEFAULT 0,
    ChangePosted      INTEGER NOT NULL DEFAULT 0,
    SourceSiteId      REAL
);

-- The open tickets of a meal period within a window of business dates, as the waiting list
-- reads them on every refresh: a range on AccountDate in this partial index never touches
-- the year of assigned tickets.
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_open_window ON P_WaitingList (service_item_id, AccountDate)
    WHERE isAssigned = 0 AND RecStatus = 'SET';
