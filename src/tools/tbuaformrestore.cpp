// Restore in the backup window: a checked copy of the data folder's tables put back in place
// of the tables in use, with the session closed around it; and what the window shows while
// it works.

#include "tools/tbuaform.h"

#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/tablesrestore.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/shapebutton.h"
#include "tools/foldercopy.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

namespace Brelvan {

namespace {

// Shown in place of a restore when the session is Remote.
const QString serverRestoreText = QStringLiteral(
    "On the LAN server the tables are every computer's, so they are not put back from "
    "here while others may be working on them.\r\n\r\n"
    "A BackUp of the server is a dump in the folder \"Brelvan Server\" of the destination, "
    "with its manifest beside it. Check it with\r\n    brelvan-data verify-backup FILE\r\n"
    "then, with every copy of Brelvan closed, the server's keeper puts it back into a new, "
    "empty database with PostgreSQL's psql:\r\n    psql -h SERVER -d DATABASE -f FILE");

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

} // namespace

// Each setWorking(true) must be matched by a setWorking(false), because QApplication keeps a stack
// of override cursors. The bar starts at 0 and is filled when the work ends.
void TBUAForm::setWorking(bool working)
{
    if (working)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    m_status->setFlashing(working);
    m_destLabel->setFlashing(working);
    m_backUpBtn->setCaptionColor(working ? QColor(Qt::red) : QColor(Qt::white));
    m_progress->setValue(working ? 0 : m_progress->maximum());
}

// Updates come at most once every 100 ms, but an update with done at or past total is always
// shown, so the last value is never skipped. For example, with a maximum of 100, done 40 of total
// 80 sets 50. The product is taken in qint64 before dividing.
void TBUAForm::showProgress(qint64 done, qint64 total)
{
    // a few repaints a second keep the window alive without slowing the work
    if (m_progressShown.isValid() && m_progressShown.elapsed() < 100 && done < total)
        return;
    m_progressShown.start();
    if (total > 0)
        m_progress->setValue(int(qMin(done, total) * m_progress->maximum() / total));
    // while the tables are closed nothing else may run: only the bar is painted
    if (m_main.session().database())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    else
        m_progress->repaint();
}

// The dialog starts at the data folder's mirrored path under the destination when that folder
// exists, and otherwise at the destination itself. An empty answer ends restore.
QString TBUAForm::chooseBackup()
{
    // where a BackUp of the data folder would be, when there is one
    const QString dataFolder = m_main.session().dataFolder();
    QString start = destination();
    if (!start.isEmpty() && QFileInfo(mirroredPath(dataFolder, start)).isDir())
        start = mirroredPath(dataFolder, start);
    return dialogs().folder(QStringLiteral("Choose the BackUp copy of the data folder to "
                                           "restore"),
                            start);
}

// The bar's total is the size of the whole chosen folder. When the check finds no problems it
// returns true with nothing shown. Otherwise it reports the listed problems and leaves the tables
// untouched.
bool TBUAForm::checkBackup(TablesRestore &restore, const QString &backup)
{
    showStatus(QStringLiteral("Checking   ") + native(backup));
    setWorking(true);
    const qint64 total = FolderCopy::sizeOf(backup);
    const QStringList problems = restore.check(backup, [&](qint64 done) {
        showProgress(done, total);
        return true;
    });
    setWorking(false);
    if (problems.isEmpty())
        return true;
    showStatus(QStringLiteral("Restore NOT done  -  the BackUp does not match its manifest"));
    dialogs().error(QStringLiteral("%1 was NOT restored: it is not the BackUp its manifest "
                                   "lists, or holds no tables.\r\n\r\nThe tables in use are "
                                   "as they were.").arg(native(backup)),
                    problems.join(QStringLiteral("\r\n")));
    return false;
}

// The steps run in this order: post the list's edit, refuse on the server, choose, check, confirm,
// post every open edit, close the tables, restore, reopen. Each refusal before the close returns
// with the tables still open.
void TBUAForm::restore()
{
    m_list->postIfEditing();
    if (m_main.session().mode() == DataSession::Mode::Remote) {
        dialogs().information(serverRestoreText);
        return;
    }
    const QString dataFolder = m_main.session().dataFolder();
    const QString backup = chooseBackup();
    if (backup.isEmpty())
        return;
    TablesRestore restore;
    if (!checkBackup(restore, backup))
        return;
    if (!dialogs().confirm(
            QStringLiteral("%1 matches its manifest.\r\n\r\nIts tables will take the place of "
                           "the tables in %2, which are kept in a folder \"Replaced\" and the "
                           "date there.\r\n\r\nRestore the BackUp ?")
                .arg(native(backup), native(dataFolder))))
        return;

    // nothing typed may be lost, and the tables are closed here while their file is changed
    QStringList unsaved;
    // Every edit that fails to post is collected, and any one of them cancels the restore before a
    // table is closed.
    m_main.session().postEditing([&](const std::exception &e) {
        unsaved << QString::fromUtf8(e.what());
    });
    if (!unsaved.isEmpty()) {
        dialogs().error(QStringLiteral("A record being edited could not be saved, so nothing "
                                       "was restored."),
                        unsaved.join(QStringLiteral("\r\n")));
        return;
    }
    showStatus(QStringLiteral("Restoring   ") + native(backup) + QStringLiteral("  To  ")
               + native(dataFolder));
    setWorking(true);
    // The list is closed before the session closes its tables. After reopenTables it is bound
    // again to the new database, whether or not the restore succeeded, so the window keeps working
    // either way.
    m_list->close();
    m_main.session().closeAll();
    const qint64 total = restore.tableBytes();
    // The current time is passed along, and the confirm text above says it names the "Replaced"
    // folder that keeps the old tables.
    const bool done = restore.restore(dataFolder, clock().now(), [&](qint64 bytes) {
        showProgress(bytes, total);
        return true;
    });
    m_main.reopenTables();
    setWorking(false);
    // the list lives in the tables just put back
    m_list->setDatabase(m_main.session().database());
    // The list is opened only when reopening left the session with a database.
    if (m_list->database())
        m_list->open();
    if (!done) {
        showStatus(QStringLiteral("Restore NOT done"));
        dialogs().error(QStringLiteral("The tables were NOT restored. The tables in use are as "
                                       "they were."),
                        restore.error());
        return;
    }
    showStatus(QStringLiteral("Restore Completed"));
    QString told = QStringLiteral("The tables of %1 are back in %2.")
                       .arg(native(backup), native(dataFolder));
    // upgradedFrom() above zero adds the line about the older layout.
    if (restore.upgradedFrom() > 0)
        told += QStringLiteral(" They were moved forward from an older layout of the tables, "
                               "every record kept.");
    if (!restore.replacedFolder().isEmpty())
        told += QStringLiteral("\r\n\r\nThe tables they replaced are kept in %1.")
                    .arg(native(restore.replacedFolder()));
    dialogs().information(told);
}

} // namespace Brelvan
