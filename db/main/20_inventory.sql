-- Inventory items (stock counted in packs) and the recipes that use them.

CREATE TABLE IF NOT EXISTS P_InventoryItem (
    id                    INTEGER PRIMARY KEY,
    InventoryItemName     TEXT COLLATE NOCASE,
    SecondaryItemName     TEXT COLLATE NOCASE,
    InventoryDescription  TEXT COLLATE NOCASE,
    PackSizeDescription   TEXT COLLATE NOCASE,
    PackSizeBarCode       TEXT COLLATE NOCASE,
    TotalItemsPerPackSize REAL NOT NULL DEFAULT 0,
    RecipeUnitPerPack     REAL NOT NULL DEFAULT 1,
    RecipeUnitName        TEXT COLLATE NOCASE,
    DisplaySequence       REAL NOT NULL DEFAULT 1,
    PackSizeReOrderPoint  REAL NOT NULL DEFAULT 0,
    PackSizeReOrderQty    REAL NOT NULL DEFAULT 0,
    PackSizeQtyOnHand     REAL NOT NULL DEFAULT 0,
    CostPerPackSizeQty    REAL NOT NULL DEFAULT 0,
    PackSizePurchasePrice REAL NOT NULL DEFAULT 0,
    InventoryGroupId      INTEGER,
    InventoryVendorId     INTEGER,
    InventoryLocationId   INTEGER,
    rec_status            TEXT COLLATE NOCASE NOT NULL DEFAULT 'A',
    LastUpdated           TEXT,
    LastUpdatedBy         INTEGER,
    Posted                INTEGER NOT NULL DEFAULT 0,
    ChangePosted          INTEGER NOT NULL DEFAULT 0,
    SourceSiteId          REAL
);

-- Recipe lines: UnitUse recipe units of the stock item per portion of the food item.
CREATE TABLE IF NOT EXISTS P_FoodItemInventory (
    id              INTEGER PRIMARY KEY,
    InventoryItemId INTEGER NOT NULL,
    FoodItemId      INTEGER NOT NULL,
    UnitUse         REAL NOT NULL DEFAULT 0,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_fooditeminventory_food ON P_FoodItemInventory (FoodItemId);
