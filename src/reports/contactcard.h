#pragma once

#include <QHash>
#include <QString>
#include <QVariant>

namespace Brelvan {

class MainAccess;

namespace Table {
class Dataset;
}

// A client record by field name; an empty field is an invalid QVariant.
using ClientRecord = QHash<QString, QVariant>;

// The current record of the Names dataset.
ClientRecord clientRecord(const Table::Dataset &names);
// A field as text: dates in the short date format, empty when the field is.
QString clientText(const ClientRecord &client, const QString &field);

// The contact card of a client: name, company, phones, e-mail and web, the work address
// and the home address, each part only when its field holds something.
QString contactCard(const ClientRecord &client);

// The address a web field opens: as typed when it names its scheme, else as http.
QString webAddress(const QString &web);

// The Clients grid's columns whose double click opens rather than copies.
constexpr int clientEmailColumn = 15;
constexpr int clientWebColumn = 16;

// What the current client does with a column: the web column opens its address, the
// e-mail column a new message to it (each only when the field holds something), any other
// column puts the contact card on the clipboard after showing it. True when it acted.
bool openClientContact(const ClientRecord &client, int column);

// The double click of the client grids (NamesGrid, QuoteGrid, JobsGrid2): the current
// client, by the Clients grid's current column.
void clientGridDoubleClick(MainAccess &main);

} // namespace Brelvan
