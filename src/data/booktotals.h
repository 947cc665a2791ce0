#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Brelvan {

// The totals of one bookkeeping page's last sum: the record count and the sum of each money
// field over the records shown then.
struct ColumnTotals
{
    int count = 0;
    QHash<QString, double> sums;

    double sum(const QString &field) const { return sums.value(field); }
    // The sum of several fields' totals (the total expenses, tax excluded, say).
    double sumOf(const QStringList &fields) const
    {
        double total = 0;
        for (const QString &f : fields)
            total += sums.value(f);
        return total;
    }
    void reset() { *this = {}; }
};

// The running totals of the Expenses and Income pages, held by the main window for the
// footers, the Income balances, the reports and the taxation breakdown.
struct BookTotals
{
    ColumnTotals expenses;
    ColumnTotals income;
};

} // namespace Brelvan
