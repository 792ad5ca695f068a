-- Menu entries the reservation edition does not offer.
UPDATE p_SysMenu SET isActive=0 WHERE MenuCode IN (
    'DIRECTSALE');
