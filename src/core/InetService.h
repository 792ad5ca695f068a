#pragma once
// The restaurant's account at the web reservation service as every routine that talks to the
// service reads it: the settings rows, the service's base address, the login id's check and the
// addresses of the service's pages, built the same way before anything is sent.
#include "core/Value.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

namespace qv::inet {

// The account's settings rows (type "INET") as stored, by name (case ignored).
class InetRows {
public:
    static InetRows Read();
    // False when the rows could not be read.
    bool IsRead() const { return read_; }
    bool Has(const QString& name) const { return values_.contains(name.toUpper()); }
    // The stored value; Nothing when the row is missing.
    Value Get(const QString& name) const { return values_.value(name.toUpper()); }
    // The stored text; empty when the row is missing or Null.
    QString Text(const QString& name) const;

private:
    bool read_ = false;
    QHash<QString, Value> values_;
};

// The service's base address from the setting SERVICE_URL: "https://" (or "http://" to this
// computer alone: the addresses carry the account's passwords), a host and an optional port, at
// most a "/" after them. Anything else (another scheme, plain http to another host, a user or
// password in the address, a path, a query, a fragment) gives an empty URL, as an empty setting
// does.
QUrl ServiceBase(const QString& serviceUrl);
// "localhost" or an address of the loopback range (127.0.0.0/8, ::1).
bool IsLoopbackHost(const QString& host);
// The stored setting ("INET"/"SERVICE_URL"), trimmed; empty when the row is missing.
QString StoredServiceUrl();
// A login id names the account's folder on the service and goes into its addresses: accepted
// only when it is not empty and holds no "\", "/", ".." and no control character.
bool LoginIdAcceptable(const QString& loginId);

// Pairs of a query, values in clear.
using QueryPairs = QList<QPair<QString, QString>>;
// The pairs that tell the service's pages the workstation's language, the program's version,
// the password as the service receives it (scrambled when "ENCRYPT_PASSWORD" is on), whether
// it is scrambled, and the build: lang, ver, pwd, encrypt, ekey.
QueryPairs PortalPairs();
// The text of a query ("k=v&k=v"), each key and value percent-encoded whole, so that no
// character of a password ("&", "=", "+", "%", "#") can end a value or read as another.
QString QueryText(const QueryPairs& pairs);
// The portal pairs as the text of a query.
QString PortalQuery();
// A page of the service: the base address with the path and the query made of `before`, the
// portal pairs and `after`. Empty when the base is.
QUrl ServicePage(const QUrl& base, const QString& path, const QueryPairs& before, const QueryPairs& after = {});

} // namespace qv::inet
