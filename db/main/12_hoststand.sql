-- The views the host stand, the reserved-table change and the booking picker read, and the
-- indexes that find the day's checks without reading a year of them. (The parties still at
-- their tables from earlier days are found by the floor plan's index on P_TableReserved
-- (ReserveStatus, ArrivalTime).)

-- The open checks, found among a year of closed ones whatever the planner's statistics say.
CREATE INDEX IF NOT EXISTS ix_p_check_open ON P_Check (CheckDate) WHERE CheckStatus = 'O';
-- The checks opened on a day (the billed tables of the day).
CREATE INDEX IF NOT EXISTS ix_p_check_created ON P_Check (CheckCreationTime);
-- The first link row of a check on a table (qryCheckTable), found from the check.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_check_table ON P_ResTableCheck (CheckId, table_id);

-- Every booking with its guest (qryReservationAll) comes with the booking form's views.

-- qryReserveCustomer, a booking with each of its table rows and its guest, is created with the
-- printing views (the table ticket reads it too).

-- One row per check and table it stands on (the first link row of that pair), with the check's
-- guest and the table's venue: the member's name in title, cust_name and cust_lastname, the
-- non-member's in nonmbrtitle, nonmbrcustname and nonmbrcustlastname.
-- Columns: table_id, venueid, id (the check), CheckSerial, CheckDate (also Checkdate),
-- CheckCreationTime, CheckStatus, RequestCheck, NumberOfGuest, service_item_id, booking_id,
-- title, cust_name, cust_lastname, nonmbrtitle, nonmbrcustname, nonmbrcustlastname.
CREATE VIEW IF NOT EXISTS qryCheckTable AS
SELECT rc.table_id, t.VenueId AS venueid, k.id, k.CheckSerial, k.CheckDate, k.CheckCreationTime, k.CheckStatus,
       k.RequestCheck, k.NumberOfGuest, k.service_item_id, rc.booking_id,
       c.title, c.cust_name, c.cust_lastname,
       n.title AS nonmbrtitle, n.cust_name AS nonmbrcustname, n.cust_lastname AS nonmbrcustlastname
  FROM P_Check k
  JOIN P_ResTableCheck rc ON rc.CheckId = k.id
       AND rc.id = (SELECT MIN(x.id) FROM P_ResTableCheck x WHERE x.CheckId = rc.CheckId AND x.table_id = rc.table_id)
  LEFT JOIN P_Tables t ON t.id = rc.table_id
  LEFT JOIN P_Customer c ON c.cust_id = k.Cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = k.NonMember_Id;
