-- Waiting queues: bands of party sizes, each with its own ticket number series. The
-- queue editor keeps the fixed ids 1, 2 and 3.
CREATE TABLE IF NOT EXISTS P_WaitingQueue (
    id                INTEGER PRIMARY KEY,
    QueueName         TEXT COLLATE NOCASE,
    MinCovers         INTEGER NOT NULL DEFAULT 0,
    MaxCovers         INTEGER NOT NULL DEFAULT 0,
    TicketStartNumber INTEGER NOT NULL DEFAULT 1,
    isEnable          INTEGER NOT NULL DEFAULT 0,
    LastUpdated       TEXT,
    LastUpdatedBy     INTEGER,
    Posted            INTEGER NOT NULL DEFAULT 0,
    ChangePosted      INTEGER NOT NULL DEFAULT 0,
    SourceSiteId      REAL
);

-- The open tickets of a meal period within a window of business dates, as the waiting list
-- reads them on every refresh: a range on AccountDate in this partial index never touches
-- the year of assigned tickets.
CREATE INDEX IF NOT EXISTS ix_p_waitinglist_open_window ON P_WaitingList (service_item_id, AccountDate)
    WHERE isAssigned = 0 AND RecStatus = 'SET';

-- One recorded walk-in (or any booking read as one) as the walk-in screen opens it: the
-- booking, the member it names (membership_no, cust_id) or its guest row (custnotes the
-- guest's notes); the booking's own contact columns come before the guest's.
CREATE VIEW IF NOT EXISTS qryReservationWalkin AS
SELECT r.booking_id, r.handle_status, r.ReservedCovers AS reservedCovers, r.duration, r.reservedtables AS reservedTables,
       r.preference, c.membership_no, r.cust_id, r.nonmember_id, r.reserveCustomerType,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_name ELSE n.cust_name END AS cust_name,
       CASE WHEN r.reserveCustomerType = 0 THEN c.cust_lastname ELSE n.cust_lastname END AS cust_lastname,
       CASE WHEN r.reserveCustomerType = 0 THEN c.title ELSE n.title END AS title,
       COALESCE(NULLIF(r.Contact_Phone1, ''), CASE WHEN r.reserveCustomerType = 0 THEN c.contact_phone1 ELSE n.contact_phone1 END)
           AS contact_phone1,
       COALESCE(NULLIF(r.Contact_Phone2, ''), CASE WHEN r.reserveCustomerType = 0 THEN c.contact_phone2 ELSE n.contact_phone2 END)
           AS contact_phone2,
       COALESCE(NULLIF(r.eMail, ''), CASE WHEN r.reserveCustomerType = 0 THEN c.email ELSE n.email END) AS email,
       n.notes AS custnotes, r.Smoke AS smoke, r.arrival_time
  FROM P_Reservation r
  LEFT JOIN P_Customer c ON c.cust_id = r.cust_id
  LEFT JOIN P_NonMbrCustomer n ON n.id = r.nonmember_id;
