/*
 * Works out where the program keeps its files for a run. fromEnvironment picks a program folder:
 * BRELVAN_HOME, else the executable's folder, else the per-user data folder for an installed copy.
 * forFolder derives every other path from that folder. dataFolderOf and dataStrFor convert between
 * the DataStr setting and a folder, both measured from programFolder, so they rely on forFolder
 * having set it.
 */
#include "data/appvalues.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace Brelvan {

AppValues AppValues::forFolder(const QString &folder)
{
    AppValues v;
    v.programFolder = QDir(folder).absolutePath();
    // The trailing slash lets the paths below be joined by plain concatenation; a root folder such
    // as "/" already ends in one.
    if (!v.programFolder.endsWith(QLatin1Char('/')))
        v.programFolder += QLatin1Char('/');
    // the program file is "brelvan" whatever runs it (a test binary, say)
    v.settingsFile = v.programFolder + QStringLiteral("brelvan.INI");
    v.logFile = v.programFolder + QStringLiteral("brelvan.Log");
    v.toDoFile = v.programFolder + QStringLiteral("Data/ToDo.Txt");
    v.lettersFolder = v.programFolder + QStringLiteral("Letters");
    return v;
}

bool AppValues::isInstalledCopy(const QString &exeFolder)
{
    // Either test is enough: a folder that cannot be written, or a share/brelvan/Letters folder
    // one level up from the executable's folder.
    return !QFileInfo(exeFolder).isWritable()
           || QFileInfo(exeFolder + QStringLiteral("/../share/brelvan/Letters")).isDir();
}

AppValues AppValues::fromEnvironment()
{
    const QString home = qEnvironmentVariable("BRELVAN_HOME");
    if (!home.isEmpty())
        return forFolder(home);
    const QString exeFolder = QCoreApplication::applicationDirPath();
    // A writable folder with no shipped files beside it keeps its data next to the executable.
    if (!isInstalledCopy(exeFolder))
        return forFolder(exeFolder);
    AppValues v =
        forFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    v.installedCopy = true;
    return v;
}

QString AppValues::shippedFolder()
{
    const QString beside =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/brelvan");
    if (QFileInfo(beside + QStringLiteral("/Letters")).isDir())
        return QDir::cleanPath(beside);
    const QString found = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                 QStringLiteral("brelvan/Letters"),
                                                 QStandardPaths::LocateDirectory);
    // locate returns the Letters folder itself; appending "/.." and cleaning the path turns it
    // into its parent, the shipped folder.
    return found.isEmpty() ? QString() : QDir::cleanPath(found + QStringLiteral("/.."));
}

QString AppValues::dataFolderOf(const QString &dataStr) const
{
    if (QDir::isAbsolutePath(dataStr))
        return QDir::cleanPath(dataStr);
    // An empty dataStr lands here and yields programFolder itself; "Data" yields programFolder +
    // "Data".
    return programFolder + dataStr;
}

QString AppValues::dataStrFor(const QString &folder) const
{
    const QString chosen = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString program = QDir::cleanPath(QFileInfo(programFolder).absoluteFilePath());
    if (chosen == program)
        return {};
    const QString relative = QDir(program).relativeFilePath(chosen);
    // With programFolder "/opt/b/", "/opt/b/Data/Old" gives "Data/Old". "/home/pat/Data" gives
    // "../../home/pat/Data" and so is returned as its absolute path. A folder with no relative
    // path from the program folder comes back absolute as well.
    if (relative.startsWith(QLatin1String("..")) || QDir::isAbsolutePath(relative))
        return chosen;
    return relative;
}

} // namespace Brelvan
