/*
 * Builds the Paint page on the shared record page: a toolbar holding Calc, Split, a GST rate box,
 * Add, four slot buttons, an Auto/Manual toggle, Auto Last and Report, with the paint slots panel
 * added under the grid. Every GST tool reads its rate from the rate box. The box is loaded from
 * the PFlagStr setting, and its edits are written back, once the main window reports that it has
 * been shown. Calc rewrites GST and TotCost on every shown paint. Split and Add go through
 * walkUnflagged, which skips paints already flagged y and flags each one it changes. The slot
 * buttons copy the current record into the slots panel and, with Auto on, press one another in
 * turn and finish on the Quotes page.
 */
#include "trade/paintpage.h"

#include "data/appsettings.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/dataset.h"
#include "platform/table/engineerror.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"
#include "trade/paintcalc.h"
#include "trade/paintpagespec.h"
#include "trade/paintslotspanel.h"
#include "trade/quotespage.h"
#include "trade/tradepages.h"
#include "trade/tradetext.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

namespace Brelvan {

using Table::Dataset;

namespace {

// Shown by eventFilter when the Paint tab appears and the rate box is still empty.
const QString noRateMessage = QStringLiteral(
    "The \"Percentage Rate to use for GST\"  Edit Box must contain a value.\r\n\r\neg.  For a "
    "(GST) Tax Rate of 10%,  10 should be entered into this Edit Box. ");

const QString autoQuoteMessage = QStringLiteral(
    "Last SAVED Quote Automatically Prepared.\r\n\r\n1.  Select Client from Client Grid.\r\n\r\n"
    "2.  Check Paint Quantities, Labour etc.\r\n\r\n2.  Click Quote Button to save this Quote.");

// Makes the caption and background colour show the checked state. It is called once at
// construction and again on every toggle, so the look always matches the state.
void setAutoLook(QCheckBox *box, bool on)
{
    box->setText(on ? QStringLiteral("Auto") : QStringLiteral("Manual"));
    box->setStyleSheet(QStringLiteral("QCheckBox { background: %1; padding: 1px 4px; }")
                           .arg(on ? QStringLiteral("#00ff00") : QStringLiteral("#ff0000")));
}

} // namespace

PaintPage *createPaintPage(MainAccess &main)
{
    return new PaintPage(main);
}

PaintPage::PaintPage(MainAccess &main) : RecordPage(main, paintPageSpec())
{
    buildTools();
    m_slots = new PaintSlotsPanel;
    // The panel is placed only when the tab page's layout is a vertical box layout.
    if (auto *v = qobject_cast<QVBoxLayout *>(tabPage()->layout()))
        v->addWidget(m_slots);
    // Reapplies both gradient colours from the settings. It runs once here, on every shown event
    // and on every settings change.
    auto colour = [this] {
        m_slots->setGradient(settingColor(QStringLiteral("Grad1Str")),
                             settingColor(QStringLiteral("Grad2Str")));
    };
    colour();
    connect(&main.events(), &MainEvents::shown, this, [this, colour] {
        colour();
        // the rate box shows the stored rate; every change is the setting written at the
        // end. A store that never held one starts at the rate a failed read gives.
        AppSettings &settings = this->main().settings();
        // A store with no rate is given 10 before the box is filled, so on a fresh store the box
        // starts at 10.
        if (settings.value(QStringLiteral("PFlagStr")).isEmpty())
            settings.setValue(QStringLiteral("PFlagStr"), QStringLiteral("10"));
        m_rate->setText(settings.value(QStringLiteral("PFlagStr")));
        // The writer is connected after setText, so loading the stored rate does not write it
        // straight back.
        connect(m_rate, &QLineEdit::textChanged, this, [this](const QString &text) {
            this->main().settings().setValue(QStringLiteral("PFlagStr"), text);
        });
    });
    connect(&main.events(), &MainEvents::settingsChanged, this, colour);
}

void PaintPage::buildTools()
{
    QHBoxLayout *tools = subHeadTools();
    m_calc = addButton(tools, QStringLiteral("CalcPaint"), QStringLiteral("Calc"),
                       QStringLiteral("Add GST and  calculate TotalCost from Cost for all "
                                      "records."));
    m_split = addButton(tools, QStringLiteral("SplitPgstBtn"), QStringLiteral("Split"),
                        QStringLiteral("Split the GST out of the Cost of the paints shown "
                                       "(Flag y paints are left alone)."),
                        true);
    m_rate = new QLineEdit;
    m_rate->setObjectName(QStringLiteral("PFlag"));
    m_rate->setFixedWidth(34);
    m_rate->setAlignment(Qt::AlignCenter);
    setHint(m_rate, QStringLiteral("Percentage Rate to use for GST."));
    tools->addWidget(m_rate);
    m_add = addButton(tools, QStringLiteral("AddPgstBtn"), QStringLiteral("Add"),
                      QStringLiteral("Add GST to the Cost of the paints shown (Flag y paints "
                                     "are left alone)."),
                      true);
    // The names and captions line up by index. Each handler captures its own n, so slot button n
    // calls pick(n).
    const char *const names[] = {"FirstBtn", "SecondBtn", "ThirdBtn", "FourthBtn"};
    const char *const captions[] = {"1st  ", "2nd  ", "3rd  ", "4th  "};
    for (int n = 0; n < 4; ++n) {
        m_pick[n] = addButton(tools, QString::fromLatin1(names[n]),
                              QString::fromLatin1(captions[n]),
                              QStringLiteral("Copy the current paint into quote paint slot %1.")
                                  .arg(n + 1),
                              true);
        connectTool(m_pick[n], [this, n] { pick(n); });
    }
    m_auto = new QCheckBox;
    m_auto->setObjectName(QStringLiteral("Ptoggle"));
    // The toggled handler is connected only below, so the starting look is set by the direct
    // setAutoLook call rather than by this setChecked.
    m_auto->setChecked(true);
    setAutoLook(m_auto, true);
    setHint(m_auto, QStringLiteral("Auto select first four paints from grid when 1st button is "
                                   "clicked."));
    connect(m_auto, &QCheckBox::toggled, this, [this] { showAutoState(); });
    tools->addWidget(m_auto);
    m_autoQuote = addButton(tools, QStringLiteral("AutoQuoteBtn"), QStringLiteral("Auto Last "),
                            QStringLiteral("Automatically generate a quote using last saved "
                                           "default values."),
                            true);
    m_report = addButton(tools, QStringLiteral("PaintBtn"), QStringLiteral("Report"),
                         QStringLiteral("Paint Report"));

    connectTool(m_calc, [this] { calculate(); });
    connectTool(m_split, [this] { splitGst(); });
    connectTool(m_add, [this] { addGst(); });
    connectTool(m_autoQuote, [this] { autoQuote(); });
    connectTool(m_report, [this] { printPriceList(); });
}

QString PaintPage::gstRateText() const
{
    return m_rate->text();
}

PaintSlots PaintPage::paintSlots() const
{
    return m_slots->allSlots();
}

bool PaintPage::autoPicking() const
{
    return m_auto->isChecked();
}

void PaintPage::startUp()
{
    // The base start-up runs first. The All button is then given the two gradient colours in the
    // reverse of the slots panel's order.
    RecordPage::startUp();
    // the show sequence dresses the All button in the highlight colours after bringing
    // every page to its full record set, whatever the selection's flip left
    allButton()->setGradient(settingColor(QStringLiteral("Grad2Str")),
                             settingColor(QStringLiteral("Grad1Str")));
}

bool PaintPage::eventFilter(QObject *watched, QEvent *event)
{
    // Only a Show of the tab page raised inside the application, such as a tab switch, is acted
    // on. Spontaneous Show events from the window system are ignored.
    if (watched == tabPage() && event->type() == QEvent::Show && !event->spontaneous()) {
        // Deferred to the next event-loop pass so the tab has finished appearing. Visibility is
        // checked again in case the user has already left the tab.
        QTimer::singleShot(0, this, [this] {
            if (m_rate->text().isEmpty() && tabPage()->isVisible())
                dialogs().information(noRateMessage);
        });
    }
    // The base filter still sees every event, including the Show handled above.
    return RecordPage::eventFilter(watched, event);
}

// --- the selection --------------------------------------------------------------------------

void PaintPage::applySelection()
{
    // every selection on this page flips the All button's look first
    flip(allButton());
    // A pending edit is posted before the base class reruns the selection.
    dataset().postIfEditing();
    // Changed and Locked errors go on to the caller. Any other engine error closes the dataset and
    // is reported here, so the selection itself never leaves this method by an exception of that
    // kind.
    try {
        RecordPage::applySelection();
    } catch (const Table::EngineError &e) {
        if (e.code() == Table::EngineError::Code::Changed
            || e.code() == Table::EngineError::Code::Locked)
            throw; // a record that could not be saved: the engine says why
        // the grid stays empty until the next selection
        dataset().close();
        updateEditsDisabled();
        dialogs().error(QStringLiteral("Ensure that you are entering a Number when required."),
                        e.message());
    }
}

// --- the GST tools ----------------------------------------------------------------------------

void PaintPage::calculate()
{
    flip(m_calc);
    // Calc reads the rate as a whole number because paintTotals takes an int. Split and Add read
    // it with numberOf, so they accept fractions.
    const int rate = wholeNumberOf(m_rate->text());
    {
        WalkGuard guard(*this);
        Dataset &ds = dataset();
        walkRecords(QStringLiteral("Calculating GST and total costs ..."), [&ds, rate] {
            // Each paint's GST and TotCost are worked out again from Cost alone, with no Flag
            // check, so pressing Calc twice gives the same values. Example: Cost 20 at rate 10
            // gives GST 2 and TotCost 22.
            const PaintTotals t = paintTotals(ds.number(QStringLiteral("Cost")), rate);
            ds.edit();
            ds.setValue(QStringLiteral("GST"), t.gst);
            ds.setValue(QStringLiteral("TotCost"), t.totCost);
            ds.post();
        });
    }
    grid()->setFocus();
    dataset().first();
}

void PaintPage::walkUnflagged(ShapeButton *button, const std::function<void(double)> &step)
{
    flip(button);
    button->setCaptionColor(Qt::black);
    // The dataset is reopened if it is closed, for instance after a failed selection closed it.
    if (!dataset().isOpen())
        dataset().open();
    dataset().postIfEditing();
    const double rate = numberOf(m_rate->text());
    {
        WalkGuard guard(*this);
        Dataset &ds = dataset();
        walkRecords(QStringLiteral("Working out the GST ..."), [&ds, &step, rate] {
            // A paint with a zero cost raises one warning for itself and is left unchanged; the
            // walk then goes on to the next paint.
            if (ds.number(QStringLiteral("Cost")) == 0) {
                dialogs().warning(QStringLiteral("A Cost is Required"));
                return;
            }
            // A y flag marks a paint that Split or Add has already changed, so neither tool acts
            // twice on the same paint.
            if (ds.text(QStringLiteral("Flag")) == QLatin1String("y"))
                return;
            ds.edit();
            // step runs between edit and post, so its changes and the flag below are posted
            // together in one edit.
            step(rate);
            ds.setValue(QStringLiteral("Flag"), QStringLiteral("y"));
            ds.post();
        });
        // Unlike calculate, the move to the first record happens inside the guard's scope.
        ds.first();
    }
    grid()->setFocus();
}

void PaintPage::splitGst()
{
    // Cost is overwritten with the part that excludes GST. Example: 55 at rate 10 becomes Cost 50
    // and GST 5. TotCost is left as it was.
    walkUnflagged(m_split, [this](double rate) {
        Dataset &ds = dataset();
        const PaintPrice p = splitPaintGst(ds.number(QStringLiteral("Cost")), rate);
        ds.setValue(QStringLiteral("Cost"), p.cost);
        ds.setValue(QStringLiteral("GST"), p.gst);
    });
}

void PaintPage::addGst()
{
    walkUnflagged(m_add, [this](double rate) {
        Dataset &ds = dataset();
        // Only GST is written, and Cost stays the same. Example: Cost 50 at rate 10 gives GST 5.
        ds.setValue(QStringLiteral("GST"), addPaintGst(ds.number(QStringLiteral("Cost")), rate));
    });
}

// --- picking paints for a quote -------------------------------------------------------------

void PaintPage::pick(int n)
{
    flip(m_pick[n]);
    const bool autoOn = m_auto->isChecked();
    // With Auto on, slot 1 first narrows the grid to the tagged paints through the Tag chooser
    // item, so the chain that follows walks the tagged paints.
    if (n == 0 && autoOn) {
        setChooserItem(QStringLiteral("Tag"));
        applySelection();
    }
    Dataset &ds = dataset();
    if (ds.isOpen())
        ds.postIfEditing();
    // fill empties the slot when the dataset is closed or has no rows.
    m_slots->fill(n, ds);
    grid()->setFocus();
    if (!autoOn)
        return;
    if (n < 3) {
        // Once the cursor is on the last paint it does not move, so the slots still to come are
        // filled with that same paint again.
        if (ds.isOpen() && !ds.isEmpty())
            ds.next(); // past the last paint it stays there
        // Pressing the next button brings pick(n + 1) back in through its connected handler, so
        // with Auto on one press of the 1st button fills all four slots.
        m_pick[n + 1]->click();
    } else {
        main().goToPage(Page::Quotes);
    }
}

void PaintPage::pickTagged()
{
    // Auto is switched on before the click so that pick(0) takes the auto path, and that path
    // makes the Tag selection again.
    setChooserItem(QStringLiteral("Tag"));
    applySelection();
    m_auto->setChecked(true);
    m_pick[0]->click();
}

void PaintPage::showAutoState()
{
    setAutoLook(m_auto, m_auto->isChecked());
    grid()->setFocus();
}

void PaintPage::autoQuote()
{
    flip(m_autoQuote);
    QuotesPage *quotes = tradePage<QuotesPage>(main(), Page::Quotes);
    // If the Quotes page cannot be found, nothing more happens: no quote is loaded and no message
    // is shown.
    if (!quotes)
        return;
    quotes->loadQuote();
    dialogs().information(autoQuoteMessage);
}

void PaintPage::printPriceList()
{
    flip(m_report);
    Dataset &ds = dataset();
    // A pending edit is posted first, so the report reads the values as typed.
    if (ds.isOpen())
        ds.postIfEditing();
    // The report runs over the dataset with its current selection and sort order.
    previewPaintReport(main(), ds);
}

} // namespace Brelvan
