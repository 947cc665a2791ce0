// What the Clients page does with the current client: copy it, mail it, replicate it, cost
// it, and pass it to the diary or the income records.

#include "clients/clientspage.h"

#include "clients/clienttexts.h"
#include "data/appsettings.h"
#include "data/datasession.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/shapebutton.h"
#include "reports/contactcard.h"

#include <QClipboard>
#include <QGuiApplication>

#include <stdexcept>

namespace Brelvan {

using Table::Dataset;

namespace {

// Shown after the income row has been posted, when the client has no PaidDate.
const QString unpaidWarning = QStringLiteral(
    "PaidDate on Clients Tab shows empty !\r\n\r\nCheck these entries - the account appears to "
    "be unpaid.\r\n\r\nNo Income has been recorded !\r\n\r\nYou may wish to delete new the "
    "record from this page, complete the Clients record and try again.");

// The page's dataset open, its pending edit posted, and whether it has a current client.
bool readyClient(Dataset &ds)
{
    // The dataset is opened first so the post and the emptiness check act on it. The pending edit
    // is posted so callers read saved values.
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    return !ds.isEmpty();
}

} // namespace

void ClientsPage::copyContactAndNotes()
{
    flip(m_copyBtn);
    // With no current client nothing is copied.
    const ClientRecord client = clientRecord(dataset());
    if (client.isEmpty())
        return;
    notesMemo()->selectAll();
    QGuiApplication::clipboard()->setText(contactAndNotes(client, clock().now()));
}

void ClientsPage::emailClient()
{
    flip(m_emailBtn);
    // The mail action runs only while the cell cursor is on the e-mail column; anywhere else the
    // click just flips the button.
    if (grid()->currentVisualColumn() == clientEmailColumn)
        openClientContact(clientRecord(dataset()), clientEmailColumn);
}

void ClientsPage::openClientWeb()
{
    flip(m_webBtn);
    if (grid()->currentVisualColumn() == clientWebColumn)
        openClientContact(clientRecord(dataset()), clientWebColumn);
}

void ClientsPage::replicateClient()
{
    flip(m_repeatBtn);
    Dataset &ds = dataset();
    if (!readyClient(ds))
        return;
    const QDate entry = ds.date(QStringLiteral("EntryDate"));
    // The values are read before insert, which moves onto a new blank record.
    QList<QVariant> values;
    for (int i = 0; i < ds.fieldCount(); ++i)
        values << ds.value(i);
    // every field of the client, the picture and the account included
    ds.insert();
    for (int i = 0; i < ds.fieldCount(); ++i)
        ds.setValue(i, values.at(i));
    // Tag "X" marks the new record as a copy.
    ds.setValue(QStringLiteral("Tag"), QStringLiteral("X"));
    // a copy of today's client is dated tomorrow, so its key differs from the original's
    const QDate today = clock().today();
    // An original entered on any earlier day gets a copy dated today.
    ds.setValue(QStringLiteral("EntryDate"), entry == today ? today.addDays(1) : today);
    grid()->setFocus();
    ds.post();
}

void ClientsPage::calculatePay()
{
    flip(m_calcBtn);
    Dataset &ds = dataset();
    if (!readyClient(ds))
        return;
    // Without hours, or without a rate below, a message is shown and the record is left unchanged.
    if (ds.isNull(QStringLiteral("Hours"))) {
        dialogs().information(QStringLiteral("Allocate Client Hours"));
        return;
    }
    const QString rate = main().settings().value(QStringLiteral("I9Str"));
    if (rate.isEmpty()) {
        dialogs().information(QStringLiteral("Allocate Client Calculation Rate in Configuration"));
        return;
    }
    QString error;
    // The pay and tax come from the hours, the I9Str rate text and the ApplyRate setting. On
    // failure the error text is thrown and nothing is written.
    const auto pay = clientPay(ds.number(QStringLiteral("Hours")), rate,
                               main().settings().value(QStringLiteral("ApplyRate")), &error);
    if (!pay)
        throw std::runtime_error(error.toStdString());
    ds.edit();
    ds.setValue(QStringLiteral("Pay"), pay->pay);
    ds.setValue(QStringLiteral("Tax"), pay->tax);
    ds.post();
    // repeated clicks cost the clients one after another
    ds.next();
}

void ClientsPage::sendToDiary()
{
    flip(m_diaryBtn);
    Dataset &ds = dataset();
    if (!readyClient(ds))
        return;
    main().appendToDiary(diaryLines(clientRecord(ds), clock().now()));
}

void ClientsPage::sendToIncome()
{
    flip(m_incomeBtn);
    Dataset &names = dataset();
    if (!readyClient(names))
        return;
    const ClientRecord client = clientRecord(names);
    // The app switches to the Income page before its dataset is worked on.
    main().goToPage(Page::Income);
    Dataset &income = *main().session().dataset(QStringLiteral("Income"));
    if (!income.isOpen())
        income.open();
    income.postPending();
    AppSettings &s = main().settings();
    // The defaults come from the I6Str, I7Str and I8Str settings. Year and period stay empty
    // unless Income has rows; then they are taken from the last row, so the new row continues its
    // year and period.
    IncomeDefaults defaults{s.value(QStringLiteral("I6Str")), s.value(QStringLiteral("I7Str")),
                            s.value(QStringLiteral("I8Str")), QString(), QString()};
    if (!income.isEmpty()) {
        income.last();
        defaults.year = income.text(QStringLiteral("Year"));
        defaults.period = income.text(QStringLiteral("Period"));
    }
    const QHash<QString, QVariant> values = incomeFromClient(client, clock().now(), defaults);
    // InvoiceNo stays empty: the post takes the next number, unique across copies
    income.append();
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
        const QVariant &v = it.value();
        // Empty strings are written as null, so blank fields stay null rather than holding empty
        // text.
        const bool blank = v.typeId() == QMetaType::QString && v.toString().isEmpty();
        income.setValue(it.key(), blank ? QVariant() : v);
    }
    income.post();
    // PaidDate is checked on the client values copied before the page switch.
    if (client.value(QStringLiteral("PaidDate")).isNull())
        dialogs().warning(unpaidWarning);
    // Focus goes to the income grid only when both the tab and the grid are found; otherwise this
    // step is skipped.
    if (QWidget *tab = main().tab(Page::Income)) {
        if (auto *g = tab->findChild<DataGrid *>(QStringLiteral("IncomeGrid")))
            g->setFocus();
    }
}

} // namespace Brelvan
