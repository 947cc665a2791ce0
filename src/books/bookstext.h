#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace Brelvan::Books {

// The items of the repeat-by-days chooser.
QStringList repeatDays();
// The date of a record repeated by a repeat item ("31", "Tomorrow", "-7") from one dated
// old: old plus the days, or today plus 1, 0 or -1 for the three named days; nothing when
// old is empty.
std::optional<QDate> repeatDate(const QDate &old, const QString &item, const QDate &today);

// The line a record sends to the diary: the date and time, then each label with its text
// where the text is not empty.
QString diaryLine(const QDateTime &now, const QList<QPair<QString, QString>> &labelled);

// One run of records with the same Bus, Code and Cat, and how many records it holds.
struct Grouping
{
    QString bus, code, cat;
    int count = 0;
};
// Runs of consecutive records with the same three fields, in the order given.
QList<Grouping> groupings(const QList<QStringList> &busCodeCat);
// The code and category listing of a bookkeeping page ("Expense Grouping :" ...).
QString groupingListing(const QList<Grouping> &groups, bool income);

} // namespace Brelvan::Books
