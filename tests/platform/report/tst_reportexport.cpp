/*
 * Exports one three-page sample report to each supported format and reads every result back with
 * separate tools, to check texts, escaping, page counts, pictures and layout. initTestCase builds
 * the sample once into m_doc, and each test writes into the temporary directory through path().
 * External programs (pdftotext, pdfinfo, Python with openpyxl, LibreOffice, pdftoppm, Chromium)
 * run through run(), and several tests skip all or part of their checks when one is missing.
 * RecordingShell is installed as the shell so that opening an exported file can be observed
 * without launching anything.
 */
#include "platform/desktop/shell.h"
#include "platform/report/exporter.h"
#include "platform/report/memorysource.h"
#include "platform/report/printing.h"
#include "platform/report/report.h"

#include <QImageReader>
#include <QPrinter>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

using namespace Brelvan;

namespace {

// Records every target passed to open and reports success; run and copyFolder do nothing and also
// report success.
class RecordingShell : public Shell
{
public:
    QStringList opened;
    bool open(const QString &target) override
    {
        opened.append(target);
        return true;
    }
    bool run(const QString &, const QStringList &) override { return true; }
    bool copyFolder(const QString &, const QString &) override { return true; }
};

// A three-page list with a logo, texts that need escaping and non-ASCII letters.
Document sampleDocument()
{
    // Amounts are i x 1.25, so the 120 rows sum to 1.25 x 7260 = 9075. Row 7 needs HTML and XML
    // escaping, and Row 9 has non-ASCII letters.
    QList<QVariantMap> data;
    for (int i = 1; i <= 120; ++i) {
        data.append({{"Name", i == 7 ? QString("Smith & Sons <Ltd>") : QString("Row %1").arg(i)},
                     {"Place", i == 9 ? QString::fromUtf8("Café Ñandú") : QString("Town")},
                     {"Amount", i * 1.25}});
    }
    MemorySource source(data);
    Report r;
    r.setReportTitle("Sample Report").now(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    r.source(&source);
    QImage logo(64, 48, QImage::Format_RGB32);
    logo.fill(QColor(30, 90, 200));
    // The logo colour (30, 90, 200) is what the picture and Chromium tests look for near the top
    // left of page 1.
    r.title().height(41).image(0, 0, 42.3, 31.75).image(logo);
    r.title().text(0, 1.3, r.printWidth(), 9, "Your Company").centre().size(20).bold().italic()
        .colour(Qt::blue);
    r.columnHeader().height(7).text(0, 1, 60, 5, "Name").bold();
    r.columnHeader().text(70, 1, 50, 5, "Place").bold();
    r.columnHeader().text(140, 1, 40, 5, "Amount").bold().right();
    // A horizontal rule under the column header, 6.5 mm down the band.
    r.columnHeader().hline(0, 6.5, r.printWidth());
    r.detail().height(5).field(0, 0, 60, 5, "Name");
    r.detail().field(70, 0, 50, 5, "Place");
    r.detail().field(140, 0, 40, 5, "Amount").right();
    r.summary().height(8).text(0, 1, 40, 5, "Total Records").bold();
    r.summary().count(45, 1, 20, 5);
    // A frame line on the top edge of the summary total.
    r.summary().sum(140, 1, 40, 5, "Amount").right().frame(TextElement::Top);
    r.pageFooter().height(10.6).reportTitle(0, 3, 60, 5);
    r.pageFooter().pageNumber(70, 3, 50, 5).prefix("Page ").centre();
    r.pageFooter().printDateTime(120, 3, 70, 5).prefix("Printed ").right();
    return r.render();
}

// The ok flag is true only when the process finishes within timeoutMs and exits normally with code
// 0. A process that never starts fails the wait and so also gives false.
QString run(const QString &program, const QStringList &arguments, bool *ok = nullptr,
            int timeoutMs = 60000)
{
    QProcess process;
    process.start(program, arguments);
    const bool done = process.waitForFinished(timeoutMs)
                      && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    if (ok)
        *ok = done;
    // Standard output comes first, then standard error, so a tool's complaints land in the failure
    // message.
    return QString::fromUtf8(process.readAllStandardOutput())
           + QString::fromUtf8(process.readAllStandardError());
}

// A picture worth looking at is kept where the report PDFs of the window tests go.
void keepForLooking(const QString &file)
{
    // Nothing is kept unless the environment variable names a folder.
    const QString dir = qEnvironmentVariable("BRELVAN_REPORT_PDF_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    const QString to = QDir(dir).filePath(QFileInfo(file).fileName());
    // QFile::copy does not overwrite, so an older copy is removed first.
    QFile::remove(to);
    QFile::copy(file, to);
}

// `file` converted to PDF by LibreOffice, as a user who opens and prints it gets it; empty,
// with the converter's output in `log`, where that fails.
QString officePdf(const QString &file, const QString &dir, QString &log)
{
    // LibreOffice writes <base>.pdf into this folder.
    const QString out = dir + "/soffice";
    bool ok = false;
    // a profile of its own, so that neither a user's LibreOffice nor a running one interferes
    log = run("soffice", {"-env:UserInstallation=file://" + dir + "/lo-profile", "--headless",
                          "--convert-to", "pdf", "--outdir", out, file},
              &ok, 240000);
    const QFileInfo info(file);
    // The PDF is renamed to <base>-<suffix>.pdf so that conversions of office.rtf and office.xlsx
    // do not collide; office.rtf becomes office-rtf.pdf.
    const QString pdf = QString("%1/%2-%3.pdf").arg(dir, info.completeBaseName(), info.suffix());
    // QFile::rename fails if the target exists, so a result from an earlier run is removed.
    QFile::remove(pdf);
    if (!ok || !QFile::rename(QDir(out).filePath(info.completeBaseName() + ".pdf"), pdf))
        return {};
    keepForLooking(pdf);
    return pdf;
}

// Two A4 pages with a picture each: a red square logo at the top left of page 1 beside the
// business's name, and on page 2 a green picture twice as wide as high between two lines.
Document pictureDocument()
{
    // Items are added straight to a Document without a Report, so every position is exact and in
    // millimetres.
    Document doc;
    doc.addPage(QSizeF(210, 297));
    doc.addPage(QSizeF(210, 297));
    auto text = [&doc](int page, const QRectF &rect, const QString &line) {
        DocItem item;
        item.rect = rect;
        item.text = line;
        item.font = QFont("Arial", 12);
        item.colour = Qt::black;
        doc.page(page).items.append(item);
    };
    auto picture = [&doc](int page, const QRectF &rect, const QSize &size, const QColor &colour) {
        // An ARGB32 image filled with an opaque colour; picturesInOffice later checks that the
        // exported copy has no alpha channel.
        QImage image(size, QImage::Format_ARGB32);
        image.fill(colour);
        DocItem item;
        item.kind = DocItem::Kind::Image;
        item.rect = rect;
        item.image = doc.addImage(image);
        doc.page(page).items.append(item);
    };
    // A 30 mm square drawn from 60 x 60 pixels, and below it a 40 x 20 mm picture from 80 x 40
    // pixels, so both keep their proportions.
    picture(0, QRectF(10, 10, 30, 30), QSize(60, 60), QColor(220, 30, 30));
    text(0, QRectF(50, 12, 80, 6), "Acme Painting");
    text(0, QRectF(10, 50, 60, 5), "First line");
    text(0, QRectF(10, 56, 60, 5), "Second line");
    text(1, QRectF(10, 10, 60, 5), "Second page");
    picture(1, QRectF(120, 100, 40, 20), QSize(80, 40), QColor(30, 160, 60));
    text(1, QRectF(10, 150, 60, 5), "Below the picture");
    return doc;
}

// These must match the colours pictureDocument fills its pictures with.
const QColor Red(220, 30, 30), Green(30, 160, 60);

// The box of the pixels near `colour`; empty where there are none.
QRect colourBox(const QImage &image, const QColor &colour)
{
    // Joining single-pixel rects grows the bounding box; a null QRect joined with another gives
    // just the other, so no match leaves the result empty.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // A tolerance of 40 on each channel lets antialiased edges and the re-encoding by
            // other programs still match.
            if (qAbs(c.red() - colour.red()) < 40 && qAbs(c.green() - colour.green()) < 40
                && qAbs(c.blue() - colour.blue()) < 40)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The top of each word of a PDF page, in points, as pdftotext finds it.
QHash<QString, double> wordTops(const QString &pdf, int page)
{
    // With -bbox, pdftotext prints HTML with one word element per word, carrying its yMin in
    // points.
    const QString html = run("pdftotext", {"-bbox", "-f", QString::number(page), "-l",
                                           QString::number(page), pdf, "-"});
    static const QRegularExpression word("yMin=\"([\\d.]+)\"[^>]*>([^<]+)</word>");
    QHash<QString, double> tops;
    // When a word occurs more than once, the top found last wins.
    for (const auto &match : word.globalMatch(html))
        tops.insert(match.captured(2), match.captured(1).toDouble());
    return tops;
}

// Open errors are not checked; a missing file reads as an empty string.
QString readAll(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return QString::fromUtf8(file.readAll());
}

// Texts that every export has to contain: the title, the first and last rows, the escaped and
// non-ASCII rows, the summary total, the last page number and the printed time.
const QStringList SampleTexts{"Your Company", "Row 1", "Row 120", "Smith & Sons <Ltd>",
                              QString::fromUtf8("Café Ñandú"), "Total Records", "9075.00",
                              "Page 3", "Printed 15/03/2026 09:30:00"};

} // namespace

class TestReportExport : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void pdfReadsBack();
    void pdfPageRange();
    void xlsxReadsBack();
    void xhtmlIsXml();
    void htmlParses();
    void rtfStructure();
    void plainText();
    void pictures_data();
    void pictures();
    void gifDecodesToThePage();
    void svgDrawing();
    void openAfterwardsAndRange();
    void printsToPdfPrinter();
    void opensInLibreOffice_data();
    void opensInLibreOffice();
    void picturesInOffice_data();
    void picturesInOffice();
    void rendersInChromium();

private:
    // Holds every exported file; QTemporaryDir removes it with its contents when the test object
    // is destroyed.
    QTemporaryDir m_dir;
    Document m_doc;
    QString path(const QString &name) const { return m_dir.filePath(name); }
};

// QtTest calls this once before the other slots, so every test shares the same rendered document.
void TestReportExport::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_doc = sampleDocument();
    // 120 rows of 5 mm below a 41 mm title need three pages; several tests depend on that count.
    QCOMPARE(m_doc.pageCount(), 3);
}

void TestReportExport::pdfReadsBack()
{
    const ExportResult result = exportDocument(m_doc, ExportFormat::Pdf, path("list.pdf"));
    QVERIFY2(result.ok, qPrintable(result.error));
    // result.files lists the files written, here just the one PDF.
    QCOMPARE(result.files, QStringList{path("list.pdf")});
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    bool ok = false;
    const QString text = run("pdftotext", {"-layout", path("list.pdf"), "-"}, &ok);
    QVERIFY2(ok, qPrintable(text));
    for (const QString &expected : SampleTexts)
        QVERIFY2(text.contains(expected), qPrintable(expected));
    const QString info = run("pdfinfo", {path("list.pdf")});
    // pdfinfo shows the metadata the exporter writes: creator, page count and the report title.
    QVERIFY2(info.contains(QRegularExpression("Creator:\\s+Brelvan\\n")), qPrintable(info));
    QVERIFY(info.contains(QRegularExpression("Pages:\\s+3\\n")));
    QVERIFY(info.contains(QRegularExpression("Title:\\s+Sample Report\\n")));
    // 595 x 842 points is A4.
    QVERIFY2(info.contains(QRegularExpression("Page size:\\s+595 x 842 pts \\(A4\\)")),
             qPrintable(info));
    QFile file(path("list.pdf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // At least one stream is Flate-compressed.
    QVERIFY(file.readAll().contains("/FlateDecode"));
}

void TestReportExport::pdfPageRange()
{
    ExportOptions options;
    // The page range is 1-based and inclusive, so this exports pages 2 and 3.
    options.firstPage = 2;
    options.lastPage = 3;
    QVERIFY(exportDocument(m_doc, ExportFormat::Pdf, path("range.pdf"), options).ok);
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    const QString text = run("pdftotext", {path("range.pdf"), "-"});
    // The title band prints only on page 1, so its text must be gone.
    QVERIFY(!text.contains("Your Company"));
    QVERIFY(text.contains("Page 2"));
    QVERIFY(text.contains("Page 3"));
    QVERIFY(run("pdfinfo", {path("range.pdf")}).contains(QRegularExpression("Pages:\\s+2\\n")));
}

void TestReportExport::xlsxReadsBack()
{
    const ExportResult result = exportDocument(m_doc, ExportFormat::Xlsx, path("list.xlsx"));
    QVERIFY2(result.ok, qPrintable(result.error));
    // The system Python is preferred where it exists; otherwise whichever python3 is on the path
    // is used.
    const QString python = QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3")
                                                             : QString("python3");
    // The script prints each row as the repr of its cells joined by "|", so strings come out
    // quoted, numbers bare, and empty cells as nothing.
    const QString script = R"(
import sys, openpyxl
book = openpyxl.load_workbook(sys.argv[1])
sheet = book.active
for row in sheet.iter_rows():
    print('|'.join('' if c.value is None else repr(c.value) for c in row))
)";
    bool ok = false;
    const QString out = run(python, {"-c", script, path("list.xlsx")}, &ok);
    // Only a missing openpyxl skips the test; any other failure fails it.
    if (!ok && out.contains("No module named 'openpyxl'"))
        QSKIP("openpyxl is not installed");
    QVERIFY2(ok, qPrintable(out));
    for (const QString &expected : SampleTexts) {
        // The total is stored as a number, not as the text "9075.00", and is checked below
        // instead.
        if (expected != "9075.00")
            QVERIFY2(out.contains("'" + expected + "'"), qPrintable(expected));
    }
    // Amounts are numbers in their own column, beside the name and the place.
    QVERIFY2(out.contains(QRegularExpression("\n'Row 2'\\|+'Town'\\|+2\\.5\n")),
             qPrintable(out.left(600)));
    QVERIFY(out.contains(QRegularExpression("\\|9075(\\.0)?\n")));
}

void TestReportExport::xhtmlIsXml()
{
    // The exporter does not create missing folders.
    const ExportResult result = exportDocument(m_doc, ExportFormat::Xhtml, path("web/list.xhtml"));
    QVERIFY(!result.ok); // the folder does not exist
    QVERIFY(QDir(m_dir.path()).mkpath("web"));
    const ExportResult written = exportDocument(m_doc, ExportFormat::Xhtml,
                                                path("web/list.xhtml"));
    QVERIFY2(written.ok, qPrintable(written.error));
    // The page, its stylesheet and its script come first; the picture follows in a folder named
    // after the page.
    QCOMPARE(written.files.mid(0, 3), QStringList({path("web/list.xhtml"), path("web/list.css"),
                                                   path("web/list.js")}));
    QVERIFY(QFile::exists(path("web/list_files/image1.jpg")));

    QFile file(path("web/list.xhtml"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString text;
    QStringList links;
    int pages = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text().toString() + '\n';
        if (xml.isStartElement()) {
            // Every element must be in the XHTML namespace, not just the root.
            QCOMPARE(xml.namespaceUri(), QString("http://www.w3.org/1999/xhtml"));
            for (const char *attr : {"href", "src"}) {
                if (xml.attributes().hasAttribute(attr))
                    links.append(xml.attributes().value(attr).toString());
            }
            // Each report page is an element with class "page", so three are expected.
            if (xml.attributes().value("class") == QString("page"))
                ++pages;
        }
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(pages, 3);
    for (const QString &expected : SampleTexts)
        QVERIFY2(text.contains(expected), qPrintable(expected));
    QVERIFY(links.contains("list.css"));
    QVERIFY(links.contains("list.js"));
    QVERIFY(links.contains("list_files/image1.jpg"));
    QVERIFY(readAll(path("web/list.css")).contains("div.page"));
    QVERIFY(readAll(path("web/list.js")).contains("navNext"));
}

void TestReportExport::htmlParses()
{
    const ExportResult result = exportDocument(m_doc, ExportFormat::Html, path("list.html"));
    QVERIFY2(result.ok, qPrintable(result.error));
    const QString python = QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3")
                                                             : QString("python3");
    // Python's own HTML parser: every element closed in order, and the page's texts.
    const QString script = R"(
import sys
from html.parser import HTMLParser
VOID = {'meta', 'link', 'img', 'br', 'hr', 'input'}
class P(HTMLParser):
    def __init__(self):
        super().__init__(); self.stack = []; self.text = []; self.errors = []
    def handle_starttag(self, tag, attrs):
        if tag not in VOID: self.stack.append(tag)
    def handle_startendtag(self, tag, attrs): pass
    def handle_endtag(self, tag):
        if not self.stack or self.stack.pop() != tag: self.errors.append(tag)
    def handle_data(self, data): self.text.append(data)
p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read()); p.close()
print('ERRORS', p.errors, p.stack)
print('\n'.join(p.text))
)";
    bool ok = false;
    const QString out = run(python, {"-c", script, path("list.html")}, &ok);
    QVERIFY2(ok, qPrintable(out));
    // Both lists empty means every element was closed, and closed in order.
    QVERIFY2(out.startsWith("ERRORS [] []"), qPrintable(out.left(200)));
    for (const QString &expected : SampleTexts)
        QVERIFY2(out.contains(expected), qPrintable(expected));
    const QString html = readAll(path("list.html"));
    QVERIFY(html.startsWith("<!DOCTYPE html>"));
    // The ampersand and angle brackets of Row 7 are written as entities.
    QVERIFY(html.contains("Smith &amp; Sons &lt;Ltd&gt;"));
    QVERIFY(html.contains("href=\"list.css\""));
    QVERIFY(html.contains("src=\"list.js\""));
}

void TestReportExport::rtfStructure()
{
    const ExportResult result = exportDocument(m_doc, ExportFormat::Rtf, path("list.rtf"));
    QVERIFY2(result.ok, qPrintable(result.error));
    QFile file(path("list.rtf"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray rtf = file.readAll();
    // The file must open with the RTF header group.
    QVERIFY(rtf.startsWith("{\\rtf1\\ansi"));
    // Brace depth is tracked to check that groups balance and that the outermost group ends the
    // file.
    int depth = 0;
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        if (rtf.at(i) == '\\') {
            ++i; // an escaped brace or backslash is text
            continue;
        }
        if (rtf.at(i) == '{')
            ++depth;
        if (rtf.at(i) == '}') {
            --depth;
            QVERIFY(depth >= 0);
            // Nothing but whitespace may follow the outermost closing brace.
            if (depth == 0)
                QCOMPARE(rtf.mid(i + 1).trimmed(), QByteArray());
        }
    }
    QCOMPARE(depth, 0);
    // Three pages need two page breaks.
    QCOMPARE(rtf.count("\\page"), 2);
    for (const char *expected : {"Your Company", "Row 120", "Smith & Sons <Ltd>", "Total Records",
                                 "Caf\\u233?", "\\u209?and\\u250?", "Printed 15/03/2026"})
        QVERIFY2(rtf.contains(expected), expected);
    // A right tab stop lines up the right-aligned amount column.
    QVERIFY(rtf.contains("\\tqr\\tx"));
    // The bold column header uses the bold control word.
    QVERIFY(rtf.contains("\\b "));
}

void TestReportExport::plainText()
{
    const ExportResult result = exportDocument(m_doc, ExportFormat::Text, path("list.txt"));
    QVERIFY2(result.ok, qPrintable(result.error));
    const QString text = readAll(path("list.txt"));
    for (const QString &expected : SampleTexts)
        QVERIFY2(text.contains(expected), qPrintable(expected));
    const QStringList lines = text.split('\n');
    // The first line that starts with "Row 2 "; Row 20 to Row 29 have no space after the 2.
    const QString row2 = lines.at(lines.indexOf(QRegularExpression("^Row 2 .*")));
    // Columns keep their places: the place at 70 mm, the amount ending at 180 mm.
    QCOMPARE(row2.indexOf("Town"), 35);
    QVERIFY(row2.endsWith(" 2.50"));
    // At 2 mm a character, the amount ending at 180 mm ends the line at character 90.
    QCOMPARE(row2.size(), 90);
    // Pages are not separated by form feeds.
    QVERIFY(!text.contains('\f'));
}

void TestReportExport::pictures_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<QByteArray>("readerFormat");
    QTest::newRow("png") << ExportFormat::Png << QByteArray("png");
    QTest::newRow("jpeg") << ExportFormat::Jpeg << QByteArray("jpeg");
    QTest::newRow("bmp") << ExportFormat::Bmp << QByteArray("bmp");
    QTest::newRow("gif") << ExportFormat::Gif << QByteArray("gif");
}

void TestReportExport::pictures()
{
    QFETCH(ExportFormat, format);
    QFETCH(QByteArray, readerFormat);
    // exportSuffix gives the file extension for each format, so the file name fits the format.
    const QString name = path("page." + exportSuffix(format));
    const ExportResult result = exportDocument(m_doc, format, name);
    QVERIFY2(result.ok, qPrintable(result.error));
    // Picture formats write one file per page.
    QCOMPARE(result.files.size(), 3);
    // Page 1 keeps the given name; later pages get _N before the suffix.
    QCOMPARE(result.files.at(1), path("page_2." + exportSuffix(format)));
    for (const QString &file : result.files) {
        QImageReader reader(file);
        QCOMPARE(reader.format(), readerFormat);
        const QImage image = reader.read();
        QVERIFY2(!image.isNull(), qPrintable(reader.errorString()));
        // 210 mm / 25.4 x 150 rounds to 1240 pixels and 297 mm to 1754.
        QCOMPARE(image.size(), QSize(1240, 1754)); // A4 at 150 dpi
        // The corner pixel lies in the margin, so it has to be page white.
        QCOMPARE(image.pixelColor(5, 5), QColor(Qt::white));
    }
    // The blue logo in the top left corner of page 1, 10 mm in.
    const QColor logo = QImage(result.files.first()).pixelColor(120, 120);
    // 120 pixels at 150 dpi is about 20 mm, inside the logo, which starts 10 mm in and is 42.3 mm
    // wide; the tolerance allows for lossy JPEG and the GIF palette.
    QVERIFY2(qAbs(logo.blue() - 200) < 30 && logo.red() < 60, qPrintable(logo.name()));
    if (format == ExportFormat::Jpeg) {
        QFile file(result.files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll().contains("\xff\xc2")); // progressive frame
    }
    if (format == ExportFormat::Bmp) {
        QFile file(result.files.first());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray head = file.read(30);
        // Bytes 28 and 29 of a BMP header hold the bits per pixel.
        QCOMPARE(int(uchar(head.at(28))), 24); // bits a pixel
    }
}

void TestReportExport::gifDecodesToThePage()
{
    // Every pixel decodes to the palette colour nearest the page's own.
    Document doc;
    doc.addPage(QSizeF(40, 30));
    // A gradient with far more distinct colours than a GIF palette can hold, so the exporter has
    // to pick nearest colours.
    QImage gradient(256, 64, QImage::Format_RGB32);
    for (int x = 0; x < 256; ++x)
        for (int y = 0; y < 64; ++y)
            gradient.setPixelColor(x, y, QColor(x, (x * 7 + y * 3) % 256, 255 - x));
    DocItem picture;
    picture.kind = DocItem::Kind::Image;
    picture.rect = QRectF(0, 0, 40, 20);
    picture.image = doc.addImage(gradient);
    doc.page(0).items.append(picture);
    DocItem text;
    text.rect = QRectF(2, 21, 30, 6);
    text.text = "GIF text";
    text.font = QFont("Arial", 12);
    text.colour = Qt::red;
    doc.page(0).items.append(text);

    const ExportResult result = exportDocument(doc, ExportFormat::Gif, path("one.gif"));
    QVERIFY(result.ok);
    const QImage gif(path("one.gif"));
    QVERIFY(!gif.isNull());
    ExportResult png = exportDocument(doc, ExportFormat::Png, path("one.png"));
    QVERIFY(png.ok);
    const QImage page(path("one.png"));
    // The GIF and PNG exports of one page must match in size so they can be compared pixel by
    // pixel.
    QCOMPARE(gif.size(), page.size());
    int worst = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QColor a = page.pixelColor(x, y), b = gif.pixelColor(x, y);
            worst = std::max({worst, qAbs(a.red() - b.red()), qAbs(a.green() - b.green()),
                              qAbs(a.blue() - b.blue())});
        }
    // The worst difference on any channel stays within 40.
    QVERIFY2(worst <= 40, qPrintable(QString::number(worst)));
}

void TestReportExport::svgDrawing()
{
    ExportOptions options;
    // Only page 1, which gives one file with no page suffix.
    options.lastPage = 1;
    const ExportResult result = exportDocument(m_doc, ExportFormat::Svg, path("page1.svg"),
                                               options);
    QVERIFY2(result.ok, qPrintable(result.error));
    QCOMPARE(result.files, QStringList{path("page1.svg")});
    // The file has to load in Qt's SVG renderer as well as parse as XML.
    QSvgRenderer renderer(path("page1.svg"));
    QVERIFY(renderer.isValid());
    QFile file(path("page1.svg"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QString text;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    // Texts are SVG text content, so the escaped row reads back unescaped.
    for (const char *expected : {"Your Company", "Row 1", "Smith & Sons <Ltd>", "Page 1"})
        QVERIFY2(text.contains(expected), expected);
}

void TestReportExport::openAfterwardsAndRange()
{
    RecordingShell shell;
    // Exports open files through the installed shell; here that only records the paths.
    installShell(&shell);
    ExportOptions options;
    options.firstPage = 2;
    options.openAfterwards = true;
    ExportResult result = exportDocument(m_doc, ExportFormat::Html, path("open.html"), options);
    QVERIFY(result.ok);
    // With openAfterwards set, the written HTML file is opened exactly once.
    QCOMPARE(shell.opened, QStringList{path("open.html")});
    // Starting at page 2 leaves out the title page.
    QVERIFY(!readAll(path("open.html")).contains("Your Company"));

    options.firstPage = 4;
    // Page 4 is past the three pages, so the range is empty.
    result = exportDocument(m_doc, ExportFormat::Pdf, path("none.pdf"), options);
    QVERIFY(!result.ok);
    QCOMPARE(result.error, QString("There are no pages in the chosen range."));
    // An empty range writes no file at all.
    QVERIFY(!QFile::exists(path("none.pdf")));

    // Resetting the options clears the page range but keeps the same recording shell.
    options = {};
    options.openAfterwards = true;
    result = exportDocument(m_doc, ExportFormat::Pdf, path("missing/dir/x.pdf"), options);
    QVERIFY(!result.ok);
    QVERIFY(!result.error.isEmpty());
    // A failed export opens nothing, so the count stays at the one from the first export.
    QCOMPARE(shell.opened.size(), 1);
    // Clears the recording shell, which goes out of scope at the end of this test.
    installShell(nullptr);
}

void TestReportExport::printsToPdfPrinter()
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path("printed.pdf"));
    // Asks the printer for page 3 only, so printDocument should print just the last page.
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(3, 3);
    QVERIFY(printDocument(m_doc, printer));
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("pdftotext is not installed");
    const QString text = run("pdftotext", {"-layout", path("printed.pdf"), "-"});
    QVERIFY(text.contains("Page 3"));
    QVERIFY(text.contains("Total Records"));
    QVERIFY(!text.contains("Page 2"));

    // the progress window is told of every page, and its Cancel stops the job between pages
    QList<int> told;
    QPrinter all(QPrinter::HighResolution);
    all.setOutputFormat(QPrinter::PdfFormat);
    all.setOutputFileName(path("all.pdf"));
    // The callback gets (pages done, pages in all) before the first page and after each page.
    QVERIFY(printDocument(m_doc, all, [&](int done, int of) {
        told << done << of;
        return true;
    }));
    // For three pages the pairs are 0/3, 1/3, 2/3 and 3/3.
    QCOMPARE(told, (QList<int>{0, 3, 1, 3, 2, 3, 3, 3}));
    QVERIFY(run("pdfinfo", {path("all.pdf")}).contains(QRegularExpression("Pages:\\s+3\\n")));
    QPrinter stopped(QPrinter::HighResolution);
    stopped.setOutputFormat(QPrinter::PdfFormat);
    stopped.setOutputFileName(path("stopped.pdf"));
    // Returning false after the first page stops the job, yet printDocument still returns true.
    QVERIFY(printDocument(m_doc, stopped, [](int done, int) { return done < 1; }));
    // The stopped job leaves either no file or fewer than three pages.
    QVERIFY(!QFile::exists(path("stopped.pdf"))
            || !run("pdfinfo", {path("stopped.pdf")}).contains(QRegularExpression("Pages:\\s+3\\n")));
}

void TestReportExport::opensInLibreOffice_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::addColumn<int>("pages");
    // Writer keeps the report's page breaks; Calc prints the one sheet over its own pages.
    QTest::newRow("rtf in Writer") << ExportFormat::Rtf << 3;
    // A page count of 0 means the PDF's page count is not checked.
    QTest::newRow("xlsx in Calc") << ExportFormat::Xlsx << 0;
}

void TestReportExport::opensInLibreOffice()
{
    QFETCH(ExportFormat, format);
    QFETCH(int, pages);
    if (QStandardPaths::findExecutable("soffice").isEmpty()
        || QStandardPaths::findExecutable("pdftotext").isEmpty())
        QSKIP("LibreOffice or pdftotext is not installed");
    const QString name = "office." + exportSuffix(format);
    const ExportResult result = exportDocument(m_doc, format, path(name));
    QVERIFY2(result.ok, qPrintable(result.error));
    QString log;
    const QString pdf = officePdf(path(name), m_dir.path(), log);
    QVERIFY2(!pdf.isEmpty(), qPrintable(log));
    const QString text = run("pdftotext", {"-layout", pdf, "-"});
    for (const QString &expected : SampleTexts) {
        // Calc may show the numeric total without its decimals.
        if (format == ExportFormat::Xlsx && expected == "9075.00")
            QVERIFY2(text.contains("9075"), qPrintable(text.right(400)));
        else if (format == ExportFormat::Xlsx && expected.startsWith("Page "))
            continue;   // a sheet has no page footers of its own
        else
            QVERIFY2(text.contains(expected), qPrintable(expected + "\n" + text.left(600)));
    }
    if (pages) {
        const QString info = run("pdfinfo", {pdf});
        QVERIFY2(info.contains(QRegularExpression(QString("Pages:\\s+%1\n").arg(pages))),
                 qPrintable(info));
    }
}

void TestReportExport::picturesInOffice_data()
{
    QTest::addColumn<ExportFormat>("format");
    QTest::newRow("rtf") << ExportFormat::Rtf;
    QTest::newRow("xlsx") << ExportFormat::Xlsx;
}

void TestReportExport::picturesInOffice()
{
    QFETCH(ExportFormat, format);
    const QString name = path("pictures." + exportSuffix(format));
    const ExportResult result = exportDocument(pictureDocument(), format, name);
    QVERIFY2(result.ok, qPrintable(result.error));
    keepForLooking(name);
    // each picture's place: in twips on its page (RTF), or its cell and the offset into it in
    // pixels (xlsx); then its size and the picture itself
    struct Placed
    {
        QList<int> place;
        QSizeF size; // mm
        QImage image;
    };
    QList<Placed> placed;
    if (format == ExportFormat::Rtf) {
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString rtf = QString::fromLatin1(file.readAll());
        // Captures the shape's box in twips, the picture's goal size in twips and its hex PNG
        // data, skipping any property groups that come between them.
        static const QRegularExpression shape(
            R"(\\shpleft(\d+)\\shptop(\d+)\\shpright(\d+)\\shpbottom(\d+)[^{]*(?:\{\\sp\{[^{}]*\}\{[^{}]*\}\})*)"
            R"(\{\\sp\{\\sn pib\}\{\\sv \{\\pict\\pngblip\\picw\d+\\pich\d+[^\s]*?\\picwgoal(\d+)\\pichgoal(\d+)\s([0-9a-f\s]+)\}\}\}\}\})");
        for (const auto &match : shape.globalMatch(rtf)) {
            QList<int> place;
            for (int i = 1; i <= 4; ++i)
                place.append(match.captured(i).toInt());
            placed.append({place,
                           QSizeF(match.captured(5).toInt(), match.captured(6).toInt()) / 56.6929,
                           QImage::fromData(QByteArray::fromHex(match.captured(7).toLatin1()))});
        }
        // page 1's picture hangs on its first line, page 2's on the line after the break
        const qsizetype pageTwo = rtf.indexOf("\\pagebb");
        QVERIFY(rtf.indexOf("\\pict") < rtf.indexOf("Acme Painting"));
        QVERIFY(rtf.lastIndexOf("\\pict") > pageTwo);
        QVERIFY(rtf.lastIndexOf("\\pict") < rtf.indexOf("Second page"));
    } else {
        // The script unzips the workbook, maps each relationship id to its media file, and prints
        // one line per anchor: PIC, row, column, row offset, column offset, cx, cy and the media
        // path.
        const QString script = R"(
import sys, zipfile, posixpath
import xml.etree.ElementTree as ET
book = zipfile.ZipFile(sys.argv[1])
book.extractall(sys.argv[2])
ns = {'xdr': 'http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing',
      'a': 'http://schemas.openxmlformats.org/drawingml/2006/main'}
embed = '{http://schemas.openxmlformats.org/officeDocument/2006/relationships}embed'
rels = {r.get('Id'): r.get('Target')
        for r in ET.fromstring(book.read('xl/drawings/_rels/drawing1.xml.rels'))}
for anchor in ET.fromstring(book.read('xl/drawings/drawing1.xml')):
    at = anchor.find('xdr:from', ns)
    ext = anchor.find('.//a:xfrm/a:ext', ns)
    media = rels[anchor.find('.//a:blip', ns).get(embed)]
    print('PIC', *[at.find('xdr:' + k, ns).text for k in ('row', 'col', 'rowOff', 'colOff')],
          ext.get('cx'), ext.get('cy'), posixpath.normpath(posixpath.join('xl/drawings', media)))
)";
        const QString python = QFile::exists("/usr/bin/python3") ? QString("/usr/bin/python3")
                                                                 : QString("python3");
        bool ok = false;
        const QString out = run(python, {"-c", script, name, path("pictures-xlsx")}, &ok);
        QVERIFY2(ok, qPrintable(out));
        for (const QString &line : out.split('\n', Qt::SkipEmptyParts)) {
            const QStringList f = line.split(' ');
            // Each line is PIC followed by seven values.
            QCOMPARE(f.size(), 8);
            // 36000 EMU make a millimetre and 9525 EMU a pixel at 96 dpi.
            constexpr double EmuPerMm = 36000, EmuPerPixel = 9525;
            placed.append({{f[1].toInt(), f[2].toInt(), qRound(f[3].toInt() / EmuPerPixel),
                            qRound(f[4].toInt() / EmuPerPixel)},
                           QSizeF(f[5].toInt(), f[6].toInt()) / EmuPerMm,
                           QImage(path("pictures-xlsx/" + f[7]))});
        }
        // Each picture is stored once in the workbook's media folder.
        QCOMPARE(QDir(path("pictures-xlsx/xl/media")).entryList(QDir::Files).size(), 2);
    }
    QCOMPARE(placed.size(), 2);
    // red: rtf at 10 mm in and down; xlsx at the first cell, with room below its row (row 1)
    // before the next line. green: rtf at 120, 100 mm on page 2; xlsx in its own row after
    // page 2's first line (the sheet's rows 0-3 are page 1, 4 the gap), in the column of the
    // text at 50 mm, 70 mm (265 px) into it.
    const QList<QList<int>> places = format == ExportFormat::Rtf
                                         ? QList<QList<int>>{{567, 567, 2268, 2268},
                                                             {6803, 5669, 9071, 6803}}
                                         : QList<QList<int>>{{0, 0, 0, 0}, {6, 1, 0, 265}};
    const QList<QSizeF> sizes{QSizeF(30, 30), QSizeF(40, 20)};
    const QList<QColor> colours{Red, Green};
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(placed[i].place, places[i]);
        // Each size has to be within 0.3 mm of the picture's size on the page.
        QVERIFY2(qAbs(placed[i].size.width() - sizes[i].width()) < 0.3
                     && qAbs(placed[i].size.height() - sizes[i].height()) < 0.3,
                 qPrintable(QString("%1 x %2").arg(placed[i].size.width())
                                .arg(placed[i].size.height())));
        const QImage &image = placed[i].image;
        QVERIFY(!image.isNull());
        // Exported pictures carry no alpha channel.
        QVERIFY(!image.hasAlphaChannel());
        // The centre pixel keeps the exact colour of the source picture.
        QCOMPARE(image.pixelColor(image.width() / 2, image.height() / 2), colours[i]);
    }

    if (QStandardPaths::findExecutable("soffice").isEmpty()
        || QStandardPaths::findExecutable("pdftoppm").isEmpty())
        QSKIP("LibreOffice or poppler is not installed");
    QString log;
    const QString pdf = officePdf(name, m_dir.path(), log);
    QVERIFY2(!pdf.isEmpty(), qPrintable(log));
    // pages drawn at 72 dpi: a pixel a point
    bool ok = false;
    log = run("pdftoppm", {"-r", "72", "-png", pdf, path("pictures-" + exportSuffix(format))},
              &ok);
    QVERIFY2(ok, qPrintable(log));
    // pdftoppm numbers its pages; sorting by name keeps them in page order.
    const QStringList pngs = QDir(m_dir.path()).entryList(
        {"pictures-" + exportSuffix(format) + "-*.png"}, QDir::Files, QDir::Name);
    QVERIFY(!pngs.isEmpty());
    // Pages are numbered from 1.
    auto pageImage = [&](int page) { return QImage(path(pngs.value(page - 1))); };
    // 72 / 25.4, about 2.835 points (and pixels) to a millimetre.
    constexpr double PtPerMm = 72 / 25.4;
    if (format == ExportFormat::Rtf) {
        // Writer: each picture on its page where the report has it; the lines where they were
        QCOMPARE(pngs.size(), 2);
        const QRectF red = colourBox(pageImage(1), Red), green = colourBox(pageImage(2), Green);
        for (const auto &[box, mm] : {std::pair(red, QRectF(10, 10, 30, 30)),
                                      std::pair(green, QRectF(120, 100, 40, 20))}) {
            const QRectF want(mm.topLeft() * PtPerMm, mm.size() * PtPerMm);
            // Each edge must be within 3 pixels of where the report places it.
            QVERIFY2(qAbs(box.left() - want.left()) < 3 && qAbs(box.top() - want.top()) < 3
                         && qAbs(box.right() - want.right()) < 3
                         && qAbs(box.bottom() - want.bottom()) < 3,
                     qPrintable(QString("%1,%2 %3x%4").arg(box.left()).arg(box.top())
                                    .arg(box.width()).arg(box.height())));
        }
        // Each picture appears only on its own page.
        QVERIFY(colourBox(pageImage(1), Green).isEmpty());
        QVERIFY(colourBox(pageImage(2), Red).isEmpty());
        const auto one = wordTops(pdf, 1), two = wordTops(pdf, 2);
        // The line at 50 mm should sit near 50 x 2.835, about 141.7 points, within 4 points.
        QVERIFY2(qAbs(one.value("First") - 50 * PtPerMm) < 4, qPrintable(QString::number(one.value("First"))));
        // The line at 150 mm should sit near 425.2 points.
        QVERIFY2(qAbs(two.value("Below") - 150 * PtPerMm) < 4, qPrintable(QString::number(two.value("Below"))));
    } else {
        // Calc: both pictures at about their size; its columns come out a little wider than
        // Excel's (which the anchors are reckoned in), so a picture that reaches over into
        // further columns is a little wider too
        const QImage page = pageImage(1);
        const QRectF red = colourBox(page, Red), green = colourBox(page, Green);
        QVERIFY(!red.isEmpty() && !green.isEmpty());
        for (const auto &[box, mm] : {std::pair(red, QSizeF(30, 30)),
                                      std::pair(green, QSizeF(40, 20))}) {
            // Widths may be up to 15% off because of Calc's column widths; heights only 5%.
            QVERIFY2(qAbs(box.width() / (mm.width() * PtPerMm) - 1) < 0.15
                         && qAbs(box.height() / (mm.height() * PtPerMm) - 1) < 0.05,
                     qPrintable(QString("%1 x %2").arg(box.width()).arg(box.height())));
        }
        // each below the line above it on the page and above the line below it
        const auto tops = wordTops(pdf, 1);
        // The red picture must end above the first text line below it.
        QVERIFY2(tops.value("First") >= red.bottom() - 1,
                 qPrintable(QString("%1 %2").arg(tops.value("First")).arg(red.bottom())));
        // "page" comes from the line above the green picture and "Below" from the line under it.
        QVERIFY(tops.value("page") < green.top() && tops.value("Below") >= green.bottom() - 1);
        // The red picture is left of the green one; the green sits in a column further right.
        QVERIFY(red.right() < green.left());
    }
}

void TestReportExport::rendersInChromium()
{
    // Distributions install the browser under either name.
    QString chromium = QStandardPaths::findExecutable("chromium");
    if (chromium.isEmpty())
        chromium = QStandardPaths::findExecutable("chromium-browser");
    if (chromium.isEmpty())
        QSKIP("Chromium is not installed");
    QVERIFY(QDir(m_dir.path()).mkpath("browser"));
    const ExportResult result = exportDocument(m_doc, ExportFormat::Html,
                                               path("browser/list.html"));
    QVERIFY2(result.ok, qPrintable(result.error));
    // A profile of its own and a fixed window size, so the screenshot is always 1024 x 1400.
    const QStringList common{"--headless", "--no-sandbox", "--disable-gpu",
                             "--no-first-run", "--user-data-dir=" + path("chromium-profile"),
                             "--hide-scrollbars", "--window-size=1024,1400"};
    const QString url = QUrl::fromLocalFile(path("browser/list.html")).toString();
    bool ok = false;
    QString log = run(chromium, common + QStringList{"--screenshot=" + path("browser.png"), url},
                      &ok, 120000);
    QVERIFY2(ok && QFile::exists(path("browser.png")), qPrintable(log));
    keepForLooking(path("browser.png"));
    const QImage shot(path("browser.png"));
    // The screenshot is exactly the window size.
    QCOMPARE(shot.size(), QSize(1024, 1400));
    // the page drawn: the blue logo near the top left, dark text on a light page
    bool logo = false;
    int dark = 0;
    // Sampling every second pixel in both directions is enough to find the logo and count text.
    for (int y = 0; y < shot.height(); y += 2) {
        for (int x = 0; x < shot.width(); x += 2) {
            const QColor c = shot.pixelColor(x, y);
            // The logo colour (30, 90, 200) within 30 a channel, somewhere in the top left 400 x
            // 400 pixels.
            if (y < 400 && x < 400 && qAbs(c.blue() - 200) < 30 && c.red() < 60
                && qAbs(c.green() - 90) < 30)
                logo = true;
            // A lightness under 80 counts as dark text.
            if (c.lightness() < 80)
                ++dark;
        }
    }
    QVERIFY(logo);
    // More than 500 dark samples show that text was drawn.
    QVERIFY2(dark > 500, qPrintable(QString::number(dark)));
    // what the browser shows as text, printed by the browser itself
    log = run(chromium, common + QStringList{"--print-to-pdf=" + path("browser.pdf"),
                                             "--no-pdf-header-footer", url},
              &ok, 120000);
    QVERIFY2(ok && QFile::exists(path("browser.pdf")), qPrintable(log));
    // Without pdftotext the test ends here and still passes.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        return;
    const QString text = run("pdftotext", {path("browser.pdf"), "-"});
    // The escaped row has to read back as plain text from the browser's own PDF.
    for (const char *expected : {"Your Company", "Row 1", "Smith & Sons <Ltd>"})
        QVERIFY2(text.contains(expected), qPrintable(expected + QString("\n") + text.left(400)));
}

QTEST_MAIN(TestReportExport)
#include "tst_reportexport.moc"
