#pragma once

#include "platform/table/database.h"

#include <QDateTime>
#include <QString>

namespace Brelvan {

// The backup of the LAN server's tables: a dump written by PostgreSQL's own pg_dump, which
// reads them in one consistent snapshot while other copies of the program go on working.
class ServerDump
{
public:
    // The file a dump taken at this time goes to, in its own folder below destination.
    static QString fileFor(const Table::ServerAddress &server, const QString &destination,
                           const QDateTime &at);

    // Writes the dump of server's database to file, keeping the user interface painted
    // while pg_dump runs, checks it ran to its end and writes its SHA-256 manifest beside
    // it. False with error() set.
    bool write(const Table::ServerAddress &server, const QString &file);
    QString error() const { return m_error; }

private:
    QString m_error;
};

} // namespace Brelvan
