#pragma once

#include "calc/calcreports.h"
#include "calc/calcwindow.h"

namespace Brelvan {

struct LoanFigures;

// Borrow and Borrow Detail alike: the loan's inputs and outcome, Calculate, which stores the
// loan for the printouts, and the one-page summary TPrintBorrowForm.
class LoanWindow : public CalcWindow
{
    Q_OBJECT

protected:
    LoanWindow(MainAccess &main, const QString &className, const QString &head,
               QWidget *parent);

    // The inputs (with the start date when given one) and the outcome rows.
    void addLoanRows(const QString &startDate = {});
    void calculate();
    // What Borrow Detail adds to a calculation shown.
    virtual void loanCalculated(const LoanFigures &) {}
    // True when the outputs answer the inputs; otherwise says so.
    bool checkCalculated();
    // The loan calculated, when its repayments can be listed; otherwise says why not.
    const LoanFigures *listableLoan();
    // The loan and its repayment as the listings head them.
    ScheduleHeading scheduleHeading(const LoanFigures &loan) const;
    void print();
    void remember() override;
};

} // namespace Brelvan
