/*
 * Tests the backup tools. destinationRoot turns a destination setting into a root folder.
 * targetFolderOf places a folder under that root, and copiesToSelf tells when the two overlap.
 * FolderCopy copies a folder, writes a .sha256 manifest beside it, and leaves the last backup in
 * place when the tables are damaged or the disk fails. TableSnapshot holds the SQLite tables still
 * while they are copied. ServerDump writes a PostgreSQL dump that BackupCheck verifies. The disk
 * and server tests skip when no small disk can be mounted or no test server is named.
 */
#include "tools/foldercopy.h"
#include "tools/serverdump.h"

#include "../smalldisk.h"
#include "../platform/table/enginefixture.h"

#include "data/backupcheck.h"
#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/table/tablefiles.h"
#include "platform/table/tablesnapshot.h"

#include <QCryptographicHash>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Brelvan;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    // Parent folders are made first, so one call can write deep into an empty temporary folder.
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    // QVERIFY in a void helper only returns from the helper; the calling test goes on.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestFolderCopy : public QObject
{
    Q_OBJECT

private slots:
    // A drive letter gives a root only on Windows. An absolute folder loses its trailing slash. A
    // relative name or an empty setting gives an empty root, meaning no destination.
    void destination_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QString>("root");
#ifdef Q_OS_WIN
        QTest::newRow("drive letter") << "D" << "D:/";
#else
        // a drive letter names no folder here: the user chooses one
        QTest::newRow("drive letter") << "D" << "";
#endif
        QTest::newRow("folder") << "/media/usb/" << "/media/usb";
        QTest::newRow("relative names nothing") << "backups" << "";
        QTest::newRow("empty") << "" << "";
    }
    void destination()
    {
        QFETCH(QString, setting);
        QFETCH(QString, root);
        QCOMPARE(destinationRoot(setting), root);
    }

    // The target is the root joined with the entry's parent folder: /home/pat/Brelvan/Data under
    // /media/usb goes to /media/usb/home/pat/Brelvan. self is true when entry and root lie one
    // inside the other, compared by whole folder names, so /media/usb2 is not inside /media/usb. A
    // drive letter is dropped from the entry: C:/Brelvan/Data under D:/ goes to D:/Brelvan.
    void paths_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("root");
        QTest::addColumn<bool>("self");
        QTest::addColumn<QString>("target");
        QTest::newRow("elsewhere") << "/home/pat/Brelvan/Data" << "/media/usb" << false
                                   << "/media/usb/home/pat/Brelvan";
        QTest::newRow("inside the destination")
            << "/media/usb/Data" << "/media/usb" << true << "/media/usb/media/usb";
        QTest::newRow("the destination itself") << "/media/usb" << "/media/usb" << true
                                                << "/media/usb/media";
        QTest::newRow("holds the destination")
            << "/home/pat" << "/home/pat/backups" << true << "/home/pat/backups/home";
        QTest::newRow("a name that only starts alike")
            << "/media/usb2/Data" << "/media/usb" << false << "/media/usb/media/usb2";
        QTest::newRow("windows path on a drive")
            << "C:/Brelvan/Data" << "D:/" << false << "D:/Brelvan";
    }
    void paths()
    {
        QFETCH(QString, entry);
        QFETCH(QString, root);
        QFETCH(bool, self);
        QFETCH(QString, target);
        QCOMPARE(copiesToSelf(entry, root), self);
        QCOMPARE(targetFolderOf(entry, root), target);
    }

    void copiesAFolderAndChecksIt()
    {
        QTemporaryDir src, dest;
        writeFile(src.filePath("Data/a.txt"), "alpha");
        writeFile(src.filePath("Data/sub/.hidden"), QByteArray(300000, 'h'));
        QDir().mkpath(src.filePath("Data/empty"));
        // The older file is longer than the new one, so reading back exactly "alpha" shows it was
        // replaced whole, with no old tail left.
        writeFile(dest.filePath("Data/a.txt"), "an older copy, longer than the new one");
        FolderCopy copy;
        qint64 last = 0;
        // The progress callback returns true to let the copy go on; last keeps the highest count
        // reported.
        QVERIFY2(copy.copy(src.filePath("Data"), dest.path(),
                           [&](qint64 done) { last = done; return true; }),
                 qPrintable(copy.error()));
        // Two files are counted: the empty folder is made but not counted, and the hidden file is
        // counted.
        QCOMPARE(copy.files(), 2);
        // every byte copied, then read back from the destination
        QCOMPARE(last, 2 * 300005);
        QFile a(dest.filePath("Data/a.txt"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("alpha"));
        QCOMPARE(QFileInfo(dest.filePath("Data/sub/.hidden")).size(), 300000);
        QVERIFY(QFileInfo(dest.filePath("Data/empty")).isDir());
        // The manifest is written beside the copied folder as Data.sha256, one entry per file. Its
        // paths resolve from the destination root.
        BackupManifest manifest;
        QVERIFY(manifest.read(dest.filePath("Data.sha256"), nullptr));
        QCOMPARE(manifest.entries().size(), 2);
        for (const BackupManifest::Entry &e : manifest.entries()) {
            QFile f(dest.filePath(e.path));
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(e.sha256,
                     QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256).toHex());
        }
    }

    void tablesAreCopiedAloneAndSound()
    {
        QTemporaryDir src, dest;
        // A real table folder with the program's schema, so the copy goes through the tables' own
        // path.
        Table::Database::createFolder(src.filePath("Data"), brelvanSchema());
        // a log and an index left beside an older BackUp would be read as the new copy's
        writeFile(dest.filePath("Data/Brelvan.db"), "an older copy");
        writeFile(dest.filePath("Data/Brelvan.db-wal"), QByteArray(4096, 'w'));
        writeFile(dest.filePath("Data/Brelvan.db-shm"), QByteArray(32768, 's'));
        FolderCopy copy;
        QVERIFY2(copy.copy(src.filePath("Data"), dest.path()), qPrintable(copy.error()));
        // After the copy, no log or index files are left beside the copied tables, and checkFolder
        // reports no problems.
        QCOMPARE(Table::tableCompanions(dest.filePath("Data")), QStringList());
        QVERIFY(Table::Database::checkFolder(dest.filePath("Data"), brelvanSchema()).isEmpty());
    }

    void damagedTablesAreNotCopiedOverTheLastBackUp_data()
    {
        QTest::addColumn<bool>("holdsNoTables");
        QTest::addColumn<QString>("said");
        // Two kinds of bad source: a file that is no database at all, and a real one with a
        // damaged page. Each gives its own error text.
        QTest::newRow("not tables at all") << true << "cannot be read";
        QTest::newRow("a damaged page") << false << "are damaged, so they were not copied";
    }
    void damagedTablesAreNotCopiedOverTheLastBackUp()
    {
        QFETCH(bool, holdsNoTables);
        QFETCH(QString, said);
        QTemporaryDir src, dest;
        const QString tables = src.filePath("Data/Brelvan.db");
        if (holdsNoTables) {
            writeFile(tables, "not a database");
        } else {
            Table::Database::createFolder(src.filePath("Data"), brelvanSchema());
            // the page after the first: a table's root, its kind now none SQLite knows
            QFile f(tables);
            QVERIFY(f.open(QIODevice::ReadWrite));
            f.seek(4096);
            f.putChar('\x7f');
        }
        // This stands for the last good backup, which a failed copy must leave byte for byte.
        writeFile(dest.filePath("Data/Brelvan.db"), "the last BackUp");
        FolderCopy copy;
        QVERIFY(!copy.copy(src.filePath("Data"), dest.path()));
        QVERIFY2(copy.error().contains(said), qPrintable(copy.error()));
        QFile last(dest.filePath("Data/Brelvan.db"));
        QVERIFY(last.open(QIODevice::ReadOnly));
        QCOMPARE(last.readAll(), QByteArray("the last BackUp"));
    }

    void tablesAreHeldStillWhileCopied()
    {
        QTemporaryDir src;
        const QString folder = src.filePath("Data");
        // other is a second open connection, standing in for another running copy of the program.
        auto other = Table::Database::createFolder(folder, brelvanSchema());
        int posted = 0;
        auto post = [&](int n) {
            for (int i = 0; i < n; ++i)
                other->exec("INSERT INTO \"Lists\" (\"Folder\") VALUES (?)",
                            {QStringLiteral("/f%1").arg(++posted)});
        };
        // Hashes only the main table file, so it changes only when a checkpoint writes the log
        // into it.
        auto hash = [&] { return sha256OfFile(src.filePath("Data/Brelvan.db"), nullptr); };
        post(5);
        Table::TableSnapshot hold;
        QVERIFY2(hold.hold(folder), qPrintable(hold.error()));
        const QByteArray held = hash();
        // another copy goes on posting and writing its log into the file: it waits
        post(300);
        // A passive checkpoint would move the posted rows into the main file; while the hold is in
        // place, the file must stay as hashed.
        other->exec("PRAGMA wal_checkpoint(PASSIVE)");
        QCOMPARE(hash(), held);
        hold.release();
        // Once released, the same checkpoint writes through and the hash changes.
        other->exec("PRAGMA wal_checkpoint(PASSIVE)");
        QVERIFY(hash() != held);

        // another copy in the middle of a long read keeps the log from being emptied
        post(5);
        // A plain Qt SQLite connection with a read transaction left open, standing in for another
        // copy in a long read.
        QSqlDatabase reader = QSqlDatabase::addDatabase("QSQLITE", "reader");
        reader.setDatabaseName(src.filePath("Data/Brelvan.db"));
        QVERIFY(reader.open());
        {
            QSqlQuery q(reader);
            QVERIFY(q.exec("BEGIN"));
            QVERIFY(q.exec("SELECT count(*) FROM \"Lists\"") && q.next());
            // The hold fails while that reader keeps the log busy, and says why.
            QVERIFY(!hold.hold(folder));
            QVERIFY2(hold.error().contains("another copy of Brelvan kept them busy"),
                     qPrintable(hold.error()));
            // The transaction is ended before the connection is closed.
            q.exec("ROLLBACK");
        }
        reader.close();
        // The handle is cleared before removeDatabase, because Qt warns when a connection is
        // removed while a QSqlDatabase still refers to it.
        reader = QSqlDatabase();
        QSqlDatabase::removeDatabase("reader");
    }

    void aMissingSourceIsReported()
    {
        QTemporaryDir dest;
        FolderCopy copy;
        QVERIFY(!copy.copy(dest.filePath("nothing/here"), dest.filePath("to")));
        QVERIFY(copy.error().contains("is not there"));
    }

    void aFullDestinationFailsAndKeepsTheOldCopy()
    {
        SmallDisk disk;
        if (!disk.mount(256))
            QSKIP(qPrintable(disk.why()));
        QTemporaryDir src;
        // 200 * 1024 = 204800 bytes, which cannot fit once the disk has been filled.
        writeFile(src.filePath("Data/big.bin"), QByteArray(200 * 1024, 'n'));
        // The old copy is written before fill, so it is there and must survive the failed copy.
        writeFile(disk.filePath("Data/big.bin"), "the last backup");
        disk.fill();
        FolderCopy copy;
        QVERIFY(!copy.copy(src.filePath("Data"), disk.path()));
        // The error names the full disk by its path.
        QVERIFY2(copy.error().contains(QStringLiteral("the disk holding it (%1) is full")
                                           .arg(disk.path())),
                 qPrintable(copy.error()));
        QFile old(disk.filePath("Data/big.bin"));
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("the last backup"));
    }

    void aReadOnlyDestinationFails()
    {
        SmallDisk disk;
        if (!disk.mount(256))
            QSKIP(qPrintable(disk.why()));
        QTemporaryDir src;
        writeFile(src.filePath("Data/a.txt"), "alpha");
        // The disk is remounted read-only, so the backup folder under it cannot be created.
        QProcess::execute("mount", {"-o", "remount,ro", disk.path()});
        FolderCopy copy;
        QVERIFY(!copy.copy(src.filePath("Data"), disk.filePath("backup")));
        QVERIFY2(copy.error().contains("cannot be made"), qPrintable(copy.error()));
    }

    void serverTablesAreDumpedWhole()
    {
        if (qEnvironmentVariable("BRELVAN_TEST_PGHOST").isEmpty())
            QSKIP("no PostgreSQL test server (BRELVAN_TEST_PGHOST)");
        // Set before the engine fixture is built, so that it creates its database on the
        // PostgreSQL server.
        qputenv("BRELVAN_TEST_ENGINE", "postgresql");
        Testing::EngineFixture engine;
        auto db = engine.create();
        db->exec("INSERT INTO \"Lists\" (\"Folder\", \"BackUp\") VALUES ('/home/pat/Data', 'Yes')");
        QTemporaryDir dest;
        // The dump path is built under a "Brelvan Server" folder in the destination and ends with
        // the given day and time. 9:30 becomes 093000.
        const QString file = ServerDump::fileFor(engine.serverAddress(), dest.path(),
                                                 QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
        QVERIFY(file.startsWith(dest.path() + "/Brelvan Server/"));
        QVERIFY(file.endsWith("_2026-03-15_093000.sql"));
        ServerDump dump;
        QVERIFY2(dump.write(engine.serverAddress(), file), qPrintable(dump.error()));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray text = f.readAll();
        QVERIFY(text.contains("CREATE TABLE"));
        QVERIFY(text.contains("/home/pat/Data"));
        // with its manifest beside it, like every copy
        QVERIFY(BackupCheck().check(file).isEmpty());
        f.close();
        QVERIFY(f.open(QIODevice::Append));
        f.write("-- changed\n");
        f.close();
        QVERIFY(BackupCheck().check(file).first().contains("is not the file that was copied"));

        // a server that is not there: reported, and no file left behind as if it were a dump
        Table::ServerAddress nowhere = engine.serverAddress();
        // Port 1 on the same host makes the connection fail.
        nowhere.port = 1;
        QVERIFY(!dump.write(nowhere, dest.filePath("none.sql")));
        QVERIFY2(dump.error().startsWith("pg_dump failed"), qPrintable(dump.error()));
        // A failed dump leaves no file that could pass for a backup.
        QVERIFY(!QFile::exists(dest.filePath("none.sql")));
    }
};

// Runs without a GUI, since only files, tables and processes are tested.
QTEST_GUILESS_MAIN(TestFolderCopy)
#include "tst_foldercopy.moc"
