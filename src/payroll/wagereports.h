#pragma once

#include "reports/ownerblock.h"

#include <QString>
#include <QStringList>

namespace Brelvan {

class MainAccess;
class Report;
namespace Table {
class Dataset;
}

// The captions the wage printouts take from the settings.
struct WageCaptions
{
    QString health = QStringLiteral("PhilHealth");
    QString levy = QStringLiteral("Levy");
    QString super = QStringLiteral("Super");
    QString taxFileNo = QStringLiteral("TaxFileNo");
};

// The printouts of the Wages page's "Reports" box, in its order.
enum class WageReport { BlankForm, PaySlips, WagesReport };

// TBlankPayForm, "Weekly Hours Sheet": a ruled sheet to fill in by hand, a row for each pay
// of the selection named by its employee and three empty rows.
void buildBlankPayForm(Report &report, const OwnerDetails &owner, const QString &logoFile);
// TPayForm, "Pay Report": a pay slip for each pay, with the letterhead, the employee, the
// income and the deductions, two slips to a page with rules to cut along.
void buildPayForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                  const WageCaptions &captions);
// TWageForm, "Wages": a line for each pay with its gross, deductions and net worked out
// from its parts; the summary shows the footer totals of the page as given, in the order
// Wages, Bonuses, Contract, Tax, health, levy, Other, super, Union, Gross, Deducted, Net.
void buildWageForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                   const WageCaptions &captions, const QStringList &footerTotals);

// Builds one of the three over the pays the dataset shows and previews it.
void previewWageReport(MainAccess &main, Table::Dataset &pays, WageReport which,
                       const WageCaptions &captions, const QStringList &footerTotals);

} // namespace Brelvan
