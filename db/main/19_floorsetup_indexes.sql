-- The name tests of the table and floor-plan screens look a name up over every row.
CREATE INDEX IF NOT EXISTS ix_p_tables_name ON P_Tables (TableName);
CREATE INDEX IF NOT EXISTS ix_p_floorplan_name ON P_FloorPlan (FloorPlanName);
CREATE INDEX IF NOT EXISTS ix_p_floorplan_venue ON P_FloorPlan (VenueId, rec_status);
