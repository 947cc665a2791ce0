/*
 * Text and date helpers for the bookkeeping pages: the repeat-by-days choices and the date each
 * one gives, the line a record sends to the diary, and the Bus/Code/Cat runs with their
 * tab-aligned listing.
 */
#include "books/bookstext.h"

#include "data/formats.h"

namespace Brelvan::Books {

QStringList repeatDays()
{
    return {"366",   "365",      "31",   "30",  "28", "14", "7", "2", "Tomorrow",
            "Today", "Yesterday", "-2", "-7", "-14", "-28", "-30", "-31"};
}

std::optional<QDate> repeatDate(const QDate &old, const QString &item, const QDate &today)
{
    if (!old.isValid())
        return std::nullopt;
    // The three named items count from today and ignore old, apart from the validity check above.
    // Numeric items count from old, so "-7" gives old minus seven days.
    if (item == QLatin1String("Tomorrow"))
        return today.addDays(1);
    if (item == QLatin1String("Today"))
        return today;
    if (item == QLatin1String("Yesterday"))
        return today.addDays(-1);
    bool ok = false;
    const int days = item.toInt(&ok);
    // Any item that is neither named nor a whole number gives nothing.
    if (!ok)
        return std::nullopt;
    return old.addDays(days);
}

QString diaryLine(const QDateTime &now, const QList<QPair<QString, QString>> &labelled)
{
    QString line = dateTimeText(now);
    for (const auto &[label, text] : labelled) {
        // An empty text drops its label as well.
        if (!text.isEmpty())
            line += label + text;
    }
    return line;
}

QList<Grouping> groupings(const QList<QStringList> &busCodeCat)
{
    QList<Grouping> runs;
    for (const QStringList &r : busCodeCat) {
        const QString bus = r.value(0), code = r.value(1), cat = r.value(2);
        // Only consecutive rows merge. A triple that comes back later starts a new run, and
        // missing fields read as empty through value().
        if (runs.isEmpty() || runs.last().bus != bus || runs.last().code != code
            || runs.last().cat != cat)
            runs.append({bus, code, cat, 0});
        ++runs.last().count;
    }
    return runs;
}

QString groupingListing(const QList<Grouping> &groups, bool income)
{
    QString t = income ? QStringLiteral("Income Grouping :\r\n")
                       : QStringLiteral("Expense Grouping :\r\n");
    t += QStringLiteral("Records\tBUS\t\tCODE\t\t\tCAT\r\n\r\n");
    const QString tabs = QStringLiteral("\t\t");
    for (int i = 0; i < groups.size(); ++i) {
        const Grouping &g = groups.at(i);
        const bool last = i == groups.size() - 1;
        // the Income listing's last line keeps the Expenses widths
        const bool wide = income && !last;
        // The count is padded to 4. Bus, Code and Cat are padded to 14, 16, 16 on wide lines and
        // to 12, 14, 14 otherwise.
        t += QString::number(g.count).leftJustified(4) + tabs
             + g.bus.leftJustified(wide ? 14 : 12) + tabs
             + g.code.leftJustified(wide ? 16 : 14) + tabs
             + g.cat.leftJustified(wide ? 16 : 14);
        // No line break follows the last line.
        if (!last)
            t += QStringLiteral("\r\n");
    }
    return t;
}

} // namespace Brelvan::Books
