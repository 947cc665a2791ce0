#pragma once

#include <QStringList>

#include <array>
#include <optional>

namespace Brelvan {

// One paint of a quote as the price list has it: litres wanted, litres a container holds,
// and one container's cost before GST and its GST.
struct QuotePaint
{
    double litres = 0;
    double size = 1;
    double cost = 0;
    double gst = 0;
};

// Labour as quoted: hours at an hourly rate, with GST at margin percent on top.
struct QuoteLabour
{
    double hours = 0;
    double rate = 0;
    double margin = 0;
};

// What a quote is priced from, as numbers. An unpriced paint slot, no labour, a sundry of 0
// and a margin not chosen are left out of the price.
struct QuoteAmounts
{
    std::array<std::optional<QuotePaint>, 4> paints;
    std::optional<QuoteLabour> labour;
    std::array<double, 2> sundry{}; // GST included
    std::optional<double> ohMargin;
    std::optional<double> profitMargin;
};

// One priced paint line: its cost before GST and its GST, each to the cent.
struct QuotePaintLine
{
    double cost = 0;
    double gst = 0;
    double total() const { return cost + gst; }
};

// A quote's figures as the quote stores them: every cost and GST to the cent, so each total
// is the sum of the lines under it; the price and the profit in whole currency units.
struct QuoteFigures
{
    std::array<std::optional<QuotePaintLine>, 4> lines;
    double paintTotal = 0; // GST included
    double paintGst = 0;
    double labourTotal = 0; // GST included
    double labourGst = 0;
    std::array<double, 2> sundry{};
    std::array<double, 2> sundryGst{};
    double inputCost = 0; // paint, labour and sundries
    double subTotal = 0;  // with the overheads
    double quote = 0;
    double profit = 0;

    // The GST contained in the input costs.
    double gstTotal() const;
};

// The figures of a quote priced from these amounts with sundries carrying GST at gstRate
// percent.
QuoteFigures quoteFigures(const QuoteAmounts &in, double gstRate);

// The eleven pricing-note lines of a quote.
QStringList quoteNotes(const QuoteFigures &f);

} // namespace Brelvan
