#pragma once

#include "reports/contactcard.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace Brelvan {

// The clipboard text of "Copy": when, who, phones, e-mail, both addresses, then the notes.
QString contactAndNotes(const ClientRecord &client, const QDateTime &now);

// The lines sent to the diary: who and how to reach them, then the service rendered and
// its payment when there was a service; a blank line before and after.
QString diaryLines(const ClientRecord &client, const QDateTime &now);

// Whether birthday tagging marks a client born on dob: born this month, or from the 23rd on
// born on the 1st to the 14th of next month.
bool birthdayTagged(const QDate &dob, const QDate &today);

// The listing of codes and categories over (Code, Cat, Group) triples in their order: one
// line per run of equal triples with its count.
QString codesListing(const QList<std::array<QString, 3>> &rows);

// What a client's pay calculation stores: pay = rate x hours, tax = its ApplyRate percent,
// each rounded to cents. Nothing when rate or percentage is not a number (*error says which).
struct ClientPay
{
    double pay = 0;
    double tax = 0;
};
std::optional<ClientPay> clientPay(double hours, const QString &rate, const QString &applyRate,
                                   QString *error);

// The values given to an income record made from a client.
struct IncomeDefaults
{
    QString code, cat, incom; // I6Str, I7Str, I8Str
    QString year, period;     // of the last income record shown
};
// The new income record's fields (InvoiceNo left to the automatic numbering). Amounts are
// copied only from a paid client.
QHash<QString, QVariant> incomeFromClient(const ClientRecord &client, const QDateTime &now,
                                          const IncomeDefaults &defaults);

} // namespace Brelvan
