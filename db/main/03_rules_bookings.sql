-- Bookings, future waiting entries, the tables they hold, waiting tickets, dated table
-- blocks, and the views the booking and table rules read.
-- Booking times: calendar_date is a date at 00:00:00, schedule_time a time of day on
-- 1899-12-30; the "AM/PM hh:mm" text exists only on screens and print-outs.

-- One row per booking. handle_status: SET, ARRIVED, CANCEL, NOSHOW, DELETED, UNASSIGN
-- (and NEW, DENY from the internet download). CCNumber holds the sealed card number.
CREATE TABLE IF NOT EXISTS P_Reservation (
    booking_id          INTEGER PRIMARY KEY,
    calendar_date       TEXT,
    schedule_time       TEXT,
    arrival_time        TEXT,
    duration            INTEGER,
    ReservedCovers      INTEGER,
    service_item_id     INTEGER,
    reservedtables      TEXT COLLATE NOCASE,
    reserveCustomerType INTEGER NOT NULL DEFAULT 0,
    DepositAmt          REAL NOT NULL DEFAULT 0,
    isCCGuarantee       INTEGER NOT NULL DEFAULT 0,
    CCName              TEXT COLLATE NOCASE,
    CCNumber            TEXT,
    CCTypeID            INTEGER,
    CCExpiry            TEXT COLLATE NOCASE,
    Contact_Phone1      TEXT COLLATE NOCASE,
    Contact_Phone2      TEXT COLLATE NOCASE,
    eMail               TEXT COLLATE NOCASE,
    email_cc            TEXT COLLATE NOCASE, -- the booking's own copy addresses, sent as blind copies
    Special_Instruction TEXT COLLATE NOCASE,
    SpecialDateId       INTEGER,
    isBirthday          INTEGER NOT NULL DEFAULT 0,
    AdultNo             INTEGER,
    ChildrenNo          INTEGER,
    InfantNo            INTEGER,
    RoomNo              TEXT COLLATE NOCASE,
    User_Field1         TEXT COLLATE NOCASE,
    User_Field2         TEXT COLLATE NOCASE,
    preference          TEXT COLLATE NOCASE,
    cust_id             INTEGER,
    nonmember_id        INTEGER,
    handle_status       TEXT COLLATE NOCASE NOT NULL DEFAULT 'SET',
    CustSpecialDateId   INTEGER,
    TakenBy             INTEGER,
    ConfirmBy           INTEGER,
    CancelBy            INTEGER,
    cancel_date         TEXT,
    isWalkin            INTEGER NOT NULL DEFAULT 0,
    Smoke               INTEGER NOT NULL DEFAULT 0,
    MarkFlag            REAL NOT NULL DEFAULT 0,
    FlagDate            TEXT,
    FlagBy              INTEGER,
    isConfirmed         INTEGER NOT NULL DEFAULT 0,
    ConfirmDate         TEXT,
    last_reminder_send_date     TEXT,
    last_notification_send_date TEXT,
    Departure_time      TEXT,
    book_type           TEXT COLLATE NOCASE,
    ibook_status        TEXT COLLATE NOCASE,
    -- The web service's own booking number, and when and under which sync batch the download
    -- brought the booking in or cancelled it.
    ibooking_id         INTEGER,
    inet_download_date  TEXT,
    download_batch_number INTEGER,
    book_date           TEXT DEFAULT (qv_now()),
    isNewInetResv       INTEGER NOT NULL DEFAULT 0,
    ChangeUploaded      INTEGER NOT NULL DEFAULT 0,
    LastUploadDateTime  TEXT,
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
CREATE INDEX IF NOT EXISTS ix_p_reservation_date ON P_Reservation (calendar_date, service_item_id);
-- The rare bookings that last more than a day, which a window of the moment may still hold
-- whatever their date.
CREATE INDEX IF NOT EXISTS ix_p_reservation_longstay ON P_Reservation (calendar_date) WHERE duration > 1440;
-- A guest's bookings by status (visits are the ARRIVED ones).
CREATE INDEX IF NOT EXISTS ix_p_reservation_cust_status ON P_Reservation (cust_id, handle_status);
CREATE INDEX IF NOT EXISTS ix_p_reservation_nonmember_status ON P_Reservation (nonmember_id, handle_status);

-- Future waiting entries: the shape of a booking with a key sequence of its own.
CREATE TABLE IF NOT EXISTS P_ResWaiting (
    booking_id          INTEGER PRIMARY KEY,
    calendar_date       TEXT,
    schedule_time       TEXT,
    arrival_time        TEXT,
    duration            INTEGER,
    ReservedCovers      INTEGER,
    service_item_id     INTEGER,
    reservedtables      TEXT COLLATE NOCASE,
    reserveCustomerType INTEGER NOT NULL DEFAULT 0,
    DepositAmt          REAL NOT NULL DEFAULT 0,
    isCCGuarantee       INTEGER NOT NULL DEFAULT 0,
    CCName              TEXT COLLATE NOCASE,
    CCNumber            TEXT,
    CCTypeID            INTEGER,
    CCExpiry            TEXT COLLATE NOCASE,
    Contact_Phone1      TEXT COLLATE NOCASE,
    Contact_Phone2      TEXT COLLATE NOCASE,
    eMail               TEXT COLLATE NOCASE,
    Special_Instruction TEXT COLLATE NOCASE,
    SpecialDateId       INTEGER,
    isBirthday          INTEGER NOT NULL DEFAULT 0,
    AdultNo             INTEGER,
    ChildrenNo          INTEGER,
    InfantNo            INTEGER,
    RoomNo              TEXT COLLATE NOCASE,
    User_Field1         TEXT COLLATE NOCASE,
    User_Field2         TEXT COLLATE NOCASE,
    preference          TEXT COLLATE NOCASE,
    cust_id             INTEGER,
    nonmember_id        INTEGER,
    handle_status       TEXT COLLATE NOCASE NOT NULL DEFAULT 'SET',
    CustSpecialDateId   INTEGER,
    TakenBy             INTEGER,
    ConfirmBy           INTEGER,
    CancelBy            INTEGER,
    cancel_date         TEXT,
    isWalkin            INTEGER NOT NULL DEFAULT 0,
    Smoke               INTEGER NOT NULL DEFAULT 0,
    MarkFlag            REAL NOT NULL DEFAULT 0,
    FlagDate            TEXT,
    FlagBy              INTEGER,
    isConfirmed         INTEGER NOT NULL DEFAULT 0,
    ConfirmDate         TEXT,
    last_reminder_send_date     TEXT,
    last_notification_send_date TEXT,
    Departure_time      TEXT,
    book_type           TEXT COLLATE NOCASE,
    ibook_status        TEXT COLLATE NOCASE,
    book_date           TEXT DEFAULT (qv_now()),
    isNewInetResv       INTEGER NOT NULL DEFAULT 0,
    ChangeUploaded      INTEGER NOT NULL DEFAULT 0,
    LastUploadDateTime  TEXT,
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
CREATE INDEX IF NOT EXISTS ix_p_reswaiting_date ON P_ResWaiting (calendar_date, service_item_id);

-- One row per table of a booking. ReserveStatus: SET, KEEP, PAST, ARRIVED, SEATED,
-- ORDERED, CANCEL; a row written without one is SET, not yet kept.
CREATE TABLE IF NOT EXISTS P_TableReserved (
    id            INTEGER PRIMARY KEY,
    booking_id    INTEGER NOT NULL,
    table_id      INTEGER NOT NULL,
    covers        INTEGER,
    ReserveStatus TEXT COLLATE NOCASE NOT NULL DEFAULT 'SET',
    ArrivalTime   TEXT,
    curKeepCount  INTEGER NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_tablereserved_booking ON P_TableReserved (booking_id, table_id);
CREATE INDEX IF NOT EXISTS ix_p_tablereserved_table ON P_TableReserved (table_id, ReserveStatus);
-- The parties at the tables now, among every booking table row ever written (a partial index
-- keeps its statistics to those few rows, so the planner trusts it).
CREATE INDEX IF NOT EXISTS ix_p_tablereserved_attable ON P_TableReserved (table_id)
    WHERE ReserveStatus IN ('ARRIVED','ORDERED','SEATED');

-- One row per waiting ticket. AccountDate is the business date at 00:00:00, ArrivalTime a
-- time of day on 1899-12-30. RecStatus starts SET (open).
CREATE TABLE IF NOT EXISTS P_WaitingList (
    id                  INTEGER PRIMARY KEY,
    QueueSequence       INTEGER,
    VenueId             INTEGER,
    AccountDate         TEXT,
    service_item_id     INTEGER,
    Cust_id             INTEGER,
    nonmember_id        INTEGER,
    Cust_Name           TEXT COLLATE NOCASE,
    Cust_LastName       TEXT COLLATE NOCASE,
    Title               TEXT COLLATE NOCASE,
    Contact_Phone1      TEXT COLLATE NOCASE,
    Contact_Phone2      TEXT COLLATE NOCASE,
    email               TEXT COLLATE NOCASE,
    Notes               TEXT COLLATE NOCASE,
    Preference          TEXT COLLATE NOCASE,
    ReserveCustomerType INTEGER NOT NULL DEFAULT 0,
    Covers              INTEGER,
    duration            INTEGER,
    EstimateWait        INTEGER,
    CalculatedWait      INTEGER,
    WaitTableId         INTEGER,
    ArrivalTime         TEXT,
    isWalkin            INTEGER NOT NULL DEFAULT 0,
    isSmoke             INTEGER NOT NULL DEFAULT 0,
    isTableShare        INTEGER NOT NULL DEFAULT 0,
    Booking_Id          INTEGER,
    RecStatus           TEXT COLLATE NOCASE NOT NULL DEFAULT 'SET',
    isAssigned          INTEGER NOT NULL DEFAULT 0,
    AssignTime          TEXT,
    MarkFlag            REAL NOT NULL DEFAULT 0,
    FlagDate            TEXT,
    FlagBy              INTEGER,
    RecCreationDate     TEXT DEFAULT (qv_now()),
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_seq ON P_WaitingList (Covers, service_item_id, AccountDate);
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_booking ON P_WaitingList (Booking_Id);
-- A business day's tickets, and the tickets still waiting in a meal period (the floor plan's
-- count reads the day through a formatted date, which no index holds: the few open tickets
-- are found in this partial index whatever the length of the list's history).
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_date ON P_WaitingList (AccountDate, service_item_id);
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_open ON P_WaitingList (service_item_id)
    WHERE isAssigned = 0 AND RecStatus NOT IN ('DELETED', 'CANCEL');

-- Dated table blocks and releases (kept by the floor plan's block actions). Status 1
-- blocks the table on calendar_date (all day when service_item_id is Null, else within
-- BlockFromTime..BlockToTime); Status 0 lifts the table's standing plan block on that date
-- for service_item_id only.
CREATE TABLE IF NOT EXISTS P_BlockedServiceTableDate (
    id              INTEGER PRIMARY KEY,
    calendar_date   TEXT,
    service_item_id INTEGER,
    table_id        INTEGER NOT NULL,
    BlockFromTime   TEXT,
    BlockToTime     TEXT,
    Status          INTEGER NOT NULL DEFAULT 1,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_blockedservicetabledate ON P_BlockedServiceTableDate (calendar_date, table_id);

-- One row per table of a booking: the table row, its booking and the table's name and status.
-- Columns: id (the table row), booking_id, table_id, tablename, VenueId, TableStatus,
-- service_item_id, calendar_date, schedule_time, duration, handle_status, ReserveStatus,
-- ArrivalTime, curKeepCount, covers (the table row's), reservedcovers (the party's),
-- ReserveCustomerType, MarkFlag, isConfirmed, CustSpecialDateId, SpecialDateId, isBirthday.
CREATE VIEW IF NOT EXISTS qryReservedTables AS
SELECT tr.id, tr.booking_id, tr.table_id, t.TableName AS tablename, t.VenueId, t.TableStatus,
       r.service_item_id, r.calendar_date, r.schedule_time, r.duration, r.handle_status,
       tr.ReserveStatus, tr.ArrivalTime, tr.curKeepCount, tr.covers, r.ReservedCovers AS reservedcovers,
       r.reserveCustomerType AS ReserveCustomerType, r.MarkFlag, r.isConfirmed, r.CustSpecialDateId,
       r.SpecialDateId, r.isBirthday
  FROM P_TableReserved tr
  JOIN P_Reservation r ON r.booking_id = tr.booking_id
  LEFT JOIN P_Tables t ON t.id = tr.table_id;

-- Booking table rows with the window they occupy: reservestarttime is the booking's date
-- plus its time of day, ExpectedEndTime that plus the booking's duration in minutes.
-- Columns: booking_id, table_id, ReserveStatus, service_item_id, calendar_date, duration,
-- reservestarttime, ExpectedEndTime.
CREATE VIEW IF NOT EXISTS qryReservedTablesDuration AS
SELECT tr.booking_id, tr.table_id, tr.ReserveStatus, r.service_item_id, r.calendar_date, r.duration,
       qv_datetime(r.calendar_date, r.schedule_time) AS reservestarttime,
       qv_dateadd('n', COALESCE(r.duration, 0), qv_datetime(r.calendar_date, r.schedule_time)) AS ExpectedEndTime
  FROM P_TableReserved tr
  JOIN P_Reservation r ON r.booking_id = tr.booking_id;

-- Covers of the parties at each table now: booking table rows that have arrived, been
-- seated or ordered (each row carries its party's whole size). Columns: table_id, SumCovers.
CREATE VIEW IF NOT EXISTS qryTableResArriveCount AS
SELECT tr.table_id, SUM(COALESCE(tr.covers, 0)) AS SumCovers
  FROM P_TableReserved tr
 WHERE tr.ReserveStatus IN ('ARRIVED', 'SEATED', 'ORDERED')
 GROUP BY tr.table_id;

-- One row per placed table of each waiting queue (a table belongs to the queue whose covers
-- band holds the table's seats on its plan) with the party occupying it, if any. ArrivalTime
-- is the moment the party arrived, else its booked moment. Columns: id (P_FloorTables row),
-- Table_Id, Tablename, VenueId, QueueId, FloorPlanId, TableSmoke, MemberOnly, Tablecovers (the
-- table's seats on the plan), seated (the party's covers at it), booking_id, ReserveStatus,
-- ArrivalTime, duration.
CREATE VIEW IF NOT EXISTS qryQueueTableStatus AS
SELECT ft.Id AS id, ft.Table_Id, t.TableName AS Tablename, fp.VenueId, q.id AS QueueId, ft.FloorPlanId,
       ft.Smoke AS TableSmoke, ft.MemberOnly, COALESCE(ft.Covers, 2) AS Tablecovers, COALESCE(tr.covers, 0) AS seated,
       tr.booking_id, tr.ReserveStatus,
       COALESCE(tr.ArrivalTime, r.arrival_time, qv_datetime(r.calendar_date, r.schedule_time)) AS ArrivalTime,
       r.duration
  FROM P_FloorTables ft
  JOIN P_FloorPlan fp ON fp.Id = ft.FloorPlanId
  JOIN P_Tables t ON t.id = ft.Table_Id AND t.rec_status = 'A'
  JOIN P_WaitingQueue q ON COALESCE(ft.Covers, 2) BETWEEN q.MinCovers AND q.MaxCovers
  LEFT JOIN P_TableReserved tr ON tr.table_id = ft.Table_Id AND tr.ReserveStatus IN ('ARRIVED', 'SEATED', 'ORDERED')
  LEFT JOIN P_Reservation r ON r.booking_id = tr.booking_id;

-- The parties at the placed tables now, whatever their size (the shared-table waiting list
-- has one queue for all): the columns of qryQueueTableStatus without QueueId, one row per
-- booking table row that has arrived, been seated or ordered.
CREATE VIEW IF NOT EXISTS qryReservedTableStatus AS
SELECT ft.Id AS id, ft.Table_Id, t.TableName AS Tablename, fp.VenueId, ft.FloorPlanId, ft.Smoke AS TableSmoke,
       ft.MemberOnly, COALESCE(ft.Covers, 2) AS Tablecovers, COALESCE(tr.covers, 0) AS seated, tr.booking_id,
       tr.ReserveStatus,
       COALESCE(tr.ArrivalTime, r.arrival_time, qv_datetime(r.calendar_date, r.schedule_time)) AS ArrivalTime,
       r.duration
  FROM P_TableReserved tr
  JOIN P_FloorTables ft ON ft.Table_Id = tr.table_id
  JOIN P_FloorPlan fp ON fp.Id = ft.FloorPlanId
  JOIN P_Tables t ON t.id = ft.Table_Id AND t.rec_status = 'A'
  LEFT JOIN P_Reservation r ON r.booking_id = tr.booking_id
 WHERE tr.ReserveStatus IN ('ARRIVED', 'SEATED', 'ORDERED');

-- Every placed table of the meal periods' floor plans with what the waiting list offers by:
-- Seated is the covers of the parties at the table now (Null when none). Columns: Table_id,
-- tablename, covers (seats on the plan), smoke, MemberOnly, venuename, VenueId, Seated, notes,
-- tablestatus (Null = free), rec_status, service_item_id, FloorPlanId, isfull.
CREATE VIEW IF NOT EXISTS qryTableInfo AS
SELECT t.id AS Table_id, t.TableName AS tablename, COALESCE(ft.Covers, t.Covers, 2) AS covers, ft.Smoke AS smoke,
       ft.MemberOnly, v.VenueName AS venuename, t.VenueId, ac.SumCovers AS Seated, t.Notes AS notes,
       t.TableStatus AS tablestatus, t.rec_status, mfp.service_item_id, ft.FloorPlanId, t.isFull AS isfull
  FROM P_MealPeriodFloorPlan mfp
  JOIN P_FloorTables ft ON ft.FloorPlanId = mfp.FloorPlanId
  JOIN P_Tables t ON t.id = ft.Table_Id
  LEFT JOIN P_Venue v ON v.id = t.VenueId
  LEFT JOIN qryTableResArriveCount ac ON ac.table_id = t.id;
