#pragma once

#include "platform/table/engineerror.h"

#include <QDate>
#include <QString>
#include <QVariant>

#include <optional>

namespace Brelvan::Table {

struct FieldDef;

// What a typed number must be: its kind decides the signs, symbols and range it may have.
struct NumberRule
{
    enum class Kind {
        Money,        // "$1,234.50", "(5.00)"; within 1e12 either way
        Number,       // a plain number within 1e12 either way
        Percentage,   // "12.5" or "12.5%"; within 1e12 either way
        GstRate,      // a percentage from 0 to 100
        WithHeldRate, // a percentage from 0 to under 100 (what is withheld leaves something)
        Whole,        // a whole number from min to max
    };
    Kind kind = Kind::Number;
    qint64 min = 0;
    qint64 max = 0;

    static NumberRule money() { return {Kind::Money}; }
    static NumberRule number() { return {Kind::Number}; }
    static NumberRule percentage() { return {Kind::Percentage}; }
    static NumberRule gstRate() { return {Kind::GstRate}; }
    static NumberRule withHeldRate() { return {Kind::WithHeldRate}; }
    static NumberRule whole(qint64 min, qint64 max) { return {Kind::Whole, min, max}; }
};

// The rule a number field's values keep to (money, a plain number, or the whole numbers its
// width holds); a plain number for any other field.
NumberRule ruleOf(const FieldDef &field);

// A typed text as read: empty (no value, which is not a fault), a value, or refused with the
// reason ("is not a number").
template<typename T>
struct ReadText
{
    bool empty = false;
    T value{};
    QString reason;

    bool refused() const { return !reason.isEmpty(); }
};

// The number a typed text stands for under rule. Takes "1234.5", "1,234.50" (groups of three
// only), "$1,234.50" and "(5.00)" for money, "-5", "+5", blanks around, "10%" for the
// percentages; refuses anything else ("nan", "12a", "1,5", figures out of the rule's range).
ReadText<double> readNumber(const QString &text, const NumberRule &rule);
// The date a typed text stands for in the short date format dateFormat ("dd/MM/yyyy" or
// "MM/dd/yyyy"; one- or two-digit day and month, four-digit year), or as yyyy-mm-dd.
ReadText<QDate> readDate(const QString &text, const QString &dateFormat);

// The message of a refused value: the box (a caption or a column title), the value as typed
// (a long one shortened) and the reason.
QString refusalMessage(const QString &box, const QString &text, const QString &reason);

// A typed value the program will not store or work with. Its message is refusalMessage().
class ValueRefused : public EngineError
{
public:
    ValueRefused(const QString &box, const QString &text, const QString &reason);

    QString box() const { return m_box; }
    QString text() const { return m_text; }

private:
    QString m_box;
    QString m_text;
};

// The number in box's text; nothing when the text is empty. Throws ValueRefused otherwise.
std::optional<double> numberIn(const QString &box, const QString &text, const NumberRule &rule);
// The same where the box must hold a number: empty text is refused too.
double requiredNumberIn(const QString &box, const QString &text, const NumberRule &rule);
// The date in box's text; nothing when the text is empty. Throws ValueRefused otherwise.
std::optional<QDate> dateIn(const QString &box, const QString &text, const QString &dateFormat);
// Typed text as a value of field: a number by the field's rule, a date in dateFormat, the text
// itself for a text field; an invalid QVariant when empty. Throws ValueRefused naming box.
QVariant fieldValueIn(const QString &box, const QString &text, const FieldDef &field,
                      const QString &dateFormat);

} // namespace Brelvan::Table
