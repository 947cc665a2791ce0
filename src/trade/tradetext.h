#pragma once

#include <QString>

#include <stdexcept>

namespace Brelvan {

// A box's text that is not the number it must be; its message is the standard conversion
// error ("'abc' is not a valid floating point value").
class ConversionError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The number a box's text stands for, as an edit reads one (blanks around it allowed, the
// system's or the point decimal separator); throws ConversionError otherwise, also when empty.
double numberOf(const QString &text);
// The whole number a box's text stands for; throws ConversionError for anything else.
int wholeNumberOf(const QString &text);

// value with a fixed number of decimals, halves away from zero ("50.00", "157").
QString fixedText(double value, int decimals);
// value in the currency format with a number of decimals ("$943.80", "$944").
QString currencyText(double value, int decimals);
// value in the general number format: no trailing zeros ("944", "943.8").
QString generalText(double value);

} // namespace Brelvan
