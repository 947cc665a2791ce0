// The job printouts: the jobs summary (TJobForm), the weekly hours sheet (TJobHrsForm) and
// the tax invoice (TInvJobForm).

#include "trade/jobspage.h"

#include "data/appsettings.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/documentinfo.h"
#include "reports/reportlaunch.h"
#include "trade/jobsummary.h"
#include "trade/jobsumpanel.h"
#include "trade/tradereport.h"
#include "trade/tradetext.h"

namespace Brelvan {

using TradeReport::number;
using TradeReport::text;

namespace {

// The font family used for every text of these printouts.
const QString arial = QStringLiteral("Arial");

// The space is added whatever the two parts hold, so a missing surname still leaves a trailing
// space.
QString name(const RenderState &s)
{
    return text(s, "FirstName") + QLatin1Char(' ') + text(s, "Surname");
}

QString margin(const RenderState &s)
{
    return text(s, "LabMargin");
}

// The labour cost of the hours worked on a job, GST included.
double actualLabour(const RenderState &s)
{
    // A margin that does not read as a number counts as 0. For example, 10 hours at rate 40 with
    // margin "10" gives 10*40*110/100 = 440.
    bool ok = false;
    const double m = margin(s).trimmed().toDouble(&ok);
    return number(s, "JobHrs") * number(s, "LabRate") * (100 + (ok ? m : 0)) / 100;
}

// "Page " and the number, the title and "Date Printed " with the date.
void datePrintedFooter(Report &report)
{
    // The footer is split into three equal thirds of the print width: page number on the left,
    // title in the centre, print date on the right. A rule runs across the full width above them.
    const double w = report.printWidth();
    Band &f = report.pageFooter().height(10.6);
    f.hline(0, 0.5, w);
    f.pageNumber(0, 2, w / 3, 5).prefix(QStringLiteral("Page ")).font(arial, 10).left();
    f.reportTitle(w / 3, 2, w / 3, 5).font(arial, 10).centre();
    f.printDate(2 * w / 3, 2, w / 3, 5).prefix(QStringLiteral("Date Printed ")).font(arial, 10)
        .right();
}

void titleBand(Report &report, MainAccess &main, const QString &form)
{
    // The title band is 41 high and holds the letterhead for this form.
    TradeReport::letterhead(report, report.title().height(41), main, form);
}

// The GST percent the quotes are priced at: the Paint page's rate.
double gstRate(const AppSettings &settings)
{
    bool ok = false;
    // PFlagStr is used when it reads as a number. Otherwise ApplyRate is used, which gives 0 if it
    // does not read as a number either. For example, PFlagStr "10" gives 10.
    const double rate = settings.value(QStringLiteral("PFlagStr")).trimmed().toDouble(&ok);
    return ok ? rate : settings.value(QStringLiteral("ApplyRate")).trimmed().toDouble();
}

} // namespace

void previewJobSummary(MainAccess &main, Table::Dataset &jobs, const JobSumPanel &summary)
{
    const QString form = QStringLiteral("TJobForm");
    Report report;
    report.setReportTitle(QStringLiteral("Jobs Summary.")).landscape();
    report.font(QFont(arial, 8.5));
    titleBand(report, main, form);
    datePrintedFooter(report);

    // One column of the summary: its heading, its width in report units, each row's value and what
    // goes under it in the summary band.
    struct Column
    {
        const char *heading;
        double width;
        TextElement::Compute value;
        const char *total; // the summary box under it, or a field summed with "$ "
        bool sums;
    };
    auto field = [](const char *f) {
        return [f](const RenderState &s) { return text(s, f); };
    };
    // An empty field leaves the cell blank rather than printing 0.00. Otherwise the value prints
    // with two decimals, so 12.5 gives "12.50".
    auto money = [](const char *f) {
        return [f](const RenderState &s) {
            return s.value(QLatin1String(f)).isNull() ? QString() : fixedText(number(s, f), 2);
        };
    };
    // The widths add up to 277 and are laid side by side from x 0. Each text is one unit narrower
    // than its column, which leaves a gap. The order matters, because indexes 3 and 9 below place
    // the group headings.
    const Column columns[] = {
        {"Name", 37, name, nullptr, false},
        {"Date", 20, field("Date"), nullptr, false},
        {"Order No.", 22, field("OrderNo"), nullptr, false},
        {"Hours", 14, field("LabHrs"), "HrsQ", false},
        {"Paint", 20, money("PaintCost"), "TPaint", false},
        {"Labour", 20, money("LabTot"), "LabTotQuote", false},
        {"Inputs", 20, money("InputCost"), "TotInputQ", false},
        {"Quote", 20, money("Quote"), "Quote", true},
        {"Profit", 18, money("QuotedProfit"), "QuoteP", false},
        {"Labour", 16, field("JobHrs"), "ActHrs", false},
        // the cost of the hours worked, which the column's total sums
        {"Lab Cost", 20, [](const RenderState &s) { return fixedText(actualLabour(s), 2); },
         "ActLabTot", false},
        {"Adjust", 16, money("Adjust"), "Adjust", true},
        {"Recd", 18, money("Recd"), "ActReturn", false},
        {"GST", 16, money("GstPaid"), "Tgst", false},
    };
    Band &head = report.columnHeader().height(12);
    Band &detail = report.detail().height(5);
    Band &sum = report.summary().height(9);
    const double w = report.printWidth();
    double x = 0;
    int index = 0;
    for (const Column &c : columns) {
        // QUOTED sits over Hours, the first quoted column, and COMPLETED over the second Labour,
        // the first completed column. Each heading is 40 wide and overhangs the columns after it.
        if (index == 3)
            head.text(x, 0.5, 40, 5, QStringLiteral("QUOTED")).bold();
        if (index == 9)
            head.text(x, 0.5, 40, 5, QStringLiteral("COMPLETED")).bold();
        // Name, Date and Order No. stay left aligned; every later heading and value is right
        // aligned.
        const bool left = index < 3;
        auto &title = head.text(x, 6, c.width - 1, 5, QLatin1String(c.heading)).bold();
        auto &value = detail.computed(x, 0.3, c.width - 1, 4.5, c.value);
        if (!left) {
            title.right();
            value.right();
        }
        // Only Quote and Adjust are summed by the report, printed with "$ " from the field totals
        // over the printed rows. The other totals copy the summary panel's box text once, when the
        // report is built.
        if (c.total && c.sums) {
            report.sumField(QLatin1String(c.total));
            const QString f = QLatin1String(c.total);
            sum.computed(x, 2, c.width - 1, 5, [f](const RenderState &s) {
                   return QStringLiteral("$ ") + generalText(s.sum(f));
               })
                .bold()
                .right();
        } else if (c.total) {
            sum.text(x, 2, c.width - 1, 5, summary.text(QLatin1String(c.total))).bold().right();
        }
        x += c.width;
        ++index;
    }
    head.hline(0, 11.5, w);
    sum.hline(0, 0.5, w);
    // The record count sits under the Name column, beside its label.
    sum.text(0, 2, 16, 5, QStringLiteral("Records")).bold();
    sum.count(17, 2, 20, 5).bold();

    // The row source is a local, so it lasts only until this function returns.
    DatasetSource rows(jobs);
    report.source(&rows);
    launchReport(main, form, report);
}

void previewJobHours(MainAccess &main, Table::Dataset &jobs)
{
    const QString form = QStringLiteral("TJobHrsForm");
    Report report;
    report.setReportTitle(QStringLiteral("Weekly Jobs")).landscape();
    report.font(QFont(arial, 9));
    titleBand(report, main, form);
    datePrintedFooter(report);
    const double w = report.printWidth();

    // Each job takes a band 74 high, with a frame 58 high drawn around its first part.
    Band &d = report.detail().height(74);
    d.frame(0, 1, w, 58).width(0.4);
    auto line = [&d](double x, double y, double width, TextElement::Compute fn) {
        return &d.computed(x, y, width, 5, std::move(fn));
    };
    // A bold label 26 wide is followed by its value 30 wide. Money values print with two decimals
    // unless the field is empty, in which case its text prints as it is.
    auto labelled = [&d](double x, double y, const char *label, const char *field,
                         bool money = false) {
        d.text(x, y, 26, 5, QLatin1String(label)).bold();
        d.computed(x + 26, y, 30, 5, [field, money](const RenderState &s) {
            if (money && !s.value(QLatin1String(field)).isNull())
                return fixedText(number(s, field), 2);
            return text(s, field);
        });
    };
    line(3, 3, 65, name)->bold().size(10);
    line(70, 3, 38, [](const RenderState &s) { return text(s, "Hphone"); });
    line(110, 3, 68, [](const RenderState &s) { return text(s, "Company"); });
    line(180, 3, 38, [](const RenderState &s) { return text(s, "Wphone"); });
    labelled(220, 3, "Order No.", "OrderNo");
    line(3, 9, 105, [](const RenderState &s) { return text(s, "Haddress"); });
    line(110, 9, 105, [](const RenderState &s) { return text(s, "Waddress"); });
    labelled(220, 9, "Finish Date", "Finished");
    line(3, 15, 105, [](const RenderState &s) {
        return text(s, "Hcity") + QLatin1Char(' ') + text(s, "Hstate") + QLatin1Char(' ')
               + text(s, "Hzip");
    });
    line(110, 15, 105, [](const RenderState &s) {
        return text(s, "Wcity") + QLatin1Char(' ') + text(s, "Wstate") + QLatin1Char(' ')
               + text(s, "Wzip");
    });
    labelled(220, 15, "Input Cost", "InputCost", true);
    labelled(3, 21, "Date Quoted", "Date");
    labelled(60, 21, "Date Awarded", "Awarded");
    labelled(117, 21, "Finish Date", "Finished");
    labelled(174, 21, "Hours Quoted", "LabHrs");

    d.text(3, 27, 16, 5, QStringLiteral("Paint")).bold();
    for (int row = 0; row < 4; ++row) {
        line(20, 27 + row * 5, w - 24, [row](const RenderState &s) {
            // the row-th paint with litres
            int seen = 0;
            for (int n = 1; n <= 4; ++n) {
                const QByteArray qp = "QP" + QByteArray::number(n);
                // Short-circuiting skips a zero paint before seen is increased, so only paints
                // with litres are counted.
                if (number(s, qp.constData()) == 0 || seen++ != row)
                    continue;
                auto of = [&s, n](const char *stem) {
                    return text(s, (QByteArray(stem) + QByteArray::number(n)).constData());
                };
                QString t = of("QP") + QStringLiteral("L ") + of("Maker") + QStringLiteral("  ")
                            + of("Paint") + QStringLiteral("  ") + of("Type");
                // The colour is added only for paints 2 to 4.
                if (n >= 2)
                    t += QStringLiteral("  ") + of("Colour");
                return t;
            }
            return QString();
        });
    }
    // boxes to write the hours in by hand
    const char *const days[] = {"Hours Worked", "Mon", "Tues", "Wed", "Thurs",
                                "Fri",          "Sat", "Sun",  "Total"};
    // Nine equal boxes span the width less 3 on each side; a print width of 276 gives boxes 30
    // wide.
    const double boxW = (w - 6) / 9;
    for (int i = 0; i < 9; ++i) {
        const double bx = 3 + i * boxW;
        // The day names sit in framed boxes at 48, with an empty framed box below each at 52.5 for
        // the hours.
        d.text(bx, 48, boxW, 4.5, QLatin1String(days[i])).bold().centre().frame();
        d.frame(bx, 52.5, boxW, 5);
    }
    d.computed(3, 61, w - 6, 5, [](const RenderState &s) {
         QString t = text(s, "Notes");
         // CRLF becomes LF so that each stored line break gives exactly one break in the wrapped
         // notes.
         return t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
     }).wrap();

    DatasetSource rows(jobs);
    report.source(&rows);
    launchReport(main, form, report);
}

void previewJobInvoice(MainAccess &main, Table::Dataset &jobs)
{
    const QString form = QStringLiteral("TInvJobForm");
    Report report;
    report.setReportTitle(QStringLiteral("Job Invoice"));
    report.font(QFont(arial, 10));
    // every job is an invoice of its own, on its own page under the letterhead
    TradeReport::letterhead(report, report.pageHeader().height(41), main, form);
    const double w = report.printWidth();

    // The rate is read once per preview and shared by every row's GST.
    const double rate = gstRate(main.settings());
    auto gst = [rate](const RenderState &s) {
        bool ok = false;
        // A margin that does not read as a number is passed as no margin, not as 0, and invoiceGst
        // decides what that means.
        const double m = margin(s).trimmed().toDouble(&ok);
        return invoiceGst(number(s, "Quote"), number(s, "LabTot"), number(s, "InputCost"),
                          ok ? std::optional<double>(m) : std::nullopt, rate);
    };

    // newPageBefore starts every job on a page of its own, under the page header's letterhead.
    Band &d = report.detail().height(96).newPageBefore();
    d.text(0, 2, w, 8, QStringLiteral("Tax Invoice")).font(arial, 16).bold().centre();
    d.printDate(w - 70, 4, 70, 5).prefix(QStringLiteral("Dated  :  ")).right();
    d.computed(0, 14, 110, 5, [](const RenderState &s) {
         return text(s, "Title") + QLatin1Char(' ') + name(s);
     }).bold();
    d.field(0, 19, 110, 5, QStringLiteral("Company"));
    d.field(0, 24, 110, 5, QStringLiteral("ABN"));
    for (int line = 0; line < 3; ++line) {
        // value(line) gives an empty string for lines past the end, so a short address leaves the
        // later lines blank.
        d.computed(0, 29 + line * 5, 110, 5, [line](const RenderState &s) {
            return TradeReport::addressLines(s).value(line);
        });
    }
    d.text(120, 14, 24, 5, QStringLiteral("Your Ref :-")).bold();
    d.field(145, 14, w - 145, 5, QStringLiteral("OrderNo"));
    d.text(120, 19, 24, 5, QStringLiteral("Dated")).bold();
    d.field(145, 19, w - 145, 5, QStringLiteral("Date"));
    d.computed(0, 48, w, 5, [](const RenderState &s) {
        return QStringLiteral("Work as per our Quote Number ") + text(s, "QuoteNo");
    });
    d.computed(0, 54, w, 5, [](const RenderState &s) {
        const QString at = text(s, "JobAddress");
        // Without a job address the line stays blank.
        return at.isEmpty() ? QString() : QStringLiteral("Invoice for work at ") + at;
    });
    const double valueX = 140, valueW = w - valueX;
    d.computed(20, 69, 110, 5, [gst](const RenderState &s) {
        // The GST-free wording and its amount print only when the GST-free part is above zero.
        return gst(s).gstFree > 0 ? QStringLiteral("GST-free part of the total.") : QString();
    });
    d.computed(valueX, 69, valueW, 5, [gst](const RenderState &s) {
         const double free = gst(s).gstFree;
         return free > 0 ? currencyText(free, 2) : QString();
     }).right();
    d.text(20, 75, 110, 5, QStringLiteral("Total GST.")).bold();
    d.computed(valueX, 75, valueW, 5, [gst](const RenderState &s) {
         return currencyText(gst(s).gst, 2);
     })
        .bold()
        .right();
    d.hline(valueX, 81, valueW);
    d.text(20, 83, 110, 6, QStringLiteral("Invoice Total.")).bold().size(12);
    d.computed(valueX, 83, valueW, 6, [](const RenderState &s) {
         // The total prints the Quote field's text after "$" as stored, not formatted like the GST
         // amounts above it.
         return QStringLiteral("$") + text(s, "Quote");
     })
        .bold()
        .size(12)
        .right();
    d.hline(0, 93, w);

    // the payment terms; a store that never held them gives the usual ones
    QString terms = main.settings().value(QStringLiteral("R1Str"));
    if (terms.isEmpty())
        terms = QStringLiteral("Payable upon reciept of invoice  -  No Statement will be "
                               "issued.");
    Band &f = report.pageFooter().height(10.6);
    // The terms are fixed when the report is built and print on every page.
    f.text(0, 2, w, 5, terms).italic().centre();

    DatasetSource rows(jobs);
    report.source(&rows);
    launchReport(main, form, report,
                 documentInfo(rows, {QStringLiteral("Job Invoice"), QStringLiteral("Job Invoices"),
                                     QStringLiteral("QuoteNo")}));
}

} // namespace Brelvan
