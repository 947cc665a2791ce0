/*
 * Pure GST arithmetic for paint prices, with no shared state; every result is rounded to the cent
 * by roundHalfAway.
 */
#include "trade/paintcalc.h"

#include "data/formats.h"

namespace Brelvan {

PaintPrice splitPaintGst(double inclusiveCost, double rate)
{
    PaintPrice p;
    // At rate 10, an inclusive 110 gives 110*100/110 = 100 as the cost and 10 as the GST.
    p.cost = roundHalfAway(inclusiveCost * 100 / (rate + 100), 2);
    p.gst = roundHalfAway(inclusiveCost - p.cost, 2);
    return p;
}

double addPaintGst(double cost, double rate)
{
    return roundHalfAway(rate * cost / 100, 2);
}

PaintTotals paintTotals(double cost, int rate)
{
    return {roundHalfAway(cost * rate * 0.01, 2), roundHalfAway(cost * (rate + 100) / 100, 2)};
}

} // namespace Brelvan
