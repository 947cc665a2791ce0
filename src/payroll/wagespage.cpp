/*
 * Builds the Wages record page on top of RecordPage. The constructor lays out the grid and notes
 * splitter, adds the period and report boxes, the rate edits and the thirteen footer totals, then
 * wires the tools to their handlers. The rate and period boxes are filled from the settings only
 * when the main window's shown event fires, and the user's edits to the award, casual and period
 * boxes are written straight back to the settings. Posting a record turns the Sum button red;
 * sum() rereads every row of the dataset, fills the footer and turns the button grey again, and
 * footerTotals() hands the footer's texts on to the wages report.
 */
#include "payroll/wagespage.h"

#include "data/appsettings.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "data/ui/mainevents.h"
#include "payroll/wagespagespec.h"
#include "platform/desktop/dialogs.h"
#include "platform/desktop/failure.h"
#include "platform/table/database.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "platform/widgets/shapebutton.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <iterator>

namespace Brelvan {

using Table::Dataset;

namespace {

// Shown by entered() whenever the award, casual or tax box is empty or no pay period is chosen;
// the page still opens afterwards.
const QString ratesNeeded = QStringLiteral(
    "The Award Rate of pay Edit Box ( to the immediate right of the Award Button) must "
    "contain a value.\r\n\r\nFor an hourly Pay Rate of $50.00 ,  50 should be entered into "
    "this Edit Box. \r\n20 should be inserted in the next box if there is a casual allowance "
    "of say 20%.\r\nThe Tax % (to the right) is the % rate deducted from pays for Tax.\r\n\r\n"
    "A pay period should be selected from the dropdown edit box next to the database "
    "Navigator Tool on the the central horizontal bar.");

// The footer's totals: edit name and caption (empty: the caption is a settings label).
const char *const footerNames[][2] = {
    {"Workers", "Workers"}, {"TotWages", "Wages"}, {"Bonuses", "Bonuses"},
    {"Contract", "Contract"}, {"Tax", "Tax"},       {"Health", ""},
    {"Levy", ""},            {"OtherDed", "Other"}, {"Super", ""},
    {"Union", "Union"},      {"Gross", "Gross"},    {"TotDed", "Deducted"},
    {"NetWages", "Net"},
};

// A narrow, right-aligned number box with a hover hint, named so it can be found by its object
// name.
QLineEdit *rateEdit(const QString &name, const QString &hint, int width = 44)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setFixedWidth(width);
    e->setAlignment(Qt::AlignRight);
    setHint(e, hint);
    return e;
}

// Bold white text for the coloured tool strips; the object name is set only when one is given.
QLabel *stripLabel(const QString &text, const QString &name = {})
{
    auto *l = new QLabel(text);
    if (!name.isEmpty())
        l->setObjectName(name);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setStyleSheet(QStringLiteral("color: white;"));
    return l;
}

} // namespace

WagesPage *createWagesPage(MainAccess &main)
{
    return new WagesPage(main);
}

WagesPage::WagesPage(MainAccess &main) : RecordPage(main, wagesPageSpec())
{
    // the pay notes sit under the grid, which keeps the full width for its 34 columns
    if (auto *split = qobject_cast<QSplitter *>(grid()->parentWidget())) {
        split->setOrientation(Qt::Vertical);
        split->setStretchFactor(0, 5);
        split->setStretchFactor(1, 1);
        // The starting heights of 520 and 110 are then shared out 5 to 1 as the window resizes.
        split->setSizes({520, 110});
    }
    // The builders must run before wireTools, which connects to the buttons, boxes and footer
    // edits they create.
    buildHeadTools();
    buildRates();
    buildFooter();
    wireTools();
    // the settings are read after the pages are made
    connect(&main.events(), &MainEvents::shown, this, [this] {
        settingsToBoxes();
        applyLabels();
    });
    // Only the labels follow later settings changes; the rate boxes are loaded once, on shown.
    connect(&main.events(), &MainEvents::settingsChanged, this, &WagesPage::applyLabels);
}

// --- building -----------------------------------------------------------------------------

void WagesPage::buildHeadTools()
{
    QHBoxLayout *h = headTools();
    m_periodPaid = new QComboBox;
    m_periodPaid->setObjectName(QStringLiteral("PeriodPaid"));
    m_periodPaid->addItems({QStringLiteral("Weekly"), QStringLiteral("2 Weeks"),
                            QStringLiteral("Monthly")});
    // No period is chosen until settingsToBoxes sets one; entered() asks for it while the index is
    // -1.
    m_periodPaid->setCurrentIndex(-1);
    setHint(m_periodPaid, QStringLiteral("Pay period: a replicated pay is dated this much "
                                         "later."));
    h->addWidget(m_periodPaid);

    m_reports = new QComboBox;
    m_reports->setObjectName(QStringLiteral("WageCombo"));
    m_reports->addItems({QStringLiteral("Blank Form"), QStringLiteral("Pay Slips"),
                         QStringLiteral("Wages Rpt")});
    m_reports->setPlaceholderText(QStringLiteral("Reports"));
    // The placeholder "Reports" shows while no item is chosen, and the box is reset to -1 after
    // every choice.
    m_reports->setCurrentIndex(-1);
    setHint(m_reports, QStringLiteral("Reports"));
    h->addWidget(m_reports);

    m_repeatBtn = addButton(h, QStringLiteral("RepeatWageBtn"), QStringLiteral("Repeat"),
                            QStringLiteral("Replicate :- Duplicate current record for next Pay "
                                           "Period."));
    m_calcBtn = addButton(h, QStringLiteral("WageCalcBtn"), QStringLiteral("Calc"),
                          QStringLiteral("Calculate net wage from data entered."));
}

void WagesPage::buildRates()
{
    QHBoxLayout *sub = subHeadTools();
    sub->addSpacing(8);
    m_awardBtn = addButton(sub, QStringLiteral("AwardBtn"), QStringLiteral("Award"),
                           QStringLiteral("Work out the pay from the hours at the award rate "
                                          "with the casual allowance."),
                           true);
    m_award = rateEdit(QStringLiteral("Award"), QStringLiteral("Award rate of pay per hour."));
    sub->addWidget(m_award);
    sub->addWidget(stripLabel(QStringLiteral("Casual %")));
    m_casRate = rateEdit(QStringLiteral("CasRate"),
                         QStringLiteral("Casual allowance: percent added to the award rate."));
    sub->addWidget(m_casRate);
    m_casual = rateEdit(QStringLiteral("Casual"),
                        QStringLiteral("Casual hourly rate: the award rate with the casual "
                                       "allowance."),
                        70);
    // Filled only by showCasual from the award and casual boxes.
    m_casual->setReadOnly(true);
    sub->addWidget(m_casual);
    sub->addWidget(stripLabel(QStringLiteral("Tax%")));
    m_taxRate = rateEdit(QStringLiteral("TaxRate"),
                         QStringLiteral("Tax withheld: percent of the gross pay."));
    sub->addWidget(m_taxRate);
}

void WagesPage::buildFooter()
{
    footerPanel()->setMinimumHeight(44);
    QHBoxLayout *foot = footerTools();
    foot->setSpacing(3);
    // Each total is a label above a read-only edit, in footerNames order, which is also the order
    // of m_footerEdits that sum() and footerTotals() index into.
    for (const auto &names : footerNames) {
        const QString name = QString::fromLatin1(names[0]);
        auto *cell = new QVBoxLayout;
        cell->setSpacing(1);
        QLabel *label = stripLabel(QString::fromLatin1(names[1]));
        // These three captions are empty in footerNames; the labels are kept so applyLabels can
        // fill them from the settings.
        if (name == QLatin1String("Health"))
            m_healthLabel = label;
        else if (name == QLatin1String("Levy"))
            m_levyLabel = label;
        else if (name == QLatin1String("Super"))
            m_superLabel = label;
        // Only the settings-captioned labels get a name, such as "HealthLabel".
        if (label->text().isEmpty())
            label->setObjectName(name + QStringLiteral("Label"));
        label->setAlignment(Qt::AlignHCenter);
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        // thirteen totals across the window: a smaller face keeps a decade's sums whole
        QFont small = e->font();
        small.setPointSizeF(small.pointSizeF() - 1);
        e->setFont(small);
        // The Workers count gets a fixed width and no stretch, while the twelve money totals
        // ignore their size hints and share the rest of the width equally.
        const bool count = name == QLatin1String("Workers");
        if (count)
            e->setFixedWidth(44);
        else
            e->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        cell->addWidget(label);
        cell->addWidget(e);
        foot->addLayout(cell, count ? 0 : 1);
        m_footerEdits << e;
    }
}

void WagesPage::wireTools()
{
    connectTool(sumButton(), [this] { sum(); });
    connectTool(m_awardBtn, [this] { awardPay(); });
    connectTool(m_calcBtn, [this] { calculatorPay(); });
    connectTool(m_repeatBtn, [this] { replicate(); });
    serveMenuCommand(QStringLiteral("Wages Dual Field Filtering"), [this] { dualFieldFilter(); });
    // The item's row doubles as the WageReport value: 0 Blank Form, 1 Pay Slips, 2 Wages Rpt,
    // matching the enum's order.
    connect(m_reports, &QComboBox::activated, this, [this](int item) {
        guarded([&] { printReport(WageReport(item)); });
        m_reports->setCurrentIndex(-1); // "Reports" again, ready for the next choice
    });

    // the rates and the period are the user's settings: kept for the next start
    connect(m_award, &QLineEdit::textEdited, this, [this](const QString &t) {
        main().settings().setValue(QStringLiteral("AwardStr"), t);
    });
    connect(m_casRate, &QLineEdit::textEdited, this, [this](const QString &t) {
        main().settings().setValue(QStringLiteral("CasRateStr"), t);
    });
    connect(m_periodPaid, &QComboBox::activated, this, [this](int index) {
        // Kept as the index in text form; settingsToBoxes reads it back with intValue.
        main().settings().setValue(QStringLiteral("PeriodPaid"), QString::number(index));
    });
    // textChanged also fires for setText, so the casual rate refreshes both when the settings load
    // and as the user types.
    connect(m_award, &QLineEdit::textChanged, this, &WagesPage::showCasual);
    connect(m_casRate, &QLineEdit::textChanged, this, &WagesPage::showCasual);

    Dataset &ds = dataset();
    // Every post, including the one sum() makes itself, marks the footer totals as out of date.
    ds.setAfterPost([this](Dataset &) { markTotalsStale(); });
}

// --- settings -----------------------------------------------------------------------------

void WagesPage::settingsToBoxes()
{
    AppSettings &s = main().settings();
    m_award->setText(s.value(QStringLiteral("AwardStr")));
    m_casRate->setText(s.value(QStringLiteral("CasRateStr")));
    m_taxRate->setText(s.value(QStringLiteral("TaxRate")));
    QString error;
    const int period = s.intValue(QStringLiteral("PeriodPaid"), &error);
    // an index the box does not have chooses nothing; the page asks for one when entered
    m_periodPaid->setCurrentIndex(error.isEmpty() && period >= 0 && period < m_periodPaid->count()
                                      ? period
                                      : -1);
    if (!error.isEmpty())
        reportFailure(error);
    // Called again once both boxes are loaded, since the textChanged from the first setText saw
    // the second box still unset.
    showCasual();
}

void WagesPage::applyLabels()
{
    AppSettings &s = main().settings();
    m_healthLabel->setText(s.value(QStringLiteral("Health")));
    m_levyLabel->setText(s.value(QStringLiteral("Levy")));
    m_superLabel->setText(s.value(QStringLiteral("Super")));
}

// All four fields are overwritten from the settings, so the struct's own default captions are not
// used here.
WageCaptions WagesPage::captions() const
{
    AppSettings &s = main().settings();
    WageCaptions c;
    c.health = s.value(QStringLiteral("Health"));
    c.levy = s.value(QStringLiteral("Levy"));
    c.super = s.value(QStringLiteral("Super"));
    c.taxFileNo = s.value(QStringLiteral("TaxFileNo"));
    return c;
}

PayPeriod WagesPage::payPeriod() const
{
    // Passes -1 when no period is chosen.
    return payPeriodOf(m_periodPaid->currentIndex());
}

void WagesPage::showCasual()
{
    // An empty box leaves the casual rate as it was last shown.
    if (m_award->text().isEmpty() || m_casRate->text().isEmpty())
        return;
    // shown while the boxes hold numbers; a tool that uses them reports anything else
    bool awardOk = false;
    bool casOk = false;
    const double award = m_award->text().trimmed().toDouble(&awardOk);
    const double cas = m_casRate->text().trimmed().toDouble(&casOk);
    // For award "50" with casual "abc", the casual box is cleared instead of showing a rate.
    m_casual->setText(awardOk && casOk ? formatMoney(casualRate(award, cas)) : QString());
}

// --- the tab ------------------------------------------------------------------------------

void WagesPage::entered()
{
    showCasual();
    if (m_award->text().isEmpty() || m_casRate->text().isEmpty() || m_taxRate->text().isEmpty()
        || m_periodPaid->currentIndex() < 0)
        dialogs().information(ratesNeeded);
    reopenQuery();
    // Deferred to the event loop so the focus lands after the tab switch has finished; tied to the
    // grid, so it is dropped if the grid is gone.
    QTimer::singleShot(0, grid(), [g = grid()] { g->setFocus(); });
}

void WagesPage::left()
{
    closeQueryWhileAway();
}

void WagesPage::recordLeft()
{
    // Fills the read-only Year and Period columns from DatePaid as the user moves off the record.
    stampPeriod(QStringLiteral("DatePaid"), QStringLiteral("Period"), QStringLiteral("Year"));
}

// --- totals -------------------------------------------------------------------------------

void WagesPage::markTotalsStale()
{
    sumButton()->setEndColor(QColor(Qt::red));
}

void WagesPage::markTotalsClean()
{
    sumButton()->setEndColor(ShapeButton::grey());
}

void WagesPage::afterSelection()
{
    // Every new selection refreshes the footer.
    sum();
}

void WagesPage::sum()
{
    Dataset &ds = dataset();
    // The Restore guard puts the cursor back on every way out of sum(), an exception included.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Restore
    {
        ~Restore() { QApplication::restoreOverrideCursor(); }
    } restore;
    // Cleared first, so a closed dataset leaves the footer blank rather than showing old totals.
    for (QLineEdit *e : std::as_const(m_footerEdits))
        e->clear();
    if (ds.isOpen())
        ds.postIfEditing();
    // read row by row: the cursor, the grid and the records stay as they are
    static const char *const fields[] = {"Wage",   "Bonus", "Contract", "Tax",  "Health",
                                         "Levy",   "Other", "Super",    "Union"};
    int index[std::size(fields)];
    for (size_t i = 0; i < std::size(fields); ++i)
        index[i] = ds.fieldIndex(QString::fromLatin1(fields[i]));
    WageTotals t;
    for (int r = 0; ds.isOpen() && r < ds.rowCount(); ++r) {
        if (ds.state() == Dataset::State::Insert && r == ds.row())
            continue; // a new record not yet saved is not a pay yet
        double v[std::size(fields)];
        for (size_t i = 0; i < std::size(fields); ++i)
            v[i] = ds.valueAt(r, index[i]).toDouble();
        PayLine line;
        line.wage = v[0];
        line.bonus = v[1];
        line.contract = v[2];
        line.tax = v[3];
        // Columns 4 to 8 in fields order: health, levy, other, super, union.
        line.deductions = {v[4], v[5], v[6], v[7], v[8]};
        t.add(line);
    }
    // In footer order from TotWages to NetWages, so sums[i] goes to edit i + 1.
    const double sums[] = {t.wages,  t.bonuses,   t.contract, t.tax,   t.health,
                           t.levy,   t.other,     t.super,    t.unionFees,
                           t.gross(), t.deducted(), t.net()};
    // Edit 0 is the Workers count, shown as a plain number rather than as money.
    m_footerEdits.at(0)->setText(QString::number(t.workers));
    for (size_t i = 0; i < std::size(sums); ++i)
        m_footerEdits.at(int(i) + 1)->setText(formatMoney(sums[i]));
    markTotalsClean();
}

QStringList WagesPage::footerTotals() const
{
    QStringList texts;
    // Starting at 1 skips Workers, giving the twelve texts Wages to Net in the order buildWageForm
    // expects.
    for (int i = 1; i < m_footerEdits.size(); ++i)
        texts << m_footerEdits.at(i)->text();
    return texts;
}

} // namespace Brelvan
