// The Wages page's tools: the award and calculator pays, replicating a pay, the dual-field
// filter and the printouts.

#include "payroll/wagespage.h"

#include "data/appsettings.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/table/appendrecord.h"
#include "platform/table/dataset.h"
#include "platform/widgets/datagrid.h"
#include "platform/widgets/shapebutton.h"

#include <QLineEdit>

namespace Brelvan {

using Table::Dataset;

namespace {

const QString allocateHours = QStringLiteral("Allocate Hours worked");
const QString allocateWage = QStringLiteral(
    "Allocate Hrs and use Calculator, or use Award Button, or do manual entries)");

// The fields a replicated pay keeps: the employee, the pay's codes and its deductions.
const char *const replicatedFields[] = {
    "Cat",      "Code",   "Year",     "Period",   "FirstName", "Surname", "Hphone",
    "Mobile",   "Haddress", "Hcity",  "Hstate",   "Hzip",      "EntryDate", "Title",
    "TFN",      "Health", "Levy",     "Other1",   "Other",     "SuperFund", "Super",
    "Union",    "Active",
};

} // namespace

PayDeductions WagesPage::deductions() const
{
    const Dataset &ds = dataset();
    PayDeductions d;
    d.health = ds.number(QStringLiteral("Health"));
    d.levy = ds.number(QStringLiteral("Levy"));
    d.other = ds.number(QStringLiteral("Other"));
    d.super = ds.number(QStringLiteral("Super"));
    d.unionFees = ds.number(QStringLiteral("Union"));
    return d;
}

void WagesPage::writePay(const Pay &pay)
{
    Dataset &ds = dataset();
    ds.setValue(QStringLiteral("Wage"), pay.wage);
    ds.setValue(QStringLiteral("Gross"), pay.gross);
    ds.setValue(QStringLiteral("Tax"), pay.tax);
    ds.setValue(QStringLiteral("Net"), pay.net);
}

void WagesPage::awardPay()
{
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    const bool hours = !ds.isEmpty() && ds.number(QStringLiteral("Hrs")) != 0;
    if (!hours) {
        dialogs().information(allocateHours);
    } else {
        showCasual();
        // every rate is read before the record is touched: a box that does not hold a number
        // stops the tool with the record as it was
        const double award = rateValue(m_award->text());
        const double casRate = rateValue(m_casRate->text());
        const double taxRate = rateValue(m_taxRate->text());
        ds.edit();
        const double wage = awardWage(ds.number(QStringLiteral("Hrs")), award, casRate);
        writePay(payFromWage(wage, ds.number(QStringLiteral("Bonus")),
                             ds.number(QStringLiteral("Contract")), taxRate, deductions()));
        ds.post();
    }
    grid()->setFocus();
    markTotalsStale();
    m_awardBtn->setGradient(settingColor(QStringLiteral("Grad2Str")),
                            settingColor(QStringLiteral("Grad1Str")));
}

void WagesPage::calculatorPay()
{
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    ds.postIfEditing();
    if (ds.isEmpty() || ds.number(QStringLiteral("Wage")) == 0) {
        dialogs().information(allocateWage);
        return;
    }
    const double hourly = rateValue(main().settings().value(QStringLiteral("I9Str")));
    const double taxRate = rateValue(m_taxRate->text());
    ds.edit();
    // the hours at the client rate replace the wage that was there
    const double wage = ds.number(QStringLiteral("Hrs")) * hourly;
    writePay(payFromWage(wage, ds.number(QStringLiteral("Bonus")),
                         ds.number(QStringLiteral("Contract")), taxRate, deductions()));
    ds.post();
    ds.next();
    grid()->setFocus();
    markTotalsStale();
}

void WagesPage::replicate()
{
    Dataset &ds = dataset();
    if (!ds.isOpen())
        ds.open();
    // the pay being typed is saved first: it is the one copied
    ds.postPending();
    if (ds.isEmpty() || ds.state() == Dataset::State::Insert)
        return;
    QList<QPair<QString, QVariant>> copied;
    for (const char *f : replicatedFields) {
        const QString field = QString::fromLatin1(f);
        copied.append({field, ds.value(field)});
    }
    const QDate next = nextPayDate(ds.date(QStringLiteral("DatePaid")), payPeriod());
    const QVariant dob = ds.value(QStringLiteral("DOB"));

    Table::appendRecord(ds, [&] {
        // the same employee on the same pay date is refused by the table's key
        ds.setValue(QStringLiteral("Tag"), QStringLiteral("X"));
        for (const auto &[field, value] : std::as_const(copied))
            ds.setValue(field, value);
        if (next.isValid())
            ds.setValue(QStringLiteral("DatePaid"), next);
        if (!dob.isNull())
            ds.setValue(QStringLiteral("DOB"), dob);
    });
    grid()->setFocus();
}

void WagesPage::dualFieldFilter()
{
    DualFilterStage first = dualFilterFirstStage(QStringLiteral("Cas"));
    first.lines.last() = QStringLiteral("Click the OK button, - go to stage 2.");
    RecordPage::dualFieldFilter(first, dualFilterSecondStage(QStringLiteral("Cas")), false);
}

void WagesPage::printReport(WageReport which)
{
    Dataset &ds = dataset();
    if (ds.isOpen())
        ds.postIfEditing();
    sum();
    previewWageReport(main(), ds, which, captions(), footerTotals());
}

} // namespace Brelvan
