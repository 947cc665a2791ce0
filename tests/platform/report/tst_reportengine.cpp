/*
 * Exercises the report engine end to end: each test builds a Report from bands and elements, feeds
 * it rows from a MemorySource or from values handed in directly, renders it to a Document, and
 * checks page texts, item rectangles and page counts. The helpers rows and listReport supply
 * numbered rows and a standard list layout that several tests share. The helpers lines and
 * runRects read a rendered page back as text lines or as the rectangles of matching runs. Reports
 * get a fixed clock through now(Now), so printed date-time fields compare exactly. Later tests
 * cover Code 39 encoding, pictures, charts, and saving a Document to a stream and loading it back.
 */
#include "platform/report/code39.h"
#include "platform/report/memorysource.h"
#include "platform/report/report.h"

#include <QBuffer>
#include <QPainter>
#include <QtTest>

using namespace Brelvan;

namespace {

// A fixed print time handed to reports through now(), so that the printed date-time text is the
// same on every run.
const QDateTime Now(QDate(2026, 3, 15), QTime(9, 30, 5));

// Builds count rows numbered from 1, each with Name "Row i" and Amount i as a double, so the
// Amount sum of n rows is n(n+1)/2; for example, 300 rows give 45150. A count of zero or less
// gives an empty list.
QList<QVariantMap> rows(int count)
{
    QList<QVariantMap> list;
    for (int i = 1; i <= count; ++i)
        list.append({{"Name", QStringLiteral("Row %1").arg(i)}, {"Amount", double(i)}});
    return list;
}

// The standard list furniture: title, column header, detail, summary, page footer.
void listReport(Report &r, ReportSource *source)
{
    // The setters chain on Report; the title set here is what the page footer's reportTitle
    // element prints and what doc.title() returns.
    r.setReportTitle("List Report").now(Now).source(source);
    r.title().height(20).text(0, 2, r.printWidth(), 8, "Title Line").centre();
    r.columnHeader().height(6).text(0, 0, 40, 5, "Name").bold();
    r.detail().height(5).field(0, 0, 40, 5, "Name");
    r.detail().field(50, 0, 30, 5, "Amount").right();
    r.summary().height(8).text(0, 1, 30, 5, "Total Records").bold();
    r.summary().count(32, 1, 20, 5);
    r.summary().sum(50, 1, 30, 5, "Amount").right();
    // A 10.6 mm page footer, which longListBreaksOverPages uses to work out the lowest point a
    // detail row may reach.
    r.pageFooter().height(10.6).reportTitle(0, 2, 60, 5);
    r.pageFooter().pageNumber(120, 2, 40, 5).prefix("Page ");
    r.pageFooter().printDateTime(200, 2, 80, 5).prefix("Printed ");
}

// One entry per line of the page's text, in the order pageText gives them; the tests compare whole
// pages against such lists.
QStringList lines(const Document &doc, int page)
{
    return doc.pageText(page).split('\n');
}

// The vertical extent of every text run of a page whose text starts with `prefix`.
QList<QRectF> runRects(const Document &doc, int page, const QString &prefix)
{
    QList<QRectF> rects;
    // The runs come in reading order, so the rects keep the order of the text on the page.
    for (const DocItem *run : doc.textsInReadingOrder(page)) {
        if (run->text.startsWith(prefix))
            rects.append(run->rect);
    }
    return rects;
}

} // namespace

// QTest runs each private slot as a test function; a slot ending in _data supplies the rows for
// the slot of the same name.
class TestReportEngine : public QObject
{
    Q_OBJECT

private slots:
    void bandOrder();
    void longListBreaksOverPages();
    void groupBreaks();
    void summaryCountsAndSums_data();
    void summaryCountsAndSums();
    void emptySourcePrintsFurniture();
    void printsOnceFromHandedValues();
    void beforePrintSetsAndSkips();
    void richTextRunsOverPages();
    void wrappedTextPushesElementsDown();
    void labelsFillDownThenAcross();
    void pageFooterSumsItsPage();
    void code39_data();
    void code39();
    void missingPictureAndBarcodeBars();
    void chartPaintsIntoItsBox();
    void savedDocumentLoadsBack();
};

void TestReportEngine::bandOrder()
{
    MemorySource source(rows(2));
    Report r;
    listReport(r, &source);
    r.pageHeader().height(6).text(0, 0, 40, 5, "Header");
    // Grouping on Name gives every row its own group, so each group footer counts 1.
    Group &g = r.group([](const RenderState &s) { return s.value("Name"); });
    // groupKey(0) reads the current key of the only group defined here.
    g.header().height(5).computed(0, 0, 60, 5, [](const RenderState &s) {
        return "Group " + s.groupKey(0).toString();
    });
    g.footer().height(5).count(0, 0, 30, 5).prefix("In group ");
    // A child band of detail prints straight after each detail row and before the group footer.
    r.detail().child().height(5).field(10, 0, 60, 5, "Name").prefix("Child of ");

    const Document doc = r.render();
    QCOMPARE(doc.pageCount(), 1);
    // Expected order: page header, title and column header; then for each row the group header,
    // detail, detail child and group footer; then the summary after the last row, and the page
    // footer last on the page.
    QCOMPARE(lines(doc, 0),
             QStringList({"Header", "Title Line", "Name", "Group Row 1", "Row 1", "1.00",
                          "Child of Row 1", "In group 1", "Group Row 2", "Row 2", "2.00",
                          "Child of Row 2", "In group 1", "Total Records", "2", "3.00",
                          "List Report", "Page 1", "Printed 15/03/2026 09:30:05"}));
    QCOMPARE(doc.title(), QString("List Report"));
}

void TestReportEngine::longListBreaksOverPages()
{
    MemorySource source(rows(300));
    Report r;
    // Landscape turns the A4 page to 297 x 210 mm, which the size check below relies on.
    r.landscape();
    listReport(r, &source);
    const Document doc = r.render();

    QVERIFY(doc.pageCount() >= 8);
    // The lowest a detail row may end: page height 210, less 10 and the 10.6 mm page footer, gives
    // 189.4 mm.
    const double bottom = 210 - 10 - 10.6;
    QStringList printed;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QCOMPARE(doc.page(p).size, QSizeF(297, 210));
        const QStringList text = lines(doc, p);
        // The column header repeats on every page, but the title prints on page 1 only.
        QCOMPARE(text.count("Name"), 1);
        QCOMPARE(text.count("Title Line"), p == 0 ? 1 : 0);
        QVERIFY(text.contains(QString("Page %1").arg(p + 1)));
        // The page footer's printDateTime element is the last text of every page.
        QCOMPARE(text.last(), QString("Printed 15/03/2026 09:30:05"));
        for (const QRectF &rect : runRects(doc, p, "Row "))
            QVERIFY2(rect.bottom() <= bottom + 0.001, qPrintable(QString::number(p)));
        for (const QString &line : text) {
            if (line.startsWith("Row "))
                printed.append(line);
        }
    }
    // All 300 rows appear in order, with none dropped or repeated at the page breaks.
    QCOMPARE(printed.size(), 300);
    for (int i = 0; i < printed.size(); ++i)
        QCOMPARE(printed.at(i), QString("Row %1").arg(i + 1));
    QVERIFY(lines(doc, doc.pageCount() - 1).contains("Total Records"));
    // The summary falls on the last page with 1 + ... + 300 = 45150.
    QVERIFY(lines(doc, doc.pageCount() - 1).contains("45150.00"));
}

void TestReportEngine::groupBreaks()
{
    MemorySource source({{{"Cat", "Fuel"}, {"Amount", 10.0}},
                         {{"Cat", "Fuel"}, {"Amount", 20.5}},
                         {{"Cat", "Paint"}, {"Amount", 5.0}},
                         {{"Cat", "Tools"}, {"Amount", QVariant()}}});
    Report r;
    r.now(Now).source(&source);
    // This overload groups on a field by name; consecutive rows with the same Cat share one header
    // and footer.
    Group &g = r.group("Cat");
    g.header().height(6).field(0, 0, 40, 5, "Cat").prefix("== ");
    g.footer().height(6).field(0, 0, 40, 5, "Cat").suffix(" total");
    g.footer().count(50, 0, 20, 5);
    g.footer().sum(80, 0, 30, 5, "Amount");
    r.detail().height(5).field(10, 0, 30, 5, "Amount");
    r.summary().height(6).sum(80, 0, 30, 5, "Amount");
    r.summary().count(50, 0, 20, 5);

    const Document doc = r.render();
    // The null Amount of the last row prints no detail text but still counts, so its footer shows
    // 1 and 0.00. The summary counts all 4 rows and sums 10 + 20.5 + 5 = 35.50.
    QCOMPARE(lines(doc, 0),
             QStringList({"== Fuel", "10.00", "20.50", "Fuel total", "2", "30.50",
                          "== Paint", "5.00", "Paint total", "1", "5.00",
                          "== Tools", "Tools total", "1", "0.00", "4", "35.50"}));
}

void TestReportEngine::summaryCountsAndSums_data()
{
    QTest::addColumn<QList<QVariantMap>>("data");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("sum");
    // With no rows the summary still prints, showing count 0 and sum 0.00.
    QTest::newRow("none") << QList<QVariantMap>{} << "0" << "0.00";
    // Sums print with two decimals, so 12.345 appears as 12.35.
    QTest::newRow("one") << QList<QVariantMap>{{{"Amount", 12.345}}} << "1" << "12.35";
    // A null Amount and a row with no Amount key each count as a row but add nothing: 3 rows with
    // a sum of 1.50.
    QTest::newRow("empty values count, add nothing")
        << QList<QVariantMap>{{{"Amount", 1.5}}, {{"Amount", QVariant()}}, {}} << "3" << "1.50";
    QTest::newRow("negative") << QList<QVariantMap>{{{"Amount", -4.0}}, {{"Amount", 1.0}}}
                              << "2" << "-3.00";
}

void TestReportEngine::summaryCountsAndSums()
{
    QFETCH(QList<QVariantMap>, data);
    QFETCH(QString, count);
    QFETCH(QString, sum);
    MemorySource source(data);
    Report r;
    r.now(Now).source(&source);
    r.summary().height(6).count(0, 0, 20, 5).name("Count");
    r.summary().sum(30, 0, 20, 5, "Amount");
    const Document doc = r.render();
    QCOMPARE(lines(doc, 0), QStringList({count, sum}));
}

void TestReportEngine::emptySourcePrintsFurniture()
{
    MemorySource source;
    Report r;
    listReport(r, &source);
    const Document doc = r.render();
    QCOMPARE(doc.pageCount(), 1);
    QCOMPARE(lines(doc, 0),
             QStringList({"Title Line", "Name", "Total Records", "0", "0.00", "List Report",
                          "Page 1", "Printed 15/03/2026 09:30:05"}));
}

void TestReportEngine::printsOnceFromHandedValues()
{
    Report r;
    // With values() and no source, the detail band prints once from the handed map.
    r.now(Now).values({{"Client", "Smith"}, {"Due", QDate(2026, 4, 1)}, {"Total", 99.5}});
    r.detail().height(6).field(0, 0, 40, 5, "Client");
    r.detail().field(50, 0, 30, 5, "Due");
    r.detail().field(90, 0, 30, 5, "Total");
    // A field whose key is missing from the values prints no text, so four lines are expected, the
    // last being the summary count of 1.
    r.detail().field(130, 0, 30, 5, "Nothing");
    r.summary().height(6).count(0, 0, 20, 5);
    const Document doc = r.render();
    QCOMPARE(lines(doc, 0), QStringList({"Smith", "01/04/2026", "99.50", "1"}));
}

void TestReportEngine::beforePrintSetsAndSkips()
{
    MemorySource source(rows(4));
    Report r;
    r.now(Now).source(&source);
    r.title().height(10).text(0, 0, 100, 5, "placeholder").name("CoLab");
    // The handler finds the text element by the name given with name() and replaces its text
    // before the band prints.
    r.title().beforePrint([](BandEvent &e) {
        e.band.find<TextElement>("CoLab")->setText("My Company");
    });
    r.detail().height(5).field(0, 0, 40, 5, "Name");
    // Odd rows only.
    r.detail().beforePrint([](BandEvent &e) {
        // e.print takes the int remainder, so even Amounts give 0 and their rows are skipped: Row
        // 2 and Row 4 do not appear.
        e.print = int(e.state.value("Amount").toDouble()) % 2;
    });
    const Document doc = r.render();
    QCOMPARE(lines(doc, 0), QStringList({"My Company", "Row 1", "Row 3"}));
    // The named element can still be looked up on the report through text() after rendering.
    QVERIFY(r.text("CoLab"));
}

void TestReportEngine::richTextRunsOverPages()
{
    QString html;
    // 120 paragraphs, each long enough to wrap onto a second line, which is far more than one page
    // holds.
    for (int i = 1; i <= 120; ++i)
        html += QString("<p>Paragraph %1 has <b>bold</b> words and enough further words to "
                        "fill a line across the box and wrap onto a second line.</p>").arg(i);
    Report r;
    r.now(Now);
    r.title().height(15).text(0, 0, 100, 8, "To Do");
    // The rich text starts in a 10 mm detail band and has to run on over as many pages as it
    // needs.
    r.detail().height(10).richText(0, 0, r.printWidth(), 10, html);
    r.detail().text(0, 10, 60, 5, "After the text");
    r.pageFooter().height(10).pageNumber(0, 2, 40, 5).prefix("Page ");
    const Document doc = r.render();

    QVERIFY2(doc.pageCount() >= 4, qPrintable(QString::number(doc.pageCount())));
    QStringList paragraphs;
    for (int p = 0; p < doc.pageCount(); ++p) {
        QVERIFY(lines(doc, p).contains(QString("Page %1").arg(p + 1)));
        for (const DocItem *run : doc.textsInReadingOrder(p)) {
            if (run->text.startsWith("Paragraph "))
                paragraphs.append(run->text.section(' ', 0, 1));
            if (!run->text.startsWith("Page "))
                QVERIFY(run->rect.bottom() <= 297 - 10 - 10 + 0.001);
            if (run->text == "bold")
                QVERIFY(run->font.bold());
        }
    }
    QCOMPARE(paragraphs.size(), 120);
    QCOMPARE(paragraphs.first(), QString("Paragraph 1"));
    QCOMPARE(paragraphs.last(), QString("Paragraph 120"));
    // The element below the rich text moves down with it onto the last page.
    const QStringList last = lines(doc, doc.pageCount() - 1);
    QVERIFY(last.indexOf("After the text") > last.indexOf(QRegularExpression("^Paragraph 120")));
}

void TestReportEngine::wrappedTextPushesElementsDown()
{
    Report r;
    // Sixty copies of "word" with single spaces, much too long for one line of a 50 mm box.
    r.now(Now).values({{"Note", QString("word ").repeated(60).trimmed()}});
    // wrap() lets the field grow by as many lines as its text needs.
    r.detail().height(12).field(0, 0, 50, 5, "Note").wrap();
    r.detail().text(0, 6, 50, 5, "Below");
    const Document doc = r.render();
    const QList<QRectF> note = runRects(doc, 0, "word");
    QVERIFY(note.size() >= 5);
    const QRectF below = runRects(doc, 0, "Below").first();
    // "Below" is placed at y 6 and would overlap the note; it has to be pushed down to start at or
    // below the last wrapped line.
    QVERIFY(below.top() >= note.last().bottom() - 0.001);
    for (const QRectF &rect : note)
        QCOMPARE(rect.width(), 50.0);
}

void TestReportEngine::labelsFillDownThenAcross()
{
    MemorySource source(rows(15));
    Report r;
    // Two columns with a 5 mm gap and 10 mm margins give a column width of (210 - 20 - 5) / 2 =
    // 92.5 mm.
    r.now(Now).source(&source).columns(2, 5).margins(10);
    // 297 - 20 = 277 mm high: four labels of 60 mm a column.
    r.detail().height(60).field(2, 2, 60, 5, "Name");
    const Document doc = r.render();
    QCOMPARE(doc.pageCount(), 2);
    const double column2 = 10 + r.columnWidth() + 5;
    QCOMPARE(r.columnWidth(), 92.5);
    auto position = [&](int page, const QString &text) {
        for (const DocItem *run : doc.textsInReadingOrder(page)) {
            if (run->text == text)
                return run->rect.topLeft();
        }
        return QPointF(-1, -1);
    };
    // Row 1 sits at the margin plus the element's offset: 10 + 2 = 12 in both directions.
    QCOMPARE(position(0, "Row 1"), QPointF(12, 12));
    // Row 4 is three labels down: 12 + 3 x 60 = 192.
    QCOMPARE(position(0, "Row 4"), QPointF(12, 12 + 180));
    // Row 5 starts the second column at 10 + 92.5 + 5 + 2 = 109.5.
    QCOMPARE(position(0, "Row 5"), QPointF(column2 + 2, 12));
    QCOMPARE(position(0, "Row 8"), QPointF(column2 + 2, 192));
    // Eight labels fill page 1, so Row 9 starts page 2 back in the first column.
    QCOMPARE(position(1, "Row 9"), QPointF(12, 12));
    QCOMPARE(position(1, "Row 13"), QPointF(column2 + 2, 12));
    // Row 15 is the third label of page 2's second column: 12 + 2 x 60 = 132.
    QCOMPARE(position(1, "Row 15"), QPointF(column2 + 2, 132));
}

void TestReportEngine::pageFooterSumsItsPage()
{
    MemorySource source(rows(60));
    Report r;
    r.now(Now).source(&source);
    r.detail().height(10).field(0, 0, 40, 5, "Amount");
    // A sum in the page footer covers only the rows printed on its own page.
    r.pageFooter().height(10).sum(0, 0, 40, 5, "Amount").prefix("Page total ");
    r.pageFooter().count(50, 0, 40, 5).prefix("Lines ");
    const Document doc = r.render();
    // 277 - 10 = 267 mm: 26 lines a page.
    QCOMPARE(doc.pageCount(), 3);
    // Page 1 holds rows 1 to 26: 1 + ... + 26 = 351.
    QVERIFY(lines(doc, 0).contains("Page total 351.00"));
    QVERIFY(lines(doc, 0).contains("Lines 26"));
    // Page 2 holds rows 27 to 52, so its sum is (27 + 52) x 26 / 2 = 1027.
    QVERIFY(lines(doc, 1).contains(QString("Page total %1.00").arg((27 + 52) * 26 / 2)));
    // 60 - 52 leaves 8 rows for the last page.
    QVERIFY(lines(doc, 2).contains("Lines 8"));
}

void TestReportEngine::code39_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("coded");
    QTest::addColumn<QString>("pattern");
    // Even empty input gives a pattern: the framing group twice, joined by a single "n".
    QTest::newRow("empty") << "" << "" << "nwnnwnwnn" "n" "nwnnwnwnn";
    // Lowercase is upper-cased; each coded character's group sits between the two framing groups,
    // and a single "n" joins each group to the next.
    QTest::newRow("one letter") << "a" << "A" << "nwnnwnwnn" "n" "wnnnnwnnw" "n" "nwnnwnwnn";
    // "_" and "*" are dropped and "x" becomes "X", so four characters are coded.
    QTest::newRow("digits, sign, unknown left out")
        << "1-2_x*" << "1-2X"
        << "nwnnwnwnn" "n" "wnnwnnnnw" "n" "nwnnnnwnw" "n" "nnwwnnnnw" "n" "nwnnwnnnw"
           "n" "nwnnwnwnn";
}

void TestReportEngine::code39()
{
    QFETCH(QString, text);
    QFETCH(QString, coded);
    QFETCH(QString, pattern);
    QCOMPARE(code39Text(text), coded);
    QCOMPARE(code39Pattern(text), pattern);
}

void TestReportEngine::missingPictureAndBarcodeBars()
{
    Report r;
    r.now(Now).values({{"Pic", QByteArray("not a picture")}});
    // The path does not exist, so there is no picture to load.
    r.title().height(40).image(0, 0, 42.3, 31.75, "/nonexistent/Logo.JPG");
    // The image takes its data from a field whose bytes do not decode as a picture.
    r.title().image(50, 0, 20, 20).field("Pic");
    r.title().barcode(80, 0, 64, 15, "AB12").showText();
    const Document doc = r.render();
    int bars = 0;
    double left = 1e9, right = 0;
    for (const DocItem &item : doc.page(0).items) {
        // Neither failed picture produces an Image item, and neither stops the render; the only
        // rectangles left are the barcode's bars.
        QVERIFY(item.kind != DocItem::Kind::Image);
        if (item.kind == DocItem::Kind::Rect) {
            ++bars;
            left = qMin(left, item.rect.left());
            right = qMax(right, item.rect.right());
        }
    }
    // Six characters with the asterisks, five bars each; the symbol fills the box.
    QCOMPARE(bars, 30);
    // The barcode sits at title x 80 plus the 10 mm margin, which gives 90, and it reaches 90 + 64
    // = 154.
    QCOMPARE(left, 90.0);
    QVERIFY(qAbs(right - 154.0) < 0.001);
    // showText prints the coded text framed by its asterisks.
    QCOMPARE(lines(doc, 0), QStringList({"*AB12*"}));
}

void TestReportEngine::chartPaintsIntoItsBox()
{
    Report r;
    r.now(Now).values({{"Share", 0.5}});
    QRectF given;
    // The callback paints with a QPainter into a box given in pixels and reads the row's values
    // through the RenderState.
    r.summary().height(60).chart(10, 5, 50.8, 25.4, [&](QPainter &p, const QRectF &box,
                                                        const RenderState &s) {
        given = box;
        p.fillRect(QRectF(box.topLeft(), QSizeF(box.width() * s.value("Share").toDouble(),
                                                box.height())), Qt::green);
    });
    const Document doc = r.render();
    // 50.8 x 25.4 mm is 2 x 1 inches, which at that resolution gives 600 x 300 pixels.
    QCOMPARE(given, QRectF(0, 0, 600, 300)); // 300 dpi
    // The whole chart becomes a single Image item.
    QCOMPARE(doc.page(0).items.size(), 1);
    const DocItem &item = doc.page(0).items.first();
    QCOMPARE(item.kind, DocItem::Kind::Image);
    // The image is placed at the element offset plus the 10 mm margins: (10 + 10, 5 + 10).
    QCOMPARE(item.rect, QRectF(20, 15, 50.8, 25.4));
    // A Share of 0.5 fills the left 300 pixels, so x 100 is green while x 500 was never painted
    // and stays transparent.
    QCOMPARE(doc.image(item.image).pixelColor(100, 100), QColor(Qt::green));
    QCOMPARE(doc.image(item.image).pixelColor(500, 100).alpha(), 0);
}

void TestReportEngine::savedDocumentLoadsBack()
{
    MemorySource source(rows(70));
    Report r;
    listReport(r, &source);
    QImage logo(40, 30, QImage::Format_RGB32);
    logo.fill(Qt::red);
    // A plain red picture, so that after the round trip it can be checked by a single pixel.
    r.title().image(0, 0, 40, 30).image(logo);
    Document doc = r.render();
    doc.setInfo({"Invoice", "36", "Tanaka", "y@t.com", "Coastline Painting", "Thanks."});

    QBuffer buffer;
    buffer.open(QIODevice::ReadWrite);
    QVERIFY(doc.save(&buffer));
    buffer.seek(0);
    Document loaded;
    QVERIFY(loaded.load(&buffer));
    QCOMPARE(loaded.pageCount(), doc.pageCount());
    QCOMPARE(loaded.pageTexts(), doc.pageTexts());
    QCOMPARE(loaded.title(), doc.title());
    QCOMPARE(loaded.imageCount(), 1);
    QCOMPARE(loaded.image(0).pixelColor(5, 5), QColor(Qt::red));
    // The first item's font has to come back equal, not just its text.
    QCOMPARE(loaded.page(0).items.first().font, doc.page(0).items.first().font);
    // whose document it is goes with it: its name, its e-mail, its business
    const DocumentInfo info = loaded.info();
    // fileName() joins the first three info fields with spaces.
    QCOMPARE(QStringList({info.fileName(), info.email, info.business, info.mailBody}),
             QStringList({"Invoice 36 Tanaka", "y@t.com", "Coastline Painting", "Thanks."}));

    QByteArray bytes = buffer.data();
    QBuffer damaged;
    // Only the first half of the saved bytes, which makes a truncated stream.
    damaged.setData(bytes.left(bytes.size() / 2));
    damaged.open(QIODevice::ReadOnly);
    QString error;
    QVERIFY(!loaded.load(&damaged, &error));
    QCOMPARE(error, QString("The saved report is damaged."));
    // A failed load leaves the pages the document already held in place.
    QCOMPARE(loaded.pageCount(), doc.pageCount());
    QBuffer other;
    other.setData("hello world, not a report");
    other.open(QIODevice::ReadOnly);
    QVERIFY(!loaded.load(&other, &error));
    // Bytes that are not a saved report at all give a different message from a damaged one.
    QCOMPARE(error, QString("This file is not a saved report."));
}

QTEST_MAIN(TestReportEngine)
#include "tst_reportengine.moc"
