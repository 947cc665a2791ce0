/*
 * Three guided demonstrations that run on an Expenses BooksPage. Each asks a yes/no question
 * first, switches the main window to the page, then alternates message boxes with steps that act
 * through the page's own controls: setting the field chooser and filter box, picking combo items,
 * or clicking buttons found by object name. The helpers reproduce what a user does, so the page's
 * own handlers do the real work. The demonstrations read the dataset only to decide whether to go
 * on or what to show. Only demoRecordEntry writes to the dataset itself: it edits one copied
 * record, then removes it.
 */
#include "books/booksdemos.h"

#include "books/bookspage.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

namespace Brelvan {

namespace {

// Appended to every question ask() shows; the leading line break puts the Enter hint on a line of
// its own.
const QString enterKey = QStringLiteral("\r\nIf so, just hit the keyboard Enter Key");

bool ask(const QString &question)
{
    // A false answer makes each demonstration return before it moves to the page or touches any
    // control.
    return dialogs().confirm(question + enterKey);
}

void say(const QString &text)
{
    dialogs().information(text);
}

// A chooser item picked as the user picks it: the page's change handler runs.
void choose(QComboBox *box, const QString &item)
{
    const int i = box->findText(item);
    // If the item is absent, findText gives -1 and setCurrentIndex(-1) leaves the box with no
    // current item.
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for user picks, so it is emitted
    // by hand; handlers connected to activated then run as if the user had chosen.
    emit box->activated(i);
}

// The field is chosen before the text is set, because setText emits textChanged and anything
// reacting to it must already see the new field.
void select(BooksPage &page, const QString &field, const QString &filter)
{
    choose(page.fieldChooser(), field);
    page.filterEdit()->setText(filter);
}

QAbstractButton *button(BooksPage &page, const QString &name)
{
    // findChild searches the whole tab page by object name and gives null when no such button
    // exists; every caller checks for that.
    return page.tabPage()->findChild<QAbstractButton *>(name);
}

} // namespace

void demoExpenseFiltering(BooksPage &page)
{
    if (!ask(QStringLiteral("Do you wish to progress through a demo of some Expense (or Income) "
                            "Filtering ?")))
        return;
    // The steps act on this page's controls, so the page is brought forward first for the user to
    // watch them.
    page.main().goToPage(page.spec().id);
    say(QStringLiteral("The field chooser at the top left picks the column to look in, the box "
                       "beside it what to look for.\r\n\r\nFirst: every expense whose Code holds "
                       "\"Material\"."));
    select(page, QStringLiteral("Code"), QStringLiteral("Material"));
    say(QStringLiteral("The footer now totals only the records shown.\r\n\r\nNext: every expense "
                       "whose Cat (category) holds \"To\" - Tools, Tolls ... Filters are CASE "
                       "SENSITIVE."));
    select(page, QStringLiteral("Cat"), QStringLiteral("To"));
    say(QStringLiteral("The Toggle shows red while a filter is in force. Unticking it shows every "
                       "record again."));
    // The page may have no toggle, so it is checked before use; unticking it is what shows all
    // records again.
    if (page.toggle())
        page.toggle()->setChecked(false);
    say(QStringLiteral("END of this Demonstration."));
}

void demoRecordEntry(BooksPage &page)
{
    if (!ask(QStringLiteral("Do you wish to progress through a demo of some Expense (or Income) "
                            "Processing ?")))
        return;
    page.main().goToPage(page.spec().id);
    Table::Dataset &ds = page.dataset();
    // first() and the copy below need a current record, so a closed or empty dataset ends the demo
    // here.
    if (!ds.isOpen() || ds.isEmpty()) {
        say(QStringLiteral("There is no expense record to copy: add one first."));
        return;
    }
    say(QStringLiteral("A recurring expense is entered by copying one that is like it.\r\n\r\n"
                       "The first expense is chosen, then \"Today\" in the box beside the Repeat "
                       "button copies it with today's date, tagged \"X\"."));
    // The first record becomes current so "Today" copies it; the row count is taken first to
    // recognise the copy afterwards.
    ds.first();
    const int before = ds.rowCount();
    auto *plus = page.tabPage()->findChild<QComboBox *>(page.layout().plusChooser);
    choose(plus, QStringLiteral("Today"));
    // the copy is the demonstration's own record; anything else is the user's and stays
    const bool added = ds.rowCount() == before + 1 && ds.text(QStringLiteral("Tag")) == "X"
                       && ds.state() == Table::Dataset::State::Browse;
    // If any of the three checks fails, the demo returns without editing or removing anything, so
    // the current record, which may be the user's, is left alone.
    if (!added) {
        say(QStringLiteral("The copy could not be made (it would repeat a record).\r\n\r\nEND of "
                           "this Demonstration."));
        return;
    }
    say(QStringLiteral("The amount columns of the copy are emptied and 110 is typed into the "
                       "third column of claims."));
    // Every amount field the layout lists is set to null, then F2 gets 110.0, so after post() F2
    // is the only amount on the copy.
    ds.edit();
    for (const QString &f : page.layout().amounts)
        ds.setValue(f, QVariant());
    ds.setValue(QStringLiteral("F2"), 110.0);
    ds.post();
    say(QStringLiteral("\"Split\" takes the GST out of the amount at the rate in the box beside "
                       "it, and writes the Tax and the Summary (what went through the bank)."));
    if (QAbstractButton *split = button(page, page.layout().splitButton))
        split->click();
    say(QStringLiteral("END of this Demonstration - the added record will now be deleted."));
    // remove() acts on the current record, the copy made above; the grid then gets the focus back.
    ds.remove();
    page.grid()->setFocus();
}

void demoPeriodDissection(BooksPage &page)
{
    if (!ask(QStringLiteral("Do you wish to progress through a demo of some Expense (or Income) "
                            "Period Analysis ?")))
        return;
    page.main().goToPage(page.spec().id);
    Table::Dataset &ds = page.dataset();
    // the year of the latest expense, so the example finds this business's own records
    QString year;
    // last() takes the Year of the last record in the grid's current order.
    if (ds.isOpen() && !ds.isEmpty()) {
        ds.last();
        year = ds.text(QStringLiteral("Year"));
    }
    // This fixed year is used when the dataset is closed, empty, or the last record has no Year.
    if (year.isEmpty())
        year = QStringLiteral("0304");
    say(QStringLiteral("Each record carries its Year and Period, stamped from its date.\r\n\r\n"
                       "Choosing \"Year\" with %1 shows that year's expenses, totalled in the "
                       "footer.").arg(year));
    select(page, QStringLiteral("Year"), year);
    say(QStringLiteral("The grouped report prints them in accounting order, each category "
                       "counted and subtotalled.\r\n\r\nThe report will now be displayed - END of "
                       "this Demonstration."));
    // The grouped report button is looked up by the layout's name and clicked only if it exists.
    if (QAbstractButton *grouped = button(page, page.layout().groupReportButton))
        grouped->click();
}

} // namespace Brelvan
