-- The web reservation service's account beside the login of the internet tab: the service's
-- address (scheme, host and optional port; empty until the site enters it, and nothing is sent
-- while it is empty) and the FTP account the uploads use. The delivered FTP password is the
-- service's shared default; the internet tab stores it sealed with the site key from its first
-- save on, as it does the login password.
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (95, 'INET', 'SERVICE_URL', '', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (96, 'INET', 'FTP_USER', 'shopftp', 1);
INSERT OR IGNORE INTO sysinfo (id, paratype, paraname, paravalue, SourceSiteId) VALUES (97, 'INET', 'FTP_PASSWORD', 'tr3w9qz', 1);
