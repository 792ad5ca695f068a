-- What the table screen reads besides the tables of other subsystems: checks with the tables
-- they stand on, and the indexes that keep its refresh to the day shown.

-- One row per check and table of a floor plan the check is linked to (P_ResTableCheck), with
-- the table's stored status. Columns: CheckId, CheckSerial, checkstatus, CheckCreationTime,
-- CloseCheckTime, CheckDate, service_item_id (the check's meal period), ExpectedDuration,
-- NumberOfGuest, RequestCheck, booking_id, Table_id, TableStatus, FloorPlanId.
CREATE VIEW IF NOT EXISTS qryCheckFloorTables AS
SELECT c.id AS CheckId, c.CheckSerial, c.CheckStatus AS checkstatus, c.CheckCreationTime, c.CloseCheckTime,
       c.CheckDate, c.service_item_id, c.ExpectedDuration, c.NumberOfGuest, c.RequestCheck,
       rtc.booking_id, ft.Table_Id AS Table_id, t.TableStatus, ft.FloorPlanId
  FROM P_Check c
  JOIN P_ResTableCheck rtc ON rtc.CheckId = c.id
  JOIN P_FloorTables ft ON ft.Table_Id = rtc.table_id
  JOIN P_Tables t ON t.id = ft.Table_Id;

-- Checks closed within the day shown, without reading a year of closed checks.
CREATE INDEX IF NOT EXISTS ix_p_check_close ON P_Check (CheckStatus, CloseCheckTime);
-- Parties at their tables (ARRIVED, SEATED), found without reading every booking's table row.
CREATE INDEX IF NOT EXISTS ix_p_tablereserved_status ON P_TableReserved (ReserveStatus, ArrivalTime);

-- One row per check and each table it is linked to. Columns: CheckId, CheckSerial,
-- CheckStatus, CheckType, table_id, booking_id.
CREATE VIEW IF NOT EXISTS qryCheckTable2 AS
SELECT c.id AS CheckId, c.CheckSerial, c.CheckStatus, c.CheckType, rtc.table_id, rtc.booking_id
  FROM P_ResTableCheck rtc
  JOIN P_Check c ON c.id = rtc.CheckId;

-- When each placed table with a party at it is expected to be free: one row per table of a
-- floor plan. A party of a booking (arrived, seated or ordered) stays from its arrival (else its
-- booked moment) for the booking's duration; a dine-in check without a booking from its
-- creation for its expected duration, as the waiting list's estimate reads the parties of
-- qryQueueTableStatus. A table shared by several parties is free when the last one leaves.
-- Columns: Table_id, FloorPlanId, covers (the table's seats on the plan), smoke,
-- reservestarttime (the first party's start), expectedendtime.
CREATE VIEW IF NOT EXISTS qryTableEstimateWait AS
SELECT ft.Table_Id AS Table_id, ft.FloorPlanId, COALESCE(ft.Covers, 2) AS covers, ft.Smoke AS smoke,
       MIN(p.StartTime) AS reservestarttime, MAX(p.EndTime) AS expectedendtime
  FROM P_FloorTables ft
  JOIN (SELECT tr.table_id,
               COALESCE(tr.ArrivalTime, r.arrival_time, qv_datetime(r.calendar_date, r.schedule_time)) AS StartTime,
               qv_dateadd('n', COALESCE(r.duration, 0),
                          COALESCE(tr.ArrivalTime, r.arrival_time, qv_datetime(r.calendar_date, r.schedule_time))) AS EndTime
          FROM P_TableReserved tr
          JOIN P_Reservation r ON r.booking_id = tr.booking_id
         WHERE tr.ReserveStatus IN ('ARRIVED', 'SEATED', 'ORDERED')
        UNION ALL
        SELECT rtc.table_id, c.CheckCreationTime,
               qv_dateadd('n', COALESCE(c.ExpectedDuration, 0), c.CheckCreationTime)
          FROM P_Check c
          JOIN P_ResTableCheck rtc ON rtc.CheckId = c.id
         WHERE c.CheckStatus = 'O' AND c.CheckType = 'D' AND COALESCE(rtc.booking_id, 0) <= 0) p
    ON p.table_id = ft.Table_Id
 GROUP BY ft.FloorPlanId, ft.Table_Id;

-- The checks of a booking, for the check numbers the time grid writes on a seated party's bar.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_booking ON P_ResTableCheck (booking_id);
