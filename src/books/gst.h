#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace Brelvan::Books {

// A record's money columns as the tools see them: an empty column is nullopt, kept apart
// from 0.
using Money = std::optional<double>;

// The amount columns of a record in summing order (the tax-free column among them), which
// column is tax-free, and the record's Tax and Bank.
struct Amounts
{
    QList<Money> columns;
    int taxFree = -1;
    Money tax;
    Money bank;

    // S: every amount column, summed in their order in extended precision.
    double sum() const;
    // T: S less the tax-free column.
    double taxable() const;
};

// What a tool writes back: the amount columns, Tax (nullopt: emptied) and Bank.
struct GstResult
{
    QList<Money> columns;
    Money tax;
    double bank = 0;
};

// Money rounded to cents, halves away from zero.
double cents(double value);

// The amounts as entered include tax at rate percent: each taxable column made
// tax-exclusive, Tax worked out once from their total, Bank the new sum plus Tax. Nothing
// when the amounts sum to zero.
std::optional<GstResult> splitTax(const Amounts &a, double rate);
// The amounts exclude tax: Tax added on the taxable columns, Bank = Tax + S.
std::optional<GstResult> addTax(const Amounts &a, double rate);
// No tax on this record: Tax emptied, Bank = S.
std::optional<GstResult> copyNoTax(const Amounts &a);
// The amounts are what was received after tax was withheld at rate percent: Bank is the
// gross (each column grossed up), Tax what was withheld; a tax-free amount alone is banked
// as it is. Nothing for a zero sum or a rate of 100 or more.
std::optional<GstResult> withHeld(const Amounts &a, double rate);

// The check on leaving a record: Bank must equal Tax plus the amounts, to the cent, and the
// amounts must not be zero.
bool isConsistent(const Amounts &a);

// The rate text as a number; nothing when it is not one.
std::optional<double> rateOf(const QString &text);
// The conversion error the tools give for a rate that is no number.
QString rateError(const QString &text);

} // namespace Brelvan::Books
