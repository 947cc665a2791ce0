#pragma once

#include "data/ui/pagespec.h"

#include <QColor>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Brelvan {

// A read-only total box of a bookkeeping footer: its name, its label (fixed text, or the
// setting that names it), the field it totals ("" for the record count, "*" for the page's
// total, tax excluded) and its hint.
struct FooterBox
{
    QString edit;
    QString label;
    QString labelName;    // the label's own name where the program sets its text
    QString labelSetting; // a settings key whose value is the label
    QString field;
    QString hint;
};

// What tells the Expenses and Income pages apart: their tables and columns, the names of
// their tools and footer, and the texts their tools show. Everything else they share.
struct BooksLayout
{
    bool income = false;
    QString noun;               // "Expense" / "Income": the listing, messages, the chart
    // header strip
    QString diaryButton, repeatButton, plusChooser, plusHint;
    QString listReportButton, listReportHint, groupReportButton, groupReportHint;
    // sub-header strip
    QString copyButton, splitButton, rateEdit, rateHint, addButton, withHoldButton;
    QList<QPair<QString, QString>> recordEdits; // name, field
    QString listButton, searchButton, nextButton;
    // footer
    QString taxationButton, pieButton, barButton;
    QList<FooterBox> footer;
    QString balanceEdit, taxBalanceEdit; // Income only
    // the money columns
    QStringList amounts;        // in summing order, the tax-free column last
    QStringList repeatMoney;    // the money columns a repeated record copies
    // the fields the two copying tools carry over, besides Bus, Code and Cat
    QStringList replicated;     // Replicate
    QStringList repeated;       // Repeat by days (Income copies only what is set)
    QString nameField, partyField; // Expense/Supplier, Incom/Sourc
    QString changeMeField;      // the field a replicated record asks to be changed
    QString allocateMessage;
    QString inconsistentWarning;
    // the chart's slices: the footer's label of each amount column and its colour
    QList<QPair<QString, QColor>> chartColumns;
    QString dualFilterCommand;
    QString stage2Caption;
};

const BooksLayout &expensesLayout();
const BooksLayout &incomeLayout();

// The two pages as record pages: grid, choosers and tag tools.
const PageSpec &expensesPageSpec();
const PageSpec &incomePageSpec();

} // namespace Brelvan
