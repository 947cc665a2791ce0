#pragma once

#include <QDate>
#include <QString>

namespace Brelvan {

// The deductions of a pay besides the tax withheld.
struct PayDeductions
{
    double health = 0;
    double levy = 0;
    double other = 0;
    double super = 0;
    double unionFees = 0;

    double total() const { return health + levy + other + super + unionFees; }
};

// A pay worked out from its wage: gross, the tax withheld and the net.
struct Pay
{
    double wage = 0;
    double gross = 0;
    double tax = 0;
    double net = 0;
};

// The casual hourly rate: the award rate with the casual loading percentage on top.
double casualRate(double award, double casRate);
// The wage of hrs hours at the casual rate of award and casRate.
double awardWage(double hrs, double award, double casRate);
// The pay of wage with bonus and contract: gross, tax at taxRate percent of the gross (a
// flat rate, no scales), and the net after the tax and the deductions.
Pay payFromWage(double wage, double bonus, double contract, double taxRate,
                const PayDeductions &deductions);

// A rate typed into a box as a number; throws the conversion error for anything else.
double rateValue(const QString &text);

// The pay period chosen on the Wages page, by the box's item index.
enum class PayPeriod { None = -1, Weekly = 0, TwoWeeks = 1, Monthly = 2 };
PayPeriod payPeriodOf(int index);
// The date of the pay after one paid on paid: a week, two weeks (also when no period is
// chosen), or the same day of the next month with the day clamped to that month's end.
// An empty date gives an empty date.
QDate nextPayDate(const QDate &paid, PayPeriod period);

// One pay as the totals and the wages report read it.
struct PayLine
{
    double hrs = 0;
    double wage = 0;
    double bonus = 0;
    double contract = 0;
    double tax = 0;
    PayDeductions deductions;

    // Worked out from the parts, whatever the record's stored Gross and Net say.
    double gross() const { return wage + contract + bonus; }
    double deducted() const { return tax + deductions.total(); }
    double net() const { return gross() - deducted(); }
};

// The totals of a selection of pays.
struct WageTotals
{
    int workers = 0;
    double wages = 0;
    double bonuses = 0;
    double contract = 0;
    double tax = 0;
    double health = 0;
    double levy = 0;
    double other = 0;
    double super = 0;
    double unionFees = 0;

    void add(const PayLine &line);
    double gross() const { return wages + bonuses + contract; }
    double deducted() const { return tax + health + levy + other + super + unionFees; }
    double net() const { return gross() - deducted(); }
};

} // namespace Brelvan
