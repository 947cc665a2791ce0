/*
 * Runs the quotes page: a record page over the quotes dataset, with the specification memo at the
 * side, the QuotePanel of inputs below and tool buttons for making, printing, saving, loading and
 * diarying quotes. Prices come from quoteAddOn over the Paint page's slots and GST rate and the
 * panel's inputs, and show in the panel; each user edit and each entry to the tab works them out
 * again. The Quote button turns the same figures, through quoteRecord, into a new record that also
 * copies the current client's fields. Save and Load keep the panel boxes in the settings and the
 * specification in TempSpec.Txt in the Letters folder.
 */
#include "trade/quotespage.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/settings/userstore.h"
#include "platform/table/appendrecord.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/notesmemo.h"
#include "platform/widgets/shapebutton.h"
#include "reports/contactcard.h"
#include "trade/paintpage.h"
#include "trade/paintslotspanel.h"
#include "trade/quotepanel.h"
#include "trade/quotespagespec.h"
#include "trade/tradefields.h"
#include "trade/tradepages.h"
#include "trade/tradetext.h"

#include <QDir>
#include <QKeyEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace Brelvan {

using Table::Dataset;

namespace {

// the client's fields every quote copies, by the same names
const char *const clientFields[] = {"Code",     "Surname",  "FirstName", "Company", "ABN",
                                    "Hphone",   "Wphone",   "Mobile",    "Fax",     "Email",
                                    "Waddress", "Wcity",    "Wstate",    "Wzip",    "Haddress",
                                    "Hcity",    "Hstate",   "Hzip",      "Title",   "JobAddress"};

} // namespace

QuotesPage *createQuotesPage(MainAccess &main)
{
    return new QuotesPage(main);
}

// Builds the memo, panel and tools, reads the picker lists, and hooks the page to the main
// window's shown and settings events; readSpecFiles fills the panel, so the panel is made before
// it.
QuotesPage::QuotesPage(MainAccess &main) : RecordPage(main, quotesPageSpec())
{
    // its Spec text goes above the pricing notes: it is what the client reads
    m_specs = new NotesMemo;
    m_specs->setObjectName(QStringLiteral("QuoteSpecs"));
    // The memo edits the Spec field of the current quote record.
    m_specs->setDataset(&dataset(), QStringLiteral("Spec"));
    // Index 0 with stretch 1 puts it at the top of the side layout, ahead of the pricing notes.
    sideLayout()->insertWidget(0, m_specs, 1);
    connect(m_specs, &NotesMemo::focusLeft, this, &RecordPage::postOnLeave);

    m_panel = new QuotePanel;
    // The panel is added only when the tab page's layout is a vertical box.
    if (auto *v = qobject_cast<QVBoxLayout *>(tabPage()->layout()))
        v->addWidget(m_panel);
    // recompute can throw ConversionError for a box that is not a number, so the slot runs through
    // guardedSlot.
    connect(m_panel, &QuotePanel::priceAsked, this, guardedSlot([this] { recompute(); }));
    buildTools();
    readSpecFiles();
    // the current client's web, mail or contact card, as from the Clients grid
    connect(grid(), &DataGrid::doubleClicked, this,
            guardedSlot([this] { clientGridDoubleClick(this->main()); }));

    applyOwnColours();
    // Each time the main window is shown the colours are applied again and the labour rate, labour
    // margin and both margins take the values the settings hold under their stored names.
    connect(&main.events(), &MainEvents::shown, this, [this] {
        applyOwnColours();
        // the quote defaults read at start
        for (const char *name : {"Lrate", "Lmarg", "OHmarg", "Pmarg"})
            m_panel->setSavedValue(QLatin1String(name),
                                   this->main().settings().value(QLatin1String(name)));
    });
    connect(&main.events(), &MainEvents::settingsChanged, this, &QuotesPage::applyOwnColours);
    serveMenuCommand(QStringLiteral("Quoting"), [this] { runDemo(); });

    // The pricing notes are written by the Quote button only. The memo makes itself
    // typeable again whenever its record is live, so what would type, paste or drop into
    // it is kept from it; reading, selecting and copying stay.
    notesMemo()->installEventFilter(this);
    // Mouse presses and drops arrive at the viewport and keys at the memo itself, so both are
    // filtered.
    notesMemo()->viewport()->installEventFilter(this);
    // The tab page is watched for its Show event, which eventFilter handles apart from the memo's
    // events.
    tabPage()->installEventFilter(this);
}

void QuotesPage::buildTools()
{
    QHBoxLayout *tools = subHeadTools();
    m_quoteBtn = addButton(tools, QStringLiteral("QuoteBtn"), QStringLiteral("Quote"),
                           QStringLiteral("Make a new quote for the current client from the "
                                          "paints, labour and margins below."),
                           true);
    m_quoteRpt = addButton(tools, QStringLiteral("QuoteRptBtn"), QStringLiteral("Quotation"),
                           QStringLiteral("Quotation Report  -  Print this on fancy paper !"));
    m_detailRpt = addButton(tools, QStringLiteral("QDetBtn"), QStringLiteral("Detailed"),
                            QStringLiteral("Detailed Quotation Report for your hard copy "
                                           "record."));
    m_save = addButton(tools, QStringLiteral("SaveQuoteBtn"), QStringLiteral("Save"),
                       QStringLiteral("Save Quote"));
    m_load = addButton(tools, QStringLiteral("LoadQuoteBtn"), QStringLiteral("Load"),
                       QStringLiteral("Retrieve Last Saved Quote"));
    m_diary = addButton(tools, QStringLiteral("SendQuoteToDiaryBtn"), QStringLiteral("Diary"),
                        QStringLiteral("Send the current quote's client and price to today's "
                                       "diary note."));
    // makeQuote, saveQuote and sendToDiary flip their own buttons; the other buttons are flipped
    // here before the work.
    connectTool(m_quoteBtn, [this] { makeQuote(); });
    connectTool(m_quoteRpt, [this] {
        flip(m_quoteRpt);
        printQuotation();
    });
    connectTool(m_detailRpt, [this] {
        flip(m_detailRpt);
        printDetails();
    });
    connectTool(m_save, [this] { saveQuote(); });
    connectTool(m_load, [this] {
        flip(m_load);
        loadQuote();
    });
    connectTool(m_diary, [this] { sendToDiary(); });
}

PaintPage *QuotesPage::paintPage() const
{
    return tradePage<PaintPage>(main(), Page::Paint);
}

void QuotesPage::readSpecFiles()
{
    // Both lists and the saved specification live in the Letters folder the app values name.
    const QDir letters(main().values().lettersFolder);
    // a list that cannot be read leaves its picker empty and says why; a missing one is
    // simply an empty list
    auto lines = [&letters](const char *file) {
        return readLinesFile(letters.filePath(QLatin1String(file))).value_or(QStringList());
    };
    // Each list has its own guarded call, so one file that fails leaves the other still to be
    // read.
    guarded([&] { m_panel->setSpecLines(lines("QuoteSpec.Txt")); });
    guarded([&] { m_panel->setSundryLines(lines("SundrySpec.Txt")); });
}

QString QuotesPage::tempSpecFile() const
{
    // TempSpec.Txt holds the specification saveQuote writes and loadQuote reads back.
    return QDir(main().values().lettersFolder).filePath(QStringLiteral("TempSpec.Txt"));
}

bool QuotesPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tabPage()) {
        // Only Show events the program sends count, not spontaneous ones from the window system.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            // the labour GST percentage follows the GST rate on entering; set at once, so
            // that a saved quote loaded as the page opens keeps its own
            m_panel->setSavedValue(QStringLiteral("Lmarg"), paintPage()->gstRateText());
            // entered runs once the show has finished, and only if the tab is still visible by
            // then.
            QTimer::singleShot(0, this, guardedSlot([this] {
                                   if (tabPage()->isVisible())
                                       entered();
                               }));
        }
        return RecordPage::eventFilter(watched, event);
    }
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Copy and select-all pass even when the key carries text.
        const bool copies = key->matches(QKeySequence::Copy)
                            || key->matches(QKeySequence::SelectAll);
        const bool types = !key->text().isEmpty() || key->key() == Qt::Key_Backspace
                           || key->key() == Qt::Key_Delete;
        // A key that would type, or Backspace or Delete, is swallowed: returning true keeps it
        // from the memo.
        if (types && !copies)
            return true;
        break;
    }
    // Input method text and drops would change the memo too, so they are swallowed.
    case QEvent::InputMethod:
    case QEvent::Drop:
        return true;
    case QEvent::FocusIn:
    case QEvent::MouseButtonPress:
    case QEvent::ContextMenu: // the read-only menu: copy and select all
    case QEvent::DragEnter:
        // These come before the user can type, paste or drop, so the memo is made read-only again
        // each time.
        notesMemo()->setReadOnly(true);
        break;
    default:
        break;
    }
    // Every other event, and the keys let through, go on to RecordPage.
    return RecordPage::eventFilter(watched, event);
}

void QuotesPage::applyOwnColours()
{
    m_specs->setBackgroundColor(settingColor(QStringLiteral("Grad3Str")));
    m_panel->setGradient(settingColor(QStringLiteral("Grad1Str")),
                         settingColor(QStringLiteral("Grad2Str")));
}

void QuotesPage::entered()
{
    // The grid moves to the newest quote on entry, unless a record is being edited.
    if (dataset().isOpen() && !dataset().isEditing())
        dataset().last();
    PaintPage *paint = paintPage();
    // the slots may have changed on the Paint page since the last price; without a rate
    // there is none to work out, as the Paint page says
    if (!paint->gstRateText().trimmed().isEmpty())
        recompute();
}

// --- the price --------------------------------------------------------------------------

QuoteAddOn QuotesPage::recompute()
{
    PaintPage *paint = paintPage();
    const QuoteAddOn a = quoteAddOn(paint->paintSlots(), m_panel->inputs(),
                                    numberOf(paint->gstRateText()));
    // The figures are returned as well as shown, so makeQuote writes the same numbers the panel
    // displays.
    m_panel->showAddOn(a);
    return a;
}

void QuotesPage::makeQuote()
{
    flip(m_quoteBtn);
    PaintPage *paint = paintPage();
    // everything is worked out before anything is written: a box that is not a number
    // leaves no half-made quote
    const QuoteAddOn price = recompute();
    // quoteRecord takes the figures just shown, whether the labour box holds text and the
    // specification; it too can throw before any record is touched.
    const QuoteRecord record = quoteRecord(paint->paintSlots(), m_panel->inputs(), price.figures,
                                           m_panel->labourShown(), m_panel->specText());

    // All records are shown and every tag cleared, so once the Tag selection is applied only the
    // new quote carries the y.
    showAll();
    clearTags();
    Dataset &ds = dataset();
    ds.last();
    QStringList shortened;
    // The client's fields and the quote's values are all set inside appendRecord; setFitted
    // collects names into shortened, which shortenedMessage then reports.
    Table::appendRecord(ds, [&] {
        // the number is the next one the tables give out, when the quote is written
        ds.setValue(QStringLiteral("Date"), clock().today());
        Dataset *names = main().session().dataset(QStringLiteral("Names"));
        // Without an open, non-empty Names dataset every client field is set to a null value
        // instead.
        const bool client = names && names->isOpen() && !names->isEmpty();
        for (const char *field : clientFields) {
            const QString f = QLatin1String(field);
            setFitted(ds, f, client ? names->value(f) : QVariant(), &shortened);
        }
        ds.setValue(QStringLiteral("Tag"), QStringLiteral("y"));
        // The quote's own values are set after the client fields, so a field named in both ends
        // with the quote's value.
        for (const auto &v : record.values)
            setFitted(ds, v.first, v.second, &shortened);
    });
    grid()->setFocus();
    ds.last();
    // Choosing the Tag selection shows just the new, tagged quote.
    setChooserItem(QStringLiteral("Tag"));
    applySelection();
    // missingPaint counts the slots that lacked a cost, litres or a size.
    if (record.missingPaint > 0)
        dialogs().warning(QStringLiteral("Some Paint information was unavailable !"));
    if (!shortened.isEmpty())
        dialogs().information(shortenedMessage(shortened));
    // The sundries and specification are emptied for the next quote, and the price is worked out
    // again without them.
    m_panel->clearForNextQuote();
    recompute();
}

// --- the saved quote --------------------------------------------------------------------

void QuotesPage::saveQuote()
{
    flip(m_save);
    AppSettings &settings = main().settings();
    // Each stored name takes its box's text, then the whole set is written to the user store; a
    // failure is shown with its detail.
    for (const QString &name : QuotePanel::savedNames())
        settings.setValue(name, m_panel->savedValue(name));
    const QString failure = settings.writeQuoteSet(userStore());
    if (!failure.isEmpty())
        dialogs().error(failure, settings.failureDetail());
    QString spec = m_panel->specText();
    // Reducing CRLF pairs first keeps a stray CR out of the lines split below.
    spec.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The specification is written even when the settings were not; an empty one gives a file of
    // no lines rather than one empty line, and writeLinesFile throws if the file cannot be
    // written.
    writeLinesFile(tempSpecFile(), spec.isEmpty() ? QStringList() : spec.split(QLatin1Char('\n')));
}

void QuotesPage::loadQuote()
{
    PaintPage *paint = paintPage();
    // the Paint page picks the first four tagged paints and opens this page
    paint->pickTagged();
    AppSettings &settings = main().settings();
    // The boxes are set from the settings even when reading failed; the error is shown afterwards.
    const QString failure = settings.readQuoteSet(userStore());
    for (const QString &name : QuotePanel::savedNames())
        m_panel->setSavedValue(name, settings.value(name));
    if (!failure.isEmpty())
        dialogs().error(failure, settings.failureDetail());
    // A missing file throws, but only after the boxes have been set.
    const std::optional<QStringList> spec = readLinesFile(tempSpecFile());
    if (!spec)
        throw std::runtime_error(QStringLiteral("Cannot open file \"%1\". The saved "
                                                "specification was not found.")
                                     .arg(QDir::toNativeSeparators(tempSpecFile()))
                                     .toStdString());
    m_panel->setSpecText(spec->join(QLatin1Char('\n')));
    // With no slot used on the Paint page the price boxes are left as they are.
    if (paint->slotsPanel()->anyUsed())
        recompute();
}

// --- the diary ----------------------------------------------------------------------------

void QuotesPage::sendToDiary()
{
    flip(m_diary);
    Dataset &ds = dataset();
    // With no quote there is nothing to send.
    if (!ds.isOpen() || ds.isEmpty())
        return;
    // Pending edits are posted first so the line uses the record's values.
    ds.postIfEditing();
    auto text = [&ds](const char *field) { return ds.text(QLatin1String(field)); };
    QString line = clientDiaryLine(ds, clock().now());
    // The quote number and amount are added only when the quote has a number.
    if (!ds.isNull(QStringLiteral("QuoteNo")))
        line += QStringLiteral("  Quote Number: ") + text("QuoteNo")
                + QStringLiteral("  Amount Quoted: $")
                + generalText(ds.number(QStringLiteral("Quote")));
    const QString job = text("JobAddress");
    // With no job address the second line is empty but still ends the entry with a CRLF.
    const QString second = job.isEmpty() ? QString() : QStringLiteral("Job Address: ") + job;
    main().appendToDiary(line + QStringLiteral("\r\n") + second + QStringLiteral("\r\n"));
}

// --- the printouts ------------------------------------------------------------------------

void QuotesPage::printQuotation()
{
    // A quote being edited is posted first so the report prints what is on screen.
    if (dataset().isOpen())
        dataset().postIfEditing();
    previewQuotation(main(), dataset());
}

void QuotesPage::printDetails()
{
    // As for the quotation, pending edits are posted before the detailed report reads the rows.
    if (dataset().isOpen())
        dataset().postIfEditing();
    previewQuoteDetails(main(), dataset());
}

} // namespace Brelvan
