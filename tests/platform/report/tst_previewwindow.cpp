/*
 * Drives the print preview window, its export dialog and the report viewer hook through their
 * widgets, checking what they ask of the user, what they write to disk, what they open and what
 * they mail. ScriptedDialogs and RecordingShell are installed as the global dialog and shell hooks
 * before each test and removed after it, so every chooser, question and message can be answered
 * and recorded. Some tests install no shell, so the system shell runs and StandInMailer records
 * what it was given. threePages and tanakasInvoice build the two documents: a titled list and a
 * document whose info names its files and its e-mail.
 */
#include "../../standinmailer.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"
#include "platform/report/memorysource.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"
#include "platform/report/ui/exportdialog.h"
#include "platform/report/ui/pageview.h"
#include "platform/report/ui/previewviewer.h"
#include "platform/report/ui/previewwindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Brelvan;

namespace {

// Answers file choosers from a queue and keeps every message and caption asked.
class ScriptedDialogs : public Dialogs
{
public:
    // Queue of chooser answers, taken from the front; an empty string acts as a cancelled chooser,
    // and an empty queue stops the whole run through qFatal.
    QStringList paths;
    // Everything put before the user, in order: each message, question and input caption, plus,
    // for a save chooser, the proposed file name followed by its caption.
    QStringList shown;
    // Filter string of each file chooser, in the order asked, so tests can check which format was
    // offered.
    QStringList filters;
    QList<bool> answers; // Yes or No to the questions, in turn; No when none is left

    void message(Kind, const QString &text, const QString &) override { shown.append(text); }
    bool confirm(const QString &text, const QString &) override
    {
        shown.append(text);
        // Consumes one answer per question, so a test queues exactly as many as it expects to be
        // asked.
        return !answers.isEmpty() && answers.takeFirst();
    }
    std::optional<QString> input(const QString &caption, const QString &, const QString &) override
    {
        shown.append(caption);
        // Every input request is treated as cancelled.
        return std::nullopt;
    }
    QString openFile(const QString &caption, const QString &, const QString &filter,
                     const QString &) override
    {
        return next(caption, filter);
    }
    QString saveFile(const QString &caption, const QString &, const QString &filter,
                     const QString &fileName) override
    {
        // The proposed name is recorded before next adds the caption, so each save chooser
        // contributes two entries, such as "Client List.brp" then "Save Report".
        shown.append(fileName);
        return next(caption, filter);
    }
    std::optional<FontChoice> font(const FontChoice &) override { return std::nullopt; }
    std::optional<QColor> colour(const QColor &) override { return std::nullopt; }
    QString folder(const QString &, const QString &) override { return {}; }

private:
    QString next(const QString &caption, const QString &filter)
    {
        shown.append(caption);
        filters.append(filter);
        if (paths.isEmpty())
            qFatal("unanswered file chooser: %s", qPrintable(caption));
        return paths.takeFirst();
    }
};

// Records every target opened and every message mailed; canOpen and canMail choose whether those
// calls report success or NoProgram.
class RecordingShell : public Shell
{
public:
    QStringList opened;
    bool canOpen = true;
    bool open(const QString &target) override
    {
        opened.append(target);
        return canOpen;
    }
    bool run(const QString &, const QStringList &) override { return true; }
    bool copyFolder(const QString &, const QString &) override { return true; }
    QList<MailMessage> mailed;
    bool canMail = true;
    ShellOutcome mail(const MailMessage &message) override
    {
        mailed.append(message);
        return {canMail ? ShellOutcome::Started : ShellOutcome::NoProgram, {}};
    }
};

// The invoice of one client, as the program names it for its files and its e-mail.
Document tanakasInvoice()
{
    // The source is a local, so the report is rendered before it goes out of scope; only the
    // rendered Document is returned.
    MemorySource source({{{"Name", "Painting the front fence"}}});
    Report r;
    r.setReportTitle(" Single client with more than one records to process.").source(&source);
    // A fixed time for now() keeps the rendered pages the same on every run.
    r.now(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    r.detail().height(5).field(0, 0, 100, 5, "Name");
    Document doc = r.render();
    // The tests show these fields at work: the first three give the file name "Invoice 36 Tanaka",
    // the kind, number and fifth field give the mail subject, the fourth is the recipient and the
    // last is the body.
    doc.setInfo({"Invoice", "36", "Tanaka", "yuki.tanaka@example.com.au", "Coastline Painting",
                 "Please find the attached document."});
    return doc;
}

// Runs a helper program and returns only its standard output, waiting at most 30 seconds; a
// program that cannot start yields an empty string.
QString run(const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

Document threePages()
{
    // 130 detail rows of height 5 fill three pages, which the tests rely on as "Page 1 of 3".
    QList<QVariantMap> rows;
    for (int i = 1; i <= 130; ++i)
        rows.append({{"Name", QString("Row %1").arg(i)}});
    MemorySource source(rows);
    Report r;
    r.setReportTitle("Client List").source(&source);
    r.now(QDateTime(QDate(2026, 3, 15), QTime(9, 30)));
    r.detail().height(5).field(0, 0, 60, 5, "Name");
    // The "Page " prefix puts "Page 2" into the second page's text, which the plain text export
    // test looks for.
    r.pageFooter().height(10).pageNumber(0, 2, 40, 5).prefix("Page ");
    return r.render();
}

void click(QWidget *window, const char *name)
{
    // On failure QVERIFY2 returns from this helper only; the failure is still recorded, but the
    // calling test keeps running.
    auto *button = window->findChild<QToolButton *>(name);
    QVERIFY2(button, name);
    QVERIFY2(button->isEnabled(), name);
    button->click();
}

} // namespace

class TestPreviewWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void movesThroughPages();
    void zooms();
    void savesAndLoads();
    void loadRefusesOtherFiles();
    void exportsThroughItsDialog();
    void exportDialogOptions();
    void mailsTheExportedFile();
    void mailsThroughTheDesktopsMailer();
    void exportIsNamedAfterTheDocument();
    void mailsTheDocument();
    void mailFailureOffersToSave_data();
    void mailFailureOffersToSave();
    void viewerShowsModalPreview();

private:
    ScriptedDialogs m_dialogs;
    RecordingShell m_shell;
    QTemporaryDir m_dir;
};

void TestPreviewWindow::init()
{
    // Assigning a fresh ScriptedDialogs empties all queues and records; the shell is reset field
    // by field instead.
    m_dialogs = ScriptedDialogs();
    m_shell.opened.clear();
    m_shell.mailed.clear();
    m_shell.canMail = true;
    m_shell.canOpen = true;
    installDialogs(&m_dialogs);
    installShell(&m_shell);
}

void TestPreviewWindow::cleanup()
{
    // Removes the hooks so no global pointer is left at this fixture's objects once the test ends.
    installDialogs(nullptr);
    installShell(nullptr);
    installReportViewer(nullptr);
}

void TestPreviewWindow::movesThroughPages()
{
    PreviewWindow w(threePages());
    w.show();
    QCOMPARE(w.windowTitle(), QString("Print Preview"));
    auto *label = w.findChild<QLabel *>("PageLabel");
    QCOMPARE(label->text(), QString("Page 1 of 3"));
    // On the first page the prior button must be disabled, just as next is on the last page.
    QVERIFY(!w.findChild<QToolButton *>("PriorPageBtn")->isEnabled());
    click(&w, "NextPageBtn");
    QCOMPARE(w.currentPage(), 1);
    click(&w, "LastPageBtn");
    QCOMPARE(label->text(), QString("Page 3 of 3"));
    QVERIFY(!w.findChild<QToolButton *>("NextPageBtn")->isEnabled());
    click(&w, "PriorPageBtn");
    QCOMPARE(w.currentPage(), 1);
    click(&w, "FirstPageBtn");
    QCOMPARE(w.currentPage(), 0);
    // Page Down moves one page, like the next button, and the PageView follows the window's
    // current page.
    QTest::keyClick(&w, Qt::Key_PageDown);
    QCOMPARE(w.currentPage(), 1);
    QCOMPARE(w.findChild<PageView *>()->page(), 1);
}

void TestPreviewWindow::zooms()
{
    PreviewWindow w(threePages());
    w.resize(900, 700);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *area = w.findChild<QScrollArea *>("PageArea");
    auto *view = w.findChild<PageView *>();
    // A new window starts in Fit mode, where the whole page lies inside the viewport.
    QCOMPARE(w.zoomMode(), PreviewWindow::ZoomMode::Fit);
    QVERIFY(view->width() <= area->viewport()->width());
    QVERIFY(view->height() <= area->viewport()->height());
    click(&w, "ZoomWidthBtn");
    QVERIFY(view->height() > area->viewport()->height());
    QVERIFY(view->width() <= area->viewport()->width());
    // Fit-to-width makes the page taller than the viewport while its width stays within 60 pixels
    // of the viewport width.
    QVERIFY(view->width() > area->viewport()->width() - 60);
    click(&w, "Zoom100Btn");
    QCOMPARE(w.zoom(), 1.0);
    // At 100% the page is 210 mm wide at the screen's logical DPI; at 96 DPI that is 210 * 96 /
    // 25.4 = 793.7, rounded to 794 pixels.
    QCOMPARE(view->pageSize(1.0).width(), qRound(210 * view->logicalDpiX() / 25.4));
    click(&w, "ZoomFitBtn");
    QVERIFY(w.zoom() < 1.0);
}

void TestPreviewWindow::savesAndLoads()
{
    const Document doc = threePages();
    PreviewWindow w(doc);
    const QString path = m_dir.filePath("saved");
    // The chooser returns "saved" with no extension; the check below shows the window adds ".brp"
    // itself.
    m_dialogs.paths = {path};
    click(&w, "SaveBtn");
    QCOMPARE(m_dialogs.shown, QStringList({"Client List.brp", "Save Report"}));
    QCOMPARE(m_dialogs.filters.last(), QString("Brelvan report (*.brp)"));
    QVERIFY(QFile::exists(path + ".brp"));

    // An empty document shows "No pages", and the empty path below acts as a cancelled load that
    // leaves it empty.
    PreviewWindow other(Document{});
    QCOMPARE(other.findChild<QLabel *>("PageLabel")->text(), QString("No pages"));
    m_dialogs.paths = {QString()};
    click(&other, "LoadBtn");
    QCOMPARE(other.document().pageCount(), 0);
    m_dialogs.paths = {path + ".brp"};
    click(&other, "LoadBtn");
    QCOMPARE(other.document().pageTexts(), doc.pageTexts());
    QCOMPARE(other.findChild<QLabel *>("PageLabel")->text(), QString("Page 1 of 3"));
}

void TestPreviewWindow::loadRefusesOtherFiles()
{
    // The name ends in .brp, but the content is not a saved report, so the content decides and the
    // extension does not.
    const QString path = m_dir.filePath("notes.brp");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("just some notes");
    file.close();
    PreviewWindow w(threePages());
    m_dialogs.paths = {path};
    click(&w, "LoadBtn");
    QCOMPARE(m_dialogs.shown.last(),
             QString("The report \"%1\" could not be loaded: This file is not a saved report.")
                 .arg(QDir::toNativeSeparators(path)));
    // A refused load keeps the three pages already shown.
    QCOMPARE(w.document().pageCount(), 3);
}

void TestPreviewWindow::exportsThroughItsDialog()
{
    PreviewWindow w(threePages());
    w.show();
    click(&w, "NextPageBtn");
    m_dialogs.paths = {m_dir.filePath("page2")};
    bool answered = false;
    // click blocks inside the modal dialog's event loop, so this zero-delay timer runs while the
    // dialog is open; answered proves it ran.
    QTimer::singleShot(0, this, [&] {
        auto *dialog = qobject_cast<ExportDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        auto *format = dialog->findChild<QComboBox *>("FormatBox");
        format->setCurrentIndex(format->findText("Plain text"));
        dialog->findChild<QRadioButton *>("CurrentPageBtn")->setChecked(true);
        answered = true;
        dialog->accept();
    });
    click(&w, "ExportBtn");
    QVERIFY(answered);
    QCOMPARE(m_dialogs.filters.last(), QString("Plain text (*.txt)"));
    // The proposed name comes from the report title with the chosen format's extension, even
    // though the current page is the second one.
    QCOMPARE(m_dialogs.shown.mid(0, 2), QStringList({"Client List.txt", "Export Report"}));
    QFile file(m_dir.filePath("page2.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains("Page 2"));
    QVERIFY(!text.contains("Page 1\n"));
    // Default options open the exported file afterwards, and the recorded target is exactly the
    // file written.
    QCOMPARE(m_shell.opened, QStringList{m_dir.filePath("page2.txt")});

    // A failing export is reported, not opened.
    m_dialogs.paths = {m_dir.filePath("no/such/folder/x.pdf")};
    // Braced options are firstPage, lastPage and openAfterwards; 1 and 0 match the dialog's
    // defaults for the whole document.
    w.exportAs(ExportFormat::Pdf, ExportOptions{1, 0, true});
    QVERIFY(m_dialogs.shown.last().startsWith("The report could not be exported: "));
    QCOMPARE(m_shell.opened.size(), 1);
    // Cancelling the file chooser writes nothing.
    m_dialogs.paths = {QString()};
    w.exportAs(ExportFormat::Pdf, {});
    QCOMPARE(QDir(m_dir.path()).entryList({"*.pdf"}), QStringList());
}

void TestPreviewWindow::exportDialogOptions()
{
    // Fresh dialog defaults: PDF, first page 1, last page 0, open afterwards, no mail.
    ExportDialog dialog(5, 3);
    QCOMPARE(dialog.format(), ExportFormat::Pdf);
    ExportOptions options = dialog.options();
    QCOMPARE(options.firstPage, 1);
    QCOMPARE(options.lastPage, 0);
    QVERIFY(options.openAfterwards);
    QVERIFY(!options.mailAfterwards);
    dialog.findChild<QRadioButton *>("RangeBtn")->setChecked(true);
    auto *from = dialog.findChild<QSpinBox *>("FromPage");
    auto *to = dialog.findChild<QSpinBox *>("ToPage");
    QVERIFY(from->isEnabled());
    to->setValue(2);
    // With To at 2, moving From to 4 pushes To up to 4, so the range never runs backwards.
    from->setValue(4); // the end follows a start moved past it
    dialog.findChild<QCheckBox *>("OpenAfterwards")->setChecked(false);
    dialog.findChild<QCheckBox *>("MailAfterwards")->setChecked(true);
    options = dialog.options();
    QVERIFY(options.mailAfterwards);
    QCOMPARE(options.firstPage, 4);
    QCOMPARE(options.lastPage, 4);
    QVERIFY(!options.openAfterwards);
    dialog.setFormat(ExportFormat::Gif);
    QCOMPARE(dialog.format(), ExportFormat::Gif);
}

void TestPreviewWindow::mailsTheExportedFile()
{
    PreviewWindow w(threePages());
    ExportOptions mail;
    mail.mailAfterwards = true;
    m_dialogs.paths = {m_dir.filePath("mailed")};
    w.exportAs(ExportFormat::Text, mail);
    QCOMPARE(m_shell.mailed.size(), 1);
    QCOMPARE(m_shell.mailed.last().attachments, QStringList{m_dir.filePath("mailed.txt")});
    QCOMPARE(m_shell.mailed.last().subject, QString("Client List"));
    // Two entries, the proposed name and the caption: a successful mail needs no message.
    QCOMPARE(m_dialogs.shown.size(), 2); // only the file chooser
    QVERIFY(m_shell.opened.isEmpty());

    // no mail program: the user is told where the file is; every page file of a picture
    m_shell.canMail = false;
    m_dialogs.paths = {m_dir.filePath("pages")};
    // A picture format writes one file per page, named with the suffix _1, _2, _3, and all of them
    // become attachments.
    w.exportAs(ExportFormat::Png, mail);
    const QStringList pages = {m_dir.filePath("pages_1.png"), m_dir.filePath("pages_2.png"),
                               m_dir.filePath("pages_3.png")};
    QCOMPARE(m_shell.mailed.last().attachments, pages);
    QStringList native;
    for (const QString &p : pages)
        native << QDir::toNativeSeparators(p);
    // The message uses \r\n line breaks and native separators, one path per line.
    QCOMPARE(m_dialogs.shown.last(),
             "No e-mail program could be started. The report was saved as:\r\n\r\n"
                 + native.join("\r\n") + "\r\n\r\nAttach it to a new e-mail message from there.");
    // nothing is mailed when the export fails, nor when not asked
    m_shell.mailed.clear();
    // Two answers are queued: the first points into a missing folder so the mailed export fails,
    // the second serves the plain export that does not ask for mail.
    m_dialogs.paths = {m_dir.filePath("no/such/folder/x"), m_dir.filePath("plain")};
    w.exportAs(ExportFormat::Text, mail);
    w.exportAs(ExportFormat::Text, {});
    QVERIFY(m_shell.mailed.isEmpty());
}

void TestPreviewWindow::mailsThroughTheDesktopsMailer()
{
    // the system's own shell, with a stand-in xdg-email that writes down what it was given
    installShell(nullptr);
    PreviewWindow w(threePages());
    ExportOptions mail;
    mail.mailAfterwards = true;
    {
        // Exit status 0 makes the mailer succeed; the inner block ends its life before PATH is
        // emptied below.
        StandInMailer mailer(m_dir.path(), 0);
        m_dialogs.paths = {m_dir.filePath("report")};
        w.exportAs(ExportFormat::Text, mail);
        QCOMPARE(mailer.arguments(), QStringList({"--utf8", "--subject", "Client List", "--attach",
                                                  m_dir.filePath("report.txt")}));
    }
    const int shown = m_dialogs.shown.size();
    // without xdg-email the program says where the file is
    const QByteArray path = qgetenv("PATH");
    QDir(m_dir.path()).mkpath("empty");
    // PATH points at an empty folder so xdg-email cannot be found; it is restored before the
    // checks so a failing compare cannot leave it changed.
    qputenv("PATH", m_dir.filePath("empty").toUtf8());
    m_dialogs.paths = {m_dir.filePath("again")};
    w.exportAs(ExportFormat::Text, mail);
    qputenv("PATH", path);
    // Three entries: proposed name, caption and the final message.
    QCOMPARE(m_dialogs.shown.size(), shown + 3); // the file chooser and the message
    const QString again = QDir::toNativeSeparators(m_dir.filePath("again.txt"));
    QVERIFY(m_dialogs.shown.last().contains(again));
}

void TestPreviewWindow::exportIsNamedAfterTheDocument()
{
    PreviewWindow w(tanakasInvoice());
    m_dialogs.paths = {m_dir.filePath("Invoice 36 Tanaka")};
    w.exportAs(ExportFormat::Pdf, ExportOptions{1, 0, true});
    // shown.value(0) is the proposed name, built from the document info instead of the title.
    QCOMPARE(m_dialogs.shown.value(0), QString("Invoice 36 Tanaka.pdf"));
    const QString pdf = m_dir.filePath("Invoice 36 Tanaka.pdf");
    QCOMPARE(w.statusText(), "Saved \"" + QDir::toNativeSeparators(pdf) + "\".");
    QCOMPARE(m_shell.opened, QStringList{pdf});
    // When opening succeeds, nothing beyond the chooser's two entries is shown.
    QCOMPARE(m_dialogs.shown.size(), 2); // opened: nothing to tell
    if (QStandardPaths::findExecutable("pdfinfo").isEmpty())
        QSKIP("pdfinfo is not installed");
    const QString info = run("pdfinfo", {pdf});
    // The PDF metadata carries the document name as title, the fifth info field as author and the
    // program as creator.
    QVERIFY2(info.contains(QRegularExpression("Title: +Invoice 36 Tanaka\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Author: +Coastline Painting\n")), qPrintable(info));
    QVERIFY2(info.contains(QRegularExpression("Creator: +Brelvan\n")), qPrintable(info));

    // nothing on this computer opens it: saved all the same, and the user is told
    m_shell.canOpen = false;
    m_dialogs.paths = {m_dir.filePath("again")};
    w.exportAs(ExportFormat::Pdf, ExportOptions{1, 0, true});
    const QString again = QDir::toNativeSeparators(m_dir.filePath("again.pdf"));
    // An export that no program can open is still reported as saved in the status text, and a
    // message also tells the user where it is.
    QCOMPARE(m_dialogs.shown.last(), "The report was saved as \"" + again
                                         + "\", but no program on this computer could open it.");
    QCOMPARE(w.statusText(), "Saved \"" + again + "\".");

    // a list report has no name of its own: its title names the file
    PreviewWindow list(threePages());
    m_dialogs.paths = {QString()};
    list.exportAs(ExportFormat::Pdf, {});
    // Cancelling leaves the proposed name second to last and the caption last; no status text is
    // set.
    QCOMPARE(m_dialogs.shown.at(m_dialogs.shown.size() - 2), QString("Client List.pdf"));
    QCOMPARE(list.statusText(), QString());
}

void TestPreviewWindow::mailsTheDocument()
{
    installShell(nullptr);
    StandInMailer mailer(m_dir.path(), 0);
    PreviewWindow w(tanakasInvoice());
    click(&w, "EmailBtn");
    const QStringList args = mailer.arguments();
    // Eight arguments: --utf8, --subject and its text, --body and its text, --attach and the file,
    // then the recipient.
    QCOMPARE(args.size(), 8);
    QCOMPARE(args.mid(0, 5), QStringList({"--utf8", "--subject",
                                          "Invoice 36 from Coastline Painting", "--body",
                                          "Please find the attached document."}));
    QCOMPARE(args.at(5), QString("--attach"));
    QCOMPARE(args.at(7), QString("yuki.tanaka@example.com.au"));
    // the attachment is the document as PDF, in a folder of this user's alone
    const QFileInfo pdf(args.at(6));
    QCOMPARE(pdf.fileName(), QString("Invoice 36 Tanaka.pdf"));
    QVERIFY(pdf.isFile());
    QVERIFY(pdf.absolutePath().contains("brelvan-mail-"));
    // The temporary folder must not be readable by group or others, nor open to others.
    QCOMPARE(QFileInfo(pdf.absolutePath()).permissions() & (QFile::ReadGroup | QFile::ReadOther
                                                             | QFile::ExeOther),
             QFile::Permissions());
    QFile file(pdf.filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.read(5) == "%PDF-");
    if (!QStandardPaths::findExecutable("pdftotext").isEmpty())
        QVERIFY(run("pdftotext", {pdf.filePath(), "-"}).contains("Painting the front fence"));
    QCOMPARE(w.statusText(), QString("E-mail to yuki.tanaka@example.com.au with \"Invoice 36 "
                                     "Tanaka.pdf\" attached opened in the mail program."));
    QVERIFY(m_dialogs.shown.isEmpty());
    // The window leaves the temporary folder behind, so the test removes it.
    QDir(pdf.absolutePath()).removeRecursively();

    // an address that would add to the message is left for the user to fill in
    Document odd = tanakasInvoice();
    DocumentInfo info = odd.info();
    // An address carrying a query part is not passed on: the argument count drops to 7 and the
    // status asks the user to add the address.
    info.email = "mailto:x@example.com?attach=/etc/passwd";
    odd.setInfo(info);
    PreviewWindow other(odd);
    click(&other, "EmailBtn");
    QCOMPARE(mailer.arguments().size(), 7);
    QVERIFY(!mailer.arguments().join(' ').contains("passwd"));
    QVERIFY(other.statusText().contains("add the address there"));
    QDir(QFileInfo(mailer.arguments().at(6)).absolutePath()).removeRecursively();

    // nothing to send without pages
    PreviewWindow empty{Document()};
    // With no pages the e-mail button is disabled.
    QVERIFY(!empty.findChild<QToolButton *>("EmailBtn")->isEnabled());
}

void TestPreviewWindow::mailFailureOffersToSave_data()
{
    // status is the mailer's exit code; -1 runs with no mailer on PATH at all.
    QTest::addColumn<int>("status"); // of xdg-email; -1: there is none
    QTest::addColumn<QString>("message");
    const QString file = "\"Invoice 36 Tanaka.pdf\"";
    const QString save = "\r\n\r\nSave the PDF instead?";
    QTest::newRow("no xdg-email") << -1
        << "No e-mail program is set up on this computer, so " + file
               + " could not be e-mailed." + save;
    QTest::newRow("no mail program set up") << 3
        << "No e-mail program is set up on this computer, so " + file
               + " could not be e-mailed." + save;
    // With exit code 4, the mailer's own text is quoted in the message.
    QTest::newRow("mail program failed") << 4
        << "The e-mail program could not start a message with " + file
               + ": xdg-email: Thunderbird could not start." + save;
}

void TestPreviewWindow::mailFailureOffersToSave()
{
    QFETCH(int, status);
    QFETCH(QString, message);
    installShell(nullptr);
    const QByteArray path = qgetenv("PATH");
    std::unique_ptr<StandInMailer> mailer;
    if (status >= 0)
        mailer = std::make_unique<StandInMailer>(m_dir.path(), status,
                                                 "xdg-email: Thunderbird could not start.");
    else
        qputenv("PATH", "/nonexistent");
    PreviewWindow w(tanakasInvoice());
    // No: nothing is saved
    click(&w, "EmailBtn");
    QCOMPARE(m_dialogs.shown, QStringList{message});
    QCOMPARE(w.statusText(), QString());
    // Yes: the PDF is saved where the user chooses
    m_dialogs.answers = {true};
    m_dialogs.paths = {m_dir.filePath("kept")};
    click(&w, "EmailBtn");
    // The mailer is destroyed and PATH restored before checking, so a failed compare leaves the
    // environment as it was.
    mailer.reset();
    qputenv("PATH", path);
    // After the repeated question, Yes leads to the save chooser with the PDF's name and caption.
    QCOMPARE(m_dialogs.shown.mid(1), QStringList({message, "Invoice 36 Tanaka.pdf",
                                                  "Export Report"}));
    QVERIFY(QFileInfo(m_dir.filePath("kept.pdf")).size() > 0);
    QCOMPARE(w.statusText(),
             "Saved \"" + QDir::toNativeSeparators(m_dir.filePath("kept.pdf")) + "\".");
}

void TestPreviewWindow::viewerShowsModalPreview()
{
    // Until the program installs its viewer, a preview goes nowhere.
    reportViewer().preview("TDiaryForm", "Diary Report", threePages());

    PreviewViewer viewer;
    installReportViewer(&viewer);
    QString caption;
    int pages = 0;
    // The preview runs modally, so this timer inspects the window from inside its event loop and
    // closes it with CloseBtn to let preview return.
    QTimer::singleShot(0, this, [&] {
        auto *window = qobject_cast<PreviewWindow *>(QApplication::activeModalWidget());
        QVERIFY(window);
        caption = window->windowTitle();
        pages = window->document().pageCount();
        window->findChild<QToolButton *>("CloseBtn")->click();
    });
    reportViewer().preview("TDiaryForm", "Diary Report", threePages());
    QCOMPARE(caption, QString("Print Preview"));
    QCOMPARE(pages, 3);
}

// QTEST_MAIN provides the QApplication that the widgets need.
QTEST_MAIN(TestPreviewWindow)
#include "tst_previewwindow.moc"
