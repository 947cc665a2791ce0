#pragma once

#include "books/bookslayout.h"
#include "data/booktotals.h"

#include <QHash>

class QGridLayout;
class QLabel;
class QLineEdit;

namespace Brelvan {

class AppSettings;

// The totals footer of a bookkeeping page: a read-only box and a label for the record
// count, each money column, the total (tax excluded), the tax and the summary, and on
// Income the two balances.
class BooksFooter
{
public:
    BooksFooter(const BooksLayout &layout, QGridLayout *grid);

    // The labels the settings name (the claim columns and the tax).
    void applyLabels(const AppSettings &settings);
    void clear();
    // The totals of the page's last sum.
    void show(const ColumnTotals &totals);
    // Income: the income less the expenses and the expense tax less the income tax, blue
    // when zero or more, red below.
    void showBalances(const ColumnTotals &expenses, const ColumnTotals &income,
                      const QStringList &expenseAmounts);

    QLineEdit *edit(const QString &name) const { return m_edits.value(name); }
    // The text of a label the settings name ("LabF1"); other names stand for themselves.
    QString labelText(const QString &name) const;

private:
    void addBox(QGridLayout *grid, int row, int column, const QString &name,
                      const QString &label, const QString &labelName, const QString &hint);

    const BooksLayout &m_layout;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QLabel *> m_labels; // by their names
};

} // namespace Brelvan
