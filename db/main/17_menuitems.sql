-- Meal periods: categories, their one service row each, and the meal periods proper.

CREATE TABLE IF NOT EXISTS P_MealPeriodCategory (
    MealPeriodCategoryId INTEGER PRIMARY KEY,
    category_name        TEXT COLLATE NOCASE NOT NULL UNIQUE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

CREATE TABLE IF NOT EXISTS P_MealPeriod (
    Service_id           INTEGER PRIMARY KEY,
    MealPeriodCategoryId INTEGER NOT NULL,
    Service_desc         TEXT COLLATE NOCASE,
    Full_desc            TEXT COLLATE NOCASE,
    accept_ibook         TEXT COLLATE NOCASE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_mealperiod_category ON P_MealPeriod (MealPeriodCategoryId);

-- Weekly hours are time texts "hh:mm AM/PM"; the next-day flag puts the end on the following day.
CREATE TABLE IF NOT EXISTS P_MealPeriodItem (
    Service_Item_Id INTEGER PRIMARY KEY,
    Service_id      INTEGER,
    service_item    TEXT COLLATE NOCASE,
    item_desc       TEXT COLLATE NOCASE,
    duration        INTEGER NOT NULL DEFAULT 0,
    effective_from  TEXT,
    effective_to    TEXT,
    accept_ibook    TEXT COLLATE NOCASE DEFAULT 'Y',
    upload          INTEGER NOT NULL DEFAULT -1,
    formula_id      INTEGER,
    user_field1     TEXT COLLATE NOCASE,
    user_field2     TEXT COLLATE NOCASE,
    rec_status      TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    mon_from_time   TEXT COLLATE NOCASE,
    mon_to_time     TEXT COLLATE NOCASE,
    mon_to_nextday  INTEGER NOT NULL DEFAULT 0,
    mon_rest        INTEGER NOT NULL DEFAULT 0,
    tue_from_time   TEXT COLLATE NOCASE,
    tue_to_time     TEXT COLLATE NOCASE,
    tue_to_nextday  INTEGER NOT NULL DEFAULT 0,
    tue_rest        INTEGER NOT NULL DEFAULT 0,
    wed_from_time   TEXT COLLATE NOCASE,
    wed_to_time     TEXT COLLATE NOCASE,
    wed_to_nextday  INTEGER NOT NULL DEFAULT 0,
    wed_rest        INTEGER NOT NULL DEFAULT 0,
    thu_from_time   TEXT COLLATE NOCASE,
    thu_to_time     TEXT COLLATE NOCASE,
    thu_to_nextday  INTEGER NOT NULL DEFAULT 0,
    thu_rest        INTEGER NOT NULL DEFAULT 0,
    fri_from_time   TEXT COLLATE NOCASE,
    fri_to_time     TEXT COLLATE NOCASE,
    fri_to_nextday  INTEGER NOT NULL DEFAULT 0,
    fri_rest        INTEGER NOT NULL DEFAULT 0,
    sat_from_time   TEXT COLLATE NOCASE,
    sat_to_time     TEXT COLLATE NOCASE,
    sat_to_nextday  INTEGER NOT NULL DEFAULT 0,
    sat_rest        INTEGER NOT NULL DEFAULT 0,
    sun_from_time   TEXT COLLATE NOCASE,
    sun_to_time     TEXT COLLATE NOCASE,
    sun_to_nextday  INTEGER NOT NULL DEFAULT 0,
    sun_rest        INTEGER NOT NULL DEFAULT 0,
    isAutoChange    INTEGER NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL,
    UNIQUE (Service_id, service_item)
);

-- Every category with its service and meal periods (a category without meal periods gives
-- one row with empty meal-period columns), and the name of the formula set.
-- MealPeriodDesc: "category - meal period", the name lists and titles show.
CREATE VIEW IF NOT EXISTS qryServiceDtls AS
SELECT c.category_name, c.MealPeriodCategoryId,
       s.Service_id AS Service_Id, s.Service_desc AS service_desc,
       i.Service_Item_Id AS Service_Item_Id, i.service_item, i.item_desc, i.duration, i.rec_status,
       i.effective_from, i.effective_to, i.accept_ibook, i.upload, i.formula_id, i.user_field1, i.user_field2,
       i.isAutoChange,
       i.mon_from_time, i.mon_to_time, i.mon_to_nextday, i.mon_rest,
       i.tue_from_time, i.tue_to_time, i.tue_to_nextday, i.tue_rest,
       i.wed_from_time, i.wed_to_time, i.wed_to_nextday, i.wed_rest,
       i.thu_from_time, i.thu_to_time, i.thu_to_nextday, i.thu_rest,
       i.fri_from_time, i.fri_to_time, i.fri_to_nextday, i.fri_rest,
       i.sat_from_time, i.sat_to_time, i.sat_to_nextday, i.sat_rest,
       i.sun_from_time, i.sun_to_time, i.sun_to_nextday, i.sun_rest,
       f.FormulaName,
       CASE WHEN i.Service_Item_Id IS NULL THEN NULL ELSE c.category_name || ' - ' || i.service_item END AS MealPeriodDesc
FROM P_MealPeriodCategory c
JOIN P_MealPeriod s ON s.MealPeriodCategoryId = c.MealPeriodCategoryId
LEFT JOIN P_MealPeriodItem i ON i.Service_id = s.Service_id
LEFT JOIN P_Formula f ON f.id = i.formula_id;

-- One row per meal period, in the form most screens list and name meal periods.
CREATE VIEW IF NOT EXISTS qryMealPeriod AS
SELECT i.Service_Item_Id AS service_item_id,
       c.category_name || ' - ' || i.service_item AS MealPeriodDesc,
       c.category_name, c.MealPeriodCategoryId, s.Service_id AS service_id, s.Service_desc AS service_desc,
       i.service_item, i.duration, i.rec_status, i.isAutoChange, i.effective_from, i.effective_to,
       i.mon_from_time, i.mon_to_time, i.mon_to_nextday, i.mon_rest,
       i.tue_from_time, i.tue_to_time, i.tue_to_nextday, i.tue_rest,
       i.wed_from_time, i.wed_to_time, i.wed_to_nextday, i.wed_rest,
       i.thu_from_time, i.thu_to_time, i.thu_to_nextday, i.thu_rest,
       i.fri_from_time, i.fri_to_time, i.fri_to_nextday, i.fri_rest,
       i.sat_from_time, i.sat_to_time, i.sat_to_nextday, i.sat_rest,
       i.sun_from_time, i.sun_to_time, i.sun_to_nextday, i.sun_rest,
       i.accept_ibook, i.upload, i.formula_id
FROM P_MealPeriodItem i
JOIN P_MealPeriod s ON s.Service_id = i.Service_id
JOIN P_MealPeriodCategory c ON c.MealPeriodCategoryId = s.MealPeriodCategoryId;
