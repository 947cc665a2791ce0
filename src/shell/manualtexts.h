#pragma once

#include <QByteArray>
#include <QString>

namespace Brelvan {

// The bodies (HTML) of the documents of the Manuals menu, and the demonstration BAS
// spreadsheet.
QString manualIntroduction();
QString fieldsIntroduction();
QString adminText();
QString columnsText();
QString deploymentText();
QString examplesText();
// An .xlsx workbook; empty when it could not be made.
QByteArray basWorkbook();

} // namespace Brelvan
