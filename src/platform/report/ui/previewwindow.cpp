/*
 * Implements the modal print preview. A toolbar of buttons calls member slots, and a scroll area
 * shows a PageView pointed at the window's own Document copy. The zoom mode (fit, width or fixed)
 * is turned into a factor by applyZoom, which runs again on every viewport resize through the
 * event filter. showPage clamps the page and refreshes the label and button states. Printer set-up
 * and print share one QPrinter, so settings made in set-up carry into printing. Save, load, export
 * and mail report their outcome in a status label, while button hints pass over it as temporary
 * messages.
 */
#include "platform/report/ui/previewwindow.h"

#include "platform/desktop/dialogs.h"
#include "platform/report/documentactions.h"
#include "platform/report/exporter.h"
#include "platform/report/printing.h"
#include "platform/report/ui/exportdialog.h"
#include "platform/report/ui/pageview.h"
#include "platform/report/ui/previewviewer.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolButton>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// The save and load dialogs share this filter, so only files in the program's own report format
// are offered.
const char *const ReportFilter = "Brelvan report (*.brp)";

} // namespace

// Both print and printerSetup use the same m_printer, so page and printer choices last for the
// life of the window.
PreviewWindow::PreviewWindow(const Document &doc, QWidget *parent)
    : QDialog(parent), m_doc(doc), m_printer(QPrinter::HighResolution)
{
    setObjectName(QStringLiteral("PreviewWindow"));
    setWindowTitle(QStringLiteral("Print Preview"));
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setSizeGripEnabled(true);

    // The toolbar must exist before any addButton call, because each button is created as its
    // child.
    m_toolbar = new QWidget(this);
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 4, 4, 4);
    bar->addWidget(addButton("ZoomFitBtn", "Fit", "Zoom to fit the page",
                             &PreviewWindow::zoomToFit));
    bar->addWidget(addButton("Zoom100Btn", "100 %", "Actual size", &PreviewWindow::zoomTo100));
    bar->addWidget(addButton("ZoomWidthBtn", "Width", "Zoom to the page width",
                             &PreviewWindow::zoomToWidth));
    bar->addSpacing(12);
    // updateControls enables these buttons by index, so the order first, prior, next, last must
    // stay.
    m_moveButtons = {
        addButton("FirstPageBtn", "|<", "First page", &PreviewWindow::firstPage),
        addButton("PriorPageBtn", "<", "Previous page", &PreviewWindow::priorPage),
        addButton("NextPageBtn", ">", "Next page", &PreviewWindow::nextPage),
        addButton("LastPageBtn", ">|", "Last page", &PreviewWindow::lastPage),
    };
    for (QToolButton *b : m_moveButtons)
        bar->addWidget(b);
    m_pageLabel = new QLabel(m_toolbar);
    m_pageLabel->setObjectName(QStringLiteral("PageLabel"));
    m_pageLabel->setMinimumWidth(110);
    m_pageLabel->setAlignment(Qt::AlignCenter);
    // At this point the bar holds three zoom buttons, one spacing and four move buttons, so count
    // is 8. Index 6 puts the label between Prior and Next.
    bar->insertWidget(bar->count() - 2, m_pageLabel);
    bar->addSpacing(12);
    bar->addWidget(addButton("PrinterSetupBtn", "Printer Setup", "Printer and page set-up",
                             &PreviewWindow::printerSetup));
    bar->addWidget(addButton("PrintBtn", "Print", "Print the report", &PreviewWindow::print));
    bar->addSpacing(12);
    bar->addWidget(addButton("SaveBtn", "Save", "Save the report to a file",
                             &PreviewWindow::saveReport));
    bar->addWidget(addButton("LoadBtn", "Load", "Load a saved report",
                             &PreviewWindow::loadReport));
    bar->addWidget(addButton("ExportBtn", "Export", "Export the report as PDF, HTML, RTF, "
                                                    "spreadsheet, text or picture",
                             &PreviewWindow::exportReport));
    m_mailButton = addButton("EmailBtn", "E-mail", "E-mail the document as PDF from your mail "
                                                   "program",
                             &PreviewWindow::mailReport);
    bar->addWidget(m_mailButton);
    bar->addStretch();
    auto *close = new QToolButton(m_toolbar);
    close->setObjectName(QStringLiteral("CloseBtn"));
    close->setText(QStringLiteral("Close"));
    close->setToolTip(QStringLiteral("Close the preview"));
    connect(close, &QToolButton::clicked, this, &QDialog::accept);
    bar->addWidget(close);

    // The view gets no parent here because the scroll area takes ownership in setWidget. It keeps
    // a pointer to m_doc, so the document must be replaced in place, never reallocated.
    m_view = new PageView;
    m_view->setDocument(&m_doc);
    m_area = new QScrollArea(this);
    m_area->setObjectName(QStringLiteral("PageArea"));
    m_area->setAlignment(Qt::AlignCenter);
    m_area->setBackgroundRole(QPalette::Dark);
    m_area->setWidget(m_view);
    // Viewport resizes reach eventFilter, which keeps the Fit and Width zooms in step with the
    // available room.
    m_area->viewport()->installEventFilter(this);

    // what was done stays in the label; the hints pass over it as temporary messages
    m_status = new QStatusBar(this);
    m_status->setSizeGripEnabled(false);
    m_statusLabel = new QLabel(m_status);
    m_statusLabel->setObjectName(QStringLiteral("PreviewStatus"));
    m_status->addWidget(m_statusLabel, 1);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_area, 1);
    layout->addWidget(m_status);

    resize(1000, 760);
    // The viewport has no final size yet, so this zoom is provisional. Later resize events correct
    // it in Fit and Width modes.
    showPage(0);
    applyZoom();
}

PreviewWindow::~PreviewWindow() = default;

// The hint also serves as status tip, which event() shows in the status bar. The lambda calls the
// stored member pointer on this window.
QToolButton *PreviewWindow::addButton(const QString &name, const QString &text,
                                      const QString &hint, void (PreviewWindow::*slot)())
{
    auto *button = new QToolButton(m_toolbar);
    button->setObjectName(name);
    button->setText(text);
    button->setToolTip(hint);
    button->setStatusTip(hint);
    button->setAutoRaise(false);
    connect(button, &QToolButton::clicked, this, [this, slot] { (this->*slot)(); });
    return button;
}

double PreviewWindow::zoom() const
{
    return m_view->zoom();
}

void PreviewWindow::zoomToFit()
{
    m_mode = ZoomMode::Fit;
    applyZoom();
}

void PreviewWindow::zoomTo100()
{
    m_mode = ZoomMode::Fixed;
    m_fixedZoom = 1.0;
    applyZoom();
}

void PreviewWindow::zoomToWidth()
{
    m_mode = ZoomMode::Width;
    applyZoom();
}

// Example: a viewport of 972x732 gives a room of 944x704 after the 28-pixel margin. For a page of
// 794x1123 at zoom 1, byWidth is 1.19 and byHeight is 0.63, so Fit uses 0.63. Width takes away the
// scroll bar's width plus 2, over the page width, so the page still fits beside the bar. If the
// page or the room is empty, m_fixedZoom is used in every mode.
void PreviewWindow::applyZoom()
{
    const QSize actual = m_view->pageSize(1.0);
    const QSize room = m_area->viewport()->size() - QSize(28, 28);
    double zoom = m_fixedZoom;
    if (actual.width() > 0 && actual.height() > 0 && room.width() > 0 && room.height() > 0) {
        const double byWidth = double(room.width()) / actual.width();
        const double byHeight = double(room.height()) / actual.height();
        if (m_mode == ZoomMode::Fit)
            zoom = qMin(byWidth, byHeight);
        else if (m_mode == ZoomMode::Width)
            zoom = byWidth - (m_area->verticalScrollBar()->sizeHint().width() + 2.0)
                                 / actual.width();
    }
    m_view->setZoom(zoom);
}

// The index is clamped, so callers may pass anything. With 5 pages, 7 becomes 4 and -1 becomes 0.
// An empty document always shows index 0, which is why lastPage works there too.
void PreviewWindow::showPage(int index)
{
    if (m_doc.pageCount() == 0)
        index = 0;
    else
        index = qBound(0, index, m_doc.pageCount() - 1);
    m_page = index;
    m_view->setPage(index);
    // Each new page starts scrolled to its top.
    m_area->verticalScrollBar()->setValue(0);
    updateControls();
}

void PreviewWindow::updateControls()
{
    const int count = m_doc.pageCount();
    m_pageLabel->setText(count ? QStringLiteral("Page %1 of %2").arg(m_page + 1).arg(count)
                               : QStringLiteral("No pages"));
    m_moveButtons.at(0)->setEnabled(m_page > 0);
    m_moveButtons.at(1)->setEnabled(m_page > 0);
    m_moveButtons.at(2)->setEnabled(m_page + 1 < count);
    m_moveButtons.at(3)->setEnabled(m_page + 1 < count);
    // Only e-mail is disabled for an empty document. Print returns early on its own, and export
    // receives the page count.
    m_mailButton->setEnabled(count > 0);
}

QString PreviewWindow::statusText() const
{
    return m_statusLabel->text();
}

void PreviewWindow::showStatus(const QString &text)
{
    // An empty result from export or mail leaves the previous message in place.
    if (!text.isEmpty())
        m_statusLabel->setText(text);
}

bool PreviewWindow::event(QEvent *event)
{
    // a dialog has no status bar of its own to show the buttons' hints on
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (tip.isEmpty())
            m_status->clearMessage();
        else
            m_status->showMessage(tip);
        // Returning true stops the tip from travelling further, since it has now been shown.
        return true;
    }
    return QDialog::event(event);
}

// Fixed zoom keeps its factor when the window is resized.
bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Fit and width follow the room the page has, whenever it changes.
    if (watched == m_area->viewport() && event->type() == QEvent::Resize
        && m_mode != ZoomMode::Fixed)
        applyZoom();
    return QDialog::eventFilter(watched, event);
}

void PreviewWindow::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_PageDown:
        nextPage();
        break;
    case Qt::Key_PageUp:
        priorPage();
        break;
    case Qt::Key_Home:
        // Home and End without Ctrl are still consumed here, not passed to QDialog.
        if (event->modifiers() & Qt::ControlModifier)
            firstPage();
        break;
    case Qt::Key_End:
        if (event->modifiers() & Qt::ControlModifier)
            lastPage();
        break;
    default:
        // Other keys, Escape among them, keep the dialog's default handling.
        QDialog::keyPressEvent(event);
        return;
    }
}

void PreviewWindow::printerSetup()
{
    QPageSetupDialog dialog(&m_printer, this);
    dialog.exec();
}

void PreviewWindow::print()
{
    if (m_doc.pageCount() == 0)
        return;
    QPrintDialog dialog(&m_printer, this);
    // Limits the range the user can choose to the document's pages, numbered from 1.
    dialog.setMinMax(1, m_doc.pageCount());
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    if (dialog.exec() != QDialog::Accepted)
        return;
    printShowingProgress(m_doc, m_printer, this);
}

void PreviewWindow::saveReport()
{
    QString path = dialogs().saveFile(QStringLiteral("Save Report"), lastReportFolder(),
                                      QString::fromLatin1(ReportFilter),
                                      suggestedFileName(m_doc, QStringLiteral("brp")));
    if (path.isEmpty())
        return;
    // The suffix is added to the path before the folder is remembered and the file is written.
    path = withSuffix(path, QStringLiteral("brp"));
    // The folder is remembered as soon as a path is chosen, even if saving then fails.
    lastReportFolder() = QFileInfo(path).absolutePath();
    QString error;
    if (!m_doc.saveToFile(path, &error)) {
        dialogs().error(QStringLiteral("The report could not be saved to \"%1\": %2")
                            .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    showStatus(QStringLiteral("Saved \"%1\".").arg(QDir::toNativeSeparators(path)));
}

void PreviewWindow::loadReport()
{
    const QString path = dialogs().openFile(QStringLiteral("Load Report"), lastReportFolder(),
                                            QString::fromLatin1(ReportFilter), QString());
    if (path.isEmpty())
        return;
    lastReportFolder() = QFileInfo(path).absolutePath();
    // Loading into a separate Document leaves the shown report untouched when the file cannot be
    // read.
    Document loaded;
    QString error;
    if (!loaded.loadFromFile(path, &error)) {
        dialogs().error(QStringLiteral("The report \"%1\" could not be loaded: %2")
                            .arg(QDir::toNativeSeparators(path), error));
        return;
    }
    m_doc = loaded;
    // The view is given the document again, and page and zoom are reapplied, because the loaded
    // report may differ in page count and size.
    m_view->setDocument(&m_doc);
    showPage(0);
    applyZoom();
}

void PreviewWindow::exportReport()
{
    // The dialog receives the current page numbered from 1, while m_page is numbered from 0.
    ExportDialog dialog(m_doc.pageCount(), m_page + 1, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    exportAs(dialog.format(), dialog.options());
}

void PreviewWindow::exportAs(ExportFormat format, const ExportOptions &options)
{
    showStatus(exportWithDialogs(m_doc, format, options));
}

void PreviewWindow::mailReport()
{
    showStatus(mailDocument(m_doc));
}

} // namespace Brelvan
