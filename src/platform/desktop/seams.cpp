/*
 * Implements the clock, shell and dialogs seams for the desktop and the functions that swap them.
 * Each seam is a global pointer that starts at a built-in object, and installing null puts the
 * built-in back. SystemShell passes files and mail to xdg-open and xdg-email through
 * runDesktopTool, which starts the tool detached under a shell wrapper and polls a status file for
 * its exit code. Until real dialogs are installed, NoDialogs logs messages and throws
 * std::logic_error on every question.
 */
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace Brelvan {

namespace {

class SystemClock final : public Clock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    // A local event loop runs until a single-shot timer quits it, so timers and painting go on
    // while clicks and keys are held back.
    void wait(int ms) override
    {
        QEventLoop loop;
        QTimer::singleShot(ms, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
};

// How long a desktop tool gets to say it could not do what was asked. One still running
// after that has started a program that stays (a mail program's first window, a viewer).
constexpr int ToolVerdictMs = 4000;

// Runs a desktop tool (xdg-email, xdg-open) detached, so that the program it starts
// outlives ours, and waits for its verdict: its exit status, written by a small shell
// wrapper to a file of its own. xdg-utils exit with 3 when no program is set up.
ShellOutcome runDesktopTool(const QString &tool, const QStringList &arguments)
{
    // A tool that is not on PATH gives NoProgram and nothing is started.
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {ShellOutcome::NoProgram, tool + QStringLiteral(" is not installed")};
    const QString sh = QStringLiteral("/bin/sh");
    QTemporaryDir dir;
    // Without a shell or a temporary folder the exit status cannot be collected, so the tool is
    // started plainly and counts as started if it launched.
    if (!QFileInfo::exists(sh) || !dir.isValid()) {
        if (QProcess::startDetached(program, arguments))
            return {};
        return {ShellOutcome::Failed, program + QStringLiteral(" did not start")};
    }
    const QString status = dir.filePath(QStringLiteral("status"));
    QProcess process;
    process.setProgram(sh);
    // Under sh -c, $0 is the program and $@ its arguments. Error output goes to the errors file,
    // and the status is written to a .new file and renamed, so the status file only appears once
    // it holds the whole number.
    const QString script = QStringLiteral(
        "\"$0\" \"$@\" 2>\"$BRELVAN_TOOL_ERRORS\"; s=$?; "
        "{ echo $s >\"$BRELVAN_TOOL_STATUS.new\" && "
        "mv \"$BRELVAN_TOOL_STATUS.new\" \"$BRELVAN_TOOL_STATUS\"; } 2>/dev/null");
    process.setArguments(QStringList{QStringLiteral("-c"), script, program} + arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("BRELVAN_TOOL_STATUS"), status);
    environment.insert(QStringLiteral("BRELVAN_TOOL_ERRORS"),
                       dir.filePath(QStringLiteral("errors")));
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    // Detached, the wrapper and whatever the tool opens keep running after this program ends.
    if (!process.startDetached())
        return {ShellOutcome::Failed, sh + QStringLiteral(" did not start")};

    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const QDeadlineTimer deadline(ToolVerdictMs);
    QEventLoop loop;
    // Polls every 40 ms for at most ToolVerdictMs, under a wait cursor, with user input held back
    // so no other action starts meanwhile.
    while (!QFileInfo::exists(status) && !deadline.hasExpired()) {
        QTimer::singleShot(40, &loop, &QEventLoop::quit);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    QGuiApplication::restoreOverrideCursor();
    QFile statusFile(status);
    if (!statusFile.open(QIODevice::ReadOnly))
        return {}; // still busy: it has started what it was asked to
    // A status that is not a number reads as 0 and so counts as success.
    const int code = statusFile.readAll().trimmed().toInt();
    if (code == 0)
        return {};
    QFile errors(dir.filePath(QStringLiteral("errors")));
    QString said;
    if (errors.open(QIODevice::ReadOnly))
        said = QString::fromLocal8Bit(errors.readAll()).trimmed().section(QLatin1Char('\n'), -1);
    if (said.isEmpty())
        said = tool + QStringLiteral(" ended with status %1").arg(code);
    // Status 3 means no program is set up, so xdg-email exiting with 3 gives NoProgram and the
    // caller can offer another way; any other non-zero status gives Failed.
    return {code == 3 ? ShellOutcome::NoProgram : ShellOutcome::Failed, said};
}

class SystemShell final : public Shell
{
public:
    bool open(const QString &target) override
    {
        // A target containing "://" or starting with "mailto:" is an address; a path such as
        // "out/report.pdf" is a file and goes to xdg-open as an absolute path.
        const bool address = target.contains(QLatin1String("://"))
                             || target.startsWith(QLatin1String("mailto:"));
        // a file goes through xdg-open where there is one, which says when nothing opens it
        if (!address && !QStandardPaths::findExecutable(QStringLiteral("xdg-open")).isEmpty())
            return runDesktopTool(QStringLiteral("xdg-open"),
                                  {QFileInfo(target).absoluteFilePath()})
                .started();
        // Addresses, and files when xdg-open is absent, go to QDesktopServices, files as
        // local-file URLs.
        return QDesktopServices::openUrl(address ? QUrl(target) : QUrl::fromLocalFile(target));
    }
    bool run(const QString &program, const QStringList &arguments) override
    {
        return QProcess::startDetached(program, arguments);
    }
    ShellOutcome mail(const MailMessage &message) override
    {
        QStringList arguments{QStringLiteral("--utf8")};
        if (!message.subject.isEmpty())
            arguments << QStringLiteral("--subject") << message.subject;
        if (!message.body.isEmpty())
            arguments << QStringLiteral("--body") << message.body;
        for (const QString &file : message.attachments)
            arguments << QStringLiteral("--attach") << QFileInfo(file).absoluteFilePath();
        if (isPlainMailAddress(message.to.trimmed()))
            arguments << message.to.trimmed();
        return runDesktopTool(QStringLiteral("xdg-email"), arguments);
    }
    bool copyFolder(const QString &source, const QString &destination) override
    {
        const QDir from(source);
        // The destination is created first, along with any missing parents.
        if (!from.exists() || !QDir().mkpath(destination))
            return false;
        QDirIterator it(source, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            // Each entry keeps its place relative to source, so source/a/b.txt is copied to
            // destination/a/b.txt.
            const QString target = destination + QLatin1Char('/') + from.relativeFilePath(path);
            const QFileInfo info(path);
            if (info.isDir()) {
                if (!QDir().mkpath(target))
                    return false;
            } else {
                // QFile::copy does not overwrite, so an existing file at the target is removed
                // first.
                QFile::remove(target);
                // The first folder or file that fails stops the copy and leaves in place whatever
                // was copied so far.
                if (!QFile::copy(path, target))
                    return false;
            }
        }
        return true;
    }
};

// Used before the program installs its real dialogs: a modal question with nobody to
// answer it is a programming error, never a silent default.
class NoDialogs final : public Dialogs
{
public:
    void message(Kind, const QString &text, const QString &) override
    {
        qWarning("%s", qPrintable(text));
    }
    // fail() never returns, so these overrides need no return statement.
    bool confirm(const QString &text, const QString &) override { fail(text); }
    std::optional<int> choose(const QString &text, const QStringList &, const QString &) override
    {
        fail(text);
    }
    std::optional<QString> input(const QString &caption, const QString &, const QString &) override
    {
        fail(caption);
    }
    QString openFile(const QString &caption, const QString &, const QString &,
                     const QString &) override
    {
        fail(caption);
    }
    QString saveFile(const QString &caption, const QString &, const QString &,
                     const QString &) override
    {
        fail(caption);
    }
    std::optional<FontChoice> font(const FontChoice &) override { fail(QStringLiteral("font")); }
    std::optional<QColor> colour(const QColor &) override { fail(QStringLiteral("colour")); }
    QString folder(const QString &caption, const QString &) override { fail(caption); }

private:
    [[noreturn]] static void fail(const QString &what)
    {
        throw std::logic_error("No dialogs installed to ask: " + what.toStdString());
    }
};

SystemClock g_systemClock;
SystemShell g_systemShell;
NoDialogs g_noDialogs;
Clock *g_clock = &g_systemClock;
Shell *g_shell = &g_systemShell;
Dialogs *g_dialogs = &g_noDialogs;

} // namespace

Dialogs &dialogs() { return *g_dialogs; }
// Null restores the default instead of leaving a null pointer; installClock and installShell do
// the same.
void installDialogs(Dialogs *d) { g_dialogs = d ? d : &g_noDialogs; }
Clock &clock() { return *g_clock; }
void installClock(Clock *c) { g_clock = c ? c : &g_systemClock; }
Shell &shell() { return *g_shell; }
void installShell(Shell *s) { g_shell = s ? s : &g_systemShell; }

bool isPlainMailAddress(const QString &address)
{
    static const QRegularExpression plain(
        QStringLiteral("^[A-Za-z0-9._%+'=/{}~^!#$*|`][A-Za-z0-9._%+'=/{}~^!#$*|`-]*"
                       "@[A-Za-z0-9-]+(\\.[A-Za-z0-9-]+)+$"));
    return plain.match(address).hasMatch();
}

QString findCalculator()
{
    static const char *const candidates[] = {"gnome-calculator", "kcalc", "galculator",
                                             "mate-calc", "qalculate-gtk", "xcalc",
                                             "calc.exe"};
    // Each name is looked up on PATH in the listed order, and the first one found is returned.
    for (const char *name : candidates) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!path.isEmpty())
            return path;
    }
    // If no name is found on PATH, a fixed Windows system path is checked directly.
    const QString windows = QStringLiteral("C:/Windows/System32/Calc.exe");
    return QFileInfo::exists(windows) ? windows : QString();
}

} // namespace Brelvan
