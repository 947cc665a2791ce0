#pragma once

namespace Brelvan {

// A paint's price as the price list keeps it: cost before GST and the GST on it.
struct PaintPrice
{
    double cost = 0;
    double gst = 0;
};

// Split: a GST-inclusive cost at rate percent taken apart into the cost without GST and
// the GST, each to the cent; the GST is what the rounded cost leaves of the old one.
PaintPrice splitPaintGst(double inclusiveCost, double rate);

// Add: the GST at rate percent on a cost without GST, to the cent.
double addPaintGst(double cost, double rate);

// The calculator: GST and total cost of a cost at a whole rate percent, each to the cent.
struct PaintTotals
{
    double gst = 0;
    double totCost = 0;
};
PaintTotals paintTotals(double cost, int rate);

} // namespace Brelvan
