/*
 * Names and writes PostgreSQL dumps of the server's database. fileFor builds a path in a "Brelvan
 * Server" folder below the destination from the database, host, port and time. write runs pg_dump
 * into that file, keeps events flowing while it runs, looks at the end of the file for pg_dump's
 * closing line and writes a one-entry SHA-256 manifest beside it. Each failure returns false with
 * m_error set, and m_error is cleared at the start of each write.
 */
#include "tools/serverdump.h"

#include "data/backupmanifest.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace Brelvan {

QString ServerDump::fileFor(const Table::ServerAddress &server, const QString &destination,
                            const QDateTime &at)
{
    QString host = server.host;
    // Colons, as in an IPv6 host, are not allowed in Windows file names, so they become
    // underscores: "::1" gives "__1".
    host.replace(QLatin1Char(':'), QLatin1Char('_'));
    // Database "books", host "db1" and port 5432 give "Brelvan Server/books_db1_5432_" followed by
    // the time and ".sql".
    return QDir(destination).filePath(
        QStringLiteral("Brelvan Server/%1_%2_%3_%4.sql")
            .arg(server.database, host)
            .arg(server.port)
            .arg(at.toString(QStringLiteral("yyyy-MM-dd_hhmmss"))));
}

bool ServerDump::write(const Table::ServerAddress &server, const QString &file)
{
    m_error.clear();
    // Looked up on the PATH, so no install location is assumed.
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pg_dump"));
    if (program.isEmpty()) {
        m_error = QStringLiteral("pg_dump, PostgreSQL's dump program, is not installed here "
                                 "(Debian package postgresql-client).");
        return false;
    }
    if (!QDir().mkpath(QFileInfo(file).path())) {
        m_error = QStringLiteral("The folder %1 cannot be made.")
                      .arg(QDir::toNativeSeparators(QFileInfo(file).path()));
        return false;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // qMax keeps the value at 2 or more, so a setting of 0 or less, which libpq takes as waiting
    // without end, is never passed on.
    env.insert(QStringLiteral("PGCONNECT_TIMEOUT"),
               QString::number(qMax(2, server.connectTimeoutSeconds)));
    p.setProcessEnvironment(env);
    // user and password come from libpq's own places (PGUSER, PGPASSWORD, ~/.pgpass);
    // nothing may stop to ask for one
    p.start(program, {QStringLiteral("--no-password"), QStringLiteral("--host"), server.host,
                      QStringLiteral("--port"), QString::number(server.port),
                      QStringLiteral("--dbname"), server.database, QStringLiteral("--file"),
                      file});
    if (!p.waitForStarted(10000)) {
        m_error = QStringLiteral("pg_dump could not be started: ") + p.errorString();
        return false;
    }
    // Polls in 100 ms steps and handles every event except user input, so the window repaints
    // while the dump runs but clicks and keys are not handled meanwhile.
    while (p.state() != QProcess::NotRunning) {
        p.waitForFinished(100);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // Read once the process has ended; pg_dump writes its messages to stderr.
    const QString said = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // A failed dump's file is removed so that it is not taken for a dump.
        QFile::remove(file);
        m_error = QStringLiteral("pg_dump failed: ")
                  + (said.isEmpty() ? QStringLiteral("exit code %1").arg(p.exitCode()) : said);
        return false;
    }
    // a dump that ran to its end says so in its last lines
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly) || f.size() == 0) {
        m_error = QStringLiteral("The dump %1 was not written.").arg(QDir::toNativeSeparators(file));
        return false;
    }
    // Only the last 200 bytes are read, which holds pg_dump's closing comment; a shorter file is
    // read whole.
    f.seek(qMax<qint64>(0, f.size() - 200));
    if (!f.readAll().contains("PostgreSQL database dump complete")) {
        m_error = QStringLiteral("The dump %1 is incomplete.").arg(QDir::toNativeSeparators(file));
        return false;
    }
    f.close();
    // a manifest beside it, as beside every copy, so that it can be checked later
    BackupManifest manifest;
    // An empty hash is taken as failure, with m_error passed in to carry the reason.
    const QByteArray sha = sha256OfFile(file, &m_error);
    if (sha.isEmpty())
        return false;
    // Listed by its file name alone, since the manifest lies in the same folder.
    manifest.add(QFileInfo(file).fileName(), sha);
    return manifest.write(BackupManifest::fileFor(file), &m_error);
}

} // namespace Brelvan
