// BackUp copies and their manifests: the check of a copy, the restore of a data folder's
// tables from one, and both through brelvan-data as a user runs it.

#include "../flipbyte.h"
#include "../smalldisk.h"

#include "data/backupcheck.h"
#include "data/schema.h"
#include "data/tablesrestore.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/table/tablefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Brelvan;
using Table::Database;

namespace {

// The fixed time handed to every restore: the folder that keeps the replaced tables is named from
// it, down to the second, so the tests can predict that name. Two restores given the same value
// also fall in the same second.
const QDateTime now(QDate(2026, 3, 15), QTime(9, 30));

// Appends count rows to Diary through a Dataset, posting each before the next append. Row i gets
// the base date plus i days and the text "note i", so fillDays(db, 10, 2) adds days 10 and 11 and
// never repeats the dates of a folder made with days 0 to 4.
void fillDays(Database &db, int from, int count)
{
    Table::Dataset ds(QStringLiteral("Fill"));
    ds.setDatabase(&db);
    ds.setTableName(QStringLiteral("Diary"));
    ds.open();
    for (int i = from; i < from + count; ++i) {
        ds.append();
        ds.setValue("DATE", QDate(2026, 1, 1).addDays(i));
        ds.setValue("Day", QStringLiteral("note %1").arg(i));
        ds.post();
    }
}

void addDays(const QString &folder, int from, int count)
{
    // The Database from openFolder is a temporary that lives only to the end of this statement, so
    // the tables are closed again before the caller goes on to a restore or a count.
    fillDays(*Database::openFolder(folder, brelvanSchema()), from, count);
}

int days(const QString &folder)
{
    // Opens the folder with the current schema, so it must already hold tables; the temporary
    // Database is released when the function returns.
    auto db = Database::openFolder(folder, brelvanSchema());
    QSqlQuery q = db->exec(QStringLiteral("SELECT count(*) FROM \"Diary\""));
    // -1 when the query yields no row, which no expected count in these tests equals.
    return q.next() ? q.value(0).toInt() : -1;
}

// A data folder with tables (of the layout version given, or this program's), a few days and
// a to-do list.
QString makeDataFolder(const QString &parent, int dayCount, int layout = 0)
{
    // The tables always sit in a folder called Data under parent, which is why the manifest paths
    // in these tests begin with Data/.
    const QString folder = QDir(parent).filePath(QStringLiteral("Data"));
    Table::Schema schema = brelvanSchema();
    // A layout above zero gives the schema that version number and clears its steps before the
    // folder is created. anOlderLayoutIsMovedForwardOnRestore uses this to make a layout-1 copy.
    if (layout > 0) {
        schema.version = layout;
        schema.steps.clear();
    }
    fillDays(*Database::createFolder(folder, schema), 0, dayCount);
    // The to-do list is the second file of each BackUp, next to Brelvan.db, which is why a sound
    // check counts 2 files.
    QFile todo(QDir(folder).filePath(QStringLiteral("ToDo.Txt")));
    todo.open(QIODevice::WriteOnly);
    todo.write("ring the bank\r\n");
    return folder;
}

// A BackUp of a data folder as the backup window makes one: its files without the tables'
// log and index, and the manifest beside the copy.
QString backUp(const QString &dataFolder, const QString &into)
{
    // The copy takes the data folder's own name inside into, for example dest/Data. Manifest paths
    // are that name, a slash and the file, which makes them relative to into.
    const QString name = QFileInfo(dataFolder).fileName();
    const QString copy = QDir(into).filePath(name);
    QDir().mkpath(copy);
    BackupManifest manifest;
    for (const QString &file : QDir(dataFolder).entryList(QDir::Files)) {
        // Log and index files are left out, so a copy never carries a companion for restore to
        // pick up.
        if (Table::isTableCompanion(file))
            continue;
        const QString to = QDir(copy).filePath(file);
        // QFile::copy does not write over an existing file, so any earlier copy is removed first.
        QFile::remove(to);
        QFile::copy(QDir(dataFolder).filePath(file), to);
        // The hash is taken from the copied file, so the manifest describes what landed in the
        // copy.
        manifest.add(name + QLatin1Char('/') + file, sha256OfFile(to, nullptr));
    }
    // The manifest goes beside the copy, not inside it; checkFindsEveryChange runs sha256sum on
    // Data.sha256 from the parent, where it finds it.
    manifest.write(BackupManifest::fileFor(copy), nullptr);
    return copy;
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    // On failure QVERIFY returns only from this helper; the failure is still recorded against the
    // running test.
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

struct Run
{
    // Exit code of the tool; -2 when it runs past 60 seconds, -3 when it does not exit normally.
    int code = -1;
    QString out;
};

Run brelvanData(const QStringList &args)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // BRELVAN_DATA_EXE comes from the build and holds the tool's path; stdout and stderr are
    // merged so a single contains() covers both.
    p.start(QStringLiteral(BRELVAN_DATA_EXE), args);
    if (!p.waitForFinished(60000))
        return {-2, QStringLiteral("did not finish")};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -3,
            QString::fromLocal8Bit(p.readAll())};
}

} // namespace

class TestBackupRestore : public QObject
{
    Q_OBJECT

private slots:
    void manifestLines_data();
    void manifestLines();
    void namesSha256sumEscapesComeBack();
    void checkFindsEveryChange_data();
    void checkFindsEveryChange();
    void restorePutsTheTablesBackAndKeepsTheReplaced();
    void restoreRefusesTablesInUseAndUncheckedCopies();
    void restoreOnAFullDiskChangesNothing();
    void anOlderLayoutIsMovedForwardOnRestore();
    void commandLine();
};

void TestBackupRestore::manifestLines_data()
{
    // A well-formed hash: 64 lower-case hex characters.
    const QByteArray hash(64, 'a');
    QTest::addColumn<QByteArray>("text");
    // Each row is one manifest file. Two spaces (text mode) or a space and an asterisk (binary
    // mode) are accepted; a path that climbs out or is absolute, an upper-case or 63-character
    // hash, a single space and an empty file are all refused.
    QTest::addColumn<QString>("path"); // empty: refused
    QTest::newRow("as sha256sum writes") << hash + "  Data/Brelvan.db\n" << "Data/Brelvan.db";
    QTest::newRow("binary marker") << hash + " *Data/a b.txt\n" << "Data/a b.txt";
    QTest::newRow("a folder above") << hash + "  ../../etc/passwd\n" << "";
    QTest::newRow("absolute") << hash + "  /etc/passwd\n" << "";
    QTest::newRow("upper-case hash") << hash.toUpper() + "  Data/a\n" << "";
    QTest::newRow("short hash") << hash.left(63) + "  Data/a\n" << "";
    QTest::newRow("one space") << hash + " Data/a\n" << "";
    QTest::newRow("empty") << QByteArray() << "";
}

void TestBackupRestore::manifestLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, path);
    QTemporaryDir dir;
    writeFile(dir.filePath("Data.sha256"), text);
    BackupManifest m;
    QString error;
    // read() must succeed exactly when a path is expected, and a refusal's message must name the
    // manifest file.
    QCOMPARE(m.read(dir.filePath("Data.sha256"), &error), !path.isEmpty());
    if (path.isEmpty())
        QVERIFY2(error.contains("Data.sha256"), qPrintable(error));
    else
        QCOMPARE(m.entries().value(0).path, path);
}

void TestBackupRestore::namesSha256sumEscapesComeBack()
{
    QTemporaryDir dir;
    BackupManifest out;
    // A backslash and a newline in a name make sha256sum escape the line; writing and reading must
    // give the same path back.
    const QString odd = QStringLiteral("Data/back\\slash\nand line");
    out.add(odd, QByteArray(64, 'b'));
    QVERIFY(out.write(dir.filePath("Data.sha256"), nullptr));
    BackupManifest in;
    QVERIFY(in.read(dir.filePath("Data.sha256"), nullptr));
    QCOMPARE(in.entries().value(0).path, odd);
}

void TestBackupRestore::checkFindsEveryChange_data()
{
    // Each damage kind is paired with the text its single problem must contain; an empty damage
    // means the copy is left as backUp made it.
    QTest::addColumn<QString>("damage");
    QTest::addColumn<QString>("found");
    QTest::newRow("sound") << "" << "";
    QTest::newRow("a byte of the tables") << "flip" << "is not the file that was copied";
    QTest::newRow("a file gone") << "remove" << "ToDo.Txt is missing";
    QTest::newRow("no manifest") << "manifest" << "There is no manifest";
    QTest::newRow("tables damaged when copied") << "garbage" << "do not open";
}

void TestBackupRestore::checkFindsEveryChange()
{
    QFETCH(QString, damage);
    QFETCH(QString, found);
    QTemporaryDir home, dest;
    const QString copy = backUp(makeDataFolder(home.path(), 5), dest.path());
    const QString tables = QDir(copy).filePath(QStringLiteral("Brelvan.db"));
    if (damage == "flip") {
        // Flipping one byte in the middle of the tables changes their hash but leaves the file's
        // size as it was.
        flipByte(tables, QFileInfo(tables).size() / 2);
    } else if (damage == "remove") {
        QFile::remove(QDir(copy).filePath("ToDo.Txt"));
    } else if (damage == "manifest") {
        QFile::remove(BackupManifest::fileFor(copy));
    } else if (damage == "garbage") {
        // a file that never held tables, listed with its own hash
        writeFile(tables, QByteArray(8192, 'x'));
        // The manifest is rewritten with the garbage file's own hash, so only trying to open the
        // tables can find the fault.
        BackupManifest m;
        m.add("Data/Brelvan.db", sha256OfFile(tables, nullptr));
        QVERIFY(m.write(BackupManifest::fileFor(copy), nullptr));
    }
    BackupCheck check;
    const QStringList problems = check.check(copy);
    if (found.isEmpty()) {
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        // Two files: the tables and the to-do list; companions were never copied.
        QCOMPARE(check.files(), 2);
        // the manifest is sha256sum's own: the system's tool checks the copy too
        if (!QStandardPaths::findExecutable("sha256sum").isEmpty()) {
            // Run in dest because every manifest path starts with Data/; --strict turns malformed
            // lines into a failure.
            QProcess p;
            p.setWorkingDirectory(dest.path());
            p.start("sha256sum", {"--strict", "-c", "Data.sha256"});
            QVERIFY(p.waitForFinished());
            QCOMPARE(p.exitCode(), 0);
        }
    } else {
        // Every damage kind must give exactly one problem, not a cascade.
        QCOMPARE(problems.size(), 1);
        QVERIFY2(problems.first().contains(found), qPrintable(problems.first()));
    }
}

void TestBackupRestore::restorePutsTheTablesBackAndKeepsTheReplaced()
{
    QTemporaryDir home, dest;
    // The copy holds 3 days; the data folder then grows to 5, gets a stale index and a changed
    // to-do list, so the restore has something to replace.
    const QString data = makeDataFolder(home.path(), 3);
    const QString copy = backUp(data, dest.path());
    addDays(data, 10, 2);
    // an index left by some other Brelvan.db would be read as the restored file's own
    writeFile(QDir(data).filePath("Brelvan.db-shm"), QByteArray(32768, '\x01'));
    writeFile(QDir(data).filePath("ToDo.Txt"), "written after the BackUp");

    TablesRestore restore;
    // check() has to come before restore(); restoreRefusesTablesInUseAndUncheckedCopies shows an
    // unchecked restore is refused.
    QVERIFY(restore.check(copy).isEmpty());
    QVERIFY2(restore.restore(data, now), qPrintable(restore.error()));
    QCOMPARE(days(data), 3);
    // The stale index written above must not remain beside the restored tables.
    QCOMPARE(Table::tableCompanions(data), QStringList());
    // only the tables go back: the to-do list is the user's as it is now
    QFile todo(QDir(data).filePath("ToDo.Txt"));
    QVERIFY(todo.open(QIODevice::ReadOnly));
    QCOMPARE(todo.readAll(), QByteArray("written after the BackUp"));
    // the tables replaced are kept whole beside, with a manifest, so they can come back too
    const QString aside = QDir(data).filePath("Replaced 2026-03-15 093000");
    QCOMPARE(restore.replacedFolder(), aside);
    // The stale index moves along with the tables it sat beside.
    QVERIFY(QFileInfo::exists(QDir(aside).filePath("Brelvan.db-shm")));
    QVERIFY(BackupCheck().check(aside).isEmpty());
    // The replaced folder holds the 5 days the data folder had before the restore.
    QCOMPARE(days(aside), 5);
    QCOMPARE(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList({"Replaced 2026-03-15 093000"}));

    // restoring the replaced set in its turn, in the same second
    TablesRestore back;
    // The replaced folder passes check on its own, as a BackUp would.
    QVERIFY(back.check(aside).isEmpty());
    QVERIFY2(back.restore(data, now), qPrintable(back.error()));
    QCOMPARE(days(data), 5);
    // A second replaced folder in the same second gets " (2)" added, rather than writing over the
    // first.
    QCOMPARE(back.replacedFolder(), QDir(data).filePath("Replaced 2026-03-15 093000 (2)"));
}

void TestBackupRestore::restoreRefusesTablesInUseAndUncheckedCopies()
{
    QTemporaryDir home, dest;
    const QString data = makeDataFolder(home.path(), 3);
    const QString copy = backUp(data, dest.path());
    addDays(data, 10, 2);

    TablesRestore restore;
    // A restore with no check() before it is refused.
    QVERIFY(!restore.restore(data, now));
    QVERIFY(restore.error().contains("was not checked"));
    // a copy of something else than a data folder
    QVERIFY(restore.check(dest.path()).first().contains("There is no manifest"));
    writeFile(dest.filePath("notes.txt"), "a letter");
    BackupManifest m;
    m.add("notes.txt", sha256OfFile(dest.filePath("notes.txt"), nullptr));
    // A copy can be a single file: its manifest sits beside notes.txt, yet the check still finds
    // no tables in it.
    QVERIFY(m.write(BackupManifest::fileFor(dest.filePath("notes.txt")), nullptr));
    QVERIFY(restore.check(dest.filePath("notes.txt")).first().contains("holds no set of tables"));

    {
        // another copy of the program has the tables open, doing nothing
        auto open = Database::openFolder(data, brelvanSchema());
        QVERIFY(restore.check(copy).isEmpty());
        QVERIFY(!restore.restore(data, now));
        QVERIFY(restore.refusedInUse());
        QVERIFY2(restore.error().contains("is in use by another copy of Brelvan"),
                 qPrintable(restore.error()));
    }
    // The refused restore left the 5 days and made no replaced folder.
    QCOMPARE(days(data), 5);
    QCOMPARE(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestBackupRestore::restoreOnAFullDiskChangesNothing()
{
    SmallDisk disk;
    // The test is skipped, with the reason, where no small disk can be mounted.
    if (!disk.mount(2048))
        QSKIP(qPrintable(disk.why()));
    QTemporaryDir dest;
    const QString data = makeDataFolder(disk.path(), 3);
    const QString copy = backUp(data, dest.path());
    addDays(data, 10, 2);
    // The disk is filled so the restore runs out of room partway through.
    disk.fill(4096);
    TablesRestore restore;
    QVERIFY(restore.check(copy).isEmpty());
    QVERIFY(!restore.restore(data, now));
    QVERIFY2(restore.error().contains("is full"), qPrintable(restore.error()));
    // Space is freed before counting, so the tables can be opened to read the unchanged count.
    disk.freeAll();
    QCOMPARE(days(data), 5);
    QCOMPARE(QDir(data).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList());
}

void TestBackupRestore::anOlderLayoutIsMovedForwardOnRestore()
{
    QTemporaryDir old, home, dest;
    // The copy holds 4 days in layout 1; the data folder it replaces holds 2 in the current
    // layout.
    const QString copy = backUp(makeDataFolder(old.path(), 4, 1), dest.path());
    const QString data = makeDataFolder(home.path(), 2);
    TablesRestore restore;
    QVERIFY(restore.check(copy).isEmpty());
    QVERIFY2(restore.restore(data, now), qPrintable(restore.error()));
    // upgradedFrom() reports the layout the copy held before it was moved forward.
    QCOMPARE(restore.upgradedFrom(), 1);
    QCOMPARE(days(data), 4);
    // the BackUp itself is as it was made
    QVERIFY(BackupCheck().check(copy).isEmpty());
}

// Exit codes as this test expects them: 0 for success, 1 for a refusal or a damaged copy, 2 for a
// wrong command line.
void TestBackupRestore::commandLine()
{
    QTemporaryDir home, dest;
    const QString data = makeDataFolder(home.path(), 3);
    const QString copy = backUp(data, dest.path());
    addDays(data, 10, 2);

    Run r = brelvanData({"verify-backup", copy});
    QCOMPARE(r.code, 0);
    // "2 files" counts the tables and the to-do list.
    QVERIFY2(r.out.contains("matches its manifest") && r.out.contains("2 files"),
             qPrintable(r.out));
    QCOMPARE(brelvanData({"restore", copy}).code, 2); // no --into
    QCOMPARE(brelvanData({"verify-backup"}).code, 2);
    {
        auto open = Database::openFolder(data, brelvanSchema());
        r = brelvanData({"restore", copy, "--into", data});
        QCOMPARE(r.code, 1);
        QVERIFY2(r.out.contains("in use by another copy"), qPrintable(r.out));
    }
    // The open tables were released when the block above ended, so this restore is free to
    // proceed.
    r = brelvanData({"restore", copy, "--into", data});
    QCOMPARE(r.code, 0);
    QVERIFY2(r.out.contains("Restored the tables of") && r.out.contains("Replaced "),
             qPrintable(r.out));
    QCOMPARE(days(data), 3);

    // The copy is damaged only after a restore from it has already succeeded, so the count of 3
    // that follows is the one the refused restore must leave alone.
    flipByte(QDir(copy).filePath("Brelvan.db"), 100);
    r = brelvanData({"verify-backup", copy});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("NOT a sound BackUp"), qPrintable(r.out));
    r = brelvanData({"restore", copy, "--into", data});
    QCOMPARE(r.code, 1);
    QVERIFY2(r.out.contains("was not restored"), qPrintable(r.out));
    // The refused restore changed nothing: still the 3 days from the earlier restore.
    QCOMPARE(days(data), 3);
}

QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backuprestore.moc"
