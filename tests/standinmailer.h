#pragma once

// A stand-in for the desktop's xdg-email, first on PATH while it lives: it writes the
// arguments it was given, one a line, and ends with the status it was made with, saying
// what it was told to on its error output. The program's own shell runs it as it would run
// the real one.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QStringList>

class StandInMailer
{
public:
    StandInMailer(const QString &folder, int status = 0, const QByteArray &says = {})
        : m_args(folder + QStringLiteral("/args.txt")), m_path(qgetenv("PATH"))
    {
        QDir(folder).mkpath(QStringLiteral("bin"));
        QFile::remove(m_args);
        QFile script(folder + QStringLiteral("/bin/xdg-email"));
        if (!script.open(QIODevice::WriteOnly))
            qFatal("cannot write the stand-in xdg-email");
        script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + m_args.toUtf8() + "'\n");
        if (!says.isEmpty())
            script.write("echo '" + says + "' >&2\n");
        script.write("exit " + QByteArray::number(status) + "\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", (folder + QStringLiteral("/bin:")).toUtf8() + m_path);
    }
    ~StandInMailer() { qputenv("PATH", m_path); }
    StandInMailer(const StandInMailer &) = delete;
    StandInMailer &operator=(const StandInMailer &) = delete;

    // What it was given; empty when it was not run.
    QStringList arguments() const
    {
        QFile file(m_args);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QString m_args;
    QByteArray m_path;
};
