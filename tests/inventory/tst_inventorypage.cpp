/*
 * Tests of the Inventory page, driven through the real main window. Each test fills the Inventory
 * table through a Fixture, calls start, then opens the page as a PageUnderTest. It acts only
 * through named buttons, the field chooser, the filter edit, the grid and menu actions. It then
 * checks three things: the page's dataset, the footer edits, and the rows the table actually
 * stored. The small helpers in the anonymous namespace look up a stored lot by ID and DateIn, read
 * a footer edit, click a named button, pick a combo item as a user would, and type into the page
 * filter.
 */
#include "../recordpagetest.h"
#include "data/formats.h"
#include "inventory/inventreport.h"
#include "platform/report/memorysource.h"
#include "platform/report/report.h"
#include "platform/widgets/shapebutton.h"
#include "testing/fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::addRecords;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::PageUnderTest;
using Brelvan::Testing::storedRecords;
using Brelvan::Testing::storedValues;

namespace {

// One message is expected per Sum whenever a lot sells more than it bought. F is the only such lot
// in sumWorksOutEveryLot, so shown() must hold exactly this one entry, with its lines joined by CR
// LF.
const QString oversold = QStringLiteral(
    "Can not sell more than is on hand.\r\nSee record whose Tag is now marked with S");

// A lot bought on 1 March 2026: its item number and what else is given.
QVariantMap lot(const QString &id, const QVariantMap &more = {})
{
    // The caller's fields are copied first and ID is inserted after, so an ID inside more is
    // replaced by id.
    QVariantMap r = more;
    r.insert("ID", id);
    // DateIn is added only when more lacks one, so a lot such as INV002 can carry its own date.
    if (!r.contains("DateIn"))
        r.insert("DateIn", QDate(2026, 3, 1));
    return r;
}

// ID alone does not pick a row once a lot has been replicated, because the copies share the ID and
// differ only in DateIn.
QVariantMap stored(const Fixture &f, const QString &id, const QDate &in = QDate(2026, 3, 1))
{
    for (const QVariantMap &r : storedRecords(f, "Inventory", "ID", id)) {
        if (r.value("DateIn").toDate() == in)
            return r;
    }
    // An empty map means no stored lot has this ID and date, which replicate tests with isEmpty.
    return {};
}

QString footer(const PageUnderTest &p, const char *edit)
{
    // Footer edits are found by object name under the tab page, so the names passed in must be the
    // page's own.
    return p.page->tabPage()->findChild<QLineEdit *>(QString::fromLatin1(edit))->text();
}

void click(const PageUnderTest &p, const char *button)
{
    QTest::mouseClick(p.page->tabPage()->findChild<QAbstractButton *>(QString::fromLatin1(button)),
                      Qt::LeftButton);
}

void choose(QComboBox *box, const QString &item)
{
    const int i = box->findText(item);
    // findText gives -1 for an absent item, which fails the test and prints that item's text.
    QVERIFY2(i >= 0, qPrintable(item));
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt sends only on a user choice, so the signal
    // is emitted here to run the page's handler.
    emit box->activated(i);
}

void typeFilter(const PageUnderTest &p, const QString &text)
{
    QLineEdit *filter = p.page->filterEdit();
    filter->setFocus();
    // Selecting everything first makes the typed text replace what the filter held rather than add
    // to it.
    filter->selectAll();
    QTest::keyClicks(filter, text);
}

// Lots with every field the choosers look in.
QList<QVariantMap> describedLots()
{
    // INV001 and INV010 share Cat Eq and Period 2601, and only INV002 has its own DateIn, so each
    // chooser filter in the data table matches at least one lot.
    return {lot("INV001", {{"Bus", "Main St"}, {"Cat", "Eq"}, {"Code", "Access"},
                           {"Item", "Ladder 3.8m"}, {"Quantity", 1.0}, {"Cost", 400.0},
                           {"Tag", "y"}, {"Period", "2601"}, {"Year", "2026"}}),
            lot("INV002", {{"Bus", "Depot"}, {"Cat", "Con"}, {"Code", "Tape"},
                           {"Item", "Masking tape"}, {"Quantity", 48.0}, {"Cost", 5.0},
                           {"DateIn", QDate(2025, 8, 4)}, {"Period", "2503"},
                           {"Year", "2025"}}),
            lot("INV010", {{"Bus", "Depot"}, {"Cat", "Eq"}, {"Code", "Prep"},
                           {"Item", "Ladder 2.4m"}, {"Quantity", 2.0}, {"Cost", 180.0},
                           {"Period", "2601"}, {"Year", "2026"}})};
}

} // namespace

// The Inventory page: the Sum that works out every lot, replicating a lot, the selections,
// the dual-field filter and the report, driven through the real main window.
class TestInventoryPage : public QObject
{
    Q_OBJECT

private slots:
    void sumWorksOutEveryLot();
    void sumAfterReverse();
    void replicate();
    void everyChooserItemSelects_data();
    void everyChooserItemSelects();
    void dualFieldFilter();
    void periodStampOnLeavingARecord();
    void hidingClosesTheQuery();
    void report();
    void lossColours();
};

// The examples of a lot: none sold, worth less now, part sold at a gain, all sold at a
// loss and at a gain, and more sold than bought.
void TestInventoryPage::sumWorksOutEveryLot()
{
    Fixture f(Fixture::EmptyTables);
    const QVariantMap tenAtFive{{"Quantity", 10.0}, {"Cost", 5.0}};
    auto with = [&](const QVariantMap &more) {
        QVariantMap r = tenAtFive;
        r.insert(more);
        return r;
    };
    // Footer worked from these lots: six lots at 50 cost each give 300. Takings are C 24, D 40, E
    // 60 and F 72, which give 196, so exposure is 300 − 196 = 104. On hand is A 50 + B 40 + C 36 −
    // F 12 = 114. Loss is B 10 − C 10 + D 10 − F 10 = 0.
    addRecords(f, "Inventory",
               {lot("A", tenAtFive), lot("B", with({{"ValueNow", 4.0}})),
                lot("C", with({{"NoSold", 4.0}, {"SoldPrice", 6.0}})),
                lot("D", with({{"NoSold", 10.0}, {"SoldPrice", 4.0}})),
                lot("E", with({{"NoSold", 10.0}, {"SoldPrice", 6.0}, {"Loss", 10.0}})),
                lot("F", with({{"NoSold", 12.0}, {"SoldPrice", 6.0}, {"NoOnHand", 10.0}}))});
    f.start();
    PageUnderTest p(f, "Inventory");
    // Round 0 checks what the page worked out on opening. Round 1 clears the dialog record and
    // presses Sum, so the same figures and the single oversold message must come back rather than
    // accumulate.
    for (int round = 0; round < 2; ++round) {
        // worked out at start as the page shows every lot, and again by each Sum
        if (round == 1) {
            f.dialogs().clearShown();
            click(p, "TotInventBtn");
        }
        QCOMPARE(f.dialogs().shown(), QStringList{oversold});
        const QVariantMap a = stored(f, "A");
        QCOMPARE(a.value("TotalCost").toDouble(), 50.0);
        QCOMPARE(a.value("NoOnHand").toDouble(), 10.0);
        QCOMPARE(a.value("ValueOnHand").toDouble(), 50.0);
        // A lot with no sale and no ValueNow stores its loss as null, not as zero.
        QVERIFY(a.value("Loss").isNull());
        QCOMPARE(stored(f, "B").value("ValueOnHand").toDouble(), 40.0);
        QCOMPARE(stored(f, "B").value("Loss").toDouble(), 10.0);
        const QVariantMap c = stored(f, "C");
        QCOMPARE(c.value("Redeemed").toDouble(), 24.0);
        QCOMPARE(c.value("NoOnHand").toDouble(), 6.0);
        QCOMPARE(c.value("ValueNow").toDouble(), 6.0);
        QCOMPARE(c.value("ValueOnHand").toDouble(), 36.0);
        QCOMPARE(c.value("Loss").toDouble(), -10.0);
        const QVariantMap d = stored(f, "D");
        QVERIFY(d.value("NoOnHand").isNull());
        QVERIFY(d.value("ValueOnHand").isNull());
        QCOMPARE(d.value("Loss").toDouble(), 10.0);
        // E was stored with a Loss of 10, but takings of 60 above its cost of 50 clear it.
        QVERIFY(stored(f, "E").value("Loss").isNull());
        QCOMPARE(stored(f, "F").value("Tag").toString(), QStringLiteral("S"));
        // F keeps the NoOnHand it was given, which the user must put right.
        QCOMPARE(stored(f, "F").value("NoOnHand").toDouble(), 10.0);

        QCOMPARE(footer(p, "InvNo"), QStringLiteral("6"));
        QCOMPARE(footer(p, "InvCost"), formatMoney(300));
        QCOMPARE(footer(p, "InvRed"), formatMoney(196));
        QCOMPARE(footer(p, "TotExp"), formatMoney(104));
        QCOMPARE(footer(p, "InventoryOnHand"), formatMoney(114));
        QCOMPARE(footer(p, "InventoryLoss"), formatMoney(0));
        QCOMPARE(p.page->sumButton()->endColor(), ShapeButton::grey());
        QCOMPARE(p.ds().row(), p.ds().rowCount() - 1);
    }
}

void TestInventoryPage::sumAfterReverse()
{
    Fixture f;
    // The test data, not EmptyTables, is used here, with two lots tagged y for the swap to drop.
    Testing::writeTags(f, "Inventory", {"y", "y"});
    f.start();
    PageUnderTest p(f, "Inventory");
    const int all = p.ds().rowCount();
    click(p, "SwapInventBtn");
    QCOMPARE(p.ds().rowCount(), all - 2);
    QCOMPARE(footer(p, "InvNo"), QString::number(all - 2));
    double cost = 0;
    for (int r = 0; r < p.ds().rowCount(); ++r)
        cost += p.ds().valueAt(r, p.ds().fieldIndex("TotalCost")).toDouble();
    // The footer cost must equal the TotalCost of only the rows still shown, so the totals follow
    // the narrowed set.
    QCOMPARE(footer(p, "InvCost"), formatMoney(cost));
    QCOMPARE(p.page->sumButton()->endColor(), ShapeButton::grey());
}

// A copy dated a day later, to split the lot's sales over; a copy the key already holds is
// refused.
void TestInventoryPage::replicate()
{
    Fixture f(Fixture::EmptyTables);
    const QDate july1(2025, 7, 1);
    addRecords(f, "Inventory",
               {lot("INV001", {{"DateIn", july1}, {"Bus", "Depot"}, {"Code", "Access"},
                               {"Cat", "Eq"}, {"Item", "Ladder"}, {"Units", "ea"},
                               {"Cost", 400.0}, {"Quantity", 3.0}, {"ValueNow", 350.0},
                               {"NoSold", 1.0}, {"SoldPrice", 420.0},
                               {"DateOut", QDate(2025, 9, 1)}, {"Notes", "Bought at auction."},
                               {"Period", "2503"}, {"Year", "2025"}})});
    f.start();
    PageUnderTest p(f, "Inventory");
    click(p, "InventReplicBtn");
    // The copy is looked up by the original's ID and DateIn plus one day.
    const QVariantMap copy = stored(f, "INV001", july1.addDays(1));
    QVERIFY(!copy.isEmpty());
    QCOMPARE(copy.value("Tag").toString(), QStringLiteral("X"));
    const QVariantMap original = stored(f, "INV001", july1);
    // The copy keeps the lot's description and cost, while its quantities, sale, date out and
    // notes start empty for the split.
    for (const char *kept : {"Bus", "Code", "Cat", "Item", "Units", "Cost", "Period", "Year"})
        QCOMPARE(copy.value(kept), original.value(kept));
    for (const char *left : {"Quantity", "ValueNow", "NoSold", "SoldPrice", "DateOut", "Notes"})
        QVERIFY2(copy.value(left).isNull(), left);
    // After replicating, the dataset stands on the new copy.
    QCOMPARE(p.ds().date("DateIn"), july1.addDays(1));

    // the original again: its copy would be the one just made
    p.ds().first();
    QCOMPARE(p.ds().date("DateIn"), july1);
    click(p, "InventReplicBtn");
    // The copy date already exists under this ID, so one error dialog is shown.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).size(), 1);
    // No row is added, the dataset returns to Browse, and the table still stores just two rows.
    QCOMPARE(p.ds().rowCount(), 2);
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
    QCOMPARE(storedValues(f, "Inventory", "ID").size(), 2);
}

void TestInventoryPage::everyChooserItemSelects_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Tag") << "Tag" << "y";
    QTest::newRow("Bus") << "Bus" << "Depot";
    QTest::newRow("Cat") << "Cat" << "Eq";
    QTest::newRow("Code") << "Code" << "a";
    QTest::newRow("ID") << "ID" << "01";
    QTest::newRow("Item") << "Item" << "Ladder";
    QTest::newRow("Period") << "Period" << "2601";
    QTest::newRow("Year") << "Year" << "2025";
}

void TestInventoryPage::everyChooserItemSelects()
{
    QFETCH(QString, item);
    QFETCH(QString, filter);
    Fixture f(Fixture::EmptyTables);
    addRecords(f, "Inventory", describedLots());
    f.start();
    PageUnderTest p(f, "Inventory");
    auto *model = qobject_cast<QStandardItemModel *>(p.page->fieldChooser()->model());
    // The chooser's item must be enabled in its QStandardItemModel, since a disabled item could
    // not be picked by a user.
    QVERIFY(model->item(p.page->fieldChooser()->findText(item))->isEnabled());
    choose(p.page->fieldChooser(), item);
    typeFilter(p, filter);
    // expected counts stored values containing the filter text. For example, ID "01" matches
    // INV001 and INV010 but not INV002, giving 2.
    const int expected = storedValues(f, "Inventory", item).filter(filter).size();
    QVERIFY(expected > 0);
    QCOMPARE(p.ds().rowCount(), expected);
    // The chooser filter becomes a single LIKE with % on both sides and keeps the ID, DateIn,
    // DateOut order.
    QCOMPARE(p.ds().sql(),
             QStringList({QStringLiteral("SELECT * FROM Inventory WHERE %1 LIKE \"%%2%\"")
                              .arg(item, filter),
                          "ORDER by ID,DateIn,DateOut"}));
    QCOMPARE(footer(p, "InvNo"), QString::number(expected));
}

// The menu command over two fields, with the grid standing still while the dialog is up.
void TestInventoryPage::dualFieldFilter()
{
    Fixture f(Fixture::EmptyTables);
    addRecords(f, "Inventory", describedLots());
    f.start();
    PageUnderTest p(f, "Inventory");
    // Starting on the Diary page checks that the command itself brings the Inventory page forward.
    f.form()->goToPage(Page::Diary);
    QAction *command = f.form()->menuAction("Inventory Dual Field Filtering");
    QVERIFY(command->isEnabled());
    QStringList stagesShown;
    bool stillGrid = true;
    QTimer poll;
    // trigger does not return until both modal stages close, so this timer fills each stage from
    // inside. Each stage is handled once, keyed by its window title: the first with Cat Eq, the
    // second with Bus Depot.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dlg = QApplication::activeModalWidget();
        if (!dlg || dlg->objectName() != QLatin1String("TFilterDlg") || !dlg->isVisible()
            || stagesShown.contains(dlg->windowTitle()))
            return;
        stagesShown << dlg->windowTitle();
        // stillGrid stays true only if the dataset's controls were disabled at every stage.
        stillGrid = stillGrid && p.ds().controlsDisabled();
        const bool first = stagesShown.size() == 1;
        choose(dlg->findChild<QComboBox *>("ExpSel"), first ? "Cat" : "Bus");
        dlg->findChild<QLineEdit *>("ExpFilter")->setText(first ? "Eq" : "Depot");
        QTest::mouseClick(dlg->findChild<QAbstractButton *>("OKBtn"), Qt::LeftButton);
    });
    poll.start(5);
    command->trigger();
    poll.stop();

    QCOMPARE(stagesShown.size(), 2);
    QVERIFY(stillGrid);
    QVERIFY(!p.ds().controlsDisabled());
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Inventory));
    QCOMPARE(p.ds().sql(), QStringList({"SELECT * from Inventory WHERE ", "Cat", "LIKE",
                                        "\"Eq\"", "AND", "Bus", "LIKE", "\"Depot\"",
                                        "ORDER by ID,DateIn,DateOut"}));
    // INV010 is the only lot that is both Cat Eq and Bus Depot.
    QCOMPARE(p.shownValues("ID"), QStringList{"INV010"});
    // every earlier tag cleared, the match tagged
    QCOMPARE(storedValues(f, "Inventory", "Tag"), QStringList({"", "", "y"}));
    QCOMPARE(footer(p, "InvNo"), QStringLiteral("1"));
}

void TestInventoryPage::periodStampOnLeavingARecord()
{
    Fixture f(Fixture::EmptyTables);
    addRecords(f, "Inventory", describedLots());
    f.start();
    PageUnderTest p(f, "Inventory");
    DataGrid *grid = p.grid();
    grid->setFocus();
    // Row 0 is INV001, and column 4 holds its DateIn.
    grid->setCurrentCell(0, 4); // INV001's DateIn
    QLineEdit *editor = grid->cellEditor();
    editor->selectAll();
    QTest::keyClicks(editor, "15/08/2025");
    // Moving down leaves the record, which stores the new date and moves the cursor to INV002.
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(p.ds().text("ID"), QStringLiteral("INV002"));
    const QVariantMap moved = stored(f, "INV001", QDate(2025, 8, 15));
    // INV001 was entered with Period 2601 and Year 2026, so these values show both were worked
    // again from the new date.
    QCOMPARE(moved.value("Period").toString(), QStringLiteral("2503"));
    QCOMPARE(moved.value("Year").toString(), QStringLiteral("2025"));
}

void TestInventoryPage::hidingClosesTheQuery()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Inventory");
    p.ds().moveTo(2);
    p.ds().edit();
    // The edit is left unposted, so leaving the page must store it.
    p.ds().setValue("Units", "box");
    f.form()->goToPage(Page::Office);
    // Leaving the page closes the dataset after the pending edit has reached the table.
    QVERIFY(!p.ds().isOpen());
    QVERIFY(storedValues(f, "Inventory", "Units").contains("box"));
    f.form()->goToPage(Page::Inventory);
    QVERIFY(p.ds().isOpen());
    // Coming back reopens the query on the same row.
    QCOMPARE(p.ds().row(), 2);
}

void TestInventoryPage::report()
{
    Fixture f(Fixture::EmptyTables);
    addRecords(f, "Inventory", describedLots());
    // The clock is set before start, so the printed stamp line is fixed.
    f.setNow(QDateTime(QDate(2026, 3, 16), QTime(9, 30)));
    f.start();
    PageUnderTest p(f, "Inventory");
    click(p, "InventBtn");
    QCOMPARE(f.reports().size(), 1);
    const Testing::RenderedReport r = f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TInventForm"));
    QCOMPARE(r.title, QStringLiteral("Inventory Report."));
    const QStringList lines = r.pages.first().split('\n');
    for (const char *t : {"Purchased", "Year", "Period", "Item No.", "Item Name", "No.", "Cost",
                          "Total Cost", "Value Now", "Sold", "Date", "Sold Price", "Redeemed",
                          "O/H", "Val OnHand", "Loss", "Total Records", "INV001", "INV002",
                          "INV010", "Masking tape", "04/08/2025", "Printed 16/03/2026 09:30:00",
                          "Inventory Report.", "Page 1"})
        QVERIFY2(lines.contains(t), t);
    // the summary sums the costs of the lots: 400 + 240 + 360
    QVERIFY(lines.contains(formatMoney(1000)));
}

// The loss column: red for a loss, blue for a gain or nothing lost.
void TestInventoryPage::lossColours()
{
    Report report;
    // The report is built straight from a MemorySource, without the page or a fixture.
    buildInventForm(report, OwnerDetails(), QString());
    MemorySource rows({{{"ID", "L1"}, {"Loss", 12.5}},
                       {{"ID", "G1"}, {"Loss", -7.25}},
                       {{"ID", "N1"}}});
    report.source(&rows);
    const Document doc = report.render();
    QHash<QString, QColor> colours;
    for (const DocItem &item : doc.page(0).items) {
        if (item.kind == DocItem::Kind::Text)
            colours.insert(item.text, item.colour);
    }
    QCOMPARE(colours.value(formatMoney(12.5)), QColor(Qt::red));
    QCOMPARE(colours.value(formatMoney(-7.25)), QColor(Qt::blue));
    // The ID text stays black, so only the loss column takes colour.
    QCOMPARE(colours.value("L1"), QColor(Qt::black));
}

BRELVAN_TEST_MAIN(TestInventoryPage)
#include "tst_inventorypage.moc"
