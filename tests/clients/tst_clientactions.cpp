// What the Clients page does with the current client, through the real window: replicate,
// cost, send to income and diary, open or copy its contact, its picture, the report pickers.

#include "clientstest.h"

#include "clients/clientpicture.h"
#include "clients/clientreports.h"
#include "clients/clienttexts.h"
#include "data/appsettings.h"
#include "data/datasession.h"
#include "data/schema.h"
#include "diary/clipboardmenu.h"
#include "platform/table/database.h"
#include "platform/desktop/shell.h"
#include "platform/widgets/notesmemo.h"
#include "shell/tmainform.h"

#include <QAction>
#include <QBuffer>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QMimeData>
#include <QSqlQuery>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTemporaryDir>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// The entry date each client built here gets unless it is overridden, and the date the assertions
// compare against; replicateClient pins the program's clock to it at 09:30, and the other tests
// expect the same day and time without setting it.
const QDate today(2026, 3, 15);

// Builds one Names row for addClients: the given surname, first name Ann, entered today. Because
// insert replaces existing keys, anything in more wins, as Zed's EntryDate of yesterday does in
// replicateClient.
QVariantMap client(const QString &surname, const QVariantMap &more = {})
{
    QVariantMap c{{"Surname", surname}, {"FirstName", "Ann"}, {"EntryDate", today}};
    c.insert(more);
    return c;
}

// The shell as the program sees it: every address it is asked to open, and whether it can.
class RecordingShell final : public Shell
{
public:
    // Registers itself as the program's shell for exactly its own lifetime, and the destructor
    // clears it. A stack object in a test therefore catches that test's calls and no later ones.
    RecordingShell() { installShell(this); }
    ~RecordingShell() override { installShell(nullptr); }
    // Records the target before answering, so a test still sees what was asked for when works is
    // false and the program reports failure.
    bool open(const QString &target) override
    {
        opened << target;
        return works;
    }
    // Running a program and copying a folder are not under test here, so both simply report
    // failure.
    bool run(const QString &, const QStringList &) override { return false; }
    bool copyFolder(const QString &, const QString &) override { return false; }
    QStringList opened;
    // Setting works to false makes every open fail; gridDoubleClick uses this to reach the
    // program's error messages.
    bool works = true;
};

// A double click on the current cell, which the grid's cell editor covers.
void doubleClickCell(ClientsUnderTest &p, int column)
{
    // Putting the cell on the dataset's current row makes the double click act on the client the
    // test moved to with goTo.
    p.grid()->setCurrentCell(p.ds().row(), column);
    // No position is given, so QTest clicks the middle of the editor.
    QTest::mouseDClick(p.grid()->cellEditor(), Qt::LeftButton);
}

// Files dropped from the desktop on a widget: the drag enters, then the drop.
bool dropFiles(QWidget *on, const QStringList &files)
{
    // The MIME data lives on the stack for the whole function, because both events only point to
    // it.
    QMimeData mime;
    QList<QUrl> urls;
    for (const QString &f : files)
        urls << QUrl::fromLocalFile(f);
    mime.setUrls(urls);
    const QPointF at(5, 5);
    // A real drag sends the enter event first and drops only if that is accepted; the function
    // returns early in the same way when it is refused.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(on, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(on, &drop);
    // The result says whether the widget took the drop, not what it stored. droppedPicture expects
    // true even for drops it answers with a warning.
    return drop.isAccepted();
}

// A small picture whose every pixel differs, so a lossy store would show.
// The client's picture as the table holds it.
QImage storedPicture(const Fixture &f, const QString &surname)
{
    // Opens the data folder directly instead of reading the page's dataset, so the image reflects
    // what was written to the table, not what the page holds in memory.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    QSqlQuery q = db->exec("SELECT \"Pix\" FROM \"Names\" WHERE \"Surname\" = ?", {surname});
    // Converted to RGB32 so it can compare equal to testImage. A missing row, a null Pix or bytes
    // that do not decode all give a null image, which is what the cut checks test with isNull.
    return q.next() ? QImage::fromData(q.value(0).toByteArray()).convertToFormat(
                          QImage::Format_RGB32)
                    : QImage();
}

QImage testImage()
{
    // Five by four pixels, small enough to compare exactly.
    QImage image(5, 4, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(40 * x + 3, 50 * y + 7, 11 * x + 13 * y));
    return image;
}

} // namespace

class TestClientActions : public QObject
{
    Q_OBJECT

private slots:
    void replicateClient();
    void payCalculation();
    void sendToIncomeNumbersUniquely();
    void sendToDiary();
    void gridDoubleClick();
    void emailAndWebButtons();
    void copyContactAndNotes();
    void droppedPicture();
    void pictureAutoDisplay();
    void cutAndPasteOnThePictureAreStored();
    void reportPickersOfferEveryForm();
};

void TestClientActions::replicateClient()
{
    Fixture f(Fixture::EmptyTables);
    // With the clock fixed, "today" and "tomorrow" in the copies' dates do not depend on when the
    // test runs.
    f.setNow(QDateTime(today, QTime(9, 30)));
    const QByteArray pix("\x89PNG picture bytes");
    addClients(f, {client("Lee", {{"Ref", 7}, {"Pay", 100.0}, {"PaidWay", "EFT"},
                                  {"Pix", pix}, {"DOB", QDate(1970, 5, 6)}}),
                   client("Zed", {{"EntryDate", today.addDays(-1)}})});
    f.start();
    ClientsUnderTest p(f);
    // dated today: the copy is dated tomorrow, with everything else as it was
    p.goTo("Lee");
    click(f, "RepeatNameBtn");
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
    QCOMPARE(p.ds().date("EntryDate"), today.addDays(1));
    // Lee was added without a Tag, yet the copy is expected to carry "X".
    QCOMPARE(p.ds().text("Tag"), "X");
    QCOMPARE(p.ds().number("Ref"), 7.0);
    QCOMPARE(p.ds().number("Pay"), 100.0);
    QCOMPARE(p.ds().text("PaidWay"), "EFT");
    QCOMPARE(p.ds().date("DOB"), QDate(1970, 5, 6));
    // Compared as raw bytes, so the picture must be copied unchanged, not decoded and saved again.
    QCOMPARE(p.ds().value("Pix").toByteArray(), pix);
    // dated yesterday: the copy is dated today
    p.goTo("Zed");
    click(f, "RepeatNameBtn");
    QCOMPARE(p.ds().date("EntryDate"), today);
    // the tomorrow copy again, the same day: dated today, the first record's key
    const int entry = p.ds().fieldIndex("EntryDate");
    for (int r = 0; r < p.ds().rowCount(); ++r) {
        if (p.ds().valueAt(r, entry).toDate() == today.addDays(1))
            p.ds().moveTo(r);
    }
    QCOMPARE(p.ds().date("EntryDate"), today.addDays(1));
    click(f, "RepeatNameBtn");
    // The refusal appears as exactly one error dialog.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).size(), 1);
    // the refused copy waits to be edited or cancelled; nothing more was stored
    QCOMPARE(p.ds().state(), Table::Dataset::State::Insert);
    p.ds().cancel();
    // "All" shows every record. Two Lees and two Zeds means the two good copies were stored and
    // the refused third copy was not.
    choose(p.page->fieldChooser(), "All");
    QCOMPARE(p.shownValues("Surname"), (QStringList{"Lee", "Lee", "Zed", "Zed"}));
}

void TestClientActions::payCalculation()
{
    Fixture f(Fixture::EmptyTables);
    // ApplyRate 10 and I9Str 50 are the two figures the calculation reads below.
    f.writeIni("Detail", "ApplyRate", "10");
    f.writeUserValue("I9Str", "50");
    addClients(f, {client("Adams", {{"Hours", 7.5}}), client("Brown")});
    f.start();
    ClientsUnderTest p(f);
    // The calculation starts on Adams, the first row.
    QCOMPARE(p.ds().row(), 0);
    click(f, "CalcBtn");
    QCOMPARE(p.ds().valueAt(0, p.ds().fieldIndex("Pay")).toDouble(), 375.0);
    QCOMPARE(p.ds().valueAt(0, p.ds().fieldIndex("Tax")).toDouble(), 37.5);
    // on to the next client, who has no hours
    QCOMPARE(p.ds().text("Surname"), "Brown");
    click(f, "CalcBtn");
    // Brown has no hours, so the only thing shown is the request for hours.
    QCOMPARE(f.dialogs().shown(), QStringList{"Allocate Client Hours"});
    p.goTo("Adams");
    // Adams still has hours, so the message that follows can only come from the rate now being
    // empty.
    f.form()->settings().setValue("I9Str", "");
    click(f, "CalcBtn");
    QCOMPARE(f.dialogs().shown().last(), "Allocate Client Calculation Rate in Configuration");
}

void TestClientActions::sendToIncomeNumbersUniquely()
{
    Fixture f;
    // These three user values turn up as the new income record's Code, Cat and Incom.
    f.writeUserValue("I6Str", "Supplied");
    f.writeUserValue("I7Str", "Sales");
    f.writeUserValue("I8Str", "Sale");
    f.start();
    Table::Dataset &income = *f.form()->session().dataset("Income");
    // an order that is not by invoice number: its last record does not hold the highest
    income.close();
    income.setSql({"SELECT * FROM Income", "ORDER by Sourc DESC"});
    income.open();
    double highest = 0;
    const int invoice = income.fieldIndex("InvoiceNo");
    // This scan finds the highest invoice number the test expects to be followed.
    for (int r = 0; r < income.rowCount(); ++r)
        highest = qMax(highest, income.valueAt(r, invoice).toDouble());
    income.last();
    // This checks that the setup really happened: the last record is below the highest number.
    QVERIFY(income.number("InvoiceNo") < highest);
    const int before = income.rowCount();

    ClientsUnderTest p(f);
    // unpaid: the record is made, without amounts, and the user is warned
    p.goTo("Smith");
    QVERIFY(p.ds().isNull("PaidDate"));
    click(f, "SendBtn");
    // Sending switches the main form to the Income page.
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Income));
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning),
             QStringList{"PaidDate on Clients Tab shows empty !\r\n\r\nCheck these entries - the "
                         "account appears to be unpaid.\r\n\r\nNo Income has been recorded !"
                         "\r\n\r\nYou may wish to delete new the record from this page, complete "
                         "the Clients record and try again."});
    // The record is added even though the client is unpaid, and it is left in Browse, so it was
    // posted.
    QCOMPARE(income.rowCount(), before + 1);
    QCOMPARE(income.state(), Table::Dataset::State::Browse);
    QCOMPARE(income.number("InvoiceNo"), highest + 1);
    // The source is the client's first name and surname.
    QCOMPARE(income.text("Sourc"), "Margaret Smith");
    QCOMPARE(income.date("Date"), today);
    QVERIFY(income.isNull("Sales"));
    QCOMPARE(income.number("Bank"), 0.0);
    QCOMPARE(income.text("Tag"), "X");
    QCOMPARE(income.text("Code"), "Supplied");
    QCOMPARE(income.text("Cat"), "Sales");
    QCOMPARE(income.text("Incom"), "Sale");

    // paid: the amounts, and the next number
    f.form()->goToPage(Page::Clients);
    // Any client paid by EFT or cheque will do; the test does not rely on which row that is.
    QVERIFY(p.ds().locate("PaidWay", "EFT") || p.ds().locate("PaidWay", "Cheque"));
    const double pay = p.ds().number("Pay");
    const double tax = p.ds().number("Tax");
    const QString ref = p.ds().text("Ref");
    click(f, "SendBtn");
    // Still the one warning from the unpaid send, so a paid client adds none.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning).size(), 1);
    // The second send continues from the record just made: highest + 2.
    QCOMPARE(income.number("InvoiceNo"), highest + 2);
    QCOMPARE(income.number("Sales"), pay);
    QCOMPARE(income.number("Tax"), tax);
    // Bank is the sum of pay and tax, e.g. 100 + 10 = 110.
    QCOMPARE(income.number("Bank"), pay + tax);
    // The notes end with the client's Ref, after any other notes text.
    QVERIFY(income.text("Notes").endsWith("Transfered from Client Invoice # :- " + ref));
}

void TestClientActions::sendToDiary()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    p.goTo("Smith");
    // The phone is read while the Clients page is current, because the dataset cursor is what the
    // button uses.
    const QString phone = p.ds().text("Hphone");
    click(f, "ToDiaryBtn");
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Diary));
    Table::Dataset &diary = f.form()->session().diary();
    QCOMPARE(diary.date("DATE"), today);
    // The diary day gains a line starting after a line break, stamped with the date and time, then
    // the name, the home phone and a Cell label. On failure the whole day text is printed.
    QVERIFY2(diary.text("Day").contains("\r\n15/03/2026 09:30:00  Margaret Smith  Hph: " + phone
                                        + "  Cell: "),
             qPrintable(diary.text("Day")));
}

void TestClientActions::gridDoubleClick()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Lee", {{"Email", "ann@example.com"}, {"Web", "www.lee.com.au"},
                                  {"Company", "Lee Homes"}}),
                   client("Zed")});
    // A quote and a job for Lee give the Quotes and Jobs grids a row for the client, for the last
    // part of this test.
    Brelvan::Testing::addRecords(f, "Quote", {{{"QuoteNo", 1}, {"Surname", "Lee"}}});
    Brelvan::Testing::addRecords(f, "Jobs", {{{"QuoteNo", 1}, {"Surname", "Lee"}}});
    f.start();
    RecordingShell shell;
    ClientsUnderTest p(f);
    // an empty Email does nothing at all
    p.goTo("Zed");
    // Column 15 is the Email column, as the mailto result below shows; Zed's is empty.
    doubleClickCell(p, 15);
    QVERIFY(shell.opened.isEmpty());
    QCOMPARE(f.dialogs().shown(), QStringList());
    // a mail message, a web page
    p.goTo("Lee");
    doubleClickCell(p, 15);
    doubleClickCell(p, 16);
    QCOMPARE(shell.opened, (QStringList{"mailto:ann@example.com", "http://www.lee.com.au"}));
    shell.works = false;
    // Each failure gives its own numbered error, email first, in click order.
    doubleClickCell(p, 15);
    doubleClickCell(p, 16);
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             (QStringList{"Exception 06: Could Not Open Email Address.",
                          "Exception 05: Could Not Open Web Address."}));
    // any other column: the card, shown and on the clipboard
    doubleClickCell(p, 5);
    // The expected card is built with the page's own functions. The test therefore checks that the
    // card was shown and copied, and pins only its first two lines.
    const QString card = contactCard(clientRecord(p.ds()));
    QVERIFY(card.startsWith("Ann Lee\r\nLee Homes\r\n"));
    QCOMPARE(f.dialogs().shown().last(), "Added to Clipboard : - \r\n\r\n" + card);
    QCOMPARE(QGuiApplication::clipboard()->text(), card);
    // the quotes grid and the jobs figures act on the current client as the Clients grid does
    shell.works = true;
    shell.opened.clear();
    // The Clients grid is left on the Email column before the page switches. Both double clicks
    // below then open mail for Lee.
    p.grid()->setCurrentCell(p.ds().row(), 15);
    for (const auto &[name, page] : {std::pair{"QuoteGrid", Page::Quotes},
                                     std::pair{"JobsGrid2", Page::Jobs}}) {
        f.form()->goToPage(page);
        // Lets the page switch lay out the grid before a click at a fixed point inside its
        // viewport.
        QCoreApplication::processEvents();
        auto *g = f.mainForm()->findChild<DataGrid *>(name);
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
    }
    QCOMPARE(shell.opened, (QStringList{"mailto:ann@example.com", "mailto:ann@example.com"}));
}

void TestClientActions::emailAndWebButtons()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Lee", {{"Email", "ann@example.com"}, {"Web", "https://lee.com"}})});
    f.start();
    RecordingShell shell;
    ClientsUnderTest p(f);
    // each acts only from its own column
    p.grid()->setCurrentVisualColumn(16);
    click(f, "EmailBtn");
    QVERIFY(shell.opened.isEmpty());
    click(f, "IEbtn");
    p.grid()->setCurrentVisualColumn(15);
    // On the Email column the web button does nothing and the Email button opens mail. The
    // recorded order shows which click did which.
    click(f, "IEbtn");
    click(f, "EmailBtn");
    // A web address that already has a scheme opens unchanged.
    QCOMPARE(shell.opened, (QStringList{"https://lee.com", "mailto:ann@example.com"}));
    // Buttons pressed on the wrong column show nothing; they are silently ignored.
    QVERIFY(f.dialogs().shown().isEmpty());
}

void TestClientActions::copyContactAndNotes()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    p.goTo("Wilson");
    click(f, "NamesCopyNotesBtn");
    const QString text = QGuiApplication::clipboard()->text();
    // The expected text is stamped with today at 09:30, so the copy takes its time from the
    // program's clock.
    QCOMPARE(text, contactAndNotes(clientRecord(p.ds()), QDateTime(today, QTime(9, 30))));
    QVERIFY(text.startsWith("15/03/2026 09:30:00  Emma Wilson  of  Greenleaf Dental Surgery\r\n"));
}

void TestClientActions::droppedPicture()
{
    // The directory and both files are removed when dir goes out of scope.
    QTemporaryDir dir;
    const QString bmp = dir.filePath("photo.bmp");
    const QString text = dir.filePath("notes.txt");
    // Saved as BMP, so what is stored later can be compared pixel for pixel.
    QVERIFY(testImage().save(bmp));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("not a picture");
    t.close();

    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Lee"), client("Zed")});
    f.start();
    ClientsUnderTest p(f);
    // Drops on the notes panel as a whole, not only on the memo, are handled.
    QWidget *panel = f.mainForm()->findChild<QWidget *>("ClientNotesPanel");
    QVERIFY(panel);
    // two files: only the warning
    QVERIFY(dropFiles(panel, {bmp, bmp}));
    QCOMPARE(f.dialogs().shown(), QStringList{onePictureText});
    QVERIFY(p.ds().isNull("Pix"));
    QVERIFY(dropFiles(panel, {text}));
    QCOMPARE(f.dialogs().shown().last(), unsupportedPictureText);
    QVERIFY(p.ds().isNull("Pix"));
    // one picture, onto the notes: stored as PNG, every pixel as it was
    QVERIFY(dropFiles(p.page->notesMemo()->viewport(), {bmp}));
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
    const QByteArray stored = p.ds().value("Pix").toByteArray();
    QVERIFY(stored.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(stored).convertToFormat(QImage::Format_RGB32), testImage());
    auto *pix = f.mainForm()->findChild<QLabel *>("Pix");
    QVERIFY(!pix->pixmap().isNull());
    // Only the two warnings above were shown; the successful drop adds no dialog.
    QCOMPARE(f.dialogs().shown().size(), 2);
}

void TestClientActions::pictureAutoDisplay()
{
    Fixture f(Fixture::EmptyTables);
    QByteArray png;
    {
        // The buffer is closed at the end of this block, before png is used.
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        testImage().save(&b, "PNG");
    }
    addClients(f, {client("Lee", {{"Pix", png}}), client("Zed")});
    // With PixStr "No", stored pictures are not shown on moving to a client.
    f.writeUserValue("PixStr", "No");
    f.start();
    ClientsUnderTest p(f);
    auto *pix = f.mainForm()->findChild<QLabel *>("Pix");
    p.goTo("Lee");
    // Lee has a picture, but nothing is displayed until it is asked for.
    QVERIFY(pix->pixmap().isNull());
    // a click shows it
    QTest::mouseClick(pix, Qt::LeftButton);
    QVERIFY(!pix->pixmap().isNull());
    // Moving to another client clears the label.
    p.goTo("Zed");
    QVERIFY(pix->pixmap().isNull());
    // the double click asks, and Yes shows pictures with each client from then on
    f.dialogs().answer(true);
    QTest::mouseDClick(pix, Qt::LeftButton);
    QVERIFY(f.dialogs().shown().last().startsWith("Automatically showing pictures slows access "
                                                  "time"));
    // Yes is saved as PixStr "Yes", and from then on moving to Lee shows the picture.
    QCOMPARE(f.form()->settings().value("PixStr"), "Yes");
    p.goTo("Lee");
    QVERIFY(!pix->pixmap().isNull());
    // Answering No switches automatic display off again and clears the picture.
    f.dialogs().answer(false);
    QTest::mouseDClick(pix, Qt::LeftButton);
    QCOMPARE(f.form()->settings().value("Pix"), "No");
    QVERIFY(pix->pixmap().isNull());
}

void TestClientActions::cutAndPasteOnThePictureAreStored()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Lee"), client("Zed")});
    f.start();
    ClientsUnderTest p(f);
    auto *menu = f.mainForm()->findChild<ClipboardMenu *>("PopupMenu1");
    auto *pix = f.mainForm()->findChild<QLabel *>("Pix");
    // The picture label opens its menu through the program, so the test points the menu at the
    // label and triggers actions directly instead of right-clicking.
    QCOMPARE(pix->contextMenuPolicy(), Qt::CustomContextMenu);
    menu->setTarget(pix);
    // Triggers a menu action by its object name.
    auto act = [&](const char *name) { menu->findChild<QAction *>(name)->trigger(); };

    p.goTo("Lee");
    QApplication::clipboard()->setImage(testImage());
    act("PopUpPaste");
    // Read back from the table, so the paste was written through; the label shows it and the
    // record is posted.
    QCOMPARE(storedPicture(f, "Lee"), testImage());
    QVERIFY(!pix->pixmap().isNull());
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);

    // cut from one client, pasted on another: the picture moves
    QApplication::clipboard()->clear();
    act("PopUpCut");
    // Cutting empties both the stored picture and the label.
    QVERIFY(storedPicture(f, "Lee").isNull());
    QVERIFY(pix->pixmap().isNull());
    QCOMPARE(QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
             testImage());
    p.goTo("Zed");
    act("PopUpPaste");
    QCOMPARE(storedPicture(f, "Zed"), testImage());
    p.goTo("Lee");
    // Lee's picture is still gone after it was pasted on Zed, so it moved rather than being
    // copied.
    QVERIFY(pix->pixmap().isNull());

    // a picture larger than the box goes to the clipboard whole, not as the box shows it
    const QImage large = testImage().scaled(1200, 960);
    QApplication::clipboard()->setImage(large);
    act("PopUpPaste");
    // The label shows a scaled-down copy, but cutting puts the full-size image on the clipboard.
    QVERIFY(pix->pixmap().width() < large.width());
    act("PopUpCut");
    QCOMPARE(QApplication::clipboard()->image().size(), large.size());
    QVERIFY(f.dialogs().shown().isEmpty());
}

void TestClientActions::reportPickersOfferEveryForm()
{
    Fixture f;
    f.start();
    // Each picker's object name paired with the placeholder it shows while nothing is chosen.
    const QList<QPair<QString, QString>> pickers = {{"RptPicker", "Finance Reports"},
                                                    {"OtherRptCombo", "Account Reports"},
                                                    {"OtherCombo", "Other Reports"},
                                                    {"HomeRptCombo", "Home Reports"},
                                                    {"WorkRptCombo", "Work Reports"}};
    // Item counts in the same order as the pickers above.
    const QList<int> counts = {9, 2, 5, 6, 7};
    for (int i = 0; i < pickers.size(); ++i) {
        auto *c = f.mainForm()->findChild<QComboBox *>(pickers.at(i).first);
        QVERIFY(c);
        // No item is selected at start, which is why the placeholder shows.
        QCOMPARE(c->currentIndex(), -1);
        QCOMPARE(c->placeholderText(), pickers.at(i).second);
        QCOMPARE(c->count(), counts.at(i));
        // every item has its report form and is offered
        auto *model = qobject_cast<QStandardItemModel *>(c->model());
        // clientReportPickers is read by the same index, so its order must match the pickers list.
        const ClientReportPicker &spec = clientReportPickers().at(i);
        for (int r = 0; r < c->count(); ++r) {
            QVERIFY2(model->item(r)->isEnabled(), qPrintable(c->itemText(r)));
            // Each item must have a launch entry.
            QVERIFY2(clientReportLaunch(spec.items.at(r)), qPrintable(c->itemText(r)));
        }
    }
    QCOMPARE(f.mainForm()->findChild<QComboBox *>("RptPicker")->toolTip(),
             "Single client - filter for required (multiple) records;  Multiple clients - filter "
             "for one record per client.");
}

BRELVAN_TEST_MAIN(TestClientActions)
#include "tst_clientactions.moc"
