-- Rights of the menu entries added with the touch menu; same ids as P_SystemFunction of the
-- system databases.
INSERT OR IGNORE INTO P_FunctionCode (id, FunctionCode, SysMenuCode) VALUES
    (110, 'GPHWPSALE', 'GPHWPSALE'),
    (111, 'GPHWVSALE', 'GPHWVSALE'),
    (112, 'GPHPAYMETH', 'GPHPAYMETH'),
    (113, 'GPHTBLSALE', 'GPHTBLSALE'),
    (114, 'GPHRESTYPE', 'GPHRESTYPE'),
    (115, 'GPHWISALE', 'GPHWISALE'),
    (116, 'GPHRESWALK', 'GPHRESWALK'),
    (117, 'GPHDURATIO', 'GPHDURATIO'),
    (118, 'GPHMBREVST', 'GPHMBREVST'),
    (119, 'GPHINVDEP', 'GPHINVDEP'),
    (120, 'GPHRESVREF', 'GPHRESVREF'),
    (121, 'PERIODCLOS', 'PERIODCLOS'),
    (122, 'SETVENUE', 'SETVENUE'),
    (123, 'WAITLIST', 'WAITLIST'),
    (124, 'INVENTITEM', 'INVENTITEM'),
    (125, 'INVRECEIVE', 'INVRECEIVE'),
    (126, 'FOODINVEN', 'FOODINVEN');
