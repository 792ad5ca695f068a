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
CREATE INDEX IF NOT EXISTS ix_p_fooditeminventory_item ON P_FoodItemInventory (InventoryItemId);
CREATE INDEX IF NOT EXISTS ix_p_inventoryitem_name ON P_InventoryItem (InventoryItemName);

-- Purchase orders to one vendor. A reference number may be empty on any number of orders;
-- a given one names one order only, whatever its letter case.
CREATE TABLE IF NOT EXISTS P_PO (
    id                INTEGER PRIMARY KEY,
    RefNumber         TEXT COLLATE NOCASE NOT NULL DEFAULT '',
    PODate            TEXT,
    InventoryVendorId INTEGER,
    PaidDate          TEXT,
    IsCreditSale      INTEGER NOT NULL DEFAULT 0,
    IsPaid            INTEGER NOT NULL DEFAULT 0,
    POTotal           REAL NOT NULL DEFAULT 0,
    DeliveryCharge    REAL NOT NULL DEFAULT 0,
    LastUpdated       TEXT,
    LastUpdatedBy     INTEGER,
    Posted            INTEGER NOT NULL DEFAULT 0,
    ChangePosted      INTEGER NOT NULL DEFAULT 0,
    SourceSiteId      REAL
);
CREATE UNIQUE INDEX IF NOT EXISTS ux_p_po_refnumber ON P_PO (RefNumber) WHERE RefNumber <> '';
CREATE INDEX IF NOT EXISTS ix_p_po_podate ON P_PO (PODate);
CREATE INDEX IF NOT EXISTS ix_p_po_vendor ON P_PO (InventoryVendorId);

-- One line per item ordered; receiving books ReceivedQty once and sets IsReceived to 1.
CREATE TABLE IF NOT EXISTS P_POLine (
    Id              INTEGER PRIMARY KEY,
    POId            INTEGER NOT NULL,
    InventoryItemId INTEGER NOT NULL,
    Quantity        REAL NOT NULL DEFAULT 0,
    Price           REAL NOT NULL DEFAULT 0,
    ReceivedQty     REAL,
    ReceivedDate    TEXT,
    IsReceived      INTEGER NOT NULL DEFAULT 0,
    LastUpdated     TEXT,
    LastUpdatedBy   INTEGER,
    Posted          INTEGER NOT NULL DEFAULT 0,
    ChangePosted    INTEGER NOT NULL DEFAULT 0,
    SourceSiteId    REAL
);
CREATE INDEX IF NOT EXISTS ix_p_poline_po ON P_POLine (POId);
CREATE INDEX IF NOT EXISTS ix_p_poline_item ON P_POLine (InventoryItemId);

-- Purchase-order lines with their stock item. Columns: ID (the line), POId, InventoryItemId
-- (the item's key), Quantity, Price, IsReceived, ReceivedQty, ReceivedDate, InventoryItemName,
-- PackSizeDescription.
CREATE VIEW IF NOT EXISTS qryPOLineInventory AS
SELECT l.Id AS ID, l.POId AS POId, l.InventoryItemId AS InventoryItemId, l.Quantity, l.Price, l.IsReceived,
       l.ReceivedQty, l.ReceivedDate, i.InventoryItemName, i.PackSizeDescription
FROM P_POLine l JOIN P_InventoryItem i ON i.id = l.InventoryItemId;

-- Recipe lines with their stock item and its group. Columns: Id (the food item's key),
-- FoodItemInventoryId (the line), InventoryItemId, InventoryGroupName, InventoryItemName,
-- UnitUse, CostPerPackSizeQty, RecipeUnitPerPack, RecipeUnitName.
CREATE VIEW IF NOT EXISTS qryFoodItemInventory AS
SELECT r.FoodItemId AS Id, r.id AS FoodItemInventoryId, r.InventoryItemId AS InventoryItemId, g.InventoryGroupName,
       i.InventoryItemName, r.UnitUse, i.CostPerPackSizeQty, i.RecipeUnitPerPack, i.RecipeUnitName
FROM P_FoodItemInventory r
JOIN P_InventoryItem i ON i.id = r.InventoryItemId
LEFT JOIN P_InventoryGroup g ON g.id = i.InventoryGroupId;
