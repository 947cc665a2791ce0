/*
 * Reads a record's money columns into Amounts, sums them, builds the no-tax copy and writes a
 * GstResult back. amountsOf and putAmounts take a field list and match columns to fields by index,
 * so both calls need the same list in the same order. An absent value stays nullopt throughout,
 * apart from 0.
 */
#include "data/recordamounts.h"

#include "data/formats.h"
#include "platform/table/dataset.h"

namespace Brelvan {

double Amounts::sum() const
{
    long double s = 0;
    for (const Money &m : columns)
        s += m.value_or(0);
    return double(s);
}

double Amounts::taxable() const
{
    long double s = 0;
    // With taxFree at -1, as for an empty field list, every column is counted.
    for (int i = 0; i < columns.size(); ++i) {
        if (i != taxFree)
            s += columns.at(i).value_or(0);
    }
    return double(s);
}

double cents(double value)
{
    return roundHalfAway(value, 2);
}

std::optional<GstResult> copyNoTax(const Amounts &a)
{
    const double s = a.sum();
    // A zero sum gives nothing, including when there are no columns or all are empty.
    if (s == 0)
        return std::nullopt;
    GstResult r;
    r.columns = a.columns;
    r.tax = std::nullopt;
    r.bank = cents(s);
    return r;
}

const QStringList &expenseAmountFields()
{
    static const QStringList fields = {"Office", "Other", "Phone", "F1", "F2",
                                       "F3",     "F4",    "F5",    "F6", "F7"};
    return fields;
}

const QStringList &incomeAmountFields()
{
    static const QStringList fields = {"Interest", "Sales", "F1", "F2", "F3", "F4", "F5"};
    return fields;
}

Amounts amountsOf(const Table::Dataset &ds, const QStringList &fields)
{
    auto money = [&ds](const QString &field) {
        const QVariant v = ds.value(field);
        return v.isValid() ? Money(v.toDouble()) : Money();
    };
    Amounts a;
    for (const QString &f : fields)
        a.columns << money(f);
    a.taxFree = int(fields.size()) - 1;
    a.tax = money(QStringLiteral("Tax"));
    a.bank = money(QStringLiteral("Bank"));
    return a;
}

void putAmounts(Table::Dataset &ds, const QStringList &fields, const GstResult &r)
{
    for (int i = 0; i < fields.size(); ++i) {
        const Money &m = r.columns.at(i);
        // An empty column is written as a null value, keeping empty apart from 0.
        ds.setValue(fields.at(i), m ? QVariant(*m) : QVariant());
    }
    ds.setValue(QStringLiteral("Tax"), r.tax ? QVariant(*r.tax) : QVariant());
    // Bank is always written as a number, never emptied.
    ds.setValue(QStringLiteral("Bank"), r.bank);
}

} // namespace Brelvan
