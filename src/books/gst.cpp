/*
 * Tax arithmetic for the bookkeeping tools. splitTax, addTax and withHeld each take a record's
 * amounts and a percentage rate, then return new columns, Tax and Bank rounded with cents, or
 * nothing when there is nothing to work on. isConsistent is the check made on leaving a record,
 * and rateOf and rateError read the rate box text.
 */
#include "books/gst.h"

#include "data/formats.h"

namespace Brelvan::Books {

namespace {

double sumOf(const QList<Money> &columns)
{
    // Summed in long double, with empty columns counted as 0.
    long double s = 0;
    for (const Money &m : columns)
        s += m.value_or(0);
    return double(s);
}

} // namespace

std::optional<GstResult> splitTax(const Amounts &a, double rate)
{
    if (a.sum() == 0)
        return std::nullopt;
    const double t = a.taxable();
    GstResult r;
    r.columns = a.columns;
    for (int i = 0; i < r.columns.size(); ++i) {
        Money &m = r.columns[i];
        // At rate 10, a column of 110 becomes cents(110 * 100 / 110) = 100. The tax-free column
        // and empty or zero columns keep their values.
        if (i != a.taxFree && m && *m != 0)
            m = cents(*m * 100 / (rate + 100));
    }
    // once from the total, not the sum of each column's part: Bank may then differ from
    // the amounts entered by a cent
    r.tax = t == 0 ? 0.0 : cents(rate * t / (rate + 100));
    // Continuing the example: Tax = 10 * 110 / 110 = 10 and Bank = 10 + 100 = 110.
    r.bank = cents(*r.tax + sumOf(r.columns));
    return r;
}

std::optional<GstResult> addTax(const Amounts &a, double rate)
{
    const double s = a.sum();
    if (s == 0)
        return std::nullopt;
    const double t = a.taxable();
    GstResult r;
    r.columns = a.columns;
    // At rate 10, taxable amounts of 100 give Tax 10 and Bank 110.
    r.tax = t == 0 ? 0.0 : cents(rate * t / 100);
    r.bank = cents(*r.tax + s);
    return r;
}

std::optional<GstResult> withHeld(const Amounts &a, double rate)
{
    const double net = a.sum();
    // A rate of 100 would divide by zero below, and a higher rate would flip the sign.
    if (net == 0 || rate >= 100)
        return std::nullopt;
    GstResult r;
    r.columns = a.columns;
    const Money taxFree = a.taxFree >= 0 ? a.columns.value(a.taxFree) : Money();
    // When the tax-free column has a value, Bank is that value alone and Tax is left empty,
    // whatever the other columns hold.
    if (taxFree) {
        r.tax = std::nullopt;
        r.bank = cents(*taxFree);
        return r;
    }
    long double gross = 0;
    for (int i = 0; i < a.columns.size(); ++i) {
        if (i != a.taxFree)
            gross += cents(a.columns.at(i).value_or(0) * 100 / (100 - rate));
    }
    r.bank = cents(double(gross));
    r.tax = cents(r.bank - net);
    return r;
}

bool isConsistent(const Amounts &a)
{
    if (!a.bank)
        return false;
    const double want = cents(a.tax.value_or(0) + a.sum());
    // A zero expected total always fails, even when Bank is zero too.
    return want != 0 && cents(*a.bank) == want;
}

std::optional<double> rateOf(const QString &text)
{
    bool ok = false;
    const double r = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return r;
}

QString rateError(const QString &text)
{
    return QStringLiteral("'%1' is not a valid floating point value").arg(text);
}

} // namespace Brelvan::Books
