// The built-in user documentation: the texts of the Help menu and of File > "Save".

#include "shell/helptopics.h"

namespace Brelvan {

namespace {

// The text without the line break after R"( and with none after its end; a leading space of
// the first line stays.
QString t(const char *text)
{
    // fromUtf8 keeps any non-ASCII text in the topics intact. Raw strings keep the source's own
    // line breaks, each a bare \n, so the texts wrap where the source lines do.
    QString s = QString::fromUtf8(text);
    // A raw string opened with R"( and a newline starts with one \n. Only that single one goes, so
    // "\n\nA" still begins "\nA", and a leading space after it stays.
    if (s.startsWith(QLatin1Char('\n')))
        s.remove(0, 1);
    // Trailing newlines and spaces are chopped in any mix, so "text \n \n" becomes "text". Those
    // inside the text stay, including the blank lines between paragraphs.
    while (s.endsWith(QLatin1Char('\n')) || s.endsWith(QLatin1Char(' ')))
        s.chop(1);
    return s;
}

QList<HelpTopic> makeTopics()
{
    // Captions must be unique, since helpText returns the first match. A topic given an empty
    // text, like Income Tab, is filled later with the Expenses Tab text. Headings are part of each
    // text, and the Windows Vista topic keeps its leading space.
    return {
        {QStringLiteral("Beginners"), t(R"(
BEGINNERS :

Welcome to Brelvan. Everything happens in one window of tab pages: Diary, Clients, Paint,
Quotes, Jobs, Expenses, Income, Inventory, Wages and Office.

Start on the Office page: type your name, business name, addresses, phone numbers and tax
number. They print at the top of every report, invoice and business card.

Do NOT completely empty a grid. Each page expects at least one record: add your own records
first, then delete the sample records you do not want.

Rest the mouse on any button, box or grid for a moment: a fly-by hint says what it does. The
same hint is shown on the status bar at the bottom of the window.

Your data is saved as you go: leaving a record saves it, and closing the program saves
everything (see File, Save).

Longer documents (the full manual, the table fields, setting up the program) are opened from
the Manuals menu. The Demo menu walks you through filtering and entering records on the
program's own pages.)")},

        {QStringLiteral("Business Activity Statement - BAS"), t(R"(
BAS :

The folder Letters, beside the program, holds a demonstration Business Activity Statement
spreadsheet (BAS.xlsx). Open it with Manuals, BAS. It shows how the totals of the Expenses and
Income pages (Sum, GST column, and the Income page's GST balance) fill the GST labels of the
statement (G1, 1A, 1B ...).

To fill it for a quarter: choose "Period" in the field chooser of the Expenses and Income
pages, type the period (for example 2503 for the third quarter of 2025), click Sum on both
pages and copy the totals into the spreadsheet.

WARNING : check every figure against your records before you lodge a statement. Tax rules
change, and the spreadsheet is a demonstration only.

DISCLAIMER : the spreadsheet and this program are supplied without any warranty. They are
not tax advice; the figures you lodge are your responsibility. Ask your accountant or the tax
office when in doubt.)")},

        {QStringLiteral("Business Cards"), t(R"(
BUSINESS  CARDS :

Business cards print ten to a page on A4 pre-cut card sheets (two columns of five cards),
available from stationers.

There are two card reports:
  - on the Office page, your own business cards, from your details on that page in the two
    business-card fonts (owner name and services) chosen there;
  - on the Diary page, the card report, for printing cards from the same details while you
    plan your day.

Print one test sheet on plain paper first and hold it over a card sheet against the light, to
check that the cards line up with the perforations.)")},

        {QStringLiteral("Colors / Display"), t(R"(
COLOURS :

The whole program is dressed in four colours. Choose them with Configure, Colors:

  Headers (first box)    the start colour of the head panels and footers;
  Headers (second box)   their end colour, the start colour of the buttons, and the clock's
                         hour hand;
  Grid & Notes Color     the background of the grids, notes, to-do list and calendar;
  Alternate Grid Rows    the background of every other grid row, so long rows are easy to
                         follow across the screen.

The window shows a sample as you choose. Save applies the colours to every page at once and
keeps them for the next start; Quit leaves everything as it was. Each box offers the standard
colours by name and "Other colour ..." for any colour at all.

Pale colours for the grid and notes are easiest on the eyes; keep the two header colours
dark enough for white writing.)")},

        {QStringLiteral("Configuration"), t(R"(
CONFIGURATION :

Configure, Program sets how the program works for your business:
  - the names of the claim columns of the Expenses and Income pages (each expense and income
    field may be named for your own use, for example Materials, Fuel, Wages);
  - Australian ("ABN", "GST", "Super") or Philippine ("TIN", "VAT", "SSS") tax labels;
  - the tax period (1, 3 or 6 months) and the year (calendar or financial, July to June);
  - the date format, client billing values, payment remarks and how long quotes stay valid.
Restart the program after changing columns or labels so that every page shows them.

Configure, Data Folder chooses the folder the tables are kept in. Any folder you choose must
already hold a valid set of data files (made by the program's set-up, or a copy of another
data folder): the program never makes new tables by itself, and a folder without them is
refused with "Sorry, Nobody Home".

Configure, Local Data and Remote (LAN) Data switch between tables on this computer and tables
on a LAN server (see Help, LAN Server).)")},

        {QStringLiteral("Editing"), t(R"(
EDITING :

Records are editable in the order they come in when the program starts (the key order). A
selection in another order may show "Edits Disabled" flashing: changes made then are NOT saved.
Click All (or choose "All") to return to the editable order.

The start-up orders are:
  Clients     Surname, FirstName, Company, EntryDate
  Expenses    Date, Bus, Expense, Supplier, Invoice
  Income      Date, Bus, Income, Source, InvoiceNo
  Inventory   ID, DateIn, DateOut
  Wages       DatePaid, Surname, Firstname, TFN

A record is saved when you leave it (another row, another page or another control). Press Esc
while typing to undo the change to the current record.

Double click a notes box to add the date and time to the note.)")},

        {QStringLiteral("Filtering"), t(R"(
FILTERING :

Each record page has a field chooser, a filter box and a sort chooser on its head panel.

Choose a field (for example Cat) and type what to look for: the grid shows only the records
whose field contains that text, in the order of the sort chooser. Filters are case sensitive:
"paint" does not find "Paint".

  All      shows every record again;
  Tag      shows the records tagged with y;
  Toggle   switches between the filtered records and all records.

The Filter menu filters on two fields at once (for example Cat = Materials and Period = 2503).

Reports and totals always work on the records shown, so filter first, then Sum or print.)")},

        {QStringLiteral("Grids"), t(R"(
GRIDS :

  F2                  edit the current cell
  Right click         Copy, Cut, Paste
  Ctrl+Home           first record
  Ctrl+End            last record
  Home / End          start / end of the text in the cell
  Enter or Tab        next column (at the end of a row, the next record)
  Shift+Tab           previous column
  Up / Down arrows    previous / next record
  Insert              new record
  Ctrl+Delete         delete the record (you are asked first)

Drag a column title to move a column. Click a column title to sort the tagged records by
that column. Entering an empty date column fills in today's date.)")},

        {QStringLiteral("Hints"), t(R"(
HINTS :

Rest the mouse pointer over any button, box, chooser or grid for a moment and a fly-by hint
says what it does. The same text is shown on the status bar at the bottom of the window, so
you can read it while you move on.

Buttons that swap colours when clicked show that your click was taken. A Sum caption turning
red means the totals shown are out of date: click Sum again.)")},

        {QStringLiteral("LAN Server"), t(R"(
LAN SERVER :

Most users do not need a server: the tables are kept in the data folder on this computer.

A local network (LAN) server lets several computers of the business work on one set of
tables at the same time: up to 5 concurrent users. Brelvan uses a PostgreSQL server for
this, with a database named Brelvan (made with: brelvan-data create --server HOST).

  Configure, Remote IP Address    the server's address (a port may follow, 10.0.0.5:5433);
  Configure, Remote (LAN) Data    work on the server's tables;
  Configure, Local Data           back to the tables on this computer.

The user name and password come from the usual PostgreSQL places (PGUSER, PGPASSWORD or the
.pgpass file), never from the program's settings file.

When two people edit the same record, the second one is told that the record is in use and
nothing is lost. BackUp (File, Backup Folders) writes a dump of the server's tables.)")},

        {QStringLiteral("Loans / Formulas"), t(R"(
LOANS :

The Loans menu holds five calculators. Each prints its result.

  Borrow            the repayment of a loan: amount borrowed, yearly interest rate, term and
                    repayments per year; with a repayment schedule.
  Borrow Detail     the same with every repayment listed: interest, principal and balance.
  Invest            what a deposit grows to at compound interest, or the deposit needed to
                    reach a target.
  Rising Annuity    regular payments that grow each period, and their value.
  Sinking Annuity   the regular savings needed to reach a sum by a date (a sinking fund).

Terms: the principal is the amount borrowed or invested; the rate is yearly, divided by the
periods per year; an annuity is a series of equal (or evenly growing) payments at regular
intervals.)")},

        {QStringLiteral("Logo"), t(R"(
LOGO :

Reports print your logo from the file Logo.JPG in the program's folder. Replace that file
with your own logo, saved as a ".JPG" picture in 4:3 proportions, for example 320 by 240
pixels. Other proportions are squeezed to fit.

Keep the file name exactly Logo.JPG.)")},

        {QStringLiteral("Prepare a Quote"), t(R"(
PREPARING A QUOTE :

1.  On the Clients page, find the client (or add them). The client's details go into each new
    quote.
2.  On the Paint page choose up to four paints with the buttons First, Second, Third and
    Fourth.
3.  On the Quotes page insert a new quote and fill in the litres of each paint, the labour
    hours and rate, the sundries and your margins (labour, overheads and profit).
4.  Click the calculate button: the prices, GST and totals are worked out and the pricing
    notes written.
5.  Add the specification lines (the list of work to be done) and print the quote for the
    client.

When the client accepts, the Job button turns the quote into a job on the Jobs page.)")},

        {QStringLiteral("Printing"), t(R"(
PRINTING :

Only the records shown on the grid are printed, in the grid's last order. Filter and sort the
page first, then print.

Every report opens in a preview window first: page through it, zoom, print it, or save it as
PDF, HTML, RTF, a spreadsheet, text or pictures. Your details from the Office page and your
logo head each report.)")},

        {QStringLiteral("Client Tab"), t(R"(
CLIENT  Page :

The client list: names, addresses, phones, e-mail, the business's own codes and categories,
billing fields and notes, and a picture for each client.

Find a client by choosing a field in the field chooser and typing part of the value. The
report pickers print lists, labels, envelopes, letters, cards, invoices, receipts and
statements for the clients shown.

The buttons copy a client's contact card, open their web page or a new e-mail, replicate the
client, charge hours to their account, and send a line to today's diary or an income record.)")},

        {QStringLiteral("Diary Tab"), t(R"(
DIARY  Page :

One note for each day. Click a day on the calendar, or step by week, fortnight, month and year
with the buttons, and type in the day's note. The note is saved when you move to another day.

Today returns to today. The to-do list beside the calendar is kept in its own file and saved
when the program closes.

Search finds text in the notes, forwards or backwards. Tag days to print or select them.)")},

        {QStringLiteral("Expenses Tab"), t(R"(
EXPENSE  /  INCOME  Page :

One record for each expense or income: the date, the business (Bus, up to 10 characters),
the supplier or source, invoice, code and category, the amounts in the claim columns and the
Summary (the bank total) with its GST.

The Summary field must equal the sum of the other amount fields. Leaving a record checks it
and says when it does not add up.

  Split        takes the GST out of an amount that includes it;
  Add GST      adds GST to an amount without it;
  Sum          totals the records shown in the footer (red: click again);

Every record is stamped with its tax Year and Period when you leave it (see Help, Period, Year,
Taxation).)")},

        {QStringLiteral("Income Tab"), QString()}, // the same text as Expenses Tab

        {QStringLiteral("Inventory Tab"), t(R"(
If you sell an item, the
value now of that item defaults to its sold price. Enter the date out and the sold price; Sum works out the values on hand, the sales and any losses.

To sell only part of a quantity, split it: replicate the record, then set the quantity sold on
one copy and the quantity kept on the other.

Records that would sell more than is on hand are marked S by Sum.)")},

        {QStringLiteral("Jobs Tab"), t(R"(
JOBS TAB :

A job is made from an accepted quote with the Job button of the Quotes page. Record the order
number, the start and finish dates, the hours worked and any adjustment.

The job summary compares the job against its quote. When the job is paid, enter the amount
received and the date paid: the job is stamped with its period and year, and can be turned
into an income record.)")},

        {QStringLiteral("Office Tab"), t(R"(
OFFICE  Page :

Your business's details: owner name, trading name, addresses, phones, e-mail, web address,
licence and tax number. They head every report and fill your business cards.

The font buttons choose the fonts of the company name and of the other details; the card
fonts choose how your name and services look on business cards.)")},

        {QStringLiteral("Paint Page"), t(R"(
PAINT TAB :

The paint price list: code, maker, paint, type, size, colour, cost and GST. Keep the costs as
you pay them; Split and Add GST work the GST out as on the Expenses page.

First, Second, Third and Fourth pick the paints a quote uses.)")},

        {QStringLiteral("Quotes Tab"), t(R"(
QUOTES TAB

A quote is priced from the four paints chosen on the Paint page (litres of each), the labour
hours and rate, two sundry items and three margins: labour, overheads and profit.

The calculation writes the pricing notes; the specification box lists the work to be done.
Save and recall a set of quote values, send the quote to the diary, print it for the client
and for yourself, and turn an accepted quote into a job.)")},

        {QStringLiteral("Wages Tab"), t(R"(
Replicate a persons pay information from the previous pay period
with the replicate button: go to their last pay and click it; the copy is dated for the next pay period (chosen beside the
navigator) and marked X until you check it.

The Award button works the pay out from the award rate, the hours and the casual loading;
tax is withheld at the Tax % rate and the deductions (health, levy, super and others) are
netted. Sum totals the pays shown.)")},

        {QStringLiteral("Grouped Reports"), t(R"(
GROUPED  REPORTS :

The grouped expense and income reports print the records shown sorted by Bus, Code, Cat and
Date. A new group starts each time the category (Cat) changes; each set is counted and
subtotalled, and the report ends with the grand totals.

Give related records the same Cat (Help, Repair Faults shows how to tidy them) so they group
together.)")},

        {QStringLiteral("Invoices, Receipts"), t(R"(
INVOICES,  RECIEPTS :

Invoices, receipts, statements and adjustment notes are printed from the Clients page, for
one client or for every client shown. They use the billing fields of the client record and
the payment remarks set in Configure, Program.

Numbers: each income record is numbered automatically (InvoiceNo) when it is saved with the
number empty.)")},

        {QStringLiteral("Reports"), t(R"(
REPORTS :

Nearly every page prints: lists, grouped lists, paid and outstanding accounts, pie and bar
charts, wages, pay slips, inventory, quotes, jobs and the diary.

Each report prints the records the page shows, in the page's order (Help, Printing). The
preview window prints, and saves the report as PDF, HTML, RTF, spreadsheet, text or pictures.)")},

        {QStringLiteral("Taxation Breakdown"), t(R"(
TAXATION  BREAKDOWN :

The taxation breakdown weighs each expense and income column by a claim percentage (for
example a vehicle used 80% for the business) and shows the taxable totals of the records
shown. Set the percentages in its window; they are kept for the next time.

Select the tax year on the Expenses and Income pages and click Sum on both first.)")},

        {QStringLiteral("Duplicate Record Error"), t(R"(
DUPLICATE  RECORD  ERROR :

The key fields of each table must be unique together: two records may not hold the same
values in all of them. Dates are usually part of the key, so two expenses of the same day,
business, expense, supplier and invoice collide.

Two records with ALL key fields blank also collide: fill in at least one key field of a new
record.

Change one of the key fields (an invoice number, say) and save again. See Help, Key Fields.)")},

        {QStringLiteral("Key Fields"), t(R"(
KEY  FIELDS :

Each table keeps its records in the order of its key fields, which together must be unique.
For example the Expense key is "Date,Bus,Expense,Supplier,Invoice".

The others are: Clients Surname, FirstName, Company, EntryDate; Income Date, Bus, Income,
Source, InvoiceNo; Inventory ID, DateIn, DateOut; Wages DatePaid, Surname, FirstName, TFN.)")},

        {QStringLiteral("Period, Year, Taxation"), t(R"(
PERIOD,  YEAR,  TAXATION :

Every expense, income, wage, inventory and job record is stamped with a tax Year and Period
from its date, by the year and period set in Configure, Program.

  Year     a calendar year is written as four digits: 2004.
           A financial year (July to June) is the two two-digit years: 0405 is 2004-2005.
  Period   the two-digit year followed by the number of the month, quarter or half year:
           0402 is February 2004 (monthly), the second quarter of 2004 (quarterly), or the
           second half of 2004 (half-yearly).

These values sort in date order. Select a period or year with the field chooser to total or
print it.)")},

        {QStringLiteral("Repair Faults"), t(R"(
REPAIR  FAULTS :

Two tools change one field in many records at once, so that classification values can be
tidied without editing record by record.

  Tools (on the Clients, Expenses or Income page)   data management: change a Cat, Code,
      Group, Bus, Supplier ... value; the records are tagged and shown first, and you are
      asked before anything changes.
  Configure, Modify Records                          search and replace in any field of the
      records a page shows (set the page's filter first).

Only records whose field equals the text exactly are changed. BackUp first (File, Backup
Folders).

If the program reports that a data folder's tables are damaged, copy a backup of the data
folder back and choose it with Configure, Data Folder.)")},

        {QStringLiteral("Structured Query Language"), t(R"(
STRUCTURED  QUERY  LANGUAGE  -  SQL :

The pages select records with small SQL statements, for example:

  SELECT * FROM Expense WHERE Cat LIKE "%Paint%"
  ORDER by Date,Bus,Expense,Supplier,Invoice

LIKE with % finds the text anywhere in the field; = finds an exact value. AND and OR join
conditions; ORDER by sets the order. The program builds these for you from the field chooser,
the filter box and the sort chooser; the text you type is always treated as a value, never as
part of the statement.)")},

        {QStringLiteral("Windows Vista Compatibility"), t(R"(
 Windows Vista / Win7 Compatibility :

Brelvan runs on current Linux desktops and on Windows.

The program writes its settings file, log and to-do list in its own folder. An installed
copy, whose folder may not be written to, keeps them in your data folder instead
(~/.local/share/Tamblow/Brelvan on Linux), which its first start sets up. The environment
variable BRELVAN_HOME names another folder of your own: the program then keeps everything
there.

Your own colours, business details and password are kept per user: under
~/.config/Tamblow/Brelvan.conf on Linux, in the registry on Windows.)")},
    };
}

} // namespace

// Gives the topics with every empty text replaced by the Expenses Tab text. The list is built on
// the first call only and lives for the rest of the program, so the returned reference stays
// valid. The language makes that first initialisation run once even under concurrent callers.
const QList<HelpTopic> &helpTopics()
{
    static const QList<HelpTopic> topics = [] {
        QList<HelpTopic> list = makeTopics();
        // Stays empty when no Expenses Tab exists, which leaves empty topics empty.
        QString expenses;
        // The loop does not stop at the first match, so with two Expenses Tab captions the last
        // one's text is used.
        for (const HelpTopic &topic : list) {
            if (topic.caption == QLatin1String("Expenses Tab"))
                expenses = topic.text;
        }
        // A second pass, separate from the search, makes the fill independent of where Expenses
        // Tab sits. Income Tab comes after it here, but would be filled the same way before it.
        for (HelpTopic &topic : list) {
            // Any topic with an empty text is filled, not only Income Tab.
            if (topic.text.isEmpty())
                topic.text = expenses;
        }
        return list;
    }();
    return topics;
}

// Looks a caption up by exact, case-sensitive comparison and returns the first matching topic's
// text; Income Tab already holds the Expenses Tab text. An unknown or empty caption gives an empty
// string.
QString helpText(const QString &caption)
{
    // This is a linear walk over the cached list; the first call anywhere also builds it.
    for (const HelpTopic &topic : helpTopics()) {
        if (topic.caption == caption)
            return topic.text;
    }
    return {};
}

// The text of File > Save, trimmed by t like the topics. It is rebuilt on each call rather than
// cached.
QString saveHelpText()
{
    return t(R"(
This software AUTOMATICALLY saves your data when you Exit.

Each record is also saved as soon as you leave it, so there is no Save to remember.

Your data lives in the Data folder beside the program (or the folder chosen with Configure,
Data Folder). Backups made with File, Backup Folders go into a DataBackUp folder, or any
destination folder you choose, at the same path.

All the tables of a data folder are kept in one database file, Brelvan.db; while the program
runs two more files sit beside it (Brelvan.db-wal and Brelvan.db-shm). These files belong
together: always copy the whole data folder, never single files. The BackUp window does this
for you: it writes a manifest (Data.sha256 beside the copy of Data) and checks each copy against
it. Its Restore button checks a copy of the data folder against its manifest and puts its
tables back, keeping the tables it replaces in a folder "Replaced" and the date.)");
}

} // namespace Brelvan
