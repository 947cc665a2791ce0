#include "platform/report/exportwriters.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QRegularExpression>

#include <xlsxwriter.h>

#include <algorithm>

namespace Brelvan::ExportWriters {

namespace {

// Lefts closer than this share a spreadsheet column.
constexpr double ColumnMergeMm = 2.0;
// About the width of one character of the default cell font.
constexpr double CharMm = 1.9;
// The sheet's default row: 15 points.
constexpr double RowMm = 15 * 25.4 / 72;
// A row's height for its font, as spreadsheet programs make it.
constexpr double LineSpacing = 1.33;
// The tallest row a spreadsheet takes: 409 points.
constexpr double MaxRowMm = 409 * 25.4 / 72;
// Pictures are placed in pixels of 96 to the inch.
constexpr double PixelsPerMm = 96 / 25.4;

struct Formats
{
    lxw_workbook *book;
    QHash<QString, lxw_format *> cache;

    lxw_format *get(const DocItem &run, int decimals)
    {
        const QColor c = run.colour.isValid() ? run.colour : QColor(Qt::black);
        const QString key = QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                                .arg(run.font.family())
                                .arg(run.font.pointSizeF())
                                .arg(run.font.bold())
                                .arg(run.font.italic())
                                .arg(c.rgb())
                                .arg(run.flags & Qt::AlignHorizontal_Mask)
                                .arg(decimals);
        if (lxw_format *known = cache.value(key))
            return known;
        lxw_format *f = workbook_add_format(book);
        format_set_font_name(f, run.font.family().toUtf8().constData());
        format_set_font_size(f, run.font.pointSizeF() > 0 ? run.font.pointSizeF() : 10);
        if (run.font.bold())
            format_set_bold(f);
        if (run.font.italic())
            format_set_italic(f);
        if (run.font.underline())
            format_set_underline(f, LXW_UNDERLINE_SINGLE);
        format_set_font_color(f, lxw_color_t(c.rgb() & 0xffffff));
        if (run.flags & Qt::AlignRight)
            format_set_align(f, LXW_ALIGN_RIGHT);
        else if (run.flags & Qt::AlignHCenter)
            format_set_align(f, LXW_ALIGN_CENTER);
        if (decimals > 0)
            format_set_num_format(f, ("0." + QByteArray(decimals, '0')).constData());
        cache.insert(key, f);
        return f;
    }
};

// The cell's number when the text is a plain number (no leading zeros, so that phone
// numbers and codes stay text), with its decimal places.
bool asNumber(const QString &text, double &value, int &decimals)
{
    static const QRegularExpression number(
        QStringLiteral("^-?(0|[1-9]\\d{0,14})(\\.(\\d{1,6}))?$"));
    const auto match = number.match(text);
    if (!match.hasMatch())
        return false;
    value = text.toDouble();
    decimals = int(match.captured(3).size());
    return true;
}

// A row of the sheet: a printed line of the page, or room for its pictures.
struct SheetRow
{
    int line;        // index into the page's lines; -1 for room
    double heightMm;
    int id;
};

// Where a picture goes: the top of the sheet row `rowId`, and that much lower.
struct Anchor
{
    const DocItem *picture;
    int rowId;
    double offsetMm;
};

// The sheet rows of a page: one a printed line, as they always were, with rows of room
// added where a picture would otherwise cover the lines printed below it. A picture starts
// at the line its top falls on (or the next one), or in room of its own where it stands
// between lines.
QList<SheetRow> pageRows(const Document &doc, const DocPage &page,
                         const QList<QList<const DocItem *>> &lines, QList<Anchor> &anchors,
                         int &nextId)
{
    QList<double> tops, bottoms;
    QList<SheetRow> rows;
    for (const auto &line : lines) {
        double top = line.first()->rect.top(), bottom = line.first()->rect.bottom();
        double points = 0;
        for (const DocItem *run : line) {
            top = qMin(top, run->rect.top());
            bottom = qMax(bottom, run->rect.bottom());
            points = qMax(points, run->font.pointSizeF());
        }
        // a line in a large font gets the height a spreadsheet program would give it, stated,
        // so that every program places the pictures below it alike
        rows.append({int(tops.size()), qMax(RowMm, points * LineSpacing * 25.4 / 72), nextId++});
        tops.append(top);
        bottoms.append(bottom);
    }
    QList<const DocItem *> pictures;
    for (const DocItem &item : page.items) {
        if (item.kind == DocItem::Kind::Image && item.image >= 0 && item.image < doc.imageCount()
            && !doc.image(item.image).isNull() && item.rect.width() > 0
            && item.rect.height() > 0)
            pictures.append(&item);
    }
    std::stable_sort(pictures.begin(), pictures.end(), [](const DocItem *a, const DocItem *b) {
        return a->rect.top() < b->rect.top();
    });
    const int count = int(lines.size());
    auto rowOfLine = [&rows](int line) {
        for (qsizetype r = 0; r < rows.size(); ++r) {
            if (rows.at(r).line == line)
                return int(r);
        }
        return int(rows.size());
    };
    for (const DocItem *picture : pictures) {
        const double top = picture->rect.top(), bottom = picture->rect.bottom();
        int first = 0;
        while (first < count && bottoms.at(first) <= top)
            ++first;
        if (first < count && tops.at(first) < bottom) {
            // lines beside the picture: their rows, and room below them for the rest of it
            int last = first;
            while (last + 1 < count && tops.at(last + 1) < bottom)
                ++last;
            const int from = rowOfLine(first), to = rowOfLine(last + 1);
            const double offset = qBound(0.0, top - tops.at(first), rows.at(from).heightMm);
            double room = -offset;
            for (int r = from; r < to; ++r)
                room += rows.at(r).heightMm;
            const double wanted = bottom - top;
            // (a picture may reach a little into the next line, as printed lines do)
            if (room < wanted - 1) {
                if (rows.at(to - 1).line < 0)
                    rows[to - 1].heightMm += wanted - room;
                else
                    rows.insert(to, {-1, wanted - room, nextId++});
            }
            anchors.append({picture, rows.at(from).id, offset});
        } else {
            const int at = rowOfLine(first);
            if (at > 0 && rows.at(at - 1).line < 0) {
                rows[at - 1].heightMm = qMax(rows.at(at - 1).heightMm, bottom - top);
                anchors.append({picture, rows.at(at - 1).id, 0});
            } else {
                rows.insert(at, {-1, bottom - top, nextId});
                anchors.append({picture, nextId++, 0});
            }
        }
    }
    return rows;
}

// The picture as a 24-bit PNG of 96 dots to the inch, the resolution its scale is taken at.
QByteArray png(const QImage &source)
{
    QImage image = flattened(source);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return data;
}

} // namespace

bool writeXlsx(const Document &doc, const QList<int> &pages, const QString &path,
               QStringList &files, QString &error)
{
    // The columns: every distinct left edge of a text, close ones merged.
    QList<double> lefts;
    for (int page : pages) {
        for (const DocItem *run : doc.textsInReadingOrder(page))
            lefts.append(run->rect.left());
    }
    std::sort(lefts.begin(), lefts.end());
    QList<double> columns;
    for (double x : lefts) {
        if (columns.isEmpty() || x - columns.last() > ColumnMergeMm)
            columns.append(x);
    }
    auto columnOf = [&columns](double x) {
        const auto it = std::upper_bound(columns.cbegin(), columns.cend(), x + ColumnMergeMm);
        return int(qMax<qsizetype>(0, (it - columns.cbegin()) - 1));
    };

    QFile::remove(path);
    lxw_workbook *book = workbook_new(path.toUtf8().constData());
    if (!book) {
        error = QStringLiteral("Cannot write \"%1\".").arg(path);
        return false;
    }
    const QString title = doc.title().isEmpty() ? QStringLiteral("Report") : doc.title();
    QByteArray titleBytes = title.toUtf8();
    QByteArray author("Brelvan");
    lxw_doc_properties properties = {};
    properties.title = titleBytes.data();
    properties.author = author.data();
    workbook_set_properties(book, &properties);
    lxw_worksheet *sheet = workbook_add_worksheet(book, nullptr);
    Formats formats{book, {}};
    // printed from the spreadsheet program, the sheet keeps the report's paper and every
    // column on one page's width, as the report had them
    const QSizeF paper = doc.page(pages.first()).size;
    if (qAbs(qMin(paper.width(), paper.height()) - 210) < 1
        && qAbs(qMax(paper.width(), paper.height()) - 297) < 1)
        worksheet_set_paper(sheet, 9);   // A4
    if (paper.width() > paper.height())
        worksheet_set_landscape(sheet);
    worksheet_fit_to_pages(sheet, 1, 0);

    QList<double> widths(columns.size(), 0.0);
    for (qsizetype c = 0; c + 1 < columns.size(); ++c)
        widths[c] = columns.at(c + 1) - columns.at(c);

    lxw_row_t row = 0;
    QList<Anchor> anchors;
    QHash<int, lxw_row_t> rowOfId;
    int nextId = 0;
    for (int page : pages) {
        const auto lines = textRows(doc, page);
        const qsizetype anchored = anchors.size();
        const QList<SheetRow> sheetRows = pageRows(doc, doc.page(page), lines, anchors, nextId);
        // where pictures are, every row's height is stated: a program that fitted the rows
        // to their fonts would stretch the pictures over them
        const bool pictures = anchors.size() > anchored;
        for (const SheetRow &sheetRow : sheetRows) {
            rowOfId.insert(sheetRow.id, row);
            if (sheetRow.line < 0) {
                // room for pictures, in rows no taller than a sheet allows
                double left = sheetRow.heightMm;
                do {
                    worksheet_set_row(sheet, row++, qMin(left, MaxRowMm) * 72 / 25.4, nullptr);
                    left -= MaxRowMm;
                } while (left > 0.01);
                continue;
            }
            if (pictures || sheetRow.heightMm > RowMm)
                worksheet_set_row(sheet, row, sheetRow.heightMm * 72 / 25.4, nullptr);
            const auto &line = lines.at(sheetRow.line);
            QHash<int, QString> cells;
            QHash<int, const DocItem *> first;
            for (const DocItem *run : line) {
                int column = columnOf(run->rect.left());
                // right-aligned text ends where its box ends: in the column there it shows
                // whole, spilling left over empty cells, where one to its left cuts it off
                if (run->flags & Qt::AlignRight) {
                    const int end = columnOf(run->rect.right() - 2 * ColumnMergeMm);
                    if (end > column && !cells.contains(end))
                        column = end;
                }
                if (cells.contains(column)) {
                    cells[column] += QLatin1Char(' ') + run->text;
                } else {
                    cells.insert(column, run->text);
                    first.insert(column, run);
                }
                widths[column] = qMax(widths[column],
                                      column + 1 < columns.size() ? 0.0 : run->rect.width());
            }
            for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
                const DocItem *run = first.value(it.key());
                double value = 0;
                int decimals = 0;
                lxw_error result = LXW_NO_ERROR;
                // a centred text whose box runs over the next columns is centred over them,
                // where the report has it, not in its first column (where it would also lie
                // under a picture at the left)
                if (run->flags & Qt::AlignHCenter) {
                    const int last = columnOf(run->rect.right() - 2 * ColumnMergeMm);
                    bool free = last > it.key();
                    for (int c = it.key() + 1; c <= last; ++c)
                        free = free && !cells.contains(c);
                    if (free)
                        result = worksheet_merge_range(sheet, row, lxw_col_t(it.key()), row,
                                                       lxw_col_t(last), "",
                                                       formats.get(*run, 0));
                }
                if (result == LXW_NO_ERROR && asNumber(it.value(), value, decimals)) {
                    result = worksheet_write_number(sheet, row, lxw_col_t(it.key()), value,
                                                    formats.get(*run, decimals));
                } else if (result == LXW_NO_ERROR) {
                    result = worksheet_write_string(sheet, row, lxw_col_t(it.key()),
                                                    it.value().toUtf8().constData(),
                                                    formats.get(*run, 0));
                }
                if (result != LXW_NO_ERROR) {
                    error = QString::fromUtf8(lxw_strerror(result));
                    workbook_close(book);
                    return false;
                }
            }
            ++row;
        }
        ++row; // an empty row between pages
    }
    for (qsizetype c = 0; c < widths.size(); ++c)
        worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), qMax(2.0, widths.at(c) / CharMm),
                             nullptr);

    // Each picture at the cell its top left falls in, at its size on the page; the same
    // picture again is stored once.
    QHash<int, QByteArray> pngs;
    for (const Anchor &anchor : anchors) {
        const DocItem &item = *anchor.picture;
        auto data = pngs.find(item.image);
        if (data == pngs.end())
            data = pngs.insert(item.image, png(doc.image(item.image)));
        const int column = columnOf(item.rect.left());
        const double x = columns.isEmpty() ? 0.0 : item.rect.left() - columns.at(column);
        const QSize pixels = doc.image(item.image).size();
        lxw_image_options options = {};
        options.x_offset = qMax(0, qRound(x * PixelsPerMm));
        options.y_offset = qRound(anchor.offsetMm * PixelsPerMm);
        options.x_scale = item.rect.width() * PixelsPerMm / pixels.width();
        options.y_scale = item.rect.height() * PixelsPerMm / pixels.height();
        options.object_position = LXW_OBJECT_MOVE_DONT_SIZE;
        const lxw_error result = worksheet_insert_image_buffer_opt(
            sheet, rowOfId.value(anchor.rowId), lxw_col_t(column),
            reinterpret_cast<const unsigned char *>(data->constData()), size_t(data->size()),
            &options);
        if (result != LXW_NO_ERROR) {
            error = QString::fromUtf8(lxw_strerror(result));
            workbook_close(book);
            return false;
        }
    }

    const lxw_error closed = workbook_close(book);
    if (closed != LXW_NO_ERROR) {
        error = QStringLiteral("Cannot write \"%1\": %2")
                    .arg(path, QString::fromUtf8(lxw_strerror(closed)));
        return false;
    }
    files.append(path);
    return true;
}

} // namespace Brelvan::ExportWriters
