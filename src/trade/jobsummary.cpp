#include "trade/jobsummary.h"

#include "data/formats.h"
#include "trade/tradetext.h"

namespace Brelvan {

namespace {

void add(float &sum, double amount)
{
    sum = float(double(sum) + amount);
}

QColor signColour(double v)
{
    return v >= 0 ? QColor(Qt::blue) : QColor(Qt::red);
}

} // namespace

void JobSummary::add(const JobFigures &j)
{
    // a job typed in without a labour GST% has none, rather than stopping every summary
    const double margin = j.labMargin.trimmed().isEmpty() ? 0 : numberOf(j.labMargin);
    ++m_count;
    Brelvan::add(m_hoursQuoted, j.labHrs);
    Brelvan::add(m_labourQuoted, j.labTot);
    Brelvan::add(m_inputs, j.inputCost);
    Brelvan::add(m_overhead, j.subTotal - j.inputCost);
    Brelvan::add(m_profit, j.quotedProfit);
    Brelvan::add(m_hoursWorked, j.jobHrs);
    const double actual = j.jobHrs * j.labRate * (100 + margin) / 100;
    Brelvan::add(m_actualLabour, actual);
    Brelvan::add(m_received, j.recd);
    Brelvan::add(m_net, j.recd - j.subTotal + j.labTot - actual);
    Brelvan::add(m_adjust, j.adjust);
    Brelvan::add(m_paint, j.paintCost);
    Brelvan::add(m_gst, j.gstPaid);
}

std::optional<float> JobSummary::labourPercent() const
{
    if (m_hoursQuoted == 0)
        return std::nullopt;
    return float((double(m_hoursQuoted) - m_hoursWorked) / m_hoursQuoted * 100);
}

JobSummaryTexts jobSummaryTexts(const JobSummary &s)
{
    JobSummaryTexts t;
    t.noJobs = fixedText(s.count(), 2);
    t.hrsQ = fixedText(s.hoursQuoted(), 0);
    t.labTotQuote = currencyText(s.labourQuoted(), 0);
    t.totInputQ = currencyText(s.inputs(), 0);
    t.quoteOHM = currencyText(s.overhead(), 0);
    t.quoteP = currencyText(s.profit(), 0);
    t.actHrs = fixedText(s.hoursWorked(), 0);
    t.actLabTot = currencyText(s.actualLabour(), 0);
    t.tPaint = currencyText(s.paint(), 0);
    t.tgst = currencyText(s.gst(), 0);
    t.actReturn = currencyText(s.received(), 0);
    t.actJobNet = currencyText(s.net(), 0);
    t.netColour = signColour(s.net());
    if (const auto percent = s.labourPercent()) {
        t.jobResult = fixedText(*percent, 1) + QLatin1Char('%');
        t.resultColour = signColour(*percent);
    } else {
        // no hours quoted: nothing to compare the hours worked with
        t.resultColour = QColor(Qt::black);
    }
    return t;
}

InvoiceGst invoiceGst(double price, double labourTotal, double inputCost,
                      std::optional<double> labourGstPercent, double rate)
{
    InvoiceGst g;
    if (labourGstPercent == 0.0 && labourTotal > 0 && inputCost > 0)
        g.gstFree = roundHalfAway(qMin(price, price * labourTotal / inputCost), 2);
    if (rate > -100)
        g.gst = roundHalfAway((price - g.gstFree) * rate / (100 + rate), 2);
    return g;
}

} // namespace Brelvan
