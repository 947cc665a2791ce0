// The Clients page's selection and the tools that find clients.

#include "clients/clientspage.h"

#include "clients/clienttexts.h"
#include "data/appvalues.h"
#include "data/ui/mainaccess.h"
#include "data/ui/tfilterdlg.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/table/query.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace Brelvan {

using Table::Dataset;

namespace {

// standard column positions the selections put the cell cursor on
constexpr int entryDateColumn = 7;
// These are fixed visual column indexes, not looked up by field name, so they are right only while
// the grid keeps this column order.
constexpr int dobColumn = 29;
constexpr int paidDateColumn = 39;
constexpr int refColumn = 41;
// This is the index of the sort chooser item that locateSurname selects before searching.
constexpr int surnameSortItem = 18;

// The query with no WHERE clause; each use pairs it with an "ORDER by" piece.
const QString allClients = QStringLiteral("SELECT * FROM Names");

// Sets the wait cursor for one scope and restores it on every exit, including early returns and
// exceptions. Copying is deleted so each set is restored exactly once.
struct WaitCursor
{
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

// The filter of an invoice number starts with a minus or a digit.
bool numericLooking(const QString &text)
{
    // Only the first character is checked: "-x" or "1a" pass here and are turned away later by
    // selectInvoice's full pattern. Empty text fails.
    return !text.isEmpty() && (text.at(0) == QLatin1Char('-') || text.at(0).isDigit());
}

DualFilterStage clientsFirstStage()
{
    // These are the texts of askDualFilter's first dialog; each empty QString becomes a blank
    // line.
    DualFilterStage s;
    s.caption = QStringLiteral(" Dual Field Filtering Stage 1");
    s.lines = {QStringLiteral("Complex filtering will isolate records (Grid rows) on two distinct "
                              "fields  (Grid columns)."),
               QString(),
               QStringLiteral("As an example, say you want to find all the records in field "
                              "\"Surname\" = Smith with a \"Cat\" (category) of m"),
               QString(),
               QStringLiteral("You are at  STAGE 1"),
               QString(),
               QStringLiteral("Select the first set of Criteria here"),
               QString(),
               QStringLiteral("NB - You cannot Filter using the Tag, DOB or InvNo Fields."),
               QString(),
               QStringLiteral("Select the first field ( eg \"Surname\" ) from the dropdown "
                              "selector (on the left) below."),
               QStringLiteral("Place the first desired information in the Filter box to its "
                              "right.  ( eg Smith ) CASE SENSITIVE !"),
               QString(),
               QStringLiteral("Click the OK button, - go to stage 2.")};
    return s;
}

DualFilterStage clientsSecondStage()
{
    DualFilterStage s;
    s.caption = QStringLiteral(" Dual Field Filtering - Stage 2");
    s.heading = QStringLiteral("Filter the   SECOND   field (Grid column)");
    // This flag marks the second of the two stages; the first leaves it unset.
    s.second = true;
    s.lines = {QStringLiteral("The example :- say you want to find all the records in field "
                              "\"Surname\" = Smith with a \"Cat\" (category) of m"),
               QString(),
               QStringLiteral("You are at STAGE 2"),
               QString(),
               QStringLiteral("You have already select the first Criteria  ( eg \"Surname = "
                              "Smith\" )."),
               QString(),
               QStringLiteral("Now select the second field  eg \"Cat\"  from the drop-down "
                              "selector."),
               QString(),
               QStringLiteral("Place the second desired information in the Filter box to its "
                              "right.  ( eg m ) CASE SENSITIVE !"),
               QStringLiteral("Click the OK button to finish."),
               QString(),
               QStringLiteral("All records fulfilling BOTH sets of conditions will now be given "
                              "a \"Tag = y\""),
               QStringLiteral("and the database will be filtered on  \"Tag = y\".")};
    return s;
}

} // namespace

// --- the selection ------------------------------------------------------------------------

void ClientsPage::applySelection()
{
    // The wait cursor covers the whole selection, including the early returns below.
    WaitCursor wait;
    // Any edit in progress is posted before the rows are replaced by a requery.
    dataset().postIfEditing();
    showSortList();
    const int index = fieldChooser()->currentIndex();
    const QString item = fieldChooser()->currentText();
    if (item == QLatin1String("DOB Tool")) {
        // the tagging shows the tagged clients itself; the client field stays
        tagBirthdays();
        return;
    }
    const QString filter = filterEdit()->text();
    // For example, choosing InvNo while the box holds "y" replaces it with "1". m_clientField is
    // not changed on this pass.
    if (item == QLatin1String("InvNo") && !numericLooking(filter)) {
        filterEdit()->setText(QStringLiteral("1")); // applies the selection again
        return;
    }
    // InvNo maps to the Ref column, which is the column later used for the cursor and by the demo.
    m_clientField = item == QLatin1String("InvNo") ? QStringLiteral("Ref") : item;
    // choosing "All" never unticks it
    if (index != 0 && toggle())
        toggle()->setChecked(true);

    // Index 0 is "All". The filter goes back to "y" without signals, so it does not start another
    // selection, and the cursor moves to the first column.
    if (index == 0) {
        setFilterQuietly(QStringLiteral("y"));
        requery({allClients, QStringLiteral("ORDER by ") + sortOrder()});
        grid()->setCurrentVisualColumn(0);
    } else if (item == QLatin1String("DOB")) {
        selectOrdered(QStringLiteral("DOB,Surname,FirstName"), dobColumn);
    } else if (item == QLatin1String("EntryDate")) {
        selectOrdered(QStringLiteral("EntryDate"), entryDateColumn);
    } else if (item == QLatin1String("PaidDate")) {
        selectOrdered(QStringLiteral("PaidDate,Company,Surname,FirstName"), paidDateColumn);
    } else if (item == QLatin1String("InvNo")) {
        selectInvoice();
    } else {
        // Any other item is taken as a column name. Rows whose field contains the filter keep the
        // user's sort order, and focus returns to the filter box so typing can go on.
        requery({QStringLiteral("SELECT * FROM Names WHERE ") + m_clientField
                     + QStringLiteral(" LIKE ") + Table::containsPattern(filter),
                 QStringLiteral("ORDER by ") + sortOrder()});
        filterEdit()->setFocus();
    }
}

void ClientsPage::selectOrdered(const QString &orderBy, int column)
{
    // The filter text is ignored here: every client is shown, only reordered, with the cursor on
    // the given column.
    requery({allClients, QStringLiteral("ORDER by ") + orderBy});
    filterEdit()->setFocus();
    grid()->setCurrentVisualColumn(column);
}

void ClientsPage::selectInvoice()
{
    // The pattern is an optional minus, digits and an optional fraction, so "120" and "-3.5" pass
    // and "1a" does not. It is compiled once and kept for every later call.
    static const QRegularExpression number(QStringLiteral("^-?\\d+(\\.\\d+)?$"));
    const QString filter = filterEdit()->text().trimmed();
    // a lone minus is a number on its way: the shown clients stay until it is one
    if (filter == QLatin1String("-"))
        return;
    if (!number.match(filter).hasMatch()) {
        dialogs().warning(QStringLiteral("\"%1\" is not an invoice number.\r\n\r\nInvNo holds "
                                         "whole numbers: type one, such as 120, to show the "
                                         "client with that invoice number.")
                              .arg(filter));
        return;
    }
    filterEdit()->setFocus();
    // The filter reaches the query only after matching the number pattern.
    requery({QStringLiteral("SELECT * FROM Names WHERE Ref = "), filter,
             QStringLiteral("Order by Ref")});
    grid()->setCurrentVisualColumn(refColumn);
}

void ClientsPage::setFilterQuietly(const QString &text)
{
    // Signals are blocked only for this setText, so the change cannot start a selection of its
    // own.
    const QSignalBlocker block(filterEdit());
    filterEdit()->setText(text);
}

void ClientsPage::showTagged()
{
    // The order matters: the filter is set quietly, then the chooser item, then one applySelection
    // reads both.
    setFilterQuietly(QStringLiteral("y"));
    setChooserItem(QStringLiteral("Tag"));
    applySelection();
}

// --- finding clients ------------------------------------------------------------------------

void ClientsPage::tagBirthdays()
{
    Dataset &ds = dataset();
    const QDate today = clock().today();
    {
        // The braces end the guard before showTagged requeries the table.
        WalkGuard guard(*this);
        walkRecords(QStringLiteral("Tagging birthdays ..."), [&ds, today] {
            // For example, on 25 May a DOB in May, or on 1 to 14 June, is tagged.
            const bool tag = birthdayTagged(ds.date(QStringLiteral("DOB")), today);
            const QString now = ds.text(QStringLiteral("Tag"));
            // Rows already in the wanted state are skipped, so only changed records are edited and
            // posted.
            if (tag ? now == QLatin1String("y") : now.isEmpty())
                return; // already so: nothing to write
            ds.edit();
            // Untagging writes a null value; the check above counts empty text as untagged.
            ds.setValue(QStringLiteral("Tag"), tag ? QVariant(QStringLiteral("y")) : QVariant());
            ds.post();
        });
    }
    showTagged();
    // After the tagged clients are shown, the first of them becomes current and the grid takes
    // focus.
    ds.first();
    grid()->setFocus();
}

void ClientsPage::locateSurname()
{
    flip(m_locateBtn);
    {
        WalkGuard guard(*this, false, false);
        // The sort is switched to surname under the guard before all clients are shown.
        sortChooser()->setCurrentIndex(surnameSortItem);
        showSortList();
    }
    showAllClients();
    QString &last = main().values().noteSearch;
    const QString caption = last.isEmpty() ? QStringLiteral("Case INSENSITIVE Search")
                                           : QStringLiteral("CASE INSENSITIVE Search");
    // Cancelling keeps the previous text. The answer is stored through the reference into the app
    // values, so it is offered again next time.
    last = dialogs().input(caption, QStringLiteral("Enter Surname to locate"), last).value_or(last);
    try {
        // Only a std::exception from locate is turned into a message; the selection stays as
        // shown.
        dataset().locate(QStringLiteral("Surname"), last, Qt::CaseInsensitive);
    } catch (const std::exception &) {
        dialogs().information(QStringLiteral("Unable to locate ") + last
                              + QStringLiteral(" - Refresh or Re-Query ?"));
    }
}

void ClientsPage::dualFilter()
{
    main().goToPage(Page::Clients);
    showAllClients();
    // Existing tags are cleared before the dialogs open.
    clearTagsButton()->click();
    const DualFilterChoice c = askDualFilter(clientsFirstStage(), clientsSecondStage());
    if (c.complete()) {
        // field names in double quotes, each value a bound text
        auto name = [](const QString &field) {
            return QLatin1Char('"') + field + QLatin1Char('"');
        };
        // Field names are double-quoted identifiers, and each value is passed through
        // quoteLiteral.
        const QStringList sql = {
            QStringLiteral("SELECT * from Names WHERE ") + name(c.field1) + QStringLiteral(" = ")
                + Table::quoteLiteral(c.value1) + QStringLiteral(" AND ") + name(c.field2)
                + QStringLiteral(" = ") + Table::quoteLiteral(c.value2),
            QStringLiteral("ORDER by ") + sortOrder()};
        try {
            // If the query fails, every client is shown again and the exception is rethrown, so
            // tagAll is skipped.
            requery(sql);
        } catch (...) {
            // a field the filter cannot use: every client again, rather than none
            requery({allClients, QStringLiteral("ORDER by ") + sortOrder()});
            throw;
        }
    } else {
        dialogs().information(QStringLiteral("Process Aborted !"));
    }
    // This is reached after a completed choice and after an abort. After an abort the list still
    // holds every client shown at the start.
    tagAll();
}

void ClientsPage::hideDuplicates()
{
    flip(m_dupsBtn);
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    // Every client is tagged first; the walk then untags repeats, so showTagged leaves the first
    // of each run.
    tagAll();
    try {
        WalkGuard guard(*this);
        // The first record is compared with this starting key.
        QString previous = QStringLiteral("zyx");
        walkRecords(QStringLiteral("Hiding duplicates ..."), [&ds, &previous] {
            // The three texts are joined with no separator. Only neighbours in the current order
            // whose joined text is equal count as duplicates.
            const QString key = ds.text(QStringLiteral("Company"))
                                + ds.text(QStringLiteral("FirstName"))
                                + ds.text(QStringLiteral("Surname"));
            if (key == previous) {
                ds.edit();
                ds.setValue(QStringLiteral("Tag"), QVariant());
                ds.post();
            }
            previous = key;
        });
    } catch (...) {
        // On failure the tagged clients are still shown before the exception goes on.
        showTagged();
        throw;
    }
    showTagged();
}

void ClientsPage::listCodes()
{
    flip(m_listBtn);
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    // The sort item and its text are kept because the listing requery below uses its own order.
    const int sortItem = sortChooser()->currentIndex();
    const QString sortText = sortChooser()->currentText();
    QList<std::array<QString, 3>> rows;
    {
        WalkGuard guard(*this);
        // Ordering by Code, Cat and Group makes equal triples neighbours, which codesListing needs
        // to count runs.
        requery({allClients, QStringLiteral("ORDER by Code, Cat, Group")});
        const int code = ds.fieldIndex(QStringLiteral("Code"));
        const int cat = ds.fieldIndex(QStringLiteral("Cat"));
        const int group = ds.fieldIndex(QStringLiteral("Group"));
        for (int r = 0; r < ds.rowCount(); ++r)
            rows.append({ds.valueAt(r, code).toString(), ds.valueAt(r, cat).toString(),
                         ds.valueAt(r, group).toString()});
    }
    main().showHelp(codesListing(rows));
    {
        // The sort chooser is restored without signals; applySelection then reapplies the earlier
        // selection in the earlier order.
        const QSignalBlocker block(sortChooser());
        sortChooser()->setCurrentIndex(sortItem);
        sortChooser()->setEditText(sortText);
    }
    applySelection();
}

} // namespace Brelvan
