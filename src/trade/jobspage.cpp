/*
 * Builds the Jobs page on the shared record page. A second grid over the same Jobs dataset shows
 * each job's quoted figures beside the jobs list, and a summary panel under them shows quoted
 * against actual totals. The Job button copies the current quote into a newly appended job. The
 * Sum button and every selection run summarise, which reads each row into a JobSummary without
 * moving the cursor and hands the formatted texts to the panel. Leaving a job stamps or clears its
 * period from its payment fields, and the Diary, Income and printout buttons post any pending edit
 * before sending the current job on.
 */
#include "trade/jobspage.h"

#include "data/appsettings.h"
#include "data/datasession.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/periodstamp.h"
#include "data/recordamounts.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/appendrecord.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"
#include "reports/contactcard.h"
#include "trade/jobspagespec.h"
#include "trade/jobsummary.h"
#include "trade/jobsumpanel.h"
#include "trade/tradefields.h"
#include "trade/tradetext.h"

#include <QSplitter>
#include <QVBoxLayout>

namespace Brelvan {

using Table::Dataset;

namespace {

// What a job takes over from its quote, by the same names; the quote's Profit becomes the
// job's QuotedProfit.
QStringList quoteFieldsOfJob()
{
    // Each name is read from the quote and written to the job under the same name, so it must name
    // a field of both tables.
    QStringList f = {"QuoteNo",  "Date",     "Code",   "Surname",  "FirstName", "Company",
                     "ABN",      "Hphone",   "Wphone", "Mobile",   "Fax",       "Email",
                     "Waddress", "Wcity",    "Wstate", "Wzip",     "Haddress",  "Hcity",
                     "Hstate",   "Hzip",     "Title",  "JobAddress"};
    for (int n = 1; n <= 4; ++n) {
        for (const char *stem : {"QP", "Pcode", "Maker", "Paint", "Type", "Pcost", "Pgst"})
            f << QLatin1String(stem) + QString::number(n);
        if (n >= 2)
            f << QStringLiteral("Colour%1").arg(n);
    }
    f << QStringList{"PaintCost",   "LabHrs",     "LabRate",     "LabMargin",   "LabTot",
                     "SundryExp1",  "SundryCost1", "SundryExp2", "SundryCost2", "InputCost",
                     "OHMargin",    "SubTotal",   "ProfitMargin", "Quote",      "GstPaid",
                     "Notes"};
    return f;
}

} // namespace

JobsPage *createJobsPage(MainAccess &main)
{
    return new JobsPage(main);
}

// The base builds the jobs grid, panels and splitter from the Jobs spec; the figures grid is then
// given the same dataset, so both grids follow one cursor and share one pending edit.
JobsPage::JobsPage(MainAccess &main) : RecordPage(main, jobsPageSpec())
{
    m_figures = new DataGrid;
    m_figures->setObjectName(QString::fromLatin1(jobsFiguresGridName));
    m_figures->setDataset(&dataset());
    QList<GridColumn> cols;
    // Field, title, read-only flag and width are copied from each spec column in spec order, so
    // GstPaid appears twice here as it does in the spec.
    for (const ColumnSpec &c : jobsFiguresColumns()) {
        GridColumn g;
        g.field = c.field;
        g.title = c.title;
        g.readOnly = c.readOnly;
        g.width = c.width;
        cols << g;
    }
    m_figures->setColumns(cols);
    // Enter in the figures grid is handed back to the grid's own move, with the shift state passed
    // on.
    m_figures->setEnterHandler([this](bool shift) { m_figures->moveByEnter(shift); });
    // the current client's web, mail or contact card, as from the Clients grid
    connect(m_figures, &DataGrid::doubleClicked, this,
            guardedSlot([this] { clientGridDoubleClick(this->main()); }));
    // Leaving the figures grid posts through the base's postOnLeave, the same handler as for
    // leaving the page's own grid.
    connect(m_figures, &DataGrid::focusLeft, this, &RecordPage::postOnLeave);
    connect(m_figures, &DataGrid::titleClicked, this, guardedSlot([this] {
                figuresTitleSort();
            }));

    // the two grids side by side, the notes to their right
    if (auto *split = qobject_cast<QSplitter *>(grid()->parentWidget())) {
        split->insertWidget(1, m_figures);
        split->setStretchFactor(0, 3);
        split->setStretchFactor(1, 3);
        split->setStretchFactor(2, 1);
        split->setSizes({430, 430, 160});
    }
    m_summary = new JobSumPanel;
    // The panel is appended under the tab page's content only when that layout is a vertical box.
    if (auto *v = qobject_cast<QVBoxLayout *>(tabPage()->layout()))
        v->addWidget(m_summary);
    buildTools();
    // The colours come from the settings, so they are applied now and again whenever the main
    // window is shown or its settings change.
    applyOwnColours();
    connect(&main.events(), &MainEvents::shown, this, &JobsPage::applyOwnColours);
    connect(&main.events(), &MainEvents::settingsChanged, this, &JobsPage::applyOwnColours);
}

void JobsPage::buildTools()
{
    QHBoxLayout *tools = subHeadTools();
    m_jobBtn = addButton(tools, QStringLiteral("JobsBtn"), QStringLiteral(" Job"),
                         QStringLiteral("Retrieve new job information from CURRENT RECORD on the "
                                        "Quote Page."),
                         true);
    m_sumBtn = addButton(tools, QStringLiteral("JobSumBtn"), QStringLiteral("Sum"),
                         QStringLiteral("Click if Red to recalculate."), true);
    m_report = addButton(tools, QStringLiteral("JobRptBtn"), QStringLiteral("Report"),
                         QStringLiteral("Job Report"));
    m_hours = addButton(tools, QStringLiteral("JobHrsBtn"), QStringLiteral("Hours"),
                        QStringLiteral("Job Hours Report"));
    m_invoice = addButton(tools, QStringLiteral("InvBtn"), QStringLiteral("Invoice"),
                          QStringLiteral("Job Invoice."));
    m_diary = addButton(tools, QStringLiteral("JobToDiaryBtn"), QStringLiteral("Diary"),
                        QStringLiteral("Send the current job's client and address to today's "
                                       "diary note."));
    m_income = addButton(tools, QStringLiteral("SendJobToIncBtn"), QStringLiteral("Income"),
                         QStringLiteral("Send partial current client record Sales information "
                                        "to Income database.  Then check & EDIT the new "
                                        "entry."));
    connectTool(m_jobBtn, [this] { makeJob(); });
    // Posting first means a job being typed is saved and counted, rather than skipped by summarise
    // as a row in insert state.
    connectTool(m_sumBtn, [this] {
        flip(m_sumBtn);
        dataset().postIfEditing();
        summarise();
    });
    connectTool(m_report, [this] {
        flip(m_report);
        printSummary();
    });
    connectTool(m_hours, [this] {
        flip(m_hours);
        printHours();
    });
    connectTool(m_invoice, [this] {
        flip(m_invoice);
        printInvoice();
    });
    connectTool(m_diary, [this] { sendToDiary(); });
    connectTool(m_income, [this] { sendToIncome(); });
}

void JobsPage::applyOwnColours()
{
    // Grad3Str and Grad4Str colour the figures grid's rows and alternate rows; Grad1Str and
    // Grad2Str give the panel's gradient.
    m_figures->setBackgroundColor(settingColor(QStringLiteral("Grad3Str")));
    m_figures->setAlternateColor(settingColor(QStringLiteral("Grad4Str")));
    m_summary->setGradient(settingColor(QStringLiteral("Grad1Str")),
                           settingColor(QStringLiteral("Grad2Str")));
}

void JobsPage::figuresTitleSort()
{
    // Sorting reopens the Jobs query over every job, ordered by the current column's field, so any
    // filter set through the base is dropped. The cursor then ends on the last row, and the
    // captions and edit states are reset.
    const QString field = m_figures->currentFieldName();
    Table::Dataset &ds = dataset();
    // a record being typed is saved before the query closes, rather than lost with it
    ds.postPending();
    // The query is closed before its SQL is replaced and opened again.
    ds.close();
    ds.setSql({QStringLiteral("SELECT * FROM Jobs"), QStringLiteral("Order by ") + field});
    ds.open();
    ds.last();
    setAllCaptionRed(false);
    updateEditsDisabled();
}

void JobsPage::afterSelection()
{
    summarise();
}

// --- a job from its quote -------------------------------------------------------------------

void JobsPage::makeJob()
{
    flip(m_jobBtn);
    // With no Quote dataset, a closed one or an empty one, the user is told and nothing is
    // appended.
    Dataset *quote = main().session().dataset(QStringLiteral("Quote"));
    if (!quote || !quote->isOpen() || quote->isEmpty()) {
        dialogs().information(QStringLiteral("There is no quote on the Quotes page to make a "
                                             "job from."));
        return;
    }
    // Posting the quote first makes unsaved edits on the Quotes page part of the copy.
    quote->postIfEditing();
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    // Pending job edits are posted before the append so they are not lost with it.
    ds.postIfEditing();
    ds.last();
    Table::appendRecord(ds, [&] {
        for (const QString &field : quoteFieldsOfJob())
            ds.setValue(field, quote->value(field));
        // Profit is the only field copied under a different name.
        ds.setValue(QStringLiteral("QuotedProfit"), quote->value(QStringLiteral("Profit")));
    });
    ds.last();
    grid()->setFocus();
}

// --- leaving a job ------------------------------------------------------------------------

void JobsPage::recordLeft()
{
    Dataset &ds = dataset();
    // No record, or a record still being inserted, is left untouched.
    if (!ds.isOpen() || ds.isEmpty() || ds.state() == Dataset::State::Insert)
        return;
    // Any received value, even 0, counts as paid, and Period and FinYr are stamped through
    // stampPeriod from the PaidUp date.
    if (!ds.isNull(QStringLiteral("Recd"))) {
        stampPeriod(QStringLiteral("PaidUp"), QStringLiteral("Period"), QStringLiteral("FinYr"),
                    false);
        return;
    }
    // nothing received: not a job of any period yet
    if (ds.isNull(QStringLiteral("Period")) && ds.isNull(QStringLiteral("FinYr")))
        return;
    // Both fields are cleared in one edit and posted; the null check above skips this write when
    // both are already empty.
    if (!ds.isEditing())
        ds.edit();
    ds.setValue(QStringLiteral("Period"), QVariant());
    ds.setValue(QStringLiteral("FinYr"), QVariant());
    ds.post();
}

// --- the summary ----------------------------------------------------------------------------

JobFigures jobFiguresAt(const Dataset &ds, int row)
{
    auto number = [&ds, row](const char *field) {
        return ds.valueAt(row, ds.fieldIndex(QLatin1String(field))).toDouble();
    };
    JobFigures j;
    j.labHrs = number("LabHrs");
    j.labTot = number("LabTot");
    j.inputCost = number("InputCost");
    j.subTotal = number("SubTotal");
    j.quotedProfit = number("QuotedProfit");
    j.jobHrs = number("JobHrs");
    j.labRate = number("LabRate");
    j.recd = number("Recd");
    j.adjust = number("Adjust");
    j.paintCost = number("PaintCost");
    j.gstPaid = number("GstPaid");
    j.labMargin = ds.valueAt(row, ds.fieldIndex(QStringLiteral("LabMargin"))).toString();
    return j;
}

void JobsPage::summarise()
{
    // Clearing first leaves the panel empty when the dataset is closed or a row throws.
    m_summary->clear();
    Dataset &ds = dataset();
    if (!ds.isOpen())
        return;
    JobSummary s;
    try {
        // read row by row: the cursor stays, so no job is stamped on the way
        ds.disableControls();
        for (int row = 0; row < ds.rowCount(); ++row) {
            // The row being inserted is skipped, since its figures are not yet a job.
            if (ds.state() == Dataset::State::Insert && row == ds.row())
                continue;
            s.add(jobFiguresAt(ds, row));
        }
    } catch (...) {
        ds.enableControls();
        ds.last();
        throw;
    }
    ds.enableControls();
    // The cursor always ends on the last job, whichever job was current before.
    ds.last();
    m_summary->show(jobSummaryTexts(s));
    // A white caption marks the sum as current; the button's hint asks for a click when it is red.
    m_sumBtn->setCaptionColor(Qt::white);
}

// --- the diary and income -------------------------------------------------------------------

void JobsPage::sendToDiary()
{
    flip(m_diary);
    Dataset &ds = dataset();
    if (!ds.isOpen() || ds.isEmpty())
        return;
    ds.postIfEditing();
    auto text = [&ds](const char *field) { return ds.text(QLatin1String(field)); };
    // clientDiaryLine builds the client part from the current job and the present time; the job
    // address is added only when it is not empty.
    QString line = clientDiaryLine(ds, clock().now());
    if (!text("JobAddress").isEmpty())
        line += QStringLiteral("     Job Address : ") + text("JobAddress");
    // the line, then an empty line
    main().appendToDiary(line + QStringLiteral("\r\n\r\n"));
}

void JobsPage::sendToIncome()
{
    flip(m_income);
    Dataset &job = dataset();
    if (!job.isOpen() || job.isEmpty())
        return;
    job.postIfEditing();
    // A Recd that is not null counts as received, even at 0.
    const bool received = !job.isNull(QStringLiteral("Recd"));
    const QDate paidUp = job.date(QStringLiteral("PaidUp"));
    const QString company = job.text(QStringLiteral("Company"));
    // The income source is the company, or else first name and surname joined by a space. The
    // amount is set, rounded to the cent, only when the job is received and PaidUp is a valid
    // date; otherwise it stays null while the date falls back to today.
    const QString source = !company.isEmpty()
                               ? company
                               : job.text(QStringLiteral("FirstName")) + QLatin1Char(' ')
                                     + job.text(QStringLiteral("Surname"));
    // a payment with no date paid is dated today rather than left without a date
    const QDate date = received && paidUp.isValid() ? paidUp : clock().today();
    // a money column of the income: to the cent
    const QVariant amount = paidUp.isValid() && received
                                ? QVariant(roundHalfAway(job.number(QStringLiteral("Recd")), 2))
                                : QVariant();

    // The Income page is shown before the append, so the user lands on the new entry to check and
    // edit it as the button's hint asks.
    Dataset *income = main().session().dataset(QStringLiteral("Income"));
    main().goToPage(Page::Income);
    if (!income->isOpen())
        income->open();
    income->postIfEditing();
    income->last();
    QStringList shortened;
    // Set when copyNoTax yields no amounts; the Allocate Income message then follows the append.
    bool allocate = false;
    Table::appendRecord(*income, [&] {
        // the reference number is the next one the tables give out, when it is written
        income->setValue(QStringLiteral("Date"), date);
        // setFitted adds the name of each field whose value it shortened to shortened, and these
        // are reported in one message at the end.
        setFitted(*income, QStringLiteral("Sourc"), source, &shortened);
        setFitted(*income, QStringLiteral("ABN"), job.value(QStringLiteral("ABN")), &shortened);
        setFitted(*income, QStringLiteral("OrderNo"), job.value(QStringLiteral("OrderNo")),
                  &shortened);
        income->setValue(QStringLiteral("F2"), amount);
        income->setValue(QStringLiteral("Code"), QStringLiteral("Job"));
        income->setValue(QStringLiteral("Cat"), QStringLiteral("Paint"));
        income->setValue(QStringLiteral("Incom"),
                         QStringLiteral("Quote ")
                             + generalText(job.number(QStringLiteral("QuoteNo"))));
        income->setValue(QStringLiteral("OrderDate"), job.value(QStringLiteral("Awarded")));
        income->setValue(QStringLiteral("Tag"), QStringLiteral("X"));
        income->setValue(QStringLiteral("Notes"), job.value(QStringLiteral("Notes")));
        // the Income page's Copy on the new record: no tax, the summary the sum of the
        // amounts to the cent, and the period stamped from the date
        const auto copied = copyNoTax(amountsOf(*income, incomeAmountFields()));
        allocate = !copied;
        if (copied)
            putAmounts(*income, incomeAmountFields(), *copied);
        AppSettings &settings = main().settings();
        // Period and Year are written only when periodStamp yields a stamp from the date and the
        // Period and FiscalYr settings.
        if (const auto stamp = periodStamp(date, settings.value(QStringLiteral("Period")),
                                           settings.value(QStringLiteral("FiscalYr")))) {
            income->setValue(QStringLiteral("Period"), stamp->period);
            income->setValue(QStringLiteral("Year"), stamp->year);
        }
    });
    // Both messages come after appendRecord has returned, not inside the append.
    if (allocate)
        dialogs().information(QStringLiteral("Allocate Income"));
    if (!shortened.isEmpty())
        dialogs().information(shortenedMessage(shortened));
}

// --- the printouts --------------------------------------------------------------------------

void JobsPage::printSummary()
{
    // Each printout posts a pending edit first so the preview reads saved values. Summary and
    // hours re-run summarise, which leaves the cursor on the last job.
    dataset().postIfEditing();
    summarise();
    previewJobSummary(main(), dataset(), *m_summary);
}

void JobsPage::printHours()
{
    dataset().postIfEditing();
    summarise();
    previewJobHours(main(), dataset());
}

void JobsPage::printInvoice()
{
    dataset().postIfEditing();
    // No summarise here, so the invoice is previewed with the current job still current.
    previewJobInvoice(main(), dataset());
}

} // namespace Brelvan
