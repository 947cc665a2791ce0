// The text files of the quotes: the specification and sundry lists and the saved
// specification, in the Letters folder.

#include "trade/quotespage.h"

#include "platform/settings/linetext.h"

#include <QFile>
#include <QSaveFile>

#include <stdexcept>

namespace Brelvan {

namespace {

[[noreturn]] void fail(const char *what, const QString &path, const QString &reason)
{
    throw std::runtime_error(QStringLiteral("%1 file \"%2\". %3")
                                 .arg(QLatin1String(what), path, reason)
                                 .toStdString());
}

} // namespace

std::optional<QStringList> readLinesFile(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        fail("Cannot open", path, file.errorString());
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        fail("Cannot read", path, file.errorString());
    QStringList lines;
    for (QByteArray line : bytes.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        lines << decodeLine(line);
    }
    // the break after the last line starts no line of its own
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void writeLinesFile(const QString &path, const QStringList &lines)
{
    QByteArray bytes;
    for (const QString &line : lines)
        bytes += line.toUtf8() + "\r\n";
    // the old file stays until the new one is written whole
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        fail("Cannot create", path, file.errorString());
    if (!writeAll(file, bytes) || !file.commit())
        fail("Cannot write", path, file.errorString());
}

} // namespace Brelvan
