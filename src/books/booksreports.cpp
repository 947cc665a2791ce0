/*
 * Builds the printed list of a bookkeeping page's records, either in the page's order or grouped
 * by category with subtotals. listColumns sets out the describing columns at fixed widths,
 * followed by the money columns, whose widths are 0. buildBooksList shares the print width left
 * over equally among the money columns and lays out the header captions and detail fields. It
 * registers a running sum for each money field and adds the group bands if the list is grouped. It
 * ends with a summary showing the record count, the page's net total and every column's sum.
 * previewBooksList attaches the records and launches the report under the form name from
 * booksListForm, the same name the letterhead furniture is given.
 */
#include "books/booksreports.h"

#include "books/bookslayout.h"
#include "data/appsettings.h"
#include "data/booktotals.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

#include <QLocale>

namespace Brelvan {

namespace {

// One list column: its dataset field, its caption, its width in report units and whether it holds
// money.
struct ListColumn
{
    QString field;
    QString title;
    // Used only when money is false; money columns get an equal share of what the fixed widths
    // leave.
    double width;
    bool money;
};

// The columns of a list, left to right: the describing texts, then the money.
QList<ListColumn> listColumns(const BooksLayout &l, const AppSettings &s, bool grouped)
{
    QList<ListColumn> c;
    if (l.income) {
        c = {{"Date", "Date", 17, false},
             {"Incom", "Income", 44, false},
             {"Sourc", "Source", 40, false}};
        if (grouped)
            c.append({"InvoiceNo", "Inv. No.", 13, false});
        c.append({"PaidBy", "PaidBy", 16, false});
    } else {
        c = {{"Date", "Date", 17, false},
             {"Expense", "Expense", 38, false},
             {"Supplier", "Supplier", 32, false},
             {"Invoice", "Invoice", 18, false},
             {"PaidBy", "PaidBy", 15, false}};
    }
    // Bank is the first money column, so moneyAt.first() below is Bank's left edge.
    c.append({"Bank", "Summary", 0, true});
    const QStringList fixed = l.income ? QStringList{"Interest", "Sales"}
                                       : QStringList{"Office", "Other", "Phone"};
    for (const QString &f : fixed)
        c.append({f, f, 0, true});
    // Income has claim fields F1 to F5 and Expenses F1 to F7. The last one is always captioned Tax
    // Free, and the others take their titles from the settings I1 to I4 or E1 to E6.
    const int claims = l.income ? 5 : 7;
    for (int i = 1; i <= claims; ++i) {
        // the last column is the tax-free one; the others carry the titles the user gave
        const QString title = i == claims ? QStringLiteral("Tax Free")
                                          : s.value((l.income ? "I" : "E") + QString::number(i));
        c.append({"F" + QString::number(i), title, 0, true});
    }
    // The grouped list always says GST; the plain list uses whatever the VAT setting holds.
    c.append({"Tax", grouped ? QStringLiteral("GST") : s.value(QStringLiteral("VAT")), 0, true});
    return c;
}

// "##,###,##0.00": grouped thousands, two decimals, no currency sign
QString masked(double value)
{
    // The English/Australia locale gives comma thousands separators and a point for decimals, and
    // the 'f', 2 format adds no currency sign.
    return QLocale(QLocale::English, QLocale::Australia).toString(roundHalfAway(value), 'f', 2);
}

} // namespace

QString booksListForm(const BooksLayout &layout, bool grouped)
{
    if (layout.income)
        return grouped ? QStringLiteral("TIncGrpForm") : QStringLiteral("TIncForm");
    return grouped ? QStringLiteral("TExpGrpForm") : QStringLiteral("TExpForm");
}

void buildBooksList(Report &report, MainAccess &main, const BooksLayout &l,
                    const ColumnTotals &totals, bool grouped)
{
    const QString noun = l.income ? QStringLiteral("Income") : QStringLiteral("Expenses");
    const QString title = grouped ? QStringLiteral("Grouped ") + noun : noun;
    report.setReportTitle(title);
    report.landscape();
    report.font(QFont(QStringLiteral("Arial"), 7));
    standardFurniture(report, main, booksListForm(l, grouped));

    // Fixed widths are summed and money columns counted, since a bool adds 1 to money. Expenses:
    // 17+38+32+18+15 = 120 fixed, and Bank, three fixed, seven claims and Tax make 12 money
    // columns. money is never zero because Bank is always present.
    QList<ListColumn> cols = listColumns(l, main.settings(), grouped);
    double fixedWidth = 0;
    int money = 0;
    for (const ListColumn &c : cols) {
        fixedWidth += c.width;
        money += c.money;
    }
    // With a print width of 277, Expenses money columns are (277 - 120) / 12, about 13.08 wide
    // each.
    const double moneyWidth = (report.printWidth() - fixedWidth) / money;
    const QFont bold = [] {
        QFont f(QStringLiteral("Arial"), 7);
        f.setBold(true);
        return f;
    }();

    // The 12-high header holds the report title at the top, the captions at 7 and a rule at 11.7.
    Band &head = report.columnHeader().height(12);
    head.text(0, 0, report.printWidth(), 6, title).name(QStringLiteral("Info"))
        .font(QStringLiteral("Arial"), 12).bold();
    Band &detail = report.detail().height(4.2);
    double x = 0;
    QList<QPair<QString, double>> moneyAt; // field, left edge
    for (const ListColumn &c : cols) {
        const double w = c.money ? moneyWidth : c.width;
        // Each cell is 0.8 narrower than its column, which leaves a gap before the next column.
        auto &h = head.text(x, 7, w - 0.8, 4.5, c.title).font(bold);
        auto &d = detail.field(x, 0.3, w - 0.8, 3.8, c.field);
        if (c.money) {
            h.right();
            // An invalid value prints as an empty cell instead of 0.00.
            d.right().format([](const QVariant &v) {
                return v.isValid() ? formatMoney(v.toDouble()) : QString();
            });
            moneyAt.append({c.field, x});
            // Registering the field is what lets st.sum and st.scopedSum below return its totals.
            report.sumField(c.field);
        }
        x += w;
    }
    head.hline(0, 11.7, report.printWidth());

    // Puts a bold total under each money column. whole picks the sum over all records for the
    // summary, or the sum over the current group for a group footer. Grouped lists use masked and
    // plain lists use formatMoney.
    auto sums = [&](Band &band, double top, bool whole) {
        for (const auto &[field, left] : moneyAt) {
            auto &t = band.computed(left, top, moneyWidth - 0.8, 4, [field, whole, grouped](
                                                                      const RenderState &st) {
                const double v = whole ? st.sum(field) : st.scopedSum(field);
                return grouped ? masked(v) : formatMoney(v);
            });
            t.right().font(bold);
        }
    };
    if (grouped) {
        // a group per category: only Cat's first twelve characters are compared
        Group &g = report.group([](const RenderState &st) {
            return QVariant(st.value(QStringLiteral("Cat")).toString().left(12));
        });
        // The group heading is Bus, Code and Cat, each cut to 10, 12 and 12 characters, separated
        // by three spaces.
        g.header().height(5.5).computed(0, 0.8, report.printWidth(), 4.5,
                                        [](const RenderState &st) {
            return st.value(QStringLiteral("Bus")).toString().left(10) + QStringLiteral("   ")
                   + st.value(QStringLiteral("Code")).toString().left(12)
                   + QStringLiteral("   ") + st.value(QStringLiteral("Cat")).toString().left(12);
        }).font(bold);
        Band &foot = g.footer().height(6);
        foot.computed(0, 0.8, 60, 4, [](const RenderState &st) {
            return QStringLiteral("# Records = ") + QString::number(st.scopedCount());
        }).font(bold);
        // The rule starts at Bank's left edge, so it lies over the money columns only.
        foot.hline(moneyAt.first().second, 0.4, report.printWidth() - moneyAt.first().second);
        sums(foot, 0.8, false);
    }
    Band &summary = report.summary().height(12);
    summary.hline(0, 0.5, report.printWidth());
    summary.text(0, 1.5, 14, 4, QStringLiteral("Records")).font(bold);
    summary.count(14, 1.5, 16, 4).font(bold);
    // The net total comes from the totals passed in, not from the report's own sums, and is fixed
    // as text when the report is built.
    const double total = totals.sumOf(l.amounts);
    summary.text(0, 6.5, 30, 4, l.income ? QStringLiteral("Total Net Income")
                                         : QStringLiteral("Total Net Expense")).font(bold);
    summary.text(30, 6.5, 40, 4, formatMoney(total)).font(bold);
    sums(summary, 1.5, true);
}

void previewBooksList(MainAccess &main, const BooksLayout &layout, Table::Dataset &records,
                      const ColumnTotals &totals, bool grouped)
{
    Report report;
    buildBooksList(report, main, layout, totals, grouped);
    // The row source and the report are both locals, and launchReport runs while both are in
    // scope.
    DatasetSource rows(records);
    report.source(&rows);
    launchReport(main, booksListForm(layout, grouped), report);
}

} // namespace Brelvan
