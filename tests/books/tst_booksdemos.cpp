/*
 * Tests the Demo menu commands against a started fixture with a fixed clock. Each test pre-answers
 * the dialog helper, triggers a menu action by its caption, and then checks the dialogs shown, the
 * current page, the stored Expense fields and any reports. The expenses() snapshot holds one
 * joined string per field, so two equal snapshots mean no Expense record was added, removed or
 * altered in any listed field.
 */
#include "../recordpagetest.h"
#include "testing/fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QTest>

using namespace Brelvan;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::PageUnderTest;
using Brelvan::Testing::storedValues;

namespace {

// A fixed clock, so dates and the year the demos work with are the same on every run.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30, 5));

// Every field of every expense, as the tables hold them.
QStringList expenses(const Fixture &f)
{
    QStringList all;
    // Each field's stored values are joined with '|', giving one string per field; comparing the
    // lists before and after a demo compares every row of every listed field at once.
    for (const char *field : {"Tag", "Date", "Expense", "Supplier", "Office", "F2", "Tax",
                              "Bank", "Period", "Year"})
        all << storedValues(f, "Expense", field).join('|');
    return all;
}

} // namespace

// The demonstrations of the Demo menu that run on the Expenses page.
class TestBooksDemos : public QObject
{
    Q_OBJECT

private slots:
    void noChangesNothing_data();
    void noChangesNothing();
    void recordEntryLeavesNoRecord();
    void expenseFiltering();
    void periodDissection();
};

void TestBooksDemos::noChangesNothing_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("filtering") << "Expense Filtering";
    QTest::newRow("record entry") << "Record Entry";
    QTest::newRow("period") << "Period Dissection";
}

void TestBooksDemos::noChangesNothing()
{
    QFETCH(QString, command);
    Fixture f;
    f.setNow(now);
    f.start();
    const QStringList before = expenses(f);
    const int page = f.form()->pages()->currentIndex();
    // Answering false declines the demo's opening prompt, so exactly one dialog must appear and
    // nothing after it may run.
    f.dialogs().answer(false);
    f.form()->menuAction(command)->trigger();
    QCOMPARE(f.dialogs().shown().size(), 1);
    // All three demos open with a prompt ending in this CR-LF line, which is why one data-driven
    // test covers them.
    QVERIFY(f.dialogs().shown().first().endsWith("\r\nIf so, just hit the keyboard Enter Key"));
    QCOMPARE(f.form()->pages()->currentIndex(), page);
    QCOMPARE(expenses(f), before);
    QVERIFY(f.reports().isEmpty());
}

void TestBooksDemos::recordEntryLeavesNoRecord()
{
    Fixture f;
    f.setNow(now);
    f.start();
    const QStringList before = expenses(f);
    f.dialogs().answer(true);
    f.form()->menuAction("Record Entry")->trigger();
    const QStringList shown = f.dialogs().shown();
    // The demo adds a record and removes it again; the snapshot comparison below proves the tables
    // end as they began.
    QCOMPARE(shown.last(), QStringLiteral("END of this Demonstration - the added record will "
                                          "now be deleted."));
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Error).isEmpty());
    QVERIFY(f.dialogs().shown(Dialogs::Kind::Warning).isEmpty());
    QCOMPARE(expenses(f), before);
}

void TestBooksDemos::expenseFiltering()
{
    Fixture f;
    f.setNow(now);
    f.start();
    f.dialogs().answer(true);
    f.form()->menuAction("Expense Filtering")->trigger();
    QCOMPARE(f.dialogs().shown().last(), QStringLiteral("END of this Demonstration."));
    PageUnderTest p(f, "Expenses");
    // After the filtering demo, the toggle is off and the query selects every record, so the row
    // count equals the number of stored tags.
    QVERIFY(!p.page->toggle()->isChecked());
    QCOMPARE(p.ds().sql().first(), QStringLiteral("SELECT * FROM Expense")); // every record
    QCOMPARE(p.ds().rowCount(), storedValues(f, "Expense", "Tag").size());
}

void TestBooksDemos::periodDissection()
{
    Fixture f;
    f.setNow(now);
    f.start();
    f.dialogs().answer(true);
    f.form()->menuAction("Period Dissection")->trigger();
    QVERIFY(f.dialogs().shown().last().endsWith("The report will now be displayed - END of "
                                                "this Demonstration."));
    QCOMPARE(f.reports().size(), 1);
    QCOMPARE(f.reports().first().formClass, QStringLiteral("TExpGrpForm"));
    PageUnderTest p(f, "Expenses");
    QVERIFY(p.ds().rowCount() > 10);
    // The page is left filtered on a Year containing 2026, the year of the fixed clock.
    QCOMPARE(p.ds().sql().first(), QStringLiteral("SELECT * FROM Expense WHERE Year LIKE "
                                                  "\"%2026%\""));
}

BRELVAN_TEST_MAIN(TestBooksDemos)
#include "tst_booksdemos.moc"
