#pragma once

#include "data/quotefigures.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <optional>

namespace Brelvan {

// One paint selection slot as the Paint page shows it, every value as the slot's text.
struct PaintSlot
{
    QString code, maker, paint, prodNo, gpc, type, colour, size, cost, gst;
    bool isUsed() const { return !code.isEmpty(); }
};
using PaintSlots = std::array<PaintSlot, 4>;

// The quote inputs as typed or picked: plain text, read as numbers when used.
struct QuoteInputs
{
    std::array<QString, 4> litres;
    QString hours, rate, labourMargin;
    std::array<QString, 2> sundryName, sundryAmount;
    QString ohMargin, profitMargin;
};

// The figures of one add-on calculation and the texts of the boxes that show them.
struct QuoteAddOn
{
    QuoteFigures figures;
    QString paintTotal, labourTotal, inputCost, subTotal, quotation;
    std::optional<QString> profit; // none: the profit box keeps what it shows
};

// The add-on calculation over the four slots and the inputs at GST rate percent. Throws
// ConversionError for a box that is not a number where a number is needed.
QuoteAddOn quoteAddOn(const PaintSlots &paints, const QuoteInputs &in, double rate);

// What the Quote button writes into the new quote, field by field (the client's fields and
// the quote number apart), and how many slots lacked a cost, litres or a size.
struct QuoteRecord
{
    QList<QPair<QString, QVariant>> values;
    int missingPaint = 0;
};
// labourShown: the labour total box holds text (it does after any add-on calculation).
// Throws ConversionError.
QuoteRecord quoteRecord(const PaintSlots &paints, const QuoteInputs &in, const QuoteFigures &f,
                        bool labourShown, const QString &spec);

} // namespace Brelvan
