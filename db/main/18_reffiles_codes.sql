-- Tenders offered by the payment screens; a payment without a method is cash.
CREATE TABLE IF NOT EXISTS P_PaymentMethod (
    id            INTEGER PRIMARY KEY,
    PaymentMethod TEXT COLLATE NOCASE NOT NULL,
    isCreditCard  INTEGER NOT NULL DEFAULT 0,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    ImageName     TEXT COLLATE NOCASE,
    isSystem      INTEGER NOT NULL DEFAULT 0,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Cash registers; CurrentSessionId is the login session the register is signed in to.
CREATE TABLE IF NOT EXISTS P_CashRegister (
    CashRegisterId   INTEGER PRIMARY KEY,
    CashRegisterName TEXT COLLATE NOCASE NOT NULL,
    notes            TEXT COLLATE NOCASE,
    rec_status       TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    CurrentSessionId INTEGER,
    LastUpdated      TEXT,
    LastUpdatedBy    INTEGER,
    Posted           INTEGER NOT NULL DEFAULT 0,
    ChangePosted     INTEGER NOT NULL DEFAULT 0,
    SourceSiteId     REAL
);

-- Payments with their method; cash rows (no method) are kept, with PayMethod and isCreditCard null.
CREATE VIEW IF NOT EXISTS qryValidPayment AS
SELECT p.id, p.PayMethodId, p.CashRegHistId, p.CheckID, p.Amount, p.TenderedAmount, p.byMember, p.Tips, p.PaymentStatus,
       p.VoidDate, p.VoidBy, p.Verified, p.VerifiedDate, p.VerifiedBy,
       m.PaymentMethod AS PayMethod, m.isCreditCard
FROM P_Payment p LEFT JOIN P_PaymentMethod m ON m.id = p.PayMethodId;

-- Salutations offered by the customer and booking forms, in id order.
CREATE TABLE IF NOT EXISTS P_Salutation (
    id            INTEGER PRIMARY KEY,
    Salutation    TEXT COLLATE NOCASE NOT NULL,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Kitchens (preparation stations). KitchenLangID 1: the kitchen reads an item's first
-- kitchen description, any other value its second. PageBreakOnNewItem: every item line of a
-- kitchen ticket on a page of its own.
CREATE TABLE IF NOT EXISTS P_Kitchen (
    id                 INTEGER PRIMARY KEY,
    KitchenName        TEXT COLLATE NOCASE NOT NULL,
    KitchenLangID      INTEGER NOT NULL DEFAULT 1,
    PageBreakOnNewItem INTEGER NOT NULL DEFAULT -1,
    rec_status         TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated        TEXT,
    LastUpdatedBy      INTEGER,
    Posted             INTEGER NOT NULL DEFAULT 0,
    ChangePosted       INTEGER NOT NULL DEFAULT 0,
    SourceSiteId       REAL
);

-- Where a guest heard of the restaurant, offered on non-member bookings and customers.
CREATE TABLE IF NOT EXISTS P_ReferralSource (
    id            INTEGER PRIMARY KEY,
    SourceName    TEXT COLLATE NOCASE NOT NULL,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Kinds of special date (anniversary, wedding, ...): a booking's occasion and a member's dates.
CREATE TABLE IF NOT EXISTS P_SpecialDate (
    id              INTEGER PRIMARY KEY,
    SpecialDateDesc TEXT COLLATE NOCASE NOT NULL,
    rec_status      TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);

-- Ready-made texts sent with an order; CommentType 0 marks a kitchen comment.
CREATE TABLE IF NOT EXISTS P_OrderComments (
    id            INTEGER PRIMARY KEY,
    Comments      TEXT COLLATE NOCASE,
    CommentType   INTEGER NOT NULL DEFAULT 0,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Employee titles, offered by employee maintenance.
CREATE TABLE IF NOT EXISTS P_EmployeeTitle (
    id            INTEGER PRIMARY KEY,
    Title         TEXT COLLATE NOCASE,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- The active kitchen comments offered with an order line.
CREATE VIEW IF NOT EXISTS qryKitchenComments AS
SELECT id, Comments AS comments FROM P_OrderComments WHERE CommentType = 0 AND rec_status = 'A';

-- Customer types of members.
CREATE TABLE IF NOT EXISTS P_CustType (
    id            INTEGER PRIMARY KEY,
    Description   TEXT COLLATE NOCASE,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Reasons offered when a check or an order line is voided, in id order; the void reports
-- print the reason's name.
CREATE TABLE IF NOT EXISTS P_VoidReason (
    id            INTEGER PRIMARY KEY,
    VoidReason    TEXT COLLATE NOCASE,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Kinds of pay-out from the drawer.
CREATE TABLE IF NOT EXISTS P_PayoutType (
    id            INTEGER PRIMARY KEY,
    PayoutName    TEXT COLLATE NOCASE NOT NULL,
    rec_status    TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- One row per food item with the names of its category, kitchen and printer (empty where the
-- item has none): the item lists and the order-menu item picker read it.
CREATE VIEW IF NOT EXISTS qryItemDtls AS
SELECT f.id AS Id, f.FoodCode, f.descriptionLang1, f.descriptionLang2, f.itemlevel, f.ItemType, f.defaultprice,
       f.ShowPriceMode, f.color, f.ButtonTextColor, f.cooktime, f.ModifierGroupId, f.CategoryId, f.KitchenId, f.PrinterId,
       f.rec_status, c.CategoryName, c.DefaultServeSequence, k.KitchenName, p.PrinterName
  FROM P_FoodItem f
  LEFT JOIN P_FoodCategory c ON c.Id = f.CategoryId
  LEFT JOIN P_Kitchen k ON k.id = f.KitchenId
  LEFT JOIN P_Printer p ON p.id = f.PrinterId;

-- Inventory groups, vendors and storage locations: what an inventory item belongs to, who
-- supplies it and where it is kept. Inventory and purchasing offer the active rows by name.
CREATE TABLE IF NOT EXISTS P_InventoryGroup (
    id                 INTEGER PRIMARY KEY,
    InventoryGroupName TEXT COLLATE NOCASE NOT NULL,
    rec_status         TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated        TEXT,
    LastUpdatedBy      INTEGER,
    Posted             INTEGER NOT NULL DEFAULT 0,
    ChangePosted       INTEGER NOT NULL DEFAULT 0,
    SourceSiteId       REAL
);

-- A vendor's contact data is optional text, stored as '' when empty.
CREATE TABLE IF NOT EXISTS P_InventoryVendor (
    id                  INTEGER PRIMARY KEY,
    InventoryVendorName TEXT COLLATE NOCASE NOT NULL,
    ContactPerson       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    VendorPhone1        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    VendorPhone2        TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    VendorFax           TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    VendorAddress       TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    VendorAddress2      TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    Comments            TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    rec_status          TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);

CREATE TABLE IF NOT EXISTS P_InventoryLocation (
    id                    INTEGER PRIMARY KEY,
    InventoryLocationName TEXT COLLATE NOCASE NOT NULL,
    rec_status            TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated           TEXT,
    LastUpdatedBy         INTEGER,
    Posted                INTEGER NOT NULL DEFAULT 0,
    ChangePosted          INTEGER NOT NULL DEFAULT 0,
    SourceSiteId          REAL
);
