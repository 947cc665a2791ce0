/*
 * Checks and prepares a data folder's SQLite file as a file on disk. takeTablesAlone and
 * tableFileDamage each open a short-lived connection of their own under a fresh name, work through
 * it, close it inside an inner scope and only then remove it from Qt's connection list.
 * takeTablesAlone proves no other connection has the file open by taking an exclusive lock, then
 * checkpoints the log into the file. tableFileDamage opens it read-only and immutable and runs
 * SQLite's integrity check. The companion helpers compare names against Database::FileName with
 * each suffix added.
 */
#include "platform/table/tablefiles.h"

#include "platform/table/database.h"
#include "platform/table/transactions.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace Brelvan::Table {

namespace {

// Added to Database::FileName; both companion helpers go through all three.
const char *const companionSuffixes[] = {"-wal", "-shm", "-journal"};

QString tableFile(const QString &folder)
{
    return QDir(folder).filePath(QLatin1String(Database::FileName));
}

// SQLITE_BUSY and SQLITE_LOCKED: another connection holds the file
bool heldElsewhere(const QSqlError &e)
{
    // The code arrives as text from QSqlError, so it is compared as a string.
    return e.nativeErrorCode() == QLatin1String("5") || e.nativeErrorCode() == QLatin1String("6");
}

} // namespace

bool isTableCompanion(const QString &fileName)
{
    for (const char *suffix : companionSuffixes) {
        // An exact name match, so for example FileName + "-wal" counts but the same suffix on any
        // other base name does not.
        if (fileName == QLatin1String(Database::FileName) + QLatin1String(suffix))
            return true;
    }
    return false;
}

QStringList tableCompanions(const QString &folder)
{
    QStringList found;
    for (const char *suffix : companionSuffixes) {
        const QString path = tableFile(folder) + QLatin1String(suffix);
        if (QFileInfo::exists(path))
            found << path;
    }
    return found;
}

QString takeTablesAlone(const QString &folder, bool *inUse)
{
    // Cleared first, so inUse stays false on every path that does not find the file held
    // elsewhere.
    if (inUse)
        *inUse = false;
    const QString file = tableFile(folder);
    // With no file there is nothing to take alone: an empty result, as for success.
    if (!QFileInfo::exists(file))
        return {};
    const QString shown = QDir::toNativeSeparators(file);
    // A fresh name, so this connection never meets one the program already has open on the same
    // folder.
    const QString name = newConnectionName();
    QString why;
    {
        // This handle must be gone before removeDatabase below, which is why it lives in the inner
        // scope.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        // no waiting: a copy that has the tables open keeps them for as long as it runs
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=0"));
        if (!db.open()) {
            why = QStringLiteral("%1 cannot be opened: %2").arg(shown, db.lastError().text());
        } else {
            QSqlQuery q(db);
            // in exclusive mode the file's lock is refused while any other connection has
            // the tables open, even one doing nothing
            if (!q.exec(QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"))
                || !q.exec(QStringLiteral("BEGIN EXCLUSIVE"))) {
                // Set only for busy or locked; any other refusal leaves inUse false and gives the
                // "cannot be read" message.
                if (heldElsewhere(q.lastError()) && inUse)
                    *inUse = true;
                why = heldElsewhere(q.lastError())
                          ? QStringLiteral("%1 is in use by another copy of Brelvan (or another "
                                           "program). Close it first.")
                                .arg(shown)
                          : QStringLiteral("%1 cannot be read: %2")
                                .arg(shown, q.lastError().text());
            } else if (!q.exec(QStringLiteral("COMMIT"))
                       || !q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"))) {
                // A failed commit or a failed checkpoint is reported alike as the file not being
                // writable.
                why = QStringLiteral("%1 cannot be written: %2").arg(shown, q.lastError().text());
            }
        }
        // Closing also gives up the exclusive lock held since locking_mode was set.
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return why;
}

QStringList tableFileDamage(const QString &folder)
{
    const QString file = tableFile(folder);
    const QString shown = QDir::toNativeSeparators(file);
    // A missing path or a folder gives one message without opening any connection.
    if (!QFileInfo(file).isFile())
        return {QStringLiteral("%1 is not there.").arg(shown)};
    const QString name = newConnectionName();
    QStringList damage;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // immutable: nothing is written beside the file (a copy on read-only media will do)
        // and no log is read with it
        db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath())
                               .toString(QUrl::FullyEncoded)
                           + QStringLiteral("?immutable=1"));
        // The URI option is needed for the ?immutable=1 in the name to be read as a parameter.
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        if (!db.open()) {
            damage << QStringLiteral("%1 cannot be read: %2").arg(shown, db.lastError().text());
        } else {
            QSqlQuery q(db);
            if (!q.exec(QStringLiteral("PRAGMA integrity_check"))) {
                damage << QStringLiteral("%1 cannot be read: %2").arg(shown, q.lastError().text());
            } else {
                QStringList found;
                // A sound file answers with the single row "ok"; every other row is a finding and
                // is kept.
                while (q.next()) {
                    if (q.value(0).toString() != QLatin1String("ok"))
                        found << q.value(0).toString();
                }
                // The findings follow a heading line, so the result is the heading and then one
                // line each.
                if (!found.isEmpty())
                    damage << QStringLiteral("%1 is damaged:").arg(shown) << found;
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return damage;
}

} // namespace Brelvan::Table
