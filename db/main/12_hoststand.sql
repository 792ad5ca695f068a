-- The views the host stand, the reserved-table change and the booking picker read, and the
-- indexes that find the day's checks without reading a year of them. (The parties still at
-- their tables from earlier days are found by the floor plan's index on P_TableReserved
-- (ReserveStatus, ArrivalTime).)

-- The open checks are found among a year of closed ones by the rules' partial index ix_p_check_open.
-- The checks opened on a day (the billed tables of the day).
CREATE INDEX IF NOT EXISTS ix_p_check_created ON P_Check (CheckCreationTime);
-- The first link row of a check on a table (qryCheckTable), found from the check.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_check_table ON P_ResTableCheck (CheckId, table_id);

-- Every booking with its guest (qryReservationAll) comes with the booking form's views.

-- qryReserveCustomer, a booking with each of its table rows and its guest, is created with the
-- printing views (the table ticket reads it too).

-- qryCheckTable, one row per check and table it stands on with its guest, comes with the
-- payment views (07_payment.sql), which add the money, request and split columns billing reads.
