/*
 * Table-driven tests that check how typed text becomes a number or a date under a rule or format,
 * and how a refusal is worded. Each `_data` slot builds rows of input, rule or format, and the
 * expected outcome. Its matching slot fetches one row, calls `readNumber` or `readDate`, and
 * compares the `ReadText` result's `empty`, `refused()`, `value` and the start of its `reason`.
 * The last two slots test the wrappers that name a box and throw `ValueRefused`: `numberIn`,
 * `requiredNumberIn` and `fieldValueIn`. They also test how `refusalMessage` shortens long text or
 * text with line breaks.
 */
#include "platform/table/tabledef.h"
#include "platform/table/valuetext.h"

#include <QtTest>

#include <cmath>

using namespace Brelvan::Table;

// `QTest::addColumn` and `QFETCH` only take registered metatypes, so without this line
// `NumberRule` could not be a data column.
Q_DECLARE_METATYPE(Brelvan::Table::NumberRule)

class TestValueText : public QObject
{
    Q_OBJECT

private slots:
    void numbers_data();
    void numbers();
    void dates_data();
    void dates();
    void messageNamesTheBoxAndTheValue();
    void fieldValues();
};

void TestValueText::numbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<NumberRule>("rule");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("reason"); // the start of the reason when refused

    const NumberRule money = NumberRule::money();
    const NumberRule number = NumberRule::number();
    const NumberRule gst = NumberRule::gstRate();
    const NumberRule held = NumberRule::withHeldRate();
    const NumberRule pct = NumberRule::percentage();
    // The range of a 16-bit signed integer. Rows below accept "12" and "12.0", and refuse "12.5"
    // and "32768".
    const NumberRule small = NumberRule::whole(-32768, 32767);
    // Accepted rows carry an empty reason. Refused rows carry 0.0, which `numbers()` never
    // compares because it only checks `value` when a row is accepted.
    auto ok = [](const char *name, const QString &t, NumberRule r, double v) {
        QTest::newRow(name) << t << r << true << v << QString();
    };
    auto no = [](const char *name, const QString &t, NumberRule r, const char *why) {
        QTest::newRow(name) << t << r << false << 0.0 << QString::fromLatin1(why);
    };
    ok("plain", "1234.5", money, 1234.5);
    // Commas are taken only as thousands groups of exactly three digits. "1,234.50" passes, while
    // "1,5", "1,23" and "1,2345" are refused further down.
    ok("grouped", "1,234.50", money, 1234.5);
    ok("dollars", "$1,234.50", money, 1234.5);
    ok("two groups", "12,345,678", number, 12345678);
    ok("minus", "-5", money, -5);
    ok("minus dollars", "-$5.00", money, -5);
    ok("dollars minus", "$-5.00", money, -5);
    // Parentheses mean a negative amount only under the money rule. "(5)" under the GST rule is
    // refused further down.
    ok("parentheses", "(5.00)", money, -5);
    ok("plus", "+5", number, 5);
    ok("blanks", "  42  ", number, 42);
    ok("leading point", ".5", number, 0.5);
    ok("trailing point", "5.", number, 5);
    ok("exponent", "1.5e3", number, 1500);
    // A trillion is the largest money value accepted. One more, "1000000000001", is refused as out
    // of range.
    ok("largest amount", "1000000000000", money, 1e12);
    ok("refund", "-100", money, -100);
    ok("rate", "10", gst, 10);
    ok("rate with percent", "10%", gst, 10);
    ok("rate 0", "0", gst, 0);
    ok("rate 100", "100", gst, 100);
    ok("withheld 99.9", "99.9", held, 99.9);
    ok("percentage over 100", "150", pct, 150);
    ok("whole", "12", small, 12);
    ok("whole written with a point", "12.0", small, 12);
    // "-0" must come back as plain zero. `numbers()` checks the sign bit as well, because -0.0
    // compares equal to 0.
    ok("minus zero", "-0", money, 0);

    no("nan", "nan", money, "is not a number");
    no("NaN", "NaN", number, "is not a number");
    no("inf", "inf", money, "is not a number");
    no("minus inf", "-inf", money, "is not a number");
    no("infinity", "Infinity", gst, "is not a number");
    no("letter after", "12a", money, "is not a number");
    no("letters", "abc", number, "is not a number");
    no("two points", "1.2.3", number, "is not a number");
    no("lone sign", "-", number, "is not a number");
    no("lone dollar", "$", money, "is not a number");
    // A comma whose group is not three digits long gets the longer reason that tells the user to
    // use a point.
    no("comma decimal", "1,5", money, "is not a number: use a point");
    no("short group", "1,23", number, "is not a number: use a point");
    no("long group", "1,2345", number, "is not a number: use a point");
    no("group after point", "1.234,5", number, "is not a number");
    no("hex", "0x10", number, "is not a number");
    no("date in a number box", "31/02/2026", money, "is not a number");
    no("dollar on a number", "$5", number, "is not a number");
    no("percent on money", "5%", money, "is not a number");
    no("parentheses on a rate", "(5)", gst, "is not a number");
    no("two signs", "--5", number, "is not a number");
    no("huge", "1e308", money, "is out of range");
    no("over a trillion", "1000000000001", money, "is out of range");
    no("huge negative", "-1e13", number, "is out of range");
    // Ten thousand nines are still digits, so the reason is "out of range" rather than "not a
    // number".
    no("10000 digits", QString(10000, QLatin1Char('9')), money, "is out of range");
    no("beyond a double", "1e400", number, "is out of range");
    // The reason goes on to name the rule's range, here 0 to 100 for GST.
    no("negative rate", "-100", gst, "is out of range: a GST rate is from 0 to 100");
    no("rate over 100", "100.01", gst, "is out of range");
    no("withheld 100", "100", held, "is out of range");
    no("withheld negative", "-1", held, "is out of range");
    no("fraction of a whole", "12.5", small, "is not a whole number");
    no("whole too big", "32768", small, "is out of range: a whole number from -32,768 to 32,767");
}

void TestValueText::numbers()
{
    QFETCH(QString, text);
    QFETCH(NumberRule, rule);
    QFETCH(bool, accepted);
    QFETCH(double, value);
    QFETCH(QString, reason);
    const ReadText<double> r = readNumber(text, rule);
    // Every row has non-blank text, so `empty` must be false. Blank input is reported through
    // `empty`, not as a refusal.
    QVERIFY(!r.empty);
    QCOMPARE(!r.refused(), accepted);
    if (accepted) {
        QCOMPARE(r.value, value);
        // The check passes if the sign bit is clear or the value is non-zero. So only a result of
        // -0.0 fails here, for example on the "minus zero" row.
        QVERIFY(!std::signbit(r.value) || r.value != 0);
    } else {
        // Only the start of the reason is compared, so a row may give just the stem. On failure,
        // `QVERIFY2` prints the whole reason.
        QVERIFY2(r.reason.startsWith(reason), qPrintable(r.reason));
    }
}

void TestValueText::dates_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QDate>("date");   // invalid: refused
    QTest::addColumn<QString>("reason");

    const QString dmy = QStringLiteral("dd/MM/yyyy");
    const QString mdy = QStringLiteral("MM/dd/yyyy");
    // The same text gives different dates by format. Under dd/MM "03/04/2026" is 3 April; under
    // MM/dd (next row) it is 4 March.
    QTest::newRow("dmy") << "03/04/2026" << dmy << QDate(2026, 4, 3) << QString();
    QTest::newRow("mdy") << "03/04/2026" << mdy << QDate(2026, 3, 4) << QString();
    QTest::newRow("one digit") << "3/4/2026" << dmy << QDate(2026, 4, 3) << QString();
    QTest::newRow("blanks") << " 28/02/2026 " << dmy << QDate(2026, 2, 28) << QString();
    QTest::newRow("leap day") << "29/02/2024" << dmy << QDate(2024, 2, 29) << QString();
    // Year-month-day text is read even when the format given is MM/dd/yyyy.
    QTest::newRow("iso") << "2026-02-28" << mdy << QDate(2026, 2, 28) << QString();
    // The reason names the month, the year and the missing day. The same text gets the same reason
    // under either format order.
    QTest::newRow("31 February") << "31/02/2026" << dmy << QDate()
                                 << "is not a date: February 2026 has no day 31";
    QTest::newRow("31 February mdy") << "02/31/2026" << mdy << QDate()
                                     << "is not a date: February 2026 has no day 31";
    QTest::newRow("no leap day") << "29/02/2025" << dmy << QDate()
                                 << "is not a date: February 2025 has no day 29";
    QTest::newRow("zeros") << "00/00/0000" << dmy << QDate()
                           << "is not a date: there is no year 0";
    QTest::newRow("month 13") << "01/13/2026" << dmy << QDate()
                              << "is not a date: there is no month 13";
    QTest::newRow("day 0") << "00/01/2026" << dmy << QDate()
                           << "is not a date: January 2026 has no day 0";
    // A two-digit year is refused. The reason spells the format in lower case, "dd/mm/yyyy", even
    // though the format string is "dd/MM/yyyy".
    QTest::newRow("two-digit year") << "1/2/26" << dmy << QDate()
                                    << "is not a date: type it as dd/mm/yyyy";
    QTest::newRow("words") << "nan" << mdy << QDate()
                           << "is not a date: type it as mm/dd/yyyy";
    QTest::newRow("number") << "-100" << dmy << QDate() << "is not a date";
    QTest::newRow("trailing text") << "1/2/2026x" << dmy << QDate() << "is not a date";
}

void TestValueText::dates()
{
    QFETCH(QString, text);
    QFETCH(QString, format);
    QFETCH(QDate, date);
    QFETCH(QString, reason);
    const ReadText<QDate> r = readDate(text, format);
    QVERIFY(!r.empty);
    // An invalid `QDate` in a row marks a refusal. That case is checked through the reason's start
    // alone.
    if (date.isValid()) {
        QVERIFY2(!r.refused(), qPrintable(r.reason));
        QCOMPARE(r.value, date);
    } else {
        QVERIFY2(r.reason.startsWith(reason), qPrintable(r.reason));
    }
}

void TestValueText::messageNamesTheBoxAndTheValue()
{
    // Text of blanks alone counts as empty, not as refused.
    QVERIFY(readNumber(QStringLiteral("   "), NumberRule::money()).empty);
    QVERIFY(readDate(QString(), QStringLiteral("dd/MM/yyyy")).empty);
    // `numberIn` gives `std::nullopt` for empty text instead of throwing.
    QCOMPARE(numberIn(QStringLiteral("Tax%"), QString(), NumberRule::gstRate()), std::nullopt);

    try {
        // Refused text throws. The message is the box name, a colon, the text in quotes, the
        // reason and a full stop, and `box()` and `code()` are set to match.
        numberIn(QStringLiteral("Tax%"), QStringLiteral("inf"), NumberRule::gstRate());
        QFAIL("inf was taken");
    } catch (const ValueRefused &e) {
        QCOMPARE(e.message(), QStringLiteral("Tax%: \"inf\" is not a number."));
        QCOMPARE(e.code(), EngineError::Code::Value);
        QCOMPARE(e.box(), QStringLiteral("Tax%"));
    }
    // Unlike `numberIn`, `requiredNumberIn` throws when the text is empty.
    QVERIFY_THROWS_EXCEPTION(ValueRefused,
                             requiredNumberIn(QStringLiteral("Award"), {}, NumberRule::money()));
    // a long paste is shortened; a line break does not break the message
    const QString digits(10000, QLatin1Char('9'));
    const QString m = refusalMessage(QStringLiteral("Summary"), digits, QStringLiteral("is out"));
    // 10000 characters shrink to fewer than 100. The message then states how many characters were
    // typed.
    QVERIFY(m.size() < 100);
    QVERIFY(m.contains(QStringLiteral("(10000 characters)")));
    // The line break becomes a space, so the message stays on one line.
    QCOMPARE(refusalMessage(QStringLiteral("Date"), QStringLiteral("1\n2"), QStringLiteral("x")),
             QStringLiteral("Date: \"1 2\" x."));
}

void TestValueText::fieldValues()
{
    const QString dmy = QStringLiteral("dd/MM/yyyy");
    const FieldDef money{QStringLiteral("Bank"), FieldType::Money};
    const FieldDef ref{QStringLiteral("Ref"), FieldType::SmallInt};
    const FieldDef date{QStringLiteral("Date"), FieldType::Date};
    const FieldDef text{QStringLiteral("Bus"), FieldType::Text, 10};
    // The field's type picks the reader. Money gives a double, `SmallInt` gives an int, Date uses
    // the given format, and Text passes "12a" through unchanged. The first argument is the box
    // name used in messages, which need not match the field name.
    QCOMPARE(fieldValueIn("Summary", "$1,234.50", money, dmy), QVariant(1234.5));
    QCOMPARE(fieldValueIn("Inv No", "12", ref, dmy), QVariant(12));
    QCOMPARE(fieldValueIn("Date", "3/4/2026", date, dmy), QVariant(QDate(2026, 4, 3)));
    QCOMPARE(fieldValueIn("Bus", "12a", text, dmy), QVariant(QStringLiteral("12a")));
    // Empty text gives an invalid `QVariant` rather than a refusal.
    QVERIFY(!fieldValueIn("Summary", "", money, dmy).isValid());
    // 40000 is beyond the `SmallInt` range of -32768 to 32767, so it throws.
    QVERIFY_THROWS_EXCEPTION(ValueRefused, fieldValueIn("Inv No", "40000", ref, dmy));
    QVERIFY_THROWS_EXCEPTION(ValueRefused, fieldValueIn("Date", "31/02/2026", date, dmy));
}

// Runs with a `QCoreApplication`, since these tests need no widgets.
QTEST_GUILESS_MAIN(TestValueText)
#include "tst_valuetext.moc"
