/*
 * Declares the Clients page's five report pickers as a static table, and maps each form class to
 * the function that previews it. An item names only its form class and, for account documents, a
 * kind. clientReportLaunch resolves an item to its launcher when the item is chosen, and the mail
 * flag overrides the preview for TInvForm. Classes with no entry in the map give an empty
 * function.
 */
#include "clients/clientreports.h"

#include "clients/accountdocs.h"
#include "clients/accountreports.h"
#include "clients/clientprintouts.h"

#include <QHash>

namespace Brelvan {

const QList<ClientReportPicker> &clientReportPickers()
{
    // Built once, on the first call. many gives the multi-client TMultInvForm, one gives TInvForm,
    // and form gives a plain form with no document kind.
    static const QList<ClientReportPicker> pickers = [] {
        auto many = [](const char *item, const char *kind) {
            return ClientReportItem{QLatin1String(item), QStringLiteral("TMultInvForm"),
                                    QLatin1String(kind)};
        };
        auto one = [](const char *item, const char *kind) {
            return ClientReportItem{QLatin1String(item), QStringLiteral("TInvForm"),
                                    QLatin1String(kind)};
        };
        auto form = [](const char *item, const char *formClass) {
            return ClientReportItem{QLatin1String(item), QLatin1String(formClass), QString()};
        };
        QList<ClientReportPicker> p;
        // The last item is set up field by field so it can set mail to true; its launcher comes
        // from clientReportLaunch, not from the form map.
        p.append({QStringLiteral("RptPicker"), QStringLiteral("Finance Reports"),
                  QStringLiteral("Single client - filter for required (multiple) records;  "
                                 "Multiple clients - filter for one record per client."),
                  {one("Invoice 1 Client", "Invoice"), one("Receipt 1 Client", "Receipt"),
                   one("Statement 1 Client", "Statement"),
                   one("Adjustment 1 Client", "Adjustment"), many("Invoices Many", "Invoice"),
                   many("Receipts Many", "Receipt"), many("Statements Many", "Statement"),
                   many("Adjustment Many", "Adjustment"),
                   {QStringLiteral("E-mail Invoice 1 Client"), QStringLiteral("TInvForm"),
                    QStringLiteral("Invoice"), true}}});
        p.append({QStringLiteral("OtherRptCombo"), QStringLiteral("Account Reports"),
                  QStringLiteral("Preview Paid / Unpaid Accounts Report"),
                  {form("Paid Accounts", "TPaidForm"), form("UnPaid Accounts", "TUnpaidForm")}});
        // TSpareForm here and TWnoteForm under Work Reports have their own launchers; they are not
        // built by clientPrintout.
        p.append({QStringLiteral("OtherCombo"), QStringLiteral("Other Reports"), QString(),
                  {form("Contact Info", "TPhoneForm"), form("Contact + Notes", "TPhoneNoteForm"),
                   form("ID Cards", "TIDCardForm"), form("Return Envelope", "TRetEnvForm"),
                   form("User Defined", "TSpareForm")}});
        p.append({QStringLiteral("HomeRptCombo"), QStringLiteral("Home Reports"), QString(),
                  {form("Home Address Details", "THomeForm"),
                   form("Contact Information", "TContactsForm"),
                   form("Letters Print Header", "TPPHForm"),
                   form("Letters on LetterHead", "TLetHeadHForm"),
                   form("Envelopes", "TCHEnvForm"), form("Labels", "THLabelForm")}});
        p.append({QStringLiteral("WorkRptCombo"), QStringLiteral("Work Reports"), QString(),
                  {form("Address List", "TWorkForm"), form("Address + Notes", "TWnoteForm"),
                   form("Contact Information", "TContactsForm"),
                   form("Envelopes", "TCWEnvForm"),
                   form("Letters on LetterHead", "TLetHeadWForm"),
                   form("Letters - Print Header", "TPPWForm"), form("Labels", "TWLabelForm")}});
        return p;
    }();
    return pickers;
}

ClientReportLaunch clientReportForm(const QString &formClass)
{
    // every form of every picker, by class
    static const QHash<QString, ClientReportLaunch> forms = {
        {QStringLiteral("THomeForm"), clientPrintout("THomeForm")},
        {QStringLiteral("TWorkForm"), clientPrintout("TWorkForm")},
        {QStringLiteral("TPhoneForm"), clientPrintout("TPhoneForm")},
        {QStringLiteral("TPhoneNoteForm"), clientPrintout("TPhoneNoteForm")},
        {QStringLiteral("TContactsForm"), clientPrintout("TContactsForm")},
        {QStringLiteral("THLabelForm"), clientPrintout("THLabelForm")},
        {QStringLiteral("TWLabelForm"), clientPrintout("TWLabelForm")},
        {QStringLiteral("TCHEnvForm"), clientPrintout("TCHEnvForm")},
        {QStringLiteral("TCWEnvForm"), clientPrintout("TCWEnvForm")},
        {QStringLiteral("TRetEnvForm"), clientPrintout("TRetEnvForm")},
        {QStringLiteral("TIDCardForm"), clientPrintout("TIDCardForm")},
        {QStringLiteral("TLetHeadHForm"), clientPrintout("TLetHeadHForm")},
        {QStringLiteral("TLetHeadWForm"), clientPrintout("TLetHeadWForm")},
        {QStringLiteral("TPPHForm"), clientPrintout("TPPHForm")},
        {QStringLiteral("TPPWForm"), clientPrintout("TPPWForm")},
        {QStringLiteral("TInvForm"), launchInvForm},
        {QStringLiteral("TMultInvForm"), launchMultInvForm},
        {QStringLiteral("TSpareForm"), launchSpareForm},
        {QStringLiteral("TWnoteForm"), launchWnoteForm},
        {QStringLiteral("TPaidForm"), launchPaidForm},
        {QStringLiteral("TUnpaidForm"), launchUnpaidForm},
    };
    // QHash::value returns an empty std::function for a class that is not in the map. The four
    // letter classes map to clientPrintout too, which sends them to the letter preview when it
    // runs.
    return forms.value(formClass);
}

ClientReportLaunch clientReportLaunch(const ClientReportItem &item)
{
    // The mail flag only changes TInvForm; a mail flag on any other class falls through to that
    // form's preview.
    if (item.mail && item.formClass == QLatin1String("TInvForm"))
        return mailInvForm;
    return clientReportForm(item.formClass);
}

} // namespace Brelvan
