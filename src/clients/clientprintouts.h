#pragma once

#include "clients/clientreports.h"
#include "reports/contactcard.h"

#include <QString>

namespace Brelvan {

class MainAccess;
class RenderState;
class Report;

namespace Table {
class Dataset;
}

// The client printouts over the clients the page shows, in its order: the lists
// (THomeForm, TWorkForm, TPhoneForm, TPhoneNoteForm, TContactsForm), the labels
// (THLabelForm, TWLabelForm), the envelopes (TCHEnvForm, TCWEnvForm), the business's return
// envelope (TRetEnvForm) and the ID cards (TIDCardForm).
bool isClientPrintout(const QString &formClass);
void buildClientPrintout(Report &report, MainAccess &main, const QString &formClass);
void previewClientPrintout(MainAccess &main, Table::Dataset &names, const QString &formClass);

// The launcher of a client printout or letter for the report pickers.
ClientReportLaunch clientPrintout(const char *formClass);

// The client fields the printouts compose from, as the report stands on a record.
ClientRecord clientOf(const RenderState &state);

} // namespace Brelvan
