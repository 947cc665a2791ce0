#pragma once

#include "platform/widgets/gradientpanel.h"
#include "trade/quotecalc.h"

#include <QHash>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;

namespace Brelvan {

// The quote inputs under the quotes list: litres of the four paints, labour, sundries,
// margins, the specification being prepared and the boxes that show the price. A change
// the user makes to any input asks for the price again (priceAsked); changes made from
// code do not.
class QuotePanel : public GradientPanel
{
    Q_OBJECT

public:
    explicit QuotePanel(QWidget *parent = nullptr);

    QuoteInputs inputs() const;
    // The boxes that show an add-on calculation.
    void showAddOn(const QuoteAddOn &addOn);
    // Whether the labour total box shows anything.
    bool labourShown() const;

    // The picker lists read from the specification files.
    void setSpecLines(const QStringList &lines);
    void setSundryLines(const QStringList &lines);

    // A box of the saved quote by its stored name (C1 .. C4, Lhrs, Lrate, Lmarg, OHmarg,
    // Pmarg, Sun1, Sun2, SunE1, SunE2), as text.
    static const QStringList &savedNames();
    QString savedValue(const QString &name) const;
    void setSavedValue(const QString &name, const QString &text);

    QString specText() const;
    void setSpecText(const QString &text);
    // Appends one line to the specification being prepared.
    void addSpecLine(const QString &line);
    // After a quote: the specification, the sundries and the line picker emptied.
    void clearForNextQuote();

    QComboBox *combo(const QString &name) const;
    QLineEdit *edit(const QString &name) const;
    QPlainTextEdit *specEdit() const { return m_spec; }
    QComboBox *specPicker() const { return m_addSpec; }

signals:
    void priceAsked();

private:
    // completes: typing completes the text from the list (the sundry names only, never a
    // number)
    QComboBox *addCombo(const QString &name, const QStringList &items, int width,
                        const QString &hint = {}, bool completes = false);
    QLineEdit *addResult(const QString &name, const QString &hint, bool editable = false);
    // Sets a box from code: no price is asked for.
    void setBoxText(QWidget *box, const QString &text);

    QHash<QString, QComboBox *> m_combos;
    QHash<QString, QLineEdit *> m_edits;
    QComboBox *m_addSpec = nullptr;
    QPlainTextEdit *m_spec = nullptr;
    bool m_fromCode = false;
};

} // namespace Brelvan
