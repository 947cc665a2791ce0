/*
 * Lays out the landscape Inventory Report and previews it over the inventory dataset. The columns
 * table drives the layout. Each entry's width is a share that buildInventForm scales to the print
 * width, its kind picks alignment and format, and its summed flag adds a total to the summary
 * band. A before-print handler colours each line's Loss. previewInventReport builds the form with
 * the owner's details and the logo from the program folder, gives it the dataset's rows and passes
 * it to launchReport.
 */
#include "inventory/inventreport.h"

#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

// A null field prints blank rather than as a zero amount.
QString money(const QVariant &v)
{
    return v.isNull() ? QString() : formatMoney(v.toDouble());
}

// Quantities as typed: 10, 2.5.
QString count(const QVariant &v)
{
    // With 'g' and 10 significant digits, trailing zeros are dropped: 2.5 prints as 2.5 and 10 as
    // 10.
    return v.isNull() ? QString() : QString::number(v.toDouble(), 'g', 10);
}

enum class Kind { Text, Date, Count, Money };

struct Column
{
    const char *heading;
    const char *field;
    double width; // a share of the print width
    Kind kind;
    // Whether the summary band prints a total of this column.
    bool summed;
};

// The shares add up to 267. Counts and money are right-aligned and every summed column is one of
// them, while text and dates are left-aligned.
const Column columns[] = {
    {"Purchased", "DateIn", 17, Kind::Date, false},
    {"Year", "Year", 9, Kind::Text, false},
    {"Period", "Period", 10, Kind::Text, false},
    {"Item No.", "ID", 16, Kind::Text, false},
    {"Item Name", "Item", 44, Kind::Text, false},
    {"No.", "Quantity", 10, Kind::Count, true},
    {"Cost", "Cost", 17, Kind::Money, true},
    {"Total Cost", "TotalCost", 19, Kind::Money, true},
    {"Value Now", "ValueNow", 17, Kind::Money, true},
    {"Sold", "NoSold", 9, Kind::Count, true},
    {"Date", "DateOut", 17, Kind::Date, false},
    {"Sold Price", "SoldPrice", 17, Kind::Money, true},
    {"Redeemed", "Redeemed", 19, Kind::Money, true},
    {"O/H", "NoOnHand", 9, Kind::Count, true},
    {"Val OnHand", "ValueOnHand", 19, Kind::Money, true},
    {"Loss", "Loss", 18, Kind::Money, true},
};

} // namespace

void buildInventForm(Report &report, const OwnerDetails &owner, const QString &logoFile)
{
    report.setReportTitle(QStringLiteral("Inventory Report.")).landscape();
    report.font(QFont(QStringLiteral("Arial"), 8));
    report.dateFormat(shortDateFormat());
    Furniture::titleBand(report, owner, logoFile, ownerVariantOf(QStringLiteral("TInventForm")));

    const double width = report.printWidth();
    double shares = 0;
    for (const Column &c : columns)
        shares += c.width;
    // If the print width were 267, every share would be exactly one unit wide. Any other width
    // stretches or shrinks all columns by the same factor.
    const double scale = width / shares;

    Band &head = report.columnHeader().height(6);
    Band &detail = report.detail().height(5);
    Band &summary = report.summary().height(8);
    summary.hline(0, 0.5, width).width(0.2);
    double x = 0;
    bool afterNumber = false;
    for (const Column &c : columns) {
        const double w = c.width * scale;
        const QString field = QString::fromLatin1(c.field);
        const bool number = c.kind == Kind::Count || c.kind == Kind::Money;
        // text after a column of figures keeps clear of them
        const double indent = !number && afterNumber ? 2 : 0;
        afterNumber = number;
        TextElement &h =
            head.text(x + indent, 0.5, w - indent, 5, QString::fromLatin1(c.heading)).bold();
        // The 0.8 trimmed from the width keeps the value clear of the next column's edge. The
        // element is named after its field so the before-print handler can find the Loss element.
        TextElement &d = detail.field(x + indent, 0.5, w - 0.8 - indent, 4.5, field).name(field);
        if (number) {
            h.right();
            d.right().format(c.kind == Kind::Money ? money : count);
        }
        if (c.summed)
            summary.sum(x, 2, w - 0.8, 5, field).bold().right()
                .format(c.kind == Kind::Money ? money : count);
        x += w;
    }
    head.hline(0, 5.8, width).width(0.2);
    // The record count's label and number take the first 50 units on the left, in the same band as
    // the column totals.
    summary.text(0, 2, 30, 5, QStringLiteral("Total Records")).bold();
    summary.count(30, 2, 20, 5).bold();

    // a loss in red, a gain (or nothing lost) in blue
    detail.beforePrint([](BandEvent &e) {
        auto *loss = e.band.find<TextElement>(QStringLiteral("Loss"));
        const QVariant v = e.state.value(QStringLiteral("Loss"));
        // Only a loss above zero is red. A null, zero or negative loss is blue.
        loss->setColour(!v.isNull() && v.toDouble() > 0 ? QColor(Qt::red) : QColor(Qt::blue));
    });
    Furniture::printedFirstFooter(report);
}

void previewInventReport(MainAccess &main, Table::Dataset &lots)
{
    Report report;
    buildInventForm(report, ownerDetails(main),
                    main.values().programFolder + QStringLiteral("Logo.JPG"));
    // The report is given the address of rows, a local that lives only until this function
    // returns.
    DatasetSource rows(lots);
    report.source(&rows);
    launchReport(main, QStringLiteral("TInventForm"), report);
}

} // namespace Brelvan
