/*
 * The taxation breakdown dialog shows an Expenses block beside an Income block. Each row shows a
 * column's total from the main window's BookTotals, an editable percentage kept in settings, and
 * that percentage of the total; below these come the totals, the tax, the gross amount and the
 * balance. The constructor defines the rows, build makes the widgets and indexes them by name in
 * m_edits and m_labels, and fill loads the labels and percentages. recompute writes every figure.
 * The figures are worked out again whenever the window becomes active or a percentage changes, and
 * done saves the percentages. buildTaxationPrint reads the dialog's texts by widget name to lay
 * out the printout.
 */
#include "books/ttaxnform.h"

#include "data/appsettings.h"
#include "data/appvalues.h"
#include "data/booktotals.h"
#include "data/formats.h"
#include "data/guard.h"
#include "data/ui/mainaccess.h"
#include "platform/desktop/dialogs.h"
#include "platform/report/report.h"
#include "platform/settings/inifile.h"
#include "platform/widgets/gradientpanel.h"
#include "platform/widgets/hint.h"
#include "reports/reportlaunch.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace Brelvan {

namespace {

// A balance shows in blue when it is not negative and in red when it is.
const QColor blue(0, 0, 0xFF);
const QColor red(0xFF, 0, 0);

void setTextColour(QLineEdit *e, const QColor &c)
{
    QPalette p = e->palette();
    p.setColor(QPalette::Text, c);
    e->setPalette(p);
}

// a percentage typed part way ("-", ".") waits for the next key
bool onTheWay(const QString &t)
{
    // Matches "", "-", "." and "-.", so these give no amount and no error.
    static const QRegularExpression typing(QStringLiteral("^-?\\.?$"));
    return typing.match(t).hasMatch();
}

} // namespace

QString taxationHeading(const TaxnSelection &s)
{
    QString h = QStringLiteral("Taxation Breakdown for ") + s.incomeText;
    // The income filter is added only when both pages use the same item and filter and the filter
    // is not "y".
    if (s.expenseItem == s.incomeItem && s.expenseFilter == s.incomeFilter
        && s.incomeFilter != QLatin1String("y"))
        h += QLatin1Char(' ') + s.incomeFilter;
    return h;
}

TTaxnForm::TTaxnForm(MainAccess &main, const TaxnSelection &selection, QWidget *parent)
    : QDialog(parent), m_main(main), m_selection(selection)
{
    setObjectName(QStringLiteral("TTaxnForm"));
    setWindowTitle(QStringLiteral(" Taxation Breakdown"));
    // The fixed rows have a fixed label and no label setting. The numbered rows below take their
    // label from settings E1 to E7 or I1 to I5 and total the fields F1 to F7 or F1 to F5.
    m_expenseRows = {
        {"Office", {}, "OfficeExp", "Off", "OfficeTot", "Office", "Expense%Office", true},
        {"Other", {}, "OtherExp", "Oth", "OtherTot", "Other", "Expense%Other", true},
        {"Phone", {}, "PhoneExp", "Pho", "PhoneTot", "Phone", "Expense%Phone", true}};
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        m_expenseRows.append({"LabE" + n, "E" + n, "EdF" + n, "E" + n, "E" + n + "Tot", "F" + n,
                              "Expense%" + n, false});
    }
    m_incomeRows = {
        {"Interest", {}, "Interest", "Int", "InterestTot", "Interest", "Income%Interest", true},
        {"Sales", {}, "Sales", "Sal", "SalesTot", "Sales", "Income%Salary", true}};
    for (int i = 1; i <= 5; ++i) {
        const QString n = QString::number(i);
        m_incomeRows.append({"Spare" + n, "I" + n, "SpareInc" + n, "I" + n, "I" + n + "Tot",
                             "F" + n, "Income%" + n, false});
    }
    // build must come first because fill and recompute look up its widgets by name. fill runs with
    // m_filling set, so its text changes do not trigger a recompute for each percentage.
    build();
    fill();
    recompute();
}

const QList<TTaxnForm::Row> &TTaxnForm::rows(bool income) const
{
    return income ? m_incomeRows : m_expenseRows;
}

QString TTaxnForm::labelText(const QString &name) const
{
    const QLabel *l = m_labels.value(name);
    // Only labels built with a name are registered, so any other name is returned unchanged as its
    // own text.
    return l ? l->text() : name;
}

void TTaxnForm::build()
{
    AppSettings &s = m_main.settings();
    const QColor g1 = s.color(QStringLiteral("Grad1Str"));
    const QColor g2 = s.color(QStringLiteral("Grad2Str"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_head = new GradientPanel;
    m_head->setObjectName(QStringLiteral("HeadPanel"));
    m_head->setGradient(g1, g2);
    m_head->setCaption(QStringLiteral("Taxation  Summary"));
    m_head->setCaptionColor(Qt::white);
    QFont hf = m_head->font();
    hf.setBold(true);
    hf.setPointSize(hf.pointSize() + 3);
    m_head->setFont(hf);
    m_head->setMinimumHeight(40);
    auto *h = new QHBoxLayout(m_head);
    h->setContentsMargins(8, 4, 8, 4);
    auto *done = new QPushButton(QStringLiteral("Done"));
    done->setObjectName(QStringLiteral("DoneBtn"));
    setHint(done, QStringLiteral("Close the form."));
    auto *print = new QPushButton(QStringLiteral("Print"));
    print->setObjectName(QStringLiteral("PrintBtn"));
    setHint(print, QStringLiteral("Preview and Print Taxation Summary."));
    h->addWidget(done);
    h->addStretch(1);
    h->addWidget(print);
    v->addWidget(m_head);

    auto *body = new GradientPanel;
    body->setObjectName(QStringLiteral("BodyPanel"));
    body->setGradient(g1, g2);
    auto *blocks = new QHBoxLayout(body);
    blocks->setContentsMargins(10, 10, 10, 10);
    blocks->setSpacing(20);
    blocks->addWidget(buildBlock(false));
    blocks->addWidget(buildBlock(true));
    v->addWidget(body, 1);

    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    connect(print, &QPushButton::clicked, this, guardedSlot([this] { this->print(); }));
}

QWidget *TTaxnForm::buildBlock(bool income)
{
    auto *w = new QWidget;
    auto *g = new QGridLayout(w);
    g->setHorizontalSpacing(6);
    g->setVerticalSpacing(3);
    // A label goes into m_labels only when it has a name, and only such labels can be set later by
    // fill.
    auto label = [this, g](const QString &text, const QString &name, int row, int col) {
        auto *l = new QLabel(text);
        l->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
        if (!name.isEmpty()) {
            l->setObjectName(name);
            m_labels.insert(name, l);
        }
        g->addWidget(l, row, col);
        return l;
    };
    auto edit = [this, g](const QString &name, int row, int col, bool readOnly) {
        auto *e = new QLineEdit;
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        e->setAlignment(Qt::AlignRight);
        // Read-only figures get 96 or more; percentage boxes are kept between 44 and 56 wide.
        e->setMinimumWidth(readOnly ? 96 : 44);
        if (!readOnly)
            e->setMaximumWidth(56);
        g->addWidget(e, row, col);
        m_edits.insert(name, e);
        return e;
    };
    label(income ? QStringLiteral("Income") : QStringLiteral("Expenses"), {}, 0, 1);
    label(QStringLiteral("%"), {}, 0, 2);
    label(income ? QStringLiteral("Taxable") : QStringLiteral("Deductible"), {}, 0, 3);
    int r = 1;
    for (const Row &row : rows(income)) {
        // A fixed row shows its label text directly. A numbered row gets an empty label named
        // after row.label, which fill then sets from settings.
        label(row.labelSetting.isEmpty() ? row.label : QString(),
              row.labelSetting.isEmpty() ? QString() : row.label, r, 0);
        edit(row.total, r, 1, true);
        QLineEdit *pct = edit(row.percent, r, 2, false);
        // Each keystroke in a percentage recomputes both blocks, except while fill is loading
        // them.
        connect(pct, &QLineEdit::textChanged, this, [this] {
            if (!m_filling)
                recompute();
        });
        edit(row.amount, r, 3, true);
        ++r;
    }
    label(QStringLiteral("Totals"), {}, r, 0);
    edit(income ? QStringLiteral("TotI") : QStringLiteral("TotF"), r, 1, true);
    edit(income ? QStringLiteral("NoI") : QStringLiteral("NoF"), r, 2, true);
    edit(income ? QStringLiteral("TotTI") : QStringLiteral("TotE"), r, 3, true);
    ++r;
    label(QString(), income ? QStringLiteral("Tax2") : QStringLiteral("Tax1"), r, 0);
    edit(income ? QStringLiteral("IncGST") : QStringLiteral("GSTExp"), r, 1, true);
    ++r;
    label(QStringLiteral("Gross"), {}, r, 0);
    edit(income ? QStringLiteral("BankInc") : QStringLiteral("BankExp"), r, 1, true);
    ++r;
    if (income)
        label(QString(), QStringLiteral("TaxBalance"), r, 0);
    else
        label(QStringLiteral("Balance"), {}, r, 0);
    edit(income ? QStringLiteral("GSTBal") : QStringLiteral("Balance"), r, 1, true);
    // The stretch below the last row keeps the rows packed at the top.
    g->setRowStretch(r + 1, 1);
    return w;
}

void TTaxnForm::fill()
{
    m_filling = true;
    AppSettings &s = m_main.settings();
    for (bool income : {false, true}) {
        for (const Row &row : rows(income)) {
            if (!row.labelSetting.isEmpty())
                m_labels.value(row.label)->setText(s.value(row.labelSetting));
            // These lookups rely on build having made every named label and edit.
            m_edits.value(row.percent)->setText(s.value(row.setting));
        }
    }
    const QString vat = s.value(QStringLiteral("VAT"));
    m_labels.value(QStringLiteral("Tax1"))->setText(vat);
    m_labels.value(QStringLiteral("Tax2"))->setText(vat);
    m_labels.value(QStringLiteral("TaxBalance"))->setText(vat + QStringLiteral(" Balance"));
    m_filling = false;
}

// For each row, it adds the field's total into *total and the percentage of it into *weighed, and
// writes both into the row. With a total of 200 and 25 percent, the row shows 50. It returns false
// at the first percentage that is not a number, leaving the later rows unchanged.
bool TTaxnForm::weigh(const QList<Row> &list, const ColumnTotals &totals, double *total,
                      double *weighed)
{
    *total = 0;
    *weighed = 0;
    for (const Row &row : list) {
        const double t = totals.sum(row.field);
        *total += t;
        m_edits.value(row.total)->setText(formatMoney(t));
        QLineEdit *amount = m_edits.value(row.amount);
        const QString pct = m_edits.value(row.percent)->text().trimmed();
        if (onTheWay(pct)) {
            // A half-typed percentage shows "0" on fixed rows and nothing on numbered rows. The
            // row's total still counts, but none of it is weighed.
            amount->setText(row.zeroWhenEmpty ? QStringLiteral("0") : QString());
            continue;
        }
        bool ok = false;
        const double p = pct.toDouble(&ok);
        if (!ok) {
            // told once per text, not at every key
            if (m_refused != pct) {
                m_refused = pct;
                dialogs().error(QStringLiteral("'%1' is not a valid floating point value")
                                    .arg(pct));
            }
            return false;
        }
        const double w = p * t / 100;
        *weighed += w;
        amount->setText(formatMoney(w));
    }
    return true;
}

void TTaxnForm::recompute()
{
    m_heading = taxationHeading(m_selection);
    m_head->setCaption(m_heading);
    const BookTotals &t = m_main.bookTotals();
    double totalExp = 0, deductible = 0, totalInc = 0, taxable = 0;
    // A refusal in Expenses stops the work before Income, so the Income block keeps its previous
    // figures.
    if (!weigh(m_expenseRows, t.expenses, &totalExp, &deductible))
        return;
    m_edits.value(QStringLiteral("NoF"))->setText(QString::number(t.expenses.count));
    m_edits.value(QStringLiteral("TotF"))->setText(formatMoney(totalExp));
    m_edits.value(QStringLiteral("TotE"))->setText(formatMoney(deductible));
    if (!weigh(m_incomeRows, t.income, &totalInc, &taxable))
        return;
    m_refused.clear();
    m_edits.value(QStringLiteral("NoI"))->setText(QString::number(t.income.count));
    m_edits.value(QStringLiteral("TotI"))->setText(formatMoney(totalInc));
    m_edits.value(QStringLiteral("TotTI"))->setText(formatMoney(taxable));
    const QString tax = QStringLiteral("Tax"), bank = QStringLiteral("Bank");
    m_edits.value(QStringLiteral("GSTExp"))->setText(formatMoney(t.expenses.sum(tax)));
    m_edits.value(QStringLiteral("IncGST"))->setText(formatMoney(t.income.sum(tax)));
    m_edits.value(QStringLiteral("BankExp"))->setText(formatMoney(t.expenses.sum(bank)));
    m_edits.value(QStringLiteral("BankInc"))->setText(formatMoney(t.income.sum(bank)));
    // Balance is income less expenses, and the tax balance is expense tax less income tax. With
    // expenses of 300 and income of 500, Balance shows 200 in blue.
    const double balance = totalInc - totalExp;
    const double taxBalance = t.expenses.sum(tax) - t.income.sum(tax);
    QLineEdit *b = m_edits.value(QStringLiteral("Balance"));
    QLineEdit *g = m_edits.value(QStringLiteral("GSTBal"));
    b->setText(formatMoney(balance));
    g->setText(formatMoney(taxBalance));
    // The sign is judged on the value after roundHalfAway.
    setTextColour(b, roundHalfAway(balance) >= 0 ? blue : red);
    setTextColour(g, roundHalfAway(taxBalance) >= 0 ? blue : red);
}

void TTaxnForm::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // Recomputing on activation brings in totals that changed while the dialog was in the
    // background. The m_head check skips any activation before build has made the head panel.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_head)
        recompute();
}

// The percentage texts are saved exactly as typed, even ones that failed to convert, and the
// taxation part of the ini file is written. If writing fails, an error is shown but the dialog
// still closes.
void TTaxnForm::done(int result)
{
    // however it closes, the percentages are kept
    AppSettings &s = m_main.settings();
    for (bool income : {false, true}) {
        for (const Row &row : rows(income))
            s.setValue(row.setting, m_edits.value(row.percent)->text());
    }
    const auto ini = openIniFile(m_main.values().settingsFile);
    const QString failure = s.writeIniTaxation(*ini);
    if (!failure.isEmpty())
        dialogs().error(failure, s.failureDetail());
    QDialog::done(result);
}

void TTaxnForm::print()
{
    Report report;
    // The printout is built from this dialog's current texts.
    buildTaxationPrint(report, m_main, *this);
    launchReport(m_main, QStringLiteral("TPrintTaxnForm"), report);
}

void buildTaxationPrint(Report &report, MainAccess &main, const TTaxnForm &form)
{
    report.setReportTitle(QStringLiteral("Taxation Breakdown"));
    report.font(QFont(QStringLiteral("Arial"), 10));
    standardFurniture(report, main, QStringLiteral("TPrintTaxnForm"));
    const double w = report.printWidth();
    Band &band = report.title();
    band.text(0, 43, w, 8, form.heading()).name(QStringLiteral("Info"))
        .font(QStringLiteral("Arial"), 14).bold().centre();
    const QString vat = main.settings().value(QStringLiteral("VAT"));
    auto text = [&form](const QString &name) {
        QLineEdit *e = form.edit(name);
        // An unknown name prints as an empty cell.
        return e ? e->text() : QString();
    };
    struct PrintRow { QString label, total, percent, amount; };
    auto block = [&](double x, bool income) {
        // The label, total, percent and amount columns are 30, 28, 16 and 28 wide, 102 per block.
        // The Income block starts just past the middle of the page.
        const double lw = 30, cw = 28, pw = 16;
        double y = 56;
        const QFont bold = [] {
            QFont f(QStringLiteral("Arial"), 10);
            f.setBold(true);
            return f;
        }();
        band.text(x, y, lw, 5, income ? QStringLiteral("Income") : QStringLiteral("Expenses"))
            .font(bold);
        band.text(x + lw, y, cw, 5, QStringLiteral("Total")).font(bold).right();
        band.text(x + lw + cw, y, pw, 5, QStringLiteral("%")).font(bold).right();
        band.text(x + lw + cw + pw, y, cw, 5, income ? QStringLiteral("Taxable")
                                                     : QStringLiteral("Deductible"))
            .font(bold).right();
        y += 7;
        QList<PrintRow> rows;
        const QStringList fixed = income ? QStringList{"Interest", "Sales"}
                                         : QStringList{"Office", "Other", "Phone"};
        const QStringList pcts = income ? QStringList{"Int", "Sal"}
                                        : QStringList{"Off", "Oth", "Pho"};
        const QStringList totals = income ? QStringList{"Interest", "Sales"}
                                          : QStringList{"OfficeExp", "OtherExp", "PhoneExp"};
        const QStringList amounts = income ? QStringList{"InterestTot", "SalesTot"}
                                           : QStringList{"OfficeTot", "OtherTot", "PhoneTot"};
        // The fixed rows read the same widget names the dialog built for Office, Other, Phone or
        // Interest, Sales.
        for (int i = 0; i < fixed.size(); ++i)
            rows.append({fixed.at(i), text(totals.at(i)), text(pcts.at(i)), text(amounts.at(i))});
        for (int i = 1; i <= (income ? 5 : 7); ++i) {
            const QString n = QString::number(i);
            if (income)
                rows.append({form.labelText("Spare" + n), text("SpareInc" + n), text("I" + n),
                             text("I" + n + "Tot")});
            else
                rows.append({form.labelText("LabE" + n), text("EdF" + n), text("E" + n),
                             text("E" + n + "Tot")});
        }
        for (PrintRow &r : rows) {
            // The percent sign goes only on non-empty percentages, and only on row percentages,
            // because the total rows are added after this loop.
            if (!r.percent.isEmpty())
                r.percent += QLatin1Char('%');
        }
        // The percent column of the totals row shows "# " followed by the record count.
        rows.append({QStringLiteral("Totals"), text(income ? "TotI" : "TotF"),
                     QStringLiteral("# ") + text(income ? "NoI" : "NoF"),
                     text(income ? "TotTI" : "TotE")});
        rows.append({vat, text(income ? "IncGST" : "GSTExp"), {}, {}});
        rows.append({QStringLiteral("Gross"), text(income ? "BankInc" : "BankExp"), {}, {}});
        rows.append({income ? vat + QStringLiteral(" Balance") : QStringLiteral("Balance"),
                     text(income ? "GSTBal" : "Balance"), {}, {}});
        for (const PrintRow &r : rows) {
            band.text(x, y, lw, 5, r.label);
            band.text(x + lw, y, cw, 5, r.total).right();
            band.text(x + lw + cw, y, pw, 5, r.percent).right();
            band.text(x + lw + cw + pw, y, cw, 5, r.amount).right();
            y += 6;
        }
        return y;
    };
    // The band ends 4 below the taller block. Expenses has 14 rows and Income 11, each row 6 deep.
    const double bottom = qMax(block(0, false), block(w / 2 + 2, true));
    band.height(bottom + 4);
}

} // namespace Brelvan
