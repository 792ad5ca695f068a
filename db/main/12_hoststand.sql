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

-- One row per booking with its guest. The guest is the member (P_Customer) for customer type
-- 0 and the non-member guest (P_NonMbrCustomer, the anonymous walk-in guest for walk-ins)
-- otherwise: title, cust_name, cust_lastname, membership_no (members only) and cust_id (the
-- member's cust_id for type 0, the non-member's id otherwise) follow that rule. venuename is
-- the venue of the booking's first table (Null once it holds none).
-- Columns: booking_id, calendar_date, schedule_time, arrival_time, duration, title, cust_name,
-- cust_lastname, membership_no, reservedtables, ReservedCovers, ReserveCustomerType, cust_id,
-- nonmember_id, preference, CustSpecialDateId, SpecialDateId, isBirthday, isConfirmed,
-- service_item_id, MarkFlag, FlagDate, FlagBy, handle_Status, isWalkin, book_type, book_date,
-- referral_source_id, venuename.
CREATE VIEW IF NOT EXISTS qryReservationAll AS
SELECT r.booking_id, r.calendar_date, r.schedule_time, r.arrival_time, r.duration,
       CASE WHEN r.reserveCustomerType = 0 THEN c.title ELSE n.title END AS title,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END AS cust_name,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END AS cust_lastname,
       CASE WHEN r.reserveCustomerType = 0 THEN c.membership_no END AS membership_no,
       r.reservedtables, r.ReservedCovers, r.reserveCustomerType AS ReserveCustomerType,
       CASE WHEN r.reserveCustomerType = 0 THEN r.cust_id ELSE r.nonmember_id END AS cust_id,
       r.nonmember_id, r.preference, r.CustSpecialDateId, r.SpecialDateId, r.isBirthday, r.isConfirmed,
       r.service_item_id, r.MarkFlag, r.FlagDate, r.FlagBy, r.handle_status AS handle_Status, r.isWalkin,
       r.book_type, r.book_date,
       CASE WHEN r.reserveCustomerType = 0 THEN c.referral_source_id ELSE n.referral_source_id END AS referral_source_id,
       (SELECT v.VenueName FROM P_TableReserved x JOIN P_Tables t ON t.id = x.table_id JOIN P_Venue v ON v.id = t.VenueId
         WHERE x.booking_id = r.booking_id ORDER BY x.id LIMIT 1) AS venuename
  FROM P_Reservation r
  LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id;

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
