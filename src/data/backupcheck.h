#pragma once

#include "data/backupmanifest.h"

#include <QStringList>

namespace Brelvan {

// Checks a backup copy (a folder or a file) against the manifest beside it: every file it
// lists there with its SHA-256, and every set of tables among them sound.
class BackupCheck
{
public:
    // The problems found; empty when the copy matches. progress counts the bytes read.
    QStringList check(const QString &copy, const ByteProgress &progress = {});

    // After a check: the manifest read, the files and bytes it lists.
    const BackupManifest &manifest() const { return m_manifest; }
    int files() const { return int(m_manifest.entries().size()); }
    qint64 bytes() const { return m_bytes; }

private:
    BackupManifest m_manifest;
    qint64 m_bytes = 0;
};

} // namespace Brelvan
