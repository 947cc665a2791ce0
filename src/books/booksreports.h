#pragma once

#include <QString>

namespace Brelvan {

class MainAccess;
class Report;
struct BooksLayout;
struct ColumnTotals;

namespace Table {
class Dataset;
}

// The bookkeeping lists: the records a page shows in its order (TExpForm, TIncForm), and
// grouped by category with subtotals (TExpGrpForm, TIncGrpForm).
void buildBooksList(Report &report, MainAccess &main, const BooksLayout &layout,
                    const ColumnTotals &totals, bool grouped);
void previewBooksList(MainAccess &main, const BooksLayout &layout, Table::Dataset &records,
                      const ColumnTotals &totals, bool grouped);

// The report form's class name.
QString booksListForm(const BooksLayout &layout, bool grouped);

} // namespace Brelvan
