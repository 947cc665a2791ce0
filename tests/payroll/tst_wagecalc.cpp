/*
 * Checks the pay arithmetic functions directly, with no window: data-driven rows feed awardPay,
 * nextPayDate and rates, and totals checks WageTotals and PayLine by hand-built lines. awardPay
 * takes each row's rates and hours through casualRate, awardWage and payFromWage and compares the
 * four figures of the resulting Pay. nextPayDate maps a drop-down index to a period with
 * payPeriodOf before stepping the date. rates covers both a parsed value and the runtime_error
 * text that rateValue throws on bad input.
 */
#include "payroll/wagecalc.h"

#include <QTest>

#include <stdexcept>

using namespace Brelvan;

// The pay calculations: award and casual rates, the flat tax withheld, the next pay date
// and the totals of a selection.
class TestWageCalc : public QObject
{
    Q_OBJECT

private slots:
    void awardPay_data();
    void awardPay();
    void nextPayDate_data();
    void nextPayDate();
    void rates_data();
    void rates();
    void totals();
};

void TestWageCalc::awardPay_data()
{
    QTest::addColumn<double>("award");
    QTest::addColumn<double>("casRate");
    QTest::addColumn<double>("taxRate");
    QTest::addColumn<double>("hrs");
    QTest::addColumn<double>("bonus");
    QTest::addColumn<double>("contract");
    // Each row must give exactly five values, because awardPay indexes 0 to 4 without checking the
    // size.
    QTest::addColumn<QList<double>>("deductions"); // health, levy, other, super, union
    QTest::addColumn<double>("casual");
    QTest::addColumn<double>("wage");
    QTest::addColumn<double>("gross");
    QTest::addColumn<double>("tax");
    QTest::addColumn<double>("net");

    // Rate 15 with a 20 allowance gives a casual rate of 18. Then 10 hours give 180, tax at 20% is
    // 36, and net is 180 - 36 - 5 = 139.
    QTest::newRow("casual with health")
        << 15.0 << 20.0 << 20.0 << 10.0 << 0.0 << 0.0 << QList<double>{5, 0, 0, 0, 0} << 18.0
        << 180.0 << 180.0 << 36.0 << 139.0;
    // Bonus and contract are added to the wage before tax: 180 + 50 + 20 = 250 gross, 20% of that
    // is 50, and net is 200.
    QTest::newRow("bonus and contract are taxed too")
        << 15.0 << 20.0 << 20.0 << 10.0 << 50.0 << 20.0 << QList<double>{0, 0, 0, 0, 0}
        << 18.0 << 180.0 << 250.0 << 50.0 << 200.0;
    // A zero allowance leaves the casual rate at the award rate, 30. Then 7.5 hours give 225, tax
    // is 22.5 and the deductions total 24.5, so net is 178.
    QTest::newRow("every deduction")
        << 30.0 << 0.0 << 10.0 << 7.5 << 0.0 << 0.0 << QList<double>{5, 3, 2, 10, 4.5} << 30.0
        << 225.0 << 225.0 << 22.5 << 178.0;
    QTest::newRow("no tax") << 20.0 << 25.0 << 0.0 << 8.0 << 0.0 << 0.0
                            << QList<double>{0, 0, 0, 0, 0} << 25.0 << 200.0 << 200.0 << 0.0
                            << 200.0;
    // Net is not clamped at zero: 10 - 2 tax - 20 health gives -12.
    QTest::newRow("deductions above the pay")
        << 10.0 << 0.0 << 20.0 << 1.0 << 0.0 << 0.0 << QList<double>{20, 0, 0, 0, 0} << 10.0
        << 10.0 << 10.0 << 2.0 << -12.0;
}

void TestWageCalc::awardPay()
{
    QFETCH(double, award);
    QFETCH(double, casRate);
    QFETCH(double, taxRate);
    QFETCH(double, hrs);
    QFETCH(double, bonus);
    QFETCH(double, contract);
    QFETCH(QList<double>, deductions);
    QFETCH(double, casual);
    QFETCH(double, wage);
    QFETCH(double, gross);
    QFETCH(double, tax);
    QFETCH(double, net);
    const PayDeductions d{deductions[0], deductions[1], deductions[2], deductions[3],
                          deductions[4]};
    // The casual rate is checked on its own. The wage below is then built from it through
    // awardWage, so a wrong rate would show here first.
    QCOMPARE(casualRate(award, casRate), casual);
    const Pay p = payFromWage(awardWage(hrs, award, casRate), bonus, contract, taxRate, d);
    QCOMPARE(p.wage, wage);
    QCOMPARE(p.gross, gross);
    QCOMPARE(p.tax, tax);
    QCOMPARE(p.net, net);
}

void TestWageCalc::nextPayDate_data()
{
    QTest::addColumn<int>("period"); // the PeriodPaid item; -1 none chosen
    QTest::addColumn<QDate>("paid");
    QTest::addColumn<QDate>("next");
    QTest::newRow("weekly") << 0 << QDate(2026, 3, 27) << QDate(2026, 4, 3);
    QTest::newRow("two weeks") << 1 << QDate(2026, 3, 27) << QDate(2026, 4, 10);
    // Both no selection (-1) and an index beyond the list fall back to the two-week step rather
    // than failing.
    QTest::newRow("none chosen") << -1 << QDate(2026, 3, 27) << QDate(2026, 4, 10);
    QTest::newRow("an index the box lacks") << 7 << QDate(2026, 3, 27) << QDate(2026, 4, 10);
    QTest::newRow("monthly") << 2 << QDate(2026, 3, 15) << QDate(2026, 4, 15);
    // Monthly steps keep the day of the month where it exists and otherwise clamp to the last day
    // of the target month, including the leap-day case and the step into a new year.
    QTest::newRow("monthly from 31 January") << 2 << QDate(2026, 1, 31) << QDate(2026, 2, 28);
    QTest::newRow("monthly in a leap year") << 2 << QDate(2024, 1, 31) << QDate(2024, 2, 29);
    QTest::newRow("monthly to a 30-day month") << 2 << QDate(2026, 3, 31) << QDate(2026, 4, 30);
    QTest::newRow("monthly over the year") << 2 << QDate(2025, 12, 31) << QDate(2026, 1, 31);
    // An invalid pay date stays invalid for every period, so the caller gets no date rather than a
    // made-up one.
    QTest::newRow("no date, weekly") << 0 << QDate() << QDate();
    QTest::newRow("no date, monthly") << 2 << QDate() << QDate();
}

void TestWageCalc::nextPayDate()
{
    QFETCH(int, period);
    QFETCH(QDate, paid);
    QFETCH(QDate, next);
    QCOMPARE(Brelvan::nextPayDate(paid, payPeriodOf(period)), next);
}

void TestWageCalc::rates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::addColumn<double>("value");
    QTest::newRow("whole") << "15" << true << 15.0;
    // Leading and trailing blanks are ignored before parsing, and a minus sign is accepted.
    QTest::newRow("decimal with blanks") << " 12.5 " << true << 12.5;
    QTest::newRow("negative") << "-2" << true << -2.0;
    QTest::newRow("empty") << "" << false << 0.0;
    QTest::newRow("words") << "abc" << false << 0.0;
    // A trailing percent sign makes the whole text invalid; it is not stripped.
    QTest::newRow("percent sign") << "20%" << false << 0.0;
}

void TestWageCalc::rates()
{
    QFETCH(QString, text);
    QFETCH(bool, number);
    QFETCH(double, value);
    if (number) {
        QCOMPARE(rateValue(text), value);
        return;
    }
    // rateValue reports bad text by throwing std::runtime_error. QFAIL runs only if no exception
    // arrives, and it returns from the test instead of throwing, so the catch cannot hide it.
    try {
        rateValue(text);
        QFAIL("no conversion error");
    } catch (const std::runtime_error &e) {
        // The message quotes the text exactly as given, so the empty row expects a pair of empty
        // quotes.
        QCOMPARE(QString::fromUtf8(e.what()),
                 QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void TestWageCalc::totals()
{
    // A default-built WageTotals starts with no workers and every derived sum at zero.
    WageTotals none;
    QCOMPARE(none.workers, 0);
    QCOMPARE(none.gross(), 0.0);
    QCOMPARE(none.deducted(), 0.0);
    QCOMPARE(none.net(), 0.0);

    PayLine a;
    // Hours are set only to show that they take no part in any total.
    a.hrs = 10;
    a.wage = 180;
    a.tax = 36;
    a.deductions.health = 5;
    PayLine b;
    b.wage = 100;
    b.bonus = 50;
    b.contract = 25;
    b.tax = 35;
    // Five deductions summing to 16, in the order of PayDeductions' fields.
    b.deductions = {1, 2, 3, 4, 6};
    WageTotals t;
    t.add(a);
    t.add(b);
    QCOMPARE(t.workers, 2);
    // wages sums only the wage field: 180 + 100.
    QCOMPARE(t.wages, 280.0);
    // gross adds the bonus and contract: 280 + 50 + 25 = 355.
    QCOMPARE(t.gross(), 355.0);
    // deducted counts tax as well as the other deductions: 36 + 5 + 35 + 16 = 92. Net is then 355
    // - 92 = 263.
    QCOMPARE(t.deducted(), 92.0);
    QCOMPARE(t.net(), 263.0);
    // a line is worked out from its parts
    QCOMPARE(b.gross(), 175.0);
    // For line b alone: 35 tax + 16 = 51, and 175 - 51 = 124.
    QCOMPARE(b.deducted(), 51.0);
    QCOMPARE(b.net(), 124.0);
}

QTEST_APPLESS_MAIN(TestWageCalc)
#include "tst_wagecalc.moc"
