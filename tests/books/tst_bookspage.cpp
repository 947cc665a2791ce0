/*
 * Drives the Expenses and Income pages as a user would: records are typed into the grid with the
 * keyboard, buttons on the main form are clicked by object name, combo boxes are chosen and
 * activated, and modal dialogs are answered from zero-delay timers. The tests then compare dataset
 * values, values stored in the tables, footer texts and colours, the sum button's caption colour,
 * and the dialogs shown. Most tests start from EmptyTables, so only the typed records exist and
 * the first stored value is the typed one. The others use the default data and check it through
 * tags, SQL counts or row positions.
 */
#include "../recordpagetest.h"
#include "books/booksfooter.h"
#include "books/bookspage.h"
#include "data/appsettings.h"
#include "data/formats.h"
#include "data/schema.h"
#include "platform/settings/inifile.h"
#include "platform/table/database.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/shapebutton.h"
#include "testing/fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;
using Brelvan::Testing::PageUnderTest;
using Brelvan::Testing::storedValues;
using Brelvan::Testing::writeTags;

namespace {

// A fixed clock, so defaulted dates and diary stamps are predictable.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30, 5));
// Compared against the sum button's caption colour and the footer text colours.
const QColor red(0xFF, 0, 0);
const QColor blue(0, 0, 0xFF);

// Column positions of the two grids, as the pages lay them out.
namespace Exp {
// Visual column indices used with setCurrentVisualColumn; the gaps are columns these tests never
// type into.
enum { Tag = 0, Code = 2, Cat = 3, Date = 4, Expense = 5, Supplier = 6, Year = 7, Period = 8,
       Bank = 11, Tax = 12, Office = 13, Other = 14, F7 = 22 };
}
namespace Inc {
enum { Date = 4, InvoiceNo = 7, Incom = 10, Bank = 14, Tax = 15, Sales = 17, F5 = 22 };
}

using Cells = QList<QPair<int, QString>>;

// The static_cast assumes p.page is a BooksPage; the callers pass only the Expenses and Income
// pages.
BooksPage *books(const PageUnderTest &p)
{
    return static_cast<BooksPage *>(p.page);
}

// A new record typed as a user types it: Insert in the grid, then each cell clicked into
// and typed over; the last cell is left with Tab.
void typeRecord(const PageUnderTest &p, const Cells &cells)
{
    // Focus goes to the grid first so that the Insert key reaches the grid and not the widget that
    // last had focus.
    p.grid()->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    for (const auto &[column, text] : cells) {
        // The cell is only made current; the keys go to whichever widget then has focus, as they
        // would for a user typing over the cell.
        p.grid()->setCurrentVisualColumn(column);
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    // The record is not posted here. Tests post it with a tool button, a further Insert, or
    // ds().post().
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
}

void click(Fixture &f, const char *name)
{
    // QVERIFY2 fails and returns from this helper only, not from the calling test, which carries
    // on to its own checks.
    auto *b = f.mainForm()->findChild<QAbstractButton *>(name);
    QVERIFY2(b && b->isEnabled(), name);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString money(const PageUnderTest &p, const char *field)
{
    // An invalid variant reads as "empty" so that tests can tell an unset field from zero. Values
    // are otherwise fixed to two places: 11 gives "11.00" and -1 gives "-1.00".
    const QVariant v = p.ds().value(QString::fromLatin1(field));
    return v.isValid() ? QString::number(v.toDouble(), 'f', 2) : QStringLiteral("empty");
}

QLineEdit *footerEdit(Fixture &f, const char *name)
{
    return f.mainForm()->findChild<QLineEdit *>(name);
}

QColor textColour(QLineEdit *e)
{
    return e->palette().color(QPalette::Text);
}

// Answers the stages of the dual-field dialog, each a field and a value, as the user picks
// them; the second stage's window opens after the first closes.
void answerFilterDialog(QList<QPair<QString, QString>> stages, QStringList *captions)
{
    // The zero-delay timer fires once the dialog's own modal event loop is running, so the active
    // modal widget is the filter dialog. If any other window is up, or no stages are left, the
    // lambda returns without touching it. The lambda is mutable so that takeFirst consumes its own
    // copy of the stages, and the rest are passed on.
    QTimer::singleShot(0, [stages, captions]() mutable {
        auto *dlg = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dlg || dlg->objectName() != QLatin1String("TFilterDlg") || stages.isEmpty())
            return;
        // Each stage's window title is recorded so the test can check both stage captions.
        captions->append(dlg->windowTitle());
        const auto [field, value] = stages.takeFirst();
        auto *sel = dlg->findChild<QComboBox *>("ExpSel");
        // findText gives -1 for an unknown field, and setCurrentIndex(-1) then leaves nothing
        // chosen.
        sel->setCurrentIndex(sel->findText(field));
        auto *filter = dlg->findChild<QLineEdit *>("ExpFilter");
        filter->setFocus();
        // Select-all followed by Delete empties the box even when the value to type is empty, as
        // in the aborted case.
        filter->selectAll();
        QTest::keyClick(filter, Qt::Key_Delete);
        QTest::keyClicks(filter, value);
        // The next stage's timer is queued before OK is clicked, so it is already pending when the
        // stage-two window's event loop starts.
        if (!stages.isEmpty())
            answerFilterDialog(stages, captions);
        QTest::mouseClick(dlg->findChild<QPushButton *>("OKBtn"), Qt::LeftButton);
    });
}

} // namespace

// The Expenses and Income pages as a user works them.
class TestBooksPage : public QObject
{
    Q_OBJECT

private slots:
    void toolsOnTypedRecords_data();
    void toolsOnTypedRecords();
    void leavingAnInconsistentRecordWarns();
    void toolsStampThePeriod_data();
    void toolsStampThePeriod();
    void rateThatIsNoNumberTouchesNothing();
    void incomeNumbersFollowEachOther();
    void totalsAndBalances();
    void footersAgreeWithTheTables();
    void repeatAndReplicate();
    void sendToDiary();
    void selections();
    void dualFieldFilter();
    void dualFieldFilterAborted();
    void noteSearch();
    void listing();
    void rateBoxesKeepInStep();
};

void TestBooksPage::toolsOnTypedRecords_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("button");
    QTest::addColumn<Cells>("typed");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QString>("message");
    // typed holds (column, text) pairs, fields the money fields read back, after their expected
    // values, and message the single dialog expected, or none when empty.
    QTest::addColumn<bool>("whole"); // the check on leaving finds the record consistent
    using namespace Exp;
    const Cells date{{Date, "05/03/2026"}, {Expense, "Fuel"}};
    // The numbers imply a 10% rate: Office 11.00 / 1.1 = 10.00, Tax is 1.00, and Bank keeps the
    // gross 11.00. Negative amounts split the same way with their signs kept.
    QTest::newRow("split 11.00") << "Expenses" << "GSTBtn" << date + Cells{{Office, "11.00"}}
                                 << QStringList{"Office", "Tax", "Bank"}
                                 << QStringList{"10.00", "1.00", "11.00"} << "" << true;
    QTest::newRow("split -11.00") << "Expenses" << "GSTBtn" << date + Cells{{Office, "-11.00"}}
                                  << QStringList{"Office", "Tax", "Bank"}
                                  << QStringList{"-10.00", "-1.00", "-11.00"} << "" << true;
    // Each 0.05 stays as typed, Tax rounds to 0.01, and Bank is 0.05 + 0.05 + 0.01 = 0.11, so Bank
    // still equals the amounts plus tax.
    QTest::newRow("split two 0.05") << "Expenses" << "GSTBtn"
                                    << date + Cells{{Office, "0.05"}, {Other, "0.05"}}
                                    << QStringList{"Office", "Other", "Tax", "Bank"}
                                    << QStringList{"0.05", "0.05", "0.01", "0.11"} << "" << true;
    // Only the taxed Office column is split: 110 gives 100 and Tax 10, while the tax-free F7 stays
    // 20, so Bank is 100 + 20 + 10 = 130.
    QTest::newRow("split worked example") << "Expenses" << "GSTBtn"
                                          << date + Cells{{Office, "110"}, {F7, "20"}}
                                          << QStringList{"Office", "F7", "Tax", "Bank"}
                                          << QStringList{"100.00", "20.00", "10.00", "130.00"}
                                          << "" << true;
    // Adding tax to a tax-free amount alone gives Tax 0.00 and a Bank equal to that amount.
    QTest::newRow("add tax-free alone") << "Expenses" << "AddGSTBtn"
                                        << date + Cells{{F7, "50"}}
                                        << QStringList{"F7", "Tax", "Bank"}
                                        << QStringList{"50.00", "0.00", "50.00"} << "" << true;
    // Copy fills Bank with the amount and leaves Tax unset.
    QTest::newRow("copy") << "Expenses" << "ExpCopyBtn" << date + Cells{{Office, "33"}}
                          << QStringList{"Office", "Tax", "Bank"}
                          << QStringList{"33.00", "empty", "33.00"} << "" << true;
    // With no amounts typed, the tool only shows this message, and the record is still
    // inconsistent when it is left.
    QTest::newRow("nothing to split") << "Expenses" << "GSTBtn" << date
                                      << QStringList{"Tax", "Bank"}
                                      << QStringList{"empty", "empty"} << "Allocate Expense"
                                      << false;
    const Cells inc{{Inc::Date, "05/03/2026"}, {Inc::Incom, "Job"}};
    QTest::newRow("income split -11.00") << "Income" << "SplitIncGSTBtn"
                                         << inc + Cells{{Inc::Sales, "-11"}}
                                         << QStringList{"Sales", "Tax", "Bank"}
                                         << QStringList{"-10.00", "-1.00", "-11.00"} << "" << true;
    // Add keeps Sales as typed and adds 10% on top: 100 gives Tax 10 and Bank 110.
    QTest::newRow("income add") << "Income" << "AddIncGSTBtn" << inc + Cells{{Inc::Sales, "100"}}
                                << QStringList{"Sales", "Tax", "Bank"}
                                << QStringList{"100.00", "10.00", "110.00"} << "" << true;
    // With-held treats Sales as the net of withheld tax: 90 gives Tax 10 and Bank 100.
    QTest::newRow("with-held") << "Income" << "WithHoldBtn" << inc + Cells{{Inc::Sales, "90"}}
                               << QStringList{"Sales", "Tax", "Bank"}
                               << QStringList{"90.00", "10.00", "100.00"} << "" << true;
    QTest::newRow("with-held tax-free") << "Income" << "WithHoldBtn"
                                        << inc + Cells{{Inc::Sales, "90"}, {Inc::F5, "50"}}
                                        << QStringList{"Sales", "F5", "Tax", "Bank"}
                                        << QStringList{"90.00", "50.00", "empty", "50.00"} << ""
                                        << false; // banks the tax-free amount alone
    QTest::newRow("nothing withheld") << "Income" << "WithHoldBtn" << inc
                                      << QStringList{"Bank"} << QStringList{"empty"}
                                      << "Allocate Income"
                                      << false;
}

void TestBooksPage::toolsOnTypedRecords()
{
    QFETCH(QString, page);
    QFETCH(QString, button);
    QFETCH(Cells, typed);
    QFETCH(QStringList, fields);
    QFETCH(QString, message);
    QFETCH(bool, whole);
    // With EmptyTables the typed record is the only one, so value(0) of the stored column is that
    // record.
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, page);
    typeRecord(p, typed);
    // Cleared so that only the dialogs the button raises are compared.
    f.dialogs().clearShown();
    click(f, qPrintable(button));
    // Back in Browse means the tool posted the record rather than leaving it in edit.
    QVERIFY(p.ds().state() == Table::Dataset::State::Browse);
    QStringList after;
    for (const QString &field : fields)
        after << money(p, qPrintable(field));
    QTEST(after, "after");
    QCOMPARE(f.dialogs().shown(), message.isEmpty() ? QStringList() : QStringList{message});
    // the record as the tables hold it, the cursor back at the start, the totals stale
    QCOMPARE(storedValues(f, p.spec.table, fields.last()).value(0),
             p.ds().text(fields.last()));
    QCOMPARE(p.grid()->currentVisualColumn(), 0);
    QVERIFY(books(p)->isStale());
    QCOMPARE(books(p)->sumButton()->captionColor(), red);
    // a record a tool has made whole is left without a word; one it could not, is warned
    f.dialogs().clearShown();
    // Insert begins another record, which runs the consistency check on the one being left.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert);
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Warning).size(), whole ? 0 : 1);
}

void TestBooksPage::leavingAnInconsistentRecordWarns()
{
    using namespace Exp;
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    // Office 100 against Bank 90 does not balance. The second record's Insert leaves the first,
    // which raises the first warning.
    typeRecord(p, {{Date, "05/03/2026"}, {Expense, "Fuel"}, {Office, "100"}, {Bank, "90"}});
    typeRecord(p, {{Date, "06/03/2026"}, {Expense, "Zero"}, {Bank, "0"}});
    // Moving down from the second record leaves it and raises the second warning.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    const QStringList warned = f.dialogs().shown(Dialogs::Kind::Warning);
    QCOMPARE(warned.size(), 2); // the first when the second was begun, the second now
    QVERIFY(warned.at(0).startsWith("Expense Summary (Banked) amount did not equate with sum of "
                                    "expense columns. on the last record.\r\n\r\nTHE RECORD"));
    // Both warnings carry identical text, whichever record raised them.
    QCOMPARE(warned.at(1), warned.at(0));
    // warned, never stopped: both records are kept
    QCOMPARE(storedValues(f, "Expense", "Expense"), (QStringList{"Fuel", "Zero"}));
    // from the last record by Last: at the end, nothing to say
    p.ds().last();
    // Cleared after last() so that only the move to the first record could add a dialog.
    f.dialogs().clearShown();
    p.ds().first();
    QCOMPARE(f.dialogs().shown(), QStringList());
}

void TestBooksPage::toolsStampThePeriod_data()
{
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("fiscal");
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("wantPeriod");
    QTest::addColumn<QString>("wantYear");
    QTest::addColumn<QString>("message");
    // The rows give input and output only: with a financial year, Year reads "0708" for the
    // quarterly 2007 date and the half-yearly 2008 date, but "2007" for the monthly row. A 2001
    // date stamps nothing, and a missing date shows "Enter Date".
    QTest::newRow("quarterly, financial") << "3" << "Fin" << "15/08/2007" << "0703" << "0708"
                                          << "";
    QTest::newRow("monthly, financial") << "1" << "Fin" << "15/08/2007" << "0708" << "2007"
                                        << "";
    QTest::newRow("half-yearly, financial") << "6" << "Fin" << "15/03/2008" << "0801" << "0708"
                                            << "";
    QTest::newRow("2001 left alone") << "3" << "Cal" << "15/08/2001" << "" << "" << "";
    QTest::newRow("no date") << "3" << "Cal" << "" << "" << "" << "Enter Date";
}

void TestBooksPage::toolsStampThePeriod()
{
    QFETCH(QString, period);
    QFETCH(QString, fiscal);
    QFETCH(QString, date);
    QFETCH(QString, message);
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // The INI keys are written before start, so the page reads this period length and year kind as
    // it starts.
    f.writeIni("Detail", "Period", period);
    f.writeIni("Detail", "FiscalYr", fiscal);
    f.start();
    PageUnderTest p(f, "Income");
    Cells cells{{Inc::Incom, "Job"}, {Inc::Sales, "100"}};
    if (!date.isEmpty())
        cells.prepend({Inc::Date, date});
    typeRecord(p, cells);
    if (date.isEmpty()) { // the date default filled it on the way past: empty it again
        p.ds().setValue("Date", QVariant());
    }
    f.dialogs().clearShown();
    // AddIncGSTBtn is the tool whose Period and Year stamping is checked.
    click(f, "AddIncGSTBtn");
    QTEST(p.ds().text("Period"), "wantPeriod");
    QTEST(p.ds().text("Year"), "wantYear");
    QCOMPARE(f.dialogs().shown(), message.isEmpty() ? QStringList() : QStringList{message});
    // The stored Period equals the shown one, so the stamp was posted and not only displayed.
    QCOMPARE(storedValues(f, "Income", "Period").value(0), p.ds().text("Period"));
}

void TestBooksPage::rateThatIsNoNumberTouchesNothing()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    typeRecord(p, {{Exp::Date, "05/03/2026"}, {Exp::Expense, "Fuel"}, {Exp::Office, "110"}});
    QLineEdit *rate = books(p)->rateEdit();
    rate->setFocus();
    rate->selectAll();
    // "1O" ends in a letter, not a digit, so parsing the rate fails and the split must leave every
    // amount untouched.
    QTest::keyClicks(rate, "1O");
    f.dialogs().clearShown();
    click(f, "GSTBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList{"'1O' is not a valid floating point value"});
    QCOMPARE(money(p, "Office"), QStringLiteral("110.00"));
    QCOMPARE(money(p, "Bank"), QStringLiteral("empty"));
    // Copy needs no rate
    click(f, "ExpCopyBtn");
    QCOMPARE(money(p, "Bank"), QStringLiteral("110.00"));
}

void TestBooksPage::incomeNumbersFollowEachOther()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Income");
    // Summing first turns the caption from stale, so the red after the tool shows the tool made
    // the totals stale again.
    books(p)->sum();
    typeRecord(p, {{Inc::Date, "01/03/2026"}, {Inc::Incom, "One"}, {Inc::Sales, "10"}});
    click(f, "AddIncGSTBtn");
    QCOMPARE(books(p)->sumButton()->captionColor(), red);
    typeRecord(p, {{Inc::Date, "02/03/2026"}, {Inc::Incom, "Two"}, {Inc::Sales, "10"}});
    // A typed invoice number is kept as typed, while the other records are numbered automatically.
    typeRecord(p, {{Inc::Date, "03/03/2026"}, {Inc::Incom, "Typed"}, {Inc::InvoiceNo, "500"}});
    typeRecord(p, {{Inc::Date, "04/03/2026"}, {Inc::Incom, "Four"}});
    // Posts the last record, which typeRecord leaves unposted.
    p.ds().post();
    // Automatic numbering continues 1, 2, 3 and skips past the typed 500 rather than following it:
    // the fourth record gets 3, not 501.
    QCOMPARE(storedValues(f, "Income", "InvoiceNo"), (QStringList{"1", "2", "500", "3"}));
}

void TestBooksPage::totalsAndBalances()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest e(f, "Expenses");
    // nothing shown: nothing owed either way
    click(f, "TotExpBtn");
    PageUnderTest i(f, "Income");
    click(f, "TotIncBtn");
    QCOMPARE(footerEdit(f, "NoInc")->text(), QStringLiteral("0"));
    QCOMPARE(footerEdit(f, "BankInc")->text(), QStringLiteral("$0.00"));
    QCOMPARE(footerEdit(f, "Balance")->text(), QStringLiteral("$0.00"));
    QCOMPARE(textColour(footerEdit(f, "Balance")), blue);
    QCOMPARE(textColour(footerEdit(f, "GSTBal")), blue);

    PageUnderTest e2(f, "Expenses");
    typeRecord(e2, {{Exp::Date, "05/03/2026"}, {Exp::Expense, "Paint"}, {Exp::Office, "100"}});
    // AddGSTBtn on Office 100 gives Tax 10 and Bank 110, which the Expenses footers show below.
    click(f, "AddGSTBtn");
    PageUnderTest i2(f, "Income");
    typeRecord(i2, {{Inc::Date, "05/03/2026"}, {Inc::Incom, "Job"}, {Inc::Sales, "150"}});
    click(f, "AddIncGSTBtn");
    // 150 at 10% is 15, held as the plain text "15".
    QCOMPARE(i2.ds().text("Tax"), QStringLiteral("15"));
    click(f, "TotIncBtn");
    // White after a fresh sum, which the next Expenses sum turns red again.
    QCOMPARE(books(i2)->sumButton()->captionColor(), QColor(Qt::white));
    // an Expenses sum makes the Income balances stale, though nothing changed there
    PageUnderTest e3(f, "Expenses");
    click(f, "TotExpBtn");
    QCOMPARE(footerEdit(f, "TotalExp")->text(), QStringLiteral("$100.00"));
    QCOMPARE(footerEdit(f, "GSTExp")->text(), QStringLiteral("$10.00"));
    QCOMPARE(footerEdit(f, "BankExp")->text(), QStringLiteral("$110.00"));
    QCOMPARE(books(i2)->sumButton()->captionColor(), red);
    PageUnderTest i3(f, "Income");
    click(f, "TotIncBtn");
    QCOMPARE(footerEdit(f, "NoInc")->text(), QStringLiteral("1"));
    QCOMPARE(footerEdit(f, "TotalInc")->text(), QStringLiteral("$150.00"));
    // 150 of income less 100 of expenses is a $50.00 Balance. The tax balance is 15 - 10, shown in
    // red and in a form other than "$5.00".
    QCOMPARE(footerEdit(f, "Balance")->text(), QStringLiteral("$50.00"));
    QCOMPARE(textColour(footerEdit(f, "Balance")), blue);
    QVERIFY(footerEdit(f, "GSTBal")->text().contains("5.00"));
    QVERIFY(footerEdit(f, "GSTBal")->text() != QStringLiteral("$5.00"));
    QCOMPARE(textColour(footerEdit(f, "GSTBal")), red);
    QCOMPARE(f.form()->bookTotals().expenses.sum("Tax"), 10.0);
}

void TestBooksPage::footersAgreeWithTheTables()
{
    Fixture f;
    f.setNow(now);
    f.start();
    // A second handle on the same data folder, so plain SQL can recompute what the footers should
    // show.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    for (const char *page : {"Expenses", "Income"}) {
        PageUnderTest p(f, page);
        const BooksLayout &l = books(p)->layout();
        // one quarter, chosen as a user chooses it
        QComboBox *sel = p.page->fieldChooser();
        const int period = sel->findText("Period");
        sel->setCurrentIndex(period);
        // setCurrentIndex alone does not emit activated in Qt, so the signal is emitted as a
        // user's pick would emit it.
        emit sel->activated(period);
        p.page->filterEdit()->setFocus();
        p.page->filterEdit()->selectAll();
        // The filter text is typed key by key into the page's filter box, as a user types it.
        QTest::keyClicks(p.page->filterEdit(), "2601");
        // The join puts " + 0" after every sum but the last. For amounts Office and Phone it gives
        // "sum(Office) + 0, sum(Phone)", so each amount's sum sits in its own column from index 3
        // on.
        QSqlQuery q = db->exec(QStringLiteral("SELECT count(*), sum(Bank), sum(Tax), %1 FROM %2 "
                                              "WHERE Period = '2601'")
                                   .arg("sum(" + l.amounts.join(") + 0, sum(") + ")",
                                        p.spec.table));
        QVERIFY(q.next());
        // Requires more than ten rows so that the footer comparisons cannot pass on an empty or
        // trivial period.
        QVERIFY(q.value(0).toInt() > 10);
        QCOMPARE(footerEdit(f, l.income ? "NoInc" : "NoExp")->text(), q.value(0).toString());
        QCOMPARE(footerEdit(f, l.income ? "BankInc" : "BankExp")->text(),
                 formatMoney(q.value(1).toDouble()));
        QCOMPARE(footerEdit(f, l.income ? "IncGST" : "GSTExp")->text(),
                 formatMoney(q.value(2).toDouble()));
        double total = 0;
        for (int c = 0; c < l.amounts.size(); ++c)
            total += q.value(3 + c).toDouble();
        QCOMPARE(footerEdit(f, l.income ? "TotalInc" : "TotalExp")->text(), formatMoney(total));
        // Income's Sales is its second amount column and Expenses' Office is its first, hence the
        // offset of 1 for income.
        QCOMPARE(footerEdit(f, l.income ? "Sales" : "OfficeExp")->text(),
                 formatMoney(q.value(3 + (l.income ? 1 : 0)).toDouble()));
    }
}

void TestBooksPage::repeatAndReplicate()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    typeRecord(p, {{Exp::Code, "Vehicle"}, {Exp::Date, "31/01/2008"}, {Exp::Expense, "Rego"},
                   {Exp::Supplier, "Roads"}, {Exp::Office, "110"}});
    // The split turns Office 110 into 100 with Bank 110 before the record is replicated.
    click(f, "GSTBtn");
    auto *plus = f.mainForm()->findChild<QComboBox *>("PlusExp");
    const int days31 = plus->findText("31");
    plus->setCurrentIndex(days31);
    emit plus->activated(days31);
    // 2008 is a leap year, so 31 January plus 31 days is 2 March.
    QCOMPARE(p.ds().date("Date"), QDate(2008, 3, 2));
    QCOMPARE(p.ds().text("Tag"), QStringLiteral("X"));
    QCOMPARE(p.ds().text("Code"), QStringLiteral("Vehicle"));
    QCOMPARE(money(p, "Office"), QStringLiteral("100.00"));
    QCOMPARE(money(p, "Bank"), QStringLiteral("110.00"));
    // The replicate keeps the tag, code and amounts and gets a Period stamped for its new date.
    // The cursor lands on the Date column, and the chooser is reset to no item.
    QCOMPARE(p.ds().text("Period"), QStringLiteral("0801"));
    QCOMPARE(p.grid()->currentVisualColumn(), 4);
    QCOMPARE(plus->currentIndex(), -1);
    // the same again from the first record repeats its key
    p.ds().first();
    f.dialogs().clearShown();
    // The first record plus 31 days falls on the replicate's date again, so the record would
    // duplicate and is refused.
    plus->setCurrentIndex(days31);
    emit plus->activated(days31);
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList{"Replication Error - May be a duplicated record"});
    QCOMPARE(storedValues(f, "Expense", "Expense").size(), 2);
    QVERIFY(p.ds().state() == Table::Dataset::State::Browse);

    click(f, "RepeatExpBtn");
    // Repeat copies the supplier and tag but dates the copy with today and asks for a new name
    // with "Change Me", leaving Bank unset.
    QCOMPARE(p.ds().text("Expense"), QStringLiteral("Change Me"));
    QCOMPARE(p.ds().date("Date"), now.date());
    QCOMPARE(p.ds().text("Supplier"), QStringLiteral("Roads"));
    QCOMPARE(money(p, "Bank"), QStringLiteral("empty"));
    QCOMPARE(p.ds().text("Tag"), QStringLiteral("X"));
    // a second copy today is the first one again: refused, and nothing left half made
    f.dialogs().clearShown();
    // A second repeat today would duplicate the first copy; it raises one error, and only the
    // first copy is stored.
    click(f, "RepeatExpBtn");
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error).size(), 1);
    QCOMPARE(storedValues(f, "Expense", "Expense").size(), 3);
    QVERIFY(p.ds().state() == Table::Dataset::State::Browse);
}

void TestBooksPage::sendToDiary()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    typeRecord(p, {{Exp::Code, "Vehicle"}, {Exp::Date, "05/03/2026"}, {Exp::Expense, "Fuel"},
                   {Exp::Office, "55"}});
    click(f, "ExpCopyBtn");
    // The diary entry begins with the fixed clock's timestamp and then the code, expense, date and
    // the 55.00 total left by Copy.
    click(f, "ExpToDiaryBtn");
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Diary));
    const QString day = storedValues(f, "Diary", "Day").join("|");
    QVERIFY2(day.contains("15/03/2026 09:30:05  Code:Vehicle  Expense:Fuel  On:05/03/2026"
                          "  Total:55.00\r\n\r\n"),
             qPrintable(day));
}

void TestBooksPage::selections()
{
    Fixture f;
    f.setNow(now);
    // Tags are written before start so the page loads them; "X", "Y" and the empty tag must all be
    // excluded.
    writeTags(f, "Expense", {"y", "X", "Y", "", "y"});
    f.start();
    PageUnderTest p(f, "Expenses");
    QComboBox *sel = p.page->fieldChooser();
    sel->setCurrentIndex(1);
    emit sel->activated(1);
    // Only the lowercase "y" tags are shown, so the tag selection is case-sensitive.
    QCOMPARE(p.shownTags(), (QStringList{"y", "y"}));
    QCOMPARE(p.page->toggle()->isChecked(), true);
    QComboBox *combo = p.page->sortChooser();
    combo->setCurrentIndex(0);
    emit combo->activated(0);
    QCOMPARE(combo->currentText(), QStringLiteral("Bus,Code,Cat,Date"));
    // The chosen sort reaches the dataset as the last SQL clause.
    QCOMPARE(p.ds().sql().last(), QStringLiteral("ORDER by Bus,Code,Cat,Date"));
    PageUnderTest i(f, "Income");
    QComboBox *incCombo = i.page->sortChooser();
    const int ref = incCombo->findText("RefNo");
    incCombo->setCurrentIndex(ref);
    emit incCombo->activated(ref);
    // Picking the RefNo item leaves the chooser showing, and sorting by, InvoiceNo.
    QCOMPARE(incCombo->currentText(), QStringLiteral("InvoiceNo"));
    QCOMPARE(i.ds().sql().last(), QStringLiteral("ORDER by InvoiceNo"));
}

void TestBooksPage::dualFieldFilter()
{
    Fixture f;
    f.setNow(now);
    writeTags(f, "Expense", {"y", "y", "X"});
    f.start();
    QStringList captions;
    answerFilterDialog({{"Cat", "Fuel"}, {"Code", "Vehicle"}}, &captions);
    f.form()->menuAction("Expenses Dual Field Filtering")->trigger();
    // The two stage captions differ in spacing as well as in wording, and the comparison holds
    // both exactly.
    QCOMPARE(captions, (QStringList{" Dual Field Filtering Stage 1",
                                    " Dual Field Filtering  - STAGE 2"}));
    PageUnderTest p(f, "Expenses");
    QCOMPARE(f.form()->pages()->currentIndex(), int(Page::Expenses));
    const QStringList tags = storedValues(f, "Expense", "Tag");
    const QStringList cats = storedValues(f, "Expense", "Cat");
    const QStringList codes = storedValues(f, "Expense", "Code");
    int fuel = 0;
    // Every record matching both Cat Fuel and Code Vehicle must be tagged "y", and every other
    // record must be untagged, including the one written with "X".
    for (int r = 0; r < tags.size(); ++r) {
        const bool match = cats.at(r) == "Fuel" && codes.at(r) == "Vehicle";
        fuel += match;
        QCOMPARE(tags.at(r), match ? QStringLiteral("y") : QString());
    }
    // More than five matches, so the row count and footer checks cannot pass on nearly empty data.
    QVERIFY(fuel > 5);
    // Expenses shows what it tagged, and sums it
    QCOMPARE(p.ds().rowCount(), fuel);
    QCOMPARE(footerEdit(f, "NoExp")->text(), QString::number(fuel));
}

void TestBooksPage::dualFieldFilterAborted()
{
    Fixture f;
    f.setNow(now);
    f.start();
    QStringList captions;
    // An empty second-stage value aborts the process, and the dialog helper records the "Process
    // Aborted !" message.
    answerFilterDialog({{"Cat", "Interest"}, {"Code", ""}}, &captions);
    f.form()->menuAction("Income Dual Field Filtering")->trigger();
    // The Income stage-two caption has different spacing from the Expenses one.
    QCOMPARE(captions.value(1), QStringLiteral(" Dual Field Filtering  -  STAGE 2"));
    QVERIFY(f.dialogs().shown().contains("Process Aborted !"));
    // every record is then tagged, and Income shows them all
    const QStringList tags = storedValues(f, "Income", "Tag");
    QCOMPARE(tags.count("y"), tags.size());
    PageUnderTest p(f, "Income");
    QCOMPARE(p.ds().rowCount(), tags.size());
}

void TestBooksPage::noteSearch()
{
    Fixture f;
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Expenses");
    // a note a few records in, in the page's order
    p.ds().moveTo(3);
    p.ds().edit();
    p.ds().setValue("Notes", QStringLiteral("Receipt kept\r\nClaim the GST back\r\nGST again"));
    p.ds().post();
    // The lowercase query finds nothing, so the note search is case-sensitive.
    f.dialogs().answer("gst");
    click(f, "ExpNoteSrchBtn");
    QCOMPARE(f.dialogs().shown().last(), QStringLiteral("No entries were found."));
    f.dialogs().answer("GST");
    click(f, "ExpNoteSrchBtn");
    // The search lands on the record holding the text, focuses the memo, and selects the match.
    QCOMPARE(p.ds().row(), 3);
    auto *memo = f.mainForm()->findChild<NotesMemo *>("NoteExp");
    QCOMPARE(QApplication::focusWidget(), memo);
    QCOMPARE(memo->textCursor().selectedText(), QStringLiteral("GST"));
    // the last line holding it
    QCOMPARE(memo->textCursor().block().text(), QStringLiteral("GST again"));
    f.dialogs().clearShown();
    // Next finds no further record, wraps the cursor to row 0, and keeps "GST" as the remembered
    // search text.
    click(f, "ExpNextNoteBtn");
    QCOMPARE(f.dialogs().shown(), QStringList{"No more entries were found,  click Next button "
                                              "to re-search."});
    QCOMPARE(p.ds().row(), 0);
    QCOMPARE(f.form()->values().noteSearch, QStringLiteral("GST"));
}

void TestBooksPage::listing()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    f.start();
    PageUnderTest p(f, "Income");
    for (const char *job : {"One", "Two", "Three"})
        typeRecord(p, {{Inc::Date, "05/03/2026"}, {Inc::Incom, job}});
    p.ds().post();
    QString shown;
    // Reads the listing window's text and closes it from the timer, since the window is modal and
    // would otherwise block the click.
    QTimer::singleShot(0, [&shown] {
        auto *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("TMsgForm"))
            return;
        shown = w->findChild<QTextEdit *>("HMsg")->toPlainText();
        QTest::mouseClick(w->findChild<QPushButton *>("CloseBtn"), Qt::LeftButton);
    });
    click(f, "ListIncBtn");
    // The fourth line starts with a 3 padded to four characters, matching the three typed records.
    QCOMPARE(shown.split('\n').value(3).left(4), QStringLiteral("3   "));
    QVERIFY(shown.startsWith("Income Grouping :\nRecords\tBUS"));
    // the sort order is put back
    QCOMPARE(p.page->sortChooser()->currentText(), QStringLiteral("Date,Bus,Incom,Sourc,InvoiceNo"));
}

void TestBooksPage::rateBoxesKeepInStep()
{
    Fixture f(Fixture::EmptyTables);
    f.setNow(now);
    // An empty rate in the INI makes the page raise the empty-rate warning on entry.
    f.writeIni("Detail", "ApplyRate", "");
    f.start();
    auto *apply = f.mainForm()->findChild<QLineEdit *>("Apply");
    auto *applyInc = f.mainForm()->findChild<QLineEdit *>("ApplyInc");
    QCOMPARE(apply->text(), QString());
    f.form()->goToPage(Page::Income);
    QVERIFY(f.dialogs().shown().value(0).startsWith("The Tax Rate Edit Box (between the Split "
                                                    "and Edit Buttons) must contain a value."));
    applyInc->setFocus();
    QTest::keyClicks(applyInc, "12.5");
    // Typing into the Income rate box updates the Expenses box and the in-memory setting in step.
    QCOMPARE(apply->text(), QStringLiteral("12.5"));
    QCOMPARE(f.form()->settings().value("ApplyRate"), QStringLiteral("12.5"));
    f.dialogs().clearShown();
    f.form()->goToPage(Page::Diary);
    f.form()->goToPage(Page::Income);
    // With a rate now present, going back to Income shows no warning.
    QCOMPARE(f.dialogs().shown(), QStringList());
    const QString ini = f.programFolder() + "brelvan.INI";
    // The file is read only after the fixture closes, so the check covers what is on disk at
    // shutdown.
    f.close();
    const auto file = openIniFile(ini);
    QCOMPARE(file->readString("Detail", "ApplyRate", "none"), QStringLiteral("12.5"));
}

BRELVAN_TEST_MAIN(TestBooksPage)
#include "tst_bookspage.moc"
