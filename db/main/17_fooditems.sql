-- Food items, their sub-items and their meal-period prices.

CREATE TABLE IF NOT EXISTS P_FoodItem (
    id                  INTEGER PRIMARY KEY,
    FoodCode            INTEGER,
    descriptionLang1    TEXT COLLATE NOCASE,
    descriptionLang2    TEXT COLLATE NOCASE,
    KitchenDescription  TEXT COLLATE NOCASE,
    KitchenDescription2 TEXT COLLATE NOCASE,
    itemlevel           REAL,
    defaultprice        REAL NOT NULL DEFAULT 0,
    ItemType            TEXT COLLATE NOCASE,
    IsAskQuantity       INTEGER NOT NULL DEFAULT 0,
    ShowPriceMode       TEXT COLLATE NOCASE,
    color               TEXT COLLATE NOCASE,
    ButtonTextColor     TEXT COLLATE NOCASE,
    cooktime            REAL,
    CategoryId          INTEGER,
    PrinterId           INTEGER,
    KitchenId           INTEGER,
    notes               TEXT COLLATE NOCASE,
    UnitName            TEXT COLLATE NOCASE,
    ModifierGroupId     INTEGER,
    rec_status          TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    RestrictedQtyMax    REAL NOT NULL DEFAULT 0,
    RestrictedQtySold   REAL NOT NULL DEFAULT 0,
    isPending           INTEGER NOT NULL DEFAULT 0,
    LastUpdated         TEXT,
    LastUpdatedBy       INTEGER,
    Posted              INTEGER NOT NULL DEFAULT 0,
    ChangePosted        INTEGER NOT NULL DEFAULT 0,
    SourceSiteId        REAL
);
CREATE INDEX IF NOT EXISTS ix_p_fooditem_code ON P_FoodItem (FoodCode);

CREATE TABLE IF NOT EXISTS P_ItemSubItem (
    id              INTEGER PRIMARY KEY,
    ItemId          INTEGER NOT NULL,
    SubItemId       INTEGER NOT NULL,
    SubItemQuantity REAL NOT NULL DEFAULT 1,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_itemsubitem_item ON P_ItemSubItem (ItemId);

-- At most one price per (meal period, item).
CREATE TABLE IF NOT EXISTS P_PriceLevel (
    id              INTEGER PRIMARY KEY,
    service_item_id INTEGER NOT NULL,
    FoodItemId      INTEGER NOT NULL,
    Price           REAL NOT NULL DEFAULT 0,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ix_p_pricelevel_item ON P_PriceLevel (FoodItemId, service_item_id);

-- The members of a modifier group: one row per modifier of the group.
CREATE TABLE IF NOT EXISTS P_Modifier (
    Id              INTEGER PRIMARY KEY,
    ItemId          INTEGER NOT NULL,
    ModifierGroupId INTEGER NOT NULL,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_modifier_group ON P_Modifier (ModifierGroupId);

-- The modifier groups: a named set of modifiers (P_Modifier rows) a food item may name as its
-- default group. Names need not be unique.
CREATE TABLE IF NOT EXISTS P_ModifierGroup (
    Id                INTEGER PRIMARY KEY,
    ModifierGroupName TEXT COLLATE NOCASE NOT NULL,
    rec_status        TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated       TEXT,
    LastUpdatedBy     INTEGER,
    Posted            INTEGER NOT NULL DEFAULT 0,
    ChangePosted      INTEGER NOT NULL DEFAULT 0,
    SourceSiteId      REAL
);
CREATE INDEX IF NOT EXISTS ix_p_fooditem_group ON P_FoodItem (ModifierGroupId);
CREATE INDEX IF NOT EXISTS ix_p_itemsubitem_sub ON P_ItemSubItem (SubItemId);
CREATE INDEX IF NOT EXISTS ix_p_modifier_item ON P_Modifier (ItemId);
CREATE INDEX IF NOT EXISTS ix_p_pricelevel_period ON P_PriceLevel (service_item_id);
-- An item's menu buttons take its price mode; a meal period's bookings guard its delete.
CREATE INDEX IF NOT EXISTS ix_p_itemmenu_item ON P_ItemMenu (ItemId);
CREATE INDEX IF NOT EXISTS ix_p_reservation_period ON P_Reservation (service_item_id);
