#include "testing/fixture.h"

#include "platform/desktop/shell.h"
#include "platform/widgets/flashinglabel.h"
#include "shell/helptopics.h"
#include "shell/tmainform.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QRegularExpression>
#include <QFile>
#include <QTextEdit>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

struct Shown
{
    QString heading;
    QString text;
};

// Runs open, which shows the help window, and reads the window; act runs before it closes.
Shown helpWindow(const std::function<void()> &open,
                 const std::function<void(QWidget *)> &act = {})
{
    Shown shown;
    QTimer::singleShot(0, [&] {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || w->objectName() != QLatin1String("TMsgForm")) {
            QTest::qFail("the help window did not open", __FILE__, __LINE__);
            if (w)
                w->close();
            return;
        }
        shown.heading = w->findChild<FlashingLabel *>("FlashHelp")->text();
        shown.text = w->findChild<QTextEdit *>("HMsg")->toPlainText();
        if (act)
            act(w);
        w->findChild<QAbstractButton *>("CloseBtn")->click();
    });
    open();
    return shown;
}

class RecordingShell final : public Shell
{
public:
    bool open(const QString &target) override
    {
        opened << target;
        return true;
    }
    bool run(const QString &, const QStringList &) override { return false; }
    bool copyFolder(const QString &, const QString &) override { return false; }
    QStringList opened;
};

} // namespace

class TestHelp : public QObject
{
    Q_OBJECT

private slots:
    void everyTopicShowsItsHeading()
    {
        const QList<QPair<QString, QString>> headings = {
            {"Beginners", "BEGINNERS :"},
            {"Business Activity Statement - BAS", "BAS :"},
            {"Business Cards", "BUSINESS  CARDS :"},
            {"Colors / Display", "COLOURS :"},
            {"Configuration", "CONFIGURATION :"},
            {"Editing", "EDITING :"},
            {"Filtering", "FILTERING :"},
            {"Grids", "GRIDS :"},
            {"Hints", "HINTS :"},
            {"LAN Server", "LAN SERVER :"},
            {"Loans / Formulas", "LOANS :"},
            {"Logo", "LOGO :"},
            {"Prepare a Quote", "PREPARING A QUOTE :"},
            {"Printing", "PRINTING :"},
            {"Client Tab", "CLIENT  Page :"},
            {"Diary Tab", "DIARY  Page :"},
            {"Expenses Tab", "EXPENSE  /  INCOME  Page :"},
            {"Income Tab", "EXPENSE  /  INCOME  Page :"},
            {"Inventory Tab", "If you sell an item, the"},
            {"Jobs Tab", "JOBS TAB :"},
            {"Office Tab", "OFFICE  Page :"},
            {"Paint Page", "PAINT TAB :"},
            {"Quotes Tab", "QUOTES TAB"},
            {"Wages Tab", "Replicate a persons pay information from the previous pay period"},
            {"Grouped Reports", "GROUPED  REPORTS :"},
            {"Invoices, Receipts", "INVOICES,  RECIEPTS :"},
            {"Reports", "REPORTS :"},
            {"Taxation Breakdown", "TAXATION  BREAKDOWN :"},
            {"Duplicate Record Error", "DUPLICATE  RECORD  ERROR :"},
            {"Key Fields", "KEY  FIELDS :"},
            {"Period, Year, Taxation", "PERIOD,  YEAR,  TAXATION :"},
            {"Repair Faults", "REPAIR  FAULTS :"},
            {"Structured Query Language", "STRUCTURED  QUERY  LANGUAGE  -  SQL :"},
            {"Windows Vista Compatibility", "Windows Vista / Win7 Compatibility :"},
        };
        QCOMPARE(helpTopics().size(), headings.size());
        Fixture f;
        f.start();
        for (const auto &[caption, heading] : headings) {
            QAction *command = f.form()->menuAction(caption);
            QVERIFY2(command && command->isEnabled(), qPrintable(caption));
            const Shown shown = helpWindow([&] { command->trigger(); });
            QCOMPARE(shown.heading, heading);
            QVERIFY2(shown.text.size() > 200, qPrintable(caption)); // real documentation
        }
        // the facts the topics must give
        auto says = [](const char *caption, const char *fact) {
            QVERIFY2(helpText(caption).contains(fact), fact);
        };
        says("Grids", "F2");
        says("Grids", "Ctrl+Home");
        says("Editing", "Date, Bus, Expense, Supplier, Invoice");
        says("Editing", "Surname, FirstName, Company, EntryDate");
        says("Filtering", "case sensitive");
        says("LAN Server", "up to 5 concurrent users");
        says("Logo", "320 by 240");
        says("Printing", "Only the records shown on the grid are printed");
        says("Key Fields", "\"Date,Bus,Expense,Supplier,Invoice\"");
        says("Period, Year, Taxation", "0405");
        says("Duplicate Record Error", "ALL key fields blank");
        says("Expenses Tab", "up to 10 characters");
        QVERIFY(helpText("Windows Vista Compatibility")
                    .startsWith(" Windows Vista / Win7 Compatibility :\n"));
        QVERIFY(f.dialogs().shown().isEmpty());
    }

    void copyPutsExactlyTheShownText()
    {
        Fixture f;
        f.start();
        QApplication::clipboard()->clear();
        const Shown shown = helpWindow([&] { f.form()->menuAction("Grids")->trigger(); },
                                       [](QWidget *w) {
                                           w->findChild<QAbstractButton *>("CopyBtn")->click();
                                       });
        QCOMPARE(QApplication::clipboard()->text(), shown.text);
        QCOMPARE(shown.text, QString(helpText("Grids")).replace("\r\n", "\n"));
    }

    void aLongTextPrintsOnSeveralNumberedPages()
    {
        Fixture f;
        f.start();
        QStringList lines = {"LONG  LIST :"};
        for (int i = 1; i <= 240; ++i)
            lines << QStringLiteral("Line %1 of the listing, long enough to read.").arg(i);
        helpWindow([&] { f.form()->showHelp(lines.join("\r\n")); },
                   [](QWidget *w) { w->findChild<QAbstractButton *>("PrintBtn")->click(); });
        QCOMPARE(f.reports().size(), 1);
        const Testing::RenderedReport r = f.reports().first();
        QCOMPARE(r.formClass, QStringLiteral("TPrintMsgForm"));
        QVERIFY(r.printed);
        QVERIFY2(r.pages.size() >= 3, qPrintable(QString::number(r.pages.size())));
        for (int p = 0; p < r.pages.size(); ++p) {
            // the footer's caption and number are runs of their own
            const QRegularExpression number(QStringLiteral("Page\\s+%1\\n").arg(p + 1));
            QVERIFY2(r.pages[p].contains(number), qPrintable(r.pages[p].right(120)));
            QVERIFY(r.pages[p].contains("LONG  LIST :"));
            QVERIFY(r.pages[p].contains("Help  Information."));
        }
        const QString all = r.pages.join("\n");
        for (int i = 1; i <= 240; ++i)
            QVERIFY2(all.contains(QStringLiteral("Line %1 of").arg(i)), qPrintable(QString::number(i)));
    }

    void saveAboutAndTools()
    {
        Fixture f;
        f.start();
        const Shown save = helpWindow([&] { f.form()->menuAction("Save")->trigger(); });
        QCOMPARE(save.heading,
                 QStringLiteral("This software AUTOMATICALLY saves your data when you Exit."));
        QVERIFY(save.text.contains("Data folder"));
        QVERIFY(save.text.contains("DataBackUp"));
        f.form()->menuAction("About")->trigger();
        const QString about = f.dialogs().shown().last();
        QVERIFY2(about.startsWith("Brelvan  0."), qPrintable(about));
        for (const char *part : {"Qt 6.", "SQLite 3.", "libpq", "libxlsxwriter", "LGPL"})
            QVERIFY2(about.contains(part), part);
    }

    void manualsOpenTheProgramsOwnDocuments()
    {
        Fixture f;
        f.start();
        RecordingShell shell;
        installShell(&shell);
        const QString letters = f.programFolder() + "Letters/";
        f.dialogs().answer(letters + "Manual.html");
        f.form()->menuAction("Manual")->trigger();
        f.dialogs().answerCancel();
        f.form()->menuAction("BAS")->trigger();
        installShell(nullptr);
        QCOMPARE(shell.opened, QStringList({letters + "Manual.html"}));
        QFile manual(letters + "Manual.html");
        QVERIFY(manual.open(QIODevice::ReadOnly));
        const QString html = QString::fromUtf8(manual.readAll());
        QVERIFY(html.contains("User Manual"));
        for (const HelpTopic &t : helpTopics())
            QVERIFY2(html.contains(t.caption.toHtmlEscaped()), qPrintable(t.caption));
        for (const char *doc : {"Admin.html", "Columns.html", "Deployment.html",
                                "Examples.html", "Fields.html"})
            QVERIFY2(QFile::exists(letters + doc), doc);
        QFile bas(letters + "BAS.xlsx");
        QVERIFY(bas.open(QIODevice::ReadOnly));
        QCOMPARE(bas.read(2), QByteArray("PK")); // a real workbook
        // a document the user changed is theirs: not written over
        QFile::remove(letters + "Examples.html");
        QFile mine(letters + "Manual.html");
        QVERIFY(mine.open(QIODevice::WriteOnly));
        mine.write("mine");
        mine.close();
        f.dialogs().answerCancel();
        f.form()->menuAction("Examples")->trigger();
        QVERIFY(QFile::exists(letters + "Examples.html"));
        QVERIFY(mine.open(QIODevice::ReadOnly));
        QCOMPARE(mine.readAll(), QByteArray("mine"));
    }
};

BRELVAN_TEST_MAIN(TestHelp)
#include "tst_help.moc"
