-- The check header with its table, booking and venue: one row per link of a check to a table
-- or booking (a check on two tables is two rows), and one row for a check without any link,
-- so that a check is never lost from a list by a missing link. Columns: every column of the
-- check a list or the split reads (ID, CheckSerial, CheckStatus, CheckType, isCombinedCheck,
-- service_item_id, NumberOfGuest, the four totals, ServerId, CheckDate, CheckCreationTime),
-- the link's booking_id and table_id, the table's TableName and its VenueId.
CREATE VIEW IF NOT EXISTS qryCheckHdr AS
SELECT k.id AS ID, k.CheckSerial, k.CheckStatus, k.CheckType, k.isCombinedCheck, k.service_item_id,
       k.NumberOfGuest, k.ItemSubTotal, k.SurchargeTotal, k.DiscountTotal, k.ExtraTotal, k.ServerId,
       k.CheckDate, k.CheckCreationTime, rc.id AS LinkId, rc.booking_id, rc.table_id,
       t.TableName, t.VenueId
  FROM P_Check k
  LEFT JOIN P_ResTableCheck rc ON rc.CheckId = k.id
  LEFT JOIN P_Tables t ON t.id = rc.table_id;

-- The check management list by creation time: a month of closed checks, or the open checks up
-- to a day, without reading the year.
CREATE INDEX IF NOT EXISTS ix_p_check_created ON P_Check (CheckCreationTime);
-- A server's checks (the default management list: the logged-in employee's open checks).
CREATE INDEX IF NOT EXISTS ix_p_check_server ON P_Check (ServerId, CheckStatus);
