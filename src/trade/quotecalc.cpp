/*
 * Turns the paint slots and the quote's box texts into numbers, prices them with quoteFigures, and
 * returns the figures as display texts (quoteAddOn) or as field and value pairs to save
 * (quoteRecord). An empty box leaves its part out of the quote: a paint missing litres or cost,
 * labour missing its hours, rate or margin, a sundry that is empty or "0", and a margin that is
 * not given. quoteRecord does not compute anything; it takes figures that were already worked out
 * and matches them to the slots by index.
 */
#include "trade/quotecalc.h"

#include "data/formats.h"
#include "trade/tradetext.h"

namespace Brelvan {

namespace {

// litres per container: a size of 0 would price the paint without end
double sizeOf(const PaintSlot &slot, int n)
{
    const double size = numberOf(slot.size);
    // Only an exact zero is rejected. The message gives the slot counted from 1 and is thrown as a
    // ConversionError.
    if (size == 0)
        throw ConversionError(QStringLiteral("The paint of slot %1 has a size of 0: give its "
                                             "container size on the Paint page.")
                                  .arg(n + 1)
                                  .toStdString());
    return size;
}

// a slot's GST may be missing from the price list: no GST then
double gstOf(const PaintSlot &slot)
{
    // A GST that is only whitespace also counts as no GST.
    return slot.gst.trimmed().isEmpty() ? 0 : numberOf(slot.gst);
}

QVariant numberOrEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(numberOf(text));
}

std::optional<double> marginOf(const QString &text)
{
    return text.isEmpty() ? std::nullopt : std::optional<double>(numberOf(text));
}

// The boxes read as the amounts a quote is priced from.
QuoteAmounts amountsOf(const PaintSlots &paints, const QuoteInputs &in)
{
    QuoteAmounts a;
    for (int n = 0; n < 4; ++n) {
        const PaintSlot &s = paints.at(n);
        // A slot with no litres or no cost stays unset in amounts, so quoteFigures prices no line
        // for it.
        if (in.litres.at(n).isEmpty() || s.cost.isEmpty())
            continue;
        a.paints[n] = QuotePaint{numberOf(in.litres.at(n)), sizeOf(s, n), numberOf(s.cost),
                                 gstOf(s)};
    }
    // Labour is priced only when hours, rate and margin are all given.
    if (!in.hours.isEmpty() && !in.rate.isEmpty() && !in.labourMargin.isEmpty())
        a.labour = QuoteLabour{numberOf(in.hours), numberOf(in.rate),
                               numberOf(in.labourMargin)};
    for (int n = 0; n < 2; ++n) {
        const QString &amount = in.sundryAmount.at(n);
        // "0" is no sundry
        if (!amount.isEmpty() && amount != QLatin1String("0"))
            a.sundry[n] = numberOf(amount);
    }
    a.ohMargin = marginOf(in.ohMargin);
    a.profitMargin = marginOf(in.profitMargin);
    return a;
}

} // namespace

QuoteAddOn quoteAddOn(const PaintSlots &paints, const QuoteInputs &in, double rate)
{
    const QuoteAmounts amounts = amountsOf(paints, in);
    QuoteAddOn a;
    const QuoteFigures &f = a.figures = quoteFigures(amounts, rate);
    a.paintTotal = currencyText(f.paintTotal, 2);
    // The paint total shows cents, while the other totals are whole currency. Labour with a
    // missing part shows as "0".
    a.labourTotal = amounts.labour ? currencyText(f.labourTotal, 0) : QStringLiteral("0");
    a.inputCost = currencyText(f.inputCost, 0);
    // Without an overhead margin the subtotal text is the input cost text. Without a profit margin
    // the quotation equals the subtotal, and profit keeps its default.
    a.subTotal = amounts.ohMargin ? currencyText(f.subTotal, 0) : a.inputCost;
    if (!amounts.profitMargin) {
        a.quotation = a.subTotal;
        return a;
    }
    a.quotation = currencyText(f.quote, 0);
    a.profit = fixedText(f.profit, 0);
    return a;
}

QuoteRecord quoteRecord(const PaintSlots &paints, const QuoteInputs &in, const QuoteFigures &f,
                        bool labourShown, const QString &spec)
{
    QuoteRecord q;
    // Pairs are appended in call order, so the record's field order is the order of the put calls
    // below.
    auto put = [&q](const QString &field, const QVariant &value) {
        q.values.append({field, value});
    };
    auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };

    for (int n = 0; n < 4; ++n) {
        const PaintSlot &s = paints.at(n);
        const QString i = QString::number(n + 1);
        put(QStringLiteral("QP") + i, numberOrEmpty(in.litres.at(n)));
        put(QStringLiteral("Pcode") + i, text(s.code));
        put(QStringLiteral("Maker") + i, text(s.maker));
        put(QStringLiteral("Paint") + i, text(s.paint));
        put(QStringLiteral("ProdNo") + i, text(s.prodNo));
        put(QStringLiteral("GPC") + i, text(s.gpc));
        put(QStringLiteral("Type") + i, text(s.type));
        if (n > 0) // there is no colour of paint 1
            put(QStringLiteral("Colour") + i, text(s.colour));
        const std::optional<QuotePaintLine> &line = f.lines.at(n);
        // A slot with no priced line adds one to missingPaint and gets no Pcost or Pgst. Its code
        // and text fields above are still put.
        if (!line) {
            ++q.missingPaint;
            continue;
        }
        put(QStringLiteral("Pcost") + i, line->cost);
        put(QStringLiteral("Pgst") + i, line->gst);
    }
    put(QStringLiteral("PaintCost"), f.paintTotal);
    put(QStringLiteral("LabHrs"), numberOrEmpty(in.hours));
    put(QStringLiteral("LabRate"), numberOrEmpty(in.rate));
    put(QStringLiteral("LabMargin"), text(in.labourMargin));
    // The caller decides whether LabTot is saved. When labourShown is false the field is stored
    // empty.
    put(QStringLiteral("LabTot"), labourShown ? QVariant(f.labourTotal) : QVariant());
    for (int n = 0; n < 2; ++n) {
        const QString i = QString::number(n + 1);
        put(QStringLiteral("SundryExp") + i, text(in.sundryName.at(n)));
        const QString &amount = in.sundryAmount.at(n);
        put(QStringLiteral("SundryCost") + i,
            amount.isEmpty() ? QVariant() : QVariant(roundHalfAway(numberOf(amount), 2)));
    }
    put(QStringLiteral("GstPaid"), f.gstTotal());
    put(QStringLiteral("Spec"), text(spec));
    put(QStringLiteral("InputCost"), f.inputCost);
    put(QStringLiteral("OHMargin"), text(in.ohMargin));
    put(QStringLiteral("SubTotal"), f.subTotal);
    put(QStringLiteral("ProfitMargin"), text(in.profitMargin));
    put(QStringLiteral("Quote"), f.quote);
    put(QStringLiteral("Profit"), f.profit);
    // The notes are stored as a single text, one note per line.
    put(QStringLiteral("Notes"), quoteNotes(f).join(QLatin1Char('\n')));
    return q;
}

} // namespace Brelvan
