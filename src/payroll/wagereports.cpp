/*
 * Builds the three payroll reports over the pays dataset and previews the one asked for.
 * buildBlankPayForm rules an empty weekly hours sheet with a row per employee and three spare
 * rows. buildPayForm lays out each record as a pay slip on its own page, and buildWageForm lists
 * the pays in a landscape table whose gross, deductions and net are worked out from the parts.
 * previewWageReport picks the builder and its form class, attaches the dataset's rows, and adds
 * document info for pay slips before launching.
 */
#include "payroll/wagereports.h"

#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "payroll/wagecalc.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/documentinfo.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

const QString arial = QStringLiteral("Arial");

// A null field prints blank rather than as a zero amount.
QString money(const QVariant &v)
{
    return v.isNull() ? QString() : formatMoney(v.toDouble());
}

// Hours as typed: 7.5, not 7.50.
QString hours(const QVariant &v)
{
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 10);
}

double number(const RenderState &s, const char *field)
{
    // A null or non-numeric field converts to 0, so a missing part counts as nothing in the
    // totals.
    return s.value(QString::fromLatin1(field)).toDouble();
}

QString employee(const RenderState &s)
{
    // The first name and surname are joined with one space, which is left at the edge when either
    // one is empty.
    return s.value(QStringLiteral("FirstName")).toString() + QLatin1Char(' ')
           + s.value(QStringLiteral("Surname")).toString();
}

// Only the stored parts are read; the record's Gross and Net are ignored here.
PayLine payLine(const RenderState &s)
{
    PayLine l;
    l.hrs = number(s, "Hrs");
    l.wage = number(s, "Wage");
    l.bonus = number(s, "Bonus");
    l.contract = number(s, "Contract");
    l.tax = number(s, "Tax");
    l.deductions.health = number(s, "Health");
    l.deductions.levy = number(s, "Levy");
    l.deductions.other = number(s, "Other");
    l.deductions.super = number(s, "Super");
    l.deductions.unionFees = number(s, "Union");
    return l;
}

} // namespace

// --- the weekly hours sheet ---------------------------------------------------------------

namespace {

struct SheetColumn
{
    const char *heading;
    double width;
};

// These widths are print units, not shares, and are not scaled: they add up to 277.
const SheetColumn sheetColumns[] = {
    {"Name", 55},    {"Job", 52},       {"Monday", 20}, {"Tuesday", 20},  {"Wednesday", 20},
    {"Thursday", 20}, {"Friday", 20},   {"Saturday", 20}, {"Sunday", 20}, {"Total Hours", 30},
};

// The same height serves the heading cells, the detail row and each spare row, so the rows line
// up.
constexpr double sheetRow = 8;

// One ruled row of the sheet at top; the name in the first cell when given.
void ruledRow(Band &band, double top, bool named)
{
    double x = 0;
    bool first = true;
    for (const SheetColumn &c : sheetColumns) {
        band.frame(x, top, c.width, sheetRow).width(0.2);
        // Only the first cell, Name, of a named row holds the employee.
        if (first && named)
            band.computed(x + 1.5, top + 1.8, c.width - 3, 5, employee).size(10);
        first = false;
        x += c.width;
    }
}

} // namespace

void buildBlankPayForm(Report &report, const OwnerDetails &owner, const QString &logoFile)
{
    report.setReportTitle(QStringLiteral("Weekly Hours Sheet")).landscape();
    report.font(QFont(arial, 10));
    report.dateFormat(shortDateFormat());
    Furniture::titleBand(report, owner, logoFile, ownerVariantOf(QStringLiteral("TBlankPayForm")));
    // The headings drawn at 54 with height 8 end at 62, the band's height, so the detail rows
    // follow straight on.
    Band &title = report.title().height(62);
    const double width = report.printWidth();
    title.text(0, 43, 80, 7, QStringLiteral("Hours Worked")).size(14).bold();
    // The date line ends at the right margin, with blanks left to write the date on by hand.
    title.text(width - 120, 44, 120, 6,
               QStringLiteral("Week Ending            /          /             "))
        .size(11).right();
    double x = 0;
    for (const SheetColumn &c : sheetColumns) {
        title.text(x, 54, c.width, sheetRow, QString::fromLatin1(c.heading))
            .size(9)
            .bold()
            .centre()
            .frame(TextElement::AllSides, 0.3);
        x += c.width;
    }
    Band &detail = report.detail().height(sheetRow);
    ruledRow(detail, 0, true);
    // Three spare ruled rows follow the last employee.
    Band &summary = report.summary().height(3 * sheetRow);
    for (int i = 0; i < 3; ++i)
        ruledRow(summary, i * sheetRow, false);
    Furniture::pageFooter(report);
}

// --- the pay slips ------------------------------------------------------------------------

void buildPayForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                  const WageCaptions &captions)
{
    report.setReportTitle(QStringLiteral("Pay Report"));
    report.font(QFont(arial, 10));
    report.dateFormat(shortDateFormat());
    const double width = report.printWidth();
    // a slip is handed to one employee: each whole on a page of its own
    Band &slip = report.detail().height(138).newPageBefore();
    Furniture::ownerBlock(report, slip, owner, logoFile,
                          ownerVariantOf(QStringLiteral("TPayForm")));

    slip.text(0, 41, 60, 7, QStringLiteral("Pay Slip")).size(14).bold();
    slip.printDate(width - 80, 42, 80, 6).prefix(QStringLiteral("Dated  :  ")).right();

    // The employee's title goes before the name.
    slip.computed(0, 50, 110, 6, [](const RenderState &s) {
            return s.value(QStringLiteral("Title")).toString() + QLatin1Char(' ')
                   + employee(s);
        })
        .size(11)
        .bold();
    // The caption is captured by value. An empty TFN blanks the whole line, caption included.
    slip.computed(110, 50, width - 110, 6, [caption = captions.taxFileNo](const RenderState &s) {
        const QString tfn = s.value(QStringLiteral("TFN")).toString();
        return tfn.isEmpty() ? QString() : caption + QStringLiteral(" : ") + tfn;
    });
    slip.field(0, 56, 110, 5, QStringLiteral("Haddress"));
    slip.computed(0, 61, 110, 5, [](const RenderState &s) {
        QStringList parts;
        for (const char *f : {"Hcity", "Hstate", "Hzip"})
            parts << s.value(QString::fromLatin1(f)).toString();
        // simplified closes the gaps an empty part leaves: an empty Hcity with NSW and 2000 prints
        // NSW 2000.
        return parts.join(QLatin1Char(' ')).simplified();
    });
    slip.text(110, 56, 48, 5, QStringLiteral("Payment Period Ending"));
    slip.field(158, 56, width - 158, 5, QStringLiteral("DatePaid")).bold();

    // the two columns: what was earned and what was taken from it
    constexpr double top = 70;
    constexpr double step = 6.5;
    constexpr double right = 100;
    slip.text(0, top, 80, 6, QStringLiteral("Income")).size(11).bold().underline();
    slip.text(right, top, 80, 6, QStringLiteral("Pay Deductions")).size(11).bold().underline();
    // Each line has either a fixed label or a labelField whose value is printed as the label.
    struct Line
    {
        const char *label;     // fixed text, or empty for the label field
        const char *labelField;
        const char *field;
        bool bold;
    };
    const Line income[] = {
        {"Hours Worked", nullptr, "Hrs", false},
        {"Contract Payment", nullptr, "Contract", false},
        {"Bonus", nullptr, "Bonus", false},
        {"Gross Payment", nullptr, "Gross", true},
    };
    // Other1 and SuperFund give their row labels from the record itself.
    const Line deductions[] = {
        {"Health Fund", nullptr, "Health", false},
        {"Levy", nullptr, "Levy", false},
        {"Union Fees", nullptr, "Union", false},
        {"Tax Deducted", nullptr, "Tax", false},
        {nullptr, "Other1", "Other", false},
        {nullptr, "SuperFund", "Super", false},
        {"Net Pay", nullptr, "Net", true},
    };
    // The generic lambda takes both arrays despite their different lengths. Rows start 8 below the
    // headings and step 6.5, so the seventh deduction sits at 117 and ends at 122.5, above the cut
    // rules.
    auto lines = [&](const auto &list, double x, double labelWidth, double valueWidth) {
        double y = top + 8;
        for (const Line &l : list) {
            TextElement &label =
                l.label ? slip.text(x, y, labelWidth, 5.5, QString::fromLatin1(l.label))
                        : slip.field(x, y, labelWidth, 5.5, QString::fromLatin1(l.labelField));
            TextElement &value =
                slip.field(x + labelWidth, y, valueWidth, 5.5, QString::fromLatin1(l.field))
                    .right()
                    .format(QLatin1String(l.field) == QLatin1String("Hrs") ? hours : money);
            if (l.bold) {
                label.bold();
                value.bold();
            }
            y += step;
        }
    };
    lines(income, 0, 50, 35);
    // The deduction values take whatever width is left after the right column's label.
    lines(deductions, right, 55, width - right - 55);

    // two rules to cut the slips apart along
    slip.hline(0, 127, width).width(0.2);
    // Both rules fall inside the 138-unit slip, below its last row.
    slip.hline(0, 130, width).width(0.2);
}

// --- the wages report ---------------------------------------------------------------------

void buildWageForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                   const WageCaptions &captions, const QStringList &footerTotals)
{
    report.setReportTitle(QStringLiteral("Wages")).landscape();
    report.font(QFont(arial, 8));
    report.dateFormat(shortDateFormat());
    Furniture::titleBand(report, owner, logoFile, ownerVariantOf(QStringLiteral("TWageForm")));

    const double width = report.printWidth();
    constexpr double dateW = 18;
    constexpr double nameW = 38;
    constexpr double hoursW = 12;
    constexpr int moneyColumns = 12;
    // The money columns share the width left after the three fixed columns: a width of 277 gives
    // (277 − 68) / 12 ≈ 17.4 each.
    const double moneyW = (width - dateW - nameW - hoursW) / moneyColumns;
    const double firstMoney = dateW + nameW + hoursW;

    Band &head = report.columnHeader().height(6);
    head.text(0, 0.5, dateW, 5, QStringLiteral("Date")).bold();
    head.text(dateW, 0.5, nameW, 5, QStringLiteral("Name")).bold();
    head.text(dateW + nameW, 0.5, hoursW, 5, QStringLiteral("Hours")).bold().right();
    // the captions stand over the figures they head, Other before the super column
    const QStringList headings = {QStringLiteral("Wages"),   QStringLiteral("Bonuses"),
                                  QStringLiteral("Contract"), QStringLiteral("Tax"),
                                  captions.health,           captions.levy,
                                  QStringLiteral("Other"),   captions.super,
                                  QStringLiteral("Union"),   QStringLiteral("Gross"),
                                  QStringLiteral("Deductn"), QStringLiteral("Net")};
    for (int i = 0; i < moneyColumns; ++i)
        head.text(firstMoney + i * moneyW, 0.5, moneyW, 5, headings.at(i)).bold().right()
            .autoSize(); // a long caption from the settings reaches left, over the gap
    head.hline(0, 5.8, width).width(0.2);

    Band &detail = report.detail().height(5);
    detail.field(0, 0.5, dateW, 4.5, QStringLiteral("DatePaid"));
    detail.computed(dateW, 0.5, nameW, 4.5, employee);
    detail.field(dateW + nameW, 0.5, hoursW, 4.5, QStringLiteral("Hrs")).right().format(hours);
    const char *stored[] = {"Wage", "Bonus", "Contract", "Tax", "Health",
                            "Levy", "Other", "Super", "Union"};
    // column carries on from the stored fields into the computed ones, so Gross, Deductn and Net
    // take columns 9, 10 and 11 under their headings.
    int column = 0;
    for (const char *f : stored) {
        detail.field(firstMoney + column++ * moneyW, 0.5, moneyW, 4.5, QString::fromLatin1(f))
            .right()
            .format(money);
    }
    // worked out from the parts: a stored Gross or Net that disagrees is not printed
    const TextElement::Compute worked[] = {
        [](const RenderState &s) { return formatMoney(payLine(s).gross()); },
        [](const RenderState &s) { return formatMoney(payLine(s).deducted()); },
        [](const RenderState &s) { return formatMoney(payLine(s).net()); },
    };
    for (const auto &fn : worked)
        detail.computed(firstMoney + column++ * moneyW, 0.5, moneyW, 4.5, fn).right();

    Band &summary = report.summary().height(8);
    summary.hline(0, 0.5, width).width(0.2);
    // The label and the count together fit within the Date and Name columns.
    summary.text(0, 2, dateW + 10, 5, QStringLiteral("Total Records")).bold();
    summary.count(dateW + 10, 2, nameW - 10, 5).bold();
    summary.sum(dateW + nameW, 2, hoursW, 5, QStringLiteral("Hrs")).bold().right()
        .format(hours);
    for (int i = 0; i < moneyColumns; ++i)
        summary.text(firstMoney + i * moneyW, 2, moneyW, 5, footerTotals.value(i)).bold().right();
    Furniture::printedFirstFooter(report);
}

void previewWageReport(MainAccess &main, Table::Dataset &pays, WageReport which,
                       const WageCaptions &captions, const QStringList &footerTotals)
{
    Report report;
    const OwnerDetails owner = ownerDetails(main);
    const QString logo = main.values().programFolder + QStringLiteral("Logo.JPG");
    // The class name is passed to launchReport together with the built report.
    QString formClass;
    switch (which) {
    case WageReport::BlankForm:
        formClass = QStringLiteral("TBlankPayForm");
        buildBlankPayForm(report, owner, logo);
        break;
    case WageReport::PaySlips:
        formClass = QStringLiteral("TPayForm");
        buildPayForm(report, owner, logo, captions);
        break;
    case WageReport::WagesReport:
        formClass = QStringLiteral("TWageForm");
        buildWageForm(report, owner, logo, captions, footerTotals);
        break;
    }
    DatasetSource rows(pays);
    report.source(&rows);
    DocumentInfo info;
    // Only pay slips carry document info, with singular and plural names. The other reports launch
    // with a default one.
    if (which == WageReport::PaySlips)
        info = documentInfo(rows, {QStringLiteral("Pay Slip"), QStringLiteral("Pay Slips"), {}});
    launchReport(main, formClass, report, info);
}

} // namespace Brelvan
