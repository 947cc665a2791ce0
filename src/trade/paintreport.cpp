// The price list printout, TPaintForm.

#include "trade/paintpage.h"

#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

void previewPaintReport(MainAccess &main, Table::Dataset &paints)
{
    const QString form = QStringLiteral("TPaintForm");
    Report report;
    report.setReportTitle(QStringLiteral("Paint Report")).landscape();
    report.font(QFont(QStringLiteral("Arial"), 9));
    standardFurniture(report, main, form);

    struct Column
    {
        const char *heading;
        const char *field;
        double width;
        bool number;
    };
    // Each column starts where the one before it ended, since x adds up the widths. The widths add
    // up to 276 report units, and each cell leaves one unit free on its right.
    const Column columns[] = {
        {"Code", "Code", 22, false},       {"Maker", "Maker", 30, false},
        {"Paint", "Paint", 46, false},     {"Product No.", "ProdNo", 28, false},
        {"GPC No", "GPCNo", 22, false},    {"Type", "Type", 38, false},
        {"Colour", "Colour", 31, false},   {"Size", "Size", 11, false},
        {"Cost", "Cost", 16, true},        {"GST", "GST", 14, true},
        {"Total", "TotCost", 18, true},
    };
    Band &head = report.columnHeader().height(7);
    Band &detail = report.detail().height(5);
    double x = 0;
    for (const Column &c : columns) {
        // A heading and its field share x and width, so they line up. The number columns are
        // right-aligned, and their values show two decimals.
        auto &title = head.text(x, 1, c.width - 1, 5, QString::fromLatin1(c.heading)).bold();
        auto &value = detail.field(x, 0.3, c.width - 1, 4.5, QString::fromLatin1(c.field));
        if (c.number) {
            title.right();
            value.right().decimals(2);
        }
        x += c.width;
    }
    // The rule under the headings runs the whole print width, not just the 276 units the columns
    // use.
    head.hline(0, 6.5, report.printWidth());

    const double width = report.printWidth();
    Furniture::totalRecords(report, 9);
    report.summary().hline(0, 0.5, width);
    report.summary().hline(0, 7.5, width);

    // rows is a local whose address the report keeps, so the report is launched while rows is
    // still in scope.
    DatasetSource rows(paints);
    report.source(&rows);
    launchReport(main, form, report);
}

} // namespace Brelvan
