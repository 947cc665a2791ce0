/*
 * Lays out the calculators' printouts on the report engine: a one-page summary of two framed
 * boxes, a repayment schedule in four columns, and a repayment table of eight columns. Each build
 * function only adds bands and elements to the Report it is given. Each preview function creates
 * the report, sets its title and margins and adds the letterhead. It binds the rows through a
 * MemorySource where there are any and hands the report to launchReport under the form's class
 * name. All positions and sizes are in the report's own units.
 */
#include "calc/calcreports.h"

#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/memorysource.h"
#include "platform/report/report.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

const QString arial = QStringLiteral("Arial");
// The start of the bold label column inside a box.
constexpr double labelX = 21.2;
// The start of the value column, which runs to 12 short of the print width.
constexpr double valueX = 91.0;
// The step from one box line to the next; each line's text is 6 high.
constexpr double lineHeight = 8;

// A heading and its box from `top`; returns the box's bottom.
double summaryBox(Band &band, double width, double top, const SummaryBox &box)
{
    // The heading is 7 high and the frame begins 9 below `top`, leaving a gap of 2.
    band.text(labelX, top, width - labelX, 7, box.heading).font(arial, 14).bold();
    const double boxTop = top + 9;
    // Example: 3 lines give 3 × 8 + 4 = 28, padded 2.5 above the first line.
    const double boxHeight = box.lines.size() * lineHeight + 4;
    // The frame is inset 10 from each side of the print width.
    band.frame(10, boxTop, width - 20, boxHeight).width(0.4);
    double y = boxTop + 2.5;
    for (const SummaryLine &line : box.lines) {
        band.text(labelX, y, valueX - labelX - 2, 6, line.label).font(arial, 11).bold();
        band.text(valueX, y, width - valueX - 12, 6, line.value).font(arial, 11);
        y += lineHeight;
    }
    // Returned so the caller can stack the next box under this one.
    return boxTop + boxHeight;
}

} // namespace

void buildCalcSummary(Report &report, const OwnerDetails &owner, const QString &logoFile,
                      const QString &title, const SummaryBox &requirements,
                      const SummaryBox &outcome)
{
    report.setReportTitle(title);
    report.font(QFont(arial, 10));
    report.dateFormat(shortDateFormat());
    report.margins(QMarginsF(10, 20, 10, 10));
    Furniture::titleBand(report, owner, logoFile, OwnerVariant::Standard);

    const double width = report.printWidth();
    Band &body = report.detail();
    // Example: two 3-line boxes end at 8 + 9 + 28 = 45 and at 55 + 9 + 28 = 92, so the body is 96
    // high.
    const double first = summaryBox(body, width, 8, requirements);
    const double second = summaryBox(body, width, first + 10, outcome);
    body.height(second + 4);

    Band &footer = report.pageFooter().height(10.6);
    const QFont font(arial, 10);
    // The title fills the left half of the footer and the print time the right half.
    footer.reportTitle(0, 2, width / 2, 5).font(font).left();
    footer.printDateTime(width / 2, 2, width / 2, 5)
        .prefix(QStringLiteral("Printed "))
        .font(font)
        .right();
}

void previewCalcSummary(MainAccess &main, const QString &formClass, const QString &title,
                        const SummaryBox &requirements, const SummaryBox &outcome)
{
    Report report;
    // The folder text is joined to the file name as it stands, so it is expected to end with a
    // separator.
    buildCalcSummary(report, ownerDetails(main),
                     main.values().programFolder + QStringLiteral("Logo.JPG"), title,
                     requirements, outcome);
    launchReport(main, formClass, report);
}

namespace {

// The loan and its repayment under the letterhead, in navy.
void loanHeading(Report &report, const ScheduleHeading &heading)
{
    const double width = report.printWidth();
    Band &title = report.title();
    const QColor navy(0, 0, 0x80);
    // The loan text is left in the left half and the repayment right-aligned in the right half.
    // Both sit at 42 to 48, which the band height of 50 below holds.
    title.text(0, 42, width / 2, 6, heading.loan).font(arial, 11).bold().colour(navy);
    title.text(width / 2, 42, width / 2, 6, heading.repayment)
        .font(arial, 11)
        .bold()
        .colour(navy)
        .right();
    title.height(50);
}

} // namespace

void buildRepaymentSchedule(Report &report, const ScheduleHeading &heading)
{
    // Four columns side by side, so the schedule's lines flow down one column and then into the
    // next.
    report.columns(4);
    loanHeading(report, heading);

    // a fixed-pitch face keeps the right-aligned numbers of the lines in line
    const QFont mono(QStringLiteral("Courier New"), 7.5);
    Band &head = report.columnHeader().height(6);
    for (int c = 0; c < 4; ++c) {
        const double x = c * report.columnWidth();
        // The header's spaces are counted to fall over the preformatted lines, which only works in
        // the fixed-pitch font.
        head.text(x, 1, report.columnWidth(), 4,
                  QStringLiteral("  No.") + QString(11, QLatin1Char(' '))
                      + QStringLiteral("Balance Owed"))
            .font(mono)
            .bold();
    }
    // Each row prints its single field "Line" in one column's width.
    report.detail().height(3.8).field(0, 0, report.columnWidth(), 3.8, QStringLiteral("Line"))
        .font(mono);
}

void previewRepaymentSchedule(MainAccess &main, const ScheduleHeading &heading,
                              const QStringList &lines)
{
    Report report;
    report.setReportTitle(QStringLiteral(" Repayment Schedule."));
    report.margins(QMarginsF(10, 15, 15, 10));
    standardFurniture(report, main, QStringLiteral("TBorrowingForm"));
    buildRepaymentSchedule(report, heading);
    MemorySource rows;
    // Each line becomes a one-field row under the name the detail band reads.
    for (const QString &line : lines)
        rows.append({{QStringLiteral("Line"), line}});
    report.source(&rows);
    launchReport(main, QStringLiteral("TBorrowingForm"), report);
}

void buildRepaymentTable(Report &report, const ScheduleHeading &heading)
{
    loanHeading(report, heading);
    struct Column
    {
        const char *field;
        double width;
        const char *upper;
        const char *lower;
    };
    // the heads of the Borrow Detail table, each column wide enough for hundreds of millions
    const Column columns[] = {
        {"No", 12, "", "No."},
        {"Due", 21, "Date", "Due"},
        {"Balance", 26, "", "Balance"},
        {"Interest", 22, "", "Interest"},
        {"Repayment", 24, "", "Repayment"},
        {"Paid", 26, "Principal", "Paid"},
        {"Owed", 26, "Balance", "Owed"},
        {"Cumulative", 28, "Cumulative", "Interest"},
    };
    const QFont font(arial, 8);
    QFont bold = font;
    bold.setBold(true);
    Band &head = report.columnHeader().height(10);
    Band &line = report.detail().height(4);
    double x = 0;
    for (const Column &c : columns) {
        // figures to the right, the dates as they read
        const bool figure = qstrcmp(c.field, "Due") != 0;
        // Two head lines, each 4 high, at 0.5 and 4.5, fit above the rule at 9.5 in the 10-high
        // header.
        for (const auto &[y, text] : {std::pair{0.5, c.upper}, std::pair{4.5, c.lower}}) {
            TextElement &t = head.text(x, y, c.width - 1, 4, QString::fromLatin1(text));
            t.font(bold);
            if (figure)
                t.right();
        }
        // The field names are the keys the caller's row maps must use.
        TextElement &value = line.field(x, 0, c.width - 1, 4, QString::fromLatin1(c.field));
        value.font(font);
        if (figure)
            value.right();
        x += c.width;
    }
    head.hline(0, 9.5, report.printWidth());
}

void previewRepaymentTable(MainAccess &main, const ScheduleHeading &heading,
                           const QList<QVariantMap> &rows)
{
    Report report;
    report.setReportTitle(QStringLiteral("Repayment Table"));
    report.margins(QMarginsF(10, 15, 15, 10));
    standardFurniture(report, main, QStringLiteral("TBorrowTableForm"));
    buildRepaymentTable(report, heading);
    MemorySource source(rows);
    report.source(&source);
    launchReport(main, QStringLiteral("TBorrowTableForm"), report);
}

} // namespace Brelvan
