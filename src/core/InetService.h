#pragma once
// The web reservation service's address and the account's login id, checked the same way by
// every routine that talks to the service before anything is sent.
#include <QString>
#include <QUrl>

namespace qv::inet {

// The service's base address from the setting SERVICE_URL: "http://" or "https://", a host and
// an optional port, at most a "/" after them. Anything else (another scheme, a user or password
// in the address, a path, a query, a fragment) gives an empty URL, as an empty setting does.
QUrl ServiceBase(const QString& serviceUrl);
// The stored setting ("INET"/"SERVICE_URL"); empty when the row is missing.
QString StoredServiceUrl();
// A login id names the account's folder on the service and goes into its addresses: accepted
// only when it is not empty and holds no "\", "/", ".." and no control character.
bool LoginIdAcceptable(const QString& loginId);

} // namespace qv::inet
