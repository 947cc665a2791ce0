// The text files and the logo the program reads from its own folder.

#include "data/demodata.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>

#include <functional>

namespace Brelvan {

namespace {

// The lines of Letters/QuoteSpec.Txt, written in this order.
const char *const quoteSpec[] = {
    "Wash down all surfaces with sugar soap and rinse.",
    "Fill cracks and nail holes, sand smooth.",
    "Treat mould with mould killer before painting.",
    "Spot prime bare timber and filled areas.",
    "Two full coats to walls in the colours chosen.",
    "Two coats of ceiling white to all ceilings.",
    "Doors, frames and skirtings in semi gloss enamel.",
    "Scrape and sand flaking paint back to a sound edge.",
    "Pressure clean exterior walls, eaves and gutters.",
    "Protect floors, gardens and furniture with drop sheets.",
    "Remove and refit switch plates, door furniture and fittings.",
    "Clean up daily and remove all rubbish on completion.",
};

// The lines of Letters/SundrySpec.Txt.
const char *const sundrySpec[] = {
    "Drop sheets & plastic", "Masking tape",   "Fillers & sealants", "Sandpaper & abrasives",
    "Scaffold hire",         "Ladder hire",    "Sugar soap",         "Mould treatment",
    "Rubbish removal",       "Pressure washer hire",
};

// The demo business's Letter1.Txt. Each empty entry becomes an empty line between paragraphs.
const char *const letter[] = {
    "Thank you for choosing Coastline Painting for your recent work. We hope you are "
    "enjoying the fresh new look of your property.",
    "",
    "As the cooler, drier months arrive it is the ideal time to plan exterior painting, deck "
    "staining and roof restoration. Bookings made this month receive a free colour "
    "consultation and a 10% discount on materials.",
    "",
    "All of our work is carried out by licensed tradesmen, is fully insured, and comes with "
    "a written five year workmanship guarantee.",
    "",
    "Please call us to arrange an obligation free quote at a time that suits you.",
    "",
    "Yours sincerely,",
    "",
    "",
    "Coastline Painting",
};

// The same letter for a new business, to be made its own.
const char *const blankLetter[] = {
    "Thank you for choosing us for your recent work. We hope you are enjoying the fresh new "
    "look of your property.",
    "",
    "(Write your own letter here: the client's name and address are printed above it.)",
    "",
    "Please call us to arrange an obligation free quote at a time that suits you.",
    "",
    "Yours sincerely,",
    "",
    "",
    "Your Company",
};

const char *const toDo[] = {
    "Order 4 x 10L Weathershield Monument for the Nguyen exterior",
    "Ring Mrs Smith re colour samples",
    "Service the airless spray unit - new filter and tip",
    "Renew public liability insurance before August",
    "BAS due on the 28th",
};

// Lines joined by CR LF, in the single-byte character set the program reads. No break
// after the last line: the to-do box saves its exact text that way, and a list read by
// splitting on breaks gets no empty last entry.
QByteArray crlf(const char *const *lines, int count)
{
    // Lines {"a", "", "b"} give "a\r\n\r\nb": a separator goes before every line but the first.
    QByteArray out;
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            out += "\r\n";
        // The source text is UTF-8 and is converted to Latin-1 for the file.
        out += QString::fromUtf8(lines[i]).toLatin1();
    }
    return out;
}

// Paints the demo logo on a 320 by 240 image: a vertical gradient, a wave across the lower part, a
// paint roller, and two lines of text.
QImage logo()
{
    QImage img(320, 240, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 240);
    sky.setColorAt(0, QColor(0x1e, 0x5a, 0x96));
    sky.setColorAt(1, QColor(0x7f, 0xc8, 0xe6));
    p.fillRect(img.rect(), sky);

    // a wave of fresh paint across the lower part
    QPainterPath wave;
    wave.moveTo(0, 170);
    wave.cubicTo(80, 130, 160, 210, 320, 150);
    wave.lineTo(320, 240);
    wave.lineTo(0, 240);
    wave.closeSubpath();
    p.fillPath(wave, QColor(0xf2, 0xb1, 0x34));

    // a paint roller
    p.setPen(QPen(QColor(0x30, 0x30, 0x30), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(250, 62, 250, 40);
    p.drawLine(250, 40, 200, 40);
    p.drawLine(200, 40, 200, 100);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x30, 0x30, 0x30));
    p.drawRoundedRect(194, 98, 12, 44, 4, 4);
    p.setBrush(QColor(0xf2, 0xb1, 0x34));
    p.drawRoundedRect(180, 60, 140, 26, 10, 10);

    QFont name(QStringLiteral("DejaVu Serif"));
    name.setPixelSize(34);
    name.setBold(true);
    p.setFont(name);
    p.setPen(Qt::white);
    p.drawText(QRect(16, 96, 300, 40), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Coastline"));
    QFont trade(QStringLiteral("DejaVu Sans"));
    trade.setPixelSize(20);
    p.setFont(trade);
    p.setPen(QColor(0x1e, 0x3a, 0x5a));
    p.drawText(QRect(16, 196, 300, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("PAINTING  -  Est. 2009"));
    // Ends painting before the image is returned, so every drawing step is finished in the
    // returned copy.
    p.end();
    return img;
}

// The logo a new business starts with: it says where its own goes.
QImage placeholderLogo()
{
    // Paints the same-sized placeholder: a dashed frame and two lines of centred text, the second
    // word-wrapped.
    QImage img(320, 240, QImage::Format_RGB32);
    img.fill(QColor(0xf4, 0xf4, 0xf4));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x9a, 0x9a, 0x9a), 4, Qt::DashLine));
    p.drawRoundedRect(QRectF(10, 10, 300, 220), 16, 16);
    QFont big(QStringLiteral("DejaVu Sans"));
    big.setPixelSize(40);
    big.setBold(true);
    p.setFont(big);
    p.setPen(QColor(0x70, 0x70, 0x70));
    p.drawText(QRect(10, 40, 300, 90), Qt::AlignCenter, QStringLiteral("Your Logo"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(16);
    p.setFont(small);
    p.drawText(QRect(20, 130, 280, 80), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("Put your own picture in the program folder as Logo.JPG"));
    p.end();
    return img;
}

// Encodes at quality 90. A failed encode leaves the bytes empty, and writeProgramFolderFiles
// reports that as a file that could not be made.
QByteArray jpeg(const QImage &image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 90);
    return bytes;
}

bool save(const QString &path, const QByteArray &bytes, QString *error)
{
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // write leaves no partial file behind. The error text comes from QSaveFile.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
        if (error)
            *error = QStringLiteral("%1 cannot be written: %2").arg(path, f.errorString());
        return false;
    }
    return true;
}

} // namespace

bool writeProgramFolderFiles(const QString &programFolder, QString *error, QStringList *written,
                             QStringList *kept, StartingBusiness business)
{
    const bool demo = business == StartingBusiness::Demo;
    const QDir root(programFolder);
    // Both folders are made first, because every file except Logo.JPG goes into one of them.
    for (const char *sub : {"Letters", "Data"}) {
        if (!root.mkpath(QString::fromLatin1(sub))) {
            if (error)
                *error = QStringLiteral("The folder %1 cannot be made.")
                             .arg(root.filePath(QString::fromLatin1(sub)));
            return false;
        }
    }
    struct File
    {
        const char *name;
        std::function<QByteArray()> make;
        bool demoOnly = false;   // a new business starts with no to-do list
    };
    // Each file's content comes from a function, so content (including painting a logo) is
    // produced only for files actually written.
    const File files[] = {
        {"Letters/QuoteSpec.Txt",
         [] { return crlf(quoteSpec, int(std::size(quoteSpec))); }},
        {"Letters/SundrySpec.Txt",
         [] { return crlf(sundrySpec, int(std::size(sundrySpec))); }},
        {"Letters/Letter1.Txt", [demo] {
             return demo ? crlf(letter, int(std::size(letter)))
                         : crlf(blankLetter, int(std::size(blankLetter)));
         }},
        {"Data/ToDo.Txt", [] { return crlf(toDo, int(std::size(toDo))); }, true},
        {"Logo.JPG", [demo] { return jpeg(demo ? logo() : placeholderLogo()); }},
    };
    // Files are handled in table order. The first failure returns false, and files written before
    // it stay on disk and in *written.
    for (const File &f : files) {
        if (f.demoOnly && !demo)
            continue;
        const QString name = QString::fromLatin1(f.name);
        const QString path = root.filePath(name);
        // An existing file is never overwritten, whichever business is chosen; it is only listed
        // in *kept.
        if (QFileInfo::exists(path)) {
            if (kept)
                *kept << name;
            continue;
        }
        const QByteArray bytes = f.make();
        if (bytes.isEmpty()) {
            if (error)
                *error = QStringLiteral("%1 could not be made.").arg(path);
            return false;
        }
        if (!save(path, bytes, error))
            return false;
        if (written)
            *written << name;
    }
    return true;
}

} // namespace Brelvan
