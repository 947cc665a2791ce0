/*
 * Turns typed text into numbers and dates for the table engine, and turns a refusal into an
 * exception with a readable message. readNumber first strips the signs and symbols around the
 * figures with bareFigures. It then checks what is left against a plain or a grouped pattern,
 * converts it, and tests the result with outOfRange under the NumberRule. readDate takes a short
 * form, whose day and month order comes from the date format, or year-month-day. Both return a
 * ReadText that is empty, holds a value, or carries a reason; numberIn, dateIn and fieldValueIn
 * turn a reason into a ValueRefused whose message refusalMessage builds.
 */
#include "platform/table/valuetext.h"

#include "platform/table/tabledef.h"

#include <QRegularExpression>

#include <cmath>

namespace Brelvan::Table {

namespace {

// Past this no amount or rate of a trade business goes; beyond it lie typing slips and
// figures that overflow the sums made from them.
constexpr double largest = 1e12;

// Every "not a number" reason starts with this; the comma case in readNumber adds an explanation
// after it.
const QString notANumber = QStringLiteral("is not a number");

// True only for the three kinds that may end in a percent sign; Money, Number and Whole may not.
bool isRate(NumberRule::Kind kind)
{
    return kind == NumberRule::Kind::Percentage || kind == NumberRule::Kind::GstRate
           || kind == NumberRule::Kind::WithHeldRate;
}

// Writes n with a comma before each group of three figures counted from the right. Inserting from
// the right keeps the earlier positions valid, and stopping at 0 means no leading comma. Example:
// "2147483648" gets commas at 7, 4 and 1, giving "2,147,483,648".
QString groupedWhole(qint64 n)
{
    QString digits = QString::number(n < 0 ? -n : n);
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return n < 0 ? QLatin1Char('-') + digits : digits;
}

// Why value is outside rule's range; empty when it is inside.
QString outOfRange(double value, const NumberRule &rule)
{
    // Whole takes its bounds from rule.min and rule.max; every other kind has fixed limits.
    switch (rule.kind) {
    case NumberRule::Kind::Money:
        if (std::abs(value) > largest)
            return QStringLiteral("is out of range: an amount is at most "
                                  "1,000,000,000,000 either way");
        break;
    case NumberRule::Kind::Number:
    case NumberRule::Kind::Percentage:
        if (std::abs(value) > largest)
            return QStringLiteral("is out of range: a number is at most "
                                  "1,000,000,000,000 either way");
        break;
    case NumberRule::Kind::GstRate:
        if (value < 0 || value > 100)
            return QStringLiteral("is out of range: a GST rate is from 0 to 100");
        break;
    case NumberRule::Kind::WithHeldRate:
        // Unlike a GST rate, 100 itself is refused here.
        if (value < 0 || value >= 100)
            return QStringLiteral("is out of range: a rate of tax withheld is 0 or more and "
                                  "below 100");
        break;
    case NumberRule::Kind::Whole:
        // Checked before the bounds, so 2.5 gets the whole-number reason rather than a range one.
        if (value != std::trunc(value))
            return QStringLiteral("is not a whole number");
        // Example: the SmallInt rule refuses 40000 with "from -32,768 to 32,767".
        if (value < double(rule.min) || value > double(rule.max))
            return QStringLiteral("is out of range: a whole number from %1 to %2")
                .arg(groupedWhole(rule.min), groupedWhole(rule.max));
        break;
    }
    return {};
}

// The text with what may surround the figures taken away: parentheses (a negative amount),
// a sign, a dollar sign, a percent sign. Empty when what is left cannot be a number.
QString bareFigures(QString t, const NumberRule &rule, bool *negative)
{
    *negative = false;
    if (t.startsWith(QLatin1Char('(')) && t.endsWith(QLatin1Char(')'))) {
        // For any other kind the result is empty, which readNumber refuses as not a number.
        if (rule.kind != NumberRule::Kind::Money)
            return {};
        *negative = true;
        // negative is now set, so the loop below takes no sign; "(-5)" and "(+5)" keep their sign
        // in the text and fail the patterns.
        t = t.mid(1, t.size() - 2).trimmed();
    }
    // The percent sign comes off before the leading symbols are taken, so "-12.5%" reads as -12.5
    // for a rate.
    if (isRate(rule.kind) && t.endsWith(QLatin1Char('%')))
        t = t.chopped(1).trimmed();
    bool signSeen = false;
    bool dollarSeen = false;
    // "-$5", "$-5", "+5": a sign and a dollar sign in either order, once each
    while (!t.isEmpty()) {
        const QChar c = t.at(0);
        // A second sign, as in "--5", stops the loop and stays in the text, where the patterns
        // refuse it.
        if ((c == QLatin1Char('-') || c == QLatin1Char('+')) && !signSeen && !*negative) {
            signSeen = true;
            *negative = c == QLatin1Char('-');
        } else if (c == QLatin1Char('$') && !dollarSeen && rule.kind == NumberRule::Kind::Money) {
            dollarSeen = true;
        } else {
            break;
        }
        // Blanks between the symbols and the figures are allowed: "- $ 5" reads as -5 for money.
        t = t.mid(1).trimmed();
    }
    return t;
}

} // namespace

// Only Money, SmallInt and Integer get rules of their own; a Float, and any other type, gets a
// plain number within 1e12.
NumberRule ruleOf(const FieldDef &field)
{
    switch (field.type) {
    case FieldType::Money:
        return NumberRule::money();
    case FieldType::SmallInt:
        return NumberRule::whole(-32768, 32767);
    case FieldType::Integer:
        return NumberRule::whole(-2147483648LL, 2147483647LL);
    default:
        return NumberRule::number();
    }
}

ReadText<double> readNumber(const QString &text, const NumberRule &rule)
{
    ReadText<double> r;
    const QString t = text.trimmed();
    // Blank text is empty rather than refused; requiredNumberIn refuses it itself.
    if (t.isEmpty()) {
        r.empty = true;
        return r;
    }
    bool negative = false;
    const QString figures = bareFigures(t, rule, &negative);
    // plain digits, or digits in groups of three; a decimal point; an exponent
    static const QRegularExpression plain(
        QStringLiteral("^(?:[0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)(?:[eE][-+]?[0-9]+)?$"));
    // The grouped form takes no exponent, so "1,234e5" is refused.
    static const QRegularExpression grouped(
        QStringLiteral("^[0-9]{1,3}(?:,[0-9]{3})+(?:\\.[0-9]*)?$"));
    QString digits;
    if (plain.match(figures).hasMatch()) {
        digits = figures;
    } else if (grouped.match(figures).hasMatch()) {
        digits = figures;
        digits.remove(QLatin1Char(','));
    } else if (figures.contains(QLatin1Char(','))
               && QRegularExpression(QStringLiteral("^[0-9,]*\\.?[0-9]*$"))
                      .match(figures)
                      .hasMatch()) {
        // Reached for text made only of figures, commas and at most one point that is not in
        // groups of three, such as "1,5" or "12,34.5".
        r.reason = notANumber
                   + QStringLiteral(": use a point for decimals and commas only between groups "
                                    "of three figures, as in 1,234.50");
        return r;
    } else {
        r.reason = notANumber;
        return r;
    }
    bool ok = false;
    double v = digits.toDouble(&ok);
    if (!ok)
        v = HUGE_VAL; // past what a double holds: the pattern lets nothing else through
    // The sign goes on after conversion, so the range checks see the signed value; for money,
    // "(5.00)" gives -5.
    if (negative)
        v = -v;
    const QString range = outOfRange(v, rule);
    if (!range.isEmpty()) {
        r.reason = range;
        return r;
    }
    r.value = v + 0.0; // no negative zero
    return r;
}

ReadText<QDate> readDate(const QString &text, const QString &dateFormat)
{
    ReadText<QDate> r;
    const QString t = text.trimmed();
    if (t.isEmpty()) {
        r.empty = true;
        return r;
    }
    const qsizetype monthAt = dateFormat.indexOf(QLatin1Char('M'));
    // The day comes first unless the format has an M before its first d; a format with no M counts
    // as day first. Example: in "MM/dd/yyyy" the M is at 0 and the d at 3, so the month is read
    // first.
    const bool dayFirst = monthAt < 0 || dateFormat.indexOf(QLatin1Char('d')) < monthAt;
    // Used only in the hint of the refusal.
    const QString form = dayFirst ? QStringLiteral("dd/mm/yyyy") : QStringLiteral("mm/dd/yyyy");
    static const QRegularExpression shortForm(
        QStringLiteral("^([0-9]{1,2})/([0-9]{1,2})/([0-9]{4})$"));
    static const QRegularExpression isoForm(
        QStringLiteral("^([0-9]{4})-([0-9]{1,2})-([0-9]{1,2})$"));
    int year = 0, month = 0, day = 0;
    // Both forms need a four-digit year, so "1/2/24" is refused with the hint.
    if (const auto m = shortForm.match(t); m.hasMatch()) {
        day = m.captured(dayFirst ? 1 : 2).toInt();
        month = m.captured(dayFirst ? 2 : 1).toInt();
        year = m.captured(3).toInt();
    } else if (const auto iso = isoForm.match(t); iso.hasMatch()) {
        year = iso.captured(1).toInt();
        month = iso.captured(2).toInt();
        day = iso.captured(3).toInt();
    } else {
        r.reason = QStringLiteral("is not a date: type it as ") + form;
        return r;
    }
    // QDate checks the day against the length of the month, leap years included.
    const QDate date(year, month, day);
    if (date.isValid()) {
        r.value = date;
        return r;
    }
    // The reason names the first thing that is wrong: a year of 0 (typed as "0000"), then a month
    // outside 1 to 12, and otherwise a day the month does not have, such as 31 in a month of 30
    // days.
    if (year < 1)
        r.reason = QStringLiteral("is not a date: there is no year 0");
    else if (month < 1 || month > 12)
        r.reason = QStringLiteral("is not a date: there is no month %1").arg(month);
    else
        r.reason = QStringLiteral("is not a date: %1 has no day %2")
                       .arg(QDate(year, month, 1).toString(QStringLiteral("MMMM yyyy")))
                       .arg(day);
    return r;
}

QString refusalMessage(const QString &box, const QString &text, const QString &reason)
{
    QString shown = text;
    // a pasted page or a line break must not swamp or break the message
    for (QChar &c : shown) {
        // Tabs, line breaks and any other character that is not printable show as blanks.
        if (!c.isPrint())
            c = QLatin1Char(' ');
    }
    // A text over 40 characters keeps its first 24 and the length of the text as typed.
    if (shown.size() > 40)
        shown = shown.left(24) + QStringLiteral("... (%1 characters)").arg(text.size());
    return QStringLiteral("%1: \"%2\" %3.").arg(box, shown, reason);
}

// Keeps the box and the text as typed beside the message, for handlers that need to know which box
// was refused.
ValueRefused::ValueRefused(const QString &box, const QString &text, const QString &reason)
    : EngineError(refusalMessage(box, text, reason), Code::Value), m_box(box), m_text(text)
{}

std::optional<double> numberIn(const QString &box, const QString &text, const NumberRule &rule)
{
    const ReadText<double> r = readNumber(text, rule);
    // The reason is checked first; readNumber never sets a reason and empty together.
    if (r.refused())
        throw ValueRefused(box, text, r.reason);
    if (r.empty)
        return std::nullopt;
    return r.value;
}

double requiredNumberIn(const QString &box, const QString &text, const NumberRule &rule)
{
    const std::optional<double> v = numberIn(box, text, rule);
    if (!v)
        throw ValueRefused(box, text, QStringLiteral("is empty: a number is needed"));
    return *v;
}

std::optional<QDate> dateIn(const QString &box, const QString &text, const QString &dateFormat)
{
    const ReadText<QDate> r = readDate(text, dateFormat);
    if (r.refused())
        throw ValueRefused(box, text, r.reason);
    if (r.empty)
        return std::nullopt;
    return r.value;
}

QVariant fieldValueIn(const QString &box, const QString &text, const FieldDef &field,
                      const QString &dateFormat)
{
    if (field.type == FieldType::Date) {
        const std::optional<QDate> d = dateIn(box, text, dateFormat);
        return d ? QVariant(*d) : QVariant();
    }
    if (field.isNumber()) {
        const std::optional<double> v = numberIn(box, text, ruleOf(field));
        if (!v)
            return {};
        // ruleOf has already refused fractions and figures beyond these types' widths, so the
        // conversion to int keeps the value.
        if (field.type == FieldType::SmallInt || field.type == FieldType::Integer)
            return int(*v);
        return *v;
    }
    // Text is kept as typed, untrimmed: only a text of no characters is empty, so one of blanks
    // alone is stored.
    return text.isEmpty() ? QVariant() : QVariant(text);
}

} // namespace Brelvan::Table
