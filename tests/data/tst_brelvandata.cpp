// The brelvan-data tool as a user runs it: exit codes, messages and what it leaves behind.

#include "data/demodata.h"
#include "data/schema.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/table/database.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace Brelvan;
using Table::Database;

namespace {

struct Run
{
    int code = -1;
    // Output from both channels, merged so contains() checks cover errors too.
    QString out;   // stdout and stderr together
};

// The per-user values the tool writes go here, never into the tester's own.
QString configHome()
{
    // A function-local static, made on the first call and kept until the program ends, so every
    // run of the tool in this test shares one config home.
    static QTemporaryDir dir;
    return dir.path();
}

QProcessEnvironment toolEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // XDG_CONFIG_HOME moves the tool's per-user files into configHome(); the rest of the
    // environment is inherited.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), configHome());
    return env;
}

Run run(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.setProcessEnvironment(toolEnvironment());
    // BRELVAN_DATA_EXE is the tool's path from the build; a run past 60 seconds gives -2, an
    // abnormal exit -3.
    p.start(QStringLiteral(BRELVAN_DATA_EXE), args);
    if (!p.waitForFinished(60000))
        return {-2, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3,
            QString::fromLocal8Bit(p.readAll())};
}

int count(const QString &folder, const QString &table)
{
    auto db = Database::openFolder(folder, brelvanSchema());
    // The table name is put into the SQL in double quotes; -1 means the query gave no row.
    QSqlQuery q = db->exec(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    return q.next() ? q.value(0).toInt() : -1;
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    // An unreadable file and an empty file both come back as an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class TestBrelvanData : public QObject
{
    Q_OBJECT

private:
    // Owns everything the fixture makes and removes it when the test object is destroyed.
    QTemporaryDir m_tmp;
    QString m_program;   // a program folder with a demo data folder "Data"
    // The demo data folder shared by several tests; the exitCodes rows that try to create over it
    // must leave it as it is.
    QString m_good;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_program = m_tmp.filePath(QStringLiteral("Brelvan"));
        m_good = m_program + QStringLiteral("/Data");
        QElapsedTimer clock;
        clock.start();
        // Built once for the whole test case; the exitCodes and demoFolder checks read it.
        const Run r = run({"create", m_good, "--demo", "--today", "2026-03-15"});
        qInfo("create --demo took %lld ms", clock.elapsed());
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY2(r.out.contains(QLatin1String("40 clients")), qPrintable(r.out));
        // Fails when making the demo takes 10 seconds or more; the time is also logged.
        QVERIFY2(clock.elapsed() < 10000, "create --demo is far too slow");
    }

    void demoFolder()
    {
        // The demo's expense rows match DemoCounts, the same figures the tool is expected to
        // write.
        QCOMPARE(count(m_good, QStringLiteral("Expense")), DemoCounts::Expenses);
        // the program folder is the data folder's parent
        for (const char *f : {"Letters/QuoteSpec.Txt", "Letters/SundrySpec.Txt",
                              "Letters/Letter1.Txt", "Logo.JPG", "Data/ToDo.Txt"})
            QVERIFY2(QFile::exists(m_program + QLatin1Char('/') + QLatin1String(f)), f);
        // The demo's to-do list must not end with a line break.
        QVERIFY(!readAll(m_program + QStringLiteral("/Data/ToDo.Txt")).endsWith('\n'));
    }

    void exitCodes_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        // A path inside m_tmp that no test ever creates.
        const QString missing = m_tmp.filePath(QStringLiteral("nowhere"));
        QTest::newRow("help") << QStringList{"--help"} << 0 << "set-data-folder";
        // Each row gives the arguments, the expected exit code and text the output must contain.
        // Code 2 is for a wrong command line (unknown command or option, a wrong number of
        // folders, a bad port or date), code 1 for a well-formed request that is refused.
        QTest::newRow("check a good folder") << QStringList{"check", m_good} << 0 << "valid";
        QTest::newRow("check a missing folder") << QStringList{"check", missing} << 1
                                                << "does not exist";
        QTest::newRow("check with no folder") << QStringList{"check"} << 2 << "Usage";
        QTest::newRow("no command") << QStringList{} << 2 << "no command";
        QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2 << "frobnicate";
        QTest::newRow("unknown option") << QStringList{"create", missing, "--colour"} << 2
                                        << "--colour";
        QTest::newRow("two folders") << QStringList{"check", m_good, m_good} << 2 << "one";
        QTest::newRow("folder and server") << QStringList{"check", m_good, "--server", "h"} << 2
                                           << "not both";
        QTest::newRow("port without server") << QStringList{"check", m_good, "--port", "5433"}
                                             << 2 << "--server";
        QTest::newRow("port not a number") << QStringList{"check", "--server", "h", "--port", "x"}
                                           << 2 << "port";
        QTest::newRow("bad date") << QStringList{"create", missing, "--demo", "--today", "15/3"}
                                  << 2 << "YYYY-MM-DD";
        QTest::newRow("create over tables") << QStringList{"create", m_good} << 1
                                            << "already holds tables";
        QTest::newRow("upgrade a missing folder") << QStringList{"upgrade", missing} << 1
                                                  << "not upgraded";
        QTest::newRow("upgrade with --demo") << QStringList{"upgrade", m_good, "--demo"} << 2
                                             << "takes no";
        QTest::newRow("demo over tables") << QStringList{"create", m_good, "--demo"} << 1
                                          << "already holds tables";
        // a file, a folder without the tables file, and a missing folder each say so
        const QString file = m_program + QStringLiteral("/Logo.JPG");
        const QString noTables = m_program + QStringLiteral("/Letters");
        QTest::newRow("check a file") << QStringList{"check", file} << 1
                                      << "is a file, not a folder";
        QTest::newRow("check a folder without tables") << QStringList{"check", noTables} << 1
                                                       << "(Brelvan.db is missing)";
        QTest::newRow("upgrade a file") << QStringList{"upgrade", file} << 1
                                        << "is a file, not a folder";
        QTest::newRow("create over a file") << QStringList{"create", file} << 1
                                            << "is a file, not a folder";
    }
    void exitCodes()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QString, says);
        const Run r = run(args);
        // On a wrong exit code the message shows both the code and the output.
        QVERIFY2(r.code == code, qPrintable(QStringLiteral("exit %1: %2").arg(r.code).arg(r.out)));
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        // a refused create leaves the records where they were
        QCOMPARE(count(m_good, QStringLiteral("Names")), DemoCounts::Clients);
    }

    void checkListsWhatIsWrong()
    {
        QTemporaryDir dir;
        // Creates empty tables, then breaks their layout behind the tool's back.
        QVERIFY(run({"create", dir.path()}).code == 0);
        {
            // A separate SQLite connection named "break". Its QSqlDatabase handle ends with the
            // block, before removeDatabase, which Qt requires so the connection is not still in
            // use when removed.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("break"));
            db.setDatabaseName(dir.filePath(QLatin1String(Database::FileName)));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("DROP TABLE Wages")));
            QVERIFY(q.exec(QStringLiteral("ALTER TABLE Paint RENAME COLUMN Maker TO Brand")));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("break"));
        const Run r = run({"check", dir.path()});
        QCOMPARE(r.code, 1);
        // check must name both the dropped table and the column that is no longer there.
        QVERIFY2(r.out.contains(QLatin1String("Wages")) && r.out.contains(QLatin1String("Maker")),
                 qPrintable(r.out));
    }

    // a page of the records written over: the engine's own check finds it, and the file
    // is left as it was; an emptied file is refused by check and upgrade and stays empty
    void checkFindsDamageAndEmptyFilesStayEmpty()
    {
        QTemporaryDir dir;
        // --program-folder keeps the demo's extra files inside dir, so they go away with it.
        QVERIFY(run({"create", dir.path(), "--demo", "--program-folder", dir.filePath("p")})
                    .code == 0);
        const QString file = dir.filePath(QLatin1String(Database::FileName));
        // The log and index files are deleted so that only the main file remains for the check to
        // read.
        QFile::remove(file + QLatin1String("-wal"));
        QFile::remove(file + QLatin1String("-shm"));
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The file must be over 40 pages long; the page written over starts ten pages before
            // the last whole page. A 100-page file of 409600 bytes gets page 90 overwritten, from
            // byte 368640.
            const qint64 page = 4096;
            QVERIFY(f.size() > 40 * page);
            QVERIFY(f.seek((f.size() / page - 10) * page));
            f.write(QByteArray(int(page), char(0x5a)));
        }
        // A snapshot taken before the check, to prove that check writes nothing to a damaged file.
        const QByteArray damaged = readAll(file);
        Run r = run({"check", dir.path()});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains(QLatin1String("damaged")), qPrintable(r.out));
        QCOMPARE(readAll(file), damaged);

        {
            QFile f(file);
            // Opening with Truncate empties the file; the block closes it before the tool runs.
            QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        }
        for (const char *command : {"check", "upgrade"}) {
            r = run({QString::fromLatin1(command), dir.path()});
            QCOMPARE(r.code, 1);
            // Both commands refuse a file of 0 bytes, name the size, and leave it empty.
            QVERIFY2(r.out.contains(QLatin1String("0 bytes")), qPrintable(r.out));
            QCOMPARE(QFileInfo(file).size(), 0);
        }
    }

    // the layouts this program knows all come from brelvanSchema(); what it cannot move
    // forward it leaves alone
    void upgrade_data()
    {
        QTest::addColumn<QString>("change");   // SQL that ages the tables; empty: none
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("says");
        // Current layout: nothing to do. Version 1: moved forward. Version 99 is newer than this
        // program knows and is refused with the number named. With no layout table there is
        // nothing to go by, so the upgrade is refused.
        QTest::newRow("current layout") << "" << 0 << "nothing to do";
        QTest::newRow("first layout") << "UPDATE BrelvanLayout SET Version = 1" << 0
                                      << "moved forward from layout version 1 to ";
        QTest::newRow("newer layout") << "UPDATE BrelvanLayout SET Version = 99" << 1
                                      << "99";
        QTest::newRow("no layout recorded") << "DROP TABLE BrelvanLayout" << 1 << "not upgraded";
    }
    void upgrade()
    {
        QFETCH(QString, change);
        QFETCH(int, code);
        QFETCH(QString, says);
        QTemporaryDir dir;
        // Each row starts from a fresh demo inside its own temporary folder.
        QVERIFY(run({"create", dir.path(), "--demo", "--program-folder", dir.path()}).code == 0);
        if (!change.isEmpty()) {
            {
                // The tables are aged through a separate connection, closed and removed before the
                // tool opens the file.
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                            QStringLiteral("age"));
                db.setDatabaseName(dir.filePath(QLatin1String(Database::FileName)));
                QVERIFY(db.open());
                QVERIFY(QSqlQuery(db).exec(change));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("age"));
        }
        const Run r = run({"upgrade", dir.path()});
        QVERIFY2(r.code == code, qPrintable(r.out));
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        {
            // Whether the upgrade ran or was refused, every expense row must still be there.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"),
                                                        QStringLiteral("look"));
            db.setDatabaseName(dir.filePath(QLatin1String(Database::FileName)));
            QVERIFY(db.open());
            QSqlQuery q(db);
            QVERIFY(q.exec(QStringLiteral("SELECT count(*) FROM Expense")) && q.next());
            QCOMPARE(q.value(0).toInt(), DemoCounts::Expenses);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("look"));
    }

    void createEmptyTables()
    {
        QTemporaryDir dir;
        // Two levels that do not exist yet; create makes both.
        const QString folder = dir.filePath(QStringLiteral("New/Data"));   // made when missing
        const Run r = run({"create", folder});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QCOMPARE(run({"check", folder}).code, 0);
        // A create without --demo leaves every table empty.
        QCOMPARE(count(folder, QStringLiteral("Names")), 0);
        QCOMPARE(count(folder, QStringLiteral("Diary")), 0);
        // no demo, so nothing beside the tables
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("New/Logo.JPG"))));
    }

    void programFolderOption()
    {
        QTemporaryDir dir;
        const QString program = dir.filePath(QStringLiteral("Prog"));
        // The data folder and the program folder are given separately; the demo's letters, logo
        // and to-do list go under the program folder, not beside the data folder.
        const Run r = run({"create", dir.filePath(QStringLiteral("Elsewhere/Books")), "--demo",
                           "--program-folder", program});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY(QFile::exists(program + QStringLiteral("/Letters/QuoteSpec.Txt")));
        QVERIFY(QFile::exists(program + QStringLiteral("/Data/ToDo.Txt")));
        // Nothing is written next to the data folder's parent.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Elsewhere/Logo.JPG"))));
    }

    // the demo reads as a real Australian business; what the user set already stays
    void demoStartingSettings()
    {
        QTemporaryDir dir;
        // With no --program-folder, the data folder's parent dir serves as the program folder, so
        // this INI is the one the demo fills. A value is set beforehand to see it kept.
        const QString ini = dir.filePath(QStringLiteral("brelvan.INI"));
        {
            IniFile own(ini);
            own.writeString(QStringLiteral("Detail"), QStringLiteral("E1"),
                            QStringLiteral("Paint"));
            QVERIFY(own.save());
        }
        const QString store = configHome() + QStringLiteral("/Tamblow/Brelvan.conf");
        // The store lives in the shared configHome, where earlier demo runs may have left values,
        // so it is removed and started fresh.
        QFile::remove(store);
        {
            UserStore own(store);
            // A value set before the demo, to see that the demo does not overwrite it.
            own.write(QStringLiteral("MPhoneStr"), QStringLiteral("0400 000 000"));
            QVERIFY(own.flush());
        }
        const Run r = run({"create", dir.filePath(QStringLiteral("Data")), "--demo"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY2(r.out.contains(QLatin1String("Starting settings")), qPrintable(r.out));
        IniFile read(ini);
        const QString detail = QStringLiteral("Detail");
        // The demo fills keys that were empty and leaves E1 and the phone value as the user set
        // them.
        QCOMPARE(read.readString(detail, QStringLiteral("VAT")), QStringLiteral("GST"));
        QCOMPARE(read.readString(detail, QStringLiteral("E1")), QStringLiteral("Paint"));
        QCOMPARE(read.readString(detail, QStringLiteral("E2")), QStringLiteral("80%"));
        QCOMPARE(read.readString(detail, QStringLiteral("Company")),
                 QStringLiteral("Coastline Painting"));
        UserStore values(store);
        QString v;
        QVERIFY(values.read(QStringLiteral("NameStr"), &v));
        QCOMPARE(v, QStringLiteral("Daniel Whitfield"));
        QVERIFY(values.read(QStringLiteral("MPhoneStr"), &v));
        QCOMPARE(v, QStringLiteral("0400 000 000"));
        QVERIFY(values.read(QStringLiteral("R2Str"), &v));
        QCOMPARE(v, QStringLiteral("Thankyou for this payment."));
    }

    void setDataFolderKeepsOtherKeys()
    {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("brelvan.INI"));
        // Written by hand with CRLF line ends, a second section and keys holding %, / and #; only
        // DataStr's value may change, and every other byte must stay as it was.
        const QByteArray before = "[Font]\r\nCompanyFont=Arial\r\n[Detail]\r\nExpense%1=100\r\n"
                                  "DataStr=Old\r\nTIN/ABN#=ABN\r\n";
        QFile f(ini);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(before);
        f.close();
        // Exit code 0 even though Data does not exist yet; the output carries a hint instead.
        const Run r = run({"set-data-folder", dir.path(), "Data"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // the folder is not made yet: a hint how to
        QVERIFY2(r.out.contains(QLatin1String("does not hold valid tables")), qPrintable(r.out));
        QCOMPARE(readAll(ini), QByteArray(before).replace("DataStr=Old", "DataStr=Data"));
        IniFile read(ini);
        QCOMPARE(read.readString(QStringLiteral("Detail"), QStringLiteral("DataStr")),
                 QStringLiteral("Data"));
    }

    void setDataFolderMakesTheIniFile()
    {
        QTemporaryDir dir;
        // With tables already in place, the output carries no note.
        QVERIFY(run({"create", dir.filePath(QStringLiteral("Books"))}).code == 0);
        const Run r = run({"set-data-folder", dir.path(), "Books"});
        QVERIFY2(r.code == 0, qPrintable(r.out));
        QVERIFY2(!r.out.contains(QLatin1String("Note")), qPrintable(r.out));
        // The INI file did not exist and is made with just the DataStr key.
        IniFile read(dir.filePath(QStringLiteral("brelvan.INI")));
        QCOMPARE(read.readString(QStringLiteral("Detail"), QStringLiteral("DataStr")),
                 QStringLiteral("Books"));
    }

    void setDataFolderRefuses_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("code");
        // DIR, MISSING and FILE stand for paths made in the test body. A name that is not a single
        // folder name, or is missing, gives 2; a program folder that is missing or is a file gives
        // 1.
        QTest::newRow("a path, not a name") << QStringList{"set-data-folder", "DIR", "a/b"} << 2;
        QTest::newRow("the parent") << QStringList{"set-data-folder", "DIR", ".."} << 2;
        QTest::newRow("no name") << QStringList{"set-data-folder", "DIR"} << 2;
        QTest::newRow("no program folder") << QStringList{"set-data-folder", "MISSING", "Data"}
                                           << 1;
        QTest::newRow("a file for the program folder")
            << QStringList{"set-data-folder", "FILE", "Data"} << 1;
        // one key is one line of the INI file
        QTest::newRow("a line break") << QStringList{"set-data-folder", "DIR", "Da\nta"} << 2;
        QTest::newRow("a carriage return") << QStringList{"set-data-folder", "DIR", "Data\r"}
                                           << 2;
    }
    void setDataFolderRefuses()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QTemporaryDir dir;
        // MISSING is replaced first, while each placeholder still stands alone in its string; it
        // becomes a path inside dir that is never made.
        args.replaceInStrings(QStringLiteral("MISSING"), dir.filePath(QStringLiteral("x")));
        QFile file(dir.filePath(QStringLiteral("file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        args.replaceInStrings(QStringLiteral("FILE"), file.fileName());
        args.replaceInStrings(QStringLiteral("DIR"), dir.path());
        const Run r = run(args);
        QVERIFY2(r.code == code, qPrintable(r.out));
        // No refused call may leave an INI file behind.
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("brelvan.INI"))));
    }

    // Permissions hold no one with root's rights: as root the tool runs without the rights
    // that pass over them.
    void checkTellsAnUnreadableFolderFromAMissingFile_data()
    {
        QTest::addColumn<bool>("folder");   // the folder made unreadable, else the file
        QTest::addColumn<QString>("says");
        QTest::newRow("unreadable folder") << true << "cannot be read: permission denied";
        QTest::newRow("unreadable file") << false << "Brelvan.db cannot be read";
    }
    void checkTellsAnUnreadableFolderFromAMissingFile()
    {
        QFETCH(bool, folder);
        QFETCH(QString, says);
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("Data"));
        QVERIFY(run({"create", data}).code == 0);
        // Either the data folder or the tables file is left with no permission bits at all.
        const QString target = folder ? data : data + QStringLiteral("/Brelvan.db");
        QVERIFY(QFile::setPermissions(target, {}));
        QStringList wrap;
        if (::geteuid() == 0)
            wrap = {"--inh-caps=-all", "--bounding-set=-dac_override,-dac_read_search"};
        auto runAs = [&wrap](const QStringList &args) {
            if (wrap.isEmpty())
                return run(args);
            QProcess p;
            p.setProcessChannelMode(QProcess::MergedChannels);
            p.setProcessEnvironment(toolEnvironment());
            p.start(QStringLiteral("setpriv"), wrap + args);
            p.waitForFinished(60000);
            return Run{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3,
                       QString::fromLocal8Bit(p.readAll())};
        };
        // A probe: if cat can still read the tables under the same restrictions, the rights were
        // not dropped, so permissions are put back and the test is skipped.
        if (!wrap.isEmpty() && runAs({"cat", data + QStringLiteral("/Brelvan.db")}).code == 0) {
            QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            QSKIP("the rights that pass over file permissions cannot be dropped here (setpriv)");
        }
        // wrap now ends with the tool's path; a size of 1 means no setpriv, so the tool is run
        // directly.
        wrap.append(QStringLiteral(BRELVAN_DATA_EXE));
        const Run r = wrap.size() == 1 ? run({"check", data}) : runAs({"check", data});
        // Permissions are restored before any check can end the test, so QTemporaryDir can still
        // remove the folder.
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY2(r.code == 1, qPrintable(r.out));
        QVERIFY2(r.out.contains(says), qPrintable(r.out));
        // An unreadable folder or file must not be reported as a missing one.
        QVERIFY2(!r.out.contains(QLatin1String("is missing")), qPrintable(r.out));
    }

    void onServer()
    {
        const QString host = qEnvironmentVariable("BRELVAN_TEST_PGHOST");
        if (host.isEmpty())
            QSKIP("no PostgreSQL test server (BRELVAN_TEST_PGHOST)");
        const QString port = qEnvironmentVariable("BRELVAN_TEST_PGPORT", QStringLiteral("5432"));
        // The process id goes into the database name, so separate test runs on one server use
        // separate databases.
        const QString name =
            QStringLiteral("brelvan_cli_%1").arg(QCoreApplication::applicationPid());
        // Connects to the server's postgres database and drops the test database; WITH (FORCE)
        // ends other sessions on it. The handle's block ends before removeDatabase.
        auto drop = [&] {
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"),
                                                            QStringLiteral("admin"));
                db.setHostName(host);
                db.setPort(port.toInt());
                db.setDatabaseName(QStringLiteral("postgres"));
                if (db.open())
                    QSqlQuery(db).exec(
                        QStringLiteral("DROP DATABASE IF EXISTS \"%1\" WITH (FORCE)").arg(name));
            }
            QSqlDatabase::removeDatabase(QStringLiteral("admin"));
        };
        // Dropped first in case an earlier run left one behind, and again at the end.
        drop();
        const QStringList server = {"--server", host, "--port", port, "--database", name};
        // check reports a database that does not exist yet with exit code 1.
        QCOMPARE(run(QStringList{"check"} + server).code, 1);   // not there yet

        QTemporaryDir program;
        Run r = run(QStringList{"create", "--demo", "--today", "2026-03-15", "--program-folder",
                                program.path()} + server);
        QVERIFY2(r.code == 0, qPrintable(r.out));
        // On a server there is no data folder, so the logo goes to the program folder that was
        // given.
        QVERIFY(QFile::exists(program.filePath(QStringLiteral("Logo.JPG"))));
        r = run(QStringList{"check"} + server);
        QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("valid")), qPrintable(r.out));
        r = run(QStringList{"upgrade"} + server);
        QVERIFY2(r.code == 0 && r.out.contains(QLatin1String("nothing to do")), qPrintable(r.out));
        r = run(QStringList{"create"} + server);
        QVERIFY2(r.code == 1 && r.out.contains(QLatin1String("already holds tables")),
                 qPrintable(r.out));
        {
            Table::ServerAddress a;
            a.host = host;
            a.port = port.toInt();
            a.database = name;
            // The income rows are counted through the program's own server connection, against
            // DemoCounts.
            auto db = Database::openServer(a, brelvanSchema());
            QSqlQuery q = db->exec(QStringLiteral("SELECT count(*) FROM \"Income\""));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toInt(), DemoCounts::Incomes);
        }
        drop();
    }
};

QTEST_GUILESS_MAIN(TestBrelvanData)
#include "tst_brelvandata.moc"
