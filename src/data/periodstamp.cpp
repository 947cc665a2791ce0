/*
 * Derives the Period and Year texts a dated record is stamped with, from the period-length and
 * calendar-or-financial-year settings, giving nothing for an empty or pre-2002 date.
 */
#include "data/periodstamp.h"

namespace Brelvan {

namespace {

QString twoDigits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

} // namespace

std::optional<PeriodYear> periodStamp(const QDate &date, const QString &periodSetting,
                                      const QString &fiscalYr)
{
    // The 2002 floor keeps yy at 2 or more, so yy - 1 below never drops under 1.
    if (!date.isValid() || date.year() < 2002)
        return std::nullopt;
    const int yy = date.year() - 2000;
    const int month = date.month();
    const QString months = periodSetting.trimmed();
    // For quarters, August 2008 gives (8 - 1) / 3 + 1 = 3, so "0803"; halves split after June.
    PeriodYear s;
    // quarters and halves count within the calendar year, also for a financial year
    if (months == QLatin1String("1"))
        s.period = twoDigits(yy) + twoDigits(month);
    else if (months == QLatin1String("6"))
        s.period = twoDigits(yy) + twoDigits(month <= 6 ? 1 : 2);
    else // "3", the default, and anything unreadable
        s.period = twoDigits(yy) + twoDigits((month - 1) / 3 + 1);
    const bool financial = fiscalYr.trimmed().compare(QLatin1String("Fin"), Qt::CaseInsensitive)
                           == 0;
    // Monthly stamps keep the calendar year even under Fin; otherwise March 2008 gives "0708" and
    // September 2008 gives "0809".
    if (financial && months != QLatin1String("1"))
        s.year = month <= 6 ? twoDigits(yy - 1) + twoDigits(yy) : twoDigits(yy) + twoDigits(yy + 1);
    else
        s.year = QString::number(date.year());
    return s;
}

} // namespace Brelvan
