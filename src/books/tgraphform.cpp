/*
 * The chart window of a page's totals and its printout. TGraphForm shows the TotalsChart's chart
 * in a ChartWidget. Print builds a report from the spec kept at construction, through
 * buildChartPrint, and launches it under the print form's name. formOf maps the chart kind, and
 * whether the chart is on screen or printed, to the form class name. That name becomes the
 * window's object name and the report's form.
 */
#include "books/tgraphform.h"

#include "data/appvalues.h"
#include "data/ui/mainaccess.h"
#include "platform/chart/chartwidget.h"
#include "platform/report/report.h"
#include "platform/widgets/hint.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

QString formOf(const Chart &c, bool print)
{
    const bool pie = c.kind() == Chart::Kind::Pie;
    if (print)
        return pie ? QStringLiteral("TGraphPrintForm") : QStringLiteral("TGraphPrintForm2");
    return pie ? QStringLiteral("TGraphForm") : QStringLiteral("TGraphForm2");
}

} // namespace

TGraphForm::TGraphForm(MainAccess &main, const TotalsChart &chart, QWidget *parent)
    : QDialog(parent), m_main(main), m_spec(chart)
{
    // A pie chart makes the window TGraphForm and any other kind makes it TGraphForm2.
    setObjectName(formOf(chart.chart, false));
    setWindowTitle(chart.caption);
    resize(640, 520);
    auto *v = new QVBoxLayout(this);
    m_view = new ChartWidget;
    m_view->setObjectName(QStringLiteral("Chart"));
    m_view->setChart(chart.chart);
    v->addWidget(m_view, 1);
    auto *buttons = new QHBoxLayout;
    auto *print = new QPushButton(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("PrintBtn"));
    setHint(print, chart.chart.kind() == Chart::Kind::Pie ? QStringLiteral("Print Graph")
                                                           : QStringLiteral("Print the graph"));
    auto *close = new QPushButton(QStringLiteral("Close"));
    close->setObjectName(QStringLiteral("CloseBtn"));
    buttons->addStretch(1);
    buttons->addWidget(print);
    buttons->addWidget(close);
    v->addLayout(buttons);
    // The local variable named print hides the member here, so the lambda calls this->print
    // explicitly.
    connect(print, &QPushButton::clicked, this, [this] { this->print(); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
}

const Chart &TGraphForm::chart() const
{
    return m_view->chart();
}

void TGraphForm::print()
{
    Report report;
    // The printout uses the chart copied into m_spec, not the widget's chart.
    buildChartPrint(report, m_main, m_spec);
    launchReport(m_main, formOf(m_spec.chart, true), report);
}

void buildChartPrint(Report &report, MainAccess &main, const TotalsChart &c)
{
    report.setReportTitle(c.reportTitle);
    report.font(QFont(QStringLiteral("Arial"), 10));
    standardFurniture(report, main, formOf(c.chart, true));
    const double w = report.printWidth();
    // The band is 41 + 24 + 150 = 215 high. The title sits at 44, the subtitle at 54, and the
    // chart runs from 66 to 211.
    Band &band = report.title().height(41 + 24 + 150);
    band.text(0, 44, w, 9, c.printTitle).name(QStringLiteral("Title"))
        .font(QStringLiteral("Arial"), 16).bold().centre();
    band.text(0, 54, w, 7, c.subtitle).name(QStringLiteral("SubTitle"))
        .font(QStringLiteral("Arial"), 12).centre();
    // The lambda captures a copy, so it does not refer to c once this function has returned.
    const Chart chart = c.chart; // the same chart as the window's
    band.chart(10, 66, w - 20, 145, [chart](QPainter &p, const QRectF &r, const RenderState &) {
            chart.paint(&p, r);
        }).name(QStringLiteral("Chart"));
}

} // namespace Brelvan
