/*
 * Sets up an installed copy's per-user program folder on its first start. runFirstStart asks how
 * to begin, and loops back to the question when the data-folder picker is cancelled.
 * makeProgramFolder then builds the folder in a fixed order: demo files, shipped files, tables or
 * a chosen data folder, starting settings, and the DataStr entry of the settings file. Any failure
 * text stops the sequence, and runFirstStart then deletes the whole folder so the next start asks
 * again. copyShippedFiles copies each missing file through a temporary .part name.
 */
#include "shell/firststart.h"

#include "data/appvalues.h"
#include "data/demodata.h"
#include "data/schema.h"
#include "data/startingsettings.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/table/database.h"
#include "platform/table/engineerror.h"
#include "shell/manuals.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace Brelvan {

namespace {

// The order matches the choices list in runFirstStart, whose returned number is cast to Choice;
// reordering either one breaks the mapping.
enum Choice { NewBusiness, DemoBusiness, OpenFolder };

// Shows the folder tidied and in native form: on Windows "C:/Users/a/Brelvan/" reads
// "C:\Users\a\Brelvan".
QString question(const QString &programFolder)
{
    return QStringLiteral(
               "This is the first start of Brelvan for you. Your settings, letters and data "
               "will be kept in\r\n%1\r\n\r\nHow would you like to begin?\r\n\r\n"
               "New Business: empty tables for your own business.\r\n"
               "Demo Business: a sample painting business, to try the program.\r\n"
               "Open Data Folder: a data folder you already have.")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(programFolder)));
}

// The data folder chosen for "Open Data Folder", or empty when the user gave up.
QString chooseDataFolder()
{
    for (;;) {
        const QString dir =
            dialogs().folder(FirstStartText::FolderCaption, QDir::homePath());
        if (dir.isEmpty())
            return {};
        // An empty list of problems means the folder holds valid tables. Otherwise the problems
        // are shown and the picker opens again.
        const QStringList problems = Table::Database::checkFolder(dir, brelvanSchema());
        if (problems.isEmpty())
            return dir;
        dialogs().error(QStringLiteral("%1 holds no valid Brelvan tables. Choose another "
                                       "folder, or Cancel to go back.")
                            .arg(QDir::toNativeSeparators(dir)),
                        problems.join(QLatin1Char('\n')));
    }
}

// Makes the folder for the choice; returns what failed.
QString makeProgramFolder(const AppValues &values, Choice choice, const QString &dataFolder)
{
    const QString folder = values.programFolder;
    if (!QDir().mkpath(folder))
        return QStringLiteral("The folder %1 cannot be made.")
            .arg(QDir::toNativeSeparators(folder));
    const StartingBusiness business =
        choice == DemoBusiness ? StartingBusiness::Demo : StartingBusiness::New;
    QString error;
    // Because copyShippedFiles skips files that already exist, writing the demo files first is
    // what lets them stay.
    if (choice == DemoBusiness && !writeProgramFolderFiles(folder, &error))
        return error;   // the demo's own letter, logo and to-do list before the shipped ones
    error = copyShippedFiles(AppValues::shippedFolder(), folder);
    if (!error.isEmpty())
        return error;
    QString dataStr = QStringLiteral("Data");
    if (choice == OpenFolder) {
        dataStr = values.dataStrFor(dataFolder);
    } else {
        try {
            // Only New and Demo get fresh tables, in the Data subfolder, appended to the folder
            // with no separator added. An engine error becomes the failure text.
            auto db = Table::Database::createFolder(folder + dataStr, brelvanSchema());
            if (choice == DemoBusiness)
                fillDemoData(*db, clock().today());
            db->flush();
        } catch (const Table::EngineError &e) {
            return e.message();
        }
    }
    // A chosen data folder also gets the New business's starting settings.
    error = writeStartingSettings(folder, userStore(), business);
    if (!error.isEmpty())
        return error;
    IniFile ini(values.settingsFile);
    ini.writeString(QStringLiteral("Detail"), QStringLiteral("DataStr"), dataStr);
    return ini.save() ? QString() : ini.errorString();
}

} // namespace

QString copyShippedFiles(const QString &shippedFolder, const QString &programFolder)
{
    const QDir target(programFolder);
    if (shippedFolder.isEmpty()) {
        QString error;
        if (!writeProgramFolderFiles(programFolder, &error, nullptr, nullptr,
                                     StartingBusiness::New))
            return error;
        return writeManuals(target.filePath(QStringLiteral("Letters")));
    }
    const QDir source(shippedFolder);
    QStringList files{QStringLiteral("Logo.JPG")};
    QDirIterator it(source.filePath(QStringLiteral("Letters")), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        files << source.relativeFilePath(it.next());
    QStringList failed;
    for (const QString &name : files) {
        const QString to = target.filePath(name);
        // Existing targets are kept as the user's. A missing source, such as an absent Logo.JPG,
        // is skipped without error.
        if (QFileInfo::exists(to) || !QFileInfo::exists(source.filePath(name)))
            continue;
        QDir().mkpath(QFileInfo(to).absolutePath());
        // A stale .part from an earlier failed run would make QFile::copy fail, since it never
        // overwrites.
        QFile::remove(to + QStringLiteral(".part"));
        // the installed files are read-only; the user's copies are theirs to change
        if (!QFile::copy(source.filePath(name), to + QStringLiteral(".part"))
            || !QFile::setPermissions(to + QStringLiteral(".part"),
                                      QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::ReadOther)
            || !QFile::rename(to + QStringLiteral(".part"), to))
            failed << QDir::toNativeSeparators(to);
    }
    if (!failed.isEmpty())
        return QStringLiteral("These files cannot be written:\n") + failed.join(u'\n');
    return {};
}

bool runFirstStart(const AppValues &values)
{
    // Only an installed copy whose program folder is missing is set up; otherwise startup simply
    // continues.
    if (!values.installedCopy || QFileInfo::exists(values.programFolder))
        return true;
    const QStringList choices{FirstStartText::NewBusiness, FirstStartText::DemoBusiness,
                              FirstStartText::OpenFolder};
    QString dataFolder;
    std::optional<int> choice;
    for (;;) {
        choice = dialogs().choose(question(values.programFolder), choices,
                                  FirstStartText::Caption);
        if (!choice)
            return false;
        if (*choice != OpenFolder)
            break;
        dataFolder = chooseDataFolder();
        if (!dataFolder.isEmpty())
            break;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString failure = makeProgramFolder(values, Choice(*choice), dataFolder);
    QApplication::restoreOverrideCursor();
    if (failure.isEmpty())
        return true;
    // a half-made folder would never be asked about again
    QDir(values.programFolder).removeRecursively();
    dialogs().error(QStringLiteral("Brelvan could not set up its folder %1, so it stops here.")
                        .arg(QDir::toNativeSeparators(values.programFolder)),
                    failure);
    return false;
}

} // namespace Brelvan
