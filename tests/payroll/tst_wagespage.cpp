/*
 * Drives the Wages page through a started Fixture and PageUnderTest, acting as a user would:
 * clicks, drop-down choices, typed filter text and grid edits. Results are read back from the
 * stored tables, the footer edits, the dialogs the fixture recorded and the reports it rendered.
 * Most tests prepare their own rows on empty tables with fixed rates and a fixed clock, then call
 * f.start() before opening the page, so the page loads that state. The helpers find controls by
 * object name under the page's tab, so a renamed widget stops the run.
 */
#include "../recordpagetest.h"
#include "data/appsettings.h"
#include "data/formats.h"
#include "data/ui/mainevents.h"
#include "payroll/wagespage.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/shapebutton.h"
#include "testing/fixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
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

// A fixed clock, set by prepare before start, so the printed stamp and slip date in the report
// tests can be compared exactly.
const QDateTime now(QDate(2026, 3, 16), QTime(9, 30));

// Compared whole with contains() against the recorded dialog texts, so any change of wording,
// spacing or line breaks in the page's message makes enteringAsksForTheRates report it as never
// shown.
const QString ratesNeeded = QStringLiteral(
    "The Award Rate of pay Edit Box ( to the immediate right of the Award Button) must "
    "contain a value.\r\n\r\nFor an hourly Pay Rate of $50.00 ,  50 should be entered into "
    "this Edit Box. \r\n20 should be inserted in the next box if there is a casual allowance "
    "of say 20%.\r\nThe Tax % (to the right) is the % rate deducted from pays for Tax.\r\n\r\n"
    "A pay period should be selected from the dropdown edit box next to the database "
    "Navigator Tool on the the central horizontal bar.");

// Fields in more are kept unless they share one of these names, which then win. An invalid pay
// date leaves DatePaid out entirely, which is how the tests make a stored pay with no date.
QVariantMap pay(const QString &first, const QString &surname, const QDate &paid,
                const QVariantMap &more = {})
{
    QVariantMap r = more;
    r.insert("FirstName", first);
    r.insert("Surname", surname);
    if (paid.isValid())
        r.insert("DatePaid", paid);
    return r;
}

// Empty tables but these pays, and the rates a user of the page has set.
void prepare(Fixture &f, const QList<QVariantMap> &pays)
{
    // Callers run this before f.start(). An award rate of 15 with a casual allowance of 20 gives
    // the casual rate of 18 that the award rows of payTools and the casual check expect.
    f.setNow(now);
    f.writeUserValue("AwardStr", "15");
    f.writeUserValue("CasRateStr", "20");
    f.writeUserValue("I9Str", "50");
    addRecords(f, "Wages", pays);
}

template<typename T>
T *control(const PageUnderTest &p, const char *name)
{
    // qFatal ends the whole process rather than failing one test, so a misspelled or renamed
    // control stops every test after it.
    T *w = p.page->tabPage()->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no %s on the Wages page", name);
    return w;
}

void click(const PageUnderTest &p, const char *button)
{
    // A real mouse click, so the button's clicked signal fires as it would for a user.
    QTest::mouseClick(control<QAbstractButton>(p, button), Qt::LeftButton);
}

// A choice in a drop-down list, as the user makes it.
void choose(QComboBox *box, const QString &item)
{
    // QVERIFY2 inside this void helper returns from the helper only: the test is marked failed,
    // but the caller's next line still runs.
    const int i = box->findText(item);
    QVERIFY2(i >= 0, qPrintable(item));
    box->setCurrentIndex(i);
    // setCurrentIndex does not raise activated, the signal for a user's choice, so it is emitted
    // by hand for the page's handlers to react.
    emit box->activated(i);
}

void typeFilter(const PageUnderTest &p, const QString &text)
{
    QLineEdit *filter = p.page->filterEdit();
    filter->setFocus();
    filter->selectAll();
    // Selecting all first makes the typed text replace the old filter. Each key is a separate
    // edit, so the page filters again after every character.
    QTest::keyClicks(filter, text);
}

QString footer(const PageUnderTest &p, const char *edit)
{
    return control<QLineEdit>(p, edit)->text();
}

QVariantMap stored(const Fixture &f, const QString &surname, const QDate &paid = {})
{
    // With no date given, the first stored pay with this surname is taken. With a date, only a pay
    // on that day matches. No match returns an empty map, which the callers test with isEmpty.
    const QList<QVariantMap> found = storedRecords(f, "Wages", "Surname", surname);
    for (const QVariantMap &r : found) {
        if (!paid.isValid() || r.value("DatePaid").toDate() == paid)
            return r;
    }
    return {};
}

} // namespace

// The Wages page: its pay tools, replicating, the totals, the selections and the
// printouts, driven through the real main window.
class TestWagesPage : public QObject
{
    Q_OBJECT

private slots:
    void titlesFromSettings();
    void labelsFollowTheSettings();
    void payTools_data();
    void payTools();
    void replicate_data();
    void replicate();
    void replicaWithoutPayDateIsRefused();
    void totals();
    void everyChooserItemSelects_data();
    void everyChooserItemSelects();
    void selectionIsCaseSensitive();
    void typedSortTextIsReset();
    void sumAfterReverse();
    void dualFieldFilter_data();
    void dualFieldFilter();
    void periodStampOnLeavingARecord();
    void enteringAsksForTheRates_data();
    void enteringAsksForTheRates();
    void hidingClosesTheQuery();
    void ratesAndPeriodKeptAtClose();
    void wagesReport();
    void paySlips();
    void blankForm();
};

void TestWagesPage::titlesFromSettings()
{
    Fixture f;
    f.writeIni("Detail", "Health", "MediBank");
    f.writeIni("Detail", "Levy", "SSS");
    // An empty value is written on purpose, to check that it is not replaced by a default.
    f.writeIni("Detail", "Super", "");
    f.writeIni("Detail", "TaxFileNo", "TIN");
    // The super fund title comes from the per-user store, not the INI file.
    f.writeUserValue("SuperFundStr", "Retirement Fund");
    f.start();
    PageUnderTest p(f, "Wages");
    QCOMPARE(p.titleOf("Health"), QStringLiteral("MediBank"));
    QCOMPARE(p.titleOf("Levy"), QStringLiteral("SSS"));
    QCOMPARE(p.titleOf("TFN"), QStringLiteral("TIN"));
    QCOMPARE(p.titleOf("SuperFund"), QStringLiteral("Retirement Fund"));
    // an empty title stays empty rather than falling back to the field's name
    QCOMPARE(p.titleOf("Super").trimmed(), QString());
    // With no INI entry for this field, its title falls back to a fixed caption.
    QCOMPARE(p.titleOf("Other1"), QStringLiteral("Details"));
}

// The footer's deduction labels take their captions from the settings, at start and again
// when the configuration changes them.
void TestWagesPage::labelsFollowTheSettings()
{
    Fixture f;
    f.writeIni("Detail", "Levy", "SSS");
    f.start();
    PageUnderTest p(f, "Wages");
    // Without an INI value the health label shows the built-in caption. The levy label shows the
    // value written above.
    QCOMPARE(control<QLabel>(p, "HealthLabel")->text(), QStringLiteral("PhilHealth"));
    QCOMPARE(control<QLabel>(p, "LevyLabel")->text(), QStringLiteral("SSS"));
    QCOMPARE(control<QLabel>(p, "SuperLabel")->text(), QStringLiteral("Super"));
    AppSettings &s = p.page->main().settings();
    s.setValue("Health", "MediBank");
    s.setValue("Super", "PAG-IBIG");
    // Changing the settings alone does not update the page; the labels and titles follow only once
    // settingsChanged is emitted.
    emit p.page->main().events().settingsChanged();
    QCOMPARE(control<QLabel>(p, "HealthLabel")->text(), QStringLiteral("MediBank"));
    QCOMPARE(control<QLabel>(p, "SuperLabel")->text(), QStringLiteral("PAG-IBIG"));
    QCOMPARE(p.titleOf("Health"), QStringLiteral("MediBank"));
}

void TestWagesPage::payTools_data()
{
    QTest::addColumn<QString>("tool");
    QTest::addColumn<QVariantMap>("record");
    // The tax rate is text, because it is typed into the page's edit box. That lets one row pass a
    // letter O in place of a zero.
    QTest::addColumn<QString>("taxRate");
    QTest::addColumn<QString>("message"); // empty: the pay is worked out
    QTest::addColumn<QList<double>>("pay"); // Wage, Gross, Tax, Net

    const QVariantMap tenHours{{"Hrs", 10.0}, {"Health", 5.0}};
    // 10 hours at the casual rate 18 give 180, and tax at 20% is 36. Net is 180 - 36 - 5 health =
    // 139.
    QTest::newRow("award") << "AwardBtn" << tenHours << "20" << QString()
                           << QList<double>{180, 180, 36, 139};
    QTest::newRow("award with bonus and contract")
        << "AwardBtn" << QVariantMap{{"Hrs", 10.0}, {"Bonus", 50.0}, {"Contract", 20.0}}
        << "20" << QString() << QList<double>{180, 250, 50, 200};
    QTest::newRow("award without hours")
        << "AwardBtn" << QVariantMap{{"Health", 5.0}} << "20"
        << "Allocate Hours worked" << QList<double>{};
    // The conversion error's own text reaches the user, and the record is left as it was.
    QTest::newRow("award with a tax rate that is no number")
        << "AwardBtn" << tenHours << "2O" << "'2O' is not a valid floating point value"
        << QList<double>{};
    // the client hourly rate replaces the wage that was there
    QTest::newRow("calculator") << "WageCalcBtn"
                                << QVariantMap{{"Hrs", 8.0}, {"Wage", 100.0}, {"Union", 4.0}}
                                << "20" << QString() << QList<double>{400, 400, 80, 316};
    QTest::newRow("calculator without a wage")
        << "WageCalcBtn" << QVariantMap{{"Hrs", 8.0}} << "20"
        << "Allocate Hrs and use Calculator, or use Award Button, or do manual entries)"
        << QList<double>{};
}

void TestWagesPage::payTools()
{
    QFETCH(QString, tool);
    QFETCH(QVariantMap, record);
    QFETCH(QString, taxRate);
    QFETCH(QString, message);
    QFETCH(QList<double>, pay);
    // Empty tables, so the one prepared pay is the current record when the page opens.
    Fixture f(Fixture::EmptyTables);
    prepare(f, {::pay("John", "Smith", QDate(2026, 3, 12), record)});
    f.start();
    PageUnderTest p(f, "Wages");
    control<QLineEdit>(p, "TaxRate")->setText(taxRate);
    // Taken before the click, so a refused tool can be shown to have left every stored field
    // unchanged.
    const QVariantMap before = stored(f, "Smith");
    click(p, qPrintable(tool));

    const QVariantMap after = stored(f, "Smith");
    // Both outcomes must leave the dataset out of edit mode, with no half-made change pending.
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
    if (!message.isEmpty()) {
        // The dialogs shown so far are joined into the failure text, to show what appeared
        // instead.
        QVERIFY2(f.dialogs().shown().contains(message), qPrintable(f.dialogs().shown().join('|')));
        QCOMPARE(after, before);
        return;
    }
    QCOMPARE(after.value("Wage").toDouble(), pay[0]);
    QCOMPARE(after.value("Gross").toDouble(), pay[1]);
    QCOMPARE(after.value("Tax").toDouble(), pay[2]);
    QCOMPARE(after.value("Net").toDouble(), pay[3]);
    // the totals are out of date until the next Sum
    QCOMPARE(p.page->sumButton()->endColor(), QColor(Qt::red));
    click(p, "TotWagesBtn");
    QCOMPARE(p.page->sumButton()->endColor(), ShapeButton::grey());
    QCOMPARE(footer(p, "NetWages"), formatMoney(pay[3]));
}

void TestWagesPage::replicate_data()
{
    // -1 writes a PeriodPaid setting that selects nothing, which the page then treats as two
    // weeks.
    QTest::addColumn<int>("period"); // PeriodPaid item, -1 none chosen
    QTest::addColumn<QDate>("paid");
    QTest::addColumn<QDate>("next");
    // The expected Period value once the new record is left. It is compared as given.
    QTest::addColumn<QString>("stampedPeriod"); // after the new record is left
    QTest::newRow("weekly") << 0 << QDate(2026, 3, 27) << QDate(2026, 4, 3) << "2602";
    QTest::newRow("two weeks") << 1 << QDate(2026, 3, 12) << QDate(2026, 3, 26) << "2601";
    QTest::newRow("none chosen") << -1 << QDate(2026, 3, 12) << QDate(2026, 3, 26) << "2601";
    QTest::newRow("monthly from 31 January")
        << 2 << QDate(2026, 1, 31) << QDate(2026, 2, 28) << "2601";
    QTest::newRow("monthly in a leap year")
        << 2 << QDate(2024, 1, 31) << QDate(2024, 2, 29) << "2401";
}

// A copy of the employee one pay period on, with the pay's figures left for the new pay.
void TestWagesPage::replicate()
{
    QFETCH(int, period);
    QFETCH(QDate, paid);
    QFETCH(QDate, next);
    QFETCH(QString, stampedPeriod);
    Fixture f(Fixture::EmptyTables);
    const QVariantMap details{{"Title", "Mr"},      {"TFN", "123 456 789"}, {"Code", "FT"},
                              {"Cat", "Trd"},       {"Active", "y"},        {"PaidBy", "EFT"},
                              {"Hrs", 38.0},        {"Wage", 900.0},        {"Gross", 900.0},
                              {"Tax", 180.0},       {"Net", 700.0},         {"Health", 20.0},
                              {"Super", 90.0},      {"Union", 10.0},        {"Other", 5.0},
                              {"Other1", "Tools"},  {"SuperFund", "Cbus"},  {"Hcity", "Wilston"},
                              {"DOB", QDate(1990, 5, 1)}, {"EntryDate", QDate(2020, 1, 6)},
                              {"Notes", "First pay."}, {"Period", "old"}, {"Year", "old"}};
    prepare(f, {pay("Liam", "O'Connor", paid, details)});
    // Written before start, so the PeriodPaid box loads this index when the page opens.
    f.writeIni("Detail", "PeriodPaid", QString::number(period));
    f.start();
    PageUnderTest p(f, "Wages");
    QCOMPARE(control<QComboBox>(p, "PeriodPaid")->currentIndex(), period);
    // The copy is made from the current record, the only pay on these empty tables.
    click(p, "RepeatWageBtn");

    // The original pay stays, and the copy is added beside it.
    QCOMPARE(p.ds().rowCount(), 2);
    const QVariantMap copy = stored(f, "O'Connor", next);
    QVERIFY(!copy.isEmpty());
    // The new pay is marked with the X tag.
    QCOMPARE(copy.value("Tag").toString(), QStringLiteral("X"));
    // Employee details and the standing deductions carry over unchanged. FirstName is checked
    // apart, since pay() sets it outside the details map.
    for (const char *kept : {"Title", "TFN", "Code", "Cat", "Active", "Health", "Super",
                             "Union", "Other", "Other1", "SuperFund", "Hcity", "DOB",
                             "EntryDate"})
        QCOMPARE(copy.value(kept), details.value(kept));
    QCOMPARE(copy.value("FirstName").toString(), QStringLiteral("Liam"));
    // Figures that belong to one pay are left null on the copy, so it must be worked out afresh.
    for (const char *left : {"PaidBy", "Hrs", "Wage", "Bonus", "Contract", "Gross", "Tax",
                             "Net", "Notes"})
        QVERIFY2(copy.value(left).isNull(), left);
    // copied as they were, and stamped from the new date once the user leaves the record
    QCOMPARE(copy.value("Period").toString(), QStringLiteral("old"));
    // The copy is the current record, carrying the next pay date worked out for the chosen period.
    QCOMPARE(p.ds().date("DatePaid"), next);
    // Moving to the first row leaves the copy, and leaving is what stamps its Period from the new
    // date.
    p.ds().first();
    QCOMPARE(stored(f, "O'Connor", next).value("Period").toString(), stampedPeriod);
}

// The table's key is the pay date with the employee: a copy of a pay with no date would
// repeat it, and the tables refuse it without leaving a half-made row.
void TestWagesPage::replicaWithoutPayDateIsRefused()
{
    Fixture f(Fixture::EmptyTables);
    prepare(f, {pay("Liam", "O'Connor", QDate(), {{"Hrs", 38.0}})});
    f.start();
    PageUnderTest p(f, "Wages");
    click(p, "RepeatWageBtn");
    // Exactly one error is shown for the refused copy.
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).size(), 1);
    QCOMPARE(p.ds().rowCount(), 1);
    QCOMPARE(p.ds().state(), Table::Dataset::State::Browse);
    // The original's hours are still stored, and no second row exists.
    QCOMPARE(storedValues(f, "Wages", "Hrs"), QStringList{"38"});
}

void TestWagesPage::totals()
{
    Fixture f(Fixture::EmptyTables);
    // Ann's stored Net of 1 is deliberately wrong; the footer must compute net from the parts and
    // ignore it.
    prepare(f, {pay("Ann", "Brown", QDate(2026, 3, 12),
                    {{"Wage", 400.0}, {"Bonus", 50.0}, {"Tax", 90.0}, {"Health", 5.0},
                     {"Net", 1.0}}),
                pay("Bob", "Brown", QDate(2026, 3, 12),
                    {{"Wage", 300.0}, {"Contract", 25.0}, {"Tax", 65.0}, {"Levy", 3.0},
                     {"Other", 2.0}, {"Super", 30.0}, {"Union", 4.0}})});
    f.start();
    PageUnderTest p(f, "Wages");
    // filled at start, over every pay
    QCOMPARE(footer(p, "Workers"), QStringLiteral("2"));
    const QList<QPair<const char *, double>> expected = {
        {"TotWages", 700}, {"Bonuses", 50}, {"Contract", 25}, {"Tax", 155}, {"Health", 5},
        {"Levy", 3},       {"OtherDed", 2}, {"Super", 30},    {"Union", 4},  {"Gross", 775},
        {"TotDed", 199},   {"NetWages", 576}};
    for (const auto &[edit, value] : expected)
        QCOMPARE(footer(p, edit), formatMoney(value));

    // an empty selection
    choose(p.page->fieldChooser(), "Surname");
    // A surname filter that matches nothing, giving an empty selection.
    typeFilter(p, "Nobody");
    QCOMPARE(p.ds().rowCount(), 0);
    QCOMPARE(footer(p, "Workers"), QStringLiteral("0"));
    for (const auto &[edit, value] : expected)
        QCOMPARE(footer(p, edit), formatMoney(0));
}

void TestWagesPage::everyChooserItemSelects_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("filter");
    QTest::newRow("Tag") << "Tag" << "y";
    QTest::newRow("Active") << "Active" << "y";
    QTest::newRow("Cat") << "Cat" << "Cas";
    QTest::newRow("Code") << "Code" << "F";
    QTest::newRow("FirstName") << "FirstName" << "ya";
    QTest::newRow("PaidBy") << "PaidBy" << "EFT";
    QTest::newRow("Period") << "Period" << "01";
    QTest::newRow("Surname") << "Surname" << "Sh";
    QTest::newRow("Year") << "Year" << "2";
}

// Every item of the field chooser is offered and shows the pays whose field holds the text.
void TestWagesPage::everyChooserItemSelects()
{
    QFETCH(QString, item);
    QFETCH(QString, filter);
    // The default fixture, not empty tables, so each chooser item has stored rows to match.
    Fixture f;
    Testing::writeTags(f, "Wages", {"y", "", "y"});
    f.writeUserValue("AwardStr", "15");
    f.writeUserValue("CasRateStr", "20");
    f.start();
    PageUnderTest p(f, "Wages");
    auto *model = qobject_cast<QStandardItemModel *>(p.page->fieldChooser()->model());
    // The chooser's model must keep the item enabled; a disabled item could not be picked by a
    // user.
    QVERIFY(model->item(p.page->fieldChooser()->findText(item))->isEnabled());
    choose(p.page->fieldChooser(), item);
    typeFilter(p, filter);
    // QStringList::filter keeps the values holding the text as a case-sensitive substring, which
    // mirrors the LIKE pattern on the page. The expected count must be above zero, or an empty
    // result would pass unnoticed.
    const int expected = storedValues(f, "Wages", item).filter(filter).size();
    QVERIFY(expected > 0);
    QCOMPARE(p.ds().rowCount(), expected);
    // Only the first SQL fragment is checked: the select with its LIKE condition on the chosen
    // field.
    QCOMPARE(p.ds().sql().first(),
             QStringLiteral("SELECT * FROM Wages WHERE %1 LIKE \"%%2%\"").arg(item, filter));
    // A red caption on the All button shows that a selection is in force.
    QCOMPARE(p.page->allButton()->captionColor(), QColor(Qt::red));
    QCOMPARE(footer(p, "Workers"), QString::number(expected));
}

// The filter matches the case as typed.
void TestWagesPage::selectionIsCaseSensitive()
{
    Fixture f(Fixture::EmptyTables);
    const QDate d(2026, 3, 12);
    prepare(f, {pay("John", "Smith", d), pay("Hugh", "Hamilton", d), pay("Al", "MILLER", d),
                pay("Jo", "Brown", d)});
    f.start();
    PageUnderTest p(f, "Wages");
    choose(p.page->fieldChooser(), "Surname");
    // The lower-case text matches inside Smith and Hamilton but not the upper-case surname, so the
    // match is case-sensitive.
    typeFilter(p, "mi");
    QStringList shown = p.shownValues("Surname");
    // Sorted because the order of the shown rows depends on the sort order, not on the filter.
    shown.sort();
    QCOMPARE(shown, QStringList({"Hamilton", "Smith"}));
}

// A sort order is picked from the list; text typed into the box goes back to the default.
void TestWagesPage::typedSortTextIsReset()
{
    Fixture f;
    f.start();
    PageUnderTest p(f, "Wages");
    QComboBox *sort = p.page->sortChooser();
    choose(sort, "Surname,FirstName,DatePaid");
    // The last SQL fragment carries the ORDER clause, built from the chosen item.
    QCOMPARE(p.ds().sql().last(), QStringLiteral("ORDER by Surname,FirstName,DatePaid"));
    sort->lineEdit()->setFocus();
    sort->lineEdit()->selectAll();
    // Typing into the editable sort box does not set a custom order. The box returns to the
    // default item, and the query follows it.
    QTest::keyClicks(sort->lineEdit(), "H");
    QCOMPARE(sort->currentText(), QStringLiteral("DatePaid,Surname,Firstname,TFN"));
    QCOMPARE(p.ds().sql().last(), QStringLiteral("ORDER by DatePaid,Surname,Firstname,TFN"));
}

// Reversing the tags shows the newly tagged pays and totals them.
void TestWagesPage::sumAfterReverse()
{
    Fixture f;
    Testing::writeTags(f, "Wages", {"y", "y", "y"});
    f.start();
    PageUnderTest p(f, "Wages");
    const int all = p.ds().rowCount();
    // After the swap, the three tagged rows drop out of view.
    click(p, "SwapWagesBtn");
    QCOMPARE(p.ds().rowCount(), all - 3);
    QCOMPARE(footer(p, "Workers"), QString::number(all - 3));
    double wages = 0;
    // The expected wage total is summed from the rows now shown, so the footer must have been
    // recomputed for the new selection.
    for (int r = 0; r < p.ds().rowCount(); ++r)
        wages += p.ds().valueAt(r, p.ds().fieldIndex("Wage")).toDouble();
    QCOMPARE(footer(p, "TotWages"), formatMoney(wages));
    // A grey sum button means the totals were refreshed as part of the swap, with no separate Sum
    // click.
    QCOMPARE(p.page->sumButton()->endColor(), ShapeButton::grey());
}

void TestWagesPage::dualFieldFilter_data()
{
    QTest::addColumn<QString>("value2"); // the second stage's value; empty aborts
    QTest::newRow("both stages") << "Cas";
    QTest::newRow("second value missing") << "";
}

// The menu command: every tag cleared, the pays of both conditions shown and tagged; an
// empty value aborts and tags every pay.
void TestWagesPage::dualFieldFilter()
{
    QFETCH(QString, value2);
    Fixture f;
    f.writeUserValue("AwardStr", "15");
    f.writeUserValue("CasRateStr", "20");
    // Tags set in advance, so the command is seen to clear them before tagging its own result.
    Testing::writeTags(f, "Wages", {"y", "X"});
    f.start();
    QAction *command = f.form()->menuAction("Wages Dual Field Filtering");
    QVERIFY(command->isEnabled());
    // each stage answered once its window is up
    QStringList stagesShown;
    QTimer poll;
    // The stage dialogs are modal, and trigger() blocks in their event loops. This timer runs
    // inside those loops and answers each stage. Titles already answered are skipped, so a dialog
    // still closing is not answered twice.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QWidget *dlg = QApplication::activeModalWidget();
        if (!dlg || dlg->objectName() != QLatin1String("TFilterDlg") || !dlg->isVisible()
            || stagesShown.contains(dlg->windowTitle()))
            return;
        stagesShown << dlg->windowTitle();
        const bool first = stagesShown.size() == 1;
        choose(dlg->findChild<QComboBox *>("ExpSel"), first ? "Active" : "Cat");
        dlg->findChild<QLineEdit *>("ExpFilter")->setText(first ? "y" : value2);
        QTest::mouseClick(dlg->findChild<QAbstractButton *>("OKBtn"), Qt::LeftButton);
    });
    poll.start(5);
    // Returns only after both stages have closed, or after the aborted run ends.
    command->trigger();
    poll.stop();

    // The titles are compared exactly, with the leading blank and the double space.
    QCOMPARE(stagesShown, QStringList({" Dual Field Filtering Stage 1",
                                     " Dual Field Filtering  - STAGE 2"}));
    PageUnderTest p(f, "Wages");
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Wages));
    const QStringList cats = storedValues(f, "Wages", "Cat");
    const QStringList tags = storedValues(f, "Wages", "Tag");
    if (value2.isEmpty()) {
        QVERIFY(f.dialogs().shown().contains("Process Aborted !"));
        // The empty second value aborts; every pay is then tagged y and every pay is shown.
        QCOMPARE(tags, QStringList(cats.size(), "y"));
        QCOMPARE(p.ds().rowCount(), cats.size());
    } else {
        // The query is kept as fragments, with both LIKE conditions in stage order and the default
        // ordering last.
        QCOMPARE(p.ds().sql(), QStringList({"SELECT * from Wages WHERE ", "Active", "LIKE",
                                            "\"y\"", "AND", "Cat", "LIKE", "\"Cas\"",
                                            "ORDER by DatePaid,Surname,Firstname,TFN"}));
        QCOMPARE(p.ds().rowCount(), cats.count("Cas"));
        // Tags follow the stored Cat of each pay: y for exactly the Cas pays and empty for all
        // others.
        for (int i = 0; i < cats.size(); ++i)
            QCOMPARE(tags.at(i), cats.at(i) == QLatin1String("Cas") ? "y" : "");
    }
    QCOMPARE(footer(p, "Workers"), QString::number(p.ds().rowCount()));
}

// Leaving a pay stamps its period and year from its pay date; leaving one without a date
// asks for it.
void TestWagesPage::periodStampOnLeavingARecord()
{
    Fixture f(Fixture::EmptyTables);
    prepare(f, {pay("Ann", "Brown", QDate(2026, 3, 12)), pay("Bob", "Green", QDate(2026, 3, 19)),
                pay("Cy", "White", QDate())});
    f.start();
    PageUnderTest p(f, "Wages");
    DataGrid *grid = p.grid();
    grid->setFocus();
    // Row 1, because the undated pay sorts first. Column 4 holds DatePaid.
    grid->setCurrentCell(1, 4); // Ann's DatePaid
    QCOMPARE(p.ds().text("Surname"), QStringLiteral("Brown"));
    QLineEdit *editor = grid->cellEditor();
    editor->selectAll();
    // Typed day first, replacing the old date in the cell editor.
    QTest::keyClicks(editor, "15/08/2026");
    // Moving down leaves Ann's row; the edit is posted and Period and Year are stamped from the
    // new date.
    QTest::keyClick(editor, Qt::Key_Down);
    QCOMPARE(p.ds().text("Surname"), QStringLiteral("Green"));
    const QVariantMap ann = stored(f, "Brown");
    QCOMPARE(ann.value("DatePaid").toDate(), QDate(2026, 8, 15));
    QCOMPARE(ann.value("Period").toString(), QStringLiteral("2603"));
    QCOMPARE(ann.value("Year").toString(), QStringLiteral("2026"));
    // A pay with a date is stamped without any prompt.
    QVERIFY(!f.dialogs().shown().contains("Enter Date"));

    grid->setCurrentCell(0, 4); // the pay without a date, first in date order
    QCOMPARE(p.ds().text("Surname"), QStringLiteral("White"));
    // Leaving the undated pay raises the Enter Date prompt rather than stamping it.
    grid->setCurrentCell(2, 4);
    QVERIFY(f.dialogs().shown().contains("Enter Date"));
}

void TestWagesPage::enteringAsksForTheRates_data()
{
    QTest::addColumn<QString>("award");
    QTest::addColumn<QString>("periodPaid");
    QTest::addColumn<bool>("asked");
    QTest::newRow("all set") << "15" << "2" << false;
    QTest::newRow("no award rate") << "" << "2" << true;
    // The rates message is asked for when the award rate is empty or the pay period is missing,
    // out of the box's range or not a number.
    QTest::newRow("no pay period") << "15" << "-1" << true;
    QTest::newRow("a pay period the box lacks") << "15" << "5" << true;
    QTest::newRow("a pay period that is no number") << "15" << "two" << true;
}

void TestWagesPage::enteringAsksForTheRates()
{
    QFETCH(QString, award);
    QFETCH(QString, periodPaid);
    QFETCH(bool, asked);
    Fixture f;
    f.writeUserValue("AwardStr", award);
    f.writeUserValue("CasRateStr", "20");
    f.writeIni("Detail", "PeriodPaid", periodPaid);
    f.start();
    // Nothing is asked at start; the rates message belongs to entering the Wages page.
    QVERIFY(!f.dialogs().shown().contains(ratesNeeded));
    // a setting the box cannot take is told once, at start
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             periodPaid == QLatin1String("two")
                 ? QStringList{"'two' is not a valid integer value"}
                 : QStringList());
    PageUnderTest p(f, "Wages");
    QCOMPARE(f.dialogs().shown().contains(ratesNeeded), asked);
    // Waits for focus to settle on the grid or its cell editor once any message is closed.
    QTRY_VERIFY(p.grid()->hasFocus() || QApplication::focusWidget() == p.grid()->cellEditor());
    // the casual rate shows whenever both rates are there
    QCOMPARE(control<QLineEdit>(p, "Casual")->text(),
             award.isEmpty() ? QString() : formatMoney(18));
}

// Leaving the page saves the pay being edited, flushes and closes the query; coming back
// opens it again on the same pay, with what other copies changed meanwhile.
void TestWagesPage::hidingClosesTheQuery()
{
    Fixture f;
    f.writeUserValue("AwardStr", "15");
    f.writeUserValue("CasRateStr", "20");
    f.start();
    PageUnderTest p(f, "Wages");
    p.ds().moveTo(3);
    // An edit left pending, to show that leaving the page posts it rather than dropping it.
    p.ds().edit();
    p.ds().setValue("PaidBy", "Cash");
    f.form()->goToPage(Page::Diary);
    // The query is closed while another page is shown, and the pending edit is already stored.
    QVERIFY(!p.ds().isOpen());
    QVERIFY(storedValues(f, "Wages", "PaidBy").contains("Cash"));
    f.form()->goToPage(Page::Wages);
    QVERIFY(p.ds().isOpen());
    // On return the page reopens on the same row.
    QCOMPARE(p.ds().row(), 3);
    QCOMPARE(p.ds().text("PaidBy"), QStringLiteral("Cash"));
    // The flashing label stays hidden after the page is reopened.
    QVERIFY(p.page->flashLabel()->isHidden());
    // Closing the query is not the user leaving a record, so no date prompt may appear.
    QVERIFY2(!f.dialogs().shown().contains("Enter Date"), "no record was left by the user");
}

// The award and casual rates go back to the per-user store and the pay period to the INI
// file when the program closes.
void TestWagesPage::ratesAndPeriodKeptAtClose()
{
    Fixture f;
    f.writeUserValue("AwardStr", "15");
    f.writeUserValue("CasRateStr", "20");
    f.start();
    PageUnderTest p(f, "Wages");
    // With no PeriodPaid written here, the box opens on Monthly.
    QCOMPARE(control<QComboBox>(p, "PeriodPaid")->currentText(), QStringLiteral("Monthly"));
    choose(control<QComboBox>(p, "PeriodPaid"), "Weekly");
    QLineEdit *award = control<QLineEdit>(p, "Award");
    award->setFocus();
    award->selectAll();
    QTest::keyClicks(award, "32.5");
    // The casual rate follows each key: 32.5 with a 20 allowance is 39.
    QCOMPARE(control<QLineEdit>(p, "Casual")->text(), formatMoney(39));
    // The settings are written only when the program closes, so both checks read the files after
    // close.
    f.close();
    QCOMPARE(IniFile(f.programFolder() + "brelvan.INI").readString("Detail", "PeriodPaid"),
             QStringLiteral("0"));
    QString stored;
    QVERIFY(UserStore(f.programFolder() + "user.conf").read("AwardStr", &stored));
    QCOMPARE(stored, QStringLiteral("32.5"));
}

// The wages report works each line's gross, deductions and net out of its parts and heads
// the deduction columns with the settings' captions.
void TestWagesPage::wagesReport()
{
    Fixture f(Fixture::EmptyTables);
    prepare(f, {pay("John", "Smith", QDate(2026, 3, 12),
                    {{"Hrs", 10.0}, {"Wage", 180.0}, {"Tax", 36.0}, {"Health", 5.0},
                     {"Gross", 999.0}, {"Net", 777.0}})});
    f.start();
    PageUnderTest p(f, "Wages");
    // Picking the item prints at once; no further click is needed.
    choose(control<QComboBox>(p, "WageCombo"), "Wages Rpt");
    QCOMPARE(f.reports().size(), 1);
    const Testing::RenderedReport r = f.reports().first();
    QCOMPARE(r.formClass, QStringLiteral("TWageForm"));
    QCOMPARE(r.title, QStringLiteral("Wages"));
    QCOMPARE(r.pages.size(), 1);
    const QStringList lines = r.pages.first().split('\n');
    // Every heading must be a line of its own. The health column carries the default caption,
    // since no INI value is set.
    for (const char *heading : {"Date", "Name", "Hours", "Wages", "Bonuses", "Contract", "Tax",
                                "PhilHealth", "Levy", "Super", "Other", "Union", "Gross",
                                "Deductn", "Net", "Total Records"})
        QVERIFY2(lines.contains(heading), heading);
    QVERIFY(lines.contains("John Smith"));
    QVERIFY(lines.contains(formatMoney(139))); // the net of its parts
    QVERIFY(!lines.contains(formatMoney(777)));
    QVERIFY(!lines.contains(formatMoney(999)));
    // The printed stamp comes from the fixed clock set in prepare.
    QVERIFY(lines.contains("Printed 16/03/2026 09:30:00"));
    QVERIFY(lines.contains("Page 1"));
    // After printing, the box is left with no item chosen.
    QCOMPARE(control<QComboBox>(p, "WageCombo")->currentIndex(), -1);
}

// A slip for each pay shown, a page each; none for an empty selection.
void TestWagesPage::paySlips()
{
    Fixture f(Fixture::EmptyTables);
    const QDate d(2026, 3, 12);
    prepare(f, {pay("John", "Smith", d,
                    {{"Title", "Mr"}, {"TFN", "123 456 789"}, {"Hrs", 10.0}, {"Gross", 180.0},
                     {"Tax", 36.0}, {"Health", 5.0}, {"Net", 139.0}, {"Other1", "Tools"},
                     {"Other", 7.0}, {"SuperFund", "Cbus"}, {"Super", 9.0}}),
                pay("Ann", "Brown", d), pay("Bob", "Green", d)});
    f.start();
    PageUnderTest p(f, "Wages");
    choose(p.page->fieldChooser(), "Surname");
    typeFilter(p, "Smith");
    // Slips are printed only for the rows the Smith filter leaves shown.
    choose(control<QComboBox>(p, "WageCombo"), "Pay Slips");
    Testing::RenderedReport r = f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TPayForm"));
    QCOMPARE(r.title, QStringLiteral("Pay Report"));
    QCOMPARE(r.pages.size(), 1);
    const QStringList lines = r.pages.first().split('\n');
    QCOMPARE(lines.count("Pay Slip"), 1);
    // The Dated line uses the fixed clock, the other date is the pay's own, and the last entry is
    // the hours.
    const QStringList expected = {"Mr John Smith", "TaxFileNo : 123 456 789",
                                  "Dated  :  16/03/2026", "12/03/2026", "Gross Payment",
                                  formatMoney(180), "Tools", formatMoney(7), "Cbus", "Net Pay",
                                  formatMoney(139), "10"};
    for (const QString &t : expected)
        QVERIFY2(lines.contains(t), qPrintable(t));

    typeFilter(p, "Nobody");
    choose(control<QComboBox>(p, "WageCombo"), "Pay Slips");
    r = f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TPayForm"));
    // An empty selection still renders a report, but it holds at most one page with no text on it.
    QVERIFY(r.pages.size() <= 1);
    QVERIFY(r.pages.join(QString()).trimmed().isEmpty());

    // each slip whole on a page of its own, to be handed to its employee alone
    choose(p.page->fieldChooser(), "All");
    choose(control<QComboBox>(p, "WageCombo"), "Pay Slips");
    r = f.reports().last();
    QCOMPARE(r.pages.size(), 3);
    for (const QString &page : std::as_const(r.pages)) {
        const QStringList l = page.split('\n');
        QCOMPARE(l.count("Pay Slip"), 1);
        QCOMPARE(l.count("Net Pay"), 1);
    }
}

void TestWagesPage::blankForm()
{
    Fixture f(Fixture::EmptyTables);
    const QDate d(2026, 3, 12);
    prepare(f, {pay("John", "Smith", d), pay("Ann", "Brown", d)});
    f.start();
    PageUnderTest p(f, "Wages");
    choose(control<QComboBox>(p, "WageCombo"), "Blank Form");
    const Testing::RenderedReport r = f.reports().last();
    QCOMPARE(r.formClass, QStringLiteral("TBlankPayForm"));
    // The blank form lists the name of each shown pay under the day columns.
    QCOMPARE(r.title, QStringLiteral("Weekly Hours Sheet"));
    const QStringList lines = r.pages.first().split('\n');
    for (const char *t : {"Hours Worked", "Name", "Job", "Monday", "Sunday", "Total Hours",
                          "John Smith", "Ann Brown"})
        QVERIFY2(lines.contains(t), t);
}

BRELVAN_TEST_MAIN(TestWagesPage)
#include "tst_wagespage.moc"
