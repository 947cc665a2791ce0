#pragma once

#include "platform/report/document.h"
#include "reports/ownerblock.h"

namespace Brelvan {

class MainAccess;
class Report;

// The owner details of the Office page as they stand now.
OwnerDetails ownerDetails(MainAccess &main);

// The standard letterhead of a report form (title band by its variant) and page footer.
void standardFurniture(Report &report, MainAccess &main, const QString &formClass);

// Renders the report and shows its preview; returns when the preview is closed. `info`
// names a document to a client (its file name, its e-mail); the business and the e-mail's
// text are added here.
void launchReport(MainAccess &main, const QString &formClass, Report &report,
                  const DocumentInfo &info = {});
// Renders the report and sends it straight to the printer.
void printReport(MainAccess &main, const QString &formClass, Report &report);
// Renders the report and opens a new e-mail with it as PDF in the user's mail program, as
// the preview's "E-mail" does; what was done shows on the status bar.
void mailReport(MainAccess &main, Report &report, const DocumentInfo &info);

} // namespace Brelvan
