/*
 * Builds and previews four client letter forms (home or work address, on letterhead or plain
 * paper), chosen by form class from a table. buildClientLetter lays out one 96-high detail band
 * per client, each on a new page. A plain-paper letter first gets the owner's block with a smaller
 * logo. Every letter then gets the addressee and date, a company line for work letters, four
 * address lines, the salutation and the body. previewClientLetter asks for a text file, reads it
 * with readLetterText and runs the report over the given names dataset.
 */
#include "clients/clientletters.h"

#include "clients/clientprintouts.h"
#include "clients/printouttexts.h"
#include "data/appvalues.h"
#include "data/formats.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/report/report.h"
#include "reports/datasetsource.h"
#include "reports/reportfurniture.h"
#include "reports/reportlaunch.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <stdexcept>

namespace Brelvan {

namespace {

struct LetterForm
{
    const char *formClass;
    const char *title;
    bool home;
    bool plain;
};

const LetterForm letterForms[] = {
    {"TLetHeadHForm", "Home Address Letter on LetterHead Paper", true, false},
    {"TLetHeadWForm", "Work Address Letter on LetterHead Paper", false, false},
    {"TPPHForm", "Home Address Letter on Plain Paper", true, true},
    {"TPPWForm", "Work Address Letter on Plain Paper", false, true},
};

// Linear search by form class. An unknown class gives nullptr, so isClientLetter returns false and
// buildClientLetter leaves the report untouched.
const LetterForm *letterForm(const QString &formClass)
{
    for (const LetterForm &f : letterForms) {
        if (formClass == QLatin1String(f.formClass))
            return &f;
    }
    return nullptr;
}

const QString textFilter = QStringLiteral("Text files (*.txt)|*.TXT");

} // namespace

bool isClientLetter(const QString &formClass)
{
    return letterForm(formClass) != nullptr;
}

void buildClientLetter(Report &report, MainAccess &main, const QString &formClass,
                       const QString &body)
{
    const LetterForm *form = letterForm(formClass);
    if (!form)
        return;
    report.setReportTitle(QLatin1String(form->title));
    report.margins(QMarginsF(10, 20, 20, 10));
    report.dateFormat(shortDateFormat());
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(10);
    report.font(arial);
    const double width = report.printWidth();

    Band &letter = report.detail().height(96).newPageBefore();
    if (form->plain) {
        Furniture::ownerBlock(report, letter, ownerDetails(main),
                              main.values().programFolder + QStringLiteral("Logo.JPG"),
                              OwnerVariant::Standard);
        // the letter's own logo is smaller than the lists'
        if (auto *logo = letter.find<ImageElement>(QStringLiteral("Logo")))
            logo->setRect(QRectF(0, 0, 35.2, 26.5));
    }
    auto line = [&](double y, std::function<QString(const ClientRecord &)> compose) {
        return &letter.computed(0, y, 120, 4.8, [compose](const RenderState &st) {
            return compose(clientOf(st));
        });
    };
    line(46.8, [](const ClientRecord &c) { return addressee(c) + QStringLiteral(","); })
        ->name(QStringLiteral("Addressee"));
    letter.printDate(width - 50, 46.8, 50, 4.8).right().name(QStringLiteral("LetterDate"));

    const AddressKind kind = form->home ? AddressKind::Home : AddressKind::Work;
    // Where the address starts: 51.6 for home on plain paper, 51.9 for home on letterhead, and
    // 56.9 for work. A work letter keeps 51.9 for the Company line, and its four address lines, 5
    // apart, run from 56.9 to 71.9.
    double top = form->home ? (form->plain ? 51.6 : 51.9) : 56.9;
    if (!form->home)
        line(51.9, [](const ClientRecord &c) { return clientText(c, QStringLiteral("Company")); });
    for (int i = 0; i < 4; ++i, top += 5.0)
        line(top, [kind, i](const ClientRecord &c) { return addressBlock(c, kind).at(i); });

    line(81.5, salutation)->name(QStringLiteral("Salutation"));
    letter.richText(0, 91.5, 169.3, 4.5, body).plain().font(arial)
        .name(QStringLiteral("LetterText"));
}

QString readLetterText(const QString &path)
{
    QFile file(path);
    // If the file cannot be opened, the error is thrown with the path in native separators and the
    // reason.
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". %2")
                                     .arg(QDir::toNativeSeparators(path), file.errorString())
                                     .toStdString());
    const QByteArray bytes = file.readAll();
    // The text is decoded as UTF-8 first. If any byte is invalid, the whole file is decoded again
    // as windows-1252, or as Latin-1 when that codec is unavailable.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError()) {
        QStringDecoder windows("windows-1252");
        text = windows.isValid() ? windows.decode(bytes) : QString::fromLatin1(bytes);
    }
    // CRLF becomes LF and one trailing newline is dropped, so a file holding "Dear\r\n" gives
    // "Dear".
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text;
}

void previewClientLetter(MainAccess &main, Table::Dataset &names, const QString &formClass)
{
    // The open dialog starts in the letters folder and suggests Letter1.Txt.
    const QString chosen = dialogs().openFile(QStringLiteral("Open"), main.values().lettersFolder,
                                              textFilter, QStringLiteral("Letter1.Txt"));
    // cancelled, the letters still print, without a body
    const QString body = chosen.isEmpty() ? QString() : readLetterText(chosen);
    Report report;
    buildClientLetter(report, main, formClass, body);
    DatasetSource rows(names);
    report.source(&rows);
    launchReport(main, formClass, report);
}

} // namespace Brelvan
