#pragma once

#include "data/recordamounts.h"

#include <QString>

#include <optional>

namespace Brelvan::Books {

// The bookkeeping tools share their record amounts and Copy with the pages that make income
// records of their own.
using Brelvan::Amounts;
using Brelvan::copyNoTax;
using Brelvan::cents;
using Brelvan::GstResult;
using Brelvan::Money;

// The amounts as entered include tax at rate percent: each taxable column made
// tax-exclusive, Tax worked out once from their total, Bank the new sum plus Tax. Nothing
// when the amounts sum to zero.
std::optional<GstResult> splitTax(const Amounts &a, double rate);
// The amounts exclude tax: Tax added on the taxable columns, Bank = Tax + S.
std::optional<GstResult> addTax(const Amounts &a, double rate);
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
