/*
 * Shared base of the two loan windows. It lays out the loan's inputs and outcome rows and runs
 * calculateLoan on the typed texts. Once the outcome is shown, it stores the figures in CalcMemory
 * as lastLoan. The printouts and listings read those stored figures rather than calculating again,
 * so each one first passes checkCalculated, which needs both isCurrent() and a stored loan.
 * listableLoan also applies listingRefusal before any repayment list is built. The loanCalculated
 * hook lets a subclass act on each calculation shown.
 */
#include "calc/loanwindow.h"

#include "calc/calcreports.h"
#include "calc/loancalc.h"
#include "calc/loantable.h"
#include "platform/desktop/dialogs.h"

#include <QLineEdit>

namespace Brelvan {

LoanWindow::LoanWindow(MainAccess &main, const QString &className, const QString &head,
                       QWidget *parent)
    : CalcWindow(main, className, QStringLiteral(" Borrowings"), head, parent)
{
}

// The input names given here (EdPrinc, EdRate, EdTime) are what calculate, print and
// scheduleHeading read back with text(). The output names match the keys of calculateLoan's texts,
// so renaming a row means renaming it in both places.
void LoanWindow::addLoanRows(const QString &startDate)
{
    addHeading(QStringLiteral("Borrowing  Requirements"));
    addInput("EdPrinc", QStringLiteral("Loan Amount"), QStringLiteral("Principal Borrowed"));
    addInput("EdRate", QStringLiteral("Rate of Interest ( % )"),
             QStringLiteral("Use a number only - NO % sign"));
    addInput("EdTime", QStringLiteral("Term ( Years )"), QStringLiteral("Use a number only."));
    addFrequency(QStringLiteral("Repayments"));
    // Only Borrow Detail passes a start date; Borrow calls this with none, so its window has no
    // start date row.
    if (!startDate.isEmpty())
        addOutput("StartDate", QStringLiteral("Start Date"))->setText(startDate);
    addHeading(QStringLiteral("Loan Outcome"));
    addOutput("EdPays", QStringLiteral("Number of Repayments"));
    addOutput("EdR", QStringLiteral("Repayment"));
    addOutput("EdInt", QStringLiteral("Total Interest Paid"));
    addOutput("EdAI", QStringLiteral("Average Interest"));
    addOutput("EdAAI", QStringLiteral("Average Annual Interest"));
    addOutput("EdAV", QStringLiteral("Total Repayment"));
}

void LoanWindow::calculate()
{
    const LoanCalculation c = calculateLoan(text("EdPrinc"), text("EdRate"), text("EdTime"),
                                            frequency());
    // When showOutcome returns false, nothing is stored and the hook is not called, so lastLoan
    // keeps whatever loan was stored before.
    if (!showOutcome(c))
        return;
    // The stored copy is what checkCalculated, listableLoan and print rely on later; the hook gets
    // the same figures directly.
    CalcMemory::of(m_main).lastLoan = c.figures;
    loanCalculated(c.figures);
}

bool LoanWindow::checkCalculated()
{
    // a window opened afresh, or inputs changed since, would print figures that are not
    // the ones shown beside them
    if (isCurrent() && CalcMemory::of(m_main).lastLoan)
        return true;
    // A stale window and a window never calculated both get this one message.
    dialogs().error(QStringLiteral("Check your Requirements and Calculate"));
    return false;
}

const LoanFigures *LoanWindow::listableLoan()
{
    if (!checkCalculated())
        return nullptr;
    // checkCalculated returned true only with lastLoan set, so it is dereferenced without a
    // further test. The pointer returned refers to the stored loan itself, not a copy.
    const LoanFigures &loan = *CalcMemory::of(m_main).lastLoan;
    const QString refusal = listingRefusal(loan);
    if (refusal.isEmpty())
        return &loan;
    dialogs().warning(refusal);
    return nullptr;
}

ScheduleHeading LoanWindow::scheduleHeading(const LoanFigures &loan) const
{
    // The rate and term come from the texts as typed, not from the parsed figures, while the
    // principal and repayment are formatted from the figures.
    return {formatFixed(loan.principal, 15, 2) + QStringLiteral(" at ") + text("EdRate")
                + QStringLiteral("%  interest  over ") + text("EdTime") + QStringLiteral(" Years"),
            QStringLiteral("Repayment   ") + formatFixed(loan.repayment, 15, 2)};
}

void LoanWindow::print()
{
    if (!checkCalculated())
        return;
    // The summary boxes print the texts shown in the window, which checkCalculated has just tied
    // to the stored loan, rather than formatting the figures again.
    const SummaryBox requirements{
        QStringLiteral("Borrowing  Requirements"),
        {{QStringLiteral("Loan Amount"), text("EdPrinc")},
         {QStringLiteral("Rate of Interest"), text("EdRate") + QStringLiteral("%")},
         {QStringLiteral("Term ( Years )"), text("EdTime") + QStringLiteral(" Years")},
         {QStringLiteral("Repayments"), frequencyText()}}};
    const SummaryBox outcome{QStringLiteral("Loan Outcome"),
                             {{QStringLiteral("Number of Repayments"), text("EdPays")},
                              {QStringLiteral("Repayment"), text("EdR")},
                              {QStringLiteral("Total Interest Paid"), text("EdInt")},
                              {QStringLiteral("Average Interest"), text("EdAI")},
                              {QStringLiteral("Average Annual Interest"), text("EdAAI")},
                              {QStringLiteral("Total Repayment"), text("EdAV")}}};
    previewCalcSummary(m_main, QStringLiteral("TPrintBorrowForm"), QStringLiteral("Borrowings"),
                       requirements, outcome);
    printed();
}

void LoanWindow::remember()
{
    // The entry kept under EdPrinc is what both loan windows restore in their constructors.
    CalcMemory::of(m_main).loan = entry("EdPrinc");
}

} // namespace Brelvan
