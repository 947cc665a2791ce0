/*
 * Connects the program's report viewer to Qt widgets. Preview opens a modal PreviewWindow over the
 * active window, and print sends the document straight to the default printer. Both use the
 * caller's title when the document has none. All printing ends in printShowingProgress, which
 * drives a modal progress dialog from the page callback of printDocument.
 */
#include "platform/report/ui/previewviewer.h"

#include "platform/desktop/dialogs.h"
#include "platform/report/printing.h"
#include "platform/report/ui/previewwindow.h"

#include <QApplication>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>

namespace Brelvan {

void PreviewViewer::preview(const QString &formClass, const QString &title, const Document &doc)
{
    Document shown = doc;
    if (shown.title().isEmpty())
        shown.setTitle(title);
    PreviewWindow window(shown, QApplication::activeWindow());
    window.setProperty("formClass", formClass);
    window.exec();
}

void PreviewViewer::print(const QString &, const QString &title, const Document &doc)
{
    // An empty document prints nothing and shows no message.
    if (doc.pageCount() == 0)
        return;
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        dialogs().error(QStringLiteral("No printer is installed: \"%1\" was not printed.")
                            .arg(doc.title().isEmpty() ? title : doc.title()));
        return;
    }
    Document printed = doc;
    if (printed.title().isEmpty())
        printed.setTitle(title);
    QPrinter printer(QPrinter::HighResolution);
    printShowingProgress(printed, printer, QApplication::activeWindow());
}

bool printShowingProgress(const Document &doc, QPrinter &printer, QWidget *parent)
{
    QProgressDialog window(QStringLiteral("Printing ..."), QStringLiteral("Cancel"), 0,
                           doc.pageCount(), parent);
    window.setWindowTitle(QStringLiteral("Printing"));
    window.setWindowModality(Qt::WindowModal);
    // With zero, the dialog appears at once rather than after Qt's default delay.
    window.setMinimumDuration(0);
    const bool ok = printDocument(doc, printer, [&](int done, int of) {
        window.setMaximum(of);
        window.setValue(done);
        // The label names the page about to print: with 2 of 5 done it reads page 3 of 5.
        if (done < of)
            window.setLabelText(QStringLiteral("Printing page %1 of %2").arg(done + 1).arg(of));
        // Keeps the dialog painted and Cancel clickable during the print loop. The callback turns
        // false once Cancel is pressed.
        QCoreApplication::processEvents();
        return !window.wasCanceled();
    });
    window.reset();
    if (!ok)
        dialogs().error(QStringLiteral("The report could not be printed."));
    return ok;
}

} // namespace Brelvan
