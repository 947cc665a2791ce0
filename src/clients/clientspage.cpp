/*
 * Builds the Clients page on RecordPage with the clients page spec and wires it to its actions.
 * The constructor adds the two strips of tool buttons, a side panel with read-only name boxes and
 * a picture box, and one report picker per entry of clientReportPickers. It then connects buttons,
 * menu commands and the grid's double click to the page's methods. The name boxes refresh from the
 * shared dataset's signals, and a picker opens its form only after any pending edit is posted.
 * showAllClients, used at start-up and by showAllForReverse, applies "All" and then moves to the
 * client named by the EntryStr setting.
 */
#include "clients/clientspage.h"

#include "clients/clientpicture.h"
#include "clients/clientsdemo.h"
#include "clients/clientreports.h"
#include "clients/clientspagespec.h"
#include "data/appsettings.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/picturebox.h"
#include "platform/widgets/shapebutton.h"
#include "reports/contactcard.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace Brelvan {

ClientsPage::ClientsPage(MainAccess &main) : RecordPage(main, clientsPageSpec())
{
    buildStrips();
    buildSide();
    buildPickers();
    // wireTools runs last because it connects the buttons created by buildStrips; run earlier, it
    // would be handed null pointers.
    wireTools();
}

void ClientsPage::buildStrips()
{
    QHBoxLayout *h = headTools();
    m_locateBtn = addButton(h, QStringLiteral("LocateAsurname"), QStringLiteral("Locate"),
                            QStringLiteral("Locate Surname."));
    m_dupsBtn = addButton(h, QStringLiteral("ChekBtn"), QStringLiteral("Dups"),
                          QStringLiteral("Filter to hide records with duplicate Names and "
                                         "Company."));
    m_diaryBtn = addButton(h, QStringLiteral("ToDiaryBtn"), QStringLiteral("Diary"),
                           QStringLiteral("Send current client record information to current "
                                          "diary date."));
    m_incomeBtn = addButton(h, QStringLiteral("SendBtn"), QStringLiteral("Income"),
                            QStringLiteral("Send partial current client record Sales "
                                           "information to Income database.  Then check & "
                                           "EDIT the new entry."));
    m_repeatBtn = addButton(h, QStringLiteral("RepeatNameBtn"), QStringLiteral("Repeat"),
                            QStringLiteral("Replicate current record for next day - then EDIT "
                                           "new record as required."));
    m_calcBtn = addButton(h, QStringLiteral("CalcBtn"), QStringLiteral("Calc"),
                          QStringLiteral("Calculate Pay = Client Hrs or Days * Configuration "
                                         "Form Rate."));

    QHBoxLayout *sub = subHeadTools();
    m_searchBtn = addButton(sub, QStringLiteral("NamesNoteSrchBtn"), QStringLiteral("Search"),
                            QStringLiteral("Search all Client Notes for some text."));
    m_nextBtn = addButton(sub, QStringLiteral("NamesNextNoteBtn"), QStringLiteral("Next"),
                          QStringLiteral("NEXT button, search for next record containing "
                                         "text."));
    m_emailBtn = addButton(sub, QStringLiteral("EmailBtn"), QStringLiteral("Email"),
                           QStringLiteral("Send Email to current Client"));
    m_listBtn = addButton(sub, QStringLiteral("ListNamesBtn"), QStringLiteral("List"),
                          QStringLiteral("Listing of Codes and Categories."));
    m_copyBtn = addButton(sub, QStringLiteral("NamesCopyNotesBtn"), QStringLiteral("Copy"),
                          QStringLiteral("Copy all Contact Information and Notes to "
                                         "Clipboard"));
    m_webBtn = addButton(sub, QStringLiteral("IEbtn"), QStringLiteral("Web"),
                         QStringLiteral("Open Client's Web in Browser."));
    // the account selections stand here: the head strip is full at the smallest window size
    m_outstandingBtn = addButton(sub, QStringLiteral("OutstandingBtn"), QStringLiteral("Owing"),
                                 QStringLiteral("Show outstanding amounts."));
    m_paidDateBtn = addButton(sub, QStringLiteral("PaidDateBtn"), QStringLiteral("Paid"),
                              QStringLiteral("Show only paid entries,  ordered by PaidDate."));
}

void ClientsPage::buildSide()
{
    // the current client's names above the notes, and the picture box below them
    QVBoxLayout *side = sideLayout();
    side->parentWidget()->setObjectName(QStringLiteral("ClientNotesPanel"));
    int at = 0;
    // Each field name doubles as an object name with "Text" added, as in "SurnameText".
    for (const char *field : {"FirstName", "Surname", "Company"}) {
        auto *e = new QLineEdit;
        e->setObjectName(QString::fromLatin1(field) + QStringLiteral("Text"));
        e->setReadOnly(true);
        // The box is not updated while the dataset's controls are disabled; controlsEnabled
        // reloads it afterwards. A closed or empty dataset clears it.
        auto load = [this, e, f = QString::fromLatin1(field)] {
            Table::Dataset &ds = dataset();
            if (ds.controlsDisabled())
                return;
            e->setText(ds.isOpen() && !ds.isEmpty() ? ds.text(f) : QString());
        };
        // Four signals keep the box current: a move, a changed row, opening, and controls coming
        // back.
        connect(&dataset(), &Table::Dataset::currentChanged, e, load);
        connect(&dataset(), &Table::Dataset::rowChanged, e, load);
        connect(&dataset(), &Table::Dataset::opened, e, load);
        connect(&dataset(), &Table::Dataset::controlsEnabled, e, load);
        // Inserting at 0, 1 and 2 puts the names above whatever the side layout already holds.
        side->insertWidget(at++, e);
    }
    m_pix = new PictureBox;
    m_pix->setObjectName(QStringLiteral("Pix"));
    m_pix->setMinimumHeight(160);
    m_pix->setAlignment(Qt::AlignCenter);
    m_pix->setFrameShape(QFrame::StyledPanel);
    // The Ignored horizontal policy keeps a large picture from widening the side panel.
    m_pix->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);
    setHint(m_pix, QStringLiteral("Drop one picture file here. Click to show the picture, "
                                  "double click to choose Auto-Display."));
    side->addWidget(m_pix, 1);
    // The notes memo and its viewport are passed along with the picture box; the page is the
    // parent.
    m_picture = new ClientPicture(dataset(), main().settings(), side->parentWidget(), m_pix,
                                  {notesMemo(), notesMemo()->viewport()}, this);
}

void ClientsPage::buildPickers()
{
    // a row of their own: one row of the strip holds the buttons or the pickers' captions
    QHBoxLayout *row = addSubHeadRow();
    for (const ClientReportPicker &p : clientReportPickers()) {
        auto *c = new QComboBox;
        c->setObjectName(p.name);
        c->setPlaceholderText(p.caption);
        // The minimum width is the caption's text width plus 40 pixels, so the placeholder caption
        // fits.
        c->setMinimumWidth(c->fontMetrics().horizontalAdvance(p.caption) + 40);
        if (!p.hint.isEmpty())
            setHint(c, p.hint);
        // If the model is not a QStandardItemModel, no item is greyed.
        auto *model = qobject_cast<QStandardItemModel *>(c->model());
        for (const ClientReportItem &item : p.items) {
            c->addItem(item.item);
            // a form not built yet is offered greyed
            if (model && !clientReportLaunch(item))
                model->item(c->count() - 1)->setEnabled(false);
        }
        // No current item, so the placeholder caption shows.
        c->setCurrentIndex(-1);
        connect(c, &QComboBox::activated, this,
                guardedSlot([this, c, &p] { launchPicked(c, p); }));
        row->addWidget(c);
        m_pickers << c;
    }
    row->addStretch(1);
}

void ClientsPage::launchPicked(QComboBox *picker, const ClientReportPicker &p)
{
    const int i = picker->currentIndex();
    // This check turns away -1 and any index beyond the picker's items.
    if (i < 0 || i >= p.items.size())
        return;
    const ClientReportItem &item = p.items.at(i);
    const ClientReportLaunch launch = clientReportLaunch(item);
    // Greyed items have no launch and do nothing even if activated.
    if (!launch)
        return;
    // A pending edit is posted before the form opens.
    dataset().postIfEditing();
    launch(*this, item.documentKind);
    grid()->setFocus();
}

void ClientsPage::wireTools()
{
    connectTool(m_locateBtn, [this] { locateSurname(); });
    connectTool(m_dupsBtn, [this] { hideDuplicates(); });
    connectTool(m_searchBtn, [this] {
        flip(m_searchBtn);
        searchNotes();
    });
    connectTool(m_nextBtn, [this] {
        flip(m_nextBtn);
        searchNotesAgain();
    });
    connectTool(m_listBtn, [this] { listCodes(); });
    connectTool(m_copyBtn, [this] { copyContactAndNotes(); });
    connectTool(m_emailBtn, [this] { emailClient(); });
    connectTool(m_webBtn, [this] { openClientWeb(); });
    connectTool(m_repeatBtn, [this] { replicateClient(); });
    connectTool(m_calcBtn, [this] { calculatePay(); });
    connectTool(m_diaryBtn, [this] { sendToDiary(); });
    connectTool(m_incomeBtn, [this] { sendToIncome(); });
    connectTool(m_outstandingBtn, [this] { showOutstandingAccounts(); });
    connectTool(m_paidDateBtn, [this] { showPaidAccounts(); });
    // These menu commands are served by their caption text.
    serveMenuCommand(QStringLiteral("Clients Dual Field Filtering"), [this] { dualFilter(); });
    serveMenuCommand(QStringLiteral("Client Filtering"), [this] { demoClientFiltering(*this); });
    connect(grid(), &DataGrid::doubleClicked, this,
            guardedSlot([this] { clientGridDoubleClick(main()); }));
}

bool ClientsPage::selects(const QString &) const
{
    // every item of the chooser has its selection here
    return true;
}

// DOB Tool gives an empty name, since it names no column; InvNo maps to Ref as in applySelection.
QString ClientsPage::dualFilterField(const QString &item) const
{
    if (item == QLatin1String("DOB Tool"))
        return {};
    if (item == QLatin1String("InvNo"))
        return QStringLiteral("Ref");
    return item;
}

void ClientsPage::showAllClients()
{
    // Item 0 is "All".
    setChooserItem(0);
    applySelection();
    // If the client with this ID cannot be located, a message is shown and the full list stays.
    const QString id = main().settings().value(QStringLiteral("EntryStr"));
    try {
        dataset().locate(QStringLiteral("ID"), id);
    } catch (const std::exception &) {
        dialogs().information(QStringLiteral("Cant locate ") + id
                              + QStringLiteral(" - Refresh or Re-Query?"));
    }
}

void ClientsPage::showAllForReverse()
{
    showAllClients();
}

void ClientsPage::startUp()
{
    // At start-up each picker goes back to its placeholder, and the picture setting is read before
    // the list is shown.
    for (QComboBox *picker : std::as_const(m_pickers))
        picker->setCurrentIndex(-1);
    m_picture->readSetting();
    showAllClients();
}

ClientsPage *createClientsPage(MainAccess &main)
{
    return new ClientsPage(main);
}

} // namespace Brelvan
