// The quotation for the client (TQuoteForm) and the detailed quote for the business's own
// records (TQDetForm).

#include "trade/quotespage.h"

#include "data/appsettings.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/documentinfo.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"
#include "trade/tradereport.h"
#include "trade/tradetext.h"

namespace Brelvan {

using TradeReport::number;
using TradeReport::text;

namespace {

// Font family for both reports; quotePages makes it the default at 10 points.
const QString arial = QStringLiteral("Arial");

QString clientName(const RenderState &s)
{
    // Title, first name and surname joined by single spaces, each part as its field holds it.
    return text(s, "Title") + QLatin1Char(' ') + text(s, "FirstName") + QLatin1Char(' ')
           + text(s, "Surname");
}

QString fieldName(const char *stem, int n)
{
    // The field name of a numbered slot: fieldName("QP", 2) gives QP2.
    return QLatin1String(stem) + QString::number(n);
}

QString paintText(const RenderState &s, const char *stem, int n)
{
    // The name is passed as Latin-1 bytes because text takes a char pointer; the temporary array
    // lives until text returns.
    return text(s, fieldName(stem, n).toLatin1().constData());
}

// The paints of a quote with litres, in slot order (1 to 4).
QList<int> paintsUsed(const RenderState &s)
{
    QList<int> used;
    for (int n = 1; n <= 4; ++n) {
        // A slot counts as used when its litres field QPn is non-zero: with QP1 at 10, QP2 at 0
        // and QP3 at 4 the list is 1, 3.
        if (number(s, fieldName("QP", n).toLatin1().constData()) != 0)
            used << n;
    }
    return used;
}

QString colourPart(const RenderState &s, int n)
{
    // Only slots 2 to 4 print a colour; the first slot's line ends without one.
    return n >= 2 ? QStringLiteral(", Colour ") + paintText(s, "Colour", n) : QString();
}

// The quotation's materials: one line a paint with litres, then the sundries.
QString nominatedMaterials(const RenderState &s)
{
    // Indexed by slot number less one, so heads[0] heads slot 1.
    static const char *const heads[] = {"First Paint :- ", "Second Paint :- ",
                                        "Third Paint :-  ", "Fourth Paint :-  "};
    QStringList lines;
    for (int n : paintsUsed(s)) {
        lines << QLatin1String(heads[n - 1]) + paintText(s, "Maker", n)
                     + QStringLiteral(" Product No. ") + paintText(s, "ProdNo", n)
                     + QLatin1Char(' ') + paintText(s, "Paint", n) + QLatin1Char(' ')
                     + paintText(s, "Type", n) + QStringLiteral(" GPC No ")
                     + paintText(s, "GPC", n) + colourPart(s, n);
    }
    // The sundry names come from the record's SundryExp fields; an empty one adds no line.
    for (const char *sundry : {"SundryExp1", "SundryExp2"}) {
        if (!text(s, sundry).isEmpty())
            lines << QStringLiteral("Materials  :- ") + text(s, sundry);
    }
    // The lines are joined with line breaks, so a quote with no paints and no sundries gives empty
    // text.
    return lines.join(QLatin1Char('\n'));
}

QString memo(const RenderState &s, const char *field)
{
    QString t = text(s, field);
    // Stored memos may carry CRLF pairs; they are reduced to single line breaks for the report.
    return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// "Quote 11 Tanaka", or "Detailed Quote 11 Tanaka"
DocumentInfo quoteInfo(ReportSource &rows, const QString &kind)
{
    // The document takes its name from kind, with kind plus s as the plural, and its number from
    // each row's QuoteNo field.
    return documentInfo(rows, {kind, kind + QLatin1Char('s'), QStringLiteral("QuoteNo")});
}

// The letterhead on every page, each quote on its own page.
void quotePages(Report &report, MainAccess &main, const QString &form, double headerHeight)
{
    report.font(QFont(arial, 10));
    // The header height is set before the letterhead is drawn into it: 58 for the quotation, 42
    // for the detailed quote.
    Band &header = report.pageHeader().height(headerHeight);
    TradeReport::letterhead(report, header, main, form);
    report.detail().newPageBefore();
}

} // namespace

// Lays out the client's quotation over each quote row: heading and date in the page header,
// client, address, job, materials and specification in the detail band, then a child band with the
// price, the terms and the signature lines, and hands it to launchReport.
void previewQuotation(MainAccess &main, Table::Dataset &quotes)
{
    const QString form = QStringLiteral("TQuoteForm");
    Report report;
    report.setReportTitle(QStringLiteral("Quote Report"));
    quotePages(report, main, form, 58);
    const double w = report.printWidth();
    Band &header = report.pageHeader();
    // The heading sits at 43 in the 58-high header, below the letterhead.
    header.text(0, 43, w, 8, QStringLiteral("Quotation")).font(arial, 16).bold().centre();
    header.printDate(w - 70, 50, 70, 5).prefix(QStringLiteral("Dated  :  ")).right();

    Band &d = report.detail().height(62);
    d.computed(0, 0, w, 5.5, clientName).bold().size(11);
    d.field(0, 6, w, 5, QStringLiteral("Company"));
    // Three fixed address lines; value gives empty text when addressLines has fewer, so the unused
    // lines stay blank.
    for (int line = 0; line < 3; ++line) {
        d.computed(0, 11 + line * 5, w, 5, [line](const RenderState &s) {
            return TradeReport::addressLines(s).value(line);
        });
    }
    d.computed(0, 28, w, 5, [](const RenderState &s) {
         return QStringLiteral("Job Address :- ") + text(s, "JobAddress");
     }).bold();
    d.text(0, 35, w, 5, QStringLiteral("Nominated Materials :")).bold();
    // The materials start 6 in and wrap over as many lines as nominatedMaterials gives.
    d.computed(6, 41, w - 6, 5, nominatedMaterials).wrap();
    d.text(0, 49, w, 5, QStringLiteral("Extent of Work :")).bold();
    d.computed(6, 55, w - 6, 5, [](const RenderState &s) { return memo(s, "Spec"); }).wrap();

    // The company name and the validity days are read once, when the layout is built, so every
    // page shows the same.
    const QString company = main.ownerText(QStringLiteral("Co"));
    // a store that never held the validity gives the usual 90 days, not a blank
    QString days = main.settings().value(QStringLiteral("QdayStr"));
    if (days.trimmed().isEmpty())
        days = QStringLiteral("90");
    // The child band follows each detail band, so the closing terms sit under every quote.
    Band &close = report.detail().child().height(78);
    close.text(0, 6, w, 5, QStringLiteral("Signed for ") + company);
    close.text(110, 6, 40, 6, QStringLiteral("Total Quote :-")).bold().size(12);
    // The total is the Quote field's text after a dollar sign, right-aligned in the space to the
    // page edge.
    close.computed(150, 6, w - 150, 6, [](const RenderState &s) {
             return QStringLiteral("$") + text(s, "Quote");
         })
        .bold()
        .size(12)
        .right();
    close.hline(0, 24, 80);
    close.text(0, 30, w, 5, QStringLiteral("Quoted price includes Labour, Materials listed & "
                                           "GST."));
    close.text(0, 36, w, 5, QStringLiteral("This quotation is valid for a period of ") + days
                                 + QStringLiteral(" days from the date of printing."));
    close.text(0, 41, w, 5, QStringLiteral("Beyond that, it is subject to possible rises & "
                                           "falls in the value of labour and materials."));
    close.text(0, 47, w, 5, QStringLiteral("Thankyou for the opportunity to quote on this "
                                           "work."));
    close.text(0, 56, w, 5, QStringLiteral("This Quotation is Agreed, Accepted & Work "
                                           "Authorised by :-"))
        .bold();
    close.text(0, 70, 20, 5, QStringLiteral("Signed"));
    close.hline(18, 74, 80);
    close.text(110, 70, 20, 5, QStringLiteral("Dated"));
    close.hline(126, 74, w - 126);

    // rows is local, so the report reaches it through the pointer only while launchReport runs
    // here.
    DatasetSource rows(quotes);
    report.source(&rows);
    launchReport(main, form, report, quoteInfo(rows, QStringLiteral("Quote")));
}

// Lays out the detailed quote: client and quote number, a table of the paints used with cost and
// GST columns, the sundries, the labour and margin lines, the total and the specification, then
// the notes in a child band, with a page footer.
void previewQuoteDetails(MainAccess &main, Table::Dataset &quotes)
{
    const QString form = QStringLiteral("TQDetForm");
    Report report;
    report.setReportTitle(QStringLiteral("Quote Detailed Report"));
    quotePages(report, main, form, 42);
    Furniture::pageFooter(report);
    const double w = report.printWidth();
    // The cost and GST columns are each 24 wide, spanning 140 to 164 and 166 to 190.
    const double costX = 140, gstX = 166, colW = 24;
    // Money is shown with two decimals.
    auto money = [](double v) { return fixedText(v, 2); };

    Band &d = report.detail().height(170);
    d.hline(0, 0.5, w);
    d.computed(0, 2, 120, 5.5, clientName).bold().size(11);
    d.field(0, 8, 120, 5, QStringLiteral("Company"));
    for (int line = 0; line < 3; ++line) {
        d.computed(0, 13 + line * 5, 120, 5, [line](const RenderState &s) {
            return TradeReport::addressLines(s).value(line);
        });
    }
    d.text(125, 2, 30, 5, QStringLiteral("Quote No.")).bold();
    d.field(155, 2, w - 155, 5, QStringLiteral("QuoteNo"));
    d.text(125, 8, 30, 5, QStringLiteral("Quote Date")).bold();
    d.field(155, 8, w - 155, 5, QStringLiteral("Date"));
    d.computed(0, 30, w, 5, [](const RenderState &s) {
         return QStringLiteral("Job Address :- ") + text(s, "JobAddress");
     }).bold();

    d.text(0, 38, 100, 5, QStringLiteral("Materials")).bold();
    d.text(costX, 38, colW, 5, QStringLiteral("Cost")).bold().right();
    d.text(gstX, 38, colW, 5, QStringLiteral("GST")).bold().right();
    d.hline(0, 43.5, w);
    // Four rows at y 45, 50, 55 and 60, however many slots are used.
    for (int row = 0; row < 4; ++row) {
        const double y = 45 + row * 5;
        // the row-th paint with litres, so the lines close up over unused slots
        auto paint = [row](const RenderState &s) { return paintsUsed(s).value(row, 0); };
        // With slots 1 and 3 used, row 0 shows slot 1, row 1 shows slot 3, and rows 2 and 3 stay
        // blank because value gives 0 past the end.
        d.computed(0, y, costX - 4, 5, [paint](const RenderState &s) {
            const int n = paint(s);
            if (n == 0)
                return QString();
            // The litres come first, followed by L, as in 10L.
            return paintText(s, "QP", n) + QStringLiteral("L ") + paintText(s, "Maker", n)
                   + QLatin1Char(' ') + paintText(s, "Paint", n) + QLatin1Char(' ')
                   + paintText(s, "Type", n) + colourPart(s, n);
        });
        // The same cell is laid out twice, once for the Pcost fields in the cost column and once
        // for the Pgst fields in the GST column.
        for (const auto &[x, stem] : {std::pair{costX, "Pcost"}, std::pair{gstX, "Pgst"}}) {
            d.computed(x, y, colW, 5, [paint, stem, money](const RenderState &s) {
                 const int n = paint(s);
                 return n == 0 ? QString()
                               : money(number(s, fieldName(stem, n).toLatin1().constData()));
             }).right();
        }
    }
    // Totals add the fields of all four slots, used or not.
    auto sumOf = [](const RenderState &s, const char *stem) {
        double sum = 0;
        for (int n = 1; n <= 4; ++n)
            sum += number(s, fieldName(stem, n).toLatin1().constData());
        return sum;
    };
    d.hline(costX, 65, w - costX);
    d.computed(0, 66, 30, 5, [sumOf](const RenderState &s) {
         // The left figure is paint cost and GST together; the two column figures beside it show
         // each on its own.
         return QStringLiteral("$") + generalText(sumOf(s, "Pcost") + sumOf(s, "Pgst"));
     }).bold();
    d.text(32, 66, 60, 5, QStringLiteral("Total Paint Cost")).bold();
    d.computed(costX, 66, colW, 5, [sumOf](const RenderState &s) {
         return QStringLiteral("$") + generalText(sumOf(s, "Pcost"));
     }).right();
    d.computed(gstX, 66, colW, 5, [sumOf](const RenderState &s) {
         return QStringLiteral("$") + generalText(sumOf(s, "Pgst"));
     }).right();
    // Sundries at y 73 and 78: the name at the left, its cost in the cost column.
    for (int n = 1; n <= 2; ++n) {
        const double y = 73 + (n - 1) * 5;
        d.field(0, y, 120, 5, QStringLiteral("SundryExp%1").arg(n));
        d.field(costX, y, colW, 5, QStringLiteral("SundryCost%1").arg(n)).right();
    }

    struct Line
    {
        const char *label;
        const char *field;
        const char *suffix;
        bool money;
    };
    // Nine lines, each 5.5 below the last from y 91, so the loop leaves y at 140.5.
    const Line lines[] = {
        {"Labour Hours", "LabHrs", "", false},
        {"Labour Rate                        $", "LabRate", "", false},
        {"Labour Margin", "LabMargin", "%", false},
        {"Labour Total", "LabTot", "", true},
        {"Total Input Costs", "InputCost", "", true},
        {"OverHead Margin", "OHMargin", "", false},
        {"Sub Total  ( Including Overheads )", "SubTotal", "", true},
        {"Profit Margin", "ProfitMargin", "", false},
        {"Profit", "Profit", "", true},
    };
    d.text(0, 85, 60, 5, QStringLiteral("Labour")).bold();
    double y = 91;
    for (const Line &l : lines) {
        d.text(6, y, 90, 5, QLatin1String(l.label));
        d.computed(costX, y, colW, 5, [l, money](const RenderState &s) {
             // A null field leaves that line's figure blank rather than showing 0.
             if (s.value(QLatin1String(l.field)).isNull())
                 return QString();
             // Money lines get two decimals; the rest show the field's own text, then the suffix,
             // as % after the labour margin.
             return (l.money ? money(number(s, l.field)) : text(s, l.field))
                    + QLatin1String(l.suffix);
         }).right();
        y += 5.5;
    }
    // Placed from the y the lines leave: the total at 142.5, the specification heading at 152.5
    // and its text at 158.5.
    d.text(0, y + 2, 60, 6, QStringLiteral("Total Quote")).bold().size(12);
    d.computed(costX - 20, y + 2, colW + 20, 6, [](const RenderState &s) {
         return QStringLiteral("$") + text(s, "Quote");
     })
        .bold()
        .size(12)
        .right();
    d.text(0, y + 12, 60, 5, QStringLiteral("Specification")).bold();
    d.computed(6, y + 18, w - 6, 5, [](const RenderState &s) { return memo(s, "Spec"); })
        .wrap();
    // The band is cut to y plus 24, that is 164.5, replacing the 170 it was first given.
    d.height(y + 24);

    // The notes follow each quote in a child band of 14 that wraps the Notes memo.
    Band &notes = report.detail().child().height(14);
    notes.text(0, 2, 60, 5, QStringLiteral("Notes")).bold();
    notes.computed(6, 8, w - 6, 5, [](const RenderState &s) { return memo(s, "Notes"); })
        .wrap();

    DatasetSource rows(quotes);
    report.source(&rows);
    launchReport(main, form, report, quoteInfo(rows, QStringLiteral("Detailed Quote")));
}

} // namespace Brelvan
