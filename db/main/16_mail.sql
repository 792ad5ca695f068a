-- Customer mail: one subject and one body per kind of booking mail, with tags such as
-- "<CUSTOMER>" that are filled from one booking just before the mail is shown or sent.
-- The rows come with the database; the editor only updates them. Line breaks are CR LF.
CREATE TABLE IF NOT EXISTS template (
    template_type TEXT COLLATE NOCASE PRIMARY KEY,
    subject       TEXT COLLATE NOCASE,
    content       TEXT COLLATE NOCASE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0
);

-- The English defaults (the editor's "Restore default" builds the same texts in the language
-- in force). The rescheduling mail has no text until the site writes one.
INSERT OR IGNORE INTO template (template_type, subject, content) VALUES
('EMAIL_CONFIRM_C', 'Your booking is confirmed: <RESERVATION DATE> <RESERVATION TIME>',
 'Dear <TITLE> <CUSTOMER>,' || char(13, 10, 13, 10) || 'We are pleased to confirm your booking.' || char(13, 10, 13, 10)
 || 'Meal period: <MEAL_PERIOD>' || char(13, 10) || 'Number of guests: <NO OF GUESTS>' || char(13, 10)
 || 'Date: <RESERVATION DATE>' || char(13, 10) || 'Time: <RESERVATION TIME>' || char(13, 10, 13, 10) || '<BUSINESS NAME>'),
('EMAIL_DENY_C', 'We cannot accept your booking: <RESERVATION DATE> <RESERVATION TIME>',
 'Dear <TITLE> <CUSTOMER>,' || char(13, 10, 13, 10) || 'We are sorry that we cannot accept your booking.' || char(13, 10, 13, 10)
 || 'Meal period: <MEAL_PERIOD>' || char(13, 10) || 'Number of guests: <NO OF GUESTS>' || char(13, 10)
 || 'Date: <RESERVATION DATE>' || char(13, 10) || 'Time: <RESERVATION TIME>' || char(13, 10, 13, 10) || '<BUSINESS NAME>'),
('EMAIL_CANCEL_C', 'Your booking is cancelled: <RESERVATION DATE> <RESERVATION TIME>',
 'Dear <TITLE> <CUSTOMER>,' || char(13, 10, 13, 10) || 'Your booking has been cancelled.' || char(13, 10, 13, 10)
 || 'Meal period: <MEAL_PERIOD>' || char(13, 10) || 'Number of guests: <NO OF GUESTS>' || char(13, 10)
 || 'Date: <RESERVATION DATE>' || char(13, 10) || 'Time: <RESERVATION TIME>' || char(13, 10, 13, 10) || '<BUSINESS NAME>'),
('EMAIL_RESCHEDULE_C', '', ''),
('EMAIL_REMIND_C', 'Reminder of your booking: <RESERVATION DATE> <RESERVATION TIME>',
 'Dear <TITLE> <CUSTOMER>,' || char(13, 10, 13, 10) || 'This is a reminder of your booking with us.' || char(13, 10, 13, 10)
 || 'Meal period: <MEAL_PERIOD>' || char(13, 10) || 'Number of guests: <NO OF GUESTS>' || char(13, 10)
 || 'Date: <RESERVATION DATE>' || char(13, 10) || 'Time: <RESERVATION TIME>' || char(13, 10, 13, 10) || '<BUSINESS NAME>');

-- The booking's own copy addresses (P_Reservation.email_cc) go with its mails as blind copies;
-- the column is created with the bookings, and qryReserveCustomer shows it with ibook_status.
