#pragma once

#include "data/ui/recordpage.h"

class QComboBox;

namespace Brelvan {

class ClientPicture;
class PictureBox;
struct ClientReportPicker;

// The Clients page: the client list over Names, its selections and finding tools, what is
// done with the current client, its picture and the report pickers.
class ClientsPage : public RecordPage
{
    Q_OBJECT

public:
    explicit ClientsPage(MainAccess &main);

    // Show all clients: "All" applied, then the client whose ID is the EntryStr setting.
    void showAllClients();
    void applySelection() override;
    // The field chooser's field of the last selection ("Ref" for "InvNo").
    QString clientField() const { return m_clientField; }

    // --- finding clients (clientselection.cpp) -------------------------------------------
    // Tags the shown clients born this month (from the 23rd also early next month) and
    // shows the tagged ones.
    void tagBirthdays();
    void locateSurname();
    void dualFilter();
    // Shows only the first of each run of neighbouring clients with the same company and
    // names, in the current order.
    void hideDuplicates();
    void listCodes();

    // --- the current client (clientactions.cpp) ------------------------------------------
    void copyContactAndNotes();
    // The EmailBtn and IEbtn: act only with the Email (Web) column current.
    void emailClient();
    void openClientWeb();
    void replicateClient();
    void calculatePay();
    void sendToDiary();
    void sendToIncome();

    // --- the accounts (accountselection.cpp) ---------------------------------------------
    // Tags the clients owing an amount with no paid date (with a paid date) among all
    // clients, and shows only those.
    void showOutstandingAccounts();
    void showPaidAccounts();

protected:
    void showAllForReverse() override;
    void startUp() override;
    bool selects(const QString &item) const override;
    QString dualFilterField(const QString &item) const override;

private:
    void buildStrips();
    void buildSide();
    void buildPickers();
    void wireTools();
    void launchPicked(QComboBox *picker, const ClientReportPicker &p);
    // The selections of their own: the table in an order, the cursor on a column.
    void selectOrdered(const QString &orderBy, int column);
    void selectInvoice();
    // Filter "y", field chooser "Tag" and the selection applied: the tagged clients shown.
    void showTagged();
    void setFilterQuietly(const QString &text);
    void selectAccounts(bool paid);

    ShapeButton *m_locateBtn = nullptr;
    ShapeButton *m_dupsBtn = nullptr;
    ShapeButton *m_diaryBtn = nullptr;
    ShapeButton *m_incomeBtn = nullptr;
    ShapeButton *m_repeatBtn = nullptr;
    ShapeButton *m_calcBtn = nullptr;
    ShapeButton *m_outstandingBtn = nullptr;
    ShapeButton *m_paidDateBtn = nullptr;
    ShapeButton *m_searchBtn = nullptr;
    ShapeButton *m_nextBtn = nullptr;
    ShapeButton *m_emailBtn = nullptr;
    ShapeButton *m_listBtn = nullptr;
    ShapeButton *m_copyBtn = nullptr;
    ShapeButton *m_webBtn = nullptr;
    QList<QComboBox *> m_pickers;
    PictureBox *m_pix = nullptr;
    ClientPicture *m_picture = nullptr;
    QString m_clientField = QStringLiteral("All");
};

ClientsPage *createClientsPage(MainAccess &main);

} // namespace Brelvan
