/*
 * Borrow Detail window. On top of the shared loan inputs, it shows the full amortisation table in
 * a read-only, monospaced text area. The table is rebuilt through the loanCalculated hook each
 * time a calculation is shown. Due dates in both the on-screen table and the printed listing count
 * from m_start, fixed at today's date when the window is built. Copy puts the text area's contents
 * on the clipboard. Very Detailed Listing goes through listableLoan, so it prints only a stored,
 * current loan whose repayments can be listed.
 */
#include "calc/tborrowdetailform.h"

#include "calc/calcreports.h"
#include "calc/loancalc.h"
#include "calc/loantable.h"
#include "data/formats.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/dialogs.h"
#include "platform/widgets/hint.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace Brelvan {

TBorrowDetailForm::TBorrowDetailForm(MainAccess &main, QWidget *parent)
    : LoanWindow(main, QStringLiteral("TBorrowDetailForm"), QStringLiteral("Reducing  Interest"),
                 parent)
{
    // Set before addLoanRows, which shows it as the start date. It stays fixed for the window's
    // life, so the screen table and the printed listing keep the same due dates.
    m_start = clock().today();
    addLoanRows(shortDate(m_start));
    addButton("CalcBtn", QStringLiteral("Calculate"), {}, [this] { calculate(); });
    addButton("PrintBtn", QStringLiteral("Print"), QStringLiteral("Print  the current Summary."),
              [this] { print(); });
    addButton("DetailedRptBtn", QStringLiteral("Very Detailed Listing"),
              QStringLiteral("Print the table of every repayment."),
              [this] { veryDetailedListing(); });
    // m_table is created below, but the lambda reads it only when the button is clicked.
    addButton("CopyBtn", QStringLiteral("Copy"), QStringLiteral("Copy Contents to ClipBoard"),
              [this] { QGuiApplication::clipboard()->setText(m_table->toPlainText()); });
    addCloseButton();

    m_table = new QPlainTextEdit(this);
    m_table->setObjectName(QStringLiteral("Borrowings"));
    setHint(m_table, QStringLiteral("Copy to ClipBoard to save"));
    m_table->setReadOnly(true);
    m_table->setLineWrapMode(QPlainTextEdit::NoWrap);
    // fixed pitch and tab stops every eight characters keep the fields in columns
    const QFont mono(QStringLiteral("Courier New"), 9);
    m_table->setFont(mono);
    // One space's advance in this font, times eight, gives the tab stop that borrowDetailTable's
    // tab-separated fields line up on.
    m_table->setTabStopDistance(QFontMetricsF(mono).horizontalAdvance(QLatin1Char(' ')) * 8);
    m_table->setMinimumSize(880, 260);
    QPalette p = m_table->palette();
    p.setColor(QPalette::Base, m_grad3);
    m_table->setPalette(p);
    lowerArea()->addWidget(m_table);

    // the three texts come back; this window keeps to monthly repayments
    CalcEntry entry = CalcMemory::of(main).loan;
    // The remembered entry is taken by value, so this overwrites only the window's copy; the
    // stored entry keeps its own frequency for Borrow.
    entry.frequency = 2;
    restore(entry, "EdPrinc");
}

void TBorrowDetailForm::loanCalculated(const LoanFigures &loan)
{
    // The refusal is checked here as well as in listableLoan because this table is built on every
    // calculation, not only when a listing is asked for.
    const QString refusal = listingRefusal(loan);
    // a table that cannot be listed is not left showing another loan's repayments
    m_table->setPlainText(refusal.isEmpty()
                              ? borrowDetailTable(loan, text("EdRate"), text("EdTime"), m_start)
                              : QString());
    // Moves back to the start so a new table opens at its heading instead of where the last one
    // was scrolled.
    m_table->moveCursor(QTextCursor::Start);
    if (!refusal.isEmpty())
        dialogs().warning(refusal);
}

void TBorrowDetailForm::veryDetailedListing()
{
    const LoanFigures *loan = listableLoan();
    // listableLoan has already shown its error or warning, so a null result just returns.
    if (!loan)
        return;
    QList<QVariantMap> rows;
    for (const LoanRepayment &r : loanRepayments(*loan)) {
        // Every money column of the printed listing is fixed-width text with two places, unlike
        // the screen table, which uses formatCurrency for most columns.
        auto money = [](double v) { return formatFixed(v, 15, 2); };
        rows.append({{QStringLiteral("No"), r.number},
                     {QStringLiteral("Due"), shortDate(dueDate(m_start, loan->perYear, r.number))},
                     {QStringLiteral("Balance"), money(r.balance)},
                     {QStringLiteral("Interest"), money(r.interest)},
                     {QStringLiteral("Repayment"), money(r.payment)},
                     {QStringLiteral("Paid"), money(r.principalPaid())},
                     {QStringLiteral("Owed"), money(r.owed)},
                     {QStringLiteral("Cumulative"), money(r.cumulativeInterest)}});
    }
    previewRepaymentTable(m_main, scheduleHeading(*loan), rows);
}

} // namespace Brelvan
