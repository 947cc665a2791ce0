#pragma once

#include <QString>

namespace Brelvan {

// The application values held for the whole run.
struct AppValues
{
    QString programFolder; // with a trailing separator
    QString settingsFile;
    QString logFile;
    QString toDoFile;
    QString lettersFolder;
    QString helpMessage;
    // The last text searched for in record notes, shared by every page's note search.
    QString noteSearch;
    // The backup window's "Always" choice, kept only while the program runs.
    bool backupAlways = true;

    // True when the program folder is the user's data folder because the program is an
    // installed copy: its first start there sets the folder up (see FirstStart).
    bool installedCopy = false;

    // Formed from BRELVAN_HOME; else the folder of the running program; else, for an
    // installed copy, the user's data folder (~/.local/share/Tamblow/Brelvan).
    static AppValues fromEnvironment();
    static AppValues forFolder(const QString &programFolder);
    // Whether the program in exeFolder is an installed copy: its folder may not be written
    // to, or it lies beside a share/brelvan folder of shipped files (a copy installed by
    // root, who may write anywhere, is installed all the same).
    static bool isInstalledCopy(const QString &exeFolder);
    // The folder of the files shipped with an installed copy (Letters/, Logo.JPG), or empty.
    static QString shippedFolder();

    // The data folder the DataStr setting names: relative to the program folder, or an
    // absolute path; empty names the program folder itself.
    QString dataFolderOf(const QString &dataStr) const;
    // The DataStr setting for a chosen folder: empty for the program folder, relative for one
    // below it, its absolute path for one anywhere else.
    QString dataStrFor(const QString &folder) const;
};

} // namespace Brelvan
