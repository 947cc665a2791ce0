/*
 * Checks the demo-data filler and the program-folder file writer against a database folder built
 * from the Brelvan schema. initTestCase creates a temporary program folder, builds the database in
 * its Data subfolder, fills it once for the fixed date Today and writes the program-folder files.
 * Most slots then query that one shared database through rows and count and check counts, sums,
 * stamps and numbering. The last slots make their own temporary folders to check that a second
 * fill repeats the first, that a failed fill leaves every table empty, and how the file writer
 * treats existing files and a bad folder.
 */
#include "data/demodata.h"
#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/table/engineerror.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

using namespace Brelvan;
using Table::Database;

namespace {

// Fixed fill date, so every run writes the same records and the date checks have a known upper
// bound.
const QDate Today(2026, 3, 15);

// Rounds to whole cents, with halves going away from zero: -1.236 gives t = -123.6 - 0.5 = -124.1,
// truncated to -124, so -1.24.
double round2(double v)
{
    const double t = v * 100 + (v < 0 ? -0.5 : 0.5);
    return std::trunc(t) / 100;
}

// Year and Period by the default settings (calendar year, quarters)
QString year(const QDate &d)
{
    return QString::number(d.year());
}

// Period stamp as two-digit year then two-digit quarter: 2026-03-15 gives "26" and (3 + 2) / 3 =
// 1, so "2601"; a November date gives quarter (11 + 2) / 3 = 4.
QString quarter(const QDate &d)
{
    return QStringLiteral("%1%2").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
        .arg((d.month() + 2) / 3, 2, 10, QLatin1Char('0'));
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unopenable or missing file yields an empty array, which textFiles then rejects through
    // its isEmpty check.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

// QtTest runs the slots in declaration order, so every slot before refusesFilledTables sees the
// database exactly as one fill left it.
class TestDemoData : public QObject
{
    Q_OBJECT

private:
    // The temporary folder is removed when the test object is destroyed; the database files sit in
    // its Data subfolder.
    QTemporaryDir m_program;
    // Owns the database that initTestCase creates and fills, shared by the read-only checks.
    std::unique_ptr<Database> m_db;

    QString dataFolder() const { return m_program.filePath(QStringLiteral("Data")); }

    QSqlQuery rows(const QString &sql) const { return m_db->exec(sql); }

    int count(const QString &sql) const
    {
        QSqlQuery q = rows(sql);
        // Returns -1 when the query gives no row, so a failed query is not mistaken for a count of
        // zero.
        return q.next() ? q.value(0).toInt() : -1;
    }

    // every table's rows as text, in record order, to compare two fills
    QStringList dump(Database &db) const
    {
        QStringList out;
        for (const Table::TableDef &t : brelvanSchema().tables) {
            // Ordering by RecId makes the dump independent of the order rows come back in, so two
            // fills can be compared line by line.
            QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM \"%1\" ORDER BY \"RecId\"")
                                      .arg(t.name));
            while (q.next()) {
                QStringList cells;
                for (int i = 0; i < q.record().count(); ++i)
                    cells << q.value(i).toString();
                // Each row becomes "Table:cell|cell|...", so a difference shows which table it is
                // in.
                out << t.name + QLatin1Char(':') + cells.join(QLatin1Char('|'));
            }
        }
        return out;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_program.isValid());
        m_db = Database::createFolder(dataFolder(), brelvanSchema());
        // The fill time is only logged; no slot asserts on it.
        QElapsedTimer clock;
        clock.start();
        fillDemoData(*m_db, Today);
        qInfo("demo records written in %lld ms", clock.elapsed());
        QString error;
        // The writer fills error on failure, and the message becomes the failure text.
        QVERIFY2(writeProgramFolderFiles(m_program.path(), &error), qPrintable(error));
    }

    void folderIsValid()
    {
        // Flushes first so the folder check reads what the database has written.
        m_db->flush();
        const QStringList problems = Database::checkFolder(dataFolder(), brelvanSchema());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void recordCounts_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<int>("expected");
        QTest::newRow("clients") << "Names" << 40;
        QTest::newRow("expenses") << "Expense" << 300;
        QTest::newRow("income") << "Income" << 150;
        QTest::newRow("paints") << "Paint" << 30;
        QTest::newRow("quotes") << "Quote" << 10;
        QTest::newRow("jobs") << "Jobs" << 6;
        QTest::newRow("pays") << "Wages" << 60;
        QTest::newRow("inventory") << "Inventory" << 20;
        QTest::newRow("diary") << "Diary" << 100;
    }
    void recordCounts()
    {
        QFETCH(QString, table);
        QFETCH(int, expected);
        const int n = count(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
        // Allows ten percent either way with integer division: expected 300 accepts 270 to 330,
        // while expected 6 gives 6 / 10 = 0 and must match exactly.
        QVERIFY2(std::abs(n - expected) <= expected / 10,
                 qPrintable(QStringLiteral("%1 records").arg(n)));
    }

    // Bank = Tax + the amount columns, to the cent, with a sum that is not zero; every
    // figure in whole cents, as the GST tools leave them.
    void booksBalance_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QStringList>("amounts");
        QTest::newRow("expenses") << "Expense"
                                  << QStringList{"Office", "Other", "Phone", "F1", "F2", "F3",
                                                 "F4", "F5", "F6", "F7"};
        QTest::newRow("income") << "Income"
                                << QStringList{"Interest", "Sales", "F1", "F2", "F3", "F4",
                                               "F5"};
    }
    // Every amount column and the tax must be in whole cents, Bank must equal their sum to the
    // cent, and that sum may not be zero. The table as a whole needs both taxed and untaxed
    // records.
    void booksBalance()
    {
        QFETCH(QString, table);
        QFETCH(QStringList, amounts);
        QSqlQuery q = rows(QStringLiteral("SELECT * FROM \"%1\"").arg(table));
        int n = 0;
        bool taxed = false, untaxed = false;
        QSet<QString> used;
        while (q.next()) {
            ++n;
            const QSqlRecord rec = q.record();
            double sum = 0;
            for (const QString &col : amounts) {
                const double v = rec.value(col).toDouble();
                // A value is in whole cents when rounding to cents leaves it unchanged.
                QCOMPARE(round2(v), v);
                if (v != 0)
                    used << col;
                sum += v;
            }
            const double tax = rec.value(QStringLiteral("Tax")).toDouble();
            const double bank = rec.value(QStringLiteral("Bank")).toDouble();
            QVERIFY(!rec.isNull(QStringLiteral("Bank")));
            // The failure message names the record by its first column.
            QVERIFY2(round2(sum + tax) != 0, qPrintable(rec.value(0).toString()));
            QCOMPARE(round2(bank), round2(sum + tax));
            QCOMPARE(round2(tax), tax);
            (tax != 0 ? taxed : untaxed) = true;
        }
        QVERIFY(n > 0);
        QVERIFY(taxed && untaxed);   // GST and GST-free records both
        // Expense must have non-zero values in at least 9 of its 10 amount columns and Income in
        // at least 3 of 7, so the demo books exercise nearly every column.
        QVERIFY2(used.size() >= (table == QLatin1String("Expense") ? 9 : 3),
                 qPrintable(QStringList(used.values()).join(QLatin1Char(','))));
    }

    void gstIsTenPercent()
    {
        // a receipt with GST only in taxed columns: the tax is a tenth of them, to the cent
        QSqlQuery q = rows(QStringLiteral(
            "SELECT F1, Tax FROM Expense WHERE F1 IS NOT NULL AND Office IS NULL "
            "AND Other IS NULL AND Phone IS NULL AND F2 IS NULL AND F3 IS NULL AND F4 IS NULL "
            "AND F5 IS NULL AND F6 IS NULL AND F7 IS NULL"));
        int n = 0;
        while (q.next()) {
            ++n;
            // Allows just over a cent: F1 of 123.45 gives a tenth of 12.345, so a tax of 12.34 or
            // 12.35 both pass.
            QVERIFY(std::abs(q.value(1).toDouble() - q.value(0).toDouble() / 10) <= 0.011);
        }
        // More than 50 such single-column receipts must exist.
        QVERIFY(n > 50);
    }

    void stampsFollowTheDate_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("dateField");
        QTest::newRow("expenses") << "Expense" << "Date";
        QTest::newRow("income") << "Income" << "Date";
        QTest::newRow("wages") << "Wages" << "DatePaid";
        QTest::newRow("inventory") << "Inventory" << "DateIn";
    }
    void stampsFollowTheDate()
    {
        QFETCH(QString, table);
        QFETCH(QString, dateField);
        QSqlQuery q = rows(QStringLiteral("SELECT \"%1\", \"Year\", \"Period\" FROM \"%2\"")
                               .arg(dateField, table));
        QSet<QString> periods;
        while (q.next()) {
            const QDate d = QDate::fromString(q.value(0).toString(), Qt::ISODate);
            QVERIFY(d.isValid());
            // Dates lie in the two years before Today, with Today excluded: 2024-03-15 up to
            // 2026-03-14.
            QVERIFY2(d >= Today.addYears(-2) && d < Today, qPrintable(d.toString()));
            // Year and Period must match the stamps the default settings give for that date.
            QCOMPARE(q.value(1).toString(), year(d));
            QCOMPARE(q.value(2).toString(), quarter(d));
            periods << q.value(2).toString();
        }
        // At least two distinct periods, so the stamps are not all the same.
        QVERIFY(periods.size() >= 2);
    }

    void jobsStampedWhenPaid()
    {
        QSqlQuery q = rows(QStringLiteral("SELECT PaidUp, Recd, FinYr, Period, Started, "
                                          "Finished, Awarded, Date FROM Jobs"));
        int paid = 0, open = 0;
        while (q.next()) {
            const QDate quoted = q.value(7).toDate();
            const QDate awarded = q.value(6).toDate();
            // A job's quote date comes no later than its award date, and the award date comes no
            // later than its start date.
            QVERIFY(quoted.isValid() && awarded >= quoted && q.value(4).toDate() >= awarded);
            // A job without Recd is open and must carry no FinYr or Period stamp.
            if (q.value(1).isNull()) {
                ++open;
                QVERIFY(q.value(2).isNull() && q.value(3).isNull());
                continue;
            }
            ++paid;
            const QDate d = q.value(0).toDate();
            // A paid job was paid on or after it finished and before Today, and it is stamped by
            // its PaidUp date.
            QVERIFY(d >= q.value(5).toDate() && d < Today);
            QCOMPARE(q.value(2).toString(), year(d));
            QCOMPARE(q.value(3).toString(), quarter(d));
        }
        // The demo jobs must include both paid and open ones.
        QVERIFY(paid > 0 && open > 0);
    }

    void keysAreUnique()
    {
        for (const Table::TableDef &t : brelvanSchema().tables) {
            // Tables without a key are skipped.
            if (t.key.isEmpty())
                continue;
            QStringList cols;
            for (const QString &k : t.key)
                cols << QLatin1Char('"') + k + QLatin1Char('"');
            // Groups rows by the key columns and counts the groups holding more than one row, so
            // any duplicate key makes the count non-zero.
            const QString sql = QStringLiteral("SELECT count(*) FROM (SELECT 1 FROM \"%1\" "
                                               "GROUP BY %2 HAVING count(*) > 1)")
                                    .arg(t.name, cols.join(QLatin1Char(',')));
            QVERIFY2(count(sql) == 0, qPrintable(t.name));
        }
    }

    // invoice, reference and quote numbers run 1..n without gaps, as the counters give them
    void numbersRunFromOne_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("client invoice numbers") << "SELECT Ref FROM Names WHERE Ref IS NOT NULL";
        QTest::newRow("income reference numbers") << "SELECT InvoiceNo FROM Income";
        QTest::newRow("quote numbers") << "SELECT QuoteNo FROM Quote";
    }
    void numbersRunFromOne()
    {
        QFETCH(QString, sql);
        QSqlQuery q = rows(sql + QStringLiteral(" ORDER BY 1"));
        int expected = 0;
        // Values in ascending order must read 1, 2, 3 and so on, so a gap, a duplicate or a start
        // other than 1 fails. Comparing as doubles lets 1 and 1.0 match.
        while (q.next())
            QCOMPARE(q.value(0).toDouble(), double(++expected));
        // More than five numbers are needed for the run to mean anything.
        QVERIFY(expected > 5);
    }

    void incomeNumbersFollowTheDates()
    {
        // Income dates must never go backwards as the invoice number rises.
        QSqlQuery q = rows(QStringLiteral("SELECT Date FROM Income ORDER BY InvoiceNo"));
        QDate previous;
        while (q.next()) {
            const QDate d = q.value(0).toDate();
            QVERIFY(d >= previous);
            previous = d;
        }
    }

    void clients()
    {
        // Exactly eight clients have a company, at least three have a paid date, and exactly one
        // is named Smith; quoteFigures and diary rely on these clients.
        QCOMPARE(count("SELECT count(*) FROM Names WHERE Company IS NOT NULL"), 8);
        QVERIFY(count("SELECT count(*) FROM Names WHERE PaidDate IS NOT NULL") >= 3);
        QVERIFY(count("SELECT count(*) FROM Names WHERE Surname = 'Smith'") == 1);
        // invoiced clients: hours at $50 plus 10 % tax
        QSqlQuery q = rows("SELECT Hours, Pay, Tax FROM Names WHERE Ref IS NOT NULL");
        while (q.next()) {
            // Pay is exactly Hours times 50, and Tax is that pay divided by ten, rounded to cents.
            QCOMPARE(q.value(1).toDouble(), q.value(0).toDouble() * 50);
            QCOMPARE(q.value(2).toDouble(), round2(q.value(1).toDouble() / 10));
        }
        // No client may lack an entry date, a postcode or a suburb.
        QVERIFY(count("SELECT count(*) FROM Names WHERE EntryDate IS NULL "
                      "OR Hzip IS NULL OR Hsuburb IS NULL") == 0);
    }

    void wages()
    {
        QSqlQuery q = rows("SELECT Wage, Bonus, Contract, Gross, Tax, Health, Levy, Other, "
                           "Super, \"Union\", Net, Hrs FROM Wages");
        while (q.next()) {
            // Reads column i of the SELECT list as a double; the indices follow the column order
            // above.
            auto v = [&](int i) { return q.value(i).toDouble(); };
            // Gross is Wage + Bonus + Contract, and Tax is 20% of gross (800 gross gives 160). Net
            // is gross less tax and every other deduction, compared to the cent.
            QCOMPARE(v(3), round2(v(0) + v(1) + v(2)));
            QCOMPARE(v(4), round2(v(3) * 20 / 100));
            QCOMPARE(round2(v(10)), round2(v(3) - v(4) - v(5) - v(6) - v(7) - v(8) - v(9)));
            QVERIFY(v(11) > 0 && v(10) > 0);
        }
        // The pay records belong to exactly three distinct employees.
        QCOMPARE(count("SELECT count(*) FROM (SELECT DISTINCT Surname, FirstName FROM Wages)"), 3);
    }

    void paints()
    {
        QSqlQuery q = rows("SELECT Code, Size, Cost, GST, TotCost FROM Paint");
        while (q.next()) {
            // a quote keeps four characters of the code and reads the size as litres
            QVERIFY(q.value(0).toString().size() <= 4);
            bool ok = false;
            QVERIFY(q.value(1).toString().toDouble(&ok) > 0 && ok);
            // GST is a tenth of Cost and TotCost is Cost plus GST: a cost of 45.67 gives 4.57 and
            // 50.24.
            QCOMPARE(q.value(3).toDouble(), round2(q.value(2).toDouble() / 10));
            QCOMPARE(q.value(4).toDouble(), round2(q.value(2).toDouble() + q.value(3).toDouble()));
        }
        // Exactly four paints are tagged.
        QCOMPARE(count("SELECT count(*) FROM Paint WHERE Tag = 'y'"), 4);
    }

    // the figures of a quote hang together the way the Quotes page works them out
    void quoteFigures()
    {
        QSqlQuery q = rows("SELECT QuoteNo, PaintCost, LabTot, SundryCost1, SundryCost2, "
                           "InputCost, OHMargin, SubTotal, ProfitMargin, Quote, Profit, "
                           "LabHrs, LabRate, LabMargin, Surname, Notes FROM Quote");
        while (q.next()) {
            auto v = [&](int i) { return q.value(i).toDouble(); };
            const QString no = q.value(0).toString();
            // the input cost is its lines, to the cent
            QVERIFY2(std::abs(v(5) - (v(1) + v(2) + v(3) + v(4))) < 0.005, qPrintable(no));
            // Labour total is hours times rate plus the labour margin: 10 hours at 40 with a 25%
            // margin gives 500.
            QVERIFY2(std::abs(v(2) - v(11) * v(12) * (1 + v(13) / 100)) < 0.005, qPrintable(no));
            // SubTotal is the input cost plus the overhead margin, within a cent.
            QVERIFY2(std::abs(v(7) - v(5) * (1 + v(6) / 100)) <= 0.01, qPrintable(no));
            // Quote and Profit both come from SubTotal and ProfitMargin, with up to 51 cents
            // allowed: SubTotal 1000 at 20% gives a quote near 1200 and a profit near 200.
            QVERIFY2(std::abs(v(9) - v(7) * (1 + v(8) / 100)) <= 0.51, qPrintable(no));
            QVERIFY2(std::abs(v(10) - v(7) * v(8) / 100) <= 0.51, qPrintable(no));
            QVERIFY(v(9) > 500 && v(9) < 50000);
            QVERIFY(q.value(15).toString().startsWith(
                QStringLiteral("Quoted Price (Incl GST) = $")));
            // Doubles single quotes in the surname for the SQL literal; each quoted surname must
            // belong to exactly one client.
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Names WHERE Surname = '%1'")
                               .arg(q.value(14).toString().replace("'", "''"))), 1);
        }
        QCOMPARE(count("SELECT count(*) FROM Quote WHERE Tag = 'y'"), 1);
    }

    void jobsComeFromQuotes()
    {
        // The LEFT JOIN keeps jobs that have no matching quote, so the null check on q.Quote
        // catches them rather than silently dropping them.
        QSqlQuery q = rows("SELECT j.QuoteNo, j.Surname, j.Quote, q.Quote, j.QuotedProfit, "
                           "q.Profit, j.Recd, j.Adjust FROM Jobs j "
                           "LEFT JOIN Quote q ON q.QuoteNo = j.QuoteNo AND q.Surname = j.Surname");
        int jobs = 0;
        while (q.next()) {
            ++jobs;
            QVERIFY2(!q.value(3).isNull(), qPrintable(q.value(0).toString()));
            QCOMPARE(q.value(2).toDouble(), q.value(3).toDouble());
            QCOMPARE(q.value(4).toDouble(), q.value(5).toDouble());
            if (!q.value(6).isNull()) {
                // Money received is the quoted price plus Adjust, and exactly one Income record
                // named "Quote N" must hold that amount within half a cent.
                QCOMPARE(q.value(6).toDouble(), q.value(2).toDouble() + q.value(7).toDouble());
                // the receipt is in the books
                QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Income WHERE "
                                              "Incom = 'Quote %1' AND abs(Bank - %2) < 0.005")
                                   .arg(q.value(0).toInt())
                                   .arg(q.value(6).toDouble(), 0, 'f', 2)),
                         1);
            }
        }
        // All six demo jobs must have been visited.
        QCOMPARE(jobs, 6);
    }

    void inventoryLots()
    {
        QSqlQuery q = rows("SELECT Cost, Quantity, TotalCost, NoSold, SoldPrice, Redeemed, "
                           "NoOnHand, ValueOnHand, Loss, DateIn, DateOut FROM Inventory");
        int sold = 0;
        while (q.next()) {
            auto v = [&](int i) { return q.value(i).toDouble(); };
            // A lot's total cost is Cost times Quantity, rounded to cents.
            QCOMPARE(v(2), round2(v(0) * v(1)));
            // A sold lot must have Redeemed equal to NoSold times SoldPrice, the unsold remainder
            // on hand, and a DateOut after DateIn but before Today. An unsold lot keeps its whole
            // quantity on hand.
            if (!q.value(3).isNull()) {
                ++sold;
                QCOMPARE(v(5), round2(v(3) * v(4)));
                QCOMPARE(v(6), v(1) - v(3));
                QVERIFY(q.value(10).toDate() > q.value(9).toDate());
                QVERIFY(q.value(10).toDate() < Today);
            } else {
                QCOMPARE(v(6), v(1));
            }
            // Loss is total cost less what was redeemed and the value still on hand, within just
            // over a cent.
            QVERIFY(std::abs(v(8) - (v(2) - v(5) - v(7))) < 0.011);
        }
        QVERIFY(sold > 0);
    }

    void diary()
    {
        QCOMPARE(count("SELECT count(*) FROM Diary WHERE Day IS NULL"), 0);
        QVERIFY(count("SELECT count(*) FROM Diary WHERE Day LIKE '%Smith%'") >= 5);
        QVERIFY(count("SELECT count(*) FROM Diary WHERE Day LIKE '%meeting%'") >= 5);
        QVERIFY(count("SELECT count(*) FROM Diary WHERE Tag = 'y'") > 0);
        // No diary entry may be dated Today or later; ISO date text compares in date order.
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM Diary WHERE DATE >= '%1'")
                           .arg(Today.toString(Qt::ISODate))), 0);
    }

    // Fills a fresh folder for the same date and requires a row-for-row match, so the fill depends
    // only on the date it is given.
    void sameDateSameRecords()
    {
        QTemporaryDir other;
        auto again = Database::createFolder(other.path(), brelvanSchema());
        fillDemoData(*again, Today);
        QCOMPARE(dump(*again), dump(*m_db));
    }

    void refusesFilledTables()
    {
        const int before = count("SELECT count(*) FROM Expense");
        // The shared database is already filled, so a second fill must throw EngineError and add
        // no Expense records.
        QVERIFY_THROWS_EXCEPTION(Table::EngineError, fillDemoData(*m_db, Today));
        QCOMPARE(count("SELECT count(*) FROM Expense"), before);
    }

    void failedFillLeavesNothing()
    {
        QTemporaryDir dir;
        auto db = Database::createFolder(dir.path(), brelvanSchema());
        // one category per income record: the second income record is refused
        db->exec(QStringLiteral("CREATE UNIQUE INDEX OneCat ON Income (Cat)"));
        QVERIFY_THROWS_EXCEPTION(Table::EngineError, fillDemoData(*db, Today));
        for (const Table::TableDef &t : brelvanSchema().tables) {
            QSqlQuery q = db->exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(t.name));
            QVERIFY(q.next());
            QVERIFY2(q.value(0).toInt() == 0, qPrintable(t.name));
        }
    }

    void textFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("minLines");
        QTest::addColumn<int>("maxWidth");   // what the reading field holds; 0: any
        QTest::newRow("to-do list") << "Data/ToDo.Txt" << 3 << 0;
        QTest::newRow("quote spec list") << "Letters/QuoteSpec.Txt" << 6 << 0;
        QTest::newRow("sundries") << "Letters/SundrySpec.Txt" << 4 << 25;
        QTest::newRow("form letter") << "Letters/Letter1.Txt" << 5 << 0;
    }
    void textFiles()
    {
        QFETCH(QString, file);
        QFETCH(int, minLines);
        QFETCH(int, maxWidth);
        const QByteArray text = readAll(m_program.filePath(file));
        QVERIFY(!text.isEmpty());
        // The file must not end in a line break, and every \n must belong to a \r\n pair, so the
        // two counts are equal.
        QVERIFY2(!text.endsWith('\n') && !text.endsWith('\r'), "final line break");
        QCOMPARE(text.count('\n'), text.count("\r\n"));   // CR LF, no bare breaks
        const QList<QByteArray> lines = text.split('\n');
        QVERIFY(lines.size() >= minLines);
        for (const QByteArray &raw : lines) {
            // Splitting on \n leaves the \r on each line but the last: "a\r\nb" splits into "a\r"
            // and "b".
            const QByteArray line = raw.endsWith('\r') ? raw.chopped(1) : raw;
            // Where a width limit applies, blank lines are refused as well.
            if (maxWidth > 0) {
                QVERIFY(!line.isEmpty());
                QVERIFY2(line.size() <= maxWidth, line.constData());
            }
            // Only printable ASCII from space to tilde is allowed, so tabs and bytes above 0x7e
            // fail.
            for (char ch : line)
                QVERIFY(uchar(ch) >= 0x20 && uchar(ch) < 0x7f);   // plain single-byte text
        }
    }

    void logo()
    {
        // The reader detects the format from the file's contents, and the check expects JPEG.
        QImageReader reader(m_program.filePath(QStringLiteral("Logo.JPG")));
        QCOMPARE(reader.format(), QByteArray("jpeg"));
        const QImage img = reader.read();
        QCOMPARE(img.size(), QSize(320, 240));
        // not a blank picture
        QVERIFY(img.pixelColor(10, 10) != img.pixelColor(10, 230));
    }

    void keepsTheUsersFiles()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("Data")));
        QFile mine(dir.filePath(QStringLiteral("Data/ToDo.Txt")));
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("my own list");
        mine.close();
        QStringList written, kept;
        // Passing nullptr for the error string must be accepted.
        QVERIFY(writeProgramFolderFiles(dir.path(), nullptr, &written, &kept));
        QCOMPARE(kept, QStringList{QStringLiteral("Data/ToDo.Txt")});
        QCOMPARE(written.size(), 4);
        QCOMPARE(readAll(mine.fileName()), QByteArray("my own list"));
    }

    // A plain file given as the program folder must make the writer fail, with an error that names
    // the path.
    void unwritableProgramFolder()
    {
        QTemporaryDir dir;
        const QString notAFolder = dir.filePath(QStringLiteral("file"));
        QFile f(notAFolder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QString error;
        QVERIFY(!writeProgramFolderFiles(notAFolder, &error));
        QVERIFY(error.contains(notAFolder));
    }
};

// QTEST_MAIN supplies main, and the .moc include is needed because the Q_OBJECT class is declared
// in this .cpp file.
QTEST_MAIN(TestDemoData)
#include "tst_demodata.moc"
