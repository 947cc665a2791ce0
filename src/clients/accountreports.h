#pragma once

#include <QString>

namespace Brelvan {

class ClientsPage;
class MainAccess;
class Report;

// The client list reports over the clients a page shows, in its order.
// TSpareForm, "Spare Fields Report": the user-named fields N1, N2, N3 with the running sums
// of N2 and N3.
void buildSpareForm(Report &report, MainAccess &main);
// TWnoteForm, "Work Address Report.": work contacts, each client's notes under its line.
void buildWnoteForm(Report &report, MainAccess &main);
// TPaidForm, "Accounts Paid Report.", and TUnpaidForm, "Outstanding Accounts Report.": the
// account fields with the sums of hours and amounts.
void buildAccountsForm(Report &report, MainAccess &main, bool paid);

// The pickers' launchers.
void launchSpareForm(ClientsPage &page, const QString &);
void launchWnoteForm(ClientsPage &page, const QString &);
// These first tag and show the paid (outstanding) accounts, as their buttons do.
void launchPaidForm(ClientsPage &page, const QString &);
void launchUnpaidForm(ClientsPage &page, const QString &);

} // namespace Brelvan
