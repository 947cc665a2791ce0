/*
 * Borrow window: the shared loan inputs and outcome with Calculate, Print, and a Detailed Listing
 * that previews the balance owed after each repayment of the stored loan, once listableLoan allows
 * it. It restores the remembered entry unchanged, unlike Borrow Detail.
 */
#include "calc/tborrowform.h"

#include "calc/calcreports.h"
#include "calc/loantable.h"

namespace Brelvan {

TBorrowForm::TBorrowForm(MainAccess &main, QWidget *parent)
    : LoanWindow(main, QStringLiteral("TBorrowForm"), QStringLiteral("Reducing  Interest"),
                 parent)
{
    addLoanRows();
    addButton("CalcBtn", QStringLiteral("Calculate"), {}, [this] { calculate(); });
    addButton("PrintBtn", QStringLiteral("Print"), QStringLiteral("Print  the current document."),
              [this] { print(); });
    addButton("DetailPrintBtn", QStringLiteral("Detailed Listing"), {},
              [this] { detailedListing(); });
    addCloseButton();
    restore(CalcMemory::of(main).loan, "EdPrinc");
}

void TBorrowForm::detailedListing()
{
    if (const LoanFigures *loan = listableLoan())
        previewRepaymentSchedule(m_main, scheduleHeading(*loan), repaymentSchedule(*loan));
}

} // namespace Brelvan
