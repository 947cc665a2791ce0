#pragma once

#include <QString>
#include <QStringList>

namespace Brelvan {

// A new e-mail message for the user's mail program to open, ready to send.
struct MailMessage
{
    QString to; // may be empty: the user fills it in
    QString subject;
    QString body;
    QStringList attachments;
};

// What became of a request handed to the desktop.
struct ShellOutcome
{
    enum Kind { Started, NoProgram, Failed };
    Kind kind = Started;
    QString detail; // what the desktop's tool said, when it failed

    bool started() const { return kind == Started; }
};

// What the program asks of the desktop: open a document or address with its own program,
// run another program, copy a folder.
class Shell
{
public:
    virtual ~Shell() = default;
    // Opens a file, a web address or a "mailto:" address; false when nothing could open it.
    virtual bool open(const QString &target) = 0;
    // Starts a program detached; false when it could not be started.
    virtual bool run(const QString &program, const QStringList &arguments = {}) = 0;
    // Copies a folder and everything below it into destination; false on any failure.
    virtual bool copyFolder(const QString &source, const QString &destination) = 0;
    // Opens a new message in the user's mail program (xdg-email): NoProgram when none is
    // set up, so the caller can offer another way.
    virtual ShellOutcome mail(const MailMessage &message)
    {
        Q_UNUSED(message);
        return {ShellOutcome::NoProgram, {}};
    }
};

// True for an address a mail program takes as it is ("name@example.com.au"): no blanks, no
// "mailto:" and nothing that would add to or change the message.
bool isPlainMailAddress(const QString &address);

Shell &shell();
void installShell(Shell *shell);

// The first calculator program found on this system, or empty.
QString findCalculator();

} // namespace Brelvan
