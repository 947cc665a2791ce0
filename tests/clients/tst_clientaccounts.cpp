// The client account documents and list reports launched from the Clients page's pickers,
// and the outstanding and paid account selections.

#include "clientstest.h"

#include "../standinmailer.h"
#include "clients/accountdocs.h"
#include "data/formats.h"
#include "platform/report/memorysource.h"
#include "platform/report/report.h"

#include <QImage>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// The fixture's clock is set to this time in Started. The document dates and the printing time on
// footers come from it.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30, 5));
// Each document kind shows at most one of these three payment texts. singleClientKinds checks
// which one appears.
const QString invoiceText =
    QStringLiteral("Payable upon reciept of invoice  -  No Statement will be issued.");
const QString receiptText = QStringLiteral("Thankyou for this payment.");
const QString statementText = QStringLiteral("Payment is now overdue.");

// Builds one Names record. The Service text carries the pay, as in "Painting 40", so a record's
// line can be found on a rendered page.
QVariantMap client(const QString &surname, const QDate &entered, double pay, double tax)
{
    return {{"FirstName", "Amy"},
            {"Surname", surname},
            {"Company", surname + " Pty"},
            {"EntryDate", entered},
            {"Service", "Painting " + QString::number(pay)},
            {"Pay", pay},
            {"Tax", tax}};
}

// The three records of one client: Pay 100, 200, 50 with their tax.
QList<QVariantMap> threeRecordsOfOne()
{
    QList<QVariantMap> c;
    // Tax is a tenth of each pay: 10, 20 and 5. The totals the tests expect are 350 taxable, 35
    // tax and 385 in all.
    const double pays[] = {100, 200, 50};
    for (int i = 0; i < 3; ++i) {
        QVariantMap r = client("Brown", QDate(2026, 2, 1 + i), pays[i], pays[i] / 10);
        // Every record gets a full work address with a suburb, which prints as four address lines.
        r.insert("Title", "Mrs");
        r.insert("Waddress", "1 High St");
        r.insert("Wsuburb", "Newtown");
        r.insert("Wcity", "Sydney");
        r.insert("Wstate", "NSW");
        r.insert("Wzip", "2042");
        r.insert("ABN", "11 222 333");
        r.insert("AccountNo", "B-7");
        c << r;
    }
    return c;
}

// Writes the settings, the payment texts, the letterhead lines, the logo and the clients, then
// starts the program. All of it must come before f.start(), because addClients writes straight to
// the data folder.
struct Started
{
    Fixture f{Fixture::EmptyTables};
    explicit Started(const QList<QVariantMap> &clients)
    {
        f.setNow(now);
        // The tax label is set here. It appears as the last column heading and in "Total including
        // GST".
        f.writeIni("Detail", "VAT", "GST");
        // the payment texts as the configuration window stores them
        f.writeUserValue("R1Str", invoiceText);
        f.writeUserValue("R2Str", receiptText);
        f.writeUserValue("R3Str", statementText);
        // a letterhead with every line filled
        f.writeIni("Detail", "Company", "Tamblow Painting");
        f.writeIni("Detail", "ABN", "51 824 753 556");
        f.writeUserValue("CoDetStr", "Painting and decorating");
        f.writeUserValue("Addr1Str", "PO Box 12");
        f.writeUserValue("Addr3Str", "Parramatta");
        f.writeUserValue("Addr4Str", "NSW");
        f.writeUserValue("Addr5Str", "2150");
        f.writeUserValue("WPhoneStr", "02 9555 0101");
        f.writeUserValue("MPhoneStr", "0400 123 456");
        f.writeUserValue("EmailStr", "office@tamblow.example");
        // A solid-colour image is saved as Logo.JPG in the program folder.
        QImage logo(320, 240, QImage::Format_RGB32);
        logo.fill(QColor(40, 90, 160));
        logo.save(f.programFolder() + "/Logo.JPG", "JPG");
        addClients(f, clients);
        f.start();
    }
    QComboBox *picker(const char *name) const
    {
        return f.mainForm()->findChild<QComboBox *>(QLatin1String(name));
    }
    // QList::value yields an empty default when out of range, so a missing report or page gives
    // one empty line instead of a crash.
    QStringList lines(int report = 0, int page = 0) const
    {
        return f.reports().value(report).pages.value(page).split('\n');
    }
};

// The text after `label` on a page's lines, n places on.
QString after(const QStringList &lines, const QString &label, int n = 1)
{
    // Only a line exactly equal to label matches. When none does, the placeholder names the label
    // so a failing comparison shows which was missing. An n past the end gives an empty string.
    const int i = lines.indexOf(label);
    return i < 0 ? QStringLiteral("<no %1>").arg(label) : lines.value(i + n);
}

// Reads Names straight from the database in surname order, one "Surname=value" string per row,
// such as "Able=y" or "Baker=" for an empty field.
QStringList stored(const Fixture &f, const QString &field)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Read"));
    ds.setDatabase(db.get());
    ds.setSql({QStringLiteral("SELECT * FROM Names"), QStringLiteral("ORDER by Surname")});
    ds.open();
    QStringList values;
    // The walk ends at eof, on an empty set, or right after the last row.
    for (ds.first(); !ds.eof() && !ds.isEmpty(); ds.next()) {
        values << ds.text(QStringLiteral("Surname")) + "=" + ds.text(field);
        if (ds.row() == ds.rowCount() - 1)
            break;
    }
    return values;
}

} // namespace

class TestClientAccounts : public QObject
{
    Q_OBJECT

private slots:
    void addressLines_data();
    void addressLines();
    void dollarText();
    void singleClientInvoice();
    void singleClientKinds_data();
    void singleClientKinds();
    void invoiceLayout();
    void receiptsMany();
    void oneClientsRecordsOnly();
    void addressedWhereTheClientLives();
    void mailsTheInvoiceFromThePicker();
    void spareFieldSums();
    void workAddressNotes();
    void accountReportsFollowPaidDate();
    void accountButtons();
};

void TestClientAccounts::addressLines_data()
{
    QTest::addColumn<QStringList>("fields"); // street, suburb, city, state, zip
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("suburb: four lines")
        << QStringList{"1 High St", "Newtown", "Sydney", "NSW", "2042"}
        << QStringList{"1 High St", "Newtown", "Sydney", "NSW   2042"};
    // Without a suburb the lines move up and the fourth is empty. State and postcode are always
    // joined by three spaces.
    QTest::newRow("no suburb: state and postcode move up")
        << QStringList{"1 High St", "", "Sydney", "NSW", "2042"}
        << QStringList{"1 High St", "Sydney", "NSW   2042", ""};
    // With no state, the postcode stands alone on its line.
    QTest::newRow("no state: the postcode alone")
        << QStringList{"1 High St", "", "Auckland", "", "1010"}
        << QStringList{"1 High St", "Auckland", "1010", ""};
}

void TestClientAccounts::addressLines()
{
    QFETCH(QStringList, fields);
    QFETCH(QStringList, lines);
    QCOMPARE(accountAddressLines(fields[0], fields[1], fields[2], fields[3], fields[4]), lines);
}

void TestClientAccounts::dollarText()
{
    // The amount gets a thousands separator, the minus comes before the dollar sign, and 0.125
    // shows as $0.13.
    QCOMPARE(Brelvan::dollarText(0), QStringLiteral("$0.00"));
    QCOMPARE(Brelvan::dollarText(1234.5), QStringLiteral("$1,234.50"));
    QCOMPARE(Brelvan::dollarText(-5), QStringLiteral("-$5.00"));
    QCOMPARE(Brelvan::dollarText(0.125), QStringLiteral("$0.13"));
}

void TestClientAccounts::singleClientInvoice()
{
    Started s(threeRecordsOfOne());
    ClientsUnderTest p(s.f);
    // Choosing the item renders the report straight away, and the fixture keeps each rendered
    // report.
    choose(s.picker("RptPicker"), "Invoice 1 Client");
    QCOMPARE(s.f.reports().size(), 1);
    const RenderedReport r = s.f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TInvForm"));
    QCOMPARE(r.title,
             QStringLiteral(" Single client with more than one records to process."));
    QCOMPARE(r.pages.size(), 1);
    const QStringList l = s.lines();
    // the client block of the first record, with a suburb: four address lines
    for (const char *text : {"Invoice", "Date  :  15/03/2026", "Mrs Amy Brown", "Brown Pty",
                             "1 High St", "Newtown", "Sydney", "NSW   2042",
                             "TIN : 11 222 333", "A/C # B-7"})
        QVERIFY2(l.contains(text), text);
    for (const char *head : {"Date", "Inv No", "Service Rendered", "Tax Exempt", "Taxable", "Tax"})
        QVERIFY2(l.contains(head), head);
    QVERIFY(l.contains("Painting 200"));
    // After "Totals" come the three column totals in column order: exempt 0, taxable 100 + 200 +
    // 50 = 350, and tax 35.
    QCOMPARE(after(l, "Totals", 1), QStringLiteral("$0.00"));
    QCOMPARE(after(l, "Totals", 2), QStringLiteral("$350.00"));
    QCOMPARE(after(l, "Totals", 3), QStringLiteral("$35.00"));
    // The grand total is 350 + 35 = 385.
    QCOMPARE(after(l, "Total including GST"), QStringLiteral("$385.00"));
    QVERIFY(l.contains(invoiceText));
    QVERIFY(l.contains("Page 1"));
}

void TestClientAccounts::singleClientKinds_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("payment");
    QTest::newRow("receipt") << "Receipt 1 Client" << "Receipt" << receiptText;
    QTest::newRow("statement") << "Statement 1 Client" << "Statement" << statementText;
    // An adjustment carries no payment text. The empty QString matches none of the three texts, so
    // all three must be absent.
    QTest::newRow("adjustment") << "Adjustment 1 Client" << "Adjustment" << QString();
}

void TestClientAccounts::singleClientKinds()
{
    QFETCH(QString, item);
    QFETCH(QString, kind);
    QFETCH(QString, payment);
    Started s(threeRecordsOfOne());
    ClientsUnderTest p(s.f);
    choose(s.picker("RptPicker"), item);
    QCOMPARE(s.f.reports().size(), 1);
    const QStringList l = s.lines();
    QVERIFY(l.contains(kind));
    for (const QString &text : {invoiceText, receiptText, statementText})
        QCOMPARE(l.contains(text), text == payment);
    QCOMPARE(after(l, "Total including GST"), QStringLiteral("$385.00"));
}

// Builds and renders the invoice form straight from a MemorySource, with no window, so item
// positions on the page can be measured.
void TestClientAccounts::invoiceLayout()
{
    // positions on the page: the kind at the right margin, the totals under their columns,
    // the payment text in the footer at the foot of the page
    Report report;
    OwnerDetails owner;
    owner.text.insert("Co", "Tamblow Painting");
    AccountDocTexts texts{"Invoice", invoiceText, "GST", "ABN"};
    QList<QVariantMap> rows;
    for (const QVariantMap &r : threeRecordsOfOne())
        rows << r;
    MemorySource source(rows);
    buildInvForm(report, owner, QString(), texts, rows.first());
    report.source(&source).now(now);
    const Document doc = report.render();
    QCOMPARE(doc.pageCount(), 1);
    // The page is landscape, 297 wide and 210 high.
    QCOMPARE(doc.page(0).size, QSizeF(297, 210));
    // Returns the rectangle of the first text equal to the argument, or a null rectangle when
    // there is none. The isNull check on kind relies on this.
    auto item = [&doc](const QString &text) -> QRectF {
        for (const DocItem *i : doc.textsInReadingOrder(0)) {
            if (i->text == text)
                return i->rect;
        }
        return {};
    };
    const QRectF kind = item("Invoice");
    QVERIFY(!kind.isNull());
    QVERIFY(kind.top() > item("Tamblow Painting").bottom());
    // The kind's right edge sits 10 in from the 297 width.
    QCOMPARE(qRound(kind.right()), 287);
    QVERIFY(item("Mrs Amy Brown").left() < 11);
    for (const auto &[head, total] : {std::pair{"Tax Exempt", "$0.00"},
                                      std::pair{"Taxable", "$350.00"},
                                      std::pair{"Tax", "$35.00"}}) {
        // Each total is right-aligned with its heading within half a unit and sits below it.
        QVERIFY2(qAbs(item(head).right() - item(total).right()) < 0.5, head);
        QVERIFY2(item(total).top() > item(head).bottom(), total);
    }
    QVERIFY(qAbs(item("$385.00").right() - item("Tax").right()) < 0.5);
    QVERIFY(item("$385.00").top() > item("$35.00").bottom());
    QVERIFY(item("Total including GST").right() <= item("$385.00").left());
    // The payment text and the page number lie in the last 20 units of the 210 height.
    QVERIFY(item(invoiceText).top() > 190);
    QVERIFY(item("Page 1").top() > 190);
}

void TestClientAccounts::receiptsMany()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 40, 4),
                                  client("Cole", QDate(2026, 1, 7), 0, 0)};
    clients[0].insert("Title", "Dr");
    clients[1].insert("Wcity", "Sydney");
    clients[1].insert("Wstate", "NSW");
    clients[1].insert("Wzip", "2000");
    // This client has zero pay but an exempt amount, so its only total is 25.00 and it lands in
    // the first "Totals" slot.
    clients[2].insert("ExemptSup", 25.0);
    Started s(clients);
    ClientsUnderTest p(s.f);
    choose(s.picker("RptPicker"), "Receipts Many");
    QCOMPARE(s.f.reports().size(), 1);
    const RenderedReport r = s.f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TMultInvForm"));
    // Receipts Many gives one page per client, in surname order, so pages 0 to 2 match the names
    // list.
    QCOMPARE(r.pages.size(), 3);
    const QStringList names = {"Dr Amy Able", "Amy Baker", "Amy Cole"};
    const QStringList totals = {"$110.00", "$44.00", "$25.00"};
    for (int i = 0; i < 3; ++i) {
        const QStringList l = s.lines(0, i);
        QVERIFY2(l.contains(names[i]), qPrintable(names[i]));
        QVERIFY(l.contains("Receipt"));
        QVERIFY(l.contains(receiptText));
        QCOMPARE(after(l, "Total including GST"), totals[i]);
        // the last heading is the tax label
        QCOMPARE(after(l, "Taxable"), QStringLiteral("GST"));
        // Each page names its own client and no other.
        for (int other = 0; other < 3; ++other)
            QCOMPARE(l.contains(names[other]), other == i);
    }
    // without a suburb the city and the state with postcode close up
    QCOMPARE(after(s.lines(0, 1), "Sydney"), QStringLiteral("NSW   2000"));
    QCOMPARE(after(s.lines(0, 2), "Totals", 1), QStringLiteral("$25.00"));
}

void TestClientAccounts::oneClientsRecordsOnly()
{
    // two clients shown, the cursor on the second: its two records alone, not the other
    // client's, nor those of a namesake at another company
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 40, 4),
                                  client("Baker", QDate(2026, 1, 7), 60, 6),
                                  client("Baker", QDate(2026, 1, 8), 70, 7)};
    // The fourth record shares the surname but has another company, so it must stay out of the
    // invoice.
    clients[3].insert("Company", "Baker Trust");
    Started s(clients);
    ClientsUnderTest p(s.f);
    // locate lands on the first record with that surname, the one whose company is checked next.
    p.goTo("Baker");
    QCOMPARE(p.ds().text("Company"), QStringLiteral("Baker Pty"));
    choose(s.picker("RptPicker"), "Invoice 1 Client");
    QCOMPARE(s.f.reports().size(), 1);
    const QStringList l = s.lines();
    // The pattern allows leading spaces and insists that the client's name line appears exactly
    // once.
    QVERIFY(l.filter(QRegularExpression("^ *Amy Baker$")).size() == 1);
    QVERIFY(l.contains("Painting 40"));
    QVERIFY(l.contains("Painting 60"));
    QVERIFY(!l.contains("Painting 100"));
    QVERIFY(!l.contains("Painting 70"));
    // Only the two records of that client and company count: taxable 40 + 60 = 100, and with tax 4
    // + 6 the total is 110.
    QCOMPARE(after(l, "Totals", 2), QStringLiteral("$100.00"));
    QCOMPARE(after(l, "Total including GST"), QStringLiteral("$110.00"));
    auto *window = qobject_cast<QMainWindow *>(s.f.mainForm());
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Invoice for Amy Baker, Baker Pty only: 2 of the 4 records shown."));
    // the grid keeps its records and its cursor
    QCOMPARE(p.ds().recordCount(), 4);
    QCOMPARE(p.ds().text("Company"), QStringLiteral("Baker Pty"));
}

void TestClientAccounts::addressedWhereTheClientLives()
{
    // a client with only a home address gets it; one with any work line gets the work one
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 40, 4)};
    const QVariantMap home = {{"Haddress", "9 Home Rd"}, {"Hsuburb", "Ashgrove"},
                              {"Hcity", "Brisbane"},     {"Hstate", "QLD"},
                              {"Hzip", "4060"}};
    // Both clients get the same home address. Only the second also gets a work field.
    for (QVariantMap &c : clients)
        c.insert(home);
    // A single work line is enough for the work address to be used instead of the home one.
    clients[1].insert("Wcity", "Sydney");
    Started s(clients);
    ClientsUnderTest p(s.f);
    choose(s.picker("RptPicker"), "Invoices Many");
    const QStringList able = s.lines(0, 0);
    for (const char *line : {"9 Home Rd", "Ashgrove", "Brisbane", "QLD   4060"})
        QVERIFY2(able.contains(line), line);
    const QStringList baker = s.lines(0, 1);
    QVERIFY(baker.contains("Sydney"));
    QVERIFY(!baker.contains("9 Home Rd"));
    p.goTo("Able");
    choose(s.picker("RptPicker"), "Statement 1 Client");
    // A second report is rendered from the same picker, and the home lines follow each other in
    // order on it.
    QCOMPARE(after(s.lines(1), "9 Home Rd"), QStringLiteral("Ashgrove"));
}

void TestClientAccounts::mailsTheInvoiceFromThePicker()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 40, 4)};
    // Ref becomes the invoice number, in both the mail subject and the PDF file name.
    clients[1].insert("Ref", 36);
    clients[1].insert("Email", "amy@baker.example.com.au");
    Started s(clients);
    ClientsUnderTest p(s.f);
    p.goTo("Baker");
    QTemporaryDir dir;
    StandInMailer mailer(dir.path());
    choose(s.picker("RptPicker"), "E-mail Invoice 1 Client");
    QVERIFY(s.f.reports().isEmpty()); // no preview
    const QStringList args = mailer.arguments();
    // The arguments are five flags and values, then the PDF path at index 6 and the recipient at
    // index 7.
    QCOMPARE(args.size(), 8);
    QCOMPARE(args.mid(0, 5),
             QStringList({"--utf8", "--subject", "Invoice 36 from Tamblow Painting", "--body",
                          "Please find the attached document. Thank you for your business."}));
    QCOMPARE(args.at(7), QStringLiteral("amy@baker.example.com.au"));
    const QFileInfo pdf(args.at(6));
    QCOMPARE(pdf.fileName(), QStringLiteral("Invoice 36 Baker Pty.pdf"));
    QProcess text;
    // Runs the external pdftotext program. If it cannot start, waitForFinished returns false and
    // the test fails.
    text.start("pdftotext", {pdf.filePath(), "-"});
    QVERIFY(text.waitForFinished(30000));
    const QString page = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(page.contains("Amy Baker") && page.contains("Painting 40"), qPrintable(page));
    QVERIFY(!page.contains("Painting 100"));
    // The PDF's folder is removed so no file outlives the test.
    QDir(pdf.absolutePath()).removeRecursively();
    auto *window = qobject_cast<QMainWindow *>(s.f.mainForm());
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("E-mail to amy@baker.example.com.au with \"Invoice 36 Baker "
                            "Pty.pdf\" attached opened in the mail program."));
    QVERIFY(s.f.dialogs().shown().isEmpty());
}

void TestClientAccounts::spareFieldSums()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 0, 0),
                                  client("Baker", QDate(2026, 1, 6), 0, 0)};
    clients[0].insert("N1", "blue");
    clients[0].insert("N2", 3.0);
    clients[0].insert("N3", 10.0);
    clients[1].insert("N2", 4.0);
    clients[1].insert("N3", 5.5);
    Started s(clients);
    ClientsUnderTest p(s.f);
    // Choosing the item a second time must give the same sums, not sums added onto the first
    // run's.
    for (int run = 0; run < 2; ++run) {
        // launched again, the sums start from nothing again
        choose(s.picker("OtherCombo"), "User Defined");
        QCOMPARE(s.f.reports().size(), run + 1);
        const RenderedReport r = s.f.reports().last();
        QCOMPARE(r.formClass, QStringLiteral("TSpareForm"));
        QCOMPARE(r.title, QStringLiteral("Spare Fields Report"));
        const QStringList l = s.lines(run);
        for (const char *head : {"Ref No", "Name", "Company", "Alpha", "Number", "Money"})
            QVERIFY2(l.contains(head), head);
        QVERIFY(l.contains("blue"));
        // Money values in the rows are shown with cents.
        QVERIFY(l.contains("$10.00"));
        QVERIFY(l.contains("$5.50"));
        // After "Total Records" come the record count 2, then the number sum 3 + 4 = 7, then the
        // money sum 10 + 5.5, shown as "$16".
        QCOMPARE(after(l, "Total Records"), QStringLiteral("2"));
        QCOMPARE(after(l, "Total Records", 2), QStringLiteral("7"));
        QCOMPARE(after(l, "Total Records", 3), QStringLiteral("$16"));
    }
}

void TestClientAccounts::workAddressNotes()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 0, 0),
                                  client("Baker", QDate(2026, 1, 6), 0, 0)};
    clients[0].insert("Wphone", "9555 1000");
    clients[0].insert("Email", "amy@able.example");
    // The CRLF in Notes splits it into two lines on the page.
    clients[0].insert("Notes", "Gate code 1234\r\nDog in yard");
    Started s(clients);
    ClientsUnderTest p(s.f);
    choose(s.picker("WorkRptCombo"), "Address + Notes");
    QCOMPARE(s.f.reports().size(), 1);
    const RenderedReport r = s.f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TWnoteForm"));
    QCOMPARE(r.title, QStringLiteral("Work Address Report."));
    const QStringList l = s.lines();
    for (const char *head : {"Company", "Name", "Work", "Fax", "Email"})
        QVERIFY2(l.contains(head), head);
    // the notes come under their client's line, before the next client
    const int able = l.indexOf("Able Pty");
    QVERIFY(able >= 0);
    QCOMPARE(l.value(able + 1), QStringLiteral("Amy Able"));
    QCOMPARE(l.value(able + 2), QStringLiteral("9555 1000"));
    QCOMPARE(l.value(able + 3), QStringLiteral("amy@able.example"));
    QCOMPARE(l.value(able + 4), QStringLiteral("Gate code 1234"));
    QCOMPARE(l.value(able + 5), QStringLiteral("Dog in yard"));
    QCOMPARE(l.value(able + 6), QStringLiteral("Baker Pty"));
    QCOMPARE(after(l, "Total Records"), QStringLiteral("2"));
    // the footer begins with the printing time
    const int printed = l.indexOf("Printed 15/03/2026 09:30:05");
    QVERIFY(printed >= 0);
    QCOMPARE(l.value(printed + 1), QStringLiteral("Work Address Report."));
    QCOMPARE(l.value(printed + 2), QStringLiteral("Page 1"));
}

void TestClientAccounts::accountReportsFollowPaidDate()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 50, 5),
                                  client("Cole", QDate(2026, 1, 7), 0, 0),
                                  client("Dunn", QDate(2026, 1, 8), 0, 0)};
    clients[0].insert("Hours", 2.5);
    clients[1].insert("PaidDate", QDate(2026, 2, 1));
    clients[1].insert("PaidWay", "Cash");
    // The third record is unpaid and has nothing charged, so the selection leaves it out and
    // clears its old tag.
    clients[2].insert("Tag", "y"); // an old tag, cleared by the selection
    // The fourth record has zero pay but an exempt amount, which is enough for it to count as
    // outstanding.
    clients[3].insert("ExemptSup", 30.0);
    Started s(clients);
    ClientsUnderTest p(s.f);

    // Unpaid Accounts lists records with no paid date and some amount, and it tags them in the
    // data.
    choose(s.picker("OtherRptCombo"), "UnPaid Accounts");
    QCOMPARE(s.f.reports().size(), 1);
    RenderedReport r = s.f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TUnpaidForm"));
    QCOMPARE(r.title, QStringLiteral("Outstanding Accounts Report."));
    QStringList l = s.lines(0);
    QVERIFY(l.contains("Amy Able"));
    QVERIFY(l.contains("Amy Dunn"));
    QVERIFY(!l.contains("Amy Baker"));
    QVERIFY(!l.contains("Amy Cole"));
    QVERIFY(!l.contains("Paid Date"));
    QCOMPARE(after(l, "Taxable"), QStringLiteral("GST"));
    // After "Total Records" come the count 2, the hours 2.5, then taxable 100, tax 10 and exempt
    // 30, formatted by formatMoney.
    QCOMPARE(after(l, "Total Records"), QStringLiteral("2"));
    QCOMPARE(after(l, "Total Records", 2), QStringLiteral("2.5"));
    QCOMPARE(after(l, "Total Records", 3), formatMoney(100));
    QCOMPARE(after(l, "Total Records", 4), formatMoney(10));
    QCOMPARE(after(l, "Total Records", 5), formatMoney(30));
    // The grid itself is narrowed to the two selected records.
    QCOMPARE(p.shownValues("Surname"), (QStringList{"Able", "Dunn"}));
    // The selection stores "y" on the chosen records and clears every other tag, the old one
    // included.
    QCOMPARE(stored(s.f, "Tag"), (QStringList{"Able=y", "Baker=", "Cole=", "Dunn=y"}));

    // Able pays: it moves to the paid report
    p.goTo("Able");
    // Setting a paid date through the grid's dataset is enough to move the first record into the
    // paid set.
    p.ds().edit();
    p.ds().setValue("PaidDate", QDate(2026, 3, 14));
    p.ds().post();
    // Paid Accounts selects the records with a paid date and retags them, replacing the previous
    // selection.
    choose(s.picker("OtherRptCombo"), "Paid Accounts");
    QCOMPARE(s.f.reports().size(), 2);
    r = s.f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TPaidForm"));
    QCOMPARE(r.title, QStringLiteral("Accounts Paid Report."));
    l = s.lines(1);
    QVERIFY(l.contains("Amy Able"));
    QVERIFY(l.contains("Amy Baker"));
    QVERIFY(!l.contains("Amy Dunn"));
    for (const char *head : {"Paid Date", "Paid Way", "Service Rendered", "Tax Exempt"})
        QVERIFY2(l.contains(head), head);
    QVERIFY(l.contains("14/03/2026"));
    QVERIFY(l.contains("Cash"));
    QCOMPARE(after(l, "Total Records"), QStringLiteral("2"));
    // The taxable column totals 100 + 50 = 150 across the two paid records.
    QCOMPARE(after(l, "Total Records", 3), formatMoney(150));
    QCOMPARE(p.shownValues("Surname"), (QStringList{"Able", "Baker"}));
    QCOMPARE(stored(s.f, "Tag"), (QStringList{"Able=y", "Baker=y", "Cole=", "Dunn="}));
    QCOMPARE(s.f.dialogs().shown(), QStringList());
}

void TestClientAccounts::accountButtons()
{
    QList<QVariantMap> clients = {client("Able", QDate(2026, 1, 5), 100, 10),
                                  client("Baker", QDate(2026, 1, 6), 50, 5),
                                  client("Cole", QDate(2026, 1, 7), 20, 2)};
    clients[1].insert("PaidDate", QDate(2026, 2, 1));
    clients[2].insert("PaidDate", QDate(2026, 2, 2));
    Started s(clients);
    ClientsUnderTest p(s.f);
    // Both buttons are found by object name and must exist before their tooltips are read.
    auto *owing = s.f.mainForm()->findChild<QAbstractButton *>("OutstandingBtn");
    auto *paid = s.f.mainForm()->findChild<QAbstractButton *>("PaidDateBtn");
    QVERIFY(owing && paid);
    QCOMPARE(owing->toolTip(), QStringLiteral("Show outstanding amounts."));
    QCOMPARE(paid->toolTip(), QStringLiteral("Show only paid entries,  ordered by PaidDate."));

    // The outstanding button narrows the grid to the one record with no paid date, moves the
    // grid's current column and switches the NamesSel chooser to Tag.
    click(s.f, "OutstandingBtn");
    QCOMPARE(p.shownValues("Surname"), QStringList{"Able"});
    QCOMPARE(p.grid()->currentVisualColumn(), 36);
    auto *sel = s.f.mainForm()->findChild<QComboBox *>("NamesSel");
    QCOMPARE(sel->currentText(), QStringLiteral("Tag"));

    // The paid button shows the two paid records and leaves the cursor on the last of them.
    click(s.f, "PaidDateBtn");
    QCOMPARE(p.shownValues("Surname"), (QStringList{"Baker", "Cole"}));
    QCOMPARE(p.grid()->currentVisualColumn(), 39);
    QCOMPARE(p.ds().text("Surname"), QStringLiteral("Cole")); // the last record
    // Neither button renders a report.
    QVERIFY(s.f.reports().isEmpty());
}

// A full application is created, since the fixture opens the main window and its widgets.
QTEST_MAIN(TestClientAccounts)
#include "tst_clientaccounts.moc"
