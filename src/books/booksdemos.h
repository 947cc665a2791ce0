#pragma once

namespace Brelvan {

class BooksPage;

// The guided demonstrations of the Demo menu that run on the Expenses page: each asks
// first, then drives the page's own controls with a word before every step.
void demoExpenseFiltering(BooksPage &expenses);
void demoRecordEntry(BooksPage &expenses);
void demoPeriodDissection(BooksPage &expenses);

} // namespace Brelvan
