/*
 * Helpers that the quote and job report forms share to read the record being printed, each reading
 * values by field name through RenderState::value. text formats a field according to its variant
 * type and number reads it as a double. addressLines lays out the postal address, and letterhead
 * sets the report's date format and draws the owner block.
 */
#include "trade/tradereport.h"

#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/report.h"
#include "reports/postaladdress.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"
#include "trade/tradetext.h"

namespace Brelvan::TradeReport {

QString text(const RenderState &state, const char *field)
{
    const QVariant v = state.value(QLatin1String(field));
    if (v.isNull())
        return {};
    // The format follows the variant's type. An Int 3 prints as "3" and a double 943.8 as "943.8",
    // both through generalText. Dates use the short date format, and any other type, such as a
    // string, prints as is.
    switch (v.metaType().id()) {
    case QMetaType::QDate:
        return shortDate(v.toDate());
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
        return generalText(v.toDouble());
    default:
        return v.toString();
    }
}

double number(const RenderState &state, const char *field)
{
    return state.value(QLatin1String(field)).toDouble();
}

QStringList addressLines(const RenderState &state)
{
    const PostalAddress a = postalAddress([&state](const QString &field) {
        return state.value(field).toString();
    });
    // The third line joins state and postcode with one space, so an empty state gives a line that
    // starts with a space.
    return {a.street, a.city, a.state + QLatin1Char(' ') + a.zip};
}

void letterhead(Report &report, Band &band, MainAccess &main, const QString &formClass)
{
    report.dateFormat(shortDateFormat());
    Furniture::ownerBlock(report, band, ownerDetails(main),
                          main.values().programFolder + QStringLiteral("Logo.JPG"),
                          ownerVariantOf(formClass));
}

} // namespace Brelvan::TradeReport
