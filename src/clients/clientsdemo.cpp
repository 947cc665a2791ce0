/*
 * Runs a scripted walkthrough of the Clients page's filtering. It starts only after the user
 * confirms, then switches to the Clients page and shows an information dialog before each step.
 * Each step drives the field chooser and the filter box the way a user would, so the page's own
 * selection handlers do the work. The select helper picks the chooser item, emits activated, types
 * a filter if one is given, and puts the cell cursor on the column just searched. Later steps rely
 * on the filter text staying in the box when the chooser changes.
 */
#include "clients/clientsdemo.h"

#include "clients/clientspage.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/widgets/datagrid.h"

#include <QComboBox>
#include <QLineEdit>

namespace Brelvan {

namespace {

void say(const QString &text)
{
    dialogs().information(text);
}

// The cell cursor on the column the selection looks in, so the user sees what matched.
void showColumn(ClientsPage &page, const QString &field)
{
    const QList<ColumnSpec> &columns = page.spec().columns;
    // The position in the spec's column list is used as the visual column. When no column has the
    // field, as with "All", the cursor stays where it is.
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].field == field) {
            page.grid()->setCurrentVisualColumn(i);
            return;
        }
    }
}

// A chooser item picked and a filter typed as the user would: the page's own handlers run.
void select(ClientsPage &page, const QString &item, const QString *filter = nullptr)
{
    QComboBox *box = page.fieldChooser();
    // findText gives -1 for a missing item, which clears the chooser and emits activated(-1).
    const int i = box->findText(item);
    box->setCurrentIndex(i);
    // activated is emitted by hand because setCurrentIndex only emits currentIndexChanged, never
    // activated, and the page listens for a user's pick.
    emit box->activated(i);
    // Without a filter the box keeps its text; the Surname step relies on this to reuse "y".
    if (filter)
        page.filterEdit()->setText(*filter);
    // clientField is read after the selection has run, so it is the field just chosen ("Ref" when
    // InvNo was picked).
    showColumn(page, page.clientField());
}

} // namespace

void demoClientFiltering(ClientsPage &page)
{
    if (!dialogs().confirm(QStringLiteral("Do you wish to progress through a demo of some basic "
                                          "filtering?\r\nIf so, just hit the keyboard Enter "
                                          "Key")))
        return;
    // The page is brought forward before any step, so the user sees each selection happen.
    page.main().goToPage(Page::Clients);
    say(QStringLiteral("The field chooser at the top left picks the column to look in, the box "
                       "beside it what to look for.\r\n\r\nFirst: the clients tagged \"y\" in "
                       "the Tag column."));
    const QString y = QStringLiteral("y");
    select(page, QStringLiteral("Tag"), &y);
    say(QStringLiteral("The filter text stays when another column is chosen.\r\n\r\nNext: the "
                       "clients whose Surname holds that same text."));
    select(page, QStringLiteral("Surname"));
    say(QStringLiteral("Choosing \"All\" shows every client again, with the cursor on the "
                       "client last entered."));
    // "All" goes through showAllClients, so the cursor returns to the last entered client and is
    // not left on a column.
    page.showAllClients();
    say(QStringLiteral("Next: every client whose Code holds \"b\".  Filters are CASE "
                       "SENSITIVE: type what the records hold."));
    const QString b = QStringLiteral("b");
    select(page, QStringLiteral("Code"), &b);
    say(QStringLiteral("Every letter typed narrows the selection at once.\r\n\r\nNext: Company "
                       "holding \"E\", then \"Ea\"."));
    const QString e = QStringLiteral("E"), ea = QStringLiteral("Ea");
    select(page, QStringLiteral("Company"), &e);
    say(QStringLiteral("Now \"Ea\"."));
    // Only the text changes here; the chooser stays on Company, and the cursor is placed again
    // afterwards.
    page.filterEdit()->setText(ea);
    showColumn(page, page.clientField());
    say(QStringLiteral("Next: the clients of one town - Wcity holding \"South Grafton\"."));
    const QString town = QStringLiteral("South Grafton");
    select(page, QStringLiteral("Wcity"), &town);
    say(QStringLiteral("Finally every client is shown again."));
    page.showAllClients();
    say(QStringLiteral("END of this Demonstration."));
}

} // namespace Brelvan
