// Every command of the main menu, walked as a user would try them one after another.

#include "testing/fixture.h"

#include "data/datasession.h"
#include "platform/desktop/shell.h"
#include "platform/table/dataset.h"
#include "shell/tmainform.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTabWidget>
#include <QTimer>

using namespace Brelvan;
using Brelvan::Testing::Fixture;

namespace {

class RecordingShell final : public Shell
{
public:
    RecordingShell() { installShell(this); }
    ~RecordingShell() override { installShell(nullptr); }
    bool open(const QString &target) override
    {
        calls << target;
        return false;
    }
    bool run(const QString &program, const QStringList &) override
    {
        calls << program;
        return false;
    }
    bool copyFolder(const QString &, const QString &) override { return false; }
    QStringList calls;
};

// Every window other than the main one that shows is noted and closed again, modal or not,
// so each command's window is seen and the walk goes on.
class WindowCloser
{
public:
    explicit WindowCloser(QWidget *main) : m_main(main)
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] { sweep(); });
        m_timer.start(20);
    }
    void sweep()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w == m_main || !w->isVisible() || qobject_cast<QMenu *>(w)
                || w->windowType() == Qt::ToolTip)
                continue;
            opened << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                                 : w->objectName());
            if (auto *d = qobject_cast<QDialog *>(w))
                d->reject();
            else
                w->close();
        }
    }
    QStringList opened;

private:
    QWidget *m_main;
    QTimer m_timer;
};

struct Command
{
    QString path;
    QAction *action;
};

void collect(const QList<QAction *> &actions, const QString &under, QList<Command> &out)
{
    for (QAction *a : actions) {
        if (a->isSeparator())
            continue;
        const QString path = under.isEmpty() ? a->text() : under + " > " + a->text();
        if (a->menu())
            collect(a->menu()->actions(), path, out);
        else
            out.append({path, a});
    }
}

} // namespace

class TestWholeMenu : public QObject
{
    Q_OBJECT

private slots:
    void everyCommandIsOfferedAndAnswers();
};

void TestWholeMenu::everyCommandIsOfferedAndAnswers()
{
    Fixture f;
    f.writeIni("Detail", "IPaddr", "127.0.0.1"); // no server answers: remote mode says so
    f.start();
    // every question gets the cautious answer: No, Cancel, nothing chosen
    f.dialogs().setUnansweredHandler([](const QString &) {});
    RecordingShell shell;
    QList<Command> commands;
    collect(f.form()->menuBar()->actions(), {}, commands);
    QVERIFY(commands.size() > 60);

    QStringList disabled, silent;
    for (const Command &c : std::as_const(commands)) {
        if (!c.action->isVisible())
            continue; // the hidden "Email" command
        if (!c.action->isEnabled())
            disabled << c.path;
    }
    QCOMPARE(disabled, QStringList());

    WindowCloser closer(f.mainForm());
    for (const Command &c : std::as_const(commands)) {
        if (!c.action->isVisible() || c.path == QLatin1String("File > Exit"))
            continue;
        const qsizetype shown = f.dialogs().entries().size();
        const qsizetype reports = f.reports().size();
        const qsizetype calls = shell.calls.size();
        const qsizetype windows = closer.opened.size();
        const int page = f.form()->pages()->currentIndex();
        c.action->trigger();
        QCoreApplication::processEvents();
        closer.sweep();
        const bool answered = f.dialogs().entries().size() > shown
                              || f.reports().size() > reports || shell.calls.size() > calls
                              || closer.opened.size() > windows
                              || f.form()->pages()->currentIndex() != page;
        if (c.path == QLatin1String("Configure > Local Data")) {
            // already local: the tables are opened again, quietly
            QVERIFY(f.form()->session().dataset(QStringLiteral("Expend"))->isOpen());
        } else if (!answered) {
            silent << c.path;
        }
        if (c.path == QLatin1String("Configure > Remote (LAN) Data"))
            f.form()->menuAction(QStringLiteral("Local Data"))->trigger();
        QVERIFY2(f.running(), qPrintable(c.path));
    }
    QCOMPARE(silent, QStringList());
    // no command fails, but the updater, which this machine does not have
    QCOMPARE(f.dialogs().shown(Dialogs::Kind::Error),
             QStringList{"The UpDater program could not be started."});

    // and Exit ends the program
    f.form()->menuAction(QStringLiteral("Exit"))->trigger();
    QVERIFY(!f.mainForm()->isVisible());
}

BRELVAN_TEST_MAIN(TestWholeMenu)
#include "tst_wholemenu.moc"
