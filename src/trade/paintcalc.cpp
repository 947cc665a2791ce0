#include "trade/paintcalc.h"

#include "data/formats.h"

namespace Brelvan {

PaintPrice splitPaintGst(double inclusiveCost, double rate)
{
    const float old = float(inclusiveCost);
    PaintPrice p;
    p.cost = roundHalfAway(double(old) * 100 / (rate + 100), 2);
    p.gst = roundHalfAway(double(old) - p.cost, 2);
    return p;
}

double addPaintGst(double cost, double rate)
{
    const float c = float(cost);
    return roundHalfAway(rate * double(c) / 100, 2);
}

PaintTotals paintTotals(double cost, int rate)
{
    return {roundHalfAway(cost * rate * 0.01, 2), roundHalfAway(cost * (rate + 100) / 100, 2)};
}

} // namespace Brelvan
