// The account documents of the client records: invoices, receipts, statements and
// adjustment notes, for one client over several records (TInvForm) or one to a page for
// many clients (TMultInvForm).

#include "clients/accountdocs.h"

#include "clients/clientspage.h"
#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/filteredsource.h"
#include "platform/report/report.h"
#include "platform/table/dataset.h"
#include "reports/datasetsource.h"
#include "reports/documentinfo.h"
#include "reports/postaladdress.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

#include <QLocale>

namespace Brelvan {

namespace {

const QString arial = QStringLiteral("Arial");

// Where the columns of the document stand: three money columns at the right.
constexpr double moneyWidth = 30;
// Date and reference stand at fixed positions from the left. The service column runs from serviceX
// to two units short of the first money column, so its width grows with the print width.
constexpr double dateX = 0, dateW = 22;
constexpr double refX = 24, refW = 18;
constexpr double serviceX = 44;
// The client block's height under the letterhead, and the column header's under that.
constexpr double clientTop = 42;
constexpr double clientHeight = 36;
constexpr double headingHeight = 8;

// The three money columns end at the right margin. With a print width of 270, column 0 starts at
// 270 − 3 × 30 = 180, column 1 at 210 and column 2 at 240.
double moneyX(const Report &r, int column)
{
    return r.printWidth() - (3 - column) * moneyWidth;
}

QString money(const QVariant &v)
{
    // An invalid or null value prints blank rather than as a zero amount, so a record without that
    // amount leaves its column empty.
    return v.isValid() && !v.isNull() ? formatMoney(v.toDouble()) : QString();
}

// A field of the client the block shows.
using ClientField = std::function<QVariant(const RenderState &, const QString &)>;

// With skipEmptyTitle, an empty title is dropped with its space. Without it, an empty title leaves
// a leading blank before the first name.
QString clientName(const ClientField &get, const RenderState &s, bool skipEmptyTitle)
{
    const QString title = get(s, QStringLiteral("Title")).toString();
    const QString names = get(s, QStringLiteral("FirstName")).toString() + QLatin1Char(' ')
                          + get(s, QStringLiteral("Surname")).toString();
    if (skipEmptyTitle && title.isEmpty())
        return names;
    return title + QLatin1Char(' ') + names;
}

QStringList addressOf(const ClientField &get, const RenderState &s)
{
    // The fields are read through get, so the same code serves the single-client form's copied
    // first record and the current row of the many-client form.
    const PostalAddress a = postalAddress([&](const QString &field) {
        return get(s, field).toString();
    });
    return accountAddressLines(a.street, a.suburb, a.city, a.state, a.zip);
}

// The client block at top of band: the kind and the date at the right, the client's
// name, company and address at the left, the tax number and account number under the date.
void clientBlock(Report &report, Band &band, double top, const AccountDocTexts &t,
                 const ClientField &get, bool skipEmptyTitle)
{
    const double w = report.printWidth();
    const double rightW = 100;
    band.text(w - rightW, top, rightW, 10, t.kind).name(QStringLiteral("KindLab"))
        .font(arial, 22).bold().right();
    band.printDate(w - rightW, top + 11, rightW, 5).prefix(QStringLiteral("Date  :  ")).right();
    // Each computed element is given a lambda that takes the render state, so its text follows the
    // record being printed. get and the flag are copied into the lambda rather than referenced.
    band.computed(0, top + 2, 150, 6, [get, skipEmptyTitle](const RenderState &s) {
        return clientName(get, s, skipEmptyTitle);
    }).name(QStringLiteral("NameLab")).size(11).bold();
    band.computed(0, top + 8, 150, 5, [get](const RenderState &s) {
        return get(s, QStringLiteral("Company")).toString();
    }).name(QStringLiteral("CompanyLab"));
    // accountAddressLines always returns four lines, the last possibly empty, so these four labels
    // cover it. addressOf is worked out again for each line.
    for (int line = 0; line < 4; ++line) {
        band.computed(0, top + 13 + line * 5, 150, 5, [get, line](const RenderState &s) {
            return addressOf(get, s).value(line);
        }).name(QStringLiteral("AddrLab%1").arg(line + 1));
    }
    // Copied out of t so the lambda holds its own label instead of a reference to the caller's
    // texts.
    const QString taxNumberLabel = t.taxNumberLabel;
    band.computed(w - rightW, top + 18, rightW, 5, [get, taxNumberLabel](const RenderState &s) {
        const QString abn = get(s, QStringLiteral("ABN")).toString();
        // With no tax number, the label is left off too, so the line prints blank instead of a
        // bare label.
        return abn.isEmpty() ? QString() : taxNumberLabel + QStringLiteral(" : ") + abn;
    }).name(QStringLiteral("ClientABNLab")).right();
    band.computed(w - rightW, top + 23, rightW, 5, [get](const RenderState &s) {
        const QString account = get(s, QStringLiteral("AccountNo")).toString();
        return account.isEmpty() ? QString() : QStringLiteral("A/C # ") + account;
    }).name(QStringLiteral("AccountLab")).right();
}

void columnHeadings(Report &report, Band &band, double top, const QString &lastHeading)
{
    // Every heading sits at top + 1 with the rule at top + 7, inside the headingHeight of 8 that
    // both callers leave for it.
    const double w = report.printWidth();
    auto head = [&](double x, double width, const QString &text) -> TextElement & {
        return band.text(x, top + 1, width, 5, text).bold();
    };
    head(dateX, dateW, QStringLiteral("Date"));
    head(refX, refW, QStringLiteral("Inv No"));
    head(serviceX, moneyX(report, 0) - serviceX - 2, QStringLiteral("Service Rendered"));
    head(moneyX(report, 0), moneyWidth, QStringLiteral("Tax Exempt")).right();
    head(moneyX(report, 1), moneyWidth, QStringLiteral("Taxable")).right();
    // The last heading is passed in: the literal Tax in the single-client form, the configured tax
    // label in the many-client form.
    head(moneyX(report, 2), moneyWidth, lastHeading).right();
    band.hline(0, top + 7, w);
}

// One record's line: date, reference, the service (wrapping) and the three amounts.
void recordLine(Report &report, Band &band, double top)
{
    band.field(dateX, top, dateW, 5, QStringLiteral("EntryDate"));
    band.field(refX, top, refW, 5, QStringLiteral("Ref"));
    band.field(serviceX, top, moneyX(report, 0) - serviceX - 2, 5, QStringLiteral("Service"))
        .wrap();
    // column counts up with each field, so ExemptSup, Pay and Tax fill money columns 0, 1 and 2,
    // matching the headings' order.
    int column = 0;
    for (const char *field : {"ExemptSup", "Pay", "Tax"})
        band.field(moneyX(report, column++), top, moneyWidth, 5, QLatin1String(field))
            .right().format(money);
}

// The totals under the money columns: "Totals" and the three, then the total including
// the tax, between two rules. amount(field) gives each total.
void totalsBlock(Report &report, Band &band, const AccountDocTexts &t,
                 const std::function<double(const RenderState &, const QString &)> &amount,
                 const std::function<QString(double)> &grandFormat)
{
    const double w = report.printWidth();
    band.hline(0, 1, w);
    // The word fills the 40 units ending two short of the first money column, right-aligned
    // against it.
    band.text(moneyX(report, 0) - 42, 3, 40, 5, QStringLiteral("Totals")).bold().right();
    int column = 0;
    for (const char *field : {"ExemptSup", "Pay", "Tax"}) {
        const QString name = QLatin1String(field);
        band.computed(moneyX(report, column++), 3, moneyWidth, 5,
                      [amount, name](const RenderState &s) {
            return dollarText(amount(s, name));
        }).name(QStringLiteral("Total") + name).bold().right();
    }
    // The label starts 62 units left of column 1 and is 90 wide, so it ends two units short of
    // column 2, where the grand total is printed.
    band.text(moneyX(report, 1) - 62, 10, 60 + moneyWidth, 5,
              QStringLiteral("Total including ") + t.taxLabel).bold().right();
    band.computed(moneyX(report, 2), 10, moneyWidth, 5, [amount, grandFormat](
                                                             const RenderState &s) {
        // The grand total adds the three amounts again through amount rather than reading a stored
        // total. For example, ExemptSup 100, Pay 200 and Tax 20 give 320, printed with
        // grandFormat.
        return grandFormat(amount(s, QStringLiteral("ExemptSup")) + amount(s, QStringLiteral("Pay"))
                           + amount(s, QStringLiteral("Tax")));
    }).name(QStringLiteral("TotalIncluding")).bold().right();
    band.hline(0, 17, w);
}

// The page footer: the payment text of the kind and the page number.
void paymentFooter(Report &report, const AccountDocTexts &t)
{
    const double w = report.printWidth();
    // The footer band is set on the report, so it is the same for every page of either form.
    Band &footer = report.pageFooter().height(10.6);
    footer.text(0, 2, w - 45, 5, t.paymentText).name(QStringLiteral("PaymentLab"))
        .font(arial, 10).bold();
    footer.pageNumber(w - 40, 2, 40, 5).prefix(QStringLiteral("Page ")).font(arial, 10).right();
}

void documentPage(Report &report, const QString &title)
{
    // Both forms share the landscape page, the font and the short date format; only the title
    // differs.
    report.setReportTitle(title);
    report.landscape();
    report.font(QFont(arial, 10));
    report.dateFormat(shortDateFormat());
}

// Who a client record is: records with the same surname, first name and company are one
// client's.
QStringList clientKey(const std::function<QVariant(const QString &)> &value)
{
    // Trimming makes records that differ only by surrounding blanks one client. An empty field
    // still counts, so two records with the same names and no company match.
    QStringList key;
    for (const char *field : {"Surname", "FirstName", "Company"})
        key << value(QLatin1String(field)).toString().trimmed();
    return key;
}

QString clientText(const QStringList &key)
{
    // The key is surname, first name, company. {"B", "A", ""} gives "A B"; with both names empty,
    // only the company; with all three, "A B, " followed by the company.
    const QString name = (key.at(1) + QLatin1Char(' ') + key.at(0)).trimmed();
    if (key.at(2).isEmpty())
        return name;
    return name.isEmpty() ? key.at(2) : name + QStringLiteral(", ") + key.at(2);
}

int count(ReportSource &rows)
{
    // The walk leaves the source at its end.
    int n = 0;
    for (rows.first(); !rows.eof(); rows.next())
        ++n;
    return n;
}

enum class Delivery { Preview, Mail };

void show(ClientsPage &page, const QString &kind, bool many, Delivery delivery)
{
    MainAccess &main = page.main();
    Table::Dataset &names = page.dataset();
    const AccountDocTexts texts = accountDocTexts(main.settings(), kind);
    const QString logo = main.values().programFolder + QStringLiteral("Logo.JPG");
    DatasetSource shown(names);
    // a one-client document is the client's under the cursor, whatever else is shown
    const QStringList client = clientKey([&names](const QString &f) {
        return names.row() < 0 ? QVariant() : names.value(f);
    });
    FilteredSource clientsOwn(shown, [client](const ReportSource &row) {
        return clientKey([&row](const QString &f) { return row.value(f); }) == client;
    });
    // A many-client document prints every shown record; otherwise the filtered source keeps only
    // records with the cursor client's key.
    ReportSource &rows = many ? static_cast<ReportSource &>(shown) : clientsOwn;
    Report report;
    if (many) {
        buildMultInvForm(report, ownerDetails(main), logo, texts);
    } else {
        // the client block is read from the first record printed, before the walk
        QVariantMap first;
        // The first printed record is copied field by field into a map. If the client has no
        // record, the map stays empty and the client block prints empty fields.
        rows.first();
        if (!rows.eof()) {
            for (int f = 0; f < names.fieldCount(); ++f)
                first.insert(names.fieldDef(f).name, rows.value(names.fieldDef(f).name));
        }
        buildInvForm(report, ownerDetails(main), logo, texts, first);
        // The status line appears only with a current row. Each count walks its whole source, so 3
        // of the 10 records shown means the filter kept 3.
        if (names.row() >= 0)
            main.showStatus(QStringLiteral("%1 for %2 only: %3 of the %4 records shown.")
                                .arg(kind, clientText(client))
                                .arg(count(rows))
                                .arg(count(shown)));
    }
    report.source(&rows);
    // The document is named from the kind and its plural (kind plus s), with Ref given as the
    // field name.
    const DocumentInfo info = documentInfo(rows, {kind, kind + QLatin1Char('s'),
                                                  QStringLiteral("Ref"), many});
    if (delivery == Delivery::Mail)
        mailReport(main, report, info);
    else
        launchReport(main, many ? QStringLiteral("TMultInvForm") : QStringLiteral("TInvForm"),
                     report, info);
}

} // namespace

AccountDocTexts accountDocTexts(const AppSettings &settings, const QString &kind)
{
    AccountDocTexts t;
    t.kind = kind;
    // Any kind other than these three leaves paymentText empty, so the footer holds only the page
    // number.
    if (kind == QLatin1String("Invoice"))
        t.paymentText = settings.value(QStringLiteral("R1Str"));
    else if (kind == QLatin1String("Receipt"))
        t.paymentText = settings.value(QStringLiteral("R2Str"));
    else if (kind == QLatin1String("Statement"))
        t.paymentText = settings.value(QStringLiteral("R3Str"));
    t.taxLabel = settings.value(QStringLiteral("VAT"));
    t.taxNumberLabel = settings.value(QStringLiteral("TIN/ABN#"));
    return t;
}

QStringList accountAddressLines(const QString &street, const QString &suburb,
                                const QString &city, const QString &state, const QString &zip)
{
    // Without a state, the zip stands alone; with one, three spaces separate them.
    const QString stateZip = state.isEmpty() ? zip : state + QStringLiteral("   ") + zip;
    // An empty suburb is dropped and the lines move up, leaving the fourth one blank, so there are
    // always four lines.
    if (!suburb.isEmpty())
        return {street, suburb, city, stateZip};
    return {street, city, stateZip, QString()};
}

QString dollarText(double value)
{
    // Rounding comes before the sign test, so −0.004 rounds to zero and prints $0.00, not −$0.00.
    // A negative sign goes before the dollar sign.
    const double rounded = roundHalfAway(value, 2);
    const QString digits = moneyLocale().toString(qAbs(rounded), 'f', 2);
    return (rounded < 0 ? QStringLiteral("-$") : QStringLiteral("$")) + digits;
}

void buildInvForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                  const AccountDocTexts &texts, const QVariantMap &firstClient)
{
    documentPage(report, QStringLiteral(" Single client with more than one records to "
                                        "process."));
    // The title band holds the owner block and, from clientTop, the client block: 42 + 36 = 78
    // units in all, printed once.
    Band &title = report.title().height(clientTop + clientHeight);
    Furniture::ownerBlock(report, title, owner, logoFile, ownerVariantOf("TInvForm"));
    // Every field comes from the map copied from the first record, whatever row is being printed.
    clientBlock(report, title, clientTop, texts,
                [firstClient](const RenderState &, const QString &field) {
                    return firstClient.value(field);
                },
                false);
    columnHeadings(report, report.columnHeader().height(headingHeight), 0,
                   QStringLiteral("Tax"));
    recordLine(report, report.detail().height(6), 0.5);
    // The three fields are registered for summing so the summary's totals can read them back with
    // s.sum by name.
    for (const char *field : {"ExemptSup", "Pay", "Tax"})
        report.sumField(QLatin1String(field));
    totalsBlock(report, report.summary().height(20), texts,
                [](const RenderState &s, const QString &field) { return s.sum(field); },
                dollarText);
    paymentFooter(report, texts);
}

void buildMultInvForm(Report &report, const OwnerDetails &owner, const QString &logoFile,
                      const AccountDocTexts &texts)
{
    documentPage(report, QStringLiteral(" Multiple clients with only one record each to be "
                                        "processed."));
    const double headingTop = clientTop + clientHeight;
    // The whole document is one detail band started on a new page for each record: owner, client,
    // headings and the record's line in 42 + 36 + 8 + 7 = 93 units, with the totals in a child
    // band.
    Band &detail = report.detail().height(headingTop + headingHeight + 7).newPageBefore();
    Furniture::ownerBlock(report, detail, owner, logoFile, ownerVariantOf("TMultInvForm"));
    clientBlock(report, detail, clientTop, texts,
                [](const RenderState &s, const QString &field) { return s.value(field); },
                true);
    columnHeadings(report, detail, headingTop, texts.taxLabel);
    // The record's line sits half a unit under the headings, at 86.5.
    recordLine(report, detail, headingTop + headingHeight + 0.5);
    // Here the totals are the record's own amounts read with value, and the grand total uses
    // formatMoney instead of dollarText.
    totalsBlock(report, detail.child().height(20), texts,
                [](const RenderState &s, const QString &field) {
                    return s.value(field).toDouble();
                },
                formatMoney);
    paymentFooter(report, texts);
}

void launchInvForm(ClientsPage &page, const QString &kind)
{
    show(page, kind, false, Delivery::Preview);
}

void launchMultInvForm(ClientsPage &page, const QString &kind)
{
    show(page, kind, true, Delivery::Preview);
}

// Of the three entry points, only the single-client document can be mailed.
void mailInvForm(ClientsPage &page, const QString &kind)
{
    show(page, kind, false, Delivery::Mail);
}

} // namespace Brelvan
