#pragma once

#include "reports/ownerblock.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Brelvan {

class AppSettings;
class ClientsPage;
class Report;

// What an account document prints besides the records: its kind and the texts the
// settings give it.
struct AccountDocTexts
{
    QString kind;           // "Invoice", "Receipt", "Statement" or "Adjustment"
    QString paymentText;    // the page footer's text for the kind; none on an adjustment
    QString taxLabel;       // the VAT setting: "GST" in Australia
    QString taxNumberLabel; // the TIN/ABN# setting
};

// The texts of a document of this kind from the settings as they stand.
AccountDocTexts accountDocTexts(const AppSettings &settings, const QString &kind);

// The four address lines of a client's address: the street, then suburb, city and state
// with postcode, the lines closing up when there is no suburb (the last then empty).
QStringList accountAddressLines(const QString &street, const QString &suburb,
                                const QString &city, const QString &state, const QString &zip);

// An amount as "$#,##0.00" prints it: "$1,234.50", "-$5.00".
QString dollarText(double value);

// TInvForm: one document over the several records of one client; the client block is
// that of firstClient (the first record printed).
void buildInvForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                  const AccountDocTexts &texts, const QVariantMap &firstClient);
// TMultInvForm: a document of its own, on its own page, for every record printed.
void buildMultInvForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                      const AccountDocTexts &texts);

// The Finance Reports picker's launchers: the clients the page shows as documents of kind;
// a one-client document holds only the records of the client under the cursor.
void launchInvForm(ClientsPage &page, const QString &kind);
void launchMultInvForm(ClientsPage &page, const QString &kind);
// The one-client document e-mailed as PDF from the user's mail program, without a preview.
void mailInvForm(ClientsPage &page, const QString &kind);

} // namespace Brelvan
