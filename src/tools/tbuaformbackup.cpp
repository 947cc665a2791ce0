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

#include <QDir>
#include <QFileInfo>

namespace Brelvan {

namespace {

// BackUp has to be exactly "Yes", with capitals, but the Always field is compared without regard
// to case.
const QString yes = QStringLiteral("Yes");

} // namespace

// Reads only the list's current row, so the caller must move to each row first. An entry takes
// part when BackUp is exactly "Yes", or when the backupAlways value is on and Always, trimmed, is
// "yes" or "y" in any case. For example, BackUp "yes" with backupAlways off is left out.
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
    // An edit in progress in the list is posted first, so that the BackUp, Always and Folder
    // fields read below hold what was typed.
    m_list->postIfEditing();
    const QString root = destination();
    if (root.isEmpty()) {
        dialogs().information(QStringLiteral("Choose the destination folder first (Choose ...)."));
        return;
    }
    // A folder that is no longer there, such as one on an unplugged drive, stops the run before
    // the cursor or the labels change.
    if (!QFileInfo(root).isDir()) {
        dialogs().error(QStringLiteral("The destination folder %1 is not there.\r\n\r\nPlug in "
                                       "the drive, or choose another folder.")
                            .arg(QDir::toNativeSeparators(root)));
        return;
    }
    setWorking(true);
    QStringList failures;
    QStringList entries;
    // Any std::exception from the dump, flush, walk or copies becomes one more failure line, so
    // setWorking(false) and the report below still run.
    try {
        if (m_main.session().mode() == DataSession::Mode::Remote)
            dumpServer(&failures);
        // this copy's writes first; the copy then checks the tables were written out whole
        m_main.session().flush();
        m_list->disableControls();
        // The walk over the rows moves the list's cursor, so the row the user was on is kept here
        // and returned to afterwards.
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
        // A throw during the walk leaves the controls disabled, so they are enabled here.
        if (m_list->controlsDisabled())
            m_list->enableControls();
        failures << QString::fromUtf8(e.what());
    }
    setWorking(false);
    showStatus(failures.isEmpty() ? QStringLiteral("Copying Completed")
                                  : QStringLiteral("Copying FAILED  -  nothing was lost, but "
                                                   "the BackUp is not complete"));
    if (!failures.isEmpty())
        dialogs().error(QStringLiteral("The BackUp did NOT complete:\r\n\r\n")
                        + failures.join(QStringLiteral("\r\n\r\n")));
}

// The total counts each entry's size twice, once for the copy and once for the check. For example,
// entries of 10 and 30 bytes give a total of 80. While the second entry runs, its progress is 20 +
// min(done, 60), so the bar never runs past that entry's share.
void TBUAForm::copyEntries(const QStringList &entries, QStringList *failures)
{
    const QString root = destination();
    // each byte is read twice: copied, then checked on the destination
    qint64 total = 0;
    for (const QString &e : entries)
        total += 2 * FolderCopy::sizeOf(QDir::fromNativeSeparators(e));
    qint64 before = 0;
    for (const QString &entry : entries) {
        const QString path = QDir::fromNativeSeparators(entry);
        const qint64 work = 2 * FolderCopy::sizeOf(path);
        // A refused entry still adds its share to before, so the next entries' progress starts
        // where it would have.
        if (copiesToSelf(path, root)) {
            failures->append(entry + QStringLiteral(" :  Can NOT copy folder to self !"));
            before += work;
            continue;
        }
        showStatus(QStringLiteral("Copying   ") + entry + QStringLiteral("  To  ")
                   + QDir::toNativeSeparators(root));
        FolderCopy copy;
        const bool ok = copy.copy(path, targetFolderOf(path, root), [&](qint64 done) {
            showProgress(before + qMin(done, work), total);
            return true;
        });
        if (!ok)
            failures->append(entry + QStringLiteral(" :  ") + copy.error());
        before += work;
        showProgress(before, total);
    }
}

// The dump's file name is built from the server, the destination and the current time. A failed
// write is recorded, but the entry copies still run afterwards.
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
