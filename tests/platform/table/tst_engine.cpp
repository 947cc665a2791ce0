/*
 * Tests the table engine's Dataset and Database against a fresh database that EngineFixture builds
 * for each test, in either SQLite or a PostgreSQL server (chosen by EngineFixture::postgres()).
 * Datasets are opened on the shared db connection through the query helper, and records are
 * written with addExpense or manyExpenses. Second and third connections from fx.reopen() act as
 * other users. The tests cover the SQL dialect, literal and LIKE quoting, sort order of empty
 * values, key violations, editing states and callbacks, Walk transactions, concurrent edits,
 * layout upgrades, unreachable servers and results read in blocks. Several tests branch on the
 * backend because the two refuse conflicting writes at different calls.
 */
#include "enginefixture.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "platform/table/dataset.h"
#include "platform/table/engineerror.h"
#include "platform/table/query.h"

#include <QElapsedTimer>
#include <QScopeGuard>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QTest>

using namespace Brelvan;
using namespace Brelvan::Table;

// QtTest runs each private slot as one test, calling init before and cleanup after it, so every
// test starts on a newly created database.
class TestEngine : public QObject
{
    Q_OBJECT

private:
    // Makes the database in init and hands out further independent connections (reopen), runs
    // layout upgrades (upgrade) and gives the data folder on disk.
    Testing::EngineFixture fx;
    // The connection all datasets made by query use; tests reset it to close the database before
    // reopening or upgrading it through the fixture.
    std::unique_ptr<Database> db;

    // Builds and opens a dataset on db for the given SQL lines, so an open that refuses the text
    // throws EngineError out of this helper. The dataset keeps only db's raw pointer, so it must
    // be destroyed before db is reset.
    std::unique_ptr<Dataset> query(const QStringList &sql)
    {
        auto ds = std::make_unique<Dataset>(QStringLiteral("q"));
        ds->setDatabase(db.get());
        ds->setSql(sql);
        ds->open();
        return ds;
    }

    // Writes one Expense record through its own short-lived dataset. Office defaults to an invalid
    // QVariant and Bus to an empty string, both of which read back as invalid values (see
    // emptyIsKeptApartFromZero). The post throws EngineError when the record repeats an existing
    // key.
    void addExpense(const QDate &date, const QString &supplier, const QVariant &office = {},
                    const QString &bus = {})
    {
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        ds->append();
        ds->setValue("Date", date);
        ds->setValue("Bus", bus);
        ds->setValue("Supplier", supplier);
        ds->setValue("Office", office);
        ds->post();
    }

    // Collects a field's text for every record from first to eof, leaving the cursor at eof; an
    // empty result gives an empty list.
    QStringList column(Dataset &ds, const QString &field)
    {
        QStringList out;
        for (ds.first(); !ds.eof(); ds.next())
            out << ds.text(field);
        return out;
    }

private slots:
    // failOnWarning makes the named driver warning fail the test, so a statement left behind by a
    // refused server transaction is caught in any test, not only the ones that look for it.
    void init()
    {
        // a statement left prepared in an aborted server transaction shows as this warning
        QTest::failOnWarning(QRegularExpression(QStringLiteral("Unable to free statement")));
        db = fx.create();
    }
    // Closing the connection here, after the slot's own datasets have been destroyed, keeps no
    // dataset pointing at a released Database.
    void cleanup() { db.reset(); }

    // Each row is split on newlines into the list of lines setSql takes. The rows mix single and
    // double quotes, lower-case keywords and names, a field named like a reserved word, a table
    // name with an extension, NOT with brackets, a trailing semicolon and a decimal number.
    void acceptsTheDialect_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::newRow("plain") << "SELECT * FROM Expense";
        QTest::newRow("two lines") << "SELECT * FROM Expense WHERE Bus LIKE \"%ab%\"\nORDER by Date,Bus";
        QTest::newRow("lower keywords") << "select * from expense where bus like '%ab%' order by date desc";
        QTest::newRow("tag equality") << "SELECT * FROM Diary WHERE Tag = \"y\"\nORDER by Date";
        QTest::newRow("number") << "SELECT * FROM Names WHERE Ref = 12\nOrder by Ref";
        QTest::newRow("quoted names") << "SELECT * from Names WHERE \"Surname\" = \"Smith\" AND \"Cat\" = \"m\"\nORDER by Surname,FirstName";
        QTest::newRow("reserved word field") << "SELECT * FROM Names\nORDER by Code, Cat, Group";
        QTest::newRow("diary table name") << "SELECT * FROM Diary.DAT";
        QTest::newRow("or, not, brackets") << "SELECT * FROM Expense WHERE NOT (Tag = 'y' OR Tag IS NULL)";
        QTest::newRow("trailing semicolon") << "SELECT * FROM Expense;";
        QTest::newRow("money equality") << "SELECT * FROM Expense WHERE Office = 12.5";
    }
    // Accepting the text means the open raises nothing and the dataset reports itself both open
    // and live.
    void acceptsTheDialect()
    {
        QFETCH(QString, sql);
        auto ds = query(sql.split(QLatin1Char('\n')));
        QVERIFY(ds->isOpen());
        QVERIFY(ds->isLive());
    }

    // Each row pairs a refused text with a fragment its error message must contain, covering other
    // statements, a second statement after a semicolon, column lists, unknown names, unclosed
    // quotes, a field where a value belongs, a word for a number, and a comment.
    void refusesTextOutsideIt_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QString>("says");
        QTest::newRow("delete") << "DELETE FROM Expense" << "expected SELECT";
        QTest::newRow("second statement") << "SELECT * FROM Expense; DROP TABLE Expense" << "unexpected";
        QTest::newRow("column list") << "SELECT Date FROM Expense" << "expected \"*\"";
        QTest::newRow("no such table") << "SELECT * FROM Nope" << "no table named";
        QTest::newRow("no such field") << "SELECT * FROM Expense WHERE Nope = 1" << "no field named";
        QTest::newRow("no such order field") << "SELECT * FROM Names ORDER by InvNo" << "no field named";
        QTest::newRow("unclosed quote") << "SELECT * FROM Expense WHERE Bus LIKE \"%ab" << "not closed";
        QTest::newRow("missing value") << "SELECT * FROM Expense WHERE Bus LIKE" << "expected a quoted";
        QTest::newRow("field as value") << "SELECT * FROM Expense WHERE Bus = Supplier" << "expected a quoted";
        QTest::newRow("not a number") << "SELECT * FROM Expense WHERE Office = \"lots\"" << "not a valid";
        QTest::newRow("comment") << "SELECT * FROM Expense -- x" << "not understood";
    }
    // Every refusal must be an EngineError whose message starts with the "Query error: " prefix
    // and names the problem, and the dataset must stay closed afterwards.
    void refusesTextOutsideIt()
    {
        QFETCH(QString, sql);
        QFETCH(QString, says);
        // A dataset on the stack rather than query() is used because query would throw before
        // handing the dataset back, and its closed state is checked after the exception.
        Dataset ds(QStringLiteral("q"));
        ds.setDatabase(db.get());
        ds.setSql({sql});
        try {
            ds.open();
            QFAIL("the text was accepted");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().startsWith(QLatin1String("Query error: ")), qPrintable(e.message()));
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        QVERIFY(!ds.isOpen());
    }

    // The filters hold characters that matter to SQL quoting or LIKE patterns, a text that would
    // end one statement and start another, and a 10,000-character text.
    void filterTextIsPlainText_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("double quote") << "a\"b";
        QTest::newRow("single quote") << "O'Brien";
        QTest::newRow("percent") << "50%";
        QTest::newRow("underscore") << "a_b";
        QTest::newRow("backslash") << "c:\\x";
        QTest::newRow("trailing backslash") << "end\\";
        QTest::newRow("semicolon") << "x\"; DROP TABLE Expense; --";
        QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('z'));
    }
    // The first note holds the filter in brackets; the other three are near misses that a wrong
    // reading of the filter would also match. For "a_b" read as a wildcard pattern, "aXb c:x
    // O''Brien" would match too and the count would be 2; for "50%" read as a wildcard, "50 off
    // ab" would match; for "c:\x" with the backslash read as an escape, the pattern becomes "c:x"
    // and again hits the third note.
    void filterTextIsPlainText()
    {
        QFETCH(QString, filter);
        // Supplier is 30 wide: the long case goes in the memo
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        const QStringList notes = {QStringLiteral("[") + filter + QStringLiteral("]"),
                                   QStringLiteral("50 off ab"), QStringLiteral("aXb c:x O''Brien"),
                                   QStringLiteral("zz")};
        for (int i = 0; i < notes.size(); ++i) {
            ds->append();
            ds->setValue("Date", QDate(2024, 1, i + 1));
            ds->setValue("Notes", notes[i]);
            ds->post();
        }
        // containsPattern must find the filter only as plain text, giving exactly the bracketed
        // note.
        auto found = query({QStringLiteral("SELECT * FROM Expense WHERE Notes LIKE ") + containsPattern(filter)});
        QCOMPARE(found->recordCount(), 1);
        QCOMPARE(found->text("Notes"), notes[0]);
        // quoteLiteral must give an equality that finds the whole note, quotes and backslashes
        // included.
        auto eq = query({QStringLiteral("SELECT * FROM Expense WHERE Notes = ") + quoteLiteral(notes[0])});
        QCOMPARE(eq->recordCount(), 1);
        // Still four records: the filter that holds DROP TABLE text ran no second statement.
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense")})->recordCount(), 4);
    }

    // "%mi%" matches Smith and Hamilton but not MILLER, and "smith" does not equal Smith, so both
    // LIKE and equality compare letter case.
    void likeIsCaseSensitive()
    {
        auto ds = query({QStringLiteral("SELECT * FROM Names")});
        for (const char *s : {"Smith", "Hamilton", "MILLER", "Jones"}) {
            ds->append();
            ds->setValue("Surname", QString::fromLatin1(s));
            ds->post();
        }
        auto found = query({QStringLiteral("SELECT * FROM Names WHERE Surname LIKE \"%mi%\""),
                            QStringLiteral("ORDER by Surname")});
        QCOMPARE(column(*found, "Surname"), QStringList({"Hamilton", "Smith"}));
        auto upper = query({QStringLiteral("SELECT * FROM Names WHERE Surname = \"smith\"")});
        QCOMPARE(upper->recordCount(), 0);
    }

    // The four records: (1 Mar, Cc, Office 1, Bus B), (1 Jan, Aa, no Office, Bus B), (1 Jan, Bb,
    // Office 3, no Bus), (no Date, Zz, Office 2). Without ORDER BY the expected order is Zz, Bb,
    // Aa, Cc: the empty date first, and of the two 1 January records Bb with its empty Bus before
    // Aa with "B". Ordered by Office: Aa (empty), Cc 1, Zz 2, Bb 3. LIKE "%%" still counts all
    // four, including the record whose Bus is empty.
    void emptyValuesSortFirstAndNoOrderMeansKeyOrder()
    {
        addExpense(QDate(2024, 3, 1), "Cc", 1.0, "B");
        addExpense(QDate(2024, 1, 1), "Aa", {}, "B");
        addExpense(QDate(2024, 1, 1), "Bb", 3.0, {});
        addExpense({}, "Zz", 2.0);
        auto keyOrder = query({QStringLiteral("SELECT * FROM Expense")});
        QCOMPARE(column(*keyOrder, "Supplier"), QStringList({"Zz", "Bb", "Aa", "Cc"}));
        auto byOffice = query({QStringLiteral("SELECT * FROM Expense"), QStringLiteral("ORDER by Office")});
        QCOMPARE(column(*byOffice, "Supplier"), QStringList({"Aa", "Cc", "Zz", "Bb"}));
        auto emptyLike = query({QStringLiteral("SELECT * FROM Expense WHERE Bus LIKE \"%%\"")});
        QCOMPARE(emptyLike->recordCount(), 4);
    }

    // Each value is bound to its own condition, whichever side of AND or OR it stands.
    void bothSidesOfAndAndOr()
    {
        // The first query is spread over separate lines, one word per line. Only BP is both Phone
        // and BP. In the second, AND binds before OR: Ampol matches Fuel and 5, Telstra matches by
        // name, and BP, which has Office 5 but Bus Phone, is left out.
        addExpense(QDate(2024, 1, 1), "Ampol", 5.0, "Fuel");
        addExpense(QDate(2024, 1, 2), "Telstra", 7.0, "Phone");
        addExpense(QDate(2024, 1, 3), "BP", 5.0, "Phone");
        auto both = query({QStringLiteral("SELECT * from Expense WHERE "), QStringLiteral("Bus"),
                           QStringLiteral("LIKE"), QStringLiteral("\"Phone\""),
                           QStringLiteral("AND"), QStringLiteral("Supplier"), QStringLiteral("LIKE"),
                           QStringLiteral("\"BP\""), QStringLiteral("ORDER by Date")});
        QCOMPARE(column(*both, "Supplier"), QStringList{"BP"});
        auto equal = query({QStringLiteral("SELECT * FROM Expense WHERE Bus = \"Fuel\" AND "
                                           "Office = 5 OR Supplier = \"Telstra\""),
                            QStringLiteral("ORDER by Date")});
        QCOMPARE(column(*equal, "Supplier"), QStringList({"Ampol", "Telstra"}));
    }

    // An Office of 0 reads back as a valid 0 and is found by "Office = 0", while Phone, never set,
    // and Bus, set to an empty string, read back invalid; "Phone IS NULL" finds the record.
    void emptyIsKeptApartFromZero()
    {
        addExpense(QDate(2024, 1, 1), "A", 0.0);
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        QVERIFY(ds->value("Office").isValid());
        QCOMPARE(ds->number("Office"), 0.0);
        QVERIFY(!ds->value("Phone").isValid());
        QVERIFY(!ds->value("Bus").isValid());
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense WHERE Office = 0")})->recordCount(), 1);
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense WHERE Phone IS NULL")})->recordCount(), 1);
    }

    // A second record with the same Date and Supplier is refused with code DuplicateKey and a "Key
    // violation" message.
    void duplicateKeysAreRefused()
    {
        addExpense(QDate(2024, 1, 1), "Same");
        try {
            addExpense(QDate(2024, 1, 1), "Same");
            QFAIL("a repeated key was accepted");
        } catch (const EngineError &e) {
            QCOMPARE(e.code(), EngineError::Code::DuplicateKey);
            QVERIFY(e.message().contains(QLatin1String("Key violation")));
        }
        // two records with every key field blank collide too
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        ds->append();
        ds->setValue("Office", 1.0);
        ds->post();
        ds->append();
        ds->setValue("Office", 2.0);
        QVERIFY_THROWS_EXCEPTION(EngineError, ds->post());
        QCOMPARE(ds->state(), Dataset::State::Insert); // nothing typed is lost
        ds->cancel();
        // Two records remain: "Same" and the first blank one; the cancelled insert left nothing.
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense")})->recordCount(), 2);
    }

    // The callbacks record their order in log; beforePost fills Invoice when it is still unset, so
    // the posted record reads "auto". A record being appended is not counted until it is posted:
    // recordCount stays 0 in Insert and becomes 1 after the post.
    void statesAndEvents()
    {
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        QStringList log;
        ds->setBeforePost([&](Dataset &d) { log << "beforePost"; if (!d.value("Invoice").isValid()) d.setValue("Invoice", "auto"); });
        ds->setAfterPost([&](Dataset &) { log << "afterPost"; });
        ds->setBeforeDelete([&](Dataset &d) { log << QStringLiteral("beforeDelete %1").arg(d.recordCount()); });
        ds->setBeforeScroll([&](Dataset &) { log << "beforeScroll"; });
        ds->append();
        QCOMPARE(ds->state(), Dataset::State::Insert);
        QCOMPARE(ds->recordCount(), 0);
        ds->setValue("Supplier", "X");
        ds->post();
        QCOMPARE(ds->text("Invoice"), QStringLiteral("auto"));
        QCOMPARE(ds->recordCount(), 1);
        // an untouched new record is dropped on leaving it
        ds->append();
        ds->first();
        QCOMPARE(ds->recordCount(), 1);
        QCOMPARE(ds->state(), Dataset::State::Browse);
        // setting a field needs edit mode
        QVERIFY_THROWS_EXCEPTION(EngineError, ds->setValue("Supplier", "Y"));
        ds->edit();
        ds->setValue("Supplier", "Y");
        // next() from Edit posts the change, which a separate dataset then reads as "Y".
        ds->next(); // leaving posts the change
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense")})->text("Supplier"), QStringLiteral("Y"));
        // beforeDelete runs before the record goes, so it logs a count of 1 while the count
        // afterwards is 0.
        ds->remove();
        QCOMPARE(ds->recordCount(), 0);
        QVERIFY(log.contains("beforeDelete 1"));
        // The first two events are beforeScroll, fired by the first append, and then beforePost
        // from the first post.
        QCOMPARE(log.mid(0, 2), QStringList({"beforeScroll", "beforePost"}));
    }

    // Each row is a field, a text that cannot convert to its type, and the exact message expected.
    void conversionErrors_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        QTest::newRow("word in money") << "Office" << "ten" << "'ten' is not a valid floating point value";
        QTest::newRow("word in date") << "Date" << "soon" << "'soon' is not a valid date";
    }
    // The refused text throws with the exact message while the dataset stays in Insert; a numeric
    // text such as "12.50" then converts to 12.5, and 50 characters put into the 30-wide Supplier
    // read back as 30.
    void conversionErrors()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, error);
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        ds->append();
        try {
            ds->setValue(field, text);
            QFAIL("accepted");
        } catch (const EngineError &e) {
            QCOMPARE(e.message(), error);
        }
        ds->setValue("Office", "12.50");
        QCOMPARE(ds->number("Office"), 12.5);
        ds->setValue("Supplier", QString(50, QLatin1Char('s')));
        QCOMPARE(ds->text("Supplier").size(), 30);
    }

    // A table dataset, opened by table name rather than by SQL text. Days are entered as 9, 1, 5,
    // and closing and reopening reads them back in key order 1, 5, 9.
    void locateAndNearestKey()
    {
        Dataset diary(QStringLiteral("Diary"));
        diary.setDatabase(db.get());
        diary.setTableName(QStringLiteral("Diary"));
        diary.open();
        for (int d : {9, 1, 5}) {
            diary.append();
            diary.setValue("DATE", QDate(2004, 3, d));
            diary.setValue("Day", QStringLiteral("day %1").arg(d));
            diary.post();
        }
        diary.close();
        diary.open();
        // 6 March has no record, so the nearest key at or after it, 9 March, is taken; 5 March is
        // found exactly; 10 March lies past the last key, so the call returns false and leaves the
        // dataset at eof.
        QVERIFY(diary.findNearest({QDate(2004, 3, 6)}));
        QCOMPARE(diary.date("DATE"), QDate(2004, 3, 9));
        QVERIFY(diary.findNearest({QDate(2004, 3, 5)}));
        QCOMPARE(diary.date("DATE"), QDate(2004, 3, 5));
        QVERIFY(!diary.findNearest({QDate(2004, 3, 10)}));
        QVERIFY(diary.eof());
        // A case-insensitive locate of "DAY 1" finds "day 1"; the case-sensitive one fails and
        // leaves the cursor on the same record.
        QVERIFY(diary.locate("Day", "DAY 1", Qt::CaseInsensitive));
        QCOMPARE(diary.date("DATE"), QDate(2004, 3, 1));
        QVERIFY(!diary.locate("Day", "DAY 1"));
        QCOMPARE(diary.date("DATE"), QDate(2004, 3, 1));
        // a duplicate day is refused by the key
        diary.append();
        diary.setValue("DATE", QDate(2004, 3, 5));
        QVERIFY_THROWS_EXCEPTION(EngineError, diary.post());
    }

    // The first Walk ends without commit or rollback and its 500 posts stay, since the loop below
    // reaches the 101st record.
    void walkKeepsRecordsBeforeAFailure()
    {
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        {
            Dataset::Walk walk(*ds);
            for (int i = 0; i < 500; ++i) {
                ds->append();
                ds->setValue("Date", QDate(2020, 1, 1).addDays(i));
                ds->setValue("Supplier", "S");
                ds->post();
            }
        }
        bool failed = false;
        try {
            Dataset::Walk walk(*ds);
            // The exception leaves the Walk's scope before the catch runs; the cancel then drops
            // the refused edit.
            for (ds->first(); !ds->eof(); ds->next()) {
                ds->edit();
                // the 101st record takes the key of the first: refused
                ds->setValue("Date", ds->recNo() == 101 ? QDate(2020, 1, 1) : ds->date("Date"));
                ds->setValue("Tag", "y");
                ds->post();
            }
        } catch (const EngineError &e) {
            failed = e.code() == EngineError::Code::DuplicateKey;
            ds->cancel();
        }
        QVERIFY(failed);
        auto tagged = query({QStringLiteral("SELECT * FROM Expense WHERE Tag = \"y\"")});
        // The 100 posts made before the 101st failed are kept, so exactly 100 records carry the
        // tag.
        QCOMPARE(tagged->recordCount(), 100);
    }

    // A walk the tables undid leaves its records to be read again: the next edit starts from
    // what the tables hold, another user's change made meanwhile included.
    void undoneWalkLosesNoOtherUpdate()
    {
        // mine sets 130 and the walk undoes it. The other connection then reads 100, not 130, and
        // writes 107. The next edit by mine rereads the tables, sees 107 rather than its own stale
        // 100 or the undone 130, and adds 1, so the stored value is 108 with no update lost.
        addExpense(QDate(2024, 1, 1), "Ampol", 100.0);
        auto mine = query({QStringLiteral("SELECT * FROM Expense")});
        {
            Dataset::Walk walk(*mine);
            mine->edit();
            mine->setValue("Office", 130.0);
            mine->post();
            walk.rollback();
        }
        auto other = fx.reopen();
        Dataset theirs(QStringLiteral("theirs"));
        theirs.setDatabase(other.get());
        theirs.setSql({QStringLiteral("SELECT * FROM Expense")});
        theirs.open();
        theirs.edit();
        theirs.setValue("Office", theirs.number("Office") + 7); // 107, one change as 130 was
        theirs.post();
        theirs.close();
        mine->edit();
        QCOMPARE(mine->number("Office"), 107.0);
        mine->setValue("Office", mine->number("Office") + 1);
        mine->post();
        QCOMPARE(column(*query({QStringLiteral("SELECT * FROM Expense")}), "Office"),
                 QStringList{"108"});
    }

    // mine holds the record in Edit with 20 while a second connection tries to edit it too. The
    // server refuses theirs at edit() after its retries; SQLite lets theirs edit and refuses its
    // post once mine's post has changed the row. Either way the stored value is mine's 20.
    void secondEditorIsRefused()
    {
        addExpense(QDate(2024, 1, 1), "Shared", 10.0);
        auto other = fx.reopen();
        auto mine = query({QStringLiteral("SELECT * FROM Expense")});
        Dataset theirs(QStringLiteral("theirs"));
        theirs.setDatabase(other.get());
        theirs.setSql({QStringLiteral("SELECT * FROM Expense")});
        theirs.open();
        mine->edit();
        mine->setValue("Office", 20.0);
        QString refusal;
        // Starting from General and -1 makes the checks fail when no refusal happened at all.
        EngineError::Code code = EngineError::Code::General;
        QElapsedTimer clock;
        clock.start();
        qint64 waited = -1;
        try {
            theirs.edit(); // the server refuses here, after its retries
            theirs.setValue("Office", 30.0);
            mine->post();
            theirs.post(); // SQLite refuses here: the row changed under it
        } catch (const EngineError &e) {
            refusal = e.message();
            code = e.code();
            waited = clock.elapsed();
        }
        if (Testing::EngineFixture::postgres()) {
            QCOMPARE(refusal, QStringLiteral("The record is being edited by another user. Try "
                                             "again when they have finished."));
            QCOMPARE(code, EngineError::Code::Locked);
            // 15 tries 100 ms apart, and not a hang
            QVERIFY2(waited >= 1300 && waited < 5000, qPrintable(QString::number(waited)));
            QCOMPARE(theirs.state(), Dataset::State::Browse);
            mine->post();
        } else {
            QVERIFY2(refusal.startsWith(QLatin1String("The record was changed by another user")),
                     qPrintable(refusal));
            QCOMPARE(code, EngineError::Code::Changed);
            // the refused edit keeps what was typed
            QCOMPARE(theirs.state(), Dataset::State::Edit);
            QCOMPARE(theirs.number("Office"), 30.0);
            theirs.cancel();
        }
        // A third connection reads the committed value, so it is not affected by either dataset's
        // own rows.
        auto third = fx.reopen();
        Dataset check(QStringLiteral("check"));
        check.setDatabase(third.get());
        check.setSql({QStringLiteral("SELECT * FROM Expense")});
        check.open();
        QCOMPARE(check.number("Office"), 20.0);
        // a fresh edit by the refused copy starts from the first one's change
        theirs.edit();
        // The refused copy's fresh edit rereads 20, so the sum stored is 25, not 30 + 5 or 10 + 5.
        QCOMPARE(theirs.number("Office"), 20.0);
        theirs.setValue("Office", theirs.number("Office") + 5.0);
        theirs.post();
        check.refresh();
        QCOMPARE(check.number("Office"), 25.0);
    }

    // theirs changes Office of the first record to 5 after mine read it, so mine's delete of its
    // stale copy is refused with code Changed. After a refresh mine sees 5 and the delete goes
    // through.
    void deleteKeepsAnotherUsersChange()
    {
        addExpense(QDate(2024, 1, 1), "Kept", 1.0);
        addExpense(QDate(2024, 1, 2), "Gone", 2.0);
        auto mine = query({QStringLiteral("SELECT * FROM Expense")});
        auto other = fx.reopen();
        Dataset theirs(QStringLiteral("theirs"));
        theirs.setDatabase(other.get());
        theirs.setSql({QStringLiteral("SELECT * FROM Expense")});
        theirs.open();
        theirs.edit();
        theirs.setValue("Office", 5.0);
        theirs.post();
        try {
            mine->remove();
            QFAIL("deleted a record changed meanwhile");
        } catch (const EngineError &e) {
            QCOMPARE(e.code(), EngineError::Code::Changed);
            QVERIFY(e.message().contains(QLatin1String("another user")));
        }
        mine->refresh();
        QCOMPARE(mine->number("Office"), 5.0);
        mine->remove();
        // a record another user deleted first is simply gone
        theirs.last();
        theirs.remove();
        mine->remove();
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense")})->recordCount(), 0);

        // deleting a record another user holds in edit: the server refuses the delete, SQLite
        // refuses their post; either way someone is told
        addExpense(QDate(2024, 1, 3), "Held", 7.0);
        mine->refresh();
        theirs.refresh();
        theirs.edit();
        theirs.setValue("Office", 8.0);
        QString told;
        try {
            mine->remove();
            theirs.post();
        } catch (const EngineError &e) {
            told = e.message();
        }
        QVERIFY2(told.contains(QLatin1String("another user")), qPrintable(told));
        if (theirs.isEditing())
            theirs.cancel();
        auto left = query({QStringLiteral("SELECT * FROM Expense")});
        // On the server the held record refuses the delete, so Held remains; on SQLite the delete
        // goes through and theirs' post is refused, so nothing remains.
        QCOMPARE(left->recordCount(), Testing::EngineFixture::postgres() ? 1 : 0);
    }

    // a and b share one connection. A pending edit on a must not delay or enlarge b's writes: each
    // of b's posts, inside a Walk or not, is seen at once by another connection, and a's cancel
    // undoes none of them.
    void datasetsSharingAConnection()
    {
        addExpense(QDate(2024, 1, 1), "A", 1.0);
        addExpense(QDate(2024, 1, 2), "B", 2.0);
        auto a = query({QStringLiteral("SELECT * FROM Expense")});
        auto b = query({QStringLiteral("SELECT * FROM Expense")});
        auto other = fx.reopen();
        // Opens a new dataset on the other connection for each check, so it reports only what that
        // connection can read, not this connection's pending edits.
        auto officeSeenElsewhere = [&](const QString &supplier) {
            Dataset ds(QStringLiteral("elsewhere"));
            ds.setDatabase(other.get());
            ds.setSql({QStringLiteral("SELECT * FROM Expense WHERE Supplier = ")
                       + quoteLiteral(supplier)});
            ds.open();
            return ds.number("Office");
        };
        a->first();
        a->edit();
        a->setValue("Office", 10.0);
        // while a holds its record, b's post of another one is its own durable write
        b->last();
        b->edit();
        b->setValue("Office", 20.0);
        b->post();
        QCOMPARE(officeSeenElsewhere("B"), 20.0);
        {
            Dataset::Walk walk(*b);
            b->edit();
            b->setValue("Office", 21.0);
            b->post();
        }
        QCOMPARE(officeSeenElsewhere("B"), 21.0);
        a->cancel();
        QCOMPARE(officeSeenElsewhere("B"), 21.0);
        QCOMPARE(officeSeenElsewhere("A"), 1.0);
        {
            // two records in edit in one walk, the earlier one posted first
            Dataset::Walk walk(*a);
            a->first();
            a->edit();
            a->setValue("Office", 3.0);
            b->last();
            b->edit();
            b->setValue("Office", 23.0);
            a->post();
            b->post();
            walk.commit();
        }
        QCOMPARE(officeSeenElsewhere("A"), 3.0);
        QCOMPARE(officeSeenElsewhere("B"), 23.0);

        // the record one dataset holds is refused to another of the same copy, never a hang
        a->first();
        a->edit();
        a->setValue("Office", 11.0);
        b->first();
        QElapsedTimer clock;
        clock.start();
        try {
            Dataset::Walk walk(*b);
            b->edit();
            b->setValue("Office", 12.0);
            a->post();
            b->post();
            QFAIL("both edits were taken");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(QLatin1String("another user")), qPrintable(e.message()));
            b->cancel();
        }
        QVERIFY(clock.elapsed() < 5000);
        // The refusal can come before a's post has run, so a is posted here if it is still in
        // edit, giving A its 11.
        if (a->isEditing())
            a->post();
        QCOMPARE(officeSeenElsewhere("A"), 11.0);
    }

    // Both posts inside the first walk are undone by rollback, leaving 50 and 50; the committed
    // walk keeps 45. check was opened before that walk, so it is refreshed to see the change.
    void walkRollbackUndoesEveryPost()
    {
        addExpense(QDate(2024, 1, 1), "A", 50.0);
        addExpense(QDate(2024, 1, 2), "B", 50.0);
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        {
            Dataset::Walk walk(*ds);
            ds->first();
            ds->edit();
            ds->setValue("Office", 40.0);
            ds->post();
            ds->next();
            ds->edit();
            ds->setValue("Office", 60.0);
            ds->post();
            walk.rollback();
        }
        auto check = query({QStringLiteral("SELECT * FROM Expense")});
        QCOMPARE(column(*check, "Office"), QStringList({"50", "50"}));
        {
            Dataset::Walk walk(*ds);
            ds->first();
            ds->edit();
            ds->setValue("Office", 45.0);
            ds->post();
            walk.commit();
        }
        check->refresh();
        QCOMPARE(column(*check, "Office"), QStringList({"45", "50"}));
    }

    // String rows hold quotes, backslashes, placeholder-looking text, a statement-ending text and
    // characters beyond Latin-1. Number rows hold 0.1, a negative, the largest double, the
    // smallest subnormal and a third. There is also the smallest 16-bit integer, a leap day, an
    // old date, and bytes for the picture field.
    void valuesRoundTrip_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("quotes") << "Notes" << QVariant(QStringLiteral("it's \"here\" ''"));
        QTest::newRow("backslashes") << "Notes" << QVariant(QStringLiteral("c:\\new\\x41 \\'"));
        QTest::newRow("placeholders") << "Notes" << QVariant(QStringLiteral("? $1 :a %s"));
        QTest::newRow("statement") << "Notes" << QVariant(QStringLiteral("'); DROP TABLE \"Names\"; --"));
        QTest::newRow("unicode") << "Notes" << QVariant(QStringLiteral("Zoë — 東京 🎨"));
        QTest::newRow("tenth") << "N2" << QVariant(0.1);
        QTest::newRow("negative") << "N3" << QVariant(-1234.56);
        QTest::newRow("huge") << "N2" << QVariant(1.7976931348623157e308);
        QTest::newRow("tiny") << "N2" << QVariant(4.9e-324);
        QTest::newRow("third") << "N2" << QVariant(1.0 / 3.0);
        QTest::newRow("negative small integer") << "Ref" << QVariant(-32768);
        QTest::newRow("leap day") << "DOB" << QVariant(QDate(2000, 2, 29));
        QTest::newRow("old date") << "DOB" << QVariant(QDate(1901, 1, 1));
        QTest::newRow("picture bytes") << "Pix"
                                       << QVariant(QByteArray("\x00\x01'\\\xff?", 6));
    }
    // The value is written through db and read back through a fresh connection, so it must survive
    // storage, not just the dataset's own copy, and compare exactly equal.
    void valuesRoundTrip()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        auto ds = query({QStringLiteral("SELECT * FROM Names")});
        ds->append();
        ds->setValue("Surname", "Key");
        ds->setValue(field, value);
        ds->post();
        auto other = fx.reopen();
        Dataset back(QStringLiteral("back"));
        back.setDatabase(other.get());
        back.setSql({QStringLiteral("SELECT * FROM Names")});
        back.open();
        QCOMPARE(back.recordCount(), 1);
        QCOMPARE(back.value(field), value);
        // All string rows use Notes, so these searches name Notes directly. The LIKE search uses
        // characters 2 to 6 of the text; for "it's \"here\" ''" that is "t's \"".
        if (value.metaType().id() == QMetaType::QString) {
            // and as a bound value of the dialect, found by equality and by LIKE
            back.setSql({QStringLiteral("SELECT * FROM Names WHERE Notes = ")
                         + quoteLiteral(value.toString())});
            back.close();
            back.open();
            QCOMPARE(back.recordCount(), 1);
            back.setSql({QStringLiteral("SELECT * FROM Names WHERE Notes LIKE ")
                         + containsPattern(value.toString().mid(1, 5))});
            back.close();
            back.open();
            QCOMPARE(back.recordCount(), 1);
        }
        // and kept through an edit of another field
        back.edit();
        back.setValue("FirstName", "Ann");
        back.post();
        ds->refresh();
        QCOMPARE(ds->value(field), value);
    }

    // Each row chooses how the step from version 0 to 1 behaves, together with the error fragment
    // expected; an empty error means the upgrade should succeed at once.
    void olderLayoutIsMovedForward_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QString>("error");
        QTest::newRow("adds a field") << "good" << "";
        QTest::newRow("a step fails") << "failing" << "Table engine error";
        QTest::newRow("a step loses records") << "losing" << "would lose 1 of the 3 records";
        QTest::newRow("no step known") << "none" << "knows no step from version 0 to 1";
    }
    // Three records are written, one of them edited, before the layout is taken back. The snapshot
    // reads RecId, RecVer and five fields straight from the table in RecId order, so moving the
    // layout forward must keep every id, version and value unchanged.
    void olderLayoutIsMovedForward()
    {
        QFETCH(QString, step);
        QFETCH(QString, error);
        addExpense(QDate(2024, 1, 1), "Alpha", 150.0, "B1");
        addExpense(QDate(2024, 1, 2), "O'Brien \"&\" Sons", {});
        addExpense({}, "Zed", 0.5);
        {
            auto ds = query({QStringLiteral("SELECT * FROM Expense")});
            ds->first();
            ds->edit();
            ds->setValue("Notes", "edited once");
            ds->post();
        }
        auto snapshot = [&](Database &d) {
            QStringList rows;
            QSqlQuery qy = d.exec(QStringLiteral(
                "SELECT \"RecId\", \"RecVer\", \"Date\", \"Bus\", \"Supplier\", \"Office\", "
                "\"Notes\" FROM \"Expense\" ORDER BY \"RecId\""));
            while (qy.next()) {
                QStringList cells;
                for (int i = 0; i < 7; ++i)
                    cells << qy.value(i).toString();
                rows << cells.join(QLatin1Char('|'));
            }
            return rows;
        };
        const QStringList before = snapshot(*db);
        // the layout before versions were kept: Expense without its Phone field
        db->exec(QStringLiteral("ALTER TABLE \"Expense\" DROP COLUMN \"Phone\""));
        db->exec(QStringLiteral("DROP TABLE \"BrelvanLayout\""));
        db.reset();
        QVERIFY_THROWS_EXCEPTION(EngineError, fx.reopen());

        Schema target = brelvanSchema();
        LayoutStep s1;
        s1.version = 1;
        s1.description = QStringLiteral("Expense gains Phone");
        s1.reshapedTables = QStringList{QStringLiteral("Expense")};
        if (step == QLatin1String("good"))
            s1.migrate = [](Database &d) {
                // With the good step only Alpha, whose Office of 150 is over 100, gets Phone 15.
                d.exec(QStringLiteral("UPDATE \"Expense\" SET \"Phone\" = \"Office\" / 10 "
                                      "WHERE \"Office\" > ?"), {100.0});
            };
        else if (step == QLatin1String("failing"))
            s1.migrate = [](Database &d) { d.exec(QStringLiteral("UPDATE \"Nope\" SET x = 1")); };
        else if (step == QLatin1String("losing"))
            s1.migrate = [](Database &d) {
                // Deleting Zed leaves 2 of 3 records, which the upgrade must refuse.
                d.exec(QStringLiteral("DELETE FROM \"Expense\" WHERE \"Supplier\" = ?"), {"Zed"});
            };
        if (step != QLatin1String("none"))
            target.steps << s1;

        // After a refused upgrade the database must still refuse to open, so nothing was
        // half-moved. The step list is then rebuilt from the schema's own steps plus a version 1
        // step without a migrate function.
        if (!error.isEmpty()) {
            try {
                fx.upgrade(target);
                QFAIL("the upgrade was taken");
            } catch (const EngineError &e) {
                QVERIFY2(e.message().contains(error), qPrintable(e.message()));
            }
            // nothing was changed: still the old layout, every record there
            QVERIFY_THROWS_EXCEPTION(EngineError, fx.reopen());
            target.steps = brelvanSchema().steps;
            s1.migrate = {};
            target.steps << s1;
        }
        // upgrade returns the layout version it found, 0 for a folder without the layout table.
        QCOMPARE(fx.upgrade(target), 0);
        db = fx.reopen();
        QCOMPARE(db->layoutVersion(), brelvanSchema().version);
        QCOMPARE(snapshot(*db), before);
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        QCOMPARE(ds->recordCount(), 3);
        // In key order Zed (no date) comes first, then Alpha and O'Brien, so only the second
        // record shows 15, and only with the good step.
        QCOMPARE(column(*ds, "Phone"),
                 step == QLatin1String("good") ? QStringList({"", "15", ""}) : QStringList({"", "", ""}));
        // the rebuilt table takes new records and the key still refuses a repeat
        addExpense(QDate(2024, 2, 1), "New");
        QVERIFY_THROWS_EXCEPTION(EngineError, addExpense(QDate(2024, 2, 1), "New"));
        // and can be rebuilt again later
        {
            // A table already on the current layout can be rebuilt again inside a write, keeping
            // the four records.
            Database::WriteToken t = db->beginWrite();
            db->reshapeTable(*brelvanSchema().table(QStringLiteral("Expense")));
            db->commitWrite(t);
        }
        QCOMPARE(query({QStringLiteral("SELECT * FROM Expense")})->recordCount(), 4);
        // a current layout is left alone
        db.reset();
        // Upgrading a database already on the current layout returns that version.
        QCOMPARE(fx.upgrade(target), brelvanSchema().version);
    }

    // a quote may be won twice: jobs repeat their key, also in tables made before that
    void jobsRepeatTheirKey()
    {
        // The first job is stored before a unique key index from the older layout is added and the
        // layout version set to 1. That index refuses a second job with QuoteNo 12. The upgrade
        // from version 1 must drop the uniqueness, after which three jobs share the key and are
        // read back in the order they were entered.
        auto addJob = [&](const QString &address) {
            auto ds = query({QStringLiteral("SELECT * FROM Jobs")});
            ds->append();
            ds->setValue("QuoteNo", 12);
            ds->setValue("Surname", "Tanaka");
            ds->setValue("JobAddress", address);
            ds->post();
        };
        addJob("first");
        // the layout that kept the key unique
        Table::TableDef unique = *brelvanSchema().table(QStringLiteral("Jobs"));
        unique.keyUnique = true;
        // Of the statements the dialect gives for a unique key, only those that make the UNIQUE
        // index are run, giving the older layout's constraint.
        for (const QString &sql : db->dialect().keyIndexStatements(unique)) {
            if (sql.contains(QLatin1String("UNIQUE")))
                db->exec(sql);
        }
        db->exec(QStringLiteral("UPDATE \"BrelvanLayout\" SET \"Version\" = ?"), {1});
        QVERIFY_THROWS_EXCEPTION(EngineError, addJob("refused by the old key"));
        db.reset();
        QVERIFY_THROWS_EXCEPTION(EngineError, fx.reopen());
        QCOMPARE(fx.upgrade(brelvanSchema()), 1);
        db = fx.reopen();
        addJob("second");
        addJob("third");
        auto jobs = query({QStringLiteral("SELECT * FROM Jobs WHERE QuoteNo = 12")});
        QCOMPARE(column(*jobs, "JobAddress"), QStringList({"first", "second", "third"}));
    }

    // A stored version of 7 must make both opening and upgrading fail with a message naming 7 and
    // the highest version this build knows.
    void newerLayoutIsRefused()
    {
        db->exec(QStringLiteral("UPDATE \"BrelvanLayout\" SET \"Version\" = ?"), {7});
        db.reset();
        const QString says = QStringLiteral("have layout version 7, which this version of "
                                            "Brelvan does not know (it knows up to %1)")
                                 .arg(brelvanSchema().version);
        try {
            fx.reopen();
            QFAIL("opened");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
        try {
            fx.upgrade(brelvanSchema());
            QFAIL("moved a newer layout");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(says), qPrintable(e.message()));
        }
    }

    // Port 1 on loopback has no listener; a port of -1 asks the test for a listener that never
    // answers; an empty host has no address at all.
    void unreachableServerFailsFast_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::newRow("nobody listening") << "127.0.0.1" << 1;
        // a listener that takes the connection and never answers: the timeout ends the wait
        QTest::newRow("silent server") << "127.0.0.1" << -1;
        QTest::newRow("no address") << "" << 5432;
    }
    void unreachableServerFailsFast()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        int silent = -1;
        // Binding to port 0 lets the system choose a free loopback port, read back with
        // getsockname. listen() makes the system accept connections into its queue, but nothing
        // ever calls accept or replies, so a client connects and then waits.
        if (port == -1) {
            silent = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in addr{};
            addr.sin_family = AF_INET;
            addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            socklen_t len = sizeof addr;
            QVERIFY(::bind(silent, reinterpret_cast<sockaddr *>(&addr), len) == 0);
            QVERIFY(::listen(silent, 4) == 0);
            ::getsockname(silent, reinterpret_cast<sockaddr *>(&addr), &len);
            port = ntohs(addr.sin_port);
        }
        // The guard closes the listener on every way out of the test, including a failed QVERIFY.
        const auto closeSilent = qScopeGuard([silent] { if (silent >= 0) ::close(silent); });
        ServerAddress a;
        a.host = host;
        a.port = port;
        // A 2-second connect timeout keeps each case well inside the 6-second limit checked below.
        a.connectTimeoutSeconds = 2;
        QElapsedTimer clock;
        clock.start();
        try {
            Database::openServer(a, brelvanSchema());
            QFAIL("opened");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(QLatin1String("cannot be reached"))
                         || e.message().contains(QLatin1String("No server address")),
                     qPrintable(e.message()));
        }
        QVERIFY2(clock.elapsed() < 6000, qPrintable(QString::number(clock.elapsed())));
        if (silent >= 0)
            QVERIFY(clock.elapsed() >= 1500); // it was the timeout, not a refusal
    }

    // n expenses on n days from 1 Jan 2000, Office i and Supplier "S<i>" for the i-th
    void manyExpenses(int n)
    {
        // All n posts go through one committed Walk. Each record has its own date, so no key
        // repeats.
        auto ds = query({QStringLiteral("SELECT * FROM Expense")});
        Dataset::Walk walk(*ds);
        for (int i = 0; i < n; ++i) {
            ds->append();
            ds->setValue("Date", QDate(2000, 1, 1).addDays(i));
            ds->setValue("Supplier", QStringLiteral("S%1").arg(i));
            ds->setValue("Office", double(i));
            ds->post();
        }
        walk.commit();
    }

    // The values of a large result are read in blocks as they are needed: walks in either
    // direction, jumps, searches, edits and deletes far from the rows read first, and a
    // small limit on the rows held at once, all see every record once and in order.
    void largeResultReadInBlocks_data()
    {
        // 0 leaves the dataset's limit on rows held unchanged; 300 makes it let go of rows while
        // moving over a result of 2,500.
        QTest::addColumn<int>("mostHeld");
        QTest::newRow("all held") << 0;
        QTest::newRow("some let go") << 300;
    }
    // recNo counts from 1 while moveTo and valueAt use a row index from 0: S2400 is row 2400,
    // recNo 2401. The walked sum of Office 0..2499 is 2500 × 2499 / 2 = 3,123,750.
    void largeResultReadInBlocks()
    {
        QFETCH(int, mostHeld);
        const int n = 2500;
        manyExpenses(n);
        auto ds = std::make_unique<Dataset>(QStringLiteral("q"));
        ds->setDatabase(db.get());
        ds->setSql({QStringLiteral("SELECT * FROM Expense")});
        if (mostHeld)
            ds->setMostHeld(mostHeld);
        ds->open();
        QCOMPARE(ds->recordCount(), n);
        QCOMPARE(ds->rowCount(), n);
        // a jump past the rows read at open, then back
        QVERIFY(ds->locate("Supplier", "S2400"));
        QCOMPARE(ds->recNo(), 2401);
        QCOMPARE(ds->date("Date"), QDate(2000, 1, 1).addDays(2400));
        QVERIFY(ds->locate("Supplier", "s7", Qt::CaseInsensitive));
        QCOMPARE(ds->recNo(), 8);
        QVERIFY(!ds->locate("Supplier", "S99999"));
        QCOMPARE(ds->valueAt(1999, ds->fieldIndex("Office")), QVariant(1999.0));
        // a walk over many blocks, forwards then backwards from the end
        const int office = ds->fieldIndex("Office");
        double walked = 0;
        int i = 0;
        for (ds->first(); !ds->eof(); ds->next(), ++i) {
            QCOMPARE(ds->number("Office"), double(i));
            walked += ds->value(office).toDouble();
        }
        QCOMPARE(i, n);
        const double expected = double(n) * (n - 1) / 2;
        QCOMPARE(walked, expected);
        i = n - 1;
        for (ds->last(); !ds->bof(); ds->prior(), --i)
            QCOMPARE(ds->number("Office"), double(i));
        QCOMPARE(i, -1);
        QCOMPARE(ds->sums({office}), QList<double>{expected});
        // an edit and a delete in rows not read yet, and their neighbours after them
        ds->close();
        ds->open();
        // Row 2100 is set to -1, then row 1700 deleted. The cursor moves to 1701 and every later
        // row shifts down, so the edited record is now row 2099. The total falls by 2100 + 1 for
        // the edit and 1700 for the delete: 3,123,750 − 3,801 = 3,119,949.
        ds->moveTo(2100);
        ds->edit();
        ds->setValue("Office", -1.0);
        ds->post();
        ds->moveTo(1700);
        QCOMPARE(ds->number("Office"), 1700.0);
        ds->remove();
        QCOMPARE(ds->recordCount(), n - 1);
        QCOMPARE(ds->number("Office"), 1701.0);
        QCOMPARE(ds->valueAt(2099, office), QVariant(-1.0));
        QCOMPARE(ds->sums({office}), QList<double>{expected - 2101 - 1700});
        auto check = query({QStringLiteral("SELECT * FROM Expense WHERE Office < 0")});
        QCOMPARE(column(*check, "Supplier"), QStringList{"S2100"});
        // a walk of edits (tag all) over every block keeps each record's other values
        {
            // The tag walk passes over every block; the 2,499 tagged records must still add up to
            // the same total, so no other value was lost.
            Dataset::Walk walk(*ds);
            ds->disableControls();
            for (ds->first(); !ds->eof(); ds->next()) {
                ds->edit();
                ds->setValue("Tag", "y");
                ds->post();
            }
            ds->enableControls();
            walk.commit();
        }
        auto tagged = query({QStringLiteral("SELECT * FROM Expense WHERE Tag = \"y\"")});
        QCOMPARE(tagged->recordCount(), n - 1);
        QCOMPARE(tagged->sums({office}), QList<double>{expected - 2101 - 1700});
        // the nearest key on a table dataset, far into it
        Dataset diary(QStringLiteral("Diary"));
        diary.setDatabase(db.get());
        diary.setTableName(QStringLiteral("Diary"));
        if (mostHeld)
            diary.setMostHeld(mostHeld);
        diary.open();
        {
            Dataset::Walk walk(diary);
            for (int d = 0; d < 1500; ++d) {
                diary.append();
                diary.setValue("DATE", QDate(2001, 1, 1).addDays(2 * d));
                diary.post();
            }
        }
        diary.close();
        diary.open();
        QVERIFY(diary.findNearest({QDate(2001, 1, 1).addDays(2 * 1234 - 1)}));
        QCOMPARE(diary.date("DATE"), QDate(2001, 1, 1).addDays(2 * 1234));
        QCOMPARE(diary.recNo(), 1235);
    }

    // Another copy changes the tables while this one has read only part of a large result:
    // the records shown stay the ones selected at open, those not yet read show the other
    // copy's changes, a record it deleted refuses an edit, and nothing of theirs is lost.
    // A block's records are found by their ids whether those run together (read as a range,
    // passing over the records of the range that are not in the block) or lie far apart:
    // every row gets its own record's values, in the selection's order.
    void blocksOfScatteredRecords_data()
    {
        // Each row is a query on 2,000 expenses plus one old record, the matching count without
        // it, the Office of the first row shown, and the step between rows. A step of 0 means
        // every tenth number is skipped; -1 means descending order.
        QTest::addColumn<QStringList>("sql");
        QTest::addColumn<int>("shown");
        QTest::addColumn<int>("firstOffice");
        QTest::addColumn<int>("step");
        QTest::newRow("one in ten left out") << QStringList{"SELECT * FROM Expense",
                                                            "WHERE Supplier NOT LIKE \"%0\""}
                                             << 1800 << 1 << 0;
        QTest::newRow("one in ten") << QStringList{"SELECT * FROM Expense",
                                                   "WHERE Supplier LIKE \"%5\""}
                                    << 200 << 5 << 10;
        QTest::newRow("newest first") << QStringList{"SELECT * FROM Expense",
                                                     "ORDER BY Date DESC"}
                                      << 2000 << 1999 << -1;
    }
    void blocksOfScatteredRecords()
    {
        QFETCH(QStringList, sql);
        QFETCH(int, shown);
        QFETCH(int, firstOffice);
        QFETCH(int, step);
        manyExpenses(2000);
        // and one record from long ago, entered last: its id is far from its neighbours'
        {
            // The old record has the earliest date but was entered last, so its id is far from
            // those of its neighbours in key order.
            auto ds = query({QStringLiteral("SELECT * FROM Expense")});
            ds->append();
            ds->setValue("Date", QDate(1990, 1, 1));
            ds->setValue("Supplier", QStringLiteral("S-old"));
            ds->setValue("Office", -5.0);
            ds->post();
        }
        auto ds = query(sql);
        // Only the "%5" filter leaves out the old record, whose supplier ends in "d".
        const bool withOld = step != 10;
        QCOMPARE(ds->recordCount(), shown + (withOld ? 1 : 0));
        int office = firstOffice, seen = 0;
        bool oldSeen = false;
        for (ds->first(); !ds->eof(); ds->next()) {
            const QString supplier = ds->text("Supplier");
            if (supplier == QLatin1String("S-old")) {
                QCOMPARE(ds->number("Office"), -5.0);
                oldSeen = true;
                continue;
            }
            QCOMPARE(supplier, QStringLiteral("S%1").arg(office));
            QCOMPARE(ds->number("Office"), double(office));
            QCOMPARE(ds->date("Date"), QDate(2000, 1, 1).addDays(office));
            ++seen;
            // With step 0 the rows run 1..9, 11..19 and so on, skipping each office that ends in
            // 0.
            office += step ? step : (office % 10 == 9 ? 2 : 1);
        }
        QCOMPARE(seen, shown);
        QCOMPARE(oldSeen, withOld);
    }

    // mine reads part of 2,000 records; the other connection then adds a record before all others
    // in key order, sets S1500 to 7 and deletes S1600. mine still shows 2,000 rows: row 1500 shows
    // 7, row 0 is still Office 0, and the new record is absent.
    void otherCopyWritesWhilePartlyRead()
    {
        const int n = 2000;
        manyExpenses(n);
        auto mine = query({QStringLiteral("SELECT * FROM Expense")});
        const int office = mine->fieldIndex("Office");
        auto other = fx.reopen();
        {
            Dataset theirs(QStringLiteral("theirs"));
            theirs.setDatabase(other.get());
            theirs.setSql({QStringLiteral("SELECT * FROM Expense")});
            theirs.open();
            theirs.append(); // before all the others in key order
            theirs.setValue("Date", QDate(1999, 1, 1));
            theirs.setValue("Office", 1000000.0);
            theirs.post();
            QVERIFY(theirs.locate("Supplier", "S1500"));
            theirs.edit();
            theirs.setValue("Office", 7.0);
            theirs.post();
            QVERIFY(theirs.locate("Supplier", "S1600"));
            theirs.remove();
        }
        QCOMPARE(mine->recordCount(), n);
        QCOMPARE(mine->valueAt(1500, office), QVariant(7.0));
        QCOMPARE(mine->valueAt(0, office), QVariant(0.0));
        // the record they deleted shows empty and cannot be edited or saved over
        mine->moveTo(1600);
        QVERIFY(mine->isNull("Supplier"));
        try {
            mine->edit();
            QFAIL("edited a deleted record");
        } catch (const EngineError &e) {
            QCOMPARE(e.code(), EngineError::Code::Changed);
        }
        QCOMPARE(mine->state(), Dataset::State::Browse);
        // Sum adds what is shown, not the other copy's new record
        const double shown = double(n) * (n - 1) / 2 - 1500 + 7 - 1600;
        QCOMPARE(mine->sums({office}), QList<double>{shown});
        double walked = 0;
        for (mine->first(); !mine->eof(); mine->next())
            walked += mine->number("Office");
        QCOMPARE(walked, shown);
        // an edit of a record they changed after this copy read it is refused or starts from
        // theirs, never written over it
        mine->moveTo(1800);
        {
            Dataset theirs(QStringLiteral("theirs"));
            theirs.setDatabase(other.get());
            theirs.setSql({QStringLiteral("SELECT * FROM Expense WHERE Supplier = \"S1800\"")});
            theirs.open();
            theirs.edit();
            theirs.setValue("Office", 8.0);
            theirs.post();
        }
        // S1800 was read before theirs set it to 8, yet the edit starts from 8, so adding 1 stores
        // 9.
        mine->edit();
        QCOMPARE(mine->number("Office"), 8.0);
        mine->setValue("Office", mine->number("Office") + 1);
        mine->post();
        auto check = query({QStringLiteral("SELECT * FROM Expense WHERE Supplier = \"S1800\"")});
        QCOMPARE(check->number("Office"), 9.0);
        // After refresh the selection includes their new record and lacks the deleted one, so the
        // count is 2,000 again and the cursor stays on S1800. Their new record comes first in key
        // order with 1,000,000.
        mine->refresh();
        QCOMPARE(mine->recordCount(), n);
        QCOMPARE(mine->text("Supplier"), QStringLiteral("S1800"));
        mine->first();
        QCOMPARE(mine->number("Office"), 1000000.0);
    }

    // Opening without the Wages table is refused with a message naming it. On SQLite, checkFolder
    // reports exactly that one problem, and the refused open must not have created the table.
    void folderMissingATableIsRefused()
    {
        db->exec(QStringLiteral("DROP TABLE \"Wages\""));
        db.reset();
        try {
            fx.reopen();
            QFAIL("opened");
        } catch (const EngineError &e) {
            QVERIFY2(e.message().contains(QLatin1String("Table Wages is missing")), qPrintable(e.message()));
        }
        if (Testing::EngineFixture::postgres())
            return; // the rest is about data folders on disk
        QStringList problems = Database::checkFolder(fx.folder(), brelvanSchema());
        QCOMPARE(problems, QStringList({"Table Wages is missing."}));
        // opening created nothing
        QVERIFY(!Database::checkFolder(fx.folder(), brelvanSchema()).isEmpty());
        // Opening an empty folder is refused and must leave it without any file.
        QTemporaryDir empty;
        QVERIFY_THROWS_EXCEPTION(EngineError, Database::openFolder(empty.path(), brelvanSchema()));
        QVERIFY(QDir(empty.path()).entryList(QDir::Files).isEmpty());
    }
};

// Builds main without a GUI application. The moc include below is needed because this .cpp file
// declares a Q_OBJECT class.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
