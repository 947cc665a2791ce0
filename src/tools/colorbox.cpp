/*
 * Fills a combo box with a swatch and a readable name for each standard colour name, each item
 * holding its QColor as data, and ends it with an item that opens a colour dialog. setColor
 * selects the matching named item or shows the colour in a single custom item placed just before
 * that last item, with the box's signals blocked. chosen handles a user's activation, asks the
 * dialog when the last item is picked, and emits colorChosen only when the colour differs from the
 * one in use.
 */
#include "tools/colorbox.h"

#include "platform/desktop/dialogs.h"
#include "platform/settings/colortext.h"

#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace Brelvan {

namespace {

QIcon swatch(const QColor &c)
{
    // The rectangle goes to width-1 and height-1, so the one-pixel black border lies inside the 16
    // by 12 swatch.
    QPixmap pm(16, 12);
    pm.fill(c);
    QPainter p(&pm);
    p.setPen(Qt::black);
    p.drawRect(0, 0, pm.width() - 1, pm.height() - 1);
    return QIcon(pm);
}

const QString otherItem = QStringLiteral("Other colour ...");

} // namespace

ColorBox::ColorBox(QWidget *parent) : QComboBox(parent)
{
    setMaxVisibleItems(24);
    for (const QString &name : standardColorNames()) {
        const QColor c = colorFromText(name, Qt::black);
        addItem(swatch(c), readableName(name), c);
    }
    addItem(otherItem);
    connect(this, &QComboBox::activated, this, [this](int index) { chosen(index); });
}

QString ColorBox::readableName(const QString &colourName)
{
    // Drops a leading "cl", then puts a space between each lower-case letter and the capital after
    // it: "clMoneyGreen" becomes "MoneyGreen" and then "Money Green".
    QString n = colourName.startsWith(QLatin1String("cl")) ? colourName.mid(2) : colourName;
    static const QRegularExpression inner(QStringLiteral("([a-z])([A-Z])"));
    n.replace(inner, QStringLiteral("\\1 \\2"));
    return n;
}

void ColorBox::setColor(const QColor &color)
{
    // Keeps the index changes below from emitting any signal of the box.
    const QSignalBlocker block(this);
    m_color = color.toRgb();
    for (int i = 0; i < count(); ++i) {
        // The custom row is skipped, so a named colour selects its own item; the isValid test
        // keeps the last item, which has no data, from matching.
        if (i != m_customRow && itemData(i).value<QColor>() == m_color
            && itemData(i).isValid()) {
            setCurrentIndex(i);
            return;
        }
    }
    showCustom(m_color);
}

void ColorBox::showCustom(const QColor &color)
{
    const QString caption = QStringLiteral("Custom  ") + color.name().toUpper();
    if (m_customRow < 0) {
        m_customRow = count() - 1; // before "Other colour ..."
        insertItem(m_customRow, swatch(color), caption, color);
    } else {
        setItemIcon(m_customRow, swatch(color));
        setItemText(m_customRow, caption);
        setItemData(m_customRow, color);
    }
    setCurrentIndex(m_customRow);
}

void ColorBox::chosen(int index)
{
    const QColor before = m_color;
    QColor c;
    if (itemText(index) == otherItem) {
        const auto picked = dialogs().colour(m_color);
        if (!picked) {
            setColor(m_color); // back to the colour in use
            return;
        }
        c = picked->toRgb();
        setColor(c);
    } else {
        c = itemData(index).value<QColor>();
    }
    // Also set for a named item, where setColor is not called.
    m_color = c;
    if (c != before)
        emit colorChosen(c);
}

} // namespace Brelvan
