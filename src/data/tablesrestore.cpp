/*
 * Restores a data folder's tables from a checked backup copy in two calls. check() validates the
 * copy through BackupCheck and keeps the SHA-256 its manifest gives for Brelvan.db. restore()
 * copies that file into a temporary folder inside the data folder, hashing it as it goes, then
 * upgrades and checks the copy there. It then moves the current tables and their companions into a
 * dated Replaced folder and renames the copy into place. Each failing step records its message
 * through fail() and returns; a failed final rename moves the set-aside files back.
 */
#include "data/tablesrestore.h"

#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/table/engineerror.h"
#include "platform/table/tablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>

namespace Brelvan {

using Table::Database;

namespace {

// Turns separators into the platform's own, so paths in messages read as the user's file manager
// shows them.
QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Keeps the message for error() and returns false, so a step can end with return fail(...); copyIn
// uses it only for the message and returns an empty path itself.
bool TablesRestore::fail(const QString &error)
{
    m_error = error;
    return false;
}

// The size of Brelvan.db inside the folder last given to check(); QFileInfo gives 0 when the file
// is not there.
qint64 TablesRestore::tableBytes() const
{
    return QFileInfo(QDir(m_backup).filePath(QLatin1String(Database::FileName))).size();
}

QStringList TablesRestore::check(const QString &backup, const ByteProgress &progress)
{
    // Cleared first, so a check that fails partway leaves restore() refusing rather than using the
    // hash of an earlier backup.
    m_checked = false;
    m_sha256.clear();
    m_backup = QDir::cleanPath(QFileInfo(backup).absoluteFilePath());
    const QStringList problems = m_check.check(m_backup, progress);
    if (!problems.isEmpty())
        return problems;
    // The manifest names the file under the backup folder's own name: for a backup folder called
    // Data the entry looked for is Data/Brelvan.db. When several entries match, the last one's
    // hash is kept.
    const QString tables = QFileInfo(m_backup).fileName() + QLatin1Char('/')
                           + QLatin1String(Database::FileName);
    for (const BackupManifest::Entry &e : m_check.manifest().entries()) {
        if (e.path == tables)
            m_sha256 = e.sha256;
    }
    if (m_sha256.isEmpty())
        return {QStringLiteral("%1 holds no set of tables (%2). Choose the copy of the data "
                               "folder itself.")
                    .arg(native(m_backup), QLatin1String(Database::FileName))};
    m_checked = true;
    return {};
}

bool TablesRestore::restore(const QString &dataFolder, const QDateTime &now,
                            const ByteProgress &progress)
{
    // The results of an earlier call are reset, so error(), replacedFolder(), refusedInUse() and
    // upgradedFrom() describe this call alone.
    m_error.clear();
    m_replaced.clear();
    m_inUse = false;
    m_upgradedFrom = 0;
    if (!m_checked)
        return fail(QStringLiteral("The BackUp was not checked, so it was not restored."));
    // Made absolute and clean like m_backup, so the comparison below also catches the backup
    // folder given as a relative path or with . and .. parts.
    const QString folder = QDir::cleanPath(QFileInfo(dataFolder).absoluteFilePath());
    if (!QFileInfo(folder).isDir())
        return fail(QStringLiteral("The data folder %1 is not there.").arg(native(folder)));
    if (folder == m_backup)
        return fail(QStringLiteral("%1 is the data folder itself.").arg(native(folder)));
    // a set of tables that cannot even be read (a damaged one) is set aside as it is
    const QString inUse = Table::takeTablesAlone(folder, &m_inUse);
    // m_inUse is set when the tables are open elsewhere; the returned text is the reason given to
    // the user.
    if (m_inUse)
        return fail(inUse);
    // made in the data folder, so the rename into place stays on one disk
    QTemporaryDir temp(QDir(folder).filePath(QStringLiteral(".Brelvan-restore-XXXXXX")));
    if (!temp.isValid())
        return fail(QStringLiteral("No temporary folder can be made in %1: %2")
                        .arg(native(folder), temp.errorString()));
    // The copy carries the temporary name; on any return before the final rename the QTemporaryDir
    // removes it along with its folder when it goes out of scope.
    const QString copied = copyIn(temp.path(), progress);
    if (copied.isEmpty())
        return false;
    // a BackUp made before this program's table layout is moved forward on the copy, never
    // in the BackUp itself; the move is written into the file, which alone is put in place
    try {
        // upgradeFolder reports the layout version it found: found 3 against a schema of version 5
        // gives upgradedFrom() 3, while found 5 gives 0.
        const int found = Database::upgradeFolder(temp.path(), brelvanSchema());
        m_upgradedFrom = found < brelvanSchema().version ? found : 0;
    } catch (const Table::EngineError &e) {
        return fail(QStringLiteral("The tables in %1 are not tables this program can open, so "
                                   "they were not restored: %2")
                        .arg(native(m_backup), e.message()));
    }
    // Run again on the copy after the upgrade; a non-empty text here stops the restore before
    // anything in the data folder is moved.
    if (const QString unwritten = Table::takeTablesAlone(temp.path()); !unwritten.isEmpty())
        return fail(unwritten);
    // checked on the copy, so nothing is written beside the BackUp
    const QStringList invalid = Database::checkFolder(temp.path(), brelvanSchema());
    if (!invalid.isEmpty())
        return fail(QStringLiteral("The tables in %1 are not tables this program can open, so "
                                   "they were not restored: %2")
                        .arg(native(m_backup), invalid.join(QStringLiteral("; "))));
    // The files setAside() moved, in order, so a failed rename below can move each one back to its
    // own path.
    QStringList moved;
    if (!setAside(folder, now, &moved))
        return false;
    const QString target = QDir(folder).filePath(QLatin1String(Database::FileName));
    // The target name is free here, because setAside() has already moved any Brelvan.db out of it.
    if (!QFile::rename(copied, target)) {
        QStringList stuck;
        // Each moved file is renamed back out of the Replaced folder; those that cannot be are
        // collected in stuck, and the message then names the folder still holding them.
        for (const QString &from : std::as_const(moved)) {
            if (!QFile::rename(QDir(m_replaced).filePath(QFileInfo(from).fileName()), from))
                stuck << native(from);
        }
        QString why = QStringLiteral("%1 could not be put in place.").arg(native(target));
        if (stuck.isEmpty())
            QDir().rmdir(m_replaced);
        else
            why += QStringLiteral(" The tables it was to replace are in %1.")
                       .arg(native(m_replaced));
        // Cleared on this path either way, so replacedFolder() reports a folder only after a
        // restore that succeeded.
        m_replaced.clear();
        return fail(why);
    }
    return true;
}

// Copies the backup's Brelvan.db into tempFolder while hashing it, and returns the new file's
// path, or an empty text with the message kept by fail().
QString TablesRestore::copyIn(const QString &tempFolder, const ByteProgress &progress)
{
    const QString from = QDir(m_backup).filePath(QLatin1String(Database::FileName));
    const QString to = QDir(tempFolder).filePath(QLatin1String(Database::FileName));
    // QSaveFile writes under a name of its own and renames only at commit(), so a copy that fails
    // partway never appears as Brelvan.db in the temporary folder.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(writeFailure(to, out.errorString()));
        return {};
    }
    QString error;
    const QByteArray hash = copyHashed(from, out, progress, &error);
    // When copyHashed fails, commit() is not reached and the QSaveFile discards what it wrote as
    // it goes out of scope; the message is then copyHashed's own.
    if (hash.isEmpty() || !out.commit()) {
        fail(hash.isEmpty() ? error : writeFailure(to, out.errorString()));
        return {};
    }
    // the bytes put in the data folder are the bytes the manifest names, not merely the file
    // as it was when checked
    if (hash != m_sha256) {
        fail(QStringLiteral("%1 was changed since it was checked, so it was not restored.")
                 .arg(native(from)));
        return {};
    }
    return to;
}

// Moves Brelvan.db and its companion files into a new dated folder, recording each in moved; when
// one cannot be moved, those already moved go back and the folder is removed. With none of these
// files present it returns true and leaves m_replaced empty.
bool TablesRestore::setAside(const QString &dataFolder, const QDateTime &now,
                             QStringList *moved)
{
    QStringList files = Table::tableCompanions(dataFolder);
    const QString tables = QDir(dataFolder).filePath(QLatin1String(Database::FileName));
    // Brelvan.db goes first in the list, so it is the first file moved and the first one returned.
    if (QFileInfo::exists(tables))
        files.prepend(tables);
    if (files.isEmpty())
        return true;
    const QString stamp = now.toString(QStringLiteral("yyyy-MM-dd hhmmss"));
    QString aside = QDir(dataFolder).filePath(QStringLiteral("Replaced ") + stamp);
    // A restore in the same second as an earlier one finds the name taken and uses Replaced
    // <stamp> (2), then (3), and so on.
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = QDir(dataFolder).filePath(QStringLiteral("Replaced %1 (%2)").arg(stamp).arg(n));
    if (!QDir().mkpath(aside))
        return fail(QStringLiteral("The folder %1 for the tables now in use cannot be made, so "
                                   "nothing was restored.").arg(native(aside)));
    // Set before the moves, since a failed rename in restore() reads it to find the set-aside
    // files.
    m_replaced = aside;
    for (const QString &file : std::as_const(files)) {
        const QString name = QFileInfo(file).fileName();
        if (!QFile::rename(file, QDir(aside).filePath(name))) {
            for (const QString &back : std::as_const(*moved))
                QFile::rename(QDir(aside).filePath(QFileInfo(back).fileName()), back);
            QDir().rmdir(aside);
            m_replaced.clear();
            moved->clear();
            return fail(QStringLiteral("%1 could not be moved aside, so nothing was restored.")
                            .arg(native(file)));
        }
        moved->append(file);
    }
    // with a manifest of its own the replaced tables can be restored in turn (the log and
    // index beside them change as soon as they are opened, and a restore takes neither)
    const QString kept = QDir(aside).filePath(QLatin1String(Database::FileName));
    // The entry uses the same folder-name/Brelvan.db form that check() looks for, so this folder
    // can later be chosen as a backup.
    const QByteArray sha = QFileInfo::exists(kept) ? sha256OfFile(kept, nullptr) : QByteArray();
    if (!sha.isEmpty()) {
        BackupManifest manifest;
        manifest.add(QFileInfo(aside).fileName() + QLatin1Char('/')
                         + QLatin1String(Database::FileName),
                     sha);
        manifest.write(BackupManifest::fileFor(aside), nullptr);
    }
    return true;
}

} // namespace Brelvan
