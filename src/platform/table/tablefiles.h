#pragma once

#include <QString>

namespace Brelvan::Table {

// The files of a data folder's tables as files: Brelvan.db and the companions SQLite keeps
// beside it while it is open (its log "-wal", its shared index "-shm", a "-journal").

// Whether fileName is one of those companions. A companion belongs to the one Brelvan.db it
// was written with: beside another copy of the file it would be taken for its log.
bool isTableCompanion(const QString &fileName);
// The companion files of folder's Brelvan.db that are there now, as full paths.
QStringList tableCompanions(const QString &folder);

// Makes sure no copy of the program (nor any other program) has the tables of folder open,
// and writes their log into Brelvan.db, so that the file is whole on its own. Empty when so
// (or when there is no Brelvan.db); otherwise why not, for the user, with inUse telling a
// file someone has open from one that cannot be read (a damaged one, say).
QString takeTablesAlone(const QString &folder, bool *inUse = nullptr);

// What SQLite's own check finds wrong in folder's Brelvan.db alone (a log beside it is not
// read), whatever tables it holds; empty when the file is sound. Writes nothing.
QStringList tableFileDamage(const QString &folder);

} // namespace Brelvan::Table
