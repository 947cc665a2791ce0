#pragma once

#include "platform/report/reportviewer.h"

class QPrinter;
class QWidget;

namespace Brelvan {

// Prints the document on `printer` with the progress window over `parent` (Cancel stops
// the job); tells the user when the printer could not be started. False then.
bool printShowingProgress(const Document &doc, QPrinter &printer, QWidget *parent);

// The program's report viewer: the preview window, modal over the active window; printing
// straight goes to the default printer with a progress window.
class PreviewViewer : public ReportViewer
{
public:
    void preview(const QString &formClass, const QString &title, const Document &doc) override;
    void print(const QString &formClass, const QString &title, const Document &doc) override;
};

} // namespace Brelvan
