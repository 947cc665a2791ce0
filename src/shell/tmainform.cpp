/*
 * Builds the main window: a tab control with one placeholder widget per Page value, a menu bar
 * wired to the window's commands, and the subsystem pages that the create functions install.
 * create runs start-up in a fixed order (local mode, INI file, default date format, user store,
 * colours, Office boxes, caption, password, data session) and returns whether the program goes on.
 * The window holds the settings, the data session and an events object through which pages hear of
 * showing, activation, settings changes, closing and requests for today. Closing writes the INI
 * values, posts edited records, tells the pages and flushes the session. Destruction writes the
 * per-user store and closes every dataset.
 */
#include "shell/tmainform.h"

#include "books/bookspage.h"
#include "calc/loansmenu.h"
#include "clients/businesscards.h"
#include "clients/clientspage.h"
#include "data/formats.h"
#include "data/guard.h"
#include "diary/diarypage.h"
#include "inventory/inventorypage.h"
#include "payroll/wagespage.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"
#include "platform/settings/colortext.h"
#include "platform/settings/inifile.h"
#include "platform/settings/userstore.h"
#include "platform/table/database.h"
#include "platform/table/engineerror.h"
#include "platform/table/networkfolder.h"
#include "platform/widgets/shapebutton.h"
#include "office/officepage.h"
#include "shell/application.h"
#include "shell/exceptionlog.h"
#include "shell/helptopics.h"
#include "shell/manuals.h"
#include "shell/tconfigform.h"
#include "shell/tdirectform.h"
#include "shell/tmsgform.h"
#include "shell/tpassworddlg.h"
#include "trade/jobspage.h"
#include "trade/paintpage.h"
#include "tools/toolcommands.h"
#include "trade/quotespage.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QResizeEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>

#include <cmath>

namespace Brelvan {

namespace {

// Each page's tab: its object name and caption, in the order of Page.
const char *const pageNames[pageCount][2] = {
    {"TabDiary", "Diary"},   {"TabClients", "Clients"},   {"TabPaint", "Paint"},
    {"TabQuotes", "Quotes"}, {"TabJobs", "Jobs"},         {"TabExpenses", "Expenses"},
    {"TabIncome", "Income"}, {"TabInventory", "Inventory"}, {"TabWages", "Wages"},
    {"TabOffice", "Office"},
};

// Object names of the grids whose column headers the width scaler resizes. onShown skips any name
// findChild does not find.
const char *const scaledGrids[] = {"NamesGrid",  "PaintGrid",  "QuoteGrid",
                                   "JobsGrid",   "JobsGrid2",  "ExpendGrid",
                                   "IncomeGrid", "InventGrid", "WagesGrid"};

// Shown before switching to remote data, and with the current address.
const QString remoteReminder = QStringLiteral("Reminder :- LAN Server must be active !");


} // namespace

TMainForm::TMainForm(const AppValues &values, QWidget *parent)
    : QMainWindow(parent), m_values(values)
{
    setObjectName(QStringLiteral("TMainForm"));
    m_settings.setLettersFolder(m_values.lettersFolder);
    // Tabs are built before the menu, and pages are installed after both, so the installers find
    // the tabs and the menu bar in place.
    buildPages();
    buildMenu();
    installPages();
    // Connected after installPages, so m_office exists whenever this slot runs.
    connect(&m_events, &MainEvents::settingsChanged, this, [this] { applyColours(); });
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusBar1"));
    setStatusBar(status);
    resize(1024, 768);
}

TMainForm::~TMainForm()
{
    // destruction: the per-user values from the Office boxes and the held values
    boxesToSettings();
    const QString failure = m_settings.writeUserStore(userStore());
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
    // Datasets are closed last, after the user store is written.
    m_session.closeAll();
}

void TMainForm::buildPages()
{
    m_pages = new QTabWidget(this);
    m_pages->setObjectName(QStringLiteral("PageControl"));
    m_pages->setDocumentMode(true);
    m_pages->tabBar()->setStyleSheet(QStringLiteral(
        "QTabBar::tab { min-width: 70px; height: 20px; font-family: Georgia; font-weight: bold;"
        " padding: 0 6px; border: 1px solid #808080; border-radius: 3px; margin: 2px;"
        " background: #d8d8d8; }"
        "QTabBar::tab:selected { background: #ffffff; }"
        "QTabBar::tab:hover { background: #f0f0a0; }"));
    // Tabs are added in Page order, so int(page) is the tab index used by tab, setPageVisible and
    // goToPage.
    for (const auto &names : pageNames) {
        auto *page = new QWidget;
        page->setObjectName(QString::fromLatin1(names[0]));
        m_pages->addTab(page, QString::fromLatin1(names[1]));
    }
    setCentralWidget(m_pages);
}

void TMainForm::installPages()
{
    // one line per page class: createXxxPage(*this);
    DiaryPage *diary = createDiaryPage(*this);
    // The Diary page pointer is kept for appendToDiary, so appending works only once this line has
    // run.
    setDiaryAppender([diary](const QString &lines) { diary->appendToDay(lines); });
    createClientsPage(*this);
    createBooksPages(*this);
    createPaintPage(*this);
    createQuotesPage(*this);
    createJobsPage(*this);
    createInventoryPage(*this);
    createWagesPage(*this);
    m_office = createOfficePage(*this);
    // the business cards are a client printout that the Diary and Office pages offer
    const std::pair<const char *, bool> cards[] = {{"BusCardBtn", false}, {"BusCardBtn2", true}};
    for (const auto &[name, cuttingLines] : cards) {
        auto *button = findChild<ShapeButton *>(QLatin1String(name));
        // A button that no installed page created is skipped, and the other one is still wired.
        if (!button)
            continue;
        // A plain copy of the structured binding, captured by value into the lambda.
        const bool lines = cuttingLines;
        connect(button, &ShapeButton::clicked, this, guardedSlot([this, button, lines] {
            // The highlight takes the gradient colours in reverse order.
            button->flipHighlight(m_settings.color(QStringLiteral("Grad2Str")),
                                  m_settings.color(QStringLiteral("Grad1Str")));
            previewBusinessCards(*this, lines);
        }));
        button->setEnabled(true);
    }
}

QWidget *TMainForm::tab(Page page) const
{
    return m_pages->widget(int(page));
}

void TMainForm::setPageVisible(Page page, bool visible)
{
    // Hiding a tab keeps its index, so Page values still map to the same widgets.
    m_pages->setTabVisible(int(page), visible);
}

void TMainForm::buildMenu()
{
    QMenuBar *bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    // add makes one action. A member-function handler is connected through guarded, while a
    // nullptr handler leaves the action disabled. The branch is picked at compile time from the
    // handler's type.
    auto add = [this](QMenu *menu, const char *caption, auto handler) {
        QAction *a = menu->addAction(QString::fromLatin1(caption));
        if constexpr (std::is_same_v<decltype(handler), std::nullptr_t>)
            a->setEnabled(false); // comes with the subsystem that owns it
        else
            connect(a, &QAction::triggered, this, [this, handler] { guarded([&] { (this->*handler)(); }); });
        return a;
    };
    // later has type std::nullptr_t, so passing it picks add's disabled branch.
    auto later = nullptr;

    QMenu *file = bar->addMenu(QStringLiteral("File"));
    add(file, "Backup Folders", &TMainForm::backupFolders);
    QAction *save = file->addAction(QStringLiteral("Save"));
    // Save shows a help text rather than saving anything.
    connect(save, &QAction::triggered, this, [this] { showHelp(saveHelpText()); });
    QAction *exit = file->addAction(QStringLiteral("Exit"));
    // Exit goes through close, so the closeEvent sequence runs.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    add(file, "UpDater", &TMainForm::upDater);

    QAction *calc = bar->addAction(QStringLiteral("Calculator"));
    connect(calc, &QAction::triggered, this, [this] { guarded([&] { calculator(); }); });
    // served by the Diary page, which enables it
    m_calendarAction = bar->addAction(QStringLiteral("Calendar"));
    m_calendarAction->setEnabled(false);

    QMenu *config = bar->addMenu(QStringLiteral("Configure"));
    add(config, "Colors", &TMainForm::colours);
    // Kept so localData and remoteData can enable or disable the folder command.
    m_folderAction = add(config, "Data Folder", &TMainForm::dataFolder);
    add(config, "Program", &TMainForm::configureProgram);
    config->addSeparator();
    add(config, "Remote IP Address", &TMainForm::remoteAddress);
    m_localAction = add(config, "Local Data", &TMainForm::localData);
    m_remoteAction = add(config, "Remote (LAN) Data", &TMainForm::remoteData);
    // The two actions work as a hand-kept choice: each command checks itself and unchecks the
    // other. Local starts checked, matching startInLocalMode.
    m_localAction->setCheckable(true);
    m_remoteAction->setCheckable(true);
    m_localAction->setChecked(true);
    config->addSeparator();
    add(config, "Modify Records", &TMainForm::modifyRecords);
    add(config, "UpDate", &TMainForm::upDate);

    QMenu *demo = bar->addMenu(QStringLiteral("Demo"));
    for (const char *c : {"Client Filtering", "Expense Filtering", "Record Entry",
                          "Period Dissection", "Quoting"})
        add(demo, c, later);
    QMenu *filter = bar->addMenu(QStringLiteral("Filter"));
    for (const char *c : {"Clients Dual Field Filtering", "Expenses Dual Field Filtering",
                          "Income Dual Field Filtering", "Inventory Dual Field Filtering",
                          "Wages Dual Field Filtering"})
        add(filter, c, later);
    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    for (const HelpTopic &t : helpTopics()) {
        QAction *a = help->addAction(t.caption);
        // Each action keeps its own topic text by value.
        connect(a, &QAction::triggered, this, [this, text = t.text] { showHelp(text); });
    }
    QMenu *loans = bar->addMenu(QStringLiteral("Loans"));
    for (const LoansCommand &c : loansCommands()) {
        QAction *a = loans->addAction(QString::fromLatin1(c.caption));
        connect(a, &QAction::triggered, this,
                [this, open = c.open] { guarded([&] { open(*this); }); });
    }
    QMenu *manuals = bar->addMenu(QStringLiteral("Manuals"));
    for (const ManualCommand &m : manualCommands()) {
        QAction *a = manuals->addAction(QString::fromLatin1(m.caption));
        // The command is copied into the lambda, so it outlives the loop.
        connect(a, &QAction::triggered, this, [this, m] { guarded([&] { openManual(*this, m); }); });
    }
    QMenu *password = bar->addMenu(QStringLiteral("Password"));
    add(password, "Change", &TMainForm::changePassword);
    QAction *tools = bar->addAction(QStringLiteral("Tools"));
    connect(tools, &QAction::triggered, this, [this] { guarded([&] { recordRepair(); }); });
    QAction *aboutAction = bar->addAction(QStringLiteral("About"));
    connect(aboutAction, &QAction::triggered, this, [this] { about(); });
    QAction *email = bar->addAction(QStringLiteral("Email"));
    // Created but hidden, so it takes no room on the menu bar.
    email->setVisible(false);
}

// Searches one level of submenus only. The first action whose text equals caption wins, and the
// result is nullptr when none does.
QAction *TMainForm::menuAction(const QString &caption) const
{
    // the top-level commands, then the commands of each menu
    for (QAction *a : menuBar()->actions()) {
        if (a->text() == caption)
            return a;
        if (QMenu *menu = a->menu()) {
            for (QAction *b : menu->actions()) {
                if (b->text() == caption)
                    return b;
            }
        }
    }
    return nullptr;
}

bool TMainForm::create()
{
    // Order matters: colours, Office boxes and caption need the settings read first. The password
    // is asked before any data is opened, and a refused or cancelled password ends the program
    // without opening the session.
    startInLocalMode();
    readIniFile();
    setDefaultDateFormat();
    readUserStore();
    applyColours();
    settingsToBoxes();
    setCaption();
    if (!askStartUpPassword()) {
        terminate();
        return false;
    }
    openDataSession();
    // openDataSession may itself call terminate when the user quits after a failed open, hence the
    // check of m_terminated.
    return !m_terminated;
}

void TMainForm::startInLocalMode()
{
    m_session.setMode(DataSession::Mode::Local);
    ExceptionLog::setFile(m_values.logFile);
}

void TMainForm::readIniFile()
{
    // the Font section, then Detail
    const auto ini = openIniFile(m_values.settingsFile);
    const QString failure = m_settings.readIni(*ini);
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
}

void TMainForm::setDefaultDateFormat()
{
    // The start-up format. onActivated replaces it with the settings' format on the first
    // activation.
    setShortDateFormat(QStringLiteral("dd/MM/yyyy"));
}

void TMainForm::readUserStore()
{
    const QString failure = m_settings.readUserStore(userStore());
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
}

void TMainForm::setCaption()
{
    setWindowTitle(QStringLiteral("Brelvan - ") + m_settings.value(QStringLiteral("NameStr")));
}

bool TMainForm::askStartUpPassword()
{
    const QString password = m_settings.value(QStringLiteral("EntryStr"));
    // An empty EntryStr means no password is set, so start-up goes on without a prompt.
    if (password.isEmpty())
        return true;
    TPasswordDlg dlg(password, m_settings.color(QStringLiteral("Grad2Str")), this);
    dlg.exec();
    // Both must hold, so cancelling the dialog also ends start-up.
    return !dlg.loginFailed() && dlg.result() == QDialog::Accepted;
}

void TMainForm::postEditingDatasets()
{
    // each failure is logged and shown on its own, so one refused post keeps no other unsaved
    m_session.postEditing([](const std::exception &e) {
        ExceptionLog::report(QString::fromUtf8(e.what()));
    });
}

void TMainForm::applyColours()
{
    // the Office page's panels and buttons; the pages dress their own on settingsChanged
    m_office->setColours(m_settings.color(QStringLiteral("Grad1Str")),
                         m_settings.color(QStringLiteral("Grad2Str")),
                         m_settings.color(QStringLiteral("Grad3Str")));
}

void TMainForm::settingsToBoxes()
{
    m_office->readSettings(m_settings);
}

void TMainForm::boxesToSettings()
{
    m_office->writeSettings(m_settings);
}

void TMainForm::openDataSession()
{
    // reopening closes every dataset: a record being edited is saved first, not dropped
    postEditingDatasets();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString tables;   // where the tables are, for the detail of a failure
    if (m_session.mode() == DataSession::Mode::Local) {
        // The stored DataStr becomes a folder path here. dataFolder stores the value that
        // dataStrFor gives for a chosen path.
        const QString folder = m_values.dataFolderOf(m_settings.value(QStringLiteral("DataStr")));
        m_session.setDataFolder(folder);
        tables = QStringLiteral("Data file: ")
                 + QDir::toNativeSeparators(QDir(folder).filePath(
                     QLatin1String(Table::Database::FileName)));
        QString fs;
        if (Table::isNetworkFileSystem(folder, &fs)) {
            // SQLite's locks are not safe across a network file system
            QApplication::restoreOverrideCursor();
            dialogs().warning(QStringLiteral(
                "The data folder %1 is on a network file system (%2).\r\n\r\nOnly one copy "
                "of Brelvan may use it at a time. For several copies on a network use the LAN "
                "server: Configure, Remote (LAN) Data.").arg(folder, fs));
            QApplication::setOverrideCursor(Qt::WaitCursor);
        }
    } else {
        const Table::ServerAddress server =
            serverAddressOf(m_settings.value(QStringLiteral("IPaddr")));
        m_session.setServer(server);
        // Example: "Server: host:port, database name", built from the address parsed out of
        // IPaddr.
        tables = QStringLiteral("Server: %1:%2, database %3")
                     .arg(server.host).arg(server.port).arg(server.database);
    }
    const QString failure = m_session.open();
    QApplication::restoreOverrideCursor();
    if (!failure.isEmpty()) {
        QString detail = failure + QStringLiteral("\n\n") + tables;
        QString logError;
        // When the log cannot be written, its error is added to the detail the user sees.
        if (!ExceptionLog::append(failure, &logError))
            detail += QStringLiteral("\n\n") + logError;
        // Only the first line of the failure goes to the status bar.
        statusBar()->showMessage(failure.section(QLatin1Char('\n'), 0, 0));
        dialogs().information(QStringLiteral("Sorry, Nobody Home"), detail);
        // Declining keeps the program running after the failed open, and the data commands can
        // reopen it later.
        if (dialogs().confirm(QStringLiteral("Do you wish to Quit ?")))
            terminate();
    }
}

void TMainForm::terminate()
{
    m_terminated = true;
    m_closed = true; // ending this way runs no close sequence
    // Queued, so quit takes effect once control returns to the event loop and create can return
    // first.
    QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // Hiding, not closing, and m_closed is already set, so closeEvent writes nothing.
    if (isVisible())
        hide();
}

void TMainForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // onShown runs only on the first show.
    if (m_shown)
        return;
    m_shown = true;
    guarded([this] { onShown(); });
}

void TMainForm::onShown()
{
    // the width the resize rule scales from
    const int shownWidth = width();
    m_session.findCounters();
    m_office->setTaxLabel(m_settings.value(QStringLiteral("TIN/ABN#")));
    goToPage(Page::Diary);
    // each page brings itself to its full record set (and its last record) here
    emit m_events.shown();
    // every resize scales from the widths the pages have set up by now
    QList<QHeaderView *> headers;
    for (const char *name : scaledGrids) {
        if (auto *grid = findChild<QTableView *>(QString::fromLatin1(name)))
            headers << grid->horizontalHeader();
    }
    QList<QWidget *> boxes;
    for (const char *name : {"ABN", "Addr1", "Addr2", "Addr3", "Addr4", "Addr5", "Addr6"})
        boxes << m_office->edit(QString::fromLatin1(name));
    // The scaler gets the first-shown width, the found grid headers and seven Office edits.
    m_widthScaler.start(shownWidth, headers, boxes);
}

void TMainForm::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    // Only activation that gives this window focus, after the first show and before closing, runs
    // onActivated.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_shown && !m_closed)
        guarded([this] { onActivated(); });
}

void TMainForm::onActivated()
{
    emit m_events.activated();
    m_settings.normaliseDateFormat();
    // a date format chosen in the configuration window waits for the next start
    if (!m_dateFormatSet) {
        // Set once, so later activations leave the format alone.
        m_dateFormatSet = true;
        setShortDateFormat(m_settings.qtDateFormat());
    }
}

void TMainForm::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    // Each resize passes the new width to the scaler.
    m_widthScaler.follow(event->size().width());
}

void TMainForm::writeIniAtClose()
{
    // The Office boxes go into the settings first, so the INI file gets what is on screen.
    boxesToSettings();
    const auto ini = openIniFile(m_values.settingsFile);
    const QString failure = m_settings.writeIniAtClose(*ini);
    if (!failure.isEmpty())
        dialogs().error(failure, m_settings.failureDetail());
}

void TMainForm::closeEvent(QCloseEvent *event)
{
    // A second close, or one after terminate, closes without writing again.
    if (m_closed) {
        QMainWindow::closeEvent(event);
        return;
    }
    m_closed = true;
    // The sequence runs in order: INI values first, then edits posted, then the pages' closing
    // work, then the session flush.
    guarded([this] { writeIniAtClose(); });
    postEditingDatasets();
    // the pages' part (the diary's source, the to-do list)
    emit m_events.closing();
    guarded([this] { m_session.flush(); });
    QMainWindow::closeEvent(event);
}

void TMainForm::goToPage(Page page)
{
    m_pages->setCurrentIndex(int(page));
}

QString TMainForm::ownerText(const QString &edit) const
{
    // The text of the named Office edit.
    return m_office->text(edit);
}

FontChoice TMainForm::ownerFont(const QString &edit) const
{
    return m_office->fontOf(edit);
}

void TMainForm::reopenTables()
{
    // Reopening in the current mode, then pages are asked to go to today.
    openDataSession();
    emit m_events.todayRequested();
}

void TMainForm::appendToDiary(const QString &lines)
{
    // the Diary page owns the day's note and the calendar it is positioned by
    if (m_diaryAppender)
        m_diaryAppender(lines);
}

void TMainForm::showHelp(const QString &text)
{
    // The text is held in m_values.helpMessage, which the message form is given.
    m_values.helpMessage = text;
    TMsgForm form(*this, m_values.helpMessage, this);
    form.exec();
}

void TMainForm::showStatus(const QString &text)
{
    // An empty text leaves the current message in place.
    if (!text.isEmpty())
        statusBar()->showMessage(text);
}

// --- menu commands ---------------------------------------------------------------------

void TMainForm::localData()
{
    m_localAction->setChecked(true);
    m_remoteAction->setChecked(false);
    m_session.setMode(DataSession::Mode::Local);
    openDataSession();
    // The data-folder command applies only in local mode.
    m_folderAction->setEnabled(true);
    emit m_events.todayRequested();
}

void TMainForm::remoteData()
{
    dialogs().information(remoteReminder);
    m_remoteAction->setChecked(true);
    m_localAction->setChecked(false);
    m_session.setMode(DataSession::Mode::Remote);
    openDataSession();
    m_folderAction->setEnabled(false);
    emit m_events.todayRequested();
}

void TMainForm::remoteAddress()
{
    dialogs().information(QStringLiteral("Current IP Address For Remote (LAN Server) Data is  ")
                          + m_settings.value(QStringLiteral("IPaddr")) + QStringLiteral("\r\n\r\n")
                          + remoteReminder);
    if (!dialogs().confirm(QStringLiteral("Do you wish to change this IP Address ?")))
        return;
    // The INI default serves both as the example in the prompt and as the starting answer.
    const QString preset = AppSettings::iniDefault(QStringLiteral("IPaddr"));
    const auto answer = dialogs().input(
        QStringLiteral("Input New Server IP Address"),
        QStringLiteral("Address format  nnn.nnn.nnn.nnn   eg.  ") + preset, preset);
    // Cancel leaves the address and the data mode as they were
    if (!answer)
        return;
    m_settings.setValue(QStringLiteral("IPaddr"), answer->trimmed());
    // Switches to remote mode and reopens with the new address.
    remoteData();
}

void TMainForm::dataFolder()
{
    TDirectForm form(m_session.dataFolder(), m_settings.color(QStringLiteral("Grad1Str")),
                     m_settings.color(QStringLiteral("Grad2Str")),
                     m_settings.color(QStringLiteral("Grad3Str")), this);
    form.exec();
    // the folder chosen is the folder opened, wherever it is (a USB stick, say)
    const QString path = form.selectedPath();
    // An empty choice keeps the stored DataStr, and the session is still reopened with it.
    if (path.isEmpty())
        dialogs().error(QStringLiteral("Ensure Data Files Exist "));
    else
        m_settings.setValue(QStringLiteral("DataStr"), m_values.dataStrFor(path));
    openDataSession();
    goToPage(Page::Diary);
    emit m_events.todayRequested();
}

void TMainForm::changePassword()
{
    // Cancel gives an empty string through value_or, which matches only when no password is set.
    const QString current = dialogs()
                                .input(QStringLiteral("Enter Your Current Password"),
                                       QStringLiteral("Enter (CASE SENSITIVE) Password"), QString())
                                .value_or(QString());
    if (current != m_settings.value(QStringLiteral("EntryStr"))) {
        dialogs().information(QStringLiteral("The Password given is incorrect"));
        return;
    }
    const QString first = dialogs()
                              .input(QStringLiteral("Enter New (case sensitive) Password"),
                                     QStringLiteral("Enter New Password"), QString())
                              .value_or(QString());
    const QString second = dialogs()
                               .input(QStringLiteral("Confirm (case sensitive) New Password"),
                                      QStringLiteral("Re-Enter New Password"), QString())
                               .value_or(QString());
    // Two cancelled or empty entries match, so the password becomes empty.
    if (first != second) {
        dialogs().information(QStringLiteral("The Password Was NOT changed "));
        return;
    }
    m_settings.setValue(QStringLiteral("EntryStr"), first);
    dialogs().information(QStringLiteral("The Password has been changed.\r\n\r\nA non-existant "
                                         "password stops the software startup prompt from "
                                         "appearing."));
}

void TMainForm::upDater()
{
    // Looked for in the current working directory, not the program's path.
    const QString updater = QDir::current().filePath(QStringLiteral("UpDater.Exe"));
    if (!QFileInfo::exists(updater)) {
        dialogs().information(QStringLiteral(
            "The UpDater program was not found.\r\n\r\nDownload UpDater.Exe from the Tamblow "
            "web site and place it in the program's folder, then choose UpDater again."));
        return;
    }
    if (!dialogs().confirm(QStringLiteral("Close and then use the UpGrader program (which opens "
                                          "now) to download the product update?")))
        return;
    if (!shell().run(updater)) {
        dialogs().error(QStringLiteral("The UpDater program could not be started."));
        return;
    }
    // close runs the closeEvent sequence before the program ends.
    close();
}

void TMainForm::upDate()
{
    // Unlike upDater, runs without an existence check or confirmation.
    const QString updater = QDir::current().filePath(QStringLiteral("UpDater.exe"));
    if (!shell().run(updater)) {
        dialogs().error(QStringLiteral("The UpDater program could not be started."));
        return;
    }
    close();
}

void TMainForm::configureProgram()
{
    TConfigForm form(m_settings, m_values.settingsFile, this);
    // The dialog writes its stores as it closes, before settingsChanged is emitted.
    form.exec();
    // the grids' titles follow at once
    emit m_events.settingsChanged();
    dialogs().information(QStringLiteral(
        "If Grid Columns were previously moved, or if you have made configuration changes, "
        "then it will be necessary to re-start this program for those changes to take "
        "effect."));
}

void TMainForm::calculator()
{
    const QString program = findCalculator();
    // A failed search skips the run, and a failed run gives the same message.
    if (program.isEmpty() || !shell().run(program))
        dialogs().information(QStringLiteral("No calculator program was found on this system."));
}

void TMainForm::about()
{
    dialogs().information(aboutText());
}

void TMainForm::backupFolders()
{
    // the tables on disk complete before anything is copied; the datasets stay open
    postEditingDatasets();
    showBackup(*this);
}

void TMainForm::colours()
{
    showColours(*this);
}

void TMainForm::modifyRecords()
{
    Brelvan::modifyRecords(*this);
}

void TMainForm::recordRepair()
{
    // Pending edits in these three tables are posted whichever tab is current, even when the
    // command then declines.
    for (const char *name : {"Names", "Expend", "Income"}) {
        if (Table::Dataset *ds = m_session.dataset(QString::fromLatin1(name)))
            ds->postIfEditing();
    }
    // The current tab index read back as a Page, which holds because tabs were added in Page
    // order.
    const auto page = Page(m_pages->currentIndex());
    if (page != Page::Clients && page != Page::Expenses && page != Page::Income) {
        dialogs().information(QStringLiteral("Only applies to Clients, Expenses and Income "
                                             "databases.  Go to Clients, Expenses or Income "
                                             "Tab."));
        return;
    }
    showDataManagement(*this, page);
}

} // namespace Brelvan
