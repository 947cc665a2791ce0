#pragma once

#include "data/backupmanifest.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QFileInfo;

namespace Brelvan {

namespace Table {
class TableSnapshot;
}

// Where a backup puts things. On Windows the destination may be a drive letter ("D"), as
// the setting has always held; anywhere else it is a folder (the root of a USB drive, say)
// and each entry is copied to the same path below it.

// The destination folder a Drive setting names: "D" is "D:/" on Windows and names nothing
// elsewhere; a path is itself, cleaned. Empty when none is chosen.
QString destinationRoot(const QString &driveSetting);
// Whether path is folder itself or lies below it (both absolute).
bool isSameOrInside(const QString &path, const QString &folder);
// Whether a list entry cannot be copied to root: the entry is the destination, lies inside
// it, or holds it (a copy would copy itself).
bool copiesToSelf(const QString &entry, const QString &root);
// The same path as path below root: "/home/pat/Data" below "/media/usb" is
// "/media/usb/home/pat/Data"; "C:/Data" below "D:/" is "D:/Data".
QString mirroredPath(const QString &path, const QString &root);
// The folder an entry is copied into: its parent's mirrored path.
QString targetFolderOf(const QString &entry, const QString &root);

// Copies a folder (or one file) into a target folder in our own code, so that every
// failure is seen, progress can be shown, and the copy is checked afterwards against the
// SHA-256 manifest written beside it.
class FolderCopy
{
public:
    // Called now and then with the bytes copied and checked so far; return false to stop.
    using Progress = ByteProgress;

    // The bytes of the files below path (or of the file) that a copy takes.
    static qint64 sizeOf(const QString &path);

    // Copies source (a folder or a file) into targetFolder, making every missing folder and
    // replacing files that are there. Every set of tables in source is written out whole
    // and held still while it is copied, without the log and index SQLite keeps beside it.
    // Then writes the manifest beside the copy and checks the copy against it, reading it
    // back from the disk: progress runs to twice the bytes. False with error() set when
    // anything failed; a file left half written is removed and the one it was to replace
    // kept.
    bool copy(const QString &source, const QString &targetFolder, const Progress &progress = {});

    QString error() const { return m_error; }
    int files() const { return m_files; }
    qint64 bytes() const { return m_bytes; }

private:
    bool holdTables(const QFileInfo &from,
                    std::vector<std::unique_ptr<Table::TableSnapshot>> *holds);
    bool copyFile(const QString &from, const QString &to, const QString &listed,
                  const Progress &progress);
    bool fail(const QString &error);

    QString m_error;
    int m_files = 0;
    qint64 m_bytes = 0;
    qint64 m_done = 0;
    BackupManifest m_manifest;
};

} // namespace Brelvan
