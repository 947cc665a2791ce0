#include "tools/foldercopy.h"
#include "tools/serverdump.h"

#include "../smalldisk.h"
#include "../platform/table/enginefixture.h"

#include "data/schema.h"
#include "platform/table/database.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Brelvan;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

class TestFolderCopy : public QObject
{
    Q_OBJECT

private slots:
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
        writeFile(dest.filePath("Data/a.txt"), "an older copy, longer than the new one");
        FolderCopy copy;
        qint64 last = 0;
        QVERIFY2(copy.copy(src.filePath("Data"), dest.path(),
                           [&](qint64 done) { last = done; return true; }),
                 qPrintable(copy.error()));
        QCOMPARE(copy.files(), 2);
        QCOMPARE(last, 300005);
        QFile a(dest.filePath("Data/a.txt"));
        QVERIFY(a.open(QIODevice::ReadOnly));
        QCOMPARE(a.readAll(), QByteArray("alpha"));
        QCOMPARE(QFileInfo(dest.filePath("Data/sub/.hidden")).size(), 300000);
        QVERIFY(QFileInfo(dest.filePath("Data/empty")).isDir());
    }

    void aCopiedSetOfTablesMustOpen()
    {
        QTemporaryDir src, dest;
        Table::Database::createFolder(src.filePath("Data"), brelvanSchema());
        FolderCopy copy;
        QVERIFY2(copy.copy(src.filePath("Data"), dest.path()), qPrintable(copy.error()));
        QVERIFY(Table::Database::checkFolder(dest.filePath("Data"), brelvanSchema()).isEmpty());

        // a file named as the tables that holds none is reported, not passed as a backup
        QTemporaryDir bad, dest2;
        writeFile(bad.filePath("Data/Brelvan.db"), "not a database");
        QVERIFY(!copy.copy(bad.filePath("Data"), dest2.path()));
        QVERIFY2(copy.error().contains("do not open"), qPrintable(copy.error()));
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
        writeFile(src.filePath("Data/big.bin"), QByteArray(200 * 1024, 'n'));
        writeFile(disk.filePath("Data/big.bin"), "the last backup");
        disk.fill();
        FolderCopy copy;
        QVERIFY(!copy.copy(src.filePath("Data"), disk.path()));
        QVERIFY2(copy.error().contains("could not be written")
                     || copy.error().contains("cannot be written"),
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
        QProcess::execute("mount", {"-o", "remount,ro", disk.path()});
        FolderCopy copy;
        QVERIFY(!copy.copy(src.filePath("Data"), disk.filePath("backup")));
        QVERIFY2(copy.error().contains("cannot be made"), qPrintable(copy.error()));
    }

    void serverTablesAreDumpedWhole()
    {
        if (qEnvironmentVariable("BRELVAN_TEST_PGHOST").isEmpty())
            QSKIP("no PostgreSQL test server (BRELVAN_TEST_PGHOST)");
        qputenv("BRELVAN_TEST_ENGINE", "postgresql");
        Testing::EngineFixture engine;
        auto db = engine.create();
        db->exec("INSERT INTO \"Lists\" (\"Folder\", \"BackUp\") VALUES ('/home/pat/Data', 'Yes')");
        QTemporaryDir dest;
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

        // a server that is not there: reported, and no file left behind as if it were a dump
        Table::ServerAddress nowhere = engine.serverAddress();
        nowhere.port = 1;
        QVERIFY(!dump.write(nowhere, dest.filePath("none.sql")));
        QVERIFY2(dump.error().startsWith("pg_dump failed"), qPrintable(dump.error()));
        QVERIFY(!QFile::exists(dest.filePath("none.sql")));
    }
};

QTEST_GUILESS_MAIN(TestFolderCopy)
#include "tst_foldercopy.moc"
