/*
 * Builds a plain-text contact card from a client's field values, opens a client's web or email
 * address through the shell, or copies the card to the clipboard. clientRecord copies a dataset's
 * current row as field name to value, clientText formats one value, and contactCard assembles the
 * card with CRLF line endings. openClientContact chooses the action by grid column, and
 * clientGridDoubleClick supplies the Clients grid's current column and the Names dataset's current
 * record.
 */
#include "reports/contactcard.h"

#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "data/ui/page.h"
#include "data/datasession.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/shell.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QWidget>

namespace Brelvan {

namespace {

const QString crlf = QStringLiteral("\r\n");

// The street, then each further part after a blank; without a street its label goes too
// and the address begins with the blank before the next part.
QString address(const ClientRecord &c, const QString &label, const char *const (&fields)[5])
{
    QString t;
    const QString street = clientText(c, QLatin1String(fields[0]));
    if (!street.isEmpty())
        t = label + street;
    // Example: with no street, a suburb "X" and a zip "9", the result is " X 9".
    for (int i = 1; i < 5; ++i) {
        const QString part = clientText(c, QLatin1String(fields[i]));
        if (!part.isEmpty())
            t += QLatin1Char(' ') + part;
    }
    return t;
}

QString line(const ClientRecord &c, const char *label, const char *field)
{
    const QString v = clientText(c, QLatin1String(field));
    // An empty field gives no text, not even a line ending, so a missing field leaves no line
    // behind.
    return v.isEmpty() ? QString() : QLatin1String(label) + v + crlf;
}

} // namespace

ClientRecord clientRecord(const Table::Dataset &names)
{
    ClientRecord r;
    // A closed dataset, or an empty one not being edited, gives an empty record. An empty table
    // with a record being inserted still yields its fields.
    if (!names.isOpen() || (names.isEmpty() && !names.isEditing()))
        return r;
    for (int i = 0; i < names.fieldCount(); ++i)
        r.insert(names.fieldDef(i).name, names.value(i));
    return r;
}

QString clientText(const ClientRecord &client, const QString &field)
{
    const QVariant v = client.value(field);
    // Null values read as empty text.
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return shortDate(v.toDate());
    return v.toString();
}

QString contactCard(const ClientRecord &c)
{
    static const char *const work[5] = {"Waddress", "Wsuburb", "Wcity", "Wstate", "Wzip"};
    static const char *const home[5] = {"Haddress", "Hsuburb", "Hcity", "Hstate", "Hzip"};
    // The name line always appears, even as a lone space when both names are empty. The extra
    // CRLFs put blank lines between the groups.
    return clientText(c, QStringLiteral("FirstName")) + QLatin1Char(' ')
           + clientText(c, QStringLiteral("Surname")) + crlf + line(c, "", "Company") + crlf
           + line(c, "Work :", "Wphone") + line(c, "Fax : ", "Fax") + line(c, "Home : ", "Hphone")
           + line(c, "Cell : ", "Mobile") + crlf + line(c, "Email : ", "Email")
           + line(c, "Web : ", "Web") + crlf
           + address(c, QStringLiteral("Work Address : "), work) + crlf
           + address(c, QStringLiteral("Home Address : "), home);
}

QString webAddress(const QString &web)
{
    const QString t = web.trimmed();
    // a bare "www.example.com" is a web address, not a file of that name
    if (t.contains(QLatin1String("://")) || t.startsWith(QLatin1String("mailto:")))
        return t;
    return QStringLiteral("http://") + t;
}

bool openClientContact(const ClientRecord &client, int column)
{
    if (column == clientWebColumn || column == clientEmailColumn) {
        const bool web = column == clientWebColumn;
        const QString value = clientText(client, web ? QStringLiteral("Web")
                                                     : QStringLiteral("Email"));
        // A blank address returns false and opens nothing.
        if (value.trimmed().isEmpty())
            return false;
        const QString target = web ? webAddress(value)
                                   : QStringLiteral("mailto:") + value.trimmed();
        // A failed open shows an error but still returns true, because the column was handled.
        if (!shell().open(target))
            dialogs().error(web ? QStringLiteral("Exception 05: Could Not Open Web Address.")
                                : QStringLiteral("Exception 06: Could Not Open Email Address."));
        return true;
    }
    // Every other column copies the card. An empty record returns false.
    if (client.isEmpty())
        return false;
    const QString card = contactCard(client);
    dialogs().information(QStringLiteral("Added to Clipboard : - \r\n\r\n") + card);
    QGuiApplication::clipboard()->setText(card);
    return true;
}

void clientGridDoubleClick(MainAccess &main)
{
    // the Clients grid's column decides, whichever client grid was clicked
    QWidget *clients = main.tab(Page::Clients);
    const auto *grid = clients ? clients->findChild<DataGrid *>(QStringLiteral("NamesGrid"))
                               : nullptr;
    const Table::Dataset *names = main.session().dataset(QStringLiteral("Names"));
    // With the grid or the Names dataset missing, nothing happens.
    if (!grid || !names)
        return;
    openClientContact(clientRecord(*names), grid->currentVisualColumn());
}

} // namespace Brelvan
