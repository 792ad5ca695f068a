-- Expected stay of a party by meal period and size (12 stands for 12 covers or more).
CREATE TABLE IF NOT EXISTS P_MealPeriodDuration (
    id               INTEGER PRIMARY KEY,
    service_item_id  INTEGER NOT NULL,
    Covers           INTEGER NOT NULL,
    ExpectedDuration INTEGER NOT NULL,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL,
    UNIQUE (service_item_id, Covers)
);

-- Which columns a booking list shows: form 1 the booking history, 2 the reservation manager,
-- 3 the booking history of the member form. Rows come with the database; the column chooser
-- only switches disp_yn.
CREATE TABLE IF NOT EXISTS bk_disp_cols (
    formid      INTEGER NOT NULL,
    column_name TEXT NOT NULL,
    disp_yn     INTEGER NOT NULL DEFAULT -1,
    sort_order  INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (formid, column_name)
);
INSERT OR IGNORE INTO bk_disp_cols (formid, column_name, disp_yn, sort_order) VALUES
    (1, 'booking_id', -1, 1), (1, 'ibmark', -1, 2), (1, 'handle_status', -1, 3), (1, 'membership_no', -1, 4),
    (1, 'cust_name', -1, 5), (1, 'schedule_date', -1, 6), (1, 'schedule_time', -1, 7), (1, 'date_indicator', -1, 8),
    (1, 'meal_period', -1, 9), (1, 'ReservedCovers', -1, 10), (1, 'ReservedTables', -1, 11), (1, 'book_date', -1, 12),
    (1, 'SpecialDate', -1, 13), (1, 'ReferralSource', -1, 14), (1, 'last_reminder_send_date', 0, 15),
    (1, 'last_notification_send_date', 0, 16), (1, 'isConfirmed', -1, 17);

-- The booking lists page through every booking, newest date first; the status and meal
-- period ride along so a count over a range of dates reads the index alone.
CREATE INDEX IF NOT EXISTS ix_p_reservation_list
    ON P_Reservation (calendar_date DESC, schedule_time, booking_id, handle_status, service_item_id);

-- Every booking with its guest, member or not. cust_id is the guest's key of the booking's
-- type (a member's cust_id for type 0, the non-member's id otherwise; walk-ins point at the
-- anonymous guest), so a filter on it must name the type too; nonmember_id is the booking's
-- own column. venuename is the venue of the booking's first table. referral_source_id is
-- the non-member's.
CREATE VIEW IF NOT EXISTS qryReservationAll AS
SELECT r.booking_id, r.calendar_date, r.schedule_time, r.duration, r.handle_status, r.reservedtables, r.ReservedCovers,
       r.reserveCustomerType AS ReserveCustomerType,
       CASE WHEN r.reserveCustomerType = 0 THEN r.cust_id ELSE r.nonmember_id END AS cust_id,
       r.nonmember_id,
       CASE WHEN r.reserveCustomerType = 0 THEN c.title ELSE n.title END AS title,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END AS cust_name,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END AS cust_lastname,
       CASE WHEN r.reserveCustomerType = 0 THEN c.membership_no END AS membership_no,
       r.preference, r.CustSpecialDateId, r.SpecialDateId, r.isBirthday, r.isConfirmed, r.service_item_id,
       r.MarkFlag, r.FlagDate, r.isWalkin, r.book_type, r.book_date, r.last_reminder_send_date,
       r.last_notification_send_date,
       CASE WHEN r.reserveCustomerType = 0 THEN NULL ELSE n.referral_source_id END AS referral_source_id,
       (SELECT v.VenueName FROM P_TableReserved tr JOIN P_Tables t ON t.id = tr.table_id
          JOIN P_Venue v ON v.id = t.VenueId WHERE tr.booking_id = r.booking_id ORDER BY tr.id LIMIT 1) AS venuename
  FROM P_Reservation r
  LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id;

-- One member's booking as the booking form reads it: the booking, the member and the names of
-- the employees who took, confirmed, cancelled and flagged it. The contact columns are the
-- booking's own, else the member's.
CREATE VIEW IF NOT EXISTS qryReservationMbr AS
SELECT r.booking_id, r.calendar_date, r.schedule_time, r.handle_status, r.ReservedCovers, r.duration, r.reservedtables,
       c.membership_no, r.cust_id, c.cust_name, c.cust_lastname, c.title,
       COALESCE(NULLIF(r.Contact_Phone1, ''), c.contact_phone1) AS contact_phone1,
       COALESCE(NULLIF(r.Contact_Phone2, ''), c.contact_phone2) AS contact_phone2,
       COALESCE(NULLIF(r.eMail, ''), c.email) AS email,
       c.remark, r.preference, r.Smoke AS smoke, r.reserveCustomerType, r.isConfirmed,
       c.referral_source_id, c.ReferralDesc, r.DepositAmt, r.isCCGuarantee, r.CCName, r.CCNumber, r.CCTypeID AS CCTypeId,
       r.CCExpiry, r.SpecialDateId, r.AdultNo, r.ChildrenNo, r.InfantNo, r.RoomNo, r.User_Field1 AS user_field1,
       r.User_Field2 AS user_field2, r.CancelBy, ecl.EmployeeName AS CancelByName, r.TakenBy, et.EmpId, et.EmployeeName,
       r.book_date AS Book_date, r.cancel_date, r.ConfirmBy, ecf.EmployeeName AS ConfirmByName, r.ConfirmDate,
       r.last_reminder_send_date, r.last_notification_send_date, r.service_item_id, r.MarkFlag,
       efl.EmployeeName AS FlagByName, r.FlagDate, r.CustSpecialDateId, r.LastUpdatedBy, r.LastUpdated,
       r.Special_Instruction, r.nonmember_id, r.isWalkin, r.book_type
  FROM P_Reservation r
  LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
  LEFT JOIN P_Employee et ON et.EmployeeId = r.TakenBy
  LEFT JOIN P_Employee ecl ON ecl.EmployeeId = r.CancelBy
  LEFT JOIN P_Employee ecf ON ecf.EmployeeId = r.ConfirmBy
  LEFT JOIN P_Employee efl ON efl.EmployeeId = r.FlagBy;

-- One non-member's booking as the booking form reads it (id is the guest's P_NonMbrCustomer
-- key, custnotes the guest's notes).
CREATE VIEW IF NOT EXISTS qryReservationNonMbr AS
SELECT r.booking_id, r.calendar_date, r.schedule_time, r.handle_status, r.ReservedCovers, r.duration, r.reservedtables,
       n.id, n.cust_name, n.cust_lastname, n.title,
       COALESCE(NULLIF(r.Contact_Phone1, ''), n.contact_phone1) AS contact_phone1,
       COALESCE(NULLIF(r.Contact_Phone2, ''), n.contact_phone2) AS contact_phone2,
       COALESCE(NULLIF(r.eMail, ''), n.email) AS email,
       n.notes AS custnotes, r.preference, r.Smoke AS smoke, r.reserveCustomerType, r.isConfirmed,
       n.referral_source_id, n.ReferralDesc, r.DepositAmt, r.isCCGuarantee, r.CCName, r.CCNumber, r.CCTypeID AS CCTypeId,
       r.CCExpiry, r.SpecialDateId, r.AdultNo, r.ChildrenNo, r.InfantNo, r.RoomNo, r.User_Field1 AS user_field1,
       r.User_Field2 AS user_field2, r.CancelBy, ecl.EmployeeName AS CancelByName, r.TakenBy, et.EmpId, et.EmployeeName,
       r.book_date AS Book_date, r.ConfirmBy AS Confirmby, r.cancel_date, ecf.EmployeeName AS ConfirmByName, r.ConfirmDate,
       r.last_reminder_send_date, r.last_notification_send_date, r.service_item_id, r.MarkFlag,
       efl.EmployeeName AS FlagByName, r.FlagDate, r.CustSpecialDateId, r.LastUpdatedBy, r.LastUpdated,
       r.Special_Instruction, r.nonmember_id, r.cust_id, r.isWalkin, r.book_type
  FROM P_Reservation r
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id
  LEFT JOIN P_Employee et ON et.EmployeeId = r.TakenBy
  LEFT JOIN P_Employee ecl ON ecl.EmployeeId = r.CancelBy
  LEFT JOIN P_Employee ecf ON ecf.EmployeeId = r.ConfirmBy
  LEFT JOIN P_Employee efl ON efl.EmployeeId = r.FlagBy;

-- One future waiting entry with its guest, member (cust_id) or not (id = nonmember_id).
CREATE VIEW IF NOT EXISTS qryResWaitingDtls AS
SELECT w.booking_id, w.calendar_date, w.schedule_time, w.handle_status, w.ReservedCovers, w.duration,
       c.membership_no, w.nonmember_id AS id, w.cust_id,
       CASE WHEN w.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END AS cust_name,
       CASE WHEN w.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END AS cust_lastname,
       CASE WHEN w.reserveCustomerType = 0 THEN c.title ELSE n.title END AS title,
       COALESCE(NULLIF(w.Contact_Phone1, ''), CASE WHEN w.reserveCustomerType = 0 THEN c.contact_phone1 ELSE n.contact_phone1 END)
           AS contact_phone1,
       COALESCE(NULLIF(w.Contact_Phone2, ''), CASE WHEN w.reserveCustomerType = 0 THEN c.contact_phone2 ELSE n.contact_phone2 END)
           AS contact_phone2,
       COALESCE(NULLIF(w.eMail, ''), CASE WHEN w.reserveCustomerType = 0 THEN c.email ELSE n.email END) AS email,
       c.remark, n.notes AS custnotes, w.preference, w.Smoke AS smoke, w.reserveCustomerType, w.isConfirmed,
       CASE WHEN w.reserveCustomerType = 0 THEN c.referral_source_id ELSE n.referral_source_id END AS referral_source_id,
       CASE WHEN w.reserveCustomerType = 0 THEN c.ReferralDesc ELSE n.ReferralDesc END AS ReferralDesc,
       w.DepositAmt, w.isCCGuarantee, w.CCName, w.CCNumber, w.CCTypeID AS CCTypeId, w.CCExpiry, w.SpecialDateId,
       w.AdultNo, w.ChildrenNo, w.InfantNo, w.RoomNo, w.User_Field1 AS user_field1, w.User_Field2 AS user_field2,
       w.CancelBy, ecl.EmployeeName AS CancelByName, w.TakenBy, et.EmpId, et.EmployeeName, w.book_date AS Book_date,
       w.cancel_date, w.service_item_id, w.last_reminder_send_date, w.last_notification_send_date, w.MarkFlag,
       efl.EmployeeName AS FlagByName, w.FlagDate, w.CustSpecialDateId, w.LastUpdatedBy, w.LastUpdated,
       w.Special_Instruction, w.ConfirmBy, w.ConfirmDate, w.isWalkin, w.book_type
  FROM P_ResWaiting w
  LEFT JOIN P_Customer c ON c.cust_id = w.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = w.nonmember_id
  LEFT JOIN P_Employee et ON et.EmployeeId = w.TakenBy
  LEFT JOIN P_Employee ecl ON ecl.EmployeeId = w.CancelBy
  LEFT JOIN P_Employee efl ON efl.EmployeeId = w.FlagBy;

-- A guest's bookings by state: upcoming (SET, dated today or later by the database clock),
-- served (ARRIVED), no-shows and cancellations. Members by cust_id, non-members by
-- nonmember_id; walk-in bookings of the anonymous guest are not a guest's history.
CREATE VIEW IF NOT EXISTS qryCustReserveCount AS
SELECT cust_id,
       SUM(CASE WHEN handle_status = 'SET' AND calendar_date >= substr(qv_now(), 1, 10) || ' 00:00:00' THEN 1 ELSE 0 END)
           AS upcoming,
       SUM(CASE WHEN handle_status = 'ARRIVED' THEN 1 ELSE 0 END) AS served,
       SUM(CASE WHEN handle_status = 'NOSHOW' THEN 1 ELSE 0 END) AS noshow,
       SUM(CASE WHEN handle_status = 'CANCEL' THEN 1 ELSE 0 END) AS cancelled
  FROM P_Reservation
 WHERE reserveCustomerType = 0 AND cust_id IS NOT NULL
 GROUP BY cust_id;

CREATE VIEW IF NOT EXISTS qryNonMbrReserveCount AS
SELECT nonmember_id,
       SUM(CASE WHEN handle_status = 'SET' AND calendar_date >= substr(qv_now(), 1, 10) || ' 00:00:00' THEN 1 ELSE 0 END)
           AS upcoming,
       SUM(CASE WHEN handle_status = 'ARRIVED' THEN 1 ELSE 0 END) AS served,
       SUM(CASE WHEN handle_status = 'NOSHOW' THEN 1 ELSE 0 END) AS noshow,
       SUM(CASE WHEN handle_status = 'CANCEL' THEN 1 ELSE 0 END) AS cancelled
  FROM P_Reservation
 WHERE reserveCustomerType = 1 AND nonmember_id IS NOT NULL
 GROUP BY nonmember_id;

-- The reservation manager's columns (form 2) and the member form's booking history (form 3,
-- the booking history's columns).
INSERT OR IGNORE INTO bk_disp_cols (formid, column_name, disp_yn, sort_order) VALUES
    (2, 'booking_id', -1, 1), (2, 'membership_no', -1, 2), (2, 'date_indicator', 0, 3), (2, 'meal_period', -1, 4),
    (2, 'contact_phone1', -1, 5), (2, 'contact_phone2', 0, 6), (2, 'zip', 0, 7), (2, 'ReservedCovers', -1, 8),
    (2, 'ReservedTables', -1, 9), (2, 'duration', -1, 10), (2, 'venue_name', -1, 11),
    (2, 'last_reminder_send_date', 0, 12), (2, 'last_notification_send_date', 0, 13), (2, 'preference', -1, 14),
    (2, 'TakenBy', -1, 15), (2, 'book_date', -1, 16), (2, 'cancel_date', -1, 17), (2, 'CancelBy', -1, 18);
INSERT OR IGNORE INTO bk_disp_cols (formid, column_name, disp_yn, sort_order)
    SELECT 3, column_name, disp_yn, sort_order FROM bk_disp_cols WHERE formid = 1;

-- The reservation manager's list: one row per booking (ResType 0) and per future waiting entry
-- (ResType 1), with its guest, the employees who took, confirmed and cancelled it, and its
-- meal period. cust_id is the guest's key of the booking's type (a member's cust_id for type
-- 0, the non-member's id otherwise), so a customer filter names the type too; nonmember_id is
-- the row's own column. A booking is listed once whatever its tables: VenueId and
-- ReservedTableID are those of its first table row, TableName all its tables' names; a filter
-- on one table asks P_TableReserved itself. A waiting entry holds no table.
CREATE VIEW IF NOT EXISTS qryResResWaiting AS
SELECT 0 AS ResType, r.booking_id, r.book_type, r.handle_status, r.reserveCustomerType AS ReserveCustomerType, r.isWalkin,
       CASE WHEN r.reserveCustomerType = 0 THEN r.cust_id ELSE r.nonmember_id END AS cust_id, r.nonmember_id,
       (SELECT t.VenueId FROM P_TableReserved tr JOIN P_Tables t ON t.id = tr.table_id
         WHERE tr.booking_id = r.booking_id ORDER BY tr.id LIMIT 1) AS VenueId,
       r.service_item_id,
       (SELECT tr.table_id FROM P_TableReserved tr WHERE tr.booking_id = r.booking_id ORDER BY tr.id LIMIT 1)
           AS ReservedTableID,
       CASE WHEN r.reserveCustomerType = 0 THEN c.title ELSE n.title END AS title,
       CASE WHEN r.reserveCustomerType = 0 THEN c.membership_no END AS membership_no,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END AS cust_name,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END AS cust_lastname,
       CASE WHEN r.reserveCustomerType = 0 THEN c.dob END AS dob, CASE WHEN r.reserveCustomerType = 0 THEN c.zip END AS zip,
       r.CustSpecialDateId, r.SpecialDateId, r.isBirthday, r.calendar_date, r.schedule_time, r.book_date,
       r.ReservedCovers AS reservedcovers, r.reservedtables,
       (SELECT v.VenueName FROM P_TableReserved tr JOIN P_Tables t ON t.id = tr.table_id JOIN P_Venue v ON v.id = t.VenueId
         WHERE tr.booking_id = r.booking_id ORDER BY tr.id LIMIT 1) AS venuename,
       (SELECT group_concat(TableName, ', ') FROM (SELECT t.TableName FROM P_TableReserved tr
          JOIN P_Tables t ON t.id = tr.table_id WHERE tr.booking_id = r.booking_id ORDER BY tr.id)) AS TableName,
       m.MealPeriodDesc, r.duration, r.preference, r.Special_Instruction AS special_instruction, r.Smoke AS smoke,
       r.MarkFlag, r.FlagDate, r.isConfirmed, ecf.EmpId AS ConfirmByEmpId, ecf.EmployeeName AS ConfirmByName, r.ConfirmDate,
       ecl.EmpId AS CancelByEmpId, ecl.EmployeeName AS CancelByName, r.cancel_date AS Cancel_date,
       et.EmployeeName, r.ibook_status, r.ChangeUploaded, r.isNewInetResv, r.LastUploadDateTime,
       r.last_reminder_send_date, r.last_notification_send_date, r.Contact_Phone1 AS contact_phone1,
       r.Contact_Phone2 AS contact_phone2
  FROM P_Reservation r
  LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id
  LEFT JOIN qryMealPeriod m ON m.service_item_id = r.service_item_id
  LEFT JOIN P_Employee et ON et.EmployeeId = r.TakenBy
  LEFT JOIN P_Employee ecl ON ecl.EmployeeId = r.CancelBy
  LEFT JOIN P_Employee ecf ON ecf.EmployeeId = r.ConfirmBy
UNION ALL
SELECT 1, w.booking_id, w.book_type, w.handle_status, w.reserveCustomerType, w.isWalkin,
       CASE WHEN w.reserveCustomerType = 0 THEN w.cust_id ELSE w.nonmember_id END, w.nonmember_id, NULL, w.service_item_id,
       NULL, CASE WHEN w.reserveCustomerType = 0 THEN c.title ELSE n.title END,
       CASE WHEN w.reserveCustomerType = 0 THEN c.membership_no END,
       CASE WHEN w.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END,
       CASE WHEN w.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END,
       CASE WHEN w.reserveCustomerType = 0 THEN c.dob END, CASE WHEN w.reserveCustomerType = 0 THEN c.zip END,
       w.CustSpecialDateId, w.SpecialDateId, w.isBirthday, w.calendar_date, w.schedule_time, w.book_date, w.ReservedCovers,
       w.reservedtables, NULL, NULL, m.MealPeriodDesc, w.duration, w.preference, w.Special_Instruction, w.Smoke, w.MarkFlag,
       w.FlagDate, w.isConfirmed, ecf.EmpId, ecf.EmployeeName, w.ConfirmDate, ecl.EmpId, ecl.EmployeeName, w.cancel_date,
       et.EmployeeName, w.ibook_status, w.ChangeUploaded, w.isNewInetResv, w.LastUploadDateTime,
       w.last_reminder_send_date, w.last_notification_send_date, w.Contact_Phone1, w.Contact_Phone2
  FROM P_ResWaiting w
  LEFT JOIN P_Customer c ON c.cust_id = w.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = w.nonmember_id
  LEFT JOIN qryMealPeriod m ON m.service_item_id = w.service_item_id
  LEFT JOIN P_Employee et ON et.EmployeeId = w.TakenBy
  LEFT JOIN P_Employee ecl ON ecl.EmployeeId = w.CancelBy
  LEFT JOIN P_Employee ecf ON ecf.EmployeeId = w.ConfirmBy;

-- A booking's checks: the check links by booking.
CREATE INDEX IF NOT EXISTS ix_p_restablecheck_booking ON P_ResTableCheck (booking_id, CheckId);

-- One row per check with its booking (booking_id NULL for a check of no booking): the check,
-- its cashier and server, the guest, the meal period and the booking's tables, covers and
-- times. BookingDuration is the booking's expected duration in minutes.
CREATE VIEW IF NOT EXISTS qryReservationInfo AS
SELECT c.id AS CheckId, c.CheckSerial, c.CheckStatus, c.CheckType, c.RequestCheckTime,
       ec.EmployeeName AS CashierName, es.EmployeeName AS ServerName,
       CASE WHEN r.reserveCustomerType = 0 THEN cu.cust_name ELSE n.cust_name END AS Cust_Name,
       CASE WHEN r.reserveCustomerType = 0 THEN cu.membership_no END AS membership_no,
       r.reserveCustomerType AS ReserveCustomerType, cat.category_name, mp.Service_desc, mi.service_item,
       r.reservedtables AS ReservedTables, r.ReservedCovers, r.book_date AS Book_date, r.calendar_date, r.schedule_time,
       r.arrival_time AS Arrival_time, r.duration AS BookingDuration, l.booking_id
  FROM P_Check c
  LEFT JOIN (SELECT DISTINCT CheckId, booking_id FROM P_ResTableCheck WHERE booking_id IS NOT NULL) l ON l.CheckId = c.id
  LEFT JOIN P_Reservation r ON r.booking_id = l.booking_id
  LEFT JOIN P_Customer cu ON cu.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id
  LEFT JOIN P_Employee ec ON ec.EmployeeId = c.CashierID
  LEFT JOIN P_Employee es ON es.EmployeeId = c.ServerId
  LEFT JOIN P_MealPeriodItem mi ON mi.Service_Item_Id = COALESCE(c.service_item_id, r.service_item_id)
  LEFT JOIN P_MealPeriod mp ON mp.Service_id = mi.Service_id
  LEFT JOIN P_MealPeriodCategory cat ON cat.MealPeriodCategoryId = mp.MealPeriodCategoryId;
