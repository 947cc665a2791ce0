/*
 * Lays out a sheet of ten identical business cards, two across and five down, on one detail band
 * 260.1 high. Each card gets the logo at its lower left and nine right-aligned lines from
 * businessCardLines. The first three lines use the Co, Services and OwnerName fonts, and the
 * remaining six share CoDet. With cutting lines, four horizontal rules and one vertical rule are
 * drawn between the cards. previewBusinessCards builds the sheet and launches it under the form
 * class that matches the choice.
 */
#include "clients/businesscards.h"

#include "clients/printouttexts.h"
#include "data/appvalues.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

const double cardLefts[] = {0.0, 90.0};
const double cardTops[] = {0.0, 50.3, 100.5, 150.8, 201.1};
// the nine lines' tops, and where the card's text is right-aligned to
const double lineTops[] = {3.7, 10.1, 14.6, 21.7, 26.5, 31.2, 36.2, 41.0, 46.0};
constexpr double textRight = 84.7;

QString formClass(bool cuttingLines)
{
    return cuttingLines ? QStringLiteral("TBusCdForm2") : QStringLiteral("TBusCdForm");
}

} // namespace

void buildBusinessCards(Report &report, MainAccess &main, bool cuttingLines)
{
    report.margins(QMarginsF(21, 15, 15, 21));
    const OwnerDetails owner = ownerDetails(main);
    // filled once: every card is the same
    const auto lines = businessCardLines(owner);
    const FontChoice fonts[] = {main.ownerFont(QStringLiteral("Co")),
                                main.ownerFont(QStringLiteral("Services")),
                                main.ownerFont(QStringLiteral("OwnerName")),
                                main.ownerFont(QStringLiteral("CoDet"))};
    const QString logo = main.values().programFolder + QStringLiteral("Logo.JPG");

    Band &sheet = report.detail().height(260.1);
    for (const double top : cardTops) {
        for (const double left : cardLefts) {
            sheet.image(left + 4.2, top + 14.8, 39.7, 29.9, logo).name(QStringLiteral("Logo"));
            for (int i = 0; i < 9; ++i) {
                const FontChoice &f = fonts[qMin(i, 3)];
                const double h = i < 3 ? 6.5 : 4.5;
                // Each text box runs from the card's left edge for 84.7, so right alignment ends
                // every line at left + 84.7, which is 174.7 on the second column. A font with no
                // valid colour prints black.
                sheet.text(left, top + lineTops[i], textRight, h, lines.at(i))
                    .font(f.font)
                    .colour(f.color.isValid() ? f.color : QColor(Qt::black))
                    .right();
            }
        }
    }
    if (cuttingLines) {
        const double width = 180.2;
        for (const double y : {50.5, 100.8, 151.1, 201.3})
            sheet.hline(0, y, width);
        sheet.vline(88.6, 0, 260.1);
    }
}

void previewBusinessCards(MainAccess &main, bool cuttingLines)
{
    Report report;
    buildBusinessCards(report, main, cuttingLines);
    launchReport(main, formClass(cuttingLines), report);
}

} // namespace Brelvan
