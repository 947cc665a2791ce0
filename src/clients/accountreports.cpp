// The client list reports: the spare fields (TSpareForm), the work addresses with notes
// (TWnoteForm) and the paid and outstanding accounts (TPaidForm, TUnpaidForm).

#include "clients/accountreports.h"

#include "clients/clientspage.h"
#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

// Font family shared by every list report here; listPage and boldArial build their fonts from it.
const QString arial = QStringLiteral("Arial");

// One list column: the dataset field it prints (empty means the client's name), the heading text,
// its width in report units, and its kind. Number and Money columns print right-aligned. In the
// last column of a list the width is ignored.
struct Column
{
    QString field; // empty for the client's name
    QString heading;
    double width;
    enum Kind { Text, Number, Money, Date } kind = Text;
};

// Up to twelve significant digits with no trailing zeros: 7.5 prints "7.5" and 40 prints "40".
QString general(double v)
{
    return QString::number(v, 'g', 12);
}

// The Name column's text, FirstName then a space then Surname; a client with neither prints a lone
// space.
QString clientName(const RenderState &s)
{
    return s.value(QStringLiteral("FirstName")).toString() + QLatin1Char(' ')
           + s.value(QStringLiteral("Surname")).toString();
}

// Builds the font with a placeholder size, then sets the real point size, which may be fractional.
QFont boldArial(double size)
{
    QFont f(arial, 1);
    f.setPointSizeF(size);
    f.setBold(true);
    return f;
}

// The column header and the detail line of a list; returns each column's left edge. The
// last column takes what width is left and wraps.
QList<double> listColumns(Report &report, const QList<Column> &columns, double headerTop = 0)
{
    Band &head = report.columnHeader();
    Band &detail = report.detail();
    const double w = report.printWidth();
    QList<double> lefts;
    double x = 0;
    bool afterFigures = false;
    for (int i = 0; i < columns.size(); ++i) {
        const Column &c = columns.at(i);
        // The last column fills what is left of the print width. In the outstanding list the
        // columns before Service add up to 187, so Service starts at 187 and is printWidth − 187
        // wide.
        const double width = i == columns.size() - 1 ? w - x : c.width;
        lefts << x;
        const bool right = c.kind == Column::Number || c.kind == Column::Money;
        // a text right after right-aligned figures keeps clear of them
        const double inset = afterFigures && !right ? 4 : 0;
        // Remembered for the next column: a text column after figures is inset by 4.
        afterFigures = right;
        // The heading sits 1 below headerTop and is 5 high. One unit is left free at each column's
        // right edge.
        auto &h = head.text(x + inset, headerTop + 1, width - 1 - inset, 5, c.heading).bold();
        // A column with no field prints the composed client name instead of a dataset field.
        TextElement &d = c.field.isEmpty()
                             ? detail.computed(x + inset, 0.5, width - 1 - inset, 4.5, clientName)
                             : detail.field(x + inset, 0.5, width - 1 - inset, 4.5, c.field);
        if (right) {
            h.right();
            d.right();
        }
        if (c.kind == Column::Money)
            d.format([](const QVariant &v) {
                return v.isNull() ? QString() : formatMoney(v.toDouble());
            });
        else if (c.kind == Column::Number)
            d.format([](const QVariant &v) {
                return v.isNull() ? QString() : general(v.toDouble());
            });
        if (i == columns.size() - 1)
            d.wrap();
        x += width;
    }
    // The rule under the headings sits at headerTop + 6.5, inside the 8-high header band that each
    // caller sets.
    head.hline(0, headerTop + 6.5, w);
    // Callers use these left edges to line up their summary totals under the columns.
    return lefts;
}

// Sets the page up before any columns are added: the title, the orientation, 9-point Arial, dates
// in short format, and the title band with the owner's block and the logo from the program folder.
// printedFirst picks Furniture::printedFirstFooter instead of the plain page footer.
void listPage(Report &report, MainAccess &main, const QString &formClass, const QString &title,
              bool landscape, bool printedFirst = false)
{
    report.setReportTitle(title);
    report.landscape(landscape);
    report.font(QFont(arial, 9));
    report.dateFormat(shortDateFormat());
    Furniture::titleBand(report, ownerDetails(main),
                         main.values().programFolder + QStringLiteral("Logo.JPG"),
                         ownerVariantOf(formClass));
    if (printedFirst)
        Furniture::printedFirstFooter(report);
    else
        Furniture::pageFooter(report);
}

} // namespace

void buildSpareForm(Report &report, MainAccess &main)
{
    listPage(report, main, QStringLiteral("TSpareForm"), QStringLiteral("Spare Fields Report"),
             true);
    const AppSettings &s = main.settings();
    const QList<Column> columns = {
        {QStringLiteral("Ref"), QStringLiteral("Ref No"), 22},
        {QString(), QStringLiteral("Name"), 60},
        {QStringLiteral("Company"), QStringLiteral("Company"), 70},
        {QStringLiteral("N1"), s.value(QStringLiteral("Alpha")), 70},
        {QStringLiteral("N2"), s.value(QStringLiteral("Number")), 25, Column::Number},
        {QStringLiteral("N3"), s.value(QStringLiteral("Money")), 30, Column::Money},
    };
    report.columnHeader().height(8);
    report.detail().height(5.5);
    // at.at(4) is the left edge of N2 and at.at(5) is the left edge of N3. The summary totals are
    // placed from them.
    const QList<double> at = listColumns(report, columns);
    // the running sums start at nothing each time the report is made, and every detail
    // line printed adds to them
    report.sumField(QStringLiteral("N2"));
    report.sumField(QStringLiteral("N3"));
    Furniture::totalRecords(report, 8);
    Band &summary = report.summary();
    // The rule over the totals runs from N2's left edge to the page's right edge.
    summary.hline(at.at(4), 0.5, report.printWidth() - at.at(4));
    summary.computed(at.at(4), 1, columns.at(4).width - 1, 5, [](const RenderState &st) {
        // The N2 total is rounded half away from zero to a whole number, so 12.5 prints "13".
        return QString::number(roundHalfAway(st.sum(QStringLiteral("N2")), 0), 'f', 0);
    }).name(QStringLiteral("N2Sum")).bold().right();
    // N3 is the last column, so its total takes the rest of the width. It is printed as currency
    // in moneyLocale, with the locale's own symbol and no cents.
    summary.computed(at.at(5), 1, report.printWidth() - at.at(5) - 1, 5,
                     [](const RenderState &st) {
        return moneyLocale().toCurrencyString(roundHalfAway(st.sum(QStringLiteral("N3")), 0),
                                              QString(), 0);
    }).name(QStringLiteral("N3Sum")).bold().right();
}

void buildWnoteForm(Report &report, MainAccess &main)
{
    listPage(report, main, QStringLiteral("TWnoteForm"), QStringLiteral("Work Address Report."),
             false, true);
    const QList<Column> columns = {
        {QStringLiteral("Company"), QStringLiteral("Company"), 52},
        {QString(), QStringLiteral("Name"), 46},
        {QStringLiteral("Wphone"), QStringLiteral("Work"), 28},
        {QStringLiteral("Fax"), QStringLiteral("Fax"), 28},
        {QStringLiteral("Email"), QStringLiteral("Email"), 36},
    };
    report.columnHeader().height(8);
    Band &detail = report.detail().height(11);
    listColumns(report, columns);
    // A thin grey rule at 5.3 separates the contact line (0.5 to 5) from the notes printed at 6.
    detail.hline(0, 5.3, report.printWidth()).width(0.1).colour(Qt::gray);
    // The notes are indented by 6. CRLF pairs become single line breaks before wrapping, and the
    // text is trimmed, so a blank note prints nothing.
    detail.computed(6, 6, report.printWidth() - 6, 4.5, [](const RenderState &s) {
        QString notes = s.value(QStringLiteral("Notes")).toString();
        return notes.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).trimmed();
    }).name(QStringLiteral("NotesText")).italic().wrap();
    Furniture::totalRecords(report, 8);
}

void buildAccountsForm(Report &report, MainAccess &main, bool paid)
{
    listPage(report, main, paid ? QStringLiteral("TPaidForm") : QStringLiteral("TUnpaidForm"),
             paid ? QStringLiteral("Accounts Paid Report.")
                  : QStringLiteral("Outstanding Accounts Report."),
             true);
    QList<Column> columns = {
        {QStringLiteral("Company"), QStringLiteral("Company"), 50},
        {QString(), QStringLiteral("Name"), 45},
        {QStringLiteral("Hours"), QStringLiteral("Hours"), 16, Column::Number},
        {QStringLiteral("Pay"), QStringLiteral("Taxable"), 26, Column::Money},
        {QStringLiteral("Tax"), main.settings().value(QStringLiteral("VAT")), 24, Column::Money},
        {QStringLiteral("ExemptSup"), QStringLiteral("Tax Exempt"), 26, Column::Money},
    };
    // PaidDate and PaidWay are inserted before Service. Columns 2 to 5 keep the same positions in
    // both lists, and the summary loop below depends on that.
    if (paid) {
        columns.append({QStringLiteral("PaidDate"), QStringLiteral("Paid Date"), 22});
        columns.append({QStringLiteral("PaidWay"), QStringLiteral("Paid Way"), 20});
    }
    columns.append({QStringLiteral("Service"), QStringLiteral("Service Rendered"), 0});
    report.columnHeader().height(8);
    report.detail().height(5.5);
    const QList<double> at = listColumns(report, columns);
    Furniture::totalRecords(report, 8);
    Band &summary = report.summary();
    // In both lists at.at(6) is the right edge of Tax Exempt: it is PaidDate in the paid list and
    // Service in the outstanding list. The rule therefore spans Hours through Tax Exempt.
    summary.hline(at.at(2), 0.5, at.at(6) - at.at(2));
    // Columns 2 to 5: Hours, Pay, Tax and ExemptSup, each summed and totalled.
    for (int i = 2; i <= 5; ++i) {
        const Column &c = columns.at(i);
        report.sumField(c.field);
        // c is captured by value because the lambda runs at render time, after the local columns
        // list has gone.
        summary.computed(at.at(i), 1, c.width - 1, 5, [c](const RenderState &st) {
            const double v = st.sum(c.field);
            // Money totals use formatMoney. Hours are rounded half away to two places, so 7.125
            // prints "7.13".
            return c.kind == Column::Money ? formatMoney(v) : general(roundHalfAway(v, 2));
        }).name(c.field + QStringLiteral("Sum")).font(boldArial(9)).right();
    }
}

namespace {

// The report is built first and then bound to the page's dataset, so it lists the rows that
// dataset currently holds, in their order. rows is still alive when launchReport is called.
void preview(ClientsPage &page, const QString &formClass,
             const std::function<void(Report &)> &build)
{
    Report report;
    build(report);
    DatasetSource rows(page.dataset());
    report.source(&rows);
    launchReport(page.main(), formClass, report);
}

} // namespace

void launchSpareForm(ClientsPage &page, const QString &)
{
    preview(page, QStringLiteral("TSpareForm"),
            [&page](Report &r) { buildSpareForm(r, page.main()); });
}

void launchWnoteForm(ClientsPage &page, const QString &)
{
    preview(page, QStringLiteral("TWnoteForm"),
            [&page](Report &r) { buildWnoteForm(r, page.main()); });
}

void launchPaidForm(ClientsPage &page, const QString &)
{
    // The tagging and showing run before the report is built, so the dataset it reads holds only
    // the paid accounts.
    page.showPaidAccounts();
    preview(page, QStringLiteral("TPaidForm"),
            [&page](Report &r) { buildAccountsForm(r, page.main(), true); });
}

void launchUnpaidForm(ClientsPage &page, const QString &)
{
    page.showOutstandingAccounts();
    preview(page, QStringLiteral("TUnpaidForm"),
            [&page](Report &r) { buildAccountsForm(r, page.main(), false); });
}

} // namespace Brelvan
