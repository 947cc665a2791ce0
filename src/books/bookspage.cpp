/*
 * Runs the Expenses and the Income page through one class; the BooksLayout passed in supplies the
 * table names, columns and texts that differ, and `m_layout.income` picks the few differing steps.
 * `createBooksPages` builds both pages and makes each the other's twin, and several tools use that
 * twin link. The record tools validate the shared "ApplyRate" setting, post the record, rework its
 * money columns through the tax helpers and call `endTool`, which marks the totals stale. `sum`
 * rebuilds the footer from the dataset into the shared BookTotals. Expenses' totals feed Income's
 * balances, so summing Expenses marks Income stale.
 */
#include "books/bookspage.h"

#include "books/booksdemos.h"
#include "books/booksfooter.h"
#include "books/booksreports.h"
#include "books/tgraphform.h"
#include "books/ttaxnform.h"
#include "books/bookstext.h"
#include "data/appsettings.h"
#include "data/booktotals.h"
#include "data/datasession.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSignalBlocker>

namespace Brelvan {

using Table::Dataset;
using namespace Books;

namespace {

// Caption colour of the sum button while the footer totals are out of date.
const QColor red(0xFF, 0, 0);

// Dates use the short date format; any other value, including null, goes through `toString`.
QString dateText(const QVariant &v)
{
    return v.typeId() == QMetaType::QDate ? shortDate(v.toDate()) : v.toString();
}

} // namespace

// `buildStrips` must run first because it creates `m_rate`, which the shown handler fills.
// `buildFooter` creates `m_footer`, which `applyLabels` uses.
BooksPage::BooksPage(MainAccess &main, const BooksLayout &layout, const PageSpec &spec)
    : RecordPage(main, spec), m_layout(layout)
{
    buildStrips();
    buildFooter();
    hookDataset();
    serveMenuCommand(layout.dualFilterCommand, [this] { dualFieldFilter(); });
    connect(&main.events(), &MainEvents::shown, this, [this] {
        // the rate boxes show the setting whether or not the tables opened
        const QSignalBlocker block(m_rate);
        m_rate->setText(this->main().settings().value(QStringLiteral("ApplyRate")));
        applyLabels();
    });
    // A changed setting may rename a footer label, so the labels are read again.
    connect(&main.events(), &MainEvents::settingsChanged, this, [this] { applyLabels(); });
}

BooksPage::~BooksPage() = default;

// Builds the header strip (diary, repeat, day chooser, the two reports) and the sub-header strip
// (tax tools, rate box, record edits, list and search). Each button's name comes from the layout.
void BooksPage::buildStrips()
{
    QHBoxLayout *h = headTools();
    m_diaryBtn = addButton(h, m_layout.diaryButton, QStringLiteral("Diary"),
                           QStringLiteral("Send current record information to current diary "
                                          "date."));
    connectTool(m_diaryBtn, [this] { sendToDiary(); });
    m_repeatBtn = addButton(h, m_layout.repeatButton, QStringLiteral("Repeat"),
                            QStringLiteral("Replicate current record - then EDIT it as "
                                           "necessary."));
    connectTool(m_repeatBtn, [this] { replicate(); });
    m_plus = new QComboBox;
    m_plus->setObjectName(m_layout.plusChooser);
    m_plus->addItems(repeatDays());
    // No day shows as picked until the user chooses one; `repeatBy` sets -1 again afterwards.
    m_plus->setCurrentIndex(-1);
    setHint(m_plus, m_layout.plusHint);
    // `activated` fires only on a user's pick, so the -1 resets above and in `repeatBy` never run
    // a repeat.
    connect(m_plus, &QComboBox::activated, this,
            guardedSlot([this](int i) { repeatBy(m_plus->itemText(i)); }));
    h->addWidget(m_plus);
    m_listReportBtn = addButton(h, m_layout.listReportButton, QStringLiteral("Report"),
                                m_layout.listReportHint);
    connectTool(m_listReportBtn, [this] { printList(false); });
    m_groupReportBtn = addButton(h, m_layout.groupReportButton, QStringLiteral("Grouped"),
                                 m_layout.groupReportHint);
    connectTool(m_groupReportBtn, [this] { printList(true); });

    QHBoxLayout *sub = subHeadTools();
    // Each tax tool's button is stored under its Tool so that `runTool` can flip the button that
    // started it.
    auto tool = [this, sub](Tool t, const QString &name, const QString &caption) {
        ShapeButton *b = addButton(sub, name, caption, {}, true);
        connectTool(b, [this, t] { runTool(t); });
        m_tools.insert(t, b);
    };
    tool(Tool::Copy, m_layout.copyButton, QStringLiteral("Copy"));
    tool(Tool::Split, m_layout.splitButton, QStringLiteral("Split"));
    m_rate = new QLineEdit;
    m_rate->setObjectName(m_layout.rateEdit);
    m_rate->setFixedWidth(36);
    setHint(m_rate, m_layout.rateHint);
    // Every keystroke saves the rate to the setting both pages read and copies it into the twin's
    // box.
    connect(m_rate, &QLineEdit::textChanged, this, [this](const QString &t) { rateChanged(t); });
    sub->addWidget(m_rate);
    tool(Tool::Add, m_layout.addButton, QStringLiteral("Add"));
    // Only the Income page gets the With-Held tool.
    if (m_layout.income)
        tool(Tool::WithHeld, m_layout.withHoldButton, QStringLiteral("With-Held"));
    // Date and Invoice edits are 80 pixels wide; every other record edit is 130.
    for (const auto &[name, field] : m_layout.recordEdits)
        addRecordEdit(sub, name, field, field == QLatin1String("Date")
                                            || field == QLatin1String("Invoice") ? 80 : 130);
    m_listBtn = addButton(sub, m_layout.listButton, QStringLiteral("List"),
                          QStringLiteral("Listing of Codes and Categories."));
    connectTool(m_listBtn, [this] { listGroupings(); });
    m_searchBtn = addButton(sub, m_layout.searchButton, QStringLiteral("Search"),
                            QStringLiteral("Search all Record Notes for some text."));
    connectTool(m_searchBtn, [this] {
        flip(m_searchBtn);
        searchNotes();
    });
    m_nextBtn = addButton(sub, m_layout.nextButton, QStringLiteral("Next"),
                          QStringLiteral("NEXT button, search for next record containing same "
                                         "text."));
    connectTool(m_nextBtn, [this] {
        flip(m_nextBtn);
        searchNotesAgain();
    });
    connectTool(sumButton(), [this] { sum(); });
}

// Lays the footer's total boxes in a grid that takes the spare width (stretch 1). To its right,
// the Taxation button spans two columns over the Pie and Bar buttons.
void BooksPage::buildFooter()
{
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    m_footer = std::make_unique<BooksFooter>(m_layout, grid);
    footerTools()->addLayout(grid, 1);
    auto *buttons = new QGridLayout;
    buttons->setSpacing(3);
    m_taxationBtn = addButton(footerTools(), m_layout.taxationButton,
                              QStringLiteral("Taxation"),
                              QStringLiteral("Filter Expenses and Income before clicking to show "
                                             "tax Breakdown."),
                              true);
    connectTool(m_taxationBtn, [this] { openTaxation(); });
    buttons->addWidget(m_taxationBtn, 0, 0, 1, 2);
    ShapeButton *pie = addButton(footerTools(), m_layout.pieButton, QStringLiteral("Pie"),
                                 QStringLiteral("Pie graph of the column totals."));
    connectTool(pie, [this] { showChart(true); });
    buttons->addWidget(pie, 1, 0);
    ShapeButton *bar = addButton(footerTools(), m_layout.barButton, QStringLiteral("Bar"),
                                 QStringLiteral("Bar graph of the column totals."));
    connectTool(bar, [this] { showChart(false); });
    buttons->addWidget(bar, 1, 1);
    footerTools()->addLayout(buttons);
}

// Marks the totals stale whenever a record is saved. Income waits for the session's `numbered`
// signal; Expenses uses the dataset's after-post hook.
void BooksPage::hookDataset()
{
    Dataset &ds = dataset();
    if (m_layout.income) {
        // the Income record takes the next reference number as it is posted
        connect(&main().session(), &DataSession::numbered, this, [this](const QString &set) {
            // The signal comes from the whole session, so other datasets' numbering is ignored.
            if (set != spec().dataset)
                return;
            markStale();
            grid()->setFocus();
        });
    } else {
        ds.setAfterPost([this](Dataset &) { markStale(); });
    }
}

// Only the Income page checks the rate on entry, and it only informs; nothing is blocked.
void BooksPage::entered()
{
    if (m_layout.income && main().settings().value(QStringLiteral("ApplyRate")).isEmpty())
        dialogs().information(QStringLiteral(
            "The Tax Rate Edit Box (between the Split and Edit Buttons) must contain a "
            "value.\r\n\r\neg.  For a Tax Rate of 10%,  10 should be entered in this Edit Box. "));
}

// Both pages share one setting. The twin is set only when its text differs, so the twin's own
// `rateChanged` finds this box equal and the echo stops after one round.
void BooksPage::rateChanged(const QString &text)
{
    main().settings().setValue(QStringLiteral("ApplyRate"), text);
    if (m_twin && m_twin->m_rate->text() != text)
        m_twin->m_rate->setText(text);
}

void BooksPage::applyLabels()
{
    m_footer->applyLabels(main().settings());
}

void BooksPage::startUp()
{
    RecordPage::startUp();
}

// Any new selection changes which records count, so the totals are worked out again.
void BooksPage::afterSelection()
{
    sum();
}

QString BooksPage::dualFilterField(const QString &item) const
{
    // "All" is no field to filter on
    if (item == QLatin1String("All"))
        return {};
    return RecordPage::dualFilterField(item);
}

// Returns a reference into the main BookTotals, so both pages, the reports and the charts read the
// same figures.
ColumnTotals &BooksPage::totals() const
{
    BookTotals &t = main().bookTotals();
    return m_layout.income ? t.income : t.expenses;
}

// --- totals -------------------------------------------------------------------------------

void BooksPage::markStale()
{
    // The red caption stays until `sum` runs; `sumButton` may be null, so it is checked.
    m_stale = true;
    if (sumButton())
        sumButton()->setCaptionColor(red);
}

// Recomputes the footer: it clears the shown and stored totals, adds up the `repeatMoney` columns
// over the dataset's rows, counts the rows, shows the result and moves to the last record.
void BooksPage::sum()
{
    Dataset &ds = dataset();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A destructor does the reset, so it runs on every way out, throwing included.
    struct Restore
    {
        BooksPage *page;
        ~Restore()
        {
            // white again even when the walk fails
            page->m_stale = false;
            page->sumButton()->setCaptionColor(Qt::white);
            QApplication::restoreOverrideCursor();
        }
    } restore{this};
    m_footer->clear();
    ColumnTotals &t = totals();
    t.reset();
    if (ds.isOpen())
        ds.checkBrowseMode();
    if (ds.isOpen()) {
        QList<int> fields;
        // Field indexes are listed in `repeatMoney` order, and the sums come back in that order.
        // With columns {A, B}, `sums[0]` is stored under "A" and `sums[1]` under "B".
        for (const QString &f : m_layout.repeatMoney)
            fields.append(ds.fieldIndex(f));
        // empty adds 0; a large selection is added up without reading each record
        const QList<double> sums = ds.sums(fields);
        t.count = ds.rowCount();
        for (int i = 0; i < fields.size(); ++i)
            t.sums.insert(m_layout.repeatMoney.at(i), sums.at(i));
    }
    m_footer->show(t);
    if (ds.isOpen() && !ds.isEmpty()) {
        // the sum's own move, not the user leaving a record
        const QuietMoves quiet(*this);
        ds.last();
    }
    // Income's balances subtract Expenses' totals, so a new Expenses sum makes Income's footer
    // stale.
    if (!m_layout.income) {
        if (m_twin)
            m_twin->markStale(); // its balances use these totals
    } else {
        // Income's balances use the expense totals as they stand now, which may be stale or
        // cleared; `openTaxation` sums Expenses first for this reason.
        m_footer->showBalances(main().bookTotals().expenses, t, expensesLayout().amounts);
    }
}

// --- the record tools ---------------------------------------------------------------------

Amounts BooksPage::amounts() const
{
    // Reads the current record's `m_layout.amounts` columns; `write` puts results back into the
    // same columns.
    return amountsOf(dataset(), m_layout.amounts);
}

void BooksPage::write(const GstResult &r)
{
    Dataset &ds = dataset();
    ds.edit();
    putAmounts(ds, m_layout.amounts, r);
    ds.post();
}

// Applies one tax tool to the current record. The rate is checked first, then the record is saved,
// reworked from its amounts and saved again; every successful path ends in `endTool`. Copy ignores
// the rate.
void BooksPage::runTool(Tool tool)
{
    flip(m_tools.value(tool));
    Dataset &ds = dataset();
    double rate = 0;
    if (tool != Tool::Copy) {
        // the rate is read from the setting each time; a text that is no number stops the
        // tool before the record is touched
        const QString text = main().settings().value(QStringLiteral("ApplyRate"));
        // The rate must parse: "10" gives 10, while text that is not a number shows `rateError`
        // and returns.
        const auto r = rateOf(text);
        if (!r) {
            dialogs().error(rateError(text));
            return;
        }
        rate = *r;
        // A With-Held rate of 100 or more is refused before any record is opened or edited.
        if (tool == Tool::WithHeld && rate >= 100) {
            dialogs().error(QStringLiteral("Tax withheld at %1% leaves nothing received: the "
                                           "rate must be below 100.").arg(text));
            return;
        }
    }
    if (!ds.isOpen())
        ds.open();
    // nothing typed on no record: nothing to work out, and no empty record made
    if (ds.isEmpty() || (ds.state() == Dataset::State::Insert && !ds.isModified())) {
        dialogs().information(m_layout.allocateMessage);
        return;
    }
    ds.edit();
    // While the cursor is in visual column 4, an unset Date is filled with today before the record
    // is saved.
    if (grid()->currentVisualColumn() == 4 && !ds.date(QStringLiteral("Date")).isValid())
        ds.setValue(QStringLiteral("Date"), clock().today());
    ds.post();
    const Amounts a = amounts();
    std::optional<GstResult> r;
    switch (tool) {
    case Tool::Split:
        r = splitTax(a, rate);
        break;
    case Tool::Add:
        r = addTax(a, rate);
        break;
    case Tool::Copy:
        r = copyNoTax(a);
        break;
    case Tool::WithHeld:
        r = withHeld(a, rate);
        break;
    }
    // When the helper gives no result, nothing is written and the layout's allocation message is
    // shown instead.
    if (r)
        write(*r);
    else
        dialogs().information(m_layout.allocateMessage);
    endTool();
}

// Common close of the record tools: it restamps Period and Year from Date, returns the cursor to
// the first column and marks the totals stale.
void BooksPage::endTool()
{
    stampPeriod(QStringLiteral("Date"), QStringLiteral("Period"), QStringLiteral("Year"));
    grid()->setCurrentVisualColumn(0);
    grid()->setFocus();
    markStale();
}

void BooksPage::recordLeft()
{
    Dataset &ds = dataset();
    // A record still being inserted is not checked or stamped when left.
    if (ds.state() == Dataset::State::Insert)
        return;
    // Past the last record there are no amounts to check; a failed check only warns and does not
    // stop the move.
    if (!ds.eof() && !isConsistent(amounts()))
        dialogs().warning(m_layout.inconsistentWarning);
    stampPeriod(QStringLiteral("Date"), QStringLiteral("Period"), QStringLiteral("Year"));
}

// --- copying records ----------------------------------------------------------------------

void BooksPage::replicate()
{
    flip(m_repeatBtn);
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    if (ds.isEmpty())
        return;
    // Values are read before `append`, because the new record becomes the current one.
    QHash<QString, QVariant> from;
    for (const QString &f : QStringList{"Bus", "Code", "Cat"} + m_layout.replicated)
        from.insert(f, ds.value(f));
    const QDate today = clock().today();
    ds.append();
    try {
        ds.setValue(QStringLiteral("Tag"), QStringLiteral("X"));
        for (auto it = from.cbegin(); it != from.cend(); ++it)
            ds.setValue(it.key(), it.value());
        ds.setValue(QStringLiteral("Date"), today);
        if (m_layout.income)
            ds.setValue(QStringLiteral("OrderDate"), today);
        ds.setValue(m_layout.changeMeField, QStringLiteral("Change Me"));
        ds.post();
    } catch (...) {
        // a copy refused (the same copy made today already) leaves nothing half made
        if (ds.isEditing())
            ds.cancel();
        // Unlike `repeatBy`, which shows its own error, the failure is passed on to the caller
        // after the cancel.
        throw;
    }
    grid()->setFocus();
}

// Appends a copy of the current record, with Date moved on by the picked day choice. Money is
// copied only when nonzero, and other fields only when set and not an empty string. Income also
// carries OrderDate.
void BooksPage::repeatBy(const QString &item)
{
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    if (!ds.isEmpty()) {
        QHash<QString, QVariant> from;
        const QStringList fields = QStringList{"Bus", "Code", "Cat", "Date"} + m_layout.repeated
                                   + m_layout.repeatMoney
                                   + (m_layout.income ? QStringList{"OrderDate"} : QStringList());
        for (const QString &f : fields)
            from.insert(f, ds.value(f));
        try {
            ds.append();
            ds.setValue(QStringLiteral("Tag"), QStringLiteral("X"));
            for (const QString &f : fields) {
                const QVariant &v = from.value(f);
                if (f == QLatin1String("Date")) {
                    // When `repeatDate` yields no date, the copy's Date is left unset.
                    const auto d = repeatDate(v.toDate(), item, clock().today());
                    if (d)
                        ds.setValue(f, *d);
                } else if (m_layout.repeatMoney.contains(f)) {
                    if (v.isValid() && v.toDouble() != 0)
                        ds.setValue(f, v);
                } else if (v.isValid() && !(v.typeId() == QMetaType::QString
                                             && v.toString().isEmpty())) {
                    ds.setValue(f, v);
                }
            }
            ds.post();
        } catch (const std::exception &) {
            if (ds.isEditing())
                ds.cancel();
            // Only `std::exception` failures are caught here; the half-made record is cancelled
            // before the message.
            dialogs().error(QStringLiteral("Replication Error - May be a duplicated record"));
        }
    }
    // These steps run even when the dataset is empty or the copy failed; the cursor lands on
    // visual column 4 and the day chooser is cleared.
    stampPeriod(QStringLiteral("Date"), QStringLiteral("Period"), QStringLiteral("Year"));
    grid()->setFocus();
    grid()->setCurrentVisualColumn(4);
    m_plus->setCurrentIndex(-1);
}

// Sends one labelled line to the diary, stamped with the current time and followed by a blank
// line. The name and party fields come from the layout; Total is the Bank value to two decimals,
// or empty when unset.
void BooksPage::sendToDiary()
{
    flip(m_diaryBtn);
    Dataset &ds = dataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    ds.postIfEditing();
    auto text = [&ds](const char *f) { return dateText(ds.value(QString::fromLatin1(f))); };
    const QVariant bank = ds.value(QStringLiteral("Bank"));
    const QString nameLabel = m_layout.income ? QStringLiteral("  Income:")
                                              : QStringLiteral("  Expense:");
    const QString partyLabel = m_layout.income ? QStringLiteral("  Source:")
                                               : QStringLiteral("  Supplier:");
    const QString line = diaryLine(
        clock().now(),
        {{QStringLiteral(" Bus:"), text("Bus")},
         {QStringLiteral("  Code:"), text("Code")},
         {QStringLiteral("  Cat:"), text("Cat")},
         {nameLabel, ds.text(m_layout.nameField)},
         {partyLabel, ds.text(m_layout.partyField)},
         {QStringLiteral("  On:"), text("Date")},
         {QStringLiteral("  Total:"), bank.isValid() ? QString::number(bank.toDouble(), 'f', 2)
                                                     : QString()},
         {QStringLiteral("  Paid By:"), text("PaidBy")},
         {QStringLiteral("  Notes: "), text("Notes")}});
    main().appendToDiary(line + QStringLiteral("\r\n\r\n"));
}

// --- listings and the dual-field filter ----------------------------------------------------

void BooksPage::listGroupings()
{
    flip(m_listBtn);
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    QComboBox *sort = sortChooser();
    const int item = sort->currentIndex();
    const QString text = sort->currentText();
    sort->setCurrentIndex(0);
    showAll();
    QList<QStringList> rows;
    const int bus = ds.fieldIndex(QStringLiteral("Bus"));
    const int code = ds.fieldIndex(QStringLiteral("Code"));
    const int cat = ds.fieldIndex(QStringLiteral("Cat"));
    for (int r = 0; r < ds.rowCount(); ++r)
        rows.append({ds.valueAt(r, bus).toString(), ds.valueAt(r, code).toString(),
                     ds.valueAt(r, cat).toString()});
    main().showHelp(groupingListing(groupings(rows), m_layout.income));
    sort->setCurrentIndex(item);
    sort->setEditText(text);
    applySelection();
}

void BooksPage::dualFieldFilter()
{
    // Income holds its grid still while the dialog is up
    RecordPage::dualFieldFilter(dualFilterFirstStage(),
                                dualFilterSecondStage(QStringLiteral("Interest"),
                                                      m_layout.stage2Caption),
                                m_layout.income);
}

// --- printouts ----------------------------------------------------------------------------

void BooksPage::printList(bool grouped)
{
    // Both reports save a pending edit first. The plain report sums so its totals are current; the
    // grouped one re-sorts instead.
    flip(grouped ? m_groupReportBtn : m_listReportBtn);
    dataset().postIfEditing();
    if (grouped) {
        // accounting order, which the page then keeps
        sortChooser()->setCurrentIndex(0);
        applySelection();
    } else {
        sum();
    }
    previewBooksList(main(), m_layout, dataset(), totals(), grouped);
}

// Shows a modal chart of the column totals after a fresh sum. The title names the field and filter
// only when a field is chosen (index above 0) and the filter is not "y".
void BooksPage::showChart(bool pie)
{
    sum();
    const bool chosen = fieldChooser()->currentIndex() > 0;
    const QString filter = filterEdit()->text();
    const QString noun = m_layout.income ? QStringLiteral("Income") : QStringLiteral("Expense");
    TotalsChart c;
    c.chart.setKind(pie ? Chart::Kind::Pie : Chart::Kind::Bar);
    c.chart.setTitle(chosen && filter != QLatin1String("y")
                         ? noun + QStringLiteral(" : ") + fieldChooser()->currentText()
                               + QStringLiteral(" = ") + filter
                         : noun);
    const ColumnTotals &t = totals();
    // Slices pair `chartColumns[i]` with `amounts[i]` by position, so `chartColumns` may not be
    // longer than `amounts`.
    for (int i = 0; i < m_layout.chartColumns.size(); ++i) {
        const auto &[label, colour] = m_layout.chartColumns.at(i);
        c.chart.addValue(m_footer->labelText(label), t.sum(m_layout.amounts.at(i)), colour);
    }
    c.caption = m_layout.income ? QStringLiteral(" Income - Field Totals")
                                : QStringLiteral(" Expenses - Field Totals");
    c.printTitle = m_layout.income ? QStringLiteral("Income") : QStringLiteral("Expenses");
    c.reportTitle = noun + QStringLiteral(" - Field Totals");
    // The subtitle checks only the filter text, not whether a field is chosen.
    c.subtitle = filter != QLatin1String("y")
                     ? QStringLiteral("Taxation Breakdown for ") + fieldChooser()->currentText()
                           + QStringLiteral(" = ") + filter
                     : QStringLiteral("Taxation Breakdown for All Records");
    TGraphForm form(main(), c, main().window());
    form.exec();
}

// Needs the twin set, since it is dereferenced without a check. Expenses is summed before Income,
// so Income's balances use fresh expense totals; that also clears the stale mark the Expenses sum
// puts on Income.
void BooksPage::openTaxation()
{
    BooksPage *expenses = m_layout.income ? m_twin : this;
    BooksPage *income = m_layout.income ? this : m_twin;
    flip(m_taxationBtn);
    flip(m_twin->m_taxationBtn);
    expenses->sum();
    income->sum();
    TaxnSelection s;
    s.expenseItem = expenses->fieldChooser()->currentIndex();
    s.expenseFilter = expenses->filterEdit()->text();
    s.incomeItem = income->fieldChooser()->currentIndex();
    s.incomeText = income->fieldChooser()->currentText();
    s.incomeFilter = income->filterEdit()->text();
    TTaxnForm form(main(), s, main().window());
    form.exec();
}

// Builds both pages and links them each way, which `rateChanged`, `sum` and `openTaxation` rely
// on. The demo menu commands run on the Expenses page only.
void createBooksPages(MainAccess &main)
{
    auto *expenses = new BooksPage(main, expensesLayout(), expensesPageSpec());
    auto *income = new BooksPage(main, incomeLayout(), incomePageSpec());
    expenses->setTwin(income);
    income->setTwin(expenses);
    expenses->serveMenuCommand(QStringLiteral("Expense Filtering"),
                               [expenses] { demoExpenseFiltering(*expenses); });
    expenses->serveMenuCommand(QStringLiteral("Record Entry"),
                               [expenses] { demoRecordEntry(*expenses); });
    expenses->serveMenuCommand(QStringLiteral("Period Dissection"),
                               [expenses] { demoPeriodDissection(*expenses); });
}

} // namespace Brelvan
