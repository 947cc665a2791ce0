/*
 * Builds texts and records from one client record: a contact-and-notes text, diary lines, a
 * listing of code groups and an income record, together with the birthday rule and the pay
 * calculation. Fields are read through clientText. The part helper drops a label and its
 * separators when the field is empty, so missing fields leave no stray captions. Numbers in text
 * are parsed in the C locale, and money is rounded half away from zero to two decimals.
 */
#include "clients/clienttexts.h"

#include "data/formats.h"

#include <QLocale>

namespace Brelvan {

namespace {

const QString crlf = QStringLiteral("\r\n");

QString field(const ClientRecord &c, const char *name)
{
    return clientText(c, QLatin1String(name));
}

// before + the field + after, or nothing when the field is empty
QString part(const ClientRecord &c, const char *before, const char *name, const char *after = "")
{
    const QString v = field(c, name);
    // For example, part(c, "of  ", "Company", "\r\n") gives "of  Acme\r\n" when Company is "Acme",
    // and an empty string when Company is empty.
    return v.isEmpty() ? QString() : QLatin1String(before) + v + QLatin1String(after);
}

bool isEmpty(const QVariant &v)
{
    // Invalid and null both count as empty; a zero value does not.
    return !v.isValid() || v.isNull();
}

std::optional<double> number(const QString &text)
{
    bool ok = false;
    // The C locale makes "12.5" parse whatever the user's locale is; "12,5" fails.
    const double d = QLocale::c().toDouble(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return d;
}

} // namespace

QString contactAndNotes(const ClientRecord &c, const QDateTime &now)
{
    return dateTimeText(now) + QStringLiteral("  ") + part(c, "", "FirstName", " ")
           + part(c, "", "Surname", "  ") + part(c, "of  ", "Company", "\r\n")
           + part(c, "Hphone : ", "Hphone", "  ") + part(c, "Wphone : ", "Wphone", "  ")
           + part(c, "Mobile : ", "Mobile", "  ") + part(c, "Email : ", "Email", "\r\n")
           + part(c, "Home Address :- ", "Haddress", "  ") + part(c, "", "Hsuburb", "  ")
           + part(c, "", "Hcity", "  ") + part(c, "", "Hstate", "  ")
           + part(c, "", "Hzip", "\r\n") + part(c, "Work Address :- ", "Waddress", "  ")
           + part(c, "", "Wsuburb", "  ") + part(c, "", "Wcity", "  ")
           + part(c, "", "Wstate", "  ") + part(c, "", "Wzip", "\r\n") + field(c, "Notes")
           + crlf + crlf;
}

QString diaryLines(const ClientRecord &c, const QDateTime &now)
{
    // The leading empty line, with the trailing one added below, makes the joined text start and
    // end with a CRLF.
    QStringList lines{QString()};
    lines << dateTimeText(now) + QStringLiteral("  ") + field(c, "FirstName")
                 + QLatin1Char(' ') + field(c, "Surname") + part(c, "  Hph: ", "Hphone")
                 + part(c, "  Cell: ", "Mobile") + part(c, "  Email: ", "Email")
                 + part(c, " of ", "Company") + part(c, "  Wph: ", "Wphone")
                 + part(c, "  Web: ", "Web");
    if (!field(c, "Service").isEmpty()) {
        const QVariant pay = c.value(QStringLiteral("Pay"));
        // Pay is shown with two decimals, so 80 becomes "Paid $80.00".
        lines << QStringLiteral("Service Rendered: ") + field(c, "Service")
                     + (isEmpty(pay) ? QString()
                                     : QStringLiteral("  Paid $")
                                           + QString::number(pay.toDouble(), 'f', 2))
                     + part(c, " on ", "PaidDate") + part(c, " by ", "PaidWay");
    }
    lines << QString();
    return lines.join(crlf);
}

bool birthdayTagged(const QDate &dob, const QDate &today)
{
    if (!dob.isValid())
        return false;
    if (dob.month() == today.month())
        return true;
    // December wraps to January: 12 % 12 + 1 = 1.
    const int nextMonth = today.month() % 12 + 1;
    // For example, on 23 December a DOB of 10 January is tagged and one of 20 January is not; on
    // 22 December only December birthdays count.
    return today.day() >= 23 && dob.month() == nextMonth && dob.day() <= 14;
}

QString codesListing(const QList<std::array<QString, 3>> &rows)
{
    QString t = QStringLiteral("Clients  Grouping :\r\nRecords\tCODE\t\tCAT\t\tGROUP\r\n\r\n");
    auto lineOf = [](int count, int width, const std::array<QString, 3> &r) {
        return QString::number(count).leftJustified(width) + QStringLiteral("\t\t")
               + r[0].leftJustified(8) + QStringLiteral("\t\t") + r[1].leftJustified(5)
               + QStringLiteral("\t\t") + r[2].leftJustified(8);
    };
    qsizetype start = 0;
    // The loop runs one step past the end to close the last run. For rows A, A, B it writes a
    // width-6 line with count 2 for A and then a width-4 line with count 1 for B, with no CRLF
    // after it. With no rows only the header is returned.
    for (qsizetype i = 1; i <= rows.size(); ++i) {
        if (i < rows.size() && rows.at(i) == rows.at(start))
            continue;
        // the last run's count is narrower and ends the text
        if (i == rows.size())
            t += lineOf(int(i - start), 4, rows.at(start));
        else
            t += lineOf(int(i - start), 6, rows.at(start)) + crlf;
        start = i;
    }
    return t;
}

std::optional<ClientPay> clientPay(double hours, const QString &rate, const QString &applyRate,
                                   QString *error)
{
    const auto r = number(rate);
    const auto a = number(applyRate);
    if (!r || !a) {
        if (error)
            *error = QStringLiteral("'%1' is not a valid floating point value")
                         .arg(r ? applyRate : rate);
        return std::nullopt;
    }
    // For example, rate "40", applyRate "10" and 2.5 hours give gross 100, pay 100.00 and an
    // applied amount of 10.00.
    const double gross = *r * hours;
    return ClientPay{roundHalfAway(gross, 2), roundHalfAway(*a * gross / 100, 2)};
}

QHash<QString, QVariant> incomeFromClient(const ClientRecord &c, const QDateTime &now,
                                          const IncomeDefaults &d)
{
    QHash<QString, QVariant> in;
    const QString company = field(c, "Company");
    in.insert(QStringLiteral("Sourc"),
              company.isEmpty() ? field(c, "FirstName") + QLatin1Char(' ') + field(c, "Surname")
                                : company);
    const QVariant paidDate = c.value(QStringLiteral("PaidDate"));
    const bool paid = !isEmpty(paidDate);
    // A paid client takes the paid date; otherwise today's date is used.
    in.insert(QStringLiteral("Date"), paid ? paidDate : QVariant(now.date()));
    in.insert(QStringLiteral("ABN"), c.value(QStringLiteral("ABN")));
    in.insert(QStringLiteral("PaidBy"), c.value(QStringLiteral("PaidWay")));
    double bank = 0;
    if (paid) {
        const QVariant exempt = c.value(QStringLiteral("ExemptSup"));
        // A value in ExemptSup goes to F5 with a null Tax and becomes the bank amount. Otherwise
        // Sales and Tax are copied and Bank is their sum, and an unpaid client banks 0.
        if (!isEmpty(exempt)) {
            in.insert(QStringLiteral("F5"), exempt);
            in.insert(QStringLiteral("Tax"), QVariant());
            bank = exempt.toDouble();
        } else {
            const QVariant pay = c.value(QStringLiteral("Pay"));
            const QVariant tax = c.value(QStringLiteral("Tax"));
            in.insert(QStringLiteral("Sales"), pay);
            in.insert(QStringLiteral("Tax"), tax);
            bank = pay.toDouble() + tax.toDouble();
        }
    }
    in.insert(QStringLiteral("Tag"), QStringLiteral("X"));
    in.insert(QStringLiteral("Code"), d.code);
    in.insert(QStringLiteral("Cat"), d.cat);
    in.insert(QStringLiteral("Incom"), d.incom);
    in.insert(QStringLiteral("Year"), d.year);
    in.insert(QStringLiteral("Period"), d.period);
    in.insert(QStringLiteral("Notes"), field(c, "Notes")
                                           + QStringLiteral("Transfered from Client Invoice # :- ")
                                           + field(c, "Ref"));
    in.insert(QStringLiteral("Bank"), roundHalfAway(bank, 2));
    return in;
}

} // namespace Brelvan
