#pragma once

#include "platform/chart/chart.h"

#include <QDialog>

namespace Brelvan {

class ChartWidget;
class MainAccess;
class Report;

// What a chart of a page's totals shows, on screen and printed.
struct TotalsChart
{
    Chart chart;           // kind, title and the values
    QString caption;       // " Expenses - Field Totals"
    QString printTitle;    // "Expenses"
    QString reportTitle;   // "Expense - Field Totals"
    QString subtitle;      // "Taxation Breakdown for All Records"
};

// The pie (TGraphForm) or bar (TGraphForm2) chart window of a page's column totals.
class TGraphForm : public QDialog
{
    Q_OBJECT

public:
    TGraphForm(MainAccess &main, const TotalsChart &chart, QWidget *parent = nullptr);

    const Chart &chart() const;

private:
    void print();

    MainAccess &m_main;
    TotalsChart m_spec;
    ChartWidget *m_view = nullptr;
};

// The printout of a totals chart (TGraphPrintForm, TGraphPrintForm2): the letterhead,
// the title, the subtitle and the chart.
void buildChartPrint(Report &report, MainAccess &main, const TotalsChart &chart);

} // namespace Brelvan
