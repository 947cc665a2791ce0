#pragma once

#include <QString>

#include <optional>

namespace Brelvan {

// The figures of one inventory lot; an empty field is an empty optional.
struct InventLot
{
    using Figure = std::optional<double>;

    QString tag;
    Figure quantity;
    Figure cost;
    Figure totalCost;
    Figure valueNow;
    Figure noSold;
    Figure soldPrice;
    Figure redeemed;
    Figure noOnHand;
    Figure valueOnHand;
    Figure loss;

    bool operator==(const InventLot &) const = default;
};

// What the Sum found wrong with a lot; the lot's tag says so too.
struct InventProblems
{
    bool oversold = false;    // more sold than bought: tagged "S"
    bool noSoldPrice = false; // a sale without a price: tagged "X"
};

// Works out the computed figures of a lot (total cost, redeemed, number and value on hand,
// loss) from what was bought, its value now and what was sold, in place.
InventProblems sumLot(InventLot &lot);

// The totals of a selection of lots.
struct InventTotals
{
    int lots = 0;
    double totalCost = 0;
    double redeemed = 0;
    double valueOnHand = 0;
    double loss = 0;

    void add(const InventLot &lot);
    // What is still at stake: the outlay less what came back.
    double exposure() const { return totalCost - redeemed; }
};

} // namespace Brelvan
