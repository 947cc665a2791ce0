#pragma once

#include <QColor>
#include <QString>

#include <optional>

namespace Brelvan {

// The figures of one job the summary reads (an empty number is 0).
struct JobFigures
{
    double labHrs = 0, labTot = 0, inputCost = 0, subTotal = 0, quotedProfit = 0;
    double jobHrs = 0, labRate = 0, recd = 0, adjust = 0, paintCost = 0, gstPaid = 0;
    QString labMargin; // the labour GST percent as the quote took it
};

// The quoted against actual results of a set of jobs.
class JobSummary
{
public:
    // Adds one job; throws ConversionError when its labour GST percent is not a number.
    void add(const JobFigures &job);

    int count() const { return m_count; }
    double hoursQuoted() const { return m_hoursQuoted; }
    double labourQuoted() const { return m_labourQuoted; }
    double inputs() const { return m_inputs; }
    double overhead() const { return m_overhead; }
    double profit() const { return m_profit; }
    double hoursWorked() const { return m_hoursWorked; }
    double actualLabour() const { return m_actualLabour; }
    double received() const { return m_received; }
    double paint() const { return m_paint; }
    double gst() const { return m_gst; }
    // What was received less the quoted cost with the quoted labour replaced by the
    // labour worked, adjustments included.
    double net() const { return m_net + m_adjust; }
    // (hours quoted - worked) / hours quoted in percent; none without quoted hours.
    std::optional<double> labourPercent() const;

private:
    int m_count = 0;
    double m_hoursQuoted = 0, m_labourQuoted = 0, m_inputs = 0, m_overhead = 0, m_profit = 0;
    double m_hoursWorked = 0, m_actualLabour = 0, m_received = 0, m_net = 0, m_adjust = 0;
    double m_paint = 0, m_gst = 0;
};

// The texts of the summary boxes, by box name order of the panel.
struct JobSummaryTexts
{
    QString noJobs, hrsQ, labTotQuote, totInputQ, quoteOHM, quoteP;
    QString actHrs, actLabTot;
    QString tPaint, tgst, actReturn, actJobNet, jobResult;
    QColor netColour, resultColour; // blue when better than quoted, red when worse
};
JobSummaryTexts jobSummaryTexts(const JobSummary &s);

// The labour GST contained in a labour total at margin percent.
double labourGstIncluded(double labourTotal, double margin);

} // namespace Brelvan
