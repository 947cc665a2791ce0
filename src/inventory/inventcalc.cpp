#include "inventory/inventcalc.h"

#include <cmath>

namespace Brelvan {

namespace {

double num(const InventLot::Figure &f)
{
    return f.value_or(0.0);
}

// A loss that shows as 0.00 is no loss; the binary error of the products must not leave
// a "-0.00" behind.
bool isNoLoss(double loss)
{
    return std::abs(loss) < 0.005;
}

} // namespace

InventProblems sumLot(InventLot &lot)
{
    InventProblems problems;
    const double q = num(lot.quantity) - num(lot.noSold);
    lot.totalCost = num(lot.cost) * num(lot.quantity);
    lot.redeemed = num(lot.soldPrice) * num(lot.noSold);

    if (lot.noSold) {
        if (q > 0) {
            lot.noOnHand = q;
        } else if (q == 0) {
            lot.noOnHand.reset();
        } else {
            // the number on hand is left as it was for the user to put right
            lot.tag = QStringLiteral("S");
            problems.oversold = true;
        }
        lot.valueNow = lot.soldPrice;
        if (!lot.soldPrice) {
            lot.tag = QStringLiteral("X");
            problems.noSoldPrice = true;
        }
        if (q != 0)
            lot.valueOnHand = num(lot.soldPrice) * q;
        else
            lot.valueOnHand.reset();
        if (q == 0) {
            // a lot sold out: the loss is what the takings fell short of the cost; takings
            // that cover the cost leave no loss (rather than the loss of an earlier Sum)
            if (*lot.totalCost > *lot.redeemed)
                lot.loss = *lot.totalCost - *lot.redeemed;
            else
                lot.loss.reset();
        } else {
            lot.loss = num(lot.quantity) * num(lot.cost) - num(lot.noSold) * num(lot.soldPrice)
                       - *lot.valueOnHand;
        }
    } else {
        lot.noOnHand = lot.quantity;
        lot.redeemed.reset();
        lot.soldPrice.reset();
        lot.valueOnHand = lot.valueNow ? *lot.valueNow * num(lot.quantity)
                                       : num(lot.cost) * num(lot.quantity);
        lot.loss = *lot.totalCost - *lot.valueOnHand;
    }
    if (lot.loss && isNoLoss(*lot.loss))
        lot.loss.reset();
    return problems;
}

void InventTotals::add(const InventLot &lot)
{
    ++lots;
    totalCost += num(lot.totalCost);
    redeemed += num(lot.redeemed);
    valueOnHand += num(lot.valueOnHand);
    loss += num(lot.loss);
}

} // namespace Brelvan
