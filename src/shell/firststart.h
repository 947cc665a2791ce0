#pragma once

#include <QString>
#include <QStringList>

namespace Brelvan {

struct AppValues;

// The texts of the first start's question.
namespace FirstStartText {
inline const QString Caption = QStringLiteral("Welcome to Brelvan");
inline const QString NewBusiness = QStringLiteral("New Business");
inline const QString DemoBusiness = QStringLiteral("Demo Business");
inline const QString OpenFolder = QStringLiteral("Open Data Folder");
inline const QString FolderCaption =
    QStringLiteral("Choose a data folder holding Brelvan's tables");
} // namespace FirstStartText

// The first start of an installed copy. When its program folder (the user's data folder) does
// not exist yet, asks once how to begin: empty tables for a new business, the demo business,
// or a data folder the user already has; then makes the folder with the shipped letters,
// manuals and logo, the tables and the starting settings. Runs before the main window reads
// its settings and opens the data session; a program folder that exists is never touched.
// Returns false when the user closed the question or the folder could not be made (what
// failed has been shown): the program then ends, leaving nothing behind.
bool runFirstStart(const AppValues &values);

// Copies the shipped files (Letters/ and Logo.JPG) from shippedFolder into programFolder,
// keeping any file already there; with no shipped folder the program makes them itself.
// Returns what could not be written.
QString copyShippedFiles(const QString &shippedFolder, const QString &programFolder);

} // namespace Brelvan
