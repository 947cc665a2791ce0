#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace Brelvan {

struct LoanFigures;

// The most repayments a schedule or table lists: more (a century of daily repayments is
// 36,500) would run to hundreds of printed pages and hold the program up for minutes.
constexpr int maxListedRepayments = 50000;

// One repayment of a loan on the reducing balance.
struct LoanRepayment
{
    int number = 0;
    double balance = 0;  // owed before it
    double interest = 0; // on that balance for the period
    // the level repayment; the last of a fractional count pays off only what is left
    double payment = 0;
    double owed = 0;               // after it
    double cumulativeInterest = 0; // this repayment's interest and all before it

    double principalPaid() const { return payment - interest; }
};

// Why the loan's repayments cannot be listed, naming the limit and the reason; empty when
// they can.
QString listingRefusal(const LoanFigures &loan);

// The repayments one after another, as many as the loan has rounded to whole ones. Ask
// listingRefusal first.
QList<LoanRepayment> loanRepayments(const LoanFigures &loan);

// The day repayment `number` falls due: that many periods after the start.
QDate dueDate(const QDate &start, int perYear, int number);

// The Borrow Detail table: the loan's heading, the column heads and one line a repayment,
// with interest on the reducing balance and the day it falls due counted from the start.
// Its fixed-width fields are as wide as their widest value, so a large figure never runs
// into the next field.
QString borrowDetailTable(const LoanFigures &loan, const QString &rateText,
                          const QString &termText, const QDate &start);

// The repayment schedule's lines: the repayment number and the balance still owed after it.
QStringList repaymentSchedule(const LoanFigures &loan);

} // namespace Brelvan
