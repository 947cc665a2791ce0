/*
 * Verifies a backup copy by rereading every file its manifest lists and comparing SHA-256 hashes.
 * Any copied set of tables is also opened to see that it is whole. check loads the manifest into
 * m_manifest and totals m_bytes, which manifest(), files() and bytes() report afterwards, so those
 * accessors mean something only after a check.
 */
#include "data/backupcheck.h"

#include "platform/table/database.h"
#include "platform/table/tablefiles.h"

#include <QDir>
#include <QFileInfo>

namespace Brelvan {

QStringList BackupCheck::check(const QString &copy, const ByteProgress &progress)
{
    m_bytes = 0;
    const QString path = QDir::cleanPath(QFileInfo(copy).absoluteFilePath());
    // the manifest's paths start from the folder the copy lies in
    const QString base = QFileInfo(path).path();
    // For "/media/usb/Data" the base is "/media/usb" and the name is "Data", so each entry must be
    // "Data" or start with "Data/".
    const QString name = QFileInfo(path).fileName();
    if (!QFileInfo::exists(path))
        return {QStringLiteral("%1 is not there.").arg(QDir::toNativeSeparators(path))};
    QString error;
    if (!m_manifest.read(BackupManifest::fileFor(path), &error))
        return {error};
    QStringList problems;
    qint64 before = 0;
    for (const BackupManifest::Entry &e : m_manifest.entries()) {
        // a manifest speaks of its own copy only
        if (e.path != name && !e.path.startsWith(name + QLatin1Char('/'))) {
            problems << QStringLiteral("The manifest names %1, which is not part of %2.")
                            .arg(QDir::toNativeSeparators(e.path), name);
            continue;
        }
        const QString file = QDir(base).filePath(e.path);
        const QString shown = QDir::toNativeSeparators(file);
        if (!QFileInfo(file).isFile()) {
            problems << QStringLiteral("%1 is missing.").arg(shown);
            continue;
        }
        const qint64 size = QFileInfo(file).size();
        // progress sees bytes across the whole check: with files of 10 and 20 bytes, having read 5
        // bytes of the second reports 15.
        const QByteArray hash = sha256OfFile(file, &error, [&](qint64 done) {
            return !progress || progress(before + done);
        });
        before += size;
        // Missing files are skipped before this point, so m_bytes counts only the files actually
        // read.
        m_bytes += size;
        if (hash.isEmpty()) {
            problems << error;
            // An empty hash means either a read error or a stop. Asking progress again tells the
            // two apart, and only a stop ends the loop; a read error just adds a problem.
            if (progress && !progress(before))
                break; // stopped
        } else if (hash != e.sha256) {
            problems << QStringLiteral("%1 is not the file that was copied: it was changed or "
                                       "damaged since.").arg(shown);
        } else if (QFileInfo(file).fileName() == QLatin1String(Table::Database::FileName)) {
            const QStringList damage = Table::tableFileDamage(QFileInfo(file).path());
            if (!damage.isEmpty())
                problems << QStringLiteral("The copied tables in %1 do not open: %2")
                                .arg(QDir::toNativeSeparators(QFileInfo(file).path()),
                                     damage.join(QStringLiteral("; ")));
        }
    }
    return problems;
}

} // namespace Brelvan
