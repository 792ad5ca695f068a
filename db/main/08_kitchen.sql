-- Kitchen screens and order tracking.

-- Every check line with its food item, whatever the check's status; lines without an item
-- (instructions, comments) are kept, and their DescriptionLang1 is the line's own name, so a
-- ticket can print every line from this one column.
CREATE VIEW IF NOT EXISTS qryCheckDtls4 AS
SELECT d.id, d.CheckId, d.ParentId, d.SubParentId, d.ItemId, d.ItemType, d.Quantity, d.itemLevel AS ItemLevel, d.IsSet,
       i.KitchenId, COALESCE(i.descriptionLang1, d.ItemName) AS DescriptionLang1, i.KitchenDescription,
       i.KitchenDescription2, d.OrderItemStatus
  FROM P_CheckDtls d
  LEFT JOIN P_FoodItem i ON i.id = d.ItemId;
