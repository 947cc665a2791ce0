#pragma once

#include <QColor>
#include <QComboBox>

namespace Brelvan {

// A colour chooser: the standard named colours with readable names and a swatch each, the
// custom colour in use (when it is none of them), and "Other colour ..." for a new one.
class ColorBox : public QComboBox
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    // Selects the named item of this colour, or the custom item holding it.
    void setColor(const QColor &color);

    // "Money Green" for clMoneyGreen.
    static QString readableName(const QString &colourName);

signals:
    // The user chose a different colour.
    void colorChosen(const QColor &color);

private:
    void chosen(int index);
    void showCustom(const QColor &color);

    QColor m_color;
    int m_customRow = -1;
};

} // namespace Brelvan
