/*
 * Builds the quote inputs panel as a grid of five rows: the litre, labour and margin boxes, the
 * sundry name and cost boxes, the price boxes, the specification line picker and the specification
 * text. Every combo and line edit is kept by its object name in m_combos or m_edits, and the other
 * methods reach boxes only through those names. A user edit to any input emits priceAsked, while
 * code that sets boxes raises m_fromCode for the duration so that no price is asked. The stored
 * names of the saved quote map onto those object names through a fixed table, looked up without
 * regard to case.
 */
#include "trade/quotepanel.h"

#include "platform/widgets/hint.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScopedValueRollback>

namespace Brelvan {

namespace {

// Turns each integer into its decimal text, in the given order, for a combo's item list.
QStringList numbers(std::initializer_list<int> list)
{
    QStringList out;
    for (int n : list)
        out << QString::number(n);
    return out;
}

QStringList litreItems()
{
    // The empty first item lets a slot's litres be picked back to blank; the rest run from 4 to
    // 1000 litres.
    return QStringList{QString()}
           + numbers({4,   10,  20,  30,  40,  50,  60,  80,  100, 120, 140, 160, 180,
                      200, 250, 300, 350, 400, 450, 500, 600, 700, 800, 900, 1000});
}

QStringList marginItems()
{
    QStringList out;
    // Gives 0, 5, ... 50 and then 60 to 100 in tens: sixteen items in all.
    for (int m = 0; m <= 50; m += 5)
        out << QString::number(m);
    return out + numbers({60, 70, 80, 90, 100});
}

QStringList labourMarginItems()
{
    // 0, then every whole percent from 9 to 20.
    QStringList out{QStringLiteral("0")};
    for (int m = 9; m <= 20; ++m)
        out << QString::number(m);
    return out;
}

QLabel *label(const QString &text)
{
    // The panel's labels are white bold text, drawn over the panel's gradient.
    auto *l = new QLabel(text);
    l->setStyleSheet(QStringLiteral("QLabel { color: white; font-weight: bold; }"));
    return l;
}

// the stored names of the saved quote and the boxes they hold
const QList<QPair<QString, QString>> &savedBoxes()
{
    // Each pair is a stored name and the object name of the box it reads and writes; the order
    // here is the order savedNames gives.
    static const QList<QPair<QString, QString>> boxes = {
        {"C1", "FirstC"},         {"C2", "SecondC"},       {"C3", "ThirdC"},
        {"C4", "FourthC"},        {"Lhrs", "LabourHours"}, {"Lrate", "LabourRate"},
        {"Lmarg", "LabourMargin"}, {"OHmarg", "OHMargin"}, {"Pmarg", "PMargin"},
        {"Sun1", "Sundry1"},      {"Sun2", "Sundry2"},     {"SunE1", "SundryExp1"},
        {"SunE2", "SundryExp2"},
    };
    return boxes;
}

QString boxOf(const QString &savedName)
{
    for (const auto &b : savedBoxes()) {
        // The stored name matches without regard to case, so Lhrs and LHRS both find LabourHours;
        // an unknown name gives an empty box name, which no combo or edit is registered under.
        if (b.first.compare(savedName, Qt::CaseInsensitive) == 0)
            return b.second;
    }
    return {};
}

} // namespace

QuotePanel::QuotePanel(QWidget *parent) : GradientPanel(parent)
{
    setObjectName(QStringLiteral("QuotePanel"));
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 3, 6, 3);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);

    // litres of the four paints, then labour and margins
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(label(QStringLiteral("Litres")));
    // The four litre combos are named in slot order, first to fourth, which inputs() reads back
    // into litres[0] to litres[3].
    for (const char *name : {"FirstC", "SecondC", "ThirdC", "FourthC"})
        row->addWidget(addCombo(QString::fromLatin1(name), litreItems(), 58,
                                QStringLiteral("Litres of this paint.")));
    row->addSpacing(6);
    row->addWidget(label(QStringLiteral("Hours")));
    auto *hours = new QLineEdit;
    hours->setObjectName(QStringLiteral("LabourHours"));
    hours->setFixedWidth(46);
    setHint(hours, QStringLiteral("Labour hours."));
    // The hours box is a plain line edit rather than a combo, but it asks for the price the same
    // way, unless its text is being set from code.
    connect(hours, &QLineEdit::textChanged, this, [this] {
        if (!m_fromCode)
            emit priceAsked();
    });
    m_edits.insert(hours->objectName(), hours);
    row->addWidget(hours);
    row->addWidget(label(QStringLiteral("Rate")));
    row->addWidget(addCombo(QStringLiteral("LabourRate"),
                            numbers({20, 22, 24, 25, 26, 27, 28, 30, 32, 35, 40, 45, 50, 55, 60,
                                     65, 70, 75, 80, 85, 90}),
                            52, QStringLiteral("Hourly labour rate.")));
    row->addWidget(label(QStringLiteral("Lab GST%")));
    // LabourMargin holds the labour GST percentage; the Quotes page sets it from the GST rate
    // whenever its tab is shown.
    row->addWidget(addCombo(QStringLiteral("LabourMargin"), labourMarginItems(), 46,
                            QStringLiteral("Margin for Labour GST.")));
    row->addWidget(label(QStringLiteral("OH %")));
    row->addWidget(addCombo(QStringLiteral("OHMargin"), marginItems(), 50,
                            QStringLiteral("Overhead margin percent.")));
    row->addWidget(label(QStringLiteral("Profit %")));
    row->addWidget(addCombo(QStringLiteral("PMargin"), marginItems(), 50,
                            QStringLiteral("Profit margin percent.")));
    row->addStretch(1);
    grid->addLayout(row, 0, 0);

    // the two sundries
    const QStringList amounts = {"",    "20",  "40",  "60",  "80",  "100",  "150",
                                 "200", "250", "300", "350", "400", "500",  "600",
                                 "700", "800", "900", "1000", "1500", "2000"};
    row = new QHBoxLayout;
    row->setSpacing(4);
    // Each sundry has a name combo that completes from the sundry list, filled later by
    // setSundryLines, and stretches to take spare width, beside an amount combo of fixed choices.
    for (int n = 1; n <= 2; ++n) {
        row->addWidget(label(QStringLiteral("Sundry %1").arg(n)));
        row->addWidget(addCombo(QStringLiteral("Sundry%1").arg(n), {}, 170,
                                QStringLiteral("Sundry expense %1.").arg(n), true),
                       1);
        row->addWidget(addCombo(QStringLiteral("SundryExp%1").arg(n), amounts, 62,
                                QStringLiteral("Cost of sundry expense %1, GST included.")
                                    .arg(n)));
        row->addSpacing(6);
    }
    grid->addLayout(row, 1, 0);

    // the price, as worked out
    row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(label(QStringLiteral("Paint")));
    row->addWidget(addResult(QStringLiteral("Ptot"), QStringLiteral("Paint total, GST "
                                                                     "included.")));
    row->addWidget(label(QStringLiteral("Labour")));
    row->addWidget(addResult(QStringLiteral("Ltot"), QStringLiteral("Labour total, GST "
                                                                    "included.")));
    row->addWidget(label(QStringLiteral("Inputs")));
    row->addWidget(addResult(QStringLiteral("JobCost"), QStringLiteral("Paint, labour and "
                                                                       "sundries.")));
    row->addWidget(label(QStringLiteral("Sub Total")));
    row->addWidget(addResult(QStringLiteral("SubTot"), QStringLiteral("Inputs with the "
                                                                      "overheads.")));
    row->addWidget(label(QStringLiteral("Profit")));
    row->addWidget(addResult(QStringLiteral("Profit"), QStringLiteral("Profit from the "
                                                                      "margin.")));
    row->addWidget(label(QStringLiteral("Quote")));
    // Only the Quotation box is editable, so the quoted price can be typed over; the other result
    // boxes are read-only.
    row->addWidget(addResult(QStringLiteral("Quotation"),
                             QStringLiteral("The price quoted, GST included."), true));
    row->addStretch(1);
    grid->addLayout(row, 2, 0);

    m_addSpec = new QComboBox;
    m_addSpec->setObjectName(QStringLiteral("AddSpec"));
    m_addSpec->setPlaceholderText(
        QStringLiteral("Pick notes to place directly below ready for new quote."));
    // With no item current the placeholder text shows until a line is picked.
    m_addSpec->setCurrentIndex(-1);
    m_addSpec->setMaxVisibleItems(20);
    m_addSpec->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_addSpec->setMinimumContentsLength(40);
    setHint(m_addSpec, QStringLiteral("Pick notes to place directly below ready for new "
                                      "quote."));
    // activated fires on a user's pick, not on changes made from code; addSpecLine then resets the
    // picker so the placeholder returns.
    connect(m_addSpec, &QComboBox::activated, this, [this](int index) {
        addSpecLine(m_addSpec->itemText(index));
    });
    grid->addWidget(m_addSpec, 3, 0);

    // The specification text is not connected to priceAsked: editing it never asks for the price.
    m_spec = new QPlainTextEdit;
    m_spec->setObjectName(QStringLiteral("Spec"));
    m_spec->setFixedHeight(64);
    setHint(m_spec, QStringLiteral("The specification of the next quote: edit it freely."));
    grid->addWidget(m_spec, 4, 0);
}

// Creates an editable combo that never adds typed text to its list, starts blank, registers itself
// under its name and asks for the price on every user edit.
QComboBox *QuotePanel::addCombo(const QString &name, const QStringList &items, int width,
                                const QString &hint, bool completes)
{
    auto *c = new QComboBox;
    c->setObjectName(name);
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->addItems(items);
    // With index -1 and an empty edit text the box starts blank even though its list has items.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
    c->setMinimumWidth(width);
    c->setMaxVisibleItems(26);
    // a typed 6 must stay 6, not become the 60 of the list
    if (!completes)
        c->setCompleter(nullptr);
    if (!hint.isEmpty())
        setHint(c, hint);
    connect(c, &QComboBox::editTextChanged, this, [this] {
        if (!m_fromCode)
            emit priceAsked();
    });
    // A second combo with the same name would replace the first in m_combos.
    m_combos.insert(name, c);
    return c;
}

// Result boxes are right-aligned line edits kept in m_edits beside the hours box; Ptot is 86 wide
// against 74 for the rest.
QLineEdit *QuotePanel::addResult(const QString &name, const QString &hint, bool editable)
{
    auto *e = new QLineEdit;
    e->setObjectName(name);
    e->setReadOnly(!editable);
    e->setFixedWidth(name == QLatin1String("Ptot") ? 86 : 74);
    e->setAlignment(Qt::AlignRight);
    setHint(e, hint);
    m_edits.insert(name, e);
    return e;
}

// Gives null for a name no combo was registered under, such as the empty name boxOf returns for an
// unknown stored name.
QComboBox *QuotePanel::combo(const QString &name) const
{
    return m_combos.value(name);
}

QLineEdit *QuotePanel::edit(const QString &name) const
{
    return m_edits.value(name);
}

QuoteInputs QuotePanel::inputs() const
{
    // Each name looked up must be one the constructor registered, since the lookup is
    // dereferenced; currentText of these editable combos is their edit text, so typed values are
    // read as typed.
    auto text = [this](const char *name) { return m_combos.value(QLatin1String(name))
                                                      ->currentText(); };
    QuoteInputs in;
    in.litres = {text("FirstC"), text("SecondC"), text("ThirdC"), text("FourthC")};
    in.hours = m_edits.value(QStringLiteral("LabourHours"))->text();
    in.rate = text("LabourRate");
    in.labourMargin = text("LabourMargin");
    in.sundryName = {text("Sundry1"), text("Sundry2")};
    in.sundryAmount = {text("SundryExp1"), text("SundryExp2")};
    in.ohMargin = text("OHMargin");
    in.profitMargin = text("PMargin");
    return in;
}

void QuotePanel::showAddOn(const QuoteAddOn &a)
{
    edit(QStringLiteral("Ptot"))->setText(a.paintTotal);
    edit(QStringLiteral("Ltot"))->setText(a.labourTotal);
    edit(QStringLiteral("JobCost"))->setText(a.inputCost);
    edit(QStringLiteral("SubTot"))->setText(a.subTotal);
    edit(QStringLiteral("Quotation"))->setText(a.quotation);
    // An empty optional leaves the profit box's text as it was, whereas an empty string would
    // blank it.
    if (a.profit)
        edit(QStringLiteral("Profit"))->setText(*a.profit);
}

bool QuotePanel::labourShown() const
{
    return !edit(QStringLiteral("Ltot"))->text().isEmpty();
}

void QuotePanel::setSpecLines(const QStringList &lines)
{
    // Replacing the picker's items leaves no item current, so the placeholder shows again.
    m_addSpec->clear();
    m_addSpec->addItems(lines);
    m_addSpec->setCurrentIndex(-1);
}

void QuotePanel::setSundryLines(const QStringList &lines)
{
    // The rollback keeps clear and setEditText from asking for the price, and restores m_fromCode
    // on return.
    const QScopedValueRollback fromCode(m_fromCode, true);
    for (const char *name : {"Sundry1", "Sundry2"}) {
        QComboBox *c = combo(QLatin1String(name));
        // The typed or chosen sundry name is kept and put back after its list is replaced.
        const QString keep = c->currentText();
        c->clear();
        c->addItems(lines);
        c->setCurrentIndex(-1);
        c->setEditText(keep);
    }
}

const QStringList &QuotePanel::savedNames()
{
    // Built once, on first call, in the order of the savedBoxes table.
    static const QStringList names = [] {
        QStringList n;
        for (const auto &b : savedBoxes())
            n << b.first;
        return n;
    }();
    return names;
}

QString QuotePanel::savedValue(const QString &name) const
{
    // A name with no box gives empty text.
    const QString box = boxOf(name);
    if (QComboBox *c = combo(box))
        return c->currentText();
    if (QLineEdit *e = edit(box))
        return e->text();
    return {};
}

void QuotePanel::setSavedValue(const QString &name, const QString &text)
{
    // A name with no box changes nothing.
    const QString box = boxOf(name);
    if (QComboBox *c = combo(box))
        setBoxText(c, text);
    else if (QLineEdit *e = edit(box))
        setBoxText(e, text);
}

// Text found exactly in the list makes that item current; other text leaves no item current but
// still shows in the edit, so a typed 6 in a margin combo shows as 6 while 60 selects the 60 item.
// Empty text always clears the current item.
void QuotePanel::setBoxText(QWidget *box, const QString &text)
{
    const QScopedValueRollback fromCode(m_fromCode, true);
    if (auto *c = qobject_cast<QComboBox *>(box)) {
        const int i = c->findText(text, Qt::MatchExactly);
        c->setCurrentIndex(text.isEmpty() ? -1 : i);
        c->setEditText(text);
    } else if (auto *e = qobject_cast<QLineEdit *>(box)) {
        e->setText(text);
    }
}

QString QuotePanel::specText() const
{
    return m_spec->toPlainText();
}

void QuotePanel::setSpecText(const QString &text)
{
    m_spec->setPlainText(text);
}

void QuotePanel::addSpecLine(const QString &line)
{
    const QString text = m_spec->toPlainText();
    // A line break goes in only when the text is not empty and does not already end with one: Prep
    // walls and then Two coats gives two lines, while an empty specification takes the picked line
    // alone.
    const bool newLine = !text.isEmpty() && !text.endsWith(QLatin1Char('\n'));
    m_spec->setPlainText(text + (newLine ? QStringLiteral("\n") : QString()) + line);
    // The cursor goes to the end so that further typing follows the added line.
    m_spec->moveCursor(QTextCursor::End);
    m_addSpec->setCurrentIndex(-1);
}

void QuotePanel::clearForNextQuote()
{
    m_spec->clear();
    // Only the sundries are emptied, with the litres, labour and margins left for the next quote;
    // each goes through setBoxText, so none of this asks for the price.
    for (const char *name : {"Sundry1", "Sundry2", "SundryExp1", "SundryExp2"})
        setBoxText(combo(QLatin1String(name)), QString());
    m_addSpec->setCurrentIndex(-1);
}

} // namespace Brelvan
