/*
 * Prints a Document on a QPrinter page by page. Before each page it switches the printer's paper
 * size and orientation, so mixed page sizes print as laid out. The printer's 1-based page range is
 * clipped to the document. The optional progress callback is asked before every page, may cancel,
 * and is told once more when all pages are done.
 */
#include "platform/report/printing.h"

#include "platform/report/documentpainter.h"

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

namespace Brelvan {

namespace {

void usePageSize(QPrinter &printer, const QSizeF &mm)
{
    const bool landscape = mm.width() > mm.height();
    printer.setPageSize(QPageSize(landscape ? mm.transposed() : mm, QPageSize::Millimeter));
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

} // namespace

bool printDocument(const Document &doc, QPrinter &printer, const PrintProgress &progress)
{
    if (doc.pageCount() == 0)
        return true;
    // A range from 3 with toPage 0 in a 5-page document prints 3 to 5; a fromPage of 0 keeps the
    // whole document.
    int first = 1, last = doc.pageCount();
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = qMax(1, printer.fromPage());
        last = qMin(doc.pageCount(), printer.toPage() > 0 ? printer.toPage() : last);
    }
    if (first > last)
        return true;
    // The document already holds its margins.
    printer.setFullPage(true);
    if (!printer.docName().size())
        printer.setDocName(doc.title());
    printer.setCreator(QStringLiteral("Brelvan"));
    usePageSize(printer, doc.page(first - 1).size);
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    for (int p = first; p <= last; ++p) {
        // Cancelling aborts the printer yet returns true, since the printer did start.
        if (progress && !progress(p - first, last - first + 1)) {
            printer.abort();
            painter.end();
            return true;
        }
        if (p > first) {
            usePageSize(printer, doc.page(p - 1).size);
            printer.newPage();
        }
        paintPage(painter, doc, p - 1, printer.resolution() / 25.4);
    }
    if (progress)
        progress(last - first + 1, last - first + 1);
    return painter.end();
}

} // namespace Brelvan
