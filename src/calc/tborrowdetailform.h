#pragma once

#include "calc/loanwindow.h"

#include <QDate>

class QPlainTextEdit;

namespace Brelvan {

// "Borrow Detail": the loan with its full amortisation table, which can be copied.
class TBorrowDetailForm : public LoanWindow
{
    Q_OBJECT

public:
    explicit TBorrowDetailForm(MainAccess &main, QWidget *parent = nullptr);

private:
    void loanCalculated(const LoanFigures &loan) override;
    // The table printed, its dates due counted from the start date.
    void veryDetailedListing();

    QPlainTextEdit *m_table = nullptr;
    QDate m_start;
};

} // namespace Brelvan
