/*
 * Runs the real main window in tests, inside a program folder of its own. It swaps in a fixed
 * clock, scripted dialogs, a recording report viewer, a per-user store and BRELVAN_HOME, and saves
 * the previous ones so the destructor can put them back. The constructor creates the data tables,
 * and demo rows when asked, unless tables already exist. start() then creates and shows TMainForm,
 * and reports() returns everything the program previewed or printed.
 */
#include "testing/fixture.h"

#include "data/demodata.h"
#include "data/schema.h"
#include "platform/desktop/clock.h"
#include "platform/report/exportwriters.h"
#include "platform/report/reportviewer.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/table/database.h"
#include "shell/tmainform.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace Brelvan::Testing {

namespace {

// Time moves only through setNow or wait, so the dates and times the program sees do not depend on
// when the test runs.
class FixedClock final : public Clock
{
public:
    QDateTime now() const override { return m_now; }
    // time moves on as the program waits, and the event loop keeps running
    void wait(int ms) override
    {
        m_now = m_now.addMSecs(ms);
        // Queued events and posted calls still run during a simulated wait, but no real time
        // passes.
        QCoreApplication::processEvents();
    }
    // A fixed starting moment, which setNow can replace.
    QDateTime m_now = QDateTime(QDate(2026, 3, 15), QTime(9, 30));
};

// Records every preview and print request in place of showing a window or sending to a printer.
class KeepingViewer final : public ReportViewer
{
public:
    void preview(const QString &formClass, const QString &title, const Document &doc) override
    {
        keep(formClass, title, doc, false);
    }
    void print(const QString &formClass, const QString &title, const Document &doc) override
    {
        keep(formClass, title, doc, true);
    }
    void keep(const QString &formClass, const QString &title, const Document &doc, bool printed)
    {
        // Only the page texts are kept. The flag tells a print apart from a preview.
        m_reports.append({formClass, title, doc.pageTexts(), printed});
        // to look at what a test printed: BRELVAN_REPORT_PDF_DIR=/some/folder
        const QString folder = qEnvironmentVariable("BRELVAN_REPORT_PDF_DIR");
        // a report with nothing to print (no envelope to address) writes no file
        if (!folder.isEmpty() && doc.pageCount() > 0) {
            // Every page from 0 to pageCount() - 1 is exported.
            QList<int> pages;
            for (int i = 0; i < doc.pageCount(); ++i)
                pages << i;
            QStringList files;
            QString error;
            // The count is taken after the append, so the first report is written as
            // "1-<formClass>.pdf".
            ExportWriters::writePdf(doc, pages,
                                    QDir(folder).filePath(QStringLiteral("%1-%2.pdf")
                                                              .arg(m_reports.size())
                                                              .arg(formClass)),
                                    files, error);
        }
    }
    QList<RenderedReport> m_reports;
};

} // namespace

struct Fixture::Impl
{
    std::unique_ptr<QTemporaryDir> dir;   // none when the test gave the folder
    QString folder;
    FixedClock clock;
    KeepingViewer viewer;
    std::unique_ptr<UserStore> store;
    Kind kind;
    // what was in force before, put back at the end
    Dialogs *previousDialogs = nullptr;
    Clock *previousClock = nullptr;
    ReportViewer *previousViewer = nullptr;
    UserStore *previousStore = nullptr;
    QByteArray previousHome;
};

Fixture::Fixture(Kind kind) : Fixture(kind, QString())
{
}

Fixture::Fixture(Kind kind, const QString &folder) : d(std::make_unique<Impl>())
{
    d->kind = kind;
    // Without a given folder, a temporary directory is made, and it is removed when Impl is
    // destroyed.
    if (folder.isEmpty()) {
        d->dir = std::make_unique<QTemporaryDir>();
        d->folder = d->dir->path();
    } else {
        d->folder = folder;
    }
    // These are captured before use() replaces them, so the destructor can restore them.
    d->previousDialogs = &dialogs();
    d->previousClock = &clock();
    d->previousViewer = &reportViewer();
    d->previousStore = &userStore();
    d->previousHome = qgetenv("BRELVAN_HOME");
    // a question nobody answered fails the test where it was asked, instead of hanging
    m_dialogs.setUnansweredHandler([](const QString &question) {
        // qFail records the failure at this file and line.
        QTest::qFail(qPrintable(QStringLiteral("unanswered: ") + question), __FILE__, __LINE__);
    });
    // The per-user store lives inside the program folder, so two fixtures on one folder share it,
    // as one user would.
    d->store = std::make_unique<UserStore>(QDir(d->folder).filePath(QStringLiteral("user.conf")));
    // The replacements must be in force before tables are made, so that the clock and BRELVAN_HOME
    // already point at this fixture.
    use();
    if (kind == NoDataFolder)
        return;
    const QString data = dataFolder();
    // If the database file already exists in the data folder, an earlier fixture over the same
    // folder has made the tables.
    if (QFileInfo::exists(QDir(data).filePath(QLatin1String(Table::Database::FileName))))
        return;   // a second copy over the first one's tables
    auto db = Table::Database::createFolder(data, brelvanSchema());
    if (kind == Demo) {
        // Demo rows are dated from the fixed clock's date, so they line up with what the program
        // later sees as today.
        fillDemoData(*db, d->clock.now().date());
        writeProgramFolderFiles(programFolder());
    }
    // The database is released before the ini is written and before any form opens the folder.
    db.reset();
    // Points the program at the "Data" subfolder, the same path that dataFolder() returns.
    writeIni(QStringLiteral("Detail"), QStringLiteral("DataStr"), QStringLiteral("Data"));
}

Fixture::~Fixture()
{
    // The close runs with this fixture's replacements in force, because another fixture may have
    // called use() since.
    if (m_form) {
        use();
        close();
    }
    installUserStore(d->previousStore);
    installDialogs(d->previousDialogs);
    installReportViewer(d->previousViewer);
    installClock(d->previousClock);
    // An empty saved value is treated as unset, so a variable that was set but empty is not
    // restored.
    if (d->previousHome.isEmpty())
        qunsetenv("BRELVAN_HOME");
    else
        qputenv("BRELVAN_HOME", d->previousHome);
}

void Fixture::use()
{
    installClock(&d->clock);
    installDialogs(&m_dialogs);
    installReportViewer(&d->viewer);
    installUserStore(d->store.get());
    // encodeName gives the path in the local file system encoding.
    qputenv("BRELVAN_HOME", QFile::encodeName(d->folder));
}

void Fixture::setNow(const QDateTime &now)
{
    // The next now() returns this value, and later waits add to it.
    d->clock.m_now = now;
}

void Fixture::writeIni(const QString &section, const QString &key, const QString &value)
{
    // Each call opens, changes and saves the program folder's brelvan.INI, so the value is on disk
    // before start() reads it.
    IniFile ini(programFolder() + QStringLiteral("brelvan.INI"));
    ini.writeString(section, key, value);
    ini.save();
}

void Fixture::writeUserValue(const QString &name, const QString &value)
{
    d->store->write(name, value);
    // Flushing makes the value visible to the store's next reader.
    d->store->flush();
}

void Fixture::start()
{
    use();
    m_form = std::make_unique<TMainForm>(AppValues::forFolder(d->folder));
    // When create() fails, the form is still kept, so running() can report its terminated state.
    if (!m_form->create())
        return;
    m_form->show();
    m_form->activateWindow();
    QApplication::setActiveWindow(m_form.get());
    // Lets the show and activation events be handled before the test goes on.
    QCoreApplication::processEvents();
}

QWidget *Fixture::mainForm() const
{
    return m_form.get();
}

bool Fixture::running() const
{
    return m_form && !m_form->terminated();
}

QString Fixture::programFolder() const
{
    // The trailing slash lets callers append file names directly.
    return QDir(d->folder).absolutePath() + QLatin1Char('/');
}

QString Fixture::dataFolder() const
{
    return programFolder() + QStringLiteral("Data");
}

QList<RenderedReport> Fixture::reports() const
{
    return d->viewer.m_reports;
}

void Fixture::close()
{
    if (!m_form)
        return;
    use();
    // Goes through closeEvent, as the close button does. The pending events are then handled
    // before the form is destroyed.
    m_form->close();
    QCoreApplication::processEvents();
    m_form.reset();
}

} // namespace Brelvan::Testing
