#include "tools/foldercopy.h"

#include "data/schema.h"
#include "platform/table/database.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace Brelvan {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity pathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity pathCase = Qt::CaseSensitive;
#endif

QString clean(const QString &path)
{
    return QDir::cleanPath(QDir::fromNativeSeparators(path.trimmed()));
}

const QDir::Filters entries = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;

} // namespace

QString destinationRoot(const QString &driveSetting)
{
    static const QRegularExpression letter(QStringLiteral("^[A-Za-z]:?[\\\\/]?$"));
    const QString s = driveSetting.trimmed();
    if (letter.match(s).hasMatch()) {
#ifdef Q_OS_WIN
        return s.left(1).toUpper() + QStringLiteral(":/");
#else
        return {};
#endif
    }
    return QDir::isAbsolutePath(clean(s)) ? clean(s) : QString();
}

bool isSameOrInside(const QString &path, const QString &folder)
{
    const QString p = clean(path);
    QString f = clean(folder);
    if (p.compare(f, pathCase) == 0)
        return true;
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return p.startsWith(f, pathCase);
}

bool copiesToSelf(const QString &entry, const QString &root)
{
    return isSameOrInside(entry, root) || isSameOrInside(root, entry);
}

QString mirroredPath(const QString &path, const QString &root)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    QString rest = clean(path);
    rest.remove(drive);
    while (rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    return QDir::cleanPath(clean(root) + QLatin1Char('/') + rest);
}

QString targetFolderOf(const QString &entry, const QString &root)
{
    return mirroredPath(QFileInfo(clean(entry)).path(), root);
}

qint64 FolderCopy::sizeOf(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isDir())
        return info.size();
    qint64 total = 0;
    QDirIterator it(path, entries, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (f.isFile())
            total += f.size();
    }
    return total;
}

bool FolderCopy::fail(const QString &error)
{
    m_error = error;
    return false;
}

bool FolderCopy::copy(const QString &source, const QString &targetFolder,
                      const Progress &progress)
{
    m_error.clear();
    m_files = 0;
    m_bytes = 0;
    m_done = 0;
    m_copied.clear();
    const QFileInfo from(clean(source));
    if (!from.exists())
        return fail(QStringLiteral("%1 is not there.").arg(QDir::toNativeSeparators(source)));
    if (!QDir().mkpath(targetFolder))
        return fail(QStringLiteral("The folder %1 cannot be made (is the destination "
                                   "read-only, full or unplugged?).")
                        .arg(QDir::toNativeSeparators(targetFolder)));
    const QString to = QDir(targetFolder).filePath(from.fileName());
    if (from.isFile()) {
        if (!copyFile(from.filePath(), to, progress))
            return false;
        m_copied << QString();
        return verify(from.filePath(), to);
    }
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
        } else if (info.isFile()) {
            if (!copyFile(path, target, progress))
                return false;
            m_copied << rel;
        }
    }
    return verify(from.filePath(), to);
}

bool FolderCopy::copyFile(const QString &from, const QString &to, const Progress &progress)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("%1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(from), in.errorString()));
    // written beside the old copy and put in its place only when whole: a failed backup
    // leaves the previous one as it was
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly))
        return fail(QStringLiteral("%1 cannot be written: %2")
                        .arg(QDir::toNativeSeparators(to), out.errorString()));
    QByteArray chunk;
    while (!(chunk = in.read(1 << 20)).isEmpty()) {
        if (out.write(chunk) != chunk.size()) {
            const QString why = out.errorString();
            out.cancelWriting();
            return fail(QStringLiteral("%1 could not be written: %2")
                            .arg(QDir::toNativeSeparators(to), why));
        }
        m_done += chunk.size();
        if (progress && !progress(m_done)) {
            out.cancelWriting();
            return fail(QStringLiteral("The copy was stopped."));
        }
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        return fail(QStringLiteral("%1 cannot be read: %2")
                        .arg(QDir::toNativeSeparators(from), in.errorString()));
    }
    if (!out.commit())
        return fail(QStringLiteral("%1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(to), out.errorString()));
    QFile done(to);
    if (done.open(QIODevice::ReadWrite))
        done.setFileTime(in.fileTime(QFileDevice::FileModificationTime),
                         QFileDevice::FileModificationTime);
    ++m_files;
    m_bytes += in.size();
    return true;
}

bool FolderCopy::verify(const QString &source, const QString &copy)
{
    for (const QString &rel : std::as_const(m_copied)) {
        const QFileInfo a(rel.isEmpty() ? source : QDir(source).filePath(rel));
        const QFileInfo b(rel.isEmpty() ? copy : QDir(copy).filePath(rel));
        if (!b.isFile() || b.size() != a.size())
            return fail(QStringLiteral("The copy of %1 is missing or incomplete.")
                            .arg(QDir::toNativeSeparators(a.filePath())));
        if (b.fileName() == QLatin1String(Table::Database::FileName)) {
            const QStringList problems = Table::Database::checkFolder(b.path(), brelvanSchema());
            if (!problems.isEmpty())
                return fail(QStringLiteral("The copied tables in %1 do not open: %2")
                                .arg(QDir::toNativeSeparators(b.path()),
                                     problems.join(QStringLiteral("; "))));
        }
    }
    return true;
}

} // namespace Brelvan
