#pragma once

#include "platform/report/document.h"

namespace Brelvan {

// Where a rendered report goes to be seen or printed: the program installs the preview
// window and the printer, tests keep the Document. Until one is installed, reports go nowhere.
class ReportViewer
{
public:
    virtual ~ReportViewer();
    virtual void preview(const QString &formClass, const QString &title, const Document &doc) = 0;
    // Straight to the printer, without a preview.
    virtual void print(const QString &formClass, const QString &title, const Document &doc) = 0;
};

ReportViewer &reportViewer();
// Installs `viewer` (not owned); nullptr restores the one that does nothing.
void installReportViewer(ReportViewer *viewer);

} // namespace Brelvan
