#pragma once

#include <QDialog>
#include <QHash>
#include <QStringList>

class QLabel;
class QLineEdit;

namespace Brelvan {

class GradientPanel;
class MainAccess;
class Report;
struct ColumnTotals;

// What the breakdown needs to know of the two pages: their totals and what they show.
struct TaxnSelection
{
    int expenseItem = 0;    // the field chooser's position
    QString expenseFilter;
    int incomeItem = 0;
    QString incomeText;     // the Income field chooser's text
    QString incomeFilter;
};

// "Taxation Breakdown for ..." as the window and its printout head it.
QString taxationHeading(const TaxnSelection &s);

// The taxation breakdown: each expense and income total weighed by the percentage that
// counts for income tax, recomputed at every keystroke; the percentages are kept in the
// settings when the window closes.
class TTaxnForm : public QDialog
{
    Q_OBJECT

public:
    TTaxnForm(MainAccess &main, const TaxnSelection &selection, QWidget *parent = nullptr);

    void recompute();
    QString heading() const { return m_heading; }
    QLineEdit *edit(const QString &name) const { return m_edits.value(name); }
    QString labelText(const QString &name) const;

    void done(int result) override;

protected:
    void changeEvent(QEvent *event) override;

private:
    struct Row
    {
        QString label;      // fixed text, or the label's name when it follows a setting
        QString labelSetting;
        QString total, percent, amount; // edit names
        QString field, setting;
        bool zeroWhenEmpty; // "0" rather than empty when the percentage is
    };
    void build();
    QWidget *buildBlock(bool income);
    void fill();
    void print();
    // each row's total and weighed amount shown, and their sums; false (and stopped) at a
    // percentage that is no number
    bool weigh(const QList<Row> &rows, const ColumnTotals &totals, double *total,
               double *weighed);
    const QList<Row> &rows(bool income) const;

    MainAccess &m_main;
    TaxnSelection m_selection;
    QString m_heading;
    GradientPanel *m_head = nullptr;
    QHash<QString, QLineEdit *> m_edits;
    QHash<QString, QLabel *> m_labels;
    QList<Row> m_expenseRows, m_incomeRows;
    bool m_filling = false;
    QString m_refused; // a percentage already told to be no number
};

// The printout of the breakdown (TPrintTaxnForm) from the window as it stands.
void buildTaxationPrint(Report &report, MainAccess &main, const TTaxnForm &form);

} // namespace Brelvan
