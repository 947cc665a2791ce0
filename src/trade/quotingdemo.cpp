// The Demo menu's "Quoting": a quote made step by step through the pages' own controls,
// with a message before each stage.

#include "trade/quotespage.h"

#include "data/appvalues.h"
#include "data/datasession.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/widgets/shapebutton.h"
#include "trade/paintpage.h"
#include "trade/quotepanel.h"

#include <QComboBox>
#include <QDir>

namespace Brelvan {

namespace {

// Joins Latin-1 literals with CR LF, the line break every demo message uses. An empty literal
// gives a blank line, so {"A", "", "B"} becomes A, CR LF, CR LF, B.
QString crlf(std::initializer_list<const char *> lines)
{
    QStringList out;
    for (const char *l : lines)
        out << QString::fromLatin1(l);
    return out.join(QStringLiteral("\r\n"));
}

} // namespace

// Runs through the real pages. It moves between the Clients, Paint and Quotes tabs, sets the
// inputs through the panel, calls recompute() after each group of changes and presses the Quote
// button. The quote it leaves behind is a real record.
void QuotesPage::runDemo()
{
    // Declining here leaves every page untouched, because nothing earlier changes anything.
    if (!dialogs().confirm(QStringLiteral("Do you wish to progress through a demo of how to make "
                                          "a quote?\r\n\r\nIf so, just hit the keyboard Enter "
                                          "Key")))
        return;
    // The Paint page is found through its tab; Stage 2 uses it to pick the tagged paints.
    PaintPage *paint = paintPage();
    const QString letters = QDir::toNativeSeparators(main().values().lettersFolder);

    // The folder goes on its own indented line between two crlf blocks, because it is the one
    // runtime value in this message.
    dialogs().information(
        crlf({"BACKGROUND INFORMATION ON PREPARING A QUOTE :", "",
              "The lists of specification notes and of sundry expenses offered on the Quotes "
              "page are read from two text files in the Letters folder:",
              ""})
        + QStringLiteral("    %1\r\n\r\n").arg(letters)
        + crlf({"QuoteSpec.Txt holds the specification notes and SundrySpec.Txt the sundry "
                "expenses, one to a line.  Edit them with any text editor; the program reads "
                "them when it starts, so restart it after editing them.",
                "",
                "Paints tagged y on the Paint page are the paints picked for a quote."}));
    dialogs().information(
        crlf({"NB  If changes in the databases have been made, then faults may occur in this "
              "Demo.",
              "", "The demo makes a real quote, which you may delete afterwards."}));

    // Stage 1: the client
    main().goToPage(Page::Clients);
    // Acts only when the Names dataset exists and is open. postIfEditing runs before first(), so
    // an edit in progress is settled before the move, and the first client then becomes current
    // for the quote.
    if (Table::Dataset *names = main().session().dataset(QStringLiteral("Names"));
        names && names->isOpen()) {
        names->postIfEditing();
        names->first();
    }
    dialogs().information(
        crlf({"Select your Client or insert a new client.", "",
              "Stage 1  -  THE CLIENT TAB.",
              "The client whose record is current on the Clients page is copied into the "
              "quote.  This demo uses the first client."}));

    // Stage 2: the paints
    dialogs().information(
        crlf({"Stage 2  -  GO TO THE PAINT TAB.", "",
              "With Auto ticked, the 1st button shows the Tagged paints and copies the first "
              "four of them into the paint slots at the bottom of the page."}));
    main().goToPage(Page::Paint);
    // The tagged paints are picked on the Paint page before the Quotes page is entered, so the
    // slots are filled by the time the inputs are priced.
    paint->pickTagged();
    dialogs().information(
        crlf({"The Tagged Paints are all automatically selected and the Quote page opens.", "",
              "With Auto unticked (Manual), each of the 1st to 4th buttons copies only the "
              "current paint into its own slot."}));

    // Stage 3: the quote inputs
    dialogs().information(
        crlf({"Stage 3  -  THE QUOTE TAB.", "",
              "Enter the litres of each paint in the four boxes beside Litres."}));
    main().goToPage(Page::Quotes);
    // The four litre boxes are combos named FirstC to FourthC. Each saved value, C1 to C4, takes
    // the text of a fixed item of its combo (items 9, 8, 3 and 2), so C1 gets the text of item 9
    // of FirstC. If a combo has fewer items, itemText returns an empty string.
    const char *const litres[] = {"FirstC", "SecondC", "ThirdC", "FourthC"};
    const int litreItems[] = {9, 8, 3, 2};
    for (int n = 0; n < 4; ++n)
        m_panel->setSavedValue(QStringLiteral("C%1").arg(n + 1),
                               m_panel->combo(QLatin1String(litres[n]))
                                   ->itemText(litreItems[n]));
    // Prices the litres now, so the costings are on screen before the next message appears.
    recompute();
    dialogs().information(
        crlf({"Note that the costings are automatically determined as you input data.", "",
              "Now the labour: 50 hours at the rate of 40 an hour."}));
    // The labour hours are typed as 50, but the rate is not typed: it is the text of item 10 of
    // the LabourRate combo.
    m_panel->setSavedValue(QStringLiteral("Lhrs"), QStringLiteral("50"));
    m_panel->setSavedValue(QStringLiteral("Lrate"),
                           m_panel->combo(QStringLiteral("LabourRate"))->itemText(10));
    recompute();
    dialogs().information(
        crlf({"Now to add some Sundry Expenses and their costs.", "",
              "Pick a sundry from each list and type or pick its cost, GST included."}));
    // Sundry 1 takes item 1 of its list at a cost of 15, and sundry 2 takes item 2 of its list at
    // a cost of 120.
    QComboBox *sundry1 = m_panel->combo(QStringLiteral("Sundry1"));
    QComboBox *sundry2 = m_panel->combo(QStringLiteral("Sundry2"));
    m_panel->setSavedValue(QStringLiteral("Sun1"), sundry1->itemText(1));
    m_panel->setSavedValue(QStringLiteral("SunE1"), QStringLiteral("15"));
    m_panel->setSavedValue(QStringLiteral("Sun2"), sundry2->itemText(2));
    m_panel->setSavedValue(QStringLiteral("SunE2"), QStringLiteral("120"));
    recompute();
    dialogs().information(
        crlf({"Select any number of notes you wish to include from the list of specification "
              "notes.",
              "", "Each note picked is placed in the specification at the bottom of the page."}));
    QComboBox *addSpec = m_panel->specPicker();
    // Items 1 and 2 of the specification picker are added, each only when the picker holds that
    // index, so a short list adds fewer lines or none.
    for (int item : {1, 2}) {
        if (item < addSpec->count())
            m_panel->addSpecLine(addSpec->itemText(item));
    }
    dialogs().information(
        crlf({"These specification notes will be included in your quote.", "",
              "Edit them freely: the specification is plain text."}));
    dialogs().information(
        crlf({"Modify Overheads, and Profit Margins until you are happy with the quote.", "",
              "The price is worked out again at every change."}));
    dialogs().information(
        crlf({"Modify the Specification on the page bottom if required.", "",
              "Then the Quote button makes the quote: the client, the paints and every figure "
              "are kept in a new quote record, with its pricing notes.  The quotation for "
              "the client will now be displayed."}));
    // click() runs the button's connected handlers just as a press would, so the page's own path
    // makes the quote before the two printouts.
    m_quoteBtn->click();
    printQuotation();
    dialogs().information(
        crlf({"Preview / Print the Detailed Quote Report for your hard copy record.", "",
              "It shows every figure of the quote."}));
    printDetails();
    dialogs().information(
        crlf({"In summary :-", "", "1.  Select the client on the Clients page.",
              "2.  Tag the paints and press 1st on the Paint page.",
              "3.  Enter litres, labour, sundries and margins on the Quotes page.",
              "4.  Pick the specification notes.", "5.  Press Quote, then print it.", "",
              "Save Quote keeps these inputs for next time: Auto Last on the Paint page or "
              "Load on this page brings them back."}));
    dialogs().information(QStringLiteral("This Ends the Quote Demo."));
    // Afterwards the whole list is shown again and moved to its last record; last() is called only
    // on an open dataset.
    showAll();
    if (dataset().isOpen())
        dataset().last();
}

} // namespace Brelvan
