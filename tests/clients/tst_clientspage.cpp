// The Clients page's selections and the tools that find clients, through the real window.

#include "clientstest.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "platform/widgets/notesmemo.h"
#include "shell/tmainform.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTimer>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// Several expected query lists end with this one element, so an expectation is built as the SELECT
// part plus this order clause whenever the surname sort is in force.
const QStringList surnameOrder{"ORDER by Surname,FirstName,Company,EntryDate"};

// Builds a record for addClients with a fixed entry date; entries in more are inserted last and
// replace same-named keys, so a test can pass its own EntryDate or other fields over the defaults.
QVariantMap client(const QString &surname, const QString &first = QStringLiteral("Ann"),
                   const QVariantMap &more = {})
{
    QVariantMap c{{"Surname", surname}, {"FirstName", first},
                  {"EntryDate", QDate(2026, 1, 5)}};
    c.insert(more);
    return c;
}

// Answers both stages of the dual-field dialog as a user fills it in.
class DualFilterDriver
{
public:
    // The 10 ms timer keeps firing while the command under test blocks in the dialog's modal loop,
    // so the driver must be built before that command is triggered and must outlive it.
    explicit DualFilterDriver(const QList<QPair<QString, QString>> &stages) : m_stages(stages)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { step(); });
        m_timer.start(10);
    }
    // One entry per stage answered, in order, so index 0 holds what the first dialog showed.
    QStringList captions, hints;

private:
    // Answers whichever filter dialog is open on a tick, using the next unused stage, after
    // recording its title and hint text as they were before any change.
    void step()
    {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        // Ticks with no modal window, with some other window, or after every stage is used do
        // nothing, so the still-running timer is harmless between stages and afterwards.
        if (!dlg || dlg->objectName() != QLatin1String("TFilterDlg") || m_stages.isEmpty())
            return;
        // Taking the stage off the list means each stage is used once, in the order the
        // constructor was given.
        const auto [field, value] = m_stages.takeFirst();
        captions << dlg->windowTitle();
        hints << dlg->findChild<QPlainTextEdit *>("Hinter")->toPlainText();
        auto *sel = dlg->findChild<QComboBox *>("ExpSel");
        // findText gives -1 for a field not in the list, and setCurrentIndex(-1) then leaves no
        // field chosen.
        sel->setCurrentIndex(sel->findText(field));
        dlg->findChild<QLineEdit *>("ExpFilter")->setText(value);
        dlg->findChild<QAbstractButton *>("OKBtn")->click();
    }
    QList<QPair<QString, QString>> m_stages;
    QTimer m_timer;
};

// Closes the help message window once it shows.
void closeHelpWhenShown()
{
    // The zero-delay shot runs on the next pass of the event loop, which is inside the help
    // window's modal loop, so this must be called before the click that opens that window; it
    // closes whichever modal window is active at that point.
    QTimer::singleShot(0, [] {
        if (QWidget *w = QApplication::activeModalWidget())
            w->close();
    });
}

} // namespace

// Each slot builds its own Fixture and page, so no state carries from one test to the next.
class TestClientsPage : public QObject
{
    Q_OBJECT

private slots:
    void showAllClientsFindsTheEntryClient();
    void everyChooserItemSelects();
    void invoiceNumberFilter();
    void everySortOrderRuns();
    void birthdayTagging_data();
    void birthdayTagging();
    void hideDuplicatesComparesOnlyNeighbours();
    void noteSearchThenNext();
    void locateSurnameIgnoresCase();
    void dualFieldFilter();
    void dualFieldFilterAborted();
    void listingOfCodesAndCategories();
    void filteringDemonstration();
};

// Stores the ID of record 5 as the EntryStr setting and moves the chooser off All; showAllClients
// must put the chooser back to index 0, query every client in surname order and make the stored
// client current again.
void TestClientsPage::showAllClientsFindsTheEntryClient()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    p.ds().moveTo(5);
    const QString id = p.ds().text("ID");
    f.form()->settings().setValue("EntryStr", id);
    choose(p.page->fieldChooser(), "Tag");
    p.clients()->showAllClients();
    QCOMPARE(p.page->fieldChooser()->currentIndex(), 0);
    QCOMPARE(p.ds().sql(), QStringList{"SELECT * FROM Names"} + surnameOrder);
    QCOMPARE(p.ds().text("ID"), id);
    // no such client: the first record, and nothing said
    const int shown = f.dialogs().shown().size();
    f.form()->settings().setValue("EntryStr", "nobody");
    p.clients()->showAllClients();
    QCOMPARE(p.ds().row(), 0);
    QCOMPARE(f.dialogs().shown().size(), shown);
}

// For each of the 34 chooser items, typing "e" must run a query without raising any dialog; the
// two items skipped below are covered by their own tests.
void TestClientsPage::everyChooserItemSelects()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    QComboBox *sel = p.page->fieldChooser();
    QCOMPARE(sel->count(), 34);
    auto *model = qobject_cast<QStandardItemModel *>(sel->model());
    // the birthday walk and the invoice number have their own tests
    const QHash<QString, QPair<QStringList, int>> own = {
        {"All", {QStringList{"SELECT * FROM Names"} + surnameOrder, 0}},
        {"DOB", {{"SELECT * FROM Names", "ORDER by DOB,Surname,FirstName"}, 29}},
        {"EntryDate", {{"SELECT * FROM Names", "ORDER by EntryDate"}, 7}},
        {"PaidDate", {{"SELECT * FROM Names", "ORDER by PaidDate,Company,Surname,FirstName"},
                      39}},
    };
    for (int i = 0; i < sel->count(); ++i) {
        const QString item = sel->itemText(i);
        QVERIFY2(model->item(i)->isEnabled(), qPrintable(item));
        if (item == QLatin1String("DOB Tool") || item == QLatin1String("InvNo"))
            continue;
        choose(sel, item);
        p.page->filterEdit()->setText("e");
        QVERIFY2(p.ds().isOpen(), qPrintable(item));
        QVERIFY2(f.dialogs().shown().isEmpty(), qPrintable(f.dialogs().shown().join('|')));
        // Items in own ignore the typed text: first holds the expected query, second the grid
        // column made current.
        if (own.contains(item)) {
            QCOMPARE(p.ds().sql(), own.value(item).first);
            QCOMPARE(p.grid()->currentVisualColumn(), own.value(item).second);
        } else {
            const QString field = item == QLatin1String("Tag") ? "Tag" : item;
            QCOMPARE(p.ds().sql(), (QStringList{"SELECT * FROM Names WHERE " + field
                                                    + " LIKE \"%e%\""}
                                    + surnameOrder));
        }
        // any choice but All ticks the toggle; All leaves it ticked
        QVERIFY2(p.page->toggle()->isChecked() || i == 0, qPrintable(item));
    }
    // a containment search finds what it says
    choose(sel, "Company");
    p.page->filterEdit()->setText("Dental");
    QCOMPARE(p.shownValues("Company"), QStringList{"Greenleaf Dental Surgery"});
}

// Starts from the page's initial filter text "y"; choosing InvNo replaces text that is not a
// number with 1, runs an equality query on Ref split into three elements and moves the grid to
// column 41.
void TestClientsPage::invoiceNumberFilter()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    QCOMPARE(p.page->filterEdit()->text(), "y");
    choose(p.page->fieldChooser(), "InvNo");
    // "y" is no number: the filter becomes 1 and invoice 1 shows
    QCOMPARE(p.page->filterEdit()->text(), "1");
    // The query here is three elements: the WHERE clause up to the equals sign, the number, and
    // the order clause.
    QCOMPARE(p.ds().sql(), (QStringList{"SELECT * FROM Names WHERE Ref = ", "1", "Order by Ref"}));
    QCOMPARE(p.shownValues("Ref"), QStringList{"1"});
    QCOMPARE(p.clients()->clientField(), "Ref");
    QCOMPARE(p.grid()->currentVisualColumn(), 41);
    p.page->filterEdit()->setText("12");
    QCOMPARE(p.shownValues("Ref"), QStringList{"12"});
    // on the way to a negative number the shown client stays; digits then letters warn
    p.page->filterEdit()->setText("-");
    QCOMPARE(p.shownValues("Ref"), QStringList{"12"});
    QVERIFY(f.dialogs().shown().isEmpty());
    p.page->filterEdit()->setText("12a");
    QCOMPARE(p.shownValues("Ref"), QStringList{"12"});
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning).size(), 1);
}

// Each of the 24 sort items must run a plain SELECT ordered by the item's own text, except InvNo,
// which orders by Ref; every run keeps all 40 records.
void TestClientsPage::everySortOrderRuns()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    QComboBox *sort = p.page->sortChooser();
    QCOMPARE(sort->count(), 24);
    // Index 18 is the default sort, the one locateSurnameIgnoresCase expects to be restored.
    QCOMPARE(sort->currentIndex(), 18);
    for (int i = 0; i < sort->count(); ++i) {
        const QString item = sort->itemText(i);
        choose(sort, item);
        const QString order = item == QLatin1String("InvNo") ? "Ref" : item;
        QCOMPARE(p.ds().sql(), (QStringList{"SELECT * FROM Names", "ORDER by " + order}));
        QCOMPARE(p.ds().rowCount(), 40);
    }
    choose(sort, "InvNo");
    // In Ref order invoices 1, 2 and 3 sit at rows 5 to 7, so five records come before invoice 1.
    QCOMPARE(p.shownValues("Ref").mid(5, 3), (QStringList{"1", "2", "3"}));
}

// Worked numbers: from day 22, March30 is 8 days ahead and tagged while April1, 10 days ahead, is
// not; from day 25, April1 is 7 days ahead and tagged too; April15 and February are never tagged.
void TestClientsPage::birthdayTagging_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QStringList>("tagged");
    QTest::newRow("25th: this month and early next") << 25 << QStringList{"April1", "March30"};
    QTest::newRow("22nd: this month only") << 22 << QStringList{"March30"};
}

// The clock is fixed on the given March day at 09:00; the DOB Tool tags clients by birthday and
// leaves the chooser on Tag with filter "y", so the grid lists just the tagged clients.
void TestClientsPage::birthdayTagging()
{
    QFETCH(int, day);
    Fixture f(Fixture::EmptyTables);
    f.setNow(QDateTime(QDate(2026, 3, day), QTime(9, 0)));
    // NoBirthday is stored already tagged but never appears in the expected list, which shows the
    // tool clears tags it did not set.
    addClients(f, {client("March30", "A", {{"DOB", QDate(1970, 3, 30)}}),
                   client("April1", "A", {{"DOB", QDate(1982, 4, 1)}}),
                   client("April15", "A", {{"DOB", QDate(1982, 4, 15)}}),
                   client("February", "A", {{"DOB", QDate(1990, 2, 10)}}),
                   client("NoBirthday", "A", {{"Tag", "y"}})});
    f.start();
    ClientsUnderTest p(f);
    choose(p.page->fieldChooser(), "DOB Tool");
    QCOMPARE(p.page->fieldChooser()->currentText(), "Tag");
    QCOMPARE(p.page->filterEdit()->text(), "y");
    QTEST(p.shownValues("Surname"), "tagged");
    QCOMPARE(p.ds().row(), 0);
    QVERIFY(f.dialogs().shown().isEmpty());
}

// Three Ann Lee records differ only in Ref, entry date and, for Ref 4, company; hiding duplicates
// compares each record with the one next to it in the current sort.
void TestClientsPage::hideDuplicatesComparesOnlyNeighbours()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Lee", "Ann", {{"Ref", 1}}),
                   client("Lee", "Ann", {{"Ref", 3}, {"EntryDate", QDate(2026, 2, 1)}}),
                   client("Zed", "Bob", {{"Ref", 2}}),
                   client("Lee", "Ann", {{"Ref", 4}, {"Company", "Lee Homes"}})});
    f.start();
    ClientsUnderTest p(f);
    // by invoice number the two Ann Lees are not neighbours: both stay
    choose(p.page->sortChooser(), "InvNo");
    // The check leaves the chooser on Tag, so the grid shows what survives as the tagged set.
    click(f, "ChekBtn");
    QCOMPARE(p.page->fieldChooser()->currentText(), "Tag");
    QCOMPARE(p.shownValues("Ref"), (QStringList{"1", "2", "3", "4"}));
    // by name they are: the second goes; another company is another client
    choose(p.page->fieldChooser(), "All");
    choose(p.page->sortChooser(), "Surname,FirstName,Company,EntryDate");
    click(f, "ChekBtn");
    // In name order the rows run Ref 1, 3, 4, 2; Ref 3 matches its neighbour Ref 1 despite a later
    // entry date and is hidden, while Ref 4 differs by company and stays.
    QCOMPARE(p.shownValues("Ref"), (QStringList{"1", "4", "2"}));
    QVERIFY(f.dialogs().shown().isEmpty());
}

// The prompt is answered with "gutter", which only Young's notes hold, after a CRLF line break;
// the search makes Young current, selects the word in the memo and keeps the text in noteSearch.
void TestClientsPage::noteSearchThenNext()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("Adams", "A", {{"Notes", "Dog in the yard."}}),
                   client("Brown", "B"),
                   client("Young", "C", {{"Notes", "First visit.\r\nClean the gutter too."}})});
    f.start();
    ClientsUnderTest p(f);
    f.dialogs().answer("gutter");
    click(f, "NamesNoteSrchBtn");
    QCOMPARE(p.ds().text("Surname"), "Young");
    QCOMPARE(p.page->notesMemo()->textCursor().selectedText(), "gutter");
    QCOMPARE(f.form()->values().noteSearch, "gutter");
    // With no later match, Next shows the message and returns to the first record rather than
    // staying on Young.
    click(f, "NamesNextNoteBtn");
    QCOMPARE(f.dialogs().shown().last(),
             "No more entries were found,  click Next button to re-search.");
    QCOMPARE(p.ds().row(), 0);
    // a cancelled prompt searches for the last text again
    f.dialogs().answerCancel();
    click(f, "NamesNoteSrchBtn");
    QCOMPARE(p.ds().text("Surname"), "Young");
    QCOMPARE(f.form()->values().noteSearch, "gutter");
}

// The sort is set to InvNo first to show that locating resets the sort to index 18 and requeries
// in surname order before searching.
void TestClientsPage::locateSurnameIgnoresCase()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    choose(p.page->sortChooser(), "InvNo");
    f.dialogs().answer("PATEL");
    click(f, "LocateAsurname");
    QCOMPARE(f.dialogs().shown().last(), "Case INSENSITIVE Search");
    QCOMPARE(p.page->sortChooser()->currentIndex(), 18);
    QCOMPARE(p.ds().sql(), QStringList{"SELECT * FROM Names"} + surnameOrder);
    QCOMPARE(p.ds().text("Surname"), "Patel");
    // The located text is kept in the same noteSearch value that the note search uses.
    QCOMPARE(f.form()->values().noteSearch, "PATEL");
    // with a previous text the caption is upper case; no match moves nothing and says nothing
    f.dialogs().answer("nobody");
    click(f, "LocateAsurname");
    QCOMPARE(f.dialogs().shown().last(), "CASE INSENSITIVE Search");
    QCOMPARE(p.ds().row(), 0);
}

// The command is triggered from the Diary page and must switch to the Clients page; each filter
// dialog is answered by the driver, first Code then Cat.
void TestClientsPage::dualFieldFilter()
{
    Fixture f;
    f.start();
    QAction *command = f.form()->menuAction("Clients Dual Field Filtering");
    QVERIFY(command->isEnabled());
    f.form()->goToPage(Page::Diary);
    DualFilterDriver driver({{"Code", "Com"}, {"Cat", "New"}});
    command->trigger();
    ClientsUnderTest p(f);
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Clients));
    QCOMPARE(driver.captions, (QStringList{" Dual Field Filtering Stage 1",
                                           " Dual Field Filtering - Stage 2"}));
    QVERIFY(driver.hints.value(0).contains(
        "NB - You cannot Filter using the Tag, DOB or InvNo Fields."));
    QVERIFY(driver.hints.value(1).startsWith("The example :- say you want to find all the "
                                             "records in field \"Surname\" = Smith"));
    // Both field names and values are double-quoted and joined with AND, followed by the surname
    // order.
    QCOMPARE(p.ds().sql(),
             QStringList{"SELECT * from Names WHERE \"Code\" = \"Com\" AND \"Cat\" = \"New\""}
                 + surnameOrder);
    QVERIFY(p.ds().rowCount() > 0);
    for (int r = 0; r < p.ds().rowCount(); ++r) {
        QCOMPARE(p.shownValues("Code").at(r), "Com");
        QCOMPARE(p.shownValues("Cat").at(r), "New");
    }
    // the shown clients are tagged, every other client's tag cleared
    const int found = p.ds().rowCount();
    QCOMPARE(p.shownTags(), QStringList(found, "y"));
    QCOMPARE(p.page->fieldChooser()->currentText(), "Tag");
    // Reapplying the Tag selection gives the same count, so no client outside the filter still
    // carries a tag.
    p.page->applySelection();
    QCOMPARE(p.ds().rowCount(), found);
}

// The second stage gets an empty value, which aborts with one message even though the first stage
// was filled; the query stays on all clients.
void TestClientsPage::dualFieldFilterAborted()
{
    Fixture f;
    f.start();
    ClientsUnderTest p(f);
    DualFilterDriver driver({{"Surname", "Smith"}, {"Cat", ""}});
    f.form()->menuAction("Clients Dual Field Filtering")->trigger();
    QCOMPARE(f.dialogs().shown(), QStringList{"Process Aborted !"});
    // every client still shown, and so every client tagged
    QCOMPARE(p.ds().sql(), QStringList{"SELECT * FROM Names"} + surnameOrder);
    QCOMPARE(p.shownTags(), QStringList(40, "y"));
}

// Three clients form two code, category and group combinations; the listing counts records per
// combination in padded, tab-separated columns, with Com and New counted twice.
void TestClientsPage::listingOfCodesAndCategories()
{
    Fixture f(Fixture::EmptyTables);
    addClients(f, {client("A", "a", {{"Code", "Com"}, {"Cat", "New"}}),
                   client("B", "b", {{"Code", "Res"}, {"Cat", "Reg"}, {"Group", "G1"}}),
                   client("C", "c", {{"Code", "Com"}, {"Cat", "New"}})});
    f.start();
    ClientsUnderTest p(f);
    choose(p.page->sortChooser(), "ID,EntryDate");
    // Queued before the click because the help window is modal and the click does not return until
    // it closes.
    closeHelpWhenShown();
    click(f, "ListNamesBtn");
    QCOMPARE(f.form()->values().helpMessage,
             "Clients  Grouping :\r\nRecords\tCODE\t\tCAT\t\tGROUP\r\n\r\n"
             "2     \t\tCom     \t\tNew  \t\t        \r\n"
             "1   \t\tRes     \t\tReg  \t\tG1      ");
    // the order chosen before comes back
    QCOMPARE(p.page->sortChooser()->currentText(), "ID,EntryDate");
    // The ID,EntryDate order chosen before the listing is requeried afterwards, not left on the
    // listing's own order.
    QCOMPARE(p.ds().sql(), (QStringList{"SELECT * FROM Names", "ORDER by ID,EntryDate"}));
}

// Adds two clients to the full fixture; answering No to the opening question must leave the Diary
// page current with nothing else shown.
void TestClientsPage::filteringDemonstration()
{
    Fixture f;
    addClients(f, {client("Grafton", "Sam", {{"Wcity", "South Grafton"}, {"Code", "b"}}),
                   client("Eastwood", "Ian", {{"Company", "East Paints"}})});
    // No: nothing moves
    f.start();
    ClientsUnderTest p(f);
    const int all = p.ds().rowCount();
    f.form()->goToPage(Page::Diary);
    const int diary = f.form()->pages()->currentIndex();
    f.dialogs().answer(false);
    f.form()->menuAction("Client Filtering")->trigger();
    QVERIFY(f.dialogs().shown().first().startsWith(
        "Do you wish to progress through a demo of some basic filtering?"));
    QCOMPARE(f.form()->pages()->currentIndex(), diary);

    // Yes: at each message, what the previous step left on the grid
    QStringList seen;
    // The handler runs as each message appears, so every entry records the WHERE part of the
    // query, or "all", and the current grid column as the previous step left them; it captures
    // locals by reference.
    f.dialogs().setMessageHandler([&](const QString &) {
        const QString sql = p.ds().sql().first();
        const qsizetype where = sql.indexOf("WHERE");
        seen << (where < 0 ? QStringLiteral("all") : sql.mid(where)) + " @"
                    + QString::number(p.grid()->currentVisualColumn());
    });
    f.dialogs().answer(true);
    f.form()->menuAction("Client Filtering")->trigger();
    // Cleared before the locals it captures go out of scope, so later messages do not reach the
    // lambda.
    f.dialogs().setMessageHandler({});
    QCOMPARE(f.dialogs().shown().last(), "END of this Demonstration.");
    // The first recorded entry is left out of the comparison; the rest trace the demo from the Tag
    // filter through company text typed a letter at a time back to all clients.
    QCOMPARE(seen.mid(1), (QStringList{"WHERE Tag LIKE \"%y%\" @0",
                                       "WHERE Surname LIKE \"%y%\" @5",
                                       "all @0",
                                       "WHERE Code LIKE \"%b%\" @1",
                                       "WHERE Company LIKE \"%E%\" @8",
                                       "WHERE Company LIKE \"%Ea%\" @8",
                                       "WHERE Wcity LIKE \"%South Grafton%\" @19",
                                       "all @0"}));
    // After the demo every record is shown again and the chooser is back on its first item, with
    // no error dialog along the way.
    QCOMPARE(p.ds().rowCount(), all);
    QCOMPARE(p.page->fieldChooser()->currentIndex(), 0);
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
}

BRELVAN_TEST_MAIN(TestClientsPage)
#include "tst_clientspage.moc"
