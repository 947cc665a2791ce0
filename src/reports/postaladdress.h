#pragma once

#include <QString>

#include <functional>

namespace Brelvan {

// The address a document to a client is sent to.
struct PostalAddress
{
    QString street, suburb, city, state, zip;
};

// The client's work address when it has any line, otherwise the home address. `field`
// gives a field of the client's record by name ("Waddress", "Hzip"); a table without
// suburbs leaves the suburb empty.
PostalAddress postalAddress(const std::function<QString(const QString &field)> &field);

} // namespace Brelvan
