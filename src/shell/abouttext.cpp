// The about box: what the program is, its version, and what it is built on.

#include "shell/helptopics.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtGlobal>

#include <xlsxwriter.h>

namespace Brelvan {

namespace {

// Asks SQLite for its version through a throwaway in-memory connection under its own name, so no
// other connection is touched. The result is empty when the driver or the query fails.
QString sqliteVersion()
{
    const QString name = QStringLiteral("BrelvanAboutSqlite");
    QString version;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QStringLiteral(":memory:"));
        if (db.open()) {
            QSqlQuery q(QStringLiteral("SELECT sqlite_version()"), db);
            if (q.next())
                version = q.value(0).toString();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return version;
}

} // namespace

// Builds the about text with CRLF breaks. The placeholders are filled in order: the program's
// build macro, Qt's runtime version, the SQLite query above and libxlsxwriter's compile-time
// version.
QString aboutText()
{
    return QStringLiteral(
               "Brelvan  %1\r\n\r\n"
               "The office of a one-person trade business: diary, clients, expenses and "
               "income with GST, wages, inventory, paint quotes and jobs, calculators, and a "
               "printout for nearly everything.\r\n\r\n"
               "Brelvan runs on:\r\n"
               "  Qt %2  (GNU LGPL version 3)\r\n"
               "  SQLite %3  (public domain)\r\n"
               "  PostgreSQL client library libpq, for the LAN server  (PostgreSQL Licence)\r\n"
               "  libxlsxwriter %4  (BSD 2-Clause Licence)\r\n"
               "  Liberation fonts  (SIL Open Font Licence 1.1) and DejaVu fonts  (free "
               "licence, Bitstream Vera derived)\r\n\r\n"
               "Qt is used as a shared library under the LGPL: you may replace it with "
               "your own build of the same version. The full licence texts come with each "
               "library (on Debian under /usr/share/doc).")
        .arg(QStringLiteral(BRELVAN_VERSION), QString::fromLatin1(qVersion()),
             sqliteVersion(), QStringLiteral(LXW_VERSION));
}

} // namespace Brelvan
