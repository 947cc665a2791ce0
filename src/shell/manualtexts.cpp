// The program's own documents, kept in the Letters folder and opened from the Manuals menu.

#include "shell/manualtexts.h"

#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

namespace Brelvan {

namespace {

// Converts a UTF-8 literal to QString. The texts below are raw string literals, so their quotes
// and line breaks stay as written, and HTML entities such as &amp; must already be escaped in the
// literal.
QString html(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

// Returns only a body fragment. manual() places it ahead of the contents list and wraps everything
// with page(), which adds the heading and style.
QString manualIntroduction()
{
    return html(R"(
<p>Brelvan is the office of a one-person trade business: a day diary and to-do list, the
client list with invoices, receipts and statements, expenses and income with GST, wages,
inventory, a paint price list with quotes and jobs, loan and annuity calculators, and a
printout for nearly everything.</p>
<p>This manual gathers the program's built-in help (the Help menu) in one place. Rest the
mouse on any control of the program to see its hint on the status bar; the Demo menu walks
through filtering and entering records on the program's own pages.</p>
<h2>Getting started</h2>
<ol>
<li>Fill in your business details on the <b>Office</b> page: they head every printout.</li>
<li>Set the claim column names, tax labels and tax period with <b>Configure, Program</b>.</li>
<li>Enter your clients, expenses and income. Each record is saved when you leave it.</li>
<li>Back up the data folder regularly with <b>File, Backup Folders</b>.</li>
</ol>
)");
}

// Placed ahead of the tables that fields() generates from the schema. This text is fixed, so it
// stays the same whenever the schema changes.
QString fieldsIntroduction()
{
    return html(R"(
<p>Every table of a data folder, with its fields in their order. Text fields hold at most the
width shown; Memo fields any length of text; Money and Float are numbers; a Date is a day
without a time. The key fields of a table must be unique together (see the Help topic
Duplicate Record Error). Every record table also has a Tag field: "y" marks a record chosen
by you, "X" a copy made by a replicate or repeat tool, "S" an inventory record that would
sell more than is on hand.</p>
)");
}

// A body fragment for Admin.html. documents() wraps it with page() under its own title, so it
// starts at second-level headings, below the page's first-level title.
QString adminText()
{
    return html(R"(
<h2>The program folder</h2>
<p>The program folder is the folder of the program, or the folder named by the environment
variable <code>BRELVAN_HOME</code>, or for an installed copy your data folder
(<code>~/.local/share/Tamblow/Brelvan</code>). It holds:</p>
<table>
<tr><th>File or folder</th><th>What it is</th></tr>
<tr><td>brelvan.INI</td><td>the program's settings (column names, tax labels, rates, fonts);
written when the program closes</td></tr>
<tr><td>brelvan.Log</td><td>one line for every error the program met, with date and time</td></tr>
<tr><td>Data/</td><td>the data folder (the setting DataStr names another one)</td></tr>
<tr><td>Data/ToDo.Txt</td><td>the to-do list</td></tr>
<tr><td>Letters/</td><td>form letters, quote specification lists, these documents and the BAS
spreadsheet</td></tr>
<tr><td>Logo.JPG</td><td>the logo printed on reports</td></tr>
</table>
<p>Per-user values (business details, colours, password) are kept in
<code>~/.config/Tamblow/Brelvan.conf</code> on Linux and in the registry on Windows.</p>
<h2>Data folders</h2>
<p>A data folder holds all tables in one database file, <code>Brelvan.db</code> (with
<code>Brelvan.db-wal</code> and <code>Brelvan.db-shm</code> beside it while the program
runs). Always copy the whole folder. <code>brelvan-data create DIR</code> makes a new, empty
one; <code>brelvan-data check DIR</code> says whether a folder is valid.</p>
<h2>Backup and restore</h2>
<p>File, Backup Folders copies the folders on its list to the same path below a destination
folder (a USB drive, say). Beside each copy it writes a manifest of the SHA-256 of every file
(<code>Data.sha256</code> beside the copy of <code>Data</code>, in the form
<code>sha256sum -c</code> reads) and checks the copy against it, read back from the
destination; a copied set of tables must also pass its own check. On the LAN server the
tables are written as a dump by PostgreSQL's <code>pg_dump</code> into the folder
"Brelvan Server" of the destination, with its manifest beside it. On the LAN server the
backup list is this computer's own.</p>
<p>To restore, click Restore in the same window and choose the copy of the data folder: it is
checked against its manifest, then its tables take the place of the tables in use, which are
kept in a folder "Replaced" and the date in the data folder. Other copies of Brelvan on the
same data folder must be closed first. From a terminal: <code>brelvan-data verify-backup
COPY</code> checks a copy, <code>brelvan-data restore COPY --into DATAFOLDER</code> restores
one. A server dump is restored by the server's keeper with <code>psql -d Brelvan -f FILE</code>
into an empty database, with every copy of Brelvan closed.</p>
<h2>Several computers</h2>
<p>Several computers share one set of tables through a PostgreSQL server on the local network
(Help, LAN Server). Make the database once with <code>brelvan-data create --server HOST</code>;
give each user a PostgreSQL login with rights on it.</p>
)");
}

// A body fragment for Columns.html. Its last section refers the reader to Fields.html, which is
// generated from the schema.
QString columnsText()
{
    return html(R"(
<h2>Columns you can name</h2>
<p>The claim columns of the Expenses page (E1 to E7) and of the Income page (I1 to I5), and
the spare columns of the Clients page (Alpha, Number, Money), take their titles from
Configure, Program. Name them for your business: Materials, Fuel, Vehicle, Sales ... Each
column's claim percentage for the taxation breakdown is set in that window.</p>
<h2>Moving and sizing columns</h2>
<p>Drag a column title sideways to move the column; drag the edge of a title to size it.
When the main window is made wider or narrower every column grows or shrinks with it. Restart
the program after moving columns and changing their titles.</p>
<h2>Coloured columns</h2>
<p>The Summary and tax columns are tinted so they stand out from the amounts beside them.
Grey columns are written by the program (the Year and Period stamps, for example) and cannot
be typed in.</p>
<h2>Which fields the columns show</h2>
<p>The document Fields (Manuals, Fields) lists every field of every table.</p>
)");
}

// A body fragment for Deployment.html. Its commands sit in pre blocks, and the ampersands are
// written as entities so they render as shell operators.
QString deploymentText()
{
    return html(R"(
<h2>On a Debian or Ubuntu computer</h2>
<pre>bash scripts/run.sh      # installs what is needed, builds, makes a demo data folder, starts
bash scripts/test.sh     # runs every test</pre>
<p>The program is <code>build/bin/brelvan</code>. On its first run <code>run.sh</code> makes a
data folder filled with a sample painting business: replace it with an empty one for your own
records (<code>brelvan-data create DIR</code>, then Configure, Data Folder).</p>
<h2>An installed copy</h2>
<pre>cmake --install build                        # or, as a Debian package:
cd build &amp;&amp; cpack -G DEB &amp;&amp; sudo apt install ./brelvan_*.deb</pre>
<p>An installed copy keeps its program folder in your data folder
(<code>~/.local/share/Tamblow/Brelvan</code>). Its first start makes that folder with the
shipped letters, manuals and logo, and asks once how to begin: empty tables for a new
business, the demo business to try the program, or a data folder you already have. To keep
the settings, log, Letters and Data elsewhere, set <code>BRELVAN_HOME</code> to that folder.</p>
<h2>The LAN server</h2>
<ol>
<li>Install PostgreSQL 15 on the server computer and let the office network reach it.</li>
<li><code>brelvan-data create --server HOST</code> makes the database Brelvan.</li>
<li>On each computer: Configure, Remote IP Address (the server's address), then Remote (LAN)
Data. User and password come from <code>PGUSER</code> and <code>PGPASSWORD</code> or
<code>~/.pgpass</code>.</li>
</ol>
<h2>Moving to a new computer</h2>
<p>Copy the program folder (with Data and Letters) and your per-user settings file across, or
back up the data folder and choose the copy with Configure, Data Folder.</p>
)");
}

// A body fragment for Examples.html. Its worked split of 110.00 into 100.00 plus 10.00 GST uses
// the same one-eleventh rule as the BAS formulas below.
QString examplesText()
{
    return html(R"(
<h2>Recording an expense</h2>
<ol>
<li>Go to the Expenses page and insert a row. Entering the Date column fills in today.</li>
<li>Type the business (Bus), supplier, invoice, code and category.</li>
<li>Type 110.00 in a claim column and click Split: the amount becomes 100.00, the GST 10.00
and the Summary (Bank) 110.00 at a 10% rate. The record is saved and stamped with its Year
and Period.</li>
<li>Click Sum to total the records shown.</li>
</ol>
<h2>The GST of a quarter</h2>
<ol>
<li>On the Expenses page choose "Period" in the field chooser and type the quarter, for
example 2503.</li>
<li>Click Sum. Do the same on the Income page: its footer shows the GST balance of the
quarter.</li>
<li>Print the expense report for your records, and copy the totals into the BAS spreadsheet
(Manuals, BAS).</li>
</ol>
<h2>Tidying categories</h2>
<p>Some expenses have the category "Paints" and others "Paint". On the Expenses page choose
Tools, the field Cat, From "Paints", To "Paint", then Go: the records are tagged and shown,
you are asked, and only the records whose Cat is exactly "Paints" change.</p>
<h2>A backup on a USB drive</h2>
<p>File, Backup Folders: pick the Data folder in the tree and click Add, choose the USB drive
as the destination, then BackUp. "Copying Completed" shows when every copy was checked.
To bring the tables back, Restore in the same window and choose the copy of Data on the
drive.</p>
)");
}

// Builds the BAS workbook in memory as bytes. Any failure along the way returns an empty array,
// which writeManuals reports as a file that could not be written.
QByteArray basWorkbook()
{
    // libxlsxwriter writes only to a file path, so the workbook is built in a temporary folder.
    // QTemporaryDir removes that folder when it goes out of scope, after the bytes have been read
    // back.
    QTemporaryDir dir;
    if (!dir.isValid())
        return {};
    // encodeName gives the path in the local file-system encoding expected by the C library's char
    // path.
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("BAS.xlsx")));
    lxw_workbook *wb = workbook_new(path.constData());
    if (!wb)
        return {};
    // Every format is registered with the workbook before any cell uses it. A null format passed
    // to a cell or column means the default formatting.
    lxw_worksheet *ws = workbook_add_worksheet(wb, "BAS");
    lxw_format *title = workbook_add_format(wb);
    format_set_bold(title);
    format_set_font_size(title, 14);
    lxw_format *bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format *money = workbook_add_format(wb);
    format_set_num_format(money, "#,##0.00");
    // Same number format as money, plus a fill. This marks the cells the user types, as the note
    // on the second row explains.
    lxw_format *input = workbook_add_format(wb);
    format_set_num_format(input, "#,##0.00");
    format_set_bg_color(input, 0xFFFFCC);
    lxw_format *note = workbook_add_format(wb);
    format_set_italic(note);
    format_set_text_wrap(note);
    // Columns are zero-based: A holds the codes, B the descriptions, C the amounts, and D the
    // notes on where each figure comes from.
    worksheet_set_column(ws, 0, 0, 8, nullptr);
    worksheet_set_column(ws, 1, 1, 46, nullptr);
    worksheet_set_column(ws, 2, 2, 16, nullptr);
    worksheet_set_column(ws, 3, 3, 60, nullptr);

    worksheet_write_string(ws, 0, 0, "Business Activity Statement - DEMONSTRATION", title);
    worksheet_write_string(ws, 1, 0, "Yellow cells are typed in; the others are worked out.",
                           note);
    // The period cell C3 uses the typed-in format but holds no number, and no formula reads it.
    worksheet_write_string(ws, 2, 1, "Period (for example 2503)", bold);
    worksheet_write_string(ws, 2, 2, "", input);
    // One row of the statement: its code, its description, a formula or a typed zero in column C,
    // and a note in column D.
    struct Line
    {
        const char *label;
        const char *text;
        // A null formula means a typed cell that starts at zero; otherwise column C holds the
        // formula.
        const char *formula; // null: a typed cell
        const char *from;
    };
    // The formulas use one-based cell names that depend on where each row lands. The rows start at
    // zero-based row 4, so G1 sits in C5, G2 in C6, G3 in C7, 1A in C8, G10 in C9, G11 in C10, 1B
    // in C11, W1 in C12, W2 in C13 and the amount owing in C14. Adding, removing or reordering a
    // line shifts these cells and breaks the formulas.
    const Line lines[] = {
        {"G1", "Total sales (including any GST)", nullptr,
         "Income page: Sum of the period, Summary total"},
        {"G2", "Export sales", nullptr, "Income records coded as exports"},
        {"G3", "Other GST-free sales", nullptr, "Income records without GST"},
        {"1A", "GST on sales", "=ROUND((C5-C6-C7)/11,2)",
         "Compare with the Income page's GST total"},
        {"G10", "Capital purchases", nullptr, "Expenses of equipment and vehicles"},
        {"G11", "Non-capital purchases", nullptr, "Expenses page: Sum of the period, Summary"},
        {"1B", "GST on purchases", "=ROUND((C9+C10)/11,2)",
         "Compare with the Expenses page's GST total"},
        {"W1", "Total salary, wages and other payments", nullptr, "Wages page: Sum of gross"},
        {"W2", "Amount withheld from payments in W1", nullptr, "Wages page: Sum of tax"},
        {"", "Amount owing (1A + W2 - 1B)", "=C8+C13-C11", "A negative figure is a refund"},
    };
    // Rows 0 to 2 hold the title, the note and the period, and row 3 stays blank.
    int row = 4;
    for (const Line &l : lines) {
        worksheet_write_string(ws, row, 0, l.label, bold);
        worksheet_write_string(ws, row, 1, l.text, nullptr);
        // A typed G1 of 110.00 with G2 and G3 at zero gives 1A = ROUND(110/11, 2) = 10.00.
        if (l.formula)
            worksheet_write_formula(ws, row, 2, l.formula, money);
        else
            worksheet_write_number(ws, row, 2, 0, input);
        worksheet_write_string(ws, row, 3, l.from, note);
        ++row;
    }
    // After the loop, row is 14. The warning therefore lands two rows below the last line (Excel
    // row 16), leaving one blank row, and the disclaimer follows on row 17.
    worksheet_write_string(ws, row + 1, 1,
                           "WARNING: check every figure against your records before lodging.",
                           bold);
    worksheet_write_string(ws, row + 2, 1,
                           "DISCLAIMER: a demonstration only, without warranty; not tax "
                           "advice. GST is worked out at 10% (one eleventh of a price that "
                           "includes it).",
                           note);
    // workbook_close writes the file and frees the workbook and its formats. No pointer from above
    // may be used after it.
    if (workbook_close(wb) != LXW_NO_ERROR)
        return {};
    // Reads back the closed file while the temporary folder still exists. A failed open yields
    // empty bytes, just like the other failures.
    QFile f(dir.filePath(QStringLiteral("BAS.xlsx")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace Brelvan
