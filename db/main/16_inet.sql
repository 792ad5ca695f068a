-- Every web update finds its booking by the web number; the sync log lists a batch.
CREATE INDEX IF NOT EXISTS ix_p_reservation_ibooking ON P_Reservation (ibooking_id);
-- Both hold only the web's bookings: over every booking, once the engine has counted the rows
-- (PRAGMA optimize), a batch number or the web's booking type looks shared by the whole table,
-- and the sync log and the change upload would read every booking instead.
CREATE INDEX IF NOT EXISTS ix_p_reservation_webbatch ON P_Reservation (download_batch_number)
    WHERE download_batch_number IS NOT NULL;
-- The change upload picks the internet bookings not uploaded since they changed.
CREATE INDEX IF NOT EXISTS ix_p_reservation_webupload ON P_Reservation (handle_status, ChangeUploaded)
    WHERE book_type = 'I';
CREATE INDEX IF NOT EXISTS ix_p_nonmbrcustomer_icust ON P_NonMbrCustomer (icust_id);
CREATE INDEX IF NOT EXISTS ix_internet_log_batch ON Internet_log (BatchNumber);

-- One row per booking with its member's and non-member's names and its meal period, for the
-- bookings a sync batch brought in: booking_id, calendar_date, schedule_time, handle_status,
-- ibook_status, inet_download_date, download_batch_number, cust_name (the member's, Null
-- without one), nonmbr_cust_name (the non-member's, Null without one), guest_name (the
-- member's name, else the non-member's), MealPeriodDesc ("category - meal period").
CREATE VIEW IF NOT EXISTS qryResvCustPeriod AS
SELECT r.booking_id, r.calendar_date, r.schedule_time, r.handle_status, r.ibook_status, r.inet_download_date,
       r.download_batch_number, r.ibooking_id, r.book_type, c.cust_name AS cust_name, n.cust_name AS nonmbr_cust_name,
       COALESCE(c.cust_name, n.cust_name) AS guest_name, m.MealPeriodDesc
FROM P_Reservation r
LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id
LEFT JOIN qryMealPeriod m ON m.service_item_id = r.service_item_id;
