/*
 * Renders the chosen pages to PDF in memory with QPdfWriter at 600 dots per inch, each page with
 * its own size and orientation. When the document names a business, it then reparses the PDF with
 * qpdf to add that name as the author. Only the finished bytes go to disk, through QSaveFile, so a
 * failure at any step leaves no partial file.
 */
#include "platform/report/documentpainter.h"
#include "platform/report/exportwriters.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

// qpdf's old smart pointer is not used here: std::shared_ptr throughout
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <exception>

namespace Brelvan::ExportWriters {

namespace {

// paintPage gets PdfDpi / 25.4, about 23.62 device pixels per millimetre.
constexpr int PdfDpi = 600;

// A size wider than tall is given upright with Landscape orientation, e.g. 297 x 210 mm becomes
// 210 x 297 mm landscape. Margins are zero because the document holds its own.
QPageLayout layoutFor(const QSizeF &mm)
{
    const bool landscape = mm.width() > mm.height();
    const QPageSize size(landscape ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(size, landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF());
}

// Qt's writer sets the title but has no author: the business is added to the document's
// properties afterwards.
bool withAuthor(QByteArray &pdf, const QString &author, QString &error)
{
    // qpdf reports failures by exceptions; on any std::exception `pdf` keeps its bytes and false
    // is returned.
    try {
        QPDF file;
        file.processMemoryFile("report", pdf.constData(), size_t(pdf.size()));
        QPDFObjectHandle trailer = file.getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A PDF without an Info dictionary gets a new one linked from the trailer.
        if (!info.isDictionary()) {
            info = file.makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey("/Author", QPDFObjectHandle::newUnicodeString(author.toStdString()));
        QPDFWriter writer(file);
        // The rewritten file is kept in memory and replaces `pdf` only after writing succeeded.
        writer.setOutputMemory();
        writer.write();
        const std::shared_ptr<Buffer> out = writer.getBufferSharedPointer();
        pdf = QByteArray(reinterpret_cast<const char *>(out->getBuffer()),
                         qsizetype(out->getSize()));
        return true;
    } catch (const std::exception &e) {
        error = QStringLiteral("The PDF's properties could not be written: %1")
                    .arg(QString::fromLocal8Bit(e.what()));
        return false;
    }
}

} // namespace

bool writePdf(const Document &doc, const QList<int> &pages, const QString &path,
              QStringList &files, QString &error)
{
    QBuffer rendered;
    rendered.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&rendered);
        writer.setCreator(QStringLiteral("Brelvan"));
        writer.setTitle(doc.displayName());
        writer.setResolution(PdfDpi);
        writer.setPageLayout(layoutFor(doc.page(pages.first()).size));
        QPainter painter;
        if (!painter.begin(&writer)) {
            error = QStringLiteral("Cannot write \"%1\".").arg(path);
            return false;
        }
        for (qsizetype i = 0; i < pages.size(); ++i) {
            // The first page's layout is set before painting begins; each later page sets its
            // layout before newPage() so that the new page takes it.
            if (i > 0) {
                writer.setPageLayout(layoutFor(doc.page(pages.at(i)).size));
                writer.newPage();
            }
            paintPage(painter, doc, pages.at(i), PdfDpi / 25.4);
        }
        if (!painter.end()) {
            error = QStringLiteral("Cannot write \"%1\".").arg(path);
            return false;
        }
    }
    QByteArray pdf = rendered.data();
    // Surrounding spaces are trimmed, and an empty business skips qpdf altogether.
    const QString author = doc.info().business.trimmed();
    if (!author.isEmpty() && !withAuthor(pdf, author, error))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(pdf) != pdf.size() || !file.commit()) {
        error = QStringLiteral("Cannot write \"%1\".").arg(path);
        return false;
    }
    files.append(path);
    return true;
}

} // namespace Brelvan::ExportWriters
