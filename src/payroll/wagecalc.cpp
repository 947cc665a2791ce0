/*
 * Holds the payroll arithmetic: the casual rate and wage with a percentage loading, and a pay from
 * wage, bonus and contract with flat-rate tax and deductions. It also parses a typed rate, maps
 * the period box's index, steps to the next pay date, and sums pays in WageTotals::add.
 */
#include "payroll/wagecalc.h"

#include <stdexcept>

namespace Brelvan {

double casualRate(double award, double casRate)
{
    // The loading is a percentage: an award of 20 with casRate 25 gives 20 × 125 / 100 = 25.
    return award * (casRate + 100) / 100;
}

double awardWage(double hrs, double award, double casRate)
{
    // With the same rates, 38 hours give 38 × 20 × 125 / 100 = 950.
    return hrs * award * (casRate + 100) / 100;
}

Pay payFromWage(double wage, double bonus, double contract, double taxRate,
                const PayDeductions &d)
{
    Pay p;
    p.wage = wage;
    p.gross = wage + bonus + contract;
    // Tax is a flat percentage of the gross: 1000 at 20 gives 200.
    p.tax = p.gross * taxRate / 100;
    // The same five deductions that PayDeductions::total adds up are taken off one by one.
    p.net = p.gross - p.tax - d.health - d.levy - d.other - d.super - d.unionFees;
    return p;
}

double rateValue(const QString &text)
{
    bool ok = false;
    // Surrounding spaces are trimmed before the conversion; empty or non-numeric text fails it and
    // throws.
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        throw std::runtime_error(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return v;
}

PayPeriod payPeriodOf(int index)
{
    // An index outside 0 to 2, such as -1 for no choice, gives None.
    switch (index) {
    case 0:
        return PayPeriod::Weekly;
    case 1:
        return PayPeriod::TwoWeeks;
    case 2:
        return PayPeriod::Monthly;
    default:
        return PayPeriod::None;
    }
}

QDate nextPayDate(const QDate &paid, PayPeriod period)
{
    if (!paid.isValid())
        return {};
    switch (period) {
    case PayPeriod::Weekly:
        return paid.addDays(7);
    case PayPeriod::Monthly:
        // addMonths keeps the day where the next month has it, else takes its last day
        return paid.addMonths(1);
    case PayPeriod::TwoWeeks:
    case PayPeriod::None:
        break;
    }
    // TwoWeeks and None both reach this line, so no chosen period still steps 14 days.
    return paid.addDays(14);
}

void WageTotals::add(const PayLine &line)
{
    // workers counts one for each line added, so two pays of one person count twice.
    ++workers;
    wages += line.wage;
    bonuses += line.bonus;
    contract += line.contract;
    tax += line.tax;
    health += line.deductions.health;
    levy += line.deductions.levy;
    other += line.deductions.other;
    super += line.deductions.super;
    unionFees += line.deductions.unionFees;
}

} // namespace Brelvan
