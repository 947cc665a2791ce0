// The backup run of the backup window: the server's dump, then each chosen entry copied and
// checked, with progress; failures are told, never covered by "Copying Completed".

#include "tools/tbuaform.h"

#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/flashinglabel.h"
#include "platform/widgets/shapebutton.h"
#include "tools/foldercopy.h"
#include "tools/serverdump.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProgressBar>

namespace Brelvan {

namespace {

const QString yes = QStringLiteral("Yes");

} // namespace

bool TBUAForm::takesPart() const
{
    // the Always choice's hint speaks of "y": "y" counts as "Yes" there
    const QString always = m_list->text(QStringLiteral("Always")).trimmed();
    return m_list->text(QStringLiteral("BackUp")) == yes
           || (m_main.values().backupAlways
               && (always.compare(yes, Qt::CaseInsensitive) == 0
                   || always.compare(QLatin1String("y"), Qt::CaseInsensitive) == 0));
}

void TBUAForm::backUp()
{
    m_list->postIfEditing();
    const QString root = destination();
    if (root.isEmpty()) {
        dialogs().information(QStringLiteral("Choose the destination folder first (Choose ...)."));
        return;
    }
    if (!QFileInfo(root).isDir()) {
        dialogs().error(QStringLiteral("The destination folder %1 is not there.\r\n\r\nPlug in "
                                       "the drive, or choose another folder.")
                            .arg(QDir::toNativeSeparators(root)));
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_status->setFlashing(true);
    m_destLabel->setFlashing(true);
    m_backUpBtn->setCaptionColor(Qt::red);
    m_progress->setValue(0);
    QStringList failures;
    QStringList entries;
    try {
        if (m_main.session().mode() == DataSession::Mode::Remote)
            dumpServer(&failures);
        // every committed write into the tables' main file, so a copy of it is complete
        m_main.session().flush();
        m_list->disableControls();
        const int at = m_list->row();
        for (int r = 0; r < m_list->rowCount(); ++r) {
            m_list->moveTo(r);
            if (takesPart())
                entries << m_list->text(QStringLiteral("Folder"));
        }
        m_list->moveTo(at);
        m_list->enableControls();
        copyEntries(entries, &failures);
    } catch (const std::exception &e) {
        if (m_list->controlsDisabled())
            m_list->enableControls();
        failures << QString::fromUtf8(e.what());
    }
    m_progress->setValue(m_progress->maximum());
    showStatus(failures.isEmpty() ? QStringLiteral("Copying Completed")
                                  : QStringLiteral("Copying FAILED  -  nothing was lost, but "
                                                   "the BackUp is not complete"));
    m_status->setFlashing(false);
    m_destLabel->setFlashing(false);
    QApplication::restoreOverrideCursor();
    m_backUpBtn->setCaptionColor(Qt::white);
    if (!failures.isEmpty())
        dialogs().error(QStringLiteral("The BackUp did NOT complete:\r\n\r\n")
                        + failures.join(QStringLiteral("\r\n\r\n")));
}

void TBUAForm::copyEntries(const QStringList &entries, QStringList *failures)
{
    const QString root = destination();
    qint64 total = 0;
    for (const QString &e : entries)
        total += FolderCopy::sizeOf(QDir::fromNativeSeparators(e));
    qint64 before = 0;
    QElapsedTimer shown;
    shown.start();
    for (const QString &entry : entries) {
        const QString path = QDir::fromNativeSeparators(entry);
        if (copiesToSelf(path, root)) {
            failures->append(entry + QStringLiteral(" :  Can NOT copy folder to self !"));
            continue;
        }
        showStatus(QStringLiteral("Copying   ") + entry + QStringLiteral("  To  ")
                   + QDir::toNativeSeparators(root));
        FolderCopy copy;
        const bool ok = copy.copy(path, targetFolderOf(path, root), [&](qint64 done) {
            // a few repaints a second keep the window alive without slowing the copy
            if (shown.elapsed() >= 100) {
                if (total > 0)
                    m_progress->setValue(int((before + done) * 1000 / total));
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                shown.restart();
            }
            return true;
        });
        if (!ok)
            failures->append(entry + QStringLiteral(" :  ") + copy.error());
        before += FolderCopy::sizeOf(path);
        if (total > 0)
            m_progress->setValue(int(qMin(before, total) * 1000 / total));
    }
}

void TBUAForm::dumpServer(QStringList *failures)
{
    const Table::ServerAddress server = m_main.session().server();
    const QString file = ServerDump::fileFor(server, destination(), clock().now());
    showStatus(QStringLiteral("Copying   the server's tables  To  ")
               + QDir::toNativeSeparators(file));
    ServerDump dump;
    if (!dump.write(server, file))
        failures->append(QStringLiteral("The server's tables: ") + dump.error());
}

} // namespace Brelvan
