/*
 * Writes pages as one RTF file in which every printed line becomes a paragraph. textRows supplies
 * each line's runs; the gap above a line becomes its space before, its height an exact line
 * spacing, and each run sits at a tab stop of its alignment. Pictures become shapes anchored to
 * the page behind the text, each image's data built once and shared. Fonts and colours are
 * gathered while the body is built, so the header is assembled last; page size and orientation
 * come from the first page, with fixed 10 mm margins.
 */
#include "platform/report/exportwriters.h"

#include <QBuffer>
#include <QHash>
#include <QSaveFile>

namespace Brelvan::ExportWriters {

namespace {

// 1440 twips to the inch, about 56.69 to the millimetre.
constexpr double TwipsPerMm = 1440.0 / 25.4;
constexpr double MarginMm = 10.0;

// Negative lengths become 0, e.g. -3 mm gives 0 and 10 mm gives 567.
int twips(double mm)
{
    return qMax(0, qRound(mm * TwipsPerMm));
}

QByteArray esc(const QString &text)
{
    QByteArray out;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u < 0x20) {
            continue;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            // RTF's Unicode escape takes a signed 16-bit number and a plain-text fallback.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    return out;
}

struct Blip
{
    QByteArray kind; // the format and pixel size
    QByteArray hex;  // the file, in lines of hex
};

// A picture as RTF picture data: a 24-bit PNG, or a JPEG where that is much smaller (a photo).
Blip blip(const QImage &source)
{
    // Flattened to 24-bit on white before encoding.
    const QImage image = flattened(source);
    QByteArray data;
    QBuffer png(&data);
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    QByteArray kind = "\\pngblip";
    // JPEG is tried only when the PNG exceeds 16 KiB, and kept only when smaller than half the
    // PNG.
    if (data.size() > 16 * 1024) {
        QByteArray photo;
        QBuffer jpeg(&photo);
        jpeg.open(QIODevice::WriteOnly);
        if (image.save(&jpeg, "JPEG", 90) && photo.size() < data.size() / 2) {
            data = photo;
            kind = "\\jpegblip";
        }
    }
    Blip out;
    out.kind = kind + "\\picw" + QByteArray::number(image.width()) + "\\pich"
               + QByteArray::number(image.height()) + "\\picscalex100\\picscaley100";
    const QByteArray hex = data.toHex();
    // The hex is split into lines of 128 characters, each starting on a new line.
    for (qsizetype i = 0; i < hex.size(); i += 128)
        out.hex += '\n' + hex.mid(i, 128);
    return out;
}

// The page's pictures as shapes placed on the page itself, behind the text and without
// wrapping, so that the lines laid out around them keep their places.
QByteArray pictureShapes(const Document &doc, int page, QHash<int, Blip> &blips,
                         int &shapeId)
{
    QByteArray out;
    for (const DocItem &item : doc.page(page).items) {
        // Items that are not pictures, have an index out of range, a null image or an empty box
        // are skipped.
        if (item.kind != DocItem::Kind::Image || item.image < 0
            || item.image >= doc.imageCount() || doc.image(item.image).isNull()
            || item.rect.width() <= 0 || item.rect.height() <= 0)
            continue;
        auto known = blips.find(item.image);
        if (known == blips.end())
            known = blips.insert(item.image, blip(doc.image(item.image)));
        // The counter runs across the whole document, so every shape gets its own z-order and id
        // (1024 plus the counter).
        ++shapeId;
        const QRectF &r = item.rect;
        out += "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(twips(r.left()))
               + "\\shptop" + QByteArray::number(twips(r.top())) + "\\shpright"
               + QByteArray::number(twips(r.right())) + "\\shpbottom"
               + QByteArray::number(twips(r.bottom()))
               + "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
                 "\\shpfblwtxt1\\shpz"
               + QByteArray::number(shapeId) + "\\shplid" + QByteArray::number(1024 + shapeId)
               + "{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fBehindDocument}{\\sv 1}}"
                 "{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}"
                 "{\\sp{\\sn fLayoutInCell}{\\sv 0}}{\\sp{\\sn fAllowOverlap}{\\sv 1}}"
                 "{\\sp{\\sn pib}{\\sv {\\pict"
               + known->kind + "\\picwgoal" + QByteArray::number(twips(r.width())) + "\\pichgoal"
               + QByteArray::number(twips(r.height())) + known->hex + "}}}}}\n";
    }
    return out;
}

} // namespace

bool writeRtf(const Document &doc, const QList<int> &pages, const QString &path,
              QStringList &files, QString &error)
{
    // Font and colour numbers in the body are positions in these lists; black is always colour 0
    // here.
    QStringList fonts;
    QList<QColor> colours{QColor(Qt::black)};
    QByteArray body;
    const QSizeF firstSize = doc.page(pages.first()).size;
    QHash<int, Blip> blips;
    int shapeId = 0;

    for (qsizetype p = 0; p < pages.size(); ++p) {
        // Reset for each page, so a page's first line measures its space before from the top
        // margin.
        double previousBottom = MarginMm;
        const auto rows = textRows(doc, pages.at(p));
        // the pictures hang on the page's first paragraph
        const QByteArray shapes = pictureShapes(doc, pages.at(p), blips, shapeId);
        if (rows.isEmpty() && p > 0) // a page without text keeps its place
            body += "\\pard\\plain\\pagebb" + shapes + "\\par\n";
        else if (rows.isEmpty() && !shapes.isEmpty())
            body += "\\pard\\plain" + shapes;
        for (qsizetype r = 0; r < rows.size(); ++r) {
            const auto &row = rows.at(r);
            // The row's box spans from its highest top to its lowest bottom over all its runs.
            double top = row.first()->rect.top(), bottom = row.first()->rect.bottom();
            for (const DocItem *run : row) {
                top = qMin(top, run->rect.top());
                bottom = qMax(bottom, run->rect.bottom());
            }
            // One paragraph a printed line: the gap above it as space before, each run at
            // a tab stop of its own kind.
            body += "\\pard\\plain";
            // a new page begins with its first line, not with an empty paragraph that
            // would push the page's last line onto the next one
            if (p > 0 && r == 0)
                body += "\\pagebb";
            // Overlapping rows give no space before, since twips() clamps negatives to 0.
            body += "\\sb" + QByteArray::number(twips(top - previousBottom));
            // A negative \sl sets an exact line height, never less than 1 twip.
            body += "\\sa0\\sl-" + QByteArray::number(qMax(1, twips(bottom - top))) + "\\slmult0";
            QByteArray text;
            // Tab stops must increase: a run whose stop is not beyond the last one follows the
            // previous run with a space instead of a tab. A left run at 10 mm gives stop 0, so no
            // tab; one at 50 mm then gets \tx2268 and a tab.
            int lastStop = 0;
            for (const DocItem *run : row) {
                int stop;
                QByteArray kind;
                if (run->flags & Qt::AlignRight) {
                    // Stops are measured from the left margin, hence MarginMm is subtracted.
                    stop = twips(run->rect.right() - MarginMm);
                    kind = "\\tqr";
                } else if (run->flags & Qt::AlignHCenter) {
                    stop = twips(run->rect.center().x() - MarginMm);
                    kind = "\\tqc";
                } else {
                    stop = twips(run->rect.left() - MarginMm);
                }
                if (stop > lastStop) {
                    body += kind + "\\tx" + QByteArray::number(stop);
                    lastStop = stop;
                    text += "\\tab";
                } else if (!text.isEmpty()) {
                    text += ' ';
                }
                QString family = run->font.family();
                qsizetype f = fonts.indexOf(family);
                if (f < 0) {
                    fonts.append(family);
                    f = fonts.size() - 1;
                }
                const QColor c = run->colour.isValid() ? run->colour : QColor(Qt::black);
                qsizetype ci = colours.indexOf(c);
                if (ci < 0) {
                    colours.append(c);
                    ci = colours.size() - 1;
                }
                // \fs is in half-points (10 pt gives 20), and \cf adds 1 because entry 0 of the
                // colour table is the empty default entry.
                text += "{\\f" + QByteArray::number(f) + "\\fs"
                        + QByteArray::number(qRound(run->font.pointSizeF() * 2)) + "\\cf"
                        + QByteArray::number(ci + 1);
                if (run->font.bold())
                    text += "\\b";
                if (run->font.italic())
                    text += "\\i";
                if (run->font.underline())
                    text += "\\ul";
                text += ' ' + esc(run->text) + '}';
            }
            // The page's shapes go into the first row's paragraph, ahead of its text.
            body += ' ' + (r == 0 ? shapes + text : text);
            // Rows are separated here; the \par after the loop ends the page's last row.
            if (r + 1 < rows.size())
                body += "\\par\n";
            previousBottom = bottom;
        }
        body += "\\par\n";
    }

    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    // The font table is never left empty, so \deff0 always names a font.
    if (fonts.isEmpty())
        fonts.append(QStringLiteral("Arial"));
    for (qsizetype i = 0; i < fonts.size(); ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fswiss " + esc(fonts.at(i)) + ";}";
    rtf += "}\n{\\colortbl;";
    for (const QColor &c : colours) {
        rtf += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green())
               + "\\blue" + QByteArray::number(c.blue()) + ';';
    }
    rtf += "}\n{\\info{\\title " + esc(doc.title()) + "}{\\doccomm Brelvan}}\n";
    rtf += "\\paperw" + QByteArray::number(twips(firstSize.width())) + "\\paperh"
           + QByteArray::number(twips(firstSize.height()));
    // Orientation follows the first page only.
    if (firstSize.width() > firstSize.height())
        rtf += "\\landscape";
    const QByteArray margin = QByteArray::number(twips(MarginMm));
    rtf += "\\margl" + margin + "\\margr" + margin + "\\margt" + margin + "\\margb" + margin;
    rtf += "\\widowctrl\\viewkind1\n" + body + "}\n";

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(rtf) != rtf.size() || !file.commit()) {
        error = QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString());
        return false;
    }
    files.append(path);
    return true;
}

} // namespace Brelvan::ExportWriters
