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
