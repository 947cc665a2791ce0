/*
 * Builds the report layouts for the client printouts and previews them over the names dataset. A
 * form class selects one builder. The list forms come from a static column table laid out by one
 * generic routine, while labels, envelopes, the return envelope and ID cards are placed at fixed
 * coordinates in the report's units. Computed texts read the current row through clientOf into a
 * ClientRecord and pass it to composers such as addressBlock or contactName. previewClientPrintout
 * builds the report, attaches the dataset as its source except for the return envelope, and
 * launches it; clientPrintout wraps this, together with the letters, into launchers for the
 * pickers.
 */
#include "clients/clientprintouts.h"

#include "clients/clientletters.h"
#include "clients/clientspage.h"
#include "clients/printouttexts.h"
#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/report/code39.h"
#include "platform/report/report.h"
#include "platform/report/reportviewer.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

namespace Brelvan {

namespace {

const QString arial = QStringLiteral("Arial");
const QString georgia = QStringLiteral("Georgia");

// What a list column prints: a field's text or a composed one.
enum class Cell { Field, ContactName, HomeLine, WorkLine };

// title heads the column, field names the dataset field only when cell is Cell::Field, and x is
// the left edge.
struct ListColumn
{
    const char *title;
    Cell cell;
    const char *field;
    double x;
    double right; // the right edge of a right-aligned column; 0 for a left-aligned one
};

// row is the detail band's height. columns run left to right, because a column without its own
// right edge ends just short of the next column's x.
struct ListForm
{
    const char *formClass;
    const char *title;
    double row;
    QList<ListColumn> columns;
};

const QList<ListForm> &listForms()
{
    // Built once, on the first call. The phone columns are shared by TPhoneForm and
    // TPhoneNoteForm, which differ only by the notes band that buildList adds.
    static const QList<ListForm> forms = [] {
        const QList<ListColumn> phone = {
            {"Company", Cell::Field, "Company", 0, 0},
            {"Contact", Cell::ContactName, "", 63.5, 0},
            {"Work Phone", Cell::Field, "Wphone", 111.1, 134.4},
            {"Fax", Cell::Field, "Fax", 137.1, 160.4},
            {"Mobile", Cell::Field, "Mobile", 163.0, 186.3},
            {"Home Phone", Cell::Field, "Hphone", 189.4, 212.7},
            {"Email", Cell::Field, "Email", 217.0, 0}};
        return QList<ListForm>{
            {"THomeForm", "Home Address Report", 6.3,
             {{"Name", Cell::ContactName, "", 0, 0},
              {"Home", Cell::Field, "Hphone", 39.2, 60.9},
              {"Mobile", Cell::Field, "Mobile", 63.5, 85.2},
              {"ID Number", Cell::Field, "ID", 86.8, 106.1},
              {"Home Address", Cell::HomeLine, "", 108.0, 0},
              {"Spouse", Cell::Field, "Spouse", 258.8, 0}}},
            {"TWorkForm", "Work Address Report.", 7.1,
             {{"Company", Cell::Field, "Company", 0, 0},
              {"Name", Cell::ContactName, "", 64.6, 0},
              {"Work", Cell::Field, "Wphone", 103.7, 125.4},
              {"Fax", Cell::Field, "Fax", 127.0, 148.7},
              {"Work Address", Cell::WorkLine, "", 151.3, 0}}},
            {"TPhoneForm", "Phone Number Report", 6.3, phone},
            {"TPhoneNoteForm", "Phone & Notes Report", 6.3, phone},
            {"TContactsForm", "Contacts Report.", 7.1,
             {{"Company", Cell::Field, "Company", 0, 0},
              {"Name", Cell::ContactName, "", 64.6, 0},
              {"Work", Cell::Field, "Wphone", 103.7, 125.4},
              {"Fax", Cell::Field, "Fax", 127.0, 148.7},
              {"Home", Cell::Field, "Hphone", 150.3, 172.0},
              {"Mobile", Cell::Field, "Mobile", 173.6, 195.3},
              {"Email", Cell::Field, "Email", 196.8, 0}}},
        };
    }();
    return forms;
}

// Gives a pointer into the static list, valid for the program's life, or null for any class that
// is not a list form; isClientPrintout and buildClientPrintout use the null as their test.
const ListForm *listForm(const QString &formClass)
{
    for (const ListForm &f : listForms()) {
        if (formClass == QLatin1String(f.formClass))
            return &f;
    }
    return nullptr;
}

const QStringList envelopeForms = {QStringLiteral("TCHEnvForm"), QStringLiteral("TCWEnvForm")};
const QStringList labelForms = {QStringLiteral("THLabelForm"), QStringLiteral("TWLabelForm")};

QFont font(const QString &family, double size, bool bold = false, bool italic = false)
{
    QFont f(family);
    f.setPointSizeF(size);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QColor colourOf(const FontChoice &f)
{
    // An unset (invalid) colour falls back to black.
    return f.color.isValid() ? f.color : QColor(Qt::black);
}

// One text of the current client, composed before it prints.
using Compose = std::function<QString(const ClientRecord &)>;
// The render lambda keeps its own copy of compose, so a temporary passed in still works when the
// report renders later.
TextElement &composed(Band &band, double x, double y, double w, double h, Compose compose)
{
    return band.computed(x, y, w, h, [compose](const RenderState &st) {
        return compose(clientOf(st));
    });
}

Compose addressLine(AddressKind kind, int line)
{
    return [kind, line](const ClientRecord &c) { return addressBlock(c, kind).at(line); };
}

// The pointer is captured, not the text, so the string must outlive the report; every caller
// passes a literal.
Compose fieldText(const char *field)
{
    return [field](const ClientRecord &c) { return clientText(c, QLatin1String(field)); };
}

void buildList(Report &report, MainAccess &main, const ListForm &form)
{
    report.setReportTitle(QLatin1String(form.title)).landscape();
    report.font(font(arial, 9));
    standardFurniture(report, main, QLatin1String(form.formClass));
    const double width = report.printWidth();

    Band &head = report.columnHeader().height(6.5);
    Band &detail = report.detail().height(form.row);
    for (qsizetype i = 0; i < form.columns.size(); ++i) {
        const ListColumn &c = form.columns.at(i);
        // Width example: on the Home form, "Name" has no right edge and the next x is 39.2, so
        // right = 38.4 and w = 38.4. "Home" has right 60.9, so w = 60.9 − 39.2 = 21.7,
        // right-aligned. The last column ends 0.8 short of the print width.
        const double next = i + 1 < form.columns.size() ? form.columns.at(i + 1).x : width;
        const double right = c.right > 0 ? c.right : next - 0.8;
        const double w = right - c.x;
        auto &h = head.text(c.x, 0.5, w, 5, QLatin1String(c.title)).bold();
        TextElement *d = nullptr;
        // All four Cell values are handled, so d is always set before it is used at the
        // right-alignment step.
        switch (c.cell) {
        case Cell::Field:
            d = &detail.field(c.x, 0.6, w, form.row - 1, QLatin1String(c.field));
            break;
        case Cell::ContactName:
            d = &composed(detail, c.x, 0.6, w, form.row - 1, contactName);
            break;
        case Cell::HomeLine:
        case Cell::WorkLine: {
            const AddressKind kind = c.cell == Cell::HomeLine ? AddressKind::Home
                                                              : AddressKind::Work;
            d = &composed(detail, c.x, 0.6, w, form.row - 1, [kind](const ClientRecord &r) {
                return oneLineAddress(r, kind);
            });
            break;
        }
        }
        if (c.right > 0) {
            h.right();
            d->right();
        }
    }
    if (QLatin1String(form.formClass) == QLatin1String("TPhoneNoteForm")) {
        // the whole note under its client's row, as long as it is
        detail.child().height(7.9).field(10.6, 0.8, width - 10.6, 6, QStringLiteral("Notes"))
            .font(font(arial, 9, false, true)).wrap();
    }
    Furniture::totalRecords(report);
}

void buildLabels(Report &report, const QString &formClass)
{
    // Any class other than THLabelForm builds the work layout; only the two label classes reach
    // this function.
    const bool home = formClass == QLatin1String("THLabelForm");
    report.setReportTitle(home ? QStringLiteral(" Home Address Labels on Avery L7162")
                               : QStringLiteral(" Work Address Labels on Avery L7162"));
    // Two labels across, 10 apart, each band 33.6 high. w = 90 − 9.5 − 1 = 79.5 keeps the text
    // inside a 90-wide label after its indent.
    report.margins(QMarginsF(13, 10, 10, 0)).columns(2, 10);
    report.font(font(arial, 10));
    Band &label = report.detail().height(33.6);
    const double x = 9.5;
    const double w = 90.0 - x - 1;
    auto line = [&](double y, Compose c) { composed(label, x, y, w, 4.8, std::move(c)); };
    // The home addressee starts lower (3.2 against 2.1) because a home label has five lines and a
    // work label has six, the company line included.
    line(home ? 3.2 : 2.1, addressee);
    if (home) {
        line(8.7, fieldText("Haddress"));
        line(14.3, suburbAndCity);
        line(19.8, fieldText("Hstate"));
        line(25.4, fieldText("Hzip"));
    } else {
        line(6.9, fieldText("Company"));
        line(11.6, fieldText("Waddress"));
        line(16.4, fieldText("Wcity"));
        line(21.2, fieldText("Wstate"));
        line(25.9, fieldText("Wzip"));
    }
}

// The business's return block at the envelope's lower right.
void returnBlockOn(Band &band, const OwnerDetails &owner)
{
    // returnBlock's first three lines, right-aligned against the band's right side, with the first
    // one bold.
    const auto block = returnBlock(owner);
    const double tops[] = {170.7, 175.9, 181.2};
    for (int i = 0; i < 3; ++i) {
        auto &t = band.text(100.0, tops[i], 100.0, 4.8, block.at(i)).font(font(arial, 10)).right();
        if (i == 0)
            t.bold();
    }
}

void buildEnvelope(Report &report, MainAccess &main, const QString &formClass)
{
    const bool home = formClass == QLatin1String("TCHEnvForm");
    report.setReportTitle(home ? QStringLiteral("Client Home Address Envelopes")
                               : QStringLiteral("Client Work Address Envelopes"));
    report.landscape().margins(10);
    // newPageBefore puts each client's envelope on its own page.
    Band &envelope = report.detail().height(190.0).newPageBefore();
    const double x = 70.9;
    const double w = 100.0;
    auto line = [&](double y, Compose c) {
        composed(envelope, x, y, w, 5.5, std::move(c)).font(font(arial, 11));
    };
    line(129.1, addressee);
    // Home envelopes print the addressee and four address lines. Work envelopes put the company at
    // 135.2, which moves the four address lines down one slot, to 141.6 through 160.3.
    if (home) {
        const double tops[] = {135.2, 141.6, 147.6, 154.0};
        for (int i = 0; i < 4; ++i)
            line(tops[i], addressLine(AddressKind::Home, i));
    } else {
        line(135.2, fieldText("Company"));
        const double tops[] = {141.6, 147.6, 154.0, 160.3};
        for (int i = 0; i < 4; ++i)
            line(tops[i], addressLine(AddressKind::Work, i));
    }
    returnBlockOn(envelope, ownerDetails(main));
}

void buildReturnEnvelope(Report &report, MainAccess &main)
{
    report.setReportTitle(QStringLiteral("Return Address Envelopes"));
    report.landscape().margins(10);
    // No fields and no page break: the five return lines are fixed text, and previewClientPrintout
    // leaves this report without a source, so it prints once.
    Band &envelope = report.detail().height(190.0);
    const auto lines = returnEnvelopeLines(ownerDetails(main));
    const double tops[] = {125.7, 133.1, 140.5, 147.9, 155.3};
    for (int i = 0; i < 5; ++i)
        envelope.text(80.4, tops[i], 120.0, 5.5, lines.at(i)).font(font(arial, 11));
}

void buildIdCards(Report &report, MainAccess &main)
{
    report.setReportTitle(QStringLiteral("ID Card"));
    // Two cards across with no gap, each 50.3 high. The three colours come from the owner's font
    // choices, with black when unset.
    report.margins(QMarginsF(24, 15, 15, 18.5)).columns(2, 0);
    report.font(font(arial, 9));
    report.dateFormat(shortDateFormat());
    const QColor company = colourOf(main.ownerFont(QStringLiteral("Co")));
    const QColor name = colourOf(main.ownerFont(QStringLiteral("OwnerName")));
    const QColor others = colourOf(main.ownerFont(QStringLiteral("CoDet")));

    Band &card = report.detail().height(50.3);
    // The Pix image is the client's stored picture; the logo is a file in the program folder, the
    // same on every card.
    card.image(6.3, 4.2, 19.8, 26.5).field(QStringLiteral("Pix")).name(QStringLiteral("Pix"));
    card.image(61.9, 20.1, 22.2, 16.7, main.values().programFolder + QStringLiteral("Logo.JPG"))
        .name(QStringLiteral("Logo"));
    const double x = 34.4;
    card.text(x, 4.2, 90 - x - 1, 4.5, main.ownerText(QStringLiteral("Co")))
        .font(font(georgia, 9, true, true)).colour(company).name(QStringLiteral("CoLab"));
    composed(card, x, 9.8, 90 - x - 1, 5.5, contactName)
        .font(font(georgia, 11, true, true)).colour(name).name(QStringLiteral("NameLab"));
    // the street, city and state keep left of the logo
    const double w = 61.9 - x - 0.5;
    composed(card, x, 15.6, w, 4.5, fieldText("Haddress")).colour(others);
    composed(card, x, 21.2, w, 4.5, fieldText("Hcity")).colour(others);
    composed(card, x, 27.0, w, 4.5, fieldText("Hstate")).colour(others);
    // The zip is right-aligned to end at 41.0, giving it a width of 41.0 − 34.4 = 6.6.
    composed(card, x, 32.8, 41.0 - x, 4.5, fieldText("Hzip")).colour(others).right();
    // Prints only when DOB is not null, formatted by the short date format set above.
    card.computed(6.3, 32.8, 27, 4, [](const RenderState &st) {
        const QVariant dob = st.value(QStringLiteral("DOB"));
        return dob.isNull() ? QString() : QStringLiteral("DOB ") + st.format(dob);
    }).font(font(arial, 8));
    composed(card, 6.3, 39.7, 27, 5.5, fieldText("ID")).font(font(georgia, 11, true));
    // Code 39 at the size an 18 pt bar code font draws it, the coded text under the bars
    card.barcode(x, 39.7, 0, 9.0).showText().font(font(arial, 6)).name(QStringLiteral("BarCode"));
    // Before each card prints, the bar code's width is sized to the client's ID. Each 'w' in the
    // pattern counts 3 modules and any other character counts 1. The width is modules × 0.28,
    // capped at the card's right edge, 90 − 34.4 − 1 = 54.6; for example, 100 modules gives 28.0.
    // When code39Text yields nothing, modules stays 0 and the bars get zero width.
    card.beforePrint([x](BandEvent &e) {
        auto *bars = e.band.find<BarcodeElement>(QStringLiteral("BarCode"));
        const QString id = e.state.value(QStringLiteral("ID")).toString().trimmed();
        const QString coded = code39Text(id);
        int modules = 0;
        if (!coded.isEmpty()) {
            for (const QChar c : code39Pattern(coded))
                modules += c == QLatin1Char('w') ? 3 : 1;
        }
        bars->setText(coded);
        bars->setRect(QRectF(x, 39.7, qMin(modules * 0.28, 90.0 - x - 1), 9.0));
    });
}

} // namespace

// Copies only these fields of the current row, so a composer reading any other field through the
// record gets nothing.
ClientRecord clientOf(const RenderState &st)
{
    static const char *const fields[] = {
        "Title",  "FirstName", "Surname", "Company", "Haddress", "Hsuburb", "Hcity",
        "Hstate", "Hzip",      "Waddress", "Wsuburb", "Wcity",   "Wstate",  "Wzip", "ID"};
    ClientRecord c;
    for (const char *f : fields) {
        const QString name = QLatin1String(f);
        c.insert(name, st.value(name));
    }
    return c;
}

bool isClientPrintout(const QString &formClass)
{
    return listForm(formClass) || labelForms.contains(formClass)
           || envelopeForms.contains(formClass) || formClass == QLatin1String("TRetEnvForm")
           || formClass == QLatin1String("TIDCardForm");
}

void buildClientPrintout(Report &report, MainAccess &main, const QString &formClass)
{
    // The date format is set before any builder runs, and buildIdCards sets it again. An unknown
    // class leaves the report with nothing but this format.
    report.dateFormat(shortDateFormat());
    if (const ListForm *list = listForm(formClass))
        buildList(report, main, *list);
    else if (labelForms.contains(formClass))
        buildLabels(report, formClass);
    else if (envelopeForms.contains(formClass))
        buildEnvelope(report, main, formClass);
    else if (formClass == QLatin1String("TRetEnvForm"))
        buildReturnEnvelope(report, main);
    else if (formClass == QLatin1String("TIDCardForm"))
        buildIdCards(report, main);
}

void previewClientPrintout(MainAccess &main, Table::Dataset &names, const QString &formClass)
{
    Report report;
    buildClientPrintout(report, main, formClass);
    DatasetSource rows(names);
    // first() positions the source so eof tells whether any client is shown at all.
    rows.first();
    const bool once = formClass == QLatin1String("TRetEnvForm");
    // With no client shown, the envelopes and the return envelope open an empty document. The
    // lists, labels and ID cards still go through launchReport.
    if (rows.eof() && (once || envelopeForms.contains(formClass))) {
        // no client, no envelope: the preview opens on nothing to print
        Document none;
        none.setTitle(report.reportTitle());
        reportViewer().preview(formClass, report.reportTitle(), none);
        return;
    }
    if (!once)
        report.source(&rows);
    launchReport(main, formClass, report);
}

ClientReportLaunch clientPrintout(const char *formClass)
{
    // The class is copied into a QString, so the launcher does not hold the caller's pointer.
    // Letters and printouts share this launcher, which chooses between them each time it runs and
    // ignores the document kind.
    const QString form = QLatin1String(formClass);
    return [form](ClientsPage &page, const QString &) {
        if (isClientLetter(form))
            previewClientLetter(page.main(), page.dataset(), form);
        else
            previewClientPrintout(page.main(), page.dataset(), form);
    };
}

} // namespace Brelvan
