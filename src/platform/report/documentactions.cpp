/*
 * Turns a rendered Document into files the user asked for. exportWithDialogs asks for a path
 * through dialogs(), writes the file with exportDocument, then reports, opens or mails it.
 * mailDocument writes a PDF into a temporary folder and hands it to shell().mail. Both show their
 * own failures and return a status line, empty when nothing was done. lastReportFolder keeps the
 * last used folder for this run, and suggestedFileName gives the name offered in the file dialog.
 */
#include "platform/report/documentactions.h"

#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace Brelvan {

namespace {

QString native(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The recipient stays empty unless the trimmed address passes isPlainMailAddress. The subject
// falls back to the report title when the info has no name.
MailMessage messageOf(const Document &doc, const QStringList &files)
{
    const DocumentInfo &info = doc.info();
    return {isPlainMailAddress(info.email.trimmed()) ? info.email.trimmed() : QString(),
            info.mailSubject(doc.title()), info.mailBody, files};
}

} // namespace

QString withSuffix(const QString &path, const QString &suffix)
{
    // The comparison ignores case, so "Report.PDF" is kept as it is, while "Report.txt" with
    // suffix "pdf" becomes "Report.txt.pdf".
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0
               ? path
               : path + QLatin1Char('.') + suffix;
}

QString &lastReportFolder()
{
    // Set once, on the first call, to the user's documents folder. Callers change it by assigning
    // through the returned reference.
    static QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return folder;
}

QString suggestedFileName(const Document &doc, const QString &suffix)
{
    QString name = doc.displayName();
    if (name.isEmpty())
        name = QStringLiteral("Report");
    // Backslash, slash, colon, the wildcard and quote characters, angle brackets, the pipe and
    // every control character become '_'. For example, "Invoice 36/37 Tanaka" becomes "Invoice
    // 36_37 Tanaka".
    name.replace(QRegularExpression(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]")),
                 QStringLiteral("_"));
    return name + QLatin1Char('.') + suffix;
}

QString exportWithDialogs(const Document &doc, ExportFormat format,
                          const ExportOptions &options)
{
    const QString suffix = exportSuffix(format);
    QString path = dialogs().saveFile(QStringLiteral("Export Report"), lastReportFolder(),
                                      exportFilter(format), suggestedFileName(doc, suffix));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return {};
    // The suffix is checked again here, since the user may have typed a name without it.
    path = withSuffix(path, suffix);
    lastReportFolder() = QFileInfo(path).absolutePath();
    const ExportResult result = exportDocument(doc, format, path, options);
    if (!result.ok) {
        dialogs().error(QStringLiteral("The report could not be exported: %1").arg(result.error));
        return {};
    }
    // The first file is the one named in the messages and the one exportDocument tried to open.
    const QString first = native(result.files.first());
    if (result.openFailed)
        dialogs().warning(QStringLiteral("The report was saved as \"%1\", but no program on "
                                         "this computer could open it.")
                              .arg(first));
    // Mailing is tried only after a successful export. When no mail program starts, the user is
    // told where every file was saved so they can attach them by hand.
    if (options.mailAfterwards && !shell().mail(messageOf(doc, result.files)).started()) {
        QStringList names;
        for (const QString &file : result.files)
            names << native(file);
        dialogs().information(
            QStringLiteral("No e-mail program could be started. The report was saved as:"
                           "\r\n\r\n%1\r\n\r\nAttach it to a new e-mail message from there.")
                .arg(names.join(QStringLiteral("\r\n"))));
    }
    // With three files written, others is 2 and the line ends "and 2 other files"; with two files
    // the plural s is dropped.
    const qsizetype others = result.files.size() - 1;
    if (others == 0)
        return QStringLiteral("Saved \"%1\".").arg(first);
    return QStringLiteral("Saved \"%1\" and %2 other file%3.")
        .arg(first)
        .arg(others)
        .arg(others == 1 ? QString() : QStringLiteral("s"));
}

QString mailDocument(const Document &doc)
{
    // An empty document is not mailed, and the user is told nothing.
    if (doc.pageCount() == 0)
        return {};
    // Kept after we return: the mail program reads the file when the message is sent.
    // mkdtemp makes it readable by this user only.
    QTemporaryDir folder(QDir::temp().filePath(QStringLiteral("brelvan-mail-XXXXXX")));
    // When no folder can be made, the user is shown the reason QTemporaryDir gives.
    if (!folder.isValid()) {
        dialogs().error(QStringLiteral("The document could not be e-mailed: no temporary "
                                       "folder could be made (%1).")
                            .arg(folder.errorString()));
        return {};
    }
    const QString file = suggestedFileName(doc, QStringLiteral("pdf"));
    // The PDF gets the name the file dialog would offer, so the attachment carries the document's
    // own name.
    const ExportResult pdf = exportDocument(doc, ExportFormat::Pdf, folder.filePath(file));
    if (!pdf.ok) {
        dialogs().error(QStringLiteral("The document could not be e-mailed: %1").arg(pdf.error));
        return {};
    }
    const MailMessage message = messageOf(doc, pdf.files);
    const ShellOutcome outcome = shell().mail(message);
    if (outcome.started()) {
        // The folder is kept only once a mail program has started; on every other path it is
        // removed when folder goes out of scope.
        folder.setAutoRemove(false);
        // The status line names the recipient when there is one. Otherwise it asks the user to add
        // the address, and says so when a stored address was refused.
        if (!message.to.isEmpty())
            return QStringLiteral("E-mail to %1 with \"%2\" attached opened in the mail program.")
                .arg(message.to, file);
        const QString address = doc.info().email.trimmed();
        if (!address.isEmpty())
            return QStringLiteral("E-mail with \"%1\" attached opened in the mail program; "
                                  "\"%2\" is no e-mail address, so add the address there.")
                .arg(file, address);
        return QStringLiteral("E-mail with \"%1\" attached opened in the mail program; add the "
                              "address there.")
            .arg(file);
    }
    // Trailing dots and white space are stripped from the shell's reason so that it fits before
    // the sentence's own full stop.
    const QString said =
        QString(outcome.detail).remove(QRegularExpression(QStringLiteral("[.\\s]+$")));
    const QString why =
        outcome.kind == ShellOutcome::NoProgram
            ? QStringLiteral("No e-mail program is set up on this computer, so \"%1\" could not "
                             "be e-mailed.")
                  .arg(file)
            : QStringLiteral("The e-mail program could not start a message with \"%1\": %2.")
                  .arg(file, said);
    // Declining leaves the status line empty. Accepting runs the normal PDF export with default
    // options, which covers all pages and opens or mails nothing afterwards.
    if (!dialogs().confirm(why + QStringLiteral("\r\n\r\nSave the PDF instead?")))
        return {};
    return exportWithDialogs(doc, ExportFormat::Pdf, {});
}

} // namespace Brelvan
