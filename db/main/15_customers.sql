-- Members and non-member guests.

CREATE TABLE IF NOT EXISTS P_Customer (
    cust_id               INTEGER PRIMARY KEY,
    membership_no         TEXT COLLATE NOCASE,
    title                 TEXT COLLATE NOCASE,
    cust_name             TEXT COLLATE NOCASE,
    cust_lastname         TEXT COLLATE NOCASE,
    id_number             TEXT COLLATE NOCASE,
    email                 TEXT COLLATE NOCASE,
    contact_phone1        TEXT COLLATE NOCASE,
    contact_phone2        TEXT COLLATE NOCASE,
    fax                   TEXT COLLATE NOCASE,
    address               TEXT COLLATE NOCASE,
    city                  TEXT COLLATE NOCASE,
    state                 TEXT COLLATE NOCASE,
    zip                   TEXT COLLATE NOCASE,
    country               TEXT COLLATE NOCASE,
    CompanyName           TEXT COLLATE NOCASE,
    JobTitle              TEXT COLLATE NOCASE,
    cust_type_id          INTEGER,
    referral_source_id    INTEGER,
    ReferralDesc          TEXT COLLATE NOCASE,
    dob                   TEXT,
    registration_date     TEXT,
    memb_expiry_date      TEXT,
    remark                TEXT COLLATE NOCASE,
    spouse_title          TEXT COLLATE NOCASE,
    spouse_firstname      TEXT COLLATE NOCASE,
    spouse_lastname       TEXT COLLATE NOCASE,
    CCName                TEXT COLLATE NOCASE,
    CCNumber              TEXT,
    CCTypeID              INTEGER,
    CCExpiry              TEXT COLLATE NOCASE,
    user_field1           TEXT COLLATE NOCASE,
    user_field2           TEXT COLLATE NOCASE,
    user_field3           TEXT COLLATE NOCASE,
    user_field4           TEXT COLLATE NOCASE,
    user_field5           TEXT COLLATE NOCASE,
    user_field6           TEXT COLLATE NOCASE,
    user_field7           TEXT COLLATE NOCASE,
    user_field8           TEXT COLLATE NOCASE,
    image_filename1       TEXT COLLATE NOCASE,
    image_filename2       TEXT COLLATE NOCASE,
    image_comments1       TEXT COLLATE NOCASE,
    image_comments2       TEXT COLLATE NOCASE,
    last_reservation_date TEXT,
    creation_date         TEXT,
    created_by            TEXT COLLATE NOCASE,
    upload                INTEGER NOT NULL DEFAULT 0,
    LastUpdated           TEXT,
    LastUpdatedBy         INTEGER,
    Posted                INTEGER NOT NULL DEFAULT 0,
    ChangePosted          INTEGER NOT NULL DEFAULT 0,
    SourceSiteId          REAL
);
CREATE INDEX IF NOT EXISTS ix_p_customer_membership ON P_Customer (membership_no);

CREATE TABLE IF NOT EXISTS P_NonMbrCustomer (
    id                 INTEGER PRIMARY KEY,
    icust_id           REAL,
    title              TEXT COLLATE NOCASE,
    cust_name          TEXT COLLATE NOCASE,
    cust_lastname      TEXT COLLATE NOCASE,
    contact_phone1     TEXT COLLATE NOCASE,
    contact_phone2     TEXT COLLATE NOCASE,
    email              TEXT COLLATE NOCASE,
    referral_source_id INTEGER,
    ReferralDesc       TEXT COLLATE NOCASE,
    notes              TEXT COLLATE NOCASE,
    isDefault          INTEGER NOT NULL DEFAULT 0,
    LastUpdated        TEXT,
    LastUpdatedBy      INTEGER,
    Posted             INTEGER NOT NULL DEFAULT 0,
    ChangePosted       INTEGER NOT NULL DEFAULT 0,
    SourceSiteId       REAL
);

-- The shared anonymous guest every walk-in booking points at.
INSERT OR IGNORE INTO P_NonMbrCustomer (id, cust_name, isDefault, Posted, ChangePosted, SourceSiteId)
VALUES (1, 'Walk-in', -1, 0, 0, 1);

-- A member's special dates: a kind of P_SpecialDate on a month and day of every year.
CREATE TABLE IF NOT EXISTS P_CustomerSpecialDate (
    id            INTEGER PRIMARY KEY,
    cust_id       INTEGER NOT NULL,
    SpecialDateId INTEGER NOT NULL,
    SpecialMM     INTEGER NOT NULL,
    SpecialDD     INTEGER NOT NULL,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);
CREATE INDEX IF NOT EXISTS ix_p_customerspecialdate_cust ON P_CustomerSpecialDate (cust_id, SpecialMM, SpecialDD);

-- The customer search and lists find guests by name and by phone; a member's or a guest's
-- checks are read by customer.
CREATE INDEX IF NOT EXISTS ix_p_customer_name ON P_Customer (cust_name);
CREATE INDEX IF NOT EXISTS ix_p_customer_phone1 ON P_Customer (contact_phone1);
CREATE INDEX IF NOT EXISTS ix_p_customer_phone2 ON P_Customer (contact_phone2);
CREATE INDEX IF NOT EXISTS ix_p_nonmbrcustomer_name ON P_NonMbrCustomer (cust_name);
CREATE INDEX IF NOT EXISTS ix_p_nonmbrcustomer_phone1 ON P_NonMbrCustomer (contact_phone1);
CREATE INDEX IF NOT EXISTS ix_p_nonmbrcustomer_phone2 ON P_NonMbrCustomer (contact_phone2);
CREATE INDEX IF NOT EXISTS ix_p_check_cust ON P_Check (Cust_id);
CREATE INDEX IF NOT EXISTS ix_p_check_nonmember ON P_Check (NonMember_Id);
CREATE INDEX IF NOT EXISTS ix_p_reswaiting_nonmember ON P_ResWaiting (nonmember_id);
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_nonmember ON P_WaitingList (nonmember_id);

-- Each booking with the description of its meal period, as a member's or a guest's booking
-- history lists it (read by cust_id or nonmember_id through the bookings' customer indexes).
-- Columns: booking_id, cust_id, nonmember_id, reserveCustomerType, calendar_date,
-- schedule_time, book_date, ibooking_id, ibook_status, reservedcovers, handle_status,
-- last_reminder_send_date, last_notification_send_date, mealperioddesc (named as qryMealPeriod
-- names it; Null for a booking without a meal period). The meal period is looked up by its
-- keys rather than through qryMealPeriod, which the engine would read whole for every history.
CREATE VIEW IF NOT EXISTS qryReservationMealPeriod AS
SELECT r.booking_id, r.cust_id, r.nonmember_id, r.reserveCustomerType, r.calendar_date, r.schedule_time, r.book_date,
       r.ibooking_id, r.ibook_status, r.ReservedCovers AS reservedcovers, r.handle_status, r.last_reminder_send_date,
       r.last_notification_send_date, c.category_name || ' - ' || i.service_item AS mealperioddesc
  FROM P_Reservation r
  LEFT JOIN P_MealPeriodItem i ON i.Service_Item_Id = r.service_item_id
  LEFT JOIN P_MealPeriod s ON s.Service_id = i.Service_id
  LEFT JOIN P_MealPeriodCategory c ON c.MealPeriodCategoryId = s.MealPeriodCategoryId;
