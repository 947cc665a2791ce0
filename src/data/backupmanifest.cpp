/*
 * Reads and writes the checksum list kept beside a backup, in sha256sum's line format, and
 * supplies the hashing used to make and check copies. write and read are the two ends of that
 * format and share the escaping helpers. sha256OfFile hashes an existing file, while copyHashed
 * hashes as it copies so a fresh copy need not be read twice. writeFailure turns a failed write
 * into a message for the user, naming a full disk.
 */
#include "data/backupmanifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#endif

namespace Brelvan {

namespace {

// sha256sum's own escaping of a name that holds a backslash or a line break
QString escaped(const QString &path, bool *needed)
{
    *needed = path.contains(QLatin1Char('\\')) || path.contains(QLatin1Char('\n'));
    if (!*needed)
        return path;
    QString s = path;
    // Backslashes are doubled before line breaks become "\n"; done the other way round, the
    // backslash of each "\n" would be doubled too. For example, "a\b" becomes "a\\b".
    s.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    s.replace(QLatin1String("\n"), QLatin1String("\\n"));
    return s;
}

QString unescaped(const QString &path)
{
    QString s;
    for (int i = 0; i < path.size(); ++i) {
        // A backslash takes the next character literally, except "n", which becomes a line break;
        // a lone backslash at the very end is kept as it is.
        if (path[i] == QLatin1Char('\\') && i + 1 < path.size()) {
            s += path[i + 1] == QLatin1Char('n') ? QLatin1Char('\n') : path[i + 1];
            ++i;
        } else {
            s += path[i];
        }
    }
    return s;
}

bool isHex64(const QByteArray &s)
{
    if (s.size() != 64)
        return false;
    for (char c : s) {
        // Only lower-case hex passes, which is what write and sha256OfFile produce; a line with an
        // upper-case hash is refused.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

} // namespace

QString BackupManifest::fileFor(const QString &copy)
{
    return QDir::cleanPath(copy) + QStringLiteral(".sha256");
}

bool BackupManifest::write(const QString &file, QString *error) const
{
    QByteArray text;
    for (const Entry &e : m_entries) {
        bool needed = false;
        const QString name = escaped(e.path, &needed);
        // Each line is the 64-character hash, two spaces and the name, with a leading backslash
        // when the name had to be escaped.
        text += (needed ? "\\" : "") + e.sha256 + "  " + name.toUtf8() + '\n';
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failure
    // leaves any earlier manifest untouched.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text) != text.size() || !out.commit()) {
        if (error)
            *error = writeFailure(file, out.errorString());
        return false;
    }
    return true;
}

bool BackupManifest::read(const QString &file, QString *error)
{
    // Entries are cleared up front and again by failed, so after any failure entries() is empty
    // rather than half read.
    m_entries.clear();
    const QString shown = QDir::toNativeSeparators(file);
    auto failed = [&](const QString &why) {
        m_entries.clear();
        if (error)
            *error = why;
        return false;
    };
    QFile in(file);
    if (!in.exists())
        return failed(QStringLiteral("There is no manifest %1 beside it, so it cannot be "
                                     "checked.").arg(shown));
    // a manifest lists a few files; anything much larger is not one
    if (in.size() > 16 * 1024 * 1024 || !in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("The manifest %1 cannot be read: %2")
                          .arg(shown, in.isOpen() ? QStringLiteral("it is too large")
                                                  : in.errorString()));
    int lineNo = 0;
    while (!in.atEnd()) {
        QByteArray line = in.readLine();
        ++lineNo;
        if (line.endsWith('\n'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        // A leading backslash marks an escaped name, as write produces it; it is removed first so
        // the fixed offsets below line up.
        const bool isEscaped = line.startsWith('\\');
        if (isEscaped)
            line.remove(0, 1);
        const QByteArray hash = line.left(64);
        // Columns are 64 hash characters, then two spaces for text mode or a space and an asterisk
        // for binary mode, then the path from offset 66.
        const QByteArray gap = line.mid(64, 2);
        QString path = QString::fromUtf8(line.mid(66));
        if (isEscaped)
            path = unescaped(path);
        const QString clean = QDir::cleanPath(path);
        // cleanPath folds ".." steps before this test, so "Data/../../x" becomes "../x" and is
        // refused as leaving the copy's folder.
        if (!isHex64(hash) || (gap != "  " && gap != " *") || path.isEmpty()
            || QDir::isAbsolutePath(clean) || clean == QLatin1String("..")
            || clean.startsWith(QLatin1String("../")))
            return failed(QStringLiteral("The manifest %1 is not one (line %2).")
                              .arg(shown).arg(lineNo));
        m_entries.append({clean, hash});
    }
    if (m_entries.isEmpty())
        return failed(QStringLiteral("The manifest %1 lists no files.").arg(shown));
    return true;
}

QByteArray sha256OfFile(const QString &path, QString *error, const ByteProgress &progress)
{
    QFile in(path);
    if (!in.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1 cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), in.errorString());
        return {};
    }
#ifdef Q_OS_UNIX
    // a file just written is still in memory: dropped from there, it is read from the disk,
    // which is what a check of a copy is for
    posix_fadvise(in.handle(), 0, 0, POSIX_FADV_DONTNEED);
#endif
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 done = 0;
    QByteArray chunk;
    // Reads 1 MiB (1 << 20 bytes) at a time and reports the running total after each chunk. read
    // returns empty both at the end and on an error, so the error is tested after the loop.
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        hash.addData(chunk);
        done += chunk.size();
        if (progress && !progress(done)) {
            if (error)
                *error = QStringLiteral("The check was stopped.");
            return {};
        }
    }
    if (in.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("%1 cannot be read: %2")
                         .arg(QDir::toNativeSeparators(path), in.errorString());
        return {};
    }
    return hash.result().toHex();
}

QByteArray copyHashed(const QString &from, QSaveFile &out, const ByteProgress &progress,
                      QString *error)
{
    auto failed = [error](const QString &why) {
        if (error)
            *error = why;
        return QByteArray();
    };
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return failed(QStringLiteral("%1 cannot be read: %2")
                          .arg(QDir::toNativeSeparators(from), in.errorString()));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 done = 0;
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        hash.addData(chunk);
        // The same chunk is hashed and written, so the hash returned is of exactly the bytes
        // handed to out.
        if (out.write(chunk) != chunk.size())
            return failed(writeFailure(out.fileName(), out.errorString()));
        done += chunk.size();
        if (progress && !progress(done))
            return failed(QStringLiteral("The copy was stopped."));
    }
    if (in.error() != QFileDevice::NoError)
        return failed(QStringLiteral("%1 cannot be read: %2")
                          .arg(QDir::toNativeSeparators(from), in.errorString()));
    return hash.result().toHex();
}

QString writeFailure(const QString &file, const QString &systemError)
{
    QString folder = QFileInfo(file).absolutePath();
    // Climbs from the file's folder to the nearest folder that exists, since the file's folder may
    // not have been made yet. It stops at the root, whose absolutePath is itself.
    while (!QFileInfo(folder).isDir() && QFileInfo(folder).absolutePath() != folder)
        folder = QFileInfo(folder).absolutePath();
    // Less than 64 KiB (65536 bytes) free on that disk counts as full.
    const QStorageInfo disk(folder);
    // the system's own text for a full disk is not always kept ("Unknown error"): what is
    // left on the disk tells
    if (systemError.contains(QLatin1String("No space left"))
        || (disk.isValid() && disk.bytesAvailable() < 64 * 1024))
        return QStringLiteral("%1 could not be written: the disk holding it (%2) is full.")
            .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(disk.rootPath()));
    return QStringLiteral("%1 could not be written: %2")
        .arg(QDir::toNativeSeparators(file), systemError);
}

} // namespace Brelvan
