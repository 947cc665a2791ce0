/*
 * Works out the figures of the three savings calculators: the growth of a lump sum, the future
 * value of a run of equal payments, and the payment that builds a given future value. Each
 * calculate function reads its three input texts and turns the term into a count of periods from
 * the frequency. It then calls one formula and fills the result's texts, keyed by output edit
 * name. A read error is passed through as it came, and a formula that yields nothing becomes
 * CalcError::Unusable. All three formulas share growth, which turns the yearly percentage into a
 * rate per period.
 */
#include "calc/annuitycalc.h"

#include <cmath>

namespace Brelvan {

namespace {

// (1 + r) to the N for the term, or nothing when the term or rate make no sense.
std::optional<double> growth(double ratePercent, double years, int perYear, double *rate)
{
    *rate = ratePercent / (100.0 * perYear);
    // The negated tests also turn away NaN, so a zero, negative or NaN term, or a rate at or below
    // -100% per period, gives nothing. The rate is still written out first. Example: 12% with
    // perYear 12 gives r = 12 / 1200 = 0.01.
    if (!(years > 0) || !(*rate > -1))
        return std::nullopt;
    const double g = std::pow(1 + *rate, perYear * years);
    // A long term or high rate can overflow pow to infinity, which is refused here rather than
    // shown.
    if (!std::isfinite(g))
        return std::nullopt;
    return g;
}

std::optional<double> finite(double value)
{
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The three inputs read, or the calculation's error.
bool read(Calculation &c, const QStringList &texts, QList<double> *values)
{
    // The values are copied even on an error, but callers only use them when this returns true.
    const CalcInputs in = readInputs(texts);
    c.error = in.error;
    *values = in.values;
    return c.error == CalcError::None;
}

bool allFinite(std::initializer_list<double> values)
{
    for (double v : values) {
        if (!std::isfinite(v))
            return false;
    }
    return true;
}

} // namespace

std::optional<double> compoundValue(double amount, double ratePercent, double years,
                                    int perYear)
{
    double r;
    const auto g = growth(ratePercent, years, perYear, &r);
    // Example: 1000 at 12% monthly over 5 years is 1000 × 1.01^60 ≈ 1816.70.
    return g ? finite(*g * amount) : std::nullopt;
}

std::optional<double> annuityValue(double payment, double ratePercent, double years,
                                   int perYear)
{
    double r;
    const auto g = growth(ratePercent, years, perYear, &r);
    if (!g)
        return std::nullopt;
    // without interest the value is the payments made (the formula's nought over nought)
    if (r == 0)
        return finite(payment * perYear * years);
    // Future value of N payments, ((1 + r)^N − 1) / r × payment. Example: 100 a month at 12% for 5
    // years is (1.8167 − 1) / 0.01 × 100 ≈ 8166.97.
    return finite((*g - 1) / r * payment);
}

std::optional<double> sinkingPayment(double futureValue, double ratePercent, double years,
                                     int perYear)
{
    double r;
    const auto g = growth(ratePercent, years, perYear, &r);
    if (!g)
        return std::nullopt;
    // without interest the deposits alone make up the value
    if (r == 0)
        return finite(futureValue / (perYear * years));
    // The annuity formula solved for the payment. Example: 10000 in 5 years monthly at 12% needs
    // 10000 / 81.67 ≈ 122.44 a period.
    return finite(futureValue * r / (*g - 1));
}

Calculation calculateInvest(const QString &amount, const QString &rate, const QString &term,
                            int frequency)
{
    Calculation c;
    QList<double> in;
    if (!read(c, {amount, rate, term}, &in))
        return c;
    const int m = periodsPerYear(frequency);
    // n need not be whole: 2.5 years monthly gives 30, and a fractional result is shown as it is.
    const double n = m * in[2];
    const auto f = compoundValue(in[0], in[1], in[2], m);
    // A very short term makes n tiny, so the per-period figures can overflow even when the final
    // value is finite.
    if (!f || !allFinite({(*f - in[0]) / n, *f / n})) {
        c.error = CalcError::Unusable;
        return c;
    }
    const double interest = *f - in[0];
    // Example: 1000 at 12% monthly over 5 years gives 60 payments, value 1816.70, interest 816.70,
    // 13.61 a period, 30.28 value a period and 163.34 interest a year.
    c.texts = {
        {"EdPays", formatGeneral(n)},
        {"EdAV", formatFixed(*f, 14, 2)},
        {"EdInt", formatFixed(interest, 11, 2)},
        {"EdAI", formatFixed(interest / n, 11, 2)},
        {"EdR", formatFixed(*f / n, 11, 2)},
        {"EdAAI", formatFixed(interest / in[2], 11, 2)},
    };
    return c;
}

Calculation calculateRisingAnnuity(const QString &payment, const QString &rate,
                                   const QString &term, int frequency)
{
    Calculation c;
    QList<double> in;
    if (!read(c, {payment, rate, term}, &in))
        return c;
    const int m = periodsPerYear(frequency);
    const double n = m * in[2];
    const auto fv = annuityValue(in[0], in[1], in[2], m);
    if (!fv) {
        c.error = CalcError::Unusable;
        return c;
    }
    // The total paid in; the interest earned shown next to it is the future value less this.
    const double inputs = in[0] * n;
    c.texts = {
        {"EdPays", formatGeneral(n)},
        {"EdFV", formatFixed(*fv, 14, 0)},
        {"EdInputs", formatFixed(inputs, 14, 0)},
        {"EdIR", formatFixed(*fv - inputs, 14, 0)},
        {"EdAI", formatFixed(inputs / in[2], 14, 0)},
        {"EdAIR", formatFixed((*fv - inputs) / in[2], 14, 0)},
    };
    return c;
}

Calculation calculateSinkingAnnuity(const QString &futureValue, const QString &rate,
                                    const QString &term, int frequency)
{
    Calculation c;
    QList<double> in;
    if (!read(c, {futureValue, rate, term}, &in))
        return c;
    const int m = periodsPerYear(frequency);
    const double n = m * in[2];
    const auto a = sinkingPayment(in[0], in[1], in[2], m);
    if (!a) {
        c.error = CalcError::Unusable;
        return c;
    }
    // Example: 10000 over 5 years monthly at 12% gives deposits 122.44 × 60 = 7346.67, so interest
    // 2653.33.
    const double interest = in[0] - *a * n;
    c.texts = {
        {"EdPays", formatGeneral(n)},
        {"EdPMT", formatFixed(*a, 14, 2)},
        {"EdTI", formatFixed(*a * n, 14, 2)},
        {"EdInt", formatFixed(interest, 11, 2)},
        {"EdAI", formatFixed(interest / n, 11, 2)},
        {"EdAAI", formatFixed(interest / in[2], 11, 2)},
    };
    return c;
}

} // namespace Brelvan
