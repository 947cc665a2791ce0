/*
 * Prices a quote from its paint, labour, sundry and margin amounts and renders the results as note
 * lines. quoteFigures fills a QuoteFigures in one pass. Each paint line and the labour are rounded
 * to the cent first, and the totals are built from those rounded parts. The overhead and profit
 * margins are applied next, and the price is rounded to whole units. quoteNotes and gstTotal only
 * read the finished figures.
 */
#include "data/quotefigures.h"

#include "data/formats.h"

namespace Brelvan {

namespace {

double toCents(double value)
{
    return roundHalfAway(value, 2);
}

double whole(double value)
{
    return roundHalfAway(value, 0);
}

} // namespace

double QuoteFigures::gstTotal() const
{
    return toCents(paintGst + labourGst + sundryGst[0] + sundryGst[1]);
}

QuoteFigures quoteFigures(const QuoteAmounts &in, double gstRate)
{
    QuoteFigures f;
    for (size_t n = 0; n < in.paints.size(); ++n) {
        if (!in.paints[n])
            continue;
        const QuotePaint &p = *in.paints[n];
        // Containers may be fractional: 10 litres of a 4-litre size prices 2.5 containers.
        const double containers = p.litres / p.size;
        const QuotePaintLine line{toCents(containers * p.cost), toCents(containers * p.gst)};
        f.lines[n] = line;
        f.paintTotal += line.total();
        f.paintGst += line.gst;
    }
    // sums of cents, less the binary error of adding them
    f.paintTotal = toCents(f.paintTotal);
    f.paintGst = toCents(f.paintGst);

    if (in.labour) {
        const double beforeGst = toCents(in.labour->hours * in.labour->rate);
        // Labour GST is margin percent of the pre-GST amount: 10 hours at 45 with margin 10 gives
        // 450, GST 45 and total 495.
        f.labourGst = toCents(beforeGst * in.labour->margin / 100);
        f.labourTotal = toCents(beforeGst + f.labourGst);
    }
    for (size_t n = 0; n < in.sundry.size(); ++n) {
        f.sundry[n] = toCents(in.sundry[n]);
        // Sundries already include GST, so it is backed out: at rate 10, 110 holds 110 * 10 / 110
        // = 10.
        f.sundryGst[n] = toCents(f.sundry[n] * gstRate / (gstRate + 100));
    }

    f.inputCost = toCents(f.paintTotal + f.labourTotal + f.sundry[0] + f.sundry[1]);
    f.subTotal = in.ohMargin ? toCents(f.inputCost * (1 + *in.ohMargin / 100)) : f.inputCost;
    if (in.profitMargin) {
        // Price and profit are rounded separately: subTotal 1000.40 at 15 percent gives quote
        // 1150.46, so 1150, and profit 150.06, so 150.
        f.quote = whole(f.subTotal * (1 + *in.profitMargin / 100));
        f.profit = whole(*in.profitMargin / 100 * f.subTotal);
    } else {
        // Without a profit margin, profit stays 0.
        f.quote = whole(f.subTotal);
    }
    return f;
}

QStringList quoteNotes(const QuoteFigures &f)
{
    // the costs before GST are what the GST leaves of each total, at whatever rate it was
    return {
        QStringLiteral("Quoted Price (Incl GST) = ") + formatMoney(f.quote),
        QStringLiteral("Paint Actual Cost (Excluding GST) = ")
            + formatMoney(f.paintTotal - f.paintGst),
        QStringLiteral("Paint GST = ") + formatMoney(f.paintGst),
        QStringLiteral("Paint Total Cost = ") + formatMoney(f.paintTotal),
        QStringLiteral("Labour Actual Cost (Excluding GST) = ")
            + formatMoney(f.labourTotal - f.labourGst),
        QStringLiteral("Labour GST = ") + formatMoney(f.labourGst),
        QStringLiteral("Labour Total Cost = ") + formatMoney(f.labourTotal),
        QStringLiteral("Sundry Expense 1 GST = ") + formatMoney(f.sundryGst[0]),
        QStringLiteral("Sundry Expense 2 GST = ") + formatMoney(f.sundryGst[1]),
        QStringLiteral("Profit from Margin = ") + formatMoney(f.profit),
        QStringLiteral("GST Expended = ") + formatMoney(f.gstTotal()),
    };
}

} // namespace Brelvan
