/*
 * Converts between box text and numbers. numberOf and wholeNumberOf parse text or throw
 * ConversionError. fixedText, currencyText and generalText format numbers, and the first two round
 * halves away from zero first.
 */
#include "trade/tradetext.h"

#include "data/formats.h"

#include <QLocale>

#include <cmath>

namespace Brelvan {

double numberOf(const QString &text)
{
    const QString t = text.trimmed();
    bool ok = false;
    double v = t.toDouble(&ok);
    // The C-locale parse, with a point separator, is tried before the system locale, so "943.8"
    // reads everywhere. isfinite rejects any infinity or NaN that a parse accepts.
    if (!ok)
        v = QLocale().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        throw ConversionError(
            QStringLiteral("'%1' is not a valid floating point value").arg(text).toStdString());
    return v;
}

int wholeNumberOf(const QString &text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    if (!ok)
        throw ConversionError(
            QStringLiteral("'%1' is not a valid integer value").arg(text).toStdString());
    return v;
}

QString fixedText(double value, int decimals)
{
    return QString::number(roundHalfAway(value, decimals), 'f', decimals);
}

QString currencyText(double value, int decimals)
{
    return moneyLocale().toCurrencyString(roundHalfAway(value, decimals), QString(), decimals);
}

QString generalText(double value)
{
    // Uses 15 significant digits in the %g style, so 943.80 prints as 943.8 and 944.0 as 944.
    return QString::number(value, 'g', 15);
}

} // namespace Brelvan
