#pragma once

#include <QList>
#include <QStringList>

#include <optional>

namespace Brelvan {

namespace Table {
class Dataset;
}

// A record's money columns as the bookkeeping tools see them: an empty column is nullopt, kept
// apart from 0.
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

// Copy, no tax on this record: Tax emptied, Bank = S to the cent. Nothing when the amounts
// sum to zero.
std::optional<GstResult> copyNoTax(const Amounts &a);

// The amount columns of the Expenses and the Income records, in summing order, the tax-free
// column last.
const QStringList &expenseAmountFields();
const QStringList &incomeAmountFields();

// The current record's amounts over these columns, the last of them tax-free.
Amounts amountsOf(const Table::Dataset &ds, const QStringList &fields);
// Writes a tool's result into the record being edited.
void putAmounts(Table::Dataset &ds, const QStringList &fields, const GstResult &result);

} // namespace Brelvan
