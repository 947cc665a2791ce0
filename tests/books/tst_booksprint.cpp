/*
 * Checks what the Expenses page prints and charts and what the taxation breakdown shows. Buttons
 * are clicked by object name, each modal window is handled by a zero-delay timer that finds it by
 * object name, and the reports the fixture collects are read as plain text pages. writeRecords
 * fills a table through its own dataset before the fixture starts, so a test knows every record.
 * taxationHeading is checked directly as a function of the two pages' chosen items and filters.
 */
#include "../recordpagetest.h"
#include "books/bookspage.h"
#include "books/ttaxnform.h"
#include "data/booktotals.h"
#include "data/formats.h"
#include "platform/chart/chartwidget.h"
#include "platform/settings/inifile.h"
#include "testing/fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::PageUnderTest;

namespace {

const QDateTime now(QDate(2026, 3, 15), QTime(9, 30, 5));

void click(Fixture &f, const char *name)
{
    auto *b = f.mainForm()->findChild<QAbstractButton *>(name);
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

// Runs check on the modal window of this class once it is up, then closes it.
void whenShown(const QString &windowClass, std::function<void(QDialog *)> check)
{
    // The check runs only if the active modal window has the given object name; otherwise nothing
    // is checked and the window is not accepted. Accepting comes after the check, so the check may
    // click a button inside the window first.
    QTimer::singleShot(0, [windowClass, check] {
        auto *w = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!w || w->objectName() != windowClass)
            return;
        check(w);
        w->accept();
    });
}

void choose(QComboBox *box, const QString &item)
{
    const int i = box->findText(item);
    box->setCurrentIndex(i);
    emit box->activated(i);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    // typing over the selection replaces it; only an empty text is a deletion
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

// Records of the books table written before start, each a field list.
void writeRecords(const Fixture &f, const QString &table, const QList<QVariantMap> &records)
{
    // Uses its own database handle and dataset so the records are on disk before the fixture
    // starts; every caller runs it before f.start().
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(db.get());
    ds.setTableName(table);
    ds.open();
    for (const QVariantMap &r : records) {
        ds.append();
        for (auto it = r.cbegin(); it != r.cend(); ++it)
            ds.setValue(it.key(), it.value());
        // Each map is appended, filled field by field, and posted on its own, so a failed post
        // affects only that record.
        ds.post();
    }
    ds.close();
}

} // namespace

// What the Expenses and Income pages print and chart, and the taxation breakdown.
class TestBooksPrint : public QObject
{
    Q_OBJECT

private slots:
    void emptySelectionStillPrints();
    void groupsBreakOnCategoryOnly();
    void chartTitles();
    void taxationWeighsTheTotals();
    void taxationHeadings_data();
    void taxationHeadings();
};

void TestBooksPrint::emptySelectionStillPrints()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    click(f, "ExpensesBtn");
    QCOMPARE(f.reports().size(), 1);
    const auto r = f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TExpForm"));
    QCOMPARE(r.title, QStringLiteral("Expenses"));
    const QStringList lines = r.pages.first().split('\n');
    // An empty table still prints: the count line after "Records" reads 0, the money total is
    // zero, and every column title appears.
    QVERIFY(lines.contains("Records"));
    QCOMPARE(lines.value(lines.indexOf("Records") + 1), QStringLiteral("0"));
    QVERIFY(lines.contains("Total Net Expense"));
    QVERIFY(lines.contains(formatMoney(0)));
    for (const char *title : {"Date", "Expense", "Supplier", "Summary", "Tax Free", "VatStr"})
        QVERIFY2(lines.contains(title), title);
}

void TestBooksPrint::groupsBreakOnCategoryOnly()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The two Fuel records differ in Bus and Code, so a group that broke on those fields would
    // split them.
    writeRecords(f, "Expense",
                 {{{"Bus", "A"}, {"Code", "1"}, {"Cat", "Fuel"}, {"Date", QDate(2026, 1, 2)},
                   {"Expense", "Diesel"}, {"Office", 100.0}, {"Tax", 10.0}, {"Bank", 110.0}},
                  {{"Bus", "B"}, {"Code", "2"}, {"Cat", "Fuel"}, {"Date", QDate(2026, 1, 3)},
                   {"Expense", "Petrol"}, {"Office", 50.0}, {"Tax", 5.0}, {"Bank", 55.0}},
                  {{"Bus", "B"}, {"Code", "2"}, {"Cat", "Paint"}, {"Date", QDate(2026, 1, 4)},
                   {"Expense", "Primer"}, {"Office", 1000.0}, {"Bank", 1000.0}}});
    f.start();
    PageUnderTest p(f, "Expenses");
    click(f, "ExpGrpBtn");
    // the page keeps the accounting order afterwards
    QCOMPARE(p.page->sortChooser()->currentText(), QStringLiteral("Bus,Code,Cat,Date"));
    const auto r = f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TExpGrpForm"));
    const QString page = r.pages.first();
    // Exactly two groups: Fuel with two records and Paint with one.
    QCOMPARE(page.count("# Records = "), 2);
    QVERIFY(page.contains("A   1   Fuel\n"));
    QVERIFY(page.contains("# Records = 2"));
    QVERIFY(page.contains("# Records = 1"));
    // the group's sums, masked without a currency sign; the tax column keeps "GST"
    QVERIFY(page.contains("\n150.00\n"));
    QVERIFY(page.contains("\n1,000.00\n"));
    QVERIFY(page.split('\n').contains("GST"));
}

void TestBooksPrint::chartTitles()
{
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    choose(p.page->fieldChooser(), "Cat");
    QString title;
    whenShown("TGraphForm", [&title](QDialog *w) {
        title = w->findChild<ChartWidget *>("Chart")->chart().title();
        // Print is clicked inside the chart window, so a print report follows the chart.
        QTest::mouseClick(w->findChild<QPushButton *>("PrintBtn"), Qt::LeftButton);
    });
    click(f, "GraphExpBtn");
    QCOMPARE(title, QStringLiteral("Expense"));
    QCOMPARE(f.reports().last().formClass, QStringLiteral("TGraphPrintForm"));
    QVERIFY(f.reports().last().pages.first().contains("Taxation Breakdown for All Records"));
    // Filtering Cat on Fuel makes the second chart's title name the field and filter text.
    typeInto(p.page->filterEdit(), "Fuel");
    int slices = 0;
    whenShown("TGraphForm2", [&](QDialog *w) {
        const Chart &c = w->findChild<ChartWidget *>("Chart")->chart();
        title = c.title();
        slices = int(c.values().size());
        QCOMPARE(c.values().at(2).label, QStringLiteral("Phone"));
        QCOMPARE(c.values().last().label, QStringLiteral("Tax Free"));
    });
    click(f, "GraphExpBtn2");
    QCOMPARE(title, QStringLiteral("Expense : Cat = Fuel"));
    // Ten slices, with Phone third and Tax Free last.
    QCOMPARE(slices, 10);
}

void TestBooksPrint::taxationWeighsTheTotals()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    writeRecords(f, "Expense", {{{"Date", QDate(2026, 1, 2)}, {"Expense", "Phone bill"},
                                 {"Phone", 1000.0}, {"F7", 250.0}, {"Bank", 1250.0}}});
    f.start();
    PageUnderTest p(f, "Expenses");
    QString afterEmpty, at150, taxFree, heading;
    whenShown("TTaxnForm", [&](QDialog *w) {
        auto *form = static_cast<TTaxnForm *>(w);
        // The Phone percentage starts at 80, so the 1000 Phone amount weighs $800.00. The tax-free
        // total reads $0.00 even though F7 holds 250.
        QCOMPARE(form->edit("Pho")->text(), QStringLiteral("80"));
        QCOMPARE(form->edit("PhoneTot")->text(), QStringLiteral("$800.00"));
        taxFree = form->edit("E7Tot")->text();
        // Emptying the percentage gives a plain "0" total, while 150 gives 1000 × 150% =
        // $1,500.00.
        typeInto(form->edit("Pho"), "");
        afterEmpty = form->edit("PhoneTot")->text();
        typeInto(form->edit("Pho"), "150");
        at150 = form->edit("PhoneTot")->text();
        heading = form->heading();
        QTest::mouseClick(w->findChild<QPushButton *>("PrintBtn"), Qt::LeftButton);
    });
    click(f, "TaxnBtn1");
    QCOMPARE(afterEmpty, QStringLiteral("0"));
    QCOMPARE(at150, QStringLiteral("$1,500.00"));
    QCOMPARE(taxFree, QStringLiteral("$0.00"));
    QCOMPARE(heading, QStringLiteral("Taxation Breakdown for All"));
    const auto printed = f.reports().last();
    QCOMPARE(printed.formClass, QStringLiteral("TPrintTaxnForm"));
    QVERIFY(printed.pages.first().contains("150%\n$1,500.00"));
    QVERIFY(printed.pages.first().contains("# 1"));
    // the percentages are kept, in memory and in the INI file
    QCOMPARE(f.form()->settings().value("Expense%Phone"), QStringLiteral("150"));
    const auto ini = openIniFile(f.programFolder() + "brelvan.INI");
    QCOMPARE(ini->readString("Detail", "Expense%Phone"), QStringLiteral("150"));
}

void TestBooksPrint::taxationHeadings_data()
{
    QTest::addColumn<int>("expenseItem");
    QTest::addColumn<QString>("expenseFilter");
    QTest::addColumn<int>("incomeItem");
    QTest::addColumn<QString>("incomeText");
    QTest::addColumn<QString>("incomeFilter");
    QTest::addColumn<QString>("heading");
    // Each row gives an item index and filter for each page. Both pages on item 0 give "All". The
    // same Cat and text give both names, while different texts or different Expense items give the
    // Income field name alone.
    QTest::newRow("all") << 0 << "y" << 0 << "All" << "y" << "Taxation Breakdown for All";
    QTest::newRow("same category") << 3 << "Interest" << 3 << "Cat" << "Interest"
                                   << "Taxation Breakdown for Cat Interest";
    QTest::newRow("different texts") << 3 << "Fuel" << 3 << "Cat" << "Interest"
                                     << "Taxation Breakdown for Cat";
    QTest::newRow("different fields") << 2 << "Interest" << 3 << "Cat" << "Interest"
                                      << "Taxation Breakdown for Cat";
}

void TestBooksPrint::taxationHeadings()
{
    QFETCH(int, expenseItem);
    QFETCH(QString, expenseFilter);
    QFETCH(int, incomeItem);
    QFETCH(QString, incomeText);
    QFETCH(QString, incomeFilter);
    QTEST(taxationHeading({expenseItem, expenseFilter, incomeItem, incomeText, incomeFilter}),
          "heading");
}

BRELVAN_TEST_MAIN(TestBooksPrint)
#include "tst_booksprint.moc"
