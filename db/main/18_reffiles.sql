-- Reference files: the business's own record and the venues (dining areas).

-- One row: the restaurant's name and contact details.
CREATE TABLE IF NOT EXISTS P_Company (
    company_id      INTEGER PRIMARY KEY,
    CompanyName     TEXT COLLATE NOCASE NOT NULL,
    contact_phone   TEXT COLLATE NOCASE,
    contact_phone2  TEXT COLLATE NOCASE,
    fax             TEXT COLLATE NOCASE,
    address         TEXT COLLATE NOCASE,
    ShippingAddress TEXT COLLATE NOCASE,
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

CREATE TABLE IF NOT EXISTS P_Venue (
    id          INTEGER PRIMARY KEY,
    VenueName   TEXT COLLATE NOCASE NOT NULL,
    rec_status  TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated   TEXT,
    LastUpdatedBy INTEGER,
    Posted        INTEGER NOT NULL DEFAULT 0,
    ChangePosted  INTEGER NOT NULL DEFAULT 0,
    SourceSiteId  REAL
);

-- Food categories: the category an item is listed and served under.
CREATE TABLE IF NOT EXISTS P_FoodCategory (
    Id                   INTEGER PRIMARY KEY,
    CategoryName         TEXT COLLATE NOCASE,
    DefaultServeSequence INTEGER NOT NULL DEFAULT 0,
    rec_status           TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated          TEXT,
    LastUpdatedBy        INTEGER,
    Posted               INTEGER NOT NULL DEFAULT 0,
    ChangePosted         INTEGER NOT NULL DEFAULT 0,
    SourceSiteId         REAL
);

-- The discount and surcharge screens test a name against the others before every save.
CREATE INDEX IF NOT EXISTS ix_p_promotiondiscount_name ON P_PromotionDiscount (DiscountName);
CREATE INDEX IF NOT EXISTS ix_p_surcharge_name ON P_Surcharge (SurchargeName);
