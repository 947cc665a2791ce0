/*
 * Tests the backup window (TBUAForm) by driving it through the main menu as a user would. Each
 * test opens File > Backup Folders with inBackupWindow, which runs its callback inside the modal
 * window's own event loop and then closes the window. The helpers read and write the Lists table
 * through a separate Table::Database connection on the data folder, so the checks see what was
 * actually stored. Messages and questions go through the fixture's dialogs(): answers are queued
 * beforehand with answer(), and shown() records what the program said, in order.
 */
#include "testing/fixture.h"

#include "../flipbyte.h"
#include "../smalldisk.h"

#include "data/datasession.h"
#include "data/schema.h"
#include "platform/table/database.h"
#include "platform/widgets/flashinglabel.h"
#include "shell/tmainform.h"
#include "tools/tbuaform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

// One row of Lists; an empty string stands for a NULL column, both when listOf reads a row and
// when putEntries writes one.
struct Entry
{
    QString folder, backUp, always;
};

// The backup list as the table holds it.
QList<Entry> listOf(const Fixture &f)
{
    // A connection of its own on the tables on disk, so rows the window posted are seen as another
    // copy of the program would see them.
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    // Ordering by Folder keeps the indexes stable for the comparisons, e.g. "/a" before "/c" in
    // listTools.
    QSqlQuery q = db->exec("SELECT \"Folder\", \"BackUp\", \"Always\" FROM \"Lists\" "
                           "ORDER BY \"Folder\"");
    QList<Entry> list;
    while (q.next())
        list.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString()});
    return list;
}

// Meant for before start(); empty fields are written as NULL, so the window sees them exactly as
// it sees columns it never filled.
void putEntries(const Fixture &f, const QList<Entry> &entries)
{
    auto db = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
    for (const Entry &e : entries)
        db->exec("INSERT INTO \"Lists\" (\"Folder\", \"BackUp\", \"Always\") VALUES (?, ?, ?)",
                 {e.folder, e.backUp.isEmpty() ? QVariant() : QVariant(e.backUp),
                  e.always.isEmpty() ? QVariant() : QVariant(e.always)});
}

// Opens File > Backup Folders and runs act on the window while it is shown; then closes it.
void inBackupWindow(Fixture &f, const std::function<void(QWidget *)> &act)
{
    // Stays false when the callback never runs, or finds some other window, so the QVERIFY below
    // fails instead of passing silently.
    bool ran = false;
    // trigger() blocks in the modal window's exec loop, so a zero-delay timer is the only way to
    // act while the window is shown; it fires inside that loop.
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("TBUAForm")) {
            // QVERIFY would only return from the lambda, so the failure is recorded directly with
            // qFail.
            QTest::qFail("the backup window did not open", __FILE__, __LINE__);
            if (w)
                w->close();
            return;
        }
        ran = true;
        act(w);
        // Clicking Close ends the modal loop and lets trigger() return; this also happens after a
        // failed QCOMPARE in act, because that only returns from act.
        w->findChild<QAbstractButton *>("CloseBtn")->click();
    });
    f.form()->menuAction("Backup Folders")->trigger();
    QVERIFY(ran);
}

// A missing button is reported under its object name; the QVERIFY2 only ends this helper, while
// the failure still marks the test.
void click(QWidget *w, const char *name)
{
    auto *b = w->findChild<QAbstractButton *>(name);
    QVERIFY2(b, name);
    b->click();
}

// Picks a path in the folder tree and clicks Add, as the user does.
void addInTree(QWidget *w, const QString &path)
{
    auto *tree = w->findChild<QTreeView *>("STV");
    // The tree is expected to show a QFileSystemModel, so a path maps straight to an index; that
    // current index is what AddBtn adds.
    auto *model = qobject_cast<QFileSystemModel *>(tree->model());
    tree->setCurrentIndex(model->index(path));
    click(w, "AddBtn");
}

void setDestination(QWidget *w, const QString &folder)
{
    // An empty text here is what helpAndNoDestination uses to reach the "choose the destination
    // first" message.
    w->findChild<QLineEdit *>("EdDrive")->setText(folder);
}

QString status(QWidget *w)
{
    // DriveX shows the outcome of the last operation, e.g. "Copying Completed" or text starting
    // "Copying FAILED".
    return w->findChild<FlashingLabel *>("DriveX")->text();
}

int storedClients(const QString &dataFolder)
{
    auto db = Table::Database::openFolder(dataFolder, brelvanSchema());
    QSqlQuery q = db->exec("SELECT count(*) FROM \"Names\"");
    // -1 when the count query yields no row, so a missing or broken table cannot pass for an empty
    // one.
    return q.next() ? q.value(0).toInt() : -1;
}

// The data folder backed up through the window; the copy's path.
QString backUpDataFolder(Fixture &f, const QString &destination)
{
    // The copy keeps the source's full path under the destination: destination /tmp/x and data
    // folder /home/u/data give /tmp/x/home/u/data.
    inBackupWindow(f, [&](QWidget *w) {
        setDestination(w, destination);
        addInTree(w, f.dataFolder());
        click(w, "BackUpBtn");
        QCOMPARE(status(w), QStringLiteral("Copying Completed"));
    });
    return destination + f.dataFolder();
}

// Restore in the window, from the copy the folder dialog is answered with, and the status it
// ends with. confirmed: whether the restore is asked, and answered Yes.
QString restoreThroughWindow(Fixture &f, const QString &copy, bool confirmed)
{
    // Queued in the order they are asked: first the folder picker gets the copy's path, then the
    // restore question gets Yes.
    f.dialogs().answer(copy);
    if (confirmed)
        f.dialogs().answer(true);
    QString said;
    inBackupWindow(f, [&](QWidget *w) {
        click(w, "RestoreBtn");
        said = status(w);
    });
    return said;
}

QStringList foldersIn(const QString &folder)
{
    // Hidden folders are listed too, so any folder a restore sets aside, e.g. "Replaced …", shows
    // up; an empty list means none was left.
    return QDir(folder).entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
}

} // namespace

class TestBackupWindow : public QObject
{
    Q_OBJECT

private slots:
    // A folder inside the destination is refused as a copy to itself, and a second add of the data
    // folder is refused as a duplicate; only the first add of the data folder is stored.
    void addRefusesSelfAndDuplicates()
    {
        Fixture f;
        f.start();
        QTemporaryDir dest;
        QDir().mkpath(dest.filePath("inside"));
        inBackupWindow(f, [&](QWidget *w) {
            QVERIFY(w->findChild<QWidget *>("DriveNote")->isVisible());
            setDestination(w, dest.path());
            addInTree(w, dest.filePath("inside"));
            addInTree(w, f.dataFolder());
            addInTree(w, f.dataFolder());
        });
        // The messages come in the order of the adds that were refused.
        QCOMPARE(f.dialogs().shown(),
                 QStringList({"Exception1 :  Can NOT copy folder to self !",
                              "Exception2 : Check for duplicate Paths !"}));
        const QList<Entry> list = listOf(f);
        QCOMPARE(list.size(), 1);
        QCOMPARE(list[0].folder, QDir::toNativeSeparators(f.dataFolder()));
        QCOMPARE(list[0].backUp, QStringLiteral("Yes"));
        // the destination and the tree's folder are remembered for the next time
        QCOMPARE(f.form()->settings().value("Drive"), QDir::toNativeSeparators(dest.path()));
        QCOMPARE(f.form()->settings().value("FolderStr"),
                 QDir::toNativeSeparators(f.dataFolder()));
    }

    void listTools()
    {
        Fixture f;
        // Only /b is marked for backup before the window opens.
        putEntries(f, {{"/a", "", ""}, {"/b", "Yes", ""}, {"/c", "", ""}});
        f.start();
        inBackupWindow(f, [&](QWidget *w) {
            // Select All marks every entry Yes; Ignore then clears /a and Remove deletes /b,
            // leaving /a unmarked and /c marked.
            click(w, "SelectAllBtn");
            click(w, "IgnoreBtn"); // the first, then the cursor moves on
            click(w, "RemoveBtn"); // the second
        });
        QList<Entry> list = listOf(f);
        QCOMPARE(list.size(), 2);
        QCOMPARE(list[0].folder + list[0].backUp, QStringLiteral("/a"));
        QCOMPARE(list[1].folder + list[1].backUp, QStringLiteral("/cYes"));

        // Clear asks every time: No keeps both entries and Yes empties the list, so the same
        // question is recorded twice.
        f.dialogs().answer(false);
        inBackupWindow(f, [&](QWidget *w) { click(w, "ClearBtn"); });
        QCOMPARE(listOf(f).size(), 2);
        f.dialogs().answer(true);
        inBackupWindow(f, [&](QWidget *w) { click(w, "ClearBtn"); });
        QCOMPARE(listOf(f).size(), 0);
        QCOMPARE(f.dialogs().shown(),
                 QStringList(2, "This will totally remove all selected folders !\r\n\r\n"
                                "Are you SURE ?"));
    }

    void alwaysEntriesFollowTheChoice_data()
    {
        // Both spellings are expected to count as marked Always.
        QTest::addColumn<QString>("always");
        QTest::newRow("Yes") << "Yes";
        // as the choice's hint has it
        QTest::newRow("y") << "y";
    }

    void alwaysEntriesFollowTheChoice()
    {
        QFETCH(QString, always);
        Fixture f;
        QTemporaryDir src, dest;
        QDir().mkpath(src.filePath("Always"));
        QFile(src.filePath("Always/a.txt")).open(QIODevice::WriteOnly);
        // Marked Always but not for backup, so the first backup copies it only because of the
        // Always mark.
        putEntries(f, {{src.filePath("Always"), "", always}});
        f.start();
        // The copied file sits under the destination at its source's full path.
        const QString copied = dest.path() + src.filePath("Always/a.txt");
        inBackupWindow(f, [&](QWidget *w) {
            setDestination(w, dest.path());
            click(w, "BackUpBtn");
            QCOMPARE(status(w), QStringLiteral("Copying Completed"));
        });
        QVERIFY(QFile::exists(copied));
        // Removed so that the next backup's not copying it can be seen.
        QFile::remove(copied);

        inBackupWindow(f, [&](QWidget *w) {
            auto *always = w->findChild<QComboBox *>("Always");
            always->setCurrentIndex(1);
            // setCurrentIndex does not emit activated, which only user input sends, so it is
            // emitted by hand to reach the window's handler.
            emit always->activated(1);
            click(w, "BackUpBtn");
            QCOMPARE(status(w), QStringLiteral("Copying Completed"));
        });
        QVERIFY(!QFile::exists(copied));
        // the choice lasts while the program runs, and is told again on the next opening
        inBackupWindow(f, [&](QWidget *w) {
            // The choice made in the previous opening is still in force and the combo reads "No";
            // the same notice appears on that choice and again on this opening, two in all.
            QCOMPARE(w->findChild<QComboBox *>("Always")->currentText(), QStringLiteral("No"));
        });
        QCOMPARE(f.dialogs().shown(),
                 QStringList(2, "Records Marked \"Always\" will NOT be Copied"));
    }

    void dataFolderCopyHoldsEveryRecord()
    {
        Fixture f;
        f.start();
        // an edit still being typed when the command is chosen
        Table::Dataset *names = f.form()->session().dataset("Names");
        names->first();
        names->edit();
        names->setValue("Surname", "Pending Edit");
        QTemporaryDir dest;
        inBackupWindow(f, [&](QWidget *w) {
            // The pending edit must already be posted, or the copy would miss it.
            QVERIFY(!names->isEditing()); // posted before the window opened
            setDestination(w, dest.path());
            addInTree(w, f.dataFolder());
            click(w, "BackUpBtn");
            QCOMPARE(status(w), QStringLiteral("Copying Completed"));
        });
        const QString copy = dest.path() + f.dataFolder();
        // An empty problem list means the copy opens as a complete set of tables for the schema.
        QVERIFY(Table::Database::checkFolder(copy, brelvanSchema()).isEmpty());
        auto source = Table::Database::openFolder(f.dataFolder(), brelvanSchema());
        auto copied = Table::Database::openFolder(copy, brelvanSchema());
        // Each table's row count in the copy must equal the source's.
        for (const char *table : {"Diary", "Names", "Expense", "Income", "Inventory", "Wages",
                                  "Paint", "Quote", "Jobs", "Lists"}) {
            const QString count = QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table);
            QSqlQuery a = source->exec(count), b = copied->exec(count);
            QVERIFY(a.next() && b.next());
            QCOMPARE(b.value(0).toInt(), a.value(0).toInt());
        }
        // The pending edit's value in the copy shows it was posted before copying.
        QSqlQuery q = copied->exec("SELECT COUNT(*) FROM \"Names\" WHERE \"Surname\" = ?",
                                   {QStringLiteral("Pending Edit")});
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }

    void failedCopiesAreReported_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("full") << false;
        QTest::newRow("read-only") << true;
    }
    void failedCopiesAreReported()
    {
        QFETCH(bool, readOnly);
        SmallDisk disk;
        // Needs a mountable small disk; otherwise the test is skipped with the reason SmallDisk
        // gives.
        if (!disk.mount(512))
            QSKIP(qPrintable(disk.why()));
        Fixture f;
        f.start();
        // Read-only is made by remounting the disk; full by filling it. Either way the backup is
        // expected to fail.
        if (readOnly)
            QProcess::execute("mount", {"-o", "remount,ro", disk.path()});
        else
            disk.fill();
        inBackupWindow(f, [&](QWidget *w) {
            setDestination(w, disk.path());
            addInTree(w, f.dataFolder());
            click(w, "BackUpBtn");
            QVERIFY2(status(w).startsWith("Copying FAILED"), qPrintable(status(w)));
        });
        // A single error names the data folder, and for the full disk also the disk as full.
        const QStringList errors = f.dialogs().shown(Dialogs::Kind::Error);
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors[0].startsWith("The BackUp did NOT complete:"), qPrintable(errors[0]));
        QVERIFY2(errors[0].contains(QDir::toNativeSeparators(f.dataFolder())),
                 qPrintable(errors[0]));
        // the cause, not a system's "Unknown error"
        if (!readOnly)
            QVERIFY2(errors[0].contains(QStringLiteral("(%1) is full").arg(disk.path())),
                     qPrintable(errors[0]));
    }

    void restoreBringsTheBackUpBack()
    {
        Fixture f;
        // A fixed clock makes the set-aside folder's name predictable: 9:30 on 2026-03-15 gives
        // "Replaced 2026-03-15 093000".
        f.setNow(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
        f.start();
        const int clients = storedClients(f.dataFolder());
        QTemporaryDir dest;
        const QString copy = backUpDataFolder(f, dest.path());
        // A .sha256 manifest is written beside the copy.
        QVERIFY(QFileInfo::exists(copy + ".sha256"));
        // after the BackUp a client is lost
        Table::Dataset *names = f.form()->session().dataset("Names");
        names->first();
        // Losing one client after the backup makes the restored count differ from the current one.
        names->remove();
        QCOMPARE(storedClients(f.dataFolder()), clients - 1);

        QCOMPARE(restoreThroughWindow(f, copy, true), QStringLiteral("Restore Completed"));
        const QStringList shown = f.dialogs().shown();
        QCOMPARE(shown.size(), 2);
        QVERIFY2(shown[0].endsWith("Restore the BackUp ?"), qPrintable(shown[0]));
        const QString aside = QDir(f.dataFolder()).filePath("Replaced 2026-03-15 093000");
        QCOMPARE(shown[1], QStringLiteral("The tables of %1 are back in %2.\r\n\r\nThe tables "
                                          "they replaced are kept in %3.")
                               .arg(copy, f.dataFolder(), aside));
        QCOMPARE(storedClients(f.dataFolder()), clients);
        // The replaced tables, with the client missing, are kept in the set-aside folder inside
        // the data folder.
        QCOMPARE(storedClients(aside), clients - 1);
        // the program goes on with the tables put back, and so does the list
        QVERIFY(names->isOpen());
        // The open dataset is back on the restored tables, with the original row count.
        QCOMPARE(names->rowCount(), clients);
        QCOMPARE(listOf(f).size(), 1);
    }

    void damagedBackUpIsNotRestored()
    {
        Fixture f;
        f.start();
        QTemporaryDir dest;
        const QString copy = backUpDataFolder(f, dest.path());
        // Changing one byte near the end of the copied tables makes the file differ from what the
        // manifest lists.
        const QString tables = QDir(copy).filePath("Brelvan.db");
        flipByte(tables, QFileInfo(tables).size() - 100);
        Table::Dataset *names = f.form()->session().dataset("Names");
        names->first();
        names->remove();
        const int clients = storedClients(f.dataFolder());

        // No Yes is queued, since the copy is refused before the restore question would be asked.
        QVERIFY(restoreThroughWindow(f, copy, false).startsWith("Restore NOT done"));
        QCOMPARE(f.dialogs().shown(),
                 QStringList(QStringLiteral("%1 was NOT restored: it is not the BackUp its "
                                            "manifest lists, or holds no tables.\r\n\r\nThe "
                                            "tables in use are as they were.").arg(copy)));
        QVERIFY(f.dialogs().detailOf(f.dialogs().shown().first())
                    .contains("is not the file that was copied"));
        QCOMPARE(storedClients(f.dataFolder()), clients);
        // A refused restore leaves no set-aside folder behind.
        QCOMPARE(foldersIn(f.dataFolder()), QStringList());
    }

    void restoreWaitsForTheOtherCopies()
    {
        Fixture first;
        first.start();
        QTemporaryDir dest;
        const QString copy = backUpDataFolder(first, dest.path());
        // A second copy of the program on the same program folder, still running when the first
        // restores.
        Fixture second(Fixture::Demo, first.programFolder());
        second.start();
        first.use();
        QCOMPARE(restoreThroughWindow(first, copy, true), QStringLiteral("Restore NOT done"));
        const QString refused = QStringLiteral("The tables were NOT restored. The tables in use "
                                               "are as they were.");
        QCOMPARE(first.dialogs().shown(Dialogs::Kind::Error), QStringList(refused));
        QVERIFY2(first.dialogs().detailOf(refused).contains("in use by another copy of Brelvan"),
                 qPrintable(first.dialogs().detailOf(refused)));
        // The refused restore made no set-aside folder.
        QCOMPARE(foldersIn(first.dataFolder()), QStringList());
        // this copy has its tables open again and works on
        Table::Dataset *names = first.form()->session().dataset("Names");
        QVERIFY(names->isOpen());
        names->first();
        // Editing and posting after the refusal shows the first copy still writes to its reopened
        // tables.
        names->edit();
        names->setValue("Surname", "Still Here");
        names->post();
        second.use();
        second.close();
    }

    void onTheLanServerTheListIsThisComputers()
    {
        Fixture f;
        f.writeIni("Detail", "IPaddr", "127.0.0.1:1"); // no server: the list needs none
        f.start();
        f.dialogs().answer(false); // do not quit
        // Switches to remote mode; the queued No answers the quit question.
        f.form()->menuAction("Remote (LAN) Data")->trigger();
        f.dialogs().clearShown();
        QTemporaryDir dest;
        inBackupWindow(f, [&](QWidget *w) {
            setDestination(w, dest.path());
            addInTree(w, f.dataFolder());
            click(w, "RestoreBtn");
        });
        // On the LAN server the restore is refused with this message, and the entry is kept out of
        // the data folder's Lists.
        QVERIFY(f.dialogs().shown().value(0).startsWith(
            "On the LAN server the tables are every computer's"));
        QCOMPARE(listOf(f).size(), 0);
        QSqlDatabase own = QSqlDatabase::addDatabase("QSQLITE", "own-list");
        // The list used here lives in "BackUp List/Brelvan.db" under the program folder, read
        // through a separately named SQLite connection.
        own.setDatabaseName(QDir(f.programFolder()).filePath("BackUp List/Brelvan.db"));
        QVERIFY(own.open());
        {
            QSqlQuery q(own);
            QVERIFY(q.exec("SELECT \"Folder\" FROM \"Lists\"") && q.next());
            QCOMPARE(q.value(0).toString(), QDir::toNativeSeparators(f.dataFolder()));
        }
        own.close();
        // The handle is dropped before removeDatabase, because Qt warns about removing a
        // connection that is still in use.
        own = QSqlDatabase();
        QSqlDatabase::removeDatabase("own-list");
    }

    void helpAndNoDestination()
    {
        Fixture f;
        f.start();
        inBackupWindow(f, [&](QWidget *w) {
            // With no destination, BackUp only tells the user to choose one; Help's text comes
            // second.
            setDestination(w, "");
            click(w, "BackUpBtn");
            click(w, "HelpBtn");
        });
        const QStringList shown = f.dialogs().shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0], QStringLiteral("Choose the destination folder first (Choose ...)."));
        QVERIFY(shown[1].startsWith(" ERRORS :\r\n\r\n  This software may only \"drill down\""
                                    "  1 Folder level,"));
    }
};

BRELVAN_TEST_MAIN(TestBackupWindow)
#include "tst_backupwindow.moc"
