-- Tables, floor plans, the tables placed on each plan, standing blocks and the plans each
-- meal period uses.

-- TableStatus: Null (free), SEATED, ORDERED, REQCHECK, BILLED (ARRIVED is read, never
-- written); isFull marks a shared table as taking no further party.
CREATE TABLE IF NOT EXISTS P_Tables (
    id            INTEGER PRIMARY KEY,
    VenueId       INTEGER,
    TableName     TEXT COLLATE NOCASE NOT NULL,
    Covers        INTEGER,
    Notes         TEXT COLLATE NOCASE,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    TableStatus   TEXT COLLATE NOCASE,
    isFull        INTEGER NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_tables_venue ON P_Tables (VenueId);

-- Positions and sizes in twips; the picture copy is "lo_<Id>_<LayoutImageFileName>" in
-- the database folder.
CREATE TABLE IF NOT EXISTS P_FloorPlan (
    Id                  INTEGER PRIMARY KEY,
    FloorPlanName       TEXT COLLATE NOCASE NOT NULL,
    VenueId             INTEGER,
    LayoutImageFileName TEXT COLLATE NOCASE,
    LayoutImageWidth    INTEGER,
    LayoutImageHeight   INTEGER,
    XPos                INTEGER,
    YPos                INTEGER,
    isDefault           INTEGER NOT NULL DEFAULT 0,
    rec_status          TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);

-- At most one row per (Table_Id, FloorPlanId).
CREATE TABLE IF NOT EXISTS P_FloorTables (
    Id            INTEGER PRIMARY KEY,
    Table_Id      INTEGER NOT NULL,
    FloorPlanId   INTEGER NOT NULL,
    Covers        INTEGER,
    Smoke         INTEGER NOT NULL DEFAULT 0,
    MemberOnly    INTEGER NOT NULL DEFAULT 0,
    Notes         TEXT COLLATE NOCASE,
    XPos          INTEGER,
    YPos          INTEGER,
    Shape         INTEGER,
    ShapeWidth    INTEGER,
    ShapeHeight   INTEGER,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_floortables_pair ON P_FloorTables (FloorPlanId, Table_Id);
-- The placements of one table: a check finds the plans of its table.
CREATE INDEX IF NOT EXISTS ix_p_floortables_table ON P_FloorTables (Table_Id, FloorPlanId);

-- A table blocked on one plan (status 1, the only value written).
CREATE TABLE IF NOT EXISTS P_Service_Table (
    id            INTEGER PRIMARY KEY,
    table_id      INTEGER NOT NULL,
    floorplan_id  INTEGER NOT NULL,
    status        INTEGER NOT NULL DEFAULT 1,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_service_table_plan ON P_Service_Table (floorplan_id, table_id);

-- The plan each venue uses in a meal period (one per venue and meal period).
CREATE TABLE IF NOT EXISTS P_MealPeriodFloorPlan (
    Id              INTEGER PRIMARY KEY,
    service_item_id INTEGER NOT NULL,
    FloorPlanId     INTEGER NOT NULL,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_mealperiodfloorplan ON P_MealPeriodFloorPlan (service_item_id, FloorPlanId);

-- One row per table placed on a plan: the placement (covers, smoke, position, shape) from
-- P_FloorTables, the name and status from P_Tables. venueid is the plan's venue,
-- TableVenueid the table's own.
CREATE VIEW IF NOT EXISTS qryTables AS
SELECT ft.Id AS id, ft.Table_Id AS Table_id, t.TableName AS tablename, ft.Smoke AS smoke, ft.MemberOnly,
       ft.Notes AS notes, ft.Covers AS covers, ft.XPos AS xpos, ft.YPos AS ypos, ft.Shape AS shape,
       ft.ShapeWidth AS shapeWidth, ft.ShapeHeight AS shapeHeight, ft.FloorPlanId AS FloorPlanid,
       t.TableStatus AS tablestatus, t.isFull, t.rec_status, fp.VenueId AS venueid, t.VenueId AS TableVenueid
  FROM P_FloorTables ft
  JOIN P_Tables t ON t.id = ft.Table_Id
  JOIN P_FloorPlan fp ON fp.Id = ft.FloorPlanId;
