/*
 * Runs each GST tool (splitTax, addTax, copyNoTax, withHeld) on hand-built Amounts at a 10 percent
 * rate. It checks every entered column, the tax and the bank as two-decimal text. For every tool
 * but withHeld, it also checks that the result passes isConsistent. Further slots cover the inputs
 * that give no result, rate parsing, repeatDate offsets against a fixed today, the grouping
 * listing text and diaryLine. The amounts helper builds every input, and show turns an optional
 * Money into text so that an empty value and a zero read differently.
 */
#include "books/bookstext.h"
#include "books/gst.h"

#include <QTest>

using namespace Brelvan::Books;

namespace {

// Amounts in the given columns; an omitted column is empty. The last column is tax-free.
Amounts amounts(int columns, const QList<QPair<int, double>> &set)
{
    Amounts a;
    // Every column starts as an empty Money so that the indexes in set can then be assigned in
    // place. An index outside 0 to columns - 1 is out of range for QList's operator[].
    for (int i = 0; i < columns; ++i)
        a.columns << Money();
    for (const auto &[column, value] : set)
        a.columns[column] = value;
    // The tax-free column is always the last one: 9 with the ten Expenses columns, 6 with the
    // seven Income columns.
    a.taxFree = columns - 1;
    return a;
}

QString show(const Money &m)
{
    // Money's bool conversion tells empty from set, so an empty tax shows "empty" while a computed
    // zero shows "0.00". The copy and with-held rows depend on that difference.
    return m ? QString::number(*m, 'f', 2) : QStringLiteral("empty");
}

} // namespace

// The bookkeeping page's record tools and texts, worked on their own.
class TestGst : public QObject
{
    Q_OBJECT

private slots:
    // Each _data slot feeds rows to the slot of the same name without the suffix, and QTest runs
    // that slot once per row.
    void tools_data();
    void tools();
    void nothingToWorkOn();
    void consistency_data();
    void consistency();
    void repeatDates_data();
    void repeatDates();
    void listing();
    void diaryLine();
};

using Set = QList<QPair<int, double>>;

void TestGst::tools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<int>("columns"); // 10 on Expenses, 7 on Income
    QTest::addColumn<Set>("entered");
    QTest::addColumn<QStringList>("after"); // the entered columns, in the order given
    QTest::addColumn<QString>("tax");
    QTest::addColumn<QString>("bank");
    // These column counts pick the page: with 10 the tax-free index is 9, with 7 it is 6.
    const int exp = 10, inc = 7;
    // At rate 10, the gross 11.00 is split into 10.00 net and 1.00 tax. The bank keeps the gross
    // 11.00.
    QTest::newRow("split 11.00") << "split" << exp << Set{{0, 11.00}} << QStringList{"10.00"}
                                 << "1.00" << "11.00";
    QTest::newRow("split -11.00, halves away from zero")
        << "split" << exp << Set{{0, -11.00}} << QStringList{"-10.00"} << "-1.00" << "-11.00";
    QTest::newRow("split income -11.00") << "split" << inc << Set{{1, -11.00}}
                                         << QStringList{"-10.00"} << "-1.00" << "-11.00";
    // Only tax-free money is entered, so nothing is split: tax is a computed 0.00 and the bank is
    // the 20.00 as entered.
    QTest::newRow("split only tax-free") << "split" << exp << Set{{9, 20.00}}
                                         << QStringList{"20.00"} << "0.00" << "20.00";
    // Each 0.05 column stays as entered. Tax 0.01 is added, and the bank is 0.05 + 0.05 + 0.01 =
    // 0.11.
    QTest::newRow("split two 0.05 columns") << "split" << exp << Set{{0, 0.05}, {1, 0.05}}
                                            << QStringList{"0.05", "0.05"} << "0.01" << "0.11";
    // The taxable 110.00 becomes 100.00 net plus 10.00 tax. The tax-free 20.00 is untouched, so
    // the bank is 110.00 + 20.00 = 130.00.
    QTest::newRow("split worked example") << "split" << exp << Set{{0, 110.00}, {9, 20.00}}
                                          << QStringList{"100.00", "20.00"} << "10.00"
                                          << "130.00";
    // tax worked once from the total: 3 x 3.3333 -> 3 x 3.33 + 1.00 = 10.99, not 11.00
    QTest::newRow("split tax from the total") << "split" << exp
                                              << Set{{0, 3.6667}, {1, 3.6667}, {2, 3.6667}}
                                              << QStringList{"3.33", "3.33", "3.33"} << "1.00"
                                              << "10.99";
    // Adding tax to tax-free money alone gives a computed 0.00 tax, not an empty one.
    QTest::newRow("add tax-free alone") << "add" << exp << Set{{9, 50.00}}
                                        << QStringList{"50.00"} << "0.00" << "50.00";
    // On Income, column 1 holds 100.00. Ten percent adds 10.00 of tax, so the bank is 110.00.
    QTest::newRow("add worked example") << "add" << inc << Set{{1, 100.00}}
                                        << QStringList{"100.00"} << "10.00" << "110.00";
    // 0.05 at ten percent is 0.005, which becomes 0.01 of tax. The bank is then 0.06.
    QTest::newRow("add rounds half away") << "add" << exp << Set{{0, 0.05}}
                                          << QStringList{"0.05"} << "0.01" << "0.06";
    // copyNoTax leaves the tax empty and banks the plain sum 33.00 + 2.00 = 35.00.
    QTest::newRow("copy") << "copy" << exp << Set{{0, 33.00}, {9, 2.00}}
                          << QStringList{"33.00", "2.00"} << "empty" << "35.00";
    // 90.00 is taken as what is left after withholding, so the gross is 90 / 0.9 = 100.00 and the
    // tax is the 10.00 difference.
    QTest::newRow("with-held worked example") << "withheld" << inc << Set{{1, 90.00}}
                                              << QStringList{"90.00"} << "10.00" << "100.00";
    // With a tax-free value present, the row expects an empty tax and a bank of only the tax-free
    // amount, cut to cents as 50.00.
    QTest::newRow("with-held tax-free banked as it is")
        << "withheld" << inc << Set{{1, 90.00}, {6, 50.004}} << QStringList{"90.00", "50.00"}
        << "empty" << "50.00";
    // The two columns add to 54.00, which grosses up to 54 / 0.9 = 60.00 with 6.00 of tax.
    QTest::newRow("with-held two columns") << "withheld" << inc << Set{{0, 9.00}, {2, 45.00}}
                                           << QStringList{"9.00", "45.00"} << "6.00" << "60.00";
}

void TestGst::tools()
{
    QFETCH(QString, tool);
    QFETCH(int, columns);
    QFETCH(Set, entered);
    QFETCH(QStringList, after);
    const Amounts a = amounts(columns, entered);
    // The optional keeps "no result" apart from a result. Any tool name other than the first three
    // runs withHeld.
    std::optional<GstResult> r;
    if (tool == "split")
        r = splitTax(a, 10);
    else if (tool == "add")
        r = addTax(a, 10);
    else if (tool == "copy")
        r = copyNoTax(a);
    else
        r = withHeld(a, 10);
    QVERIFY(r);
    QStringList shown;
    // Results are read in the order of entered, which is the order the after column lists them.
    for (const auto &set : entered)
        shown << show(r->columns.at(set.first));
    QCOMPARE(shown, after);
    QTEST(show(r->tax), "tax");
    QTEST(show(r->bank), "bank");
    // the other columns stay as they were
    for (int i = 0; i < columns; ++i) {
        // Any column that was not entered must still be empty in the result.
        if (std::none_of(entered.begin(), entered.end(), [i](auto s) { return s.first == i; }))
            QVERIFY(!r->columns.at(i));
    }
    // what a tool leaves passes the check (with-held banks the gross, by design not)
    if (tool != "withheld") {
        // The input is copied first, so taxFree and the column count carry over. Only the tool's
        // outputs are then laid over it before the check.
        Amounts done = a;
        done.columns = r->columns;
        done.tax = r->tax;
        done.bank = r->bank;
        QVERIFY(isConsistent(done));
    }
}

void TestGst::nothingToWorkOn()
{
    // Columns that cancel to zero leave splitTax, addTax and copyNoTax with nothing to work on, so
    // each returns no value.
    const Amounts zero = amounts(10, {{0, 5}, {1, -5}});
    QVERIFY(!splitTax(zero, 10));
    QVERIFY(!addTax(zero, 10));
    QVERIFY(!copyNoTax(zero));
    // withHeld gives no value with no amounts entered, and also gives none at a rate of 100.
    QVERIFY(!withHeld(amounts(7, {}), 10));
    QVERIFY(!withHeld(amounts(7, {{1, 10}}), 100));
    QVERIFY(!rateOf("ten"));
    QVERIFY(!rateOf(""));
    // Spaces around the number are accepted by rateOf.
    QCOMPARE(*rateOf(" 12.5 "), 12.5);
    // The error text quotes the rejected input in single quotes.
    QCOMPARE(rateError("ten"), QStringLiteral("'ten' is not a valid floating point value"));
}

void TestGst::consistency_data()
{
    QTest::addColumn<Set>("entered");
    QTest::addColumn<Money>("tax");
    QTest::addColumn<Money>("bank");
    QTest::addColumn<bool>("consistent");
    // This is the split tool's own output from the tools rows, and it must pass.
    QTest::newRow("split result") << Set{{0, 0.05}, {1, 0.05}} << Money(0.01) << Money(0.11)
                                  << true;
    // A bank one cent above 100.00 + 10.00 fails.
    QTest::newRow("a cent out") << Set{{0, 100.0}} << Money(10.0) << Money(110.01) << false;
    // A bank that is set but has nothing entered in any column fails, even though it is zero.
    QTest::newRow("all zero, bank zero") << Set{} << Money() << Money(0.0) << false;
    QTest::newRow("no bank") << Set{{0, 100.0}} << Money() << Money() << false;
    // 99.996 rounds to 100.00 and 0.004 to 0.00, so their sum matches the bank of 100.00 once both
    // sides are rounded.
    QTest::newRow("rounded both sides") << Set{{0, 99.996}} << Money(0.004) << Money(100.0)
                                        << true;
}

void TestGst::consistency()
{
    QFETCH(Set, entered);
    // Ten columns, so column 9 is tax-free here as it is on Expenses.
    Amounts a = amounts(10, entered);
    QFETCH(Money, tax);
    QFETCH(Money, bank);
    a.tax = tax;
    a.bank = bank;
    QTEST(isConsistent(a), "consistent");
}

void TestGst::repeatDates_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QDate>("to");
    // The same today is passed to repeatDate, so the rows that count from today give fixed
    // results.
    const QDate today(2026, 12, 12);
    // A number is a count of days, not of months: adding 31 days lands two months on.
    QTest::newRow("31 days, not a month") << QDate(2008, 1, 31) << "31" << QDate(2008, 3, 2);
    QTest::newRow("366 over a leap day") << QDate(2008, 1, 1) << "366" << QDate(2009, 1, 1);
    QTest::newRow("back a fortnight") << QDate(2008, 1, 1) << "-14" << QDate(2007, 12, 18);
    QTest::newRow("tomorrow counts from today") << QDate(2008, 1, 1) << "Tomorrow"
                                                << today.addDays(1);
    QTest::newRow("yesterday") << QDate(2008, 1, 1) << "Yesterday" << today.addDays(-1);
    // With no starting date, even a named item gives no date.
    QTest::newRow("no date stays none") << QDate() << "Today" << QDate();
}

void TestGst::repeatDates()
{
    QFETCH(QDate, from);
    QFETCH(QString, item);
    QFETCH(QDate, to);
    // value_or turns "no result" into an invalid QDate, so the "none" row can compare equal.
    QCOMPARE(repeatDate(from, item, QDate(2026, 12, 12)).value_or(QDate()), to);
}

void TestGst::listing()
{
    // Identical triples merge into one grouping with a count. The two A rows give count 2, and B
    // gives count 1.
    const QList<Grouping> g = groupings({{"A", "1", "Fuel"}, {"A", "1", "Fuel"}, {"B", "1", "Fuel"}});
    QCOMPARE(g.size(), 2);
    QCOMPARE(g.at(0).count, 2);
    // The listing is a title line, a heading line and a blank line, then one line per grouping,
    // all joined with CRLF and with no trailing break. The count is padded to 4. On Expenses the
    // three fields are padded to 12, 14 and 14.
    QCOMPARE(groupingListing(g, false),
             QStringLiteral("Expense Grouping :\r\nRecords\tBUS\t\tCODE\t\t\tCAT\r\n\r\n"
                            "2   \t\tA           \t\t1             \t\tFuel          \r\n"
                            "1   \t\tB           \t\t1             \t\tFuel          "));
    // on Income every line but the last is wider
    QCOMPARE(groupingListing(g, true).section("\r\n", 3, 3),
             QStringLiteral("2   \t\tA             \t\t1               \t\tFuel            "));
    // The single grouping is also the last line, so on Income it keeps the Expense widths. With
    // empty fields, only the padding shows.
    QCOMPARE(groupingListing(groupings({{"", "", ""}}), true).section("\r\n", 3),
             QStringLiteral("1   \t\t            \t\t              \t\t              "));
}

void TestGst::diaryLine()
{
    // The timestamp is written day/month/year with seconds. Each pair is then label and value run
    // together. The pair with an empty value is dropped, and the labels' own leading spaces
    // separate the parts.
    QCOMPARE(Brelvan::Books::diaryLine(QDateTime(QDate(2026, 3, 5), QTime(9, 4, 3)),
                                       {{" Bus:", ""}, {"  Code:", "Vehicle"}, {"  Total:", "55.00"}}),
             QStringLiteral("05/03/2026 09:04:03  Code:Vehicle  Total:55.00"));
}

// No GUI application is created, since none of these tools opens a window.
QTEST_GUILESS_MAIN(TestGst)
#include "tst_gst.moc"
