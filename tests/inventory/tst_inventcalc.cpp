#include "inventory/inventcalc.h"

#include <QTest>
#include <QVariant>

using namespace Brelvan;

namespace {

// Test data writes an empty figure as an invalid QVariant.
InventLot::Figure fig(const QVariant &v)
{
    return v.isValid() ? InventLot::Figure(v.toDouble()) : std::nullopt;
}

QVariant var(const InventLot::Figure &f)
{
    return f ? QVariant(*f) : QVariant();
}

const QVariant empty;

} // namespace

// The inventory Sum of one lot: what it cost, what its sales took, what is left and what
// was lost, with the problems it marks.
class TestInventCalc : public QObject
{
    Q_OBJECT

private slots:
    void sumLot_data();
    void sumLot();
    void totals();
};

void TestInventCalc::sumLot_data()
{
    // what was entered, and what the lot held from an earlier Sum
    QTest::addColumn<QVariant>("quantity");
    QTest::addColumn<QVariant>("cost");
    QTest::addColumn<QVariant>("valueNow");
    QTest::addColumn<QVariant>("noSold");
    QTest::addColumn<QVariant>("soldPrice");
    QTest::addColumn<QVariant>("oldNoOnHand");
    QTest::addColumn<QVariant>("oldLoss");
    // what the Sum leaves
    QTest::addColumn<QVariant>("totalCost");
    QTest::addColumn<QVariant>("redeemed");
    QTest::addColumn<QVariant>("noOnHand");
    QTest::addColumn<QVariant>("newValueNow");
    QTest::addColumn<QVariant>("valueOnHand");
    QTest::addColumn<QVariant>("loss");
    QTest::addColumn<QString>("tag");

    const QVariant q10(10.0), c5(5.0);
    QTest::newRow("no sale") << q10 << c5 << empty << empty << empty << empty << empty
                             << QVariant(50.0) << empty << q10 << empty << QVariant(50.0)
                             << empty << "";
    QTest::newRow("worth less now") << q10 << c5 << QVariant(4.0) << empty << empty << empty
                                    << empty << QVariant(50.0) << empty << q10 << QVariant(4.0)
                                    << QVariant(40.0) << QVariant(10.0) << "";
    QTest::newRow("part sold at a gain")
        << q10 << c5 << empty << QVariant(4.0) << QVariant(6.0) << empty << empty
        << QVariant(50.0) << QVariant(24.0) << QVariant(6.0) << QVariant(6.0) << QVariant(36.0)
        << QVariant(-10.0) << "";
    QTest::newRow("all sold at a loss")
        << q10 << c5 << empty << q10 << QVariant(4.0) << QVariant(10.0) << empty
        << QVariant(50.0) << QVariant(40.0) << empty << QVariant(4.0) << empty
        << QVariant(10.0) << "";
    // takings above the cost leave no loss, not the loss of an earlier Sum
    QTest::newRow("all sold at a gain")
        << q10 << c5 << QVariant(4.0) << q10 << QVariant(6.0) << q10 << QVariant(10.0)
        << QVariant(50.0) << QVariant(60.0) << empty << QVariant(6.0) << empty << empty
        << "";
    QTest::newRow("all sold at cost")
        << q10 << c5 << empty << q10 << c5 << empty << QVariant(3.0) << QVariant(50.0)
        << QVariant(50.0) << empty << c5 << empty << empty << "";
    // the number on hand is left for the user to put right
    QTest::newRow("more sold than bought")
        << q10 << c5 << empty << QVariant(12.0) << QVariant(6.0) << QVariant(10.0) << empty
        << QVariant(50.0) << QVariant(72.0) << QVariant(10.0) << QVariant(6.0)
        << QVariant(-12.0) << QVariant(-10.0) << "S";
    QTest::newRow("a sale without a price")
        << q10 << c5 << QVariant(4.0) << QVariant(4.0) << empty << empty << empty
        << QVariant(50.0) << QVariant(0.0) << QVariant(6.0) << empty << QVariant(0.0)
        << QVariant(50.0) << "X";
    QTest::newRow("nothing entered") << empty << empty << empty << empty << empty << empty
                                     << QVariant(7.0) << QVariant(0.0) << empty << empty
                                     << empty << QVariant(0.0) << empty << "";
    // a loss of 0.00 in binary arithmetic is no loss
    QTest::newRow("tenths sold at cost")
        << q10 << QVariant(0.1) << empty << QVariant(3.0) << QVariant(0.1) << empty << empty
        << QVariant(10 * 0.1) << QVariant(3 * 0.1) << QVariant(7.0) << QVariant(0.1)
        << QVariant(0.1 * 7) << empty << "";
}

void TestInventCalc::sumLot()
{
    QFETCH(QVariant, quantity);
    QFETCH(QVariant, cost);
    QFETCH(QVariant, valueNow);
    QFETCH(QVariant, noSold);
    QFETCH(QVariant, soldPrice);
    QFETCH(QVariant, oldNoOnHand);
    QFETCH(QVariant, oldLoss);
    QFETCH(QVariant, totalCost);
    QFETCH(QVariant, redeemed);
    QFETCH(QVariant, noOnHand);
    QFETCH(QVariant, newValueNow);
    QFETCH(QVariant, valueOnHand);
    QFETCH(QVariant, loss);
    QFETCH(QString, tag);

    InventLot lot;
    lot.quantity = fig(quantity);
    lot.cost = fig(cost);
    lot.valueNow = fig(valueNow);
    lot.noSold = fig(noSold);
    lot.soldPrice = fig(soldPrice);
    lot.noOnHand = fig(oldNoOnHand);
    lot.loss = fig(oldLoss);
    // figures of an earlier Sum that this one replaces
    lot.redeemed = 99.0;
    lot.valueOnHand = 99.0;
    const InventProblems p = Brelvan::sumLot(lot);

    QCOMPARE(var(lot.totalCost), totalCost);
    QCOMPARE(var(lot.redeemed), redeemed);
    QCOMPARE(var(lot.noOnHand), noOnHand);
    QCOMPARE(var(lot.valueNow), newValueNow);
    QCOMPARE(var(lot.valueOnHand), valueOnHand);
    QCOMPARE(var(lot.loss), loss);
    QCOMPARE(lot.tag, tag);
    QCOMPARE(p.oversold, tag == QLatin1String("S"));
    QCOMPARE(p.noSoldPrice, tag == QLatin1String("X"));
    // what was entered is kept, except the price of a lot with no sale
    QCOMPARE(var(lot.quantity), quantity);
    QCOMPARE(var(lot.soldPrice), noSold.isValid() ? soldPrice : empty);
}

void TestInventCalc::totals()
{
    InventTotals t;
    QCOMPARE(t.lots, 0);
    QCOMPARE(t.exposure(), 0.0);
    InventLot a;
    a.quantity = 10.0;
    a.cost = 5.0;
    a.noSold = 4.0;
    a.soldPrice = 6.0;
    Brelvan::sumLot(a);
    InventLot b;
    b.quantity = 10.0;
    b.cost = 5.0;
    b.valueNow = 4.0;
    Brelvan::sumLot(b);
    t.add(a);
    t.add(b);
    QCOMPARE(t.lots, 2);
    QCOMPARE(t.totalCost, 100.0);
    QCOMPARE(t.redeemed, 24.0);
    QCOMPARE(t.exposure(), 76.0);
    QCOMPARE(t.valueOnHand, 76.0);
    QCOMPARE(t.loss, 0.0); // -10 and +10
}

QTEST_APPLESS_MAIN(TestInventCalc)
#include "tst_inventcalc.moc"
