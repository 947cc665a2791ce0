#pragma once

#include <QList>
#include <QString>

#include <functional>

namespace Brelvan {

class ClientsPage;

// Shows a client printout's preview over the clients the page shows, in their order. The
// document kind ("Invoice", "Receipt", "Statement", "Adjustment") is for the account
// documents and empty for the others.
using ClientReportLaunch = std::function<void(ClientsPage &page, const QString &documentKind)>;

struct ClientReportItem
{
    QString item;         // "Home Address Details"
    QString formClass;    // "THomeForm"
    QString documentKind; // the account documents' kind, else empty
    bool mail = false;    // e-mailed as PDF instead of previewed
};

// One of the five report pickers of the Clients page, with its items in their order.
struct ClientReportPicker
{
    QString name;    // "HomeRptCombo"
    QString caption; // "Home Reports", shown while nothing is chosen
    QString hint;
    QList<ClientReportItem> items;
};

// The pickers in the order they stand on the page.
const QList<ClientReportPicker> &clientReportPickers();

// The launcher of a report form, or an empty function for a form not built yet, whose item
// the picker shows greyed.
ClientReportLaunch clientReportForm(const QString &formClass);
// What a picker's item does: previews its form, or e-mails it.
ClientReportLaunch clientReportLaunch(const ClientReportItem &item);

} // namespace Brelvan
