/*
 * Qt Test cases drive the Jobs page through a started Fixture and a PageUnderTest wrapper,
 * checking its dataset, both grids, the summary boxes, dialogs, reports and the pages it sends
 * records to. Most cases first call makeExampleJob, which walks the Paint and Quotes pages to win
 * a quote as a job. They then call workExampleJob, which fills in the worked fields and narrows
 * the grid to that one tagged job. Fixture::setNow comes before start, so today's defaults, income
 * dates, diary stamps and printed dates all equal the fixed clock. Messages are recorded by
 * f.dialogs(), so each case reads them back to check what the user would have been told.
 */
#include "tradetest.h"
#include "data/periodstamp.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"
#include "trade/jobspagespec.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

using namespace Brelvan;
using namespace Brelvan::Testing;

namespace {

// Fixed clock handed to Fixture::setNow; date defaults, income dates and printed dates are
// compared with its date, and the diary line with its date and time.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30));

// Caption colour of a button that is no longer highlighted, compared against the All and Sum
// buttons once their action ends.
QColor white() { return QColor(Qt::white); }

// The quote example made through the Paint and Quotes pages, then its job: 10 hours
// quoted at 40 with labour GST 10, paint GST 25.00, sub total 786.50, quote 944.
void makeExampleJob(Fixture &f)
{
    // D01 is the paint picked into the quote; its cost before GST, 250, and its GST, 25, are what
    // the later figures and printouts rely on.
    pickPaints(f, {"D01"});
    typeExampleInputs(f, 1);
    click(f, "QuoteBtn");
    // Clearing here keeps messages raised while building the quote out of later checks, so callers
    // see only what JobsBtn said.
    f.dialogs().clearShown();
    // JobsBtn is clicked with the Jobs page showing, so the new job is posted into the Jobs
    // dataset that PageUnderTest then wraps.
    f.form()->goToPage(Page::Jobs);
    click(f, "JobsBtn");
}

// The example job worked 12 hours, adjusted by -20 and, when paid, received (944) on
// paidUp; tagged and alone on show.
void workExampleJob(Fixture &f, PageUnderTest &p, const QDate &paidUp, double received = 944)
{
    // last() lands on the job just made, since makeExampleJob leaves the new job as the last row.
    Table::Dataset &ds = p.ds();
    ds.last();
    ds.edit();
    ds.setValue("JobHrs", 12);
    ds.setValue("Adjust", -20);
    ds.setValue("Tag", "y");
    ds.setValue("Awarded", QDate(2026, 1, 20));
    ds.setValue("OrderNo", "PO-77");
    // An invalid paidUp leaves Recd and PaidUp null, which sendToIncome uses for its not-paid
    // case.
    if (paidUp.isValid()) {
        ds.setValue("Recd", received);
        ds.setValue("PaidUp", paidUp);
    }
    ds.post();
    // Choosing the Tag item and activating index 1 runs a selection on the tag; the next check
    // proves only this job is tagged, so the grid holds one row.
    p.page->setChooserItem(QStringLiteral("Tag"));
    emit p.page->fieldChooser()->activated(1);
    QCOMPARE(ds.rowCount(), 1);
    // f is kept so callers pass the same first argument as makeExampleJob, and is marked unused to
    // silence the warning.
    Q_UNUSED(f)
}

// Text of the named summary line edit through the shared box helper, taking a C string at call
// sites.
QString sumBox(const Fixture &f, const char *name)
{
    return box(f, QLatin1String(name));
}

// Text colour from the box's palette, used to tell a blue result from a red one.
QColor sumColour(const Fixture &f, const char *name)
{
    return edit(f, QLatin1String(name))->palette().color(QPalette::Text);
}

} // namespace

// What the Jobs page does beyond the shared record page: its typed filter, its five date
// defaults and the figures grid beside the jobs.
class TestJobsPage : public QObject
{
    Q_OBJECT

private slots:
    void filterWaitsForNextSelection_data();
    void filterWaitsForNextSelection();
    void dateDefaults_data();
    void dateDefaults();
    void figuresGrid();
    void jobFromQuote();
    void noQuoteNoJob();
    void summaryOfExample();
    void summaryWithoutQuotedHours();
    void summaryStoppedByMargin();
    void sortBoxRerunsSelection();
    void periodStampedOnLeaving();
    void sendToIncome_data();
    void sendToIncome();
    void sendToDiary();
    void printouts();
};

// Each row names a page; applies says whether typing into its filter re-queries at once.
void TestJobsPage::filterWaitsForNextSelection_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("applies");
    QTest::newRow("Jobs") << "Jobs" << false;
    QTest::newRow("Quotes") << "Quotes" << true; // beside it, typed text applies at once
}

void TestJobsPage::filterWaitsForNextSelection()
{
    QFETCH(QString, page);
    QFETCH(bool, applies);
    Fixture f;
    f.start();
    PageUnderTest p(f, page);
    // The page opens on its last record, as this check requires, so any row change after typing
    // comes from a re-query.
    const int last = p.ds().rowCount() - 1;
    QCOMPARE(p.ds().row(), last);
    // Column 3 lets the test see a re-query, which moves the cursor back to column 0; an unchanged
    // 3 shows no selection ran.
    p.grid()->setCurrentVisualColumn(3);
    QTest::keyClicks(p.page->filterEdit(), "Sm");
    // a selection re-queries and goes to the first column; the Jobs filter waits
    QCOMPARE(p.grid()->currentVisualColumn(), applies ? 0 : 3);
    // On Quotes the re-query leaves the last row, so row == last is false; on Jobs nothing moved
    // and it stays true.
    QCOMPARE(p.ds().row() == last, !applies);
}

// Rows pair a visual grid column with the one date field that moving there fills with today: 2
// Date, 9 Awarded, 11 Started, 12 Finished, 15 PaidUp; 10 fills none, and dates already set are
// left alone.
void TestJobsPage::dateDefaults_data()
{
    QTest::addColumn<QString>("moveToNine"); // a field moved to position 9 first
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("emptyDates");
    QTest::addColumn<QString>("expectSet"); // the field given today, or empty for none
    QTest::newRow("date") << "" << 2 << true << "Date";
    QTest::newRow("awarded") << "" << 9 << true << "Awarded";
    QTest::newRow("started") << "" << 11 << true << "Started";
    QTest::newRow("finished") << "" << 12 << true << "Finished";
    QTest::newRow("paid up") << "" << 15 << true << "PaidUp";
    QTest::newRow("order no") << "" << 10 << true << "";
    QTest::newRow("dates set") << "" << 9 << false << "";
    // the position counts, whatever column the user has moved there
    QTest::newRow("moved") << "OrderNo" << 9 << true << "Awarded";
}

void TestJobsPage::dateDefaults()
{
    QFETCH(QString, moveToNine);
    QFETCH(int, position);
    QFETCH(bool, emptyDates);
    QFETCH(QString, expectSet);
    const QStringList dates = {"Date", "Awarded", "Started", "Finished", "PaidUp"};
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Jobs");
    Table::Dataset &ds = p.ds();
    ds.last();
    ds.edit();
    // All five dates are emptied, or all set to one past date, and posted, so the only change the
    // cursor move can make is the default under test.
    for (const QString &d : dates)
        ds.setValue(d, emptyDates ? QVariant() : QVariant(QDate(2025, 1, 2)));
    ds.post();
    const int row = ds.row();
    if (!moveToNine.isEmpty()) {
        // Finds the logical column bound to the field by walking spec.columns; the loop relies on
        // the field being present.
        int logical = 0;
        while (p.spec.columns.at(logical).field != moveToNine)
            ++logical;
        QHeaderView *h = p.grid()->horizontalHeader();
        // Moves that field's header section to visual 9, so the cursor lands on it while the page
        // should still treat position 9 as Awarded.
        h->moveSection(h->visualIndex(logical), 9);
    }
    // Starting at column 0 makes the move to position a column change on the same row, which is
    // what triggers a default.
    p.grid()->setCurrentCell(row, 0);
    p.grid()->setCurrentVisualColumn(position);

    // Every date keeps its old value except expectSet, which must hold the date of the fixed now.
    for (const QString &d : dates) {
        QDate expected = emptyDates ? QDate() : QDate(2025, 1, 2);
        if (d == expectSet)
            expected = now.date();
        QCOMPARE(ds.date(d), expected);
    }
    // put into edit, not posted
    QCOMPARE(ds.state() == Table::Dataset::State::Edit, !expectSet.isEmpty());
    // The stored copy of the field is still empty, proving the default sits only in the unposted
    // edit buffer.
    if (!expectSet.isEmpty())
        QVERIFY(storedValues(f, "Jobs", expectSet).contains(QString()));
}

// The figures grid JobsGrid2 shares the Jobs dataset, so moving in one moves the other; its
// columns come from jobsFiguresColumns and it alternates in the Grad4Str colour.
void TestJobsPage::figuresGrid()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Jobs");
    auto *figures = f.mainForm()->findChild<DataGrid *>("JobsGrid2");
    QVERIFY(figures);
    QCOMPARE(figures->dataset(), &p.ds());
    QCOMPARE(figures->model()->columnCount(), jobsFiguresColumns().size());
    // Column 12 of the figures model is titled LabGST%.
    QCOMPARE(figures->model()->headerData(12, Qt::Horizontal).toString(),
             QStringLiteral("LabGST%"));
    QCOMPARE(figures->alternateColor(), p.page->settingColor("Grad4Str"));
    // side by side: the figures grid stands to the right of the jobs grid
    QVERIFY(figures->isVisible());
    // Comparing x positions mapped into the main form proves the figures grid lies to the right of
    // the jobs grid.
    QVERIFY(figures->mapTo(f.mainForm(), QPoint()).x()
            > p.grid()->mapTo(f.mainForm(), QPoint()).x());
    // one record under both grids
    p.grid()->setCurrentCell(1, 0);
    QCOMPARE(figures->currentIndex().row(), 1);
    // no date default from the figures grid's positions
    figures->setCurrentVisualColumn(9);
    // Visual column 9 of the jobs grid would default Awarded; moving there on the figures grid
    // must leave the dataset in Browse.
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);

    // its title sort: every job by the figures column under the cursor, no message
    writeTags(f, "Jobs", {});
    // No job is tagged and the All caption is forced red first, so the title sort must show every
    // job and turn the caption white again.
    p.page->setAllCaptionRed(true);
    figures->setCurrentVisualColumn(8); // PaintCost
    // The title click orders by the field under the figures cursor, PaintCost, rather than by the
    // clicked title, and raises no message.
    PageUnderTest::clickTitle(figures, 3);
    QVERIFY(f.dialogs().shown().isEmpty());
    QCOMPARE(p.ds().sql(), QStringList({"SELECT * FROM Jobs", "Order by PaintCost"}));
    // The row count equals the number of stored Tag values, one per stored job, and the cursor
    // ends on the last row.
    QCOMPARE(p.ds().rowCount(), storedValues(f, "Jobs", "Tag").size());
    QCOMPARE(p.ds().row(), p.ds().rowCount() - 1);
    QCOMPARE(p.page->allButton()->captionColor(), white());
}

// Winning the example quote posts a new job with today's date that copies the quote's client
// fields, margins and totals and leaves every running-job field empty.
void TestJobsPage::jobFromQuote()
{
    Fixture f;
    f.setNow(now);
    // PFlagStr 10 is the GST percentage, giving paint GST 25 on 250 and labour GST 40 on 400.
    f.writeUserValue("PFlagStr", "10");
    f.start();
    // Count of jobs before, so the test can require exactly one more job per JobsBtn click.
    const int jobs = storedValues(f, "Jobs", "QuoteNo").size();
    makeExampleJob(f);
    QVERIFY(f.dialogs().shown().isEmpty());
    PageUnderTest p(f, "Jobs");
    Table::Dataset *quote = f.form()->session().dataset("Quote");
    Table::Dataset &ds = p.ds();
    QCOMPARE(storedValues(f, "Jobs", "QuoteNo").size(), jobs + 1);
    QCOMPARE(ds.row(), ds.rowCount() - 1);
    QCOMPARE(ds.number("QuoteNo"), quote->number("QuoteNo"));
    QCOMPARE(ds.date("Date"), now.date());
    for (const char *field : {"Surname", "FirstName", "Company", "JobAddress", "Pcode1",
                              "Maker1", "Notes", "LabMargin", "OHMargin", "ProfitMargin"})
        QCOMPARE(ds.text(field), quote->text(field));
    // The totals agree: labour 440 is 10 hours at 40 plus 10% GST; inputs 715 are 440 plus paint
    // 275, that is 250 and GST 25; GstPaid 65 is paint GST 25 plus labour GST 40.
    QCOMPARE(ds.number("LabTot"), 440.0);
    QCOMPARE(ds.number("InputCost"), 715.0);
    QCOMPARE(ds.number("SubTotal"), 786.5);
    QCOMPARE(ds.number("Quote"), 944.0);
    QCOMPARE(ds.number("QuotedProfit"), 157.0);
    QCOMPARE(ds.number("GstPaid"), 65.0);
    QCOMPARE(ds.number("Pgst1"), 25.0);
    // nothing of the running job yet, and not the quote's specification
    for (const char *field : {"Tag", "Awarded", "Started", "Finished", "PaidUp", "JobHrs",
                              "Adjust", "Recd", "Spec", "OrderNo"})
        QVERIFY2(ds.isNull(field), field);
    // the same quote won a second time is a second job
    click(f, "JobsBtn");
    QVERIFY(f.dialogs().shown().isEmpty());
    // No check on QuoteNo stops a second job: the same number now appears twice, and the dataset
    // is left in Browse on the new job.
    QCOMPARE(storedValues(f, "Jobs", "QuoteNo").count(quote->text("QuoteNo")), 2);
    QCOMPARE(storedValues(f, "Jobs", "QuoteNo").size(), jobs + 2);
    QCOMPARE(ds.state(), Table::Dataset::State::Browse);
    QCOMPARE(ds.number("Quote"), 944.0);
}

void TestJobsPage::noQuoteNoJob()
{
    // EmptyTables gives a fixture with no quote, so JobsBtn must refuse with a message and write
    // no job.
    Fixture f(Fixture::EmptyTables);
    f.start();
    PageUnderTest p(f, "Jobs");
    click(f, "JobsBtn");
    QCOMPARE(f.dialogs().shown(),
             QStringList({"There is no quote on the Quotes page to make a job from."}));
    QVERIFY(storedValues(f, "Jobs", "QuoteNo").isEmpty());
}

// The example job, worked 12 hours against 10 quoted, fills the summary boxes from the one-row
// selection.
void TestJobsPage::summaryOfExample()
{
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    f.start();
    makeExampleJob(f);
    PageUnderTest p(f, "Jobs");
    workExampleJob(f, p, QDate(2026, 3, 1));
    // the selection sums what it shows
    QCOMPARE(sumBox(f, "NoJobs"), QStringLiteral("1.00"));
    // 440 quoted for 10 hours is 44 an hour, so the 12 worked give ActLabTot 528.
    QCOMPARE(sumBox(f, "HrsQ"), QStringLiteral("10"));
    QCOMPARE(sumBox(f, "ActHrs"), QStringLiteral("12"));
    QCOMPARE(sumBox(f, "LabTotQuote"), QStringLiteral("$440"));
    QCOMPARE(sumBox(f, "TotInputQ"), QStringLiteral("$715"));
    QCOMPARE(sumBox(f, "QuoteOHM"), QStringLiteral("$72"));
    QCOMPARE(sumBox(f, "QuoteP"), QStringLiteral("$157"));
    QCOMPARE(sumBox(f, "ActLabTot"), QStringLiteral("$528"));
    // TPaint 275 is paint 250 plus its GST 25; Tgst 65 adds the labour GST 40.
    QCOMPARE(sumBox(f, "TPaint"), QStringLiteral("$275"));
    QCOMPARE(sumBox(f, "Tgst"), QStringLiteral("$65"));
    QCOMPARE(sumBox(f, "ActReturn"), QStringLiteral("$944"));
    QCOMPARE(sumBox(f, "ActJobNet"), QStringLiteral("$50"));
    QCOMPARE(sumColour(f, "ActJobNet"), QColor(Qt::blue));
    // Working more hours than quoted shows a negative result in red; the later run at 8 hours
    // shows 20.0% in blue.
    QCOMPARE(sumBox(f, "JobResult"), QStringLiteral("-20.0%"));
    QCOMPARE(sumColour(f, "JobResult"), QColor(Qt::red));
    // the Sum button brings a changed job in
    p.ds().edit();
    // The edit is left unposted; JobSumBtn must post it and re-sum, leaving Browse and a white Sum
    // caption.
    p.ds().setValue("JobHrs", 8);
    click(f, "JobSumBtn");
    QCOMPARE(sumBox(f, "JobResult"), QStringLiteral("20.0%"));
    QCOMPARE(sumColour(f, "JobResult"), QColor(Qt::blue));
    QCOMPARE(qobject_cast<ShapeButton *>(button(f, "JobSumBtn"))->captionColor(), white());
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
}

// With LabHrs null on every job, summing still completes without a message, and JobResult stays
// empty rather than showing a figure.
void TestJobsPage::summaryWithoutQuotedHours()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Jobs");
    Table::Dataset &ds = p.ds();
    // Each stored job is edited and posted in turn, leaving the cursor on the last row, where the
    // final check expects it back.
    for (int r = 0; r < ds.rowCount(); ++r) {
        ds.moveTo(r);
        ds.edit();
        ds.setValue("LabHrs", QVariant());
        ds.post();
    }
    click(f, "JobSumBtn");
    QVERIFY(f.dialogs().shown().isEmpty());
    QCOMPARE(sumBox(f, "HrsQ"), QStringLiteral("0"));
    QCOMPARE(sumBox(f, "JobResult"), QString());
    // NoJobs 6.00 is the count of the fixture's six jobs, all in the selection.
    QCOMPARE(sumBox(f, "NoJobs"), QStringLiteral("6.00"));
    QVERIFY(!sumBox(f, "ActLabTot").isEmpty());
    // Dataset controls must be enabled again once the summary has walked the rows, and the cursor
    // restored.
    QVERIFY(!ds.controlsDisabled());
    QCOMPARE(ds.row(), ds.rowCount() - 1);
}

// A margin that is not a number stops the summary with an error, leaving the boxes blank and the
// dataset usable.
void TestJobsPage::summaryStoppedByMargin()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Jobs");
    Table::Dataset &ds = p.ds();
    ds.first();
    ds.edit();
    // The text 'ten' in the first job's LabMargin is what the summary fails to read as a floating
    // point value.
    ds.setValue("LabMargin", "ten");
    ds.post();
    click(f, "JobSumBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList({"'ten' is not a valid floating point value"}));
    for (const char *name : {"NoJobs", "HrsQ", "ActJobNet", "JobResult"})
        QCOMPARE(sumBox(f, name), QString());
    QVERIFY(!ds.controlsDisabled());
    QCOMPARE(ds.row(), ds.rowCount() - 1);
}

void TestJobsPage::sortBoxRerunsSelection()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Jobs");
    QComboBox *sort = p.page->sortChooser();
    // NoJobs is cleared first so its refill to 6.00 proves the summary reran along with the sort.
    edit(f, "NoJobs")->clear();
    // Sort entry 4 orders by Date, then QuoteNo.
    sort->setCurrentIndex(4);
    emit sort->activated(4);
    QCOMPARE(p.ds().sql(), QStringList({"SELECT * FROM Jobs", "ORDER by Date,QuoteNo"}));
    QCOMPARE(sumBox(f, "NoJobs"), QStringLiteral("6.00"));
    QStringList dates = p.shownValues("Date");
    QStringList sorted = dates;
    // The shown dates, parsed as ISO dates, must already be in ascending order.
    std::sort(sorted.begin(), sorted.end(),
              [](const QString &a, const QString &b) {
                  return QDate::fromString(a, Qt::ISODate) < QDate::fromString(b, Qt::ISODate);
              });
    QCOMPARE(dates, sorted);
}

// Leaving a job that has money received stamps Period and FinYr from its PaidUp date; with nothing
// received, both are stored empty.
void TestJobsPage::periodStampedOnLeaving()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Jobs");
    Table::Dataset &ds = p.ds();
    const QDate paid(2025, 8, 15);
    // periodStamp gives the expected period and year for the paid date, so the test does not
    // hard-code them.
    const auto stamp = periodStamp(paid, "3", "Cal");
    ds.first();
    ds.edit();
    ds.setValue("Recd", 500);
    ds.setValue("PaidUp", paid);
    // Period and FinYr are emptied so only the stamping on leaving can fill them.
    ds.setValue("Period", QVariant());
    ds.setValue("FinYr", QVariant());
    ds.post();
    // next then first leaves the row and returns to it, which is when the stamp is applied.
    ds.next();
    ds.first();
    QCOMPARE(ds.text("Period"), stamp->period);
    QCOMPARE(ds.text("FinYr"), stamp->year);
    // nothing received: no period at all
    ds.edit();
    ds.setValue("Recd", QVariant());
    ds.post();
    // Moving to row 1 leaves the first job again, now with Recd null, so its stored Period and
    // FinYr become empty.
    p.grid()->setCurrentCell(1, 0);
    QCOMPARE(storedValues(f, "Jobs", "Period").first(), QString());
    QCOMPARE(storedValues(f, "Jobs", "FinYr").first(), QString());
    QVERIFY(f.dialogs().shown().isEmpty());
}

// banked is the received amount rounded to cents, so 944.005 becomes 944.01; an unpaid job leaves
// F2 and Bank null.
void TestJobsPage::sendToIncome_data()
{
    QTest::addColumn<bool>("paid");
    QTest::addColumn<double>("received");
    QTest::addColumn<double>("banked"); // F2 and Bank of the income
    QTest::newRow("paid") << true << 944.0 << 944.0;
    QTest::newRow("paid to a part of a cent") << true << 944.005 << 944.01;
    QTest::newRow("not paid") << false << 0.0 << 0.0;
}

void TestJobsPage::sendToIncome()
{
    QFETCH(bool, paid);
    QFETCH(double, received);
    QFETCH(double, banked);
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    f.start();
    makeExampleJob(f);
    PageUnderTest p(f, "Jobs");
    const QDate paidUp(2026, 3, 1);
    workExampleJob(f, p, paid ? paidUp : QDate(), received);
    Table::Dataset &job = p.ds();
    const QString number = job.text("QuoteNo");
    // The expected source is the company, or the first name and surname when there is no company.
    const QString source = job.text("Company").isEmpty()
                               ? job.text("FirstName") + ' ' + job.text("Surname")
                               : job.text("Company");
    Table::Dataset *income = f.form()->session().dataset("Income");
    // The new invoice number must be one past the highest stored InvoiceNo, or 1 when Income is
    // empty.
    const double highest = storedValues(f, "Income", "InvoiceNo").isEmpty() ? 0 : [&f] {
        double h = 0;
        for (const QString &n : storedValues(f, "Income", "InvoiceNo"))
            h = qMax(h, n.toDouble());
        return h;
    }();
    // SendJobToIncBtn shows the Income page and posts the income record, leaving Income in Browse.
    click(f, "SendJobToIncBtn");
    QCOMPARE(currentPage(f), Page::Income);
    QCOMPARE(income->state(), Table::Dataset::State::Browse);
    QCOMPARE(income->number("InvoiceNo"), highest + 1);
    // A paid job dates the income by PaidUp, an unpaid one by today.
    QCOMPARE(income->date("Date"), paid ? paidUp : now.date());
    QCOMPARE(income->text("Sourc"), source);
    QCOMPARE(income->text("OrderNo"), QStringLiteral("PO-77"));
    QCOMPARE(income->date("OrderDate"), QDate(2026, 1, 20));
    QCOMPARE(income->text("Code"), QStringLiteral("Job"));
    QCOMPARE(income->text("Cat"), QStringLiteral("Paint"));
    QCOMPARE(income->text("Incom"), QStringLiteral("Quote ") + number);
    QCOMPARE(income->text("Tag"), QStringLiteral("X"));
    QCOMPARE(income->text("Notes"), job.text("Notes"));
    QVERIFY(income->isNull("Tax"));
    // The income's Period and Year are stamped from its own date, so the expected stamp is
    // computed from the date just checked.
    const auto stamp = periodStamp(income->date("Date"), "3", "Cal");
    QCOMPARE(income->text("Period"), stamp->period);
    QCOMPARE(income->text("Year"), stamp->year);
    if (paid) {
        QCOMPARE(income->number("F2"), banked);
        QCOMPARE(income->number("Bank"), banked);
        QVERIFY(f.dialogs().shown().isEmpty());
    } else {
        QVERIFY(income->isNull("F2"));
        QVERIFY(income->isNull("Bank"));
        // An unpaid job leaves the income unallocated and tells the user with the Allocate Income
        // message.
        QCOMPARE(f.dialogs().shown(), QStringList({"Allocate Income"}));
    }
    QVERIFY(storedValues(f, "Income", "Incom").contains("Quote " + number));
}

// JobToDiaryBtn appends a line for the current job to the diary's Day text and shows the Diary
// page.
void TestJobsPage::sendToDiary()
{
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Jobs");
    p.ds().last();
    // The line opens with the fixed now as dd/MM/yyyy hh:mm:ss; home phone, company and work phone
    // appear only when the job has them, and two CRLFs end it.
    QString expected = "15/03/2026 09:30:00  " + p.ds().text("FirstName") + ' '
                       + p.ds().text("Surname");
    if (!p.ds().text("Hphone").isEmpty())
        expected += "  Hph: " + p.ds().text("Hphone");
    if (!p.ds().text("Company").isEmpty())
        expected += " of " + p.ds().text("Company");
    if (!p.ds().text("Wphone").isEmpty())
        expected += "  Wph: " + p.ds().text("Wphone");
    expected += "     Job Address : " + p.ds().text("JobAddress") + "\r\n\r\n";
    click(f, "JobToDiaryBtn");
    QCOMPARE(currentPage(f), Page::Diary);
    const QString day = f.form()->session().diary().text("Day");
    // endsWith rather than equality, since the Day text may already hold entries before the
    // appended line.
    QVERIFY2(day.endsWith(expected), qPrintable(day));
}

// Each of three print buttons records one report, in click order: jobs summary, weekly hours,
// invoice.
void TestJobsPage::printouts()
{
    Fixture f;
    f.setNow(now);
    f.writeUserValue("PFlagStr", "10");
    f.start();
    makeExampleJob(f);
    PageUnderTest p(f, "Jobs");
    workExampleJob(f, p, QDate(2026, 3, 1));
    for (const char *b : {"JobRptBtn", "JobHrsBtn", "InvBtn"})
        click(f, b);
    const auto reports = f.reports();
    QCOMPARE(reports.size(), 3);
    QCOMPARE(reports.at(0).formClass, QStringLiteral("TJobForm"));
    QCOMPARE(reports.at(0).title, QStringLiteral("Jobs Summary."));
    const QString summary = reports.at(0).pages.join('\n');
    // The summary carries the worked example: labour 528, adjustment -20, received 944, quoted
    // labour 440 and profit 157, with the fixed print date.
    for (const char *t : {"QUOTED", "COMPLETED", "Lab Cost", "528.00", "-20.00", "944.00",
                          "Records", "$ 944", "$ -20", "$528", "$440", "$157",
                          "Date Printed 15/03/2026", "Page 1"})
        QVERIFY2(summary.contains(QLatin1String(t)), qPrintable(t + ("\n---\n" + summary)));

    QCOMPARE(reports.at(1).formClass, QStringLiteral("TJobHrsForm"));
    QCOMPARE(reports.at(1).title, QStringLiteral("Weekly Jobs"));
    const QString hours = reports.at(1).pages.join('\n');
    // The weekly hours sheet shows the order number, the picked paint and its cost before GST,
    // 250.
    for (const char *t : {"Order No.", "PO-77", "Hours Quoted", "Hours Worked", "Thurs",
                          "Total", "20L Dulux  Wash&Wear Advanced  Low Sheen",
                          "Paint Actual Cost (Excluding GST) = $250.00"})
        QVERIFY2(hours.contains(QLatin1String(t)), qPrintable(t + ("\n---\n" + hours)));

    QCOMPARE(reports.at(2).formClass, QStringLiteral("TInvJobForm"));
    QCOMPARE(reports.at(2).title, QStringLiteral("Job Invoice"));
    const QString invoice = reports.at(2).pages.join('\n');
    // The invoice splits GST into paint 25 and labour 40 at 10%, totals 65, and charges the 944
    // quote.
    for (const char *t : {"Tax Invoice", "Dated  :  15/03/2026", "Your Ref :-", "PO-77",
                          "Work as per our Quote Number", "Total GST on paint included.",
                          "$25.00", "Total GST on Labour at 10% included", "$40.00",
                          "Total GST.", "$65.00", "Invoice Total.", "$944",
                          "Payable upon reciept of invoice  -  No Statement will be issued."})
        QVERIFY2(invoice.contains(QLatin1String(t)), qPrintable(t + ("\n---\n" + invoice)));
}

BRELVAN_TEST_MAIN(TestJobsPage)
#include "tst_jobspage.moc"
