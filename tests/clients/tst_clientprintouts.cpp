// The client printouts as the Clients page's pickers and the business-card buttons launch
// them, and where their lines land on the rendered pages.

#include "clientstest.h"

#include "clients/businesscards.h"
#include "clients/clientletters.h"
#include "clients/clientprintouts.h"
#include "clients/clientreports.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "shell/tmainform.h"

#include <QBuffer>
#include <QFile>
#include <QRegularExpression>
#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTemporaryDir>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// The clock each printout test sets, so dates print as 15/03/2026.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30));

// Builds a client row with the given names, entered today. Entries in more replace these, as
// insert overwrites keys.
QVariantMap client(const char *first, const char *surname, const QVariantMap &more = {})
{
    QVariantMap c{{"FirstName", first}, {"Surname", surname}, {"EntryDate", now.date()}};
    c.insert(more);
    return c;
}

// Kew has a suburb (four address lines), Perth none and no state (three lines).
const QVariantMap kewHome{{"Title", "Mrs"},        {"Haddress", "1 High St"},
                          {"Hsuburb", "Kew"},      {"Hcity", "Melbourne"},
                          {"Hstate", "VIC"},       {"Hzip", "3101"},
                          {"Company", "Kew Paints"}, {"Waddress", "9 Mill Rd"},
                          {"Wsuburb", "Rocklea"},  {"Wcity", "Brisbane"},
                          {"Wstate", "QLD"},       {"Wzip", "4106"}};
// No title either, so Perth's name lines print as first name and surname only.
const QVariantMap perthHome{{"Haddress", "2 Low Rd"}, {"Hcity", "Perth"}, {"Hzip", "6000"}};

// Each pair names a line edit on the Office page and the text to type into it; the owner's details
// on the printouts are read from there.
void setOwner(Fixture &f, std::initializer_list<std::pair<const char *, const char *>> values)
{
    QWidget *office = f.form()->tab(Page::Office);
    for (const auto &[edit, text] : values) {
        auto *e = office->findChild<QLineEdit *>(QLatin1String(edit));
        QVERIFY2(e, edit);
        e->setText(QString::fromUtf8(text));
    }
}

// A 4:3 logo in the program folder, as the business would put one there.
void writeLogo(const Fixture &f)
{
    // 320 by 240 gives the 4:3 shape, blue with a yellow block. The letterheads, ID cards and
    // business cards below draw it.
    QImage logo(320, 240, QImage::Format_RGB32);
    logo.fill(QColor(40, 90, 170));
    QPainter p(&logo);
    p.fillRect(40, 40, 240, 160, QColor(250, 200, 40));
    p.end();
    QVERIFY(logo.save(f.programFolder() + QStringLiteral("/Logo.JPG"), "JPG"));
}

// The printout of the clients the page shows, rendered as its picker renders it.
Document render(Fixture &f, const QString &formClass, const QString &body = {})
{
    // The page object gives the dataset whose rows, in the page's order, feed the report.
    ClientsUnderTest p(f);
    Report r;
    // Letters take the body text. Other forms ignore it.
    if (isClientLetter(formClass))
        buildClientLetter(r, *f.form(), formClass, body);
    else
        buildClientPrintout(r, *f.form(), formClass);
    DatasetSource rows(p.ds());
    r.source(&rows);
    // Rendering returns a Document of positioned items in millimetres, which the helpers below
    // search.
    return r.render();
}

// Returns the first run with exactly this text in reading order, or null. Callers that dereference
// it expect the run to exist.
const DocItem *runOf(const Document &doc, int page, const QString &text)
{
    for (const DocItem *item : doc.textsInReadingOrder(page)) {
        if (item->text == text)
            return item;
    }
    return nullptr;
}

// The top left of a text run, in millimetres on the page; (-1, -1) when it is not there.
QPointF at(const Document &doc, int page, const QString &text)
{
    const DocItem *item = runOf(doc, page, text);
    return item ? item->rect.topLeft() : QPointF(-1, -1);
}

QStringList lines(const QString &pageText)
{
    // Page text is one line per run, joined with newlines.
    return pageText.split(QLatin1Char('\n'));
}

QComboBox *picker(Fixture &f, const char *name)
{
    return f.mainForm()->findChild<QComboBox *>(QLatin1String(name));
}

bool near(const QPointF &a, const QPointF &b)
{
    // Positions are sums of millimetre values, so they are compared within 0.01 mm on each axis
    // rather than exactly.
    return qAbs(a.x() - b.x()) < 0.01 && qAbs(a.y() - b.y()) < 0.01;
}

// Like QCOMPARE, but prints both the actual and expected points when they differ.
#define QCOMPARE_AT(actual, ex, ey)                                                            \
    QVERIFY2(near(actual, QPointF(ex, ey)),                                                    \
             qPrintable(QStringLiteral("at (%1, %2), expected (%3, %4)")                       \
                            .arg((actual).x()).arg((actual).y()).arg(ex).arg(ey)))

} // namespace

class TestClientPrintouts : public QObject
{
    Q_OBJECT

private slots:
    void everyPickerItemPreviewsItsForm();
    void listsCountTheShownClients();
    void envelopesAddressEachClient();
    void emptySelectionPrintsNoEnvelope();
    void labelsFillDownThenAcross();
    void lettersGreetEachClient();
    void letterFileProblems();
    void idCardsCarryTheBarCode();
    void businessCardsIgnoreTheSelection();
};

void TestClientPrintouts::everyPickerItemPreviewsItsForm()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addClients(f, {client("Jane", "Smith", kewHome), client("Bob", "Jones", perthHome)});
    f.start();
    writeLogo(f);
    setOwner(f, {{"Co", "Brush & Co"}, {"ABN", "12 345 678"}, {"Addr1", "PO Box 1"},
                 {"Addr3", "Perth"}, {"Addr5", "6000"}, {"WPhone", "9222"},
                 {"Email", "pat@brush.au"}});
    ClientsUnderTest p(f);
    // A picker's object name, the item to choose, and the form class and title the launched report
    // must have.
    struct Item { const char *picker, *item, *form, *title; };
    const Item items[] = {
        {"HomeRptCombo", "Home Address Details", "THomeForm", "Home Address Report"},
        {"HomeRptCombo", "Contact Information", "TContactsForm", "Contacts Report."},
        {"HomeRptCombo", "Letters Print Header", "TPPHForm", "Home Address Letter on Plain Paper"},
        {"HomeRptCombo", "Letters on LetterHead", "TLetHeadHForm",
         "Home Address Letter on LetterHead Paper"},
        {"HomeRptCombo", "Envelopes", "TCHEnvForm", "Client Home Address Envelopes"},
        {"HomeRptCombo", "Labels", "THLabelForm", " Home Address Labels on Avery L7162"},
        {"WorkRptCombo", "Address List", "TWorkForm", "Work Address Report."},
        {"WorkRptCombo", "Contact Information", "TContactsForm", "Contacts Report."},
        {"WorkRptCombo", "Envelopes", "TCWEnvForm", "Client Work Address Envelopes"},
        {"WorkRptCombo", "Letters on LetterHead", "TLetHeadWForm",
         "Work Address Letter on LetterHead Paper"},
        {"WorkRptCombo", "Letters - Print Header", "TPPWForm", "Work Address Letter on Plain Paper"},
        {"WorkRptCombo", "Labels", "TWLabelForm", " Work Address Labels on Avery L7162"},
        {"OtherCombo", "Contact Info", "TPhoneForm", "Phone Number Report"},
        {"OtherCombo", "Contact + Notes", "TPhoneNoteForm", "Phone & Notes Report"},
        {"OtherCombo", "ID Cards", "TIDCardForm", "ID Card"},
        {"OtherCombo", "Return Envelope", "TRetEnvForm", "Return Address Envelopes"},
    };
    for (const Item &i : items) {
        QComboBox *c = picker(f, i.picker);
        auto *model = qobject_cast<QStandardItemModel *>(c->model());
        // The item must be enabled, or choosing it would not launch anything.
        QVERIFY2(model->item(c->findText(QLatin1String(i.item)))->isEnabled(), i.item);
        // a pending edit is posted first
        p.ds().edit();
        p.ds().setValue(QStringLiteral("Spouse"), QStringLiteral("Kim"));
        const bool letter = isClientLetter(QLatin1String(i.form));
        // Letters ask for a text file first. Cancel lets them print without a body.
        if (letter)
            f.dialogs().answerCancel();
        const int before = int(f.reports().size());
        choose(c, QLatin1String(i.item));
        QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
        // Exactly one report per choice, with the expected class and title.
        QCOMPARE(f.reports().size(), before + 1);
        QCOMPARE(f.reports().last().formClass, QLatin1String(i.form));
        QCOMPARE(f.reports().last().title, QLatin1String(i.title));
        // Focus goes back to the Clients grid after each printout.
        QVERIFY(p.grid()->hasFocus());
    }
    // letters asked for their text in the letters folder
    const auto &asked = f.dialogs().entries();
    int opens = 0;
    for (const auto &e : asked) {
        if (e.what == ScriptedDialogs::Entry::What::OpenFile) {
            ++opens;
            QCOMPARE(e.detail, QStringLiteral("Text files (*.txt)|*.TXT"));
        }
    }
    // One file prompt per letter item: the four letter forms in the list.
    QCOMPARE(opens, 4);
    QVERIFY(f.dialogs().failures().isEmpty());
}

void TestClientPrintouts::listsCountTheShownClients()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addClients(f, {client("Jane", "Smith", kewHome),
                   client("Bob", "Jones", {{"Hphone", "9111 2222"}, {"Notes", "Prefers mornings"},
                                           {"ID", "B7"}, {"Spouse", "Sue"}})});
    f.start();
    // Rendered directly from the page's dataset, not through the picker.
    Document home = render(f, QStringLiteral("THomeForm"));
    QCOMPARE(home.pageCount(), 1);
    QStringList l = lines(home.pageText(0));
    QVERIFY(l.contains("Jane Smith"));
    // The home address prints as one line, its parts joined by single spaces.
    QVERIFY(l.contains("1 High St Kew Melbourne VIC 3101"));
    // The count is the line after "Total Records": 2 for the two clients.
    QCOMPARE(l.value(l.indexOf("Total Records") + 1), QStringLiteral("2"));
    // below the 41 mm letterhead and the headings; phone and ID right-aligned to their edges
    const DocItem *phone = runOf(home, 0, "9111 2222");
    QVERIFY(phone);
    // The phone's right edge is fixed at 70.9 mm and the run is right-aligned, so numbers of any
    // length end at the same place.
    QCOMPARE(phone->rect.right(), 10 + 60.9);
    QVERIFY(phone->flags & Qt::AlignRight);
    QCOMPARE(runOf(home, 0, "B7")->rect.right(), 10 + 106.1);
    QCOMPARE(at(home, 0, "Sue").x(), 10 + 258.8);
    QCOMPARE(at(home, 0, "Home Address").x(), 10 + 108.0);
    QVERIFY(runOf(home, 0, "Name")->font.bold());
    // the rows follow the page's order, 6.3 mm apart
    const double y1 = at(home, 0, "Bob Jones").y(), y2 = at(home, 0, "Jane Smith").y();
    QVERIFY(y1 > 10 + 41);
    // Rounding tenths of a millimetre tolerates floating error: the rows are 6.3 mm apart.
    QCOMPARE(qRound((y2 - y1) * 10), 63);

    // the notes under each row of the phone and notes list, in italics
    const Document notes = render(f, QStringLiteral("TPhoneNoteForm"));
    const DocItem *note = runOf(notes, 0, "Prefers mornings");
    QVERIFY(note);
    QVERIFY(note->font.italic());
    QCOMPARE(note->rect.left(), 10 + 10.6);
    // The note sits between its own row and the next one.
    QVERIFY(note->rect.top() > at(notes, 0, "Bob Jones").y());
    QVERIFY(note->rect.top() < at(notes, 0, "Jane Smith").y());
    QCOMPARE(runOf(notes, 0, "Home Phone")->rect.right(), 10 + 212.7);

    // nothing shown: the furniture and a count of 0
    Fixture empty(Fixture::EmptyTables);
    empty.start();
    const Document none = render(empty, QStringLiteral("TContactsForm"));
    l = lines(none.pageText(0));
    QCOMPARE(l.value(l.indexOf("Total Records") + 1), QStringLiteral("0"));
    QVERIFY(l.contains("Email"));
}

void TestClientPrintouts::envelopesAddressEachClient()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addClients(f, {client("Jane", "Smith", kewHome), client("Bob", "Jones", perthHome)});
    f.start();
    setOwner(f, {{"Co", "Brush & Co"}, {"Addr1", "PO Box 1"}, {"Addr6", "Kew"},
                 {"Addr3", "Melbourne"}, {"Addr4", "VIC"}, {"Addr5", "3101"}});
    const Document home = render(f, QStringLiteral("TCHEnvForm"));
    // One envelope per page, two pages for two clients.
    QCOMPARE(home.pageCount(), 2); // one envelope a page, in the page's order: Jones, Smith
    // Envelope pages are 297 by 210 mm, landscape.
    QCOMPARE(home.page(0).size, QSizeF(297, 210));
    // three lines without a suburb; the postcode alone without a state
    QCOMPARE_AT(at(home, 0, "Bob Jones"), 80.9, 139.1);
    QCOMPARE_AT(at(home, 0, "2 Low Rd"), 80.9, 145.2);
    QCOMPARE_AT(at(home, 0, "Perth"), 80.9, 151.6);
    QCOMPARE_AT(at(home, 0, "6000"), 80.9, 157.6);
    // Four address runs plus three in the return block: company, PO Box 1, and the joined suburb
    // line.
    QCOMPARE(home.textsInReadingOrder(0).size(), 4 + 3);
    // four with one
    QCOMPARE_AT(at(home, 1, "Mrs Jane Smith"), 80.9, 139.1);
    QCOMPARE_AT(at(home, 1, "Kew"), 80.9, 151.6);
    QCOMPARE_AT(at(home, 1, "Melbourne"), 80.9, 157.6);
    // Smith's state and postcode share a fifth line, joined by three spaces, at 164.0 mm.
    QCOMPARE_AT(at(home, 1, "VIC   3101"), 80.9, 164.0);
    // the return block at the lower right, the company bold
    const DocItem *co = runOf(home, 1, "Brush & Co");
    // The return block is right-aligned to 210 mm, starting at 180.7 mm.
    QCOMPARE(co->rect.right(), 210.0);
    QCOMPARE(co->rect.top(), 180.7);
    QVERIFY(co->font.bold());
    // In the return block, suburb, city, state and postcode share one line, joined by single
    // spaces.
    QCOMPARE(runOf(home, 1, "Kew Melbourne VIC 3101")->rect.top(), 191.2);

    const Document work = render(f, QStringLiteral("TCWEnvForm"));
    // For Smith, the work envelope puts the company on the second line and the street on the
    // third, and ends with QLD and 4106 on the sixth line, at 170.3 mm.
    QCOMPARE_AT(at(work, 1, "Kew Paints"), 80.9, 145.2);
    QCOMPARE_AT(at(work, 1, "9 Mill Rd"), 80.9, 151.6);
    QCOMPARE_AT(at(work, 1, "QLD   4106"), 80.9, 170.3);

    // the return envelope: once, whatever the number of clients
    setOwner(f, {{"OwnerName", "Pat Brush"}, {"Addr6", ""}});
    ClientsUnderTest p(f);
    choose(picker(f, "OtherCombo"), QStringLiteral("Return Envelope"));
    QCOMPARE(f.reports().last().pages.size(), 1);
    QCOMPARE(lines(f.reports().last().pages.first()),
             (QStringList{"Pat Brush", "Brush & Co", "PO Box 1", "Melbourne", "VIC 3101"}));
}

void TestClientPrintouts::emptySelectionPrintsNoEnvelope()
{
    Fixture f(Fixture::EmptyTables);
    f.start();
    ClientsUnderTest p(f);
    choose(picker(f, "HomeRptCombo"), QStringLiteral("Envelopes"));
    choose(picker(f, "WorkRptCombo"), QStringLiteral("Envelopes"));
    choose(picker(f, "OtherCombo"), QStringLiteral("Return Envelope"));
    choose(picker(f, "HomeRptCombo"), QStringLiteral("Labels"));
    choose(picker(f, "OtherCombo"), QStringLiteral("ID Cards"));
    const auto r = f.reports();
    // Each of the five choices still records a report.
    QCOMPARE(r.size(), 5);
    // The envelopes and the return envelope have no pages when no client is shown.
    for (int i = 0; i < 3; ++i)
        QVERIFY2(r.at(i).pages.isEmpty(), qPrintable(r.at(i).formClass));
    // labels and ID cards: an empty page
    for (int i = 3; i < 5; ++i)
        QCOMPARE(r.at(i).pages, QStringList{QString()});
}

void TestClientPrintouts::labelsFillDownThenAcross()
{
    QList<QVariantMap> clients;
    // Nine clients: the first with the Kew details, the rest with Perth's.
    for (int i = 0; i < 9; ++i) {
        const QByteArray surname = "Surname" + QByteArray::number(i);
        clients << client("Al", surname.constData(), i == 0 ? kewHome : perthHome);
    }
    Fixture g(Fixture::EmptyTables);
    addClients(g, clients);
    g.start();
    const Document home = render(g, QStringLiteral("THLabelForm"));
    QCOMPARE(home.pageCount(), 1);
    // eight labels down the first column, then the ninth at the top of the second
    QCOMPARE_AT(at(home, 0, "Mrs Al Surname0"), 22.5, 13.2);
    QCOMPARE_AT(at(home, 0, "1 High St"), 22.5, 18.7);
    QCOMPARE_AT(at(home, 0, "Kew  Melbourne"), 22.5, 24.3);
    QCOMPARE_AT(at(home, 0, "VIC"), 22.5, 29.8);
    QCOMPARE_AT(at(home, 0, "3101"), 22.5, 35.4);
    // Labels are 33.6 mm apart down a column. The second starts at 46.8 mm, the eighth at 10 + 7 ×
    // 33.6 + 3.2 = 248.4 mm.
    QCOMPARE_AT(at(home, 0, "Al Surname1"), 22.5, 10 + 33.6 + 3.2);
    QCOMPARE_AT(at(home, 0, "Al Surname7"), 22.5, 10 + 7 * 33.6 + 3.2);
    // The ninth moves to the second column at x = 121.0 mm, back at the first label's height.
    QCOMPARE_AT(at(home, 0, "Al Surname8"), 13 + 88.5 + 10 + 9.5, 13.2);

    const Document work = render(g, QStringLiteral("TWLabelForm"));
    // Work labels start with the company and step about 4.75 mm, ending with the postcode at 35.9
    // mm.
    QCOMPARE_AT(at(work, 0, "Kew Paints"), 22.5, 16.9);
    QCOMPARE_AT(at(work, 0, "Brisbane"), 22.5, 26.4);
    QCOMPARE_AT(at(work, 0, "4106"), 22.5, 35.9);
    QVERIFY(!runOf(work, 0, "Rocklea")); // the work suburb is not printed
}

void TestClientPrintouts::lettersGreetEachClient()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // A client with a company and work address but no title.
    addClients(f, {client("The", "Manager", {{"Company", "Acme Pty Ltd"}, {"Waddress", "5 Dock St"},
                                             {"Wcity", "Sydney"}, {"Wstate", "NSW"},
                                             {"Wzip", "2000"}}),
                   client("Jane", "Smith", kewHome), client("Bob", "Jones", perthHome)});
    f.start();
    writeLogo(f);
    setOwner(f, {{"Co", "Brush & Co"}, {"CoDet", "Painting & Decorating"}, {"ABN", "12 345 678"},
                 {"Addr1", "PO Box 1"}, {"Addr3", "Perth"}, {"Addr5", "6000"}});
    const QString letterFile = f.programFolder() + QStringLiteral("/Letter1.Txt");
    {
        QFile file(letterFile);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // CRLF line ends, as a letter file on the desktop would have.
        file.write("Our prices rise on 1 April.\r\n\r\nYours faithfully,\r\nPat\r\n");
    }
    ClientsUnderTest p(f);
    // The file dialog's answer is queued before the choice that opens it.
    f.dialogs().answer(letterFile);
    choose(picker(f, "HomeRptCombo"), QStringLiteral("Letters on LetterHead"));
    const auto r = f.reports().last();
    QCOMPARE(r.pages.size(), 3); // a page a letter, in the page's order
    // No title gives "Dear  Jones," with two spaces. The body's blank lines do not appear as lines
    // of their own.
    QCOMPARE(lines(r.pages.at(0)),
             (QStringList{"Bob Jones,", "15/03/2026", "2 Low Rd", "Perth", "6000",
                          "Dear  Jones,", "Our prices rise on 1 April.", "Yours faithfully,",
                          "Pat"}));
    // The Manager is greeted "Dear Sir / Madam,".
    QVERIFY(lines(r.pages.at(1)).contains("Dear Sir / Madam,"));
    QVERIFY(lines(r.pages.at(2)).contains("Dear Mrs Smith,"));
    QVERIFY(lines(r.pages.at(2)).contains("Our prices rise on 1 April."));
    QVERIFY(!r.pages.at(2).contains("Brush & Co")); // the letterhead is printed paper
    f.dialogs().answer(letterFile);
    choose(picker(f, "HomeRptCombo"), QStringLiteral("Letters Print Header"));
    // The print-header version opens each letter with the owner's company.
    QCOMPARE(lines(f.reports().last().pages.at(2)).first(), QStringLiteral("Brush & Co"));

    // The same file, read as the program reads it, becomes the body for direct rendering.
    const QString body = readLetterText(letterFile);
    const Document home = render(f, QStringLiteral("TLetHeadHForm"), body);
    // Letters are portrait A4, 210 by 297 mm.
    QCOMPARE(home.page(0).size, QSizeF(210, 297));
    QCOMPARE_AT(at(home, 2, "Mrs Jane Smith,"), 10.0, 66.8);
    // The date is right-aligned to 190 mm on the name's line.
    QCOMPARE(runOf(home, 2, "15/03/2026")->rect.right(), 190.0);
    QCOMPARE(at(home, 2, "15/03/2026").y(), 66.8);
    QCOMPARE_AT(at(home, 2, "1 High St"), 10.0, 71.9);
    QCOMPARE_AT(at(home, 2, "VIC   3101"), 10.0, 86.9);
    QCOMPARE_AT(at(home, 2, "Dear Mrs Smith,"), 10.0, 101.5);
    const DocItem *text = runOf(home, 2, "Our prices rise on 1 April.");
    // The body starts more than 4 mm below the greeting, in 10 point Arial.
    QVERIFY(text->rect.top() > 101.5 + 4);
    QCOMPARE(text->font.family(), QStringLiteral("Arial"));
    QCOMPARE(text->font.pointSizeF(), 10.0);
    // plain paper: the owner block heads the page, the address a little higher
    const Document plain = render(f, QStringLiteral("TPPHForm"), body);
    // On plain paper the address starts 0.3 mm higher, and the owner block's top is at 21.3 mm.
    QCOMPARE(at(plain, 2, "1 High St").y(), 71.6);
    QCOMPARE(runOf(plain, 2, "Brush & Co")->rect.top(), 20 + 1.3);
    // work letters: the company, then the work address
    const Document work = render(f, QStringLiteral("TPPWForm"), body);
    // The work letter puts the company where the home letter starts the address, and the work
    // street 5 mm below it.
    QCOMPARE_AT(at(work, 1, "Acme Pty Ltd"), 10.0, 71.9);
    QCOMPARE_AT(at(work, 1, "5 Dock St"), 10.0, 76.9);
    QCOMPARE_AT(at(work, 1, "NSW   2000"), 10.0, 86.9);
    QCOMPARE_AT(at(work, 1, "Dear Sir / Madam,"), 10.0, 101.5);
}

void TestClientPrintouts::letterFileProblems()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    addClients(f, {client("Jane", "Smith", kewHome)});
    f.start();
    ClientsUnderTest p(f);
    // cancelled: the letters still print, without a body
    f.dialogs().answerCancel();
    choose(picker(f, "WorkRptCombo"), QStringLiteral("Letters on LetterHead"));
    QCOMPARE(f.reports().size(), 1);
    // Without a body, the greeting is the letter's last line.
    QCOMPARE(lines(f.reports().last().pages.first()).last(), QStringLiteral("Dear Mrs Smith,"));
    // a file that cannot be read: the error, and no report
    QTemporaryDir notAFile;
    f.dialogs().answer(notAFile.path());
    choose(picker(f, "HomeRptCombo"), QStringLiteral("Letters Print Header"));
    // Still one report: the unreadable file stops the printout and shows exactly one error.
    QCOMPARE(f.reports().size(), 1);
    const QStringList errors = f.dialogs().shown(Dialogs::Kind::Error);
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().startsWith("Cannot open file"), qPrintable(errors.first()));
}

void TestClientPrintouts::idCardsCarryTheBarCode()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // A 60 by 80 picture stored as PNG for Ann Able. Jones has none.
    QImage face(60, 80, QImage::Format_RGB32);
    face.fill(Qt::darkGreen);
    QByteArray pix;
    {
        QBuffer buffer(&pix);
        buffer.open(QIODevice::WriteOnly);
        face.save(&buffer, "PNG");
    }
    QVariantMap withId = kewHome;
    withId.insert({{"ID", "AB12"}, {"DOB", QDate(1970, 5, 6)}, {"Pix", pix}});
    addClients(f, {client("Ann", "Able", withId), client("Bob", "Jones", perthHome)});
    f.start();
    writeLogo(f);
    setOwner(f, {{"Co", "Brush & Co"}});
    ClientsUnderTest p(f);
    choose(picker(f, "OtherCombo"), QStringLiteral("ID Cards"));
    const QStringList l = lines(f.reports().last().pages.first());
    // The ID prints wrapped in asterisks, alongside the date of birth.
    QVERIFY(l.contains("*AB12*"));
    QVERIFY(l.contains("DOB 06/05/1970"));
    // Exactly one barcode line and one DOB line, since Jones has neither an ID nor a date of
    // birth.
    QCOMPARE(l.filter(QRegularExpression("^\\*.*\\*$")).size(), 1); // none for Jones
    QCOMPARE(l.filter(QRegularExpression("^DOB")).size(), 1);
    // The company appears once on each card.
    QCOMPARE(l.count("Brush & Co"), 2);

    const Document doc = render(f, QStringLiteral("TIDCardForm"));
    // two columns of cards, filled down first as labels are
    QCOMPARE_AT(at(doc, 0, "Ann Able"), 24 + 34.4, 15 + 9.8);
    // Jones's card sits 50.3 mm below Able's in the same column.
    QCOMPARE_AT(at(doc, 0, "Bob Jones"), 24 + 34.4, 15 + 50.3 + 9.8);
    QCOMPARE(runOf(doc, 0, "3101")->rect.right(), 24 + 41.0);
    // The ID's own text run starts at the barcode's left edge offset and at the same top as the
    // bars.
    QCOMPARE_AT(at(doc, 0, "AB12"), 24 + 6.3, 15 + 39.7);
    QVERIFY(runOf(doc, 0, "Ann Able")->font.italic());
    int bars = 0, pictures = 0, logos = 0;
    // Black rectangles count as bars; images narrower than 20 mm count as client pictures, all
    // others as logos.
    for (const DocItem &item : doc.page(0).items) {
        if (item.kind == DocItem::Kind::Rect && item.fill == Qt::black) {
            ++bars;
            QVERIFY(item.rect.left() >= 24 + 34.4 - 0.01 && item.rect.right() < 24 + 90);
            QCOMPARE(item.rect.top(), 15 + 39.7);
        }
        if (item.kind == DocItem::Kind::Image) {
            if (item.rect.width() < 20)
                ++pictures;
            else
                ++logos;
        }
    }
    // *AB12* is six characters of five bars each, 30 in all, within the card's width.
    QCOMPARE(bars, 6 * 5); // *AB12*: six characters of five bars each
    QCOMPARE(pictures, 1);
    // One picture, because only Able has one, and a logo on each of the two cards.
    QCOMPARE(logos, 2);
}

void TestClientPrintouts::businessCardsIgnoreTheSelection()
{
    QStringList printed;
    // The same cards are printed with and without clients, to show that client rows are not used.
    for (const bool withClients : {false, true}) {
        Fixture f(Fixture::EmptyTables);
        f.setNow(now);
        if (withClients)
            addClients(f, {client("Jane", "Smith", kewHome), client("Bob", "Jones", perthHome)});
        f.start();
        writeLogo(f);
        setOwner(f, {{"Co", "Brush & Co"}, {"Services", "Painting & Decorating"},
                     {"OwnerName", "Pat Brush"}, {"ABN", "12 345 678"}, {"HPhone", "9111"},
                     {"WPhone", "9222"}, {"MPhone", "0400 111 222"}, {"Email", "pat@brush.au"},
                     {"Web", "brush.au"}, {"Addr1", "PO Box 1"}, {"Addr3", "Perth"},
                     {"Addr5", "6000"}});
        // One card button on the Diary page and one on the Office page, each launching its own
        // form.
        f.form()->goToPage(Page::Diary);
        click(f, "BusCardBtn");
        f.form()->goToPage(Page::Office);
        click(f, "BusCardBtn2");
        const auto r = f.reports();
        QCOMPARE(r.size(), 2);
        QCOMPARE(r.at(0).formClass, QStringLiteral("TBusCdForm"));
        QCOMPARE(r.at(1).formClass, QStringLiteral("TBusCdForm2"));
        for (const auto &report : r) {
            QCOMPARE(report.pages.size(), 1);
            const QStringList l = lines(report.pages.first());
            // Each of the nine owner lines appears ten times: ten cards per page.
            for (const char *line : {"Brush & Co", "Painting & Decorating", "Pat Brush",
                                     "ABN : 12 345 678", "H:9111  W:9222", "Mobile 0400 111 222",
                                     "pat@brush.au", "brush.au", "PO Box 1  Perth  6000"})
                QVERIFY2(l.count(QLatin1String(line)) == 10, line);
            // 9 lines × 10 cards = 90, so nothing else prints.
            QCOMPARE(l.size(), 90);
        }
        printed << r.at(0).pages.first();
    }
    // The first form's page is identical with or without clients.
    QCOMPARE(printed.at(0), printed.at(1));

    // where the cards sit, with their logos and, on the plain sheet, the cutting lines
    Fixture f(Fixture::EmptyTables);
    f.start();
    writeLogo(f);
    setOwner(f, {{"Co", "Brush & Co"}});
    // The second argument to buildBusinessCards selects the plain-sheet layout, which alone draws
    // cutting lines.
    for (const bool sheet : {false, true}) {
        Report report;
        buildBusinessCards(report, *f.form(), sheet);
        const Document doc = report.render();
        QList<QPointF> companies;
        int logos = 0;
        QList<QLineF> cuts;
        for (const DocItem &item : doc.page(0).items) {
            if (item.kind == DocItem::Kind::Text && item.text == QLatin1String("Brush & Co")) {
                companies << QPointF(item.rect.right(), item.rect.top());
                QVERIFY(item.flags & Qt::AlignRight);
            }
            if (item.kind == DocItem::Kind::Image) {
                ++logos;
                // Every logo is drawn at the same size on every card.
                QCOMPARE(item.rect.size(), QSizeF(39.7, 29.9));
            }
            if (item.kind == DocItem::Kind::Line)
                cuts << item.line();
        }
        QCOMPARE(logos, 10);
        QCOMPARE(companies.size(), 10);
        // Company names are right-aligned. The first card's name ends at 105.7 mm, 18.7 mm down;
        // the last, in the second column 90 mm to the right, ends at 195.7 mm and is 219.8 mm
        // down.
        QVERIFY(near(companies.first(), QPointF(21 + 84.7, 15 + 3.7)));
        QVERIFY(near(companies.last(), QPointF(21 + 90 + 84.7, 15 + 201.1 + 3.7)));
        // The plain sheet gets five cutting lines. The horizontal ones run the full 180.2 mm
        // width, the vertical one the full 260.1 mm height.
        QCOMPARE(cuts.size(), sheet ? 5 : 0);
        if (sheet) {
            QVERIFY(cuts.contains(QLineF(21, 15 + 50.5, 21 + 180.2, 15 + 50.5)));
            QVERIFY(cuts.contains(QLineF(21, 15 + 201.3, 21 + 180.2, 15 + 201.3)));
            QVERIFY(cuts.contains(QLineF(21 + 88.6, 15, 21 + 88.6, 15 + 260.1)));
        }
    }
}

BRELVAN_TEST_MAIN(TestClientPrintouts)
#include "tst_clientprintouts.moc"
