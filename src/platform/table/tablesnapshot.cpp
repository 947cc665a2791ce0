#include "platform/table/tablesnapshot.h"

#include "platform/table/database.h"
#include "platform/table/transactions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace Brelvan::Table {

TableSnapshot::~TableSnapshot()
{
    release();
}

bool TableSnapshot::hold(const QString &folder)
{
    release();
    m_connection = newConnectionName();
    m_error = begin(folder);
    if (m_error.isEmpty())
        return true;
    release();
    return false;
}

QString TableSnapshot::begin(const QString &folder)
{
    const QString file = QDir(folder).filePath(QLatin1String(Database::FileName));
    const QString shown = QDir::toNativeSeparators(file);
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    db.setDatabaseName(file);
    // short waits: the tries below are the patience
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
    if (!db.open())
        return QStringLiteral("%1 cannot be read: %2").arg(shown, db.lastError().text());
    QSqlQuery q(db);
    // as many tries as a record lock gets: a copy reading the tables keeps the log from
    // being emptied only for a moment
    for (int tries = 0; tries < 15; ++tries) {
        if (tries > 0)
            QThread::msleep(100);
        // whether this emptied the log is told by the log's size below, once the read holds
        q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        q.finish();
        if (!q.exec(QStringLiteral("BEGIN"))
            || !q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master")) || !q.next())
            return QStringLiteral("%1 cannot be read: %2").arg(shown, q.lastError().text());
        q.finish();
        // an empty log when the read began: the read takes everything from Brelvan.db, and
        // while it lasts no one writes the log into the file
        if (QFileInfo(file + QLatin1String("-wal")).size() == 0)
            return {};
        q.exec(QStringLiteral("ROLLBACK"));
    }
    return QStringLiteral("The tables in %1 could not be written out in full to %2 before "
                          "copying: another copy of Brelvan kept them busy. Try again when the "
                          "other copies are idle.")
        .arg(QDir::toNativeSeparators(folder), QLatin1String(Database::FileName));
}

void TableSnapshot::release()
{
    if (m_connection.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connection, false);
        if (db.isOpen()) {
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_connection);
    m_connection.clear();
}

} // namespace Brelvan::Table
