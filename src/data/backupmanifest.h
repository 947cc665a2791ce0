#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class QSaveFile;

namespace Brelvan {

// The SHA-256 manifest written beside every backup copy: one line "hash  path" for each file
// copied, as sha256sum writes them (so "sha256sum -c" checks a copy too), the paths relative
// to the folder the copy lies in.
class BackupManifest
{
public:
    struct Entry
    {
        QString path;      // relative, with "/" between folders
        QByteArray sha256; // lower-case hex
    };

    // The manifest of a copy: "/media/usb/home/pat/Data" has "/media/usb/home/pat/Data.sha256".
    static QString fileFor(const QString &copy);

    void add(const QString &path, const QByteArray &sha256) { m_entries.append({path, sha256}); }
    const QList<Entry> &entries() const { return m_entries; }

    // Writes the manifest whole or not at all; false, with error, when it cannot be written.
    bool write(const QString &file, QString *error) const;
    // False, with error, when the file is missing, unreadable or not a manifest, or names a
    // file outside the folder it lies in.
    bool read(const QString &file, QString *error);

private:
    QList<Entry> m_entries;
};

// Called now and then with the bytes read so far; false stops the work.
using ByteProgress = std::function<bool(qint64 done)>;

// The SHA-256 of a file as lower-case hex, read from the disk rather than from what the
// system still holds of it in memory where it can; empty, with error, when it cannot be read.
QByteArray sha256OfFile(const QString &path, QString *error, const ByteProgress &progress = {});

// Copies the file from into out (open for writing, not committed here) and returns the
// SHA-256 of the bytes copied as lower-case hex; empty, with error, when reading or writing
// fails or progress stops it (a full disk is told while the part written still fills it).
QByteArray copyHashed(const QString &from, QSaveFile &out, const ByteProgress &progress,
                      QString *error);

// Why a write to a file failed, for the user: a full disk is named as such.
QString writeFailure(const QString &file, const QString &systemError);

} // namespace Brelvan
