#include "calc/loantable.h"

#include "calc/calcnumbers.h"
#include "calc/loancalc.h"
#include "data/formats.h"

#include <QLocale>

#include <array>
#include <cmath>
#include <vector>

namespace Brelvan {

QString listingRefusal(const LoanFigures &loan)
{
    const double n = wholeRepayments(loan.repayments);
    if (n < 1)
        return QStringLiteral("This loan's term is shorter than its repayment period, so it "
                              "has no whole repayment to list.\r\n\r\nChoose more frequent "
                              "repayments or a longer term to list them.");
    if (n <= maxListedRepayments)
        return {};
    return QStringLiteral("A listing holds at most %1 repayments, and this loan has %2: a longer "
                          "listing would run to hundreds of printed pages and hold the program "
                          "up for minutes.\r\n\r\nThe loan's figures are worked out. To list "
                          "its repayments, choose less frequent repayments or a shorter term.")
        .arg(moneyLocale().toString(maxListedRepayments), formatFixed(n, 15, 0));
}

namespace {

// The balance still owed after k repayments, reckoned back from the end of the term: over
// a long term the principal a repayment pays off at first is lost in the rounding of the
// interest, so stepping the balance along would leave it owed to the end.
double owedAfter(const LoanFigures &loan, double k)
{
    const double n = loan.repayments;
    if (loan.periodicRate == 0)
        return loan.principal * (n - k) / n;
    const double growth = std::log1p(loan.periodicRate);
    return loan.principal * std::expm1((k - n) * growth) / std::expm1(-n * growth);
}

} // namespace

QList<LoanRepayment> loanRepayments(const LoanFigures &loan)
{
    const int n = int(std::min<double>(wholeRepayments(loan.repayments), maxListedRepayments));
    QList<LoanRepayment> out;
    out.reserve(std::max(n, 0));
    double balance = loan.principal;
    double cumulative = 0;
    for (int k = 1; k <= n; ++k) {
        LoanRepayment r;
        r.number = k;
        r.balance = balance;
        r.interest = balance * loan.periodicRate;
        cumulative += r.interest;
        r.cumulativeInterest = cumulative;
        r.owed = owedAfter(loan, k);
        r.payment = loan.repayment;
        // past a fractional count of repayments: the last pays off only what is left
        if (r.owed != 0 && (r.owed < 0) != (loan.principal < 0)) {
            r.payment = balance + r.interest;
            r.owed = 0;
        }
        balance = r.owed;
        out << r;
    }
    return out;
}

QDate dueDate(const QDate &start, int perYear, int number)
{
    switch (perYear) {
    case 365:
        return start.addDays(number);
    case 52:
        return start.addDays(7 * qint64(number));
    default:
        // from the start each time, so the 31st falls on the last day of a short month and
        // comes back after it
        return start.addMonths(12 / std::max(perYear, 1) * number);
    }
}

QString borrowDetailTable(const LoanFigures &loan, const QString &rateText,
                          const QString &termText, const QDate &start)
{
    QStringList lines;
    lines << QStringLiteral(" Loan = ") + formatCurrency(loan.principal) + QStringLiteral(" at ")
                 + rateText + QStringLiteral("%  Interest  over ") + termText
                 + QStringLiteral(" Years")
          << QString()
          << QStringLiteral("\tDate\t\t\t\t\t\t\tPrincipal\t  Balance\t\tCumulative")
          << QStringLiteral(" #\tDue\t        Principal\t  + Interest\t - Repayment\tPaid\t"
                            "  Owed\t\tInterest")
          << QString();

    // number, due date, balance, interest, repayment, principal paid, balance after,
    // cumulative interest
    enum { No, Due, Balance, Interest, Repayment, Paid, Owed, Cumulative, Fields };
    using Row = std::array<QString, Fields>;
    std::vector<Row> rows;
    for (const LoanRepayment &r : loanRepayments(loan)) {
        const QDate due = dueDate(start, loan.perYear, r.number);
        rows.push_back({QString::number(r.number), shortDate(due),
                        formatCurrency(r.balance), formatCurrency(r.interest),
                        formatFixed(r.payment, 14, 2), formatCurrency(r.principalPaid()),
                        formatCurrency(r.owed), formatCurrency(r.cumulativeInterest)});
    }

    std::array<int, Fields> width = {8, 16, 0, 10, 12, 10, 10, 0};
    for (const Row &row : rows) {
        for (int f = 0; f < Fields; ++f)
            width[f] = std::max(width[f], int(row[f].size()));
    }
    auto field = [&](const Row &row, int f) { return row[f].leftJustified(width[f]); };
    for (const Row &row : rows) {
        lines << field(row, No) + QLatin1Char('\t') + field(row, Due) + row[Balance]
                     + QStringLiteral("\t  + ") + field(row, Interest) + QStringLiteral("\t- $")
                     + field(row, Repayment) + QLatin1Char('\t') + field(row, Paid)
                     + QStringLiteral("  ") + field(row, Owed) + QStringLiteral("   \t")
                     + row[Cumulative];
    }
    return lines.join(QLatin1Char('\n'));
}

QStringList repaymentSchedule(const LoanFigures &loan)
{
    // a line is as wide as its column's heading, "  No.", 11 blanks and "Balance Owed"; a
    // wide balance takes room from the blanks before it
    constexpr int lineWidth = 28;
    QStringList lines;
    for (const LoanRepayment &r : loanRepayments(loan)) {
        const QString owed = formatFixed(r.owed, 15, 2).rightJustified(15);
        const int blanks = std::max(1, std::min(r.number == 1 ? 8 : 7,
                                                lineWidth - 5 - int(owed.size())));
        lines << QString::number(r.number).rightJustified(5) + QString(blanks, QLatin1Char(' '))
                     + owed;
    }
    return lines;
}

} // namespace Brelvan
