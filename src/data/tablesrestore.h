#pragma once

#include "data/backupcheck.h"

#include <QDateTime>
#include <QString>

namespace Brelvan {

// Puts the tables of a backup copy of a data folder back in place of those in a data folder.
// The copy is checked against its manifest first; its Brelvan.db is copied under a
// temporary name into the data folder, moved forward to this program's table layout when
// older, checked again there, and only then renamed into place. The files it replaces (Brelvan.db with its log and index, which belong to it
// alone) are kept in a dated folder in the data folder. Nothing else there is touched.
class TablesRestore
{
public:
    // Step 1: checks backup (the copy of a data folder); the problems, empty when it may be
    // restored.
    QStringList check(const QString &backup, const ByteProgress &progress = {});
    // Step 2, after a check without problems: the restore. The tables of dataFolder must be
    // closed here and open nowhere else. False, with error(), when it was not done; the
    // data folder is then as it was.
    bool restore(const QString &dataFolder, const QDateTime &now,
                 const ByteProgress &progress = {});

    QString error() const { return m_error; }
    // Where the replaced files are kept; empty when the data folder held no tables.
    QString replacedFolder() const { return m_replaced; }
    // The bytes of Brelvan.db in the backup (for progress).
    qint64 tableBytes() const;
    // Whether the restore was refused because the tables are open elsewhere.
    bool refusedInUse() const { return m_inUse; }
    // The older table layout version the restored tables were moved forward from; 0 when
    // they had this program's layout.
    int upgradedFrom() const { return m_upgradedFrom; }

private:
    bool fail(const QString &error);
    QString copyIn(const QString &tempFolder, const ByteProgress &progress);
    bool setAside(const QString &dataFolder, const QDateTime &now, QStringList *moved);

    BackupCheck m_check;
    QString m_backup;
    QByteArray m_sha256;
    QString m_error;
    QString m_replaced;
    bool m_checked = false;
    bool m_inUse = false;
    int m_upgradedFrom = 0;
};

} // namespace Brelvan
