/*
 * Qt Test cases that drive record pages of the running main form with real key and mouse events,
 * then check what reached the dataset, the grid, the stored table and the dialogs. A Fixture
 * starts the program over a data folder; helpers such as writeOffice and writeTags change stored
 * records first, so they must run before f.start(). The number filter tests choose Office in the
 * field chooser, type into the filter and compare the dataset's SQL and row counts before and
 * after. The grid menu test right-clicks cells and checks that copy, paste and cut act on the
 * clicked record.
 */
#include "books/bookspage.h"
#include "clients/clientspage.h"
#include "data/schema.h"
#include "data/ui/recordpage.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/shapebutton.h"
#include "shell/tmainform.h"
#include "testing/fixture.h"
#include "../../storedrecords.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QMenu>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressDialog>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::storedValues;
using Brelvan::Testing::writeTags;

namespace {

// Ties a page's object name to its table and to the Page value that shows it.
struct PageInfo
{
    const char *page;  // object name of the page
    const char *table;
    Brelvan::Page tab;
};

const PageInfo pages[] = {
    {"ClientsPage", "Names", Brelvan::Page::Clients},
    {"ExpensesPage", "Expense", Brelvan::Page::Expenses},
    {"IncomePage", "Income", Brelvan::Page::Income},
};

// Linear search of pages; an unknown name ends the run through qFatal, so no value is returned
// after the loop.
const PageInfo &info(const QString &page)
{
    for (const PageInfo &p : pages) {
        if (page == QLatin1String(p.page))
            return p;
    }
    qFatal("no such page");
}

struct PageUnderTest
{
    // The page is found by object name, then its tab is shown and events are processed so the page
    // is on screen before a test reads its dataset.
    PageUnderTest(Fixture &f, const QString &name) : f(f), pi(info(name))
    {
        page = f.mainForm()->findChild<RecordPage *>(name);
        Q_ASSERT(page);
        f.form()->goToPage(pi.tab);
        QCoreApplication::processEvents();
    }
    Table::Dataset &ds() const { return page->dataset(); }
    DataGrid *grid() const { return page->grid(); }
    // The Tag text of each dataset row in row order; a null value gives an empty string.
    QStringList shownTags() const
    {
        QStringList t;
        const int f = ds().fieldIndex("Tag");
        for (int r = 0; r < ds().rowCount(); ++r)
            t << ds().valueAt(r, f).toString();
        return t;
    }

    // Held by reference, so the Fixture must outlive this object.
    Fixture &f;
    // Refers into the static pages array, so it stays valid for the whole run.
    const PageInfo &pi;
    RecordPage *page = nullptr;
};

} // namespace

class TestRecordPageInput : public QObject
{
    Q_OBJECT

private slots:
    void numberFilterThatIsNoNumberKeepsTheRecords_data();
    void numberFilterThatIsNoNumberKeepsTheRecords();
    void numberFilterTypedKeyByKey();
    void gridMenuWorksOnTheClickedCell_data();
    void gridMenuWorksOnTheClickedCell();
};

// every item of the field chooser gives a query the engine takes (reserved-looking field
// names such as Group included), numbers with "1" for the filter
namespace {

// Before start: the Office amount of the first records in key order.
void writeOffice(const Fixture &f, const QList<double> &amounts)
{
    // The folder is opened directly, without the running program; the Expense table needs at least
    // as many records as amounts, taken from the first record on.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(QStringLiteral("Expense"));
    ds.open();
    Table::Dataset::Walk walk(ds);
    ds.first();
    // whole records as the tools leave them, so leaving one warns of nothing
    for (double a : amounts) {
        ds.edit();
        for (const char *f : {"Other", "Phone", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "Tax"})
            ds.setValue(f, QVariant());
        ds.setValue("Office", a);
        ds.setValue("Bank", a);
        ds.post();
        ds.next();
    }
    // The posted edits are committed through the walk once all amounts are written, before the
    // dataset closes.
    walk.commit();
    ds.close();
}

// Office chosen in the field chooser as a user chooses it; the filter has the focus after.
QLineEdit *chooseOffice(PageUnderTest &p)
{
    QComboBox *sel = p.page->fieldChooser();
    const int office = sel->findText("Office");
    sel->setCurrentIndex(office);
    // setCurrentIndex does not emit activated, so it is emitted here to run the page's handling of
    // a user's choice.
    emit sel->activated(office);
    QLineEdit *filter = p.page->filterEdit();
    filter->setFocus();
    // With the text selected, the first typed key replaces it.
    filter->selectAll();
    return filter;
}

} // namespace

void TestRecordPageInput::numberFilterThatIsNoNumberKeepsTheRecords_data()
{
    // typed into the Office filter after its text is selected: the part before the last key
    // selects as usual; the last key's text is what must leave the records alone
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("warned");
    // These first rows can still begin a number, so no warning is expected; each later row turns
    // invalid on its last key, e.g. "1.2" is typed first, then "." gives two points.
    QTest::newRow("lone minus waits") << "-" << false;
    QTest::newRow("lone point waits") << "." << false;
    QTest::newRow("minus and point wait") << "-." << false;
    QTest::newRow("letters after digits") << "12a" << true;
    QTest::newRow("a condition") << "1 OR 1" << true;
    QTest::newRow("two points") << "1.2." << true;
}

void TestRecordPageInput::numberFilterThatIsNoNumberKeepsTheRecords()
{
    QFETCH(QString, typed);
    QFETCH(bool, warned);
    Fixture f;
    f.start();
    PageUnderTest p(f, "ExpensesPage");
    QLineEdit *filter = chooseOffice(p);
    QCOMPARE(filter->text(), QStringLiteral("1"));
    QCOMPARE(QApplication::focusWidget(), filter);
    // All keys but the last; the SQL and row count reached here are the baseline that the last key
    // must leave unchanged.
    QTest::keyClicks(filter, typed.chopped(1));
    const QStringList sql = p.ds().sql();
    const int rows = p.ds().rowCount();
    QVERIFY(p.ds().isOpen());
    // Dialogs of earlier keys are dropped, so only the last key's warning counts.
    f.dialogs().clearShown();
    // Sent to whatever holds the focus, as a user's key would be.
    QTest::keyClicks(QApplication::focusWidget(), typed.right(1));
    // The rejected text stays in the filter.
    QCOMPARE(filter->text(), typed);
    QVERIFY(p.ds().isOpen());
    QCOMPARE(p.ds().sql(), sql);
    QCOMPARE(p.ds().rowCount(), rows);
    QCOMPARE(p.grid()->model()->rowCount(), rows);
    const QStringList shown = f.dialogs().shown();
    if (warned)
        QCOMPARE(shown, QStringList{"\"" + typed + "\" is not a number.\r\n\r\nOffice holds "
                                    "numbers: type one, such as 120 or -12.50, to show the "
                                    "records holding it."});
    else
        QVERIFY(shown.isEmpty());
    // Beyond the optional warning, no error dialog may appear.
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
}

void TestRecordPageInput::numberFilterTypedKeyByKey()
{
    Fixture f;
    // The first three records get -12.5, 0.5 and -12.5, so the -12.5 filter matches at least two
    // rows.
    writeOffice(f, {-12.5, 0.5, -12.5});
    f.start();
    PageUnderTest p(f, "ExpensesPage");
    QLineEdit *filter = chooseOffice(p);
    QTest::keyClicks(QApplication::focusWidget(), "-12.5");
    // The second SQL entry carries the filter value; value() gives an empty string if the list is
    // shorter.
    QCOMPARE(p.ds().sql().value(1), QStringLiteral("-12.5"));
    // Counts stored Office values equal to amount; empty values are skipped so a null is not read
    // as 0.
    const auto stored = [&f](double amount) {
        int n = 0;
        for (const QString &v : storedValues(f, "Expense", "Office"))
            n += !v.isEmpty() && v.toDouble() == amount;
        return n;
    };
    QVERIFY(stored(-12.5) >= 2);
    QCOMPARE(p.ds().rowCount(), stored(-12.5));
    QCOMPARE(p.grid()->currentFieldName(), QStringLiteral("Office"));
    filter->selectAll();
    // "." alone waits, then ".5" filters on 0.5.
    QTest::keyClicks(QApplication::focusWidget(), ".5");
    QCOMPARE(p.ds().rowCount(), stored(0.5));
    QCOMPARE(p.ds().number("Office"), 0.5);
    QVERIFY(f.dialogs().shown().isEmpty());
    // a word still becomes the first number, as choosing the item does
    filter->selectAll();
    // "x" is no number and gives way to "1".
    QTest::keyClicks(QApplication::focusWidget(), "x");
    QCOMPARE(filter->text(), QStringLiteral("1"));
    QVERIFY(p.ds().isOpen());
}

namespace {

// Maps a field name to a model column through the dataset model's column list; -1 if the grid does
// not show it.
int columnOf(const DataGrid *grid, const QString &field)
{
    for (int c = 0; c < grid->model()->columnCount(); ++c) {
        if (grid->datasetModel()->column(c).field == field)
            return c;
    }
    return -1;
}

// A right click on a cell as the window system delivers it; the menu that opened, if any.
QMenu *rightClick(Fixture &f, DataGrid *grid, int row, int column)
{
    const QModelIndex idx = grid->model()->index(row, column);
    grid->scrollTo(idx);
    // The click goes to the window, so the cell's centre is mapped from viewport to main form
    // coordinates.
    const QPoint at = grid->viewport()->mapTo(f.mainForm(), grid->visualRect(idx).center());
    QTest::mouseClick(f.mainForm()->windowHandle(), Qt::RightButton, {}, at);
    // Null when no popup is open or the popup is not a QMenu.
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

void clickItem(QMenu *menu, const char *name)
{
    QAction *a = menu->findChild<QAction *>(name);
    QVERIFY2(a, name);
    // Clicked at the centre of the action's geometry, as a user would click the item.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
}

} // namespace

void TestRecordPageInput::gridMenuWorksOnTheClickedCell_data()
{
    QTest::addColumn<QString>("gridName");
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("readOnlyField"); // a column the menu must not write
    // The tab numbers become Page values at the goToPage call.
    QTest::newRow("Clients") << "NamesGrid" << "Names" << 1 << QString();
    QTest::newRow("Paint") << "PaintGrid" << "Paint" << 2 << QString();
    QTest::newRow("Expenses") << "ExpendGrid" << "Expense" << 5 << QString();
    QTest::newRow("Wages") << "WagesGrid" << "Wages" << 8 << "Year";
}

void TestRecordPageInput::gridMenuWorksOnTheClickedCell()
{
    QFETCH(QString, gridName);
    QFETCH(QString, table);
    QFETCH(int, tab);
    QFETCH(QString, readOnlyField);
    Fixture f;
    writeTags(f, table, {"y"});
    f.start();
    f.form()->goToPage(Brelvan::Page(tab));
    QCoreApplication::processEvents();
    auto *grid = f.mainForm()->findChild<DataGrid *>(gridName);
    QVERIFY(grid);
    Table::Dataset &ds = *grid->dataset();
    const int tagColumn = columnOf(grid, "Tag");
    QVERIFY(tagColumn >= 0);
    int from = -1;
    int to = -1;
    // from is the first row tagged "y", to the first untagged row after row 0; e.g. tags
    // "y","","y" give from 0 and to 1.
    for (int r = 0; r < ds.rowCount(); ++r) {
        const bool tagged = ds.valueAt(r, ds.fieldIndex("Tag")).toString() == "y";
        if (tagged && from < 0)
            from = r;
        else if (!tagged && to < 0 && r > 0)
            to = r;
    }
    QVERIFY(from >= 0 && to >= 0);
    // Counts stored "y" tags: one at the start, two after the paste, one after the cut.
    const auto storedTags = [&] { return storedValues(f, table, "Tag").count("y"); };

    QMenu *menu = rightClick(f, grid, from, tagColumn);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1"));
    QCOMPARE(ds.row(), from);
    QCOMPARE(grid->currentFieldName(), QStringLiteral("Tag"));
    // Cleared so that reading "y" afterwards proves the copy.
    QApplication::clipboard()->clear();
    clickItem(menu, "PopUpCopy");
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("y"));

    // another record's cell: the cursor goes there first and the paste is posted
    menu = rightClick(f, grid, to, tagColumn);
    QVERIFY(menu);
    QCOMPARE(ds.row(), to);
    clickItem(menu, "PopUpPaste");
    QCOMPARE(ds.text("Tag"), QStringLiteral("y"));
    QCOMPARE(ds.state(), Table::Dataset::State::Browse);
    QCOMPARE(storedTags(), 2);

    // the cell being edited opens the same menu, not its editor's own
    QCOMPARE(QApplication::focusWidget(), grid->cellEditor());
    menu = rightClick(f, grid, to, tagColumn);
    QVERIFY(menu);
    QCOMPARE(menu->objectName(), QStringLiteral("PopupMenu1"));
    clickItem(menu, "PopUpCut");
    QCOMPARE(ds.text("Tag"), QString());
    QCOMPARE(storedTags(), 1);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("y"));

    // Pasting "1999" into a read-only column must leave its value unchanged and the dataset out of
    // edit state.
    if (!readOnlyField.isEmpty()) {
        const int c = columnOf(grid, readOnlyField);
        const QString before = ds.valueAt(to, ds.fieldIndex(readOnlyField)).toString();
        QApplication::clipboard()->setText("1999");
        menu = rightClick(f, grid, to, c);
        QVERIFY(menu);
        clickItem(menu, "PopUpPaste");
        QCOMPARE(ds.valueAt(to, ds.fieldIndex(readOnlyField)).toString(), before);
        QVERIFY(!ds.isEditing());
    }
    // No error dialog may appear during the whole sequence.
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
}

BRELVAN_TEST_MAIN(TestRecordPageInput)
#include "tst_recordpageinput.moc"
