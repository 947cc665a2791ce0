#include "trade/quotecalc.h"

#include "data/formats.h"
#include "trade/tradetext.h"

namespace Brelvan {

namespace {

// a running figure takes a sum worked out at full precision and keeps it at single
void add(float &figure, double amount)
{
    figure = float(double(figure) + amount);
}

// litres per container: a size of 0 would price the paint without end
double sizeOf(const PaintSlot &slot, int n)
{
    const double size = numberOf(slot.size);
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
    return slot.gst.trimmed().isEmpty() ? 0 : numberOf(slot.gst);
}

QVariant numberOrEmpty(const QString &text)
{
    return text.isEmpty() ? QVariant() : QVariant(numberOf(text));
}

} // namespace

QuoteAddOn quoteAddOn(const PaintSlots &paints, const QuoteInputs &in, double rate)
{
    QuoteAddOn a;
    QuoteFigures &f = a.figures;
    for (int n = 0; n < 4; ++n) {
        const PaintSlot &s = paints.at(n);
        if (in.litres.at(n).isEmpty() || s.cost.isEmpty())
            continue;
        const double containers = numberOf(in.litres.at(n)) / sizeOf(s, n);
        const double cost = numberOf(s.cost);
        add(f.paintTotal, containers * (cost + gstOf(s)));
        add(f.paintGst, containers * cost * rate / 100);
    }
    a.paintTotal = currencyText(f.paintTotal, 2);

    if (!in.hours.isEmpty() && !in.rate.isEmpty() && !in.labourMargin.isEmpty()) {
        const double h = numberOf(in.hours);
        const double r = numberOf(in.rate);
        const double m = numberOf(in.labourMargin);
        f.labourTotal = float(h * r * (1 + m / 100));
        f.labourGst = float(m * h * r / 100);
        a.labourTotal = currencyText(f.labourTotal, 0);
    } else {
        a.labourTotal = QStringLiteral("0");
    }

    for (int n = 0; n < 2; ++n) {
        const QString &amount = in.sundryAmount.at(n);
        // "0" is no sundry
        if (amount.isEmpty() || amount == QLatin1String("0"))
            continue;
        f.sundry[n] = float(numberOf(amount));
        f.sundryGst[n] = float(double(f.sundry[n]) * rate / (rate + 100));
    }

    f.inputCost = float(double(f.paintTotal) + f.labourTotal + f.sundry[0] + f.sundry[1]);
    a.inputCost = currencyText(f.inputCost, 0);
    if (!in.ohMargin.isEmpty()) {
        f.subTotal = float(double(f.inputCost) * (1 + numberOf(in.ohMargin) / 100));
        a.subTotal = currencyText(f.subTotal, 0);
    } else {
        f.subTotal = f.inputCost;
        a.subTotal = a.inputCost;
    }
    if (in.profitMargin.isEmpty()) {
        f.quote = f.subTotal;
        a.quotation = a.subTotal;
        return a;
    }
    const double p = numberOf(in.profitMargin);
    f.quote = float(double(f.subTotal) * (1 + p / 100));
    a.quotation = currencyText(f.quote, 0);
    f.profit = float(p / 100 * f.subTotal);
    a.profit = fixedText(f.profit, 0);
    return a;
}

QuoteRecord quoteRecord(const PaintSlots &paints, const QuoteInputs &in, const QuoteFigures &f,
                        double rate, int wholeRate, bool labourShown, const QString &spec)
{
    QuoteRecord q;
    auto put = [&q](const QString &field, const QVariant &value) {
        q.values.append({field, value});
    };
    auto text = [](const QString &t) { return t.isEmpty() ? QVariant() : QVariant(t); };

    double gstTotal = 0;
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
        if (s.cost.isEmpty() || in.litres.at(n).isEmpty() || s.size.isEmpty()) {
            ++q.missingPaint;
            continue;
        }
        const double litres = numberOf(in.litres.at(n));
        const double size = sizeOf(s, n);
        const double cost = litres * numberOf(s.cost) / size;
        put(QStringLiteral("Pcost") + i, roundHalfAway(cost, 2));
        put(QStringLiteral("Pgst") + i, roundHalfAway(cost * rate / 100, 2));
        gstTotal += litres * gstOf(s) / size;
    }
    put(QStringLiteral("PaintCost"), roundHalfAway(f.paintTotal, 2));
    put(QStringLiteral("LabHrs"), numberOrEmpty(in.hours));
    put(QStringLiteral("LabRate"), numberOrEmpty(in.rate));
    put(QStringLiteral("LabMargin"), text(in.labourMargin));
    put(QStringLiteral("LabTot"), labourShown ? QVariant(roundHalfAway(f.labourTotal, 0))
                                              : QVariant());
    gstTotal += f.labourGst;
    for (int n = 0; n < 2; ++n) {
        const QString i = QString::number(n + 1);
        put(QStringLiteral("SundryExp") + i, text(in.sundryName.at(n)));
        if (in.sundryAmount.at(n).isEmpty()) {
            put(QStringLiteral("SundryCost") + i, QVariant());
            continue;
        }
        put(QStringLiteral("SundryCost") + i, numberOf(in.sundryAmount.at(n)));
        gstTotal += f.sundryGst.at(n);
    }
    // a money field: kept to the cent it shows
    put(QStringLiteral("GstPaid"), roundHalfAway(gstTotal, 2));
    put(QStringLiteral("Spec"), text(spec));
    put(QStringLiteral("InputCost"), roundHalfAway(f.inputCost, 2));
    put(QStringLiteral("OHMargin"), text(in.ohMargin));
    put(QStringLiteral("SubTotal"), roundHalfAway(f.subTotal, 2));
    put(QStringLiteral("ProfitMargin"), text(in.profitMargin));
    put(QStringLiteral("Quote"), roundHalfAway(f.quote, 0));
    put(QStringLiteral("Profit"), roundHalfAway(f.profit, 0));
    put(QStringLiteral("Notes"), quoteNotes(f, wholeRate).join(QLatin1Char('\n')));
    return q;
}

QStringList quoteNotes(const QuoteFigures &f, int r)
{
    auto exGst = [r](float total) { return double(total) * 100 / (r + 100); };
    return {
        QStringLiteral("Quoted Price (Incl GST) = ") + formatMoney(f.quote),
        QStringLiteral("Paint Actual Cost (Excluding GST) = ")
            + formatMoney(exGst(f.paintTotal)),
        QStringLiteral("Paint GST = ") + formatMoney(f.paintGst),
        QStringLiteral("Paint Total Cost = ") + formatMoney(f.paintTotal),
        QStringLiteral("Labour Actual Cost (Excluding GST) = ")
            + formatMoney(exGst(f.labourTotal)),
        QStringLiteral("Labour GST = ") + formatMoney(f.labourGst),
        QStringLiteral("Labour Total Cost = ") + formatMoney(f.labourTotal),
        QStringLiteral("Sundry Expense 1 GST = ") + formatMoney(f.sundryGst[0]),
        QStringLiteral("Sundry Expense 2 GST = ") + formatMoney(f.sundryGst[1]),
        QStringLiteral("Profit from Margin = ") + formatMoney(f.profit),
        QStringLiteral("GST Expended = ")
            + formatMoney(double(f.paintGst) + f.labourGst + f.sundryGst[0] + f.sundryGst[1]),
    };
}

} // namespace Brelvan
