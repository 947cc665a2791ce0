/*
 * Builds the program's own documents and puts them in the Letters folder so the Manuals menu can
 * open them. Most are HTML pages: one made from the Help topics, one made from the table schema,
 * and several made from fixed texts. The last is a BAS workbook. openManual calls writeManuals,
 * which walks documents() and writes only the files that are missing, then offers the file dialog
 * and hands the chosen file to the desktop shell. The file names in manualCommands() have to match
 * those in documents(), because the dialog preselects the command's file.
 */
#include "shell/manuals.h"

#include "data/appvalues.h"
#include "data/schema.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"
#include "shell/helptopics.h"
#include "shell/manualtexts.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <functional>

namespace Brelvan {

namespace {

// Alternates a description with its semicolon-separated patterns. The trailing "All|*.*" pair lets
// any file in the Letters folder be chosen.
const QString documentFilter =
    QStringLiteral("Documents|*.html;*.htm;*.pdf;*.odt;*.doc|All|*.*");
const QString spreadsheetFilter = QStringLiteral("Spreadsheet|*.xlsx;*.xls;*.ods|All|*.*");

// Title is escaped but body is inserted as it is, so callers pass ready HTML. Both values go in
// one multi-argument arg() call, which fills %1 and %2 together. A "%1" inside the body therefore
// stays as text instead of being replaced again.
QString page(const QString &title, const QString &body)
{
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<title>%1</title><style>body{font-family:Arial,Helvetica,sans-serif;"
               "max-width:52em;margin:2em auto;line-height:1.45;color:#222}"
               "h1{color:#1e3a5a}h2{color:#1e5a96;border-bottom:1px solid #ccc;margin-top:2em}"
               "pre{font-family:inherit;white-space:pre-wrap}table{border-collapse:collapse}"
               "td,th{border:1px solid #bbb;padding:2px 8px;text-align:left}"
               "th{background:#e8eef6}</style></head>\n<body>\n<h1>%1</h1>\n%2\n"
               "</body></html>\n")
        .arg(title.toHtmlEscaped(), body);
}

// The help topics as the chapters of the manual.
QString manual()
{
    // The contents list and the chapters are built in the same loop, so each link and its anchor
    // share one id.
    QString contents = QStringLiteral("<ul>\n");
    QString chapters;
    int n = 0;
    for (const HelpTopic &topic : helpTopics()) {
        // The pre-increment numbers the ids from one: the first topic gets "t1", the second "t2".
        const QString id = QStringLiteral("t%1").arg(++n);
        contents += QStringLiteral("<li><a href=\"#%1\">%2</a></li>\n")
                        .arg(id, topic.caption.toHtmlEscaped());
        // The first line of a topic's text is its heading. If the text has no newline, the rest is
        // empty and the chapter shows only the bold heading.
        const QString heading = topic.text.section(QLatin1Char('\n'), 0, 0).trimmed();
        const QString rest = topic.text.section(QLatin1Char('\n'), 1).trimmed();
        // Each chapter's body goes in a pre block, whose page style wraps lines while keeping the
        // help text's own line breaks. The body is escaped, so any markup in the text shows as
        // plain text.
        chapters += QStringLiteral("<h2 id=\"%1\">%2</h2>\n<p><b>%3</b></p>\n<pre>%4</pre>\n")
                        .arg(id, topic.caption.toHtmlEscaped(), heading.toHtmlEscaped(),
                             rest.toHtmlEscaped());
    }
    contents += QStringLiteral("</ul>\n");
    return page(QStringLiteral("Brelvan - User Manual"),
                manualIntroduction() + QStringLiteral("<h2>Contents</h2>\n") + contents
                    + chapters);
}

// Every table and field, generated from the one definition the program checks tables by.
QString fields()
{
    // Tables appear in the schema's order, and their fields in each table's own order.
    QString body = fieldsIntroduction();
    for (const Table::TableDef &t : brelvanSchema().tables) {
        // A table with no key fields reads "Key: none". A compound key is listed comma-separated.
        body += QStringLiteral("<h2>%1</h2>\n<p>Key: %2</p>\n<table><tr><th>Field</th>"
                               "<th>Type</th><th>Width</th></tr>\n")
                    .arg(t.name, t.key.isEmpty() ? QStringLiteral("none")
                                                 : t.key.join(QStringLiteral(", ")));
        // Width is shown only for Text fields. Every other type leaves the Width cell blank.
        for (const Table::FieldDef &f : t.fields)
            body += QStringLiteral("<tr><td>%1</td><td>%2</td><td>%3</td></tr>\n")
                        .arg(f.name, Table::fieldTypeName(f.type),
                             f.type == Table::FieldType::Text ? QString::number(f.width)
                                                              : QString());
        body += QStringLiteral("</table>\n");
    }
    return page(QStringLiteral("Brelvan - Tables and Fields"), body);
}

// One file of the Letters folder and the function that produces its bytes. writeManuals treats an
// empty result as a failure.
struct Document
{
    const char *file;
    std::function<QByteArray()> make;
};

QList<Document> documents()
{
    // Turns a captureless function returning a page into a byte generator, encoding as UTF-8 to
    // match the page's declared charset.
    auto html = [](QString (*make)()) { return [make] { return make().toUtf8(); }; };
    return {
        {"Admin.html",
         html([] { return page(QStringLiteral("Brelvan - Administration"), adminText()); })},
        {"Columns.html",
         html([] { return page(QStringLiteral("Brelvan - Grid Columns"), columnsText()); })},
        {"Deployment.html",
         html([] { return page(QStringLiteral("Brelvan - Deployment"), deploymentText()); })},
        {"Examples.html",
         html([] { return page(QStringLiteral("Brelvan - Examples"), examplesText()); })},
        {"Fields.html", html(&fields)},
        {"Manual.html", html(&manual)},
        {"BAS.xlsx", &basWorkbook},
    };
}

} // namespace

// Built once on first call and shared afterwards. Each file name must also appear in documents(),
// or the dialog would preselect a file that is never written.
const QList<ManualCommand> &manualCommands()
{
    static const QList<ManualCommand> commands = {
        {"Administration", "Admin.html"}, {"Columns", "Columns.html"},
        {"Deployment", "Deployment.html"}, {"Examples", "Examples.html"},
        {"Fields", "Fields.html"},         {"Manual", "Manual.html"},
        {"BAS", "BAS.xlsx"},
    };
    return commands;
}

QString writeManuals(const QString &lettersFolder)
{
    // mkpath also succeeds when the folder already exists. Only a folder that cannot be created
    // stops the whole run.
    if (!QDir().mkpath(lettersFolder))
        return QStringLiteral("The folder %1 cannot be made.")
            .arg(QDir::toNativeSeparators(lettersFolder));
    QStringList failed;
    for (const Document &d : documents()) {
        const QString path = QDir(lettersFolder).filePath(QString::fromLatin1(d.file));
        // An existing file is never overwritten. A user's edited copy is kept, and an older
        // program copy is not refreshed.
        if (QFileInfo::exists(path))
            continue;
        // A document is generated only when its file is missing, so the workbook is not rebuilt on
        // every open.
        const QByteArray bytes = d.make();
        QSaveFile f(path);
        // The conditions are checked left to right and stop at the first failure. An empty
        // generator result skips opening the file at all. QSaveFile writes to a temporary file and
        // replaces the target only on commit, so a failed write leaves no partial document.
        if (bytes.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()
            || !f.commit())
            failed << QDir::toNativeSeparators(path) + QStringLiteral(": ") + f.errorString();
    }
    // One line per failed file. An empty string means every document was written or already
    // present.
    return failed.join(QLatin1Char('\n'));
}

void openManual(MainAccess &main, const ManualCommand &command)
{
    const QString letters = main.values().lettersFolder;
    // The spreadsheet filter is picked from the file's suffix; every other document gets the
    // document filter.
    const bool spreadsheet = QString::fromLatin1(command.file).endsWith(QLatin1String(".xlsx"));
    // The wait cursor covers generation, which builds the workbook and the pages. It is restored
    // before any dialog appears.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // the program's own documents are put back when missing; the user's are kept
    const QString failure = writeManuals(letters);
    QApplication::restoreOverrideCursor();
    // The warning does not stop the command, since the other documents may still be there to open.
    if (!failure.isEmpty())
        dialogs().warning(QStringLiteral("Some of the program's documents could not be "
                                         "written to the Letters folder."),
                          failure);
    // Starts in the Letters folder with the command's own file preselected, but the user may pick
    // any file.
    const QString chosen = dialogs().openFile(QString::fromLatin1(command.caption), letters,
                                              spreadsheet ? spreadsheetFilter : documentFilter,
                                              QString::fromLatin1(command.file));
    // An empty result means the dialog was cancelled.
    if (chosen.isEmpty())
        return;
    // A false result from shell().open shows the hint below. A file that opens reports nothing.
    if (!shell().open(chosen))
        dialogs().information(QStringLiteral("No program on this computer opens ")
                              + QDir::toNativeSeparators(chosen)
                              + QStringLiteral(".\r\n\r\nInstall a web browser (for the "
                                               "documents) or a spreadsheet program (for "
                                               "the BAS)."));
}

} // namespace Brelvan
