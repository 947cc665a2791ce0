#pragma once

#include <QString>

#include <QList>

namespace Brelvan {

class MainAccess;

// A command of the Manuals menu and the document it opens from the Letters folder.
struct ManualCommand
{
    const char *caption;
    const char *file;
};

// "Administration", "Columns", "Deployment", "Examples", "Fields", "Manual", "BAS".
const QList<ManualCommand> &manualCommands();

// Writes the program's own documents that are missing from the Letters folder (the user's
// own copies are kept); returns what could not be written.
QString writeManuals(const QString &lettersFolder);

// Offers the document in the open dialog, starting in the Letters folder, and opens the file
// chosen with its own program.
void openManual(MainAccess &main, const ManualCommand &command);

} // namespace Brelvan
