/*
 * Maps backup entries onto a destination folder and copies one entry, a file or a folder tree,
 * into it. The free functions turn a Drive setting into a root, compare paths by the platform's
 * case rule and mirror an entry's absolute path below the root. FolderCopy::copy first holds every
 * set of tables in the source, then copies each regular file through copyFile, which writes
 * through QSaveFile, hashes as it writes and adds each hash to the manifest. Once the holds are
 * released, the manifest is written beside the copy and BackupCheck reads the copy back. m_done
 * carries progress across both passes, so the caller sees one running byte count.
 */
#include "tools/foldercopy.h"

#include "data/backupcheck.h"
#include "platform/table/database.h"
#include "platform/table/tablefiles.h"
#include "platform/table/tablesnapshot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace Brelvan {

namespace {

#ifdef Q_OS_WIN
// Windows file names are compared without case, those elsewhere with case.
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

QString clean(const QString &path)
{
    // Trims, turns backslashes into slashes and removes doubled slashes and "." and ".." parts, so
    // paths from settings and from the tree compare alike.
    return QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
}

const QDir::Filters entries = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;

} // namespace

QString destinationRoot(const QString &driveSetting)
{
    // One letter, an optional colon and an optional trailing slash or backslash: "d", "D:" and
    // "D:\" all match.
    static const QRegularExpression letter(QStringLiteral("^[A-Za-z]:?[\\\\/]?$"));
    const QString s = driveSetting.trimmed();
    if (letter.match(s).hasMatch()) {
#ifdef Q_OS_WIN
        // Always upper case with a slash: "d:\" gives "D:/".
        return s.left(1).toUpper() + QStringLiteral(":/");
#else
        return {};
#endif
    }
    // A relative path names no destination, so it gives an empty string, as no setting does.
    return QDir::isAbsolutePath(clean(s)) ? clean(s) : QString();
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString p = clean(path);
    QString f = clean(folder);
    if (p.compare(f, pathCase) == 0)
        return true;
    // The added slash keeps "/data2" from counting as inside "/data"; a root such as "D:/" already
    // ends in one.
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return p.startsWith(f, pathCase);
}

bool copiesToSelf(const QString &entry, const QString &root)
{
    // Tested both ways: the entry inside the root, or the root inside the entry.
    return isSameOrInside(entry, root) || isSameOrInside(root, entry);
}

QString mirroredPath(const QString &path, const QString &root)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString rest = clean(path);
    // The drive letter is dropped, so "C:/Data" and "/Data" mirror to the same place; the leading
    // slashes go so that the join adds exactly one.
    rest.remove(drive);
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return QDir::cleanPath(clean(root) + QLatin1Char('/') + rest);
}

QString targetFolderOf(const QString &entry, const QString &root)
{
    // The parent is mirrored because copy puts the entry under its own name inside the target
    // folder: "C:/Data/Books" below "D:/" gives "D:/Data".
    return mirroredPath(QFileInfo(clean(entry)).path(), root);
}

qint64 FolderCopy::sizeOf(const QString &path)
{
    const QFileInfo info(path);
    // A file counts its own size. For a folder only regular files that are not table companions
    // count, the same files copy writes.
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator it(path, entries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (f.isFile() && !Table::isTableCompanion(f.fileName()))
            total += f.size();
    }
    return total;
}

bool FolderCopy::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool FolderCopy::holdTables(const QFileInfo &from,
                            std::vector<std::unique_ptr<Table::TableSnapshot>> *holds)
{
    const QString tables = QLatin1String(Table::Database::FileName);
    QStringList folders;
    // Collects each folder holding a tables file: the source's own folder when the source is that
    // file, else every match below the source folder.
    if (from.isFile()) {
        if (from.fileName() == tables)
            folders << from.path();
    } else {
        QDirIterator it(from.filePath(), {tables}, QDir::Files | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            folders << QFileInfo(it.next()).path();
    }
    for (const QString &folder : std::as_const(folders)) {
        // Each snapshot stays in holds until copy clears them after the last file. On a failure
        // the holds already taken go when the caller's vector is destroyed.
        auto hold = std::make_unique<Table::TableSnapshot>();
        if (!hold->hold(folder))
            return fail(hold->error());
        // damaged tables copied over the last BackUp would leave no sound copy anywhere
        const QStringList damage = Table::tableFileDamage(folder);
        if (!damage.isEmpty())
            return fail(QStringLiteral("The tables in %1 are damaged, so they were not copied "
                                       "over the last BackUp: %2")
                            .arg(QDir::toNativeSeparators(folder),
                                 damage.join(QStringLiteral("; "))));
        holds->push_back(std::move(hold));
    }
    return true;
}

bool FolderCopy::copy(const QString &source, const QString &targetFolder,
                      const Progress &progress)
{
    // Resetting the counters and the manifest lets one FolderCopy be reused, with each result
    // describing only the last copy.
    m_error.clear();
    m_files = 0;
    m_bytes = 0;
    m_done = 0;
    m_manifest = BackupManifest();
    const QFileInfo from(clean(source));
    if (!from.exists())
        return fail(QStringLiteral("%1 is not there.").arg(QDir::toNativeSeparators(source)));
    std::vector<std::unique_ptr<Table::TableSnapshot>> holds;
    // Taken before any folder is made or any file written, so damaged tables stop the copy with
    // the destination untouched.
    if (!holdTables(from, &holds))
        return false;
    if (!QDir().mkpath(targetFolder))
        return fail(QStringLiteral("The folder %1 cannot be made (is the destination "
                                   "read-only, full or unplugged?).")
                        .arg(QDir::toNativeSeparators(targetFolder)));
    // The entry keeps its own name inside targetFolder: source "C:/Data" into "D:/" gives
    // "D:/Data".
    const QString to = QDir(targetFolder).filePath(from.fileName());
    if (from.isFile()) {
        if (!copyFile(from.filePath(), to, from.fileName(), progress))
            return false;
    } else {
        if (!QDir().mkpath(to))
            return fail(QStringLiteral("The folder %1 cannot be made.")
                            .arg(QDir::toNativeSeparators(to)));
        const QDir base(from.filePath());
        QDirIterator it(from.filePath(), entries, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            const QFileInfo info = it.fileInfo();
            const QString rel = base.relativeFilePath(path);
            const QString target = QDir(to).filePath(rel);
            if (info.isDir()) {
                // a link to a folder is not followed: it could lead back into the copy
                if (info.isSymLink())
                    continue;
                if (!QDir().mkpath(target))
                    return fail(QStringLiteral("The folder %1 cannot be made.")
                                    .arg(QDir::toNativeSeparators(target)));
            } else if (info.isFile() && !Table::isTableCompanion(info.fileName())) {
                // Listed as the entry's name plus rel, e.g. "Data/sub/a.txt", so names in the
                // manifest are relative to the folder it sits in.
                if (!copyFile(path, target, from.fileName() + QLatin1Char('/') + rel, progress))
                    return false;
            }
        }
    }
    // Releases the table holds once every file is copied, before the manifest is written and the
    // copy is checked.
    holds.clear();
    QString error;
    if (!m_manifest.write(BackupManifest::fileFor(to), &error))
        return fail(error);
    BackupCheck check;
    // The check's bytes are added to m_done, so progress goes on from the copied total up to twice
    // the bytes.
    const QStringList problems = check.check(to, [&](qint64 done) {
        return !progress || progress(m_done + done);
    });
    m_done += check.bytes();
    if (!problems.isEmpty())
        return fail(problems.join(QStringLiteral("\r\n")));
    return true;
}

bool FolderCopy::copyFile(const QString &from, const QString &to, const QString &listed,
                          const Progress &progress)
{
    // written beside the old copy and put in its place only when whole: a failed backup
    // leaves the previous one as it was
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fail(writeFailure(to, out.errorString()));
    // The callback gets the bytes of this file only; adding them to the total from before keeps
    // m_done running across files.
    const qint64 before = m_done;
    QString error;
    const QByteArray hash = copyHashed(from, out, [&](qint64 done) {
        m_done = before + done;
        return !progress || progress(m_done);
    }, &error);
    // An empty hash marks a failed read or write. cancelWriting discards the temporary file, so
    // any older file at to stays as it was.
    if (hash.isEmpty()) {
        out.cancelWriting();
        return fail(error);
    }
    // a log or index left beside an older copy of the tables would be read as this one's
    if (QFileInfo(to).fileName() == QLatin1String(Table::Database::FileName)) {
        // Stale companions are removed before the commit, so a failure here leaves the older
        // tables file unreplaced.
        for (const QString &stale : Table::tableCompanions(QFileInfo(to).path())) {
            if (!QFile::remove(stale)) {
                out.cancelWriting();
                return fail(QStringLiteral("%1, left from an older BackUp, cannot be removed.")
                                .arg(QDir::toNativeSeparators(stale)));
            }
        }
    }
    if (!out.commit())
        return fail(writeFailure(to, out.errorString()));
    QFile done(to);
    // The source's modification time is set on the copy when it can be opened; otherwise the copy
    // keeps its own time and still counts.
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(QFileInfo(from).lastModified(), QFileDevice::FileModificationTime);
    m_manifest.add(listed, hash);
    ++m_files;
    // The size is read from the written file after the commit.
    m_bytes += QFileInfo(to).size();
    return true;
}

} // namespace Brelvan
