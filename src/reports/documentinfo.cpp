/*
 * Scans every row of a report source once and condenses it into how the printed documents are
 * named. The name is always set; the numbers, client and e-mail are set only when there are rows
 * and all of them are one client's.
 */
#include "reports/documentinfo.h"

#include "platform/report/reportsource.h"

#include <QStringList>

namespace Brelvan {

namespace {

QString textOf(const QVariant &v)
{
    if (v.isNull())
        return {};
    // a number field reads 36, not 36.0
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return QString::number(v.toDouble(), 'g', 15);
    return v.toString().trimmed();
}

} // namespace

DocumentInfo documentInfo(ReportSource &rows, const DocumentNaming &naming)
{
    auto field = [&rows](const char *name) { return textOf(rows.value(QLatin1String(name))); };
    int records = 0;
    bool oneClient = true;
    QStringList client; // surname, first name, company of the first record
    QString email;
    QStringList numbers;
    for (rows.first(); !rows.eof(); rows.next()) {
        const QStringList who{field("Surname"), field("FirstName"), field("Company")};
        if (records++ == 0)
            client = who;
        else if (who != client)
            oneClient = false;
        if (email.isEmpty())
            email = field("Email");
        const QString number = naming.numberField.isEmpty()
                                   ? QString()
                                   : textOf(rows.value(naming.numberField));
        if (!number.isEmpty() && !numbers.contains(number))
            numbers << number;
    }
    DocumentInfo info;
    // One record, or a form that prints one document over all records, keeps the singular; three
    // records with perRecord set give the plural.
    info.name = naming.perRecord && records > 1 ? naming.several : naming.one;
    if (records == 0 || !oneClient)
        return info;
    info.number = numbers.join(QStringLiteral(", "));
    // A company name wins over the surname.
    info.client = client.at(2).isEmpty() ? client.at(0) : client.at(2);
    info.email = email;
    return info;
}

} // namespace Brelvan
