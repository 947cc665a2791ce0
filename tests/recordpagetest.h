/*
 * Test helpers for reaching record pages. `recordPageSpecs` holds a fixed list of page
 * descriptions, and `recordPageSpec` looks one up by page name. `PageUnderTest` pairs that
 * description with the matching `RecordPage` found in a started fixture's main window, and
 * switches the main form to it. Its methods then read column titles from the grid header and
 * values from the page's dataset, and click a column title with the mouse the way a user would.
 */
#pragma once

// The record pages as the window tests drive them: every page's description, and the page
// of a started fixture made current.

#include "books/bookslayout.h"
#include "clients/clientspagespec.h"
#include "data/ui/recordpage.h"
#include "inventory/inventorypagespec.h"
#include "payroll/wagespagespec.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "shell/tmainform.h"
#include "storedrecords.h"
#include "trade/jobspagespec.h"
#include "trade/paintpagespec.h"
#include "trade/quotespagespec.h"

#include <QHeaderView>
#include <QList>
#include <QTest>

namespace Brelvan::Testing {

// The descriptions of the eight record pages, in tab order.
inline const QList<const PageSpec *> &recordPageSpecs()
{
    // A function-local static, so the list is built on the first call. Its entries point at the
    // objects that the spec functions return.
    static const QList<const PageSpec *> specs = {
        &clientsPageSpec(),  &paintPageSpec(),  &quotesPageSpec(),    &jobsPageSpec(),
        &expensesPageSpec(), &incomePageSpec(), &inventoryPageSpec(), &wagesPageSpec()};
    return specs;
}

inline const PageSpec &recordPageSpec(const QString &page)
{
    for (const PageSpec *s : recordPageSpecs()) {
        if (s->page == page)
            return *s;
    }
    // `qFatal` aborts the run, so an unknown page name stops every test at once instead of
    // yielding a bad reference.
    qFatal("no record page %s", qPrintable(page));
}

// The page of a started fixture, made current.
struct PageUnderTest
{
    // `spec` is bound first, so an unknown name aborts before the window is searched.
    PageUnderTest(Fixture &f, const QString &name) : spec(recordPageSpec(name))
    {
        page = f.mainForm()->findChild<RecordPage *>(name + QStringLiteral("Page"));
        if (!page)
            qFatal("no %sPage in the main window", qPrintable(name));
        f.form()->goToPage(spec.id);
        // Lets the page switch take effect before the test reads or clicks anything.
        QCoreApplication::processEvents();
    }
    Table::Dataset &ds() const { return page->dataset(); }
    DataGrid *grid() const { return page->grid(); }
    QString title(int column) const
    {
        return grid()->model()->headerData(column, Qt::Horizontal).toString();
    }
    QString titleOf(const QString &field) const
    {
        for (int c = 0; c < grid()->model()->columnCount(); ++c) {
            if (grid()->datasetModel()->column(c).field == field)
                return title(c);
        }
        return QStringLiteral("<none>");
    }
    // Values come from the dataset in its row order, not from the grid's painted text.
    QStringList shownValues(const QString &field) const
    {
        QStringList t;
        const int f = ds().fieldIndex(field);
        for (int r = 0; r < ds().rowCount(); ++r)
            t << ds().valueAt(r, f).toString();
        return t;
    }
    QStringList shownTags() const { return shownValues(QStringLiteral("Tag")); }
    // A click on the title of a column, as the user gives it.
    static void clickTitle(DataGrid *grid, int visualColumn)
    {
        QHeaderView *h = grid->horizontalHeader();
        // The caller gives a visual position, but moved columns make it differ from the logical
        // one. Scrolling first brings the section into the viewport, and the click lands 5 pixels
        // inside it at mid-height.
        const int logical = h->logicalIndex(visualColumn);
        grid->scrollTo(grid->model()->index(0, logical));
        QTest::mouseClick(h->viewport(), Qt::LeftButton, {},
                          QPoint(h->sectionViewportPosition(logical) + 5, h->height() / 2));
    }
    void clickTitle(int visualColumn) const { clickTitle(grid(), visualColumn); }

    // Refers to an entry in the static list, so it stays valid for the whole run.
    const PageSpec &spec;
    RecordPage *page = nullptr;
};

} // namespace Brelvan::Testing
