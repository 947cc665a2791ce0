/*
 * Builds the Quotes page's description: its dataset and table, the named widgets it binds to, the
 * grid columns, the filter chooser fields and the sort orders. makeQuotesSpec fills a PageSpec
 * field by field. quotesPageSpec keeps the result in a function-local static, so the spec is built
 * on the first call and every later call returns the same object. quoteSortItems sits outside the
 * anonymous namespace, so other files can get the sort list without the whole spec.
 */
#include "trade/quotespagespec.h"

namespace Brelvan {

namespace {

PageSpec makeQuotesSpec()
{
    PageSpec s;
    s.page = QStringLiteral("Quotes");
    s.id = Page::Quotes;
    s.dataset = QStringLiteral("Quote");
    s.table = QStringLiteral("Quote");

    s.grid = QStringLiteral("QuoteGrid");
    s.headPanel = QStringLiteral("QuoteHead");
    s.subHeadPanel = QStringLiteral("QuoteSubHead");
    s.fieldChooser = QStringLiteral("QuoteSel");
    s.filterEdit = QStringLiteral("QuoteFilter");
    s.sortChooser = QStringLiteral("QuoteCombo");
    s.flashLabel = QStringLiteral("FlashQuote");
    s.navigator = QStringLiteral("QuoteNavigator");
    s.navigatorButtons = {"first", "prior", "next", "last", "insert", "delete", "post", "cancel"};
    s.notesMemo = QStringLiteral("QuoteNote");
    s.notesStamp = false;
    s.notesReadOnly = true;

    s.clearTagsButton = QStringLiteral("ClearQuoteTagsBtn");
    s.allButton = QStringLiteral("AllQuoteBtn");
    s.clearFlips = true;
    s.clearGoesToLast = true;
    s.enterMoves = false;
    s.titleSort = false;

    // The first nine columns are the list's summary fields. The client fields, the four paint
    // slots and the costing fields are appended after them, in that order.
    s.columns = {
        {.field = "Tag", .centred = true},
        {.field = "Code"},
        {.field = "Date"},
        {.field = "QuoteNo"},
        {.field = "FirstName"},
        {.field = "Surname"},
        {.field = "JobAddress"},
        {.field = "Quote"},
        {.field = "Profit"},
    };
    // the client's contact and address fields, as the quote copies them
    for (const char *f : {"Company", "ABN", "Hphone", "Wphone", "Mobile", "Fax", "Email",
                          "Waddress", "Wcity", "Wstate", "Wzip", "Haddress", "Hcity", "Hstate",
                          "Hzip", "Title"})
        s.columns.append({.field = f});
    // Four paint slots, n = 1 to 4, each adding fields that end in the slot number. For n = 2
    // these are QP2, Pcode2, Maker2, Paint2, ProdNo2, GPC2, Type2, Colour2, Pcost2 and Pgst2. Slot
    // 1 therefore has nine fields and slots 2 to 4 have ten each, 39 in all.
    for (int n = 1; n <= 4; ++n) {
        for (const char *f : {"QP", "Pcode", "Maker", "Paint", "ProdNo", "GPC", "Type"})
            s.columns.append({.field = QLatin1String(f) + QString::number(n)});
        if (n >= 2) // there is no colour of paint 1
            s.columns.append({.field = QStringLiteral("Colour%1").arg(n)});
        s.columns.append({.field = QStringLiteral("Pcost%1").arg(n)});
        s.columns.append({.field = QStringLiteral("Pgst%1").arg(n)});
    }
    // The costing inputs and results. Three of them get a title that differs from the field name;
    // for example, LabMargin is headed LabGST%.
    s.columns.append({
        {.field = "PaintCost"},
        {.field = "LabHrs"},
        {.field = "LabRate"},
        {.field = "LabMargin", .title = "LabGST%"},
        {.field = "LabTot"},
        {.field = "SundryExp1"},
        {.field = "SundryCost1"},
        {.field = "SundryExp2"},
        {.field = "SundryCost2"},
        {.field = "InputCost"},
        {.field = "GstPaid"},
        {.field = "OHMargin", .title = "OHMargin %"},
        {.field = "SubTotal"},
        {.field = "ProfitMargin", .title = "ProfitMargin %"},
    });

    s.chooserItems = {"Code", "Company", "FirstName", "Hcity", "Hzip", "Surname", "Wcity",
                      "Wzip"};
    // every item searches its own text field for the filter text
    for (const QString &item : std::as_const(s.chooserItems))
        s.chooserFields.append({item, item});
    // Index 0 of the sort list (QuoteNo, Surname, FirstName, Company) is the starting order.
    s.sortItems = quoteSortItems();
    s.startSortItem = 0;
    s.gridFocusOnShow = true;
    return s;
}

} // namespace

// Five orders, each entry built from the same comma-separated field list twice. Their order here
// is the order of the indices, so startSortItem 0 means quote number first.
QList<SortItem> quoteSortItems()
{
    QList<SortItem> items;
    for (const char *e : {"QuoteNo,Surname,FirstName,Company", "Company", "QuoteNo,Date",
                          "Surname,FirstName", "Date,QuoteNo"})
        items.append({QString::fromLatin1(e), QString::fromLatin1(e)});
    return items;
}

const PageSpec &quotesPageSpec()
{
    // Initialised once, on the first call, and the initialisation is thread-safe under C++11
    // rules. The returned reference stays valid for the rest of the program.
    static const PageSpec spec = makeQuotesSpec();
    return spec;
}

} // namespace Brelvan
