#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace Brelvan {

// The Period and Year texts of a record dated date.
struct PeriodYear
{
    QString period; // "0703": the year's last two digits, then the month, quarter or half
    QString year;   // "2007", or "0708" for a financial year with quarters or halves
};

// The Period and Year a record dated date is stamped with, by the Period setting ("1",
// "3" or "6" months) and the FiscalYr setting ("Cal" or "Fin"); nothing for an empty date
// or one before 2002, whose stamps are left as they are.
std::optional<PeriodYear> periodStamp(const QDate &date, const QString &periodSetting,
                                      const QString &fiscalYr);

} // namespace Brelvan
