/*
 * Holds a rendered report as pages of positioned items plus a shared list of images, and reads and
 * writes it in the program's own binary format. Items refer to images by index, and addImage
 * stores a picture once however many items draw it. textsInReadingOrder orders a page's text runs,
 * and pageText and pageTexts build plain text from that order. save writes the magic number,
 * version, title, images, pages with their items, then the document info. load reads the same
 * order into a scratch Document and replaces *this only when the whole stream was read without
 * error.
 */
#include "platform/report/document.h"

#include <QDataStream>
#include <QFile>
#include <QSaveFile>

#include <algorithm>

namespace Brelvan {

namespace {

// load refuses any stream that does not start with this number.
const quint32 FileMagic = 0x42525054; // "BRPT"
// 2: the document info follows the pages
const quint16 FileVersion = 2;

// Trims each part, drops the empty ones and joins the rest with spaces. For example, {"Invoice",
// "", " Tanaka "} gives "Invoice Tanaka".
QString joined(const QStringList &parts)
{
    QStringList kept;
    for (const QString &p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(QLatin1Char(' '));
}

} // namespace

QString DocumentInfo::fileName() const
{
    // Without a name there is no file name at all, even when number or client are set; displayName
    // then falls back to the title.
    return name.isEmpty() ? QString() : joined({name, number, client});
}

QString DocumentInfo::mailSubject(const QString &fallback) const
{
    // A named document uses name and number only, so the client is left out of the subject.
    const QString what = name.isEmpty() ? fallback.trimmed() : joined({name, number});
    return business.trimmed().isEmpty() ? what
                                        : what + QStringLiteral(" from ") + business.trimmed();
}

QString Document::displayName() const
{
    const QString own = m_info.fileName();
    return own.isEmpty() ? m_title.trimmed() : own;
}

DocPage &Document::addPage(const QSizeF &sizeMm)
{
    // The reference points into m_pages, and a later append can move the list's storage, so it
    // must not be held across another addPage.
    m_pages.append(DocPage{sizeMm, {}});
    return m_pages.last();
}

QList<const DocItem *> Document::textsInReadingOrder(int index) const
{
    QList<const DocItem *> runs;
    for (const DocItem &item : m_pages.at(index).items) {
        // Only text items with non-empty text are taken; lines, frames and images are left out.
        if (item.kind == DocItem::Kind::Text && !item.text.isEmpty())
            runs.append(&item);
    }
    // Runs whose tops lie within half a millimetre share a line; the sort is stable so
    // that runs drawn at the same place keep the order they were drawn in.
    std::stable_sort(runs.begin(), runs.end(), [](const DocItem *a, const DocItem *b) {
        // Doubling and rounding puts tops into half-millimetre buckets. Tops of 10.3 and 10.4 both
        // give 21, so their left edges decide the order; tops of 10.2 and 10.8 give 20 and 22.
        const qint64 ya = qRound64(a->rect.top() * 2);
        const qint64 yb = qRound64(b->rect.top() * 2);
        if (ya != yb)
            return ya < yb;
        return a->rect.left() < b->rect.left();
    });
    return runs;
}

QString Document::pageText(int index) const
{
    QStringList lines;
    for (const DocItem *run : textsInReadingOrder(index))
        lines.append(run->text);
    return lines.join(QLatin1Char('\n'));
}

QStringList Document::pageTexts() const
{
    QStringList texts;
    for (int i = 0; i < pageCount(); ++i)
        texts.append(pageText(i));
    return texts;
}

// Images are matched by QImage::cacheKey, so copies of a QImage already added share its key and
// get the stored index back.
int Document::addImage(const QImage &image)
{
    // A logo or a repeated picture is kept once however often it is drawn.
    const auto known = m_imageKeys.constFind(image.cacheKey());
    if (known != m_imageKeys.cend())
        return known.value();
    m_images.append(image);
    m_imageKeys.insert(image.cacheKey(), int(m_images.size()) - 1);
    return int(m_images.size()) - 1;
}

bool Document::save(QIODevice *device) const
{
    QDataStream out(device);
    // The stream version is pinned so that QImage, QFont and the other Qt types serialise the same
    // way on save and on load.
    out.setVersion(QDataStream::Qt_6_4);
    out << FileMagic << FileVersion << m_title;
    out << qint32(m_images.size());
    for (const QImage &image : m_images)
        out << image;
    out << qint32(m_pages.size());
    for (const DocPage &page : m_pages) {
        // Every item writes all its fields whatever its kind, so load can read them back in one
        // fixed order.
        out << page.size << qint32(page.items.size());
        for (const DocItem &item : page.items) {
            out << quint8(item.kind) << item.rect << item.text << item.font << item.colour
                << item.fill << item.penWidth << qint32(item.flags) << qint32(item.image);
        }
    }
    // The info comes last, after the pages; load reads it only from version 2 on.
    out << m_info.name << m_info.number << m_info.client << m_info.email << m_info.business
        << m_info.mailBody;
    return out.status() == QDataStream::Ok;
}

bool Document::load(QIODevice *device, QString *error)
{
    // Stores the message when the caller gave a place for it and always yields false, so each
    // check can return the call directly.
    auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    QDataStream in(device);
    in.setVersion(QDataStream::Qt_6_4);
    quint32 magic = 0;
    quint16 version = 0;
    in >> magic >> version;
    if (magic != FileMagic)
        return fail(QStringLiteral("This file is not a saved report."));
    // Older versions are accepted, but a newer version may hold fields this code cannot read.
    if (version > FileVersion)
        return fail(QStringLiteral("This report was saved by a newer version of the program."));

    // Everything is read into a fresh Document, so a failed load leaves this one unchanged.
    Document doc;
    in >> doc.m_title;
    qint32 count = 0;
    in >> count;
    if (count < 0 || in.status() != QDataStream::Ok)
        return fail(QStringLiteral("The saved report is damaged."));
    // The loops stop once the stream fails, so a damaged count does not keep them reading; the
    // status check at the end then reports the failure.
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QImage image;
        in >> image;
        doc.m_images.append(image);
    }
    in >> count;
    if (count < 0)
        return fail(QStringLiteral("The saved report is damaged."));
    for (qint32 p = 0; p < count && in.status() == QDataStream::Ok; ++p) {
        QSizeF size;
        qint32 items = 0;
        in >> size >> items;
        if (items < 0)
            return fail(QStringLiteral("The saved report is damaged."));
        DocPage &page = doc.addPage(size);
        page.items.reserve(items);
        for (qint32 i = 0; i < items && in.status() == QDataStream::Ok; ++i) {
            DocItem item;
            quint8 kind = 0;
            qint32 flags = 0, image = -1;
            in >> kind >> item.rect >> item.text >> item.font >> item.colour >> item.fill
                >> item.penWidth >> flags >> image;
            // The kind must be one of the four known values, and the image index must be below the
            // number of images read above.
            if (kind > quint8(DocItem::Kind::Image) || image >= doc.m_images.size())
                return fail(QStringLiteral("The saved report is damaged."));
            item.kind = DocItem::Kind(kind);
            item.flags = flags;
            item.image = image;
            page.items.append(item);
        }
    }
    // Version 1 streams end after the pages, so their info stays empty.
    if (version >= 2) {
        DocumentInfo &i = doc.m_info;
        in >> i.name >> i.number >> i.client >> i.email >> i.business >> i.mailBody;
    }
    if (in.status() != QDataStream::Ok)
        return fail(QStringLiteral("The saved report is damaged."));
    *this = doc;
    return true;
}

bool Document::saveToFile(const QString &path, QString *error) const
{
    QSaveFile file(path);
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // save leaves any earlier file as it was.
    if (!file.open(QIODevice::WriteOnly) || !save(&file) || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool Document::loadFromFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return load(&file, error);
}

} // namespace Brelvan
