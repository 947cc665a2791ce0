/*
 * Builds the read-only totals strip under a bookkeeping grid and fills it. The constructor places
 * the layout's footer boxes in a QGridLayout, each label over its edit, and keeps the edits and
 * any named labels in hashes keyed by object name. show() and showBalances() look edits up by
 * those same names, and applyLabels() relabels named labels from the settings. The two balance
 * boxes exist only for an income layout and are filled only by showBalances().
 */
#include "books/booksfooter.h"

#include "data/appsettings.h"
#include "data/formats.h"
#include "platform/widgets/hint.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace Brelvan {

namespace {

// Balance colours: blue for a rounded value of zero or more, red below zero.
const QColor blue(0, 0, 0xFF);
const QColor red(0xFF, 0, 0);

// Only the Text role of a copy of the edit's palette changes; other colours stay as they were.
void setTextColour(QLineEdit *e, const QColor &c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, c);
    e->setPalette(p);
}

} // namespace

BooksFooter::BooksFooter(const BooksLayout &layout, QGridLayout *grid)
    : m_layout(layout)
{
    // The footer list is copied so the balance boxes can be appended without changing the shared
    // layout.
    QList<FooterBox> boxes = layout.footer;
    if (layout.income) {
        boxes << FooterBox{layout.balanceEdit, QStringLiteral("Balance"), {}, {}, {},
                           QStringLiteral("Total Income less Total Expenses (excluding Tax)  -  "
                                          "assumes identical filtering of Expense then Income "
                                          "Grids.")}
              << FooterBox{layout.taxBalanceEdit, QStringLiteral("Tax Balance"), {}, {}, {},
                           QStringLiteral("Total Tax paid on Expenses less Total Tax owed on "
                                          "Income  -  assumes identical filtering of Expense "
                                          "then Income Grids.")};
    }
    // two rows of boxes, each label over its box
    const int perRow = (int(boxes.size()) + 1) / 2;
    // Example: the Expenses footer has 14 boxes, so perRow is 7; box 9 goes in column 2 with its
    // label in row 2 and its edit in row 3. Income has 11 plus 2 balances, 13, so perRow is 7 and
    // the second row holds 6.
    for (int i = 0; i < boxes.size(); ++i) {
        const FooterBox &b = boxes.at(i);
        addBox(grid, (i / perRow) * 2, i % perRow, b.edit, b.label, b.labelName, b.hint);
    }
}

void BooksFooter::addBox(QGridLayout *grid, int row, int column, const QString &name,
                               const QString &label, const QString &labelName,
                               const QString &hint)
{
    auto *l = new QLabel(label);
    // Only labels with a name are recorded, so applyLabels and labelText can find them; plain
    // labels like "No." cannot be renamed.
    if (!labelName.isEmpty()) {
        l->setObjectName(labelName);
        m_labels.insert(labelName, l);
    }
    l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMinimumWidth(60);
    if (!hint.isEmpty())
        setHint(e, hint);
    grid->addWidget(l, row, column);
    grid->addWidget(e, row + 1, column);
    m_edits.insert(name, e);
}

void BooksFooter::applyLabels(const AppSettings &settings)
{
    // Only m_layout.footer is walked, so the balance labels are never relabelled; boxes without a
    // setting, such as the "Tax Free" ones, keep their fixed text.
    for (const FooterBox &b : m_layout.footer) {
        if (b.labelSetting.isEmpty())
            continue;
        if (QLabel *l = m_labels.value(b.labelName))
            l->setText(settings.value(b.labelSetting));
    }
}

QString BooksFooter::labelText(const QString &name) const
{
    const QLabel *l = m_labels.value(name);
    // An unknown name comes back unchanged, so callers can pass either a settings-named label name
    // or plain text.
    return l ? l->text() : name;
}

void BooksFooter::clear()
{
    for (QLineEdit *e : std::as_const(m_edits))
        e->clear();
}

void BooksFooter::show(const ColumnTotals &totals)
{
    for (const FooterBox &b : m_layout.footer) {
        QLineEdit *e = m_edits.value(b.edit);
        // An empty field means the record count, "*" means the sum over all of the layout's amount
        // columns, and any other field means that column's sum.
        if (b.field.isEmpty())
            e->setText(QString::number(totals.count));
        else if (b.field == QLatin1String("*"))
            e->setText(formatMoney(totals.sumOf(m_layout.amounts)));
        else
            e->setText(formatMoney(totals.sum(b.field)));
    }
}

void BooksFooter::showBalances(const ColumnTotals &expenses, const ColumnTotals &income,
                               const QStringList &expenseAmounts)
{
    // Income amounts use this layout's fields; expense amounts come from the caller. Example:
    // income amounts of 1000 less expense amounts of 400 give 600 in blue, and expense tax of 40
    // less income tax of 100 gives -60 in red.
    const double balance = income.sumOf(m_layout.amounts) - expenses.sumOf(expenseAmounts);
    const double taxBalance = expenses.sum(QStringLiteral("Tax")) - income.sum(QStringLiteral("Tax"));
    // These edits exist only when the constructor added them for an income layout, so this call
    // belongs to the Income footer.
    QLineEdit *b = m_edits.value(m_layout.balanceEdit);
    QLineEdit *g = m_edits.value(m_layout.taxBalanceEdit);
    b->setText(formatMoney(balance));
    setTextColour(b, roundHalfAway(balance) >= 0 ? blue : red);
    g->setText(formatMoney(taxBalance));
    setTextColour(g, roundHalfAway(taxBalance) >= 0 ? blue : red);
}

} // namespace Brelvan
