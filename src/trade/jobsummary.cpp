/*
 * Accumulates the quoted and actual figures of a set of jobs one at a time, then turns the totals
 * into the summary panel's texts and colours. add keeps running sums, while net and the labour
 * percent are derived when read. signColour makes each non-negative result blue and each negative
 * one red.
 */
#include "trade/jobsummary.h"

#include "trade/tradetext.h"

namespace Brelvan {

namespace {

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
    m_hoursQuoted += j.labHrs;
    m_labourQuoted += j.labTot;
    m_inputs += j.inputCost;
    m_overhead += j.subTotal - j.inputCost;
    m_profit += j.quotedProfit;
    m_hoursWorked += j.jobHrs;
    // Actual labour is the hours worked at the quoted rate, plus the labour GST%: 10 hours at 50
    // with margin 10 gives 10*50*110/100 = 550.
    const double actual = j.jobHrs * j.labRate * (100 + margin) / 100;
    m_actualLabour += actual;
    m_received += j.recd;
    // Received less the quoted subtotal, with quoted labour swapped for actual: recd 2000,
    // subTotal 1500, labTot 500 and actual 550 give 450.
    m_net += j.recd - j.subTotal + j.labTot - actual;
    m_adjust += j.adjust;
    m_paint += j.paintCost;
    m_gst += j.gstPaid;
}

std::optional<double> JobSummary::labourPercent() const
{
    // Zero quoted hours give no percent; 40 hours quoted and 30 worked give 25.
    if (m_hoursQuoted == 0)
        return std::nullopt;
    return (m_hoursQuoted - m_hoursWorked) / m_hoursQuoted * 100;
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

double labourGstIncluded(double labourTotal, double margin)
{
    // The GST part of a GST-inclusive total: 110 at margin 10 gives 110*10/110 = 10.
    return labourTotal * margin / (100 + margin);
}

} // namespace Brelvan
