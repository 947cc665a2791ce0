/*
 * Drives the blinking label. A single-shot timer flips the text between its shown and hidden
 * colour by rewriting the palette's WindowText entry, then restarts with the length of the phase
 * just entered. restart begins each flashing run in the shown phase and starts the timer only
 * while flashing and visible. Showing the label calls restart, and hiding it stops the timer. Left
 * clicks are consumed, and clicked fires when the release lands inside the label.
 */
#include "platform/widgets/flashinglabel.h"

#include <QMouseEvent>

namespace Brelvan {

FlashingLabel::FlashingLabel(QWidget *parent)
    : QLabel(parent)
    , m_textColor(Qt::red)
    , m_flashColor(Qt::white)
{
    // Single-shot, so each phase can be restarted with its own length.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
    // The palette is set at once, so the text colour applies before any flashing starts.
    applyColour();
}

FlashingLabel::FlashingLabel(const QString &text, QWidget *parent)
    : FlashingLabel(parent)
{
    setText(text);
}

void FlashingLabel::setFlashing(bool flashing)
{
    if (flashing == m_flashing)
        return;
    m_flashing = flashing;
    restart();
}

void FlashingLabel::setShownTime(int ms)
{
    // Values below 1 become 1: setShownTime(0) stores 1.
    m_shownTime = qMax(1, ms);
}

void FlashingLabel::setHiddenTime(int ms)
{
    m_hiddenTime = qMax(1, ms);
}

void FlashingLabel::setTextColor(const QColor &color)
{
    m_textColor = color;
    applyColour();
}

void FlashingLabel::setFlashColor(const QColor &color)
{
    m_flashColor = color;
    applyColour();
}

void FlashingLabel::setFlashColors(const QColor &text, const QColor &flash)
{
    m_textColor = text;
    m_flashColor = flash;
    applyColour();
}

QColor FlashingLabel::currentColor() const
{
    if (m_textShown)
        return m_textColor;
    // Without a valid flash colour the text is drawn transparent: it vanishes but keeps its space.
    return m_flashColor.isValid() ? m_flashColor : QColor(Qt::transparent);
}

// The label takes its clicks, so a panel beneath does not see them as its own.
void FlashingLabel::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mousePressEvent(event);
    event->accept();
}

void FlashingLabel::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QLabel::mouseReleaseEvent(event);
    event->accept();
    // A release outside the label emits nothing, so dragging off cancels the click.
    if (rect().contains(event->position().toPoint()))
        emit clicked();
}

void FlashingLabel::showEvent(QShowEvent *event)
{
    QLabel::showEvent(event);
    restart();
}

void FlashingLabel::hideEvent(QHideEvent *event)
{
    QLabel::hideEvent(event);
    m_timer.stop();
}

void FlashingLabel::tick()
{
    m_textShown = !m_textShown;
    applyColour();
    // Example: with a shown time of 2000 and a hidden time of 500, entering the hidden phase
    // starts a 500 ms wait.
    m_timer.start(m_textShown ? m_shownTime : m_hiddenTime);
}

// Every start of flashing begins with the text shown; stopping leaves it shown.
void FlashingLabel::restart()
{
    m_timer.stop();
    m_textShown = true;
    applyColour();
    if (m_flashing && isVisible())
        m_timer.start(m_shownTime);
}

void FlashingLabel::applyColour()
{
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, currentColor());
    setPalette(pal);
}

FlashingLabel *flashingHeading(const QString &text)
{
    // Flashing stays off here. The caller turns it on with setFlashing.
    auto *label = new FlashingLabel(text);
    label->setObjectName(QStringLiteral("FlashHelp"));
    label->setAlignment(Qt::AlignCenter);
    label->setTextColor(Qt::white);
    label->setShownTime(2000);
    label->setHiddenTime(2000);
    QFont f = label->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    label->setFont(f);
    return label;
}

} // namespace Brelvan
