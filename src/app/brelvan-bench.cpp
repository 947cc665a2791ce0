// Times the table engine against the same SQL run raw through Qt SQL, on a scratch data
// folder holding 20,000 expense records, or with --server HOST [--port N] on a scratch
// database of its own on a PostgreSQL server (made for the run and dropped after it).
// --scale N times the records by N (200,000 expenses, 100,000 income records and 40,000
// diary days at 10) and adds start-up and memory figures over the whole window.

#include "data/schema.h"
#include "data/ui/page.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/table/engineerror.h"

#include "platform/report/reportbenchmark.h"
#include "shell/application.h"

#include "testing/fixture.h"
#include "testing/screenshots.h"
#include "shell/tmainform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTableView>
#include <QDate>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTextStream>

#include <QFile>

#include <functional>

using namespace Brelvan;
using Table::Dataset;

namespace {

// Times the table engine and the main window against raw Qt SQL over the same records, and prints
// one line per figure with an ok or OVER TARGET verdict. main reads the options and then takes one
// of two paths. With a server, it makes a scratch database, runs engineFigures on it and then
// always drops it through dropScratch. Without one, it runs pageBenchmarks on a fixture's folder
// first, then engineFigures on a temporary folder, then the report render. The fill functions
// insert rows between beginWalk and endWalk, timeMs keeps the best of its runs, and every line
// goes through the shared stream out.
QTextStream out(stdout);

// Runs f repeat times and keeps the fastest run in milliseconds, so one run slowed by a cold cache
// or the scheduler does not set the figure. nsecsElapsed divided by 1e6 keeps fractions of a
// millisecond. With repeat 1 the single run is the figure.
double timeMs(const std::function<void()> &f, int repeat = 3)
{
    double best = 1e18;
    for (int i = 0; i < repeat; ++i) {
        QElapsedTimer t;
        t.start();
        f();
        best = std::min(best, t.nsecsElapsed() / 1e6);
    }
    return best;
}

void report(const char *what, double engine, double raw, double target)
{
    // The ratio is engine over raw: for example, engine 60 ms and raw 40 ms print 1.50. A raw time
    // of 0 prints 0.00 rather than dividing by zero. The verdict compares only the engine time
    // with the target, never the ratio.
    out << QString::asprintf("%-34s engine %8.1f ms   raw %8.1f ms   ratio %5.2f   %s\n", what,
                             engine, raw, raw > 0 ? engine / raw : 0.0,
                             engine <= target ? "ok" : "OVER TARGET");
    // Flushed after each line, so each figure shows as soon as it is measured during a long run.
    out.flush();
}

// Megabytes of the process now resident, and the most it has been (from /proc).
QPair<double, double> residentMb()
{
    // VmRSS and VmHWM are given in kB there, so dividing by 1024 gives MB. Where the file cannot
    // be opened, both figures stay 0, and 0 passes every memory target below.
    QFile f(QStringLiteral("/proc/self/status"));
    double rss = 0, peak = 0;
    if (f.open(QIODevice::ReadOnly)) {
        for (const QByteArray &line : f.readAll().split('\n')) {
            // simplified collapses the tab and spaces, so "VmRSS:\t  12345 kB" splits into
            // "VmRSS:", "12345" and "kB".
            const QList<QByteArray> parts = line.simplified().split(' ');
            if (parts.size() >= 2 && parts.at(0) == "VmRSS:")
                rss = parts.at(1).toDouble() / 1024;
            else if (parts.size() >= 2 && parts.at(0) == "VmHWM:")
                peak = parts.at(1).toDouble() / 1024;
        }
    }
    return {rss, peak};
}

// n expense records, perDay of them on each day from 1 July 2016
void fill(Table::Database &db, int n, int perDay = 6)
{
    // Every insert runs inside one walk, the same bracket the tag figure below calls a
    // transaction, so the rows are not written one statement at a time.
    db.beginWalk();
    // One prepared statement is reused for every row. Each loop binds the fourteen values in the
    // order of the column list, and exec consumes them.
    QSqlQuery q(db.connection());
    q.prepare("INSERT INTO \"Expense\" (\"Date\",\"Bus\",\"Expense\",\"Supplier\",\"Invoice\","
              "\"Bank\",\"Cat\",\"Code\",\"F1\",\"Office\",\"Tax\",\"PaidBy\",\"Period\","
              "\"Year\") VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
    static const char *const suppliers[] = {"Bunnings", "Dulux Trade", "Taubmans", "Mitre 10",
                                            "Telstra", "Caltex", "Officeworks", "Haymes"};
    for (int i = 0; i < n; ++i) {
        // With perDay 6, rows 0 to 5 fall on 1 July 2016 and rows 6 to 11 on 2 July. 20,000 rows
        // then span 3,334 days. Callers pass perDay 6 times scale, so 200,000 rows at scale 10
        // cover the same days, each holding more records.
        const QDate d = QDate(2016, 7, 1).addDays(i / perDay);
        // Gives 10.00 up to 919.99. For example, i = 3 gives 10 + 111 + 0.03 = 121.03.
        const double amount = 10 + (i * 37 % 900) + (i % 100) / 100.0;
        q.addBindValue(d.toString(Qt::ISODate));
        // Only every fifth record has Bus "ab" and the rest are null, so the LIKE "%ab%" figure
        // below selects a fifth of the table.
        q.addBindValue(i % 5 == 0 ? QVariant(QStringLiteral("ab")) : QVariant());
        q.addBindValue(QStringLiteral("Item %1").arg(i));
        q.addBindValue(QString::fromLatin1(suppliers[i % 8]));
        q.addBindValue(QStringLiteral("INV%1").arg(i));
        // Bank is amount times 1.1, F1 the amount, and Tax amount times 0.1, bound in the column
        // order Bank, Cat, Code, F1, Office, Tax.
        q.addBindValue(amount * 1.1);
        q.addBindValue(QStringLiteral("Materials"));
        q.addBindValue(QStringLiteral("M"));
        q.addBindValue(amount);
        q.addBindValue(QVariant());
        q.addBindValue(amount * 0.1);
        q.addBindValue(QStringLiteral("Card"));
        // Period is the two-digit year followed by the two-digit quarter. For example, 15 August
        // 2016 gives (8 - 1) / 3 + 1 = 3, so "1603".
        q.addBindValue(QStringLiteral("%1%2").arg(d.year() % 100, 2, 10, QLatin1Char('0'))
                           .arg((d.month() - 1) / 3 + 1, 2, 10, QLatin1Char('0')));
        q.addBindValue(QString::number(d.year()));
        q.exec();
    }
    db.endWalk();
}

void fillIncome(Table::Database &db, int n, int perDay = 3)
{
    db.beginWalk();
    QSqlQuery q(db.connection());
    q.prepare("INSERT INTO \"Income\" (\"Date\",\"Incom\",\"Sourc\",\"InvoiceNo\",\"Bank\","
              "\"Sales\",\"Tax\") VALUES (?,?,?,?,?,?,?)");
    for (int i = 0; i < n; ++i) {
        // With perDay 3, 10,000 records cover the same 3,334 days as the expenses. Sourc cycles
        // over 400 client names, and InvoiceNo runs from 1 to n.
        q.addBindValue(QDate(2016, 7, 1).addDays(i / perDay).toString(Qt::ISODate));
        q.addBindValue(QStringLiteral("Job %1").arg(i));
        q.addBindValue(QStringLiteral("Client %1").arg(i % 400));
        q.addBindValue(double(i + 1));
        q.addBindValue(110.0);
        q.addBindValue(100.0);
        q.addBindValue(10.0);
        q.exec();
    }
    db.endWalk();
}

// n diary days, one a day back from the end of 2026, each with a line of text
void fillDiary(Table::Database &db, int n)
{
    db.beginWalk();
    QSqlQuery q(db.connection());
    q.prepare("INSERT INTO \"Diary\" (\"DATE\",\"Day\") VALUES (?,?)");
    for (int i = 0; i < n; ++i) {
        // i = 0 is 31 December 2026 and i = 1 is 30 December. The 40,000 days at scale 10 reach
        // back about 109 years. Each Day text holds a line break, so each entry is two lines.
        q.addBindValue(QDate(2026, 12, 31).addDays(-i).toString(Qt::ISODate));
        q.addBindValue(QStringLiteral("8.00 Quote for job %1\n1.30 Pick up paint").arg(i));
        q.exec();
    }
    db.endWalk();
}

// Every table read in full in key order, raw: what opening all the pages' data costs at least.
double rawReadAll(const QString &folder)
{
    // The folder is opened outside the timed lambda, so opening the file does not count toward the
    // figure.
    auto db = Table::Database::openFolder(folder, brelvanSchema());
    return timeMs([&] {
        for (const Table::TableDef &t : brelvanSchema().tables) {
            QStringList cols, key;
            for (const auto &f : t.fields)
                cols << '"' + f.name + '"';
            for (const QString &k : t.key)
                key << '"' + k + '"';
            // RecId is added after the key, which makes the order total where key values repeat,
            // as the engine's order is.
            key << "\"RecId\"";
            QSqlQuery q(db->connection());
            // Forward-only, so Qt SQL need not keep the rows already passed.
            q.setForwardOnly(true);
            q.exec("SELECT " + cols.join(',') + ",\"RecId\",\"RecVer\" FROM \"" + t.name
                   + "\" ORDER BY " + key.join(','));
            const int fields = q.record().count();
            while (q.next()) {
                // Each value is fetched and thrown away, so converting every field counts toward
                // the raw time, as it does for the engine.
                for (int i = 0; i < fields; ++i)
                    (void)q.value(i);
            }
        }
    });
}

// The same work through the real window: the expenses grid over 20,000 rows, and the
// Income page's tag all over 10,000 records with its progress window (times scale).
void pageBenchmarks(int scale)
{
    // The fixture's tables start empty and are filled here before the window starts.
    Brelvan::Testing::Fixture f(Brelvan::Testing::Fixture::EmptyTables);
    {
        // The inner block ends this Database before the window opens the same folder, so the
        // fill's handle is gone by then.
        auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
        fill(*db, 20000 * scale, 6 * scale);
        fillIncome(*db, 10000 * scale, 3 * scale);
        if (scale > 1)
            fillDiary(*db, 4000 * scale);
    }
    // The raw floor for the start-up figure, measured before any window exists.
    const double rawAll = rawReadAll(f.dataFolder());
    const auto before = residentMb();
    QElapsedTimer started;
    started.start();
    // Start-up is timed once, not as the best of three, since the window can start only once. The
    // memory is read on each side of it.
    f.start();
    const double startMs = started.nsecsElapsed() / 1e6;
    const auto after = residentMb();
    out << QString::asprintf("%-34s engine %8.1f ms   raw %8.1f ms   ratio %5.2f   %s\n",
                             "start-up, every page's data open", startMs, rawAll,
                             rawAll > 0 ? startMs / rawAll : 0.0,
                             startMs <= 1500 ? "ok" : "OVER TARGET");
    out << QString::asprintf("%-34s %8.1f MB resident (%.1f MB before), peak %.1f MB   %s\n",
                             "memory after start-up", after.first, before.first, after.second,
                             after.second <= 500 ? "ok" : "OVER TARGET");
    auto *grid = f.mainForm()->findChild<QTableView *>("ExpendGrid");
    Table::Dataset *expend = f.form()->session().dataset("Expend");
    f.form()->goToPage(Page::Expenses);
    // Lets the page switch finish, so the grid's first layout is not counted in the timed reopen.
    QCoreApplication::processEvents();
    const double gridOpen = timeMs([&] {
        expend->close();
        expend->open();
        // repaint paints at once, so the figure includes drawing the visible rows as well as
        // reopening the dataset.
        grid->repaint();
    });
    const int gridTarget = scale > 1 ? 300 : 100;
    out << QString::asprintf("%-34s %8.1f ms (%d rows)   %s\n", "expenses grid opens",
                             gridOpen, expend->recordCount(),
                             gridOpen <= gridTarget ? "ok" : "OVER TARGET");
    // a keystroke in the filter: the selection runs again and the page sums what it shows
    auto *sel = f.mainForm()->findChild<QComboBox *>("ExpendSel");
    auto *filter = f.mainForm()->findChild<QLineEdit *>("ExpendFilter");
    sel->setCurrentIndex(sel->findText("Supplier"));
    // activated is emitted only on a user's choice, not by setCurrentIndex, so it is emitted by
    // hand for whatever handles the column choice.
    emit sel->activated(sel->currentIndex());
    double slowest = 0;
    // Each text is timed once, and the slowest one is reported rather than the best. Setting "y"
    // between them means every timed setText really changes the text.
    for (const char *typed : {"B", "Bu", "Bun", "Bunn", "T", "Ta"}) {
        slowest = qMax(slowest, timeMs([&] { filter->setText(QString::fromLatin1(typed)); }, 1));
        filter->setText(QStringLiteral("y"));
    }
    // the keystroke's target is set at a decade of data; at more it is a figure only
    out << QString::asprintf("%-34s %8.1f ms (%d shown)   %s\n",
                             "expenses keystroke, re-query + Sum", slowest,
                             expend->recordCount(),
                             scale > 1 ? "" : slowest <= 50 ? "ok" : "OVER TARGET");
    // Index 0 and a second activated put the selector back, before the Sum button is timed.
    sel->setCurrentIndex(0);
    emit sel->activated(0);
    auto *sumButton = f.mainForm()->findChild<QAbstractButton *>("TotExpBtn");
    // The target grows with scale because the sum goes through every row, for example 500 ms at
    // scale 10.
    const double sumMs = timeMs([&] { sumButton->click(); });
    out << QString::asprintf("%-34s %8.1f ms (%d rows)   %s\n", "expenses Sum button", sumMs,
                             expend->recordCount(), sumMs <= 50 * scale ? "ok" : "OVER TARGET");
    f.form()->goToPage(Page::Income);
    QCoreApplication::processEvents();
    auto *tagAll = f.mainForm()->findChild<QAbstractButton *>("TagIncomeBtn");
    // Timed once only: a second click would tag records that are already tagged.
    const double tagMs = timeMs([&] { tagAll->click(); }, 1);
    out << QString::asprintf("%-34s %8.1f ms (%d records)   %s\n",
                             "Income page tag all, progress shown", tagMs,
                             f.form()->session().dataset("Income")->recordCount(),
                             tagMs <= 1000 * scale ? "ok" : "OVER TARGET");
    // Read after the window's figures, before the fixture closes, so it covers everything the
    // window took.
    const auto end = residentMb();
    out << QString::asprintf("%-34s %8.1f MB resident, peak %.1f MB   %s\n",
                             "memory after the page figures", end.first, end.second,
                             end.second <= 500 ? "ok" : "OVER TARGET");
    out.flush();
    f.close();
}

// Declared here so main can call it; the definition follows main.
void engineFigures(Table::Database &db, const QString &where, int scale);
void dropScratch(const Table::ServerAddress &server);

} // namespace

// Exit status: 0 after the figures, 1 when the server run throws an EngineError or when not every
// page was written, 2 for a command line it does not accept.
int main(int argc, char **argv)
{
    // the report benchmark measures fonts: a window system, the offscreen one will do
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    Brelvan::Application app(argc, argv);
    const QStringList args = app.arguments();
    Table::ServerAddress server;
    int scale = 1;
    // --screenshots ends the run at once and ignores the arguments after it. It returns 0 only
    // when every page was written (n equal to pageCount).
    for (int i = 1; i < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--screenshots")) {
            // pictures of every page at the design size, to look at rather than to time
            const QString folder = args.value(i + 1, QStringLiteral("screenshots"));
            const int n = Testing::writePageScreenshots(folder);
            out << "brelvan-bench: " << n << " pages written to " << folder << "\n";
            return n == pageCount ? 0 : 1;
        }
        // An option missing its value falls through to the usage message. So does --scale outside
        // 1 to 100, including a value that is not a number, since toInt then gives 0.
        if (args.at(i) == QLatin1String("--server") && i + 1 < args.size())
            server.host = args.at(++i);
        else if (args.at(i) == QLatin1String("--port") && i + 1 < args.size())
            server.port = args.at(++i).toInt();
        else if (args.at(i) == QLatin1String("--scale") && i + 1 < args.size()
                 && args.at(i + 1).toInt() >= 1 && args.at(i + 1).toInt() <= 100)
            scale = args.at(++i).toInt();
        else {
            QTextStream(stderr) << "usage: brelvan-bench [--scale N] [--server HOST [--port N] "
                                   "| --screenshots DIR]\n";
            return 2;
        }
    }
    if (!server.host.isEmpty()) {
        // The process id in the name keeps two runs on one server apart, for example
        // brelvan_bench_4242.
        server.database = QStringLiteral("brelvan_bench_%1").arg(QCoreApplication::applicationPid());
        int rc = 0;
        try {
            // db is destroyed when the try block ends, so the bench's own connection is gone
            // before dropScratch runs. dropScratch runs whether the figures succeeded or threw.
            auto db = Table::Database::createOnServer(server, brelvanSchema());
            engineFigures(*db, server.host + QLatin1Char(':') + QString::number(server.port)
                                   + QLatin1Char('/') + server.database, scale);
        } catch (const Table::EngineError &e) {
            QTextStream(stderr) << "brelvan-bench: " << e.message() << "\n";
            rc = 1;
        }
        dropScratch(server);
        return rc;
    }
    // the window first, so that its memory figures are its own
    pageBenchmarks(scale);
    // The temporary folder and its files are removed when dir goes out of scope at the end of
    // main. The inner block closes the database before that.
    QTemporaryDir dir;
    {
        auto db = Table::Database::createFolder(dir.path(), brelvanSchema());
        engineFigures(*db, dir.path(), scale);
    }

    // Fixed at 20,000 lines; --scale does not change it.
    const ReportBenchmark r = renderListBenchmark(20000);
    out << QString::asprintf("%-34s %8.2f s  (%d pages)   %s\n", "report of 20,000 lines: Document",
                             r.renderSeconds, r.pages, r.renderSeconds <= 5 ? "ok" : "OVER TARGET");
    out << QString::asprintf("%-34s %8.2f s               %s\n", "report of 20,000 lines: PDF",
                             r.pdfSeconds, r.pdfSeconds <= 10 ? "ok" : "OVER TARGET");
    return 0;
}

namespace {

// The figures of the engine itself, the same on a data folder and on a server.
void engineFigures(Table::Database &database, const QString &where, int scale)
{
    Table::Database *db = &database;
    // Each call fills a fresh database with the same records that pageBenchmarks uses.
    const int rows = 20000 * scale;
    fill(*db, rows, 6 * scale);
    // a server's own upkeep has long since gathered the statistics of tables that grew over
    // years; tables filled a moment ago have none yet
    if (db->engine() == Table::Database::Engine::PostgreSQL)
        db->exec(QStringLiteral("ANALYZE"));
    out << "brelvan-bench: " << rows << " expense records in " << where << "\n";
    // The Expense column list is built once from the schema and shared by every raw read below.
    const QString cols = [&] {
        QStringList c;
        for (const auto &f : brelvanSchema().table("Expense")->fields)
            c << '"' + f.name + '"';
        return c.join(',');
    }();
    // Returns how many rows were read. The where, the bind values and the order are given per
    // figure, and the parameter where hides the outer folder name.
    auto rawRead = [&](const QString &where, const QVariantList &binds, const QString &order) {
        QSqlQuery q(db->connection());
        q.setForwardOnly(true);
        q.prepare("SELECT " + cols + ",\"RecId\",\"RecVer\" FROM \"Expense\"" + where
                  + " ORDER BY " + order);
        for (const QVariant &b : binds)
            q.addBindValue(b);
        q.exec();
        int n = 0;
        const int fields = q.record().count();
        while (q.next()) {
            for (int i = 0; i < fields; ++i)
                (void)q.value(i);
            ++n;
        }
        return n;
    };
    // The Expense key followed by RecId: the order the raw side reads in to match the engine.
    const QString keyOrder = "\"Date\",\"Bus\",\"Expense\",\"Supplier\",\"Invoice\",\"RecId\"";

    // setSql takes the program's own lines, with bare names and a double-quoted string. The raw
    // side writes the same query with quoted identifiers and bound values.
    Dataset ds("Expend");
    ds.setDatabase(db);
    ds.setSql({"SELECT * FROM Expense"});
    // The targets rise at more than one scale: 300 ms instead of 50 ms.
    const double openTarget = scale > 1 ? 300 : 50;
    report("open SELECT * FROM Expense",
           timeMs([&] { ds.close(); ds.open(); }),
           timeMs([&] { rawRead(QString(), {}, keyOrder); }), openTarget);

    Dataset like("Expend");
    like.setDatabase(db);
    // The engine orders by Date and Bus, and the raw side adds RecId to break ties.
    like.setSql({"SELECT * FROM Expense WHERE Bus LIKE \"%ab%\"", "ORDER by Date,Bus"});
    report("re-query Bus LIKE \"%ab%\"",
           timeMs([&] { like.close(); like.open(); }),
           timeMs([&] {
               rawRead(" WHERE \"Bus\" LIKE ? ESCAPE '\\'", {QStringLiteral("%ab%")},
                       "\"Date\",\"Bus\",\"RecId\"");
           }),
           openTarget);

    // walks and sums go through every record: their targets grow with the data
    double engineSum = 0, rawSum = 0;
    // Field indexes are looked up once, outside every timed walk.
    const int bank = ds.fieldIndex("Bank"), tax = ds.fieldIndex("Tax"), f1 = ds.fieldIndex("F1");
    // engineSum is reset on each run, so after timeMs it holds the total of a single walk to set
    // against rawSum.
    auto sumWalk = [&] {
        engineSum = 0;
        ds.disableControls();
        for (ds.first(); !ds.eof(); ds.next())
            engineSum += ds.value(bank).toDouble() + ds.value(tax).toDouble()
                         + ds.value(f1).toDouble();
        ds.enableControls();
    };
    report("Sum walk (Bank, Tax, F1)", timeMs(sumWalk),
           timeMs([&] {
               rawSum = 0;
               QSqlQuery q(db->connection());
               q.setForwardOnly(true);
               q.exec("SELECT \"Bank\",\"Tax\",\"F1\" FROM \"Expense\" ORDER BY " + keyOrder);
               while (q.next())
                   rawSum += q.value(0).toDouble() + q.value(1).toDouble() + q.value(2).toDouble();
           }),
           50 * scale);
    // A mismatch is printed but does not stop the run.
    if (std::abs(engineSum - rawSum) > 0.001)
        out << "  the two sums differ: " << engineSum << " and " << rawSum << "\n";
    // the first walk after opening reads every record: beside reading them all raw
    report("open + first Sum walk",
           timeMs([&] {
               // The dataset is closed and reopened on each run, so every timed run includes the
               // first read after opening.
               ds.close();
               ds.open();
               sumWalk();
           }),
           timeMs([&] { rawRead(QString(), {}, keyOrder); }), scale > 1 ? 1500 : 150);
    if (std::abs(engineSum - rawSum) > 0.001)
        out << "  the two sums differ: " << engineSum << " and " << rawSum << "\n";
    // Computed once, outside the timing, to check against the walk's total. The wider 0.01
    // tolerance allows the server's SUM to add the values in another order.
    const QList<double> sums = ds.sums({bank, tax, f1});
    report("Sum of a selection (Bank, Tax, F1)",
           timeMs([&] { (void)ds.sums({bank, tax, f1}); }),
           timeMs([&] {
               QSqlQuery q(db->connection());
               q.setForwardOnly(true);
               q.exec("SELECT SUM(\"Bank\"),SUM(\"Tax\"),SUM(\"F1\") FROM \"Expense\"");
               q.next();
           }),
           50 * scale);
    if (std::abs(sums.at(0) + sums.at(1) + sums.at(2) - rawSum) > 0.01)
        out << "  the sums differ from the walk's: " << sums.at(0) + sums.at(1) + sums.at(2)
            << " and " << rawSum << "\n";

    // tag all over 10,000 shown records, each edit posted in the walk's transaction
    Dataset tagged("Expend");
    tagged.setDatabase(db);
    // At scale 1, 1 January 2021 is day 1,645 from 1 July 2016, which is row 9,870. That leaves
    // 10,130 records shown, so the cap of 10,000 posts applies.
    tagged.setSql({"SELECT * FROM Expense WHERE Date >= \"2021-01-01\""});
    tagged.open();
    const int shown = tagged.recordCount();
    const double engineTag = timeMs([&] {
        tagged.disableControls();
        // The Walk lives until the lambda returns, so all 10,000 posts fall inside one walk.
        Dataset::Walk walk(tagged);
        int n = 0;
        // n stops the loop at 10,000 posts even where more records are shown.
        for (tagged.first(); !tagged.eof() && n < 10000; tagged.next(), ++n) {
            tagged.edit();
            tagged.setValue("Tag", n % 2 ? "y" : "x");
            tagged.post();
        }
        tagged.enableControls();
    }, 1);
    const double rawTag = timeMs([&] {
        // The raw side updates RecIds 1 to 10,000 with one prepared statement inside one walk,
        // alternating "y" and "z".
        db->beginWalk();
        QSqlQuery q(db->connection());
        q.prepare("UPDATE \"Expense\" SET \"Tag\" = ? WHERE \"RecId\" = ?");
        for (int i = 1; i <= 10000; ++i) {
            q.addBindValue(i % 2 ? "y" : "z");
            q.addBindValue(i);
            q.exec();
        }
        db->endWalk();
    }, 1);
    out << "  (" << shown << " records shown for the tag walk)\n";
    const bool server = db->engine() == Table::Database::Engine::PostgreSQL;
    // A server gets twice the folder's target: 2,000 ms instead of 1,000 ms.
    report("tag all, 10,000 posts", engineTag, rawTag, server ? 2000 : 1000);
    const auto mem = residentMb();
    out << QString::asprintf("%-34s %8.1f MB resident, peak %.1f MB   %s\n",
                             "memory after the engine figures", mem.first, mem.second,
                             mem.second <= 500 ? "ok" : "OVER TARGET");
}

// The scratch database goes when the run ends, also after a failed one.
void dropScratch(const Table::ServerAddress &server)
{
    // A named connection of its own is used, so it does not disturb the default connection.
    const QString name = QStringLiteral("brelvan-bench-drop");
    {
        // The block ends admin before removeDatabase, since Qt wants no QSqlDatabase copy alive at
        // that point.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        admin.setHostName(server.host);
        admin.setPort(server.port);
        // It connects to the postgres database, because PostgreSQL will not drop the database a
        // session is connected to.
        admin.setDatabaseName(QStringLiteral("postgres"));
        if (admin.open()) {
            QSqlQuery q(admin);
            // WITH (FORCE) ends any other sessions still on the scratch database, and IF EXISTS
            // lets the drop go quietly when creating it failed. If the admin connection cannot
            // open, nothing is dropped and nothing is reported.
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(server.database));
            admin.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace
