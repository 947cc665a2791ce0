/*
 * Checks periodStamp against a table of dates, period lengths (1, 3 or 6) and Cal or Fin year
 * kinds, comparing the period and year text of the stamp it returns; a second table lists dates
 * for which it must return nothing.
 */
#include "data/periodstamp.h"

#include <QTest>

using namespace Brelvan;

class TestPeriodStamp : public QObject
{
    Q_OBJECT

private slots:
    void stamp_data();
    void stamp();
    void leftAlone_data();
    void leftAlone();
};

void TestPeriodStamp::stamp_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("period");
    QTest::addColumn<QString>("fiscal");
    QTest::addColumn<QString>("wantPeriod");
    QTest::addColumn<QString>("wantYear");
    // In every row the period text is the date's two-digit year followed by its calendar month,
    // quarter or half, whichever year kind is asked for.
    const QDate aug07(2007, 8, 15), mar08(2008, 3, 15);
    QTest::newRow("quarterly calendar") << aug07 << "3" << "Cal" << "0703" << "2007";
    // Fin changes only the year text: August 2007 falls in the financial year that starts in July
    // 2007, written as the two two-digit years 0708.
    QTest::newRow("quarterly financial") << aug07 << "3" << "Fin" << "0703" << "0708";
    // Monthly stamps keep the four-digit calendar year even under Fin.
    QTest::newRow("monthly financial keeps four digits") << aug07 << "1" << "Fin" << "0708"
                                                         << "2007";
    QTest::newRow("monthly calendar") << aug07 << "1" << "Cal" << "0708" << "2007";
    QTest::newRow("half-yearly calendar") << aug07 << "6" << "Cal" << "0702" << "2007";
    QTest::newRow("half-yearly financial, first half") << mar08 << "6" << "Fin" << "0801"
                                                       << "0708";
    QTest::newRow("quarterly financial, March") << mar08 << "3" << "Fin" << "0801" << "0708";
    // 30 June 2010 ends financial year 0910 and 1 July starts 1011, while the quarters 02 and 03
    // still count from January.
    QTest::newRow("June ends the financial year") << QDate(2010, 6, 30) << "3" << "Fin"
                                                  << "1002" << "0910";
    QTest::newRow("July starts the next") << QDate(2010, 7, 1) << "3" << "Fin" << "1003"
                                          << "1011";
    QTest::newRow("2002 is the first year stamped") << QDate(2002, 1, 1) << "3" << "Fin"
                                                    << "0201" << "0102";
    QTest::newRow("December quarter") << QDate(2026, 12, 12) << "3" << "Cal" << "2604" << "2026";
}

void TestPeriodStamp::stamp()
{
    QFETCH(QDate, date);
    QFETCH(QString, period);
    QFETCH(QString, fiscal);
    const auto s = periodStamp(date, period, fiscal);
    QVERIFY(s);
    QTEST(s->period, "wantPeriod");
    QTEST(s->year, "wantYear");
}

void TestPeriodStamp::leftAlone_data()
{
    QTest::addColumn<QDate>("date");
    // 31 December 2001 comes before the first stamped day and a null QDate has no day; both must
    // give an empty result.
    QTest::newRow("2001") << QDate(2001, 12, 31);
    QTest::newRow("no date") << QDate();
}

void TestPeriodStamp::leftAlone()
{
    QFETCH(QDate, date);
    QVERIFY(!periodStamp(date, "3", "Fin"));
}

QTEST_GUILESS_MAIN(TestPeriodStamp)
#include "tst_periodstamp.moc"
